// The user's quality set that the current settings select.
#pragma once
#include <stdint.h>
struct DriverContext;

// The quality-set number selected by the user macro (ndmUseUserMacro 1, ndmUserPrintMacro
// 32-39 or 160 gives the set ndmUserPrintMacro - 32), else -1.
int ItmGetUserMacroQualitySet(DriverContext *ctx);
