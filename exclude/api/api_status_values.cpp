// Settings statuses: tray, media, output tray, colour, orientation and copies (one item each,
// statuses 2-6 and 9), and scaling, covers and mark sheets behind their switches (11-13).
#include "api_status.h"
#include "dm.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "rule.h"
#include "val.h"

// Sets, verifies and reads simple print settings through 32-byte records, driven by two tables
// that map a status to its items. The three handlers at the end look the status up among the
// one-item settings first, and then turn to scaling, covers or mark sheets. One-item records carry
// their value at offset 4; the others carry their values from offset 4 on and their switch at
// offset 28. The set functions check the record's values before they store them, and store the
// switch last.
struct ApiValueStatus {
    uint32_t status;
    uint16_t item;
    uint32_t field;    // the DEVMODE field bit a SET raises
};

// A zero field means that the set stores the item without raising a DEVMODE field bit.
static const ApiValueStatus kValueStatuses[] = {
    {2, ITEM_dmDefaultSource, DM_DEFAULTSOURCE}, {3, ITEM_ndmMediaType, 0},
    {4, ITEM_ndmOutputTrayID, 0},                {5, ITEM_dmColor, DM_COLOR},
    {6, ITEM_dmOrientation, DM_ORIENTATION},     {9, ITEM_dmCopies, DM_COPIES},
};

// A null result is normal here: the handlers use it to go on to statuses 11 to 13.
static const ApiValueStatus *ApiFindValueStatus(uint32_t id)
{
    for (const ApiValueStatus &s : kValueStatuses)
        if (s.status == id)
            return &s;
    return nullptr;
}

// Both versions have the same size; version 2 gives meaning to the centring word at offset 16.
static const ApiRecordVersion kScaleVersions[] = {{32, 1}, {32, 14}};

// The switch items and their value pairs of the cover and mark-sheet statuses.
struct ApiSheetStatus {
    uint32_t status;
    uint16_t type, tray, onOff;
};
static const ApiSheetStatus kSheets[] = {
    {12, ITEM_ndmCoverType, ITEM_ndmCoverInputTray, ITEM_ndmFuncSelectCover},
    {13, ITEM_ndmMarkPaperType, ITEM_ndmMPInputTray, ITEM_ndmFuncSelectMark},
};

// Null for an id outside the table, which the verify and get handlers rely on to refuse unknown
// statuses.
static const ApiSheetStatus *ApiFindSheet(uint32_t id)
{
    for (const ApiSheetStatus &s : kSheets)
        if (s.status == id)
            return &s;
    return nullptr;
}

// Turns a record value into the model's option id, which the selectability check needs. 0 means
// not found, so callers treat it as a refusal.
uint16_t ApiFindOptionByValue(DriverContext *ctx, uint16_t item, uint32_t value)
{
    // Only a pick-one item has a chain of option records behind its values pointer.
    const ItemNode *node = ApiFindItemNode(item, ctx);
    if (!node || (node->type & 0xFF) != MDL_TYPE_PICKONE)
        return 0;
    // The step limit ends the walk even if the chain loops back on itself.
    int steps = 0;
    for (const OptionRecord *o = (const OptionRecord *)node->values; o && steps < RULE_CHAIN_LIMIT;
         o = o->next, steps++) {
        const OptionNameEntry *e = ItmFindOptionEntry(item, (uint16_t)o->optionId);
        if (!e)
            return 0;
        // Entries without a name are passed over, even when their value matches.
        if (e->name && (uint32_t)e->value == value)
            return (uint16_t)o->optionId;
    }
    return 0;
}

// ---- scaling ------------------------------------------------------------------------------------------

