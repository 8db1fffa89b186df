// The error-text formatter of the print-time check.
#include "fmt_message.h"
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(FmtMessage, ArgumentsByKind)
{
    struct Case { const char *what; std::wstring want; int written; };
    wchar_t buf[64];
    DWORD needed = 0;
    // The return value leaves out the terminator and needed counts it, so this 18-character text
    // gives 18 and 19.
    int n = FmtMessage(NULL, buf, 64, &needed, L"Paper %s in tray %d", L"A4", 2);
    EXPECT_STREQ(buf, L"Paper A4 in tray 2");
    EXPECT_EQ(n, 18);
    EXPECT_EQ(needed, 19u);
    // A null string prints as one space, and an unknown letter such as q loses its percent sign
    // but is kept.
    n = FmtMessage(NULL, buf, 64, &needed, L"[%s][%c][%u][%x][%X][%d][%%][%q]", (const wchar_t *)NULL,
                   L'Z', 4294967295u, 255u, 255u, -5);
    EXPECT_STREQ(buf, L"[ ][Z][4294967295][ff][FF][-5][%][q]");
    EXPECT_EQ(needed, wcslen(buf) + 1);
    // A string resource without a module writes nothing.
    n = FmtMessage(NULL, buf, 64, &needed, L"<%!>", 42u);
    EXPECT_STREQ(buf, L"<>");
}

TEST(FmtMessage, TheBufferEndsTheText)
{
    wchar_t buf[8];
    wmemset(buf, L'#', 8);
    DWORD needed = 0;
    // Size 5 leaves room for four characters and the terminator, so the cut falls inside the
    // inserted string. buf[5] is the first element past that size and must keep its filler.
    EXPECT_EQ(FmtMessage(NULL, buf, 5, &needed, L"abc%sh", L"defg"), 4);
    EXPECT_STREQ(buf, L"abcd");
    EXPECT_EQ(needed, 9u); // the whole text would need nine characters
    EXPECT_EQ(buf[5], L'#');
    wmemset(buf, L'#', 8);
    EXPECT_EQ(FmtMessage(NULL, buf, 5, NULL, L"abcdefgh"), 4);
    EXPECT_STREQ(buf, L"abcd");
    // A single element has room for the terminator alone.
    EXPECT_EQ(FmtMessage(NULL, buf, 1, &needed, L"abc"), 0);
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(FmtMessage(NULL, NULL, 8, &needed, L"abc"), 0);
}

} // namespace
