// The resolution pairs a model offers and the static resolution table: the device
// capabilities list them, and the common capability block of the device mode is built from
// them, so both the interface and the engine builds carry them.
#include "cap.h"
#include "ctx_types.h"
#include "hook.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "itm_tables.h"
#include "mdl_image.h"
#include "rule.h"

// Builds the list of resolution pairs a model offers and searches the static resolution table.
// CapGetResolutions first lets modules set the "all" flag through an event, then walks the
// resolution items, and uses the model's own resolution when the walk yields nothing. The walk
// turns option codes into dpi pairs through CapFindResolution when the width item itself has no
// list. With a null output the pairs are only counted, so a caller can size its buffer at two
// LONGs per pair.
#define CAP_FAIL ((LONG)-1)
#define CAP_EVENT_RESOLUTIONS 30

static void CapPutPair(LONG *output, LONG count, LONG x, LONG y)
{
    if (output) {
        output[count * 2] = x;
        output[count * 2 + 1] = y;
    }
}

// Pairs of the resolution items; -1 when the model gives no usable list.
static LONG CapWalkResolutions(DriverContext *ctx, LONG *output, uint32_t all)
{
    const ItemNode *node = RuleFindNodeForItem(ITEM_ndmDstResolutionW, ctx);
    if (!node)
        return CAP_FAIL;
    uint16_t type = node->type & ~MDL_TYPE_FLAGS;
    int32_t options = RuleGetOptionCount(ITEM_ndmDstResolutionW, ctx);
    uint32_t raw = (uint32_t)ItmGetRaw(ctx, ITEM_ndmDstResolutionW);
    LONG count = 0;
    // A single-choice list gives square pairs: an entry value of 600 becomes {600, 600}.
    if (type == MDL_TYPE_PICKONE && options > 0) {
        const OptionRecord *o = (const OptionRecord *)node->values;
        for (int32_t i = 0; o && i < options; i++, o = o->next) {
            uint16_t option = (uint16_t)o->optionId;
            const OptionNameEntry *entry = ItmFindOptionEntry(ITEM_ndmDstResolutionW, option);
            // One option without a named entry rejects the whole list, even if the rules disable
            // that option. Pairs may already have been written by then, so only the returned count
            // tells what is valid.
            if (!entry || !entry->name)
                return CAP_FAIL;
            if (!all && RuleEvalDisabled(ctx, node, option))
                continue;
            CapPutPair(output, count, entry->value, entry->value);
            count++;
        }
        return count;
    }
    // A numeric item offers just its current value, and 0 is no usable resolution.
    if (type != MDL_TYPE_NUMERIC || raw == 0)
        return CAP_FAIL;
    if (options > 0) {
        CapPutPair(output, 0, (LONG)raw, (LONG)raw);
        return 1;
    }
    // Without options of its own, the width item defers to the combined item, whose type decides
    // between the current value and a list of table codes.
    const ItemNode *both = RuleFindNodeForItem(ITEM_ndmDstResolutionBoth, ctx);
    if (!both)
        return CAP_FAIL;
    uint16_t bothType = both->type & ~MDL_TYPE_FLAGS;
    if (bothType == MDL_TYPE_NUMERIC) {
        CapPutPair(output, 0, (LONG)raw, (LONG)raw);
        return 1;
    }
    int32_t bothOptions = RuleGetOptionCount(ITEM_ndmDstResolutionBoth, ctx);
    if (bothType != MDL_TYPE_PICKONE || bothOptions <= 0)
        return CAP_FAIL;
    LONG lastX = -1, lastY = -1;
    const OptionRecord *o = (const OptionRecord *)both->values;
    for (int32_t i = 0; o && i < bothOptions; i++, o = o->next) {
        uint16_t option = (uint16_t)o->optionId;
        const OptionNameEntry *entry = ItmFindOptionEntry(ITEM_ndmDstResolutionBoth, option);
        if (!entry || !entry->name)
            return CAP_FAIL;
        const ResolutionRow *row = CapFindResolution((uint16_t)entry->value);
        if (!row)
            return CAP_FAIL;
        if (!all && RuleEvalDisabled(ctx, both, option))
            continue;
        // Only square resolutions are listed, and a repeat is dropped only when it follows its
        // equal directly: 600, 600, 1200 gives two pairs, but 600, 1200, 600 gives three.
        if (row->xDpi != row->yDpi || (row->xDpi == lastX && row->yDpi == lastY))
            continue;
        CapPutPair(output, count, row->xDpi, row->yDpi);
        lastX = row->xDpi;
        lastY = row->yDpi;
        count++;
    }
    return count;
}

LONG CapGetResolutions(DriverContext *ctx, LONG *output)
{
    uint32_t all = 0;
    HookBroadcastEvent(ctx, CAP_EVENT_RESOLUTIONS, &all);
    LONG count = CapWalkResolutions(ctx, output, all);
    // A count of 0, when the rules disable every option, is treated like a failed walk. The
    // fallback then overwrites the first pair, so callers get at least one.
    if (count > 0)
        return count;
    LONG dpi = (LONG)ctx->model->slot[MI_RESOLUTION];
    CapPutPair(output, 0, dpi, dpi);
    return 1;
}


// ---- the resolution table -----------------------------------------------------------------

const ResolutionRow *CapFindResolution(uint16_t code)
{
    // Code 0 marks the end of the table and so names no row, which lets the lookups below return 0
    // for "not found".
    if (!code)
        return NULL;
    for (const ResolutionRow *r = ItmGetResolutionTable(); r->code; r++)
        if (r->code == code)
            return r;
    return NULL;
}

uint16_t CapResolutionCodeByDpi(uint16_t x, uint16_t y)
{
    if (!x || !y)
        return 0;
    for (const ResolutionRow *r = ItmGetResolutionTable(); r->code; r++)
        if (r->xDpi == x && r->yDpi == y)
            return r->code;
    return 0;
}

uint16_t CapFirstResolutionCode(uint16_t x)
{
    if (!x)
        return 0;
    for (const ResolutionRow *r = ItmGetResolutionTable(); r->code; r++)
        if (r->xDpi == x)
            return r->code;
    return 0;
}

uint16_t CapNextResolutionCode(uint16_t x, uint16_t code)
{
    const ResolutionRow *r = CapFindResolution(code);
    if (!r)
        return 0;
    // The search resumes after the given code's row, so starting with CapFirstResolutionCode and
    // feeding each result back in visits the rows of one x in table order until 0.
    for (r++; r->code; r++)
        if (r->xDpi == x)
            return r->code;
    return 0;
}
