// The engine's raster services on bitmaps (EngBitBlt, EngStretchBlt, EngStretchBltROP,
// EngCopyBits, EngEraseSurface): pixels of 1 to 32 bits, colour translation, ROP4 with a
// mask, nearest-pixel stretching and mirroring, clipping to the clip object's rectangles.
#include "eng_internal.h"
#include <string.h>

// Draws on bitmaps one pixel at a time. EngBitBlt and EngStretchBltROP walk the target, skip
// pixels outside the surface, the clip or the source, and give the rest to EngBlend, which reads
// with EngGet, combines with EngRop3 and writes with EngPut. Where formats differ, values pass
// through a common device colour, red in bits 16 to 23 and blue lowest. EngCopyBits and
// EngStretchBlt are the same work with a fixed ROP4. A stretch onto a device surface is drawn in a
// temporary bitmap first, then copied by the driver.
static const uint8_t kEngHatch[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00}, {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
    {0x08, 0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08}, {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},
};

// Indexed by the mix code less one, because mix codes run from 1 to 16.
static const uint8_t kEngMixRop3[16] = {0x00, 0x05, 0x0A, 0x0F, 0x50, 0x55, 0x5A, 0x5F,
                                        0xA0, 0xA5, 0xAA, 0xAF, 0xF0, 0xF5, 0xFA, 0xFF};

// Code 13 reads entry 12, 0xF0. Codes out of range, such as 0 from an unset background mix, also
// give 0xF0, which copies the brush.
uint8_t EngMixToRop3(ULONG code) { return code >= 1 && code <= 16 ? kEngMixRop3[code - 1] : 0xF0; }

// Zero marks an unknown format, and EngIsBitmap relies on that to refuse the surface before EngGet
// or EngPut sees it.
static ULONG EngBpp(ULONG format)
{
    switch (format) {
    case BMF_1BPP: return 1;
    case BMF_4BPP: return 4;
    case BMF_8BPP: return 8;
    case BMF_16BPP: return 16;
    case BMF_24BPP: return 24;
    case BMF_32BPP: return 32;
    default: return 0;
    }
}

