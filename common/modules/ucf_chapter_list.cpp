// Page lists that add chapter rows: the typed text parsed into pages and ranges, sorted, and
// merged into the chapter table with every check; deleting and clearing rows. Nothing here
// shows a window: a refusal answers the message the caller shows.
#include "ucf_chapter.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include <string.h>

// Longest page-list text (the 8-bit item holds 513 bytes).
#define UCF_CHAPTER_TEXT_CHARS 513

int UcfChapterCheckPageChars(const wchar_t *text)
{
    for (const wchar_t *c = text ? text : L""; *c; c++)
        if (!((*c >= L'0' && *c <= L'9') || *c == L',' || *c == L'-'))
            return UCF_MSG_CHAPTER_CHARS;
    return 0;
}

// Decimal number of text[from, to): digits only (the characters were checked); a number too
// long to be a page reads as one beyond every page.
static int32_t UcfChapterNumber(const wchar_t *text, size_t from, size_t to)
{
    int32_t n = 0;
    for (size_t i = from; i < to; i++) {
        n = n * 10 + (text[i] - L'0');
        if (n > UCF_CHAPTER_PAGE_MAX)
            return UCF_CHAPTER_PAGE_MAX + 1;
    }
    return n;
}

static int UcfChapterListHas(const int32_t *pages, int32_t count, int32_t page)
{
    for (int32_t i = 0; i < count; i++)
        if (pages[i] == page)
            return 1;
    return 0;
}

// Room of one add: wdmChapterMax, never more than the list holds.
static int32_t UcfChapterListLimit(DriverContext *ctx)
{
    int32_t max = (int32_t)ItmGetRaw(ctx, ITEM_wdmChapterMax);
    if (max < 0)
        max = 0;
    return max < UCF_CHAPTER_LIST_MAX ? max : UCF_CHAPTER_LIST_MAX;
}

// The ranges of the text, removed from it as they are taken. Answers the entries added or -1.
static int32_t UcfChapterTakeRanges(DriverContext *ctx, wchar_t *t, int32_t *pages,
                                    wchar_t (*texts)[UCF_CHAPTER_RANGE_CHARS], int32_t *count,
                                    uint32_t kind, int32_t *message)
{
    int32_t limit = UcfChapterListLimit(ctx);
    int32_t added = 0;
    for (;;) {
        wchar_t *dash = wcschr(t, L'-');
        if (!dash)
            return added;
        size_t d = (size_t)(dash - t);
        size_t s = d;
        while (s > 0 && t[s - 1] != L',')
            s--;
        size_t e = d + 1;
        while (t[e] && t[e] != L',')
            e++;
        *message = UCF_MSG_CHAPTER_SYNTAX;
        // Nothing before the hyphen, a leading comma, nothing after it, or a second hyphen.
        if (s == d || s == 1 || e == d + 1 || wmemchr(t + d + 1, L'-', e - d - 1))
            return -1;
        int32_t lo = UcfChapterNumber(t, s, d), hi = UcfChapterNumber(t, d + 1, e);
        if (hi < lo) {
            int32_t x = lo;
            lo = hi;
            hi = x;
        }
        if (lo < 1 || hi > UCF_CHAPTER_PAGE_MAX)
            return -1;
        *message = UCF_MSG_CHAPTER_TOO_MANY;
        if (kind == 3) {
            if (*count >= limit)
                return -1;
            if (lo == hi)
                swprintf(texts[*count], UCF_CHAPTER_RANGE_CHARS, L"%d", lo);
            else
                swprintf(texts[*count], UCF_CHAPTER_RANGE_CHARS, L"%d-%d", lo, hi);
            pages[(*count)++] = lo;
            added++;
        } else {
            for (int32_t p = lo; p <= hi; p++) {
                if (UcfChapterListHas(pages, *count, p))
                    continue;
                if (*count >= limit)
                    return -1;
                swprintf(texts[*count], UCF_CHAPTER_RANGE_CHARS, L"%d", p);
                pages[(*count)++] = p;
                added++;
            }
        }
        *message = 0;
        if (t[e] == L',')
            memmove(t + s, t + e + 1, (wcslen(t + e + 1) + 1) * sizeof(wchar_t));
        else
            t[s > 0 ? s - 1 : 0] = 0;
    }
}

