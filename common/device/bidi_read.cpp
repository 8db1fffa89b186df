// Device answers into items: the readers that ask the device through the library's procedure
// table and store what it answers in the device items.
#include "bidi.h"
#include "cap.h"
#include "ctx_types.h"
#include "dm.h"
#include "hook.h"
#include "inst.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_tables.h"
#include "mem.h"
#include "stg.h"
#include "sys.h"
#include "val.h"
#include <string.h>

// Value sets of the option and tray items cleared before a full read.
static const uint32_t kClearedSets[] = {6, 7, 8};
// Number of the lock item that stands for bit 0 in the chapter masks. The lock items must be
// numbered in sequence: base + 2 gives 1 << 2, which is 4.
#define BIDI_TRAY_INDEX_BASE ITEM_ndmTrayLock0

// One answer of the size-then-read pattern: entries are 32-bit words; a text answer gets at
// least minBytes (plus a terminator) so it always fits its item.
struct BidiAnswer {
    // Owned by whoever asked and released with MemFree.
    BYTE *data;
    // Capped at the size announced by the first call, so readers can use it as a limit.
    uint32_t bytes;     // what the device returned
    // For lists this is the number of entries, which the readers still limit by the bytes.
    int32_t result;     // the query's return value
};

// 1 with the answer (data null when the device needs 0 bytes), 0 when memory runs out.
static int BidiAsk(const BidiApiTable *t, HANDLE connection, uint32_t code, uint32_t minBytes,
                   BidiAnswer *out)
{
    *out = BidiAnswer{};
    uint32_t needed = 0;
    // This call passes no buffer and only finds the size; its return value is not used.
    t->query(connection, code, nullptr, 0, &needed);
    if (needed == 0)
        return 1;
    uint32_t size = needed > minBytes ? needed : minBytes;
    // The 4 extra zeroed bytes leave room for a terminator behind a full answer.
    out->data = (BYTE *)MemAllocZero((size_t)size + 4);
    if (!out->data)
        return 0;
    uint32_t got = needed;
    // The device is told the size it announced, not the larger allocation: with 12 bytes needed
    // and a minimum of 32, the buffer has 36 bytes but the query is offered 12.
    out->result = t->query(connection, code, out->data, needed, &got);
    out->bytes = got < needed ? got : needed;
    return 1;
}

// The i-th 32-bit word of an answer, 0 past its end.
static uint32_t BidiWord(const BidiAnswer &a, uint32_t i)
{
    // A partly returned word counts as missing: with 10 bytes, word 1 ends at 8 and is read, while
    // word 2 would end at 12 and gives 0.
    if (!a.data || (uint64_t)(i + 1) * 4 > a.bytes)
        return 0;
    uint32_t w;
    memcpy(&w, a.data + (size_t)i * 4, 4);
    return w;
}

static uint16_t BidiItemSize(DriverContext *ctx, uint16_t item)
{
    ItemRecord *rec = ItmFindRecord(ctx, item);
    return rec ? (uint16_t)ITM_SIZE(rec->storage) : 0;
}

static int32_t BidiAskAnswer(DriverContext *ctx, int event)
{
    BidiAnswerEvent e = {0};
    HookBroadcastEvent(ctx, event, &e);
    return (int32_t)(uint32_t)e.answer;
}

