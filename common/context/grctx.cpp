// Context services of the graphics DLL's build.
#include "grctx.h"
#include "sys_upper.h"
#include "ctx.h"
#include "dm.h"

// A view of the static page table with the type the context holds; never written.
static PageTable g_grSharedPages;

int GrCtxSharePages(DriverContext *ctx)
{
    g_grSharedPages.count = g_pageTemplate.count;
    g_grSharedPages.pages = (PageDescriptor *)g_pageTemplate.pages;
    ctx->pages = &g_grSharedPages;
    return 1;
}

int GrCtxPagesShared(const DriverContext *ctx) { return ctx && ctx->pages == &g_grSharedPages; }

int GrCtxRefreshSettings(DriverContext *ctx)
{
    if (!ctx)
        return 1;
    // The device items stored for the printer; the device-query cache is loaded, never stored
    // back nor cleared. Without the install mutex the context is not made.
    if (!SYS_UPCALL(stgReadDeviceSettings, 1, ctx->printer, -1, ctx))
        return 0;
    if (!DmGetRemoteQueueFlag(ctx) && SYS_UPCALL(bidiIsCacheValid, 0, ctx))
        (void)SYS_UPCALL(bidiLoadCache, 0, ctx);
    return 1;
}

void GrCtxClose(DriverContext *ctx) { CtxDestroy(ctx, CTX_RELEASE_CACHE); }
