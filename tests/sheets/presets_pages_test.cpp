// Presets and setting locks on the pages of a context the test holds: the preset maintenance
// dialog, the save dialog and the limitation dialog made from their own templates and run by the
// page procedure with the framework's entries handed to the modules, message boxes answered as
// a user would; a tab's preset combo and reload button on windows of their classes. The preset
// list is checked in the per-printer INI after each step.
#include "novx_queue_test.h"
#include "sys.h"
#include "answer_boxes.h"
#include "preset_keys.h"
#include "ctx.h"
#include "dlg.h"
#include "hook.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_format.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "path.h"
#include "pst.h"
#include "res.h"
#include "ucf_chapter.h"
#include "ucf_dialog.h"
#include "ucf_events.h"
#include "ucf_presets.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// The framework's entries with the settings-file dialog played: the import button's command
// hands over the picked list and accepts.
const UcfDialogServices *g_real;
std::wstring g_picked;
int g_pickedOffset;
LRESULT PlayedCommand(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, WPARAM wParam,
                      LPARAM lParam)
{
    if (control->controlId == 2142) {
        UcfPresetSetPickedPath(ctx, g_picked.c_str());
        UcfPresetSetPickedNameOffset(g_pickedOffset);
        ctx->work->dialogAccepted = 1;
        return 1;
    }
    return g_real->runCommand(ctx, page, control, wParam, lParam);
}
// The nested sheet of the detailed settings played: what it was opened with and the offers of
// the change-flag word at that moment; it may register a preset (paper type 4) and be accepted.
struct Opened {
    uint32_t mode;
    uint16_t page;
    uint32_t flags;
};
std::vector<Opened> g_opened;
std::wstring g_registered;
INT_PTR PlayedOpen(DriverContext *ctx, uint32_t mode, uint16_t pageId, HWND)
{
    g_opened.push_back({mode, pageId, ItmGetChangeFlags(ctx)});
    if (g_registered.empty())
        return IDCANCEL;
    DeleteFileW(g_registered.c_str());
    int n = PstGetPresetCount(ctx);
    ItmSetRaw(ctx, ITEM_ndmMediaType, 4);
    UcfPresetAppend(ctx, g_registered.c_str(), L"New", L"");
    PstSavePresetAt(ctx, n);
    ItmSetRaw(ctx, ITEM_ndmMediaType, 1);
    ctx->work->dialogAccepted = 1;
    return IDOK;
}
// The tray captions painted: the control, its tray index and its mode.
struct Caption {
    uint16_t control, tray;
    int mode;
};
std::vector<Caption> g_captions;
LRESULT PlayedCaption(DriverContext *, PageDescriptor *, ControlDescriptor *control, UINT message,
                      uint16_t trayIndex, int mode)
{
    if (message == WM_PAINT)
        g_captions.push_back({control->controlId, trayIndex, mode});
    return 0;
}
UcfDialogServices g_played;

