// The live printing-preferences sheet of the test queue, opened for each test and cancelled at
// its end unless the test pressed OK; helpers to read what its controls show.
#pragma once
#include "novx_test.h"
#include "dm.h"
#include <gtest/gtest.h>
#include <winspool.h>
#include <string>
#include <vector>

// Chooses a combo's entry by its item data (the option value), as a user does: the selection,
// then the notification to the window that owns the combo.
inline void SheetChooseByData(HWND owner, HWND combo, LRESULT option)
{
    LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; i++)
        if (SendMessageW(combo, CB_GETITEMDATA, (WPARAM)i, 0) == option) {
            SendMessageW(combo, CB_SETCURSEL, (WPARAM)i, 0);
            SendMessageW(owner, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE), (LPARAM)combo);
            return;
        }
    ADD_FAILURE() << "control " << GetDlgCtrlID(combo) << " does not offer option " << option;
}

struct LiveSheet : testing::Test {
    static void SetUpTestSuite() { ASSERT_TRUE(NovxInstallTestPrinter()); }
    NovxPrinter printer;
    NovxSheetRun run;
    HWND sheet = NULL;

    void SetUp() override
    {
        ASSERT_TRUE(NovxStartDocumentSheet(&run, printer.handle));
        sheet = NovxWaitForSheet();
        ASSERT_NE(sheet, nullptr) << "no sheet appeared";
    }
    void TearDown() override
    {
        if (run.thread && sheet) {
            NovxPressSheetButton(sheet, IDCANCEL);
            NovxFinishSheet(&run);
        }
        free(run.out);
    }
    HWND Page(int index) { return NovxSelectSheetPage(sheet, index); }
    // A new sheet after one that was closed with OK.
    void Reopen()
    {
        free(run.out);
        run = NovxSheetRun();
        ASSERT_TRUE(NovxStartDocumentSheet(&run, printer.handle));
        sheet = NovxWaitForSheet();
        ASSERT_NE(sheet, nullptr);
    }
    // The first page (selected) that carries both controls, or null.
    HWND PageCarrying(int id, int other)
    {
        for (int i = 0; i < 24; i++) {
            HWND p = Page(i);
            if (p && GetDlgItem(p, id) && GetDlgItem(p, other))
                return p;
        }
        return NULL;
    }
    // OK, and the device mode the sheet returns checked for its size and header.
    void Ok()
    {
        NovxPressSheetButton(sheet, IDOK);
        ASSERT_TRUE(NovxFinishSheet(&run));
        sheet = NULL;
        ASSERT_EQ(run.out->dmSize, DM_PUBLIC_SIZE);
        ASSERT_TRUE(DmIsHeaderCurrent(run.out));
    }
    // A dialog of the sheet's thread, once it shows, by its caption.
    static HWND WaitForDialog(const wchar_t *caption)
    {
        for (int waited = 0; waited < 10000; waited += 50) {
            HWND dialog = FindWindowW(L"#32770", caption);
            if (dialog && IsWindowVisible(dialog)) {
                Sleep(200); // its first layout
                return dialog;
            }
            Sleep(50);
        }
        return NULL;
    }
    // A button pressed as a user does; posted, since the sheet's thread runs the dialog it opens.
    static void Press(HWND window, int id)
    {
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(window, id));
    }
    static bool Closes(HWND dialog)
    {
        for (int waited = 0; waited < 5000 && IsWindow(dialog); waited += 50)
            Sleep(50);
        return !IsWindow(dialog);
    }
    // The dialog a button of a page opens (by its caption), cancelled: false when none opened or
    // it stayed open.
    static bool OpensAndCancels(HWND page, int button, const wchar_t *caption)
    {
        Press(page, button);
        HWND dialog = WaitForDialog(caption);
        if (!dialog)
            return false;
        Press(dialog, IDCANCEL);
        return Closes(dialog);
    }
    // A text typed into an edit that has the focus (the whole text at once), the focus moved on
    // afterwards.
    static void Type(HWND dialog, int id, const wchar_t *text, int next)
    {
        HWND edit = GetDlgItem(dialog, id);
        SendMessageW(dialog, WM_NEXTDLGCTL, (WPARAM)edit, TRUE);
        SendMessageW(edit, WM_SETTEXT, 0, (LPARAM)text);
        SendMessageW(dialog, WM_NEXTDLGCTL, (WPARAM)GetDlgItem(dialog, next), TRUE);
        Sleep(50);
    }
    static std::wstring Text(HWND w)
    {
        wchar_t text[256] = {};
        GetWindowTextW(w, text, 256);
        return text;
    }
    // A control's pixels as the screen shows them after a full repaint.
    static std::vector<COLORREF> Shot(HWND control)
    {
        RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        Sleep(50);
        return Pixels(control);
    }
    // A control's pixels as the screen shows them now.
    static std::vector<COLORREF> Pixels(HWND control)
    {
        RECT r;
        GetClientRect(control, &r);
        std::vector<COLORREF> pixels;
        HDC dc = GetDC(control);
        for (int y = 0; y < r.bottom; y++)
            for (int x = 0; x < r.right; x++)
                pixels.push_back(GetPixel(dc, x, y));
        ReleaseDC(control, dc);
        return pixels;
    }
    // Pixels that are neither the page background nor unreadable.
    static int Drawn(const std::vector<COLORREF> &pixels)
    {
        int n = 0;
        for (COLORREF c : pixels)
            n += c != GetSysColor(COLOR_BTNFACE) && c != CLR_INVALID;
        return n;
    }
};
