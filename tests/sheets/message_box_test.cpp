// The driver's message boxes and its progress window, drawn on the display: the texts and the
// caption they show (the core stand-in language DLL gives the texts).
#include <gtest/gtest.h>
#include "answer_boxes.h"
#include "hand_context.h"
#include "novx_test.h"
#include "ui_message.h"
#include <string>

namespace {

struct UiContext : HandContext {
    UiContext()
    {
        ctx->languageDll = LoadLibraryW((NovxBinDir() + L"\\NQ48UIus.dll").c_str());
        wcscpy(ctx->work->printerName, L"Office Printer");
    }
};

// The box is answered as it is activated (answer_boxes.h), after its text was read.
TEST(UiMessage, BoxShowsTheTextAndCaption)
{
    UiContext u;
    HWND seen = NULL;
    wchar_t caption[64] = {};
    struct Watch { HWND *seen; wchar_t *caption; } watch = {&seen, caption};
    static Watch *g_watch;
    g_watch = &watch;
    // The caption is read by a second hook on the same activation.
    HHOOK captionHook = SetWindowsHookExW(WH_CBT, [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (code == HCBT_ACTIVATE && g_watch && !*g_watch->seen) {
            *g_watch->seen = (HWND)wParam;
            GetWindowTextW((HWND)wParam, g_watch->caption, 64);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }, NULL, GetCurrentThreadId());
    Boxes boxes({IDOK}, {});
    int answer = UiWarnWithText(u.ctx, NULL, 1001, L"settings.nst");
    boxes.Finish();
    UnhookWindowsHookEx(captionHook);
    g_watch = nullptr;
    EXPECT_EQ(answer, IDOK);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], L"Cannot open settings.nst.");
    EXPECT_STREQ(caption, L"Office Printer");
    EXPECT_EQ(UiShowSystemError(u.ctx, 0xFFFFFFF0u, NULL), 1); // no system text: nothing shown
}

TEST(UiProgress, WindowShowsThePrinterAndTheText)
{
    UiContext u;
    HWND w = UiOpenProgress(u.ctx, 5000);
    ASSERT_TRUE(w);
    wchar_t buf[64] = {};
    GetWindowTextW(w, buf, 64);
    EXPECT_STREQ(buf, L"Office Printer");
    GetDlgItemTextW(w, UI_PROGRESS_TEXT, buf, 64);
    EXPECT_STREQ(buf, L"Working...");
    EXPECT_TRUE(UiCloseProgress(w));
}

} // namespace
