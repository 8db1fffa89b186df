// Lists, combo boxes, icon lists, the check list and the preset list: each allowed option of
// the control's node is one entry whose item data is the option value.
#include "ctl_list.h"
#include "ctl_apply.h"
#include "ctl_draw.h"
#include "ctl_tip.h"
#include "dlg_apply.h"
#include "dlg_refresh.h"
#include "dlg_words.h"
#include "ctl.h"
#include "prv_draw.h"
#include "ctx.h"
#include "dm.h"
#include "hook.h"
#include "ini.h"
#include "mem.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "mdl_image.h"
#include "path.h"
#include "pst.h"
#include "ucf_presets.h"
#include "res.h"
#include "rule.h"
#include "ui_state.h"
#include <string.h>
#include <wchar.h>

#define CTL_EVENT_COMBO_CHANGED 67
#define CTL_PRESET_KEY_CHARS 32

// Payload of the combo change event. It lives on the stack of CtlComboOnCommand, so the pointer
// handed to the broadcast is good only until that call returns.
struct CtlComboChangedEvent {
    void *control;
    int64_t value;
};

// ---- options ------------------------------------------------------------------------------

typedef void (*CtlOptionFn)(DriverContext *ctx, ControlDescriptor *control, uint16_t value, void *data);

// Walks the node's options in model order up to the first value 0, calling fn for the allowed
// ones (no per-option rule, or not disabled); stops early when fn's data says so (limit).
static void CtlWalkAllowed(DriverContext *ctx, ControlDescriptor *control, CtlOptionFn fn, void *data, int limit)
{
    const ItemNode *node = control->node;
    if (!node || !node->values)
        return;
    // Only the low byte of the type tells the kind; nodes of a kind other than 1 and 2 give no
    // entries at all.
    uint8_t kind = node->type & 0xFF;
    if (kind != 1 && kind != 2)
        return;
    // Counts the options handed to fn, not those visited, so disabled options do not use up the
    // limit. With limit 2 and options 10 (disabled), 11, 12, 13, the callback gets 11 and 12 and
    // the walk ends at 13. A limit of 0 yields nothing; a negative one means no limit.
    int taken = 0;
    for (const OptionRecord *o = (const OptionRecord *)node->values; o; o = RuleGetNodeOptions(node, o)) {
        if (limit >= 0 && taken >= limit)
            break;
        void *rules = nullptr;
        int32_t value = RuleGetNodeValue(node, o, &rules);
        if (!value)
            break;
        // An option without a rule is allowed without asking RuleIsDisabled. A disabled one is
        // skipped and the walk goes on, unlike value 0, which ends it.
        if (rules && RuleIsDisabled(node, (uint16_t)value, ctx))
            continue;
        fn(ctx, control, (uint16_t)value, data);
        taken++;
    }
}

// The item's logical value as the entries compare it: 16 bits for 16-bit items.
static uint32_t CtlComparableValue(DriverContext *ctx, const ControlDescriptor *control)
{
    // Entries carry their value as an unsigned 16-bit number, while a signed item may come back
    // sign-extended. Masking makes the two meet: -1 becomes 0xFFFF and matches the entry stored as
    // 65535.
    ItmRaw v = ItmGetRecordValue(ctx, control->item);
    uint32_t type = ITM_TYPE(control->item->storage);
    return (type == ITM_T_S16 || type == ITM_T_U16) ? (uint32_t)(v & 0xFFFF) : (uint32_t)v;
}

// Puts an entry's item data, or an older item value, into the same width as CtlComparableValue, so
// that both sides of a search are cut alike. The control must have an item, which the callers
// check first.
static uint32_t CtlEntryComparable(const ControlDescriptor *control, LRESULT data)
{
    uint32_t type = ITM_TYPE(control->item->storage);
    return (type == ITM_T_S16 || type == ITM_T_U16) ? (uint32_t)(data & 0xFFFF) : (uint32_t)data;
}

// Either of the two state bits is enough: states 4, 8 and 12 are greyed, 1 to 3 are not.
static int CtlIsGreyed(const ControlDescriptor *control)
{
    return (control->state & 0xC) != 0;
}

// The refusal data is optional; callers test the result for null before they read refuse or
// picture.
static const CtlDataRefusal *CtlRefusalOf(const ControlDescriptor *control)
{
    return (const CtlDataRefusal *)CtlGetTypeData(control, CTL_DATA_REFUSAL);
}

// A refused value: its explanation in a message box; 1 when the value was refused.
static int CtlRefuseValue(DriverContext *ctx, ControlDescriptor *control, uint32_t value)
{
    // A refusal needs all of it: refusal data with refuse set, an explanation to show, a node, and
    // a rule that hides this value. If one is lacking, 0 is returned and the caller goes on to
    // apply the value.
    const CtlDataRefusal *refusal = CtlRefusalOf(control);
    if (!refusal || !refusal->refuse || !control->explanationId || !control->node ||
        !RuleIsHidden(control->node, (uint16_t)value, ctx))
        return 0;
    // scratch is one buffer shared through the work area by the fill, draw and refusal code here,
    // so its text must be used before anything else writes to it.
    wchar_t *text = ctx->work->scratch;
    ResLoadString(ctx, control->explanationId, text, CTX_TEXT_CHARS, 1);
    MessageBoxW(control->window, text, L"Information", MB_ICONINFORMATION);
    return 1;
}