struct PresetPages : NovxQueueTest {
    DriverContext *ctx = nullptr;
    HWND owner = nullptr;
    std::wstring dir;
    std::vector<HWND> windows;
    struct Kept {
        std::wstring path, name, comment;
    };
    std::vector<Kept> kept;
    void SetUp() override
    {
        NovxQueueTest::SetUp();
        HookSetFirstChanceHandler(DlgSetPageInitTexts);
        DlgRegisterModuleServices();
        g_real = UcfGetDialogServices();
        ASSERT_NE(g_real, nullptr);
        g_played = *g_real;
        g_played.runCommand = PlayedCommand;
        g_played.openDialog = PlayedOpen;
        g_played.paintCaption = PlayedCaption;
        UcfSetDialogServices(&g_played);
        ctx = CtxOpenWithFlags(handle(), handle(), 1, CTX_KIND_GENERAL);
        ASSERT_NE(ctx, nullptr);
        ASSERT_NE(ResLoadLanguageDll(ctx), nullptr);
        owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 600, 500, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        dir = std::wstring(temp) + L"novx_preset_pages";
        CreateDirectoryW(dir.c_str(), nullptr);
        // The queue's own presets come back after the test.
        for (int i = 0; i < PstGetPresetCount(ctx) && i < PST_PRESET_MAX; i++)
            kept.push_back({Key(i, 0), Key(i, 1), Key(i, 2)});
        UcfPresetClearList(ctx);
    }
    void TearDown() override
    {
        for (HWND w : windows)
            if (IsWindow(w))
                DestroyWindow(w);
        if (owner)
            DestroyWindow(owner);
        PumpFor(2);
        if (ctx) {
            UcfPresetClearList(ctx);
            for (const Kept &k : kept)
                UcfPresetAppend(ctx, k.path.c_str(), k.name.c_str(), k.comment.c_str());
            CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
        }
        UcfSetDialogServices(nullptr);
        HookSetFirstChanceHandler(nullptr);
        NovxQueueTest::TearDown();
    }
    std::wstring Key(int n, int kind) { return PresetKey(ctx, n, kind); }
    // The names of the list in order, as the per-printer INI holds them.
    std::wstring Names() { return PresetNames(ctx); }
    void SetText(uint16_t item, const wchar_t *text) { ItmSetText(ctx, ItmFindRecord(ctx, item), text); }
    std::wstring Text(uint16_t item)
    {
        wchar_t text[UCF_PRESET_TEXT_CHARS] = {};
        ItmGetText(ctx, ItmFindRecord(ctx, item), text);
        return text;
    }
    // A stored preset per letter, its paper type 1, 2, 3, 4, 1... so that a load shows which one
    // came.
    void Presets(const wchar_t *names)
    {
        UcfPresetClearList(ctx);
        for (int i = 0; names[i]; i++) {
            wchar_t name[2] = {names[i], 0};
            std::wstring file = dir + L"\\" + name + L".nst";
            DeleteFileW(file.c_str());
            ItmSetRaw(ctx, ITEM_ndmMediaType, (ItmRaw)(i % 4 + 1));
            SetText(ITEM_wdmPresetName, name);
            SetText(ITEM_wdmPresetComment, (std::wstring(L"about ") + name).c_str());
            ASSERT_EQ(UcfPresetAppend(ctx, file.c_str(), name, L""), 1);
            ASSERT_EQ(PstSavePresetAt(ctx, i), 1) << i;
        }
    }
    int Media() { return (int)ItmGetRaw(ctx, ITEM_ndmMediaType); }
    int PresetNo() { return (int)(int32_t)ItmGetValue(ctx, ITEM_ndmPresetNo); }
    // A page made from its own template and run by the page procedure, without a modal loop.
    HWND Open(uint16_t pageId)
    {
        ctx->currentPageId = (int16_t)pageId;
        HWND w = CreateDialogParamW(ResLoadLanguageDll(ctx), MAKEINTRESOURCEW(pageId), owner, DlgPageProc,
                                    (LPARAM)ctx);
        if (w)
            windows.push_back(w);
        PumpFor(2);
        return w;
    }
    void Click(HWND dialog, int id)
    {
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dialog, id));
    }
    void Select(HWND dialog, int row) { SendDlgItemMessageW(dialog, 2139, LB_SETCURSEL, (WPARAM)row, 0); }
    int Selected(HWND dialog) { return (int)SendDlgItemMessageW(dialog, 2139, LB_GETCURSEL, 0, 0); }
    void EditName(HWND dialog, const wchar_t *name)
    {
        SetDlgItemTextW(dialog, 2145, name); // EN_CHANGE takes the text into the item
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(2145, EN_KILLFOCUS), (LPARAM)GetDlgItem(dialog, 2145));
    }
};

