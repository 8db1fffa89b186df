// Span lists of clip regions and the integer geometry of rotated text (sines, cosines and
// angles by table).
#include "gr_draw.h"
#include "gr_pdev.h"
#include "gr_eng.h"
#include <string.h>

// sin(d degrees) x 16384 for d = 0 to 90 (entry 21 as the printer's own table has it).
static const int32_t kGrSin[91] = {
    0, 286, 572, 857, 1143, 1428, 1713, 1997, 2280, 2563, 2845, 3126,
    3406, 3686, 3964, 4240, 4516, 4790, 5063, 5334, 5604, 5871, 6138, 6402,
    6664, 6924, 7182, 7438, 7692, 7943, 8192, 8438, 8682, 8923, 9162, 9397,
    9630, 9860, 10087, 10311, 10531, 10749, 10963, 11174, 11381, 11585, 11786, 11982,
    12176, 12365, 12551, 12733, 12911, 13085, 13255, 13421, 13583, 13741, 13894, 14044,
    14189, 14330, 14466, 14598, 14726, 14849, 14968, 15082, 15191, 15296, 15396, 15491,
    15582, 15668, 15749, 15826, 15897, 15964, 16026, 16083, 16135, 16182, 16225, 16262,
    16294, 16322, 16344, 16362, 16374, 16382, 16384,
};

// tan(i / 10 degrees) x 32767 for i = 0 to 449, then 0.
static const int16_t kGrTan[451] = {
    0, 57, 114, 172, 229, 286, 343, 400, 458, 515, 572, 629, 686, 744, 801,
    858, 915, 973, 1030, 1087, 1144, 1202, 1259, 1316, 1373, 1431, 1488, 1545, 1603, 1660,
    1717, 1775, 1832, 1889, 1947, 2004, 2062, 2119, 2176, 2234, 2291, 2349, 2406, 2464, 2521,
    2579, 2636, 2694, 2752, 2809, 2867, 2924, 2982, 3040, 3097, 3155, 3213, 3271, 3328, 3386,
    3444, 3502, 3560, 3618, 3675, 3733, 3791, 3849, 3907, 3965, 4023, 4081, 4139, 4198, 4256,
    4314, 4372, 4430, 4489, 4547, 4605, 4663, 4722, 4780, 4839, 4897, 4956, 5014, 5073, 5131,
    5190, 5248, 5307, 5366, 5425, 5483, 5542, 5601, 5660, 5719, 5778, 5837, 5896, 5955, 6014,
    6073, 6132, 6191, 6251, 6310, 6369, 6429, 6488, 6547, 6607, 6667, 6726, 6786, 6845, 6905,
    6965, 7025, 7084, 7144, 7204, 7264, 7324, 7384, 7444, 7505, 7565, 7625, 7685, 7746, 7806,
    7867, 7927, 7988, 8048, 8109, 8170, 8231, 8291, 8352, 8413, 8474, 8535, 8596, 8657, 8719,
    8780, 8841, 8903, 8964, 9026, 9087, 9149, 9210, 9272, 9334, 9396, 9458, 9520, 9582, 9644,
    9706, 9768, 9831, 9893, 9955, 10018, 10080, 10143, 10206, 10269, 10331, 10394, 10457, 10520, 10583,
    10647, 10710, 10773, 10837, 10900, 10964, 11027, 11091, 11155, 11219, 11283, 11347, 11411, 11475, 11539,
    11603, 11668, 11732, 11797, 11861, 11926, 11991, 12056, 12121, 12186, 12251, 12316, 12382, 12447, 12513,
    12578, 12644, 12709, 12775, 12841, 12907, 12973, 13040, 13106, 13172, 13239, 13305, 13372, 13439, 13506,
    13573, 13640, 13707, 13774, 13841, 13909, 13976, 14044, 14112, 14180, 14247, 14316, 14384, 14452, 14520,
    14589, 14657, 14726, 14795, 14864, 14933, 15002, 15071, 15140, 15210, 15280, 15349, 15419, 15489, 15559,
    15629, 15699, 15770, 15840, 15911, 15982, 16052, 16123, 16194, 16266, 16337, 16408, 16480, 16552, 16624,
    16696, 16768, 16840, 16912, 16985, 17057, 17130, 17203, 17276, 17349, 17423, 17496, 17570, 17643, 17717,
    17791, 17865, 17939, 18014, 18088, 18163, 18238, 18313, 18388, 18463, 18539, 18614, 18690, 18766, 18842,
    18918, 18994, 19071, 19147, 19224, 19301, 19378, 19456, 19533, 19611, 19688, 19766, 19844, 19923, 20001,
    20080, 20158, 20237, 20316, 20396, 20475, 20555, 20634, 20714, 20795, 20875, 20955, 21036, 21117, 21198,
    21279, 21361, 21442, 21524, 21606, 21688, 21770, 21853, 21936, 22019, 22102, 22185, 22268, 22352, 22436,
    22520, 22604, 22689, 22774, 22859, 22944, 23029, 23115, 23200, 23286, 23372, 23459, 23545, 23632, 23719,
    23807, 23894, 23982, 24070, 24158, 24246, 24335, 24424, 24513, 24602, 24692, 24781, 24872, 24962, 25052,
    25143, 25234, 25325, 25417, 25508, 25600, 25693, 25785, 25878, 25971, 26064, 26158, 26251, 26345, 26440,
    26534, 26629, 26724, 26819, 26915, 27011, 27107, 27204, 27300, 27397, 27495, 27592, 27690, 27788, 27887,
    27986, 28085, 28184, 28284, 28384, 28484, 28584, 28685, 28787, 28888, 28990, 29092, 29194, 29297, 29400,
    29504, 29607, 29711, 29816, 29920, 30025, 30131, 30237, 30343, 30449, 30556, 30663, 30770, 30878, 30986,
    31095, 31204, 31313, 31422, 31532, 31643, 31753, 31865, 31976, 32088, 32200, 32313, 32426, 32539, 32653,
    0,
};

