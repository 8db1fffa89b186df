// The common settings block: codes of an incoming device mode turned into items of that device
// mode, and the capability block built from the current settings.
#include "rules_fixture.h"
#include "dm.h"
#include "dm_common.h"
#include "dm_merge.h"
#include "itm_ids.h"
#include "val_conditions.h"
#include <gtest/gtest.h>
#include <string.h>
#include <vector>

namespace {

// Checks that code bytes in a device mode's common block become item values of that same device
// mode, and that the capability block follows the current settings. SetUp stores starting values
// and takes two copies of the context's settings: incoming, which is handed to DmApplyCommonBlock,
// and before, the reference. Apply rebuilds incoming from before, writes the codes, makes the call
// and compares the context's own settings with before; In then reads the results out of incoming.
// The capability and member tests leave the copies aside and work on the context directly.
struct CommonBlock : testing::Test {
    // r must stay above c: members are initialised in declaration order and c is taken from r.
    RulesContext r;
    DriverContext *c = r.ctx;
    // The parentheses give a zeroed buffer of DM_DEVMODE_SIZE bytes; in braces the size would be
    // read as an element.
    std::vector<uint8_t> incoming = std::vector<uint8_t>(DM_DEVMODE_SIZE);
    std::vector<uint8_t> before = std::vector<uint8_t>(DM_DEVMODE_SIZE);
    void SetUp() override
    {
        // These go into the context before the copies are made, so incoming and before also start
        // with orientation 1 and scale 100.
        ItmSetRaw(c, ITEM_dmOrientation, 1);
        ItmSetRaw(c, ITEM_ndmScaleH, 100);
        ItmSetRaw(c, ITEM_ndmDuplexType, 1);
        memcpy(incoming.data(), c->settings, DM_DEVMODE_SIZE);
        memcpy(before.data(), c->settings, DM_DEVMODE_SIZE);
    }
    uint8_t *Block() { return incoming.data() + DM_COMMON_BLOCK_OFFSET; }
    // Raw value of an item in the incoming device mode.
    ItmRaw In(uint16_t id) { return ItmLoadBlockRaw((const SettingsBlock *)incoming.data(), ItmFindRecord(c, id)); }
    // Each pair is an offset in the block and the code to put there. A failing ASSERT leaves this
    // function but not the calling test, whose own checks still run.
    void Apply(std::vector<std::pair<int, int>> bytes, uint8_t orientation = 1)
    {
        // Starting again from before keeps the codes of one case from leaking into the next.
        memcpy(incoming.data(), before.data(), DM_DEVMODE_SIZE);
        incoming[76] = orientation; // dmOrientation
        // Without this byte the block is ignored, as in AnInvalidBlockChangesNothing.
        Block()[1] = 1;
        for (auto &b : bytes)
            Block()[b.first] = (uint8_t)b.second;
        ASSERT_EQ(DmApplyCommonBlock(c, incoming.data()), 1);
        // The context's own device mode is as it was.
        for (uint32_t i = 0; i < DM_DEVMODE_SIZE; i++)
            ASSERT_EQ(((uint8_t *)c->settings)[i], before[i]) << "byte " << i;
    }
};

TEST_F(CommonBlock, AnInvalidBlockChangesNothing)
{
    // The same code 3 gives duplex type 2 in the table further down, so it is byte 1, left as
    // copied, that stops it here. The call still returns 1: an ignored block is no error.
    Block()[2] = 3;
    std::vector<uint8_t> expected = incoming;
    EXPECT_EQ(DmApplyCommonBlock(c, incoming.data()), 1);
    EXPECT_EQ(incoming, expected);
    EXPECT_EQ(c->work->mergeFlags & DM_MERGE_COMMON_APPLIED, 0u);
}

TEST_F(CommonBlock, CodesBecomeItemsOfTheIncomingDeviceMode)
{
    // The scale spans two bytes, low one first: 16389 is 0x4005, so byte 10 gets 5 and byte 11
    // gets 64, and the named step comes out as 88. A plain 150 fits in byte 10 and is taken as the
    // percentage itself.
    struct Case {
        const char *what;
        std::vector<std::pair<int, int>> bytes;
        std::vector<std::pair<uint16_t, int64_t>> expect;
    } cases[] = {
        {"duplex type 2", {{2, 3}}, {{ITEM_ndmFuncSelectDuplex, 1}, {ITEM_ndmDuplexType, 2}, {ITEM_ndmZettora, 0}}},
        {"duplex off", {{2, 1}}, {{ITEM_ndmFuncSelectDuplex, 0}}},
        {"sort type 4 sets collate", {{3, 3}}, {{ITEM_ndmFuncSelectSort, 1}, {ITEM_ndmSortType, 4}, {ITEM_dmCollate, 1}}},
        {"sort code 0 still sets collate from the function", {{3, 0}}, {{ITEM_dmCollate, 0}}},
        {"punch", {{4, 4}}, {{ITEM_ndmFuncSelectPunch, 1}, {ITEM_ndmPunchType, 3}}},
        {"staple", {{5, 8}}, {{ITEM_ndmFuncSelectStaple, 1}, {ITEM_ndmStapleType, 65}}},
        {"output tray", {{6, 7}}, {{ITEM_ndmOutputTrayID, 17}}},
        {"shift tray without a finisher", {{6, 14}}, {{ITEM_ndmOutputTrayID, 0}}},
        {"resolution", {{7, 3}}, {{ITEM_ndmDstResolutionW, 1200}}},
        {"print area", {{8, 2}}, {{ITEM_ndmExtPrintArea, 1}}},
        {"scale 88", {{10, 16389 & 0xFF}, {11, 16389 >> 8}}, {{ITEM_ndmFuncSelectScale, 1}, {ITEM_ndmScaleType, 1}, {ITEM_ndmScaleH, 88}}},
        {"scale 150", {{10, 150}}, {{ITEM_ndmScaleH, 150}}},
        {"2-up by orientation", {{12, 2}}, {{ITEM_ndmFuncSelectNup, 1}, {ITEM_ndmNUPPOSTKind, 1}, {ITEM_ndmNUPType, 1}}},
        {"4-up", {{12, 6}}, {{ITEM_ndmNUPPOSTKind, 2}, {ITEM_ndmNUPType, 37}}},
        {"output paper", {{13, 10}}, {{ITEM_ndmOutPaperSize, 43}}},
    };
    for (const Case &k : cases) {
        Apply(k.bytes);
        for (auto &e : k.expect)
            EXPECT_EQ((int64_t)In(e.first), e.second) << k.what << " item " << e.first;
    }
    // Tested after the loop, so it shows that some case set the flag, not which one.
    EXPECT_TRUE(c->work->mergeFlags & DM_MERGE_COMMON_APPLIED);
    // 2-up in landscape takes the other order.
    Apply({{12, 2}}, 2);
    EXPECT_EQ(In(ITEM_ndmNUPType), 3u);
}

// Codes outside a field's list and scales beyond the named steps are refused: the items stay.
TEST_F(CommonBlock, UnknownCodesLeaveTheItems)
{
    // Nonzero values make a refused code that wrongly stored 0 show up as a change.
    ItmSetRaw(c, ITEM_ndmOutputTrayID, 2);
    ItmSetRaw(c, ITEM_ndmOutPaperSize, 9);
    // before has to be taken again after the two stores; otherwise Apply would find the context
    // different from it and fail.
    memcpy(before.data(), c->settings, DM_DEVMODE_SIZE);
    Apply({{2, 9}, {3, 9}, {4, 9}, {5, 40}, {6, 30}, {7, 9}, {8, 7}, {10, 0xFF}, {11, 0xFF}, {12, 9}, {13, 16}});
    const uint16_t kept[] = {ITEM_ndmFuncSelectDuplex, ITEM_ndmDuplexType, ITEM_ndmFuncSelectSort, ITEM_ndmSortType,
                             ITEM_ndmFuncSelectPunch, ITEM_ndmPunchType, ITEM_ndmFuncSelectStaple, ITEM_ndmStapleType,
                             ITEM_ndmOutputTrayID, ITEM_ndmDstResolutionW, ITEM_ndmExtPrintArea, ITEM_ndmFuncSelectScale,
                             ITEM_ndmScaleType, ITEM_ndmScaleH, ITEM_ndmFuncSelectNup, ITEM_ndmNUPType, ITEM_ndmOutPaperSize};
    for (uint16_t id : kept)
        EXPECT_EQ(In(id), ItmLoadBlockRaw((const SettingsBlock *)before.data(), ItmFindRecord(c, id))) << id;
    // A scale code of 0 is also refused, so the 100 from SetUp stays.
    Apply({{10, 0}, {11, 0}});
    EXPECT_EQ(In(ITEM_ndmScaleH), 100u);
}

TEST_F(CommonBlock, CapabilityBlock)
{
    // The literal holds 32 bytes, none of them 0, so it is not cut short as text. The build must
    // leave 32 zero bytes at the block's offset.
    ItmSetRaw(c, ITEM_ndmNcomMember, (ItmRaw)(uintptr_t)"\x01\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f"
                                                       "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f");
    ASSERT_EQ(DmBuildCapsBlock(c), 1);
    // caps points into the live settings, so the checks after the second build read the new bytes
    // through the same pointer.
    const uint8_t *caps = (const uint8_t *)c->settings + DM_COMMON_CAPS_OFFSET;
    const uint8_t *member = (const uint8_t *)c->settings + DM_COMMON_BLOCK_OFFSET;
    for (int i = 0; i < 32; i++)
        EXPECT_EQ(member[i], 0) << i;
    EXPECT_EQ(caps[1], 0);     // no duplex unit
    EXPECT_EQ(caps[2], 0);     // no sorting without disk or finisher
    EXPECT_EQ(caps[3], 3);
    EXPECT_EQ(caps[7] & 0x02, 0x02);
    EXPECT_EQ(caps[11], 1);
    EXPECT_EQ(caps[12], 63);
    EXPECT_EQ(caps[17], 1);
    // A4 and A3 are output papers without a manual feed; A6 needs it.
    EXPECT_EQ(caps[13] & 0x03, 0x03);
    EXPECT_EQ(caps[13] & 0x08, 0);

    // Adding the units and building again must raise the bits that were 0 above, such as the
    // manual feed's 0x08 in byte 13.
    ItmSetRaw(c, ITEM_ndmSourceOptionTypeDuplex, 1);
    ItmSetRaw(c, ITEM_ndmOutputOptionTypeHDD, 1);
    ItmSetRaw(c, ITEM_ndmSourceOptionTypeManual, 1);
    ItmSetRaw(c, ITEM_ndmOutputOptionTypeFin2000NoPunch, 1);
    ASSERT_EQ(DmBuildCapsBlock(c), 1);
    EXPECT_EQ(caps[1], 7);
    EXPECT_EQ(caps[2], 0x07);  // sort 1, 4 and 6
    // 0xC3 covers bits 0, 1, 6 and 7; bits 2 to 5 are left unchecked.
    EXPECT_EQ(caps[5] & 0xC3, 0xC3); // 34, 33, 65, 67
    EXPECT_EQ(caps[13] & 0x08, 0x08);
}

TEST_F(CommonBlock, MembersAndTheirActions)
{
    // The result is a bit mask naming the member that was set, here bit 0 and then bit 18. An item
    // that is no member gives 0 and is not stored, as dmColor shows.
    EXPECT_EQ(DmSetCommonMember(c, ITEM_ndmZettora, 0), 1u);
    EXPECT_EQ(DmSetCommonMember(c, ITEM_ndmExtPrintArea, 1), 1u << 18);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmExtPrintArea), 1u);
    EXPECT_EQ(DmSetCommonMember(c, ITEM_dmColor, 2), 0u);
    EXPECT_EQ(ItmGetRaw(c, ITEM_dmColor), 0u);
    DmRunCommonMemberActions(c, 0xFFFFFFFFu); // no model: nothing to run
}

} // namespace
