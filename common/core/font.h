// Font tables kept outside the settings block, and their rows: names of at most 31 characters.
#pragma once
#include <stdint.h>
#include <wchar.h>

#define FONT_NAME_CHARS 32

// A TrueType font and the device font printed in its place.
struct FontSubstEntry {
    wchar_t trueTypeName[FONT_NAME_CHARS];
    wchar_t deviceName[FONT_NAME_CHARS];
};
// A row of a device-font table held by the settings.
struct DeviceFontEntry {
    uint32_t fontId;
    wchar_t name[FONT_NAME_CHARS];
};
// A row of a model font list.
struct FontListEntry {
    int32_t fontId;
    wchar_t name[FONT_NAME_CHARS];
};

// A font table lives outside the settings block; its item holds a 32-bit reference that
// names the rows within the process for as long as any settings copy holds it.
uint32_t FontTableRegister(void *rows);   // 0 for null or when no slot is left
void *FontTableRows(uint32_t ref);        // null for 0 or a reference no longer known
void FontTableFree(uint32_t ref);         // frees the rows and forgets the reference
