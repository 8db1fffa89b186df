// Extension-hook events the settings code sends without a parameter.
#include "itm_events.h"
#include "hook.h"
#include "cap.h"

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
    return CapCanSort(ctx);
}
