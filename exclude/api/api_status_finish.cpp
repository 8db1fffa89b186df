// Finishing statuses: binding-margin shift (18), sort (19), staple, punch and fold (20, 21, 51),
// the functions that need the binding margin (68-71) and folding (79), with the switch-on trial
// that staple, punch, fold, N-up and duplex run before they switch their function on.
#include "api_status.h"
#include "dm.h"
#include "dm_public.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "rule.h"
#include "unit.h"
#include <string.h>

// Both versions of the sort record are 32 bytes long, so the size can't tell them apart. The set
// path takes the version from offset 0 of the record, the get path from its parameter.
static const ApiRecordVersion kSortVersions[] = {{32, 1}, {32, 10}};

// Records carry lengths in tenths of a millimetre, the items hold dots at 1200 to the inch: 254
// tenths is 25.4 mm, hence 1200 dots.
static uint32_t ApiToDots01(uint32_t tenths) { return UnitToDots(UNIT_10TH_MM, tenths, 1200); }
static uint32_t ApiFromDots01(uint32_t dots) { return UnitFromDots(UNIT_10TH_MM, dots, 1200); }

// Tries the switch and value on the live settings, runs the rules, notes whether both survive,
// then puts the settings back. A result of 1 means the combination holds; the caller still has to
// store it.
int ApiTrySwitchOn(DriverContext *ctx, uint32_t status, uint16_t switchItem, uint16_t valueItem,
                   uint32_t value)
{
    // With the switch already on there is nothing to try, and the value is not looked at here.
    // ApiSetFinishStatus has tested it beforehand.
    if (ApiItem(ctx, switchItem) != 0)
        return 1;
    // The trial changes the whole settings block through the rules' actions: all of it comes back.
    SettingsBlock *copy = ApiSnapshotSettings(ctx);
    // Without a copy there is no way back from the trial, so it stops before the first item is
    // changed.
    if (!copy) {
        ApiSetContextError(ctx, API_ERR_GENERAL);
        return 0;
    }
    DEVMODEW *dm = (DEVMODEW *)DmGetCurrent(ctx);
    ApiPutItem(ctx, switchItem, 1);
    ApiPutItem(ctx, valueItem, value);
    // Status 15 needs the direction in place before the actions run; the call after them is made
    // whatever the status.
    if (status == 15)
        DmSetDuplexDirection(dm, ctx);
    ApiRunItemNodeActions(ctx, switchItem);
    DmSetDuplexDirection(dm, ctx);
    ApiMergeDevmodeCore(ctx, nullptr);
    // The actions may have cleared the switch again or made the value illegal. This has to be
    // judged before the restore, which wipes the trial state.
    int pass = ApiItem(ctx, switchItem) != 0 && ApiIsLegal(ctx, valueItem, value);
    ApiRestoreSettings(ctx, copy, 1);
    return pass;
}

// The switch statuses 20, 21 and 51: {status, switch item, value item}.
struct ApiSwitchStatus {
    uint32_t status;
    uint16_t onOff, value;
};
static const ApiSwitchStatus kSwitches[] = {
    {20, ITEM_ndmFuncSelectStaple, ITEM_ndmStapleType},
    {21, ITEM_ndmFuncSelectPunch, ITEM_ndmPunchType},
    {51, ITEM_ndmFuncSelectFold, ITEM_ndmFoldType},
};

// Null tells the callers that the id is not a switch status, and they go on to their own cases.
static const ApiSwitchStatus *ApiFindSwitch(uint32_t id)
{
    for (const ApiSwitchStatus &s : kSwitches)
        if (s.status == id)
            return &s;
    return nullptr;
}

// The functions of statuses 68-71 need the margin switch of status 18 that the model shows.
static int ApiMarginGate(DriverContext *ctx)
{
    // A missing node closes the gate. Of the results of RuleIsHidden, 1 alone counts as hidden.
    const ItemNode *node = ApiFindItemNode(ITEM_ndmFuncSelectMargin, ctx);
    return node && RuleIsHidden(node, 0, ctx) != 1;
}

// Indexed by folding type minus 5, so the order must follow types 5, 6 and 7.
static const uint16_t kFoldingSubTypes[3] = {ITEM_ndmFoldingLongFanType, ITEM_ndmFoldingCustomType,
                                             ITEM_ndmFoldingProgramType};

// Type 6 gives index 1, ITEM_ndmFoldingCustomType. Type 4 gives 0, which means the type has no sub
// item; callers must test for 0 before they use the result as an item.
static uint16_t ApiFoldingSubItem(uint32_t type)
{
    return type >= 5 && type <= 7 ? kFoldingSubTypes[type - 5] : 0;
}

