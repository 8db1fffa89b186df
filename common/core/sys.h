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

// Within a call scope of the printer, level 2 is the call's own copy and levels 2 and 3 of the
// driver come from what the process keeps of the printer's driver.
void *SysGetPrinterInfo(HANDLE printer, DWORD level);
void *SysGetPrinterDriverInfo(HANDLE printer, DWORD level);
wchar_t *SysGetPrinterNameAlloc(HANDLE printer);
// The printer's forms (FORM_INFO_1W), or null with *count 0.
FORM_INFO_1W *SysEnumForms(HANDLE printer, DWORD *count);
// The name of the spooler's first built-in form of this size (0.1 mm, portrait, within 1 mm),
// cut to chars - 1 characters; 0 when the spooler has none.
int SysFindBuiltinFormName(HANDLE printer, int32_t width, int32_t length, wchar_t *name, size_t chars);

// ---- the call scope of an entry point ------------------------------------------------------

// An entry point that works on a printer opens a scope for the length of its call (on its
// stack, on the calling thread): within it the spooler is asked for the printer's
// PRINTER_INFO_2 once, and the caches of the printer's data and INI files are checked against
// their stamps once. Scopes nest; the innermost one of a printer handle counts.
struct SysCallScope {
    HANDLE printer;
    PRINTER_INFO_2W *info;    // read on first use
    DWORD infoBytes;
    uint32_t serial;          // the call, for the once-per-call checks of the caches
    SysCallScope *outer;
    void *memo;               // answers remembered for the call (SysCallMemo...)
};
void SysCallEnter(SysCallScope *scope, HANDLE printer);
void SysCallLeave(SysCallScope *scope);
SysCallScope *SysCallFind(HANDLE printer);
// The innermost scope of this thread, of any printer.
SysCallScope *SysCallInnermost(void);
// The call's PRINTER_INFO_2 (read on first use; null when the spooler gives none), and a copy
// of it for the caller to free.
const PRINTER_INFO_2W *SysCallPrinterInfo(SysCallScope *scope);
void *SysCallCopyPrinterInfo(SysCallScope *scope);
// A copy of the printer's DRIVER_INFO_2 or _3 (levels 2 and 3 only), from the process's rows
// per server and driver name.
void *SysCallCopyDriverInfo(SysCallScope *scope, DWORD level);
void SysCallFreeDriverCache(void);
// Answers remembered for the length of a call, by a key text: Get answers 1 when the key is
// known (with *found and, when found, up to size bytes of the answer copied out). Forget drops
// the scope's answers, ForgetAll those of every scope of this thread (after a write).
int SysCallMemoGet(SysCallScope *scope, const wchar_t *key, void *out, uint32_t size, int *found);
void SysCallMemoPut(SysCallScope *scope, const wchar_t *key, const void *bytes, uint32_t size, int found);
void SysCallMemoForget(SysCallScope *scope);
void SysCallMemoForgetAll(void);
// PRINTER_INFO_2 in one spooler call when the size of the last one is enough; its block size.
void *SysFetchPrinterInfo2(HANDLE printer, DWORD *bytes);

// ---- printer facts ---------------------------------------------------------------

int SysTestPrinterAttribute(uint32_t mask, DriverContext *ctx);
int SysIsBidiEnabled(DriverContext *ctx);
int SysIsRemotePrinter(DriverContext *ctx);
int SysQueryRemotePrinter(DriverContext *ctx);
int SysIsRemotePrinterOf(HANDLE printer);
int SysIsLocalPrinterOf(HANDLE printer);
int SysInfoIsRemote(const PRINTER_INFO_2W *info);

// ---- names and driver files of a printer handle ----------------------------------------

wchar_t *SysGetPrinterNameOf(HANDLE printer, wchar_t *buffer, size_t size);
wchar_t *SysGetPrinterNameOfFwd(HANDLE printer, wchar_t *buffer, size_t size);
wchar_t *SysCopyPrinterName(wchar_t *buffer, size_t size, const PRINTER_INFO_2W *info);
int SysGetDriverFileName(const wchar_t *driverName, wchar_t *dest, size_t size, DriverContext *ctx);
int SysGetHelpFileName(const wchar_t *driverName, wchar_t *dest, size_t size, DriverContext *ctx);

// ---- names and facts a context keeps in its work area -------------------------------

const wchar_t *SysGetPrinterName(DriverContext *ctx);
const wchar_t *SysGetDriverName(DriverContext *ctx);
// Keeps the printer facts of a spooler answer: remote flag, names (unless set), attributes.
void SysCachePrinterInfo(const PRINTER_INFO_2W *info, DriverContext *ctx);
int SysTestModelFlags(DriverContext *ctx, uint32_t mask);
// 1 for a context of the graphics DLL (opened with the PDEV kind in the build without a user
// interface): the shared services then take the graphics DLL's variants.
int SysIsGraphicsContext(const DriverContext *ctx);
// The status of the context's last settings file or INI write (a Windows error, 0 when none).
void SysSetSettingsStatus(DriverContext *ctx, int32_t status);
int32_t SysGetSettingsStatus(DriverContext *ctx);

// ---- fixed model profile and feature switches of the build -------------------------

// The model profile every context starts from (the template context's, sys_model.cpp).
struct ModelInfo;
extern const ModelInfo g_sysModelProfile;

#define SYS_STATIC_FEATURES 0x884u
int SysFeatureEnabled(uint32_t feature);
// The optional features of the feature modules that this build has.
int SysIsModuleFeatureEnabled(DriverContext *ctx, int feature, int unused);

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
// Whether the process runs as an administrator (an access check in a duplicate of its own
// token), kept while its token stays the same and unmodified.
int SysIsAdministrator(void);
int SysIsAdminIfRequired(DriverContext *ctx);
// The user SID of the calling thread's token: its impersonation token, else the process's.
int SysGetCallerSid(BYTE *out, uint32_t max, uint32_t *length);
// Closes the kept process token and forgets its answers (unload, tests).
void SysForgetTokenAnswers(void);

// DllMain work of the driver DLLs: locks at attach; models, cached contexts, locks at detach.
void SysLibraryAttach(void);
void SysLibraryDetach(void);

// A Windows DLL by file name, loaded from the system directory only; NULL for a name with a path.
HMODULE SysLoadSystemDll(const wchar_t *name);
