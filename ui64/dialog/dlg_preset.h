// Registering the current settings as a preset (the register and overwrite buttons).
#pragma once
#include <windows.h>

struct DriverContext;

// Without a user preset selected (ndmPresetNo below 119) a new preset file is made and
// appended to the list and selected; otherwise the selected entry keeps or gets its file. The
// settings are then saved into it and the preset controls of open pages shown again. With 16
// presets in the list nothing is appended: a warning (owner the window given) and 0. 1 saved.
int DlgRegisterPreset(DriverContext *ctx, HWND owner);
