// Device information the monitor already holds (PMInfo records, one kind per device function)
// converted into the device information record: names and bit words become ids and codes.
#include "pat_status.h"
#include <string.h>

// Turns raw monitor records into the fields and linked lists of a PrnInfoEx. PatConvertPmInfo
// picks a class converter from the low 16 bits of the class, and that converter runs the part
// converters the flags ask for, stopping at the first error. Part converters read by byte offset
// through the Pm helpers, where all ones means no value, and translate names and bits through the
// tables. A part whose list is missing returns 0 before it touches the record, but a list shared
// by several parts may already have been cleared by the class converter.
const DeviceNameEntry g_patInputTrays[] = {
    {"Tray 1", 3, 5000}, {"Tray 2", 4, 5001}, {"Tray 3", 5, 5002}, {"Tray 4", 6, 5003},
    {"LCT", 7, 5004}, {"Bypass Tray", 1, 5005}, {NULL, 0, 0},
};

// Names can share an id: Finisher Shift Tray and Finisher Shift Tray 1 are both 4, so an id does
// not lead back to one name, while the third value differs in each row. The last row gives unknown
// bins 255, where unknown input trays get 0.
const DeviceNameEntry g_patOutputBins[] = {
    {"Internal Tray 1", 1, 5006}, {"Internal Tray 2", 2, 5007}, {"External Tray", 3, 5008},
    {"Mailbox Upper Tray", 6, 5009}, {"Mailbox Tray 1", 7, 5010}, {"Mailbox Tray 2", 8, 5011},
    {"Mailbox Tray 3", 9, 5012}, {"Mailbox Tray 4", 10, 5013}, {"Mailbox Tray 5", 11, 5014},
    {"Mailbox Tray 6", 12, 5015}, {"Mailbox Tray 7", 13, 5016}, {"Mailbox Tray 8", 14, 5017},
    {"Mailbox Tray 9", 15, 5018}, {"Finisher Upper Tray", 5, 5019},
    {"Finisher Shift Tray", 4, 5020}, {"Finisher Booklet Tray", 27, 5021},
    {"Finisher Shift Tray 1", 4, 5022}, {"Finisher Shift Tray 2", 5, 5023}, {NULL, 255, 0},
};

// Exact, case-sensitive search that never returns NULL. A NULL or unknown name yields the last
// row, so callers read the id without a test, and each table must end in a NULL name that carries
// the fallback id.
const DeviceNameEntry *PatFindDeviceName(const DeviceNameEntry *table, const char *name)
{
    for (; table->name; table++)
        if (name && strcmp(table->name, name) == 0)
            return table;
    return table; // the terminator
}

// Different names may share an id, such as PCL5c and PCL 5c Emulation, both 18. Ids 1 and 2 also
// decide which version string PatConvertEmulInfo sets in the record.
static const NameIdEntry kEmulations[] = {
    {"NXDL", 1}, {"NOVX", 15}, {"Adobe PostScript 3", 2}, {"PCL5c", 18}, {"NX-GL/2", 12},
    {"ESC/P", 4}, {"IBM5577", 7}, {"PC-PR201H", 3}, {"TIFF", 13}, {"PCL 5e Emulation", 16},
    {"PCL 6 Emulation", 17}, {"PCL XL Emulation", 17}, {"PCL 5c Emulation", 18}, {NULL, 0},
};
static const NameIdEntry kFontNames[] = {{NULL, 0}};
static const NameIdEntry kMediaNames[] = {{NULL, 0}};
// The closing row carries 255, the same index PatConvertModelInfo stores when the model name
// cannot be set.
static const NameIdEntry kModelNames[] = {{NULL, 255}};
enum { PAT_MAIN_PROGRAM_EMULATION = 1 };

// One rule: if the class is in classMask and the status word has at least one of bits set, code is
// added. A non-zero firstSetOnly turns the rule off for the second set.
struct EngineStatusBit {
    int32_t classMask;
    uint32_t bits;
    int32_t code;
    int32_t firstSetOnly;
};

