// The localized string table that the interface DLL hands to the graphics DLL with the private
// escape 122 when a document starts.
#pragma once
#include <windows.h>
#include <stdint.h>

#define PRV_ESCAPE_STRING_TABLE 122
#define PRV_TEXT_CHARS 261

#pragma pack(push, 1)
struct LocalizedStringEntry {
    uint16_t itemId;        // 0 ends the table
    uint16_t stringId;      // in the help-string DLL
    wchar_t text[PRV_TEXT_CHARS];
};
#pragma pack(pop)
static_assert(sizeof(LocalizedStringEntry) == 526, "entry layout");

// Fills the table from the help-string DLL and sends it on the device context.
void PrvSendStringTable(HANDLE printer, HDC dc);
// Loads one string into a text field emptied first; the characters copied, 0 without a DLL.
int PrvLoadHelpString(HANDLE printer, HMODULE *helpDll, uint16_t stringId, wchar_t *field,
                      int fieldChars);
// The help-string DLL, loaded on first use into the caller's handle: the printer-driver
// directory and the printer-data "HelpFileName" with "dll" for its extension. Only a bare
// file name is taken (no path separators, no ".." and no drive), so the DLL that every
// printing application loads always comes from the driver directory.
HMODULE PrvLoadHelpDll(HANDLE printer, HMODULE *helpDll);
// The path of that DLL into a buffer of 260 characters; 0 when the name is refused or missing.
int PrvBuildHelpDllPath(HANDLE printer, wchar_t *path);
