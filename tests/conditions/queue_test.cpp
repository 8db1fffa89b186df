// Paper geometry, the resolution check and the finisher items on a context of the test queue,
// with the shipped model compiled.
#include "novx_queue_test.h"
#include "cond.h"
#include "ctx.h"
#include "geo.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "unit.h"
#include "pst_freesize.h"
#include "rule.h"
#include <gtest/gtest.h>

namespace {

struct QueueConditions : NovxQueueTest {
    DriverContext *c = nullptr;
    void SetUp() override
    {
        NovxQueueTest::SetUp();
        c = CtxOpenWithFlags(handle(), handle(), 1, CTX_KIND_GENERAL);
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->compiled, nullptr);
        ASSERT_NE(c->settings, nullptr);
    }
    void TearDown() override
    {
        if (c)
            CtxReleaseAs(c, CTX_RELEASE_DESTROY);
        NovxQueueTest::TearDown();
    }
    void Set(uint16_t id, ItmRaw v) { ItmSetRaw(c, id, v); }
    int32_t Get(uint16_t id) { return (int32_t)ItmGetRaw(c, id); }
    DEVMODEW *Dm() { return (DEVMODEW *)c->settings; }
};

TEST_F(QueueConditions, SourceGeometryOfTheShippedPapers)
{
    struct {
        uint16_t paper;
        uint32_t dpi;
        uint16_t orientation;
        int32_t length, width, printLength, printWidth, x, y;
        short mmWidth, mmLength;
    } cases[] = {
        {COND_PAPER_A4, 600, 1, 7016, 4961, 6816, 4761, 100, 100, 2100, 2970},
        {COND_PAPER_A4, 600, 2, 4961, 7016, 4761, 6816, 100, 100, 2970, 2100},
        {COND_PAPER_A4, 1200, 1, 14031, 9921, 13631, 9521, 200, 200, 2100, 2970},
        {COND_PAPER_A3, 300, 1, 4961, 3508, 4861, 3408, 50, 50, 2970, 4200},
        {COND_PAPER_LETTER, 1200, 2, 10200, 13200, 9800, 12800, 200, 200, 2794, 2159},
        {COND_PAPER_POSTCARD, 600, 1, 3496, 2362, 3296, 2162, 100, 100, 1000, 1480},
    };
    for (const auto &k : cases) {
        Set(ITEM_ndmDstResolutionW, k.dpi);
        Set(ITEM_dmOrientation, k.orientation);
        Set(ITEM_dmPaperSize, k.paper);
        Dm()->dmFields &= ~DM_PAPERSIZE;
        ASSERT_EQ(GeoApplySourcePaper(k.paper, ITEM_dmPaperSize, c, nullptr), 1) << k.paper;
        EXPECT_EQ(Get(ITEM_ndmSrcPaperLengthDot), k.length) << k.paper << " " << k.dpi;
        EXPECT_EQ(Get(ITEM_ndmSrcPaperWidthDot), k.width) << k.paper << " " << k.dpi;
        EXPECT_EQ(Get(ITEM_ndmSrcPaperPrnLengthDot), k.printLength) << k.paper;
        EXPECT_EQ(Get(ITEM_ndmSrcPaperPrnWidthDot), k.printWidth) << k.paper;
        EXPECT_EQ(Get(ITEM_ndmSrcXOffset), k.x);
        EXPECT_EQ(Get(ITEM_ndmSrcYOffset), k.y);
        EXPECT_EQ(Dm()->dmPaperWidth, k.mmWidth) << k.paper;
        EXPECT_EQ(Dm()->dmPaperLength, k.mmLength) << k.paper;
        EXPECT_TRUE(Dm()->dmFields & DM_PAPERSIZE);
        EXPECT_FALSE(Dm()->dmFields & DM_PAPERLENGTH);

        // The same paper as output paper lands in items 47-52 and in 0.1 mm in 596, 597.
        Set(ITEM_ndmOutPaperSize, k.paper);
        ASSERT_EQ(GeoApplyOutputPaper(k.paper, ITEM_ndmOutPaperSize, c, nullptr), 1);
        EXPECT_EQ(Get(ITEM_ndmDstPaperLengthDot), k.length);
        EXPECT_EQ(Get(ITEM_ndmDstPaperWidthDot), k.width);
        EXPECT_EQ(Get(ITEM_ndmDstXOffset), k.x);
        EXPECT_EQ(Get(ITEM_ndmDstPaperLengthMM), k.mmLength);
        EXPECT_EQ(Get(ITEM_ndmDstPaperWidthMM), k.mmWidth);
    }
    // The model's size of the paper another item names.
    Set(ITEM_dmOrientation, 1);
    Set(ITEM_ndmOutPaperSize, COND_PAPER_A3);
    GeoPaperSize named;
    ASSERT_EQ(GeoGetModelPaperSize(c, &named, ITEM_ndmOutPaperSize), 1);
    EXPECT_EQ(named.width, 2970);
    EXPECT_EQ(named.length, 4200);

    // An orientation the model has no record for: the record of the resolution is used turned.
    Set(ITEM_ndmDstResolutionW, 600);
    Set(ITEM_dmOrientation, 3);
    GeoMargins turned;
    GeoPaperSize turnedSize;
    ASSERT_EQ(GeoGetPaperMargins(c, &turned, &turnedSize,
                                 (uint32_t)ItmRawToValue(c, ItmFindRecord(c, ITEM_dmPaperSize),
                                                         COND_PAPER_A4)),
              1);
    EXPECT_EQ(turnedSize.width, 7016);
    EXPECT_EQ(turnedSize.length, 4961);
    EXPECT_EQ(turned.right, 100 + 6816);
    EXPECT_EQ(turned.bottom, 100 + 4761);
    Set(ITEM_dmOrientation, 1);

    // A resolution the model does not describe, and a paper it does not know.
    Set(ITEM_ndmDstResolutionW, 450);
    GeoMargins m;
    GeoPaperSize s;
    EXPECT_EQ(GeoGetPaperMargins(c, &m, &s, (uint32_t)ItmGetValue(c, ITEM_dmPaperSize)), 0);
    Set(ITEM_ndmDstResolutionW, 600);
    EXPECT_EQ(GeoApplySourcePaper(82, ITEM_dmPaperSize, c, nullptr), 0);
}

