// Brush realization: hatch styles and pattern bitmaps into the printer's 32 x 32 brushes of
// 1 bit (two colours) or 24 bits per pixel; solid colours are left to GDI's halftoning.
#include "gr_draw.h"
#include "gr_pdev.h"
#include "gr_eng.h"
#include "gr_img.h"
#include <string.h>

// DrvRealizeBrush tries its roads in order: a hatch number becomes a 1-bit brush from this table,
// a 1-bit or two-colour 8 x 8 pattern becomes a 1-bit brush, and everything else becomes a 24-bit
// one. In 1-bit brushes a set bit always takes the colour in first and a clear bit the one in
// second, so bits and colours must be chosen together. Colour patterns are either stretched by the
// engine or repeated pixel by pixel. GrBrushAlloc supplies the result in memory obtained from the
// engine, which is why no road frees it.
static const uint8_t kGrHatch[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},   // HS_HORIZONTAL
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},   // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},   // HS_FDIAGONAL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},   // HS_BDIAGONAL
    {0x08, 0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08},   // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},   // HS_DIAGCROSS
};

// The hatch loop divides positions by 4 to index eight rows, so a size above 32 would run past the
// table.
#define GR_PAT GR_BRUSH_SIZE

// Rows take 4 bytes and the leftmost pixel is the top bit: x = 10, y = 2 is byte 2 * 4 + 1 = 9
// with mask 0x20.
static inline void GrBitSet(uint8_t *pattern, int x, int y, int on)
{
    uint8_t *b = pattern + y * (GR_PAT / 8) + x / 8;
    uint8_t m = (uint8_t)(0x80 >> (x % 8));
    *b = on ? (uint8_t)(*b | m) : (uint8_t)(*b & ~m);
}

