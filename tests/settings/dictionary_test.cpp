// The item dictionary against the facts the settings model relies on: IDs, areas, places,
// types, store kinds, keys, marks, tags and value tables; and the name tables built on it.
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "ctx.h"
#include "hand_context.h"
#include "itm_tables.h"
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string.h>
#include <string>

namespace {

const ItemTemplateTable &Dict() { return g_itemDictionary; }

// Searches by ID because the IDs jump from 1558 to 10001 and so are no index. An unknown ID gives
// null, and several tests use the result unchecked, so they must ask for IDs the dictionary holds.
const ItemTemplateRecord *Find(uint64_t id)
{
    for (uint16_t i = 0; i < Dict().count; i++)
        if (Dict().records[i].id == id)
            return &Dict().records[i];
    return nullptr;
}

// States the expected area independently of the records: 1 is the device mode, 2 the class 2 area
// with items 1453 to 1543 and those from 10001 on, 3 the remaining items, 723 to 1452 and 1544 to
// 1558.
uint32_t AreaOf(uint64_t id)
{
    if (id <= 722) return 1;
    if ((id >= 1453 && id <= 1543) || id >= 10001) return 2;
    return 3;
}

TEST(ItemDictionary, HoldsItems1To1558And10001To10434InOrder)
{
    // 1558 items in the low range and 434 in the high one make 1992.
    ASSERT_EQ(Dict().count, 1992);
    EXPECT_EQ(ItmGetTemplateContext()->items, &g_itemDictionary);
    for (uint16_t i = 0; i < Dict().count; i++) {
        // Index 1557 must hold item 1558, index 1558 item 10001 and the last index, 1991, item
        // 10434.
        uint64_t expected = i < 1558 ? i + 1 : 10001 + (i - 1558);
        ASSERT_EQ(Dict().records[i].id, expected) << i;
    }
}

TEST(ItemDictionary, EveryPlaceLiesInsideItsArea)
{
    // Indexed by the area number, so entry 0 is just a filler. A record with area 0 would fail the
    // size check as well, since no place fits into 0 bytes.
    const uint32_t areaSize[4] = {0, 1236, 5264, 3680};
    for (uint16_t i = 0; i < Dict().count; i++) {
        const ItemTemplateRecord &r = Dict().records[i];
        uint32_t area = ITM_AREA(r.storage), size = ITM_SIZE(r.storage), type = ITM_TYPE(r.storage);
        EXPECT_EQ(area, AreaOf(r.id)) << r.id;
        EXPECT_GT(size, 0u) << r.id;
        EXPECT_LE(r.offset + size, areaSize[area]) << r.id;
        // Bits 16 to 23 of the storage word carry nothing and must stay clear.
        EXPECT_EQ(r.storage & 0x00FF0000u, 0u) << r.id;
        if (ITM_IS_BIT_TYPE(type)) { // the addressed bit lies inside the place
            // Type 16 + n addresses bit n of the place. Type 47 is bit 31 and lies in byte 3, so
            // it needs a size of 4; type 31 is bit 15 and fits into 2 bytes.
            EXPECT_LT((type - 16) / 8, size) << r.id;
        }
    }
}

TEST(ItemDictionary, PlacesDoNotOverlapExceptBitsOfOneWord)
{
    // byte -> owner; bit places may be shared by bit items, each with its own bit.
    std::map<std::pair<uint32_t, uint64_t>, uint64_t> owner;
    std::map<std::pair<uint32_t, uint64_t>, std::set<uint32_t>> bits;
    for (uint16_t i = 0; i < Dict().count; i++) {
        const ItemTemplateRecord &r = Dict().records[i];
        uint32_t area = ITM_AREA(r.storage), type = ITM_TYPE(r.storage);
        if (ITM_IS_BIT_TYPE(type)) {
            // Multiplying the offset by 64 leaves room for the bit number, which stays below 32,
            // so different bits never share a key. Item 86, bit 31 of the word at 436, gets 436 *
            // 64 + 31 = 27935.
            auto key = std::make_pair(area, r.offset * 64 + (type - 16));
            EXPECT_TRUE(bits[key].insert(0).second) << "bit shared by " << r.id;
            continue;
        }
        // A value place claims each of its bytes, so a partial overlap is found too, and the
        // message names the item that claimed the byte first.
        for (uint64_t b = r.offset; b < r.offset + ITM_SIZE(r.storage); b++) {
            auto key = std::make_pair(area, b);
            auto it = owner.find(key);
            EXPECT_TRUE(it == owner.end()) << r.id << " overlaps " << (it == owner.end() ? 0 : it->second);
            owner[key] = r.id;
        }
    }
    // and no bit place overlaps a value place
    for (uint16_t i = 0; i < Dict().count; i++) {
        const ItemTemplateRecord &r = Dict().records[i];
        uint32_t type = ITM_TYPE(r.storage);
        if (!ITM_IS_BIT_TYPE(type))
            continue;
        // This needs a pass of its own, because the owner map is complete only after all records
        // have been seen. The byte is the one that holds the bit: bit 15 of a word at 576 lies in
        // byte 577.
        uint64_t byte = r.offset + (type - 16) / 8;
        EXPECT_EQ(owner.count(std::make_pair(ITM_AREA(r.storage), byte)), 0u) << r.id;
    }
}

TEST(ItemDictionary, DeviceModeLayout)
{
    // Items 1 to 34 describe the public DEVMODEW structure of Windows, so their offsets are fixed
    // by the system. A null name stands for an item without a name, and types from 16 on address
    // single bits, as in items 55 and 86, which share the word at 436.
    struct { uint64_t id; uint32_t type, size; uint64_t offset; const wchar_t *name; } cases[] = {
        {1, 11, 64, 0, L"dmDeviceName"}, {4, 5, 2, 68, L"dmSize"}, {6, 6, 4, 72, L"dmFields"},
        {7, 2, 2, 76, L"dmOrientation"}, {19, 2, 2, 100, L"dmCollate"}, {20, 11, 64, 102, L"dmFormName"},
        {21, 5, 2, 166, L"dmLogPixels"}, {22, 6, 4, 168, L"dmBitsPerPel"}, {34, 6, 4, 216, L"dmPanningHeight"},
        {35, 4, 1, 368, L"ndmMachineID"}, {36, 4, 1, 369, L"ndmUIModeChange"}, {37, 1, 1, 370, L"ndmPresetNo"},
        {38, 2, 2, 372, L"ndmDstResolutionW"}, {39, 2, 2, 374, L"ndmDstResolutionH"},
        {87, 4, 1, 440, L"ndmScaleType"}, {89, 5, 2, 442, L"ndmScaleH"}, {92, 5, 2, 448, L"ndmNUPType"},
        {171, 4, 1, 580, L"ndmDspUnit"}, {242, 4, 1, 811, L"ndmDriverType"},
        {348, 6, 4, 852, L"ndmFrontFunc"}, {689, 4, 1, 1178, L"ndmLockPrnMethod"},
        {696, 4, 1, 1187, L"ndmFoldingProgramType"},
        {697, 10, 16, 228, L"ndmIniFileName"}, {700, 10, 8, 276, L"ndmNcomMark"},
        {701, 4, 1, 284, L"ndmNcomVersion"}, {702, 14, 32, 285, L"ndmNcomMember"},
        {703, 14, 32, 317, L"ndmNcomCaps"}, {704, 6, 4, 224, nullptr},
        {705, 4, 1, 1218, nullptr}, {722, 4, 1, 1235, nullptr},
        {55, 16, 4, 436, L"ndmFuncSelectScale"}, {86, 47, 4, 436, L"ndmFuncSelectReserve1"},
        {153, 16, 2, 576, L"ndmQualityFunc168Line"}, {168, 31, 2, 576, L"ndmQualityFuncReducedToneLevel"},
    };
    for (const auto &c : cases) {
        const ItemTemplateRecord *r = Find(c.id);
        ASSERT_NE(r, nullptr) << c.id;
        EXPECT_EQ(ITM_TYPE(r->storage), c.type) << c.id;
        EXPECT_EQ(ITM_SIZE(r->storage), c.size) << c.id;
        EXPECT_EQ(r->offset, c.offset) << c.id;
        // A wide string cannot be built from a null pointer, so both sides turn a missing name
        // into "-" before they are compared.
        EXPECT_EQ(std::wstring(r->name ? r->name : L"-"), std::wstring(c.name ? c.name : L"-")) << c.id;
    }
    // The private items fill bytes 368 to 1187 of the device mode.
    for (uint64_t id = 35; id <= 696; id++) {
        const ItemTemplateRecord *r = Find(id);
        EXPECT_GE(r->offset, 368u) << id;
        // The upper bound is exclusive: item 696, one byte at 1187, ends exactly at 1188.
        EXPECT_LE(r->offset + ITM_SIZE(r->storage), 1188u) << id;
    }
}

TEST(ItemDictionary, NamesFollowTheRanges)
{
    for (uint16_t i = 0; i < Dict().count; i++) {
        const ItemTemplateRecord &r = Dict().records[i];
        std::wstring name = r.name ? r.name : L"";
        // The prefix is tied to the ID range. Items 1 to 34, 697 to 703, 1260 to 1451 and 1453 to
        // 1543 fall through the three branches and are not checked here. For a missing name the
        // comparison simply differs, so the test fails without throwing.
        if ((r.id >= 35 && r.id <= 696) || r.id >= 10001) {
            EXPECT_EQ(name.compare(0, 3, L"ndm"), 0) << r.id;
        } else if ((r.id >= 915 && r.id <= 1259) || r.id == 1452) {
            EXPECT_EQ(name.compare(0, 3, L"wdm"), 0) << r.id;
        } else if ((r.id >= 704 && r.id <= 914) || (r.id >= 1544 && r.id <= 1558)) {
            EXPECT_TRUE(name.empty()) << r.id;
        }
    }
}

TEST(ItemDictionary, TypesAreTheOnesTheAccessorsKnow)
{
    std::map<uint32_t, int> count;
    for (uint16_t i = 0; i < Dict().count; i++) {
        const ItemTemplateRecord &r = Dict().records[i];
        uint32_t t = ITM_TYPE(r.storage);
        count[t]++;
        // A type outside this list would have no accessor that reads it. Type 14 is accepted just
        // for the two binary blocks, so a new item of that type has to be added here on purpose.
        bool known = (t >= 1 && t <= 6) || t == 10 || t == 11 || ITM_IS_BIT_TYPE(t) ||
                     (t == 14 && (r.id == 702 || r.id == 703));
        EXPECT_TRUE(known) << r.id << " type " << t;
        // Type 11 is reserved for the two 64-byte texts of the public part, the device name and
        // the form name.
        if (t == 11) {
            EXPECT_TRUE(r.id == 1 || r.id == 20) << r.id;
        }
    }
    EXPECT_EQ(count[11], 2);
    EXPECT_EQ(count[14], 2); // the two binary blocks of the common settings
}

TEST(ItemDictionary, StoreKindsAndKeys)
{
    int kind[3] = {0, 0, 0}, printerData = 0;
    for (uint16_t i = 0; i < Dict().count; i++) {
        const ItemTemplateRecord &r = Dict().records[i];
        // An assertion and not an expectation, because storeKind is the index into kind on the
        // next line and a value above 2 would write past the array.
        ASSERT_LE(r.storeKind, 2u) << r.id;
        kind[r.storeKind]++;
        // Counts the keyed items of kind 1 in the class 2 area. Kind 1 alone does not promise a
        // key: item 10003 has this kind and no key.
        if (r.storeKind == 1 && r.keyName && ITM_AREA(r.storage) == 2)
            printerData++;
        if (r.storeKind == 0) {
            EXPECT_EQ(r.keyName, nullptr) << r.id;
        }
    }
    // The count of kind 1 follows from the others: 1992 - 105 - 28 = 1859.
    EXPECT_EQ(kind[0], 105);
    EXPECT_EQ(kind[2], 28);
    EXPECT_EQ(printerData, 79);
    // In the row for item 607 the section is the text "NULL", which is different from the null
    // pointer of the rows around it.
    struct { uint64_t id, kind; const wchar_t *section, *key; } cases[] = {
        {203, 1, L"PRINTLOG", L"UserCode"}, {209, 2, nullptr, L"PrnMethod"},
        {243, 2, nullptr, L"APIUseFlag"}, {348, 2, nullptr, L"FrontFunc"},
        {602, 1, L"ADVANCED", L"PrnMethod"}, {607, 2, L"NULL", L"SharedPrnData"},
        {1002, 2, nullptr, nullptr}, {1453, 1, L"BINNAME", L"Tray1"},
        {10274, 1, L"OTHER", L"Other"}, {10356, 1, nullptr, L"TakeOver"},
        {723, 0, nullptr, nullptr}, {1558, 0, nullptr, nullptr}, {10003, 1, nullptr, nullptr},
    };
    for (const auto &c : cases) {
        const ItemTemplateRecord *r = Find(c.id);
        EXPECT_EQ(r->storeKind, c.kind) << c.id;
        EXPECT_EQ(std::wstring(r->section ? r->section : L"-"), std::wstring(c.section ? c.section : L"-")) << c.id;
        EXPECT_EQ(std::wstring(r->keyName ? r->keyName : L"-"), std::wstring(c.key ? c.key : L"-")) << c.id;
    }
}

TEST(ItemDictionary, MarksTagsAndValueTables)
{
    int b = 0, c = 0, d = 0, tagged = 0, tables = 0;
    for (uint16_t i = 0; i < Dict().count; i++) {
        const ItemTemplateRecord &r = Dict().records[i];
        // Marks A and E must be clear on each record; the other three are counted and compared
        // with fixed totals below, so adding a mark to an item means adjusting its total.
        EXPECT_EQ(ITM_MARK_A(r.marks), 0u) << r.id;
        EXPECT_EQ(ITM_MARK_E(r.marks), 0u) << r.id;
        b += ITM_MARK_B(r.marks) != 0;
        c += ITM_MARK_C(r.marks) != 0;
        d += ITM_MARK_D(r.marks) != 0;
        if (r.tag != 0) {
            tagged++;
            EXPECT_LE(r.tag, 13u) << r.id;
        }
        if (r.values) {
            tables++;
            // the first half has at least one row and ends; so does the second
            const ItemValuePair *row = r.values;
            // A value table is two runs of rows, each closed by a row whose logical value is 0. A
            // table without a second half still needs the second closing row, because the walk
            // steps over the first one and goes on reading.
            EXPECT_NE(row->logical, 0) << r.id;
            while (row->logical)
                row++;
            row++;
            while (row->logical)
                row++;
        }
    }
    EXPECT_EQ(b, 96);
    EXPECT_EQ(c, 30);
    EXPECT_EQ(d, 27);
    EXPECT_EQ(tagged, 12);
    // Among them the colour-matching mode and its three per-object items (one table): their user
    // entries are listed as other values than they store (option 565 + n for 200 + n).
    // The lists of the sheets' pages add theirs: the profile type, the rendering intent and the
    // grey mode (these two with their per-object items, sharing their base item's table), the
    // gradation, the display language, the density type and the booklet binding.
    EXPECT_EQ(tables, 119);
    // The pointers are compared, not the contents: the items share one table, so a change to it
    // reaches both.
    EXPECT_EQ(Find(ITEM_wdmColorMatchingImage)->values, Find(ITEM_ndmColorMatchingMode)->values);
    EXPECT_EQ(Find(ITEM_wdmICMIntentLine)->values, Find(ITEM_ndmICMIntent)->values);
    EXPECT_EQ(Find(ITEM_wdmColorModeImage)->values, Find(ITEM_ndmColorMode)->values);
    EXPECT_EQ(Find(1)->tag, 3u);
    EXPECT_EQ(Find(98)->tag, 2u);
    EXPECT_EQ(Find(1251)->tag, 12u);
    EXPECT_NE(ITM_MARK_B(Find(13)->marks), 0u);
    EXPECT_NE(ITM_MARK_C(Find(444)->marks), 0u);
    EXPECT_NE(ITM_MARK_D(Find(1098)->marks), 0u);
}

TEST(ItemDictionary, LandscapeTablesHaveASecondHalf)
{
    for (uint64_t id : {92, 94, 120, 121}) {
        const ItemValuePair *row = Find(id)->values;
        while (row->logical)
            row++;
        // The loop stops on the row that closes the first half, so row[1] is the first row of the
        // second half. If that were 0 as well, the second half would be empty.
        EXPECT_NE(row[1].logical, 0) << id;
    }
    // staple types 1, 2, 17 and 18 exist but are not available in this model
    int unavailable = 0;
    // Walks the first half only; the value 0xFFFF in place of an option is what marks a row as
    // unavailable.
    for (const ItemValuePair *row = Find(121)->values; row->logical; row++)
        unavailable += row->logical == 0xFFFF;
    EXPECT_EQ(unavailable, 4);
}

TEST(ItemNames, KeysAndKeywordsMatchTheDictionary)
{
    std::set<uint16_t> keywords;
    for (uint16_t i = 0; i < Dict().count; i++) {
        const ItemTemplateRecord &r = Dict().records[i];
        // Keyword 0 means that the item has none and may repeat. Any other keyword must belong to
        // one record, or the lookup by keyword could return the wrong item.
        if (r.keywordId) {
            EXPECT_TRUE(keywords.insert((uint16_t)r.keywordId).second) << r.id;
        }
        if (!r.name || !r.keywordId)
            continue;
        const ItemNameEntry *e = ItmFindNameEntryByKeyword((uint16_t)r.keywordId);
        ASSERT_NE(e, nullptr) << r.id;
        EXPECT_EQ((uint64_t)(uint16_t)e->itemId, r.id);
        // Looking the entry up by its name must lead to the same row as the keyword did, so the
        // two lookups agree.
        EXPECT_EQ(ItmFindNameEntry(e->name), e);
    }
    HandContext h;
    EXPECT_EQ(ItmFindRecordByKeyword(h.ctx, 0), nullptr); // no item for "no keyword"
    // The lookup by keyword has to return the record of the context's own clone, the same pointer
    // as the lookup by ID, and not one from the dictionary.
    EXPECT_EQ(ItmFindRecordByKeyword(h.ctx, (uint16_t)Find(121)->keywordId), ItmFindRecord(h.ctx, 121));
    const ItemNameEntry *message = ItmFindNameEntry("NPD_ScaleIllegalMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->keywordId, 323);
    EXPECT_EQ(ItmFindRecordByKeyword(h.ctx, 323), nullptr); // a message, not an item
    const ItemNameEntry *staple = ItmFindNameEntry("NPD_ndmStapleType");
    ASSERT_NE(staple, nullptr);
    EXPECT_EQ(staple->itemId, 121);
    const ItemNameEntry *fin = ItmFindNameEntry("NPD_OptionFin2000");
    ASSERT_NE(fin, nullptr);
    EXPECT_EQ((uint16_t)fin->itemId, 10058);
    EXPECT_EQ(ItmFindNameEntry("npd_ndmStapleType"), nullptr); // exact case
    const ItemNameEntry *orient = ItmFindNameEntry("NPD_PrintPaperOrient");
    ASSERT_NE(orient, nullptr);
    EXPECT_EQ(orient->itemId, 819);
    const ItemNameEntry *help = ItmFindNameEntry("IDHELPBUTTON");
    ASSERT_NE(help, nullptr);
    // This entry has a keyword but item 0, so a name that is found does not always stand for an
    // item.
    EXPECT_EQ(help->keywordId, 9);
    EXPECT_EQ(help->itemId, 0);
}

TEST(ItemNames, OptionsCarryTheirItemsValues)
{
    uint32_t count = 0;
    const OptionNameEntry *rows = ItmGetValueNames(&count);
    ASSERT_GT(count, 0u);
    for (uint32_t i = 0; i < count; i++) {
        const ItemTemplateRecord *r = Find(rows[i].itemId);
        ASSERT_NE(r, nullptr) << rows[i].name;
        // The font table's options choose substitution tables: the item's place holds the
        // reference of the table in force, no option value.
        if (rows[i].itemId == ITEM_ndmFontTable)
            continue;
        ASSERT_NE(r->values, nullptr) << rows[i].name;
        EXPECT_EQ(rows[i].keywordId, r->keywordId) << rows[i].name;
        EXPECT_EQ(rows[i].itemMark, 1u);
        bool found = false;
        // Searches both halves of the table. On a closing row v moves one row on: if that is 0
        // too, the table is at its end, otherwise it is the first row of the second half and is
        // compared at once. The loop header then advances to the next row.
        for (const ItemValuePair *v = r->values; !found; v++) {
            if (v->logical == 0 && (++v)->logical == 0)
                break;
            // The option ID and the value must match in the same row; finding them in two
            // different rows is not enough.
            found = v->logical == rows[i].optionId && (int32_t)v->raw == rows[i].value;
        }
        EXPECT_TRUE(found) << rows[i].name;
    }
    const OptionNameEntry *land = ItmFindOptionEntryByName("DMORIENTATION_LANDSCAPE");
    ASSERT_NE(land, nullptr);
    EXPECT_EQ(land->itemId, 7);
    EXPECT_EQ(land->value, 2);
    // Name and number must lead to the same row, which the pointer comparison shows.
    EXPECT_EQ(ItmFindOptionEntry(7, land->optionId), land);
    // a resource name is found when the value names lack it
    const OptionNameEntry *res = ItmFindOptionEntryByName("IDB_E_STP_1SR_P");
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(res->itemMark, 0u);
    // Resource names belong to no item, so they are found under item 0 and carry the mark 0,
    // unlike the value names with their mark 1.
    EXPECT_EQ(ItmFindOptionEntry(0, res->optionId), res);
}

TEST(ItemNames, MessageTable)
{
    // The message functions accept a null context and still find the table. The keys run from 323
    // to 378, which makes 378 - 323 + 1 = 56 rows.
    EXPECT_EQ(ItmGetMessageCount(nullptr), 56u);
    const MessageRow *first = ItmGetMessageAt(nullptr, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->key, 323);
    EXPECT_EQ(first->textId, 235);
    EXPECT_STREQ(first->name, "NPD_ScaleIllegalMessage");
    const MessageRow *last = ItmFindMessage(nullptr, 378);
    ASSERT_NE(last, nullptr);
    EXPECT_STREQ(last->name, "NPD_SaveMarkMessage");
    EXPECT_EQ(ItmFindMessageByName(nullptr, "NPD_CopiesIllegalMessage")->textId, 239);
    // One key past the last and one index past the end both give null, so callers can use null as
    // the end of the table.
    EXPECT_EQ(ItmFindMessage(nullptr, 379), nullptr);
    EXPECT_EQ(ItmGetMessageAt(nullptr, 56), nullptr);
    for (uint32_t i = 0; i < 56; i++)
        EXPECT_EQ(ItmGetMessageAt(nullptr, i)->captionId, 0);
}

} // namespace
