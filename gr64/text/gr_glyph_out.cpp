// Glyph bitmaps of fonts the printer does not hold: downloaded once per page and placed by
// reference (one positions record per string), or sent as one bitmap record per glyph, with or
// without the glyph cache.
#include "gr_text.h"
#include "gr_draw.h"
#include "gr_eng.h"
#include "gr_pdev.h"
#include <string.h>

static inline uint16_t GrGlyphUnit(STROBJ *str, ULONG k)
{
    return str->pwszOrg && k < str->cGlyphs ? (uint16_t)str->pwszOrg[k] : 0;
}

static inline uint8_t GrGlyphFlags(const TextFontState *st)
{
    return st->textMode == GR_TEXT_GLYPHS ? GR_GLYPH_INDICES : GR_GLYPH_CHARS;
}

static GLYPHBITS *GrGlyphBits(FONTOBJ *font, HGLYPH hg)
{
    GLYPHDATA *data = NULL;
    if (!g_grEng.FONTOBJ_cGetGlyphs || g_grEng.FONTOBJ_cGetGlyphs(font, FO_GLYPHBITS, 1, &hg, (PVOID *)&data) != 1 ||
        !data || !data->gdf.pgb)
        return NULL;
    GLYPHBITS *gb = data->gdf.pgb;
    if (gb->sizlBitmap.cx < 0 || gb->sizlBitmap.cy < 0 || gb->sizlBitmap.cx > 0x10000 || gb->sizlBitmap.cy > 0x10000)
        return NULL;
    return gb;
}

// A glyph's bitmap ready for a record: coded when the coding is shorter, else raw.
struct GrGlyphCoded {
    uint8_t *buffer;
    uint32_t count, reserved;
    uint8_t coding;
};

// clearOnShortage: the cache is emptied once to free memory before giving up.
static BOOL GrGlyphCode(PdevState *pdev, const GLYPHBITS *gb, int clearOnShortage, GrGlyphCoded *out)
{
    uint32_t rowBytes = ((uint32_t)gb->sizlBitmap.cx + 7) / 8;
    uint32_t n = rowBytes * (uint32_t)gb->sizlBitmap.cy;
    uint32_t reserved = (n + 3) & ~3u;
    uint8_t *buffer = (uint8_t *)GrPoolAlloc(pdev->pool, reserved);
    if (!buffer && clearOnShortage) {
        GrGlyphCacheClear(pdev);
        buffer = (uint8_t *)GrPoolAlloc(pdev->pool, reserved);
    }
    if (!buffer)
        return FALSE;
    memset(buffer, 0, reserved);
    uint32_t m = GrGlyphCompress(pdev, gb->aj, buffer, reserved, (uint32_t)gb->sizlBitmap.cy, rowBytes);
    if (m > 0) {
        out->count = m;
        out->reserved = (m + 3) & ~3u;
        out->coding = GR_GLYPH_RLE;
    } else {
        memcpy(buffer, gb->aj, n);
        out->count = n;
        out->reserved = reserved;
        out->coding = GR_GLYPH_RAW;
    }
    out->buffer = buffer;
    return TRUE;
}

