// Device query: the maker's bidirectional-communication library asked which trays, options,
// memory, versions and custom media the printer has; the answers become device items, kept in
// printer data or, for a caller who may not write it, in the device-query cache file.
#pragma once
#include <windows.h>
#include <stdint.h>

struct DriverContext;

#define BIDI_LIBRARY L"nq4man64.dll"
#define BIDI_LIBRARY_9X L"nqoman32.dll"
#define BIDI_INIT_EXPORT "NestaInitializeBidiApiV2W"
#define BIDI_CACHE_FILE L"NQ00C171.ini"
#define BIDI_MODEL_CHARS 33

// Query flags.
#define BIDI_QUERY_PROGRESS 1u
#define BIDI_QUERY_VERSIONS 2u
#define BIDI_QUERY_SILENT 4u
#define BIDI_QUERY_CLIENT32 8u

// Connect flags of slot 2.
#define BIDI_CONNECT_VERSIONS 0x104u
#define BIDI_CONNECT_FULL 0x2011Cu
#define BIDI_CONNECT_CUSTOM_MEDIA 0x2000000u

// Query codes of slot 6, and the configuration sub-codes of slot 7 (always with code 15).
enum BidiQueryCode : uint32_t {
    BIDI_Q_TRAYS = 1, BIDI_Q_OPTIONS = 2, BIDI_Q_SYSTEM_VERSION = 8, BIDI_Q_MEMORY = 11,
    BIDI_Q_PAPERS = 20, BIDI_Q_MEDIA = 21, BIDI_Q_TRAY_ATTRIBUTES = 23,
    BIDI_Q_CUSTOM_COUNT = 80, BIDI_Q_CUSTOM_MEDIA = 81, BIDI_Q_CUSTOM_NAMES = 82,
    BIDI_Q_CUSTOM_CHARSETS = 83,
    BIDI_Q_CONFIGURATION = 15,
    BIDI_C_EMULATION_VERSION = 2, BIDI_C_MEMORY_TYPE = 258, BIDI_C_OTHER = 259,
};

// Last errors the library's callers rely on.
#define BIDI_ERROR_CONNECTED ERROR_SEM_IS_SET     // 102: connect failed because already connected
#define BIDI_ERROR_SIZE_ONLY ERROR_ACCESS_DENIED  // 5: a configuration size request still counts

// The procedure table the library's initialiser fills.
typedef int (*BidiOpenFn)(const wchar_t *printer, HANDLE *handle, int32_t *ready);
typedef void (*BidiCloseFn)(HANDLE handle);
typedef int (*BidiConnectFn)(HANDLE handle, HANDLE *connection, uint32_t flags, uint32_t *status);
typedef int (*BidiConfigConnectFn)(HANDLE handle, HANDLE *connection, uint16_t code, uint32_t one);
typedef int (*BidiModelNameFn)(HANDLE handle, uint32_t zero, wchar_t *buffer, uint32_t chars);
typedef int32_t (*BidiQueryFn)(HANDLE connection, uint32_t code, void *buffer, uint32_t size,
                               uint32_t *needed);
typedef int (*BidiConfigQueryFn)(HANDLE connection, uint16_t code, uint32_t subCode, void *buffer,
                                 uint32_t size, uint32_t *needed);

struct BidiApiTable {
    BidiOpenFn open;
    BidiCloseFn close;
    BidiConnectFn connect;
    BidiConfigConnectFn configConnect;
    BidiModelNameFn modelName;
    void *unused;
    BidiQueryFn query;
    BidiConfigQueryFn configQuery;
};

// What the initialiser gets: a 64-bit word the driver never reads, then the table.
struct BidiApiRecord {
    uint64_t reserved;
    BidiApiTable table;
};
typedef int (*BidiInitializeFn)(BidiApiRecord *record);

// Feature-module events of the device query.
#define BIDI_EVENT_TRAY_FLAG 8
#define BIDI_EVENT_CHAPTER_TRAY_SET 9
#define BIDI_EVENT_CHAPTER_TRAY_RESET 10
#define BIDI_EVENT_DEVICE_QUERY 17
#define BIDI_EVENT_TRAY_QUERY_EXTENDED 21
#define BIDI_EVENT_DEVICE_QUERY_DONE 22
#define BIDI_EVENT_FORCE_DEVICE_QUERY 65

