// Installer settings INI keys used when a context is first opened.
#pragma once
struct DriverContext;
int InstGetDrvInstSet(const wchar_t *iniPath, const wchar_t *section);
int InstSetDrvInstSet(const wchar_t *iniPath, const wchar_t *section, int value);
const wchar_t *InstGetSystemIniPath(DriverContext *ctx);
// The driver's own model name: section "Models" of the driver INI, key the driver name (at
// most 33 characters), in the work area; null when the entry is empty.
const wchar_t *InstGetModelName(DriverContext *ctx);
// 1 when the printer's section of the shared per-printer INI holds a non-empty "BatchInstNst".
int InstHasBatchInstNst(DriverContext *ctx);

// ---- per-printer set-up -------------------------------------------------------------------
#include <windows.h>
#include <winspool.h>
// STUBS until the per-printer set-up is built: each answers 1 (success) and does nothing.
// The lazy set-up check of an entry point (mode 0 a query; with the printer's information).
int InstCheckPrinterSetup(HANDLE printer, int mode, PRINTER_INFO_2W *info);
// The set-up check of the entry points that hold only a printer handle.
int InstEnsurePrinterSetup(HANDLE printer);
// The set-up of the printer's stored settings (kind: 0 driver default, 1 new printer,
// 2 connection, 5 pending installer keys); fills the device mode when one is given.
int InstSetupPrinter(HANDLE printer, DEVMODEW *devmode, int kind);
// Records the finished installation in the printer's data.
int InstRecordInstallation(HANDLE printer, int type, int kind);
