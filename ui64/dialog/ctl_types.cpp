// The control-type table and the slot dispatchers.
#include "ctl.h"
#include "ctl_button.h"
#include "ctl_edit.h"
#include "ctl_list.h"
#include "ctl_slider.h"
#include "ctx_types.h"
#include "hook.h"
#include "itm_names.h"

// Maps a control's type ID to its handlers and routes each dialog event to them. The dispatchers
// for creation, update, commands and messages offer the event to the feature modules through
// HookWindowMessage, and unless a module claims it, look up the row with CtlFindType and call the
// matching slot. CtlRunCommand and CtlRunMessage are the second half alone, for callers that must
// go past the modules. A null slot or an unknown type gives 0. CtlInitControl has to run first for
// a control, since it installs the window procedure.
#define ROW(t) {t, nullptr, nullptr, nullptr, nullptr, nullptr, CtlWndProc}
#define LABEL(t) {t, nullptr, nullptr, CtlLabelOnUpdate, nullptr, nullptr, CtlWndProc}

// Lookup is by scan, so the rows need no order, but each type may appear once because the first
// match wins. CTL_TYPE_COUNT has to match the number of rows: with too few, the rest are
// zero-filled and type 0 would be found.
static const ControlTypeRecord kTypes[CTL_TYPE_COUNT] = {
    LABEL(1),
    {2, CtlCycleValue, nullptr, CtlPictureOnUpdate, nullptr, nullptr, CtlWndProc},
    {3, CtlCycleValue, nullptr, CtlPicture3OnUpdate, nullptr, nullptr, CtlWndProc},
    LABEL(4), LABEL(5), LABEL(6),
    {21, nullptr, CtlButtonOnCreate, CtlLabelOnUpdate, CtlButtonOnCommand, CtlButtonOnMessage, CtlButtonWndProc},
    {24, nullptr, CtlTextButtonOnCreate, CtlLabelOnUpdate, CtlButtonOnCommand, CtlButtonOnMessage, CtlButtonWndProc},
    {22, CtlCheckOnClick, nullptr, CtlCheckOnUpdate, CtlCheckOnCommand, nullptr, CtlWndProc},
    {41, CtlRadioOnClick, nullptr, CtlRadioOnUpdate, CtlRadioOnCommand, nullptr, CtlWndProc},
    {42, nullptr, CtlListOnCreate, CtlListOnUpdate, CtlListOnCommand, nullptr, CtlWndProc},
    {43, nullptr, CtlComboOnCreate, CtlComboSelectValue, CtlComboOnCommand, nullptr, CtlWndProc},
    LABEL(44), LABEL(45), LABEL(46),
    {47, nullptr, CtlIconListOnCreate, nullptr, CtlListOnCommand, CtlIconListOnDraw, CtlWndProc},
    {48, nullptr, CtlComboOnCreate, CtlDrawnComboOnUpdate, CtlComboOnCommand, CtlDrawnComboOnDraw, CtlWndProc},
    {49, nullptr, CtlIconListOnCreate, nullptr, CtlListOnCommand, CtlIconList2OnDraw, CtlWndProc},
    {50, nullptr, CtlPresetListOnCreate, nullptr, CtlPresetListOnCommand, CtlPresetListOnDraw, CtlWndProc},
    {61, nullptr, CtlEditOnCreate, CtlEditOnUpdate, CtlEditOnCommand, nullptr, CtlWndProc},
    {62, nullptr, CtlEditOnCreate, CtlEditOnUpdate, CtlEditOnCommand, nullptr, CtlWndProc},
    {63, nullptr, CtlNumberOnCreate, CtlNumberOnUpdate, CtlNumberOnCommand, CtlNumberOnMessage, CtlWndProc},
    {23, nullptr, CtlSliderOnCreate, CtlSliderOnUpdate, nullptr, CtlSliderOnMessage, CtlWndProc},
    LABEL(64), LABEL(65),
    {81, nullptr, CtlSliderOnCreate, CtlSliderOnUpdate, nullptr, CtlSliderOnMessage, CtlWndProc},
    {82, nullptr, CtlScrollOnCreate, CtlScrollOnUpdate, nullptr, CtlScrollOnMessage, CtlWndProc},
    LABEL(83),
    {84, nullptr, CtlScrollOnCreate, CtlScrollThemelessOnUpdate, nullptr, CtlScrollOnMessage, CtlWndProc},
    {85, nullptr, CtlTrackbarOnCreate, CtlTrackbarOnUpdate, nullptr, CtlTrackbarOnMessage, CtlWndProc},
    LABEL(101), LABEL(102),
    {104, nullptr, CtlTabOnCreate, nullptr, nullptr, CtlTabOnMessage, CtlWndProc},
    {105, nullptr, CtlTreeOnCreate, nullptr, nullptr, CtlTreeOnMessage, CtlWndProc},
};

const ControlTypeRecord *CtlFindType(int16_t type)
{
    for (const ControlTypeRecord &row : kTypes)
        if (row.type == type)
            return &row;
    return nullptr;
}

// The data has no length or tag besides its first 16-bit word, so a caller may cast the result
// only to the structure belonging to the kind it asked for.
void *CtlGetTypeData(const ControlDescriptor *control, uint16_t kind)
{
    if (!control || !control->typeData)
        return nullptr;
    return *(const uint16_t *)control->typeData == kind ? control->typeData : nullptr;
}

