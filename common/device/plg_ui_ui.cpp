// The user-interface plug-ins: the tint-block plug-in's page on the printer-properties sheet
// and the UI-control plug-ins' own copy guard and watermark. Their callers run only with the
// build's switches 8 (tint block) and 10 (UI control).
#include "plg.h"
#include "sys.h"
#include "ctx.h"
#include "dm.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "path.h"
#include "reg.h"
#include "res.h"
#include <compstui.h>
#include <string.h>
#include <wchar.h>

// Loads the tint-block plug-in, has it build a property page from a filled request and adds that
// page to the open sheet. The module, interface and handle are kept in the context's work state,
// which loading and unloading share. After a successful load they stay open until the unload call.
#define PLG_PATH_BYTES 260

void PlgUnloadTintBlockPlugin(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return;
    TintBlockPluginState *s = &ctx->work->tintBlock;
    // Clearing the module at the end makes a second call return here.
    if (!s->listed || !s->pathFound || !s->module)
        return;
    // The handle is closed through the interface, and the interface disposed of through the
    // module, so the library goes last.
    if (s->iface) {
        if (s->handle)
            ((PlgTbuiCloseFn)PlgInterfaceSlot(s->iface, PLG_TBUI_CLOSE))(s->handle);
        s->handle = NULL;
        if (s->disposeInterface)
            s->disposeInterface(s->iface);
        s->iface = NULL;
    }
    FreeLibrary(s->module);
    s->module = NULL;
}

// The request the plug-in makes its page from.
static int PlgFillRequest(DriverContext *ctx, TintBlockRequest *request)
{
    const ModelListEntry *entry = CtxFindModelEntry(ctx, SysGetDriverName(ctx));
    if (!entry)
        return 0;
    // Fields not set below reach the plug-in as zero.
    memset(request, 0, sizeof *request);
    request->size = sizeof *request;
    request->printerName = SysGetPrinterName(ctx);
    request->mayChange = DmGetNoPermissionFlag(ctx) == 0;
    // Only the lowest bit counts: type bits 3 give 1, 2 give 0.
    request->colour = DmGetMachineTypeBits(DmGetCurrent(ctx)) & 1;
    request->authenticationMode = (uint32_t)ItmGetRaw(ctx, ITEM_ndmPrnFuncAuthenticationMode);
    request->modelCodes[0] = (uint16_t)entry->field1;
    request->modelCodes[1] = (uint16_t)entry->field2;
    request->modelCodes[2] = (uint16_t)entry->field3;
    request->kind = 17;
    request->revision = 1;
    return 1;
}

int PlgLoadTintBlockPlugin(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return 0;
    TintBlockPluginState *s = &ctx->work->tintBlock;
    char pathA[PLG_PATH_BYTES] = {};
    s->listed = PlgQueueHasTintBlockPlugin(ctx);
    s->pathFound = PlgGetTintBlockPluginPath(ctx, pathA);
    if (!s->listed || !s->pathFound)
        return 0;
    // Cleared before loading, so that the unload after a failure releases only what this call
    // obtained.
    s->module = NULL;
    s->getInterface = NULL;
    s->disposeInterface = NULL;
    s->iface = NULL;
    s->handle = NULL;
    wchar_t path[PLG_PATH_BYTES];
    ResAnsiToWide(path, pathA, PLG_PATH_BYTES);
    path[PLG_PATH_BYTES - 1] = 0;
    s->module = LoadLibraryW(path);
    TintBlockRequest request;
    HPROPSHEETPAGE page = NULL;
    // The request is filled only once the module has loaded; each later step runs only if ok still
    // holds.
    int ok = s->module && PlgFillRequest(ctx, &request);
    if (ok) {
        s->getInterface = (PlgTbuiGetInterfaceFn)(void *)GetProcAddress(s->module, "TBUIGetInterface");
        s->disposeInterface = (PlgTbuiDisposeInterfaceFn)(void *)GetProcAddress(s->module, "TBUIDisposeInterface");
        // TBUIGetInterface reports success with 0, and the interface pointer must be set as well.
        ok = s->getInterface && s->disposeInterface && s->getInterface(PLG_INTERFACE_VERSION, &s->iface) == 0 &&
             s->iface;
    }
    if (ok) {
        ((PlgTbuiOpenFn)PlgInterfaceSlot(s->iface, PLG_TBUI_OPEN))(&s->handle);
        // The open call's own result is not looked at; the handle it leaves decides.
        ok = s->handle != NULL &&
             ((PlgTbuiCreatePageFn)PlgInterfaceSlot(s->iface, PLG_TBUI_CREATE_PAGE))(&request, &page, s->handle) == 0;
    }
    if (ok) {
        PFNCOMPROPSHEET sheet = (PFNCOMPROPSHEET)ctx->work->sheetCallback;
        // The sheet's callback answers 0 when it does not take the page.
        ok = sheet && page && sheet(ctx->work->sheetHandle, CPSFUNC_ADD_HPROPSHEETPAGE, (LPARAM)page, 0) != 0;
    }
    // Whatever step failed, the unload copes with a missing module, interface or handle.
    if (!ok)
        PlgUnloadTintBlockPlugin(ctx);
    return ok;
}
