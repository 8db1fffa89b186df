// The dialog launcher on a context the test holds: modal dialogs, nested and own sheets inside a
// settings snapshot (OK keeps, Cancel rolls back, the modules told either way, the calling page
// marked changed), its refusals, the file check, and the one-time preset refresh that asks for
// the installed options when a printing-preferences sheet opens. The dialogs run on the test's
// thread; a script answers each window as it appears, as a user would.
#include "novx_box_answer.h"
#include "sys.h"
#include "novx_queue_test.h"
#include "sheet_fixture.h"
#include "ctx.h"
#include "dlg.h"
#include "dlg_launch.h"
#include "dm.h"
#include "dm_merge.h"
#include "hook.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "path.h"
#include "pst.h"
#include "res.h"
#include "rule.h"
#include "val.h"
#include "ucf_modules.h"
#include "ui_ddi.h"
#include <gtest/gtest.h>
#include <commctrl.h>
#include <prsht.h>
#include <compstui.h>
#include <winspool.h>
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// ---- a script that answers the windows of the test's thread in the order they appear ----------

struct Script {
    std::vector<std::function<void(HWND)>> steps;
    size_t next = 0;
    std::set<HWND> seen;
    std::vector<std::wstring> boxes; // texts of the message boxes met
    std::vector<int> answers;        // the boxes' answers in turn (OK once they run out)
};
Script *g_script;
HHOOK g_cbt;

void CALLBACK RunStep(HWND w, UINT, UINT_PTR id, DWORD)
{
    KillTimer(w, id);
    if (!g_script || g_script->next >= g_script->steps.size()) {
        PostMessageW(w, WM_COMMAND, IDCANCEL, 0); // nothing more was planned: leave
        return;
    }
    g_script->steps[g_script->next++](w);
}

LRESULT CALLBACK WatchWindows(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE && g_script) {
        HWND w = (HWND)wParam;
        wchar_t cls[32] = {};
        GetClassNameW(w, cls, 32);
        if (wcscmp(cls, L"#32770") == 0 && g_script->seen.insert(w).second) {
            if (NovxIsMessageBox(w)) {
                size_t n = g_script->boxes.size();
                g_script->boxes.push_back(NovxMessageBoxText(w));
                PostMessageW(w, WM_COMMAND, n < g_script->answers.size() ? g_script->answers[n] : IDOK, 0);
            } else {
                // After the page's first layout, which is posted when it is created.
                SetTimer(w, 0x5EED, 150, RunStep);
            }
        }
    }
    return CallNextHookEx(g_cbt, code, wParam, lParam);
}

struct ScriptRun {
    Script script;
    static BOOL CALLBACK Known(HWND w, LPARAM p)
    {
        ((Script *)p)->seen.insert(w);
        return TRUE;
    }
    ScriptRun()
    {
        // Windows open before the script (a calling page) are not its to answer.
        EnumThreadWindows(GetCurrentThreadId(), Known, (LPARAM)&script);
        g_script = &script;
        g_cbt = SetWindowsHookExW(WH_CBT, WatchWindows, nullptr, GetCurrentThreadId());
    }
    ~ScriptRun()
    {
        UnhookWindowsHookEx(g_cbt);
        g_script = nullptr;
    }
    bool Done() const { return script.next == script.steps.size(); }
};

// Presses a button of a dialog or sheet as a click does.
void Press(HWND w, int id)
{
    PostMessageW(w, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(w, id));
}

std::vector<std::wstring> SheetTabs(HWND sheet)
{
    std::vector<std::wstring> names;
    HWND tab = (HWND)SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0);
    int count = tab ? (int)SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0) : 0;
    for (int i = 0; i < count; i++) {
        wchar_t text[128] = {};
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 128;
        SendMessageW(tab, TCM_GETITEMW, (WPARAM)i, (LPARAM)&item);
        names.push_back(text);
    }
    return names;
}

// ---- the events the modules see when a dialog ends -------------------------------------------

struct Ended {
    int event;
    uint16_t pageId;
};
std::vector<Ended> g_ended;
UcfEventFunc g_chained;

int RecordDialogEnd(DriverContext *ctx, int event, void *data, void *privateData)
{
    if ((event == 34 || event == 35) && data) {
        const PageDescriptor *page = *(const PageDescriptor *const *)data;
        g_ended.push_back({event, page ? page->pageId : (uint16_t)0});
    }
    return g_chained ? g_chained(ctx, event, data, privateData) : 0;
}

// What the modules hear through the hook dispatch: the refused preset step's message.
std::vector<WPARAM> g_resolved;
UcfControlMessageFunc g_chainedMessage;

LRESULT RecordResolved(DriverContext *ctx, void *page, void *control, UINT message, WPARAM wParam, LPARAM lParam,
                       void *privateData)
{
    if (message == DLG_MSG_CONFLICT_RESOLVED)
        g_resolved.push_back(wParam);
    return g_chainedMessage ? g_chainedMessage(ctx, page, control, message, wParam, lParam, privateData) : 0;
}

// A stand-in for the sheet a calling page lives in: counts PSM_CHANGED and the OK presses.
int g_sheetChanged, g_sheetOkPressed;
LRESULT CALLBACK StandInSheet(HWND w, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == PSM_CHANGED)
        g_sheetChanged++;
    if (message == PSM_PRESSBUTTON && wParam == PSBTN_OK)
        g_sheetOkPressed++;
    return DefWindowProcW(w, message, wParam, lParam);
}

