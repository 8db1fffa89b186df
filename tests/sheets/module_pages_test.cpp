// The page logic of the custom-size, font-substitution and option-list modules on real list
// windows: the controls carry windows of their classes and get the messages the
// page procedure hands the modules; a stand-in of the dialog framework's entries initialises a
// control the way the framework does, through the hook dispatch.
#include "novx_queue_test.h"
#include "../modules/module_pages.h"
#include "ucf_custom_size.h"
#include "ucf_dialog.h"
#include "ucf_font_sub.h"
#include "ucf_option_list.h"
#include "font.h"
#include "hook.h"
#include "itm_ids.h"
#include "pst_freesize.h"
#include <commctrl.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The init entry of kStandIn. It turns the framework's request to initialise a control into a
// WM_INITDIALOG sent through the hook dispatch, so a module that asks for a control to be
// initialised again reaches the same code as the tests' own Send calls. The hook's answer is
// passed back unchanged.
LRESULT InitThroughHooks(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    return HookWindowMessage(ctx, page, control, WM_INITDIALOG, 0, 0);
}
// Answers 0 and does nothing, so a command handed on to the framework changes no setting or
// control that a test then looks at.
LRESULT CommandThroughHooks(DriverContext *, PageDescriptor *, ControlDescriptor *, WPARAM, LPARAM) { return 0; }

const UcfDialogServices kStandIn = {CommandThroughHooks, nullptr, InitThroughHooks, nullptr, nullptr, nullptr, nullptr};

struct ModuleWindows : NovxQueueTest {
    DriverContext *ctx = nullptr;
    HWND parent = nullptr;
    std::vector<HWND> windows;
    void SetUp() override
    {
        // The base class goes first, because the context is opened on the handle it provides.
        NovxQueueTest::SetUp();
        ctx = CtxOpenWithFlags(handle(), handle(), 1, CTX_KIND_GENERAL);
        ASSERT_NE(ctx, nullptr);
        ASSERT_NE(ctx->settings, nullptr);
        // The list view class must be registered before a WC_LISTVIEWW window can be created. The
        // function is looked up at run time, so the test needs no import of comctl32; if it is not
        // found, the registration is skipped and a failure shows up as a null result from
        // Windowed.
        typedef BOOL(WINAPI * InitFn)(const INITCOMMONCONTROLSEX *);
        HMODULE comctl = LoadLibraryW(L"comctl32.dll");
        InitFn init = comctl ? (InitFn)GetProcAddress(comctl, "InitCommonControlsEx") : nullptr;
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_LISTVIEW_CLASSES};
        if (init)
            init(&icc);
        // A popup without WS_VISIBLE: it serves only as the parent that WS_CHILD windows must
        // have.
        parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
        UcfSetDialogServices(&kStandIn);
    }
    // Runs even when an assertion in SetUp failed, hence the null checks. The services are
    // withdrawn first, the children go before their parent (which would otherwise destroy them and
    // leave stale handles in the vector), and the context goes before the base class tears down
    // what it was opened on.
    void TearDown() override
    {
        UcfSetDialogServices(nullptr);
        for (HWND w : windows)
            DestroyWindow(w);
        if (parent)
            DestroyWindow(parent);
        if (ctx)
            CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
        NovxQueueTest::TearDown();
    }
    // A control of the page with a window of the class.
    ControlDescriptor *Windowed(uint16_t pageId, uint16_t id, uint16_t item, int16_t type, const wchar_t *cls,
                                DWORD style)
    {
        ControlDescriptor *c = PutModuleControl(ctx, pageId, id, item, type);
        if (!c)
            return nullptr;
        // For a child window the menu argument carries the control ID, so the window and its
        // descriptor share the same ID.
        c->window = CreateWindowExW(0, cls, L"", WS_CHILD | style, 0, 0, 300, 200, parent, (HMENU)(UINT_PTR)id,
                                    nullptr, nullptr);
        // Recorded before the check, so a failed creation leaves a null entry, on which
        // DestroyWindow merely fails.
        windows.push_back(c->window);
        return c->window ? c : nullptr;
    }
    ControlDescriptor *Find(uint16_t pageId, uint16_t id) { return ModuleControl(ctx, pageId, id); }
    PageDescriptor *Page(uint16_t id) { return ItmFindPage(ctx, id); }
    LRESULT Send(uint16_t pageId, ControlDescriptor *c, UINT message, WPARAM wParam, LPARAM lParam = 0)
    {
        // The message goes to the hook dispatch, not to the window by SendMessage. Tests therefore
        // set the list's selection themselves before they send a click, a key or a selection
        // change.
        return HookWindowMessage(ctx, Page(pageId), c, message, wParam, lParam);
    }
    int Rows(HWND view) { return (int)SendMessageW(view, LVM_GETITEMCOUNT, 0, 0); }
};

