// Buttons, check boxes, radio buttons, the step buttons' linked values and the click cycle of
// the picture types.
#include "ctl_button.h"
#include "ctl_apply.h"
#include "dlg_apply.h"
#include "ctl.h"
#include "ctx.h"
#include "itm_access.h"
#include "itm_names.h"
#include "mdl_image.h"
#include "res.h"
#include "rule.h"
#include "ui_state.h"

#define CTL_TEXT_CHARS 1025

LRESULT CtlPictureOnUpdate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    (void)ctx;
    (void)page;
    if (control && control->window)
        InvalidateRect(control->window, nullptr, FALSE);
    return 0;
}

// ---- buttons ---------------------------------------------------------------------------------

LRESULT CtlButtonOnCreate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    (void)page;
    if (!ctx || !control)
        return 1;
    UiSelectCaptionOverride(ctx, control->controlId);
    uint16_t caption = ctx->work ? ctx->work->captionOverride : 0;
    if (caption && caption != 0xFFFF && control->window) {
        wchar_t text[CTL_TEXT_CHARS];
        ResLoadString(ctx, caption, text, CTL_TEXT_CHARS, 1);
        SetWindowTextW(control->window, text);
    }
    UiClearCaptionOverride(ctx);
    return 1;
}

LRESULT CtlTextButtonOnCreate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    (void)page;
    const CtlDataTwoLines *lines = (const CtlDataTwoLines *)CtlGetTypeData(control, CTL_DATA_TWO_LINES);
    if (!lines || !control->window)
        return 1;
    wchar_t first[CTL_TEXT_CHARS], second[CTL_TEXT_CHARS], text[2 * CTL_TEXT_CHARS + 1];
    ResLoadString(ctx, lines->firstText, first, CTL_TEXT_CHARS, 1);
    ResLoadString(ctx, lines->secondText, second, CTL_TEXT_CHARS, 1);
    _snwprintf(text, sizeof text / sizeof text[0], L"%ls %ls", first, second);
    text[sizeof text / sizeof text[0] - 1] = 0;
    SetWindowTextW(control->window, text);
    return 1;
}

LRESULT CtlButtonOnCommand(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, WPARAM wParam,
                           LPARAM lParam)
{
    (void)wParam;
    (void)lParam;
    if (control && control->node && DlgCheckConflictAndOpen(ctx, page, control->node) == 0)
        DlgRunValueActions(ctx, page, control->node, control->builtInFunc);
    return 1;
}

LRESULT CALLBACK CtlButtonWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!GetWindowLongPtrW(window, GWLP_USERDATA))
        return 0;
    return CtlWndProc(window, message, wParam, lParam);
}

// ---- check boxes and radio buttons --------------------------------------------------------------

static int32_t CtlValue(DriverContext *ctx, const ControlDescriptor *control)
{
    return (int32_t)(uint32_t)ItmGetRecordValue(ctx, control->item);
}

static HWND CtlPageWindow(const PageDescriptor *page, const ControlDescriptor *control)
{
    if (page && page->window)
        return page->window;
    return control && control->window ? GetParent(control->window) : nullptr;
}

LRESULT CtlCheckOnUpdate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    if (!control || !control->item)
        return 0;
    CheckDlgButton(CtlPageWindow(page, control), control->controlId, CtlValue(ctx, control) ? BST_CHECKED : BST_UNCHECKED);
    return 0;
}

LRESULT CtlCheckOnCommand(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, WPARAM wParam,
                          LPARAM lParam)
{
    (void)lParam;
    if (!control || !control->item)
        return 0;
    int on = IsDlgButtonChecked(CtlPageWindow(page, control), LOWORD(wParam)) == BST_CHECKED;
    int32_t value = CtlValue(ctx, control);
    if ((!on && value == 1) || (on && value == 0)) {
        CtlSetValueAndApply(ctx, page, control, value ? 0 : 1);
        return 1;
    }
    return 0;
}

LRESULT CtlCheckOnClick(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                        WPARAM wParam, LPARAM lParam)
{
    (void)message;
    (void)wParam;
    (void)lParam;
    if (!control || !control->item)
        return 0;
    CtlSetValueAndApply(ctx, page, control, CtlValue(ctx, control) ? 0 : 1);
    return 1;
}