TEST_F(PresetPages, MaintenanceDialogReordersRenamesAndDeletes)
{
    Presets(L"ABCD");
    HWND dialog = Open(UCF_PAGE_PRESET_MAINTENANCE);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(GetDlgItem(dialog, 2139), nullptr);
    EXPECT_EQ(SendDlgItemMessageW(dialog, 2139, LB_GETCOUNT, 0, 0), 4);

    // Moves: the first entry never moves and nothing moves into its place.
    struct Move {
        int row, button;
        const wchar_t *names;
        int selected;
    } moves[] = {
        {2, 2143, L"A,C,B,D", 1}, {1, 2143, L"A,C,B,D", 1}, {1, 2144, L"A,B,C,D", 2},
        {3, 2144, L"A,B,C,D", 3}, {0, 2144, L"A,B,C,D", 0},
    };
    for (const Move &m : moves) {
        Select(dialog, m.row);
        Click(dialog, m.button);
        EXPECT_EQ(Names(), m.names) << m.row << " " << m.button;
        EXPECT_EQ(Selected(dialog), m.selected) << m.row << " " << m.button;
    }
    // A moved entry keeps its file and comment, and its name shows in the edit.
    Select(dialog, 2);
    Click(dialog, 2143);
    EXPECT_EQ(Names(), L"A,C,B,D");
    EXPECT_NE(Key(1, 0).find(L"C.nst"), std::wstring::npos);
    EXPECT_EQ(Key(1, 2), L"about C");
    wchar_t shown[64] = {};
    GetDlgItemTextW(dialog, 2145, shown, 64);
    EXPECT_STREQ(shown, L"C");
    EXPECT_EQ(PresetNo(), UCF_PRESET_NO_BASE + 1);

    // A new name is stored when the edit loses the focus; the first entry and an empty name are
    // never stored.
    {
        Boxes boxes({}, {dialog});
        EditName(dialog, L"Renamed");
        EXPECT_EQ(Key(1, 1), L"Renamed");
        EditName(dialog, L"");
        EXPECT_EQ(Key(1, 1), L"Renamed");
        EXPECT_EQ(boxes.texts.size(), 1u) << "the empty name is refused with a message";
        EXPECT_EQ(Selected(dialog), 1);
        Select(dialog, 0);
        EditName(dialog, L"First");
        EXPECT_EQ(Key(0, 1), L"A");
    }

    // Delete: row k keeps k selected (the next entry), the last row selects its predecessor,
    // the first entry is never deleted; the selected entry is loaded.
    Select(dialog, 1);
    Click(dialog, 2140);
    EXPECT_EQ(Names(), L"A,B,D");
    EXPECT_EQ(Selected(dialog), 1);
    EXPECT_EQ(Media(), 2) << "B, now row 1, is loaded";
    Select(dialog, 2);
    Click(dialog, 2140);
    EXPECT_EQ(Names(), L"A,B");
    EXPECT_EQ(Selected(dialog), 1);
    EXPECT_EQ(PresetNo(), UCF_PRESET_NO_BASE + 1);
    Select(dialog, 0);
    Click(dialog, 2140);
    EXPECT_EQ(Names(), L"A,B");
    EXPECT_EQ(PstGetPresetCount(ctx), 2);
    EXPECT_EQ(Key(2, 0), L"") << "the deleted entries' keys are emptied";
}

TEST_F(PresetPages, MaintenanceDialogImportsAndReportsRepeatedNames)
{
    Presets(L"AB");
    // Two settings files of another printer's list: one with a preset name, one without.
    std::wstring x = dir + L"\\x.y.nst", z = dir + L"\\Z.nst";
    ASSERT_TRUE(CopyFileW((dir + L"\\B.nst").c_str(), x.c_str(), FALSE));
    ASSERT_TRUE(CopyFileW((dir + L"\\B.nst").c_str(), z.c_str(), FALSE));
    WritePrivateProfileStringW(SysGetPrinterName(ctx), ItmGetName(ctx, ITEM_wdmPresetName), nullptr, x.c_str());
    WritePrivateProfileStringW(SysGetPrinterName(ctx), ItmGetName(ctx, ITEM_wdmPresetName), L"Zed", z.c_str());
    HWND dialog = Open(UCF_PAGE_PRESET_MAINTENANCE);
    ASSERT_NE(dialog, nullptr);

    g_picked = dir + L" x.y.nst Z.nst";
    g_pickedOffset = (int)dir.size() + 1;
    Click(dialog, 2142);
    EXPECT_EQ(Names(), L"A,B,x.y,Zed");
    EXPECT_EQ(Key(2, 0), x);
    EXPECT_EQ(PresetNo(), UCF_PRESET_NO_BASE + 3) << "the last imported entry is current";
    EXPECT_EQ(Media(), 2);

    // A full list imports nothing more.
    for (int i = PstGetPresetCount(ctx); i < PST_PRESET_MAX; i++)
        UcfPresetAppend(ctx, x.c_str(), (L"n" + std::to_wstring(i)).c_str(), L"");
    UcfDlgRefreshPresetControls(ctx);
    ASSERT_EQ(SendDlgItemMessageW(dialog, 2139, LB_GETCOUNT, 0, 0), PST_PRESET_MAX);
    g_picked = z;
    g_pickedOffset = (int)dir.size() + 1;
    Click(dialog, 2142);
    EXPECT_EQ(PstGetPresetCount(ctx), PST_PRESET_MAX);

    // Two entries of one name: the page procedure's message selects and loads the later one
    // after a warning.
    Presets(L"ABA");
    Boxes boxes({}, {dialog});
    SendMessageW(dialog, 0x8004, 2, 0);
    EXPECT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(Selected(dialog), 2);
    EXPECT_EQ(PresetNo(), UCF_PRESET_NO_BASE + 2);
    EXPECT_EQ(Media(), 3);
}