// The single pages left in the text (no hyphens remain). Answers the entries added or -1.
static int32_t UcfChapterTakePages(const wchar_t *t, int32_t *pages, wchar_t (*texts)[UCF_CHAPTER_RANGE_CHARS],
                                   int32_t *count, int32_t *message)
{
    int32_t added = 0;
    size_t length = wcslen(t);
    for (size_t s = 0; s < length;) {
        size_t e = s;
        while (t[e] && t[e] != L',')
            e++;
        int32_t page = UcfChapterNumber(t, s, e);
        // An empty part (leading comma, two commas) or a page out of range; a trailing comma
        // ends the text without a part after it.
        if (e == s || page < 1 || page > UCF_CHAPTER_PAGE_MAX) {
            *message = UCF_MSG_CHAPTER_SYNTAX;
            return -1;
        }
        if (!UcfChapterListHas(pages, *count, page)) {
            // The list has room for so many entries; more are refused, not dropped.
            if (*count >= UCF_CHAPTER_LIST_MAX) {
                *message = UCF_MSG_CHAPTER_TOO_MANY;
                return -1;
            }
            swprintf(texts[*count], UCF_CHAPTER_RANGE_CHARS, L"%d", page);
            pages[(*count)++] = page;
            added++;
        }
        s = e + 1;
    }
    return added;
}

int32_t UcfChapterParseText(DriverContext *ctx, const wchar_t *text, int32_t *pages,
                            wchar_t (*texts)[UCF_CHAPTER_RANGE_CHARS], uint32_t kind, int32_t *message)
{
    *message = 0;
    if (!pages || !texts)
        return -1;
    memset(pages, 0, UCF_CHAPTER_LIST_MAX * sizeof(int32_t));
    memset(texts, 0, UCF_CHAPTER_LIST_MAX * sizeof(texts[0]));
    if ((*message = UcfChapterCheckPageChars(text)) != 0)
        return -1;
    wchar_t t[UCF_CHAPTER_TEXT_CHARS];
    wcsncpy(t, text ? text : L"", UCF_CHAPTER_TEXT_CHARS - 1);
    t[UCF_CHAPTER_TEXT_CHARS - 1] = 0;
    int32_t count = 0;
    if (UcfChapterTakeRanges(ctx, t, pages, texts, &count, kind, message) < 0)
        return -1;
    if (UcfChapterTakePages(t, pages, texts, &count, message) < 0)
        return -1;
    return count;
}

int32_t UcfChapterSortRows(DriverContext *, int32_t *pages, int32_t count,
                           wchar_t (*texts)[UCF_CHAPTER_RANGE_CHARS])
{
    if (!pages || count < 0)
        return 0;
    if (count > UCF_CHAPTER_LIST_MAX)
        count = UCF_CHAPTER_LIST_MAX;
    for (int32_t gap = count / 2; gap > 0; gap /= 2) {
        for (int32_t i = gap; i < count; i++) {
            int32_t page = pages[i];
            wchar_t text[UCF_CHAPTER_RANGE_CHARS] = L"";
            if (texts)
                memcpy(text, texts[i], sizeof text);
            int32_t j = i;
            for (; j >= gap && pages[j - gap] > page; j -= gap) {
                pages[j] = pages[j - gap];
                if (texts)
                    memcpy(texts[j], texts[j - gap], sizeof text);
            }
            pages[j] = page;
            if (texts)
                memcpy(texts[j], text, sizeof text);
        }
    }
    for (int32_t i = count; i < UCF_CHAPTER_LIST_MAX; i++)
        pages[i] = 0;
    return count;
}

static const uint16_t kUseTrayItems[UCF_CHAPTER_USE_TRAYS] = {
    ITEM_wdmChapterUseTray1, ITEM_wdmChapterUseTray2, ITEM_wdmChapterUseTray3,
    ITEM_wdmChapterUseTray4, ITEM_wdmChapterUseTray5, ITEM_wdmChapterUseTray6,
    ITEM_wdmChapterUseTray7, ITEM_wdmChapterUseTray8};

// The last page of a range text: the number behind "-", or the text's own number.
static int32_t UcfChapterRangeEnd(const wchar_t *text, int32_t page)
{
    if (!text || !text[0])
        return page;
    const wchar_t *dash = wcschr(text, L'-');
    return (int32_t)wcstol(dash ? dash + 1 : text, NULL, 10);
}

