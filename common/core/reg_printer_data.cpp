// General printer-data wrappers and the printer-data values of the set-up.
#include "reg.h"
#include "ctx_types.h"
#include "ini.h"
#include "mem.h"
#include "path.h"
#include "sys.h"
#include <winspool.h>
#include <wincrypt.h>
#include <wchar.h>

// Reads and writes named values in a printer's data through the spooler. The plain reads end in
// this sized read, and the binary, string and encrypted writes end in RegSetPrinterDataTyped.
// Every write or delete is followed by a note to the printer-data cache, so a new writer should go
// through the typed setter rather than call the spooler itself. The functions that store file
// names first build the name from the driver context, then store it as a string with its NUL.
// Sizes are in bytes throughout, and results are nonzero for success.
int RegGetPrinterDataSized(HANDLE printer, void *buffer, uint32_t size, const wchar_t *valueName, uint32_t *got)
{
    if (got)
        *got = 0;
    if (!buffer || !size || !valueName)
        return 0;
    DWORD type = 0, needed = 0;
    if (RegQueryPrinterData(printer, valueName, &type, (BYTE *)buffer, size, &needed) != ERROR_SUCCESS)
        return 0;
    // The count never exceeds the buffer, so a caller can use it as a length within it. After a
    // failed read it stays 0.
    if (got)
        *got = needed < size ? (uint32_t)needed : size;
    return 1;
}

int RegGetPrinterData(HANDLE printer, void *buffer, uint32_t size, const wchar_t *valueName)
{
    return RegGetPrinterDataSized(printer, buffer, size, valueName, NULL);
}

int RegDeletePrinterDataValue(HANDLE printer, const wchar_t *valueName)
{
    if (!valueName)
        return 0;
    // SetPrinterDataW stores its values under this same key, so this removes what the setters
    // below wrote.
    DWORD e = DeletePrinterDataExW(printer, (LPWSTR)L"PrinterDriverData", (LPWSTR)valueName);
    RegDataCacheNoteWrite(printer);
    return e == ERROR_SUCCESS;
}

int RegSetPrinterDataTyped(HANDLE printer, const void *data, uint32_t size, uint32_t type,
                           const wchar_t *valueName)
{
    if (!data || !size || !valueName)
        return 0;
    DWORD e = SetPrinterDataW(printer, (LPWSTR)valueName, type, (LPBYTE)data, size);
    // The note comes before SetLastError, so nothing it calls can replace the spooler's error. It
    // is made after a failed write as well.
    RegDataCacheNoteWrite(printer);
    // The spooler answers with its error; a caller that reports the failure finds it here.
    if (e != ERROR_SUCCESS)
        SetLastError(e);
    return e == ERROR_SUCCESS;
}

int RegSetPrinterDataBinary(HANDLE printer, const void *data, uint32_t size, const wchar_t *valueName)
{
    return RegSetPrinterDataTyped(printer, data, size, REG_BINARY, valueName);
}

int RegSetPrinterDataString(HANDLE printer, const wchar_t *text, uint32_t size, const wchar_t *valueName)
{
    return RegSetPrinterDataTyped(printer, text, size, REG_SZ, valueName);
}

int RegSetPrinterDataProtected(HANDLE printer, const wchar_t *text, const wchar_t *valueName)
{
    if (!text || !valueName)
        return 0;
    // The NUL is encrypted with the text, so the decrypted bytes are a terminated string again:
    // "abc" goes in as 8 bytes.
    DATA_BLOB plain = {(DWORD)((wcslen(text) + 1) * sizeof(wchar_t)), (BYTE *)text};
    DATA_BLOB sealed = {0, NULL};
    // Without the local-machine flag the data is tied to the current user's credentials, so
    // another account normally cannot decrypt it. With UI forbidden, the call fails rather than
    // show a prompt.
    if (!CryptProtectData(&plain, NULL, NULL, NULL, NULL, CRYPTPROTECT_UI_FORBIDDEN, &sealed))
        return 0;
    int ok = RegSetPrinterDataBinary(printer, sealed.pbData, sealed.cbData, valueName);
    // CryptProtectData allocates the output with LocalAlloc; it is released whether or not the
    // write succeeded.
    LocalFree(sealed.pbData);
    return ok;
}

// A string with its NUL.
static int RegSetString(HANDLE printer, const wchar_t *text, const wchar_t *valueName)
{
    if (!text)
        return 0;
    // An empty text still gives 2 bytes, so it passes the setter's zero-size test and is stored as
    // an empty string.
    return RegSetPrinterDataString(printer, text, (uint32_t)(wcslen(text) + 1) * sizeof(wchar_t), valueName);
}

int RegWriteDriverFileNames(HANDLE printer, DriverContext *ctx)
{
    if (!ctx || !ctx->model)
        return 0;
    int ok = 1;
    // Readers read into zero-filled buffers; the NUL is stored all the same, so that a reader
    // with a buffer of exactly the value's size still gets a terminated string.
    const wchar_t *plugin = (const wchar_t *)ctx->model->slot[MI_SPOOL_PLUGIN];
    if (plugin && !RegSetString(printer, plugin, L"SPLUserModePrinterDriver"))
        ok = 0;
    const wchar_t *ini = (const wchar_t *)ctx->model->slot[MI_PRINTER_INI];
    if (ini && !RegSetString(printer, ini, L"DriverIniFileName"))
        ok = 0;
    // These two write through the context's own printer handle, and their failure does not change
    // the result: ok covers only the two names above.
    RegWriteDriverGRFileName(ctx);
    RegWriteDriverEDFileName(ctx);
    return ok;
}

