// Header items with a header kind of their own, byte-exact for a table of settings.
#include "gr_test_support.h"
#include "sys.h"
#include "gr_esc.h"
#include "gr_hdr.h"
#include "ucf_chapter.h"
#include "novx_queue_test.h"
#include "ctx.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mdl.h"
#include "mdl_image.h"
#include "gr_job.h"
#include "ini.h"
#include "path.h"
#include "res.h"
#include <gtest/gtest.h>
#include <string.h>
#include <string>
#include <vector>

// Runs GrHdrFormatSpecial on a real context of the test queue and compares the text it writes with
// exact strings. A test puts settings, chapter rows or printer data in place, hangs the value
// record it needs on the fixture's node, and calls Fmt with a kind and a value. Fmt makes a
// measuring and a writing pass and returns the text, so the two passes are compared in each case.
// The clock and the localized table live outside the context, and printer data and INI values
// outlive it; they have to be put back after use, or later tests would see them.
static void WINAPI FixedClock(SYSTEMTIME *t)
{
    memset(t, 0, sizeof *t);
    t->wYear = 2026;
    t->wMonth = 3;
    t->wDay = 9;
    t->wHour = 7;
    t->wMinute = 5;
    t->wSecond = 3;
}

// Row i here becomes row i of the context's table. A change takes effect only after PutRows,
// because the rows are copied.
static std::vector<ChapterRow> g_rows;

// The rows into the context's chapter table, as many in use as there are.
static void PutRows(DriverContext *ctx)
{
    // The count follows the vector, but table rows past it are not cleared: after six rows and
    // then three, rows 3 to 5 still hold the earlier ones. A test that raises the count by hand
    // sees them.
    ItmSetRaw(ctx, ITEM_wdmChapterNum, (uint32_t)g_rows.size());
    for (size_t i = 0; i < g_rows.size(); i++) {
        ChapterRow *row = UcfChapterGetRow(ctx, (int32_t)i);
        // A fatal assertion only leaves this helper, and the calling test runs on with the rows
        // copied so far. It also needs the helper to return void.
        ASSERT_TRUE(row) << i;
        *row = g_rows[i];
    }
}

static std::string Ansi(const wchar_t *w)
{
    char buf[600] = "";
    // The -1 makes the conversion include the terminating NUL. A null or empty text skips the call
    // and leaves the empty string the buffer starts with.
    if (w && *w)
        WideCharToMultiByte(CP_ACP, 0, w, -1, buf, sizeof buf, NULL, NULL);
    return buf;
}

// The one-character prefix and suffix make two results distinguishable: "<>" would be an empty
// value that was written, while "" means that nothing was written at all. The pair points into the
// fixture object and the node points at the pair, so the three must stay together.
struct HeaderSpecialTest : NovxQueueTest {
    DriverContext *ctx = nullptr;
    char prefix[2] = "<", suffix[2] = ">";
    OptionCommandPair pair = {prefix, suffix};
    ItemNode node = {};
    ItemRecord rec = {};
    void SetUp() override
    {
        NovxQueueTest::SetUp();
        // The handle comes from the base class, so its SetUp has to run first.
        ctx = CtxOpen(handle(), handle(), CTX_KIND_PDEV);
        ASSERT_TRUE(ctx && ctx->compiled && ctx->settings);
        // Only the commands are set here. The node's values stay null until a test assigns the
        // record type that its kind reads.
        node.commands = &pair;
        GrHdrSetClock(FixedClock);
        g_rows.clear();
        // With a maximum of 16 the table has 17 rows, the last being the terminating one;
        // ChapterPlan relies on index 17 being the first without a row.
        ItmSetRaw(ctx, ITEM_wdmChapterMax, 16);
    }
    void TearDown() override
    {
        // Neither reset takes a context, so destroying the context would not undo them. The
        // context itself goes before the base TearDown, since it was opened on the base's handle.
        GrHdrSetClock(nullptr);
        GrEscResetLocalizedTable();
        CtxDestroy(ctx, CTX_RELEASE_DESTROY);
        NovxQueueTest::TearDown();
    }
    // Both passes; the measured length must be the written one. "<ordinary>" when the kind
    // leaves the item to the ordinary formatting.
    std::string Fmt(uint32_t kind, uint64_t value)
    {
        // The tag is the only field set in the record. A kind that needs more, such as a storage
        // size, has to find it through the node.
        rec.tag = kind;
        int32_t measured = 0;
        int done = GrHdrFormatSpecial(ctx, &rec, value, &node, &measured, NULL);
        // Exactly one byte more than was measured, for the NUL. The 'x' filling makes a missing
        // terminator visible, because a zeroed buffer would hide it.
        std::vector<char> buffer((size_t)measured + 1, 'x');
        int32_t written = 0;
        int done2 = GrHdrFormatSpecial(ctx, &rec, value, &node, &written, buffer.data());
        EXPECT_EQ(done, done2);
        EXPECT_EQ(measured, written) << "kind " << kind;
        if (!done)
            return "<ordinary>";
        // An empty text is exempt from the terminator check, since a kind that writes nothing need
        // not touch the buffer.
        if (written > 0) {
            EXPECT_EQ(buffer[(size_t)written], 0) << "NUL-terminated";
        }
        // Built from the written length and not up to the first NUL, so a stray NUL inside the
        // text would fail the comparison.
        return std::string(buffer.data(), (size_t)written);
    }
};

