// N-up (status 14) and duplex (status 15): the layout code with its N-up kind and frame lines,
// the duplex type with its binding margins, under the administrator locks.
#include "api_status.h"
#include "dm.h"
#include "dm_public.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_predicates.h"
#include "mem.h"
#include "sys.h"
#include "unit.h"

// Codes from here up have no frame line, so ApiSetNup and ApiVerifyLayoutStatus ignore the line
// value at record offset 8 for them.
#define API_NUP_NO_FRAME_FIRST 32769u

// Both versions are 32 bytes long. What version 2 adds is that the frame line at offset 8 counts.
static const ApiRecordVersion kNupVersions[] = {{32, 1}, {32, 10}};

// The N-up kind a layout code decides, the lowest level it needs; kind 0 leaves it unchanged.
struct ApiNupKind {
    // Both ends are inclusive, and the ranges in the table do not overlap, so the first match is
    // the only one.
    uint32_t first, last;
    uint32_t kind;
    int level;
};
// Code 130 falls in 129 to 130, giving kind 11 and needing level 15. Code 35 falls in no range and
// leaves the stored kind alone.
static const ApiNupKind kNupKinds[] = {
    {1, 3, 1, 0},         {33, 34, 2, 0},   {37, 38, 2, 0},   {65, 66, 3, 0},   {69, 70, 3, 0},
    {97, 98, 4, 0},       {101, 102, 4, 0}, {129, 130, 11, 15}, {161, 163, 10, 15},
    {32769, 32772, 9, 0},
};

// A null result is not an error: ApiSetNup then keeps the current kind and goes on with its other
// checks.
static const ApiNupKind *ApiFindNupKind(uint32_t code)
{
    for (const ApiNupKind &k : kNupKinds)
        if (code >= k.first && code <= k.last)
            return &k;
    return nullptr;
}

// The kind is stored before the switch-on trial, so the trial runs with the new kind in place. Any
// later refusal therefore has to put the old kind back.
static int ApiSetNup(DriverContext *ctx, const void *record)
{
    uint32_t v = ApiRecGet(record, 0), code = ApiRecGet(record, 4), line = ApiRecGet(record, 8);
    uint32_t on = ApiRecGet(record, 28);
    if (!ApiIsVersionAllowed(kNupVersions, 2, v))
        return -1;
    // This comes before the switch-off branch, so under the lock a record with code 0 is refused
    // even when it asks for off.
    if (SysIsModuleFeatureEnabled(ctx, 2, 0) && ItmIsNupKindLocked(ctx) && code == 0)
        return -1;
    // Switching off touches the switch only; type, kind and line keep their values for the next
    // time.
    if (on == 0) {
        ApiPutItem(ctx, ITEM_ndmFuncSelectNup, 0);
        return 1;
    }
    if (!ApiIsLegal(ctx, ITEM_ndmNUPType, code))
        return -1;
    uint32_t oldKind = ApiItem(ctx, ITEM_ndmNUPPOSTKind);
    if (const ApiNupKind *k = ApiFindNupKind(code)) {
        // Nothing has been written yet, so this refusal needs no rollback.
        if (ApiGetLevel() < k->level || !ApiIsLegal(ctx, ITEM_ndmNUPPOSTKind, k->kind))
            return -1;
        ApiPutItem(ctx, ITEM_ndmNUPPOSTKind, k->kind);
    }
    // A version 2 record with code 33 is framed. A version 1 record, or code 32769, is not, and
    // its line is neither checked nor stored.
    int framed = v >= 2 && code < API_NUP_NO_FRAME_FIRST;
    if (!ApiTrySwitchOn(ctx, 14, ITEM_ndmFuncSelectNup, ITEM_ndmNUPType, code)
        || (framed && !ApiIsLegal(ctx, ITEM_ndmNUPLine, line))) {
        ApiPutItem(ctx, ITEM_ndmNUPPOSTKind, oldKind);
        return -1;
    }
    ApiPutItem(ctx, ITEM_ndmNUPType, code);
    if (framed)
        ApiPutItem(ctx, ITEM_ndmNUPLine, line);
    ApiPutItem(ctx, ITEM_ndmFuncSelectNup, on);
    return 1;
}

