// Property-sheet callbacks of the printing-preferences (document) and printer-properties
// (device) sheets, the pages they add, and the host that runs a sheet of the driver's own.
#include "inst.h"
#include "ui_bodies.h"
#include "ctx.h"
#include "dm.h"
#include "dm_defaults.h"
#include "dm_convert.h"
#include "dm_merge.h"
#include "bidi.h"
#include "geo.h"
#include "inst.h"
#include "itm_names.h"
#include "mem.h"
#include "res.h"
#include "rule.h"
#include "stg.h"
#include "stg_apply.h"
#include "jc.h"
#include "srv_sync.h"
#include "sys.h"
#include "dlg.h"
#include "dlg_launch.h"
#include "file.h"
#include "hook.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_predicates.h"
#include "path.h"
#include "reg.h"
#include "srv_notify.h"
#include "ucd.h"
#include "plg.h"
#include <commctrl.h>
#include <prsht.h>
#include <string.h>

#define UI_SHEET_DOCUMENT 1u
#define UI_SHEET_DEVICE 2u
#define UI_HEADER_ICON 64082
#define UI_PAGE_RECORD_SIZE 96
#define UI_JOB_MASK_DEVICE 0x2000
#define UI_JOB_MASK_DOCUMENT 158
#define UI_JOB_MASK_DOCUMENT_NO_AUTH 14494
#define UI_JOB_MASK_PASSWORD 0x1000
#define UI_JOB_REQUEST_USER 9
#define UI_AUTH_USER 1u
#define UI_AUTH_PASSWORD 2u

// The dialog launcher is handed to the shared library while a sheet of this DLL is open, so that
// its own dialogs (the installed options that the one-time preset refresh asks for) can be
// shown; callers outside a sheet find none and never wait for a user.
static SRWLOCK g_sheetLock = SRWLOCK_INIT;
static int g_openSheets;

static void UiSheetOpened(void)
{
    AcquireSRWLockExclusive(&g_sheetLock);
    if (g_openSheets++ == 0)
        HookSetDialogLauncher(DlgOpenDialog);
    ReleaseSRWLockExclusive(&g_sheetLock);
}

static void UiSheetClosed(void)
{
    AcquireSRWLockExclusive(&g_sheetLock);
    if (g_openSheets > 0 && --g_openSheets == 0)
        HookSetDialogLauncher(nullptr);
    ReleaseSRWLockExclusive(&g_sheetLock);
}

// The entry checks shared by both sheets: the printer's PRINTER_INFO_2 and its set-up. The
// caller frees the answer with MemFree; null means the call must fail.
static PRINTER_INFO_2W *UiCheckPrinter(HANDLE printer)
{
    PRINTER_INFO_2W *info = (PRINTER_INFO_2W *)SysGetPrinterInfo(printer, 2);
    // A renamed printer is checked after its state moved to the new name (at INIT).
    if (info && !InstPrinterNameChanged(printer, info) && InstCheckPrinterSetup(printer, 1, info) != 1) {
        MemFree(info);
        return NULL;
    }
    return info;
}

// INIT of a renamed printer: its state moves to the new name, then the set-up check runs. A
// document sheet first takes the print server's settings that wait for this user.
static int UiHandleRename(DriverContext *ctx, HANDLE printer, PRINTER_INFO_2W *info, int document)
{
    int renamed = InstPrinterNameChanged(printer, info);
    if (renamed)
        InstHandleNameChange(ctx);
    if (document && SysFeatureEnabled(SRV_FEATURE_EXTENDED))
        SrvSyncAtSheetOpen(ctx);
    return !renamed || InstCheckPrinterSetup(printer, 1, info) == 1;
}

// The installer's first-run INI: the display language it chose, or the first-run defaults.
static void UiApplyFirstRunIni(DriverContext *ctx)
{
    wchar_t ini[PATH_CHARS];
    if (!PathBuildDataFile(ini, PATH_CHARS, INST_FIRST_RUN_INI, ctx) || !FileExists(ini))
        return;
    const wchar_t *name = SysGetPrinterName(ctx);
    int done = IniReadInt(name, L"NovxInstDone", -1, ini);
    if (done == 1)
        ItmSetRaw(ctx, ITEM_ndmLanguageID, (uint8_t)IniReadInt(name, L"DispLang", 0, ini));
    else if (done == 0)
        InstApplyFirstRunDefaults(name, ctx);
}

