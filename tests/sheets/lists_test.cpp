// Lists, combo boxes, icon lists, the check list and the preset list; spin sliders, scroll
// bars, the trackbar, tab and tree controls. Each is changed through its window messages on
// pages run by the page procedure on the test's own thread, and the lists and sliders of the
// real document sheet reach the device mode that OK returns. Owner-drawn rows are drawn into
// memory DCs and checked at a few pixels.
#include "novx_box_answer.h"
#include "novx_queue_test.h"
#include "ctl.h"
#include "ctl_list.h"
#include "ctl_slider.h"
#include "ctl_tip.h"
#include "ctx.h"
#include "dlg.h"
#include "dlg_refresh.h"
#include "ctl_draw.h"
#include "dm.h"
#include "dm_merge.h"
#include "hook.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "mem.h"
#include "prv_draw.h"
#include "pst.h"
#include "res.h"
#include "rule.h"
#include "ini.h"
#include "path.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <commctrl.h>
#include <winspool.h>
#include <prsht.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>

namespace {

void Pump()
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

int16_t KeywordOf(const char *name)
{
    const ItemNameEntry *e = ItmFindNameEntry(name);
    return e ? (int16_t)e->keywordId : 0;
}

// The entry of a list or combo whose item data is the value, or -1.
LRESULT EntryOf(HWND window, LRESULT data, bool combo)
{
    LRESULT count = SendMessageW(window, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; i++)
        if (SendMessageW(window, combo ? CB_GETITEMDATA : LB_GETITEMDATA, (WPARAM)i, 0) == data)
            return i;
    return -1;
}

// A row of an owner-drawn list drawn into a memory DC of the size by the page's WM_DRAWITEM.
struct DrawnRow {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    DrawnRow(HWND page, HWND list, int row, int width, int height)
    {
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        bitmap = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
        old = SelectObject(dc, bitmap);
        DRAWITEMSTRUCT di = {};
        di.CtlType = ODT_LISTBOX;
        di.CtlID = (UINT)GetDlgCtrlID(list);
        di.itemID = (UINT)row;
        di.itemAction = ODA_DRAWENTIRE;
        di.hwndItem = list;
        di.hDC = dc;
        SetRect(&di.rcItem, 0, 0, width, height);
        di.itemData = (ULONG_PTR)SendMessageW(list, LB_GETITEMDATA, (WPARAM)row, 0);
        SendMessageW(page, WM_DRAWITEM, di.CtlID, (LPARAM)&di);
    }
    ~DrawnRow()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

struct ListPages : NovxQueueTest {
    DriverContext *c = nullptr;
    HWND parent = nullptr;
    std::vector<HWND> made;
    void SetUp() override
    {
        NovxQueueTest::SetUp();
        HookSetFirstChanceHandler(DlgSetPageInitTexts);
        c = CtxOpenWithFlags(handle(), handle(), 1, CTX_KIND_GENERAL);
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->compiled, nullptr);
        ASSERT_NE(ResLoadLanguageDll(c), nullptr);
        parent = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 700, 600, NULL, NULL, NULL, NULL);
        ASSERT_NE(parent, nullptr);
    }
    void TearDown() override
    {
        for (HWND w : made)
            DestroyWindow(w);
        if (parent)
            DestroyWindow(parent);
        Pump();
        if (c)
            CtxReleaseAs(c, CTX_RELEASE_DESTROY);
        HookSetFirstChanceHandler(nullptr);
        NovxQueueTest::TearDown();
    }
    PageDescriptor *Open(uint16_t pageId)
    {
        c->currentPageId = (int16_t)pageId;
        HWND w = CreateDialogParamW(c->languageDll, MAKEINTRESOURCEW(pageId), parent, DlgPageProc, (LPARAM)c);
        EXPECT_NE(w, nullptr) << pageId;
        Pump();
        return ItmFindPage(c, pageId);
    }
    ControlDescriptor *Control(PageDescriptor *page, uint16_t id)
    {
        ControlDescriptor *ctl = page ? ItmFindControl(c, page, id) : nullptr;
        EXPECT_TRUE(ctl && ctl->window) << id;
        return ctl;
    }
    // A control of a type, bound to the item of a keyword, in a window of its own class on
    // the page, set up by the control's create slot.
    ControlDescriptor Made(PageDescriptor *page, const char *keyword, int16_t type, const wchar_t *cls,
                           DWORD style, uint16_t id = 2999)
    {
        ControlDescriptor ctl = {};
        ctl.keywordId = keyword ? KeywordOf(keyword) : 0;
        ctl.controlId = id;
        ctl.aliasId = id;
        ctl.controlType = type;
        if (ctl.keywordId) {
            ctl.item = ItmFindRecordByKeyword(c, (uint16_t)ctl.keywordId);
            ctl.node = RuleGetKeywordNode(c, (uint16_t)ctl.keywordId);
        }
        ctl.window = CreateWindowW(cls, L"", WS_CHILD | WS_VISIBLE | style, 10, 10, 200, 120, page->window,
                                   (HMENU)(ULONG_PTR)id, nullptr, nullptr);
        EXPECT_NE(ctl.window, nullptr);
        made.push_back(ctl.window);
        return ctl;
    }
    void Command(PageDescriptor *page, ControlDescriptor *ctl, WORD code)
    {
        CtlOnCommand(c, page, ctl, MAKEWPARAM(ctl->controlId, code), (LPARAM)ctl->window);
    }
};

// ---- lists and combos -----------------------------------------------------------------------

// A plain list, a combo and an owner-drawn combo offer the node's options with their values
// as item data, follow the item, and store the entry chosen.
TEST_F(ListPages, ListsAndCombosOfferTheOptionsAndStoreTheChoice)
{
    PageDescriptor *page = Open(1002);
    ASSERT_NE(page, nullptr);
    struct Case {
        int16_t type;
        const wchar_t *cls;
        DWORD style;
        bool combo;
        WORD change;
    } cases[] = {
        {42, L"LISTBOX", LBS_NOTIFY, false, LBN_SELCHANGE},
        {43, L"COMBOBOX", CBS_DROPDOWNLIST, true, CBN_SELCHANGE},
        {48, L"COMBOBOX", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, true, CBN_SELCHANGE},
    };
    for (const Case &k : cases) {
        ItmSetValue(c, ITEM_dmOrientation, 2001);
        ControlDescriptor ctl = Made(page, "NPD_dmOrientation", k.type, k.cls, k.style);
        CtlInitControl(c, page, &ctl);
        EXPECT_EQ(SendMessageW(ctl.window, k.combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0), 2) << k.type;
        LRESULT portrait = EntryOf(ctl.window, 2001, k.combo), landscape = EntryOf(ctl.window, 2002, k.combo);
        ASSERT_GE(portrait, 0) << k.type;
        ASSERT_GE(landscape, 0) << k.type;
        CtlUpdateControl(c, page, &ctl);
        EXPECT_EQ(SendMessageW(ctl.window, k.combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0), portrait) << k.type;

        SendMessageW(ctl.window, k.combo ? CB_SETCURSEL : LB_SETCURSEL, (WPARAM)landscape, 0);
        Command(page, &ctl, k.change);
        EXPECT_EQ(ItmGetValue(c, ITEM_dmOrientation), 2002u) << k.type;
        EXPECT_EQ(((const DEVMODEW *)c->settings)->dmOrientation, DMORIENT_LANDSCAPE) << k.type;

        // Another notification stores nothing.
        SendMessageW(ctl.window, k.combo ? CB_SETCURSEL : LB_SETCURSEL, (WPARAM)portrait, 0);
        Command(page, &ctl, k.combo ? CBN_DROPDOWN : LBN_DBLCLK);
        EXPECT_EQ(ItmGetValue(c, ITEM_dmOrientation), 2002u) << k.type;
        DestroyWindow(ctl.window);
        made.pop_back();
    }
}

