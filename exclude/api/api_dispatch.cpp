// Status and capability dispatch: the support sets of a handle, and the frames around every
// capability, status read and status change (lookups, tests, printer access, snapshots and
// rollback).
#include "api.h"
#include "api_status.h"
#include "api_support.h"
#include "dm.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_predicates.h"
#include "mem.h"
#include "path.h"
#include "rule.h"
#include "stg.h"
#include <string.h>

// ---- bit sets ------------------------------------------------------------------------------------

int ApiTestBit(const uint8_t *bits, uint32_t id)
{
    // ID 1 is the top bit of byte 0. For ID 10 the index is 9, which gives byte 1 and mask 0x40.
    // IDs outside 1 to API_ID_MAX read as not set.
    if (!bits || id < 1 || id > API_ID_MAX)
        return 0;
    return (bits[(id - 1) / 8] & (0x80 >> ((id - 1) % 8))) != 0;
}

// The range test knows only API_ID_MAX and not the buffer's length. A caller with the shorter
// low-level buffer must bound the ID itself, as ApiGetSupportedStatusBits does.
void ApiRaiseBit(uint8_t *bits, uint32_t id)
{
    if (bits && id >= 1 && id <= API_ID_MAX)
        bits[(id - 1) / 8] |= (uint8_t)(0x80 >> ((id - 1) % 8));
}

static void ApiClearBit(uint8_t *bits, uint32_t id)
{
    if (bits && id >= 1 && id <= API_ID_MAX)
        bits[(id - 1) / 8] &= (uint8_t)~(0x80 >> ((id - 1) % 8));
}

// The size depends on the level in use, and callers' buffers must match it: ApiSetStatus zeroes
// this many bytes when a change fails.
int ApiChangeBitsSize(void) { return ApiGetLevel() < 6 ? API_BITS_BYTES_LOW : API_BITS_BYTES; }

// The model's own sets of capability and status IDs: the same bytes, MSB first (the model's
// first bit is the API's ID 1).
static void ApiCopyModelSupportBits(DriverContext *ctx, uint8_t *caps, uint8_t *statuses)
{
    memset(caps, 0, API_BITS_BYTES);
    memset(statuses, 0, API_BITS_BYTES);
    ApiGetModelSupportBits(ctx, 0, caps);
    ApiGetModelSupportBits(ctx, 1, statuses);
}

// Kept per handle: enabling another printer never changes what an enabled handle supports.
void ApiBuildSupportBits(ApiArea *area, DriverContext *ctx)
{
    if (!area)
        return;
    // An ID is supported when its record exists, is available and the model's own bit is set. The
    // outcome is stored in the area, so later changes to availability show only after another
    // build.
    uint8_t modelCaps[API_BITS_BYTES], modelStatuses[API_BITS_BYTES];
    ApiCopyModelSupportBits(ctx, modelCaps, modelStatuses);
    memset(area->capabilityBits, 0, sizeof area->capabilityBits);
    memset(area->statusBits, 0, sizeof area->statusBits);
    for (uint32_t id = 1; id <= API_CAP_HIGH_LAST; id++) {
        const CapabilityRecord *r = ApiFindCapabilityRecord(id);
        if (r && r->available && ApiTestBit(modelCaps, id))
            ApiRaiseBit(area->capabilityBits, id);
    }
    for (uint32_t id = 1; id <= API_STATUS_HIGH_LAST; id++) {
        const StatusRecord *r = ApiFindStatusRecord(id);
        if (r && r->available && ApiTestBit(modelStatuses, id))
            ApiRaiseBit(area->statusBits, id);
    }
}

int ApiIsIdSupported(DriverContext *ctx, int kind, uint32_t id)
{
    // Keyed capabilities are looked up before the range test, so they count as supported whatever
    // their number and even when the handle has no area.
    if (kind == 0) {
        uint32_t count = 0;
        const CapabilityRecord *keyed = ApiGetKeyedCapabilities(&count);
        for (uint32_t i = 0; i < count; i++)
            if (keyed[i].id == id)
                return 1;
    }
    if (id < 1 || id > API_ID_MAX)
        return 0;
    ApiArea *area = ApiGetArea(ctx);
    if (!area)
        return 0;
    return ApiTestBit(kind == 0 ? area->capabilityBits : area->statusBits, id);
}