static void UiSetMachineFlags(DriverContext *ctx)
{
    DmSetTerminalServerFlag(ctx, SysDetectTerminalServer(ctx->printer) ? 1 : 0);
    DmSetAdminFlag(ctx, SysIsAdminIfRequired(ctx) ? 1 : 0);
}

// A local queue's valid device-query cache is taken into the settings.
static void UiLoadDeviceCache(DriverContext *ctx)
{
    if (DmGetRemoteQueueFlag(ctx) != 1 && BidiIsCacheValid(ctx))
        BidiLoadCache(ctx);
}

// The device's data are valid: a local queue's cache when it holds a flag, else printer data.
static int UiDeviceDataValid(DriverContext *ctx, HANDLE printer)
{
    if (DmGetRemoteQueueFlag(ctx) != 1 && BidiHasCache(ctx))
        return BidiIsCacheValid(ctx);
    return BidiIsFlagValid(printer);
}

static void UiSetOsKind(DriverContext *ctx)
{
    if (SysIsNt5OrLater())
        DmSetOsKindNt5(ctx);
    else
        DmSetOsKindNt4(ctx);
}

static void UiSetSheetFields(DriverContext *ctx, PROPSHEETUI_INFO *info, uint16_t kind)
{
    WorkArea *w = ctx->work;
    w->sheetCallback = (void *)info->pfnComPropSheet;
    w->sheetHandle = info->hComPropSheet;
    w->sheetResultReported = 0;
    w->sheetSaveFailed = 0;
    w->sheetKind = kind;
}

// Every callback of the device sheet that has its context tells the spooler that the queue's
// settings may have changed: the directory service publishes the queue again.
static void UiPublishPrinter(DriverContext *ctx)
{
    PRINTER_INFO_7W publish = {NULL, DSPRINT_UPDATE};
    SetPrinterW(ctx->printer, 7, (LPBYTE)&publish, 0);
}

// The device sheet's fields, from its header, when the sheet opens.
static void UiDeviceSheetFields(DriverContext *ctx, PROPSHEETUI_INFO *info, int noPermission)
{
    UiPublishPrinter(ctx);
    InstApplyLocaleDefaults(ctx);
    DmRaiseUserDefaultFlag(ctx);
    DmRaiseDeviceSheetFlag(ctx);
    DmSetNoPermissionFlag(ctx, noPermission);
    ctx->work->mayEdit = noPermission ? 0 : 1;
    UiSetSheetFields(ctx, info, UI_SHEET_DEVICE);
}

// Both sheets open their context the same way: checked settings, a renamed queue followed,
// the first-run INI and the machine flags applied.
static DriverContext *UiOpenSheetContext(HANDLE printerHandle, PRINTER_INFO_2W *printer, int document)
{
    DriverContext *ctx = CtxOpenWithInfo(printerHandle, printerHandle, CTX_KIND_GENERAL, printer);
    if (!ctx || !ctx->compiled || !ctx->work) {
        if (ctx)
            CtxRelease(ctx);
        return nullptr;
    }
    DmCheckSettings(ctx);
    if (!UiHandleRename(ctx, printerHandle, printer, document)) {
        CtxRelease(ctx);
        return nullptr;
    }
    UiApplyFirstRunIni(ctx);
    UiSetMachineFlags(ctx);
    return ctx;
}

static LONG UiDeviceInit(PROPSHEETUI_INFO *info, DEVICEPROPERTYHEADER *header, PRINTER_INFO_2W *printer)
{
    DriverContext *ctx = UiOpenSheetContext(header->hPrinter, printer, 0);
    if (!ctx)
        return -1;
    UiLoadDeviceCache(ctx);
    BidiQueryHookEvent17(ctx, nullptr);
    int noPermission = (header->Flags & DPS_NOPERMISSION) != 0;
    UiSetOsKind(ctx);
    DmRaiseUserDefaultFlag(ctx);
    DmRaiseDeviceSheetFlag(ctx);
    DmSetNoPermissionFlag(ctx, noPermission);
    DmSetBindingToolFlag(ctx, RegIsCompanionInstalled(REG_COMPANION_BINDING, ctx) ? 1 : 0);
    DmSetPreviewToolFlag(ctx, RegIsCompanionInstalled(REG_COMPANION_PREVIEW, ctx) ? 1 : 0);
    UcdRefreshProviderFlags(ctx);
    if (SysIsModuleFeatureEnabled(ctx, 0, 0))
        JcOpenFetchClose(ctx, UI_JOB_MASK_DEVICE);
    if (!noPermission && ItmGetRaw(ctx, ITEM_envBidiSupport) == 0)
        InstRefreshPresets(ctx, INST_REFRESH_DEVICE_SHEET);
    if (!DmMerge(ctx, nullptr, 0x400000a)) {
        CtxRelease(ctx);
        return -1;
    }
    info->UserData = (ULONG_PTR)ctx;
    UiDeviceSheetFields(ctx, info, noPermission);
    UiAddSheetPages(ctx, UI_SHEET_DEVICE);
    if (SysFeatureEnabled(8) && SysIsModuleFeatureEnabled(ctx, 3, 0))
        PlgLoadTintBlockPlugin(ctx);
    return 1;
}

