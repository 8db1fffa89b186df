// Bit-block transfer hooks: fills as state records and rectangles (or span lists), bitmaps as
// image records; in banding mode GDI's engine renders into the band bitmap.
#include "gr_draw.h"
#include "gr_img.h"
#include "gr_pdev.h"
#include "gr_eng.h"
#include <string.h>

// The checks every bit-block hook makes first: 1 go on, else the hook's answer in *result.
static int GrBltStart(SURFOBJ *surface, PdevState **out, BOOL *result)
{
    // The PDEV pointer goes to the caller only on the last path, so after a 0 return it must read
    // nothing but *result.
    PdevState *pdev = GrPdevFromSurface(surface);
    if (!pdev) {
        SetLastError(ERROR_INVALID_PARAMETER);
        *result = FALSE;
        return 0;
    }
    // Tested ahead of the write error, so a PDEV with both set still reports success and GDI sees
    // the call as done.
    if (pdev->drawNothing) {
        *result = TRUE;
        return 0;
    }
    if (pdev->jobFlags & GR_JOB_WRITE_ERROR) {
        *result = FALSE;
        return 0;
    }
    *out = pdev;
    return 1;
}

// Brush, background mode, raster operation, colours (mode 4) and clip of the image roads.
static BOOL GrBltImageState(PdevState *pdev, SURFOBJ *surface, BRUSHOBJ *brush, POINTL *origin, CLIPOBJ *clip,
                            SURFOBJ *mask, ROP4 rop4)
{
    // White on white stays in force when there is no brush or GrDrawBrushColor gives none; the
    // pattern is then not sent either.
    ColorState c = {};
    c.fore = c.back = 0xFFFFFF;
    RealizedBrush *rb = brush ? GrDrawBrushColor(pdev, surface, brush, origin) : NULL;
    if (rb) {
        if (!GrDrawSetBrushPattern(pdev, rb))
            return FALSE;
        c.back = rb->second;
        c.fore = rb->first;
        c.hostIcm = rb->hostIcm;
    }
    // The high byte of the ROP4 is the operation where the mask is 0. 0xAA there keeps the
    // destination, so 0xAACC gives mode 1 (transparent), while 0xCCCC gives mode 2 (opaque).
    c.backMode = ((rop4 >> 8) & 0xFF) == 0xAA ? 1 : 2;
    if (!GrDrawSetBackMode(pdev, (uint8_t)c.backMode))
        return FALSE;
    // The low byte of 0xCCAA is 0xAA, which would leave the page unchanged; with no mask to choose
    // between the two halves, the copy 0xCC is sent instead.
    if (!GrDrawSetRop3(pdev, rop4 == 0xCCAA && !mask ? 0xCC : rop4 & 0xFF))
        return FALSE;
    c.colorMode = GR_CMODE_BLT;
    GrDrawSwapColors(&c);
    return GrDrawSetColor(pdev, &c) && GrDrawClip(pdev, clip) >= 0;
}

