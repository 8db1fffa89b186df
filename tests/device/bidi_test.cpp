// Device answers into items through a simulated procedure table; the cache file and the
// printer-data flags; the model check; a whole query through the library stand-in.
#include "device_fixture.h"
#include "novx_test.h"
#include "stubs/bidi_device.h"
#include "bidi.h"
#include "dm.h"
#include "file.h"
#include "inst.h"
#include "mem.h"
#include "ini.h"
#include "itm_ids.h"
#include "path.h"
#include "reg.h"
#include "sys.h"
#include "ucf_modules.h"
#include <winspool.h>
#include <vector>
#include <string.h>

namespace {

// The answers below outlive a single test, so the fixtures set the ones they depend on again in
// SetUp.
int g_extended = 1;
uint64_t g_queryAnswer = 0;   // answer of a module to the device-query event
int g_queryEvents = 0;
uint32_t g_chapterKinds = 0; // bit k: trays with attribute bit 5 + k - 1 are chapter tray k

// Takes the place of a module's event handler in the first module record. The event number decides
// which structure data points to, and the answer goes back through that structure. The return
// value 1 means handled and 0 means the event is not known here.
int DeviceModuleEvent(DriverContext *, int event, void *data, void *)
{
    if (event == BIDI_EVENT_TRAY_QUERY_EXTENDED) {
        ((BidiAnswerEvent *)data)->answer = (uint64_t)g_extended;
        return 1;
    }
    if (event == BIDI_EVENT_DEVICE_QUERY) {
        g_queryEvents++;
        ((BidiDeviceQueryEvent *)data)->result = g_queryAnswer;
        return 1;
    }
    if (event == BIDI_EVENT_TRAY_FLAG) {
        auto *e = (BidiTrayFlagEvent *)data;
        // The range test comes first, so the shifts below stay small. With g_chapterKinds 0x2 only
        // kind 1 passes: 0x2 & (1 << 1) is set, and attributes 0x24 give (0x24 >> 5) & 1 = 1. For
        // a kind that is not enabled the event still counts as handled, but answer keeps the value
        // the caller put there.
        if (e->kind >= 1 && e->kind <= 3 && (g_chapterKinds & (1u << e->kind)))
            e->answer = (e->attributes >> (4 + e->kind)) & 1;
        return 1;
    }
    return 0;
}

// Calls the readers directly with a simulated procedure table, so a test controls each device
// answer by filling the SimDevice fields before the call.
struct DeviceAnswers : DeviceTest {
    void SetUp() override
    {
        DeviceTest::SetUp();
        c = Open();
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->work->modules, nullptr);
        // The module records hang off the context's work area, so the handler can only be put in
        // after Open, and again for each new context.
        c->work->modules->records[0].event = DeviceModuleEvent;
        g_extended = 1;
        g_chapterKinds = 0;
        // The simulated device is one shared object. Assigning a fresh one drops the answers and
        // forced results that an earlier test left in it.
        SimGetDevice() = SimDevice();
        SimFillTable(&table);
    }
    ItmRaw Raw(uint16_t id) { return ItmGetRaw(c, id); }
    DriverContext *c = nullptr;
    BidiApiTable table;
    // A made-up handle that is not null. No real connection stands behind it.
    HANDLE conn = (HANDLE)1;
};

TEST_F(DeviceAnswers, CodeListsAndPicks)
{
    // Starts at 9, a value no row expects, so a call that leaves the flag unwritten fails the
    // comparison.
    uint32_t flag = 9;
    struct { uint32_t code; uint16_t paper; uint32_t orient; } papers[] = {
        {9, 9, 0}, {8, 9, 1}, {23, 1, 0}, {22, 1, 1}, {0, 0, 0}, {1, 0, 0}, {999, 0, 1},
    };
    // Two codes can name one paper and differ only in the flag: 9 and 8 both give paper 9, with
    // flags 0 and 1. Codes 0 and 1 give paper 0 with flag 0, while the unknown code 999 gives
    // paper 0 with flag 1.
    for (const auto &k : papers) {
        EXPECT_EQ(BidiPaperOfCode(k.code, &flag), k.paper) << k.code;
        EXPECT_EQ(flag, k.orient) << k.code;
    }
    EXPECT_EQ(BidiMediaOfCode(0), 0);
    EXPECT_EQ(BidiMediaOfCode(3), 2);
    EXPECT_EQ(BidiMediaOfCode(4), 263); // a code listed twice: the first row
    EXPECT_EQ(BidiMediaOfCode(115), 1040);
    EXPECT_EQ(BidiInstalledItemOfCode(12), ITEM_ndmTrayLock0 - 10239 + 10112);
    EXPECT_EQ(BidiInstalledItemOfCode(70), 0); // the model's own list has no tray 70
    EXPECT_EQ(BidiTrayItemOfCode(101), 286);
    EXPECT_EQ(BidiOptionItemOfCode(37, c), 10061);
    // The pick follows neither size nor position: 4 wins over the larger 7 and the earlier 1. With
    // a count of 1 only the leading 0 is looked at, and it comes back as it is.
    uint32_t candidates[] = {0, 1, 7, 4};
    EXPECT_EQ(BidiPickByPriority(candidates, 4), 4u);
    EXPECT_EQ(BidiPickByPriority(candidates, 1), 0u);
    EXPECT_EQ(BidiIsReverseCoverDefault(0x200), 1);
}