// The shipped pages' lists show each choice once and in words: the pages-per-sheet combos
// offer the half of the N-up values that reads with the orientation (the other half repeats
// the texts), and the "Start with" combo names the user's presets instead of their INI keys.
TEST_F(ListPages, ShippedListsShowEachChoiceOnceInWords)
{
    struct Case {
        uint16_t page, control;
        ItmRaw orientation;
    } cases[] = {{1003, 2041, 2001}, {1003, 2041, 2002}, {1002, 2032, 2001}, {1002, 2032, 2002}, {1010, 2164, 2001}};
    PageDescriptor *page = nullptr;
    for (const Case &k : cases) {
        if (!page || page->pageId != k.page)
            page = Open(k.page);
        ASSERT_NE(page, nullptr) << k.page;
        ControlDescriptor *ctl = Control(page, k.control);
        ASSERT_NE(ctl, nullptr) << k.control;
        ItmSetValue(c, ITEM_dmOrientation, k.orientation);
        CtlInitControl(c, page, ctl);
        LRESULT count = SendMessageW(ctl->window, CB_GETCOUNT, 0, 0);
        EXPECT_GT(count, 1) << k.control;
        std::vector<std::wstring> seen;
        for (LRESULT i = 0; i < count; i++) {
            wchar_t text[256] = {};
            ASSERT_LT(SendMessageW(ctl->window, CB_GETLBTEXTLEN, (WPARAM)i, 0), 256);
            SendMessageW(ctl->window, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
            EXPECT_EQ(std::find(seen.begin(), seen.end(), text), seen.end()) << k.control << " lists twice: " << text;
            EXPECT_NE(wcsncmp(text, L"PresetList", 10), 0) << k.control << ": an INI key";
            seen.push_back(text);
        }
        if (k.control == 2164) {
            EXPECT_EQ(count, PstGetPresetCount(c)) << "the user's presets, no empty slots";
            wchar_t key[PST_KEY_CHARS], name[256] = {};
            IniReadString(IniGetPrinterSection(c), PstPresetKeyName(key, 1, 1), L"", name, 255, PathGetPrinterIni(c));
            ASSERT_NE(name[0], 0) << "the second default preset has a name";
            EXPECT_EQ(seen.size() > 1 ? seen[1] : std::wstring(), std::wstring(name));
        }
    }
}

// The lists the model describes for the pages: each offers its item's choices in the language
// DLL's words, and a list of a function this printer has not is not offered (removed or greyed
// by the model's rules), never shown empty. The test queue is a monochrome printer without
// finisher, hard disk or sorter, with its display language English.
enum Offered { LISTED, GREYED, REMOVED };

Offered OfferedAs(const ControlDescriptor *ctl)
{
    if ((ctl->state & 3) == 1)
        return REMOVED;
    return (ctl->state & 0xC) ? GREYED : LISTED;
}

TEST_F(ListPages, ShippedListsOfferTheModelsChoicesOrAreNotOffered)
{
    struct Case {
        uint16_t page, control;
        Offered offered;
        std::vector<const char *> options;  // the entries by option name, in their order
        const char *what;
    } cases[] = {
        {1003, 2087, GREYED, {"NDMBOOKLAYOUT_LEFT", "NDMBOOKLAYOUT_RIGHT"}, "booklet binding, booklet off"},
        {1004, 2091, REMOVED, {}, "staple position without a stapler"},
        {1004, 2100, REMOVED, {}, "staple pictures without a stapler"},
        {1006, 2120, LISTED, {"NDMDSTRESOLUTIONW_300", "NDMDSTRESOLUTIONW_600", "NDMDSTRESOLUTIONW_1200"}, "resolution"},
        {1006, 2124, LISTED, {"NDMCOLORMATCHINGMODE_AUTO", "NDMCOLORMATCHINGMODE_PHOTO",
                              "NDMCOLORMATCHINGMODE_PRESENTATION", "NDMCOLORMATCHINGMODE_OFF"}, "colour matching"},
        {1006, 2125, REMOVED, {}, "rendering intent of profile matching"},
        {1006, 2282, LISTED, {"NDMQUALITYFUNCDITHERED_OFF", "NDMQUALITYFUNCDITHERED_ON"}, "gradation"},
        {1009, 2350, LISTED, {"NDMTTFONT_DEVICEFONT", "NDMTTFONT_DOWNLOAD", "NDMTTFONT_BITMAP"}, "TrueType fonts"},
        {1010, 2326, GREYED, {"NDMDSPLANGUAGEID_ENGLISH", "NDMDSPLANGUAGEID_GERMAN", "NDMDSPLANGUAGEID_FRENCH"},
         "display language, from the set-up"},
        {1014, 2941, REMOVED, {}, "sort types without a sorting device"},
        {1021, 2260, GREYED, {"NDMCOLORMODE_BLACK", "NDMCOLORMODE_COMPOSITE"}, "grey mode of a monochrome printer"},
        {1021, 2574, REMOVED, {}, "quality set's rendering intent"},
        {4010, 2574, REMOVED, {}, "colour matching dialog's intent"},
        {1036, 2749, REMOVED, {}, "colour profile's rendering intent"},
        {1036, 2751, REMOVED, {}, "colour profile type"},
        {1024, 2615, LISTED, {"NDMSHIFTDIR_OFF", "NDMSHIFTDIR_LEFT", "NDMSHIFTDIR_RIGHT", "NDMSHIFTDIR_TOP"},
         "binding edge"},
        {4024, 3029, LISTED, {"NDMTONERSAVEDENSITYTYPE_NORMAL", "NDMTONERSAVEDENSITYTYPE_LIGHT",
                              "NDMTONERSAVEDENSITYTYPE_LIGHTEST", "NDMTONERSAVEDENSITYTYPE_CUSTOM"}, "density type"},
    };
    // Toner saving off, as a new queue has it: the finest resolution is offered.
    const OptionNameEntry *saveOff = ItmFindOptionEntryByName("NDMTONERSAVE_OFF");
    ASSERT_NE(saveOff, nullptr);
    ItmSetValue(c, ITEM_ndmTonerSave, saveOff->optionId);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        PageDescriptor *page = Open(k.page);
        ASSERT_NE(page, nullptr);
        ControlDescriptor *ctl = Control(page, k.control);
        ASSERT_NE(ctl, nullptr);
        EXPECT_EQ(OfferedAs(ctl), k.offered);
        EXPECT_EQ((GetWindowLongW(ctl->window, GWL_STYLE) & WS_VISIBLE) != 0, k.offered != REMOVED);
        EXPECT_EQ(IsWindowEnabled(ctl->window) != 0, k.offered == LISTED);
        if (k.offered == REMOVED)
            continue;
        wchar_t cls[16] = {};
        GetClassNameW(ctl->window, cls, 16);
        bool combo = !_wcsicmp(cls, L"ComboBox");
        ASSERT_EQ(SendMessageW(ctl->window, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0), (LRESULT)k.options.size());
        for (size_t i = 0; i < k.options.size(); i++) {
            const OptionNameEntry *option = ItmFindOptionEntryByName(k.options[i]);
            ASSERT_NE(option, nullptr) << k.options[i];
            EXPECT_EQ(SendMessageW(ctl->window, combo ? CB_GETITEMDATA : LB_GETITEMDATA, i, 0), option->optionId)
                << k.options[i];
            // A combo's entry is the option's text of the language DLL; an icon list draws it.
            wchar_t text[256] = {}, want[256] = {};
            ResLoadString(c, option->optionId, want, 256, 1);
            EXPECT_NE(want[0], 0) << k.options[i] << " has no text";
            if (combo) {
                SendMessageW(ctl->window, CB_GETLBTEXT, i, (LPARAM)text);
                EXPECT_STREQ(text, want);
            }
        }
    }
}

