// Sheet apply and the printer's default device mode.
#include "stg_apply.h"
#include "ctx_types.h"
#include "dm.h"
#include "dm_common.h"
#include "dm_convert.h"
#include "dm_public.h"
#include "itm_events.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "sys.h"
#include "jc_types.h"
#include "sys_upper.h"
#include <string.h>

#define STG_JOB_MASK_SHEET 14495

int StgHasPrinterDevmode(HANDLE printer)
{
    PRINTER_INFO_2W *info = (PRINTER_INFO_2W *)SysGetPrinterInfo(printer, 2);
    if (!info)
        return 0;
    int has = info->pDevMode != NULL;
    MemFree(info);
    return has;
}

int StgAdoptPrinterDevmode(DriverContext *ctx)
{
    if (!ctx || !ctx->settings || !ctx->printer)
        return 0;
    PRINTER_INFO_2W *info = (PRINTER_INFO_2W *)SysGetPrinterInfo(ctx->printer, 2);
    const DEVMODEW *stored = info ? info->pDevMode : NULL;
    int adopted = 0;
    if (stored && DmGetSpecVersion(stored) && stored->dmSize == DM_PUBLIC_SIZE &&
        stored->dmDriverExtra == DM_PRIVATE_SIZE) {
        memcpy(ctx->settings, stored, DM_DEVMODE_SIZE);
        // A version this driver cannot read is not taken; an older minor one is converted.
        int version = DmCheckVersion(ctx->settings);
        adopted = DmIsHeaderAdoptable(ctx->settings) && (version == 0 || version == 1);
        if (adopted && version == 1)
            DmConvertVersion(ctx->settings, ctx);
    }
    MemFree(info);
    return adopted;
}

void StgApplyCollateRule(DriverContext *ctx, DEVMODEW *out, const DEVMODEW *in, int keepAsked)
{
    if (!out)
        return;
    if (!ItmIsSortAvailable(ctx)) {
        out->dmFields &= ~DM_COLLATE;
        out->dmCollate = DMCOLLATE_FALSE;
        return;
    }
    // An application that asked for collation itself keeps its answer, unless it edits the
    // user default (the request's user-default byte; Windows 2000 before SP4 always keeps it).
    int userDefault = DmGetUserDefaultFlag(ctx) == 1 && !SysIsWin2000PreSp4();
    if (keepAsked && in && (in->dmFields & DM_COLLATE) && !userDefault)
        return;
    out->dmFields |= DM_COLLATE;
    out->dmCollate = ItmGetRaw(ctx, ITEM_ndmFuncSelectSort) ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
}

// The output takes the shape of the input only when the input is a device mode of our own
// private size (an older public size of this driver); otherwise it is the full device mode
// that the size query announced, so the private settings are never cut off.
static const DEVMODEW *StgOutputTemplate(const DEVMODEW *in)
{
    return DmHasPublicShape(in) && in->dmDriverExtra == DM_PRIVATE_SIZE && in->dmSize <= DM_PUBLIC_SIZE
               ? in : NULL;
}

int StgUpdatePreviewFlag(DriverContext *ctx)
{
    WorkArea *w = ctx->work;
    uint32_t fMode = w->requestFMode;
    if (!(fMode & (DM_UPDATE | DM_COPY)))
        return 1;
    // What the model allows now goes with a copy; the job items never leave in a device mode.
    if (fMode & DM_COPY)
        DmBuildCapsBlock(ctx);
    (void)SYS_UPCALL(jcClearContextItems, 0u, ctx, STG_JOB_MASK_SHEET);
    DEVMODEW *settings = (DEVMODEW *)ctx->settings;
    if ((fMode & DM_COPY) || (w->kind & CTX_KIND_DOCUMENT)) {
        if (w->requestOut) {
            DmCopyWithTemplate(settings, StgOutputTemplate(w->requestIn), w->requestOut);
            StgApplyCollateRule(ctx, w->requestOut, w->requestIn, 1);
        }
        return 1;
    }
    if (w->requestOut)
        DmCopyWithTemplate(settings, StgOutputTemplate(w->requestIn), w->requestOut);
    StgApplyCollateRule(ctx, settings, NULL, 0);
    return 1;
}
