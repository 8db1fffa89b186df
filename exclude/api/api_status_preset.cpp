// Settings files and presets: a settings file applied or read (1), a user preset chosen or read
// (56), and the chapter table edited through the chapters module's request entry (67).
#include "api_status.h"
#include "ctx.h"
#include "file.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_events.h"
#include "itm_ids.h"
#include "itm_predicates.h"
#include "path.h"
#include "pst.h"
#include "stg.h"
#include "stg_apply.h"
#include "ucf_engine.h"
#include "sys.h"
#include "val.h"
#include <stdio.h>
#include <string.h>

// Byte offsets. The path takes 260 bytes from 4, the name 37 from 264, the comment 513 from 301,
// which ends at 814; the number follows at the aligned offset 816.
enum { PR_PATH = 4, PR_NAME = 264, PR_COMMENT = 301, PR_NUMBER = 816 };
#define API_PRESET_RECORD 824
#define API_PRESET_NAME_BYTES 37
#define API_PRESET_COMMENT_BYTES 513

// Both versions have the same layout; setting a user preset needs version 2.
static const ApiRecordVersion kPresetVersions[] = {{API_PRESET_RECORD, 0}, {API_PRESET_RECORD, 11}};
// Version 2 is four bytes longer because it adds the last page at offset 36.
static const ApiRecordVersion kChapterVersions[] = {{36, 13}, {40, 15}};

// A backslash followed by "n" becomes CR LF, in place.
static void ApiExpandLineBreaks(char *text, size_t width)
{
    // Two characters replace two, so the text keeps its length and nothing has to move. Testing i
    // + 1 against the width keeps the pair inside the field, and the extra step passes over the
    // new line feed.
    for (size_t i = 0; i + 1 < width && text[i] && text[i + 1]; i++)
        if (text[i] == '\\' && text[i + 1] == 'n') {
            text[i] = '\r';
            text[i + 1] = '\n';
            i++;
        }
}

// Fills the whole field, zeros included. Text too long for it is not cut short: the conversion
// fails and the field ends up empty.
static void ApiWideToField(const wchar_t *text, char *field, size_t width)
{
    memset(field, 0, width);
    if (text[0] && !WideCharToMultiByte(CP_ACP, 0, text, -1, field, (int)width, nullptr, nullptr))
        memset(field, 0, width);
    // Guarantees the terminator even when the converted text fills the field.
    field[width - 1] = 0;
}

// ---- status 1: a settings file --------------------------------------------------------------------

// The record's path, widened; 0 (last error 10) unless it is absolute and the file exists.
static int ApiPresetFilePath(DriverContext *ctx, const void *record, wchar_t *path)
{
    // One element more than is copied, so a path that fills its 260 bytes is still terminated.
    char narrow[MAX_PATH + 1] = {};
    memcpy(narrow, (const char *)record + PR_PATH, MAX_PATH);
    memset(path, 0, (MAX_PATH + 1) * sizeof(wchar_t));
    if (narrow[0])
        MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, narrow, -1, path, MAX_PATH);
    // An empty path is caught first. A relative path is refused even if such a file exists.
    if (!path[0] || !PathIsAbsolute(path) || !FileExists(path)) {
        ApiSetContextError(ctx, API_ERR_FILE);
        return 0;
    }
    return 1;
}

// Loads the file into the current settings. Everything that can refuse the record by itself, such
// as the print method, the path and the locks, is tested before loading.
static int ApiSetPresetFile(DriverContext *ctx, const void *record)
{
    uint32_t method = ApiItem(ctx, ITEM_ndmPrnMethod);
    if (method == 3 || method == 5 || method == 7)
        return -1;
    wchar_t path[MAX_PATH + 1];
    if (!ApiPresetFilePath(ctx, record, path))
        return -1;
    // Must stay ahead of the load, because the lock check works on the file's path and can still
    // refuse it without any setting having changed.
    if (SysIsModuleFeatureEnabled(ctx, 2, 0) && ItmAnyLockSet(ctx)) {
        wchar_t name[MAX_PATH + 1] = {};
        const wchar_t *printer = SysGetPrinterName(ctx);
        // Copies at most 260 characters into a zeroed buffer of 261, so the name stays terminated.
        // Without a printer name it is empty.
        if (printer)
            wcsncpy(name, printer, MAX_PATH);
        if (!StgCheckAdminLocks(ctx, path, name, 0))
            return -1;
    }
    // The file's chapter items and rows must not be reloaded from printer data over it.
    ctx->work->chapterItemsLoaded = 1;
    StgLoadSettingsNoJc(ctx->printer, path, 0, ctx);
    // Tested after the load, so it is the margin switch as the file left it that decides.
    if (ApiItem(ctx, ITEM_ndmFuncSelectMargin) == 0)
        ApiClearMarginItems(ctx);
    ApiFetchJobItems(ctx, 1);
    // Each mask is a single bit and is deferred with a call of its own.
    static const uint32_t kPush[] = {2, 4, 8, 16, 128, 2048};
    for (uint32_t mask : kPush)
        ApiDeferPushJobItem(ctx, mask);
    // Known only after loading; the device items are written only if there is no mismatch.
    if (SysGetSettingsStatus(ctx) == ITM_STATUS_MISMATCH) {
        ApiSetContextError(ctx, API_ERR_SETTINGS_FILE);
        return -1;
    }
    StgWriteDeviceItems(ctx->printer, ctx);
    return 1;
}

