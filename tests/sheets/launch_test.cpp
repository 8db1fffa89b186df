// The sheet callbacks called as compstui calls them, the preset helpers of the dialogs (files in
// use, registering a preset, saving a settings file), the preset value cache of the module
// table, and the one-time preset refresh when a sheet opens.
#include "novx_test.h"
#include "ctx.h"
#include "dlg_launch.h"
#include "dlg_preset.h"
#include "hook.h"
#include "ucf_modules.h"
#include "bidi.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "path.h"
#include "pst.h"
#include "reg.h"
#include "sys.h"
#include "ui_ddi.h"
#include <gtest/gtest.h>
#include <winspool.h>
#include <commctrl.h>
#include <prsht.h>
#include <compstui.h>
#include <string>
#include <vector>

namespace {

// ---- message boxes of the calling thread, answered with OK and recorded ----------------------

std::vector<std::wstring> g_boxes;
// Non-null only between SetUp and TearDown of a fixture test, or when SetUp stops early, until
// TearDown clears it. AnswerBoxes passes it on to the next hook.
HHOOK g_hook;

// Runs inside the thread that opens the box. A modal box blocks the test body until it closes, so
// the answer has to come from a hook and cannot follow the call that opened it.
LRESULT CALLBACK AnswerBoxes(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        wchar_t cls[32] = {}, text[1025] = {};
        GetClassNameW((HWND)wParam, cls, 32);
        // #32770 is the window class of system dialogs in general, so another dialog activated on
        // this thread gets recorded and answered with OK as well.
        if (wcscmp(cls, L"#32770") == 0) {
            // 0xFFFF is the control ID of the text in a standard message box. The buffer holds
            // 1024 characters and the terminator; a longer text is recorded cut off.
            GetDlgItemTextW((HWND)wParam, 0xFFFF, text, 1025);
            g_boxes.push_back(text);
            // Posted, not sent: the box is still being activated here, and its own message loop
            // picks the command up once the hook has returned.
            PostMessageW((HWND)wParam, WM_COMMAND, IDOK, 0);
        }
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

// A context on the test queue with a per-printer INI of its own (the preset lists of these
// tests must not meet the other programs' lists).
struct LaunchTest : testing::Test {
    static void SetUpTestSuite() { ASSERT_TRUE(NovxInstallTestPrinter()); }
    NovxPrinter *printer = nullptr;
    DriverContext *ctx = nullptr;
    // Filled by SetUp. An empty ini tells TearDown that SetUp stopped before the path was known,
    // so there is no section to remove.
    std::wstring ini, section, dataDir;
    void SetUp() override
    {
        // Paired with SysLibraryDetach in TearDown. The context is opened after the attach and
        // released before the detach; keep that nesting.
        SysLibraryAttach();
        printer = new NovxPrinter();
        // A failed ASSERT here leaves SetUp and skips the test body, but gtest still calls
        // TearDown. That is why TearDown has to cope with members that were never filled.
        ASSERT_NE(printer->handle, nullptr);
        ctx = CtxOpenWithFlags(printer->handle, printer->handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
        ASSERT_NE(ctx, nullptr);
        ASSERT_NE(ctx->settings, nullptr);
        // The slot keeps a bare pointer. A string literal lives as long as the program, so the
        // name stays valid for the whole life of the context. The name is set and the stored path
        // emptied before PathGetPrinterIni is asked below.
        ctx->model->slot[MI_PRINTER_INI] = (intptr_t)L"NQ48E170launch.ini";
        ctx->work->printerIniPath[0] = 0;
        ini = PathGetPrinterIni(ctx);
        section = IniGetPrinterSection(ctx);
        // A NULL key removes the whole section, so a test starts without the counts and lists that
        // an aborted run may have left.
        WritePrivateProfileStringW(section.c_str(), NULL, NULL, ini.c_str());
        wchar_t dir[MAX_PATH] = {};
        ASSERT_GT(PathGetDataDir(dir, MAX_PATH, ctx), 0u);
        dataDir = dir;
        g_boxes.clear();
        // Bound to the current thread, hence no module handle. Boxes opened by other threads are
        // neither recorded nor answered by this hook.
        g_hook = SetWindowsHookExW(WH_CBT, AnswerBoxes, NULL, GetCurrentThreadId());
    }
    void TearDown() override
    {
        if (g_hook)
            UnhookWindowsHookEx(g_hook);
        g_hook = NULL;
        if (!ini.empty())
            WritePrivateProfileStringW(section.c_str(), NULL, NULL, ini.c_str());
        // The context was opened on the printer's handle, so it goes first and the printer object
        // after it.
        if (ctx)
            CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
        ctx = nullptr;
        delete printer;
        SysLibraryDetach();
    }
    void Put(const std::wstring &key, const std::wstring &value)
    {
        WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), ini.c_str());
    }
    // A missing key and an empty value both come back as an empty string, which the tests use to
    // check that nothing was written. Values are cut at 1099 characters.
    std::wstring Get(const std::wstring &key)
    {
        wchar_t buf[1100] = {};
        GetPrivateProfileStringW(section.c_str(), key.c_str(), L"", buf, 1100, ini.c_str());
        return buf;
    }
};

// Returns the raw bytes of the file, or the marker "<missing>" when it can't be opened for
// whatever reason. An existing empty file gives an empty string, so the two cases stay apart.
std::string ReadBytes(const std::wstring &path)
{
    // With the first three arguments NULL this asks Windows to flush its cached copy of the
    // profile file, so that settings written through the profile functions are on disk before the
    // bytes are read.
    WritePrivateProfileStringW(NULL, NULL, NULL, path.c_str());
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return "<missing>";
    std::string text;
    char buf[4096];
    DWORD got = 0;
    // The loop ends on a failed read as well as on a successful read of zero bytes, which marks
    // the end of the file.
    while (ReadFile(h, buf, sizeof buf, &got, NULL) && got)
        text.append(buf, got);
    CloseHandle(h);
    return text;
}

// CREATE_ALWAYS cuts an existing file to nothing first, so leftovers of an earlier run cannot
// remain behind the new text.
void WriteBytes(const std::wstring &path, const std::string &text)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD n = 0;
    WriteFile(h, text.data(), (DWORD)text.size(), &n, NULL);
    CloseHandle(h);
}