// A new page (kind 3: a range lo..hi) against one row of the table: 12045 when they overlap,
// 12046 for a range from page 1 under a printed front cover.
static int32_t UcfChapterCheckOverlap(DriverContext *ctx, const ChapterRow *r, int32_t lo, int32_t hi,
                                      uint32_t kind)
{
    if (r->page != 0) {
        if (r->kind == 3) {
            int32_t end = UcfChapterRangeEnd(r->range, r->page);
            if ((lo >= r->page && lo <= end) || (hi >= r->page && hi <= end) || (lo < r->page && hi > end))
                return UCF_MSG_CHAPTER_OVERLAP;
        } else if (kind == 3 && r->page >= lo && r->page <= hi) {
            return UCF_MSG_CHAPTER_OVERLAP;
        }
    }
    if (kind == 3 && ItmGetRaw(ctx, ITEM_ndmFuncSelectCover) && ItmGetRaw(ctx, ITEM_ndmCoverType) != 1 && lo == 1)
        return UCF_MSG_CHAPTER_COVER;
    return 0;
}

// The trays of the finished table: distinct divider trays counted against wdmChapterTrayMax
// (at most the eight use-tray items), and no tray both printed on and left blank.
static int32_t UcfChapterCheckTrays(DriverContext *ctx, const ChapterRow *table, int32_t used)
{
    int32_t traysMax = (int32_t)ItmGetValue(ctx, ITEM_wdmChapterTrayMax);
    if (traysMax > UCF_CHAPTER_USE_TRAYS)
        traysMax = UCF_CHAPTER_USE_TRAYS;
    uint32_t seen[UCF_CHAPTER_USE_TRAYS + 1];
    int32_t j = 0;
    for (int32_t r = 0; r < used && table[r].page != 0; r++) {
        const ChapterRow *row = &table[r];
        if (row->kind == 0) {
            uint32_t index = UcfChapterRawTrayIndex(ctx, row->tray);
            int known = 0;
            for (int32_t k = 0; k < j; k++)
                known |= seen[k] == index;
            if (!known) {
                if (j >= traysMax)
                    return UCF_MSG_CHAPTER_TRAYS;
                seen[j++] = index;
                ItmSetRaw(ctx, ITEM_wdmChapterTrayNum, (ItmRaw)(uint32_t)j);
                ItmSetRaw(ctx, kUseTrayItems[j - 1], (ItmRaw)(uint32_t)(uint16_t)row->tray);
            }
        }
        if (row->print == 2)
            for (int32_t o = 0; o < used && table[o].page != 0; o++)
                if (table[o].print == 1 && table[o].tray == row->tray)
                    return UCF_MSG_CHAPTER_PRINT_TRAY;
    }
    return 0;
}

