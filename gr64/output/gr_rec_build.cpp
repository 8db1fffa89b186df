// Builders of the drawing records: each reserves its bytes in the page's record buffer and
// fills every one of them (little-endian fields, zero padding to a multiple of 4).
#include "gr_rec.h"
#include "gr_pdev.h"
#include <string.h>

// Turns drawing operations into opcode-tagged records appended to a DrawingRecordStream. A builder
// works out its length first, then takes the space through GrRecTake, which calls GrRecReserve,
// and writes fields at fixed offsets with any variable data last. NULL means that the input was
// refused before anything was reserved, or that the stream could not supply the space. A returned
// pointer leads into the stream's own chunk, so it must not be used after a flush or a rollback
// past that record. Byte counts that size a record are capped at 0x7FFF0000, so adding a header
// and rounding up cannot wrap 32 bits.
static inline uint32_t GrRound4(uint32_t n) { return (n + 3) & ~3u; }
// Copying with memcpy puts no alignment demand on p. The bytes keep the host's order, so the
// little-endian layout depends on a little-endian host.
static inline void GrPut16(uint8_t *p, uint16_t v) { memcpy(p, &v, 2); }
static inline void GrPut32(uint8_t *p, uint32_t v) { memcpy(p, &v, 4); }
// Writes three bytes, low byte first: 0x00332211 becomes 11 22 33. The top byte of c is dropped.
static inline void GrPutRgb(uint8_t *p, uint32_t c)
{
    p[0] = (uint8_t)c;
    p[1] = (uint8_t)(c >> 8);
    p[2] = (uint8_t)(c >> 16);
}
// Takes 16 bytes in the order left, top, right, bottom. Negative coordinates keep their two's
// complement bits through the casts.
static inline void GrPutRect(uint8_t *p, const GrRect *r)
{
    GrPut32(p, (uint32_t)r->left);
    GrPut32(p + 4, (uint32_t)r->top);
    GrPut32(p + 8, (uint32_t)r->right);
    GrPut32(p + 12, (uint32_t)r->bottom);
}

// A zero-filled record of n bytes (n a multiple of 4) with its opcode.
static uint8_t *GrRecTake(DrawingRecordStream *s, uint32_t n, uint8_t opcode)
{
    uint8_t *p = GrRecReserve(s, n);
    if (p) {
        // The reserved memory may be a reused chunk with old data in it. Clearing it here is what
        // lets the builders skip unused fields and tail padding.
        memset(p, 0, n);
        p[0] = opcode;
    }
    return p;
}

// The whole record is 4 bytes: opcode, one argument, and two bytes left zero. It carries no length
// field.
static uint8_t *GrRecSimple(DrawingRecordStream *s, uint8_t opcode, uint8_t b1)
{
    uint8_t *p = GrRecTake(s, 4, opcode);
    if (p)
        p[1] = b1;
    return p;
}

uint8_t *GrRecRect(DrawingRecordStream *s, const GrRect *rect, const GrRect *second, uint8_t mode)
{
    // A clip record ends after one rectangle (8 + 16 = 24 bytes); the other modes carry two (8 +
    // 32 = 40).
    uint32_t n = mode == GR_RECT_CLIP ? 24 : 40;
    uint8_t *p = GrRecTake(s, n, GR_OP_RECT);
    if (!p)
        return NULL;
    p[2] = mode;
    GrPut32(p + 4, n);
    GrPutRect(p + 8, rect);
    // The 40-byte form needs its second rectangle filled, so without one the first is repeated.
    if (n == 40)
        GrPutRect(p + 24, second ? second : rect);
    return p;
}

uint8_t *GrRecClipRect(DrawingRecordStream *s, const GrRect *rect) { return GrRecRect(s, rect, NULL, GR_RECT_CLIP); }