LRESULT CtlRadioOnUpdate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    if (!control || !control->item)
        return 0;
    int on = (uint16_t)CtlValue(ctx, control) == control->controlId;
    CheckDlgButton(CtlPageWindow(page, control), control->controlId, on ? BST_CHECKED : BST_UNCHECKED);
    return 0;
}

LRESULT CtlRadioOnCommand(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, WPARAM wParam,
                          LPARAM lParam)
{
    (void)lParam;
    if (!control || !control->item)
        return 0;
    int on = IsDlgButtonChecked(CtlPageWindow(page, control), LOWORD(wParam)) == BST_CHECKED;
    int selected = (uint16_t)CtlValue(ctx, control) == control->controlId;
    if (on != selected) {
        CtlSetValueAndApply(ctx, page, control, control->controlId);
        return 1;
    }
    return 0;
}

LRESULT CtlRadioOnClick(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                        WPARAM wParam, LPARAM lParam)
{
    (void)message;
    (void)wParam;
    (void)lParam;
    if (!control || !control->item)
        return 0;
    CtlSetValueAndApply(ctx, page, control, control->controlId);
    return 1;
}

// ---- step buttons --------------------------------------------------------------------------

LRESULT CtlStepLinkedValues(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    const CtlDataStepList *list = (const CtlDataStepList *)CtlGetTypeData(control, CTL_DATA_STEP_LIST);
    for (uint16_t i = 0; list && list->entries && i < list->count; i++) {
        ControlDescriptor *linked = ItmFindControl(ctx, page, list->entries[i].controlId);
        const ItemNode *node = linked ? linked->node : nullptr;
        if (!linked || !linked->item || !node || !node->values || (node->type & 0xFF) != MDL_TYPE_NUMERIC)
            continue;
        const NumericRange *range = (const NumericRange *)node->values;
        int64_t value = (int64_t)CtlValue(ctx, linked) + list->entries[i].step;
        if (value > range->maximum)
            value = range->maximum;
        if (value < range->minimum)
            value = range->minimum;
        ItmSetControlValue(ctx, linked, (uint32_t)(int32_t)value);
    }
    return 1;
}

// ---- the click cycle of pictures -------------------------------------------------------------

static int CtlIsCycleOption(DriverContext *ctx, const ItemNode *node, const OptionRecord *option)
{
    void *rules = nullptr;
    int32_t v = RuleGetNodeValue(node, option, &rules);
    return v != 0 && CtlIsOptionAllowed(ctx, node, rules, (uint16_t)v);
}

LRESULT CtlCycleValue(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                      WPARAM wParam, LPARAM lParam)
{
    (void)page;
    (void)message;
    (void)wParam;
    (void)lParam;
    const ItemNode *node = control ? control->node : nullptr;
    if (!node || !control->item)
        return 0;
    uint16_t current = (uint16_t)ItmGetRecordValue(ctx, control->item);
    const OptionRecord *start = (const OptionRecord *)node->values;
    const OptionRecord *at = nullptr;
    int guard = 0;
    for (const OptionRecord *o = start; o && guard < RULE_CHAIN_LIMIT; o = RuleGetNodeOptions(node, o), guard++)
        if (RuleGetNodeValue(node, o, nullptr) == current && current != 0) {
            at = o;
            break;
        }
    if (!at)
        return 0;
    // The next allowed option after the current one, else the first allowed from the start
    // (which may be the current option again).
    const OptionRecord *found = nullptr;
    guard = 0;
    for (const OptionRecord *o = RuleGetNodeOptions(node, at); o && !found && guard < RULE_CHAIN_LIMIT;
         o = RuleGetNodeOptions(node, o), guard++)
        if (CtlIsCycleOption(ctx, node, o))
            found = o;
    guard = 0;
    for (const OptionRecord *o = start; o && !found && guard < RULE_CHAIN_LIMIT; o = RuleGetNodeOptions(node, o), guard++)
        if (CtlIsCycleOption(ctx, node, o))
            found = o;
    if (!found)
        return 0;
    ItmStoreValue(ctx, control->item, (uint32_t)(uint16_t)RuleGetNodeValue(node, found, nullptr));
    return 1;
}
