// The shared library without a user interface: module table, support sets, exchange, chapter
// rows, error mapping and the engine services, on contexts of the test queue.
#include "novx_queue_test.h"
#include "api_support.h"
#include "bidi.h"
#include "cap.h"
#include "ctx.h"
#include "dm.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mdl_image.h"
#include "mem.h"
#include "path.h"
#include "pjl.h"
#include "res.h"
#include "pjl_engine.h"
#include "rule.h"
#include "stg.h"
#include "ucf_cmm.h"
#include "ucf_engine.h"
#include "ucf_modules.h"
#include "val.h"
#include <gtest/gtest.h>
#include <string.h>
#include <thread>
#include <vector>

namespace {

// Checks the engine's tables and services, first without a printer and then on a context opened
// for a test queue. The EngineBuild tests call functions with null or hand-made contexts and
// compare fixed tables. The EngineQueue tests set items in the context through Set, drive the
// exchange, the capability, rule and PJL functions or a stamp file, and read the outcome back
// through Get, Rows or the exchange record. The last PJL tests keep their recorded items in a
// Recorded object beside the context, so each case starts with nothing recorded.
TEST(EngineBuild, ModuleTableHandlesNothingThroughWindows)
{
    uint32_t count = 0;
    const UcfModuleRecord *m = UcfGetModuleTable(&count);
    // The count is asserted first because the loop and the fixed indexes up to 9 below rely on it.
    ASSERT_EQ(count, 10u);
    for (uint32_t i = 0; i < count; i++) {
        // Two modules need private memory: index 4 takes 8 bytes and the colour-matching module
        // its own size. A module that starts to keep private data must be added here.
        EXPECT_EQ(m[i].privateSize, i == 4 ? 8 : i == UCF_CMM_MODULE ? UCF_CMM_PRIVATE_SIZE : 0) << i;
        EXPECT_EQ((void *)m[i].controlMessage, (void *)UcfEngineNullControlMessage) << i;
        ASSERT_NE(m[i].builtIn, nullptr);
        ASSERT_NE(m[i].event, nullptr);
    }
    // Built-in functions the engine leaves to the sheets are not handled.
    EXPECT_EQ(m[4].builtIn(nullptr, 300, nullptr), 0);
    EXPECT_EQ(m[8].builtIn(nullptr, 318, nullptr), 0);
    EXPECT_EQ(m[9].builtIn(nullptr, 250, nullptr), 0);
    EXPECT_EQ(m[2].builtIn(nullptr, 100, nullptr), 0);
    EXPECT_EQ(UcfCmmAcceptProfile(L"C:\\nowhere\\missing.icc"), 1);
    // Function 0 on a null context is answered with 0, the same answer as for a function that is
    // not handled.
    UcfApiExchangeRecord r = {};
    EXPECT_EQ(UcfApiExchange(nullptr, 0, &r), 0);
}

TEST(EngineBuild, SupportSets)
{
    uint8_t caps[API_SUPPORT_BYTES], status[API_SUPPORT_BYTES];
    ASSERT_EQ(ApiGetModelSupportBits(nullptr, 0, caps), 1);
    ASSERT_EQ(ApiGetModelSupportBits(nullptr, 1, status), 1);
    EXPECT_EQ(caps[0] & 0x80, 0x80);
    EXPECT_EQ(status[0] & 0x80, 0x80);
    // The loop runs past the supported numbers so that a bit set by mistake shows as well. Number
    // 57 is a gap in the capabilities but present in the status set, and 127 to 255 are absent
    // from both.
    for (uint32_t n = 0; n < 512; n++) {
        bool cap = (n <= 126 && n != 57 && n != 58 && n != 67) || (n >= 256 && n <= 281 && n != 272);
        bool st = (n <= 78 && n != 36 && n != 43) || (n >= 256 && n <= 268 && n != 262);
        EXPECT_EQ(ApiSupportHas(caps, n), cap ? 1 : 0) << "capability " << n;
        EXPECT_EQ(ApiSupportHas(status, n), st ? 1 : 0) << "status " << n;
    }
    // A null output is refused with 0.
    EXPECT_EQ(ApiGetModelSupportBits(nullptr, 0, nullptr), 0);
}

// Callers on several threads each get a whole set, never one another's half-built one.
TEST(EngineBuild, SupportSetsOfConcurrentCallers)
{
    // The reference sets are built on this thread before the others start, so the threads merely
    // read them.
    uint8_t caps[API_SUPPORT_BYTES], status[API_SUPPORT_BYTES];
    ApiGetModelSupportBits(nullptr, 0, caps);
    ApiGetModelSupportBits(nullptr, 1, status);
    std::vector<std::thread> threads;
    // Each thread counts in its own element, and the totals are read after the joins, so no lock
    // is needed.
    int bad[4] = {};
    for (int t = 0; t < 4; t++)
        threads.emplace_back([&, t] {
            uint8_t mine[API_SUPPORT_BYTES];
            for (int k = 0; k < 2000; k++) {
                // Threads with odd and even numbers start on different sets: thread 0 begins with
                // the capabilities, thread 1 with the status set. Each then alternates, which
                // mixes requests for both sets.
                int flag = (k + t) & 1;
                ApiGetModelSupportBits(nullptr, flag, mine);
                if (memcmp(mine, flag ? status : caps, API_SUPPORT_BYTES) != 0)
                    bad[t]++;
            }
        });
    for (auto &th : threads)
        th.join();
    for (int t = 0; t < 4; t++)
        EXPECT_EQ(bad[t], 0);
}

TEST(EngineBuild, ErrorMappingAndApiError)
{
    // Codes 14 and 56 map to 201 and code 10 to 202; the other codes listed end up at the general
    // 200, even 0.
    struct { int32_t code, want; } cases[] = {
        {14, 201}, {56, 201}, {10, 202}, {2, 200}, {3, 200}, {1, 200}, {0, 200},
        {102, 200},   // a failed query never reads as "no error"
    };
    for (auto &c : cases)
        EXPECT_EQ(BidiMapErrorCode(c.code, nullptr), c.want) << c.code;

    // A bare context is enough here, since the work area and its apiArea pointer are what the test
    // fills in.
    DriverContext ctx = {};
    WorkArea *w = (WorkArea *)MemAllocZero(sizeof(WorkArea));
    ApiArea area = {};
    ctx.work = w;
    SetLastError(56);
    BidiStoreApiError(&ctx); // not the API's context: nowhere to keep it
    w->apiArea = &area;
    // The code is taken from the thread's last error, which calls in between may change, so it is
    // set again before the next store.
    SetLastError(56);
    BidiStoreApiError(&ctx);
    EXPECT_EQ(area.lastError, 201);
    SetLastError(102);
    BidiStoreApiError(&ctx);
    // The later error replaces the 201 stored before; the first one is not kept.
    EXPECT_EQ(area.lastError, 200);
    BidiStoreApiError(nullptr);
    MemFree(w);
}

TEST(EngineBuild, AbsolutePaths)
{
    struct { const wchar_t *path; int want; } cases[] = {
        {L"D:\\x", 1}, {L"\\\\srv", 1}, {L"\\\\srv\\share\\f", 1}, {L"D:x", 0}, {L"x\\y", 0},
        {L"", 0}, {nullptr, 0}, {L"\\x", 0}, {L"?:\\", 1},
    };
    for (auto &c : cases)
        EXPECT_EQ(PathIsAbsolute(c.path), c.want) << (c.path ? "path" : "null");
}

TEST(EngineBuild, PjlTablesOfTheModel)
{
    const PjlItemList *req = PjlGetRequiredItemList();
    // The position of each item is checked as well as its presence, so reordering the list fails
    // the test.
    ASSERT_EQ(req->count, 4u);
    EXPECT_EQ(req->items[0], 8u);
    EXPECT_EQ(req->items[1], 7u);
    EXPECT_EQ(req->items[2], 46u);
    EXPECT_EQ(req->items[3], 13u);
    const PjlAliasTable *alias = PjlGetItemAliasTable();
    ASSERT_EQ(alias->count, 1u);
    EXPECT_EQ(alias->pairs[0].item, 61u);
    EXPECT_EQ(alias->pairs[0].alias, 119u);
    const PjlWatermarkTable *wm = PjlGetWatermarkCommandTable();
    ASSERT_EQ(wm->count, 18u);
    EXPECT_EQ(wm->rows[2].skip, 2);
    EXPECT_EQ(wm->rows[2].item, 941);
    EXPECT_EQ(wm->rows[5].valueType, PJL_VALUE_LITERAL);
    EXPECT_EQ(wm->rows[17].item, 950);
    EXPECT_STREQ(PjlGetWatermarkText(0), "WMKORDER");
    EXPECT_STREQ(PjlGetWatermarkText(1), "PAPER");
    // An index after the two texts gives null, which callers must be ready for.
    EXPECT_EQ(PjlGetWatermarkText(2), nullptr);
}

// Holds one exclusive context for the length of a test. It is opened after the base SetUp, whose
// handle it needs, and destroyed before the base TearDown. Items set by a test live in this
// context.
struct EngineQueue : NovxQueueTest {
    DriverContext *c = nullptr;
    void SetUp() override
    {
        NovxQueueTest::SetUp();
        c = CtxOpen(handle(), handle(), CTX_KIND_EXCLUSIVE);
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->settings, nullptr);
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped at a failed assertion, so c may still be null.
        if (c)
            CtxReleaseAs(c, CTX_RELEASE_DESTROY);
        NovxQueueTest::TearDown();
    }
    void Set(uint16_t id, ItmRaw v) { ItmSetRaw(c, id, v); }
    // The cast lets results be compared with plain signed numbers.
    int32_t Get(uint16_t id) { return (int32_t)ItmGetRaw(c, id); }
    ChapterRow *Rows()
    {
        int32_t n = 0;
        return UcfChapterTable(c, &n);
    }
    // Adds a chapter at page first (a range up to last when last is not 0) through the exchange.
    int32_t Add(int32_t first, int32_t last = 0)
    {
        // The exchange returns 1 because it handled the request, even when the chapter is refused.
        // The outcome is in w[3]: 0 for added or replaced, 1 for refused.
        UcfApiExchangeRecord r = {};
        r.w[0] = first;
        r.w[2] = last;
        EXPECT_EQ(UcfApiExchange(c, 2, &r), 1);
        return r.w[3];
    }
};