static LONG UiDocumentInit(PROPSHEETUI_INFO *info, DOCUMENTPROPERTYHEADER *header, PRINTER_INFO_2W *printer)
{
    DriverContext *ctx = UiOpenSheetContext(header->hPrinter, printer, 1);
    if (!ctx)
        return -1;
    uint32_t mergeFlags = DM_MERGE_DOC_SHEET;
    if (SysIsModuleFeatureEnabled(ctx, 1, 0) && ItmGetRaw(ctx, ITEM_envUiMode) == 0) {
        SrvProbePrintNotification(ctx, 1);
        mergeFlags |= DM_MERGE_NOTIFY;
    }
    UiLoadDeviceCache(ctx);
    BidiRefreshOnSheetOpen(ctx, nullptr);
    WorkArea *w = ctx->work;
    int exFlag = BidiIsExFlagSet(ctx);
    int dataValid = UiDeviceDataValid(ctx, header->hPrinter);
    SettingsBlock *snapshot = nullptr;
    if (!exFlag && dataValid) {
        BidiApplyTrayDefaults(ctx);
        snapshot = (SettingsBlock *)MemAllocZero(DmGetSettingsBlockSize());
        if (!snapshot) {
            CtxRelease(ctx);
            return -1;
        }
    }
    if (SysIsWin2000PreSp4()) {
        DmRaiseUserDefaultFlag(ctx);
        DmSetOsKindNt5(ctx);
    } else {
        if (header->fMode & DM_USER_DEFAULT)
            DmRaiseUserDefaultFlag(ctx);
        else
            DmClearUserDefaultFlag(ctx);
        UiSetOsKind(ctx);
    }
    int noPermission = (header->fMode & DM_NOPERMISSION) != 0;
    DmClearDeviceSheetFlag(ctx);
    DmSetNoPermissionFlag(ctx, noPermission);
    uint32_t bindingTool = RegIsCompanionInstalled(REG_COMPANION_BINDING, ctx) ? 1 : 0;
    uint32_t previewTool = RegIsCompanionInstalled(REG_COMPANION_PREVIEW, ctx) ? 1 : 0;
    DmSetBindingToolFlag(ctx, bindingTool);
    DmSetPreviewToolFlag(ctx, previewTool);
    UcdRefreshProviderFlags(ctx);
    uint32_t providerUserCode = DmGetProviderUserCodeFlag(ctx) == 1 ? 1 : 0;
    if (SysIsWin2000PreSp4()) {
        ItemRecord *duplex = ItmFindRecord(ctx, ITEM_ndmSourceOptionTypeDuplex);
        if (!noPermission && duplex && StgWriteItemPrinterData(ctx->printer, ctx, duplex))
            InstRefreshPresets(ctx, INST_REFRESH_DOCUMENT_SHEET);
    } else if (!noPermission && DmGetUserDefaultFlag(ctx) == 1) {
        InstRefreshPresets(ctx, INST_REFRESH_DOCUMENT_SHEET);
    }
    DEVMODEW *in = (DEVMODEW *)DmUsableInput(header->pdmIn);
    if (!DmMerge(ctx, in, header->fMode | mergeFlags)) {
        MemFree(snapshot);
        CtxRelease(ctx);
        return -1;
    }
    // The merge may carry the application's environment bytes: the probed ones go back.
    DmSetBindingToolFlag(ctx, bindingTool);
    DmSetPreviewToolFlag(ctx, previewTool);
    DmSetProviderUserCodeFlag(ctx, providerUserCode);
    ItmSetRaw(ctx, ITEM_envProviderUserCode2, providerUserCode);
    info->UserData = (ULONG_PTR)ctx;
    InstApplyLocaleDefaults(ctx);
    if (snapshot) {
        BidiApplyTrayDefaults(ctx);
        memcpy(snapshot, DmGetCurrent(ctx), DmGetSettingsBlockSize());
    }
    // The paper the sheet opens with: one the user picks brings its form name at the end.
    GeoNotePaper(ctx, nullptr, &w->sheetPaper);
    w->requestIn = in;
    w->requestOut = header->pdmOut;
    w->requestFMode = header->fMode;
    w->mayEdit = noPermission ? 0 : 1;
    UiSetSheetFields(ctx, info, UI_SHEET_DOCUMENT);
    w->cancelSnapshot = snapshot;
    UiAddSheetPages(ctx, UI_SHEET_DOCUMENT);
    return 1;
}

