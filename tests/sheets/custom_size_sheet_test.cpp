// The custom-size dialog opened from the live printing-preferences sheet: its tray combo and
// orientation buttons set the limits the size edits keep (in millimetres and in inches), the
// chosen tray and orientation come back in the device mode after OK, and its default button
// puts the size, tray and both orientations back.
#include "sheet_fixture.h"
#include "own_dialog.h"
#include "pst_freesize.h"
#include "ctx.h"
#include "dm.h"
#include "dm_merge.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "sys.h"
#include "unit.h"
#include <cstdlib>

namespace {

enum { BASIC = 1, LAYOUT = 2 };
enum {
    ID_PAPER = 2017, ID_PRINT_SIZE = 2053, ID_UNIT_MM = 2392, ID_UNIT_INCH = 2393,
    ID_WIDTH = 2689, ID_LENGTH = 2682, ID_TRAY = 2697, ID_PORTRAIT = 2701, ID_LANDSCAPE = 2702,
    ID_SECOND_PORTRAIT = 3073, ID_SECOND_LANDSCAPE = 3074, ID_DEFAULT = 2704
};
// The custom option of the paper size and of the print size.
enum { CUSTOM_PAPER = 2040, CUSTOM_PRINT = 2116 };
// Options of the custom paper's tray and their device-mode values: automatic 7, tray 1 is 1,
// the bypass tray 4; the print size's tray has options of its own.
enum { TRAY_AUTO = 2439, TRAY_1 = 2440, TRAY_BYPASS = 2445, PRINT_TRAY_1 = 2451 };

struct CustomSizeSheet : LiveSheet {
    HWND dialog = NULL;

