// The pictures of the shipped model on the live printing-preferences sheet: the picture controls
// bound to the model's picture nodes show the picture of the current settings and follow them
// when a setting changes.
#include "sheet_fixture.h"
#include "hand_context.h"
#include "itm_ids.h"

namespace {

enum { PRESETS = 0, BASIC = 1, FINISHING = 3, UTILITY = 8, DEVICE_OPTIONS = 0 };
enum {
    ID_ORIENTATION_COMBO = 2006, ID_ORIENTATION_SMALL = 2014, ID_DUPLEX_SMALL = 2015,
    ID_PORTRAIT = 2001, ID_LANDSCAPE = 2002, ID_DUPLEX_PICTURE = 2045, ID_NUP_COMBO = 2032,
    ID_NUP_PICTURE = 2040, ID_PAPER_SMALL = 2013, ID_COLOUR_SMALL = 2022, ID_MEDIA_SMALL = 2060,
    ID_SOURCE_SMALL = 2061, ID_OUTPUT_SMALL = 2062, ID_SOURCE_COMBO = 2007,
    ID_OUTPUT_COMBO = 2011, ID_PAPER_PICTURE = 2027, ID_SOURCE_PICTURE = 2028,
    ID_MEDIA_PICTURE = 2029, ID_OUTPUT_PICTURE = 2063, ID_ORIENTATION_PICTURE = 2025, ID_COLLATE = 2031,
    ID_COLLATE_PICTURE = 2034, ID_COLOUR_PICTURE = 2055, ID_STAPLE_PICTURE = 2068,
    ID_PUNCH_PICTURE = 2069, ID_OUTPUT_COMBO_BASIC = 2066, ID_MEDIA_COMBO = 2005, ID_MEDIA_COMBO_BASIC = 2019,
    ID_PRINT_ON_COMBO = 2053, ID_PRINT_SIZE_PICTURE = 2064, ID_FOLD = 2094, ID_FOLD_PICTURE = 2070,
    ID_PRINTER_UTILITY = 2178, ID_PRINTER_OPTIONS = 2179, ID_OPTIONS_LIST = 2164,
};
// Options by their IDs, as the combos carry them.
const uint32_t kTray1 = 2060, kUpperBin = 2138, kThick = 2144, kOutputA4 = 2087, kSameAsDocument = 2136;
const ItmRaw kSameAsDocumentRaw = 1024;

using ModelPictureSheet = LiveSheet;

// The entry of a combo that carries the option, or -1.
LRESULT EntryOf(HWND combo, uint32_t option)
{
    LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; i++)
        if ((uint32_t)SendMessageW(combo, CB_GETITEMDATA, i, 0) == option)
            return i;
    return -1;
}

