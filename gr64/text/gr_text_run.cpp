// Strings in a printer font (glyph runs and per-character placements) and strings drawn as
// glyph outlines.
#include "gr_text.h"
#include "gr_draw.h"
#include "gr_eng.h"
#include "gr_pdev.h"
#include <string.h>

// Turns the glyphs of a string into records on the device's stream. GrTextGlyphRun tries the most
// compact form first: a run with one shared advance, then a run with an advance per character, and
// otherwise GrTextPlacement, which writes one record per character. GrTextOutlineGlyphs sends each
// glyph as a path instead. Glyphs are reached through GrTextWalkGlyphs, which hands them one by
// one to a callback, unless the string already carries its position array. Temporary lists come
// from the device's pool and are given back before the functions return.
static inline uint16_t GrTextUnit(STROBJ *str, ULONG k)
{
    return str->pwszOrg && k < str->cGlyphs ? (uint16_t)str->pwszOrg[k] : 0;
}

// Returns -1 when the engine callbacks are missing, 0 when the visitor stops the walk and 1
// otherwise. A batch that cannot be fetched also ends the walk with 1, so a caller that needs
// every glyph has to count them.
int GrTextWalkGlyphs(STROBJ *str, ULONG limit, GrGlyphVisitFn visit, void *ctx)
{
    if (!g_grEng.STROBJ_vEnumStart || !g_grEng.STROBJ_bEnum)
        return -1;
    ULONG k = 0;
    g_grEng.STROBJ_vEnumStart(str);
    BOOL more;
    do {
        ULONG count = 0;
        GLYPHPOS *glyphs = NULL;
        more = g_grEng.STROBJ_bEnum(str, &count, &glyphs);
        if (more == (BOOL)DDI_ERROR || !glyphs)
            break;
        // j restarts with each batch while k counts through the whole string. The limit on k keeps
        // a visitor from writing past an array sized from cGlyphs.
        for (ULONG j = 0; j < count && k < limit; j++, k++)
            if (!visit(ctx, glyphs, j, k))
                return 0;
    } while (more && k < limit);
    return 1;
}

struct GrTextCollect {
    POINTL *out;
    uint32_t taken;
};

static int GrTextCollectOne(void *ctx, const GLYPHPOS *batch, ULONG j, ULONG)
{
    GrTextCollect *c = (GrTextCollect *)ctx;
    c->out[c->taken++] = batch[j].ptl;
    return 1;
}

// The result can be less than cGlyphs when the enumeration ends early; entries of out beyond it
// are not set.
uint32_t GrTextCollectPositions(STROBJ *str, POINTL *out)
{
    GrTextCollect c = {out, 0};
    if (str->pgp) {
        for (; c.taken < str->cGlyphs; c.taken++)
            out[c.taken] = str->pgp[c.taken].ptl;
        return c.taken;
    }
    GrTextWalkGlyphs(str, str->cGlyphs, GrTextCollectOne, &c);
    return c.taken;
}

static POINTL *GrTextPositionList(PdevState *pdev, STROBJ *str)
{
    // The extra element keeps the request above zero bytes for an empty string.
    POINTL *list = (POINTL *)GrPoolAlloc(pdev->pool, (size_t)str->cGlyphs * sizeof(POINTL) + sizeof(POINTL));
    if (!list)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return list;
}

// A list passed in must hold str->cGlyphs entries and stays with the caller. With NULL the
// positions are collected here, and as many characters are written as were found.
BOOL GrTextPlacement(PdevState *pdev, STROBJ *str, const GrEmSize *em, int32_t ascender, const TextFontState *st,
                     const POINTL *positions)
{
    POINTL *own = NULL;
    uint32_t count = str->cGlyphs;
    if (!positions) {
        own = GrTextPositionList(pdev, str);
        if (!own)
            return FALSE;
        count = GrTextCollectPositions(str, own);
        positions = own;
    }
    int32_t s = GrGeoSin(st->escapement), c = GrGeoCos(st->escapement);
    for (uint32_t k = 0; k < count; k++) {
        // Moves from the baseline to the top of the cell along the text's own direction. Sine and
        // cosine carry 14 fractional bits, so with ascender 80, sine 0 and cosine 16384, x stays
        // and y drops by 80.
        int32_t x = positions[k].x - ((ascender * s) >> 14), y = positions[k].y - ((ascender * c) >> 14);
        GrRect cell = {x, y, x + em->width, y + em->height};
        GrRecTextPlacement(&pdev->stream, &cell, x, y, GrTextUnit(str, k));
    }
    GrPoolFree(pdev->pool, own);
    return TRUE;
}

