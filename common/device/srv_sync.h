// The server settings synchronisation: the maker's synchronisation module of the system
// directory, bound per call, takes a print-server queue's printer data and device mode over
// into the local queue of a terminal server.
#pragma once
#include <windows.h>
#include <stdint.h>

struct DriverContext;

#define SRV_SYNC_DLL_EXTENDED L"NMBIDISS.dll"
#define SRV_SYNC_DLL_BASIC L"MOLVEXSV.dll"
#define SRV_SYNC_FLAG_EXTENDED L"NMBIDI_FLG"
#define SRV_SYNC_FLAG_BASIC L"MOLVEX_FLG"
#define SRV_SYNC_REG_KEY L"Software\\NESTA\\Ulvo Printer Driver"
#define SRV_FEATURE_EXTENDED 7u
#define SRV_FEATURE_BASIC 0u

// Server kinds answered by the module; 19 is worked as 17 but may not be saved.
#define SRV_TYPE_CLIENT 17
#define SRV_TYPE_SERVER 18
#define SRV_TYPE_NOSAVE 19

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
