// Printer-interface records and entry points that the cross headers do not declare,
// in the layouts of the Windows printer-interface DLL contract.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <winspool.h>
#include <winddiui.h>

#ifndef DM_ADVANCED
#define DM_ADVANCED 0x10
#endif

#ifndef DM_NOPERMISSION
#define DM_NOPERMISSION 0x20
#endif
#ifndef DM_USER_DEFAULT
#define DM_USER_DEFAULT 0x40
#endif
#ifndef DPS_NOPERMISSION
#define DPS_NOPERMISSION 0x0001
#endif

#ifndef CDM_CONVERT
// DocPropsConvertDevMode compares the mode with these values by equality, so a combination of bits
// gets neither the driver default nor the follow-up step.
#define CDM_CONVERT 0x01
#define CDM_CONVERT351 0x02
#define CDM_DRIVER_DEFAULT 0x04
#endif

// Carries one document-properties request from DocPropsRun to the sheet callback or
// DocPropsSilent. With 8-byte pointers, four bytes of padding follow Reserved: 2+2+4, four
// pointers of 8, then 4+4 give the 48 that DocPropsRun writes into cbSize.
struct DOCUMENTPROPERTYHEADER {
    WORD cbSize;
    WORD Reserved;
    HANDLE hPrinter;
    LPWSTR pszPrinterName;
    PDEVMODEW pdmIn;
    PDEVMODEW pdmOut;
    // DocPropsSilent fills this before its early return, so a request with fMode 0 or no output
    // still learns the size.
    DWORD cbOut;
    DWORD fMode;
};

struct DEVICEPROPERTYHEADER {
    WORD cbSize;
    // DPS_NOPERMISSION here makes UiDeviceInit open the sheet with mayEdit 0.
    WORD Flags;
    HANDLE hPrinter;
    LPWSTR pszPrinterName;
};

struct DEVQUERYPRINT_INFO {
    WORD cbSize;
    WORD Level;
    HANDLE hPrinter;
    // When null, DqpCheckJob answers TRUE without opening a context.
    DEVMODEW *pDevMode;
    LPWSTR pszErrorStr;
    DWORD cchErrorStr;
    DWORD cchNeeded;
};

#ifndef _DRIVER_UPGRADE_INFO_1_DEFINED
struct DRIVER_UPGRADE_INFO_1W {
    LPWSTR pPrinterName;
    LPWSTR pOldDriverDirectory;
};
#endif

extern "C" {
LONG WINAPI DrvDocumentPropertySheets(PROPSHEETUI_INFO *info, LPARAM param);
LONG WINAPI DrvDevicePropertySheets(PROPSHEETUI_INFO *info, LPARAM param);
LONG WINAPI DrvDocumentProperties(HWND window, HANDLE printer, LPWSTR device, PDEVMODEW out,
                                  PDEVMODEW in, DWORD fMode);
LONG WINAPI DrvAdvancedDocumentProperties(HWND window, HANDLE printer, LPWSTR device,
                                          PDEVMODEW out, PDEVMODEW in);
BOOL WINAPI PrinterProperties(HWND window, HANDLE printer);
BOOL WINAPI DrvConvertDevMode(LPWSTR printerName, PDEVMODEW in, PDEVMODEW out, PLONG size,
                              DWORD mode);
DWORD WINAPI DrvDeviceCapabilities(HANDLE printer, PWSTR device, WORD capability, PVOID output,
                                   PDEVMODEW devmode);
BOOL WINAPI DevQueryPrintEx(DEVQUERYPRINT_INFO *info);
BOOL WINAPI DrvUpgradePrinter(DWORD level, LPBYTE info);
BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);
}
