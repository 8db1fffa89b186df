// Item validity tests and value repair against the compiled model.
#include "val.h"
#include "ctx_types.h"
#include "itm_ids.h"
#include "itm_tables.h"
#include "rule.h"

static uint16_t ValNodeType(const ItemNode *node)
{
    return node ? (uint16_t)(node->type & ~MDL_TYPE_FLAGS) : 0;
}

static int ValIsListType(uint16_t type)
{
    return type == MDL_TYPE_PICKONE || type == MDL_TYPE_PICKMANY || type == MDL_TYPE_PICKPAGE ||
           type == MDL_TYPE_PICKSLOT;
}

// A node marked TypeUnknown does not describe its item's values, also when it lists options for
// the pages (the service switches' node lists its check-list rows).
static int ValIsUnknownNode(const ItemNode *node)
{
    return (node->type & MDL_TYPE_UNKNOWN) != 0;
}

static uint32_t ValMergeFlags(DriverContext *ctx)
{
    return ctx && ctx->work ? ctx->work->mergeFlags : 0;
}

int ValIsOptionListed(const OptionRecord *options, int32_t value)
{
    // Only the low 16 bits are compared, so -1 matches an option id of 0xFFFF and 65537 matches 1.
    for (const OptionRecord *o = options; o; o = o->next)
        if ((uint16_t)o->optionId == (uint16_t)value)
            return 1;
    return 0;
}

int ValIsBooleanValue(int32_t value) { return value == 0 || value == 1; }

// Both ends belong to the range. A null range accepts no value, so a numeric node without values
// makes each value illegal.
int ValIsInNumericRange(const NumericRange *range, int32_t value)
{
    return range && range->minimum <= value && value <= range->maximum;
}

// Matches as ValIsOptionListed does, but hands back the record because the rule tests need its
// optionId; the first match wins.
static const OptionRecord *ValFindOption(const OptionRecord *options, int32_t value)
{
    for (const OptionRecord *o = options; o; o = o->next)
        if ((uint16_t)o->optionId == (uint16_t)value)
            return o;
    return nullptr;
}

// Groups the N-up type numbers by kind, for example 34 to 2 and 163 to 10. A result of 0 means the
// type has no kind, and ValSyncNupKind then leaves the stored kind alone.
int ValNupKindOfType(int32_t type, int *out)
{
    if (out)
        *out = type == 3 ? 2 : 1;
    switch (type) {
    case 1: case 2: case 3: return 1;
    case 33: case 34: case 37: case 38: return 2;
    case 65: case 66: case 69: case 70: return 3;
    case 97: case 98: case 101: case 102: return 4;
    case 129: case 130: return 11;
    case 161: case 162: case 163: case 164: return 10;
    case 32769: case 32770: case 32771: return 9;
    }
    return 0;
}

// Keeps the N-up kind in line with a tested N-up type while N-up is switched on.
static void ValSyncNupKind(DriverContext *ctx, int32_t type, int disabled)
{
    int32_t k = (int32_t)ItmGetRaw(ctx, ITEM_ndmNUPPOSTKind);
    int b = ValNupKindOfType(type, nullptr);
    int portrait = ItmGetRaw(ctx, ITEM_dmOrientation) == 1;
    uint32_t oneUp = portrait ? 1 : 3;
    // Takes over the tested type's kind; for kind 1 the type is also set from the orientation.
    // With kind 2 stored, testing type 65 sets kind 3 and leaves the type as it is.
    auto adopt = [&]() {
        if (b)
            ItmSetRaw(ctx, ITEM_ndmNUPPOSTKind, (uint32_t)b);
        if (b == 1)
            ItmSetRaw(ctx, ITEM_ndmNUPType, oneUp);
    };
    switch (k) {
    case 1:
        if (b == 1 && disabled)
            ItmSetRaw(ctx, ITEM_ndmNUPType, oneUp);
        else if (b != 1 && b != 0)
            ItmSetRaw(ctx, ITEM_ndmNUPPOSTKind, (uint32_t)b);
        break;
    case 2: case 3: case 4: case 9:
        if (b != k)
            adopt();
        break;
    // When the kinds agree but a rule disables the type, kinds 10 and 11 fall back to a fixed type
    // for the orientation, here 161 or 163.
    case 10:
        if (b != 10)
            adopt();
        else if (disabled)
            ItmSetRaw(ctx, ITEM_ndmNUPType, portrait ? 161 : 163);
        break;
    case 11:
        if (b != 11)
            adopt();
        else if (disabled)
            ItmSetRaw(ctx, ITEM_ndmNUPType, portrait ? 129 : 130);
        break;
    }
}

