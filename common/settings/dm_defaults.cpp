// A context's settings from nothing: all defaults, or the queue's stored device mode.
#include "dm_defaults.h"
#include "dm.h"
#include "dm_convert.h"
#include "dm_public.h"
#include "ctx_types.h"
#include "geo.h"
#include "itm_predicates.h"
#include "hook.h"
#include "itm_ids.h"
#include "itm_predicates.h"
#include "rule.h"
#include "mem.h"
#include "res.h"
#include "sys.h"
#include "sys_upper.h"
#include "val.h"
#include <string.h>

// Hook event raised after the dependent items were derived again.
#define DM_HOOK_DERIVED 53

// Font tables are built by the font loader, never from defaults.
static int DmIsFontTableItem(uint16_t id) { return id >= 10004 && id <= 10009; }

// An item whose administrator lock holds keeps its value in a reset of the API DLL.
static int DmIsResetLocked(DriverContext *ctx, uint16_t id)
{
    switch (id) {
    case ITEM_dmDefaultSource: return ItmIsTrayLocked(ctx);
    case ITEM_ndmMediaType: return ItmIsMediaLocked(ctx);
    case ITEM_ndmNUPPOSTKind: return ItmIsNupKindLocked(ctx);
    case ITEM_ndmFuncSelectDuplex: return ItmIsDuplexLocked(ctx);
    case ITEM_ndmLockPrnMethod: return ItmIsPrintTypeLocked(ctx);
    case ITEM_ndmLockDstResolutionBoth: return ItmIsResolutionLocked(ctx);
    case ITEM_dmColor: return ItmIsColorLocked(ctx);
    default: return 0;
    }
}

static void DmResetItems(DriverContext *ctx, int keepLocked)
{
    if (!ctx || !ctx->settings || !ctx->items)
        return;
    DmWriteHeader(ctx->settings, ctx);
    for (uint16_t i = 0; i < ctx->items->count; i++) {
        ItemRecord *rec = &ctx->items->records[i];
        uint16_t id = (uint16_t)rec->id;
        if (DmIsFontTableItem(id) || (keepLocked && DmIsResetLocked(ctx, id)))
            continue;
        int32_t def = RuleGetDefaultValue(id, ctx);
        if (id == ITEM_ndmPresetNo)
            ItmStoreValue(ctx, rec, (uint32_t)(def - 119));
        else
            ItmSetFromResource(ctx, id, (uint32_t)def);
    }
    uint16_t lang = keepLocked ? ResLangIndexFromHelpData(ctx) : ResLangIndexFromDriverHelp(ctx);
    ItmSetRaw(ctx, ITEM_ndmLanguageID, lang);
    ItmSetRaw(ctx, ITEM_ndmDspLanguageID, lang);
    // Header/footer and copy-protection texts start in the interface's own face.
    wchar_t face[LF_FACESIZE];
    if (SYS_UPCALL(stgGetDefaultFontName, 0, ctx, face, LF_FACESIZE)) {
        uint16_t fontItems[] = {ITEM_ndmHFFontName, ITEM_ndmCopyProtectFontName};
        for (uint16_t id : fontItems) {
            ItemRecord *rec = ItmFindRecord(ctx, id);
            if (rec)
                ItmSetText(ctx, rec, face);
        }
    }
    ItmStoreAuthCharsets(ctx, 3);
    ItmLoadDriverId(ctx);
    // The character set of the ANSI code page.
    CHARSETINFO cs;
    if (TranslateCharsetInfo((DWORD *)(uintptr_t)GetACP(), &cs, TCI_SRCCODEPAGE))
        ItmSetRaw(ctx, ITEM_ndmCharSet, cs.ciCharset);
}

void DmResetAllItems(DriverContext *ctx)
{
    DmResetItems(ctx, 0);
}

void DmResetAllItemsHalveOn9x(DriverContext *ctx)
{
    // The locks count only with the optional lock feature (on in this build); the size halving
    // of the name fields belongs to Windows 9x, which the driver does not run on.
    DmResetItems(ctx, SysIsModuleFeatureEnabled(ctx, 2, 0));
}

