// The hover tooltip: a bordered popup shown one second after the pointer rests on a control
// with a tooltip string, a dropped combo entry or a preset icon; and the information icons.
#include "ctl_tip.h"
#include "ctl_draw.h"
#include "ctl_list.h"
#include "prv_draw.h"
#include "itm_names.h"
#include "res.h"
#include "rule.h"
#include "sys.h"
#include "ctx_types.h"
#include "ui_state.h"
#include <string.h>
#include <wchar.h>

// Builds a hidden STATIC popup sized to its text, lets a timer of the page window run, and shows
// and paints the popup if pointer and focus still fit when the timer fires. CtlShowTooltip creates
// or removes the popup, CtlShowPendingTooltip ends the wait, and CtlPaintTooltip draws into it.
// They share the tip fields of WorkArea: a window with a running timer is pending, a window
// without one counts as shown. The rest is the window procedure of the information icons, which
// draws the picture, swaps the cursors and opens a message box with the explanation on a click or
// Space.
static HWND g_focusedInfoIcon;
// One saved procedure serves all icons, which works as long as they are of the same window class.
static WNDPROC g_infoIconProc;

static int CtlIsCombo(const ControlDescriptor *c)
{
    return c->controlType == 43 || c->controlType == 48;
}

// Width of the widest line and the height of all lines; lines end at endChar and the next
// begins skip characters later.
static void CtlMeasureLines(HDC dc, const wchar_t *text, wchar_t endChar, int skip, int *width, int *height)
{
    *width = *height = 0;
    const wchar_t *line = text;
    for (;;) {
        const wchar_t *end = wcschr(line, endChar);
        int n = end ? (int)(end - line) : (int)wcslen(line);
        SIZE s = {};
        // A line without characters, such as the middle one of "a\n\nb", still has to add its
        // height, so its size is asked for separately.
        if (n)
            GetTextExtentPoint32W(dc, line, n, &s);
        else
            CtlGetTextExtent(dc, nullptr, &s);
        if (s.cx > *width)
            *width = s.cx;
        *height += s.cy;
        if (!end)
            break;
        line = end + skip;
        // With skip 2 a lone break character at the very end would put line past the terminator:
        // "ab\r" gives 4 against a length of 3, and the loop stops. A complete break at the end
        // lands exactly on the terminator and counts as one more empty line.
        if (line > text + wcslen(text))
            break;
    }
}

