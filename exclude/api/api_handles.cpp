// Handles of the external driver API: the process-wide handle table, the API levels, the
// enable and disable sequences and the per-handle last error.
#include "api.h"
#include "dm.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "path.h"
#include "pst.h"
#include "res.h"
#include "stg_apply.h"
#include "sys.h"
#include <stdio.h>
#include <string.h>
#include <wchar.h>

// The level in use and the driver level are process-wide: the last level query decides.
static int g_levelInUse = API_LEVEL_DEFAULT;
// Ceiling for the level a caller may get through NOVXDrvInit; it stays at the maximum until
// ApiCheckApiVersion has read a printer's INI.
static int g_driverLevel = API_LEVEL_MAX;

int ApiGetLevel(void) { return g_levelInUse; }
void ApiSetLevel(int level) { g_levelInUse = level; }
int ApiGetDriverLevel(void) { return g_driverLevel; }

// ---- the handle table ------------------------------------------------------------------------

// Handles are never 0 and never reused while enabled. The table is guarded so that handles on
// different printers may be used from different threads.
#define API_HANDLE_SLOTS 64
// A slot with handle 0 is free, so the zero-filled static table starts out empty.
struct ApiHandleSlot {
    int handle;
    DriverContext *ctx;
};
static ApiHandleSlot g_handles[API_HANDLE_SLOTS];
static int g_nextHandle = 1;
static SRWLOCK g_handleLock = SRWLOCK_INIT;

DriverContext *ApiFindContext(int handle)
{
    // Zero marks a free slot, so it is answered before the search and can't match one.
    if (handle == 0)
        return nullptr;
    DriverContext *found = nullptr;
    AcquireSRWLockShared(&g_handleLock);
    for (const ApiHandleSlot &slot : g_handles)
        if (slot.handle == handle) {
            found = slot.ctx;
            break;
        }
    // The lock covers the lookup alone. The context is used after it is released, so the pointer
    // holds only as long as the handle is not disabled.
    ReleaseSRWLockShared(&g_handleLock);
    return found;
}

int ApiFindHandle(DriverContext *ctx)
{
    if (!ctx)
        return 0;
    int found = 0;
    AcquireSRWLockShared(&g_handleLock);
    // Reverse lookup of ApiFindContext; it answers 0 for a context that has no slot.
    for (const ApiHandleSlot &slot : g_handles)
        if (slot.handle && slot.ctx == ctx) {
            found = slot.handle;
            break;
        }
    ReleaseSRWLockShared(&g_handleLock);
    return found;
}

// Takes the first free slot and returns its new handle, or 0 when all 64 slots are in use, which
// ApiEnableHandle treats as a failed enable.
static int ApiAddHandle(DriverContext *ctx)
{
    int handle = 0;
    AcquireSRWLockExclusive(&g_handleLock);
    for (ApiHandleSlot &slot : g_handles)
        if (!slot.handle) {
            handle = g_nextHandle++;
            if (g_nextHandle <= 0)
                g_nextHandle = 1;
            slot.handle = handle;
            slot.ctx = ctx;
            break;
        }
    ReleaseSRWLockExclusive(&g_handleLock);
    return handle;
}

static void ApiRemoveHandle(int handle)
{
    AcquireSRWLockExclusive(&g_handleLock);
    for (ApiHandleSlot &slot : g_handles)
        if (slot.handle == handle) {
            slot.handle = 0;
            slot.ctx = nullptr;
        }
    ReleaseSRWLockExclusive(&g_handleLock);
}

// Null at any step of the chain gives null, so callers can pass the result of ApiFindContext
// without testing it first.
ApiArea *ApiGetArea(DriverContext *ctx)
{
    return ctx && ctx->work ? ctx->work->apiArea : nullptr;
}

// ---- last errors -------------------------------------------------------------------------------

void ApiSetContextError(DriverContext *ctx, int code)
{
    ApiArea *area = ApiGetArea(ctx);
    // The level is tested at the time of the error, so a process that raises its level starts
    // recording from then on.
    if (!area || g_levelInUse < 9)
        return;
    area->lastError = code;
}

int ApiGetContextError(DriverContext *ctx)
{
    ApiArea *area = ApiGetArea(ctx);
    return area ? area->lastError : 0;
}

void ApiSetLastError(int handle, int code)
{
    ApiSetContextError(ApiFindContext(handle), code);
}

// ---- levels -------------------------------------------------------------------------------------

static int ApiWidenName(const char *name, wchar_t *wide, int chars)
{
    // The result is an empty string even when the name is null or empty, so callers may use the
    // buffer whatever the return value.
    wide[0] = 0;
    if (!name || !name[0])
        return 0;
    int n = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, name, -1, wide, chars);
    // A name too long for the buffer makes the conversion fail and may leave it without a
    // terminator; this line sets one in either case.
    wide[chars - 1] = 0;
    return n > 0;
}

int ApiGetDriverIniPath(HANDLE printer, wchar_t *buffer)
{
    // Success is judged by whether a path arrived in the buffer, which is why it is emptied first.
    buffer[0] = 0;
    PathGetDriverIniOf(printer, buffer);
    return buffer[0] != 0;
}