// Writes one span as row, first column and last column: 12 bytes when wide, else 6. The narrow
// form cuts the values to 16 bits, so the caller must choose wide for larger coordinates.
static void GrSpanPut(uint8_t *p, int wide, int32_t y, int32_t left, int32_t right)
{
    if (wide) {
        memcpy(p, &y, 4);
        memcpy(p + 4, &left, 4);
        memcpy(p + 8, &right, 4);
    } else {
        int16_t v[3] = {(int16_t)y, (int16_t)left, (int16_t)right};
        memcpy(p, v, 6);
    }
}

uint8_t *GrRecSpansFromClipObj(PdevState *pdev, CLIPOBJ *clip, const RECTL *target)
{
    if (!clip || !target || !g_grEng.CLIPOBJ_cEnumStart || !g_grEng.CLIPOBJ_bEnum)
        return NULL;
    // The target alone decides the width, because the spans are cut to it before they are stored.
    int wide = target->left > 32767 || target->top > 32767 || target->right > 32767 || target->bottom > 32767 ||
               target->left < -32768 || target->top < -32768;
    uint32_t spanBytes = wide ? 12 : 6;
    uint8_t *buffer = (uint8_t *)GrPoolAlloc(pdev->pool, (size_t)GR_SPANS_MAX * spanBytes);
    if (!buffer)
        return NULL;
    GrRect bounds = {target->left, target->top, target->right, target->bottom};
    // Spans are kept inside the target rectangle: the region may reach beyond the drawing.
    int32_t tx0 = target->left < target->right ? target->left : target->right;
    int32_t tx1 = target->left < target->right ? target->right : target->left;
    int32_t ty0 = target->top < target->bottom ? target->top : target->bottom;
    int32_t ty1 = target->top < target->bottom ? target->bottom : target->top;
    uint32_t count = 0, records = 0;
    uint8_t *last = NULL;
    uint8_t wideFlag = wide ? GR_SPANS_WIDE : 0;
    // Laid out like the engine's ENUMRECTS, a count followed by the rectangles, with room for 20
    // in one call.
    struct {
        ULONG c;
        RECTL r[20];
    } rects;
    g_grEng.CLIPOBJ_cEnumStart(clip, FALSE, CT_RECTANGLES, CD_ANY, 0);
    BOOL more;
    do {
        // Cleared first, so a call that stores nothing adds no spans from the batch before.
        rects.c = 0;
        more = g_grEng.CLIPOBJ_bEnum(clip, sizeof rects, (ULONG *)&rects);
        for (ULONG i = 0; i < rects.c && i < 20; i++) {
            RECTL r = rects.r[i];
            int32_t x0 = r.left < r.right ? r.left : r.right, x1 = r.left < r.right ? r.right : r.left;
            int32_t y0 = r.top < r.bottom ? r.top : r.bottom, y1 = r.top < r.bottom ? r.bottom : r.top;
            if (x0 < tx0) x0 = tx0;
            if (x1 > tx1) x1 = tx1;
            if (y0 < ty0) y0 = ty0;
            if (y1 > ty1) y1 = ty1;
            // GDI's right edge is exclusive and a span's last column is inclusive. With a target
            // from 100 to 200, a rectangle from 50 to 150 gives columns 100 to 149.
            int32_t lastX = x1 - 1 < 0 ? 0 : x1 - 1;
            // One span per row, bottom row excluded; rows above 0 are skipped, and a rectangle
            // wholly outside the target gives an empty range and no span.
            for (int32_t y = y0 < 0 ? 0 : y0; y < y1 && x0 < x1; y++) {
                // A full buffer is sent only when one more span arrives. Some span is thus always
                // left for the record after the loop, the one that carries GR_SPANS_LAST:
                // GR_SPANS_MAX + 1 spans make a first record and a closing one with a single span.
                if (count == GR_SPANS_MAX) {
                    last = GrRecSpans(&pdev->stream, buffer, count * spanBytes,
                                      (uint8_t)((records ? GR_SPANS_MIDDLE : GR_SPANS_FIRST) | wideFlag), &bounds);
                    if (!last) {
                        GrPoolFree(pdev->pool, buffer);
                        return NULL;
                    }
                    records++;
                    count = 0;
                }
                GrSpanPut(buffer + (size_t)count * spanBytes, wide, y, x0, lastX);
                count++;
            }
        }
    } while (more);
    // A region that fits one record gets both the first and the last flag. With no span at all
    // nothing is written and last stays null, so a caller cannot tell an empty region from a
    // failed record by the result.
    if (count)
        last = GrRecSpans(&pdev->stream, buffer, count * spanBytes,
                          (uint8_t)((records ? GR_SPANS_MIDDLE : GR_SPANS_FIRST) | GR_SPANS_LAST | wideFlag), &bounds);
    GrPoolFree(pdev->pool, buffer);
    return last;
}