struct LauncherTest : NovxQueueTest {
    DriverContext *c = nullptr;
    HWND sheet = nullptr;
    void SetUp() override
    {
        NovxQueueTest::SetUp();
        // The framework's entries for the modules' page logic, as the interface DLL hands them over.
        DlgRegisterModuleServices();
        HookSetFirstChanceHandler(DlgSetPageInitTexts);
        HookSetDialogLauncher(DlgOpenDialog);
        c = CtxOpenWithFlags(handle(), handle(), 1, CTX_KIND_GENERAL);
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->pages, nullptr);
        ASSERT_NE(ResLoadLanguageDll(c), nullptr);
        ASSERT_NE(c->work->modules, nullptr);
        g_chained = c->work->modules->records[0].event;
        c->work->modules->records[0].event = RecordDialogEnd;
        g_ended.clear();
        g_chainedMessage = c->work->modules->records[0].controlMessage;
        c->work->modules->records[0].controlMessage = RecordResolved;
        g_resolved.clear();
        WNDCLASSW cls = {};
        cls.lpfnWndProc = StandInSheet;
        cls.lpszClassName = L"NovxStandInSheet";
        RegisterClassW(&cls);
        sheet = CreateWindowW(L"NovxStandInSheet", L"", WS_POPUP, 0, 0, 700, 600, NULL, NULL, NULL, NULL);
        ASSERT_NE(sheet, nullptr);
        g_sheetChanged = 0;
        g_sheetOkPressed = 0;
    }
    void TearDown() override
    {
        if (sheet)
            DestroyWindow(sheet);
        Pump();
        if (c)
            CtxReleaseAs(c, CTX_RELEASE_DESTROY);
        HookSetDialogLauncher(nullptr);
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
    // Preset lists of a per-printer INI of this test's own: name, file of each entry.
    std::wstring presetIni, presetSection, dataDir;
    void UsePresetList(const std::vector<std::wstring> &names)
    {
        c->model->slot[MI_PRINTER_INI] = (intptr_t)L"NQ48E170launcher.ini";
        c->work->printerIniPath[0] = 0;
        presetIni = PathGetPrinterIni(c);
        presetSection = IniGetPrinterSection(c);
        WritePrivateProfileStringW(presetSection.c_str(), NULL, NULL, presetIni.c_str());
        wchar_t dir[MAX_PATH] = {};
        PathGetDataDir(dir, MAX_PATH, c);
        dataDir = dir;
        for (size_t n = 0; n < names.size(); n++) {
            std::wstring key = L"PresetList" + std::to_wstring(n);
            std::wstring file = dataDir + L"\\launcher" + std::to_wstring(n) + L".nst";
            DeleteFileW(file.c_str());
            Put(key, file);
            Put(key + L"Name", names[n]);
        }
        Put(L"Count", std::to_wstring(names.size()));
    }
    void DropPresetList()
    {
        for (int n = 0; n < 17; n++) {
            std::wstring file = Get(L"PresetList" + std::to_wstring(n));
            if (!file.empty())
                DeleteFileW(file.c_str());
        }
        WritePrivateProfileStringW(presetSection.c_str(), NULL, NULL, presetIni.c_str());
    }
    void Put(const std::wstring &key, const std::wstring &value)
    {
        WritePrivateProfileStringW(presetSection.c_str(), key.c_str(), value.c_str(), presetIni.c_str());
    }
    std::wstring Get(const std::wstring &key)
    {
        wchar_t buf[1100] = {};
        GetPrivateProfileStringW(presetSection.c_str(), key.c_str(), L"", buf, 1100, presetIni.c_str());
        return buf;
    }
    static bool FileThere(const std::wstring &path)
    {
        return !path.empty() && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    // A page of the calling sheet, after its first layout.
    PageDescriptor *OpenCaller(uint16_t pageId)
    {
        c->currentPageId = (int16_t)pageId;
        HWND w = CreateDialogParamW(c->languageDll, MAKEINTRESOURCEW(pageId), sheet, DlgPageProc, (LPARAM)c);
        EXPECT_NE(w, nullptr);
        Pump();
        PageDescriptor *page = ItmFindPage(c, pageId);
        EXPECT_EQ(page->window, w);
        return page;
    }
};

// ---- modal dialogs ------------------------------------------------------------------------------

TEST_F(LauncherTest, AModalDialogKeepsItsChangesOnOkAndRollsThemBackOnCancel)
{
    // A calling page whose own controls never mark the sheet changed.
    PageDescriptor *calling = OpenCaller(1025);
    HWND caller = calling->window;
    c->work->sheetOwnerPageId = 1025;
    struct Case {
        uint16_t pageId;
        int button;
        bool kept;
        int sheetChanged;
        const char *what;
    } cases[] = {
        {1032, IDOK, true, 1, "a settings dialog accepted"},
        {1032, IDCANCEL, false, 0, "a settings dialog cancelled"},
        {1020, IDOK, true, 0, "the status dialog changes no settings of the sheet"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        ItmSetValue(c, ITEM_dmCopies, 3);
        ItmSetValue(c, ITEM_ndmScaleH, 100);
        // A name no preset has, for changed settings: the save dialog's checks let OK close.
        ItmSetValue(c, ITEM_ndmPresetNo, 118);
        ItmSetText(c, ItmFindRecord(c, ITEM_wdmPresetName), L"Launcher test");
        g_ended.clear();
        g_sheetChanged = 0;
        c->currentPageId = 1025;
        HWND seenParent = nullptr;
        int16_t pageDuring = 0;
        int modalDuring = 0;
        ScriptRun run;
        run.script.steps.push_back([&](HWND dialog) {
            seenParent = GetParent(dialog);
            pageDuring = c->currentPageId;
            modalDuring = (int)ItmFindPage(c, k.pageId)->modalOpen;
            ItmSetValue(c, ITEM_dmCopies, 7);
            ItmSetValue(c, ITEM_ndmScaleH, 150);
            Press(dialog, k.button);
        });
        INT_PTR result = DlgOpenDialog(c, DLG_MODE_MODAL, k.pageId, caller);
        EXPECT_TRUE(run.Done());
        EXPECT_EQ(result, k.button);
        EXPECT_EQ(seenParent, caller);
        EXPECT_EQ(pageDuring, (int16_t)k.pageId) << "the dialog's page is current while it is open";
        EXPECT_EQ(modalDuring, 1);
        EXPECT_EQ(ItmFindPage(c, k.pageId)->modalOpen, 0u);
        EXPECT_EQ(c->currentPageId, 1025) << "the caller's page is current again";
        EXPECT_EQ(c->work->sheetOwnerPageId, 1025) << "a dialog never takes over the sheet";
        EXPECT_EQ(ItmGetValue(c, ITEM_dmCopies), k.kept ? 7u : 3u);
        EXPECT_EQ(ItmGetValue(c, ITEM_ndmScaleH), k.kept ? 150u : 100u);
        ASSERT_EQ(g_ended.size(), 1u);
        EXPECT_EQ(g_ended[0].event, k.kept ? 35 : 34);
        EXPECT_EQ(g_ended[0].pageId, k.pageId);
        EXPECT_EQ(g_sheetChanged, k.sheetChanged);
    }
    // A modal dialog opened before any page of a sheet exists leaves the sheet without owner.
    c->work->sheetOwnerPageId = 0;
    {
        ScriptRun run;
        run.script.steps.push_back([&](HWND dialog) { Press(dialog, IDOK); });
        EXPECT_EQ(DlgOpenDialog(c, DLG_MODE_MODAL, 1032, nullptr), IDOK);
    }
    EXPECT_EQ(c->work->sheetOwnerPageId, 0);
}

// A page open as a modal dialog is not opened over itself, as a button of a dialog above it
// would open it (back cover, then front cover, then back cover again): nothing opens, the user
// stays in the front cover, and the back cover below keeps its window and is left as before.
TEST_F(LauncherTest, APageOpenAsAModalDialogIsNotOpenedOverItself)
{
    PageDescriptor *calling = OpenCaller(1025);
    HWND caller = calling->window;
    c->currentPageId = 1025;
    HWND back = nullptr, backDuring = nullptr;
    INT_PTR front = -2, again = -2;
    size_t opened = 0;
    int16_t pageDuring = 0;
    uint32_t modalDuring = 0;
    ScriptRun run;
    bool stuck = false;
    run.script.steps.push_back([&](HWND dialog) {
        back = dialog;
        front = DlgOpenDialog(c, DLG_MODE_MODAL, 1030, dialog);
        Press(dialog, IDCANCEL);
        Pump();
        // A copy opened over it took its page: its Cancel would then close nothing.
        stuck = IsWindow(dialog) && IsWindowVisible(dialog);
        if (stuck)
            EndDialog(dialog, IDCANCEL);
    });
    run.script.steps.push_back([&](HWND dialog) {
        size_t seen = run.script.seen.size();
        again = DlgOpenDialog(c, DLG_MODE_MODAL, 1043, dialog);
        Pump();
        opened = run.script.seen.size() - seen;
        pageDuring = c->currentPageId;
        backDuring = ItmFindPage(c, 1043)->window;
        modalDuring = ItmFindPage(c, 1043)->modalOpen;
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(DlgOpenDialog(c, DLG_MODE_MODAL, 1043, caller), IDCANCEL);
    EXPECT_TRUE(run.Done());
    EXPECT_EQ(front, IDCANCEL);
    EXPECT_FALSE(stuck) << "the back cover's Cancel did not close it";
    EXPECT_EQ(again, 0) << "the open back cover was opened again";
    EXPECT_EQ(opened, 0u) << "windows that came with the second opening";
    EXPECT_EQ(pageDuring, 1030) << "the front cover stays the current page";
    EXPECT_EQ(backDuring, back) << "the back cover keeps its window";
    EXPECT_EQ(modalDuring, 1u);
    EXPECT_EQ(ItmFindPage(c, 1043)->modalOpen, 0u);
    EXPECT_EQ(c->currentPageId, 1025);
}

// The dialog of a new user quality set: its slots are the sets' pictures (drawn rows), the slot
// and name shown are the items', a choice and a typed name reach them, and after a refused
// conflict the focus goes to the name.
TEST_F(LauncherTest, TheUserSetDialogShowsItsSlotsAndNameAndTakesTheFocusBackToTheName)
{
    PageDescriptor *calling = OpenCaller(1025);
    PageDescriptor *save = ItmFindPage(c, 1033);
    ASSERT_NE(save, nullptr);
    ControlDescriptor *slots = ItmFindControl(c, save, 2457), *name = ItmFindControl(c, save, 2455);
    ASSERT_NE(slots, nullptr);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(slots->node, nullptr) << "the slots are the options of the list's node";
    ASSERT_NE(name->item, nullptr);
    EXPECT_EQ(name->item->id, ITEM_wdmUserSetName) << "the name edit takes the set name's keyword";
    EXPECT_NE(slots->flags & 0x8000000u, 0u) << "the slot list draws its rows";
    ItmSetText(c, ItmFindRecord(c, ITEM_wdmUserSetName), L"Draft");
    ItmSetControlValue(c, slots, 6137 + 3);
    std::vector<LRESULT> rows;
    LRESULT shown = -2, answer = 0;
    std::wstring text;
    bool focused = false;
    ScriptRun run;
    run.script.steps.push_back([&](HWND dialog) {
        HWND list = GetDlgItem(dialog, 2457);
        for (LRESULT i = 0; i < SendMessageW(list, LB_GETCOUNT, 0, 0); i++)
            rows.push_back(SendMessageW(list, LB_GETITEMDATA, (WPARAM)i, 0));
        shown = SendMessageW(list, LB_GETCURSEL, 0, 0);
        text = std::wstring(256, L'\0');
        text.resize((size_t)GetDlgItemTextW(dialog, 2455, &text[0], 256));
        // Slot 6 chosen and a name typed.
        SendMessageW(list, LB_SETCURSEL, 6, 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(2457, LBN_SELCHANGE), (LPARAM)list);
        SetDlgItemTextW(dialog, 2455, L"Evening");
        SetFocus(GetDlgItem(dialog, IDOK));
        answer = HookWindowMessage(c, save, nullptr, DLG_MSG_CONFLICT_RESOLVED, 339, 0);
        focused = GetFocus() == GetDlgItem(dialog, 2455);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(DlgOpenDialog(c, DLG_MODE_MODAL, 1033, calling->window), IDOK);
    EXPECT_TRUE(run.Done());
    ASSERT_EQ(rows.size(), 8u);
    for (size_t k = 0; k < rows.size(); k++)
        EXPECT_EQ(rows[k], (LRESULT)(6137 + k)) << "slot " << k << " is set k's picture";
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(text, L"Draft");
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(focused) << "the name edit has the focus after the conflict";
    EXPECT_EQ(c->work->dialogAccepted, 1);
    EXPECT_EQ(ItmGetControlValue(c, slots), 6137u + 6u);
    wchar_t kept[64] = {};
    ItmGetText(c, ItmFindRecord(c, ITEM_wdmUserSetName), kept);
    EXPECT_STREQ(kept, L"Evening");
}

TEST_F(LauncherTest, RefusalsRestoreTheCurrentPageAndTheSettings)
{
    ItmSetValue(c, ITEM_dmCopies, 4);
    c->currentPageId = 1002;
    EXPECT_EQ(DlgOpenDialog(c, DLG_MODE_MODAL, 999, nullptr), 0) << "no such page";
    EXPECT_EQ(c->currentPageId, 1002);
    EXPECT_EQ(ItmGetValue(c, ITEM_dmCopies), 4u);
    EXPECT_TRUE(g_ended.empty());
    EXPECT_EQ(DlgOpenDialog(nullptr, DLG_MODE_MODAL, 1032, nullptr), -1);

    // A dialog whose window could not be made (its template is missing) keeps nothing, even
    // when the last dialog before it was accepted.
    c->work->dialogAccepted = 1;
    HMODULE language = c->languageDll;
    c->languageDll = GetModuleHandleW(nullptr); // the test program: no page templates
    ItmSetValue(c, ITEM_dmCopies, 4);
    INT_PTR result = DlgOpenDialog(c, DLG_MODE_MODAL, 1032, nullptr);
    c->languageDll = language;
    EXPECT_EQ(result, -1);
    EXPECT_EQ(c->work->dialogAccepted, 0);
    ASSERT_EQ(g_ended.size(), 1u);
    EXPECT_EQ(g_ended[0].event, 34);
}

// ---- nested and own sheets ------------------------------------------------------------------------

TEST_F(LauncherTest, SheetsShowTheirGroupOfPagesStartingOnTheAskedPage)
{
    PageDescriptor *basic = OpenCaller(1002);
    HWND callerWindow = basic->window;
    c->work->sheetOwnerPageId = 1002;
    struct Case {
        uint32_t mode;
        uint16_t pageId;
        std::vector<std::wstring> tabs;
        int start;
        const wchar_t *caption;
        int button;
        bool kept;
        const char *what;
    } cases[] = {
        {DLG_MODE_NESTED_SHEET, 1003, {L"Basic", L"Layout", L"Finishing", L"Covers", L"Job"}, 1, nullptr,
         PSBTN_OK, true, "the nested sheet of the document tabs, accepted"},
        {DLG_MODE_NESTED_SHEET, 1004, {L"Basic", L"Layout", L"Finishing", L"Covers", L"Job"}, 2, nullptr,
         PSBTN_CANCEL, false, "the nested sheet, cancelled"},
        {DLG_MODE_MODAL, 1038, {}, 1, L"User Settings", PSBTN_CANCEL, false, "an own sheet whatever the mode"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        ItmSetValue(c, ITEM_dmCopies, 2);
        g_ended.clear();
        c->currentPageId = 1002;
        std::vector<std::wstring> tabs;
        int start = -1;
        std::wstring caption;
        ScriptRun run;
        run.script.steps.push_back([&](HWND w) {
            tabs = SheetTabs(w);
            HWND tab = (HWND)SendMessageW(w, PSM_GETTABCONTROL, 0, 0);
            start = tab ? (int)SendMessageW(tab, TCM_GETCURSEL, 0, 0) : -1;
            wchar_t text[260] = {};
            GetWindowTextW(w, text, 260);
            caption = text;
            ItmSetValue(c, ITEM_dmCopies, 9);
            PostMessageW(w, PSM_PRESSBUTTON, k.button, 0);
        });
        INT_PTR result = DlgOpenDialog(c, k.mode, k.pageId, callerWindow);
        EXPECT_TRUE(run.Done());
        EXPECT_GE(result, 0);
        if (!k.tabs.empty()) {
            EXPECT_EQ(tabs, k.tabs);
        } else {
            EXPECT_EQ(tabs.size(), 3u) << "the three own-sheet pages";
        }
        EXPECT_EQ(start, k.start);
        if (k.caption) {
            EXPECT_NE(caption.find(k.caption), std::wstring::npos) << std::string(caption.begin(), caption.end());
        } else {
            EXPECT_NE(caption.find(kNovxTestPrinter), std::wstring::npos);
        }
        EXPECT_EQ(ItmGetValue(c, ITEM_dmCopies), k.kept ? 9u : 2u);
        // Cancel sends 34 (a module may send 35 after its own restore); OK sends 35 only.
        ASSERT_FALSE(g_ended.empty());
        int sent34 = 0, sent35 = 0;
        for (const auto &e : g_ended) {
            sent34 |= e.event == 34;
            sent35 |= e.event == 35;
        }
        EXPECT_EQ(sent34, k.kept ? 0 : 1);
        if (k.kept) {
            EXPECT_EQ(sent35, 1);
        }
        EXPECT_EQ(c->currentPageId, 1002);
        // The calling sheet's page has its window back; the sheet was applied by nobody.
        EXPECT_EQ(basic->window, callerWindow);
        EXPECT_EQ(c->work->applied, 0);
        EXPECT_EQ(c->work->sheetOwnerPageId, 1002);
    }
}

// ---- the initial-settings and finishing pages ----------------------------------------------------

std::wstring WindowText(HWND w)
{
    wchar_t text[256] = {};
    GetWindowTextW(w, text, 256);
    return text;
}

// The initial-settings page's tray captions: each shows its template text (the tray's name),
// then its own tray's paper, which changes as that tray's paper does and not with another
// tray's; the options group box paints them again after itself. The user-ID edit stores the
// user ID, and a paste of anything but letters and digits is refused.
TEST_F(LauncherTest, TheInitialPageShowsTheTraysAndStoresTheUserId)
{
    enum { GROUP = 2159, USER_ID = 2241 };
    const struct {
        int id;
        const wchar_t *name;
        uint16_t paper;
    } captions[] = {{2410, L"Tray 1:", ITEM_ndmTray1Paper},
                    {2412, L"Tray 2:", ITEM_ndmTray1Paper + 1},
                    {2413, L"Tray 3:", ITEM_ndmTray1Paper + 2}};
    const ItmRaw a4 = 9, letter = 1; // the trays' paper codes of A4 and Letter
    for (const auto &k : captions)
        ItmSetRaw(c, k.paper, a4);
    bool groupBox = false, repainted = false;
    std::wstring names[4], stored, afterBadPaste, afterGoodPaste;
    std::vector<bool> ownChanged, otherChanged;
    ScriptRun run;
    run.script.steps.push_back([&](HWND dialog) {
        HWND group = GetDlgItem(dialog, GROUP);
        groupBox = group && (GetWindowLongPtrW(group, GWL_STYLE) & 0xF) == BS_GROUPBOX;
        for (size_t i = 0; i < 3; i++)
            names[i] = WindowText(GetDlgItem(dialog, captions[i].id));
        names[3] = WindowText(GetDlgItem(dialog, 2411));
        for (size_t i = 0; i < 3; i++) {
            HWND own = GetDlgItem(dialog, captions[i].id);
            HWND other = GetDlgItem(dialog, captions[(i + 1) % 3].id);
            std::vector<COLORREF> ownBefore = LiveSheet::Shot(own), otherBefore = LiveSheet::Shot(other);
            ItmSetRaw(c, captions[i].paper, letter);
            ownChanged.push_back(LiveSheet::Shot(own) != ownBefore);
            otherChanged.push_back(LiveSheet::Shot(other) != otherBefore);
            ItmSetRaw(c, captions[i].paper, a4);
        }
        // The caption scribbled over, then the group box painted: the caption is whole again.
        HWND first = GetDlgItem(dialog, 2410);
        std::vector<COLORREF> whole = LiveSheet::Shot(first);
        RECT r;
        GetClientRect(first, &r);
        HDC dc = GetDC(first);
        FillRect(dc, &r, (HBRUSH)GetStockObject(BLACK_BRUSH));
        ReleaseDC(first, dc);
        SendMessageW(group, WM_PAINT, 0, 0);
        repainted = LiveSheet::Pixels(first) == whole;

        HWND edit = GetDlgItem(dialog, USER_ID);
        SendMessageW(dialog, WM_NEXTDLGCTL, (WPARAM)edit, TRUE);
        SendMessageW(edit, WM_SETTEXT, 0, (LPARAM)L"ADMIN7");
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(USER_ID, EN_CHANGE), (LPARAM)edit);
        wchar_t text[64] = {};
        ItmGetText(c, ItmFindRecord(c, ITEM_ndmUserID), text);
        stored = text;
        for (const char *clip : {"ab-c", "User9"}) {
            if (OpenClipboard(dialog)) {
                EmptyClipboard();
                HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, strlen(clip) + 1);
                memcpy(GlobalLock(h), clip, strlen(clip) + 1);
                GlobalUnlock(h);
                SetClipboardData(CF_TEXT, h);
                CloseClipboard();
            }
            SendMessageW(edit, EM_SETSEL, 0, -1);
            SendMessageW(edit, WM_PASTE, 0, 0);
            GetWindowTextW(edit, text, 64);
            (clip[0] == 'a' ? afterBadPaste : afterGoodPaste) = text;
        }
        Press(dialog, IDOK);
    });
    ItmSetText(c, ItmFindRecord(c, ITEM_ndmUserID), L"");
    EXPECT_EQ(DlgOpenDialog(c, DLG_MODE_MODAL, 1010, nullptr), IDOK);
    EXPECT_TRUE(run.Done());
    EXPECT_TRUE(groupBox) << "2159 is the options group box";
    EXPECT_EQ(names[0], L"Tray 1:");
    EXPECT_EQ(names[1], L"Tray 2:");
    EXPECT_EQ(names[2], L"Tray 3:");
    EXPECT_EQ(names[3], L"Bypass tray:");
    EXPECT_EQ(ownChanged, std::vector<bool>(3, true)) << "a caption shows its tray's paper";
    EXPECT_EQ(otherChanged, std::vector<bool>(3, false)) << "and not another tray's";
    EXPECT_TRUE(repainted) << "the group box paints its captions again";
    EXPECT_EQ(stored, L"ADMIN7");
    EXPECT_EQ(afterBadPaste, L"ADMIN7") << "a paste with a hyphen is refused";
    EXPECT_EQ(afterGoodPaste, L"User9");
    wchar_t kept[64] = {};
    ItmGetText(c, ItmFindRecord(c, ITEM_ndmUserID), kept);
    EXPECT_STREQ(kept, L"User9");
}

// The finishing page's default button, on its page of the nested sheet: the page's settings go
// back to the model's defaults. While the defaults are locked they go back to the
// administrator's (the lock-default copy); a punch that is on there then runs the punch type's
// actions, which send the output to the finisher.
TEST_F(LauncherTest, TheFinishingDefaultButtonRestoresTheDefaultsOrTheAdministrators)
{
    PageDescriptor *basic = OpenCaller(1002);
    c->work->sheetOwnerPageId = 1002;
    auto raw = [](const char *name) {
        const OptionNameEntry *e = ItmFindOptionEntryByName(name);
        EXPECT_NE(e, nullptr) << name;
        return e ? (ItmRaw)e->value : 0;
    };
    const ItmRaw upper = raw("NDMOUTPUTTRAYID_UPPER"), mailbox = raw("NDMOUTPUTTRAYID_MAILBOX");
    const ItmRaw finisher = raw("NDMOUTPUTTRAYID_FINISHER"), punchLeft = raw("NDMPUNCHTYPE_PUN_L");
    const uint16_t items[] = {ITEM_ndmFuncSelectStaple, ITEM_ndmFuncSelectPunch, ITEM_ndmPunchType,
                              ITEM_ndmFuncSelectFold, ITEM_ndmOutputTrayID, ITEM_ndmFuncSelectSort};
    // The model's defaults, as the button's actions store them.
    std::vector<ItmRaw> model;
    for (uint16_t id : items) {
        ItmSetFromResource(c, id, (uint32_t)RuleGetDefaultValue(id, c));
        model.push_back(ItmGetRaw(c, id));
    }
    struct Case {
        bool locked;
        ItmRaw adminPunch; // ndmFuncSelectPunch of the administrator's defaults
        const char *what;
    } cases[] = {
        {false, 1, "no lock: the model's defaults"},
        {true, 0, "locked: the administrator's defaults"},
        {true, 1, "locked, the punch on: the output goes to the finisher"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // The administrator's defaults: punch on the left, the upper tray, sorted.
        ItmSetRaw(c, ITEM_ndmFuncSelectStaple, 0);
        ItmSetRaw(c, ITEM_ndmFuncSelectPunch, k.adminPunch);
        ItmSetRaw(c, ITEM_ndmPunchType, punchLeft);
        ItmSetRaw(c, ITEM_ndmFuncSelectFold, 0);
        ItmSetRaw(c, ITEM_ndmOutputTrayID, upper);
        ItmSetRaw(c, ITEM_ndmFuncSelectSort, 1);
        memcpy(c->work->lockDefaults, c->settings, DmGetSettingsBlockSize());
        std::vector<ItmRaw> admin;
        for (uint16_t id : items)
            admin.push_back(ItmGetRaw(c, id));
        // The user's settings before the button.
        ItmSetRaw(c, ITEM_ndmFuncSelectPunch, 0);
        ItmSetRaw(c, ITEM_ndmFuncSelectFold, 1);
        ItmSetRaw(c, ITEM_ndmOutputTrayID, mailbox);
        ItmSetRaw(c, ITEM_ndmFuncSelectSort, 0);
        ItmSetRaw(c, ITEM_ndmLock000InfoBitDefault, k.locked ? 1 : 0);
        c->currentPageId = 1002;
        bool onFinishing = false;
        ScriptRun run;
        run.script.steps.push_back([&](HWND w) {
            HWND page = (HWND)SendMessageW(w, PSM_GETCURRENTPAGEHWND, 0, 0);
            onFinishing = page && page == ItmFindPage(c, 1004)->window && GetDlgItem(page, 2107);
            Press(page, 2107);
            PostMessageW(w, PSM_PRESSBUTTON, PSBTN_OK, 0);
        });
        DlgOpenDialog(c, DLG_MODE_NESTED_SHEET, 1004, basic->window);
        EXPECT_TRUE(run.Done());
        EXPECT_TRUE(onFinishing);
        std::vector<ItmRaw> want = k.locked ? admin : model;
        if (k.locked && k.adminPunch)
            want[4] = finisher;
        std::vector<ItmRaw> got;
        for (uint16_t id : items)
            got.push_back(ItmGetRaw(c, id));
        EXPECT_EQ(got, want);
    }
    ItmSetRaw(c, ITEM_ndmLock000InfoBitDefault, 0);
}

// ---- the adjusted object on the own sheet -------------------------------------------------------

// The colour-balance page of the own sheet: choosing the adjusted object (its radio buttons)
// binds the colour controls to that object's items and shows their values; each object keeps what was set for
// it, "All" goes back to the items of all objects. The quality page's controls follow too: its
// colour-correction check stores into the chosen object's item. OK keeps every object's own
// value, Cancel puts back what the sheet opened with.
TEST_F(LauncherTest, TheColourControlsFollowTheAdjustedObject)
{
    enum { RED = 2273, SATURATION = 2270, BRIGHTNESS = 2264, CORRECTION = 2820, INTENT = 2574 };
    // The option values of ndmAdjustObject: the IDs of its radio buttons.
    enum { ALL = 2384, TEXT = 2385, GRAPHICS = 2386, PHOTO = 2387 };
    PageDescriptor *quality = OpenCaller(1006);
    HWND callerWindow = quality->window;
    c->work->sheetOwnerPageId = 1006;
    struct Case {
        int button;
        bool kept;
        const char *what;
    } cases[] = {{PSBTN_OK, true, "accepted"}, {PSBTN_CANCEL, false, "cancelled"}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        ItmSetValue(c, ITEM_ndmColorBalanceR, 33);
        ItmSetValue(c, ITEM_wdmColorBalanceRText, 11);
        ItmSetValue(c, ITEM_wdmColorBalanceRLine, 22);
        ItmSetValue(c, ITEM_wdmColorBalanceRImage, 44);
        ItmSetValue(c, ITEM_ndmSaturation, 50);
        ItmSetValue(c, ITEM_wdmSaturationText, 55);
        ItmSetValue(c, ITEM_ndmBrightness, 35);
        ItmSetValue(c, ITEM_wdmBrightnessText, 15);
        ItmSetValue(c, ITEM_wdmBrightnessLine, 25);
        ItmSetValue(c, ITEM_wdmBrightnessImage, 45);
        ItmSetValue(c, ITEM_ndmQualityFuncColorRevision, 0);
        ItmSetValue(c, ITEM_wdmQualityFuncTextColorRevision, 0);
        ItmSetValue(c, ITEM_wdmQualityFuncLineColorRevision, 0);
        ItmSetValue(c, ITEM_wdmQualityFuncImageColorRevision, 0);
        // Adjusting the lines (raw 1) when the sheet opens; the intent by object (matching type 1).
        ItmSetRaw(c, ITEM_ndmAdjustMode, 1);
        ItmSetRaw(c, ITEM_ndmAdjustObject, 1);
        ItmSetRaw(c, ITEM_ndmICMType, 1);
        g_ended.clear();
        c->currentPageId = 1006;
        std::vector<std::string> steps;
        ScriptRun run;
        run.script.steps.push_back([&](HWND w) {
            HWND page = (HWND)SendMessageW(w, PSM_GETCURRENTPAGEHWND, 0, 0);
            HWND red = GetDlgItem(page, RED), bright = GetDlgItem(page, BRIGHTNESS);
            auto shown = [&](HWND bar) { return (int)SendMessageW(bar, SBM_GETPOS, 0, 0); };
            auto choose = [&](int value) { SendMessageW(GetDlgItem(page, value), BM_CLICK, 0, 0); };
            auto set = [&](HWND bar, int value) {
                SendMessageW(page, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, value), (LPARAM)bar);
            };
            // Red and brightness as each object has them.
            auto expect = [&](const char *at, int wantRed, int wantBright) {
                if (shown(red) != wantRed || shown(bright) != wantBright)
                    steps.push_back(std::string(at) + ": red/brightness show " + std::to_string(shown(red)) + "/" +
                                    std::to_string(shown(bright)) + ", not " + std::to_string(wantRed) + "/" +
                                    std::to_string(wantBright));
            };
            if (!GetDlgItem(page, ALL) || !GetDlgItem(page, TEXT) || !GetDlgItem(page, GRAPHICS) ||
                !GetDlgItem(page, PHOTO) || !red || !bright) {
                steps.push_back("no choice of the adjusted object with its four buttons, or no red or brightness");
            } else {
                expect("opened on the lines", 22, 25);
                if (SendMessageW(GetDlgItem(page, GRAPHICS), BM_GETCHECK, 0, 0) != BST_CHECKED)
                    steps.push_back("the lines' button is not shown chosen");
                choose(TEXT);
                expect("text", 11, 15);
                if (shown(GetDlgItem(page, SATURATION)) != 55)
                    steps.push_back("the saturation of text is not shown");
                set(red, 40);
                set(bright, 41);
                choose(GRAPHICS);
                expect("lines again", 22, 25);
                set(red, 60);
                set(bright, 61);
                choose(TEXT);
                expect("text again", 40, 41);
                choose(ALL);
                expect("all objects", 33, 35);
                choose(PHOTO);
                expect("photos", 44, 45);
                set(red, 70);
                set(bright, 71);
                // The controls of the other page and the sample picture follow too.
                ControlDescriptor *dither = ItmFindControl(c, ItmFindPage(c, 1021), 2258);
                if (!dither || !dither->item || dither->item->id != ITEM_wdmDitherTypeImage)
                    steps.push_back("the dithering choice does not follow the photos");
                ControlDescriptor *sample = ItmFindControl(c, ItmFindPage(c, 1038), 2249);
                if (!sample || !sample->typeData || ((const uint16_t *)sample->typeData)[6] != ITEM_wdmColorBalanceRImage)
                    steps.push_back("the sample picture does not draw the photos' red");
                // On the quality page: the photos' intent, and the check stores the photos' item.
                int quality = -1;
                std::vector<std::wstring> tabs = SheetTabs(w);
                for (size_t i = 0; i < tabs.size(); i++)
                    if (tabs[i] == L"Quality")
                        quality = (int)i;
                SendMessageW(w, PSM_SETCURSEL, (WPARAM)quality, 0);
                HWND qpage = (HWND)SendMessageW(w, PSM_GETCURRENTPAGEHWND, 0, 0);
                HWND check = quality >= 0 ? GetDlgItem(qpage, CORRECTION) : nullptr;
                ControlDescriptor *intent = ItmFindControl(c, ItmFindPage(c, 1021), INTENT);
                if (!check || !GetDlgItem(qpage, INTENT)) {
                    steps.push_back("no quality page with the colour-correction check and the intent");
                } else {
                    if (!intent || !intent->item || intent->item->id != ITEM_wdmICMIntentImage)
                        steps.push_back("the quality page's intent does not follow the photos");
                    if (SendMessageW(check, BM_GETCHECK, 0, 0) != BST_UNCHECKED)
                        steps.push_back("the photos' colour correction shows set");
                    SendMessageW(check, BM_CLICK, 0, 0);
                    if (ItmGetValue(c, ITEM_wdmQualityFuncImageColorRevision) != 1 ||
                        ItmGetValue(c, ITEM_wdmQualityFuncTextColorRevision) != 0 ||
                        ItmGetValue(c, ITEM_ndmQualityFuncColorRevision) != 0)
                        steps.push_back("the colour correction was not stored into the photos' item alone");
                }
            }
            PostMessageW(w, PSM_PRESSBUTTON, k.button, 0);
        });
        DlgOpenDialog(c, DLG_MODE_MODAL, 1038, callerWindow);
        EXPECT_TRUE(run.Done());
        for (const std::string &step : steps)
            ADD_FAILURE() << step;
        if (k.kept) {
            EXPECT_EQ((int)(int8_t)ItmGetValue(c, ITEM_wdmColorBalanceRText), 40);
            EXPECT_EQ((int)(int8_t)ItmGetValue(c, ITEM_wdmColorBalanceRLine), 60);
            EXPECT_EQ((int)(int8_t)ItmGetValue(c, ITEM_wdmColorBalanceRImage), 70);
            EXPECT_EQ((int)(int8_t)ItmGetValue(c, ITEM_wdmBrightnessText), 41);
            EXPECT_EQ((int)(int8_t)ItmGetValue(c, ITEM_wdmBrightnessLine), 61);
            EXPECT_EQ((int)(int8_t)ItmGetValue(c, ITEM_wdmBrightnessImage), 71);
            EXPECT_EQ(ItmGetValue(c, ITEM_wdmQualityFuncImageColorRevision), 1u);
            EXPECT_EQ(ItmGetRaw(c, ITEM_ndmAdjustObject), 2u) << "photos";
        } else {
            EXPECT_EQ((int)(int8_t)ItmGetValue(c, ITEM_wdmColorBalanceRText), 11);
            EXPECT_EQ((int)(int8_t)ItmGetValue(c, ITEM_wdmColorBalanceRLine), 22);
            EXPECT_EQ((int)(int8_t)ItmGetValue(c, ITEM_wdmColorBalanceRImage), 44);
            EXPECT_EQ((int)(int8_t)ItmGetValue(c, ITEM_wdmBrightnessText), 15);
            EXPECT_EQ((int)(int8_t)ItmGetValue(c, ITEM_wdmBrightnessLine), 25);
            EXPECT_EQ((int)(int8_t)ItmGetValue(c, ITEM_wdmBrightnessImage), 45);
            EXPECT_EQ(ItmGetValue(c, ITEM_wdmQualityFuncImageColorRevision), 0u);
            EXPECT_EQ(ItmGetRaw(c, ITEM_ndmAdjustObject), 1u) << "the lines, as opened";
            bool cancelled = false;
            for (const auto &e : g_ended)
                cancelled |= e.event == 34;
            EXPECT_TRUE(cancelled) << "the modules were told";
        }
        EXPECT_EQ((int)(int8_t)ItmGetValue(c, ITEM_ndmColorBalanceR), 33) << "all objects' red untouched";
        EXPECT_EQ((int)(int8_t)ItmGetValue(c, ITEM_ndmBrightness), 35) << "all objects' brightness untouched";
        EXPECT_EQ(ItmGetValue(c, ITEM_ndmQualityFuncColorRevision), 0u);
        EXPECT_EQ(ItmGetValue(c, ITEM_wdmQualityFuncTextColorRevision), 0u);
        EXPECT_EQ(ItmGetRaw(c, ITEM_ndmAdjustMode), 1u);
    }
}

// ---- the file check -----------------------------------------------------------------------------

TEST_F(LauncherTest, AFileExistsWhenItOpensForReading)
{
    std::wstring dir = NovxOutputDir();
    std::wstring plain = dir + L"\\launcher_exists.nst";
    std::wstring wide = dir + L"\\launcher_\u0416\u4e2d\u00e9.nst"; // beyond any one code page
    std::wstring missing = dir + L"\\launcher_missing.nst";
    for (const std::wstring &f : {plain, wide}) {
        HANDLE h = CreateFileW(f.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        CloseHandle(h);
    }
    struct Case {
        const wchar_t *path;
        int exists;
        const char *what;
    } cases[] = {
        {plain.c_str(), 1, "a file"},
        {wide.c_str(), 1, "a file whose name the code page cannot carry"},
        {missing.c_str(), 0, "no such file"},
        {dir.c_str(), 0, "a folder"},
        {L"", 0, "an empty path"},
        {nullptr, 0, "no path"},
    };
    for (const Case &k : cases)
        EXPECT_EQ(DlgFileExists(k.path), k.exists) << k.what;
    DeleteFileW(plain.c_str());
    DeleteFileW(wide.c_str());
}

// ---- the installed options asked by the one-time preset refresh -------------------------------------

TEST_F(LauncherTest, TheInstalledOptionsDialogHasNoCancelWhileThePresetRefreshAsks)
{
    for (int refreshing : {1, 0}) {
        SCOPED_TRACE(refreshing);
        bool cancelShown = true;
        ScriptRun run;
        run.script.steps.push_back([&](HWND dialog) {
            HWND cancel = GetDlgItem(dialog, IDCANCEL);
            cancelShown = cancel && (GetWindowLongW(cancel, GWL_STYLE) & WS_VISIBLE);
            Press(dialog, IDOK);
        });
        c->work->presetRefreshDialog = refreshing;
        EXPECT_EQ(DlgOpenDialog(c, DLG_MODE_MODAL, 1011, nullptr), IDOK);
        c->work->presetRefreshDialog = 0;
        EXPECT_EQ(cancelShown, !refreshing);
    }
}

// Printing preferences opened as the user's defaults (DM_USER_DEFAULT) the first time: the user
// is told about the refresh, checks the installed options, and only an OK lets it go on.
struct FakeSheet {
    static LONG_PTR CALLBACK Call(HANDLE, UINT function, LPARAM lParam1, LPARAM)
    {
        if (function == CPSFUNC_ADD_HPROPSHEETPAGE)
            DestroyPropertySheetPage((HPROPSHEETPAGE)lParam1);
        return 1;
    }
};

TEST_F(LauncherTest, TheDocumentSheetAsksForTheInstalledOptionsBeforeItsFirstPresetRefresh)
{
    std::wstring ini = PathGetPrinterIni(c), section = IniGetPrinterSection(c);
    wchar_t packDone[16] = {}, refreshDone[16] = {};
    GetPrivateProfileStringW(section.c_str(), L"PackInstallDone", L"", packDone, 16, ini.c_str());
    GetPrivateProfileStringW(section.c_str(), L"PresetRefresh", L"", refreshDone, 16, ini.c_str());
    WritePrivateProfileStringW(section.c_str(), L"PackInstallDone", NULL, ini.c_str());
    std::wstring dll = NovxDriverDir() + L"\\3\\novxui.dll";
    HMODULE ui = LoadLibraryW(dll.c_str());
    ASSERT_NE(ui, nullptr);
    PFNPROPSHEETUI document = (PFNPROPSHEETUI)(void *)GetProcAddress(ui, "DrvDocumentPropertySheets");
    ASSERT_NE(document, nullptr);
    struct Case {
        int button;
        const wchar_t *done;
        const char *what;
    } cases[] = {{IDCANCEL, L"0", "cancelled: asked again next time"}, {IDOK, L"1", "accepted: the refresh is done"}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        WritePrivateProfileStringW(section.c_str(), L"PresetRefresh", L"0", ini.c_str());
        Sleep(600); // contexts of the driver's cache expire: the sheet reads the INI as it is
        bool asked = false, cancelShown = true;
        ScriptRun run;
        run.script.steps.push_back([&](HWND dialog) {
            asked = GetDlgItem(dialog, 2173) != nullptr; // the installed-options dialog
            HWND cancel = GetDlgItem(dialog, IDCANCEL);
            cancelShown = cancel && (GetWindowLongW(cancel, GWL_STYLE) & WS_VISIBLE);
            // Escape still cancels the dialog whose Cancel button is gone.
            PostMessageW(dialog, WM_COMMAND, k.button, 0);
        });
        DOCUMENTPROPERTYHEADER header = {};
        header.cbSize = sizeof header;
        header.hPrinter = handle();
        header.pszPrinterName = (LPWSTR)kNovxTestPrinter;
        header.fMode = DM_IN_PROMPT | DM_USER_DEFAULT;
        PROPSHEETUI_INFO info = {};
        info.cbSize = sizeof info;
        info.Version = PROPSHEETUI_INFO_VERSION;
        info.Reason = PROPSHEETUI_REASON_INIT;
        info.hComPropSheet = (HANDLE)1;
        info.pfnComPropSheet = FakeSheet::Call;
        info.lParamInit = (LPARAM)&header;
        ASSERT_EQ(document(&info, 0), 1);
        info.Reason = PROPSHEETUI_REASON_DESTROY;
        EXPECT_EQ(document(&info, 0), 1);
        EXPECT_TRUE(run.Done());
        EXPECT_TRUE(asked);
        EXPECT_FALSE(cancelShown);
        ASSERT_EQ(run.script.boxes.size(), 1u);
        EXPECT_NE(run.script.boxes[0].find(L"default presets"), std::wstring::npos);
        wchar_t done[16] = {};
        GetPrivateProfileStringW(section.c_str(), L"PresetRefresh", L"", done, 16, ini.c_str());
        EXPECT_STREQ(done, k.done);
    }
    FreeLibrary(ui);
    WritePrivateProfileStringW(section.c_str(), L"PackInstallDone", packDone[0] ? packDone : NULL, ini.c_str());
    WritePrivateProfileStringW(section.c_str(), L"PresetRefresh", refreshDone[0] ? refreshDone : NULL, ini.c_str());
}

// ---- the preset steps of a page ---------------------------------------------------------------

// Register (11111): SavePresetDialog first; a new entry with the preset name, selected and saved.
// A real button presses the sheet's OK afterwards, a control flagged for the step does not; a
// full list refuses with its message and leaves the sheet open.
TEST_F(LauncherTest, RegisteringAPresetAppendsItAndPressesOkOnlyForTheButton)
{
    PageDescriptor *basic = OpenCaller(1002);
    ControlDescriptor *flagged = ItmFindControl(c, basic, 2039);
    ASSERT_NE(flagged, nullptr);
    flagged->flags |= 0x2000000u;
    std::vector<std::wstring> sixteen;
    for (int n = 0; n < 16; n++)
        sixteen.push_back(L"P" + std::to_wstring(n));
    struct Case {
        std::vector<std::wstring> list;
        WPARAM sender;
        int dialogButton; // 0: no dialog expected
        int appended;
        int okPressed;
        const wchar_t *box;
        const char *what;
    } cases[] = {
        {{L"Default", L"Alpha"}, 11111, IDOK, 1, 1, nullptr, "the register button"},
        {{L"Default", L"Alpha"}, 11111, IDCANCEL, 0, 0, nullptr, "the save dialog cancelled"},
        {{L"Default", L"Alpha"}, 2039, IDOK, 1, 0, nullptr, "a control flagged for the step"},
        // The save dialog's own check refuses a 17th entry and stays open; the user cancels.
        {sixteen, 11111, IDOK, 0, 0, L"16 presets", "a full list"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        UsePresetList(k.list);
        ItmSetRaw(c, ITEM_ndmPresetNo, 118);
        ItmSetText(c, ItmFindRecord(c, ITEM_wdmPresetName), L"Mine");
        ItmRaiseChangeFlags(c, 0x800000u);
        ItmClearChangeFlags(c, 0x10000000u);
        g_sheetOkPressed = 0;
        uint16_t dialogPage = 0;
        {
            ScriptRun run;
            run.script.steps.push_back([&](HWND dialog) {
                dialogPage = (uint16_t)c->currentPageId;
                if (!k.box) {
                    Press(dialog, k.dialogButton);
                    return;
                }
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(k.dialogButton, BN_CLICKED),
                             (LPARAM)GetDlgItem(dialog, k.dialogButton));
                EXPECT_TRUE(IsWindowVisible(dialog)) << "the refused dialog stays open";
                Press(dialog, IDCANCEL);
            });
            SendMessageW(basic->window, WM_COMMAND, k.sender, 0);
            EXPECT_TRUE(run.Done());
            if (k.box) {
                ASSERT_EQ(run.script.boxes.size(), 1u);
                EXPECT_NE(run.script.boxes[0].find(k.box), std::wstring::npos);
            } else {
                EXPECT_TRUE(run.script.boxes.empty());
            }
        }
        Pump();
        EXPECT_EQ(dialogPage, 1032) << "SavePresetDialog";
        int count = (int)k.list.size() + k.appended;
        EXPECT_EQ(Get(L"Count"), std::to_wstring(count));
        if (k.appended) {
            std::wstring key = L"PresetList" + std::to_wstring(k.list.size());
            EXPECT_EQ(Get(key + L"Name"), L"Mine");
            EXPECT_TRUE(FileThere(Get(key))) << "the new preset was saved";
            EXPECT_EQ(ItmGetValue(c, ITEM_ndmPresetNo), 119u + k.list.size());
        } else {
            EXPECT_EQ(Get(L"PresetList" + std::to_wstring(k.list.size())), L"");
        }
        EXPECT_EQ(g_sheetOkPressed, k.okPressed);
        EXPECT_EQ((ItmGetChangeFlags(c) & 0x800000u) != 0, !k.okPressed) << "the step stays pending until OK";
        // The save dialog takes the new-entry request at its first message; a cancelled one
        // leaves nothing registered either.
        EXPECT_EQ(ItmGetChangeFlags(c) & 0x10000000u, 0u);
        DropPresetList();
    }
}

// Overwrite (22222): the name edit's preset; refusals tell why and the modules hear of it.
TEST_F(LauncherTest, OverwritingAPresetChecksTheNameFirst)
{
    PageDescriptor *basic = OpenCaller(1002);
    struct Case {
        const wchar_t *name;
        int answer;          // to the question, when one is asked
        const wchar_t *box;  // what the message says, null for none
        int savedInto;       // -1 none
        const char *what;
    } cases[] = {
        {L"", IDOK, L"name", -1, "no name"},
        {L"Default", IDOK, L"", -1, "the fixed first preset"},
        {L"Beta", IDNO, L"overwrite", -1, "another preset, not to be overwritten"},
        {L"Beta", IDYES, L"overwrite", 2, "another preset, overwritten"},
        {L"Gamma", IDOK, nullptr, 1, "a new name for the current preset"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        UsePresetList({L"Default", L"Alpha", L"Beta"});
        ItmSetRaw(c, ITEM_ndmPresetNo, 119 + 1);
        ItmSetText(c, ItmFindRecord(c, ITEM_wdmPresetName), k.name);
        ItmRaiseChangeFlags(c, 0x800000u);
        g_sheetOkPressed = 0;
        g_resolved.clear();
        {
            ScriptRun run;
            run.script.answers.push_back(k.answer);
            SendMessageW(basic->window, WM_COMMAND, 22222, 0);
            if (k.box) {
                ASSERT_EQ(run.script.boxes.size(), 1u);
                EXPECT_NE(run.script.boxes[0].find(k.box), std::wstring::npos)
                    << std::string(run.script.boxes[0].begin(), run.script.boxes[0].end());
            } else {
                EXPECT_TRUE(run.script.boxes.empty());
            }
        }
        Pump();
        for (int n = 0; n < 3; n++)
            EXPECT_EQ(FileThere(Get(L"PresetList" + std::to_wstring(n))), n == k.savedInto) << n;
        EXPECT_EQ(Get(L"Count"), L"3");
        EXPECT_EQ(g_sheetOkPressed, k.savedInto >= 0 ? 1 : 0);
        EXPECT_EQ(g_resolved, k.savedInto >= 0 ? std::vector<WPARAM>{} : std::vector<WPARAM>{0});
        if (k.savedInto >= 0) {
            EXPECT_EQ(ItmGetValue(c, ITEM_ndmPresetNo), 119u + k.savedInto);
        }
        DropPresetList();
    }
}

// A sheet opened for a preset step: OK becomes the step's button, or a register button is added
// beside it; the step is pending until OK.
TEST_F(LauncherTest, ASheetOpenedForAPresetStepGetsItsButtons)
{
    struct Case {
        uint32_t offers;
        const wchar_t *okText;
        int okId;
        bool added;
    } cases[] = {
        {0x80000000u, L"Register", 11111, false},
        {0x40000000u, L"Overwrite", 22222, false},
        {0xC0000000u, L"Overwrite", 22222, true},
    };
    // The sheet is opened from a page of a sheet that is already set up.
    OpenCaller(1001);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.okId);
        ItmClearChangeFlags(c, 0xC0800000u);
        ItmRaiseChangeFlags(c, k.offers);
        std::wstring okText;
        int okId = 0;
        bool added = false, pending = false;
        ScriptRun run;
        run.script.steps.push_back([&](HWND sheet) {
            HWND ok = GetDlgItem(sheet, 22222) ? GetDlgItem(sheet, 22222) : GetDlgItem(sheet, 11111);
            if (GetDlgItem(sheet, 22222) && GetDlgItem(sheet, 11111))
                added = true;
            wchar_t text[64] = {};
            GetWindowTextW(ok, text, 64);
            okText = text;
            okId = GetDlgCtrlID(ok);
            pending = (ItmGetChangeFlags(c) & 0x800000u) != 0;
            PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        });
        DlgOpenDialog(c, DLG_MODE_NESTED_SHEET, 1002, nullptr);
        EXPECT_TRUE(run.Done());
        EXPECT_NE(okText.find(k.okText), std::wstring::npos);
        EXPECT_EQ(okId, k.okId);
        EXPECT_EQ(added, k.added);
        EXPECT_TRUE(pending);
        EXPECT_EQ(ItmGetChangeFlags(c) & 0xC0000000u, 0u) << "the offers are taken";
    }
    ItmClearChangeFlags(c, 0x800000u);
}

// ---- page rules of dialogs and the hidden-function gesture ------------------------------------

struct Gesture {
    uint16_t pageId, controlId;
};
std::vector<Gesture> g_gestures;
UcfEventFunc g_chainedGesture;
int RecordGesture(DriverContext *ctx, int event, void *data, void *privateData)
{
    if (event == 14 && data) {
        void *const *record = (void *const *)data;
        g_gestures.push_back({((const PageDescriptor *)record[0])->pageId,
                              ((const ControlDescriptor *)record[1])->controlId});
    }
    return g_chainedGesture ? g_chainedGesture(ctx, event, data, privateData) : 0;
}

TEST_F(LauncherTest, TheHiddenFunctionGestureNeedsShiftCtrlAndAFlaggedControl)
{
    PageDescriptor *basic = OpenCaller(1002);
    ControlDescriptor *paper = ItmFindControl(c, basic, 2017);
    ControlDescriptor *tray = ItmFindControl(c, basic, 2007);
    ASSERT_TRUE(paper && tray && paper->window && tray->window);
    paper->flags |= 0x20000000u;
    g_chainedGesture = c->work->modules->records[1].event;
    c->work->modules->records[1].event = RecordGesture;
    auto centre = [&](ControlDescriptor *ctl) {
        RECT r;
        GetWindowRect(ctl->window, &r);
        POINT pt = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ScreenToClient(basic->window, &pt);
        return MAKELPARAM(pt.x, pt.y);
    };
    struct Case {
        ControlDescriptor *on;
        WPARAM keys;
        bool fires;
        const char *what;
    } cases[] = {
        {paper, MK_SHIFT | MK_CONTROL, true, "Shift and Ctrl on a flagged control"},
        {paper, MK_SHIFT, false, "Shift alone"},
        {paper, MK_CONTROL, false, "Ctrl alone"},
        {tray, MK_SHIFT | MK_CONTROL, false, "a control without the flag"},
    };
    // The job-type module answers the gesture with its hidden-function dialog while the
    // printer's defaults are edited: the script notes it and cancels.
    ItmRaw userDefault = ItmGetRaw(c, ITEM_envUserDefault);
    ItmSetRaw(c, ITEM_envUserDefault, 1);
    for (const Case &k : cases) {
        g_gestures.clear();
        bool hiddenShown = false;
        {
            ScriptRun run;
            run.script.steps.push_back([&](HWND dialog) {
                hiddenShown = ItmFindPage(c, 1065) && ItmFindPage(c, 1065)->window == dialog;
                Press(dialog, IDCANCEL);
            });
            SendMessageW(basic->window, WM_RBUTTONDBLCLK, k.keys, centre(k.on));
        }
        ASSERT_EQ(g_gestures.size(), k.fires ? 1u : 0u) << k.what;
        EXPECT_EQ(hiddenShown, k.fires) << k.what;
        if (k.fires) {
            EXPECT_EQ(g_gestures[0].pageId, 1002);
            EXPECT_EQ(g_gestures[0].controlId, 2017);
        }
    }
    ItmSetRaw(c, ITEM_envUserDefault, userDefault);
    c->work->modules->records[1].event = g_chainedGesture;
}

// The hidden-function dialog's check list: a row for each service switch, ndmHiddenFunc0
// onward, with its text; a click or the space bar switches the selected row's own switch, and
// selecting a row stores nothing. The first switch's node lists the rows, yet a switch that is on
// stays on through a device-mode merge and its default stays off.
TEST_F(LauncherTest, HiddenFunctionRowsSwitchTheirOwnItems)
{
    const uint16_t kFirstRowText = 8600, kRows = 16;
    for (uint16_t i = 0; i < kRows; i++)
        ItmSetValue(c, (uint16_t)(ITEM_ndmHiddenFunc0 + i), 0);
    // The dialog's OK copies two other switches to the queue's printer data and deletes the values
    // of those that are off; Wine's spooler has no DeletePrinterDataW, so both are on here.
    ItmSetValue(c, ITEM_ndmHidden2Func3, 1);
    ItmSetValue(c, ITEM_ndmHidden2Func4, 1);
    ItmSetValue(c, ITEM_ndmHidden2Func5, 0);
    LRESULT rows = 0;
    std::vector<uint32_t> data;
    std::wstring fontRow;
    ItmRaw afterSelect = 99;
    {
        ScriptRun run;
        run.script.steps.push_back([&](HWND dialog) {
            HWND list = GetDlgItem(dialog, 2457);
            rows = list ? SendMessageW(list, LB_GETCOUNT, 0, 0) : 0;
            for (LRESULT i = 0; i < rows; i++)
                data.push_back((uint32_t)SendMessageW(list, LB_GETITEMDATA, i, 0));
            wchar_t text[128] = {};
            ResLoadString(c, kFirstRowText + 4, text, 128, 1);
            fontRow = text;
            // Row 3 selected as a click selects it: nothing is stored yet.
            SendMessageW(list, LB_SETCURSEL, 3, 0);
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(2457, LBN_SELCHANGE), (LPARAM)list);
            afterSelect = ItmGetValue(c, ITEM_ndmHiddenFunc0);
            SendMessageW(list, WM_CHAR, L' ', 0);
            SendMessageW(list, LB_SETCURSEL, 0, 0);
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(2457, LBN_SELCHANGE), (LPARAM)list);
            SendMessageW(list, WM_CHAR, L' ', 0);
            Press(dialog, IDOK);
        });
        EXPECT_EQ(DlgOpenDialog(c, DLG_MODE_MODAL, 1065, nullptr), IDOK);
        EXPECT_TRUE(run.Done());
    }
    ASSERT_EQ(rows, kRows);
    for (uint16_t i = 0; i < kRows; i++)
        EXPECT_EQ(data[i], (uint32_t)(kFirstRowText + i)) << "row " << i;
    EXPECT_EQ(fontRow, L"Give the printer a default device font");
    EXPECT_EQ(afterSelect, 0u) << "selecting a row stored its text's ID";
    for (uint16_t i = 0; i < kRows; i++)
        EXPECT_EQ(ItmGetValue(c, (uint16_t)(ITEM_ndmHiddenFunc0 + i)), (ItmRaw)(i == 0 || i == 3)) << "switch " << i;

    // The switches as the model judges them: undescribed values, default off.
    EXPECT_EQ(RuleGetDefaultValue(ITEM_ndmHiddenFunc0, c), 0);
    EXPECT_EQ(ValRepairItemValue(ITEM_ndmHiddenFunc0, 1, c), VAL_ITEM_NO_NODE);
    EXPECT_EQ(ItmGetValue(c, ITEM_ndmHiddenFunc0), 1u);
    std::vector<BYTE> devmode(DmGetDevmodeSize());
    memcpy(devmode.data(), DmGetCurrent(c), devmode.size());
    DriverContext *other = CtxOpenWithFlags(handle(), handle(), 1, CTX_KIND_GENERAL);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(DmMerge(other, (const DEVMODEW *)devmode.data(), DM_MERGE_IN_BUFFER), 1);
    EXPECT_EQ(ItmGetValue(other, ITEM_ndmHiddenFunc0), 1u) << "the merge dropped a switch that was on";
    EXPECT_EQ(ItmGetValue(other, ITEM_ndmHiddenFunc3), 1u);
    CtxReleaseAs(other, CTX_RELEASE_DESTROY);
    for (uint16_t i = 0; i < kRows; i++)
        ItmSetValue(c, (uint16_t)(ITEM_ndmHiddenFunc0 + i), 0);
    ItmSetValue(c, ITEM_ndmHidden2Func3, 0);
    ItmSetValue(c, ITEM_ndmHidden2Func4, 0);
}

// ---- printer data of the hidden-function and disk-limit dialogs --------------------------------

// A printer-data DWORD of the test queue: present, and its value.
bool PrinterDword(HANDLE printer, const wchar_t *name, DWORD *value)
{
    DWORD type = 0, needed = 0;
    *value = 0xFFFFFFFF;
    return GetPrinterDataW(printer, (LPWSTR)name, &type, (BYTE *)value, sizeof(DWORD), &needed) == ERROR_SUCCESS &&
           type == REG_DWORD && needed == sizeof(DWORD);
}

// Removed as a user's tool would; Wine's spooler cannot delete values, so there through the registry.
void RemovePrinterValue(DriverContext *c, const wchar_t *name)
{
    if (DeletePrinterDataExW(c->printer, (LPWSTR)L"PrinterDriverData", (LPWSTR)name) == ERROR_SUCCESS)
        return;
    std::wstring key = std::wstring(L"System\\CurrentControlSet\\Control\\Print\\Printers\\") +
                       SysGetPrinterName(c) + L"\\PrinterDriverData";
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), name);
}

std::wstring SystemText(DWORD error)
{
    wchar_t *text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER, NULL,
                   error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), (LPWSTR)&text, 0, NULL);
    std::wstring s = text ? text : L"";
    if (text)
        LocalFree(text);
    s.erase(s.find_last_not_of(L" \r\n") + 1);
    return s;
}

