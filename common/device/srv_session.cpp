// One synchronisation session per call: bind the module, ask the server type, work, free.
#include "srv_sync.h"
#include "srv_state.h"
#include "sys.h"
#include "ctx_types.h"
#include "dm.h"
#include "ini.h"
#include "mem.h"
#include "path.h"
#include "reg.h"
#include "res.h"
#include "stg.h"
#include <string.h>
#include <wchar.h>

// Runs exchanges with the synchronisation module around one ServerSyncBinding. The functions that
// fetch the device mode, clear saved information or ask the server type each allocate a zeroed
// binding, start a session, call through its slots and end the session, which also frees the
// binding. Copying and importing printer data instead use a binding the caller passes in and leave
// it open. Connection, server type and 8-bit printer name live in the binding, so a session must
// be started before the slots are called.
#define SRV_PRINTER_DATA_KEY "PrinterDriverData"

int SrvStartSession(ServerSyncBinding *b, DriverContext *ctx, const wchar_t *printerName, int kind,
                           int *noSave)
{
    int bound = kind == SRV_BIND_BASIC ? SrvBindBasic(b, ctx)
                : kind == SRV_BIND_ALL ? SrvBindAll(b, ctx)
                                       : SrvBindAllNoContext(b);
    if (!bound || !printerName)
        return 0;
    // The first size is in bytes, 520 for the 260 wide characters, not a character count.
    int type = ((SrvGetServerTypeFn)b->procs[SRV_GET_SERVER_TYPE])(
        printerName, sizeof b->serverPrinter, sizeof b->serverInfo, b->serverPrinter, b->serverInfo);
    b->serverType = (uint8_t)type;
    // Terminated here because the conversion below reads up to the terminator, whatever the module
    // wrote.
    b->serverPrinter[259] = 0;
    // With a null noSave, type 19 stays in serverType, so the caller has to expect it.
    if (noSave) {
        *noSave = b->serverType == SRV_TYPE_NOSAVE;
        if (*noSave)
            b->serverType = SRV_TYPE_CLIENT;
    }
    ResWideToAnsi(b->serverPrinterA, b->serverPrinter, sizeof b->serverPrinterA);
    b->serverPrinterA[sizeof b->serverPrinterA - 1] = 0;
    return 1;
}

void SrvEndSession(ServerSyncBinding *b)
{
    if (!b)
        return;
    // The disconnect must come before SrvUnbind, which clears the slots and releases the module's
    // code.
    if (b->connection && b->procs[SRV_DISCONNECT])
        ((SrvDisconnectFn)b->procs[SRV_DISCONNECT])(b->connection, b->connectionBuffer, b->serverType);
    b->connection = NULL;
    SrvUnbind(b);
    // The binding belongs to this call: the caller's pointer is dead afterwards, even when the
    // start failed.
    MemFree(b);
}

int SrvCopyPrinterData(HANDLE printer, const wchar_t *valueName, DWORD *outType, BYTE *outBuffer, DWORD expected,
                       DWORD *outLength, DWORD writeType, ServerSyncBinding *b)
{
    if (!printer || !valueName || !valueName[0] || !b || !b->procs[SRV_GET_PRINTER_DATA_SIZE] ||
        !b->procs[SRV_GET_PRINTER_DATA])
        return 0;
    char name[260];
    ResWideToAnsi(name, valueName, sizeof name);
    name[sizeof name - 1] = 0;
    DWORD size = 0;
    if (((SrvGetPrinterDataSizeFn)b->procs[SRV_GET_PRINTER_DATA_SIZE])(b->connection, b->serverType, b->serverPrinterA,
                                                                       SRV_PRINTER_DATA_KEY, name, &size) != 0)
        return 0;
    // A value of another size is not this item's: the local value stays.
    if (size != expected || size == 0)
        return 0;
    BYTE *data = (BYTE *)MemAllocZero(size);
    if (!data)
        return 0;
    // The local write runs only after a successful fetch, so a failed one never stores the zeroed
    // buffer.
    int ok = ((SrvGetPrinterDataFn)b->procs[SRV_GET_PRINTER_DATA])(b->connection, b->serverType, b->serverPrinterA,
                                                                   SRV_PRINTER_DATA_KEY, name, size, data) == 0 &&
             SetPrinterDataW(printer, (LPWSTR)valueName, writeType, data, size) == ERROR_SUCCESS;
    // Noted even when nothing was stored; the out parameters, by contrast, are set only on
    // success.
    RegDataCacheNoteWrite(printer);
    if (ok) {
        if (outType)
            *outType = writeType;
        if (outBuffer)
            memcpy(outBuffer, data, size);
        if (outLength)
            *outLength = size;
    }
    MemFree(data);
    return ok;
}

