// Custom paper size module, page logic: the user paper-size dialog (the ten slots' list and
// their edits), the custom-size input dialog's edits, spins and the inch mirror, and the unit
// dialog's accepted switch.
#include "ucf_custom_size.h"
#include "ucf_dialog.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_names.h"
#include "pst_freesize.h"
#include "res.h"

#define UCF_FREE_SIZE_LIST 2364
#define UCF_FREE_SIZE_DEFAULT 2227
#define UCF_FREE_SIZE_TRAY 2217
// String ID of the first slot's label. Slot i uses 109 + i, and the same number is kept as the
// list row's item data, so drawing can get both the text and the slot from it.
#define UCF_FREE_SIZE_FIRST_LABEL 109
#define UCF_FREE_SIZE_LABEL_CHARS 256
#define UCF_FREE_SIZE_INPUT_TRAY 2697
#define UCF_FREE_SIZE_INPUT_DEFAULT 2704

static HWND UcfFreeSizeListWindow(DriverContext *ctx, PageDescriptor *page)
{
    ControlDescriptor *list = ItmFindControl(ctx, page, UCF_FREE_SIZE_LIST);
    return list ? list->window : nullptr;
}

static int32_t UcfFreeSizeCurrentSlot(DriverContext *ctx)
{
    int32_t slot = ctx->work->freeSizeSlot;
    return slot >= 0 && slot < PST_FREE_SIZE_SLOTS ? slot : 0;
}

// The list shows the slot being edited, which takes the edited items.
static void UcfFreeSizeKeepSlot(DriverContext *ctx, PageDescriptor *page)
{
    int32_t slot = UcfFreeSizeCurrentSlot(ctx);
    HWND list = UcfFreeSizeListWindow(ctx, page);
    // LB_SETCURSEL sends no LBN_SELCHANGE, so selecting the row here does not start the slot
    // switch in UcfFreeSizeListMessage.
    if (list)
        SendMessageW(list, LB_SETCURSEL, (WPARAM)slot, 0);
    PstFreeSizeFromCurrent(ctx, slot);
    if (list)
        InvalidateRect(list, nullptr, FALSE);
}

static void UcfFreeSizeDrawSlot(DriverContext *ctx, ControlDescriptor *control, const DRAWITEMSTRUCT *item, int)
{
    // Item data 0 means there is no label to draw, as for an empty list.
    if (!item->itemData)
        return;
    RECT r = item->rcItem;
    UcfRowColours colours;
    // Item data 112 stands for slot 112 - 109 = 3. The row is marked as current by the slot being
    // edited, not by the selection state that Windows passes in.
    int current = (int32_t)item->itemData - UCF_FREE_SIZE_FIRST_LABEL == UcfFreeSizeCurrentSlot(ctx);
    UcfDlgBeginRow(item->hDC, &r, (control->state & 0xC) != 0, current, &colours);
    wchar_t text[UCF_FREE_SIZE_LABEL_CHARS];
    ResLoadString(ctx, (uint32_t)item->itemData, text, UCF_FREE_SIZE_LABEL_CHARS, 1);
    UcfDlgDrawCellText(item->hDC, r.left + 2, &r, text, (int)wcslen(text));
    UcfDlgEndRow(item->hDC, &colours);
}

