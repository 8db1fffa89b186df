// Document properties, printer properties and device-mode conversion.
#include "ui_bodies.h"
#include "ctx.h"
#include "dm.h"
#include "dm_convert.h"
#include "dm_defaults.h"
#include "dm_merge.h"
#include "dm_public.h"
#include "inst.h"
#include "mem.h"
#include "reg.h"
#include "stg_apply.h"
#include "sys.h"
#include "sys_remote.h"
#include "ucd.h"
#include "file.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_predicates.h"
#include "jc.h"
#include "path.h"
#include "rule.h"
#include "srv_notify.h"
#include "srv_sync.h"
#include "stg.h"
#include <string.h>

#define DOCPROPS_HEADER_SIZE 48
#define DOCPROPS_MERGE_FLAGS (DM_MERGE_NO_SHEET | DM_MERGE_DOC_SHEET | DM_MERGE_IN_BUFFER)

static DWORD DocPropsDevmodeSize(void) { return DmGetDevmodeSize(); }

// Some spoolers hand over only the printer's name: the printer is opened by it for the call.
static HANDLE DocPropsOpenByName(HANDLE printer, const wchar_t *name, HANDLE *opened)
{
    *opened = NULL;
    if (printer || !name)
        return printer;
    PRINTER_DEFAULTSW access = {NULL, NULL, PRINTER_READ};
    if (OpenPrinterW((LPWSTR)name, opened, &access))
        return *opened;
    return NULL;
}

// What the environment step remembers for after the merge.
struct DocPropsRemembered {
    uint32_t bindingTool;
    uint32_t previewTool;
    uint32_t providerUserCode;
};

// The environment bytes of a request without a sheet.
static void DocPropsSetEnvironment(DriverContext *ctx, DWORD fMode, DocPropsRemembered *kept)
{
    if (SysIsWin2000PreSp4()) {
        DmRaiseUserDefaultFlag(ctx);
        DmSetOsKindNt5(ctx);
    } else {
        // Windows 2000 SP4 edits the user's default only from the shell.
        if ((fMode & DM_USER_DEFAULT) && !(SysIsWin2000Sp4() && !ItmHostIsExplorer()))
            DmRaiseUserDefaultFlag(ctx);
        else
            DmClearUserDefaultFlag(ctx);
        if (SysIsNt5OrLater())
            DmSetOsKindNt5(ctx);
        else
            DmSetOsKindNt4(ctx);
    }
    DmClearDeviceSheetFlag(ctx);
    if (fMode & DM_NOPERMISSION)
        DmRaiseNoPermissionFlag(ctx);
    else
        DmClearNoPermissionFlag(ctx);
    if (SysIsRemotePrinter(ctx))
        DmRaiseRemoteQueueFlag(ctx);
    else
        DmClearRemoteQueueFlag(ctx);
    kept->bindingTool = RegIsCompanionInstalled(REG_COMPANION_BINDING, ctx) ? 1 : 0;
    kept->previewTool = RegIsCompanionInstalled(REG_COMPANION_PREVIEW, ctx) ? 1 : 0;
    DmSetBindingToolFlag(ctx, kept->bindingTool);
    DmSetPreviewToolFlag(ctx, kept->previewTool);
    UcdRefreshProviderFlags(ctx);
    kept->providerUserCode = DmGetProviderUserCodeFlag(ctx) == 1 ? 1 : 0;
}

// The merge may carry the application's bytes: the remembered ones go back.
static void DocPropsRestoreEnvironment(DriverContext *ctx, const DocPropsRemembered *kept)
{
    DmSetBindingToolFlag(ctx, kept->bindingTool);
    DmSetPreviewToolFlag(ctx, kept->previewTool);
    DmSetProviderUserCodeFlag(ctx, kept->providerUserCode);
    ItmSetRaw(ctx, ITEM_envProviderUserCode2, kept->providerUserCode);
}

