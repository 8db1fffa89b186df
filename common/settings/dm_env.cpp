// The environment bytes of a fresh device mode: the situation the settings are made in.
#include "dm.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "reg.h"
#include "sys.h"
#include "itm_ids.h"

void DmSetEnvFlags(DriverContext *ctx)
{
    if (!ctx || !ctx->settings)
        return;
    WorkArea *w = ctx->work;
    DmRaiseUserDefaultFlag(ctx);
    if (SysIsNt5OrLater())
        DmSetOsKindNt5(ctx);
    else
        DmSetOsKindNt4(ctx);
    DmSetTerminalServerFlag(ctx, SysDetectTerminalServer(ctx->printer) ? 1 : 0);
    DmSetAdminFlag(ctx, SysIsAdminIfRequired(ctx) ? 1 : 0);
    DmRaiseBatchInstallFlag(ctx);
    DmClearInstalledUserCodeFlag(ctx);
    DmClearBidiSupportFlag(ctx);
    DmClearNoPermissionFlag(ctx);
    DmSetUiModeFlag(ctx, ItmGetRaw(ctx, ITEM_ndmUIModeChange) ? 1 : 0);
    DmSetQueueBidiFlag(ctx, (w && (w->attributes & PRINTER_ATTRIBUTE_ENABLE_BIDI)) ? 1 : 0);
    DmSetRemoteQueueFlag(ctx, (w && w->remote == 1) ? 1 : 0);
    DmSetUserCodeFlag(ctx, ItmGetRaw(ctx, ITEM_ndmLogCodeUse) ? 1 : 0);
    DmClearProviderUserCodeFlag(ctx);
    // Without a user interface the companion tools are not probed: both flags are 0.
    DmSetBindingToolFlag(ctx, NOVX_WITH_UI && RegIsCompanionInstalled(REG_COMPANION_BINDING, ctx) ? 1 : 0);
    DmSetPreviewToolFlag(ctx, NOVX_WITH_UI && RegIsCompanionInstalled(REG_COMPANION_PREVIEW, ctx) ? 1 : 0);
    DmClearDeviceSheetFlag(ctx);
    DmClearEnvFlag719(ctx);
}