LRESULT CtlInitControl(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    // Only an answer of exactly 1 claims the control; it then gets neither the window procedure
    // nor its create handler.
    if (HookWindowMessage(ctx, page, control, WM_INITDIALOG, 0, 0) == 1)
        return 0;
    const ControlTypeRecord *type = CtlFindType(control->controlType);
    if (!type)
        return 0;
    // An empty savedWndProc marks a control not yet subclassed. Without that test a second call
    // would save our own procedure as the previous one, and passing messages on would never end.
    if (type->windowProc && !control->savedWndProc && control->window) {
        // The descriptor is stored before the procedure is swapped, so it is in place when the
        // first message arrives there. The create handler runs later, and the messages it sends to
        // the window already take the new route.
        SetWindowLongPtrW(control->window, GWLP_USERDATA, (LONG_PTR)control);
        control->savedWndProc =
            (WNDPROC)SetWindowLongPtrW(control->window, GWLP_WNDPROC, (LONG_PTR)type->windowProc);
    }
    return type->onCreate ? type->onCreate(ctx, page, control) : 0;
}

LRESULT CtlUpdateControl(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    // Also while a control paints itself: this WM_PAINT is the framework's update.
    WorkArea *w = ctx ? ctx->work : nullptr;
    const ControlDescriptor *painting = w ? w->ownPaintControl : nullptr;
    if (w)
        w->ownPaintControl = nullptr;
    LRESULT answer = HookWindowMessage(ctx, page, control, WM_PAINT, 0, 0);
    // Put back before the answer is tested, so both ways out leave the mark as it was, and the
    // type's update handler sees it again.
    if (w)
        w->ownPaintControl = painting;
    if (answer == 1)
        return 0;
    const ControlTypeRecord *type = CtlFindType(control->controlType);
    return type && type->onUpdate ? type->onUpdate(ctx, page, control) : 0;
}

LRESULT CtlRunCommand(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, WPARAM wParam,
                      LPARAM lParam)
{
    const ControlTypeRecord *type = CtlFindType(control->controlType);
    return type && type->onCommand ? type->onCommand(ctx, page, control, wParam, lParam) : 0;
}

LRESULT CtlOnCommand(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, WPARAM wParam,
                     LPARAM lParam)
{
    LRESULT answer = HookWindowMessage(ctx, page, control, WM_COMMAND, wParam, lParam);
    // Any non-zero answer from a module counts as handled here, unlike the exact 1 of creation and
    // update. A command carrying another control's ID is offered to the modules but not to the
    // type's slot.
    if (!answer && LOWORD(wParam) == control->controlId)
        answer = CtlRunCommand(ctx, page, control, wParam, lParam);
    // Posted, not sent, so the page updates only after the current handler has returned.
    if (answer && page && page->window)
        PostMessageW(page->window, WM_PAINT, 0, 0);
    return answer;
}

LRESULT CtlRunMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                      WPARAM wParam, LPARAM lParam)
{
    // The themeless scroll bar takes its clicks in its own window procedure.
    if (message == WM_LBUTTONDOWN && control->controlType == 84)
        return 0;
    const ControlTypeRecord *type = CtlFindType(control->controlType);
    return type && type->onMessage ? type->onMessage(ctx, page, control, message, wParam, lParam) : 0;
}

LRESULT CtlOnMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                     WPARAM wParam, LPARAM lParam)
{
    // Swallowed before modules or type see it. The state test looks at the low two bits together:
    // 5 gives 1 and is blocked, 7 gives 3 and passes.
    if ((message == WM_RBUTTONDOWN && control->controlId == 2001) || (control->state & 3) == 1)
        return 0;
    LRESULT answer = HookWindowMessage(ctx, page, control, message, wParam, lParam);
    if (!answer)
        answer = CtlRunMessage(ctx, page, control, message, wParam, lParam);
    // These messages arrive while something is being painted; asking for a page update after them
    // could make the painting start itself again.
    if (answer && page && page->window && message != WM_DRAWITEM && message != WM_CTLCOLORLISTBOX &&
        message != WM_CTLCOLORSCROLLBAR)
        PostMessageW(page->window, WM_PAINT, 0, 0);
    return answer;
}

LRESULT CtlComboSelectByData(DriverContext *ctx, PageDescriptor *page, uint16_t controlId, uint32_t value)
{
    ControlDescriptor *control = page ? ItmFindControl(ctx, page, controlId) : nullptr;
    if (!control)
        return 0;
    LRESULT count = SendMessageW(control->window, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; i++) {
        // Item data is pointer-sized, so it is cut to 32 bits to compare with the value.
        if ((uint32_t)SendMessageW(control->window, CB_GETITEMDATA, (WPARAM)i, 0) != value)
            continue;
        SendMessageW(control->window, CB_SETCURSEL, (WPARAM)i, 0);
        // CB_SETCURSEL sends the parent no notification, so the command is run by hand with 1, the
        // code of CBN_SELCHANGE, in the high word. The low word is 0 instead of the control's ID,
        // which works because CtlRunCommand does not check it; CtlOnCommand would. Modules are not
        // asked and no page update is posted from here.
        return CtlRunCommand(ctx, page, control, 0x10000, 0);
    }
    // A failed count is negative (CB_ERR) and is returned as 0, the same as for an empty list.
    return count < 0 ? 0 : count;
}
