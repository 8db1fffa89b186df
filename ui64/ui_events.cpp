// Document events, printer events and the driver upgrade.
#include "ui_bodies.h"
#include "prv.h"

int EvtDocumentEvent(HANDLE printer, HDC dc, int event, ULONG, PVOID, ULONG, PVOID)
{
    if (event < 1)
        return DOCUMENTEVENT_UNSUPPORTED;
    if (event == DOCUMENTEVENT_STARTDOC) {
        PrvSendStringTable(printer, dc);
        return DOCUMENTEVENT_SUCCESS;
    }
    if (event == DOCUMENTEVENT_CREATEDCPRE || event == DOCUMENTEVENT_CREATEDCPOST)
        return DOCUMENTEVENT_SUCCESS;
    return DOCUMENTEVENT_UNSUPPORTED;
}

BOOL EvtPrinterEvent(LPWSTR, INT, DWORD, LPARAM)
{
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
    ClosePrinter(printer);
    return TRUE;
}