// The external API names the user colour-matching entries by their index: the exchange loads
// the entry into what the colour-matching module holds (no item can hold its name) and reads the
// name from there; past the count it reads entry 0, as the module's loader does.
TEST_F(EngineQueue, ColourMatchingEntryNamesThroughTheExchange)
{
    const wchar_t *ini = PathGetPrinterIni(c);
    std::wstring lang = ResGetLanguageCode(c);
    // The count sits in a section named by the language code, while each entry has a section of
    // its own made of ColorMatching, its index and the same code.
    WritePrivateProfileStringW(lang.c_str(), L"CmmCount", L"2", ini);
    WritePrivateProfileStringW((L"ColorMatching0" + lang).c_str(), L"ndmColorMatchingMode", L"Office", ini);
    WritePrivateProfileStringW((L"ColorMatching1" + lang).c_str(), L"ndmColorMatchingMode", L"Photo", ini);
    struct Case {
        int32_t index;
        // With two entries, index 5 is past the count and yields entry 0, Office. Index -1 yields
        // an empty name.
        const wchar_t *name;
    } cases[] = {{0, L"Office"}, {1, L"Photo"}, {5, L"Office"}, {-1, L""}};
    for (const Case &k : cases) {
        // The dash shows that the empty name for index -1 was really written and not left over
        // from initialisation.
        wchar_t text[UCF_EXCHANGE_TEXT_CHARS + 1] = L"-";
        UcfApiExchangeRecord r = {};
        r.w[0] = k.index;
        r.text = text;
        EXPECT_EQ(UcfApiExchange(c, 1, &r), 1) << k.index;
        EXPECT_STREQ(text, k.name) << k.index;
    }
    // The ini file outlives the test, so the count goes back to 0 and the sections are removed; a
    // null key deletes the whole section.
    WritePrivateProfileStringW(lang.c_str(), L"CmmCount", L"0", ini);
    for (int n = 0; n < 2; n++)
        WritePrivateProfileStringW((L"ColorMatching" + std::to_wstring(n) + lang).c_str(), nullptr, nullptr, ini);
}

