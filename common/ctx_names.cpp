// Driver name and language section of a context.
#include "ctx.h"
#include "sys.h"
#include "mem.h"
#include <wchar.h>

const wchar_t *CtxGetDriverName(DriverContext *ctx)
{
    WorkArea *w = ctx->work;
    if (!w->driverName[0]) {
        PRINTER_INFO_2W *info = (PRINTER_INFO_2W *)SysGetPrinterInfo(ctx->printer, 2);
        if (info) {
            CtxCachePrinterInfo(info, ctx);
            MemFree(info);
        }
    }
    if (!w->driverName[0] && ctx->model && ctx->model->slot[MI_FALLBACK_DRIVER]) {
        wcsncpy(w->driverName, (const wchar_t *)ctx->model->slot[MI_FALLBACK_DRIVER], 31);
        w->driverName[31] = 0;
    }
    return w->driverName;
}

const wchar_t *IniInitLangSection(DriverContext *ctx)
{
    // The language code comes from the help file name once the resource services read it;
    // "us" is the answer when nothing names one.
    wcscpy(ctx->work->langSection, L"us");
    return ctx->work->langSection;
}
