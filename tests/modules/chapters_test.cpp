// The chapters module on a context of the test queue: page lists parsed, sorted and merged
// into the chapter table with every refusal, rows deleted and cleared, rows in the per-printer
// INI, in settings files and around dialogs, the trays the rows use.
#include "setup_fixture.h"
#include "sys.h"
#include "ucf_chapter.h"
#include "ucf_events.h"
#include "bidi.h"
#include "hook.h"
#include "itm_names.h"
#include "ini.h"
#include "itm_ids.h"
#include "stg.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Chapters : SetupTest {
    void SetUp() override
    {
        SetupTest::SetUp();
        // As after the first page's initialisation: the stored rows were read once.
        ctx->work->chapterItemsLoaded = 1;
        Set(ITEM_wdmChapterMax, 10);
        Set(ITEM_wdmChapterTrayMax, 3);
        Set(ITEM_wdmChapterNum, 0);
        Set(ITEM_ndmFuncSelectCover, 0);
        UcfChapterClearTable(ctx);
        Kind(0, 0, 0);
    }
    void Kind(uint32_t kind, int32_t tray, uint32_t print)
    {
        Set(ITEM_wdmChapterKind, kind);
        Set(ITEM_wdmChapterTray, (ItmRaw)(uint32_t)tray);
        Set(ITEM_wdmChapterPrint, print);
    }
    // Parses, sorts and merges a page list as the add button does: 0 or the message.
    int32_t Add(const wchar_t *text)
    {
        std::vector<int32_t> pages(UCF_CHAPTER_LIST_MAX);
        std::vector<wchar_t> texts(UCF_CHAPTER_LIST_MAX * UCF_CHAPTER_RANGE_CHARS);
        auto *t = (wchar_t (*)[UCF_CHAPTER_RANGE_CHARS])texts.data();
        int32_t message = 0;
        int32_t n = UcfChapterParseText(ctx, text, pages.data(), t, (uint32_t)Raw(ITEM_wdmChapterKind), &message);
        if (n < 0)
            return message;
        n = UcfChapterSortRows(ctx, pages.data(), n, t);
        return UcfChapterMergeRows(ctx, pages.data(), n, t, nullptr);
    }
    // The rows in use as "page[:range]/kind/tray/print" joined by blanks.
    std::string Rows()
    {
        std::string out;
        for (int32_t i = 0;; i++) {
            const ChapterRow *r = UcfChapterGetRow(ctx, i);
            if (!r || r->page == 0)
                break;
            char line[80];
            std::string range(r->range, r->range + wcslen(r->range));
            snprintf(line, sizeof line, "%s%d%s%s/%d/%d/%d", out.empty() ? "" : " ", r->page,
                     range.empty() ? "" : ":", range.c_str(), r->kind, r->tray, r->print);
            out += line;
        }
        return out;
    }
};

