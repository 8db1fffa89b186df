// Installer settings INI keys used when a context is first opened.
#pragma once
#include <windows.h>
#include <stdint.h>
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

// Default preset and quality files (flags of the install: 0x1 register, 0x2 install, 0x10
// copy into the stored copies, 0x20 delete them, 0x40 only fitting presets, 0x80 only new
// ones, 0x100 installer mode, 0x1000 keep existing stored copies).
int InstInstallDefaultPresets(const wchar_t *restore, const wchar_t *section, uint32_t flags, DriverContext *ctx,
                              int oldCount, const wchar_t *const *oldList);
int InstInstallDefaultQualitySets(const wchar_t *restore, const wchar_t *section, uint32_t flags, DriverContext *ctx);
int InstInstallDefaultFiles(DriverContext *ctx, uint32_t flags);
int InstInstallListedFiles(const wchar_t *ini, const wchar_t *section, DriverContext *ctx);
int InstMergeInstallPresets(DriverContext *ctx, int ask);
int InstFindPresetInList(const wchar_t *file, int count, const wchar_t *const *oldList, int *index);
int InstReadPresetTitle(const wchar_t *file, const wchar_t *section, wchar_t *name, wchar_t *comment);
int InstReadFileKey(const wchar_t *file, const wchar_t *section, const wchar_t *key, wchar_t *buffer);
// Loads the preset's settings aside and tells whether it can stay in the list; the settings are
// given back unchanged.
int InstIsPresetUsable(const wchar_t *file, DriverContext *ctx);
// Merges a new driver's default presets into the user's list once per printer: when a sheet
// opens (document sheet, device sheet) or after the device sheet's settings were applied.
#define INST_REFRESH_DOCUMENT_SHEET 0
#define INST_REFRESH_APPLIED 1
#define INST_REFRESH_DEVICE_SHEET 2
// The document sheet's own case waits for the installed-options dialog: it merges only when
// the device-query flag or a finished pack install turns it into the applied case.
int InstRefreshPresets(DriverContext *ctx, int kind);
