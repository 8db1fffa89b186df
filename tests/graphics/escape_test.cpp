// DrvEscape: every escape with an exact, a short and an over-long buffer, the string escapes'
// items, the per-printer INI path, the process-wide string table and the pass-through data.
#include "gr_test_support.h"
#include "gr_ddi.h"
#include "gr_esc.h"
#include "novx_engine.h"
#include "novx_queue_test.h"
#include "ctx.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "path.h"
#include <gtest/gtest.h>
#include <string.h>
#include <string>
#include <vector>

// Gives each test its own open device on the test printer, so DrvEscape runs against a real
// surface, and the tests read the results back from the PDEV and its items.
struct EscapeTest : NovxQueueTest {
    NovxEngDevice *dev = nullptr;
    void SetUp() override
    {
        NovxQueueTest::SetUp();
        GrSetModule(GetModuleHandleW(NULL));
        TestSetItemOverrides({});
        dev = NovxEngOpenWith(kNovxTestPrinter, NULL, TestEnableDriver);
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(dev) << GetLastError();
    }
    void TearDown() override
    {
        // The device is null when the open in SetUp failed.
        if (dev)
            NovxEngClose(dev);
        // The string table outlives the device. Without this reset, texts loaded by one test would
        // still be there when another expects row 0 to be empty.
        GrEscResetLocalizedTable();
        NovxQueueTest::TearDown();
    }
    PdevState *Pdev() { return (PdevState *)NovxEngGetPdev(dev); }
    ULONG Esc(ULONG escape, ULONG cjIn, const void *in, ULONG cjOut, void *out)
    {
        return DrvEscape(NovxEngGetSurface(dev), escape, cjIn, (PVOID)in, cjOut, out);
    }
    uint32_t Raw(uint16_t id) { return (uint32_t)ItmGetRaw(Pdev()->context, id); }
    std::string Text(uint16_t id)
    {
        ItemRecord *rec = ItmFindRecord(Pdev()->context, id);
        const char *place = rec ? (const char *)ItmGetValuePtr(Pdev()->context, rec) : nullptr;
        return place ? std::string(place, strnlen(place, ITM_SIZE(rec->storage))) : std::string("<none>");
    }
};

// Escape 8 takes another escape's number as its input and answers 0 for unsupported. For 17 the
// answer is 999, the highest copy count that escape stores.
TEST_F(EscapeTest, WhichEscapesAreSupportedAndWhatQueryEscSupportAnswers)
{
    // 19 answers 0 in this list because the device is not in pass-through mode yet.
    struct { uint16_t escape; ULONG answer; } cases[] = {
        {8, 1}, {17, 999}, {19, 0}, {20, 1}, {42, 1}, {111, 1}, {118, 1}, {121, 1}, {122, 1}, {126, 1},
        {127, 0}, {110, 0}, {140, 1}, {141, 1}, {142, 0}, {0, 0}, {4100, 0},
    };
    for (auto &c : cases) {
        uint16_t asked = c.escape;
        EXPECT_EQ(Esc(8, sizeof asked, &asked, 0, NULL), c.answer) << c.escape;
        // In little-endian order 20 is stored as 14 00 00 00, so its first two bytes are the same
        // number in both widths.
        uint32_t wide = c.escape;   // a 32-bit input: the low 16 bits are the number
        EXPECT_EQ(Esc(8, sizeof wide, &wide, 0, NULL), c.answer) << c.escape;
    }
    uint16_t asked = 20;
    EXPECT_EQ(Esc(8, 1, &asked, 0, NULL), 0u) << "one byte is no escape number";
    EXPECT_EQ(Esc(8, 0, NULL, 0, NULL), 0u);
    EXPECT_EQ(Esc(127, 0, NULL, 0, NULL), 0u) << "an unsupported escape does nothing";
    // Pass-through exists only in pass-through mode.
    Pdev()->passThrough = 1;
    asked = 19;
    EXPECT_EQ(Esc(8, sizeof asked, &asked, 0, NULL), 1u);
    // The direct query has to agree with the answer escape 8 has just given.
    EXPECT_TRUE(GrEscIsSupported(Pdev(), 19));
    Pdev()->passThrough = 0;
    // The bytes 02 00 are the count, followed by two data bytes, so the input is well formed and
    // the mode alone causes the refusal. The literal is split because "\x00ab" would be read as
    // one long hex escape.
    EXPECT_EQ(Esc(19, 4, "\x02\x00" "ab", 0, NULL), 0u);
    // The last error is cleared first, so a value left by an earlier call cannot satisfy the
    // check.
    SetLastError(0);
    EXPECT_EQ(DrvEscape(NULL, 20, 0, NULL, 0, NULL), 0u);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
}