// Rows do not exclude each other. For class 1 the word 0x08400080 adds -254, 10003 and 10023 in
// the first set, but only -254 in the second. A classMask of -1 ends the walk, so no real row may
// use it.
static const EngineStatusBit kStatusBits[] = {
    {1, 0x08000000, -254, 0}, {1, 0x00000080, 10003, 1}, {1, 0x00400000, 10023, 1},
    {8, 0x08000000, -254, 0}, {8, 0x00000008, 10003, 1}, {8, 0x00200004, 510023, 1},
    {4, 0x08000000, -254, 0}, {4, 0x00000008, 10003, 1}, {4, 0x00200004, 610023, 1},
    {2, 0x08000000, -254, 0}, {2, 0x00200100, 410023, 1}, {-1, 0, 0, 0},
};

struct PaperSizeEntry {
    uint32_t width;
    uint32_t height;
    uint16_t code;
};

// Same pattern the monitor uses for a missing number, so a record without a width can be compared
// with these rows directly.
static const uint32_t ANY = 0xFFFFFFFF;
// The two orientations are separate rows with separate codes: 297 by 210 is 9, 210 by 297 is 8.
// The last row both ends the search and supplies the fallback code 2, so it must stay last.
static const PaperSizeEntry kPaperSizes[] = {
    {1189, 841, 90}, {841, 594, 91}, {594, 841, 88}, {594, 420, 72}, {420, 594, 86},
    {420, 297, 5}, {297, 420, 4}, {1030, 728, 92}, {728, 515, 93}, {515, 728, 89},
    {515, 364, 73}, {364, 515, 87}, {364, 257, 7}, {257, 364, 6}, {297, 210, 9}, {210, 297, 8},
    {257, 182, 11}, {182, 257, 10}, {210, 148, 13}, {148, 210, 12}, {148, 105, 17},
    {105, 148, 16}, {182, 128, 15}, {128, 182, 14}, {148, 100, 34}, {431, 279, 58},
    {279, 431, 57}, {355, 215, 21}, {215, 355, 20}, {279, 215, 23}, {215, 279, 22},
    {215, 139, 27}, {139, 215, 26}, {266, 184, 25}, {184, 266, 24}, {330, 203, 60},
    {330, 215, 62}, {330, 209, 28}, {241, 104, 53}, {104, 241, 79}, {190, 98, 52},
    {98, 190, 80}, {229, 162, 31}, {162, 229, 81}, {162, 114, 33}, {114, 162, 82},
    {220, 110, 32}, {110, 220, 83}, {390, 267, 64}, {267, 195, 66}, {195, 267, 65},
    {304, 228, 103}, {457, 304, 69}, {304, 457, 76}, {609, 457, 104}, {457, 609, 105},
    {863, 558, 106}, {558, 863, 107}, {914, 609, 108}, {609, 914, 109}, {1066, 762, 110},
    {1117, 863, 111}, {1219, 914, 112}, {148, 100, 34}, {148, 200, 71}, {200, 148, 70},
    {558, 431, 75}, {431, 558, 74}, {ANY, 841, 257}, {ANY, 594, 258}, {ANY, 420, 259},
    {ANY, 297, 260}, {ANY, 210, 261}, {ANY, 728, 270}, {ANY, 515, 271}, {ANY, 364, 272},
    {ANY, 257, 273}, {ANY, 215, 274}, {ANY, 228, 275}, {ANY, 279, 276}, {ANY, 304, 277},
    {ANY, 431, 278}, {ANY, 457, 279}, {ANY, 558, 280}, {ANY, 609, 281}, {ANY, 762, 282},
    {ANY, 863, 283}, {ANY, 914, 284}, {ANY, 0, 2},
};

struct MediaBitEntry {
    uint32_t bits;
    uint16_t media;
};

// 0x800000 has no row because in full tray records that bit sends PatConvertTrays to the extended
// word instead.
static const MediaBitEntry kMediaBits[] = {
    {0x1, 1}, {0x2, 2}, {0x4, 5}, {0x8, 9}, {0x10, 10}, {0x20, 11}, {0x40, 12}, {0x80, 13},
    {0x100, 14}, {0x200, 15}, {0x400, 8}, {0x800, 3}, {0x1000, 6}, {0x2000, 18}, {0x4000, 19},
    {0x8000, 20}, {0x10000, 21}, {0x20000, 4}, {0x40000, 35}, {0x80000, 22}, {0x100000, 23},
    {0x200000, 24}, {0x400000, 25}, {0, 0},
};

