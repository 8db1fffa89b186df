// Drawing routines of the owner-drawn controls: draw DCs, text extents, frames, button faces
// and the owner-painted tray caption.
#include "ctl_draw.h"
#include "ctl_tip.h"
#include "prv_draw.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "res.h"
#include <string.h>
#include <wchar.h>

// Draws the owner-drawn controls' shared parts: solid rectangles, bevelled or pictured button
// faces with their labels, and captions that show a tray's paper, feed direction and media.
// CtlGetDrawDC and CtlReleaseDrawDC form a pair around drawing; both look at the work area's
// paintDc, so it must not change between the two calls. Button faces take their label from the
// work area's captionOverride, which has to be set before the call. The caption entry points lead
// to CtlPaintCaption, with a fixed mode each or after a lookup of the tray index in kTrayCaptions.
// It reads the item values, builds the text in the shared scratch buffer and lays the pieces out
// from left to right.
int CtlIsMessageFromControl(WPARAM, LPARAM lParam, HWND control)
{
    // The first test keeps a null control from matching a message whose lParam is 0, as in a menu
    // command.
    return control && (HWND)lParam == control ? 1 : 0;
}

void CtlGetTextExtent(HDC dc, const wchar_t *text, SIZE *size)
{
    if (!size)
        return;
    // Zeroed before the other checks, so a null DC or a failed measurement gives 0 x 0 and not
    // leftover values.
    size->cx = size->cy = 0;
    if (!dc)
        return;
    if (text) {
        GetTextExtentPoint32W(dc, text, (int)wcslen(text), size);
        return;
    }
    TEXTMETRICW tm;
    if (GetTextMetricsW(dc, &tm)) {
        size->cx = tm.tmAveCharWidth;
        size->cy = tm.tmHeight;
    }
}

HDC CtlGetDrawDC(DriverContext *ctx, HWND window)
{
    // A paintDc is lent to the caller: it comes without the client clip added below, and settings
    // changed on it outlast the call unless the caller restores them.
    if (ctx && ctx->work && ctx->work->paintDc)
        return ctx->work->paintDc;
    if (!window)
        return nullptr;
    HDC dc = GetDC(window);
    if (dc) {
        RECT client;
        GetClientRect(window, &client);
        IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
    }
    return dc;
}

void CtlReleaseDrawDC(DriverContext *ctx, HWND window, HDC dc)
{
    // A DC lent from paintDc is left alone; what GetDC returned has to go back through ReleaseDC
    // for the same window.
    if (!dc || (ctx && ctx->work && ctx->work->paintDc))
        return;
    if (window)
        ReleaseDC(window, dc);
}

// Fills the whole rectangle, not just its outline: Rectangle paints the inside with the brush and
// the edge with a pen of the same colour.
void CtlDrawFrame(HDC dc, const RECT *rect, COLORREF colour)
{
    if (!dc || !rect)
        return;
    HBRUSH brush = CreateSolidBrush(colour);
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    Rectangle(dc, rect->left, rect->top, rect->right, rect->bottom);
    // The old objects go back in first, since a brush or pen still selected into a DC must not be
    // deleted.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

// LineTo leaves out its end point: a line from x 0 to 8 paints pixels 0 to 7.
static void CtlLine(HDC dc, int x0, int y0, int x1, int y1, int colourIndex)
{
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(colourIndex));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    SelectObject(dc, old);
    DeleteObject(pen);
}

// One frame of the bevel: top and left lines stop two pixels short of the far corner, bottom
// and right lines one pixel.
static void CtlBevelFrame(HDC dc, const RECT &r, int topLeft, int bottomRight)
{
    CtlLine(dc, r.left, r.top, r.right - 2, r.top, topLeft);
    CtlLine(dc, r.left, r.top, r.left, r.bottom - 2, topLeft);
    CtlLine(dc, r.left, r.bottom - 1, r.right - 1, r.bottom - 1, bottomRight);
    CtlLine(dc, r.right - 1, r.top, r.right - 1, r.bottom - 1, bottomRight);
}