// Reads a file's name and comment without keeping its settings: the file is loaded between an undo
// push and pop, only to learn whether it matches.
static int ApiGetPresetFile(DriverContext *ctx, void *record)
{
    if (!record)
        return API_PRESET_RECORD;
    wchar_t path[MAX_PATH + 1];
    if (!ApiPresetFilePath(ctx, record, path))
        return -1;
    CtxPushUndo(ctx);
    StgLoadSettingsNoJc(ctx->printer, path, 0x8000, ctx);
    // Read before the pop, while the loaded file is still in effect. The pop then runs before
    // either return, so push and pop stay paired.
    int status = SysGetSettingsStatus(ctx);
    CtxPopUndo(ctx, 1);
    if (status == ITM_STATUS_MISMATCH) {
        ApiSetContextError(ctx, API_ERR_SETTINGS_FILE);
        return -1;
    }
    const wchar_t *section = SysGetPrinterName(ctx);
    wchar_t name[API_PRESET_NAME_BYTES + 1] = {}, comment[API_PRESET_COMMENT_BYTES + 1] = {};
    // The section is the printer's name, and a missing key gives an empty text.
    IniReadString(section, L"wdmPresetName", L"", name, API_PRESET_NAME_BYTES, path);
    IniReadString(section, L"wdmPresetComment", L"", comment, API_PRESET_COMMENT_BYTES, path);
    ApiWideToField(name, (char *)record + PR_NAME, API_PRESET_NAME_BYTES);
    ApiWideToField(comment, (char *)record + PR_COMMENT, API_PRESET_COMMENT_BYTES);
    // Runs on the converted field, so the record receives real line breaks.
    ApiExpandLineBreaks((char *)record + PR_COMMENT, API_PRESET_COMMENT_BYTES);
    return API_PRESET_RECORD;
}

// ---- status 56: user presets ------------------------------------------------------------------------

static int32_t ApiPresetNumber(const void *record)
{
    // Signed, so that a negative number fails the range tests. The record counts from 1, the
    // preset item from 0.
    return (int32_t)ApiRecGet(record, PR_NUMBER);
}

// Loads a preset by number: record number 3 becomes index 2 in the item and in the load.
static int ApiSetPreset(DriverContext *ctx, const void *record)
{
    uint32_t v = ApiRecGet(record, 0);
    if (v < 2 || !ApiIsVersionAllowed(kPresetVersions, 2, v))
        return -1;
    int32_t n = ApiPresetNumber(record);
    if (n < 1 || n > PstGetPresetCount(ctx))
        return -1;
    ApiPutItem(ctx, ITEM_ndmPresetNo, (uint32_t)(n - 1));
    if (!PstLoadPresetSettingsAt(ctx, n - 1))
        return -1;
    // Stored a second time so that the item holds the chosen preset whatever the load put there.
    ApiPutItem(ctx, ITEM_ndmPresetNo, (uint32_t)(n - 1));
    StgWritePrinterDataItems(ctx->printer, ctx, 3, 2);
    return 1;
}

