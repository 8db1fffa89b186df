// The printer picture's hot spots (hover shows the tray, a click selects it on the page, the
// tray lock and the installed options decide which count) and the context help of a page's
// controls, on BasicTab of a context the test holds, opened with the page procedure.
#include "novx_queue_test.h"
#include "../modules/module_pages.h"
#include "ctl.h"
#include "ctl_hotspot.h"
#include "dlg.h"
#include "dlg_help.h"
#include "hook.h"
#include "itm_ids.h"
#include "path.h"
#include "res.h"
#include <gtest/gtest.h>
#include <commctrl.h>
#include <prsht.h>
#include <string>
#include <vector>

namespace {

int g_changed;
LRESULT CALLBACK CountingSheet(HWND w, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == PSM_CHANGED)
        g_changed++;
    return DefWindowProcW(w, message, wParam, lParam);
}

struct HelpCall {
    HWND window;
    std::wstring file;
    UINT command;
    DWORD pairs[4];
};
std::vector<HelpCall> g_help;
BOOL WINAPI RecordHelp(HWND window, LPCWSTR file, UINT command, ULONG_PTR data)
{
    HelpCall call = {window, file ? file : L"", command, {}};
    if (data)
        memcpy(call.pairs, (const void *)data, sizeof call.pairs);
    g_help.push_back(call);
    return TRUE;
}

