// The all-capabilities snapshot: one 1144-byte record with the answers of every capability
// the handle supports at the level in use, handed to the caller by a 32-bit address.
#include "api.h"
#include "mem.h"
#include <string.h>

// Builds one record of capability answers for a handle and keeps track of the records callers
// hold. ApiGetCapabilitySnapshot places the record low in memory, reads the status bits, then
// walks kFields in order, and ApiFillField answers each row that ApiFieldWanted passes. A finished
// record is entered in g_issued, and ApiFreeCapabilitySnapshot accepts an address only while it
// stands there. The record owns the status bits at offset 0 and the list buffers its rows point
// to, so ApiFreeContents must run before the record's own pages go.
enum ApiFieldKind { API_FIELD_VALUE, API_FIELD_LIST, API_FIELD_RECORD };

// {capability, gating status bit, lowest level (0 any), kind, offset, pointer offset, entry or
// record size}, in the order of the walk.
struct ApiSnapshotField {
    uint16_t capability;
    uint16_t status;
    uint16_t level;
    uint16_t kind;
    uint16_t offset;
    // Stays 0 for rows that are not lists. Offset 0 of the record holds the address of the status
    // bits, so the kind must be checked before this is followed.
    uint16_t pointer;
    // Bytes per entry for a list, bytes to copy for a record. Records pass through a 16-byte
    // buffer in ApiFillField, so theirs must not exceed 16.
    uint16_t size;
};

