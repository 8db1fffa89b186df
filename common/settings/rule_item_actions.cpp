// The action list of one item's compiled node, for the settings code that changes an item
// outside a dialog.
#include "rule.h"
#include "itm_access.h"

int RuleRunItemActionsById(DriverContext *ctx, uint16_t id)
{
    if (!ctx || !ItmFindRecord(ctx, id))
        return 0;
    const ItemNode *node = RuleLookupItemNode(id, ctx);
    return node ? RuleRunActions(node, ctx) : 0;
}