TEST_F(DeviceAnswers, TraysWithDefaultsLocksAndChapters)
{
    SimDevice &d = SimGetDevice();
    d.trays = {3, 4, 2, 77};
    d.papers = {9, 8, 999};         // tray 77 has no paper answer: code 0
    d.media = {3, 0, 1, 1};
    // The words belong to the trays by index. Tray 3 is locked (0x1) and a cover default (0x4),
    // tray 4 is a cover default with the chapter bit 0x20, and tray 2 has 0x8 and the reverse
    // cover bit 0x200. Tray 77 has no word at all.
    d.attributes = {0x4 | 0x1, 0x4 | 0x20, 0x8 | 0x200};
    g_chapterKinds = 0x2;           // chapter tray 1 answers attribute bit 5
    // A bit from before the read. The last check compares the whole word, so the read has to
    // replace the old bits and not add to them.
    DmSetBidiFuncBits(c, 0x80);
    ASSERT_EQ(BidiReadTrays(&table, conn, c), 1);
    EXPECT_EQ(Raw(10111), 1u);       // tray 3 installed
    EXPECT_EQ(Raw(10112), 1u);
    // The item blocks keep the same distance between trays: tray 2 lies 28 after tray 3 here
    // (10111 to 10139), and so do its paper (10175 to 10203) and its orientation (10143 to 10171).
    EXPECT_EQ(Raw(10139), 1u);       // tray 2
    EXPECT_EQ(Raw(10175), 9u);       // paper of tray 3, upright
    EXPECT_EQ(Raw(10143), 0u);
    EXPECT_EQ(Raw(10176), 9u);       // code 8: the same paper across
    EXPECT_EQ(Raw(10144), 1u);
    EXPECT_EQ(Raw(10203), 0u);       // unknown paper
    EXPECT_EQ(Raw(10171), 1u);
    EXPECT_EQ(Raw(10207), 2u);       // media code 3
    EXPECT_EQ(Raw(10208), 1u);       // media code 0 gives 1 in this build
    EXPECT_EQ(Raw(10239), 1u);       // tray 3 locked
    EXPECT_EQ(Raw(10240), 0u);
    // Trays 3 and 4 both cover defaults: the priority list takes tray 3 (tray value 1).
    EXPECT_EQ(Raw(ITEM_ndmCoverDefTray), 1u);
    EXPECT_EQ(Raw(ITEM_ndmMPDefTray), 4u);
    EXPECT_EQ(Raw(ITEM_ndmReverseCoverDefTray), 4u);
    // The chapter items hold a mask of tray indexes and not a tray value, so several trays can be
    // marked in one item.
    EXPECT_EQ(Raw(ITEM_ndmTrayChapterSep1), 1u << 1); // tray 4 has index 1
    EXPECT_EQ(Raw(ITEM_ndmTrayChapterSep2), 0u);
    EXPECT_EQ(DmGetBidiFuncBits(c), (uint32_t)(BIDI_FUNC_COVER | BIDI_FUNC_SLIP_SHEET |
                                               BIDI_FUNC_REVERSE_COVER | BIDI_FUNC_CHAPTER1));
}

TEST_F(DeviceAnswers, MoreTraysThanAttributeWordsStayInBounds)
{
    SimDevice &d = SimGetDevice();
    // Even positions report tray 3 and odd ones tray 4, so the answer repeats trays and is far
    // longer than the one-entry paper, media and attribute answers.
    for (uint32_t i = 0; i < 40; i++)
        d.trays.push_back(i % 2 ? 4 : 3);
    d.papers = {9};
    d.media = {1};
    d.attributes = {0x8};           // one word for forty trays
    ASSERT_EQ(BidiReadTrays(&table, conn, c), 1);
    // Only position 0, a tray 3, has an attribute word, so 0x8 gives tray value 1. The other 39
    // positions must count as having no attributes, or more function bits would appear below.
    EXPECT_EQ(Raw(ITEM_ndmMPDefTray), 1u);
    EXPECT_EQ(DmGetBidiFuncBits(c), (uint32_t)BIDI_FUNC_SLIP_SHEET);
    // A count above the words returned is cut to them.
    d.trays = {3};
    d.trayResult = 1000;
    ASSERT_EQ(BidiReadTrays(&table, conn, c), 1);
}

TEST_F(DeviceAnswers, NoCoverDefaultAndPlainReads)
{
    SimDevice &d = SimGetDevice();
    // Neither tray has the cover bit and tray 3 is not even reported. The default item still gets
    // tray value 1, and the clear function bit is what tells this fallback from a real answer.
    d.trays = {4, 5};
    d.papers = {9, 9};
    d.media = {1, 1};
    d.attributes = {0, 0};
    ASSERT_EQ(BidiReadTrays(&table, conn, c), 1);
    EXPECT_EQ(Raw(ITEM_ndmCoverDefTray), 1u); // tray 3's value
    EXPECT_EQ(DmGetBidiFuncBits(c) & BIDI_FUNC_COVER, 0u);

    // Not extended: only the installed items, the function bits untouched.
    g_extended = 0;
    DmSetBidiFuncBits(c, 0x11);
    // The 5 marks the paper item of tray 4 as untouched. If the extended part ran, code 23 would
    // turn it into paper 1.
    ItmSetRaw(c, 10176, 5);
    d.papers = {23, 23};
    ASSERT_EQ(BidiReadTrays(&table, conn, c), 1);
    EXPECT_EQ(Raw(10176), 5u);
    EXPECT_EQ(DmGetBidiFuncBits(c), 0x11u);

    // Codes 20, 21, 23 unknown to the device: nothing stored, not even the installed trays.
    g_extended = 1;
    // Tray 5 is still in the answer and its installed item was set by the earlier reads, so it is
    // zeroed first. Otherwise the old 1 would look like a new store. The reader returns 1 even
    // though it stores nothing.
    ItmSetRaw(c, 10113, 0);
    d.papers.clear();
    ASSERT_EQ(BidiReadTrays(&table, conn, c), 1);
    EXPECT_EQ(Raw(10113), 0u);
}

