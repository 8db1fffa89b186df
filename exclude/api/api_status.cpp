// Status handlers: the statuses that carry one item (their row's constraint item), and the
// helpers every status family shares.
#include "api_status.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "path.h"
#include "pst.h"
#include "reg.h"
#include "stg.h"
#include "val.h"
#include <string.h>

// Sets, verifies and reads statuses that map to one item, and supplies the record, text, version
// and list helpers around them. A handler finds the item through the status record and exchanges a
// 32-bit value at offset 4 of the caller's record. Writes outside the settings go through a
// per-thread queue: ApiDeferBegin opens it, the other defer calls add rows, and ApiDeferCommit
// carries them out or ApiDeferDiscard drops them. Most rows name an item and not its value, so the
// commit writes what the item holds by then.
#define API_VALUE_RECORD_BYTES 32

// ---- record fields and item values ------------------------------------------------------------

uint32_t ApiRecGet(const void *record, uint32_t offset)
{
    uint32_t v;
    // Copied bytewise, so the field need not be aligned. The offset is not checked; the caller
    // must know that four bytes lie there.
    memcpy(&v, (const BYTE *)record + offset, 4);
    return v;
}

void ApiRecPut(void *record, uint32_t offset, uint32_t value) { memcpy((BYTE *)record + offset, &value, 4); }

int16_t ApiRecGet16(const void *record, uint32_t offset)
{
    int16_t v;
    memcpy(&v, (const BYTE *)record + offset, 2);
    return v;
}

void ApiRecPut16(void *record, uint32_t offset, int16_t value) { memcpy((BYTE *)record + offset, &value, 2); }

int ApiIsLegal(DriverContext *ctx, uint16_t item, uint32_t value)
{
    return ValIsItemValueLegal(item, (int32_t)value, ctx) == VAL_ITEM_LEGAL;
}

uint32_t ApiItem(DriverContext *ctx, uint16_t item) { return (uint32_t)ItmGetRaw(ctx, item); }

// Stores without asking the rules and does nothing when the item has no record, so values from
// outside need their own check first.
void ApiPutItem(DriverContext *ctx, uint16_t item, uint32_t value)
{
    ItemRecord *rec = ItmFindRecord(ctx, item);
    if (rec)
        ItmStoreRaw(ctx, rec, value);
}

// ---- texts ----------------------------------------------------------------------------------------

size_t ApiFieldTextLength(const char *field, size_t width)
{
    // The width test also keeps width - 1 from wrapping. Four letters that fill a field of width 4
    // give 3.
    if (!field || width == 0)
        return 0;
    size_t n = 0;
    while (n < width - 1 && field[n])
        n++;
    return n;
}

// Builds the text in a temporary buffer of the item's own character type and passes its address as
// the raw value. The answer is also 0 for an item that is not text, has size 0, or when memory is
// short.
int ApiPutItemText(DriverContext *ctx, uint16_t item, const char *field, size_t width)
{
    ItemRecord *rec = ItmFindRecord(ctx, item);
    if (!rec)
        return 0;
    uint32_t type = ITM_TYPE(rec->storage), size = ITM_SIZE(rec->storage);
    if (size == 0)
        return 0;
    size_t n = ApiFieldTextLength(field, width);
    if (ITM_IS_TEXT8_TYPE(type)) {
        char *text = (char *)MemAllocZero(size + 1);
        if (!text)
            return 0;
        if (n > size - 1)
            n = size - 1;
        // Never end inside a double-byte character.
        size_t cut = 0;
        // Take size 6 and a field of four letters and one double-byte character: n is cut to 5,
        // the letters bring cut to 4, and the lead byte at 4 has no partner before 5. The loop
        // ends and four bytes are stored.
        for (size_t i = 0; i < n;) {
            size_t step = IsDBCSLeadByte((BYTE)field[i]) && i + 1 < n ? 2 : 1;
            if (IsDBCSLeadByte((BYTE)field[i]) && i + 1 >= n)
                break;
            i += step;
            cut = i;
        }
        memcpy(text, field, cut);
        ItmStoreRaw(ctx, rec, (ItmRaw)(uintptr_t)text);
        MemFree(text);
        return 1;
    }
    if (ITM_IS_WTEXT_TYPE(type)) {
        size_t chars = size / sizeof(wchar_t);
        wchar_t *wide = (wchar_t *)MemAllocZero((chars + 1) * sizeof(wchar_t));
        if (!wide)
            return 0;
        // MultiByteToWideChar treats a zero length as an error, and with an explicit length it
        // adds no terminator. That comes from the zeroed buffer, or from the forced 0 when the
        // text fills the item.
        if (n)
            MultiByteToWideChar(CP_ACP, 0, field, (int)n, wide, (int)chars);
        wide[chars ? chars - 1 : 0] = 0;
        ItmStoreRaw(ctx, rec, (ItmRaw)(uintptr_t)wide);
        MemFree(wide);
        return 1;
    }
    return 0;
}

