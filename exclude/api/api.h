// The external driver API: handles on printers, API levels, the numbered capabilities and
// statuses with their tables and frames, device modes for applications and the services the
// handlers share.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "ctx.h"

// Lets applications read and change a printer's driver settings through an integer handle and
// numbered IDs. ApiEnableHandle yields the handle, ApiFindContext leads from it to the driver
// context, and the work area's apiArea holds the state kept per handle: support bits, status
// locks, last error and saved quality data. A capability or status ID selects a table row, whose
// function pointers do the work on that context. The level in use limits which IDs count as
// supported, so the bit sets have to be built before they are tested. Device modes, trial copies
// and list builders serve the same handlers.
struct ItemNode;
struct ItemRecord;
struct SettingsBlock;

// ---- levels, IDs and last errors -----------------------------------------------------------

#define API_LEVEL_MAX 16
#define API_LEVEL_DEFAULT 3
#define API_ID_MAX 512                 // bit sets cover IDs 1 to 512
// 512 IDs at one bit each take 512 / 8 = 64 bytes. The capabilityBits and statusBits arrays of
// ApiArea spell out the same 64, so a larger ID range has to change them too.
#define API_BITS_BYTES 64
// 32 bytes hold 256 bits, so a set of this size ends before the high status block, which starts at
// 257.
#define API_BITS_BYTES_LOW 32          // the status bit sets below level 6
#define API_STATUS_LOW_LAST 79         // rows of the status table: 1-79 and 257-269
// IDs 80 to 256 have no row, so an ID is not a row index: the table has 79 + 13 = 92 rows, and 257
// is the first of the second block.
#define API_STATUS_HIGH_FIRST 257
#define API_STATUS_HIGH_LAST 269
#define API_CAP_LOW_LAST 127           // rows of the capability table: 1-127 and 257-282
#define API_CAP_HIGH_FIRST 257
#define API_CAP_HIGH_LAST 282
// This value and the two snapshot codes lie far above API_ID_MAX, so the bit sets have no bit for
// them and support for them cannot be read there.
#define API_CAP_KEYED 0x30000u
#define API_CAP_SNAPSHOT 0x80000001u
#define API_CAP_SNAPSHOT_FREE 0x80000002u
#define API_RELATED_ITEMS 8
#define API_CHAPTER_ROW_BYTES 38

// The numbers are written out because applications receive them through the handle's last error; 4
// is not assigned. A new code needs a free number, since renumbering would change the meaning of
// the present ones.
enum ApiLastError {
    API_ERR_NONE = 0, API_ERR_MODE = 1, API_ERR_UNSUPPORTED = 2, API_ERR_EMULATION = 3,
    API_ERR_NO_RECORD = 5, API_ERR_VERSION = 6, API_ERR_VALUE = 7, API_ERR_FONT = 8,
    API_ERR_NO_STAMP = 9, API_ERR_FILE = 10, API_ERR_TEXT = 11, API_ERR_SUBCODE = 12,
    API_ERR_SUBCODE_LEVEL = 13, API_ERR_ADMIN = 14, API_ERR_PAPER = 15, API_ERR_GENERAL = 100,
    API_ERR_MACRO = 1000, API_ERR_SETTINGS_FILE = 1001, API_ERR_TERMINAL = 1002
};

// ---- tables --------------------------------------------------------------------------------

typedef int (*ApiSetHandler)(DriverContext *ctx, uint32_t id, void *record, uint8_t *changeBits,
                             int mode);
typedef int (*ApiGetHandler)(DriverContext *ctx, uint32_t id, void *record, uint32_t version);
// The handler is not told how large the buffer is, so the caller has to provide room for the whole
// answer of that ID.
typedef int (*ApiCapHandler)(DriverContext *ctx, uint32_t id, void *buffer);

// Binds a status ID to its three operations. The set and verify pointers share one type, so a
// record can be checked with the same arguments before it is applied, and one function can serve
// many rows because it receives the ID.
struct StatusRecord {
    uint32_t id;
    uint32_t available;
    uint32_t version;
    // The shared single-item handlers find their item here, so for a row that uses them this field
    // decides which setting is read or written.
    uint16_t constraintItem;
    // Fills the head to 4 + 4 + 4 + 2 + 2 = 16 bytes, which leaves the first function pointer
    // aligned on 32-bit and 64-bit builds alike.
    uint16_t pad;
    ApiSetHandler set;
    ApiSetHandler verify;
    ApiGetHandler get;
    uint16_t related[API_RELATED_ITEMS];
};

