// Printer name, driver name and language section of a context, and their bare-handle forms.
#include "ctx.h"
#include "path.h"
#include "reg.h"
#include "res.h"
#include "sys.h"
#include "mem.h"
#include <wchar.h>

// Answers the printer name, driver name and language section of a context out of its work area.
// While a cached name is empty, its getter has the level 2 printer info read and passed to
// CtxCachePrinterInfo, then returns the work area's own buffer, which the caller must not free.
// The language section is written anew on each request. The bare-handle forms query the printer on
// each call and copy into the caller's buffer, dropping a name that does not fit instead of
// cutting it.
static void CtxFillFromPrinterInfo(DriverContext *ctx)
{
    PRINTER_INFO_2W *info = (PRINTER_INFO_2W *)SysGetPrinterInfo(ctx->printer, 2);
    if (info) {
        CtxCachePrinterInfo(info, ctx);
        MemFree(info);
    }
}

const wchar_t *CtxGetPrinterName(DriverContext *ctx)
{
    WorkArea *w = ctx->work;
    if (!w->printerName[0])
        CtxFillFromPrinterInfo(ctx);
    return w->printerName;
}

const wchar_t *IniGetPrinterSection(DriverContext *ctx) { return CtxGetPrinterName(ctx); }
const wchar_t *IniGetPrinterSectionAlt(DriverContext *ctx) { return CtxGetPrinterName(ctx); }

// The size counts characters and includes the terminator: with 8, a name of 7 characters is copied
// and one of 8 is not. When nothing is copied, the buffer keeps what it held.
static wchar_t *CopyIfShorter(wchar_t *buffer, size_t size, const wchar_t *text)
{
    if (buffer && text && wcslen(text) < size)
        wcscpy(buffer, text);
    return buffer;
}

wchar_t *SysGetPrinterNameOf(HANDLE printer, wchar_t *buffer, size_t size)
{
    if (!buffer)
        return buffer;
    PRINTER_INFO_2W *info = (PRINTER_INFO_2W *)SysGetPrinterInfo(printer, 2);
    if (info)
        CopyIfShorter(buffer, size, info->pPrinterName);
    MemFree(info);
    return buffer;
}

wchar_t *SysGetPrinterNameOfFwd(HANDLE printer, wchar_t *buffer, size_t size)
{
    return SysGetPrinterNameOf(printer, buffer, size);
}

wchar_t *SysCopyPrinterName(wchar_t *buffer, size_t size, const PRINTER_INFO_2W *info)
{
    return info ? CopyIfShorter(buffer, size, info->pPrinterName) : buffer;
}

const wchar_t *CtxGetDriverName(DriverContext *ctx)
{
    WorkArea *w = ctx->work;
    if (!w->driverName[0])
        CtxFillFromPrinterInfo(ctx);
    // Reached when the printer info gave no name. The model's fallback goes into the same cache,
    // so later calls return it without another query.
    if (!w->driverName[0] && ctx->model)
        CopyIfShorter(w->driverName, sizeof w->driverName / sizeof w->driverName[0],
                      (const wchar_t *)ctx->model->slot[MI_FALLBACK_DRIVER]);
    return w->driverName;
}

wchar_t *SysGetDriverNameOf(HANDLE printer, wchar_t *buffer, size_t size)
{
    if (!buffer || !size)
        return buffer;
    // Emptied first so that the test below can tell whether a name was copied; a driver name too
    // long for the buffer thus ends in the fallback too.
    buffer[0] = 0;
    PRINTER_INFO_2W *info = (PRINTER_INFO_2W *)SysGetPrinterInfo(printer, 2);
    if (info)
        CopyIfShorter(buffer, size, info->pDriverName);
    MemFree(info);
    if (!buffer[0])
        CopyIfShorter(buffer, size, (const wchar_t *)ItmGetTemplateContext()->model->slot[MI_FALLBACK_DRIVER]);
    return buffer;
}

static void CtxSetLangSection(DriverContext *ctx, const wchar_t *code)
{
    wchar_t *dst = ctx->work->langSection;
    size_t cap = sizeof ctx->work->langSection / sizeof dst[0];
    // A missing code, or one that would not fit with its terminator, becomes "us", which keeps the
    // wcscpy below within the field.
    if (!code || wcslen(code) >= cap)
        code = L"us";
    wcscpy(dst, code);
}

const wchar_t *IniMakeLangSection(DriverContext *ctx)
{
    CtxSetLangSection(ctx, ResGetLanguageCode(ctx));
    return ctx->work->langSection;
}

const wchar_t *IniGetLangSection(DriverContext *ctx) { return IniMakeLangSection(ctx); }
const wchar_t *IniGetLangSectionAlt(DriverContext *ctx) { return IniMakeLangSection(ctx); }

const wchar_t *IniInitLangSection(DriverContext *ctx)
{
    const wchar_t *code = ctx->work->openMode == 1 ? ResLangCodeFromDriverHelp(ctx)
                                                   : ResContextLangCode(ctx);
    CtxSetLangSection(ctx, code);
    return ctx->work->langSection;
}

const wchar_t *IniBatchInstallSection(void)
{
    return L"BatchInstallDone";
}