LONG DocPropsSilent(DOCUMENTPROPERTYHEADER *header, PRINTER_INFO_2W *info, int renamed)
{
    header->cbOut = DocPropsDevmodeSize();
    if (header->fMode == 0 || !header->pdmOut)
        return (LONG)header->cbOut;
    HANDLE opened;
    HANDLE printer = DocPropsOpenByName(header->hPrinter, header->pszPrinterName, &opened);
    if (!printer)
        return -1;
    SysCallScope scope;
    SysCallEnter(&scope, printer);
    LONG answer = -1;
    DriverContext *ctx = CtxOpenForDocument(printer, printer, CTX_KIND_DOCUMENT, header->fMode, info);
    // An input of no DEVMODE shape is no input: the output is the printer's settings in full.
    DEVMODEW *in = (DEVMODEW *)DmUsableInput(header->pdmIn);
    if (ctx && ctx->compiled) {
        DmCheckSettings(ctx);
        ctx->work->requestIn = in;
        ctx->work->requestOut = header->pdmOut;
        ctx->work->requestFMode = header->fMode;
        if (renamed)
            InstHandleNameChange(ctx);
        if (SysFeatureEnabled(SRV_FEATURE_EXTENDED))
            SrvSyncAtSheetOpen(ctx);
        if (!(renamed && info && InstCheckPrinterSetup(printer, 1, info) != 1)) {
            DocPropsRemembered kept = {};
            DocPropsSetEnvironment(ctx, header->fMode, &kept);
            int merged = 1;
            if ((header->fMode & DM_IN_BUFFER) && in) {
                merged = DmMerge(ctx, in, header->fMode | DOCPROPS_MERGE_FLAGS) == 1;
                if (merged)
                    DocPropsRestoreEnvironment(ctx, &kept);
            }
            if (merged) {
                if (header->fMode & (DM_UPDATE | DM_COPY))
                    StgUpdatePreviewFlag(ctx);
                answer = 1;
            }
        }
    }
    if (ctx)
        CtxRelease(ctx);
    SysCallLeave(&scope);
    if (opened)
        ClosePrinter(opened);
    return answer;
}

static LONG DocPropsRun(HWND window, HANDLE printer, LPWSTR device, PDEVMODEW out, PDEVMODEW in,
                        DWORD fMode)
{
    DOCUMENTPROPERTYHEADER header = {};
    header.cbSize = DOCPROPS_HEADER_SIZE;
    header.hPrinter = printer;
    header.pszPrinterName = device;
    header.pdmIn = in;
    header.pdmOut = out;
    header.fMode = fMode;
    if (fMode & DM_PROMPT) {
        DWORD result = 0;
        LONG answer = UiRunCommonSheet(window, DrvDocumentPropertySheets, (LPARAM)&header, &result);
        return answer < 0 ? -1 : (LONG)result;
    }
    return DocPropsSilent(&header, NULL, 1);
}

LONG DocPropsDocumentProperties(HWND window, HANDLE printer, LPWSTR device, PDEVMODEW out,
                                PDEVMODEW in, DWORD fMode)
{
    if (fMode == 0 || !out)
        return (LONG)DocPropsDevmodeSize();
    InstEnsurePrinterSetup(printer);
    LONG r = DocPropsRun(window, printer, device, out, in, fMode);
    return r > 0 ? IDOK : r == 0 ? IDCANCEL : r;
}

LONG DocPropsAdvanced(HWND window, HANDLE printer, LPWSTR device, PDEVMODEW out, PDEVMODEW in)
{
    if (!out)
        return (LONG)DocPropsDevmodeSize();
    InstEnsurePrinterSetup(printer);
    return DocPropsRun(window, printer, device, out, in, DM_COPY | DM_PROMPT | DM_ADVANCED) > 0;
}

// The printer-properties sheet. Whether the caller may change the printer is probed by
// writing a printer-data value.
BOOL DocPropsPrinterProperties(HWND window, HANDLE printer)
{
    DEVICEPROPERTYHEADER header = {};
    header.cbSize = sizeof header;
    header.hPrinter = printer;
    DWORD one = 1;
    if (!RegSetPrinterDataTyped(printer, &one, sizeof one, REG_DWORD, L"Permission"))
        header.Flags |= DPS_NOPERMISSION;
    DWORD result = 1;
    if (UiRunCommonSheet(window, DrvDevicePropertySheets, (LPARAM)&header, &result) < 0)
        return FALSE;
    // A negative result is the sheet's failure (settings that could not be saved).
    return (LONG)result > 0;
}

// ---- the spooler's conversion requests ----------------------------------------------------

static HANDLE DocPropsOpenPrinter(const wchar_t *name, DWORD access)
{
    HANDLE printer = NULL;
    PRINTER_DEFAULTSW defaults = {NULL, NULL, access};
    return OpenPrinterW((LPWSTR)name, &printer, &defaults) ? printer : NULL;
}

// Copies the context's settings (the full device mode) into the caller's output.
static void DocPropsCopySettings(DriverContext *ctx, DEVMODEW *out)
{
    memcpy(out, ctx->settings, DocPropsDevmodeSize());
}

