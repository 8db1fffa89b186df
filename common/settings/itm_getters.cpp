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
    // Set k is stored as 32 + k (the dictionary's values do not name the sets).
    ItmRaw macro = ItmGetRaw(ctx, ITEM_ndmUserPrintMacro);
    return macro >= 32 && macro <= 39 ? (int32_t)macro - 32 : -1;
}
