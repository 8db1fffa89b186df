// The job type on the live Job page: a stored job chosen in the job-type combo comes back in the
// device mode after OK; the page's details button opens the job-type dialog, whose job password
// is asked for a second time before it is kept.
#include "sheet_fixture.h"
#include "novx_box_answer.h"
#include "ctx.h"
#include "dm.h"
#include "dm_merge.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "stg.h"
#include "sys.h"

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
    static void Choose(HWND page, HWND combo, LRESULT option)
    {
        LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; i++)
            if (SendMessageW(combo, CB_GETITEMDATA, (WPARAM)i, 0) == option) {
                SendMessageW(combo, CB_SETCURSEL, (WPARAM)i, 0);
                SendMessageW(page, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE), (LPARAM)combo);
                return;
            }
        ADD_FAILURE() << "the combo does not offer option " << option;
    }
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

} // namespace
