// A dialog opened from a page of the live printing-preferences sheet by the shipped model's own
// actions: choosing the custom paper size opens the custom-size dialog on the paper size's
// items; what is typed there comes back in the device mode when the dialog and the sheet are
// accepted, and a cancelled dialog takes its changes back.
#include "sheet_fixture.h"
#include <cstdlib>

namespace {

enum { BASIC = 1, LAYOUT = 2 };
enum { ID_PAPER = 2017, ID_WIDTH = 2689, ID_LENGTH = 2682, ID_UNIT_MM = 2392, CUSTOM_OPTION = 2040 };

struct NestedDialogSheet : LiveSheet {
    // A custom-size dialog still open is cancelled before the sheet.
    void TearDown() override
    {
        if (run.thread && sheet) {
            HWND dialog = FindWindowW(L"#32770", L"Custom Size");
            if (dialog)
                PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        }
        LiveSheet::TearDown();
    }
    static double Millimetres(HWND dialog, int id)
    {
        wchar_t text[64] = {};
        GetWindowTextW(GetDlgItem(dialog, id), text, 64);
        return _wtof(text);
    }
};

TEST_F(NestedDialogSheet, CustomSizeDialogOpensFromThePaperSizeAndReturnsItsSize)
{
    // Sizes in millimetres; a cancelled dialog leaves the size it showed when it opened.
    struct Case {
        int button;
        const wchar_t *width, *length;
        bool kept;
        const char *what;
    } cases[] = {
        {IDOK, L"200", L"280", true, "the dialog accepted"},
        {IDCANCEL, L"220", L"300", false, "the dialog cancelled"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        if (!sheet) {
            ASSERT_TRUE(NovxStartDocumentSheet(&run, printer.handle));
            sheet = NovxWaitForSheet();
            ASSERT_NE(sheet, nullptr);
        }
        // Lengths in millimetres (the queue keeps the unit an earlier sheet chose).
        HWND layout = NovxSelectSheetPage(sheet, LAYOUT);
        ASSERT_NE(layout, nullptr);
        SendMessageW(GetDlgItem(layout, ID_UNIT_MM), BM_CLICK, 0, 0);
        HWND basic = NovxSelectSheetPage(sheet, BASIC);
        ASSERT_NE(basic, nullptr);
        HWND paper = GetDlgItem(basic, ID_PAPER);
        ASSERT_NE(paper, nullptr);
        LRESULT custom = -1, count = SendMessageW(paper, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; i++)
            if (SendMessageW(paper, CB_GETITEMDATA, (WPARAM)i, 0) == CUSTOM_OPTION)
                custom = i;
        ASSERT_GE(custom, 0) << "the paper sizes offer no custom size";
        SendMessageW(paper, CB_SETCURSEL, (WPARAM)custom, 0);
        // Posted: the sheet's thread runs the dialog inside the change.
        PostMessageW(basic, WM_COMMAND, MAKEWPARAM(ID_PAPER, CBN_SELCHANGE), (LPARAM)paper);
        HWND dialog = WaitForDialog(L"Custom Size");
        ASSERT_NE(dialog, nullptr) << "choosing the custom size opened no dialog";
        ASSERT_NE(GetDlgItem(dialog, ID_WIDTH), nullptr);
        ASSERT_NE(GetDlgItem(dialog, ID_LENGTH), nullptr);
        double shown[2] = {Millimetres(dialog, ID_WIDTH), Millimetres(dialog, ID_LENGTH)};
        Type(dialog, ID_WIDTH, k.width, ID_LENGTH);
        Type(dialog, ID_LENGTH, k.length, ID_WIDTH);
        EXPECT_EQ(Millimetres(dialog, ID_WIDTH), _wtof(k.width)) << "the edit did not take the width";
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(k.button, BN_CLICKED), (LPARAM)GetDlgItem(dialog, k.button));
        for (int waited = 0; waited < 5000 && IsWindow(dialog); waited += 50)
            Sleep(50);
        ASSERT_FALSE(IsWindow(dialog)) << "the dialog stayed open";
        // Back on the page, which still shows the custom size.
        EXPECT_EQ(SendMessageW(paper, CB_GETITEMDATA, (WPARAM)SendMessageW(paper, CB_GETCURSEL, 0, 0), 0),
                  CUSTOM_OPTION);
        NovxPressSheetButton(sheet, IDOK);
        ASSERT_TRUE(NovxFinishSheet(&run));
        sheet = NULL;
        ASSERT_NE(run.out, nullptr);
        EXPECT_EQ(run.out->dmPaperSize, DMPAPER_USER);
        double width = k.kept ? _wtof(k.width) : shown[0], length = k.kept ? _wtof(k.length) : shown[1];
        EXPECT_NEAR(run.out->dmPaperWidth, width * 10, 1);
        EXPECT_NEAR(run.out->dmPaperLength, length * 10, 1);
        free(run.out);
        run = NovxSheetRun();
    }
}

} // namespace

