// Spooler queries, the cache locks and the install mutex, OS probes.
#pragma once
#include <windows.h>
#include <winspool.h>
#include <stdint.h>

struct DriverContext;

void SysInitLocks(void);
void SysDeleteLocks(void);
// Critical section 1 guards the device-capabilities cache array, 2 the general one.
void SysEnterCacheLock(int which);
void SysLeaveCacheLock(int which);

// Serialises set-up work between processes. Returns 1 when held; 0 when the mutex could not
// be created or taken (the caller then knows it runs unlocked).
int SysLockInstallMutex(DriverContext *ctx);
void SysUnlockInstallMutex(DriverContext *ctx);

uint32_t SysGetTickCount(void);
void *SysGetPrinterInfo(HANDLE printer, DWORD level);
wchar_t *SysGetPrinterNameAlloc(HANDLE printer);
void CtxCachePrinterInfo(const PRINTER_INFO_2W *info, DriverContext *ctx);

// DllMain work of the driver DLLs: locks at attach; models, cached contexts, locks at detach.
void SysLibraryAttach(void);
void SysLibraryDetach(void);

// A Windows DLL by file name, loaded from the system directory only; NULL for a name with a path.
HMODULE SysLoadSystemDll(const wchar_t *name);