TEST_F(QueueConditions, PapersFoundBySize)
{
    EXPECT_EQ(GeoFindMatchingPaper(c, 2100, 2970, 0), COND_PAPER_A4);
    EXPECT_EQ(GeoFindMatchingPaper(c, 2970, 2100, 0), COND_PAPER_A4);
    EXPECT_EQ(GeoFindMatchingPaper(c, 2105, 2975, 1), COND_PAPER_A4);
    EXPECT_EQ(GeoFindMatchingPaper(c, 2105, 2975, 0), 0);
    EXPECT_EQ(GeoFindMatchingPaper(c, 2118, 2970, 1), 0);
    EXPECT_EQ(GeoFindMatchingPaper(c, 2159, 2794, 0), COND_PAPER_LETTER);
}

TEST_F(QueueConditions, CustomSizesAreClampedAndMarkedOverTheLimit)
{
    Set(ITEM_ndmDstResolutionW, 600);
    Set(ITEM_dmOrientation, 1);
    Set(ITEM_ndmDspUnit, 0);
    // 3300 mm long: over the limit, judged before the clamp to the model's longest size.
    Set(ITEM_ndmPaperFreeSizeWidth, 9920);
    Set(ITEM_ndmPaperFreeSizeLength, UnitToDots(UNIT_10TH_MM, 33000, 1200));
    ASSERT_EQ(GeoApplySourcePaper(COND_PAPER_CUSTOM, ITEM_dmPaperSize, c, nullptr), 1);
    EXPECT_EQ(Get(ITEM_ndmFuncSelectFreeShortOver), 1);
    EXPECT_EQ(Dm()->dmPaperLength, 0);
    EXPECT_EQ(Dm()->dmPaperWidth, 0);
    EXPECT_FALSE(Dm()->dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH));
    EXPECT_EQ(Get(ITEM_ndmSrcPaperLengthDot), 14173);   // clamped to 600.0 mm at 600 dpi
    EXPECT_EQ(Get(ITEM_ComputedItem853), 0);           // the item itself is not computed here
    EXPECT_EQ(CondGetComputedItem(c, ITEM_ComputedItem853), 1u);

    // Narrower than the model allows: widened to the minimum (100 mm) first.
    Set(ITEM_ndmPaperFreeSizeWidth, 3000);
    Set(ITEM_ndmPaperFreeSizeLength, 9920);
    ASSERT_EQ(GeoApplySourcePaper(COND_PAPER_CUSTOM, ITEM_dmPaperSize, c, nullptr), 1);
    EXPECT_EQ(Get(ITEM_ndmFuncSelectFreeShortOver), 0);
    EXPECT_EQ(Get(ITEM_ndmSrcPaperWidthDot), 2362);
    EXPECT_EQ(Get(ITEM_ndmSrcPaperLengthDot), 4960);
    EXPECT_EQ(Dm()->dmPaperWidth, 1000);
    EXPECT_EQ(Dm()->dmPaperLength, 2100);
    EXPECT_TRUE(Dm()->dmFields & DM_PAPERLENGTH);

    // Swapped in landscape only when asked.
    Set(ITEM_dmOrientation, 2);
    Set(ITEM_ndmPaperFreeSizeWidth, 9920);
    Set(ITEM_ndmPaperFreeSizeLength, 14030);
    GeoSetSourcePaperSwapped(COND_PAPER_CUSTOM, ITEM_dmPaperSize, c, nullptr);
    EXPECT_EQ(Get(ITEM_ndmSrcPaperWidthDot), 7015);
    GeoApplySourcePaper(COND_PAPER_CUSTOM, ITEM_dmPaperSize, c, nullptr);
    EXPECT_EQ(Get(ITEM_ndmSrcPaperWidthDot), 4960);

    Set(ITEM_ndmPaperFreeSizeTray, COND_TRAY_MANUAL);
    EXPECT_EQ(GeoGetUserPaperTray(c, COND_PAPER_CUSTOM, 0), COND_TRAY_MANUAL);
    EXPECT_EQ(GeoGetUserPaperTray(c, COND_PAPER_CUSTOM, 1), 1);
    EXPECT_EQ(Get(ITEM_dmDefaultSource), COND_TRAY_MANUAL);
    EXPECT_EQ(GeoGetUserPaperTray(c, COND_PAPER_A4, 0), 0);
    EXPECT_EQ(GeoGetUserPaperTray(c, COND_PAPER_CUSTOM, 2), 0);
}

