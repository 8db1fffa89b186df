// Device query: when it is allowed, binding the bidirectional library, the model check, the
// query runner and the decision taken when a sheet opens.
#include "bidi.h"
#include "dm.h"
#include "hook.h"
#include "ini.h"
#include "inst.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "path.h"
#include "sys.h"
#include "ctx_types.h"
#include "ui_message.h"
#include "srv_state.h"
#include "stg.h"
#include <stdio.h>
#include <string.h>

// Decides whether the device has to be asked and carries the query out. A query passes the ini
// switch, a probe that only opens the printer, and then a second open with the model check and the
// connection, which is handed to the readers. Its success is recorded in the printer data or,
// where that cannot be rewritten, in the cache file. Opening a sheet uses those records to choose
// between known data and a new query. The support flag and function bits in the context carry the
// outcome to other code.
#define BIDI_PROGRESS_TEXT 7001
#define BIDI_WAIT_TEXT 7002

int BidiReadIniSwitch(DriverContext *ctx, const wchar_t *key)
{
    const wchar_t *ini = PathGetPrinterIni(ctx);
    // Only a path with a drive letter counts, such as "C:\..."; an empty or network path turns the
    // switch off. With a usable path, a missing key reads as 1 and the switch is on.
    if (!ini || !ini[0] || ini[1] != L':')
        return 0;
    return IniReadInt(IniMakeLangSection(ctx), key, 1, ini) == 1;
}

int BidiIsQueryEnabled(DriverContext *ctx)
{
    return BidiReadIniSwitch(ctx, L"bIsBIDISupportForNOVX");
}

int BidiIsModelCheckEnabled(DriverContext *ctx)
{
    return BidiReadIniSwitch(ctx, L"bIsBIDISupportForNOVXModel");
}

// Used both for the connect flags and for reading the custom media, so the connection asks for
// them exactly when BidiReadAll will read them.
int BidiCustomMediaSupported(DriverContext *ctx)
{
    return SysIsModuleFeatureEnabled(ctx, 5, 0) && SysFeatureEnabled(12) && SysFeatureEnabled(11)
        && SysTestModelFlags(ctx, 1);
}

uint32_t BidiGetConnectFlags(DriverContext *ctx, uint16_t flags)
{
    // A versions query replaces the full flags; the custom media flag is not added to it.
    if (flags & BIDI_QUERY_VERSIONS)
        return BIDI_CONNECT_VERSIONS;
    return BIDI_CONNECT_FULL | (BidiCustomMediaSupported(ctx) ? BIDI_CONNECT_CUSTOM_MEDIA : 0);
}

// Where it stores anything it reads the thread's last error, so it must follow the failed call
// before another Windows call changes that value.
void BidiNoteError(DriverContext *ctx, const BidiApiTable *)
{
#if NOVX_WITH_UI
    (void)ctx;
#else
    BidiStoreApiError(ctx);
#endif
}

int32_t BidiQueryHookEvent17(DriverContext *ctx, void *windowData)
{
    BidiDeviceQueryEvent e = {windowData, 0};
    HookBroadcastEvent(ctx, BIDI_EVENT_DEVICE_QUERY, &e);
    return (int32_t)(uint32_t)e.result;
}

int32_t BidiAskForceQuery(DriverContext *ctx)
{
    BidiAnswerEvent e = {0};
    HookBroadcastEvent(ctx, BIDI_EVENT_FORCE_DEVICE_QUERY, &e);
    return (int32_t)(uint32_t)e.answer;
}

// Returns 1 in both cases: the data count as available, and the support flag alone tells whether
// they may be used.
int BidiSetDataAvailable(DriverContext *ctx)
{
    if (BidiIsQueryEnabled(ctx))
        DmRaiseBidiSupportFlag(ctx);
    else
        DmClearBidiSupportFlag(ctx);
    return 1;
}

int32_t BidiRefreshOnSheetOpen(DriverContext *ctx, void *windowData)
{
    if (!BidiIsQueryEnabled(ctx))
        return 1;
    // On a queue not marked remote, an existing cache decides alone and the printer data are not
    // looked at. A key holding 0 therefore leads to a query even if the printer flag is valid.
    if (DmGetRemoteQueueFlag(ctx) != 1 && BidiHasCache(ctx))
        return BidiIsCacheValid(ctx) ? BidiSetDataAvailable(ctx) : BidiQueryHookEvent17(ctx, windowData);
    // The handlers are asked about a forced query only when the printer flag is valid; otherwise
    // the query is due anyway.
    if (!BidiIsFlagValid(ctx->printer) || BidiAskForceQuery(ctx))
        return BidiQueryHookEvent17(ctx, windowData);
    int32_t result = BidiSetDataAvailable(ctx);
    uint8_t bits = 0;
    // Unreadable function bits count as none, so values from an earlier load are overwritten with
    // 0.
    if (!BidiReadFunc(ctx->printer, &bits))
        bits = 0;
    DmSetBidiFuncBits(ctx, bits);
    return result;
}