// Escape 17 reads a 32-bit count, stores it and, if there is an output buffer, returns the stored
// value there.
TEST_F(EscapeTest, SetCopyCountBoundsTheCountAndChecksItsBuffers)
{
    // 0 is raised to 1 and anything above 999 is lowered to 999. A negative count also ends at
    // 999: -5 read as unsigned is 4294967291.
    struct { int32_t count; uint32_t copies; } cases[] = {{0, 1}, {1, 1}, {3, 3}, {998, 998}, {999, 999},
                                                          {1500, 999}, {-5, 999}};
    for (auto &c : cases) {
        // The start value matches none of the expected counts, so an output left unwritten shows
        // up.
        uint32_t copies = 0xAAAAAAAA;
        EXPECT_EQ(Esc(17, 4, &c.count, 4, &copies), 1u) << c.count;
        EXPECT_EQ(copies, c.copies) << c.count;
        // The count is kept twice, in the item and in the PDEV, and both must hold the bounded
        // value.
        EXPECT_EQ(Raw(ITEM_dmCopies), c.copies) << c.count;
        EXPECT_EQ((uint32_t)Pdev()->copies, c.copies);
    }
    int32_t count = 7;
    EXPECT_EQ(Esc(17, 4, &count, 0, NULL), 1u) << "no output: stored only";
    EXPECT_EQ(Raw(ITEM_dmCopies), 7u);
    // Bad input and bad output fail differently: a missing or short input gives 0xFFFFFFFF, a
    // short output gives 0.
    EXPECT_EQ(Esc(17, 0, NULL, 4, NULL), 0xFFFFFFFFu) << "no input";
    // 9 differs from the stored 7, so a refused call that still stored its count would be noticed
    // below.
    count = 9;
    EXPECT_EQ(Esc(17, 2, &count, 0, NULL), 0xFFFFFFFFu) << "an input of 2 bytes holds no count";
    uint8_t small[2] = {0x55, 0x55};
    EXPECT_EQ(Esc(17, 4, &count, 2, small), 0u) << "an output of 2 bytes is refused";
    EXPECT_EQ(small[0], 0x55);
    EXPECT_EQ(Raw(ITEM_dmCopies), 7u) << "a refused escape changes nothing";
    uint8_t big[8];
    memset(big, 0x55, sizeof big);
    EXPECT_EQ(Esc(17, 8, &count, 8, big), 1u);
    // The low byte of the count comes first, so 9 is in byte 0 and byte 4 is the first one past
    // the answer.
    EXPECT_EQ(big[0], 9);
    EXPECT_EQ(big[4], 0x55) << "nothing beyond the 4 bytes";
}