// Entry i of the paper, media and attribute answers belongs to tray i, and a shorter answer reads
// as 0. Without the extended query only the installed items are set; a batch installation also
// skips the default trays. Only lack of memory gives 0; data the device does not know still counts
// as success.
int BidiReadTrays(const BidiApiTable *t, HANDLE connection, DriverContext *ctx)
{
    int extended = BidiAskAnswer(ctx, BIDI_EVENT_TRAY_QUERY_EXTENDED) != 0;
    int batch = InstHasBatchInstNst(ctx);
    // The later answers start empty so that the common exit can release all of them, however far
    // the reading got.
    BidiAnswer trays, papers = {}, media = {}, attributes = {};
    if (!BidiAsk(t, connection, BIDI_Q_TRAYS, 0, &trays))
        return 0;
    if (!trays.data)
        return 1;
    // The tray count never exceeds the words actually returned.
    uint32_t count = trays.result > 0 ? (uint32_t)trays.result : 0;
    if (count > trays.bytes / 4)
        count = trays.bytes / 4;
    int result = 1;
    uint32_t *candidates = nullptr;
    if (extended) {
        if (!BidiAsk(t, connection, BIDI_Q_PAPERS, 0, &papers) || !BidiAsk(t, connection, BIDI_Q_MEDIA, 0, &media)
            || !BidiAsk(t, connection, BIDI_Q_TRAY_ATTRIBUTES, 0, &attributes)) {
            result = 0;
            goto done;
        }
        if (!papers.data || !media.data || !attributes.data)
            goto done; // the device does not know them: nothing is stored
        // One slot per tray of code 1 in each of the three candidate arrays.
        candidates = (uint32_t *)MemAllocZero((size_t)(count ? count : 1) * 3 * sizeof(uint32_t));
        if (!candidates) {
            result = 0;
            goto done;
        }
        // Goes out before the loop, so the handlers start fresh before the first tray is announced
        // to them.
        if (!batch)
            BidiSendChapterTrayReset(ctx);
    }
    {
        // The surrounding block keeps these variables out of the scope of the "done" label; C++
        // does not allow a goto past their initialization.
        uint8_t bits = (uint8_t)DmGetBidiFuncBits(ctx);
        uint32_t masks[3] = {0, 0, 0};
        // Three arrays share one allocation: with 4 trays, cover uses slots 0 to 3, slip 4 to 7
        // and reverse 8 to 11.
        uint32_t *cover = candidates, *slip = candidates ? candidates + count : nullptr;
        uint32_t *reverse = candidates ? candidates + 2 * count : nullptr;
        // An extended answer describes all trays, so the bits are rebuilt from nothing.
        if (extended)
            bits = 0;
        ItemRecord *mediaType = ItmFindRecord(ctx, ITEM_ndmMediaType);
        for (uint32_t i = 0; i < count; i++) {
            uint32_t c = BidiWord(trays, i);
            // Only sets items to 1; trays that were not reported are 0 because BidiReadAll clears
            // the items first.
            if (uint16_t installed = BidiInstalledItemOfCode(c))
                ItmSetRaw(ctx, installed, 1);
            if (!extended)
                continue;
            uint32_t flag = 0;
            uint32_t p = BidiPaperOfCode(BidiWord(papers, i), &flag);
            if (uint16_t paperItem = BidiPaperItemOfCode(c)) {
                // A paper this item does not offer is stored as 0, so the item never gets a value
                // outside its list from the device.
                if (!ItmIsRawListed(ctx, ItmFindRecord(ctx, paperItem), p))
                    p = 0;
                ItmSetRaw(ctx, paperItem, p);
            }
            if (uint16_t orient = BidiOrientItemOfCode(c))
                CapStoreTrayValue(c, orient, flag, ctx);
            uint32_t m = BidiMediaOfCode(BidiWord(media, i));
            if (!ItmIsRawListed(ctx, mediaType, m))
                m = 0;
            // Without feature 13 the value 0 is not used for media: unknown, unlisted and "none"
            // all become 1.
            if (m == 0 && !SysFeatureEnabled(13))
                m = 1;
            if (uint16_t mediaItem = BidiMediaItemOfCode(c))
                ItmSetRaw(ctx, mediaItem, m);
            uint32_t attr = BidiWord(attributes, i);
            uint16_t lock = BidiLockItemOfCode(c);
            if (lock)
                ItmSetRaw(ctx, lock, BidiIsTrayLocked(attr) ? 1 : 0);
            if (batch)
                continue;
            uint32_t trayValue = BidiTrayItemOfCode(c);
            // Kinds 1 to 3 each collect a mask of trays. A tray without a lock item has no bit
            // position and is left out.
            for (uint32_t kind = 1; kind <= 3; kind++)
                if (lock && BidiAskChapterTray(attr, kind, ctx))
                    masks[kind - 1] |= 1u << (lock - BIDI_TRAY_INDEX_BASE);
            // The value set here is provisional: several trays may claim the role, and the pick
            // after the loop writes the item again by priority.
            if (BidiIsCoverDefault(attr)) {
                ItmSetRaw(ctx, ITEM_ndmCoverDefTray, trayValue);
                cover[i] = c;
            }
            if (BidiIsSlipSheetDefault(attr)) {
                ItmSetRaw(ctx, ITEM_ndmMPDefTray, trayValue);
                slip[i] = c;
            }
            if (BidiIsReverseCoverDefault(attr)) {
                ItmSetRaw(ctx, ITEM_ndmReverseCoverDefTray, trayValue);
                reverse[i] = c;
            }
            // Kind 0 asks whether this is a chapter tray at all; the event that follows may change
            // the function bits.
            if (BidiAskChapterTray(attr, 0, ctx))
                BidiSendChapterTraySet(attr, trayValue, &bits, ctx);
        }
        if (extended) {
            if (!batch) {
                // Must wait until the loop has filled the candidates, since the choice depends on
                // all trays.
                BidiPickCoverTray(cover, count, ctx);
                BidiPickSlipSheetTray(slip, count, ctx);
                BidiPickReverseCoverTray(reverse, count, ctx);
                // The bit says that the device really named a tray. With none named the item holds
                // the fallback tray, but the bit stays clear.
                if (BidiPickByPriority(cover, count))
                    bits |= BIDI_FUNC_COVER;
                if (BidiPickByPriority(slip, count))
                    bits |= BIDI_FUNC_SLIP_SHEET;
                if (BidiPickByPriority(reverse, count))
                    bits |= BIDI_FUNC_REVERSE_COVER;
                static const uint8_t kChapterBits[3] = {BIDI_FUNC_CHAPTER1, BIDI_FUNC_CHAPTER2, BIDI_FUNC_CHAPTER3};
                for (int k = 0; k < 3; k++) {
                    if (masks[k])
                        bits |= kChapterBits[k];
                    // Written also when the mask is 0, which removes trays left from an earlier
                    // query. The three items must have consecutive numbers.
                    ItmSetRaw(ctx, (uint16_t)(ITEM_ndmTrayChapterSep1 + k), masks[k]);
                }
            }
            // A batch installation ends with no function bits, whatever the device reported.
            DmSetBidiFuncBits(ctx, batch ? 0 : bits);
        }
    }
done:
    MemFree(candidates);
    MemFree(trays.data);
    MemFree(papers.data);
    MemFree(media.data);
    MemFree(attributes.data);
    return result;
}

