// Answering the driver's message boxes in the sheet tests, as a user would: what makes a window a
// message box, its text, and a watcher that answers the first box of a thread.
#pragma once
#include <windows.h>
#include <string>

// A message box of the driver: a dialog with the text control 0xFFFF and no tab control.
inline bool NovxIsMessageBox(HWND w)
{
    return GetDlgItem(w, 0xFFFF) != nullptr && FindWindowExW(w, nullptr, L"SysTabControl32", nullptr) == nullptr;
}

// The text a message box shows.
inline std::wstring NovxMessageBoxText(HWND box)
{
    wchar_t text[1100] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 1100);
    return text;
}

// A visible message box of this process, once it shows (any thread's: the sheet's runs it), or
// null after 10 s.
inline BOOL CALLBACK NovxFindMessageBox(HWND w, LPARAM p)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == GetCurrentProcessId() && IsWindowVisible(w) && NovxIsMessageBox(w)) {
        *(HWND *)p = w;
        return FALSE;
    }
    return TRUE;
}
inline HWND NovxWaitForMessageBox()
{
    for (int waited = 0; waited < 10000; waited += 50) {
        HWND box = NULL;
        EnumWindows(NovxFindMessageBox, (LPARAM)&box);
        if (box) {
            Sleep(100);
            return box;
        }
        Sleep(50);
    }
    return NULL;
}

// Waits on a thread of its own (up to 10 s) for the first visible dialog of the thread that
// made it, keeps the dialog's text and answers it with the button. Wait() before reading.
struct NovxBoxAnswer {
    DWORD owner;
    int answer;
    std::wstring text;
    int shown = 0;
    HANDLE thread = nullptr;
    explicit NovxBoxAnswer(int button = IDOK) : owner(GetCurrentThreadId()), answer(button)
    {
        thread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
    }
    ~NovxBoxAnswer() { Wait(); }
    NovxBoxAnswer(const NovxBoxAnswer &) = delete;
    NovxBoxAnswer &operator=(const NovxBoxAnswer &) = delete;
    void Wait()
    {
        if (thread) {
            WaitForSingleObject(thread, 15000);
            CloseHandle(thread);
            thread = nullptr;
        }
    }
    static BOOL CALLBACK FindBox(HWND w, LPARAM p)
    {
        wchar_t cls[16] = {};
        GetClassNameW(w, cls, 16);
        if (wcscmp(cls, L"#32770") || !IsWindowVisible(w))
            return TRUE;
        *(HWND *)p = w;
        return FALSE;
    }
    static BOOL CALLBACK ReadText(HWND w, LPARAM p)
    {
        wchar_t cls[16] = {}, text[1100] = {};
        GetClassNameW(w, cls, 16);
        if (!_wcsicmp(cls, L"Static") && GetWindowTextW(w, text, 1100) > 0)
            *(std::wstring *)p += text;
        return TRUE;
    }
    static DWORD WINAPI Run(void *arg)
    {
        NovxBoxAnswer *self = (NovxBoxAnswer *)arg;
        for (int i = 0; i < 200; i++) {
            HWND box = nullptr;
            EnumThreadWindows(self->owner, FindBox, (LPARAM)&box);
            if (box) {
                Sleep(50);
                EnumChildWindows(box, ReadText, (LPARAM)&self->text);
                self->shown = 1;
                PostMessageW(box, WM_COMMAND, self->answer, 0);
                return 0;
            }
            Sleep(50);
        }
        return 0;
    }
};
