// The job settings refresh at document start: the device items stored for the printer, the
// device-query cache, the job's device mode merged again, the option adjustments of the job
// (sorting, the automatic output papers), the source of the device data and the job and user
// strings kept across the refresh.
#include "gr_job.h"
#include "gr_jc.h"
#include "bidi.h"
#include "ctx_types.h"
#include "dm.h"
#include "dm_merge.h"
#include "geo.h"
#include "hook.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "stg.h"
#include <string.h>

// Event sent to the extension hooks once the job's options are adjusted.
#define GR_EVENT_JOB_OPTIONS 37
// Front-function bits of the two automatic output-paper adjustments.
#define GR_FRONT_AUTO_OUTPUT_A 0x8u
#define GR_FRONT_AUTO_OUTPUT_B 0x20u
// Storage class of the chapter items read in mode 2 at job start.
#define GR_CHAPTER_CLASS 3
#define GR_CHAPTER_MODE 2

// The strings an application set before the job (escapes 111 to 118) and the longest text of
// each that is kept.
struct GrKeptString {
    uint16_t item;
    uint16_t maxBytes;
};
static const GrKeptString kGrKeptStrings[] = {
    {ITEM_ndmUserID, 8}, {ITEM_ndmUserCode, 8}, {ITEM_ndmJOBPassword, 8}, {ITEM_ndmStoredPassword, 8},
    {ITEM_ndmOwnerName, 16}, {ITEM_ndmDocumentName, 16}, {ITEM_ndmTelNo, 64},
};
#define GR_KEPT_COUNT (sizeof kGrKeptStrings / sizeof kGrKeptStrings[0])

// ---- automatic output papers ------------------------------------------------------------------

static OutputPaperSet *GrJobOutputSet(DriverContext *ctx, int set)
{
    if (!ctx || !ctx->work || set < 0 || set >= CTX_OUTPUT_PAPER_SETS)
        return NULL;
    return &ctx->work->outputPaperSets[set];
}

int GrJobOutputSetInUse(DriverContext *ctx, int set)
{
    OutputPaperSet *s = GrJobOutputSet(ctx, set);
    return s ? s->inUse : 0;
}

void GrJobSetOutputSetInUse(DriverContext *ctx, int set, int value)
{
    OutputPaperSet *s = GrJobOutputSet(ctx, set);
    if (s)
        s->inUse = value;
}

void GrJobSaveOutputSet(DriverContext *ctx, int set, int on)
{
    OutputPaperSet *s = GrJobOutputSet(ctx, set);
    if (!s)
        return;
    s->outPaperSize = ItmGetRaw(ctx, ITEM_ndmOutPaperSize);
    s->selectScale = ItmGetRaw(ctx, ITEM_ndmFuncSelectScale);
    s->scaleType = ItmGetRaw(ctx, ITEM_ndmScaleType);
    s->inUse = on;
}

void GrJobRestoreOutputSet(DriverContext *ctx, int set)
{
    OutputPaperSet *s = GrJobOutputSet(ctx, set);
    if (!s || !s->inUse)
        return;
    ItmSetRaw(ctx, ITEM_ndmOutPaperSize, s->outPaperSize);
    ItmSetRaw(ctx, ITEM_ndmFuncSelectScale, s->selectScale);
    ItmSetRaw(ctx, ITEM_ndmScaleType, s->scaleType);
}

static int GrJobIsSameAsDocument(DriverContext *ctx)
{
    ItmRaw out = ItmGetRaw(ctx, ITEM_ndmOutPaperSize);
    return out >= 1024 && out <= 1028;
}

// N-up on, or duplex on with a duplex type outside 1 to 3: the page is not scaled to the
// automatic paper.
static int GrJobKeepsScale(DriverContext *ctx)
{
    if (ItmGetRaw(ctx, ITEM_ndmFuncSelectNup))
        return 1;
    ItmRaw type = ItmGetRaw(ctx, ITEM_ndmDuplexType);
    return ItmGetRaw(ctx, ITEM_ndmFuncSelectDuplex) && (type < 1 || type > 3);
}

static void GrJobTakeAutoOutputPaper(DriverContext *ctx)
{
    int32_t paper = GeoGetAutoOutputPaper(ctx);
    ItmSetRaw(ctx, ITEM_ndmOutPaperSize, (ItmRaw)(uint32_t)paper);
    GeoApplyOutputPaper((uint16_t)paper, ITEM_ndmOutPaperSize, ctx, NULL);
}

void GrJobApplyAutoOutput(DriverContext *ctx, int set)
{
    if (!ctx || !GrJobIsSameAsDocument(ctx))
        return;
    if (set == GR_OUTPUT_SET_A) {
        if (!GeoNeedsAutoFitOutput(ctx)) {
            GrJobSetOutputSetInUse(ctx, set, 0);
            return;
        }
        GrJobSaveOutputSet(ctx, set, 1);
        GrJobTakeAutoOutputPaper(ctx);
        if (!GrJobKeepsScale(ctx)) {
            ItmSetRaw(ctx, ITEM_ndmFuncSelectScale, 1);
            ItmSetRaw(ctx, ITEM_ndmScaleType, 2);
        }
        return;
    }
    if (GeoNeedsAutoFitOutput(ctx)) {
        GrJobSetOutputSetInUse(ctx, set, 0);
        return;
    }
    GrJobSaveOutputSet(ctx, set, 1);
    const DEVMODEW *dm = (const DEVMODEW *)ctx->settings;
    if (!dm || !GeoIsAutoOutputPaper(ctx, dm->dmPaperSize))
        return;
    GrJobTakeAutoOutputPaper(ctx);
    int scaled = ItmGetRaw(ctx, ITEM_ndmFuncSelectScale) && ItmGetRaw(ctx, ITEM_ndmScaleType) != 2;
    if (!GrJobKeepsScale(ctx) && !scaled) {
        ItmSetRaw(ctx, ITEM_ndmFuncSelectScale, 1);
        ItmSetRaw(ctx, ITEM_ndmScaleType, 1);
    }
}