// Pixel x of a pattern row of the given format, as a raw value.
static uint32_t GrPatPixel(const uint8_t *row, ULONG format, LONG x)
{
    // The left pixel sits in the high bits of a shared byte, so at 4 bits x = 3 is the low half of
    // byte 1. The 24 and 32-bit cases put blue lowest and red in bits 16-23; the fourth byte of a
    // 32-bit pixel is dropped.
    switch (format) {
    case BMF_1BPP: return (row[x / 8] >> (7 - x % 8)) & 1;
    case BMF_4BPP: return (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
    case BMF_8BPP: return row[x];
    case BMF_16BPP: return (uint32_t)row[2 * x] | (uint32_t)row[2 * x + 1] << 8;
    case BMF_24BPP: return (uint32_t)row[3 * x] | (uint32_t)row[3 * x + 1] << 8 | (uint32_t)row[3 * x + 2] << 16;
    case BMF_32BPP: return (uint32_t)row[4 * x] | (uint32_t)row[4 * x + 1] << 8 | (uint32_t)row[4 * x + 2] << 16;
    default: return 0;
    }
}

static uint32_t GrXlate(XLATEOBJ *xlo, uint32_t index)
{
    // Without a translation the index itself is returned and serves as the colour.
    return xlo && g_grEng.XLATEOBJ_iXlate ? (uint32_t)g_grEng.XLATEOBJ_iXlate(xlo, index) : index;
}

// A 16-bit pixel by the bitmap's channel masks (5-5-5 without them), each channel to 0-255.
static uint32_t GrPixel16(uint32_t v, const uint32_t masks[3])
{
    uint32_t out = 0;
    for (int c = 0; c < 3; c++) {
        uint32_t m = masks[c];
        // An empty mask would keep the shift loop below from ending and make max zero; its channel
        // stays 0.
        if (!m)
            continue;
        int shift = 0;
        while (!((m >> shift) & 1))
            shift++;
        uint32_t max = m >> shift;
        // Multiplying before dividing keeps the precision: level 16 under mask 0x7C00 gives 16 *
        // 255 / 31 = 131, and level 31 gives 255.
        uint32_t level = ((v & m) >> shift) * 255 / max;
        out |= level << (16 - 8 * c);    // red, green, blue into bits 16, 8, 0
    }
    return out;
}

static void GrMasks16(XLATEOBJ *xlo, uint32_t masks[3])
{
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
    // A bit-field source palette gives its masks through the translation (red, green, blue).
    if (xlo && xlo->iSrcType == PAL_BITFIELDS && xlo->pulXlate && xlo->cEntries >= 3) {
        uint32_t r = xlo->pulXlate[0], g = xlo->pulXlate[1], b = xlo->pulXlate[2];
        // The masks are replaced all together or not at all, so a set with a zero in it leaves
        // 5-5-5 in force.
        if (r && g && b) {
            masks[0] = r;
            masks[1] = g;
            masks[2] = b;
        }
    }
}

// Expects 64 packed pixels (192 bytes) without row padding. A pattern of a single colour also
// passes, with colours[1] left at 0.
BOOL GrBrushIsTwoColour(const uint8_t *bits, ULONG format, uint32_t colours[2])
{
    if (format != BMF_24BPP || !bits)
        return FALSE;
    int known = 1;
    colours[0] = (uint32_t)bits[0] | (uint32_t)bits[1] << 8 | (uint32_t)bits[2] << 16;
    colours[1] = 0;
    for (int i = 1; i < 64; i++) {
        uint32_t c = (uint32_t)bits[3 * i] | (uint32_t)bits[3 * i + 1] << 8 | (uint32_t)bits[3 * i + 2] << 16;
        // colours[1] counts only once known is 2. Otherwise a black pixel would match its initial
        // 0 without being counted, and a third colour could slip through.
        if (c == colours[0] || (known == 2 && c == colours[1]))
            continue;
        if (known == 2)
            return FALSE;
        colours[1] = c;
        known = 2;
    }
    return TRUE;
}

BOOL GrBrushScalePattern(PdevState *pdev, SURFOBJ *pattern, XLATEOBJ *xlate, uint8_t *out)
{
    LONG w = pattern->sizlBitmap.cx, h = pattern->sizlBitmap.cy;
    // FALSE makes the caller repeat the pattern unscaled; out has not been touched, since it is
    // written only after a successful stretch.
    if ((w == 8 && h == 8) || w <= 0 || h <= 0 || !g_grEng.EngStretchBlt)
        return FALSE;
    // Each size divides 32, so the copies meet without a seam: a width of 6 is stretched to 16 and
    // repeated twice each way. The width alone decides, and the height is stretched to the same
    // size.
    LONG s = w <= 2 ? 4 : w <= 4 ? 8 : w <= 10 ? 16 : 32;
    HSURF handle = NULL;
    SURFOBJ *temp = GrImgCreateTempSurface(pdev, &handle, s, s, BMF_24BPP);
    if (!temp)
        return FALSE;
    RECTL dst = {0, 0, s, s}, src = {0, 0, w, h};
    // COLORONCOLOR drops or repeats pixels instead of blending them, so no new colours arise.
    BOOL ok = g_grEng.EngStretchBlt(temp, pattern, NULL, NULL, xlate, NULL, NULL, &dst, &src, NULL, COLORONCOLOR);
    if (ok) {
        for (int y = 0; y < GR_PAT; y++) {
            const uint8_t *row = (const uint8_t *)temp->pvScan0 + (LONG_PTR)temp->lDelta * (y % s);
            for (int x = 0; x < GR_PAT; x++)
                memcpy(out + (y * GR_PAT + x) * 3, row + (x % s) * 3, 3);
        }
    }
    // Reached after a failed stretch too, so the temporary surface is released either way.
    GrImgFreeTempSurface(temp, handle);
    return ok;
}

// Rows of the pattern in top-down order.
static const uint8_t *GrPatRow(SURFOBJ *p, LONG y)
{
    return (const uint8_t *)p->pvScan0 + (LONG_PTR)p->lDelta * y;
}

static RealizedBrush *GrBrushAlloc(BRUSHOBJ *brush, uint16_t kind)
{
    // The roads write 32 * 4 = 128 bytes for 1 bit and 32 * 32 * 3 = 3072 for 24 bits, so both
    // sizes must cover that.
    size_t data = kind == GR_BRUSH_RGB ? GR_BRUSH_RGB_BYTES : GR_BRUSH_MONO_BYTES;
    if (!g_grEng.BRUSHOBJ_pvAllocRbrush)
        return NULL;
    RealizedBrush *rb = (RealizedBrush *)g_grEng.BRUSHOBJ_pvAllocRbrush(brush, (ULONG)(sizeof(RealizedBrush) + data));
    if (!rb)
        return NULL;
    memset(rb, 0, sizeof *rb + data);
    rb->kind = kind;
    rb->bitsPerPixel = kind == GR_BRUSH_RGB ? 24 : 1;
    rb->size = GR_PAT;
    // The pixels follow the structure in the same block, so the pointer holds only as long as the
    // block stays where it is.
    rb->pattern = (uint8_t *)(rb + 1);
    return rb;
}

BOOL APIENTRY DrvRealizeBrush(BRUSHOBJ *brush, SURFOBJ *target, SURFOBJ *pattern, SURFOBJ *, XLATEOBJ *xlate,
                              ULONG hatch)
{
    PdevState *pdev = GrPdevFromSurface(target);
    if (!pdev) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!brush)
        return FALSE;
    // Tested before the pattern, because a hatch needs no bitmap; the bound also keeps the table
    // index within 0 to 5.
    if (hatch <= HS_DIAGCROSS) {
        RealizedBrush *rb = GrBrushAlloc(brush, GR_BRUSH_MONO);
        if (!rb)
            return FALSE;
        rb->first = GrXlate(xlate, 1);
        rb->second = GrXlate(xlate, 0);
        // Each hatch pixel becomes a 4 x 4 block, so row 4 of HS_HORIZONTAL fills rows 16 to 19.
        for (int y = 0; y < GR_PAT; y++)
            for (int x = 0; x < GR_PAT; x++)
                GrBitSet(rb->pattern, x, y, (kGrHatch[hatch][y / 4] >> (7 - x / 4)) & 1);
        return TRUE;
    }
    if (!pattern || !pattern->pvScan0 || pattern->sizlBitmap.cx <= 0 || pattern->sizlBitmap.cy <= 0)
        return FALSE;
    LONG w = pattern->sizlBitmap.cx, h = pattern->sizlBitmap.cy;
    ULONG format = pattern->iBitmapFormat;
    // Rows are read top row first through pvScan0 and lDelta, bottom-up patterns included.
    uint32_t two[2] = {0, 0};   // read only when the pattern has two colours; -O3 cannot see that
    uint8_t rgb8x8[64 * 3];
    int twoColour = 0;
    // The rows are gathered into a packed buffer because GrBrushIsTwoColour knows nothing of
    // lDelta, which may be negative.
    if (format == BMF_24BPP && w == 8 && h == 8) {
        for (int y = 0; y < 8; y++)
            memcpy(rgb8x8 + y * 24, GrPatRow(pattern, y), 24);
        twoColour = GrBrushIsTwoColour(rgb8x8, format, two);
    }
    if (format == BMF_1BPP || twoColour) {
        RealizedBrush *rb = GrBrushAlloc(brush, GR_BRUSH_MONO);
        if (!rb)
            return FALSE;
        int small = w == 8 && h == 8;
        for (int y = 0; y < GR_PAT; y++)
            for (int x = 0; x < GR_PAT; x++) {
                // An 8 x 8 pattern is doubled, so x = 17 reads column 0 again; other sizes repeat
                // unscaled and are cut off at 32.
                LONG sx = small ? (x / 2) % 8 : x % w, sy = small ? (y / 2) % 8 : y % h;
                int on;
                if (twoColour)
                    on = GrPatPixel(GrPatRow(pattern, sy), BMF_24BPP, sx) == two[0];
                else
                    on = GrPatPixel(GrPatRow(pattern, sy), BMF_1BPP, sx) == 0;   // 1 stands for colour index 0
                GrBitSet(rb->pattern, x, y, on);
            }
        if (twoColour) {
            rb->first = two[0];      // 24-bit pixels are blue, green, red: already device colours
            rb->second = two[1];
        } else if (xlate) {
            // Set bits mark index 0 here, so first takes index 0, the reverse of the hatch road.
            rb->first = GrXlate(xlate, 0);
            rb->second = GrXlate(xlate, 1);
        } else {
            rb->first = 0;
            rb->second = 0xFFFFFF;
        }
        return TRUE;
    }
    RealizedBrush *rb = GrBrushAlloc(brush, GR_BRUSH_RGB);
    if (!rb)
        return FALSE;
    rb->first = 0;
    rb->second = 0xFFFFFF;
    uint8_t *out = rb->pattern;
    // 8-bit indices need the translation to become 24-bit pixels, while 24-bit ones pass without
    // it. When scaling is declined, as for 8 x 8, the loop below fills the same buffer.
    if ((format == BMF_8BPP || format == BMF_24BPP) && GrBrushScalePattern(pdev, pattern, format == BMF_8BPP ? xlate : NULL, out))
        return TRUE;
    uint32_t masks[3];
    GrMasks16(xlate, masks);
    // Every format is read within the pattern bitmap: pixel (x mod width, y mod height).
    for (int y = 0; y < GR_PAT; y++) {
        const uint8_t *row = GrPatRow(pattern, y % h);
        for (int x = 0; x < GR_PAT; x++) {
            uint32_t v = GrPatPixel(row, format, x % w), c;
            // Palette indices go through the translation, 16-bit pixels are widened, and 24 and
            // 32-bit values already have red, green and blue in place. An unknown format gives
            // black.
            switch (format) {
            case BMF_4BPP:
            case BMF_8BPP: c = GrXlate(xlate, v); break;
            case BMF_16BPP: c = GrPixel16(v, masks); break;
            case BMF_24BPP:
            case BMF_32BPP: c = v; break;
            default: c = 0; break;
            }
            uint8_t *px = out + (y * GR_PAT + x) * 3;
            px[0] = (uint8_t)c;          // blue
            px[1] = (uint8_t)(c >> 8);   // green
            px[2] = (uint8_t)(c >> 16);  // red
        }
    }
    return TRUE;
}

// Every colour is left to GDI's halftoning; a PDEV that fails the test gets DCR_SOLID (0).
ULONG APIENTRY DrvDitherColor(DHPDEV dhpdev, ULONG, ULONG, ULONG *)
{
    // No surface comes with this call, so the handle itself is tested instead of going through
    // GrPdevFromSurface.
    if (!GrPdevIsValid((PdevState *)dhpdev)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return DCR_HALFTONE;
}