TEST_F(EngineQueue, DeviceModesCarryNoCommonBlock)
{
    const BYTE *dm = (const BYTE *)c->settings;
    char mark[8];
    memcpy(mark, dm + DM_OFFSET_NCOM_MARK, 8);
    // All eight bytes are compared. A text comparison would stop at the first zero and miss a
    // partial mark.
    EXPECT_EQ(memcmp(mark, "\0\0\0\0\0\0\0\0", 8), 0);
    EXPECT_EQ(dm[DM_OFFSET_NCOM_VERSION], 0);
}

TEST_F(EngineQueue, ChapterRangesAndReplacements)
{
    // The limits are wide enough for the few chapters added here, so the refusals below come from
    // overlapping pages and not from a full table.
    Set(ITEM_wdmChapterMax, 10);
    Set(ITEM_wdmChapterTrayMax, 8);
    Set(ITEM_wdmChapterNum, 0);
    Set(ITEM_ndmFuncSelectCover, 0);
    Set(ITEM_wdmChapterKind, 3);
    ASSERT_EQ(Add(3, 6), 0);
    ASSERT_EQ(Get(ITEM_wdmChapterNum), 1);
    EXPECT_STREQ(Rows()[0].range, L"3-6");
    // Room for the ten rows of the limit and one more, so the comparison also covers the end of
    // the table.
    ChapterRow before[11];
    memcpy(before, Rows(), sizeof before);
    // Each entry meets 3-6 in another way: 5-8 overlaps its end, 1-4 its start, 2-9 encloses it,
    // and page 4 alone lies inside it. A refusal must leave the table and the count untouched.
    struct { int32_t first, last; } refused[] = {{5, 8}, {1, 4}, {2, 9}, {4, 0}};
    for (auto &r : refused) {
        EXPECT_EQ(Add(r.first, r.last), 1) << r.first << "-" << r.last;
        EXPECT_EQ(memcmp(before, Rows(), sizeof before), 0);
        EXPECT_EQ(Get(ITEM_wdmChapterNum), 1);
    }
    // Page 9 lies clear of 3-6, so it is accepted, and a range with equal ends is written as a
    // single number.
    ASSERT_EQ(Add(9, 9), 0);
    EXPECT_STREQ(Rows()[1].range, L"9");
    // Plain chapters keep no range; a page already present is replaced.
    Set(ITEM_wdmChapterKind, 0);
    Set(ITEM_wdmChapterTray, 3);
    ASSERT_EQ(Add(12), 0);
    // Adding page 12 again with another tray is not a refusal as with ranges: the row takes tray 4
    // and the count stays at 3.
    Set(ITEM_wdmChapterTray, 4);
    ASSERT_EQ(Add(12), 0);
    ASSERT_EQ(Get(ITEM_wdmChapterNum), 3);
    EXPECT_EQ(Rows()[2].page, 12);
    EXPECT_EQ(Rows()[2].tray, 4);
    EXPECT_STREQ(Rows()[2].range, L"");
    // The row after the last one in use has page 0.
    EXPECT_EQ(Rows()[3].page, 0);

    // Deleting row 0 of three moves the others up; only the external API's contexts delete.
    UcfApiExchangeRecord r = {};
    r.w[0] = 0;
    // Without an apiArea the function is not handled at all and returns 0.
    EXPECT_EQ(UcfApiExchange(c, 3, &r), 0);
    ApiArea area = {};
    c->work->apiArea = &area;
    ASSERT_EQ(UcfApiExchange(c, 3, &r), 1);
    // For deletion the outcome is in w[1]: 0 when the row was removed, 1 when it was not in use.
    EXPECT_EQ(r.w[1], 0);
    EXPECT_EQ(Get(ITEM_wdmChapterNum), 2);
    // The rows held pages 3, 9 and 12; with the first gone, 9 and 12 move to rows 0 and 1.
    EXPECT_EQ(Rows()[0].page, 9);
    EXPECT_EQ(Rows()[1].page, 12);
    // A row that is not in use is not deleted.
    r.w[0] = 5;
    ASSERT_EQ(UcfApiExchange(c, 3, &r), 1);
    EXPECT_EQ(r.w[1], 1);
    EXPECT_EQ(Get(ITEM_wdmChapterNum), 2);
    // The area is local to this test while the context lives on until TearDown, so the pointer is
    // taken back. Clearing the table below works without it.
    c->work->apiArea = nullptr;
    // Clearing.
    ASSERT_EQ(UcfApiExchange(c, 4, &r), 1);
    EXPECT_EQ(Get(ITEM_wdmChapterNum), 0);
    EXPECT_EQ(Rows()[0].page, 0);
}

