// The computed items 723-914: one dispatch from item ID to its evaluator. Nothing is stored;
// every evaluator reads the current settings when the rules ask.
#include "cond.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "geo.h"

// Same size: the output paper is loaded in a given tray (orientation not considered).
struct SameSizeRow {
    uint16_t item;
    uint16_t tray;
};
static const SameSizeRow kSameSize[] = {
    {ITEM_SameSizeAuto, COND_TRAY_AUTO}, {ITEM_SameSizeTray1, COND_TRAY_1},
    {ITEM_SameSizeTray2, COND_TRAY_2}, {ITEM_SameSizeTray3, COND_TRAY_3},
    {ITEM_SameSizeTray4, COND_TRAY_4}, {ITEM_ComputedItem829, COND_TRAY_4},
    {ITEM_SameSizeLCT, COND_TRAY_LCT}, {ITEM_SameSizeManual, COND_TRAY_MANUAL},
    {ITEM_ComputedItem830, COND_TRAY_MASS5}, {ITEM_ComputedItem832, 262},
    {ITEM_ComputedItem833, 263}, {ITEM_ComputedItem747, 287}, {ITEM_ComputedItem748, 288},
    {ITEM_ComputedItem749, 289}, {ITEM_ComputedItem750, 290}, {ITEM_ComputedItem751, 295},
    {ITEM_ComputedItem752, 296},
};

// Same paper: a special-purpose tray holds what the main source holds, in the same orientation.
// getter is CG_NONE for the tray items read without a cached record.
struct SamePaperRow {
    uint16_t item;
    uint16_t trayItem;
    uint8_t getter;
};
static const SamePaperRow kSamePaper[] = {
    {ITEM_SamePaperCoverSrcTray, ITEM_ndmCoverInputTray, CG_COVER_TRAY},
    {ITEM_SamePaperMarkSrcTray, ITEM_ndmMPInputTray, CG_MP_TRAY},
    {ITEM_SamePaperBackCoverSrcTray, ITEM_ndmBackCoverInputTray, CG_NONE},
    {ITEM_SamePaperChapterSrcTray, ITEM_wdmChapterTray, CG_NONE},
    {ITEM_ComputedItem840, ITEM_ndmReverseCoverInputTray, CG_NONE},
};

static uint32_t CondSamePaper(DriverContext *ctx, const SamePaperRow &row)
{
    uint16_t tray = (uint16_t)(row.getter == CG_NONE ? ItmGetRaw(ctx, row.trayItem)
                                                      : CondGetCachedRaw(ctx, row.getter));
    int32_t paper, bit;
    if (!CondGetTrayPaper(ctx, tray, &paper, &bit))
        return 0;
    return CondMainTrayHoldsPaper(ctx, (uint16_t)paper, (uint32_t)bit) ? 1 : 0;
}

// Custom-size length items: {item, length or width item, tray item or 0, long-limit test}.
struct FreeSizeRow {
    uint16_t item;
    uint16_t sizeItem;
    uint16_t trayItem;     // with a tray item the machine's long limits apply
};
static const FreeSizeRow kFreeSize[] = {
    {ITEM_ComputedItem851, ITEM_ndmPaperFreeSizeLength, ITEM_ndmPaperFreeSizeTray},
    {ITEM_ComputedItem852, ITEM_ndmPrintFreeSizeLength, ITEM_ndmPrintFreeSizeTray},
    {ITEM_ComputedItem853, ITEM_ndmPaperFreeSizeLength, 0},
    {ITEM_ComputedItem854, ITEM_ndmPrintFreeSizeLength, 0},
    {ITEM_ComputedItem855, ITEM_ndmPaperFreeSizeWidth, 0},
    {ITEM_ComputedItem856, ITEM_ndmPrintFreeSizeWidth, 0},
    {ITEM_ComputedItem857, ITEM_ndmPaperFreeSizeWidth, 0},
    {ITEM_ComputedItem858, ITEM_ndmPrintFreeSizeWidth, 0},
    {ITEM_ComputedItem859, ITEM_wdmFreeSizeLength, ITEM_wdmFreeSizeTray},
    {ITEM_ComputedItem860, ITEM_wdmFreeSizeLength, 0},
    {ITEM_ComputedItem861, ITEM_wdmFreeSizeWidth, 0},
    {ITEM_ComputedItem862, ITEM_wdmFreeSizeWidth, 0},
};

// Longest custom size any machine takes, in 1200-dpi units (3276 mm).
#define COND_FREE_SIZE_LIMIT 154771u

static uint32_t CondFreeSize(DriverContext *ctx, const FreeSizeRow &row)
{
    if (row.trayItem) {
        int manual = (uint16_t)ItmGetRaw(ctx, row.trayItem) == COND_TRAY_MANUAL;
        return (uint32_t)CondFreeSizeOverLongLimit(ctx, row.sizeItem, manual);
    }
    return (uint32_t)ItmGetValue(ctx, row.sizeItem) > COND_FREE_SIZE_LIMIT;
}

uint32_t CondGetComputedItem(DriverContext *ctx, uint16_t id)
{
    if (!ctx || id < ITEM_Fin2250PortSet || id > ITEM_ComputedItem882)
        return 0;
    for (const SameSizeRow &r : kSameSize)
        if (r.item == id)
            return (uint32_t)CondTrayHasPaperSize(ctx, r.tray, (uint16_t)GeoGetOutputPaper(ctx));
    for (const SamePaperRow &r : kSamePaper)
        if (r.item == id)
            return CondSamePaper(ctx, r);
    for (const FreeSizeRow &r : kFreeSize)
        if (r.item == id)
            return CondFreeSize(ctx, r);
    switch (id) {
    case ITEM_PrintPaperOrient:
        return (uint32_t)CondIsEffectiveLandscape(ctx);
    case ITEM_ForceFeedPort:
        return (uint32_t)CondNeedsFeedDirection1(ctx);
    case ITEM_ForceFeedLand:
        return (uint32_t)CondNeedsFeedDirection2(ctx);
    case ITEM_ResolutionOverCheck:
        return CondResolutionReduction(ctx, 1) == 0;
    case ITEM_ComputedItem841:
        return (uint32_t)(GeoNeedsAutoFitOutput(ctx) != 0);
    case ITEM_ComputedItem842:
    case ITEM_ComputedItem843:
    case ITEM_ComputedItem844:
        return CondGetPaperClass(ctx, (uint16_t)GeoGetOutputPaper(ctx)) == id - ITEM_ComputedItem842 + 1;
    case ITEM_ComputedItem845:
        return (uint32_t)CondClassFeedPossible(ctx, 1);
    case ITEM_ComputedItem846:
        return (uint32_t)CondClassFeedPossible(ctx, 0);
    default: {
        int v = CondGetFinisherItem(ctx, id);
        return v > 0 ? 1u : 0u;
    }
    }
}