// The settings leave the sheet: finalised, and the device mode copied to the caller's output.
static void UiFinishDocument(DriverContext *ctx)
{
    if (ctx->work->requestFMode & (DM_UPDATE | DM_COPY))
        StgFinishDocumentSheet(ctx);
}

static void UiReportResult(PROPSHEETUI_INFO *info, DriverContext *ctx, LONG result)
{
    info->Result = result;
    if (result && ctx->work->sheetCallback)
        ((PFNCOMPROPSHEET)ctx->work->sheetCallback)(ctx->work->sheetHandle, CPSFUNC_SET_RESULT, 0, 1);
}

// OK whose settings the printer refused to store: the user is told (unless the apply did) and the
// sheet's result is the failure, so that no caller takes the settings for kept. 1 then.
static int UiSheetSaveFailed(PROPSHEETUI_INFO *info, DriverContext *ctx)
{
    if (!ctx->work->sheetSaveFailed)
        return 0;
    DlgTellSettingsNotSaved(ctx, nullptr);
    info->Result = ERR_CPSUI_GETLASTERROR;
    return 1;
}

// The registry switch SaveDeviceSetup keeps a copy of the device items for the next set-up.
static void UiSaveDeviceSetup(DriverContext *ctx)
{
    if (RegIsSaveDeviceSetup(ctx) == 1) {
        StgSaveDefaultDeviceItems(ctx);
        StgExportDeviceItems(nullptr, 8, ctx);
    }
}

// The document sheet's job items go to the job-control module; an authentication user name or
// password the user left empty is cleared there too.
static void UiDocumentJobExchange(DriverContext *ctx)
{
    JcOpen(ctx);
    if (SysIsModuleFeatureEnabled(ctx, 0, 0)) {
        JcPushItems(ctx, UI_JOB_MASK_DOCUMENT);
        uint32_t present = ItmGetAuthStringsPresent(ctx, UI_AUTH_USER | UI_AUTH_PASSWORD);
        if (!(present & UI_AUTH_USER)) {
            JcRequest(ctx, UI_JOB_REQUEST_USER);
            ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmAuthenticationUserName), L"");
        }
        if (!(present & UI_AUTH_PASSWORD)) {
            ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmAuthenticationPassword), L"");
            JcPushItems(ctx, UI_JOB_MASK_PASSWORD);
        }
    } else {
        JcPushItems(ctx, UI_JOB_MASK_DOCUMENT_NO_AUTH);
    }
    JcFetchItems(ctx, 1);
    JcClose(ctx);
}

// A sheet closed without applying must not hand its edits on: a cached context would give them
// to the next caller that opens the queue within the cache's lifetime (a sheet opened again at
// once, an application asking for the default device mode), so it is destroyed instead.
static void UiReleaseSheetContext(DriverContext *ctx, int cancelled)
{
    if (cancelled)
        CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
    else
        CtxRelease(ctx);
}

