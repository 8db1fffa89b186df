// Model font lists (device fonts, cartridge fonts, TrueType substitutions) as wide lists. The
// settings hold their font tables in items by count and 32-bit reference (FontTableRegister):
// ITEM_ndmFontTableNum/ITEM_ndmFontTable, ITEM_ndmDeviceFontNum/ITEM_ndmDeviceFont and
// ITEM_ndmOptionFontNum/ITEM_ndmOptionFont.
#pragma once
#include <stdint.h>
#include "font.h"

struct DriverContext;

// New blocks the caller frees with MemFree; null when there is nothing (or no memory).
FontListEntry *ItmGetDeviceFonts(DriverContext *ctx, int32_t *count);
FontListEntry *ItmGetCartridgeFonts(DriverContext *ctx, int32_t *count);
FontSubstEntry *ItmGetFontSubstitutions(DriverContext *ctx, int32_t *count);
