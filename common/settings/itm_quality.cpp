#include "itm_quality.h"
#include "ctx_types.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "path.h"
#include "pst.h"
#include "stg.h"

#define ITM_MERGE_KEEP_DISABLED 0x80000u
#define ITM_QUALITY_PATH_CHARS 261

int ItmGetUserMacroQualitySet(DriverContext *ctx)
{
    if (!ctx || !ctx->settings || ItmGetRaw(ctx, ITEM_ndmUseUserMacro) != 1)
        return -1;
    uint32_t macro = (uint32_t)ItmGetRaw(ctx, ITEM_ndmUserPrintMacro);
    if ((macro >= 32 && macro <= 39) || macro == 160)
        return (int)macro - 32;
    return -1;
}

int ItmLoadUserMacroQualitySet(DriverContext *ctx)
{
    int set = ItmGetUserMacroQualitySet(ctx);
    if (set < 0 || !ctx->work)
        return 0;
    wchar_t key[PST_KEY_CHARS], file[ITM_QUALITY_PATH_CHARS];
    PstQualityKeyName(key, set);
    if (IniReadString(IniGetPrinterSection(ctx), key, L"", file, ITM_QUALITY_PATH_CHARS - 1,
                      PathGetPrinterIni(ctx)) <= 0)
        return 0;
    int loaded = StgLoadSettings(ctx->printer, file, STG_QUALITY | STG_AREA3, ctx);
    if (ctx->work->mergeFlags & ITM_MERGE_KEEP_DISABLED)
        PstLoadQualityName(ctx, key);
    return loaded;
}
