// The chapter table: rows kept in the work area, read from and written to the per-printer INI
// and settings files, the trays the rows use, the device's default chapter trays, the rule
// check of the rows and the media types the covers share.
#include "ucf_chapter.h"
#include "bidi.h"
#include "ctx_types.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_events.h"
#include "itm_ids.h"
#include "mem.h"
#include "path.h"
#include "rule.h"
#include "stg.h"
#include "stg_apply.h"
#include <string.h>

// Keeps the chapter rows in a table in the work area and moves them between that table, INI keys
// and setting items. Access goes through UcfChapterTable, which makes or grows the table on
// demand, so a row pointer can go stale when a later call finds a larger wdmChapterMax.
// wdmChapterNum and wdmChapterMax must be set before rows are loaded, because they decide how many
// are read. A row with page 0 ends the walk when trays are collected or rows saved. The rule check
// borrows the wdmChapterTray and wdmChapterPrint items and puts their values back.
static int32_t UcfChapterWantedRows(DriverContext *ctx)
{
    int32_t max = (int32_t)ItmGetRaw(ctx, ITEM_wdmChapterMax);
    if (max < 0)
        max = 0;
    // The limit is applied before the 1 is added, so the sum cannot overflow and the largest table
    // has 1024 + 1 = 1025 rows.
    if (max > UCF_CHAPTER_MAX_ROWS)
        max = UCF_CHAPTER_MAX_ROWS;
    return max + 1;
}

// The work area owns the table and callers only borrow the pointer. A lower wdmChapterMax does not
// shrink it: the count handed out is that of the rows allocated, which may be more than the
// setting asks for.
ChapterRow *UcfChapterTable(DriverContext *ctx, int32_t *rows)
{
    if (rows)
        *rows = 0;
    if (!ctx || !ctx->work)
        return NULL;
    WorkArea *w = ctx->work;
    int32_t wanted = UcfChapterWantedRows(ctx);
    // A larger wdmChapterMax read later grows the table; rows in it are kept.
    if (!w->chapterRows || w->chapterCount < wanted) {
        // Zeroed memory makes the added rows empty, as page 0 marks an empty row. If the
        // allocation fails while a table exists, the old table and its old count stay in use.
        ChapterRow *grown = (ChapterRow *)MemAllocZero((size_t)wanted * sizeof(ChapterRow));
        if (grown && w->chapterRows)
            memcpy(grown, w->chapterRows, (size_t)w->chapterCount * sizeof(ChapterRow));
        if (grown) {
            // The old block may go only now, after its rows were copied; pointer and count then
            // change together so that the count matches the block.
            MemFree(w->chapterRows);
            w->chapterRows = grown;
            w->chapterCount = wanted;
        } else if (!w->chapterRows) {
            return NULL;
        }
    }
    if (rows)
        *rows = w->chapterCount;
    return (ChapterRow *)w->chapterRows;
}

ChapterRow *UcfChapterGetRow(DriverContext *ctx, int32_t index)
{
    if (!ctx || !ctx->work || index < 0 || index >= (int32_t)ItmGetValue(ctx, ITEM_wdmChapterNum))
        return NULL;
    int32_t rows = 0;
    ChapterRow *table = UcfChapterTable(ctx, &rows);
    // The count comes from the settings; the table is only as long as it was made.
    return table && index < rows ? &table[index] : NULL;
}

int32_t UcfChapterGetCount(DriverContext *ctx)
{
    return (int32_t)ItmGetRaw(ctx, ITEM_wdmChapterNum);
}

// Without a table rows is 0, so max comes out as 0 and a loop over it does nothing. With
// wdmChapterMax at 2000 the table has 1025 rows and max becomes 1024, which leaves row 1024
// untouched as the end mark.
ChapterRow *UcfChapterRowsForMax(DriverContext *ctx, int32_t *max)
{
    int32_t rows = 0;
    ChapterRow *table = UcfChapterTable(ctx, &rows);
    *max = (int32_t)ItmGetRaw(ctx, ITEM_wdmChapterMax);
    if (*max < 0)
        *max = 0;
    // The last row made is always a terminator.
    if (*max > rows - 1)
        *max = rows > 0 ? rows - 1 : 0;
    return table;
}

