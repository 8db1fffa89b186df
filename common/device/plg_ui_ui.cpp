// The user-interface plug-ins: the tint-block plug-in's page on the printer-properties sheet
// and the UI-control plug-ins' own copy guard and watermark. Their callers run only with the
// build's switches 8 (tint block) and 10 (UI control).
#include "plg.h"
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

#define PLG_PATH_BYTES 260
#define PLG_QUEUE_ID_BYTES 260
#define PLG_QUEUE_LIST_MAX 4096

// Slot n of a plug-in's interface (a table of function pointers).
static void *PlgSlot(void *iface, int n) { return ((void **)iface)[n]; }

int PlgQueueHasTintBlockPlugin(DriverContext *ctx)
{
    if (!ctx)
        return 0;
    int32_t count = 0;
    if (!RegGetPrinterData(ctx->printer, &count, sizeof count, L"PluginIDCount"))
        return 0;
    if (count > PLG_QUEUE_LIST_MAX)
        count = PLG_QUEUE_LIST_MAX;
    for (int32_t n = 0; n < count; n++) {
        wchar_t name[32], id[PLG_QUEUE_ID_BYTES / sizeof(wchar_t) + 1] = {};
        swprintf(name, 32, L"PluginID%d", n);
        if (!RegGetPrinterData(ctx->printer, id, PLG_QUEUE_ID_BYTES, name))
            break;
        if (wcscmp(id, PLG_TINT_BLOCK_ID_W) == 0)
            return 1;
    }
    return 0;
}

// The driver directory in 8 bits without its trailing backslash.
static int PlgDriverDirA(DriverContext *ctx, char *dir)
{
    const wchar_t *wide = PathGetDriverDir(ctx);
    if (!wide || !wide[0] || wcslen(wide) >= PLG_PATH_BYTES)
        return 0;
    ResWideToAnsi(dir, wide, PLG_PATH_BYTES);
    dir[PLG_PATH_BYTES - 1] = 0;
    size_t n = strlen(dir);
    if (n && dir[n - 1] == '\\')
        dir[n - 1] = 0;
    return dir[0] != 0;
}

int PlgGetTintBlockPluginPath(DriverContext *ctx, char *buffer)
{
    char dir[PLG_PATH_BYTES];
    if (!ctx || !PlgDriverDirA(ctx, dir))
        return 0;
    PluginList *list = PlgFindPlugins(PLG_CATEGORY_TINT_BLOCK, dir);
    int found = 0;
    for (uint32_t i = 0; list && i < list->count; i++) {
        const PluginRecord *r = list->records[i];
        if (!r->id || _stricmp(r->id, PLG_TINT_BLOCK_ID) != 0)
            continue;
        if (r->installPath && strlen(r->installPath) < PLG_PATH_BYTES) {
            if (buffer)
                strcpy(buffer, r->installPath);
            found = 1;
        }
        break;
    }
    PlgFreePluginList(list);
    return found;
}

