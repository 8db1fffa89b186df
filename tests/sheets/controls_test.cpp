// The control types of the property pages: fixed-point number text and label formats as tables,
// and the controls of the live printing-preferences sheet changed through their window messages
// (check box, radio buttons, picture, numeric and length edits with their units and limits, the
// character filters, the held step button), checked in the device mode that OK returns.
#include "sheet_fixture.h"
#include "hand_context.h"
#include "ctl_fixed.h"
#include "ctl_button.h"
#include "ctl_text.h"
#include "ctl_edit.h"
#include "ctl_wndproc.h"
#include "dlg.h"
#include "dm.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "unit.h"
#include <gtest/gtest.h>
#include <winspool.h>
#include <commctrl.h>
#include <functional>
#include <string>

namespace {

// ---- fixed-point number text -------------------------------------------------------------------

struct FixedPoint : testing::Test {
    HandContext h;
    // Display languages 2 to 15 write a decimal comma.
    void Comma(bool on) { ItmSetRaw(h.ctx, ITEM_ndmLanguageID, on ? 2 : 1); }
};

TEST_F(FixedPoint, FormatsScaledValuesWithTheLanguagesMark)
{
    struct Case { int32_t scale, value; bool comma; const wchar_t *text; } cases[] = {
        {100, 1250, false, L"12.50"},  {1000, 5, false, L"0.005"},  {10000, 123456, false, L"12.3456"},
        {100, 1250, true, L"12,50"},   {10, 7, false, L"0.7"},      {1, 42, false, L"42"},
        {0, -42, false, L"-42"},       {10, -5, false, L"-0.5"},    {100, -1250, true, L"-12,50"},
        {10, INT32_MIN, false, L"-214748364.8"}, {100000, 99, false, L"99"}, {10, 0, true, L"0,0"},
    };
    for (const Case &c : cases) {
        Comma(c.comma);
        wchar_t text[CTL_FIXED_TEXT_CHARS];
        CtlFormatFixedPoint(text, c.scale, c.value, h.ctx);
        EXPECT_STREQ(text, c.text) << c.scale << " " << c.value;
    }
}

TEST_F(FixedPoint, ParsesTypedTextIntoScaledValues)
{
    struct Case { const wchar_t *text; int32_t scale; bool comma; int32_t value; } cases[] = {
        {L"12", 100, false, 1200},      {L"12.5", 100, false, 1250},    {L"12.567", 100, false, 1256},
        {L"-3", 10, false, -30},        {L".5", 10, false, 50},         {L"12 mm", 0, false, 12},
        {L"12,5", 10, true, 125},       {L"12,5", 10, false, 120},      {L"12.5", 10, true, 120},
        {L"", 100, false, 0},           {L"abc", 10, false, 0},         {L"--7", 1, false, -7},
        {L"x-1.25y", 100, false, -125}, {L"99999999999", 1, false, INT32_MAX},
        {L"-99999999999", 1, false, INT32_MIN}, {L"3.", 1000, false, 3000}, {L"0.0009", 1000, false, 0},
    };
    for (const Case &c : cases) {
        Comma(c.comma);
        EXPECT_EQ(CtlParseNumber(c.text, c.scale, h.ctx), c.value) << c.text << " scale " << c.scale;
    }
    // What is formatted reads back the same.
    Comma(true);
    for (int32_t v : {0, 1, 99, 1250, 123456, -7, -1250}) {
        wchar_t text[CTL_FIXED_TEXT_CHARS];
        CtlFormatFixedPoint(text, 1000, v, h.ctx);
        EXPECT_EQ(CtlParseNumber(text, 1000, h.ctx), v) << text;
    }
}

// A label's format comes from a resource DLL: it formats the value only when it asks for exactly
// one integer; anything else is shown as it stands.
TEST(LabelFormat, OnlyOneIntegerConversionFormats)
{
    struct Case { const wchar_t *format; const wchar_t *text; } cases[] = {
        {L"%d copies", L"7 copies"},     {L"(%03d)", L"(007)"},        {L"%ld%%", L"7%"},
        {L"%x", L"7"},                    {L"Copies", L"Copies"},        {L"%s copies", L"%s copies"},
        {L"%d of %d", L"%d of %d"},       {L"%n", L"%n"},                {L"%*d", L"%*d"},
        {L"100%", L"100%"},               {L"%-5d|", L"7    |"},       {L"%p", L"%p"},
    };
    for (const Case &c : cases) {
        wchar_t text[64];
        CtlFormatLabel(c.format, 7, text, 64);
        EXPECT_STREQ(text, c.text) << c.format;
    }
    wchar_t small[4];
    CtlFormatLabel(L"%d copies", 12345, small, 4);
    EXPECT_EQ(wcslen(small), 3u);
}

// An edit's text as its item will hold it: a wide item keeps characters outside the code page,
// an 8-bit item keeps the prefix whose 8-bit form fits; line breaks are stored as "\n".
TEST(EditText, FitsTheItemItGoesTo)
{
    HandContext h;
    ItemRecord *wide = h.Place(ITEM_dmFormName, ITM_T_WTEXTB, 16, 1, 102);      // 7 characters
    ItemRecord *narrow = h.Place(ITEM_ndmUserID, ITM_T_TEXT8B, 9, 1, 597);      // 8 bytes
    struct Case { ItemRecord *rec; const wchar_t *in, *out; } cases[] = {
        {wide, L"\u4e2d\u6587\u0416", L"\u4e2d\u6587\u0416"}, {wide, L"abcdefghij", L"abcdefg"},
        {narrow, L"abcdefghij", L"abcdefgh"},                  {narrow, L"ab\u00e9", L"ab\u00e9"},
        {wide, L"", L""},
    };
    for (const Case &c : cases) {
        wchar_t text[64];
        wcscpy(text, c.in);
        CtlFitTextToItem(c.rec, text, 64);
        EXPECT_STREQ(text, c.out);
    }
    // Outside the code page an 8-bit item cannot keep the character: it is not kept as itself.
    wchar_t text[64] = L"a\u4e2d";
    CtlFitTextToItem(narrow, text, 64);
    EXPECT_EQ(text[0], L'a');
    EXPECT_NE(text[1], 0x4e2d);
    wchar_t lines[64] = L"a\r\nb\r\n";
    CtlBreaksToStored(lines);
    EXPECT_STREQ(lines, L"a\\nb\\n");
    wchar_t shown[64];
    CtlBreaksToShown(lines, shown, 64);
    EXPECT_STREQ(shown, L"a\r\nb\r\n");
    CtlBreaksToShown(lines, shown, 4);
    EXPECT_STREQ(shown, L"a\r\n");
}

// What an edit box stores at EN_CHANGE: a wide item keeps characters outside the code page, an
// 8-bit item its own form of them, each cut to what the item holds.
TEST(EditText, ChangeStoresTheTextAsTheItemHoldsIt)
{
    HandContext h;
    ItemRecord *wide = h.Place(ITEM_dmFormName, ITM_T_WTEXTB, 16, 1, 102);  // 7 characters
    ItemRecord *narrow = h.Place(ITEM_ndmUserID, ITM_T_TEXT8B, 9, 1, 597);  // 8 bytes
    HWND edit = CreateWindowW(L"EDIT", L"", WS_POPUP, 0, 0, 200, 20, NULL, NULL, NULL, NULL);
    ASSERT_NE(edit, nullptr);
    struct Case { ItemRecord *rec; const wchar_t *typed, *stored; } cases[] = {
        {wide, L"\u4e2d\u6587\u0416\u00e9", L"\u4e2d\u6587\u0416\u00e9"},
        {wide, L"\u4e2d\u6587\u0416\u00e9abcd", L"\u4e2d\u6587\u0416\u00e9abc"},
        {narrow, L"ab\u00e9", L"ab\u00e9"},
        {narrow, L"abcdefghij", L"abcdefgh"},
        {wide, L"", L""},
    };
    for (const Case &c : cases) {
        ControlDescriptor control = {};
        control.controlType = 61;
        control.controlId = 100;
        control.item = c.rec;
        control.window = edit;
        SetWindowTextW(edit, c.typed);
        EXPECT_EQ(CtlEditOnCommand(h.ctx, nullptr, &control, MAKEWPARAM(100, EN_CHANGE), (LPARAM)edit), 1);
        wchar_t stored[64] = {};
        ASSERT_TRUE(ItmGetText(h.ctx, c.rec, stored));
        EXPECT_STREQ(stored, c.stored) << (const void *)c.rec;
    }
    DestroyWindow(edit);
}

// An owner-drawn button measures to its client area and draws its face only for the drawing
// actions, with or without its two lines of text.
TEST(ButtonFace, MeasuresAndDrawsOwnerDrawnButtons)
{
    HandContext h;
    HWND button = CreateWindowW(L"BUTTON", L"Options", WS_POPUP | BS_OWNERDRAW, 0, 0, 80, 24, NULL, NULL, NULL, NULL);
    ASSERT_NE(button, nullptr);
    ControlDescriptor control = {};
    control.controlType = 21;
    control.controlId = 2048;
    control.window = button;
    MEASUREITEMSTRUCT mi = {};
    EXPECT_EQ(CtlButtonOnMessage(h.ctx, nullptr, &control, WM_MEASUREITEM, 0, (LPARAM)&mi), 1);
    EXPECT_EQ(mi.itemWidth, 80u);
    EXPECT_EQ(mi.itemHeight, 24u);

    CtlDataTwoLines lines = {CTL_DATA_TWO_LINES, 1, 2, 0, 1};
    struct Case { UINT action, state; bool twoLines, drawn; } cases[] = {
        {ODA_DRAWENTIRE, 0, false, true}, {ODA_SELECT, ODS_SELECTED, false, true},
        {ODA_FOCUS, ODS_FOCUS, true, true}, {ODA_DRAWENTIRE, 0, true, true}, {0, 0, false, false},
    };
    const COLORREF kBlank = RGB(1, 2, 3);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 80, 24);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (const Case &c : cases) {
        control.typeData = c.twoLines ? &lines : nullptr;
        RECT all = {0, 0, 80, 24};
        HBRUSH blank = CreateSolidBrush(kBlank);
        FillRect(dc, &all, blank);
        DeleteObject(blank);
        DRAWITEMSTRUCT di = {};
        di.CtlType = ODT_BUTTON;
        di.CtlID = 2048;
        di.itemAction = c.action;
        di.itemState = c.state;
        di.hwndItem = button;
        di.hDC = dc;
        di.rcItem = all;
        EXPECT_EQ(CtlButtonOnMessage(h.ctx, nullptr, &control, WM_DRAWITEM, 2048, (LPARAM)&di), 1);
        int changed = 0;
        for (int y = 0; y < 24; y++)
            for (int x = 0; x < 80; x++)
                changed += GetPixel(dc, x, y) != kBlank;
        EXPECT_EQ(changed > 0, c.drawn) << "action " << c.action << " two lines " << c.twoLines;
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    DestroyWindow(button);
}

// ---- the held repeat's own loop -------------------------------------------------------------------

// The held repeat runs a message loop of its own on the page's thread: every way a press can end
// ends it, the mouse capture is given back, and a WM_QUIT it meets is still there for the
// thread's own loop.
HWND g_heldButton, g_heldOther;
void CALLBACK HeldSafety(HWND, UINT, UINT_PTR, DWORD)
{
    if (IsWindow(g_heldButton))
        PostMessageW(g_heldButton, CTL_MSG_HELD_REPEAT, 0, 0);
}
void CALLBACK HeldTakeCapture(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    SetCapture(g_heldOther);
}
void CALLBACK HeldMoveFocus(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    SetFocus(g_heldOther);
}
void CALLBACK HeldDestroy(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    DestroyWindow(g_heldButton);
}

TEST(HeldRepeat, EndsOnEveryWayAPressEnds)
{
    HandContext h;
    enum End { RELEASE, ESCAPE, QUIT, CAPTURE_LOST, FOCUS_LOST, WINDOW_GONE };
    struct Case { End end; WPARAM start; const char *name; } cases[] = {
        {RELEASE, WM_LBUTTONDOWN, "release"},           {ESCAPE, WM_LBUTTONDOWN, "Escape"},
        {QUIT, WM_LBUTTONDOWN, "WM_QUIT"},              {CAPTURE_LOST, WM_LBUTTONDOWN, "capture lost"},
        {FOCUS_LOST, WM_KEYDOWN, "focus lost (Space)"}, {WINDOW_GONE, WM_LBUTTONDBLCLK, "window destroyed"},
        {RELEASE, WM_KEYDOWN, "release (Space)"},
    };
    for (const Case &c : cases) {
        g_heldButton = CreateWindowW(L"BUTTON", L"+", WS_POPUP, 10, 10, 40, 20, NULL, NULL, NULL, NULL);
        g_heldOther = CreateWindowW(L"BUTTON", L"x", WS_POPUP, 60, 10, 40, 20, NULL, NULL, NULL, NULL);
        ASSERT_NE(g_heldButton, nullptr);
        ControlDescriptor control = {};
        control.controlType = 21;
        control.window = g_heldButton;
        if (c.start == WM_KEYDOWN)
            SetFocus(g_heldButton);
        switch (c.end) {
        case RELEASE: PostMessageW(g_heldButton, CTL_MSG_HELD_REPEAT, 0, 0); break;
        case ESCAPE: PostMessageW(g_heldButton, WM_KEYDOWN, VK_ESCAPE, 0); break;
        case QUIT: PostQuitMessage(7); break;
        case CAPTURE_LOST: SetTimer(nullptr, 0, 150, HeldTakeCapture); break;
        case FOCUS_LOST: SetTimer(nullptr, 0, 150, HeldMoveFocus); break;
        case WINDOW_GONE: SetTimer(nullptr, 0, 150, HeldDestroy); break;
        }
        // Without its end the loop would run on: the safety ends it after 3 s.
        UINT_PTR safety = SetTimer(nullptr, 0, 3000, HeldSafety);
        DWORD t0 = GetTickCount();
        CtlRunHeldRepeat(h.ctx, nullptr, &control, g_heldButton, c.start);
        DWORD took = GetTickCount() - t0;
        KillTimer(nullptr, safety);
        EXPECT_LT(took, 2000u) << c.name << ": the held repeat did not end";
        EXPECT_NE(GetCapture(), g_heldButton) << c.name << ": the capture was kept";
        MSG m;
        BOOL quit = PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        EXPECT_EQ(quit != 0, c.end == QUIT) << c.name;
        if (quit) {
            EXPECT_EQ(m.wParam, 7u);
        }
        if (GetCapture())
            ReleaseCapture();
        if (IsWindow(g_heldButton))
            DestroyWindow(g_heldButton);
        DestroyWindow(g_heldOther);
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&m);
    }
}

