// Radio groups and switches of the live printing-preferences sheet show the setting they stand
// for: the button of the current value is the one checked, a click on another stores that
// button's value (the device mode returned after OK holds it), and the sheet opened next shows
// it again. Some groups stand on a tab, others in a dialog that a tab's button opens (or a
// dialog's button, one level further).
#include "sheet_fixture.h"
#include "hand_context.h"
#include "itm_access.h"
#include "itm_ids.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

enum { BASIC = 1, LAYOUT = 2, FINISHING = 3, COVERS = 4, JOB = 5 };
enum { ID_OPTIONS = 2164, KEY_HARD_DISK = 145 };

// Switches an installable option on the printer-properties sheet's options page as a user does,
// and OK.
void SwitchInstalledOption(HANDLE printer, uint16_t key)
{
    NovxSheetRun device;
    ASSERT_TRUE(NovxStartDeviceSheet(&device, printer));
    HWND sheet = NovxWaitForSheet();
    ASSERT_NE(sheet, nullptr);
    HWND list = GetDlgItem(NovxSelectSheetPage(sheet, 0), ID_OPTIONS);
    LRESULT n = SendMessageW(list, LB_GETCOUNT, 0, 0), at = -1;
    for (LRESULT i = 0; i < n && at < 0; i++)
        if (SendMessageW(list, LB_GETITEMDATA, (WPARAM)i, 0) == key)
            at = i;
    EXPECT_GE(at, 0) << "the options page offers option " << key;
    SendMessageW(list, LB_SETCURSEL, (WPARAM)at, 0);
    SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    NovxPressSheetButton(sheet, IDOK);
    EXPECT_TRUE(NovxFinishSheet(&device));
}

// A button of a group with the raw value of the item it stands for.
struct Choice {
    int id;
    ItmRaw raw;
};

struct Group {
    const char *what;
    uint16_t option; // an installable option the group needs (the printer-properties sheet's key), or 0
    int tab;
    // The buttons that open the group's dialog, each with the dialog's caption (none: on the tab).
    struct Step {
        int button;
        const wchar_t *caption;
    } steps[2];
    uint16_t item;
    std::vector<Choice> choices; // one: a check box (raw 1 when checked)
};

const Group kGroups[] = {
    {"printed as an image", 0, JOB, {}, ITEM_ndmImagePrint, {{2289, 1}}},
    // Sorting needs a device that sorts: the hard disk.
    {"sort type", KEY_HARD_DISK, FINISHING, {{2101, L"Sort Options"}}, ITEM_ndmSortType,
     {{2299, 0}, {2300, 1}, {2301, 2}, {2302, 3}}},
    {"display unit of the custom sizes", 0, BASIC, {{2021, L"Custom Paper Size"}}, ITEM_ndmDspUnit,
     {{2434, 0}, {2435, 1}}},
    {"display unit of the binding margin", 0, LAYOUT, {{2048, L"Binding Margin"}}, ITEM_ndmDspUnit,
     {{2620, 0}, {2621, 1}}},
    {"display unit of the units dialog", 0, LAYOUT, {{2048, L"Binding Margin"}, {2505, L"Units"}}, ITEM_ndmDspUnit,
     {{2392, 0}, {2393, 1}}},
    {"copy protection mask", 0, LAYOUT, {{2059, L"Copy Protection"}}, ITEM_ndmCopyProtectTileMask,
     {{2517, 0}, {2518, 1}, {2519, 2}}},
    {"slip sheets between copies", 0, COVERS, {{2707, L"Slip Sheets"}}, ITEM_ndmExtOutput2SeparationSheet,
     {{2484, 1}}},
};

struct RadioGroupSheet : LiveSheet, testing::WithParamInterface<Group> {
    HandContext h; // item records to read the returned device mode with
    std::vector<HWND> opened;
    std::vector<BYTE> last; // the device mode the last sheet returned

    // A dialog left open by a failed step is cancelled, so that the sheet can close.
    void TearDown() override
    {
        for (auto d = opened.rbegin(); d != opened.rend(); ++d) {
            Press(*d, IDCANCEL);
            Closes(*d);
        }
        LiveSheet::TearDown();
    }
    // A new sheet on the device mode the last one returned, as an application opens it again.
    void ReopenOnLast()
    {
        last.assign((BYTE *)run.out, (BYTE *)run.out + run.out->dmSize + run.out->dmDriverExtra);
        free(run.out);
        run = NovxSheetRun();
        run.in = (const DEVMODEW *)last.data();
        ASSERT_TRUE(NovxStartDocumentSheet(&run, printer.handle));
        sheet = NovxWaitForSheet();
        ASSERT_NE(sheet, nullptr);
    }