TEST_F(QueueConditions, UserSizesComeFromTheirSlots)
{
    PstReloadFreeSizes(c);   // once per context; the slot cache is ours from here on
    UserPaperSlot &slot = c->work->freeSizes[1];
    slot.width = 9920;
    slot.length = 14030;
    slot.tray = COND_TRAY_2;
    Set(ITEM_ndmDstResolutionW, 600);
    Set(ITEM_ndmDstResolutionH, 600);
    Set(ITEM_dmOrientation, 1);
    Set(ITEM_ndmDspUnit, 0);
    Set(ITEM_dmPaperSize, 385);
    ASSERT_EQ(GeoApplySourcePaper(385, ITEM_dmPaperSize, c, nullptr), 1);
    EXPECT_EQ(Get(ITEM_ndmSrcPaperWidthDot), 4960);
    EXPECT_EQ(Get(ITEM_ndmSrcPaperLengthDot), 7015);
    EXPECT_EQ(Dm()->dmPaperWidth, 2100);
    EXPECT_EQ(Dm()->dmPaperLength, 2970);
    EXPECT_EQ(ItmGetValue(c, ITEM_wdmFreeSizeWidth), 9920u);   // the slot is the current size
    EXPECT_EQ(GeoGetUserPaperTray(c, 385, 0), COND_TRAY_2);

    Set(ITEM_ndmOutPaperSize, 385);
    ASSERT_EQ(GeoApplyOutputPaper(385, ITEM_ndmOutPaperSize, c, nullptr), 1);
    EXPECT_EQ(Get(ITEM_ndmDstPaperWidthDot), 4960);
    EXPECT_EQ(Get(ITEM_ndmDstPaperLengthDot), 7015);
    EXPECT_EQ(Get(ITEM_ndmDstPaperWidthMM), 2100);
    // Output "same as the document" with a user paper copies the source geometry.
    Set(ITEM_ndmDstPaperWidthDot, 0);
    ASSERT_EQ(GeoApplyOutputPaper(COND_PAPER_SAME_AS_DOCUMENT, ITEM_ndmOutPaperSize, c, nullptr), 1);
    EXPECT_EQ(Get(ITEM_ndmDstPaperWidthDot), 4960);
}

