// The rules of the shipped model on a context opened on the test queue: what an installed
// option, a paper or a medium allows, the alerts and the actions that put things right.
#include "novx_queue_test.h"
#include "ctx.h"
#include "dlg_builtin.h"
#include "dm.h"
#include "dm_common.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "rule.h"
#include "val_conditions.h"
#include <gtest/gtest.h>

namespace {

uint16_t Option(const char *name)
{
    const OptionNameEntry *e = ItmFindOptionEntryByName(name);
    return e ? e->optionId : 0;
}

struct ShippedRules : NovxQueueTest {
    DriverContext *c = nullptr;
    void SetUp() override
    {
        NovxQueueTest::SetUp();
        c = CtxOpenWithFlags(handle(), handle(), 0, CTX_KIND_GENERAL);
        ASSERT_TRUE(c);
        ASSERT_TRUE(c->compiled);
        ASSERT_TRUE(c->settings);
    }
    void TearDown() override
    {
        if (c)
            CtxReleaseAs(c, CTX_RELEASE_DESTROY);
        NovxQueueTest::TearDown();
    }
    const ItemNode *Node(uint16_t id) { return RuleFindNodeForItem(id, c); }
};

TEST_F(ShippedRules, DuplexNeedsTheUnitAndAPaperThatTurns)
{
    const ItemNode *duplex = Node(ITEM_ndmFuncSelectDuplex);
    ASSERT_TRUE(duplex);
    ItmSetRaw(c, ITEM_ndmSourceOptionTypeDuplex, 0);
    EXPECT_EQ(RuleIsDisabled(duplex, 0, c), 1);
    ItmSetRaw(c, ITEM_ndmSourceOptionTypeDuplex, 1);
    EXPECT_EQ(RuleIsDisabled(duplex, 0, c), 0);

    // Duplex on a postcard: the alert, and its actions turn duplex off.
    ItmSetValue(c, ITEM_dmPaperSize, Option("DMPAPERSIZE_POSTCARD"));
    ItmSetRaw(c, ITEM_ndmFuncSelectDuplex, 1);
    const MessageRow *message = ItmFindMessageByName(c, "NPD_DuplexSetMessage");
    ASSERT_TRUE(message);
    EXPECT_EQ(RuleGetResultValue(duplex, c), (uint32_t)(uint16_t)message->key);
    EXPECT_EQ(RuleRunActions(duplex, c), 0);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmFuncSelectDuplex), 0u);
    ItmSetValue(c, ITEM_dmPaperSize, Option("DMPAPERSIZE_A4"));
    ItmSetRaw(c, ITEM_ndmFuncSelectDuplex, 1);
    EXPECT_EQ(RuleGetResultValue(duplex, c), 0u);
}

TEST_F(ShippedRules, StaplingNeedsAFinisherAndAPaperItCanStaple)
{
    const ItemNode *staple = Node(ITEM_ndmFuncSelectStaple);
    ASSERT_TRUE(staple);
    ItmSetValue(c, ITEM_dmPaperSize, Option("DMPAPERSIZE_A4"));
    ItmSetValue(c, ITEM_ndmOutputTrayID, Option("NDMOUTPUTTRAYID_FINISHER"));
    EXPECT_EQ(RuleIsDisabled(staple, 0, c), 1); // no finisher installed
    ItmSetRaw(c, ITEM_ndmOutputOptionTypeStaple, 1);
    EXPECT_EQ(RuleIsDisabled(staple, 0, c), 0);
    ItmSetValue(c, ITEM_ndmMediaType, Option("NDMMEDIATYPE_OHP"));
    EXPECT_EQ(RuleIsDisabled(staple, 0, c), 1);
    ItmSetValue(c, ITEM_ndmMediaType, Option("NDMMEDIATYPE_PLAIN"));
    ItmSetValue(c, ITEM_dmPaperSize, Option("DMPAPERSIZE_A6"));
    EXPECT_EQ(RuleIsDisabled(staple, 0, c), 1);
}