// The rules that keep a list from being offered follow the printer and the settings: with a
// stapler and the finisher, a colour printer, a hard disk and the booklet on, the lists are
// offered; the density levels set the three densities; the frame border and the second set of
// service switches are the items the model gives them.
TEST_F(ListPages, ShippedListsComeWithTheFunctionsTheyChoose)
{
    struct Case {
        uint16_t page, control;
        uint16_t item;
        ItmRaw value;
        const char *what;
    } cases[] = {
        {1004, 2091, ITEM_ndmOutputOptionTypeStaple, 1, "staple position with a stapler"},
        {1014, 2941, ITEM_ndmOutputOptionTypeHDD, 1, "sort types with a hard disk"},
        {1021, 2260, ITEM_ndmMachineTypeColor, 1, "grey mode of a colour printer"},
        {1003, 2087, ITEM_ndmFuncSelectBooklet, 1, "booklet binding with the booklet on"},
    };
    const OptionNameEntry *finisher = ItmFindOptionEntryByName("NDMOUTPUTTRAYID_FINISHER");
    ASSERT_NE(finisher, nullptr);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        PageDescriptor *page = Open(k.page);
        ASSERT_NE(page, nullptr);
        ControlDescriptor *ctl = Control(page, k.control);
        ASSERT_NE(ctl, nullptr);
        EXPECT_NE(OfferedAs(ctl), LISTED) << "not offered before";
        ItmSetRaw(c, k.item, k.value);
        if (k.item == ITEM_ndmOutputOptionTypeStaple)
            ItmSetValue(c, ITEM_ndmOutputTrayID, finisher->optionId);
        DlgRefreshPage(c, page, 1);
        EXPECT_EQ(OfferedAs(ctl), LISTED);
        wchar_t cls[16] = {};
        GetClassNameW(ctl->window, cls, 16);
        EXPECT_GT(SendMessageW(ctl->window, !_wcsicmp(cls, L"ComboBox") ? CB_GETCOUNT : LB_GETCOUNT, 0, 0), 1);
        ItmSetRaw(c, k.item, 0); // the next case starts from the queue's printer again
    }

    // A density level chosen sets the text, line and image densities; custom leaves them.
    PageDescriptor *density = Open(4024);
    ASSERT_NE(density, nullptr);
    ControlDescriptor *type = Control(density, 3029);
    ASSERT_NE(type, nullptr);
    struct Level {
        const char *option;
        ItmRaw densities;
    } levels[] = {{"NDMTONERSAVEDENSITYTYPE_LIGHTEST", 2}, {"NDMTONERSAVEDENSITYTYPE_LIGHT", 1},
                  {"NDMTONERSAVEDENSITYTYPE_CUSTOM", 1}, {"NDMTONERSAVEDENSITYTYPE_NORMAL", 0}};
    for (const Level &l : levels) {
        const OptionNameEntry *option = ItmFindOptionEntryByName(l.option);
        ASSERT_NE(option, nullptr) << l.option;
        LRESULT at = EntryOf(type->window, option->optionId, true);
        ASSERT_GE(at, 0) << l.option;
        SendMessageW(type->window, CB_SETCURSEL, (WPARAM)at, 0);
        Command(density, type, CBN_SELCHANGE);
        for (uint16_t item : {ITEM_ndmTonerSaveDensityText, ITEM_ndmTonerSaveDensityLine, ITEM_ndmTonerSaveDensityImage})
            EXPECT_EQ(ItmGetRaw(c, item), l.densities) << l.option << " " << item;
    }

    // The frame border switches the frame line of the pages-per-sheet layout.
    PageDescriptor *layout = Open(1003);
    ASSERT_NE(layout, nullptr);
    ControlDescriptor *frame = Control(layout, 2043);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->item, ItmFindRecord(c, ITEM_ndmNUPLine));
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmNUPLine), 0u);
    SendMessageW(frame->window, BM_SETCHECK, BST_CHECKED, 0);
    Command(layout, frame, BN_CLICKED);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmNUPLine), 1u);

    // The second service-switch list: a row for each of the second word's first eight switches,
    // each with its text, the row switching its own item.
    PageDescriptor *service = Open(1065);
    ASSERT_NE(service, nullptr);
    ControlDescriptor *rows = Control(service, 3071);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(SendMessageW(rows->window, LB_GETCOUNT, 0, 0), 8);
    const uint16_t *items = (const uint16_t *)rows->typeData;
    ASSERT_NE(items, nullptr);
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(items[i], ITEM_ndmHidden2Func0 + i) << i;
        wchar_t text[256] = {};
        ResLoadString(c, (uint32_t)SendMessageW(rows->window, LB_GETITEMDATA, (WPARAM)i, 0), text, 256, 1);
        EXPECT_NE(text[0], 0) << "row " << i << " has no text";
    }
    SendMessageW(rows->window, LB_SETCURSEL, 3, 0);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmHidden2Func3), 0u);
    SendMessageW(rows->window, WM_CHAR, L' ', 0);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmHidden2Func3), 1u) << "row 3 keeps each job as a print file";
}

// An icon list's row draws its picture, or, where the resources have no picture for the row's
// option (or the row is a text row without a text of its own), the option's text: no row of
// the pages-per-sheet or booklet-binding lists is blank.
TEST_F(ListPages, IconListRowsWithoutAPictureShowTheOptionsText)
{
    PageDescriptor *page = Open(1003);
    ASSERT_NE(page, nullptr);
    for (uint16_t id : {2085, 2087}) {
        ControlDescriptor *list = Control(page, id);
        ASSERT_NE(list, nullptr);
        ASSERT_GT(SendMessageW(list->window, LB_GETCOUNT, 0, 0), 0) << id;
        DrawnRow row(page->window, list->window, 0, 150, 40);
        COLORREF fill = GetPixel(row.dc, 1, 1);
        int inked = 0;
        for (int y = 0; y < 40; y++)
            for (int x = 0; x < 150; x++)
                inked += GetPixel(row.dc, x, y) != fill;
        EXPECT_GT(inked, 20) << id << ": the row is blank";
    }
}