int SrvImportPrinterData(ServerSyncBinding *b, DriverContext *ctx)
{
    if (!b || !ctx)
        return 0;
    // The result is not checked: with both arguments present, the refresh marks are set and 1 is
    // returned however many items were taken over.
    StgReadPrinterDataItems(ctx->printer, ctx, 2, STG_READ_SERVER_COPY, b);
    uint32_t one = 1;
    RegSetPrinterDataBinary(ctx->printer, &one, sizeof one, L"PresetRefresh");
    IniWriteString(SysGetPrinterName(ctx), L"PresetRefresh", L"1", PathGetPrinterIni(ctx));
    return 1;
}

int SrvGetServerDevmode(DriverContext *ctx, void *devmode, uint8_t *serverType)
{
    if (!ctx || !devmode || !SrvIsAvailable(ctx))
        return 0;
    ServerSyncBinding *b = (ServerSyncBinding *)MemAllocZero(sizeof *b);
    if (!b)
        return 0;
    int ok = 0;
    if (SrvStartSession(b, ctx, SysGetPrinterName(ctx), SRV_BIND_ALL, NULL)) {
        if (serverType)
            *serverType = b->serverType;
        DWORD status = 0, size = 0;
        // Each step needs the one before it: only a server-type queue is connected, and the size
        // is asked over that connection. The size must equal the local device-mode size before
        // data is fetched, since the module writes that many bytes into the caller's buffer. A
        // failure at any step leaves the connection to SrvEndSession.
        ok = b->serverType == SRV_TYPE_SERVER &&
             ((SrvConnectExFn)b->procs[SRV_CONNECT_EX])(b->serverType, &b->connection, b->connectionBuffer,
                                                        b->serverInfo, &status) == 0 &&
             ((SrvDevmodeSizeFn)b->procs[SRV_DEVMODE_SIZE])(b->connection, b->serverType, b->serverPrinterA, &size) ==
                 0 &&
             size == DmGetDevmodeSize() &&
             ((SrvDevmodeFn)b->procs[SRV_DEVMODE])(b->connection, b->serverType, b->serverPrinterA, size, devmode) == 0;
    }
    SrvEndSession(b);
    return ok;
}

int SrvClearSavedInformation(DriverContext *ctx)
{
    if (!ctx)
        return 0;
    ServerSyncBinding *b = (ServerSyncBinding *)MemAllocZero(sizeof *b);
    if (!b)
        return 0;
    int noSave = 0, ok = 0;
    const wchar_t *name = SysGetPrinterName(ctx);
    // Type 19 arrives here as 17, so the clear call is still made, but noSave then turns the
    // answer into 0.
    if (SrvStartSession(b, ctx, name, SRV_BIND_ALL, &noSave) &&
        (b->serverType == SRV_TYPE_CLIENT || b->serverType == SRV_TYPE_SERVER))
        ok = ((SrvSaveInformationClearFn)b->procs[SRV_SAVE_INFORMATION_CLEAR])(name, b->serverType) == 0 && !noSave;
    SrvEndSession(b);
    return ok;
}

int SrvGetServerType(HANDLE printer, const wchar_t *printerName, uint8_t *serverType)
{
    if (!serverType || !printerName || !SrvIsAvailableForPrinter(printer))
        return 0;
    ServerSyncBinding *b = (ServerSyncBinding *)MemAllocZero(sizeof *b);
    if (!b)
        return 0;
    int ok = SrvStartSession(b, NULL, printerName, SRV_BIND_ALL_NO_CONTEXT, NULL);
    if (ok)
        *serverType = b->serverType;
    SrvEndSession(b);
    return ok;
}
