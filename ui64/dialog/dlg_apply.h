// Conflict messages and the value actions of a compiled node.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "dlg_types.h"

struct DriverContext;
struct AlertEntry;

// Shows the message of the conflict entry (its alert row's text, the caption string or the
// printer name) owned by the window; the MessageBox answer, 0 when the entry's keyword has no row.
int DlgShowConflictMessage(DriverContext *ctx, const AlertEntry *entry, HWND owner);
// A conflict check without storing a value (buttons and modules before they open a dialog):
// shows the node's first true conflict, runs its answer's actions and opens the dialog an action
// names. The answer, 0 when the node has no true conflict.
int DlgCheckConflictAndOpen(DriverContext *ctx, PageDescriptor *page, const ItemNode *node);
// Event 47, the node's action list and the built-in function; opens the linked dialog that an
// action names. 1 when a linked dialog was opened, else 0.
int DlgRunValueActions(DriverContext *ctx, PageDescriptor *page, const ItemNode *node, int16_t builtInFunc);
// Clears the action guard of a linked dialog when forced, and for the messages that end one:
// PSN_APPLY and PSN_RESET, and WM_COMMAND of IDOK, IDCANCEL, IDYES, IDNO and IDCLOSE.
void DlgClearLinkedDialogGuard(DriverContext *ctx, UINT message, WPARAM wParam, LPARAM lParam, int force);