// The output escapes: an exact buffer gets the bytes, a short one is refused untouched, a
// longer one keeps its bytes beyond the answer.
TEST_F(EscapeTest, OutputEscapesWithExactShortAndOverLongBuffers)
{
    // Known values are put into the items that 119, 120 and 126 report. Both bytes of 0x0107
    // differ from zero and from each other, so a half copy or a swapped order would fail.
    ItmSetRaw(Pdev()->context, ITEM_dmDefaultSource, 0x0107);
    ItmSetRaw(Pdev()->context, ITEM_ndmPrnMethod, 3);
    ItmSetRaw(Pdev()->context, ITEM_ndmAPIUseFlag, 1);
    std::string plugin;
    // Each wide character is narrowed by a cast, which is exact for ASCII names. With no plug-in
    // the expected answer to 141 is a single NUL.
    if (Pdev()->spoolPlugin)
        for (const wchar_t *p = Pdev()->spoolPlugin; *p; p++)
            plugin += (char)*p;
    // The last two values are the offsets, which stay 0 because no page is open.
    float units[4] = {(float)Pdev()->printWidthDots, (float)Pdev()->printLengthDots, 0.0f, 0.0f};
    uint16_t source = (uint16_t)Raw(ITEM_dmDefaultSource), method = 3, api = 1;
    // The size of want is also the smallest buffer the escape accepts. withoutOutput is the return
    // value for a null buffer of size 0, which differs between the escapes.
    struct Case {
        ULONG escape;
        std::vector<uint8_t> want;
        ULONG withoutOutput;
    } cases[] = {
        {20, {'N', 'O', 'V', 'X', 0}, 0},
        {42, std::vector<uint8_t>((uint8_t *)units, (uint8_t *)units + 16), 0},
        {140, std::vector<uint8_t>(26), 0},
        {141, std::vector<uint8_t>(plugin.c_str(), plugin.c_str() + plugin.size() + 1), 0},
        {119, std::vector<uint8_t>((uint8_t *)&source, (uint8_t *)&source + 2), 1},
        {120, std::vector<uint8_t>((uint8_t *)&method, (uint8_t *)&method + 2), 1},
        {126, std::vector<uint8_t>((uint8_t *)&api, (uint8_t *)&api + 2), 1},
    };
    for (auto &c : cases) {
        ULONG need = (ULONG)c.want.size();
        // The 8 spare bytes hold a pattern, so a write past the answer is seen without leaving the
        // vector.
        std::vector<uint8_t> buf(need + 8, 0x55);
        EXPECT_EQ(Esc(c.escape, 0, NULL, need, buf.data()), 1u) << c.escape;
        // The banner is checked by its length and its start. The 26 zero bytes in its row only
        // supply the size: 25 characters and the NUL.
        if (c.escape == 140) {
            EXPECT_EQ(strlen((char *)buf.data()), 25u) << "a banner of 25 characters";
            EXPECT_EQ(memcmp(buf.data(), "NOVX", 4), 0);
        } else {
            EXPECT_EQ(std::vector<uint8_t>(buf.begin(), buf.begin() + need), c.want) << c.escape;
        }
        EXPECT_EQ(buf[need], 0x55) << c.escape << ": nothing beyond the answer";
        std::vector<uint8_t> shortBuf(need + 8, 0x55);
        SetLastError(0);
        // One byte less than needed must fail whole. Escape 20 needs 5 bytes, so 4 are refused and
        // no partial text is written.
        EXPECT_EQ(Esc(c.escape, 0, NULL, need - 1, shortBuf.data()), 0u) << c.escape;
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER) << c.escape;
        EXPECT_EQ(shortBuf, std::vector<uint8_t>(need + 8, 0x55)) << c.escape << ": untouched";
        std::vector<uint8_t> longBuf(need + 100, 0x55);
        EXPECT_EQ(Esc(c.escape, 0, NULL, need + 100, longBuf.data()), 1u) << c.escape;
        EXPECT_EQ(longBuf[need], 0x55) << c.escape;
        EXPECT_EQ(Esc(c.escape, 0, NULL, 0, NULL), c.withoutOutput) << c.escape;
    }
}

// The page state is set by hand through the job flag, so the same offsets can be asked for with
// and without a page.
TEST_F(EscapeTest, DeviceUnitsGiveTheOffsetsOnlyWhileAPageIsOpen)
{
    Pdev()->offsetXDots = 40;
    Pdev()->offsetYDots = 60;
    float units[4];
    ASSERT_EQ(Esc(42, 0, NULL, sizeof units, units), 1u);
    EXPECT_EQ(units[2], 0.0f);
    EXPECT_EQ(units[3], 0.0f);
    Pdev()->jobFlags |= GR_JOB_PAGE_OPEN;
    ASSERT_EQ(Esc(42, 0, NULL, sizeof units, units), 1u);
    // The offsets arrive as floats in dots, unscaled: 40 stays 40.0.
    EXPECT_EQ(units[2], 40.0f);
    EXPECT_EQ(units[3], 60.0f);
    EXPECT_EQ(units[0], (float)Pdev()->printWidthDots);
    // No page was really begun, so the flag is cleared before TearDown closes the device.
    Pdev()->jobFlags &= ~GR_JOB_PAGE_OPEN;
}