int ApiReadLevelFromIni(const char *printerName)
{
    wchar_t wide[CTX_PATH_CHARS];
    if (!ApiWidenName(printerName, wide, CTX_PATH_CHARS))
        return -1;
    HANDLE printer = nullptr;
    wchar_t path[MAX_PATH + 1] = {};
    if (OpenPrinterW(wide, &printer, nullptr)) {
        ApiGetDriverIniPath(printer, path);
        ClosePrinter(printer);
    }
    // A printer that can't be opened, a missing INI and a missing key all give -1, which
    // ApiCheckApiVersion turns into the default level.
    if (!path[0])
        return -1;
    return IniReadInt(L"NOVXAPI", L"NOVXAPIVer", -1, path);
}

int ApiCheckApiVersion(const char *printerName)
{
    if (!printerName || !printerName[0])
        return 0;
    int level = ApiReadLevelFromIni(printerName);
    if (level == -1)
        level = API_LEVEL_DEFAULT;
    level = ApiClampLevel(level);
    g_driverLevel = level;
    // A level up to the default takes effect at once. A higher one only raises the ceiling: the
    // level in use stays as it was until the caller asks for more with NOVXDrvInit.
    if (level <= API_LEVEL_DEFAULT)
        g_levelInUse = level;
    return level;
}

// ---- enable ---------------------------------------------------------------------------------------

void ApiSetOsKind(DriverContext *ctx)
{
    OSVERSIONINFOW v = {};
    v.dwOSVersionInfoSize = sizeof v;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExW(&v);
#pragma GCC diagnostic pop
    // Only the major version counts here: 5 and up gives kind 2, anything lower gives kind 1.
    DmSetOsKind(ctx, v.dwMajorVersion >= 5 ? 2 : 1);
}

// Registers the quality set that device modes of the API save (set 128) beside set 0.
static int ApiRegisterQualitySet(DriverContext *ctx)
{
    // 520 bytes hold the 260 two-byte characters that IniReadString is allowed to fill below.
    wchar_t *work = (wchar_t *)MemAllocZero(520);
    if (!work)
        return 0;
    const wchar_t *ini = PathGetPrinterIni(ctx);
    const wchar_t *section = IniGetPrinterSection(ctx);
    wchar_t key[64];
    swprintf(key, 64, L"QualityList%d", 0);
    IniReadString(section, key, L"", work, 260, ini);
    const wchar_t *dot = wcsrchr(work, L'.');
    // The character before the last dot becomes y, so abcx.dat is entered as abcy.dat under
    // QualityList128. At least two characters must stand before the dot; otherwise no entry is
    // written and the function still succeeds.
    if (work[0] && dot && dot > work + 1) {
        work[dot - work - 1] = L'y';
        swprintf(key, 64, L"QualityList%d", 128);
        IniWriteString(section, key, work, ini);
        wchar_t name[CTX_TEXT_CHARS] = {};
        ResLoadString(ctx, 922, name, CTX_TEXT_CHARS, 0);
        // The same buffer now reads QualityList128Name, the key for the display text of the set.
        wcscat(key, L"Name");
        IniWriteString(section, key, name, ini);
    }
    MemFree(work);
    return 1;
}

// The stamp the API offers as stamp 256: stamp 0 without its text.
static void ApiPrepareApiStamp(DriverContext *ctx)
{
    // An existing stamp 256 is left alone, so repeated enables don't overwrite it.
    if (ApiHasApiStamp(ctx))
        return;
    // Stamp 0 is loaded into the context itself and edited there, so the push has to come before
    // the load and the pop after the save.
    CtxPushUndo(ctx);
    PstLoadStampAt(ctx, 0);
    ItemRecord *rec = ItmFindRecord(ctx, ITEM_wdmWmCharName);
    if (rec)
        ItmSetText(ctx, rec, L"");
    PstSaveStampAt(ctx, 256);
    CtxPopUndo(ctx, 1);
}

static int ApiBuildArea(DriverContext *ctx)
{
    ApiArea *area = (ApiArea *)MemAllocZero(sizeof(ApiArea));
    if (!area)
        return 0;
    // Attached before the other allocations, so that after a failure further down ApiFreeArea can
    // find and free a half-built area.
    ctx->work->apiArea = area;
    // The lock array covers every status ID of the table whatever level is in use later, so a
    // level raised after enable never indexes past it.
    area->lockCount = API_STATUS_HIGH_LAST * API_RELATED_ITEMS;
    area->locks = (StatusLockEntry *)MemAllocZero(area->lockCount * sizeof(StatusLockEntry));
    uint32_t blockSize = DmGetSettingsBlockSize();
    area->savedSettings = (SettingsBlock *)MemAllocZero(blockSize);
    if (!area->locks || !area->savedSettings)
        return 0;
    // Copy of the settings as they stand at enable time, held apart from the live block that later
    // requests change.
    memcpy(area->savedSettings, ctx->settings, blockSize);
    area->lastError = 0;
    // One row more than the chapter maximum, so the maximum itself is a valid index: a maximum of
    // 20 gives 21 rows. The table belongs to ctx->work and not to the area, so ApiFreeArea leaves
    // it in place.
    uint32_t rows = (uint32_t)ItmGetRaw(ctx, ITEM_wdmChapterMax) + 1;
    MemFree(ctx->work->chapterRows);
    ctx->work->chapterRows = MemAllocZero((size_t)rows * API_CHAPTER_ROW_BYTES);
    ctx->work->chapterCount = ctx->work->chapterRows ? (int32_t)rows : 0;   // the rows the table holds
    if (!ctx->work->chapterRows)
        return 0;
    area->chapterRows = rows;
    return 1;
}

