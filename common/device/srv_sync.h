// The server settings synchronisation: the maker's synchronisation module of the system
// directory, bound per call, takes a print-server queue's printer data and device mode over
// into the local queue of a terminal server.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "srv_types.h"

struct DriverContext;

#define SRV_SYNC_DLL_EXTENDED L"NMBIDISS.dll"
#define SRV_SYNC_DLL_BASIC L"MOLVEXSV.dll"
#define SRV_SYNC_FLAG_EXTENDED L"NMBIDI_FLG"
#define SRV_SYNC_FLAG_BASIC L"MOLVEX_FLG"
#define SRV_SYNC_REG_KEY L"Software\\NESTA\\Ulvo Printer Driver"

// The module's procedures, in slot order.
enum SrvSlot {
    SRV_REG_FILE_GET_SIZE, SRV_REG_FILE_GET_DATA, SRV_GET_PRINTER_DATA, SRV_GET_PRINTER_DATA_SIZE,
    SRV_DEVMODE, SRV_DEVMODE_SIZE, SRV_SET_DEVMODE, SRV_SAVE_DEVMODE_CLEAR, SRV_GET_DATA_FILE,
    SRV_DISCONNECT, SRV_CONNECT, SRV_CONNECT_EX, SRV_SAVE_INFORMATION_CLEAR, SRV_CLIENT_OS_TYPE,
    SRV_GET_SERVER_TYPE, SRV_SLOT_COUNT
};

typedef int(__cdecl *SrvRegFileGetSizeFn)(HANDLE, BYTE, const char *, BYTE, const char *, DWORD *);
typedef int(__cdecl *SrvGetPrinterDataFn)(HANDLE, BYTE, const char *, const char *, const char *, DWORD, BYTE *);
typedef int(__cdecl *SrvGetPrinterDataSizeFn)(HANDLE, BYTE, const char *, const char *, const char *, DWORD *);
typedef int(__cdecl *SrvDevmodeFn)(HANDLE, BYTE, const char *, DWORD, void *);
typedef int(__cdecl *SrvDevmodeSizeFn)(HANDLE, BYTE, const char *, DWORD *);
typedef int(__cdecl *SrvSetDevmodeFn)(BYTE, const wchar_t *, const wchar_t *, const wchar_t *, int, int);
typedef int(__cdecl *SrvGetDataFileFn)(HANDLE, BYTE, const char *, const char *, int, int, DWORD);
typedef int(__cdecl *SrvDisconnectFn)(HANDLE, void *, BYTE);
typedef int(__cdecl *SrvConnectFn)(BYTE, HANDLE *, void *);
typedef int(__cdecl *SrvConnectExFn)(BYTE, HANDLE *, void *, void *, DWORD *);
typedef int(__cdecl *SrvSaveInformationClearFn)(const wchar_t *, BYTE);
typedef int(__cdecl *SrvClientOsTypeFn)(HANDLE, BYTE, OSVERSIONINFOW *);
typedef int(__cdecl *SrvGetServerTypeFn)(const wchar_t *, DWORD, DWORD, wchar_t *, void *);

// Zero-filled for each use; the module writes into the buffers through the pointers it is
// given, so they keep the sizes it was promised.
struct ServerSyncBinding {
    FARPROC procs[SRV_SLOT_COUNT];
    HMODULE module;
    uint8_t serverType;
    wchar_t serverPrinter[260];
    char serverPrinterA[260];
    BYTE serverInfo[512];
    BYTE connectionBuffer[512];
    HANDLE connection;
    OSVERSIONINFOW serverOs;
    char remotePathA[260];
    char localPathA[260];
    wchar_t workPath[260];
    wchar_t workPath2[260];
};

// 0 not available, 1 connected, 2 available and to be connected.
int SrvIsAvailable(DriverContext *ctx);
int SrvIsAvailableForPrinter(HANDLE printer);
int SrvIsSyncDllEnabled(DriverContext *ctx);
int SrvIsSyncDllEnabledNoContext(void);
// System directory + the module of the build's feature; empty (0) when there is none.
int SrvGetSyncDllPath(wchar_t *buffer, size_t capacity, DriverContext *ctx);

int SrvBindBasic(ServerSyncBinding *binding, DriverContext *ctx);
int SrvBindAll(ServerSyncBinding *binding, DriverContext *ctx);
int SrvBindAllNoContext(ServerSyncBinding *binding);
void SrvUnbind(ServerSyncBinding *binding);

int SrvReadConnectionFlag(HANDLE printer, uint32_t *value);
int SrvWriteConnectionFlag(HANDLE printer, uint32_t value);
int SrvReadIniCopyFlag(HANDLE printer, uint32_t *value);
int SrvWriteIniCopyFlag(HANDLE printer, uint32_t value);

// The server's value of the printer's "PrinterDriverData" into local printer data, only when its
// size is the expected one; 1 when it was copied and stored.
int SrvCopyPrinterData(HANDLE printer, const wchar_t *valueName, DWORD *outType, BYTE *outBuffer,
                       DWORD expected, DWORD *outLength, DWORD writeType, ServerSyncBinding *binding);
// Group-2 items of printer data through the server copy, then the preset refresh mark.
int SrvImportPrinterData(ServerSyncBinding *binding, DriverContext *ctx);
// The server's device mode (device-mode size of the settings block) when the server kind is
// 18; the raw server type is handed back in every case it was obtained.
int SrvGetServerDevmode(DriverContext *ctx, void *devmode, uint8_t *serverType);
int SrvClearSavedInformation(DriverContext *ctx);
int SrvGetServerType(HANDLE printer, const wchar_t *printerName, uint8_t *serverType);