void ApiGetItemText(DriverContext *ctx, uint16_t item, char *field, size_t width)
{
    if (!field || width == 0)
        return;
    // Cleared before the lookup, so a missing item reads as empty and the 8-bit copy below is
    // already terminated.
    memset(field, 0, width);
    ItemRecord *rec = ItmFindRecord(ctx, item);
    if (!rec)
        return;
    uint32_t type = ITM_TYPE(rec->storage), size = ITM_SIZE(rec->storage);
    const void *place = ItmGetValuePtr(ctx, rec);
    if (!place || size == 0)
        return;
    if (ITM_IS_TEXT8_TYPE(type)) {
        size_t n = ApiFieldTextLength((const char *)place, size);
        if (n > width - 1)
            n = width - 1;
        memcpy(field, place, n);
    } else if (ITM_IS_WTEXT_TYPE(type)) {
        size_t chars = size / sizeof(wchar_t);
        const wchar_t *text = (const wchar_t *)place;
        size_t n = wcsnlen(text, chars);
        // One byte is held back for the terminator. Width 1 passes a size of 0, for which the
        // function only measures and writes nothing.
        if (n)
            WideCharToMultiByte(CP_ACP, 0, text, (int)n, field, (int)width - 1, nullptr, nullptr);
        field[width - 1] = 0;
    }
}

// Counts bytes, so a double-byte character is 2, and the buffer limits the answer to 1023.
size_t ApiItemTextLength(DriverContext *ctx, uint16_t item)
{
    char text[1024];
    ApiGetItemText(ctx, item, text, sizeof text);
    return strlen(text);
}

int ApiItemTextEquals(DriverContext *ctx, uint16_t item, const char *field, size_t width)
{
    char text[1024];
    ApiGetItemText(ctx, item, text, sizeof text);
    size_t n = ApiFieldTextLength(field, width);
    return strlen(text) == n && memcmp(text, field, n) == 0;
}

// Without the skip a trail byte could pass for the character: in code page 932 some double-byte
// characters end in 0x5C, the backslash.
int ApiTextHasChar(const char *text, char character)
{
    if (!text)
        return 0;
    for (size_t i = 0; text[i]; i++) {
        if (IsDBCSLeadByte((BYTE)text[i])) {
            if (!text[i + 1])
                break;
            i++;
            continue;
        }
        if (text[i] == character)
            return 1;
    }
    return 0;
}

// An empty field passes, so a caller that needs some text must test the length itself.
int ApiFieldIsPlain(const char *field, size_t width, int digitsOnly)
{
    size_t n = ApiFieldTextLength(field, width);
    for (size_t i = 0; i < n; i++) {
        char c = field[i];
        int digit = c >= '0' && c <= '9';
        int letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!(digit || (!digitsOnly && letter)))
            return 0;
    }
    return 1;
}

// ---- record versions ---------------------------------------------------------------------------------

const ApiRecordVersion *ApiFindRecordVersion(const ApiRecordVersion *table, uint32_t count,
                                            uint32_t version)
{
    static const ApiRecordVersion kNone = {0, 0};
    if (!table || count == 0)
        return &kNone;
    if (version == 0)
        return &kNone;
    // Versions count from 1, the table from 0. With three entries, version 2 takes index 1 and
    // version 5 is held to index 2.
    return &table[(version > count ? count : version) - 1];
}

