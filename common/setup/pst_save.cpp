// Saving the values of a preset or quality set into its own file, and giving a preset that
// still names a default file a user file of its own first.
#include "pst.h"
#include "ctx_types.h"
#include "ini.h"
#include "path.h"
#include "stg.h"
#include <wchar.h>

#define PST_NAME_CHARS 1025

// The file name under a key of the printer's section of the per-printer INI.
static int PstReadFileUnder(DriverContext *ctx, const wchar_t *key, wchar_t *file)
{
    file[0] = 0;
    if (!ctx || !ctx->work || !key)
        return 0;
    IniReadString(IniGetPrinterSection(ctx), key, L"", file, PST_NAME_CHARS - 1, PathGetPrinterIni(ctx));
    return file[0] != 0;
}

int PstEnsurePresetFileName(DriverContext *ctx, int n)
{
    if (!ctx || !ctx->work || n < 0)
        return 0;
    wchar_t key[PST_KEY_CHARS], file[PST_NAME_CHARS];
    PstPresetKeyName(key, n, 0);
    PstReadFileUnder(ctx, key, file);
    size_t length = wcslen(file);
    // A default preset's stored copy (its name ends in "r") is never written over.
    if (length && !(length >= 3 && (file[length - 1] == L'R' || file[length - 1] == L'r')))
        return 1;
    if (!PstNewPresetFileName(ctx, file))
        return 0;
    return IniWriteString(IniGetPrinterSection(ctx), key, file, PathGetPrinterIni(ctx));
}

int PstEnsureQualityFileName(DriverContext *ctx, int n)
{
    if (!ctx || !ctx->work || n < 0)
        return 0;
    wchar_t key[PST_KEY_CHARS], file[PST_NAME_CHARS];
    PstQualityKeyName(key, n);
    if (!PstReadFileUnder(ctx, key, file)) {
        if (!PstNewPresetFileName(ctx, file) ||
            !IniWriteString(IniGetPrinterSection(ctx), key, file, PathGetPrinterIni(ctx)))
            return 0;
    }
    // The lists of quality sets (copies per user, bundles, re-saves) walk the entries below the
    // count.
    if (n < PstGetQualityCount(ctx))
        return 1;
    wchar_t count[16];
    swprintf(count, 16, L"%d", n + 1);
    return IniWriteString(IniGetPrinterSection(ctx), L"QualityCount", count, PathGetPrinterIni(ctx));
}

int PstSaveQualityValuesTo(DriverContext *ctx, const wchar_t *key)
{
    wchar_t file[PST_NAME_CHARS];
    if (!PstReadFileUnder(ctx, key, file))
        return 0;
    return StgSaveSettings(ctx->printer, file, STG_QUALITY, ctx);
}

int PstSaveQualityValuesAt(DriverContext *ctx, int n)
{
    wchar_t key[PST_KEY_CHARS];
    return n >= 0 && PstSaveQualityValuesTo(ctx, PstQualityKeyName(key, n));
}

int PstSavePresetValuesTo(DriverContext *ctx, const wchar_t *key)
{
    wchar_t file[PST_NAME_CHARS];
    if (!PstReadFileUnder(ctx, key, file))
        return 0;
    int ok = StgSaveSettings(ctx->printer, file, STG_PRESET, ctx);
    PstUpdatePresetCache(ctx, NULL, PST_CACHE_FREE);
    return ok;
}

int PstSavePresetValuesAt(DriverContext *ctx, int n)
{
    wchar_t key[PST_KEY_CHARS];
    return n >= 0 && PstSavePresetValuesTo(ctx, PstPresetKeyName(key, n, 0));
}