// Each picture shows a picture of the current settings, and another one once the setting it
// shows has been changed through its control.
TEST_F(ModelPictureSheet, PicturesFollowTheSettingsTheyShow)
{
    // How the setting is changed: a combo goes to the entry of the given option (its item data;
    // 0: the second entry), or back to its first entry when it is there already; the page is
    // turned by its radio buttons, a check box is clicked, or the picture itself is clicked. The
    // colour and finishing pictures are only looked at: the test queue is a monochrome printer
    // without a finisher, so colour, staples and holes cannot be chosen.
    enum Change { COMBO, TURN, CHECK, CLICK, NONE };
    struct Case {
        int page;
        int picture;
        Change how;
        int control;
        uint32_t option;
        const char *what;
    } cases[] = {
        {PRESETS, ID_ORIENTATION_SMALL, COMBO, ID_ORIENTATION_COMBO, 0, "orientation"},
        {PRESETS, ID_PAPER_SMALL, COMBO, ID_ORIENTATION_COMBO, 0, "paper, turned"},
        {PRESETS, ID_SOURCE_SMALL, COMBO, ID_SOURCE_COMBO, kTray1, "input tray"},
        {PRESETS, ID_MEDIA_SMALL, COMBO, ID_MEDIA_COMBO, kThick, "paper type"},
        {PRESETS, ID_OUTPUT_SMALL, COMBO, ID_OUTPUT_COMBO, kUpperBin, "output tray"},
        {PRESETS, ID_COLOUR_SMALL, NONE, 0, 0, "colour"},
        {BASIC, ID_DUPLEX_PICTURE, TURN, 0, 0, "duplex"},
        {BASIC, ID_PAPER_PICTURE, TURN, 0, 0, "paper"},
        {BASIC, ID_NUP_PICTURE, COMBO, ID_NUP_COMBO, 0, "pages per sheet"},
        {BASIC, ID_SOURCE_PICTURE, COMBO, ID_SOURCE_COMBO, kTray1, "input tray"},
        {BASIC, ID_OUTPUT_PICTURE, COMBO, ID_OUTPUT_COMBO_BASIC, kUpperBin, "output tray"},
        {BASIC, ID_MEDIA_PICTURE, COMBO, ID_MEDIA_COMBO_BASIC, kThick, "paper type"},
        {BASIC, ID_COLLATE_PICTURE, CHECK, ID_COLLATE, 0, "collate"},
        {BASIC, ID_COLOUR_PICTURE, NONE, 0, 0, "colour mode"},
        {BASIC, ID_ORIENTATION_PICTURE, CLICK, 0, 0, "clickable orientation"},
        {BASIC, ID_PRINT_SIZE_PICTURE, COMBO, ID_PRINT_ON_COMBO, 0, "print size"},
        {FINISHING, ID_FOLD_PICTURE, CHECK, ID_FOLD, 0, "fold"},
        {FINISHING, ID_STAPLE_PICTURE, NONE, 0, 0, "staples"},
        {FINISHING, ID_PUNCH_PICTURE, NONE, 0, 0, "holes"},
    };
    for (const Case &c : cases) {
        HWND page = Page(c.page);
        ASSERT_NE(page, nullptr) << c.what;
        HWND picture = GetDlgItem(page, c.picture);
        ASSERT_NE(picture, nullptr) << c.what;
        std::vector<COLORREF> before = Shot(picture);
        EXPECT_GT(Drawn(before), 0) << c.what << ": the picture shows nothing";
        HWND control = c.control ? GetDlgItem(page, c.control) : nullptr;
        switch (c.how) {
        case COMBO: {
            ASSERT_NE(control, nullptr) << c.what;
            LRESULT count = SendMessageW(control, CB_GETCOUNT, 0, 0), entry = c.option ? EntryOf(control, c.option) : 1;
            ASSERT_TRUE(entry >= 0 && entry < count) << c.what << ": the combo does not list the option";
            LRESULT at = SendMessageW(control, CB_GETCURSEL, 0, 0);
            SendMessageW(control, CB_SETCURSEL, at == entry ? 0 : entry, 0);
            SendMessageW(page, WM_COMMAND, MAKEWPARAM(c.control, CBN_SELCHANGE), (LPARAM)control);
            break;
        }
        case TURN: {
            bool landscape = SendMessageW(GetDlgItem(page, ID_LANDSCAPE), BM_GETCHECK, 0, 0) == BST_CHECKED;
            SendMessageW(GetDlgItem(page, landscape ? ID_PORTRAIT : ID_LANDSCAPE), BM_CLICK, 0, 0);
            break;
        }
        case CHECK:
            ASSERT_NE(control, nullptr) << c.what;
            SendMessageW(control, BM_CLICK, 0, 0);
            break;
        case CLICK:
            PostMessageW(picture, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
            PostMessageW(picture, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
            break;
        case NONE:
            continue;
        }
        Sleep(100);
        std::vector<COLORREF> after = Shot(picture);
        EXPECT_GT(Drawn(after), 0) << c.what;
        EXPECT_NE(before, after) << c.what << ": the picture did not follow its setting";
    }
}

// Changed back and forth, the orientation picture returns to its first picture; OK returns the
// orientation of the last change.
TEST_F(ModelPictureSheet, OrientationPictureAndDeviceModeAgree)
{
    HWND page = Page(PRESETS);
    ASSERT_NE(page, nullptr);
    HWND picture = GetDlgItem(page, ID_ORIENTATION_SMALL);
    HWND combo = GetDlgItem(page, ID_ORIENTATION_COMBO);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(combo, nullptr);
    std::vector<COLORREF> shots[2];
    LRESULT first = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    for (int i = 0; i < 2; i++) {
        LRESULT at = SendMessageW(combo, CB_GETCURSEL, 0, 0);
        SendMessageW(combo, CB_SETCURSEL, at == 0 ? 1 : 0, 0);
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(ID_ORIENTATION_COMBO, CBN_SELCHANGE), (LPARAM)combo);
        Sleep(100);
        shots[i] = Shot(picture);
    }
    // Back where it started: the first picture again differs from the second.
    EXPECT_NE(shots[0], shots[1]);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), first);
    SendMessageW(combo, CB_SETCURSEL, first == 0 ? 1 : 0, 0);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(ID_ORIENTATION_COMBO, CBN_SELCHANGE), (LPARAM)combo);
    Sleep(100);
    EXPECT_EQ(Shot(picture), shots[0]);
    Ok();
    // The combo lists portrait first, and the last change left the other orientation.
    EXPECT_EQ(run.out->dmOrientation, first == 0 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
}

