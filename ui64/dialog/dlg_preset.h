// Registering the current settings as a preset (the register and overwrite buttons).
#pragma once
#include <windows.h>
#include <stdint.h>
#include "dlg_types.h"

struct DriverContext;

// Without a user preset selected (ndmPresetNo below 119) a new preset file is made and
// appended to the list and selected; otherwise the selected entry keeps or gets its file. The
// settings are then saved into it and the preset controls of open pages shown again. With 16
// presets in the list nothing is appended: a warning (owner the window given) and 0. 1 saved.
int DlgRegisterPreset(DriverContext *ctx, HWND owner);

// The preset step of a page for command 11111 (register: SavePresetDialog first) or 22222
// (overwrite the preset named in the name edit): the page's own rules and the name checks may
// refuse it; a registered preset presses the sheet's OK when a real button asked (wParam's low
// word is the button). Always FALSE, the dialog-procedure answer.
INT_PTR DlgRunPresetStep(DriverContext *ctx, PageDescriptor *page, HWND window, uint16_t command, WPARAM wParam);
// A sheet opened for a preset step (change flags 0x80000000 register, 0x40000000 overwrite): OK
// becomes the step's button, or with both a register button is added beside OK and OK
// overwrites; the step is then pending on OK.
void DlgAddPresetButtons(DriverContext *ctx, HWND sheet);
// 1 while a preset step is pending on a sheet's OK (change flag 0x800000).
int DlgPresetStepPending(DriverContext *ctx);
// A sheet opened by the launcher has ended: the preset step asked of it ends with it. The offers
// it did not take and a step it left pending (it was cancelled) are dropped, so the calling
// sheet's OK stays its own; the caller's pending step (callerPending, as DlgPresetStepPending
// answered before the sheet) stays as it was.
void DlgEndSheetPresetStep(DriverContext *ctx, int callerPending);