// The hidden-function dialog's OK copies two switches to the queue's printer data: a switch that
// is on is written with its value, one that is off removes its value (a value that is not there
// is no failure, and where the spooler cannot delete, the value reads as off). Each row starts
// from the state the previous one left.
TEST_F(LauncherTest, HiddenFunctionOkStoresTheSwitchesInPrinterData)
{
    RemovePrinterValue(c, L"NMFSave");
    RemovePrinterValue(c, L"NDFSave");
    ItmSetValue(c, ITEM_ndmHidden2Func5, 0);
    struct Case {
        ItmRaw mfs, dfs;
        bool mfsOn, dfsOn;
        const char *what;
    } cases[] = {
        {0, 0, false, false, "both off, nothing stored yet"},
        {1, 1, true, true, "both on"},
        {0, 1, false, true, "the first turned off again"},
        {0, 0, false, false, "both off again"},
    };
    for (const Case &k : cases) {
        ItmSetValue(c, ITEM_ndmHidden2Func3, k.mfs);
        ItmSetValue(c, ITEM_ndmHidden2Func4, k.dfs);
        ScriptRun run;
        run.script.steps.push_back([&](HWND dialog) { Press(dialog, IDOK); });
        EXPECT_EQ(DlgOpenDialog(c, DLG_MODE_MODAL, 1065, nullptr), IDOK) << k.what;
        EXPECT_TRUE(run.script.boxes.empty()) << k.what << ": " << (run.script.boxes.empty() ? L"" : run.script.boxes[0]);
        DWORD value = 0;
        bool present = PrinterDword(c->printer, L"NMFSave", &value);
        if (k.mfsOn) {
            EXPECT_TRUE(present && value == k.mfs) << k.what;
        } else {
            EXPECT_TRUE(!present || value == 0) << k.what << ": NMFSave " << value;
        }
        present = PrinterDword(c->printer, L"NDFSave", &value);
        if (k.dfsOn) {
            EXPECT_TRUE(present && value == k.dfs) << k.what;
        } else {
            EXPECT_TRUE(!present || value == 0) << k.what << ": NDFSave " << value;
        }
        if (&k == &cases[0]) {
            // Nothing was there to remove: nothing written either.
            EXPECT_FALSE(PrinterDword(c->printer, L"NMFSave", &value));
            EXPECT_FALSE(PrinterDword(c->printer, L"NDFSave", &value));
        }
    }
    RemovePrinterValue(c, L"NMFSave");
    RemovePrinterValue(c, L"NDFSave");
}

