// The exchange through which the external driver API reads and changes colour-matching
// entries and chapter rows, and the chapter-row operations behind it that show no messages.
#include "ucf_engine.h"
#include "ucf_cmm.h"
#include "ctx.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "mem.h"
#include "path.h"
#include <string.h>
#include <wchar.h>

#define UCF_CHAPTER_PAGE 1044
#define UCF_CHAPTER_TRAY_ITEMS 8

static const uint16_t kUseTrayItems[UCF_CHAPTER_TRAY_ITEMS] = {
    ITEM_wdmChapterUseTray1, ITEM_wdmChapterUseTray2, ITEM_wdmChapterUseTray3,
    ITEM_wdmChapterUseTray4, ITEM_wdmChapterUseTray5, ITEM_wdmChapterUseTray6,
    ITEM_wdmChapterUseTray7, ITEM_wdmChapterUseTray8};

// Rows of the table that an operation may use: wdmChapterMax, but never more than were made.
static ChapterRow *UcfChapterRowsForMax(DriverContext *ctx, int32_t *max)
{
    int32_t rows = 0;
    ChapterRow *table = UcfChapterTable(ctx, &rows);
    *max = (int32_t)ItmGetRaw(ctx, ITEM_wdmChapterMax);
    if (*max < 0)
        *max = 0;
    if (*max > rows - 1)
        *max = rows - 1;
    return table;
}

// The last page of a range text: the number behind "-", or the whole text.
static int32_t UcfChapterRangeEnd(const wchar_t *text)
{
    const wchar_t *dash = wcschr(text, L'-');
    return (int32_t)wcstol(dash ? dash + 1 : text, NULL, 10);
}

// Checks a new page (with its range) against one existing row; 1 refuses.
static int UcfChapterOverlaps(DriverContext *ctx, const ChapterRow *old, int32_t start, int32_t end,
                              uint8_t kind)
{
    if (old->page != 0) {
        if (old->kind == 3) {
            int32_t oldEnd = UcfChapterRangeEnd(old->range);
            if ((start >= old->page && start <= oldEnd) || (end >= old->page && end <= oldEnd) ||
                (start <= old->page && end >= oldEnd))
                return 1;
        } else if (kind == 3 && old->page >= start && old->page <= end) {
            return 1;
        }
    }
    return kind == 3 && ItmGetRaw(ctx, ITEM_ndmFuncSelectCover) != 0 &&
           ItmGetRaw(ctx, ITEM_ndmCoverType) != 1 && start == 1;
}

// The trays the rows use: counted against wdmChapterTrayMax (at most eight use-tray items), and
// no tray printed on (print 2) that another row leaves blank (print 1). 1 refuses.
static int UcfChapterCheckTrays(DriverContext *ctx, const ChapterRow *table, int32_t used)
{
    uint32_t mask = 0;
    int32_t k = 0;
    int32_t traysMax = (int32_t)ItmGetValue(ctx, ITEM_wdmChapterTrayMax);
    if (traysMax > UCF_CHAPTER_TRAY_ITEMS)
        traysMax = UCF_CHAPTER_TRAY_ITEMS;
    for (int32_t r = 0; r < used && table[r].page != 0; r++) {
        const ChapterRow *row = &table[r];
        if (row->kind == 0) {
            uint32_t bit = 1u << (UcfChapterTrayStringId(ctx, row->tray) % 32);
            if (!(mask & bit)) {
                mask |= bit;
                if (++k > traysMax)
                    return 1;
                ItmSetRaw(ctx, ITEM_wdmChapterTrayNum, (uint32_t)k);
                ItmSetRaw(ctx, kUseTrayItems[k - 1], (uint32_t)(uint16_t)row->tray);
            }
        }
        if (row->print == 2)
            for (int32_t o = 0; o < used && table[o].page != 0; o++)
                if (table[o].print == 1 && table[o].tray == row->tray)
                    return 1;
    }
    return 0;
}

