// What a user mistypes into the edits of the live printing-preferences sheet: a number above or
// below a numeric edit's range, letters pasted into it, an emptied one, a number its item's type
// cannot hold, a text longer than its item. A refused number brings the driver's message naming
// the range as the focus leaves (or as OK is pressed from the edit), and the edit, its item and
// the device mode OK returns keep the value from before the mistake.
#include "own_dialog.h"
#include "hand_context.h"
#include "novx_box_answer.h"
#include "novx_clipboard.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "unit.h"
#include <gtest/gtest.h>
#include <string>

namespace {

enum { BASIC = 1, LAYOUT = 2 };
enum { ID_COPIES = 2030, ID_ZOOM = 2047, ID_MARGIN = 2049, ID_UNIT_MM = 2392, ID_COPY_PROTECTION = 2059,
       ID_PATTERN_TEXT = 2881, ID_PATTERN_SIZE = 2885 };

// How the mistake gets into the edit: typed keys, a paste, or the text deleted.
enum How { KEYS, PASTE, EMPTY };

// The text of the next message box of the process (the sheet's or the dialog's thread shows it),
// answered with OK; empty when none came within a second.
std::wstring Box()
{
    for (int waited = 0; waited < 1000; waited += 50) {
        HWND box = NULL;
        EnumWindows(NovxFindMessageBox, (LPARAM)&box);
        if (box) {
            std::wstring text = NovxMessageBoxText(box);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            for (int closing = 0; closing < 3000 && IsWindow(box); closing += 20)
                Sleep(20);
            return text;
        }
        Sleep(50);
    }
    return L"";
}

struct EditSheet : LiveSheet {
    HandContext h; // item records to read the returned device mode with
    ItmRaw Out(uint16_t id) { return ItmLoadBlockRaw((const SettingsBlock *)run.out, ItmFindRecord(h.ctx, id)); }
    std::string OutText(uint16_t id)
    {
        const char *text = (const char *)ItmGetBlockValuePtr((const SettingsBlock *)run.out, ItmFindRecord(h.ctx, id));
        return text ? text : "";
    }
    static void Focus(HWND edit) { SendMessageW(GetParent(edit), WM_NEXTDLGCTL, (WPARAM)edit, TRUE); }
    // The text put into the edit over all of its old text, as a user does, the focus still in it.
    static void Put(HWND edit, How how, const wchar_t *text)
    {
        Focus(edit);
        SendMessageW(edit, EM_SETSEL, 0, -1);
        if (how == PASTE) {
            std::wstring wide(text);
            NovxPutClipboardText(std::string(wide.begin(), wide.end()).c_str());
            SendMessageW(edit, WM_PASTE, 0, 0);
        } else if (how == EMPTY) {
            SendMessageW(edit, WM_CHAR, 8, 1);
        } else {
            for (const wchar_t *k = text; *k; k++)
                SendMessageW(edit, WM_CHAR, *k, 1);
        }
        Sleep(50); // a taken-back key arrives as a posted backspace
    }
    // The focus moved on to the next control of the page, as the Tab key moves it.
    static void Leave(HWND edit)
    {
        HWND page = GetParent(edit);
        SendMessageW(page, WM_NEXTDLGCTL, (WPARAM)GetNextDlgTabItem(page, edit, FALSE), TRUE);
    }
};

// Each mistake is refused when the focus leaves the edit: the driver names the range and the
// edit shows the value from before it, which OK then returns in the device mode. Copies and zoom
// take whole numbers; the binding margin is a length in tenths of a millimetre.
TEST_F(EditSheet, MistypedNumbersAreRefusedAndTheValueBeforeThemIsKept)
{
    HWND layout = Page(LAYOUT);
    ASSERT_NE(layout, nullptr);
    SendMessageW(GetDlgItem(layout, ID_UNIT_MM), BM_CLICK, 0, 0);
    struct Case {
        int tab, id;
        const wchar_t *good; // typed first and taken
        How how;
        const wchar_t *mistake;
        const wchar_t *range; // in the message
    };
    const Case cases[] = {
        {BASIC, ID_COPIES, L"7", KEYS, L"0", L"1 \u2013 999"},
        {BASIC, ID_COPIES, L"7", PASTE, L"abc", L"1 \u2013 999"},
        {BASIC, ID_COPIES, L"7", EMPTY, L"", L"1 \u2013 999"},
        {LAYOUT, ID_ZOOM, L"150", KEYS, L"401", L"25 \u2013 400"},
        {LAYOUT, ID_ZOOM, L"150", KEYS, L"24", L"25 \u2013 400"},
        {LAYOUT, ID_ZOOM, L"150", PASTE, L"1x0", L"25 \u2013 400"},
        {LAYOUT, ID_MARGIN, L"12.5", KEYS, L"50.1", L"0.0 \u2013 50.0"},
        {LAYOUT, ID_MARGIN, L"12.5", EMPTY, L"", L"0.0 \u2013 50.0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "control " << c.id << " mistyped \"" << std::wstring(c.mistake).c_str()
                                        << "\" after " << std::wstring(c.good).c_str());
        HWND page = Page(c.tab);
        HWND edit = GetDlgItem(page, c.id);
        ASSERT_NE(edit, nullptr);
        Put(edit, KEYS, c.good);
        Leave(edit);
        EXPECT_EQ(Box(), L"") << "a good value was refused";
        Put(edit, c.how, c.mistake);
        Leave(edit);
        std::wstring box = Box();
        EXPECT_NE(box.find(std::wstring(L"range ") + c.range + L"."), std::wstring::npos) << "told: " << box.c_str();
        EXPECT_EQ(Text(edit), c.good);
    }
    Ok();
    EXPECT_EQ(run.out->dmCopies, 7);
    EXPECT_EQ(run.out->dmScale, 150);
    EXPECT_EQ((int32_t)Out(ITEM_ndmMarginOdd), UnitDisplayToDots(h.ctx, 0, 125));
}

// OK pressed by Enter while the focus is still in an edit holding a refused number: the sheet
// stays open and tells why, the edit has the value before it; OK again returns that value.
TEST_F(EditSheet, EnterInAMistypedEditKeepsTheSheetOpenUntilTheValueIsGood)
{
    HWND basic = Page(BASIC);
    ASSERT_NE(basic, nullptr);
    HWND copies = GetDlgItem(basic, ID_COPIES);
    Put(copies, KEYS, L"3");
    Leave(copies);
    Put(copies, KEYS, L"0");
    PostMessageW(copies, WM_KEYDOWN, VK_RETURN, 0);
    std::wstring box = Box();
    EXPECT_NE(box.find(L"range 1 \u2013 999."), std::wstring::npos) << "told: " << box.c_str();
    EXPECT_EQ(WaitForSingleObject(run.thread, 300), (DWORD)WAIT_TIMEOUT) << "the sheet closed with the mistake";
    EXPECT_EQ(Text(copies), L"3");
    Ok();
    EXPECT_EQ(run.out->dmCopies, 3);
}

// The copy-protection dialog's pattern size is a 16-bit number without a range of its own: a
// fifth digit that would not fit is taken back at once, so the item never holds a cut-down
// number. Its pattern text takes as many characters as its item holds, pasted or typed, and
// keeps what it shows.
TEST_F(EditSheet, NumbersAndTextsNeverGoBeyondWhatTheirItemsHold)
{
    HWND layout = Page(LAYOUT);
    ASSERT_NE(layout, nullptr);
    Press(layout, ID_COPY_PROTECTION);
    HWND dialog = WaitForDialog(L"Copy Protection");
    ASSERT_NE(dialog, nullptr);
    HWND size = GetDlgItem(dialog, ID_PATTERN_SIZE), text = GetDlgItem(dialog, ID_PATTERN_TEXT);
    ASSERT_NE(size, nullptr);
    ASSERT_NE(text, nullptr);
    Put(size, KEYS, L"65536");
    EXPECT_EQ(Text(size), L"6553");
    Leave(size);
    EXPECT_EQ(Box(), L"");
    // The item holds 64 characters: a paste of 70 is cut to them, a key after them refused.
    std::wstring longer;
    for (int i = 0; i < 70; i++)
        longer += (wchar_t)(L'A' + i % 26);
    Put(text, PASTE, longer.c_str());
    SendMessageW(text, EM_SETSEL, 0x7FFF, 0x7FFF);
    SendMessageW(text, WM_CHAR, L'Z', 1);
    EXPECT_EQ(Text(text), longer.substr(0, 64));
    Leave(text);
    Press(dialog, IDOK);
    ASSERT_TRUE(Closes(dialog));
    Ok();
    EXPECT_EQ(Out(ITEM_ndmCopyProtectFontPoint), 6553u);
    EXPECT_EQ(OutText(ITEM_ndmCopyProtectChar), std::string(longer.begin(), longer.begin() + 64));
}

// The zoom dialog's horizontal zoom has a conflict rule of the model for a zoom outside 25 to
// 400 percent: its message, and its repair to the model's default, come instead of the edit's
// own refusal.
struct ZoomDialog : OwnDialog {};

TEST_F(ZoomDialog, TheModelsRuleTellsAndRepairsAZoomOutsideItsRange)
{
    enum { ID_HORIZONTAL = 2441 };
    HWND dialog = Open(1018, L"Zoom");
    ASSERT_NE(dialog, nullptr);
    HWND zoom = GetDlgItem(dialog, ID_HORIZONTAL);
    ASSERT_NE(zoom, nullptr);
    EditSheet::Put(zoom, KEYS, L"150");
    EditSheet::Leave(zoom);
    EXPECT_EQ(Box(), L"");
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmScaleH), 150u);
    EditSheet::Put(zoom, KEYS, L"401");
    EditSheet::Leave(zoom);
    EXPECT_EQ(Box(), L"The zoom must lie between 25 and 400 percent. It has been set back to its default.");
    EXPECT_EQ(Text(zoom), L"100");
    LiveSheet::Press(dialog, IDOK);
    EXPECT_EQ(Finish(), IDOK);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmScaleH), 100u);
}

} // namespace