// The on/off item that goes with a type item, or 0.
static uint16_t ValCompanionOf(uint16_t item)
{
    switch (item) {
    case ITEM_ndmDuplexType: return ITEM_ndmFuncSelectDuplex;
    case 120: return 62;   // punch type / punch on
    case 121: return 63;   // staple type / staple on
    case 511: return 78;   // fold type / fold on
    case 522: return 516;  // copy-protect tile mask / mask pattern on
    }
    return 0;
}

// A switch counts as on only when its node is unblocked and its raw value is not 0.
// ValCheckByNodeType therefore lets a rule-disabled type pass while its switch is off.
static int ValCompanionActive(DriverContext *ctx, uint16_t companion)
{
    return RuleFindUnblockedNode(companion, ctx, 3) && ItmGetRaw(ctx, companion) != 0;
}

// The record whose value table translates an item's values: its own, or, for an item the model
// describes as the identity of another (the vertical resolution of the horizontal one), the
// named item's, whose options the node shares.
static ItemRecord *ValValueTableRecord(DriverContext *ctx, ItemRecord *rec, const ItemNode *node)
{
    if (!rec || (rec->info && rec->info->values) || !node || !(node->type & MDL_TYPE_IDENTITY) ||
        !node->variant)
        return rec;
    ItemRecord *named = ItmFindRecordByKeyword(ctx, node->variant);
    return named && named->info && named->info->values ? named : rec;
}

// Judges a value by the node's type. For list types the raw value is translated to a logical one,
// then needs a matching option, and only then are the rules asked; the item-specific cases return
// early and bypass the general rule tests. Testing an N-up type can also write settings, so this
// is not a pure query.
static int ValCheckByNodeType(ItemRecord *rec, uint16_t item, int32_t value, DriverContext *ctx,
                              const ItemNode *node)
{
    uint16_t type = ValNodeType(node);
    if (ValIsListType(type)) {
        int32_t logical = value;
        rec = ValValueTableRecord(ctx, rec, node);
        if (rec && rec->info && rec->info->values) {
            logical = (int32_t)ItmRawToValue(ctx, rec, (uint32_t)value);
            // An unchanged result can come from a value that maps to itself or from one the table
            // lacks, so the table is searched to tell them apart.
            if (logical == value && !ItmIsRawListed(ctx, rec, (uint32_t)value))
                return VAL_ILLEGAL;
        }
        const OptionRecord *options = (const OptionRecord *)node->values;
        // Without an option list there is nothing to match, and only a logical value of 0 is
        // refused.
        if (!options)
            return logical != 0 ? VAL_LEGAL : VAL_ILLEGAL;
        const OptionRecord *option = ValFindOption(options, logical);
        if (!option)
            return VAL_ILLEGAL;
        uint16_t optionId = (uint16_t)option->optionId;
        // A listed N-up type is legal even when a rule disables it; while N-up is on,
        // ValSyncNupKind adjusts the stored kind and type instead.
        if (item == ITEM_ndmNUPType) {
            if (RuleFindUnblockedNode(ITEM_ndmFuncSelectNup, ctx, 3) &&
                ItmGetRaw(ctx, ITEM_ndmFuncSelectNup) != 0)
                ValSyncNupKind(ctx, logical, RuleEvalDisabled(ctx, node, optionId));
            return VAL_LEGAL;
        }
        uint16_t companion = ValCompanionOf(item);
        if (companion) {
            if (ValCompanionActive(ctx, companion) && RuleEvalDisabled(ctx, node, optionId))
                return VAL_DISABLED;
            return VAL_LEGAL;
        }
        // A user colour-matching entry is kept as stored (200 + n): its option is left out of
        // the lists by a rule, and an entry deleted since is mended by the module.
        int colourItem = item == ITEM_ndmColorMatchingMode ||
                         (item >= ITEM_wdmColorMatchingText && item <= ITEM_wdmColorMatchingImage);
        // This comes after the option lookup, so where the node has options, a number without one
        // is still illegal.
        if (colourItem && value >= 200 && value <= 215)
            return VAL_LEGAL;
        // Disabled is asked first: an option both disabled and hidden is refused, while one that
        // is only hidden passes as legal in ValCheckValue.
        if (RuleEvalDisabled(ctx, node, optionId))
            return VAL_DISABLED;
        if (RuleEvalHidden(ctx, node, optionId))
            return VAL_HIDDEN;
        return VAL_LEGAL;
    }
    if (type == MDL_TYPE_BOOLEAN)
        return ValIsBooleanValue(value) ? VAL_LEGAL : VAL_ILLEGAL;
    if (type == MDL_TYPE_NUMERIC)
        return ValIsInNumericRange((const NumericRange *)node->values, value) ? VAL_LEGAL : VAL_ILLEGAL;
    return VAL_LEGAL;
}