// Works on its own copy; the caller's path keeps its case, so both spellings can be tested side by
// side.
std::wstring Upper(std::wstring s)
{
    for (auto &c : s)
        c = towupper(c);
    return s;
}

// ---- the preset value cache lives with the module table -----------------------------------------

TEST_F(LaunchTest, PresetCacheIsClearedWhenTheModuleTableLoadsAndFreedWithIt)
{
    // Comes from the driver's own allocator because the table's release is meant to free it. The
    // test must not free it again.
    void *kept = MemAllocZero(32);
    ctx->work->presetCache[3] = kept;
    UcfFreeHookTable(ctx);
    EXPECT_EQ(ctx->work->presetCache[3], nullptr) << "the cache outlived the module table";
    EXPECT_EQ(ctx->work->modules, nullptr);
    // A table loaded anew starts without cached presets (the slot is only forgotten here).
    void *stale = MemAllocZero(32);
    // The module table is absent at this point, so the entry can only have been left over from
    // before the load.
    ctx->work->presetCache[5] = stale;
    UcfLoadHookTable(ctx);
    EXPECT_EQ(ctx->work->presetCache[5], nullptr);
    EXPECT_NE(ctx->work->modules, nullptr);
    // Loading drops the pointer without releasing the block, so the test still owns it and frees
    // it here.
    MemFree(stale);
}

// ---- a picked file that is a registered preset or quality set --------------------------------------