TEST_F(EngineQueue, ChapterTraysBeyondTheLimitRefuseTheMerge)
{
    Set(ITEM_wdmChapterMax, 10);
    Set(ITEM_wdmChapterNum, 0);
    Set(ITEM_wdmChapterKind, 0);
    // Two trays of different tray indexes.
    int32_t t1 = -1, t2 = -1;
    // The trays depend on the model, so two are searched for. Raw values whose tray name row has
    // no value are skipped. t1 is the first usable one, t2 the first with another tray index,
    // since two raw values can share an index.
    for (int32_t raw = 0; raw < 64 && t2 < 0; raw++) {
        if (!UcfChapterTrayNameRow((uint16_t)ItmRawToValue(c, ItmFindRecord(c, ITEM_wdmChapterTray), (ItmRaw)raw))->value)
            continue;
        if (t1 < 0)
            t1 = raw;
        else if (UcfChapterRawTrayIndex(c, raw) != UcfChapterRawTrayIndex(c, t1))
            t2 = raw;
    }
    ASSERT_GE(t2, 0);
    // With a limit of 1, the first tray uses up all the room.
    Set(ITEM_wdmChapterTrayMax, 1);
    Set(ITEM_wdmChapterTray, (ItmRaw)t1);
    ASSERT_EQ(Add(2), 0);
    // Taken after the accepted add, to prove that the refused one leaves no trace in the tray
    // items.
    ItmRaw trayNum = Get(ITEM_wdmChapterTrayNum), use1 = Get(ITEM_wdmChapterUseTray1);
    ItmRaw use2 = Get(ITEM_wdmChapterUseTray2);
    // A second tray would be one too many: everything stays as it was.
    Set(ITEM_wdmChapterTray, (ItmRaw)t2);
    EXPECT_EQ(Add(5), 1);
    EXPECT_EQ(Get(ITEM_wdmChapterNum), 1);
    EXPECT_EQ(Get(ITEM_wdmChapterTrayNum), (int32_t)trayNum);
    EXPECT_EQ(Get(ITEM_wdmChapterUseTray1), (int32_t)use1);
    EXPECT_EQ(Get(ITEM_wdmChapterUseTray2), (int32_t)use2);
    // The same tray again is fine.
    Set(ITEM_wdmChapterTray, (ItmRaw)t1);
    EXPECT_EQ(Add(5), 0);
    EXPECT_EQ(Get(ITEM_wdmChapterNum), 2);
}

