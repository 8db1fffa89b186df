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

// ---- the user quality sets on the live print-quality page ---------------------------------------

#include "sheet_fixture.h"
#include "dm_merge.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_getters.h"
#include "itm_names.h"
#include "path.h"
#include "pst.h"
#include "rule.h"
#include "sys.h"
#include <string>

namespace {

enum { QUALITY_PAGE = 6, ID_USE_SET = 2133, ID_SETS = 2134, ID_REGISTER = 2136 };
enum { ID_BRIGHTNESS = 2137, DISK_LIMIT_DIALOG = 4029 };
// The utility page, known by its version and service buttons, and its disk limit button.
enum { ID_UTILITY_VERSION = 2177, ID_UTILITY_SERVICE = 2222, ID_DISK_LIMIT = 2176 };
enum { MODE_AUTO = 2122, MODE_PHOTO = 2126, MODE_TEXT = 2127, MODE_CAD = 2128 };
const int kModeButtons[] = {MODE_AUTO, MODE_PHOTO, MODE_TEXT, MODE_CAD};

// Three user quality sets, each with a brightness of its own.
struct UserSet {
    int k;
    int brightness;
};
const UserSet kSets[] = {{1, 10}, {2, -20}, {5, 30}};

struct QualitySetSheet : LiveSheet {
    DriverContext *ctx = nullptr;
    HWND quality = nullptr;
    std::wstring kept[3], keptNames[3];

    static std::wstring Key(int k, const wchar_t *suffix = L"")
    {
        return L"QualityList" + std::to_wstring(k) + suffix;
    }
    std::wstring Read(const std::wstring &key)
    {
        wchar_t text[MAX_PATH] = {};
        IniReadString(IniGetPrinterSection(ctx), key.c_str(), L"", text, MAX_PATH, PathGetPrinterIni(ctx));
        return text;
    }
    void Write(const std::wstring &key, const std::wstring &value)
    {
        IniWriteString(IniGetPrinterSection(ctx), key.c_str(), value.empty() ? nullptr : value.c_str(),
                       PathGetPrinterIni(ctx));
    }
    void SetUp() override
    {
        SysLibraryAttach();
        ctx = CtxOpenWithFlags(printer.handle, printer.handle, 1, CTX_KIND_GENERAL);
        ASSERT_NE(ctx, nullptr);
        ItmRaw storedSet = ItmGetRaw(ctx, ITEM_ndmUserPrintMacro), storedBrightness = ItmGetRaw(ctx, ITEM_ndmBrightness);
        // Each set saved from the queue's settings with its own brightness, name and number (as
        // the register button saves it).
        for (int i = 0; i < 3; i++) {
            const UserSet &s = kSets[i];
            kept[i] = Read(Key(s.k));
            keptNames[i] = Read(Key(s.k, L"Name"));
            wchar_t path[MAX_PATH];
            std::wstring file = L"qsettest" + std::to_wstring(s.k) + L".nsq";
            ASSERT_TRUE(PstGetQualityFilePath(path, file.c_str(), MAX_PATH, ctx));
            Write(Key(s.k), path);
            ItmSetValue(ctx, ITEM_ndmBrightness, (ItmRaw)(int64_t)s.brightness);
            ItmSetRaw(ctx, ITEM_ndmUserPrintMacro, 32u + s.k);
            ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmUserSetName), (L"Set " + std::to_wstring(s.k)).c_str());
            ASSERT_TRUE(PstSaveQualitySetAt(ctx, s.k)) << s.k;
        }
        ItmSetRaw(ctx, ITEM_ndmUserPrintMacro, storedSet); // the queue's own settings again
        ItmSetRaw(ctx, ITEM_ndmBrightness, storedBrightness);
        LiveSheet::SetUp();
        quality = Page(QUALITY_PAGE);
        ASSERT_NE(quality, nullptr);
        ASSERT_NE(GetDlgItem(quality, ID_SETS), nullptr) << "the print-quality page carries the set list";
    }
    void TearDown() override
    {
        LiveSheet::TearDown();
        if (ctx) {
            for (int i = 0; i < 3; i++) {
                std::wstring file = Read(Key(kSets[i].k));
                if (!file.empty() && file != kept[i])
                    DeleteFileW(file.c_str());
                Write(Key(kSets[i].k), kept[i]);
                Write(Key(kSets[i].k, L"Name"), keptNames[i]);
            }
            CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
        }
        SysLibraryDetach();
    }
    HWND Sets() { return GetDlgItem(quality, ID_SETS); }
    // The print-mode button that is checked (0 for none or more than one), once the page has
    // handled what was posted to it.
    int Mode()
    {
        Sleep(150); // the refresh the page posted itself
        int on = 0, n = 0;
        for (int id : kModeButtons)
            if (IsDlgButtonChecked(quality, id) == BST_CHECKED)
                on = id, n++;
        return n == 1 ? on : 0;
    }
    void Click(int id)
    {
        SendMessageW(quality, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(quality, id));
    }
    void Pick(int row)
    {
        SendMessageW(Sets(), LB_SETCURSEL, (WPARAM)row, 0);
        SendMessageW(quality, WM_COMMAND, MAKEWPARAM(ID_SETS, LBN_SELCHANGE), (LPARAM)Sets());
    }
};

