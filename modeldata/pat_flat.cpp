// The flat device information record (PrnInfo, 2400 bytes) filled from a PrnInfoEx. Every list
// is cut at the size of the array it fills, and every count says how many entries were written.
#include "pat_status.h"
#include <string.h>

// Builds a fixed-size record by writing values at byte offsets into a cleared buffer.
// PatConvertToPrnInfo checks the source, zeroes the target, stores the record size, lets
// PatFillPrnInfo copy the groups picked by the flags, then adds the disk, finisher, output tray
// and punch fields whatever the flags say. Linked lists become arrays with a separate count. The
// loop limits match the gaps between these offsets: 64 trays of 8 bytes from 336 end at 848, where
// the tray count sits, so an offset and its limit must change together.
enum : size_t {
    PI_STATUS = 0, PI_STATE = 4, PI_TRAY_SUMMARY = 8, PI_MEMORY = 16, PI_SYS = 20,
    PI_MAINPROG = 36, PI_NPS = 52, PI_EMUL_SUMMARY = 68, PI_EMUL_IDS = 72, PI_EMUL_COUNT = 200,
    PI_FONT_IDS = 204, PI_FONT_COUNT = 332, PI_TRAY_SIZES = 336, PI_TRAY_COUNT = 848,
    PI_MODEL = 852, PI_MAKER = 1108, PI_DESC = 1124, PI_MODEL_INDEX = 1380, PI_NOT_READY = 1381,
    PI_ERROR = 1382, PI_FLAG80 = 1383, PI_SIZE = 1384, PI_TRAY_LEVELS = 1424,
    PI_TRAY_LEVEL_COUNT = 1552, PI_BINS = 1556, PI_BIN_COUNT = 1684, PI_DUPLEX = 1688,
    PI_DISK = 1692, PI_FINISHER = 1704, PI_OUT_TRAYS = 1708, PI_PUNCH = 1712,
    PI_BIN_SUMMARY = 1716, PI_CODES = 1720, PI_CODE_COUNT = 1848, PI_NO_RESPONSE = 1856,
    PI_TRAY_MEDIA = 1864, PI_RECORD_SIZE = 2400,
};

// Bits of the `flags` argument. A group whose bit is clear stays zero in the record, which looks
// the same as a real value of zero.
enum : uint32_t {
    IF_STATE = 0x2, IF_CONFIG = 0x4, IF_TRAYS = 0x8, IF_BINS = 0x10, IF_EMUL = 0x100,
    IF_FONTS = 0x200, IF_MODEL = 0x400, IF_DUPLEX = 0x20000, IF_ENGINE = 0x80000,
};

// memcpy makes the store valid at any alignment of the byte buffer; the value keeps the byte order
// of the machine.
static void Put32(uint8_t *flat, size_t off, uint32_t v) { memcpy(flat + off, &v, 4); }

static void PutText(uint8_t *flat, size_t off, size_t size, const char *text)
{
    PatCopyText((char *)flat + off, size, text);
}

// Writes up to `max` ids of a list, returns how many were written.
static uint32_t PutIds(uint8_t *flat, size_t off, const ListNode *head, uint32_t max)
{
    // `n` is both the array index and the result, so an empty list writes nothing and returns 0.
    uint32_t n = 0;
    for (; head && n < max; head = head->next, n++)
        Put32(flat, off + 4 * n, head->id);
    return n;
}

static void PatFillTrays(const PrnInfoEx *r, uint8_t *flat)
{
    // `wide` indexes the size and media arrays, `levels` the shorter level array: with 20 trays
    // they end at 20 and 16.
    uint32_t wide = 0, levels = 0;
    for (const ListNode *n = r->pTrayInfo; n && wide < 64; n = n->next, wide++) {
        // The cast requires that pTrayInfo holds TrayNode items and nothing else.
        const TrayNode *t = (const TrayNode *)n;
        Put32(flat, PI_TRAY_SIZES + 8 * wide, t->id);
        Put32(flat, PI_TRAY_SIZES + 8 * wide + 4, t->paperSize);
        Put32(flat, PI_TRAY_MEDIA + 8 * wide, t->id);
        Put32(flat, PI_TRAY_MEDIA + 8 * wide + 4, t->media);
        if (levels < 16) {
            Put32(flat, PI_TRAY_LEVELS + 8 * levels, t->id);
            Put32(flat, PI_TRAY_LEVELS + 8 * levels + 4, t->paperLevel);
            levels++;
        }
    }
    Put32(flat, PI_TRAY_COUNT, wide);
    // The level array holds sixteen trays: its count says how many it really holds.
    Put32(flat, PI_TRAY_LEVEL_COUNT, levels);
    Put32(flat, PI_TRAY_SUMMARY, (uint32_t)r->traySummary);
}

