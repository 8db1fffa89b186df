// The status handlers of the external driver API, one source file per status family, and the
// helpers they share: record fields, version tables, bounded texts, trials and the writes that
// wait until the set frame keeps the change.
#pragma once
#include "api.h"

struct ItemRecord;

// ---- record fields and item values ----------------------------------------------------------

uint32_t ApiRecGet(const void *record, uint32_t offset);
void ApiRecPut(void *record, uint32_t offset, uint32_t value);
int16_t ApiRecGet16(const void *record, uint32_t offset);
void ApiRecPut16(void *record, uint32_t offset, int16_t value);
// 1 when the rules accept the stored value for the item (a value they only hide counts).
int ApiIsLegal(DriverContext *ctx, uint16_t item, uint32_t value);
uint32_t ApiItem(DriverContext *ctx, uint16_t item);
void ApiPutItem(DriverContext *ctx, uint16_t item, uint32_t value);

// ---- texts: 8-bit, terminated within their fields ----------------------------------------------

// The length of a field's text, at most width - 1 (a field without a terminator ends there).
size_t ApiFieldTextLength(const char *field, size_t width);
// The field's text into a text item, cut to the item (never unterminated); 0 without an item.
int ApiPutItemText(DriverContext *ctx, uint16_t item, const char *field, size_t width);
// The item's 8-bit text into a field of the given width, zero-filled; longer texts are cut.
void ApiGetItemText(DriverContext *ctx, uint16_t item, char *field, size_t width);
// The item's text length (0 for no text or another type) and whether it equals the field.
size_t ApiItemTextLength(DriverContext *ctx, uint16_t item);
int ApiItemTextEquals(DriverContext *ctx, uint16_t item, const char *field, size_t width);
// 1 when the text holds the character as a single-byte character (trail bytes are skipped).
int ApiTextHasChar(const char *text, char character);
// Every character an ASCII letter or digit (kind 0) or a decimal digit (kind 1), within width.
int ApiFieldIsPlain(const char *field, size_t width, int digitsOnly);

// ---- record versions ----------------------------------------------------------------------------

struct ApiRecordVersion {
    uint32_t size;
    uint32_t level;
};
// The entry of a version in a status's table (0 is {0, 0}; above the newest counts as newest).
const ApiRecordVersion *ApiFindRecordVersion(const ApiRecordVersion *table, uint32_t count,
                                            uint32_t version);
int ApiIsVersionAllowed(const ApiRecordVersion *table, uint32_t count, uint32_t version);

// ---- capability lists ---------------------------------------------------------------------------

// A capability's list through the handle (count, then fill); -1 when the list cannot be had
// (last error 100 when memory is short), else the count. The caller frees *list.
int ApiFetchCapabilityList(DriverContext *ctx, uint32_t id, int32_t **list);
int ApiListHolds(const int32_t *list, int count, int32_t value);

// ---- trials ---------------------------------------------------------------------------------------

int ApiTrySwitchOn(DriverContext *ctx, uint32_t status, uint16_t switchItem, uint16_t valueItem,
                   uint32_t value);
int ApiTrialRaisesAlert(DriverContext *ctx, uint16_t item, uint16_t textId, uint32_t value, int trial);
int ApiRevalidatePaper(DriverContext *ctx);
int ApiIsCustomSizeInRange(DriverContext *ctx, uint32_t width, uint32_t length);
uint16_t ApiFindOptionByValue(DriverContext *ctx, uint16_t item, uint32_t value);
int ApiPrepareOutputPath(const char *path, char *output);

// ---- writes outside the settings ------------------------------------------------------------------
//
// Stores into the per-printer INI or printer data and job items for the job-control module wait
// until the set frame keeps the change: a refused SET or VERIFY leaves the outside as it was.

