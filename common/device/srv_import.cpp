// The settings downloaded at an extended connect become a terminal-server user's own at the
// user's first document sheet: user paper sizes, stamps, presets and quality sets of the
// server's per-printer INI, the preset and quality files, and the server's device-query cache.
#include "srv_sync.h"
#include "sys.h"
#include "srv_state.h"
#include "ctx.h"
#include "inst.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "path.h"
#include "pst.h"
#include "pst_freesize.h"
#include "stg.h"
#include <stdio.h>
#include <string.h>
#include <wchar.h>

#define SRV_SECTION_CHARS 64

static const uint16_t kFreeSizeKeys[] = {ITEM_wdmFreeSizeName, ITEM_wdmFreeSizeWidth, ITEM_wdmFreeSizeLength,
                                         ITEM_wdmFreeSizeTray, ITEM_wdmFreeSizeOrient};
static const uint16_t kStampKeys[] = {
    ITEM_ndmWmKind,     ITEM_wdmWmOpaque,     ITEM_wdmWmUnit,       ITEM_wdmWmDensity,
    ITEM_wdmWmEffect,   ITEM_wdmWmPosi,       ITEM_wdmWmPosiTile,   ITEM_wdmWmPage,
    ITEM_wdmWmStartPage, ITEM_wdmWmEndPage,   ITEM_wdmWmAngle,      ITEM_ndmWmID,
    ITEM_wdmWmFontName, ITEM_wdmWmFontPoint,  ITEM_wdmWmColor,      ITEM_wdmWmColorR,
    ITEM_wdmWmColorG,   ITEM_wdmWmColorB,     ITEM_wdmWmFontStyle,  ITEM_wdmWmFontScale,
    ITEM_wdmWmChar,     ITEM_wdmWmImage,      ITEM_wdmWmCharName,   ITEM_wdmWmImageName,
    ITEM_wdmWmFont,     ITEM_wdmWMPrinterStamp2PlanePrint, ITEM_wdmWMFuncSelectOrder,
};

// One key from the downloaded INI into the user's (an empty value as empty).
static void SrvCopyKey(const wchar_t *fromSection, const wchar_t *toSection, const wchar_t *key, const wchar_t *from,
                       const wchar_t *to, wchar_t *value, uint32_t chars)
{
    if (!key || !key[0])
        return;
    value[0] = 0;
    IniReadString(fromSection, key, L"", value, chars, from);
    IniWriteString(toSection, key, value, to);
}

static void SrvWriteCount(const wchar_t *section, const wchar_t *key, int n, const wchar_t *file)
{
    wchar_t text[16];
    swprintf(text, 16, L"%d", n);
    IniWriteString(section, key, text, file);
}

// User paper sizes (stamps = 0) or stamps: the count of the language section and the keys of
// each numbered section.
static void SrvCopySections(DriverContext *ctx, const wchar_t *from, const wchar_t *to, int stamps, wchar_t *value)
{
    const wchar_t *countKey = stamps ? L"StampCount" : L"FreeSizeCount";
    wchar_t lang[SRV_SECTION_CHARS];
    wcsncpy(lang, IniMakeLangSection(ctx), SRV_SECTION_CHARS - 1);
    lang[SRV_SECTION_CHARS - 1] = 0;
    int n = SrvReadCount(lang, countKey, from);
    SrvWriteCount(lang, countKey, n, to);
    const uint16_t *keys = stamps ? kStampKeys : kFreeSizeKeys;
    size_t keyCount = stamps ? sizeof kStampKeys / sizeof kStampKeys[0] : sizeof kFreeSizeKeys / sizeof kFreeSizeKeys[0];
    for (int i = 0; i < n; i++) {
        wchar_t section[SRV_SECTION_CHARS];
        if (stamps)
            PstStampSectionName(section, i, ctx);
        else
            PstFreeSizeSectionName(section, i, 0, ctx);
        value[0] = 0;
        IniReadString(section, L"NstVersion", L"", value, CTX_TEXT_CHARS, from);
        if (value[0])
            IniWriteString(section, L"NstVersion", value, to);
        for (size_t k = 0; k < keyCount; k++)
            SrvCopyKey(section, section, ItmGetName(ctx, keys[k]), from, to, value, CTX_TEXT_CHARS);
    }
}