TEST_F(Chapters, PageListsParseSortAndMerge)
{
    struct Case {
        const wchar_t *text;
        uint32_t kind;
        int32_t max;
        int32_t message;
        const char *rows;
    };
    const Case cases[] = {
        {L"5,1-3,3", 0, 10, 0, "1/0/1/0 2/0/1/0 3/0/1/0 5/0/1/0"},
        {L"1-3,5", 3, 10, 0, "1:1-3/3/1/0 5:5/3/1/0"},
        {L"7-4", 3, 10, 0, "4:4-7/3/1/0"},
        {L"3-1", 1, 10, 0, "1/1/0/0 2/1/0/0 3/1/0/0"},
        {L"9,", 0, 10, 0, "9/0/1/0"},
        {L"30000", 0, 10, 0, "30000/0/1/0"},
        {L"", 0, 10, 0, ""},
        // Malformed lists and pages out of range.
        {L"0-3", 0, 10, UCF_MSG_CHAPTER_SYNTAX, ""},
        {L"1-30001", 0, 10, UCF_MSG_CHAPTER_SYNTAX, ""},
        {L"30001", 0, 10, UCF_MSG_CHAPTER_SYNTAX, ""},
        {L"1--3", 0, 10, UCF_MSG_CHAPTER_SYNTAX, ""},
        {L"1-", 0, 10, UCF_MSG_CHAPTER_SYNTAX, ""},
        {L"1-2-3", 0, 10, UCF_MSG_CHAPTER_SYNTAX, ""},
        {L"-3", 0, 10, UCF_MSG_CHAPTER_SYNTAX, ""},
        {L",4", 0, 10, UCF_MSG_CHAPTER_SYNTAX, ""},
        {L",1-2", 0, 10, UCF_MSG_CHAPTER_SYNTAX, ""},
        {L"4,,5", 0, 10, UCF_MSG_CHAPTER_SYNTAX, ""},
        {L"1,-3", 0, 10, UCF_MSG_CHAPTER_SYNTAX, ""},
        {L"99999999999999", 0, 10, UCF_MSG_CHAPTER_SYNTAX, ""},
        {L"1 2", 0, 10, UCF_MSG_CHAPTER_CHARS, ""},
        {L"1.2", 0, 10, UCF_MSG_CHAPTER_CHARS, ""},
        {L"a", 0, 10, UCF_MSG_CHAPTER_CHARS, ""},
        // More pages or ranges than rows.
        {L"1-4", 0, 3, UCF_MSG_CHAPTER_TOO_MANY, ""},
        {L"1,3,5,7-8", 3, 3, UCF_MSG_CHAPTER_TOO_MANY, ""},
        {L"1,2,3,4", 0, 3, UCF_MSG_CHAPTER_TOO_MANY, ""},
        // A range from page 1 under a printed front cover is checked in its own case below.
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + wcslen(c.text)));
        Set(ITEM_wdmChapterMax, (ItmRaw)c.max);
        Set(ITEM_wdmChapterNum, 0);
        UcfChapterClearTable(ctx);
        Kind(c.kind, 1, 0);
        EXPECT_EQ(Add(c.text), c.message);
        EXPECT_EQ(Rows(), c.rows);
    }
}

TEST_F(Chapters, ListsNeverHoldMoreThanTheirRoom)
{
    // wdmChapterMax from the INI beyond the list's 512 entries: a range of 600 pages is
    // refused before the list could overflow.
    Set(ITEM_wdmChapterMax, 1000);
    std::vector<int32_t> pages(UCF_CHAPTER_LIST_MAX);
    std::vector<wchar_t> texts(UCF_CHAPTER_LIST_MAX * UCF_CHAPTER_RANGE_CHARS);
    auto *t = (wchar_t (*)[UCF_CHAPTER_RANGE_CHARS])texts.data();
    int32_t message = 0;
    EXPECT_EQ(UcfChapterParseText(ctx, L"1-600", pages.data(), t, 0, &message), -1);
    EXPECT_EQ(message, UCF_MSG_CHAPTER_TOO_MANY);
    EXPECT_EQ(UcfChapterParseText(ctx, L"1-512", pages.data(), t, 0, &message), 512);
    // A sort puts a reversed list in order, row texts with their pages.
    int32_t list[5] = {5, 2, 9, 1, 3};
    wchar_t names[5][UCF_CHAPTER_RANGE_CHARS] = {L"5", L"2", L"9-12", L"1", L"3"};
    std::vector<int32_t> big(UCF_CHAPTER_LIST_MAX, 7);
    std::copy(list, list + 5, big.begin());
    std::vector<wchar_t> bigTexts(UCF_CHAPTER_LIST_MAX * UCF_CHAPTER_RANGE_CHARS);
    auto *bt = (wchar_t (*)[UCF_CHAPTER_RANGE_CHARS])bigTexts.data();
    for (int i = 0; i < 5; i++)
        wcscpy(bt[i], names[i]);
    EXPECT_EQ(UcfChapterSortRows(ctx, big.data(), 5, bt), 5);
    EXPECT_EQ(std::vector<int32_t>(big.begin(), big.begin() + 6), (std::vector<int32_t>{1, 2, 3, 5, 9, 0}));
    EXPECT_STREQ(bt[4], L"9-12");
    EXPECT_EQ(big[UCF_CHAPTER_LIST_MAX - 1], 0);
}