int ApiGetSupportedStatusBits(DriverContext *ctx, uint8_t *buffer)
{
    int size = ApiChangeBitsSize();
    // A null buffer asks for the size only.
    if (!buffer)
        return size;
    memset(buffer, 0, (size_t)size);
    uint32_t low = ApiGetStatusIdLimit(0), high = ApiGetStatusIdLimit(1);
    // The limit keeps both loops inside the buffer, since IDs beyond size * 8 have no bit in the
    // shorter form. The IDs come in two runs with a gap between them.
    uint32_t limit = (uint32_t)size * 8;
    for (uint32_t id = 1; id <= low && id <= limit; id++)
        if (ApiIsIdSupported(ctx, 1, id))
            ApiRaiseBit(buffer, id);
    for (uint32_t id = API_STATUS_HIGH_FIRST; id <= high && id <= limit; id++)
        if (ApiIsIdSupported(ctx, 1, id))
            ApiRaiseBit(buffer, id);
    return size;
}

// ---- capabilities -----------------------------------------------------------------------------

static int ApiIsConstraintTested(uint32_t id)
{
    static const uint16_t kTested[] = {8, 55, 61, 64, 65, 70, 72, 75, 126};
    for (uint16_t t : kTested)
        if (t == id)
            return 1;
    return id >= 262 && id <= 269;
}

int ApiGetCapability(DriverContext *ctx, uint32_t id, void *buffer)
{
    const CapabilityRecord *rec = ApiFindCapabilityRecord(id);
    // An unknown or unavailable capability answers 0, the same as an unsupported one; -1 is left
    // for real failures.
    if (!rec || !rec->available || !rec->handler)
        return 0;
    HANDLE before = ctx->printer, printer = nullptr;
    if (!ApiOpenPrinter(ctx, &printer, nullptr)) {
        ApiSetContextError(ctx, API_ERR_GENERAL);
        return -1;
    }
    int answer;
    // These capabilities depend on the current settings: the answer is 0 while the constraint item
    // is not enabled, and the handler is not called.
    if (ApiIsConstraintTested(id) && !ApiIsItemEnabled(ctx, rec->constraintItem))
        answer = 0;
    else if (((id >= 49 && id <= 53) || (id >= 121 && id <= 123)) && DmGetTerminalServerFlag(ctx))
        answer = 0;
    else {
        // The general error is set in advance, so a handler that returns -1 without naming a
        // reason still leaves one. Any other answer puts the earlier error back.
        int remembered = ApiGetContextError(ctx);
        ApiSetContextError(ctx, API_ERR_GENERAL);
        answer = rec->handler(ctx, id, buffer);
        if (answer != -1)
            ApiSetContextError(ctx, remembered);
    }
    ApiClosePrinter(ctx, printer, before);
    return answer;
}

int ApiGetCaps(int handle, uint32_t id, void *buffer)
{
    DriverContext *ctx = ApiFindContext(handle);
    if (!ctx)
        return -1;
    // ID 0 and the two snapshot IDs are requests to the dispatcher itself and have no support bit,
    // so they must be handled before the support test.
    if (id == 0)
        return ApiGetSupportedStatusBits(ctx, (uint8_t *)buffer);
    if (id == API_CAP_SNAPSHOT)
        return ApiGetCapabilitySnapshot(handle);
    if (id == API_CAP_SNAPSHOT_FREE)
        return ApiFreeCapabilitySnapshot(buffer);
    if (!ApiIsIdSupported(ctx, 0, id))
        return 0;
    return ApiGetCapability(ctx, id, buffer);
}

// ---- status reads -------------------------------------------------------------------------------

int ApiCheckGetVersion(uint32_t caller, uint32_t table)
{
    // A caller version of 0 means no preference. With a table version of 200, callers 0 and 200
    // give 0, caller 100 gives 1 and caller 300 gives 2.
    if (caller == 0 || caller == table)
        return 0;
    return caller < table ? 1 : 2;
}

