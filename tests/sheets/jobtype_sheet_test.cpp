// The job type on the live Job page: a stored job chosen in the job-type combo comes back in the
// device mode after OK; the page's details button opens the job-type dialog, whose job password
// is asked for a second time before it is kept, and whose job-merge file name is checked. The
// authentication dialog asks for its password a second time while the printer authenticates.
#include "sheet_fixture.h"
#include "own_dialog.h"
#include "novx_box_answer.h"
#include "novx_clipboard.h"
#include "novx_queue_test.h"
#include "ctx.h"
#include "dlg.h"
#include "dlg_launch.h"
#include "hook.h"
#include "res.h"
#include "dm.h"
#include "dm_merge.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "stg.h"
#include "sys.h"
#include "ini.h"
#include "path.h"
#include "ucf_dialog.h"
#include "ucf_job.h"
#include <string>

namespace {

enum { JOB = 5 };
enum { ID_JOB_TYPE = 2104 };
const LRESULT kStoredOption = 2422;  // the stored job's option of the job type
const ItmRaw kStoredMethod = 3;

struct JobTypeSheet : LiveSheet {
    // The private items of the returned device mode, merged into a context of the queue.
    template <typename F> void Returned(F check)
    {
        SysLibraryAttach();
        DriverContext *c = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(DmMerge(c, run.out, DM_MERGE_IN_BUFFER), 1);
        check(c);
        CtxReleaseAs(c, CTX_RELEASE_DESTROY);
        SysLibraryDetach();
    }
    static void Choose(HWND page, HWND combo, LRESULT option) { SheetChooseByData(page, combo, option); }
};

TEST_F(JobTypeSheet, StoredJobChosenOnTheJobPageComesBackAfterOk)
{
    HWND page = Page(JOB);
    ASSERT_NE(page, nullptr);
    HWND combo = GetDlgItem(page, ID_JOB_TYPE);
    ASSERT_NE(combo, nullptr);
    LRESULT stored = -1, count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; i++)
        if (SendMessageW(combo, CB_GETITEMDATA, (WPARAM)i, 0) == kStoredOption)
            stored = i;
    ASSERT_GE(stored, 0) << "the job types offer no stored job";
    SendMessageW(combo, CB_SETCURSEL, (WPARAM)stored, 0);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(ID_JOB_TYPE, CBN_SELCHANGE), (LPARAM)combo);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), stored);
    Ok();
    Returned([](DriverContext *c) { EXPECT_EQ(ItmGetRaw(c, ITEM_ndmPrnMethod), kStoredMethod); });
}

// A dialog of the sheet's thread (a message box when asked), once it shows.
struct Shown {
    const wchar_t *caption;
    bool box;
    HWND found;
};
BOOL CALLBACK FindShown(HWND w, LPARAM p)
{
    Shown *s = (Shown *)p;
    wchar_t cls[16] = {}, caption[128] = {};
    GetClassNameW(w, cls, 16);
    GetWindowTextW(w, caption, 128);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid != GetCurrentProcessId() || wcscmp(cls, L"#32770") || !IsWindowVisible(w))
        return TRUE;
    if (s->box ? !NovxIsMessageBox(w) : wcscmp(caption, s->caption) != 0)
        return TRUE;
    s->found = w;
    return FALSE;
}
HWND WaitShown(const wchar_t *caption, bool box = false)
{
    for (int waited = 0; waited < 10000; waited += 50) {
        Shown s = {caption, box, NULL};
        EnumWindows(FindShown, (LPARAM)&s);
        if (s.found) {
            Sleep(200);
            return s.found;
        }
        Sleep(50);
    }
    return NULL;
}

enum { INITIAL = 7 };
enum { ID_OPTION_DUPLEX = 2180 }; // a control of the installed-options dialog

// A visible dialog of this process other than the sheet that holds the control.
struct DialogSearch {
    HWND sheet;
    int id;
    HWND found;
};
BOOL CALLBACK FindDialogWith(HWND w, LPARAM p)
{
    DialogSearch *s = (DialogSearch *)p;
    wchar_t cls[16] = {};
    GetClassNameW(w, cls, 16);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == GetCurrentProcessId() && w != s->sheet && !wcscmp(cls, L"#32770") && IsWindowVisible(w) &&
        GetDlgItem(w, s->id)) {
        s->found = w;
        return FALSE;
    }
    return TRUE;
}
HWND DialogWith(HWND sheet, int id)
{
    DialogSearch s = {sheet, id, NULL};
    EnumWindows(FindDialogWith, (LPARAM)&s);
    return s.found;
}
enum { ID_VERSION = 2112, ID_PRINT_AREA = 2152, ID_INSTALLED_OPTIONS = 2160, ID_USER_CODE = 2570, ID_A4_FIT = 2877 };
const LRESULT kPrintAreaOn = 2395; // the option of ndmExtPrintArea that widens the print area