void PlgUnloadTintBlockPlugin(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return;
    TintBlockPluginState *s = &ctx->work->tintBlock;
    if (!s->listed || !s->pathFound || !s->module)
        return;
    if (s->iface) {
        if (s->handle)
            ((PlgTbuiCloseFn)PlgSlot(s->iface, PLG_TBUI_CLOSE))(s->handle);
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
    const ModelListEntry *entry = CtxFindModelEntry(ctx, CtxGetDriverName(ctx));
    if (!entry)
        return 0;
    memset(request, 0, sizeof *request);
    request->size = sizeof *request;
    request->printerName = CtxGetPrinterName(ctx);
    request->mayChange = DmGetNoPermissionFlag(ctx) == 0;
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
    int ok = s->module && PlgFillRequest(ctx, &request);
    if (ok) {
        s->getInterface = (PlgTbuiGetInterfaceFn)(void *)GetProcAddress(s->module, "TBUIGetInterface");
        s->disposeInterface = (PlgTbuiDisposeInterfaceFn)(void *)GetProcAddress(s->module, "TBUIDisposeInterface");
        ok = s->getInterface && s->disposeInterface && s->getInterface(PLG_INTERFACE_VERSION, &s->iface) == 0 &&
             s->iface;
    }
    if (ok) {
        ((PlgTbuiOpenFn)PlgSlot(s->iface, PLG_TBUI_OPEN))(&s->handle);
        ok = s->handle != NULL &&
             ((PlgTbuiCreatePageFn)PlgSlot(s->iface, PLG_TBUI_CREATE_PAGE))(&request, &page, s->handle) == 0;
    }
    if (ok) {
        PFNCOMPROPSHEET sheet = (PFNCOMPROPSHEET)ctx->work->sheetCallback;
        ok = sheet && page && sheet(ctx->work->sheetHandle, CPSFUNC_ADD_HPROPSHEETPAGE, (LPARAM)page, 0) != 0;
    }
    if (!ok)
        PlgUnloadTintBlockPlugin(ctx);
    return ok;
}

// One plug-in asked for what the driver has not found yet.
static void PlgAskUiControl(const char *installPath, HANDLE printer, uint32_t *copyGuard, uint32_t *watermark)
{
    wchar_t path[PLG_PATH_BYTES];
    ResAnsiToWide(path, installPath, PLG_PATH_BYTES);
    path[PLG_PATH_BYTES - 1] = 0;
    HMODULE module = LoadLibraryW(path);
    if (!module)
        return;
    PlgUictrlGetInterfaceFn get = (PlgUictrlGetInterfaceFn)(void *)GetProcAddress(module, "UICTRLGetInterface");
    PlgUictrlDisposeInterfaceFn dispose =
        (PlgUictrlDisposeInterfaceFn)(void *)GetProcAddress(module, "UICTRLDisposeInterface");
    void *iface = NULL;
    if (get && dispose && get(PLG_INTERFACE_VERSION, &iface) && iface) {
        void *handle = NULL;
        int opened = ((PlgUictrlOpenFn)PlgSlot(iface, PLG_UICTRL_OPEN))(printer, &handle);
        if (opened && handle) {
            PlgUictrlGetCapabilityFn ask = (PlgUictrlGetCapabilityFn)PlgSlot(iface, PLG_UICTRL_GET_CAPABILITY);
            uint32_t value = 0;
            if (!*copyGuard && ask(handle, PLG_UICTRL_COPY_GUARD, &value) && value)
                *copyGuard = 1;
            value = 0;
            if (!*watermark && ask(handle, PLG_UICTRL_WATERMARK, &value) && value)
                *watermark = 1;
        }
        if (opened)
            ((PlgUictrlCloseFn)PlgSlot(iface, PLG_UICTRL_CLOSE))(handle);
        dispose(iface);
    }
    FreeLibrary(module);
}

void PlgProbeUiControlPlugins(DriverContext *ctx)
{
    if (!ctx)
        return;
    uint32_t copyGuard = 0, watermark = 0;
    char dir[PLG_PATH_BYTES];
    PluginList *list = PlgDriverDirA(ctx, dir) ? PlgFindPlugins(PLG_CATEGORY_UI_CONTROL, dir) : NULL;
    for (uint32_t i = 0; list && i < list->count; i++)
        if (list->records[i]->installPath)
            PlgAskUiControl(list->records[i]->installPath, ctx->printer, &copyGuard, &watermark);
    PlgFreePluginList(list);
    ItmSetRaw(ctx, ITEM_ndmFunc2SelectUICtrlCopyGuard, copyGuard);
    if (copyGuard)
        ItmSetRaw(ctx, ITEM_ndmFuncSelectCopyProtect, 0);
    ItmSetRaw(ctx, ITEM_ndmFunc2SelectUICtrlWaterMark, watermark);
    if (watermark)
        ItmSetRaw(ctx, ITEM_ndmFuncSelectWaterMark, 0);
}