static int ApiGetPreset(DriverContext *ctx, void *record, uint32_t version)
{
    // Comes before the size answer, so without this capability even a null record gets -1.
    if (!ApiIsCapabilityOffered(ctx, 85))
        return -1;
    if (!record)
        return API_PRESET_RECORD;
    if (!ApiIsVersionAllowed(kPresetVersions, 2, version)) {
        ApiSetContextError(ctx, API_ERR_VERSION);
        return -1;
    }
    int32_t n = ApiPresetNumber(record);
    // Number 0 asks for the current preset and is accepted from level 14. Without presets the
    // count is 0, and every other number is refused.
    if ((n == 0 && ApiGetLevel() < 14) || n < 0 || n > PstGetPresetCount(ctx)) {
        ApiSetContextError(ctx, API_ERR_VALUE);
        return -1;
    }
    if (n == 0) {
        uint32_t current = ApiItem(ctx, ITEM_ndmPresetNo);
        // 255 is not taken as an index: the call succeeds but leaves name and comment in the
        // record untouched.
        if (current == 255)
            return API_PRESET_RECORD;
        n = (int32_t)current + 1;
    }
    const wchar_t *section = SysGetPrinterName(ctx);
    wchar_t key[64], name[API_PRESET_NAME_BYTES + 1] = {}, comment[API_PRESET_COMMENT_BYTES + 1] = {};
    // Kind 1 gives the key of the name and kind 2 that of the comment. Both are read from the
    // printer's ini file, not from a settings file.
    IniReadString(section, PstPresetKeyName(key, n - 1, 1), L"", name, API_PRESET_NAME_BYTES,
                  PathGetPrinterIni(ctx));
    IniReadString(section, PstPresetKeyName(key, n - 1, 2), L"", comment, API_PRESET_COMMENT_BYTES,
                  PathGetPrinterIni(ctx));
    ApiWideToField(name, (char *)record + PR_NAME, API_PRESET_NAME_BYTES);
    ApiWideToField(comment, (char *)record + PR_COMMENT, API_PRESET_COMMENT_BYTES);
    ApiExpandLineBreaks((char *)record + PR_COMMENT, API_PRESET_COMMENT_BYTES);
    return API_PRESET_RECORD;
}

// ---- status 67: chapters ------------------------------------------------------------------------------

enum { CH_SWITCH = 4, CH_OPERATION = 8, CH_ROWS = 12, CH_ROW = 16, CH_PAGE = 20, CH_KIND = 24, CH_TRAY = 28,
       CH_SIDE = 32, CH_LAST = 36 };
// The upper limit, inclusive, for the start page and the last page alike.
#define API_CHAPTER_PAGE_MAX 30000u

// The chapters module reloads its rows from the store; the row count after that.
static uint32_t ApiReloadChapterRows(DriverContext *ctx)
{
    // Clearing the flag is what makes the event reload the rows, so the count may only be read
    // afterwards. ApiSetPresetFile sets the same flag to prevent a reload.
    ctx->work->chapterItemsLoaded = 0;
    StgQueryHookEvent12(ctx);
    return ApiItem(ctx, ITEM_wdmChapterNum);
}

// Each request reports its result in a different word, which the caller names; 0 there means
// success.
static int ApiChapterRequest(DriverContext *ctx, int mode, UcfApiExchangeRecord *r, int resultWord)
{
    return UcfApiExchange(ctx, mode, r) && r->w[resultWord] == 0;
}