// Layout is a 28-byte header followed by the subpath bytes, copied as they are. The bezier
// argument only selects the opcode; the subpath data is not checked against it.
uint8_t *GrRecPath(DrawingRecordStream *s, int bezier, uint8_t modeAndFlags, const GrRect *bounds,
                   uint32_t complexity, const uint8_t *subpaths, uint32_t subpathBytes)
{
    if (subpathBytes > 0x7FFF0000u)
        return NULL;
    // Five subpath bytes give 33, rounded up to 36; the three bytes after the data stay zero from
    // GrRecTake.
    uint32_t n = GrRound4(28 + subpathBytes);
    uint8_t *p = GrRecTake(s, n, bezier ? GR_OP_PATH_BEZIER : GR_OP_PATH_LINES);
    if (!p)
        return NULL;
    p[2] = modeAndFlags;
    GrPut32(p + 4, n);
    GrPutRect(p + 8, bounds);
    GrPut32(p + 24, complexity);
    // With no bytes to copy, subpaths may be NULL, and the record is just its 28-byte header.
    if (subpathBytes)
        memcpy(p + 28, subpaths, subpathBytes);
    return p;
}

uint8_t *GrRecSpans(DrawingRecordStream *s, const uint8_t *spans, uint32_t bytes, uint8_t flags,
                    const GrRect *bounds)
{
    // Unlike a path, a span record without data is refused, so NULL here does not have to mean
    // that memory ran out.
    if (!bytes || !spans || bytes > 0x7FFF0000u)
        return NULL;
    uint32_t n = GrRound4(24 + bytes);
    uint8_t *p = GrRecTake(s, n, GR_OP_SPANS);
    if (!p)
        return NULL;
    p[2] = flags;
    GrPut32(p + 4, n);
    GrPutRect(p + 8, bounds);
    memcpy(p + 24, spans, bytes);
    return p;
}

// Bits per pixel from the low four bits of the format. An unknown code, 3 included, gives 0, which
// makes the row size 0 and GrRecImageRows refuse the image.
uint32_t GrRecImageBits(uint32_t format)
{
    switch (format & 0x0F) {
    case 0: return 1;
    case 1: return 4;
    case 2: return 8;
    case 4: return 24;
    default: return 0;
    }
}

uint32_t GrRecImageRowBytes(uint32_t width, uint32_t format)
{
    // Rows are padded to whole 32-bit words: 10 pixels at 24 bits are 240 bits, (240 + 31) / 32 =
    // 8 words, 32 bytes. The product is formed in 64 bits because a large width would overflow 32.
    uint64_t bytes = (((uint64_t)width * GrRecImageBits(format) + 31) / 32) * 4;
    // Zero therefore stands for three cases: an unknown format, a zero width, or a row that is too
    // long.
    return bytes > 0x7FFF0000u ? 0 : (uint32_t)bytes;
}

// Writes only the fixed 56 bytes; palette and pixel rows are up to the caller, who must also pass
// a length that covers them.
void GrRecImageHeader(uint8_t *p, const GrImageDesc *im, int withPalette, uint32_t length, int banding)
{
    // Clears the header itself, so p need not come from GrRecTake. This also wipes an opcode
    // already set there, which is why the next line writes it again.
    memset(p, 0, 56);
    p[0] = GR_OP_IMAGE;
    p[1] = (uint8_t)(im->format >> 16);
    // The format is spread over bytes 1 to 3, and bit 0x20 of byte 2 marks an image that has no
    // palette in its record.
    p[2] = (uint8_t)(im->format | (withPalette ? 0 : 0x20));
    p[3] = (uint8_t)((im->format >> 8) | (banding ? 0x04 : 0));
    GrPut32(p + 4, length);
    // The right and bottom edges are origin plus size, so dstX 10 with dstWidth 5 gives right 15.
    // The same origin and size are stored again at offsets 40 to 52.
    GrRect dst = {im->dstX, im->dstY, im->dstX + im->dstWidth, im->dstY + im->dstHeight};
    GrPutRect(p + 8, &dst);
    GrPut32(p + 24, (uint32_t)im->srcX);
    GrPut32(p + 28, (uint32_t)im->srcY);
    GrPut32(p + 32, im->width);
    GrPut32(p + 36, im->height);
    GrPut32(p + 40, (uint32_t)im->dstX);
    GrPut32(p + 44, (uint32_t)im->dstY);
    GrPut32(p + 48, (uint32_t)im->dstWidth);
    GrPut32(p + 52, (uint32_t)im->dstHeight);
}

