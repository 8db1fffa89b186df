// The option list module on a context of the test queue: options switched with the items their
// rules set, gated options, and the tray list whose trays follow the installed options.
#include "setup_fixture.h"
#include "module_pages.h"
#include "ucf_option_list.h"
#include "ucf_chapter.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "itm_tables.h"
#include "mdl_image.h"
#include "rule.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

struct OptionList : SetupTest {
    void SetUp() override
    {
        SetupTest::SetUp();
        // The tray list lists the options of the input tray.
        PutModuleControl(ctx, UCF_OPT_LIST_PAGE, UCF_OPT_LIST_TRAYS, ITEM_dmDefaultSource, 105);
    }
    ItmRaw Value(uint16_t id) { return ItmGetValue(ctx, id); }
    void SetValue(uint16_t id, ItmRaw v) { ItmSetValue(ctx, id, v); }
    uint32_t Switch(uint16_t key)
    {
        const OptionRuleRow *row = UcfOptListFindRule(key, 0);
        EXPECT_NE(row, nullptr) << key;
        return row ? UcfOptListSwitch(ctx, row) : 0;
    }
    ControlDescriptor *TrayList()
    {
        PageDescriptor *page = ItmFindPage(ctx, UCF_OPT_LIST_PAGE);
        return page ? ItmFindControl(ctx, page, UCF_OPT_LIST_TRAYS) : nullptr;
    }
    // The trays the list would show, in order.
    std::vector<uint16_t> Trays()
    {
        std::vector<uint16_t> out;
        UcfOptListWalkTrays(ctx, TrayList(),
                            [](DriverContext *, uint16_t value, int, void *data) {
                                ((std::vector<uint16_t> *)data)->push_back(value);
                            },
                            &out);
        return out;
    }
};

