// Built-in value lists (the raw values an item may take in this model) and value sets (groups
// of items or values the model names by number).
#pragma once
#include <stdint.h>
#include "val_builtin_lists.h"

// A numbered set of values (the item field is -1; the final row is {0, 0, null}).
struct ValueSet {
    int16_t item;
    uint32_t count;
    const int32_t *values;
};

const ValueSet *ValGetValueSetTable(uint32_t *count);
const BuiltinValueList *ValFindBuiltinList(int16_t item);
int ValIsInBuiltinList(int16_t item, int32_t value);
int ValIsInList(const BuiltinValueList *row, int32_t value);
const ValueSet *ValGetValueSet(uint32_t i);
int ValIsInValueSet(uint32_t i, int32_t value);

// ---- validity tests, repair and the default walk ----------------------------------------------
#include "itm_access.h"

struct DriverContext;
struct ItemNode;
struct ItemRecord;
struct OptionRecord;
struct NumericRange;

// Answers of the node test.
enum ValNodeAnswer { VAL_ILLEGAL = 0, VAL_LEGAL = 1, VAL_DISABLED = 4, VAL_HIDDEN = 5 };
// Answers of the item-level tests.
enum ValItemAnswer {
    VAL_ITEM_ILLEGAL = 0, VAL_ITEM_LEGAL = 1, VAL_ITEM_UNDESCRIBED = 2, VAL_ITEM_NO_NODE = 3
};

// Merge flag bits the repair reads.
#define VAL_MERGE_KEEP_DISABLED 0x80000u
#define VAL_MERGE_CLAMP_SCALE   0x40000000u

int ValCheckNodeValue(ItemRecord *rec, uint16_t item, int32_t value, DriverContext *ctx,
                      const ItemNode *node);
int ValCheckValue(ItemRecord *rec, uint16_t item, int32_t value, DriverContext *ctx);
// ValCheckNodeValue with the item's compiled node.
int ValCheckItemValue(ItemRecord *rec, uint16_t item, int32_t value, DriverContext *ctx);
int ValIsOptionListed(const OptionRecord *options, int32_t value);
int ValIsBooleanValue(int32_t value);
int ValIsInNumericRange(const NumericRange *range, int32_t value);

int ValRepairItemValue(uint16_t item, int32_t value, DriverContext *ctx);
int ValIsItemValueLegal(uint16_t item, int32_t value, DriverContext *ctx);
int ValCheckFieldValue(uint16_t item, int32_t value, DriverContext *ctx);
int ValTestFieldValue(uint16_t item, int32_t value, DriverContext *ctx);

// Legality of public fields (the model decides; fixed rules when it does not describe them).
int ValIsSourceLegal(int32_t value, DriverContext *ctx);
int ValIsOrientationLegal(int32_t value, DriverContext *ctx);
int ValIsPaperSizeLegal(int32_t value, DriverContext *ctx);
int ValIsFormNameLegal(int32_t value, DriverContext *ctx);
int ValIsDuplexLegal(int32_t value, DriverContext *ctx);
int ValIsColorLegal(int32_t value, DriverContext *ctx);
int ValIsTtOptionLegal(int32_t value, DriverContext *ctx);
int ValIsIcmMethodLegal(int32_t value, DriverContext *ctx);
int ValIsIcmIntentLegal(int32_t value, DriverContext *ctx);
int ValIsMediaTypeLegal(int32_t value, DriverContext *ctx);
int ValIsDitherTypeLegal(int32_t value, DriverContext *ctx);
int ValIsPrintQualityLegal(int32_t value, DriverContext *ctx);
int ValIsSymbolicQuality(int32_t value);
int ValIsPaperCode(int32_t value);
int ValIsSameAsSourcePaper(int32_t value);

// Paper codes of the user paper slots.
int ValIsUserPaper(int32_t code, DriverContext *ctx);
int ValIsCustomPaperCode(int32_t code);
int ValNupKindOfType(int32_t type, int *out);

// Store the model default of the item as its logical value.
void ValResetItemToDefault(DriverContext *ctx, ItemRecord *rec);

// ---- the default walk ------------------------------------------------------------------------

typedef int (*ValDefaultHandler)(uint16_t item, ItmRaw raw, ItemRecord *rec, uint32_t rowDefault,
                                 int mode, DriverContext *ctx);
struct DefaultHandlerRow {
    uint32_t item;
    ValDefaultHandler handler;
    uint32_t rowDefault;
};
// Walk modes: 1 building defaults, 2 after a merge.
#define VAL_WALK_DEFAULTS 1
#define VAL_WALK_MERGE 2

const DefaultHandlerRow *ValGetDefaultTable(uint32_t *count);
// The range the walk keeps an item in when the model does not describe it (its row's handler
// tests a range); 0 for an item whose row tests none.
int ValGetDefaultRange(uint16_t item, int32_t *low, int32_t *high);
void ValRunDefaultTable(void *devmode, DriverContext *ctx, int mode);
