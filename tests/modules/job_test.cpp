// The job-type module's events, built-in functions and judge hook, and the watermark module's
// built-in function, on a context of the test queue.
#include "setup_fixture.h"
#include "ucf_job.h"
#include "ucf_wmk.h"
#include "ucf_modules.h"
#include "bidi.h"
#include "ctx.h"
#include "hook.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "pst.h"
#include "rule.h"
#include <gtest/gtest.h>
#include <string>

namespace {

struct JobModule : SetupTest {};

TEST_F(JobModule, SeparationCycleFromCopiesAndItsJudgeHook)
{
    struct Case { int16_t copies, cycle; uint32_t over; int16_t cycleAfter901; };
    const Case cases[] = {
        {2, 3, 1, 2}, {3, 3, 0, 3}, {0, 3, 1, 3}, {-1, 3, 1, 3}, {5, -2, 0, 5},
    };
    for (const Case &c : cases) {
        Set(ITEM_dmCopies, (uint16_t)c.copies);
        Set(ITEM_ndmSeparationSheetCycle, (uint16_t)c.cycle);
        EXPECT_EQ(UcfGetJudgeHookValue(ctx, ITEM_wdmJudgeHookUcf90), c.over) << c.copies << " " << c.cycle;
        HookItemNotify(ctx, 901);
        EXPECT_EQ((int16_t)Raw(ITEM_ndmSeparationSheetCycle), c.cycleAfter901) << c.copies;
    }
    EXPECT_EQ(UcfJobJudgeHook(ctx, ITEM_wdmJudgeHookUcf90 + 1), 0u);
    EXPECT_EQ(UcfJobOnBuiltInFunc(ctx, 902, nullptr), 0);
    // 324 without a current page and 250 without a job-control module still answer.
    ctx->currentPageId = 0;
    EXPECT_EQ(UcfJobOnBuiltInFunc(ctx, 324, nullptr), 1);
}

TEST_F(JobModule, EventsAnswerTheirRecords)
{
    BidiAnswerEvent extended = {0};
    HookBroadcastEvent(ctx, UCF_EVENT_TRAY_QUERY_EXTENDED, &extended);
    EXPECT_EQ(extended.answer, 1u);

    uint32_t all = 7;
    HookBroadcastEvent(ctx, UCF_EVENT_LIST_ALL_RESOLUTIONS, &all);
    EXPECT_EQ(all, 0u);

    struct { int64_t answer; } small = {0};
    HookBroadcastEvent(ctx, UCF_EVENT_AUTO_OUTPUT_SMALL, &small);
    EXPECT_EQ(small.answer, 1);

    // The fallback resolution is the model's default, in its stored form.
    ItemRecord *rec = ItmFindRecord(ctx, ITEM_ndmDstResolutionW);
    ASSERT_NE(rec, nullptr);
    UcfResolutionFallbackEvent fallback = {nullptr, rec, -5};
    HookBroadcastEvent(ctx, UCF_EVENT_RESOLUTION_FALLBACK, &fallback);
    int32_t want = RuleGetDefaultValue(ITEM_ndmDstResolutionW, ctx);
    if (rec->info && rec->info->values && (RuleGetItemType(ITEM_ndmDstResolutionW, ctx) & 1))
        want = (int32_t)ItmValueToRaw(ctx, rec, (uint32_t)want);
    EXPECT_EQ(fallback.value, want);

    // A combo whose item changed after the apply keeps its list through the next refresh.
    ControlDescriptor combo = {};
    UcfComboChangedEvent changed = {&combo, 3};
    HookBroadcastEvent(ctx, UCF_EVENT_COMBO_CHANGED, &changed);
    EXPECT_EQ(combo.lockFlags & UCF_LOCK_KEEP_LIST, UCF_LOCK_KEEP_LIST);
    UcfComboChangedEvent none = {nullptr, 3};
    HookBroadcastEvent(ctx, UCF_EVENT_COMBO_CHANGED, &none);

    // Events the module does not act on are left to the sender.
    EXPECT_EQ(UcfJobOnEvent(ctx, 33, nullptr, nullptr), 0);
}

TEST_F(JobModule, ControlRefreshRemovesEditTabControlsByPlugInItems)
{
    // EditTab's copy-guard and watermark controls and one other control.
    const uint16_t ids[] = {2928, 2929, 2974, 2088, 2089, 2090, 2091, 2092, 2406, 2407, 2039};
    ControlDescriptor controls[11] = {};
    for (int i = 0; i < 11; i++)
        controls[i].controlId = ids[i];
    PageDescriptor edit = {};
    edit.pageId = 1003;
    edit.controls = controls;
    edit.controlCount = 11;
    struct Case { uint32_t guard, wm; uint16_t page; };
    const Case cases[] = {{0, 0, 1003}, {1, 0, 1003}, {0, 1, 1003}, {1, 1, 1003}, {1, 1, 1002}};
    for (const Case &c : cases) {
        for (ControlDescriptor &ctl : controls)
            ctl.state = 0x4;
        edit.pageId = c.page;
        Set(ITEM_ndmFunc2SelectUICtrlCopyGuard, c.guard);
        Set(ITEM_ndmFunc2SelectUICtrlWaterMark, c.wm);
        UcfPageControlEvent e = {&edit, &controls[10]};
        EXPECT_EQ(UcfJobOnEvent(ctx, UCF_EVENT_CONTROL_REFRESH, &e, nullptr), 1);
        bool editTab = c.page == 1003;
        for (int i = 0; i < 11; i++) {
            uint32_t want = !editTab || i == 10 ? 0 : i < 3 ? c.guard : c.wm;
            EXPECT_EQ(controls[i].state & 3u, want) << ids[i] << " page " << c.page;
            EXPECT_EQ(controls[i].state & 0xCu, 0x4u) << ids[i];
        }
    }
    // Without a control nothing is removed.
    for (ControlDescriptor &ctl : controls)
        ctl.state = 0;
    edit.pageId = 1003;
    UcfPageControlEvent noControl = {&edit, nullptr};
    EXPECT_EQ(UcfJobOnEvent(ctx, UCF_EVENT_CONTROL_REFRESH, &noControl, nullptr), 1);
    EXPECT_EQ(controls[0].state, 0);
}

TEST_F(JobModule, CancelOfAnOwnSheetPageRestoresTheAdjustedColourItems)
{
    PageDescriptor own = {};
    own.flags = PAGE_OWN_SHEET;
    PageDescriptor dialog = {};
    dialog.flags = PAGE_DIALOG;
    Set(ITEM_ndmColorMatchingMode, 1);
    Set(ITEM_wdmColorMatchingLine, 2);
    ctx->work->cmmAdjust.flags = 0x1 | 0x4;
    ctx->work->cmmAdjust.saved[0] = 7;
    ctx->work->cmmAdjust.saved[2] = 9;

    // Not a page of its own sheet: nothing.
    UcfPageEvent e = {&dialog};
    HookBroadcastEvent(ctx, UCF_EVENT_DIALOG_CANCEL, &e);
    EXPECT_EQ(Raw(ITEM_ndmColorMatchingMode), 1u);
    EXPECT_EQ(ctx->work->cmmAdjust.flags, 0x5);

    e.page = &own;
    HookBroadcastEvent(ctx, UCF_EVENT_DIALOG_CANCEL, &e);
    EXPECT_EQ(Raw(ITEM_ndmColorMatchingMode), 7u);
    EXPECT_EQ(Raw(ITEM_wdmColorMatchingLine), 9u);
    // The cancel ends with the OK event, which drops the record.
    EXPECT_EQ(ctx->work->cmmAdjust.flags, 0);
}

struct WatermarkModule : SetupTest {};

TEST_F(WatermarkModule, BuiltInFunctionSavesTheSelectedStampOnlyWhileOn)
{
    // Two stamps of our own.
    PstSetStampCount(ctx, 0);
    SetText(ITEM_wdmWmChar, L"ZERO");
    ASSERT_TRUE(PstSaveStampAt(ctx, 0));
    SetText(ITEM_wdmWmChar, L"ONE");
    ASSERT_TRUE(PstSaveStampAt(ctx, 1));
    int count = PstGetStampCount(ctx);
    ASSERT_EQ(count, 2);
    PstLoadStampAt(ctx, 1);
    std::wstring original = Text(ITEM_wdmWmChar);
    ASSERT_EQ(original, L"ONE");

    struct Case { uint32_t on; int index; bool saved; };
    const Case cases[] = {{0, 1, false}, {1, count, false}, {1, 1, true}};
    for (const Case &c : cases) {
        PstLoadStampAt(ctx, 1);
        SetText(ITEM_wdmWmChar, L"CHANGED");
        Set(ITEM_ndmWmID, (uint32_t)c.index);
        Set(ITEM_ndmFuncSelectWaterMark, c.on);
        EXPECT_EQ(UcfWmkOnBuiltInFunc(ctx, 327, nullptr), 1);
        PstLoadStampAt(ctx, 1);
        EXPECT_EQ(Text(ITEM_wdmWmChar), c.saved ? std::wstring(L"CHANGED") : original) << c.on << " " << c.index;
        EXPECT_EQ(PstGetStampCount(ctx), count);
    }
    EXPECT_EQ(UcfWmkOnBuiltInFunc(ctx, 326, nullptr), 0);
}

} // namespace
