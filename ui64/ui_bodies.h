// Bodies of the printer-interface exports.
#pragma once
#include "ui_ddi.h"
#include "cap_query.h"

HINSTANCE UiGetModule(void);

LONG UiDocumentSheetCallback(PROPSHEETUI_INFO *info, LPARAM param);
LONG UiDeviceSheetCallback(PROPSHEETUI_INFO *info, LPARAM param);

LONG DocPropsDocumentProperties(HWND window, HANDLE printer, LPWSTR device, PDEVMODEW out,
                                PDEVMODEW in, DWORD fMode);
LONG DocPropsAdvanced(HWND window, HANDLE printer, LPWSTR device, PDEVMODEW out, PDEVMODEW in);
LONG DocPropsSilent(DOCUMENTPROPERTYHEADER *header, PRINTER_INFO_2W *info, int renamed);
BOOL DocPropsPrinterProperties(HWND window, HANDLE printer);
BOOL DocPropsConvertDevMode(LPWSTR printerName, PDEVMODEW in, PDEVMODEW out, PLONG size,
                            DWORD mode);

BOOL DqpCheckJob(DEVQUERYPRINT_INFO *info);

int EvtDocumentEvent(HANDLE printer, HDC dc, int event, ULONG inSize, PVOID in, ULONG outSize,
                     PVOID out);
BOOL EvtPrinterEvent(LPWSTR printerName, INT event, DWORD flags, LPARAM param);
BOOL EvtUpgradePrinter(DWORD level, LPBYTE info);

struct DriverContext;
struct PageDescriptor;
struct ControlDescriptor;
// Adds the pages whose flags share a bit with the mask (1 document, 2 device) to the sheet of
// the context's work area; the number added.
int UiAddSheetPages(DriverContext *ctx, uint32_t mask);
// Runs CommonPropertySheetUIW of compstui (from the system directory); -1 without it.
LONG UiRunCommonSheet(HWND owner, PFNPROPSHEETUI callback, LPARAM param, DWORD *result);
// The last control of the page whose window holds the screen point and that is neither
// removed nor greyed; null when none does.
ControlDescriptor *UiFindControlAtPoint(PageDescriptor *page, int x, int y);
void UiNoop(intptr_t value);
