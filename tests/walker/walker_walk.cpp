// Walking the windows: the buttons that promise a window ("..."), the windows they open (their
// tabs and their own buttons, then Cancel), message boxes answered as a careful user answers
// them, and a picture of every page and dialog.
#include "walker.h"
#include "novx_test.h"
#include "novx_box_answer.h"
#include "view_job.h"
#include "dlg_types.h"
#include <commctrl.h>
#include <prsht.h>

// Each step told as it is taken (NOVX_WALK_VERBOSE=1), for following a walk by hand.
static void Say(const char *what, const std::wstring &text, int page)
{
    static const bool verbose = getenv("NOVX_WALK_VERBOSE") != nullptr;
    if (verbose)
        printf("    walk: %s \"%s\" (page %d)\n", what, WalkNarrow(text).c_str(), page);
    fflush(stdout);
}

static std::wstring TextOf(HWND w)
{
    wchar_t text[512] = {};
    GetWindowTextW(w, text, 512);
    return text;
}

static BOOL CALLBACK CollectTop(HWND w, LPARAM p)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == GetCurrentProcessId() && IsWindowVisible(w))
        ((std::set<HWND> *)p)->insert(w);
    return TRUE;
}

std::set<HWND> WalkTopWindows()
{
    std::set<HWND> windows;
    EnumWindows(CollectTop, (LPARAM)&windows);
    return windows;
}

// A message box: a dialog of a text 0xFFFF (a static) and a few buttons only.
static bool IsBox(HWND w)
{
    HWND text = GetDlgItem(w, 0xFFFF);
    wchar_t cls[16] = {};
    if (!text || !GetClassNameW(text, cls, 16) || _wcsicmp(cls, L"Static"))
        return false;
    int children = 0;
    for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        GetClassNameW(c, cls, 16);
        if (_wcsicmp(cls, L"Static") && _wcsicmp(cls, L"Button"))
            return false;
        children++;
    }
    return children <= 8;
}

// Answers the visible message boxes; the boxes answered.
static std::vector<HWND> AnswerBoxes(WalkRun *run)
{
    std::vector<HWND> answered;
    for (HWND w : WalkTopWindows()) {
        if (!IsBox(w))
            continue;
        run->boxes.push_back(NovxMessageBoxText(w));
        Say("box", NovxMessageBoxText(w), 0);
        // The answer that changes nothing: Cancel, else No, else OK.
        int answer = GetDlgItem(w, IDCANCEL) ? IDCANCEL : GetDlgItem(w, IDNO) ? IDNO : IDOK;
        PostMessageW(w, WM_COMMAND, answer, 0);
        answered.push_back(w);
    }
    return answered;
}

int WalkAnswerBoxes(WalkRun *run)
{
    int answered = (int)AnswerBoxes(run).size();
    if (answered)
        Sleep(150);
    return answered;
}

int WalkAnswerBoxesAndWait(WalkRun *run)
{
    std::vector<HWND> answered = AnswerBoxes(run);
    for (HWND box : answered)
        for (int waited = 0; waited < 3000 && IsWindow(box) && IsWindowVisible(box); waited += 10)
            Sleep(10);
    return (int)answered.size();
}

int WalkTabCount(HWND window)
{
    HWND tab = (HWND)SendMessageW(window, PSM_GETTABCONTROL, 0, 0);
    if (!tab || GetParent(tab) != window)
        return 0;
    return (int)SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0);
}

HWND WalkSelectTab(HWND window, int index)
{
    SendMessageW(window, PSM_SETCURSEL, (WPARAM)index, 0);
    Sleep(150);
    return (HWND)SendMessageW(window, PSM_GETCURRENTPAGEHWND, 0, 0);
}

bool WalkPicture(WalkRun *run, HWND window, const std::string &name)
{
    RECT r;
    if (!GetWindowRect(window, &r) || r.right <= r.left || r.bottom <= r.top)
        return false;
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Sleep(60);
    int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    uint8_t *bits = nullptr;
    HBITMAP dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, (void **)&bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    ViewPicture pic = ViewPictureFromBgrx(bits, w, h);
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    std::vector<uint8_t> png = ViewEncodePng(pic);
    std::wstring dir = NovxBinDir() + L"\\..\\pictures";
    CreateDirectoryW(dir.c_str(), nullptr);
    std::wstring file = dir + L"\\" + run->lang + L"-" + std::wstring(name.begin(), name.end()) + L".png";
    HANDLE f = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return false;
    DWORD n = 0;
    bool ok = WriteFile(f, png.data(), (DWORD)png.size(), &n, nullptr) && n == png.size();
    CloseHandle(f);
    run->pictures += ok;
    return ok;
}

static bool WaitClosed(WalkRun *run, HWND window, int milliseconds)
{
    for (int waited = 0; waited < milliseconds; waited += 50) {
        if (!IsWindow(window) || !IsWindowVisible(window))
            return true;
        WalkAnswerBoxes(run);
        Sleep(50);
    }
    return !IsWindow(window) || !IsWindowVisible(window);
}

