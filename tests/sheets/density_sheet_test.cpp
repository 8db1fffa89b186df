// The density dialog on the live sheet, opened from the print-quality page: its density bars run
// reversed (a bar's position is its range's maximum minus the density, both ways) and its sample
// shows the text, lines and image as light as their toner-save densities make them.
#include "sheet_fixture.h"
#include "hand_context.h"
#include "itm_access.h"
#include "itm_ids.h"

namespace {

enum { PRINT_QUALITY = 6, ID_DENSITY_BUTTON = 2470, ID_TYPE = 3029, ID_SAMPLE = 3039 };

struct DensitySheet : LiveSheet {
    HandContext h;  // item records to read the returned device mode with
    ItmRaw Out(uint16_t id) { return ItmLoadBlockRaw((const SettingsBlock *)run.out, ItmFindRecord(h.ctx, id)); }
};

TEST_F(DensitySheet, BarsRunReversedAndTheSampleIsLightened)
{
    HWND page = Page(PRINT_QUALITY);
    ASSERT_NE(page, nullptr);
    Press(page, ID_DENSITY_BUTTON);
    HWND dialog = WaitForDialog(L"Density");
    ASSERT_NE(dialog, nullptr) << "the button opened no dialog";
    // The density type shows no choice when the dialog opens.
    ASSERT_NE(GetDlgItem(dialog, ID_TYPE), nullptr);
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, ID_TYPE), CB_GETCURSEL, 0, 0), CB_ERR);
    // The densities start at 0 (normal): every bar stands at its maximum.
    for (int id : {3032, 3035, 3038}) {
        SCOPED_TRACE(id);
        HWND bar = GetDlgItem(dialog, id);
        ASSERT_NE(bar, nullptr);
        int lo = 0, hi = 0;
        SendMessageW(bar, SBM_GETRANGE, (WPARAM)&lo, (LPARAM)&hi);
        EXPECT_GT(hi, lo);
        EXPECT_EQ(SendMessageW(bar, SBM_GETPOS, 0, 0), hi);
    }
    // The samples' mid grey (160) comes out lighter at density 0 (the picture's brightness raised
    // by 25): none of it is left as it is, while the lightened grey (187) is there.
    std::vector<COLORREF> pixels = Shot(GetDlgItem(dialog, ID_SAMPLE));
    int midGrey = 0, lighter = 0;
    for (COLORREF c : pixels) {
        int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
        midGrey += c == RGB(160, 160, 160);
        lighter += r == g && g == b && r >= 186 && r <= 188;
    }
    EXPECT_EQ(midGrey, 0);
    EXPECT_GT(lighter, 20) << "no sample drawn";
    // The text bar moved one step to the left stores one step lighter.
    HWND bar = GetDlgItem(dialog, 3032);
    SendMessageW(dialog, WM_HSCROLL, MAKEWPARAM(SB_LINELEFT, 0), (LPARAM)bar);
    int lo = 0, hi = 0;
    SendMessageW(bar, SBM_GETRANGE, (WPARAM)&lo, (LPARAM)&hi);
    EXPECT_EQ(SendMessageW(bar, SBM_GETPOS, 0, 0), hi - 1);
    Press(dialog, IDOK);
    ASSERT_TRUE(Closes(dialog));
    Ok();
    EXPECT_EQ(Out(ITEM_ndmTonerSaveDensityText), 1u);
    EXPECT_EQ(Out(ITEM_ndmTonerSaveDensityLine), 0u);
}

} // namespace
