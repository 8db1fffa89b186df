// Capability queries of the build without a user interface: paper extents, copies and the
// numeric ranges of items, for the external driver API's capability handlers. None changes an
// item.
#include "cap.h"
#include "ctx_types.h"
#include "itm_ids.h"
#include "mdl_image.h"
#include "rule.h"
#include "unit.h"
#include "val_conditions.h"

// Answers queries on paper extents, copies and item ranges from two sources: the model profile's
// slots and the numeric range attached to an item's node. Extents come from the slots, which read
// as 0 without a context or model, and are then converted from 1200-dpi dots to 0.1 mm. Scale and
// margin limits need the node's range and fail without it, while the copies maximum falls back to
// a slot. Ranges are looked up before the first write, so a failed limits call leaves its outputs
// untouched.
static int32_t CapProfileSlot(DriverContext *ctx, int slot)
{
    return ctx && ctx->model ? (int32_t)ctx->model->slot[slot] : 0;
}

int32_t CapGetMinPaperWidth(DriverContext *ctx) { return CapProfileSlot(ctx, MI_MIN_WIDTH); }
int32_t CapGetMaxPaperWidth(DriverContext *ctx) { return CapProfileSlot(ctx, MI_MAX_WIDTH); }
int32_t CapGetMinPaperLength(DriverContext *ctx) { return CapProfileSlot(ctx, MI_MIN_LENGTH); }
int32_t CapGetMaxPaperLength(DriverContext *ctx) { return CapProfileSlot(ctx, MI_MAX_LENGTH); }

// 1200-dpi dots as 0.1 mm, inside the custom-size range of the item (916 or 917).
static int32_t CapExtentTo10thMm(DriverContext *ctx, int32_t dots, int firstSlot)
{
    // Zero or negative dots become 0 before the unsigned cast, which would turn -1 into
    // 4294967295. 1200 dots are one inch and give 254.
    int32_t v = dots > 0 ? (int32_t)UnitFromDots(UNIT_10TH_MM, (uint32_t)dots, 1200) : 0;
    // The slot right after firstSlot is read as the maximum, so each minimum and its maximum must
    // stay adjacent in the profile. A minimum of 0 or a maximum below the minimum turns the clamp
    // off; 1200 and 2400 dots keep the result within 254 to 508.
    int32_t lo = CapProfileSlot(ctx, firstSlot), hi = CapProfileSlot(ctx, firstSlot + 1);
    if (lo > 0 && hi >= lo) {
        int32_t mn = (int32_t)UnitFromDots(UNIT_10TH_MM, (uint32_t)lo, 1200);
        int32_t mx = (int32_t)UnitFromDots(UNIT_10TH_MM, (uint32_t)hi, 1200);
        if (v < mn)
            v = mn;
        if (v > mx)
            v = mx;
    }
    return v;
}

int CapGetExtentRawI32(DriverContext *ctx, int32_t *out, int flag)
{
    if (!out)
        return 0;
    int32_t width = flag == 0 ? CapGetMinPaperWidth(ctx) : CapGetMaxPaperWidth(ctx);
    int32_t length = flag == 0 ? CapGetMinPaperLength(ctx) : CapGetMaxPaperLength(ctx);
    out[0] = CapExtentTo10thMm(ctx, width, MI_MIN_WIDTH);
    out[1] = CapExtentTo10thMm(ctx, length, MI_MIN_LENGTH);
    return 1;
}

// The numeric range record of an item's node, or null for another type or no record.
static const NumericRange *CapNumericRange(DriverContext *ctx, uint16_t item)
{
    const ItemNode *node = RuleFindNodeForItem(item, ctx);
    // Flag bits are masked off first, so a numeric node that carries flags still matches.
    if (!node || (node->type & ~MDL_TYPE_FLAGS) != MDL_TYPE_NUMERIC)
        return NULL;
    return (const NumericRange *)node->values;
}

int32_t CapGetMaxCopies(DriverContext *ctx)
{
    if (!ctx)
        return 0;
    uint16_t copies = ITEM_dmCopies;
    // With at least twelve item records, the id in the twelfth replaces the default item number
    // for the lookup.
    if (ctx->items && ctx->items->count > 11)
        copies = (uint16_t)ctx->items->records[11].id;
    if (const NumericRange *r = CapNumericRange(ctx, copies))
        return r->maximum;
    return CapProfileSlot(ctx, MI_MAX_COPIES);
}

int CapGetScaleLimits(DriverContext *ctx, int16_t *minima, int16_t *maxima)
{
    if (!minima && !maxima)
        return 0;
    // Both ranges are required even when only minima or only maxima are wanted, because each
    // output array holds a horizontal and a vertical entry.
    const NumericRange *h = CapNumericRange(ctx, ITEM_ndmScaleH);
    const NumericRange *v = CapNumericRange(ctx, ITEM_ndmScaleV);
    if (!h || !v)
        return 0;
    if (minima) {
        minima[0] = (int16_t)h->minimum;
        minima[1] = (int16_t)v->minimum;
    }
    if (maxima) {
        maxima[0] = (int16_t)h->maximum;
        maxima[1] = (int16_t)v->maximum;
    }
    return 1;
}

// The ranges of two items; a pair of outputs that is missing is neither looked up nor written.
static int CapGetPairLimits(DriverContext *ctx, uint16_t a, uint16_t b, int32_t *minA, int32_t *maxA,
                            int32_t *minB, int32_t *maxB)
{
    if (!minA && !maxA && !minB && !maxB)
        return 0;
    const NumericRange *ra = NULL, *rb = NULL;
    // Each range is fetched only if one of its two outputs is wanted, so the writes below never go
    // through a null range, and asking for b alone succeeds even where a has no range.
    if ((minA || maxA) && !(ra = CapNumericRange(ctx, a)))
        return 0;
    if ((minB || maxB) && !(rb = CapNumericRange(ctx, b)))
        return 0;
    if (minA)
        *minA = ra->minimum;
    if (maxA)
        *maxA = ra->maximum;
    if (minB)
        *minB = rb->minimum;
    if (maxB)
        *maxB = rb->maximum;
    return 1;
}

int CapGetMarginLimits(DriverContext *ctx, int32_t *minA, int32_t *maxA, int32_t *minB, int32_t *maxB)
{
    return CapGetPairLimits(ctx, ITEM_ndmMarginOdd, ITEM_ndmMarginEven, minA, maxA, minB, maxB);
}

int CapGetItem96Limits(DriverContext *ctx, int32_t *minA, int32_t *maxA, int32_t *minB, int32_t *maxB)
{
    return CapGetPairLimits(ctx, ITEM_ndmShiftMarginX, ITEM_ndmShiftMarginY, minA, maxA, minB, maxB);
}

int CapGetItem691Limits(DriverContext *ctx, int32_t *minA, int32_t *maxA, int32_t *minB, int32_t *maxB)
{
    return CapGetPairLimits(ctx, ITEM_ndmCreepMarginInside, ITEM_ndmCreepMarginOutside, minA, maxA, minB,
                            maxB);
}

int CapItemHasNode(DriverContext *ctx, intptr_t, uint16_t item)
{
    return RuleFindNodeForItem(item, ctx) != NULL;
}

int32_t CapListItemValueIds(DriverContext *ctx, uint16_t *out, uint16_t item)
{
    return ValListEnabledOptionValues(ctx, out, item);
}