// ---- the live sheet ------------------------------------------------------------------------------

// Page indexes of the document sheet and the controls used here.
enum { BASIC = 1, LAYOUT = 2, JOB = 5 };
enum {
    ID_PORTRAIT = 2001, ID_LANDSCAPE = 2002, ID_ORIENTATION_PICTURE = 2025, ID_COPIES = 2030,
    ID_BOOKLET = 2044, ID_MARGIN = 2049, ID_MARGIN_UP = 2056, ID_MARGIN_DOWN = 2057, ID_UNIT_MM = 2392,
    ID_UNIT_INCH = 2393, ID_USER_ID = 2110, ID_PRINT_ON = 2053, ID_COLLATE = 2031,
};
const int32_t kMarginStep = 47;   // dots per step of the margin's step buttons
const int32_t kMarginMax = 2362;  // the model's range: 0 to 50 mm at 1200 dpi

struct ControlSheet : LiveSheet {
    HandContext h;                 // item records to read the returned device mode with
    ItmRaw Out(uint16_t id) { return ItmLoadBlockRaw((const SettingsBlock *)run.out, ItmFindRecord(h.ctx, id)); }
    // The text a length edit shows for dots in the hand context's display unit.
    std::wstring Shown(int32_t dots)
    {
        wchar_t text[CTL_FIXED_TEXT_CHARS];
        CtlFormatFixedPoint(text, UnitIsMetric(h.ctx) ? 10 : 100, UnitDotsToDisplay(h.ctx, 0, dots), h.ctx);
        return text;
    }
    // The focus in the edit, as a user types (an edit without the focus shows its item again at
    // each refresh of the page).
    static void Focus(HWND edit) { SendMessageW(GetParent(edit), WM_NEXTDLGCTL, (WPARAM)edit, TRUE); }
    // Keys typed one by one at the end of the edit's text.
    static void Type(HWND edit, const wchar_t *keys)
    {
        Focus(edit);
        for (const wchar_t *k = keys; *k; k++) {
            SendMessageW(edit, EM_SETSEL, 0x7FFF, 0x7FFF);
            SendMessageW(edit, WM_CHAR, *k, 0);
        }
        Sleep(50); // a taken-back key arrives as a posted backspace
    }
    static void Retype(HWND edit, const wchar_t *keys)
    {
        Focus(edit);
        SendMessageW(edit, WM_SETTEXT, 0, (LPARAM)L"");
        Type(edit, keys);
    }
    // Shows the page again, so every control shows its item as it is now.
    HWND Reshow(int index)
    {
        Page(index == 0 ? 1 : 0);
        return Page(index);
    }
};