// Returns the raw value in the surface's own format. Coordinates are not checked here, so callers
// must test them first.
static ULONG EngGet(SURFOBJ *so, LONG x, LONG y)
{
    // pvScan0 is the top row and lDelta is negative for bottom-up bitmaps, so the same sum serves
    // both orders.
    const BYTE *row = (const BYTE *)so->pvScan0 + (LONG_PTR)so->lDelta * y;
    switch (so->iBitmapFormat) {
    // The leftmost pixel is the highest bit: x = 10 is byte 1, shifted right by 5.
    case BMF_1BPP: return (row[x / 8] >> (7 - x % 8)) & 1;
    case BMF_4BPP: return (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
    case BMF_8BPP: return row[x];
    case BMF_16BPP: return (ULONG)row[2 * x] | (ULONG)row[2 * x + 1] << 8;
    case BMF_24BPP: return (ULONG)row[3 * x] | (ULONG)row[3 * x + 1] << 8 | (ULONG)row[3 * x + 2] << 16;
    // The fourth byte is left out, so 32-bit pixels compare and convert like 24-bit ones.
    case BMF_32BPP: return (ULONG)row[4 * x] | (ULONG)row[4 * x + 1] << 8 | (ULONG)row[4 * x + 2] << 16;
    default: return 0;
    }
}

// The counterpart of EngGet, with the same layout and the same need for checked coordinates; bits
// of v beyond the format are dropped.
static void EngPut(SURFOBJ *so, LONG x, LONG y, ULONG v)
{
    BYTE *row = (BYTE *)so->pvScan0 + (LONG_PTR)so->lDelta * y;
    switch (so->iBitmapFormat) {
    case BMF_1BPP: {
        BYTE m = (BYTE)(0x80 >> (x % 8));
        // Pixels under 8 bits share their byte with neighbours, whose bits have to be kept.
        row[x / 8] = (BYTE)((v & 1) ? row[x / 8] | m : row[x / 8] & ~m);
        break;
    }
    case BMF_4BPP:
        row[x / 2] = (BYTE)(x % 2 ? (row[x / 2] & 0xF0) | (v & 15) : (row[x / 2] & 0x0F) | (v & 15) << 4);
        break;
    case BMF_8BPP: row[x] = (BYTE)v; break;
    case BMF_16BPP: row[2 * x] = (BYTE)v; row[2 * x + 1] = (BYTE)(v >> 8); break;
    case BMF_24BPP: row[3 * x] = (BYTE)v; row[3 * x + 1] = (BYTE)(v >> 8); row[3 * x + 2] = (BYTE)(v >> 16); break;
    case BMF_32BPP:
        row[4 * x] = (BYTE)v; row[4 * x + 1] = (BYTE)(v >> 8); row[4 * x + 2] = (BYTE)(v >> 16); row[4 * x + 3] = 0;
        break;
    default: break;
    }
}

// A raw source value as a device colour: through the translation when it has a table, 1-bit
// without one as black and white, 16-bit as 5-5-5.
static ULONG EngToColor(ULONG raw, ULONG format, XLATEOBJ *xlate)
{
    // A value past the end of the table falls through to the format's own rule below.
    if (xlate && (xlate->flXlate & XO_TABLE) && xlate->pulXlate && raw < xlate->cEntries)
        return xlate->pulXlate[raw] & 0xFFFFFF;
    switch (format) {
    case BMF_1BPP: return raw ? 0xFFFFFF : 0;
    // Spreads 0 to 15 over 0 to 255 and repeats it in the three channels: 15 gives 255, white.
    case BMF_4BPP: return (raw * 17) * 0x010101;
    case BMF_8BPP: return raw * 0x010101;
    case BMF_16BPP: {
        // Scaling by 255 / 31 makes the full value 31 come out as 255; 16 gives 131.
        ULONG r = (raw >> 10 & 31) * 255 / 31, g = (raw >> 5 & 31) * 255 / 31, b = (raw & 31) * 255 / 31;
        return r << 16 | g << 8 | b;
    }
    default: return raw & 0xFFFFFF;
    }
}

// A device colour as a raw value of the target format (grey levels for 1, 4 and 8 bits).
static ULONG EngFromColor(ULONG c, ULONG format)
{
    // The weights add up to 100, so grey stays within 0 to 255. Pure red gives 76, which is 0 in 1
    // bit, 4 in 4 bits and 76 in 8 bits.
    ULONG grey = ((c >> 16 & 255) * 30 + (c >> 8 & 255) * 59 + (c & 255) * 11) / 100;
    switch (format) {
    case BMF_1BPP: return grey >= 128 ? 1 : 0;
    case BMF_4BPP: return grey / 17;
    case BMF_8BPP: return grey;
    case BMF_16BPP: return (c >> 19 & 31) << 10 | (c >> 11 & 31) << 5 | (c >> 3 & 31);
    default: return c & 0xFFFFFF;
    }
}

// The code is a truth table: the bits of brush, source and target form an index 0 to 7 worth 4, 2
// and 1, and that bit of rop is the result. 0xCC has bits 2, 3, 6 and 7 set, where the source bit
// is 1, so it yields s. The complements also set bits above the pixel's width, which the caller
// must mask off.
static ULONG EngRop3(uint8_t rop, ULONG p, ULONG s, ULONG d)
{
    ULONG out = 0;
    for (int i = 0; i < 8; i++)
        if (rop >> i & 1)
            out |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    return out;
}

// Gives the brush's device colour at a surface position. Hatches and patterns are tiled from the
// surface's own (0, 0), so adjoining blits line up.
ULONG EngBrushPixel(BRUSHOBJ *brush, LONG x, LONG y)
{
    if (!brush)
        return 0;
    // A solid colour of all ones marks a brush that is hatched or patterned and has to be looked
    // up in its record.
    if (brush->iSolidColor != 0xFFFFFFFF)
        return brush->iSolidColor & 0xFFFFFF;
    EngBrush *b = EngObj<EngBrush>(brush);
    if (!b)
        return 0;
    // This bound keeps the hatch number inside the table. The bit found there picks one of the two
    // hatch colours.
    if (b->hatch <= HS_DIAGCROSS)
        return b->hatchColors[(kEngHatch[b->hatch][(y & 7)] >> (7 - (x & 7))) & 1];
    if (b->pattern && b->pattern->pvScan0 && b->pattern->sizlBitmap.cx > 0 && b->pattern->sizlBitmap.cy > 0) {
        SURFOBJ *p = b->pattern;
        LONG px = x % p->sizlBitmap.cx, py = y % p->sizlBitmap.cy;
        // The remainder of a negative coordinate is negative in C++: x = -3 with width 8 gives -3,
        // moved to 5.
        if (px < 0) px += p->sizlBitmap.cx;
        if (py < 0) py += p->sizlBitmap.cy;
        return EngToColor(EngGet(p, px, py), p->iBitmapFormat, b->patternXlate ? &b->patternXlate->xo : NULL);
    }
    return 0;
}

bool EngClipHas(CLIPOBJ *clip, LONG x, LONG y)
{
    if (!clip || clip->iDComplexity == DC_TRIVIAL)
        return true;
    EngClip *c = EngObj<EngClip>(clip);
    // A clip object without an engine record is reduced to its bounding rectangle.
    if (!c) {
        const RECTL &r = clip->rclBounds;
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    }
    // Right and bottom edges are exclusive. A record with no rectangles lets nothing through.
    for (const RECTL &r : c->rects)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return true;
    return false;
}

static bool EngIsBitmap(SURFOBJ *so) { return so && so->iType == STYPE_BITMAP && so->pvScan0 && EngBpp(so->iBitmapFormat); }

// One pixel of a ROP4 drawing: the source's raw value in the target's terms when both formats
// agree and nothing translates, else through colours.
static void EngBlend(SURFOBJ *dst, LONG dx, LONG dy, SURFOBJ *src, LONG sx, LONG sy, XLATEOBJ *xlate, SURFOBJ *mask,
                     LONG mx, LONG my, BRUSHOBJ *brush, ROP4 rop4)
{
    ULONG format = dst->iBitmapFormat, bits = EngBpp(format);
    // The value mask of the format. 32 bits is treated apart because shifting a 32-bit one by 32
    // is undefined.
    ULONG all = bits >= 32 ? 0xFFFFFFFF : (1u << (bits > 24 ? 24 : bits)) - 1;
    uint8_t rop = (uint8_t)rop4;
    // Where the mask holds 0, the ROP4's high byte applies. Positions outside the mask use the low
    // byte, as if it held 1.
    if (mask && mx >= 0 && my >= 0 && mx < mask->sizlBitmap.cx && my < mask->sizlBitmap.cy && !EngGet(mask, mx, my))
        rop = (uint8_t)(rop4 >> 8);
    ULONG s = 0;
    if (src) {
        ULONG raw = EngGet(src, sx, sy);
        // Keeping the raw value spares palette indices the trip through grey, which would change
        // them.
        bool same = src->iBitmapFormat == format && (!xlate || !(xlate->flXlate & XO_TABLE));
        s = same ? raw : EngFromColor(EngToColor(raw, src->iBitmapFormat, xlate), format);
    }
    ULONG p = brush ? EngFromColor(EngBrushPixel(brush, dx, dy), format) : 0;
    ULONG d = EngGet(dst, dx, dy);
    EngPut(dst, dx, dy, EngRop3(rop, p, s, d) & all);
}

NOVXENG_API BOOL APIENTRY EngBitBlt(SURFOBJ *dst, SURFOBJ *src, SURFOBJ *mask, CLIPOBJ *clip, XLATEOBJ *xlate,
                                    RECTL *target, POINTL *srcOrigin, POINTL *maskOrigin, BRUSHOBJ *brush,
                                    POINTL *, ROP4 rop4)
{
    if (!EngIsBitmap(dst) || !target)
        return FALSE;
    if (src && !EngIsBitmap(src))
        return FALSE;
    if (mask && (mask->iBitmapFormat != BMF_1BPP || !mask->pvScan0))
        return FALSE;
    POINTL zero = {0, 0};
    // Without a mask origin, the mask is read from the same position as the source.
    POINTL so = srcOrigin ? *srcOrigin : zero, mo = maskOrigin ? *maskOrigin : so;
    for (LONG y = target->top; y < target->bottom; y++) {
        if (y < 0 || y >= dst->sizlBitmap.cy)
            continue;
        for (LONG x = target->left; x < target->right; x++) {
            if (x < 0 || x >= dst->sizlBitmap.cx || !EngClipHas(clip, x, y))
                continue;
            // Offsets count from the unclipped corner, so clipping does not shift the picture:
            // with target left -2 and source x 0, pixel 0 reads source column 2.
            LONG sx = so.x + (x - target->left), sy = so.y + (y - target->top);
            // Target pixels with no source pixel behind them keep their value.
            if (src && (sx < 0 || sy < 0 || sx >= src->sizlBitmap.cx || sy >= src->sizlBitmap.cy))
                continue;
            EngBlend(dst, x, y, src, sx, sy, xlate, mask, mo.x + (x - target->left), mo.y + (y - target->top), brush,
                     rop4);
        }
    }
    return TRUE;
}

NOVXENG_API BOOL APIENTRY EngCopyBits(SURFOBJ *dst, SURFOBJ *src, CLIPOBJ *clip, XLATEOBJ *xlate, RECTL *target,
                                      POINTL *srcOrigin)
{
    // 0xCC copies the source, and both halves hold it.
    return EngBitBlt(dst, src, NULL, clip, xlate, target, srcOrigin, NULL, NULL, NULL, 0xCCCC);
}

// A stretch onto a device surface: drawn into a white bitmap of the destination's size, which the
// driver then receives through its DrvCopyBits, as GDI hands back what it halftoned.
static BOOL EngStretchToDevice(SURFOBJ *dst, SURFOBJ *src, SURFOBJ *mask, CLIPOBJ *clip, XLATEOBJ *xlate,
                               RECTL *dstRect, RECTL *srcRect, POINTL *maskOrigin, ULONG mode, BRUSHOBJ *brush,
                               DWORD rop4)
{
    EngDevice *d = EngDeviceFromHandle(dst->hdev);
    BOOL(APIENTRY * copy)(SURFOBJ *, SURFOBJ *, CLIPOBJ *, XLATEOBJ *, RECTL *, POINTL *) =
        d ? (BOOL(APIENTRY *)(SURFOBJ *, SURFOBJ *, CLIPOBJ *, XLATEOBJ *, RECTL *, POINTL *))(void *)
                EngDeviceHook(d, INDEX_DrvCopyBits)
          : NULL;
    LONG w = dstRect->right - dstRect->left, h = dstRect->bottom - dstRect->top;
    // An empty stretch succeeds without drawing, but only when the driver has a DrvCopyBits.
    if (!copy || !w || !h)
        return copy != NULL;
    LONG aw = w < 0 ? -w : w, ah = h < 0 ? -h : h;
    SIZEL size = {aw, ah};
    HSURF temp = (HSURF)EngCreateBitmap(size, 0, BMF_24BPP, BMF_TOPDOWN, NULL);
    SURFOBJ *so = EngLockSurface(temp);
    // A failed creation gives a null handle, which EngLockSurface turns into NULL, so this one
    // test covers both.
    if (!so)
        return FALSE;
    RECTL all = {0, 0, aw, ah};
    // A negative size is carried over as swapped edges, so the mirroring happens in the temporary
    // bitmap.
    RECTL into = {w < 0 ? aw : 0, h < 0 ? ah : 0, w < 0 ? 0 : aw, h < 0 ? 0 : ah};
    EngEraseSurface(so, &all, 0xFFFFFFFF);
    // The clip is held back here because its coordinates are those of the device; the driver gets
    // it with the copy. Colours are translated at this step, so the copy passes no translation.
    BOOL ok = EngStretchBltROP(so, src, mask, NULL, xlate, NULL, NULL, &into, srcRect, maskOrigin, mode, brush, rop4);
    // The driver receives an ordered rectangle: left 50 and right 20 become 20 to 50.
    RECTL place = {w < 0 ? dstRect->right : dstRect->left, h < 0 ? dstRect->bottom : dstRect->top, 0, 0};
    place.right = place.left + aw;
    place.bottom = place.top + ah;
    POINTL zero = {0, 0};
    if (ok)
        ok = copy(dst, so, clip, NULL, &place, &zero);
    EngDeleteSurface(temp);
    return ok;
}

NOVXENG_API BOOL APIENTRY EngStretchBltROP(SURFOBJ *dst, SURFOBJ *src, SURFOBJ *mask, CLIPOBJ *clip,
                                           XLATEOBJ *xlate, COLORADJUSTMENT *, POINTL *, RECTL *dstRect,
                                           RECTL *srcRect, POINTL *maskOrigin, ULONG mode, BRUSHOBJ *brush, DWORD rop4)
{
    // The temporary bitmap comes back into this function as an ordinary bitmap, so the detour is
    // taken once.
    if (dst && dst->iType == STYPE_DEVICE && EngIsBitmap(src) && dstRect)
        return EngStretchToDevice(dst, src, mask, clip, xlate, dstRect, srcRect, maskOrigin, mode, brush, rop4);
    if (!EngIsBitmap(dst) || !EngIsBitmap(src) || !dstRect)
        return FALSE;
    RECTL s = srcRect ? *srcRect : RECTL{0, 0, src->sizlBitmap.cx, src->sizlBitmap.cy};
    LONG dw = dstRect->right - dstRect->left, dh = dstRect->bottom - dstRect->top;
    LONG sw = s.right - s.left, sh = s.bottom - s.top;
    if (!dw || !dh || !sw || !sh)
        return TRUE;
    // A negative size mirrors: the destination's pixels are walked from its right or bottom.
    LONG x0 = dw > 0 ? dstRect->left : dstRect->right, y0 = dh > 0 ? dstRect->top : dstRect->bottom;
    LONG aw = dw > 0 ? dw : -dw, ah = dh > 0 ? dh : -dh;
    POINTL zero = {0, 0};
    POINTL mo = maskOrigin ? *maskOrigin : zero;
    for (LONG j = 0; j < ah; j++) {
        LONG y = y0 + j;
        if (y < 0 || y >= dst->sizlBitmap.cy)
            continue;
        // Maps a target row to a source row, in 64 bits so the product cannot overflow. Two rows
        // stretched to four give 0, 0, 1, 1, and mirrored 1, 1, 0, 0.
        LONG v = (LONG)((int64_t)(dh > 0 ? j : ah - 1 - j) * sh / ah);
        LONG sy = s.top + v;
        for (LONG i = 0; i < aw; i++) {
            LONG x = x0 + i;
            if (x < 0 || x >= dst->sizlBitmap.cx || !EngClipHas(clip, x, y))
                continue;
            LONG u = (LONG)((int64_t)(dw > 0 ? i : aw - 1 - i) * sw / aw);
            LONG sx = s.left + u;
            if (sx < 0 || sy < 0 || sx >= src->sizlBitmap.cx || sy >= src->sizlBitmap.cy)
                continue;
            // The mask is stepped by the source offsets u and v, so it is stretched together with
            // the source.
            EngBlend(dst, x, y, src, sx, sy, xlate, mask, mo.x + u, mo.y + v, brush, rop4);
        }
    }
    return TRUE;
}

NOVXENG_API BOOL APIENTRY EngStretchBlt(SURFOBJ *dst, SURFOBJ *src, SURFOBJ *mask, CLIPOBJ *clip, XLATEOBJ *xlate,
                                        COLORADJUSTMENT *adjust, POINTL *htOrigin, RECTL *dstRect, RECTL *srcRect,
                                        POINTL *maskOrigin, ULONG mode)
{
    // With a mask, 0xCCAA copies the source where the mask is 1 and keeps the target where it is
    // 0.
    return EngStretchBltROP(dst, src, mask, clip, xlate, adjust, htOrigin, dstRect, srcRect, maskOrigin, mode, NULL,
                            mask ? 0xCCAA : 0xCCCC);
}

// Writes color as a raw value of the surface's format, without conversion. The rectangle is cut to
// the surface.
NOVXENG_API BOOL APIENTRY EngEraseSurface(SURFOBJ *so, RECTL *rect, ULONG color)
{
    if (!EngIsBitmap(so) || !rect)
        return FALSE;
    ULONG raw = color == 0xFFFFFFFF ? 0xFFFFFFFF : color;
    for (LONG y = rect->top < 0 ? 0 : rect->top; y < rect->bottom && y < so->sizlBitmap.cy; y++)
        for (LONG x = rect->left < 0 ? 0 : rect->left; x < rect->right && x < so->sizlBitmap.cx; x++)
            EngPut(so, x, y, raw);
    return TRUE;
}