// Takes one of three roads: the engine in banding mode, the image road for operations that need
// the source, and otherwise a fill. The fill sends brush, colours, background mode, raster
// operation and clip before the rectangle that depends on them.
BOOL APIENTRY DrvBitBlt(SURFOBJ *dst, SURFOBJ *src, SURFOBJ *mask, CLIPOBJ *clip, XLATEOBJ *xlate, RECTL *target,
                        POINTL *srcOrigin, POINTL *maskOrigin, BRUSHOBJ *brush, POINTL *brushOrigin, ROP4 rop4)
{
    PdevState *pdev;
    BOOL result;
    if (!GrBltStart(dst, &pdev, &result))
        return result;
    if (pdev->bandingMode)
        return g_grEng.EngBitBlt && g_grEng.EngBitBlt(dst, src, mask, clip, xlate, target, srcOrigin, maskOrigin, brush,
                                                      brushOrigin, rop4);
    // 0xAA in both halves keeps the destination whatever the mask says, so success is reported
    // without a record.
    if (rop4 == 0xAAAA)
        return TRUE;
    if (!target)
        return FALSE;
    // From here on the low byte, the operation where the mask is 1, decides the road; 0x00 and
    // 0xFF give constant results, so even with a source bitmap they go out as fills.
    uint8_t fore = (uint8_t)rop4;
    if (src && fore != 0x00 && fore != 0xFF) {
        if (!GrBltImageState(pdev, dst, brush, brushOrigin, clip, mask, rop4))
            return FALSE;
        return GrImgBitBltOut(pdev, xlate, src, brushOrigin, target, srcOrigin, mask, maskOrigin, rop4);
    }
    RealizedBrush *rb;
    // Black, white and a brushless invert need no GDI brush. They reuse the PDEV's own solidBrush,
    // which is overwritten on each such call, so every field is set again.
    if (fore == 0x00 || fore == 0xFF || (fore == 0x55 && !brush)) {
        rb = &pdev->solidBrush;
        rb->kind = GR_BRUSH_SOLID;
        rb->first = fore == 0x00 ? 0 : 0xFFFFFF;
        rb->second = 0xFFFFFF;
        rb->bitsPerPixel = rb->size = 0;
        rb->hostIcm = 0;
        rb->pattern = NULL;
    } else {
        rb = GrDrawBrushColor(pdev, dst, brush, brushOrigin);
    }
    if (!GrDrawSetBrushPattern(pdev, rb))
        return FALSE;
    ColorState c = {};
    // The structure starts at zero and only this call can set the backMode sent below; it must run
    // before the colours are swapped and sent.
    GrDrawMixToRop(pdev, GrImgClassifyRop(rop4), &c, 0);
    c.fore = rb->first;
    c.back = rb->second;
    c.colorMode = GR_CMODE_FILL;
    c.hostIcm = rb->hostIcm;
    GrDrawSwapColors(&c);
    if (!GrDrawSetColor(pdev, &c) || !GrDrawSetBackMode(pdev, (uint8_t)c.backMode) ||
        !GrDrawSetRop3(pdev, GrRecMixToRop3(GrImgRop3ToMix(fore))))
        return FALSE;
    // The path is fetched only to count its curves and is deleted at once, so just the flag lives
    // on.
    if (clip && clip->iDComplexity == DC_COMPLEX && pdev->pathPointLimit && g_grEng.CLIPOBJ_ppoGetPath) {
        // A region too large for a clip path goes out as span lists of the fill.
        PATHOBJ *outline = g_grEng.CLIPOBJ_ppoGetPath(clip);
        int large = outline && outline->cCurves > GR_PATH_CURVE_LIMIT;
        if (outline && g_grEng.EngDeletePath)
            g_grEng.EngDeletePath(outline);
        if (large) {
            // The spans already follow the region, so the clip is cleared first. If they cannot be
            // made, control falls through and the real clip is set below.
            if (GrDrawClip(pdev, NULL) < 0)
                return FALSE;
            if (GrRecSpansFromClipObj(pdev, clip, target))
                return TRUE;
        }
    }
    if (GrDrawClip(pdev, clip) < 0)
        return FALSE;
    GrRect r = {target->left, target->top, target->right, target->bottom};
    return GrRecRect(&pdev->stream, &r, &r, GR_RECT_FILL) != NULL;
}

// The default colour adjustment of halftoning.
static COLORADJUSTMENT GrBltDefaultAdjustment(void)
{
    // Fields not named here stay zero, which means no change of contrast, brightness,
    // colourfulness or tint; a gamma of 10000 stands for 1.0.
    COLORADJUSTMENT ca = {};
    ca.caSize = sizeof ca;
    ca.caRedGamma = ca.caGreenGamma = ca.caBlueGamma = 10000;
    ca.caReferenceBlack = 0;
    ca.caReferenceWhite = 10000;
    return ca;
}

