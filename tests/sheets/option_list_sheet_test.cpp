// The options page of the live printer-properties sheet: the options list shows the model's
// installable options, and switching one of them by click or space bar rebuilds the tray list
// with the trays the installed options allow. The after-printing page names the output trays.
#include "novx_test.h"
#include <gtest/gtest.h>
#include <commctrl.h>
#include <winspool.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

enum { OPTIONS_PAGE = 0, PRINT_POST_PAGE = 2, ID_OPTIONS = 2164, ID_TRAYS = 2166 };
enum { KEY_DUPLEX = 146, KEY_BANK = 273, KEY_LCT = 421, KEY_TEL4 = 285 };
enum { TRAY_1 = 2060, TRAY_2 = 2061, TRAY_3 = 2062, TRAY_4 = 2063, TRAY_LCT = 2064 };
enum { ID_FEED_FIRST = 2173, ID_FEED_SECOND = 2175, ID_PAPER = 2168, ID_MEDIA = 2170, ID_LOCK = 2551 };

struct OptionListSheet : testing::Test {
    static void SetUpTestSuite() { ASSERT_TRUE(NovxInstallTestPrinter()); }
    NovxPrinter printer;
    NovxSheetRun run;
    HWND sheet = NULL, page = NULL;

    void SetUp() override
    {
        ASSERT_TRUE(NovxStartDeviceSheet(&run, printer.handle));
        sheet = NovxWaitForSheet();
        ASSERT_NE(sheet, nullptr) << "no sheet appeared";
        page = NovxSelectSheetPage(sheet, OPTIONS_PAGE);
        ASSERT_NE(page, nullptr);
    }
    // Cancelled: the queue's installed options stay as the other tests expect them.
    void TearDown() override
    {
        if (run.thread && sheet) {
            NovxPressSheetButton(sheet, IDCANCEL);
            NovxFinishSheet(&run);
        }
        free(run.out);
    }
    HWND Options() { return GetDlgItem(page, ID_OPTIONS); }
    std::vector<uint16_t> Keys()
    {
        std::vector<uint16_t> keys;
        LRESULT n = SendMessageW(Options(), LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; i++)
            keys.push_back((uint16_t)SendMessageW(Options(), LB_GETITEMDATA, (WPARAM)i, 0));
        return keys;
    }
    // The tray values of the tray list's rows, in order.
    std::vector<uint16_t> Trays()
    {
        HWND view = GetDlgItem(page, ID_TRAYS);
        std::vector<uint16_t> trays;
        LRESULT n = SendMessageW(view, LVM_GETITEMCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; i++) {
            LVITEMW item = {};
            item.mask = LVIF_PARAM;
            item.iItem = (int)i;
            SendMessageW(view, LVM_GETITEMW, 0, (LPARAM)&item);
            trays.push_back((uint16_t)item.lParam);
        }
        return trays;
    }
    bool HasTray(uint16_t tray)
    {
        std::vector<uint16_t> t = Trays();
        return std::find(t.begin(), t.end(), tray) != t.end();
    }
    // Chooses a tray's row in the tray list as the user does (the list view tells the page).
    void ChooseTray(uint16_t tray)
    {
        std::vector<uint16_t> t = Trays();
        auto at = std::find(t.begin(), t.end(), tray);
        ASSERT_NE(at, t.end()) << tray;
        LVITEMW state = {};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(GetDlgItem(page, ID_TRAYS), LVM_SETITEMSTATE, (WPARAM)(at - t.begin()), (LPARAM)&state);
    }
    // The feed radio button that is checked: 2173, 2175, or 0 for none or both.
    int Feed()
    {
        bool first = IsDlgButtonChecked(page, ID_FEED_FIRST) == BST_CHECKED;
        bool second = IsDlgButtonChecked(page, ID_FEED_SECOND) == BST_CHECKED;
        return first == second ? 0 : first ? ID_FEED_FIRST : ID_FEED_SECOND;
    }
    LRESULT ComboValue(int id)
    {
        HWND combo = GetDlgItem(page, id);
        LRESULT at = SendMessageW(combo, CB_GETCURSEL, 0, 0);
        return at < 0 ? -1 : SendMessageW(combo, CB_GETITEMDATA, (WPARAM)at, 0);
    }
    // Picks another entry of the combo as the user does; its value.
    LRESULT PickOther(int id)
    {
        HWND combo = GetDlgItem(page, id);
        LRESULT n = SendMessageW(combo, CB_GETCOUNT, 0, 0), at = SendMessageW(combo, CB_GETCURSEL, 0, 0);
        if (n < 2)
            return -1;
        SendMessageW(combo, CB_SETCURSEL, (WPARAM)(at == 1 ? 2 : 1), 0);
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)combo);
        return ComboValue(id);
    }
    // Selects the option's entry and switches it as the user does: a click, or the space bar.
    void Switch(uint16_t key, bool spaceBar = false)
    {
        std::vector<uint16_t> keys = Keys();
        auto at = std::find(keys.begin(), keys.end(), key);
        ASSERT_NE(at, keys.end()) << key;
        SendMessageW(Options(), LB_SETCURSEL, (WPARAM)(at - keys.begin()), 0);
        if (spaceBar)
            SendMessageW(Options(), WM_CHAR, L' ', 0);
        else
            SendMessageW(Options(), WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    }
};

