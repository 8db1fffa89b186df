// The job-type module's built-in functions, judge hook and events (both builds; the engine
// build's table passes on only the events that need no window).
#include "ucf_job.h"
#include "ucf_handlers.h"
#include "bidi.h"
#include "ctx_types.h"
#include "hook.h"
#include "ucf_dialog.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_getters.h"
#include "itm_names.h"
#include "jc.h"
#include <prsht.h>
#include "pst.h"
#include "rule.h"
#include <string.h>

// Answers the job-type module's function numbers, its judge hook and its events, for which 1 means
// handled and 0 not its own. The largest thread is the end of a dialog: cancel puts back the
// driver version and the colour items saved in the work area, while OK puts back the version but
// drops the colour record. Other events fill in an answer in the sender's record, open the
// hidden-function dialog or take controls off the editing tab. Each event number fixes the type
// behind the data pointer, so a new case must cast to the record its sender passes.
#define UCF_PAGE_EDIT_TAB 1003
#define UCF_PAGE_HIDDEN_FUNCTION 1065
#define UCF_PAGE_VERSION 1025
#define UCF_PAGE_VERSION2 4027
#define UCF_EVENT_COLOR_CHANGED 36
#define UCF_REMOVED_MASK 0x3u

// The three known numbers return 1 even if a missing context or page leaves nothing to do; 0 is
// kept for numbers this module does not know.
int UcfJobOnBuiltInFunc(DriverContext *ctx, uint16_t function, void *)
{
    switch (function) {
    case 250: {
        // The versions come from the device, the user code from the job-control module.
        PageDescriptor *page = ctx ? ItmFindPage(ctx, (uint16_t)ctx->currentPageId) : nullptr;
        if (page)
            BidiQueryVersions(ctx, page->window);
        JcOpenFetchClose(ctx, 1);
        return 1;
    }
    case 324: {
        if (!ctx || !ctx->work)
            return 1;
        PageDescriptor *page = ItmFindPage(ctx, (uint16_t)ctx->currentPageId);
        ControlDescriptor *control = page ? ItmFindControl(ctx, page, ctx->work->lastCommandId) : nullptr;
#if NOVX_WITH_UI
        // Only the interface build has the dialog framework to open what the rules name.
        if (control && control->node)
            UcfDlgCheckConflictAndOpen(ctx, page, control->node);
#else
        (void)control;
#endif
        return 1;
    }
    case 901:
        UcfJobCopiesToSeparationCycle(ctx);
        return 1;
    default:
        return 0;
    }
}

// With 2 copies and a cycle of 5 the answer is 1; with 5 and 5 it is 0. The casts make a raw
// 0xFFFF count as -1.
uint32_t UcfJobSeparationCycleOver(DriverContext *ctx)
{
    int16_t copies = (int16_t)ItmGetRaw(ctx, ITEM_dmCopies);
    int16_t cycle = (int16_t)ItmGetRaw(ctx, ITEM_ndmSeparationSheetCycle);
    return copies < cycle ? 1u : 0u;
}

// Answers for a single judge item and gives 0 for every other ID.
uint32_t UcfJobJudgeHook(DriverContext *ctx, uint16_t id)
{
    return id == ITEM_wdmJudgeHookUcf90 ? UcfJobSeparationCycleOver(ctx) : 0u;
}

// With the flags at zero, a later cancel finds no saved colour value to restore.
void UcfJobClearAdjustFlags(DriverContext *ctx, PageDescriptor *page)
{
    if (ctx && ctx->work && page && (page->flags & PAGE_OWN_SHEET))
        ctx->work->cmmAdjust.flags = 0;
}

void UcfJobPutBackDriverVersion(DriverContext *ctx)
{
    // An empty first character means that no version is being kept.
    if (!ctx || !ctx->work || !ctx->work->savedDriverVersion[0])
        return;
    ItmSetRaw(ctx, ITEM_wdmDriverVersion, (ItmRaw)(uintptr_t)ctx->work->savedDriverVersion);
    // Clearing the buffer makes further calls do nothing until a version is saved again.
    memset(ctx->work->savedDriverVersion, 0, sizeof(ctx->work->savedDriverVersion));
}

// A version dialog that ended: the driver version it replaced comes back.
static void UcfJobVersionDialogEnded(DriverContext *ctx, PageDescriptor *page)
{
    if (page && (page->pageId == UCF_PAGE_VERSION || page->pageId == UCF_PAGE_VERSION2))
        UcfJobPutBackDriverVersion(ctx);
}

// Undoes the colour changes made on a page with its own sheet, then lets the other modules and the
// stored quality set follow. The notifications and the save run even if no flag was set.
void UcfJobRestoreAdjustItems(DriverContext *ctx, PageDescriptor *page)
{
    if (!ctx || !ctx->work || !page || !(page->flags & PAGE_OWN_SHEET))
        return;
    static const uint16_t kItems[4] = {ITEM_ndmColorMatchingMode, ITEM_wdmColorMatchingText,
                                       ITEM_wdmColorMatchingLine, ITEM_wdmColorMatchingImage};
    const UcfCmmAdjustRecord &adjust = ctx->work->cmmAdjust;
    for (int i = 0; i < 4; i++) {
        // Bit i stands for both kItems[i] and saved[i], so the order of the list is fixed. Flags
        // of 0x5 restore the matching mode (bit 0) and the line item (bit 2).
        if (adjust.flags & (1u << i))
            ItmSetRaw(ctx, kItems[i], adjust.saved[i]);
    }
    HookBroadcastEvent(ctx, UCF_EVENT_COLOR_CHANGED, nullptr);
    int32_t macro = ItmGetUserMacroIndex(ctx);
    // Runs after the items are back, so that the set is saved with the restored values; -1 means
    // there is no macro to save to.
    if (macro != -1)
        PstSaveQualitySetAt(ctx, macro);
    // A cancel ends with an OK event for the same page. When it reaches UcfJobOnEvent,
    // UcfJobClearAdjustFlags drops the record that has just been used.
    UcfPageEvent ok = {page};
    HookBroadcastEvent(ctx, UCF_EVENT_DIALOG_OK, &ok);
}