// Right after a set-up on a terminal server, the print server's device mode is the default:
// an older minor version converted, another major version left out. 0 only when no context
// can be had; *serverType gets the server's kind when the module answered.
static int DocPropsServerDefault(HANDLE printer, const wchar_t *name, DEVMODEW *out, uint8_t *serverType)
{
    DWORD size = DocPropsDevmodeSize();
    DEVMODEW *server = (DEVMODEW *)MemAllocZero(size);
    DriverContext *ctx = server ? CtxOpenWithFlags(printer, printer, 0x300, CTX_KIND_GENERAL) : NULL;
    if (!ctx) {
        MemFree(server);
        return 0;
    }
    if (ctx->compiled && SrvGetServerDevmode(ctx, server, serverType)) {
        int version = DmCheckVersion(server);
        if (version == 1) {
            if (DmConvertForSpooler(name, server, (DEVMODEW *)ctx->settings, &size, CDM_CONVERT) == 1) {
                DmConvertVersion(server, ctx);
                DmMerge(ctx, NULL, DM_MERGE_DEVICE | DM_MERGE_IN_BUFFER);
                DocPropsCopySettings(ctx, out);
            }
        } else if (version == 0 && (uint32_t)server->dmSize + server->dmDriverExtra == DocPropsDevmodeSize() &&
                   DmIsHeaderCurrent(server)) {
            // Taken as it is, but only in this driver's shape.
            memcpy(out, server, DocPropsDevmodeSize());
        }
    }
    CtxRelease(ctx);
    MemFree(server);
    return 1;
}

static int DocPropsDriverDefault(const wchar_t *name, DEVMODEW *out)
{
    HANDLE printer = DocPropsOpenPrinter(name, PRINTER_READ);
    if (!printer)
        return 0;
    int remote = SysIsRemotePrinterOf(printer);
    if (!remote) {
        ClosePrinter(printer);
        printer = DocPropsOpenPrinter(name, PRINTER_ALL_ACCESS);
        if (!printer)
            return 0;
    }
    CtxSetSetupInProgress(1);
    int ok = 0;
    if (remote || (InstIsBatchInstallDone(printer) && StgHasPrinterDevmode(printer))) {
        // A printer already set up: its defaults.
        DriverContext *ctx = CtxOpenWithFlags(printer, printer, 0x1b00, CTX_KIND_GENERAL);
        if (ctx && ctx->compiled) {
            DmSetDefaults(ctx);
            DocPropsCopySettings(ctx, out);
            ok = 1;
        }
        if (ctx)
            CtxRelease(ctx);
    } else {
        memset(out, 0, DocPropsDevmodeSize());
        // The set-up writes the printer's settings: only under the install mutex (the
        // conversion fails with the wait's error otherwise).
        ok = SysLockInstallMutex(NULL);
        if (ok) {
            ok = InstSetupPrinter(printer, out, INST_SETUP_FIRST);
            SysUnlockInstallMutex(NULL);
        }
        // A set-up that left the output empty: the printer's defaults.
        if (ok && out->dmSize == 0) {
            DriverContext *ctx = CtxOpenWithFlags(printer, printer, 0x300, CTX_KIND_GENERAL);
            ok = ctx && ctx->compiled;
            if (ok)
                DocPropsCopySettings(ctx, out);
            if (ctx)
                CtxRelease(ctx);
        }
        uint8_t serverType = 0;
        // Only a queue that can ask a server needs a context for it.
        if (ok && SysFeatureEnabled(SRV_FEATURE_EXTENDED) && SrvIsAvailableForPrinter(printer))
            ok = DocPropsServerDefault(printer, name, out, &serverType);
        ok = ok && InstRecordInstallation(printer, 1,
                                          wcsstr(name, L"\\Client") || serverType == SRV_TYPE_CLIENT ? 0 : 2);
    }
    CtxSetSetupInProgress(0);
    ClosePrinter(printer);
    return ok;
}

