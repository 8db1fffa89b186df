// The PJL command table and the values it allows: condition chains, administrator locks, the
// N-up lock and the trial of a value on the settings.
#include "rules_fixture.h"
#include "dm.h"
#include "itm_ids.h"
#include "rule.h"
#include "val_conditions.h"
#include "cap.h"
#include "itm_events.h"
#include "mem.h"
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>

namespace {

std::vector<int32_t> Allowed(DriverContext *c, uint16_t item)
{
    int32_t values[64];
    uint32_t count = 0;
    EXPECT_EQ(ValGetAllowedValues(c, item, 64, values, &count), 0);
    return std::vector<int32_t>(values, values + count);
}

TEST(ConditionTable, RowsAndWordsOfTheTable)
{
    const ConditionTable *t = ValGetConditionTable(nullptr);
    ASSERT_EQ(t->count, 48u);
    EXPECT_EQ(ValGetConditionTableCount(nullptr), 48u);
    EXPECT_STREQ(t->rows[0].keyword, "COLLATE");
    EXPECT_STREQ(t->rows[47].keyword, "BOOKLET");
    EXPECT_EQ(t->rows[45].item, 0u);
    EXPECT_EQ(ValGetValueListLength(t->rows[1].values), 20u);
    EXPECT_EQ(ValGetValueListLength(t->rows[28].values), 26u);
    EXPECT_EQ(ValGetValueListLength(nullptr), 0u);
    // The words go to the printer: one spelling per tray, and each paper code with its own name.
    for (uint64_t r = 0; r < t->count; r++) {
        const ConditionValueList *list = t->rows[r].values;
        for (uint64_t k = 0; list && k < list->count; k++) {
            const ConditionValue &v = list->rows[k];
            EXPECT_EQ(strstr(v.pjlText, "FINSHER"), nullptr) << r;
            if (v.driverValue == 14 && strstr(t->rows[r].keyword, "PAPER")) {
                EXPECT_STREQ(v.pjlText, "FOLIO") << r;
            }
            if (v.driverValue == 513) {
                EXPECT_STREQ(v.pjlText, "FOOLSCAP") << r;
            }
        }
    }
    EXPECT_EQ(ValGetLockValueCount(), 8u);
    EXPECT_EQ(ValGetLockValueTable()[0].item, ITEM_dmDefaultSource);
    EXPECT_EQ(ValGetLockValueTable()[3].item, 0);
}

TEST(ConditionTable, FindingRows)
{
    RulesContext r;
    DriverContext *c = r.ctx;
    EXPECT_STREQ(ValFindConditionEntry(c, ITEM_dmDefaultSource, 1)->keyword, "TRAY");
    EXPECT_EQ(ValFindConditionEntry(c, ITEM_dmDefaultSource, 4), nullptr);
    EXPECT_STREQ(ValFindConditionEntry(c, ITEM_ndmPrinterMemory, 4)->keyword, "MEMORYSIZE");
    EXPECT_EQ(ValFindConditionEntry(c, 0, 7), nullptr);
    EXPECT_STREQ(ValFindConditionEntry(c, 723, 1)->keyword, "PUNCHHOLE");
    EXPECT_EQ(ValFindConditionEntry(c, ITEM_ndmMarginOdd + 1000, 7), nullptr);
}

TEST(ConditionTable, AllowedValuesFollowTheInstalledOptionsAndLocks)
{
    RulesContext r;
    DriverContext *c = r.ctx;
    EXPECT_EQ(Allowed(c, ITEM_dmDefaultSource), (std::vector<int32_t>{7, 1, 3}));
    ItmSetRaw(c, ITEM_ndmSourceOptionTypeBank, 1);
    ItmSetRaw(c, ITEM_ndmSourceOptionTypeLCT1, 1);
    EXPECT_EQ(Allowed(c, ITEM_dmDefaultSource), (std::vector<int32_t>{7, 1, 3, 2, 256, 11}));
    ItmSetRaw(c, ITEM_ndmSourceOptionTypeBank, 0);
    ItmSetRaw(c, ITEM_ndmSourceOptionTypeLCT1, 0);

    int32_t two[2] = {-1, -1};
    uint32_t count = 0;
    EXPECT_EQ(ValGetAllowedValues(c, ITEM_dmDefaultSource, 2, two, &count), 1);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(two[0], -1);
    EXPECT_EQ(ValGetAllowedValues(c, ITEM_dmDefaultSource, 0, nullptr, &count), 1);
    EXPECT_EQ(count, 3u);

    // The tray lock narrows the list to the locked tray, unless no row has that value.
    ItmSetRaw(c, ITEM_ndmLock000InfoBitTray, 1);
    ItmSetRaw(c, ITEM_wdmLock001Info, 3);
    EXPECT_EQ(Allowed(c, ITEM_dmDefaultSource), (std::vector<int32_t>{3}));
    ItmSetRaw(c, ITEM_wdmLock001Info, 5);
    EXPECT_EQ(Allowed(c, ITEM_dmDefaultSource), (std::vector<int32_t>{7, 1, 3}));
    ItmSetRaw(c, ITEM_ndmLock000InfoBitTray, 0);

    // Sorting needs the hard disk or a finisher: otherwise only the keep value is left.
    EXPECT_EQ(ValHasAllowedValueList(c, ITEM_ndmSortType), 0);
    EXPECT_EQ(Allowed(c, ITEM_ndmSortType), (std::vector<int32_t>{0}));
    ItmSetRaw(c, ITEM_ndmOutputOptionTypeFin2000NoPunch, 1);
    EXPECT_EQ(ValHasAllowedValueList(c, ITEM_ndmSortType), 1);
    EXPECT_EQ(Allowed(c, ITEM_ndmSortType), (std::vector<int32_t>{4, 0}));

    // Unknown items and rows without a list allow nothing.
    EXPECT_EQ(ValGetAllowedValues(c, 4242, 8, two, &count), 0);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(ValGetAllowedValues(c, ITEM_dmCopies, 8, two, &count), 0);
    EXPECT_EQ(count, 0u);
}

// Stapling (what DC_STAPLE answers) needs a finisher that staples.
TEST(ConditionTable, StaplingNeedsAStaplingFinisher)
{
    RulesContext r;
    DriverContext *c = r.ctx;
    EXPECT_EQ(ValHasAllowedValueList(c, ITEM_ndmStapleType), 0);
    EXPECT_EQ(Allowed(c, ITEM_ndmStapleType), (std::vector<int32_t>{0}));
    ItmSetRaw(c, ITEM_ndmOutputOptionTypeFinBF, 1);
    EXPECT_EQ(ValHasAllowedValueList(c, ITEM_ndmStapleType), 1);
    EXPECT_EQ(Allowed(c, ITEM_ndmStapleType), (std::vector<int32_t>{34, 33, 65, 67, 66, 68, 50, 49, 0}));
}

// Sorting is offered when the allowed sort values are more than the single "off".
TEST(ConditionTable, SortingIsOfferedWhenMoreThanOffIsAllowed)
{
    RulesContext r;
    DriverContext *c = r.ctx;
    struct { uint16_t option; int32_t expected; } cases[] = {
        {0, 0},                                            // no hard disk, no finisher: only off
        {ITEM_ndmOutputOptionTypeHDD, 1},
        {ITEM_ndmOutputOptionTypeFin2000NoPunch, 1},
    };
    for (const auto &k : cases) {
        if (k.option)
            ItmSetRaw(c, k.option, 1);
        EXPECT_EQ(CapCanSort(c), k.expected) << k.option;
        EXPECT_EQ(ItmIsSortAvailable(c), k.expected) << k.option;
        if (k.option)
            ItmSetRaw(c, k.option, 0);
    }
    // No memory for the list: not offered.
    ItmSetRaw(c, ITEM_ndmOutputOptionTypeHDD, 1);
    MemFailNthAlloc(1);
    EXPECT_EQ(CapCanSort(c), 0);
    MemFailNthAlloc(0);
    EXPECT_EQ(CapCanSort(c), 1);
    ItmSetRaw(c, ITEM_ndmOutputOptionTypeHDD, 0);
}

TEST(ConditionTable, TheNupLockAllowsOnlyTheLockedKind)
{
    RulesContext r;
    DriverContext *c = r.ctx;
    EXPECT_EQ(Allowed(c, ITEM_ndmNUPType).size(), 16u);
    ItmSetRaw(c, ITEM_ndmLock000InfoBitNupKind, 1);
    ItmSetRaw(c, ITEM_wdmLock003Info, 2);
    EXPECT_EQ(Allowed(c, ITEM_ndmNUPType), (std::vector<int32_t>{33, 37, 34, 38}));
    // With every kind locked, every value but "off" stays.
    ItmSetRaw(c, ITEM_ndmLock000InfoBitNupKindAll, 1);
    EXPECT_EQ(Allowed(c, ITEM_ndmNUPType).size(), 15u);
}

TEST(ConditionTable, ChainsGroupTheirLinks)
{
    RulesContext r;
    DriverContext *c = r.ctx;
    // {A and B} or C, with A, B, C on three option items.
    ConditionLink linkC = {nullptr, 0, ITEM_ndmSourceOptionTypeLCT1, 1};
    ConditionLink linkB = {&linkC, 0, ITEM_ndmSourceOptionTypeBank, 1};
    ConditionLink linkA = {&linkB, 2, ITEM_ndmSourceOptionTypeDuplex, 1};
    struct { int a, b, cc, holds; } cases[] = {
        {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 1}, {0, 0, 1, 1}, {1, 0, 1, 1}, {1, 1, 1, 1},
    };
    for (const auto &k : cases) {
        ItmSetRaw(c, ITEM_ndmSourceOptionTypeDuplex, k.a);
        ItmSetRaw(c, ITEM_ndmSourceOptionTypeBank, k.b);
        ItmSetRaw(c, ITEM_ndmSourceOptionTypeLCT1, k.cc);
        EXPECT_EQ(ValConditionsHold(c, &linkA), k.holds) << k.a << k.b << k.cc;
    }
    EXPECT_EQ(ValConditionsHold(c, nullptr), 1);

    // The gate walk reads installed options through the device mode's option-support items
    // and passes over links it cannot map.
    ConditionLink unmapped = {nullptr, 0, ITEM_dmColor, 2};
    ConditionLink duplex = {&unmapped, 2, ITEM_ndmSourceOptionTypeDuplex, 1};
    ItmSetRaw(c, ITEM_ndmSourceOptionTypeDuplex, 1);
    ItmSetRaw(c, ITEM_ndmInOptionSupportDuplex, 0);
    EXPECT_EQ(ValConditionsHoldMapped(c, &duplex), 0);
    ItmSetRaw(c, ITEM_ndmInOptionSupportDuplex, 1);
    EXPECT_EQ(ValConditionsHoldMapped(c, &duplex), 1);
}

// A value tried on the settings: the actions that it sets off decide, and nothing of the trial
// stays behind in any area of the settings, in the items' marks or in the change words.
TEST(ConditionTable, TheTrialRestoresEverythingItChanged)
{
    RulesContext r(L"actions.dat");
    DriverContext *c = r.ctx;
    ASSERT_TRUE(c->compiled);
    ItmSetRaw(c, ITEM_ndmMediaType, 0);
    ItmSetRaw(c, ITEM_ndmFuncSelectDuplex, 0);
    SettingsBlock *before = (SettingsBlock *)malloc(DmGetSettingsBlockSize());
    memcpy(before, c->settings, DmGetSettingsBlockSize());
    std::vector<uint64_t> marks;
    for (uint16_t i = 0; i < c->items->count; i++)
        marks.push_back(c->items->records[i].marks);
    c->work->settingsChanged = 0;
    c->work->changeFlags = 0x40;

    ConditionLink duplexOn = {nullptr, 0, ITEM_ndmFuncSelectDuplex, 1};
    ConditionValue plain = {0, 0, "PLAIN", nullptr, &duplexOn, nullptr, 0};
    ConditionValue ohp = {0, 4, "TRANSPARENCY", nullptr, &duplexOn, nullptr, 0};
    ConditionEntry row = {ITEM_ndmMediaType, 0, VAL_TEST_TRIAL, 1, 1, "MEDIATYPE", nullptr, nullptr, nullptr};
    // Plain paper in duplex keeps both settings; a transparency makes the actions undo both.
    EXPECT_EQ(ValTrialTest(c, &row, &plain), 1);
    EXPECT_EQ(ValIsCandidateAllowed(c, &row, &ohp), 0);

    EXPECT_EQ(memcmp(before, c->settings, DmGetSettingsBlockSize()), 0);
    for (uint16_t i = 0; i < c->items->count; i++)
        ASSERT_EQ(c->items->records[i].marks, marks[i]) << c->items->records[i].id;
    EXPECT_EQ(c->work->settingsChanged, 0);
    EXPECT_EQ(c->work->changeFlags, 0x40u);
    free(before);
}

} // namespace