struct BasicPage : NovxQueueTest {
    DriverContext *c = nullptr;
    HWND sheet = nullptr;
    PageDescriptor *page = nullptr;
    ControlDescriptor *picture = nullptr;
    void SetUp() override
    {
        NovxQueueTest::SetUp();
        HookSetFirstChanceHandler(DlgSetPageInitTexts);
        c = CtxOpenWithFlags(handle(), handle(), 1, CTX_KIND_GENERAL);
        ASSERT_NE(c, nullptr);
        ASSERT_NE(ResLoadLanguageDll(c), nullptr);
        WNDCLASSW cls = {};
        cls.lpfnWndProc = CountingSheet;
        cls.lpszClassName = L"NovxCountingSheet";
        RegisterClassW(&cls);
        sheet = CreateWindowW(L"NovxCountingSheet", L"", WS_POPUP, 0, 0, 700, 600, NULL, NULL, NULL, NULL);
        ASSERT_NE(sheet, nullptr);
        // The large-capacity tray is installed and the paper bank is not when the page fills
        // its combos. The right-measured picture is added before the page binds its controls
        // (the list moves).
        ItmSetRaw(c, ITEM_ndmSourceOptionTypeLCT1, 1);
        ItmSetRaw(c, ITEM_ndmSourceOptionTypeBank, 0);
        ASSERT_NE(PutModuleControl(c, 1002, CTL_ID_HOTSPOT_PICTURE, 0, 2), nullptr);
        ASSERT_NE(PutModuleControl(c, 1002, CTL_ID_HOTSPOT_PICTURE_RIGHT, 0, 2), nullptr);
        c->currentPageId = 1002;
        HWND w = CreateDialogParamW(c->languageDll, MAKEINTRESOURCEW(1002), sheet, DlgPageProc, (LPARAM)c);
        ASSERT_NE(w, nullptr);
        Pump();
        page = ItmFindPage(c, 1002);
        ASSERT_EQ(page->window, w);
        picture = Picture(CTL_ID_HOTSPOT_PICTURE, 10);
        ASSERT_NE(Picture(CTL_ID_HOTSPOT_PICTURE_RIGHT, 250), nullptr);
        ASSERT_NE(picture, nullptr);
        g_changed = 0;
        g_help.clear();
    }
    void TearDown() override
    {
        DlgSetHelpEngine(nullptr);
        if (sheet)
            DestroyWindow(sheet);
        Pump();
        if (c)
            CtxReleaseAs(c, CTX_RELEASE_DESTROY);
        HookSetFirstChanceHandler(nullptr);
        NovxQueueTest::TearDown();
    }
    static void Pump()
    {
        MSG m;
        for (int round = 0; round < 3; round++) {
            while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&m);
                DispatchMessageW(&m);
            }
            Sleep(10);
        }
    }
    // A picture window of the page at x, subclassed as page initialisation does.
    ControlDescriptor *Picture(uint16_t id, int x)
    {
        ControlDescriptor *ctl = ItmFindControl(c, page, id);
        if (!ctl)
            return nullptr;
        ctl->window = CreateWindowW(L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, x, 200, 200, 120, page->window,
                                    (HMENU)(UINT_PTR)id, NULL, NULL);
        if (!ctl->window)
            return nullptr;
        SetWindowLongPtrW(ctl->window, GWLP_USERDATA, (LONG_PTR)ctl);
        ctl->savedWndProc = (WNDPROC)SetWindowLongPtrW(ctl->window, GWLP_WNDPROC, (LONG_PTR)CtlWndProc);
        return ctl;
    }
    ControlDescriptor *Control(uint16_t id) { return ItmFindControl(c, page, id); }
    // Screen point of a picture-relative point (x from the right edge for the right picture).
    POINT Screen(const ControlDescriptor *pic, int x, int y)
    {
        RECT r;
        GetWindowRect(pic->window, &r);
        POINT p = {(pic->controlId == CTL_ID_HOTSPOT_PICTURE_RIGHT ? r.right : r.left) + x, r.top + y};
        return p;
    }
    uint16_t Hover(ControlDescriptor *pic, int x, int y)
    {
        POINT p = Screen(pic, x, y);
        EXPECT_EQ(SendMessageW(pic->window, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTCLIENT);
        return pic->tooltipId;
    }
    void Click(ControlDescriptor *pic, int x, int y)
    {
        POINT p = Screen(pic, x, y);
        ScreenToClient(pic->window, &p);
        SendMessageW(pic->window, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
        Pump();
    }
    // The option value of a device-mode tray value of the item.
    uint32_t Option(uint16_t item, uint32_t raw) { return (uint32_t)ItmRawToValue(c, ItmFindRecord(c, item), raw); }
    bool Offered(uint16_t comboId, uint32_t value)
    {
        HWND combo = Control(comboId)->window;
        LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; i++)
            if ((uint32_t)SendMessageW(combo, CB_GETITEMDATA, (WPARAM)i, 0) == value)
                return true;
        return false;
    }
    uint32_t Selected(uint16_t comboId)
    {
        HWND combo = Control(comboId)->window;
        LRESULT at = SendMessageW(combo, CB_GETCURSEL, 0, 0);
        return at < 0 ? 0 : (uint32_t)SendMessageW(combo, CB_GETITEMDATA, (WPARAM)at, 0);
    }
};