TEST_F(OptionListSheet, ListsTheModelsInstallableOptions)
{
    std::vector<uint16_t> keys = Keys();
    for (uint16_t key : {KEY_DUPLEX, KEY_BANK, KEY_LCT, KEY_TEL4}) {
        SCOPED_TRACE(key);
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end());
    }
    // Each entry is drawn by the option module: its caption comes from the language DLL.
    std::vector<uint16_t> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "an option listed twice";
    EXPECT_TRUE(IsWindowEnabled(Options()));
    EXPECT_FALSE(Trays().empty());
}

// The chosen tray's paper list offers the papers the driver prints: the names its device
// capabilities give applications, each once.
TEST_F(OptionListSheet, ThePaperListOffersThePapersTheDriverPrints)
{
    int count = DeviceCapabilitiesW(kNovxTestPrinter, nullptr, DC_PAPERNAMES, nullptr, nullptr);
    ASSERT_GT(count, 0);
    std::vector<wchar_t> names((size_t)count * 64);
    ASSERT_EQ(DeviceCapabilitiesW(kNovxTestPrinter, nullptr, DC_PAPERNAMES, names.data(), nullptr), count);
    std::vector<std::wstring> printed;
    for (int i = 0; i < count; i++)
        printed.push_back(std::wstring(&names[(size_t)i * 64], wcsnlen(&names[(size_t)i * 64], 64)));
    HWND combo = GetDlgItem(page, ID_PAPER);
    std::vector<std::wstring> offered;
    for (LRESULT i = 0, n = SendMessageW(combo, CB_GETCOUNT, 0, 0); i < n; i++) {
        wchar_t text[256] = {};
        SendMessageW(combo, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
        offered.push_back(text);
    }
    std::sort(printed.begin(), printed.end());
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, printed);
}

TEST_F(OptionListSheet, SwitchingTheBankAndLargeCapacityTrayRebuildsTheTrayList)
{
    // The large-capacity tray brings the bank with it; the bank switched off takes both away.
    if (!HasTray(TRAY_LCT))
        Switch(KEY_LCT);
    EXPECT_TRUE(HasTray(TRAY_LCT));
    EXPECT_TRUE(HasTray(TRAY_3));
    EXPECT_TRUE(HasTray(TRAY_4));
    std::vector<uint16_t> full = Trays();

    Switch(KEY_BANK, true);
    EXPECT_FALSE(HasTray(TRAY_LCT));
    EXPECT_FALSE(HasTray(TRAY_3));
    EXPECT_FALSE(HasTray(TRAY_4));
    EXPECT_EQ(Trays().size(), full.size() - 3);

    Switch(KEY_LCT);
    EXPECT_EQ(Trays(), full);
}

// The feed radio buttons show the feed direction of the tray chosen in the tray list, and a
// click on the other one changes that tray's feed only.
TEST_F(OptionListSheet, FeedRadioButtonsFollowTheChosenTray)
{
    ASSERT_NE(GetDlgItem(page, ID_FEED_FIRST), nullptr);
    ASSERT_NE(GetDlgItem(page, ID_FEED_SECOND), nullptr);
    ChooseTray(TRAY_1);
    int feed1 = Feed();
    ASSERT_NE(feed1, 0) << "one feed button is checked";
    ChooseTray(TRAY_2);
    int feed2 = Feed();
    ASSERT_NE(feed2, 0);

    ChooseTray(TRAY_1);
    EXPECT_EQ(Feed(), feed1);
    int other = feed1 == ID_FEED_FIRST ? ID_FEED_SECOND : ID_FEED_FIRST;
    SendMessageW(GetDlgItem(page, other), BM_CLICK, 0, 0);
    EXPECT_EQ(Feed(), other);
    ChooseTray(TRAY_2);
    EXPECT_EQ(Feed(), feed2) << "the other tray keeps its feed";
    ChooseTray(TRAY_1);
    EXPECT_EQ(Feed(), other) << "the chosen tray keeps the feed clicked";
}