// An owner-drawn combo follows the item only while the item is marked changed; a plain combo
// clears its selection for a value no entry carries.
TEST_F(ListPages, CombosFollowTheItemByTheirOwnRules)
{
    PageDescriptor *page = Open(1002);
    ASSERT_NE(page, nullptr);
    ControlDescriptor plain = Made(page, "NPD_dmOrientation", 43, L"COMBOBOX", CBS_DROPDOWNLIST);
    ControlDescriptor drawn = Made(page, "NPD_dmOrientation", 48, L"COMBOBOX",
                                   CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 2998);
    ItmSetValue(c, ITEM_dmOrientation, 2001);
    CtlInitControl(c, page, &plain);
    CtlInitControl(c, page, &drawn);
    SendMessageW(drawn.window, CB_SETCURSEL, (WPARAM)EntryOf(drawn.window, 2001, true), 0);

    ItmSetValue(c, ITEM_dmOrientation, 2002);
    drawn.item->marks &= ~ITM_MARK_A_MASK;
    CtlUpdateControl(c, page, &drawn);
    EXPECT_EQ(SendMessageW(drawn.window, CB_GETCURSEL, 0, 0), EntryOf(drawn.window, 2001, true))
        << "an unmarked item is not followed";
    drawn.item->marks |= 1;
    CtlUpdateControl(c, page, &drawn);
    EXPECT_EQ(SendMessageW(drawn.window, CB_GETCURSEL, 0, 0), EntryOf(drawn.window, 2002, true));

    ItmSetRaw(c, ITEM_dmOrientation, 7); // no such option
    drawn.item->marks |= 1;
    CtlUpdateControl(c, page, &plain);
    CtlUpdateControl(c, page, &drawn);
    EXPECT_EQ(SendMessageW(plain.window, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessageW(drawn.window, CB_GETCURSEL, 0, 0), EntryOf(drawn.window, 2002, true))
        << "the owner-drawn combo keeps its selection";
}

// The check list toggles the item of the selected row on the space bar and marks the sheet
// changed; a greyed list toggles nothing. Its rows are drawn with the check pictures.
TEST_F(ListPages, CheckListTogglesTheRowItemAndDrawsItsBoxes)
{
    PageDescriptor *page = Open(1002);
    ASSERT_NE(page, nullptr);
    static uint16_t rows[2] = {ITEM_ndmHiddenFunc0, ITEM_ndmHiddenFunc1};
    ControlDescriptor ctl = Made(page, "NPD_dmOrientation", 49, L"LISTBOX",
                                 LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    ctl.typeData = rows;
    CtlInitControl(c, page, &ctl);
    ASSERT_EQ(SendMessageW(ctl.window, LB_GETCOUNT, 0, 0), 2);
    ItmSetValue(c, ITEM_ndmHiddenFunc0, 0);
    ItmSetValue(c, ITEM_ndmHiddenFunc1, 0);
    SendMessageW(ctl.window, LB_SETCURSEL, 1, 0);

    struct Step {
        uint16_t grey;
        ItmRaw expected;
    } steps[] = {{0, 1}, {0, 0}, {0x4, 0}};
    for (const Step &s : steps) {
        ctl.state = s.grey;
        EXPECT_EQ(CtlOnMessage(c, page, &ctl, WM_CHAR, L' ', 0), 0) << "the list box handles the key too";
        EXPECT_EQ(ItmGetValue(c, ITEM_ndmHiddenFunc1), s.expected) << s.grey;
        EXPECT_EQ(ItmGetValue(c, ITEM_ndmHiddenFunc0), 0u);
    }
    ctl.state = 0;

    // Row 0 drawn off, then on: the box's inside is white, the tick black.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 20);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (ItmRaw on : {0, 1}) {
        ItmSetValue(c, ITEM_ndmHiddenFunc0, on);
        DRAWITEMSTRUCT di = {};
        di.CtlType = ODT_LISTBOX;
        di.CtlID = ctl.controlId;
        di.itemID = 0;
        di.itemAction = ODA_DRAWENTIRE;
        di.hwndItem = ctl.window;
        di.hDC = dc;
        SetRect(&di.rcItem, 0, 0, 200, 16);
        di.itemData = (ULONG_PTR)SendMessageW(ctl.window, LB_GETITEMDATA, 0, 0);
        EXPECT_EQ(CtlOnMessage(c, page, &ctl, WM_DRAWITEM, ctl.controlId, (LPARAM)&di), 1);
        EXPECT_EQ(GetPixel(dc, 3, 7), on ? RGB(0, 0, 0) : RGB(255, 255, 255)) << on;
        EXPECT_EQ(GetPixel(dc, 0, 0), RGB(96, 96, 96)) << "the box's frame";
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

// ---- the preset list --------------------------------------------------------------------------

// Choosing a row loads that preset and keeps the settings snapshots as they were; drawing a
// row leaves the settings and the snapshots alone; a row text of 32 characters or more is
// refused before it is read.
TEST_F(ListPages, PresetListLoadsTheRowAndLeavesTheSnapshots)
{
    PageDescriptor *page = Open(1001);
    ASSERT_NE(page, nullptr);
    ControlDescriptor *list = Control(page, 2001);
    ASSERT_NE(list, nullptr);
    int presets = PstGetPresetCount(c);
    ASSERT_GE(presets, 2) << "the test queue's default presets";
    EXPECT_EQ(SendMessageW(list->window, LB_GETCOUNT, 0, 0), presets);
    // Each row of both preset lists reads as its preset's name (a screen reader and the keyboard
    // find it by that); the key the row loads follows from its option.
    ControlDescriptor *maintenance = Control(Open(1007), 2139);
    ASSERT_NE(maintenance, nullptr);
    for (ControlDescriptor *shown : {list, maintenance})
        for (int n = 0; n < presets; n++) {
            wchar_t nameKey[PST_KEY_CHARS], name[256] = {}, row[256] = {};
            IniReadString(IniGetPrinterSection(c), PstPresetKeyName(nameKey, n, 1), L"", name, 255,
                          PathGetPrinterIni(c));
            ASSERT_LT(SendMessageW(shown->window, LB_GETTEXTLEN, (WPARAM)n, 0), 256);
            SendMessageW(shown->window, LB_GETTEXT, (WPARAM)n, (LPARAM)row);
            EXPECT_NE(name[0], 0) << "default preset " << n << " has a name";
            EXPECT_STREQ(row, name) << shown->controlId << " row " << n;
        }
    c->currentPageId = 1001;
    wchar_t key[64] = {};
    ASSERT_EQ(CtlPresetRowKey(list->window, 1, key, 32), 1);
    EXPECT_STREQ(key, L"PresetList1");

    uint32_t size = DmGetSettingsBlockSize();
    std::vector<uint8_t> undo(3 * size);
    auto Snapshots = [&]() {
        std::vector<uint8_t> now(3 * size);
        for (int i = 0; i < 3; i++)
            if (c->work->undo[i])
                memcpy(&now[i * size], c->work->undo[i], size);
        return now;
    };
    undo = Snapshots();

    SendMessageW(list->window, LB_SETCURSEL, 1, 0);
    SendMessageW(page->window, WM_COMMAND, MAKEWPARAM(2001, LBN_SELCHANGE), (LPARAM)list->window);
    EXPECT_EQ(ItmGetValue(c, ITEM_ndmPresetNo), 120u);
    EXPECT_TRUE(Snapshots() == undo) << "the list never pops what it did not push";

    // Drawing a row loads its preset only for the drawing.
    std::vector<uint8_t> settings((uint8_t *)c->settings, (uint8_t *)c->settings + size);
    {
        DrawnRow row(page->window, list->window, 0, 120, 90);
        EXPECT_EQ(GetPixel(row.dc, 2, 2), RGB(255, 255, 255)) << "an unselected row's background";
    }
    EXPECT_TRUE(std::vector<uint8_t>((uint8_t *)c->settings, (uint8_t *)c->settings + size) == settings);
    EXPECT_TRUE(Snapshots() == undo);

    // A row whose option is no preset gives no key, and choosing it loads nothing; a key is
    // refused by a buffer too small for it.
    for (LRESULT option : {0, 118, 119 + PST_PRESET_MAX}) {
        LRESULT row = SendMessageW(list->window, LB_ADDSTRING, 0, (LPARAM)L"PresetList1");
        SendMessageW(list->window, LB_SETITEMDATA, (WPARAM)row, option);
        wchar_t out[32] = {};
        EXPECT_EQ(CtlPresetRowKey(list->window, (int)row, out, 32), 0) << option;
        SendMessageW(list->window, LB_SETCURSEL, (WPARAM)row, 0);
        SendMessageW(page->window, WM_COMMAND, MAKEWPARAM(2001, LBN_SELCHANGE), (LPARAM)list->window);
        EXPECT_EQ(ItmGetValue(c, ITEM_ndmPresetNo), 120u) << "a row without a preset loads nothing";
        SendMessageW(list->window, LB_DELETESTRING, (WPARAM)row, 0);
    }
    EXPECT_EQ(CtlPresetRowKey(list->window, 1, key, 11), 0) << "\"PresetList1\" needs 12 characters";
    EXPECT_EQ(CtlPresetRowKey(list->window, 1, key, 12), 1);
    EXPECT_TRUE(Snapshots() == undo);
}

// The preset list's hover tooltip reads the comment and takes no settings snapshot.
TEST_F(ListPages, PresetTooltipTakesNoSnapshot)
{
    PageDescriptor *page = Open(1001);
    ASSERT_NE(page, nullptr);
    ControlDescriptor *list = Control(page, 2001);
    ASSERT_NE(list, nullptr);
    uint32_t size = DmGetSettingsBlockSize();
    std::vector<uint8_t> before(c->work->undo[0] ? size : 0);
    if (c->work->undo[0])
        memcpy(before.data(), c->work->undo[0], size);
    ItmSetValue(c, ITEM_dmOrientation, 2002); // an edit of the dialog
    RECT r;
    GetWindowRect(list->window, &r);
    MapWindowPoints(nullptr, page->window, (POINT *)&r, 2);
    for (int i = 0; i < 5; i++)
        CtlShowTooltip(c, list, page->window, r.left + 5 + i, r.top + 5, -1);
    EXPECT_EQ(ItmGetValue(c, ITEM_dmOrientation), 2002u);
    if (c->work->undo[0]) {
        EXPECT_EQ(memcmp(before.data(), c->work->undo[0], size), 0);
    }
    CtlShowTooltip(c, nullptr, page->window, 0, 0, -1);
}

// ---- sliders and scroll bars ------------------------------------------------------------------

// Each slider and scroll bar of the page table steps its item by its scroll messages to the
// page, clamped to its range.
TEST_F(ListPages, SlidersAndScrollBarsStepTheirItems)
{
    struct Case {
        uint16_t page, control, item;
        UINT message;
        WORD code;
        int16_t thumb;
        ItmRaw start, expected;
    } cases[] = {
        // spin slider of the copies edit: up raises
        {1002, 2252, ITEM_dmCopies, WM_VSCROLL, SB_LINEUP, 0, 1, 2},
        {1002, 2252, ITEM_dmCopies, WM_VSCROLL, SB_LINEDOWN, 0, 5, 4},
        {1002, 2252, ITEM_dmCopies, WM_VSCROLL, SB_LINEDOWN, 0, 1, 1},     // the minimum holds
        // spin slider without a range: -100 to 100, no page step without a track picture
        {1006, 2137, ITEM_ndmBrightness, WM_VSCROLL, SB_LINEUP, 0, 3, 4},
        {1006, 2137, ITEM_ndmBrightness, WM_VSCROLL, SB_PAGEUP, 0, 3, 3},
        {1006, 2137, ITEM_ndmBrightness, WM_VSCROLL, SB_THUMBPOSITION, 150, 3, 100},
        {1006, 2137, ITEM_ndmBrightness, WM_VSCROLL, SB_THUMBTRACK, -20, 3, (ItmRaw)-20},
        // scroll-info control: 0 to 200, steps 1 and 10, SB_RIGHT one step only
        {4017, 2906, ITEM_ndmCopyProtectDensity, WM_HSCROLL, SB_LINERIGHT, 0, 50, 51},
        {4017, 2906, ITEM_ndmCopyProtectDensity, WM_HSCROLL, SB_PAGELEFT, 0, 50, 40},
        {4017, 2906, ITEM_ndmCopyProtectDensity, WM_HSCROLL, SB_RIGHT, 0, 50, 51},
        {4017, 2906, ITEM_ndmCopyProtectDensity, WM_HSCROLL, SB_PAGERIGHT, 0, 195, 200},
        // the scroll bar of its own look
        {1038, 2273, ITEM_ndmColorBalanceR, WM_HSCROLL, SB_LINELEFT, 0, 30, 29},
        {1038, 2273, ITEM_ndmColorBalanceR, WM_HSCROLL, SB_THUMBPOSITION, 80, 30, 80},
    };
    for (const Case &k : cases) {
        ItmSetValue(c, k.item, k.start);
        PageDescriptor *page = Open(k.page);
        ASSERT_NE(page, nullptr) << k.page;
        ControlDescriptor *ctl = Control(page, k.control);
        ASSERT_NE(ctl, nullptr);
        CtlUpdateControl(c, page, ctl);
        SendMessageW(page->window, k.message, MAKEWPARAM(k.code, (WORD)k.thumb), (LPARAM)ctl->window);
        EXPECT_EQ((int64_t)(int32_t)ItmGetValue(c, k.item), (int64_t)(int32_t)k.expected)
            << k.control << " code " << k.code;
        DestroyWindow(page->window);
        Pump();
    }
}

// The scroll bars of their own look: minus and plus buttons, a thumb, and on the colour balance
// the track picture between them (cyan to red); a bar without one leaves the track alone.
TEST_F(ListPages, OwnLookScrollBarsPaintTheirTrack)
{
    ItmSetValue(c, ITEM_ndmColorBalanceR, 100);
    ItmSetValue(c, ITEM_ndmColorBalanceB, 100);
    PageDescriptor *page = Open(1038);
    ASSERT_NE(page, nullptr);
    struct Case {
        uint16_t control;
        COLORREF left, right;
    } cases[] = {{2273, RGB(0, 170, 220), RGB(220, 30, 30)}, {2277, RGB(0, 255, 0), RGB(0, 255, 0)}};
    for (const Case &k : cases) {
        ControlDescriptor *ctl = Control(page, k.control);
        ASSERT_NE(ctl, nullptr);
        RECT r;
        GetClientRect(ctl->window, &r);
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, bitmap);
        HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
        FillRect(dc, &r, green);
        DeleteObject(green);
        c->work->paintDc = dc;
        CtlUpdateControl(c, page, ctl);
        c->work->paintDc = nullptr;
        int b = CtlScrollArrowWidth(), y = r.bottom / 2;
        EXPECT_EQ(SendMessageW(ctl->window, SBM_GETPOS, 0, 0), 100) << k.control;
        EXPECT_EQ(GetPixel(dc, b + 3, y), k.left) << k.control;
        EXPECT_EQ(GetPixel(dc, r.right - b - 3, y), k.right) << k.control;
        EXPECT_NE(GetPixel(dc, 2, y), RGB(0, 255, 0)) << "the minus button";
        EXPECT_NE(GetPixel(dc, r.right / 2, y), RGB(0, 255, 0)) << "the thumb in the middle";
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
}

// ---- trackbar, tab and tree ------------------------------------------------------------------

TEST_F(ListPages, TrackbarTabAndTreeControls)
{
    PageDescriptor *page = Open(1002);
    ASSERT_NE(page, nullptr);

    // The trackbar takes the node's range and stores its position.
    ItmSetValue(c, ITEM_dmCopies, 7);
    ControlDescriptor track = Made(page, "NPD_dmCopies", 85, TRACKBAR_CLASSW, TBS_HORZ);
    CtlInitControl(c, page, &track);
    EXPECT_EQ(SendMessageW(track.window, TBM_GETRANGEMIN, 0, 0), 1);
    EXPECT_EQ(SendMessageW(track.window, TBM_GETRANGEMAX, 0, 0), 999);
    EXPECT_EQ(SendMessageW(track.window, TBM_GETPOS, 0, 0), 7);
    SendMessageW(track.window, TBM_SETPOS, TRUE, 12);
    EXPECT_EQ(CtlOnMessage(c, page, &track, WM_HSCROLL, SB_THUMBPOSITION, (LPARAM)track.window), 1);
    EXPECT_EQ(ItmGetValue(c, ITEM_dmCopies), 12u);

    // The tab control shows the controls of the chosen tab only.
    static const uint16_t first[] = {2017, 2007};
    static const uint16_t second[] = {2053};
    static const CtlTab tabs[] = {{5000, 2, first}, {5001, 1, second}};
    static CtlDataTabPages block = {CTL_DATA_TAB_PAGES, 2, tabs};
    ControlDescriptor made = Made(page, nullptr, 104, WC_TABCONTROLW, 0, 2997);
    made.typeData = &block;
    // On the page's own list, where the page refresh finds it (the list it had stays until the
    // end: the subclassed windows hold its rows).
    ControlDescriptor *list = (ControlDescriptor *)MemAllocZero(((size_t)page->controlCount + 1) * sizeof(ControlDescriptor));
    ASSERT_NE(list, nullptr);
    memcpy(list, page->controls, (size_t)page->controlCount * sizeof(ControlDescriptor));
    ControlDescriptor *ownList = page->controls;
    uint16_t ownCount = page->controlCount;
    page->controls = list;
    list[page->controlCount++] = made;
    ControlDescriptor &tab = list[page->controlCount - 1];
    CtlInitControl(c, page, &tab);
    EXPECT_EQ(SendMessageW(tab.window, TCM_GETITEMCOUNT, 0, 0), 2);
    wchar_t label[64] = {};
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = label;
    item.cchTextMax = 64;
    SendMessageW(tab.window, TCM_GETITEMW, 1, (LPARAM)&item);
    EXPECT_STREQ(label, L"User Settings");
    auto Visible = [&](uint16_t id) { return (GetWindowLongW(GetDlgItem(page->window, id), GWL_STYLE) & WS_VISIBLE) != 0; };
    EXPECT_TRUE(Visible(2017));
    EXPECT_FALSE(Visible(2053));
    SendMessageW(tab.window, TCM_SETCURSEL, 1, 0);
    NMHDR change = {tab.window, 2997, (UINT)TCN_SELCHANGE};
    CtlOnMessage(c, page, &tab, WM_NOTIFY, 2997, (LPARAM)&change);
    EXPECT_FALSE(Visible(2017));
    EXPECT_FALSE(Visible(2007));
    EXPECT_TRUE(Visible(2053));
    // The refresh after the change removes the other tab's controls (hidden and inert, also when
    // their rules would show them) and shows those of the chosen one.
    auto Removed = [&](uint16_t id) { return (ItmFindControl(c, page, id)->state & 3) == 1; };
    EXPECT_TRUE(Removed(2017));
    EXPECT_TRUE(Removed(2007));
    EXPECT_FALSE(Removed(2053));
    DlgRefreshPage(c, page, 1);
    EXPECT_FALSE(Visible(2017)) << "a later refresh keeps the other tab's controls removed";
    EXPECT_TRUE(Removed(2017));
    SendMessageW(tab.window, TCM_SETCURSEL, 0, 0);
    CtlOnMessage(c, page, &tab, WM_NOTIFY, 2997, (LPARAM)&change);
    EXPECT_TRUE(Visible(2017));
    EXPECT_FALSE(Removed(2017));
    EXPECT_TRUE(Removed(2053));
    EXPECT_FALSE(Visible(2053));
    ControlDescriptor notTabs = tab;
    static CtlDataArrows arrows = {CTL_DATA_ARROWS, 1, 10, 0};
    notTabs.typeData = &arrows; // a block of another kind: its kind comes back
    EXPECT_EQ(CtlTabShowPage(page, &notTabs, 0), CTL_DATA_ARROWS);
    page->controls = ownList;
    page->controlCount = ownCount;
    MemFree(list);

    // The tree lists every page with one child per control.
    DestroyWindow(page->window);
    PageDescriptor *ext = Open(4033);
    ASSERT_NE(ext, nullptr);
    ControlDescriptor *tree = Control(ext, 3052);
    ASSERT_NE(tree, nullptr);
    int roots = 0;
    HTREEITEM node = (HTREEITEM)SendMessageW(tree->window, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    HTREEITEM firstRoot = node;
    for (; node; node = (HTREEITEM)SendMessageW(tree->window, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)node))
        roots++;
    EXPECT_EQ(roots, c->pages->count);
    int controls = 0;
    for (uint16_t p = 0; p < c->pages->count; p++)
        controls += c->pages->pages[p].controlCount;
    EXPECT_EQ(SendMessageW(tree->window, TVM_GETCOUNT, 0, 0), roots + controls);
    wchar_t text[300] = {};
    TVITEMW tv = {};
    tv.mask = TVIF_TEXT;
    tv.pszText = text;
    tv.cchTextMax = 300;
    tv.hItem = firstRoot;
    SendMessageW(tree->window, TVM_GETITEMW, 0, (LPARAM)&tv);
    EXPECT_STREQ(text, L"NPD_IDD_PRESET");
    // PresetTab's second control is the preset list, named and with its value.
    HTREEITEM child = (HTREEITEM)SendMessageW(tree->window, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)firstRoot);
    child = (HTREEITEM)SendMessageW(tree->window, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)child);
    tv.hItem = child;
    SendMessageW(tree->window, TVM_GETITEMW, 0, (LPARAM)&tv);
    std::wstring expected = L"NPD_ndmPresetNo\xFF1A" + std::to_wstring((int)ItmGetValue(c, ITEM_ndmPresetNo));
    EXPECT_EQ(std::wstring(text), expected);
}

// ---- tooltips and information icons --------------------------------------------------------------

// The hover tooltip: made hidden with its timer for a control with a tooltip string (the paper
// picture of the Basic page has one in the shipped table); a hide request while it is pending
// leaves it; the page's timer shows it only while the pointer is on its control; a command of
// the page hides it for good.
TEST_F(ListPages, HoverTooltipWaitsShowsAndHides)
{
    PageDescriptor *page = Open(1002);
    ASSERT_NE(page, nullptr);
    ControlDescriptor *paper = Control(page, 2027);
    ASSERT_NE(paper, nullptr);
    ASSERT_NE(paper->tooltipId, 0) << "the shipped table gives the paper picture a tooltip";
    wchar_t want[256] = {};
    ASSERT_GT(LoadStringW(c->languageDll, paper->tooltipId, want, 256), 0);
    WorkArea *w = c->work;
    RECT r;
    GetWindowRect(paper->window, &r);
    MapWindowPoints(nullptr, page->window, (POINT *)&r, 2);
    CtlTrackTooltip(c, paper, page->window, r.left + 4, r.top + 4);
    ASSERT_NE(w->tipWindow, nullptr);
    EXPECT_NE(w->tipTimer, 0u);
    EXPECT_EQ(w->tipOwnerId, 2027);
    EXPECT_FALSE(IsWindowVisible(w->tipWindow));
    wchar_t text[256] = {};
    GetWindowTextW(w->tipWindow, text, 256);
    EXPECT_STREQ(text, want);
    HWND tip = w->tipWindow;
    CtlTrackTooltip(c, paper, page->window, r.left + 4, r.top + 4);
    EXPECT_EQ(w->tipWindow, tip) << "the same control and key keep their tooltip";
    CtlTrackTooltip(c, nullptr, page->window, 0, 0);
    EXPECT_EQ(w->tipWindow, tip) << "a pending tooltip outlives a hide request";

    // The timer: the pointer is elsewhere, so the tooltip stays hidden.
    SetCursorPos(0, 0);
    SendMessageW(page->window, WM_TIMER, CTL_TIP_TIMER, 0);
    EXPECT_EQ(w->tipTimer, 0u);
    EXPECT_FALSE(IsWindowVisible(w->tipWindow));

    // A command of the page hides it now that it no longer waits.
    SendMessageW(page->window, WM_COMMAND, MAKEWPARAM(4321, BN_CLICKED), 0);
    EXPECT_EQ(w->tipWindow, nullptr);
    EXPECT_FALSE(IsWindow(tip));
    EXPECT_EQ(w->tipOwnerId, 0);

    // A control other than a combo or the preset list gets none without a tooltip string.
    ControlDescriptor *label = nullptr;
    for (uint16_t k = 0; !label && k < page->controlCount; k++)
        if (page->controls[k].controlType == 1 && page->controls[k].window && !page->controls[k].tooltipId)
            label = &page->controls[k];
    ASSERT_NE(label, nullptr);
    CtlTrackTooltip(c, label, page->window, r.left + 4, r.top + 4);
    EXPECT_EQ(w->tipWindow, nullptr);
}

// An information icon, made as the page refresh makes it beside a restricted control, is
// subclassed: a click shows the control's explanation (the Layout page's watermark delete button
// has one in the shipped table).
TEST_F(ListPages, InformationIconShowsTheExplanation)
{
    PageDescriptor *page = Open(1003);
    ASSERT_NE(page, nullptr);
    ControlDescriptor *paper = Control(page, 2406);
    ASSERT_NE(paper, nullptr);
    ASSERT_NE(paper->explanationId, 0) << "the shipped table gives the delete button an explanation";
    wchar_t want[1025] = {};
    ASSERT_GT(LoadStringW(c->languageDll, paper->explanationId, want, 1025), 0);
    HWND icon = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | SS_BITMAP, 0, 0,
                                20, 20, page->window, nullptr, c->languageDll, nullptr);
    ASSERT_NE(icon, nullptr);
    CtlAttachInfoIcon(icon, paper);
    EXPECT_EQ((WNDPROC)GetWindowLongPtrW(icon, GWLP_WNDPROC), CtlInfoIconWndProc);
    EXPECT_EQ((ControlDescriptor *)GetWindowLongPtrW(icon, GWLP_USERDATA), paper);
    NovxBoxAnswer box;
    SendMessageW(icon, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    box.Wait();
    EXPECT_EQ(box.text, want);
    DestroyWindow(icon);
}

// ---- pictures in a memory DC -------------------------------------------------------------------

// A picture drawn transparently shows the DC's own pixels where it has the key colour; drawn
// keyed it shows the picture background colour there; drawn opaque it shows the key itself.
TEST_F(ListPages, PicturesDrawnIntoAMemoryDC)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 40);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF back = RGB(0, 255, 0), keyed = RGB(0, 0, 255);
    struct Case {
        uint32_t flags;
        COLORREF corner;
    } cases[] = {{PRV_DRAW_TRANSPARENT, back}, {0, keyed}, {PRV_DRAW_OPAQUE, PRV_KEY_COLOUR}};
    for (const Case &k : cases) {
        RECT all = {0, 0, 40, 40};
        HBRUSH brush = CreateSolidBrush(back);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        c->work->pictureBackColour = keyed;
        RECT area = {10, 10, 26, 26};
        PrvDrawImage(c, nullptr, nullptr, dc, &area, 0, 0, MAKEINTRESOURCEW(7006), k.flags, 1);
        // The information picture: a blue disc with a white bar, in a 16 x 16 square.
        EXPECT_EQ(GetPixel(dc, 10, 10), k.corner) << k.flags;
        EXPECT_EQ(GetPixel(dc, 13, 17), RGB(40, 90, 200)) << k.flags;
        EXPECT_EQ(GetPixel(dc, 17, 18), RGB(255, 255, 255)) << k.flags;
        EXPECT_EQ(GetPixel(dc, 5, 5), back) << "outside the area";
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

// ---- the real document sheet ------------------------------------------------------------------

// A message to a page of the sheet's thread; a message box there would hold it, so it gives
// up after a while.
bool ToPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(page, message, wParam, lParam, SMTO_NORMAL, 10000, &result) != 0;
}