int RegWriteDriverGRFileName(DriverContext *ctx)
{
    wchar_t name[PATH_CHARS + 1] = {};
    if (!SysGetDriverFileName(NULL, name, PATH_CHARS, ctx))
        return 0;
    return RegSetString(ctx->printer, name, L"DriverGRFileName");
}

int RegWriteDriverEDFileName(DriverContext *ctx)
{
    wchar_t name[26] = {};
    // The result is not tested: whatever name holds is stored, an empty string included.
    IniReadString(L"DriversFileName", L"DriverEDFileName", L"", name, 26, PathGetDriverIni(ctx));
    return RegSetString(ctx->printer, name, L"DriverEDFileName");
}

int RegWriteHelpFileName(DriverContext *ctx)
{
    wchar_t name[PATH_CHARS + 1] = {};
    if (!SysGetHelpFileName(NULL, name, PATH_CHARS, ctx))
        return 0;
    return RegSetString(ctx->printer, name, L"HelpFileName");
}

int RegWriteLogFileName(int flag, DriverContext *ctx)
{
    // The defaults are set up even when flag is 0; flag only decides whether the file name is
    // stored.
    RegEnsureLogDefaults(ctx);
    if (!flag)
        return 1;
    wchar_t name[PATH_CHARS + 1] = {};
    if (!SysGetDriverFileName(NULL, name, PATH_CHARS, ctx)
        || !PathReplaceExtension(name, name, L"log", PATH_CHARS))
        return 0;
    return RegSetString(ctx->printer, name, L"LogFileName");
}

int RegWritePrinterNameData(HANDLE printer)
{
    PRINTER_INFO_2W *info = (PRINTER_INFO_2W *)SysGetPrinterInfo(printer, 2);
    // The name points into the info block, so the block is freed only after the write. A null name
    // makes RegSetString answer 0.
    int ok = info && RegSetString(printer, info->pPrinterName, L"NOVXPrinterName");
    MemFree(info);
    return ok;
}

int RegWriteDriverNameData(HANDLE printer)
{
    PRINTER_INFO_2W *info = (PRINTER_INFO_2W *)SysGetPrinterInfo(printer, 2);
    int ok = info && RegSetString(printer, info->pDriverName, L"DriverName");
    MemFree(info);
    return ok;
}

// Names are read into 522 bytes; one character more stays zero so the text always ends.
static int RegReadName(HANDLE printer, wchar_t *buffer, const wchar_t *valueName)
{
    wchar_t tmp[REG_NAME_BYTES / sizeof(wchar_t) + 1] = {};
    if (!RegGetPrinterData(printer, tmp, REG_NAME_BYTES, valueName))
        return 0;
    // The full 261 characters are copied, however short the name is, so buffer must have room for
    // all of them. The last is then forced to zero, leaving at most 260 of text. After a failed
    // read buffer is untouched.
    wmemcpy(buffer, tmp, REG_NAME_BYTES / sizeof(wchar_t));
    buffer[REG_NAME_BYTES / sizeof(wchar_t) - 1] = 0;
    return 1;
}

int RegReadPrinterNameData(HANDLE printer, wchar_t *buffer, DriverContext *ctx)
{
    // A null buffer means the work area's printer name is filled in; RegReadStoredPrinterName
    // answers 0 in that case.
    if (!buffer) {
        if (!ctx || !ctx->work)
            return 0;
        buffer = ctx->work->printerName;
    }
    return RegReadName(printer, buffer, L"NOVXPrinterName");
}

int RegReadStoredPrinterName(HANDLE printer, wchar_t *buffer)
{
    return buffer ? RegReadName(printer, buffer, L"NOVXPrinterName") : 0;
}

int RegReadHelpFileNameOf(wchar_t *buffer, uint32_t size, HANDLE printer)
{
    if (!buffer || size < sizeof(wchar_t))
        return 0;
    return RegGetPrinterData(printer, buffer, size, L"HelpFileName");
}

int RegReadHelpFileName(wchar_t *buffer, uint32_t size, DriverContext *ctx)
{
    return ctx ? RegReadHelpFileNameOf(buffer, size, ctx->printer) : 0;
}

int RegWritePermissionData(HANDLE printer, const void *data, uint32_t size)
{
    return RegSetPrinterDataTyped(printer, data, size, REG_DWORD, L"Permission");
}

int RegReadAdminChange(HANDLE printer, DWORD *dest)
{
    DWORD value = 0;
    if (!RegGetPrinterData(printer, &value, sizeof value, L"AdminChange"))
        return 0;
    if (dest)
        *dest = value;
    // The result is 0 both for a failed read and for a stored 0. A caller that must tell them
    // apart can preset dest, which is written only after a successful read.
    return value != 0;
}