// The initial-settings page on the live sheet. "Colour Matching..." opens the colour-matching
// dialog (its click is not taken for a device query). The installed-options button asks the
// device first: this queue has no two-way link while the driver INI switches the query on, so the
// wait message shows and the options dialog stays closed. The version button opens the version
// dialog with the driver's version, the user-code button the user-code dialog. A new print area
// is warned about, then kept: it comes back in the device mode after OK. The A4-fit check box
// carries the caption of the paper family.
TEST_F(JobTypeSheet, InitialSettingsPageButtonsAndPrintArea)
{
    SysLibraryAttach();
    DriverContext *c = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
    ASSERT_NE(c, nullptr);
    wchar_t version[64] = {}, fitA4[256] = {}, fitLetter[256] = {};
    ItmGetText(c, ItmFindRecord(c, ITEM_wdmDriverVersion), version);
    ResLoadString(c, 10100, fitA4, 256, 0);
    ResLoadString(c, 10101, fitLetter, 256, 0);
    CtxReleaseAs(c, CTX_RELEASE_DESTROY);
    SysLibraryDetach();
    ASSERT_NE(version[0], 0);

    HWND page = Page(INITIAL);
    ASSERT_NE(page, nullptr);
    HWND colour = FindWindowExW(page, NULL, L"Button", L"Colour Matching...");
    ASSERT_NE(colour, nullptr);
    EXPECT_NE(GetDlgCtrlID(colour), ID_INSTALLED_OPTIONS);
    Press(page, GetDlgCtrlID(colour));
    HWND dialog = WaitShown(L"Colour Matching");
    ASSERT_NE(dialog, nullptr) << "the colour-matching dialog did not open";
    Press(dialog, IDCANCEL);
    ASSERT_TRUE(Closes(dialog));

    Press(page, ID_INSTALLED_OPTIONS);
    HWND box = WaitShown(nullptr, true);
    ASSERT_NE(box, nullptr) << "no wait message after the failed device query";
    const std::wstring wait = NovxMessageBoxText(box);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Closes(box));
    EXPECT_NE(wait.find(L"did not answer"), std::wstring::npos) << wait;
    Sleep(300);
    HWND options = DialogWith(sheet, ID_OPTION_DUPLEX);
    EXPECT_EQ(options, nullptr) << "the options dialog opened";
    if (options) {
        Press(options, IDCANCEL);
        Closes(options);
    }

    Press(page, ID_VERSION);
    dialog = WaitShown(L"Version");
    ASSERT_NE(dialog, nullptr) << "the version dialog did not open";
    EXPECT_EQ(Text(GetDlgItem(dialog, 2815)), version);
    Press(dialog, IDOK);
    ASSERT_TRUE(Closes(dialog));

    // The user-code button opens the user-code dialog.
    Press(page, ID_USER_CODE);
    dialog = WaitShown(L"User Code");
    ASSERT_NE(dialog, nullptr) << "the user-code dialog did not open";
    Press(dialog, IDCANCEL);
    ASSERT_TRUE(Closes(dialog));

    HWND fit = GetDlgItem(page, ID_A4_FIT);
    ASSERT_NE(fit, nullptr);
    RedrawWindow(fit, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const std::wstring fitText = Text(fit);
    EXPECT_TRUE(fitText == fitA4 || fitText == fitLetter) << fitText;

    HWND area = GetDlgItem(page, ID_PRINT_AREA);
    ASSERT_NE(area, nullptr);
    LRESULT on = -1;
    for (LRESULT i = 0, n = SendMessageW(area, CB_GETCOUNT, 0, 0); i < n; i++)
        if (SendMessageW(area, CB_GETITEMDATA, (WPARAM)i, 0) == kPrintAreaOn)
            on = i;
    ASSERT_GE(on, 0) << "the print area offers no wider area";
    ASSERT_NE(SendMessageW(area, CB_GETCURSEL, 0, 0), on);
    SendMessageW(area, CB_SETCURSEL, (WPARAM)on, 0);
    // Posted: the warning shows on the sheet's thread before the choice is applied.
    PostMessageW(page, WM_COMMAND, MAKEWPARAM(ID_PRINT_AREA, CBN_SELCHANGE), (LPARAM)area);
    box = WaitShown(nullptr, true);
    ASSERT_NE(box, nullptr) << "no warning for the new print area";
    EXPECT_NE(NovxMessageBoxText(box).find(L"print area"), std::wstring::npos);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Closes(box));
    Sleep(200);
    Ok();
    Returned([](DriverContext *r) { EXPECT_EQ(ItmGetRaw(r, ITEM_ndmExtPrintArea), 1u); });
}

