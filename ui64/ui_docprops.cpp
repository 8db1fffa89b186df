// Document properties, printer properties and device-mode conversion.
#include "ui_bodies.h"
#include "ctx.h"
#include "dm.h"

#define DOCPROPS_HEADER_SIZE 48

static DWORD DocPropsDevmodeSize(void) { return DM_PUBLIC_SIZE + DM_PRIVATE_SIZE; }

LONG DocPropsSilent(DOCUMENTPROPERTYHEADER *header, PRINTER_INFO_2W *info, int)
{
    header->cbOut = DocPropsDevmodeSize();
    if (header->fMode == 0 || !header->pdmOut)
        return (LONG)header->cbOut;
    DriverContext *ctx = CtxOpenForDocument(header->hPrinter, header->hPrinter, CTX_KIND_DOCUMENT,
                                            header->fMode, info);
    if (!ctx)
        return -1;
    // Merging into the settings needs the settings model.
    CtxRelease(ctx);
    return -1;
}

static LONG DocPropsRun(HWND, HANDLE printer, LPWSTR device, PDEVMODEW out, PDEVMODEW in,
                        DWORD fMode)
{
    DOCUMENTPROPERTYHEADER header = {};
    header.cbSize = DOCPROPS_HEADER_SIZE;
    header.hPrinter = printer;
    header.pszPrinterName = device;
    header.pdmIn = in;
    header.pdmOut = out;
    header.fMode = fMode;
    if (fMode & DM_PROMPT)
        return -1; // the property sheet is not available yet
    return DocPropsSilent(&header, NULL, 1);
}

LONG DocPropsDocumentProperties(HWND window, HANDLE printer, LPWSTR device, PDEVMODEW out,
                                PDEVMODEW in, DWORD fMode)
{
    if (fMode == 0 || !out)
        return (LONG)DocPropsDevmodeSize();
    LONG r = DocPropsRun(window, printer, device, out, in, fMode);
    return r > 0 ? IDOK : r == 0 ? IDCANCEL : r;
}

LONG DocPropsAdvanced(HWND window, HANDLE printer, LPWSTR device, PDEVMODEW out, PDEVMODEW in)
{
    if (!out)
        return (LONG)DocPropsDevmodeSize();
    return DocPropsRun(window, printer, device, out, in, DM_COPY | DM_PROMPT | DM_ADVANCED) > 0;
}

BOOL DocPropsPrinterProperties(HWND, HANDLE)
{
    return FALSE;
}

BOOL DocPropsConvertDevMode(LPWSTR, PDEVMODEW, PDEVMODEW, PLONG, DWORD)
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}