TEST_F(DeviceAnswers, OptionsMemoryVersionsAndConfiguration)
{
    SimDevice &d = SimGetDevice();
    // Code 133 changes what code 32 means: together they set item 10075, while 32 alone sets
    // 10077, as the second read shows. Code 1 sets item 10014.
    d.options = {32, 133, 1};
    ASSERT_EQ(BidiReadOptions(&table, conn, c), 1);
    EXPECT_EQ(Raw(10075), 1u);
    EXPECT_EQ(Raw(10058), 0u);
    EXPECT_EQ(Raw(10014), 1u);
    ItmSetRaw(c, 10075, 0);
    d.options = {32};
    ASSERT_EQ(BidiReadOptions(&table, conn, c), 1);
    EXPECT_EQ(Raw(10077), 1u);

    // The device answers in bytes and the item holds units of 1024: 268435456 / 1024 = 262144.
    d.memory = {268435456u};
    ASSERT_EQ(BidiReadMemory(&table, conn, c), 1);
    EXPECT_EQ(Raw(ITEM_ndmPrinterMemory), 262144u);
    // Both 0 and a negative result count as a failed read. The 1024 bytes offered here would be
    // stored as 1, so the old 262144 shows that the answer was dropped. The reader returns 1 all
    // the same, so a missing memory answer does not stop a full read.
    for (int32_t failure : {0, -1}) { // a failed read leaves the memory alone
        d.memory = {1024u};
        d.memoryResult = failure;
        ASSERT_EQ(BidiReadMemory(&table, conn, c), 1);
        EXPECT_EQ(Raw(ITEM_ndmPrinterMemory), 262144u) << failure;
    }

    d.systemVersion = "V1.23 with a tail longer than the item";
    ASSERT_EQ(BidiReadSystemVersion(&table, conn, c), 1);
    // The item keeps 15 characters of the longer text, cut in the middle of a word.
    EXPECT_EQ(DeviceItemText(c, ITEM_ndmSystemVersion), L"V1.23 with a ta");

    // Type 2 is stored as 0, type 1 and the unknown 9 as 1. An answer of no bytes also stores 1,
    // whatever type it carries, and ends the configuration read there, so the two texts after it
    // stay empty.
    struct { int bytes; uint32_t type; ItmRaw expected; bool readsOn; } types[] = {
        {4, 1, 1, true}, {4, 2, 0, true}, {4, 9, 1, true}, {0, 2, 1, false},
    };
    for (const auto &k : types) {
        d.memoryTypeBytes = k.bytes;
        d.memoryType = k.type;
        d.emulationVersion = "E2";
        d.other = "OTHER";
        // Both texts are emptied in each round, because a text left from the round before would
        // hide that the reader stopped early.
        DeviceSetItemText(c, ITEM_ndmEmulationVersion, L"");
        DeviceSetItemText(c, ITEM_ndmOther, L"");
        ItmSetRaw(c, ITEM_ndmMemoryType, 7);
        ASSERT_EQ(BidiReadConfiguration(&table, (HANDLE)1, conn, c), 1);
        EXPECT_EQ(Raw(ITEM_ndmMemoryType), k.expected) << k.type;
        EXPECT_EQ(DeviceItemText(c, ITEM_ndmEmulationVersion), k.readsOn ? L"E2" : L"") << k.type;
        EXPECT_EQ(DeviceItemText(c, ITEM_ndmOther), k.readsOn ? L"OTHER" : L"") << k.type;
    }
}

TEST_F(DeviceAnswers, FullReadClearsThenFillsAndRestoresOnFailure)
{
    SimDevice &d = SimGetDevice();
    d.trays = {3, 5};
    d.papers = {9, 9};
    d.media = {1, 1};
    d.attributes = {0, 0};
    d.options = {1};
    d.memory = {64u << 20};
    d.systemVersion = "1.0";
    ItmSetRaw(c, 10020, 1); // a bank from before: cleared by the read
    ASSERT_EQ(BidiReadAll(&table, (HANDLE)1, conn, c), 1);
    EXPECT_EQ(Raw(10020), 0u);
    EXPECT_EQ(Raw(10014), 1u);
    EXPECT_EQ(Raw(10113), 1u);
    EXPECT_EQ(Raw(ITEM_ndmPrinterMemory), 65536u);

    // A failing reader puts every device item back.
    int failed = 0;
    // Makes the first, second, up to the eighth allocation fail in turn. Some rounds can still
    // succeed, so only those that return 0 are checked, and the count after the loop proves that
    // at least one did fail.
    for (unsigned n = 1; n <= 8; n++) {
        // Set again in each round, since a read that succeeds clears this item.
        ItmSetRaw(c, 10020, 1);
        MemFailNthAlloc(n);
        int r = BidiReadAll(&table, (HANDLE)1, conn, c);
        // Switches the forced failure off before anything else allocates, also when the round used
        // fewer than n allocations.
        MemFailNthAlloc(0);
        if (r == 0) {
            failed++;
            EXPECT_EQ(Raw(10020), 1u) << n;
        }
    }
    EXPECT_GT(failed, 0);
}