// A printer-data write that fails (here a queue handle the spooler does not know) is reported
// with the spooler's own error, and the dialog stays open; the disk-limit dialog likewise.
TEST_F(LauncherTest, FailedPrinterDataWriteIsReportedAndKeepsTheDialogOpen)
{
    const std::wstring invalidHandle = SystemText(ERROR_INVALID_HANDLE);
    ASSERT_FALSE(invalidHandle.empty());
    HANDLE queue = c->printer;
    // A stale error of some earlier call must not be what the message shows.
    auto failedOk = [&](HWND dialog) {
        c->printer = (HANDLE)(ULONG_PTR)0x5EED;
        SetLastError(ERROR_ACCESS_DENIED);
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        c->printer = queue;
    };
    struct Case {
        uint16_t pageId;
        ItmRaw hiddenOn;
        const char *what;
    } cases[] = {
        {1065, 1, "a switch that is on"},
        {1065, 0, "a switch that is off, its value present"},
        {4029, 0, "the disk limit"},
    };
    for (const Case &k : cases) {
        ItmSetValue(c, ITEM_ndmHidden2Func3, k.hiddenOn);
        ItmSetValue(c, ITEM_ndmHidden2Func4, 0);
        ItmSetValue(c, ITEM_ndmHidden2Func5, 0);
        ItmSetRaw(c, ITEM_ndmDiskSpace, 100);
        DWORD one = 1;
        SetPrinterDataW(queue, (LPWSTR)L"NMFSave", REG_DWORD, (BYTE *)&one, sizeof one);
        bool stayed = false;
        ScriptRun run;
        run.script.steps.push_back([&](HWND dialog) {
            failedOk(dialog);
            stayed = IsWindow(dialog) && ItmFindPage(c, k.pageId)->window == dialog;
            Press(dialog, IDCANCEL);
        });
        EXPECT_EQ(DlgOpenDialog(c, DLG_MODE_MODAL, k.pageId, nullptr), IDCANCEL) << k.what;
        EXPECT_TRUE(run.Done()) << k.what;
        EXPECT_TRUE(stayed) << k.what;
        ASSERT_EQ(run.script.boxes.size(), 1u) << k.what;
        std::wstring shown = run.script.boxes[0];
        shown.erase(shown.find_last_not_of(L" \r\n") + 1);
        EXPECT_EQ(shown, invalidHandle) << k.what;
    }
    ItmSetValue(c, ITEM_ndmHidden2Func3, 0);
    RemovePrinterValue(c, L"NMFSave");
}