static void CtlAddComboEntry(DriverContext *ctx, ControlDescriptor *control, uint16_t value, void *)
{
    wchar_t *text = ctx->work->scratch;
    // For the preset item the entry reads as the preset's name; when there is none, and for other
    // items, the option value serves as the string resource ID.
    if (control->item->id != ITEM_ndmPresetNo || !CtlPresetOptionName(ctx, value, text, CTX_TEXT_CHARS))
        ResLoadString(ctx, value, text, CTX_TEXT_CHARS, 1);
    // The index the box returns is used rather than a running count, because a sorted box may
    // insert the entry anywhere. A failed add must not go on to set item data.
    LRESULT at = SendMessageW(control->window, CB_ADDSTRING, 0, (LPARAM)text);
    if (at != CB_ERR && at != CB_ERRSPACE)
        SendMessageW(control->window, CB_SETITEMDATA, (WPARAM)at, value);
}

// Any non-null data asks for a row without text; only the pointer is tested, not what it points
// to. The icon lists use this and find their picture or text from the item data when drawing.
static void CtlAddListEntry(DriverContext *ctx, ControlDescriptor *control, uint16_t value, void *data)
{
    wchar_t *text = ctx->work->scratch;
    text[0] = 0;
    if (!data)
        ResLoadString(ctx, value, text, CTX_TEXT_CHARS, 1);
    LRESULT at = SendMessageW(control->window, LB_ADDSTRING, 0, (LPARAM)text);
    // The error check matters: LB_ERR is -1, and LB_SETITEMDATA with index -1 writes the value to
    // all rows.
    if (at != LB_ERR && at != LB_ERRSPACE)
        SendMessageW(control->window, LB_SETITEMDATA, (WPARAM)at, value);
}

// ---- combo boxes (43, 48) -----------------------------------------------------------------

static LRESULT CtlComboFind(const ControlDescriptor *control, uint32_t value)
{
    // The value must already be cut to the item's width by CtlComparableValue or
    // CtlEntryComparable. The -1 for "not found" can go straight to CB_SETCURSEL, where it clears
    // the selection.
    LRESULT count = SendMessageW(control->window, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; i++)
        if (CtlEntryComparable(control, SendMessageW(control->window, CB_GETITEMDATA, (WPARAM)i, 0)) == value)
            return i;
    return -1;
}

// Rebuilds the box from the node's options and then selects the entry of the item's present value.
// The reset comes first so that a second call does not double the entries.
LRESULT CtlComboOnCreate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    if (!ctx || !ctx->work || !control->item || !control->window)
        return 0;
    SendMessageW(control->window, CB_RESETCONTENT, 0, 0);
    // A list of the presets offers the user's presets only, as the preset list does.
    CtlWalkAllowed(ctx, control, CtlAddComboEntry, nullptr,
                   control->item->id == ITEM_ndmPresetNo ? PstGetPresetCount(ctx) : -1);
    CtlComboSelectValue(ctx, page, control);
    return 0;
}

LRESULT CtlComboSelectValue(DriverContext *ctx, PageDescriptor *, ControlDescriptor *control)
{
    if (!ctx || !control->item || !control->window)
        return 0;
    LRESULT at = CtlComboFind(control, CtlComparableValue(ctx, control));
    // The selection is set only when it differs, which spares a redraw. A value without an entry
    // clears the box. CB_SETCURSEL sends no CBN_SELCHANGE, so this does not lead back into
    // CtlComboOnCommand.
    if (SendMessageW(control->window, CB_GETCURSEL, 0, 0) != at || at < 0)
        SendMessageW(control->window, CB_SETCURSEL, (WPARAM)at, 0);
    return 0;
}

// Works only while the item's A mark is set. Unlike CtlComboSelectValue, it leaves the present
// selection alone when the value has no entry.
LRESULT CtlDrawnComboOnUpdate(DriverContext *ctx, PageDescriptor *, ControlDescriptor *control)
{
    if (!ctx || !control->item || !control->window || !ITM_MARK_A(control->item->marks))
        return 0;
    LRESULT at = CtlComboFind(control, CtlComparableValue(ctx, control));
    if (at >= 0 && SendMessageW(control->window, CB_GETCURSEL, 0, 0) != at)
        SendMessageW(control->window, CB_SETCURSEL, (WPARAM)at, 0);
    return 0;
}

