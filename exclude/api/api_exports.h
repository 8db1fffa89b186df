// The external driver API: numbered capabilities and statuses on a 32-bit handle.
#pragma once
#include <windows.h>

extern "C" {
// A caller takes a handle from NOVXDrvEnable, may lower the level with NOVXDrvInit, passes the
// handle to the capability, status and device-mode calls, and ends with NOVXDrvDisable. Printer
// names are narrow strings, and a handle of 0 means failure.
int WINAPI NOVXDrvCheckAPIVer(const char *printerName);
int WINAPI NOVXDrvEnable(const char *printerName);
int WINAPI NOVXDrvInit(int handle, void *initInfo);
int WINAPI NOVXDrvGetCaps(int handle, int capability, void *buffer);
int WINAPI NOVXDrvGetStatus(int handle, int status, void *record, int version);
int WINAPI NOVXDrvSetStatus(int handle, int status, void *record, void *changeBits, int mode);
int WINAPI NOVXDrvGetDevmode(int handle, int mode, void *buffer);
int WINAPI NOVXDrvGetDevmodeEx(int handle, int mode, void *buffer, void *input);
int WINAPI NOVXDrvSaveQualityData(int handle);
int WINAPI NOVXDrvRestoreQualityData(int handle);
int WINAPI NOVXDrvGetLastError(int handle);
int WINAPI NOVXDrvDisable(int handle);
}
