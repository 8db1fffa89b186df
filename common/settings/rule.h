// Rule evaluator stack.
#pragma once
struct DriverContext;
int RuleAllocStack(DriverContext *ctx);
void RuleFreeStack(DriverContext *ctx);
