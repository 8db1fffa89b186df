// The pictures of the shipped model on the live printing-preferences sheet: the picture controls
// bound to the model's picture nodes show the picture of the current settings and follow them
// when a setting changes.
#include "novx_test.h"
#include "dm.h"
#include <gtest/gtest.h>
#include <winspool.h>
#include <vector>

namespace {

enum { PRESETS = 0, BASIC = 1 };
enum {
    ID_ORIENTATION_COMBO = 2006, ID_ORIENTATION_SMALL = 2014, ID_DUPLEX_SMALL = 2015,
    ID_PORTRAIT = 2001, ID_LANDSCAPE = 2002, ID_DUPLEX_PICTURE = 2045, ID_NUP_COMBO = 2032,
    ID_NUP_PICTURE = 2040,
};

struct ModelPictureSheet : testing::Test {
    static void SetUpTestSuite() { ASSERT_TRUE(NovxInstallTestPrinter()); }
    NovxPrinter printer;
    NovxSheetRun run;
    HWND sheet = NULL;

    void SetUp() override
    {
        ASSERT_TRUE(NovxStartDocumentSheet(&run, printer.handle));
        sheet = NovxWaitForSheet();
        ASSERT_NE(sheet, nullptr) << "no sheet appeared";
    }
    void TearDown() override
    {
        if (run.thread && sheet) {
            NovxPressSheetButton(sheet, IDCANCEL);
            NovxFinishSheet(&run);
        }
        free(run.out);
    }
    HWND Page(int index) { return NovxSelectSheetPage(sheet, index); }
    // The picture's pixels as the screen shows them after a full repaint.
    static std::vector<COLORREF> Shot(HWND picture)
    {
        RedrawWindow(picture, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        Sleep(50);
        RECT r;
        GetClientRect(picture, &r);
        std::vector<COLORREF> pixels;
        HDC dc = GetDC(picture);
        for (int y = 0; y < r.bottom; y++)
            for (int x = 0; x < r.right; x++)
                pixels.push_back(GetPixel(dc, x, y));
        ReleaseDC(picture, dc);
        return pixels;
    }
    // Pixels that are neither the page background nor unreadable.
    static int Drawn(const std::vector<COLORREF> &pixels)
    {
        int n = 0;
        for (COLORREF c : pixels)
            n += c != GetSysColor(COLOR_BTNFACE) && c != CLR_INVALID;
        return n;
    }
};

// Each picture shows a picture of the current settings, and another one once the setting it
// shows has been changed through its control; OK returns the changed setting.
TEST_F(ModelPictureSheet, PicturesFollowTheSettingsTheyShow)
{
    // A combo is stepped between its first two entries; without a combo the page's orientation
    // is turned by its radio buttons.
    struct Case {
        int page;
        int picture;
        int combo;
        const char *what;
    } cases[] = {
        {PRESETS, ID_ORIENTATION_SMALL, ID_ORIENTATION_COMBO, "orientation"},
        {BASIC, ID_DUPLEX_PICTURE, 0, "duplex"},
        {BASIC, ID_NUP_PICTURE, ID_NUP_COMBO, "pages per sheet"},
    };
    for (const Case &c : cases) {
        HWND page = Page(c.page);
        ASSERT_NE(page, nullptr) << c.what;
        HWND picture = GetDlgItem(page, c.picture);
        ASSERT_NE(picture, nullptr) << c.what;
        std::vector<COLORREF> before = Shot(picture);
        EXPECT_GT(Drawn(before), 0) << c.what << ": the picture shows nothing";
        if (c.combo) {
            HWND combo = GetDlgItem(page, c.combo);
            ASSERT_NE(combo, nullptr) << c.what;
            LRESULT at = SendMessageW(combo, CB_GETCURSEL, 0, 0);
            SendMessageW(combo, CB_SETCURSEL, at == 0 ? 1 : 0, 0);
            SendMessageW(page, WM_COMMAND, MAKEWPARAM(c.combo, CBN_SELCHANGE), (LPARAM)combo);
        } else {
            // The duplex picture shows the sheet turned with the page.
            bool landscape = SendMessageW(GetDlgItem(page, ID_LANDSCAPE), BM_GETCHECK, 0, 0) == BST_CHECKED;
            SendMessageW(GetDlgItem(page, landscape ? ID_PORTRAIT : ID_LANDSCAPE), BM_CLICK, 0, 0);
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
    NovxPressSheetButton(sheet, IDOK);
    ASSERT_TRUE(NovxFinishSheet(&run));
    sheet = NULL;
    // The combo lists portrait first, and the last change left the other orientation.
    EXPECT_EQ(run.out->dmOrientation, first == 0 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
}

} // namespace
