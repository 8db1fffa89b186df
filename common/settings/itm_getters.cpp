// Small getters used with the validity tests.
#include "itm_getters.h"
#include "itm_access.h"
#include "itm_ids.h"

int32_t ItmGetActiveWatermarkId(DriverContext *ctx)
{
    if (!ItmGetRaw(ctx, ITEM_ndmFuncSelectWaterMark))
        return -1;
    return (int32_t)ItmGetRaw(ctx, ITEM_ndmWmID);
}

int32_t ItmGetUserMacroIndex(DriverContext *ctx)
{
    if (ItmGetRaw(ctx, ITEM_ndmUseUserMacro) != 1)
        return -1;
    return (int32_t)ItmGetValue(ctx, ITEM_ndmUserPrintMacro) - 135;
}
