// Fixed-point number text of the numeric edits and the message texts.
#include "ctl_fixed.h"
#include "res.h"
#include "unit.h"
#include <stdio.h>

// Converts scaled integers to text and back. Both directions take their digit count from
// CtlScaleDecimals and their decimal mark from the same language check, so text must be read with
// the scale and context it was written with.
int CtlScaleDecimals(int32_t scale)
{
    int n = 0;
    while (scale > 1) {
        scale /= 10;
        n++;
    }
    return n;
}

void CtlFormatFixedPoint(wchar_t *buffer, int32_t scale, int32_t value, DriverContext *ctx)
{
    if (!buffer)
        return;
    int n = CtlScaleDecimals(scale);
    // Also keeps n within the kPowers table; other scales print the raw integer.
    if (n < 1 || n > 4) {
        _snwprintf(buffer, CTL_FIXED_TEXT_CHARS, L"%ld", (long)value);
        buffer[CTL_FIXED_TEXT_CHARS - 1] = 0;
        return;
    }
    // Sign and magnitude, so a negative value between -1 and 0 keeps its sign and the fraction
    // is never a negative remainder.
    static const int64_t kPowers[5] = {1, 10, 100, 1000, 10000};
    // Widened first, because negating INT32_MIN would overflow 32 bits.
    int64_t v = value;
    const wchar_t *sign = v < 0 ? L"-" : L"";
    if (v < 0)
        v = -v;
    // The width n zero-pads the fraction: -5 at scale 100 gives "-0.05".
    _snwprintf(buffer, CTL_FIXED_TEXT_CHARS, L"%ls%lld.%0*lld", sign, (long long)(v / kPowers[n]), n,
               (long long)(v % kPowers[n]));
    buffer[CTL_FIXED_TEXT_CHARS - 1] = 0;
    if (ctx && UnitUsesDecimalComma(ctx))
        ResDecimalPointToComma(buffer);
}

int32_t CtlParseNumber(const wchar_t *text, int32_t scale, DriverContext *ctx)
{
    if (!text)
        return 0;
    wchar_t mark = ctx && UnitUsesDecimalComma(ctx) ? L',' : L'.';
    int n = CtlScaleDecimals(scale);
    if (n > 9)
        n = 9;
    const int64_t kLimit = (int64_t)INT32_MAX + 1; // the magnitude of INT32_MIN
    int negative = 0;
    const wchar_t *p = text;
    while (*p && !(*p >= L'0' && *p <= L'9')) {
        if (*p == L'-')
            negative = 1;
        p++;
    }
    if (!*p)
        return 0;
    int64_t v = 0;
    for (; *p >= L'0' && *p <= L'9'; p++)
        if ((v = v * 10 + (*p - L'0')) > kLimit)
            v = kLimit;
    int taken = 0;
    // Another mark ends the number: "1.5" at scale 10 in a decimal-comma language gives 10.
    if (*p == mark)
        for (p++; taken < n && *p >= L'0' && *p <= L'9'; p++, taken++)
            if ((v = v * 10 + (*p - L'0')) > kLimit)
                v = kLimit;
    // "2.5" at scale 100 arrives as 25 and becomes 250.
    for (; taken < n; taken++)
        if ((v *= 10) > kLimit)
            v = kLimit;
    if (negative)
        return (int32_t)(-v < INT32_MIN ? INT32_MIN : -v);
    return (int32_t)(v > INT32_MAX ? INT32_MAX : v);
}
