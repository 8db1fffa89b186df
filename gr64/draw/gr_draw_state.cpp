// The page's sent drawing state: raster operations and mixes, background mode, brush, colour
// and clip, each sent only when a drawing needs a value other than the one last sent.
#include "gr_draw.h"
#include "gr_pdev.h"
#include "gr_eng.h"
#include <string.h>

// ROP2 code to the printer's ROP3: code 1 (black) gives 0xFF and 16 (white) 0x00.
static const uint8_t kGrMixToRop3[17] = {0xCC, 0xFF, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                         0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0x00};

// ROP3 to ROP2 code: only the sixteen ROP3s without the source have one.
static const struct {
    uint8_t rop3, code;
} kGrRop3ToMix[16] = {{0x00, 1},  {0x05, 2},  {0x0A, 3},  {0x0F, 4},  {0x50, 5},  {0x55, 6},
                      {0x5A, 7},  {0x5F, 8},  {0xA0, 9},  {0xA5, 10}, {0xAA, 11}, {0xAF, 12},
                      {0xF0, 13}, {0xF5, 14}, {0xFA, 15}, {0xFF, 16}};

// Code 0 shares the result of code 13 (R2_COPYPEN), as do the codes above 16.
uint8_t GrRecMixToRop3(uint32_t code) { return code <= 16 ? kGrMixToRop3[code] : 0xCC; }

uint8_t GrImgRop3ToMix(uint8_t rop3)
{
    for (const auto &row : kGrRop3ToMix)
        if (row.rop3 == rop3)
            return row.code;
    // ROP2 codes start at 1, so 0 cannot be mistaken for a match; 0xCC, a plain source copy, ends
    // here.
    return 0;
}

uint32_t GrImgClassifyRop(ROP4 rop4)
{
    // ROP4 0xAAF0 gives 0x0B0D: background 11, foreground 13. This is the layout of a MIX, and
    // either half is 0 when its ROP3 uses the source.
    return (uint32_t)GrImgRop3ToMix((uint8_t)(rop4 >> 8)) << 8 | GrImgRop3ToMix((uint8_t)rop4);
}

// SRCCOPY, 0x00CC0020, gives 0xCC.
uint8_t GrImgRop4ToRop3(uint32_t rop) { return (uint8_t)(rop >> 16); }

void GrDrawMarkUnsent(PdevState *pdev)
{
    SentDrawState *s = &pdev->sent;
    // Only the flags are cleared. The setters test the flag before the value, so the old values
    // left behind are not compared. The clip is tracked apart, in the clip cache.
    s->lineValid = s->ropValid = s->backModeValid = s->brushValid = s->colorValid = s->fontValid = 0;
}

void GrDrawClipCacheClear(PdevState *pdev)
{
    // GrDrawClipOff looks at the kind alone, so keeping it lets a later unclipped drawing still
    // send the reset.
    if (pdev->clipCache)
        pdev->clipCache->valid = 0;
}

BOOL GrDrawSetRop3(PdevState *pdev, uint32_t value)
{
    uint8_t rop = (uint8_t)value;
    if (pdev->sent.ropValid && pdev->sent.rop == rop)
        return TRUE;
    // The record goes out before the value is remembered; if it cannot be stored, the next call
    // tries again.
    if (!GrRecRop3(&pdev->stream, rop))
        return FALSE;
    pdev->sent.ropValid = 1;
    pdev->sent.rop = rop;
    return TRUE;
}

BOOL GrDrawSetBackMode(PdevState *pdev, uint8_t mode)
{
    if (pdev->sent.backModeValid && pdev->sent.backMode == mode)
        return TRUE;
    if (!GrRecBackMode(&pdev->stream, mode))
        return FALSE;
    pdev->sent.backModeValid = 1;
    pdev->sent.backMode = mode;
    return TRUE;
}

BOOL GrDrawSetBrushPattern(PdevState *pdev, const RealizedBrush *brush)
{
    if (!brush)
        return FALSE;
    // Only the kind of the last brush is remembered, not its contents. Two patterns therefore
    // cannot be told apart and are both sent, while a solid brush after a solid one sends nothing
    // even when its colour differs.
    if (brush->kind == GR_BRUSH_SOLID && pdev->sent.brushValid && pdev->sent.brushKind == GR_BRUSH_SOLID)
        return TRUE;
    if (!GrRecBrushPattern(&pdev->stream, brush))
        return FALSE;
    pdev->sent.brushValid = 1;
    pdev->sent.brushKind = brush->kind;
    return TRUE;
}

BOOL GrDrawSetColor(PdevState *pdev, const ColorState *c)
{
    if (!c)
        return FALSE;
    SentDrawState *s = &pdev->sent;
    // The third colour counts only while its flag is set. Turning the flag on is itself a
    // difference, so a third colour that changed in the meantime still goes out.
    int send = !s->colorValid || s->colorMode != c->colorMode || s->backModeColor != c->backMode ||
               s->thirdFlag != c->thirdFlag || s->back != c->back || s->fore != c->fore ||
               (c->thirdFlag && s->third != c->third) ||
               // The printer applies the flag of the colour record to its colours.
               s->hostIcm != c->hostIcm;
    if (!send)
        return TRUE;
    if (!GrRecColor(&pdev->stream, c))
        return FALSE;
    s->colorValid = 1;
    s->colorMode = c->colorMode;
    s->backModeColor = c->backMode;
    s->thirdFlag = c->thirdFlag;
    s->back = c->back;
    s->fore = c->fore;
    s->third = c->third;
    s->hostIcm = c->hostIcm;
    return TRUE;
}