BOOL GrGlyphDownloadBitmaps(PdevState *pdev, FONTOBJ *font, STROBJ *str, const GrEmSize *, int32_t ascender,
                            int caching, const TextFontState *st)
{
    if (!g_grEng.STROBJ_vEnumStart || !g_grEng.STROBJ_bEnum)
        return FALSE;
    int32_t s = GrGeoSin(st->escapement), c = GrGeoCos(st->escapement);
    uint8_t flags = GrGlyphFlags(st);
    ULONG k = 0;
    g_grEng.STROBJ_vEnumStart(str);
    BOOL more;
    do {
        ULONG count = 0;
        GLYPHPOS *glyphs = NULL;
        more = g_grEng.STROBJ_bEnum(str, &count, &glyphs);
        if (more == (BOOL)DDI_ERROR || !glyphs)
            break;
        for (ULONG j = 0; j < count && k < str->cGlyphs; j++, k++) {
            GLYPHBITS *gb = GrGlyphBits(font, glyphs[j].hg);
            if (!gb)
                continue;   // GDI cannot give this glyph: it is left out
            int32_t x = glyphs[j].ptl.x, y = glyphs[j].ptl.y;
            int32_t left = x + gb->ptlOrigin.x, top = y + gb->ptlOrigin.y;
            GrRect rect = {left, top, left + gb->sizlBitmap.cx, top + gb->sizlBitmap.cy};
            int32_t refX = x - ((ascender * s) >> 14), refY = y - ((ascender * c) >> 14);
            uint16_t ch = GrGlyphUnit(str, k);
            uint32_t bucket = 0;
            if (caching) {
                bucket = GrGlyphHash(pdev, font->iUniq, pdev->glyphGeneration, ch);
                if (GrGlyphCacheFind(pdev, bucket, font->iUniq, pdev->glyphGeneration, ch, st->textMode)) {
                    GrRecGlyphBitmap(&pdev->stream, 1, &rect, flags | GR_GLYPH_SENT, ch, refX, refY, left, top,
                                     (uint32_t)gb->sizlBitmap.cx, (uint32_t)gb->sizlBitmap.cy, NULL, 0, 0, 0);
                    continue;
                }
            }
            GrGlyphCoded coded;
            if (!GrGlyphCode(pdev, gb, 1, &coded))
                return FALSE;
            GrRecGlyphBitmap(&pdev->stream, caching, &rect, flags, ch, refX, refY, left, top,
                             (uint32_t)gb->sizlBitmap.cx, (uint32_t)gb->sizlBitmap.cy, coded.buffer, coded.reserved,
                             coded.count, coded.coding);
            GrPoolFree(pdev->pool, coded.buffer);
            if (caching) {
                // The clear may have moved the generation on: the glyph is entered under the
                // current one.
                bucket = GrGlyphHash(pdev, font->iUniq, pdev->glyphGeneration, ch);
                if (!GrGlyphCacheAdd(pdev, bucket, font->iUniq, pdev->glyphGeneration, ch, st->textMode))
                    GrGlyphCacheClear(pdev);
            }
        }
    } while (more && k < str->cGlyphs);
    return TRUE;
}

BOOL GrGlyphDownloadFontData(PdevState *pdev, FONTOBJ *font, STROBJ *str, const TextFontState *st)
{
    if (!g_grEng.STROBJ_vEnumStart || !g_grEng.STROBJ_bEnum)
        return FALSE;
    uint8_t flags = GrGlyphFlags(st);
    ULONG k = 0;
    g_grEng.STROBJ_vEnumStart(str);
    BOOL more;
    do {
        ULONG count = 0;
        GLYPHPOS *glyphs = NULL;
        more = g_grEng.STROBJ_bEnum(str, &count, &glyphs);
        if (more == (BOOL)DDI_ERROR || !glyphs)
            break;
        for (ULONG j = 0; j < count && k < str->cGlyphs; j++, k++) {
            GLYPHBITS *gb = GrGlyphBits(font, glyphs[j].hg);
            if (!gb)
                continue;
            uint16_t ch = GrGlyphUnit(str, k);
            uint32_t bucket = GrGlyphHash(pdev, font->iUniq, pdev->glyphGeneration, ch);
            if (GrGlyphCacheFind(pdev, bucket, font->iUniq, pdev->glyphGeneration, ch, st->textMode))
                continue;
            GrGlyphCoded coded;
            if (!GrGlyphCode(pdev, gb, 0, &coded))
                return FALSE;
            GrRecFontData(&pdev->stream, flags, ch, (uint32_t)gb->sizlBitmap.cx, (uint32_t)gb->sizlBitmap.cy,
                          coded.buffer, coded.reserved, coded.count, coded.coding);
            GrPoolFree(pdev->pool, coded.buffer);
            if (!GrGlyphCacheAdd(pdev, bucket, font->iUniq, pdev->glyphGeneration, ch, st->textMode))
                return FALSE;
        }
    } while (more && k < str->cGlyphs);
    return TRUE;
}