static LRESULT UcfFreeSizeListMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control,
                                      UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND list = control->window;
    if (message == WM_INITDIALOG) {
        // The list is filled only when its count differs from the number of slots, so a repeated
        // WM_INITDIALOG does not add the labels twice.
        if (list && SendMessageW(list, LB_GETCOUNT, 0, 0) != PST_FREE_SIZE_SLOTS) {
            SendMessageW(list, LB_RESETCONTENT, 0, 0);
            wchar_t text[UCF_FREE_SIZE_LABEL_CHARS];
            for (int i = 0; i < PST_FREE_SIZE_SLOTS; i++) {
                ResLoadString(ctx, UCF_FREE_SIZE_FIRST_LABEL + i, text, UCF_FREE_SIZE_LABEL_CHARS, 1);
                LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, (LPARAM)text);
                // The index returned by LB_ADDSTRING is used for the item data, and a negative
                // result means that the row was not added.
                if (at >= 0)
                    SendMessageW(list, LB_SETITEMDATA, (WPARAM)at, UCF_FREE_SIZE_FIRST_LABEL + i);
            }
        }
        ctx->work->freeSizeSlot = 0;
        if (list)
            SendMessageW(list, LB_SETCURSEL, 0, 0);
        PstFreeSizeToCurrent(ctx, 0);
        // Runs the list's command as if the user had picked the row, after slot 0 has been loaded
        // into the current items, so the rules behind the list see that slot's values.
        UcfDlgRunCommand(ctx, page, control, MAKEWPARAM(control->controlId, LBN_SELCHANGE), 0);
        return 1;
    }
    if (message == WM_DRAWITEM)
        return UcfDlgDrawListItem(ctx, control, lParam, UcfFreeSizeDrawSlot, 0);
    if (message != WM_COMMAND)
        return 0;
    switch (HIWORD(wParam)) {
    case LBN_SELCHANGE: {
        UcfDlgRunCommand(ctx, page, control, wParam, lParam);
        // freeSizeSlot still names the old slot here, so its edits are saved before the new one is
        // loaded over the same items. Moving from slot 2 to 5 stores the items in 2, sets the slot
        // to 5 and loads 5; in another order slot 2 would lose its edits.
        PstFreeSizeFromCurrent(ctx, UcfFreeSizeCurrentSlot(ctx));
        LRESULT sel = list ? SendMessageW(list, LB_GETCURSEL, 0, 0) : LB_ERR;
        if (sel >= 0 && sel < PST_FREE_SIZE_SLOTS) {
            ctx->work->freeSizeSlot = (int32_t)sel;
            PstFreeSizeToCurrent(ctx, (int)sel);
            // The command runs a second time because the items now hold the new slot's values.
            UcfDlgRunCommand(ctx, page, control, wParam, lParam);
            InvalidateRect(list, nullptr, FALSE);
            UcfDlgRefreshPage(ctx, page, 0);
        }
        return 1;
    }
    case LBN_SETFOCUS:
        // Puts the selection back on the slot being edited when the list gets the focus.
        if (list && ctx->work->freeSizeSlot >= 0)
            SendMessageW(list, LB_SETCURSEL, (WPARAM)ctx->work->freeSizeSlot, 0);
        if (page->window) {
            SendMessageW(page->window, WM_LBUTTONDOWN, 0, 0);
            SendMessageW(page->window, WM_LBUTTONUP, 0, 0);
        }
        return 1;
    case LBN_KILLFOCUS:
        return 1;
    default:
        return 0;
    }
}