// A label that heads a combo shows and hides with it as the model's rules show and hide the
// combo: the Covers page's cover source is offered only while the cover is printed on.
TEST_F(ControlSheet, ALabelShowsAndHidesWithTheComboItHeads)
{
    enum { COVERS = 4, ID_SOURCE_LABEL = 2293, ID_SOURCE = 2701, ID_PRINT_ON_COVER = 2702 };
    HWND page = Page(COVERS);
    ASSERT_NE(page, nullptr);
    HWND label = GetDlgItem(page, ID_SOURCE_LABEL), source = GetDlgItem(page, ID_SOURCE);
    HWND printOn = GetDlgItem(page, ID_PRINT_ON_COVER);
    ASSERT_TRUE(label && source && printOn);
    LRESULT count = SendMessageW(printOn, CB_GETCOUNT, 0, 0);
    ASSERT_GE(count, 2);
    LRESULT off = SendMessageW(printOn, CB_GETITEMDATA, 0, 0);
    LRESULT on = SendMessageW(printOn, CB_GETITEMDATA, 1, 0);
    struct Step {
        LRESULT option;
        bool shown;
        const char *what;
    } steps[] = {{on, true, "the cover printed on: its source offered"},
                 {off, false, "no cover: no source"},
                 {on, true, "the cover again"}};
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        SheetChooseByData(page, printOn, step.option);
        EXPECT_EQ(IsWindowVisible(source) != FALSE, step.shown) << "the combo";
        EXPECT_EQ(IsWindowVisible(label) != FALSE, step.shown) << "its label";
    }
}