// A job type chosen on the Job page; its details button opens the job-type dialog, where a user
// ID and the job type's password are typed. At the dialog's OK the password is asked for again:
// the same entry keeps it (both dialogs close), a different one is refused with a message,
// empties the password and keeps the dialog open. The device mode returns the job type's own
// raw value.
TEST_F(JobTypeSheet, JobPasswordOfTheJobTypeDialogIsConfirmedBeforeItIsKept)
{
    enum { ID_DETAILS = 2105, ID_USER = 2241, ID_LOCKED_PASSWORD = 2245, ID_SAVED_PASSWORD = 3060, ID_AGAIN = 2527 };
    const LRESULT kLockedOption = 2420, kSaveOption = 2424;
    struct Case {
        LRESULT option;
        int passwordEdit;
        const wchar_t *password, *again;
        bool kept;
        ItmRaw method;
        const char *what;
    } cases[] = {
        {kLockedOption, ID_LOCKED_PASSWORD, L"1234", L"1234", true, 1, "locked print, the same password typed again"},
        {kLockedOption, ID_LOCKED_PASSWORD, L"1234", L"9999", false, 1, "locked print, another password typed again"},
        {kSaveOption, ID_SAVED_PASSWORD, L"5678", L"5678", true, 9, "a saved job, the same password typed again"},
    };
    bool first = true;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        if (!first) {
            free(run.out);
            run = NovxSheetRun();
            ASSERT_TRUE(NovxStartDocumentSheet(&run, printer.handle));
            sheet = NovxWaitForSheet();
            ASSERT_NE(sheet, nullptr);
        }
        first = false;
        HWND page = Page(JOB);
        ASSERT_NE(page, nullptr);
        Choose(page, GetDlgItem(page, ID_JOB_TYPE), k.option);
        Press(page, ID_DETAILS);
        HWND dialog = WaitShown(L"Job Type Details");
        ASSERT_NE(dialog, nullptr) << "the details button opened no job-type dialog";
        Type(dialog, ID_USER, L"user01", k.passwordEdit);
        Type(dialog, k.passwordEdit, k.password, ID_USER);
        Press(dialog, IDOK);
        HWND again = WaitShown(L"Password");
        ASSERT_NE(again, nullptr) << "the job password was not asked for again";
        ASSERT_NE(GetDlgItem(again, ID_AGAIN), nullptr);
        EXPECT_EQ(Text(GetDlgItem(again, ID_AGAIN)), L"");
        Type(again, ID_AGAIN, k.again, IDOK);
        Press(again, IDOK);
        ASSERT_TRUE(Closes(again));
        if (k.kept) {
            ASSERT_TRUE(Closes(dialog)) << "the job-type dialog stayed open";
        } else {
            HWND box = WaitShown(nullptr, true);
            ASSERT_NE(box, nullptr) << "no message about the second password";
            EXPECT_NE(NovxMessageBoxText(box).find(L"do not match"), std::wstring::npos) << NovxMessageBoxText(box);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            ASSERT_TRUE(Closes(box));
            Sleep(100);
            ASSERT_TRUE(IsWindow(dialog)) << "the job-type dialog closed with a refused password";
            EXPECT_EQ(Text(GetDlgItem(dialog, k.passwordEdit)), L"");
            Press(dialog, IDCANCEL);
            ASSERT_TRUE(Closes(dialog));
        }
        if (k.kept) {
            // The settings keep what the dialog accepted: opened again, it shows both.
            Press(page, ID_DETAILS);
            dialog = WaitShown(L"Job Type Details");
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(Text(GetDlgItem(dialog, ID_USER)), L"user01");
            EXPECT_EQ(Text(GetDlgItem(dialog, k.passwordEdit)), k.password);
            Press(dialog, IDCANCEL);
            ASSERT_TRUE(Closes(dialog));
        }
        Ok();
        // The device mode returns the job type; the job's texts go to the job-control module and
        // never leave in a device mode.
        Returned([&](DriverContext *c) {
            EXPECT_EQ(ItmGetRaw(c, ITEM_ndmPrnMethod), k.method);
            for (uint16_t secret : {ITEM_ndmJOBPassword, ITEM_ndmStoredPassword}) {
                wchar_t text[CTX_TEXT_CHARS] = {};
                ItmGetText(c, ItmFindRecord(c, secret), text);
                EXPECT_STREQ(text, L"") << secret;
            }
            // The queue's stored print method back to normal printing for the tests after.
            ItmSetRaw(c, ITEM_ndmPrnMethod, 0);
            EXPECT_EQ(StgStoreItem(printer.handle, c, ItmFindRecord(c, ITEM_ndmPrnMethod), nullptr), 1);
        });
    }
}

