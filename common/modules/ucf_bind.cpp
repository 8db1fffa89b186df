// The record of upper entry points that the lower layers of the library call at run time: its
// only instance, filled here, at the top of the library, where every layer it names is below.
#include "ucf_bind.h"
#include "sys_upper.h"
#include "ctx.h"
#include "bidi.h"
#include "cap.h"
#include "inst.h"
#include "itm_access.h"
#include "itm_format.h"
#include "jc.h"
#include "mdl.h"
#include "perm.h"
#include "plg.h"
#include "pst.h"
#include "pst_freesize.h"
#include "srv_notify.h"
#include "srv_state.h"
#include "srv_sync.h"
#include "stg.h"
#include "stg_apply.h"
#include "ucd.h"
#include "ucf_custom_size.h"
#include "ucf_modules.h"
#include "ucf_presets.h"

// Hands the lower layers a table of function addresses, so that they can reach upper code without
// including or naming it. The table is constant and has static storage, so the pointer registered
// below stays good for as long as the module is loaded. Members are set by name, and one left out
// of the list would be null without a compile error, so a new member of the record needs its line
// here too. C++ wants the names in the order in which the record declares them.
static const SysUpperCalls kUpperCalls = {
    .freeModels = MdlCacheFreeAll,
    .expireContexts = CtxCacheExpire,
    .clearContexts = CtxCacheClear,
    .mdlGetUiResDllName = MdlGetUiResDllName,
    .itmGetRaw = ItmGetRaw,
    .itmDecorateString = ItmDecorateString,
    .itmDecorateStringWithValue = ItmDecorateStringWithValue,
    .ucfFreeSizeLookupLimits = UcfFreeSizeLookupLimits,
    .ucfFreeSizePageItems = UcfFreeSizePageItems,
    .ucfFreeSizeGetControlLimits = UcfFreeSizeGetControlLimits,
    .ucfGetJudgeHookValue = UcfGetJudgeHookValue,
    .ctxPushUndo = CtxPushUndo,
    .ctxPopUndo = CtxPopUndo,
    .stgReadDeviceSettings = StgReadDeviceSettings,
    .stgReadDeviceItems = StgReadDeviceItems,
    .stgWritePrinterDataItems = StgWritePrinterDataItems,
    .stgRefreshDeviceSettings = StgRefreshDeviceSettings,
    .stgFreeFontTables = StgFreeFontTables,
    .stgGetDefaultFontName = StgGetDefaultFontName,
    .stgAdoptPrinterDevmode = StgAdoptPrinterDevmode,
    .instWritePrinterKeys = InstWritePrinterKeys,
    .permLoadLockedValues = PermLoadLockedValues,
    .pstResaveAllPresets = PstResaveAllPresets,
    .pstResaveAllQualitySets = PstResaveAllQualitySets,
    .pstResaveAllStamps = PstResaveAllStamps,
    .pstResaveAllFreeSizes = PstResaveAllFreeSizes,
    .pstLoadQualitySetAt = PstLoadQualitySetAt,
    .pstLoadUserMacroQualitySet = PstLoadUserMacroQualitySet,
    .pstReloadSelectedStamp = PstReloadSelectedStamp,
    .pstReloadFreeSizes = PstReloadFreeSizes,
    .pstFreeSizeSlotOfCode = PstFreeSizeSlotOfCode,
    .pstCustomSizeToSlot = PstCustomSizeToSlot,
    .pstFreeSizeToEdit = PstFreeSizeToEdit,
    .pstFreeSizeToCurrent = PstFreeSizeToCurrent,
    .pstLoadFreeSizeAt = PstLoadFreeSizeAt,
    .bidiQuerySilent = BidiQuerySilent,
    .capDuplexInstalled = CapDuplexInstalled,
    .capGetResolutions = CapGetResolutions,
    .plgQueueHasTintBlockPlugin = PlgQueueHasTintBlockPlugin,
    .plgGetTintBlockPluginPath = PlgGetTintBlockPluginPath,
    .plgProbeUiControlPlugins = PlgProbeUiControlPlugins,
    .ucdRefreshProviderFlags = UcdRefreshProviderFlags,
    .ucdLoadRemoteIfEnabled = UcdLoadRemoteIfEnabled,
    .jcOpenFetchClose = JcOpenFetchClose,
    .ucfLoadHookTable = UcfLoadHookTable,
    .ucfFreeHookTable = UcfFreeHookTable,
    .stgLoadDefaultFontTable = StgLoadDefaultFontTable,
    .stgReadItemAltName = StgReadItemAltName,
    .instGetSystemIniPath = InstGetSystemIniPath,
    .instGetDrvInstSet = InstGetDrvInstSet,
    .instSetDrvInstSet = InstSetDrvInstSet,
    .bidiIsCacheValid = BidiIsCacheValid,
    .bidiLoadCache = BidiLoadCache,
    .jcSaveItemsToQueue = JcSaveItemsToQueue,
    .jcOpenPushClose = JcOpenPushClose,
    .jcDispatchRequest = JcDispatchRequest,
    .jcOpen = JcOpen,
    .jcClose = JcClose,
    .jcPushItems = JcPushItems,
    .jcFetchItems = JcFetchItems,
    .jcLoadItemsFromQueue = JcLoadItemsFromQueue,
    .jcClearContextItems = JcClearContextItems,
    .jcRequest = JcRequest,
    .jcSendDriverInfo = JcSendDriverInfo,
    .ucdReadStoredCode = UcdReadStoredCode,
    .ucdWriteStoredCode = UcdWriteStoredCode,
    .ucdSaveIfEnabled = UcdSaveIfEnabled,
    .bidiRewriteFlag = BidiRewriteFlag,
    .bidiClearCache = BidiClearCache,
    .srvProbePrintNotification = SrvProbePrintNotification,
    .capIsFeatureSwitchOn = CapIsFeatureSwitchOn,
    .ucfPresetClearList = UcfPresetClearList,
    .ucfPresetAppend = UcfPresetAppend,
    .bidiWriteFlag = BidiWriteFlag,
    .bidiWriteExFlag = BidiWriteExFlag,
    .bidiWriteFunc = BidiWriteFunc,
    .capGetCustomFunction = CapGetCustomFunction,
    .jcResetFlags = JcResetFlags,
    .jcClearItems = JcClearItems,
    .ucdLoadIfEnabled = UcdLoadIfEnabled,
    .plgWriteCapabilityValue = PlgWriteCapabilityValue,
    .srvGetConnectionState = SrvGetConnectionState,
    .srvConnectByFeature = SrvConnectByFeature,
    .srvClearSavedInformation = SrvClearSavedInformation,
    .srvGetServerType = SrvGetServerType,
    .srvCopyPrinterData = SrvCopyPrinterData,
};

// Must run before any library code that goes through the record, since this call is what hands the
// record over. It takes no context and reports no result. A repeated call passes the same address
// of the same constant data, so the second binding equals the first.
void UcfBindLibrary(void)
{
    // Only the address is passed. The record therefore has to be static: a local one would be gone
    // when this function returns, while the lower layers go on calling at run time.
    SysSetUpperCalls(&kUpperCalls);
}
