// Computed items: dispatch, the tray model, same-size and same-paper items, the cached getters,
// the paper-class and custom-size checks.
#include "conditions_fixture.h"
#include "ctx.h"
#include "itm_names.h"
#include <gtest/gtest.h>

namespace {

// Checks computed items and the Cond helpers behind them by writing raw settings into a
// CondContext and comparing what is read back. Settings stay in a context until they are
// overwritten, so within a test the later expectations build on the earlier writes, and moving a
// step can change its result. Where the answer depends on the machine, a context is built with a
// machine number or the machine item is rewritten. Tables of cases run in one context and print
// their inputs on failure.
TEST(ComputedItems, EffectiveLandscape)
{
    struct {
        // With both functions off, orientation 1 gives 0 and 2 gives 1. N-up types 2, 130 and 164
        // and duplex type 17 turn that answer round, while N-up 19 and duplex 16 leave it; the
        // last row has both functions on.
        ItmRaw nupOn, nupType, duplexOn, duplexType, orientation;
        uint32_t expected;
    } cases[] = {
        {1, 2, 0, 0, 1, 1}, {1, 19, 0, 0, 1, 0}, {1, 130, 0, 0, 2, 0}, {1, 164, 0, 0, 1, 1},
        {0, 0, 1, 17, 1, 1}, {0, 0, 1, 16, 1, 0}, {0, 0, 0, 0, 2, 1}, {0, 0, 0, 0, 1, 0},
        {1, 19, 1, 20, 1, 1},
    };
    CondContext c;
    for (const auto &k : cases) {
        // All five inputs are written for each row, since the context is shared and a value left
        // from the row before would change the result.
        c.Set({{ITEM_ndmFuncSelectNup, k.nupOn}, {ITEM_ndmNUPType, k.nupType},
               {ITEM_ndmFuncSelectDuplex, k.duplexOn}, {ITEM_ndmDuplexType, k.duplexType},
               {ITEM_dmOrientation, k.orientation}});
        EXPECT_EQ(c.Item(ITEM_PrintPaperOrient), k.expected)
            << k.nupOn << " " << k.nupType << " " << k.duplexOn << " " << k.duplexType;
        // The helper must agree with the item, so a change to one path alone fails here.
        EXPECT_EQ(CondIsEffectiveLandscape(c.ctx), (int)k.expected);
    }
}

TEST(ComputedItems, AutomaticSelectionSkipsLockedTrays)
{
    CondContext c;
    // Lock items count from 0, so ITEM_ndmTrayLock0 belongs to tray 1, the one tray given paper
    // here.
    c.Set({{ITEM_dmDefaultSource, COND_TRAY_AUTO}, {ITEM_ndmOutPaperSize, COND_PAPER_A4},
           {ITEM_ndmTray1Paper, COND_PAPER_A4}, {ITEM_ndmTrayLock0, 1}});
    EXPECT_EQ(c.Item(ITEM_SameSizeAuto), 0u);
    EXPECT_EQ(c.Item(ITEM_SameSizeTray1), 1u);   // the tray itself still holds it
    c.Set(ITEM_ndmTrayLock0, 0);
    // Nothing but the lock has changed, which shows that the lock alone caused the 0 above.
    EXPECT_EQ(c.Item(ITEM_SameSizeAuto), 1u);

    // Output 1024 judges the document paper.
    c.Set({{ITEM_ndmOutPaperSize, COND_PAPER_SAME_AS_DOCUMENT}, {ITEM_dmPaperSize, COND_PAPER_A3}});
    // Tray 1 still holds A4 while the document is now A3.
    EXPECT_EQ(c.Item(ITEM_SameSizeTray1), 0u);
    c.Set(ITEM_ndmTray3Paper, COND_PAPER_A3);
    EXPECT_EQ(c.Item(ITEM_SameSizeTray3), 1u);
    EXPECT_EQ(c.Item(ITEM_SameSizeAuto), 1u);
    // The automatic output papers: A3 outside the Letter family when no module answers.
    c.Set(ITEM_ndmOutPaperSize, COND_PAPER_SAME_AS_DOCUMENT + 1);
    // The document is A4 here, yet tray 3 with A3 matches below, so the size judged is not the
    // document's.
    c.Set(ITEM_dmPaperSize, COND_PAPER_A4);
    EXPECT_EQ(c.Item(ITEM_SameSizeTray3), 1u);
    // Back to judging the document paper, now A3, for the large-capacity tray.
    c.Set(ITEM_ndmOutPaperSize, COND_PAPER_SAME_AS_DOCUMENT);
    c.Set(ITEM_dmPaperSize, COND_PAPER_A3);
    // The large-capacity tray joins automatic selection only when installed.
    c.Set({{ITEM_ndmTray3Paper, 0}, {ITEM_ndmTray26PaperLCT1, COND_PAPER_A3}});
    // Tray 3 was emptied in the same step and tray 1 holds A4, so no other tray set in this test
    // supplies the A3.
    EXPECT_EQ(c.Item(ITEM_SameSizeLCT), 1u);
    EXPECT_EQ(c.Item(ITEM_ComputedItem830), 1u);   // tray code 261 reads the same items here
}

TEST(ComputedItems, TrayOrientationFlags)
{
    CondContext c;
    c.Set({{ITEM_dmDefaultSource, COND_TRAY_AUTO}, {ITEM_ndmTray1Paper, COND_PAPER_A4},
           {ITEM_ndmTrayOrient0, 0}, {ITEM_ndmTray3Paper, COND_PAPER_A4}, {ITEM_ndmTrayOrient2, 1}});
    // Bit 0 stands for a tray with orientation 0, bit 1 for orientation 1: tray 1 adds 1 and tray
    // 3 adds 2, together 3.
    EXPECT_EQ(CondGetTrayPaperFlags(c.ctx, COND_PAPER_A4), 3u);
    EXPECT_EQ(CondGetTrayPaperFlags(c.ctx, COND_PAPER_A3), 0u);
    c.Set(ITEM_ndmTrayLock2, 1);
    // With tray 3 locked its 2 drops out, and the 1 of tray 1 remains.
    EXPECT_EQ(CondGetTrayPaperFlags(c.ctx, COND_PAPER_A4), 1u);
    c.Set(ITEM_dmDefaultSource, COND_TRAY_3);
    EXPECT_EQ(CondGetTrayPaperFlags(c.ctx, COND_PAPER_A4), 2u);   // a lock only matters to auto
    // The last argument is the orientation asked for; tray 3 was set to 1, so 0 finds nothing.
    EXPECT_EQ(CondTrayHoldsPaper(c.ctx, COND_TRAY_3, COND_PAPER_A4, 1), 1);
    EXPECT_EQ(CondTrayHoldsPaper(c.ctx, COND_TRAY_3, COND_PAPER_A4, 0), 0);
    // A source that is no known tray gives no flags, although trays 1 and 3 still hold A4.
    c.Set(ITEM_dmDefaultSource, 999);
    EXPECT_EQ(CondGetTrayPaperFlags(c.ctx, COND_PAPER_A4), 0u);
}

TEST(ComputedItems, CustomSizesInUserSlotsOnSomeMachines)
{
    for (uint32_t machine : {85u, 162u, 165u}) {
        CondContext c(machine);
        c.Set({{ITEM_ndmTray2Paper, 385}, {ITEM_ndmTrayOrient1, 0},
               {ITEM_ndmSourceOptionTypeManual, 1}, {ITEM_ndmTray28PaperManual, 449}});
        // 1 for machines 162 and 165, 0 for 85: whether a user slot such as 385 counts as a custom
        // size.
        int slots = machine != 85;
        EXPECT_EQ(CondTrayHoldsPaper(c.ctx, COND_TRAY_2, COND_PAPER_CUSTOM, 0), slots) << machine;
        // The exact code in the tray matches on all three machines, slots or not.
        EXPECT_EQ(CondTrayHoldsPaper(c.ctx, COND_TRAY_2, 385, 0), 1) << machine;
        // The tray holds 385, yet 386 is accepted where slots count, so there one custom code
        // stands in for another.
        EXPECT_EQ(CondTrayHoldsPaper(c.ctx, COND_TRAY_2, 386, 0), slots) << machine;
        // Accepting another slot does not loosen the orientation: tray 2 has 0, so 1 is refused
        // even on 162 and 165.
        EXPECT_EQ(CondTrayHoldsPaper(c.ctx, COND_TRAY_2, 386, 1), 0) << machine;
        // The manual tray holds 449, which passes as the custom output size on machine 165 but not
        // on 162, so this rule is separate from slots.
        EXPECT_EQ(CondTrayHasPaperSize(c.ctx, COND_TRAY_MANUAL, COND_PAPER_OUTPUT_CUSTOM),
                  machine == 165)
            << machine;
    }
}

TEST(ComputedItems, BypassTrayByOptionsAndMachine)
{
    CondContext c;
    // Both bypass papers are set, but neither source option is, so the tray has to be refused
    // below.
    c.Set({{ITEM_ndmTray28PaperManual, COND_PAPER_A5}, {ITEM_ndmTray29PaperMulti, COND_PAPER_B5}});
    int32_t paper = 0, bit = 0;
    EXPECT_EQ(CondGetTrayPaper(c.ctx, COND_TRAY_MANUAL, &paper, &bit), 0);
    // A failed read still writes both outputs, as -1.
    EXPECT_EQ(paper, -1);
    EXPECT_EQ(bit, -1);
    EXPECT_EQ(CondTrayHasPaperSize(c.ctx, COND_TRAY_MANUAL, COND_PAPER_A5), 0);
    EXPECT_EQ(CondTrayHasPaperSize(c.ctx, COND_TRAY_MANUAL, COND_PAPER_B5), 0);

    c.Set(ITEM_ndmSourceOptionTypeMulti, 1);
    EXPECT_EQ(CondGetTrayPaper(c.ctx, COND_TRAY_MANUAL, &paper, &bit), 1);
    // With the multi option alone, the paper comes from the multi item (B5), not from the manual
    // one (A5).
    EXPECT_EQ(paper, COND_PAPER_B5);
    EXPECT_EQ(bit, 0);
    c.Set(ITEM_ndmSourceOptionTypeManual, 1);   // the manual tray comes first
    EXPECT_EQ(CondGetTrayPaper(c.ctx, COND_TRAY_MANUAL, &paper, &bit), 1);
    // Both options are on now, and the manual paper A5 wins over B5.
    EXPECT_EQ(paper, COND_PAPER_A5);

    CondContext fixed(143);   // tray 4 is the manual tray whatever the options say
    fixed.Set(ITEM_ndmTray28PaperManual, COND_PAPER_A5);
    // No source option is set in this context, so the 1 comes from the machine.
    EXPECT_EQ(CondTrayHasPaperSize(fixed.ctx, COND_TRAY_MANUAL, COND_PAPER_A5), 1);

    // Automatic selection, unknown trays and the cover feeder: defined outputs.
    for (uint16_t tray : {(uint16_t)COND_TRAY_AUTO, (uint16_t)999, (uint16_t)0}) {
        // Seeded with 5 so that the -1 below proves the call wrote the outputs and did not just
        // leave them alone.
        paper = 5, bit = 5;
        EXPECT_EQ(CondGetTrayPaper(c.ctx, tray, &paper, &bit), 0) << tray;
        EXPECT_EQ(paper, -1);
        EXPECT_EQ(bit, -1);
    }
    c.Set({{ITEM_ndmTray30PaperExt1, COND_PAPER_A4}, {ITEM_ndmTrayOrient29, 1}});
    EXPECT_EQ(CondGetTrayPaper(c.ctx, COND_TRAY_COVER_FEEDER, &paper, &bit), 1);
    EXPECT_EQ(paper, COND_PAPER_A4);
    EXPECT_EQ(bit, 1);
    // Reading the cover feeder's paper works, but the size check still answers 0 for the same
    // paper, so the two calls are not interchangeable.
    EXPECT_EQ(CondTrayHasPaperSize(c.ctx, COND_TRAY_COVER_FEEDER, COND_PAPER_A4), 0);
}

TEST(ComputedItems, SamePaperAsTheMainSource)
{
    for (uint32_t machine : {85u, 144u}) {
        CondContext c(machine);
        // Tray 1 holds Letter and tray 3 A4, so a main source read as tray 1 differs from a cover
        // fed from tray 3.
        c.Set({{ITEM_dmDefaultSource, COND_TRAY_AUTO}, {ITEM_ndmTray1Paper, COND_PAPER_LETTER},
               {ITEM_ndmTray3Paper, COND_PAPER_A4}, {ITEM_ndmCoverInputTray, COND_TRAY_3},
               {ITEM_ndmMPInputTray, COND_TRAY_AUTO}, {ITEM_ndmBackCoverInputTray, COND_TRAY_3},
               {ITEM_wdmChapterTray, COND_TRAY_1}, {ITEM_ndmReverseCoverInputTray, 999}});
        // This model treats an automatic main source as tray 1; machine 144 keeps it automatic.
        EXPECT_EQ(c.Item(ITEM_SamePaperCoverSrcTray), machine == 144) << machine;
        EXPECT_EQ(c.Item(ITEM_SamePaperBackCoverSrcTray), machine == 144) << machine;
        // Tray 1 is expected to match on both machines: on 85 the automatic source is read as tray
        // 1 itself, on 144 it stays automatic.
        EXPECT_EQ(c.Item(ITEM_SamePaperChapterSrcTray), 1u) << machine;
        // The two inputs left are an automatic tray and the unknown 999; neither counts as the
        // same paper, not even on 144, where the main source is automatic too.
        EXPECT_EQ(c.Item(ITEM_SamePaperMarkSrcTray), 0u) << machine;
        EXPECT_EQ(c.Item(ITEM_ComputedItem840), 0u) << machine;
    }
    // Same paper in another orientation is not the same paper.
    CondContext c;
    // Trays 2 and 3 both hold A4, and the orientation of tray 2 is the one difference; clearing it
    // below makes them the same.
    c.Set({{ITEM_dmDefaultSource, COND_TRAY_3}, {ITEM_ndmTray3Paper, COND_PAPER_A4},
           {ITEM_ndmTray2Paper, COND_PAPER_A4}, {ITEM_ndmTrayOrient1, 1},
           {ITEM_ndmCoverInputTray, COND_TRAY_2}});
    EXPECT_EQ(c.Item(ITEM_SamePaperCoverSrcTray), 0u);
    c.Set(ITEM_ndmTrayOrient1, 0);
    EXPECT_EQ(c.Item(ITEM_SamePaperCoverSrcTray), 1u);
}

TEST(ComputedItems, GettersKeepTheRecordNotTheValue)
{
    CondContext c;
    c.Set(ITEM_dmDefaultSource, COND_TRAY_2);
    // Writing a setting does not fill the cache; the slot stays null until the first read through
    // the getter.
    EXPECT_EQ(c.ctx->work->condRecords[CG_DEFAULT_SOURCE], nullptr);
    EXPECT_EQ(CondGetCachedRaw(c.ctx, CG_DEFAULT_SOURCE), (uint32_t)COND_TRAY_2);
    // The slot holds the record pointer itself, so later reads skip the search by item id.
    EXPECT_EQ(c.ctx->work->condRecords[CG_DEFAULT_SOURCE], ItmFindRecord(c.ctx, ITEM_dmDefaultSource));
    c.Set(ITEM_dmDefaultSource, COND_TRAY_3);
    // The new value is seen without any reset, because the getter reads it through the cached
    // record. Caching the value instead would return tray 2 here.
    EXPECT_EQ(CondGetCachedRaw(c.ctx, CG_DEFAULT_SOURCE), (uint32_t)COND_TRAY_3);
    // CG_COUNT is not a valid getter, and an index out of range reads as 0.
    EXPECT_EQ(CondGetCachedRaw(c.ctx, CG_COUNT), 0u);

    // Tray code 261 and family 811 read machine-dependent items.
    EXPECT_EQ(CondGetterItem(c.ctx, CG_TRAY_PAPER + COND_TRAY_ROW_261), ITEM_ndmTray26PaperLCT1);
    // Orientation and lock items count from 0, so tray 26 goes with number 25, and tray 5 with
    // number 4 below.
    EXPECT_EQ(CondGetterItem(c.ctx, CG_TRAY_ORIENT + COND_TRAY_ROW_261), ITEM_ndmTrayOrient25);
    EXPECT_EQ(CondGetterItem(c.ctx, CG_TRAY_LOCK + COND_TRAY_ROW_261), ITEM_ndmTrayLock25);
    EXPECT_EQ(CondGetterItem(c.ctx, CG_811_D), ITEM_ndmOutputOption2TypeFIN2NoPunch);
    CondContext m144(144);
    EXPECT_EQ(CondGetterItem(m144.ctx, CG_TRAY_PAPER + COND_TRAY_ROW_261), ITEM_ndmTray5Paper);
    EXPECT_EQ(CondGetterItem(m144.ctx, CG_TRAY_ORIENT + COND_TRAY_ROW_261), ITEM_ndmTrayOrient4);
    EXPECT_EQ(CondGetterItem(m144.ctx, CG_TRAY_LOCK + COND_TRAY_ROW_261), ITEM_ndmTrayLock4);
    // Two different papers show that on machine 144 the two tray codes read separate items: the
    // tray 5 code finds A4, the large-capacity code still finds Letter in tray 26.
    m144.Set({{ITEM_ndmTray5Paper, COND_PAPER_A4}, {ITEM_ndmTray26PaperLCT1, COND_PAPER_LETTER}});
    EXPECT_EQ(CondTrayHasPaperSize(m144.ctx, COND_TRAY_MASS5, COND_PAPER_A4), 1);
    EXPECT_EQ(CondTrayHasPaperSize(m144.ctx, COND_TRAY_LCT, COND_PAPER_LETTER), 1);
    CondContext m162(162);
    EXPECT_EQ(CondGetterItem(m162.ctx, CG_811_A), ITEM_ndmOutputOption2TypeFin3000NA2);
    CondContext m165(165);
    EXPECT_EQ(CondGetterItem(m165.ctx, CG_811_B), ITEM_ndmOutputOption2TypeFIN4EU);
}

TEST(ComputedItems, ItemsWithoutEvaluatorAreZero)
{
    CondContext c;
    // Settings under which many evaluators answer 1.
    c.Set({{ITEM_dmOrientation, 2}, {ITEM_dmDefaultSource, COND_TRAY_1},
           {ITEM_ndmOutPaperSize, COND_PAPER_A4}, {ITEM_ndmTray1Paper, COND_PAPER_A4},
           {ITEM_ndmPaperFreeSizeLength, 200000}, {ITEM_ndmPaperFreeSizeWidth, 200000}});
    // These two answers of 1 show that the settings took effect, so the zeros below come from the
    // ids and not from an empty context.
    EXPECT_EQ(c.Item(ITEM_PrintPaperOrient), 1u);
    EXPECT_EQ(c.Item(ITEM_ComputedItem853), 1u);
    // Besides numbers between evaluated items, the list has 722, just below the first named item
    // 723, and 0.
    const uint16_t gaps[] = {737, 738, 743, 746, 753, 754, 766, 770, 782, 786, 793, 794, 802,
                             810, 818, 831, 834, 847, 850, 863, 871, 883, 900, 914, 915, 722, 0};
    for (uint16_t id : gaps)
        EXPECT_EQ(c.Item(id), 0u) << id;
}

TEST(ComputedItems, KeywordsOfTheComputedItems)
{
    const struct {
        uint16_t id;
        const char *keyword;
    } named[] = {
        {723, "NPD_Fin2250PortSet"}, {724, "NPD_Fin2250LandSet"},
        {725, "NPD_Fin2250StapleSupportSize"}, {726, "NPD_Fin2250PunchTypeSupport"},
        {727, "NPD_Fin2250StapleTypeSupport"}, {728, "NPD_Fin2250PunchSupportSize"},
        {729, "NPD_FinNAEUPunchSupportSize"}, {739, "NPD_Fin500PortSet"},
        {740, "NPD_Fin500LandSet"}, {771, "NPD_FinQuorPortSet"}, {772, "NPD_FinQuorLandSet"},
        {773, "NPD_FinQuorSupportSize"}, {774, "NPD_FinQuorStapleTypeSupport"},
        {787, "NPD_FinBF11PortSet"}, {788, "NPD_FinBF11LandSet"}, {789, "NPD_FinBF11A4LTSet"},
        {790, "NPD_FinBF11MiddleSet"}, {791, "NPD_FinBF11SupportSize"},
        {792, "NPD_FinBF11StapleTypeSupport"}, {803, "NPD_FinMFPortSet"},
        {804, "NPD_FinMFLandSet"}, {806, "NPD_FinMFPunchTypeSupport"},
        {807, "NPD_FinMFStapleTypeSupport"}, {811, "NPD_Fin50PortSet"},
        {812, "NPD_Fin50LandSet"}, {814, "NPD_Fin50PunchTypeSupport"},
        {815, "NPD_Fin50StapleTypeSupport"}, {819, "NPD_PrintPaperOrient"},
        {820, "NPD_SameSizeAuto"}, {821, "NPD_SameSizeTray1"}, {822, "NPD_SameSizeTray2"},
        {823, "NPD_SameSizeTray3"}, {824, "NPD_SameSizeTray4"}, {825, "NPD_SameSizeLCT"},
        {826, "NPD_SameSizeManual"}, {827, "NPD_ForceFeedPort"}, {828, "NPD_ForceFeedLand"},
        {835, "NPD_ResolutionOverCheck"}, {836, "NPD_SamePaperCoverSrcTray"},
        {837, "NPD_SamePaperMarkSrcTray"}, {838, "NPD_SamePaperBackCoverSrcTray"},
        {839, "NPD_SamePaperChapterSrcTray"},
    };
    CondContext c;
    for (const auto &k : named) {
        // The check goes full circle: id to record, record to keyword id, keyword id to name, and
        // back to the record.
        ItemRecord *rec = ItmFindRecord(c.ctx, k.id);
        // ASSERT ends the test here, since the next line reads through rec; EXPECT would carry on
        // with a null pointer.
        ASSERT_NE(rec, nullptr) << k.id;
        const ItemNameEntry *entry = ItmFindNameEntryByKeyword((uint16_t)rec->keywordId);
        ASSERT_NE(entry, nullptr) << k.id;
        EXPECT_STREQ(entry->name, k.keyword) << k.id;
        // Comparing pointers also catches two records that share a keyword id, as the lookup could
        // then return the other one.
        EXPECT_EQ(ItmFindRecordByKeyword(c.ctx, (uint16_t)rec->keywordId), rec) << k.id;
    }
}

TEST(ComputedItems, CustomSizeLengthLimits)
{
    CondContext c;
    // The limit is met at 154772: one less gives 0. Two rows can read the same size item, as 855
    // and 857 do for the paper width.
    struct {
        uint16_t sizeItem;
        uint32_t value;
        uint16_t item;
        uint32_t expected;
    } cases[] = {
        {ITEM_ndmPaperFreeSizeLength, 154771, ITEM_ComputedItem853, 0},
        {ITEM_ndmPaperFreeSizeLength, 154772, ITEM_ComputedItem853, 1},
        {ITEM_ndmPrintFreeSizeLength, 154772, ITEM_ComputedItem854, 1},
        {ITEM_ndmPaperFreeSizeWidth, 154772, ITEM_ComputedItem855, 1},
        {ITEM_ndmPaperFreeSizeWidth, 154772, ITEM_ComputedItem857, 1},
        {ITEM_ndmPrintFreeSizeWidth, 154771, ITEM_ComputedItem856, 0},
        {ITEM_ndmPrintFreeSizeWidth, 154772, ITEM_ComputedItem858, 1},
        {ITEM_wdmFreeSizeLength, 154772, ITEM_ComputedItem860, 1},
        {ITEM_wdmFreeSizeWidth, 154772, ITEM_ComputedItem861, 1},
        {ITEM_wdmFreeSizeWidth, 154771, ITEM_ComputedItem862, 0},
        // the long limits exist only on machine 168
        {ITEM_ndmPaperFreeSizeLength, 4000000, ITEM_ComputedItem851, 0},
        {ITEM_ndmPrintFreeSizeLength, 4000000, ITEM_ComputedItem852, 0},
        {ITEM_wdmFreeSizeLength, 4000000, ITEM_ComputedItem859, 0},
    };
    for (const auto &k : cases) {
        // Values are rewritten in place, so the drop from 154772 to 154771 in the rows for 861 and
        // 862 also shows that a changed setting is read afresh.
        c.Set(k.sizeItem, k.value);
        EXPECT_EQ(c.Item(k.item), k.expected) << k.item << " " << k.value;
    }

    CondContext m(168);
    // On machine 168 the tray decides the limit. For the manual tray 94488 still fits and 94489
    // does not.
    m.Set({{ITEM_ndmPaperFreeSizeTray, COND_TRAY_MANUAL}, {ITEM_ndmPaperFreeSizeLength, 94488}});
    EXPECT_EQ(m.Item(ITEM_ComputedItem851), 0u);
    m.Set(ITEM_ndmPaperFreeSizeLength, 94489);
    EXPECT_EQ(m.Item(ITEM_ComputedItem851), 1u);
    m.Set(ITEM_ndmPaperFreeSizeTray, COND_TRAY_1);
    // The length is still 94489, which is no longer too long once the tray is tray 1; 708662 is.
    EXPECT_EQ(m.Item(ITEM_ComputedItem851), 0u);
    m.Set(ITEM_ndmPaperFreeSizeLength, 708662);
    EXPECT_EQ(m.Item(ITEM_ComputedItem851), 1u);
    // Item 859 has its own tray and length settings, so the values written above do not reach it;
    // 100000 is over the limit with the manual tray.
    m.Set({{ITEM_wdmFreeSizeTray, COND_TRAY_MANUAL}, {ITEM_wdmFreeSizeLength, 100000}});
    EXPECT_EQ(m.Item(ITEM_ComputedItem859), 1u);
}

TEST(ComputedItems, PaperClasses)
{
    CondContext c;
    c.Set({{ITEM_dmOrientation, 1}, {ITEM_dmDefaultSource, COND_TRAY_1},
           {ITEM_ndmTray1Paper, COND_PAPER_A4}, {ITEM_ndmOutPaperSize, COND_PAPER_A4}});
    // The loop relies on the ids from 842 to 846 being consecutive.
    for (uint16_t item = ITEM_ComputedItem842; item <= ITEM_ComputedItem846; item++)
        EXPECT_EQ(c.Item(item), 0u) << "machine 85 keeps no class table: " << item;

    // Changing the machine item is enough to switch the class table; paper, tray and orientation
    // carry over from above.
    c.Set(ITEM_ndmMachineID, 144);
    struct {
        uint16_t paper;
        uint8_t cls;
    } classes[] = {{COND_PAPER_A3, 1}, {COND_PAPER_LEGAL, 1}, {COND_PAPER_A4, 2},
                   {COND_PAPER_LETTER, 2}, {COND_PAPER_B5, 3}, {390, 3}, {82, 3}, {70, 3},
                   {512, 0}, {COND_PAPER_SAME_AS_DOCUMENT, 0}};
    for (const auto &k : classes)
        EXPECT_EQ(CondGetPaperClass(c.ctx, k.paper), k.cls) << k.paper;
    // The output paper is A4, which is class 2, so item 843 answers 1 and item 842 does not.
    EXPECT_EQ(c.Item(ITEM_ComputedItem843), 1u);
    EXPECT_EQ(c.Item(ITEM_ComputedItem842), 0u);
    c.Set(ITEM_ndmMachineID, 162);
    // The same code 512 was class 0 on machine 144 just above, so a class holds for one machine
    // only.
    EXPECT_EQ(CondGetPaperClass(c.ctx, 512), 1);   // its first row wins

    c.Set(ITEM_ndmMachineID, 144);
    // A4 (class 2) in portrait: fed as it is from tray 1; turned, it needs a class-1 paper.
    EXPECT_EQ(c.Item(ITEM_ComputedItem846), 1u);
    EXPECT_EQ(c.Item(ITEM_ComputedItem845), 0u);
    // A3 is class 1 and tray 2 has orientation 0 so far, which gives the turned feed its paper.
    c.Set(ITEM_ndmTray2Paper, COND_PAPER_A3);
    EXPECT_EQ(c.Item(ITEM_ComputedItem845), 1u);
    // Tray 2 still holds the A3, but in orientation 1 it no longer serves.
    c.Set(ITEM_ndmTrayOrient1, 1);
    EXPECT_EQ(c.Item(ITEM_ComputedItem845), 0u);
    // Class 3 needs a class-1 or class-2 paper with bit 0 in a listed tray.
    c.Set(ITEM_ndmOutPaperSize, COND_PAPER_B5);
    // Tray 2 is still turned, so tray 1 with its class-2 A4 in orientation 0 is what satisfies the
    // rule.
    EXPECT_EQ(c.Item(ITEM_ComputedItem844), 1u);
    EXPECT_EQ(c.Item(ITEM_ComputedItem845), 1u);
    // The bypass tray in use blocks every class feed.
    c.Set({{ITEM_ndmFuncSelectCover, 1}, {ITEM_ndmCoverInputTray, COND_TRAY_MANUAL}});
    EXPECT_EQ(CondBypassFree(c.ctx), 0);
    EXPECT_EQ(c.Item(ITEM_ComputedItem845), 0u);
    // The cover tray still names the bypass; with the cover function off it no longer counts as in
    // use.
    c.Set(ITEM_ndmFuncSelectCover, 0);
    EXPECT_EQ(CondBypassFree(c.ctx), 1);
    c.Set({{ITEM_ndmFuncSelectChapter, 1}, {ITEM_wdmChapterUseTray6, COND_TRAY_MANUAL}});
    // Chapters block the bypass in the same way through their own tray setting, with the cover
    // function off.
    EXPECT_EQ(CondBypassFree(c.ctx), 0);
}

TEST(ComputedItems, DotLimitsOfTheSourcePaper)
{
    CondContext c;
    // 30708 is the largest size that fits, on either side. Scale type 1 uses scaleH for both
    // sides, so 150 makes 20000 x 10000 into 30000 x 15000. Type 0 uses scaleV for the length,
    // where 400 makes 10000 into 40000. Doubling needs post kind 9: 16000 becomes 32000 and is too
    // long, 15000 becomes 30000 and fits.
    struct {
        ItmRaw w, h, scaleOn, scaleType, scaleH, scaleV, nupOn, postKind, nupType;
        int expected;
    } cases[] = {
        {30708, 30708, 0, 0, 0, 0, 0, 0, 0, 1},
        {30709, 100, 0, 0, 0, 0, 0, 0, 0, 0},
        {20000, 10000, 1, 1, 150, 50, 0, 0, 0, 1},     // 30000 x 15000
        {20000, 10000, 1, 0, 150, 400, 0, 0, 0, 0},    // length 40000
        {20000, 10000, 1, 2, 150, 400, 0, 0, 0, 1},    // scale type 2 scales nothing here
        {20000, 10000, 1, 0, 0xFFFF, 100, 0, 0, 0, 1}, // -1 %: negative sizes fit
        {16000, 16000, 0, 0, 0, 0, 1, 9, 32770, 0},    // doubles both
        {16000, 15000, 0, 0, 0, 0, 1, 9, 32769, 1},    // doubles the smaller only
        {15000, 16000, 0, 0, 0, 0, 1, 9, 32769, 1},
        {16000, 16000, 0, 0, 0, 0, 1, 9, 32769, 0},    // equal: the length doubles
        {16000, 16000, 0, 0, 0, 0, 1, 8, 32770, 1},
    };
    for (const auto &k : cases) {
        // All nine inputs are set for each row, so no scale or N-up setting carries over from the
        // row before.
        c.Set({{ITEM_ndmSrcPaperWidthDot, k.w}, {ITEM_ndmSrcPaperLengthDot, k.h},
               {ITEM_ndmFuncSelectScale, k.scaleOn}, {ITEM_ndmScaleType, k.scaleType},
               {ITEM_ndmScaleH, k.scaleH}, {ITEM_ndmScaleV, k.scaleV},
               {ITEM_ndmFuncSelectNup, k.nupOn}, {ITEM_ndmNUPPOSTKind, k.postKind},
               {ITEM_ndmNUPType, k.nupType}});
        EXPECT_EQ(CondSourceFitsMaxDots(c.ctx), k.expected) << k.w << "x" << k.h << " " << k.nupType;
    }
    c.Set({{ITEM_ndmDstPaperWidthDot, 32124}, {ITEM_ndmDstPaperLengthDot, 30709}});
    // The length of 30709 is one dot over the ordinary limit of 30708, while the large limit
    // accepts it.
    EXPECT_EQ(CondOutputFitsMaxDots(c.ctx), 0);
    EXPECT_EQ(CondOutputFitsLargeDots(c.ctx), 1);
    // One dot more in width breaks the large limit, so 32124 is the last width that fits.
    c.Set(ITEM_ndmDstPaperWidthDot, 32125);
    EXPECT_EQ(CondOutputFitsLargeDots(c.ctx), 0);
}

}  // namespace
