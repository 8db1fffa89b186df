// The dialog framework's entries as the interface DLL handed them over.
#include "ucf_dialog.h"
#include "ctx_types.h"
#include "itm_names.h"
#include <prsht.h>

// Forwards dialog work from the feature modules to a table of function pointers that the interface
// DLL registers, and supplies a few helpers that work on the context, the property sheet or a DC
// directly. The forwarding calls share this one pointer. They test it, the entry and usually the
// object acted on before calling, so a table may leave entries null. For an owner-drawn row,
// UcfDlgDrawListItem calls the module's draw function, which can bracket its cell text with
// UcfDlgBeginRow and UcfDlgEndRow.
static const UcfDialogServices *g_services;

// Only the pointer is kept, so the table must stay alive until another one or null replaces it.
// Entries are looked up afresh on each call.
void UcfSetDialogServices(const UcfDialogServices *services) { g_services = services; }
const UcfDialogServices *UcfGetDialogServices(void) { return g_services; }

// A 0 can also be the framework's own result, so callers can't take it as proof that nothing ran.
// Only the control is tested here; ctx and page go on as given.
LRESULT UcfDlgRunCommand(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, WPARAM wParam,
                         LPARAM lParam)
{
    return g_services && g_services->runCommand && control ? g_services->runCommand(ctx, page, control, wParam, lParam)
                                                           : 0;
}

LRESULT UcfDlgRunMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                         WPARAM wParam, LPARAM lParam)
{
    return g_services && g_services->runMessage && control
               ? g_services->runMessage(ctx, page, control, message, wParam, lParam)
               : 0;
}

LRESULT UcfDlgInitControl(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    return g_services && g_services->initControl && control ? g_services->initControl(ctx, page, control) : 0;
}

LRESULT UcfDlgUpdateControl(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    return g_services && g_services->updateControl && control ? g_services->updateControl(ctx, page, control) : 0;
}

void UcfDlgRefreshPage(DriverContext *ctx, PageDescriptor *page, int forced)
{
    if (g_services && g_services->refreshPage && page)
        g_services->refreshPage(ctx, page, forced);
}

int UcfDlgApplyValue(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, uint32_t value,
                     int setFirst)
{
    return g_services && g_services->applyValue && control
               ? g_services->applyValue(ctx, page, control, value, setFirst)
               : 0;
}

// The node is what must exist here; a null page is passed through to the framework.
int UcfDlgRunValueActions(DriverContext *ctx, PageDescriptor *page, const ItemNode *node, int16_t builtInFunc)
{
    return g_services && g_services->runValueActions && node
               ? g_services->runValueActions(ctx, page, node, builtInFunc)
               : 0;
}

int UcfDlgCheckConflictAndOpen(DriverContext *ctx, PageDescriptor *page, const ItemNode *node)
{
    return g_services && g_services->checkConflictAndOpen && node ? g_services->checkConflictAndOpen(ctx, page, node)
                                                                  : 0;
}

void UcfDlgRefreshOutputTrays(DriverContext *ctx)
{
    if (g_services && g_services->refreshOutputTrays)
        g_services->refreshOutputTrays(ctx);
}

int UcfDlgDrawBitmap(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, HDC dc, const RECT *area,
                     int x, int y, uint16_t id)
{
    // The DC and area are required, while page and control are passed on untested.
    if (!g_services || !g_services->drawImage || !dc || !area)
        return 0;
    // Transparent: a row's caption and colours stay beside and behind the picture.
    g_services->drawImage(ctx, page, control, dc, area, x, y, MAKEINTRESOURCEW(id), UCF_DRAW_TRANSPARENT, 1);
    // The entry returns nothing, so 1 means the picture was handed over, not that it is known to
    // have appeared.
    return 1;
}

void UcfDlgRefreshPresetControls(DriverContext *ctx)
{
    if (g_services && g_services->refreshPresetControls)
        g_services->refreshPresetControls(ctx);
}

void UcfDlgRefreshDeviceControls(DriverContext *ctx)
{
    if (g_services && g_services->refreshDeviceControls)
        g_services->refreshDeviceControls(ctx);
}

INT_PTR UcfDlgOpenDialog(DriverContext *ctx, uint32_t mode, uint16_t pageId, HWND parent)
{
    // The fallback is -1 where the other calls use 0, which keeps a missing framework apart from a
    // dialog that ended with 0.
    return g_services && g_services->openDialog ? g_services->openDialog(ctx, mode, pageId, parent) : -1;
}

