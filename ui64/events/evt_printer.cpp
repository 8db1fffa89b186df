// Printer events.
#include "evt_printer.h"
#include "ctx.h"
#include "ini.h"
#include "inst.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "jc.h"
#include "mem.h"
#include "path.h"
#include "sys.h"
#include <winspool.h>

#define EVT_ACCESS_ADMIN_OR_USE 0xF0003

static const uint32_t kDeleteConnectionRequests[] = {2, 3, 4, 5, 8, 9, 10};
static const uint32_t kDeletePrinterRequests[] = {256, 257, 258};

static HANDLE EvtOpen(const wchar_t *name, const DWORD *rights, int count)
{
    if (!name)
        return NULL;
    for (int i = 0; i < count; i++) {
        HANDLE printer = NULL;
        PRINTER_DEFAULTSW access = {NULL, NULL, rights[i]};
        if (OpenPrinterW((LPWSTR)name, &printer, &access))
            return printer;
    }
    return NULL;
}

// The spooler's identity calls are bound at run time: a spooler that lacks them runs the
// event work as it is.
static FARPROC EvtSpoolerProc(const char *name)
{
    HMODULE spooler = GetModuleHandleW(L"winspool.drv");
    return spooler ? GetProcAddress(spooler, name) : NULL;
}

HANDLE EvtRevertToSelf(void)
{
    typedef HANDLE(WINAPI * RevertFn)(void);
    RevertFn revert = (RevertFn)(void *)EvtSpoolerProc("RevertToPrinterSelf");
    return revert ? revert() : NULL;
}

int EvtImpersonateClient(HANDLE token)
{
    typedef BOOL(WINAPI * ImpersonateFn)(HANDLE);
    if (!token)
        return 0;
    ImpersonateFn impersonate = (ImpersonateFn)(void *)EvtSpoolerProc("ImpersonatePrinterClient");
    return impersonate ? impersonate(token) : 0;
}

int EvtAddConnection(const wchar_t *printerName)
{
    static const DWORD rights[] = {PRINTER_ALL_ACCESS, PRINTER_READ};
    HANDLE printer = EvtOpen(printerName, rights, 2);
    if (!printer)
        return 0;
    CtxSetSetupInProgress(1);
    // Without the install mutex another process may be setting the printer up: nothing is
    // written and the event fails with the wait's error.
    int answer = SysLockInstallMutex(NULL);
    if (answer) {
        answer = InstSetupPrinter(printer, NULL, INST_SETUP_AGAIN) == 1;
        SysUnlockInstallMutex(NULL);
    }
    CtxSetSetupInProgress(0);
    // A failed set-up is not recorded: the next entry point sets the connection up again.
    if (answer && InstRecordInstallation(printer, 1, 0) != 1)
        answer = 0;
    if (answer)
        answer = InstCopyPresetFilesPerUser(printer) == 1;
    if (answer)
        answer = InstUpgradePrinterSettings(printer, 1) == 1;
    if (answer) {
        PRINTER_INFO_2W *info = (PRINTER_INFO_2W *)SysGetPrinterInfo(printer, 2);
        if (InstReinstallPerUser(printer, info) == 1)
            answer = 0;
        MemFree(info);
    }
    ClosePrinter(printer);
    return answer;
}

// Job-control requests of a printer or connection that goes away.
static void EvtSendRequests(DriverContext *ctx, const uint32_t *codes, int count)
{
    JcOpen(ctx);
    for (int i = 0; i < count; i++)
        JcRequest(ctx, codes[i]);
    JcClose(ctx);
}

static int EvtRemove(const wchar_t *printerName, int connection)
{
    static const DWORD rights[] = {PRINTER_ALL_ACCESS, EVT_ACCESS_ADMIN_OR_USE, PRINTER_ACCESS_USE};
    HANDLE printer = EvtOpen(printerName, rights, 3);
    if (!printer)
        return 0;
    DriverContext *ctx = CtxOpen(printer, printer, CTX_KIND_GENERAL);
    if (ctx) {
        if (connection) {
            // The user code goes to the module empty before the connection's requests.
            ItemRecord *code = ItmFindRecord(ctx, ITEM_ndmUserCode);
            if (code)
                ItmSetText(ctx, code, L"");
            JcOpen(ctx);
            JcPushItems(ctx, 1);
            JcClose(ctx);
            EvtSendRequests(ctx, kDeleteConnectionRequests,
                            (int)(sizeof kDeleteConnectionRequests / sizeof *kDeleteConnectionRequests));
            // The next use of the connection sets the printer up again.
            const wchar_t *ini = PathGetPrinterIni(ctx);
            const wchar_t *section = SysGetPrinterName(ctx);
            if (ini && ini[0] && section) {
                InstSetBatchInstallDone(ini, section, 0);
                IniWriteString(section, L"DrvInstVersion", L"", ini);
            }
        } else {
            EvtSendRequests(ctx, kDeletePrinterRequests,
                            (int)(sizeof kDeletePrinterRequests / sizeof *kDeletePrinterRequests));
        }
        CtxRelease(ctx);
    }
    ClosePrinter(printer);
    return 1;
}

int EvtDeleteConnection(const wchar_t *printerName) { return EvtRemove(printerName, 1); }

int EvtDeletePrinter(const wchar_t *printerName) { return EvtRemove(printerName, 0); }

int EvtInitializePrinter(const wchar_t *printerName)
{
    static const DWORD rights[] = {PRINTER_ALL_ACCESS};
    HANDLE printer = EvtOpen(printerName, rights, 1);
    if (!printer) {
        EvtImpersonateClient(NULL);
        return 0;
    }
    HANDLE token = EvtRevertToSelf();
    CtxSetSetupInProgress(1);
    int answer = 1;
    // A printer prepared by the installer INI is set up by its first conversion request. One that
    // a document-properties call met before this event (as the spooler's add-printer may do) went
    // through the rename handling, which marks the installation done without setting the queue
    // up: it is set up here all the same, so that it records its language and installed options.
    int due = !InstIsBatchInstallDone(printer) || !InstWasSetUp(printer);
    if (due && !(SysIsNt5OrLater() && InstHasPendingSection(printer))) {
        // From NT 5 on the set-up runs only under the install mutex; without it nothing is written.
        int takesLock = SysIsNt5OrLater();
        int locked = takesLock && SysLockInstallMutex(NULL);
        int ok = (!takesLock || locked) && InstSetupPrinter(printer, NULL, INST_SETUP_INIT) == 1;
        if (locked)
            SysUnlockInstallMutex(NULL);
        CtxSetSetupInProgress(0);
        if (!ok || InstRecordInstallation(printer, 1, 0) != 1)
            answer = 0;
    }
    EvtImpersonateClient(token);
    ClosePrinter(printer);
    CtxSetSetupInProgress(0);
    return answer;
}