void CtlShowTooltip(DriverContext *ctx, ControlDescriptor *control, HWND pageWindow, int x, int y, int row)
{
    // The key tells apart several tips of one control: the row of a combo, else a coordinate. A
    // combo called without a row keeps the coordinate as its key, but its selected entry supplies
    // the row for the text.
    int32_t key = 0;
    if (control) {
        key = (control->controlId == 2067 || control->controlId == 3203) ? y : x;
        if (CtlIsCombo(control)) {
            if (row >= 0)
                key = row;
            else if (control->window)
                row = (int)SendMessageW(control->window, CB_GETCURSEL, 0, 0);
        }
    }
    if (!ctx || !ctx->work)
        return;
    WorkArea *w = ctx->work;
    // The same control and key keep their window and running timer, so repeated calls while the
    // pointer rests don't start the delay again.
    if (control && control->controlId == w->tipOwnerId && key == w->tipKey && w->tipWindow)
        return;
    if (!control && w->tipWindow && w->tipTimer)
        return;
    // Read before the timer is cleared below, because the timer is what separates a pending tip
    // from a shown one. A tip that was still pending never covered the page and needs no repaint.
    int wasShown = w->tipWindow && !w->tipTimer;
    if (w->tipTimer) {
        KillTimer(pageWindow, w->tipTimer);
        w->tipTimer = 0;
    }
    if (w->tipWindow) {
        DestroyWindow(w->tipWindow);
        w->tipWindow = nullptr;
        w->tipOwnerId = 0;
        w->tipKey = 0;
        if (wasShown && pageWindow)
            PostMessageW(pageWindow, WM_PAINT, 0, 0);
    }
    if (!control || !pageWindow)
        return;
    int presetList = control->controlType == 50;
    // The old tip is already gone here, so moving to a control with nothing to say also hides the
    // previous text.
    if (!control->tooltipId && !(CtlIsCombo(control) && row >= 0) && !presetList)
        return;

    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc)
        return;
    HFONT pageFont = (HFONT)SendMessageW(pageWindow, WM_GETFONT, 0, 0);
    LOGFONTW lf = {};
    HFONT font = nullptr;
    // Measuring uses a copy of the page's font, which this function deletes itself; pageFont stays
    // with the page.
    if (pageFont && GetObjectW(pageFont, sizeof lf, &lf))
        font = CreateFontIndirectW(&lf);
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    wchar_t *text = w->scratch;
    text[0] = 0;
    int width = 0, height = 0, on = 1;
    if (control->tooltipId) {
        ResLoadString(ctx, control->tooltipId, text, CTX_TEXT_CHARS, 1);
        CtlMeasureLines(dc, text, L'\n', 1, &width, &height);
    } else if (CtlIsCombo(control)) {
        LRESULT data = SendMessageW(control->window, CB_GETITEMDATA, (WPARAM)row, 0);
        uint16_t id = data != CB_ERR ? UiGetStateImageExtra(control->controlId, (uint16_t)data) : 0;
        if (id) {
            ResLoadString(ctx, id, text, CTX_TEXT_CHARS, 1);
        } else {
            LRESULT len = SendMessageW(control->window, CB_GETLBTEXTLEN, (WPARAM)row, 0);
            // CB_GETLBTEXT takes no buffer size, so the length is checked first. It excludes the
            // terminator, hence the strict comparison.
            if (len >= 0 && len < CTX_TEXT_CHARS)
                SendMessageW(control->window, CB_GETLBTEXT, (WPARAM)row, (LPARAM)text);
        }
        SIZE s = {};
        CtlGetTextExtent(dc, text, &s);
        width = s.cx;
        height = s.cy;
    } else {
        // Over the icons of the first visible row only, at the icon's centre. The comment is
        // read from the per-printer INI: no settings snapshot is taken (a push on a full stack
        // followed by a pop would put back a snapshot a dialog still owns).
        on = 0;
        const CtlMeasureRow *cell = CtlFindMeasureRow((int16_t)control->controlId);
        RECT lr;
        if (cell && cell->width > 0 && cell->height > 0 && control->window && GetWindowRect(control->window, &lr)) {
            MapWindowPoints(nullptr, pageWindow, (POINT *)&lr, 2);
            // Left of the list the column is set to -1 explicitly, since integer division rounds
            // toward zero and would turn -5 / 40 into column 0. With left 10, cell width 40 and x
            // 95 the column is 2; with top index 3 that is entry 5, and x moves to the cell's
            // centre, 110.
            int column = x >= lr.left ? (x - lr.left) / cell->width : -1;
            int top = (int)SendMessageW(control->window, LB_GETTOPINDEX, 0, 0);
            int count = (int)SendMessageW(control->window, LB_GETCOUNT, 0, 0);
            int i = column + top;
            if (column >= 0 && i < count && y < lr.top + cell->height) {
                on = 1;
                key = i;
                x = lr.left + column * cell->width + cell->width / 2;
                y = lr.top + cell->height / 2;
                CtlPresetRowText(ctx, control->window, i, 2, text, CTX_TEXT_CHARS);
            }
        }
        // "\n" in a comment starts a new line.
        wchar_t *p = text;
        // Both forms take two characters, so the replacement works in place, and the measuring
        // below skips the same two.
        while ((p = wcsstr(p, L"\\n")) != nullptr) {
            p[0] = L'\r';
            p[1] = L'\n';
            p += 2;
        }
        CtlMeasureLines(dc, text, L'\r', 2, &width, &height);
        if (width == 0)
            on = 0;
    }
    // The font must leave the DC before it can be deleted. This cleanup comes before the test of
    // on, so that the early return leaks nothing.
    if (oldFont)
        SelectObject(dc, oldFont);
    if (font)
        DeleteObject(font);
    DeleteDC(dc);
    if (!on)
        return;

    // Within the screen, off the taskbar.
    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    RECT work = {0, 0, sw, sh};
    HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
    RECT t;
    if (tray && GetWindowRect(tray, &t)) {
        // The half of the screen an edge lies in tells where the taskbar is docked. On 1920 x 1080
        // a bar from 0, 1040 to 1920, 1080 passes only the last test and sets the bottom to 1040.
        if (t.left > sw / 2)
            work.right = t.left;
        if (t.right < sw / 2)
            work.left = t.right;
        if (t.bottom < sh / 2)
            work.top = t.bottom;
        if (t.top > sh / 2)
            work.bottom = t.top;
    }
    POINT p = {x, y};
    ClientToScreen(pageWindow, &p);
    // With a right limit of 1920, a width of 200 and p.x 1800, the tip moves to 1704. A text wider
    // than the area starts near the left edge and runs over on the right.
    if (p.x + width + 16 > work.right) {
        p.x = work.right - width - 16;
        if (p.x < work.left + 16)
            p.x = work.left + 16;
    }
    if (p.y + height + 12 > work.bottom) {
        p.y = work.bottom - height - 12;
        if (p.y < work.top + 12)
            p.y = work.top + 12;
    }
    // Without WS_VISIBLE the popup stays hidden until the delay is over. The extra 8 and 6 pixels
    // make room for the border and for the margin of 2 that CtlPaintTooltip takes off each side.
    HWND tip = CreateWindowExW(0, L"STATIC", text, WS_POPUP | WS_BORDER, p.x, p.y, width + 8, height + 6, pageWindow,
                               nullptr, ResLoadLanguageDll(ctx), nullptr);
    if (!tip)
        return;
    // The tip gets the page's own font, as the measuring copy no longer exists.
    SendMessageW(tip, WM_SETFONT, (WPARAM)pageFont, 0);
    w->tipWindow = tip;
    w->tipOwnerId = control->controlId;
    w->tipKey = key;
    w->tipOwnerWindow = control->window;
    w->tipTimer = SetTimer(pageWindow, CTL_TIP_TIMER, CTL_TIP_DELAY_MS, nullptr);
}