// The status's record when it exists and is available at the level in use; else null with the
// last error set.
static const StatusRecord *ApiFindAvailableStatus(DriverContext *ctx, uint32_t id)
{
    const StatusRecord *rec = ApiFindStatusRecord(id);
    if (!rec || !rec->available) {
        ApiSetContextError(ctx, rec ? API_ERR_UNSUPPORTED : API_ERR_GENERAL);
        return nullptr;
    }
    return rec;
}

int ApiGetStatus(DriverContext *ctx, uint32_t id, void *record, uint32_t version)
{
    const StatusRecord *rec = ApiFindAvailableStatus(ctx, id);
    if (!rec || !rec->get)
        return -1;
    HANDLE before = ctx->printer, printer = nullptr;
    if (!ApiOpenPrinter(ctx, &printer, nullptr)) {
        ApiSetContextError(ctx, API_ERR_GENERAL);
        return -1;
    }
    int remembered = ApiGetContextError(ctx);
    ApiSetContextError(ctx, API_ERR_GENERAL);
    int answer;
    int test = ApiCheckGetVersion(version, rec->version);
    // A caller newer than the table is refused before the handler can write to the record.
    if (test == 2) {
        ApiSetContextError(ctx, API_ERR_VERSION);
        answer = -1;
    } else {
        answer = rec->get(ctx, id, record, version);
        // The first four bytes of the record hold its version. An older caller gets its own number
        // back, the others the table's. With a null record the handler still runs but no version
        // is written.
        if (record && answer != -1)
            *(uint32_t *)record = test == 1 ? version : rec->version;
    }
    if (answer != -1)
        ApiSetContextError(ctx, remembered);
    ApiClosePrinter(ctx, printer, before);
    return answer;
}

// ---- status changes --------------------------------------------------------------------------------

int ApiCheckSetVersion(const void *record, uint32_t table, int mode)
{
    // The record states its version in its first four bytes. With a table version of 100, a record
    // of 200 gives 2 in mode 2 and 1 in other modes; a record of 100 or less gives 0.
    if (!record)
        return 2;
    if (*(const uint32_t *)record > table)
        return mode == 2 ? 2 : 1;
    return 0;
}

void ApiRefreshStatusLocks(DriverContext *ctx)
{
    ApiArea *area = ApiGetArea(ctx);
    if (!area || !area->locks)
        return;
    // Cleared first, so statuses without a record and related items without a node read as neither
    // disabled nor hidden.
    memset(area->locks, 0, area->lockCount * sizeof(StatusLockEntry));
    uint32_t low = ApiGetStatusIdLimit(0), high = ApiGetStatusIdLimit(1);
    for (uint32_t id = 1; id <= API_STATUS_HIGH_LAST; id++) {
        if (!(id <= low || (id >= API_STATUS_HIGH_FIRST && id <= high)))
            continue;
        const StatusRecord *rec = ApiFindStatusRecord(id);
        if (!rec || !rec->available)
            continue;
        // The related list ends at its first 0 or when it is full. Each status owns
        // API_RELATED_ITEMS consecutive entries: with 4 of them, status 3 would start at index 8.
        for (uint32_t j = 0; j < API_RELATED_ITEMS && rec->related[j]; j++) {
            uint32_t index = (id - 1) * API_RELATED_ITEMS + j;
            if (index >= area->lockCount)
                break;
            const ItemNode *node = ApiFindItemNode(rec->related[j], ctx);
            if (!node)
                continue;
            area->locks[index].disabled = RuleIsDisabled(node, 0, ctx) == 1;
            area->locks[index].hidden = RuleIsHidden(node, 0, ctx) == 1;
        }
    }
}

void ApiPrepareStatusChange(DriverContext *ctx)
{
    if (!ctx->work || !ctx->work->savedSettings)
        return;
    // The old clones are freed before new ones are made. The locks are taken here, ahead of the
    // handler, so they show the rules as they stood before the change.
    CtxFreeSavedFontTables(ctx);
    CtxCloneFontTables(ctx);
    ApiRefreshStatusLocks(ctx);
}

