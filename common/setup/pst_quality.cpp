// Quality sets: "QualityList%d" in the printer section of the per-printer INI names each set's
// settings file; the data directory keeps a copy (".nsq") with its "qualityname".
#include "pst.h"
#include "stg.h"
#include "ctx.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_quality.h"
#include "path.h"
#include <stdio.h>
#include <wchar.h>

#define PST_PATH_CHARS 261
// The merge flag of a merge that keeps disabled values (DM_MERGE_KEEP_DISABLED).
#define PST_MERGE_KEEP_DISABLED 0x80000u

int PstGetQualityCount(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return 0;
    // A missing key gives 0, and the limits are those of the preset list.
    return PstClampListCount(IniReadInt(IniGetPrinterSection(ctx), L"QualityCount", 0, PathGetPrinterIni(ctx)));
}

wchar_t *PstQualityKeyName(wchar_t *buffer, int n)
{
    if (buffer)
        swprintf(buffer, PST_KEY_CHARS, L"QualityList%d", n);
    return buffer;
}

// path is emptied before the checks, so it is a valid string even on failure. An entry that is
// missing or empty gives 0.
static int PstReadListPath(DriverContext *ctx, const wchar_t *key, wchar_t *path)
{
    path[0] = 0;
    if (!ctx || !ctx->work || !key)
        return 0;
    return IniReadString(IniGetPrinterSection(ctx), key, L"", path, PST_PATH_CHARS - 1,
                         PathGetPrinterIni(ctx)) > 0;
}

static void PstKeyWith(wchar_t *out, const wchar_t *key, const wchar_t *suffix)
{
    // The key is cut at 60 characters so that the suffix still fits.
    swprintf(out, PST_KEY_CHARS + 16, L"%.60ls%ls", key, suffix);
}

// A set without a stored name blanks the name item, and the result is still 1; 0 means only a
// missing context or key.
int PstLoadQualityName(DriverContext *ctx, const wchar_t *key)
{
    if (!ctx || !key)
        return 0;
    wchar_t nameKey[PST_KEY_CHARS + 16], name[PST_PATH_CHARS];
    PstKeyWith(nameKey, key, L"Name");
    IniReadString(IniGetPrinterSection(ctx), nameKey, L"", name, PST_PATH_CHARS - 1, PathGetPrinterIni(ctx));
    ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmUserSetName), name);
    return 1;
}

int PstLoadQualitySet(DriverContext *ctx, const wchar_t *key)
{
    wchar_t path[PST_PATH_CHARS];
    if (!PstReadListPath(ctx, key, path))
        return 0;
    int ok = StgLoadSettings(ctx->printer, path, STG_QUALITY, ctx);
    // The name is loaded even when the settings were not, while the result reports the settings
    // alone.
    PstLoadQualityName(ctx, key);
    return ok;
}

// Only negative numbers are refused here. A number past the end of the list fails later, when its
// key has no entry.
int PstLoadQualitySetAt(DriverContext *ctx, int n)
{
    wchar_t key[PST_KEY_CHARS];
    return n >= 0 ? PstLoadQualitySet(ctx, PstQualityKeyName(key, n)) : 0;
}

int PstSaveQualitySet(DriverContext *ctx, const wchar_t *key)
{
    wchar_t path[PST_PATH_CHARS];
    if (!PstReadListPath(ctx, key, path))
        return 0;
    int ok = StgSaveSettings(ctx->printer, path, STG_QUALITY, ctx);
    // Starts as zeros so that an item without text writes an empty name.
    wchar_t nameKey[PST_KEY_CHARS + 16], name[PST_PATH_CHARS] = {};
    PstKeyWith(nameKey, key, L"Name");
    ItmGetText(ctx, ItmFindRecord(ctx, ITEM_wdmUserSetName), name);
    IniWriteString(IniGetPrinterSection(ctx), nameKey, name, PathGetPrinterIni(ctx));
    return ok;
}

int PstSaveQualitySetAt(DriverContext *ctx, int n)
{
    wchar_t key[PST_KEY_CHARS];
    return n >= 0 ? PstSaveQualitySet(ctx, PstQualityKeyName(key, n)) : 0;
}

