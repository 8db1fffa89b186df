// The user quality sets' list of the print-quality page draws each row with its set's picture
// (its greyed twin while the list is greyed) left of the set's name, through the framework's
// picture drawing, into the row's own DC.
#include "novx_queue_test.h"
#include "../modules/module_pages.h"
#include "ctx.h"
#include "dlg.h"
#include "hook.h"
#include "itm_ids.h"
#include "res.h"
#include "ucf_dialog.h"
#include <gtest/gtest.h>

namespace {

enum { QUALITY_TAB = 1006, SET_LIST = 2134, ROW_W = 120, ROW_H = 20 };

struct QualitySetRows : NovxQueueTest {
    DriverContext *ctx = nullptr;
    ControlDescriptor *list = nullptr;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    void SetUp() override
    {
        NovxQueueTest::SetUp();
        DlgRegisterModuleServices();
        ctx = CtxOpenWithFlags(handle(), handle(), 1, CTX_KIND_GENERAL);
        ASSERT_NE(ctx, nullptr);
        ASSERT_NE(ResLoadLanguageDll(ctx), nullptr);
        list = PutModuleControl(ctx, QUALITY_TAB, SET_LIST, ITEM_ndmUserPrintMacro, 42);
        ASSERT_NE(list, nullptr);
        dc = CreateCompatibleDC(nullptr);
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof info.bmiHeader, ROW_W, -ROW_H, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void *bits = nullptr;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(bitmap, nullptr);
        old = SelectObject(dc, bitmap);
    }
    void TearDown() override
    {
        if (dc) {
            SelectObject(dc, old);
            DeleteDC(dc);
        }
        if (bitmap)
            DeleteObject(bitmap);
        UcfSetDialogServices(nullptr);
        if (ctx)
            CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
        NovxQueueTest::TearDown();
    }
    // Row n drawn whole into the bitmap; the pixels of the picture's cell (as wide as the row is
    // high and 10 pixels more) as a string of colours.
    std::vector<COLORREF> Row(UINT n, bool greyed)
    {
        RECT all = {0, 0, ROW_W, ROW_H};
        FillRect(dc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
        list->state = (uint16_t)(greyed ? (list->state | 0x4) : (list->state & ~0xC));
        DRAWITEMSTRUCT item = {ODT_LISTBOX, SET_LIST, n, ODA_DRAWENTIRE, 0, nullptr, dc, all, 12001};
        EXPECT_EQ(HookWindowMessage(ctx, ItmFindPage(ctx, QUALITY_TAB), list, WM_DRAWITEM, SET_LIST, (LPARAM)&item), 1);
        std::vector<COLORREF> cell;
        for (int y = 0; y < ROW_H; y++)
            for (int x = 0; x < ROW_H + 10; x++)
                cell.push_back(GetPixel(dc, x, y));
        return cell;
    }
    static int Coloured(const std::vector<COLORREF> &cell)
    {
        int n = 0;
        for (COLORREF c : cell)
            n += GetRValue(c) != GetGValue(c) || GetGValue(c) != GetBValue(c);
        return n;
    }
};

// Each set has a picture of its own, drawn in colour; a greyed list draws the greyed twins.
TEST_F(QualitySetRows, EachRowShowsItsSetsPicture)
{
    std::vector<std::vector<COLORREF>> rows;
    for (UINT n = 0; n < 8; n++) {
        rows.push_back(Row(n, false));
        EXPECT_GT(Coloured(rows.back()), 20) << "set " << n << " is drawn in colour";
        for (UINT m = 0; m < n; m++)
            EXPECT_NE(rows[m], rows[n]) << "sets " << m << " and " << n << " look alike";
        std::vector<COLORREF> grey = Row(n, true);
        EXPECT_EQ(Coloured(grey), 0) << "set " << n << " greyed";
        EXPECT_NE(grey, rows[n]);
    }
    // A row past the eight sets has no picture: its cell keeps the row's background.
    std::vector<COLORREF> past = Row(8, false);
    for (size_t i = 1; i < past.size(); i++)
        ASSERT_EQ(past[i], past[0]) << "pixel " << i;
}

} // namespace
