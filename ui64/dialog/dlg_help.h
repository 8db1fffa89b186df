// Context help of the pages: the help topic of a control on F1 or a right click.
#pragma once
#include <windows.h>

struct DriverContext;
struct PageDescriptor;

// The help engine's entry, WinHelpW unless another was handed over (the tests record calls).
typedef BOOL(WINAPI *DlgHelpEngine)(HWND window, LPCWSTR file, UINT command, ULONG_PTR data);
// Hands over the help engine (null: WinHelpW again); answers the one in use before.
DlgHelpEngine DlgSetHelpEngine(DlgHelpEngine engine);

// Shows the help topic of the control window of the page (message WM_HELP or WM_CONTEXTMENU).
// Ignored for a window that is no control of the page and for a removed control.
void DlgShowContextHelp(HWND pageWindow, HWND controlWindow, UINT message);
// WM_HELP and WM_CONTEXTMENU of a page: the control asked about (for a right click on the page
// itself, the control under the point unless it opts out). Answers TRUE.
INT_PTR DlgOnHelpRequest(DriverContext *ctx, PageDescriptor *page, HWND window, UINT message, WPARAM wParam,
                         LPARAM lParam);
