// Run-length coding of glyph bitmaps. Glyphs are mostly zero bytes with short runs of ink:
// zero bytes are only counted (in the unit that follows them), equal bytes repeated, the rest
// copied as literals. Trailing zero bytes are not coded at all.
#include "gr_text.h"
#include <string.h>

// Writes an extension value: bytes of 255 while the rest is 255 or more, then the rest.
static int GrGlyphRleExtend(uint8_t *out, uint32_t *p, uint32_t limit, uint32_t value)
{
    for (;;) {
        if (*p >= limit)
            return 0;
        uint8_t b = value >= 255 ? 255 : (uint8_t)value;
        out[(*p)++] = b;
        if (b < 255)
            return 1;
        value -= 255;
    }
}

// Where a literal starting at s (a non-zero byte) ends: before a stretch of four equal bytes,
// before three equal bytes followed by a zero byte, before a zero byte, or at the input's end.
static uint32_t GrGlyphRleLiteralEnd(const uint8_t *data, uint32_t length, uint32_t s)
{
    uint32_t t = s, i = 0;
    for (uint32_t at = s + 1; at < length; at++) {
        uint8_t b = data[at];
        if (b == data[t]) {
            if (++i == 3)
                return t;
            continue;
        }
        if (b == 0)
            return i == 2 ? t : at;
        t = at;
        i = 0;
    }
    return length;
}

int32_t GrGlyphCompressRle(const uint8_t *data, uint32_t length, uint8_t *out, uint32_t limit)
{
    if (!data || (!out && limit))
        return -1;
    uint32_t q = 0, p = 0;
    for (;;) {
        uint32_t z = 0;
        while (q < length && data[q] == 0) {
            q++;
            z++;
        }
        if (q >= length)
            break;
        uint32_t s = q, r = 0;
        while (s + 1 + r < length && data[s + 1 + r] == data[s])
            r++;
        int repeat = r >= 2;
        uint32_t field, literal = 0;
        if (repeat) {
            field = r - 1;
            q = s + r + 1;
        } else {
            uint32_t end = GrGlyphRleLiteralEnd(data, length, s);
            literal = end - s;
            field = literal - 1;
            q = end;
        }
        if (p >= limit)
            return -1;
        out[p++] = (uint8_t)((repeat ? 0x80 : 0) | (z < 15 ? z : 15) << 3 | (field < 7 ? field : 7));
        if (z >= 15 && !GrGlyphRleExtend(out, &p, limit, z - 15))
            return -1;
        if (field >= 7 && !GrGlyphRleExtend(out, &p, limit, field - 7))
            return -1;
        if (repeat) {
            if (p >= limit)
                return -1;
            out[p++] = data[s];
        } else {
            if (literal > limit - p)
                return -1;
            memcpy(out + p, data + s, literal);
            p += literal;
        }
        if (p > 0x7FFFFFFFu)
            return -1;
    }
    return (int32_t)p;
}

uint32_t GrGlyphCompress(PdevState *, const uint8_t *bits, uint8_t *out, uint32_t limit, uint32_t rows,
                         uint32_t rowBytes)
{
    uint64_t n = (uint64_t)rows * rowBytes;
    if (n > 0x7FFFFFFFu)
        return 0;
    int32_t m = GrGlyphCompressRle(bits, (uint32_t)n, out, limit);
    return m < 0 ? 0 : (uint32_t)m;
}