static void PatFillPrnInfo(const PrnInfoEx *r, uint8_t *flat, uint32_t flags)
{
    if (flags & IF_ENGINE) {
        // Exactly one status is stored by its node id. A count of 1 with a null list goes to the
        // other branch, which then finds no codes.
        if (r->engineStatusCount == 1 && r->pEngineStatus) {
            Put32(flat, PI_STATUS, r->pEngineStatus->id);
            Put32(flat, PI_CODE_COUNT, 1);
        } else {
            // Several codes are folded into one status word: the low 16 bits of their sum go to
            // the upper half, 0x6B to the lower. Codes 40300 and 40010 add up to 80310 (0x139B6),
            // which gives 0x39B6006B. An empty list gives 0x6B. Codes after the 32nd are neither
            // stored nor added.
            uint32_t n = 0, sum = 0;
            for (const ListNode *s = r->pEngineStatus; s && n < 32; s = s->next, n++) {
                uint32_t code = (uint32_t)((const EngineStatusNode *)s)->code;
                Put32(flat, PI_CODES + 4 * n, code);
                sum += code;
            }
            Put32(flat, PI_CODE_COUNT, n);
            Put32(flat, PI_STATUS, (sum & 0xFFFF) << 16 | 0x6B);
        }
        flat[PI_ERROR] = r->errorFlag;
    }
    if (flags & IF_STATE) {
        Put32(flat, PI_STATE, r->deviceState);
        flat[PI_NOT_READY] = r->notReady;
        flat[PI_FLAG80] = r->flag80;
        Put32(flat, PI_NO_RESPONSE, r->noResponse);
    }
    if (flags & IF_CONFIG) {
        Put32(flat, PI_MEMORY, (uint32_t)r->memoryKB);
        PutText(flat, PI_SYS, 16, r->pSYSVersion);
    }
    if (flags & IF_EMUL) {
        PutText(flat, PI_MAINPROG, 16, r->pMainProgVersion);
        PutText(flat, PI_NPS, 16, r->pNPSVersion);
        Put32(flat, PI_EMUL_SUMMARY, (uint32_t)r->emulSummary);
        Put32(flat, PI_EMUL_COUNT, PutIds(flat, PI_EMUL_IDS, r->pLoadedEmul, 32));
    }
    if (flags & IF_FONTS)
        Put32(flat, PI_FONT_COUNT, PutIds(flat, PI_FONT_IDS, r->pLoadedFont, 32));
    if (flags & IF_TRAYS)
        PatFillTrays(r, flat);
    if (flags & IF_MODEL) {
        PutText(flat, PI_MODEL, 256, r->pModelName);
        PutText(flat, PI_MAKER, 16, r->pMakerName);
        PutText(flat, PI_DESC, 256, r->pDescription);
        flat[PI_MODEL_INDEX] = r->modelIndex;
    }
    if (flags & IF_BINS) {
        uint32_t n = 0;
        for (const ListNode *b = r->pOutBinInfo; b && n < 16; b = b->next, n++) {
            Put32(flat, PI_BINS + 8 * n, b->id);
            Put32(flat, PI_BINS + 8 * n + 4, ((const OutBinNode *)b)->status);
        }
        Put32(flat, PI_BIN_COUNT, n);
        Put32(flat, PI_BIN_SUMMARY, (uint32_t)r->binSummary);
    }
    if (flags & IF_DUPLEX)
        Put32(flat, PI_DUPLEX, PatHasDeviceOption(r, PAT_OPT_DUPLEX) ? 1 : 0);
}

// `flat` must have room for 2400 bytes. A source record that is too small is refused before the
// buffer is touched.
DWORD PatConvertToPrnInfo(const PrnInfoEx *r, uint8_t *flat, uint32_t flags)
{
    if (r->size < PAT_MIN_RECORD_SIZE)
        return ERROR_INVALID_PARAMETER;
    // The clearing has to come first: the fill steps skip unselected groups and unused array slots
    // and rely on them being zero.
    memset(flat, 0, PI_RECORD_SIZE);
    Put32(flat, PI_SIZE, PI_RECORD_SIZE);
    PatFillPrnInfo(r, flat, flags);
    if (PatHasDeviceOption(r, PAT_OPT_DISK))
        Put32(flat, PI_DISK, 0x00010003);
    // Both words are sets of bits, so options add up: the 2250 finisher with the booklet unit
    // gives 0x400 | 0x40 = 0x440.
    uint32_t finisher = 0, outTrays = 0;
    if (PatHasDeviceOption(r, PAT_OPT_FIN1000)) finisher |= 0x1000;
    if (PatHasDeviceOption(r, PAT_OPT_FIN2250)) finisher |= 0x400;
    if (PatHasDeviceOption(r, PAT_OPT_BOOKLET)) finisher |= 0x40;
    if (PatHasDeviceOption(r, PAT_OPT_EXTERNAL)) finisher |= 0x2;
    if (PatHasDeviceOption(r, PAT_OPT_ONEBIN)) outTrays |= 0x1;
    if (PatHasDeviceOption(r, PAT_OPT_MAILBOX)) outTrays |= 0x2;
    Put32(flat, PI_FINISHER, finisher);
    Put32(flat, PI_OUT_TRAYS, outTrays);
    static const uint16_t kPunchUnits[] = {132, 133, 134, 12};
    if (PatHasDeviceOptions(r, kPunchUnits, 4))
        Put32(flat, PI_PUNCH, 0x2);
    return 0;
}