TEST_F(DeviceAnswers, CustomMediaNamesStayWithinTheAnswer)
{
    SimDevice &d = SimGetDevice();
    d.customCount = 3;
    d.customCodes = {3, 999, 0};
    d.customCharsets = {128, 0, 7};
    // The length is given because the text holds a zero in the middle: 6 letters, the zero and 5
    // letters make 12. Without it the string would end after the first name.
    d.customNames = std::string("Glossy\0Heavy", 12); // the third name is missing, unterminated
    ASSERT_EQ(BidiReadCustomMedia(&table, conn, c), 1);
    EXPECT_EQ(Raw(ITEM_wdmCustomMediaDataNum), 3u);
    // Each medium has one item in three runs that lie 16 apart: the medium from 1496, the name
    // from 1512 and the character set from 1528.
    EXPECT_EQ(Raw(1496), 2u);      // media code 3
    EXPECT_EQ(Raw(1497), 1u);      // unknown: 0, then 1
    EXPECT_EQ(DeviceItemText(c, 1512), L"Glossy");
    EXPECT_EQ(DeviceItemText(c, 1513), L"Heavy");
    EXPECT_EQ(DeviceItemText(c, 1514), L"");
    EXPECT_EQ(Raw(1528), 128u);
    EXPECT_EQ(Raw(1530), 7u);
    // More media than rows: the walk ends at the table's end row.
    d.customCount = 40;
    d.customCodes.assign(40, 3);
    d.customCharsets.assign(40, 1);
    // Eighty letters without a single zero: the first name takes them all and must stop at the end
    // of the answer.
    d.customNames.assign(40 * 2, 'a');
    ASSERT_EQ(BidiReadCustomMedia(&table, conn, c), 1);
    // The last of the 16 rows is 1496 + 15 = 1511. A walk that followed the count of 40 would run
    // on into the name items.
    EXPECT_EQ(Raw(1511), 2u);      // row 16
    EXPECT_EQ(DeviceItemText(c, 1512), std::wstring(80, L'a'));
    // A device without custom media: the rows are reset first (every slot, value 1, no name).
    d.customCount = 0;
    // The row count is taken from this maximum, so the 9 stored in the next line must become 16.
    ItmSetRaw(c, ITEM_wdmCustomMediaMaxNum, 16);
    ItmSetRaw(c, ITEM_wdmCustomMediaDataNum, 9);
    ASSERT_EQ(BidiReadCustomMedia(&table, conn, c), 1);
    EXPECT_EQ(Raw(ITEM_wdmCustomMediaDataNum), 16u);
    EXPECT_EQ(Raw(1496), 1u);
    EXPECT_EQ(DeviceItemText(c, 1512), L"");
}

// Adds the cache file to the simulated device. Its section is named after the printer, and the
// tests look at it both through the driver's functions and directly.
struct DeviceCache : DeviceAnswers {
    void SetUp() override
    {
        DeviceAnswers::SetUp();
        ASSERT_EQ(FileCreateDataDir(c), 1);
        wchar_t p[PATH_CHARS];
        ASSERT_EQ(BidiGetCachePath(c, p), 1);
        path = p;
        // The file survives a test, and the first checks need a state without any section.
        DeleteFileW(path.c_str());
    }
    // Reads the file past the driver's own functions. The default text tells a missing key from an
    // empty one.
    std::wstring Key(const wchar_t *key)
    {
        wchar_t buf[64] = {};
        GetPrivateProfileStringW(kDevicePrinter, key, L"<none>", buf, 64, path.c_str());
        return buf;
    }
    std::wstring path;
};

TEST_F(DeviceCache, SectionKeysAndTheirTests)
{
    EXPECT_EQ(BidiHasCache(c), 0);
    EXPECT_EQ(BidiIsCacheValid(c), 0);
    // Writing the flag creates the section even when the value is 0. So a cache can exist without
    // being valid, and validity needs the value 1.
    BidiWriteCacheFlag(c, 0);
    EXPECT_EQ(BidiHasCache(c), 1);
    EXPECT_EQ(BidiIsCacheValid(c), 0);
    // The file holds the bits in decimal, so 0x5F appears as 95 below.
    DmSetBidiFuncBits(c, 0x5F);
    BidiStoreCache(c);
    EXPECT_EQ(Key(L"BidiFlag"), L"1");
    EXPECT_EQ(Key(L"BidiFunc"), L"95");
    EXPECT_EQ(Key(L"BidiExFlag"), L"1");
    EXPECT_EQ(BidiIsCacheValid(c), 1);
    EXPECT_EQ(BidiCacheHasExFlag(c), 1);

    // The function bits of the file: only the known ones, only from a byte.
    struct { const wchar_t *text; uint32_t bits; } funcs[] = {
        {L"95", 0x5F}, {L"255", 0x5F}, {L"256", 0}, {L"-1", 0}, {L"x", 0},
    };
    // From 255 the bits 0x20 and 0x80 are dropped, which leaves 0x5F. The row for 256 runs while
    // 0x5F is still loaded, so its 0 shows that a refused text clears the bits and does not keep
    // the old ones.
    for (const auto &k : funcs) {
        WritePrivateProfileStringW(kDevicePrinter, L"BidiFunc", k.text, path.c_str());
        BidiLoadCacheFunc(c);
        EXPECT_EQ(DmGetBidiFuncBits(c), k.bits) << k.text;
    }
    // A second section in the same file, to show that clearing removes only the section of this
    // printer.
    WritePrivateProfileStringW(L"Other Printer", L"BidiFlag", L"1", path.c_str());
    EXPECT_EQ(BidiClearCache(c), 1);
    EXPECT_EQ(BidiHasCache(c), 0);
    EXPECT_EQ(Key(L"BidiFunc"), L"<none>");
    wchar_t other[8] = {};
    GetPrivateProfileStringW(L"Other Printer", L"BidiFlag", L"", other, 8, path.c_str());
    EXPECT_STREQ(other, L"1");
    EXPECT_EQ(BidiClearCache(c), 1); // a section that does not exist
}