TEST_F(EngineQueue, ChapterTablesCompareWithoutRangeTexts)
{
    // The tables differ in the range text of their first row alone, x against y, and that must
    // count as equal. The empty third row ends each table.
    ChapterRow a[3] = {{2, 3, 0, 0, L"x"}, {5, 3, 0, 1, L""}, {}};
    ChapterRow b[3] = {{2, 3, 0, 0, L"y"}, {5, 3, 0, 1, L""}, {}};
    Set(ITEM_wdmChapterNum, 2);
    UcfApiExchangeRecord r = {};
    r.rowsA = a;
    r.rowsB = b;
    ASSERT_EQ(UcfApiExchange(c, 6, &r), 1);
    // The answer is in w[2]: 0 for equal tables, 1 for different ones.
    EXPECT_EQ(r.w[2], 0);
    // A difference in a field other than the range text is enough to make the tables differ.
    b[1].print = 2;
    UcfApiExchange(c, 6, &r);
    EXPECT_EQ(r.w[2], 1);
    r.rowsB = nullptr;
    UcfApiExchange(c, 6, &r);
    EXPECT_EQ(r.w[2], 1);
    // Function 7 is not handled, so the exchange returns 0.
    EXPECT_EQ(UcfApiExchange(c, 7, &r), 0);
}

