// The font combos of the margin and anti-copy dialogs on the live sheet: opened from the Layout
// page, they list the installed TrueType families, their default buttons put the dialog back, and
// the face chosen comes back in the device mode as its 8-bit name.
#include "sheet_fixture.h"
#include "hand_context.h"
#include "itm_access.h"
#include "itm_ids.h"
#include <set>
#include <string>

namespace {

enum { LAYOUT = 2 };

struct FontComboSheet : LiveSheet {
    HandContext h;  // item records to read the returned device mode with
    std::string OutText(uint16_t id)
    {
        const char *text = (const char *)ItmGetBlockValuePtr((const SettingsBlock *)run.out, ItmFindRecord(h.ctx, id));
        return text ? text : "";
    }
    ItmRaw Out(uint16_t id) { return ItmLoadBlockRaw((const SettingsBlock *)run.out, ItmFindRecord(h.ctx, id)); }
    static std::wstring Entry(HWND combo, LRESULT index)
    {
        wchar_t text[LF_FACESIZE + 1] = {};
        if (SendMessageW(combo, CB_GETLBTEXTLEN, (WPARAM)index, 0) <= LF_FACESIZE)
            SendMessageW(combo, CB_GETLBTEXT, (WPARAM)index, (LPARAM)text);
        return text;
    }
    static std::wstring Selected(HWND combo) { return Entry(combo, SendMessageW(combo, CB_GETCURSEL, 0, 0)); }
    // An entry chosen as a user does: the selection, then the combo's notification.
    static void Pick(HWND dialog, int id, LRESULT index)
    {
        HWND combo = GetDlgItem(dialog, id);
        SendMessageW(combo, CB_SETCURSEL, (WPARAM)index, 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)combo);
    }
    // The TrueType families the desktop's DC enumerates, without the vertical faces.
    static std::set<std::wstring> TrueTypeFamilies()
    {
        std::set<std::wstring> families;
        HDC dc = GetDC(GetDesktopWindow());
        EnumFontFamiliesW(dc, nullptr, [](const LOGFONTW *lf, const TEXTMETRICW *, DWORD type, LPARAM p) -> int {
            if ((type & TRUETYPE_FONTTYPE) && lf->lfFaceName[0] != L'@')
                ((std::set<std::wstring> *)p)->insert(lf->lfFaceName);
            return 1;
        }, (LPARAM)&families);
        ReleaseDC(GetDesktopWindow(), dc);
        return families;
    }
    static std::string WideToUtf8(const std::wstring &text)
    {
        char out[256] = {};
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out, sizeof out, nullptr, nullptr);
        return out;
    }
    static RECT Screen(HWND dialog, int id)
    {
        RECT r = {};
        GetWindowRect(GetDlgItem(dialog, id), &r);
        return r;
    }
};