static LONG UiDocumentDestroy(PROPSHEETUI_INFO *info, DriverContext *ctx, HANDLE printer)
{
    WorkArea *w = ctx->work;
    int cancelled = 0;
    int exFlag = BidiIsExFlagSet(ctx);
    int dataValid = UiDeviceDataValid(ctx, printer);
    if (w->applied == 1) {
        UiDocumentJobExchange(ctx);
        UiFinishDocument(ctx);
        if (!exFlag && dataValid)
            BidiSetExFlag(ctx);
        UiSaveDeviceSetup(ctx);
        if (UiSheetSaveFailed(info, ctx))
            cancelled = 1;
        else
            UiReportResult(info, ctx, 1);
    } else if (SysIsNt5OrLater() && w->sheetResultReported) {
        if (!exFlag && dataValid)
            BidiSetExFlag(ctx);
        UiReportResult(info, ctx, 1);
    } else if (!exFlag && dataValid) {
        // Cancel after the device reported its trays: the settings as they were when the sheet
        // opened, with the reported trays, are kept, so the trays are not asked again. This
        // sheet's own edits are dropped; nothing stored before is lost.
        if (w->cancelSnapshot) {
            memcpy(DmGetCurrent(ctx), w->cancelSnapshot, DmGetSettingsBlockSize());
            UiFinishDocument(ctx);
        }
        BidiSetExFlag(ctx);
        UiReportResult(info, ctx, 1);
    } else {
        info->Result = 0;
        cancelled = 1;
    }
    MemFree(w->cancelSnapshot);
    w->cancelSnapshot = nullptr;
    UiSheetClosed();
    UiReleaseSheetContext(ctx, cancelled);
    info->UserData = 0;
    return 1;
}

static LONG UiDeviceDestroy(PROPSHEETUI_INFO *info, DriverContext *ctx)
{
    int cancelled = 0;
    if (SysFeatureEnabled(8) && SysIsModuleFeatureEnabled(ctx, 3, 0))
        PlgUnloadTintBlockPlugin(ctx);
    if (ctx->work->applied == 1) {
        if (SysIsModuleFeatureEnabled(ctx, 0, 0))
            StgPushDeviceSheetJobItems(ctx);
        StgFinishDeviceSheet(ctx);
        UiSaveDeviceSetup(ctx);
        InstRefreshPresets(ctx, INST_REFRESH_APPLIED);
        if (BidiRewriteFlag(ctx))
            BidiClearCache(ctx);
        if (UiSheetSaveFailed(info, ctx))
            cancelled = 1;
        else
            UiReportResult(info, ctx, 1);
    } else {
        info->Result = 0;
        cancelled = 1;
    }
    UiSheetClosed();
    UiReleaseSheetContext(ctx, cancelled);
    info->UserData = 0;
    return 1;
}

// GET_INFO_HEADER: the sheet's title is the printer name, with an icon of compstui's own set.
static LONG UiFillHeader(LPARAM param, LPWSTR printerName)
{
    PROPSHEETUI_INFO_HEADER *header = (PROPSHEETUI_INFO_HEADER *)param;
    if (!header)
        return -1;
    header->Flags = PSUIHDRF_NOAPPLYNOW | PSUIHDRF_PROPTITLE;
    header->pTitle = printerName;
    header->hInst = UiGetModule();
    header->IconID = UI_HEADER_ICON;
    return 1;
}

static LONG UiCommonReasons(PROPSHEETUI_INFO *info, LPARAM param, LPWSTR printerName)
{
    switch (info->Reason) {
    case PROPSHEETUI_REASON_GET_INFO_HEADER:
        return UiFillHeader(param, printerName);
    case PROPSHEETUI_REASON_SET_RESULT:
        if (param)
            info->Result = ((SETRESULT_INFO *)param)->Result;
        return 1;
    case PROPSHEETUI_REASON_GET_ICON:
        return -1;
    default:
        return 1;
    }
}

LONG UiDocumentSheetCallback(PROPSHEETUI_INFO *info, LPARAM param)
{
    if (!info) {
        // Without a sheet the parameter is the silent request's header.
        DOCUMENTPROPERTYHEADER *header = (DOCUMENTPROPERTYHEADER *)param;
        if (!header)
            return -1;
        return DocPropsSilent(header, NULL, 1);
    }
    DOCUMENTPROPERTYHEADER *header = (DOCUMENTPROPERTYHEADER *)info->lParamInit;
    if (!header || !header->hPrinter)
        return -1;
    PRINTER_INFO_2W *printer = UiCheckPrinter(header->hPrinter);
    if (!printer)
        return -1;
    LONG answer;
    DriverContext *ctx = (DriverContext *)info->UserData;
    if (info->Reason == PROPSHEETUI_REASON_INIT) {
        UiSheetOpened();
        answer = UiDocumentInit(info, header, printer);
        if (answer != 1)
            UiSheetClosed();
    }
    else if (!ctx || !ctx->work)
        answer = -1;
    else if (info->Reason == PROPSHEETUI_REASON_DESTROY)
        answer = UiDocumentDestroy(info, ctx, header->hPrinter);
    else
        answer = UiCommonReasons(info, param, header->pszPrinterName);
    MemFree(printer);
    return answer;
}