// The print size follows the paper chosen to print on, the fold picture the fold check box; both
// settings come back in the device mode after OK. (The sheet starts from the queue's settings,
// which earlier tests may have left either way: each setting is turned to its other state.)
TEST_F(ModelPictureSheet, PrintSizeAndFoldReachTheDeviceMode)
{
    HWND basic = Page(BASIC);
    ASSERT_NE(basic, nullptr);
    HWND combo = GetDlgItem(basic, ID_PRINT_ON_COMBO), size = GetDlgItem(basic, ID_PRINT_SIZE_PICTURE);
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(size, nullptr);
    ASSERT_EQ((uint32_t)SendMessageW(combo, CB_GETITEMDATA, 0, 0), kSameAsDocument)
        << "the document's own size comes first";
    LRESULT a4 = EntryOf(combo, kOutputA4);
    ASSERT_GE(a4, 0) << "A4 is not offered to print on";
    // From the document's size to A4, or from any other paper back to the document's size.
    bool toA4 = SendMessageW(combo, CB_GETCURSEL, 0, 0) == 0;
    if (!toA4) {
        SendMessageW(combo, CB_SETCURSEL, a4, 0);
        SendMessageW(basic, WM_COMMAND, MAKEWPARAM(ID_PRINT_ON_COMBO, CBN_SELCHANGE), (LPARAM)combo);
    }
    std::vector<COLORREF> before = Shot(size);
    SendMessageW(combo, CB_SETCURSEL, toA4 ? a4 : 0, 0);
    SendMessageW(basic, WM_COMMAND, MAKEWPARAM(ID_PRINT_ON_COMBO, CBN_SELCHANGE), (LPARAM)combo);
    Sleep(100);
    std::vector<COLORREF> after = Shot(size);
    EXPECT_GT(Drawn(after), 0);
    EXPECT_NE(before, after) << "the print size did not follow the paper to print on";

    HWND finishing = Page(FINISHING);
    ASSERT_NE(finishing, nullptr);
    HWND fold = GetDlgItem(finishing, ID_FOLD), picture = GetDlgItem(finishing, ID_FOLD_PICTURE);
    ASSERT_NE(fold, nullptr);
    ASSERT_NE(picture, nullptr);
    bool folded = SendMessageW(fold, BM_GETCHECK, 0, 0) == BST_CHECKED;
    std::vector<COLORREF> flat = Shot(picture);
    SendMessageW(fold, BM_CLICK, 0, 0);
    Sleep(100);
    EXPECT_NE(Shot(picture), flat) << "the fold picture did not follow the check box";

    Ok();
    HandContext h;
    auto out = [&](uint16_t id) { return ItmLoadBlockRaw((const SettingsBlock *)run.out, ItmFindRecord(h.ctx, id)); };
    EXPECT_EQ(out(ITEM_ndmOutPaperSize), toA4 ? (ItmRaw)DMPAPER_A4 : kSameAsDocumentRaw);
    EXPECT_EQ(out(ITEM_ndmFuncSelectFold), folded ? 0u : 1u);
}