int CtlShowPendingTooltip(DriverContext *ctx, HWND pageWindow)
{
    if (!ctx || !ctx->work || !ctx->work->tipTimer)
        return 0;
    WorkArea *w = ctx->work;
    // A window timer repeats until it is killed; this makes it fire once per tip.
    KillTimer(pageWindow, w->tipTimer);
    w->tipTimer = 0;
    if (!w->tipWindow || !w->tipOwnerWindow)
        return 1;
    RECT owner = {};
    ControlDescriptor *control = ItmFindControlByWindow(ctx, nullptr, w->tipOwnerWindow);
    int dropped = control && (control->controlType == 43 || control->controlType == 45 || control->controlType == 48);
    // The dropped rectangle includes the open list, so a pointer resting on an entry below the
    // closed control still counts.
    if (dropped)
        SendMessageW(w->tipOwnerWindow, CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)&owner);
    else
        GetWindowRect(w->tipOwnerWindow, &owner);
    POINT cursor;
    GetCursorPos(&cursor);
    HWND focus = GetFocus();
    HWND focusParent = focus ? GetParent(focus) : nullptr;
    HWND ownerParent = GetParent(w->tipOwnerWindow);
    // The focus must be in a sibling of the owner or in a direct child of the window above the
    // page; otherwise the user is working elsewhere and the tip stays hidden.
    if (cursor.x >= owner.left && cursor.x <= owner.right && cursor.y >= owner.top && cursor.y <= owner.bottom &&
        focusParent && (focusParent == ownerParent || focusParent == GetParent(ownerParent))) {
        // Shown without activation, so the focus stays where the user is typing.
        ShowWindow(w->tipWindow, SW_SHOWNOACTIVATE);
        CtlPaintTooltip(ctx);
    }
    return 1;
}

void CtlPaintTooltip(DriverContext *ctx)
{
    if (!ctx || !ctx->work || !ctx->work->tipWindow)
        return;
    HWND tip = ctx->work->tipWindow;
    HDC dc = GetDC(tip);
    if (!dc)
        return;
    wchar_t text[CTX_TEXT_CHARS] = {};
    GetWindowTextW(tip, text, CTX_TEXT_CHARS);
    HFONT tipFont = (HFONT)SendMessageW(tip, WM_GETFONT, 0, 0);
    LOGFONTW lf = {};
    HFONT font = tipFont && GetObjectW(tipFont, sizeof lf, &lf) ? CreateFontIndirectW(&lf) : nullptr;
    // RestoreDC later puts the old font back, which frees the copy for deletion.
    int saved = SaveDC(dc);
    if (font)
        SelectObject(dc, font);
    RECT client;
    GetClientRect(tip, &client);
    HBRUSH fill = CreateSolidBrush(RGB(255, 255, 216));
    FillRect(dc, &client, fill);
    DeleteObject(fill);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    InflateRect(&client, -2, -2);
    DrawTextW(dc, text, -1, &client, DT_NOPREFIX | DT_NOCLIP | DT_EXPANDTABS);
    RestoreDC(dc, saved);
    if (font)
        DeleteObject(font);
    ReleaseDC(tip, dc);
    // Drops the pending update, so that the STATIC class does not draw its own text over this
    // picture.
    ValidateRect(tip, nullptr);
}

