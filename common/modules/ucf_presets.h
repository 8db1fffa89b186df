// The user preset list as the set-up and the installer change it (the preset module's own
// maintenance comes with the module).
#pragma once
#include <wchar.h>
struct DriverContext;
// Appends a preset at "Count" of the printer's section; the limit of 16 is the caller's.
int UcfPresetAppend(DriverContext *ctx, const wchar_t *file, const wchar_t *name, const wchar_t *comment);
int UcfPresetClearList(DriverContext *ctx);