int UcfChapterMergeRowsQuiet(DriverContext *ctx, const void *, const uint32_t *pages, int32_t,
                             const wchar_t (*ranges)[UCF_CHAPTER_RANGE_CHARS])
{
    int32_t max = 0;
    ChapterRow *table = UcfChapterRowsForMax(ctx, &max);
    if (!table || !pages)
        return 1;
    ChapterRow *copy = (ChapterRow *)MemAllocZero((size_t)(max + 1) * sizeof(ChapterRow));
    if (!copy)
        return 1;
    memcpy(copy, table, (size_t)(max + 1) * sizeof(ChapterRow));
    // A refusal puts back the tray count and the use-tray items too.
    ItmRaw trayNum = ItmGetRaw(ctx, ITEM_wdmChapterTrayNum);
    ItmRaw useTrays[UCF_CHAPTER_TRAY_ITEMS];
    for (int t = 0; t < UCF_CHAPTER_TRAY_ITEMS; t++)
        useTrays[t] = ItmGetRaw(ctx, kUseTrayItems[t]);
    uint8_t kind = (uint8_t)ItmGetRaw(ctx, ITEM_wdmChapterKind);
    uint8_t print = (uint8_t)ItmGetRaw(ctx, ITEM_wdmChapterPrint);
    int16_t tray = (int16_t)ItmGetRaw(ctx, ITEM_wdmChapterTray);

    int refused = 0;
    int32_t i = 0, p = 0, j = 0;
    for (;;) {
        const ChapterRow *old = &copy[p];
        uint32_t page = pages[i];
        if (old->page == 0 && page == 0)
            break;
        if (j >= max) {
            refused = 1;
            break;
        }
        if (page != 0 && page > 0x7FFF) {
            refused = 1;
            break;
        }
        if (page != 0 && ranges) {
            int32_t start = (int32_t)page, end = (int32_t)page;
            if (kind == 3)
                end = UcfChapterRangeEnd(ranges[i]);
            // Checked against the old row that the walk meets next.
            if (UcfChapterOverlaps(ctx, old, start, end, kind)) {
                refused = 1;
                break;
            }
        }
        if (j > 0 && page != 0 && table[j - 1].page == (int16_t)page) {
            i++;
        } else if (old->page == 0 || (page != 0 && (int32_t)page <= old->page)) {
            ChapterRow row = {};
            row.page = (int16_t)page;
            row.kind = kind;
            if (kind == 0 || kind == 3) {
                row.tray = tray;
                row.print = print;
            }
            if (kind == 3 && ranges) {
                wcsncpy(row.range, ranges[i], UCF_CHAPTER_RANGE_CHARS - 1);
                row.range[UCF_CHAPTER_RANGE_CHARS - 1] = 0;
            }
            if (old->page == (int16_t)page)
                p++;
            table[j++] = row;
            i++;
        } else {
            table[j++] = *old;
            p++;
        }
    }
    if (!refused) {
        for (int32_t r = j; r <= max; r++)
            table[r] = ChapterRow{};
        refused = UcfChapterCheckTrays(ctx, table, j);
    }
    if (refused) {
        memcpy(table, copy, (size_t)(max + 1) * sizeof(ChapterRow));
        ItmSetRaw(ctx, ITEM_wdmChapterTrayNum, trayNum);
        for (int t = 0; t < UCF_CHAPTER_TRAY_ITEMS; t++)
            ItmSetRaw(ctx, kUseTrayItems[t], useTrays[t]);
    } else {
        ItmSetRaw(ctx, ITEM_wdmChapterNum, (uint32_t)j);
    }
    MemFree(copy);
    return refused;
}

int UcfChapterDeleteRowAt(DriverContext *ctx)
{
    if (!ctx || !ctx->work || !ItmFindPage(ctx, UCF_CHAPTER_PAGE))
        return 1;
    int32_t n = 0;
    ChapterRow *table = UcfChapterRowsForMax(ctx, &n);
    int32_t d = ctx->work->apiArea ? ctx->work->apiArea->chapterRow : -1;
    // Only a row in use is deleted; anything else would push the last row out of the table.
    if (!table || n < 1 || d < 0 || d >= (int32_t)ItmGetRaw(ctx, ITEM_wdmChapterNum) || d >= n)
        return 1;
    ChapterRow *copy = (ChapterRow *)MemAllocZero((size_t)(n + 1) * sizeof(ChapterRow));
    if (!copy)
        return 1;
    memcpy(copy, table, (size_t)(n + 1) * sizeof(ChapterRow));
    int32_t from = 0;
    int counted = 0;
    for (int32_t to = 0; to < n; to++) {
        if (from == d)
            from++;
        table[to] = to < n - 1 && from <= n ? copy[from++] : ChapterRow{};
        if (!counted && table[to].page == 0) {
            ctx->work->chapterNumSaved = (int32_t)ItmGetRaw(ctx, ITEM_wdmChapterNum);
            ItmSetRaw(ctx, ITEM_wdmChapterNum, (uint32_t)to);
            counted = 1;
        }
    }
    MemFree(copy);
    return 0;
}

