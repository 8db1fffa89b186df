// The per-page cache of downloaded glyphs: 1024 buckets of entries keyed by font, cache
// generation, character and text mode. Entries live in the PDEV's pool.
#include "gr_text.h"
#include "gr_pdev.h"

// Remembers which glyphs have been sent, so that a caller can refer to one instead of sending its
// bitmap again. A caller hashes the key, looks in that bucket and adds an entry once the glyph is
// sent; entries hold the key, not the bitmap. Clearing changes the generation, which is part of
// both key and hash, so a bucket worked out before a clear must be worked out again.
uint32_t GrGlyphHash(PdevState *, uint32_t fontId, uint16_t generation, uint16_t ch)
{
    // The mask keeps the low ten bits: font 1000, generation 3 and character 65 add up to 1068,
    // which gives bucket 44.
    return (fontId + (uint32_t)generation + (uint32_t)ch) & (GR_GLYPH_BUCKETS - 1);
}

GlyphCacheEntry *GrGlyphCacheAdd(PdevState *pdev, uint32_t bucket, uint32_t fontId, uint16_t generation,
                                 uint16_t ch, uint8_t textMode)
{
    if (!pdev || bucket >= GR_GLYPH_BUCKETS)
        return NULL;
    GlyphCacheEntry *entry = (GlyphCacheEntry *)GrPoolAlloc(pdev->pool, sizeof(GlyphCacheEntry));
    if (!entry)
        return NULL;
    entry->fontId = fontId;
    entry->generation = generation;
    entry->ch = ch;
    entry->next = NULL;
    entry->textMode = textMode;
    // Duplicates are not looked for here; callers ask GrGlyphCacheFind first.
    GlyphCacheEntry **link = (GlyphCacheEntry **)&pdev->glyphCache[bucket];
    while (*link)
        link = &(*link)->next;
    *link = entry;
    return entry;
}

BOOL GrGlyphCacheFind(PdevState *pdev, uint32_t bucket, uint32_t fontId, uint16_t generation, uint16_t ch,
                      uint8_t textMode)
{
    if (!pdev || bucket >= GR_GLYPH_BUCKETS)
        return FALSE;
    for (GlyphCacheEntry *e = (GlyphCacheEntry *)pdev->glyphCache[bucket]; e; e = e->next)
        if (e->fontId == fontId && e->generation == generation && e->ch == ch && e->textMode == textMode)
            return TRUE;
    return FALSE;
}

BOOL GrGlyphCacheClear(PdevState *pdev)
{
    if (!pdev)
        return FALSE;
    for (uint32_t i = 0; i < GR_GLYPH_BUCKETS; i++) {
        GlyphCacheEntry *e = (GlyphCacheEntry *)pdev->glyphCache[i];
        while (e) {
            // The link is read before the entry goes back to the pool.
            GlyphCacheEntry *next = e->next;
            GrPoolFree(pdev->pool, e);
            e = next;
        }
        pdev->glyphCache[i] = NULL;
    }
    pdev->glyphGeneration++;
    return TRUE;
}