// Has the same 16-byte head as StatusRecord but a single handler, since a capability is only asked
// for and has no set or verify step.
struct CapabilityRecord {
    uint32_t id;
    uint32_t available;
    uint32_t version;
    uint16_t constraintItem;
    uint16_t pad;
    ApiCapHandler handler;
};

// ApiArea keeps eight of these per status ID in one flat array; its lockCount is the bound for an
// index into that array.
struct StatusLockEntry {
    int32_t disabled;
    int32_t hidden;
};

struct StatusItemLink {
    uint16_t status;
    uint16_t item;
    uint16_t flags;
};
// The link flags are separate bits, so one link can carry both (0x3); test them with a mask, not
// for equality.
#define API_LINK_SKIP_WHILE_BLOCKED 0x1u
#define API_LINK_SKIP_COVER_TRAYS 0x2u

// Statuses and capabilities have their own pairs because their blocks end at different IDs: 79 and
// 269 for statuses, 127 and 282 for capabilities.
struct ApiLevelLimits {
    uint32_t statusLow, statusHigh, capLow, capHigh;
};

struct ApiColorEntry {
    uint8_t index, red, green, blue;
};

struct ApiLoadShareEntry {
    uint16_t group;
    uint16_t kind;
    uint16_t option;           // option of ndmLoadShare that offers the kind
};
// ApiArea sizes loadShareAvailable with a literal 6, one byte per row of this table; a new row
// needs both numbers raised, or its byte falls outside the array.
#define API_LOAD_SHARE_ROWS 6

const StatusRecord *ApiGetStatusTable(uint32_t *lowCount, uint32_t *highCount);
const CapabilityRecord *ApiGetCapabilityTable(uint32_t *lowCount, uint32_t *highCount);
const CapabilityRecord *ApiGetKeyedCapabilities(uint32_t *count);
const ApiLevelLimits *ApiGetLevelLimits(int level);
const StatusItemLink *ApiFindStatusLink(uint32_t status);
// Callers that need only the item leave the second argument out; pass a pointer to get the link as
// well, for instance to test its flags.
uint16_t ApiFindStatusItem(uint32_t status, const StatusItemLink **row = nullptr);
const ApiColorEntry *ApiFindColorEntry(uint32_t value);
const ApiLoadShareEntry *ApiGetLoadShareTable(void);
const uint32_t *ApiGetTraySourceTable(void);
const uint32_t *ApiGetWatermarkKinds(void);

// ---- handles, levels and last errors ---------------------------------------------------------

int ApiGetLevel(void);
// Takes neither handle nor context, so the level is not a property of one handle, while the
// support sets are stored per handle and reflect the level they were built at.
void ApiSetLevel(int level);
int ApiGetDriverLevel(void);
int ApiClampLevel(int level);
// The context of an enabled handle; null for 0 or a value that is not in the table.
DriverContext *ApiFindContext(int handle);
// The handle of a context enabled through the API; 0 for any other context.
int ApiFindHandle(DriverContext *ctx);
// The record belongs to the handle and the work area only points at it, so callers must not free
// it. The pointer is null in a context that no API handle owns.
ApiArea *ApiGetArea(DriverContext *ctx);
void ApiSetLastError(int handle, int code);
// For code that holds a context but no handle, such as the table handlers; ApiSetLastError is the
// form for callers that have the handle.
void ApiSetContextError(DriverContext *ctx, int code);
int ApiGetContextError(DriverContext *ctx);
int ApiReadLevelFromIni(const char *printerName);
int ApiEnableHandle(const char *printerName);
int ApiDisableHandle(int handle);
int ApiCheckApiVersion(const char *printerName);
void ApiSetOsKind(DriverContext *ctx);

// ---- dispatch ---------------------------------------------------------------------------------