    ItmRaw Out(uint16_t id) { return ItmLoadBlockRaw((const SettingsBlock *)run.out, ItmFindRecord(h.ctx, id)); }
    // The window that holds the group: the tab, or the last dialog its steps open.
    HWND Open(const Group &g)
    {
        HWND window = Page(g.tab);
        opened.clear();
        for (const Group::Step &step : g.steps) {
            if (!window || !step.button)
                break;
            Press(window, step.button);
            window = WaitForDialog(step.caption);
            if (window)
                opened.push_back(window);
        }
        return window;
    }
    // The dialogs closed with OK, the last opened first.
    void Accept()
    {
        for (auto d = opened.rbegin(); d != opened.rend(); ++d) {
            Press(*d, IDOK);
            EXPECT_TRUE(Closes(*d));
        }
        opened.clear();
    }
    static bool Checked(HWND window, int id) { return IsDlgButtonChecked(window, id) == BST_CHECKED; }
    // The choice whose button is checked, or -1 (none, or more than one, is checked).
    static int Shown(HWND window, const Group &g)
    {
        int shown = -1, count = 0;
        for (size_t i = 0; i < g.choices.size(); i++)
            if (Checked(window, g.choices[i].id)) {
                shown = (int)i;
                count++;
            }
        return count == 1 ? shown : -1;
    }
    // Clicks a choice as a user does, the dialogs and the sheet closed with OK: the raw value the
    // returned device mode holds.
    ItmRaw Choose(const Group &g, HWND window, int id)
    {
        SendMessageW(GetDlgItem(window, id), BM_CLICK, 0, 0);
        Accept();
        Ok();
        return Out(g.item);
    }
};

TEST_P(RadioGroupSheet, ShowsAndStoresTheValueItStandsFor)
{
    const Group &g = GetParam();
    if (g.option) {
        // The option on, and a sheet that knows it; off again at the end.
        NovxPressSheetButton(sheet, IDCANCEL);
        ASSERT_TRUE(NovxFinishSheet(&run));
        sheet = NULL;
        ASSERT_NO_FATAL_FAILURE(SwitchInstalledOption(printer.handle, g.option));
        ASSERT_NO_FATAL_FAILURE(Reopen());
    }
    struct Off {
        HANDLE printer;
        uint16_t option;
        ~Off()
        {
            if (option)
                SwitchInstalledOption(printer, option);
        }
    } off = {printer.handle, g.option};
    HWND window = Open(g);
    ASSERT_NE(window, nullptr) << "the group's window did not open";
    for (const Choice &c : g.choices)
        ASSERT_NE(GetDlgItem(window, c.id), nullptr) << c.id;
    bool check = g.choices.size() == 1;
    // The value the queue holds now is the one shown.
    int before = check ? (Checked(window, g.choices[0].id) ? 1 : 0) : Shown(window, g);
    ASSERT_GE(before, 0) << "no button of the group shows the current value";
    // Another enabled choice (for a check box, the other state).
    int target = check ? !before : -1;
    for (size_t i = 0; !check && i < g.choices.size() && target < 0; i++)
        if ((int)i != before && IsWindowEnabled(GetDlgItem(window, g.choices[i].id)))
            target = (int)i;
    ASSERT_GE(target, 0) << "no other choice can be clicked";
    int id = check ? g.choices[0].id : g.choices[target].id;
    ItmRaw want = check ? (ItmRaw)target : g.choices[target].raw;
    EXPECT_EQ(Choose(g, window, id), want) << "the device mode after the click";

    // The sheet opened next on that device mode shows the choice; the one of before is put back
    // (the display unit is kept for the queue too).
    ASSERT_NO_FATAL_FAILURE(ReopenOnLast());
    window = Open(g);
    ASSERT_NE(window, nullptr);
    if (check)
        EXPECT_EQ(Checked(window, id), target == 1) << "the next sheet shows the click";
    else
        EXPECT_EQ(Shown(window, g), target) << "the next sheet shows the click";
    ItmRaw back = check ? (ItmRaw)before : g.choices[before].raw;
    EXPECT_EQ(Choose(g, window, check ? id : g.choices[before].id), back);
}

INSTANTIATE_TEST_SUITE_P(Groups, RadioGroupSheet, testing::ValuesIn(kGroups),
                         [](const testing::TestParamInfo<Group> &info) {
                             std::string name;
                             for (const char *p = info.param.what; *p; p++)
                                 name += isalnum((unsigned char)*p) ? *p : '_';
                             return name;
                         });

} // namespace