// The page lists the eight sets by their keys; a print mode is chosen by its own button.
TEST_F(QualitySetSheet, ListsTheEightSetsAndTheModeButtonsStoreTheirModes)
{
    ASSERT_EQ(SendMessageW(Sets(), LB_GETCOUNT, 0, 0), 8);
    for (int row = 0; row < 8; row++) {
        wchar_t key[64] = {};
        LoadStringW(ResLoadLanguageDll(ctx), (UINT)SendMessageW(Sets(), LB_GETITEMDATA, (WPARAM)row, 0), key, 64);
        EXPECT_EQ(std::wstring(key), Key(row)) << row;
    }
    // The row of the set the queue's settings store (32 + k), none for another value.
    ItmRaw stored = ItmGetRaw(ctx, ITEM_ndmUserPrintMacro);
    EXPECT_EQ(SendMessageW(Sets(), LB_GETCURSEL, 0, 0), stored >= 32 && stored < 40 ? (LRESULT)stored - 32 : LB_ERR);
    int modes[] = {MODE_AUTO, MODE_PHOTO, MODE_TEXT, MODE_CAD};
    EXPECT_EQ(Mode(), modes[ItmGetRaw(ctx, ITEM_ndmPrintMacro) & 3]);
    for (int id : {MODE_CAD, MODE_PHOTO, MODE_TEXT}) {
        Click(id);
        EXPECT_EQ(Mode(), id);
    }
    Ok();
    ASSERT_EQ(DmMerge(ctx, run.out, DM_MERGE_IN_BUFFER), 1);
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmPrintMacro), 2u) << "text mode";
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmUseUserMacro), 0u);
}

// Picking a set loads it (the brightness follows each set's own) and keeps the mode buttons;
// with the set in use, OK returns the set (stored as 32 + its number) in the device mode.
// Leaving the set keeps the print mode its button shows.
TEST_F(QualitySetSheet, PickingASetLoadsItAndOkReturnsTheSetInUse)
{
    HWND brightness = GetDlgItem(quality, 2137);
    Click(MODE_CAD);
    for (const UserSet &s : kSets) {
        SCOPED_TRACE(s.k);
        Pick(s.k);
        EXPECT_EQ(Mode(), MODE_CAD);
        EXPECT_EQ(SendMessageW(Sets(), LB_GETCURSEL, 0, 0), s.k) << "the row stays chosen after the refresh";
        EXPECT_EQ((int)SendMessageW(brightness, SBM_GETPOS, 0, 0), s.brightness);
    }
    Pick(2);
    HWND use = GetDlgItem(quality, ID_USE_SET);
    SendMessageW(use, BM_SETCHECK, BST_CHECKED, 0);
    Click(ID_USE_SET);
    EXPECT_EQ(Mode(), MODE_CAD);
    EXPECT_EQ((int)SendMessageW(brightness, SBM_GETPOS, 0, 0), -20);
    Ok();
    ASSERT_EQ(DmMerge(ctx, run.out, DM_MERGE_IN_BUFFER), 1);
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmUseUserMacro), 1u);
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmUserPrintMacro), 32u + 2u) << "set 2, kept by the merge";
    EXPECT_EQ(ItmGetUserMacroIndex(ctx), 2);
    EXPECT_EQ((int32_t)ItmGetValue(ctx, ITEM_ndmBrightness), -20);
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmPrintMacro), 3u) << "CAD";
}