int BidiReadOptions(const BidiApiTable *t, HANDLE connection, DriverContext *ctx)
{
    BidiAnswer a;
    if (!BidiAsk(t, connection, BIDI_Q_OPTIONS, 0, &a))
        return 0;
    if (!a.data)
        return 1;
    uint32_t count = a.result > 0 ? (uint32_t)a.result : 0;
    if (count > a.bytes / 4)
        count = a.bytes / 4;
    uint32_t last = 0;
    // When several codes are listed machine ids, the last one counts; with none, 0 is passed on to
    // the finisher variant.
    for (uint32_t i = 0; i < count; i++) {
        uint32_t code = BidiWord(a, i);
        if (uint16_t item = BidiOptionItemOfCode(code, ctx))
            ItmSetRaw(ctx, item, 1);
        if (ItmIsListedMachineId(code))
            last = code;
    }
    BidiApplyFinisherVariant(last, ctx);
    MemFree(a.data);
    return 1;
}

int BidiReadMemory(const BidiApiTable *t, HANDLE connection, DriverContext *ctx)
{
    BidiAnswer a;
    if (!BidiAsk(t, connection, BIDI_Q_MEMORY, 0, &a))
        return 0;
    // Both failure answers of the query (-1 and 0) leave the memory size as it was.
    if (a.data && a.bytes >= 4 && a.result != -1 && a.result != 0)
        ItmSetRaw(ctx, ITEM_ndmPrinterMemory, BidiWord(a, 0) / 1024);
    MemFree(a.data);
    return 1;
}

// A text answer into an 8-bit text item, cut to the item and always terminated.
static void BidiStoreText(DriverContext *ctx, uint16_t item, BYTE *data, uint32_t bytes)
{
    uint16_t size = BidiItemSize(ctx, item);
    if (!size)
        return;
    // The buffer must hold both the item's size and one byte past the answer, which the callers
    // allocate for. With an item of 32 bytes, a 40-byte answer is ended at index 31 and a 10-byte
    // one at index 10.
    if (bytes >= size)
        data[size - 1] = 0;
    else
        data[bytes] = 0;
    ItmSetRaw(ctx, item, (ItmRaw)(uintptr_t)data);
}

int BidiReadSystemVersion(const BidiApiTable *t, HANDLE connection, DriverContext *ctx)
{
    BidiAnswer a;
    // Passing the item's size as the minimum makes even a short answer's buffer as large as the
    // item.
    if (!BidiAsk(t, connection, BIDI_Q_SYSTEM_VERSION, BidiItemSize(ctx, ITEM_ndmSystemVersion), &a))
        return 0;
    if (a.data && a.result != 0)
        BidiStoreText(ctx, ITEM_ndmSystemVersion, a.data, a.bytes);
    MemFree(a.data);
    return 1;
}