// Builds header, optional palette and rows in one record. Each source row must have rowBytes
// readable bytes, padding included, whatever rowStride is. A height of zero passes and gives a
// record without rows.
uint8_t *GrRecImageRows(DrawingRecordStream *s, const GrImageDesc *im)
{
    uint32_t bits = GrRecImageBits(im->format);
    uint32_t rowBytes = GrRecImageRowBytes(im->width, im->format);
    if (!bits || !im->scan0 || !rowBytes || im->height > 0x100000u)
        return NULL;
    // Three bytes for each of 2^bits entries: 6 bytes at 1 bit, 48 at 4 and 768 at 8. At 24 bits a
    // palette given by the caller is ignored.
    uint32_t palette = im->palette && bits <= 8 ? 3u << bits : 0;
    // Summed in 64 bits; the limits on row size and height keep it far from overflow. One 8-pixel
    // row at 1 bit with a palette is 56 + 6 + 4 = 66, rounded to 68.
    uint64_t total = (56 + palette + (uint64_t)rowBytes * im->height + 3) & ~3ull;
    if (total > 0x7FFF0000u)
        return NULL;
    uint32_t n = (uint32_t)total;
    uint8_t *p = GrRecTake(s, n, GR_OP_IMAGE);
    if (!p)
        return NULL;
    // The banding flag comes from the stream's PDEV and is left clear when the stream has none.
    GrRecImageHeader(p, im, palette != 0, n, s->pdev && s->pdev->bandingMode);
    if (palette)
        memcpy(p + 56, im->palette, palette);
    uint8_t *row = p + 56 + palette;
    const uint8_t *src = im->scan0;
    for (uint32_t y = 0; y < im->height; y++) {
        memcpy(row, src, rowBytes);
        row += rowBytes;
        // The source moves by its own stride while the record's rows lie packed, so the two
        // distances may differ.
        src += im->rowStride;
    }
    return p;
}

// Packs one to three colours without gaps. A reader has to go by the flags, since the third colour
// follows the foreground directly when there is no background.
uint8_t *GrRecColor(DrawingRecordStream *s, const ColorState *c)
{
    uint8_t flags = GR_COLOR_FORE;
    if (c->backMode == 2)
        flags |= GR_COLOR_BACK;
    if (c->thirdFlag)
        flags |= GR_COLOR_THIRD;
    if (c->colorMode == GR_CMODE_TEXT)
        flags |= GR_COLOR_TEXT;
    if (c->hostIcm)
        flags |= GR_COLOR_MANAGED;
    // Eight bytes hold the 4-byte header and the foreground with one byte spare. Each further
    // colour adds 4 bytes but uses 3, so with all three the data ends at byte 13 of 16.
    uint32_t n = 8;
    if (flags & GR_COLOR_BACK)
        n += 4;
    if (flags & GR_COLOR_THIRD)
        n += 4;
    uint8_t *p = GrRecTake(s, n, GR_OP_COLOR);
    if (!p)
        return NULL;
    p[1] = (uint8_t)n;
    p[2] = flags;
    // Swapped colours hold red in their low byte.
    uint8_t *next = p + 4;
    GrPutRgb(next, c->fore);
    next += 3;
    if (flags & GR_COLOR_BACK) {
        GrPutRgb(next, c->back);
        next += 3;
    }
    if (flags & GR_COLOR_THIRD)
        GrPutRgb(next, c->third);
    return p;
}

// Raster operation 0xF0 (pattern copy) is written as 0xCC (source copy); other codes pass through
// unchanged.
uint8_t *GrRecRop3(DrawingRecordStream *s, uint8_t rop3) { return GrRecSimple(s, GR_OP_ROP3, rop3 == 0xF0 ? 0xCC : rop3); }
uint8_t *GrRecBackMode(DrawingRecordStream *s, uint8_t mode) { return GrRecSimple(s, GR_OP_BACKMODE, mode); }
uint8_t *GrRecDashOffset(DrawingRecordStream *s, uint8_t phase) { return GrRecSimple(s, GR_OP_DASH_PHASE, phase); }
uint8_t *GrRecLineCap(DrawingRecordStream *s, uint8_t cap) { return GrRecSimple(s, GR_OP_LINE_CAP, cap); }
uint8_t *GrRecClipReset(DrawingRecordStream *s) { return GrRecSimple(s, GR_OP_CLIP_OFF, 0); }
uint8_t *GrRecPageEnd(DrawingRecordStream *s) { return GrRecSimple(s, GR_OP_PAGE_END, 0); }

