// Stamps (watermarks): sections "Stamp%d" + language code of the per-printer INI, counted by
// "StampCount" of the language section; also read from the driver INI and from given files.
#include "pst.h"
#include "sys.h"
#include "stg.h"
#include "ctx.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "path.h"
#include "val.h"
#include <stdio.h>
#include <wchar.h>

#define PST_SECTION_CHARS 64

int PstGetStampCount(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return 0;
    return PstClampListCount(IniReadInt(IniGetLangSection(ctx), L"StampCount", 0, PathGetPrinterIni(ctx)));
}

int PstSetStampCount(DriverContext *ctx, int n)
{
    if (!ctx || !ctx->work || n < 0)
        return 0;
    wchar_t text[16];
    swprintf(text, 16, L"%d", n);
    return IniWriteString(IniGetLangSection(ctx), L"StampCount", text, PathGetPrinterIni(ctx));
}

wchar_t *PstStampSectionName(wchar_t *buffer, int n, DriverContext *ctx)
{
    if (!buffer || !ctx)
        return buffer;
    swprintf(buffer, PST_SECTION_CHARS, L"Stamp%d%ls", n, IniGetLangSection(ctx));
    return buffer;
}

// The serializer reads and writes the section named in the printer-name slot: the stamp's
// section takes the slot for one transfer.
static int PstTransferStamp(DriverContext *ctx, const wchar_t *file, const wchar_t *section, int save)
{
    if (!ctx || !ctx->work || !section || !file)
        return 0;
    WorkArea *w = ctx->work;
    wcsncpy(w->savedPrinterName, SysGetPrinterName(ctx), CTX_PATH_CHARS - 1);
    w->savedPrinterName[CTX_PATH_CHARS - 1] = 0;
    wchar_t kept[CTX_PATH_CHARS];
    wcscpy(kept, w->savedPrinterName);
    int ok = 0;
    if (StgPutNameSlot(ctx, section))
        ok = save ? StgSaveSettings(ctx->printer, file, STG_STAMP, ctx)
                  : StgLoadSettings(ctx->printer, file, STG_STAMP, ctx);
    StgPutNameSlot(ctx, kept);
    return ok;
}

// A stamp loaded from a section of a file. The serializer counts a text item left empty (a text
// stamp's image file, an image stamp's text) as not read: the stamp is loaded when the read fit
// and its section was there, with its header or its kind.
static int PstLoadStampFrom(DriverContext *ctx, const wchar_t *file, const wchar_t *section)
{
    int ok = PstTransferStamp(ctx, file, section, 0);
    if (!ok && file && section && SysGetSettingsStatus(ctx) == ITM_STATUS_LOADED) {
        wchar_t value[16] = {};
        const wchar_t *kind = ItmGetName(ctx, ITEM_ndmWmKind);
        ok = IniReadString(section, L"NstVersion", L"", value, 16, file) > 0 ||
             (kind && IniReadString(section, kind, L"", value, 16, file) > 0);
    }
    return ok;
}

int PstLoadStampSection(DriverContext *ctx, const wchar_t *section)
{
    return ctx ? PstLoadStampFrom(ctx, PathGetPrinterIni(ctx), section) : 0;
}

int PstLoadStampAt(DriverContext *ctx, int n)
{
    if (!ctx || n < 0)
        return 0;
    wchar_t section[PST_SECTION_CHARS];
    int ok = PstLoadStampSection(ctx, PstStampSectionName(section, n, ctx));
    ItmSetRaw(ctx, ITEM_ndmWmID, (uint32_t)n);
    return ok;
}

int PstSaveStampSection(DriverContext *ctx, const wchar_t *section)
{
    if (!ctx)
        return 0;
    int ok = PstTransferStamp(ctx, PathGetPrinterIni(ctx), section, 1);
    PstUpdatePresetCache(ctx, NULL, PST_CACHE_FREE);
    return ok;
}

int PstSaveStampAt(DriverContext *ctx, int n)
{
    if (!ctx || n < 0)
        return 0;
    if (n != PST_STAMP_WORKING && n >= PstGetStampCount(ctx))
        PstSetStampCount(ctx, n + 1);
    ItmSetRaw(ctx, ITEM_ndmWmID, (uint32_t)n);
    wchar_t section[PST_SECTION_CHARS];
    return PstSaveStampSection(ctx, PstStampSectionName(section, n, ctx));
}

int PstDeleteStamp(DriverContext *ctx, int n)
{
    if (!ctx)
        return 0;
    int count = PstGetStampCount(ctx);
    if (n < 0 || n >= count)
        return 0;
    // Later stamps move down one place; the count stays until they have moved, so a stamp is
    // never outside the count while it is being moved.
    CtxPushUndo(ctx);
    for (int k = n + 1; k < count; k++) {
        PstLoadStampAt(ctx, k);
        PstSaveStampAt(ctx, k - 1);
    }
    CtxPopUndo(ctx, 1);
    PstSetStampCount(ctx, count - 1);
    PstUpdatePresetCache(ctx, NULL, PST_CACHE_FREE);
    return 1;
}

int PstResaveAllStamps(DriverContext *ctx)
{
    if (!ctx)
        return 0;
    CtxPushUndo(ctx);
    int count = PstGetStampCount(ctx);
    for (int n = 0; n < count; n++) {
        PstLoadStampAt(ctx, n);
        PstSaveStampAt(ctx, n);
    }
    CtxPopUndo(ctx, 1);
    return 1;
}

int PstReloadSelectedStamp(DriverContext *ctx)
{
    if (!ctx || !ItmGetRaw(ctx, ITEM_ndmFuncSelectWaterMark))
        return 0;
    ItemRecord *rec = ItmFindRecord(ctx, ITEM_ndmWmKind);
    if (!rec || !ItmIsRawListed(ctx, rec, ItmLoadRaw(ctx, rec)))
        return 0;
    return PstLoadStampAt(ctx, (int)ItmGetRaw(ctx, ITEM_ndmWmID));
}

int PstGetDriverStampCount(DriverContext *ctx)
{
    return ctx ? PstGetFileStampCount(PathGetDriverIni(ctx), IniGetLangSection(ctx), ctx) : 0;
}

int PstLoadDriverStampSection(DriverContext *ctx, const wchar_t *section)
{
    return ctx ? PstLoadStampFrom(ctx, PathGetDriverIni(ctx), section) : 0;
}

int PstLoadDriverStampAt(DriverContext *ctx, int n)
{
    if (!ctx || n < 0)
        return 0;
    wchar_t section[PST_SECTION_CHARS];
    return PstLoadDriverStampSection(ctx, PstStampSectionName(section, n, ctx));
}

int PstGetFileStampCount(const wchar_t *file, const wchar_t *section, DriverContext *)
{
    if (!file || !section)
        return 0;
    return PstClampListCount(IniReadInt(section, L"StampCount", 0, file));
}

int PstLoadFileStampSection(const wchar_t *file, const wchar_t *, const wchar_t *section, DriverContext *ctx)
{
    return ctx ? PstLoadStampFrom(ctx, file, section) : 0;
}

int PstLoadFileStampAt(const wchar_t *file, const wchar_t *ignored, int n, DriverContext *ctx)
{
    if (!ctx || n < 0)
        return 0;
    wchar_t section[PST_SECTION_CHARS];
    return PstLoadFileStampSection(file, ignored, PstStampSectionName(section, n, ctx), ctx);
}