// The hit test over the shipped tables, which name this model's trays by their device-mode
// values: gates by installed options, bounds, the mirrored test; shifts and the second gate on
// tables of the test's own.
TEST_F(BasicPage, HotSpotTablesHonourGatesShiftsAndBounds)
{
    const HitAreaRow *source = ItmGetSourceHitAreas(0), *output = ItmGetOutputHitAreas(0);
    struct Case {
        const HitAreaRow *table;
        uint16_t setItem;
        int x, y;
        uint16_t value; // 0: no hit
        LONG left;      // of the rectangle found
        const char *what;
    } cases[] = {
        {source, 0, 100, 70, 1, 100, "top-left corner belongs to tray 1"},
        {source, 0, 139, 83, 3, 100, "tray 2, inside"},
        {source, 0, 140, 80, 0, 0, "right edge is outside, the large-capacity tray not installed"},
        {source, 0, 110, 86, 0, 0, "paper bank not installed"},
        {source, ITEM_ndmSourceOptionTypeBank, 110, 86, 2, 100, "the bank's tray 3"},
        {source, ITEM_ndmSourceOptionTypeBank, 110, 97, 256, 100, "the bank's tray 4"},
        {source, ITEM_ndmSourceOptionTypeLCT1, 150, 80, 11, 140, "large-capacity tray installed"},
        {source, 0, 150, 70, 4, 140, "the bypass needs no option"},
        {source, 0, 110, 98, 0, 0, "below the trays"},
        {source, 0, -50, 72, 0, 0, "x from a right edge never hits the shipped rectangles"},
        {output, 0, 101, 47, 2, 101, "lower output tray"},
        {output, 0, 129, 38, 1, 101, "upper output tray"},
        {output, 0, 65, 35, 0, 0, "no stapler, no finisher"},
        {output, ITEM_ndmOutputOptionTypeStaple, 65, 35, 3, 60, "the finisher's tray"},
        {output, ITEM_ndmOutputOptionTypeMailbox1, 65, 35, 0, 0, "a mailbox opens no finisher"},
    };
    const uint16_t gates[] = {ITEM_ndmSourceOptionTypeBank, ITEM_ndmSourceOptionTypeLCT1,
                              ITEM_ndmSourceOptionTypeManual, ITEM_ndmOutputOptionTypeStaple,
                              ITEM_ndmOutputOptionTypeMailbox1};
    for (const Case &k : cases) {
        for (uint16_t g : gates)
            ItmSetRaw(c, g, g == k.setItem ? 1 : 0);
        RECT r = {};
        const HitAreaRow *row = CtlHitTestHotSpots(c, &r, POINT{k.x, k.y}, k.table);
        EXPECT_EQ(row ? row->value : 0, k.value) << k.what;
        if (row) {
            EXPECT_EQ(r.left, k.left) << k.what;
        }
    }
    // A shift moves the rectangle while its item is 1; a second gate asks for its value.
    static const HitAreaShift none[] = {{0, 0, 0}};
    static const HitAreaShift mailbox[] = {{ITEM_ndmOutputOptionTypeMailbox1, -38, 0}, {0, 0, 0}};
    static const HitAreaRow shifted[] = {{{60, 30, 74, 48}, 0, 7, 0, 0, mailbox},
                                         {{0, 0, 10, 10}, 0, 8, ITEM_ndmOutputOptionTypeMailbox1, 2, none},
                                         {{0, 0, 0, 0}, 0, 0, 0, 0, none}};
    ItmSetRaw(c, ITEM_ndmOutputOptionTypeMailbox1, 0);
    RECT r = {};
    EXPECT_NE(CtlHitTestHotSpots(c, &r, POINT{65, 35}, shifted), nullptr);
    EXPECT_EQ(CtlHitTestHotSpots(c, &r, POINT{5, 5}, shifted), nullptr) << "second gate's value differs";
    ItmSetRaw(c, ITEM_ndmOutputOptionTypeMailbox1, 1);
    EXPECT_EQ(CtlHitTestHotSpots(c, &r, POINT{65, 35}, shifted), nullptr);
    const HitAreaRow *moved = CtlHitTestHotSpots(c, &r, POINT{27, 35}, shifted);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->value, 7);
    EXPECT_EQ(r.left, 22);
    EXPECT_EQ(r.right, 36);
    // A table measured from a right edge: the horizontal test is mirrored.
    static const HitAreaRow mirrored[] = {{{-10, 0, -50, 10}, 0, 9, 0, 0, none}, {{0, 0, 0, 0}, 0, 0, 0, 0, none}};
    EXPECT_NE(CtlHitTestHotSpots(c, &r, POINT{-50, 5}, mirrored), nullptr);
    EXPECT_NE(CtlHitTestHotSpots(c, &r, POINT{-11, 5}, mirrored), nullptr);
    EXPECT_EQ(CtlHitTestHotSpots(c, &r, POINT{-10, 5}, mirrored), nullptr);
    EXPECT_EQ(CtlHitTestHotSpots(c, &r, POINT{-30, 10}, mirrored), nullptr);
}

