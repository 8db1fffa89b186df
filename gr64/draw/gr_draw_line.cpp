// Line attributes: GDI's LINEATTRS and transform into the printer's pen, cap, join and dash
// pattern, and the line records sent when they differ from the page's last ones.
#include "gr_draw.h"
#include "gr_pdev.h"
#include "gr_eng.h"
#include <math.h>
#include <stdlib.h>
#include <string.h>

// Turns a GDI line description into the printer's pen values and writes the line records the page
// still needs. GrDrawLineAttrs fills a LineState: the transform's scale sizes the width and dashes
// of a geometric line, and GrLineDash packs the dash lengths into 32 bits. GrPathLineAttrs then
// compares that LineState with pdev->sent and writes the records whose values changed, so building
// a LineState sends nothing by itself. Only a geometric line can be refused; a cosmetic one whose
// dashes cannot be made is left solid.
int32_t GrDrawXformScale(XFORMOBJ *xform)
{
    XFORML x;
    if (!xform || !g_grEng.XFORMOBJ_iGetXform)
        return -1;
    ULONG kind = g_grEng.XFORMOBJ_iGetXform(xform, &x);
    if (kind == GX_IDENTITY || kind == DDI_ERROR)
        return -1;
    // The scale of each axis is the length of its row; a line keeps one width only when both
    // agree and the axes stay at right angles (a rotation keeps the width).
    double sx = sqrt((double)x.eM11 * x.eM11 + (double)x.eM12 * x.eM12);
    double sy = sqrt((double)x.eM21 * x.eM21 + (double)x.eM22 * x.eM22);
    double shear = (double)x.eM11 * x.eM21 + (double)x.eM12 * x.eM22;
    // The scales are compared in whole eighths, so 2.0 and 2.1 (both 16) count as equal and give
    // 4.1 x 128 + 0.5, which is 525.
    if ((int64_t)(sx * 8) != (int64_t)(sy * 8) || (int64_t)(shear * 8) != 0)
        return 0;
    // Rounded: a rotation's elements are not exact in single precision.
    double s = (sx + sy) * 128 + 0.5;
    return s > 0x7FFFFFFF ? 0x7FFFFFFF : (int32_t)s;
}

static uint16_t GrLineClamp16(int64_t v) { return (uint16_t)(v < 1 ? 1 : v > 0xFFFF ? 0xFFFF : v); }