static int ApiIsIdIn(uint32_t id, const uint16_t *list, size_t n)
{
    for (size_t i = 0; i < n; i++)
        if (list[i] == id)
            return 1;
    return 0;
}

// 1 when the change may go on although the constraint item's node is disabled or hidden.
static int ApiConstraintException(DriverContext *ctx, uint32_t id, const void *record, int hidden)
{
    // The hidden argument is set only when the node is hidden and not disabled, so a disabled node
    // never passes here. The word at byte offset 28 must be nonzero, and the sort type, if it has
    // a node, must be usable.
    if (id == 19 && hidden && ((const uint32_t *)record)[7] != 0) {
        const ItemNode *sort = RuleFindNodeForItem(ITEM_ndmSortType, ctx);
        return !sort || (RuleIsDisabled(sort, 0, ctx) != 1 && RuleIsHidden(sort, 0, ctx) != 1);
    }
    if (id == 28 && hidden)
        return 1;
    // These IDs pass for a disabled node as well as a hidden one.
    if (id >= 265 && id <= 269)
        return 1;
    if (id == 15 && ItmIsDuplexLocked(ctx))
        return 1;
    if (id == 14 && ItmIsNupKindLocked(ctx))
        return 1;
    return 0;
}

// The tests before the SET handler; 0 with the last error set when the change is refused.
static int ApiMayChangeStatus(DriverContext *ctx, const StatusRecord *rec, const void *record)
{
    // The lengths 9 and 8 passed below belong to the first two lists and must change with them.
    static const uint16_t kEnabledFirst[] = {5, 35, 39, 42, 43, 46, 48, 51, 79};
    static const uint16_t kTerminal[] = {29, 30, 31, 32, 33, 76, 77, 78};
    static const uint16_t kMacro[] = {34, 35, 38, 39, 40, 41, 42, 43, 46, 49, 257,
                                      265, 266, 267, 268, 269};
    // The order of the tests decides which error is reported. Status 35 is in both the first and
    // the macro list, so a disabled item gives API_ERR_UNSUPPORTED before the macro is looked at.
    uint32_t id = rec->id;
    if (ApiIsIdIn(id, kEnabledFirst, 9) && !ApiIsItemEnabled(ctx, rec->constraintItem)) {
        ApiSetContextError(ctx, API_ERR_UNSUPPORTED);
        return 0;
    }
    if (ApiIsIdIn(id, kTerminal, 8) && DmGetTerminalServerFlag(ctx)) {
        ApiSetContextError(ctx, API_ERR_TERMINAL);
        return 0;
    }
    if (ApiIsIdIn(id, kMacro, sizeof kMacro / sizeof kMacro[0])) {
        int answer = ApiAskCapability(ctx, 270, nullptr);
        // A capability answer of 0 or -1 waives the macro requirement; with any other answer a
        // user macro must be selected.
        if (answer != 0 && answer != -1 && !ApiIsUserMacroSelected(ctx)) {
            ApiSetContextError(ctx, API_ERR_MACRO);
            return 0;
        }
    }
    if ((id == 70 || id == 71) && ApiGetLevel() < 15) {
        ApiSetContextError(ctx, API_ERR_UNSUPPORTED);
        return 0;
    }
    if (rec->constraintItem) {
        const ItemNode *node = RuleFindNodeForItem(rec->constraintItem, ctx);
        // A constraint item without a node sets no limit.
        if (node) {
            int disabled = RuleIsDisabled(node, 0, ctx) == 1;
            int hidden = RuleIsHidden(node, 0, ctx) == 1;
            if ((disabled || hidden) && !ApiConstraintException(ctx, id, record, hidden && !disabled)) {
                ApiSetContextError(ctx, API_ERR_VALUE);
                return 0;
            }
        }
    }
    return 1;
}

// What a failed change puts back: the whole settings block and the chapter table as they were
// before the call.
struct ApiRollback {
    // Owned by the rollback until ApiRestoreSettings takes it; the chapter copy is freed by
    // ApiSetStatus.
    SettingsBlock *settings;
    void *chapters;
    size_t chapterBytes;
};

