// Applying a control's new value: the conflict check of its node, the message and its answer,
// the value actions, and the selected preset kept in step.
#include "ctl_apply.h"
#include "ctl_draw.h"
#include "dlg.h"
#include "dlg_apply.h"
#include "dlg_refresh.h"
#include "ctx.h"
#include "hook.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "pst.h"
#include "rule.h"
#include "ucf_presets.h"

#define CTL_TYPE_NUMBER 63
#define CTL_PRESET_LIST 2001
#define CTL_PRESET_FIRST 119
#define CTL_EVENT_VALUE_REFUSED 42
#define CTL_ICON_INFORMATION 0x40
// Print methods whose conflict messages never take a change back (stored and held jobs).
#define CTL_PRINT_METHOD_STORED 56
#define CTL_PRINT_METHOD_HELD 13360

// When the rules or a preset action switched the preset, its values are loaded and it is
// selected in PresetTab's list.
static void CtlKeepPresetInStep(DriverContext *ctx, PageDescriptor *page, uint16_t before)
{
    uint16_t now = (uint16_t)ItmGetValue(ctx, ITEM_ndmPresetNo);
    if (now == before)
        return;
    uint16_t i = (uint16_t)(now - CTL_PRESET_FIRST);
    // Only a preset actually loaded is judged against the printer.
    if (PstLoadPresetAt(ctx, i))
        UcfPresetDropMissing(ctx);
    ItmSetValue(ctx, ITEM_ndmPresetNo, (uint16_t)(i + CTL_PRESET_FIRST));
    ControlDescriptor *list = ItmFindControl(ctx, page, CTL_PRESET_LIST);
    if (list && list->window) {
        SendMessageW(list->window, LB_SETCURSEL, i, 0);
        DlgRefreshPage(ctx, page, 1);
    }
}

static uint16_t CtlMessageText(DriverContext *ctx, const AlertEntry *entry)
{
    const MessageRow *row = ItmFindMessage(ctx, (int16_t)entry->message);
    return row ? row->textId : 0;
}

int CtlApplyValue(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, uint32_t value,
                  int setFirst)
{
    if (!ctx || !page || !control)
        return 0;
    CtlTrackTooltip(ctx, nullptr, page->window, 0, 0);
    ItmRaw old = 0;
    if (setFirst) {
        old = ItmGetControlValue(ctx, control);
        ItmSetControlValue(ctx, control, value);
    }
    const ItemNode *node = control->node;
    if (!node)
        return 0;
    uint16_t presetBefore = (uint16_t)ItmGetValue(ctx, ITEM_ndmPresetNo);

    // While the sheet applies, the check must leave the option states as it found them.
    ItemTable *states = ctx->work && ctx->work->applyInProgress ? CtxSaveOptionStates(ctx) : nullptr;
    int32_t result = (int32_t)RuleGetResultValue(node, ctx);
    if (states)
        CtxRestoreOptionStates(ctx, states);
    if (result <= 0) {
        DlgRunValueActions(ctx, page, node, control->builtInFunc);
        CtlKeepPresetInStep(ctx, page, presetBefore);
        return 0;
    }
    const AlertEntry *entry =
        node->rules ? RuleFindTrueCondition((const AlertEntry *)(uintptr_t)node->rules->alerts, ctx) : nullptr;
    if (!entry)
        return 0;

    // A numeric edit is in the middle of a keystroke or a focus change: its message comes later
    // (the page procedure shows it) and counts as OK now, as the model's rules expect.
    int answer;
    if (control->controlType == CTL_TYPE_NUMBER) {
        if (page->window)
            PostMessageW(page->window, DLG_MSG_DEFERRED_CONFLICT, control->controlId, (LPARAM)entry);
        answer = IDOK;
    } else {
        answer = DlgShowConflictMessage(ctx, entry, page->window);
    }

    uint16_t text = CtlMessageText(ctx, entry);
    uint32_t method = (uint32_t)ItmGetValue(ctx, ITEM_ndmPrnMethod);
    if ((method == CTL_PRINT_METHOD_STORED && (text == 10011 || text == 10012)) ||
        (method == CTL_PRINT_METHOD_HELD && text == 12061)) {
        RuleRunActionsAndFocus(node, entry, (uint16_t)answer, ctx);
        return 0;
    }
    if ((entry->buttons == MB_OKCANCEL && answer == IDOK) ||
        (entry->buttons == MB_OK && entry->icon == CTL_ICON_INFORMATION)) {
        RuleRunActionsAndFocus(node, entry, (uint16_t)answer, ctx);
        CtlKeepPresetInStep(ctx, page, presetBefore);
        return 0;
    }
    // Refused: every other answer, Yes of a Yes/No conflict included (only the answer's
    // actions tell Yes from No).
    if (setFirst)
        ItmSetControlValue(ctx, control, old);
    RuleRunActionsAndFocus(node, entry, (uint16_t)answer, ctx);
    HookBroadcastEvent(ctx, CTL_EVENT_VALUE_REFUSED, nullptr);
    CtlKeepPresetInStep(ctx, page, presetBefore);
    HookWindowMessage(ctx, page, nullptr, DLG_MSG_CONFLICT_RESOLVED, entry->message, 0);
    return 1;
}

int CtlSetValueAndApply(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, uint32_t value)
{
    return CtlApplyValue(ctx, page, control, value, 1);
}
