// Item values as display text.
#include "hand_context.h"
#include "dlg_attr.h"
#include "itm_format.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Formats values against a hand-built context. SetUp must name a module for the strings and
// prepare the attribute flags before Show is called; the text buffer is shared, so Show returns a
// copy.
struct FormatTest : testing::Test {
    HandContext h;
    wchar_t text[128];
    void SetUp() override
    {
        h.ctx->languageDll = GetModuleHandleW(nullptr); // the strings linked into this program
        DlgInitAttributeFlags(h.ctx);
    }
    // GetModuleHandleW adds no reference, so the handle is only dropped and not freed.
    void TearDown() override { h.ctx->languageDll = nullptr; }
    std::wstring Show(uint16_t item, uint16_t nodeType, ItmRaw value, uint16_t unit = 0,
                      uint32_t size = 128)
    {
        ItmFormatValueOf(h.ctx, ItmFindRecord(h.ctx, item), nodeType, unit, value, text, size);
        return text;
    }
};

TEST_F(FormatTest, ListsShowTheirOptionStrings)
{
    // An ID in the display table is replaced, 2284 by 261; an ID without a row, such as 5, comes
    // back unchanged.
    EXPECT_EQ(ItmGetDisplayStringId(2284), 261u);
    EXPECT_EQ(ItmGetDisplayStringId(2001), 13376u);
    EXPECT_EQ(ItmGetDisplayStringId(5), 5u);
    EXPECT_EQ(Show(109, 1, 2284), L"Year/Month/Day");           // through the display table
    EXPECT_EQ(Show(7, 0x101, 261), L"Year/Month/Day");          // a string of its own
    EXPECT_EQ(Show(7, 2, 4242), L"4242 is not string-ID");
    EXPECT_EQ(Show(36, 4, 1), L"On");
    EXPECT_EQ(Show(36, 4, 0), L"Off");
}

TEST_F(FormatTest, LengthsShowInDisplayUnits)
{
    ItmSetRaw(h.ctx, 171, 0); // millimetres
    // 1200 steps make one inch, hence 25.4 mm here and 1.00 inch below.
    EXPECT_EQ(Show(98, 8, 1200, 153), L"25.4 mm");
    EXPECT_EQ(Show(98, 8, 0, 153), L"0.0 mm");
    EXPECT_EQ(Show(96, 8, (ItmRaw)(uint32_t)-1200, 153), L"-25.4 mm"); // shifted the other way
    ItmSetRaw(h.ctx, 169, 4);                                         // a decimal-comma language
    EXPECT_EQ(Show(98, 8, 1200, 153), L"25,4 mm");
    // Back to a decimal point, or the inch cases would show a comma.
    ItmSetRaw(h.ctx, 169, 1);
    ItmSetRaw(h.ctx, 171, 1); // inches
    EXPECT_EQ(Show(98, 8, 1200, 154), L"1.00 inch");
    // 1201 / 1200 is 1.0008, which plain rounding would show as 1.00.
    EXPECT_EQ(Show(98, 8, 1201, 154), L"1.01 inch");                  // rounded up to cover
    EXPECT_EQ(Show(89, 8, 150), L"150");                              // not a length
    EXPECT_EQ(Show(38, 8, (ItmRaw)(uint32_t)-5), L"-5");
}

TEST_F(FormatTest, TextsWatermarksAndOthers)
{
    ItemRecord *hf = ItmFindRecord(h.ctx, 114);
    ItmSetText(h.ctx, hf, L"Draft");
    EXPECT_EQ(Show(114, 16, 0), L"Draft");
    EXPECT_EQ(Show(117, 0, 3), L"\u5408\u6210");
    EXPECT_EQ(Show(117, 0, 1), L"\u6587\u5b57\uff7d\uff80\uff9d\uff8c\uff9f");
    EXPECT_EQ(Show(117, 0, 9), L"None");
    ItmSetRaw(h.ctx, 117, 2);
    EXPECT_EQ(Show(118, 0, 4), L"None"); // no control 2339 on any page
    EXPECT_EQ(Show(35, 0, 85), L"85");
    // A size of 5 leaves room for four characters and the terminator.
    EXPECT_EQ(Show(109, 1, 2284, 0, 5), L"Year"); // cut to the buffer
}

} // namespace