int ValCheckValue(ItemRecord *rec, uint16_t item, int32_t value, DriverContext *ctx)
{
    const ItemNode *node = RuleFindNodeForItem(item, ctx);
    int answer = ValCheckNodeValue(rec, item, value, ctx, node);
    return answer == VAL_LEGAL || answer == VAL_HIDDEN;
}

void ValResetItemToDefault(DriverContext *ctx, ItemRecord *rec)
{
    if (!rec)
        return;
    // The model default is a logical value. When the value table is borrowed from another record,
    // the default must be made raw through that table and stored raw, because rec has no table of
    // its own to translate with.
    uint32_t logical = (uint32_t)RuleGetDefaultValue((uint32_t)rec->id, ctx);
    ItemRecord *table = ValValueTableRecord(ctx, rec, RuleFindNodeForItem(rec->id, ctx));
    if (table != rec)
        ItmStoreRaw(ctx, rec, ItmValueToRaw(ctx, table, logical));
    else
        ItmStoreValue(ctx, rec, logical);
}

// The record and node of an item, or the item-level answer that stops the test.
static int ValLookup(uint16_t item, DriverContext *ctx, ItemRecord **rec, const ItemNode **node)
{
    *rec = ItmFindRecord(ctx, item);
    if (!*rec || !(*rec)->keywordId)
        return VAL_ITEM_UNDESCRIBED;
    *node = RuleFindNodeForItem(item, ctx);
    if (!*node || ValIsUnknownNode(*node))
        return VAL_ITEM_NO_NODE;
    return -1;
}

// Preset numbers: 119-134 stand for 0-15 and 118 for 255; a value neither 0-127 nor with a
// low byte of 255 is reset to 0.
static void ValRepairPresetNo(DriverContext *ctx, int32_t v)
{
    // The mapped number serves the test alone and is not stored: 130 becomes 11 and the item keeps
    // its value, while 200 fails and the item is reset to 0.
    if (v >= 119 && v <= 134)
        v -= 119;
    else if (v == 118)
        v = 255;
    if ((v < 0 || v > 127) && (v & 0xFF) != 255)
        ItmSetRaw(ctx, ITEM_ndmPresetNo, 0);
}

