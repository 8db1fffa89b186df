// The hover tooltip of the pages and the information icons beside restricted controls.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "dlg_types.h"

struct DriverContext;

// Timer of the page window that delays showing the tooltip, and its delay.
#define CTL_TIP_TIMER 1
#define CTL_TIP_DELAY_MS 1000

// Creates, replaces or hides the tooltip (x, y in the page's client coordinates; row a list
// row or -1). Without a control it hides a shown tooltip but leaves a pending one alone.
void CtlShowTooltip(DriverContext *ctx, ControlDescriptor *control, HWND pageWindow, int x, int y, int row);
// The show step of the page's timer 1: shows the pending tooltip when the pointer is still on
// its control; 1 when the timer was the tooltip's.
int CtlShowPendingTooltip(DriverContext *ctx, HWND pageWindow);
void CtlPaintTooltip(DriverContext *ctx);
// Window procedure of every information icon (a STATIC child of the page whose user data is
// the explained control's descriptor).
LRESULT CALLBACK CtlInfoIconWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Subclasses a new information icon with CtlInfoIconWndProc.
void CtlAttachInfoIcon(HWND icon, ControlDescriptor *control);