// With the disk-limit switch on, the hidden-function dialog's OK opens the disk-limit dialog: a
// limit of -1 keeps it open with the focus on the limit (nothing written), any other value, 0
// included, is written as "DiskLimit"; cancelling it keeps the hidden-function dialog open.
TEST_F(LauncherTest, DiskLimitIsWrittenUnlessItIsMinusOne)
{
    RemovePrinterValue(c, L"DiskLimit");
    ItmSetValue(c, ITEM_ndmHidden2Func3, 0);
    ItmSetValue(c, ITEM_ndmHidden2Func4, 0);
    ItmSetValue(c, ITEM_ndmHidden2Func5, 1);
    for (ItmRaw limit : {(ItmRaw)500, (ItmRaw)0}) {
        bool stayed = false, focused = false, writtenEarly = true;
        ScriptRun run;
        run.script.steps.push_back([&](HWND hidden) { Press(hidden, IDOK); });
        run.script.steps.push_back([&](HWND disk) {
            ItmSetRaw(c, ITEM_ndmDiskSpace, (ItmRaw)(uint32_t)-1);
            SendMessageW(disk, WM_COMMAND, IDOK, 0);
            stayed = IsWindow(disk) && ItmFindPage(c, 4029)->window == disk;
            focused = GetFocus() == GetDlgItem(disk, 3110);
            DWORD value = 0;
            writtenEarly = PrinterDword(c->printer, L"DiskLimit", &value);
            ItmSetRaw(c, ITEM_ndmDiskSpace, limit);
            Press(disk, IDOK);
        });
        EXPECT_EQ(DlgOpenDialog(c, DLG_MODE_MODAL, 1065, nullptr), IDOK) << limit;
        EXPECT_TRUE(run.Done());
        EXPECT_TRUE(stayed) << "-1 closed the disk-limit dialog";
        EXPECT_TRUE(focused) << "-1 did not focus the limit";
        EXPECT_FALSE(writtenEarly) << "-1 was written";
        EXPECT_TRUE(run.script.boxes.empty());
        DWORD value = 0xFFFF;
        EXPECT_TRUE(PrinterDword(c->printer, L"DiskLimit", &value) && value == limit) << limit << " stored as " << value;
        RemovePrinterValue(c, L"DiskLimit");
    }
    // The disk-limit dialog cancelled: the hidden-function dialog stays open.
    bool stayed = false;
    ScriptRun run;
    run.script.steps.push_back([&](HWND hidden) {
        SendMessageW(hidden, WM_COMMAND, IDOK, 0);
        stayed = IsWindow(hidden) && ItmFindPage(c, 1065)->window == hidden;
        Press(hidden, IDCANCEL);
    });
    run.script.steps.push_back([&](HWND disk) { Press(disk, IDCANCEL); });
    EXPECT_EQ(DlgOpenDialog(c, DLG_MODE_MODAL, 1065, nullptr), IDCANCEL);
    EXPECT_TRUE(stayed) << "the cancelled disk limit closed the hidden-function dialog";
    DWORD value = 0;
    EXPECT_FALSE(PrinterDword(c->printer, L"DiskLimit", &value));
    ItmSetValue(c, ITEM_ndmHidden2Func5, 0);
}