TEST_F(HeaderSpecialTest, DateAndTimeAndOrdinaryKinds)
{
    // The clock's one-digit month, day, hour, minute and second show the zero padding: 3 and 9
    // become "03/09", and 7, 5, 3 become "07:05:03". The date is a line of its own in front of the
    // prefix; only the time stands between prefix and suffix.
    EXPECT_EQ(Fmt(1, 0), "@PJL SET DATE = \"2026/03/09\" \r\n<\"07:05:03\">");
    // These values border the special kinds: 4 is the gap within 1 to 13, 14 follows that range,
    // and 100 and 103 enclose 101 and 102.
    for (uint32_t kind : {0u, 4u, 14u, 100u, 103u})
        EXPECT_EQ(Fmt(kind, 0), "<ordinary>") << kind;
    int32_t pos = 0;
    EXPECT_EQ(GrHdrFormatSpecial(nullptr, &rec, 0, &node, &pos, NULL), 0);
    EXPECT_EQ(GrHdrFormatSpecial(ctx, nullptr, 0, &node, &pos, NULL), 0);
    // The dictionary gives the kinds to their items.
    struct { uint16_t item; uint32_t kind; } kinds[] = {
        {ITEM_ndmTime, 1}, {ITEM_ndmMarginOdd, 2}, {ITEM_ndmMarginEven, 2}, {ITEM_dmDeviceName, 3},
        {ITEM_ndmIniFileName, 5}, {ITEM_wdmLogFileName, 6}, {ITEM_wdmDriverFileName, 7},
        {ITEM_ndmShiftMarginX, 9}, {ITEM_ndmShiftMarginY, 10}, {ITEM_ndmFuncSelectChapter, 11},
        {ITEM_wdmDitherFileName, 12}, {ITEM_ndmHFPageForm, 13}, {ITEM_dmCopies, 0},
    };
    // The other tests set the tag by hand. This loop ties those numbers to real items, so a
    // changed tag in the dictionary fails here even if the formatting still works.
    for (auto &k : kinds) {
        ItemRecord *r = ItmFindRecord(ctx, k.item);
        ASSERT_TRUE(r) << k.item;
        EXPECT_EQ((uint32_t)r->tag, k.kind) << k.item;
    }
}

