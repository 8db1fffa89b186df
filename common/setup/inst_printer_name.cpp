// Whether a printer was renamed since its settings were stored under its name.
#include "inst.h"
#include "mem.h"
#include "reg.h"
#include "sys.h"

int InstPrinterNameChanged(HANDLE printer, const PRINTER_INFO_2W *info)
{
    // A printer on a server, a client's queue of a server's printer and a server-client printer
    // keep the name their server gave them: none of them is renamed here.
    if (!info || SysInfoIsRemote(info) || InstHasClientName(printer) ||
        (info->pPrinterName && InstIsServerClientPrinter(printer, info->pPrinterName)))
        return 0;
    wchar_t *stored = (wchar_t *)MemAllocZero(522 + sizeof(wchar_t));
    if (!stored)
        return 0;
    int changed = 1;
    if (RegGetPrinterData(printer, stored, 522, L"NOVXPrinterName"))
        changed = info->pPrinterName ? lstrcmpiW(stored, info->pPrinterName) != 0 : 1;
    MemFree(stored);
    return changed;
}
