// Pages of the dialog framework: initialisation and the sheet page procedure.
#pragma once
#include <windows.h>
#include "dlg_types.h"

struct DriverContext;

// Binds every control of the context to its item and compiled node the first time any page
// is created; the page's control count when that was done already.
LRESULT DlgInitPage(DriverContext *ctx, PageDescriptor *page);
// Dialog procedure of every page of the document and device sheets.
INT_PTR CALLBACK DlgSheetPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Looks up every control's window on the page window, subclasses and initialises it, then
// shows every control's value.
void DlgBindPageWindow(DriverContext *ctx, PageDescriptor *page, HWND window);
