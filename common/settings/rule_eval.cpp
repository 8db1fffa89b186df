// Rule evaluation entry points used by the node lookup. The evaluator proper is not built yet:
// no rule blocks a node and no action list runs.
#include "rule.h"

int RuleEvalDisabled(DriverContext *, const ItemNode *, uint16_t) { return 0; }
int RuleEvalHidden(DriverContext *, const ItemNode *, uint16_t) { return 0; }
int RuleRunActionList(DriverContext *, uint64_t) { return 0; }
