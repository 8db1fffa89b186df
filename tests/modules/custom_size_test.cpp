// The custom paper size module on a context of the test queue: the limits by tray, orientation
// and display unit, the display-unit switch of the custom size with its inch mirror, the
// built-in functions and the size events.
#include "setup_fixture.h"
#include "module_pages.h"
#include "ucf_custom_size.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "mdl_image.h"
#include "rule.h"
#include "unit.h"
#include <gtest/gtest.h>

namespace {

struct CustomSize : SetupTest {
    void SetUp() override
    {
        SetupTest::SetUp();
        ctx->currentPageId = 0;
        // The size controls of the two dialogs, as the module's built-in function 200 binds them.
        PutModuleControl(ctx, UCF_FREE_SIZE_PAGE_DIALOG, 2220, ITEM_wdmFreeSizeLength, 63);
        PutModuleControl(ctx, UCF_FREE_SIZE_PAGE_DIALOG, 2224, ITEM_wdmFreeSizeWidth, 63);
        PutModuleControl(ctx, UCF_FREE_SIZE_PAGE_DIALOG, 2365, ITEM_wdmFreeSizeName, 61);
        PutModuleControl(ctx, UCF_FREE_SIZE_PAGE_INPUT, 2682, ITEM_ndmPaperFreeSizeLength, 63);
        PutModuleControl(ctx, UCF_FREE_SIZE_PAGE_INPUT, 2689, ITEM_ndmPaperFreeSizeWidth, 63);
        PutModuleControl(ctx, UCF_FREE_SIZE_PAGE_INPUT, 2692, ITEM_ndmPaperFreeSizeWidth, 23);
        PutModuleControl(ctx, UCF_FREE_SIZE_PAGE_INPUT, 2697, ITEM_ndmPaperFreeSizeTray, 48);
    }
    void Unit(int inch) { Set(ITEM_ndmDspUnit, (ItmRaw)inch); }
    ControlDescriptor *Control(uint16_t page, uint16_t id)
    {
        PageDescriptor *p = ItmFindPage(ctx, page);
        return p ? ItmFindControl(ctx, p, id) : nullptr;
    }
    int32_t NodeDefault(ControlDescriptor *c)
    {
        const ItemNode *node = c->node ? c->node : RuleFindNodeByKeyword((uint16_t)c->keywordId, ctx);
        return node && node->values ? ((const NumericRange *)node->values)->defaultValue : -1;
    }
    // The custom paper size on the input dialog, tray 4 (the widest limits), portrait.
    void Custom(int inchBefore)
    {
        Set(ITEM_dmPaperSize, 256);
        Set(ITEM_wdmInputFreeSizeType, 1);
        Set(ITEM_ndmPaperFreeSizeTray, 4);
        Set(ITEM_ndmPaperFreeSizeOrient, 1);
        Unit(inchBefore);
        Set(ITEM_wdmDspUnit, (ItmRaw)inchBefore);
    }
    // The unit dialog accepted with the new unit.
    void AcceptUnit(int inch)
    {
        Unit(inch);
        PageDescriptor *page = ItmFindPage(ctx, UCF_FREE_SIZE_PAGE_UNIT);
        ASSERT_NE(page, nullptr);
        UcfFreeSizeOnControlMessage(ctx, page, nullptr, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0, nullptr);
    }
};

TEST_F(CustomSize, LimitsByTrayOrientationAndUnit)
{
    struct Case {
        int inch, tray, orientation, length;
        int32_t min, max;       // display units; max -1: no row
    };
    const Case cases[] = {
        {0, 4, 1, 1, 1480, 6000}, {0, 4, 1, 0, 1000, 2970},
        // The inch maximum rounds inward from 23.6217 and 11.6917 in.
        {1, 4, 1, 1, 583, 2362},  {1, 4, 1, 0, 394, 1169},
        {0, 4, 2, 1, 1480, 2970}, {0, 4, 2, 0, 1480, 2970},
        {0, 1, 1, 1, 2100, 4320}, {0, 1, 1, 0, 1480, 2970},
        {0, 1, 2, 1, 2100, 2970}, {0, 2, 2, 0, 2100, 2970},
        {0, 3, 2, 1, 2100, 2970}, {0, 256, 2, 0, 2100, 2970},
        // 8.2667 in rises to 8.27, 17.0067 in falls to 17.00.
        {1, 1, 1, 1, 827, 1700},
        {0, 5, 1, 1, 0, -1},      {0, 4, 3, 1, 0, -1},      {1, 0, 1, 0, 0, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "inch " << c.inch << " tray " << c.tray << " orientation "
                                        << c.orientation << " length " << c.length);
        Unit(c.inch);
        int32_t mx = -7, mn = -7;
        int found = UcfFreeSizeLookupLimits(ctx, c.tray, c.orientation, &mx, &mn, c.length);
        if (c.max < 0) {
            EXPECT_EQ(found, 0);
            EXPECT_EQ(mx, -7);
            EXPECT_EQ(mn, -7);
            continue;
        }
        ASSERT_EQ(found, 1);
        EXPECT_EQ(UnitDotsToDisplay(ctx, 0, mn), c.min);
        EXPECT_EQ(UnitDotsToDisplay(ctx, 0, mx), c.max);
        // Inward: the limits in dots convert back to themselves.
        EXPECT_LE(UnitDisplayToDots(ctx, 0, c.max), mx + 1);
        EXPECT_GE(UnitDisplayToDots(ctx, 0, c.min), mn);
    }
}

TEST_F(CustomSize, ControlLimitsFollowTheirDialogsItems)
{
    Unit(0);
    PageDescriptor *dialog = ItmFindPage(ctx, UCF_FREE_SIZE_PAGE_DIALOG);
    PageDescriptor *input = ItmFindPage(ctx, UCF_FREE_SIZE_PAGE_INPUT);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(input, nullptr);
    ControlDescriptor *slotLength = Control(UCF_FREE_SIZE_PAGE_DIALOG, 2220);
    ControlDescriptor *inputWidth = Control(UCF_FREE_SIZE_PAGE_INPUT, 2689);
    ControlDescriptor *other = Control(UCF_FREE_SIZE_PAGE_DIALOG, 2365);
    ASSERT_NE(slotLength, nullptr);
    ASSERT_NE(inputWidth, nullptr);
    Set(ITEM_wdmFreeSizeTray, 4);
    Set(ITEM_wdmFreeSizeOrient, 1);
    Set(ITEM_ndmPaperFreeSizeTray, 1);
    Set(ITEM_ndmPaperFreeSizeOrient, 2);
    Set(ITEM_ndmPrintFreeSizeTray, 4);
    Set(ITEM_ndmPrintFreeSizeOrient, 1);
    int32_t mx = 0, mn = 0;
    ASSERT_EQ(UcfFreeSizeGetPageControlLimits(ctx, dialog, slotLength, &mx, &mn), 1);
    EXPECT_EQ(UnitDotsToDisplay(ctx, 0, mx), 6000);
    // The input dialog edits the paper size (tray 1, landscape) or the print size (tray 4).
    Set(ITEM_wdmInputFreeSizeType, 1);
    ASSERT_EQ(UcfFreeSizeGetPageControlLimits(ctx, input, inputWidth, &mx, &mn), 1);
    EXPECT_EQ(UnitDotsToDisplay(ctx, 0, mn), 2100);
    Set(ITEM_wdmInputFreeSizeType, 0);
    ASSERT_EQ(UcfFreeSizeGetPageControlLimits(ctx, input, inputWidth, &mx, &mn), 1);
    EXPECT_EQ(UnitDotsToDisplay(ctx, 0, mn), 1000);
    if (other) {
        EXPECT_EQ(UcfFreeSizeGetPageControlLimits(ctx, dialog, other, &mx, &mn), 0);
    }
    EXPECT_EQ(UcfFreeSizeGetPageControlLimits(ctx, ItmFindPage(ctx, UCF_FREE_SIZE_PAGE_UNIT), slotLength, &mx, &mn), 0);
    // The shared range of a length control asks the current page's limits first.
    int32_t lo = 0, hi = 0;
    ctx->currentPageId = UCF_FREE_SIZE_PAGE_DIALOG;
    ASSERT_EQ(UnitGetControlRange(ctx, slotLength, &lo, &hi), 1);
    EXPECT_EQ(lo, 1480);
    EXPECT_EQ(hi, 6000);
    Unit(1);
    ASSERT_EQ(UnitGetControlRange(ctx, slotLength, &lo, &hi), 1);
    EXPECT_EQ(lo, 583);
    EXPECT_EQ(hi, 2362);
}

TEST_F(CustomSize, UnitSwitchCarriesTheCustomSize)
{
    ControlDescriptor *length = Control(UCF_FREE_SIZE_PAGE_INPUT, 2682);
    ASSERT_NE(length, nullptr);
    // The shipped model gives the length a numeric node with a default, which the switch keeps.
    int32_t def = NodeDefault(length);
    ASSERT_GT(def, 0);
    struct Case {
        const char *name;
        int from, to;
        int32_t dots, inch;     // before
        int32_t wantDots, wantInch;
    };
    const Case cases[] = {
        // 210.0 mm is 8.26 in.
        {"metric to inch", 0, 1, 9920, 0, 9920, 826},
        // 8.26 in is 209.9 mm: 2099 x 1200 / 254 down to an even count.
        {"inch to metric", 1, 0, 0, 826, 9916, 826},
        // Beyond the tray's 600 mm the length stops at the limit.
        {"inch to metric, clamped", 1, 0, 0, 3000, 28346, 3000},
        {"metric to inch, clamped", 0, 1, 40000, 0, 40000, 2362},
        // The node's default is kept as it is.
        {"default to inch", 0, 1, def, 0, def, (int32_t)UnitFromDots(UNIT_100TH_INCH, (uint32_t)def, 1200)},
        {"default to metric", 1, 0, def, 826, def, 826},
        // No change of unit changes nothing.
        {"same unit", 1, 1, 9920, 500, 9920, 500},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Custom(c.from);
        Set(ITEM_ndmPaperFreeSizeLength, (ItmRaw)c.dots);
        Set(ITEM_ndmPaperINCHLength, (ItmRaw)c.inch);
        AcceptUnit(c.to);
        EXPECT_EQ((int32_t)Raw(ITEM_ndmPaperFreeSizeLength), c.wantDots);
        EXPECT_EQ((int32_t)Raw(ITEM_ndmPaperINCHLength), c.wantInch);
        EXPECT_EQ(Raw(ITEM_wdmDspUnit), (ItmRaw)c.to);
    }
    // A paper size that is not custom keeps its items; only the unit in force moves.
    Custom(0);
    Set(ITEM_dmPaperSize, 9);
    Set(ITEM_ndmPaperFreeSizeLength, 9920);
    Set(ITEM_ndmPaperINCHLength, 0);
    AcceptUnit(1);
    EXPECT_EQ(Raw(ITEM_ndmPaperINCHLength), 0u);
    EXPECT_EQ(Raw(ITEM_wdmDspUnit), 1u);
}

TEST_F(CustomSize, BuiltInFunctionsSwapAndBind)
{
    Custom(1);
    Set(ITEM_wdmFreeSizeLength, 5000);
    Set(ITEM_wdmFreeSizeWidth, 9000);
    Set(ITEM_ndmPaperFreeSizeLength, 7000);
    Set(ITEM_ndmPaperFreeSizeWidth, 7000);
    Set(ITEM_ndmPrintFreeSizeLength, 100);
    Set(ITEM_ndmPrintFreeSizeWidth, 200);
    Set(ITEM_ndmPaperINCHLength, 500);
    Set(ITEM_ndmPaperINCHWidth, 800);
    EXPECT_EQ(UcfFreeSizeOnBuiltInFunc(ctx, 202, nullptr), 1);
    EXPECT_EQ(Raw(ITEM_wdmFreeSizeLength), 9000u);
    EXPECT_EQ(Raw(ITEM_wdmFreeSizeWidth), 5000u);
    EXPECT_EQ(Raw(ITEM_ndmPaperFreeSizeLength), 7000u);   // equal values stay
    EXPECT_EQ(Raw(ITEM_ndmPrintFreeSizeLength), 200u);
    EXPECT_EQ(Raw(ITEM_ndmPaperINCHLength), 800u);
    EXPECT_EQ(Raw(ITEM_ndmPaperINCHWidth), 500u);

    ControlDescriptor *edit = Control(UCF_FREE_SIZE_PAGE_INPUT, 2689);
    ControlDescriptor *tray = Control(UCF_FREE_SIZE_PAGE_INPUT, 2697);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(tray, nullptr);
    const ItemNode *widthNode = edit->node;
    EXPECT_EQ(UcfFreeSizeOnBuiltInFunc(ctx, 201, nullptr), 1);
    EXPECT_EQ(edit->item, ItmFindRecord(ctx, ITEM_ndmPrintFreeSizeWidth));
    EXPECT_EQ(tray->item, ItmFindRecord(ctx, ITEM_ndmPrintFreeSizeTray));
    // The print size's tray lists its own options; a size without a node keeps the range.
    EXPECT_EQ(tray->node, RuleFindNodeForItem(ITEM_ndmPrintFreeSizeTray, ctx));
    EXPECT_NE(tray->node, nullptr);
    // Values are stored through the keyword: a value set on the bound control reaches the item.
    ItmSetControlValue(ctx, tray, ItmRawToValue(ctx, tray->item, 1));
    EXPECT_EQ(Raw(ITEM_ndmPrintFreeSizeTray), 1u);
    EXPECT_EQ(edit->node, widthNode);
    EXPECT_EQ(UcfFreeSizeOnBuiltInFunc(ctx, 200, nullptr), 1);
    EXPECT_EQ(edit->item, ItmFindRecord(ctx, ITEM_ndmPaperFreeSizeWidth));
    EXPECT_EQ(tray->node, RuleFindNodeForItem(ITEM_ndmPaperFreeSizeTray, ctx));
    EXPECT_EQ(ItmGetControlValue(ctx, tray), ItmGetValue(ctx, ITEM_ndmPaperFreeSizeTray));
    EXPECT_EQ(UcfFreeSizeOnBuiltInFunc(ctx, 199, nullptr), 0);
}

// A new tray or orientation brings the size inside its limits (dots of whole display units, the
// inch mirror with it); a tray without a row leaves the size alone.
TEST_F(CustomSize, SizeKeptInsideTheLimitsOfItsTrayAndOrientation)
{
    struct Case {
        int inch, tray, orientation;
        uint32_t length, width;          // dots before
        int32_t shownLength, shownWidth; // display units after
    };
    const Case cases[] = {
        {0, 4, 1, 30000, 4000, 6000, 1000},
        {0, 4, 2, 30000, 4000, 2970, 1480},
        {0, 1, 1, 12000, 7200, 2540, 1524},  // inside: kept
        {0, 1, 2, 12000, 7200, 2540, 2100},
        {1, 4, 1, 30000, 4000, 2362, 394},
        {1, 1, 1, 30000, 12000, 1700, 1000},
        {0, 7, 1, 30000, 4000, 6350, 847},   // no row: kept
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "inch " << c.inch << " tray " << c.tray << " orientation "
                                        << c.orientation);
        Custom(c.inch);
        Set(ITEM_ndmPaperFreeSizeTray, (ItmRaw)c.tray);
        Set(ITEM_ndmPaperFreeSizeOrient, (ItmRaw)c.orientation);
        Set(ITEM_ndmPaperFreeSizeLength, c.length);
        Set(ITEM_ndmPaperFreeSizeWidth, c.width);
        UcfFreeSizeKeepInLimits(ctx);
        EXPECT_EQ(UnitDotsToDisplay(ctx, 0, (int32_t)Raw(ITEM_ndmPaperFreeSizeLength)), c.shownLength);
        EXPECT_EQ(UnitDotsToDisplay(ctx, 0, (int32_t)Raw(ITEM_ndmPaperFreeSizeWidth)), c.shownWidth);
        if (c.inch) {
            EXPECT_EQ(Raw(ITEM_ndmPaperINCHLength), (ItmRaw)c.shownLength);
            EXPECT_EQ(Raw(ITEM_ndmPaperINCHWidth), (ItmRaw)c.shownWidth);
        }
    }
}

