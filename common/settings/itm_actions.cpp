// Runs the action list of every item that has a compiled node.
#include "itm_actions.h"
#include "ctx_types.h"
#include "rule.h"

uint32_t ItmRunAllActions(DriverContext *ctx)
{
    if (!ctx || !ctx->items)
        return 0;
    for (uint16_t i = 0; i < ctx->items->count; i++) {
        ItemNode *n = RuleFindNodeForItem((uint32_t)ctx->items->records[i].id, ctx);
        if (n && n->rules && n->rules->actions)
            RuleRunActionList(ctx, n->rules->actions);
    }
    return ctx->items->count;
}