// Reuses the bit values of kMediaBits with other results, so a word must go to its own table: 0x2
// is media 2 there and 26 here.
static const MediaBitEntry kExtendedMediaBits[] = {
    {0x2, 26}, {0x4, 27}, {0x8, 28}, {0x10, 29}, {0x20, 30}, {0x40, 31}, {0x80, 32},
    {0x100, 33}, {0x200, 34}, {0x400, 17}, {0x800, 7}, {0x1000, 36}, {0x2000, 37},
    {0x4000, 38}, {0x8000, 39}, {0x10000, 40}, {0x20000, 41}, {0x40000, 42}, {0x100000, 43},
    {0x200000, 44}, {0x400000, 45}, {0, 0},
};

struct OptionCodeEntry {
    int32_t code;
    uint16_t option;
};

// Some listed codes, such as 349, give option 0, which is also what an unlisted code gets from the
// last row.
static const OptionCodeEntry kOptionCodes[] = {
    {333, 16}, {334, 4}, {335, 102}, {336, 104}, {337, 7}, {338, 131}, {339, 6}, {340, 37},
    {341, 32}, {342, 26}, {389, 26}, {345, 12}, {346, 132}, {347, 133}, {348, 134}, {349, 0},
    {350, 0}, {352, 0}, {353, 0}, {357, 3}, {358, 1}, {343, 8}, {770, 0}, {-1, 0},
};

// ---- Reading the monitor's records --------------------------------------------------------

static const uint8_t *PmPtr(const uint8_t *base, size_t offset)
{
    const uint8_t *p;
    // Copying the bytes avoids any demand on the alignment of base + offset.
    memcpy(&p, base + offset, sizeof p);
    // All ones stands for a missing pointer; folding it into NULL leaves callers a single test.
    return p == (const uint8_t *)(intptr_t)-1 ? NULL : p;
}

static uint32_t PmU32(const uint8_t *base, size_t offset)
{
    uint32_t v;
    memcpy(&v, base + offset, sizeof v);
    return v;
}

static const char *PmText(const uint8_t *base, size_t offset) { return (const char *)PmPtr(base, offset); }

// A PMInfoList: {uint32 count (all ones: no list); pointer to count record pointers}.
struct PmList {
    // All ones means no list was supplied, which is not the same as 0, a list that is present and
    // empty.
    uint32_t count;
    const uint8_t *items;
};

// Succeeds for a zero count even without an item array, so callers go on and empty their list. A
// missing list, an all-ones count, or items that are counted but absent return 0, and callers then
// keep the old data.
static int PmGetList(const uint8_t *root, size_t offset, PmList *list)
{
    const uint8_t *l = PmPtr(root, offset);
    if (!l)
        return 0;
    list->count = PmU32(l, 0);
    list->items = PmPtr(l, 8);
    return list->count != 0xFFFFFFFF && (list->items || list->count == 0);
}

// Pointers lie 8 bytes apart, so the layout needs a 64-bit build. The index is not checked against
// count, and the result may be NULL, which the converters skip.
static const uint8_t *PmItem(const PmList *list, uint32_t i) { return PmPtr(list->items, (size_t)i * 8); }

// ---- Part converters ----------------------------------------------------------------------

static void PatAddStatusFromBits(PrnInfoEx *r, int32_t mask, uint32_t bits, int secondSet)
{
    // All ones would otherwise match every row of the class and add statuses for a word that was
    // never supplied.
    if (bits == 0xFFFFFFFF)
        return;
    for (const EngineStatusBit *e = kStatusBits; e->classMask != -1; e++)
        if ((e->classMask & mask) && (e->bits & bits) && !(e->firstSetOnly && secondSet))
            PatAddEngineStatus(r, e->code);
}

