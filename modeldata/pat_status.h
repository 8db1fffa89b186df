// Device information conversions, status selection, localized texts and status pictures.
#pragma once
#include "pat_record.h"
#include "pat_exports.h"

// ---- Names of trays and bins (English name, id, string id) --------------------------------

struct DeviceNameEntry {
    // PatTrayName passes this table's string id to PatLoadLocaleString; an entry with a null name
    // or a zero stringId has no text to load.
    const char *name;
    int32_t id;
    int32_t stringId;
};
extern const DeviceNameEntry g_patInputTrays[];
extern const DeviceNameEntry g_patOutputBins[];
// PatTrayName reads the returned entry at once, so a miss shows as an entry with a null name, not
// as a null pointer.
const DeviceNameEntry *PatFindDeviceName(const DeviceNameEntry *table, const char *name);

// ---- Conversions ------------------------------------------------------------------------

DWORD PatConvertPmInfo(uint32_t cls, const uint8_t *pm, uint32_t flags, PrnInfoEx *r);
DWORD PatConvertToPrnInfo(const PrnInfoEx *r, uint8_t *flat, uint32_t flags);

// ---- Status selection -------------------------------------------------------------------

struct StatusContext {
    int32_t cls;
    // Borrowed: the exports point this at a local merged record or at the caller's record, so a
    // context must not outlive that call.
    PrnInfoEx *record;
};

struct StatusMessage {
    int32_t key;
    int32_t unit;
    char text[256];
};
// 4 + 4 + 256 = 264 with no padding; PatGetStatusString passes this size as the element size of
// its message array.
static_assert(sizeof(StatusMessage) == 264, "status message");

struct StatusPriority {
    const char *pattern;
    int32_t priority;
};

const StatusPriority *PatFindPriorityTable(uint32_t cls);
int PatMatchCodePattern(const char *text, const char *pattern);
int PatCodePriority(const StatusPriority *table, int32_t code, uint32_t *priority);
void PatCodeText(int32_t code, char out[16]);
DWORD PatSelectTopStatuses(StatusContext *ctx, ElementArray *codes);
DWORD PatEvaluateStatus(StatusContext *ctx, ElementArray *messages);
// PatGetStatusString passes 1 or 2 as kind, and its text buffer is 512 bytes.
DWORD PatFormatStatusString(StatusContext *ctx, ElementArray *messages, int kind, char *out, size_t size);
DWORD PatServiceCallText(const char *text, char *out, size_t size);

// ---- Localized texts --------------------------------------------------------------------

struct StringIdEntry {
    int32_t key;
    int32_t stringId;
};

// An unknown pair gives NULL, which PatLoadStringByKey turns into PAT_ERR_NO_TEXT, so the two
// calls can be nested without a check between them.
const StringIdEntry *PatFindStringTable(int kind, uint8_t variant);
DWORD PatLoadStringByKey(const StringIdEntry *list, int32_t key, char *out, size_t size);
DWORD PatLoadLocaleString(int32_t stringId, char *out, size_t size);
DWORD PatOptionName(uint32_t optionCode, char *out, size_t size);
DWORD PatLookupDeviceName(uint32_t kind, const void *nameOrCode, uint32_t check, char *out, size_t size);
// length goes in as the buffer size and comes back as the size needed, terminator included, also
// when the buffer is too small.
DWORD PatFinishText(const char *text, char *buffer, uint32_t *length);

// ---- Pictures ---------------------------------------------------------------------------

BitmapInfo *PatBuildBitmapInfo(StatusContext *ctx, DWORD *error);
