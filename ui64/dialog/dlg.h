// Pages of the dialog framework: initialisation, the page procedures and the private messages
// and command IDs they exchange.
#pragma once
#include <windows.h>
#include "dlg_types.h"

struct DriverContext;

// Private window messages of a page (WM_APP based) and command IDs.
#define DLG_MSG_DEFERRED_CONFLICT (WM_APP + 1) // wParam control ID, lParam the conflict entry
#define DLG_MSG_HELD_REPEAT (WM_APP + 2)       // a held step button repeats
#define DLG_MSG_DUPLICATE_PRESET (WM_APP + 4)  // to the presets module through the hook dispatch
#define DLG_MSG_LAYOUT (WM_APP + 6)            // a page's first layout
#define DLG_MSG_CONFLICT_RESOLVED (WM_APP + 7) // hook dispatch only: wParam the message key
#define DLG_MSG_NUMBER_REFUSED (WM_APP + 8)    // wParam the numeric edit whose typed text was refused
#define DLG_CMD_PRESS_OK 32771
#define DLG_CMD_REGISTER_PRESET 11111
#define DLG_CMD_OVERWRITE_PRESET 22222

// Binds every control of the context to its item and compiled node the first time any page
// is created and prepares the work area's cursors, brushes and preset texts; the page's
// control count when that was done already, else the snapshot push's result.
LRESULT DlgInitPage(DriverContext *ctx, PageDescriptor *page);
// First-chance handler of the hook dispatch: sets the explanatory texts of EditTab and
// OptionConfigDialog when they are created. Always 0, so the modules still see the message.
LRESULT DlgSetPageInitTexts(DriverContext *ctx, void *page, void *control, UINT message, WPARAM wParam,
                            LPARAM lParam);
// The page's own rules, checked as a control without an item whose node is the page keyword's
// (with dialogAccepted set for the check and put back after). 1 when they refuse.
int DlgPageRulesRefuse(DriverContext *ctx, PageDescriptor *page);
// Hands the framework's entries to the feature modules' page logic (once per process).
void DlgRegisterModuleServices(void);
// Dialog procedure of every page and dialog: at WM_INITDIALOG lParam is the context.
INT_PTR CALLBACK DlgPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Dialog procedure of every page of the document and device sheets (PROPSHEETPAGE's lParam is
// the context, its template the page ID); passes every message on to DlgPageProc.
INT_PTR CALLBACK DlgSheetPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The first layout: shrinks the controls of a page that do not fit its client area, shows the
// template's own windows, enables the page and refreshes it.
void DlgRescaleControls(DriverContext *ctx, HWND window);
// A window its page shrank away to a point (1 x 1 or less): it stays hidden.
int DlgIsShrunkAway(HWND window);
