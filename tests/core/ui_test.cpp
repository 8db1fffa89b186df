// Message-box texts (the boxes themselves and the progress window are drawn in the sheet
// program, which has a display).
#include <gtest/gtest.h>
#include "core_fixture.h"
#include "novx_test.h"
#include "mem.h"
#include "ui_message.h"
#include <string>

struct UiContext : HandContext {
    UiContext()
    {
        ctx->languageDll = LoadLibraryW((NovxBinDir() + L"\\NQ48UIus.dll").c_str());
        wcscpy(ctx->work->printerName, L"Office Printer");
    }
    std::wstring Build(const MessageRequest &req, std::wstring *caption = nullptr)
    {
        wchar_t *text = nullptr;
        wchar_t cap[UI_CAPTION_CHARS];
        if (!UiBuildMessage(ctx, &req, &text, cap))
            return L"<refused>";
        std::wstring out = text;
        MemFree(text);
        if (caption)
            *caption = cap;
        return out;
    }
};

TEST(UiMessage, TextIsPrefixBodyAndSuffixWithLineBreaks)
{
    UiContext u;
    MessageRequest req = {};
    req.bodyId = 1000;
    std::wstring caption;
    EXPECT_EQ(u.Build(req, &caption), L"Body");
    EXPECT_EQ(caption, L"Office Printer"); // caption 0: the printer name
    req.captionId = 1003;
    u.Build(req, &caption);
    EXPECT_EQ(caption, L"Caption text");
    req.prefix = L"Before";
    req.suffix = L"After";
    EXPECT_EQ(u.Build(req), L"Before\r\n\r\nBody\r\n\r\nAfter\r\n\r\n");
}

TEST(UiMessage, BodiesAreFormattedWithTheirArguments)
{
    UiContext u;
    MessageRequest req = {};
    req.bodyId = 1001;
    req.argKind = UI_ARGS_STRING;
    req.args = L"C:\\file.nst";
    EXPECT_EQ(u.Build(req), L"Cannot open C:\\file.nst.");
    uint16_t numbers[3] = {1, 2, 3};
    req.bodyId = 1002;
    req.argKind = UI_ARGS_NUMBERS;
    req.numberCount = 3;
    req.args = numbers;
    EXPECT_EQ(u.Build(req), L"Pages 1 to 2 of 3");
    req.numberCount = 9; // out of range: one number
    EXPECT_EQ(u.Build(req), L"Pages 1 to %d of %d");
    // Conversions the arguments cannot fill stay as they are; nothing else is read.
    req.bodyId = 1004;
    req.argKind = UI_ARGS_STRING;
    req.args = L"x";
    EXPECT_EQ(u.Build(req), L"Odd %n x %d 100%");
}

TEST(UiMessage, RefusedRequestsAndLongTexts)
{
    UiContext u;
    MessageRequest req = {};
    req.bodyId = 1000;
    req.args = L"x"; // arguments without a kind
    EXPECT_EQ(u.Build(req), L"<refused>");
    req.argKind = UI_ARGS_NUMBERS;
    req.numberCount = 0;
    EXPECT_EQ(u.Build(req), L"<refused>");
    EXPECT_EQ(UiShowMessage(u.ctx, NULL, NULL), 0);
    // Long prefix and suffix: every character and all four line-break pairs are kept.
    MessageRequest big = {};
    big.bodyId = 1000;
    std::wstring prefix(3000, L'p'), suffix(3000, L's');
    big.prefix = prefix.c_str();
    big.suffix = suffix.c_str();
    std::wstring text = u.Build(big);
    EXPECT_EQ(text, prefix + L"\r\n\r\nBody\r\n\r\n" + suffix + L"\r\n\r\n");
}