// The window that has the keyboard focus on the thread that owns `w`.
HWND FocusOf(HWND w)
{
    GUITHREADINFO info = {sizeof info};
    GetGUIThreadInfo(GetWindowThreadProcessId(w, nullptr), &info);
    return info.hwndFocus;
}

// Every print method offered on the Job page, through the job-type dialog: the dialog carries the
// password and name edits of every method; the method's own name edits are kept and its password
// is asked for again only where the method keeps one (a password edit bound to no setting keeps
// nothing, so nothing is asked). A job-merge file name with a character no file name can hold, or
// naming a file that exists, is refused with its message, the dialog staying open on the name.
TEST_F(JobTypeSheet, EveryPrintMethodHasItsEditsOnTheJobTypeDialog)
{
    enum { ID_DETAILS = 2105, ID_USER = 2241, ID_AGAIN = 2527, ID_MERGE_NAME = 2243 };
    const int kMethodEdits[] = {2245, 2533, 3060, 3108, 2243, 2423, 2532, 3058, 3059, 3107};
    // The job-merge folder and extension of the queue's settings, with a file that exists.
    wchar_t value[261] = {}, ext[261] = {}, folder[1025] = {};
    {
        SysLibraryAttach();
        DriverContext *c = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
        ASSERT_NE(c, nullptr);
        IniReadString(SysGetPrinterName(c), L"DrvDefJobMergePath", L"<OS>\\Temp\\Nmp", value, 261, PathGetPrinterIni(c));
        IniReadString(SysGetPrinterName(c), L"DrvDefJobMergeFileExt", L"nmp", ext, 261, PathGetPrinterIni(c));
        CtxReleaseAs(c, CTX_RELEASE_DESTROY);
        SysLibraryDetach();
    }
    UcfJobExpandMergeFolder(value, folder, 1025);
    for (wchar_t *p = wcschr(folder + 3, L'\\');; p = wcschr(p + 1, L'\\')) {
        if (p)
            *p = 0;
        CreateDirectoryW(folder, nullptr);
        if (!p)
            break;
        *p = L'\\';
    }
    std::wstring existing = std::wstring(folder) + L"\\taken." + ext;
    HANDLE f = CreateFileW(existing.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    CloseHandle(f);

    struct Name {
        int edit;
        uint16_t item;
        const wchar_t *text;
    };
    struct Case {
        LRESULT option;
        ItmRaw method;
        int passwordEdit;
        bool asked;          // the password is kept, so it is asked for again
        Name names[2];
        const wchar_t *refusal; // part of the message when the name is refused
        const char *what;
    } cases[] = {
        {2419, 0, 3108, false, {}, nullptr, "normal printing"},
        {2420, 1, 2245, true, {}, nullptr, "locked print"},
        {2421, 2, 3108, false, {}, nullptr, "sample print"},
        {2422, 3, 2533, true, {{2423, ITEM_ndmOwnerName, L"Owner7"}, {2532, ITEM_ndmDocumentName, L"Stored7"}}, nullptr,
         "stored job: owner and document name"},
        {2423, 8, 3108, false, {{3058, ITEM_ndmDocumentName, L"Held7"}}, nullptr, "held job: its name"},
        {2424, 9, 3060, true, {{3059, ITEM_ndmDocumentName, L"Saved7"}}, nullptr, "saved job: its own name edit"},
        {3195, 5, 3108, false, {{2243, ITEM_ndmMergeFileName, L"merge07"}}, nullptr, "job merge: a new file"},
        {3195, 5, 3108, false, {{2243, ITEM_ndmMergeFileName, L"plan:b"}}, L"cannot hold", "job merge: a colon"},
        {3195, 5, 3108, false, {{2243, ITEM_ndmMergeFileName, L"taken"}}, L"already exists", "job merge: the file exists"},
    };
    bool first = true;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        if (!first) {
            free(run.out);
            run = NovxSheetRun();
            ASSERT_TRUE(NovxStartDocumentSheet(&run, printer.handle));
            sheet = NovxWaitForSheet();
            ASSERT_NE(sheet, nullptr);
        }
        first = false;
        HWND page = Page(JOB);
        ASSERT_NE(page, nullptr);
        Choose(page, GetDlgItem(page, ID_JOB_TYPE), k.option);
        Press(page, ID_DETAILS);
        HWND dialog = WaitShown(L"Job Type Details");
        ASSERT_NE(dialog, nullptr);
        for (int id : kMethodEdits)
            EXPECT_NE(GetDlgItem(dialog, id), nullptr) << "no edit " << id;
        // Passwords show masked as they are typed.
        for (int id : {2245, 2533, 3060, 3108})
            EXPECT_NE(SendMessageW(GetDlgItem(dialog, id), EM_GETPASSWORDCHAR, 0, 0), 0) << "password " << id;
        Type(dialog, ID_USER, L"user07", k.passwordEdit);
        for (const Name &n : k.names)
            if (n.edit)
                Type(dialog, n.edit, n.text, ID_USER);
        Type(dialog, k.passwordEdit, L"2468", ID_USER);
        Press(dialog, IDOK);
        if (k.asked) {
            HWND again = WaitShown(L"Password");
            ASSERT_NE(again, nullptr) << "the kept password was not asked for again";
            Type(again, ID_AGAIN, L"2468", IDOK);
            Press(again, IDOK);
            ASSERT_TRUE(Closes(again));
        }
        if (k.refusal) {
            HWND box = WaitShown(nullptr, true);
            ASSERT_NE(box, nullptr) << "the merge file name was not refused";
            EXPECT_NE(NovxMessageBoxText(box).find(k.refusal), std::wstring::npos) << NovxMessageBoxText(box);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            ASSERT_TRUE(Closes(box));
            Sleep(100);
            ASSERT_TRUE(IsWindow(dialog)) << "the dialog closed with a refused name";
            EXPECT_EQ(FocusOf(dialog), GetDlgItem(dialog, ID_MERGE_NAME));
            Press(dialog, IDCANCEL);
            ASSERT_TRUE(Closes(dialog));
            NovxPressSheetButton(sheet, IDCANCEL);
            NovxFinishSheet(&run);
            sheet = NULL;
            continue;
        }
        ASSERT_TRUE(Closes(dialog)) << "the job-type dialog stayed open";
        // Opened again, the dialog shows what it kept.
        Press(page, ID_DETAILS);
        dialog = WaitShown(L"Job Type Details");
        ASSERT_NE(dialog, nullptr);
        for (const Name &n : k.names) {
            if (n.edit) {
                EXPECT_EQ(Text(GetDlgItem(dialog, n.edit)), n.text);
            }
        }
        if (k.asked) {
            EXPECT_EQ(Text(GetDlgItem(dialog, k.passwordEdit)), L"2468");
        }
        Press(dialog, IDCANCEL);
        ASSERT_TRUE(Closes(dialog));
        Ok();
        Returned([&](DriverContext *c) {
            EXPECT_EQ(ItmGetRaw(c, ITEM_ndmPrnMethod), k.method);
            // The owner and document names go to the job-control module with the job's other
            // texts; the job-merge file name stays in the device mode.
            for (const Name &n : k.names) {
                if (n.item != ITEM_ndmMergeFileName)
                    continue;
                wchar_t text[CTX_TEXT_CHARS] = {};
                ItmGetText(c, ItmFindRecord(c, n.item), text);
                EXPECT_STREQ(text, n.text) << n.item;
            }
            for (uint16_t secret : {ITEM_ndmJOBPassword, ITEM_ndmStoredPassword}) {
                wchar_t text[CTX_TEXT_CHARS] = {};
                ItmGetText(c, ItmFindRecord(c, secret), text);
                EXPECT_STREQ(text, L"") << secret;
            }
            // The queue's job settings back as they were for the tests after.
            ItmSetRaw(c, ITEM_ndmPrnMethod, 0);
            EXPECT_EQ(StgStoreItem(printer.handle, c, ItmFindRecord(c, ITEM_ndmPrnMethod), nullptr), 1);
            for (uint16_t text : {ITEM_ndmOwnerName, ITEM_ndmDocumentName, ITEM_ndmMergeFileName, ITEM_ndmUserID}) {
                ItmSetText(c, ItmFindRecord(c, text), L"");
                StgStoreItem(printer.handle, c, ItmFindRecord(c, text), nullptr);
            }
        });
    }
    DeleteFileW(existing.c_str());
}