TEST_F(EngineQueue, CapabilityQueries)
{
    // The last argument picks the limit: 0 fills in the smallest extents, 2 the largest.
    int32_t mn[2], mx[2];
    ASSERT_EQ(CapGetExtentRawI32(c, mn, 0), 1);
    ASSERT_EQ(CapGetExtentRawI32(c, mx, 2), 1);
    EXPECT_GT(mn[0], 0);
    EXPECT_LE(mn[0], mx[0]);
    EXPECT_LE(mn[1], mx[1]);
    EXPECT_GE(CapGetMaxCopies(c), 1);
    // Null outputs are refused with 0 here and in the margin query below.
    EXPECT_EQ(CapGetScaleLimits(c, nullptr, nullptr), 0);
    EXPECT_EQ(CapGetMarginLimits(c, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(CapItemHasNode(c, 0, ITEM_dmPaperSize), 1);
    EXPECT_EQ(CapItemHasNode(c, 0, 0), 0);
    int32_t n = CapListItemValueIds(c, nullptr, ITEM_dmPaperSize);
    EXPECT_NE(n, 0);
}

TEST_F(EngineQueue, ValueTestsAndRuleLookups)
{
    EXPECT_EQ(ValCheckItemValue(ItmFindRecord(c, ITEM_ndmUserPrintMacro), ITEM_ndmUserPrintMacro, 160, c), 1);
    EXPECT_EQ(RuleFindItemNodeById(0, c), nullptr);
    // An unknown id gives -1, so callers must not treat the result as a plain yes or no.
    EXPECT_EQ(RuleIsOptionDisabledById(60000, 1, c), -1);
    EXPECT_EQ(RuleIsGroupOptionDisabled(60000, 1, c), -1);
    char buffer[512];
    int32_t needed = -1;
    // COLLATE's values: OFF is always allowed.
    ASSERT_EQ(PjlListItemValueTexts(c, ITEM_ndmSortType, 0, nullptr, &needed), 1);
    // OFF with its own zero and the zero that ends the list already takes 5 bytes.
    ASSERT_GT(needed, 4);
    ASSERT_LT(needed, (int32_t)sizeof buffer);
    // One byte too few is answered with 1, like the size query above, and not with a shortened
    // list.
    EXPECT_EQ(PjlListItemValueTexts(c, ITEM_ndmSortType, needed - 1, buffer, &needed), 1);
    // The filler makes sure that the two zeros checked at the end were written by the call.
    memset(buffer, 'x', sizeof buffer);
    ASSERT_EQ(PjlListItemValueTexts(c, ITEM_ndmSortType, needed, buffer, &needed), 0);
    EXPECT_EQ(buffer[needed - 1], 0);
    EXPECT_EQ(buffer[needed - 2], 0);
    bool off = false;
    // Each step passes one text and its zero; the empty text made by the final second zero ends
    // the walk.
    for (const char *p = buffer; *p; p += strlen(p) + 1)
        off = off || strcmp(p, "OFF") == 0;
    EXPECT_TRUE(off);
    // An item without value texts succeeds with a needed size of 0, so the buffer must not be read
    // afterwards.
    EXPECT_EQ(PjlListItemValueTexts(c, ITEM_dmScale, 100, buffer, &needed), 0);
    EXPECT_EQ(needed, 0);
}

} // namespace

// Margins count in dots at the output resolution (their record's tag 2); the device speaks
// 1200-dpi units, so their numbers scale by the resolution both ways. Other numbers only by the
// node's pair; an unusable resolution refuses the number.
TEST_F(EngineQueue, NodeNumbersScaleByTheOutputResolution)
{
    ItemRecord *margin = ItmFindRecord(c, ITEM_ndmMarginOdd);
    ItemRecord *copies = ItmFindRecord(c, ITEM_dmCopies);
    ASSERT_TRUE(margin && copies);
    // The cases below rest on these tags: the margin is scaled by the resolution, the copies are
    // not.
    ASSERT_EQ(margin->tag, 2u);
    ASSERT_NE(copies->tag, 2u);
    NumericRange range = {};
    // The pair makes a device number count double, so 10 copies become 20 at whatever resolution.
    range.seventh = 1;   // denominator
    range.eighth = 2;    // numerator
    ItemNode node = {};
    node.type = MDL_TYPE_NUMERIC;
    node.values = &range;
    struct Case {
        ItemRecord *rec;
        int32_t dpi;
        const char *text;
        int ok;
        int64_t value;
    } cases[] = {
        {margin, 600, "10", 1, 40},   // 10 x 2 x 1200 / 600
        {margin, 1200, "10", 1, 20},
        {margin, 2400, "1", 1, 1},    // 0 becomes 1
        {margin, 0, "10", 0, 0},
        {margin, -600, "10", 0, 0},
        {copies, 600, "10", 1, 20},
        {copies, 0, "10", 1, 20},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.rec->id << " at " << k.dpi << " dpi: " << k.text);
        // The cases share one node, which takes over the keyword of the record it stands for in
        // this round.
        node.keywordId = (uint16_t)k.rec->keywordId;
        // The cast keeps a negative resolution as its 32-bit pattern: -600 is stored as
        // 4294966696.
        Set(ITEM_ndmDstResolutionW, (ItmRaw)(uint32_t)k.dpi);
        int ok = -1;
        EXPECT_EQ(PjlNodeTextToValue(c, &node, PJL_VALUE_NUMBER, k.text, &ok), k.value);
        EXPECT_EQ(ok, k.ok);
        char text[32] = "";
        // The way back undoes both factors: 40 x 600 / 1200 / 2 gives 10 again. Refused cases pass
        // 40, a number that converts at 600 dpi, so that the resolution is what refuses it.
        int32_t n = PjlNodeValueToText(c, &node, k.ok ? k.value : 40, PJL_VALUE_NUMBER, sizeof text, text);
        if (k.ok && k.value > 1) {
            EXPECT_GT(n, 0);
            EXPECT_STREQ(text, k.text);   // back to the device's number
        } else if (!k.ok) {
            // A refused number yields a length of 0.
            EXPECT_EQ(n, 0);
        }
    }
}

