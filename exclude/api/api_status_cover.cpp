// Paper and cover statuses: paper rotation with the N-up and booklet layouts (28), the manual
// tray's orientation (58), load sharing (61), index paper (62), a paper source's description
// (63), the back and reverse covers (64, 65) and the cover media types (66).
#include "api_status.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "rule.h"
#include "unit.h"
#include "val.h"
#include <string.h>

// Moves paper and cover settings between a driver context and status records. Three handlers
// branch on the status id: set checks and stores, verify compares the stored items with the
// record, and get fills the record and returns its size. Several items depend on other settings,
// so availability is asked at the time of use, and a cover change is first tried on the live
// settings and then rolled back before it is stored for good. Load sharing is undone in a similar
// way when the paper no longer validates.
static const ApiRecordVersion kRotationVersions[] = {{32, 1}, {32, 12}, {32, 14}};

#define API_INDEX_MEDIA 272
#define API_SOURCE_RECORD 56
#define API_TRAY_POSITIONS 32

// Available: described by the model and not disabled, and (hidden) not hidden either.
static int ApiAvailable(DriverContext *ctx, uint16_t item, int hidden)
{
    // Set and verify pass hidden as 1, so a hidden item is neither stored nor compared.
    // ApiGetRotation passes 0 and can therefore still report a hidden layout.
    return ApiIsItemSelectable(ctx, item, 0, hidden ? 3 : 1);
}

// ---- status 28 --------------------------------------------------------------------------------------

static int ApiSetRotation(DriverContext *ctx, const void *record)
{
    // The version at offset 0 decides which fields count: up to 1 just the rotation, 2 adds the
    // mode, and 3 adds the N-up and booklet layouts. An allowed version above 3 is accepted
    // without storing anything.
    uint32_t v = ApiRecGet(record, 0), rotation = ApiRecGet(record, 4), mode = ApiRecGet(record, 8);
    uint32_t nup = ApiRecGet(record, 12), booklet = ApiRecGet(record, 16);
    if (!ApiIsVersionAllowed(kRotationVersions, 3, v))
        return -1;
    if (v <= 1) {
        if (!ApiIsLegal(ctx, ITEM_ndmExtOutputPaperRotation, rotation))
            return -1;
        ApiPutItem(ctx, ITEM_ndmExtOutputPaperRotation, rotation);
        return 1;
    }
    if (v > 3)
        return 1;
    if (!ApiIsLegal(ctx, ITEM_ndmRotationMode, mode))
        return -1;
    // Mode 2 is the one that uses the rotation value. In other modes the value at offset 4 is
    // neither checked nor stored.
    if (mode == 2) {
        if (!ApiIsLegal(ctx, ITEM_ndmExtOutputPaperRotation, rotation))
            return -1;
        ApiPutItem(ctx, ITEM_ndmExtOutputPaperRotation, rotation);
    }
    if (v == 3 && mode != 2) {
        // Both answers are taken before either layout is written, so storing the N-up layout
        // cannot change whether the booklet layout is stored.
        int withNup = ApiAvailable(ctx, ITEM_ndmNupLayout, 1), withBooklet = ApiAvailable(ctx, ITEM_ndmBookLayout, 1);
        if ((withNup && !ApiIsLegal(ctx, ITEM_ndmNupLayout, nup))
            || (withBooklet && !ApiIsLegal(ctx, ITEM_ndmBookLayout, booklet)))
            return -1;
        if (withNup)
            ApiPutItem(ctx, ITEM_ndmNupLayout, nup);
        if (withBooklet)
            ApiPutItem(ctx, ITEM_ndmBookLayout, booklet);
    }
    // The mode is stored last, once the checks for its dependent values have passed, so a refused
    // record changes nothing.
    ApiPutItem(ctx, ITEM_ndmRotationMode, mode);
    return 1;
}

// Follows the version and mode rules of ApiSetRotation, so fields that were not stored are not
// compared. Availability of the layouts is asked again, under the settings as they are after the
// change.
static int ApiVerifyRotation(DriverContext *ctx, const void *record)
{
    uint32_t v = ApiRecGet(record, 0), rotation = ApiRecGet(record, 4), mode = ApiRecGet(record, 8);
    if (v <= 1)
        return ApiItem(ctx, ITEM_ndmExtOutputPaperRotation) == rotation ? 1 : -1;
    if (v > 3)
        return 1;
    if (ApiItem(ctx, ITEM_ndmRotationMode) != mode)
        return -1;
    if (mode == 2)
        return ApiItem(ctx, ITEM_ndmExtOutputPaperRotation) == rotation ? 1 : -1;
    if (v == 3) {
        if (ApiAvailable(ctx, ITEM_ndmNupLayout, 1) && ApiItem(ctx, ITEM_ndmNupLayout) != ApiRecGet(record, 12))
            return -1;
        if (ApiAvailable(ctx, ITEM_ndmBookLayout, 1) && ApiItem(ctx, ITEM_ndmBookLayout) != ApiRecGet(record, 16))
            return -1;
    }
    return 1;
}