TEST_F(DeviceCache, PrinterDataFlagsAndTheTrayTakenFlag)
{
    ASSERT_EQ(BidiWriteFlag(printer, 1), 1);
    EXPECT_EQ(BidiIsFlagValid(printer), 1);
    // The rewrite must leave the stored value as it was. A later test takes its result as the
    // answer to whether the printer data can be written.
    EXPECT_EQ(BidiRewriteFlag(c), 1);
    uint32_t v = 0;
    EXPECT_EQ(BidiReadFlag(printer, &v), 1);
    EXPECT_EQ(v, 1u);
    ASSERT_EQ(BidiWriteFunc(printer, 0x45), 1);
    uint8_t f = 0;
    EXPECT_EQ(BidiReadFunc(printer, &f), 1);
    EXPECT_EQ(f, 0x45);

    // Without a cache ExFlag the printer data decides; a cache ExFlag wins for a local queue.
    BidiWriteExFlag(printer, 0);
    EXPECT_EQ(BidiIsExFlagSet(c), 0);
    BidiSetExFlag(c);
    EXPECT_EQ(BidiIsPrinterExFlagSet(printer), 1);
    EXPECT_EQ(BidiIsExFlagSet(c), 1);
    // Printer data says 1 and the cache says 0, so the 0 that follows can only come from the
    // cache.
    BidiWriteCacheExFlag(c, 0);
    EXPECT_EQ(BidiIsExFlagSet(c), 0);
    BidiSetExFlag(c);
    EXPECT_EQ(Key(L"BidiExFlag"), L"1");
    // A remote queue never looks at the cache.
    DmRaiseRemoteQueueFlag(c);
    BidiWriteExFlag(printer, 0);
    EXPECT_EQ(BidiIsExFlagSet(c), 0);
    DmClearRemoteQueueFlag(c);
    // Printer data stays with the queue after the context is gone, so the flags are put back for
    // the tests that follow.
    BidiWriteExFlag(printer, 0);
    BidiWriteFlag(printer, 0);
}

TEST_F(DeviceCache, DefaultTraysAppliedOnce)
{
    BidiWriteFlag(printer, 0);
    BidiWriteExFlag(printer, 0);
    ItmSetRaw(c, ITEM_ndmCoverDefTray, 3);
    ItmSetRaw(c, ITEM_ndmMPDefTray, 5);
    ItmSetRaw(c, ITEM_ndmReverseCoverDefTray, 2);
    ItmSetRaw(c, ITEM_ndmChapterDefTray1, 4);
    // With the ExFlag clear each default goes to its input tray item, and the cover default 3 goes
    // to two, the front and the back cover.
    BidiApplyTrayDefaults(c);
    EXPECT_EQ(Raw(ITEM_ndmCoverInputTray), 3u);
    EXPECT_EQ(Raw(ITEM_ndmBackCoverInputTray), 3u);
    EXPECT_EQ(Raw(ITEM_ndmMPInputTray), 5u);
    EXPECT_EQ(Raw(ITEM_ndmReverseCoverInputTray), 2u);
    EXPECT_EQ(Raw(ITEM_wdmChapterTray), 4u);
    // Once the ExFlag is set, a new default no longer replaces the tray in use: the default
    // becomes 1 and the cover tray stays 3.
    BidiSetExFlag(c);
    ItmSetRaw(c, ITEM_ndmCoverDefTray, 1);
    BidiApplyTrayDefaults(c);
    EXPECT_EQ(Raw(ITEM_ndmCoverInputTray), 3u);
    BidiWriteExFlag(printer, 0);
}

TEST_F(DeviceCache, CachedValuesAreCheckedBeforeTheyAreAdopted)
{
    uint32_t size = DmGetClass2AreaSize();
    // The copy must be taken before the items change, because a refused item gets its value back
    // from it.
    std::vector<BYTE> before(DmGetClass2Area(c), DmGetClass2Area(c) + size);
    ItmSetRaw(c, 10175, 9);       // a listed paper: kept
    ItmSetRaw(c, 10176, 60000);   // not a paper of the item: refused
    ItmSetRaw(c, 10207, 4242);    // not a medium: refused
    ItmSetRaw(c, ITEM_ndmTrayChapterSep1, 0x7); // a plain mask: kept
    EXPECT_EQ(BidiRefuseInvalidItems(c, before.data()), 2u);
    EXPECT_EQ(Raw(10175), 9u);
    // The copy is raw bytes, so the expected value is read as 16 bits at the offset that the item
    // record gives.
    EXPECT_EQ(Raw(10176), (ItmRaw)*(uint16_t *)(before.data() + ItmFindRecord(c, 10176)->offset));
    EXPECT_EQ(Raw(ITEM_ndmTrayChapterSep1), 7u);
}

