// The driver's model name and the batch-install mark of the shared per-printer INI.
#include "inst.h"
#include "ctx.h"
#include "ini.h"
#include "path.h"

const wchar_t *InstGetModelName(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return nullptr;
    WorkArea *w = ctx->work;
    IniReadString(L"Models", CtxGetDriverName(ctx), L"", w->modelName, 33, PathGetDriverIni(ctx));
    return w->modelName[0] ? w->modelName : nullptr;
}

int InstHasBatchInstNst(DriverContext *ctx)
{
    if (!ctx || !ctx->model)
        return 0;
    wchar_t path[PATH_CHARS] = {};
    const wchar_t *name = (const wchar_t *)ctx->model->slot[MI_PRINTER_INI];
    if (!name || !PathGetSharedDataDir(path, PATH_CHARS, ctx) || !PathAppend(path, PATH_CHARS, name))
        return 0;
    wchar_t value[64] = {};
    IniReadString(CtxGetPrinterName(ctx), L"BatchInstNst", L"", value, 64, path);
    return value[0] != 0;
}