TEST_F(Chapters, MergeChecksOverlapsCoversTraysAndLimits)
{
    // Adding a page that has a row replaces it with the new attributes.
    ASSERT_EQ(Add(L"2,6"), 0);
    Kind(1, 0, 0);
    EXPECT_EQ(Add(L"6"), 0);
    EXPECT_EQ(Rows(), "2/0/0/0 6/1/0/0");

    // Ranges overlapping rows are refused wherever the new page lands.
    Kind(3, 1, 1);
    EXPECT_EQ(Add(L"8-12"), 0);
    const struct { const wchar_t *text; uint32_t kind; } overlaps[] = {
        {L"10", 0}, {L"12", 0}, {L"7-9", 3}, {L"11-14", 3}, {L"7-13", 3}, {L"1-2", 3}, {L"5-6", 3}};
    std::string before = Rows();
    for (auto &o : overlaps) {
        SCOPED_TRACE(testing::Message() << std::string(o.text, o.text + wcslen(o.text)));
        Kind(o.kind, 1, 1);
        EXPECT_EQ(Add(o.text), UCF_MSG_CHAPTER_OVERLAP);
        EXPECT_EQ(Rows(), before);
    }
    // Beside the range, nothing overlaps.
    Kind(0, 1, 1);
    EXPECT_EQ(Add(L"13"), 0);

    // A range from page 1 under a printed front cover.
    Set(ITEM_wdmChapterNum, 0);
    UcfChapterClearTable(ctx);
    Set(ITEM_ndmFuncSelectCover, 1);
    Set(ITEM_ndmCoverType, 0);
    Kind(3, 1, 0);
    EXPECT_EQ(Add(L"1-2"), UCF_MSG_CHAPTER_COVER);
    Set(ITEM_ndmCoverType, 1);
    EXPECT_EQ(Add(L"1-2"), 0);
    Set(ITEM_ndmFuncSelectCover, 0);

    // With three rows of three, one more page is refused and the rows stay.
    Set(ITEM_wdmChapterMax, 3);
    Set(ITEM_wdmChapterNum, 0);
    UcfChapterClearTable(ctx);
    Kind(0, 1, 0);
    ASSERT_EQ(Add(L"1,2,3"), 0);
    EXPECT_EQ(Add(L"4"), UCF_MSG_CHAPTER_TOO_MANY);
    EXPECT_EQ(Rows(), "1/0/1/0 2/0/1/0 3/0/1/0");
    EXPECT_EQ((int)Raw(ITEM_wdmChapterNum), 3);
}

// Raw chapter-tray values of distinct tray indexes (the model's own tray list).
static std::vector<int32_t> DistinctTrays(DriverContext *ctx, size_t want)
{
    std::vector<int32_t> raws;
    std::vector<uint32_t> seen;
    ItemRecord *rec = ItmFindRecord(ctx, ITEM_wdmChapterTray);
    for (int32_t raw = 0; raw < 256 && raws.size() < want; raw++) {
        uint16_t value = (uint16_t)ItmRawToValue(ctx, rec, (ItmRaw)raw);
        if (!UcfChapterTrayNameRow(value)->value)
            continue;
        uint32_t index = UcfChapterRawTrayIndex(ctx, raw);
        if (std::find(seen.begin(), seen.end(), index) != seen.end())
            continue;
        seen.push_back(index);
        raws.push_back(raw);
    }
    return raws;
}

