// Buttons, check boxes, radio buttons, the step buttons' linked values and the click cycle of
// the picture types.
#include "ctl_button.h"
#include "ctl_apply.h"
#include "dlg_apply.h"
#include "ctl.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_names.h"
#include "mdl_image.h"
#include "res.h"
#include "rule.h"
#include "ui_state.h"
#include "ctl_draw.h"
#include "prv_draw.h"

// Handles creation, update, command, click and drawing for button-like dialog controls whose state
// lives in items, not in the windows. Update handlers read the item's value and set the window's
// check mark or draw its icon; command and click handlers go the other way and change the item.
// Check boxes and radio buttons share one path, in which a command is first compared with the item
// and then treated as a click. Icons, button pictures and the click cycle walk a node's option
// chain, leave out disallowed options and stop at RULE_CHAIN_LIMIT. Caption overrides pass through
// shared state in the context, so selecting one must be paired with clearing it.
#define CTL_TEXT_CHARS 1025

// Only marks the window for repainting; the drawing comes with its next paint message. The
// background is not erased, which avoids a flash between the old picture and the new one.
LRESULT CtlPictureOnUpdate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    (void)ctx;
    (void)page;
    if (control && control->window)
        InvalidateRect(control->window, nullptr, FALSE);
    return 0;
}

// Writes value and returns 1 only for a PickOne node with an item and a relatedId of 0. In the
// other cases value is untouched, so the caller must test the result first. The control itself
// must not be null.
int CtlPictureSelectedValue(DriverContext *ctx, const ControlDescriptor *control, uint16_t *value)
{
    const ItemNode *node = control->node;
    int pickOne = node && (node->type & MDL_TYPE_MASK) == MDL_TYPE_PICKONE;
    if (!pickOne || control->relatedId != 0 || !control->item)
        return 0;
    *value = (uint16_t)ItmGetRecordValue(ctx, control->item);
    return 1;
}

// The icon picture draws the icon of its value (a PickOne item shown by its own value), or every
// allowed option's icon over the other when it shows no value of its own.
LRESULT CtlPicture3OnUpdate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    (void)page;
    if (!ctx || !control || !control->node || !control->node->values || !control->window)
        return 0;
    const ItemNode *node = control->node;
    int pickOne = (node->type & MDL_TYPE_MASK) == MDL_TYPE_PICKONE;
    uint16_t selected = 0;
    int haveSelected = CtlPictureSelectedValue(ctx, control, &selected);
    // The guard bounds the walk, so a chain that leads back to itself still ends.
    int guard = 0;
    for (const OptionRecord *o = (const OptionRecord *)node->values; o && guard < RULE_CHAIN_LIMIT;
         o = RuleGetNodeOptions(node, o), guard++) {
        void *rules = nullptr;
        // The call also hands out the option's rules, which the allowed check below needs; a value
        // of 0 ends the chain.
        uint16_t value = (uint16_t)RuleGetNodeValue(node, o, &rules);
        if (!value)
            break;
        // When the control has a selected value, the other options are passed over. If the
        // selected one is disallowed, no icon is drawn and no other option takes its place.
        if ((haveSelected && value != selected) || !CtlIsOptionAllowed(ctx, node, rules, value))
            continue;
        PrvDrawIcon(ctx, control->window, value);
        // A PickOne item stops after its first icon, even when no selected value was found. Other
        // types go on and draw each allowed option into the same window.
        if (pickOne)
            break;
    }
    return 0;
}

// ---- buttons ---------------------------------------------------------------------------------

LRESULT CtlButtonOnCreate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    (void)page;
    if (!ctx || !control)
        return 1;
    // The selection leaves its result in ctx->work, so it must come before the read below. A
    // caption of 0 or 0xFFFF leaves the window text as it is; another value is a string id to
    // load.
    UiSelectCaptionOverride(ctx, control->controlId);
    uint16_t caption = ctx->work ? ctx->work->captionOverride : 0;
    if (caption && caption != 0xFFFF && control->window) {
        wchar_t text[CTL_TEXT_CHARS];
        ResLoadString(ctx, caption, text, CTL_TEXT_CHARS, 1);
        SetWindowTextW(control->window, text);
    }
    // Cleared even when no text was set, so this control's override can't reach the next one that
    // reads the shared field.
    UiClearCaptionOverride(ctx);
    return 1;
}

