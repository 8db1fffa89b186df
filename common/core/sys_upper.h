// The record of entry points through which the layers below call the layers above them at run
// time. The top layer of the library defines it (UcfBindLibrary in modules/ucf_bind.cpp) and
// hands it to core once per load of the library: each driver DLL's process attach, and every
// program that links the library without a DLL entry. Until then, and in a program that never
// binds it, every entry is missing, and a call through a missing entry does what its comment
// says: what the lower layer does when the upper module is absent.
#pragma once
#include <windows.h>
#include <stdint.h>

struct DriverContext;
struct ItemRecord;
struct ControlDescriptor;
struct ServerSyncBinding;

struct SysUpperCalls {
    // ---- the library's load and unload: a missing entry is skipped ----
    void (*freeModels)(void);                 // the model list (MdlCacheFreeAll)
    uint32_t (*expireContexts)(int all);      // the context cache (CtxCacheExpire)
    void (*clearContexts)(void);              // (CtxCacheClear)

    // ---- core: resources ----
    // The model's language DLL name; missing: none, so no resource DLL and empty strings.
    const wchar_t *(*mdlGetUiResDllName)(DriverContext *ctx);
    // An item's raw value (the display language); missing: the default language.
    uint64_t (*itmGetRaw)(DriverContext *ctx, uint16_t id, ItemRecord **outRec);
    // The decoration of a loaded string; missing: the string stays as loaded.
    void (*itmDecorateString)(DriverContext *ctx, uint32_t id, wchar_t *buffer, uint32_t size);
    void (*itmDecorateStringWithValue)(DriverContext *ctx, uint32_t id, wchar_t *buffer, uint32_t size);

    // ---- settings: the feature modules ----
    // The custom-size limits of a tray and orientation; missing: 0, no limit row (a size keeps
    // its own values, a limit reads as 0).
    int (*ucfFreeSizeLookupLimits)(DriverContext *ctx, int32_t tray, int32_t orientation, int32_t *outMax,
                                   int32_t *outMin, int length);
    // The custom-size items a page edits; missing: 0, the page edits none.
    int (*ucfFreeSizePageItems)(DriverContext *ctx, int32_t pageId, uint16_t *trayItem, uint16_t *orientItem);
    // The limits of a custom-size control; missing: 0, the control's node range applies.
    int (*ucfFreeSizeGetControlLimits)(DriverContext *ctx, const ControlDescriptor *control, int32_t *outMax,
                                       int32_t *outMin);
    // A judge-hook item's value for the rules; missing: 0, as for an item no module answers.
    uint32_t (*ucfGetJudgeHookValue)(DriverContext *ctx, uint16_t id);

    // ---- settings: the context's undo snapshot (missing: nothing saved or restored) ----
    void (*ctxPushUndo)(DriverContext *ctx);
    void (*ctxPopUndo)(DriverContext *ctx, int restore);

