// Glyph bitmaps of fonts the printer does not hold: downloaded once per page and placed by
// reference (one positions record per string), or sent as one bitmap record per glyph, with or
// without the glyph cache.
#include "gr_text.h"
#include "gr_draw.h"
#include "gr_eng.h"
#include "gr_pdev.h"
#include <string.h>

// Turns the glyphs of a string into printer records, fetching each bitmap from GDI.
// GrTextDeviceOut picks the way: bitmap records that carry their own position, or font data for
// glyphs not yet in the cache followed by one positions record. Each way hands GrTextWalkGlyphs a
// visitor and a context struct; a visitor answers 1 to go on, even past a glyph it skips, and 0 to
// stop, which makes the download fail. Coded bitmaps and the positions list are borrowed from the
// PDEV's pool and returned once their record is made.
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
    // With sides of at most 65536 a row has at most 8192 bytes and the bitmap 0x20000000, so the
    // 32-bit sizes in GrGlyphCode cannot overflow.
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
    // Rows fill whole bytes: 13 pixels take 2 bytes, so 7 rows make 14 bytes and 16 are reserved.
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
    // A coding of 5 bytes is sent as 8, and this makes the 3 padding bytes zero.
    memset(buffer, 0, reserved);
    // The answer is 0 both for a coding that does not fit in reserved and for a bitmap without
    // ink; either goes raw.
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
    // The caller now owns the buffer and must return it to the pool; on failure out is left unset.
    out->buffer = buffer;
    return TRUE;
}

// Context of both download visitors. s and c are the sine and cosine of the escapement with 14
// fraction bits, so 16384 stands for 1.
struct GrGlyphWalk {
    PdevState *pdev;
    FONTOBJ *font;
    STROBJ *str;
    const TextFontState *st;
    uint8_t flags;
    int caching;
    int32_t ascender, s, c;
};

static int GrGlyphBitmapOne(void *ctx, const GLYPHPOS *batch, ULONG j, ULONG k)
{
    GrGlyphWalk *w = (GrGlyphWalk *)ctx;
    PdevState *pdev = w->pdev;
    // Fetched even for a cached glyph, whose record still needs the size and origin.
    GLYPHBITS *gb = GrGlyphBits(w->font, batch[j].hg);
    if (!gb)
        return 1;   // GDI cannot give this glyph: it is left out
    int32_t x = batch[j].ptl.x, y = batch[j].ptl.y;
    int32_t left = x + gb->ptlOrigin.x, top = y + gb->ptlOrigin.y;
    GrRect rect = {left, top, left + gb->sizlBitmap.cx, top + gb->sizlBitmap.cy};
    // Steps back from the glyph's origin by the ascender, turned with the text: for ascender 100,
    // s 0 and c 16384, the point lies 100 pixels above the origin.
    int32_t refX = x - ((w->ascender * w->s) >> 14), refY = y - ((w->ascender * w->c) >> 14);
    uint16_t ch = GrGlyphUnit(w->str, k);
    uint32_t id = w->font->iUniq;
    if (w->caching) {
        uint32_t bucket = GrGlyphHash(pdev, id, pdev->glyphGeneration, ch);
        if (GrGlyphCacheFind(pdev, bucket, id, pdev->glyphGeneration, ch, w->st->textMode)) {
            // A known glyph goes out with the sent flag and no bitmap data.
            GrRecGlyphBitmap(&pdev->stream, 1, &rect, w->flags | GR_GLYPH_SENT, ch, refX, refY, left, top,
                             (uint32_t)gb->sizlBitmap.cx, (uint32_t)gb->sizlBitmap.cy, NULL, 0, 0, 0);
            return 1;
        }
    }
    GrGlyphCoded coded;
    if (!GrGlyphCode(pdev, gb, 1, &coded))
        return 0;
    GrRecGlyphBitmap(&pdev->stream, w->caching, &rect, w->flags, ch, refX, refY, left, top,
                     (uint32_t)gb->sizlBitmap.cx, (uint32_t)gb->sizlBitmap.cy, coded.buffer, coded.reserved,
                     coded.count, coded.coding);
    GrPoolFree(pdev->pool, coded.buffer);
    if (w->caching) {
        // The clear may have moved the generation on: the glyph is entered under the current one.
        uint32_t bucket = GrGlyphHash(pdev, id, pdev->glyphGeneration, ch);
        // The glyph is already sent, so a failed add does not fail the string. Emptying the cache
        // frees memory, and later glyphs are sent in full again.
        if (!GrGlyphCacheAdd(pdev, bucket, id, pdev->glyphGeneration, ch, w->st->textMode))
            GrGlyphCacheClear(pdev);
    }
    return 1;
}