BOOL GrTextGlyphRun(PdevState *pdev, FONTOBJ *, STROBJ *str, const GrEmSize *em, int32_t ascender,
                    const TextFontState *st)
{
    ULONG n = str->cGlyphs;
    if (n == 0)
        return TRUE;   // nothing to set
    GrRect bg = {str->rclBkGround.left, str->rclBkGround.top, str->rclBkGround.right, str->rclBkGround.bottom};
    uint16_t chars1 = 0;
    const uint16_t *chars = str->pwszOrg ? (const uint16_t *)str->pwszOrg : &chars1;
    // A run counts its characters in 16 bits: longer strings go character by character.
    if (n > 0xFFFF || !str->pwszOrg)
        return GrTextPlacement(pdev, str, em, ascender, st, NULL);
    // With a fixed increment one advance serves all characters, and no positions are read: the run
    // starts at the background's corner. Reversed text steps backwards, so 12 becomes -12.
    if ((str->flAccel & SO_FLAG_DEFAULT_PLACEMENT) && str->ulCharInc) {
        int16_t advance = (int16_t)str->ulCharInc;
        if (str->flAccel & SO_REVERSED)
            advance = (int16_t)-advance;
        GrRecGlyphRun(&pdev->stream, &bg, bg.left, bg.top, chars, (uint16_t)n, &advance, 1);
        return TRUE;
    }
    // Turned text, or text along neither axis, cannot be told as steps along one axis.
    if (st->escapement != 0 || !(str->flAccel & (SO_HORIZONTAL | SO_VERTICAL)))
        return GrTextPlacement(pdev, str, em, ascender, st, NULL);

    POINTL *pos = GrTextPositionList(pdev, str);
    int16_t *advances = (int16_t *)GrPoolAlloc(pdev->pool, (size_t)n * sizeof(int16_t) + 4);
    if (!pos || !advances) {
        GrPoolFree(pdev->pool, pos);
        GrPoolFree(pdev->pool, advances);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    uint32_t taken = GrTextCollectPositions(str, pos);
    int32_t x = taken ? pos[0].x : bg.left, y = taken ? pos[0].y - ascender : bg.top;
    int vertical = (str->flAccel & SO_VERTICAL) != 0;
    // With fewer positions than characters some advances would be unknown, so no run is built.
    int onLine = taken == n;
    for (uint32_t i = 0; onLine && i + 1 < n; i++) {
        // Positions 100, 112 and 130 give advances 12 and 18. The subtraction is done in 64 bits
        // so that it cannot overflow before the range test.
        int64_t step = vertical ? (int64_t)pos[i + 1].y - pos[i].y : (int64_t)pos[i + 1].x - pos[i].x;
        int same = vertical ? pos[i + 1].x == pos[i].x : pos[i + 1].y == pos[i].y;
        // Advances travel as signed 16-bit numbers.
        if (!same || step < -32768 || step > 32767)
            onLine = 0;
        else
            advances[i] = (int16_t)step;
    }
    BOOL ok = TRUE;
    if (onLine) {
        // The last character has no successor and the loop leaves its entry unset.
        advances[n - 1] = 0;
        GrRecGlyphRun(&pdev->stream, &bg, x, y, chars, (uint16_t)n, advances, (uint16_t)n);
    } else {
        // Positions off the line: each character at its own place, from the positions taken.
        POINTL *own = pos;
        // The lowered count in this copy keeps GrTextPlacement within the positions taken and
        // leaves the caller's string unchanged.
        STROBJ part = *str;
        part.cGlyphs = taken;
        ok = GrTextPlacement(pdev, &part, em, ascender, st, own);
    }
    GrPoolFree(pdev->pool, advances);
    GrPoolFree(pdev->pool, pos);
    return ok;
}

struct GrTextOutlineWalk {
    PdevState *pdev;
    FONTOBJ *font;
    STROBJ *str;
    int fixed, horizontal;
};

// A glyph without a path returns 0, which ends the walk and makes GrTextOutlineGlyphs fail. A path
// that yields no outline bytes is passed over and the walk goes on.
static int GrTextOutlineOne(void *ctx, const GLYPHPOS *batch, ULONG j, ULONG k)
{
    GrTextOutlineWalk *w = (GrTextOutlineWalk *)ctx;
    GLYPHDATA *data = NULL;
    HGLYPH hg = batch[j].hg;
    if (g_grEng.FONTOBJ_cGetGlyphs(w->font, FO_PATHOBJ, 1, &hg, (PVOID *)&data) != 1 || !data || !data->gdf.ppo)
        return 0;
    PATHOBJ *path = data->gdf.ppo;
    RECTFX b;
    g_grEng.PATHOBJ_vGetBounds(path, &b);
    POINTL at = batch[j].ptl;
    // Default placement: each glyph a fixed step from the batch's first one.
    if (w->fixed) {
        at = batch[0].ptl;
        if (w->horizontal)
            at.x += (LONG)(j * w->str->ulCharInc);
        else
            at.y += (LONG)(j * w->str->ulCharInc);
    }
    // Path bounds are in 28.4 fixed point: xLeft 40 is 2.5 pixels, shifted down to 2, so a glyph
    // placed at 100 starts at 102.
    int32_t left = (b.xLeft >> 4) + at.x, top = (b.yTop >> 4) + at.y;
    GrRect cell = {left, top, left + ((b.xRight - b.xLeft) >> 4), top + ((b.yBottom - b.yTop) >> 4)};
    int closed = 0;
    uint8_t *outline = NULL;
    uint32_t bytes = GrPathRecordGlyph(w->pdev, path, &closed, &outline, -b.xLeft, -b.yTop);
    if (bytes && outline)
        GrRecTextPlacementPath(&w->pdev->stream, &cell, left, top, GrTextUnit(w->str, k), outline, bytes);
    GrPoolFree(w->pdev->pool, outline);
    return 1;
}

BOOL GrTextOutlineGlyphs(PdevState *pdev, FONTOBJ *font, STROBJ *str, const GrEmSize *)
{
    if (!g_grEng.FONTOBJ_cGetGlyphs || !g_grEng.PATHOBJ_vGetBounds)
        return FALSE;
    GrTextOutlineWalk w = {pdev, font, str, (str->flAccel & SO_FLAG_DEFAULT_PLACEMENT) && str->ulCharInc,
                           (str->flAccel & SO_HORIZONTAL) != 0};
    return GrTextWalkGlyphs(str, str->cGlyphs, GrTextOutlineOne, &w) == 1;
}
