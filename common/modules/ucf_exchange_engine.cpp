// The exchange through which the external driver API reads and changes colour-matching
// entries and chapter rows, and the chapter-row operations behind it that show no messages.
#include "ucf_engine.h"
#include "ucf_cmm.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "mem.h"
#include "path.h"
#include <string.h>
#include <wchar.h>

#define UCF_CHAPTER_PAGE 1044
// The last page of a range text: the number behind "-", or the whole text.
static int32_t UcfChapterRangeEnd(const wchar_t *text)
{
    const wchar_t *dash = wcschr(text, L'-');
    return (int32_t)wcstol(dash ? dash + 1 : text, NULL, 10);
}

int UcfChapterMergeRowsQuiet(DriverContext *ctx, const void *, const uint32_t *pages, int32_t,
                             const wchar_t (*ranges)[UCF_CHAPTER_RANGE_CHARS])
{
    if (!pages)
        return 1;
    int32_t list[UCF_CHAPTER_LIST_MAX] = {};
    int32_t count = 0;
    while (count < UCF_CHAPTER_LIST_MAX && pages[count] != 0) {
        // Pages beyond every page a list may name are refused by the merge.
        list[count] = pages[count] > UCF_CHAPTER_PAGE_MAX ? UCF_CHAPTER_PAGE_MAX + 1 : (int32_t)pages[count];
        count++;
    }
    return UcfChapterMergeRows(ctx, list, count, ranges, NULL) != 0;
}

int UcfChapterDeleteRowAt(DriverContext *ctx)
{
    if (!ctx || !ctx->work || !ItmFindPage(ctx, UCF_CHAPTER_PAGE))
        return 1;
    int32_t d = ctx->work->apiArea ? ctx->work->apiArea->chapterRow : -1;
    return UcfChapterDeleteRowIndex(ctx, d) < 0;
}

int UcfChapterClearRowsQuiet(DriverContext *ctx)
{
    UcfChapterClearTable(ctx);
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
        wchar_t text[CTX_TEXT_CHARS] = L"";
        if (!record->text || !UcfCmmGetEditText(ctx, UCF_CMM_FIELD_NAME, 1, text, CTX_TEXT_CHARS))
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
