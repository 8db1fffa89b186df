// File dialogs of a context the test holds: the kinds of the file-dialog pages, the remembered
// folders in the per-printer INI, the dialog's structure as it is filled, the hook's checks of
// typed names and buttons on a window made from the page's own template (message boxes answered
// by a helper thread, as a user would), the folder for intermediate files, and one settings
// file saved through the common dialog itself.
#include "novx_queue_test.h"
#include "sys.h"
#include "ctx.h"
#include "dlg_file.h"
#include "dlg_launch.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "mem.h"
#include "path.h"
#include "pst.h"
#include "reg.h"
#include "res.h"
#include "stg.h"
#include "ucf_cmm.h"
#include "ucf_presets.h"
#include "answer_boxes.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// What the hook answered for the last command, and the commands that reached the dialog's own
// processing (the hook answered 0).
struct HookLog {
    // Holds the low word of each WM_COMMAND the hook answered with 0, in the order the hook
    // returned. Several ids can pile up during one press, because the hook may send further
    // commands while it handles the first.
    std::vector<WORD> passed;
    INT_PTR last = -1;
};
// A dialog procedure receives no pointer of the test's, so the log is a global. OpenHooked
// replaces it with an empty one for each window, after the window's own start-up messages.
HookLog g_log;

// The dialog procedure of a window made from a file dialog's template: the hook first, as the
// common dialog calls it.
INT_PTR CALLBACK HookHost(HWND w, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The log is written after the hook returns. A command the hook sends from inside this call is
    // therefore logged before the command that caused it, and `last` ends up with the answer to
    // the outermost one.
    UINT_PTR handled = DlgFileDialogHook(w, message, wParam, lParam);
    if (message == WM_COMMAND) {
        g_log.last = (INT_PTR)handled;
        if (!handled)
            g_log.passed.push_back(LOWORD(wParam));
    }
    // TRUE for WM_INITDIALOG lets the system set the default focus, whatever the hook answered.
    // Other messages pass the hook's answer on; IDOK with 0 closes nothing here, as the window is
    // modeless, so each test destroys it.
    return message == WM_INITDIALOG ? TRUE : (INT_PTR)handled;
}