bool WalkCancel(WalkRun *run, HWND window)
{
    if (!IsWindow(window))
        return true;
    Say("cancel", TextOf(window), WalkIdentifyPage(window));
    if (WalkTabCount(window) > 0)
        NovxPressSheetButton(window, IDCANCEL);
    else if (GetDlgItem(window, IDCANCEL))
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)GetDlgItem(window, IDCANCEL));
    else
        PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    if (WaitClosed(run, window, 3000))
        return true;
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitClosed(run, window, 1500))
        return true;
    // A window without Cancel that only OK closes.
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(window, IDOK));
    return WaitClosed(run, window, 1500);
}

bool WalkPromisesWindow(const std::wstring &text)
{
    size_t n = text.size();
    return (n >= 3 && text.compare(n - 3, 3, L"...") == 0) || (n >= 1 && text[n - 1] == 0x2026);
}

void WalkButtons(WalkRun *run, HWND window, int page, int depth)
{
    std::vector<HWND> buttons;
    for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        wchar_t cls[16] = {};
        GetClassNameW(c, cls, 16);
        if (!_wcsicmp(cls, L"Button") && IsWindowVisible(c) && IsWindowEnabled(c) && WalkPromisesWindow(TextOf(c)))
            buttons.push_back(c);
    }
    for (HWND button : buttons) {
        if (!IsWindow(window) || !IsWindow(button))
            return;
        int id = GetDlgCtrlID(button);
        std::wstring caption = TextOf(button);
        std::set<HWND> before = WalkTopWindows();
        Say("press", caption, page);
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)button);
        // The sheet's thread answers this once the click was handled or a modal window it
        // opened pumps messages, so a window that is slow to build under load is not missed.
        DWORD_PTR idle = 0;
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 15000, &idle);
        HWND opened = nullptr;
        for (int waited = 0; waited < 1200 && !opened; waited += 50) {
            Sleep(50);
            for (HWND w : WalkTopWindows())
                if (!before.count(w)) {
                    opened = w;
                    break;
                }
        }
        if (!opened) {
            run->findings.push_back({WALK_OPENS_NOTHING, page, id, WalkNarrow(caption)});
            continue;
        }
        Sleep(250); // its first layout, or the next window after a passing one
        if (!IsWindow(opened) || !IsWindowVisible(opened)) {
            // A passing window (progress); whatever came after it.
            for (HWND w : WalkTopWindows())
                if (!before.count(w))
                    opened = w;
        }
        if (IsBox(opened)) {
            WalkAnswerBoxes(run);
            // A box that comes before the window the button opens.
            Sleep(300);
            opened = nullptr;
            for (HWND w : WalkTopWindows())
                if (!before.count(w) && !IsBox(w))
                    opened = w;
            if (!opened)
                continue;
        }
        Say("opened", TextOf(opened), WalkIdentifyPage(opened));
        WalkWindow(run, opened, depth + 1);
        if (!WalkCancel(run, opened))
            run->findings.push_back({WALK_STUCK, WalkIdentifyPage(opened), 0, WalkNarrow(TextOf(opened))});
        WalkAnswerBoxes(run);
    }
}

static std::string Tag(int page, HWND window)
{
    std::string name = WalkPageName(page, window);
    std::string tag;
    for (char c : name)
        tag += isalnum((unsigned char)c) ? c : '_';
    return tag.substr(0, 60);
}

static bool DocumentTab(int page)
{
    for (int p = 0; p < g_pageTemplate.count; p++)
        if (g_pageTemplate.pages[p].pageId == page)
            return (g_pageTemplate.pages[p].flags & PAGE_DOCUMENT_TAB) != 0;
    return false;
}

void WalkPage(WalkRun *run, HWND frame, HWND page, int pageId, const std::string &prefix, int depth)
{
    if (pageId)
        run->walked.insert(pageId);
    WalkPicture(run, frame, prefix + Tag(pageId, page));
    WalkCheckWindow(run, page, pageId);
    // What a user mistypes, on the English queue (the other languages add only their texts).
    if (!wcscmp(run->lang, L"en"))
        WalkCheckEdits(run, page, pageId);
    if (depth < 4)
        WalkButtons(run, page, pageId, depth);
    // Every other button once, after the windows the page opens were walked in its first state
    // (on the English queue: what a button does is the same in every language).
    if (!wcscmp(run->lang, L"en"))
        WalkPressButtons(run, frame, page, pageId);
}

void WalkWindow(WalkRun *run, HWND window, int depth)
{
    int tabs = WalkTabCount(window);
    if (tabs <= 0) {
        int page = WalkIdentifyPage(window);
        if (!page || !run->walked.count(page))
            WalkPage(run, window, window, page, "", depth);
        return;
    }
    // A nested sheet: its own frame, then each of its tabs; the tabs of the printing preferences
    // are walked on that sheet itself.
    WalkCheckWindow(run, window, 0);
    for (int t = 0; t < tabs; t++) {
        HWND tabPage = WalkSelectTab(window, t);
        int page = tabPage ? WalkIdentifyPage(tabPage) : 0;
        if (tabPage && !(page && run->walked.count(page)) && !DocumentTab(page))
            WalkPage(run, window, tabPage, page, "", depth);
    }
}