// The wanted numbers follow value * numerator / denominator * dpi / 1200, cut to an integer: 600 *
// 2 / 1 * 1200 / 1200 is 1200, and 1000 / 3 * 600 / 1200 is 166. Direction 4 turns the sign of
// kinds 9 and 10, 2 only that of kind 9, 3 only that of kind 10; kind 2 keeps its sign. A zero
// denominator drops the numerator as well, so 5/0 gives 300 and not 1500.
TEST_F(HeaderSpecialTest, LengthsInPrinterUnitsWithTheShiftDirection)
{
    NumericRange scale = {};
    struct {
        uint32_t kind;
        int32_t value;
        uint16_t numerator, denominator;
        uint32_t dpi, dir;
        const char *want;
    } cases[] = {
        {2, 600, 1, 1, 600, 0, "<300>"},   {9, 600, 1, 1, 600, 4, "<-300>"}, {10, 600, 1, 1, 600, 4, "<-300>"},
        {9, 600, 1, 1, 600, 2, "<-300>"},  {10, 600, 1, 1, 600, 2, "<300>"}, {9, 600, 1, 1, 600, 3, "<300>"},
        {10, 600, 1, 1, 600, 3, "<-300>"}, {2, 600, 1, 1, 600, 4, "<300>"},  {2, 600, 2, 1, 1200, 0, "<1200>"},
        {2, 1000, 1, 3, 600, 0, "<166>"},  {2, -120, 1, 1, 600, 0, "<-60>"}, {9, -120, 1, 1, 600, 4, "<60>"},
        // Without the scale numbers the length is not divided by zero.
        {2, 600, 0, 0, 600, 0, "<300>"},   {2, 600, 5, 0, 600, 0, "<300>"},
    };
    // The node keeps pointing at this one local record, and the loop changes its fields in place.
    node.values = &scale;
    for (auto &c : cases) {
        scale.seventh = c.numerator;
        scale.eighth = c.denominator;
        ItmSetRaw(ctx, ITEM_ndmDstResolutionW, c.dpi);
        ItmSetRaw(ctx, ITEM_ndmShiftDir, c.dir);
        // The cast leaves the upper half of the 64-bit value zero, so -120 arrives as 0xFFFFFF88.
        // The formatter has to read the low 32 bits as signed to reach -60.
        EXPECT_EQ(Fmt(c.kind, (uint32_t)c.value), c.want) << c.kind << " " << c.value << " dir " << c.dir;
    }
    node.values = nullptr;
    EXPECT_EQ(Fmt(2, 600), "") << "no scale record: nothing, and done";
}

TEST_F(HeaderSpecialTest, NamesAndPaths)
{
    // The expected names come from the same context, so the test fixes the layout around them and
    // not the names of a particular installation.
    std::string driver = Ansi(SysGetDriverName(ctx)), printer = Ansi(SysGetPrinterName(ctx));
    ASSERT_FALSE(driver.empty());
    EXPECT_EQ(Fmt(3, 0), "@PJL SET NOVXDRIVERNAME = \"" + driver + "\" \r\n<\"" + printer + "\">");
    EXPECT_EQ(Fmt(5, 0), "<" + Ansi(PathGetPrinterIni(ctx)) + ">");
    std::string dir = Ansi(PathGetDriverDir(ctx));
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(Fmt(12, 0), "<" + dir + ">");
    // Quoted and converted texts cannot end the PJL string or line.
    char quoted[32];
    // The quote becomes an apostrophe, and CR and LF become one blank each. With the two enclosing
    // quotes that makes 8 characters; the NUL is not counted.
    EXPECT_EQ(GrHdrQuoted(quoted, L"a\"b\r\nc", 20), 8u);
    EXPECT_STREQ(quoted, "\"a'b  c\"");
    // An empty text gets no quotes, yet the buffer is still terminated; otherwise the text of the
    // previous call would remain in it.
    EXPECT_EQ(GrHdrQuoted(quoted, L"", 20), 0u);
    EXPECT_STREQ(quoted, "");
    char ansi[8];
    EXPECT_EQ(GrHdrAnsiOrEmpty(ansi, L"abcdefghijk", sizeof ansi), 7u) << "cut to the room";
}