static LRESULT UcfFreeSizeDialogControl(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control,
                                        UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (control->controlId) {
    case UCF_FREE_SIZE_TRAY:
        if (message == WM_COMMAND) {
            HWND list = UcfFreeSizeListWindow(ctx, page);
            LRESULT sel = list ? SendMessageW(list, LB_GETCURSEL, 0, 0) : LB_ERR;
            if (sel >= 0 && sel < PST_FREE_SIZE_SLOTS)
                PstFreeSizeFromCurrent(ctx, (int)sel);
        }
        return 0;
    case 2220: case 2224: case 2365: case 2392: case 2394: case 2398: case 2400:
        if (message != WM_COMMAND || (HIWORD(wParam) != EN_KILLFOCUS && HIWORD(wParam) != EN_CHANGE))
            return 0;
        // The command has to run first, as it brings the edit's number into the item;
        // UcfFreeSizeKeepSlot then copies the items into the slot.
        UcfDlgRunCommand(ctx, page, control, wParam, lParam);
        UcfFreeSizeKeepSlot(ctx, page);
        return 1;
    case 2221: case 2225: case 2393: case 2395: case 2399: case 2401:
        // lParam of WM_VSCROLL is the window of the control that scrolled, so messages from any
        // other control are passed over.
        if (message != WM_VSCROLL || !control->window || (HWND)lParam != control->window)
            return 0;
        UcfDlgRunMessage(ctx, page, control, message, wParam, lParam);
        UcfFreeSizeKeepSlot(ctx, page);
        return 1;
    case UCF_FREE_SIZE_DEFAULT: {
        if (message != WM_COMMAND)
            return 0;
        PstLoadFreeSizeDefaults(ctx);
        int slots = PstGetFreeSizeSlotCount(ctx);
        for (int slot = 0; slot < slots && slot < PST_FREE_SIZE_SLOTS; slot++) {
            // Each slot passes through the current items: its default is loaded, the command runs
            // on it, and the result is stored back. freeSizeSlot moves along, so code that asks
            // for the current slot during the store finds the right one.
            PstFreeSizeToCurrent(ctx, slot);
            UcfDlgRunCommand(ctx, page, control, wParam, lParam);
            ctx->work->freeSizeSlot = slot;
            PstFreeSizeFromCurrent(ctx, slot);
        }
        ctx->work->freeSizeSlot = 0;
        HWND list = UcfFreeSizeListWindow(ctx, page);
        if (list)
            SendMessageW(list, LB_SETCURSEL, 0, 0);
        // The loop leaves the last slot in the current items, so slot 0 is loaded again to match
        // the selection and the edits.
        PstFreeSizeToCurrent(ctx, 0);
        if (list)
            InvalidateRect(list, nullptr, FALSE);
        UcfDlgRefreshPage(ctx, page, 0);
        return 1;
    }
    case UCF_FREE_SIZE_LIST:
        return UcfFreeSizeListMessage(ctx, page, control, message, wParam, lParam);
    default:
        return 0;
    }
}

// The orientation buttons of the input dialog stand for raw values of their items: the
// orientation's options have value IDs of their own, and the second orientation has none.
struct UcfFreeSizeRadio {
    uint16_t controlId;
    uint16_t raw;
};
// Both orientation pairs use raw 1 for the first button and 2 for the second. Control ID 0 ends
// the table.
static const UcfFreeSizeRadio kRadios[] = {{2701, 1}, {2702, 2}, {3073, 1}, {3074, 2}, {0, 0}};

static const UcfFreeSizeRadio *UcfFreeSizeFindRadio(uint16_t id)
{
    for (const UcfFreeSizeRadio *r = kRadios; r->controlId; r++)
        if (r->controlId == id)
            return r;
    return nullptr;
}

static HWND UcfFreeSizePageWindow(PageDescriptor *page, ControlDescriptor *control)
{
    if (page->window)
        return page->window;
    // Without a page window the parent of the button is used; it may be null, and the callers test
    // for that.
    return control->window ? GetParent(control->window) : nullptr;
}

// A new tray or orientation: the size goes back inside its limits, the inch mirror with it,
// and the page shows them.
static void UcfFreeSizeFollowLimits(DriverContext *ctx, PageDescriptor *page)
{
    UcfFreeSizeKeepInLimits(ctx);
    UcfDlgRefreshPage(ctx, page, 1);
}

static LRESULT UcfFreeSizeRadioMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control,
                                       const UcfFreeSizeRadio *radio, UINT message, WPARAM wParam)
{
    if (!control->item)
        return 0;
    // The bound item decides, so after built-in function 200 or 201 the same buttons show the
    // paper's or the print size's orientation.
    int on = ItmLoadRaw(ctx, control->item) == radio->raw;
    HWND window = UcfFreeSizePageWindow(page, control);
    if (message == WM_PAINT) {
        UINT want = on ? BST_CHECKED : BST_UNCHECKED;
        // The button is changed just when its mark differs from the item, so a paint with the
        // right state leaves it alone.
        if (window && IsDlgButtonChecked(window, radio->controlId) != want)
            CheckDlgButton(window, radio->controlId, want);
        // The framework's update stops here: the radio type would compare the item's value with
        // the control ID and uncheck the button. The button's own paint goes on to the button.
        return !UcfDlgIsOwnPaint(ctx, control);
    }
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
        return 0;
    // A click on the orientation already stored counts as handled but does not run the rules
    // again, and a button that did not end up checked is passed over.
    if (on || !window || IsDlgButtonChecked(window, radio->controlId) != BST_CHECKED)
        return 1;
    // Stored as the item's own value (its option's ID where the item has options), with the
    // node's rules and actions.
    UcfDlgApplyValue(ctx, page, control, (uint32_t)ItmRawToValue(ctx, control->item, radio->raw), 1);
    // Needs the new orientation to be stored already. On tray 1, going from orientation 1 to 2
    // lowers the greatest length from about 20408 to 14030 dots, so a longer size is cut here.
    UcfFreeSizeFollowLimits(ctx, page);
    return 1;
}

