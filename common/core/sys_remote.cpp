// Whether a printer named by the caller is served by another machine.
#include "sys_remote.h"
#include "sys.h"
#include <winspool.h>

int SysIsRemotePrinterByName(const wchar_t *name)
{
    if (!name)
        return 0;
    HANDLE printer = NULL;
    PRINTER_DEFAULTSW access = {NULL, NULL, PRINTER_READ};
    if (!OpenPrinterW((LPWSTR)name, &printer, &access))
        return 0;
    int remote = SysIsRemotePrinterOf(printer) ? 1 : 0;
    ClosePrinter(printer);
    return remote;
}
