#include "rule.h"
#include "ctx.h"
#include "mem.h"

// Room for the evaluator's operands; the evaluator itself sizes its use of it.
#define RULE_STACK_BYTES (256 * sizeof(int64_t))

int RuleAllocStack(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return 0;
    ctx->work->ruleStack = MemAllocZero(RULE_STACK_BYTES);
    ctx->work->ruleStackIndex = 0;
    return ctx->work->ruleStack != NULL;
}

void RuleFreeStack(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return;
    MemFree(ctx->work->ruleStack);
    ctx->work->ruleStack = NULL;
    ctx->work->ruleStackIndex = 0;
}