TEST_F(LaunchTest, PresetFileInUseComparesEveryListedFileAndWritesNothing)
{
    std::wstring preset = dataDir + L"\\user9990.nst", quality = dataDir + L"\\user9991.nsq";
    std::wstring loose = dataDir + L"\\user9992.nst";
    std::wstring outside = NovxOutputDir() + L"\\launch_outside.nst";
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp); // on the data folder's drive: a link never crosses volumes
    std::wstring linked = std::wstring(temp) + L"launch_linked.nst";
    const std::string content = "[x]\r\nNstVersion=322\r\n";
    // All four files get identical bytes. The unregistered one must still count as not in use, so
    // the answer cannot come from comparing contents.
    for (const std::wstring &f : {preset, quality, loose, outside})
        WriteBytes(f, content);
    // CreateHardLinkW fails when the new name already exists, so a link left by an aborted run is
    // removed first.
    DeleteFileW(linked.c_str());
    // A second name of the registered preset's file, in another folder.
    ASSERT_TRUE(CreateHardLinkW(linked.c_str(), preset.c_str(), NULL));
    // A count of 2 covers the zero-based entries PresetList0 and PresetList1; the quality sets
    // have a count and list of their own.
    Put(L"Count", L"2");
    Put(L"PresetList0", preset);
    Put(L"PresetList1", outside); // an imported preset kept outside the driver's folders
    Put(L"QualityCount", L"1");
    Put(L"QualityList0", quality);

    wchar_t shortName[MAX_PATH] = {};
    // If no short name is delivered the buffer stays empty, and the case below falls back to the
    // long path instead of testing an empty one.
    GetShortPathNameW(preset.c_str(), shortName, MAX_PATH);
    // inUse is the expected return value; the text in what is printed when a case fails, since the
    // path alone doesn't show which spelling was meant.
    struct Case {
        std::wstring path;
        int inUse;
        const char *what;
    } cases[] = {
        {preset, 1, "as registered"},
        {Upper(preset), 1, "in another case"},
        {dataDir + L"\\.\\user9990.nst", 1, "through a dot step"},
        {shortName[0] ? std::wstring(shortName) : preset, 1, "by its short name"},
        {quality, 1, "a quality set"},
        {loose, 0, "a file of the folder that is not registered"},
        {outside, 1, "a registered path outside the preset folders"},
        {Upper(outside), 1, "that path in another case"},
        {linked, 1, "another name of the registered file"},
        {L"", 0, "no path"},
    };
    // EXPECT, not ASSERT, so that a failing case doesn't skip the others or the deletion of the
    // files at the end.
    for (const Case &c : cases)
        EXPECT_EQ(DlgIsPresetFileInUse(ctx, c.path.c_str()), c.inUse) << c.what;
    // Nothing was marked in any of the files.
    for (const std::wstring &f : {preset, quality, loose, outside})
        EXPECT_EQ(ReadBytes(f), content) << "a checked file was written: " << std::string(f.begin(), f.end());
    // The link is a second name of the same data, so both it and the preset have to be deleted
    // before the data is gone.
    for (const std::wstring &f : {linked, preset, quality, loose, outside})
        DeleteFileW(f.c_str());
}

// ---- registering the settings as a new preset ----------------------------------------------------