// Works from the outside in: r starts as the full face and shrinks for the focus border and the
// pictures, and what is left holds the label and the focus rectangle. The low four bits of style
// choose the decoration; a value other than 2 or 4 gives a flat face. Without a window no label is
// drawn and the result is 0.
int CtlDrawButtonFace(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, HWND window, HDC dc,
                      const RECT *rect, uint32_t style, int pressed, int focused)
{
    if (!dc || !rect)
        return 0;
    RECT r = *rect;
    CtlDrawFrame(dc, &r, GetSysColor(COLOR_BTNFACE));
    if (focused)
        InflateRect(&r, -1, -1);
    if ((style & 0xF) == 2) {
        RECT inner = r;
        InflateRect(&inner, -1, -1);
        // Pressing swaps light and dark: the dark colours move to the top and left edges, so the
        // face looks sunken.
        if (!pressed) {
            CtlBevelFrame(dc, r, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW);
            CtlBevelFrame(dc, inner, COLOR_BTNFACE, COLOR_BTNSHADOW);
        } else {
            CtlBevelFrame(dc, r, COLOR_BTNSHADOW, COLOR_BTNFACE);
            CtlBevelFrame(dc, inner, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT);
        }
    } else if ((style & 0xF) == 4) {
        static const uint16_t kLeft[4] = {0, 220, 221, 222}, kRight[4] = {0, 222, 221, 220};
        int w = r.right - r.left, h = r.bottom - r.top;
        // Style bits 4-5 pick the left picture and bits 6-7 the right one, with 0 for none. Style
        // 0x64 has low bits 4, left index 2 and right index 1, which gives pictures 221 and 222.
        // The right table runs the other way round, so equal indexes 1 or 3 give different
        // pictures on the two sides.
        uint16_t left = kLeft[(style >> 4) & 3], right = kRight[(style >> 6) & 3];
        RECT half = {r.left, r.top, r.left + w / 2, r.bottom};
        if (left) {
            PrvDrawImage(ctx, page, control, dc, &half, 0, h / 4, MAKEINTRESOURCEW(left), 4, 1);
            PrvDrawImage(ctx, page, control, dc, &half, 0, h * 3 / 4, MAKEINTRESOURCEW(left), 132, 1);
        }
        RECT other = {r.left + w / 2, r.top, r.right, r.bottom};
        if (right) {
            // w - w / 2 is the width of the right half, which takes the odd pixel: a face 25 wide
            // splits into 12 and 13.
            PrvDrawImage(ctx, page, control, dc, &other, w - w / 2, h / 4, MAKEINTRESOURCEW(right), 36, 1);
            PrvDrawImage(ctx, page, control, dc, &other, w - w / 2, h * 3 / 4, MAKEINTRESOURCEW(right), 164, 1);
        }
        // Keeps the label and the focus rectangle clear of the edges: 4 pixels at the sides, 2 at
        // the top and bottom.
        r.left += 4;
        r.right -= 4;
        r.top += 2;
        r.bottom -= 2;
    }
    int width = 0;
    if (window) {
        wchar_t label[257] = {};
        // An override of 0, or no work area, shows "..."; 0xFFFF leaves the label empty; any other
        // value is the ID of the string to load.
        uint16_t caption = ctx && ctx->work ? ctx->work->captionOverride : 0;
        if (caption == 0)
            wcscpy(label, L"...");
        else if (caption != 0xFFFF && ctx)
            ResLoadString(ctx, caption, label, 257, 1);
        HFONT font = (HFONT)SendMessageW(window, WM_GETFONT, 0, 0);
        HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
        SIZE extent;
        CtlGetTextExtent(dc, label, &extent);
        width = extent.cx;
        RECT text = r;
        // Centred by hand from the height of one line, as DT_VCENTER works only with DT_SINGLELINE
        // and this text may wrap. A 16 pixel line in a 24 pixel face starts 4 down; further lines
        // run on below it.
        text.top = r.top + ((r.bottom - r.top) - extent.cy) / 2;
        int mode = SetBkMode(dc, TRANSPARENT);
        // These two labels become filled triangles. With r from 0,0 to 16,24, half is 6 and reach
        // is the smaller of 8 and 6, so "<" gets the points (2,12), (14,6) and (14,18). The lower
        // bound of 1 keeps some height on a very flat face.
        if (!wcscmp(label, L"<") || !wcscmp(label, L">")) {
            int h = r.bottom - r.top, cy = (r.top + r.bottom) / 2, half = h / 4 > 1 ? h / 4 : 1;
            int w = r.right - r.left, cx = (r.left + r.right) / 2, reach = w / 2 < half ? w / 2 : half;
            POINT tri[3];
            if (label[0] == L'<') {
                tri[0] = {cx - reach, cy};
                tri[1] = {cx + reach, cy - half};
                tri[2] = {cx + reach, cy + half};
            } else {
                tri[0] = {cx + reach, cy};
                tri[1] = {cx - reach, cy - half};
                tri[2] = {cx - reach, cy + half};
            }
            HBRUSH fill = CreateSolidBrush(GetSysColor(COLOR_MENUTEXT));
            HGDIOBJ oldBrush = SelectObject(dc, fill);
            HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
            Polygon(dc, tri, 3);
            SelectObject(dc, oldBrush);
            SelectObject(dc, oldPen);
            DeleteObject(fill);
        } else if (label[0]) {
            UINT format = DT_EXPANDTABS | DT_WORDBREAK | DT_CENTER;
            COLORREF oldColour;
            // Disabled text is drawn twice, in white one pixel down and right, then in grey on
            // top, for an engraved look. The colour to restore is taken from the first
            // SetTextColor; the second returns the white.
            if (!IsWindowEnabled(window)) {
                RECT shadow = text;
                OffsetRect(&shadow, 1, 1);
                oldColour = SetTextColor(dc, RGB(255, 255, 255));
                DrawTextW(dc, label, -1, &shadow, format);
                SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
            } else {
                oldColour = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
            }
            DrawTextW(dc, label, -1, &text, format);
            SetTextColor(dc, oldColour);
        }
        SetBkMode(dc, mode);
        if (oldFont)
            SelectObject(dc, oldFont);
    }
    // DrawFocusRect inverts pixels, so a second call on the same spot would erase the rectangle;
    // repainting the face above first avoids that. On a bevelled face it lies 3 pixels in: 1 from
    // the focus border and 2 here.
    if (focused) {
        InflateRect(&r, -2, -2);
        DrawFocusRect(dc, &r);
    }
    return width;
}