static int ApiTakeRollback(DriverContext *ctx, ApiRollback *rb)
{
    memset(rb, 0, sizeof *rb);
    rb->settings = ApiSnapshotSettings(ctx);
    ApiArea *area = ApiGetArea(ctx);
    // The row count is the chapter maximum plus one, cut to what the area holds: a maximum of 10
    // asks for 11 rows, but an area of 8 rows gives 8. Without the cut the copy would read past
    // the table.
    uint32_t rows = (uint32_t)ItmGetRaw(ctx, ITEM_wdmChapterMax) + 1;
    if (area && rows > area->chapterRows)
        rows = area->chapterRows;
    rb->chapterBytes = ctx->work->chapterRows ? (size_t)rows * API_CHAPTER_ROW_BYTES : 0;
    if (rb->chapterBytes) {
        rb->chapters = MemAllocZero(rb->chapterBytes);
        if (rb->chapters)
            memcpy(rb->chapters, ctx->work->chapterRows, rb->chapterBytes);
    }
    // A change that could not be undone is not made.
    if (!rb->settings || (rb->chapterBytes && !rb->chapters)) {
        // The 0 releases the snapshot without putting it back, as nothing has been changed yet.
        ApiRestoreSettings(ctx, rb->settings, 0);
        MemFree(rb->chapters);
        memset(rb, 0, sizeof *rb);
        return 0;
    }
    return 1;
}

static void ApiUndoChange(DriverContext *ctx, ApiRollback *rb, HANDLE printer)
{
    // What the call may have written out: the items of area 3 (printer data and the chapter
    // rows in the INI file) and the print method. Only what changed is written back.
    BYTE *area3 = ApiGetClass3Area(ctx);
    // The area is found in the snapshot by its offset. This comparison, like the reading of the
    // print method below, must come before the restore, after which both sides would be equal.
    size_t area3Offset = area3 ? (size_t)(area3 - (BYTE *)ctx->settings) : 0;
    int area3Changed = area3 && rb->settings
                       && memcmp(area3, (BYTE *)rb->settings + area3Offset, DM_CLASS3_AREA_SIZE) != 0;
    ItemRecord *method = ItmFindRecord(ctx, ITEM_ndmPrnMethod);
    uint64_t methodNow = ItmGetRaw(ctx, ITEM_ndmPrnMethod);
    ApiRestoreSettings(ctx, rb->settings, 1);
    // The restore has consumed the snapshot, so the pointer must not be used again.
    rb->settings = nullptr;
    int chaptersChanged = rb->chapters && memcmp(ctx->work->chapterRows, rb->chapters, rb->chapterBytes) != 0;
    if (rb->chapters)
        memcpy(ctx->work->chapterRows, rb->chapters, rb->chapterBytes);
    // Written after the restore, so the old values are what reach the printer data and the INI
    // file.
    if (area3Changed || chaptersChanged)
        StgWritePrinterDataItems(printer, ctx, 3, 0);
    if (method && methodNow != ItmGetRaw(ctx, ITEM_ndmPrnMethod))
        StgStoreItem(printer, ctx, method, PathGetPrinterIni(ctx));
}