// This is a test on a range of IDs, not on a list: an item whose ID lies between these two counts
// as a chapter item, so the numbering of the IDs matters here.
int UcfChapterIsChapterItem(DriverContext *, const ItemRecord *rec)
{
    return rec && rec->id >= ITEM_wdmChapterNum && rec->id <= ITEM_wdmChapterUseTray8;
}

// ---- rows in INI files -----------------------------------------------------------------------

wchar_t *UcfChapterRowKey(DriverContext *, wchar_t *key, size_t size, int32_t row, int field)
{
    // The last name is the fallback, so a field number other than the four tested gives the
    // wdmChapterPrint key.
    const wchar_t *name = field == UCF_CHAPTER_FIELD_PAGE    ? L"wdmChapterPage"
                          : field == UCF_CHAPTER_FIELD_TRAY  ? L"wdmChapterTray"
                          : field == UCF_CHAPTER_FIELD_KIND  ? L"wdmChapterKind"
                          : field == UCF_CHAPTER_FIELD_RANGE ? L"wdmChapterPageRange"
                                                             : L"wdmChapterPrint";
    // The longest name has 19 characters and a number at most 11, so a key needs 31 places with
    // its terminator and fits the 40 that the callers here provide.
    swprintf(key, size, L"%ls%d", name, row + 1);
    return key;
}

// Only reads can choose the language section; the two write functions name the printer section
// themselves.
static const wchar_t *UcfChapterSection(DriverContext *ctx, uint32_t readFlags)
{
    return (readFlags & UCF_CHAPTER_READ_LANG) ? IniGetLangSectionAlt(ctx) : IniGetPrinterSection(ctx);
}

int32_t UcfChapterReadRowField(DriverContext *ctx, int32_t row, int field, const wchar_t *file,
                               uint32_t readFlags)
{
    if (!ctx || !ctx->work)
        return 0;
    wchar_t key[40];
    UcfChapterRowKey(ctx, key, 40, row, field);
    // The default handed over is 0, so a row whose page key is missing comes back as an empty row.
    return IniReadInt(UcfChapterSection(ctx, readFlags), key, 0, file ? file : PathGetPrinterIni(ctx));
}

void UcfChapterReadRowRange(DriverContext *ctx, int32_t row, int field, const wchar_t *file,
                            wchar_t *buffer, uint32_t readFlags)
{
    if (!buffer)
        return;
    // Emptied before the context is tested, so the caller has a valid string even when nothing is
    // read.
    buffer[0] = 0;
    if (!ctx || !ctx->work)
        return;
    wchar_t key[40];
    UcfChapterRowKey(ctx, key, 40, row, field);
    IniReadString(UcfChapterSection(ctx, readFlags), key, L"", buffer, UCF_CHAPTER_RANGE_CHARS,
                  file ? file : PathGetPrinterIni(ctx));
    buffer[UCF_CHAPTER_RANGE_CHARS - 1] = 0;
}

void UcfChapterWriteRowField(DriverContext *ctx, int32_t row, int field, int32_t value, const wchar_t *file)
{
    if (!ctx || !ctx->work)
        return;
    wchar_t key[40], text[16];
    UcfChapterRowKey(ctx, key, 40, row, field);
    swprintf(text, 16, L"%d", value);
    IniWriteString(IniGetPrinterSection(ctx), key, text, file ? file : PathGetPrinterIni(ctx));
}