TEST_F(Chapters, DividerTraysAreCountedAndARefusalPutsThemBack)
{
    std::vector<int32_t> t = DistinctTrays(ctx, 4);
    ASSERT_EQ(t.size(), 4u);
    for (int i = 0; i < 3; i++) {
        Kind(0, t[i], 0);
        wchar_t page[8];
        swprintf(page, 8, L"%d", i + 1);
        ASSERT_EQ(Add(page), 0);
    }
    EXPECT_EQ((int)Raw(ITEM_wdmChapterTrayNum), 3);
    EXPECT_EQ((int32_t)Raw(ITEM_wdmChapterUseTray3), t[2]);
    std::string before = Rows();
    // A fourth tray while three are allowed: refused, and the tray items are as before.
    Kind(0, t[3], 0);
    EXPECT_EQ(Add(L"9"), UCF_MSG_CHAPTER_TRAYS);
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ((int)Raw(ITEM_wdmChapterTrayNum), 3);
    EXPECT_EQ((int32_t)Raw(ITEM_wdmChapterUseTray3), t[2]);
    // More than eight allowed trays still count against the eight use-tray items.
    Set(ITEM_wdmChapterTrayMax, 12);
    EXPECT_EQ(Add(L"9"), 0);
    EXPECT_EQ((int)Raw(ITEM_wdmChapterTrayNum), 4);

    // Printed on and left blank on one tray: refused whichever came first.
    Set(ITEM_wdmChapterNum, 0);
    UcfChapterClearTable(ctx);
    Kind(0, t[0], 1);
    ASSERT_EQ(Add(L"1"), 0);
    Kind(0, t[0], 2);
    EXPECT_EQ(Add(L"2"), UCF_MSG_CHAPTER_PRINT_TRAY);
    Set(ITEM_wdmChapterNum, 0);
    UcfChapterClearTable(ctx);
    ASSERT_EQ(Add(L"1"), 0);
    Kind(0, t[0], 1);
    EXPECT_EQ(Add(L"2"), UCF_MSG_CHAPTER_PRINT_TRAY);

    // Collecting at OK: kind-0 rows on trays A, B, A give two trays.
    Set(ITEM_wdmChapterNum, 0);
    UcfChapterClearTable(ctx);
    Kind(0, t[0], 0);
    Add(L"1,3");
    Kind(0, t[1], 0);
    Add(L"2");
    Set(ITEM_wdmChapterTrayNum, 0);
    UcfChapterCollectTrays(ctx);
    EXPECT_EQ((int)Raw(ITEM_wdmChapterTrayNum), 2);
    EXPECT_EQ((int32_t)Raw(ITEM_wdmChapterUseTray1), t[0]);
    EXPECT_EQ((int32_t)Raw(ITEM_wdmChapterUseTray2), t[1]);
}

TEST_F(Chapters, TrayIndexesOutsideTheTrayItemsBelongToNoSet)
{
    EXPECT_EQ(UcfChapterTrayIndexOf(2), 0u);
    EXPECT_EQ(UcfChapterTrayNameRow(2)->captionId, 13445);
    EXPECT_EQ(UcfChapterTrayIndexOf(801), 25u);
    EXPECT_EQ(UcfChapterTrayIndexOf(13627), 4u);
    EXPECT_EQ(UcfChapterTrayIndexOf(12345), 0u);
    EXPECT_EQ(UcfChapterTrayNameRow(12345)->value, 0);
    EXPECT_EQ(UcfChapterTrayIndexOf(13551), 286u);
    EXPECT_EQ(UcfChapterTrayBit(286), 0u);
    EXPECT_EQ(UcfChapterTrayBit(299), 0u);
    EXPECT_EQ(UcfChapterTrayBit(31), 0x80000000u);
    // The device's chapter tray flags.
    EXPECT_EQ(UcfChapterTestTrayFlag(0x40, 0), 1);
    EXPECT_EQ(UcfChapterTestTrayFlag(0x40, 1), 0);
    EXPECT_EQ(UcfChapterTestTrayFlag(0x40, 2), 1);
    EXPECT_EQ(UcfChapterTestTrayFlag(0x80, 3), 1);
    EXPECT_EQ(UcfChapterTestTrayFlag(0xE0, 4), 0);
    uint8_t bits = 0;
    UcfChapterSetDefaultTray(0x60, 5, &bits, ctx);
    EXPECT_EQ((int)Raw(ITEM_ndmChapterDefTray1), 5);
    EXPECT_EQ(bits, 4);
    BidiChapterTraySetEvent e = {0x80, 6, &bits};
    HookBroadcastEvent(ctx, UCF_EVENT_CHAPTER_TRAY_SET, &e);
    EXPECT_EQ((int)Raw(ITEM_ndmChapterDefTray3), 6);
    EXPECT_EQ(bits, 4 | 16);
}