const StatusRecord *ApiFindStatusRecord(uint32_t id);
const CapabilityRecord *ApiFindCapabilityRecord(uint32_t id);
uint32_t ApiGetStatusIdLimit(int index);
uint32_t ApiGetCapabilityIdLimit(int index);
int ApiTestBit(const uint8_t *bits, uint32_t id);
// No set size is passed, so the caller has to keep the ID in range: 257 falls in the 33rd byte,
// beyond a set of API_BITS_BYTES_LOW bytes.
void ApiRaiseBit(uint8_t *bits, uint32_t id);
// Rebuilds the handle's capability and status sets at the level in use.
void ApiBuildSupportBits(ApiArea *area, DriverContext *ctx);
// kind 0 capability, 1 status.
int ApiIsIdSupported(DriverContext *ctx, int kind, uint32_t id);
int ApiGetSupportedStatusBits(DriverContext *ctx, uint8_t *buffer);
int ApiGetCaps(int handle, uint32_t id, void *buffer);
int ApiGetCapability(DriverContext *ctx, uint32_t id, void *buffer);
int ApiGetStatus(DriverContext *ctx, uint32_t id, void *record, uint32_t version);
int ApiSetStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *changeBits, int mode);
int ApiCheckGetVersion(uint32_t caller, uint32_t table);
// Takes the record itself where ApiCheckGetVersion takes a number: on a set the caller has already
// filled the record, while on a get it is still to be written and the version comes as an
// argument.
int ApiCheckSetVersion(const void *record, uint32_t table, int mode);
void ApiRefreshStatusLocks(DriverContext *ctx);
void ApiPrepareStatusChange(DriverContext *ctx);
int ApiChangeBitsSize(void);

// The two shared VERIFY handlers.
int ApiVerifyAlways(DriverContext *ctx, uint32_t id, void *record, uint8_t *bits, int mode);
int ApiVerifySwitch(DriverContext *ctx, uint32_t id, void *record, uint8_t *bits, int mode);

// ---- all-capabilities snapshot -----------------------------------------------------------------

#define API_SNAPSHOT_BYTES 1144
int ApiGetCapabilitySnapshot(int handle);
// A snapshot stays in the count of ApiCountSnapshots until it is handed back here, so each one
// issued needs one call.
int ApiFreeCapabilitySnapshot(const void *snapshot);
// Snapshots issued and not yet freed (for diagnostics and tests).
uint32_t ApiCountSnapshots(void);

// ---- device modes for applications --------------------------------------------------------------

#define API_DEVMODE_FROM_PRINTER 0x1
#define API_DEVMODE_REBUILD 0x2
#define API_DEVMODE_FINISH 0x4
// The input block reaches the build only through ApiGetDevmodeEx; ApiGetDevmode has no parameter
// for it.
#define API_DEVMODE_MERGE_INPUT 0x8
#define API_DEVMODE_BIDI 0x10
#define API_DEVMODE_NOTIFY 0x20
#define API_DEVMODE_PRESETS 0x40
// Equals JC_MASK_ALL_JOB: bits 0-4, 7 and 11-13, that is 0x1F + 0x80 + 0x3800 = 0x389F. Bits 8-10,
// the product signature, driver version and language, are left out.
#define API_JOB_ITEMS_MASK 0x389fu

int ApiGetDevmode(DriverContext *ctx, int mode, void *buffer);
int ApiGetDevmodeEx(DriverContext *ctx, int mode, void *buffer, const void *input);
// The build of one mode on a context; 0 when no build bit is set.
int ApiBuildDevmode(DriverContext *ctx, int mode);
void ApiPrepareDevmode(DriverContext *ctx, int mode);
void ApiFoldUserMacroPreset(DriverContext *ctx);
void ApiSetupApiDefaults(DriverContext *ctx);
void ApiResetShiftMargins(DriverContext *ctx);
void ApiClearMarginItems(DriverContext *ctx);
void ApiRunResolutionActions(DriverContext *ctx);
int ApiNeedsFixedResolution(DriverContext *ctx);
int ApiCheckDefaultGeometry(DriverContext *ctx);
void ApiMergeDevmode(DriverContext *ctx, const void *input);
void ApiMergeDevmodeCore(DriverContext *ctx, const void *input);
// The mask has one bit per row of the job-control item table, as the JC_MASK_ values do; 0x0001
// fetches the user code alone.
void ApiFetchJobItems(DriverContext *ctx, uint32_t mask);
int ApiSaveQualityData(DriverContext *ctx);
// Works from the settings copy in ApiArea, not from the work area's field of the same name. There
// is one such pointer per handle, so a handle has one saved state at a time and needs a save
// before a restore.
int ApiRestoreQualityData(DriverContext *ctx);

