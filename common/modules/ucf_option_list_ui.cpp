// Option list module, page logic of OptionConfigDialog: the options list drawn and switched by
// click or space bar, the four-column tray list and the edits of the tray chosen in it.
#include "ucf_option_list.h"
#include "ucf_chapter.h"
#include "ucf_dialog.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_events.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "res.h"
#include <commctrl.h>

// Runs the option page's controls: UcfOptListView checks that a control is the page's own and
// passes its message to the options list, the tray list or one of the tray edits. A click or a
// blank in the options list goes through UcfOptListSwitch, whose flags decide what is redrawn or
// rebuilt. The tray list's control value is the state the edits share: it names the chosen tray,
// UcfOptListLoadTrayControls fills the edits from it, and a change in an edit is written to that
// tray's items. Drawing reads the items again, so a stored change only needs an invalidated
// window.
#define UCF_OPT_LIST_PAPER 2168
#define UCF_OPT_LIST_MEDIA 2170
#define UCF_OPT_LIST_FEED_A 2173
#define UCF_OPT_LIST_FEED_B 2175
#define UCF_OPT_LIST_LOCK 2551
#define UCF_OPT_LIST_DEFAULT 2176
#define UCF_OPT_LIST_FIRST_CAPTION 6001

static int UcfOptListGreyed(const ControlDescriptor *control)
{
    // Either of the two bits is enough to grey the control.
    return (control->state & 0xC) != 0;
}

static ControlDescriptor *UcfOptListControl(DriverContext *ctx, PageDescriptor *page, uint16_t id)
{
    return ItmFindControl(ctx, page, id);
}

// Option marks: a check box drawn on or off, inactive when greyed.
static void UcfOptListDrawMark(HDC dc, const RECT *item, int on, int greyed)
{
    // The box is a square one pixel inside the row's height: a row 16 high gives a box of 14,
    // starting 2 from the left and 1 from the top.
    int side = item->bottom - item->top - 2;
    RECT box = {item->left + 2, item->top + 1, item->left + 2 + side, item->top + 1 + side};
    UINT state = DFCS_BUTTONCHECK | DFCS_FLAT | (on ? DFCS_CHECKED : 0) | (greyed ? DFCS_INACTIVE : 0);
    DrawFrameControl(dc, &box, DFC_BUTTON, state);
}