// Dash lengths (n entries, in pixels) into the 32-bit pattern, its unit and phase; FALSE when
// the pattern cannot be drawn (a geometric line then fails). *solid for a line left solid.
static BOOL GrLineDash(int32_t *len, uint32_t n, uint32_t gap, int geometric, LineState *out, int *solid)
{
    *solid = 0;
    uint64_t sum = 0;
    for (uint32_t i = 0; i < n; i++)
        sum += (uint32_t)len[i];
    if (sum == 0) {
        *solid = 1;
        return TRUE;
    }
    out->phase = (uint16_t)((uint64_t)gap * 32 / sum);
    // A zero entry takes its neighbour's length: 0, 6 becomes 6, 6. Reading len[n - 2] needs at
    // least two entries, which the caller has checked.
    for (uint32_t i = 0; i + 1 < n; i++)
        if (len[i] == 0)
            len[i] = len[i + 1];
    if (len[n - 1] == 0)
        len[n - 1] = len[n - 2];
    uint64_t total = 0;
    for (uint32_t i = 0; i < n; i++)
        total += (uint32_t)len[i];
    if (total == 0) {
        *solid = 1;
        return TRUE;
    }
    if (total > 32) {
        // A pattern longer than 32 pixels is shrunk to 32 bits of unit pixels each. Lengths 60 and
        // 40 give unit 3 and 19 + 12 bits; the missing bit goes to the first entry, so the pattern
        // is 20 ones and 12 zeros.
        uint64_t unit = total / 32;
        // The pen record takes the unit as one byte, hence the limit of 255.
        if (unit > 255) {
            if (geometric)
                return FALSE;
            unit = 255;
        }
        out->dashUnit = (uint16_t)unit;
        uint32_t s = 0;
        for (uint32_t i = 0; i < n; i++) {
            uint32_t v = (uint8_t)((uint64_t)(uint32_t)len[i] * 32 / total);
            // No entry may vanish, so a share of 0 becomes 1. With many short entries this can
            // push the sum past 32, which the test below catches.
            len[i] = (int32_t)(v ? v : 1);
            s += (uint32_t)len[i];
        }
        if (s > 32) {
            if (geometric)
                return FALSE;
            *solid = 1;
            return TRUE;
        }
        for (uint32_t i = 0; s < 32; i = (i + 1) % n, s++)
            len[i]++;
        uint32_t others = 0;
        for (uint32_t i = 0; i + 1 < n; i++)
            others += (uint32_t)len[i];
        len[n - 1] = (int32_t)(uint8_t)(32 - others);
        total = 32;
    } else {
        out->dashUnit = 1;
    }
    // A short pattern is repeated r times and the m bits left over are spread one per entry.
    // Lengths 3, 2 give r = 6 and m = 2, so the runs are 4, 3, 3, 2, 3, 2 and so on, 32 bits in
    // all.
    uint32_t r = (uint32_t)(32 / total), m = (uint32_t)(32 % total);
    int32_t *work = len;
    int32_t *repeated = NULL;
    if (r > 1 && (repeated = (int32_t *)malloc(((size_t)n * r + 1) * sizeof(int32_t))) != NULL) {
        for (uint32_t i = 0; i < n; i++)
            for (uint32_t k = 0; k < r; k++)
                repeated[i + k * n] = len[i];
        n *= r;
        r = 1;
        for (uint32_t i = 0; i < n; i++)
            repeated[i] += (int32_t)(m / n + (i < m % n ? 1 : 0));
        m = 0;
        work = repeated;
    }
    uint32_t pattern = 0;
    int32_t left = (int32_t)m;
    // Even entries are drawn and odd ones are gaps. Without the repeated array, r and left
    // lengthen the runs here instead: 3, 2 then gives 19 ones and 13 zeros.
    for (uint32_t i = 0; i < n; i += 2) {
        uint32_t ones = (uint32_t)work[i] * r + (left-- > 0 ? 1 : 0);
        for (uint32_t k = 0; k < ones && k < 64; k++)
            pattern = pattern << 1 | 1;
        if (i + 1 < n) {
            uint32_t zeros = (uint32_t)work[i + 1] * r + (left-- > 0 ? 1 : 0);
            for (uint32_t k = 0; k < zeros && k < 64; k++)
                pattern <<= 1;
        }
    }
    // Bits still left extend the last run, so the pattern fills all 32 bits.
    while (left-- > 0)
        pattern = pattern << 1 | (pattern & 1);
    out->dash = pattern;
    free(repeated);
    return TRUE;
}