// Joins the two lines with a space as the window's own text. The painted face does not use it:
// CtlDrawTwoLines loads both strings again.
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
    // _snwprintf writes no terminator when the text fills the buffer, so the last character is set
    // by hand.
    text[sizeof text / sizeof text[0] - 1] = 0;
    SetWindowTextW(control->window, text);
    return 1;
}

// The value actions run only when the conflict check returns 0. The command counts as handled
// either way.
LRESULT CtlButtonOnCommand(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, WPARAM wParam,
                           LPARAM lParam)
{
    (void)wParam;
    (void)lParam;
    if (control && control->node && DlgCheckConflictAndOpen(ctx, page, control->node) == 0)
        DlgRunValueActions(ctx, page, control->node, control->builtInFunc);
    return 1;
}

// While the window's user data is still zero, messages are dropped with 0 and don't reach
// CtlWndProc or the default procedure.
LRESULT CALLBACK CtlButtonWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!GetWindowLongPtrW(window, GWLP_USERDATA))
        return 0;
    return CtlWndProc(window, message, wParam, lParam);
}

// ---- owner-drawn faces ------------------------------------------------------------------------

#define CTL_FACE_BEVELLED 2
#define CTL_ODA_ANY (ODA_DRAWENTIRE | ODA_SELECT | ODA_FOCUS)
// The same value that CtlButtonOnCreate refuses to load as a string; in drawing it moves the
// picture to the middle of the face.
#define CTL_CAPTION_EMPTY 0xFFFF

// The two texts of a two-line face, word-wrapped beside the square kept for the picture; a
// disabled button shows them embossed in the grey text colour.
static void CtlDrawTwoLines(DriverContext *ctx, ControlDescriptor *control, const CtlDataTwoLines *lines,
                            const DRAWITEMSTRUCT *di)
{
    // Without a window or a font of its own, the text uses whatever font the device context
    // already holds.
    HFONT font = control->window ? (HFONT)SendMessageW(control->window, WM_GETFONT, 0, 0) : nullptr;
    HGDIOBJ oldFont = font ? SelectObject(di->hDC, font) : nullptr;
    int oldMode = SetBkMode(di->hDC, TRANSPARENT);
    COLORREF oldColour = GetTextColor(di->hDC);
    int height = di->rcItem.bottom - di->rcItem.top;
    // The button's height is also the width kept for the picture. A face of 200 by 60 at the
    // origin leaves the text from x = 60 to 192 and from y = 8 to 52.
    RECT text = {di->rcItem.left + height, di->rcItem.top + 8, di->rcItem.right - 8, di->rcItem.bottom - 8};
    wchar_t first[CTL_TEXT_CHARS], second[CTL_TEXT_CHARS];
    ResLoadString(ctx, lines->firstText, first, CTL_TEXT_CHARS, 1);
    ResLoadString(ctx, lines->secondText, second, CTL_TEXT_CHARS, 1);
    SIZE extent = {};
    // Measured after the font is selected, since the second text's position depends on it. With a
    // text height of 16 in the 200 by 60 face, the second text starts at 8 + 16 + 7 = 31 and the
    // separator lies at 27.
    CtlGetTextExtent(di->hDC, first, &extent);
    RECT lower = text;
    lower.top += extent.cy + 7;
    int enabled = !control->window || IsWindowEnabled(control->window);
    // An enabled face runs pass 1 only. A disabled one runs both, and the order matters because
    // the grey text must lie over the shadow.
    for (int pass = enabled ? 1 : 0; pass < 2; pass++) {
        // A disabled face: first the white shadow one pixel down and right, then the grey text.
        int d = pass == 0 ? 1 : 0;
        SetTextColor(di->hDC, pass == 0 ? RGB(255, 255, 255) : enabled ? oldColour : GetSysColor(COLOR_GRAYTEXT));
        RECT a = text, b = lower;
        OffsetRect(&a, d, d);
        OffsetRect(&b, d, d);
        DrawTextW(di->hDC, first, -1, &a, DT_WORDBREAK | DT_NOPREFIX);
        DrawTextW(di->hDC, second, -1, &b, DT_WORDBREAK | DT_NOPREFIX);
    }
    if (lines->separator) {
        // An enabled button draws the line with the pen already in the device context; only the
        // disabled one creates a grey pen.
        HPEN pen = enabled ? nullptr : CreatePen(PS_SOLID, 1, GetSysColor(COLOR_GRAYTEXT));
        HGDIOBJ oldPen = pen ? SelectObject(di->hDC, pen) : nullptr;
        MoveToEx(di->hDC, text.left, lower.top - 4, nullptr);
        LineTo(di->hDC, text.right, lower.top - 4);
        if (pen) {
            // The old pen goes back first, because a pen still selected into a device context must
            // not be deleted.
            SelectObject(di->hDC, oldPen);
            DeleteObject(pen);
        }
    }
    // The device context belongs to the sender of WM_DRAWITEM, so colour, mode and font are put
    // back. The font is the window's and is not deleted.
    SetTextColor(di->hDC, oldColour);
    SetBkMode(di->hDC, oldMode);
    if (oldFont)
        SelectObject(di->hDC, oldFont);
}