// The version comes from the argument here, not from the record, and is tested even for a size
// query. A layout that is not available leaves its field in the record untouched.
static int ApiGetRotation(DriverContext *ctx, void *record, uint32_t v)
{
    if (!ApiIsVersionAllowed(kRotationVersions, 3, v)) {
        ApiSetContextError(ctx, API_ERR_VERSION);
        return -1;
    }
    if (!record)
        return 32;
    ApiRecPut(record, 4, ApiItem(ctx, ITEM_ndmExtOutputPaperRotation));
    if (v >= 2)
        ApiRecPut(record, 8, ApiItem(ctx, ITEM_ndmRotationMode));
    if (v >= 3) {
        if (ApiAvailable(ctx, ITEM_ndmNupLayout, 0))
            ApiRecPut(record, 12, ApiItem(ctx, ITEM_ndmNupLayout));
        if (ApiAvailable(ctx, ITEM_ndmBookLayout, 0))
            ApiRecPut(record, 16, ApiItem(ctx, ITEM_ndmBookLayout));
    }
    return 32;
}

// ---- status 61: load sharing ------------------------------------------------------------------------

static int ApiLoadShareRowAvailable(DriverContext *ctx, int row)
{
    // Without an area no row counts as available, so setting and verifying load sharing both fail.
    // The row index is not checked here; callers keep it below API_LOAD_SHARE_ROWS.
    ApiArea *area = ApiGetArea(ctx);
    return area && area->loadShareAvailable[row];
}

// The record carries a group, while the item stores the kind of a matching row. The first
// available row wins when several share the group.
static int ApiSetLoadShare(DriverContext *ctx, uint32_t value)
{
    const ApiLoadShareEntry *rows = ApiGetLoadShareTable();
    uint32_t before = ApiItem(ctx, ITEM_ndmLoadShare);
    int row = -1;
    for (int i = 0; i < API_LOAD_SHARE_ROWS && row < 0; i++)
        if (rows[i].group == value && ApiLoadShareRowAvailable(ctx, i))
            row = i;
    if (row < 0)
        return -1;
    ApiPutItem(ctx, ITEM_ndmLoadShare, rows[row].kind);
    // The paper can be validated only with the new kind in place, so the kind is stored first and
    // the earlier value is put back if validation reports a problem.
    if (ApiRevalidatePaper(ctx)) {
        ApiPutItem(ctx, ITEM_ndmLoadShare, before);
        ApiSetContextError(ctx, API_ERR_PAPER);
        return -1;
    }
    return 1;
}

// An available row of the value holds the current kind (two rows share a value, so not all can).
static int ApiVerifyLoadShare(DriverContext *ctx, uint32_t value)
{
    const ApiLoadShareEntry *rows = ApiGetLoadShareTable();
    uint32_t now = ApiItem(ctx, ITEM_ndmLoadShare);
    for (int i = 0; i < API_LOAD_SHARE_ROWS; i++)
        if (rows[i].group == value && ApiLoadShareRowAvailable(ctx, i) && rows[i].kind == now)
            return 1;
    return -1;
}

// ---- status 63: a paper source ---------------------------------------------------------------------

struct ApiSizeLimitRow {
    // The row kind picks the place in the record: kind 1 fills offsets 24 to 39 and kind 2 fills
    // 40 to 55.
    int16_t platform, source;
    int32_t kind;
    int32_t limits[4];
};
static const ApiSizeLimitRow kSizeLimits[] = {
    {3, 4, 1, {28346, 6992, 14030, 4724}},   {3, 4, 2, {14030, 6992, 14030, 6992}},
    {3, 1, 1, {20408, 9920, 14030, 6992}},   {3, 1, 2, {14030, 9920, 14030, 9920}},
    {3, 3, 1, {20408, 9920, 14030, 6992}},   {3, 3, 2, {14030, 9920, 14030, 9920}},
    {3, 2, 1, {20408, 9920, 14030, 6992}},   {3, 2, 2, {14030, 9920, 14030, 9920}},
    {3, 256, 1, {20408, 9920, 14030, 6992}}, {3, 256, 2, {14030, 9920, 14030, 9920}},
};