struct FileDialogTest : NovxQueueTest {
    DriverContext *c = nullptr;
    // The closing backslash is relied on: tests append bare file names to it, and OpenHooked needs
    // it to split the folder into rows.
    std::wstring dir;       // a folder of our own under the temporary folder, with a backslash
    void SetUp() override
    {
        NovxQueueTest::SetUp();
        c = CtxOpenWithFlags(handle(), handle(), 1, CTX_KIND_GENERAL);
        ASSERT_NE(c, nullptr);
        // The tests write the result fields in `work` directly before each press, so a context
        // without it would crash them; the ASSERT stops the test here instead.
        ASSERT_NE(c->work, nullptr);
        ASSERT_NE(ResLoadLanguageDll(c), nullptr);
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        wchar_t longTemp[MAX_PATH] = {};
        // The temporary folder may be given in its short 8.3 form, while the tests compare paths
        // as text. The long form is used, or the path as given if the conversion leaves the buffer
        // empty.
        GetLongPathNameW(temp, longTemp, MAX_PATH);
        dir = std::wstring(longTemp[0] ? longTemp : temp) + L"novxfd\\";
        CreateDirectoryW(dir.c_str(), nullptr);
        // The folder has a fixed name and outlives a run, so leftovers must go: a fresh.nst from
        // an earlier run would turn the "new name" case into an overwrite question. Subfolders are
        // left alone.
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((dir + L"*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    DeleteFileW((dir + fd.cFileName).c_str());
            } while (FindNextFileW(h, &fd));
            FindClose(h);
        }
    }
    void TearDown() override
    {
        PumpFor(3);
        // TearDown also runs when an ASSERT in SetUp has failed, hence the null test. The context
        // was opened on the base fixture's handle, so it is released before the base fixture takes
        // its own things down.
        if (c)
            CtxReleaseAs(c, CTX_RELEASE_DESTROY);
        NovxQueueTest::TearDown();
    }
    // Expected texts are read from the driver's own string resources by id, so the checks do not
    // depend on the wording or the language.
    std::wstring Text(uint16_t id)
    {
        wchar_t text[1100] = {};
        ResLoadString(c, id, text, 1100, 0);
        return text;
    }
    std::wstring IniValue(const wchar_t *key)
    {
        wchar_t text[600] = {};
        // A missing key reads as an empty string, so a key that is absent and one stored empty
        // look the same to the tests.
        IniReadString(IniGetPrinterSection(c), key, L"", text, 600, PathGetPrinterIni(c));
        return text;
    }
    void SaveSettingsFile(const std::wstring &path)
    {
        // An ASSERT leaves only the function it stands in: after a failed save the calling test is
        // marked as failed but goes on.
        ASSERT_EQ(StgSaveSettings(c->printer, path.c_str(), 0, c), 1) << std::string(path.begin(), path.end());
    }
    static void WriteText(const std::wstring &path, const char *text)
    {
        HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD n = 0;
        // The text goes out as single bytes without its terminating null, so a text with a null
        // inside would be cut there.
        WriteFile(h, text, (DWORD)strlen(text), &n, nullptr);
        CloseHandle(h);
    }
    static std::string ReadAll(const std::wstring &path)
    {
        HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        std::string s;
        char buf[4096];
        DWORD n = 0;
        // Reading ends when ReadFile succeeds with 0 bytes, which is the end of the file. A file
        // that cannot be opened gives an empty string.
        while (h != INVALID_HANDLE_VALUE && ReadFile(h, buf, sizeof buf, &n, nullptr) && n)
            s.append(buf, n);
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
        return s;
    }
    // A window made from the page's template and run by the hook, its folder list showing `folder`
    // as the classic dialog does (the drive's root, then one row per folder, the last selected).
    HWND OpenHooked(uint16_t pageId, const std::wstring &folder)
    {
        // Set before the window is created, because CreateDialogParamW already runs WM_INITDIALOG
        // through the hook before it returns.
        c->currentPageId = (int16_t)pageId;
        OPENFILENAMEW ofn = {};
        ofn.lStructSize = sizeof ofn;
        // WM_INITDIALOG brings the hook a pointer to this structure, and lCustData is how the
        // context travels in it. The structure is gone once OpenHooked returns, so the pointer
        // holds good only during creation.
        ofn.lCustData = (LPARAM)c;
        HWND w = CreateDialogParamW(c->languageDll, MAKEINTRESOURCEW(pageId), nullptr, HookHost, (LPARAM)&ofn);
        EXPECT_NE(w, nullptr) << pageId << " error " << GetLastError() << " res "
                              << (void *)FindResourceW(c->languageDll, MAKEINTRESOURCEW(pageId), (LPCWSTR)RT_DIALOG);
        HWND list = GetDlgItem(w, DLG_FILE_FOLDER_LIST);
        int row = 0;
        size_t at = 0;
        // "C:\Temp\novxfd\" gives the rows "C:\", "Temp" and "novxfd": the root keeps its
        // backslash, the others lose it. The folder must end in a backslash; without one `find`
        // returns npos, next + 1 wraps to 0 and the loop starts over without end.
        while (at < folder.size()) {
            size_t next = folder.find(L'\\', at);
            std::wstring part = row == 0 ? folder.substr(0, next + 1) : folder.substr(at, next - at);
            SendMessageW(list, LB_INSERTSTRING, (WPARAM)row, (LPARAM)part.c_str());
            row++;
            at = next + 1;
        }
        SendMessageW(list, LB_SETCURSEL, (WPARAM)(row - 1), 0);
        g_log = HookLog();
        return w;
    }
    std::wstring Edit(HWND w)
    {
        wchar_t text[1100] = {};
        GetDlgItemTextW(w, DLG_FILE_NAME_EDIT, text, 1100);
        return text;
    }
    void Command(HWND w, WORD id)
    {
        // Setting the edit's text can itself send change notifications through HookHost, so
        // `passed` is cleared right before the press. SendMessageW returns only when the hook is
        // done, message boxes included, which is why another thread has to answer those.
        g_log.passed.clear();
        SendMessageW(w, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(w, id));
    }
};

// ---- kinds and remembered folders ---------------------------------------------------------

TEST_F(FileDialogTest, KindsPatternsAndExtensionsFollowThePageFlags)
{
    // `file` is 1 for a page shown by the common file dialog and 0 for a plain page; a null `key`
    // means the page remembers no folder. The two page tests must give exact opposites.
    struct Case {
        uint16_t page;
        int file;
        const wchar_t *pattern;
        const wchar_t *key;
    } cases[] = {
        {4001, 1, L"*.nst", L"OpenFilePath"}, {4002, 1, L"*.nst", L"SaveFilePath"},
        {4003, 1, L"*.bmp", L"RefFilePath"},  {4007, 1, L"*.npo", nullptr},
        {4008, 1, L"*.npo", L"NporefPath"},   {4009, 1, L"*.nst", L"NstSavePath"},
        {4015, 1, L"*.nst", nullptr},         {1037, 0, L"*.npo", nullptr},
        {1002, 0, L"*.nst", nullptr},
    };
    for (const Case &k : cases) {
        PageDescriptor *page = ItmFindPage(c, k.page);
        ASSERT_NE(page, nullptr) << k.page;
        EXPECT_EQ(DlgIsFileDialogPage(page), k.file) << k.page;
        EXPECT_EQ(DlgIsPlainPage(page), !k.file) << k.page;
        EXPECT_STREQ(DlgGetFileFilter(page), k.pattern) << k.page;
        const wchar_t *key = DlgLastFolderKey(page);
        // A null key is turned into an empty string on both sides, since a std::wstring cannot be
        // built from a null pointer.
        EXPECT_EQ(std::wstring(key ? key : L""), std::wstring(k.key ? k.key : L"")) << k.page;
    }
    PageDescriptor *settings = ItmFindPage(c, 4002), *image = ItmFindPage(c, 4003);
    struct Ext {
        PageDescriptor *page;
        const wchar_t *last4;
        int match;
    } exts[] = {{settings, L".nst", 1}, {settings, L".NST", 1}, {settings, L".Nst", 1}, {settings, L".nSt", 1},
                {settings, L".txt", 0}, {settings, L"xnst", 0}, {settings, L".ns", 0},  {image, L".bmp", 1},
                {image, L".BMP", 1},    {image, L".nst", 0}};
    // The match takes the last four characters of a name and ignores case: ".nSt" fits the
    // settings page, while "xnst" lacks the dot and ".ns" is a character short.
    for (const Ext &e : exts)
        EXPECT_EQ(DlgFileMatchesFilter(e.page, e.last4), e.match) << std::wstring(e.last4).c_str();
}