    void TearDown() override
    {
        if (dialog && IsWindow(dialog)) {
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            Closes(dialog);
        }
        LiveSheet::TearDown();
    }
    // The display unit chosen on the layout page, then the custom size chosen on the basic page
    // (the paper size's, or the print size's), which opens the dialog.
    void Open(int unit, int sizeCombo = ID_PAPER, LRESULT customOption = CUSTOM_PAPER)
    {
        HWND layout = Page(LAYOUT);
        ASSERT_NE(layout, nullptr);
        SendMessageW(GetDlgItem(layout, unit), BM_CLICK, 0, 0);
        HWND basic = Page(BASIC);
        ASSERT_NE(basic, nullptr);
        HWND paper = GetDlgItem(basic, sizeCombo);
        ASSERT_NE(paper, nullptr);
        LRESULT custom = -1, count = SendMessageW(paper, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; i++)
            if (SendMessageW(paper, CB_GETITEMDATA, (WPARAM)i, 0) == customOption)
                custom = i;
        ASSERT_GE(custom, 0) << "the sizes offer no custom size";
        SendMessageW(paper, CB_SETCURSEL, (WPARAM)custom, 0);
        PostMessageW(basic, WM_COMMAND, MAKEWPARAM(sizeCombo, CBN_SELCHANGE), (LPARAM)paper);
        dialog = WaitForDialog(L"Custom Size");
        ASSERT_NE(dialog, nullptr) << "choosing the custom size opened no dialog";
        for (int id : {ID_TRAY, ID_PORTRAIT, ID_LANDSCAPE, ID_SECOND_PORTRAIT, ID_SECOND_LANDSCAPE, ID_DEFAULT})
            ASSERT_NE(GetDlgItem(dialog, id), nullptr) << "control " << id;
    }
    void ChooseTray(LRESULT option) { SheetChooseByData(dialog, GetDlgItem(dialog, ID_TRAY), option); }
    LRESULT ShownTray()
    {
        HWND combo = GetDlgItem(dialog, ID_TRAY);
        return SendMessageW(combo, CB_GETITEMDATA, (WPARAM)SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
    }
    void Click(int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
    bool Checked(int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
    double Number(int id) { return _wtof(Text(GetDlgItem(dialog, id)).c_str()); }
    // The dialog and the sheet accepted; the private items of the returned device mode, merged
    // into a context of the queue, handed to the check.
    template <typename F> void Accept(F check)
    {
        Press(dialog, IDOK);
        ASSERT_TRUE(Closes(dialog)) << "the dialog stayed open";
        dialog = NULL;
        Ok();
        InQueue(run.out, check);
    }
    // A context of the queue, with a device mode merged into it when one is given.
    template <typename F> void InQueue(const DEVMODEW *dm, F check)
    {
        SysLibraryAttach();
        DriverContext *c = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
        ASSERT_NE(c, nullptr);
        if (dm) {
            EXPECT_EQ(DmMerge(c, dm, DM_MERGE_IN_BUFFER), 1);
        }
        check(c);
        CtxReleaseAs(c, CTX_RELEASE_DESTROY);
        SysLibraryDetach();
    }
};

// Each tray and orientation keeps the typed size inside its own limits (the automatic tray has
// no row and keeps the model's range); the last choice comes back after OK.
TEST_F(CustomSizeSheet, TrayAndOrientationSetTheLimitsAndComeBackAfterOk)
{
    struct Case {
        LRESULT tray;
        int orientation;
        const wchar_t *width, *length;
        double shownWidth, shownLength;
        const char *what;
    } cases[] = {
        {TRAY_BYPASS, ID_PORTRAIT, L"90", L"650", 100.0, 600.0, "bypass portrait: 100-297 by 148-600"},
        {TRAY_BYPASS, ID_LANDSCAPE, L"120", L"650", 148.0, 297.0, "bypass landscape: 148-297 both ways"},
        {TRAY_1, ID_PORTRAIT, L"140", L"500", 148.0, 432.0, "tray 1 portrait: 148-297 by 210-432"},
        {TRAY_AUTO, ID_PORTRAIT, L"250", L"650", 250.0, 650.0, "automatic: the model's range"},
        {TRAY_1, ID_LANDSCAPE, L"200", L"300", 210.0, 297.0, "tray 1 landscape: 210-297 both ways"},
    };
    Open(ID_UNIT_MM);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        ChooseTray(k.tray);
        Click(k.orientation);
        EXPECT_TRUE(Checked(k.orientation));
        EXPECT_FALSE(Checked(k.orientation == ID_PORTRAIT ? ID_LANDSCAPE : ID_PORTRAIT));
        EXPECT_EQ(ShownTray(), k.tray);
        Type(dialog, ID_WIDTH, k.width, ID_LENGTH);
        Type(dialog, ID_LENGTH, k.length, ID_WIDTH);
        EXPECT_DOUBLE_EQ(Number(ID_WIDTH), k.shownWidth);
        EXPECT_DOUBLE_EQ(Number(ID_LENGTH), k.shownLength);
    }
    Accept([](DriverContext *c) {
        EXPECT_EQ(ItmGetRaw(c, ITEM_ndmPaperFreeSizeTray), 1u);
        EXPECT_EQ(ItmGetRaw(c, ITEM_ndmPaperFreeSizeOrient), 2u);
    });
    EXPECT_EQ(run.out->dmPaperSize, DMPAPER_USER);
    EXPECT_EQ(run.out->dmPaperWidth, 2100);
    EXPECT_EQ(run.out->dmPaperLength, 2970);
}

// A size the new tray or orientation does not allow is brought inside its limits at once, in
// millimetres and in inches (shown in hundredths of an inch, the inch mirror with it).
TEST_F(CustomSizeSheet, ANewTrayOrOrientationBringsTheSizeInside)
{
    struct Case {
        int unit;
        const wchar_t *length;
        double longest, shortLandscape, trayOneLongest;
        short returnedLength;
        const char *what;
    } cases[] = {
        {ID_UNIT_MM, L"600", 600.0, 297.0, 432.0, 4320, "millimetres"},
        {ID_UNIT_INCH, L"30", 23.62, 11.69, 17.0, 4318, "inches"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        if (!sheet) {
            ASSERT_TRUE(NovxStartDocumentSheet(&run, printer.handle));
            sheet = NovxWaitForSheet();
            ASSERT_NE(sheet, nullptr);
        }
        Open(k.unit);
        ChooseTray(TRAY_BYPASS);
        Click(ID_PORTRAIT);
        Type(dialog, ID_LENGTH, k.length, ID_WIDTH);
        EXPECT_DOUBLE_EQ(Number(ID_LENGTH), k.longest) << "the bypass tray's longest paper";
        Click(ID_LANDSCAPE);
        EXPECT_DOUBLE_EQ(Number(ID_LENGTH), k.shortLandscape) << "landscape shortens it";
        Click(ID_PORTRAIT);
        Type(dialog, ID_LENGTH, k.length, ID_WIDTH);
        ChooseTray(TRAY_1);
        EXPECT_DOUBLE_EQ(Number(ID_LENGTH), k.trayOneLongest) << "tray 1 shortens it";
        Accept([](DriverContext *c) { EXPECT_EQ(ItmGetRaw(c, ITEM_ndmPaperFreeSizeTray), 1u); });
        EXPECT_EQ(run.out->dmPaperLength, k.returnedLength);
        free(run.out);
        run = NovxSheetRun();
    }
}

// The second orientation has buttons of its own; the default button puts the size, tray and
// both orientations back to the model's defaults (A4 portrait, automatic tray), and OK keeps them.
TEST_F(CustomSizeSheet, DefaultButtonRestoresSizeTrayAndOrientations)
{
    Open(ID_UNIT_MM);
    ChooseTray(TRAY_1);
    Click(ID_LANDSCAPE);
    Click(ID_SECOND_LANDSCAPE);
    EXPECT_TRUE(Checked(ID_SECOND_LANDSCAPE));
    EXPECT_FALSE(Checked(ID_SECOND_PORTRAIT));
    EXPECT_TRUE(Checked(ID_LANDSCAPE)) << "the two orientations are separate groups";
    Type(dialog, ID_WIDTH, L"250", ID_LENGTH);
    Type(dialog, ID_LENGTH, L"260", ID_WIDTH);
    ASSERT_DOUBLE_EQ(Number(ID_WIDTH), 250.0);

    Press(dialog, ID_DEFAULT);
    for (int waited = 0; waited < 2000 && Number(ID_WIDTH) != 210.0; waited += 50)
        Sleep(50);
    EXPECT_DOUBLE_EQ(Number(ID_WIDTH), 210.0);
    EXPECT_DOUBLE_EQ(Number(ID_LENGTH), 297.0);
    EXPECT_EQ(ShownTray(), TRAY_AUTO);
    EXPECT_TRUE(Checked(ID_PORTRAIT));
    EXPECT_FALSE(Checked(ID_LANDSCAPE));
    EXPECT_TRUE(Checked(ID_SECOND_PORTRAIT));
    EXPECT_FALSE(Checked(ID_SECOND_LANDSCAPE));

    Accept([](DriverContext *c) {
        EXPECT_EQ(ItmGetRaw(c, ITEM_ndmPaperFreeSizeTray), 7u);
        EXPECT_EQ(ItmGetRaw(c, ITEM_ndmPaperFreeSizeOrient), 1u);
    });
    EXPECT_EQ(run.out->dmPaperWidth, 2100);
    EXPECT_EQ(run.out->dmPaperLength, 2970);
}

// A paper chosen on the sheet brings its form name to the device mode OK returns, as one chosen
// by an application's device mode does: A3 from the Basic page's list gives the spooler's form
// "A3", the custom-size dialog "Custom"; OK with the paper as the sheet opened keeps the name of
// the printer's default device mode.
TEST_F(CustomSizeSheet, PaperChosenOnTheSheetBringsItsFormName)
{
    std::vector<BYTE> def((size_t)DocumentPropertiesW(NULL, printer.handle, (LPWSTR)kNovxTestPrinter, NULL, NULL, 0));
    ASSERT_GT(def.size(), sizeof(DEVMODEW));
    ASSERT_EQ(DocumentPropertiesW(NULL, printer.handle, (LPWSTR)kNovxTestPrinter, (DEVMODEW *)def.data(), NULL,
                                  DM_OUT_BUFFER), IDOK);
    const DEVMODEW *defaults = (const DEVMODEW *)def.data();
    ASSERT_NE(defaults->dmPaperSize, DMPAPER_A3) << "the queue's default paper is A3 already";
    enum { NOTHING, A3_FROM_LIST, CUSTOM_DIALOG };
    struct Case { int choice; short paper; std::wstring form; const char *what; };
    const Case cases[] = {
        {A3_FROM_LIST, DMPAPER_A3, L"A3", "A3 from the list"},
        {CUSTOM_DIALOG, DMPAPER_USER, L"Custom", "the custom-size dialog"},
        {NOTHING, defaults->dmPaperSize, defaults->dmFormName, "nothing chosen"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        if (!sheet)
            Reopen();
        if (k.choice == CUSTOM_DIALOG) {
            Open(ID_UNIT_MM);
            Type(dialog, ID_WIDTH, L"200", ID_LENGTH);
            Type(dialog, ID_LENGTH, L"250", ID_WIDTH);
            Accept([](DriverContext *) {});
        } else {
            if (k.choice == A3_FROM_LIST) {
                HWND basic = Page(BASIC);
                ASSERT_NE(basic, nullptr);
                HWND paper = GetDlgItem(basic, ID_PAPER);
                ASSERT_NE(paper, nullptr);
                LRESULT a3 = -1, count = SendMessageW(paper, CB_GETCOUNT, 0, 0);
                for (LRESULT i = 0; i < count && a3 < 0; i++) {
                    wchar_t text[128] = {};
                    if (SendMessageW(paper, CB_GETLBTEXTLEN, (WPARAM)i, 0) < 128)
                        SendMessageW(paper, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
                    if (wcscmp(text, L"A3") == 0 || wcsncmp(text, L"A3 ", 3) == 0)
                        a3 = SendMessageW(paper, CB_GETITEMDATA, (WPARAM)i, 0);
                }
                ASSERT_GE(a3, 0) << "the paper list offers no A3";
                SheetChooseByData(basic, paper, a3);
            }
            Ok();
        }
        EXPECT_EQ(run.out->dmPaperSize, k.paper);
        EXPECT_EQ(std::wstring(run.out->dmFormName), k.form);
        EXPECT_EQ(run.out->dmFields & DM_FORMNAME, defaults->dmFields & DM_FORMNAME)
            << "the bit as the model's validator keeps it";
        free(run.out);
        run = NovxSheetRun();
    }
}

// The WM_PAINT messages the dialog's thread takes for one window.
HWND g_paintWatched = NULL;
volatile LONG g_paints = 0;
LRESULT CALLBACK CountPaints(int code, WPARAM wParam, LPARAM lParam)
{
    const MSG *msg = (const MSG *)lParam;
    if (code == HC_ACTION && wParam == PM_REMOVE && msg && msg->message == WM_PAINT && msg->hwnd == g_paintWatched)
        InterlockedIncrement(&g_paints);
    return CallNextHookEx(NULL, code, wParam, lParam);
}

// The orientation buttons paint themselves and are left alone afterwards: each one's own paint
// empties its update region (a button left unpainted gets WM_PAINT again and again, and the
// dialog never rests), and the paint keeps the checks the orientations hold.
TEST_F(CustomSizeSheet, OrientationButtonsPaintOnceAndShowTheirChecks)
{
    Open(ID_UNIT_MM);
    Click(ID_LANDSCAPE);
    Click(ID_SECOND_LANDSCAPE);
    HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, CountPaints, NULL, GetWindowThreadProcessId(dialog, nullptr));
    ASSERT_NE(hook, nullptr);
    for (int id : {ID_PORTRAIT, ID_LANDSCAPE, ID_SECOND_PORTRAIT, ID_SECOND_LANDSCAPE}) {
        SCOPED_TRACE(id);
        HWND button = GetDlgItem(dialog, id);
        g_paintWatched = button;
        InterlockedExchange(&g_paints, 0);
        InvalidateRect(button, nullptr, TRUE);
        for (int waited = 0; waited < 2000 && GetUpdateRect(button, nullptr, FALSE); waited += 50)
            Sleep(50);
        EXPECT_FALSE(GetUpdateRect(button, nullptr, FALSE)) << "the button's paint leaves it unpainted";
        // Once painted, an idle dialog sends the button no more paints.
        InterlockedExchange(&g_paints, 0);
        Sleep(300);
        EXPECT_EQ(InterlockedCompareExchange(&g_paints, 0, 0), 0) << "the button is painted again and again";
        EXPECT_EQ(Checked(id), id == ID_LANDSCAPE || id == ID_SECOND_LANDSCAPE);
    }
    g_paintWatched = NULL;
    UnhookWindowsHookEx(hook);
}

// A custom print size opens the dialog on the print size's own items: its tray combo lists the
// print size's tray options, its limits follow the print size's tray and orientation, and after
// OK the print size carries them while the custom paper size is untouched.
TEST_F(CustomSizeSheet, CustomPrintSizeEditsThePrintSizesOwnItems)
{
    // The custom paper size: tray and orientation, and the size in display units.
    auto paper = [](DriverContext *c) {
        return std::vector<int64_t>{(int64_t)ItmGetRaw(c, ITEM_ndmPaperFreeSizeTray),
                                    (int64_t)ItmGetRaw(c, ITEM_ndmPaperFreeSizeOrient),
                                    UnitDotsToDisplay(c, 0, (int32_t)ItmGetRaw(c, ITEM_ndmPaperFreeSizeWidth)),
                                    UnitDotsToDisplay(c, 0, (int32_t)ItmGetRaw(c, ITEM_ndmPaperFreeSizeLength))};
    };
    std::vector<int64_t> paperBefore;
    InQueue(nullptr, [&](DriverContext *c) { paperBefore = paper(c); });
    Open(ID_UNIT_MM, ID_PRINT_SIZE, CUSTOM_PRINT);
    ChooseTray(PRINT_TRAY_1);
    EXPECT_EQ(ShownTray(), PRINT_TRAY_1);
    Click(ID_LANDSCAPE);
    EXPECT_TRUE(Checked(ID_LANDSCAPE));
    Type(dialog, ID_WIDTH, L"200", ID_LENGTH);
    Type(dialog, ID_LENGTH, L"300", ID_WIDTH);
    EXPECT_DOUBLE_EQ(Number(ID_WIDTH), 210.0) << "tray 1 landscape: 210-297 both ways";
    EXPECT_DOUBLE_EQ(Number(ID_LENGTH), 297.0);
    Accept([&](DriverContext *c) {
        EXPECT_EQ(ItmGetRaw(c, ITEM_ndmOutPaperSize), 256u);
        EXPECT_EQ(ItmGetRaw(c, ITEM_ndmPrintFreeSizeTray), 1u);
        EXPECT_EQ(ItmGetRaw(c, ITEM_ndmPrintFreeSizeOrient), 2u);
        EXPECT_EQ(UnitDotsToDisplay(c, 0, (int32_t)ItmGetRaw(c, ITEM_ndmPrintFreeSizeWidth)), 2100);
        EXPECT_EQ(UnitDotsToDisplay(c, 0, (int32_t)ItmGetRaw(c, ITEM_ndmPrintFreeSizeLength)), 2970);
        EXPECT_EQ(paper(c), paperBefore) << "the custom paper size is untouched";
    });
}

// ---- the ten user paper sizes ------------------------------------------------------------------

// The user paper-size dialog on a context of the test queue: its list of the ten slots, the slot's
// name edit and the default button.
struct UserSizesDialog : OwnDialog {
    enum { ID_LIST = 2364, ID_NAME = 2365, ID_WIDTH = 2224, ID_RESTORE = 2227 };
    HWND dialog = NULL;
    HWND List() { return GetDlgItem(dialog, ID_LIST); }
    // A slot chosen in the list as a click does; the name it shows.
    std::wstring Choose(int slot)
    {
        SendMessageW(List(), LB_SETCURSEL, (WPARAM)slot, 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(ID_LIST, LBN_SELCHANGE), (LPARAM)List());
        return Text(GetDlgItem(dialog, ID_NAME));
    }
    std::wstring DefaultName(int slot)
    {
        wchar_t text[256] = {};
        ResLoadString(c, 109 + slot, text, 256, 0);
        return text;
    }
};

// Renamed slots all get their default names back from the default button, which leaves slot 0
// chosen and shown; OK keeps the defaults in the context's slots.
TEST_F(UserSizesDialog, DefaultButtonResetsAllTenSlots)
{
    dialog = Open(1017, L"Custom Paper Size");
    ASSERT_NE(dialog, nullptr) << "the user paper-size dialog did not open";
    ASSERT_EQ(SendMessageW(List(), LB_GETCOUNT, 0, 0), 10);
    for (int slot : {0, 3, 9}) {
        Choose(slot);
        Type(dialog, ID_NAME, (L"Mine " + std::to_wstring(slot)).c_str(), ID_WIDTH);
    }
    EXPECT_EQ(Choose(3), L"Mine 3");
    EXPECT_EQ(Choose(0), L"Mine 0");
    Choose(9);
    LiveSheet::Press(dialog, ID_RESTORE);
    for (int waited = 0; waited < 2000 && SendMessageW(List(), LB_GETCURSEL, 0, 0) != 0; waited += 50)
        Sleep(50);
    EXPECT_EQ(SendMessageW(List(), LB_GETCURSEL, 0, 0), 0) << "slot 0 is chosen after the reset";
    EXPECT_EQ(Text(GetDlgItem(dialog, ID_NAME)), DefaultName(0));
    for (int slot = 9; slot >= 0; slot--)
        EXPECT_EQ(Choose(slot), DefaultName(slot)) << "slot " << slot;
    LiveSheet::Press(dialog, IDOK);
    ASSERT_TRUE(LiveSheet::Closes(dialog));
    EXPECT_EQ(Finish(), IDOK);
    for (int slot = 0; slot < 10; slot++) {
        PstFreeSizeToCurrent(c, slot);
        EXPECT_EQ(Item(ITEM_wdmFreeSizeName), DefaultName(slot)) << "slot " << slot;
    }
}

// The list gaining the focus marks the slot being edited again, whatever row was marked meanwhile
// without choosing it.
TEST_F(UserSizesDialog, ListShowsTheEditedSlotWhenItGainsTheFocus)
{
    dialog = Open(1017, L"Custom Paper Size");
    ASSERT_NE(dialog, nullptr) << "the user paper-size dialog did not open";
    const std::wstring fifth = Choose(5);
    SendMessageW(dialog, WM_NEXTDLGCTL, (WPARAM)GetDlgItem(dialog, ID_NAME), TRUE);
    SendMessageW(List(), LB_SETCURSEL, 2, 0);
    SendMessageW(dialog, WM_NEXTDLGCTL, (WPARAM)List(), TRUE);
    Sleep(50);
    EXPECT_EQ(SendMessageW(List(), LB_GETCURSEL, 0, 0), 5);
    // The notification itself, as the list sends it.
    SendMessageW(List(), LB_SETCURSEL, 7, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(ID_LIST, LBN_SETFOCUS), (LPARAM)List());
    EXPECT_EQ(SendMessageW(List(), LB_GETCURSEL, 0, 0), 5);
    EXPECT_EQ(Text(GetDlgItem(dialog, ID_NAME)), fifth) << "the slot being edited stays";
    LiveSheet::Press(dialog, IDCANCEL);
    ASSERT_TRUE(LiveSheet::Closes(dialog));
    EXPECT_EQ(Finish(), IDCANCEL);
}

} // namespace