TEST_F(EscapeTest, StringEscapesStoreTheirItemsWithinTheInputAndTheItemSize)
{
    // The owner and document names are cut to their item; every other text is refused whole.
    struct { ULONG escape; uint16_t item; bool cut; } rows[] = {
        {111, ITEM_ndmUserCode, false}, {112, ITEM_ndmOwnerName, true}, {113, ITEM_ndmJOBPassword, false},
        {114, ITEM_ndmUserID, false}, {115, ITEM_ndmDocumentName, true}, {116, ITEM_ndmTelNo, false},
        {118, ITEM_ndmStoredPassword, false}, {123, ITEM_wdmAuthenticationUserName, false},
        {124, ITEM_wdmAuthenticationNetworkKey, false}, {125, ITEM_wdmAuthenticationPassword, false},
    };
    for (auto &r : rows) {
        ItemRecord *rec = ItmFindRecord(Pdev()->context, r.item);
        ASSERT_TRUE(rec) << r.item;
        // The size includes the terminator, so the longest text is size - 1 characters.
        uint32_t size = ITM_SIZE(rec->storage);
        EXPECT_EQ(Esc(r.escape, 5, "1234", 0, NULL), 1u) << r.escape;
        EXPECT_EQ(Text(r.item), "1234") << r.escape;
        // No NUL inside the input: the text ends with the input.
        EXPECT_EQ(Esc(r.escape, 2, "56789", 0, NULL), 1u) << r.escape;
        // The new text is shorter than the old one, so a missing terminator would leave "5634"
        // here.
        EXPECT_EQ(Text(r.item), "56") << r.escape;
        // An over-long input whose text ends early.
        char longer[64] = "ab";
        // The input claims 64 bytes, but the text's own length of 2 decides what is stored.
        EXPECT_EQ(Esc(r.escape, sizeof longer, longer, 0, NULL), 1u);
        EXPECT_EQ(Text(r.item), "ab") << r.escape;
        // The longest text the item holds, and one more character.
        std::string fits(size - 1, 'x'), tooLong(size, 'y');
        EXPECT_EQ(Esc(r.escape, (ULONG)fits.size() + 1, fits.c_str(), 0, NULL), 1u) << r.escape;
        EXPECT_EQ(Text(r.item), fits) << r.escape;
        SetLastError(0);
        if (r.cut) {
            std::string name = "Quarterly report of the northern office.doc";
            // The cut can be observed only if the name is longer than the item can hold.
            ASSERT_GT(name.size(), size - 1);
            EXPECT_EQ(Esc(r.escape, (ULONG)name.size() + 1, name.c_str(), 0, NULL), 1u) << r.escape;
            EXPECT_EQ(Text(r.item), name.substr(0, size - 1)) << r.escape << ": the name's start is kept";
            // This input has no NUL and is one character too long, so the cut has to supply the
            // terminator itself.
            EXPECT_EQ(Esc(r.escape, (ULONG)tooLong.size(), tooLong.c_str(), 0, NULL), 1u) << r.escape;
            EXPECT_EQ(Text(r.item), tooLong.substr(0, size - 1)) << r.escape;
            // The full-length text is put back so that the check after both branches can expect
            // the same content.
            EXPECT_EQ(Esc(r.escape, (ULONG)fits.size() + 1, fits.c_str(), 0, NULL), 1u) << r.escape;
        } else {
            EXPECT_EQ(Esc(r.escape, (ULONG)tooLong.size() + 1, tooLong.c_str(), 0, NULL), 0u) << r.escape;
            EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
        }
        EXPECT_EQ(Text(r.item), fits) << r.escape << ": a refused text leaves the item";
        EXPECT_EQ(Esc(r.escape, 0, NULL, 0, NULL), 0u) << r.escape << ": no input";
        // An empty text is a valid input that clears the item, unlike a missing input, which is
        // refused.
        EXPECT_EQ(Esc(r.escape, 1, "", 0, NULL), 1u);
        EXPECT_EQ(Text(r.item), "") << r.escape;
    }
    // Digits are read up to the first other character or the end of the input: "7abc" gives 7, and
    // "345" with a size of 2 gives 34. A text without leading digits gives 0.
    struct { const char *text; ULONG cj; uint32_t line; } lines[] = {
        {"12", 3, 12}, {"x", 2, 0}, {"7abc", 5, 7}, {"345", 2, 34}, {"", 1, 0},
    };
    for (auto &l : lines) {
        // 99 is not an expected result, so a stored 0 can be told from an item left alone.
        ItmSetRaw(Pdev()->context, ITEM_ndmTelLine, 99);
        EXPECT_EQ(Esc(117, l.cj, l.text, 0, NULL), 1u) << l.text;
        EXPECT_EQ(Raw(ITEM_ndmTelLine), l.line) << l.text;
    }
    EXPECT_EQ(Esc(117, 0, NULL, 0, NULL), 0u);
}

