// Merging a device mode that arrives from outside into a context's settings.
#include "dm_merge.h"
#include "dm_common.h"
#include "dm.h"
#include "dm_convert.h"
#include "dm_defaults.h"
#include "dm_public.h"
#include "ctx_types.h"
#include "geo.h"
#include "hook.h"
#include "itm_access.h"
#include "itm_actions.h"
#include "itm_ids.h"
#include "itm_predicates.h"
#include "mem.h"
#include "reg.h"
#include "rule.h"
#include "sys.h"
#include "sys_upper.h"
#include "val.h"
#include <string.h>

#define DM_HOOK_MERGED 52
#define DM_JOB_ITEM_MASK 14495
// Hook events after the administrator-locked values were applied on a remote queue.
#define DM_HOOK_LOCKS_APPLIED 60
#define DM_HOOK_LOCKS_SPREAD 59
// Merges that refresh the locked values and re-read the device items: a sheet will be shown,
// an image-form job, the device property sheet, conversion and feature modules, DevQueryPrintEx.
#define DM_MERGE_REFRESH_SOURCES 0xC220004u

// Environment bytes that describe the context rather than the document.
static const uint16_t kKeptEnvItems[] = {706, 707, 708, 709, 710, 711, 714, 718, 720, 721, 722};

// The incoming public part as a whole 220-byte DEVMODEW: fields beyond the caller's dmSize read
// as zero and their dmFields bits are dropped.
static void DmNormalizePublic(const DEVMODEW *in, DEVMODEW *out)
{
    memset(out, 0, sizeof *out);
    uint16_t size = in->dmSize < sizeof *out ? in->dmSize : (uint16_t)sizeof *out;
    memcpy(out, in, size);
    struct { DWORD bit; size_t end; } fields[] = {
        {DM_ICMMETHOD, offsetof(DEVMODEW, dmICMMethod) + 4},
        {DM_ICMINTENT, offsetof(DEVMODEW, dmICMIntent) + 4},
        {DM_MEDIATYPE, offsetof(DEVMODEW, dmMediaType) + 4},
        {DM_DITHERTYPE, offsetof(DEVMODEW, dmDitherType) + 4},
        {DM_PANNINGWIDTH, offsetof(DEVMODEW, dmPanningWidth) + 4},
        {DM_PANNINGHEIGHT, offsetof(DEVMODEW, dmPanningHeight) + 4},
    };
    for (const auto &f : fields)
        if (size < f.end)
            out->dmFields &= ~f.bit;
    out->dmFormName[CCHFORMNAME - 1] = 0;
}

// What the merge does with the incoming private part.
enum { DM_INCOMING_NO_MEMORY = 0, DM_INCOMING_REPLACED = 1, DM_INCOMING_TAKEN = 2 };

// Decides what of the incoming private part is used (the working copy holds the incoming
// device mode copied over the context's own).
static int DmSettleIncomingPrivate(DriverContext *ctx, BYTE *work)
{
    int version;
    if (DmIsHeaderCurrent(work))
        return DM_INCOMING_TAKEN;
    // A private part of this model is only read with our layout when its size word says so.
    version = DmIsHeaderAdoptable(work) ? DmCheckVersion(work) : 2;
    if (version == 1) {
        BYTE *saved = (BYTE *)MemAllocZero(DM_DEVMODE_SIZE);
        if (!saved)
            return DM_INCOMING_NO_MEMORY;
        memcpy(saved, ctx->settings, DM_DEVMODE_SIZE);
        memcpy(ctx->settings, work, DM_DEVMODE_SIZE);
        DmConvertVersion(ctx->settings, ctx);
        memcpy(work, ctx->settings, DM_DEVMODE_SIZE);
        memcpy(ctx->settings, saved, DM_DEVMODE_SIZE);
        MemFree(saved);
    } else if (version == 2) {
        memcpy(work + DM_PUBLIC_SIZE, (BYTE *)ctx->settings + DM_PUBLIC_SIZE, DM_PRIVATE_SIZE);
        return DM_INCOMING_REPLACED;
    }
    return DM_INCOMING_TAKEN;
}