void UcfChapterWriteRowRange(DriverContext *ctx, int32_t row, int field, const wchar_t *text,
                             const wchar_t *file)
{
    if (!ctx || !ctx->work)
        return;
    wchar_t key[40], value[UCF_CHAPTER_RANGE_CHARS];
    UcfChapterRowKey(ctx, key, 40, row, field);
    // wcsncpy adds no terminator when the text fills the space, hence the next line. At most 15
    // characters are kept, and a null text is written as an empty value.
    wcsncpy(value, text ? text : L"", UCF_CHAPTER_RANGE_CHARS - 1);
    value[UCF_CHAPTER_RANGE_CHARS - 1] = 0;
    IniWriteString(IniGetPrinterSection(ctx), key, value, file ? file : PathGetPrinterIni(ctx));
}

// Rows from wdmChapterNum up to the maximum are cleared, so none survive from an earlier load. The
// answer is the setting itself, not the number of rows read: with wdmChapterNum 5 and a maximum of
// 3, three rows are read and 5 is returned.
int32_t UcfChapterLoadRows(DriverContext *ctx, const wchar_t *file, uint32_t readFlags)
{
    int32_t n = UcfChapterGetCount(ctx);
    int32_t max = 0;
    ChapterRow *table = UcfChapterRowsForMax(ctx, &max);
    for (int32_t i = 0; table && i < max; i++) {
        ChapterRow *row = &table[i];
        *row = ChapterRow{};
        if (i >= n)
            continue;
        row->page = (int16_t)UcfChapterReadRowField(ctx, i, UCF_CHAPTER_FIELD_PAGE, file, readFlags);
        row->kind = (uint8_t)UcfChapterReadRowField(ctx, i, UCF_CHAPTER_FIELD_KIND, file, readFlags);
        row->tray = (int16_t)UcfChapterReadRowField(ctx, i, UCF_CHAPTER_FIELD_TRAY, file, readFlags);
        row->print = (uint8_t)UcfChapterReadRowField(ctx, i, UCF_CHAPTER_FIELD_PRINT, file, readFlags);
        UcfChapterReadRowRange(ctx, i, UCF_CHAPTER_FIELD_RANGE, file, row->range, readFlags);
    }
    return n;
}

// UcfChapterGetRow ends the loop at wdmChapterNum or at the end of the table, so the raw maximum
// needs no clamp here.
void UcfChapterSaveRows(DriverContext *ctx, const wchar_t *file)
{
    int32_t max = (int32_t)ItmGetRaw(ctx, ITEM_wdmChapterMax);
    for (int32_t i = 0; i < max; i++) {
        const ChapterRow *row = UcfChapterGetRow(ctx, i);
        if (!row)
            break;
        UcfChapterWriteRowField(ctx, i, UCF_CHAPTER_FIELD_PAGE, row->page, file);
        UcfChapterWriteRowField(ctx, i, UCF_CHAPTER_FIELD_KIND, row->kind, file);
        UcfChapterWriteRowField(ctx, i, UCF_CHAPTER_FIELD_TRAY, row->tray, file);
        UcfChapterWriteRowField(ctx, i, UCF_CHAPTER_FIELD_PRINT, row->print, file);
        UcfChapterWriteRowRange(ctx, i, UCF_CHAPTER_FIELD_RANGE, row->range, file);
        // The empty row is written before the loop stops, so the file gets its end mark too, and
        // the count is cut to match. With wdmChapterNum 5 and page 0 in the third row, three rows
        // are written and wdmChapterNum becomes 2.
        if (row->page == 0) {
            ItmSetRaw(ctx, ITEM_wdmChapterNum, (ItmRaw)(uint32_t)i);
            break;
        }
    }
}

// ---- trays -------------------------------------------------------------------------------------