TEST_F(EscapeTest, PrinterIniPathIsTakenOnlyInsideTheDataFolder)
{
    wchar_t dir[PATH_CHARS] = {};
    ASSERT_NE(PathGetDataDir(dir, PATH_CHARS, Pdev()->context), 0u);
    // Trailing backslashes are removed so that each path built below has exactly one separator
    // after the folder.
    std::wstring base = dir;
    while (!base.empty() && base.back() == L'\\')
        base.pop_back();
    WorkArea *work = Pdev()->context->work;
    ASSERT_TRUE(work);
    std::wstring good = base + L"\\job7.ini";
    // The input size is in bytes, two for each UTF-16 character, with the NUL counted.
    EXPECT_EQ(Esc(121, (ULONG)(good.size() + 1) * 2, good.c_str(), 0, NULL), 1u);
    EXPECT_EQ(std::wstring(work->printerIniPath), good);
    // The folder part is upper-cased as well, so the comparison with the data folder must itself
    // ignore case.
    std::wstring upper = base + L"\\SUB\\X.INI";
    for (auto &ch : upper)
        ch = towupper(ch);
    EXPECT_EQ(Esc(121, (ULONG)(upper.size() + 1) * 2, upper.c_str(), 0, NULL), 1u) << "case does not matter";
    // The first path is stored again, as the value that must survive every refusal below.
    EXPECT_EQ(Esc(121, (ULONG)(good.size() + 1) * 2, good.c_str(), 0, NULL), 1u);
    // Sharing the folder's leading characters is not enough: base + "x" is a sibling folder, and
    // ".." climbs out again. The folder itself, a forward slash as the separator, an overlong name
    // and an empty path are refused too.
    std::wstring refused[] = {
        L"C:\\windows\\win.ini", base + L"\\..\\evil.ini", base + L"x\\a.ini", base, base + L"\\",
        base + L"/a.ini", base + L"\\" + std::wstring(260, L'a'), L"",
    };
    for (auto &p : refused) {
        EXPECT_EQ(Esc(121, (ULONG)(p.size() + 1) * 2, p.c_str(), 0, NULL), 0u) << std::string(p.begin(), p.end());
        EXPECT_EQ(std::wstring(work->printerIniPath), good);
    }
    // Only the input's bytes are read: a path cut by its size is the shorter path.
    std::wstring withTail = base + L"\\a.iniZZZ";
    // Leaving out three characters ends the input right after ".ini", before the ZZZ and without a
    // NUL.
    EXPECT_EQ(Esc(121, (ULONG)(withTail.size() - 3) * 2, withTail.c_str(), 0, NULL), 1u);
    EXPECT_EQ(std::wstring(work->printerIniPath), base + L"\\a.ini");
    EXPECT_EQ(Esc(121, 0, NULL, 0, NULL), 0u);
}

// Builds an input for escape 122, one entry per text. The key 999 and the string ID 1 differ from
// the driver's own, so a table that took them over would be noticed.
static std::vector<uint8_t> Table(const std::vector<std::wstring> &texts, uint16_t key = 999)
{
    std::vector<uint8_t> bytes(texts.size() * sizeof(LocalizedStringEntry));
    for (size_t i = 0; i < texts.size(); i++) {
        LocalizedStringEntry e;
        memset(&e, 0, sizeof e);
        e.key = key;
        e.stringId = 1;
        // A text of GR_LOC_TEXT_CHARS or more fills the field and leaves no NUL. Shorter ones are
        // ended by the zeroed entry.
        size_t n = texts[i].size() < GR_LOC_TEXT_CHARS ? texts[i].size() : GR_LOC_TEXT_CHARS;
        memcpy(e.text, texts[i].c_str(), n * 2);
        memcpy(&bytes[i * sizeof e], &e, sizeof e);
    }
    return bytes;
}

static std::wstring Row(uint32_t row)
{
    LocalizedStringEntry e;
    if (!GrEscGetLocalizedRow(row, &e))
        return L"<none>";
    return e.text;
}

