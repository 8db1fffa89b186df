// Model font lists: device fonts, cartridge fonts and TrueType substitutions, as wide lists.
#pragma once
#include <stdint.h>
#include <wchar.h>

struct DriverContext;

#define FONT_NAME_CHARS 32

struct FontListEntry {
    int32_t fontId;
    wchar_t name[FONT_NAME_CHARS];
};

struct FontSubstEntry {
    wchar_t trueTypeName[FONT_NAME_CHARS];
    wchar_t deviceName[FONT_NAME_CHARS];
};

// New blocks the caller frees with MemFree; null when there is nothing (or no memory).
FontListEntry *ItmGetDeviceFonts(DriverContext *ctx, int32_t *count);
FontListEntry *ItmGetCartridgeFonts(DriverContext *ctx, int32_t *count);
FontSubstEntry *ItmGetFontSubstitutions(DriverContext *ctx, int32_t *count);