// The job-type dialog's edits as a user pastes and types into them: the user ID takes a pasted
// text of letters and digits only, the owner name none with a double quote, a password no paste
// at all; a double quote typed into a document name is dropped, another character is taken.
TEST_F(JobTypeSheet, JobTypeDialogFiltersPastedAndTypedTexts)
{
    enum { ID_DETAILS = 2105, ID_USER = 2241, ID_OWNER = 2423, ID_DOCUMENT = 2532, ID_PASSWORD = 2245 };
    HWND page = Page(JOB);
    ASSERT_NE(page, nullptr);
    Press(page, ID_DETAILS);
    HWND dialog = WaitShown(L"Job Type Details");
    ASSERT_NE(dialog, nullptr) << "the details button opened no job-type dialog";
    struct Case {
        int edit;
        const char *clipboard; // null: the character is typed
        wchar_t typed;
        const wchar_t *shown;
    } cases[] = {
        {ID_USER, "ab 12", 0, L""}, {ID_USER, "ab-12", 0, L""}, {ID_USER, "ab12", 0, L"ab12"},
        {ID_OWNER, "Jo\"e", 0, L""}, {ID_OWNER, "Joe Smith", 0, L"Joe Smith"},
        {ID_PASSWORD, "1234", 0, L""},
        {ID_DOCUMENT, nullptr, L'"', L""}, {ID_DOCUMENT, nullptr, L'r', L"r"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << "edit " << k.edit << " " << (k.clipboard ? k.clipboard : "typed"));
        HWND edit = GetDlgItem(dialog, k.edit);
        ASSERT_NE(edit, nullptr);
        SendMessageW(edit, WM_SETTEXT, 0, (LPARAM)L"");
        SendMessageW(dialog, WM_NEXTDLGCTL, (WPARAM)edit, TRUE);
        if (k.clipboard) {
            ASSERT_TRUE(NovxPutClipboardText(k.clipboard));
            SendMessageW(edit, WM_PASTE, 0, 0);
        } else {
            SendMessageW(edit, WM_CHAR, k.typed, 1);
        }
        EXPECT_EQ(Text(edit), k.shown);
        SendMessageW(edit, WM_SETTEXT, 0, (LPARAM)L"");
    }
    NovxPutClipboardText(nullptr);
    Press(dialog, IDCANCEL);
    ASSERT_TRUE(Closes(dialog));
}