// Item sizes of the owner-drawn lists and combos. The common file dialog's lists 1121 and 1137
// keep their size (0 x 0); their later rows are never reached.
static const CtlMeasureRow kMeasures[] = {
    {2001, 108, 107}, {2139, 108, 107}, {2085, 77, 78}, {2466, 77, 78}, {2087, 91, 51}, {2467, 91, 51},
    {2100, 49, 42},   {2476, 49, 42},   {2102, 49, 42}, {2477, 49, 42}, {2134, 42, 42}, {2457, 42, 42},
    {2941, 77, 45},   {1121, 0, 0},     {1137, 0, 0},   {2005, 16, 14}, {2006, 16, 14}, {2007, 16, 14},
    {2008, 16, 14},   {2010, 16, 14},   {2017, 16, 14}, {2018, 16, 14}, {2019, 16, 14}, {2020, 16, 14},
    {2032, 16, 14},   {2033, 16, 14},   {2036, 16, 14}, {2041, 16, 14}, {2078, 16, 14}, {2091, 16, 14},
    {2093, 16, 14},   {2095, 16, 14},   {2096, 16, 14}, {2109, 16, 14}, {2120, 16, 14}, {2121, 16, 14},
    {2122, 16, 14},   {2130, 16, 14},   {2384, 16, 14}, {2713, 16, 14}, {2921, 16, 14}, {2937, 16, 16},
    {3112, 16, 14},   {1121, 16, 14},   {1137, 16, 14}, {0, 0, 0},
};