// Tray values and their index among the tray items. The first names its tray with a string of
// its own, every other row by its value.
static const ChapterTrayIndexRow kTrayIndexes[] = {
    {0, 2, 13445},       {1, 3, 3},           {2, 5, 5},           {3, 6, 6},
    {25, 7, 7},          {25, 169, 169},      {25, 800, 800},      {25, 801, 801},
    {27, 4, 4},          {27, 618, 618},      {28, 8, 8},          {29, 823, 823},
    {4, 439, 439},       {4, 866, 866},       {5, 839, 839},       {6, 837, 837},
    {3, 865, 865},       {16, 13260, 13260},  {17, 13261, 13261},  {18, 13262, 13262},
    {19, 13263, 13263},  {14, 13738, 13738},  {14, 13254, 13254},  {15, 13663, 13663},
    {15, 13255, 13255},  {13, 13364, 13364},  {286, 13551, 13551}, {299, 13552, 13552},
    {1, 13624, 13624},   {2, 13625, 13625},   {3, 13626, 13626},   {4, 13627, 13627},
    // The input trays of this model's source list: trays 1 to 4, the large-capacity tray and
    // the mass tray by their own items, the bypass and the automatic choice as above.
    {0, 2060, 2060},     {1, 2061, 2061},     {2, 2062, 2062},     {3, 2063, 2063},
    {4, 2064, 2064},     {5, 2066, 2066},     {27, 2065, 2065},    {25, 2059, 2059},
    // The chapter tray and the front-cover, back-cover and mark-sheet trays: the same trays by
    // their own values; no tray at all and the cover feeder have no tray part.
    {29, 2679, 2679},    {25, 2680, 2680},    {0, 2681, 2681},     {1, 2682, 2682},
    {2, 2683, 2683},     {3, 2684, 2684},     {4, 2685, 2685},     {27, 2686, 2686},
    {5, 2687, 2687},     {29, 2688, 2688},
    {25, 2361, 2361},    {0, 2362, 2362},     {1, 2363, 2363},     {2, 2364, 2364},
    {3, 2365, 2365},     {4, 2366, 2366},     {27, 2367, 2367},    {5, 2368, 2368},
    {29, 2369, 2369},
    {25, 2373, 2373},    {0, 2374, 2374},     {1, 2375, 2375},     {2, 2376, 2376},
    {3, 2377, 2377},     {4, 2378, 2378},     {27, 2379, 2379},    {5, 2380, 2380},
    {29, 2381, 2381},
    {25, 2348, 2348},    {0, 2349, 2349},     {1, 2350, 2350},     {2, 2351, 2351},
    {3, 2352, 2352},     {4, 2353, 2353},     {27, 2354, 2354},    {5, 2355, 2355},
    {29, 2356, 2356},
    {0, 0, 0}};

// Never answers null: an unknown value, or 0, ends on the closing row, so callers test the row's
// value for 0 to see that nothing was found.
const ChapterTrayIndexRow *UcfChapterTrayNameRow(uint16_t value)
{
    const ChapterTrayIndexRow *row = kTrayIndexes;
    while (row->value != 0 && row->value != value)
        row++;
    return row;
}

// 0 is also a real index: value 2 gives 0, and so does a value that is not in the table. Callers
// that must tell the two apart need the row itself.
uint32_t UcfChapterTrayIndexOf(uint16_t value)
{
    const ChapterTrayIndexRow *row = UcfChapterTrayNameRow(value);
    return row->value ? row->index : 0;
}

uint32_t UcfChapterRawTrayIndex(DriverContext *ctx, int32_t rawTray)
{
    ItemRecord *rec = ItmFindRecord(ctx, ITEM_wdmChapterTray);
    if (!rec)
        return 0;
    // The row keeps its tray as a signed 16-bit number. Cutting it to 16 unsigned bits first stops
    // the sign from spreading: -1 is looked up as 0xFFFF, not as 0xFFFFFFFF.
    return UcfChapterTrayIndexOf((uint16_t)ItmRawToValue(ctx, rec, (ItmRaw)(uint32_t)(uint16_t)rawTray));
}

// The bound is needed because shifting a 32-bit 1 by 32 or more is undefined. Index 29 gives
// 0x20000000, index 286 gives 0.
uint32_t UcfChapterTrayBit(uint32_t index)
{
    // Two rows of the table name indexes beyond the tray items; they belong to no tray set.
    return index < UCF_CHAPTER_TRAY_ITEMS ? 1u << index : 0;
}

