// Message boxes of the test's thread answered as a user would, and a message pump.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

inline void PumpFor(int rounds)
{
    MSG m;
    for (int round = 0; round < rounds; round++) {
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        Sleep(10);
    }
}

// Answers the message boxes of the calling thread in turn with the given buttons (IDOK when
// the list has run out) as they are activated, and remembers their texts. Windows in `skip`
// are not boxes.
struct Boxes;
inline Boxes *g_boxes;
inline LRESULT CALLBACK AnswerBox(int code, WPARAM wParam, LPARAM lParam);
struct Boxes {
    std::vector<int> answers;
    std::vector<std::wstring> texts;
    std::vector<HWND> skip;
    HHOOK hook = nullptr;
    Boxes(std::vector<int> a, std::vector<HWND> s) : answers(a), skip(s)
    {
        g_boxes = this;
        hook = SetWindowsHookExW(WH_CBT, AnswerBox, NULL, GetCurrentThreadId());
    }
    ~Boxes() { Finish(); }
    void Finish()
    {
        if (hook)
            UnhookWindowsHookEx(hook);
        hook = nullptr;
        g_boxes = nullptr;
    }
};
inline LRESULT CALLBACK AnswerBox(int code, WPARAM wParam, LPARAM lParam)
{
    Boxes *self = g_boxes;
    if (code == HCBT_ACTIVATE && self) {
        HWND w = (HWND)wParam;
        wchar_t cls[16] = {}, text[1100] = {};
        GetClassNameW(w, cls, 16);
        bool skipped = false;
        for (HWND s : self->skip)
            skipped |= s == w;
        if (!wcscmp(cls, L"#32770") && !skipped) {
            GetDlgItemTextW(w, 0xFFFF, text, 1100);
            size_t n = self->texts.size();
            self->texts.push_back(text);
            PostMessageW(w, WM_COMMAND, n < self->answers.size() ? self->answers[n] : IDOK, 0);
            self->skip.push_back(w);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