// The paper size and paper type combos edit the chosen tray only: choosing another tray shows
// that tray's own settings and leaves the first tray's as they were.
TEST_F(OptionListSheet, TrayCombosEditTheChosenTrayOnly)
{
    for (int id : {ID_PAPER, ID_MEDIA}) {
        SCOPED_TRACE(id);
        ChooseTray(TRAY_1);
        LRESULT first = ComboValue(id);
        ASSERT_GE(first, 0) << "the combo shows the first tray's setting";
        ChooseTray(TRAY_2);
        LRESULT second = ComboValue(id);
        ASSERT_GE(second, 0);
        LRESULT picked = PickOther(id);
        ASSERT_GE(picked, 0);
        ASSERT_NE(picked, second);
        ChooseTray(TRAY_1);
        EXPECT_EQ(ComboValue(id), first) << "the first tray keeps its setting";
        ChooseTray(TRAY_2);
        EXPECT_EQ(ComboValue(id), picked) << "the second tray keeps the picked one";
    }
}

TEST_F(OptionListSheet, TrayLockFollowsTheChosenTray)
{
    HWND lock = GetDlgItem(page, ID_LOCK);
    ASSERT_NE(lock, nullptr);
    ChooseTray(TRAY_1);
    UINT first = IsDlgButtonChecked(page, ID_LOCK);
    ChooseTray(TRAY_2);
    UINT second = IsDlgButtonChecked(page, ID_LOCK);
    SendMessageW(lock, BM_CLICK, 0, 0);
    EXPECT_NE(IsDlgButtonChecked(page, ID_LOCK), second);
    ChooseTray(TRAY_1);
    EXPECT_EQ(IsDlgButtonChecked(page, ID_LOCK), first) << "the first tray's lock is untouched";
    ChooseTray(TRAY_2);
    EXPECT_NE(IsDlgButtonChecked(page, ID_LOCK), second) << "the second tray keeps the click";
}

// The after-printing page of the live printer-properties sheet names the output trays: a name
// typed into a tray's edit is kept in the queue's printer data under the tray's key after OK,
// and the page shows it again when the sheet opens next.
struct PrintPostSheet : testing::Test {
    static void SetUpTestSuite() { ASSERT_TRUE(NovxInstallTestPrinter()); }
    NovxPrinter printer;
    NovxSheetRun run;
    HWND sheet = NULL, page = NULL;
    void Start()
    {
        ASSERT_TRUE(NovxStartDeviceSheet(&run, printer.handle));
        sheet = NovxWaitForSheet();
        ASSERT_NE(sheet, nullptr) << "no sheet appeared";
        page = NovxSelectSheetPage(sheet, PRINT_POST_PAGE);
        ASSERT_NE(page, nullptr);
    }
    void Close(int button)
    {
        NovxPressSheetButton(sheet, button);
        ASSERT_TRUE(NovxFinishSheet(&run));
        sheet = NULL;
        free(run.out);
        run = NovxSheetRun();
    }
    void TearDown() override
    {
        if (run.thread && sheet) {
            NovxPressSheetButton(sheet, IDCANCEL);
            NovxFinishSheet(&run);
        }
        free(run.out);
    }
    std::string Stored(const wchar_t *key)
    {
        char data[64] = {};
        DWORD type = 0, needed = 0;
        if (GetPrinterDataW(printer.handle, (LPWSTR)key, &type, (BYTE *)data, sizeof data - 1, &needed) != ERROR_SUCCESS)
            return "(none)";
        return data;
    }
    static std::wstring Text(HWND w)
    {
        wchar_t text[64] = {};
        GetWindowTextW(w, text, 64);
        return text;
    }
    // A name typed into the edit that has the focus, the focus moved on afterwards.
    void Type(int id, const wchar_t *text, int next)
    {
        SendMessageW(page, WM_NEXTDLGCTL, (WPARAM)GetDlgItem(page, id), TRUE);
        SendMessageW(GetDlgItem(page, id), WM_SETTEXT, 0, (LPARAM)text);
        SendMessageW(page, WM_NEXTDLGCTL, (WPARAM)GetDlgItem(page, next), TRUE);
        Sleep(50);
    }
};

