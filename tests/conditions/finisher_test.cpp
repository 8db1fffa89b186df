// Finisher feasibility by family, machine, paper and orientation, and the feed direction.
#include "conditions_fixture.h"
#include <gtest/gtest.h>

namespace {

// One case: the machine, up to two installed option items, tray 1 (the selected source) loaded
// with a paper in an orientation bit, the printed paper and dmOrientation (1 portrait,
// 2 landscape), the staple and punch types, then the item asked and its answer.
struct FinCase {
    uint32_t machine;
    uint16_t option1, option2;
    uint16_t loaded, bit;
    uint16_t printed, orientation;
    uint16_t staple, punch;
    uint16_t item;
    uint32_t expected;
};

void Apply(CondContext &c, const FinCase &k)
{
    c.Set({{ITEM_dmDefaultSource, COND_TRAY_1}, {ITEM_ndmTray1Paper, k.loaded},
           {ITEM_ndmTrayOrient0, k.bit}, {ITEM_ndmOutPaperSize, k.printed},
           {ITEM_dmOrientation, k.orientation}, {ITEM_ndmStapleType, k.staple},
           {ITEM_ndmPunchType, k.punch}});
    if (k.option1)
        c.Set(k.option1, 1);
    if (k.option2)
        c.Set(k.option2, 1);
}

const uint16_t A3 = COND_PAPER_A3, A4 = COND_PAPER_A4, A5 = COND_PAPER_A5, B4 = COND_PAPER_B4,
               B5 = COND_PAPER_B5, HLT = COND_PAPER_HLT, LGL = COND_PAPER_LEGAL,
               LTR = COND_PAPER_LETTER;
const uint16_t FIN2000 = ITEM_ndmOutputOptionTypeFin2000, NA = ITEM_ndmOutputOptionTypeFin2000NA,
               NOPUNCH = ITEM_ndmOutputOptionTypeFin2000NoPunch,
               FIN3000 = ITEM_ndmOutputOptionTypeFin3000, BF = ITEM_ndmOutputOptionTypeFinBF,
               FIN500 = ITEM_ndmOutputOptionType14, FIN2NA = ITEM_ndmOutputOption2TypeFIN2NA,
               FIN2EU = ITEM_ndmOutputOption2TypeFIN2EU, FIN100 = ITEM_ndmOutputOption2TypeFin100,
               FIN4NA2 = ITEM_ndmOutputOption2TypeFIN4NA2,
               FIN4EU = ITEM_ndmOutputOption2TypeFIN4EU, FIN4DOM = ITEM_ndmOutputOption2TypeFin4Dom;

TEST(Finisher, FamilyTables)
{
    const FinCase cases[] = {
        // family 723 with the NA variant: A4 loaded with bit 0 and printed in portrait
        {85, NA, 0, A4, 0, A4, 1, 33, 17, 723, 1},
        {85, NA, 0, A4, 0, A4, 1, 33, 17, 724, 0},
        {85, NA, 0, A4, 0, A4, 1, 33, 17, 727, 1},
        {85, NA, 0, A4, 0, A4, 1, 34, 17, 727, 0},
        {85, NA, 0, A4, 0, A4, 1, 33, 17, 726, 0},    // A4 is in the multi-hole exclusion list
        {85, NA, 0, A4, 0, A4, 1, 33, 17, 729, 0},
        {85, NA, 0, A4, 0, A4, 1, 33, 17, 725, 1},
        {85, NA, 0, A3, 0, A3, 1, 33, 17, 726, 1},
        {85, NA, 0, A3, 0, A3, 1, 33, 17, 729, 1},
        {85, NA, 0, A4, 0, A4, 1, 33, 1, 726, 1},      // top punch: alpha
        {85, NA, 0, A4, 0, A4, 1, 33, 2, 726, 0},      // side punch: beta
        {85, NA, 0, A4, 0, A4, 1, 33, 33, 726, 0},     // not a type of this variant
        // A3 held with bit 1: one-way papers have no LandSet, and nothing holds it with bit 0
        {85, NA, 0, A3, 1, A3, 1, 33, 1, 724, 0},
        {85, NA, 0, A3, 1, A3, 1, 33, 1, 723, 0},
        // A4 held with bit 1 in portrait: L, so the beta types
        {85, NA, 0, A4, 1, A4, 1, 33, 1, 724, 1},
        {85, NA, 0, A4, 1, A4, 1, 34, 1, 727, 1},
        {85, NA, 0, A4, 1, A4, 1, 33, 1, 727, 0},
        {85, NA, 0, A4, 1, A4, 2, 33, 1, 727, 1},      // landscape turns it back to alpha
        {85, NA, 0, A4, 1, A4, 1, 33, 18, 726, 1},     // L and not E
        // NoPunch: no punch type at all; staples go on
        {85, NOPUNCH, 0, A3, 0, A3, 1, 33, 1, 726, 0},
        {85, NOPUNCH, 0, A3, 0, A3, 1, 33, 1, 727, 1},
        // nothing installed: positions and types 0, the size items still answer
        {85, 0, 0, A4, 0, A4, 1, 33, 1, 723, 0},
        {85, 0, 0, A4, 0, A4, 1, 33, 1, 727, 0},
        {85, 0, 0, A4, 0, A4, 1, 33, 1, 725, 1},
        {85, 0, 0, A5, 0, A5, 1, 33, 1, 725, 0},
        {85, 0, 0, A5, 0, A5, 1, 33, 1, 728, 1},
        // the first installed variant decides: Fin2000 punches only 1 to 3
        {85, FIN2000, NA, A3, 0, A3, 1, 33, 17, 726, 0},
        // HLT belongs to the extended size only with a first-group item
        {85, NA, 0, HLT, 0, HLT, 1, 33, 1, 723, 1},
        {85, FIN3000, 0, HLT, 0, HLT, 1, 33, 1, 723, 0},
        {85, FIN3000, 0, A5, 0, A5, 1, 33, 1, 723, 1},
        // machine 150: one-way papers held with bit 1 do not count as L in family 723
        {150, NA, 0, LGL, 1, LGL, 1, 34, 2, 727, 0},
        {85, NA, 0, LGL, 1, LGL, 1, 34, 2, 727, 1},
        // family 787 (machines 85 and 174 staple with types 49 and 50)
        {85, BF, 0, A4, 0, A4, 1, 49, 0, 787, 0},
        {85, BF, 0, A4, 0, A4, 1, 49, 0, 789, 1},
        {85, BF, 0, A4, 0, A4, 1, 49, 0, 790, 1},
        {85, BF, 0, A4, 0, A4, 1, 49, 0, 792, 1},
        {85, BF, 0, A4, 0, A4, 1, 50, 0, 792, 0},
        {85, BF, 0, A4, 0, A4, 2, 49, 0, 792, 0},
        {85, BF, 0, A4, 0, A4, 2, 50, 0, 792, 1},
        {85, BF, 0, A3, 0, A3, 1, 49, 0, 792, 1},      // PortSet: a one-way paper
        {100, BF, 0, A4, 0, A4, 1, 49, 0, 792, 0},     // elsewhere 49 is not a BF type
        {100, BF, 0, A4, 0, A4, 1, 33, 0, 792, 1},
        {85, BF, 0, LGL, 0, LGL, 1, 68, 0, 790, 1},
        {100, BF, 0, LGL, 0, LGL, 1, 68, 0, 790, 0},
        {85, BF, 0, B5, 1, B5, 1, 49, 0, 791, 1},
        {85, BF, 0, B5, 0, B5, 1, 49, 0, 791, 0},
        {85, 0, 0, LTR, 0, LTR, 1, 49, 0, 791, 1},
        // family 739: no PortSet for B5, and P counts 0 for B5 in its staple types
        {85, FIN500, 0, B5, 0, B5, 1, 49, 0, 739, 0},
        {85, FIN500, 0, B5, 0, B5, 1, 49, 0, 742, 0},
        {85, FIN500, 0, A4, 0, A4, 1, 49, 0, 742, 1},
        {85, FIN500, 0, A4, 0, A4, 1, 50, 0, 742, 0},
        {85, FIN500, 0, B5, 1, B5, 1, 50, 0, 742, 1},
        // family 811 on this model (items 10090-10093): variant b punches 17 to 19
        {85, FIN2EU, 0, A4, 1, A4, 1, 0, 18, 814, 1},
        {144, FIN2EU, 0, HLT, 1, HLT, 1, 0, 18, 814, 0},
        {144, FIN2EU, 0, A4, 1, A4, 1, 0, 18, 814, 1},
        {85, FIN2EU, 0, HLT, 1, HLT, 1, 0, 18, 814, 1},
        {165, FIN4EU, 0, A5, 1, A5, 1, 0, 18, 814, 0},
        {165, FIN4EU, 0, A4, 1, A4, 1, 0, 18, 814, 1},
        {85, FIN2NA, BF, A4, 0, A4, 1, 68, 0, 815, 1},
        {85, FIN2NA, BF, B5, 0, B5, 1, 68, 0, 815, 0},
        {85, FIN2NA, 0, A4, 0, A4, 1, 68, 0, 815, 0},  // the middle staple needs the BF unit
        // family 795 on machine 165: type 66 for A4 and custom sizes in portrait only
        {165, FIN100, 0, A4, 0, A4, 1, 0, 66, 798, 1},
        {165, FIN100, 0, A3, 0, A3, 1, 0, 66, 798, 0},
        {165, FIN100, 0, A4, 0, A4, 2, 0, 66, 798, 0},
        {85, FIN100, 0, A4, 0, A4, 1, 0, 66, 798, 0},
        // family 775 (10098 is its NA variant)
        {85, FIN4NA2, 0, A4, 1, A4, 2, 0, 1, 778, 1},
        {85, FIN4NA2, 0, B5, 1, B5, 2, 0, 1, 778, 0},
        {85, FIN4NA2, 0, A4, 0, A4, 1, 0, 1, 778, 1},
        {85, FIN4NA2, 0, B4, 0, B4, 1, 0, 1, 778, 0},
        {85, FIN4NA2, 0, B5, 0, B5, 1, 49, 0, 779, 0},
        {85, FIN4NA2, 0, A4, 0, A4, 1, 49, 0, 779, 1},
        {85, FIN4NA2, 0, B5, 0, B5, 1, 33, 0, 779, 0},
        // family 876 (also installed by 10098): type 19 follows beta, where family 730 needs
        // the multi-hole test, which A4 fails
        {85, FIN4NA2, 0, A4, 0, A4, 2, 0, 19, 879, 1},
        {85, FIN4NA2, 0, A4, 0, A4, 2, 0, 19, 733, 0},
        {85, FIN4NA2, 0, A4, 0, A4, 2, 0, 18, 879, 0},
        {85, FIN4DOM, 0, A4, 0, A4, 1, 68, 0, 880, 1},
        {85, FIN4DOM, 0, LGL, 0, LGL, 1, 68, 0, 880, 0},
        // machine 144: HLT loses the landscape punching of family 730's NA variant
        {144, FIN4NA2, 0, HLT, 1, HLT, 2, 0, 17, 733, 0},
        {85, FIN4NA2, 0, HLT, 1, HLT, 2, 0, 17, 733, 1},
    };
    for (const FinCase &k : cases) {
        CondContext c(k.machine);
        Apply(c, k);
        EXPECT_EQ(c.Item(k.item), k.expected)
            << "machine " << k.machine << " option " << k.option1 << " paper " << k.printed
            << " bit " << k.bit << " orientation " << k.orientation << " staple " << k.staple
            << " punch " << k.punch << " item " << k.item;
    }
}

TEST(Finisher, AutomaticSourceWithBothOrientations)
{
    CondContext c;
    c.Set({{ITEM_dmDefaultSource, COND_TRAY_AUTO}, {ITEM_ndmTray1Paper, COND_PAPER_A4},
           {ITEM_ndmTray3Paper, COND_PAPER_A4}, {ITEM_ndmTrayOrient2, 1},
           {ITEM_ndmOutPaperSize, COND_PAPER_A4}, {ITEM_dmOrientation, 1}, {NA, 1}});
    for (ItmRaw staple : {33, 34}) {
        c.Set(ITEM_ndmStapleType, staple);
        EXPECT_EQ(c.Item(ITEM_Fin2250StapleTypeSupport), 1u) << staple;
    }
    c.Set(ITEM_ndmTrayLock2, 1);
    EXPECT_EQ(c.Item(ITEM_Fin2250StapleTypeSupport), 0u);   // 34 needs the locked tray
}

TEST(Finisher, FeedDirection)
{
    struct {
        uint16_t option1, option2;
        uint16_t paper, orientation;
        ItmRaw punchOn, punch, stapleOn, staple;
        uint32_t expected;
    } cases[] = {
        {0, 0, A4, 1, 1, 1, 1, 33, 0},                 // nothing installed
        {NA, 0, A4, 1, 1, 1, 1, 33, 1},                // top punch in portrait
        {NA, 0, A4, 2, 1, 1, 1, 33, 2},
        {NA, 0, A4, 1, 1, 2, 0, 0, 2},                 // side punch
        {NA, 0, A4, 1, 0, 1, 0, 0, 3},                 // no finishing: either way
        {NOPUNCH, 0, A4, 1, 1, 1, 0, 0, 3},            // the NoPunch unit ignores the punch
        {NA, 0, A4, 1, 0, 0, 1, 49, 3},
        {NA, 0, A4, 1, 0, 0, 1, 34, 2},
        {NA, 0, A4, 1, 0, 0, 1, 68, 0},                // family 723 knows no middle staple
        {FIN4NA2, 0, A4, 1, 0, 0, 1, 68, 1},
        {NA, 0, 82, 1, 1, 1, 1, 33, 0},                // a paper the family cannot take
        {ITEM_ndmOutputOptionTypeFin1000, 0, A4, 1, 0, 0, 1, 49, 0},
        {FIN500, 0, A4, 2, 0, 0, 1, 49, 2},
        // family 811 decides before 795 and has no NoPunch item: 10097 (795's) does not
        // silence its punch
        {ITEM_ndmOutputOption2TypeFIN2NA, ITEM_ndmOutputOption2TypeFIN3NoPunch, A4, 1, 1, 1, 0,
         0, 1},
        {ITEM_ndmOutputOption2TypeFIN2NA, 0, A4, 1, 1, 49, 0, 0, 3},   // 811 knows no 49
        {FIN100, 0, A4, 1, 1, 66, 0, 0, 1},
    };
    for (const auto &k : cases) {
        CondContext c;
        c.Set({{ITEM_dmDefaultSource, COND_TRAY_1}, {ITEM_ndmTray1Paper, k.paper},
               {ITEM_ndmOutPaperSize, k.paper}, {ITEM_dmOrientation, k.orientation},
               {ITEM_ndmFuncSelectPunch, k.punchOn}, {ITEM_ndmPunchType, k.punch},
               {ITEM_ndmFuncSelectStaple, k.stapleOn}, {ITEM_ndmStapleType, k.staple}});
        if (k.option1)
            c.Set(k.option1, 1);
        if (k.option2)
            c.Set(k.option2, 1);
        EXPECT_EQ(CondGetFeedDirection(c.ctx), k.expected)
            << k.option1 << " " << k.paper << " " << k.punch << " " << k.staple;
        EXPECT_EQ(c.Item(ITEM_ForceFeedPort), k.expected == 1);
        EXPECT_EQ(c.Item(ITEM_ForceFeedLand), k.expected == 2);
    }
}

TEST(Finisher, InstalledPredicates)
{
    CondContext c;
    EXPECT_EQ(CondIsFinisherInstalled(c.ctx, COND_FIN_811), 0);
    c.Set(ITEM_ndmOutputOption2TypeFIN4NE, 1);   // 10100: families 730, 775 and 876
    EXPECT_EQ(CondIsFinisherInstalled(c.ctx, COND_FIN_730), 1);
    EXPECT_EQ(CondIsFinisherInstalled(c.ctx, COND_FIN_775), 1);
    EXPECT_EQ(CondIsFinisherInstalled(c.ctx, COND_FIN_876), 1);
    EXPECT_EQ(CondIsFinisherInstalled(c.ctx, COND_FIN_811), 0);
    EXPECT_EQ(CondIsFinisherInstalled(c.ctx, 999), 0);
    CondContext m(165);   // family 811 reads 10098-10101 there
    m.Set(ITEM_ndmOutputOption2TypeFIN4NE, 1);
    EXPECT_EQ(CondIsFinisherInstalled(m.ctx, COND_FIN_811), 1);
    EXPECT_EQ(CondGetFinisherItem(c.ctx, 737), -1);
    EXPECT_EQ(CondGetFinisherItem(c.ctx, 819), -1);
}

}  // namespace