struct BidiDeviceQueryEvent {
    void *windowData;
    uint64_t result;
};
struct BidiAnswerEvent {
    uint64_t answer;
};
struct BidiTrayFlagEvent {
    uint64_t attributes;
    uint64_t kind;
    uint64_t answer;
};
struct BidiChapterTraySetEvent {
    uint64_t attributes;
    uint64_t trayValue;
    uint8_t *functionBits;
};

// Device function bits.
#define BIDI_FUNC_COVER 0x01u
#define BIDI_FUNC_SLIP_SHEET 0x02u
#define BIDI_FUNC_CHAPTER1 0x04u
#define BIDI_FUNC_CHAPTER2 0x08u
#define BIDI_FUNC_CHAPTER3 0x10u
#define BIDI_FUNC_REVERSE_COVER 0x40u
#define BIDI_FUNC_KNOWN 0x5Fu

// ---- binding and flow --------------------------------------------------------------

int BidiReadIniSwitch(DriverContext *ctx, const wchar_t *key);
int BidiIsQueryEnabled(DriverContext *ctx);
int BidiIsModelCheckEnabled(DriverContext *ctx);
int32_t BidiRefreshOnSheetOpen(DriverContext *ctx, void *windowData);
int BidiSetDataAvailable(DriverContext *ctx);
int BidiQueryWithProgress(DriverContext *ctx, HWND owner);
int BidiQuerySilent(DriverContext *ctx);
int BidiRunQuery(DriverContext *ctx, HWND owner, uint16_t flags);
int BidiQueryVersions(DriverContext *ctx, HWND owner);
int BidiProbeDevice(DriverContext *ctx, uint16_t flags);
int BidiQueryDevice(uint32_t osKind, uint16_t flags, DriverContext *ctx);
// The model check: 1 when the device's model name is accepted by the driver INI.
int BidiCheckModel(DriverContext *ctx, const wchar_t *deviceModel, const wchar_t *ownModel);
uint32_t BidiGetConnectFlags(DriverContext *ctx, uint16_t flags);
HWND BidiOpenProgress(DriverContext *ctx, HWND owner);
void BidiCloseProgress(HWND owner, HWND progress);
void BidiShowWaitDialog(DriverContext *ctx, HWND owner);
int32_t BidiQueryHookEvent17(DriverContext *ctx, void *windowData);
int32_t BidiAskForceQuery(DriverContext *ctx);
// A query step failed: the API DLL keeps the reason for the external driver API.
void BidiNoteError(DriverContext *ctx, const BidiApiTable *table);

// ---- the build without a user interface ---------------------------------------------------

// The command constraint API's open: device data count as valid by the printer-data flag (a
// queue on a server, or no cache entry) or by the cache; else, with refresh, a silent device
// query, without it bidirectional communication is marked off (0).
int32_t BidiDecideOnExclusiveOpen(DriverContext *ctx, int refresh);
// The device's default trays into the cover, inserter, reverse-cover and chapter trays, unless
// the installer's settings file is pending (its answer is returned); no flag test, no INI write.
int BidiApplyTrayDefaultsDirect(DriverContext *ctx);
struct BidiErrorRow {
    int32_t key;
    int32_t value;
};
// The API's last error for a Windows error (table null: the query's own table; a row with key
// 0 ends it); 200 for an error the table does not list.
int32_t BidiMapErrorCode(int32_t code, const BidiErrorRow *table);
// Keeps the mapped last Windows error as the external driver API's last error of a context it
// opened (work->apiArea set); nothing for any other context.
void BidiStoreApiError(DriverContext *ctx);
// Loads the library and lets its initialiser fill the table; null when either is missing.
HMODULE BidiLoadLibrary(DriverContext *ctx, uint16_t flags, BidiApiRecord *record);
int BidiCustomMediaSupported(DriverContext *ctx);

// ---- answers into items ------------------------------------------------------------

int BidiReadAll(const BidiApiTable *table, HANDLE handle, HANDLE connection, DriverContext *ctx);
int BidiReadVersionsOnly(const BidiApiTable *table, HANDLE handle, HANDLE connection, DriverContext *ctx);
int BidiReadTrays(const BidiApiTable *table, HANDLE connection, DriverContext *ctx);
int BidiReadOptions(const BidiApiTable *table, HANDLE connection, DriverContext *ctx);
int BidiReadMemory(const BidiApiTable *table, HANDLE connection, DriverContext *ctx);
int BidiReadSystemVersion(const BidiApiTable *table, HANDLE connection, DriverContext *ctx);
int BidiReadCustomMedia(const BidiApiTable *table, HANDLE connection, DriverContext *ctx);
int BidiReadConfiguration(const BidiApiTable *table, HANDLE handle, HANDLE connection, DriverContext *ctx);
int BidiReadEmulationVersion(const BidiApiTable *table, HANDLE handle, HANDLE connection, DriverContext *ctx);