TEST_F(DeviceAnswers, ModelCheckAgainstTheDriverIni)
{
    std::wstring ini = NovxOutputDir() + L"\\bidi_driver.ini";
    DeleteFileW(ini.c_str());
    c->model->slot[MI_DRIVER_INI] = (intptr_t)ini.c_str();
    const wchar_t *driver = SysGetDriverName(c);
    WritePrivateProfileStringW(L"Models", driver, L"OWN", ini.c_str());
    std::wstring printerIni = NovxOutputDir() + L"\\bidi_printer.ini";
    DeleteFileW(printerIni.c_str());
    c->model->slot[MI_PRINTER_INI] = (intptr_t)printerIni.c_str();
    c->work->printerIniPath[0] = 0;
    const wchar_t *lang = IniMakeLangSection(c);

    // Neither switch is in the printer INI yet, so a missing key means on.
    EXPECT_EQ(BidiIsQueryEnabled(c), 1);
    EXPECT_EQ(BidiIsModelCheckEnabled(c), 1);
    EXPECT_STREQ(InstGetModelName(c), L"OWN");
    EXPECT_EQ(BidiCheckModel(c, L"OWN", L"OWN"), 1);
    // The comparison is case-sensitive.
    EXPECT_EQ(BidiCheckModel(c, L"own", L"OWN"), 0);
    WritePrivateProfileStringW(L"Models1", driver, L"A", ini.c_str());
    WritePrivateProfileStringW(L"Models2", driver, L"B", ini.c_str());
    // A call with only the file name makes Windows flush its cached copy of the INI file, so the
    // next read sees the new keys.
    WritePrivateProfileStringW(NULL, NULL, NULL, ini.c_str());
    EXPECT_EQ(BidiCheckModel(c, L"B", L"OWN"), 1);
    EXPECT_EQ(BidiCheckModel(c, L"C", L"OWN"), 0);
    EXPECT_EQ(BidiCheckModel(c, L"OWN", L"OWN"), 0); // a list replaces the own name
    // With the model check switched off, the name C that was refused above is accepted.
    WritePrivateProfileStringW(lang, L"bIsBIDISupportForNOVXModel", L"0", printerIni.c_str());
    WritePrivateProfileStringW(NULL, NULL, NULL, printerIni.c_str());
    EXPECT_EQ(BidiCheckModel(c, L"C", L"OWN"), 1);

    EXPECT_EQ(BidiGetConnectFlags(c, BIDI_QUERY_VERSIONS), 0x104u);
    // The silent query keeps the two bits of the versions query and adds more: 0x104 | 0x20018 =
    // 0x2011C.
    EXPECT_EQ(BidiGetConnectFlags(c, BIDI_QUERY_SILENT), 0x2011Cu);

    // The query switched off: the runner answers 1 without the library and keeps the versions.
    WritePrivateProfileStringW(lang, L"bIsBIDISupportForNOVX", L"0", printerIni.c_str());
    WritePrivateProfileStringW(NULL, NULL, NULL, printerIni.c_str());
    DeviceSetItemText(c, ITEM_ndmSystemVersion, L"kept");
    // Raised first, so that the 0 below shows the runner clearing it although it answers 1.
    DmRaiseBidiSupportFlag(c);
    EXPECT_EQ(BidiQuerySilent(c), 1);
    EXPECT_EQ(DmGetBidiSupportFlag(c), 0u);
    EXPECT_EQ(DeviceItemText(c, ITEM_ndmSystemVersion), L"kept");
    EXPECT_EQ(BidiRefreshOnSheetOpen(c, nullptr), 1);
}


// A whole query through the library stand-in in the driver directory.
struct DeviceQuery : DeviceTest {
    void SetUp() override
    {
        DeviceTest::SetUp();
        // The query needs this attribute on the queue and answers 0 without it. It is a setting of
        // the queue and not of the context, so it is set before the context is opened.
        SetBidiAttribute(true);
        ASSERT_TRUE(DeviceInstallStub(L"bidi_library.dll", BIDI_LIBRARY));
        SetEnvironmentVariableW(L"NOVX_BIDI_MODE", NULL);
        SetEnvironmentVariableW(L"NOVX_BIDI_MODEL", NULL);
        log = DeviceFreshLog(L"NOVX_BIDI_LOG", L"bidi_log.txt");
        c = OpenPrepared();
        ASSERT_NE(c, nullptr);
        g_extended = 1;
        g_chapterKinds = 0;
        g_queryAnswer = 0;
        g_queryEvents = 0;
        BidiWriteFlag(printer, 0);
        BidiWriteFunc(printer, 0);
        BidiClearCache(c);
    }
    void TearDown() override
    {
        SetEnvironmentVariableW(L"NOVX_BIDI_MODE", NULL);
        SetEnvironmentVariableW(L"NOVX_BIDI_MODEL", NULL);
        // Needs the printer handle, which the base TearDown closes.
        BidiWriteFlag(printer, 0);
        DeviceTest::TearDown();
        DeviceRemoveStub(BIDI_LIBRARY);
    }
    // A context whose driver INI accepts the simulated model and whose modules take the
    // extended tray read.
    DriverContext *OpenPrepared()
    {
        DriverContext *x = Open();
        if (!x)
            return x;
        driverIni = NovxOutputDir() + L"\\bidi_query_driver.ini";
        printerIni = NovxOutputDir() + L"\\bidi_query_printer.ini";
        DeleteFileW(driverIni.c_str());
        DeleteFileW(printerIni.c_str());
        WritePrivateProfileStringW(L"Models", SysGetDriverName(x), L"NOVX MF4520", driverIni.c_str());
        WritePrivateProfileStringW(NULL, NULL, NULL, driverIni.c_str());
        x->model->slot[MI_DRIVER_INI] = (intptr_t)driverIni.c_str();
        x->model->slot[MI_PRINTER_INI] = (intptr_t)printerIni.c_str();
        x->work->modules->records[0].event = DeviceModuleEvent;
        FileCreateDataDir(x);
        return x;
    }
    void SetBidiAttribute(bool on)
    {
        DWORD needed = 0;
        // The first call only asks for the size, which varies with the texts in the structure.
        GetPrinterW(printer, 2, NULL, 0, &needed);
        std::vector<BYTE> buf(needed);
        ASSERT_TRUE(GetPrinterW(printer, 2, buf.data(), needed, &needed));
        auto *info = (PRINTER_INFO_2W *)buf.data();
        if (on)
            info->Attributes |= PRINTER_ATTRIBUTE_ENABLE_BIDI;
        else
            info->Attributes &= ~PRINTER_ATTRIBUTE_ENABLE_BIDI;
        // A null descriptor tells SetPrinter to leave the queue's security as it is.
        info->pSecurityDescriptor = NULL;
        ASSERT_TRUE(SetPrinterW(printer, 2, buf.data(), 0));
    }
    ItmRaw Raw(uint16_t id) { return ItmGetRaw(c, id); }
    DriverContext *c = nullptr;
    std::wstring log, driverIni, printerIni;
};