// Operation 0 only sets the switch, 1 enters a chapter, 2 removes one row and 3 empties the table.
// The record is checked in full before the chapters module is asked to change a row.
static int ApiSetChapters(DriverContext *ctx, const void *record)
{
    uint32_t v = ApiRecGet(record, 0), on = ApiRecGet(record, CH_SWITCH), op = ApiRecGet(record, CH_OPERATION);
    if (!ApiIsVersionAllowed(kChapterVersions, 2, v) || on > 1)
        return -1;
    // Reloaded first, so that the row number is tested against the stored table and not an older
    // count.
    uint32_t rows = ApiReloadChapterRows(ctx);
    if (op == 0) {
        // An empty table cannot be switched on: a request for 1 with no rows stores 0.
        // ApiVerifyChapters expects the same.
        ApiPutItem(ctx, ITEM_ndmFuncSelectChapter, on == 1 && rows == 0 ? 0 : on);
        return 1;
    }
    // The checks below run with chapters switched on; the record's own value replaces this once
    // they pass.
    ApiPutItem(ctx, ITEM_ndmFuncSelectChapter, 1);
    if (op > 3)
        return -1;
    uint32_t row = ApiRecGet(record, CH_ROW), page = ApiRecGet(record, CH_PAGE), kind = ApiRecGet(record, CH_KIND);
    uint32_t tray = ApiRecGet(record, CH_TRAY), side = ApiRecGet(record, CH_SIDE);
    uint32_t last = v >= 2 ? ApiRecGet(record, CH_LAST) : 0;
    // Rows count from 1, so an empty table refuses every row.
    if (op == 2 && (row < 1 || row > rows))
        return -1;
    if (op == 1) {
        if (page < 1 || page > API_CHAPTER_PAGE_MAX || (kind != 0 && kind != 1 && kind != 3)
            || (kind == 3 && ApiGetLevel() < 15))
            return -1;
        // Kind 0 uses tray and side, kind 3 uses the tray and a last page, and kind 1 needs only
        // the start page.
        if (kind == 0) {
            if (!ApiIsLegal(ctx, ITEM_wdmChapterTray, tray) || side > 2)
                return -1;
            // Side 2 is refused while duplex is off.
            if (ApiItem(ctx, ITEM_ndmFuncSelectDuplex) == 0 && side == 2) {
                ApiSetContextError(ctx, API_ERR_PAPER);
                return -1;
            }
            // Stored ahead of the next check, so that the print side is judged with the new tray
            // in place.
            ApiPutItem(ctx, ITEM_wdmChapterTray, tray);
            if (ValCheckItemValue(ItmFindRecord(ctx, ITEM_wdmChapterPrint), ITEM_wdmChapterPrint, (int32_t)side, ctx)
                == VAL_DISABLED) {
                ApiSetContextError(ctx, API_ERR_PAPER);
                return -1;
            }
        } else if (kind == 3) {
            if (!ApiIsLegal(ctx, ITEM_wdmChapterTray, tray))
                return -1;
            // The last page may equal the start page. A version 1 record has none, and 0 is passed
            // on instead.
            if (v >= 2 && (last < 1 || last > API_CHAPTER_PAGE_MAX || last < page))
                return -1;
        }
    }
    ApiPutItem(ctx, ITEM_ndmFuncSelectChapter, on);
    UcfApiExchangeRecord r = {};
    if (op == 1) {
        char text[16];
        // The page item holds text, so the number is written out; at most 30000, it fits easily.
        snprintf(text, sizeof text, "%u", page);
        ApiPutItem(ctx, ITEM_wdmChapterKind, kind);
        ApiPutItemText(ctx, ITEM_wdmChapterPage, text, sizeof text);
        if (kind == 0 || kind == 3)
            ApiPutItem(ctx, ITEM_wdmChapterTray, tray);
        if (kind == 0)
            ApiPutItem(ctx, ITEM_wdmChapterPrint, side);
        // Request 2 takes the start page in word 0 and the last page in word 2; its result comes
        // back in word 3.
        r.w[0] = (int32_t)page;
        r.w[2] = (int32_t)last;
        if (!ApiChapterRequest(ctx, 2, &r, 3)) {
            ApiSetContextError(ctx, API_ERR_PAPER);
            return -1;
        }
        return 1;
    }
    if (op == 2) {
        ApiArea *area = ApiGetArea(ctx);
        // The module counts rows from 0, so row 1 of the record is sent as 0.
        if (area)
            area->chapterRow = (int32_t)row - 1;
        r.w[0] = (int32_t)row - 1;
        if (!ApiChapterRequest(ctx, 3, &r, 1)) {
            ApiSetContextError(ctx, API_ERR_GENERAL);
            return -1;
        }
        // The count dates from before the removal, so 1 means that the table is now empty and the
        // switch must go off.
        if (rows == 1)
            ApiPutItem(ctx, ITEM_ndmFuncSelectChapter, 0);
        return 1;
    }
    if (!ApiChapterRequest(ctx, 4, &r, 0)) {
        ApiSetContextError(ctx, API_ERR_GENERAL);
        return -1;
    }
    // As after removing the last row, an empty table leaves the switch off.
    ApiPutItem(ctx, ITEM_ndmFuncSelectChapter, 0);
    return 1;
}