void CtlAttachInfoIcon(HWND icon, ControlDescriptor *control)
{
    if (!icon)
        return;
    SetWindowLongPtrW(icon, GWLP_USERDATA, (LONG_PTR)control);
    // Attach an icon once only: a second call would save CtlInfoIconWndProc as its own
    // predecessor, and it would call itself without end.
    g_infoIconProc = (WNDPROC)SetWindowLongPtrW(icon, GWLP_WNDPROC, (LONG_PTR)CtlInfoIconWndProc);
}

static void CtlShowExplanation(DriverContext *ctx, ControlDescriptor *control)
{
    uint16_t id = control->explanationId;
    // For a locked control the lock's own string replaces the general explanation. The caller has
    // checked ctx, its work area and control.
    if (SysIsModuleFeatureEnabled(ctx, 2, 0) && ((control->lockFlags & 1) || RuleIsControlLocked(ctx, control)))
        id = (uint16_t)control->lockKind;
    wchar_t *text = ctx->work->scratch;
    text[0] = 0;
    if (id)
        ResLoadString(ctx, id, text, CTX_TEXT_CHARS, 1);
    MessageBoxW(control->window, text, SysGetPrinterName(ctx), MB_ICONINFORMATION);
}

LRESULT CALLBACK CtlInfoIconWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC saved = g_infoIconProc ? g_infoIconProc : DefWindowProcW;
    HWND pageWindow = GetParent(window);
    DriverContext *ctx = pageWindow ? (DriverContext *)GetWindowLongPtrW(pageWindow, DWLP_USER) : nullptr;
    ControlDescriptor *control = (ControlDescriptor *)GetWindowLongPtrW(window, GWLP_USERDATA);
    WorkArea *w = ctx ? ctx->work : nullptr;
    switch (message) {
    case WM_NCPAINT:
        return 0;
    case WM_SETFOCUS:
        g_focusedInfoIcon = window;
        [[fallthrough]];
    case WM_KILLFOCUS: {
        // Gaining and losing the focus both erase the page under the icon, because the picture is
        // drawn transparent and would leave an old focus frame visible.
        RECT r;
        GetWindowRect(window, &r);
        if (pageWindow) {
            MapWindowPoints(nullptr, pageWindow, (POINT *)&r, 2);
            InvalidateRect(pageWindow, &r, TRUE);
        }
        break;
    }
    case WM_PAINT: {
        PageDescriptor *page = ctx ? ItmFindPage(ctx, (uint16_t)ctx->currentPageId) : nullptr;
        // Tested before BeginPaint, so that the saved procedure can still do the painting itself.
        if (!ctx || !page || !control)
            break;
        PAINTSTRUCT ps;
        BeginPaint(window, &ps);
        PrvDrawPicture(ctx, page, control, window, nullptr, 7006, PRV_DRAW_TRANSPARENT, 0);
        if (g_focusedInfoIcon == window && GetFocus() == window) {
            RECT r;
            GetClientRect(window, &r);
            DrawFocusRect(ps.hdc, &r);
            // DrawFocusRect inverts pixels, and a second call on the same place would remove the
            // frame; clearing the mark allows one drawing per focus gain.
            g_focusedInfoIcon = nullptr;
        }
        EndPaint(window, &ps);
        return 0;
    }
    case WM_NCHITTEST: {
        RECT r;
        GetWindowRect(window, &r);
        int x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
        if (w && x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
            if (GetCursor() != w->hoverCursor) {
                w->savedCursor = SetCursor(w->hoverCursor);
                // The capture keeps mouse moves coming after the pointer has left the icon, which
                // is how WM_MOUSEMOVE notices the exit and releases it.
                SetCapture(window);
            }
            // A plain STATIC control answers that it is transparent to the mouse, and the clicks
            // would go to the page instead.
            return HTCLIENT;
        }
        break;
    }
    case WM_MOUSEMOVE: {
        RECT r;
        GetClientRect(window, &r);
        int x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
        if (x >= 0 && x < r.right && y >= 0 && y < r.bottom)
            return 1;
        ReleaseCapture();
        break;
    }
    case WM_LBUTTONDOWN:
        if (w && GetCursor() == w->hoverCursor)
            SetCursor(w->pressedCursor);
        break;
    case WM_KEYUP:
        if (wParam != VK_SPACE)
            break;
        [[fallthrough]];
    case WM_LBUTTONUP:
        // The cursor goes back before the explanation opens, since the message box does not return
        // until it is closed.
        if (w && GetCursor() == w->pressedCursor)
            SetCursor(w->hoverCursor);
        if (ctx && w && control)
            CtlShowExplanation(ctx, control);
        break;
    default:
        break;
    }
    return CallWindowProcW(saved, window, message, wParam, lParam);
}