void ApiDeferBegin(void);
int ApiDeferCommit(DriverContext *ctx);
void ApiDeferDiscard(void);
void ApiDeferStoreItem(DriverContext *ctx, uint16_t item);
void ApiDeferActionItem(DriverContext *ctx, uint16_t item);
void ApiDeferPushJobItem(DriverContext *ctx, uint32_t mask);
// The user code into printer data, protected, for a job-control module that holds a code.
void ApiDeferStoreUserCode(DriverContext *ctx);
void ApiDeferAuthModes(DriverContext *ctx, uint32_t oldMode, uint32_t oldSecure);
void ApiDeferQualitySet(DriverContext *ctx, int set);
// The items of area 3 with the chapter rows that follow them into the per-printer INI.
void ApiDeferWriteClass3(DriverContext *ctx);
// A test seam: the VERIFY of this status fails (0: none).
void ApiSetVerifyFailureForTest(uint32_t status);
uint32_t ApiGetVerifyFailureForTest(void);

// ---- the handlers, by family ------------------------------------------------------------------------

// Settings statuses 2-6, 9, 11-13 and page separation 73.
int ApiSetValueStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *bits, int mode);
int ApiVerifyValueStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *bits, int mode);
int ApiGetValueStatus(DriverContext *ctx, uint32_t id, void *record, uint32_t version);
// Page size 7 and output paper 8.
int ApiSetPaperStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *bits, int mode);
int ApiVerifyPaperStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *bits, int mode);
int ApiGetPaperStatus(DriverContext *ctx, uint32_t id, void *record, uint32_t version);
// N-up 14 and duplex 15.
int ApiSetLayoutStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *bits, int mode);
int ApiVerifyLayoutStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *bits, int mode);
int ApiGetLayoutStatus(DriverContext *ctx, uint32_t id, void *record, uint32_t version);
// Finishing 18-21, 51, 68-71, 79.
int ApiSetFinishStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *bits, int mode);
int ApiVerifyFinishStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *bits, int mode);
int ApiGetFinishStatus(DriverContext *ctx, uint32_t id, void *record, uint32_t version);
// Job type 10, user ID 26, actions 29-33 and 76-78, notifications 52 and 53, authentication 54,
// 59 and 60, preview 57.
int ApiSetJobStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *bits, int mode);
int ApiVerifyJobStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *bits, int mode);
int ApiGetJobStatus(DriverContext *ctx, uint32_t id, void *record, uint32_t version);
// Header-footer 47 and copy protection 55.
int ApiSetTextStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *bits, int mode);
int ApiVerifyTextStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *bits, int mode);
int ApiGetTextStatus(DriverContext *ctx, uint32_t id, void *record, uint32_t version);
// Sub-coded status 50.
int ApiSetSubStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *bits, int mode);
int ApiVerifySubStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *bits, int mode);
int ApiGetSubStatus(DriverContext *ctx, uint32_t id, void *record, uint32_t version);
// Watermarks: the working stamp 16 and the stamp choice 17 (both VERIFY always passes).
int ApiSetWatermarkStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *bits, int mode);
int ApiGetWatermarkStatus(DriverContext *ctx, uint32_t id, void *record, uint32_t version);
// Paper and covers: 28, 58, 61-66.
int ApiSetCoverStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *bits, int mode);
int ApiVerifyCoverStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *bits, int mode);
int ApiGetCoverStatus(DriverContext *ctx, uint32_t id, void *record, uint32_t version);
// Resolution, planes, colour adjustment, macros, eco colour, toner save and colour matching:
// 34, 35, 38-43, 46, 257, 262-269.
int ApiSetColorStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *bits, int mode);
int ApiVerifyColorStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *bits, int mode);
int ApiGetColorStatus(DriverContext *ctx, uint32_t id, void *record, uint32_t version);
// Settings files 1, user presets 56 and chapters 67.
int ApiSetPresetStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *bits, int mode);
int ApiVerifyPresetStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *bits, int mode);
int ApiGetPresetStatus(DriverContext *ctx, uint32_t id, void *record, uint32_t version);