static const uint16_t kUseTrayItems[UCF_CHAPTER_USE_TRAYS] = {
    ITEM_wdmChapterUseTray1, ITEM_wdmChapterUseTray2, ITEM_wdmChapterUseTray3,
    ITEM_wdmChapterUseTray4, ITEM_wdmChapterUseTray5, ITEM_wdmChapterUseTray6,
    ITEM_wdmChapterUseTray7, ITEM_wdmChapterUseTray8};

// Records the distinct trays of the kind 0 rows, in row order. Trays are compared by index, so two
// raw values for the same tray count once and the first one met is stored. Rows with indexes 0, 1,
// 0 fill two use-tray items and set wdmChapterTrayNum to 2. Items beyond that count keep their old
// values, so readers must go by the count.
void UcfChapterCollectTrays(DriverContext *ctx)
{
    uint32_t seen[UCF_CHAPTER_USE_TRAYS];
    int32_t k = 0;
    for (int32_t i = 0;; i++) {
        const ChapterRow *row = UcfChapterGetRow(ctx, i);
        if (!row || row->page == 0)
            break;
        // A row of another kind is passed over but does not end the walk; only an empty row or the
        // end of the table does.
        if (row->kind != 0)
            continue;
        uint32_t index = UcfChapterRawTrayIndex(ctx, row->tray);
        int known = 0;
        for (int32_t j = 0; j < k; j++)
            known |= seen[j] == index;
        // Eight use-tray items: a ninth tray has nowhere to go.
        if (known || k == UCF_CHAPTER_USE_TRAYS)
            continue;
        seen[k] = index;
        ItmSetRaw(ctx, kUseTrayItems[k++], (ItmRaw)(uint32_t)(uint16_t)row->tray);
    }
    ItmSetRaw(ctx, ITEM_wdmChapterTrayNum, (ItmRaw)(uint32_t)k);
}

// Kind 0 asks for any of the three bits, kinds 1 to 3 for one bit of their own. Flags 0x40 answer
// 1 for kinds 0 and 2, and 0 for kinds 1 and 3.
int UcfChapterTestTrayFlag(uint32_t flags, uint32_t kind)
{
    switch (kind) {
    case 0: return (flags & 0xE0u) != 0;
    case 1: return (flags & 0x20u) != 0;
    case 2: return (flags & 0x40u) != 0;
    case 3: return (flags & 0x80u) != 0;
    default: return 0;
    }
}

// One call sets one default tray, and the lowest of the three flag bits wins: flags 0x60 set
// ndmChapterDefTray1 and bit 4 only. Flags without any of these bits change nothing.
void UcfChapterSetDefaultTray(uint32_t flags, uint32_t trayValue, uint8_t *functionBits, DriverContext *ctx)
{
    uint16_t item = 0;
    uint8_t bit = 0;
    if (flags & 0x20u) {
        item = ITEM_ndmChapterDefTray1;
        bit = 4;
    } else if (flags & 0x40u) {
        item = ITEM_ndmChapterDefTray2;
        bit = 8;
    } else if (flags & 0x80u) {
        item = ITEM_ndmChapterDefTray3;
        bit = 16;
    }
    if (!item)
        return;
    ItmSetRaw(ctx, item, (ItmRaw)trayValue);
    // Added with OR, so calls for different trays gather their bits in the same byte.
    if (functionBits)
        *functionBits |= bit;
}

void UcfChapterResetDefaultTrays(DriverContext *ctx)
{
    ItmRaw tray = BidiTrayItemOfCode(3);
    ItmSetRaw(ctx, ITEM_ndmChapterDefTray1, tray);
    ItmSetRaw(ctx, ITEM_ndmChapterDefTray2, tray);
    ItmSetRaw(ctx, ITEM_ndmChapterDefTray3, tray);
}

// ---- rules, loading, media types ---------------------------------------------------------------

