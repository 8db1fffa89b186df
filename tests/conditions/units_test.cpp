// Length conversions between 0.1 mm, 0.01 inch, 1200-dpi counts and dots at a resolution.
#include "conditions_fixture.h"
#include "unit.h"
#include "dlg_types.h"
#include "mdl_image.h"
#include <gtest/gtest.h>

namespace {

// Checks the unit conversions in three layers: a table of fixed values, a sweep of round trips,
// and the calls that read the display unit from a context. In the table a Fn value picks the
// function and Convert dispatches on it, so one loop can run conversions with different
// signatures. The last two tests build a CondContext and set ITEM_ndmDspUnit before each group of
// calls, because the same number then means tenths of a millimetre or hundredths of an inch.
enum Fn { TO_DOTS_MM, TO_DOTS_IN, FROM_DOTS_MM, FROM_DOTS_IN, MM_TO_DOTS, DOTS_TO_MM, IN_TO_DOTS,
          DOTS_TO_IN, RESCALE_TO, INCH_TO_MM, MM_TO_INCH };

// One table row. r is the resolution, and r2 is the target resolution that RESCALE_TO alone reads.
// The two inch and millimetre conversions take neither, so their rows leave both at 0.
struct UnitCase {
    Fn fn;
    uint32_t value, r, r2;
    uint32_t expected;
};

uint32_t Convert(const UnitCase &c)
{
    switch (c.fn) {
    case TO_DOTS_MM: return UnitToDots(UNIT_10TH_MM, c.value, c.r);
    case TO_DOTS_IN: return UnitToDots(UNIT_100TH_INCH, c.value, c.r);
    case FROM_DOTS_MM: return UnitFromDots(UNIT_10TH_MM, c.value, c.r);
    case FROM_DOTS_IN: return UnitFromDots(UNIT_100TH_INCH, c.value, c.r);
    case MM_TO_DOTS: return Unit10thMmToDots(c.value, c.r);
    case DOTS_TO_MM: return UnitDotsTo10thMm(c.value, c.r);
    case IN_TO_DOTS: return Unit100thInchToDots(c.value, c.r);
    case DOTS_TO_IN: return UnitDotsTo100thInch(c.value, c.r);
    case RESCALE_TO: return UnitRescaleDots(c.value, c.r, c.r2);
    case INCH_TO_MM: return UnitInchToMm(c.value);
    case MM_TO_INCH: return UnitMmToInch(c.value);
    }
    // Reached only by a Fn without a case. No row expects 0xDEAD, so such a row fails instead of
    // passing by chance.
    return 0xDEADu;
}

TEST(Units, ConversionTable)
{
    // Worked example for 0.1 mm: 2970 * 1200 / 254 = 14031.5 is cut to the even 14030, which is
    // 7015 at 600 dpi. The way back rounds up: 9920 * 254 / 1200 = 2099.7 gives 2100. A resolution
    // of 0 gives 0 instead of a division by zero.
    const UnitCase cases[] = {
        // 0.1 mm -> dots: the largest even 1200-dpi count not above the value
        {TO_DOTS_MM, 2100, 300, 0, 2480}, {TO_DOTS_MM, 2100, 600, 0, 4960},
        {TO_DOTS_MM, 2100, 1200, 0, 9920}, {TO_DOTS_MM, 2970, 600, 0, 7015},
        {TO_DOTS_MM, 2970, 1200, 0, 14030}, {TO_DOTS_MM, 1, 1200, 0, 4}, {TO_DOTS_MM, 0, 600, 0, 0},
        // 0.01 inch -> dots
        {TO_DOTS_IN, 850, 300, 0, 2550}, {TO_DOTS_IN, 850, 600, 0, 5100},
        {TO_DOTS_IN, 850, 1200, 0, 10200}, {TO_DOTS_IN, 1, 600, 0, 6},
        // dots -> 0.1 mm and 0.01 inch: the smallest unit value that reaches the dots
        {FROM_DOTS_MM, 2480, 300, 0, 2100}, {FROM_DOTS_MM, 4960, 600, 0, 2100},
        {FROM_DOTS_MM, 9920, 1200, 0, 2100}, {FROM_DOTS_IN, 2550, 300, 0, 850},
        {FROM_DOTS_IN, 5100, 600, 0, 850}, {FROM_DOTS_IN, 10200, 1200, 0, 850},
        {FROM_DOTS_MM, 100, 0, 0, 0},
        // plain conversions truncate, a half included
        {MM_TO_DOTS, 2540, 600, 0, 6000}, {MM_TO_DOTS, 127, 600, 0, 300}, {MM_TO_DOTS, 1, 300, 0, 1},
        {MM_TO_DOTS, 1, 1200, 0, 4}, {DOTS_TO_MM, 6000, 600, 0, 2540}, {DOTS_TO_MM, 300, 600, 0, 127},
        {DOTS_TO_MM, 5, 300, 0, 4}, {DOTS_TO_MM, 1, 1200, 0, 0}, {DOTS_TO_MM, 7, 0, 0, 0},
        {IN_TO_DOTS, 100, 300, 0, 300}, {IN_TO_DOTS, 1, 600, 0, 6}, {IN_TO_DOTS, 1, 1200, 0, 12},
        {IN_TO_DOTS, 1, 150, 0, 1}, {DOTS_TO_IN, 600, 600, 0, 100}, {DOTS_TO_IN, 300, 600, 0, 50},
        {DOTS_TO_IN, 3, 600, 0, 0}, {DOTS_TO_IN, 12, 1200, 0, 1},
        // resolutions that are not multiples of 100, and below 100 dpi
        {DOTS_TO_IN, 150, 150, 0, 100}, {DOTS_TO_IN, 50, 50, 0, 100}, {IN_TO_DOTS, 100, 150, 0, 150},
        {IN_TO_DOTS, 100, 50, 0, 50}, {DOTS_TO_IN, 5, 0, 0, 0},
        // dots -> dots at every pair of resolutions
        {RESCALE_TO, 4960, 600, 1200, 9920}, {RESCALE_TO, 4960, 600, 300, 2480},
        {RESCALE_TO, 2480, 300, 1200, 9920}, {RESCALE_TO, 9920, 1200, 600, 4960},
        {RESCALE_TO, 9920, 1200, 300, 2480}, {RESCALE_TO, 2480, 300, 600, 4960},
        {RESCALE_TO, 1, 600, 300, 0}, {RESCALE_TO, 3, 600, 300, 1}, {RESCALE_TO, 5, 0, 600, 0},
        {RESCALE_TO, 5, 600, 0, 0},
        // 0.01 inch <-> 0.1 mm
        {INCH_TO_MM, 850, 0, 0, 2159}, {INCH_TO_MM, 1100, 0, 0, 2794}, {INCH_TO_MM, 1, 0, 0, 3},
        {MM_TO_INCH, 2159, 0, 0, 850}, {MM_TO_INCH, 254, 0, 0, 100}, {MM_TO_INCH, 1, 0, 0, 0},
    };
    for (const UnitCase &c : cases)
        EXPECT_EQ(Convert(c), c.expected) << "fn " << c.fn << " value " << c.value << " r " << c.r;
}

TEST(Units, RoundTripsStayWithinOneUnit)
{
    for (int unit : {UNIT_10TH_MM, UNIT_100TH_INCH})
        for (uint32_t r : {300u, 600u, 1200u})
            for (uint32_t v = 0; v < 6000; v += 7) {
                uint32_t d = UnitToDots(unit, v, r);
                // Taken at 1200 dpi whatever r is, because only that count has to be even; d may
                // be odd, as 7015 is for 2970 at 600 dpi.
                uint32_t n = UnitToDots(unit, v, 1200);
                ASSERT_EQ(n % 2, 0u) << v;
                uint32_t back = UnitFromDots(unit, d, r);
                // Going back picks the smallest unit value that reaches d. Since v itself reaches
                // d, the result can't be above v.
                ASSERT_LE(back, v) << unit << " " << r << " " << v;
                if (r == 1200) {
                    ASSERT_GE(back + 1, v) << unit << " " << v;
                }
            }
    // Values at the top of the range neither overflow nor loop.
    EXPECT_GT(UnitToDots(UNIT_10TH_MM, 0xFFFFFFF0u, 600), 0u);
    EXPECT_GT(UnitFromDots(UNIT_100TH_INCH, 0xFFFFFFF0u, 1200), 0u);
    // An unknown unit code yields 0 and does not fall back to either unit.
    EXPECT_EQ(UnitToDots(3, 2100, 600), 0u);
}

TEST(Units, DisplayUnitAndFreeSizeLimits)
{
    CondContext c;
    c.Set(ITEM_ndmDspUnit, 0);   // millimetres
    EXPECT_EQ(UnitDisplayToDots(c.ctx, 0, 2100), 9920);
    EXPECT_EQ(UnitDotsToDisplay(c.ctx, 0, 9920), 2100);
    EXPECT_EQ(UnitDisplayToDots(c.ctx, 0, -100), 0);
    EXPECT_EQ(UnitDotsToDisplay(c.ctx, 0, -1), 0);
    // With an item id the call also stores the dots in that item, which the next line reads back.
    EXPECT_EQ(UnitDisplayToDots(c.ctx, ITEM_wdmFreeSizeWidth, 2100), 9920);
    EXPECT_EQ(ItmGetValue(c.ctx, ITEM_wdmFreeSizeWidth), 9920u);
    // The dots argument is 0, so 2100 comes from the 9920 stored in the item above. The order of
    // these lines matters.
    EXPECT_EQ(UnitDotsToDisplay(c.ctx, ITEM_wdmFreeSizeWidth, 0), 2100);

    int32_t lo = -1, hi = -1;
    ASSERT_EQ(UnitGetFreeSizeLimits(c.ctx, ITEM_wdmFreeSizeWidth, &lo, &hi), 1);
    EXPECT_EQ(lo, 1000);
    EXPECT_EQ(hi, 2970);
    ASSERT_EQ(UnitGetFreeSizeLimits(c.ctx, ITEM_wdmFreeSizeLength, &lo, &hi), 1);
    EXPECT_EQ(lo, 1480);
    EXPECT_EQ(hi, 6000);
    EXPECT_EQ(UnitGetFreeSizeLimits(c.ctx, ITEM_wdmFreeSizeTray, &lo, &hi), 0);

    c.Set(ITEM_ndmDspUnit, 1);   // inches: the limits round inward
    EXPECT_EQ(UnitDisplayToDots(c.ctx, 0, 850), 10200);
    ASSERT_EQ(UnitGetFreeSizeLimits(c.ctx, ITEM_wdmFreeSizeWidth, &lo, &hi), 1);
    // 1000 / 2.54 = 393.7 goes up to 394 and 2970 / 2.54 = 1169.3 goes down to 1169, so both
    // limits stay inside the millimetre range.
    EXPECT_EQ(lo, 394);
    EXPECT_EQ(hi, 1169);
}

TEST(Units, ControlRangeFromTheNodesNumericRange)
{
    CondContext c;
    c.Set(ITEM_ndmDspUnit, 0);
    NumericRange range = {};
    range.minimum = 6992;    // 148.0 mm
    range.maximum = 28346;   // 600.0 mm
    ItemNode node = {};
    node.type = MDL_TYPE_NUMERIC;
    // The node points at range and holds no copy, so the new maximum set further down reaches the
    // next call without more setup.
    node.values = &range;
    ControlDescriptor control = {};
    control.node = &node;
    int32_t lo = -1, hi = -1;
    ASSERT_EQ(UnitGetControlRange(c.ctx, &control, &lo, &hi), 1);
    EXPECT_EQ(lo, 1480);
    // 28346 dots are 5999.9 units, yet the limit is 6000: that value itself converts to 28346.4,
    // cut to 28346, and so does not exceed the maximum.
    EXPECT_EQ(hi, 6000);
    c.Set(ITEM_ndmDspUnit, 1);
    range.maximum = 14030;
    ASSERT_EQ(UnitGetControlRange(c.ctx, &control, &lo, &hi), 1);
    EXPECT_EQ(lo, 583);      // 6992 / 12 = 582.7, rounded up
    EXPECT_EQ(hi, 1169);     // 14030 / 12 = 1169.2, rounded down
    // Nothing is written for a node without a numeric range.
    node.type = MDL_TYPE_PICKONE;
    // A value that no limit here can have, so that a write on the failure path shows.
    lo = hi = -7;
    EXPECT_EQ(UnitGetControlRange(c.ctx, &control, &lo, &hi), 0);
    EXPECT_EQ(lo, -7);
    EXPECT_EQ(hi, -7);
    EXPECT_EQ(UnitGetControlRange(c.ctx, nullptr, &lo, &hi), 0);
}

}  // namespace