TEST_F(OptionList, SwitchingSetsTheRulesItems)
{
    struct Case {
        const char *name;
        std::vector<std::pair<uint16_t, ItmRaw>> before;
        uint16_t key;
        uint32_t flags;
        std::vector<std::pair<uint16_t, ItmRaw>> after;
    };
    const Case cases[] = {
        {"large-capacity tray on brings the bank", {{ITEM_ndmSourceOptionTypeLCT1, 0}, {ITEM_ndmSourceOptionTypeBank, 0}},
         421, UCF_OPT_LIST_REBUILD_TRAYS | UCF_OPT_LIST_REPAINT,
         {{ITEM_ndmSourceOptionTypeLCT1, 1}, {ITEM_ndmSourceOptionTypeBank, 1}}},
        {"bank off takes the large-capacity tray", {{ITEM_ndmSourceOptionTypeLCT1, 1}, {ITEM_ndmSourceOptionTypeBank, 1}},
         273, UCF_OPT_LIST_REBUILD_TRAYS | UCF_OPT_LIST_REPAINT,
         {{ITEM_ndmSourceOptionTypeLCT1, 0}, {ITEM_ndmSourceOptionTypeBank, 0}}},
        {"duplex unit on", {{ITEM_ndmSourceOptionTypeDuplex, 0}}, 146, UCF_OPT_LIST_REPAINT,
         {{ITEM_ndmSourceOptionTypeDuplex, 1}}},
        {"one finisher clears the others",
         {{ITEM_ndmOutputOptionTypeFin2000NA, 0}, {ITEM_ndmOutputOptionTypeFinBF, 1}, {ITEM_ndmOutputOptionType15, 1},
          {ITEM_ndmOutputOptionTypeFin2000EU, 1}},
         13734, UCF_OPT_LIST_REPAINT,
         {{ITEM_ndmOutputOptionTypeFin2000NA, 1}, {ITEM_ndmOutputOptionTypeFinBF, 0}, {ITEM_ndmOutputOptionType15, 0},
          {ITEM_ndmOutputOptionTypeFin2000EU, 0}}},
        {"telephone line without the remote unit is gated",
         {{ITEM_ndmOutputOptionTypeRemote, 0}, {ITEM_ndmOutputOptionTypeTelLine4, 0}}, 285, 0,
         {{ITEM_ndmOutputOptionTypeTelLine4, 0}}},
        {"telephone line with the remote unit",
         {{ITEM_ndmOutputOptionTypeRemote, 1}, {ITEM_ndmOutputOptionTypeTelLine4, 0}}, 285, UCF_OPT_LIST_REPAINT,
         {{ITEM_ndmOutputOptionTypeTelLine4, 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (auto &p : c.before)
            SetValue(p.first, p.second);
        EXPECT_EQ(Switch(c.key), c.flags);
        for (auto &p : c.after)
            EXPECT_EQ(Value(p.first), p.second) << "item " << p.first;
    }
    EXPECT_EQ(UcfOptListFindRule(9999, 0), nullptr);
    EXPECT_EQ(UcfOptListFindRule(0, 0), nullptr);
}

TEST_F(OptionList, TrayListFollowsTheInstalledOptions)
{
    ControlDescriptor *list = TrayList();
    ASSERT_NE(list, nullptr);
    const ItemNode *node = list->node ? list->node : RuleGetKeywordNode(ctx, (uint32_t)list->keywordId);
    ASSERT_NE(node, nullptr);
    std::vector<uint16_t> all;
    for (const OptionRecord *o = (const OptionRecord *)node->values; o; o = RuleGetNodeOptions(node, o))
        all.push_back((uint16_t)RuleGetNodeValue(node, o, nullptr));
    ASSERT_FALSE(all.empty());

    // With every source option installed, then with the bank switched off: the trays the rules
    // now refuse leave the list and are marked not installed.
    SetValue(ITEM_ndmSourceOptionTypeBank, 1);
    SetValue(ITEM_ndmSourceOptionTypeLCT1, 1);
    SetValue(ITEM_ndmSourceOptionTypeManual, 1);
    std::vector<uint16_t> full = Trays();
    ASSERT_FALSE(full.empty());
    EXPECT_EQ(ItmGetControlValue(ctx, list), (ItmRaw)full[0]);
    uint32_t flags = Switch(273);
    EXPECT_TRUE(flags & UCF_OPT_LIST_REBUILD_TRAYS);
    std::vector<uint16_t> fewer = Trays();
    EXPECT_LT(fewer.size(), full.size());
    // A tray that left the list is marked not installed, unless a value substitution row keeps
    // it present through its substitute.
    std::vector<uint32_t> kept;
    for (uint16_t v : fewer)
        kept.push_back(UcfChapterTrayIndexOf(v));
    for (uint16_t v : full) {
        // Trays without an index of their own share index 0 with the others.
        uint32_t n = UcfChapterTrayIndexOf(v);
        if (std::find(fewer.begin(), fewer.end(), v) != fewer.end() ||
            std::find(kept.begin(), kept.end(), n) != kept.end())
            continue;
        bool substituted = false;
        for (const ValueSubstitutionRow *r = ItmGetValueSubstitutionTable(); r && r->value; r++)
            substituted |= r->value == v || r->substitute == v;
        SCOPED_TRACE(v);
        EXPECT_EQ(Raw((uint16_t)(ITEM_ndmTrayField0 + UcfChapterTrayIndexOf(v))), substituted ? 1u : 0u);
    }
    for (uint16_t v : fewer)
        EXPECT_EQ(Raw((uint16_t)(ITEM_ndmTrayField0 + UcfChapterTrayIndexOf(v))), 1u) << v;
    // Switched on again, the trays come back.
    Switch(421);
    EXPECT_EQ(Trays(), full);
    for (uint16_t v : full)
        EXPECT_EQ(Raw((uint16_t)(ITEM_ndmTrayField0 + UcfChapterTrayIndexOf(v))), 1u) << v;
}

} // namespace