int ApiIsVersionAllowed(const ApiRecordVersion *table, uint32_t count, uint32_t version)
{
    return (int)ApiFindRecordVersion(table, count, version)->level <= ApiGetLevel();
}

// ---- capability lists -------------------------------------------------------------------------------------

int ApiFetchCapabilityList(DriverContext *ctx, uint32_t id, int32_t **list)
{
    *list = nullptr;
    int count = ApiAskCapability(ctx, id, nullptr);
    if (count <= 0)
        return count == 0 ? 0 : -1;
    int32_t *buffer = (int32_t *)MemAllocZero((size_t)count * 4 + 16);
    if (!buffer) {
        ApiSetContextError(ctx, API_ERR_GENERAL);
        return -1;
    }
    int got = ApiAskCapability(ctx, id, buffer);
    if (got < 0 || got > count) {
        MemFree(buffer);
        return -1;
    }
    *list = buffer;
    // This can be 0 with a buffer handed over, when the second answer is smaller than the first,
    // so free by the pointer and not by the count.
    return got;
}

int ApiListHolds(const int32_t *list, int count, int32_t value)
{
    for (int i = 0; list && i < count; i++)
        if (list[i] == value)
            return 1;
    return 0;
}

// ---- writes that wait for the frame -------------------------------------------------------------------

#define API_USER_CODE_BYTES 9

enum ApiDeferKind {
    API_DEFER_STORE = 1, API_DEFER_ACTION, API_DEFER_PUSH, API_DEFER_AUTH, API_DEFER_QUALITY, API_DEFER_CLASS3,
    API_DEFER_USER_CODE
};

struct ApiDeferred {
    int kind;
    uint32_t a, b;
    // Owned by the row and freed on discard, unless the commit has handed it on and cleared it.
    SettingsBlock *settings;    // the settings a quality set is saved from
};

#define API_DEFER_MAX 24
struct ApiDeferList {
    int active;
    int count;
    ApiDeferred rows[API_DEFER_MAX];
};
// Begin, adds and commit must run on the same thread. A new thread starts with zeros, which means
// no open frame.
static thread_local ApiDeferList t_defer;

void ApiDeferBegin(void)
{
    ApiDeferDiscard();
    t_defer.active = 1;
}

// Clearing the list also closes the frame, so a write asked for afterwards is made at once.
void ApiDeferDiscard(void)
{
    for (int i = 0; i < t_defer.count; i++)
        MemFree(t_defer.rows[i].settings);
    memset(&t_defer, 0, sizeof t_defer);
}

static int ApiCommitRow(DriverContext *ctx, ApiDeferred *d);

// Outside a set frame (a handler called directly) a write is made at once.
static void ApiDeferAdd(DriverContext *ctx, int kind, uint32_t a, uint32_t b, SettingsBlock *settings)
{
    ApiDeferred row = {kind, a, b, settings};
    if (t_defer.active) {
        // One row per item is enough because the value is read at commit: an item set to 1 and
        // then to 2 is written once, as 2. Authentication rows carry old values and quality rows
        // their own settings, so those are not merged.
        for (int i = 0; i < t_defer.count; i++)
            if (t_defer.rows[i].kind == kind && t_defer.rows[i].a == a && kind != API_DEFER_AUTH
                && kind != API_DEFER_QUALITY) {
                MemFree(settings);
                return;
            }
        if (t_defer.count < API_DEFER_MAX) {
            t_defer.rows[t_defer.count++] = row;
            return;
        }
    }
    // Reached with no frame open or with the list full. The commit clears row.settings when it
    // hands them on, so they are not freed twice.
    ApiCommitRow(ctx, &row);
    MemFree(row.settings);
}