// Hovering a hot spot names the tray its combo offers; dead spots, trays the combo does not
// offer, a greyed tray combo and the right-measured picture name nothing.
TEST_F(BasicPage, HoveringAHotSpotNamesItsTray)
{
    uint32_t tray2 = Option(ITEM_dmDefaultSource, 3), lct = Option(ITEM_dmDefaultSource, 11);
    uint32_t bypass = Option(ITEM_dmDefaultSource, 4), tray3 = Option(ITEM_dmDefaultSource, 2);
    uint32_t lower = Option(ITEM_ndmOutputTrayID, 2);
    ASSERT_TRUE(Offered(2007, tray2) && Offered(2007, lct) && Offered(2007, bypass));
    ASSERT_TRUE(Offered(2066, lower));
    ASSERT_FALSE(Offered(2007, tray3)) << "the third tray needs the paper bank";
    EXPECT_EQ(Hover(picture, 110, 80), tray2);
    EXPECT_EQ(Hover(picture, 150, 80), lct);
    EXPECT_EQ(Hover(picture, 150, 70), bypass);
    EXPECT_EQ(Hover(picture, 110, 50), lower) << "the lower output tray";
    EXPECT_EQ(Hover(picture, 5, 5), 0) << "no hot spot";
    // The bank reported after the page filled its combo: the spot counts, the combo does not
    // offer its tray.
    ItmSetRaw(c, ITEM_ndmSourceOptionTypeBank, 1);
    EXPECT_EQ(Hover(picture, 110, 86), 0) << "a tray the combo does not offer";
    ItmSetRaw(c, ITEM_ndmSourceOptionTypeBank, 0);
    EXPECT_EQ(Hover(ItmFindControl(c, page, CTL_ID_HOTSPOT_PICTURE_RIGHT), -60, 80), 0);
    ControlDescriptor *combo = Control(2007);
    uint16_t state = combo->state;
    combo->state = (uint16_t)(state | (1u << 2));
    EXPECT_EQ(Hover(picture, 110, 80), 0) << "greyed tray combo";
    combo->state = state;
    EXPECT_EQ(Hover(picture, 110, 80), tray2);
}

// A click selects the tray in the page's combo and the setting follows; a locked tray lets
// only its own hot spot through.
TEST_F(BasicPage, ClickingAHotSpotSelectsItsTrayUnlessAnotherIsLocked)
{
    ItmSetRaw(c, ITEM_ndmLock000InfoBitTray, 0);
    uint32_t tray2 = Option(ITEM_dmDefaultSource, 3), lct = Option(ITEM_dmDefaultSource, 11);
    Click(picture, 110, 80);
    EXPECT_EQ(Selected(2007), tray2);
    EXPECT_EQ((uint32_t)ItmGetValue(c, ITEM_dmDefaultSource), tray2);
    // The first change also drops the preset: the refresh clears the page's preset name edit,
    // whose own change notifications tell the sheet again.
    EXPECT_GE(g_changed, 1);
    Click(picture, 150, 80);
    EXPECT_EQ((uint32_t)ItmGetValue(c, ITEM_dmDefaultSource), lct);
    // Locked on the large-capacity tray: tray 2's hot spot selects nothing, the locked tray's
    // goes through.
    ItmSetRaw(c, ITEM_ndmLock000InfoBitTray, 1);
    ItmSetRaw(c, ITEM_wdmLock001Info, 11);
    g_changed = 0;
    Click(picture, 110, 80);
    EXPECT_EQ((uint32_t)ItmGetValue(c, ITEM_dmDefaultSource), lct) << "another tray is locked";
    EXPECT_EQ(g_changed, 0);
    Click(picture, 150, 80);
    EXPECT_EQ(g_changed, 1) << "the locked tray's own hot spot";
    EXPECT_EQ(Selected(2007), lct);
    g_changed = 0;
    ItmSetRaw(c, ITEM_ndmLock000InfoBitTray, 0);
    // Outside every hot spot, and on a tray the combo does not offer, nothing changes.
    Click(picture, 5, 5);
    ItmSetRaw(c, ITEM_ndmSourceOptionTypeBank, 1);
    Click(picture, 110, 86);
    ItmSetRaw(c, ITEM_ndmSourceOptionTypeBank, 0);
    EXPECT_EQ((uint32_t)ItmGetValue(c, ITEM_dmDefaultSource), lct);
    EXPECT_EQ(g_changed, 0);
}