static int ApiSetScale(DriverContext *ctx, const void *record)
{
    uint32_t v = ApiRecGet(record, 0);
    if (!ApiIsVersionAllowed(kScaleVersions, 2, v))
        return -1;
    uint32_t on = ApiRecGet(record, 28);
    // Turning scaling off stores the switch alone, so the type and ratios survive.
    if (on == 0) {
        ApiPutItem(ctx, ITEM_ndmFuncSelectScale, 0);
        return 1;
    }
    uint32_t type = ApiRecGet(record, 4), h = ApiRecGet(record, 8), vert = ApiRecGet(record, 12);
    uint32_t centre = ApiRecGet(record, 16);
    if (!ApiIsLegal(ctx, ITEM_ndmScaleType, type))
        return -1;
    // Type 1 uses the horizontal ratio only and type 3 uses both; for other types the ratio words
    // are ignored. With type 1 and ratios 150 and 80, the 80 is neither checked nor stored.
    if ((type == 1 || type == 3) && !ApiIsLegal(ctx, ITEM_ndmScaleH, h))
        return -1;
    if (type == 3 && !ApiIsLegal(ctx, ITEM_ndmScaleV, vert))
        return -1;
    if (v >= 2 && !ApiIsLegal(ctx, ITEM_ndmScaleCentering, centre))
        return -1;
    ApiPutItem(ctx, ITEM_ndmScaleType, type);
    if (type == 1 || type == 3)
        ApiPutItem(ctx, ITEM_ndmScaleH, h);
    if (type == 3)
        ApiPutItem(ctx, ITEM_ndmScaleV, vert);
    if (v >= 2)
        ApiPutItem(ctx, ITEM_ndmScaleCentering, centre);
    ApiPutItem(ctx, ITEM_ndmFuncSelectScale, on);
    // The notice is sent after the writes, so it finds the new type and switch in place.
    if (type == 2)
        ApiNotifyItemChanged(ctx, 1);
    return 1;
}

static int ApiVerifyScale(DriverContext *ctx, const void *record)
{
    if (!ApiFindStatusItem(11))
        return -1;
    // A request to turn scaling off passes without a look at the stored switch.
    if (ApiRecGet(record, 28) == 0)
        return 1;
    if (ApiItem(ctx, ITEM_ndmFuncSelectScale) == 0)
        return -1;
    uint32_t type = ApiRecGet(record, 4);
    if (ApiItem(ctx, ITEM_ndmScaleType) != type)
        return -1;
    // Compares only the ratios that the set stores for this type.
    if ((type == 1 || type == 3) && ApiItem(ctx, ITEM_ndmScaleH) != ApiRecGet(record, 8))
        return -1;
    if (type == 3 && ApiItem(ctx, ITEM_ndmScaleV) != ApiRecGet(record, 12))
        return -1;
    if (ApiRecGet(record, 0) >= 2 && ApiItem(ctx, ITEM_ndmScaleCentering) != ApiRecGet(record, 16))
        return -1;
    return 1;
}

static void ApiGetScale(DriverContext *ctx, void *record, uint32_t version)
{
    uint32_t type = ApiItem(ctx, ITEM_ndmScaleType);
    // Sent before the ratios are read, so that any change it makes to them is in the record.
    if (type == 2)
        ApiNotifyItemChanged(ctx, 1);
    ApiRecPut(record, 4, type);
    ApiRecPut(record, 8, ApiItem(ctx, ITEM_ndmScaleH));
    ApiRecPut(record, 12, ApiItem(ctx, ITEM_ndmScaleV));
    if (version > 1)
        ApiRecPut(record, 16, ApiItem(ctx, ITEM_ndmScaleCentering));
    ApiRecPut(record, 28, ApiItem(ctx, ITEM_ndmFuncSelectScale));
}

// ---- covers and mark sheets -----------------------------------------------------------------------

static int ApiSetCover(DriverContext *ctx, const ApiSheetStatus *s, const void *record)
{
    // Checks the request in two stages: the values alone first, then the type against the rules
    // with the requested tray already in place.
    uint32_t on = ApiRecGet(record, 28), type = ApiRecGet(record, 4), tray = ApiRecGet(record, 8);
    if (on == 0) {
        ApiPutItem(ctx, s->onOff, 0);
        return 1;
    }
    if (!ApiIsLegal(ctx, s->type, type) || !ApiIsLegal(ctx, s->tray, tray))
        return -1;
    // The rules of the cover type see the requested tray; the trial leaves nothing behind.
    SettingsBlock *copy = ApiSnapshotSettings(ctx);
    // Without a snapshot the trial could not be undone, so it is not started.
    if (!copy) {
        ApiSetContextError(ctx, API_ERR_GENERAL);
        return -1;
    }
    ApiPutItem(ctx, s->tray, tray);
    int refused = 0;
    // Only type 3 is tested for being hidden by the rules.
    if (type == 3 && ValCheckItemValue(ItmFindRecord(ctx, s->type), s->type, 3, ctx) == VAL_HIDDEN)
        refused = 1;
    uint32_t duplex = ApiItem(ctx, ITEM_ndmDuplexType);
    // With duplex on and a duplex type of 17 to 19, the cover type must also be selectable as an
    // option. With type 16 or 20 this test is skipped.
    if (!refused && ApiItem(ctx, ITEM_ndmFuncSelectDuplex) && duplex >= 17 && duplex <= 19) {
        uint16_t option = ApiFindOptionByValue(ctx, s->type, type);
        if (!option || !ApiIsItemSelectable(ctx, s->type, option, 3))
            refused = 1;
    }
    // Must run before the refusal returns, or the trial tray would stay in the settings. An
    // accepted request stores its tray again below.
    ApiRestoreSettings(ctx, copy, 1);
    if (refused)
        return -1;
    ApiPutItem(ctx, s->type, type);
    ApiPutItem(ctx, s->tray, tray);
    ApiPutItem(ctx, s->onOff, on);
    return 1;
}