// The offsets are the layout the caller reads, so rows cannot be shifted freely. Pointers sit on
// multiples of 8, which leaves gaps: capability 3 has its count at 24 and its pointer at 32. The
// last pointer, at 1136, takes 8 bytes and ends the record at 1144. Capabilities 31, 34 and 112
// must come before the rows that depend on their answers.
static const ApiSnapshotField kFields[] = {
    {1, 1, 0, API_FIELD_VALUE, 8, 0, 0},
    {2, 2, 0, API_FIELD_LIST, 12, 16, 4},
    {3, 2, 0, API_FIELD_LIST, 24, 32, 24},
    {4, 3, 0, API_FIELD_LIST, 40, 48, 4},
    {5, 3, 0, API_FIELD_LIST, 56, 64, 64},
    {6, 4, 0, API_FIELD_LIST, 72, 80, 4},
    {7, 4, 0, API_FIELD_LIST, 88, 96, 64},
    {8, 5, 0, API_FIELD_VALUE, 104, 0, 0},
    {9, 6, 0, API_FIELD_VALUE, 108, 0, 0},
    {10, 7, 0, API_FIELD_LIST, 112, 120, 4},
    {11, 7, 0, API_FIELD_LIST, 128, 136, 64},
    {12, 7, 0, API_FIELD_LIST, 144, 152, 8},
    {13, 7, 0, API_FIELD_RECORD, 160, 0, 4},
    {14, 7, 0, API_FIELD_RECORD, 164, 0, 4},
    {15, 8, 0, API_FIELD_LIST, 168, 176, 4},
    {16, 8, 0, API_FIELD_LIST, 184, 192, 64},
    {17, 9, 0, API_FIELD_VALUE, 200, 0, 0},
    {18, 10, 0, API_FIELD_LIST, 204, 208, 4},
    {19, 11, 0, API_FIELD_VALUE, 216, 0, 0},
    {20, 11, 0, API_FIELD_RECORD, 220, 0, 4},
    {21, 11, 0, API_FIELD_RECORD, 224, 0, 4},
    {22, 12, 0, API_FIELD_VALUE, 228, 0, 0},
    {23, 13, 0, API_FIELD_VALUE, 232, 0, 0},
    {24, 14, 0, API_FIELD_VALUE, 236, 0, 0},
    {25, 15, 0, API_FIELD_VALUE, 240, 0, 0},
    {26, 15, 0, API_FIELD_VALUE, 244, 0, 0},
    {27, 15, 0, API_FIELD_VALUE, 248, 0, 0},
    {28, 15, 0, API_FIELD_VALUE, 252, 0, 0},
    {29, 15, 0, API_FIELD_VALUE, 256, 0, 0},
    {30, 16, 0, API_FIELD_LIST, 260, 264, 4},
    {31, 17, 0, API_FIELD_VALUE, 272, 0, 0},
    {32, 17, 0, API_FIELD_LIST, 276, 280, 4},
    {33, 17, 0, API_FIELD_LIST, 288, 296, 64},
    {34, 18, 0, API_FIELD_VALUE, 304, 0, 0},
    {35, 18, 0, API_FIELD_VALUE, 308, 0, 0},
    {36, 18, 0, API_FIELD_VALUE, 312, 0, 0},
    {37, 18, 0, API_FIELD_VALUE, 316, 0, 0},
    {38, 18, 0, API_FIELD_VALUE, 320, 0, 0},
    {39, 19, 0, API_FIELD_LIST, 324, 328, 4},
    {40, 20, 0, API_FIELD_LIST, 336, 344, 4},
    {41, 21, 0, API_FIELD_LIST, 352, 360, 4},
    {42, 22, 0, API_FIELD_VALUE, 368, 0, 0},
    {43, 23, 0, API_FIELD_VALUE, 372, 0, 0},
    {44, 24, 0, API_FIELD_VALUE, 376, 0, 0},
    {45, 25, 0, API_FIELD_LIST, 380, 384, 4},
    {46, 26, 0, API_FIELD_VALUE, 392, 0, 0},
    {47, 27, 0, API_FIELD_LIST, 396, 400, 4},
    {48, 28, 0, API_FIELD_VALUE, 408, 0, 0},
    {49, 29, 0, API_FIELD_VALUE, 412, 0, 0},
    {50, 30, 0, API_FIELD_VALUE, 416, 0, 0},
    {51, 31, 0, API_FIELD_VALUE, 420, 0, 0},
    {52, 32, 0, API_FIELD_VALUE, 424, 0, 0},
    {53, 33, 0, API_FIELD_VALUE, 428, 0, 0},
    {54, 34, 0, API_FIELD_LIST, 432, 440, 4},
    {55, 35, 0, API_FIELD_VALUE, 448, 0, 0},
    {56, 13, 0, API_FIELD_LIST, 452, 456, 4},
    {57, 36, 0, API_FIELD_VALUE, 464, 0, 0},
    {66, 20, 6, API_FIELD_LIST, 468, 472, 4},
    {67, 21, 6, API_FIELD_LIST, 480, 488, 4},
    {60, 38, 6, API_FIELD_VALUE, 496, 0, 0},
    {257, 257, 6, API_FIELD_VALUE, 500, 0, 0},
    {61, 39, 6, API_FIELD_LIST, 504, 512, 4},
    {62, 40, 6, API_FIELD_VALUE, 520, 0, 0},
    {258, 40, 6, API_FIELD_VALUE, 524, 0, 0},
    {259, 40, 6, API_FIELD_VALUE, 528, 0, 0},
    {63, 41, 6, API_FIELD_VALUE, 532, 0, 0},
    {260, 41, 6, API_FIELD_VALUE, 536, 0, 0},
    {261, 41, 6, API_FIELD_VALUE, 540, 0, 0},
    {64, 42, 6, API_FIELD_VALUE, 544, 0, 0},
    {262, 42, 6, API_FIELD_VALUE, 548, 0, 0},
    {263, 42, 6, API_FIELD_VALUE, 552, 0, 0},
    {65, 43, 6, API_FIELD_VALUE, 556, 0, 0},
    {264, 43, 6, API_FIELD_VALUE, 560, 0, 0},
    {265, 43, 6, API_FIELD_VALUE, 564, 0, 0},
    {266, 259, 6, API_FIELD_LIST, 568, 576, 4},
    {267, 259, 6, API_FIELD_LIST, 584, 592, 64},
    {268, 260, 6, API_FIELD_LIST, 600, 608, 4},
    {269, 260, 6, API_FIELD_LIST, 616, 624, 64},
    {270, 258, 6, API_FIELD_VALUE, 632, 0, 0},
    {271, 261, 6, API_FIELD_LIST, 636, 640, 4},
    {272, 261, 6, API_FIELD_LIST, 648, 656, 64},
    {69, 45, 6, API_FIELD_VALUE, 664, 0, 0},
    {273, 263, 6, API_FIELD_VALUE, 668, 0, 0},
    {274, 264, 6, API_FIELD_VALUE, 672, 0, 0},
    {275, 264, 6, API_FIELD_LIST, 676, 680, 4},
    {70, 46, 6, API_FIELD_VALUE, 688, 0, 0},
    {71, 47, 6, API_FIELD_VALUE, 692, 0, 0},
    {72, 48, 6, API_FIELD_VALUE, 696, 0, 0},
    {73, 49, 6, API_FIELD_VALUE, 700, 0, 0},
    {74, 50, 6, API_FIELD_VALUE, 704, 0, 0},
    {75, 51, 6, API_FIELD_LIST, 708, 712, 4},
    {76, 19, 6, API_FIELD_VALUE, 720, 0, 0},
    {77, 16, 6, API_FIELD_LIST, 724, 728, 4},
    {78, 16, 6, API_FIELD_VALUE, 736, 0, 0},
    {79, 47, 6, API_FIELD_VALUE, 740, 0, 0},
    {80, 52, 6, API_FIELD_VALUE, 744, 0, 0},
    {81, 53, 6, API_FIELD_VALUE, 748, 0, 0},
    {82, 54, 6, API_FIELD_VALUE, 752, 0, 0},
    {83, 10, 6, API_FIELD_VALUE, 756, 0, 0},
    {276, 265, 6, API_FIELD_VALUE, 760, 0, 0},
    {277, 266, 6, API_FIELD_LIST, 764, 768, 4},
    {278, 267, 6, API_FIELD_LIST, 776, 784, 4},
    {279, 267, 6, API_FIELD_LIST, 792, 800, 64},
    {280, 268, 6, API_FIELD_VALUE, 808, 0, 0},
    {281, 269, 6, API_FIELD_LIST, 812, 816, 4},
    {282, 269, 6, API_FIELD_LIST, 824, 832, 64},
    {85, 56, 6, API_FIELD_LIST, 840, 848, 4},
    {86, 56, 6, API_FIELD_LIST, 856, 864, 64},
    {84, 55, 6, API_FIELD_VALUE, 872, 0, 0},
    {87, 57, 6, API_FIELD_VALUE, 876, 0, 0},
    {88, 58, 6, API_FIELD_VALUE, 880, 0, 0},
    {89, 59, 6, API_FIELD_VALUE, 884, 0, 0},
    {90, 59, 6, API_FIELD_VALUE, 888, 0, 0},
    {91, 59, 6, API_FIELD_VALUE, 892, 0, 0},
    {92, 60, 6, API_FIELD_LIST, 896, 904, 4},
    {93, 61, 6, API_FIELD_LIST, 912, 920, 4},
    {94, 62, 6, API_FIELD_VALUE, 928, 0, 0},
    {95, 63, 6, API_FIELD_VALUE, 932, 0, 0},
    {96, 64, 6, API_FIELD_VALUE, 936, 0, 0},
    {97, 65, 6, API_FIELD_VALUE, 940, 0, 0},
    {98, 66, 6, API_FIELD_VALUE, 944, 0, 0},
    {99, 67, 6, API_FIELD_VALUE, 948, 0, 0},
    {100, 67, 6, API_FIELD_VALUE, 952, 0, 0},
    {101, 28, 14, API_FIELD_VALUE, 956, 0, 0},
    {102, 28, 14, API_FIELD_VALUE, 960, 0, 0},
    {103, 15, 14, API_FIELD_LIST, 964, 968, 4},
    {104, 15, 14, API_FIELD_LIST, 976, 984, 4},
    {105, 14, 14, API_FIELD_LIST, 992, 1000, 4},
    {106, 14, 14, API_FIELD_LIST, 1008, 1016, 4},
    {107, 5, 14, API_FIELD_LIST, 1024, 1032, 4},
    {108, 68, 6, API_FIELD_VALUE, 1040, 0, 0},
    {109, 68, 6, API_FIELD_LIST, 1044, 1048, 4},
    {110, 69, 6, API_FIELD_VALUE, 1056, 0, 0},
    {111, 70, 6, API_FIELD_VALUE, 1060, 0, 0},
    {112, 71, 6, API_FIELD_VALUE, 1064, 0, 0},
    {113, 71, 6, API_FIELD_VALUE, 1068, 0, 0},
    {114, 71, 6, API_FIELD_VALUE, 1072, 0, 0},
    {115, 71, 6, API_FIELD_VALUE, 1076, 0, 0},
    {116, 71, 6, API_FIELD_VALUE, 1080, 0, 0},
    {117, 72, 6, API_FIELD_VALUE, 1084, 0, 0},
    {118, 73, 6, API_FIELD_VALUE, 1088, 0, 0},
    {119, 74, 6, API_FIELD_VALUE, 1092, 0, 0},
    {120, 75, 6, API_FIELD_VALUE, 1096, 0, 0},
    {121, 76, 6, API_FIELD_VALUE, 1100, 0, 0},
    {122, 77, 6, API_FIELD_VALUE, 1104, 0, 0},
    {123, 78, 6, API_FIELD_VALUE, 1108, 0, 0},
    {124, 7, 16, API_FIELD_RECORD, 1112, 0, 8},
    {125, 7, 16, API_FIELD_RECORD, 1120, 0, 8},
    {126, 79, 6, API_FIELD_VALUE, 1128, 0, 0},
    {127, 3, 16, API_FIELD_LIST, 1132, 1136, 260},
};

