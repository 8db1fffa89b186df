// Model font lists handed out as wide-character blocks the caller owns.
#include "itm_fonts.h"
#include "mdl_image.h"
#include "ctx_types.h"
#include "mem.h"
#include "res.h"

// At most 31 characters and a terminator.
static void FontCopyName(wchar_t *out, const char *name)
{
    out[0] = 0;
    if (name)
        ResAnsiToWide(out, name, FONT_NAME_CHARS);
    // Ends the name even when the conversion fills all the characters.
    out[FONT_NAME_CHARS - 1] = 0;
}

// Copies the model's entries into one zeroed block, which the caller must free. An empty list or a
// failed allocation gives null and a count of 0.
static FontListEntry *FontListFrom(FontEntry **list, int32_t count, int32_t *countOut)
{
    if (!list || count <= 0) {
        *countOut = 0;
        return NULL;
    }
    FontListEntry *out = (FontListEntry *)MemAllocZero((size_t)count * sizeof(FontListEntry));
    if (!out) {
        *countOut = 0;
        return NULL;
    }
    for (int32_t i = 0; i < count; i++) {
        out[i].fontId = list[i]->fontId;
        FontCopyName(out[i].name, list[i]->name);
    }
    *countOut = count;
    return out;
}

FontListEntry *ItmGetDeviceFonts(DriverContext *ctx, int32_t *count)
{
    if (!ctx || !ctx->compiled || !count)
        return NULL;
    const ModelHeader *h = &ctx->compiled->header;
    return FontListFrom(h->deviceFonts, h->deviceFontCount, count);
}

FontListEntry *ItmGetCartridgeFonts(DriverContext *ctx, int32_t *count)
{
    if (!ctx || !ctx->compiled || !count)
        return NULL;
    const ModelHeader *h = &ctx->compiled->header;
    return FontListFrom(h->cartridgeFonts, h->cartridgeFontCount, count);
}

// The count is written only on success, so a caller must test the returned pointer before using
// it.
FontSubstEntry *ItmGetFontSubstitutions(DriverContext *ctx, int32_t *count)
{
    if (!ctx || !ctx->compiled || !count)
        return NULL;
    const ItemNode *n = ctx->compiled->header.chain;
    while (n && n->type != MDL_TYPE_FONTTBL)
        n = n->next;
    if (!n)
        return NULL;
    // The cast to font-table options relies on the node type matched by the loop above.
    const FontTblOptionRecord *opt = (const FontTblOptionRecord *)n->values;
    // Options without pairs are skipped and the first other one supplies the whole result: with
    // pair counts 0, 0, 5, the third option's five pairs are returned.
    while (opt && opt->pairCount == 0)
        opt = (const FontTblOptionRecord *)opt->base.next;
    // A negative count also ends the loop above, so it is rejected here before it can size the
    // allocation.
    if (!opt || opt->pairCount <= 0)
        return NULL;
    FontSubstEntry *out = (FontSubstEntry *)MemAllocZero((size_t)opt->pairCount * sizeof(FontSubstEntry));
    if (!out)
        return NULL;
    for (int32_t i = 0; i < opt->pairCount; i++) {
        FontCopyName(out[i].trueTypeName, opt->trueTypeNames[i]);
        FontCopyName(out[i].deviceName, opt->deviceNames[i]);
    }
    *count = opt->pairCount;
    return out;
}
