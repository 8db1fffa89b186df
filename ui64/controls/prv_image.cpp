// Drawing one image or one picture element, and the off-screen bitmap in which a control's
// layered pictures are composed and then shown with one copy.
#include "prv_draw.h"
#include "ctl_draw.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "prv_bitmap.h"
#include <stdlib.h>
#include <string.h>

// A memory DC with a bitmap of its own selected into it, both made like another DC.
struct PrvMemoryDc {
    HDC dc;
    HBITMAP bitmap;
    // The bitmap the DC was created with, which has to go back in before the DC is deleted.
    HGDIOBJ old;
};

// Returns 1 with the bitmap selected, or 0 with nothing left to close, so PrvCloseMemoryDc belongs
// only after a 1. Sizes below 1 become 1. The bitmap is made like the given DC and not like the
// new one, because a fresh memory DC holds a monochrome bitmap and would yield another.
static int PrvOpenMemoryDc(PrvMemoryDc *m, HDC like, int width, int height)
{
    m->dc = CreateCompatibleDC(like);
    m->bitmap = m->dc ? CreateCompatibleBitmap(like, width > 0 ? width : 1, height > 0 ? height : 1) : nullptr;
    if (!m->bitmap) {
        if (m->dc)
            DeleteDC(m->dc);
        m->dc = nullptr;
        return 0;
    }
    m->old = SelectObject(m->dc, m->bitmap);
    return 1;
}

static void PrvCloseMemoryDc(PrvMemoryDc *m)
{
    // A bitmap cannot be deleted while it is selected into a DC, hence this order.
    SelectObject(m->dc, m->old);
    DeleteObject(m->bitmap);
    DeleteDC(m->dc);
}

// Begins a composition; the bitmap itself is made by the first draw, in PrvDrawTarget. The handles
// are set to null without being freed, so a composition must be ended by PrvFlushOffscreen before
// the next one begins.
void PrvResetOffscreen(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return;
    WorkArea *w = ctx->work;
    w->offscreenActive = 1;
    w->offscreenDc = nullptr;
    w->offscreenOldBitmap = nullptr;
    w->offscreenScaled = 0;
    w->offscreenWidth = 0;
    w->offscreenHeight = 0;
}

static void PrvDropOffscreen(WorkArea *w)
{
    if (w->offscreenDc) {
        // The bitmap is taken from the DC and not from a stored handle, because PrvGrowOffscreen
        // may have replaced the one first made.
        HGDIOBJ bitmap = SelectObject(w->offscreenDc, w->offscreenOldBitmap);
        if (bitmap)
            DeleteObject(bitmap);
        DeleteDC(w->offscreenDc);
    }
    w->offscreenDc = nullptr;
    w->offscreenOldBitmap = nullptr;
}

// Ends a composition: shows the off-screen bitmap in the rectangle, or in the whole client area
// without one, and frees it. Without an active composition, or with neither window nor rectangle,
// it returns and leaves the state as it is.
void PrvFlushOffscreen(DriverContext *ctx, HWND window, const RECT *rect)
{
    if (!ctx || !ctx->work || (!window && !rect) || !ctx->work->offscreenActive)
        return;
    WorkArea *w = ctx->work;
    w->offscreenActive = 0;
    RECT target = {};
    if (rect)
        target = *rect;
    else
        GetClientRect(window, &target);
    if (w->offscreenDc) {
        HDC dc = CtlGetDrawDC(ctx, window);
        if (dc) {
            int tw = target.right - target.left, th = target.bottom - target.top;
            // A composition scaled to a picture's own size is fitted to the target: a picture of
            // 200 x 100 on a target of 100 x 50 is shown at half size. Otherwise the pixels are
            // copied one to one.
            if (w->offscreenScaled == 1)
                StretchBlt(dc, target.left, target.top, tw, th, w->offscreenDc, 0, 0, w->offscreenWidth,
                           w->offscreenHeight, SRCCOPY);
            else
                BitBlt(dc, target.left, target.top, tw, th, w->offscreenDc, 0, 0, SRCCOPY);
            CtlReleaseDrawDC(ctx, window, dc);
        }
    }
    // PrvDrawImage reads this flag as well; left set, it would give a later draw the size of this
    // picture.
    w->offscreenScaled = 0;
    PrvDropOffscreen(w);
}