// The record must be addressable by the 32-bit value the export returns: it is placed in
// memory below 4 GB, and only addresses issued here are ever freed.
#define API_SNAPSHOT_SLOTS 64
// A null slot is free. A record keeps its slot until the caller frees it, so with 64 records out
// the next snapshot fails.
static void *g_issued[API_SNAPSHOT_SLOTS];
static SRWLOCK g_issuedLock = SRWLOCK_INIT;

// Walks the address space upward by regions and takes the first free stretch that fits, or returns
// null. The new pages are zeroed, and the snapshot relies on it: a skipped field reads as 0 and
// its pointer as null.
static void *ApiAllocLow(size_t size)
{
    SYSTEM_INFO si;
    GetSystemInfo(&si);
    uintptr_t grain = si.dwAllocationGranularity ? si.dwAllocationGranularity : 0x10000;
    uintptr_t limit = (uintptr_t)0xFFFFFFFFu;
    uintptr_t address = grain;
    MEMORY_BASIC_INFORMATION mbi;
    while (address < limit && VirtualQuery((void *)address, &mbi, sizeof mbi)) {
        uintptr_t base = (uintptr_t)mbi.BaseAddress;
        uintptr_t end = base + mbi.RegionSize;
        if (mbi.State == MEM_FREE) {
            // Reservations start on a granularity boundary. With a granule of 0x10000, a free
            // region at 0x12000 is tried from 0x20000, so the fit is measured from there and not
            // from the base.
            uintptr_t start = (base + grain - 1) & ~(grain - 1);
            if (start + size <= end && start + size <= limit) {
                void *p = VirtualAlloc((void *)start, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
                // Another thread can take the region between the query and the reservation; the
                // walk then moves on to the next one.
                if (p)
                    return p;
            }
        }
        // Stops the walk if the end has wrapped past the top of the address space.
        if (end <= address)
            break;
        address = end;
    }
    return nullptr;
}

static int ApiRemember(void *record)
{
    int ok = 0;
    AcquireSRWLockExclusive(&g_issuedLock);
    for (void *&slot : g_issued)
        if (!slot) {
            slot = record;
            ok = 1;
            break;
        }
    ReleaseSRWLockExclusive(&g_issuedLock);
    return ok;
}

// Clearing the slot under the exclusive lock claims the record: when two threads free the same
// address, one gets 1 and releases it, the other gets 0.
static int ApiForget(const void *record)
{
    int found = 0;
    AcquireSRWLockExclusive(&g_issuedLock);
    for (void *&slot : g_issued)
        if (slot && slot == record) {
            slot = nullptr;
            found = 1;
            break;
        }
    ReleaseSRWLockExclusive(&g_issuedLock);
    return found;
}

uint32_t ApiCountSnapshots(void)
{
    uint32_t n = 0;
    AcquireSRWLockShared(&g_issuedLock);
    for (void *slot : g_issued)
        n += slot != nullptr;
    ReleaseSRWLockShared(&g_issuedLock);
    return n;
}

// Also runs on a partly filled record, whose unset pointers are still null. The kind test matters:
// the other rows have pointer offset 0, which would free the status bits a second time.
static void ApiFreeContents(BYTE *record)
{
    MemFree(*(void **)record);
    for (const ApiSnapshotField &f : kFields)
        if (f.kind == API_FIELD_LIST)
            MemFree(*(void **)(record + f.pointer));
}

// Null answers 1. The order is fixed: the slot is cleared first so no second call can pass, then
// the buffers go while the record is still readable, then the pages.
int ApiFreeCapabilitySnapshot(const void *snapshot)
{
    if (!snapshot)
        return 1;
    // Any other address is refused: the caller cannot make the DLL free what it did not issue.
    if (!ApiForget(snapshot))
        return 0;
    ApiFreeContents((BYTE *)snapshot);
    VirtualFree((void *)snapshot, 0, MEM_RELEASE);
    return 1;
}

// The range test comes first because ApiTestBit is not told how long the bits are. With 32 bytes
// the highest status is 256, so the row for status 257 is left out.
static int ApiFieldWanted(const ApiSnapshotField &f, const uint8_t *bits, uint32_t bitBytes, int level)
{
    if (f.status > bitBytes * 8 || !ApiTestBit(bits, f.status))
        return 0;
    return level >= f.level;
}

// Answers 0 when a list cannot be allocated or its second request fails, which ends the whole
// snapshot. A negative answer to a value row is stored as it is.
static int ApiFillField(int handle, const ApiSnapshotField &f, BYTE *record)
{
    if (f.kind == API_FIELD_VALUE) {
        *(int32_t *)(record + f.offset) = ApiGetCaps(handle, f.capability, nullptr);
        return 1;
    }
    if (f.kind == API_FIELD_RECORD) {
        // Only f.size bytes of this buffer reach the record, 4 for capability 13 and 8 for 124.
        // The call's result is not looked at; a request that writes nothing leaves zeros.
        BYTE small[16] = {};
        ApiGetCaps(handle, f.capability, small);
        memcpy(record + f.offset, small, f.size);
        return 1;
    }
    // A list whose request fails (-1: this model offers no emulation list, for one) keeps that
    // answer as its count, with no buffer: the caller tells a failed list from an empty one (0),
    // and one unusable list does not make every snapshot of the model unavailable.
    int count = ApiGetCaps(handle, f.capability, nullptr);
    if (count < 0)
        *(int32_t *)(record + f.offset) = -1;
    if (count <= 0)
        return 1;
    void *list = MemAllocZero((size_t)count * f.size);
    if (!list)
        return 0;
    // The second answer may be smaller than the count, and is then the one stored. A larger one
    // would not fit the buffer.
    int got = ApiGetCaps(handle, f.capability, list);
    if (got < 1 || got > count) {
        MemFree(list);
        return 0;
    }
    *(int32_t *)(record + f.offset) = got;
    *(void **)(record + f.pointer) = list;
    return 1;
}

// Answers -1 for an unknown handle, 0 with the context's error set on failure, else the record's
// address. Addresses from 2 GB up come back negative, 0x90000000 as -1879048192, so the sign alone
// does not mean failure. No record can sit at -1, because records start on a granularity boundary.
int ApiGetCapabilitySnapshot(int handle)
{
    DriverContext *ctx = ApiFindContext(handle);
    if (!ctx)
        return -1;
    BYTE *record = (BYTE *)ApiAllocLow(API_SNAPSHOT_BYTES);
    if (!record) {
        ApiSetContextError(ctx, API_ERR_GENERAL);
        return 0;
    }
    int ok = 0;
    int size = ApiGetCaps(handle, 0, nullptr);
    uint8_t *bits = size >= 1 ? (uint8_t *)MemAllocZero((size_t)size) : nullptr;
    if (bits && ApiGetCaps(handle, 0, bits) >= 1) {
        *(uint8_t **)record = bits;
        int level = ApiGetLevel();
        ok = 1;
        // Each stays 0 when its own row is skipped, and the dependent rows are then skipped too. A
        // negative answer is not 0, so the dependents are still asked.
        int32_t cap31 = 0, cap34 = 0, cap112 = 0;
        for (const ApiSnapshotField &f : kFields) {
            // The rows from here on need level 6 or more, so ApiFieldWanted would refuse each of
            // them; this just ends the walk early.
            if (level < 6 && f.capability == 66)
                break;
            if (!ApiFieldWanted(f, bits, (uint32_t)size, level))
                continue;
            uint16_t c = f.capability;
            if ((c == 32 || c == 33) && cap31 == 0)
                continue;
            if (c >= 35 && c <= 38 && cap34 == 0)
                continue;
            if (c >= 113 && c <= 116 && cap112 == 0)
                continue;
            if (!ApiFillField(handle, f, record)) {
                ok = 0;
                break;
            }
            // Stricter than ApiFillField: once capability 31 has answered nonzero, a count of -1
            // or 0 for 32 or 33 fails the snapshot instead of being kept.
            if ((c == 32 || c == 33) && *(int32_t *)(record + f.offset) < 1) {
                ok = 0;
                break;
            }
            if (c == 31)
                cap31 = *(int32_t *)(record + f.offset);
            else if (c == 34)
                cap34 = *(int32_t *)(record + f.offset);
            else if (c == 112)
                cap112 = *(int32_t *)(record + f.offset);
        }
    } else {
        // The record does not point to the bits yet, so ApiFreeContents below cannot reach them.
        MemFree(bits);
    }
    // Registered last, when the record is complete. A full table takes the same path as a failed
    // fill and releases what was gathered.
    if (ok && ApiRemember(record))
        return (int)(uint32_t)(uintptr_t)record;
    ApiFreeContents(record);
    VirtualFree(record, 0, MEM_RELEASE);
    ApiSetContextError(ctx, API_ERR_GENERAL);
    return 0;
}