void ApiDeferStoreItem(DriverContext *ctx, uint16_t item) { ApiDeferAdd(ctx, API_DEFER_STORE, item, 0, nullptr); }
void ApiDeferActionItem(DriverContext *ctx, uint16_t item) { ApiDeferAdd(ctx, API_DEFER_ACTION, item, 0, nullptr); }
void ApiDeferPushJobItem(DriverContext *ctx, uint32_t mask) { ApiDeferAdd(ctx, API_DEFER_PUSH, mask, 0, nullptr); }
void ApiDeferAuthModes(DriverContext *ctx, uint32_t oldMode, uint32_t oldSecure)
{
    ApiDeferAdd(ctx, API_DEFER_AUTH, oldMode, oldSecure, nullptr);
}
void ApiDeferWriteClass3(DriverContext *ctx) { ApiDeferAdd(ctx, API_DEFER_CLASS3, 3, 0, nullptr); }
void ApiDeferStoreUserCode(DriverContext *ctx) { ApiDeferAdd(ctx, API_DEFER_USER_CODE, 0, 0, nullptr); }
// The settings are copied now, so later changes in the same frame do not enter this set.
void ApiDeferQualitySet(DriverContext *ctx, int set)
{
    ApiDeferAdd(ctx, API_DEFER_QUALITY, (uint32_t)set, 0, ApiSnapshotSettings(ctx));
}

// The two authentication modes go to printer data together; when the second cannot be written
// the first is written back, so the printer keeps a consistent pair.
static int ApiCommitAuthModes(DriverContext *ctx, uint32_t oldMode, uint32_t oldSecure)
{
    ItemRecord *mode = ItmFindRecord(ctx, ITEM_ndmPrnFuncAuthenticationMode);
    ItemRecord *secure = ItmFindRecord(ctx, ITEM_ndmPrnFuncAuthenticationSecureMode);
    if (!mode || !secure)
        return 0;
    uint64_t newMode = ItmLoadRaw(ctx, mode), newSecure = ItmLoadRaw(ctx, secure);
    if (StgWriteItemPrinterData(ctx->printer, ctx, mode) != 1)
        return 0;
    if (StgWriteItemPrinterData(ctx->printer, ctx, secure) != 1) {
        // The write takes its value from the item, so the old mode is put there for the rewrite.
        // Going from 0 to 2: 2 is written, the secure mode fails, 0 is stored and written, and the
        // item returns to 2.
        ItmStoreRaw(ctx, mode, oldMode);
        StgWriteItemPrinterData(ctx->printer, ctx, mode);
        ItmStoreRaw(ctx, mode, newMode);
        (void)newSecure;
        return 0;
    }
    return 1;
}

// Answers 0 only for an authentication pair that failed; the other kinds answer 1 whatever their
// write returned.
static int ApiCommitRow(DriverContext *ctx, ApiDeferred *d)
{
    switch (d->kind) {
    case API_DEFER_AUTH:
        return ApiCommitAuthModes(ctx, d->a, d->b);
    case API_DEFER_STORE: {
        ItemRecord *rec = ItmFindRecord(ctx, (uint16_t)d->a);
        if (rec)
            StgStoreItem(ctx->printer, ctx, rec, PathGetPrinterIni(ctx));
        return 1;
    }
    case API_DEFER_ACTION:
        ApiStoreActionItem(nullptr, ctx, ItmFindRecord(ctx, (uint16_t)d->a), PathGetPrinterIni(ctx));
        return 1;
    case API_DEFER_PUSH:
        ApiPushJobItem(ctx, d->a);
        return 1;
    case API_DEFER_QUALITY:
        // Saved from the settings as they were when the status asked for it.
        if (d->settings) {
            // The present settings are set aside because the save works on ctx itself. If they
            // cannot be copied, the set is not saved and the row keeps its settings.
            SettingsBlock *now = ApiSnapshotSettings(ctx);
            if (now) {
                ApiRestoreSettings(ctx, d->settings, 1);
                // Handed on to ApiRestoreSettings, so the later discard must not free them again.
                d->settings = nullptr;
                PstSaveQualitySetAt(ctx, (int)d->a);
                ApiRestoreSettings(ctx, now, 1);
            }
        }
        return 1;
    case API_DEFER_CLASS3:
        StgWritePrinterDataItems(ctx->printer, ctx, 3, 0);
        return 1;
    case API_DEFER_USER_CODE: {
        // The user code for a job-control module that holds one already; the write's answer
        // does not decide the change.
        char code[API_USER_CODE_BYTES] = {};
        wchar_t wide[API_USER_CODE_BYTES] = {};
        ApiGetItemText(ctx, ITEM_ndmUserCode, code, sizeof code);
        MultiByteToWideChar(CP_ACP, 0, code, -1, wide, API_USER_CODE_BYTES);
        wide[API_USER_CODE_BYTES - 1] = 0;
        RegSetPrinterDataProtected(ctx->printer, wide, L"JCUserCode");
        // Wipes the code from the stack; a plain memset of locals that are about to end could be
        // optimized away.
        SecureZeroMemory(code, sizeof code);
        SecureZeroMemory(wide, sizeof wide);
        return 1;
    }
    default:
        return 1;
    }
}