// Kind 6 writes the stored value, and kind 7 writes it with its last three characters replaced by
// "DLL". The replacement goes by position and not by a dot: "abcd" becomes "aDLL", while "abc",
// with nothing in front of the three, stays as it is.
TEST_F(HeaderSpecialTest, LogAndDriverFileNamesFromThePrinterData)
{
    NovxPrinter admin;
    struct { const wchar_t *log; const char *kind6, *kind7; } cases[] = {
        {L"C:\\logs\\job.log", "<C:\\logs\\job.log>", "<C:\\logs\\job.DLL>"},
        {L"abc", "<abc>", "<abc>"},
        {L"abcd", "<abcd>", "<aDLL>"},
        {L"", "", ""},
    };
    for (auto &c : cases) {
        // The size is in bytes and includes the NUL, so "abc" is (3 + 1) * 2 = 8. The context was
        // opened before this write, so the formatter has to read the printer data at each call.
        ASSERT_EQ(SetPrinterDataW(admin.handle, (LPWSTR)L"LogFileName", REG_SZ, (BYTE *)c.log,
                                  (DWORD)(wcslen(c.log) + 1) * 2), (DWORD)ERROR_SUCCESS);
        EXPECT_EQ(Fmt(6, 0), c.kind6);
        EXPECT_EQ(Fmt(7, 0), c.kind7);
    }
    std::wstring tooLong(300, L'x');
    SetPrinterDataW(admin.handle, (LPWSTR)L"LogFileName", REG_SZ, (BYTE *)tooLong.c_str(), (DWORD)(tooLong.size() + 1) * 2);
    EXPECT_EQ(Fmt(6, 0), "") << "a value longer than a path gives nothing";
    DWORD number = 5;
    SetPrinterDataW(admin.handle, (LPWSTR)L"LogFileName", REG_DWORD, (BYTE *)&number, sizeof number);
    EXPECT_EQ(Fmt(6, 0), "") << "a value that is not text gives nothing";
    EXPECT_EQ(Fmt(7, 0), "");
    // The value belongs to the printer and not to the context, so it is emptied for the tests that
    // follow. Two bytes are just the NUL.
    SetPrinterDataW(admin.handle, (LPWSTR)L"LogFileName", REG_SZ, (BYTE *)L"", 2);
}

TEST_F(HeaderSpecialTest, FilteredTextLeavesOutDashesAndParentheses)
{
    // The fixture's record has no storage, so the limit on the text has to come from the item that
    // the node names.
    node.itemId = ITEM_ndmTelNo;
    ItemRecord *tel = ItmFindRecord(ctx, ITEM_ndmTelNo);
    ASSERT_TRUE(tel);
    uint32_t size = ITM_SIZE(tel->storage);
    EXPECT_EQ(Fmt(8, (uintptr_t)"(03)-1234"), "<031234>");
    // When filtering leaves no characters, the prefix and suffix are dropped too. A null address
    // also counts as an empty text here.
    EXPECT_EQ(Fmt(8, (uintptr_t)"--()"), "");
    EXPECT_EQ(Fmt(8, 0), "");
    std::string longer(size + 10, '7');
    // The item's size includes the NUL, so of size + 10 digits only size - 1 are kept.
    EXPECT_EQ(Fmt(8, (uintptr_t)longer.c_str()), "<" + std::string(size - 1, '7') + ">") << "within the item's size";
    EXPECT_EQ(Fmt(8, (uintptr_t)"a\"b"), "<a'b>");
}

