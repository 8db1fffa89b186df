// The chapter table: rows kept in the work area and read from the per-printer INI.
#include "ucf_chapter.h"
#include "ctx.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "path.h"
#include <string.h>

ChapterRow *UcfChapterTable(DriverContext *ctx, int32_t *rows)
{
    if (rows)
        *rows = 0;
    if (!ctx || !ctx->work)
        return NULL;
    WorkArea *w = ctx->work;
    if (!w->chapterRows) {
        int32_t max = (int32_t)ItmGetRaw(ctx, ITEM_wdmChapterMax);
        if (max < 0)
            max = 0;
        if (max > UCF_CHAPTER_MAX_ROWS)
            max = UCF_CHAPTER_MAX_ROWS;
        w->chapterRows = MemAllocZero((size_t)(max + 1) * sizeof(ChapterRow));
        if (!w->chapterRows)
            return NULL;
        w->chapterCount = max + 1;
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

static void UcfChapterRowKey(wchar_t *key, size_t size, int32_t row, int field)
{
    const wchar_t *name = field == UCF_CHAPTER_FIELD_PAGE    ? L"wdmChapterPage"
                          : field == UCF_CHAPTER_FIELD_TRAY  ? L"wdmChapterTray"
                          : field == UCF_CHAPTER_FIELD_KIND  ? L"wdmChapterKind"
                          : field == UCF_CHAPTER_FIELD_RANGE ? L"wdmChapterPageRange"
                                                             : L"wdmChapterPrint";
    swprintf(key, size, L"%ls%d", name, row + 1);
}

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
    UcfChapterRowKey(key, 40, row, field);
    return IniReadInt(UcfChapterSection(ctx, readFlags), key, 0, file ? file : PathGetPrinterIni(ctx));
}

void UcfChapterReadRowRange(DriverContext *ctx, int32_t row, int field, const wchar_t *file,
                            wchar_t *buffer, uint32_t readFlags)
{
    if (!buffer)
        return;
    buffer[0] = 0;
    if (!ctx || !ctx->work)
        return;
    wchar_t key[40];
    UcfChapterRowKey(key, 40, row, field);
    IniReadString(UcfChapterSection(ctx, readFlags), key, L"", buffer, UCF_CHAPTER_RANGE_CHARS,
                  file ? file : PathGetPrinterIni(ctx));
    buffer[UCF_CHAPTER_RANGE_CHARS - 1] = 0;
}

void UcfChapterSetMediaTypes(DriverContext *ctx, uint16_t item)
{
    static const uint16_t kMediaItems[] = {ITEM_ndmCoverMediaType, ITEM_ndmBackCoverMediaType,
                                           ITEM_ndmMPInputMediaType, ITEM_ndmChapterMediaType,
                                           ITEM_ndmReverseCoverMediaType};
    ItmRaw value = ItmGetRaw(ctx, item);
    for (uint16_t other : kMediaItems)
        if (other != item)
            ItmSetRaw(ctx, other, value);
}

// Tray values and their caption strings; the first names its tray with a string of its own,
// every other row by its value.
static const uint16_t kChapterTrayValues[] = {
    2, 3, 5, 6, 7, 169, 800, 801, 4, 618, 8, 823, 439, 866, 839, 837, 865,
    13260, 13261, 13262, 13263, 13738, 13254, 13663, 13255, 13364, 13551, 13552,
    13624, 13625, 13626, 13627};

uint16_t UcfChapterTrayStringId(DriverContext *ctx, int32_t tray)
{
    ItemRecord *rec = ItmFindRecord(ctx, ITEM_wdmChapterTray);
    if (!rec)
        return 0;
    uint32_t value = (uint32_t)ItmRawToValue(ctx, rec, (ItmRaw)(uint32_t)tray);
    for (uint16_t v : kChapterTrayValues)
        if (v == value)
            return v == 2 ? 13445 : v;
    return 0;
}