// Returns 1 when the record was taken and -1 when it was refused. Each case tests its values
// before the first ApiPutItem, so a refused record leaves the settings as they were; keep that
// order when adding a case.
int ApiSetFinishStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *, int)
{
    if (!record)
        return -1;
    // These fields are read before the id is looked at, so a record must be at least 32 bytes long
    // whatever its status.
    uint32_t a = ApiRecGet(record, 4), b = ApiRecGet(record, 8), c = ApiRecGet(record, 12);
    uint32_t on = ApiRecGet(record, 28);
    if (const ApiSwitchStatus *s = ApiFindSwitch(id)) {
        if (on) {
            // The value is tested twice: here under the present settings, and in the trial with
            // the function switched on, where other rules may apply.
            if (!ApiIsLegal(ctx, s->value, a) || !ApiTrySwitchOn(ctx, id, s->onOff, s->value, a))
                return -1;
            ApiPutItem(ctx, s->value, a);
        }
        // When on is 0 the checks are skipped and the type item keeps its last value.
        ApiPutItem(ctx, s->onOff, on);
        return 1;
    }
    // The gate comes before the cases, so with the margin switch hidden even a status 68 record
    // that turns the corner function off is refused.
    if (id >= 68 && id <= 71 && !ApiMarginGate(ctx))
        return -1;
    switch (id) {
    case 18: {
        // Converted first, because the legality test and the stored item both work in dots.
        uint32_t x = ApiToDots01(b), y = ApiToDots01(c);
        if (!ApiIsLegal(ctx, ITEM_ndmShiftDir, a) || !ApiIsLegal(ctx, ITEM_ndmShiftMarginX, x)
            || !ApiIsLegal(ctx, ITEM_ndmShiftMarginY, y))
            return -1;
        ApiPutItem(ctx, ITEM_ndmShiftDir, a);
        ApiPutItem(ctx, ITEM_ndmShiftMarginX, x);
        ApiPutItem(ctx, ITEM_ndmShiftMarginY, y);
        // Offset 28 is not consulted for this status: storing a shift turns the margin on.
        ApiPutItem(ctx, ITEM_ndmFuncSelectMargin, 1);
        return 1;
    }
    case 19: {
        uint32_t v = ApiRecGet(record, 0);
        if (!ApiIsVersionAllowed(kSortVersions, 2, v))
            return -1;
        // From version 2 on, and with capability 76, b and c describe the separation sheets.
        // Otherwise they are neither tested nor stored, so an older caller may leave anything
        // there.
        int sheets = v >= 2 && ApiIsCapabilityOffered(ctx, 76);
        if (on) {
            if (!ApiIsLegal(ctx, ITEM_ndmSortType, a))
                return -1;
            // The cycle counts just when b is 1. With b = 0 any c is accepted, and it is not
            // stored.
            if (sheets && (!ApiIsLegal(ctx, ITEM_ndmExtOutput2SeparationSheet, b)
                           || (b == 1 && !ApiIsLegal(ctx, ITEM_ndmSeparationSheetCycle, c))))
                return -1;
            ApiPutItem(ctx, ITEM_ndmSortType, a);
            if (sheets) {
                ApiPutItem(ctx, ITEM_ndmExtOutput2SeparationSheet, b);
                if (b == 1)
                    ApiPutItem(ctx, ITEM_ndmSeparationSheetCycle, c);
            }
        }
        ApiPutItem(ctx, ITEM_ndmFuncSelectSort, on);
        return 1;
    }
    case 68:
        // Turning the corner function off leaves the margin switch and the corner position alone.
        if (!on) {
            ApiPutItem(ctx, ITEM_ndmFunc2SelectEdgeCorner, 0);
            return 1;
        }
        if (!ApiIsLegal(ctx, ITEM_ndmCornerPosi, a))
            return -1;
        // Statuses 68 to 71 work on the binding margin, so storing one of them switches the margin
        // on too.
        ApiPutItem(ctx, ITEM_ndmFuncSelectMargin, 1);
        ApiPutItem(ctx, ITEM_ndmFunc2SelectEdgeCorner, on);
        ApiPutItem(ctx, ITEM_ndmCornerPosi, a);
        return 1;
    case 69:
        if (!ApiIsLegal(ctx, ITEM_ndmFuncSelectMarginOverlap, a))
            return -1;
        ApiPutItem(ctx, ITEM_ndmFuncSelectMargin, 1);
        ApiPutItem(ctx, ITEM_ndmFuncSelectMarginOverlap, a);
        return 1;
    case 70:
        // As with the separation sheets, b is tested and stored when a is 1 and ignored otherwise.
        if (!ApiIsLegal(ctx, ITEM_ndmFuncSelectCrops, a) || (a == 1 && !ApiIsLegal(ctx, ITEM_ndmFuncSelectCropsFirst, b)))
            return -1;
        ApiPutItem(ctx, ITEM_ndmFuncSelectCrops, a);
        if (a == 1)
            ApiPutItem(ctx, ITEM_ndmFuncSelectCropsFirst, b);
        ApiPutItem(ctx, ITEM_ndmFuncSelectMargin, 1);
        return 1;
    case 71: {
        uint32_t inside = ApiToDots01(a), outside = ApiToDots01(b);
        if (!ApiIsLegal(ctx, ITEM_ndmCreepMarginInside, inside) || !ApiIsLegal(ctx, ITEM_ndmCreepMarginOutside, outside))
            return -1;
        ApiPutItem(ctx, ITEM_ndmCreepMarginInside, inside);
        ApiPutItem(ctx, ITEM_ndmCreepMarginOutside, outside);
        ApiPutItem(ctx, ITEM_ndmFuncSelectMargin, 1);
        return 1;
    }
    case 79: {
        // 255 is the record's value for no folding. ApiGetFinishStatus reports the same value, so
        // a record read while folding is off can be set again.
        if (a == 255) {
            ApiPutItem(ctx, ITEM_ndmFunc2SelectFolding, 0);
            return 1;
        }
        uint16_t sub = ApiFoldingSubItem(a);
        // Bit 0 of c is the punch and bit 1 the corner: c = 2 gives punch 0 and corner 1, c = 3
        // gives both. Higher bits are ignored.
        if (!ApiIsLegal(ctx, ITEM_ndmFunc2SelectFolding, 1) || !ApiIsLegal(ctx, ITEM_ndmFunc2SelectFoldingPunch, c & 1)
            || !ApiIsLegal(ctx, ITEM_ndmFunc2SelectFoldingCorner, (c >> 1) & 1)
            || !ApiIsLegal(ctx, ITEM_ndmFoldingType, a) || (sub && !ApiIsLegal(ctx, sub, b)))
            return -1;
        ApiPutItem(ctx, ITEM_ndmFunc2SelectFolding, 1);
        ApiPutItem(ctx, ITEM_ndmFunc2SelectFoldingPunch, c & 1);
        ApiPutItem(ctx, ITEM_ndmFunc2SelectFoldingCorner, (c >> 1) & 1);
        ApiPutItem(ctx, ITEM_ndmFoldingType, a);
        if (sub)
            ApiPutItem(ctx, sub, b);
        return 1;
    }
    default:
        return -1;
    }
}