// The default button's restore: the items the dialog edits (paper or print size) go back to the
// model's defaults; the second orientation, which has no node, to the orientation's default.
TEST_F(CustomSize, DefaultsRestoreTheEditedSizeOnly)
{
    PutModuleControl(ctx, UCF_FREE_SIZE_PAGE_INPUT, 2701, ITEM_ndmPaperFreeSizeOrient, 41);
    PutModuleControl(ctx, UCF_FREE_SIZE_PAGE_INPUT, 3073, ITEM_wdmPaperFreeSizeOrient2, 41);
    const uint16_t paper[] = {ITEM_ndmPaperFreeSizeLength, ITEM_ndmPaperFreeSizeWidth, ITEM_ndmPaperFreeSizeTray,
                              ITEM_ndmPaperFreeSizeOrient, ITEM_wdmPaperFreeSizeOrient2};
    const uint16_t print[] = {ITEM_ndmPrintFreeSizeLength, ITEM_ndmPrintFreeSizeWidth, ITEM_ndmPrintFreeSizeTray,
                              ITEM_ndmPrintFreeSizeOrient, ITEM_wdmPrintFreeSizeOrient2};
    const ItmRaw changed[] = {12000, 11000, 1, 2, 2};
    const ItmRaw defaults[] = {14031, 9921, 7, 1, 1};
    struct Case {
        uint16_t function;
        ItmRaw inputType;
        const uint16_t *edited, *other;
    } cases[] = {{200, 1, paper, print}, {201, 0, print, paper}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.function);
        Custom(0);
        Set(ITEM_wdmInputFreeSizeType, k.inputType);
        for (int i = 0; i < 5; i++) {
            Set(paper[i], changed[i]);
            Set(print[i], changed[i]);
        }
        ASSERT_EQ(UcfFreeSizeOnBuiltInFunc(ctx, k.function, nullptr), 1);
        UcfFreeSizeRestoreDefaults(ctx);
        for (int i = 0; i < 5; i++) {
            EXPECT_EQ(Raw(k.edited[i]), defaults[i]) << "item " << k.edited[i];
            EXPECT_EQ(Raw(k.other[i]), changed[i]) << "item " << k.other[i];
        }
    }
    UcfFreeSizeOnBuiltInFunc(ctx, 200, nullptr);
}