LRESULT UcfDlgPaintCaption(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                           uint16_t trayIndex, int mode)
{
    return g_services && g_services->paintCaption && control
               ? g_services->paintCaption(ctx, page, control, message, trayIndex, mode)
               : 0;
}

LRESULT UcfDlgPaintTrayCaption(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message)
{
    return g_services && g_services->paintTrayCaption && control
               ? g_services->paintTrayCaption(ctx, page, control, message)
               : 0;
}

PageDescriptor *UcfDlgCurrentPage(DriverContext *ctx)
{
    // A page ID of 0 means no page is current. The descriptor is looked up by ID on each call, so
    // no page pointer is held here.
    return ctx && ctx->currentPageId ? ItmFindPage(ctx, (uint16_t)ctx->currentPageId) : nullptr;
}

int UcfDlgIsOwnPaint(DriverContext *ctx, const ControlDescriptor *control)
{
    // The match is by descriptor address. Testing control first keeps a null control from matching
    // a null ownPaintControl.
    return ctx && ctx->work && control && ctx->work->ownPaintControl == control;
}

void UcfDlgMarkSheetChanged(PageDescriptor *page)
{
    // A page open as a modal dialog has no sheet above it.
    if (page && page->window && !page->modalOpen) {
        // PSM_CHANGED goes to the sheet, the page window's parent, and names the changed page by
        // its window handle.
        HWND sheet = GetParent(page->window);
        if (sheet)
            SendMessageW(sheet, PSM_CHANGED, (WPARAM)page->window, 0);
    }
}

void UcfDlgBeginRow(HDC dc, const RECT *row, int greyed, int selected, UcfRowColours *colours)
{
    // Greyed wins over selected: a row that is both gets the button face and grey text, not the
    // highlight.
    colours->fill = GetSysColor(greyed ? COLOR_BTNFACE : selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    colours->ink = GetSysColor(greyed ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    HBRUSH brush = CreateSolidBrush(colours->fill);
    // If no brush can be made the row stays unfilled, but the colours below are still set, so
    // UcfDlgEndRow always has valid ones to restore.
    if (brush) {
        FillRect(dc, row, brush);
        DeleteObject(brush);
    }
    colours->oldInk = SetTextColor(dc, colours->ink);
    // The background matches the fill because opaque text drawn later paints its cell in this
    // colour.
    colours->oldBack = SetBkColor(dc, colours->fill);
}

// Needs the same structure that UcfDlgBeginRow filled, since the DC's earlier colours are kept
// only there.
void UcfDlgEndRow(HDC dc, const UcfRowColours *colours)
{
    SetTextColor(dc, colours->oldInk);
    SetBkColor(dc, colours->oldBack);
}

void UcfDlgDrawCellText(HDC dc, int x, const RECT *cell, const wchar_t *text, int length)
{
    SIZE extent = {};
    // Any one character gives the font's line height, so the vertical position doesn't depend on
    // the text. A cell from 10 to 30 with a height of 16 puts the text at 10 + (20 - 16) / 2 = 12.
    GetTextExtentPoint32W(dc, L"M", 1, &extent);
    ExtTextOutW(dc, x, cell->top + ((cell->bottom - cell->top) - extent.cy) / 2, ETO_CLIPPED | ETO_OPAQUE, cell, text,
                (UINT)length, nullptr);
}

LRESULT UcfDlgDrawListItem(DriverContext *ctx, ControlDescriptor *control, LPARAM lParam, UcfDrawRowFn draw, int arg)
{
    const DRAWITEMSTRUCT *item = (const DRAWITEMSTRUCT *)lParam;
    // An item ID of -1 is what an empty list sends, for instance when it gets the focus; there is
    // no row to draw.
    if (!item || item->itemID == (UINT)-1)
        return 0;
    // A change of focus alone skips the draw function and leaves the row's pixels as they are.
    if (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))
        draw(ctx, control, item, arg);
    // DrawFocusRect inverts pixels, so a second call on the same rectangle removes it. On
    // ODA_FOCUS it therefore runs for both gain and loss. After a redraw has wiped the old
    // rectangle, it runs only if the item has the focus, and it must follow the draw function or
    // be painted over.
    if ((item->itemAction & ODA_FOCUS) || (item->itemState & ODS_FOCUS))
        DrawFocusRect(item->hDC, &item->rcItem);
    return 1;
}
