// Print-time check of a job's device mode.
#include "ui_bodies.h"
#include "ctx.h"
#include "dm_merge.h"
#include "form_match.h"
#include "inst.h"

BOOL DqpCheckJob(DEVQUERYPRINT_INFO *info)
{
    if (!info)
        return FALSE;
    if (!info->pDevMode)
        return TRUE;
    // A printer whose set-up cannot be checked prints its jobs unchecked.
    if (InstEnsurePrinterSetup(info->hPrinter) != 1)
        return TRUE;
    DriverContext *ctx = CtxOpen(info->hPrinter, info->hPrinter, CTX_KIND_GENERAL);
    if (!ctx)
        return FALSE;
    BOOL answer = FALSE;
    if (DmMerge(ctx, info->pDevMode, DM_MERGE_QUERY_PRINT | DM_MERGE_IN_BUFFER) == 1) {
        DEVMODEW *settings = (DEVMODEW *)ctx->settings;
        answer = FormCheckDevmode(info->hPrinter, settings, ctx) && FormCheckExtra(info, settings, ctx);
    }
    CtxRelease(ctx);
    return answer;
}
