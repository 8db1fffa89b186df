// The preset list services the set-up and installer use: append a preset to the printer's
// list, empty the list. Both drop the preset value cache.
#include "ucf_presets.h"
#include "ctx.h"
#include "ini.h"
#include "path.h"
#include "pst.h"
#include <stdio.h>
#include <wchar.h>

int UcfPresetAppend(DriverContext *ctx, const wchar_t *file, const wchar_t *name, const wchar_t *comment)
{
    if (!ctx || !ctx->work || !file)
        return 0;
    const wchar_t *ini = PathGetPrinterIni(ctx);
    const wchar_t *section = IniGetPrinterSection(ctx);
    int n = PstGetPresetCount(ctx);
    wchar_t key[PST_KEY_CHARS], count[16];
    IniWriteString(section, PstPresetKeyName(key, n, 0), file, ini);
    IniWriteString(section, PstPresetKeyName(key, n, 1), name ? name : L"", ini);
    IniWriteString(section, PstPresetKeyName(key, n, 2), comment ? comment : L"", ini);
    swprintf(count, 16, L"%d", n + 1);
    IniWriteString(section, L"Count", count, ini);
    PstUpdatePresetCache(ctx, NULL, PST_CACHE_FREE);
    return 1;
}

int UcfPresetClearList(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return 0;
    IniWriteString(IniGetPrinterSection(ctx), L"Count", L"0", PathGetPrinterIni(ctx));
    PstUpdatePresetCache(ctx, NULL, PST_CACHE_FREE);
    return 1;
}