void DmSetDriverVersionText(DriverContext *ctx)
{
    ItemRecord *rec = ItmFindRecord(ctx, ITEM_wdmDriverVersion);
    const wchar_t *text = (const wchar_t *)DmProfileValue(ctx, MI_MODEL_VERSION);
    if (rec && text)
        ItmSetText(ctx, rec, text);
}

void DmRedefaultClass3Items(DriverContext *ctx)
{
    if (!ctx || !ctx->items)
        return;
    for (uint16_t i = 722; i < ctx->items->count; i++) {
        ItemRecord *rec = &ctx->items->records[i];
        if (ITM_AREA(rec->storage) == 3)
            ItmSetFromResource(ctx, (uint16_t)rec->id, (uint32_t)RuleGetDefaultValue((uint32_t)rec->id, ctx));
    }
    DmSetDriverVersionText(ctx);
}

// What a stored device mode says of the situation it was made in is not taken over: the
// permission, terminal-server and administrator bytes are asked again.
static void DmRederiveProbes(DriverContext *ctx)
{
    DmClearNoPermissionFlag(ctx);
    DmSetTerminalServerFlag(ctx, SysDetectTerminalServer(ctx->printer) ? 1 : 0);
    DmSetAdminFlag(ctx, SysIsAdminIfRequired(ctx) ? 1 : 0);
}

// The queue's device mode when it has the full shape of ours, else null (free with MemFree
// through *info).
static const BYTE *DmQueueDevmode(DriverContext *ctx, PRINTER_INFO_2W **info)
{
    *info = ctx && ctx->printer ? (PRINTER_INFO_2W *)SysGetPrinterInfo(ctx->printer, 2) : nullptr;
    const DEVMODEW *dm = *info ? (*info)->pDevMode : nullptr;
    if (!dm || dm->dmSize != DM_PUBLIC_SIZE || dm->dmDriverExtra != DM_PRIVATE_SIZE)
        return nullptr;
    return (const BYTE *)dm;
}

int DmReadoptPrinterDevmode(DriverContext *ctx)
{
    PRINTER_INFO_2W *info;
    const BYTE *stored = DmQueueDevmode(ctx, &info);
    int adopted = 0;
    const DEVMODEW *mine = (const DEVMODEW *)DmGetCurrent(ctx);
    if (stored && mine) {
        const DEVMODEW *dm = (const DEVMODEW *)stored;
        if (dm->dmDriverVersion && dm->dmDriverVersion == mine->dmDriverVersion &&
            DmIsHeaderCurrent(stored)) {
            memcpy(ctx->settings, stored, DM_DEVMODE_SIZE);
            DmRederiveProbes(ctx);
            DmValidatePublicFields(1, ctx);
            adopted = 1;
        }
    }
    MemFree(info);
    return adopted;
}

void DmRefreshDerived(void *devmode, DriverContext *ctx, int mode)
{
    if (!ctx || !ctx->settings)
        return;
    void *dm = devmode ? devmode : ctx->settings;
    GeoSyncResolution(dm, ctx);
    GeoApplySourcePaper((uint16_t)ItmGetRaw(ctx, ITEM_dmPaperSize), ITEM_dmPaperSize, ctx, dm);
    GeoApplyOutputPaper((uint16_t)ItmGetRaw(ctx, ITEM_ndmOutPaperSize), ITEM_ndmOutPaperSize, ctx, dm);
    WorkArea *w = ctx->work;
    DmSetUiModeFlag(ctx, ItmGetRaw(ctx, ITEM_ndmUIModeChange) ? 1 : 0);
    DmSetQueueBidiFlag(ctx, (w && (w->attributes & PRINTER_ATTRIBUTE_ENABLE_BIDI)) ? 1 : 0);
    DmSetRemoteQueueFlag(ctx, (w && w->remote == 1) ? 1 : 0);
    if (mode == 1 || mode == 3 || mode == 4)
        DmWriteDriverIdText(ctx);
    ItmSetRaw(ctx, ITEM_wdmUIStart, 0);
    HookBroadcastEvent(ctx, DM_HOOK_DERIVED, nullptr);
    ItmSetRaw(ctx, ITEM_ndmExtOutputEMFSpool, 1);
}