    // ---- settings: set-up and persistence ----
    // Reads and writes of device settings and printer data; missing: nothing read or written
    // (the items keep their values), reported as done (1).
    int (*stgReadDeviceSettings)(HANDLE printer, int kind, DriverContext *ctx);
    int (*stgReadDeviceItems)(HANDLE printer, DriverContext *ctx, int area, uint32_t mode);
    int (*stgWritePrinterDataItems)(HANDLE printer, DriverContext *ctx, uint32_t area, uint32_t flags);
    int (*stgRefreshDeviceSettings)(DriverContext *ctx);
    // Missing: skipped (the font tables stay).
    void (*stgFreeFontTables)(DriverContext *ctx);
    // The interface's default face; missing: 0, none (the items keep their face).
    int (*stgGetDefaultFontName)(DriverContext *ctx, wchar_t *buffer, size_t chars);
    // The printer's stored device mode as the defaults; missing: 0, none stored.
    int (*stgAdoptPrinterDevmode)(DriverContext *ctx);
    // The printer's INI keys; missing: 0, none written.
    int (*instWritePrinterKeys)(DriverContext *ctx, int mode, const wchar_t *value);
    // The administrator's locked values; missing: 0, none loaded.
    int (*permLoadLockedValues)(HANDLE printer, DriverContext *ctx);
    // The stored lists in the current format; missing: 0 or skipped, left as stored.
    int (*pstResaveAllPresets)(DriverContext *ctx);
    int (*pstResaveAllQualitySets)(DriverContext *ctx);
    int (*pstResaveAllStamps)(DriverContext *ctx);
    void (*pstResaveAllFreeSizes)(DriverContext *ctx);
    // Quality sets and stamps; missing: 0, nothing loaded.
    int (*pstLoadQualitySetAt)(DriverContext *ctx, int n);
    int (*pstLoadUserMacroQualitySet)(DriverContext *ctx);
    int (*pstReloadSelectedStamp)(DriverContext *ctx);
    // The user paper slots; missing: slot 0, nothing loaded or copied (the slots keep their
    // values).
    void (*pstReloadFreeSizes)(DriverContext *ctx);
    int (*pstFreeSizeSlotOfCode)(int32_t code, DriverContext *ctx);
    int32_t (*pstCustomSizeToSlot)(DriverContext *ctx, int32_t code, int slot);
    void (*pstFreeSizeToEdit)(DriverContext *ctx, int slot);
    void (*pstFreeSizeToCurrent)(DriverContext *ctx, int slot);
    int (*pstLoadFreeSizeAt)(DriverContext *ctx, int slot);

    // ---- settings: the device ----
    // The silent device query; missing: 0, as a query that could not run.
    int (*bidiQuerySilent)(DriverContext *ctx);
    // Device capabilities; missing: 0, no duplex unit, no resolution listed.
    int (*capDuplexInstalled)(DriverContext *ctx);
    LONG (*capGetResolutions)(DriverContext *ctx, LONG *output);
    // Plug-ins; missing: 0 or skipped, as when none is installed.
    int (*plgQueueHasTintBlockPlugin)(DriverContext *ctx);
    int (*plgGetTintBlockPluginPath)(DriverContext *ctx, char *buffer);
    void (*plgProbeUiControlPlugins)(DriverContext *ctx);
    // User codes and job control; missing: 0, as without their modules.
    int (*ucdRefreshProviderFlags)(DriverContext *ctx);
    int (*ucdLoadRemoteIfEnabled)(DriverContext *ctx);
    uint32_t (*jcOpenFetchClose)(DriverContext *ctx, uint32_t mask);

    // ---- context: what an open and a release drive ----
    // The feature modules' records of a context; missing: skipped, the context has none.
    void (*ucfLoadHookTable)(DriverContext *ctx);
    void (*ucfFreeHookTable)(DriverContext *ctx);
    // The stored font substitution table; missing: 0, the built-in table applies.
    int (*stgLoadDefaultFontTable)(HANDLE printer, DriverContext *ctx);
    // An item's stored alternative name (the user code); missing: 0, none stored.
    int (*stgReadItemAltName)(HANDLE printer, DriverContext *ctx, ItemRecord *rec);
    // The installer's first-run mark in the system INI; missing: no INI, no mark (0).
    const wchar_t *(*instGetSystemIniPath)(DriverContext *ctx);
    int (*instGetDrvInstSet)(const wchar_t *iniPath, const wchar_t *section);
    int (*instSetDrvInstSet)(const wchar_t *iniPath, const wchar_t *section, int value);
    // The device-query cache; missing: 0, no valid cache, nothing loaded.
    int (*bidiIsCacheValid)(DriverContext *ctx);
    int (*bidiLoadCache)(DriverContext *ctx);
    // Job control; missing: 0, as without the job-control module.
    uint32_t (*jcSaveItemsToQueue)(DriverContext *ctx, uint32_t mask);
    uint32_t (*jcOpenPushClose)(DriverContext *ctx, uint32_t mask);
    uint32_t (*jcDispatchRequest)(DriverContext *ctx, uint32_t code, uint32_t mask);