static void ApiFreeArea(DriverContext *ctx)
{
    ApiArea *area = ApiGetArea(ctx);
    if (!area)
        return;
    MemFree(area->locks);
    MemFree(area->savedSettings);
    MemFree(area);
    // Clearing the pointer makes a second call do nothing and lets ApiGetArea report that the area
    // is gone.
    ctx->work->apiArea = nullptr;
}

int ApiEnableHandle(const char *printerName)
{
    if (!printerName || !printerName[0])
        return 0;
    // Has to run first: it sets g_driverLevel, which the support bits below are built for.
    ApiCheckApiVersion(printerName);
    wchar_t wide[CTX_PATH_CHARS + 1];
    ApiWidenName(printerName, wide, CTX_PATH_CHARS + 1);
    HANDLE printer = nullptr;
    if (!OpenPrinterW(wide, &printer, nullptr))
        return 0;

    DriverContext *ctx = nullptr;
    int handle = 0;
    int ok = 0;
    // Lets the interface DLL run its per-printer set-up check in this process; the device mode
    // itself is not used.
    LONG size = DocumentPropertiesW(nullptr, printer, wide, nullptr, nullptr, 0);
    if (size > 0) {
        void *dm = MemAllocZero((size_t)size);
        if (dm) {
            DocumentPropertiesW(nullptr, printer, wide, (DEVMODEW *)dm, nullptr, DM_OUT_BUFFER);
            MemFree(dm);
            ctx = CtxOpen(printer, printer, CTX_KIND_API);
        }
    }
    if (ctx && ctx->settings && ctx->work) {
        int keep = g_levelInUse;
        // The support bits are built with the driver's full level in force, whatever level the
        // process uses at the moment. The old level is put back whether or not the build succeeds.
        g_levelInUse = g_driverLevel;
        // ApiOpenPrinter reopens the printer by this name for later requests, so it must be set
        // before the first call to it.
        wcsncpy(ctx->work->printerName, wide, CTX_PATH_CHARS - 1);
        ok = ApiBuildArea(ctx);
        if (ok) {
            ApiBuildSupportBits(ctx->work->apiArea, ctx);
            handle = ApiAddHandle(ctx);
            ok = handle != 0;
        }
        g_levelInUse = keep;
    }
    if (ok) {
        // The handle's own printer handle is opened by each request; the context must not
        // keep the one closed below.
        HANDLE opened = nullptr;
        // The steps inside need a live printer handle in the context. ApiClosePrinter then sets
        // the context's handles to null, so none is left between requests.
        if (ApiOpenPrinter(ctx, &opened, nullptr)) {
            ApiResetShiftMargins(ctx);
            ctx->work->storedItemsLoaded = 0;
            StgQueryHookEvent12(ctx);
            DmSetEnvFlags(ctx);
            ApiSetOsKind(ctx);
            ok = ApiRegisterQualitySet(ctx);
            if (ok) {
                ApiPrepareApiStamp(ctx);
                ApiBindItemControlNode(ITEM_ndmPresetNo, ctx);
                ApiPrepareCapabilityLookups(ctx);
            }
            ApiClosePrinter(ctx, opened, nullptr);
        } else {
            ok = 0;
        }
    }
    if (!ok) {
        // Once a slot is taken, ApiDisableHandle undoes everything including the slot. Before
        // that, the area and the context are released directly, with the printer handles cleared
        // because the printer is closed separately below.
        if (handle)
            ApiDisableHandle(handle);
        else if (ctx) {
            ApiFreeArea(ctx);
            ctx->printer = ctx->queryHandle = nullptr;
            CtxDestroy(ctx, CTX_RELEASE_DESTROY);
        }
        handle = 0;
    }
    ClosePrinter(printer);
    return handle;
}

int ApiDisableHandle(int handle)
{
    DriverContext *ctx = ApiFindContext(handle);
    // An unknown or already disabled handle counts as success, so disabling twice does no harm.
    if (!ctx)
        return 1;
    // The slot goes first, so no new lookup can find the context while its area and then the
    // context itself are released.
    ApiRemoveHandle(handle);
    ApiFreeArea(ctx);
    ctx->printer = ctx->queryHandle = nullptr;
    CtxRelease(ctx);
    CtxCacheExpire(1);
    return 1;
}
