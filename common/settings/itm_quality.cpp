/*
 * Turns the user macro items into a quality-set number: macro 34 gives set 2, macro 160 gives set
 * 128.
 */
#include "itm_quality.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_ids.h"

int ItmGetUserMacroQualitySet(DriverContext *ctx)
{
    if (!ctx || !ctx->settings || ItmGetRaw(ctx, ITEM_ndmUseUserMacro) != 1)
        return -1;
    uint32_t macro = (uint32_t)ItmGetRaw(ctx, ITEM_ndmUserPrintMacro);
    if ((macro >= 32 && macro <= 39) || macro == 160)
        return (int)macro - 32;
    return -1;
}