static void UcfOptListDrawOption(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control,
                                 const DRAWITEMSTRUCT *item)
{
    uint16_t key = (uint16_t)item->itemData;
    int greyed = UcfOptListGreyed(control);
    int on = 0;
    const OptionRuleRow *row = UcfOptListFindRule(key, 0);
    if (row) {
        // A row is greyed by the whole control or by its own gate; its mark still shows the stored
        // state.
        greyed |= UcfOptListIsGated(ctx, row);
        on = UcfOptListIsOn(ctx, row);
    } else if (key >= 285 && key <= 288 && ItmGetValue(ctx, ITEM_ndmOutputOptionTypeRemote) == 0) {
        greyed = 1;
    }
    HDC dc = item->hDC;
    RECT r = item->rcItem;
    COLORREF fill = GetSysColor(greyed ? COLOR_BTNFACE : COLOR_WINDOW);
    HBRUSH brush = CreateSolidBrush(fill);
    if (brush) {
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    COLORREF oldBack = SetBkColor(dc, fill);
    SetTextColor(dc, GetSysColor(greyed ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
    // The scratch text is shared by the whole context, so it holds the caption only until the next
    // routine loads a string there.
    wchar_t *text = ctx->work->scratch;
    ResLoadString(ctx, key, text, CTX_TEXT_CHARS, 1);
    SIZE extent = {};
    GetTextExtentPoint32W(dc, text, (int)wcslen(text), &extent);
    // ETO_OPAQUE repaints the whole row, so the mark has to be drawn after the text or it would be
    // wiped out. The text starts two text heights from the left to leave the mark its place, and
    // is centred: a row 20 high with text 14 high puts it 3 below the top.
    ExtTextOutW(dc, r.left + 2 * extent.cy, r.top + ((r.bottom - r.top) - extent.cy) / 2, ETO_CLIPPED | ETO_OPAQUE,
                &r, text, (UINT)wcslen(text), nullptr);
    // Bitmaps 7001 (off) and 7003 (on), 7002 and 7004 greyed; a drawn box without pictures.
    uint16_t mark = (uint16_t)((on ? 7003 : 7001) + (greyed ? 1 : 0));
    if (!UcfDlgDrawBitmap(ctx, page, control, dc, &r, 0, 0, mark))
        UcfOptListDrawMark(dc, &r, on, greyed);
    SetTextColor(dc, GetSysColor(COLOR_MENUTEXT));
    SetBkColor(dc, oldBack);
}

// Travels through UcfOptListWalkTrays as its data pointer, carrying the window and the next row
// number from one call of UcfOptListAddTray to the next.
struct UcfOptListFill {
    HWND view;
    int row;
};

static void UcfOptListAddTray(DriverContext *ctx, uint16_t value, int selected, void *data)
{
    UcfOptListFill *fill = (UcfOptListFill *)data;
    // Without a window no rows are made, but the walk still goes on and stores which trays are
    // present.
    if (!fill->view)
        return;
    wchar_t *text = ctx->work->scratch;
    ResLoadString(ctx, value, text, CTX_TEXT_CHARS, 1);
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    item.iItem = fill->row++;
    item.pszText = text;
    // The tray's value is the link between a row and its items: the selection notice and
    // UcfOptListDrawTray both read it back from here.
    item.lParam = value;
    item.state = selected ? LVIS_SELECTED : 0;
    item.stateMask = LVIS_SELECTED;
    // The list view copies the text on insertion, so the scratch buffer is free for the next tray.
    SendMessageW(fill->view, LVM_INSERTITEMW, 0, (LPARAM)&item);
}

// Columns and rows of the tray list, and the edits of its chosen tray.
static void UcfOptListBuildTrays(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *list)
{
    HWND view = list->window;
    if (view) {
        RECT client = {};
        GetClientRect(view, &client);
        wchar_t caption[64];
        for (int c = 0; c < 4; c++) {
            // A rebuild finds the columns already there. Deleting column c before inserting it
            // again keeps their number at four; on a new list the delete has nothing to remove.
            SendMessageW(view, LVM_DELETECOLUMN, (WPARAM)c, 0);
            ResLoadString(ctx, UCF_OPT_LIST_FIRST_CAPTION + c, caption, 64, 1);
            LVCOLUMNW column = {};
            column.mask = LVCF_TEXT | LVCF_SUBITEM | LVCF_WIDTH;
            column.pszText = caption;
            column.iSubItem = c;
            // A quarter of the client width, rounded down: 402 gives four columns of 100 and 2
            // left over.
            column.cx = (client.right - client.left) / 4;
            SendMessageW(view, LVM_INSERTCOLUMNW, (WPARAM)c, (LPARAM)&column);
            SendMessageW(view, LVM_SETCOLUMNWIDTH, (WPARAM)c, column.cx);
        }
    }
    UcfOptListFill fill = {view, 0};
    // The walk must come before the edits are loaded, because it sets the list's value to the
    // first enabled tray.
    UcfOptListWalkTrays(ctx, list, UcfOptListAddTray, &fill);
    UcfOptListLoadTrayControls(ctx, page, (uint16_t)ItmGetControlValue(ctx, list));
}

static void UcfOptListRebuildTrays(DriverContext *ctx, PageDescriptor *page)
{
    ControlDescriptor *list = UcfOptListControl(ctx, page, UCF_OPT_LIST_TRAYS);
    if (!list)
        return;
    // UcfOptListTrays builds on WM_INITDIALOG only while the list has no rows, so the old ones
    // must go before the control is initialised again.
    if (list->window)
        SendMessageW(list->window, LVM_DELETEALLITEMS, 0, 0);
    UcfDlgInitControl(ctx, page, list);
}

static void UcfOptListInvalidate(DriverContext *ctx, PageDescriptor *page, uint16_t id)
{
    ControlDescriptor *c = UcfOptListControl(ctx, page, id);
    if (c && c->window)
        InvalidateRect(c->window, nullptr, FALSE);
}

static LRESULT UcfOptListOptions(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                                 WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM) {
        const DRAWITEMSTRUCT *item = (const DRAWITEMSTRUCT *)lParam;
        if (wParam != UCF_OPT_LIST_OPTIONS || !item)
            return 0;
        // Item data 0 is no option, as key 0 ends the rule table, so such a row is not painted.
        if ((item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) && item->itemData)
            UcfOptListDrawOption(ctx, page, control, item);
        // DrawFocusRect inverts pixels, so a second call at the same place removes the frame. A
        // pure focus change therefore toggles it in both directions, and a freshly painted row
        // with the focus gets it anew.
        if ((item->itemAction & ODA_FOCUS) || (item->itemState & ODS_FOCUS))
            DrawFocusRect(item->hDC, &item->rcItem);
        return 1;
    }
    if (message != WM_LBUTTONUP && !(message == WM_CHAR && wParam == ' '))
        return 0;
    const OptionRuleRow *row = nullptr;
    if (control->window) {
        LRESULT sel = SendMessageW(control->window, LB_GETCURSEL, 0, 0);
        if (sel != LB_ERR)
            row = UcfOptListFindRule((uint16_t)SendMessageW(control->window, LB_GETITEMDATA, (WPARAM)sel, 0), 0);
    }
    // Both ways of being greyed are tested, to match what UcfOptListDrawOption shows: the
    // control's state and the row's gate.
    if (row && !UcfOptListGreyed(control) && !UcfOptListIsGated(ctx, row)) {
        uint32_t flags = UcfOptListSwitch(ctx, row);
        if (flags & UCF_OPT_LIST_REPAINT)
            UcfOptListInvalidate(ctx, page, UCF_OPT_LIST_OPTIONS);
        // Switching the bank, for example, can change which trays are enabled, so the list is
        // built again after the items have been written.
        if (flags & UCF_OPT_LIST_REBUILD_TRAYS)
            UcfOptListRebuildTrays(ctx, page);
    }
    ItmSetControlValue(ctx, control, 0);
    UcfDlgRunCommand(ctx, page, control, 0x10000, 0);
    UcfDlgMarkSheetChanged(page);
    UcfDlgRefreshPage(ctx, page, 0);
    return 0;
}

static void UcfOptListDrawTray(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *list,
                               const DRAWITEMSTRUCT *item)
{
    HDC dc = item->hDC;
    RECT r = item->rcItem;
    UcfRowColours colours;
    UcfDlgBeginRow(dc, &r, UcfOptListGreyed(list), (item->itemState & ODS_SELECTED) != 0, &colours);
    wchar_t *text = ctx->work->scratch;
    // Emptied first, so that the name cell is blank if the list view returns no text.
    text[0] = 0;
    LVITEMW row = {};
    row.mask = LVIF_TEXT | LVIF_PARAM;
    row.iItem = (int)item->itemID;
    row.pszText = text;
    row.cchTextMax = CTX_TEXT_CHARS;
    SendMessageW(item->hwndItem, LVM_GETITEMW, 0, (LPARAM)&row);
    uint32_t n = UcfChapterTrayIndexOf((uint16_t)row.lParam);
    int x = r.left;
    for (int c = 0; c < 4; c++) {
        int width = (int)SendMessageW(item->hwndItem, LVM_GETCOLUMNWIDTH, (WPARAM)c, 0);
        RECT cell = {x, r.top, x + width, r.bottom};
        wchar_t cellText[256] = L"";
        if (c == 0) {
            // The buffer starts zeroed and at most 255 characters are copied, so the last one
            // stays the terminator.
            wcsncpy(cellText, text, 255);
        } else if (c == 1 || c == 3) {
            // In the first tray's terms, as the combo lists them.
            uint16_t first = c == 1 ? ITEM_ndmTray1Paper : ITEM_ndmTray1Media;
            ResLoadString(ctx, (uint32_t)UcfOptListTrayShownValue(ctx, first, n), cellText, 256, 1);
        } else {
            // The feed direction: bitmap 6194 or 6193 (an arrow along the feed without pictures).
            int other = ItmGetRaw(ctx, (uint16_t)(ITEM_ndmTrayOrient0 + n)) != 0;
            int machine = ItmGetValue(ctx, ITEM_ndmMachineTypeFeed) == 1;
            // The picture depends on whether the two flags agree: orientation 0 on a machine with
            // feed 1 gives 6193, orientation 1 on the same machine gives 6194, and orientation 0
            // with another feed gives 6194 again.
            uint16_t feed = other == machine ? 6194 : 6193;
            HBRUSH brush = CreateSolidBrush(colours.fill);
            if (brush) {
                FillRect(dc, &cell, brush);
                DeleteObject(brush);
            }
            if (UcfDlgDrawBitmap(ctx, page, list, dc, &cell, 0, 0, feed)) {
                // The continue skips the advance at the end of the loop, so the cell's width is
                // added here; otherwise the media cell would land on top of this one.
                x += width;
                continue;
            }
            wcscpy(cellText, feed == 6193 ? L"\x2192" : L"\x2191");
        }
        UcfDlgDrawCellText(dc, x + 2, &cell, cellText, (int)wcslen(cellText));
        x += width;
    }
    // Closes what UcfDlgBeginRow opened, with the same colours record.
    UcfDlgEndRow(dc, &colours);
    if ((item->itemAction & ODA_FOCUS) || (item->itemState & ODS_FOCUS))
        DrawFocusRect(dc, &r);
}

static LRESULT UcfOptListTrays(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                               WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        // Builds only an empty list, and not during a refresh, since a build resets the chosen
        // tray to the first enabled one. Without a window there are no rows to count and the build
        // still stores the tray items.
        if ((!control->window || SendMessageW(control->window, LVM_GETITEMCOUNT, 0, 0) == 0) && !ctx->work->refreshBusy)
            UcfOptListBuildTrays(ctx, page, control);
        return 1;
    case WM_NOTIFY: {
        const NMLISTVIEW *note = (const NMLISTVIEW *)lParam;
        if (note && note->hdr.code == LVN_ITEMCHANGED) {
            ItmSendHookEvent11(ctx);
            // Only a row that gains the selection and differs from the stored tray is acted on.
            // The row that UcfOptListAddTray inserts as selected already has the stored value, so
            // filling the list does not load the edits again.
            if ((note->uNewState & LVIS_SELECTED) && (ItmRaw)note->lParam != ItmGetControlValue(ctx, control)) {
                ItmSetControlValue(ctx, control, (ItmRaw)note->lParam);
                UcfOptListLoadTrayControls(ctx, page, (uint16_t)note->lParam);
                UcfDlgRefreshPage(ctx, page, 0);
            }
        }
        return 1;
    }
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT *item = (const DRAWITEMSTRUCT *)lParam;
        if (wParam != UCF_OPT_LIST_TRAYS || !item || !(item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
            return 0;
        UcfOptListDrawTray(ctx, page, control, item);
        return 1;
    }
    case WM_COMMAND:
        return 1;
    default:
        return 0;
    }
}

// The tray whose edits the page shows: the tray list's value.
static uint32_t UcfOptListChosenTray(DriverContext *ctx, PageDescriptor *page)
{
    ControlDescriptor *list = UcfOptListControl(ctx, page, UCF_OPT_LIST_TRAYS);
    // Without a tray list the index is 0, which means the first tray's items.
    return list ? UcfChapterTrayIndexOf((uint16_t)ItmGetControlValue(ctx, list)) : 0;
}

// The control types of the page's controls: a control of another type under one of these IDs
// is not the module's.
static const struct {
    uint16_t id;
    int16_t type;
} kOptListTypes[] = {
    {UCF_OPT_LIST_OPTIONS, 47}, {UCF_OPT_LIST_TRAYS, 105}, {UCF_OPT_LIST_PAPER, 48}, {UCF_OPT_LIST_MEDIA, 48},
    {UCF_OPT_LIST_FEED_A, 41},  {UCF_OPT_LIST_FEED_B, 41},  {UCF_OPT_LIST_LOCK, 22}, {UCF_OPT_LIST_DEFAULT, 21},
};

static int UcfOptListIsOwnControl(const ControlDescriptor *control)
{
    // The first entry with the control's ID settles the answer by its type; an ID outside the
    // table is refused.
    for (const auto &t : kOptListTypes)
        if (t.id == control->controlId)
            return t.type == control->controlType;
    return 0;
}

LRESULT UcfOptListView(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                       WPARAM wParam, LPARAM lParam)
{
    if (!ctx || !ctx->work || !page || !control || !UcfOptListIsOwnControl(control))
        return 0;
    // For these two messages the low word of wParam names the sender, so a notice from another
    // control is not taken for this one's.
    if ((message == WM_COMMAND || message == WM_NOTIFY) && LOWORD(wParam) != control->controlId)
        return 0;
    switch (control->controlId) {
    case UCF_OPT_LIST_OPTIONS:
        return UcfOptListOptions(ctx, page, control, message, wParam, lParam);
    case UCF_OPT_LIST_TRAYS:
        return UcfOptListTrays(ctx, page, control, message, wParam, lParam);
    case UCF_OPT_LIST_PAPER:
    case UCF_OPT_LIST_MEDIA: {
        if (message != WM_COMMAND || HIWORD(wParam) != CBN_SELCHANGE)
            return 0;
        // The command runs first, so the value read from the control below is the one after the
        // change.
        UcfDlgRunCommand(ctx, page, control, wParam, lParam);
        uint32_t n = UcfOptListChosenTray(ctx, page);
        // The combo holds a value in the first tray's terms; the store converts it and writes it
        // to the chosen tray, leaving the first tray's setting alone unless that is the chosen
        // one.
        UcfOptListStoreTrayValue(ctx, control->controlId == UCF_OPT_LIST_PAPER ? ITEM_ndmTray1Paper : ITEM_ndmTray1Media,
                                 n, ItmGetControlValue(ctx, control));
        UcfOptListInvalidate(ctx, page, UCF_OPT_LIST_TRAYS);
        return 1;
    }
    case UCF_OPT_LIST_FEED_A:
    case UCF_OPT_LIST_FEED_B: {
        // Painting is handled too, which brings the item into line when the control's value was
        // changed without a click.
        if (message != WM_COMMAND && message != WM_PAINT)
            return 0;
        if (message == WM_COMMAND)
            UcfDlgRunCommand(ctx, page, control, wParam, lParam);
        uint32_t n = UcfOptListChosenTray(ctx, page);
        ControlDescriptor *radio = UcfOptListControl(ctx, page, UCF_OPT_LIST_FEED_A);
        // Both buttons share the value kept at the first one: 2173 means orientation 0, anything
        // else 1, and so does a missing control.
        ItmRaw o = radio && ItmGetControlValue(ctx, radio) == UCF_OPT_LIST_FEED_A ? 0 : 1;
        uint16_t item = (uint16_t)(ITEM_ndmTrayOrient0 + n);
        // A paint writes and invalidates only on a difference; otherwise every paint of a button
        // would cause a repaint of the tray list.
        if (ItmGetRaw(ctx, item) != o || message == WM_COMMAND) {
            ItmSetRaw(ctx, item, o);
            UcfOptListInvalidate(ctx, page, UCF_OPT_LIST_TRAYS);
        }
        if (message != WM_COMMAND)
            return 0;
        UcfDlgMarkSheetChanged(page);
        UcfDlgRefreshPage(ctx, page, 1);
        return 1;
    }
    case UCF_OPT_LIST_LOCK:
        if (message != WM_COMMAND)
            return 0;
        UcfDlgRunCommand(ctx, page, control, wParam, lParam);
        ItmSetRaw(ctx, (uint16_t)(ITEM_ndmTrayLock0 + UcfOptListChosenTray(ctx, page)),
                  ItmGetControlValue(ctx, control) != 0);
        UcfOptListInvalidate(ctx, page, UCF_OPT_LIST_TRAYS);
        return 1;
    case UCF_OPT_LIST_DEFAULT:
        if (message != WM_COMMAND)
            return 0;
        UcfDlgRunCommand(ctx, page, control, wParam, lParam);
        UcfDlgMarkSheetChanged(page);
        UcfOptListInvalidate(ctx, page, UCF_OPT_LIST_OPTIONS);
        // Rebuilt after the command, so that the rows, the chosen tray and its edits are taken
        // from the items as the command left them.
        UcfOptListRebuildTrays(ctx, page);
        UcfDlgRefreshPage(ctx, page, 1);
        return 1;
    default:
        return 0;
    }
}

LRESULT UcfOptListOnControlMessage(DriverContext *ctx, void *page, void *control, UINT message, WPARAM wParam,
                                   LPARAM lParam, void *)
{
    PageDescriptor *p = (PageDescriptor *)page;
    // Other pages may use the same control IDs, so the page number is tested before the control is
    // looked at.
    if (!p || p->pageId != UCF_OPT_LIST_PAGE)
        return 0;
    return UcfOptListView(ctx, p, (ControlDescriptor *)control, message, wParam, lParam);
}