TEST_F(LaunchTest, RegisteringASeventeenthPresetIsRefusedWithAMessage)
{
    // Writes entries 0 to 14 with path and name but not the count, which the two halves of the
    // test set for themselves. The preset files are not created.
    for (int n = 0; n < 15; n++) {
        Put(L"PresetList" + std::to_wstring(n), dataDir + L"\\preset" + std::to_wstring(n) + L".nst");
        Put(L"PresetList" + std::to_wstring(n) + L"Name", L"P" + std::to_wstring(n));
    }
    // Name and comment of the preset to be registered; they must turn up below as PresetList15Name
    // and PresetList15Comment.
    ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmPresetName), L"Mine");
    ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmPresetComment), L"registered");

    // Sixteen in the list: nothing appended, nothing selected, and the user is told.
    Put(L"Count", L"16");
    // The raw value 0xFF reads back through ItmGetValue as -1, which is why the check after the
    // refused call casts to a signed type.
    ItmSetRaw(ctx, ITEM_ndmPresetNo, 0xFF); // no user preset selected
    EXPECT_EQ(DlgRegisterPreset(ctx, NULL), 0);
    EXPECT_EQ(Get(L"Count"), L"16");
    // An entry appended to a list of sixteen would have the zero-based number 16, so that key must
    // still be empty.
    EXPECT_EQ(Get(L"PresetList16"), L"");
    EXPECT_EQ((int32_t)ItmGetValue(ctx, ITEM_ndmPresetNo), -1);
    ASSERT_EQ(g_boxes.size(), 1u);
    // The conversion to std::string only serves the failure output.
    EXPECT_NE(g_boxes[0].find(L"16 presets"), std::wstring::npos) << std::string(g_boxes[0].begin(), g_boxes[0].end());

    // Fifteen: the sixteenth is appended, selected and saved into a new file of its own.
    g_boxes.clear();
    // Lowering the count to 15 makes 15 the next free index: the new entry becomes PresetList15
    // and the count goes back to 16.
    Put(L"Count", L"15");
    EXPECT_EQ(DlgRegisterPreset(ctx, NULL), 1);
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_EQ(Get(L"Count"), L"16");
    EXPECT_EQ(Get(L"PresetList15Name"), L"Mine");
    EXPECT_EQ(Get(L"PresetList15Comment"), L"registered");
    // The item's value is 119 plus the zero-based list index, here 119 + 15 = 134.
    EXPECT_EQ(ItmGetValue(ctx, ITEM_ndmPresetNo), 119u + 15u);
    std::wstring file = Get(L"PresetList15");
    // An assertion that stops the test, because the path is read and deleted below and would be
    // meaningless when empty.
    ASSERT_NE(file, L"");
    EXPECT_NE(ReadBytes(file), "<missing>") << "the new preset was not saved";
    DeleteFileW(file.c_str());
}

// ---- a failed save says why in the settings file's terms -------------------------------------------

TEST_F(LaunchTest, AFailedSettingsSaveShowsTheFilesOwnFailure)
{
    // The save has to fail because the folder doesn't exist. The box must then name the full path,
    // and it must not be the message of a successful save.
    std::wstring missing = L"C:\\novx-no-such-folder\\settings.nst";
    EXPECT_EQ(DlgSaveSettingsFile(ctx, missing.c_str(), 0, NULL), 0);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].find(missing), std::wstring::npos) << std::string(g_boxes[0].begin(), g_boxes[0].end());
    EXPECT_EQ(g_boxes[0].find(L"successfully"), std::wstring::npos);

    g_boxes.clear();
    std::wstring good = NovxOutputDir() + L"\\launch_saved.nst";
    // Removed beforehand, so that a file found after the call can only come from this save.
    DeleteFileW(good.c_str());
    EXPECT_EQ(DlgSaveSettingsFile(ctx, good.c_str(), 0, NULL), 1);
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_NE(ReadBytes(good), "<missing>");
    DeleteFileW(good.c_str());
}

// ---- the sheet callbacks as compstui calls them ----------------------------------------------------

struct FakeSheet {
    // What the driver asked of compstui during one sheet. The tests assign a fresh object before
    // each INIT, so the counts never add up across sheets.
    int pagesAdded = 0;
    int resultsSet = 0;
    LPARAM lastResult = 0;
};
// Global because the callback below has no parameter for test data; the handle it receives is a
// dummy and is ignored.
FakeSheet g_fake;

// Stands in for compstui's own function. It counts added pages and reported results, and answers
// other requests with 1 as well, so the driver sees success throughout.
LONG_PTR CALLBACK FakeComPropSheet(HANDLE, UINT function, LPARAM lParam1, LPARAM lParam2)
{
    if (function == CPSFUNC_ADD_HPROPSHEETPAGE) {
        g_fake.pagesAdded++;
        // No real property sheet takes the page over, so its handle is destroyed here; otherwise
        // it would leak.
        DestroyPropertySheetPage((HPROPSHEETPAGE)lParam1);
        return 1;
    }
    if (function == CPSFUNC_SET_RESULT) {
        g_fake.resultsSet++;
        // For this function lParam2 carries the result value, while lParam1 names the page handle
        // or index it belongs to.
        g_fake.lastResult = lParam2;
    }
    return 1;
}