// Answers only the measure and draw messages of owner-drawn buttons: 1 means handled, 0 leaves the
// message to the caller. The drawing order is face, then text, then pictures, since each step
// paints over the one before.
LRESULT CtlButtonOnMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                           WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    if (!ctx || !control)
        return 0;
    if (message == WM_MEASUREITEM) {
        MEASUREITEMSTRUCT *mi = (MEASUREITEMSTRUCT *)lParam;
        RECT r = {};
        // The button asks for its present client size, so measuring doesn't change its dimensions.
        // If the size can't be read, the structure stays as it came.
        if (mi && control->window && GetClientRect(control->window, &r)) {
            mi->itemWidth = (UINT)(r.right - r.left);
            mi->itemHeight = (UINT)(r.bottom - r.top);
        }
        return 1;
    }
    if (message != WM_DRAWITEM)
        return 0;
    const DRAWITEMSTRUCT *di = (const DRAWITEMSTRUCT *)lParam;
    // A request with none of the three draw actions is taken as handled without painting.
    if (!di || !(di->itemAction & CTL_ODA_ANY))
        return 1;
    // Focus shows in the state on a full redraw and in the action on a focus change, so both are
    // tested.
    int focused = (di->itemAction & ODA_FOCUS) || (di->itemState & ODS_FOCUS);
    int pressed = (di->itemState & ODS_SELECTED) != 0;
    const CtlDataTwoLines *lines = (const CtlDataTwoLines *)CtlGetTypeData(control, CTL_DATA_TWO_LINES);
    int labelWidth = 0;
    uint16_t caption = 0;
    if (lines) {
        // A two-line face passes no window to the face drawing, and its own texts follow in the
        // next call.
        CtlDrawButtonFace(ctx, page, control, nullptr, di->hDC, &di->rcItem, CTL_FACE_BEVELLED, pressed, focused);
        CtlDrawTwoLines(ctx, control, lines, di);
    } else {
        // The override must be in place while the face is drawn and is cleared right after. Its
        // value is kept in caption because the picture's position below still needs it.
        caption = UiSelectCaptionOverride(ctx, control->controlId);
        labelWidth = CtlDrawButtonFace(ctx, page, control, control->window, di->hDC, &di->rcItem, CTL_FACE_BEVELLED,
                                       pressed, focused);
        UiClearCaptionOverride(ctx);
    }
    const ItemNode *node = control->node;
    if (!node || !node->values)
        return 1;
    int width = di->rcItem.right - di->rcItem.left, height = di->rcItem.bottom - di->rcItem.top;
    int guard = 0;
    // There is no stop after the first picture: each allowed option is drawn at the same place,
    // later ones over earlier ones.
    for (const OptionRecord *o = (const OptionRecord *)node->values; o && guard < RULE_CHAIN_LIMIT;
         o = RuleGetNodeOptions(node, o), guard++) {
        void *rules = nullptr;
        uint16_t v = (uint16_t)RuleGetNodeValue(node, o, &rules);
        if (!v)
            break;
        if (!CtlIsOptionAllowed(ctx, node, rules, v))
            continue;
        if (lines) {
            // The picture is centred in the square that CtlDrawTwoLines leaves free: with a height
            // of 60 its centre lies 30 to the right of the left edge.
            PrvDrawImage(ctx, page, control, di->hDC, &di->rcItem, di->rcItem.left + height / 2,
                         (di->rcItem.top + di->rcItem.bottom) / 2, MAKEINTRESOURCEW(v),
                         PRV_DRAW_TRANSPARENT | PRV_DRAW_CENTRED, 1);
        } else {
            // Beside the caption, or in the middle of a face without one.
            int empty = caption == CTL_CAPTION_EMPTY || (caption != 0 && labelWidth == 0);
            // The picture is taken as a square of the button's height. For a width of 200 and a
            // height of 40, a face without a caption puts it at x = 80. A label 60 wide puts it at
            // 100 - 30 - 40 = 30, so it ends at 70, where a centred label begins.
            int x = empty ? width / 2 - height / 2 : width / 2 - labelWidth / 2 - height;
            PrvDrawImage(ctx, page, control, di->hDC, &di->rcItem, x, 2, MAKEINTRESOURCEW(v), PRV_DRAW_TRANSPARENT, 1);
        }
    }
    return 1;
}