static DWORD PatConvertPrinterStatus(const uint8_t *root, PrnInfoEx *r, int secondSet)
{
    const uint8_t *p = PmPtr(root, 0);
    if (!p)
        return 0;
    uint32_t word = PmU32(p, 0);
    // Without this test a missing word would read as ready and not responding at the same time,
    // since both bits would be set.
    if (word == 0xFFFFFFFF)
        return 0;
    // Bit 0 fills both fields in opposite senses. For 0x00400001, deviceState is 1, notReady 0,
    // flag80 1 and noResponse 0, and the first set also gets status 10023.
    r->deviceState = word & 1;
    r->notReady = !(word & 1);
    r->flag80 = (word >> 22) & 1;
    r->noResponse = (word >> 27) & 1;
    PatAddStatusFromBits(r, 1, word, secondSet);
    return 0;
}

// Appends to pEngineStatus without clearing it, so statuses added earlier stay. The offset is a
// parameter because the list is at 48 in the printer record and at 8 in the other device records.
static DWORD PatConvertEngineStatus(const uint8_t *root, size_t offset, PrnInfoEx *r)
{
    PmList list;
    if (!PmGetList(root, offset, &list))
        return 0;
    // Reset only once a list is known to be present; without one the earlier flag stands.
    r->errorFlag = 0;
    InfoTails tails;
    PatTailsInit(&tails, r);
    for (uint32_t i = 0; i < list.count; i++) {
        const uint8_t *rec = PmItem(&list, i);
        if (!rec)
            continue;
        EngineStatusNode *n = (EngineStatusNode *)PatAllocNode(PAT_NODE_SIZE_ENGINE);
        if (!n)
            return ERROR_NOT_ENOUGH_MEMORY;
        int32_t code = (int32_t)PmU32(rec, 4);
        // The id keeps just the low 16 bits while code keeps the full value: 70000 gives id 4464.
        n->id = (uint16_t)code;
        n->code = code;
        PatCopyText(n->text, sizeof n->text, PmText(rec, 8));
        int32_t level = (int32_t)PmU32(rec, 16);
        // A missing level counts as an error just like level 3. One such record is enough, as the
        // loop never lowers the flag again.
        if (level == -1 || level == 3)
            r->errorFlag = 1;
        PatTailsAdd(&tails, "pEngineStatus", (ListNode *)n);
    }
    return 0;
}

static DWORD PatConvertEmulInfo(const uint8_t *root, PrnInfoEx *r)
{
    PmList list;
    if (!PmGetList(root, 16, &list))
        return 0;
    // Clearing comes before PatTailsInit, because the tails are set up from the record's current
    // lists and must not refer to freed nodes.
    PatClearInfoList(r, "pLoadedEmul");
    InfoTails tails;
    PatTailsInit(&tails, r);
    for (uint32_t i = 0; i < list.count; i++) {
        const uint8_t *rec = PmItem(&list, i);
        if (!rec)
            continue;
        EmulNode *n = (EmulNode *)PatAllocNode(PAT_NODE_SIZE_EMUL);
        if (!n)
            return ERROR_NOT_ENOUGH_MEMORY;
        const char *name = PmText(rec, 16), *version = PmText(rec, 8);
        int64_t id = name ? PatLookupNameId(name, kEmulations) : 0;
        n->id = (uint16_t)id;
        PatCopyText(n->version, 16, version);
        PatTailsAdd(&tails, "pLoadedEmul", (ListNode *)n);
        // The node's version field is limited to 16 bytes, so the versions for ids 1 and 2 are
        // also stored as separate record strings. If two records share such an id, the later
        // version is the one that remains.
        if (version && id == PAT_MAIN_PROGRAM_EMULATION) {
            if (!PatSetInfoString(r, "pMainProgVersion", version))
                return ERROR_NOT_ENOUGH_MEMORY;
        } else if (version && id == 2) {
            if (!PatSetInfoString(r, "pNPSVersion", version))
                return ERROR_NOT_ENOUGH_MEMORY;
        }
    }
    r->emulSummary = 0;
    return 0;
}

