// Length conversions. Intermediate products are 64-bit so no input can overflow them; results
// are cut to 32 bits like the values they come from.
#include "unit.h"
#include "sys_upper.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "dlg_types.h"
#include "rule.h"

uint32_t UnitInchToMm(uint32_t v)
{
    uint64_t x = (uint64_t)v * 254 / 100;
    // Round up until the value converts back to at least what was given.
    while (x * 100 / 254 < v)
        x++;
    return (uint32_t)x;
}

uint32_t UnitMmToInch(uint32_t v)
{
    return (uint32_t)((uint64_t)v * 100 / 254);
}

uint32_t UnitDotsTo10thMm(uint32_t a, uint32_t r)
{
    if (r == 0)
        return 0;
    return (uint32_t)((uint64_t)(a / r) * 254 + (uint64_t)(a % r) * 254 / r);
}

uint32_t UnitDotsTo100thInch(uint32_t a, uint32_t r)
{
    // Multiply first: dividing the resolution by 100 first fails below 100 dpi and is wrong at
    // resolutions that are not multiples of 100.
    if (r == 0)
        return 0;
    return (uint32_t)((uint64_t)a * 100 / r);
}

uint32_t Unit10thMmToDots(uint32_t a, uint32_t r)
{
    return (uint32_t)((uint64_t)r * (a / 254) + (uint64_t)r * (a % 254) / 254);
}

uint32_t Unit100thInchToDots(uint32_t a, uint32_t r)
{
    return (uint32_t)((uint64_t)a * r / 100);
}

uint32_t UnitRescaleDots(uint32_t a, uint32_t from, uint32_t to)
{
    if (from == 0 || to == 0)
        return 0;
    return (uint32_t)((uint64_t)to * (a / from) + (uint64_t)to * (a % from) / from);
}

static uint64_t UnitTo1200(int unit, uint32_t v)
{
    return unit == UNIT_10TH_MM ? (uint64_t)1200 * (v / 254) + (uint64_t)1200 * (v % 254) / 254
                                : (uint64_t)v * 12;
}

static uint64_t UnitFrom1200(int unit, uint64_t n)
{
    return unit == UNIT_10TH_MM ? n / 1200 * 254 + n % 1200 * 254 / 1200 : n * 100 / 1200;
}

uint32_t UnitToDots(int unit, uint32_t value, uint32_t r)
{
    if (unit != UNIT_10TH_MM && unit != UNIT_100TH_INCH)
        return 0;
    uint64_t n = UnitTo1200(unit, value);
    while (n != 0 && (UnitFrom1200(unit, n) > value || (n & 1)))
        n--;
    if (n > UINT32_MAX)
        n = UINT32_MAX - 1;
    return UnitRescaleDots((uint32_t)n, 1200, r);
}

uint32_t UnitFromDots(int unit, uint32_t dots, uint32_t r)
{
    if ((unit != UNIT_10TH_MM && unit != UNIT_100TH_INCH) || r == 0)
        return 0;
    uint64_t c = (uint64_t)1200 * (dots / r) + (uint64_t)1200 * (dots % r) / r;
    uint64_t i = UnitFrom1200(unit, c);
    // The truncated value is at most a step or two below the answer.
    while (UnitTo1200(unit, (uint32_t)i) < c && i < UINT32_MAX)
        i++;
    return (uint32_t)i;
}

int UnitGetDisplayKind(DriverContext *ctx)
{
    return UnitIsMetric(ctx) ? UNIT_10TH_MM : UNIT_100TH_INCH;
}

int32_t UnitDotsToDisplay(DriverContext *ctx, uint16_t item, int32_t value)
{
    if (item)
        value = (int32_t)ItmGetValue(ctx, item);
    if (value < 0)
        return 0;
    return (int32_t)UnitFromDots(UnitGetDisplayKind(ctx), (uint32_t)value, 1200);
}

int32_t UnitDisplayToDots(DriverContext *ctx, uint16_t item, int32_t value)
{
    if (value < 0)
        return 0;
    int32_t dots = (int32_t)UnitToDots(UnitGetDisplayKind(ctx), (uint32_t)value, 1200);
    if (item)
        ItmSetValue(ctx, item, (ItmRaw)(uint32_t)dots);
    return dots;
}

// A range of 1200-dpi counts in display units, rounded inward: the minimum goes up when it
// converts back below the limit, the maximum down when it converts back above it.
static void UnitRangeToDisplay(DriverContext *ctx, uint32_t lo, uint32_t hi, int32_t *outMin,
                               int32_t *outMax)
{
    int unit = UnitGetDisplayKind(ctx);
    uint32_t mn = UnitFromDots(unit, lo, 1200), mx = UnitFromDots(unit, hi, 1200);
    if (UnitToDots(unit, mn, 1200) < lo)
        mn++;
    if (UnitToDots(unit, mx, 1200) > hi && mx > 0)
        mx--;
    if (outMin)
        *outMin = (int32_t)mn;
    if (outMax)
        *outMax = (int32_t)mx;
}

int UnitGetFreeSizeLimits(DriverContext *ctx, uint16_t item, int32_t *outMin, int32_t *outMax)
{
    int first;
    if (item == ITEM_wdmFreeSizeWidth)
        first = MI_MIN_WIDTH;
    else if (item == ITEM_wdmFreeSizeLength)
        first = MI_MIN_LENGTH;
    else
        return 0;
    if (!ctx || !ctx->model)
        return 0;
    uint32_t lo = (uint32_t)ctx->model->slot[first], hi = (uint32_t)ctx->model->slot[first + 1];
    UnitRangeToDisplay(ctx, lo, hi, outMin, outMax);
    return 1;
}

int UnitGetControlRange(DriverContext *ctx, const ControlDescriptor *control, int32_t *outMin,
                        int32_t *outMax)
{
    if (!ctx || !control)
        return 0;
    // The custom-size dialogs' size controls have limits by tray and orientation.
    int32_t high = 0, low = 0;
    if (SYS_UPCALL(ucfFreeSizeGetControlLimits, 0, ctx, control, &high, &low) && low >= 0 && high >= low) {
        UnitRangeToDisplay(ctx, (uint32_t)low, (uint32_t)high, outMin, outMax);
        return 1;
    }
    const ItemNode *node = control->node;
    if (!node && control->keywordId > 0)
        node = RuleFindNodeByKeyword((uint16_t)control->keywordId, ctx);
    if (!node || (node->type & MDL_TYPE_MASK) != MDL_TYPE_NUMERIC || !node->values)
        return 0;
    const NumericRange *range = (const NumericRange *)node->values;
    if (range->minimum < 0 || range->maximum < range->minimum)
        return 0;
    UnitRangeToDisplay(ctx, (uint32_t)range->minimum, (uint32_t)range->maximum, outMin, outMax);
    return 1;
}