TEST_F(QueueConditions, ResolutionCheckAgainstTheDotLimits)
{
    Set(ITEM_dmOrientation, 1);
    Set(ITEM_dmPaperSize, COND_PAPER_A4);
    Set(ITEM_ndmOutPaperSize, COND_PAPER_OUTPUT_CUSTOM);
    Set(ITEM_ndmPrintFreeSizeWidth, 9920);
    Set(ITEM_ndmPrintFreeSizeLength, 30709);   // one dot over 30708 at 1200 dpi
    Set(ITEM_ndmLoadShare, 16);
    Set(ITEM_ndmDstResolutionW, 600);
    EXPECT_EQ(CondResolutionReduction(c, 1), 0);
    EXPECT_EQ(CondGetComputedItem(c, ITEM_ResolutionOverCheck), 1u);

    Set(ITEM_ndmDstResolutionW, 1200);
    EXPECT_EQ(CondResolutionReduction(c, 1), 600);
    EXPECT_EQ(Get(ITEM_ndmDstPaperLengthDot), 30709);   // the check re-derived the geometry
    EXPECT_EQ(Get(ITEM_dmPrintQuality), 1200);
    EXPECT_EQ(CondGetComputedItem(c, ITEM_ResolutionOverCheck), 0u);
    Set(ITEM_ndmLoadShare, 0);                          // this mode's range is 32124
    EXPECT_EQ(CondResolutionReduction(c, 1), 0);
    Set(ITEM_ndmPrintFreeSizeLength, 32125);
    EXPECT_EQ(CondResolutionReduction(c, 1), 600);
    // Kind 0 starts from dmPrintQuality.
    Set(ITEM_dmPrintQuality, 600);
    EXPECT_EQ(CondResolutionFallback(c, 0), 0);
    EXPECT_EQ(Get(ITEM_ndmDstResolutionW), 600);
}

TEST_F(QueueConditions, ItemActionsById)
{
    EXPECT_EQ(RuleRunItemActionsById(c, 0), 0);
    EXPECT_EQ(RuleRunItemActionsById(c, 9999), 0);               // no record
    EXPECT_EQ(RuleRunItemActionsById(c, ITEM_ComputedItem883), 0);   // no node
    EXPECT_EQ(RuleRunItemActionsById(nullptr, ITEM_dmPaperSize), 0);
}

