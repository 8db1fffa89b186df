// The small fixed tables of the model data and the lookups over them.
#include "hand_context.h"
#include "itm_tables.h"
#include "res.h"
#include "geo.h"
#include "val.h"
#include <gtest/gtest.h>
#include <set>

namespace {

// Turns a list into a set for comparison, so order and duplicates are lost. An item without a list
// gives an empty set, which cannot be told apart from an empty list.
static std::set<int32_t> ListOf(int16_t item)
{
    const BuiltinValueList *row = ValFindBuiltinList(item);
    return row ? std::set<int32_t>(row->values, row->values + row->count) : std::set<int32_t>();
}

TEST(ModelTables, BuiltinListRows)
{
    // One row per item, ended by item 0.
    std::set<int16_t> items;
    uint32_t rows = 0;
    const BuiltinValueList *row = ValGetBuiltinLists();
    // The row pointer is declared outside the loop because the closing row it stops on is checked
    // afterwards: it must have no values and a count of 0.
    for (; row->item != 0; row++, rows++) {
        EXPECT_TRUE(items.insert(row->item).second) << row->item;
        ASSERT_NE(row->values, nullptr) << row->item;
        EXPECT_GT(row->count, 0u) << row->item;
        // A set drops duplicates, so its size equals the row's count only when no value occurs
        // twice.
        EXPECT_EQ(ListOf(row->item).size(), row->count) << row->item << ": a value twice";
    }
    EXPECT_EQ(rows, 259u);
    EXPECT_EQ(row->count, 0u);
    EXPECT_EQ(row->values, nullptr);

    // The rows the model data gives as they stand.
    std::set<int32_t> paper = ListOf(8);
    EXPECT_EQ(paper.size(), 56u);
    for (int32_t code : {256, 267, 268, 269, 270, 271, 512, 513})
        EXPECT_EQ(paper.count(code), 1u) << code;
    EXPECT_EQ(ListOf(14), (std::set<int32_t>{150, 200, 300, 400, 600, 1200, 2400}));
    EXPECT_EQ(ListOf(46).size(), 190u);
    EXPECT_EQ(ListOf(87), (std::set<int32_t>{0, 1, 2, 3}));
    const BuiltinValueList *nup = ValFindBuiltinList(92);
    ASSERT_NE(nup, nullptr);
    ASSERT_EQ(nup->count, 43u);
    // Compared element by element and not as a set, because here the order of the first values
    // matters as well.
    const int32_t nupFirst[] = {0, 1, 2, 3, 17, 18, 33, 34};
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(nup->values[i], nupFirst[i]) << i;
    // Every code of the paper list is an output paper too, and so are "same as the document"
    // and the automatic papers.
    std::set<int32_t> out = ListOf(46);
    for (int32_t code : paper)
        EXPECT_EQ(out.count(code), 1u) << code;
    for (int32_t code = 1024; code <= 1028; code++)
        EXPECT_EQ(out.count(code), 1u) << code;

    // The sets the external API tests a SET against.
    struct { int16_t item; std::set<int32_t> values; } sets[] = {
        {939, {0, 1, 2, 4, 8, 16, 32, 64, 65, 66, 68, 72, 80, 96}}, // watermark position
        {951, {0, 1, 2, 3}}, {938, {0, 1, 2, 3, 4}}, {947, {0, 1, 2, 3, 4, 5, 6, 7}},
        {1031, {0, 2}}, {935, {0, 1}}, {173, {0, 1, 2, 3, 4, 5}}, {183, {0, 1}}, {10358, {0, 1}},
    };
    for (const auto &c : sets)
        EXPECT_EQ(ListOf(c.item), c.values) << c.item;
    // Values from both sides of the gaps are tried: 14 is in and 15 is out, 32 is in and 31 is
    // out, 47 is in and 48 is out.
    std::set<int32_t> emulation = ListOf(201);
    EXPECT_EQ(emulation.size(), 32u);
    for (int32_t v : {0, 14, 32, 47, 255})
        EXPECT_EQ(emulation.count(v), 1u) << v;
    for (int32_t v : {15, 31, 48, 254})
        EXPECT_EQ(emulation.count(v), 0u) << v;
    struct { int16_t item; int32_t first, last; } ranges[] = {
        {937, 0, 100}, {946, 6, 999}, {952, 30, 999}, {944, 0, 359}, {1022, 0, 999}, {174, 0, 255},
    };
    for (const auto &r : ranges) {
        std::set<int32_t> values = ListOf(r.item);
        // Size, lowest and highest value together prove that the range has no gaps, since the
        // values are distinct whole numbers. For item 946 that is 999 - 6 + 1 = 994 values
        // starting at 6.
        EXPECT_EQ(values.size(), (size_t)(r.last - r.first + 1)) << r.item;
        EXPECT_EQ(*values.begin(), r.first) << r.item;
        EXPECT_EQ(*values.rbegin(), r.last) << r.item;
    }

    // The items whose merged value the default walk tests against their own list: each has a
    // list, and the default the walk stores passes it.
    std::set<uint32_t> walked = {36, 38, 39, 53, 54, 87, 88, 91, 92, 93, 94, 95, 117, 171, 173, 199,
                                 200, 201, 209, 227, 228, 229, 232, 242, 243, 398, 404, 405, 406, 407};
    for (uint32_t i = 108; i <= 113; i++)
        walked.insert(i);
    for (uint32_t i : {119, 120, 121, 122, 124, 126})
        walked.insert(i);
    for (uint32_t i = 128; i <= 137; i++)
        walked.insert(i);
    for (uint32_t i = 174; i <= 182; i++)
        walked.insert(i);
    uint32_t count = 0;
    const DefaultHandlerRow *table = ValGetDefaultTable(&count);
    std::set<uint32_t> seen;
    for (uint32_t i = 0; i < count; i++) {
        if (!walked.count(table[i].item))
            continue;
        seen.insert(table[i].item);
        int32_t def = (int32_t)table[i].rowDefault;
        // For these four items the row's own default is not the one tested. The expected values
        // are 600 for items 38 and 39, 1 for item 171 and 0 for item 173.
        if (table[i].item == 38 || table[i].item == 39 || table[i].item == 171 || table[i].item == 173)
            def = table[i].item == 171 ? 1 : table[i].item == 173 ? 0 : 600; // the profile's
        EXPECT_EQ(ValIsInBuiltinList((int16_t)table[i].item, def), 1) << table[i].item << " default " << def;
    }
    // Rows outside the walked set are skipped above, so a walked item missing from the default
    // table would go unnoticed without this comparison.
    EXPECT_EQ(seen, walked);
    // The user colour-matching entries survive a merge.
    for (int16_t item : {133, 961, 962, 963})
        EXPECT_EQ(ValIsInBuiltinList(item, 215), 1) << item;
    EXPECT_EQ(ValIsInBuiltinList(133, 216), 0);
}

TEST(ModelTables, BuiltinListsAndValueSets)
{
    // Item 0 is the mark that ends the table, so asking for it must not match the closing row. An
    // item without a list contains no value and gives 0.
    struct { int16_t item; int32_t value; int in; } cases[] = {
        {14, 1200, 1}, {14, 1000, 0}, {14, 150, 1}, {87, 3, 1}, {87, 4, 0},
        {8, 256, 1}, {8, 513, 1}, {8, 9999, 0}, {92, 209, 1}, {1, 0, 0} /* no list */, {0, 0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ValIsInBuiltinList(c.item, c.value), c.in) << c.item << "/" << c.value;
    EXPECT_EQ(ValFindBuiltinList(8)->count, 56u);
    EXPECT_EQ(ValFindBuiltinList(92)->count, 43u);
    EXPECT_EQ(ValFindBuiltinList(1), nullptr);
    EXPECT_EQ(ValIsInList(nullptr, 1), 0);

    uint32_t count = 0;
    const ValueSet *sets = ValGetValueSetTable(&count);
    // The count includes the empty set at index 13, which closes the table. The getter below
    // therefore refuses 13, and a membership test on it is false.
    EXPECT_EQ(count, 14u);
    EXPECT_EQ(sets[13].count, 0u);
    EXPECT_EQ(sets[13].values, nullptr);
    // Each row gives a set, its size, one value that belongs to it and one that does not. 10110,
    // for example, is outside both set 7 and set 8.
    struct { uint32_t set, size; int32_t in, out; } setCases[] = {
        {0, 3, 20, 2}, {1, 6, 22, 17}, {2, 6, 10009, 10010}, {5, 13, 10355, 10012},
        {6, 32, 10045, 10046}, {7, 128, 10353, 10110}, {8, 64, 10174, 10110}, {12, 1, 20, 17},
    };
    for (const auto &c : setCases) {
        const ValueSet *set = ValGetValueSet(c.set);
        ASSERT_NE(set, nullptr) << c.set;
        EXPECT_EQ(set->item, -1);
        EXPECT_EQ(set->count, c.size) << c.set;
        EXPECT_TRUE(ValIsInValueSet(c.set, c.in)) << c.set;
        EXPECT_FALSE(ValIsInValueSet(c.set, c.out)) << c.set;
    }
    EXPECT_EQ(ValGetValueSet(13), nullptr);
    EXPECT_FALSE(ValIsInValueSet(13, 0));
}

TEST(ModelTables, ItemControlsNupAndMachines)
{
    EXPECT_EQ(ItmGetItemControlCount(), 11u);
    const ItemControlRow *preset = ItmFindItemControl(37);
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->pageId, 1001);
    EXPECT_EQ(preset->controlId, 2001);
    EXPECT_EQ(ItmFindItemControl(1), nullptr);
    uint32_t n = 0;
    const NupRow *nup = ItmGetNupTable(&n);
    ASSERT_EQ(n, 5u);
    EXPECT_EQ(nup[3].pagesPerSheet, 9);
    for (uint32_t id : {132u, 133u, 134u, 142u, 137u, 138u, 12u, 145u})
        EXPECT_TRUE(ItmIsListedMachineId(id)) << id;
    // 85 is the machine ID of the profile itself, and it is not among the listed ones.
    EXPECT_FALSE(ItmIsListedMachineId(85));
    EXPECT_TRUE(ItmIsSettingsPage(1001));
    EXPECT_FALSE(ItmIsSettingsPage(1020));
    EXPECT_FALSE(ItmIsSettingsPage(1025));
    EXPECT_TRUE(ItmIsSpecialTextItem(524));
    EXPECT_TRUE(ItmIsSpecialTextItem(1112));
    EXPECT_FALSE(ItmIsSpecialTextItem(523));
    EXPECT_STREQ(ItmGetDriverTypeCode(0x101), "w816440008p024");
    EXPECT_STREQ(ItmGetDriverTypeCode(0x100), "w817440508p026");
    EXPECT_EQ(ItmAlwaysTrue(), 1);
    EXPECT_EQ(ItmAlwaysFalse(), 0);
}

TEST(ModelTables, FinisherTrays)
{
    // The value 32 counts as a finisher tray only together with 0x20 in the second argument,
    // whereas 31 needs no such flag.
    EXPECT_TRUE(ItmIsFinisherTrayValue(32, 0x20));
    EXPECT_FALSE(ItmIsFinisherTrayValue(32, 0));
    EXPECT_TRUE(ItmIsFinisherTrayValue(31, 0));
    EXPECT_FALSE(ItmIsFinisherTrayValue(-1, 0));
    HandContext h;
    const FinisherTrayRow *none = ItmGetInstalledFinisherTrays(h.ctx);
    // With no finisher installed the result is a row whose item is -1 and not a null pointer, so
    // callers must test the item.
    EXPECT_EQ(none->item, -1);
    ItmSetRaw(h.ctx, 10083, 1);
    ItmSetRaw(h.ctx, 10086, 1);
    const FinisherTrayRow *row = ItmGetInstalledFinisherTrays(h.ctx);
    // Two finishers are installed, but a single row comes back, the one for item 10083.
    EXPECT_EQ(row->item, 10083);
    EXPECT_EQ(row->shiftTray, 43);
    int rows = 0;
    for (const FinisherTrayRow *r = ItmGetFinisherTrayTable(); r->item != -1; r++)
        rows++;
    EXPECT_EQ(rows, 35);
    EXPECT_EQ(GeoIsAutoOutputPaper(h.ctx, 9), 0);
    EXPECT_EQ(ItmGetAutoOutputPaperList()[0], 0);
}

TEST(ModelTables, ItemSetters)
{
    HandContext h;
    // Region variant of the Fin2000 finisher.
    struct { uint32_t machine; uint16_t variant; } cases[] = {
        {0, 10077}, {132, 10074}, {133, 10075}, {134, 10076}, {142, 0},
    };
    for (const auto &c : cases) {
        // The four variants are cleared before each case, so that a variant raised for the
        // previous machine cannot be taken for the result of this one.
        for (uint16_t id = 10074; id <= 10077; id++)
            ItmSetRaw(h.ctx, id, 0);
        // The setter uses this item up: it is 0 after each call, so it has to be raised again for
        // the next case. For machine 142 it is cleared too, although no variant replaces it.
        ItmSetRaw(h.ctx, 10058, 1);
        ItmSetFinisherRegionVariant(c.machine, h.ctx);
        EXPECT_EQ(ItmGetRaw(h.ctx, 10058), 0u) << c.machine;
        for (uint16_t id = 10074; id <= 10077; id++)
            EXPECT_EQ(ItmGetRaw(h.ctx, id), id == c.variant ? 1u : 0u) << c.machine << " " << id;
    }
    // Item 10058 is still 0 from the last case, so machine 0, which gave variant 10077 before, now
    // changes nothing.
    ItmSetFinisherRegionVariant(0, h.ctx); // not set: no variant
    EXPECT_EQ(ItmGetRaw(h.ctx, 10077), 0u);

    ItmSetBalanceMacroFor(600, h.ctx);
    EXPECT_EQ(ItmGetRaw(h.ctx, 178), 17u);
    ItmSetBalanceMacroFor(1200, h.ctx);
    EXPECT_EQ(ItmGetRaw(h.ctx, 178), 18u);
    // With item 176 set, the call for 300 leaves item 178 at the 18 stored by the call before.
    ItmSetRaw(h.ctx, 176, 1);
    ItmSetBalanceMacroFor(300, h.ctx);
    EXPECT_EQ(ItmGetRaw(h.ctx, 178), 18u);

    ItmSetRaw(h.ctx, 242, 1);
    ItmStoreDriverTypeCode(h.ctx);
    // The raw value of this text item is the address of its characters, hence the cast.
    EXPECT_STREQ((const char *)ItmGetRaw(h.ctx, 10274), "w816440008p024");
}

TEST(ModelTables, LockItemMap)
{
    const LockItemRow *rows = ItmGetLockItemMap();
    uint32_t n = 0;
    std::set<uint16_t> items;
    // Starts one below the first key, so the strict comparison holds for row 0 too. Strictly
    // rising keys also mean that none occurs twice.
    uint32_t prevKey = 9999;
    int twice31 = 0, twice32 = 0;
    for (; rows[n].key; n++) {
        EXPECT_GT(rows[n].key, prevKey);
        EXPECT_NE(rows[n].key, 11922);
        prevKey = rows[n].key;
        // Items 31 and 32 are each reached from two keys, so the map is unambiguous only when read
        // from key to item.
        twice31 += rows[n].item == 31;
        twice32 += rows[n].item == 32;
        items.insert(rows[n].item);
    }
    // The keys 10000 to 11976 are 1977 numbers; with 11922 left out, 1976 rows remain.
    EXPECT_EQ(n, 1976u);
    EXPECT_EQ(rows[0].key, 10000);
    EXPECT_EQ(rows[0].item, 35);
    EXPECT_EQ(rows[n - 1].key, 11976);
    EXPECT_EQ(rows[n - 1].item, 1543);
    EXPECT_EQ(twice31, 2);
    EXPECT_EQ(twice32, 2);
    EXPECT_EQ(items.count(940), 0u);
    EXPECT_EQ(items.count(1009), 0u);
    EXPECT_EQ(items.count(1217), 0u);
}

TEST(ModelTables, CustomMediaGateAndCodeLists)
{
    const CustomMediaGateRow *gate = ItmGetCustomMediaGateTable();
    EXPECT_EQ(gate[0].slot, 1);
    EXPECT_EQ(gate[0].optionId, 13708);
    // The last of the 16 rows shows how the items are laid out: the name lies 16 and the character
    // set 32 above the value, 1511, 1527 and 1543. Row 16 with slot 0 closes the table.
    EXPECT_EQ(gate[15].valueItem, 1511);
    EXPECT_EQ(gate[15].nameItem, 1527);
    EXPECT_EQ(gate[15].charSetItem, 1543);
    EXPECT_EQ(gate[16].slot, 0);

    const DeviceCodeRow *trays = ItmGetDeviceCodeList1();
    EXPECT_EQ(trays[0].value, 10111);
    EXPECT_EQ(trays[0].code, 3u);
    EXPECT_EQ(trays[2].value, 10112);
    EXPECT_EQ(trays[2].code, 12u);
    // Counts the rows before the one whose value is 0, which is how these code lists end.
    auto length = [](const DeviceCodeRow *r) { int n = 0; while (r[n].value) n++; return n; };
    // List 6 must be exactly one row longer than the model's own version, so the two have to be
    // changed together.
    EXPECT_EQ(length(ItmGetDeviceCodeList6()), length(ItmGetModelDeviceCodeList6()) + 1);
    EXPECT_EQ(length(ItmGetDeviceCodeList7()), 62);
    EXPECT_EQ(length(ItmGetDeviceCodeList8()), 35);
    EXPECT_EQ(length(ItmGetDeviceCodeList9()), 63);
    EXPECT_EQ(ItmGetDeviceCodeList9()[0].value, 2048);
    EXPECT_EQ(ItmGetDeviceCodeList9()[3].value, 257);
    EXPECT_EQ(ItmGetDeviceCodeList9()[3].code, 6u);
    // Machine indexes 0 and 7 share one list; the same pointer is expected, not just equal
    // contents.
    EXPECT_EQ(ItmGetMachineDeviceCodeList(0), ItmGetMachineDeviceCodeList(7));
    EXPECT_EQ(ItmGetMachineDeviceCodeList(0)[1].value, 10018);
    EXPECT_EQ(ItmGetMachineDeviceCodeList(0)[1].code, 104u);
}

TEST(ModelTables, HandedOutTables)
{
    int n = 0;
    for (const ResolutionRow *r = ItmGetResolutionTable(); r->code; r++)
        n++;
    EXPECT_EQ(n, 15);
    EXPECT_EQ(ItmGetResolutionTable()[0].xDpi, 200);
    n = 0;
    // This table ends at index 0xFFFF, while the resolution table above ends at code 0, so the two
    // loops cannot share a condition.
    for (const LanguageEntry *l = ResGetLanguageTable(); l->index != 0xFFFF; l++)
        n++;
    EXPECT_EQ(n, 19);
    EXPECT_STREQ(ResGetLanguageTable()[1].code, L"us");
    EXPECT_EQ(ResGetLanguageTable()[15].sublanguage, 2);
    EXPECT_EQ(ItmGetMeasureItemTable()[0].controlId, 2001);
    EXPECT_EQ(GeoGetDefaultFreeSizeLimits()->maxLength, 28346);
    EXPECT_NE(ItmGetTemplateContext(), nullptr);
}

} // namespace