namespace {

// Every nested sheet and dialog that the Presets and Basic pages open, cancelled, leaves the
// sheet as it was: OK then returns a whole device mode with the user's choices, those made before
// and after.
struct CancelledNested : LiveSheet {
    enum { PRESETS = 0, BASIC = 1 };
    enum { ID_PORTRAIT = 2001, ID_LANDSCAPE = 2002, ID_COPIES = 2030 };
    // The visible "#32770" window of this process other than the sheet, once it shows.
    HWND WaitForOther()
    {
        struct Find {
            HWND sheet, found;
        } find = {sheet, nullptr};
        for (int waited = 0; waited < 10000 && !find.found; waited += 50) {
            Sleep(50);
            EnumWindows(
                [](HWND w, LPARAM p) -> BOOL {
                    Find *f = (Find *)p;
                    DWORD pid = 0;
                    GetWindowThreadProcessId(w, &pid);
                    wchar_t cls[16] = {};
                    GetClassNameW(w, cls, 16);
                    if (w == f->sheet || pid != GetCurrentProcessId() || !IsWindowVisible(w) ||
                        lstrcmpW(cls, L"#32770") != 0)
                        return TRUE;
                    f->found = w;
                    return FALSE;
                },
                (LPARAM)&find);
        }
        if (find.found)
            Sleep(300); // its first layout
        return find.found;
    }
    // One step up in the copies edit, as the arrow key gives it.
    static void StepCopies(HWND page)
    {
        HWND copies = GetDlgItem(page, ID_COPIES);
        SendMessageW(page, WM_NEXTDLGCTL, (WPARAM)copies, TRUE);
        SendMessageW(copies, WM_KEYDOWN, VK_UP, 0);
    }
};

TEST_F(CancelledNested, OkAfterCancelledNestedSheetsAndDialogsReturnsTheUsersChoices)
{
    HWND basic = Page(BASIC);
    ASSERT_NE(basic, nullptr);
    ASSERT_NE(GetDlgItem(basic, ID_COPIES), nullptr);
    SendMessageW(GetDlgItem(basic, ID_LANDSCAPE), BM_CLICK, 0, 0);
    StepCopies(basic); // 2
    struct Case {
        int page, button;
        const char *what;
    } cases[] = {
        {PRESETS, 2004, "Manage... (the nested sheet of the detailed settings, with the margins)"},
        {PRESETS, 2003, "Register... (the nested sheet of the detailed settings)"},
        {BASIC, 2021, "Custom Paper Size..."},
        {BASIC, 2038, "Register Current Settings..."},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        HWND page = Page(k.page);
        ASSERT_NE(GetDlgItem(page, k.button), nullptr);
        Press(page, k.button);
        HWND nested = WaitForOther();
        ASSERT_NE(nested, nullptr) << "the button opened nothing";
        // Cancel, or the only way out of a dialog that has none.
        NovxPressSheetButton(nested, GetDlgItem(nested, IDCANCEL) ? IDCANCEL : IDOK);
        ASSERT_TRUE(Closes(nested));
        Sleep(100);
    }
    // The sheet's own pages still take the user's changes.
    basic = Page(BASIC);
    SendMessageW(GetDlgItem(basic, ID_PORTRAIT), BM_CLICK, 0, 0);
    StepCopies(basic); // 3
    NovxPressSheetButton(sheet, IDOK);
    ASSERT_TRUE(NovxFinishSheet(&run)) << "the sheet did not close on OK";
    sheet = NULL;
    EXPECT_EQ(run.answer, IDOK);
    ASSERT_EQ(run.out->dmSize, DM_PUBLIC_SIZE);
    EXPECT_EQ(run.out->dmDriverExtra, 1016);
    EXPECT_TRUE(DmIsHeaderCurrent(run.out));
    EXPECT_EQ(run.out->dmOrientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(run.out->dmCopies, 3);
}

} // namespace