TEST_F(Chapters, DeleteAndClearKeepTheSelectionInUse)
{
    Kind(0, 1, 0);
    ASSERT_EQ(Add(L"1,2,3"), 0);
    // Deleting the middle row keeps its place selected, now the next row.
    EXPECT_EQ(UcfChapterDeleteRowIndex(ctx, 1), 1);
    EXPECT_EQ(Rows(), "1/0/1/0 3/0/1/0");
    // The last row: the selection moves up.
    EXPECT_EQ(UcfChapterDeleteRowIndex(ctx, 1), 0);
    EXPECT_EQ(Rows(), "1/0/1/0");
    // A row not in use is not deleted.
    EXPECT_EQ(UcfChapterDeleteRowIndex(ctx, 4), -1);
    EXPECT_EQ(UcfChapterDeleteRowIndex(ctx, -1), -1);
    // Row 0 of one row: the selection stays at 0 and no row is left.
    EXPECT_EQ(UcfChapterDeleteRowIndex(ctx, 0), 0);
    EXPECT_EQ((int)Raw(ITEM_wdmChapterNum), 0);
    EXPECT_EQ(ctx->work->chapterNumSaved, 1);
    ASSERT_EQ(Add(L"4,5"), 0);
    UcfChapterClearTable(ctx);
    EXPECT_EQ(Rows(), "");
    EXPECT_EQ(ctx->work->chapterNumSaved, 2);
    // The media types follow one another.
    Set(ITEM_ndmChapterMediaType, 3);
    HookItemNotify(ctx, 306);
    for (uint16_t id : {ITEM_ndmCoverMediaType, ITEM_ndmBackCoverMediaType, ITEM_ndmMPInputMediaType,
                        ITEM_ndmReverseCoverMediaType})
        EXPECT_EQ((int)Raw(id), 3);
}

TEST_F(Chapters, RowsTravelThroughIniSettingsFilesAndSnapshots)
{
    Kind(3, 1, 2);
    ASSERT_EQ(Add(L"2-4"), 0);
    Kind(0, 1, 2);
    ASSERT_EQ(Add(L"7"), 0);
    std::string rows = Rows();
    // The per-printer INI: written after the chapter items of printer data, read back after
    // they are read.
    StgHookAreaDone done = {3, 2};
    HookBroadcastEvent(ctx, UCF_EVENT_PRINTER_DATA_WRITTEN, &done);
    std::wstring ini = PrinterIni();
    const wchar_t *section = IniGetPrinterSection(ctx);
    EXPECT_EQ(IniReadInt(section, L"wdmChapterPage1", 0, ini.c_str()), 2);
    wchar_t range[32] = {};
    IniReadString(section, L"wdmChapterPageRange1", L"", range, 32, ini.c_str());
    EXPECT_STREQ(range, L"2-4");
    EXPECT_EQ(IniReadInt(section, L"wdmChapterPrint2", 0, ini.c_str()), 2);
    UcfChapterClearTable(ctx);
    Set(ITEM_wdmChapterNum, 2);
    HookBroadcastEvent(ctx, UCF_EVENT_PRINTER_DATA_READ, &done);
    EXPECT_EQ(Rows(), rows);
    // Only the chapter items travel in mode 2.
    StgHookItemQuery q = {2, ItmFindRecord(ctx, ITEM_dmDefaultSource), 0};
    HookBroadcastEvent(ctx, UCF_EVENT_SKIP_ITEM_SAVE, &q);
    EXPECT_EQ(q.answer, 1);
    q = {2, ItmFindRecord(ctx, ITEM_wdmChapterUseTray1), 0};
    HookBroadcastEvent(ctx, UCF_EVENT_SKIP_ITEM_LOAD, &q);
    EXPECT_EQ(q.answer, 0);

    // A settings file carries the rows; one with no rows leaves none.
    std::wstring file = File(L"rows.nst");
    ASSERT_EQ(StgSaveSettings(handle(), file.c_str(), 0, ctx), 1);
    // (A key the file lacks makes the answer 0; the status tells acceptance.)
    UcfChapterClearTable(ctx);
    StgLoadSettings(handle(), file.c_str(), 0, ctx);
    ASSERT_EQ(SysGetSettingsStatus(ctx), 0);
    EXPECT_EQ(Rows(), rows);
    Set(ITEM_wdmChapterNum, 0);
    std::wstring empty = File(L"none.nst");
    ASSERT_EQ(StgSaveSettings(handle(), empty.c_str(), 0, ctx), 1);
    Set(ITEM_wdmChapterNum, 2);
    StgLoadSettings(handle(), empty.c_str(), 0, ctx);
    EXPECT_EQ(Rows(), "");
    StgLoadSettings(handle(), file.c_str(), 0, ctx);

    // A cancelled dialog brings back the rows of the snapshot.
    CtxPushUndo(ctx);
    Kind(0, 1, 0);
    ASSERT_EQ(Add(L"9"), 0);
    EXPECT_NE(Rows(), rows);
    CtxPopUndo(ctx, 1);
    EXPECT_EQ(Rows(), rows);
    // Cancel of the chapter dialog after a clear puts the count back.
    UcfChapterClearTable(ctx);
    PageDescriptor *page = ItmFindPage(ctx, UCF_PAGE_CHAPTER_DIALOG);
    ASSERT_NE(page, nullptr);
    UcfDialogEndEvent end = {page, nullptr, IDCANCEL};
    HookBroadcastEvent(ctx, UCF_EVENT_DIALOG_END, &end);
    EXPECT_EQ((int)Raw(ITEM_wdmChapterNum), 2);
}