// F1 and right clicks ask the help engine for the control's topic, the help ID the shipped table
// gives it, with its pairs; removed controls, foreign windows and controls that opt out of point
// help ask nothing.
TEST_F(BasicPage, ContextHelpAsksForTheControlsTopic)
{
    DlgSetHelpEngine(RecordHelp);
    ControlDescriptor *combo = Control(2007);
    ASSERT_TRUE(combo && combo->window);
    const uint16_t topic = combo->helpId;
    ASSERT_NE(topic, 0) << "the shipped table gives the paper source a help topic";
    RECT r;
    GetWindowRect(combo->window, &r);
    POINT centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    HELPINFO info = {sizeof info, HELPINFO_WINDOW, 2007, combo->window, 0, centre};
    HWND foreign = CreateWindowW(L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, page->window, NULL, NULL, NULL);
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        uint32_t flags;
        uint16_t state;
        UINT command; // 0: no call
        const char *what;
    } cases[] = {
        {WM_HELP, 0, (LPARAM)&info, 0, 0, HELP_WM_HELP, "F1 on the combo"},
        {WM_CONTEXTMENU, (WPARAM)combo->window, MAKELPARAM(centre.x, centre.y), 0, 0, HELP_CONTEXTMENU,
         "right click on the combo"},
        {WM_CONTEXTMENU, (WPARAM)page->window, MAKELPARAM(centre.x, centre.y), 0, 0, HELP_CONTEXTMENU,
         "right click on the page over the combo"},
        {WM_CONTEXTMENU, (WPARAM)page->window, MAKELPARAM(centre.x, centre.y), 0x20000000u, 0, 0,
         "the combo opts out of point help"},
        {WM_HELP, 0, (LPARAM)&info, 0, 1, 0, "a removed control"},
        {WM_CONTEXTMENU, (WPARAM)foreign, 0, 0, 0, 0, "a window that is no control of the page"},
    };
    for (const Case &k : cases) {
        g_help.clear();
        uint32_t flags = combo->flags;
        uint16_t state = combo->state;
        combo->flags |= k.flags;
        combo->state = (uint16_t)(state | k.state);
        SendMessageW(page->window, k.message, k.wParam, k.lParam);
        combo->flags = flags;
        combo->state = state;
        ASSERT_EQ(g_help.size(), k.command ? 1u : 0u) << k.what;
        if (!k.command)
            continue;
        EXPECT_EQ(g_help[0].command, k.command) << k.what;
        EXPECT_EQ(g_help[0].window, combo->window) << k.what;
        EXPECT_EQ(g_help[0].file, std::wstring(PathGetHelpFile(c))) << k.what;
        EXPECT_EQ(g_help[0].pairs[0], 2007u) << k.what;
        EXPECT_EQ(g_help[0].pairs[1], topic) << k.what;
        EXPECT_EQ(g_help[0].pairs[2], 0u) << k.what;
    }
    // A group frame's context-menu help belongs to the page window.
    int16_t type = combo->controlType;
    combo->controlType = 4;
    g_help.clear();
    DlgShowContextHelp(page->window, combo->window, WM_CONTEXTMENU);
    combo->controlType = type;
    ASSERT_EQ(g_help.size(), 1u);
    EXPECT_EQ(g_help[0].window, page->window);
    DestroyWindow(foreign);
}

} // namespace
