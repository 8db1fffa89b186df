// Font substitution module (module 6): the table that maps installed TrueType families to the
// printer's device fonts, edited on FontSubstitutionDialog and shown on
// UserFontSubstitutionDialog. The table itself is kept in the settings (CtxSetFontTable).
#pragma once
#include <windows.h>
#include <stdint.h>

struct DriverContext;

#define UCF_FONT_SUB_PAGE_EDIT 1009
#define UCF_FONT_SUB_PAGE_SHOW 4004
#define UCF_FONT_SUB_DEVICE_LIST 2384
#define UCF_FONT_SUB_FAMILY_LIST 2385
// A list line: the family padded to 31 characters, " > ", the device font from character 34.
#define UCF_FONT_SUB_FAMILY_CHARS 31
#define UCF_FONT_SUB_DEVICE_AT 34

// Parameter of the font enumeration: the control to fill (the family list gets lines, any other
// control, a combo, the bare family names) and the line buffer (null for a combo).
struct UcfFontSubEnumParam {
    DriverContext *ctx;
    void *control;             // ControlDescriptor
    wchar_t *line;
};

// Builds a list line for a family and its device font into line (1025 characters).
void UcfFontSubFormatLine(wchar_t *line, size_t size, const wchar_t *family, const wchar_t *device);
// Stores the pairs of the given lines whose device font is not the first device font as the
// context's substitution table (an empty table for none).
void UcfFontSubStoreLines(DriverContext *ctx, const wchar_t *const *lines, int32_t count);
// Event 3: the device list is greyed unless the printer's defaults are edited on the editing
// dialog. 0 for every other event and control.
int UcfFontSubOnEvent(DriverContext *ctx, int event, void *data, void *privateData);

// Interface build: the enumeration callback, the list read back into the table, the pages.
int CALLBACK UcfFontSubEnumProc(const LOGFONTW *font, const TEXTMETRICW *metric, DWORD type, LPARAM param);
void UcfFontSubStoreList(DriverContext *ctx, HWND list);
LRESULT UcfFontSubPage(DriverContext *ctx, void *page, void *control, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT UcfFontSubOnControlMessage(DriverContext *ctx, void *page, void *control, UINT message, WPARAM wParam,
                                   LPARAM lParam, void *privateData);