// ---- the refresh -----------------------------------------------------------------------------

void GrJobAdjustOptions(DriverContext *ctx)
{
    const DEVMODEW *dm = (const DEVMODEW *)ctx->settings;
    // An application's explicit "no collation" holds as well as its "collate"; a device mode
    // that says nothing about collation turns sorting off.
    if (dm->dmFields & DM_COLLATE)
        ItmSetRaw(ctx, ITEM_ndmFuncSelectSort, dm->dmCollate == DMCOLLATE_TRUE ? 1 : 0);
    else
        ItmSetRaw(ctx, ITEM_ndmFuncSelectSort, 0);
    uint32_t front = (uint32_t)ItmGetRaw(ctx, ITEM_ndmFrontFunc);
    if (front & GR_FRONT_AUTO_OUTPUT_A)
        GrJobApplyAutoOutput(ctx, GR_OUTPUT_SET_A);
    if (front & GR_FRONT_AUTO_OUTPUT_B)
        GrJobApplyAutoOutput(ctx, GR_OUTPUT_SET_B);
    HookBroadcastEvent(ctx, GR_EVENT_JOB_OPTIONS, NULL);
}

void GrJobRestoreAutoOutput(DriverContext *ctx)
{
    uint32_t front = (uint32_t)ItmGetRaw(ctx, ITEM_ndmFrontFunc);
    if (front & GR_FRONT_AUTO_OUTPUT_A)
        GrJobRestoreOutputSet(ctx, GR_OUTPUT_SET_A);
    if (front & GR_FRONT_AUTO_OUTPUT_B)
        GrJobRestoreOutputSet(ctx, GR_OUTPUT_SET_B);
}

void GrJobReapplyAutoOutput(DriverContext *ctx)
{
    uint32_t front = (uint32_t)ItmGetRaw(ctx, ITEM_ndmFrontFunc);
    static const struct { uint32_t bit; int set; } kSets[] = {
        {GR_FRONT_AUTO_OUTPUT_A, GR_OUTPUT_SET_A}, {GR_FRONT_AUTO_OUTPUT_B, GR_OUTPUT_SET_B}};
    for (const auto &s : kSets) {
        if (!(front & s.bit) || !GrJobOutputSetInUse(ctx, s.set))
            continue;
        GrJobApplyAutoOutput(ctx, s.set);
        GrJobSetOutputSetInUse(ctx, s.set, 0);
    }
}

void GrBidiSelectSource(DriverContext *ctx)
{
    int valid;
    if (DmGetRemoteQueueFlag(ctx) || !BidiHasCache(ctx))
        valid = BidiIsFlagValid(ctx->printer) ? 1 : 0;
    else
        valid = BidiIsCacheValid(ctx) ? 1 : 0;
    DmSetBidiSupportFlag(ctx, (uint32_t)valid);
}

BOOL GrJobRefreshSettings(DriverContext *ctx, DEVMODEW *devmode, uint32_t flags, HANDLE printer, DWORD jobId)
{
    if (!ctx || !ctx->settings)
        return FALSE;
    char kept[GR_KEPT_COUNT][65];
    for (size_t i = 0; i < GR_KEPT_COUNT; i++) {
        kept[i][0] = 0;
        ItemRecord *rec = ItmFindRecord(ctx, kGrKeptStrings[i].item);
        const char *place = rec ? (const char *)ItmGetValuePtr(ctx, rec) : NULL;
        if (!place || !ITM_IS_TEXT8_TYPE(ITM_TYPE(rec->storage)))
            continue;
        size_t n = strnlen(place, ITM_SIZE(rec->storage));
        if (n <= kGrKeptStrings[i].maxBytes) {
            memcpy(kept[i], place, n);
            kept[i][n] = 0;
        }
    }
    ItmRaw telLine = ItmGetRaw(ctx, ITEM_ndmTelLine);
    // What is stored for the printer may have changed since the device context was made.
    StgReadDeviceItems(printer, ctx, -1, 0);
    StgReadDeviceItems(printer, ctx, GR_CHAPTER_CLASS, GR_CHAPTER_MODE);
    if (BidiIsCacheValid(ctx))
        BidiLoadCache(ctx);
    // A merge that fails leaves the settings as they were; the job goes on with them.
    DmMerge(ctx, devmode, flags);
    GrJobAdjustOptions(ctx);
    GrBidiSelectSource(ctx);
    for (size_t i = 0; i < GR_KEPT_COUNT; i++)
        if (kept[i][0])
            ItmSetRaw(ctx, kGrKeptStrings[i].item, (ItmRaw)(uintptr_t)kept[i]);
    ItmSetRaw(ctx, ITEM_ndmTelLine, telLine);
    GrJcBindModule(ctx, printer, jobId);
    ItmSetRaw(ctx, ITEM_ndmFunc2SelectPreviewFlag, 1);
    return TRUE;
}