TEST_F(QualitySetSheet, LeavingTheSetKeepsThePrintModeOfItsButton)
{
    Pick(5);
    HWND use = GetDlgItem(quality, ID_USE_SET);
    SendMessageW(use, BM_SETCHECK, BST_CHECKED, 0);
    Click(ID_USE_SET);
    Click(MODE_PHOTO);
    SendMessageW(use, BM_SETCHECK, BST_UNCHECKED, 0);
    Click(ID_USE_SET);
    EXPECT_EQ(Mode(), MODE_PHOTO);
    Ok();
    ASSERT_EQ(DmMerge(ctx, run.out, DM_MERGE_IN_BUFFER), 1);
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmUseUserMacro), 0u);
    EXPECT_EQ(ItmGetUserMacroIndex(ctx), -1);
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmPrintMacro), 1u) << "photo";
}

// No control of the disk limit dialog has a node of the shipped model; opening it does not set
// the sheet's settings up again: a brightness moved on the print-quality page while a set is in
// use (setting up again loaded the set over it) is still there after the dialog is cancelled,
// and after OK.
TEST_F(QualitySetSheet, ABrightnessMovedOnThePageOutlivesACancelledDialogOfAnotherPage)
{
    PageDescriptor *diskLimit = ItmFindPage(ctx, DISK_LIMIT_DIALOG);
    ASSERT_NE(diskLimit, nullptr);
    for (uint16_t c = 0; c < diskLimit->controlCount; c++) {
        int16_t keyword = diskLimit->controls[c].keywordId;
        EXPECT_TRUE(keyword <= 0 || !RuleGetKeywordNode(ctx, (uint16_t)keyword)) << diskLimit->controls[c].controlId;
    }
    Pick(2);
    HWND use = GetDlgItem(quality, ID_USE_SET);
    SendMessageW(use, BM_SETCHECK, BST_CHECKED, 0);
    Click(ID_USE_SET);
    HWND brightness = GetDlgItem(quality, ID_BRIGHTNESS);
    ASSERT_EQ((int)SendMessageW(brightness, SBM_GETPOS, 0, 0), -20);
    SendMessageW(quality, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, (WORD)7), (LPARAM)brightness);
    ASSERT_EQ((int)SendMessageW(brightness, SBM_GETPOS, 0, 0), 7);

    HWND utility = PageCarrying(ID_UTILITY_VERSION, ID_UTILITY_SERVICE);
    ASSERT_NE(utility, nullptr) << "the utility page";
    ASSERT_TRUE(OpensAndCancels(utility, ID_DISK_LIMIT, L"Disk Limit")) << "the disk limit dialog opens and closes";
    // The print-quality page shows the settings again, every control.
    ASSERT_EQ(Page(QUALITY_PAGE), quality);
    RedrawWindow(quality, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Sleep(150);
    EXPECT_EQ((int)SendMessageW(brightness, SBM_GETPOS, 0, 0), 7);
    EXPECT_EQ(IsDlgButtonChecked(quality, ID_USE_SET), BST_CHECKED);
    Ok();
    ASSERT_EQ(DmMerge(ctx, run.out, DM_MERGE_IN_BUFFER), 1);
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmUseUserMacro), 1u);
    EXPECT_EQ((int32_t)ItmGetValue(ctx, ITEM_ndmBrightness), 7);
}

} // namespace

// ---- registering the current settings as a user quality set -------------------------------------