TEST_F(HeaderSpecialTest, LocalizedListTextComesFromTheResourcesNotTheEscape)
{
    char t731[] = "F731", t732[] = "F732", t735[] = "F735";
    // The records are declared from the tail to the head, because each one needs the address of
    // its successor. The list runs 733, 731, 732, 735.
    OptionRecord o735 = {nullptr, 735, t735}, o732 = {&o735, 732, t732}, o731 = {&o732, 731, t731};
    OptionRecord o733 = {&o731, 733, nullptr};
    node.values = &o733;
    EXPECT_EQ(Fmt(13, 732), "<F732>") << "no row for the value: the option's own text";
    // 0x10000 + 732 is 66268; its low 16 bits are 732 again, so the same option is found.
    EXPECT_EQ(Fmt(13, 0x10000 + 732), "<F732>") << "compared as 16 bits";
    EXPECT_EQ(Fmt(13, 999), "");
    EXPECT_EQ(Fmt(13, 733), "") << "an option without command text writes nothing";
    // Row 0 is given a different text first, so the next checks can tell whether value 731 uses
    // that text or string 15000. Formatting must also replace the row's content with the loaded
    // string.
    ASSERT_TRUE(GrEscSetLocalizedText(0, L"from the escape"));
    wchar_t loaded[261] = L"";
    ResLoadString(ctx, 15000, loaded, 260, 0);
    EXPECT_EQ(Fmt(13, 731), "<" + Ansi(loaded) + ">");
    LocalizedStringEntry row;
    ASSERT_TRUE(GrEscGetLocalizedRow(0, &row));
    EXPECT_EQ(std::wstring(row.text), std::wstring(loaded)) << "the row holds the loaded text";
    wchar_t loaded3[261] = L"";
    ResLoadString(ctx, 15002, loaded3, 260, 0);
    EXPECT_EQ(Fmt(13, 735), "<" + Ansi(loaded3) + ">");
}

// The range is zeroed and then gets at most 16 characters. The ranges used here have three at
// most, so they end in NULs.
static ChapterRow Row(int16_t page, int16_t tray, uint8_t kind, uint8_t print, const wchar_t *range = L"")
{
    ChapterRow r = {page, tray, kind, print, {0}};
    wcsncpy(r.range, range, 16);
    return r;
}