// ---- the version dialogs ---------------------------------------------------------------------

// The version dialogs show the driver's version (VersionDialog in its edit 2815, Version2Dialog
// in its versions box 3086) or, while the driver INI names one, the substitute "DummyVersion";
// however the dialog ends, the real version is back in the item afterwards.
TEST_F(LauncherTest, VersionDialogsShowTheVersionAndPutTheRealOneBack)
{
    wchar_t real[64] = {};
    ItemRecord *version = ItmFindRecord(c, ITEM_wdmDriverVersion);
    ASSERT_NE(version, nullptr);
    ItmGetText(c, version, real);
    ASSERT_NE(real[0], 0) << "the context has no driver version";
    const std::wstring ini = PathGetDriverIni(c);
    wchar_t caption[64] = {};
    ResLoadString(c, 13332, caption, 64, 0);
    ASSERT_NE(caption[0], 0);
    struct Case {
        uint16_t pageId;
        const wchar_t *dummy;
        int ending; // IDOK, IDCANCEL or WM_CLOSE
    } cases[] = {
        {1025, L"", IDOK},          {1025, L"9.99.99", IDOK}, {1025, L"9.99.99", IDCANCEL},
        {1025, L"9.99.99", WM_CLOSE}, {4027, L"", IDCANCEL},  {4027, L"9.99.99", IDOK},
        {4027, L"9.99.99", WM_CLOSE},
    };
    for (const Case &k : cases) {
        WritePrivateProfileStringW(L"common", L"DummyVersion", k.dummy[0] ? k.dummy : nullptr, ini.c_str());
        const std::wstring want = k.dummy[0] ? k.dummy : real;
        std::wstring shown, during;
        ScriptRun run;
        run.script.steps.push_back([&](HWND dialog) {
            wchar_t text[1025] = {};
            if (k.pageId == 1025) {
                GetDlgItemTextW(dialog, 2815, text, 1025);
                EXPECT_TRUE(GetWindowLongPtrW(GetDlgItem(dialog, 2815), GWL_STYLE) & ES_READONLY);
            } else {
                HWND box = GetDlgItem(dialog, 3086);
                RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
                GetWindowTextW(box, text, 1025);
            }
            shown = text;
            wchar_t item[64] = {};
            ItmGetText(c, version, item);
            during = item;
            if (k.ending == WM_CLOSE)
                PostMessageW(dialog, WM_CLOSE, 0, 0);
            else
                Press(dialog, k.ending);
        });
        DlgOpenDialog(c, DLG_MODE_MODAL, k.pageId, nullptr);
        EXPECT_TRUE(run.Done());
        if (k.pageId == 1025) {
            EXPECT_EQ(shown, want) << k.pageId << " " << k.ending;
        } else {
            EXPECT_NE(shown.find(std::wstring(caption) + want + L"\r\n"), std::wstring::npos)
                << k.pageId << " " << k.ending << ": " << shown;
        }
        EXPECT_EQ(during, want) << k.pageId << " " << k.ending;
        wchar_t after[64] = {};
        ItmGetText(c, version, after);
        EXPECT_STREQ(after, real) << k.pageId << " " << k.ending;
    }
    WritePrivateProfileStringW(L"common", L"DummyVersion", nullptr, ini.c_str());
}