namespace {

enum { ID_SLOTS = 2457, ID_SET_NAME = 2455, FREE_SLOT = 7 };

// The sets' slots the registering tests may write besides the fixture's: kept and put back.
struct QualitySetRegister : QualitySetSheet {
    std::wstring keptCount, keptFree, keptFreeName;
    void SetUp() override
    {
        QualitySetSheet::SetUp();
        if (HasFatalFailure())
            return;
        keptCount = Read(L"QualityCount");
        keptFree = Read(Key(FREE_SLOT));
        keptFreeName = Read(Key(FREE_SLOT, L"Name"));
        Write(Key(FREE_SLOT), L"");
        Write(Key(FREE_SLOT, L"Name"), L"");
    }
    void TearDown() override
    {
        if (ctx) {
            std::wstring file = Read(Key(FREE_SLOT));
            if (!file.empty() && file != keptFree)
                DeleteFileW(file.c_str());
            Write(Key(FREE_SLOT), keptFree);
            Write(Key(FREE_SLOT, L"Name"), keptFreeName);
            Write(L"QualityCount", keptCount);
        }
        QualitySetSheet::TearDown();
    }
    // The register button pressed with the list's row chosen: the dialog of the new set.
    HWND Register()
    {
        Press(quality, ID_REGISTER);
        return WaitForDialog(L"Save Settings");
    }
    static void ChooseSlot(HWND dialog, int k)
    {
        HWND slots = GetDlgItem(dialog, ID_SLOTS);
        SendMessageW(slots, LB_SETCURSEL, (WPARAM)k, 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(ID_SLOTS, LBN_SELCHANGE), (LPARAM)slots);
    }
    void Close(HWND dialog, int button)
    {
        Press(dialog, button);
        ASSERT_TRUE(Closes(dialog));
        Sleep(150); // the page's refresh
    }
    // The stored set k's brightness and name, as a load reads them.
    std::pair<int, std::wstring> Stored(int k)
    {
        wchar_t name[64] = {};
        ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmUserSetName), L"");
        EXPECT_TRUE(PstLoadQualitySetAt(ctx, k)) << k;
        ItmGetText(ctx, ItmFindRecord(ctx, ITEM_wdmUserSetName), name);
        return {(int)(int32_t)ItmGetValue(ctx, ITEM_ndmBrightness), name};
    }
    // Pixels of list row k right of its picture that are not the row's background: the set's
    // name drawn there.
    int NamePixels(int k)
    {
        HWND list = Sets();
        SendMessageW(list, LB_SETTOPINDEX, (WPARAM)k, 0);
        RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        Sleep(50);
        RECT r = {};
        SendMessageW(list, LB_GETITEMRECT, (WPARAM)k, (LPARAM)&r);
        HDC dc = GetDC(list);
        std::vector<COLORREF> pixels;
        for (int y = r.top + 2; y < r.bottom - 2; y++)
            for (int x = r.left + (r.bottom - r.top) + 12; x < r.right - 2; x++)
                pixels.push_back(GetPixel(dc, x, y));
        ReleaseDC(list, dc);
        COLORREF back = pixels.empty() ? 0 : pixels.back();
        int n = 0;
        for (COLORREF c : pixels)
            n += c != back;
        return n;
    }
};