// Compares the settings as they now stand with the record: 1 for a match, -1 for a difference. The
// bits and mode parameters matter to ApiVerifySwitch alone.
int ApiVerifyFinishStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *bits, int mode)
{
    if (!record)
        return -1;
    uint32_t a = ApiRecGet(record, 4), b = ApiRecGet(record, 8), on = ApiRecGet(record, 28);
    switch (id) {
    case 18: case 20: case 21: case 51:
        return ApiVerifySwitch(ctx, id, record, bits, mode);
    case 19:
        if (on == 0)
            return 1;
        if (ApiItem(ctx, ITEM_ndmFuncSelectSort) == 0)
            return -1;
        if (ApiRecGet(record, 0) >= 2 && ApiIsCapabilityOffered(ctx, 76)
            && ApiItem(ctx, ITEM_ndmExtOutput2SeparationSheet) != b)
            return -1;
        return 1;
    case 68:
        if (on == 0)
            return 1;
        return ApiItem(ctx, ITEM_ndmFunc2SelectEdgeCorner) && ApiItem(ctx, ITEM_ndmCornerPosi) == a ? 1 : -1;
    case 69:
        return ApiItem(ctx, ITEM_ndmFuncSelectMarginOverlap) == a ? 1 : -1;
    case 70:
        if (ApiItem(ctx, ITEM_ndmFuncSelectCrops) != a)
            return -1;
        // The second value was stored just for a = 1, so it is compared just then.
        return a != 1 || ApiItem(ctx, ITEM_ndmFuncSelectCropsFirst) == b ? 1 : -1;
    case 71:
        // Dots are whole numbers, so lengths lose a little in conversion: 10 tenths is about 47.24
        // dots. Sending the wanted value through the same round trip gives both sides the same
        // loss; comparing with a directly could fail.
        return ApiFromDots01(ApiItem(ctx, ITEM_ndmCreepMarginInside)) == ApiFromDots01(ApiToDots01(a))
                       && ApiFromDots01(ApiItem(ctx, ITEM_ndmCreepMarginOutside)) == ApiFromDots01(ApiToDots01(b))
                   ? 1 : -1;
    case 79:
        return a == 255 || ApiItem(ctx, ITEM_ndmFunc2SelectFolding) ? 1 : -1;
    default:
        return 1;
    }
}