TEST_F(QueueConditions, ALockedResolutionIsKept)
{
    Set(ITEM_dmOrientation, 1);
    Set(ITEM_dmPaperSize, COND_PAPER_A4);
    Set(ITEM_ndmOutPaperSize, COND_PAPER_OUTPUT_CUSTOM);
    Set(ITEM_ndmPrintFreeSizeWidth, 9920);
    Set(ITEM_ndmPrintFreeSizeLength, 40000);   // too long for any mode at 1200 dpi
    Set(ITEM_ndmLoadShare, 0);
    Set(ITEM_ndmDstResolutionW, 1200);
    ASSERT_EQ(CondResolutionReduction(c, 1), 600);

    // Locked at 600 (code 3): the check runs at the locked resolution, which fits.
    Set(ITEM_ndmLock000InfoBitResolution, 1);
    Set(ITEM_ndmLockDstResolutionBoth, 3);
    EXPECT_EQ(CondResolutionReduction(c, 1), 0);
    EXPECT_EQ(Get(ITEM_ndmDstResolutionW), 600);   // the item keeps the locked value
    // Locked at 1200 (code 4) while 600 is set: the paper does not fit at 1200, but falling
    // back to 600 is no reduction from what was set, and no change either.
    Set(ITEM_ndmLockDstResolutionBoth, 4);
    EXPECT_EQ(CondResolutionReduction(c, 1), 0);
    EXPECT_EQ(Get(ITEM_ndmDstResolutionW), 1200);
    Set(ITEM_ndmDstResolutionW, 600);
    EXPECT_EQ(CondResolutionFallback(c, 1), 0);
    // A locked code without a row in the resolution table leaves the check unlocked.
    Set(ITEM_ndmLockDstResolutionBoth, 999);
    Set(ITEM_ndmDstResolutionW, 1200);
    EXPECT_EQ(CondResolutionReduction(c, 1), 600);
    EXPECT_EQ(Get(ITEM_ndmDstResolutionW), 1200);
}

TEST_F(QueueConditions, ChangingThePaperChangesWhatTheFinisherAllows)
{
    // A finisher with the 3-hole punch, tray 1 selected and loaded with A3.
    Set(ITEM_ndmOutputOptionTypeFin2000NA, 1);
    Set(ITEM_dmDefaultSource, COND_TRAY_1);
    Set(ITEM_ndmTray1Paper, COND_PAPER_A3);
    Set(ITEM_ndmTrayOrient0, 0);
    Set(ITEM_dmOrientation, 1);
    Set(ITEM_ndmOutPaperSize, COND_PAPER_SAME_AS_DOCUMENT);
    Set(ITEM_ndmPunchType, 17);
    Set(ITEM_ndmFuncSelectPunch, 1);

    // The rules name the items by their model keywords.
    ItemRecord *punch = nullptr;
    for (uint16_t i = 0; i < c->items->count && !punch; i++)
        if (c->items->records[i].id == ITEM_Fin2250PunchTypeSupport)
            punch = &c->items->records[i];
    ASSERT_NE(punch, nullptr);
    ASSERT_NE(punch->keywordId, 0u);
    ASSERT_EQ(ItmFindRecordByKeyword(c, (uint16_t)punch->keywordId), punch);

    ItmSetValue(c, ITEM_dmPaperSize, ItmRawToValue(c, ItmFindRecord(c, ITEM_dmPaperSize), COND_PAPER_A4));
    ASSERT_EQ(Get(ITEM_dmPaperSize), COND_PAPER_A4);
    EXPECT_EQ(CondGetComputedItem(c, (uint16_t)punch->id), 0u);   // A4 is not in tray 1
    EXPECT_EQ(CondGetComputedItem(c, ITEM_SameSizeTray1), 0u);
    EXPECT_EQ(CondGetFeedDirection(c), 1u);

    ItmSetValue(c, ITEM_dmPaperSize, ItmRawToValue(c, ItmFindRecord(c, ITEM_dmPaperSize), COND_PAPER_A3));
    ASSERT_EQ(Get(ITEM_dmPaperSize), COND_PAPER_A3);
    EXPECT_EQ(CondGetComputedItem(c, (uint16_t)punch->id), 1u);
    EXPECT_EQ(CondGetComputedItem(c, ITEM_SameSizeTray1), 1u);
    EXPECT_EQ(CondGetComputedItem(c, ITEM_Fin2250PortSet), 1u);

    // Turned by a booklet binding, the 3-hole punch on the top edge needs the paper held the
    // other way.
    Set(ITEM_ndmFuncSelectDuplex, 1);
    Set(ITEM_ndmDuplexType, 17);
    Set(ITEM_dmOrientation, 1);
    EXPECT_EQ(CondGetComputedItem(c, ITEM_PrintPaperOrient), 1u);
    EXPECT_EQ(CondGetComputedItem(c, (uint16_t)punch->id), 0u);
    EXPECT_EQ(CondGetFeedDirection(c), 2u);
}

}  // namespace
