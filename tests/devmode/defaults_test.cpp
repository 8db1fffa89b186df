// Settings built from defaults, the default walk and its handlers, validity and repair.
#include "devmode_fixture.h"
#include "dm_defaults.h"
#include "dm_public.h"
#include "mem.h"
#include "val.h"
#include <string.h>

namespace {

// No defaults call is made here: the settings are the ones the context had when the fixture opened
// it. Public fields are read straight from the device mode, private items through Raw and
// ItmGetText.
TEST_F(DevmodeTest, FreshSettingsCarryTheProfileAndPassTheHeaderChecks)
{
    const DEVMODEW *d = dm();
    EXPECT_EQ(d->dmSize, 220);
    // The private part follows the 220 public bytes, and 220 + 1016 gives the 1236 bytes that the
    // other tests copy and compare.
    EXPECT_EQ(d->dmDriverExtra, 1016);
    EXPECT_EQ(d->dmSpecVersion, 0x401);
    EXPECT_EQ(d->dmDriverVersion, 0x400);
    EXPECT_EQ(d->dmOrientation, 1);
    EXPECT_EQ(d->dmPaperSize, 9);
    EXPECT_EQ(d->dmCopies, 1);
    EXPECT_EQ(d->dmDefaultSource, 7);
    EXPECT_EQ(d->dmPrintQuality, 600);
    // Both resolutions must agree, so a change of the default quality has to move dmYResolution
    // with it.
    EXPECT_EQ(d->dmYResolution, d->dmPrintQuality);
    EXPECT_EQ(d->dmScale, 100);
    EXPECT_EQ(d->dmTTOption, 3);
    EXPECT_STREQ(d->dmFormName, L"A4");
    EXPECT_TRUE(d->dmFields & DM_ORIENTATION);
    EXPECT_TRUE(d->dmFields & DM_PAPERSIZE);
    EXPECT_TRUE(d->dmFields & DM_COPIES);
    EXPECT_EQ(DmIsHeaderCurrent(ctx->settings), 1);

    struct { uint16_t id; int32_t value; } items[] = {
        {ITEM_ndmMachineID, 85}, {ITEM_ndmNOVXVer, 16}, {ITEM_ndmDriverType, 1},
        {ITEM_ndmExtOutputEMFSpool, 1}, {ITEM_wdmUIStart, 0}, {ITEM_ndmNcomVersion, 5},
        {706, 1}, {707, 2}, {708, 1}, {709, 0}, {710, 0}, {711, 0}, {716, 0}, {718, 0}, {719, 0},
    };
    for (const auto &k : items)
        EXPECT_EQ(Raw(k.id), k.value) << k.id;
    wchar_t text[64];
    ItmGetText(ctx, Rec(ITEM_ndmOther), text);
    EXPECT_STREQ(text, L"w816440008p024");
    ItmGetText(ctx, Rec(ITEM_wdmDriverVersion), text);
    EXPECT_STREQ(text, L"8.64");
    // Built, not changed.
    EXPECT_EQ(ctx->work->settingsChanged, 0);
}

// Private items and public fields are both spoiled, because the reset has to restore the two parts
// of the same block.
TEST_F(DevmodeTest, SetDefaultsRestoresEveryItem)
{
    // The snapshot must come before the changes; it holds its own bytes, so the later writes do
    // not reach it.
    DevmodeCopy fresh(ctx);
    ItmSetRaw(ctx, ITEM_ndmMachineID, 12);
    ItmSetRaw(ctx, ITEM_ndmScaleH, 333);
    dm()->dmCopies = 77;
    dm()->dmOrientation = 9;
    DmSetDefaults(ctx);
    // The length is 1236 and not the size of the copy's array, which has 64 spare bytes that the
    // settings do not supply.
    EXPECT_EQ(memcmp(fresh.bytes, ctx->settings, 1236), 0);
}

// The checks together pin the exact set of rows: IDs 35 to 696 are 662, the two gaps take 31 each,
// and 600 remain. A row added or dropped therefore needs the count and the gaps changed together.
TEST(DefaultTable, RowsCoverThePrivateItemsWithTheirGaps)
{
    uint32_t count = 0;
    const DefaultHandlerRow *rows = ValGetDefaultTable(&count);
    // This must stop the test, since the code below indexes the table; with a count of 0, count -
    // 1 would wrap round to a huge index.
    ASSERT_EQ(count, 600u);
    // Strictly rising IDs also rule out duplicates, which the count alone would not show.
    for (uint32_t i = 1; i < count; i++)
        ASSERT_LT(rows[i - 1].item, rows[i].item);
    EXPECT_EQ(rows[0].item, 35u);
    EXPECT_EQ(rows[count - 1].item, 696u);
    for (uint32_t i = 0; i < count; i++) {
        uint32_t id = rows[i].item;
        EXPECT_FALSE((id >= 616 && id <= 646) || (id >= 648 && id <= 678)) << id;
    }
    auto has = [&](uint32_t id) {
        for (uint32_t i = 0; i < count; i++)
            if (rows[i].item == id)
                return true;
        return false;
    };
    EXPECT_TRUE(has(647));
    for (uint32_t id = 679; id <= 696; id++)
        EXPECT_TRUE(has(id)) << id;
}

// Returns a pointer into the table itself, or null for an item without a row, such as one in the
// gaps.
static const DefaultHandlerRow *RowOf(uint32_t item)
{
    uint32_t count = 0;
    const DefaultHandlerRow *rows = ValGetDefaultTable(&count);
    for (uint32_t i = 0; i < count; i++)
        if (rows[i].item == item)
            return &rows[i];
    return nullptr;
}

// Each case stores a raw value, calls the row's handler directly and checks both its answer and
// what the item then holds. The mode matters: tray 4 is kept in mode 2, but in mode 1 it is
// replaced by 0. An answer of 1 does not prove that the value was kept: ITEM_ndmNOVXVer answers 1
// and goes from 3 to 16.
TEST_F(DevmodeTest, HandlersKeepPassingValuesAfterAMergeAndStoreDefaultsOtherwise)
{
    struct Case { uint16_t item; int mode; int32_t raw; int answer; int32_t stored; } cases[] = {
        {ITEM_ndmOutputTrayID, 2, 60, 0, 0},
        {ITEM_ndmOutputTrayID, 2, 4, 1, 4},       // this model's list is 0-4
        {ITEM_ndmOutputTrayID, 1, 4, 0, 0},
        {ITEM_ndmMachineID, 2, 84, 0, 85},
        {ITEM_ndmMachineID, 2, 85, 1, 85},
        {ITEM_ndmPresetNo, 2, 100, 1, 100},
        {ITEM_ndmPresetNo, 2, -1, 1, -1},
        {ITEM_ndmScaleH, 2, 401, 0, 100},
        {ITEM_ndmScaleH, 2, 20, 1, 20},
        {ITEM_ndmHFFontPoint, 2, 5, 0, 10},
        {ITEM_ndmBrightness, 2, -50, 1, -50},
        {ITEM_ndmBrightness, 2, 51, 0, 0},
        {ITEM_ndmGammaC, 2, 10, 0, 5},
        {ITEM_ndmMPInputTray, 2, 286, 1, 286},
        {ITEM_ndmMPInputTray, 2, 16, 0, 7},
        {ITEM_ndmOutPaperSize, 2, 1024, 1, 1024},
        {ITEM_ndmOutPaperSize, 2, 119, 0, 1024},
        {ITEM_ndmFuncSelectSort, 2, 0, 1, 1},      // stored in both modes
        {ITEM_ndmNOVXVer, 2, 3, 1, 16},
    };
    for (const Case &c : cases) {
        const DefaultHandlerRow *row = RowOf(c.item);
        ASSERT_NE(row, nullptr) << c.item;
        ASSERT_NE(row->handler, nullptr) << c.item;
        ItemRecord *rec = Rec(c.item);
        // The value goes through the item first, so that the handler gets it as the record's
        // storage returns it. A negative such as -50 is stored as unsigned bits, and Raw restores
        // its sign for the comparison.
        ItmStoreRaw(ctx, rec, (uint32_t)c.raw);
        int answer = row->handler(c.item, ItmLoadRaw(ctx, rec), rec, row->rowDefault, c.mode, ctx);
        EXPECT_EQ(answer, c.answer) << c.item << " " << c.raw;
        EXPECT_EQ(Raw(c.item), c.stored) << c.item << " " << c.raw;
    }
    // The watermark ID is never touched; the locale, user and password items neither.
    ItmSetRaw(ctx, ITEM_ndmWmID, 7);
    // An answer of 0 goes with an untouched value here, whereas in the cases above that answer
    // comes with a stored default.
    EXPECT_EQ(RowOf(ITEM_ndmWmID)->handler(ITEM_ndmWmID, 7, Rec(ITEM_ndmWmID), 0, 2, ctx), 0);
    EXPECT_EQ(Raw(ITEM_ndmWmID), 7);
}

// The range an item without a model range is kept in (what a numeric edit of it takes) is the
// one its handler keeps after a merge: both ends pass, one beyond either end is reset. Items
// whose rows test a list, a resolution-dependent limit or nothing have no such range.
TEST_F(DevmodeTest, DefaultRangesAreTheRangesTheHandlersKeep)
{
    struct Case { uint16_t item; int32_t low, high; } ranged[] = {
        {ITEM_ndmScaleH, 20, 400},      {ITEM_ndmHFFontPoint, 6, 100},     {ITEM_ndmBrightness, -50, 50},
        {ITEM_ndmColorBalanceB, -50, 50}, {ITEM_ndmGammaC, 1, 9},          {ITEM_ndmSeparationSheetCycle, 1, 99},
    };
    for (const Case &c : ranged) {
        int32_t low = 0, high = 0;
        ASSERT_TRUE(ValGetDefaultRange(c.item, &low, &high)) << c.item;
        EXPECT_EQ(low, c.low) << c.item;
        EXPECT_EQ(high, c.high) << c.item;
        const DefaultHandlerRow *row = RowOf(c.item);
        ItemRecord *rec = Rec(c.item);
        // For ITEM_ndmScaleH this tries 20, 400, 19 and 401: the first two must answer 1, the last
        // two 0.
        for (int32_t v : {low, high, low - 1, high + 1}) {
            // Stored anew for every value, because the handler may have replaced the previous one.
            ItmStoreRaw(ctx, rec, (uint32_t)v);
            int kept = v >= low && v <= high;
            EXPECT_EQ(row->handler(c.item, ItmLoadRaw(ctx, rec), rec, row->rowDefault, VAL_WALK_MERGE, ctx), kept)
                << c.item << " " << v;
        }
    }
    // 620 lies in the gap from 616 to 646, so it stands for an item with no row at all.
    const uint16_t unranged[] = {ITEM_ndmOutputTrayID, ITEM_ndmMarginOdd, ITEM_ndmDryTimer, 620};
    for (uint16_t item : unranged) {
        // Both start at 7 so that a refused call which still wrote to its outputs would show.
        int32_t low = 7, high = 7;
        EXPECT_FALSE(ValGetDefaultRange(item, &low, &high)) << item;
        EXPECT_EQ(low, 7);
        EXPECT_EQ(high, 7);
    }
}

TEST_F(DevmodeTest, RepairResetsIllegalValuesByTheModel)
{
    // ndmScaleH is Numeric 25..400 in the shipped model (default 100).
    struct { uint32_t flags; int32_t value; int32_t after; } scale[] = {
        {0, 500, 100}, {VAL_MERGE_CLAMP_SCALE, 500, 400}, {VAL_MERGE_CLAMP_SCALE, 10, 25}, {0, 200, 200},
    };
    // Without the clamp flag 500 falls back to the default 100; with it 500 becomes 400 and 10
    // becomes 25, the nearer end. The lower end is the model's 25, not the 20 of the default
    // handler's range.
    for (const auto &c : scale) {
        ctx->work->mergeFlags = c.flags;
        ItmSetRaw(ctx, ITEM_ndmScaleH, (uint32_t)c.value);
        // The answer is the same for a kept and a repaired value, so only the stored value tells
        // them apart.
        EXPECT_EQ(ValRepairItemValue(ITEM_ndmScaleH, c.value, ctx), VAL_ITEM_LEGAL);
        EXPECT_EQ(Raw(ITEM_ndmScaleH), c.after) << c.value << " " << c.flags;
    }
    // The flags live in the context and would otherwise still apply to the repairs below.
    ctx->work->mergeFlags = 0;
    // An option the model does not list goes back to the model default.
    ItmSetRaw(ctx, ITEM_dmOrientation, 7);
    EXPECT_EQ(ValRepairItemValue(ITEM_dmOrientation, 7, ctx), VAL_ITEM_LEGAL);
    EXPECT_EQ(Raw(ITEM_dmOrientation), 1);
    EXPECT_EQ(ValIsItemValueLegal(ITEM_dmOrientation, 2, ctx), 1);
    EXPECT_EQ(ValIsItemValueLegal(ITEM_dmOrientation, 3, ctx), 0);
    // Items without a node are not the repair's.
    EXPECT_EQ(ValRepairItemValue(ITEM_ndmMachineID, 3, ctx), VAL_ITEM_NO_NODE);
    EXPECT_EQ(ValRepairItemValue(9999, 3, ctx), VAL_ITEM_UNDESCRIBED);
}

TEST_F(DevmodeTest, PublicFieldLegalityFallsBackToFixedRules)
{
    // The model offers colour only on its colour machines.
    ItmSetRaw(ctx, ITEM_ndmMachineTypeColor, 1);
    struct { int (*test)(int32_t, DriverContext *); int32_t value; int legal; } cases[] = {
        {ValIsDitherTypeLegal, 10, 1}, {ValIsDitherTypeLegal, 4, 1}, {ValIsDitherTypeLegal, 0, 0},
        {ValIsColorLegal, 2, 1}, {ValIsColorLegal, 3, 0},
        {ValIsTtOptionLegal, 3, 1}, {ValIsTtOptionLegal, 4, 0},  // the model: Numeric 1..3
        {ValIsIcmIntentLegal, 2, 1}, {ValIsIcmIntentLegal, 0, 0},
        {ValIsOrientationLegal, 2, 1}, {ValIsOrientationLegal, 0, 0},
        {ValIsPaperSizeLegal, 9, 1}, {ValIsPaperSizeLegal, 999, 0},
        {ValIsSourceLegal, 7, 1},
        {ValIsPrintQualityLegal, 600, 1}, {ValIsPrintQualityLegal, 601, 0},
    };
    // The row index in the message comes from the address of c, so c must stay a reference; the
    // value alone is ambiguous, as 2 and 0 occur with several tests.
    for (const auto &c : cases)
        EXPECT_EQ(c.test(c.value, ctx), c.legal) << &c - cases << " " << c.value;
    EXPECT_EQ(ValIsFormNameLegal(0, ctx), 1);
    // 256 and 448 stand alone, while 384 and 393 are the ends of a run; the neighbours 383, 394,
    // 255 and 447 must fail.
    for (int32_t code : {256, 384, 393, 448})
        EXPECT_EQ(ValIsCustomPaperCode(code), 1) << code;
    for (int32_t code : {0, 255, 383, 394, 447, 1024})
        EXPECT_EQ(ValIsCustomPaperCode(code), 0) << code;
}

// Type 3 is the one case whose second result is 2. Types of kind 0, such as 4, still get 1 written
// there.
TEST(NupKinds, TypesMapToTheirKinds)
{
    struct { int32_t type; int kind; int out; } cases[] = {
        {1, 1, 1}, {3, 1, 2}, {33, 2, 1}, {38, 2, 1}, {65, 3, 1}, {102, 4, 1}, {129, 11, 1},
        {163, 10, 1}, {32770, 9, 1}, {4, 0, 1}, {0, 0, 1},
    };
    for (const auto &c : cases) {
        // Reset to -1 for each case, so that a call which leaves it unwritten cannot pass on an
        // earlier result.
        int out = -1;
        EXPECT_EQ(ValNupKindOfType(c.type, &out), c.kind) << c.type;
        EXPECT_EQ(out, c.out) << c.type;
    }
}

} // namespace