// A change is made in full or not at all: rollback, tests, handler, dependents, verify, then the
// deferred writes. It returns 0 when kept, -1 on failure, and the table's version when the record
// is newer than the table.
int ApiSetStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *changeBits, int mode)
{
    const StatusRecord *rec = ApiFindAvailableStatus(ctx, id);
    if (!rec)
        return -1;
    if (!record) {
        ApiSetContextError(ctx, API_ERR_NO_RECORD);
        return -1;
    }
    if (!rec->set) {
        ApiSetContextError(ctx, API_ERR_GENERAL);
        return -1;
    }
    HANDLE before = ctx->printer, printer = nullptr;
    PRINTER_DEFAULTSW all = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    // Full access is tried first because handlers may write printer data; a user without that
    // right still gets the default access.
    if (!ApiOpenPrinter(ctx, &printer, &all) && !ApiOpenPrinter(ctx, &printer, nullptr)) {
        ApiSetContextError(ctx, API_ERR_GENERAL);
        return -1;
    }
    int test = ApiCheckSetVersion(record, rec->version, mode);
    // Refused before the rollback is taken, so there is nothing to undo, and the answer tells the
    // caller which version to use.
    if (test == 2) {
        ApiClosePrinter(ctx, printer, before);
        return (int)rec->version;
    }
    ApiRollback rb;
    if (!ApiTakeRollback(ctx, &rb)) {
        ApiSetContextError(ctx, API_ERR_GENERAL);
        ApiClosePrinter(ctx, printer, before);
        return -1;
    }
    // Asked before the handler runs, so the answer reflects the settings before the change.
    int marginSwitch = ApiIsMarginChangeStatus(ctx, id);
    // The rollback is already taken, so a failed change also undoes what this read brings into the
    // settings.
    StgReadDeviceSettings(printer, 1, ctx);
    ApiPrepareStatusChange(ctx);

    int ok = ApiMayChangeStatus(ctx, rec, record);
    int result = -1;
    ApiDeferBegin();
    if (ok) {
        int remembered = ApiGetContextError(ctx);
        // A handler that fails without naming a reason leaves this error; the earlier one comes
        // back once it succeeds.
        ApiSetContextError(ctx, API_ERR_VALUE);
        ok = rec->set(ctx, id, record, changeBits, mode) == 1;
        if (ok) {
            ApiSetContextError(ctx, remembered);
            ApiApplyStatusDependents(ctx, rec, record, changeBits);
            // Dependents may have raised bit 18, which is withdrawn when capability 34 answers 0.
            // In the buffer this is byte 2, mask 0x40.
            if (changeBits && ApiAskCapability(ctx, 34, nullptr) == 0)
                ApiClearBit(changeBits, 18);
            // Only an answer of exactly 1 passes. A failed verify leads to the same rollback as a
            // failed handler.
            if (rec->verify && (rec->verify(ctx, id, record, changeBits, mode) != 1
                                || ApiGetVerifyFailureForTest() == id)) {
                ApiSetContextError(ctx, API_ERR_VALUE);
                ok = 0;
            }
        }
    }
    // What the change writes outside the settings is written only now that it is kept.
    if (ok && !ApiDeferCommit(ctx)) {
        ApiSetContextError(ctx, API_ERR_VALUE);
        ok = 0;
    }
    // Runs on every outcome to close what ApiDeferBegin opened; after a failure it drops the
    // pending writes.
    ApiDeferDiscard();
    if (ok) {
        if (marginSwitch)
            ApiReapplyMargins(ctx);
        // A kept change from a newer record still reports the table's version in place of 0.
        result = test == 1 ? (int)rec->version : 0;
        // Any change other than through statuses 50 and 56 means the settings no longer match a
        // chosen preset, so the preset number becomes 255.
        if (id != 50 && id != 56) {
            ItemRecord *preset = ItmFindRecord(ctx, ITEM_ndmPresetNo);
            if (preset)
                ItmStoreValue(ctx, preset, 255);
        }
        ApiRestoreSettings(ctx, rb.settings, 0);
    } else {
        // The undo needs the printer handle to write old values back, so it must run before the
        // printer is closed. The change bits are cleared because nothing changed in the end.
        ApiUndoChange(ctx, &rb, printer);
        if (changeBits)
            memset(changeBits, 0, (size_t)ApiChangeBitsSize());
    }
    MemFree(rb.chapters);
    ApiClosePrinter(ctx, printer, before);
    return result;
}

// ---- the two shared VERIFY handlers ----------------------------------------------------------------

int ApiVerifyAlways(DriverContext *, uint32_t, void *, uint8_t *, int) { return 1; }

// Checks that a requested switch really took effect. A zero in the word at byte offset 28 asks for
// nothing and passes; a nonzero one passes only if the status's item is now nonzero. The -1
// answers make ApiSetStatus roll back.
int ApiVerifySwitch(DriverContext *ctx, uint32_t id, void *record, uint8_t *, int)
{
    uint16_t item = ApiFindStatusItem(id);
    if (!item || !record)
        return -1;
    if (((const uint32_t *)record)[7] == 0)
        return 1;
    return ItmGetRaw(ctx, item) != 0 ? 1 : -1;
}