TEST_F(PresetPages, SaveDialogChecksTheNameOnOk)
{
    struct Case {
        const wchar_t *list;
        int current;           // ndmPresetNo - 119, -1 for changed settings
        const wchar_t *name;
        bool readOnly;         // entry 1's file read-only
        std::vector<int> answers;
        size_t boxes;
        bool closes;
        int presetNo;          // after OK
    } cases[] = {
        {L"AB", -1, L"New", false, {}, 0, true, UCF_PRESET_NO_CHANGED},               // a new entry
        {L"AB", 1, L"Other", false, {}, 0, true, UCF_PRESET_NO_BASE + 1},             // renames the current
        {L"ABC", 1, L"C", false, {}, 1, false, UCF_PRESET_NO_BASE + 1},               // another entry's name
        {L"AB", -1, L"B", false, {IDNO}, 1, false, UCF_PRESET_NO_CHANGED},            // overwrite? No
        {L"AB", -1, L"B", false, {IDYES}, 1, true, UCF_PRESET_NO_BASE + 1},           // overwrite? Yes
        {L"AB", -1, L"B", true, {}, 1, false, UCF_PRESET_NO_CHANGED},                 // read-only
        {L"ABCDEFGHIJKLMNOP", -1, L"Q", false, {}, 1, false, UCF_PRESET_NO_CHANGED},  // the list is full
    };
    for (const Case &k : cases) {
        Presets(k.list);
        std::wstring second = dir + L"\\B.nst";
        // A preset file says itself that it is read-only.
        WritePrivateProfileStringW(SysGetPrinterName(ctx), L"Readonly", k.readOnly ? L"1" : nullptr, second.c_str());
        ItmSetValue(ctx, ITEM_ndmPresetNo, (ItmRaw)(uint32_t)(k.current + UCF_PRESET_NO_BASE));
        HWND dialog = Open(1032);
        ASSERT_NE(dialog, nullptr);
        ShowWindow(dialog, SW_SHOWNA);
        SetText(ITEM_wdmPresetName, k.name);
        Boxes boxes(k.answers, {dialog});
        Click(dialog, IDOK);
        PumpFor(2);
        EXPECT_EQ(boxes.texts.size(), k.boxes) << k.list << " " << k.name;
        EXPECT_EQ(!IsWindowVisible(dialog), k.closes) << k.list << " " << k.name;
        EXPECT_EQ(PresetNo(), k.presetNo) << k.list << " " << k.name;
        boxes.Finish();
        SetFileAttributesW(second.c_str(), FILE_ATTRIBUTE_NORMAL);
        DestroyWindow(dialog);
    }
}

TEST_F(PresetPages, PresetComboLoadsAndReloadButtonRestores)
{
    Presets(L"ABC");
    PageDescriptor *basic = ItmFindPage(ctx, 1002);
    ASSERT_NE(basic, nullptr);
    ControlDescriptor *combo = ItmFindControl(ctx, basic, 2036);
    ControlDescriptor *reload = ItmFindControl(ctx, basic, 2037);
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(reload, nullptr);
    combo->window = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 200, 200, owner,
                                    (HMENU)2036, nullptr, nullptr);
    reload->window = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD, 0, 0, 80, 20, owner, (HMENU)2037, nullptr, nullptr);
    windows.push_back(combo->window);
    windows.push_back(reload->window);
    ItmSetValue(ctx, ITEM_ndmPresetNo, UCF_PRESET_NO_BASE);

    EXPECT_EQ(HookWindowMessage(ctx, basic, combo, WM_INITDIALOG, 0, 0), 1);
    ASSERT_EQ(SendMessageW(combo->window, CB_GETCOUNT, 0, 0), 3);
    wchar_t text[16] = {};
    SendMessageW(combo->window, CB_GETLBTEXT, 2, (LPARAM)text);
    EXPECT_STREQ(text, L"C");
    EXPECT_EQ(SendMessageW(combo->window, CB_GETCURSEL, 0, 0), 0);

    // Choosing an entry loads its preset and makes it current.
    SendMessageW(combo->window, CB_SETCURSEL, 2, 0);
    HookWindowMessage(ctx, basic, combo, WM_COMMAND, MAKEWPARAM(2036, CBN_SELCHANGE), (LPARAM)combo->window);
    EXPECT_EQ(PresetNo(), UCF_PRESET_NO_BASE + 2);
    EXPECT_EQ(Media(), 3);

    // The reload button brings the current preset back after a change.
    ItmSetRaw(ctx, ITEM_ndmMediaType, 4);
    EXPECT_EQ(HookWindowMessage(ctx, basic, reload, WM_COMMAND, MAKEWPARAM(2037, BN_CLICKED), 0), 1);
    EXPECT_EQ(Media(), 3);
    EXPECT_EQ(PresetNo(), UCF_PRESET_NO_BASE + 2);
    // A current preset beyond the list falls back to the first entry.
    UcfPresetDeleteAt(ctx, 2);
    HookWindowMessage(ctx, basic, reload, WM_COMMAND, MAKEWPARAM(2037, BN_CLICKED), 0);
    EXPECT_EQ(PresetNo(), UCF_PRESET_NO_BASE);
    EXPECT_EQ(Media(), 1);
    // The combo follows the list at its next paint.
    HookWindowMessage(ctx, basic, combo, WM_PAINT, 0, 0);
    EXPECT_EQ(SendMessageW(combo->window, CB_GETCOUNT, 0, 0), 2);
    combo->window = reload->window = nullptr;
}