// The lock, the type, the trial and the margins are all checked before this function stores its
// first item of a switch-on.
static int ApiSetDuplex(DriverContext *ctx, const void *record)
{
    uint32_t type = ApiRecGet(record, 4), on = ApiRecGet(record, 28);
    DEVMODEW *dm = (DEVMODEW *)DmGetCurrent(ctx);
    // Under the lock the type must be among those capability 104 lists, and this holds for a
    // switch-off too.
    if (SysIsModuleFeatureEnabled(ctx, 2, 0) && ItmIsDuplexLocked(ctx)) {
        const CapabilityRecord *cap = ApiFindCapabilityRecord(104);
        // The handler is called twice: with a null list for the count, then with a buffer for the
        // values.
        int count = cap && cap->handler ? cap->handler(ctx, 104, nullptr) : -1;
        if (count <= 0)
            return -1;
        int32_t *list = (int32_t *)MemAllocZero((size_t)count * 4 + 16);
        if (!list) {
            ApiSetContextError(ctx, API_ERR_GENERAL);
            return -1;
        }
        int got = cap->handler(ctx, 104, list);
        // The second count must not exceed the first, since the buffer was sized from the first.
        int listed = got > 0 && got <= count && ApiListHolds(list, got, (int32_t)type);
        MemFree(list);
        if (!listed)
            return -1;
    }
    if (on == 0) {
        ApiPutItem(ctx, ITEM_ndmFuncSelectDuplex, 0);
        // Called after the item writes, here and below, so that it sees the new values.
        DmSetDuplexDirection(dm, ctx);
        return 1;
    }
    if (!ApiIsLegal(ctx, ITEM_ndmDuplexType, type))
        return -1;
    if (!ApiTrySwitchOn(ctx, 15, ITEM_ndmFuncSelectDuplex, ITEM_ndmDuplexType, type))
        return -1;
    int margins = ApiIsDuplexMarginType(type);
    // The record holds 0.1 mm and the items hold dots at 1200 per inch: 254 (one inch) becomes
    // 1200.
    uint32_t odd = UnitToDots(UNIT_10TH_MM, ApiRecGet(record, 8), 1200);
    uint32_t even = UnitToDots(UNIT_10TH_MM, ApiRecGet(record, 12), 1200);
    if (margins && (!ApiIsLegal(ctx, ITEM_ndmMarginOdd, odd) || !ApiIsLegal(ctx, ITEM_ndmMarginEven, even)))
        return -1;
    ApiPutItem(ctx, ITEM_ndmDuplexType, type);
    ApiPutItem(ctx, ITEM_ndmFuncSelectDuplex, on);
    DmSetDuplexDirection(dm, ctx);
    if (margins) {
        ApiPutItem(ctx, ITEM_ndmFuncSelectMargin, 1);
        ApiPutItem(ctx, ITEM_ndmMarginOdd, odd);
        ApiPutItem(ctx, ITEM_ndmMarginEven, even);
    }
    return 1;
}

// Id 14 is N-up and every other id is handled as duplex.
int ApiSetLayoutStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *, int)
{
    if (!record)
        return -1;
    return id == 14 ? ApiSetNup(ctx, record) : ApiSetDuplex(ctx, record);
}

int ApiVerifyLayoutStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *bits, int mode)
{
    if (!record)
        return -1;
    if (id == 15)
        return ApiVerifySwitch(ctx, id, record, bits, mode);
    if (!ApiFindStatusItem(14))
        return -1;
    if (ApiRecGet(record, 28) == 0)
        return 1;
    if (ApiItem(ctx, ITEM_ndmFuncSelectNup) == 0)
        return -1;
    uint32_t code = ApiRecGet(record, 4);
    // The same rule as in ApiSetNup, so a line that was ignored when setting is not compared here.
    if (ApiRecGet(record, 0) < 2 || code >= API_NUP_NO_FRAME_FIRST)
        return 1;
    return ApiItem(ctx, ITEM_ndmNUPLine) == ApiRecGet(record, 8) ? 1 : -1;
}

// A null record asks for the record size only. For N-up the version is checked first, so a bad
// version fails even then.
int ApiGetLayoutStatus(DriverContext *ctx, uint32_t id, void *record, uint32_t version)
{
    if (id == 14) {
        if (!ApiIsVersionAllowed(kNupVersions, 2, version)) {
            ApiSetContextError(ctx, API_ERR_VERSION);
            return -1;
        }
        int size = (int)ApiFindRecordVersion(kNupVersions, 2, version)->size;
        if (!record)
            return size;
        ApiRecPut(record, 4, ApiItem(ctx, ITEM_ndmNUPType));
        ApiRecPut(record, 28, ApiItem(ctx, ITEM_ndmFuncSelectNup));
        if (version >= 2)
            ApiRecPut(record, 8, ApiItem(ctx, ITEM_ndmNUPLine));
        return size;
    }
    if (!record)
        return 32;
    // With the margin switch off both margins are reported as 0, whatever the margin items still
    // hold.
    int margins = ApiItem(ctx, ITEM_ndmFuncSelectMargin) != 0;
    ApiRecPut(record, 4, ApiItem(ctx, ITEM_ndmDuplexType));
    ApiRecPut(record, 8, margins ? UnitFromDots(UNIT_10TH_MM, ApiItem(ctx, ITEM_ndmMarginOdd), 1200) : 0);
    ApiRecPut(record, 12, margins ? UnitFromDots(UNIT_10TH_MM, ApiItem(ctx, ITEM_ndmMarginEven), 1200) : 0);
    ApiRecPut(record, 28, ApiItem(ctx, ITEM_ndmFuncSelectDuplex));
    return 32;
}
