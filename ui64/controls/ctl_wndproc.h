// What the common control window procedure adds to every subclassed control.
#pragma once
#include <windows.h>
#include "dlg_types.h"

struct DriverContext;

// Private message to a step button: wParam the message that started a held press (0x201,
// 0x203 or 0x100), or 0 to end it.
#define CTL_MSG_HELD_REPEAT (WM_APP + 2)
// Timer of a held step button and its period.
#define CTL_TIMER_HELD 2
#define CTL_HELD_PERIOD_MS 100
// Ticks before the first repeat of a held press.
#define CTL_HELD_DELAY_TICKS 3

// 1 for a button whose type data lists the controls it steps.
int CtlIsStepButton(const ControlDescriptor *control);
// Up (+1) or Down (-1) on a numeric edit: one step inside the node's range, a length by one
// display unit. 1 when the value changed.
int CtlStepNumber(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, int direction);
// The held repeat of a step button: steps at once, then after the delay every period while the
// pointer is over the button (always for a press from the keyboard), until the release, a loss
// of the mouse capture or of the focus, Escape or the end of the thread's message loop.
LRESULT CtlRunHeldRepeat(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, HWND window,
                         WPARAM start);
