// Escapes: the standard printer escapes the driver supports and the private escapes by which
// applications and the interface DLL pass job and user strings into a device context.
#pragma once
#include <windows.h>
#include <winddi.h>
#include <stdint.h>

struct PdevState;

// Escape numbers.
enum GrEscape {
    GR_ESC_QUERYESCSUPPORT = 8, GR_ESC_SETCOPYCOUNT = 17, GR_ESC_PASSTHROUGH = 19,
    GR_ESC_GETTECHNOLOGY = 20, GR_ESC_GETDEVICEUNITS = 42,
    GR_ESC_USER_CODE = 111, GR_ESC_OWNER_NAME = 112, GR_ESC_JOB_PASSWORD = 113, GR_ESC_USER_ID = 114,
    GR_ESC_DOCUMENT_NAME = 115, GR_ESC_TEL_NO = 116, GR_ESC_TEL_LINE = 117,
    GR_ESC_STORED_PASSWORD = 118, GR_ESC_GET_SOURCE = 119, GR_ESC_GET_PRN_METHOD = 120,
    GR_ESC_PRINTER_INI = 121, GR_ESC_STRING_TABLE = 122, GR_ESC_AUTH_USER = 123,
    GR_ESC_AUTH_NETWORK_KEY = 124, GR_ESC_AUTH_PASSWORD = 125, GR_ESC_GET_API_USE = 126,
    GR_ESC_VERSION = 140, GR_ESC_SPOOL_PLUGIN = 141
};

#define GR_ESC_MAX_COPIES 999
// The version banner of escape 140: 25 characters and a NUL.
#define GR_ESC_VERSION_BYTES 26

// One row of the localized string table escape 122 carries (packed, 526 bytes).
#define GR_LOC_TEXT_CHARS 261
#pragma pack(push, 1)
struct LocalizedStringEntry {
    uint16_t key;            // a logical value of the page-form item; 0 ends the table
    uint16_t stringId;
    wchar_t text[GR_LOC_TEXT_CHARS];
};
#pragma pack(pop)
static_assert(sizeof(LocalizedStringEntry) == 526, "localized string entry");
#define GR_LOC_ROWS 3

BOOL GrEscIsSupported(const PdevState *pdev, ULONG escape);

// The process-wide table: a copy of row `row` (0..2) taken under the table's lock, so a
// reader sees one whole text even while another device context fills the table. FALSE for
// a row out of range.
BOOL GrEscGetLocalizedRow(uint32_t row, LocalizedStringEntry *out);
// Replaces a row's text (within 260 characters) under the lock.
BOOL GrEscSetLocalizedText(uint32_t row, const wchar_t *text);
// Row of a page-form key, or -1.
int32_t GrEscFindLocalizedKey(uint16_t key);
// Empties every text (tests start from the table as the DLL loads it).
void GrEscResetLocalizedTable(void);