TEST_F(Chapters, LoadOnceReadsTheRowsOfThePerPrinterIni)
{
    std::wstring ini = PrinterIni();
    const wchar_t *section = IniGetPrinterSection(ctx);
    IniWriteString(section, L"ChapterMax", L"20", ini.c_str());
    IniWriteString(section, L"ChapterTrayMax", L"2", ini.c_str());
    IniWriteString(section, L"wdmChapterNum", L"1", ini.c_str());
    IniWriteString(section, L"wdmChapterPage1", L"12", ini.c_str());
    IniWriteString(section, L"wdmChapterKind1", L"1", ini.c_str());
    IniWriteString(section, L"wdmChapterTray1", L"0", ini.c_str());
    IniWriteString(section, L"wdmChapterPrint1", L"0", ini.c_str());
    IniWriteString(section, L"wdmChapterPageRange1", L"", ini.c_str());
    Set(ITEM_wdmChapterMax, 0);
    Set(ITEM_wdmChapterNum, 0);
    ctx->work->chapterItemsLoaded = 0;
    uint64_t block[3] = {1, 0, 0};
    HookBroadcastEvent(ctx, UCF_EVENT_LOAD_CHAPTERS_ONCE, block);
    EXPECT_EQ((int)Raw(ITEM_wdmChapterMax), 20);
    EXPECT_EQ((int)Raw(ITEM_wdmChapterTrayMax), 2);
    EXPECT_EQ(Rows(), "12/1/0/0");
    EXPECT_EQ(ctx->work->chapterItemsLoaded, 1);
    // A second time reads nothing.
    IniWriteString(section, L"wdmChapterPage1", L"13", ini.c_str());
    HookBroadcastEvent(ctx, UCF_EVENT_LOAD_CHAPTERS_ONCE, block);
    EXPECT_EQ(Rows(), "12/1/0/0");
    EXPECT_EQ(block[0], 1u);
    // A count beyond the table reads only the rows the table holds.
    Set(ITEM_wdmChapterMax, 2);
    Set(ITEM_wdmChapterNum, 40);
    EXPECT_EQ(UcfChapterGetRow(ctx, 39), nullptr);
    EXPECT_EQ(UcfChapterLoadRows(ctx, nullptr, 0), 40);
}

} // namespace
