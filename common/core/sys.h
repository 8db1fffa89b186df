// Spooler queries, printer facts, the cache locks and the install mutex, OS probes.
#pragma once
#include <windows.h>
#include <winspool.h>
#include <stdint.h>
#include <stddef.h>

struct DriverContext;

// ---- locks -----------------------------------------------------------------

void SysInitLocks(void);
void SysDeleteLocks(void);
// Lock 1 guards the device-capabilities cache array, lock 2 the general one; other numbers
// do nothing.
void SysEnterLock(int n);
void SysLeaveLock(int n);
inline void SysEnterCacheLock(int which) { SysEnterLock(which); }
inline void SysLeaveCacheLock(int which) { SysLeaveLock(which); }

// The install mutex "Global\NovxMutexTse" serialises set-up, settings files, printer data and
// the compiled-model cache across DLLs, processes and users.
HANDLE SysCreateInstallMutex(void);
// Answers 1 when the caller may go on: the mutex is held, the context opted out (open flag
// 0x100), or this process can neither create nor open the mutex (it then runs unserialised).
// Answers 0, with the last error set (WAIT_TIMEOUT when another holder kept it past the wait),
// when the mutex was not had in time; the caller then writes nothing, fails its call with that
// error and does not unlock.
int SysLockInstallMutex(DriverContext *ctx);
// Releases one take of this thread; a call without a matching successful take does nothing.
void SysUnlockInstallMutex(DriverContext *ctx);
// How long a take waits for another holder before giving up (milliseconds).
#define SYS_INSTALL_MUTEX_WAIT 120000u
// Tests shorten the wait; 0 restores the default.
void SysSetInstallMutexWait(uint32_t milliseconds);

// "Global\NovxMutexIni" is held only around one profile-function call of the driver's INI
// wrappers: the profile functions rewrite a whole file for each key, so writers in two
// processes would otherwise lose each other's keys. 1 when held (or when this process cannot
// have the mutex at all); 0 with the last error set when another holder kept it past the wait.
int SysLockProfileFiles(void);
void SysUnlockProfileFiles(void);

uint32_t SysGetTickCount(void);

// ---- spooler queries (blocks freed with MemFree) ---------------------------------

void *SysGetPrinterInfo(HANDLE printer, DWORD level);
void *SysGetPrinterDriverInfo(HANDLE printer, DWORD level);
wchar_t *SysGetPrinterNameAlloc(HANDLE printer);

// ---- printer facts ---------------------------------------------------------------

int SysTestPrinterAttribute(uint32_t mask, DriverContext *ctx);
int SysIsBidiEnabled(DriverContext *ctx);
int SysIsRemotePrinter(DriverContext *ctx);
int SysQueryRemotePrinter(DriverContext *ctx);
int SysIsRemotePrinterOf(HANDLE printer);
int SysIsLocalPrinterOf(HANDLE printer);
int SysInfoIsRemote(const PRINTER_INFO_2W *info);
int SysPrinterNameChanged(HANDLE printer, const PRINTER_INFO_2W *info);

// ---- names and driver files of a printer handle ----------------------------------------

wchar_t *SysGetPrinterNameOf(HANDLE printer, wchar_t *buffer, size_t size);
wchar_t *SysGetPrinterNameOfFwd(HANDLE printer, wchar_t *buffer, size_t size);
wchar_t *SysCopyPrinterName(wchar_t *buffer, size_t size, const PRINTER_INFO_2W *info);
wchar_t *SysGetDriverNameOf(HANDLE printer, wchar_t *buffer, size_t size);
int SysGetDriverFileName(const wchar_t *driverName, wchar_t *dest, size_t size, DriverContext *ctx);
int SysGetHelpFileName(const wchar_t *driverName, wchar_t *dest, size_t size, DriverContext *ctx);

// ---- fixed feature switches of the build ------------------------------------------

#define SYS_STATIC_FEATURES 0x884u
int SysFeatureEnabled(uint32_t feature);
// Runs the connect of the server synchronisation that switch 0 (basic) or 7 (extended) selects,
// when the switch is on; its answer, else 0.
int SysServerSyncByFeature(uint32_t feature, DriverContext *ctx);

// ---- OS probes ----------------------------------------------------------------

int SysGetVersionInfo(OSVERSIONINFOW *info);
int SysIsNt5OrLater(void);
int SysIsServer2003OrLater(void);
int SysIsVistaOrLater(void);
int SysIsWin9x(void);
int SysIsWin2000PreSp4(void);
int SysIsWin2000Sp4(void);
// The probe DLL of the driver directory, and its one export.
#define SYS_TSE_PROBE_DLL L"NQ00C150.dll"
#define SYS_TSE_PROBE_EXPORT "_IsTSE_TESPAR_NOVX_Printer_Driver"
int SysDetectTerminalServer(HANDLE printer);
// Cached per driver directory (the probe DLL's place), and once for the null printer.
int SysIsTerminalServer(HANDLE printer);
// Forgets the cached terminal-server answers (tests, driver upgrade).
void SysResetTerminalServerCache(void);
int SysIsAdministrator(void);
int SysIsAdminIfRequired(DriverContext *ctx);

// DllMain work of the driver DLLs: locks at attach; models, cached contexts, locks at detach.
void SysLibraryAttach(void);
void SysLibraryDetach(void);

// A Windows DLL by file name, loaded from the system directory only; NULL for a name with a path.
HMODULE SysLoadSystemDll(const wchar_t *name);