// The configuration has its own connection, opened from the printer handle. A failure with
// BIDI_ERROR_CONNECTED counts as success, and the last error is read before anything can change
// it.
static int BidiConfigConnect(DriverContext *ctx, const BidiApiTable *t, HANDLE handle, HANDLE *connection)
{
    if (t->configConnect(handle, connection, BIDI_Q_CONFIGURATION, 1))
        return 1;
    if (GetLastError() == BIDI_ERROR_CONNECTED)
        return 1;
    BidiNoteError(ctx, t);
    return 0;
}

// A configuration text: 1 when the reader may go on (stored or not), 0 when the size request
// failed with another error or needs 0 bytes.
static int BidiConfigText(const BidiApiTable *t, HANDLE connection, uint32_t subCode, uint16_t item,
                          DriverContext *ctx, int *memoryFailed)
{
    uint32_t needed = 0;
    // An old error must not be mistaken for this call's: failing with BIDI_ERROR_SIZE_ONLY is an
    // expected answer to a size request, while any other error ends the reading.
    SetLastError(0);
    int ok = t->configQuery(connection, BIDI_Q_CONFIGURATION, subCode, nullptr, 0, &needed);
    if (!ok && GetLastError() != BIDI_ERROR_SIZE_ONLY)
        return 0;
    if (needed == 0)
        return 0;
    uint16_t size = BidiItemSize(ctx, item);
    uint32_t bytes = needed > size ? needed : size;
    BYTE *buffer = (BYTE *)MemAllocZero((size_t)bytes + 1);
    if (!buffer) {
        *memoryFailed = 1;
        return 0;
    }
    uint32_t got = needed;
    // If the second call fails, the item keeps its value and the reader still goes on.
    if (t->configQuery(connection, BIDI_Q_CONFIGURATION, subCode, buffer, needed, &got))
        BidiStoreText(ctx, item, buffer, got < needed ? got : needed);
    MemFree(buffer);
    return 1;
}

int BidiReadEmulationVersion(const BidiApiTable *t, HANDLE handle, HANDLE connection, DriverContext *ctx)
{
    (void)connection;
    HANDLE config = nullptr;
    if (!BidiConfigConnect(ctx, t, handle, &config))
        return 0;
    int memoryFailed = 0;
    BidiConfigText(t, config, BIDI_C_EMULATION_VERSION, ITEM_ndmEmulationVersion, ctx, &memoryFailed);
    return 1;
}

// Returns 1 on every path, as these values are optional: a device that does not provide them does
// not make the query fail.
int BidiReadConfiguration(const BidiApiTable *t, HANDLE handle, HANDLE connection, DriverContext *ctx)
{
    (void)connection;
    HANDLE config = nullptr;
    if (!BidiConfigConnect(ctx, t, handle, &config))
        return 1;
    uint32_t value = 0, got = 0;
    if (t->configQuery(config, BIDI_Q_CONFIGURATION, BIDI_C_MEMORY_TYPE, &value, 4, &got)) {
        // An answer without data sets type 1 and ends here, so the texts are not asked for.
        if (got == 0) {
            ItmSetRaw(ctx, ITEM_ndmMemoryType, 1);
            return 1;
        }
        // The device's 2 is stored as 0 and everything else as 1.
        ItmSetRaw(ctx, ITEM_ndmMemoryType, value == 2 ? 0 : 1);
    }
    int memoryFailed = 0;
    // The second text is requested only if the device could handle the first.
    if (BidiConfigText(t, config, BIDI_C_EMULATION_VERSION, ITEM_ndmEmulationVersion, ctx, &memoryFailed))
        BidiConfigText(t, config, BIDI_C_OTHER, ITEM_ndmOther, ctx, &memoryFailed);
    return 1;
}