HWND BidiOpenProgress(DriverContext *ctx, HWND)
{
    return UiOpenProgress(ctx, BIDI_PROGRESS_TEXT);
}

void BidiCloseProgress(HWND, HWND progress)
{
    if (progress)
        UiCloseProgress(progress);
}

void BidiShowWaitDialog(DriverContext *ctx, HWND owner)
{
    UiWarn(ctx, owner, BIDI_WAIT_TEXT);
}

// On success the caller owns the module and must free it; the table's procedures can be called
// only until then. On failure the module is already released.
HMODULE BidiLoadLibrary(DriverContext *ctx, uint16_t flags, BidiApiRecord *record)
{
    HMODULE library = (flags & BIDI_QUERY_CLIENT32) && SysIsWin9x()
        ? LoadLibraryW(BIDI_LIBRARY_9X) : LoadLibraryW(PathBuildDriverFile(ctx, BIDI_LIBRARY));
    if (!library)
        return nullptr;
    BidiInitializeFn init = (BidiInitializeFn)(void *)GetProcAddress(library, BIDI_INIT_EXPORT);
    *record = BidiApiRecord{};
    if (!init) {
        FreeLibrary(library);
        return nullptr;
    }
    // The record is zeroed before this call, so a slot the library does not fill stays null and is
    // caught by the test below.
    init(record);
    // A table without the slots the driver calls is as good as no library.
    const BidiApiTable &t = record->table;
    if (!t.open || !t.close || !t.connect || !t.configConnect || !t.modelName || !t.query || !t.configQuery) {
        FreeLibrary(library);
        return nullptr;
    }
    return library;
}

int BidiProbeDevice(DriverContext *ctx, uint16_t flags)
{
    BidiApiRecord record;
    HMODULE library = BidiLoadLibrary(ctx, flags, &record);
    if (!library)
        return 0;
    HANDLE handle = nullptr;
    int32_t ready = 0;
    int opened = record.table.open(SysGetPrinterName(ctx), &handle, &ready);
    // Noted before the handle is closed, since closing could replace the last error.
    if (!opened)
        BidiNoteError(ctx, &record.table);
    if (handle)
        record.table.close(handle);
    FreeLibrary(library);
    // A printer can open and still not be ready, so both answers are needed.
    return opened && ready;
}

// Compares the device's model with the driver's entries in sections Models1, Models2 and so on.
// With the check switched off, the first pass accepts any model.
int BidiCheckModel(DriverContext *ctx, const wchar_t *deviceModel, const wchar_t *ownModel)
{
    int check = BidiIsModelCheckEnabled(ctx);
    const wchar_t *ini = PathGetDriverIni(ctx);
    const wchar_t *driver = SysGetDriverName(ctx);
    wchar_t section[16], entry[BIDI_MODEL_CHARS];
    for (int n = 1; n < 10000; n++) {
        swprintf(section, 16, L"Models%d", n);
        IniReadString(section, driver, L"", entry, BIDI_MODEL_CHARS, ini);
        // The first section without an entry ends the search, so the numbering must have no gaps:
        // with Models1 and Models3 only, the third is never read. No entry in Models1 means the
        // driver lists no models, and the own name is compared instead.
        if (!entry[0]) {
            if (n == 1)
                return !check || wcscmp(deviceModel, ownModel) == 0;
            return 0;
        }
        if (!check || wcscmp(deviceModel, entry) == 0)
            return 1;
    }
    return 0;
}

int BidiQueryDevice(uint32_t, uint16_t flags, DriverContext *ctx)
{
    wchar_t *model = (wchar_t *)MemAllocZero(BIDI_MODEL_CHARS * sizeof(wchar_t));
    const wchar_t *own = InstGetModelName(ctx);
    if (!model || !own) {
        MemFree(model);
        return 0;
    }
    BidiApiRecord record;
    HMODULE library = BidiLoadLibrary(ctx, flags, &record);
    if (!library) {
        MemFree(model);
        return 0;
    }
    const BidiApiTable *t = &record.table;
    HANDLE handle = nullptr, connection = nullptr;
    int32_t ready = 0;
    uint32_t status = 0;
    int result = 0;
    if (!t->open(SysGetPrinterName(ctx), &handle, &ready) || !ready) {
        BidiNoteError(ctx, t);
    } else if (!t->modelName(handle, 0, model, BIDI_MODEL_CHARS)) {
        BidiNoteError(ctx, t);
    } else {
        // Makes the name a terminated text whatever the library wrote, before it is compared.
        model[BIDI_MODEL_CHARS - 1] = 0;
        if (BidiCheckModel(ctx, model, own)) {
            // Cleared so that the error tested after the connect comes from this call; a failed
            // connect with BIDI_ERROR_CONNECTED goes on like a successful one.
            SetLastError(0);
            int connected = t->connect(handle, &connection, BidiGetConnectFlags(ctx, flags), &status);
            if (connected || GetLastError() == BIDI_ERROR_CONNECTED) {
                result = (flags & BIDI_QUERY_VERSIONS) ? BidiReadVersionsOnly(t, handle, connection, ctx)
                                                      : BidiReadAll(t, handle, connection, ctx);
            } else {
                BidiNoteError(ctx, t);
            }
        }
    }
    // Tested by the handle, not by the result of the open, so every later failure also gets here.
    // It must precede FreeLibrary, because the close procedure lives in the library.
    if (handle)
        t->close(handle);
    FreeLibrary(library);
    MemFree(model);
    return result;
}