// The record is input as well as output: the caller puts the source at offset 4, and the rest from
// offset 8 on is filled in. A null record returns the size, which is 56 here and not 32.
static int ApiGetPaperSource(DriverContext *ctx, void *record)
{
    if (!record)
        return API_SOURCE_RECORD;
    uint32_t source = ApiRecGet(record, 4);
    int32_t *list = nullptr;
    int count = ApiFetchCapabilityList(ctx, 2, &list);
    int offered = count > 0 && ApiListHolds(list, count, (int32_t)source);
    // The answer is already in offered, so the list can be freed before the error return.
    MemFree(list);
    if (!offered) {
        ApiSetContextError(ctx, API_ERR_VALUE);
        return -1;
    }
    // Clearing starts at 8 to keep the version and the source. A source without a tray position or
    // without size limits then reads as zeros in those fields.
    memset((BYTE *)record + 8, 0, API_SOURCE_RECORD - 8);
    const uint32_t *positions = ApiGetTraySourceTable();
    const ItemNode *trays = RuleFindNodeForItem(ITEM_dmDefaultSource, ctx);
    for (int n = 0; n < API_TRAY_POSITIONS; n++) {
        // A source of 0 matches no position. If several positions share a source, the last one
        // overwrites the fields of those before it.
        if (positions[n] != source || source == 0)
            continue;
        // Position 28 is passed over for source 4 when option 8 of the default source is disabled,
        // so that it does not overwrite what an earlier position supplied.
        if (source == 4 && n == 28 && trays && RuleIsDisabled(trays, 8, ctx) == 1)
            continue;
        // The position is added to the first id of four item blocks, so each block must keep 32
        // consecutive ids. Position 3, for example, reads ITEM_ndmTray1Paper + 3.
        ApiRecPut(record, 8, ApiItem(ctx, (uint16_t)(ITEM_ndmTray1Paper + n)));
        ApiRecPut(record, 12, ApiItem(ctx, (uint16_t)(ITEM_ndmTrayOrient0 + n)));
        ApiRecPut(record, 16, ApiItem(ctx, (uint16_t)(ITEM_ndmTray1Media + n)));
        ApiRecPut(record, 20, ApiItem(ctx, (uint16_t)(ITEM_ndmTrayLock0 + n)));
    }
    int filled[2] = {};
    for (const ApiSizeLimitRow &row : kSizeLimits) {
        if (row.source != (int32_t)source || (row.platform != 2 && row.platform != 3))
            continue;
        int slot = row.kind == 1 ? 0 : 1;
        // For source 1 the kind 1 row puts the converted 20408, 9920, 14030 and 6992 at offsets
        // 24, 28, 32 and 36. The kind 2 row continues at 40.
        for (int i = 0; i < 4; i++)
            ApiRecPut(record, (uint32_t)(slot ? 40 : 24) + 4 * i, (uint32_t)UnitDotsToDisplay(ctx, 0, row.limits[i]));
        filled[slot] = 1;
        if (filled[0] && filled[1])
            break;
    }
    return API_SOURCE_RECORD;
}

// ---- statuses 64 and 65: covers -----------------------------------------------------------------------

struct ApiCoverStatus {
    uint32_t status;
    uint16_t onOff, type, tray;
    uint32_t types[4];     // the type of each mode 1-3 (0 for none)
    // The highest mode accepted. It also bounds the index into types, so it must not exceed 3.
    uint32_t modes;
};
static const ApiCoverStatus kCovers[] = {
    {64, ITEM_ndmFuncSelectBack, ITEM_ndmBackCoverType, ITEM_ndmBackCoverInputTray, {0, 0, 2, 3}, 3},
    {65, ITEM_ndmFuncSelectReverseCover, ITEM_ndmReverseCoverType, ITEM_ndmReverseCoverInputTray, {0, 1, 2, 0}, 2},
};

static const ApiCoverStatus *ApiFindCover(uint32_t id) { return id == 64 ? &kCovers[0] : &kCovers[1]; }

