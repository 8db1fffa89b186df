// Buttons that do nothing: every visible, enabled push button of a page or dialog that promises
// no window ("..." buttons are pressed by the walk itself) is pressed once, as a user presses it.
// A press must open a window, change what a control of the page shows (a text, a check, a
// selection, a position, whether it is shown or enabled) or close the window; one that does none
// of these is a finding. What the press opened is answered or cancelled again.
#include "walker.h"
#include "novx_test.h"
#include <commctrl.h>

namespace {

std::wstring ClassName(HWND w)
{
    wchar_t cls[64] = {};
    GetClassNameW(w, cls, 64);
    return cls;
}

std::wstring Text(HWND w)
{
    int n = GetWindowTextLengthW(w);
    std::wstring text(n + 1, 0);
    GetWindowTextW(w, &text[0], n + 1);
    text.resize(wcslen(text.c_str()));
    return text;
}

// What one control shows, as one line to compare.
std::wstring StateOf(HWND c)
{
    std::wstring cls = ClassName(c), state = std::to_wstring(GetDlgCtrlID(c)) + L" " + cls;
    state += IsWindowVisible(c) ? L" shown" : L" hidden";
    state += IsWindowEnabled(c) ? L" enabled" : L" disabled";
    state += L" \"" + Text(c) + L"\"";
    if (!_wcsicmp(cls.c_str(), L"Button"))
        state += L" check " + std::to_wstring(SendMessageW(c, BM_GETCHECK, 0, 0));
    else if (!_wcsicmp(cls.c_str(), L"ComboBox"))
        state += L" entries " + std::to_wstring(SendMessageW(c, CB_GETCOUNT, 0, 0)) + L" chosen " +
                 std::to_wstring(SendMessageW(c, CB_GETCURSEL, 0, 0));
    else if (!_wcsicmp(cls.c_str(), L"ListBox")) {
        LRESULT count = SendMessageW(c, LB_GETCOUNT, 0, 0);
        DWORD style = GetWindowLongW(c, GWL_STYLE);
        bool strings = (style & LBS_HASSTRINGS) || !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE));
        state += L" entries " + std::to_wstring(count) + L" chosen " + std::to_wstring(SendMessageW(c, LB_GETCURSEL, 0, 0));
        // The rows' texts and data: a list refilled with other rows of the same count changed.
        for (LRESULT i = 0; i < count && i < 64; i++) {
            LRESULT n = SendMessageW(c, LB_GETTEXTLEN, (WPARAM)i, 0);
            std::wstring row(n > 0 && n < 2000 ? n + 1 : 1, 0);
            if (n > 0 && n < 2000 && strings)
                SendMessageW(c, LB_GETTEXT, (WPARAM)i, (LPARAM)&row[0]);
            row.resize(wcslen(row.c_str()));
            state += L" [" + row + L":" + std::to_wstring(SendMessageW(c, LB_GETITEMDATA, (WPARAM)i, 0)) + L"]";
        }
    } else if (!_wcsicmp(cls.c_str(), L"ScrollBar"))
        state += L" at " + std::to_wstring(SendMessageW(c, SBM_GETPOS, 0, 0));
    else if (cls == TRACKBAR_CLASSW)
        state += L" at " + std::to_wstring(SendMessageW(c, TBM_GETPOS, 0, 0));
    else if (cls == UPDOWN_CLASSW)
        state += L" at " + std::to_wstring(SendMessageW(c, UDM_GETPOS32, 0, 0));
    else if (cls == WC_LISTVIEWW)
        state += L" rows " + std::to_wstring(SendMessageW(c, LVM_GETITEMCOUNT, 0, 0)) + L" chosen " +
                 std::to_wstring(SendMessageW(c, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED));
    else if (cls == WC_TREEVIEWW)
        state += L" rows " + std::to_wstring(SendMessageW(c, TVM_GETCOUNT, 0, 0));
    return state;
}

std::vector<std::wstring> PageState(HWND page)
{
    std::vector<std::wstring> out;
    for (HWND c = GetWindow(page, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        out.push_back(StateOf(c));
    return out;
}

bool Gone(HWND w)
{
    return !IsWindow(w) || !IsWindowVisible(w);
}

} // namespace

void WalkPressButtons(WalkRun *run, HWND frame, HWND window, int page)
{
    std::vector<HWND> buttons;
    for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        DWORD type = GetWindowLongW(c, GWL_STYLE) & BS_TYPEMASK;
        int id = GetDlgCtrlID(c);
        // The dialog's own OK, Cancel and Help close it or call the help engine.
        if (_wcsicmp(ClassName(c).c_str(), L"Button") || id == IDOK || id == IDCANCEL || id == IDHELP)
            continue;
        if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON && type != BS_OWNERDRAW)
            continue;
        if (IsWindowVisible(c) && IsWindowEnabled(c) && !WalkPromisesWindow(Text(c)))
            buttons.push_back(c);
    }
    for (HWND button : buttons) {
        if (Gone(frame) || !IsWindow(button) || !IsWindowVisible(button) || !IsWindowEnabled(button))
            return;
        int id = GetDlgCtrlID(button);
        std::wstring caption = Text(button);
        std::set<HWND> before = WalkTopWindows();
        std::vector<std::wstring> state = PageState(window);
        if (getenv("NOVX_WALK_VERBOSE"))
            printf("    walk: press \"%s\" (page %d, control %d)\n", WalkNarrow(caption).c_str(), page, id);
        // A click as the mouse gives it (pressed, then released over the button): the step
        // buttons act on the press, the others on the click their parent is told of.
        PostMessageW(button, BM_CLICK, 0, 0);
        // Answered once the click was handled, or from a modal window's loop.
        DWORD_PTR idle = 0;
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 15000, &idle);
        HWND opened = nullptr;
        bool changed = false;
        for (int waited = 0; waited < 500 && !opened && !changed && !Gone(frame); waited += 50) {
            Sleep(50);
            for (HWND w : WalkTopWindows())
                if (!before.count(w)) {
                    opened = w;
                    break;
                }
            changed = !Gone(window) && PageState(window) != state;
        }
        if (opened) {
            // Boxes get the answer that changes nothing; any other window is cancelled.
            Sleep(150);
            if (WalkAnswerBoxesAndWait(run) == 0 && IsWindow(opened) && IsWindowVisible(opened))
                WalkCancel(run, opened);
            WalkAnswerBoxes(run);
            continue;
        }
        if (Gone(frame) || changed)
            continue;
        run->findings.push_back({WALK_DOES_NOTHING, page, id, WalkNarrow(caption)});
    }
}
