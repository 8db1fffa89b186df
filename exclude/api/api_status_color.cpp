// Image quality statuses: resolution (34), colour planes (35), colour adjustment per object (38
// to 43, 46, 257), the user print macro (262), eco colour (263), toner save (264) and colour
// matching (265 to 269).
#include "api_status.h"
#include "cap.h"
#include "ctx_types.h"
#include "dm.h"
#include "geo.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_tables.h"
#include "mdl_image.h"
#include "mem.h"
#include "pst.h"
#include "rule.h"
#include "val.h"

// Moves image quality settings between a driver context and fixed-layout status records. The set,
// verify and get handlers branch on the status id, and small tables translate an id into its item
// and the capability that gates it. Plain values start at offset 4 of the record, signed 16-bit
// values at offset 8, and on-off switches sit at offset 28. Set branches finish their checks
// before the first store and answer 1 or -1, while get answers the record size or -1. Adjustment
// values are checked against a base item but stored through ApiMapAdjustItem, which picks the item
// that receives them.
#define API_MACRO_CURRENT 160u
#define API_MACRO_FIRST_SET 32u
#define API_QUALITY_SET_CURRENT 128
#define API_CMM_ENTRY_FIRST 200u
#define API_COLOR_MODE_DEVICE 255u

// ---- resolution --------------------------------------------------------------------------------

enum ApiResolutionForm { API_RES_NONE, API_RES_LIST, API_RES_CODE };

// Decides how the resolution is addressed. The list form needs options on the horizontal item; the
// code form is for a numeric item without options, where ITEM_ndmDstResolutionBoth carries the
// code. A pick-one item without options and a numeric item whose current value is 0 both give
// API_RES_NONE, which set and get treat as a failure.
static int ApiResolutionForm(DriverContext *ctx)
{
    const ItemNode *node = ApiFindItemNode(ITEM_ndmDstResolutionW, ctx);
    if (!node)
        return API_RES_NONE;
    // The comparisons below need the bare type, so the flag bits are masked off first.
    uint16_t type = node->type & ~MDL_TYPE_FLAGS;
    int options = RuleGetOptionCount(ITEM_ndmDstResolutionW, ctx) > 0
                  && RuleGetOptionList(ITEM_ndmDstResolutionW, ctx, nullptr);
    if (type == MDL_TYPE_PICKONE && options)
        return API_RES_LIST;
    if (type == MDL_TYPE_NUMERIC && ApiItem(ctx, ITEM_ndmDstResolutionW) != 0)
        return options ? API_RES_LIST : API_RES_CODE;
    return API_RES_NONE;
}

// Stores a resolution code by the path ApiResolutionForm picks. Both paths call GeoSyncResolution
// last, after the new value is in place, so that the sync works from the new resolution.
static int ApiSetResolution(DriverContext *ctx, uint32_t code)
{
    int form = ApiResolutionForm(ctx);
    if (form == API_RES_NONE) {
        ApiSetContextError(ctx, API_ERR_GENERAL);
        return -1;
    }
    if (form == API_RES_CODE) {
        if (!ApiIsLegal(ctx, ITEM_ndmDstResolutionBoth, code))
            return -1;
        ApiPutItem(ctx, ITEM_ndmDstResolutionBoth, code);
        // The prompt item is 1 just while the node's actions run. It goes back to 0 even when no
        // node is found, and a return added between the two writes would leave it set.
        ApiPutItem(ctx, ITEM_wdmCtrlWorkPrompt, 1);
        const ItemNode *node = RuleFindNodeForItem(ITEM_ndmDstResolutionBoth, ctx);
        if (node)
            RuleRunActions(node, ctx);
        ApiPutItem(ctx, ITEM_wdmCtrlWorkPrompt, 0);
        GeoSyncResolution(DmGetCurrent(ctx), ctx);
        return 1;
    }
    // In list form the code is a key into the resolution table, and the row's horizontal DPI is
    // what gets checked and stored.
    const ResolutionRow *row = CapFindResolution((uint16_t)code);
    if (!row) {
        ApiSetContextError(ctx, API_ERR_GENERAL);
        return -1;
    }
    if (!ApiIsLegal(ctx, ITEM_ndmDstResolutionW, row->xDpi))
        return -1;
    ApiPutItem(ctx, ITEM_ndmDstResolutionW, row->xDpi);
    GeoSyncResolution(DmGetCurrent(ctx), ctx);
    return 1;
}