static DWORD PatConvertFontInfo(const uint8_t *root, PrnInfoEx *r)
{
    PmList list;
    if (!PmGetList(root, 8, &list))
        return 0;
    PatClearInfoList(r, "pLoadedFont");
    InfoTails tails;
    PatTailsInit(&tails, r);
    for (uint32_t i = 0; i < list.count; i++) {
        const uint8_t *rec = PmItem(&list, i);
        if (!rec)
            continue;
        ListNode *n = PatAllocNode(PAT_NODE_SIZE_FONT);
        if (!n)
            return ERROR_NOT_ENOUGH_MEMORY;
        const char *name = PmText(rec, 0);
        // A record without a name still produces a node, with id 0, so the list length follows the
        // non-null records.
        n->id = (uint16_t)(name ? PatLookupNameId(name, kFontNames) : 0);
        PatTailsAdd(&tails, "pLoadedFont", n);
    }
    return 0;
}

static DWORD PatConvertModelInfo(const uint8_t *root, PrnInfoEx *r)
{
    const uint8_t *m = PmPtr(root, 0);
    if (!m)
        return 0;
    const char *model = PmText(m, 0), *sys = PmText(m, 8), *maker = PmText(m, 24);
    // Absent strings leave the old ones in place. A failed copy of the model name is not reported
    // as an error but shows as index 255.
    if (model) {
        if (PatSetInfoString(r, "pModelName", model))
            r->modelIndex = (uint8_t)PatLookupNameId(model, kModelNames);
        else
            r->modelIndex = 255;
    }
    if (sys)
        PatSetInfoString(r, "pSYSVersion", sys);
    uint32_t memory = PmU32(m, 16);
    // The shift divides by 1024: 134217728 becomes 131072. A missing size keeps the previous
    // value.
    if (memory != 0xFFFFFFFF)
        r->memoryKB = (int32_t)(memory >> 10);
    if (maker)
        PatSetInfoString(r, "pMakerName", maker);
    // Drops any description set earlier, for instance from a device ID, whenever model data is
    // present. The pointer must be set to NULL, as the record would otherwise keep a freed string.
    PatFree(r->pDescription);
    r->pDescription = NULL;
    return 0;
}

// Returns the code of the first row within 2 of both measures, so 211 by 296 gives 8. A missing
// height gives 41, and flag 0x100 gives 2 without looking at the measures.
static uint16_t PatPaperSizeCode(uint32_t width, uint32_t height, uint32_t trayFlags)
{
    if (trayFlags != 0xFFFFFFFF && (trayFlags & 0x100))
        return 2;
    if (height == 0xFFFFFFFF)
        return 41;
    const PaperSizeEntry *e = kPaperSizes;
    for (; !(e->width == ANY && e->height == 0); e++) {
        // A missing width fits only the ANY rows and a known width only the others. The 64-bit
        // casts let the differences go negative; unsigned subtraction would wrap and reject sizes
        // slightly below the row's.
        int widthFits = width == ANY ? e->width == ANY
                                     : e->width != ANY && (int64_t)width - e->width <= 2 &&
                                           (int64_t)e->width - width <= 2;
        if (widthFits && (int64_t)height - e->height <= 2 && (int64_t)e->height - height <= 2)
            return e->code;
    }
    // Nothing fitted, so e is on the last row and the result is 2.
    return e->code;
}

// The tests run from the lowest level upwards, so with several bits set the lowest wins: 0x600,
// bits 9 and 10, gives 25. A missing word, or one with none of these bits, counts as 100.
static uint16_t PatPaperLevel(uint32_t bits)
{
    if (bits == 0xFFFFFFFF)
        return 100;
    if (bits & ((1u << 1) | (1u << 4)))
        return 0;
    if (bits & (1u << 8))
        return 10;
    if (bits & (1u << 9))
        return 25;
    if (bits & (1u << 10))
        return 50;
    if (bits & (1u << 11))
        return 75;
    return 100;
}

// Compares the whole word and does not test single bits: 0x4 in kMediaBits gives 5, but 0x6 gives
// 0 because two bits are set.
static uint16_t PatMediaFromBits(const MediaBitEntry *table, uint32_t bits)
{
    for (; table->bits; table++)
        if (table->bits == bits)
            return table->media;
    return 0;
}

// Offsets that differ between the two tray record layouts. A non-zero full also enables the
// extended media word and the removal of flag 0x100.
struct TrayRecordForm {
    size_t mediaName, mediaBits, trayFlags;
    int full;
};

