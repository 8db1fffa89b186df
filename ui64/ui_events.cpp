// Document events, printer events and the driver upgrade.
#include "ui_bodies.h"
#include "prv.h"
#include "ctx.h"
#include "evt_printer.h"
#include "hook.h"
#include "inst.h"
#include "upg_driver.h"

// The message number the start-document-post notification carries to the handler.
#define EVT_STARTDOCPOST_MESSAGE 101

int EvtDocumentEvent(HANDLE printer, HDC dc, int event, ULONG, PVOID, ULONG, PVOID)
{
    if (event < 1)
        return DOCUMENTEVENT_UNSUPPORTED;
    switch (event & 0xFFFF) {
    case DOCUMENTEVENT_CREATEDCPRE:
    case DOCUMENTEVENT_CREATEDCPOST:
        return DOCUMENTEVENT_SUCCESS;
    case DOCUMENTEVENT_STARTDOC:
        // The document starts whatever the set-up check answers.
        InstEnsurePrinterSetup(printer);
        PrvSendStringTable(printer, dc);
        return DOCUMENTEVENT_SUCCESS;
    case DOCUMENTEVENT_STARTPAGE:
        InstEnsurePrinterSetup(printer);
        return DOCUMENTEVENT_SUCCESS;
    case DOCUMENTEVENT_STARTDOCPOST:
        // The dialog framework's first-chance handler sees the notification (it takes no action
        // on it): with no context only that handler is asked, never a feature module.
        HookWindowMessage(NULL, NULL, NULL, EVT_STARTDOCPOST_MESSAGE, (WPARAM)dc, (LPARAM)printer);
        return DOCUMENTEVENT_SUCCESS;
    }
    return DOCUMENTEVENT_UNSUPPORTED;
}

BOOL EvtPrinterEvent(LPWSTR printerName, INT event, DWORD, LPARAM)
{
    switch (event) {
    case PRINTER_EVENT_ADD_CONNECTION: {
        HANDLE token = EvtRevertToSelf();
        int answer = EvtAddConnection(printerName);
        EvtImpersonateClient(token);
        return answer;
    }
    case PRINTER_EVENT_DELETE_CONNECTION: {
        HANDLE token = EvtRevertToSelf();
        EvtDeleteConnection(printerName);
        EvtImpersonateClient(token);
        return TRUE;
    }
    case PRINTER_EVENT_INITIALIZE:
        return EvtInitializePrinter(printerName);
    case PRINTER_EVENT_DELETE:
        EvtDeletePrinter(printerName);
        return TRUE;
    }
    return TRUE;
}

BOOL EvtUpgradePrinter(DWORD level, LPBYTE info)
{
    DRIVER_UPGRADE_INFO_1W *upgrade = (DRIVER_UPGRADE_INFO_1W *)info;
    if (level != 1 || !upgrade || !upgrade->pPrinterName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    HANDLE printer = NULL;
    PRINTER_DEFAULTSW access = {NULL, NULL, PRINTER_ALL_ACCESS};
    if (!OpenPrinterW(upgrade->pPrinterName, &printer, &access)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    BOOL answer = FALSE;
    if (InstEnsurePrinterSetup(printer) == 1) {
        DriverContext *ctx = CtxOpen(printer, printer, CTX_KIND_GENERAL);
        if (ctx) {
            answer = UpgWriteDriverNames(printer, ctx);
            CtxRelease(ctx);
        }
    }
    ClosePrinter(printer);
    return answer;
}