uint8_t *GrRecPen(DrawingRecordStream *s, uint16_t width, uint32_t dash, uint8_t unit)
{
    uint8_t *p = GrRecTake(s, 8, GR_OP_PEN);
    if (!p)
        return NULL;
    p[1] = unit;
    GrPut16(p + 2, width);
    GrPut32(p + 4, dash);
    return p;
}

uint8_t *GrRecLineJoin(DrawingRecordStream *s, uint8_t join, uint32_t miterLimit256)
{
    uint8_t *p = GrRecTake(s, 8, GR_OP_LINE_JOIN);
    if (!p)
        return NULL;
    p[1] = join;
    GrPut32(p + 4, miterLimit256);
    return p;
}

// Writes a pattern only for a mono or RGB brush whose pattern pointer is set. Any other brush
// gives an 8-byte record with data length 0 and size 0.
uint8_t *GrRecBrushPattern(DrawingRecordStream *s, const RealizedBrush *b)
{
    int pattern = (b->kind == GR_BRUSH_MONO || b->kind == GR_BRUSH_RGB) && b->pattern;
    uint16_t data = 0;
    if (pattern)
        data = b->kind == GR_BRUSH_RGB ? GR_BRUSH_RGB_BYTES : GR_BRUSH_MONO_BYTES;
    // Six header bytes plus the data, rounded up to 4, in one step: no data gives 9 & ~3 = 8, and
    // 8 data bytes give 17 & ~3 = 16, of which 14 are used.
    uint32_t n = ((uint32_t)data + 9) & ~3u;
    uint8_t *p = GrRecTake(s, n, GR_OP_BRUSH);
    if (!p)
        return NULL;
    // Bit 0x80 says that pattern data follows, 0x01 that it is RGB and 0x40 that hostIcm is set.
    // The last one does not depend on a pattern.
    p[1] = (uint8_t)((pattern ? 0x80 : 0) | (pattern && b->kind == GR_BRUSH_RGB ? 0x01 : 0) | (b->hostIcm ? 0x40 : 0));
    p[2] = pattern ? GR_BRUSH_SIZE : 0;
    p[3] = 1;
    GrPut16(p + 4, data);
    if (data)
        memcpy(p + 6, b->pattern, data);
    return p;
}

// Gathers the font's properties into one bit set. Bold sets two bits, and kind 3 and glyphIndices
// share bit 0x0010, so that bit alone does not tell which of them applied.
static uint16_t GrFontStyle(const GrFontDescription *f)
{
    uint16_t style = 0;
    if (f->italic)
        style |= 0x0001;
    if (f->bold)
        style |= 0x0002 | 0x0020;
    switch (f->kind) {
    case 1: style |= 0x0004; break;
    case 2: style |= 0x0008; break;
    case 3: style |= 0x0010; break;
    case 4: style |= 0x0200; break;
    default: break;
    }
    if (f->glyphIndices)
        style |= 0x0010;
    if (f->vertical)
        style |= 0x0080;
    // Kind 2 is the only one without this bit; kinds not listed in the switch get it too.
    if (f->kind != 2)
        style |= 0x2000;
    return style;
}

// Face name bytes (at most 128) and E, their count rounded up to even.
static uint32_t GrFaceLength(const GrFontDescription *f, uint32_t *even)
{
    // The search is bounded by the array, so a name that fills it needs no terminator.
    uint32_t len = (uint32_t)strnlen(f->faceName, sizeof f->faceName);
    if (len > 128)
        len = 128;
    *even = (len + 1) & ~1u;
    return len;
}

// Fills the fields that both font records keep at the same offsets, from byte 4 on. Bytes 1 to 3
// are left to the caller, and 16 to 19 stay zero.
static void GrFontCommon(uint8_t *p, const GrFontDescription *f, uint16_t n)
{
    GrPut16(p + 4, GrFontStyle(f));
    GrPut16(p + 6, f->weight);
    GrPut16(p + 8, f->escapement);
    GrPut16(p + 10, f->emWidth);
    GrPut16(p + 12, f->emHeight);
    GrPut16(p + 14, n);
    GrPut16(p + 20, f->internalLeading);
    GrPut16(p + 22, f->defaultChar);
}