// While composing off-screen, every draw goes into the off-screen bitmap with the area moved
// to the origin; the first one makes it from what the DC shows.
static HDC PrvDrawTarget(WorkArea *w, HDC dc, RECT *area)
{
    if (!w->offscreenActive)
        return dc;
    if (!w->offscreenDc) {
        int aw = area->right - area->left, ah = area->bottom - area->top;
        PrvMemoryDc off;
        // Without an off-screen bitmap the draw goes straight to the DC, with the area still in
        // that DC's coordinates.
        if (!PrvOpenMemoryDc(&off, dc, aw, ah))
            return dc;
        // Kept past this draw: PrvDropOffscreen gives it back.
        w->offscreenOldBitmap = (HBITMAP)off.old;
        w->offscreenDc = off.dc;
        // Starting from the pixels already shown lets transparent pictures keep what is behind
        // them.
        BitBlt(off.dc, 0, 0, aw, ah, dc, area->left, area->top, SRCCOPY);
    }
    // An area of (30, 40, 130, 90) becomes (0, 0, 100, 50). Callers must use the returned DC
    // together with the changed area.
    OffsetRect(area, -area->left, -area->top);
    return w->offscreenDc;
}

// A picture drawn at its own size goes whole into the off-screen bitmap, which the flush then
// stretches over the target: a bitmap made for a smaller area grows to the picture's size.
static void PrvGrowOffscreen(WorkArea *w, int width, int height)
{
    BITMAP now = {};
    HGDIOBJ current = GetCurrentObject(w->offscreenDc, OBJ_BITMAP);
    if (!current || !GetObjectW(current, sizeof now, &now) || (now.bmWidth >= width && now.bmHeight >= height))
        return;
    // Each side takes the larger value: 100 x 50 with a picture of 80 x 70 gives 100 x 70. The old
    // pixels are not carried over; PrvDrawImage copies the whole picture in right after this.
    HBITMAP bigger = CreateCompatibleBitmap(w->offscreenDc, now.bmWidth > width ? now.bmWidth : width,
                                            now.bmHeight > height ? now.bmHeight : height);
    if (!bigger)
        return;
    // Replaces the old bitmap in the DC first, so that it can be deleted. The new one is later
    // freed by PrvDropOffscreen.
    SelectObject(w->offscreenDc, bigger);
    DeleteObject(current);
}

// A copy of a packed DIB's header and colour table that the caller recolours.
struct PrvDibHeader {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
};

// Header, colour count and rows of a resource DIB of 8 bits or fewer; 0 when it is not one or
// its rows do not fit the resource.
static int PrvSplitDib(const BITMAPINFOHEADER *dib, uint32_t bytes, PrvDibHeader *copy, const BYTE **rows)
{
    if (!dib || dib->biBitCount > 8 || dib->biBitCount == 0 || dib->biWidth <= 0 || dib->biHeight == 0)
        return 0;
    uint32_t most = 1u << dib->biBitCount;
    // A biClrUsed of 0 means the full table, and a count above the depth's limit is cut to it: a
    // 4-bit picture has at most 16 colours. With 8 bits as the deepest format, the table fits the
    // 256 entries of PrvDibHeader.
    uint32_t colours = dib->biClrUsed && dib->biClrUsed < most ? dib->biClrUsed : most;
    // Calculated in 64 bits, so that large header values cannot wrap round and pass the size
    // checks.
    uint64_t tableEnd = (uint64_t)dib->biSize + 4ull * colours;
    if (tableEnd > bytes)
        return 0;
    uint64_t height = dib->biHeight < 0 ? -(int64_t)dib->biHeight : dib->biHeight;
    // Uncompressed rows are padded to 4 bytes: 10 pixels of 4 bits are 40 bits, (40 + 31) / 32 = 2
    // units, so 8 bytes a row. Compressed rows have no fixed length, so the header's own size is
    // taken.
    uint64_t need = dib->biCompression == BI_RGB ? ((((uint64_t)dib->biWidth * dib->biBitCount + 31) / 32) * 4) * height
                                                 : dib->biSizeImage;
    if (need > bytes - tableEnd)
        return 0;
    memset(copy, 0, sizeof *copy);
    copy->header = *dib;
    // In the copy the colour table follows the basic header directly, even when the resource has a
    // longer header, so biSize must say so.
    copy->header.biSize = sizeof(BITMAPINFOHEADER);
    // Stored as the real count, never 0, because the recolouring loops run up to it.
    copy->header.biClrUsed = colours;
    memcpy(copy->colours, (const BYTE *)dib + dib->biSize, 4 * colours);
    *rows = (const BYTE *)dib + tableEnd;
    return 1;
}