// A preset with two-sided printing on, made where a duplex unit was installed: on a printer
// without the unit, neither PresetTab's commands (each reloads the selected preset around the
// page's four settings), its reload button nor its list turn two-sided printing on; with the
// unit installed they bring it back.
TEST_F(PresetPages, PresetTabLoadsNothingThePrinterLacks)
{
    ItmSetRaw(ctx, ITEM_ndmFuncSelectDuplex, 1);
    Presets(L"AB");
    HWND tab = Open(UCF_PAGE_PRESET_TAB);
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(GetDlgItem(tab, 2001), nullptr);
    struct Step {
        const char *what;
        int id;
    } steps[] = {{"a check box of the page", 2018}, {"the reload button", 2002}, {"the list", 2001}};
    for (ItmRaw unit : {0u, 1u}) {
        for (const Step &k : steps) {
            ItmSetRaw(ctx, ITEM_ndmSourceOptionTypeDuplex, unit);
            ItmSetRaw(ctx, ITEM_ndmFuncSelectDuplex, 0);
            ItmSetValue(ctx, ITEM_ndmPresetNo, UCF_PRESET_NO_BASE);
            if (k.id == 2001) {
                SendDlgItemMessageW(tab, 2001, LB_SETCURSEL, 1, 0);
                SendMessageW(tab, WM_COMMAND, MAKEWPARAM(2001, LBN_SELCHANGE), (LPARAM)GetDlgItem(tab, 2001));
                EXPECT_EQ(PresetNo(), UCF_PRESET_NO_BASE + 1) << k.what;
            } else {
                if (k.id == 2018)
                    CheckDlgButton(tab, 2018, IsDlgButtonChecked(tab, 2018) ? BST_UNCHECKED : BST_CHECKED);
                Click(tab, k.id);
            }
            EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmFuncSelectDuplex), unit) << k.what << ", unit " << unit;
        }
    }
    ItmSetRaw(ctx, ITEM_ndmSourceOptionTypeDuplex, 0);
}