// Empty version texts, from zero-filled buffers of the items' lengths.
static void BidiStoreBuffers(DriverContext *ctx, void *system, void *emulation)
{
    ItmSetRaw(ctx, ITEM_ndmSystemVersion, (ItmRaw)(uintptr_t)system);
    ItmSetRaw(ctx, ITEM_ndmEmulationVersion, (ItmRaw)(uintptr_t)emulation);
}

static void *BidiVersionBuffer(DriverContext *ctx, uint16_t item)
{
    ItemRecord *rec = ItmFindRecord(ctx, item);
    // One zeroed byte beyond the item's size gives an empty, terminated text; an unknown item gets
    // just the terminator.
    return MemAllocZero(rec ? ITM_SIZE(rec->storage) + 1 : 1);
}

// Returns 1 when the data can be used or no query is needed, 0 when the query failed. On failure
// the version texts are emptied so that those of an earlier query do not stay.
int BidiRunQuery(DriverContext *ctx, HWND owner, uint16_t flags)
{
    if ((SysFeatureEnabled(0) || SysFeatureEnabled(7)) && SrvGetConnectionState(ctx) == 1)
        return 1;
    void *system = BidiVersionBuffer(ctx, ITEM_ndmSystemVersion);
    void *emulation = BidiVersionBuffer(ctx, ITEM_ndmEmulationVersion);
    int result = 0;
    if (system && emulation) {
        // A switched-off query is no failure: the result is 1, but the support flag is cleared.
        if (!BidiIsQueryEnabled(ctx)) {
            result = 1;
            DmClearBidiSupportFlag(ctx);
        } else if (!SysIsBidiEnabled(ctx) || !BidiProbeDevice(ctx, flags)) {
            DmClearBidiSupportFlag(ctx);
        } else {
            HWND progress = (flags & BIDI_QUERY_PROGRESS) ? BidiOpenProgress(ctx, owner) : nullptr;
            result = BidiQueryDevice(DmGetOsKind(ctx), flags, ctx);
            BidiCloseProgress(owner, progress);
            if (result) {
                BidiWriteFlag(ctx->printer, 1);
                BidiWriteFunc(ctx->printer, (uint8_t)DmGetBidiFuncBits(ctx));
                DmRaiseBidiSupportFlag(ctx);
                // Where the printer data can be rewritten they hold the result, and the cache is
                // cleared because BidiRefreshOnSheetOpen would prefer it. Otherwise the cache
                // takes the result, except on a remote queue, where it would not be consulted.
                if (BidiRewriteFlag(ctx))
                    BidiClearCache(ctx);
                else if (DmGetRemoteQueueFlag(ctx) != 1)
                    BidiStoreCache(ctx);
            } else {
                DmClearBidiSupportFlag(ctx);
            }
        }
        if (!result)
            BidiStoreBuffers(ctx, system, emulation);
    }
    MemFree(system);
    MemFree(emulation);
    return result;
}

int BidiQueryWithProgress(DriverContext *ctx, HWND owner)
{
    return BidiRunQuery(ctx, owner, BIDI_QUERY_PROGRESS);
}

int BidiQuerySilent(DriverContext *ctx)
{
    return BidiRunQuery(ctx, nullptr, BIDI_QUERY_SILENT);
}

// Refreshes only the version texts; unlike BidiRunQuery it leaves the support flag, the stored
// flags and the cache untouched.
int BidiQueryVersions(DriverContext *ctx, HWND owner)
{
    if (!BidiIsQueryEnabled(ctx))
        return 1;
    int result = 0;
    if (SysIsBidiEnabled(ctx) && BidiProbeDevice(ctx, BIDI_QUERY_VERSIONS)) {
        HWND progress = BidiOpenProgress(ctx, owner);
        result = BidiQueryDevice(DmGetOsKind(ctx), BIDI_QUERY_VERSIONS, ctx);
        BidiCloseProgress(owner, progress);
    }
    if (!result) {
        void *system = BidiVersionBuffer(ctx, ITEM_ndmSystemVersion);
        void *emulation = BidiVersionBuffer(ctx, ITEM_ndmEmulationVersion);
        if (system && emulation)
            BidiStoreBuffers(ctx, system, emulation);
        MemFree(system);
        MemFree(emulation);
    }
    return result;
}