TEST_F(EscapeTest, StringTableFillsTheOwnRowsByPosition)
{
    LocalizedStringEntry e;
    // Before any load, the rows already have their keys and IDs but empty texts.
    ASSERT_TRUE(GrEscGetLocalizedRow(0, &e));
    EXPECT_EQ(e.key, 731);
    EXPECT_EQ(e.stringId, 15000);
    EXPECT_EQ(Row(0), L"");
    // The table has rows 0 to 2, so 3 is the first index outside it.
    EXPECT_FALSE(GrEscGetLocalizedRow(3, &e));
    std::vector<uint8_t> t = Table({L"Seite", L"von", L"Gesamt"});
    EXPECT_EQ(Esc(122, (ULONG)t.size(), t.data(), 0, NULL), 1u);
    EXPECT_EQ(Row(0), L"Seite");
    EXPECT_EQ(Row(1), L"von");
    EXPECT_EQ(Row(2), L"Gesamt");
    ASSERT_TRUE(GrEscGetLocalizedRow(2, &e));
    EXPECT_EQ(e.key, 735) << "keys and IDs stay the DLL's own";
    EXPECT_EQ(e.stringId, 15002);
    // The lookup returns the row's position, not its string ID, and -1 for an unknown key. 999
    // stays unknown although each loaded entry carried it.
    EXPECT_EQ(GrEscFindLocalizedKey(733), 1);
    EXPECT_EQ(GrEscFindLocalizedKey(999), -1);
    // A short input: only whole rows are taken.
    t = Table({L"Page", L"of", L"Total"});
    // The size covers two entries and 100 bytes of the third, so row 2 keeps its text from the
    // previous load.
    EXPECT_EQ(Esc(122, (ULONG)(2 * sizeof(LocalizedStringEntry) + 100), t.data(), 0, NULL), 1u);
    EXPECT_EQ(Row(0), L"Page");
    EXPECT_EQ(Row(1), L"of");
    EXPECT_EQ(Row(2), L"Gesamt");
    // An over-long input with a zero row and more: three rows only; a text without its NUL
    // ends at 260 characters.
    t = Table({L"A", L"B", std::wstring(300, L'c'), L"", L"E"});
    EXPECT_EQ(Esc(122, (ULONG)t.size(), t.data(), 0, NULL), 1u);
    EXPECT_EQ(Row(0), L"A");
    EXPECT_EQ(Row(2), std::wstring(260, L'c'));
    EXPECT_EQ(Esc(122, 0, NULL, 0, NULL), 1u) << "no input: nothing done, 1";
    EXPECT_EQ(Row(1), L"B");
}

// Pass-through data on a bare PDEV: the count and the bytes must lie inside the input.
TEST(EscapePassThrough, TheCountMustFitTheInput)
{
    // No printer is opened here: the writes go to memory, and DrvEscape reaches the PDEV through
    // the surface's dhpdev alone.
    BarePdev bare;
    bare.pdev->passThrough = 1;
    SURFOBJ surface;
    memset(&surface, 0, sizeof surface);
    surface.dhpdev = (DHPDEV)bare.pdev;
    // The first two bytes are the count, low byte first, and the data follow. The return value is
    // the number of data bytes written.
    const uint8_t exact[] = {3, 0, 'a', 'b', 'c'};
    EXPECT_EQ(DrvEscape(&surface, 19, sizeof exact, (PVOID)exact, 0, NULL), 3u);
    EXPECT_EQ(std::string(bare.out.bytes.begin(), bare.out.bytes.end()), "abc");
    // The count decides, not the input size: X and Y lie beyond the 2 bytes claimed and are not
    // sent.
    const uint8_t longer[] = {2, 0, 'd', 'e', 'X', 'Y'};
    EXPECT_EQ(DrvEscape(&surface, 19, sizeof longer, (PVOID)longer, 0, NULL), 2u);
    EXPECT_EQ(std::string(bare.out.bytes.begin(), bare.out.bytes.end()), "abcde");
    const uint8_t shortIn[] = {9, 0, 'f', 'g'};
    SetLastError(0);
    EXPECT_EQ(DrvEscape(&surface, 19, sizeof shortIn, (PVOID)shortIn, 0, NULL), 0u) << "9 bytes claimed, 2 given";
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DrvEscape(&surface, 19, 1, (PVOID)exact, 0, NULL), 0u);
    EXPECT_EQ(DrvEscape(&surface, 19, 0, NULL, 0, NULL), 0u);
    // The refused calls wrote nothing, so the output is still the 5 bytes "abcde".
    EXPECT_EQ(bare.out.bytes.size(), 5u);
    // The next write fails at once. A failed write returns 0xFFFFFFFF and marks the job, while a
    // refused input returns 0.
    bare.out.failAfter = 0;
    EXPECT_EQ(DrvEscape(&surface, 19, sizeof exact, (PVOID)exact, 0, NULL), 0xFFFFFFFFu);
    EXPECT_TRUE(bare.pdev->jobFlags & GR_JOB_WRITE_ERROR);
    bare.pdev->passThrough = 0;
    // Writes work again, so the 0 below comes from the mode being off.
    bare.out.failAfter = -1;
    EXPECT_EQ(DrvEscape(&surface, 19, sizeof exact, (PVOID)exact, 0, NULL), 0u);
}