// After a CDM_CONVERT of a printer that was set up before: the stored settings follow the
// converted device mode. Installation type 2 (upgrade) or 1 (set up again).
static int DocPropsConvertFollowUp(const wchar_t *name, const DEVMODEW *in, DEVMODEW *out)
{
    int version = DmCheckVersion(in);
    int remote = SysIsRemotePrinterByName(name);
    HANDLE printer = DocPropsOpenPrinter(name, remote ? PRINTER_READ : PRINTER_ALL_ACCESS);
    if (!printer)
        return 0;
    wchar_t ini[CTX_PATH_CHARS] = {};
    if (PathGetPrinterIniFor(ini, 0, printer) && !FileExists(ini)) {
        // Never set up: the conversion alone is the answer.
        ClosePrinter(printer);
        return 1;
    }
    // The stored settings are rewritten by a context that does not take the install mutex
    // itself: it is held here, or nothing is written and the conversion fails with the wait's
    // error.
    if (!SysLockInstallMutex(NULL)) {
        ClosePrinter(printer);
        return 0;
    }
    CtxSetSetupInProgress(1);
    DriverContext *ctx = CtxOpenWithFlags(printer, printer, 0x300, CTX_KIND_GENERAL);
    if (!ctx || !ctx->compiled) {
        if (ctx)
            CtxRelease(ctx);
        CtxSetSetupInProgress(0);
        SysUnlockInstallMutex(NULL);
        ClosePrinter(printer);
        return 0;
    }
    JcSendDriverInfo(ctx);
    RegWritePrinterNameData(printer);
    int ok = 1, type = 2;
    int remotePrinter = SysIsRemotePrinter(ctx);
    if (InstHasPendingSystemIni(name) || InstHasPendingDriverIni(name, printer)) {
        // Installer keys still wait for the printer: it is set up from them.
        ok = InstSetupPrinter(printer, out, INST_SETUP_PENDING) == 1;
        type = 3;
    } else if (version == 1) {
        // An older minor version: the settings are converted step by step and saved again.
        if (!remotePrinter)
            InstUpdateModelDatabase(ctx);
        if (out)
            DmCopyInto(out, ctx->settings);
        InstInstallDefaultFiles(ctx, 0x1000);
        StgQueryHookEvent12(ctx);
        ItmSetRaw(ctx, ITEM_wdmCustomFunc1, (ItmRaw)(uint32_t)RuleGetDefaultValue(ITEM_wdmCustomFunc1, ctx));
        StgWritePrinterDataItems(printer, ctx, 2, 0x80000004u);
        DmConvertVersion((void *)in, ctx);
        SrvProbePrintNotification(ctx, 1);
        DmMerge(ctx, NULL, DM_MERGE_DEVICE | DM_MERGE_IN_BUFFER);
        DmRefreshAfterConvert(printer, ctx);
        if (out)
            DmCopyInto(ctx->settings, out); // in the caller's shape
        InstSeedPrinterIni(printer, 0, 1, ctx);
        FileSecureDataDir(ctx);
        if (SysIsModuleFeatureEnabled(ctx, 2, 0) && ItmHasLockInfo(ctx) && ItmIsDefaultLocked(ctx))
            StgRefreshDefaultData(ctx);
    } else if (version == 2) {
        // Another major version: the printer is set up again and the output takes the defaults.
        ok = InstSetupPrinter(printer, out, 1) == 1;
        if (ok && out) {
            DmSetDefaults(ctx);
            SrvProbePrintNotification(ctx, 0);
            DmCopyInto(ctx->settings, out);
        }
        type = 1;
    } else {
        if (!remotePrinter)
            InstUpdateModelDatabase(ctx);
        InstInstallDefaultFiles(ctx, 0x1000);
        InstSeedPrinterIni(printer, 0, 1, ctx);
        ItmSetRaw(ctx, ITEM_wdmCustomFunc1, (ItmRaw)(uint32_t)RuleGetDefaultValue(ITEM_wdmCustomFunc1, ctx));
        StgWritePrinterDataItems(printer, ctx, 2, 0x80000004u);
        FileSecureDataDir(ctx);
    }
    CtxRelease(ctx);
    CtxSetSetupInProgress(0);
    if (ok)
        ok = InstRecordInstallation(printer, type, 0) == 1;
    SysUnlockInstallMutex(NULL);
    ClosePrinter(printer);
    return ok;
}

BOOL DocPropsConvertDevMode(LPWSTR printerName, PDEVMODEW in, PDEVMODEW out, PLONG size,
                            DWORD mode)
{
    if (size && *size < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    int r = DmConvertForSpooler(printerName, in, out, (DWORD *)size, mode);
    if (mode == CDM_DRIVER_DEFAULT && r == 2)
        r = printerName && DocPropsDriverDefault(printerName, out) ? 1 : 0;
    else if (mode == CDM_CONVERT && r == 1)
        r = printerName && DocPropsConvertFollowUp(printerName, in, out) ? 1 : 0;
    CtxSetSetupInProgress(0);
    // The device mode handed out is the queue's.
    if (r == 1 && out && printerName)
        DmSetDeviceName(out, printerName);
    return r == 1;
}
