// Printer name, driver name and printer facts a context keeps after its first spooler query.
#include "sys.h"
#include "ctx_types.h"
#include "path.h"
#include "reg.h"
#include "res.h"
#include "mem.h"
#include <wchar.h>

// Names too long for their buffer are not stored at all (a cut name would name another queue).
static void CopyNameIfEmpty(wchar_t *dst, size_t cap, const wchar_t *src)
{
    if (dst[0] || !src || wcslen(src) >= cap)
        return;
    wcscpy(dst, src);
}

// Fills only what the context does not hold yet, so the first answer stays for the context's life.
// Each fact has its own unset mark: remote 0, an empty name, attributesKnown 0. The info block is
// only read here and remains the caller's to free.
void SysCachePrinterInfo(const PRINTER_INFO_2W *info, DriverContext *ctx)
{
    if (!info || !ctx || !ctx->work)
        return;
    WorkArea *w = ctx->work;
    // A local printer is stored as 2, because 0 has to keep meaning "not asked yet".
    if (w->remote == 0)
        w->remote = SysInfoIsRemote(info) ? 1 : 2;
    CopyNameIfEmpty(w->printerName, CTX_PATH_CHARS, info->pPrinterName);
    CopyNameIfEmpty(w->driverName, sizeof w->driverName / sizeof w->driverName[0], info->pDriverName);
    if (!w->attributesKnown) {
        w->attributes = info->Attributes;
        w->attributesKnown = 1;
    }
}

static void CtxFillFromPrinterInfo(DriverContext *ctx)
{
    PRINTER_INFO_2W *info = (PRINTER_INFO_2W *)SysGetPrinterInfo(ctx->printer, 2);
    if (info) {
        SysCachePrinterInfo(info, ctx);
        MemFree(info);
    }
}

// Returns a pointer into the work area, valid as long as that is; the caller must not free it. ctx
// and ctx->work must be set. The name is empty when the query failed or the name did not fit, and
// the next call then queries again.
const wchar_t *SysGetPrinterName(DriverContext *ctx)
{
    WorkArea *w = ctx->work;
    if (!w->printerName[0])
        CtxFillFromPrinterInfo(ctx);
    return w->printerName;
}

const wchar_t *SysGetDriverName(DriverContext *ctx)
{
    WorkArea *w = ctx->work;
    if (!w->driverName[0])
        CtxFillFromPrinterInfo(ctx);
    const wchar_t *fallback = ctx->model ? (const wchar_t *)ctx->model->slot[MI_FALLBACK_DRIVER] : NULL;
    // The fallback goes into the same buffer, so from then on it counts as the known driver name
    // and later printer info does not replace it.
    if (!w->driverName[0] && fallback && wcslen(fallback) < sizeof w->driverName / sizeof w->driverName[0])
        wcscpy(w->driverName, fallback);
    return w->driverName;
}

int SysTestModelFlags(DriverContext *ctx, uint32_t mask)
{
    return ctx && ctx->work && (ctx->work->modelFlags & mask) ? 1 : 0;
}

int SysIsGraphicsContext(const DriverContext *ctx)
{
#if NOVX_WITH_UI
    (void)ctx;
    return 0;
#else
    // The setup bit is masked off first, so the kind matches with or without it.
    return ctx && ctx->work && (ctx->work->kind & ~(uint32_t)CTX_KIND_SETUP_BIT) == CTX_KIND_PDEV_STORED;
#endif
}

void SysSetSettingsStatus(DriverContext *ctx, int32_t status)
{
    if (ctx && ctx->work)
        ctx->work->settingsStatus = status;
}

int32_t SysGetSettingsStatus(DriverContext *ctx)
{
    return (ctx && ctx->work) ? ctx->work->settingsStatus : 0;
}