BOOL GrGlyphDownloadBitmaps(PdevState *pdev, FONTOBJ *font, STROBJ *str, const GrEmSize *, int32_t ascender,
                            int caching, const TextFontState *st)
{
    GrGlyphWalk w = {pdev, font, str, st, GrGlyphFlags(st), caching, ascender, GrGeoSin(st->escapement),
                     GrGeoCos(st->escapement)};
    // Both a stopped walk (0) and a missing enumeration (-1) count as failure.
    return GrTextWalkGlyphs(str, str->cGlyphs, GrGlyphBitmapOne, &w) == 1;
}

static int GrGlyphFontDataOne(void *ctx, const GLYPHPOS *batch, ULONG j, ULONG k)
{
    GrGlyphWalk *w = (GrGlyphWalk *)ctx;
    PdevState *pdev = w->pdev;
    GLYPHBITS *gb = GrGlyphBits(w->font, batch[j].hg);
    if (!gb)
        return 1;
    uint16_t ch = GrGlyphUnit(w->str, k);
    uint32_t id = w->font->iUniq;
    uint32_t bucket = GrGlyphHash(pdev, id, pdev->glyphGeneration, ch);
    if (GrGlyphCacheFind(pdev, bucket, id, pdev->glyphGeneration, ch, w->st->textMode))
        return 1;
    GrGlyphCoded coded;
    // A shortage does not clear the cache here, so bucket stays right for the add below;
    // GrGlyphPlace clears it once the walk has failed.
    if (!GrGlyphCode(pdev, gb, 0, &coded))
        return 0;
    GrRecFontData(&pdev->stream, w->flags, ch, (uint32_t)gb->sizlBitmap.cx, (uint32_t)gb->sizlBitmap.cy,
                  coded.buffer, coded.reserved, coded.count, coded.coding);
    GrPoolFree(pdev->pool, coded.buffer);
    return GrGlyphCacheAdd(pdev, bucket, id, pdev->glyphGeneration, ch, w->st->textMode) != NULL;
}

BOOL GrGlyphDownloadFontData(PdevState *pdev, FONTOBJ *font, STROBJ *str, const TextFontState *st)
{
    // The font-data visitor places nothing, so ascender, sine and cosine stay zero.
    GrGlyphWalk w = {pdev, font, str, st, GrGlyphFlags(st), 1, 0, 0, 0};
    return GrTextWalkGlyphs(str, str->cGlyphs, GrGlyphFontDataOne, &w) == 1;
}

// Positions of the placed glyphs, each as a step from the one before.
struct GrGlyphPlaceWalk {
    FONTOBJ *font;
    STROBJ *str;
    GrGlyphPosition *list;
    int fixed, horizontal;
    int32_t startX, startY, prevX, prevY;
};