// The preset (quality = 0) or quality list of the server's printer section into the user's
// printer section, each file rebased into the shared data directory. Entries whose value is no
// path ending in a plain file name of its kind are left out; the others close up, so the user's list holds
// only usable entries.
static void SrvCopyList(DriverContext *ctx, ServerSyncBinding *b, const wchar_t *from, const wchar_t *to, int quality,
                        const wchar_t *sharedDir, wchar_t *value)
{
    wchar_t section[CTX_PATH_CHARS];
    wcsncpy(section, IniGetPrinterSection(ctx), CTX_PATH_CHARS - 1);
    section[CTX_PATH_CHARS - 1] = 0;
    const wchar_t *countKey = SrvListCountKey(quality);
    int n = SrvReadCount(b->serverPrinter, countKey, from), kept = 0;
    for (int i = 0; i < n; i++) {
        wchar_t key[PST_KEY_CHARS], target[PST_KEY_CHARS];
        const wchar_t *name = SrvReadListEntry(b->serverPrinter, from, quality, i, key, value);
        wchar_t path[PATH_CHARS];
        if (!name || wcslen(sharedDir) + 1 + wcslen(name) >= PATH_CHARS)
            continue;
        swprintf(path, PATH_CHARS, L"%ls\\%ls", sharedDir, name);
        SrvListKeyName(target, kept, quality);
        IniWriteString(section, target, path, to);
        for (int kind = 1; kind <= (quality ? 1 : 2); kind++) {
            wchar_t fromKey[PST_KEY_CHARS], toKey[PST_KEY_CHARS];
            if (quality) {
                swprintf(fromKey, PST_KEY_CHARS, L"%lsName", key);
                swprintf(toKey, PST_KEY_CHARS, L"%lsName", target);
            } else {
                PstPresetKeyName(fromKey, i, kind);
                PstPresetKeyName(toKey, kept, kind);
            }
            value[0] = 0;
            IniReadString(b->serverPrinter, fromKey, L"", value, CTX_TEXT_CHARS, from);
            IniWriteString(section, toKey, value, to);
        }
        kept++;
    }
    SrvWriteCount(section, countKey, kept, to);
}

// The values of each listed preset (quality = 0) or quality set from its downloaded file into
// the user's own file, inside a snapshot of the settings. A file that does not load leaves the
// user's file untouched.
static void SrvImportFiles(DriverContext *ctx, ServerSyncBinding *b, int quality, wchar_t *value)
{
    CtxPushUndo(ctx);
    int n = quality ? PstGetQualityCount(ctx) : PstGetPresetCount(ctx);
    if (n > SRV_LIST_MAX)
        n = SRV_LIST_MAX;
    const wchar_t *ini = PathGetPrinterIni(ctx);
    wchar_t file[PATH_CHARS], section[CTX_PATH_CHARS], kept[CTX_PATH_CHARS];
    wcsncpy(section, IniGetPrinterSection(ctx), CTX_PATH_CHARS - 1);
    section[CTX_PATH_CHARS - 1] = 0;
    wcscpy(kept, SysGetPrinterName(ctx));
    for (int i = 0; i < n; i++) {
        wchar_t key[PST_KEY_CHARS];
        SrvListKeyName(key, i, quality);
        value[0] = 0;
        IniReadString(section, key, L"", value, PATH_CHARS, ini);
        if (!SrvGetDownloadedFile(file, PATH_CHARS, PathFindFileName(value), ctx))
            continue;
        int loaded = StgPutNameSlot(ctx, b->serverPrinter) &&
                     StgLoadSettings(ctx->printer, file, STG_QUIET | (quality ? STG_QUALITY : STG_PRESET), ctx);
        StgPutNameSlot(ctx, kept);
        if (loaded) {
            if (quality)
                PstSaveQualityValuesAt(ctx, i);
            else
                PstSavePresetValuesAt(ctx, i);
        }
    }
    CtxPopUndo(ctx, 1);
}