// PresetTab's detailed-settings buttons open the nested sheet at the layout page with the offers
// of the change-flag word raised (overwrite only where the preset's file may be written; the
// margin button leaves the margin dialog's actions pending); a cancelled sheet drops a stamp
// that no longer exists; a preset the sheet registered becomes the current one.
TEST_F(PresetPages, DetailedSettingsOpenTheNestedSheet)
{
    Presets(L"AB");
    HWND tab = Open(UCF_PAGE_PRESET_TAB);
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(GetDlgItem(tab, 2003), nullptr);
    const uint32_t kOffers = 0xC0000000u, kPending = 0x20000000u, kControl = 0xFFFFu;
    struct Case {
        const char *what;
        int button;
        bool readOnly, registers;
        uint32_t offers, pending;
        int presetNo, media;
    } cases[] = {
        {"details, cancelled", 2003, false, false, kOffers, 0, 1, 2},
        {"details of a read-only preset", 2003, true, false, 0x80000000u, 0, 1, 2},
        {"details with the margins", 2004, false, false, kOffers, kPending | 2605, 1, 2},
        {"a preset registered in the sheet", 2003, false, true, kOffers, 0, 2, 4},
    };
    std::wstring second = dir + L"\\B.nst";
    for (const Case &k : cases) {
        ItmClearChangeFlags(ctx, kOffers | kPending | kControl);
        ItmSetValue(ctx, ITEM_ndmPresetNo, UCF_PRESET_NO_BASE + 1);
        ItmSetRaw(ctx, ITEM_ndmMediaType, 2);
        ItmSetRaw(ctx, ITEM_ndmFuncSelectWaterMark, 1);
        ItmSetRaw(ctx, ITEM_ndmWmID, 200);
        // A preset file says itself that it is read-only.
        WritePrivateProfileStringW(SysGetPrinterName(ctx), L"Readonly", k.readOnly ? L"1" : nullptr, second.c_str());
        g_registered = k.registers ? dir + L"\\New.nst" : L"";
        g_opened.clear();
        Click(tab, k.button);
        WritePrivateProfileStringW(SysGetPrinterName(ctx), L"Readonly", nullptr, second.c_str());
        ASSERT_EQ(g_opened.size(), 1u) << k.what;
        EXPECT_EQ(g_opened[0].mode, 0x10u) << k.what;
        EXPECT_EQ(g_opened[0].page, 1003) << k.what;
        EXPECT_EQ(g_opened[0].flags & kOffers, k.offers) << k.what;
        EXPECT_EQ(g_opened[0].flags & (kPending | kControl), k.pending) << k.what;
        EXPECT_EQ(PresetNo(), UCF_PRESET_NO_BASE + k.presetNo) << k.what;
        EXPECT_EQ(Media(), k.media) << k.what;
        if (!k.registers) {
            EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmFuncSelectWaterMark), 0u) << k.what << ": the stamp is gone";
        }
    }
    g_registered.clear();
}

// The chapter dialog's tray captions show the tray its chapter tray combo holds, each in its own
// mode (paper, feed and media; without the media; the text alone).
TEST_F(PresetPages, ChapterCaptionsFollowTheChapterTray)
{
    HWND dialog = Open(UCF_PAGE_CHAPTER_DIALOG);
    ASSERT_NE(dialog, nullptr);
    PageDescriptor *page = ItmFindPage(ctx, UCF_PAGE_CHAPTER_DIALOG);
    ItemRecord *tray = ItmFindRecord(ctx, ITEM_wdmChapterTray);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(tray, nullptr);
    LRESULT options = SendDlgItemMessageW(dialog, 2771, CB_GETCOUNT, 0, 0);
    ASSERT_GT(options, 2) << "the chapter tray combo lists the trays";
    const struct {
        uint16_t control;
        int mode;
    } captions[] = {{2772, 0}, {2782, 1}, {2462, 0}, {2463, 2}};
    std::set<uint16_t> shown;
    for (LRESULT i = 0; i < options; i++) {
        uint16_t value = (uint16_t)SendDlgItemMessageW(dialog, 2771, CB_GETITEMDATA, (WPARAM)i, 0);
        ItmStoreValue(ctx, tray, value);
        uint32_t index = UcfChapterTrayIndexOf(value);
        g_captions.clear();
        for (const auto &c : captions) {
            ControlDescriptor *control = ItmFindControl(ctx, page, c.control);
            ASSERT_NE(control, nullptr) << c.control;
            HookWindowMessage(ctx, page, control, WM_PAINT, 0, 0);
        }
        ASSERT_EQ(g_captions.size(), 4u) << value;
        for (size_t k = 0; k < 4; k++) {
            EXPECT_EQ(g_captions[k].control, captions[k].control);
            EXPECT_EQ(g_captions[k].mode, captions[k].mode) << captions[k].control;
            EXPECT_EQ(g_captions[k].tray, index < UCF_CHAPTER_TRAY_ITEMS ? index : 29u) << value;
        }
        shown.insert(g_captions[0].tray);
    }
    EXPECT_GT(shown.size(), 2u) << "the captions name the trays, not only the first";
}

