// Extension-hook events the settings code sends without a parameter.
#include "itm_events.h"
#include "hook.h"
#include "itm_ids.h"
#include "mem.h"
#include "val_conditions.h"

// Broadcasts two events that carry no data, and tests whether the sort type has a real choice by
// counting the allowed values first and then fetching them.
void ItmSendHookEvent11(DriverContext *ctx)
{
    HookBroadcastEvent(ctx, 11, nullptr);
}

void ItmSendHookEvent13(DriverContext *ctx)
{
    HookBroadcastEvent(ctx, 13, nullptr);
}

int ItmIsSortAvailable(DriverContext *ctx)
{
    uint32_t count = 0;
    if (ValGetAllowedValues(ctx, ITEM_ndmSortType, 0, nullptr, &count) != 1 || count == 0)
        return 0;
    int32_t *values = (int32_t *)MemAllocZero(count * sizeof(int32_t));
    if (!values)
        return 0;
    uint32_t got = 0;
    int answer = 0;
    // A lone 0 is no choice: {0} answers 0, while {2} or {0, 1} answers 1.
    if (ValGetAllowedValues(ctx, ITEM_ndmSortType, count, values, &got) == 0 && got > 0)
        answer = !(got == 1 && values[0] == 0);
    MemFree(values);
    return answer;
}
