// The connects of the server settings synchronisation: one session takes the server queue's
// files, printer data and (extended module) the device-mode hand-over over, within one call.
#include "srv_sync.h"
#include "srv_state.h"
#include "ini.h"
#include "mem.h"
#include "path.h"
#include "sys.h"
#include "ctx_types.h"
#include <string.h>
#include <wchar.h>

#define SRV_CONVERT_EXPORT L"DrvConvertDevMode"

// The interface DLL in the driver directory: the spooler's configuration file of the driver.
static int SrvGetInterfaceDllPath(wchar_t *buffer, size_t capacity, DriverContext *ctx)
{
    buffer[0] = 0;
    DRIVER_INFO_3W *info = (DRIVER_INFO_3W *)SysGetPrinterDriverInfo(ctx->printer, 3);
    const wchar_t *config = info && info->pConfigFile ? PathFindFileName(info->pConfigFile) : NULL;
    const wchar_t *dir = PathGetDriverDir(ctx);
    int ok = 0;
    if (config && config[0] && dir && wcslen(dir) + wcslen(config) < capacity) {
        wcscpy(buffer, dir);
        wcscat(buffer, config);
        ok = 1;
    }
    MemFree(info);
    return ok;
}

// Steps shared by both sessions up to the connection: the module forgets what it saved for
// the printer (a server of the no-save kind then fails the session).
static int SrvClearAndCheck(ServerSyncBinding *b, const wchar_t *name, int noSave)
{
    if (b->serverType != SRV_TYPE_CLIENT && b->serverType != SRV_TYPE_SERVER)
        return 0;
    return ((SrvSaveInformationClearFn)b->procs[SRV_SAVE_INFORMATION_CLEAR])(name, b->serverType) == 0 && !noSave;
}

static int SrvAskServerOs(ServerSyncBinding *b)
{
    b->serverOs.dwOSVersionInfoSize = sizeof b->serverOs;
    return ((SrvClientOsTypeFn)b->procs[SRV_CLIENT_OS_TYPE])(b->connection, b->serverType, &b->serverOs) == 0;
}

// A zeroed binding and the local printer's name, which the session hands to the module.
static ServerSyncBinding *SrvNewSession(DriverContext *ctx, wchar_t *name)
{
    if (!ctx)
        return NULL;
    wcsncpy(name, SysGetPrinterName(ctx), CTX_PATH_CHARS - 1);
    name[CTX_PATH_CHARS - 1] = 0;
    return (ServerSyncBinding *)MemAllocZero(sizeof(ServerSyncBinding));
}

int SrvRunBasicSession(DriverContext *ctx)
{
    wchar_t name[CTX_PATH_CHARS];
    ServerSyncBinding *b = SrvNewSession(ctx, name);
    if (!b)
        return 0;
    int noSave = 0;
    int ok = SrvStartSession(b, ctx, name, SRV_BIND_BASIC, &noSave) && SrvClearAndCheck(b, name, noSave) &&
             ((SrvConnectFn)b->procs[SRV_CONNECT])(b->serverType, &b->connection, b->connectionBuffer) == 0 &&
             SrvAskServerOs(b) && SrvDownloadBasic(b, ctx);
    if (ok)
        SrvImportPrinterData(b, ctx);
    // The basic module's answer to the disconnect does not decide the session.
    if (b->connection && b->procs[SRV_DISCONNECT])
        ((SrvDisconnectFn)b->procs[SRV_DISCONNECT])(b->connection, b->connectionBuffer, b->serverType);
    b->connection = NULL;
    if (ok)
        SrvImportBasic(b, ctx);
    SrvEndSession(b);
    return ok;
}

int SrvRunExtendedSession(DriverContext *ctx)
{
    wchar_t name[CTX_PATH_CHARS];
    ServerSyncBinding *b = SrvNewSession(ctx, name);
    if (!b)
        return 0;
    int noSave = 0;
    DWORD status = 0;
    int ok = SrvStartSession(b, ctx, name, SRV_BIND_ALL, &noSave) && SrvClearAndCheck(b, name, noSave) &&
             ((SrvConnectExFn)b->procs[SRV_CONNECT_EX])(b->serverType, &b->connection, b->connectionBuffer,
                                                        b->serverInfo, &status) == 0 &&
             SrvAskServerOs(b) && SrvDownloadExtended(b, ctx);
    if (ok)
        SrvImportPrinterData(b, ctx);
    if (b->connection && b->procs[SRV_DISCONNECT] &&
        ((SrvDisconnectFn)b->procs[SRV_DISCONNECT])(b->connection, b->connectionBuffer, b->serverType) != 0)
        ok = 0;
    b->connection = NULL;
    if (ok) {
        // From now on the module converts device modes through the driver's own export.
        wchar_t dll[PATH_CHARS];
        ok = SrvGetInterfaceDllPath(dll, PATH_CHARS, ctx) &&
             ((SrvSetDevmodeFn)b->procs[SRV_SET_DEVMODE])(b->serverType, name, dll, SRV_CONVERT_EXPORT, 0, 0) == 0;
    }
    if (ok) {
        // The downloaded settings wait for the user's next sheet.
        wchar_t ini[PATH_CHARS];
        ok = SrvGetDownloadedFile(ini, PATH_CHARS, NULL, ctx) &&
             IniWriteString(SRV_MOLVEX_SECTION, SRV_MOLVEX_KEY, L"1", ini);
    }
    SrvEndSession(b);
    return ok;
}

int SrvConnectBasic(DriverContext *ctx)
{
    int state = SrvGetConnectionState(ctx);
    if (state != 2)
        return state == 1;
    if (!SrvRunBasicSession(ctx))
        return 0;
    SrvWriteConnectionFlag(ctx->printer, 1);
    return 1;
}

int SrvConnectExtended(DriverContext *ctx)
{
    int state = SrvGetConnectionState(ctx);
    if (state != 2)
        return state == 1;
    if (!SrvRunExtendedSession(ctx))
        return 0;
    SrvWriteConnectionFlag(ctx->printer, 1);
    SrvWriteIniCopyFlag(ctx->printer, 1);
    return 1;
}

// The server settings synchronisation of the build: the extended module with switch 7, the
// basic one with switch 0.
int SrvConnectByFeature(uint32_t feature, DriverContext *ctx)
{
    if (!SysFeatureEnabled(feature))
        return 0;
    if (feature == SRV_FEATURE_EXTENDED)
        return SrvConnectExtended(ctx);
    if (feature == SRV_FEATURE_BASIC)
        return SrvConnectBasic(ctx);
    return 0;
}