// ---- dependents and change bits ------------------------------------------------------------------

void ApiApplyStatusDependents(DriverContext *ctx, const StatusRecord *status, const void *record,
                              uint8_t *changeBits);
void ApiApplyCustomPaper(DriverContext *ctx, const void *record);
void ApiRunItemNodeActions(DriverContext *ctx, uint16_t item);

// ---- services ----------------------------------------------------------------------------------

int ApiOpenPrinter(DriverContext *ctx, HANDLE *out, PRINTER_DEFAULTSW *defaults);
void ApiClosePrinter(DriverContext *ctx, HANDLE printer, HANDLE before);
int ApiGetDriverIniPath(HANDLE printer, wchar_t *buffer);
int ApiReadDriverIniInt(HANDLE printer, const wchar_t *key);
int ApiFunc1Bit0(DriverContext *ctx);
int ApiFunc1Bit1(DriverContext *ctx);
int ApiFunc1Bit2(DriverContext *ctx);
int ApiFunc1Test(DriverContext *ctx, uint32_t mask);
int ApiIsFileNameValid(const char *text);
int ApiIsPathTextValid(const char *text, int allowBackslash);
int ApiIsPathValid(const char *path);
int ApiIsOptionFileNameValid(const char *path);
const char *ApiFindExtension(const char *path, int *length);
int ApiCheckFileArgument(DriverContext *ctx, int kind, const char *path);
int ApiIsDuplexMarginType(uint32_t value);
int ApiIsFontInstalled(DriverContext *ctx, const char *faceName);
int ApiIsItemEnabled(DriverContext *ctx, uint16_t item);
int ApiIsItemEnabledWith(DriverContext *ctx, uint16_t item, uint16_t pageId);
int ApiIsOptionSelectable(DriverContext *ctx, uint16_t pageId, uint16_t controlId, uint32_t flags);
void ApiPushJobItem(DriverContext *ctx, uint32_t mask);
int ApiReadJobControlValue(HANDLE printer, uint32_t code, uint32_t subCode, wchar_t *buffer);
uint32_t ApiJobControlValueSize(uint32_t code);
int ApiHasApiStamp(DriverContext *ctx);

// Whole-settings copies for trials and rollback: every area of the settings block, so that a
// trial leaves nothing behind whatever the rules' actions touched.
SettingsBlock *ApiSnapshotSettings(DriverContext *ctx);
// Ends a trial begun with ApiSnapshotSettings. The restore argument chooses between putting the
// copy back and keeping what the trial left, so the copy is handed in either way.
void ApiRestoreSettings(DriverContext *ctx, SettingsBlock *copy, int restore);
// The settings copy covers the settings block only; values a trial changes in the work area need
// this second copy, which is passed back to ApiRestoreWorkItems.
void *ApiSnapshotWorkItems(DriverContext *ctx);
void ApiRestoreWorkItems(DriverContext *ctx, void *copy, int restore);
BYTE *ApiGetClass3Area(DriverContext *ctx);
int ApiIsMarginChangeStatus(DriverContext *ctx, uint32_t status);
void ApiReapplyMargins(DriverContext *ctx);
void ApiNotifyItemChanged(DriverContext *ctx, uint16_t code);
int ApiIsOnTerminalServer(DriverContext *ctx);
int ApiIsRestrictedTerminalUser(DriverContext *ctx);
int ApiStoreActionItem(void *unused, DriverContext *ctx, ItemRecord *rec, const wchar_t *iniPath);
void *ApiStoredItemAddress(const ItemRecord *rec, const void *block);
// The record is needed besides the block because a bit item has no address of its own: storage
// type 27 gives 27 - 16 = 11, which is bit 3 of byte 1.
uint64_t ApiReadStoredItem(DriverContext *ctx, const ItemRecord *rec, const void *block);
int ApiIsUserMacroSelected(DriverContext *ctx);
ItemNode *ApiBindItemControlNode(uint16_t item, DriverContext *ctx);

// ---- capability handlers and list builders ------------------------------------------------------