TEST_F(DeviceQuery, SilentQueryFillsTheDeviceItemsAndThePrinterData)
{
    ASSERT_EQ(SysIsBidiEnabled(c), 1);
    BidiWriteCacheFlag(c, 1); // a stale cache section: printer data is writable, so it goes
    ItmSetRaw(c, 10020, 0);
    EXPECT_EQ(BidiQuerySilent(c), 1);
    for (uint16_t installed : {10111, 10112, 10113, 10139})
        EXPECT_EQ(Raw(installed), 1u) << installed;
    EXPECT_EQ(Raw(10114), 0u);
    EXPECT_EQ(Raw(10014), 1u);   // duplex
    EXPECT_EQ(Raw(10020), 1u);   // bank
    EXPECT_EQ(Raw(10075), 1u);   // finisher, European variant
    EXPECT_EQ(Raw(10058), 0u);
    EXPECT_EQ(Raw(ITEM_ndmPrinterMemory), 262144u);
    EXPECT_EQ(Raw(ITEM_ndmMemoryType), 1u);
    EXPECT_EQ(DeviceItemText(c, ITEM_ndmSystemVersion), L"1.20");
    EXPECT_EQ(DeviceItemText(c, ITEM_ndmEmulationVersion), L"2.05");
    EXPECT_EQ(DeviceItemText(c, ITEM_ndmOther), L"NOVX");
    EXPECT_EQ(Raw(ITEM_ndmCoverDefTray), 1u);
    EXPECT_EQ(Raw(ITEM_ndmMPDefTray), 4u);
    EXPECT_EQ(DmGetBidiSupportFlag(c), 1u);
    EXPECT_EQ(DmGetBidiFuncBits(c), (uint32_t)(BIDI_FUNC_COVER | BIDI_FUNC_SLIP_SHEET));
    // The results are kept twice, in the context and in the printer data. Both must hold the same
    // flag and function bits, because a later sheet open can read them from the printer data.
    uint32_t flag = 0;
    uint8_t func = 0;
    EXPECT_EQ(BidiReadFlag(printer, &flag), 1);
    EXPECT_EQ(flag, 1u);
    EXPECT_EQ(BidiReadFunc(printer, &func), 1);
    EXPECT_EQ(func, BIDI_FUNC_COVER | BIDI_FUNC_SLIP_SHEET);
    EXPECT_EQ(BidiHasCache(c), 0);
    std::vector<std::wstring> lines = NovxReadLog(log);
    EXPECT_EQ(DeviceLogCount(lines, L"initialise"), 2u); // the probe, then the session
    EXPECT_TRUE(NovxLogHas(lines, L"connect " + std::to_wstring(BIDI_CONNECT_FULL)));
}