// Returns a row of the static table, or null for an ID it does not list. A 0 x 0 row is a hit, so
// callers must tell it from null. ID 0 finds nothing, because the loop stops at that row.
const CtlMeasureRow *CtlFindMeasureRow(int16_t controlId)
{
    for (const CtlMeasureRow *r = kMeasures; r->controlId; r++)
        if (r->controlId == controlId)
            return r;
    return nullptr;
}

void CtlTrackTooltip(DriverContext *ctx, ControlDescriptor *control, HWND window, int x, int y)
{
    CtlShowTooltip(ctx, control, window, x, y, -1);
}

// The index is an offset from tray 1's items: control 2413 with index 2 reads ITEM_ndmTray1Paper +
// 2. Row order matters to CtlPaintTrayCaptionFromTable, which takes the first usable control when
// it is given none.
static const CtlTrayCaptionRow kTrayCaptions[] = {
    {2410, 0},  {2412, 1},  {2413, 2},  {2411, 28}, {2458, 0},  {2459, 1},  {2460, 2},  {2461, 28},
    {2462, 0},  {2463, 1},  {2464, 2},  {2465, 28}, {2518, 0},  {2519, 1},  {2520, 2},  {2521, 28},
    {2538, 3},  {2539, 25}, {2540, 27}, {2541, 3},  {2542, 25}, {2543, 27}, {2544, 3},  {2545, 25},
    {2546, 27}, {2547, 3},  {2548, 25}, {2549, 27}, {2566, 25}, {2567, 25}, {2568, 25}, {2569, 25},
    {2770, 4},  {2768, 4},  {2717, 4},  {2809, 29}, {2718, 4},  {2810, 29}, {2772, 0},  {2782, 1},
    {2783, 2},  {2786, 3},  {2787, 25}, {2784, 25}, {2788, 27}, {2785, 28}, {2720, 4},  {2812, 29},
    {2754, 0},  {2760, 1},  {2761, 2},  {2764, 3},  {2765, 25}, {2762, 25}, {2766, 27}, {2763, 28},
    {2719, 4},  {2811, 29}, {0, 0},
};

const CtlTrayCaptionRow *CtlGetTrayCaptionTable(void)
{
    return kTrayCaptions;
}

// The string of a tray item's raw value shown through a control's item (its value table). The
// options page's combos are bound to work items without one: the first tray's item then names
// the value, as that page shows every tray.
static void CtlTrayItemText(DriverContext *ctx, uint16_t controlId, uint16_t firstItem, uint16_t item, wchar_t *text,
                            uint32_t size)
{
    // Ended first, so a missing control or a value that names no string leaves an empty text.
    text[0] = 0;
    ControlDescriptor *through = ItmFindControl(ctx, nullptr, controlId);
    if (!through || !through->item)
        return;
    const ItemRecord *table = through->item->info && through->item->info->values ? through->item
                                                                                 : ItmFindRecord(ctx, firstItem);
    // The control lends just its value table; the raw value comes from the tray's own item. The
    // converted value is used as a string ID, so 0 and anything above 0xFFFF load nothing.
    ItmRaw raw = ItmGetRaw(ctx, item);
    ItmRaw value = ItmRawToValue(ctx, table, raw);
    if (value && value <= 0xFFFF)
        ResLoadString(ctx, (uint32_t)value, text, size, 1);
}