TEST_F(FileDialogTest, RememberedFoldersKeepTheRootBackslashOnly)
{
    // "D:\x.nst" keeps "D:\", because "D:" alone would mean the current folder of that drive.
    // Deeper folders and network shares drop the closing backslash, so "D:\a\b\x.nst" is
    // remembered as "D:\a\b".
    struct Case {
        const wchar_t *picked;
        const wchar_t *folder;
    } cases[] = {{L"D:\\x.nst", L"D:\\"}, {L"D:\\a\\b\\x.nst", L"D:\\a\\b"}, {L"\\\\srv\\share\\x.nst", L"\\\\srv\\share"}};
    PageDescriptor *page = ItmFindPage(c, 4009);
    for (const Case &k : cases) {
        DlgSaveLastFolder(c, page, k.picked);
        EXPECT_EQ(IniValue(L"NstSavePath"), k.folder);
        wchar_t out[260] = {};
        // The load returns the folder's length in characters, without the terminating null, and 0
        // when there is nothing to load. Below, the buffer starts as "x" to show that it is
        // emptied and not merely left alone.
        EXPECT_EQ(DlgLoadLastFolder(c, page, out), wcslen(k.folder));
        EXPECT_STREQ(out, k.folder);
    }
    // A kind without a key remembers nothing.
    wchar_t out[260] = L"x";
    EXPECT_EQ(DlgLoadLastFolder(c, ItmFindPage(c, 4007), out), 0u);
    EXPECT_STREQ(out, L"");
}

TEST_F(FileDialogTest, TheStructureIsFilledByKind)
{
    BYTE *block = (BYTE *)MemAllocZero(DLG_FILE_BLOCK_BYTES);
    ASSERT_NE(block, nullptr);
    OPENFILENAMEW *ofn = (OPENFILENAMEW *)block;
    wchar_t *file = (wchar_t *)(block + sizeof(OPENFILENAMEW));
    // One allocation holds the structure and, right behind it, four text buffers of DLG_FILE_CHARS
    // characters each: file, folder, title, filter.
    wchar_t *folder = file + DLG_FILE_CHARS, *title = folder + DLG_FILE_CHARS, *filter = title + DLG_FILE_CHARS;
    auto reset = [&]() {
        // Clearing the block also clears the pointers in the structure, so they are set again
        // after it. Each case then starts with empty texts and shows only what its own fill wrote.
        memset(block, 0, DLG_FILE_BLOCK_BYTES);
        ofn->lpstrFile = file;
        ofn->lpstrInitialDir = folder;
        ofn->lpstrTitle = title;
        ofn->lpstrFilter = filter;
    };
    // The multi-select open dialog starts in its remembered folder.
    IniWriteString(IniGetPrinterSection(c), L"OpenFilePath", dir.c_str(), PathGetPrinterIni(c));
    reset();
    DlgInitFileDialog(c, ItmFindPage(c, 4001), ofn);
    // The flags are compared as a whole, so one too many fails as well as one missing. The
    // single-file page below has 0x64, the same value without 0x40200.
    EXPECT_EQ(ofn->Flags, 0x40264u);
    EXPECT_STREQ(file, L"*.nst");
    EXPECT_EQ(std::wstring(filter), Text(376));
    EXPECT_STREQ(filter + wcslen(filter) + 1, L"*.nst");
    // The filter is a list of strings closed by an extra null. With a first text of length n, its
    // null is at n, "*.nst" fills n + 1 to n + 5, its null is at n + 6 and the list's end at n +
    // 7.
    EXPECT_EQ(filter[wcslen(filter) + 7], 0);
    EXPECT_EQ(std::wstring(title), Text(5002));
    EXPECT_EQ(std::wstring(folder), dir);

    // The overlay to create starts at the current overlay's folder, with its name.
    std::wstring overlay = dir + L"old.npo";
    ItmSetText(c, ItmFindRecord(c, ITEM_wdmOvlPath), overlay.c_str());
    reset();
    DlgInitFileDialog(c, ItmFindPage(c, 4007), ofn);
    EXPECT_EQ(ofn->Flags, 0x64u);
    EXPECT_EQ(std::wstring(file), overlay);
    // The folder is cut from the overlay's path without its closing backslash, while `dir` has
    // one; the backslash is added for the comparison.
    EXPECT_EQ(std::wstring(folder) + L"\\", dir);
    EXPECT_EQ(std::wstring(title), Text(5008));
    ItmSetText(c, ItmFindRecord(c, ITEM_wdmOvlPath), L"");

    // The folder dialog: the queue's folder, else the default; the value for all printers wins.
    RegSetPrinterDataTyped(c->printer, dir.c_str(), (uint32_t)(dir.size() + 1) * 2, REG_SZ, L"SpoolDirectory");
    reset();
    DlgInitFileDialog(c, ItmFindPage(c, 4015), ofn);
    EXPECT_EQ(std::wstring(folder), dir);
    EXPECT_STREQ(file, L"");
    // The reset had pointed lpstrFilter at its buffer, so a null here shows that the fill cleared
    // it: picking a folder offers no file types.
    EXPECT_EQ(ofn->lpstrFilter, nullptr);
    EXPECT_EQ(ofn->nFilterIndex, 0u);
    EXPECT_EQ(ItmGetRaw(c, ITEM_wdmSpoolDirectoryAll), 0u);
    // Two bytes are just the terminating null, so the queue's value is empty, and an empty value
    // counts as none: the default folder comes next.
    RegSetPrinterDataTyped(c->printer, L"", 2, REG_SZ, L"SpoolDirectory");
    reset();
    DlgInitFileDialog(c, ItmFindPage(c, 4015), ofn);
    wchar_t def[MAX_PATH] = {};
    DlgDefaultSpoolFolder(def, MAX_PATH);
    EXPECT_STREQ(folder, def);
    // The size is in bytes with the terminating null: "C:\spool" has 8 characters, so (8 + 1) * 2
    // = 18. From here on the fill must also set the item for all printers to 1.
    ASSERT_TRUE(RegWriteDriverKeyString(L"SpoolDirectory", L"C:\\spool", 18));
    reset();
    DlgInitFileDialog(c, ItmFindPage(c, 4015), ofn);
    EXPECT_STREQ(folder, L"C:\\spool");
    EXPECT_EQ(ItmGetRaw(c, ITEM_wdmSpoolDirectoryAll), 1u);
    // This value belongs to the whole driver and not to the test's queue, so it is emptied again
    // before other tests read a spool folder.
    RegWriteDriverKeyString(L"SpoolDirectory", L"", 2);
    MemFree(block);
}