BOOL GrDrawLineAttrs(PdevState *pdev, const LINEATTRS *line, uint32_t penColor, XFORMOBJ *xform,
                     LineState *out, int *geometric)
{
    memset(out, 0, sizeof *out);
    out->dash = 0xFFFFFFFF;
    out->dashUnit = 1;
    int geo = (line->fl & LA_GEOMETRIC) != 0;
    *geometric = geo;
    int32_t scale = -1;
    if (geo) {
        float wf = line->elWidth.e;
        // The value is limited before the conversion, because converting a float outside the
        // integer's range is undefined.
        int64_t w = wf > 1e9f ? 1000000000 : wf < -1e9f ? -1000000000 : (int64_t)wf;
        scale = GrDrawXformScale(xform);
        // A width below 1 becomes one pixel whatever the transform. Otherwise the scale is in
        // 256ths: width 3 at scale 384 (1.5) gives 1152 >> 8, which is 4.
        if (w < 1)
            out->width = 1;
        else if (scale == -1)
            out->width = GrLineClamp16(w);
        else if (scale == 0)
            return FALSE;
        else
            out->width = GrLineClamp16((w * scale) >> 8);
        out->join = line->iJoin == JOIN_BEVEL ? 1 : line->iJoin == JOIN_MITER ? 2 : 0;
        out->cap = line->iEndCap == ENDCAP_SQUARE ? 2 : line->iEndCap == ENDCAP_BUTT ? 1 : 0;
    } else {
        out->width = 1;
    }
    int styled = geo || (line->fl & LA_STYLED);
    if (styled) {
        float limit = line->eMiterLimit;
        // Written as a negated test so that a NaN limit also ends up at 32767.
        if (!(limit <= 32767.0f))
            limit = 32767.0f;
        if (limit < 1.0f)
            limit = 1.0f;
        out->miterLimit = (uint32_t)(limit * 256);
    } else {
        out->miterLimit = 2560;
    }
    out->penColor = penColor;
    if (!styled || line->cstyle < 1 || !line->pstyle)
        return TRUE;
    // Dashes are made only for one-pixel lines. A cosmetic line has width 1 here, so only a wide
    // geometric line fails.
    if (out->width != 1)
        return FALSE;
    uint32_t n = line->cstyle;
    if (n <= 1)
        return TRUE;
    // Pixels per cosmetic style unit: a resolution of 600 gives 12. Below 50 it is 0, the lengths
    // become 0 and the line stays solid.
    uint32_t unit = pdev->resolution / 50;
    const FLOAT_LONG *style = line->pstyle;
    uint32_t gap = 0;
    if (line->fl & LA_STARTGAP) {
        gap = geo ? (uint8_t)(int32_t)style[0].e : (uint8_t)style[0].l;
        style++;
        if (--n <= 1)
            return TRUE;
    }
    // GrLineDash rewrites the lengths in place, so it gets a copy and GDI's array stays untouched.
    int32_t *len = (int32_t *)malloc(n * sizeof(int32_t));
    if (!len)
        return geo ? FALSE : TRUE;
    for (uint32_t i = 0; i < n; i++) {
        int64_t v;
        if (geo) {
            float e = style[i].e;
            v = e > 1e6f ? 1000000 : e < 0 ? 0 : (int64_t)e;
            if (scale > 0)
                v = (v * scale) >> 8;
        } else {
            v = (int64_t)(style[i].l < 0 ? 0 : style[i].l) * unit;
        }
        len[i] = (int32_t)(v > 0x7FFFFF ? 0x7FFFFF : v);
    }
    int solid;
    // GrLineDash may change the unit and phase before it settles on a solid line; working on a
    // copy keeps those changes out of *out.
    LineState dashed = *out;
    BOOL ok = GrLineDash(len, n, gap, geo, &dashed, &solid);
    free(len);
    if (!ok)
        return FALSE;
    if (!solid)
        *out = dashed;
    return TRUE;
}

BOOL GrPathLineAttrs(PdevState *pdev, const LineState *l)
{
    SentDrawState *s = &pdev->sent;
    DrawingRecordStream *stream = &pdev->stream;
    // Each value is remembered only after its record is written, and lineValid is set only at the
    // end. A failure on a page with nothing valid yet therefore makes the next call send all the
    // records again.
    int all = !s->lineValid;
    if (all || l->width != s->width || l->dash != s->dash || l->dashUnit != s->dashUnit) {
        if (!GrRecPen(stream, l->width, l->dash, (uint8_t)l->dashUnit))
            return FALSE;
        s->width = l->width;
        s->dash = l->dash;
        s->dashUnit = l->dashUnit;
    }
    if (all || l->phase != (uint8_t)s->phase) {
        if (!GrRecDashOffset(stream, (uint8_t)l->phase))
            return FALSE;
        s->phase = l->phase;
    }
    if (all || l->cap != (uint8_t)s->cap) {
        if (!GrRecLineCap(stream, (uint8_t)l->cap))
            return FALSE;
        s->cap = l->cap;
    }
    if (all || l->join != (uint8_t)s->join || l->miterLimit != s->miterLimit) {
        if (!GrRecLineJoin(stream, (uint8_t)l->join, l->miterLimit))
            return FALSE;
        s->join = l->join;
        s->miterLimit = l->miterLimit;
    }
    s->lineValid = 1;
    return TRUE;
}