TEST_F(LaunchTest, SheetCallbacksOpenTheSheetAndAnswerEveryReason)
{
    std::wstring dll = NovxDriverDir() + L"\\3\\novxui.dll";
    HMODULE ui = LoadLibraryW(dll.c_str());
    ASSERT_NE(ui, nullptr);
    PFNPROPSHEETUI device = (PFNPROPSHEETUI)(void *)GetProcAddress(ui, "DrvDevicePropertySheets");
    PFNPROPSHEETUI document = (PFNPROPSHEETUI)(void *)GetProcAddress(ui, "DrvDocumentPropertySheets");
    ASSERT_TRUE(device && document);

    // The fields are filled in declaration order: size, flags, printer handle, printer name.
    // DPS_NOPERMISSION is what the mayEdit and envNoPermission checks below depend on.
    DEVICEPROPERTYHEADER devHeader = {sizeof(DEVICEPROPERTYHEADER), DPS_NOPERMISSION, printer->handle, (LPWSTR)kNovxTestPrinter};
    // More room than a plain DEVMODEW needs, because a driver appends private data to it. cbOut
    // below must state the same 4096 bytes.
    DEVMODEW *out = (DEVMODEW *)calloc(1, 4096);
    DOCUMENTPROPERTYHEADER docHeader = {};
    docHeader.cbSize = sizeof docHeader;
    docHeader.hPrinter = printer->handle;
    docHeader.pszPrinterName = (LPWSTR)kNovxTestPrinter;
    docHeader.pdmOut = out;
    docHeader.cbOut = 4096;
    // DM_IN_PROMPT asks for the sheet to be shown, DM_OUT_BUFFER for the settings to be written to
    // pdmOut.
    docHeader.fMode = DM_IN_PROMPT | DM_OUT_BUFFER;
    struct Sheet {
        PFNPROPSHEETUI callback;
        LPARAM header;
        int pages;
        const char *what;
    } sheets[] = {{device, (LPARAM)&devHeader, 4, "printer properties without permission"},
                  {document, (LPARAM)&docHeader, 9, "printing preferences"}};
    for (const Sheet &s : sheets) {
        SCOPED_TRACE(s.what);
        g_fake = FakeSheet();
        PROPSHEETUI_INFO info = {};
        info.cbSize = sizeof info;
        info.Version = PROPSHEETUI_INFO_VERSION;
        info.Reason = PROPSHEETUI_REASON_INIT;
        // Any non-null value will do, since FakeComPropSheet doesn't look at it.
        info.hComPropSheet = (HANDLE)1;
        info.pfnComPropSheet = FakeComPropSheet;
        info.lParamInit = s.header;
        // The same info structure serves every later reason, with just Reason and the second
        // argument changing. INIT stores the context in UserData, so a failure here has to stop
        // the test.
        ASSERT_EQ(s.callback(&info, 0), 1);
        EXPECT_EQ(g_fake.pagesAdded, s.pages);
        // The context was created inside the DLL but is read here directly, so test and DLL must
        // be built with the same DriverContext layout.
        DriverContext *sheetCtx = (DriverContext *)info.UserData;
        ASSERT_NE(sheetCtx, nullptr);
        if (s.callback == device) {
            // Without permission nothing may be edited, and no preset refresh asks anything.
            EXPECT_EQ(sheetCtx->work->mayEdit, 0);
            EXPECT_EQ(ItmGetRaw(sheetCtx, ITEM_envNoPermission), 1u);
            EXPECT_EQ(ItmGetRaw(sheetCtx, ITEM_envDeviceSheet), 1u);
            EXPECT_EQ(sheetCtx->work->sheetKind, 2);
        } else {
            EXPECT_EQ(sheetCtx->work->mayEdit, 1);
            EXPECT_EQ(ItmGetRaw(sheetCtx, ITEM_envDeviceSheet), 0u);
            EXPECT_EQ(sheetCtx->work->sheetKind, 1);
        }
        // INIT ran on this thread, so a box it opened would have been answered and recorded by the
        // fixture's hook.
        EXPECT_TRUE(g_boxes.empty());

        PROPSHEETUI_INFO_HEADER header = {};
        header.cbSize = sizeof header;
        info.Reason = PROPSHEETUI_REASON_GET_INFO_HEADER;
        ASSERT_EQ(s.callback(&info, (LPARAM)&header), 1);
        EXPECT_STREQ(header.pTitle, kNovxTestPrinter);
        EXPECT_EQ(header.IconID, 64082u);
        // The first flag leaves out the Apply button; the second lets compstui add its properties
        // wording to the title.
        EXPECT_EQ(header.Flags, (WORD)(PSUIHDRF_NOAPPLYNOW | PSUIHDRF_PROPTITLE));
        // compstui looks up the icon in this module, so it has to be the driver DLL and not the
        // test program.
        EXPECT_EQ(header.hInst, (HINSTANCE)ui);

        SETRESULT_INFO result = {};
        result.cbSize = sizeof result;
        // An arbitrary value, different from the other results used here, to show that it is
        // passed on into info.Result.
        result.Result = 77;
        info.Reason = PROPSHEETUI_REASON_SET_RESULT;
        EXPECT_EQ(s.callback(&info, (LPARAM)&result), 1);
        EXPECT_EQ(info.Result, 77);
        info.Reason = PROPSHEETUI_REASON_GET_ICON;
        EXPECT_EQ(s.callback(&info, 0), -1);

        // Closed without OK: nothing applied, no result reported to compstui.
        info.Reason = PROPSHEETUI_REASON_DESTROY;
        // Preset to something other than 0, so the check for 0 proves that the device callback
        // wrote the result itself.
        info.Result = 5;
        EXPECT_EQ(s.callback(&info, 0), 1);
        // Checked for the device sheet alone. What the document sheet reports on Cancel depends on
        // the reported trays, which the next test covers.
        if (s.callback == device) {
            EXPECT_EQ(info.Result, 0);
            EXPECT_EQ(g_fake.resultsSet, 0);
        }
        // The callback must clear UserData on DESTROY. The header request below, which succeeded
        // before, then has no context to work on and must return -1.
        EXPECT_EQ(info.UserData, 0u);
        // A callback without its context fails.
        info.Reason = PROPSHEETUI_REASON_GET_INFO_HEADER;
        EXPECT_EQ(s.callback(&info, (LPARAM)&header), -1);
    }
    free(out);
    FreeLibrary(ui);
}

