// Item attribute flags and the fixed wiring of items and controls.
#include "hand_context.h"
#include "dlg_attr.h"
#include "dlg_types.h"
#include "itm_ids.h"
#include "mem.h"
#include <gtest/gtest.h>
#include <string.h>
#include <vector>

namespace {

uint16_t KeywordOf(DriverContext *ctx, uint16_t item)
{
    return (uint16_t)ItmFindRecord(ctx, item)->keywordId;
}

TEST(ItemAttributes, RefreshClassesAndLengthMarks)
{
    HandContext h;
    DlgInitAttributeFlags(h.ctx);
    EXPECT_EQ(ItmSetRaw(h.ctx, 7, 2), 0x1030000u);
    EXPECT_EQ(ItmGetChangeFlags(h.ctx), 0x1030000u);
    ItmRaiseChangeFlags(h.ctx, 0);
    EXPECT_EQ(ItmSetRaw(h.ctx, 98, 1200), 0u); // a margin raises nothing
    EXPECT_EQ(ItmFindRecord(h.ctx, 98)->attributes, ITM_ATTR_LENGTH_1200);
    EXPECT_EQ(ItmFindRecord(h.ctx, 10062)->attributes, 0x1130000u);
    EXPECT_EQ(ItmFindRecord(h.ctx, 10206)->attributes, 0x1030000u);
    EXPECT_EQ(ItmFindRecord(h.ctx, 10207)->attributes, 0u);
    EXPECT_EQ(ItmFindRecord(h.ctx, 57)->attributes, 0u);
}

TEST(ItemAttributes, PresetTableAndSharedPlaces)
{
    HandContext h;
    DlgInitAttributeFlags(h.ctx);
    ItmSetRaw(h.ctx, 37, (ItmRaw)0xFFFFFFFFu);
    EXPECT_EQ(ItmGetValue(h.ctx, 37), 118u);
    ItmSetRaw(h.ctx, 37, 15);
    EXPECT_EQ(ItmGetValue(h.ctx, 37), 134u);

    ItmSetRaw(h.ctx, 957, 66);
    EXPECT_EQ(ItmGetRaw(h.ctx, 121), 66u);
    ItmSetRaw(h.ctx, 121, 33);
    EXPECT_EQ(ItmGetRaw(h.ctx, 957), 33u);
    ItmSetRaw(h.ctx, 343, 2);
    EXPECT_EQ(ItmGetRaw(h.ctx, 1163), 2u);
    EXPECT_EQ(ItmGetRaw(h.ctx, 1164), 2u);
    // the work item keeps its own value table
    EXPECT_NE(ItmFindRecord(h.ctx, 957)->info->values, ItmFindRecord(h.ctx, 121)->info->values);
}

// A page table with the controls the wiring names.
struct Pages {
    std::vector<PageDescriptor> pages;
    std::vector<std::vector<ControlDescriptor>> controls;
    void Add(uint16_t pageId, std::vector<ControlDescriptor> list)
    {
        controls.push_back(list);
        PageDescriptor p = {};
        p.pageId = pageId;
        pages.push_back(p);
    }
    PageTable table = {};
    PageTable *Bind()
    {
        for (size_t i = 0; i < pages.size(); i++) {
            pages[i].controls = controls[i].data();
            pages[i].controlCount = (uint16_t)controls[i].size();
        }
        table.count = (uint16_t)pages.size();
        table.pages = pages.data();
        return &table;
    }
};

ControlDescriptor Control(uint16_t id, int16_t keyword, int16_t type = 0, void *typeData = nullptr)
{
    ControlDescriptor c = {};
    c.controlId = id;
    c.keywordId = keyword;
    c.controlType = type;
    c.typeData = typeData;
    return c;
}

TEST(ItemAttributes, ControlsAreWiredTogether)
{
    HandContext h;
    int16_t paperKw = (int16_t)KeywordOf(h.ctx, 8);
    int16_t presetKw = (int16_t)KeywordOf(h.ctx, 37);
    int16_t brightKw = (int16_t)KeywordOf(h.ctx, 138);
    uint16_t balance[9] = {1, 0, 0, 2640, 0, 0, 0, 0, 0};  // entry 3 names control 2640
    // The watermark block of the shipped table's settings preview (the block is made once for the
    // process, from whichever context comes first: all of them carry the shipped one).
    uint16_t mark[15] = {};
    const void *shipped = nullptr;
    for (uint16_t i = 0; i < g_pageTemplate.count; i++)
        for (uint16_t c = 0; g_pageTemplate.pages[i].pageId == 1002 && c < g_pageTemplate.pages[i].controlCount; c++)
            if (g_pageTemplate.pages[i].controls[c].controlId == 2039)
                shipped = g_pageTemplate.pages[i].controls[c].typeData;
    ASSERT_NE(shipped, nullptr);
    memcpy(mark, shipped, sizeof mark);
    ASSERT_EQ(mark[0], 8);
    uint16_t otherMark[15] = {8, 1, 2, 3};
    Pages pages;
    pages.Add(1002, {Control(2036, paperKw), Control(2041, 0), Control(2039, 0, 0, mark),
                     Control(2038, 0), Control(2036, 0, 45)});
    pages.Add(1003, {Control(2078, 0, 45), Control(2039, 0, 0, otherMark)});
    pages.Add(1007, {Control(2139, presetKw), Control(2145, (int16_t)KeywordOf(h.ctx, 1112))});
    pages.Add(1038, {Control(2249, 0, 0, balance), Control(2640, brightKw)});
    pages.Add(1039, {Control(2667, 0)});
    pages.Add(1040, {Control(2667, 0)});
    h.ctx->pages = pages.Bind();
    PageDescriptor *p1002 = &pages.pages[0];
    p1002->controls[3].flags = 1;
    p1002->controls[1].flags = 1;

    DlgInitAttributeFlags(h.ctx);
    EXPECT_EQ(p1002->controls[1].flags, 0x100000u);            // set
    EXPECT_EQ(p1002->controls[3].flags, 0x2000001u);           // added
    EXPECT_EQ(p1002->controls[4].flags, 0x4000000u);           // by type and ID
    EXPECT_EQ(pages.pages[4].controls[0].flags, 0x800000u);    // only on page 1039
    EXPECT_EQ(pages.pages[5].controls[0].flags, 0u);
    EXPECT_EQ(pages.pages[1].controls[0].keywordId, paperKw);  // edits the paper size too
    EXPECT_NE(ITM_MARK_B(ItmFindRecord(h.ctx, 1112)->marks), 0u);

    // The balance block names items, its empty entries the default colour items.
    ASSERT_NE(pages.pages[3].controls[0].typeData, (void *)balance);
    const uint16_t *b = (const uint16_t *)pages.pages[3].controls[0].typeData;
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[3], 138);
    EXPECT_EQ(b[4], 139);
    EXPECT_EQ(b[8], 143);
    EXPECT_EQ(balance[3], 2640); // the control's own data stays as it was