BOOL APIENTRY DrvStretchBlt(SURFOBJ *dst, SURFOBJ *src, SURFOBJ *mask, CLIPOBJ *clip, XLATEOBJ *xlate,
                            COLORADJUSTMENT *adjust, POINTL *htOrigin, RECTL *dstRect, RECTL *srcRect,
                            POINTL *maskOrigin, ULONG mode)
{
    PdevState *pdev;
    BOOL result;
    if (!GrBltStart(dst, &pdev, &result))
        return result;
    // With this set, both engine calls below use HALFTONE in place of the caller's mode.
    int monoRaster = pdev->colorProcess == 1 && pdev->color == 1;
    if (pdev->bandingMode)
        return g_grEng.EngStretchBlt && g_grEng.EngStretchBlt(dst, src, mask, clip, xlate, adjust, htOrigin, dstRect,
                                                              srcRect, maskOrigin, monoRaster ? HALFTONE : mode);
    if (!src || src->iType != STYPE_BITMAP)
        return FALSE;
    if (pdev->oneBitVector && monoRaster) {
        // The local default is used only when GDI passes no adjustment, and it lives just for the
        // length of the engine call.
        COLORADJUSTMENT ca = GrBltDefaultAdjustment();
        return g_grEng.EngStretchBlt && g_grEng.EngStretchBlt(dst, src, mask, clip, xlate, adjust ? adjust : &ca,
                                                              htOrigin, dstRect, srcRect, maskOrigin, HALFTONE);
    }
    if (GrDrawClip(pdev, clip) < 0 || !GrDrawSetRop3(pdev, 0xCC))
        return FALSE;
    // With a mask the two bytes differ, so it decides between copying (0xCC) and keeping (0xAA);
    // without one, 0xCCCC copies everywhere.
    return GrImgStretchOut(pdev, xlate, src, adjust, htOrigin, dstRect, srcRect, mask, maskOrigin,
                           mask ? 0xCCAA : 0xCCCC);
}

BOOL APIENTRY DrvStretchBltROP(SURFOBJ *dst, SURFOBJ *src, SURFOBJ *mask, CLIPOBJ *clip, XLATEOBJ *xlate,
                               COLORADJUSTMENT *adjust, POINTL *htOrigin, RECTL *dstRect, RECTL *srcRect,
                               POINTL *maskOrigin, ULONG, BRUSHOBJ *brush, DWORD rop4)
{
    PdevState *pdev;
    BOOL result;
    if (!GrBltStart(dst, &pdev, &result))
        return result;
    if (!src || src->iType != STYPE_BITMAP)
        return FALSE;
    // The source is checked before this point so that a refused call sends no state. The entry
    // point has no brush origin, hence the NULL.
    if (!GrBltImageState(pdev, dst, brush, NULL, clip, mask, rop4))
        return FALSE;
    return GrImgStretchOut(pdev, xlate, src, adjust, htOrigin, dstRect, srcRect, mask, maskOrigin, rop4);
}

BOOL APIENTRY DrvCopyBits(SURFOBJ *dst, SURFOBJ *src, CLIPOBJ *clip, XLATEOBJ *xlate, RECTL *dstRect, POINTL *srcOrigin)
{
    // These checks precede GrBltStart because a copy from the device into a bitmap is answered
    // without looking up a PDEV.
    if (!dst || !src || !dstRect)
        return FALSE;
    if (src->iType != STYPE_BITMAP) {
        // The printer's page cannot be read back: the bitmap gets white.
        return g_grEng.EngEraseSurface && g_grEng.EngEraseSurface(dst, dstRect, 0xFFFFFFFF);
    }
    if (dst->iType != STYPE_DEVICE)
        return FALSE;
    PdevState *pdev;
    BOOL result;
    if (!GrBltStart(dst, &pdev, &result))
        return result;
    if (!GrDrawSetRop3(pdev, 0xCC) || GrDrawClip(pdev, clip) < 0)
        return FALSE;
    return GrImgCopyOut(pdev, xlate, src, srcOrigin, dstRect);
}