// Works from the items as they stand, without reloading the rows, and compares only the fields
// that the operation and kind use.
static int ApiVerifyChapters(DriverContext *ctx, const void *record)
{
    uint32_t op = ApiRecGet(record, CH_OPERATION), on = ApiRecGet(record, CH_SWITCH);
    uint32_t rows = ApiItem(ctx, ITEM_wdmChapterNum), chapter = ApiItem(ctx, ITEM_ndmFuncSelectChapter);
    switch (op) {
    case 0:
        // With no rows the switch must be off even if the record asked for on.
        return chapter == (rows ? on : 0) ? 1 : -1;
    case 1: {
        uint32_t kind = ApiRecGet(record, CH_KIND);
        if (rows == 0 || chapter != on || ApiItem(ctx, ITEM_wdmChapterKind) != kind)
            return -1;
        if ((kind == 0 || kind == 3) && ApiItem(ctx, ITEM_wdmChapterTray) != ApiRecGet(record, CH_TRAY))
            return -1;
        if (kind == 0 && ApiItem(ctx, ITEM_wdmChapterPrint) != ApiRecGet(record, CH_SIDE))
            return -1;
        char text[16];
        ApiGetItemText(ctx, ITEM_wdmChapterPage, text, sizeof text);
        // The page is stored as text and has to be read back as a number for the comparison.
        return strtoul(text, nullptr, 10) == ApiRecGet(record, CH_PAGE) ? 1 : -1;
    }
    case 2:
        // After a removal either rows remain or the switch is off.
        return rows || chapter == 0 ? 1 : -1;
    case 3:
        return rows == 0 && chapter == 0 ? 1 : -1;
    default:
        return 1;
    }
}

static int ApiGetChapters(DriverContext *ctx, void *record, uint32_t v)
{
    if (!ApiIsVersionAllowed(kChapterVersions, 2, v)) {
        ApiSetContextError(ctx, API_ERR_VERSION);
        return -1;
    }
    int size = (int)ApiFindRecordVersion(kChapterVersions, 2, v)->size;
    // The size is answered before the rows are reloaded, so asking for it changes nothing.
    if (!record || size == 0)
        return size;
    uint32_t rows = ApiReloadChapterRows(ctx), row = ApiRecGet(record, CH_ROW);
    // Row 0 is allowed and returns only the switch and the row count; the row fields are then left
    // as they were.
    if (row > rows) {
        ApiSetContextError(ctx, API_ERR_VALUE);
        return -1;
    }
    ItmSendHookEvent11(ctx);
    StgWritePrinterDataItems(ctx->printer, ctx, 3, 2);
    ApiRecPut(record, CH_SWITCH, ApiItem(ctx, ITEM_ndmFuncSelectChapter));
    ApiRecPut(record, CH_ROWS, rows);
    if (row) {
        UcfApiExchangeRecord r = {};
        // Request 5 takes the row counted from 0 and returns page, kind, tray, side and last page
        // in words 1 to 5.
        r.w[0] = (int32_t)row - 1;
        UcfApiExchange(ctx, 5, &r);
        ApiRecPut(record, CH_PAGE, (uint32_t)r.w[1]);
        ApiRecPut(record, CH_KIND, (uint32_t)r.w[2]);
        ApiRecPut(record, CH_TRAY, (uint32_t)r.w[3]);
        ApiRecPut(record, CH_SIDE, (uint32_t)r.w[4]);
        if (v >= 2)
            ApiRecPut(record, CH_LAST, (uint32_t)r.w[5]);
    }
    return size;
}

// ---- the handlers -----------------------------------------------------------------------------------

int ApiSetPresetStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *, int)
{
    if (!record)
        return -1;
    return id == 1 ? ApiSetPresetFile(ctx, record) : id == 56 ? ApiSetPreset(ctx, record) : ApiSetChapters(ctx, record);
}

int ApiVerifyPresetStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *, int)
{
    if (!record)
        return -1;
    // The item counts from 0 and the record from 1, hence the difference of one. Id 1 has nothing
    // to compare and passes.
    if (id == 56)
        return (int32_t)ApiItem(ctx, ITEM_ndmPresetNo) == ApiPresetNumber(record) - 1 ? 1 : -1;
    return id == 67 ? ApiVerifyChapters(ctx, record) : 1;
}

int ApiGetPresetStatus(DriverContext *ctx, uint32_t id, void *record, uint32_t version)
{
    // A null record is passed through, because each getter handles it itself.
    return id == 1 ? ApiGetPresetFile(ctx, record) : id == 56 ? ApiGetPreset(ctx, record, version)
                                                              : ApiGetChapters(ctx, record, version);
}
