// Finisher feasibility: staple, punch and feed direction by finisher family.
#include "cond.h"

int CondIsFinisherInstalled(DriverContext *, uint16_t) { return 0; }
int CondGetFinisherItem(DriverContext *, uint16_t) { return -1; }
uint32_t CondGetFeedDirection(DriverContext *) { return 0; }
int CondNeedsFeedDirection1(DriverContext *ctx) { return CondGetFeedDirection(ctx) == 1; }
int CondNeedsFeedDirection2(DriverContext *ctx) { return CondGetFeedDirection(ctx) == 2; }