TEST_F(HeaderSpecialTest, ChapterPlan)
{
    char on[] = "CHAPTER=ON", off[] = "CHAPTER=OFF";
    // The text for true comes before the one for false. Value 0 writes the false text and no plan,
    // whatever rows there are.
    BooleanRecord texts = {0, on, off};
    node.values = &texts;
    EXPECT_EQ(Fmt(11, 0), "<CHAPTER=OFF>");
    ItmSetRaw(ctx, ITEM_wdmChapterNum, 0);
    ItmSetRaw(ctx, ITEM_wdmChapterTrayMax, 4);
    EXPECT_EQ(Fmt(11, 1), "<CHAPTER=ON>") << "no rows: the on text only";
    // The tray texts depend on the model. A null one makes trayLine return nothing, so only the
    // duplex line is expected for that tray.
    const char *trayA = GrHdrChapterTrayText(ctx, ITEM_wdmChapterTray, 1);
    const char *trayB = GrHdrChapterTrayText(ctx, ITEM_wdmChapterTray, 2);
    auto trayLine = [](int k, const char *text) {
        return text ? "@PJL SET CHAPTERPRINTTRAY" + std::to_string(k) + " = " + text + " \r\n" : std::string();
    };
    // The rows cover each form of the plan. Kind 0 is a single page, COPY with a nonzero print
    // value and BLANK with 0; kind 3 takes its pages from the range; kind 1 is a BREAK without a
    // tray line. " 12" has a leading blank and one number, which serves as start and end. Trays
    // are numbered in the order they first appear, and page lines by row.
    g_rows = {Row(3, 1, 0, 1), Row(5, 2, 0, 0), Row(9, 1, 0, 2), Row(0, 2, 3, 0, L"3-7"), Row(0, 1, 3, 0, L" 12"),
              Row(11, 1, 1, 0)};
    PutRows(ctx);
    ItmSetRaw(ctx, ITEM_ndmFuncSelectDuplex, 1);
    std::string want = "<CHAPTER=ON>" + trayLine(1, trayA) + "@PJL SET CHAPTERPRINTDUPLEX1 = OFF \r\n" +
                       trayLine(2, trayB) + "@PJL SET CHAPTERPRINTDUPLEX2 = OFF \r\n" +
                       "@PJL SET CHAPTERPAGENUMBER1 = 3 \r\n@PJL SET CHAPTERPAGE1 = COPY \r\n"
                       "@PJL SET CHAPTERPAGETRAY1 = CHAPTERPRINTTRAY1 \r\n"
                       "@PJL SET CHAPTERPAGENUMBER2 = 5 \r\n@PJL SET CHAPTERPAGE2 = BLANK \r\n"
                       "@PJL SET CHAPTERPAGETRAY2 = CHAPTERPRINTTRAY2 \r\n"
                       "@PJL SET CHAPTERPAGENUMBER3 = 9 \r\n@PJL SET CHAPTERPAGE3 = COPY \r\n"
                       "@PJL SET CHAPTERPAGETRAY3 = CHAPTERPRINTTRAY1 \r\n"
                       "@PJL SET CHAPTERPAGESTART4 = 3 \r\n@PJL SET CHAPTERPAGEEND4 = 7 \r\n"
                       "@PJL SET CHAPTERPAGETRAY4 = CHAPTERPRINTTRAY2 \r\n"
                       "@PJL SET CHAPTERPAGESTART5 = 12 \r\n@PJL SET CHAPTERPAGEEND5 = 12 \r\n"
                       "@PJL SET CHAPTERPAGETRAY5 = CHAPTERPRINTTRAY1 \r\n"
                       "@PJL SET CHAPTERPAGENUMBER6 = 11 \r\n@PJL SET CHAPTERPAGE6 = BREAK \r\n";
    // Tray 1's duplex setting is that of its last row with a setting (2): not 1, so OFF.
    EXPECT_EQ(Fmt(11, 1), want);
    // Without a setting in row 3, tray 1's last row with one is the first, whose value is 1, so
    // its duplex line turns ON. The same change makes page 3 BLANK.
    g_rows[2].print = 0;
    PutRows(ctx);
    size_t at = want.find("CHAPTERPRINTDUPLEX1 = OFF");
    want.replace(at, 25, "CHAPTERPRINTDUPLEX1 = ON");
    // Searched for again, because the first replacement made the string one character shorter.
    at = want.find("CHAPTERPAGE3 = COPY");
    want.replace(at, 19, "CHAPTERPAGE3 = BLANK");
    EXPECT_EQ(Fmt(11, 1), want);
    // More distinct trays than the maximum: the list stops at it; the others name tray t + 1.
    ItmSetRaw(ctx, ITEM_wdmChapterTrayMax, 1);
    g_rows = {Row(1, 1, 0, 0), Row(2, 2, 0, 0), Row(3, 3, 0, 0)};
    PutRows(ctx);
    std::string bounded = Fmt(11, 1);
    EXPECT_EQ(bounded.find("CHAPTERPRINTDUPLEX2"), std::string::npos) << bounded;
    EXPECT_NE(bounded.find("CHAPTERPAGETRAY3 = CHAPTERPRINTTRAY2 "), std::string::npos) << bounded;
    // A count above the table's rows (16 and the terminating row here): the plan stops where
    // the table ends.
    ItmSetRaw(ctx, ITEM_wdmChapterNum, 50);
    std::string all = Fmt(11, 1);
    // Page lines count from 1, so number 17 is the row at index 16, the terminating row with page
    // 0.
    EXPECT_NE(all.find("CHAPTERPAGENUMBER17 = 0 "), std::string::npos) << all;
    EXPECT_EQ(all.find("CHAPTERPAGENUMBER18"), std::string::npos) << all;
    EXPECT_EQ(UcfChapterGetRow(ctx, 17), nullptr);
    EXPECT_EQ(UcfChapterGetRow(ctx, -1), nullptr);
    node.values = nullptr;
    EXPECT_EQ(Fmt(11, 1), "") << "no Boolean texts: nothing at all";
}

