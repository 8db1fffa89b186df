// Options of a PickOne item that its rules leave enabled.
#include "val_conditions.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "mdl_image.h"
#include "rule.h"

// Collects the values of a PickOne item's options by walking its node's option chain and asking
// the rules about each. dest carries no size, so it needs room for the whole chain. A failure can
// come after some values were already written.
int32_t ValListEnabledOptionValues(DriverContext *ctx, uint16_t *dest, uint16_t item)
{
    const ItemNode *node = RuleFindNodeForItem(item, ctx);
    if (!node || (node->type & ~MDL_TYPE_FLAGS) != MDL_TYPE_PICKONE || !node->values)
        return -1;
    int32_t count = 0;
    int steps = 0;
    // The step limit ends the walk even if the chain loops back on itself.
    for (const OptionRecord *o = (const OptionRecord *)node->values; o && steps < RULE_CHAIN_LIMIT;
         o = o->next, steps++) {
        const OptionNameEntry *e = ItmFindOptionEntry(item, (uint16_t)o->optionId);
        if (!e || e->itemMark != 1)
            return -1;
        if (RuleIsDisabled(node, (uint16_t)o->optionId, ctx))
            continue;
        if (dest)
            dest[count] = (uint16_t)e->value;
        count++;
    }
    return count ? count : -1;
}

int32_t ValListAllowedOutputTrays(DriverContext *ctx, uint16_t *dest)
{
    return ValListEnabledOptionValues(ctx, dest, ITEM_ndmOutputTrayID);
}