// ---- sessions and connects ------------------------------------------------------------------

enum SrvBindKind { SRV_BIND_BASIC, SRV_BIND_ALL, SRV_BIND_ALL_NO_CONTEXT };
// Binds and asks the server type (the name buffers filled, the 8-bit copy made). The binding
// stays bound even on failure: every start ends with SrvEndSession. noSave (when given) turns
// 19 into 17 with the mark set.
int SrvStartSession(ServerSyncBinding *binding, DriverContext *ctx, const wchar_t *printerName, int kind,
                    int *noSave);
// Disconnects a connection still open, frees the module and the binding.
void SrvEndSession(ServerSyncBinding *binding);

int SrvRunBasicSession(DriverContext *ctx);
int SrvRunExtendedSession(DriverContext *ctx);
// By the connection state: 0 nothing (0), 1 nothing to do (1), 2 the session, and on success
// the connection marks.
int SrvConnectBasic(DriverContext *ctx);
int SrvConnectExtended(DriverContext *ctx);
// Runs the connect of the server synchronisation that switch 0 (basic) or 7 (extended) selects,
// when the switch is on; its answer, else 0.
int SrvConnectByFeature(uint32_t feature, DriverContext *ctx);

// ---- downloads of the server queue's files and their import -----------------------------------

#define SRV_CACHE_FILE L"NQ00C171.ini"
#define SRV_MOLVEX_SECTION L"molvex"
#define SRV_MOLVEX_KEY L"MolvexFlg"
// Entries of the server's preset, quality, paper-size and stamp lists taken at most.
#define SRV_LIST_MAX 256

typedef int (*SrvImportFn)(const wchar_t *path, ServerSyncBinding *binding, DriverContext *ctx);
// One file of the server queue: where it lies on a server of each OS generation (swprintf
// formats taking the file name) and how its local copy is imported.
struct SrvDownloadRow {
    const wchar_t *fileName;
    const wchar_t *remoteNew;     // server OS major version 5 or later
    const wchar_t *remoteOldNt;   // older, VER_PLATFORM_WIN32_NT
    const wchar_t *remoteOld9x;   // older, VER_PLATFORM_WIN32_WINDOWS
    SrvImportFn import;           // may be null
};

// The printer name as a folder name: the characters a file name cannot hold are removed, and
// trailing dots and spaces (which Windows drops). 0 and an empty name when the name is too
// long (capacity characters or more) or nothing usable is left.
int SrvSanitiseName(wchar_t *name, size_t capacity);
int SrvIsBadNameChar(wchar_t c);
// 1 for a plain file name: no folder part, no drive or stream, no wildcard, not "." or "..".
int SrvIsPlainFileName(const wchar_t *name);
// A plain file name of a preset (".nst", ".nsr", ".nsd") or quality-set (".nsq") file: a server's
// list never names the driver's own INI and cache files here.
int SrvIsListedFileName(const wchar_t *name, int quality);

// The preset (quality = 0) or quality list of a server's per-printer INI section: its count
// (0 to SRV_LIST_MAX), the key of entry index, and the entry read into key (PST_KEY_CHARS) and
// value (PATH_CHARS). The entry gives the listed file name after the value's last backslash, or
// null when the value is no path ending in a file name of its kind.
int SrvReadCount(const wchar_t *section, const wchar_t *key, const wchar_t *file);
const wchar_t *SrvListCountKey(int quality);
wchar_t *SrvListKeyName(wchar_t *key, int index, int quality);
const wchar_t *SrvReadListEntry(const wchar_t *section, const wchar_t *file, int quality, int index,
                                wchar_t *key, wchar_t *value);

int SrvDownloadFile(ServerSyncBinding *binding, const wchar_t *remotePath, const wchar_t *localPath,
                    const wchar_t *fileName);
int SrvCreateEmptyLocalFile(const wchar_t *localPath);
int SrvDownloadBasic(ServerSyncBinding *binding, DriverContext *ctx);
int SrvImportBasic(ServerSyncBinding *binding, DriverContext *ctx);
int SrvDownloadExtended(ServerSyncBinding *binding, DriverContext *ctx);
int SrvImportDeviceCache(const wchar_t *path, ServerSyncBinding *binding, DriverContext *ctx);
int SrvSyncAtSheetOpen(DriverContext *ctx);
int SrvImportServerSettings(ServerSyncBinding *binding, DriverContext *ctx);
int SrvImportDeviceCacheAtSheetOpen(ServerSyncBinding *binding, DriverContext *ctx);

int SrvCreateBasicFolder(DriverContext *ctx);
int SrvCreatePrinterFolder(DriverContext *ctx);
// The shared data directory's "novx" folder, and its folder of the sanitised printer name.
int SrvGetBasicFolder(wchar_t *buffer, size_t capacity, DriverContext *ctx);
int SrvGetPrinterFolder(wchar_t *buffer, size_t capacity, DriverContext *ctx);
// The downloaded copy of a file in the printer's folder (the per-printer INI's name when name
// is null); 0 when it cannot be named.
int SrvGetDownloadedFile(wchar_t *buffer, size_t capacity, const wchar_t *name, DriverContext *ctx);
// A leading "%SYSTEMDRIVE%" replaced by the Windows directory's drive.
int SrvExpandSystemDrive(wchar_t *buffer, size_t capacity, const wchar_t *path);