// ---- check boxes and radio buttons --------------------------------------------------------------

static int32_t CtlValue(DriverContext *ctx, const ControlDescriptor *control)
{
    // The value is cut to 32 bits and then read as signed, so 0xFFFFFFFF becomes -1. The item must
    // exist; callers check that first.
    return (int32_t)(uint32_t)ItmGetRecordValue(ctx, control->item);
}

// CheckDlgButton and IsDlgButtonChecked need the dialog that holds the control. The page's window
// is preferred, then the control's parent; the result is null when neither exists.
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
    // Any non-zero value shows as checked, so an item holding 3 looks the same as one holding 1.
    CheckDlgButton(CtlPageWindow(page, control), control->controlId, CtlValue(ctx, control) ? BST_CHECKED : BST_UNCHECKED);
    return 0;
}

// A click on a check box turns it over; a click on a radio button selects the value it stands for.
static LRESULT CtlClickButton(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, int radio)
{
    if (!control || !control->item)
        return 0;
    // A check box goes from any non-zero value to 0 and from 0 to 1. A radio button sets its value
    // even when the item already holds it.
    CtlSetValueAndApply(ctx, page, control, radio ? CtlRadioValue(control) : (CtlValue(ctx, control) ? 0 : 1));
    return 1;
}

// BN_CLICKED: the button's new check state is taken as a click when the item does not hold it yet
// (a check box's item other than 0 or 1 is left alone).
static LRESULT CtlCommandButton(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, WPARAM wParam,
                                int radio)
{
    if (!control || !control->item)
        return 0;
    // The check state is read from the window, which may already have changed, while the value
    // below is what the item still holds.
    int on = IsDlgButtonChecked(CtlPageWindow(page, control), LOWORD(wParam)) == BST_CHECKED;
    int32_t value = CtlValue(ctx, control);
    // For a check box, on with 0 or off with 1 is a change; on with 1 is not, so a repeated
    // command can't turn the item back. For a radio button of value 5, being on while the item
    // holds 3 is a change and selects 5.
    int changed = radio ? on != ((uint16_t)value == CtlRadioValue(control)) : (on ? value == 0 : value == 1);
    return changed ? CtlClickButton(ctx, page, control, radio) : 0;
}

