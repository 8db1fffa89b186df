// List answers of the device capabilities: papers, bins, resolutions and media ready, walked
// over the compiled model's options with those the rules disable left out.
#include "cap_query.h"
#include "cap.h"
#include "ctx_types.h"
#include "hook.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "itm_tables.h"
#include "mdl_image.h"
#include "pst_freesize.h"
#include "res.h"
#include "rule.h"
#include "val_conditions.h"
#include "unit.h"
#include "dm_public.h"
#include <string.h>
#include <wchar.h>

#define CAP_FAIL ((LONG)-1)
#define CAP_EVENT_BINS 33
#define CAP_MEDIA_TRAYS 32

// The paper walk of an item: codes, names or sizes; every option needs a named value entry.
static LONG CapWalkPapers(DriverContext *ctx, void *output, uint16_t item, int what)
{
    CapOptionWalk walk = {item, MDL_TYPE_PICKPAGE, CAP_WALK_USER_NAMES | CAP_WALK_DECORATE, CAP_PAPER_NAME_CHARS};
    return CapWalkOptions(ctx, &walk, what, output);
}

LONG CapGetPapers(DriverContext *ctx, WORD *output, uint16_t item)
{
    return CapWalkPapers(ctx, output, item, CAP_WALK_VALUES);
}

LONG CapGetPaperNames(DriverContext *ctx, wchar_t *output, uint16_t item)
{
    return CapWalkPapers(ctx, output, item, CAP_WALK_NAMES);
}

LONG CapGetPaperSizes(DriverContext *ctx, POINT *output, uint16_t item)
{
    return CapWalkPapers(ctx, output, item, CAP_WALK_SIZES);
}

// Bins: names (chars > 0) or codes; a module may ask for all bins through event 33.
static LONG CapWalkBins(DriverContext *ctx, void *output, int chars)
{
    uint32_t all = 0;
    HookBroadcastEvent(ctx, CAP_EVENT_BINS, &all);
    CapOptionWalk walk = {ITEM_dmDefaultSource, MDL_TYPE_PICKSLOT, CAP_WALK_DECORATE | (all ? CAP_WALK_ALL : 0u), chars};
    return CapWalkOptions(ctx, &walk, chars ? CAP_WALK_NAMES : CAP_WALK_VALUES, output);
}

LONG CapGetBins(DriverContext *ctx, WORD *output) { return CapWalkBins(ctx, output, 0); }

LONG CapGetBinNames(DriverContext *ctx, wchar_t *output, int chars)
{
    return CapWalkBins(ctx, output, chars > 0 ? chars : CAP_BIN_NAME_CHARS);
}

LONG CapGetMediaReady(DriverContext *ctx, wchar_t *output)
{
    int32_t codes[CAP_MEDIA_TRAYS];
    int32_t values[CAP_MEDIA_TRAYS];
    int found = 0;
    for (int n = 0; n < CAP_MEDIA_TRAYS; n++) {
        if (!ItmGetRaw(ctx, (uint16_t)(ITEM_ndmTrayField0 + n)))
            continue;
        int32_t code = (int32_t)ItmGetRaw(ctx, (uint16_t)(ITEM_ndmTray1Paper + n));
        if (!code)
            continue;
        int seen = 0;
        for (int k = 0; k < found; k++)
            seen |= codes[k] == code;
        if (seen)
            continue;
        codes[found] = code;
        values[found] = (int32_t)ItmGetValue(ctx, (uint16_t)(ITEM_ndmTray1Paper + n));
        found++;
    }
    if (output) {
        int loaded = 0;
        for (int k = 0; k < found; k++) {
            wchar_t *name = output + k * CAP_PAPER_NAME_CHARS;
            wmemset(name, 0, CAP_PAPER_NAME_CHARS);
            if (PstIsFreeSizePaper(codes[k])) {
                if (!loaded++)
                    PstReloadFreeSizes(ctx);
                CapUserSizeName(ctx, codes[k], name, CAP_PAPER_NAME_CHARS);
            } else {
                ResLoadString(ctx, (uint32_t)values[k], name, CAP_PAPER_NAME_CHARS, 1);
            }
            name[CAP_PAPER_NAME_CHARS - 1] = 0;
        }
    }
    return found;
}

LONG CapGetTrueType(DriverContext *ctx)
{
    return (ItmGetRaw(ctx, ITEM_ndmFrontFunc) & 1) ? DCTT_BITMAP | DCTT_SUBDEV : DCTT_BITMAP;
}

LONG CapGetCollate(DriverContext *ctx) { return CapCanSort(ctx) ? 1 : 0; }

// Stapling is offered when the PJL command table leaves a staple type other than "off" allowed
// for the installed options.
LONG CapGetStaple(DriverContext *ctx)
{
    return ValHasAllowedValueList(ctx, ITEM_ndmStapleType) ? 1 : 0;
}