// Removes the listed controls of a page (zero-terminated lists).
static void UcfJobRemoveControls(DriverContext *ctx, PageDescriptor *page, const uint16_t *ids)
{
    for (; *ids; ids++) {
        ControlDescriptor *c = ItmFindControl(ctx, page, *ids);
        // Replaces the two low bits with 1 and keeps the rest, so a state of 0x0E becomes 0x0D.
        // Repeating it on a later refresh changes nothing more.
        if (c)
            c->state = (uint16_t)((c->state & ~UCF_REMOVED_MASK) | 1u);
    }
}

// Opens the dialog only while the printer's defaults are edited, that is when the item is exactly
// 1.
static void UcfJobHiddenFunction(DriverContext *ctx, UcfPageControlEvent *e)
{
    if ((uint32_t)ItmGetRaw(ctx, ITEM_envUserDefault) != 1 || !e || !e->page)
        return;
    HWND window = e->page->window;
    HookOpenDialog(ctx, 4, UCF_PAGE_HIDDEN_FUNCTION, window);
    // Only an accepted dialog marks the sheet as changed. The property sheet is the page's parent
    // window, and PSM_CHANGED needs the handle of its current page.
    if (ctx->work && ctx->work->dialogAccepted == 1 && window) {
        HWND sheet = GetParent(window);
        HWND current = (HWND)SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0);
        SendMessageW(sheet, PSM_CHANGED, (WPARAM)current, 0);
    }
}

int UcfJobOnEvent(DriverContext *ctx, int event, void *data, void *)
{
    if (!ctx)
        return 0;
    switch (event) {
    case UCF_EVENT_HIDDEN_FUNCTION:
        UcfJobHiddenFunction(ctx, (UcfPageControlEvent *)data);
        return 1;
    case UCF_EVENT_DEVICE_QUERY: {
        BidiDeviceQueryEvent *e = (BidiDeviceQueryEvent *)data;
        // The query runs even without a record; only the window and the place for the result are
        // then missing.
        int result = BidiQueryWithProgress(ctx, e ? (HWND)e->windowData : NULL);
        // Widening through int64_t keeps the sign, so -1 is stored with all 64 bits set.
        if (e)
            e->result = (uint64_t)(int64_t)result;
        return 1;
    }
    case UCF_EVENT_TRAY_QUERY_EXTENDED:
        if (data)
            ((BidiAnswerEvent *)data)->answer = 1;
        return 1;
    case UCF_EVENT_LIST_ALL_RESOLUTIONS:
        // The sender's answer is a 32-bit word: resolutions the rules disable stay out.
        if (data)
            *(uint32_t *)data = 0;
        return 1;
    case UCF_EVENT_RESOLUTION_FALLBACK: {
        UcfResolutionFallbackEvent *e = (UcfResolutionFallbackEvent *)data;
        if (!e || !e->record)
            return 1;
        uint16_t id = (uint16_t)e->record->id;
        int32_t value = RuleGetDefaultValue(id, ctx);
        // The default is converted to a raw value only if the item has a value list and bit 0 of
        // its rule type is set; otherwise it is passed on as it is.
        if (e->record->info && e->record->info->values && (RuleGetItemType(id, ctx) & 1))
            value = (int32_t)ItmValueToRaw(ctx, e->record, (ItmRaw)(uint32_t)value);
        e->value = value;
        return 1;
    }
    case UCF_EVENT_DIALOG_CANCEL:
        UcfJobVersionDialogEnded(ctx, data ? ((UcfPageEvent *)data)->page : nullptr);
        // The version is put back before the colour items, whose restore broadcasts further
        // events.
        UcfJobRestoreAdjustItems(ctx, data ? ((UcfPageEvent *)data)->page : nullptr);
        return 1;
    case UCF_EVENT_DIALOG_OK:
        UcfJobVersionDialogEnded(ctx, data ? ((UcfPageEvent *)data)->page : nullptr);
        UcfJobClearAdjustFlags(ctx, data ? ((UcfPageEvent *)data)->page : nullptr);
        return 1;
    case UCF_EVENT_AUTO_OUTPUT_SMALL:
        if (data)
            *(int64_t *)data = 1;
        return 1;
    case UCF_EVENT_CONTROL_REFRESH: {
        UcfPageControlEvent *e = (UcfPageControlEvent *)data;
        if (e && e->page && e->control && e->page->pageId == UCF_PAGE_EDIT_TAB) {
            static const uint16_t kCopyGuard[] = {2928, 2929, 2974, 0};
            static const uint16_t kWatermark[] = {2088, 2089, 2090, 2091, 2092, 2406, 2407, 0};
            // The two items are tested independently, so either group, both or neither may be
            // removed.
            if (ItmGetRaw(ctx, ITEM_ndmFunc2SelectUICtrlCopyGuard))
                UcfJobRemoveControls(ctx, e->page, kCopyGuard);
            if (ItmGetRaw(ctx, ITEM_ndmFunc2SelectUICtrlWaterMark))
                UcfJobRemoveControls(ctx, e->page, kWatermark);
        }
        return 1;
    }
    case UCF_EVENT_COMBO_CHANGED: {
        UcfComboChangedEvent *e = (UcfComboChangedEvent *)data;
        if (e && e->control)
            e->control->lockFlags |= UCF_LOCK_KEEP_LIST;
        return 1;
    }
    default:
        return 0;
    }
}