static COLORREF PrvQuadColour(RGBQUAD q)
{
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

static RGBQUAD PrvColourQuad(COLORREF c)
{
    // RGBQUAD holds blue first, whereas a COLORREF has red in its lowest byte.
    RGBQUAD q = {GetBValue(c), GetGValue(c), GetRValue(c), 0};
    return q;
}

// The key of a picture: RGB(204, 0, 51), but for a 4-bit picture the colour of its first
// stored pixel (its bottom-left pixel when the rows are compressed).
static COLORREF PrvKeyOf(const PrvDibHeader *dib, const BYTE *rows, HDC imageDc, int height)
{
    if (dib->header.biBitCount != 4)
        return PRV_KEY_COLOUR;
    // The high four bits are the left pixel of a byte: a first byte of 0x7A selects colour 7.
    if (dib->header.biCompression == BI_RGB)
        return PrvQuadColour(dib->colours[rows[0] >> 4]);
    // Compressed rows cannot be indexed directly, so the pixel is read from the DC, which must
    // have the picture's bitmap selected.
    return GetPixel(imageDc, 0, height - 1);
}

// Draws the DIB's rows at (x, y) with every colour of its table mapped: the key to keyColour,
// all others to otherColour.
static void PrvDrawMask(HDC dc, int x, int y, const PrvDibHeader *dib, const BYTE *rows, COLORREF key,
                        COLORREF keyColour, COLORREF otherColour)
{
    PrvDibHeader mask = *dib;
    // Works on the colour table alone and leaves the rows untouched. Each entry equal to the key
    // is mapped, so several entries of the same colour all count as transparent.
    for (uint32_t i = 0; i < dib->header.biClrUsed; i++)
        mask.colours[i] = PrvColourQuad(PrvQuadColour(dib->colours[i]) == key ? keyColour : otherColour);
    // A negative height marks rows stored top down; the drawing call needs the plain number of
    // rows.
    int h = dib->header.biHeight < 0 ? -dib->header.biHeight : dib->header.biHeight;
    SetDIBitsToDevice(dc, x, y, dib->header.biWidth, h, 0, 0, 0, h, rows, (BITMAPINFO *)&mask, DIB_RGB_COLORS);
}

// Redraws a DIB into the image DC with its colours adjusted, entering them into the shared
// palette, which it selects and realises there.
static HPALETTE PrvDrawAdjusted(DriverContext *ctx, HDC imageDc, const PrvDibHeader *dib, const BYTE *rows, int grey)
{
    PrvDibHeader adjusted = *dib;
    for (uint32_t i = 0; i < dib->header.biClrUsed; i++) {
        COLORREF c = PrvAdjustColor(ctx, PrvQuadColour(dib->colours[i]), grey);
        adjusted.colours[i] = PrvColourQuad(c);
        // Fills this thread's palette entry by entry. It has to be complete before the call with
        // -1 below creates the palette from it; on other displays both calls do nothing.
        PrvSharedPalette(imageDc, (int)i, c);
    }
    HPALETTE previous = (HPALETTE)PrvSharedPalette(imageDc, -1, 0);
    int h = dib->header.biHeight < 0 ? -dib->header.biHeight : dib->header.biHeight;
    SetDIBitsToDevice(imageDc, 0, 0, dib->header.biWidth, h, 0, 0, 0, h, rows, (BITMAPINFO *)&adjusted,
                      DIB_RGB_COLORS);
    // Null when no palette was selected, which PrvSharedPaletteDone accepts. The caller has to
    // pass it there once it has finished with the image DC.
    return previous;
}

// A picture drawn at its own size and stretched whole over its control: its transparent pixels
// take the background colour in the image DC itself, so the background shows there as it does
// around the pictures drawn at their place.
static void PrvKeyToBackground(HDC imageDc, int width, int height, const PrvDibHeader *dib, const BYTE *rows,
                               COLORREF key, COLORREF background)
{
    PrvMemoryDc mask;
    if (!PrvOpenMemoryDc(&mask, imageDc, width, height))
        return;
    // Two masks do the replacement. The first is black at the key and white elsewhere, so the AND
    // clears only the key pixels. The second holds the background at the key and black elsewhere,
    // so the OR fills just the cleared pixels and leaves the others as they are.
    PrvDrawMask(mask.dc, 0, 0, dib, rows, key, RGB(0, 0, 0), RGB(255, 255, 255));
    BitBlt(imageDc, 0, 0, width, height, mask.dc, 0, 0, SRCAND);
    PrvDrawMask(mask.dc, 0, 0, dib, rows, key, background, RGB(0, 0, 0));
    BitBlt(imageDc, 0, 0, width, height, mask.dc, 0, 0, SRCPAINT);
    PrvCloseMemoryDc(&mask);
}

typedef HANDLE(WINAPI *PrvOpenThemeFn)(HWND, LPCWSTR);
typedef HRESULT(WINAPI *PrvCloseThemeFn)(HANDLE);
typedef HRESULT(WINAPI *PrvDrawThemeFn)(HANDLE, HDC, int, int, const RECT *, const RECT *);
typedef BOOL(WINAPI *PrvThemeActiveFn)(void);

// The themed tab background of a property-sheet page behind the control, ANDed into the
// inverted compose bitmap; 0 when it cannot be used (the background colour is used instead).
static int PrvComposeThemed(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, HDC composeDc,
                            int cw, int ch, COLORREF background, int mode)
{
    // A background other than the button face colour has been set for this picture and must not be
    // covered by the theme. Mode 0 is required because the theme is placed by the control's own
    // window.
    if (mode != 0 || !page || !page->window || page->modalOpen || !control || !control->window ||
        background != GetSysColor(COLOR_BTNFACE))
        return 0;
    HMODULE theme = LoadLibraryW(L"UxTheme.DLL");
    if (!theme)
        return 0;
    int used = 0;
    PrvOpenThemeFn open = (PrvOpenThemeFn)(void *)GetProcAddress(theme, "OpenThemeData");
    PrvCloseThemeFn close = (PrvCloseThemeFn)(void *)GetProcAddress(theme, "CloseThemeData");
    PrvDrawThemeFn draw = (PrvDrawThemeFn)(void *)GetProcAddress(theme, "DrawThemeBackground");
    PrvThemeActiveFn active = (PrvThemeActiveFn)(void *)GetProcAddress(theme, "IsThemeActive");
    HANDLE data = open && close && draw && active ? open(page->window, L"Tab") : nullptr;
    PrvMemoryDc work;
    // The memory DC is opened last, so it exists only when this branch runs and closes it. An
    // inactive theme or common controls older than 6.0 leave the fallback to the caller.
    if (data && active() == 1 && PrvCommonControlsVersion() >= 600 && PrvOpenMemoryDc(&work, composeDc, cw, ch)) {
        RECT pageRect, clip;
        GetClientRect(page->window, &pageRect);
        // The page's rectangle in the control's coordinates makes the background run on without a
        // seam: for a control at (20, 30) in the page it starts at (-20, -30).
        MapWindowPoints(page->window, control->window, (POINT *)&pageRect, 2);
        GetClientRect(control->window, &clip);
        draw(data, work.dc, 9, 0, &pageRect, &clip);
        // The compose bitmap arrives with the picture's shape in white. Inverted, it is black
        // under the picture and white around it, so the AND keeps the theme only around the
        // picture.
        PatBlt(composeDc, 0, 0, cw, ch, DSTINVERT);
        BitBlt(composeDc, 0, 0, cw, ch, work.dc, 0, 0, SRCAND);
        PrvCloseMemoryDc(&work);
        used = 1;
    }
    if (data)
        close(data);
    FreeLibrary(theme);
    return used;
}

// Selects the image into a DC of its own, then either copies it whole at its own size or composes
// the area in a second memory DC and copies that to the target once. Colour adjustment and key
// masking by table need a resource DIB of 8 bits or fewer, so files, named bitmaps and the preview
// bitmap go without them.
void PrvDrawImage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, HDC dc,
                  const RECT *area, int x, int y, const wchar_t *image, uint32_t flags, int mode)
{
    if (!ctx || !ctx->work || !dc)
        return;
    WorkArea *w = ctx->work;
    COLORREF background = w->pictureBackColour;
    ItemRecord *colourRec = nullptr;
    // Grey needs both a value of 0 and a record that was found; a missing item leaves the picture
    // in colour.
    int grey = ItmGetValue(ctx, ITEM_ndmMachineTypeColor, &colourRec) == 0 && colourRec;
    RECT a = {};
    if (area)
        a = *area;
    // While composing, this moves the area to the origin. From here on, target and a belong
    // together, and dc and area are no longer used.
    HDC target = PrvDrawTarget(w, dc, &a);
    HDC imageDc = CreateCompatibleDC(target);
    if (!imageDc)
        return;

    HBITMAP bitmap = nullptr;
    int fromFile = 0;
    const BITMAPINFOHEADER *dib = nullptr;
    uint32_t dibBytes = 0;
    if (IS_INTRESOURCE(image) && LOWORD((ULONG_PTR)image) == 0) {
        bitmap = w->previewBitmap;
        // Ownership moves here: the bitmap is deleted at the end, so the work area must not keep
        // its handle.
        w->previewBitmap = nullptr;
        x = a.right / 2;
        y = a.bottom / 2;
        flags |= PRV_DRAW_CENTRED;
    } else if (IS_INTRESOURCE(image)) {
        uint16_t id = LOWORD((ULONG_PTR)image);
        bitmap = PrvLoadBitmap(ctx, id);
        // The bitmap handle gives no access to the resource's colour table, so the packed DIB is
        // fetched as well.
        dib = bitmap ? PrvLoadBitmapResource(ctx, id, &dibBytes) : nullptr;
    } else if (image[0] && image[1] == L':') {
        int32_t fw = 0, fh = 0;
        bitmap = PrvLoadBmpFile(image, &fw, &fh);
        fromFile = 1;
    } else {
        bitmap = PrvLoadNamedBitmap(ctx, image);
    }
    if (!bitmap) {
        DeleteDC(imageDc);
        return;
    }
    HGDIOBJ oldImage = SelectObject(imageDc, bitmap);
    BITMAP info = {};
    GetObjectW(bitmap, sizeof info, &info);
    int bw = info.bmWidth, bh = info.bmHeight;
    PrvDibHeader split;
    const BYTE *rows = nullptr;
    int lowDepth = dib && PrvSplitDib(dib, dibBytes, &split, &rows);

    if (flags & PRV_DRAW_OWN_SIZE) {
        if (fromFile) {
            StretchBlt(target, a.left, a.top, a.right - a.left, a.bottom - a.top, imageDc, 0, 0, bw, bh, SRCCOPY);
        } else {
            HPALETTE previous = lowDepth ? PrvDrawAdjusted(ctx, imageDc, &split, rows, grey) : nullptr;
            // The masks use the resource's own colour table, not the adjusted one, and the key
            // pixels end up in the plain background colour without adjustment.
            if (lowDepth)
                PrvKeyToBackground(imageDc, bw, bh, &split, rows, PrvKeyOf(&split, rows, imageDc, bh), background);
            // When PrvDrawTarget had to fall back to the given DC, there is no off-screen bitmap
            // to enlarge.
            if (target == w->offscreenDc)
                PrvGrowOffscreen(w, bw, bh);
            // Tells the flush to stretch this size over the target, and later layers to compose in
            // it.
            w->offscreenScaled = 1;
            w->offscreenWidth = bw;
            w->offscreenHeight = bh;
            BitBlt(target, a.left, a.top, bw, bh, imageDc, 0, 0, SRCCOPY);
            PrvSharedPaletteDone(imageDc, previous);
        }
    } else {
        int cw = a.right - a.left, ch = a.bottom - a.top;
        // After a picture at its own size, the layers above it are placed in that picture's pixels
        // and not in the control's.
        if (w->offscreenScaled == 1) {
            cw = w->offscreenWidth;
            ch = w->offscreenHeight;
        }
        // The point is an anchor: with x = 100 and a picture 40 wide, right alignment starts it at
        // 60 and centring at 80. Right is tested before centre, and bottom before vertical centre.
        if (flags & PRV_DRAW_RIGHT)
            x -= bw;
        else if (flags & PRV_DRAW_HCENTRE)
            x -= bw / 2;
        if (flags & PRV_DRAW_BOTTOM)
            y -= bh;
        else if (flags & PRV_DRAW_VCENTRE)
            y -= bh / 2;
        PrvMemoryDc compose;
        if (cw > 0 && ch > 0 && PrvOpenMemoryDc(&compose, target, cw, ch)) {
            HDC composeDc = compose.dc;
            // These modes combine the picture with what is already there, or cover only part of
            // it, so the compose bitmap starts as a copy of the target.
            if (fromFile || (flags & (PRV_DRAW_OPAQUE | PRV_DRAW_UNDERLAY_AND | PRV_DRAW_SRCAND | PRV_DRAW_MERGEPAINT))) {
                BitBlt(composeDc, 0, 0, cw, ch, target, a.left, a.top, SRCCOPY);
            } else {
                // Black is the neutral ground for the OR that adds the picture below.
                PatBlt(composeDc, 0, 0, cw, ch, BLACKNESS);
                if (lowDepth) {
                    COLORREF key = PrvKeyOf(&split, rows, imageDc, bh);
                    PrvDrawMask(composeDc, x, y, &split, rows, key, RGB(0, 0, 0), RGB(255, 255, 255));
                    // Clears the key pixels of the picture to black, so that the final OR leaves
                    // the background visible there.
                    BitBlt(imageDc, 0, 0, bw, bh, composeDc, x, y, SRCAND);
                    if (flags & PRV_DRAW_TRANSPARENT) {
                        // For a key pixel the mask is black, inverted white, and the AND yields
                        // the target's pixel, to which the OR adds nothing. For a picture pixel it
                        // is white, inverted black, and the OR puts in the picture's colour.
                        PatBlt(composeDc, 0, 0, cw, ch, DSTINVERT);
                        BitBlt(composeDc, 0, 0, cw, ch, target, a.left, a.top, SRCAND);
                    } else if (!PrvComposeThemed(ctx, page, control, composeDc, cw, ch, background, mode)) {
                        HBRUSH fill = CreateSolidBrush(background);
                        RECT all = {0, 0, cw, ch};
                        if (fill) {
                            FillRect(composeDc, &all, fill);
                            DeleteObject(fill);
                        }
                        // The fill covers the area around the picture. This mask then blackens the
                        // picture's own pixels for the OR and keeps the background at the key.
                        PrvDrawMask(composeDc, x, y, &split, rows, key, background, RGB(0, 0, 0));
                    }
                }
            }
            // The first flag that matches wins, so opaque overrides the others. MERGEPAINT ORs in
            // the inverted picture: its white leaves the ground alone and its black turns it
            // white.
            DWORD rop = (flags & PRV_DRAW_OPAQUE)     ? SRCCOPY
                        : (flags & PRV_DRAW_SRCAND)     ? SRCAND
                        : (flags & PRV_DRAW_MERGEPAINT) ? MERGEPAINT
                                                        : SRCPAINT;
            BitBlt(composeDc, x, y, bw, bh, imageDc, 0, 0, rop);
            BitBlt(target, a.left, a.top, cw, ch, composeDc, 0, 0, SRCCOPY);
            PrvCloseMemoryDc(&compose);
        }
    }
    // The bitmap must leave the DC before it can be deleted. This also ends the life of a preview
    // bitmap taken over above.
    SelectObject(imageDc, oldImage);
    DeleteObject(bitmap);
    DeleteDC(imageDc);
}