// Takes the user's pick from the box to the item: a refused value is rolled back, an unchanged one
// only applied, a new one stored and applied. Notifications from a page other than the current one
// are ignored. 1 means the command was handled.
LRESULT CtlComboOnCommand(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, WPARAM wParam,
                          LPARAM)
{
    if (DlgGetHiWord((LPARAM)wParam) != CBN_SELCHANGE || !ctx || !ctx->work || !control->item || !page ||
        page->pageId != (uint16_t)ctx->currentPageId)
        return 0;
    // The old value has to be read before anything is stored; it serves both the way back after a
    // refusal and the test whether the item really changed.
    uint32_t old = (uint32_t)ItmGetControlValue(ctx, control);
    LRESULT at = SendMessageW(control->window, CB_GETCURSEL, 0, 0);
    if (at < 0)
        return 0;
    uint32_t value = (uint32_t)SendMessageW(control->window, CB_GETITEMDATA, (WPARAM)at, 0);
    if (CtlRefuseValue(ctx, control, value)) {
        // The box has already moved to the refused entry, so the old entry is searched for and
        // selected again. The item itself was not touched.
        LRESULT back = CtlComboFind(control, CtlEntryComparable(control, old));
        SendMessageW(control->window, CB_SETCURSEL, (WPARAM)back, 0);
    } else if (value == old) {
        CtlApplyValue(ctx, page, control, 0, 0);
    } else {
        CtlSetValueAndApply(ctx, page, control, value);
        // Applying may leave the item at its old value, so it is read again and the event goes out
        // only after a real change. The event carries the value picked, not the one read back.
        uint32_t now = (uint32_t)ItmGetControlValue(ctx, control);
        if (now != old) {
            CtlComboChangedEvent event = {control, (int64_t)(int32_t)value};
            HookBroadcastEvent(ctx, CTL_EVENT_COMBO_CHANGED, &event);
        }
    }
    return 1;
}

// Text of an entry right of a square as wide as the entry is high, with a picture in the
// square (drawn into the entry's DC through paintDc).
static void CtlDrawEntryWithPicture(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control,
                                    const DRAWITEMSTRUCT *di, const wchar_t *text, uint16_t picture)
{
    const RECT &r = di->rcItem;
    // The text is centred by its measured height: in an entry from 10 to 26 (height 16), a text 12
    // high starts at 10 + (16 - 12) / 2 = 12, and 16 to the right of the entry's left edge.
    int height = r.bottom - r.top;
    SIZE extent;
    CtlGetTextExtent(di->hDC, text, &extent);
    ExtTextOutW(di->hDC, r.left + height, r.top + (height - extent.cy) / 2, ETO_CLIPPED | ETO_OPAQUE, &r, text,
                (UINT)wcslen(text), nullptr);
    // The picture must come after the text, since ETO_OPAQUE fills the whole entry, the square
    // included, with the background colour.
    RECT square = {r.left, r.top, r.left + height, r.bottom};
    ctx->work->paintDc = di->hDC;
    PrvDrawPicture(ctx, page, control, nullptr, &square, picture, PRV_DRAW_TRANSPARENT, 0);
    // The DC belongs to the current WM_DRAWITEM only, so the work area must not keep it after the
    // picture is drawn.
    ctx->work->paintDc = nullptr;
}

// Fills the entry with the DC's background colour and writes the text in one call; the caller sets
// both colours beforehand.
static void CtlDrawEntryText(const DRAWITEMSTRUCT *di, const wchar_t *text)
{
    const RECT &r = di->rcItem;
    SIZE extent;
    CtlGetTextExtent(di->hDC, text, &extent);
    ExtTextOutW(di->hDC, r.left, r.top + (r.bottom - r.top - extent.cy) / 2, ETO_CLIPPED | ETO_OPAQUE, &r, text,
                (UINT)wcslen(text), nullptr);
}

static void CtlDrawFocus(const DRAWITEMSTRUCT *di)
{
    // DrawFocusRect inverts, so a second call at the same place removes the rectangle. That is why
    // a focus action draws even without ODS_FOCUS: it erases the rectangle when the focus leaves.
    // The single test with || keeps one message from drawing it twice.
    if ((di->itemAction & ODA_FOCUS) || (di->itemState & ODS_FOCUS))
        DrawFocusRect(di->hDC, &di->rcItem);
}

