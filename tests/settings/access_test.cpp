// Item lookup, raw and logical access, marks, change words and text places.
#include "hand_context.h"
#include "sys.h"
#include "unit.h"
#include <gtest/gtest.h>
#include <string.h>

namespace {

// Items are placed by hand at known offsets of a settings block, then read and stored through the
// item functions, and the raw bytes are compared with what those functions return. Place takes the
// id, type, size, area and offset; area 1 counts from the start of the block and area 2 from byte
// 1236. A store can also change the record's marks, the change word and the settingsChanged flag
// in the work area, so tests that look at these set them to known values first.
TEST(ItemLookup, DenseIdsAndHighIds)
{
    HandContext h;
    // Ids 1 to 1558 sit at index id - 1. The high ids follow directly, at id - 8443: 10001 gives
    // 1558 and 10434 gives 1991. Ids outside the two ranges must give null, not a neighbouring
    // record.
    struct { uint16_t id; int index; } cases[] = {
        {1, 0}, {34, 33}, {1558, 1557}, {10001, 1558}, {10434, 1991},
        {0, -1}, {1559, -1}, {10000, -1}, {10435, -1},
    };
    for (const auto &c : cases) {
        ItemRecord *rec = ItmFindRecord(h.ctx, c.id);
        if (c.index < 0) {
            EXPECT_EQ(rec, nullptr) << c.id;
        } else {
            ASSERT_NE(rec, nullptr) << c.id;
            EXPECT_EQ(rec - h.ctx->items->records, c.index) << c.id;
            EXPECT_EQ(rec->id, c.id);
        }
    }
    EXPECT_EQ(ItmFindRecord(nullptr, 1), nullptr);
}

TEST(ItemRaw, TypesReadAndStoreTheirWidth)
{
    HandContext h;
    // Signed types are extended to 32 bits only: -1 in one byte reads back as 0xFFFFFFFF with the
    // upper half of the raw value clear. Bits beyond the width are dropped on the store, so 0x17F
    // becomes 0x7F.
    struct { uint32_t type, size; ItmRaw store, read; } cases[] = {
        {ITM_T_S8, 1, (ItmRaw)-1, 0xFFFFFFFFull},
        {ITM_T_S8, 1, 0x17F, 0x7F},
        {ITM_T_U8, 1, 0x1FF, 0xFF},
        {ITM_T_S16, 2, 0xFFFE, 0xFFFFFFFEull},
        {ITM_T_U16, 2, 0x1FFFE, 0xFFFE},
        {ITM_T_S32, 4, 0x1FFFFFFFFull, 0xFFFFFFFFull},
        {ITM_T_U32, 4, 0x80000001ull, 0x80000001ull},
    };
    for (const auto &c : cases) {
        ItemRecord *rec = h.Place(1500, c.type, c.size, 2, 16);
        // The fill is longer than the widest place here, four bytes, so the byte just after each
        // place still holds 0xAA unless the store ran over.
        memset(h.block() + 1236 + 16, 0xAA, 8);
        ItmSetRaw(h.ctx, 1500, c.store);
        EXPECT_EQ(ItmGetRaw(h.ctx, 1500), c.read) << "type " << c.type;
        EXPECT_EQ(h.block()[1236 + 16 + c.size], 0xAA) << "type " << c.type << " wrote past its place";
        ItemRecord *out = nullptr;
        ItmGetRaw(h.ctx, 1500, &out);
        EXPECT_EQ(out, rec);
    }
}

TEST(ItemRaw, BitTypesTouchOneBitOfTheirByte)
{
    HandContext h;
    h.Place(1479, 33, 4, 2, 40); // bit 1 of the third byte
    BYTE *place = h.block() + 1236 + 40;
    // 0xA5 has bit 1 clear. Storing 7 sets that bit alone, giving 0xA7, and the item then reads as
    // 1, not 7.
    place[2] = 0xA5;
    EXPECT_EQ(ItmGetRaw(h.ctx, 1479), 0u);
    ItmSetRaw(h.ctx, 1479, 7);
    EXPECT_EQ(place[2], 0xA7);
    EXPECT_EQ(ItmGetRaw(h.ctx, 1479), 1u);
    ItmSetRaw(h.ctx, 1479, 0);
    EXPECT_EQ(place[2], 0xA5);
    EXPECT_EQ(place[0], 0);
    EXPECT_EQ(place[1], 0);
    EXPECT_EQ(place[3], 0);
}

TEST(ItemRaw, StoreMarksDirtiesAndRaisesClasses)
{
    HandContext h;
    ItemRecord *rec = h.Place(7, ITM_T_S16, 2, 1, 76);
    // The store ORs these attribute bits into the change word: 0x1234 with 0x1030000 gives
    // 0x1031234.
    rec->attributes = 0x1030000;
    // Marks B and D are set beforehand to show that a store adds mark A without losing them.
    rec->marks = ITM_MARKS(0, 1, 0, 1, 0);
    h.ctx->work->changeFlags = 0x1234;
    uint32_t word = ItmSetRaw(h.ctx, 7, 2);
    EXPECT_EQ(word, 0x1031234u);
    EXPECT_EQ(ItmGetChangeFlags(h.ctx), 0x1031234u);
    EXPECT_EQ(ITM_MARK_A(rec->marks), 1u);
    EXPECT_EQ(ITM_MARK_B(rec->marks), 1u);
    EXPECT_EQ(ITM_MARK_D(rec->marks), 1u);
    EXPECT_EQ(h.ctx->work->settingsChanged, 1);
    // The high half accumulates while a non-zero low half replaces the old one: 0x1031234 raised
    // by 0x400055 gives 0x1430055. A zero low half keeps the 0x55, and raising by 0 resets the
    // whole word.
    EXPECT_EQ(ItmRaiseChangeFlags(h.ctx, 0x400055), 0x1430055u);
    EXPECT_EQ(ItmRaiseChangeFlags(h.ctx, 0x800000), 0x1C30055u);
    EXPECT_EQ(ItmRaiseChangeFlags(h.ctx, 0), 0u);

    // No place: nothing stored, nothing marked.
    ItemRecord *none = h.Place(8, 0, 0, 0, 0);
    none->marks = 0;
    h.ctx->work->settingsChanged = 0;
    EXPECT_EQ(ItmStoreRaw(h.ctx, none, 5), 0u);
    EXPECT_EQ(none->marks, 0u);
    EXPECT_EQ(h.ctx->work->settingsChanged, 0);
    EXPECT_EQ(ItmSetRaw(h.ctx, 1559, 5), 0u);
    EXPECT_EQ(ItmGetRaw(h.ctx, 1559), 0u);
}

TEST(ItemRaw, ClearChangeFlagsReachesSnapshotsOnlyForHighBits)
{
    HandContext h;
    WorkArea *w = h.ctx->work;
    for (auto &s : w->snapshotChangeFlags)
        s = 0x10400000;
    w->changeFlags = 0x10400000;
    // Bit 0x400000 is cleared in the current word only; the snapshots keep it.
    ItmClearChangeFlags(h.ctx, 0x400000);
    EXPECT_EQ(w->changeFlags, 0x10000000u);
    for (auto s : w->snapshotChangeFlags)
        EXPECT_EQ(s, 0x10400000u);
    // Bit 0x10000000 is also taken out of every snapshot, which leaves their 0x400000 in place.
    ItmClearChangeFlags(h.ctx, 0x10000000);
    EXPECT_EQ(w->changeFlags, 0u);
    for (auto s : w->snapshotChangeFlags)
        EXPECT_EQ(s, 0x400000u);
}

TEST(ItemRaw, HorizontalScaleFollowsToVerticalForUniformScaling)
{
    HandContext h;
    h.Place(87, ITM_T_U8, 1, 1, 440);
    h.Place(89, ITM_T_U16, 2, 1, 442);
    ItemRecord *v = h.Place(90, ITM_T_U16, 2, 1, 444);
    // With item 87 at 0, a store to item 89 leaves item 90 alone. With 87 at 1 the same store also
    // writes 90 and marks it as changed.
    ItmSetRaw(h.ctx, 87, 0);
    ItmSetRaw(h.ctx, 89, 150);
    EXPECT_EQ(ItmGetRaw(h.ctx, 90), 0u);
    v->marks = 0;
    ItmSetRaw(h.ctx, 87, 1);
    ItmSetRaw(h.ctx, 89, 175);
    EXPECT_EQ(ItmGetRaw(h.ctx, 90), 175u);
    EXPECT_EQ(ITM_MARK_A(v->marks), 1u);
}

TEST(ItemRaw, SavedAndLockDefaultCopiesAreSeparate)
{
    HandContext h;
    ItemRecord *rec = h.Place(10276, ITM_T_S16, 2, 2, 100);
    // A non-zero attribute makes the last check meaningful: an ordinary store of this item would
    // raise 0x10000 in the change word.
    rec->attributes = 0x10000;
    ItmSetSavedRaw(h.ctx, 10276, 9);
    ItmSetLockDefaultRaw(h.ctx, 10276, 11);
    EXPECT_EQ(ItmGetSavedRaw(h.ctx, 10276), 9u);
    EXPECT_EQ(ItmGetLockDefaultRaw(h.ctx, 10276), 11u);
    EXPECT_EQ(ItmGetRaw(h.ctx, 10276), 0u);
    EXPECT_EQ(rec->marks, 0u);
    EXPECT_EQ(h.ctx->work->settingsChanged, 0);
    EXPECT_EQ(ItmGetChangeFlags(h.ctx), 0u);
}

TEST(ItemRaw, PlacesIgnoreAreaBasesFromOutside)
{
    HandContext h;
    h.Place(10276, ITM_T_S16, 2, 2, 100);
    // A crafted device mode claims that area 2 starts at 0 and area 3 at 100.
    uint16_t bases[3] = {0, 0, 100};
    // Byte 361 is an odd offset, so the three words are copied as bytes. If the base of 0 were
    // believed, the store below would land at byte 100 instead of 1236 + 100.
    memcpy(h.block() + 361, bases, sizeof bases);
    ItmSetRaw(h.ctx, 10276, 0x4142);
    EXPECT_EQ(h.block()[100], 0);
    // The low byte of 0x4142 comes first in memory.
    EXPECT_EQ(h.block()[1236 + 100], 0x42);
    // A record whose place would end beyond the block has no place.
    ItemRecord *rec = h.Place(1551, 10, 37, 3, 3680);
    EXPECT_EQ(ItmGetValuePtr(h.ctx, rec), nullptr);
    EXPECT_EQ(ItmStoreRaw(h.ctx, rec, 1), 0u);
}

// Each row pairs a raw value with its logical value, and {0, 0} ends a half. Raw 0 with a non-zero
// value is an ordinary row, and 0xFFFF marks a raw value as unavailable.
const ItemValuePair kNupRows[] = {
    {0, 2001}, {1, 2002}, {2, 0xFFFF}, {3, 2003}, {0, 0}, // portrait half
    {1, 2102}, {4, 2104}, {0, 0},                        // landscape half
};

TEST(ItemValue, HalvesFollowOrientationAndSkipUnavailableRows)
{
    HandContext h;
    h.Place(7, ITM_T_S16, 2, 1, 76);
    ItemRecord *nup = h.Place(92, ITM_T_U16, 2, 1, 448);
    nup->info->values = kNupRows;
    // Item 7 picks the half that is searched: raw 1 of item 92 means 2002 in portrait and 2102 in
    // landscape.
    ItmSetRaw(h.ctx, 7, 1);
    ItmSetRaw(h.ctx, 92, 1);
    EXPECT_EQ(ItmGetValue(h.ctx, 92), 2002u);
    EXPECT_TRUE(ItmIsRawListed(h.ctx, nup, 3));
    EXPECT_FALSE(ItmIsRawListed(h.ctx, nup, 2)); // unavailable row
    ItmSetRaw(h.ctx, 92, 2);
    EXPECT_EQ(ItmGetValue(h.ctx, 92), 2u);       // passes through as itself
    // The way back searches the same half, so 2003 is stored as raw 3.
    ItmSetValue(h.ctx, 92, 2003);
    EXPECT_EQ(ItmGetRaw(h.ctx, 92), 3u);

    ItmSetRaw(h.ctx, 7, 2);                       // landscape: second half
    ItmSetRaw(h.ctx, 92, 1);
    EXPECT_EQ(ItmGetValue(h.ctx, 92), 2102u);
    ItmSetRaw(h.ctx, 92, 3);                      // only in the first half
    EXPECT_EQ(ItmGetValue(h.ctx, 92), 3u);
    EXPECT_FALSE(ItmIsRawListed(h.ctx, nup, 3));
    ItmSetValue(h.ctx, 92, 2104);
    EXPECT_EQ(ItmGetRaw(h.ctx, 92), 4u);
    ItmSetValue(h.ctx, 92, 77);                   // no row: stored as given
    EXPECT_EQ(ItmGetRaw(h.ctx, 92), 77u);

    // Without a record both conversions hand the number back unchanged, and no raw value counts as
    // listed.
    EXPECT_EQ(ItmRawToValue(h.ctx, nullptr, 5), 5u);
    EXPECT_EQ(ItmValueToRaw(h.ctx, nullptr, 5), 5u);
    EXPECT_EQ(ItmIsRawListed(h.ctx, nullptr, 5), 0);
}

TEST(ItemText, EightBitAndWideTextAreCutToThePlace)
{
    HandContext h;
    ItemRecord *narrow = h.Place(114, ITM_T_TEXT8B, 8, 1, 469);
    ItemRecord *wide = h.Place(1, ITM_T_WTEXTB, 10, 1, 0);
    ItemRecord *number = h.Place(89, ITM_T_U16, 2, 1, 442);
    wchar_t buffer[64];

    // Eight bytes hold seven characters and the terminator, so the text is cut after the space.
    ItmSetText(h.ctx, narrow, L"HEADER TEXT");
    EXPECT_EQ(memcmp(h.block() + 469, "HEADER \0", 8), 0);
    EXPECT_NE(ItmGetText(h.ctx, narrow, buffer), nullptr);
    EXPECT_STREQ(buffer, L"HEADER ");

    // Ten bytes are five wide characters, one of them the terminator, which leaves "Prin".
    ItmSetText(h.ctx, wide, L"Printer");
    EXPECT_EQ(ItmGetText(h.ctx, wide, buffer), h.block());
    EXPECT_STREQ(buffer, L"Prin");

    narrow->marks = 0;
    // Empty text is still a store: it clears all eight bytes, not just the first, and sets mark A.
    EXPECT_EQ(ItmSetText(h.ctx, narrow, L""), h.block() + 469);
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(h.block()[469 + i], 0);
    EXPECT_EQ(ITM_MARK_A(narrow->marks), 1u);

    // An item that is not text fills the buffer with the word "wrong" instead of leaving it
    // untouched.
    ItmGetText(h.ctx, number, buffer);
    EXPECT_STREQ(buffer, L"wrong");
    EXPECT_EQ(ItmGetText(h.ctx, nullptr, buffer), nullptr);
    EXPECT_EQ(ItmGetText(h.ctx, narrow, nullptr), nullptr);
    EXPECT_EQ(ItmSetText(h.ctx, narrow, nullptr), nullptr);
}

TEST(ItemText, RawStoreOfShortTextReadsOnlyUpToItsTerminator)
{
    HandContext h;
    h.Place(1512, ITM_T_TEXT8B, 257, 2, 200);
    memset(h.block() + 1236 + 200, 'x', 257);
    // A 4-byte source for a 257-byte place: the rest of the place is cleared, not copied.
    static const char shortText[] = "abc";
    // For a text item the raw value is the address of the text. Reading 257 bytes from this
    // four-byte array would run past its end, so copying must stop at the terminator.
    ItmSetRaw(h.ctx, 1512, (ItmRaw)(uintptr_t)shortText);
    EXPECT_STREQ((const char *)h.block() + 1236 + 200, "abc");
    for (int i = 3; i < 257; i++)
        ASSERT_EQ(h.block()[1236 + 200 + i], 0) << i;
    // A raw value of 0, a null address, empties the text.
    ItmSetRaw(h.ctx, 1512, 0);
    EXPECT_EQ(h.block()[1236 + 200], 0);
}

TEST(ItemUnits, MetricFollowsDisplayUnit)
{
    HandContext h;
    h.Place(171, ITM_T_U8, 1, 1, 580);
    // The freshly placed item reads 0, which means metric; 1 switches it off.
    EXPECT_EQ(UnitIsMetric(h.ctx), 1);
    ItmSetRaw(h.ctx, 171, 1);
    EXPECT_EQ(UnitIsMetric(h.ctx), 0);
}

TEST(ItemStatus, SettingsStatusWord)
{
    HandContext h;
    SysSetSettingsStatus(h.ctx, ITM_STATUS_LOCK_MISMATCH);
    // The literal 3 pins the number behind the constant as well as the round trip.
    EXPECT_EQ(SysGetSettingsStatus(h.ctx), 3);
}

} // namespace