uint32_t GrDrawSwapRgb(uint32_t color)
{
    // Exchanges bits 0-7 with bits 16-23 and keeps the rest: 0x00112233 becomes 0x00332211. A
    // second call restores the value, so a ColorState must be swapped once only.
    return (color & 0xFF00FF00u) | (color >> 16 & 0xFF) | (color & 0xFF) << 16;
}

void GrDrawSwapColors(ColorState *c)
{
    c->fore = GrDrawSwapRgb(c->fore);
    c->back = GrDrawSwapRgb(c->back);
    if (c->third)
        c->third = GrDrawSwapRgb(c->third);
}

RealizedBrush *GrDrawBrushColor(PdevState *pdev, SURFOBJ *, BRUSHOBJ *brush, POINTL *)
{
    if (!brush)
        return NULL;
    RealizedBrush *rb;
    // GDI marks a brush that is not a solid colour with 0xFFFFFFFF; the engine then returns its
    // realization.
    if (brush->iSolidColor == 0xFFFFFFFF) {
        rb = g_grEng.BRUSHOBJ_pvGetRbrush ? (RealizedBrush *)g_grEng.BRUSHOBJ_pvGetRbrush(brush) : NULL;
        if (!rb)
            return NULL;
    } else {
        // The PDEV has a single solid record, which the next solid brush overwrites. A caller that
        // needs two brushes at once must use or copy the first before asking for the second.
        rb = &pdev->solidBrush;
        rb->kind = GR_BRUSH_SOLID;
        rb->first = brush->iSolidColor;
        rb->second = 0xFFFFFF;
        rb->bitsPerPixel = 0;
        rb->size = 0;
        rb->pattern = NULL;
    }
    rb->hostIcm = (brush->flColorType & BR_HOST_ICM) ? 1 : 0;
    return rb;
}

BOOL GrDrawMixToRop(PdevState *, MIX mix, ColorState *color, int thirdColor)
{
    color->foreMix = (uint8_t)mix;
    // Mix 0x0B0D has background 11 (R2_NOP) and gives mode 1 with foreground 13; another
    // background gives mode 2.
    color->backMode = ((mix >> 8) & 0xFF) == R2_NOP ? 1 : 2;
    color->thirdFlag = thirdColor == 1 ? 1 : 0;
    return TRUE;
}

// The clip-off record, once while no clip is in force.
static intptr_t GrDrawClipOff(PdevState *pdev, ClipCache *cache)
{
    if (cache->kind == GR_CLIP_NONE)
        return 0;
    if (!GrRecClipReset(&pdev->stream))
        return -1;
    cache->kind = GR_CLIP_NONE;
    cache->valid = 0;
    return 0;
}

intptr_t GrDrawClip(PdevState *pdev, CLIPOBJ *clip)
{
    ClipCache *cache = pdev->clipCache;
    if (!cache)
        return -1;
    if (!clip || clip->iDComplexity == DC_TRIVIAL)
        return GrDrawClipOff(pdev, cache);
    if (clip->iDComplexity == DC_RECT) {
        const RECTL &b = clip->rclBounds;
        // Rectangles are matched by their bounds, not by iUniq, so a different clip object with
        // the same rectangle reuses the clip in force and its handle.
        if (cache->valid && cache->kind == GR_CLIP_RECT && !memcmp(&cache->rect, &b, sizeof b))
            return cache->handle;
        GrRect r = {b.left, b.top, b.right, b.bottom};
        if (!GrRecClipRect(&pdev->stream, &r))
            return -1;
        cache->clipId = clip->iUniq;
        // Counted up before use, so the first handle is 1 and 0 stays free to mean unclipped.
        cache->handle = ++pdev->clipHandles;
        cache->kind = GR_CLIP_RECT;
        cache->rect = b;
        cache->valid = 1;
        return cache->handle;
    }
    if (clip->iDComplexity == DC_COMPLEX) {
        // An iUniq of 0 marks a region that must not be cached, so such a clip is sent anew each
        // time.
        if (clip->iUniq && cache->valid && cache->kind == GR_CLIP_COMPLEX && cache->clipId == clip->iUniq)
            return cache->handle;
        PATHOBJ *outline = g_grEng.CLIPOBJ_ppoGetPath ? g_grEng.CLIPOBJ_ppoGetPath(clip) : NULL;
        if (!outline)
            return -1;
        uint8_t *record = GrPathRecord(pdev, outline, GR_PATH_CLIP);
        // The outline belongs to this call and is deleted before the result is tested, so a failed
        // record does not leak it.
        if (g_grEng.EngDeletePath)
            g_grEng.EngDeletePath(outline);
        // Drawing without the region would print outside it: the call fails instead.
        if (!record)
            return -1;
        cache->clipId = clip->iUniq;
        cache->handle = ++pdev->clipHandles;
        cache->kind = GR_CLIP_COMPLEX;
        cache->valid = 1;
        return cache->handle;
    }
    return GrDrawClipOff(pdev, cache);
}
