// Per-printer set-up: installation, installer and first-run INI files, model database, the
// lazy set-up check with upgrade and per-user migration, default preset and quality files.
#pragma once
#include <windows.h>
#include <stdint.h>
struct DriverContext;
// "DrvInstSet" of the printer's section of the installer INI: 1 when it reads neither its
// absent value nor 0.
int InstGetDrvInstSet(const wchar_t *iniPath, const wchar_t *section);
int InstSetDrvInstSet(const wchar_t *iniPath, const wchar_t *section, int value);
// The installer INI ("NOVX.ini" of the system directory), in the work area.
const wchar_t *InstGetSystemIniPath(DriverContext *ctx);
// The driver's own model name: section "Models" of the driver INI, key the driver name (at
// most 33 characters), in the work area; null when the entry is empty.
const wchar_t *InstGetModelName(DriverContext *ctx);
// 1 when the printer's section of the shared per-printer INI holds a non-empty "BatchInstNst".
int InstHasBatchInstNst(DriverContext *ctx);

// ---- per-printer set-up -------------------------------------------------------------------
#include <winspool.h>

// Set-up types: 0 first set-up (the default device mode copied out), 1 initialise, 2 set-up
// again of an existing queue, 5 as 0 with the device items read (pending installer keys),
// 6 as 2 for an upgrade, 7 as 2 for the first use of a connection.
enum InstSetupType { INST_SETUP_FIRST = 0, INST_SETUP_INIT = 1, INST_SETUP_AGAIN = 2, INST_SETUP_PENDING = 5,
                     INST_SETUP_UPGRADE = 6, INST_SETUP_FIRST_USE = 7 };
// Brings the queue's stored state (per-printer INI, printer data, data folder, default files,
// first-run INI, model database) to the installation state. 1 when a context opened.
int InstSetupPrinter(HANDLE printer, DEVMODEW *devmode, int type);
// A printer whose stored name differs from its name: its state moves to the new name (1).
int InstHandleNameChange(DriverContext *ctx);
int InstHasClientNameCtx(DriverContext *ctx);
int InstHasClientName(HANDLE printer);
// 1 when the printer's name is not the one its settings were stored under; a printer on a
// server, a client's queue of a server's printer and a server-client printer never count as renamed.
int InstPrinterNameChanged(HANDLE printer, const PRINTER_INFO_2W *info);
// The server synchronisation reports server type 17 for the printer (no module: 0).
int InstIsServerClientPrinter(HANDLE printer, const wchar_t *printerName);
// The installation record of a terminal server (kind 1 set-up, 2 refresh, 3 from installer
// keys; target 1 the per-user INI, 0 and 2 the shared one, 2 also "DrvFirstInstTime"). 1 when
// written or nothing is to be written.
int InstRecordInstallation(HANDLE printer, int kind, int target);

// ---- the lazy set-up check, upgrade and per-user migration -----------------------------------

// 1 when the printer can be used; flag bit 0 enables the first use of client printers.
int InstCheckPrinterSetup(HANDLE printer, int flags, PRINTER_INFO_2W *info);
int InstEnsurePrinterSetup(HANDLE printer);
int InstCheckClientDataDir(HANDLE printer, PRINTER_INFO_2W *info);
int InstUpgradeClientSettings(HANDLE printer, const wchar_t *iniPath, const wchar_t *section);
int InstCopyPresetFilesPerUser(HANDLE printer);
int InstUpgradePrinterSettings(HANDLE printer, int stateOrType);
// Answers 1 on failure and 0 on success (callers test for 1).
int InstReinstallPerUser(HANDLE printer, PRINTER_INFO_2W *info);
// User-INI state: 0 current, 1 missing or older than the first installation, 2 the shared one
// was installed later, 3 as 2 with an administrator's change.
int InstCompareUserIni(HANDLE printer, uint16_t *state, PRINTER_INFO_2W *info);
int InstGetUserIniStateFor(HANDLE printer, uint16_t *state, PRINTER_INFO_2W *info);
int InstGetUserIniStateOf(HANDLE printer, uint16_t *state);
int InstGetUserIniState(HANDLE printer, uint16_t *state);
int InstGetTsCorrectionState(HANDLE printer, PRINTER_INFO_2W *info);
int InstCorrectTsUserIni(HANDLE printer, PRINTER_INFO_2W *info);
int InstMoveLocalLowSettings(HANDLE printer, PRINTER_INFO_2W *info);
int InstWriteUserFolderKeys(HANDLE printer);
// The printer's name from its information or, without one, its handle (CTX_PATH_CHARS).
int InstGetPrinterName(HANDLE printer, const PRINTER_INFO_2W *info, wchar_t *name);
// A whole section copied from one INI into another (buffer of the given characters); 0 when
// the section is empty, absent or too large.
int InstCopyIniSection(const wchar_t *fromFile, const wchar_t *fromSection, const wchar_t *toFile,
                       const wchar_t *toSection, uint32_t chars);

// ---- installer INI keys and restore files -------------------------------------------------