// The maintenance dialog does not close while two presets share a name: the repeated entry is
// selected and loaded, its name edit focused, the user told; renamed there, the dialog closes.
TEST_F(LauncherTest, PresetMaintenanceStaysOpenWhileTwoPresetsShareAName)
{
    UsePresetList({L"Default", L"Alpha", L"Alpha"});
    wchar_t told[256] = {};
    ResLoadString(c, 10052, told, 256, 0);
    ASSERT_NE(told[0], 0) << "the duplicate-name warning has no text";
    bool stayed = false, nameFocused = false;
    int selected = -1;
    uint32_t presetDuring = 0;
    ScriptRun run;
    run.script.steps.push_back([&](HWND dialog) {
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        // The warning is posted to the dialog: it shows and is answered first. Whether that
        // happened already depends on when the repeated row was first drawn (its preset loaded,
        // its missing file told), which the rows' height decides.
        Pump();
        stayed = ItmFindPage(c, 1007)->window == dialog;
        nameFocused = GetFocus() == GetDlgItem(dialog, 2145);
        selected = (int)SendDlgItemMessageW(dialog, 2139, LB_GETCURSEL, 0, 0);
        presetDuring = (uint32_t)ItmGetValue(c, ITEM_ndmPresetNo);
        // Renamed as a user does: typed into the name edit, kept when the focus leaves it (the
        // name edit would store its own text over one written behind its back).
        SetDlgItemTextW(dialog, 2145, L"Beta");
        SendMessageW(dialog, WM_NEXTDLGCTL, (WPARAM)GetDlgItem(dialog, IDOK), TRUE);
        Press(dialog, IDOK);
    });
    ItmSetRaw(c, ITEM_ndmPresetNo, 119);
    EXPECT_EQ(DlgOpenDialog(c, DLG_MODE_MODAL, 1007, nullptr), IDOK);
    EXPECT_TRUE(run.Done());
    EXPECT_TRUE(stayed) << "the first OK was refused";
    EXPECT_TRUE(nameFocused);
    EXPECT_EQ(selected, 2) << "the repeated entry is shown";
    EXPECT_EQ(presetDuring, 119u + 2) << "the repeated entry is selected";
    EXPECT_EQ(std::count(run.script.boxes.begin(), run.script.boxes.end(), std::wstring(told)), 1);
    EXPECT_EQ(Get(L"PresetList2Name"), L"Beta");
    EXPECT_EQ(Get(L"PresetList1Name"), L"Alpha");
    EXPECT_EQ(c->work->dialogAccepted, 1);
    DropPresetList();
}