BOOL GrGlyphPlace(PdevState *pdev, FONTOBJ *font, STROBJ *str, const GrEmSize *em, int32_t ascender, int32_t,
                  const TextFontState *st)
{
    if (!GrGlyphDownloadFontData(pdev, font, str, st)) {
        GrGlyphCacheClear(pdev);
        return GrGlyphDownloadBitmaps(pdev, font, str, em, ascender, 0, st);
    }
    ULONG n = str->cGlyphs;
    if (n == 0)
        return TRUE;
    if (n > 0xFFFF)
        return GrGlyphDownloadBitmaps(pdev, font, str, em, ascender, 1, st);
    GrGlyphPosition *list = (GrGlyphPosition *)GrPoolAlloc(pdev->pool, ((size_t)n * sizeof(GrGlyphPosition) + 3) & ~(size_t)3);
    if (!list) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    memset(list, 0, (size_t)n * sizeof(GrGlyphPosition));
    int fixed = (str->flAccel & SO_FLAG_DEFAULT_PLACEMENT) && str->ulCharInc;
    int horizontal = (str->flAccel & SO_HORIZONTAL) != 0;
    int32_t startX = 0, startY = 0, prevX = 0, prevY = 0;
    ULONG k = 0;
    g_grEng.STROBJ_vEnumStart(str);
    BOOL more;
    do {
        ULONG count = 0;
        GLYPHPOS *glyphs = NULL;
        more = g_grEng.STROBJ_bEnum(str, &count, &glyphs);
        if (more == (BOOL)DDI_ERROR || !glyphs)
            break;
        for (ULONG j = 0; j < count && k < n; j++, k++) {
            list[k].ch = GrGlyphUnit(str, k);
            GLYPHBITS *gb = GrGlyphBits(font, glyphs[j].hg);
            if (!gb) {
                if (k == 0) {
                    startX = prevX = str->rclBkGround.left;
                    startY = prevY = str->rclBkGround.top;
                }
                continue;
            }
            POINTL at = glyphs[j].ptl;
            // Default placement: each glyph a fixed step from the batch's first one.
            if (fixed && j > 0) {
                at = glyphs[0].ptl;
                if (horizontal)
                    at.x += (LONG)(j * str->ulCharInc);
                else
                    at.y += (LONG)(j * str->ulCharInc);
            }
            int32_t ox = (int16_t)(at.x + gb->ptlOrigin.x), oy = (int16_t)(at.y + gb->ptlOrigin.y);
            if (k == 0) {
                startX = ox;
                startY = oy;
            } else {
                list[k].dx = (int16_t)(ox - prevX);
                list[k].dy = (int16_t)(oy - prevY);
            }
            prevX = ox;
            prevY = oy;
        }
    } while (more && k < n);
    GrRect bg = {str->rclBkGround.left, str->rclBkGround.top, str->rclBkGround.right, str->rclBkGround.bottom};
    uint8_t *rec = GrRecGlyphPositions(&pdev->stream, &bg, GrGlyphFlags(st), startX, startY, list, (uint16_t)n);
    GrPoolFree(pdev->pool, list);
    return rec != NULL;
}

BOOL GrTextDeviceOut(PdevState *pdev, FONTOBJ *font, STROBJ *str, const GrEmSize *em, int32_t ascender,
                     int32_t descender, const GrFontXform *xf, const TextFontState *st)
{
    int cacheable = strcmp(st->familyName, "EUDC") && strcmp(st->faceName, "EUDC") && !GrTextIsMirrored(xf);
    if (!cacheable || st->escapement != 0 || (str->flAccel & SO_VERTICAL))
        return GrGlyphDownloadBitmaps(pdev, font, str, em, ascender, cacheable, st);
    return GrGlyphPlace(pdev, font, str, em, ascender, descender, st);
}