// Fills list[k] with the step from the last glyph that had a bitmap. Bitmaps at x 100 and 112, a
// missing glyph, then one at 130 give start 100 and steps 0, 12, 0 and 18.
static int GrGlyphPlaceOne(void *ctx, const GLYPHPOS *batch, ULONG j, ULONG k)
{
    GrGlyphPlaceWalk *w = (GrGlyphPlaceWalk *)ctx;
    w->list[k].ch = GrGlyphUnit(w->str, k);
    GLYPHBITS *gb = GrGlyphBits(w->font, batch[j].hg);
    if (!gb) {
        // Without a first bitmap the background's corner becomes the start, so that the next step
        // has a point to be measured from.
        if (k == 0) {
            w->startX = w->prevX = w->str->rclBkGround.left;
            w->startY = w->prevY = w->str->rclBkGround.top;
        }
        return 1;
    }
    POINTL at = batch[j].ptl;
    // Default placement: each glyph a fixed step from the batch's first one.
    if (w->fixed && j > 0) {
        // The step counts from the batch, not the string: a batch starting at x 50 with an
        // increment of 10 puts its glyph j = 3 at 80.
        at = batch[0].ptl;
        if (w->horizontal)
            at.x += (LONG)(j * w->str->ulCharInc);
        else
            at.y += (LONG)(j * w->str->ulCharInc);
    }
    int32_t ox = (int16_t)(at.x + gb->ptlOrigin.x), oy = (int16_t)(at.y + gb->ptlOrigin.y);
    if (k == 0) {
        w->startX = ox;
        w->startY = oy;
    } else {
        w->list[k].dx = (int16_t)(ox - w->prevX);
        w->list[k].dy = (int16_t)(oy - w->prevY);
    }
    w->prevX = ox;
    w->prevY = oy;
    return 1;
}

BOOL GrGlyphPlace(PdevState *pdev, FONTOBJ *font, STROBJ *str, const GrEmSize *em, int32_t ascender, int32_t,
                  const TextFontState *st)
{
    if (!GrGlyphDownloadFontData(pdev, font, str, st)) {
        GrGlyphCacheClear(pdev);
        // The cache is now empty and caching is off, so every record carries its own bitmap.
        return GrGlyphDownloadBitmaps(pdev, font, str, em, ascender, 0, st);
    }
    ULONG n = str->cGlyphs;
    if (n == 0)
        return TRUE;
    // The positions record takes a 16-bit count. The glyphs were just entered in the cache, so
    // these bitmap records can refer to them.
    if (n > 0xFFFF)
        return GrGlyphDownloadBitmaps(pdev, font, str, em, ascender, 1, st);
    GrGlyphPosition *list = (GrGlyphPosition *)GrPoolAlloc(pdev->pool, ((size_t)n * sizeof(GrGlyphPosition) + 3) & ~(size_t)3);
    if (!list) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    memset(list, 0, (size_t)n * sizeof(GrGlyphPosition));
    GrGlyphPlaceWalk w = {font, str, list, (str->flAccel & SO_FLAG_DEFAULT_PLACEMENT) && str->ulCharInc,
                          (str->flAccel & SO_HORIZONTAL) != 0, 0, 0, 0, 0};
    // The result is not needed: the visitor never stops, and without an enumeration the download
    // above would have failed.
    GrTextWalkGlyphs(str, n, GrGlyphPlaceOne, &w);
    GrRect bg = {str->rclBkGround.left, str->rclBkGround.top, str->rclBkGround.right, str->rclBkGround.bottom};
    uint8_t *rec = GrRecGlyphPositions(&pdev->stream, &bg, GrGlyphFlags(st), w.startX, w.startY, list, (uint16_t)n);
    GrPoolFree(pdev->pool, list);
    return rec != NULL;
}

BOOL GrTextDeviceOut(PdevState *pdev, FONTOBJ *font, STROBJ *str, const GrEmSize *em, int32_t ascender,
                     int32_t descender, const GrFontXform *xf, const TextFontState *st)
{
    // strcmp is non-zero for different names, so this is 1 when neither name is exactly "EUDC" and
    // the transform does not mirror.
    int cacheable = strcmp(st->familyName, "EUDC") && strcmp(st->faceName, "EUDC") && !GrTextIsMirrored(xf);
    // Turned and vertical strings get one record per glyph but may still use the cache; an
    // uncacheable string sends each bitmap in full.
    if (!cacheable || st->escapement != 0 || (str->flAccel & SO_VERTICAL))
        return GrGlyphDownloadBitmaps(pdev, font, str, em, ascender, cacheable, st);
    return GrGlyphPlace(pdev, font, str, em, ascender, descender, st);
}