static LRESULT UcfFreeSizeInputControl(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control,
                                       UINT message, WPARAM wParam, LPARAM lParam)
{
    uint16_t id = control->controlId;
    if ((id >= 2682 && id <= 2684) || (id >= 2689 && id <= 2691)) {
        if (message != WM_COMMAND || (HIWORD(wParam) != EN_KILLFOCUS && HIWORD(wParam) != EN_CHANGE))
            return 0;
        // Unlike the edits of the user paper-size dialog there is no slot to update; the inch
        // mirror is kept by the number events in UcfFreeSizeOnEvent.
        UcfDlgRunCommand(ctx, page, control, wParam, lParam);
        return 1;
    }
    if ((id >= 2685 && id <= 2687) || (id >= 2692 && id <= 2694)) {
        if (message != WM_VSCROLL || !control->window || (HWND)lParam != control->window)
            return 0;
        UcfDlgRunMessage(ctx, page, control, message, wParam, lParam);
        return 1;
    }
    const UcfFreeSizeRadio *radio = UcfFreeSizeFindRadio(id);
    if (radio)
        return UcfFreeSizeRadioMessage(ctx, page, control, radio, message, wParam);
    if (id == UCF_FREE_SIZE_INPUT_TRAY) {
        if (message != WM_COMMAND)
            return 0;
        // Runs before the limits are applied, because they are looked up with the tray item that
        // this command stores. Other notifications, such as opening the list, leave the size
        // alone.
        UcfDlgRunCommand(ctx, page, control, wParam, lParam);
        if (HIWORD(wParam) == CBN_SELCHANGE)
            UcfFreeSizeFollowLimits(ctx, page);
        return 1;
    }
    if (id == UCF_FREE_SIZE_INPUT_DEFAULT) {
        if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
            return 0;
        // This already puts the restored size inside its limits and renews the inch mirror, so
        // just the page is left to refresh.
        UcfFreeSizeRestoreDefaults(ctx);
        UcfDlgRefreshPage(ctx, page, 1);
        return 1;
    }
    return 0;
}

LRESULT UcfFreeSizeOnControlMessage(DriverContext *ctx, void *page, void *control, UINT message, WPARAM wParam,
                                    LPARAM lParam, void *)
{
    PageDescriptor *p = (PageDescriptor *)page;
    ControlDescriptor *c = (ControlDescriptor *)control;
    // The handlers below use ctx->work and the page without testing them again, so this check has
    // to stay ahead of them.
    if (!ctx || !ctx->work || !p)
        return 0;
    if (p->pageId == UCF_FREE_SIZE_PAGE_UNIT) {
        // The control may be null for the OK command. The answer stays 0, so the dialog's normal
        // handling of OK is not cut short.
        if (message == WM_COMMAND && LOWORD(wParam) == IDOK && (!c || c->controlId == IDOK))
            UcfFreeSizeOnUnitChanged(ctx);
        return 0;
    }
    // A command is taken up just by the control it names; without this, a command from one control
    // could run the logic of another.
    if (!c || (message == WM_COMMAND && LOWORD(wParam) != c->controlId))
        return 0;
    if (p->pageId == UCF_FREE_SIZE_PAGE_DIALOG)
        return UcfFreeSizeDialogControl(ctx, p, c, message, wParam, lParam);
    if (p->pageId == UCF_FREE_SIZE_PAGE_INPUT)
        return UcfFreeSizeInputControl(ctx, p, c, message, wParam, lParam);
    return 0;
}