int UcfChapterClearRowsQuiet(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return 0;
    int32_t max = 0;
    ChapterRow *table = UcfChapterRowsForMax(ctx, &max);
    for (int32_t r = 0; table && r < max; r++)
        table[r] = ChapterRow{};
    ctx->work->chapterNumSaved = (int32_t)ItmGetRaw(ctx, ITEM_wdmChapterNum);
    ItmSetRaw(ctx, ITEM_wdmChapterNum, 0);
    return 0;
}

int UcfChapterRowsDiffer(DriverContext *ctx, const ChapterRow *a, const ChapterRow *b)
{
    if (!a || !b)
        return 1;
    int32_t num = (int32_t)ItmGetRaw(ctx, ITEM_wdmChapterNum);
    for (int32_t r = 0; r < num; r++)
        if (a[r].page != b[r].page || a[r].kind != b[r].kind || a[r].tray != b[r].tray ||
            a[r].print != b[r].print)
            return 1;
    return 0;
}

int UcfApiExchange(DriverContext *ctx, int mode, UcfApiExchangeRecord *record)
{
    if (!ctx || !record)
        return 0;
    int32_t *w = record->w;
    switch (mode) {
    case 0:
        w[0] = UcfCmmGetCount(ctx);
        return 1;
    case 1: {
        UcfCmmLoadEntryToItems(ctx, w[0]);
        ControlDescriptor *control = UcfCmmGetModeControl(ctx);
        ItemRecord *rec = control && control->keywordId
                              ? ItmFindRecordByKeyword(ctx, (uint16_t)control->keywordId) : NULL;
        if (!rec || !record->text)
            return 0;
        wchar_t text[CTX_TEXT_CHARS] = L"";
        if (!ItmGetText(ctx, rec, text))
            return 0;
        wcsncpy(record->text, text, UCF_EXCHANGE_TEXT_CHARS - 1);
        record->text[UCF_EXCHANGE_TEXT_CHARS - 1] = 0;
        return 1;
    }
    case 2: {
        PageDescriptor *page = ItmFindPage(ctx, UCF_CHAPTER_PAGE);
        if (!page)
            return 0;
        wchar_t ranges[1][UCF_CHAPTER_RANGE_CHARS];
        // A range that does not fit its 15 characters is cut there.
        if (w[2] != 0 && w[2] != w[0])
            swprintf(ranges[0], UCF_CHAPTER_RANGE_CHARS, L"%d-%d", w[0], w[2]);
        else
            swprintf(ranges[0], UCF_CHAPTER_RANGE_CHARS, L"%d", w[0]);
        uint32_t pages[2] = {(uint32_t)w[0], (uint32_t)w[1]};
        w[3] = UcfChapterMergeRowsQuiet(ctx, page, pages, 1, ranges);
        return 1;
    }
    case 3:
        // The row to delete is kept in the external driver API's record of the context.
        if (!ctx->work || !ctx->work->apiArea)
            return 0;
        ctx->work->apiArea->chapterRow = w[0];
        w[1] = UcfChapterDeleteRowAt(ctx);
        return 1;
    case 4:
        w[0] = UcfChapterClearRowsQuiet(ctx);
        return 1;
    case 5: {
        const wchar_t *ini = PathGetPrinterIni(ctx);
        w[1] = UcfChapterReadRowField(ctx, w[0], UCF_CHAPTER_FIELD_PAGE, ini, 0);
        w[2] = UcfChapterReadRowField(ctx, w[0], UCF_CHAPTER_FIELD_KIND, ini, 0);
        w[3] = UcfChapterReadRowField(ctx, w[0], UCF_CHAPTER_FIELD_TRAY, ini, 0);
        w[4] = UcfChapterReadRowField(ctx, w[0], UCF_CHAPTER_FIELD_PRINT, ini, 0);
        if (w[2] == 3) {
            wchar_t range[UCF_CHAPTER_RANGE_CHARS];
            UcfChapterReadRowRange(ctx, w[0], UCF_CHAPTER_FIELD_RANGE, ini, range, 0);
            w[5] = range[0] ? UcfChapterRangeEnd(range) : w[1];
        }
        return 1;
    }
    case 6:
        w[2] = UcfChapterRowsDiffer(ctx, record->rowsA, record->rowsB);
        return 1;
    default:
        return 0;
    }
}
