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
#include "path.h"
#include "pst.h"
#include "sys.h"
#include <string>

namespace {

enum { QUALITY_PAGE = 6, ID_USE_SET = 2133, ID_SETS = 2134, ID_REGISTER = 2136 };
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

} // namespace