// Whether the queue lists the tint-block plug-in and where it is installed, recorded for the
// sheet; with both, the plug-in's copy guard replaces the driver's watermark and toner save.
static void DmMergeTintBlock(DriverContext *ctx, const DEVMODEW *current)
{
    TintBlockPluginState *s = &ctx->work->tintBlock;
    s->listed = SYS_UPCALL(plgQueueHasTintBlockPlugin, 0, ctx);
    s->pathFound = SYS_UPCALL(plgGetTintBlockPluginPath, 0, ctx, NULL);
    if (!s->listed || !s->pathFound) {
        ItmSetRaw(ctx, ITEM_ndmFunc2SelectTintBlockUI, 0);
        return;
    }
    ItmSetRaw(ctx, ITEM_ndmFunc2SelectTintBlockUI, 1);
    ItmSetRaw(ctx, ITEM_ndmFuncSelectCopyProtect, 1);
    ItmSetRaw(ctx, ITEM_ndmFuncSelectWaterMark, 0);
    ItmSetRaw(ctx, ITEM_ndmFuncSelectTonerSave, 0);
    ItmRaw kind = ItmGetRaw(ctx, ITEM_ndmNUPPOSTKind);
    if (kind == 10 || kind == 11) {
        ItmSetRaw(ctx, ITEM_ndmFuncSelectNup, 0);
        ItmSetRaw(ctx, ITEM_ndmNUPPOSTKind, 1);
        ItmSetRaw(ctx, ITEM_ndmNUPType, current->dmOrientation == 1 ? 1 : 3);
    }
}

