// Whether the synchronisation module is there and switched on, its binding, and the connection
// marks kept in the local queue's printer data.
#include "srv_state.h"
#include "srv_sync.h"
#include "ctx_types.h"
#include "file.h"
#include "path.h"
#include "reg.h"
#include "sys.h"
#include <string.h>
#include <wchar.h>

// Decides whether the synchronisation module may be used, binds its procedures, and keeps two
// marks in the local queue's printer data. The build's feature picks both the module name and its
// registry flag, the extended feature winning when both are on. Availability needs a terminal
// server, the flag set to 1 and the module file present; the connection state adds the stored mark
// to that. Binding repeats only the path lookup, so callers check availability first.
int SrvGetSyncDllPath(wchar_t *buffer, size_t capacity, DriverContext *)
{
    if (!buffer || !capacity)
        return 0;
    buffer[0] = 0;
    const wchar_t *name = SysFeatureEnabled(SRV_FEATURE_EXTENDED) ? SRV_SYNC_DLL_EXTENDED
                          : SysFeatureEnabled(SRV_FEATURE_BASIC)  ? SRV_SYNC_DLL_BASIC
                                                                  : NULL;
    if (!name)
        return 0;
    return PathBuildSystemFile(buffer, capacity, name) && buffer[0];
}

int SrvIsSyncDllEnabledNoContext(void)
{
    const wchar_t *flag = SysFeatureEnabled(SRV_FEATURE_EXTENDED) ? SRV_SYNC_FLAG_EXTENDED
                          : SysFeatureEnabled(SRV_FEATURE_BASIC)  ? SRV_SYNC_FLAG_BASIC
                                                                  : NULL;
    DWORD value = 0;
    // Only exactly 1 enables the module; an absent value, 0 or 2 all count as off.
    if (!flag || !RegReadMachineValue(SRV_SYNC_REG_KEY, flag, &value, sizeof value) || value != 1)
        return 0;
    wchar_t path[PATH_CHARS];
    return SrvGetSyncDllPath(path, PATH_CHARS, NULL) && FileExists(path);
}

int SrvIsSyncDllEnabled(DriverContext *ctx)
{
    (void)ctx;
    return SrvIsSyncDllEnabledNoContext();
}

int SrvIsAvailable(DriverContext *ctx)
{
    return ctx && SysIsTerminalServer(ctx->printer) && SrvIsSyncDllEnabled(ctx);
}

int SrvIsAvailableForPrinter(HANDLE printer)
{
    return SysIsTerminalServer(printer) && SrvIsSyncDllEnabledNoContext();
}

// Indexed by SrvSlot: a name out of step with the enum would put a procedure behind the wrong
// function type.
static const char *const kSlotNames[SRV_SLOT_COUNT] = {
    "NMRegFileGetSize", "NMRegFileGetData", "NMGetPrinterData", "NMGetPrinterDataSize", "NMDevmode",
    "NMDevmodeSize", "NMSetDevmode", "NMSaveDevmodeClear", "NMGetDataFile", "NMPrintConfigDisConnect",
    "NMPrintConfigConnect", "NMPrintConfigConnectEx", "NMSaveInformationClear", "NMClientOSType",
    "NMGetServerType",
};

// The basic module lacks the extended connect and the device-mode hand-over.
static int SrvSlotIsBasic(int slot)
{
    return slot != SRV_SET_DEVMODE && slot != SRV_SAVE_DEVMODE_CLEAR && slot != SRV_CONNECT_EX;
}

static int SrvBind(ServerSyncBinding *binding, int all)
{
    if (!binding)
        return 0;
    wchar_t path[PATH_CHARS];
    if (!SrvGetSyncDllPath(path, PATH_CHARS, NULL))
        return 0;
    // With a full path, this flag makes Windows look for the module's own dependencies in its
    // directory rather than the host program's.
    binding->module = LoadLibraryExW(path, NULL, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!binding->module)
        return 0;
    for (int slot = 0; slot < SRV_SLOT_COUNT; slot++) {
        // A basic binding leaves these three slots null, so code using one must not call them.
        if (!all && !SrvSlotIsBasic(slot))
            continue;
        binding->procs[slot] = GetProcAddress(binding->module, kSlotNames[slot]);
        // The module stays loaded and the earlier slots filled; the caller still has to release
        // them through SrvUnbind.
        if (!binding->procs[slot])
            return 0;
    }
    return 1;
}

int SrvBindBasic(ServerSyncBinding *binding, DriverContext *) { return SrvBind(binding, 0); }
int SrvBindAll(ServerSyncBinding *binding, DriverContext *) { return SrvBind(binding, 1); }
int SrvBindAllNoContext(ServerSyncBinding *binding) { return SrvBind(binding, 1); }

void SrvUnbind(ServerSyncBinding *binding)
{
    if (!binding || !binding->module)
        return;
    FreeLibrary(binding->module);
    binding->module = NULL;
    // Cleared so that no slot points into the released module, and a null test on a slot stays
    // meaningful.
    memset(binding->procs, 0, sizeof binding->procs);
}

static int SrvReadMark(HANDLE printer, uint32_t *value, const wchar_t *name)
{
    uint32_t v = 0;
    int ok = RegGetPrinterData(printer, &v, sizeof v, name);
    // A failed read gives 0, the same as a stored 0; only the return value tells them apart.
    if (value)
        *value = ok ? v : 0;
    return ok;
}

int SrvReadConnectionFlag(HANDLE printer, uint32_t *value) { return SrvReadMark(printer, value, L"MolvexConnection"); }
int SrvWriteConnectionFlag(HANDLE printer, uint32_t value)
{
    return RegSetPrinterDataBinary(printer, &value, sizeof value, L"MolvexConnection");
}
int SrvReadIniCopyFlag(HANDLE printer, uint32_t *value) { return SrvReadMark(printer, value, L"MolvexIni"); }
int SrvWriteIniCopyFlag(HANDLE printer, uint32_t value)
{
    return RegSetPrinterDataBinary(printer, &value, sizeof value, L"MolvexIni");
}

int SrvGetConnectionState(DriverContext *ctx)
{
    if (!SrvIsAvailable(ctx))
        return 0;
    uint32_t connected = 0;
    // A missing or unreadable mark counts as not connected: the answer is 2, as for a stored 0.
    return SrvReadConnectionFlag(ctx->printer, &connected) && connected == 1 ? 1 : 2;
}