TEST_F(ModuleWindows, OptionClickSwitchesTheOptionAndRebuildsTheTrays)
{
    ASSERT_NE(Windowed(UCF_OPT_LIST_PAGE, UCF_OPT_LIST_OPTIONS, 0, 47, L"LISTBOX", LBS_NOTIFY), nullptr);
    ASSERT_NE(Windowed(UCF_OPT_LIST_PAGE, UCF_OPT_LIST_TRAYS, ITEM_dmDefaultSource, 105, WC_LISTVIEWW, LVS_REPORT),
              nullptr);
    ControlDescriptor *options = Find(UCF_OPT_LIST_PAGE, UCF_OPT_LIST_OPTIONS);
    ControlDescriptor *trays = Find(UCF_OPT_LIST_PAGE, UCF_OPT_LIST_TRAYS);
    // The list box has no LBS_SORT, so the rows keep this order: row 0 carries 421 (the
    // large-capacity tray), row 1 carries 273 (the bank) and row 2 carries 285. The selections
    // below rely on these row numbers, while the module can tell the options apart by the item
    // data, as all texts are the same.
    for (uint16_t key : {421, 273, 285}) {
        LRESULT at = SendMessageW(options->window, LB_ADDSTRING, 0, (LPARAM)L"option");
        SendMessageW(options->window, LB_SETITEMDATA, (WPARAM)at, key);
    }
    ItmSetValue(ctx, ITEM_ndmSourceOptionTypeBank, 1);
    ItmSetValue(ctx, ITEM_ndmSourceOptionTypeLCT1, 1);
    ItmSetValue(ctx, ITEM_ndmSourceOptionTypeManual, 1);
    ItmSetValue(ctx, ITEM_ndmOutputOptionTypeRemote, 0);
    ItmSetValue(ctx, ITEM_ndmOutputOptionTypeTelLine4, 0);
    EXPECT_EQ(Send(UCF_OPT_LIST_PAGE, trays, WM_INITDIALOG, 0), 1);
    // The row count with bank, large-capacity tray and manual feed all on is the yardstick for the
    // later checks; it must be above zero for "fewer rows" to mean anything.
    int full = Rows(trays->window);
    ASSERT_GT(full, 0);
    // A second initialisation keeps the rows it has.
    Send(UCF_OPT_LIST_PAGE, trays, WM_INITDIALOG, 0);
    EXPECT_EQ(Rows(trays->window), full);

    // The paper bank clicked off: the large-capacity tray goes with it and the trays follow.
    SendMessageW(options->window, LB_SETCURSEL, 1, 0);
    Send(UCF_OPT_LIST_PAGE, options, WM_LBUTTONUP, 0);
    EXPECT_EQ(ItmGetValue(ctx, ITEM_ndmSourceOptionTypeBank), 0u);
    EXPECT_EQ(ItmGetValue(ctx, ITEM_ndmSourceOptionTypeLCT1), 0u);
    EXPECT_LT(Rows(trays->window), full);
    // The space bar on the large-capacity tray brings both back.
    SendMessageW(options->window, LB_SETCURSEL, 0, 0);
    Send(UCF_OPT_LIST_PAGE, options, WM_CHAR, ' ');
    EXPECT_EQ(ItmGetValue(ctx, ITEM_ndmSourceOptionTypeBank), 1u);
    EXPECT_EQ(ItmGetValue(ctx, ITEM_ndmSourceOptionTypeLCT1), 1u);
    EXPECT_EQ(Rows(trays->window), full);
    // Other keys, a gated option and a greyed list switch nothing.
    SendMessageW(options->window, LB_SETCURSEL, 1, 0);
    Send(UCF_OPT_LIST_PAGE, options, WM_CHAR, 'x');
    EXPECT_EQ(ItmGetValue(ctx, ITEM_ndmSourceOptionTypeBank), 1u);
    SendMessageW(options->window, LB_SETCURSEL, 2, 0);
    Send(UCF_OPT_LIST_PAGE, options, WM_LBUTTONUP, 0);
    EXPECT_EQ(ItmGetValue(ctx, ITEM_ndmOutputOptionTypeTelLine4), 0u);
    // Bit 0x4 of the state greys the control. The bank's row is selected again, so only this bit
    // keeps the click from switching it off.
    options->state |= 0x4;
    SendMessageW(options->window, LB_SETCURSEL, 1, 0);
    Send(UCF_OPT_LIST_PAGE, options, WM_LBUTTONUP, 0);
    EXPECT_EQ(ItmGetValue(ctx, ITEM_ndmSourceOptionTypeBank), 1u);
    EXPECT_EQ(Rows(trays->window), full);
}