TEST_F(CustomSize, EventsKeepTheInchMirror)
{
    struct NumberEvent {
        ControlDescriptor *control;
        int64_t value;
    };
    ControlDescriptor *length = Control(UCF_FREE_SIZE_PAGE_INPUT, 2682);
    ControlDescriptor *widthSpin = Control(UCF_FREE_SIZE_PAGE_INPUT, 2692);
    ASSERT_NE(length, nullptr);
    ASSERT_NE(widthSpin, nullptr);
    Custom(1);
    Set(ITEM_ndmPaperINCHLength, 826);
    NumberEvent show = {length, 0};
    EXPECT_EQ(UcfFreeSizeOnEvent(ctx, 38, &show, nullptr), 1);
    EXPECT_EQ(show.value, 826);
    NumberEvent typed = {length, 850};
    UcfFreeSizeOnEvent(ctx, 39, &typed, nullptr);
    EXPECT_EQ(Raw(ITEM_ndmPaperINCHLength), 850u);
    NumberEvent changed = {length, 10200};
    UcfFreeSizeOnEvent(ctx, 41, &changed, nullptr);
    EXPECT_EQ(Raw(ITEM_ndmPaperINCHLength), 850u);
    NumberEvent slid = {widthSpin, 700};
    UcfFreeSizeOnEvent(ctx, 43, &slid, nullptr);
    EXPECT_EQ(Raw(ITEM_ndmPaperINCHWidth), 700u);
    // The device-mode fields come from the mirror, and back.
    DEVMODEW dm = {};
    struct { void *devmode; uint32_t handled; } fields = {&dm, 0};
    EXPECT_EQ(UcfFreeSizeOnEvent(ctx, 45, &fields, nullptr), 1);
    EXPECT_EQ(fields.handled, 1u);
    EXPECT_EQ(dm.dmPaperLength, (short)UnitInchToMm(850));
    EXPECT_EQ(dm.dmPaperWidth, (short)UnitInchToMm(700));
    dm.dmPaperLength = 2970;
    dm.dmPaperWidth = -5;
    UcfFreeSizeOnEvent(ctx, 44, &dm, nullptr);
    EXPECT_EQ(Raw(ITEM_ndmPaperINCHLength), UnitMmToInch(2970));
    EXPECT_EQ(Raw(ITEM_ndmPaperINCHWidth), 0u);
    // Metric display: the events answer but write nothing.
    Unit(0);
    NumberEvent quiet = {length, 0};
    EXPECT_EQ(UcfFreeSizeOnEvent(ctx, 38, &quiet, nullptr), 1);
    EXPECT_EQ(quiet.value, 0);
    fields.handled = 0;
    UcfFreeSizeOnEvent(ctx, 45, &fields, nullptr);
    EXPECT_EQ(fields.handled, 0u);
    // The slider range of a size control on the current page, without a mode guard.
    struct { ControlDescriptor *control; int64_t maximum, minimum, answer; } range = {widthSpin, 0, 0, 0};
    ctx->currentPageId = UCF_FREE_SIZE_PAGE_INPUT;
    UcfFreeSizeOnEvent(ctx, 46, &range, nullptr);
    EXPECT_EQ(range.answer, 1);
    EXPECT_EQ(UnitDotsToDisplay(ctx, 0, (int32_t)range.maximum), 2970);
    NumberEvent second = {length, 0};
    UcfFreeSizeOnEvent(ctx, 51, &second, nullptr);
    EXPECT_EQ(second.value, 1);
    EXPECT_EQ(UcfFreeSizeOnEvent(ctx, 37, nullptr, nullptr), 0);
}

} // namespace