static int ApiGetResolution(DriverContext *ctx, uint32_t *code)
{
    int form = ApiResolutionForm(ctx);
    if (form == API_RES_CODE) {
        *code = ApiItem(ctx, ITEM_ndmDstResolutionBoth);
        return 1;
    }
    if (form == API_RES_LIST) {
        // The list form holds a single DPI, so the code is looked up for a square resolution, for
        // example 600 by 600. A result of 0 means that no code matches; the function then returns
        // 0 and the caller must ignore *code.
        uint16_t dpi = (uint16_t)ApiItem(ctx, ITEM_ndmDstResolutionW);
        uint16_t found = CapResolutionCodeByDpi(dpi, dpi);
        *code = found;
        return found != 0;
    }
    return 0;
}

// ---- colour adjustment -----------------------------------------------------------------------------

// The base item of a status whose value is a 16-bit number at offset 8.
static uint16_t ApiAdjustItem(uint32_t id)
{
    switch (id) {
    case 39: return ITEM_ndmColorMode;
    case 40: return ITEM_ndmBrightness;
    case 41: return ITEM_ndmContrast;
    case 42: return ITEM_ndmSaturation;
    case 46: return ITEM_ndmQualityFuncColorRevision;
    case 267: return ITEM_ndmICMIntent;
    case 269: return ITEM_ndmColorMatchingMode;
    default: return 0;
    }
}

static const uint16_t kBalance[3] = {ITEM_ndmColorBalanceR, ITEM_ndmColorBalanceG, ITEM_ndmColorBalanceB};

// Cuts the stored value back to a signed 16-bit number: -5 is stored as 0xFFFFFFFB and reads as -5
// again.
static int16_t ApiItem16(DriverContext *ctx, uint16_t item) { return (int16_t)ApiItem(ctx, item); }

// Writes the base item and then its value for objects 0 to 2 as evenly spaced 16-bit fields. With
// offset 8 and step 2 they land at 8, 10, 12 and 14.
static void ApiPutVariants(DriverContext *ctx, void *record, uint16_t base, uint32_t offset, uint32_t step)
{
    ApiRecPut16(record, offset, ApiItem16(ctx, base));
    for (uint32_t object = 0; object < 3; object++)
        ApiRecPut16(record, offset + step * (object + 1), ApiItem16(ctx, ApiMapAdjustItemFor(ctx, base, object)));
}

// ---- capabilities that gate a status ---------------------------------------------------------------

static uint32_t ApiGateCapability(uint32_t id)
{
    // A result of 0 means the status has no gate. The numbers do not run in step with the ids (267
    // gives 278, but 268 gives 280), so arithmetic cannot replace the table.
    switch (id) {
    case 265: return 276;
    case 266: return 277;
    case 267: return 278;
    case 268: return 280;
    case 269: return 281;
    default: return 0;
    }
}

// Ids 267 and 269 are in ApiAdjustItem too, so the order of tests in a handler decides how they
// are treated. Set reaches this table first, through the gate, while verify and get try
// ApiAdjustItem before it.
static uint16_t ApiMatchingItem(uint32_t id)
{
    switch (id) {
    case 265: return ITEM_ndmColorMatching;
    case 266: return ITEM_ndmICMType;
    case 267: return ITEM_ndmICMIntent;
    case 268: return ITEM_ndmExtOutputprinterSide;
    case 269: return ITEM_ndmColorMatchingMode;
    default: return 0;
    }
}

// ---- the user print macro --------------------------------------------------------------------------

static int ApiMacroOnPage(DriverContext *ctx)
{
    const ItemNode *node = ApiFindItemNode(ITEM_ndmUserPrintMacro, ctx);
    return node && RuleIsDisabled(node, 0, ctx) != 1 && ApiIsItemEnabled(ctx, ITEM_ndmUserPrintMacro);
}

