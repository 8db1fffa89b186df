// The pictures of the shipped model on the live printing-preferences sheet: the picture controls
// bound to the model's picture nodes show the picture of the current settings and follow them
// when a setting changes.
#include "sheet_fixture.h"

namespace {

enum { PRESETS = 0, BASIC = 1, FINISHING = 3 };
enum {
    ID_ORIENTATION_COMBO = 2006, ID_ORIENTATION_SMALL = 2014, ID_DUPLEX_SMALL = 2015,
    ID_PORTRAIT = 2001, ID_LANDSCAPE = 2002, ID_DUPLEX_PICTURE = 2045, ID_NUP_COMBO = 2032,
    ID_NUP_PICTURE = 2040, ID_PAPER_SMALL = 2013, ID_COLOUR_SMALL = 2022, ID_MEDIA_SMALL = 2060,
    ID_SOURCE_SMALL = 2061, ID_OUTPUT_SMALL = 2062, ID_SOURCE_COMBO = 2007,
    ID_OUTPUT_COMBO = 2011, ID_PAPER_PICTURE = 2027, ID_SOURCE_PICTURE = 2028,
    ID_MEDIA_PICTURE = 2029, ID_OUTPUT_PICTURE = 2063, ID_ORIENTATION_PICTURE = 2025, ID_COLLATE = 2031,
    ID_COLLATE_PICTURE = 2034, ID_COLOUR_PICTURE = 2055, ID_STAPLE_PICTURE = 2068,
    ID_PUNCH_PICTURE = 2069, ID_OUTPUT_COMBO_BASIC = 2066, ID_MEDIA_COMBO = 2005, ID_MEDIA_COMBO_BASIC = 2019,
};
// Options by their IDs, as the combos carry them.
const uint32_t kTray1 = 2060, kUpperBin = 2138, kThick = 2144;

using ModelPictureSheet = LiveSheet;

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
            LRESULT count = SendMessageW(control, CB_GETCOUNT, 0, 0), entry = c.option ? -1 : 1;
            for (LRESULT i = 0; i < count && c.option; i++)
                if ((uint32_t)SendMessageW(control, CB_GETITEMDATA, i, 0) == c.option)
                    entry = i;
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

} // namespace
