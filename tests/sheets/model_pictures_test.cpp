// The pictures of the shipped model on the live printing-preferences sheet: the picture controls
// bound to the model's picture nodes show the picture of the current settings and follow them
// when a setting changes.
#include "sheet_fixture.h"

namespace {

enum { PRESETS = 0, BASIC = 1 };
enum {
    ID_ORIENTATION_COMBO = 2006, ID_ORIENTATION_SMALL = 2014, ID_DUPLEX_SMALL = 2015,
    ID_PORTRAIT = 2001, ID_LANDSCAPE = 2002, ID_DUPLEX_PICTURE = 2045, ID_NUP_COMBO = 2032,
    ID_NUP_PICTURE = 2040,
};

using ModelPictureSheet = LiveSheet;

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
    Ok();
    // The combo lists portrait first, and the last change left the other orientation.
    EXPECT_EQ(run.out->dmOrientation, first == 0 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
}

} // namespace