void DmWriteDriverIdText(DriverContext *ctx)
{
    ItemRecord *rec = ItmFindRecord(ctx, ITEM_ndmOther);
    if (rec)
        ItmSetText(ctx, rec, ItmGetRaw(ctx, ITEM_ndmDriverType) ? L"w816440008p024" : L"w817440508p026");
}

void DmRunDefaultWalk(void *devmode, DriverContext *ctx, int mode)
{
    ValRunDefaultTable(devmode, ctx, mode);
}

void DmSetDefaults(DriverContext *ctx)
{
    if (!ctx || !ctx->settings)
        return;
    if (!NOVX_WITH_UI && !SysIsGraphicsContext(ctx))
        DmResetAllItemsHalveOn9x(ctx);
    else
        DmResetAllItems(ctx);
    DmSetDriverVersionText(ctx);
    DmValidatePublicFields(1, ctx);
    DmRunDefaultWalk(ctx->settings, ctx, VAL_WALK_DEFAULTS);
    // The header checks compare ndmDriverType with the profile's driver type: a fresh device
    // mode carries it, so that it passes them.
    intptr_t driverType = DmProfileValue(ctx, MI_DRIVER_TYPE);
    if (driverType == 0 || driverType == 1)
        ItmSetRaw(ctx, ITEM_ndmDriverType, (uint32_t)driverType);
    DmRefreshDerived(ctx->settings, ctx, 1);
    DmWriteHeaderStrings(ctx);
    DmSetEnvFlags(ctx);
    uint16_t lang = ResLangIndexFromHelpData(ctx);
    ItmSetRaw(ctx, ITEM_ndmLanguageID, lang);
    ItmSetRaw(ctx, ITEM_ndmDspLanguageID, lang);
    DmSetQueueName(ctx);
}

// A freshly built block counts as unchanged.
static void DmClearChangeMarks(DriverContext *ctx)
{
    if (ctx->work)
        ctx->work->settingsChanged = 0;
    for (uint16_t i = 0; ctx->items && i < ctx->items->count; i++)
        ctx->items->records[i].marks &= ~ITM_MARK_A_MASK;
}

void DmSetQueueName(DriverContext *ctx)
{
    const wchar_t *name = ctx && ctx->settings && ctx->work && ctx->printer ? SysGetPrinterName(ctx) : nullptr;
    if (name && name[0])
        DmSetDeviceName((DEVMODEW *)ctx->settings, name);
}

SettingsBlock *DmBuildDefault(DriverContext *ctx, int mode)
{
    if (!ctx)
        return nullptr;
    SettingsBlock *block = (SettingsBlock *)MemAllocZero(DM_SETTINGS_BLOCK_SIZE);
    if (!block)
        return nullptr;
    SettingsBlock *previous = ctx->settings;
    ctx->settings = block;
    if (mode != 3 && SYS_UPCALL(stgAdoptPrinterDevmode, 0, ctx)) {
        DmStampClassBases(block);
        DmRederiveProbes(ctx);
        // The stored public fields come from outside like any other device mode.
        DmValidatePublicFields(1, ctx);
        DmRedefaultClass3Items(ctx);
        if (mode == 1)
            DmRefreshDerived(block, ctx, 1);
    } else {
        DmSetDefaults(ctx);
        DmReadoptPrinterDevmode(ctx);
    }
    DmRenumberRetiredValues(ctx);
    // A stored device mode may carry the queue's old name, or none.
    DmSetQueueName(ctx);
    DmClearChangeMarks(ctx);
    ctx->settings = previous;
    return block;
}