TEST_F(DeviceQuery, FailuresLeaveTheDeviceItemsAndFlags)
{
    // A null entry deletes its variable, so no row inherits the mode or model of the row before.
    struct Case { const wchar_t *mode, *model; int result; } cases[] = {
        {nullptr, L"OTHER MODEL", 0},
        {L"not-ready", nullptr, 0},
        {L"connect-fails", nullptr, 0},
        {L"connect-busy", nullptr, 1},  // already connected counts as connected
    };
    for (const Case &k : cases) {
        SetEnvironmentVariableW(L"NOVX_BIDI_MODE", k.mode);
        SetEnvironmentVariableW(L"NOVX_BIDI_MODEL", k.model);
        BidiWriteFlag(printer, 0);
        ItmSetRaw(c, ITEM_ndmPrinterMemory, 5);
        DeviceSetItemText(c, ITEM_ndmSystemVersion, L"old");
        DmRaiseBidiSupportFlag(c);
        EXPECT_EQ(BidiQuerySilent(c), k.result) << (k.mode ? k.mode : k.model);
        uint32_t flag = 9;
        BidiReadFlag(printer, &flag);
        EXPECT_EQ(flag, (uint32_t)k.result);
        EXPECT_EQ(DmGetBidiSupportFlag(c), (uint32_t)k.result);
        if (!k.result) {
            EXPECT_EQ(Raw(ITEM_ndmPrinterMemory), 5u);
            // The version text is emptied even when the query fails, while the memory keeps its 5.
            // An old version is therefore not shown as if it had just been read.
            EXPECT_EQ(DeviceItemText(c, ITEM_ndmSystemVersion), L"");
        }
    }
    // Without the library, and on a queue without the bidirectional attribute.
    SetEnvironmentVariableW(L"NOVX_BIDI_MODE", NULL);
    SetEnvironmentVariableW(L"NOVX_BIDI_MODEL", NULL);
    // This works only if the queries above have let go of the library, since a loaded file would
    // stay in place and the query below would find it.
    DeviceRemoveStub(BIDI_LIBRARY);
    EXPECT_EQ(BidiQuerySilent(c), 0);
    ASSERT_TRUE(DeviceInstallStub(L"bidi_library.dll", BIDI_LIBRARY));
    SetBidiAttribute(false);
    // The attribute has changed, so the check uses a newly opened context.
    DriverContext *plain = OpenPrepared();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(BidiQuerySilent(plain), 0);
    SetBidiAttribute(true);
}

TEST_F(DeviceQuery, VersionsOnlyTouchNothingElse)
{
    DmClearBidiSupportFlag(c);
    ItmSetRaw(c, 10020, 0);
    EXPECT_EQ(BidiQueryVersions(c, NULL), 1);
    EXPECT_EQ(DeviceItemText(c, ITEM_ndmSystemVersion), L"1.20");
    EXPECT_EQ(DeviceItemText(c, ITEM_ndmEmulationVersion), L"2.05");
    EXPECT_EQ(Raw(10020), 0u);
    EXPECT_EQ(DmGetBidiSupportFlag(c), 0u);
    EXPECT_EQ(BidiIsFlagValid(printer), 0);
    EXPECT_TRUE(NovxLogHas(NovxReadLog(log), L"connect " + std::to_wstring(BIDI_CONNECT_VERSIONS)));
    SetEnvironmentVariableW(L"NOVX_BIDI_MODEL", L"OTHER MODEL");
    EXPECT_EQ(BidiQueryVersions(c, NULL), 0);
    EXPECT_EQ(DeviceItemText(c, ITEM_ndmSystemVersion), L"");
}

TEST_F(DeviceQuery, SheetOpenDecision)
{
    // The 5 differs from the 0 and 1 the function can give by itself, so a 5 in a result means the
    // module was asked.
    g_queryAnswer = 5;
    // A local queue with a cache section: the cache decides.
    BidiWriteCacheFlag(c, 0);
    EXPECT_EQ(BidiRefreshOnSheetOpen(c, nullptr), 5);
    EXPECT_EQ(g_queryEvents, 1);
    // A valid cache ends the decision early: the support flag is raised, the result is 1 and the
    // event count stays at 1.
    BidiWriteCacheFlag(c, 1);
    DmClearBidiSupportFlag(c);
    EXPECT_EQ(BidiRefreshOnSheetOpen(c, nullptr), 1);
    EXPECT_EQ(DmGetBidiSupportFlag(c), 1u);
    EXPECT_EQ(g_queryEvents, 1);
    // Without a cache section (or on a remote queue) the printer data decides.
    DmRaiseRemoteQueueFlag(c);
    BidiWriteFlag(printer, 0);
    EXPECT_EQ(BidiRefreshOnSheetOpen(c, nullptr), 5);
    EXPECT_EQ(g_queryEvents, 2);
    BidiWriteFlag(printer, 1);
    // On this path the function bits come from the printer data too and must arrive in the context
    // as 0x42.
    BidiWriteFunc(printer, 0x42);
    DmClearBidiSupportFlag(c);
    EXPECT_EQ(BidiRefreshOnSheetOpen(c, nullptr), 1);
    EXPECT_EQ(DmGetBidiSupportFlag(c), 1u);
    EXPECT_EQ(DmGetBidiFuncBits(c), 0x42u);
    EXPECT_EQ(g_queryEvents, 2);
    DmClearRemoteQueueFlag(c);
    BidiClearCache(c);
}

TEST_F(DeviceQuery, CacheTakesTheResultsWhenPrinterDataIsNotWritable)
{
    // A printer handle without administration rights cannot write the printer data.
    HANDLE user = NULL;
    PRINTER_DEFAULTSW access = {NULL, NULL, PRINTER_ACCESS_USE};
    ASSERT_TRUE(OpenPrinterW((LPWSTR)kDevicePrinter, &user, &access));
    HANDLE own = c->printer;
    c->printer = user;
    // Whether this handle can write depends on the spooler's rights, so the test asks first and
    // checks the cache path only if the write is refused.
    int writable = BidiRewriteFlag(c);
    if (!writable) {
        EXPECT_EQ(BidiQuerySilent(c), 1);
        EXPECT_EQ(BidiIsCacheValid(c), 1);
        EXPECT_EQ(BidiIsCacheExFlagSet(c), 1);
        EXPECT_EQ(BidiIsExFlagSet(c), 1);
    } else {
        GTEST_LOG_(INFO) << "the spooler lets a user handle write printer data: cache path not reachable";
    }
    // The context gets its own handle back before the other one is closed, or it would be left
    // with a closed handle.
    c->printer = own;
    ClosePrinter(user);
    BidiClearCache(c);
}

} // namespace