// Draws a bitmap ID transparently over the target with the shared palette selected. It composes at
// the picture's size and not the area's, and flags of 0 draw nothing.
void PrvDrawBitmapPalette(DriverContext *ctx, HDC dc, const RECT *area, int x, int y, uint16_t id, uint32_t flags)
{
    if (!ctx || !ctx->work || !dc || !flags)
        return;
    WorkArea *w = ctx->work;
    ItemRecord *colourRec = nullptr;
    int grey = ItmGetValue(ctx, ITEM_ndmMachineTypeColor, &colourRec) == 0 && colourRec;
    RECT a = {};
    if (area)
        a = *area;
    HDC target = PrvDrawTarget(w, dc, &a);
    HBITMAP bitmap = PrvLoadBitmap(ctx, id);
    HDC imageDc = bitmap ? CreateCompatibleDC(target) : nullptr;
    if (!imageDc) {
        if (bitmap)
            DeleteObject(bitmap);
        return;
    }
    HGDIOBJ oldImage = SelectObject(imageDc, bitmap);
    BITMAP info = {};
    GetObjectW(bitmap, sizeof info, &info);
    int bw = info.bmWidth, bh = info.bmHeight;
    // Set whatever the flags are, so a flush stretches the composition from the picture's size.
    w->offscreenScaled = 1;
    w->offscreenWidth = bw;
    w->offscreenHeight = bh;
    uint32_t dibBytes = 0;
    const BITMAPINFOHEADER *dib = PrvLoadBitmapResource(ctx, id, &dibBytes);
    PrvDibHeader split;
    const BYTE *rows = nullptr;
    int lowDepth = dib && PrvSplitDib(dib, dibBytes, &split, &rows);
    PrvMemoryDc compose;
    if (PrvOpenMemoryDc(&compose, target, bw, bh)) {
        HDC composeDc = compose.dc;
        PatBlt(composeDc, 0, 0, bw, bh, BLACKNESS);
        // Read before the picture is redrawn with adjusted colours, since the key of a compressed
        // 4-bit picture comes from a pixel of the image DC.
        COLORREF key = lowDepth ? PrvKeyOf(&split, rows, imageDc, bh) : PRV_KEY_COLOUR;
        if (lowDepth)
            PrvDrawMask(composeDc, x, y, &split, rows, key, RGB(0, 0, 0), RGB(255, 255, 255));
        HPALETTE previous = nullptr;
        // Has to come before the AND below: redrawing the rows afterwards would bring the cleared
        // key pixels back.
        if ((flags & PRV_DRAW_OWN_SIZE) && lowDepth)
            previous = PrvDrawAdjusted(ctx, imageDc, &split, rows, grey);
        BitBlt(imageDc, 0, 0, bw, bh, composeDc, x, y, SRCAND);
        // The inverted mask keeps the target's pixels around the picture, and the OR further down
        // adds the picture, as in PrvDrawImage.
        PatBlt(composeDc, 0, 0, bw, bh, DSTINVERT);
        BitBlt(composeDc, 0, 0, bw, bh, target, a.left, a.top, SRCAND);
        HPALETTE targetPalette = (HPALETTE)PrvSharedPalette(target, -1, 0);
        BitBlt(composeDc, x, y, bw, bh, imageDc, 0, 0, SRCPAINT);
        BitBlt(target, a.left, a.top, bw, bh, composeDc, 0, 0, SRCCOPY);
        // Both DCs may hold a created palette; each gets its old one back, which also deletes the
        // created one.
        PrvSharedPaletteDone(target, targetPalette);
        PrvSharedPaletteDone(imageDc, previous);
        PrvCloseMemoryDc(&compose);
    }
    SelectObject(imageDc, oldImage);
    DeleteObject(bitmap);
    DeleteDC(imageDc);
}