// ---- Cancel of the document sheet after the device reported its trays ---------------------------

void DeletePrinterValue(HANDLE printer, const wchar_t *name)
{
    // The spooler is asked first; the value is deleted directly from the queue's registry key only
    // if that doesn't succeed.
    if (DeletePrinterDataExW(printer, (LPWSTR)L"PrinterDriverData", (LPWSTR)name) == ERROR_SUCCESS)
        return;
    std::wstring key = std::wstring(L"System\\CurrentControlSet\\Control\\Print\\Printers\\") + kNovxTestPrinter +
                       L"\\PrinterDriverData";
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), name);
}

// The trays the device reported are kept even when the user cancels: the sheet reports a result
// (the settings as they were when it opened, with those trays) and marks the trays as taken.
TEST_F(LaunchTest, CancelAfterTheDeviceReportedTraysKeepsThemAndReportsAResult)
{
    std::wstring dll = NovxDriverDir() + L"\\3\\novxui.dll";
    HMODULE ui = LoadLibraryW(dll.c_str());
    ASSERT_NE(ui, nullptr);
    PFNPROPSHEETUI document = (PFNPROPSHEETUI)(void *)GetProcAddress(ui, "DrvDocumentPropertySheets");
    ASSERT_NE(document, nullptr);
    // The cases below set the flags through SetPrinterDataW, so the test is only meaningful when
    // the queue keeps them there.
    ASSERT_FALSE(BidiHasCache(ctx)) << "the test queue keeps its device flags in printer data";
    DWORD saved[2] = {}, type = 0, needed = 0;
    // Remembers whether each value existed as well as its content, so the end of the test can tell
    // restoring a value from deleting it.
    bool had[2] = {GetPrinterDataW(printer->handle, (LPWSTR)L"BidiFlag", &type, (BYTE *)&saved[0], 4, &needed) == ERROR_SUCCESS,
                   GetPrinterDataW(printer->handle, (LPWSTR)L"BidiExFlag", &type, (BYTE *)&saved[1], 4, &needed) == ERROR_SUCCESS};
    // exFlag is the BidiExFlag stored before the sheet opens; result and reported are the expected
    // info.Result and number of CPSFUNC_SET_RESULT calls after Cancel.
    struct Case {
        DWORD exFlag;
        LONG result;
        int reported;
        // With flag 0 the sheet takes a snapshot, returns result 1 and reports once. With flag 1
        // there is no snapshot, the result is 0 and nothing is reported.
        const char *what;
    } cases[] = {{0, 1, 1, "trays reported and not yet taken"}, {1, 0, 0, "trays taken before"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // BidiFlag is 1 in both cases, so BidiExFlag is the only stored flag that differs between
        // them.
        DWORD valid = 1;
        SetPrinterDataW(printer->handle, (LPWSTR)L"BidiFlag", REG_BINARY, (BYTE *)&valid, 4);
        SetPrinterDataW(printer->handle, (LPWSTR)L"BidiExFlag", REG_BINARY, (BYTE *)&c.exFlag, 4);
        DOCUMENTPROPERTYHEADER header = {};
        header.cbSize = sizeof header;
        header.hPrinter = printer->handle;
        header.pszPrinterName = (LPWSTR)kNovxTestPrinter;
        header.fMode = DM_IN_PROMPT;
        g_fake = FakeSheet();
        PROPSHEETUI_INFO info = {};
        info.cbSize = sizeof info;
        info.Version = PROPSHEETUI_INFO_VERSION;
        info.Reason = PROPSHEETUI_REASON_INIT;
        info.hComPropSheet = (HANDLE)1;
        info.pfnComPropSheet = FakeComPropSheet;
        info.lParamInit = (LPARAM)&header;
        ASSERT_EQ(document(&info, 0), 1);
        DriverContext *sheetCtx = (DriverContext *)info.UserData;
        ASSERT_NE(sheetCtx, nullptr);
        // The snapshot must exist exactly when the trays were not yet taken; it is checked before
        // DESTROY, while the context is still alive.
        EXPECT_EQ(sheetCtx->work->cancelSnapshot != nullptr, c.exFlag == 0);
        // DESTROY follows INIT with no SET_RESULT between them, which is how the driver sees a
        // cancelled sheet.
        info.Reason = PROPSHEETUI_REASON_DESTROY;
        EXPECT_EQ(document(&info, 0), 1);
        EXPECT_EQ(info.Result, c.result);
        EXPECT_EQ(g_fake.resultsSet, c.reported);
        DWORD exFlag = 0;
        GetPrinterDataW(printer->handle, (LPWSTR)L"BidiExFlag", &type, (BYTE *)&exFlag, 4, &needed);
        // Only the lowest bit is compared; other bits of the flag don't matter here. It must be
        // set after both cases, whether the sheet set it or it was set before.
        EXPECT_EQ(exFlag & 1, 1u) << "the reported trays count as taken";
    }
    const wchar_t *names[2] = {L"BidiFlag", L"BidiExFlag"};
    for (int i = 0; i < 2; i++) {
        // A value that didn't exist before is deleted rather than written as 0, because later
        // tests would see a stored 0 as a present flag.
        if (had[i])
            SetPrinterDataW(printer->handle, (LPWSTR)names[i], REG_BINARY, (BYTE *)&saved[i], 4);
        else
            DeletePrinterValue(printer->handle, names[i]);
        DWORD value = 0;
        EXPECT_EQ(GetPrinterDataW(printer->handle, (LPWSTR)names[i], &type, (BYTE *)&value, 4, &needed) == ERROR_SUCCESS,
                  had[i]) << "the queue's device flags were not put back";
    }
    FreeLibrary(ui);
}

// ---- the one-time preset refresh at the device sheet ------------------------------------------------

TEST(PresetRefresh, TheDeviceSheetTellsOnceAndMarksTheRefreshDone)
{
    // A plain TEST without the fixture: it works on the queue's regular INI file, and the boxes
    // are collected by the Novx helpers instead of AnswerBoxes.
    ASSERT_TRUE(NovxInstallTestPrinter());
    NovxPrinter printer;
    ASSERT_NE(printer.handle, nullptr);
    SysLibraryAttach();
    DriverContext *ctx = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
    ASSERT_NE(ctx, nullptr);
    std::wstring ini = PathGetPrinterIni(ctx), section = IniGetPrinterSection(ctx);
    // The context was needed only to find the INI path and section. It is closed before the stored
    // values change, so the sheet doesn't meet a context still open here.
    CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
    SysLibraryDetach();
    wchar_t packDone[16] = {};
    GetPrivateProfileStringW(section.c_str(), L"PackInstallDone", L"", packDone, 16, ini.c_str());
    // A NULL value deletes the key. Its old text is kept in packDone and put back at the end.
    WritePrivateProfileStringW(section.c_str(), L"PackInstallDone", NULL, ini.c_str());
    WritePrivateProfileStringW(section.c_str(), L"PresetRefresh", L"0", ini.c_str());
    DWORD zero = 0;
    // The refresh mark is kept twice, in the INI and in the printer data. Both are reset here, and
    // both are checked after each round.
    SetPrinterDataW(printer.handle, (LPWSTR)L"PresetRefresh", REG_BINARY, (BYTE *)&zero, sizeof zero);
    // Contexts that earlier tests left in the driver's context cache expire first (500 ms): the
    // sheet reads the queue's settings as they are stored.
    Sleep(700);

    // The first round has to show the message; the second opens the same queue again without a
    // reset and must stay silent.
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round);
        // Throws away boxes recorded earlier, so that the count below belongs to this sheet.
        NovxTakeAnsweredBoxes();
        NovxSheetRun run;
        ASSERT_TRUE(NovxStartDeviceSheet(&run, printer.handle));
        HWND sheet = NovxWaitForSheet();
        ASSERT_NE(sheet, nullptr);
        // Taken before Cancel is pressed: the boxes counted are those shown up to the moment the
        // sheet was open.
        std::vector<std::wstring> boxes = NovxTakeAnsweredBoxes();
        NovxPressSheetButton(sheet, IDCANCEL);
        ASSERT_TRUE(NovxFinishSheet(&run));
        if (round == 0) {
            ASSERT_EQ(boxes.size(), 1u) << "the first device sheet tells about the preset refresh";
            EXPECT_NE(boxes[0].find(L"default presets"), std::wstring::npos);
        } else {
            EXPECT_TRUE(boxes.empty()) << "the refresh is done once per printer";
        }
        wchar_t done[16] = {};
        GetPrivateProfileStringW(section.c_str(), L"PresetRefresh", L"", done, 16, ini.c_str());
        // Holds although the sheet was cancelled: the mark doesn't depend on the user pressing OK.
        EXPECT_STREQ(done, L"1");
        DWORD data = 0, type = 0, needed = 0;
        EXPECT_EQ(GetPrinterDataW(printer.handle, (LPWSTR)L"PresetRefresh", &type, (BYTE *)&data, sizeof data, &needed),
                  (DWORD)ERROR_SUCCESS);
        EXPECT_EQ(data, 1u);
    }
    // An empty text means the key was absent or empty before, and then it stays deleted.
    if (packDone[0])
        WritePrivateProfileStringW(section.c_str(), L"PackInstallDone", packDone, ini.c_str());
}

} // namespace