LRESULT CtlCheckOnCommand(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, WPARAM wParam, LPARAM)
{
    return CtlCommandButton(ctx, page, control, wParam, 0);
}

// Goes by the item's value alone, without the comparison of check states that CtlCheckOnCommand
// makes, so each click turns the value over.
LRESULT CtlCheckOnClick(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT, WPARAM, LPARAM)
{
    return CtlClickButton(ctx, page, control, 0);
}

// A control of the radio type with a non-zero relatedId stands for that number; any other control
// stands for its own id. Update, command and click all use this one rule, so display and selection
// agree.
uint16_t CtlRadioValue(const ControlDescriptor *control)
{
    return control->controlType == CTL_TYPE_RADIO && control->relatedId ? (uint16_t)control->relatedId : control->controlId;
}

LRESULT CtlRadioOnUpdate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    if (!control || !control->item)
        return 0;
    // Both sides are compared as 16-bit numbers, because a radio value is no wider than that.
    int on = (uint16_t)CtlValue(ctx, control) == CtlRadioValue(control);
    CheckDlgButton(CtlPageWindow(page, control), control->controlId, on ? BST_CHECKED : BST_UNCHECKED);
    return 0;
}

LRESULT CtlRadioOnCommand(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, WPARAM wParam, LPARAM)
{
    return CtlCommandButton(ctx, page, control, wParam, 1);
}

// Selects the value directly, even when the window already shows this button as checked.
LRESULT CtlRadioOnClick(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT, WPARAM, LPARAM)
{
    return CtlClickButton(ctx, page, control, 1);
}

// ---- step buttons --------------------------------------------------------------------------

LRESULT CtlStepLinkedValues(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    // Without step data the loop doesn't run, and the click still counts as handled.
    const CtlDataStepList *list = (const CtlDataStepList *)CtlGetTypeData(control, CTL_DATA_STEP_LIST);
    for (uint16_t i = 0; list && list->entries && i < list->count; i++) {
        ControlDescriptor *linked = ItmFindControl(ctx, page, list->entries[i].controlId);
        const ItemNode *node = linked ? linked->node : nullptr;
        // The type test must come before the cast below: only a numeric node's values pointer is
        // read as a range. Entries whose control is absent or of another type are skipped and the
        // rest still step.
        if (!linked || !linked->item || !node || !node->values || (node->type & 0xFF) != MDL_TYPE_NUMERIC)
            continue;
        const NumericRange *range = (const NumericRange *)node->values;
        // The sum is made in 64 bits, so a step near the 32-bit limit can't wrap before it is
        // clamped. With a value of 98, a step of 5 and a maximum of 100, 103 becomes 100.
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
    // An option can be cycled to when its value is non-zero and its rules allow it; a value of 0
    // fails before the rules are asked.
    void *rules = nullptr;
    int32_t v = RuleGetNodeValue(node, option, &rules);
    return v != 0 && CtlIsOptionAllowed(ctx, node, rules, (uint16_t)v);
}

// Moves the item to the next allowed option and returns 1 once a value is stored, else 0. With
// options 1, 2 and 3 and 2 disallowed, a click on 1 gives 3 and a click on 3 wraps round to 1.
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
    // The current option is found by value only, without the allowed check, so a setting the rules
    // have since disabled still marks where to go on from. A current value of 0 matches no option,
    // and the click then does nothing.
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
    // Runs only when the first walk found nothing, since found is part of the condition. It starts
    // at the head and may pass the current option, so a sole allowed option is found again and
    // stored anew.
    for (const OptionRecord *o = start; o && !found && guard < RULE_CHAIN_LIMIT; o = RuleGetNodeOptions(node, o), guard++)
        if (CtlIsCycleOption(ctx, node, o))
            found = o;
    if (!found)
        return 0;
    // Only the item is stored here; this function neither applies the change to other controls nor
    // redraws the picture.
    ItmStoreValue(ctx, control->item, (uint32_t)(uint16_t)RuleGetNodeValue(node, found, nullptr));
    return 1;
}