// Recorded items of a command base, on the queue's context, for the mappings between punch
// and binding types and the kinds of the punch-hole and booklet commands.
struct Recorded {
    std::vector<uint8_t> flags = std::vector<uint8_t>(PJL_ITEM_COUNT);
    std::vector<int32_t> values = std::vector<int32_t>(PJL_ITEM_COUNT);
    // This points into the two vectors above, so they must not be resized while it is in use, and
    // a copied Recorded would still point at the first one's storage.
    ExcExclusive exc = {};
    explicit Recorded(DriverContext *c)
    {
        exc.context = c;
        exc.itemCount = PJL_ITEM_COUNT;
        exc.itemFlags = flags.data();
        exc.values = values.data();
    }
};

TEST_F(EngineQueue, PunchAndBindingMappings)
{
    struct Case {
        const char *what;
        int32_t kind;      // recorded kind, -1 not recorded
        int32_t type;
        int32_t expected;
    };
    // The recorded kind turns a plain type into one of that kind: type 1 becomes 33 under kind 4,
    // type 2 becomes 18 under kind 3. Type 0 passes through, and kind 6 gives 66 even for type 3.
    const Case punchTypes[] = {
        {"no kind recorded", -1, 1, 1},
        {"EU4 top", 4, 1, 33},
        {"kind 6 whatever the type", 6, 3, 66},
        {"type 0 stays", 4, 0, 0},
        {"US3 right", 3, 2, 18},
    };
    for (const Case &k : punchTypes) {
        Recorded r(c);
        // Skipping the call leaves the flag unset, which is not the same as recording a 0.
        if (k.kind >= 0)
            PjlRecordItem(&r.exc, PJL_ITEM_PUNCH_KIND, k.kind);
        EXPECT_EQ(PjlPunchTypeOfKind(&r.exc, k.type), k.expected) << k.what;
    }
    // The opposite direction. Type 2 alone does not settle the kind, so the recorded one decides:
    // kind 3 leads to 2, kind 5 to 1. Type 66 gives 6 whatever was recorded, here 1.
    const Case punchKinds[] = {
        {"two-hole right while kind 3", 3, 2, 2},
        {"two-hole right while kind 5", 5, 2, 1},
        {"type 66", 1, 66, 6},
        {"no row keeps the kind", 4, 99, 4},
    };
    for (const Case &k : punchKinds) {
        Recorded r(c);
        PjlRecordItem(&r.exc, PJL_ITEM_PUNCH_KIND, k.kind);
        EXPECT_EQ(PjlPunchKindOfType(&r.exc, k.type), k.expected) << k.what;
    }
    // Booklet kind 1 turns type 3 into 19 and kind 2 turns type 2 into 21; without a kind the type
    // stays.
    const Case bindings[] = {
        {"booklet C, type 3", 1, 3, 19},
        {"booklet F, type 2", 2, 2, 21},
        {"no booklet kind", -1, 3, 3},
    };
    for (const Case &k : bindings) {
        Recorded r(c);
        if (k.kind >= 0)
            PjlRecordItem(&r.exc, PJL_ITEM_BOOKLET_KIND, k.kind);
        EXPECT_EQ(PjlBindingOfKind(&r.exc, k.type), k.expected) << k.what;
    }

    // The derivations run only when both items are recorded.
    Recorded booklet(c);
    // With just the type recorded, the derivation must not invent a kind.
    PjlRecordItem(&booklet.exc, ITEM_ndmDuplexType, 21);
    PjlDeriveBookletKind(&booklet.exc);
    EXPECT_FALSE(PjlIsRecorded(&booklet.exc, PJL_ITEM_BOOKLET_KIND));
    PjlRecordItem(&booklet.exc, PJL_ITEM_BOOKLET_KIND, 0);
    PjlDeriveBookletKind(&booklet.exc);
    // Type 21 belongs to kind 2, as in the table above, so the recorded 0 gives way to 2.
    EXPECT_EQ(PjlRecorded(&booklet.exc, PJL_ITEM_BOOKLET_KIND), 2);

    Recorded punch(c);
    PjlRecordItem(&punch.exc, ITEM_ndmPunchType, 2);
    PjlRecordItem(&punch.exc, PJL_ITEM_PUNCH_KIND, 3);
    PjlDerivePunchKind(&punch.exc);
    // Type 2 while kind 3 is recorded leads to kind 2, and the derivation writes it over the 3.
    EXPECT_EQ(PjlRecorded(&punch.exc, PJL_ITEM_PUNCH_KIND), 2);
}