// One row field through the rules of its item: the item takes the field, its actions run and
// the field takes what the rules left. Answers the field before.
static ItmRaw UcfChapterThroughRules(DriverContext *ctx, uint16_t item, ItmRaw field, ItmRaw *after)
{
    ItmSetRaw(ctx, item, field);
    RuleRunItemActionsById(ctx, item);
    *after = ItmGetRaw(ctx, item);
    return field;
}

// The tray and print items serve as a workbench here, because the rules act on items and not on
// rows. Their values are saved first and put back at the end without running the actions again.
// Changes the rules make to other items stay.
void UcfChapterValidateRows(DriverContext *ctx)
{
    ItmRaw tray = ItmGetRaw(ctx, ITEM_wdmChapterTray);
    ItmRaw print = ItmGetRaw(ctx, ITEM_wdmChapterPrint);
    int32_t max = (int32_t)ItmGetRaw(ctx, ITEM_wdmChapterMax);
    int32_t num = UcfChapterGetCount(ctx);
    for (int32_t i = 0; i < max && i < num; i++) {
        ChapterRow *row = UcfChapterGetRow(ctx, i);
        if (!row)
            break;
        ItmRaw now = 0;
        ItmRaw old = UcfChapterThroughRules(ctx, ITEM_wdmChapterTray, (ItmRaw)(uint32_t)(uint16_t)row->tray, &now);
        row->tray = (int16_t)now;
        // A tray changed by the rules is also replaced in the use-tray item that held it. The
        // first row with the old tray moves that item; later rows with the same old tray then find
        // no match and change only themselves. The comparison is on 16 bits, as that is all a row
        // can hold.
        if ((uint16_t)now != (uint16_t)old) {
            for (uint16_t use : kUseTrayItems) {
                if ((uint16_t)ItmGetRaw(ctx, use) == (uint16_t)old) {
                    ItmSetRaw(ctx, use, (ItmRaw)(uint32_t)(uint16_t)now);
                    break;
                }
            }
        }
        UcfChapterThroughRules(ctx, ITEM_wdmChapterPrint, row->print, &now);
        row->print = (uint8_t)now;
    }
    ItmSetRaw(ctx, ITEM_wdmChapterTray, tray);
    ItmSetRaw(ctx, ITEM_wdmChapterPrint, print);
}

// Answers 1 when there is no work area or the items were loaded before, otherwise the result of
// the read.
int UcfChapterLoadOnce(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return 1;
    if (ctx->work->chapterItemsLoaded)
        return 1;
    // The limits first, so that the rows are read with the INI's own row count.
    StgLoadChapterLimits(ctx);
    // 3 and 2 are the same numbers that the module's printer-data events test as area and mode
    // before they load or save rows.
    int result = StgReadDeviceItems(ctx->printer, ctx, 3, 2);
    StgLoadChapterLimits(ctx);
    ItmSendHookEvent11(ctx);
    // Set whatever the read answered, so a failed read is not tried again for this work area.
    ctx->work->chapterItemsLoaded = 1;
    return result;
}

void UcfChapterApplyIfOn(DriverContext *ctx)
{
    if (ItmGetRaw(ctx, ITEM_ndmFuncSelectChapter))
        StgQueryHookEvent12(ctx);
}

void UcfChapterSetMediaTypes(DriverContext *ctx, uint16_t item)
{
    static const uint16_t kMediaItems[] = {ITEM_ndmCoverMediaType, ITEM_ndmBackCoverMediaType,
                                           ITEM_ndmMPInputMediaType, ITEM_ndmChapterMediaType,
                                           ITEM_ndmReverseCoverMediaType};
    // The low 16 bits are taken as a signed number and widened to 32 bits, so a raw 0xFFFF goes to
    // the other items as 0xFFFFFFFF.
    ItmRaw value = (ItmRaw)(uint32_t)(int32_t)(int16_t)ItmGetRaw(ctx, item);
    // The source item is left out and keeps its own raw form. An item that is not in the list
    // would be copied to all five.
    for (uint16_t other : kMediaItems)
        if (other != item)
            ItmSetRaw(ctx, other, value);
}
