/*
 * Frees a context's two DLL handles and nulls them, so a second call frees nothing.
 */
#include "res.h"
#include "ctx.h"

void ResFreeDlls(DriverContext *ctx)
{
    if (!ctx)
        return;
    if (ctx->languageDll)
        FreeLibrary(ctx->languageDll);
    if (ctx->commonDll)
        FreeLibrary(ctx->commonDll);
    ctx->languageDll = NULL;
    ctx->commonDll = NULL;
}