static int ApiSetMarkSheet(DriverContext *ctx, const ApiSheetStatus *s, const void *record)
{
    uint32_t on = ApiRecGet(record, 28), type = ApiRecGet(record, 4), tray = ApiRecGet(record, 8);
    // When switched off, type and tray are neither checked nor changed. There is no trial as for
    // covers: the option is checked against the settings as they stand, before the new tray is
    // stored.
    if (on) {
        if (!ApiIsLegal(ctx, s->type, type) || !ApiIsLegal(ctx, s->tray, tray))
            return -1;
        uint16_t option = ApiFindOptionByValue(ctx, s->type, type);
        if (!option || !ApiIsItemSelectable(ctx, s->type, option, 3))
            return -1;
        ApiPutItem(ctx, s->type, type);
        ApiPutItem(ctx, s->tray, tray);
    }
    ApiPutItem(ctx, s->onOff, on);
    return 1;
}

// ---- the handlers ---------------------------------------------------------------------------------

int ApiSetValueStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *, int)
{
    if (!record)
        return -1;
    if (const ApiValueStatus *s = ApiFindValueStatus(id)) {
        uint32_t value = ApiRecGet(record, 4);
        if (!ApiIsLegal(ctx, s->item, value))
            return -1;
        ApiPutItem(ctx, s->item, value);
        // In a DEVMODE the dmFields bits tell which members are in use, so the bit is raised along
        // with the value.
        if (s->field)
            ((DEVMODEW *)DmGetCurrent(ctx))->dmFields |= s->field;
        return 1;
    }
    if (id == 11)
        return ApiSetScale(ctx, record);
    if (id == 12)
        return ApiSetCover(ctx, ApiFindSheet(12), record);
    if (id == 13)
        return ApiSetMarkSheet(ctx, ApiFindSheet(13), record);
    return -1;
}

int ApiVerifyValueStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *, int)
{
    if (!record)
        return -1;
    if (const ApiValueStatus *s = ApiFindValueStatus(id))
        return ApiItem(ctx, s->item) == ApiRecGet(record, 4) ? 1 : -1;
    if (id == 11)
        return ApiVerifyScale(ctx, record);
    const ApiSheetStatus *s = ApiFindSheet(id);
    // Refuses ids that are not in the sheet table, and sheets whose status item is not found.
    if (!s || !ApiFindStatusItem(id))
        return -1;
    // As with scaling, a request to turn the sheet off is accepted without comparing items.
    if (ApiRecGet(record, 28) == 0)
        return 1;
    if (ApiItem(ctx, s->onOff) == 0)
        return -1;
    return ApiItem(ctx, s->type) == ApiRecGet(record, 4) && ApiItem(ctx, s->tray) == ApiRecGet(record, 8)
               ? 1 : -1;
}

int ApiGetValueStatus(DriverContext *ctx, uint32_t id, void *record, uint32_t version)
{
    // The size is the same for each status here, so it is answered before the id is looked at.
    if (!record)
        return 32;
    if (const ApiValueStatus *s = ApiFindValueStatus(id)) {
        ApiRecPut(record, 4, ApiItem(ctx, s->item));
    } else if (id == 11) {
        ApiGetScale(ctx, record, version);
    } else if (const ApiSheetStatus *s = ApiFindSheet(id)) {
        // Type and tray are reported even while the switch at offset 28 is off.
        ApiRecPut(record, 4, ApiItem(ctx, s->type));
        ApiRecPut(record, 8, ApiItem(ctx, s->tray));
        ApiRecPut(record, 28, ApiItem(ctx, s->onOff));
    } else {
        return -1;
    }
    return 32;
}