HWND PageChild(HWND page, int id)
{
    HWND w = GetDlgItem(page, id);
    EXPECT_NE(w, nullptr) << id;
    return w;
}

// A drawn combo, an icon list and two spin sliders of the printing preferences changed by
// their window messages; OK returns them in the device mode.
TEST_F(ListPages, SheetListsAndSlidersReachTheDeviceModeOnOk)
{
    NovxSheetRun run;
    ASSERT_TRUE(NovxStartDocumentSheet(&run, handle()));
    HWND sheet = NovxWaitForSheet();
    ASSERT_NE(sheet, nullptr) << "no sheet appeared";

    HWND presets = NovxSelectSheetPage(sheet, 0);
    ASSERT_NE(presets, nullptr);
    HWND orientation = PageChild(presets, 2006);
    LRESULT landscape = EntryOf(orientation, 2002, true);
    ASSERT_GE(landscape, 0);
    SendMessageW(orientation, CB_SETCURSEL, (WPARAM)landscape, 0);
    EXPECT_TRUE(ToPage(presets, WM_COMMAND, MAKEWPARAM(2006, CBN_SELCHANGE), (LPARAM)orientation));

    HWND basic = NovxSelectSheetPage(sheet, 1);
    ASSERT_NE(basic, nullptr);
    HWND spin = PageChild(basic, 2252);
    for (int i = 0; i < 2; i++) {
        EXPECT_TRUE(ToPage(basic, WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), (LPARAM)spin));
        Sleep(300); // the page's refresh moves the spin to the new value
    }

    HWND layout = NovxSelectSheetPage(sheet, 2);
    ASSERT_NE(layout, nullptr);
    HWND nup = PageChild(layout, 2085);
    // In landscape the list offers the landscape half of the N-up options: two pages per
    // sheet is its option 2205 (raw value 1 there).
    LRESULT twoUp = EntryOf(nup, 2205, false);
    EXPECT_LT(EntryOf(nup, 2162, false), 0) << "the portrait half is not offered in landscape";
    Sleep(300);
    ASSERT_GE(twoUp, 0);
    SendMessageW(nup, LB_SETCURSEL, (WPARAM)twoUp, 0);
    EXPECT_TRUE(ToPage(layout, WM_COMMAND, MAKEWPARAM(2085, LBN_SELCHANGE), (LPARAM)nup));

    HWND quality = NovxSelectSheetPage(sheet, 6);
    ASSERT_NE(quality, nullptr);
    HWND brightness = PageChild(quality, 2137);
    int before = (int)SendMessageW(brightness, SBM_GETPOS, 0, 0);
    EXPECT_TRUE(ToPage(quality, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, (WORD)(int16_t)(before + 5)),
                       (LPARAM)brightness));

    NovxPressSheetButton(sheet, IDOK);
    ASSERT_TRUE(NovxFinishSheet(&run));
    ASSERT_NE(run.out, nullptr);
    EXPECT_EQ(run.out->dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(run.out->dmCopies, 3);
    // The private items, merged into a context of the queue.
    ASSERT_EQ(DmMerge(c, run.out, DM_MERGE_IN_BUFFER), 1);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmNUPType), 1u) << "two pages per sheet (its landscape option)";
    EXPECT_EQ((int32_t)ItmGetValue(c, ITEM_ndmBrightness), before + 5);
    free(run.out);
}