TEST_F(PrintPostSheet, OutputTrayNamesAreKeptInThePrinterData)
{
    Start();
    // Tray n's name edit 2193 + 2(n - 1), after its label.
    for (int n = 1; n <= 9; n++) {
        SCOPED_TRACE(n);
        HWND edit = GetDlgItem(page, 2191 + 2 * n), label = GetDlgItem(page, 2190 + 2 * n);
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(label, nullptr);
        wchar_t cls[16] = {};
        GetClassNameW(edit, cls, 16);
        EXPECT_STREQ(cls, L"Edit");
        EXPECT_EQ(Text(label), L"Tray " + std::to_wstring(n) + L":");
    }
    struct Case {
        int id;
        const wchar_t *key, *name;
        const char *stored;
    } cases[] = {{2193, L"Tray1", L"Mailbox A", "Mailbox A"}, {2197, L"Tray3", L"Sorter 3", "Sorter 3"},
                 {2209, L"Tray9", L"Top bin", "Top bin"}};
    for (const Case &k : cases)
        Type(k.id, k.name, k.id == 2193 ? 2195 : 2193);
    // A cancelled sheet keeps nothing.
    Close(IDCANCEL);
    for (const Case &k : cases)
        EXPECT_NE(Stored(k.key), k.stored) << "kept after cancel";
    Start();
    for (const Case &k : cases)
        Type(k.id, k.name, k.id == 2193 ? 2195 : 2193);
    Close(IDOK);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.stored);
        EXPECT_EQ(Stored(k.key), k.stored);
    }
    EXPECT_NE(Stored(L"Tray2"), "Mailbox A");
    // The next sheet shows the names; they are emptied again for the other tests.
    Start();
    for (const Case &k : cases) {
        EXPECT_EQ(Text(GetDlgItem(page, k.id)), k.name);
        Type(k.id, L"", k.id == 2193 ? 2195 : 2193);
    }
    Close(IDOK);
    for (const Case &k : cases)
        EXPECT_EQ(Stored(k.key), "");
}

} // namespace

// ---- the options page's default button, and the other page's button of the same ID ----------------

#include "sheet_fixture.h"

namespace {

enum { ID_DEFAULTS = 2176, ID_UTILITY_VERSION = 2177, ID_UTILITY_SERVICE = 2222 };

// The default button takes every installable option out: the tray list loses the trays those
// options brought, and the options list is drawn anew.
TEST_F(OptionListSheet, TheDefaultButtonTakesTheOptionsOutAndRebuildsTheTrayList)
{
    if (!HasTray(TRAY_LCT))
        Switch(KEY_LCT);
    ASSERT_TRUE(HasTray(TRAY_LCT));
    ASSERT_TRUE(HasTray(TRAY_3));
    HWND button = GetDlgItem(page, ID_DEFAULTS);
    ASSERT_NE(button, nullptr) << "the options page carries its default button";
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(ID_DEFAULTS, BN_CLICKED), (LPARAM)button);
    for (uint16_t tray : {TRAY_3, TRAY_4, TRAY_LCT})
        EXPECT_FALSE(HasTray(tray)) << tray;
    EXPECT_TRUE(HasTray(TRAY_1));
    EXPECT_TRUE(HasTray(TRAY_2));
    // The options stay switchable after the defaults: the large-capacity tray comes back.
    Switch(KEY_LCT);
    EXPECT_TRUE(HasTray(TRAY_LCT));
}

// The same ID is the utility page's "Disk Limit..." button, which still opens its dialog.
struct UtilityPage : LiveSheet {};

TEST_F(UtilityPage, ItsDiskLimitButtonStillOpensTheDiskLimitDialog)
{
    HWND utility = PageCarrying(ID_UTILITY_VERSION, ID_UTILITY_SERVICE);
    ASSERT_NE(utility, nullptr) << "the utility page";
    EXPECT_TRUE(OpensAndCancels(utility, ID_DEFAULTS, L"Disk Limit")) << "the disk limit dialog opens and closes";
}

} // namespace

// ---- the options page as a dialog of its own and as a tab of the printer-properties sheet ---------

#include "own_dialog.h"

namespace {

bool Shows(HWND window, int id)
{
    HWND button = GetDlgItem(window, id);
    return button && IsWindowVisible(button) && IsWindowEnabled(button);
}

// On the sheet the page closes with the sheet's own OK and Cancel: it shows none of its own.
TEST_F(OptionListSheet, TheTabShowsNoOkOrCancelOfItsOwn)
{
    EXPECT_FALSE(Shows(page, IDOK));
    EXPECT_FALSE(Shows(page, IDCANCEL));
    EXPECT_TRUE(Shows(sheet, IDOK)) << "the sheet's own";
}

struct OptionsDialog : OwnDialog {};

// Opened as a dialog (as the Initial Settings page's button and the preset refresh open it), the
// page shows its OK and Cancel, and each closes it with its answer.
TEST_F(OptionsDialog, ItsOkAndCancelCloseTheDialog)
{
    for (int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        HWND dialog = Open(1011, L"Options");
        ASSERT_NE(dialog, nullptr) << "the options dialog did not open";
        EXPECT_TRUE(Shows(dialog, IDOK));
        EXPECT_TRUE(Shows(dialog, IDCANCEL));
        LiveSheet::Press(dialog, button);
        EXPECT_TRUE(LiveSheet::Closes(dialog));
        EXPECT_EQ(Finish(), button);
    }
}

} // namespace
