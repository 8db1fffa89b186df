// Printer name and driver file names of a printer handle.
#include "sys.h"
#include "ctx_types.h"
#include "mem.h"
#include <winspool.h>
#include <wchar.h>

// Copies printer and driver file names into buffers the caller owns, each query working on a
// spooler block that is fetched, read and freed within the call. Sizes count characters and must
// leave room for the terminator; a text that does not fit is left out, not cut. The printer-name
// functions return the buffer whatever happened, so a caller that must notice a failure empties it
// first. The driver-file functions return 1 only after a copy.
static wchar_t *CopyIfShorter(wchar_t *buffer, size_t size, const wchar_t *text)
{
    if (buffer && text && wcslen(text) < size)
        wcscpy(buffer, text);
    return buffer;
}

wchar_t *SysGetPrinterNameOf(HANDLE printer, wchar_t *buffer, size_t size)
{
    if (!buffer)
        return buffer;
    PRINTER_INFO_2W *info = (PRINTER_INFO_2W *)SysGetPrinterInfo(printer, 2);
    if (info)
        CopyIfShorter(buffer, size, info->pPrinterName);
    MemFree(info);
    return buffer;
}

wchar_t *SysGetPrinterNameOfFwd(HANDLE printer, wchar_t *buffer, size_t size)
{
    return SysGetPrinterNameOf(printer, buffer, size);
}

wchar_t *SysCopyPrinterName(wchar_t *buffer, size_t size, const PRINTER_INFO_2W *info)
{
    return info ? CopyIfShorter(buffer, size, info->pPrinterName) : buffer;
}

// File-name part of a DRIVER_INFO_3 path field of the context's printer.
static int SysGetDriverInfoFileName(wchar_t *dest, size_t size, DriverContext *ctx, int help)
{
    if (!dest || !size || !ctx)
        return 0;
    DRIVER_INFO_3W *info = (DRIVER_INFO_3W *)SysGetPrinterDriverInfo(ctx->printer, 3);
    int ok = 0;
    const wchar_t *field = info ? (help ? info->pHelpFile : info->pDriverPath) : NULL;
    // A field without a backslash gives no name and the result stays 0.
    const wchar_t *slash = field ? wcsrchr(field, L'\\') : NULL;
    if (slash && wcslen(slash + 1) < size) {
        wcscpy(dest, slash + 1);
        ok = 1;
    }
    MemFree(info);
    return ok;
}

int SysGetDriverFileName(const wchar_t *, wchar_t *dest, size_t size, DriverContext *ctx)
{
    return SysGetDriverInfoFileName(dest, size, ctx, 0);
}

int SysGetHelpFileName(const wchar_t *, wchar_t *dest, size_t size, DriverContext *ctx)
{
    return SysGetDriverInfoFileName(dest, size, ctx, 1);
}
