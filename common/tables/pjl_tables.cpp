// The PJL command engine's tables of this model.
#include "pjl.h"
#include "itm_ids.h"

// Holds the constant tables that drive the PJL output and hands them out through getters. The
// lists pair a count with a row pointer, so readers are bounded by the count and there is no end
// row. The data is static and const, so callers may keep the pointers and must not free them.
static const uint32_t kRequiredItems[] = {ITEM_dmPaperSize, ITEM_dmOrientation, ITEM_ndmOutPaperSize,
                                          ITEM_dmDefaultSource};
// The count is written by hand and must follow the number of entries in kRequiredItems.
static const PjlItemList kRequired = {4, kRequiredItems};

static const PjlAliasPair kAliasPairs[] = {{ITEM_ndmFuncSelectSort, ITEM_ndmSortType}};
static const PjlAliasTable kAliases = {1, kAliasPairs};

// Row order matters because skip counts following rows: the WmPage row has skip 2, which covers
// WmStartPage and WmEndPage right below it. A row inserted between them would shift what is
// skipped. By the kind key a text watermark uses the rows with 0 and 16, an image watermark those
// with 1 and 16. In the literal row the last field is an index into kWatermarkTexts, not an item.
static const WatermarkCommandRow kWatermarkRows[] = {
    {0, 0, PJL_VALUE_TEXT, ITEM_wdmWmChar},
    {1, 0, PJL_VALUE_TEXT, ITEM_wdmWmImage},
    {16, 2, PJL_VALUE_BOOL, ITEM_wdmWmPage},
    {16, 0, PJL_VALUE_NUMBER, ITEM_wdmWmStartPage},
    {16, 0, PJL_VALUE_NUMBER, ITEM_wdmWmEndPage},
    {16, 0, PJL_VALUE_LITERAL, 0},
    {16, 0, PJL_VALUE_LIST, ITEM_wdmWmPosi},
    {16, 0, PJL_VALUE_BOOL, ITEM_wdmWmOpaque},
    {0, 0, PJL_VALUE_NUMBER, ITEM_wdmWmDensity},
    {1, 0, PJL_VALUE_NUMBER, ITEM_wdmWmFontScale},
    {0, 0, PJL_VALUE_LIST, ITEM_wdmWmEffect},
    {0, 0, PJL_VALUE_NUMBER, ITEM_wdmWmAngle},
    {0, 0, PJL_VALUE_TEXT, ITEM_wdmWmFontName},
    {0, 0, PJL_VALUE_NUMBER, ITEM_wdmWmFontPoint},
    {0, 0, PJL_VALUE_LIST, ITEM_wdmWmFontStyle},
    {0, 0, PJL_VALUE_NUMBER, ITEM_wdmWmColorR},
    {0, 0, PJL_VALUE_NUMBER, ITEM_wdmWmColorG},
    {0, 0, PJL_VALUE_NUMBER, ITEM_wdmWmColorB},
};
static const PjlWatermarkTable kWatermarks = {sizeof kWatermarkRows / sizeof kWatermarkRows[0], kWatermarkRows};

static const char *const kWatermarkTexts[] = {"WMKORDER", "PAPER"};

const PjlItemList *PjlGetRequiredItemList(void) { return &kRequired; }
const PjlAliasTable *PjlGetItemAliasTable(void) { return &kAliases; }
const PjlWatermarkTable *PjlGetWatermarkCommandTable(void) { return &kWatermarks; }

const char *PjlGetWatermarkText(int32_t index)
{
    // The bound 2 is the length of kWatermarkTexts and has to grow with it; negative indexes give
    // null as well.
    return index >= 0 && index < 2 ? kWatermarkTexts[index] : nullptr;
}
