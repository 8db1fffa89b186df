// The user's quality set that the current settings select.
#pragma once
#include <stdint.h>
struct DriverContext;

// The quality-set number selected by the user macro (ndmUseUserMacro 1, ndmUserPrintMacro
// 32-39 or 160 gives the set ndmUserPrintMacro - 32), else -1.
int ItmGetUserMacroQualitySet(DriverContext *ctx);
// Loads the area-3 items of the selected quality set from its settings file (and, in a merge
// that keeps disabled values, the set's name); 0 when no set is selected or it cannot be read.
int ItmLoadUserMacroQualitySet(DriverContext *ctx);