TEST_F(ShippedRules, TraysOffersOnlyWhatTheyCanFeed)
{
    const ItemNode *source = Node(ITEM_dmDefaultSource);
    ASSERT_TRUE(source);
    uint16_t tray1 = Option("DMDEFAULTSOURCE_TRAY1"), tray3 = Option("DMDEFAULTSOURCE_TRAY3");
    uint16_t lct = Option("DMDEFAULTSOURCE_LCT"), manual = Option("DMDEFAULTSOURCE_MANUAL");
    ItmSetValue(c, ITEM_dmPaperSize, Option("DMPAPERSIZE_A4"));
    ItmSetRaw(c, ITEM_ndmSourceOptionTypeBank, 0);
    ItmSetRaw(c, ITEM_ndmSourceOptionTypeLCT1, 0);
    EXPECT_EQ(RuleGetControlDisabled(c, source, tray1), 0);
    EXPECT_EQ(RuleGetControlDisabled(c, source, tray3), 1);
    EXPECT_EQ(RuleGetControlDisabled(c, source, lct), 1);
    ItmSetRaw(c, ITEM_ndmSourceOptionTypeBank, 1);
    ItmSetRaw(c, ITEM_ndmSourceOptionTypeLCT1, 1);
    EXPECT_EQ(RuleGetControlDisabled(c, source, tray3), 0);
    EXPECT_EQ(RuleGetControlDisabled(c, source, lct), 0);
    // A postcard comes only from the manual feed.
    ItmSetValue(c, ITEM_dmPaperSize, Option("DMPAPERSIZE_POSTCARD"));
    EXPECT_EQ(RuleGetControlDisabled(c, source, tray1), 1);
    EXPECT_EQ(RuleGetControlDisabled(c, source, lct), 1);
    EXPECT_EQ(RuleGetControlDisabled(c, source, manual), 0);
}

TEST_F(ShippedRules, ColourOnlyOnColourModels)
{
    const ItemNode *color = Node(ITEM_dmColor);
    ASSERT_TRUE(color);
    uint16_t colour = Option("DMCOLOR_COLOR");
    ItmSetRaw(c, ITEM_ndmMachineTypeColor, 0);
    EXPECT_EQ(RuleGetControlDisabled(c, color, colour), 1);
    ItmSetRaw(c, ITEM_ndmMachineTypeColor, 1);
    EXPECT_EQ(RuleGetControlDisabled(c, color, colour), 0);
    EXPECT_EQ(RuleGetControlDisabled(c, color, Option("DMCOLOR_MONOCHROME")), 0);
}

TEST_F(ShippedRules, ConversionRulesAndPaperBuiltIns)
{
    // The device-mode conversion rule set puts an impossible scale back to its default.
    ItmSetRaw(c, ITEM_ndmScaleH, 900);
    const ItemNameEntry *convert = ItmFindNameEntry("NPD_ConvertDevmode");
    ASSERT_TRUE(convert);
    EXPECT_EQ(RuleRunExclusiveActions(convert->keywordId, 0, c), 0);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmScaleH), 100u);

    // Automatic output paper from A4: the scale follows the papers (A3 at 600 dpi).
    ItmSetRaw(c, ITEM_dmOrientation, 1);
    ItmSetValue(c, ITEM_dmPaperSize, Option("DMPAPERSIZE_A4"));
    ItmSetRaw(c, ITEM_ndmOutPaperSize, 1025);
    DlgRunBuiltInFunc(c, 1);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmSrcPaperWidthDot), 4961u);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmDstPaperWidthDot), 7016u);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmScaleH), 141u);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmScaleV), 141u);
}

TEST_F(ShippedRules, TheCapabilityBlockFollowsTheOptions)
{
    ItmSetRaw(c, ITEM_ndmSourceOptionTypeDuplex, 1);
    ASSERT_EQ(DmBuildCapsBlock(c), 1);
    const uint8_t *caps = (const uint8_t *)c->settings + DM_COMMON_CAPS_OFFSET;
    EXPECT_EQ(caps[1], 7);
    EXPECT_EQ(caps[7] & 0x02, 0x02);
    EXPECT_EQ(caps[10] & 0x06, 0x06); // 600 and 1200 dpi
}

} // namespace