// Draws one entry of the box. A pure focus change skips the repaint and only toggles the focus
// rectangle. Messages for another control ID answer 0.
LRESULT CtlDrawnComboOnDraw(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                            WPARAM, LPARAM lParam)
{
    if (message != WM_DRAWITEM || !ctx || !ctx->work || !lParam)
        return 0;
    const DRAWITEMSTRUCT *di = (const DRAWITEMSTRUCT *)lParam;
    if (di->CtlID != control->controlId)
        return 0;
    if (di->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        wchar_t *text = ctx->work->scratch;
        text[0] = 0;
        int greyed = CtlIsGreyed(control), selected = (di->itemState & ODS_SELECTED) != 0;
        COLORREF oldBack = SetBkColor(di->hDC, GetSysColor(greyed ? COLOR_BTNFACE : selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        // While the list is dropped down, the highlighted entry shows its tooltip at the box's
        // right edge, level with the entry. With the box's right bottom corner at screen (300,
        // 120) and the entry's top at 32, the point is (300, 152), which is then turned into page
        // coordinates.
        if (selected && page && page->window && SendMessageW(control->window, CB_GETDROPPEDSTATE, 0, 0)) {
            RECT cr;
            GetWindowRect(control->window, &cr);
            POINT p = {cr.right, di->rcItem.top + cr.bottom};
            ScreenToClient(page->window, &p);
            CtlShowTooltip(ctx, control, page->window, p.x, p.y, (int)di->itemID);
        }
        // An itemID of -1 stands for a box without a selection: the text stays empty and the
        // background is still painted. A text that would not fit the buffer with its terminator is
        // not fetched either.
        if ((int)di->itemID >= 0) {
            LRESULT len = SendMessageW(control->window, CB_GETLBTEXTLEN, di->itemID, 0);
            if (len >= 0 && len < CTX_TEXT_CHARS)
                SendMessageW(control->window, CB_GETLBTEXT, di->itemID, (LPARAM)text);
        }
        uint16_t data = (uint16_t)di->itemData;
        const CtlDataRefusal *refusal = CtlRefusalOf(control);
        // An entry whose pick would be refused remains in the list, but grey and with the
        // refusal's picture, which takes the place of its state image.
        if (control->node && (int)di->itemID >= 0 && refusal && refusal->refuse && refusal->picture &&
            RuleIsHidden(control->node, data, ctx)) {
            SetTextColor(di->hDC, GetSysColor(COLOR_GRAYTEXT));
            CtlDrawEntryWithPicture(ctx, page, control, di, text, refusal->picture);
        } else {
            // An image ID of 0 means the entry has no picture; its text then starts at the left
            // edge instead of after a square.
            uint16_t image = UiGetStateImageId(control->controlId, data, control->state);
            SetTextColor(di->hDC, GetSysColor(greyed ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
            if (image)
                CtlDrawEntryWithPicture(ctx, page, control, di, text, image);
            else
                CtlDrawEntryText(di, text);
        }
        SetTextColor(di->hDC, GetSysColor(COLOR_MENUTEXT));
        SetBkColor(di->hDC, oldBack);
    }
    CtlDrawFocus(di);
    return 1;
}

// ---- list boxes (42) and icon lists (47, 49) ---------------------------------------------

static LRESULT CtlListFind(const ControlDescriptor *control, uint32_t value)
{
    // Compares the full 32 bits of the item data, without the 16-bit cut that CtlComboFind makes.
    // -1 means no row, and LB_SETCURSEL takes it as "clear the selection".
    LRESULT count = SendMessageW(control->window, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; i++)
        if ((uint32_t)SendMessageW(control->window, LB_GETITEMDATA, (WPARAM)i, 0) == value)
            return i;
    return -1;
}

// Fills the rows only; selecting the row of the present value is left to CtlListOnUpdate.
LRESULT CtlListOnCreate(DriverContext *ctx, PageDescriptor *, ControlDescriptor *control)
{
    if (!ctx || !ctx->work || !control->item || !control->window)
        return 0;
    SendMessageW(control->window, LB_RESETCONTENT, 0, 0);
    CtlWalkAllowed(ctx, control, CtlAddListEntry, nullptr, -1);
    return 0;
}

LRESULT CtlListOnUpdate(DriverContext *ctx, PageDescriptor *, ControlDescriptor *control)
{
    if (!ctx || !control->item || !control->window)
        return 0;
    LRESULT at = CtlListFind(control, (uint32_t)ItmGetRecordValue(ctx, control->item));
    // Like CB_SETCURSEL, LB_SETCURSEL raises no selection notification, so following the item's
    // value here does not store it again.
    if (at < 0 || SendMessageW(control->window, LB_GETCURSEL, 0, 0) != at)
        SendMessageW(control->window, LB_SETCURSEL, (WPARAM)at, 0);
    return 0;
}

LRESULT CtlListOnCommand(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, WPARAM wParam, LPARAM)
{
    if (DlgGetHiWord((LPARAM)wParam) != LBN_SELCHANGE || !ctx || !ctx->work || !control->item)
        return 0;
    // A check list's rows stand for their own items, switched by a click or the space bar; its
    // option values are the rows' texts, never a value of the list's item.
    if (control->controlType == CTL_TYPE_CHECK_LIST)
        return 0;
    LRESULT at = SendMessageW(control->window, LB_GETCURSEL, 0, 0);
    if (at < 0)
        return 0;
    uint32_t value = (uint32_t)SendMessageW(control->window, LB_GETITEMDATA, (WPARAM)at, 0);
    uint32_t old = (uint32_t)ItmGetRecordValue(ctx, control->item);
    // Picking the selected row again does nothing, whereas CtlComboOnCommand applies the value
    // once more.
    if (value == old)
        return 0;
    // On a refusal the list has already moved its selection, so it is put back to the row of the
    // old value and the item stays as it was.
    if (CtlRefuseValue(ctx, control, value))
        SendMessageW(control->window, LB_SETCURSEL, (WPARAM)CtlListFind(control, old), 0);
    else
        CtlSetValueAndApply(ctx, page, control, value);
    return 1;
}

LRESULT CtlIconListOnCreate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    if (!ctx || !ctx->work || !control->item || !control->window)
        return 0;
    SendMessageW(control->window, LB_RESETCONTENT, 0, 0);
    // Only its address counts: being non-null, it makes CtlAddListEntry add rows with empty text.
    int noText = 1;
    CtlWalkAllowed(ctx, control, CtlAddListEntry, &noText, -1);
    CtlListOnUpdate(ctx, page, control);
    return 0;
}

// The list's background: the face colour while greyed, else white.
static LRESULT CtlListBackground(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    // The brush is handed over through the page's DWLP_MSGRESULT. It is either the work area's or
    // a stock object, so nothing is created here that would have to be freed. A greyed list
    // without a grey brush falls back to white.
    if (page && page->window)
        SetWindowLongPtrW(page->window, DWLP_MSGRESULT,
                          (LONG_PTR)(CtlIsGreyed(control) && ctx->work->greyBrush ? (HGDIOBJ)ctx->work->greyBrush
                                                                                  : GetStockObject(WHITE_BRUSH)));
    return 1;
}

static void CtlFillEntry(const DRAWITEMSTRUCT *di, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(di->hDC, &di->rcItem, brush);
    DeleteObject(brush);
}

LRESULT CtlIconListOnDraw(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                          WPARAM, LPARAM lParam)
{
    if (!ctx || !ctx->work)
        return 0;
    // The page gets this message for its list boxes in general; lParam names the one asking, and
    // only this control's own window is answered.
    if (message == WM_CTLCOLORLISTBOX)
        return (HWND)lParam == control->window ? CtlListBackground(ctx, page, control) : 0;
    if (message != WM_DRAWITEM || !lParam)
        return 0;
    const DRAWITEMSTRUCT *di = (const DRAWITEMSTRUCT *)lParam;
    if (di->CtlID != control->controlId)
        return 0;
    // The row's option value doubles as its picture or string ID, so a row with item data 0 has
    // nothing to show and gets at most the focus rectangle.
    if ((di->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) && di->itemData && (int)di->itemID >= 0) {
        int greyed = CtlIsGreyed(control), selected = (di->itemState & ODS_SELECTED) != 0;
        COLORREF fill = GetSysColor(greyed ? COLOR_BTNFACE : selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
        CtlFillEntry(di, fill);
        // A picture row whose picture the resources lack, and a row without a text of its own,
        // show the option's text: the list never shows blank rows.
        if ((control->flags & CTL_FLAG_PICTURE_ROWS) &&
            PrvLoadBitmapResource(ctx, (uint16_t)di->itemData, nullptr)) {
            // pictureBackColour is shared by the picture drawing, so it takes the row's fill for
            // this one call and is then put back for the pictures drawn later.
            COLORREF saved = ctx->work->pictureBackColour;
            ctx->work->pictureBackColour = fill;
            PrvDrawImage(ctx, page, control, di->hDC, &di->rcItem, 0, 0, MAKEINTRESOURCEW((uint16_t)di->itemData),
                         PRV_DRAW_TRANSPARENT, 0);
            ctx->work->pictureBackColour = saved;
        } else {
            wchar_t *text = ctx->work->scratch;
            text[0] = 0;
            LRESULT len = SendMessageW(control->window, LB_GETTEXTLEN, di->itemID, 0);
            if (len >= 0 && len < CTX_TEXT_CHARS)
                SendMessageW(control->window, LB_GETTEXT, di->itemID, (LPARAM)text);
            // Rows made by CtlIconListOnCreate have no text of their own, so this is their usual
            // way to one.
            if (!text[0])
                ResLoadString(ctx, (uint16_t)di->itemData, text, CTX_TEXT_CHARS, 1);
            COLORREF oldBack = SetBkColor(di->hDC, fill);
            const CtlDataRefusal *refusal = CtlRefusalOf(control);
            if (control->node && refusal && refusal->refuse && refusal->picture &&
                RuleIsHidden(control->node, (uint16_t)di->itemData, ctx)) {
                SetTextColor(di->hDC, GetSysColor(COLOR_GRAYTEXT));
                CtlDrawEntryWithPicture(ctx, page, control, di, text, refusal->picture);
            } else {
                SetTextColor(di->hDC, GetSysColor(greyed ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
                CtlDrawEntryText(di, text);
            }
            SetTextColor(di->hDC, GetSysColor(COLOR_MENUTEXT));
            SetBkColor(di->hDC, oldBack);
        }
    }
    CtlDrawFocus(di);
    return 1;
}

// The row items of the check list: a plain array of item IDs, entry i for row i.
static uint16_t CtlCheckRowItem(const ControlDescriptor *control, LRESULT row)
{
    // The array carries no length: it needs an entry for each row the list can show below row 64.
    // Item 0 stands for "no item"; such a row draws as off and cannot be switched.
    const uint16_t *items = (const uint16_t *)control->typeData;
    return items && row >= 0 && row < 64 ? items[row] : 0;
}

// Draws the check list and also switches its rows, on the space bar or when the left button is
// released. The list's selection only tells which row is meant; the on or off state lives in the
// row's own item.
LRESULT CtlIconList2OnDraw(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                           WPARAM wParam, LPARAM lParam)
{
    if (!ctx || !ctx->work)
        return 0;
    if (message == WM_CTLCOLORLISTBOX)
        return (HWND)lParam == control->window ? CtlListBackground(ctx, page, control) : 0;
    if (message == WM_DRAWITEM) {
        if (LOWORD(wParam) != control->controlId || !lParam)
            return 0;
        const DRAWITEMSTRUCT *di = (const DRAWITEMSTRUCT *)lParam;
        if ((di->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) && di->itemData && (int)di->itemID >= 0) {
            // The row's position, not its option value, picks the item, so the array must follow
            // the order of the rows.
            uint16_t rowItem = CtlCheckRowItem(control, di->itemID);
            ItmRaw v = rowItem ? ItmGetValue(ctx, rowItem) : 0;
            int greyed = CtlIsGreyed(control) || (control->node && RuleIsHidden(control->node, (uint16_t)di->itemData, ctx));
            // The selected row gets no highlight colour here; only the focus rectangle marks it.
            COLORREF fill = GetSysColor(greyed ? COLOR_BTNFACE : COLOR_WINDOW);
            CtlFillEntry(di, fill);
            wchar_t *text = ctx->work->scratch;
            ResLoadString(ctx, (uint32_t)di->itemData, text, CTX_TEXT_CHARS, 1);
            COLORREF oldBack = SetBkColor(di->hDC, fill);
            SetTextColor(di->hDC, GetSysColor(greyed ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
            SIZE extent;
            CtlGetTextExtent(di->hDC, text, &extent);
            const RECT &r = di->rcItem;
            // The text is indented by twice its height to leave room for the check picture: 26
            // pixels for a text 13 high. ETO_OPAQUE fills the whole row, so the picture has to be
            // drawn afterwards.
            ExtTextOutW(di->hDC, r.left + 2 * extent.cy, r.top + (r.bottom - r.top - extent.cy) / 2,
                        ETO_CLIPPED | ETO_OPAQUE, &r, text, (UINT)wcslen(text), nullptr);
            uint16_t picture = v ? (greyed ? CTL_CHECK_ON_GREY : CTL_CHECK_ON) : (greyed ? CTL_CHECK_OFF_GREY : CTL_CHECK_OFF);
            COLORREF saved = ctx->work->pictureBackColour;
            ctx->work->pictureBackColour = fill;
            PrvDrawImage(ctx, page, control, di->hDC, &di->rcItem, 0, 0, MAKEINTRESOURCEW(picture), PRV_DRAW_TRANSPARENT, 0);
            ctx->work->pictureBackColour = saved;
            SetTextColor(di->hDC, GetSysColor(COLOR_MENUTEXT));
            SetBkColor(di->hDC, oldBack);
        }
        CtlDrawFocus(di);
        return 1;
    }
    if ((message == WM_CHAR && wParam == L' ') || message == WM_LBUTTONUP) {
        // LB_GETCURSEL gives the row to switch; without a window or a selection it is -1 and
        // nothing is switched.
        LRESULT row = control->window ? SendMessageW(control->window, LB_GETCURSEL, 0, 0) : -1;
        uint16_t rowItem = CtlCheckRowItem(control, row);
        if (row >= 0 && rowItem && !CtlIsGreyed(control)) {
            // Any value other than 0 counts as on and becomes 0; 0 becomes 1. The rows paint their
            // own background, so the redraw needs no erasing.
            ItmSetValue(ctx, rowItem, ItmGetValue(ctx, rowItem) ? 0 : 1);
            InvalidateRect(control->window, nullptr, FALSE);
        }
        // Tells the property sheet that the page has changes. It is sent even when no row was
        // switched, for example on a greyed list.
        if (page && page->window)
            SendMessageW(GetParent(page->window), PSM_CHANGED, (WPARAM)page->window, 0);
        return 0;
    }
    return 0;
}

// ---- the preset list (50) ----------------------------------------------------------------

// A settings snapshot that leaves the undo stack as it was: the stack holds three snapshots
// and a push drops the deepest, so that one is kept aside and put back after the pop. A pop
// never takes a snapshot that this push did not make.
struct CtlSnapshot {
    // Copy of the deepest snapshot, owned by this struct from push to pop; null when that slot was
    // empty or no memory was left. Counter and flags belong to the same slot.
    SettingsBlock *deepest;
    int32_t counter;
    uint32_t flags;
};

// Must run before the settings are changed, and each push needs exactly one CtlPopSnapshot, which
// also frees the copy.
static void CtlPushSnapshot(DriverContext *ctx, CtlSnapshot *s)
{
    WorkArea *w = ctx->work;
    uint32_t size = DmGetSettingsBlockSize();
    s->deepest = w->undo[2] ? (SettingsBlock *)MemAllocZero(size) : nullptr;
    if (s->deepest)
        memcpy(s->deepest, w->undo[2], size);
    s->counter = w->undoCounter[2];
    s->flags = w->snapshotChangeFlags[2];
    CtxPushUndo(ctx);
}

// With restore 1 the settings return to their state at the push; with 0 the present settings stay
// and only the stack is put back.
static void CtlPopSnapshot(DriverContext *ctx, CtlSnapshot *s, int restore)
{
    WorkArea *w = ctx->work;
    // The pop has to come first, because it moves the snapshots. From A, B, C a push of S gives S,
    // A, B; the pop brings A and B back to their places, and only then is the last slot free to
    // receive C again.
    CtxPopUndo(ctx, restore);
    if (s->deepest) {
        memcpy(w->undo[2], s->deepest, DmGetSettingsBlockSize());
        MemFree(s->deepest);
        s->deepest = nullptr;
    }
    w->undoCounter[2] = s->counter;
    w->snapshotChangeFlags[2] = s->flags;
}

// A preset list's row reads as the preset's name (screen readers and the keyboard find it by
// that); the drawing and the key it loads follow from the row's option.
static void CtlAddPresetEntry(DriverContext *ctx, ControlDescriptor *control, uint16_t value, void *)
{
    wchar_t *text = ctx->work->scratch;
    if (!CtlPresetOptionName(ctx, value, text, CTX_TEXT_CHARS))
        ResLoadString(ctx, value, text, CTX_TEXT_CHARS, 1);
    LRESULT at = SendMessageW(control->window, LB_ADDSTRING, 0, (LPARAM)text);
    if (at != LB_ERR && at != LB_ERRSPACE)
        SendMessageW(control->window, LB_SETITEMDATA, (WPARAM)at, value);
}

LRESULT CtlPresetListOnCreate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    if (!ctx || !ctx->work || !control->item || !control->window)
        return 0;
    SendMessageW(control->window, LB_RESETCONTENT, 0, 0);
    // Never more rows than the user's presets, whatever the node offers.
    CtlWalkAllowed(ctx, control, CtlAddPresetEntry, nullptr, PstGetPresetCount(ctx));
    CtlListOnUpdate(ctx, page, control);
    return 0;
}

// Loads the preset of the picked row into the settings and applies it, with a snapshot to go back
// to if the rules reject it. A row without a key is ignored before anything is changed.
LRESULT CtlPresetListOnCommand(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control,
                               WPARAM wParam, LPARAM)
{
    if (DlgGetHiWord((LPARAM)wParam) != LBN_SELCHANGE || !ctx || !ctx->work || !control->item)
        return 0;
    LRESULT row = SendMessageW(control->window, LB_GETCURSEL, 0, 0);
    wchar_t key[CTL_PRESET_KEY_CHARS];
    if (row < 0 || !CtlPresetRowKey(control->window, (int)row, key, CTL_PRESET_KEY_CHARS))
        return 0;
    PstUpdatePresetCache(ctx, nullptr, 3);
    CtlSnapshot snapshot;
    CtlPushSnapshot(ctx, &snapshot);
    PstLoadPreset(ctx, key);
    UcfPresetDropMissing(ctx);
    // Stored after the load, since loading a preset replaces settings; the list's item must end up
    // with the value of the row picked.
    ItmStoreValue(ctx, control->item, (ItmRaw)SendMessageW(control->window, LB_GETITEMDATA, (WPARAM)row, 0));
    if (CtlApplyValue(ctx, page, control, 0, 0) == 1) {
        // The rules took the preset back: the settings as before, and the first preset.
        CtlPopSnapshot(ctx, &snapshot, 1);
        MessageBeep(0xFFFFFFFF);
        wchar_t first[CTL_PRESET_KEY_CHARS];
        // The fallback repeats the load for row 0, and the item then takes that row's value, so
        // that settings and selection agree again.
        if (CtlPresetRowKey(control->window, 0, first, CTL_PRESET_KEY_CHARS)) {
            PstLoadPreset(ctx, first);
            UcfPresetDropMissing(ctx);
        }
        ItmStoreValue(ctx, control->item, (ItmRaw)SendMessageW(control->window, LB_GETITEMDATA, 0, 0));
        // The fallback is not sent through CtlApplyValue again; the node's value actions run
        // directly, and only if one of these two items is set.
        if (ItmGetRaw(ctx, ITEM_ndmHiddenFunc13) || ItmGetRaw(ctx, ITEM_ndmHiddenFunc14))
            DlgRunValueActions(ctx, page, control->node, control->builtInFunc);
        CtlListOnUpdate(ctx, page, control);
    } else {
        // Accepted: the new settings stay, and the snapshot is dropped without being restored.
        CtlPopSnapshot(ctx, &snapshot, 0);
    }
    DlgRefreshPage(ctx, page, 1);
    return 1;
}

// Draws a preset's row as a preview: it loads the preset into the live settings, lets the related
// picture control draw from them, and restores the settings at the end. Nothing between push and
// pop may return early, or the preset would stay loaded.
LRESULT CtlPresetListOnDraw(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                            WPARAM, LPARAM lParam)
{
    if (message != WM_DRAWITEM || !ctx || !ctx->work || !lParam)
        return 0;
    const DRAWITEMSTRUCT *di = (const DRAWITEMSTRUCT *)lParam;
    if (di->CtlID != control->controlId)
        return 0;
    WorkArea *w = ctx->work;
    if ((di->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) && (int)di->itemID >= 0) {
        CtlSnapshot snapshot;
        CtlPushSnapshot(ctx, &snapshot);
        wchar_t key[CTL_PRESET_KEY_CHARS];
        CtlPresetRowKey(control->window, (int)di->itemID, key, CTL_PRESET_KEY_CHARS);
        static const uint16_t kKept[4] = {ITEM_dmDefaultSource, ITEM_ndmMediaType, ITEM_ndmOutputTrayID, ITEM_dmColor};
        ItmRaw kept[4];
        // Read before the load, while the settings are still the page's own.
        for (int i = 0; i < 4; i++)
            kept[i] = ItmGetValue(ctx, kKept[i]);
        if (key[0]) {
            PstLoadPreset(ctx, key);
            UcfPresetDropMissing(ctx);
        }
        // When the selected row is repainted without a selection change, the page's source, media
        // type, tray and colour override the preset's. If the preset has media type 3 and the page
        // now has 5, the repaint previews 5; the draw caused by selecting the row previews 3.
        if (!(di->itemAction & ODA_SELECT) && (di->itemState & ODS_SELECTED))
            for (int i = 0; i < 4; i++)
                ItmSetValue(ctx, kKept[i], kept[i]);
        // Runs on the temporary settings, after the kept values are back in, so the actions see
        // the same values as the preview.
        DlgRunValueActions(ctx, page, control->node, control->builtInFunc);
        if (di->itemData) {
            COLORREF saved = w->pictureBackColour;
            // Greyed comes before selected, so a selected row in a greyed list does not show the
            // highlight.
            COLORREF back = CtlIsGreyed(control)              ? GetSysColor(COLOR_BTNFACE)
                            : (di->itemState & ODS_SELECTED) ? GetSysColor(COLOR_HIGHLIGHT)
                                                             : RGB(255, 255, 255);
            w->pictureBackColour = back;
            wchar_t name[CTX_TEXT_CHARS];
            CtlPresetRowText(ctx, control->window, (int)di->itemID, 1, name, CTX_TEXT_CHARS);
            COLORREF textColour = back == GetSysColor(COLOR_HIGHLIGHT) ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                  : back == GetSysColor(COLOR_BTNFACE) ? GetSysColor(COLOR_GRAYTEXT)
                                                                       : RGB(0, 0, 0);
            COLORREF oldText = SetTextColor(di->hDC, textColour);
            int oldMode = SetBkMode(di->hDC, TRANSPARENT);
            // The name is drawn in the page's font. The extent is measured after the font is
            // selected, because the band's height depends on it; the list's DC gets its old font
            // back below.
            HFONT font = page && page->window ? (HFONT)SendMessageW(page->window, WM_GETFONT, 0, 0) : nullptr;
            HGDIOBJ oldFont = font ? SelectObject(di->hDC, font) : nullptr;
            SIZE extent;
            CtlGetTextExtent(di->hDC, name, &extent);
            RECT band = di->rcItem;
            // The name takes a band at the bottom and the picture the rest: with a row from 0 to
            // 80 and a text 13 high, the band is 17 high and runs from 63 to 80, leaving 0 to 63
            // for the picture.
            band.top = band.bottom - (extent.cy + 4);
            CtlFillEntry(di, back);
            DrawTextW(di->hDC, name, -1, &band, DT_CENTER | DT_END_ELLIPSIS | DT_NOPREFIX | DT_VCENTER | DT_SINGLELINE);
            SetTextColor(di->hDC, oldText);
            SetBkMode(di->hDC, oldMode);
            if (oldFont)
                SelectObject(di->hDC, oldFont);
            RECT area = di->rcItem;
            area.bottom = band.top;
            // relatedId names the control whose picture is drawn in the row; when it is 0 or not
            // found, the row shows the name alone.
            ControlDescriptor *picture = control->relatedId ? ItmFindControl(ctx, nullptr, (uint16_t)control->relatedId)
                                                            : nullptr;
            if (picture)
                PrvDrawPictureControl(ctx, page, picture, di->hDC, &area);
            w->pictureBackColour = saved;
        }
        // Stands outside the itemData test because the push was made for rows without item data
        // too. Restoring brings back the settings that the load and the value actions changed.
        CtlPopSnapshot(ctx, &snapshot, 1);
    }
    CtlDrawFocus(di);
    return 1;
}