// Returns the record size, 32, or -1 on refusal. A null record gets the size too, so a caller can
// ask for it first.
int ApiGetFinishStatus(DriverContext *ctx, uint32_t id, void *record, uint32_t version)
{
    if (id == 19 && !ApiIsVersionAllowed(kSortVersions, 2, version)) {
        ApiSetContextError(ctx, API_ERR_VERSION);
        return -1;
    }
    if (!record)
        return 32;
    // While the margin switch is off, shift and creep lengths are reported as 0 although their
    // items keep their values.
    int margins = ApiItem(ctx, ITEM_ndmFuncSelectMargin) != 0;
    if (const ApiSwitchStatus *s = ApiFindSwitch(id)) {
        ApiRecPut(record, 4, ApiItem(ctx, s->value));
        ApiRecPut(record, 28, ApiItem(ctx, s->onOff));
        return 32;
    }
    switch (id) {
    case 18:
        ApiRecPut(record, 4, ApiItem(ctx, ITEM_ndmShiftDir));
        ApiRecPut(record, 8, margins ? ApiFromDots01(ApiItem(ctx, ITEM_ndmShiftMarginX)) : 0);
        ApiRecPut(record, 12, margins ? ApiFromDots01(ApiItem(ctx, ITEM_ndmShiftMarginY)) : 0);
        break;
    case 19: {
        ApiRecPut(record, 4, ApiItem(ctx, ITEM_ndmSortType));
        // A version 1 caller gets offsets 8 and 12 back untouched.
        if (version >= 2) {
            int sheets = ApiIsCapabilityOffered(ctx, 76);
            ApiRecPut(record, 8, sheets ? ApiItem(ctx, ITEM_ndmExtOutput2SeparationSheet) : 0);
            ApiRecPut(record, 12, sheets ? ApiItem(ctx, ITEM_ndmSeparationSheetCycle) : 0);
        }
        ApiRecPut(record, 28, ApiItem(ctx, ITEM_ndmFuncSelectSort));
        break;
    }
    case 68:
        ApiRecPut(record, 4, ApiItem(ctx, ITEM_ndmCornerPosi));
        ApiRecPut(record, 28, ApiItem(ctx, ITEM_ndmFunc2SelectEdgeCorner));
        break;
    case 69:
        ApiRecPut(record, 4, ApiItem(ctx, ITEM_ndmFuncSelectMarginOverlap));
        break;
    case 70:
        ApiRecPut(record, 4, ApiItem(ctx, ITEM_ndmFuncSelectCrops));
        ApiRecPut(record, 8, ApiItem(ctx, ITEM_ndmFuncSelectCropsFirst));
        break;
    case 71:
        ApiRecPut(record, 4, margins ? ApiFromDots01(ApiItem(ctx, ITEM_ndmCreepMarginInside)) : 0);
        ApiRecPut(record, 8, margins ? ApiFromDots01(ApiItem(ctx, ITEM_ndmCreepMarginOutside)) : 0);
        break;
    case 79: {
        int folding = ApiItem(ctx, ITEM_ndmFunc2SelectFolding) != 0;
        uint32_t type = ApiItem(ctx, ITEM_ndmFoldingType);
        uint16_t sub = ApiFoldingSubItem(type);
        // With folding off and type 6 still stored, offset 4 gives 255 while offset 8 still gives
        // the item of type 6.
        ApiRecPut(record, 4, folding ? type : 255);
        ApiRecPut(record, 8, sub ? ApiItem(ctx, sub) : 0);
        // The reverse of the set path: punch and corner both 1 give 3.
        ApiRecPut(record, 12, (ApiItem(ctx, ITEM_ndmFunc2SelectFoldingPunch) == 1 ? 1u : 0u)
                                  | (ApiItem(ctx, ITEM_ndmFunc2SelectFoldingCorner) == 1 ? 2u : 0u));
        break;
    }
    default:
        return -1;
    }
    return 32;
}