int BidiReadCustomMedia(const BidiApiTable *t, HANDLE connection, DriverContext *ctx)
{
    uint16_t nameSize = BidiItemSize(ctx, ITEM_wdmCustomMediaDataNum + 17); // wdmCustomMedia1Name
    BidiAnswer countAnswer, codes = {}, names = {}, charsets = {};
    // Comes before the first question, so a device without custom media leaves no old entries
    // behind.
    StgResetCustomMediaItems(ctx);
    if (!BidiAsk(t, connection, BIDI_Q_CUSTOM_COUNT, 0, &countAnswer))
        return 0;
    // The number of media is the query's return value, not a word of its data.
    int32_t n = countAnswer.result;
    MemFree(countAnswer.data);
    if (!countAnswer.data || n <= 0)
        return 1;
    int result = 1;
    if (!BidiAsk(t, connection, BIDI_Q_CUSTOM_MEDIA, 0, &codes)
        || !BidiAsk(t, connection, BIDI_Q_CUSTOM_NAMES, (uint32_t)n * nameSize, &names)
        || !BidiAsk(t, connection, BIDI_Q_CUSTOM_CHARSETS, 0, &charsets)) {
        result = 0;
    } else if (codes.data && names.data && charsets.data) {
        // Nothing is stored unless all three answers have data, so codes, names and character sets
        // stay matched.
        ItmSetValue(ctx, ITEM_wdmCustomMediaDataNum, (ItmRaw)n);
        ItemRecord *mediaType = ItmFindRecord(ctx, ITEM_ndmMediaType);
        uint32_t offset = 0;
        const CustomMediaGateRow *row = ItmGetCustomMediaGateTable();
        // Ends at the device's count or at the table's end row, whichever comes first.
        for (int32_t k = 0; k < n && row->slot; k++, row++) {
            uint32_t m = BidiMediaOfCode(BidiWord(codes, (uint32_t)k));
            if (!ItmIsRawListed(ctx, mediaType, m))
                m = 0;
            // Media that are unknown or not listed become 1; 0 is not stored here.
            ItmSetRaw(ctx, row->valueItem, m ? m : 1);
            // Names are walked only within the bytes the device returned.
            char name[257] = {};
            uint32_t len = 0;
            while (offset + len < names.bytes && len < 256 && names.data[offset + len])
                len++;
            memcpy(name, names.data + (offset < names.bytes ? offset : names.bytes), len);
            // The names lie one behind the other, each ended by a zero byte: after "Red" at offset
            // 0 the next name starts at 4, and after "Blue" there the next starts at 9.
            offset += len + 1;
            ItmSetRaw(ctx, row->nameItem, (ItmRaw)(uintptr_t)name);
            ItmSetRaw(ctx, row->charSetItem, BidiWord(charsets, (uint32_t)k));
        }
    }
    MemFree(codes.data);
    MemFree(names.data);
    MemFree(charsets.data);
    return result;
}

// The system version decides the result; a missing emulation version does not turn it into a
// failure.
int BidiReadVersionsOnly(const BidiApiTable *t, HANDLE handle, HANDLE connection, DriverContext *ctx)
{
    int result = BidiReadSystemVersion(t, connection, ctx);
    if (result)
        BidiReadEmulationVersion(t, handle, connection, ctx);
    return result;
}

// Works as all or nothing for the class 2 area: a copy is taken before anything is cleared and put
// back if a required reader fails. Without memory for the copy the device is not asked.
int BidiReadAll(const BidiApiTable *t, HANDLE handle, HANDLE connection, DriverContext *ctx)
{
    uint32_t areaSize = DmGetClass2AreaSize();
    BYTE *area = DmGetClass2Area(ctx);
    BYTE *saved = area ? (BYTE *)MemAllocZero(areaSize) : nullptr;
    if (!saved)
        return 0;
    memcpy(saved, area, areaSize);
    for (uint32_t set : kClearedSets) {
        const ValueSet *s = ValGetValueSet(set);
        // The low 16 bits of a set's value are the item number. Clearing is needed because the
        // readers only switch items on, so a removed tray or option would otherwise stay
        // installed.
        for (uint32_t i = 0; s && i < s->count; i++)
            ItmSetRaw(ctx, (uint16_t)(s->values[i] & 0xFFFF), 0);
    }
    // The first failing reader stops the chain, and the remaining questions are not sent.
    int result = BidiReadTrays(t, connection, ctx) && BidiReadOptions(t, connection, ctx)
        && BidiReadMemory(t, connection, ctx) && BidiReadSystemVersion(t, connection, ctx);
    if (result && BidiCustomMediaSupported(ctx))
        result = BidiReadCustomMedia(t, connection, ctx);
    if (result) {
        // Sent while the configuration values are still unread, so handlers must not rely on the
        // new memory type or emulation version.
        HookBroadcastEvent(ctx, BIDI_EVENT_DEVICE_QUERY_DONE, nullptr);
        BidiReadConfiguration(t, handle, connection, ctx);
        // Reached only after success, so a failed query does not overwrite the stored printer
        // data.
        StgWritePrinterDataItems(ctx->printer, ctx, 2, 1);
    } else {
        memcpy(area, saved, areaSize);
    }
    MemFree(saved);
    return result;
}