static const TrayRecordForm kFullTray = {56, 88, 108, 1};
static const TrayRecordForm kShortTray = {40, 60, 68, 0};

// Does not clear pTrayInfo, because the full and short lists may both be converted in one call;
// PatConvertConfigInfo clears it once beforehand.
static DWORD PatConvertTrays(const uint8_t *root, size_t offset, const TrayRecordForm *form,
                             PrnInfoEx *r)
{
    PmList list;
    if (!PmGetList(root, offset, &list))
        return 0;
    InfoTails tails;
    PatTailsInit(&tails, r);
    for (uint32_t i = 0; i < list.count; i++) {
        const uint8_t *rec = PmItem(&list, i);
        if (!rec)
            continue;
        TrayNode *n = (TrayNode *)PatAllocNode(PAT_NODE_SIZE_TRAY);
        if (!n)
            return ERROR_INVALID_PARAMETER;
        n->id = (uint16_t)PatFindDeviceName(g_patInputTrays, PmText(rec, 0))->id;
        uint32_t flags = PmU32(rec, form->trayFlags);
        n->paperSize = PatPaperSizeCode(PmU32(rec, 32), PmU32(rec, 36), flags);
        n->paperLevel = PatPaperLevel(PmU32(rec, 8));
        uint32_t media = PmU32(rec, form->mediaBits);
        // The media name is consulted only when there is no media word at all.
        if (media == 0xFFFFFFFF) {
            const char *name = PmText(rec, form->mediaName);
            n->media = (uint16_t)(name ? PatLookupNameId(name, kMediaNames) : 0);
        } else if (form->full && (media & 0x800000)) {
            // The extended word is reached through a pointer at offset 96; if that is missing, the
            // media is 0.
            const uint8_t *ext = PmPtr(rec, 96);
            n->media = ext ? PatMediaFromBits(kExtendedMediaBits, PmU32(ext, 0)) : 0;
        } else {
            n->media = PatMediaFromBits(kMediaBits, media);
        }
        // Bit 0x100 has already been turned into the paper size, so full records drop it. A
        // missing word stays all ones, which the mask would otherwise turn into ordinary-looking
        // flags.
        n->flags = form->full && flags != 0xFFFFFFFF ? flags & ~0x100u : flags;
        PatTailsAdd(&tails, "pTrayInfo", (ListNode *)n);
    }
    r->traySummary = 0;
    return 0;
}

static DWORD PatConvertOutBinInfo(const uint8_t *root, PrnInfoEx *r)
{
    PmList list;
    if (!PmGetList(root, 16, &list))
        return 0;
    PatClearInfoList(r, "pOutBinInfo");
    InfoTails tails;
    PatTailsInit(&tails, r);
    for (uint32_t i = 0; i < list.count; i++) {
        const uint8_t *rec = PmItem(&list, i);
        if (!rec)
            continue;
        OutBinNode *n = (OutBinNode *)PatAllocNode(PAT_NODE_SIZE_BIN);
        if (!n)
            return ERROR_NOT_ENOUGH_MEMORY;
        n->id = (uint16_t)PatFindDeviceName(g_patOutputBins, PmText(rec, 0))->id;
        uint32_t flags = PmU32(rec, 8);
        // Bit 0 gives status 2. The all-ones test comes first because a missing word also has bit
        // 0 set.
        n->status = flags != 0xFFFFFFFF && (flags & 1) ? 2 : 0;
        PatTailsAdd(&tails, "pOutBinInfo", (ListNode *)n);
    }
    r->binSummary = 255;
    return 0;
}

static DWORD PatConvertDeviceInfo(const uint8_t *root, PrnInfoEx *r)
{
    PmList list;
    if (!PmGetList(root, 48, &list))
        return 0;
    PatClearInfoList(r, "pDeviceInfo");
    InfoTails tails;
    PatTailsInit(&tails, r);
    for (uint32_t i = 0; i < list.count; i++) {
        const uint8_t *rec = PmItem(&list, i);
        if (!rec)
            continue;
        ListNode *n = PatAllocNode(PAT_NODE_SIZE_OPTION);
        if (!n)
            return ERROR_NOT_ENOUGH_MEMORY;
        int32_t code = (int32_t)PmU32(rec, 0);
        const OptionCodeEntry *e = kOptionCodes;
        // Stops on the last row for unknown codes, so such a device still gets a node, with option
        // 0.
        while (e->code != -1 && e->code != code)
            e++;
        n->id = e->option;
        PatTailsAdd(&tails, "pDeviceInfo", n);
    }
    return 0;
}