// A preset row whose settings file cannot be read is told once as it is drawn, also while an
// edit of the maintenance dialog has the focus: the box taking the focus saves nothing, so the
// row stays loaded and the answered box brings no next one. The dialog is then used as before:
// leaving the edit saves the preset.
TEST_F(LauncherTest, PresetMaintenanceTellsAnUnreadableRowOnceWhileAnEditHasTheFocus)
{
    // Alpha selected; with the tall rows the list shows it and the top of Beta, whose file is missing.
    UsePresetList({L"Default", L"Alpha", L"Beta"});
    for (int n = 0; n < 2; n++) {
        ItmSetText(c, ItmFindRecord(c, ITEM_wdmPresetName), n ? L"Alpha" : L"Default");
        ASSERT_EQ(PstSavePresetAt(c, n), 1);
    }
    ItmSetRaw(c, ITEM_ndmPresetNo, 120);
    const std::wstring missing = Get(L"PresetList2");
    ASSERT_TRUE(FileThere(Get(L"PresetList1")));
    ASSERT_FALSE(FileThere(missing));
    // Bounded: were the box's taking of the focus a save, every answered box would bring the next.
    const size_t bound = 6;
    size_t before = 0, during = 0, naming = 0;
    std::wstring first;
    bool stayed = false;
    ScriptRun run;
    run.script.steps.push_back([&](HWND dialog) {
        HWND list = GetDlgItem(dialog, 2139), name = GetDlgItem(dialog, 2145);
        EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
        before = run.script.boxes.size();
        // Leaving the comment for the name saves the preset (the cache goes), then the rows draw.
        SetFocus(GetDlgItem(dialog, 2146));
        SetFocus(name);
        InvalidateRect(list, nullptr, TRUE);
        MSG m;
        for (int round = 0; round < 100 && run.script.boxes.size() - before < bound; round++) {
            while (run.script.boxes.size() - before < bound && PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&m);
                DispatchMessageW(&m);
            }
            Sleep(10);
        }
        during = run.script.boxes.size() - before;
        if (during)
            first = run.script.boxes[before];
        for (size_t i = before; i < run.script.boxes.size(); i++)
            naming += run.script.boxes[i].find(missing.substr(missing.rfind(L'\\') + 1)) != std::wstring::npos;
        stayed = ItmFindPage(c, 1007)->window == dialog && IsWindowEnabled(dialog);
        SetDlgItemTextW(dialog, 2145, L"Gamma");
        SendMessageW(dialog, WM_NEXTDLGCTL, (WPARAM)GetDlgItem(dialog, IDOK), TRUE);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(DlgOpenDialog(c, DLG_MODE_MODAL, 1007, nullptr), IDOK);
    EXPECT_TRUE(run.Done());
    EXPECT_EQ(during, 1u) << "boxes while the name edit had the focus";
    EXPECT_EQ(naming, during) << "each box names the unreadable file: " << first;
    EXPECT_TRUE(stayed);
    EXPECT_EQ(Get(L"PresetList1Name"), L"Gamma") << "leaving the edit saves";
    EXPECT_EQ(Get(L"PresetList2"), missing) << "an unreadable file keeps its place";
    DropPresetList();
}

// OverlayDialog closes with OK only for an existing file of its own kind.
TEST_F(LauncherTest, TheOverlayDialogAcceptsOnlyAnExistingOverlayFile)
{
    std::wstring dir = NovxOutputDir();
    std::wstring overlay = dir + L"\\launcher_form.npo", upper = dir + L"\\launcher_form2.NPO";
    std::wstring other = dir + L"\\launcher_form.txt";
    for (const std::wstring &f : {overlay, upper, other}) {
        HANDLE h = CreateFileW(f.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        CloseHandle(h);
    }
    std::wstring missing = dir + L"\\launcher_missing.npo";
    struct Case {
        std::wstring path;
        bool accepted;
        const char *what;
    } cases[] = {
        {overlay, true, "an overlay file"},
        {upper, true, "its extension in capitals"},
        {missing, false, "no such file"},
        {other, false, "a file of another kind"},
        {L"", false, "no file"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        bool stayed = false;
        ScriptRun run;
        run.script.steps.push_back([&](HWND dialog) {
            SetDlgItemTextW(dialog, 2586, k.path.c_str());
            SendMessageW(dialog, WM_COMMAND, IDOK, 0);
            stayed = ItmFindPage(c, 1037)->window == dialog;
            if (stayed)
                Press(dialog, IDCANCEL);
        });
        INT_PTR result = DlgOpenDialog(c, DLG_MODE_MODAL, 1037, nullptr);
        EXPECT_TRUE(run.Done());
        EXPECT_EQ(result, k.accepted ? IDOK : IDCANCEL);
        EXPECT_EQ(stayed, !k.accepted);
        EXPECT_EQ(run.script.boxes.size(), k.accepted ? 0u : 1u) << "the refusal is told";
    }
    for (const std::wstring &f : {overlay, upper, other})
        DeleteFileW(f.c_str());
}

} // namespace