// With adjust 0 the matching mode picks the profile; with adjust 1 the value of the variant's own
// object replaces it. For kind 102 and variant 0, mode 1 gives NQ99C151, but adjusted with object
// 2 it gives NQ99C152, and with object 0 nothing. A colour value of 0 writes nothing in either
// kind.
TEST_F(HeaderSpecialTest, ColourMatchingFileNames)
{
    std::string dir = Ansi(PathGetDriverDir(ctx));
    struct {
        uint32_t kind;
        uint16_t variant;
        uint32_t color, adjust, mode, object, media;
        const char *name;   // null: nothing written
    } cases[] = {
        {101, 0, 0, 0, 1, 0, 0, nullptr},         {101, 0, 1, 0, 1, 0, 0, "NQ99C151.ncm"},
        {101, 0, 1, 0, 5, 0, 0, "NQ99C152.ncm"},  {101, 0, 1, 0, 128, 0, 2, "NQ99C153.ncm"},
        {101, 0, 1, 0, 5, 0, 2, "NQ99C154.ncm"},  {101, 0, 1, 0, 131, 0, 0, nullptr},
        {101, 0, 1, 0, 0, 0, 0, nullptr},         {101, 3, 1, 0, 1, 0, 0, "NQ99C152.ncm"},
        {101, 1, 1, 1, 5, 130, 0, "NQ99C151.ncm"}, {102, 0, 0, 0, 1, 0, 0, nullptr},
        {102, 0, 1, 0, 1, 0, 0, "NQ99C151.ncm"},  {102, 3, 1, 0, 128, 0, 0, "NQ99C152.ncm"},
        {102, 1, 1, 0, 130, 0, 0, "NQ99C151.ncm"}, {102, 0, 1, 0, 128, 0, 0, "NQ99C153.ncm"},
        {102, 1, 1, 0, 131, 0, 0, nullptr},       {102, 0, 1, 1, 1, 2, 0, "NQ99C152.ncm"},
        {102, 0, 1, 1, 1, 0, 0, nullptr},
    };
    for (auto &c : cases) {
        node.variant = c.variant;
        ItmSetRaw(ctx, ITEM_ndmMachineTypeColor, c.color);
        ItmSetRaw(ctx, ITEM_ndmAdjustMode, c.adjust);
        ItmSetRaw(ctx, ITEM_ndmColorMatchingMode, c.mode);
        // Variant 0 reads the text item, 1 and 2 the line item, and higher ones the image item.
        // Only that item is set, so the other two keep values of earlier cases.
        ItmSetRaw(ctx, c.variant == 0 ? ITEM_wdmColorMatchingText : c.variant <= 2 ? ITEM_wdmColorMatchingLine
                                                                                    : ITEM_wdmColorMatchingImage,
                  c.object);
        ItmSetRaw(ctx, ITEM_ndmMediaType, c.media);
        std::string want = c.name ? "<" + dir + c.name + ">" : "";
        EXPECT_EQ(Fmt(c.kind, 0), want) << c.kind << " variant " << c.variant << " mode " << c.mode;
    }
}

// A user colour-matching entry (values 200-215) writes its own profile's path, read from the
// per-printer INI; an entry past the count and an entry without a path write nothing.
TEST_F(HeaderSpecialTest, UserColourMatchingEntryWritesItsProfilePath)
{
    const wchar_t *ini = PathGetPrinterIni(ctx);
    const wchar_t *lang = ResGetLanguageCode(ctx);
    ASSERT_TRUE(ini && *ini && lang && *lang);
    const wchar_t *paths[3] = {L"C:\\profiles\\first.icm", L"D:\\colour\\second profile.icm", L""};
    for (int n = 0; n < 3; n++) {
        wchar_t section[64];
        // Mode 200 + n belongs to section n, whose name ends in the language code. Mode 201
        // therefore reads ColorMatching1 followed by that code.
        swprintf(section, 64, L"ColorMatching%d%ls", n, lang);
        IniWriteString(section, L"ndmColorMatchingMode", L"entry", ini);
        IniWriteString(section, L"wdmColorProfilePath", paths[n], ini);
    }
    // The count is kept in the section named after the language. With 3, the modes 200 to 202 are
    // within it, and 203 is the first one past it.
    IniWriteString(lang, L"CmmCount", L"3", ini);
    // A machine without colour writes no profile, so the cases need this value.
    ItmSetRaw(ctx, ITEM_ndmMachineTypeColor, 1);
    struct {
        uint32_t kind;
        uint16_t variant;
        uint32_t adjust, mode, object;
        const char *want;
    } cases[] = {
        {102, 0, 0, 200, 0, "<C:\\profiles\\first.icm>"},
        {102, 1, 0, 201, 0, "<D:\\colour\\second profile.icm>"},
        // Adjusted by object: the object's own entry.
        {102, 0, 1, 5, 201, "<D:\\colour\\second profile.icm>"},
        {102, 3, 1, 201, 200, "<C:\\profiles\\first.icm>"},
        {102, 0, 0, 202, 0, ""},   // no path
        {102, 0, 0, 203, 0, ""},   // deleted entry
        {102, 0, 0, 215, 0, ""},
    };
    for (auto &c : cases) {
        node.variant = c.variant;
        ItmSetRaw(ctx, ITEM_ndmAdjustMode, c.adjust);
        ItmSetRaw(ctx, ITEM_ndmColorMatchingMode, c.mode);
        ItmSetRaw(ctx, c.variant == 0 ? ITEM_wdmColorMatchingText : c.variant <= 2 ? ITEM_wdmColorMatchingLine
                                                                                    : ITEM_wdmColorMatchingImage,
                  c.object);
        EXPECT_EQ(Fmt(c.kind, 0), c.want) << "variant " << c.variant << " mode " << c.mode << " object " << c.object;
    }
    // The sections stay in the INI; a count of 0 takes them out of use for later tests of this
    // queue.
    IniWriteString(lang, L"CmmCount", L"0", ini);
}