// ---- Class converters ---------------------------------------------------------------------

enum : uint32_t { PM_F1 = 0x1, PM_F2 = 0x2, PM_F4 = 0x4, PM_F8 = 0x8, PM_F40 = 0x40, PM_F400 = 0x400 };

// Bit statuses come ahead of the listed ones, because PatConvertPrinterStatus runs before
// PatConvertEngineStatus.
static DWORD PatConvertClass1Info(const uint8_t *pm, uint32_t flags, PrnInfoEx *r, int secondSet)
{
    // Both parts add to pEngineStatus, so it is cleared once, before either; clearing inside the
    // second would lose the statuses of the first.
    if (flags & (PM_F1 | PM_F2))
        PatClearInfoList(r, "pEngineStatus");
    DWORD rc = 0;
    if (!rc && (flags & PM_F1))
        rc = PatConvertPrinterStatus(pm, r, secondSet);
    if (!rc && (flags & PM_F4))
        rc = PatConvertEmulInfo(pm, r);
    if (!rc && (flags & PM_F8))
        rc = PatConvertFontInfo(pm, r);
    if (!rc && (flags & PM_F2))
        rc = PatConvertEngineStatus(pm, 48, r);
    return rc;
}

// Here listed statuses come first and bit statuses after, and pEngineStatus is not cleared, so
// statuses already in the record are kept.
static DWORD PatConvertDeviceClassInfo(uint32_t mask, const uint8_t *pm, uint32_t flags,
                                       PrnInfoEx *r, int secondSet)
{
    DWORD rc = 0;
    if (flags & PM_F2)
        rc = PatConvertEngineStatus(pm, 8, r);
    if (!rc && (flags & PM_F1)) {
        const uint8_t *bits = PmPtr(pm, 0);
        if (bits)
            PatAddStatusFromBits(r, (int32_t)mask, PmU32(bits, 0), secondSet);
    }
    return rc;
}

static DWORD PatConvertConfigInfo(const uint8_t *pm, uint32_t flags, PrnInfoEx *r)
{
    DWORD rc = 0;
    if (flags & PM_F1)
        rc = PatConvertModelInfo(pm, r);
    // Either tray form replaces the whole list, even if the record turns out to hold no trays.
    if (!rc && (flags & (PM_F2 | PM_F400)))
        PatClearInfoList(r, "pTrayInfo");
    if (!rc && (flags & PM_F2))
        rc = PatConvertTrays(pm, 8, &kFullTray, r);
    if (!rc && (flags & PM_F400))
        rc = PatConvertTrays(pm, 80, &kShortTray, r);
    if (!rc && (flags & PM_F4))
        rc = PatConvertOutBinInfo(pm, r);
    if (!rc && (flags & PM_F40))
        rc = PatConvertDeviceInfo(pm, r);
    return rc;
}

// The same flag bit means different parts by class: PM_F2 selects the status list for printer and
// device classes but the full trays for the configuration class.
DWORD PatConvertPmInfo(uint32_t cls, const uint8_t *pm, uint32_t flags, PrnInfoEx *r)
{
    int secondSet = (cls & PAT_CLASS_SECOND_SET) != 0;
    uint32_t fn = cls & 0xFFFF;
    DWORD rc;
    if (fn == PAT_CLASS_CONFIG)
        return PatConvertConfigInfo(pm, flags, r);
    if (fn == PAT_CLASS_PRINTER)
        rc = PatConvertClass1Info(pm, flags, r, secondSet);
    else
        rc = PatConvertDeviceClassInfo(fn, pm, flags, r, secondSet);
    // When statuses were asked for and none resulted, 10001 is added so the list is not empty.
    // Configuration data has already returned, since it carries no status.
    if (!rc && (flags & PM_F2) && !r->pEngineStatus)
        PatAddEngineStatus(r, 10001);
    return rc;
}