TEST_F(FontComboSheet, FontCombosListRestoreAndReturnTheChosenFace)
{
    enum { ID_MARGIN_BUTTON = 2048, ID_ANTI_COPY_BUTTON = 2059, ID_STYLE = 2889, ID_SHIFT = 2396 };
    struct Case {
        int button;             // the Layout page's button that opens the dialog
        const wchar_t *caption;
        int combo, restore;     // the font combo and the dialog's default button
        uint16_t item;          // the 8-bit name the face is stored in
        const char *what;
    } cases[] = {
        {ID_MARGIN_BUTTON, L"Binding Margin", 2647, 2357, ITEM_ndmHFFontName, "header and footer font"},
        {ID_ANTI_COPY_BUTTON, L"Copy Protection", 2948, 2973, ITEM_ndmCopyProtectFontName, "anti-copy font"},
    };
    bool first = true;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        if (!first)
            Reopen();
        first = false;
        HWND page = Page(LAYOUT);
        ASSERT_NE(page, nullptr);
        Press(page, k.button);
        HWND dialog = WaitForDialog(k.caption);
        ASSERT_NE(dialog, nullptr) << "the button opened no dialog";
        HWND combo = GetDlgItem(dialog, k.combo);
        ASSERT_NE(combo, nullptr);
        LRESULT n = SendMessageW(combo, CB_GETCOUNT, 0, 0);
        ASSERT_GT(n, 1) << "the font combo lists no fonts";
        // Every installed TrueType family once, whatever character sets the system reports it
        // in, and no vertical ("@") face.
        std::set<std::wstring> listed;
        for (LRESULT i = 0; i < n; i++) {
            std::wstring entry = Entry(combo, i);
            EXPECT_NE(entry[0], L'@');
            EXPECT_TRUE(listed.insert(entry).second) << WideToUtf8(entry) << " listed twice";
            EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, (WPARAM)i, 0), i);
        }
        EXPECT_EQ(listed, TrueTypeFamilies());
        // Nothing stored yet: the interface's default face is selected.
        std::wstring initial = Selected(combo);
        ASSERT_FALSE(initial.empty());
        LRESULT other = SendMessageW(combo, CB_GETCURSEL, 0, 0) == 0 ? 1 : 0;
        std::wstring face = Entry(combo, other);

        // The default button restores the dialog: the font and a setting of the dialog.
        Pick(dialog, k.combo, other);
        EXPECT_EQ(Selected(combo), face);
        if (k.button == ID_ANTI_COPY_BUTTON) {
            Pick(dialog, ID_STYLE, 1);
        } else {
            Type(dialog, ID_SHIFT, L"12", k.combo);
        }
        Press(dialog, k.restore);
        Sleep(200);
        EXPECT_EQ(Selected(combo), initial) << "the default button left the font";
        if (k.button == ID_ANTI_COPY_BUTTON) {
            EXPECT_EQ(SendMessageW(GetDlgItem(dialog, ID_STYLE), CB_GETCURSEL, 0, 0), 0) << "the style stayed";
        } else {
            EXPECT_EQ(Text(GetDlgItem(dialog, ID_SHIFT)), L"0") << "the shift stayed";
            // The dialog is compacted: the edge, crop-mark and creep groups shrunk to a point,
            // the buttons moved up onto it.
            RECT point = Screen(dialog, 3199), hidden = Screen(dialog, 3181), ok = Screen(dialog, IDOK),
                 restore = Screen(dialog, k.restore);
            EXPECT_EQ(hidden.right - hidden.left, 1);
            EXPECT_EQ(hidden.bottom - hidden.top, 1);
            EXPECT_EQ(ok.top, point.top);
            EXPECT_EQ(restore.top, point.top);
            // What was cut off is hidden, shrunk controls and the rest of their groups alike, and
            // stays hidden after the refresh; what stays keeps its size (the first layout must not
            // squeeze the dialog into its cut height) and the unit button sits on its place.
            int cut = 0;
            for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
                RECT r;
                GetWindowRect(c, &r);
                if (r.right - r.left <= 1 && r.bottom - r.top <= 1) {
                    cut++;
                    EXPECT_FALSE(IsWindowVisible(c)) << "control " << GetDlgCtrlID(c) << " shows as a point";
                }
            }
            EXPECT_GT(cut, 17) << "the cut-off groups' frames and fields stayed";
            RECT edit = {0, 0, 0, 12}, shift = Screen(dialog, ID_SHIFT), unit = Screen(dialog, 2505),
                 place = Screen(dialog, 2664), client;
            MapDialogRect(dialog, &edit);
            EXPECT_EQ(shift.bottom - shift.top, edit.bottom) << "the fields were squeezed";
            EXPECT_EQ(unit.top, place.top);
            EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, 2505)));
            GetClientRect(dialog, &client);
            MapWindowPoints(dialog, nullptr, (POINT *)&client, 2);
            EXPECT_LE(ok.bottom, client.bottom) << "the buttons are cut off";
            // A margin typed in: the page takes it at once.
            Type(dialog, ID_SHIFT, L"12", k.combo);
        }

        // A face chosen and the dialog and the sheet closed with OK.
        Pick(dialog, k.combo, other);
        Press(dialog, IDOK);
        ASSERT_TRUE(Closes(dialog)) << "the dialog stayed open";
        Ok();
        char ansi[LF_FACESIZE + 1] = {};
        WideCharToMultiByte(CP_ACP, 0, face.c_str(), -1, ansi, sizeof ansi, nullptr, nullptr);
        EXPECT_EQ(OutText(k.item), ansi);
        if (k.button == ID_MARGIN_BUTTON) {
            EXPECT_EQ(Out(ITEM_ndmShiftMarginX), 12u);
        }
    }
}

} // namespace