int SrvImportServerSettings(ServerSyncBinding *b, DriverContext *ctx)
{
    if (!b || !ctx || !ctx->work)
        return 0;
    wchar_t user[PATH_CHARS], shared[PATH_CHARS], sharedDir[PATH_CHARS], copy[PATH_CHARS];
    const wchar_t *ini = PathGetPrinterIni(ctx);
    const wchar_t *slash = ini ? wcsrchr(ini, L'\\') : NULL;
    if (!slash || wcslen(ini) >= PATH_CHARS)
        return 0;
    wcscpy(user, ini);
    // Only a user's own copy of the per-printer INI takes the server's settings.
    if (!PathGetSharedDataDir(sharedDir, PATH_CHARS, ctx))
        return 0;
    wcscpy(shared, sharedDir);
    if (!PathAppend(shared, PATH_CHARS, slash + 1) || _wcsicmp(user, shared) == 0)
        return 0;
    if (!SrvGetDownloadedFile(copy, PATH_CHARS, NULL, ctx))
        return 0;
    wchar_t *value = (wchar_t *)MemAllocZero(CTX_TEXT_CHARS * sizeof(wchar_t));
    if (!value)
        return 0;
    SrvCopySections(ctx, copy, user, 0, value);
    SrvCopySections(ctx, copy, user, 1, value);
    SrvCopyList(ctx, b, copy, user, 0, sharedDir, value);
    SrvCopyList(ctx, b, copy, user, 1, sharedDir, value);
    SrvImportFiles(ctx, b, 0, value);
    SrvImportFiles(ctx, b, 1, value);
    MemFree(value);
    return 1;
}

// Whether this sheet opening may import: the printer is connected and its settings wait, and
// the user's copy of the per-printer INI is current (or is made now by the set-up check). The
// cheap marks go first: most requests end there, before the set-up check runs.
static int SrvImportPending(DriverContext *ctx)
{
    uint32_t copied = 0;
    if (SrvGetConnectionState(ctx) != 1 || !SrvReadIniCopyFlag(ctx->printer, &copied) || copied != 1)
        return 0;
    uint16_t state = 0xFFFF;
    if (!InstGetUserIniState(ctx->printer, &state))
        return 0;
    return state == 0 || (state == 1 && InstCheckPrinterSetup(ctx->printer, 0, NULL) == 1);
}

int SrvSyncAtSheetOpen(DriverContext *ctx)
{
    if (!ctx || !ctx->work || !SrvImportPending(ctx))
        return 0;
    ServerSyncBinding *b = (ServerSyncBinding *)MemAllocZero(sizeof *b);
    if (!b)
        return 0;
    int imported = 0;
    wchar_t copy[PATH_CHARS];
    // The server-side name names the sections of the downloaded files; its kind is not asked.
    if (SrvStartSession(b, ctx, SysGetPrinterName(ctx), SRV_BIND_ALL, NULL) &&
        SrvGetDownloadedFile(copy, PATH_CHARS, NULL, ctx) &&
        IniReadInt(SRV_MOLVEX_SECTION, SRV_MOLVEX_KEY, 0, copy) == 1 && SrvImportServerSettings(b, ctx)) {
        SrvImportDeviceCacheAtSheetOpen(b, ctx);
        SrvWriteIniCopyFlag(ctx->printer, 2);
        IniWriteString(SRV_MOLVEX_SECTION, SRV_MOLVEX_KEY, L"2", copy);
        imported = 1;
    }
    SrvEndSession(b);
    return imported;
}
