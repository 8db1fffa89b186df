// DeviceCapabilitiesW on the test queue, as applications call it: the count first with no
// buffer, then the entries into a buffer of exactly that size.
#include "novx_test.h"
#include <gtest/gtest.h>
#include <winspool.h>
#include <string.h>
#include <string>
#include <vector>

// Compares the queue's capability answers with fixed numbers, with one another, and with what is
// stored in printer data. The suite installs the test printer once, so its tests share one queue
// and any printer data a test writes stays there. Plain answers go through Ask, while list answers
// go through List, which adds the overrun check before a test reads the entries. The last test
// leaves the shared queue alone and works on one it creates and deletes itself.
struct DevCapsTest : testing::Test {
    static void SetUpTestSuite() { ASSERT_TRUE(NovxInstallTestPrinter()); }
    static int Ask(WORD cap, void *out = NULL, const DEVMODEW *dm = NULL)
    {
        return DeviceCapabilitiesW(kNovxTestPrinter, L"FILE:", cap, (LPWSTR)out, dm);
    }
    // Count query, then the entries into an exact buffer followed by a guard entry that must
    // stay untouched; the second answer must equal the first.
    static std::vector<BYTE> List(WORD cap, size_t entryBytes, int *count, const DEVMODEW *dm = NULL)
    {
        *count = Ask(cap, NULL, dm);
        // Zero (an empty list) and -1 (failure) both end here with no second call, so callers tell
        // them apart by the count, not by the vector.
        if (*count <= 0)
            return {};
        // Five DWORD entries give 24 bytes: 0 to 19 for the answer, 20 to 23 as the guard.
        std::vector<BYTE> buf((*count + 1) * entryBytes, 0xA5);
        int again = Ask(cap, buf.data(), dm);
        EXPECT_EQ(again, *count) << "capability " << cap;
        for (size_t i = *count * entryBytes; i < buf.size(); i++)
            if (buf[i] != 0xA5) {
                ADD_FAILURE() << "capability " << cap << " wrote past its count at byte " << i;
                break;
            }
        // Drops the guard, so the caller gets the entries alone.
        buf.resize(*count * entryBytes);
        return buf;
    }
};