// Applying the punch-hole and booklet commands records their kind and turns the recorded type.
TEST_F(EngineQueue, PunchHoleAndBookletCommands)
{
    Recorded r(c);
    PjlRecordItem(&r.exc, ITEM_ndmPunchType, 2);
    const ConditionEntry *hole = PjlFindCommandByName(&r.exc, "PUNCHHOLE", PJL_KIND_JOB);
    ASSERT_NE(hole, nullptr);
    // US3 stands for kind 3. The type was recorded beforehand, so applying the command also turns
    // it from 2 into 18.
    EXPECT_EQ(PjlApplyCommand(&r.exc, hole, "PUNCHHOLE", "US3", 0), PJL_APPLIED_PUNCHHOLE);
    EXPECT_EQ(PjlRecorded(&r.exc, PJL_ITEM_PUNCH_KIND), 3);
    EXPECT_EQ(PjlRecorded(&r.exc, ITEM_ndmPunchType), 18);

    const ConditionEntry *booklet = PjlFindCommandByName(&r.exc, "BOOKLET", PJL_KIND_JOB);
    ASSERT_NE(booklet, nullptr);
    // With no duplex type recorded, the command records the kind and leaves the type unrecorded.
    // The command entry found through r serves here too.
    Recorded alone(c);
    PjlApplyCommand(&alone.exc, booklet, "BOOKLET", "BOOKLETC", 0);
    EXPECT_EQ(PjlRecorded(&alone.exc, PJL_ITEM_BOOKLET_KIND), 1);
    EXPECT_FALSE(PjlIsRecorded(&alone.exc, ITEM_ndmDuplexType));
    // The same command with type 3 recorded turns it into 19, the value the binding table gives
    // for kind 1.
    PjlRecordItem(&r.exc, ITEM_ndmDuplexType, 3);
    PjlApplyCommand(&r.exc, booklet, "BOOKLET", "BOOKLETC", 0);
    EXPECT_EQ(PjlRecorded(&r.exc, PJL_ITEM_BOOKLET_KIND), 1);
    EXPECT_EQ(PjlRecorded(&r.exc, ITEM_ndmDuplexType), 19);
}

// A stamp file of the engine build carries the stamp's pattern items, which no watermark
// module selects without the interface.
TEST_F(EngineQueue, StampFilesCarryThePatternItems)
{
    wchar_t folder[MAX_PATH] = {};
    ASSERT_GT(GetTempPathW(MAX_PATH, folder), 0u);
    std::wstring file = std::wstring(folder) + L"novx_engine_stamp.nst";
    // Removes a file left by an earlier run, so the load below cannot pick up old contents.
    DeleteFileW(file.c_str());
    Set(ITEM_wdmWmLinePitch, 7);
    Set(ITEM_wdmWmSecretPattern, 2);
    ASSERT_EQ(StgSaveSettings(handle(), file.c_str(), STG_STAMP, c), 1);
    // Both items are changed after saving, so the 7 and the 2 expected below can come from nowhere
    // but the file.
    Set(ITEM_wdmWmLinePitch, 3);
    Set(ITEM_wdmWmSecretPattern, 0);
    StgLoadSettings(handle(), file.c_str(), STG_STAMP, c);
    EXPECT_EQ(Get(ITEM_wdmWmLinePitch), 7);
    EXPECT_EQ(Get(ITEM_wdmWmSecretPattern), 2);
    DeleteFileW(file.c_str());
}