TEST_F(ModuleWindows, UserPaperSlotsListLoadsTheChosenSlot)
{
    ControlDescriptor *list = Windowed(UCF_FREE_SIZE_PAGE_DIALOG, 2364, 0, 42, L"LISTBOX", LBS_NOTIFY);
    ASSERT_NE(list, nullptr);
    // Slots 0 and 3 with sizes of their own.
    ItmSetRaw(ctx, ITEM_wdmFreeSizeWidth, 4000);
    ItmSetRaw(ctx, ITEM_wdmFreeSizeLength, 8000);
    // Copies the current width and length items into the slot: slot 0 gets 4000 x 8000, slot 3
    // gets 5000 x 9000.
    PstFreeSizeFromCurrent(ctx, 0);
    ItmSetRaw(ctx, ITEM_wdmFreeSizeWidth, 5000);
    ItmSetRaw(ctx, ITEM_wdmFreeSizeLength, 9000);
    PstFreeSizeFromCurrent(ctx, 3);
    // Width 1 and slot 7 match nothing stored, so the values checked after the initialisation
    // (slot 0, width 4000) can only come from a reload.
    ItmSetRaw(ctx, ITEM_wdmFreeSizeWidth, 1);
    ctx->work->freeSizeSlot = 7;
    EXPECT_EQ(Send(UCF_FREE_SIZE_PAGE_DIALOG, list, WM_INITDIALOG, 0), 1);
    ASSERT_EQ(SendMessageW(list->window, LB_GETCOUNT, 0, 0), PST_FREE_SIZE_SLOTS);
    // Each row's item data is 109 plus its slot: 109 for slot 0, 112 for slot 3.
    for (int i = 0; i < PST_FREE_SIZE_SLOTS; i++)
        EXPECT_EQ(SendMessageW(list->window, LB_GETITEMDATA, (WPARAM)i, 0), 109 + i);
    EXPECT_EQ(ctx->work->freeSizeSlot, 0);
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_wdmFreeSizeWidth), 4000u);
    // Choosing slot 3 keeps slot 0's items and loads slot 3's.
    ItmSetRaw(ctx, ITEM_wdmFreeSizeLength, 8400);
    SendMessageW(list->window, LB_SETCURSEL, 3, 0);
    EXPECT_EQ(Send(UCF_FREE_SIZE_PAGE_DIALOG, list, WM_COMMAND, MAKEWPARAM(2364, LBN_SELCHANGE),
                   (LPARAM)list->window), 1);
    EXPECT_EQ(ctx->work->freeSizeSlot, 3);
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_wdmFreeSizeWidth), 5000u);
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_wdmFreeSizeLength), 9000u);
    PstFreeSizeToCurrent(ctx, 0);
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_wdmFreeSizeLength), 8400u);
    // A command of another control ID is not the list's.
    EXPECT_EQ(Send(UCF_FREE_SIZE_PAGE_DIALOG, list, WM_COMMAND, MAKEWPARAM(2365, LBN_SELCHANGE), 0), 0);
}