// The data-directory copy of a quality set's file.
static int PstQualityCopyPath(DriverContext *ctx, const wchar_t *key, wchar_t *copy)
{
    wchar_t path[PST_PATH_CHARS], stored[PST_PATH_CHARS];
    if (!PstReadListPath(ctx, key, path))
        return 0;
    // Two steps, and both must succeed: the listed file is mapped to its stored path, then the
    // extension is exchanged. copy needs PST_PATH_CHARS characters.
    return PathBuildStoredSettingsPath(stored, path, PST_PATH_CHARS, ctx) &&
        PathSetQualityExtension(copy, stored, PST_PATH_CHARS);
}

// The settings come from the data-directory copy, but the name comes from the printer section of
// the INI. PstLoadQualityFileName is the one that reads the name kept in the copy.
int PstLoadQualityFile(DriverContext *ctx, const wchar_t *key)
{
    wchar_t copy[PST_PATH_CHARS];
    if (!PstQualityCopyPath(ctx, key, copy))
        return 0;
    int ok = StgLoadSettings(ctx->printer, copy, STG_COPY | STG_QUALITY, ctx);
    PstLoadQualityName(ctx, key);
    return ok;
}

int PstLoadQualityFileAt(DriverContext *ctx, int n)
{
    wchar_t key[PST_KEY_CHARS];
    return n >= 0 ? PstLoadQualityFile(ctx, PstQualityKeyName(key, n)) : 0;
}

int PstLoadQualityFileName(DriverContext *ctx, const wchar_t *key)
{
    wchar_t copy[PST_PATH_CHARS], name[PST_PATH_CHARS];
    if (!PstQualityCopyPath(ctx, key, copy))
        return 0;
    // The name is stored per display language. If the copy has none for this language, the item is
    // blanked and 1 is still returned.
    IniReadString(IniGetLangSection(ctx), L"qualityname", L"", name, PST_PATH_CHARS - 1, copy);
    ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmUserSetName), name);
    return 1;
}

int PstLoadQualityFileNameAt(DriverContext *ctx, int n)
{
    wchar_t key[PST_KEY_CHARS];
    return n >= 0 ? PstLoadQualityFileName(ctx, PstQualityKeyName(key, n)) : 0;
}

int PstResaveAllQualitySets(DriverContext *ctx)
{
    if (!ctx)
        return 0;
    CtxPushUndo(ctx);
    int count = PstGetQualityCount(ctx);
    for (int n = 0; n < count; n++) {
        // The listed file is loaded after the copy, so it has the last word on every value it sets
        // before the save. For a set with no file entry all three calls return 0 and nothing is
        // written. The undo frame surrounds the loop because each load overwrites the current
        // items.
        PstLoadQualityFileAt(ctx, n);
        PstLoadQualitySetAt(ctx, n);
        PstSaveQualitySetAt(ctx, n);
    }
    CtxPopUndo(ctx, 1);
    return 1;
}

int PstGetQualityFilePath(wchar_t *out, const wchar_t *file, size_t size, DriverContext *ctx)
{
    return StgBuildDataFilePath(out, file, size, STG_QUALITY, ctx);
}

int PstLoadUserMacroQualitySet(DriverContext *ctx)
{
    int set = ItmGetUserMacroQualitySet(ctx);
    // A negative number means that the user macro selects no quality set.
    if (set < 0 || !ctx->work)
        return 0;
    wchar_t key[PST_KEY_CHARS], file[PST_PATH_CHARS];
    PstQualityKeyName(key, set);
    if (IniReadString(IniGetPrinterSection(ctx), key, L"", file, PST_PATH_CHARS - 1,
                      PathGetPrinterIni(ctx)) <= 0)
        return 0;
    int loaded = StgLoadSettings(ctx->printer, file, STG_QUALITY | STG_AREA3, ctx);
    // The name item follows the set only under this merge flag; otherwise it keeps its text. The
    // flag is tested after the load, whose result is returned either way.
    if (ctx->work->mergeFlags & PST_MERGE_KEEP_DISABLED)
        PstLoadQualityName(ctx, key);
    return loaded;
}
