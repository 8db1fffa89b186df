// Per-printer set-up entry points (stubs, see inst.h).
#include "inst.h"

int InstCheckPrinterSetup(HANDLE, int, PRINTER_INFO_2W *) { return 1; }
int InstEnsurePrinterSetup(HANDLE) { return 1; }
int InstSetupPrinter(HANDLE, DEVMODEW *, int) { return 1; }
int InstRecordInstallation(HANDLE, int, int) { return 1; }