// Mends the item in the settings when the value fails the node test. VAL_ITEM_LEGAL comes back
// both for a value that passed and after a repair, so the caller cannot tell whether something was
// stored. Items the model does not describe return 2 or 3 and are left alone.
int ValRepairItemValue(uint16_t item, int32_t value, DriverContext *ctx)
{
    ItemRecord *rec;
    const ItemNode *node = nullptr;
    int stop = ValLookup(item, ctx, &rec, &node);
    if (stop >= 0)
        return stop;
    int answer = ValCheckNodeValue(rec, item, value, ctx, node);
    if (answer == VAL_LEGAL || answer == VAL_HIDDEN)
        return VAL_ITEM_LEGAL;
    if (item == ITEM_ndmPresetNo) {
        ValRepairPresetNo(ctx, value);
        return VAL_ITEM_LEGAL;
    }
    uint32_t flags = ValMergeFlags(ctx);
    // Only a rule-disabled value is kept by this flag; a value the model does not list still falls
    // through to the default.
    if (answer == VAL_DISABLED && (flags & VAL_MERGE_KEEP_DISABLED))
        return VAL_ITEM_LEGAL;
    if ((flags & VAL_MERGE_CLAMP_SCALE) && (item == ITEM_ndmScaleH || item == ITEM_ndmScaleV) &&
        ValNodeType(node) == MDL_TYPE_NUMERIC && node->values) {
        // A numeric value fails only by lying outside its range, so one of the two limits applies
        // here: with a range of 25 to 400, a scale of 500 is stored as 400 instead of the default.
        const NumericRange *range = (const NumericRange *)node->values;
        if (value < range->minimum) {
            ItmStoreValue(ctx, rec, (uint32_t)range->minimum);
            return VAL_ITEM_LEGAL;
        }
        if (value > range->maximum) {
            ItmStoreValue(ctx, rec, (uint32_t)range->maximum);
            return VAL_ITEM_LEGAL;
        }
    }
    ValResetItemToDefault(ctx, rec);
    return VAL_ITEM_LEGAL;
}

// Makes the same test as ValRepairItemValue without the repair. The answers 2 and 3 are non-zero
// too, so a caller must compare with VAL_ITEM_LEGAL rather than test for truth.
int ValIsItemValueLegal(uint16_t item, int32_t value, DriverContext *ctx)
{
    ItemRecord *rec;
    const ItemNode *node = nullptr;
    int stop = ValLookup(item, ctx, &rec, &node);
    if (stop >= 0)
        return stop;
    int answer = ValCheckNodeValue(rec, item, value, ctx, node);
    return answer == VAL_LEGAL || answer == VAL_HIDDEN;
}

int ValTestFieldValue(uint16_t item, int32_t value, DriverContext *ctx)
{
    ItemRecord *rec;
    const ItemNode *node = nullptr;
    int stop = ValLookup(item, ctx, &rec, &node);
    if (stop >= 0)
        return stop;
    return ValCheckValue(rec, item, value, ctx);
}

int ValCheckFieldValue(uint16_t item, int32_t value, DriverContext *ctx)
{
    ItemRecord *rec;
    const ItemNode *node = nullptr;
    int stop = ValLookup(item, ctx, &rec, &node);
    if (stop >= 0)
        return stop;
    if (ValCheckValue(rec, item, value, ctx))
        return VAL_ITEM_LEGAL;
    // For a list item with its own value table, a value refused above still passes if the table
    // has it, and an unlisted one is reported as illegal with no reset. The cases below repair the
    // item and report it legal.
    if (ValIsListType(ValNodeType(node)) && rec->info && rec->info->values)
        return ItmIsRawListed(ctx, rec, (uint32_t)value) ? VAL_ITEM_LEGAL : VAL_ITEM_ILLEGAL;
    if (item == ITEM_ndmPresetNo)
        ValRepairPresetNo(ctx, value);
    else
        ValResetItemToDefault(ctx, rec);
    return VAL_ITEM_LEGAL;
}

// ---- public fields -----------------------------------------------------------------------

// The model's answer when it describes the field, else -1.
static int ValModelAnswer(uint16_t item, int32_t value, DriverContext *ctx)
{
    int answer = ValTestFieldValue(item, value, ctx);
    return answer == VAL_ITEM_LEGAL || answer == VAL_ITEM_ILLEGAL ? answer : -1;
}