// The font and device-font records hold the same fields in two arrangements: where the
// charset and pitch go, how many fixed bytes precede the face name.
static uint8_t *GrRecFontRecord(DrawingRecordStream *s, const GrFontDescription *f, uint8_t opcode,
                                uint32_t fixed, uint32_t charsetAt)
{
    uint32_t even;
    uint32_t len = GrFaceLength(f, &even);
    // For a fixed part that is a multiple of 4, this leaves at least two zero bytes after the
    // name. A 6-byte name after 24 fixed bytes gives 34 & ~3 = 32, and an 8-byte one gives 36
    // rather than 32.
    uint32_t n = (even + fixed + 4) & ~3u;
    uint8_t *p = GrRecTake(s, n, opcode);
    if (!p)
        return NULL;
    p[charsetAt] = f->charset;
    p[charsetAt + 1] = f->pitchAndFamily;
    // The length fits 16 bits easily: the longest name with the larger fixed part gives 128 + 32 +
    // 4 = 164.
    GrFontCommon(p, f, (uint16_t)n);
    memcpy(p + fixed, f->faceName, len);
    return p;
}

uint8_t *GrRecFont(DrawingRecordStream *s, const GrFontDescription *f) { return GrRecFontRecord(s, f, GR_OP_FONT, 24, 2); }

uint8_t *GrRecDeviceFont(DrawingRecordStream *s, const GrFontDescription *f)
{
    return GrRecFontRecord(s, f, GR_OP_DEVICE_FONT, 32, 1);
}

// Writes a cell, a position and a character, with an outline only if both the pointer and the byte
// count are nonzero.
uint8_t *GrRecTextPlacementPath(DrawingRecordStream *s, const GrRect *cell, int32_t x, int32_t y,
                                uint16_t ch, const uint8_t *outline, uint32_t outlineBytes)
{
    if (outlineBytes > 0x7FFF0000u)
        return NULL;
    uint32_t n = outline && outlineBytes ? GrRound4(36 + outlineBytes) : 36;
    uint8_t *p = GrRecTake(s, n, GR_OP_PLACEMENT);
    if (!p)
        return NULL;
    GrPut32(p + 4, n);
    GrPutRect(p + 8, cell);
    GrPut32(p + 24, (uint32_t)x);
    GrPut32(p + 28, (uint32_t)y);
    GrPut16(p + 32, ch);
    // One outline byte already rounds the record up to 40, so a length above 36 is a sure sign
    // that an outline is present.
    if (n > 36) {
        p[2] = 0x01;
        memcpy(p + 36, outline, outlineBytes);
    }
    return p;
}

uint8_t *GrRecTextPlacement(DrawingRecordStream *s, const GrRect *cell, int32_t x, int32_t y, uint16_t ch)
{
    return GrRecTextPlacementPath(s, cell, x, y, ch, NULL, 0);
}

// Stores the advances first and the characters after them. A reader finds the characters through
// bit 0x80 of byte 2: set means one advance per character, clear means a single advance.
uint8_t *GrRecGlyphRun(DrawingRecordStream *s, const GrRect *background, int32_t x, int32_t y,
                       const uint16_t *chars, uint16_t count, const int16_t *advances,
                       uint16_t advanceCount)
{
    // Advances are used singly only if their number matches the characters. On a mismatch just the
    // first is written, so the loop below cannot read past the array.
    int perChar = advanceCount == count && count > 1;
    uint32_t advancesWritten = perChar ? count : 1;
    // Three characters with three advances take 36 + 12 = 48 bytes; with one shared advance they
    // take 36 + 8 = 44.
    uint32_t n = GrRound4(36 + 2 * (advancesWritten + count));
    uint8_t *p = GrRecTake(s, n, GR_OP_TEXT_RUN);
    if (!p)
        return NULL;
    if (perChar)
        p[2] = 0x80;
    GrPut32(p + 4, n);
    GrPutRect(p + 8, background);
    GrPut32(p + 24, (uint32_t)x);
    GrPut32(p + 28, (uint32_t)y);
    GrPut16(p + 32, count);
    uint8_t *at = p + 36;
    for (uint32_t i = 0; i < advancesWritten; i++, at += 2)
        GrPut16(at, advances && advanceCount ? (uint16_t)advances[i] : 0);
    for (uint32_t i = 0; i < count; i++, at += 2)
        GrPut16(at, chars[i]);
    return p;
}