// The chapter plan of a job comes from the rows the printer keeps in its per-printer INI.
TEST_F(HeaderSpecialTest, ChapterRowsComeFromThePrinterIni)
{
    // The last row, all zero, ends the list in the INI; the count written below is 2 and leaves it
    // out.
    g_rows = {Row(3, 1, 0, 1), Row(5, 2, 0, 0), Row(0, 0, 0, 0)};
    PutRows(ctx);
    UcfChapterSaveRows(ctx, PathGetPrinterIni(ctx));
    std::wstring ini = PathGetPrinterIni(ctx), section = IniGetPrinterSection(ctx);
    // The previous counts are read before they are overwritten, so the queue gets them back
    // afterwards.
    wchar_t oldMax[16] = {}, oldNum[16] = {};
    IniReadString(section.c_str(), L"ChapterMax", L"", oldMax, 16, ini.c_str());
    IniReadString(section.c_str(), L"wdmChapterNum", L"", oldNum, 16, ini.c_str());
    IniWriteString(section.c_str(), L"ChapterMax", L"16", ini.c_str());
    IniWriteString(section.c_str(), L"wdmChapterNum", L"2", ini.c_str());
    // A second context is needed because PutRows filled the first one's table directly; only rows
    // found in this one can have come from the INI.
    DriverContext *again = CtxOpen(handle(), handle(), CTX_KIND_PDEV);
    ASSERT_TRUE(again);
    // The job settings refresh at the start of a document reads them.
    EXPECT_TRUE(GrJobRefreshSettings(again, NULL, GR_MERGE_START_DOC, handle(), 0));
    // Restored before the row checks, so a failing assertion there cannot leave the test's counts
    // behind. A count that was missing or empty goes back as null and not as an empty text.
    IniWriteString(section.c_str(), L"ChapterMax", oldMax[0] ? oldMax : nullptr, ini.c_str());
    IniWriteString(section.c_str(), L"wdmChapterNum", oldNum[0] ? oldNum : nullptr, ini.c_str());
    const ChapterRow *first = UcfChapterGetRow(again, 0), *second = UcfChapterGetRow(again, 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->page, 3);
    EXPECT_EQ(first->tray, 1);
    EXPECT_EQ(first->print, 1);
    EXPECT_EQ(second->page, 5);
    EXPECT_EQ(second->tray, 2);
    CtxDestroy(again, CTX_RELEASE_DESTROY);
    // The queue keeps no rows for the tests after this one.
    g_rows = {Row(0, 0, 0, 0)};
    PutRows(ctx);
    UcfChapterSaveRows(ctx, PathGetPrinterIni(ctx));
}