// Sine of n + 90 x q degrees, times 16384, for n of 0 or more. Whole quarter turns move from n to
// q; an odd q reads the table backwards and bit 1 of q changes the sign. For 210 degrees n is 30
// and q is 2, giving -8192.
static int32_t GrGeoSinQ(int32_t n, int32_t q)
{
    while (n > 89) {
        n -= 90;
        q++;
    }
    int32_t v = (q & 1) ? kGrSin[90 - n] : kGrSin[n];
    return (q & 2) ? -v : v;
}

// The table needs an angle that is not negative, so the sign is taken out first: sin(-d) is
// -sin(d).
int32_t GrGeoSin(int32_t degrees) { return degrees < 0 ? -GrGeoSin(-degrees) : GrGeoSinQ(degrees, 0); }
// The cosine is the sine a quarter turn further on, hence q = 1, and its sign does not depend on
// that of the angle: 60 degrees reads entry 30, 8192.
int32_t GrGeoCos(int32_t degrees) { return GrGeoSinQ(degrees < 0 ? -degrees : degrees, 1); }

// Searches kGrTan between a and b for the tangent t and returns the lower end of the last bracket,
// in tenths of a degree. The table must rise over the range searched. An exact match ends one
// entry below: t = 18918, entry 300, gives 299, which the caller's rounding absorbs.
int32_t GrGeoAtanTable(int32_t a, int32_t b, int32_t t)
{
    for (int guard = 0; guard < 64; guard++) {
        int32_t d = a - b;
        if (d < 0)
            d = -d;
        if (d < 2)
            break;
        // Probes at three quarters, one half and one quarter of the range leave about a quarter of
        // it after each pass. While the ends are at least 2 apart the probes stay below b, so
        // entry 450, which breaks the rising order, is not read.
        int32_t g = (a + 3 * b) >> 2;
        if (kGrTan[g] < t) {
            a = g;
            continue;
        }
        int32_t h = (a + b) >> 1;
        if (kGrTan[h] < t) {
            a = h;
            b = g;
            continue;
        }
        int32_t q = (b + 3 * a) >> 2;
        if (kGrTan[q] < t) {
            a = q;
            b = h;
        } else {
            b = q;
        }
    }
    return a;
}

