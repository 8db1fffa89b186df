// Rules of small model files: item and option states, alerts, answers and action lists.
#include "rules_fixture.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "rule.h"
#include <gtest/gtest.h>

namespace {

TEST(ModelRules, DisabledHiddenAndLockRulesOfItemsAndOptions)
{
    RulesContext r(L"states.dat");
    DriverContext *c = r.ctx;
    ASSERT_TRUE(c->compiled);
    const ItemNode *media = r.Node(ITEM_ndmMediaType);
    ASSERT_TRUE(media && media->rules);
    uint16_t ohp = RulesContext::Option("NDMMEDIATYPE_OHP");
    uint16_t plain = RulesContext::Option("NDMMEDIATYPE_PLAIN");
    ASSERT_NE(ohp, 0);

    struct Case {
        const char *what;
        int color, duplex, landscape;
        int itemDisabled, itemHidden, itemLocked, ohpDisabled, ohpHidden, ohpLocked;
    } cases[] = {
        {"nothing set", 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"colour", 1, 0, 0, 1, 0, 0, 0, 0, 1},
        {"duplex", 0, 1, 0, 0, 0, 1, 1, 0, 0},
        {"landscape", 0, 0, 1, 0, 1, 0, 0, 1, 0},
        {"all", 1, 1, 1, 1, 1, 1, 1, 1, 1},
    };
    for (const Case &k : cases) {
        ItmSetRaw(c, ITEM_dmColor, k.color ? 2 : 1);
        ItmSetRaw(c, ITEM_ndmFuncSelectDuplex, k.duplex);
        ItmSetRaw(c, ITEM_dmOrientation, k.landscape ? 2 : 1);
        EXPECT_EQ(RuleIsDisabled(media, 0, c), k.itemDisabled) << k.what;
        EXPECT_EQ(RuleIsHidden(media, 0, c), k.itemHidden) << k.what;
        EXPECT_EQ(RuleIsLocked(media, 0, c), k.itemLocked) << k.what;
        EXPECT_EQ(RuleIsDisabled(media, ohp, c), k.ohpDisabled) << k.what;
        EXPECT_EQ(RuleIsHidden(media, ohp, c), k.ohpHidden) << k.what;
        EXPECT_EQ(RuleIsLocked(media, ohp, c), k.ohpLocked) << k.what;
        // An option without an entry of its own has no rules.
        EXPECT_EQ(RuleIsDisabled(media, plain, c) | RuleIsHidden(media, plain, c) | RuleIsLocked(media, plain, c), 0) << k.what;
        EXPECT_EQ(r.Depth(), 0);
    }
    // Nodes without rules and null nodes answer 0.
    ItmSetRaw(c, ITEM_dmColor, 2);
    EXPECT_EQ(RuleIsDisabled(r.Node(ITEM_dmColor), 0, c), 0);
    EXPECT_EQ(RuleIsDisabled(nullptr, 0, c), 0);
    EXPECT_EQ(RuleIsHidden(nullptr, ohp, c), 0);
    EXPECT_EQ(RuleIsLocked(nullptr, 0, c), 0);
    // The unblocked-node lookup now sees the disabled rule (colour) but no hidden one.
    ItmSetRaw(c, ITEM_dmOrientation, 1);
    EXPECT_EQ(RuleFindUnblockedNode(ITEM_ndmMediaType, c, 1), nullptr);
    EXPECT_EQ(RuleFindUnblockedNode(ITEM_ndmMediaType, c, 2), media);
}

struct ActionModel : testing::Test {
    RulesContext r{L"actions.dat"};
    DriverContext *c = r.ctx;
    void SetUp() override { ASSERT_TRUE(c->compiled); }
};

TEST_F(ActionModel, EveryTrueEntryRunsInOrder)
{
    const ItemNode *media = r.Node(ITEM_ndmMediaType);
    ASSERT_TRUE(media);
    ItmSetValue(c, ITEM_ndmMediaType, RulesContext::Option("NDMMEDIATYPE_OHP"));
    ItmSetRaw(c, ITEM_ndmFuncSelectDuplex, 1);
    ItmSetRaw(c, ITEM_dmDuplex, 2);
    EXPECT_EQ(RuleRunActions(media, c), 0);
    // The first entry turned duplex off; the second, under the same condition, still ran
    // (the condition was true) and set plain paper.
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmFuncSelectDuplex), 0u);
    EXPECT_EQ(ItmGetRaw(c, ITEM_dmDuplex), 1u);
    EXPECT_EQ(ItmGetValue(c, ITEM_ndmMediaType), RulesContext::Option("NDMMEDIATYPE_PLAIN"));
    // Now the condition is false: nothing runs.
    ItmSetRaw(c, ITEM_ndmFuncSelectDuplex, 1);
    EXPECT_EQ(RuleRunActions(media, c), 0);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmFuncSelectDuplex), 1u);
    EXPECT_EQ(r.Depth(), 0);
    EXPECT_EQ(RuleRunActions(nullptr, c), 0);
}