// Works out the anchor point and flags from the placement row, then draws the underlay, if there
// is one, and the element over it. An element without a row is drawn at (0, 0) with the caller's
// flags alone.
void PrvDrawPicture(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, HWND window,
                    const RECT *rect, uint16_t element, uint32_t flags, int mode)
{
    if (!ctx || !ctx->work)
        return;
    WorkArea *w = ctx->work;
    // A row of kind 3 changes the background colour for this element only, so both ways out after
    // this restore it.
    COLORREF saved = w->pictureBackColour;
    RECT area = {};
    if (rect) {
        area = *rect;
        flags |= PRV_DRAW_CENTRED;
    } else if (window) {
        GetClientRect(window, &area);
    }
    const PicturePlacementRow *row = PrvFindPlacement(element);
    int x = 0, y = 0;
    if (row) {
        x = row->x;
        y = row->y;
        flags |= row->flags;
    }
    if (flags & PRV_DRAW_OWN_SIZE) {
        const BITMAPINFOHEADER *dib = PrvLoadBitmapResource(ctx, element, nullptr);
        // The area becomes the picture's own size, replacing the rectangle or client area chosen
        // above.
        if (dib)
            SetRect(&area, 0, 0, dib->biWidth, dib->biHeight < 0 ? -dib->biHeight : dib->biHeight);
    }
    // Only the area's share of the alignment is added here; PrvDrawImage subtracts the picture's.
    // In an area 200 wide, a row x of -5 with right alignment gives 195, and a picture 40 wide
    // starts at 155.
    if (flags & PRV_DRAW_RIGHT)
        x += area.right - area.left;
    else if (flags & PRV_DRAW_HCENTRE)
        x += (area.right - area.left) / 2;
    if (flags & PRV_DRAW_BOTTOM)
        y += area.bottom - area.top;
    else if (flags & PRV_DRAW_VCENTRE)
        y += (area.bottom - area.top) / 2;
    HDC dc = CtlGetDrawDC(ctx, window);
    if (!dc) {
        w->pictureBackColour = saved;
        return;
    }
    if (row && row->kind == 3)
        w->pictureBackColour = row->value;
    if (row && row->underlay) {
        if (flags & PRV_DRAW_UNDERLAY_AND) {
            // The underlay darkens the ground by an AND. The element is then ORed in, because the
            // added SRCAND is passed for the underlay only.
            PrvDrawImage(ctx, page, control, dc, &area, x, y, MAKEINTRESOURCEW(row->underlay), flags | PRV_DRAW_SRCAND, mode);
            flags |= PRV_DRAW_TRANSPARENT;
        } else {
            // Here the operations are the other way round: the underlay's black pixels turn the
            // ground white, and the element is then ANDed into it.
            PrvDrawImage(ctx, page, control, dc, &area, x, y, MAKEINTRESOURCEW(row->underlay), flags | PRV_DRAW_MERGEPAINT, mode);
            flags |= PRV_DRAW_SRCAND | PRV_DRAW_TRANSPARENT;
        }
    }
    if (w->paletteDrawPending == 1) {
        PrvDrawBitmapPalette(ctx, dc, &area, x, y, element, flags);
        // The request holds for one element; the next one goes through PrvDrawImage again.
        w->paletteDrawPending = 0;
    } else {
        PrvDrawImage(ctx, page, control, dc, &area, x, y, MAKEINTRESOURCEW(element), flags, mode);
    }
    CtlReleaseDrawDC(ctx, window, dc);
    w->pictureBackColour = saved;
}