// Applies the record in one of two modes. With the switch at offset 28 on, the user macro at
// offset 12 is selected and the record's print and balance values are ignored. With it off, the
// print macro (offset 4) and balance macro (offset 8) are stored as far as capabilities 266 and
// 268 offer them.
static int ApiSetMacro(DriverContext *ctx, const void *record)
{
    int prints = ApiIsCapabilityOffered(ctx, 266), balances = ApiIsCapabilityOffered(ctx, 268);
    uint32_t print = ApiRecGet(record, 4), balance = ApiRecGet(record, 8), user = ApiRecGet(record, 12);
    uint32_t on = ApiRecGet(record, 28);
    if (on) {
        if (!ApiIsLegal(ctx, ITEM_ndmUserPrintMacro, user))
            return -1;
        if (user == API_MACRO_CURRENT) {
            // Saved when the change is kept, from the settings as they are now.
            ApiDeferQualitySet(ctx, API_QUALITY_SET_CURRENT);
        } else {
            // Stored sets are numbered from 32, so a user value of 34 loads the set at index 2. A
            // value below 32 would give a negative index and is refused.
            if (!ApiMacroOnPage(ctx) || user < API_MACRO_FIRST_SET)
                return -1;
            PstLoadQualitySetAt(ctx, (int)(user - API_MACRO_FIRST_SET));
        }
        // Written after the load, so these values stand even if loading a set touches the same
        // items.
        ApiPutItem(ctx, ITEM_ndmUseUserMacro, on);
        ApiPutItem(ctx, ITEM_ndmUserPrintMacro, user);
        if (!prints && balances)
            ApiPutItem(ctx, ITEM_ndmBalanceMacro, API_MACRO_FIRST_SET);
        return 1;
    }
    // Both checks come before the first write, so a refusal leaves the settings as they were. A
    // value whose capability is not offered is not checked, as it is not stored either.
    if ((prints && !ApiIsLegal(ctx, ITEM_ndmPrintMacro, print)) || (balances && !ApiIsLegal(ctx, ITEM_ndmBalanceMacro, balance)))
        return -1;
    ApiPutItem(ctx, ITEM_ndmUseUserMacro, 0);
    if (prints)
        ApiPutItem(ctx, ITEM_ndmPrintMacro, print);
    if (balances) {
        // The media type actions run with the user macro already at the first set and
        // ITEM_wdmUIStart raised around them. The balance macro is written afterwards, so the
        // actions cannot override the requested value.
        ApiPutItem(ctx, ITEM_wdmUIStart, 1);
        ApiPutItem(ctx, ITEM_ndmUserPrintMacro, API_MACRO_FIRST_SET);
        ApiRunItemNodeActions(ctx, ITEM_ndmMediaType);
        ApiPutItem(ctx, ITEM_wdmUIStart, 0);
        ApiPutItem(ctx, ITEM_ndmBalanceMacro, balance);
        // The user macro is read back in case the actions changed it. If it is still 32, the set
        // at index 0 is loaded.
        if (balance == API_MACRO_FIRST_SET)
            PstLoadQualitySetAt(ctx, (int)(ApiItem(ctx, ITEM_ndmUserPrintMacro) - API_MACRO_FIRST_SET));
    }
    return 1;
}

static int ApiVerifyMacro(DriverContext *ctx, const void *record)
{
    uint32_t on = ApiRecGet(record, 28);
    if (on)
        return ApiItem(ctx, ITEM_ndmUserPrintMacro) == ApiRecGet(record, 12) && ApiItem(ctx, ITEM_ndmUseUserMacro) == on
                   ? 1 : -1;
    if (ApiIsCapabilityOffered(ctx, 266) && ApiItem(ctx, ITEM_ndmPrintMacro) != ApiRecGet(record, 4))
        return -1;
    if (ApiIsCapabilityOffered(ctx, 268)) {
        if (ApiItem(ctx, ITEM_ndmBalanceMacro) != ApiRecGet(record, 8))
            return -1;
        // For this balance value ApiSetMacro loads a quality set as its last step, and the user
        // macro switch is then left out of the comparison.
        if (ApiRecGet(record, 8) == API_MACRO_FIRST_SET)
            return 1;
    }
    return ApiItem(ctx, ITEM_ndmUseUserMacro) == 0 ? 1 : -1;
}

// Capability 274 decides access: 0 and -1 refuse the status, and 2 accepts it just while a user
// macro is selected. With the switch at offset 28 off, the level at offset 4 is ignored and keeps
// its stored value.
static int ApiSetTonerSave(DriverContext *ctx, const void *record)
{
    int page = ApiAskCapability(ctx, 274, nullptr);
    if (page == 0 || page == -1)
        return -1;
    if (page == 2 && !ApiIsUserMacroSelected(ctx)) {
        ApiSetContextError(ctx, API_ERR_MACRO);
        return -1;
    }
    uint32_t value = ApiRecGet(record, 4), on = ApiRecGet(record, 28);
    if (on) {
        // When capability 275 answers 1, the level is not written here, so the record has to
        // repeat the current one.
        if (ApiAskCapability(ctx, 275, nullptr) == 1) {
            if (ApiItem(ctx, ITEM_ndmTonerSave) != value)
                return -1;
        } else {
            if (!ApiIsLegal(ctx, ITEM_ndmTonerSave, value))
                return -1;
            ApiPutItem(ctx, ITEM_ndmTonerSave, value);
        }
    }
    ApiPutItem(ctx, ITEM_ndmFuncSelectTonerSave, on);
    return 1;
}

// ---- the handlers ----------------------------------------------------------------------------------

