/*
 * Keeps the operand stack of the rule evaluator in the context's work area, where a push on a full
 * or missing stack is refused with 0 and a pop from an empty one yields 0.
 */
#include "rule.h"
#include "ctx_types.h"
#include "mem.h"

int RuleAllocStack(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return 0;
    ctx->work->ruleStack = MemAllocZero(RULE_STACK_ENTRIES * sizeof(int64_t));
    ctx->work->ruleStackIndex = 0;
    return ctx->work->ruleStack != NULL;
}

void RuleFreeStack(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return;
    MemFree(ctx->work->ruleStack);
    // With the pointer cleared, later pushes fail and RuleEvaluate returns 0.
    ctx->work->ruleStack = NULL;
    ctx->work->ruleStackIndex = 0;
}

int RulePushValue(DriverContext *ctx, int64_t value)
{
    if (!ctx || !ctx->work || !ctx->work->ruleStack || ctx->work->ruleStackIndex >= RULE_STACK_ENTRIES)
        return 0;
    ((int64_t *)ctx->work->ruleStack)[ctx->work->ruleStackIndex++] = value;
    return 1;
}

int64_t RulePopValue(DriverContext *ctx)
{
    if (!ctx || !ctx->work || !ctx->work->ruleStack || ctx->work->ruleStackIndex == 0)
        return 0;
    return ((int64_t *)ctx->work->ruleStack)[--ctx->work->ruleStackIndex];
}