// A check box, a radio button and a copies edit changed through their messages come back in the
// device mode after OK; keys other than digits never reach the copies edit.
TEST_F(ControlSheet, CheckRadioAndNumberReachTheDeviceMode)
{
    HWND basic = Page(BASIC);
    ASSERT_NE(basic, nullptr);
    // The radio buttons stand for their option values: the one of the item's value is on.
    bool landscape = SendMessageW(GetDlgItem(basic, ID_LANDSCAPE), BM_GETCHECK, 0, 0) == BST_CHECKED;
    EXPECT_NE(SendMessageW(GetDlgItem(basic, ID_PORTRAIT), BM_GETCHECK, 0, 0) == BST_CHECKED, landscape);
    SendMessageW(GetDlgItem(basic, landscape ? ID_PORTRAIT : ID_LANDSCAPE), BM_CLICK, 0, 0);
    HWND copies = GetDlgItem(basic, ID_COPIES);
    EXPECT_EQ(Text(copies), L"1");
    Retype(copies, L"1x2.-,");
    EXPECT_EQ(Text(copies), L"12.") << "only digits and the decimal mark pass, up to the digit count";
    Retype(copies, L"4");
    SendMessageW(copies, WM_KEYDOWN, VK_UP, 0);   // one step: 5
    HWND booklet = GetDlgItem(Page(LAYOUT), ID_BOOKLET);
    LRESULT before = SendMessageW(booklet, BM_GETCHECK, 0, 0);
    SendMessageW(booklet, BM_CLICK, 0, 0);
    Ok();
    EXPECT_EQ(Out(ITEM_ndmFuncSelectBooklet), before == BST_CHECKED ? 0u : 1u);
    EXPECT_EQ(run.out->dmOrientation, landscape ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE);
    EXPECT_EQ(run.out->dmCopies, 5);
}