TEST_F(ActionModel, APageActionEndsTheRunAndBuiltInsStoreNothing)
{
    const ItemNode *color = r.Node(ITEM_dmColor);
    ASSERT_TRUE(color && color->rules);
    // The shipped page table names no pages yet: make the first action a page action here.
    TransactEntry *t = (TransactEntry *)(uintptr_t)color->rules->actions;
    ASSERT_TRUE(t);
    ActionEntry *a = (ActionEntry *)(uintptr_t)t->action;
    ASSERT_TRUE(a);
    a->targetKind = 1;
    a->targetId = 1002;
    ItmSetRaw(c, ITEM_dmColor, 2);
    ItmSetRaw(c, ITEM_ndmScaleH, 100);
    EXPECT_EQ(RuleRunActions(color, c), 1002);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmScaleH), 100u); // the second entry did not run

    // An action on the built-in function item runs function 2 (raises bit 28) instead of
    // storing its value.
    ItmClearChangeFlags(c, 0xFFFFFFFFu);
    ItmSetRaw(c, ITEM_wdmBuiltInFunc, 0);
    EXPECT_EQ(RuleRunActions(r.Node(ITEM_ndmScaleH), c), 0);
    EXPECT_TRUE(ItmGetChangeFlags(c) & 0x10000000u);
    EXPECT_EQ(ItmGetRaw(c, ITEM_wdmBuiltInFunc), 0u);
}

TEST_F(ActionModel, AlertsAndTheirAnswers)
{
    const ItemNode *media = r.Node(ITEM_ndmMediaType);
    const ItemNode *color = r.Node(ITEM_dmColor);
    uint16_t ohp = RulesContext::Option("NDMMEDIATYPE_OHP");
    const MessageRow *duplexMessage = ItmFindMessageByName(nullptr, "NPD_DuplexSetMessage");
    ASSERT_TRUE(duplexMessage);
    ItmSetValue(c, ITEM_ndmMediaType, RulesContext::Option("NDMMEDIATYPE_PLAIN"));
    EXPECT_EQ(RuleGetResultValue(media, c), 0u);
    ItmSetValue(c, ITEM_ndmMediaType, ohp);
    EXPECT_EQ(RuleGetResultValue(media, c), (uint32_t)(uint16_t)duplexMessage->key);
    ItmSetRaw(c, ITEM_dmColor, 1);
    EXPECT_EQ(RuleGetResultValue(color, c), 0u);
    EXPECT_EQ(RuleGetResultValue(nullptr, c), 0u);

    const AlertEntry *alert = RuleFindTrueCondition((const AlertEntry *)(uintptr_t)media->rules->alerts, c);
    ASSERT_TRUE(alert);
    // OK (button key 1) turns duplex off; no page is found, so no focus is set.
    ItmSetRaw(c, ITEM_ndmFuncSelectDuplex, 1);
    EXPECT_EQ(RuleRunActionsAndFocus(media, alert, 1, c), 0);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmFuncSelectDuplex), 0u);
    // Cancel (2) runs its own list; a key without an answer runs nothing.
    ItmClearChangeFlags(c, 0xFFFFFFFFu);
    EXPECT_EQ(RuleApplyActionsAndFocus(alert, 2, c), 0);
    EXPECT_TRUE(ItmGetChangeFlags(c) & 0x10000000u);
    ItmSetRaw(c, ITEM_ndmFuncSelectDuplex, 1);
    EXPECT_EQ(RuleApplyActionsAndFocus(alert, 7, c), 0);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmFuncSelectDuplex), 1u);
    EXPECT_EQ(RuleApplyActionsAndFocus(nullptr, 1, c), 0);
}

// The free-size lookups try a type for their own length and leave no trace of it.
TEST(ModelRules, NodeLookupsMarkNothing)
{
    RulesContext r(L"states.dat");
    DriverContext *c = r.ctx;
    ItemRecord *rec = nullptr;
    ItmSetRaw(c, ITEM_wdmInputFreeSizeType, 2);
    ItmGetRaw(c, ITEM_wdmInputFreeSizeType, &rec);
    ASSERT_TRUE(rec);
    rec->marks &= ~ITM_MARK_A_MASK;
    c->work->settingsChanged = 0;
    c->work->changeFlags = 0x20;
    RuleFindNodeForItem(ITEM_ndmPaperFreeSizeWidth, c);
    RuleFindNodeForItem(ITEM_ndmPaperFreeSizeLength, c);
    EXPECT_EQ(ItmGetRaw(c, ITEM_wdmInputFreeSizeType), 2u);
    EXPECT_EQ(ITM_MARK_A(rec->marks), 0u);
    EXPECT_EQ(c->work->settingsChanged, 0);
    EXPECT_EQ(c->work->changeFlags, 0x20u);
}

} // namespace
