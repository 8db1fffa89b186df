// The plug-in host's queries of the installed plug-ins: whether the queue lists the tint-block
// plug-in and where it is installed, and what the UI-control plug-ins provide. The device-mode
// merge asks them (build switches 8 and 10).
#include "plg.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "path.h"
#include "reg.h"
#include "res.h"
#include <string.h>
#include <wchar.h>

// Answers from two sources: the queue's printer data, and the list of plug-ins found under the
// driver directory. For the tint-block plug-in, being listed on the queue and being installed are
// separate questions with separate functions. The UI-control probe loads each installed plug-in in
// turn, gathers the answers in two flags and writes these to the settings items. Module, interface
// and plug-in list are released before the functions return.
#define PLG_PATH_BYTES 260
#define PLG_QUEUE_ID_BYTES 260
#define PLG_QUEUE_LIST_MAX 4096

int PlgQueueHasTintBlockPlugin(DriverContext *ctx)
{
    if (!ctx)
        return 0;
    int32_t count = 0;
    if (!RegGetPrinterData(ctx->printer, &count, sizeof count, L"PluginIDCount"))
        return 0;
    // The count comes from printer data, so it is capped to bound the loop; zero or a negative
    // count runs no pass.
    if (count > PLG_QUEUE_LIST_MAX)
        count = PLG_QUEUE_LIST_MAX;
    for (int32_t n = 0; n < count; n++) {
        // 260 bytes fill 130 characters; the zeroed 131st keeps a value of full length terminated.
        wchar_t name[32], id[PLG_QUEUE_ID_BYTES / sizeof(wchar_t) + 1] = {};
        swprintf(name, 32, L"PluginID%d", n);
        // The first gap ends the search: with PluginID1 missing, PluginID2 is not read.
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
    // One trailing backslash goes, so "C:\drv\" becomes "C:\drv".
    if (n && dir[n - 1] == '\\')
        dir[n - 1] = 0;
    return dir[0] != 0;
}

// A non-null buffer must hold PLG_PATH_BYTES bytes; it is written only when the result is 1. Null
// just asks whether the plug-in is installed.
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
        // The first record with the id decides, even if its path is missing or too long.
        break;
    }
    PlgFreePluginList(list);
    return found;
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
    // Nonzero means success here, unlike the tint-block plug-in's TBUIGetInterface, where 0 does.
    if (get && dispose && get(PLG_INTERFACE_VERSION, &iface) && iface) {
        void *handle = NULL;
        int opened = ((PlgUictrlOpenFn)PlgInterfaceSlot(iface, PLG_UICTRL_OPEN))(printer, &handle);
        if (opened && handle) {
            PlgUictrlGetCapabilityFn ask = (PlgUictrlGetCapabilityFn)PlgInterfaceSlot(iface, PLG_UICTRL_GET_CAPABILITY);
            uint32_t value = 0;
            // A flag already set by an earlier plug-in is not asked for again, and no answer
            // clears it.
            if (!*copyGuard && ask(handle, PLG_UICTRL_COPY_GUARD, &value) && value)
                *copyGuard = 1;
            value = 0;
            if (!*watermark && ask(handle, PLG_UICTRL_WATERMARK, &value) && value)
                *watermark = 1;
        }
        // Close, dispose and unload run in this order because the interface's code lives in the
        // module.
        if (opened)
            ((PlgUictrlCloseFn)PlgInterfaceSlot(iface, PLG_UICTRL_CLOSE))(handle);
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
    // Without a driver directory the list stays NULL, and both items are still written, as 0.
    PluginList *list = PlgDriverDirA(ctx, dir) ? PlgFindPlugins(PLG_CATEGORY_UI_CONTROL, dir) : NULL;
    for (uint32_t i = 0; list && i < list->count; i++)
        if (list->records[i]->installPath)
            PlgAskUiControl(list->records[i]->installPath, ctx->printer, &copyGuard, &watermark);
    PlgFreePluginList(list);
    ItmSetRaw(ctx, ITEM_ndmFunc2SelectUICtrlCopyGuard, copyGuard);
    // A plug-in's copy guard switches the driver's own selection off; without one that selection
    // stays as it was. The watermark below follows the same rule.
    if (copyGuard)
        ItmSetRaw(ctx, ITEM_ndmFuncSelectCopyProtect, 0);
    ItmSetRaw(ctx, ITEM_ndmFunc2SelectUICtrlWaterMark, watermark);
    if (watermark)
        ItmSetRaw(ctx, ITEM_ndmFuncSelectWaterMark, 0);
}