// When a pair fails, none of the other rows run; otherwise they follow in the order they were
// added. Rows queued as store, authentication, action run as authentication, store, action. The
// frame is closed either way.
int ApiDeferCommit(DriverContext *ctx)
{
    int ok = 1;
    // Printer-data pairs first: they are the only writes that can fail the change.
    for (int i = 0; i < t_defer.count && ok; i++)
        if (t_defer.rows[i].kind == API_DEFER_AUTH)
            ok = ApiCommitRow(ctx, &t_defer.rows[i]);
    for (int i = 0; i < t_defer.count && ok; i++)
        if (t_defer.rows[i].kind != API_DEFER_AUTH)
            ApiCommitRow(ctx, &t_defer.rows[i]);
    ApiDeferDiscard();
    return ok;
}

static uint32_t g_verifyFailure;
void ApiSetVerifyFailureForTest(uint32_t status) { g_verifyFailure = status; }
uint32_t ApiGetVerifyFailureForTest(void) { return g_verifyFailure; }

// ---- the single-item statuses ------------------------------------------------------------------------

int ApiSetSingleItem(DriverContext *ctx, uint32_t id, void *record, uint8_t *, int)
{
    const StatusRecord *rec = ApiFindStatusRecord(id);
    if (!rec || !rec->constraintItem || !record)
        return -1;
    uint32_t value = ApiRecGet(record, 4);
    // This status does not go through ApiIsLegal; the function test and the range stand in for it.
    // The value is unsigned, so 0xFFFFFFFF is refused too.
    if (id == 73) {
        // Page separation: a feature of the driver INI, with a plain 0 or 1.
        if (!ApiFunc1Test(ctx, 512) || value > 1)
            return -1;
        ApiPutItem(ctx, rec->constraintItem, value);
        return 1;
    }
    // A value the rules only hide counts as legal; an item the model does not describe is not.
    if (!ApiIsLegal(ctx, rec->constraintItem, value))
        return -1;
    ItemRecord *item = ItmFindRecord(ctx, rec->constraintItem);
    if (!item)
        return -1;
    ItmStoreRaw(ctx, item, value);
    return 1;
}

// Reads the item again and compares it with the request: if 2 was asked for and the item now holds
// 1, the answer is -1.
int ApiVerifySingleItem(DriverContext *ctx, uint32_t id, void *record, uint8_t *, int)
{
    const StatusRecord *rec = ApiFindStatusRecord(id);
    if (!rec || !record)
        return -1;
    return ApiItem(ctx, rec->constraintItem) == ApiRecGet(record, 4) ? 1 : -1;
}

// A null record asks for the size alone. Otherwise only the four bytes at offset 4 are written,
// and the rest stays as the caller had it.
int ApiGetSingleItem(DriverContext *ctx, uint32_t id, void *record, uint32_t)
{
    const StatusRecord *rec = ApiFindStatusRecord(id);
    if (!rec)
        return -1;
    if (id == 73 && !ApiFunc1Test(ctx, 512))
        return -1;
    if (record)
        ApiRecPut(record, 4, ApiItem(ctx, rec->constraintItem));
    return API_VALUE_RECORD_BYTES;
}

