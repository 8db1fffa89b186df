// Printer data and the machine-wide registry values of the driver.
// Sizes are in bytes. Strings are stored as REG_SZ in UTF-16 with their terminating NUL.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <stddef.h>

struct DriverContext;

#define REG_DRIVER_KEY L"SOFTWARE\\NESTA\\NovxDrv"
#define REG_PRINTLOG_KEY L"Software\\NESTA\\PrintLog"
#define REG_CUSTOM_SETUP_KEY L"Software\\NESTA\\NovxDrvCustomSetup"
#define REG_NAME_BYTES 522 // 260 characters and a NUL

// ---- general printer-data wrappers ---------------------------------------------------

int RegGetPrinterData(HANDLE printer, void *buffer, uint32_t size, const wchar_t *valueName);
// The same, also answering how many bytes the value holds (at most size).
int RegGetPrinterDataSized(HANDLE printer, void *buffer, uint32_t size, const wchar_t *valueName, uint32_t *got);
// Deletes a value of the key "PrinterDriverData"; 1 when the spooler deleted it.
int RegDeletePrinterDataValue(HANDLE printer, const wchar_t *valueName);
int RegSetPrinterDataBinary(HANDLE printer, const void *data, uint32_t size, const wchar_t *valueName);
int RegSetPrinterDataTyped(HANDLE printer, const void *data, uint32_t size, uint32_t type,
                           const wchar_t *valueName);
int RegSetPrinterDataString(HANDLE printer, const wchar_t *text, uint32_t size, const wchar_t *valueName);
// A secret kept on the printer: the text with its NUL protected for the calling user (DPAPI) and
// stored as REG_BINARY, so that neither another user nor a reader of the printer's data sees it.
int RegSetPrinterDataProtected(HANDLE printer, const wchar_t *text, const wchar_t *valueName);
// GetPrinterDataW's answer (a Windows error code), from what the process keeps of the printer's
// data when a call scope of the printer is open.
DWORD RegQueryPrinterData(HANDLE printer, const wchar_t *valueName, DWORD *type, BYTE *buffer, DWORD size,
                          DWORD *needed);
// The driver changed a printer's data (any value, through any handle): what the process keeps
// of it is read again before it is used.
void RegDataCacheNoteWrite(HANDLE printer);
void RegDataCacheFreeAll(void);
// Arms a registry change notification on the key (and its subtree) that signals the event
// (a manual-reset event, reset first); one that outlives the arming thread where Windows has it.
int RegArmNotification(HKEY key, int subtree, DWORD filter, HANDLE event);

// ---- machine-wide values ---------------------------------------------------------------

// Within a call scope, a value under the maker's key comes from what the process keeps of
// them, read again once another program or the driver changed anything there.
int RegReadMachineValue(const wchar_t *subkey, const wchar_t *valueName, void *buffer, uint32_t size);
// The kept values: the answer of a call (1 with *found set) for a key text of the value, or 0
// when the value is not under the maker's key or the keys cannot be watched.
int RegMachineCacheRead(const wchar_t *key, const wchar_t *subkey, const wchar_t *valueName, void *buffer,
                        uint32_t size, uint32_t serial, int *found);
void RegMachineCacheNoteWrite(void);
void RegMachineCacheFreeAll(void);
int RegWriteMachineValue(const wchar_t *subkey, const wchar_t *valueName, const void *data,
                         uint32_t size, uint32_t type);
int RegWriteDriverKeyString(const wchar_t *valueName, const wchar_t *text, uint32_t size);
int RegReadDriverKeyValue(const wchar_t *valueName, void *buffer, uint32_t size);

// ---- values of the set-up and their readers ----------------------------------------------

int RegWriteDriverFileNames(HANDLE printer, DriverContext *ctx);
int RegWriteDriverGRFileName(DriverContext *ctx);
int RegWriteDriverEDFileName(DriverContext *ctx);
int RegWriteHelpFileName(DriverContext *ctx);
int RegWriteLogFileName(int flag, DriverContext *ctx);
int RegEnsureLogDefaults(DriverContext *ctx);
int RegWritePrinterNameData(HANDLE printer);
int RegReadPrinterNameData(HANDLE printer, wchar_t *buffer, DriverContext *ctx);
int RegReadStoredPrinterName(HANDLE printer, wchar_t *buffer);
int RegWriteDriverNameData(HANDLE printer);
int RegReadHelpFileName(wchar_t *buffer, uint32_t size, DriverContext *ctx);
int RegReadHelpFileNameOf(wchar_t *buffer, uint32_t size, HANDLE printer);
int RegWritePermissionData(HANDLE printer, const void *data, uint32_t size);
int RegReadAdminChange(HANDLE printer, DWORD *dest);
#define REG_COMPANION_BINDING 2
#define REG_COMPANION_PREVIEW 8
int RegIsCompanionInstalled(int kind, DriverContext *ctx);
int RegIsSaveDeviceSetup(DriverContext *ctx);

// A printer-data value naming a data directory, resolved: 1 resolved, 0 refused, -1 no memory
// or no per-user directory.
int RegResolveDataDirValue(HANDLE printer, const wchar_t *valueName, wchar_t *out, size_t outSize);