// Labels bound to label nodes show the text the current settings choose, and follow a change:
// the print size after the paper to print on, the sorting note after the collate check box.
TEST_F(ControlSheet, LabelNodesShowTheTextOfTheSettings)
{
    struct Case {
        int control;
        bool combo;
        const wchar_t *texts[2];
    } cases[] = {
        {ID_PRINT_ON, true, {L"Printed at the document size", L"Scaled to the paper chosen to print on"}},
        {ID_COLLATE, false, {L"Each page's copies are printed together.", L"Sets are collated in the printer."}},
    };
    HWND basic = Page(BASIC);
    ASSERT_NE(basic, nullptr);
    for (const Case &c : cases) {
        // The label is the page's text that shows one of its node's texts.
        HWND label = nullptr;
        for (HWND w = GetWindow(basic, GW_CHILD); w && !label; w = GetWindow(w, GW_HWNDNEXT))
            if (Text(w) == c.texts[0] || Text(w) == c.texts[1])
                label = w;
        ASSERT_NE(label, nullptr) << "no label shows " << testing::PrintToString(std::wstring(c.texts[0]));
        std::wstring before = Text(label);
        HWND control = GetDlgItem(basic, c.control);
        ASSERT_NE(control, nullptr);
        if (c.combo) {
            LRESULT at = SendMessageW(control, CB_GETCURSEL, 0, 0);
            SendMessageW(control, CB_SETCURSEL, at == 0 ? 1 : 0, 0);
            SendMessageW(basic, WM_COMMAND, MAKEWPARAM(c.control, CBN_SELCHANGE), (LPARAM)control);
        } else {
            SendMessageW(control, BM_CLICK, 0, 0);
        }
        std::wstring after = Text(label);
        EXPECT_NE(after, before);
        EXPECT_TRUE(after == c.texts[0] || after == c.texts[1]) << testing::PrintToString(after);
    }
}