TEST_F(DevCapsTest, FixedAnswers)
{
    struct Case { WORD cap; int answer; };
    // DC_SIZE and DC_EXTRA together make 1236 bytes, the full device mode that the document
    // properties tests expect. -1 is the answer for a capability that is not supported; 0 and 200
    // stand for indexes outside the defined range.
    const Case cases[] = {
        {DC_SIZE, 220}, {DC_EXTRA, 1016}, {DC_VERSION, 0x401}, {DC_DRIVER, 0x400},
        {DC_COPIES, 999}, {DC_ORIENTATION, 90}, {DC_FILEDEPENDENCIES, 0}, {DC_PRINTRATEUNIT, 1},
        {DC_MANUFACTURER, -1}, {DC_MODEL, -1}, {DC_PRINTERMEM, -1}, {DC_BINADJUST, -1},
        {DC_EMF_COMPLIANT, -1}, {DC_DATATYPE_PRODUCED, -1}, {DC_MEDIATYPES, -1},
        {DC_MEDIATYPENAMES, -1}, {0, -1}, {200, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Ask(c.cap), c.answer) << "capability " << c.cap;
}

TEST_F(DevCapsTest, ExtentsArePaperLimitsInTenthsOfMillimetre)
{
    POINTS min = {}, max = {};
    int a = Ask(DC_MINEXTENT, &min), b = Ask(DC_MAXEXTENT, &max);
    // The return value packs the width into the low word and the height into the high word, here
    // 100 mm by 148 mm. The same pair is also expected in the POINTS buffer.
    EXPECT_EQ(a, (1480 << 16) | 1000);
    EXPECT_EQ(b, (6000 << 16) | 2970);
    EXPECT_EQ(min.x, 1000);
    EXPECT_EQ(min.y, 1480);
    EXPECT_EQ(max.x, 2970);
    EXPECT_EQ(max.y, 6000);
}

TEST_F(DevCapsTest, PaperListsAreParallel)
{
    // Index i must mean the same paper in all three lists, since applications look up a code in
    // one and read its name and size from the others.
    int nCodes = 0, nNames = 0, nSizes = 0;
    std::vector<BYTE> codes = List(DC_PAPERS, sizeof(WORD), &nCodes);
    std::vector<BYTE> names = List(DC_PAPERNAMES, 64 * sizeof(wchar_t), &nNames);
    std::vector<BYTE> sizes = List(DC_PAPERSIZE, sizeof(POINT), &nSizes);
    ASSERT_GT(nCodes, 0);
    EXPECT_EQ(nNames, nCodes);
    EXPECT_EQ(nSizes, nCodes);
    const WORD *code = (const WORD *)codes.data();
    const POINT *size = (const POINT *)sizes.data();
    const wchar_t *name = (const wchar_t *)names.data();
    bool sawA4 = false, sawLetter = false;
    for (int i = 0; i < nCodes; i++) {
        // wcsnlen gives 64 when a name fills its whole slot with no terminator, so the limit is at
        // most 63 characters.
        EXPECT_LT(wcsnlen(name + i * 64, 64), 64u) << "name " << i << " unterminated";
        if (code[i] == DMPAPER_A4) {
            sawA4 = true;
            EXPECT_EQ(size[i].x, 2100);
            EXPECT_EQ(size[i].y, 2970);
        }
        if (code[i] == DMPAPER_LETTER) {
            sawLetter = true;
            // 8.5 by 11 inches is 215.9 by 279.4 mm, hence 2159 by 2794.
            EXPECT_EQ(size[i].x, 2159);
            EXPECT_EQ(size[i].y, 2794);
        }
        // The custom paper is exempt because it has no fixed size of its own.
        if (code[i] != DMPAPER_USER) {
            EXPECT_GT(size[i].x, 0) << "paper " << code[i];
            EXPECT_GT(size[i].y, 0) << "paper " << code[i];
        }
    }
    EXPECT_TRUE(sawA4);
    EXPECT_TRUE(sawLetter);
}

TEST_F(DevCapsTest, BinsResolutionsAndMediaReady)
{
    int nBins = 0, nBinNames = 0;
    std::vector<BYTE> bins = List(DC_BINS, sizeof(WORD), &nBins);
    std::vector<BYTE> binNames = List(DC_BINNAMES, 24 * sizeof(wchar_t), &nBinNames);
    ASSERT_GT(nBins, 0);
    EXPECT_EQ(nBinNames, nBins);
    for (int i = 0; i < nBinNames; i++)
        EXPECT_LT(wcsnlen((const wchar_t *)binNames.data() + i * 24, 24), 24u) << "bin " << i;
    bool sawAuto = false;
    for (int i = 0; i < nBins; i++)
        sawAuto |= ((const WORD *)bins.data())[i] == DMBIN_AUTO;
    EXPECT_TRUE(sawAuto);

    int nRes = 0;
    // An entry is a pair of LONGs, horizontal then vertical dpi, so resolution i sits at 2 * i and
    // 2 * i + 1.
    std::vector<BYTE> res = List(DC_ENUMRESOLUTIONS, 2 * sizeof(LONG), &nRes);
    ASSERT_GT(nRes, 0);
    const LONG *pair = (const LONG *)res.data();
    for (int i = 0; i < nRes; i++) {
        EXPECT_GE(pair[2 * i], 150) << "resolution " << i;
        EXPECT_EQ(pair[2 * i], pair[2 * i + 1]) << "resolution " << i;
    }

    int nMedia = 0;
    std::vector<BYTE> media = List(DC_MEDIAREADY, 64 * sizeof(wchar_t), &nMedia);
    // No media ready is a valid answer; only a failure breaks this.
    EXPECT_GE(nMedia, 0);
}

TEST_F(DevCapsTest, SmallAnswers)
{
    wchar_t personality[33];
    // The fill shows which characters the call wrote. Index 31 must turn to zero, so the
    // 32-character entry is written to its end and not just up to the name's terminator; index 32
    // lies beyond the entry and must keep its mark.
    wmemset(personality, L'#', 33);
    EXPECT_EQ(Ask(DC_PERSONALITY, personality), 1);
    EXPECT_STREQ(personality, L"NOVX");
    EXPECT_EQ(personality[31], 0);
    EXPECT_EQ(personality[32], L'#');

    int nNup = 0;
    std::vector<BYTE> nup = List(DC_NUP, sizeof(DWORD), &nNup);
    ASSERT_EQ(nNup, 5);
    const DWORD want[] = {1, 2, 4, 9, 16};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(((const DWORD *)nup.data())[i], want[i]);

    int tt = Ask(DC_TRUETYPE);
    // The bitmap bit is required and the substitution bit optional.
    EXPECT_TRUE(tt == DCTT_BITMAP || tt == (DCTT_BITMAP | DCTT_SUBDEV)) << tt;
    int collate = Ask(DC_COLLATE);
    EXPECT_TRUE(collate == 0 || collate == 1) << collate;
    int staple = Ask(DC_STAPLE);
    EXPECT_TRUE(staple == 0 || staple == 1) << staple;
    EXPECT_GE(Ask(DC_PRINTRATE), 0);
    // The two rates agree because DC_PRINTRATEUNIT answers 1, pages per minute.
    EXPECT_EQ(Ask(DC_PRINTRATE), Ask(DC_PRINTRATEPPM));
    int color = Ask(DC_COLORDEVICE);
    EXPECT_TRUE(color == -1 || color == 0 || color == 1) << color;
}

TEST_F(DevCapsTest, FieldsWithTheCallersDevmode)
{
    // Zeroing leaves dmDriverExtra at 0, so this is a device mode with a public part only.
    DEVMODEW dm = {};
    wcscpy(dm.dmDeviceName, kNovxTestPrinter);
    dm.dmSpecVersion = DM_SPECVERSION;
    dm.dmSize = sizeof dm;
    dm.dmFields = DM_PAPERSIZE | DM_ORIENTATION;
    dm.dmPaperSize = DMPAPER_A3;
    dm.dmOrientation = DMORIENT_LANDSCAPE;
    int plain = Ask(DC_FIELDS);
    int merged = Ask(DC_FIELDS, NULL, &dm);
    // -1 has every bit set and would pass both field checks below, so failure has to be ruled out
    // first.
    EXPECT_NE(plain, -1);
    EXPECT_NE(merged, -1);
    EXPECT_TRUE(merged & DM_PAPERSIZE);
    EXPECT_TRUE(merged & DM_ORIENTATION);
    // The paper list stays the same length with a device mode of another paper.
    EXPECT_EQ(Ask(DC_PAPERS, NULL, &dm), Ask(DC_PAPERS));
}

TEST_F(DevCapsTest, DuplexFollowsTheInstalledOptionInPrinterData)
{
    PRINTER_DEFAULTSW all = {NULL, NULL, PRINTER_ALL_ACCESS};
    HANDLE printer = NULL;
    ASSERT_TRUE(OpenPrinterW((LPWSTR)kNovxTestPrinter, &printer, &all));
    struct Case { int stored; int answer; };
    // The order matters for what remains: the last case leaves 0 stored on the shared queue.
    const Case cases[] = {{1, 1}, {0, 0}};
    for (const Case &c : cases) {
        DWORD value = (DWORD)c.stored;
        // The option is stored as four raw bytes, so 1 becomes 01 00 00 00.
        ASSERT_EQ(SetPrinterDataW(printer, (LPWSTR)L"Duplex", REG_BINARY, (BYTE *)&value, 4),
                      (DWORD)ERROR_SUCCESS);
        EXPECT_EQ(Ask(DC_DUPLEX), c.answer) << "stored " << c.stored;
    }
    ClosePrinter(printer);
}

// A queue just added, set up by the spooler's initialise event and nothing else: applications
// that ask whether it prints on both sides get the installed option (the model has no duplex
// unit installed by default), not a failure.
TEST_F(DevCapsTest, AFreshQueueAnswersDuplexFromItsSetUp)
{
    const wchar_t *queue = L"NOVX Fresh Duplex Queue";
    // Clears a queue left by an interrupted run; the result is ignored because normally there is
    // none.
    NovxDeleteTestPrinter(queue);
    ASSERT_TRUE(NovxInstallPrinterOn(queue, kNovxTestDriver, nullptr));
    ASSERT_TRUE(NovxInitialisePrinter(queue));
    EXPECT_EQ(DeviceCapabilitiesW(queue, L"FILE:", DC_DUPLEX, NULL, NULL), 0);
    {
        // The inner block ends the printer object's life before the queue is deleted below.
        NovxPrinter printer(queue);
        DWORD type = 0, needed = 0;
        BYTE value[8];
        // With every byte preset to 0xFF, a zero found later must have come from the stored value.
        memset(value, 0xFF, sizeof value);
        EXPECT_EQ(GetPrinterDataW(printer.handle, (LPWSTR)L"Duplex", &type, value, sizeof value, &needed),
                  (DWORD)ERROR_SUCCESS);
        EXPECT_GE(needed, 1u);
        // The stored value may have any length from one byte up, so the loop is bounded by both
        // the reported length and the buffer.
        for (DWORD i = 0; i < needed && i < sizeof value; i++)
            EXPECT_EQ(value[i], 0) << "byte " << i;
    }
    NovxDeleteTestPrinter(queue);
}
