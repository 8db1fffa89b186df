// DllMain and the twelve printer-interface exports: each forwards to its body.
#include "ui_ddi.h"
#include "ui_bodies.h"
#include "sys.h"
#include "ucf_bind.h"
#include "hook.h"
#include "dlg.h"

// Set at process attach; UiFillHeader reads it through UiGetModule for the sheet header.
static HINSTANCE g_module;

HINSTANCE UiGetModule(void) { return g_module; }

// Process attach stores the module handle and installs the handlers; thread notifications match
// neither branch. Windows holds the loader lock during the whole call.
BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = module;
        UcfBindLibrary();
        SysLibraryAttach();
        // EvtDocumentEvent calls HookWindowMessage with no context, which reaches only this
        // handler.
        HookSetFirstChanceHandler(DlgSetPageInitTexts);
        DlgRegisterModuleServices();
    } else if (reason == DLL_PROCESS_DETACH) {
        SysLibraryDetach();
    }
    return TRUE;
}

// A null info makes the body treat param as a DOCUMENTPROPERTYHEADER and run the request without a
// sheet.
LONG WINAPI DrvDocumentPropertySheets(PROPSHEETUI_INFO *info, LPARAM param)
{ return UiDocumentSheetCallback(info, param); }

LONG WINAPI DrvDevicePropertySheets(PROPSHEETUI_INFO *info, LPARAM param)
{ return UiDeviceSheetCallback(info, param); }

// With fMode 0 or no output the answer is the device-mode size in bytes; otherwise it is IDOK,
// IDCANCEL or a negative failure.
LONG WINAPI DrvDocumentProperties(HWND window, HANDLE printer, LPWSTR device, PDEVMODEW out,
                                  PDEVMODEW in, DWORD fMode)
{ return DocPropsDocumentProperties(window, printer, device, out, in, fMode); }

LONG WINAPI DrvAdvancedDocumentProperties(HWND window, HANDLE printer, LPWSTR device,
                                          PDEVMODEW out, PDEVMODEW in)
{ return DocPropsAdvanced(window, printer, device, out, in); }

BOOL WINAPI PrinterProperties(HWND window, HANDLE printer)
{ return DocPropsPrinterProperties(window, printer); }

BOOL WINAPI DrvConvertDevMode(LPWSTR printerName, PDEVMODEW in, PDEVMODEW out, PLONG size,
                              DWORD mode)
{ return DocPropsConvertDevMode(printerName, in, out, size, mode); }

DWORD WINAPI DrvDeviceCapabilities(HANDLE printer, PWSTR device, WORD capability, PVOID output,
                                   PDEVMODEW devmode)
{ return CapDeviceCapabilities(printer, device, capability, output, devmode); }

BOOL WINAPI DevQueryPrintEx(DEVQUERYPRINT_INFO *info)
{ return DqpCheckJob(info); }

// Only the low 16 bits of a positive event select the case; the body ignores both buffers.
int WINAPI DrvDocumentEvent(HANDLE printer, HDC dc, int event, ULONG inSize, PVOID in,
                            ULONG outSize, PVOID out)
{ return EvtDocumentEvent(printer, dc, event, inSize, in, outSize, out); }

BOOL WINAPI DrvPrinterEvent(LPWSTR printerName, INT event, DWORD flags, LPARAM param)
{ return EvtPrinterEvent(printerName, event, flags, param); }

// Level 1 with a printer name is required; otherwise the body sets ERROR_INVALID_PARAMETER and
// returns FALSE.
BOOL WINAPI DrvUpgradePrinter(DWORD level, LPBYTE info)
{ return EvtUpgradePrinter(level, info); }