// The orientation picture answers the hit test as a client area (a static control would let the
// pointer through); a click on it steps its item to the next option.
TEST_F(ControlSheet, PictureClickCyclesItsItem)
{
    HWND basic = Page(BASIC);
    HWND picture = GetDlgItem(basic, ID_ORIENTATION_PICTURE);
    ASSERT_NE(picture, nullptr);
    // Painted by the control window procedure, which never lets the static control paint over it.
    RedrawWindow(picture, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(picture, &update, FALSE));
    RECT screen;
    GetWindowRect(picture, &screen);
    EXPECT_EQ(SendMessageW(picture, WM_NCHITTEST, 0, MAKELPARAM(screen.left + 2, screen.top + 2)), HTCLIENT);
    bool landscape = SendMessageW(GetDlgItem(basic, ID_LANDSCAPE), BM_GETCHECK, 0, 0) == BST_CHECKED;
    PostMessageW(picture, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    PostMessageW(picture, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    // A release outside the picture is no click.
    PostMessageW(picture, WM_LBUTTONUP, 0, MAKELPARAM(500, 500));
    Sleep(200);
    Ok();
    EXPECT_EQ(run.out->dmOrientation, landscape ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE);
}

// The binding margin holds 1200-dpi dots and is shown in 0.1 mm or 0.01 inch.
TEST_F(ControlSheet, LengthEditShowsTheDisplayUnitAndKeepsItsLimits)
{
    HWND layout = Page(LAYOUT);
    ASSERT_NE(layout, nullptr);
    // The queue keeps what an earlier sheet chose: start in millimetres at 0.
    SendMessageW(GetDlgItem(layout, ID_UNIT_MM), BM_CLICK, 0, 0);
    HWND margin = GetDlgItem(layout, ID_MARGIN);
    ASSERT_NE(margin, nullptr);
    Retype(margin, L"0");
    Retype(margin, L"12.5");
    int32_t dots = UnitDisplayToDots(h.ctx, 0, 125);   // the hand context shows millimetres
    EXPECT_GT(dots, 580);
    // More than the item's 16 bits hold is taken back at once (700 mm is 33070 dots).
    Retype(margin, L"700");
    EXPECT_EQ(Text(margin), L"70");
    Retype(margin, L"12.5");
    // Inches: the edit shows the same length in hundredths of an inch.
    SendMessageW(GetDlgItem(layout, ID_UNIT_INCH), BM_CLICK, 0, 0);
    ItmSetRaw(h.ctx, ITEM_ndmDspUnit, 1);
    layout = Reshow(LAYOUT);
    margin = GetDlgItem(layout, ID_MARGIN);
    EXPECT_EQ(Text(margin), Shown(dots));
    // Down steps one display unit; Up stops at the range's maximum.
    Retype(margin, L"1.00");
    SendMessageW(margin, WM_KEYDOWN, VK_DOWN, 0);
    layout = Reshow(LAYOUT);
    margin = GetDlgItem(layout, ID_MARGIN);
    EXPECT_EQ(Text(margin), L"0.99");
    Retype(margin, L"1.96");
    SendMessageW(margin, WM_KEYDOWN, VK_UP, 0);
    SendMessageW(margin, WM_KEYDOWN, VK_UP, 0);
    layout = Reshow(LAYOUT);
    margin = GetDlgItem(layout, ID_MARGIN);
    // 2362 dots are 1.968 inches: the edit shows its range's maximum rounded inward.
    EXPECT_EQ(Text(margin), L"1.96");
    Ok();
    EXPECT_EQ(Out(ITEM_ndmDspUnit), 1u);
    EXPECT_EQ((int32_t)Out(ITEM_ndmMarginOdd), kMarginMax);
}

// A held step button steps at once, repeats while held and stops at the release, when another
// window takes the mouse, or when the button loses the focus of a held Space. Each stage waits
// for what the sheet shows (the margin's text, the capture, the focus), never for a fixed time,
// so a slow machine only makes it slower.
TEST_F(ControlSheet, HeldStepButtonRepeatsAndStops)
{
    HWND layout = Page(LAYOUT);
    HWND up = GetDlgItem(layout, ID_MARGIN_UP), other = GetDlgItem(layout, ID_BOOKLET);
    HWND margin = GetDlgItem(layout, ID_MARGIN);
    ASSERT_NE(up, nullptr);
    ASSERT_NE(margin, nullptr);
    // Millimetres (the queue keeps what an earlier sheet chose), from 0.
    SendMessageW(GetDlgItem(layout, ID_UNIT_MM), BM_CLICK, 0, 0);
    Retype(margin, L"0");
    DWORD thread = GetWindowThreadProcessId(layout, nullptr);
    auto steps = [&]() {
        int32_t dots = UnitDisplayToDots(h.ctx, 0, CtlParseNumber(Text(margin).c_str(), 10, h.ctx));
        return (dots + kMarginStep / 2) / kMarginStep;
    };
    auto held = [&](bool keyboard) {
        GUITHREADINFO info = {sizeof info};
        GetGUIThreadInfo(thread, &info);
        return (keyboard ? info.hwndFocus : info.hwndCapture) == up;
    };
    // Waits up to 10 s for a condition of the sheet.
    auto waitFor = [](const std::function<bool()> &done) {
        for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 10000; Sleep(20))
            if (done())
                return true;
        return done();
    };
    // A press that has ended steps no more: the text stays as it is for many repeat periods
    // (the last step's text may still be on its way to the edit).
    auto settled = [&]() {
        int last = steps();
        for (DWORD since = GetTickCount(), t0 = since; GetTickCount() - t0 < 10000; Sleep(20)) {
            int now = steps();
            if (now != last) {
                last = now;
                since = GetTickCount();
            } else if (GetTickCount() - since >= 800) {
                break;
            }
        }
        return last;
    };
    ASSERT_EQ(steps(), 0);
    // The pointer rests on the button: the repeat pauses while it is elsewhere.
    RECT r;
    GetWindowRect(up, &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);

    // Held: one step at once, then repeats; released after three repeats.
    PostMessageW(up, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ASSERT_TRUE(waitFor([&] { return steps() >= 4; })) << "the held button did not repeat: " << steps();
    PostMessageW(up, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    ASSERT_TRUE(waitFor([&] { return !held(false); })) << "the release did not end the press";
    int first = settled();
    EXPECT_GE(first, 4);

    // Held again, then another control takes the mouse.
    PostMessageW(up, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ASSERT_TRUE(waitFor([&] { return steps() > first; })) << "the second press did not step";
    PostMessageW(other, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ASSERT_TRUE(waitFor([&] { return !held(false); })) << "the other control did not take the mouse";
    int second = settled();
    PostMessageW(other, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));

    // Space held on the button, then the focus moves on.
    PostMessageW(layout, WM_NEXTDLGCTL, (WPARAM)up, TRUE);
    ASSERT_TRUE(waitFor([&] { return held(true); }));
    PostMessageW(up, WM_KEYDOWN, VK_SPACE, 0);
    ASSERT_TRUE(waitFor([&] { return steps() > second; })) << "Space did not step";
    PostMessageW(layout, WM_NEXTDLGCTL, (WPARAM)other, TRUE);
    ASSERT_TRUE(waitFor([&] { return !held(true); }));
    int third = settled();
    EXPECT_LT(third, kMarginMax / kMarginStep) << "a held repeat did not stop";
    Ok();
    // The device mode holds what the edit showed last.
    EXPECT_EQ((int32_t)Out(ITEM_ndmMarginOdd), third * kMarginStep);
}

// The user ID edit takes letters and digits up to its item's size; blanks around a text are
// dropped when the edit loses the focus. (A user ID is a job item: it goes to the job-control
// module, never into the device mode.)
TEST_F(ControlSheet, TextEditFiltersItsKeysAndTrimsBlanks)
{
    HWND job = Page(JOB);
    ASSERT_NE(job, nullptr);
    HWND user = GetDlgItem(job, ID_USER_ID);
    ASSERT_NE(user, nullptr);
    Retype(user, L"ab-c_d 1");
    EXPECT_EQ(Text(user), L"abcd1");
    Type(user, L"2345678");
    EXPECT_EQ(Text(user), L"abcd1234") << "the item holds 8 characters";
    // Set as a whole, the text is taken as it is and trimmed when the focus leaves.
    SendMessageW(user, WM_SETTEXT, 0, (LPARAM)L"  ab12  ");
    SendMessageW(user, WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(Text(user), L"ab12");
    // Shown again from its item.
    job = Reshow(JOB);
    EXPECT_EQ(Text(GetDlgItem(job, ID_USER_ID)), L"ab12");
    Ok();
}

// A paper type picked in the combo of the preset page or of the basic page stays picked, shows
// on the other page, and comes back in the device mode after OK. (A change on the preset page
// reloads the first shipped preset around the page's own settings, and that preset asks for
// two-sided printing: these paper types can be turned, so no rule takes them back.)
// A dialog procedure that answers no message: what the system gives a template's controls.
INT_PTR CALLBACK AnswersNothing(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

// The item height of an owner-drawn list (LB_GETITEMHEIGHT) or combo (CB_GETITEMHEIGHT).
LRESULT ItemHeight(HWND dialog, int id)
{
    HWND control = GetDlgItem(dialog, id);
    wchar_t cls[16] = {};
    GetClassNameW(control, cls, 16);
    return SendMessageW(control, _wcsicmp(cls, L"ListBox") == 0 ? LB_GETITEMHEIGHT : CB_GETITEMHEIGHT, 0, 0);
}

// The height the same control has in the page's template run by a procedure that answers
// nothing (the template from the module the page was made from, on a hidden window of the
// test's thread).
LRESULT SystemItemHeight(HWND page, uint16_t templateId, int id, DLGPROC proc = AnswersNothing)
{
    HINSTANCE module = (HINSTANCE)GetWindowLongPtrW(page, GWLP_HINSTANCE);
    HWND host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND plain = CreateDialogParamW(module, MAKEINTRESOURCEW(templateId), host, proc, 0);
    LRESULT height = plain ? ItemHeight(plain, id) : -1;
    DestroyWindow(host);
    return height;
}

// The owner-drawn lists and combos of the sheet's pages take their item height from the driver's
// table as the pages are made (the preset list its thumbnails' 107 pixels, the quality sets'
// list 42, the setting combos 14); a combo the table does not name keeps the system's height.
TEST_F(ControlSheet, OwnerDrawnListsAndCombosTakeTheTablesItemHeight)
{
    enum { PRESET_TAB = 1001, QUALITY_TAB = 1006 };
    HWND presets = Page(0);
    HWND quality = PageCarrying(2134, 2120);
    ASSERT_NE(presets, nullptr);
    ASSERT_NE(quality, nullptr);
    ASSERT_NE(GetDlgItem(presets, 2001), nullptr);
    struct Case {
        HWND page;
        uint16_t templateId;
        int id;
        LRESULT height; // 0: the system's
    } cases[] = {
        {presets, PRESET_TAB, 2001, 107}, {quality, QUALITY_TAB, 2134, 42}, {presets, PRESET_TAB, 2005, 14},
        {presets, PRESET_TAB, 2017, 14},  {presets, PRESET_TAB, 2010, 14},  {quality, QUALITY_TAB, 2120, 14},
        {quality, QUALITY_TAB, 2121, 14}, {presets, PRESET_TAB, 2011, 0},   {presets, PRESET_TAB, 2023, 0},
        {quality, QUALITY_TAB, 2212, 0},  {quality, QUALITY_TAB, 2282, 0},
    };
    for (const Case &k : cases) {
        ASSERT_NE(GetDlgItem(k.page, k.id), nullptr) << k.id;
        LRESULT system = SystemItemHeight(k.page, k.templateId, k.id);
        ASSERT_GT(system, 0) << k.id;
        EXPECT_EQ(ItemHeight(k.page, k.id), k.height ? k.height : system) << k.id;
        if (k.height) {
            EXPECT_NE(system, k.height) << k.id << ": the system's height proves nothing";
        }
    }
}

// A control the table names with 0 x 0 keeps the system's size, though a later row names it
// too: the drives combo of a file-dialog page run by the page procedure, before any context.
TEST_F(ControlSheet, TheEmptyRowOfTheItemHeightTableKeepsTheSystemsSize)
{
    enum { FOLDER_DIALOG = 4015, DRIVES = 1137 };
    HWND presets = Page(0);
    ASSERT_NE(presets, nullptr);
    LRESULT system = SystemItemHeight(presets, FOLDER_DIALOG, DRIVES);
    ASSERT_GT(system, 0);
    EXPECT_NE(system, 14) << "the later row's height cannot be told apart";
    EXPECT_EQ(SystemItemHeight(presets, FOLDER_DIALOG, DRIVES, DlgPageProc), system);
}

TEST_F(ControlSheet, PaperTypeComboKeepsThePickedType)
{
    enum { PRESETS = 0, ID_PRESET_MEDIA = 2005, ID_BASIC_MEDIA = 2019 };
    enum { THICK = 2144, RECYCLED = 2143, CARDSTOCK = 2150 };
    struct Pick {
        int page, combo, otherPage, otherCombo;
        uint32_t option;
    } picks[] = {
        {PRESETS, ID_PRESET_MEDIA, BASIC, ID_BASIC_MEDIA, THICK},
        {BASIC, ID_BASIC_MEDIA, PRESETS, ID_PRESET_MEDIA, RECYCLED},
        {PRESETS, ID_PRESET_MEDIA, BASIC, ID_BASIC_MEDIA, CARDSTOCK},
    };
    auto entryOf = [](HWND combo, uint32_t option) {
        LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; i++)
            if ((uint32_t)SendMessageW(combo, CB_GETITEMDATA, i, 0) == option)
                return i;
        return (LRESULT)-1;
    };
    for (const Pick &p : picks) {
        HWND page = Page(p.page);
        ASSERT_NE(page, nullptr) << p.option;
        HWND combo = GetDlgItem(page, p.combo);
        ASSERT_NE(combo, nullptr) << p.option;
        LRESULT entry = entryOf(combo, p.option);
        if (entry < 0) {
            ADD_FAILURE() << p.option << ": not listed";
            continue;
        }
        SendMessageW(combo, CB_SETCURSEL, entry, 0);
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(p.combo, CBN_SELCHANGE), (LPARAM)combo);
        Sleep(100);
        EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), entry) << p.option << ": taken back";
        HWND other = Page(p.otherPage);
        ASSERT_NE(other, nullptr);
        HWND otherCombo = GetDlgItem(other, p.otherCombo);
        EXPECT_EQ(SendMessageW(otherCombo, CB_GETCURSEL, 0, 0), entryOf(otherCombo, p.option))
            << p.option << ": the other page shows another type";
    }
    Ok();
    ItmSetValue(h.ctx, ITEM_ndmMediaType, picks[2].option);
    EXPECT_EQ(Out(ITEM_ndmMediaType), ItmGetRaw(h.ctx, ITEM_ndmMediaType));
    EXPECT_NE(Out(ITEM_ndmMediaType), 0u) << "plain paper";
}

// A sheet closed with Cancel hands none of its edits on: the same sheet opened again at once
// (inside the lifetime of the context cache) shows the settings as they were. The document
// sheet's fold switch and the device sheet's paper bank (its tray list) are changed and cancelled.
TEST(CancelledSheet, LeavesNoEditForTheNextSheet)
{
    ASSERT_TRUE(NovxInstallTestPrinter());
    enum { FINISHING = 3, OPTIONS = 0, ID_FOLD = 2094, ID_OPTIONS = 2164, ID_TRAYS = 2166 };
    const uint16_t kBankKey = 273;
    // What each sheet shows of the setting, and how it is changed.
    auto foldShown = [](HWND page) { return (int)SendMessageW(GetDlgItem(page, ID_FOLD), BM_GETCHECK, 0, 0); };
    auto foldChange = [](HWND page) { SendMessageW(GetDlgItem(page, ID_FOLD), BM_CLICK, 0, 0); };
    auto traysShown = [](HWND page) { return (int)SendMessageW(GetDlgItem(page, ID_TRAYS), LVM_GETITEMCOUNT, 0, 0); };
    auto bankChange = [&](HWND page) {
        HWND options = GetDlgItem(page, ID_OPTIONS);
        LRESULT count = SendMessageW(options, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; i++)
            if ((uint16_t)SendMessageW(options, LB_GETITEMDATA, i, 0) == kBankKey) {
                SendMessageW(options, LB_SETCURSEL, (WPARAM)i, 0);
                SendMessageW(options, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
            }
    };
    struct Case {
        bool device;
        int page;
        std::function<int(HWND)> shown;
        std::function<void(HWND)> change;
        const char *what;
    } cases[] = {
        {false, FINISHING, foldShown, foldChange, "fold switch of the document sheet"},
        {true, OPTIONS, traysShown, bankChange, "paper bank of the device sheet"},
    };
    for (const Case &c : cases) {
        int first = -1, edited = -1, again = -1;
        for (int round = 0; round < 2; round++) {
            NovxPrinter printer;
            NovxSheetRun run;
            ASSERT_TRUE(c.device ? NovxStartDeviceSheet(&run, printer.handle)
                                 : NovxStartDocumentSheet(&run, printer.handle));
            HWND sheet = NovxWaitForSheet();
            ASSERT_NE(sheet, nullptr) << c.what;
            HWND page = NovxSelectSheetPage(sheet, c.page);
            EXPECT_NE(page, nullptr) << c.what;
            if (page && round == 0) {
                first = c.shown(page);
                c.change(page);
                edited = c.shown(page);
            } else if (page) {
                again = c.shown(page);
            }
            NovxPressSheetButton(sheet, IDCANCEL);
            EXPECT_TRUE(NovxFinishSheet(&run)) << c.what;
            free(run.out);
        }
        EXPECT_NE(edited, first) << c.what << ": the change did not show";
        EXPECT_EQ(again, first) << c.what << ": the cancelled change came back";
    }
}


} // namespace