    // The watermark block: keywords become items, entry 2 the font name item; every
    // control 2039 and the preset controls share it.
    const uint16_t *m = (const uint16_t *)p1002->controls[2].typeData;
    EXPECT_EQ(m[1], ITEM_wdmWmChar);
    EXPECT_EQ(m[2], 945);
    EXPECT_EQ(m[3], ITEM_wdmWmFontStyle);
    EXPECT_EQ(m[13], ITEM_wdmWmOpaque);
    EXPECT_EQ(m[14], ITEM_wdmWmPage);
    EXPECT_EQ(pages.pages[1].controls[1].typeData, (const void *)m);
    EXPECT_EQ(pages.pages[2].controls[0].typeData, (const void *)m);
    ItmSetRaw(h.ctx, 37, (ItmRaw)0xFFFFFFFFu);
    EXPECT_EQ(ItmGetValue(h.ctx, 37), 118u);

    // A second context gets the same shared blocks, filled once for the process.
    HandContext h2;
    uint16_t mark2[15] = {8, 9, 9, 9};
    uint16_t balance2[9] = {1, 0, 0, 0, 0, 0, 0, 0, 0};
    Pages pages2;
    pages2.Add(1002, {Control(2039, 0, 0, mark2)});
    pages2.Add(1038, {Control(2249, 0, 0, balance2)});
    h2.ctx->pages = pages2.Bind();
    DlgInitAttributeFlags(h2.ctx);
    EXPECT_EQ(pages2.pages[0].controls[0].typeData, (const void *)m);
    EXPECT_EQ(pages2.pages[1].controls[0].typeData, (const void *)b);
    EXPECT_EQ(m[1], ITEM_wdmWmChar);
    EXPECT_EQ(b[3], 138);
    h2.ctx->pages = nullptr;
    h.ctx->pages = nullptr;
}

} // namespace
