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
