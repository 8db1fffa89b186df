// The job settings refresh at document start: the option adjustments of the job, the source of
// the device data and the job and user strings kept across the refresh.
#include "gr_job.h"
#include "bidi.h"
#include "ctx.h"
#include "dm.h"
#include "hook.h"
#include "itm_access.h"
#include "itm_ids.h"
#include <string.h>

// Event sent to the extension hooks once the job's options are adjusted.
#define GR_EVENT_JOB_OPTIONS 37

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

void GrJobAdjustOptions(DriverContext *ctx)
{
    const DEVMODEW *dm = (const DEVMODEW *)ctx->settings;
    // An application's explicit "no collation" holds as well as its "collate"; a device mode
    // that says nothing about collation turns sorting off.
    if (dm->dmFields & DM_COLLATE)
        ItmSetRaw(ctx, ITEM_ndmFuncSelectSort, dm->dmCollate == DMCOLLATE_TRUE ? 1 : 0);
    else
        ItmSetRaw(ctx, ITEM_ndmFuncSelectSort, 0);
    // The automatic output-paper adjustments (front-function bits 0x8 and 0x20) need the
    // geometry's automatic-fit test, which the library does not have yet: not applied.
    HookBroadcastEvent(ctx, GR_EVENT_JOB_OPTIONS, NULL);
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

BOOL GrJobRefreshSettings(DriverContext *ctx, DEVMODEW *, uint32_t, HANDLE, DWORD)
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
    // Device items from printer data are read here once the persistence service is in the
    // library; the device-mode merge of the job follows them.
    if (BidiIsCacheValid(ctx))
        BidiLoadCache(ctx);
    GrJobAdjustOptions(ctx);
    GrBidiSelectSource(ctx);
    for (size_t i = 0; i < GR_KEPT_COUNT; i++)
        if (kept[i][0])
            ItmSetRaw(ctx, kGrKeptStrings[i].item, (ItmRaw)(uintptr_t)kept[i]);
    ItmSetRaw(ctx, ITEM_ndmTelLine, telLine);
    // The job-control exchange runs here once it is built.
    ItmSetRaw(ctx, ITEM_ndmFunc2SelectPreviewFlag, 1);
    return TRUE;
}