// Works in two passes: a trial on the live settings that finds out whether the record fits, then,
// after a restore, the real store. Mode 0 just switches the cover off and leaves its type and tray
// as they were.
static int ApiSetCover(DriverContext *ctx, const ApiCoverStatus *c, const void *record)
{
    uint32_t mode = ApiRecGet(record, 4), tray = ApiRecGet(record, 8), outside = ApiRecGet(record, 12);
    if (mode == 0) {
        ApiPutItem(ctx, c->onOff, 0);
        return 1;
    }
    // This test must come before types[mode] is read, as a larger mode would index past the array.
    if (mode > c->modes)
        return -1;
    // Mode 3 of the back cover needs duplex printing to be on.
    if (c->status == 64 && mode == 3 && ApiItem(ctx, ITEM_ndmFuncSelectDuplex) == 0) {
        ApiSetContextError(ctx, API_ERR_PAPER);
        return -1;
    }
    if (!ApiIsLegal(ctx, c->tray, tray))
        return -1;
    uint32_t type = c->types[mode];
    SettingsBlock *copy = ApiSnapshotSettings(ctx);
    if (!copy) {
        ApiSetContextError(ctx, API_ERR_GENERAL);
        return -1;
    }
    // The trial switches the cover on and sets its tray first, because the checks that follow are
    // to be answered as if the cover were in use.
    ApiPutItem(ctx, c->onOff, 1);
    ApiPutItem(ctx, c->tray, tray);
    int refused = 0;
    if (c->status == 64 && mode == 3
        && ValCheckItemValue(ItmFindRecord(ctx, c->type), c->type, 3, ctx) == VAL_HIDDEN) {
        ApiSetContextError(ctx, API_ERR_PAPER);
        refused = 1;
    }
    int withOutside = 0;
    if (!refused) {
        ApiPutItem(ctx, c->type, type);
        // Asked after the type is in place, as the outside item may depend on it. The answer is
        // kept for the final store, which runs after the restore.
        withOutside = ApiAvailable(ctx, ITEM_ndmExtOutput2ReverseCoverOutside, 1);
        if (withOutside && !ApiIsLegal(ctx, ITEM_ndmExtOutput2ReverseCoverOutside, outside))
            refused = 1;
    }
    // Runs on success as well as on refusal, so a refused record leaves no trace of the trial.
    ApiRestoreSettings(ctx, copy, 1);
    if (refused)
        return -1;
    ApiPutItem(ctx, c->onOff, 1);
    ApiPutItem(ctx, c->type, type);
    ApiPutItem(ctx, c->tray, tray);
    if (withOutside)
        ApiPutItem(ctx, ITEM_ndmExtOutput2ReverseCoverOutside, outside);
    return 1;
}

static int ApiVerifyCover(DriverContext *ctx, const ApiCoverStatus *c, const void *record)
{
    uint32_t mode = ApiRecGet(record, 4);
    if (mode == 0)
        return ApiItem(ctx, c->onOff) == 0 ? 1 : -1;
    if (mode > c->modes || ApiItem(ctx, c->type) != c->types[mode] || ApiItem(ctx, c->tray) != ApiRecGet(record, 8))
        return -1;
    if (ApiAvailable(ctx, ITEM_ndmExtOutput2ReverseCoverOutside, 1)
        && ApiItem(ctx, ITEM_ndmExtOutput2ReverseCoverOutside) != ApiRecGet(record, 12))
        return -1;
    return 1;
}

static void ApiGetCover(DriverContext *ctx, const ApiCoverStatus *c, void *record)
{
    if (ApiItem(ctx, c->onOff) == 0) {
        ApiRecPut(record, 4, 0);
    } else {
        uint32_t type = ApiItem(ctx, c->type);
        // Turns the stored type back into a mode: for status 64, type 2 gives mode 2 and type 0
        // gives mode 1. The search starts at 1 since slot 0 belongs to no mode, and a type outside
        // the table leaves the field untouched.
        for (uint32_t mode = 1; mode <= c->modes; mode++)
            if (c->types[mode] == type)
                ApiRecPut(record, 4, mode);
    }
    ApiRecPut(record, 8, ApiItem(ctx, c->tray));
    ApiRecPut(record, 12, ApiItem(ctx, ITEM_ndmExtOutput2ReverseCoverOutside));
}

// ---- the handlers -----------------------------------------------------------------------------------

static const uint16_t kCoverMedia[5] = {ITEM_ndmCoverMediaType, ITEM_ndmBackCoverMediaType, ITEM_ndmMPInputMediaType,
                                        ITEM_ndmChapterMediaType, ITEM_ndmReverseCoverMediaType};