TEST_F(ModuleWindows, FontSubstitutionListsStoreTheTable)
{
    ASSERT_NE(Windowed(UCF_FONT_SUB_PAGE_EDIT, UCF_FONT_SUB_FAMILY_LIST, 0, 42, L"LISTBOX", LBS_NOTIFY), nullptr);
    ASSERT_NE(Windowed(UCF_FONT_SUB_PAGE_EDIT, UCF_FONT_SUB_DEVICE_LIST, 0, 42, L"LISTBOX", LBS_NOTIFY), nullptr);
    ControlDescriptor *families = Find(UCF_FONT_SUB_PAGE_EDIT, UCF_FONT_SUB_FAMILY_LIST);
    ControlDescriptor *devices = Find(UCF_FONT_SUB_PAGE_EDIT, UCF_FONT_SUB_DEVICE_LIST);
    // Device fonts of the test's own: two and a vertical one, which the list leaves out.
    DeviceFontEntry *fonts = (DeviceFontEntry *)MemAllocZero(3 * sizeof(DeviceFontEntry));
    ASSERT_NE(fonts, nullptr);
    wcscpy(fonts[0].name, L"Mono Device");
    wcscpy(fonts[1].name, L"Serif Device");
    wcscpy(fonts[2].name, L"@Mono Device");
    // The item holds the value the registration returns, not the pointer itself. With the count at
    // 3 and no option fonts, these entries are the whole device font table.
    ItmSetRaw(ctx, ITEM_ndmDeviceFont, FontTableRegister(fonts));
    ItmSetRaw(ctx, ITEM_ndmDeviceFontNum, 3);
    ItmSetRaw(ctx, ITEM_ndmOptionFontNum, 0);
    const std::wstring first = CtxGetDeviceFontName(ctx, 0), second = CtxGetDeviceFontName(ctx, 1);
    EXPECT_EQ(Send(UCF_FONT_SUB_PAGE_EDIT, devices, WM_INITDIALOG, 0), 1);
    EXPECT_EQ(SendMessageW(devices->window, LB_GETCOUNT, 0, 0), 2);
    // The family list: one line per TrueType family; a family of its own keeps the lines apart.
    EXPECT_EQ(Send(UCF_FONT_SUB_PAGE_EDIT, families, WM_INITDIALOG, 0), 1);
    // The installed families differ between machines, so they are cleared and replaced by two
    // known lines.
    SendMessageW(families->window, LB_RESETCONTENT, 0, 0);
    // 31 characters is the longest face name that fits LF_FACESIZE with its terminator. Nothing is
    // padded then: the separator follows at once and the device font starts at index 34.
    const wchar_t *name31 = L"A Family Name Of 31 Characters.";
    ASSERT_EQ(wcslen(name31), 31u);
    wchar_t line[CTX_TEXT_CHARS];
    UcfFontSubFormatLine(line, CTX_TEXT_CHARS, name31, first.c_str());
    EXPECT_EQ(std::wstring(line), std::wstring(name31) + L" > " + first);
    SendMessageW(families->window, LB_ADDSTRING, 0, (LPARAM)line);
    UcfFontSubFormatLine(line, CTX_TEXT_CHARS, L"Short", first.c_str());
    SendMessageW(families->window, LB_ADDSTRING, 0, (LPARAM)line);

    // The second device font for the short family: one pair stored, the line rewritten.
    LRESULT shortLine = SendMessageW(families->window, LB_FINDSTRING, (WPARAM)-1, (LPARAM)L"Short");
    ASSERT_NE(shortLine, LB_ERR);
    SendMessageW(families->window, LB_SETCURSEL, (WPARAM)shortLine, 0);
    SendMessageW(devices->window, LB_SETCURSEL,
                 (WPARAM)SendMessageW(devices->window, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)second.c_str()), 0);
    // Both selections must stand before this: the change is reported by the device list, and the
    // family it applies to is the one selected in the other list. The long name has no pair of its
    // own and so still resolves to the first font.
    EXPECT_EQ(Send(UCF_FONT_SUB_PAGE_EDIT, devices, WM_COMMAND, MAKEWPARAM(UCF_FONT_SUB_DEVICE_LIST, LBN_SELCHANGE)), 1);
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmFontTableNum), 1u);
    EXPECT_EQ(std::wstring(CtxFindFontSubstitute(ctx, L"Short")), second);
    EXPECT_EQ(std::wstring(CtxFindFontSubstitute(ctx, name31)), first);
    wchar_t text[CTX_TEXT_CHARS] = L"";
    SendMessageW(families->window, LB_GETTEXT, (WPARAM)shortLine, (LPARAM)text);
    EXPECT_EQ(std::wstring(text + UCF_FONT_SUB_DEVICE_AT), second);
    // Back to the first device font: the pair goes.
    SendMessageW(devices->window, LB_SETCURSEL,
                 (WPARAM)SendMessageW(devices->window, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)first.c_str()), 0);
    Send(UCF_FONT_SUB_PAGE_EDIT, devices, WM_COMMAND, MAKEWPARAM(UCF_FONT_SUB_DEVICE_LIST, LBN_SELCHANGE));
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmFontTableNum), 0u);
    EXPECT_EQ(std::wstring(CtxFindFontSubstitute(ctx, L"Short")), first);

    // The device list is greyed unless the printer's defaults are edited on the editing dialog.
    struct {
        ControlDescriptor *control;
        void *page;
        int64_t answer;
    } state = {devices, Page(UCF_FONT_SUB_PAGE_EDIT), 0};
    ItmSetRaw(ctx, ITEM_envUserDefault, 1);
    // Cleared so that bits left by earlier steps cannot decide the check. The three cases that
    // follow give answer 0 for defaults on the editing dialog, then 1 for defaults on the showing
    // dialog and 1 for the editing dialog without defaults.
    devices->state = 0;
    EXPECT_EQ(UcfFontSubOnEvent(ctx, 3, &state, nullptr), 1);
    EXPECT_EQ(state.answer, 0);
    EXPECT_EQ(devices->state & 0xC, 0);
    state.page = Page(UCF_FONT_SUB_PAGE_SHOW);
    EXPECT_EQ(UcfFontSubOnEvent(ctx, 3, &state, nullptr), 1);
    EXPECT_EQ(state.answer, 1);
    EXPECT_EQ(devices->state & 0xC, 0x4);
    ItmSetRaw(ctx, ITEM_envUserDefault, 0);
    state = {devices, Page(UCF_FONT_SUB_PAGE_EDIT), 0};
    devices->state = 0;
    UcfFontSubOnEvent(ctx, 3, &state, nullptr);
    EXPECT_EQ(state.answer, 1);
    // For the family list the function returns 0, meaning the event is not taken, in contrast to
    // the 1 it returns for the device list.
    state = {families, Page(UCF_FONT_SUB_PAGE_EDIT), 0};
    EXPECT_EQ(UcfFontSubOnEvent(ctx, 3, &state, nullptr), 0);
}

} // namespace