// Restoring the installation's presets in the maintenance dialog: the user's own presets stay
// first and a shipped preset comes back after them; the device items taken before the merge are
// put back by the next reload of a preset.
TEST_F(PresetPages, RestoreDefaultsBringsTheShippedPresetsBack)
{
    Presets(L"AB");
    HWND dialog = Open(UCF_PAGE_PRESET_MAINTENANCE);
    ASSERT_NE(dialog, nullptr);
    {
        Boxes boxes({IDOK}, {dialog});
        Click(dialog, 2141);
        PumpFor(2);
    }
    std::wstring names = Names();
    EXPECT_EQ(names.substr(0, 4), L"A,B,") << names;
    EXPECT_NE(names.find(L"Thick paper"), std::wstring::npos) << names;
    EXPECT_EQ(SendDlgItemMessageW(dialog, 2139, LB_GETCOUNT, 0, 0), PstGetPresetCount(ctx));
    EXPECT_EQ(Selected(dialog), 0) << "no two presets share a name";
    ASSERT_NE(ctx->work->savedDeviceItems, nullptr);

    ItmRaw unit = ItmGetRaw(ctx, ITEM_ndmSourceOptionTypeDuplex);
    ItmSetRaw(ctx, ITEM_ndmSourceOptionTypeDuplex, unit ? 0 : 1);
    PageDescriptor *basic = ItmFindPage(ctx, 1002);
    ControlDescriptor *reload = basic ? ItmFindControl(ctx, basic, 2037) : nullptr;
    ASSERT_NE(reload, nullptr);
    reload->window = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD, 0, 0, 80, 20, owner, (HMENU)2037, nullptr, nullptr);
    windows.push_back(reload->window);
    EXPECT_EQ(HookWindowMessage(ctx, basic, reload, WM_COMMAND, MAKEWPARAM(2037, BN_CLICKED), 0), 1);
    reload->window = nullptr;
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmSourceOptionTypeDuplex), unit) << "the device's own value is back";
    EXPECT_EQ(ctx->work->savedDeviceItems, nullptr);
}

TEST_F(PresetPages, LimitationDialogShowsTheLocksAndAsksOnOk)
{
    HWND dialog = nullptr;
    ItemRecord *colour = ItmFindRecord(ctx, ITEM_dmColor);
    ASSERT_NE(colour, nullptr);
    ItmRaw colourValue = ItmGetValue(ctx, ITEM_dmColor);
    ItmSetRaw(ctx, ITEM_wdmLock008Info, ItmValueToRaw(ctx, colour, colourValue));
    ItmSetRaw(ctx, ITEM_ndmLock000InfoBitNupKindAll, 0);
    ItmSetRaw(ctx, ITEM_ndmLockDstResolutionBoth, 3);
    ctx->work->lockSettingsChanged = 0;
    dialog = Open(UCF_PAGE_LIMITATION_DIALOG);
    ASSERT_NE(dialog, nullptr);
    wchar_t shown[256] = {}, expected[256] = {};
    GetDlgItemTextW(dialog, 3154, shown, 256);
    ResLoadString(ctx, (uint32_t)colourValue, expected, 256, 1);
    EXPECT_STRNE(expected, L"");
    EXPECT_STREQ(shown, expected) << "the locked colour mode";

    // Every pages-per-sheet choice locked: the text lists them one a line.
    GetDlgItemTextW(dialog, 3150, shown, 256);
    EXPECT_EQ(wcschr(shown, L'\n'), nullptr);
    CheckDlgButton(dialog, 3151, BST_CHECKED);
    Click(dialog, 3151);
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmLock000InfoBitNupKindAll), 1u);
    GetDlgItemTextW(dialog, 3150, shown, 256);
    EXPECT_NE(wcschr(shown, L'\n'), nullptr) << "several choices";
    CheckDlgButton(dialog, 3147, BST_CHECKED);
    Click(dialog, 3147);
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmLock000InfoBitResolution), 1u);

    // OK asks first: Cancel keeps the dialog and changes nothing, OK takes the locks.
    ShowWindow(dialog, SW_SHOWNA);
    {
        Boxes boxes({IDCANCEL}, {dialog});
        Click(dialog, IDOK);
        PumpFor(2);
        EXPECT_EQ(boxes.texts.size(), 1u);
        EXPECT_TRUE(IsWindowVisible(dialog));
        EXPECT_EQ(ctx->work->lockSettingsChanged, 0);
    }
    Boxes boxes({IDOK}, {dialog});
    Click(dialog, IDOK);
    PumpFor(2);
    EXPECT_EQ(ctx->work->lockSettingsChanged, 1);
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_wdmLock007Info), 3u);
}