// ---- the hook's checks --------------------------------------------------------------------

TEST_F(FileDialogTest, SettingsFileButtonsCheckTheNameBeforeTheDialogEnds)
{
    SaveSettingsFile(dir + L"kept.nst");
    WriteText(dir + L"notes.txt", "text");
    SaveSettingsFile(dir + L"locked.nst");
    // The read-only mark is an entry in the settings file itself, not a file attribute. It is
    // written under both the printer's and the driver's section.
    IniWriteString(SysGetPrinterName(c), L"Readonly", L"1", (dir + L"locked.nst").c_str());
    IniWriteString(SysGetDriverName(c), L"Readonly", L"1", (dir + L"locked.nst").c_str());
    // The names are typed without an extension, so the limit is tested on the completed path. With
    // a `dir` of 30 characters there are 224 letters: 30 + 224 + 4 = 258 is taken, and one letter
    // more is refused.
    std::wstring longName(258 - dir.size() - 4, L'n'); // the full path is 258 characters
    std::wstring tooLong = longName + L"m";            // 259
    // `answers` covers the boxes that ask; a box that only informs has no entry. For notes.txt
    // IDOK answers 10025, the name becomes notes.nst, and as no such file exists 10023 follows.
    struct Case {
        const char *what;
        std::wstring typed;
        WORD button;
        std::vector<int> answers;
        std::vector<uint16_t> boxes; // texts expected, in order
        int action;                  // fileDialogAction afterwards
        int endsWithOk;              // IDOK reached the dialog's own processing
        std::wstring edit;           // the edit field afterwards ("" = not checked)
    } cases[] = {
        {"save of a new name takes the extension", L"fresh", 5001, {}, {}, 5001, 1, dir + L"fresh.nst"},
        {"save over a file asks first: Cancel", L"kept.nst", 5001, {IDCANCEL}, {10026}, 0, 0, L""},
        {"save over a file asks first: OK", L"kept", 5001, {IDOK}, {10026}, 5001, 1, dir + L"kept.nst"},
        {"save with another extension, OK takes ours", L"report.txt", 5001, {IDOK}, {10025}, 5001, 1,
         dir + L"report.nst"},
        {"save with another extension, Cancel", L"report.txt", 5001, {IDCANCEL}, {10025}, 0, 0, L""},
        {"load of a missing file", L"missing", 5002, {}, {10023}, 0, 0, L""},
        {"load of an existing file", L"kept", 5002, {}, {}, 5002, 1, dir + L"kept.nst"},
        {"delete of a missing file", L"missing.nst", 5003, {}, {10027}, 0, 0, L""},
        {"delete asks: Cancel keeps it", L"kept.nst", 5003, {IDCANCEL}, {10028}, 0, 0, L""},
        {"delete asks: OK", L"kept.nst", 5003, {IDOK}, {10028}, 5003, 1, dir + L"kept.nst"},
        {"a read-only file is not saved over", L"locked.nst", 5001, {}, {374}, 0, 0, L""},
        {"a read-only file is not deleted", L"locked.nst", 5003, {}, {374}, 0, 0, L""},
        {"an existing file of another kind", L"notes.txt", 5002, {IDOK}, {10025, 10023}, 0, 0, L""},
        {"an empty name", L"", 5001, {}, {10024}, 0, 0, L""},
        {"only an extension", L".nst", 5001, {}, {10024}, 0, 0, L""},
        {"a path of 258 characters", longName, 5001, {}, {}, 5001, 1, dir + longName + L".nst"},
        {"a path of 259 characters", tooLong, 5001, {}, {10024}, 0, 0, L""},
        {"a wildcard lists the files", L"*.nst", 5001, {}, {}, 0, 1, L"*.nst"},
    };
    for (const Case &k : cases) {
        HWND w = OpenHooked(4002, dir);
        // Cleared first, so that 0 afterwards means the press was refused. The wildcard case also
        // leaves 0, but there IDOK goes through and the dialog lists the files.
        c->work->fileDialogAction = 0;
        SetDlgItemTextW(w, DLG_FILE_NAME_EDIT, k.typed.c_str());
        {
            Boxes boxes(k.answers, {w});
            Command(w, k.button);
            // Finish comes before `texts` is read, because the helper thread fills that list while
            // the command runs.
            boxes.Finish();
            ASSERT_EQ(boxes.texts.size(), k.boxes.size()) << k.what;
            for (size_t i = 0; i < k.boxes.size(); i++) {
                std::wstring expected = Text(k.boxes[i]);
                // The box shows the text with the file name put in for "%s", so only the part
                // before the placeholder can be compared.
                if (expected.find(L"%s") != std::wstring::npos)
                    expected = expected.substr(0, expected.find(L"%s"));
                EXPECT_NE(boxes.texts[i].find(expected), std::wstring::npos) << k.what;
            }
        }
        EXPECT_EQ(c->work->fileDialogAction, k.action) << k.what;
        // The press may log other commands beside IDOK, so the list is searched instead of
        // compared as a whole.
        int ok = 0;
        for (WORD id : g_log.passed)
            ok |= id == IDOK;
        EXPECT_EQ(ok, k.endsWithOk) << k.what;
        if (!k.edit.empty()) {
            EXPECT_EQ(Edit(w), k.edit) << k.what;
        }
        DestroyWindow(w);
    }
    // The files were only checked: none was written or deleted.
    EXPECT_NE(GetFileAttributesW((dir + L"kept.nst").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW((dir + L"fresh.nst").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(FileDialogTest, OkChecksTheTypedNameByKind)
{
    SaveSettingsFile(dir + L"good.nst");
    // This file has the right extension but no settings the driver can load, so its refusal comes
    // from a trial load and not from the name. In the same way pic.bmp has a bitmap's extension
    // without being one.
    WriteText(dir + L"broken.nst", "[nothing]\r\nNstVersion=1\r\n");
    WriteText(dir + L"pic.bmp", "BM not a bitmap");
    WriteText(dir + L"form.npo", "overlay");
    struct Case {
        const char *what;
        uint16_t page;
        std::wstring typed;
        std::vector<int> answers;
        std::vector<uint16_t> boxes;
        // An answer of 1 keeps the dialog open. With 0, a file taken by the open and overlay pages
        // sets dialogAccepted, the save page sets fileDialogAction to 5001 instead, and a wildcard
        // sets neither.
        INT_PTR hook;     // the hook's answer to IDOK
        int accepted;     // dialogAccepted afterwards
        int action;
    } cases[] = {
        {"open: a file that loads", 4001, L"good", {}, {}, 0, 1, 0},
        {"open: a file that does not load stays open", 4001, L"broken.nst", {}, {10023}, 1, 0, 0},
        {"open: a missing file", 4001, L"nothing.nst", {}, {10023}, 1, 0, 0},
        {"open: a wildcard lists", 4001, L"*.nst", {}, {}, 0, 0, 0},
        {"open: several files that load", 4001, L"good.nst good", {}, {}, 0, 1, 0},
        {"open: several files, one does not load", 4001, L"good.nst broken.nst", {}, {10023}, 1, 0, 0},
        {"save as: new name", 4009, L"new", {}, {}, 0, 0, 5001},
        {"save as: an existing file, Cancel", 4009, L"good", {IDCANCEL}, {10026}, 1, 0, 0},
        {"save as: another extension, OK", 4009, L"new.txt", {IDOK}, {10025}, 0, 0, 5001},
        {"image: not a bitmap", 4003, L"pic.bmp", {}, {10043}, 1, 0, 0},
        {"overlay reference: missing", 4008, L"none.npo", {}, {10043}, 1, 0, 0},
        {"overlay reference: existing", 4008, L"form", {}, {}, 0, 1, 0},
        {"overlay to create: another extension, Cancel", 4007, L"x.txt", {IDCANCEL}, {10060}, 1, 0, 0},
        {"overlay to create: existing, OK", 4007, L"form", {IDOK}, {10026}, 0, 1, 0},
        {"overlay to create: new", 4007, L"newform", {}, {}, 0, 1, 0},
    };
    for (const Case &k : cases) {
        HWND w = OpenHooked(k.page, dir);
        c->work->fileDialogAction = 0;
        c->work->dialogAccepted = 0;
        SetDlgItemTextW(w, DLG_FILE_NAME_EDIT, k.typed.c_str());
        // Checking a settings file means loading it for trial; the count must be the same
        // afterwards, whether the file was taken or refused.
        int before = PstGetPresetCount(c);
        {
            Boxes boxes(k.answers, {w});
            Command(w, IDOK);
            boxes.Finish();
            ASSERT_EQ(boxes.texts.size(), k.boxes.size()) << k.what;
            for (size_t i = 0; i < k.boxes.size(); i++) {
                std::wstring expected = Text(k.boxes[i]);
                expected = expected.substr(0, expected.find(L"%s"));
                EXPECT_NE(boxes.texts[i].find(expected), std::wstring::npos) << k.what;
            }
        }
        EXPECT_EQ(g_log.last, k.hook) << k.what;
        EXPECT_EQ(c->work->dialogAccepted, k.accepted) << k.what;
        EXPECT_EQ(c->work->fileDialogAction, k.action) << k.what;
        EXPECT_EQ(PstGetPresetCount(c), before) << k.what;
        DestroyWindow(w);
    }
}

// The image dialog opened for a colour profile (the profile dialogs' browse button): it offers
// "*.ncm" and all files, starts at the path being edited, and takes only a printer profile of
// this maker (a missing file, a Lab profile or a bitmap is refused with message 10077).
TEST_F(FileDialogTest, AColourProfileIsTakenOnlyWhenItIsAPrinterProfile)
{
    PageDescriptor *page = ItmFindPage(c, 4003);
    ASSERT_NE(page, nullptr);
    // The profile variant is made by changing the flags of the image page's own descriptor. The
    // old flags are kept and put back at the end, since the descriptor is looked up and not a copy
    // made here.
    uint32_t flags = page->flags;
    page->flags = DLG_FILE_PROFILE | DLG_FILE_IMAGE;
    EXPECT_STREQ(DlgGetFileFilter(page), L"*.ncm");
    EXPECT_STREQ(DlgLastFolderKey(page), L"RefFile2Path");
    auto profile = [&](const wchar_t *name, const char *space) {
        // A colour profile starts with a header of 128 bytes, and here it is the whole file.
        // office.ncm and lab.ncm differ only in the four characters at offset 20, so that field
        // alone decides between them.
        std::string h(128, '\0');
        memcpy(&h[4], "NVXC", 4);
        memcpy(&h[12], "prtr", 4);
        memcpy(&h[20], space, 4);
        memcpy(&h[36], "acsp", 4);
        memcpy(&h[48], "NOVX", 4);
        HANDLE f = CreateFileW((dir + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD n = 0;
        // Written with the string's own size: the header begins with null bytes, so WriteText,
        // which measures with strlen, would write nothing.
        WriteFile(f, h.data(), (DWORD)h.size(), &n, nullptr);
        CloseHandle(f);
    };
    profile(L"office.ncm", "RGB ");
    profile(L"lab.ncm", "Lab ");
    WriteText(dir + L"pic.bmp", "BM not a profile");

    // The dialog starts at the path being edited, with both file types.
    BYTE *block = (BYTE *)MemAllocZero(DLG_FILE_BLOCK_BYTES);
    ASSERT_NE(block, nullptr);
    OPENFILENAMEW *ofn = (OPENFILENAMEW *)block;
    wchar_t *file = (wchar_t *)(block + sizeof(OPENFILENAMEW));
    ofn->lpstrFile = file;
    ofn->lpstrInitialDir = file + DLG_FILE_CHARS;
    ofn->lpstrTitle = file + 2 * DLG_FILE_CHARS;
    wchar_t *filter = file + 3 * DLG_FILE_CHARS;
    ofn->lpstrFilter = filter;
    ASSERT_EQ(UcfCmmSetEditText(c, UCF_CMM_FIELD_PATH, 0, (dir + L"office.ncm").c_str()), 1);
    DlgInitFileDialog(c, page, ofn);
    EXPECT_EQ(std::wstring(file), dir + L"office.ncm");
    EXPECT_EQ(std::wstring(ofn->lpstrInitialDir) + L"\\", dir);
    EXPECT_EQ(std::wstring(ofn->lpstrTitle), Text(917));
    // Steps over the first type's text and then over its pattern to reach the second type's text.
    // The list runs text, pattern, text, pattern, each closed by a null.
    const wchar_t *second = filter + wcslen(filter) + 1;
    second += wcslen(second) + 1;
    EXPECT_EQ(std::wstring(second), Text(920));
    EXPECT_STREQ(second + wcslen(second) + 1, L"*.*");
    MemFree(block);

    struct Case {
        const wchar_t *typed;
        bool refused;
        // `refused` and `accepted` are not opposites: "*.ncm" brings no message and is not
        // accepted either, it just lists the files.
        int accepted;
    } cases[] = {
        {L"office.ncm", false, 1}, {L"office", false, 1},    {L"lab.ncm", true, 0},
        {L"pic.bmp", true, 0},     {L"none.ncm", true, 0},   {L"*.ncm", false, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.typed, k.typed + wcslen(k.typed)));
        c->currentPageId = 4003;
        HWND w = OpenHooked(4003, dir);
        c->work->dialogAccepted = 0;
        SetDlgItemTextW(w, DLG_FILE_NAME_EDIT, k.typed);
        {
            Boxes boxes({}, {w});
            Command(w, IDOK);
            boxes.Finish();
            ASSERT_EQ(boxes.texts.size(), k.refused ? 1u : 0u);
            if (k.refused) {
                EXPECT_NE(boxes.texts[0].find(Text(10077)), std::wstring::npos);
            }
        }
        EXPECT_EQ(g_log.last, k.refused ? 1 : 0);
        EXPECT_EQ(c->work->dialogAccepted, k.accepted);
        DestroyWindow(w);
    }
    page->flags = flags;
}

TEST_F(FileDialogTest, SeveralPickedFilesAreRefusedBeforeTheListWouldHoldSixteen)
{
    // The trial loads run in a snapshot and never change the user's file.
    SaveSettingsFile(dir + L"a.nst");
    SaveSettingsFile(dir + L"b.nst");
    std::string before = ReadAll(dir + L"a.nst");
    const wchar_t *ini = PathGetPrinterIni(c);
    const wchar_t *section = IniGetPrinterSection(c);
    wchar_t count[16] = {};
    IniReadString(section, L"Count", L"0", count, 16, ini);
    // Both rounds pick the same two files and differ only in the count stored in the printer's
    // INI: at 14 they are taken, at 15 they are refused with one message. `refused` also serves as
    // the hook's expected answer.
    struct Case {
        const wchar_t *count;
        int refused;
    } cases[] = {{L"14", 0}, {L"15", 1}};
    for (const Case &k : cases) {
        IniWriteString(section, L"Count", k.count, ini);
        HWND w = OpenHooked(4001, dir);
        c->work->dialogAccepted = 0;
        SetDlgItemTextW(w, DLG_FILE_NAME_EDIT, L"a.nst b.nst");
        // The copies item stands for the current settings: loading the picked files for trial must
        // not carry their values into the open context.
        uint32_t copies = (uint32_t)ItmGetRaw(c, ITEM_dmCopies);
        {
            Boxes boxes({}, {w});
            Command(w, IDOK);
            boxes.Finish();
            EXPECT_EQ(boxes.texts.size(), (size_t)k.refused) << k.count;
        }
        EXPECT_EQ(g_log.last, k.refused) << k.count;
        EXPECT_EQ(c->work->dialogAccepted, !k.refused) << k.count;
        EXPECT_EQ(ItmGetRaw(c, ITEM_dmCopies), copies);
        DestroyWindow(w);
    }
    // Puts back the count read at the start, or "0" if the key was missing, so that the INI does
    // not claim presets that do not exist.
    IniWriteString(section, L"Count", count, ini);
    EXPECT_EQ(ReadAll(dir + L"a.nst"), before);
}

TEST_F(FileDialogTest, TheFolderDialogStoresTheFolderForThisQueue)
{
    wchar_t def[MAX_PATH] = {};
    DlgDefaultSpoolFolder(def, MAX_PATH);
    std::wstring defFolder = std::wstring(def) + L"\\";
    // A null `stored` means the listed folder itself, less its closing backslash. Picking the
    // default folder stores an empty value, which the fill of the dialog reads as "use the
    // default".
    struct Case {
        std::wstring listed;
        const wchar_t *stored;
    } cases[] = {{dir, nullptr}, {defFolder, L""}};
    for (const Case &k : cases) {
        // An old value is planted first, so an empty result proves that the default folder was
        // really stored and not that nothing happened. Its size is (3 + 1) * 2 = 8 bytes.
        RegSetPrinterDataTyped(c->printer, L"old", 8, REG_SZ, L"SpoolDirectory");
        ItmSetRaw(c, ITEM_wdmSpoolDirectoryAll, 0);
        HWND w = OpenHooked(4015, k.listed);
        EXPECT_EQ(IsDlgButtonChecked(w, DLG_FILE_ALL_PRINTERS), (UINT)BST_UNCHECKED);
        Command(w, IDOK);
        // The dialog ends as cancelled; the folder is stored without its closing backslash.
        ASSERT_EQ(g_log.passed.size(), 1u);
        // IDCANCEL as the only logged command shows that the hook kept IDOK for itself, with a
        // nonzero answer, and sent the cancel during the same call.
        EXPECT_EQ(g_log.passed[0], IDCANCEL);
        wchar_t value[600] = {};
        EXPECT_TRUE(RegGetPrinterData(c->printer, value, sizeof value, L"SpoolDirectory"));
        std::wstring expected = k.stored ? k.stored : k.listed.substr(0, k.listed.size() - 1);
        EXPECT_EQ(std::wstring(value), expected);
        DestroyWindow(w);
    }
    // A typed folder is moved to first; the default button types the default folder.
    HWND w = OpenHooked(4015, dir);
    SetDlgItemTextW(w, DLG_FILE_NAME_EDIT, L"sub");
    Command(w, IDOK);
    // With a typed name the hook answers 0 and leaves IDOK to the dialog, which does the move to
    // the folder; nothing is stored by this press.
    EXPECT_EQ(g_log.last, 0);
    Command(w, DLG_FILE_DEFAULT_FOLDER);
    EXPECT_EQ(Edit(w), def);
    EXPECT_EQ(c->work->dialogAccepted, 0);
    // The check box chooses the value for all printers.
    CheckDlgButton(w, DLG_FILE_ALL_PRINTERS, BST_CHECKED);
    // CheckDlgButton only changes the mark and notifies nobody, so the click has to be sent
    // separately for the hook to read the box and set the item.
    Command(w, DLG_FILE_ALL_PRINTERS);
    EXPECT_EQ(ItmGetRaw(c, ITEM_wdmSpoolDirectoryAll), 1u);
    DestroyWindow(w);
    RegSetPrinterDataTyped(c->printer, L"", 2, REG_SZ, L"SpoolDirectory");
}

// ---- through the common dialog ------------------------------------------------------------

struct DialogDriver {
    // The id of the thread that runs the dialog, not of the helper: only that thread's windows are
    // searched.
    DWORD owner;
    std::wstring typed;
    HANDLE thread = nullptr;
    int found = 0;
    static BOOL CALLBACK FindDialog(HWND w, LPARAM p)
    {
        // Message boxes have the class "#32770" too, so the file-name edit is what tells the file
        // dialog from them. TRUE goes on to the next window, FALSE ends the search with `w` stored
        // through `p`.
        wchar_t cls[16] = {};
        GetClassNameW(w, cls, 16);
        if (wcscmp(cls, L"#32770") || !IsWindowVisible(w) || !GetDlgItem(w, DLG_FILE_NAME_EDIT))
            return TRUE;
        *(HWND *)p = w;
        return FALSE;
    }
    static DWORD WINAPI Run(void *arg)
    {
        DialogDriver *self = (DialogDriver *)arg;
        // Looks every 20 ms, 500 times, so for about 10 seconds; if no dialog turns up, `found`
        // stays 0 and the thread ends.
        for (int i = 0; i < 500; i++) {
            HWND w = nullptr;
            EnumThreadWindows(self->owner, FindDialog, (LPARAM)&w);
            if (w) {
                Sleep(100);
                self->found = 1;
                // The text is sent, so it is in the edit before OK is pressed, and the timeout
                // keeps a dialog that does not respond from holding this thread. OK is posted, so
                // the thread can end without waiting for the dialog to close.
                SendMessageTimeoutW(GetDlgItem(w, DLG_FILE_NAME_EDIT), WM_SETTEXT, 0, (LPARAM)self->typed.c_str(),
                                    SMTO_NORMAL, 5000, nullptr);
                PostMessageW(w, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(w, IDOK));
                return 0;
            }
            Sleep(20);
        }
        return 0;
    }
};

TEST_F(FileDialogTest, TheSaveDialogRunsWithItsTemplateAndRemembersTheFolder)
{
    IniWriteString(IniGetPrinterSection(c), L"NstSavePath", dir.c_str(), PathGetPrinterIni(c));
    // The dialog runs on the test's own thread, so that thread's id is passed. SetUp has emptied
    // the folder, so "through" is a new name and brings no overwrite question, which this helper
    // would not answer.
    DialogDriver driver = {GetCurrentThreadId(), dir + L"through"};
    driver.thread = CreateThread(nullptr, 0, DialogDriver::Run, &driver, 0, nullptr);
    wchar_t picked[DLG_FILE_CHARS] = {};
    // A value that is neither 0 nor a button's id, so that 5001 afterwards can only have been set
    // during this call.
    c->work->fileDialogAction = 77;
    INT_PTR result = DlgShowFileDialog(c, ItmFindPage(c, 4009), nullptr, c->languageDll, picked);
    // The helper works on `driver`, a local of this test, so the test waits for the thread before
    // it reads `found` or returns.
    WaitForSingleObject(driver.thread, 15000);
    CloseHandle(driver.thread);
    ASSERT_EQ(driver.found, 1);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(c->work->fileDialogAction, 5001);
    std::wstring path = dir + L"through.nst";
    // Compared without regard to case, since the path comes back through the common dialog. The
    // context must hold the same picked path as the caller's buffer.
    EXPECT_EQ(_wcsicmp(picked, path.c_str()), 0);
    EXPECT_EQ(_wcsicmp(UcfPresetGetPickedPath(c), path.c_str()), 0);
    std::wstring folder = IniValue(L"NstSavePath");
    EXPECT_EQ(_wcsicmp((folder + L"\\").c_str(), dir.c_str()), 0);
}

} // namespace