int DmMerge(DriverContext *ctx, const DEVMODEW *incoming, uint32_t flags)
{
    if (!(flags & (DM_MERGE_IN_BUFFER | DM_MERGE_DOC_SHEET)))
        return 1;
    if (!ctx || !ctx->settings || !ctx->work)
        return 1;
    // A dmSize of no DEVMODE version does not make a device mode: merged as none at all.
    incoming = DmUsableInput(incoming);
    WorkArea *w = ctx->work;
    w->mergeFlags = flags;
    if (!(flags & DM_MERGE_FILE_LOAD))
        ItmSetRaw(ctx, ITEM_wdmCtrlWorkPrompt, (flags & DM_MERGE_PROMPT) ? 1 : 0);

    BYTE *work = (BYTE *)MemAllocZero(DM_DEVMODE_SIZE);
    if (!work)
        return 0;
    memcpy(work, ctx->settings, DM_DEVMODE_SIZE);
    DEVMODEW pub;
    int ours = 0;
    if (incoming) {
        DmNormalizePublic(incoming, &pub);
        // Only a whole private part copied from the incoming device mode can make it ours.
        int wholePrivate = DmCopyIntoChecked(incoming, work) ==
                           (incoming->dmSize < DM_PUBLIC_SIZE ? incoming->dmSize : DM_PUBLIC_SIZE) + DM_PRIVATE_SIZE;
        int settled = DmSettleIncomingPrivate(ctx, work);
        if (settled == DM_INCOMING_NO_MEMORY) {
            MemFree(work);
            return 0;
        }
        ours = wholePrivate && settled == DM_INCOMING_TAKEN;
    }
    // The common settings block of the working copy (our own 1236 bytes, never the caller's
    // buffer) becomes item settings of that copy.
    // Only the interface DLL applies it: the API and graphics DLLs ignore the common block.
    if (NOVX_WITH_UI) {
        DmApplyCommonBlock(ctx, work);
        flags |= w->mergeFlags & DM_MERGE_COMMON_APPLIED;
    }

    BYTE *cur = (BYTE *)ctx->settings;
    BYTE env[sizeof kKeptEnvItems / sizeof kKeptEnvItems[0]];
    for (size_t i = 0; i < sizeof env; i++)
        env[i] = cur[DM_OFFSET_ENV + kKeptEnvItems[i] - 705];
    int feature2 = SysIsModuleFeatureEnabled(ctx, 2, 0);
    uint32_t lockedMethod = DmGetLockPrnMethodIn(cur);
    uint32_t frontFunc = DmGetFrontFuncIn(cur);
    uint32_t notices = DmGetSupportFunc2BitsIn(cur);

    memcpy(cur + DM_PUBLIC_SIZE, work + DM_PUBLIC_SIZE, DM_PRIVATE_SIZE);

    for (size_t i = 0; i < sizeof env; i++)
        cur[DM_OFFSET_ENV + kKeptEnvItems[i] - 705] = env[i];
    // An administrator's locked print method outlives the document's, unless a preview asked
    // for another one or the caller lets the document's stand.
    if (feature2 && ItmIsPrintTypeLocked(ctx) && !ItmGetRaw(ctx, ITEM_ndmFunc2SelectPreviewFlag) &&
        !(flags & DM_MERGE_KEEP_LOCKED))
        DmSetLockPrnMethodIn(cur, lockedMethod);
    DmSetFrontFuncIn(cur, frontFunc);
    if (flags & DM_MERGE_NOTIFY) {
        DmSetJobCompleteNoticeIn(cur, notices);
        DmSetJobErrorNoticeIn(cur, notices);
    }

    ItmSetRaw(ctx, ITEM_ndmQualityFuncTextBitmapSupport,
              RuleGetDefaultValue(ITEM_ndmQualityFuncTextBitmapSupport, ctx) ? 1 : 0);
    if (RuleGetDefaultValue(ITEM_wdmCustomFunc1, ctx))
        ItmSetRaw(ctx, ITEM_ndmHidden2Func7, 1);
    if ((flags & DM_MERGE_IMAGE_FORM) && ItmGetRaw(ctx, ITEM_wdmImageFormJob)) {
        ItmSetRaw(ctx, ITEM_ndmFuncSelectScale, 0);
        ItmSetRaw(ctx, ITEM_ndmOutPaperSize, 1024);
        ItmSetRaw(ctx, ITEM_ndmExtOutput2A4Fit, 0);
    }

    // The tint-block plug-in's page takes copy protection over (build switch 8, off here).
    if (SysFeatureEnabled(8) && SysIsModuleFeatureEnabled(ctx, 3, 0) && (flags & 0x1023000Cu))
        DmMergeTintBlock(ctx, (const DEVMODEW *)cur);

    if (feature2 && (flags & DM_MERGE_REFRESH_SOURCES)) {
        // A value that cannot be read leaves its group and those after it as they were.
        (void)SYS_UPCALL(permLoadLockedValues, 0, ctx->printer, ctx);
        if (w->remote == 1) {
            HookBroadcastEvent(ctx, DM_HOOK_LOCKS_APPLIED, nullptr);
            HookBroadcastEvent(ctx, DM_HOOK_LOCKS_SPREAD, nullptr);
        }
    }

    DEVMODEW *current = (DEVMODEW *)cur;
    if (incoming) {
        DmMergePublicFields(current, &pub, ctx);
        if (ours)
            DmTakeOwnPublicFields(current, &pub, incoming->dmSize, ctx);
    }

    // A PDEV's merge keeps the companion-tool flags as the device mode had them and leaves the
    // user-code provider flags alone; the graphics DLL fetches its job items at DrvStartDoc.
    // The API DLL leaves the user-code provider flags and the job items alone as well.
    if (!SysIsGraphicsContext(ctx)) {
        DmSetBindingToolFlag(ctx, RegIsCompanionInstalled(REG_COMPANION_BINDING, ctx) ? 1 : 0);
        DmSetPreviewToolFlag(ctx, RegIsCompanionInstalled(REG_COMPANION_PREVIEW, ctx) ? 1 : 0);
        if (NOVX_WITH_UI) {
            (void)SYS_UPCALL(ucdRefreshProviderFlags, 0, ctx);
            if (flags & DM_MERGE_PROMPT)
                (void)SYS_UPCALL(jcOpenFetchClose, 0u, ctx, DM_JOB_ITEM_MASK);
        }
    }

    if (!(flags & DM_MERGE_FILE_LOAD) && (flags & DM_MERGE_REFRESH_SOURCES))
        (void)SYS_UPCALL(stgReadDeviceItems, 1, ctx->printer, ctx, 1, 0);
    (void)SYS_UPCALL(ucdLoadRemoteIfEnabled, 0, ctx);
    if (SysFeatureEnabled(10) && SysIsModuleFeatureEnabled(ctx, 4, 0) && (flags & 0x10220004u))
        SYS_UPCALL(plgProbeUiControlPlugins, (void)0, ctx);

    DmRenumberRetiredValues(ctx);
    if (incoming)
        DmPublicFieldsToItems(current, &pub, ctx);
    else
        DmPublicFieldsToItems(current, current, ctx);

    HookBroadcastEvent(ctx, DM_HOOK_MERGED, (void *)(uintptr_t)flags);
    ItmSetRaw(ctx, ITEM_ndmExtOutputEMFSpool, 1);
    ItmSetRaw(ctx, ITEM_wdmUIStart, 0);
    if (flags & 0x1D220004u)
        ItmRunAllActions(ctx);
    if (w->mergeFlags & (DM_MERGE_COMMON_APPLIED | DM_MERGE_PROMPT)) {
        DmResync(current, ctx, 2);
    } else if (ValIsUserPaper(current->dmPaperSize, ctx)) {
        // The slot of a user paper carries the size the document asked for.
        SYS_UPCALL(pstReloadFreeSizes, (void)0, ctx);
        int slot = SYS_UPCALL(pstFreeSizeSlotOfCode, 0, current->dmPaperSize, ctx);
        (void)SYS_UPCALL(pstCustomSizeToSlot, 0, ctx, current->dmPaperSize, slot);
        SYS_UPCALL(pstFreeSizeToEdit, (void)0, ctx, slot);
    }
    if (!(w->mergeFlags & (DM_MERGE_COMMON_APPLIED | DM_MERGE_PROMPT)))
        GeoApplyOutputPaper((uint16_t)ItmGetRaw(ctx, ITEM_ndmOutPaperSize), ITEM_ndmOutPaperSize, ctx, current);
    MemFree(work);
    return 1;
}

int DmMergeBytes(DriverContext *ctx, const void *bytes, size_t size, uint32_t flags)
{
    if (bytes && !DmFitsBuffer(bytes, size))
        return -1;
    return DmMerge(ctx, (const DEVMODEW *)bytes, flags);
}