static int ApiIsSingleQualityStatus(uint32_t id) { return id == 38 || id == 257 || id == 263; }

// The branch order matters. The gate branch must stay ahead of the ApiAdjustItem branch, because
// 267 and 269 are in both tables and the later branch would skip their capability and matching
// tests. An id that no branch takes gives -1.
int ApiSetColorStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *, int)
{
    if (!record)
        return -1;
    const StatusRecord *row = ApiFindStatusRecord(id);
    uint32_t value = ApiRecGet(record, 4);
    if (id == 34)
        return ApiSetResolution(ctx, value);
    if (id == 35) {
        uint32_t planes[4];
        for (int i = 0; i < 4; i++)
            planes[i] = ApiRecGet(record, 4 + 4 * (uint32_t)i);
        // At least one plane must stay on. The loops below rely on the four plane items having
        // consecutive ids that start at cyan.
        if (!(planes[0] | planes[1] | planes[2] | planes[3]))
            return -1;
        for (int i = 0; i < 4; i++)
            if (!ApiIsLegal(ctx, (uint16_t)(ITEM_ndmPlaneUseCMYKCyan + i), planes[i]))
                return -1;
        for (int i = 0; i < 4; i++)
            ApiPutItem(ctx, (uint16_t)(ITEM_ndmPlaneUseCMYKCyan + i), planes[i]);
        return 1;
    }
    if (ApiIsSingleQualityStatus(id)) {
        if (!row || !ApiIsLegal(ctx, row->constraintItem, value))
            return -1;
        ApiPutItem(ctx, row->constraintItem, value);
        return 1;
    }
    if (id == 43) {
        int16_t v[3];
        for (int i = 0; i < 3; i++) {
            // The casts widen through int32_t to keep the sign, so -5 is checked as 0xFFFFFFFB and
            // not as 65531.
            v[i] = ApiRecGet16(record, 8 + 2 * (uint32_t)i);
            if (!ApiIsLegal(ctx, kBalance[i], (uint32_t)(int32_t)v[i]))
                return -1;
        }
        for (int i = 0; i < 3; i++)
            ApiPutItem(ctx, ApiMapAdjustItem(ctx, kBalance[i]), (uint32_t)(int32_t)v[i]);
        return 1;
    }
    if (id == 262)
        return ApiSetMacro(ctx, record);
    if (id == 264)
        return ApiSetTonerSave(ctx, record);
    if (uint32_t gate = ApiGateCapability(id)) {
        uint16_t item = ApiMatchingItem(id);
        int matching = ApiItem(ctx, ITEM_ndmColorMatching) != 0;
        // Statuses 266 and 267 need colour matching switched on and 269 needs it off, so 267 and
        // 269 exclude each other.
        if (!ApiIsCapabilityOffered(ctx, gate) || ((id == 266 || id == 267) && !matching) || (id == 269 && matching))
            return -1;
        uint32_t v = (id == 267 || id == 269) ? (uint32_t)(int32_t)ApiRecGet16(record, 8) : value;
        if (!ApiIsLegal(ctx, item, v))
            return -1;
        // Entries are numbered from 200: with a count of 3, 202 is the highest value accepted and
        // 203 is refused.
        if (id == 269 && (int32_t)v >= (int32_t)(API_CMM_ENTRY_FIRST + (uint32_t)ApiGetCmmCount(ctx)))
            return -1;
        ApiPutItem(ctx, (id == 267 || id == 269) ? ApiMapAdjustItem(ctx, item) : item, v);
        return 1;
    }
    if (uint16_t base = ApiAdjustItem(id)) {
        int32_t v = ApiRecGet16(record, 8);
        if (!ApiIsLegal(ctx, base, (uint32_t)v))
            return -1;
        // The device value takes two more tests: capability list 61 must hold it, and while
        // ITEM_ndmAdjustMode is 1, ITEM_ndmAdjustObject must be 2.
        if (id == 39 && (uint32_t)v == API_COLOR_MODE_DEVICE) {
            int32_t *list = nullptr;
            int count = ApiFetchCapabilityList(ctx, 61, &list);
            int listed = count > 0 && ApiListHolds(list, count, (int32_t)API_COLOR_MODE_DEVICE);
            MemFree(list);
            if (!listed || (ApiItem(ctx, ITEM_ndmAdjustMode) == 1 && ApiItem(ctx, ITEM_ndmAdjustObject) != 2))
                return -1;
        }
        ApiPutItem(ctx, ApiMapAdjustItem(ctx, base), (uint32_t)v);
        return 1;
    }
    return -1;
}

int ApiVerifyColorStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *, int)
{
    if (!record)
        return -1;
    const StatusRecord *row = ApiFindStatusRecord(id);
    uint32_t value = ApiRecGet(record, 4);
    if (id == 35) {
        for (uint32_t i = 0; i < 4; i++)
            if (ApiItem(ctx, (uint16_t)(ITEM_ndmPlaneUseCMYKCyan + i)) != ApiRecGet(record, 4 + 4 * i))
                return -1;
        return 1;
    }
    if (id == 43) {
        for (uint32_t i = 0; i < 3; i++)
            if (ApiItem16(ctx, ApiMapAdjustItem(ctx, kBalance[i])) != ApiRecGet16(record, 8 + 2 * i))
                return -1;
        return 1;
    }
    if (id == 262)
        return ApiVerifyMacro(ctx, record);
    if (id == 264) {
        // A record with the switch off passes without a comparison. With it on, both switch and
        // level must match.
        uint32_t on = ApiRecGet(record, 28);
        return on == 0 || (ApiItem(ctx, ITEM_ndmFuncSelectTonerSave) == on && ApiItem(ctx, ITEM_ndmTonerSave) == value)
                   ? 1 : -1;
    }
    uint16_t base = ApiAdjustItem(id);
    if (base)
        return ApiItem16(ctx, ApiMapAdjustItem(ctx, base)) == ApiRecGet16(record, 8) ? 1 : -1;
    // Reached by ids without a 16-bit value; the matching table takes precedence over the item in
    // the status table.
    uint16_t item = ApiMatchingItem(id);
    if (!item && row)
        item = row->constraintItem;
    return ApiItem(ctx, item) == value ? 1 : -1;
}

// A null record asks for the size alone, yet the capability gate and the resolution lookup come
// first, so a status that cannot be read is refused even then.
int ApiGetColorStatus(DriverContext *ctx, uint32_t id, void *record, uint32_t)
{
    if (uint32_t gate = ApiGateCapability(id))
        if (!ApiIsCapabilityOffered(ctx, gate))
            return -1;
    if (id == 34) {
        uint32_t code = 0;
        if (!ApiGetResolution(ctx, &code))
            return -1;
        if (record)
            ApiRecPut(record, 4, code);
        return 32;
    }
    if (!record)
        return 32;
    const StatusRecord *row = ApiFindStatusRecord(id);
    if (id == 35) {
        for (uint32_t i = 0; i < 4; i++)
            ApiRecPut(record, 4 + 4 * i, ApiItem(ctx, (uint16_t)(ITEM_ndmPlaneUseCMYKCyan + i)));
    } else if (id == 43) {
        for (uint32_t i = 0; i < 3; i++) {
            ApiRecPut16(record, 8 + 2 * i, ApiItem16(ctx, kBalance[i]));
            // The general values fill offsets 8 to 13, then each object takes six bytes. Object 2
            // with the third colour lands at 14 + 12 + 4 = 30, which exactly fills the 32-byte
            // record.
            for (uint32_t object = 0; object < 3; object++)
                ApiRecPut16(record, 14 + 6 * object + 2 * i, ApiItem16(ctx, ApiMapAdjustItemFor(ctx, kBalance[i], object)));
        }
    } else if (id == 262) {
        int prints = ApiIsCapabilityOffered(ctx, 266), balances = ApiIsCapabilityOffered(ctx, 268);
        ApiRecPut(record, 4, ApiItem(ctx, ITEM_ndmPrintMacro));
        ApiRecPut(record, 8, ApiItem(ctx, ITEM_ndmBalanceMacro));
        ApiRecPut(record, 12, ApiItem(ctx, ITEM_ndmUserPrintMacro));
        uint32_t on = ApiItem(ctx, ITEM_ndmUseUserMacro);
        // With balance macros but no print macros, a user macro other than 160 is reported as off.
        // ApiSetMacro has set the balance macro to 32 in that case, and offset 8 reports it.
        if (!prints && balances && ApiItem(ctx, ITEM_ndmUserPrintMacro) != API_MACRO_CURRENT)
            on = 0;
        ApiRecPut(record, 28, on);
    } else if (id == 264) {
        ApiRecPut(record, 4, ApiItem(ctx, ITEM_ndmTonerSave));
        ApiRecPut(record, 28, ApiItem(ctx, ITEM_ndmFuncSelectTonerSave));
    } else if (uint16_t base = ApiAdjustItem(id)) {
        ApiPutVariants(ctx, record, base, 8, 2);
    } else {
        uint16_t item = ApiMatchingItem(id);
        ApiRecPut(record, 4, ApiItem(ctx, item ? item : row ? row->constraintItem : 0));
    }
    return 32;
}