// Returns 1 when it has dealt with the message and 0 when the message is left to the caller, which
// includes a control without a window.
LRESULT CtlPaintCaption(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                        uint16_t trayIndex, int mode)
{
    if (!ctx || !ctx->work || !control || !control->window)
        return 0;
    // Reports the background as erased without touching it; the paint step fills it, which avoids
    // a flash between the two.
    if (message == WM_ERASEBKGND) {
        PostMessageW(control->window, WM_PAINT, 0, 0);
        return 1;
    }
    if (message != WM_PAINT)
        return 0;
    HWND window = control->window;
    PAINTSTRUCT ps;
    // BeginPaint validates the window; without it Windows would keep sending WM_PAINT. The drawing
    // itself uses the DC from CtlGetDrawDC, which is not clipped to the update region when it
    // comes from GetDC, so a posted WM_PAINT with nothing invalid still paints the caption.
    BeginPaint(window, &ps);
    HDC dc = CtlGetDrawDC(ctx, window);
    if (!dc) {
        EndPaint(window, &ps);
        return 1;
    }
    // Together with RestoreDC this undoes the font and colour changes, which matters when the DC
    // is the shared paintDc.
    int saved = SaveDC(dc);
    COLORREF oldText = SetTextColor(dc, GetSysColor((control->state & 0xC) ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
    HFONT font = page && page->window ? (HFONT)SendMessageW(page->window, WM_GETFONT, 0, 0) : nullptr;
    if (font)
        SelectObject(dc, font);
    RECT client;
    GetClientRect(window, &client);
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &client, face);
    DeleteObject(face);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));

    // A buffer shared through the work area: anything that writes to it before the DrawTextW below
    // would change the caption.
    wchar_t *text = ctx->work->scratch;
    text[0] = 0;
    // Page 1010 shows the window's own text, with no separator added. Elsewhere the control's
    // value is the ID of the caption string.
    if (page && page->pageId == 1010) {
        GetWindowTextW(window, text, CTX_TEXT_CHARS);
    } else {
        ItmRaw value = ItmGetControlValue(ctx, control);
        if (value && value <= 0xFFFF)
            ResLoadString(ctx, (uint32_t)value, text, CTX_TEXT_CHARS, 1);
        if (mode != CTL_CAPTION_TEXT) {
            wchar_t separator[64] = {};
            ResLoadString(ctx, 854, separator, 64, 1);
            // The count leaves out the text already there and one place for the terminator that
            // wcsncat adds.
            wcsncat(text, separator, CTX_TEXT_CHARS - 1 - wcslen(text));
        }
    }
    SIZE extent;
    CtlGetTextExtent(dc, text, &extent);
    RECT r = client;
    DrawTextW(dc, text, -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (mode != CTL_CAPTION_TEXT) {
        r.left += extent.cx;
        if (ItmFindControl(ctx, nullptr, 2168)) {
            // The feed picture is a square as high as the caption text; with no tray it takes no
            // width, and the paper and media texts stay empty.
            int iconSize = trayIndex == CTL_TRAY_NONE ? 0 : extent.cy;
            wchar_t media[256] = {}, paper[256] = {};
            SIZE slash = {}, mediaSize = {}, paperSize = {};
            if (trayIndex != CTL_TRAY_NONE) {
                CtlTrayItemText(ctx, 2170, ITEM_ndmTray1Media, (uint16_t)(ITEM_ndmTray1Media + trayIndex), media, 256);
                CtlTrayItemText(ctx, 2168, ITEM_ndmTray1Paper, (uint16_t)(ITEM_ndmTray1Paper + trayIndex), paper, 256);
            }
            if (mode == CTL_CAPTION_FULL) {
                CtlGetTextExtent(dc, L"/", &slash);
                CtlGetTextExtent(dc, media, &mediaSize);
            }
            CtlGetTextExtent(dc, paper, &paperSize);
            // Paper gets what the icon, slash and media leave over, and any surplus joins reserved
            // so that the icon follows the paper directly. With r from 60 to 200, icon 16, slash 4
            // and media 40, reserved is 60 and room 80. Paper 50 wide raises reserved to 90 and
            // ends at 110; paper 100 wide is cut with an ellipsis at 140.
            int reserved = iconSize + (mode == CTL_CAPTION_FULL ? slash.cx + mediaSize.cx : 0);
            int room = r.right - r.left - reserved;
            if (paperSize.cx < room)
                reserved += room - paperSize.cx;
            // When the fixed parts need more than the whole width, the right edge would fall left
            // of the start; it is then moved back, giving the paper no width.
            RECT paperRect = {r.left, r.top, r.right - reserved, r.bottom};
            if (paperRect.right < paperRect.left)
                paperRect.right = paperRect.left;
            DrawTextW(dc, paper, -1, &paperRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
            int x = paperRect.right;
            if (trayIndex != CTL_TRAY_NONE) {
                // Both sides are reduced to 0 or 1 so they can be compared: 6194 when they agree,
                // 6193 when they differ. A nonzero orientation with feed type 1 gives 6194, and
                // with any other feed type 6193.
                int turned = ItmGetRaw(ctx, (uint16_t)(ITEM_ndmTrayOrient0 + trayIndex)) != 0;
                int feedFlag = ItmGetRaw(ctx, ITEM_ndmMachineTypeFeed) == 1;
                uint16_t icon = (turned == feedFlag) ? 6194 : 6193;
                RECT iconArea = {x, r.top, x + iconSize, r.bottom};
                PrvDrawImage(ctx, page, control, dc, &iconArea, iconSize / 2, (r.bottom - r.top) / 2,
                             MAKEINTRESOURCEW(icon), PRV_DRAW_TRANSPARENT | PRV_DRAW_CENTRED, 1);
                x += iconSize;
                if (mode == CTL_CAPTION_FULL) {
                    RECT rest = {x, r.top, r.right, r.bottom};
                    // Room for the slash, up to 258 characters of media and the terminator.
                    wchar_t tail[260];
                    wcscpy(tail, L"/");
                    wcsncat(tail, media, 258);
                    DrawTextW(dc, tail, -1, &rest, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
                }
            }
        }
    }
    SetTextColor(dc, oldText);
    // Must come before the release: for a paintDc the release does nothing, and this call is what
    // hands it back as it was.
    RestoreDC(dc, saved);
    CtlReleaseDrawDC(ctx, window, dc);
    EndPaint(window, &ps);
    return 1;
}

LRESULT CtlPaintTrayCaption(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                            uint16_t trayIndex)
{
    return CtlPaintCaption(ctx, page, control, message, trayIndex, CTL_CAPTION_FULL);
}

// The slash and media are neither drawn nor given space, so a long paper name has more room before
// it is cut.
LRESULT CtlPaintTrayCaptionNoMedia(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control,
                                   UINT message, uint16_t trayIndex)
{
    return CtlPaintCaption(ctx, page, control, message, trayIndex, CTL_CAPTION_NO_MEDIA);
}

// Shows the caption string without separator or tray details; trayIndex has no effect in this
// mode.
LRESULT CtlPaintCaptionText(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                            uint16_t trayIndex)
{
    return CtlPaintCaption(ctx, page, control, message, trayIndex, CTL_CAPTION_TEXT);
}

// Accepts a null control: a page's WM_ERASEBKGND then paints the first table control found on that
// page whose low two state bits are not 1, and no further ones. A control that is not in the
// table, or whose low state bits are 1, gives 0 and is not painted.
LRESULT CtlPaintTrayCaptionFromTable(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control,
                                     UINT message)
{
    if (!control && message == WM_ERASEBKGND && page) {
        for (const CtlTrayCaptionRow *r = kTrayCaptions; r->controlId && !control; r++) {
            ControlDescriptor *c = ItmFindControl(ctx, page, r->controlId);
            if (c && (c->state & 3) != 1)
                control = c;
        }
        // Turned into a paint so that the caption is drawn during this call; as an erase message
        // it would just post another WM_PAINT.
        message = WM_PAINT;
    }
    if (!control || (control->state & 3) == 1)
        return 0;
    for (const CtlTrayCaptionRow *r = kTrayCaptions; r->controlId; r++)
        if (r->controlId == control->controlId)
            return CtlPaintTrayCaption(ctx, page, control, message, r->trayIndex);
    return 0;
}