// Writes a 64-byte header and, if wanted, the glyph bits. Flag 0x40 suppresses the bitmap even
// when bits are passed; offset and count are then zero and the size checks are skipped.
uint8_t *GrRecGlyphBitmap(DrawingRecordStream *s, int cached, const GrRect *rect, uint8_t flags,
                          uint16_t ch, int32_t refX, int32_t refY, int32_t left, int32_t top,
                          uint32_t width, uint32_t height, const uint8_t *bits, uint32_t reserved,
                          uint32_t count, uint8_t coding)
{
    int withBitmap = bits && count && !(flags & 0x40);
    if (withBitmap && (count > reserved || reserved > 0x7FFF0000u))
        return NULL;
    // The record is sized by reserved, but only count bytes are copied and reported. With reserved
    // 10 and count 7 it is 64 + 12 bytes, the last 5 zero.
    uint32_t n = withBitmap ? 64 + GrRound4(reserved) : 64;
    uint8_t *p = GrRecTake(s, n, cached ? GR_OP_GLYPH_CACHED : GR_OP_GLYPH_UNCACHED);
    if (!p)
        return NULL;
    p[2] = flags;
    GrPut32(p + 4, n);
    GrPutRect(p + 8, rect);
    GrPut32(p + 24, (uint32_t)refX);
    GrPut32(p + 28, (uint32_t)refY);
    GrPut32(p + 32, withBitmap ? 64 : 0);
    GrPut32(p + 36, (uint32_t)left);
    GrPut32(p + 40, (uint32_t)top);
    GrPut32(p + 44, width);
    GrPut32(p + 48, height);
    GrPut32(p + 52, withBitmap ? count : 0);
    GrPut16(p + 60, ch);
    p[62] = coding;
    if (withBitmap)
        memcpy(p + 64, bits, count);
    return p;
}

// The bits are compulsory here, unlike in GrRecGlyphBitmap: empty input, or a count above
// reserved, is refused before any space is taken.
uint8_t *GrRecFontData(DrawingRecordStream *s, uint8_t flags, uint16_t ch, uint32_t width,
                       uint32_t height, const uint8_t *bits, uint32_t reserved, uint32_t count,
                       uint8_t coding)
{
    if (!bits || !count || !reserved || count > reserved || reserved > 0x7FFF0000u)
        return NULL;
    uint32_t n = 28 + GrRound4(reserved);
    uint8_t *p = GrRecTake(s, n, GR_OP_GLYPH_DOWNLOAD);
    if (!p)
        return NULL;
    p[2] = flags;
    GrPut32(p + 4, n);
    GrPut32(p + 8, count);
    GrPut32(p + 12, width);
    GrPut32(p + 16, height);
    GrPut16(p + 24, ch);
    p[26] = coding;
    memcpy(p + 28, bits, count);
    return p;
}

uint8_t *GrRecGlyphPositions(DrawingRecordStream *s, const GrRect *background, uint8_t flags,
                             int32_t x, int32_t y, const GrGlyphPosition *entries, uint16_t count)
{
    // Six bytes per entry: three entries give 36 + 18 = 54, rounded to 56. Even the largest 16-bit
    // count stays well within 32 bits.
    uint32_t n = GrRound4(36 + 6u * count);
    uint8_t *p = GrRecTake(s, n, GR_OP_GLYPH_POSITIONS);
    if (!p)
        return NULL;
    p[2] = flags;
    GrPut32(p + 4, n);
    GrPutRect(p + 8, background);
    GrPut32(p + 24, (uint32_t)x);
    GrPut32(p + 28, (uint32_t)y);
    GrPut16(p + 32, count);
    uint8_t *at = p + 36;
    for (uint16_t i = 0; i < count; i++, at += 6) {
        // Fields are written one by one, so the record does not depend on how GrGlyphPosition is
        // laid out in memory.
        GrPut16(at, (uint16_t)entries[i].dx);
        GrPut16(at + 2, (uint16_t)entries[i].dy);
        GrPut16(at + 4, entries[i].ch);
    }
    return p;
}

uint8_t *GrRecPageBegin(DrawingRecordStream *s, uint32_t width, uint32_t height, uint16_t xdpi,
                        uint16_t ydpi)
{
    uint8_t *p = GrRecTake(s, 16, GR_OP_PAGE_BEGIN);
    if (!p)
        return NULL;
    GrPut32(p + 4, width);
    GrPut32(p + 8, height);
    GrPut16(p + 12, xdpi);
    GrPut16(p + 14, ydpi);
    return p;
}