struct DeviceCodeRow;
uint16_t BidiLookupCode(uint32_t code, const DeviceCodeRow *list);
uint16_t BidiInstalledItemOfCode(uint32_t code);
uint16_t BidiOrientItemOfCode(uint32_t code);
uint16_t BidiPaperItemOfCode(uint32_t code);
uint16_t BidiMediaItemOfCode(uint32_t code);
uint16_t BidiLockItemOfCode(uint32_t code);
uint16_t BidiTrayItemOfCode(uint32_t code);
uint16_t BidiOptionItemOfCode(uint32_t code, DriverContext *ctx);
uint16_t BidiPaperOfCode(uint32_t code, uint32_t *orientation);
uint16_t BidiMediaOfCode(uint32_t code);
int BidiIsTrayLocked(uint32_t attributes);
int BidiIsCoverDefault(uint32_t attributes);
int BidiIsSlipSheetDefault(uint32_t attributes);
int BidiIsReverseCoverDefault(uint32_t attributes);
uint16_t BidiAskChapterTray(uint32_t attributes, uint32_t kind, DriverContext *ctx);
void BidiSendChapterTraySet(uint32_t attributes, uint32_t trayValue, uint8_t *functionBits, DriverContext *ctx);
void BidiSendChapterTrayReset(DriverContext *ctx);
uint32_t BidiPickByPriority(const uint32_t *candidates, uint32_t count);
void BidiPickCoverTray(const uint32_t *candidates, uint32_t count, DriverContext *ctx);
void BidiPickSlipSheetTray(const uint32_t *candidates, uint32_t count, DriverContext *ctx);
void BidiPickReverseCoverTray(const uint32_t *candidates, uint32_t count, DriverContext *ctx);
void BidiApplyFinisherVariant(uint32_t lastListedCode, DriverContext *ctx);
void BidiApplyTrayDefaults(DriverContext *ctx);
void BidiSetUnlessExFlag(uint16_t item, uint32_t value, DriverContext *ctx);

// ---- printer data and the cache file ----------------------------------------------

int BidiReadFlag(HANDLE printer, uint32_t *value);
int BidiWriteFlag(HANDLE printer, uint32_t value);
int BidiReadFunc(HANDLE printer, uint8_t *value);
int BidiWriteFunc(HANDLE printer, uint8_t value);
int BidiReadExFlag(HANDLE printer, uint32_t *value);
int BidiWriteExFlag(HANDLE printer, uint32_t value);
int BidiIsFlagValid(HANDLE printer);
int BidiIsPrinterExFlagSet(HANDLE printer);
int BidiRewriteFlag(DriverContext *ctx);

// Path of the cache file into a buffer of 260 characters; 0 (and an empty path) when it does
// not fit.
int BidiGetCachePath(DriverContext *ctx, wchar_t *path);
int BidiHasCache(DriverContext *ctx);
int BidiIsCacheValid(DriverContext *ctx);
int BidiCacheHasExFlag(DriverContext *ctx);
int BidiIsCacheExFlagSet(DriverContext *ctx);
void BidiWriteCacheFlag(DriverContext *ctx, uint32_t flag);
void BidiWriteCacheExFlag(DriverContext *ctx, uint32_t flag);
void BidiWriteCacheFunc(DriverContext *ctx, uint32_t bits);
void BidiLoadCacheFunc(DriverContext *ctx);
int BidiLoadCache(DriverContext *ctx);
int BidiLoadCacheFrom(const wchar_t *path, DriverContext *ctx);
int BidiStoreCache(DriverContext *ctx);
int BidiClearCache(DriverContext *ctx);
void BidiCreateCacheFile(DriverContext *ctx);
void BidiSetExFlag(DriverContext *ctx);
int BidiIsExFlagSet(DriverContext *ctx);
// The cache file can be written by every user of the machine: after a load, every device item
// whose new value its item does not allow gets its value from before the load back. The
// function bits of a cache keep only the known bits. Answers the number of values refused.
uint32_t BidiRefuseInvalidItems(DriverContext *ctx, const BYTE *before);
