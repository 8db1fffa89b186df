// Rule lookups by item number for the external driver API (build without a user interface).
#include "rule.h"
#include "ctx_types.h"

RuleSet *RuleFindItemNodeById(uint32_t item, DriverContext *ctx)
{
    if (item == 0 || !ctx || !ctx->compiled)
        return NULL;
    ItemNode *node = RuleLookupItemNode(item, ctx);
    return node ? node->rules : NULL;
}

int RuleIsOptionDisabledById(uint32_t item, uint16_t option, DriverContext *ctx)
{
    const RuleSet *rs = RuleFindItemNodeById(item, ctx);
    if (!rs)
        return -1;
    if (option == 0)
        return RuleEvaluate((const RuleCell *)(uintptr_t)rs->disabled, ctx) != 0;
    const ItemRuleEntry *e = RuleFindChainedRecord(rs, option);
    if (!e)
        return 1;
    return RuleEvaluate((const RuleCell *)(uintptr_t)e->disabled, ctx) != 0;
}

// The exclusion record of the item, seen as a node that carries only those rules.
static int RuleEvalGroupOption(uint32_t item, uint16_t option, DriverContext *ctx, int hidden)
{
    RuleSet *rs = RuleFindExclusive(item, ctx);
    if (!rs)
        return -1;
    ItemNode node = {};
    node.rules = rs;
    return hidden ? RuleEvalHidden(ctx, &node, option) : RuleEvalDisabled(ctx, &node, option);
}

int RuleIsGroupOptionDisabled(uint32_t item, uint16_t option, DriverContext *ctx)
{
    return RuleEvalGroupOption(item, option, ctx, 0);
}

int RuleIsGroupOptionHidden(uint32_t item, uint16_t option, DriverContext *ctx)
{
    return RuleEvalGroupOption(item, option, ctx, 1);
}