    // ---- set-up: the device and the modules it drives ----
    // Job control; missing: 0, nothing moved, as without the job-control module.
    uint32_t (*jcOpen)(DriverContext *ctx);
    uint32_t (*jcClose)(DriverContext *ctx);
    uint32_t (*jcPushItems)(DriverContext *ctx, uint32_t mask);
    uint32_t (*jcFetchItems)(DriverContext *ctx, uint32_t mask);
    uint32_t (*jcLoadItemsFromQueue)(DriverContext *ctx, uint32_t mask);
    uint32_t (*jcClearContextItems)(DriverContext *ctx, uint32_t mask);
    uint32_t (*jcRequest)(DriverContext *ctx, uint32_t moduleItem);
    uint32_t (*jcSendDriverInfo)(DriverContext *ctx);
    // User codes; missing: 0, none read, written or saved.
    int (*ucdReadStoredCode)(DriverContext *ctx, const wchar_t *section, wchar_t *code, uint32_t chars);
    int (*ucdWriteStoredCode)(DriverContext *ctx, const wchar_t *section, const wchar_t *code);
    int (*ucdSaveIfEnabled)(DriverContext *ctx);
    // The device-query flags and cache; missing: 0, nothing to rewrite or clear.
    int (*bidiRewriteFlag)(DriverContext *ctx);
    int (*bidiClearCache)(DriverContext *ctx);
    // The print-notification probe of the server synchronisation; missing: skipped.
    void (*srvProbePrintNotification)(DriverContext *ctx, uint32_t flags);
    // A fixed feature switch of the device capabilities; missing: 0, off.
    int (*capIsFeatureSwitchOn)(int16_t number);
    // The presets module's list; missing: 0, the list stays as it is.
    int (*ucfPresetClearList)(DriverContext *ctx);
    int (*ucfPresetAppend)(DriverContext *ctx, const wchar_t *file, const wchar_t *name, const wchar_t *comment);
    // The set-up sequence: the device-query flags of printer data; missing: 0, none written.
    int (*bidiWriteFlag)(HANDLE printer, uint32_t value);
    int (*bidiWriteExFlag)(HANDLE printer, uint32_t value);
    int (*bidiWriteFunc)(HANDLE printer, uint8_t value);
    // A custom function of the device capabilities; missing: 0, none.
    uint32_t (*capGetCustomFunction)(DriverContext *ctx, uint16_t item);
    // More of job control and user codes; missing: 0, as without their modules.
    uint32_t (*jcResetFlags)(DriverContext *ctx);
    uint32_t (*jcClearItems)(DriverContext *ctx, uint32_t mask);
    int (*ucdLoadIfEnabled)(DriverContext *ctx);
    // The plug-in capability value; missing: 0, none written.
    int (*plgWriteCapabilityValue)(HANDLE printer, const uint32_t *value, DriverContext *ctx);
    // The server synchronisation; missing: 0, not connected, nothing connected, cleared or
    // copied, no server kind known.
    int (*srvGetConnectionState)(DriverContext *ctx);
    int (*srvConnectByFeature)(uint32_t feature, DriverContext *ctx);
    int (*srvClearSavedInformation)(DriverContext *ctx);
    int (*srvGetServerType)(HANDLE printer, const wchar_t *printerName, uint8_t *serverType);
    int (*srvCopyPrinterData)(HANDLE printer, const wchar_t *valueName, DWORD *outType, BYTE *outBuffer,
                              DWORD expected, DWORD *outLength, DWORD writeType, ServerSyncBinding *binding);
};

// Binds the record (kept by pointer: it must live as long as the library); binding it again
// is harmless. A null record is ignored.
void SysSetUpperCalls(const SysUpperCalls *calls);
// Never null: before the record is bound, one whose entries are all missing.
const SysUpperCalls *SysGetUpperCalls(void);

// A call through the record: the entry's answer, or missing when the entry is not set (for an
// entry without an answer, missing is (void)0).
#define SYS_UPCALL(entry, missing, ...) \
    (SysGetUpperCalls()->entry ? SysGetUpperCalls()->entry(__VA_ARGS__) : (missing))