#define INST_SYSTEM_INI L"NOVX.ini"
const wchar_t *InstGetSystemIniName(void);
int InstBuildSystemIniPath(wchar_t *buffer, size_t size);
int InstAreInstallKeysConsumed(const wchar_t *iniPath, const wchar_t *section);
int InstHasPendingSystemIni(const wchar_t *printerName);
int InstHasPendingSystemIniOf(DriverContext *ctx);
int InstHasPendingDriverIni(const wchar_t *printerName, HANDLE printer);
int InstHasPendingSection(HANDLE printer);
int InstApplySystemIniKeys(DriverContext *ctx);
int InstApplySystemIniRestore(uint32_t flags, DriverContext *ctx, int upgrade);
int InstApplyDriverIniBundle(uint32_t flags, int type, DriverContext *ctx);
int InstApplyDataDirectoryKeys(HANDLE printer, const wchar_t *section, const wchar_t *iniPath);
int InstApplyDriverIniDataDirectory(HANDLE printer, const wchar_t *section, DriverContext *ctx);
int InstApplySystemIniDataDirectory(HANDLE printer, const wchar_t *section);
int InstApplySpoolDirectory(const wchar_t *iniPath, const wchar_t *section, DriverContext *ctx);
int InstApplySetUserCode(const wchar_t *iniPath, const wchar_t *section, int *changed, DriverContext *ctx);
int InstApplySetJobIdentity(const wchar_t *iniPath, const wchar_t *section, DriverContext *ctx);
int InstLoadRestoreFile(const wchar_t *file, const wchar_t *section, uint32_t flags, DriverContext *ctx);
int InstLoadRestoreSettings(const wchar_t *file, const wchar_t *section, DriverContext *ctx);
int InstLoadRestoreFreeSizes(const wchar_t *file, const wchar_t *section, DriverContext *ctx);
int InstLoadRestoreStamps(const wchar_t *file, const wchar_t *section, DriverContext *ctx);
int InstSetBatchInstallDone(const wchar_t *iniPath, const wchar_t *section, int value);
int InstRecordBatchInstallDone(const wchar_t *iniPath, const wchar_t *section, int value, int toPrinterData,
                               DriverContext *ctx);
int InstIsBatchInstallDone(HANDLE printer);
// The per-printer set-up ran on the queue: it leaves the log file's name in printer data, which
// nothing else writes (a queue first met by the rename handling is marked done without it).
int InstWasSetUp(HANDLE printer);
int InstReadSystemIniRestore(wchar_t *buffer, DriverContext *ctx);
int InstReadDriverIniRestore(wchar_t *buffer, DriverContext *ctx);
int InstReadPrinterIniRestore(wchar_t *buffer, DriverContext *ctx);
int InstIsUsableFile(const wchar_t *path);
int InstIsBundleFile(const wchar_t *path);
// A relative name completed with the printer-driver directory (buffer of 260 characters).
int InstCompleteDriverPath(wchar_t *path, DriverContext *ctx);

// ---- first-run defaults and per-printer INI seeding ----------------------------------------

#define INST_FIRST_RUN_INI L"NQ00C170.ini"
void InstApplyFirstRunDefaults(const wchar_t *printerName, DriverContext *ctx);
int InstReadFirstRunIni(const wchar_t *printerName, DriverContext *ctx);
int InstComputeLocaleDefaults(const wchar_t *printerName, DriverContext *ctx);
int InstWriteFirstRunIni(const wchar_t *printerName, DriverContext *ctx);
uint16_t InstGetCountryGroup(DriverContext *ctx);
void InstApplyLocaleDefaults(DriverContext *ctx);
int InstSaveUserCodeToFirstRunIni(const wchar_t *printerName, int mode, DriverContext *ctx);
// Key table of the per-printer INI: mode 0 copy from the driver INI, 2 fill what is empty,
// 1, 3, 4 write the value into the keys of that kind (3 and 4: null deletes them).
int InstWritePrinterKeys(DriverContext *ctx, int mode, const wchar_t *value);
int InstSeedPrinterIni(HANDLE printer, int ignored, int mode, DriverContext *ctx);
int InstSeedPrinterIniEx(HANDLE printer, int ignored, int mode, DriverContext *ctx, int target);
int InstCheckUserLists(DriverContext *ctx);

// ---- model database INI and install commands ------------------------------------------------

#define INST_MODEL_DB_INI L"nesdb.ini"
int InstRegisterModel(DriverContext *ctx);
int InstUpdateModelDatabase(DriverContext *ctx);
int InstRegisterAllModels(DriverContext *ctx);
int InstCheckAllModels(DriverContext *ctx);
int InstReadInstallDllInfo(wchar_t *loadDll, size_t loadSize, wchar_t *version, size_t versionSize,
                           DriverContext *ctx);
int InstReadModelDbEntry(wchar_t *loadDll, size_t loadSize, wchar_t *resDll, size_t resSize, wchar_t *version,
                         size_t versionSize, const wchar_t *dbPath, DriverContext *ctx);
// The driver INI's install programs, run once per installed driver files, each inside the
// printer-driver directory only, hidden, with a bounded wait.
void InstRunExpandCommands(DriverContext *ctx);
#define INST_EXPAND_WAIT_MS 60000u

// Default preset and quality files (flags of the install: 0x1 register, 0x2 install, 0x10
// copy into the stored copies, 0x20 delete them, 0x40 only fitting presets, 0x80 only new
// ones, 0x100 installer mode, 0x1000 keep existing stored copies).
// A restore file's numbered default and install file lists are read up to this entry.
#define INST_DEFAULT_FILES_MAX 65534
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
