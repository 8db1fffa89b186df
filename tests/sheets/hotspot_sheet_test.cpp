// The printer picture of the live basic page: it shows the printer with its trays, pointing at a
// tray's hot spot names that tray, and a click chooses it in the page's source or output combo so
// that OK returns it in the device mode.
#include "sheet_fixture.h"
#include "answer_boxes.h"
#include "ctx.h"
#include "dm_merge.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "sys.h"

namespace {

enum { BASIC = 1 };
enum { ID_PRINTER_PICTURE = 2067, ID_SOURCE_COMBO = 2007, ID_OUTPUT_COMBO = 2066 };

struct HotSpotSheet : LiveSheet {
    DriverContext *ctx = nullptr;
    HWND basic = nullptr, picture = nullptr;
    void SetUp() override
    {
        SysLibraryAttach();
        ctx = CtxOpenWithFlags(printer.handle, printer.handle, 1, CTX_KIND_GENERAL);
        ASSERT_NE(ctx, nullptr);
        LiveSheet::SetUp();
        basic = Page(BASIC);
        ASSERT_NE(basic, nullptr);
        picture = GetDlgItem(basic, ID_PRINTER_PICTURE);
        ASSERT_NE(picture, nullptr) << "the basic page carries the printer picture";
    }
    void TearDown() override
    {
        LiveSheet::TearDown();
        if (ctx)
            CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
        SysLibraryDetach();
    }
    // The screen point of a point of the picture, measured from its top-left corner.
    POINT Screen(int x, int y)
    {
        RECT r;
        GetWindowRect(picture, &r);
        return POINT{r.left + x, r.top + y};
    }
    // The tooltip the page made for the picture after the pointer came to the point (a popup
    // text shown after a pause): its text, empty when no tooltip was made.
    std::wstring Hover(int x, int y)
    {
        POINT p = Screen(x, y);
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(picture, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y), SMTO_NORMAL, 10000, &answer);
        // A popup's owner is the top-level window of the page.
        std::pair<HWND, std::wstring> found(GetAncestor(basic, GA_ROOT), L"");
        EnumThreadWindows(
            GetWindowThreadProcessId(basic, nullptr),
            [](HWND w, LPARAM arg) -> BOOL {
                auto *f = (std::pair<HWND, std::wstring> *)arg;
                wchar_t cls[16] = {};
                GetClassNameW(w, cls, 16);
                if (!_wcsicmp(cls, L"Static") && GetWindow(w, GW_OWNER) == f->first)
                    f->second = Text(w);
                return TRUE;
            },
            (LPARAM)&found);
        return found.second;
    }
    void Click(int x, int y)
    {
        POINT p = Screen(x, y);
        ScreenToClient(picture, &p);
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(picture, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y), SMTO_NORMAL, 10000, &answer);
        PumpFor(3);
    }
    // The text of the combo's entry whose item data is the option value of the tray's
    // device-mode value, and whether the combo shows that entry.
    std::wstring Entry(uint16_t comboId, uint16_t item, uint32_t raw, bool *shown)
    {
        HWND combo = GetDlgItem(basic, comboId);
        uint32_t value = (uint32_t)ItmRawToValue(ctx, ItmFindRecord(ctx, item), raw);
        LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; i++) {
            if ((uint32_t)SendMessageW(combo, CB_GETITEMDATA, (WPARAM)i, 0) != value)
                continue;
            *shown = SendMessageW(combo, CB_GETCURSEL, 0, 0) == i;
            wchar_t text[256] = {};
            SendMessageW(combo, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
            return text;
        }
        *shown = false;
        return L"";
    }
};

// The picture is drawn; pointing at tray 2 and at the upper output tray names them as their
// combos do, a spot whose option is not installed names nothing; clicks choose tray 2 and the
// upper output tray, and OK returns both.
TEST_F(HotSpotSheet, PointingAndClickingTheTraysChoosesThem)
{
    RECT r;
    GetClientRect(picture, &r);
    ASSERT_GE(r.right, 163) << "the picture holds every hot spot";
    ASSERT_GE(r.bottom, 98);
    EXPECT_GT(Drawn(Shot(picture)), 2000) << "the printer is drawn";

    // Device-mode values of the model: tray 2 is 3, the third tray (the bank) 2; the upper
    // output tray 1.
    const uint32_t tray2 = 3, tray3 = 2, upper = 1;
    ASSERT_EQ(ItmGetValue(ctx, ITEM_ndmSourceOptionTypeBank), 0) << "the test queue has no paper bank";
    bool shown = true;
    std::wstring tray2Text = Entry(ID_SOURCE_COMBO, ITEM_dmDefaultSource, tray2, &shown);
    ASSERT_NE(tray2Text, L"");
    EXPECT_FALSE(shown);
    std::wstring upperText = Entry(ID_OUTPUT_COMBO, ITEM_ndmOutputTrayID, upper, &shown);
    ASSERT_NE(upperText, L"");
    EXPECT_FALSE(shown);

    struct Case {
        int x, y;
        std::wstring tip;
        const char *what;
    } cases[] = {
        {120, 80, tray2Text, "tray 2"},
        {115, 42, upperText, "the upper output tray"},
        {120, 87, L"", "the bank's tray 3 is not installed"},
        {20, 20, L"", "no hot spot"},
    };
    for (const Case &k : cases)
        EXPECT_EQ(Hover(k.x, k.y), k.tip) << k.what;

    Click(120, 87);
    Entry(ID_SOURCE_COMBO, ITEM_dmDefaultSource, tray3, &shown);
    EXPECT_FALSE(shown) << "a click on a tray that is not installed chooses nothing";
    Click(120, 80);
    Entry(ID_SOURCE_COMBO, ITEM_dmDefaultSource, tray2, &shown);
    EXPECT_TRUE(shown) << "the source combo shows tray 2";
    Click(115, 42);
    Entry(ID_OUTPUT_COMBO, ITEM_ndmOutputTrayID, upper, &shown);
    EXPECT_TRUE(shown) << "the output combo shows the upper tray";

    Ok();
    ASSERT_EQ(DmMerge(ctx, run.out, DM_MERGE_IN_BUFFER), 1);
    EXPECT_EQ(run.out->dmDefaultSource, (short)tray2);
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_dmDefaultSource), tray2);
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmOutputTrayID), upper);
}

} // namespace