// The user-code dialog's OK asks "Print with this user code?" in the confirmation dialog: No, or
// leaving the confirmation by Cancel, keeps the user-code dialog open on the code; OK closes both.
TEST_F(JobTypeSheet, UserCodeIsTakenOnlyAfterTheConfirmation)
{
    enum { ID_USER_CODE_BUTTON = 2570, ID_CODE = 3106 };
    HWND page = Page(INITIAL);
    ASSERT_NE(page, nullptr);
    Press(page, ID_USER_CODE_BUTTON);
    HWND dialog = WaitShown(L"User Code");
    ASSERT_NE(dialog, nullptr) << "the user-code dialog did not open";
    Type(dialog, ID_CODE, L"4711", IDOK);
    struct Case {
        int answer;
        bool keptOpen;
        const char *what;
    } cases[] = {
        {IDNO, true, "the confirmation answered No"},
        {IDCANCEL, true, "the confirmation cancelled"},
        {IDOK, false, "the confirmation accepted"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        Press(dialog, IDOK);
        HWND confirm = WaitShown(L"Confirm User Code");
        ASSERT_NE(confirm, nullptr) << "no confirmation of the user code";
        Press(confirm, k.answer);
        ASSERT_TRUE(Closes(confirm));
        if (k.keptOpen) {
            Sleep(200);
            ASSERT_TRUE(IsWindow(dialog)) << "the user-code dialog closed";
            EXPECT_EQ(Text(GetDlgItem(dialog, ID_CODE)), L"4711");
        } else {
            EXPECT_TRUE(Closes(dialog)) << "the user-code dialog stayed open";
        }
    }
}

// ---- user authentication, through its dialog -----------------------------------------------

// The authentication dialog opened by the dialog launcher on a context of the test queue.
struct AuthenticationDialog : OwnDialog {
    HWND Open() { return OwnDialog::Open(4022, L"Authentication"); }
};

// While the printer authenticates, the password is typed a second time: the same entry keeps
// user name and password; a different one is refused with its message, and a cancelled second
// entry without one, both emptying the password and keeping the dialog open. A printer that
// does not authenticate asks nothing and keeps neither.
TEST_F(AuthenticationDialog, PasswordIsConfirmedWhileThePrinterAuthenticates)
{
    enum { ID_USER = 3003, ID_PASSWORD = 3006, ID_AGAIN = 2996 };
    struct Case {
        ItmRaw authenticates;
        const wchar_t *again; // null: the second entry is cancelled
        bool asked, accepted;
        const wchar_t *message;
        const char *what;
    } cases[] = {
        {1, L"Pa55word", true, true, nullptr, "the same password again"},
        {1, L"Other", true, false, L"do not match", "another password again"},
        {1, nullptr, true, false, nullptr, "the second entry cancelled"},
        {0, nullptr, false, true, nullptr, "the printer does not authenticate"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        ItmSetRaw(c, ITEM_ndmPrnFuncAuthenticationMode, k.authenticates);
        ItmSetText(c, ItmFindRecord(c, ITEM_wdmAuthenticationUserName), L"");
        ItmSetText(c, ItmFindRecord(c, ITEM_wdmAuthenticationPassword), L"");
        HWND dialog = Open();
        ASSERT_NE(dialog, nullptr) << "the authentication dialog did not open";
        EXPECT_NE(SendMessageW(GetDlgItem(dialog, ID_PASSWORD), EM_GETPASSWORDCHAR, 0, 0), 0);
        EXPECT_EQ(SendMessageW(GetDlgItem(dialog, ID_USER), EM_GETPASSWORDCHAR, 0, 0), 0);
        Type(dialog, ID_USER, L"alice", ID_PASSWORD);
        Type(dialog, ID_PASSWORD, L"Pa55word", ID_USER);
        LiveSheet::Press(dialog, IDOK);
        if (k.asked) {
            HWND again = WaitShown(L"Password");
            ASSERT_NE(again, nullptr) << "the password was not asked for again";
            ASSERT_NE(GetDlgItem(again, ID_AGAIN), nullptr);
            EXPECT_EQ(Text(GetDlgItem(again, ID_AGAIN)), L"");
            EXPECT_NE(SendMessageW(GetDlgItem(again, ID_AGAIN), EM_GETPASSWORDCHAR, 0, 0), 0);
            if (k.again) {
                Type(again, ID_AGAIN, k.again, IDOK);
                LiveSheet::Press(again, IDOK);
            } else {
                LiveSheet::Press(again, IDCANCEL);
            }
            ASSERT_TRUE(LiveSheet::Closes(again));
        }
        if (k.message) {
            HWND box = WaitShown(nullptr, true);
            ASSERT_NE(box, nullptr) << "no message about the second password";
            EXPECT_NE(NovxMessageBoxText(box).find(k.message), std::wstring::npos) << NovxMessageBoxText(box);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            ASSERT_TRUE(LiveSheet::Closes(box));
        }
        if (!k.accepted) {
            Sleep(100);
            ASSERT_TRUE(IsWindow(dialog)) << "the dialog closed with a refused password";
            EXPECT_EQ(Text(GetDlgItem(dialog, ID_PASSWORD)), L"");
            EXPECT_EQ(Item(ITEM_wdmAuthenticationPassword), L"");
            EXPECT_EQ(FocusOf(dialog), GetDlgItem(dialog, ID_PASSWORD));
            EXPECT_EQ(Text(GetDlgItem(dialog, ID_USER)), L"alice");
            LiveSheet::Press(dialog, IDCANCEL);
            ASSERT_TRUE(LiveSheet::Closes(dialog));
            EXPECT_EQ(Finish(), IDCANCEL);
            continue;
        }
        ASSERT_TRUE(LiveSheet::Closes(dialog)) << "the dialog stayed open";
        EXPECT_EQ(Finish(), IDOK);
        EXPECT_EQ(Item(ITEM_wdmAuthenticationUserName), k.authenticates ? L"alice" : L"");
        EXPECT_EQ(Item(ITEM_wdmAuthenticationPassword), k.authenticates ? L"Pa55word" : L"");
        // The second entry is not kept once compared.
        EXPECT_EQ(Item(ITEM_wdmChkAuthenticationPassword), L"");
    }
}

// ---- the network key on the printer-properties sheet ---------------------------------------------

// The Advanced page of the live printer-properties sheet, cancelled at the end unless a test
// closed it.
struct NetworkKeySheet : testing::Test {
    static void SetUpTestSuite() { ASSERT_TRUE(NovxInstallTestPrinter()); }
    NovxPrinter printer;
    NovxSheetRun run;
    HWND sheet = NULL;
    void Start()
    {
        ASSERT_TRUE(NovxStartDeviceSheet(&run, printer.handle));
        sheet = NovxWaitForSheet();
        ASSERT_NE(sheet, nullptr) << "no sheet appeared";
    }
    void TearDown() override
    {
        if (run.thread && sheet) {
            NovxPressSheetButton(sheet, IDCANCEL);
            NovxFinishSheet(&run);
        }
    }
};

// With authentication and the network key switched on, the key typed on the Advanced page is
// asked for a second time when the sheet applies: the same entry lets the sheet close; another,
// or a cancelled second entry, empties the key and keeps the sheet open on the page. The key is
// never written to the printer's INI.
TEST_F(NetworkKeySheet, NetworkKeyIsConfirmedBeforeTheSheetApplies)
{
    enum { ADVANCED = 3, ID_AUTH = 2985, ID_SECURE = 2986, ID_KEY = 2988, ID_AGAIN = 2999 };
    struct Case {
        const wchar_t *again; // null: the second entry is cancelled
        bool accepted;
        const wchar_t *message;
        const char *what;
    } cases[] = {
        {L"Other-9", false, L"do not match", "another key again"},
        {nullptr, false, nullptr, "the second entry cancelled"},
        {L"K3y-Net1", true, nullptr, "the same key again"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        Start();
        HWND page = NovxSelectSheetPage(sheet, ADVANCED);
        ASSERT_NE(page, nullptr);
        for (int id : {ID_AUTH, ID_SECURE}) {
            HWND check = GetDlgItem(page, id);
            ASSERT_NE(check, nullptr) << id;
            if (SendMessageW(check, BM_GETCHECK, 0, 0) != BST_CHECKED)
                SendMessageW(check, BM_CLICK, 0, 0);
            ASSERT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_CHECKED) << id;
        }
        EXPECT_NE(SendMessageW(GetDlgItem(page, ID_KEY), EM_GETPASSWORDCHAR, 0, 0), 0);
        LiveSheet::Type(page, ID_KEY, L"K3y-Net1", ID_AUTH);
        NovxPressSheetButton(sheet, IDOK);
        HWND again = WaitShown(L"Network Key");
        ASSERT_NE(again, nullptr) << "the key was not asked for again";
        ASSERT_NE(GetDlgItem(again, ID_AGAIN), nullptr);
        EXPECT_EQ(LiveSheet::Text(GetDlgItem(again, ID_AGAIN)), L"");
        if (k.again) {
            LiveSheet::Type(again, ID_AGAIN, k.again, IDOK);
            LiveSheet::Press(again, IDOK);
        } else {
            LiveSheet::Press(again, IDCANCEL);
        }
        ASSERT_TRUE(LiveSheet::Closes(again));
        if (k.message) {
            HWND box = WaitShown(nullptr, true);
            ASSERT_NE(box, nullptr) << "no message about the second key";
            EXPECT_NE(NovxMessageBoxText(box).find(k.message), std::wstring::npos) << NovxMessageBoxText(box);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            ASSERT_TRUE(LiveSheet::Closes(box));
        }
        if (k.accepted) {
            ASSERT_TRUE(NovxFinishSheet(&run)) << "the sheet stayed open";
            sheet = NULL;
        } else {
            Sleep(200);
            ASSERT_TRUE(IsWindow(sheet)) << "the sheet closed with a refused key";
            EXPECT_EQ(LiveSheet::Text(GetDlgItem(page, ID_KEY)), L"");
            NovxPressSheetButton(sheet, IDCANCEL);
            ASSERT_TRUE(NovxFinishSheet(&run));
            sheet = NULL;
        }
    }
    // The key is not in the queue's INI; the queue's authentication switches go back off for
    // the tests after.
    SysLibraryAttach();
    DriverContext *c = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
    ASSERT_NE(c, nullptr);
    std::wstring ini = PathGetPrinterIni(c);
    for (uint16_t id : {ITEM_ndmPrnFuncAuthenticationMode, ITEM_ndmPrnFuncAuthenticationSecureMode}) {
        ItmSetRaw(c, id, 0);
        EXPECT_EQ(StgStoreItem(printer.handle, c, ItmFindRecord(c, id), nullptr), 1) << id;
    }
    CtxReleaseAs(c, CTX_RELEASE_DESTROY);
    c = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmPrnFuncAuthenticationMode), 0u);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmPrnFuncAuthenticationSecureMode), 0u);
    CtxReleaseAs(c, CTX_RELEASE_DESTROY);
    SysLibraryDetach();
    HANDLE f = CreateFileW(ini.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f != INVALID_HANDLE_VALUE) {
        std::string bytes(GetFileSize(f, nullptr), '\0');
        DWORD got = 0;
        ReadFile(f, &bytes[0], (DWORD)bytes.size(), &got, nullptr);
        CloseHandle(f);
        EXPECT_EQ(bytes.find("K3y-Net1"), std::string::npos) << "the network key was written to the printer's INI";
        std::wstring wide(L"K3y-Net1");
        EXPECT_EQ(bytes.find(std::string((const char *)wide.c_str(), wide.size() * 2)), std::string::npos);
    }
}

} // namespace