int ApiCapabilityListFromU16(DriverContext *ctx, uint32_t id, int32_t *out, uint16_t key,
                             int32_t (*producer)(DriverContext *, uint16_t *, uint16_t));
int ApiCapabilityListFromText(DriverContext *ctx, uint32_t id, char *out, int width, uint16_t key,
                              int32_t (*producer)(DriverContext *, wchar_t *, int, uint16_t));
int ApiListAllowedValues(DriverContext *ctx, int32_t *out, uint16_t item);
// Takes two producers for the same item, one for the numbers a value is checked by and one for the
// texts that go out. Entry n of both has to be the same option, or names would be paired with the
// wrong values.
int ApiListAllowedValueNames(DriverContext *ctx, char *out, uint16_t item, int width,
                             int32_t (*ids)(DriverContext *, uint16_t *, uint16_t),
                             int32_t (*names)(DriverContext *, wchar_t *, int, uint16_t));
int ApiListSelectableValues(DriverContext *ctx, int32_t *out, uint16_t item);
int ApiListValueTexts(DriverContext *ctx, char *out, uint16_t item, int width, int mode);
int32_t ApiListItemValueIds(DriverContext *ctx, uint16_t *out, uint16_t item, uint32_t filter);
// Without the filter argument the signature matches the ids producer of ApiListAllowedValueNames,
// so this function can be passed there directly; the filtered form cannot.
int32_t ApiListAllValueIds(DriverContext *ctx, uint16_t *out, uint16_t item);
int32_t ApiListItemValueNames(DriverContext *ctx, wchar_t *out, int width, uint16_t item,
                              uint32_t filter);
// Likewise fits the names producer of ApiListAllowedValueNames and the producer of
// ApiCapabilityListFromText.
int32_t ApiListAllValueNames(DriverContext *ctx, wchar_t *out, int width, uint16_t item);
int ApiIsItemSelectable(DriverContext *ctx, uint16_t item, uint16_t option, uint32_t flags);
ItemNode *ApiFindItemNode(uint16_t item, DriverContext *ctx);
uint16_t ApiMapAdjustItem(DriverContext *ctx, uint16_t item);
uint16_t ApiMapAdjustItemFor(DriverContext *ctx, uint16_t item, uint32_t object);
int ApiGetCmmCount(DriverContext *ctx);
int ApiLoadCmmEntryName(DriverContext *ctx, int index, wchar_t *buffer);
void ApiInitLoadShareAvailability(DriverContext *ctx);
void ApiPrepareCapabilityLookups(DriverContext *ctx);
// Another capability of the same handle, through the exports as the handlers ask it.
int ApiAskCapability(DriverContext *ctx, uint32_t id, void *buffer);
int ApiIsCapabilityOffered(DriverContext *ctx, uint32_t id);
// Wide text into a fixed-width 8-bit entry; 0 when it does not fit.
int ApiWideToEntry(char *entry, int width, const wchar_t *text);

// Handlers named in the capability table.
int ApiCapTrue(DriverContext *ctx, uint32_t id, void *buffer);
// Like the other table handlers it receives the capability ID, so several rows can share it and
// the ID tells which list is wanted.
int ApiCapValueList(DriverContext *ctx, uint32_t id, void *buffer);
int ApiCapNameList(DriverContext *ctx, uint32_t id, void *buffer);
int ApiCapHasNode(DriverContext *ctx, uint32_t id, void *buffer);
int ApiCapSelectable(DriverContext *ctx, uint32_t id, void *buffer);
int ApiCapNumber(DriverContext *ctx, uint32_t id, void *buffer);
int ApiCapExtent(DriverContext *ctx, uint32_t id, void *buffer);
int ApiCapSpecial(DriverContext *ctx, uint32_t id, void *buffer);

// ---- status handlers --------------------------------------------------------------------------

// Statuses that carry one item: the constraint item of the status's row.
int ApiSetSingleItem(DriverContext *ctx, uint32_t id, void *record, uint8_t *bits, int mode);
int ApiVerifySingleItem(DriverContext *ctx, uint32_t id, void *record, uint8_t *bits, int mode);
// Has the get handler's type, with a version in place of change bits and mode, because a read
// changes no setting.
int ApiGetSingleItem(DriverContext *ctx, uint32_t id, void *record, uint32_t version);