// A free slot gets a settings file of its own with the current settings (those of the row
// chosen when the button was pressed) and the name typed; the list shows the set's name, and a
// set picked from the list and used returns in the device mode.
TEST_F(QualitySetRegister, AFreeSlotStoresTheSetAndTheListShowsItsName)
{
    EXPECT_EQ(NamePixels(FREE_SLOT), 0) << "a free slot shows no name";
    Pick(1);
    HWND dialog = Register();
    ASSERT_NE(dialog, nullptr) << "the register button opens the dialog of the new set";
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, ID_SLOTS), LB_GETCOUNT, 0, 0), 8);
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, ID_SLOTS), LB_GETCURSEL, 0, 0), 1) << "the chosen row's slot first";
    EXPECT_EQ(Text(GetDlgItem(dialog, ID_SET_NAME)), L"Set 1");
    ChooseSlot(dialog, FREE_SLOT);
    Type(dialog, ID_SET_NAME, L"Evening", ID_SLOTS);
    Close(dialog, IDOK);

    std::wstring file = Read(Key(FREE_SLOT));
    ASSERT_FALSE(file.empty()) << "the free slot has a file now";
    EXPECT_NE(GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES);
    for (const UserSet &s : kSets)
        EXPECT_NE(file, Read(Key(s.k))) << "a file of its own";
    EXPECT_EQ(Read(Key(FREE_SLOT, L"Name")), L"Evening");
    EXPECT_GE(IniReadInt(IniGetPrinterSection(ctx), L"QualityCount", 0, PathGetPrinterIni(ctx)), FREE_SLOT + 1)
        << "the set is counted";
    EXPECT_EQ(Stored(FREE_SLOT), std::make_pair(10, std::wstring(L"Evening")));
    EXPECT_EQ(SendMessageW(Sets(), LB_GETCURSEL, 0, 0), FREE_SLOT);
    EXPECT_GT(NamePixels(FREE_SLOT), 20) << "the list shows the set's name";

    // Picked from the list and used, the set returns as set 7.
    Pick(5);
    EXPECT_EQ((int)SendMessageW(GetDlgItem(quality, 2137), SBM_GETPOS, 0, 0), 30);
    Pick(FREE_SLOT);
    HWND use = GetDlgItem(quality, ID_USE_SET);
    SendMessageW(use, BM_SETCHECK, BST_CHECKED, 0);
    Click(ID_USE_SET);
    EXPECT_EQ((int)SendMessageW(GetDlgItem(quality, 2137), SBM_GETPOS, 0, 0), 10);
    Ok();
    ASSERT_EQ(DmMerge(ctx, run.out, DM_MERGE_IN_BUFFER), 1);
    EXPECT_EQ(ItmGetUserMacroIndex(ctx), FREE_SLOT);
    EXPECT_EQ((int32_t)ItmGetValue(ctx, ITEM_ndmBrightness), 10);
}

// Cancel stores nothing; OK writes the current settings over the chosen slot's set in its own
// file, and leaves every other set as it was.
TEST_F(QualitySetRegister, CancelStoresNothingAndOkOverwritesOnlyTheChosenSet)
{
    std::wstring file2 = Read(Key(2));
    Pick(5);
    HWND dialog = Register();
    ASSERT_NE(dialog, nullptr);
    ChooseSlot(dialog, 2);
    Type(dialog, ID_SET_NAME, L"Replaced", ID_SLOTS);
    Close(dialog, IDCANCEL);
    EXPECT_EQ(Read(Key(2, L"Name")), L"Set 2");
    EXPECT_EQ(Read(Key(2)), file2);
    EXPECT_TRUE(Read(Key(FREE_SLOT)).empty());
    EXPECT_EQ(Stored(2), std::make_pair(-20, std::wstring(L"Set 2")));
    EXPECT_EQ(SendMessageW(Sets(), LB_GETCURSEL, 0, 0), 5) << "the list keeps its row";

    dialog = Register();
    ASSERT_NE(dialog, nullptr);
    ChooseSlot(dialog, 2);
    Type(dialog, ID_SET_NAME, L"Replaced", ID_SLOTS);
    Close(dialog, IDOK);
    EXPECT_EQ(Read(Key(2)), file2) << "the set's own file is written again";
    EXPECT_EQ(Stored(2), std::make_pair(30, std::wstring(L"Replaced")));
    EXPECT_EQ(Stored(1), std::make_pair(10, std::wstring(L"Set 1")));
    EXPECT_EQ(Stored(5), std::make_pair(30, std::wstring(L"Set 5")));
    EXPECT_TRUE(Read(Key(FREE_SLOT)).empty());
    EXPECT_EQ(SendMessageW(Sets(), LB_GETCURSEL, 0, 0), 2);
    Ok();
    ASSERT_EQ(DmMerge(ctx, run.out, DM_MERGE_IN_BUFFER), 1);
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmUserPrintMacro), 32u + 2u) << "the list's value is the new set";
}

} // namespace
