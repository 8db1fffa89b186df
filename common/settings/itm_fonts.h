// Model font lists (device fonts, cartridge fonts, TrueType substitutions) as wide lists, and
// the items that hold the settings' font tables.
#pragma once
#include <stdint.h>
#include "font.h"

struct DriverContext;

// Items of the tables: counts and 32-bit references (see FontTableRegister).
#define ITM_FONT_SUBST_COUNT 10004
#define ITM_FONT_SUBST_TABLE 10005
#define ITM_DEVICE_FONT_COUNT 10006
#define ITM_DEVICE_FONT_TABLE 10007
#define ITM_OPTION_FONT_COUNT 10008
#define ITM_OPTION_FONT_TABLE 10009

// New blocks the caller frees with MemFree; null when there is nothing (or no memory).
FontListEntry *ItmGetDeviceFonts(DriverContext *ctx, int32_t *count);
FontListEntry *ItmGetCartridgeFonts(DriverContext *ctx, int32_t *count);
FontSubstEntry *ItmGetFontSubstitutions(DriverContext *ctx, int32_t *count);