int32_t GrGeoAtan(int32_t x0, int32_t y0)
{
    // Only the low 16 bits of each coordinate are used, so callers must pass values that fit a
    // signed 16-bit number. The point 0, 0 gives 0 degrees.
    int32_t x = (int16_t)x0, y = (int16_t)y0;
    if (y == 0)
        return x < 0 ? 180 : 0;
    if (x == 0)
        return y < 0 ? -90 : 90;
    // The vector is turned by quarter turns until both parts are positive, and base holds the
    // angle to add back. For (-1, 1) base is 90 and the turned vector is (1, 1), so the result is
    // 135.
    int32_t base;
    if (y > 0 && x > 0) {
        base = 0;
    } else if (y > 0) {
        base = 90;
        int32_t t = x;
        x = y;
        y = -t;
    } else if (x > 0) {
        base = -90;
        int32_t t = x;
        x = -y;
        y = t;
    } else {
        base = -180;
        x = -x;
        y = -y;
    }
    if (x == y)
        return 45 + base;
    // Both parts grow by the same whole factor, the largest that keeps them within 32767, so their
    // ratio is unchanged.
    int32_t k = 32767 / x < 32767 / y ? 32767 / x : 32767 / y;
    x *= k;
    y *= k;
    int swapped = 0;
    // The table stops below 45 degrees. A steeper vector is mirrored at the diagonal and its angle
    // taken from 90 degrees (900 tenths) afterwards.
    if (y > x) {
        int32_t t = x;
        x = y;
        y = t;
        swapped = 1;
    }
    // The tangent in the table's scale of 32767. For (100, 58), k is 327 and t is 19005, which
    // lies between entries 301 and 302.
    int32_t t = MulDiv(y, 32767, x);
    int32_t a = GrGeoAtanTable(0, 450, t);
    if (swapped)
        a = 900 - a;
    // Tenths are rounded to whole degrees: 301 gives 30, and the mirrored vector (58, 100) has 599
    // and gives 60.
    return (a + 5) / 10 + base;
}

int32_t GrGeoMulFloat(float value, int32_t factor)
{
    // Multiplied in double and limited to the 32-bit range before the conversion, which drops the
    // fraction: 1.5 x 3 gives 4.
    double v = (double)value * factor;
    if (v > 2147483647.0)
        return 0x7FFFFFFF;
    if (v < -2147483648.0)
        return (int32_t)0x80000000;
    return (int32_t)v;
}