LONG UiDeviceSheetCallback(PROPSHEETUI_INFO *info, LPARAM param)
{
    DEVICEPROPERTYHEADER *header = info ? (DEVICEPROPERTYHEADER *)info->lParamInit : nullptr;
    if (!header || !header->hPrinter)
        return -1;
    DriverContext *ctx = (DriverContext *)info->UserData;
    if (info->Reason == PROPSHEETUI_REASON_DESTROY)
        return ctx && ctx->work ? UiDeviceDestroy(info, ctx) : -1;
    PRINTER_INFO_2W *printer = UiCheckPrinter(header->hPrinter);
    if (!printer)
        return -1;
    LONG answer;
    if (info->Reason == PROPSHEETUI_REASON_INIT) {
        UiSheetOpened();
        answer = UiDeviceInit(info, header, printer);
        if (answer != 1)
            UiSheetClosed();
    }
    else if (!ctx || !ctx->work)
        answer = -1;
    else {
        UiPublishPrinter(ctx);
        answer = UiCommonReasons(info, param, header->pszPrinterName);
    }
    MemFree(printer);
    return answer;
}

int UiAddSheetPages(DriverContext *ctx, uint32_t mask)
{
    if (!ctx || !ctx->work || !ctx->work->sheetCallback || !ctx->work->sheetHandle || !ctx->pages)
        return 0;
    WorkArea *w = ctx->work;
    w->applied = 0;
    // A cached context may have run a sheet before: the page procedure's state starts afresh.
    w->sheetOwnerPageId = 0;
    w->layoutPending = 0;
    w->refreshBusy = 0;
    HINSTANCE resources = ResLoadLanguageDll(ctx);
    PFNCOMPROPSHEET sheet = (PFNCOMPROPSHEET)w->sheetCallback;
    int count = 0;
    for (uint16_t i = 0; ctx->pages->pages && i < ctx->pages->count; i++) {
        PageDescriptor *page = &ctx->pages->pages[i];
        if (!((page->flags & 0xFFFF) & mask) || RuleIsKeywordDisabled(ctx, (uint16_t)page->gateKeywordId))
            continue;
        PROPSHEETPAGEW record = {};
        record.dwSize = UI_PAGE_RECORD_SIZE;
        record.dwFlags = PSP_HASHELP;
        record.hInstance = resources;
        record.pszTemplate = MAKEINTRESOURCEW(page->pageId);
        record.pfnDlgProc = DlgSheetPageProc;
        record.lParam = (LPARAM)ctx;
        HPROPSHEETPAGE handle = CreatePropertySheetPageW(&record);
        if (handle && sheet(w->sheetHandle, CPSFUNC_ADD_HPROPSHEETPAGE, (LPARAM)handle, 0))
            count++;
    }
    return count;
}

LONG UiRunCommonSheet(HWND owner, PFNPROPSHEETUI callback, LPARAM param, DWORD *result)
{
    // From the system directory only, never from the application's folder.
    HMODULE compstui = SysLoadSystemDll(L"compstui.dll");
    if (!compstui)
        return -1;
    typedef LONG(WINAPI * CommonSheetFn)(HWND, PFNPROPSHEETUI, LPARAM, LPDWORD);
    CommonSheetFn run = (CommonSheetFn)GetProcAddress(compstui, "CommonPropertySheetUIW");
    LONG answer = run ? run(owner, callback, param, result) : -1;
    FreeLibrary(compstui);
    return answer;
}

ControlDescriptor *UiFindControlAtPoint(PageDescriptor *page, int x, int y)
{
    if (!page || !page->controls)
        return nullptr;
    for (int i = (int)page->controlCount - 1; i >= 0; i--) {
        ControlDescriptor *ctl = &page->controls[i];
        RECT r;
        if (!ctl->window || (ctl->state & 3) || !GetWindowRect(ctl->window, &r))
            continue;
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return ctl;
    }
    return nullptr;
}

void UiNoop(intptr_t) {}