// The printer pictures of the utility page and of the device sheet's options page show the
// printer as the test queue has it: without a finisher (left of the body); whether a paper bank
// is drawn below it follows the installed options (below).
struct PrinterPictures : testing::Test {
    static void SetUpTestSuite() { ASSERT_TRUE(NovxInstallTestPrinter()); }
    // Every pixel of the part [x0, x1) x [y0, y1) of the picture, in fractions of its size, is one
    // colour.
    static bool Plain(HWND picture, double x0, double x1, double y0, double y1)
    {
        RECT r;
        GetClientRect(picture, &r);
        std::vector<COLORREF> pixels = LiveSheet::Shot(picture);
        COLORREF first = CLR_INVALID;
        for (int y = (int)(y0 * r.bottom); y < (int)(y1 * r.bottom); y++)
            for (int x = (int)(x0 * r.right); x < (int)(x1 * r.right); x++) {
                COLORREF c = pixels[(size_t)y * r.right + x];
                if (first == CLR_INVALID)
                    first = c;
                else if (c != first)
                    return false;
            }
        return first != CLR_INVALID;
    }
    static void Check(HWND picture, const char *where)
    {
        ASSERT_NE(picture, nullptr) << where;
        EXPECT_GT(LiveSheet::Drawn(LiveSheet::Shot(picture)), 0) << where << ": the picture shows nothing";
        EXPECT_FALSE(Plain(picture, 0.35, 0.65, 0.3, 0.7)) << where << ": no printer body";
        EXPECT_TRUE(Plain(picture, 0.0, 0.2, 0.0, 1.0)) << where << ": a finisher is drawn";
    }
};

TEST_F(PrinterPictures, ShowThePrinterWithoutAFinisher)
{
    struct Case {
        bool device;
        int page, picture;
        const char *where;
    } cases[] = {
        {false, UTILITY, ID_PRINTER_UTILITY, "utility page"},
        {true, DEVICE_OPTIONS, ID_PRINTER_OPTIONS, "options page"},
    };
    for (const Case &c : cases) {
        NovxPrinter printer;
        NovxSheetRun run;
        ASSERT_TRUE(c.device ? NovxStartDeviceSheet(&run, printer.handle) : NovxStartDocumentSheet(&run, printer.handle));
        HWND sheet = NovxWaitForSheet();
        ASSERT_NE(sheet, nullptr) << c.where;
        HWND page = NovxSelectSheetPage(sheet, c.page);
        EXPECT_NE(page, nullptr) << c.where;
        if (page)
            Check(GetDlgItem(page, c.picture), c.where);
        NovxPressSheetButton(sheet, IDCANCEL);
        EXPECT_TRUE(NovxFinishSheet(&run));
        free(run.out);
    }
}

// On the options page the printer picture follows the installed options: switching the paper
// bank in the options list draws the bank below the printer or takes it away.
TEST_F(PrinterPictures, OptionsPagePictureFollowsTheBank)
{
    const uint16_t kBankKey = 273; // the bank's entry in the options list
    NovxPrinter printer;
    NovxSheetRun run;
    ASSERT_TRUE(NovxStartDeviceSheet(&run, printer.handle));
    HWND sheet = NovxWaitForSheet();
    ASSERT_NE(sheet, nullptr);
    HWND page = NovxSelectSheetPage(sheet, DEVICE_OPTIONS);
    HWND picture = page ? GetDlgItem(page, ID_PRINTER_OPTIONS) : nullptr, options = page ? GetDlgItem(page, ID_OPTIONS_LIST) : nullptr;
    EXPECT_NE(picture, nullptr);
    EXPECT_NE(options, nullptr);
    LRESULT bank = -1, count = options ? SendMessageW(options, LB_GETCOUNT, 0, 0) : 0;
    for (LRESULT i = 0; i < count; i++)
        if ((uint16_t)SendMessageW(options, LB_GETITEMDATA, i, 0) == kBankKey)
            bank = i;
    EXPECT_GE(bank, 0) << "the options list offers no bank";
    if (picture && bank >= 0) {
        bool before = !Plain(picture, 0.0, 1.0, 0.86, 1.0);
        for (int round = 0; round < 2; round++) {
            SendMessageW(options, LB_SETCURSEL, (WPARAM)bank, 0);
            SendMessageW(options, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
            Sleep(100);
            bool shown = !Plain(picture, 0.0, 1.0, 0.86, 1.0);
            EXPECT_EQ(shown, round == 0 ? !before : before) << "switch " << round + 1;
            EXPECT_FALSE(Plain(picture, 0.35, 0.65, 0.3, 0.7)) << "no printer body";
        }
    }
    NovxPressSheetButton(sheet, IDCANCEL);
    EXPECT_TRUE(NovxFinishSheet(&run));
    free(run.out);
}

} // namespace