// The Print Quality page's resolution list offers the resolutions the driver answers to
// DeviceCapabilities, in dots per inch; the one chosen comes back as the print quality of the
// device mode and as the output resolution the job is printed at.
TEST_F(ListPages, ResolutionListIsTheDeviceResolutionsAndReachesTheDeviceMode)
{
    LONG pairs = DeviceCapabilitiesW(kNovxTestPrinter, nullptr, DC_ENUMRESOLUTIONS, nullptr, nullptr);
    ASSERT_GT(pairs, 1);
    std::vector<LONG> answered((size_t)pairs * 2);
    ASSERT_EQ(DeviceCapabilitiesW(kNovxTestPrinter, nullptr, DC_ENUMRESOLUTIONS, (LPWSTR)answered.data(), nullptr),
              pairs);
    std::vector<LONG> capabilities;
    for (LONG i = 0; i < pairs; i++)
        capabilities.push_back(answered[(size_t)i * 2]);

    NovxSheetRun run;
    ASSERT_TRUE(NovxStartDocumentSheet(&run, handle()));
    HWND sheet = NovxWaitForSheet();
    ASSERT_NE(sheet, nullptr) << "no sheet appeared";
    HWND quality = NovxSelectSheetPage(sheet, 6);
    ASSERT_NE(quality, nullptr);
    HWND resolution = PageChild(quality, 2120);
    ASSERT_TRUE(IsWindowVisible(resolution) && IsWindowEnabled(resolution));
    std::vector<LONG> listed;
    LRESULT count = SendMessageW(resolution, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; i++) {
        const OptionNameEntry *option = ItmFindOptionEntry(
            ITEM_ndmDstResolutionW, (uint16_t)SendMessageW(resolution, CB_GETITEMDATA, (WPARAM)i, 0));
        ASSERT_NE(option, nullptr) << i;
        listed.push_back(option->value);
        wchar_t text[64] = {};
        SendMessageW(resolution, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
        EXPECT_EQ(std::wstring(text), std::to_wstring(option->value) + L" dpi");
    }
    EXPECT_EQ(listed, capabilities);
    // The finest resolution offered, chosen as a user does.
    LRESULT finest = std::max_element(listed.begin(), listed.end()) - listed.begin();
    LONG dpi = listed[(size_t)finest];
    SendMessageW(resolution, CB_SETCURSEL, (WPARAM)finest, 0);
    EXPECT_TRUE(ToPage(quality, WM_COMMAND, MAKEWPARAM(2120, CBN_SELCHANGE), (LPARAM)resolution));
    NovxPressSheetButton(sheet, IDOK);
    ASSERT_TRUE(NovxFinishSheet(&run));
    ASSERT_NE(run.out, nullptr);
    EXPECT_EQ(run.out->dmPrintQuality, dpi);
    EXPECT_EQ(run.out->dmYResolution, dpi);
    ASSERT_EQ(DmMerge(c, run.out, DM_MERGE_IN_BUFFER), 1);
    EXPECT_EQ((LONG)ItmGetRaw(c, ITEM_ndmDstResolutionW), dpi);
    EXPECT_EQ((LONG)ItmGetRaw(c, ITEM_ndmDstResolutionH), dpi);
    free(run.out);
}

} // namespace