// Status 63 has no case here and is refused, because a paper source is a description that can just
// be read.
int ApiSetCoverStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *, int)
{
    if (!record)
        return -1;
    uint32_t a = ApiRecGet(record, 4), b = ApiRecGet(record, 8);
    switch (id) {
    case 28:
        return ApiSetRotation(ctx, record);
    case 58:
        // With 0 the tray orientation at offset 8 is ignored and keeps its stored value.
        if (a == 0) {
            ApiPutItem(ctx, ITEM_ndmExtOutput2OrientationManualTray, 0);
            return 1;
        }
        if (!ApiIsLegal(ctx, ITEM_ndmExtOutput2OrientationManualTray, a) || !ApiIsLegal(ctx, ITEM_ndmOrientationManualTray, b))
            return -1;
        ApiPutItem(ctx, ITEM_ndmExtOutput2OrientationManualTray, a);
        ApiPutItem(ctx, ITEM_ndmOrientationManualTray, b);
        return 1;
    case 61:
        return ApiSetLoadShare(ctx, a);
    case 62:
        if (a > 2)
            return -1;
        if (ApiItem(ctx, ITEM_ndmMediaType) != API_INDEX_MEDIA) {
            ApiSetContextError(ctx, API_ERR_PAPER);
            return -1;
        }
        // One value is spread over two items: 0 clears both, 1 sets the rotation alone and 2 sets
        // rotation and shift. Index paper must already be the selected media type.
        ApiPutItem(ctx, ITEM_ndmExtOutputIndexRotation, a != 0);
        ApiPutItem(ctx, ITEM_ndmExtOutputShiftPrint, a == 2);
        return 1;
    case 64: case 65:
        return ApiSetCover(ctx, ApiFindCover(id), record);
    case 66:
        if (!ApiIsLegal(ctx, ITEM_ndmCoverMediaType, a))
            return -1;
        // One media type goes to five items, although just the cover's own item is checked.
        // ApiGetCoverStatus reads the value back from another of the five.
        for (uint16_t item : kCoverMedia)
            ApiPutItem(ctx, item, a);
        return 1;
    default:
        return -1;
    }
}

int ApiVerifyCoverStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *, int)
{
    if (!record)
        return -1;
    uint32_t a = ApiRecGet(record, 4);
    switch (id) {
    case 28:
        return ApiVerifyRotation(ctx, record);
    case 58:
        if (ApiItem(ctx, ITEM_ndmExtOutput2OrientationManualTray) != a)
            return -1;
        // The conditional applies to the whole "or" expression, so a value of 0 passes without
        // comparing the orientation.
        return a == 0 || ApiItem(ctx, ITEM_ndmOrientationManualTray) == ApiRecGet(record, 8) ? 1 : -1;
    case 61:
        return ApiVerifyLoadShare(ctx, a);
    case 62:
        return ApiItem(ctx, ITEM_ndmExtOutputIndexRotation) == (a != 0) && ApiItem(ctx, ITEM_ndmExtOutputShiftPrint) == (a == 2)
                   ? 1 : -1;
    case 64: case 65:
        return ApiVerifyCover(ctx, ApiFindCover(id), record);
    // Status 66 ends up here too, so its media types are accepted without a comparison.
    default:
        return 1;
    }
}

int ApiGetCoverStatus(DriverContext *ctx, uint32_t id, void *record, uint32_t version)
{
    // These two come before the null test because they answer size queries themselves: 28 tests
    // the version first, and 63 has a larger record.
    if (id == 28)
        return ApiGetRotation(ctx, record, version);
    if (id == 63)
        return ApiGetPaperSource(ctx, record);
    if (!record)
        return 32;
    switch (id) {
    case 58:
        ApiRecPut(record, 4, ApiItem(ctx, ITEM_ndmExtOutput2OrientationManualTray));
        ApiRecPut(record, 8, ApiItem(ctx, ITEM_ndmOrientationManualTray));
        break;
    case 61: {
        const ApiLoadShareEntry *rows = ApiGetLoadShareTable();
        uint32_t now = ApiItem(ctx, ITEM_ndmLoadShare);
        // Looks up the group for the current kind, the reverse of ApiSetLoadShare. Without a
        // matching available row the field keeps what the caller left there.
        for (int i = 0; i < API_LOAD_SHARE_ROWS; i++)
            if (rows[i].kind == now && ApiLoadShareRowAvailable(ctx, i))
                ApiRecPut(record, 4, rows[i].group);
        break;
    }
    case 62: {
        uint32_t rotation = ApiItem(ctx, ITEM_ndmExtOutputIndexRotation), shift = ApiItem(ctx, ITEM_ndmExtOutputShiftPrint);
        // The reverse of the split in ApiSetCoverStatus; a shift without rotation reads as 0.
        ApiRecPut(record, 4, rotation ? (shift ? 2 : 1) : 0);
        break;
    }
    case 64: case 65:
        ApiGetCover(ctx, ApiFindCover(id), record);
        break;
    case 66:
        ApiRecPut(record, 4, ApiItem(ctx, ITEM_ndmMPInputMediaType));
        break;
    default:
        return -1;
    }
    return 32;
}