// The text a box shows once it has painted.
std::wstring BoxText(HWND dialog, int box)
{
    ShowWindow(dialog, SW_SHOWNA);
    RedrawWindow(GetDlgItem(dialog, box), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpFor(2);
    wchar_t text[4096] = {};
    GetDlgItemTextW(dialog, box, text, 4096);
    return text;
}

std::vector<std::wstring> Lines(const std::wstring &text)
{
    std::vector<std::wstring> lines;
    size_t at = 0;
    for (size_t end; (end = text.find(L"\r\n", at)) != std::wstring::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    lines.push_back(text.substr(at));
    return lines;
}

// The summaries of the preset maintenance and status dialogs name each value: a line is its
// caption from the language DLL, then the value's text.
TEST_F(PresetPages, SummaryBoxesShowEachValueAfterItsCaption)
{
    struct Case {
        uint16_t page, box;
        uint16_t caption, item; // a line the box must show
    };
    const Case kCases[] = {
        {1007, 2148, 1001, ITEM_dmDefaultSource}, {1007, 2148, 1002, ITEM_ndmMediaType},
        {1007, 2148, 1003, ITEM_ndmOutputTrayID}, {1020, 2248, 240, ITEM_ndmDstResolutionW},
        {1020, 2248, 244, ITEM_ndmDitherType},
    };
    for (const Case &k : kCases) {
        wchar_t caption[256] = {}, value[256] = {};
        ResLoadString(ctx, k.caption, caption, 256, 1);
        ASSERT_GT(wcslen(caption), 2u) << "caption " << k.caption << " has no text";
        EXPECT_EQ(std::wstring(caption).substr(wcslen(caption) - 2), L": ") << "caption " << k.caption;
        ItmFormatValue(ctx, (uint16_t)ItmFindRecord(ctx, k.item)->keywordId, value, 256);
        ASSERT_NE(value[0], 0);
        HWND dialog = Open(k.page);
        ASSERT_NE(dialog, nullptr);
        std::vector<std::wstring> lines = Lines(BoxText(dialog, k.box));
        EXPECT_NE(std::find(lines.begin(), lines.end(), std::wstring(caption) + value), lines.end())
            << k.page << "/" << k.box << ": no line for caption " << k.caption;
        for (const std::wstring &line : lines)
            EXPECT_NE(line, value) << k.page << "/" << k.box << ": a value without its caption";
        DestroyWindow(dialog);
    }
}

// The locked-settings box shows each setting the administrator locked with the value it is held
// at, and says so when nothing is locked.
TEST_F(PresetPages, LockedSettingsBoxShowsTheLocks)
{
    const uint16_t kBits[] = {ITEM_ndmLock000InfoBitTray, ITEM_ndmLock000InfoBitMedia, ITEM_ndmLock000InfoBitNupKind,
                              ITEM_ndmLock000InfoBitNupKindAll, ITEM_ndmLock000InfoBitDuplex,
                              ITEM_ndmLock000InfoBitPrintType, ITEM_ndmLock000InfoBitResolution,
                              ITEM_ndmLock001InfoBitColor, ITEM_ndmLock000InfoBitDefault};
    for (uint16_t bit : kBits)
        ItmSetRaw(ctx, bit, 0);
    auto Res = [&](uint32_t id) {
        wchar_t text[512] = {};
        ResLoadString(ctx, id, text, 512, 1);
        return std::wstring(text);
    };
    auto Value = [&](uint16_t item) {
        wchar_t text[256] = {};
        ItmFormatValue(ctx, (uint16_t)ItmFindRecord(ctx, item)->keywordId, text, 256);
        return std::wstring(text);
    };
    HWND dialog = Open(UCF_PAGE_LIMITATION_STATUS);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(Res(13540), L"");
    EXPECT_EQ(BoxText(dialog, 3164), Res(13540)) << "nothing locked";
    DestroyWindow(dialog);

    ItmSetRaw(ctx, ITEM_ndmLock000InfoBitTray, 1);
    ItmSetRaw(ctx, ITEM_ndmLock001InfoBitColor, 1);
    ItmSetRaw(ctx, ITEM_ndmLock000InfoBitDefault, 1);
    dialog = Open(UCF_PAGE_LIMITATION_STATUS);
    ASSERT_NE(dialog, nullptr);
    std::vector<std::wstring> lines = Lines(BoxText(dialog, 3164));
    std::vector<std::wstring> expected = {Res(1001) + Value(ITEM_dmDefaultSource), Res(1026) + Value(ITEM_dmColor),
                                          Res(13541)};
    EXPECT_EQ(lines, expected);
    EXPECT_NE(Value(ITEM_dmDefaultSource), L"");
    for (uint16_t bit : kBits)
        ItmSetRaw(ctx, bit, 0);
}

} // namespace