int32_t UcfChapterMergeRows(DriverContext *ctx, const int32_t *pages, int32_t count,
                            const wchar_t (*texts)[UCF_CHAPTER_RANGE_CHARS], int32_t *written)
{
    int32_t max = 0;
    ChapterRow *table = UcfChapterRowsForMax(ctx, &max);
    if (!table || !pages)
        return UCF_MSG_CHAPTER_TOO_MANY;
    if (count > UCF_CHAPTER_LIST_MAX)
        count = UCF_CHAPTER_LIST_MAX;
    ChapterRow *copy = (ChapterRow *)MemAllocZero((size_t)(max + 1) * sizeof(ChapterRow));
    if (!copy)
        return UCF_MSG_CHAPTER_TOO_MANY;
    // The walk reads the old rows up to the terminator it always finds at row max.
    memcpy(copy, table, (size_t)max * sizeof(ChapterRow));
    ItmRaw trayNum = ItmGetRaw(ctx, ITEM_wdmChapterTrayNum);
    ItmRaw useTrays[UCF_CHAPTER_USE_TRAYS];
    for (int t = 0; t < UCF_CHAPTER_USE_TRAYS; t++)
        useTrays[t] = ItmGetRaw(ctx, kUseTrayItems[t]);
    uint32_t kind = (uint8_t)ItmGetRaw(ctx, ITEM_wdmChapterKind);
    int16_t tray = (int16_t)ItmGetRaw(ctx, ITEM_wdmChapterTray);
    uint8_t print = (uint8_t)ItmGetRaw(ctx, ITEM_wdmChapterPrint);

    int32_t message = 0, e = 0, o = 0, w = 0;
    for (;;) {
        int more = e < count && pages[e] != 0;
        const ChapterRow *old = &copy[o];
        if (old->page == 0 && !more)
            break;
        if (w >= max) {
            message = UCF_MSG_CHAPTER_TOO_MANY;
            break;
        }
        int32_t page = more ? pages[e] : 0;
        if (more) {
            if (page < 1 || page > UCF_CHAPTER_PAGE_MAX) {
                message = UCF_MSG_CHAPTER_SYNTAX;
                break;
            }
            int32_t hi = kind == 3 && texts ? UcfChapterRangeEnd(texts[e], page) : page;
            // Checked against the old row the walk stands at, which every old row before the
            // new page's place passes through.
            if ((message = UcfChapterCheckOverlap(ctx, old, page, hi, kind)) != 0)
                break;
        }
        if (more && w > 0 && table[w - 1].page == page) {
            e++;
        } else if (old->page == 0 || (more && old->page >= page)) {
            ChapterRow row = {};
            row.page = (int16_t)page;
            row.kind = (uint8_t)kind;
            if (kind == 0 || kind == 3) {
                row.tray = tray;
                row.print = print;
            }
            if (kind == 3 && texts) {
                wcsncpy(row.range, texts[e], UCF_CHAPTER_RANGE_CHARS - 1);
                row.range[UCF_CHAPTER_RANGE_CHARS - 1] = 0;
            }
            if (old->page == page)
                o++;
            table[w++] = row;
            e++;
        } else {
            table[w++] = *old;
            o++;
        }
    }
    if (!message) {
        for (int32_t r = w; r < max; r++)
            table[r] = ChapterRow{};
        message = UcfChapterCheckTrays(ctx, table, w);
    }
    if (message) {
        memcpy(table, copy, (size_t)max * sizeof(ChapterRow));
        // A refusal leaves the tray count and the use-tray items as they were too.
        ItmSetRaw(ctx, ITEM_wdmChapterTrayNum, trayNum);
        for (int t = 0; t < UCF_CHAPTER_USE_TRAYS; t++)
            ItmSetRaw(ctx, kUseTrayItems[t], useTrays[t]);
    } else {
        ItmSetRaw(ctx, ITEM_wdmChapterNum, (ItmRaw)(uint32_t)w);
        if (written)
            *written = w;
    }
    MemFree(copy);
    return message;
}

int32_t UcfChapterDeleteRowIndex(DriverContext *ctx, int32_t s)
{
    if (!ctx || !ctx->work)
        return -1;
    int32_t max = 0;
    ChapterRow *table = UcfChapterRowsForMax(ctx, &max);
    int32_t num = UcfChapterGetCount(ctx);
    // Only a row in use is deleted.
    if (!table || max < 1 || s < 0 || s >= num || s >= max)
        return -1;
    ChapterRow *copy = (ChapterRow *)MemAllocZero((size_t)(max + 1) * sizeof(ChapterRow));
    if (!copy)
        return -1;
    memcpy(copy, table, (size_t)max * sizeof(ChapterRow));
    int32_t select = s, from = 0, counted = 0;
    for (int32_t j = 0; j < max; j++) {
        if (from == s)
            from++;
        table[j] = j < max - 1 && from < max ? copy[from++] : ChapterRow{};
        if (!counted && table[j].page == 0) {
            ctx->work->chapterNumSaved = num;
            ItmSetRaw(ctx, ITEM_wdmChapterNum, (ItmRaw)(uint32_t)j);
            select = s == j && j > 0 ? j - 1 : s;
            counted = 1;
        }
    }
    MemFree(copy);
    return select;
}

void UcfChapterClearTable(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return;
    int32_t max = 0;
    ChapterRow *table = UcfChapterRowsForMax(ctx, &max);
    for (int32_t r = 0; table && r < max; r++)
        table[r] = ChapterRow{};
    ctx->work->chapterNumSaved = UcfChapterGetCount(ctx);
    ItmSetRaw(ctx, ITEM_wdmChapterNum, 0);
}