// Defines one field test. The rule text is pasted into the function, so it can use value, and it
// is evaluated only when the model has no answer; a refusal by the model is final.
#define VAL_FIELD(name, item, rule)                                   \
    int name(int32_t value, DriverContext *ctx)                       \
    {                                                                 \
        int answer = ValModelAnswer(item, value, ctx);                \
        if (answer >= 0)                                              \
            return answer;                                            \
        return (rule) ? 1 : 0;                                        \
    }

// With no model answer, source 12 passes by the range and 20 only if the built-in list has it.
// ValIsPaperSizeLegal has the rule 0, so it depends on the model alone.
VAL_FIELD(ValIsSourceLegal, ITEM_dmDefaultSource,
          (value >= 1 && value <= 15) || ValIsInBuiltinList(ITEM_dmDefaultSource, value))
VAL_FIELD(ValIsOrientationLegal, ITEM_dmOrientation, value == 1 || value == 2)
VAL_FIELD(ValIsPaperSizeLegal, ITEM_dmPaperSize, 0)
VAL_FIELD(ValIsDuplexLegal, ITEM_dmDuplex, value >= 1 && value <= 3)
VAL_FIELD(ValIsColorLegal, ITEM_dmColor, value == 1 || value == 2)
VAL_FIELD(ValIsTtOptionLegal, ITEM_dmTTOption, value >= 1 && value <= 4)
VAL_FIELD(ValIsIcmMethodLegal, ITEM_dmICMMethod,
          (value >= 1 && value <= 4) || ValIsInBuiltinList(ITEM_dmICMMethod, value))
VAL_FIELD(ValIsIcmIntentLegal, ITEM_dmICMIntent,
          value == 1 || value == 2 || ValIsInBuiltinList(ITEM_dmICMIntent, value))
VAL_FIELD(ValIsMediaTypeLegal, ITEM_dmMediaType,
          (value >= 1 && value <= 3) || ValIsInBuiltinList(ITEM_dmMediaType, value))
VAL_FIELD(ValIsDitherTypeLegal, ITEM_dmDitherType,
          (value >= 1 && value <= 4) || value == 10 || ValIsInBuiltinList(ITEM_dmDitherType, value))
VAL_FIELD(ValIsPrintQualityLegal, ITEM_dmPrintQuality,
          ValIsInBuiltinList(ITEM_dmPrintQuality, value))

int ValIsFormNameLegal(int32_t, DriverContext *) { return 1; }

int ValIsSymbolicQuality(int32_t value) { return value >= -4 && value <= -1; }

int ValIsPaperCode(int32_t value)
{
    // Codes 1 to 118 are the predefined Windows DMPAPER sizes; other codes must be in the built-in
    // list.
    return (value >= 1 && value <= 118) || ValIsInBuiltinList(ITEM_dmPaperSize, value);
}

int ValIsSameAsSourcePaper(int32_t value) { return value == 1024; }

// ---- paper codes of the user slots ------------------------------------------------------------

int ValIsCustomPaperCode(int32_t code)
{
    return (code >= 384 && code <= 393) || code == 448 || code == 256;
}

int ValIsUserPaper(int32_t code, DriverContext *)
{
    return code != 0 && ValIsCustomPaperCode(code);
}

int ValCheckNodeValue(ItemRecord *rec, uint16_t item, int32_t value, DriverContext *ctx,
                      const ItemNode *node)
{
    // Without a node the value is illegal before the exceptions below are looked at, so they widen
    // a described item only.
    if (!node)
        return VAL_ILLEGAL;
    int result = ValCheckByNodeType(rec, item, value, ctx, node);
#if !NOVX_WITH_UI
    // The API DLL takes the user macro that saves a quality set (160) and the colour mode 255
    // whatever the model's options say.
    if ((item == ITEM_ndmUserPrintMacro && value == 160) || (item == ITEM_ndmColorMode && value == 255))
        return VAL_LEGAL;
#endif
    return result;
}

int ValCheckItemValue(ItemRecord *rec, uint16_t item, int32_t value, DriverContext *ctx)
{
    return ValCheckNodeValue(rec, item, value, ctx, RuleFindNodeForItem(item, ctx));
}
