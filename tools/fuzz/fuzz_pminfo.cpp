// PMInfo records through novxmdl64's PatPMInfoToPrnInfoEx. A PMInfo record is a tree of the
// monitor's own memory, so the cases are trees of the documented shape built in one arena with
// every pointer valid (or null, or all ones meaning "none"), list counts never above their
// arrays, and values, names and counts drawn from the interesting ones. The input bytes are the
// arena with its pointer fixups, so a saved case replays exactly.
#include "fuzz.h"
#include <string.h>
#include <algorithm>

typedef BOOL(WINAPI *PmToExFn)(uint32_t, void *, uint32_t, uint32_t, void *);

struct PmHeader {
    uint32_t cls, letter, flags, arenaSize, relocCount;
};

struct PmBuild {
    FuzzRng *r;
    std::string arena;
    std::vector<uint32_t> relocs;      // pairs: field offset, target offset
    std::vector<uint32_t> scalars;     // offsets of the number fields
};

static uint32_t PmAlloc(PmBuild *b, uint32_t size)
{
    uint32_t off = (uint32_t)((b->arena.size() + 7) & ~(size_t)7);
    b->arena.resize(off + size, '\0');
    return off;
}

static void PmPutU32(PmBuild *b, uint32_t off, uint32_t v) { memcpy(&b->arena[off], &v, 4); }

static uint32_t PmValue(FuzzRng *r)
{
    static const uint32_t kEdges[] = {0, 1, 2, 3, 0xFFFFFFFF, 0x80000000, 0x7FFFFFFF, 0x100,
                                      0x800000, 0x08000000, 0x00400000, 0x00200004, 0x00200100};
    switch (FuzzBelow(r, 4)) {
    case 0: return kEdges[FuzzBelow(r, sizeof kEdges / sizeof kEdges[0])];
    case 1: return 1u << FuzzBelow(r, 32);
    case 2: return FuzzBelow(r, 1200);
    default: return (uint32_t)FuzzNext(r);
    }
}

// A pointer field: none (null or all ones) or a block made by make.
static void PmPointer(PmBuild *b, uint32_t field, uint32_t (*make)(PmBuild *))
{
    uint32_t pick = FuzzBelow(b->r, 100);
    if (pick < 8)
        return; // null
    if (pick < 14) {
        memset(&b->arena[field], 0xFF, 8);
        return;
    }
    uint32_t target = make(b);
    b->relocs.push_back(field);
    b->relocs.push_back(target);
}

static uint32_t PmText(PmBuild *b)
{
    static const char *const kNames[] = {
        "Tray 1", "Tray 2", "Tray 3", "Tray 4", "LCT", "Bypass Tray", "Internal Tray 1",
        "External Tray", "Mailbox Tray 9", "Finisher Shift Tray 2", "Finisher Booklet Tray", "NXDL",
        "NOVX", "Adobe PostScript 3", "PCL 6 Emulation", "1.10", "NQ48C170", "Maker Co", "", "Plain"};
    std::string s;
    if (FuzzChance(b->r, 70))
        s = FUZZ_PICK(b->r, kNames);
    else
        s = FuzzRandomBytes(b->r, FuzzChance(b->r, 5) ? 3000 : 80, "ABC 12\x01\xff");
    s.erase(std::find(s.begin(), s.end(), '\0'), s.end());
    uint32_t off = PmAlloc(b, (uint32_t)s.size() + 1);
    memcpy(&b->arena[off], s.data(), s.size());
    return off;
}

static void PmTextField(PmBuild *b, uint32_t block, uint32_t at) { PmPointer(b, block + at, PmText); }
static void PmU32Field(PmBuild *b, uint32_t block, uint32_t at)
{
    PmPutU32(b, block + at, PmValue(b->r));
    b->scalars.push_back(block + at);
}

static uint32_t PmWord(PmBuild *b)
{
    uint32_t off = PmAlloc(b, 8);
    PmU32Field(b, off, 0);
    return off;
}

static uint32_t PmEmul(PmBuild *b)
{
    uint32_t off = PmAlloc(b, 24);
    PmTextField(b, off, 8);
    PmTextField(b, off, 16);
    return off;
}

static uint32_t PmFont(PmBuild *b)
{
    uint32_t off = PmAlloc(b, 8);
    PmTextField(b, off, 0);
    return off;
}

static uint32_t PmEngine(PmBuild *b)
{
    uint32_t off = PmAlloc(b, 24);
    PmU32Field(b, off, 4);
    PmTextField(b, off, 8);
    PmU32Field(b, off, 16);
    return off;
}

static uint32_t PmTrayFull(PmBuild *b)
{
    uint32_t off = PmAlloc(b, 112);
    PmTextField(b, off, 0);
    for (uint32_t at : {8u, 32u, 36u, 88u, 108u})
        PmU32Field(b, off, at);
    PmTextField(b, off, 56);
    PmPointer(b, off + 96, PmWord);
    return off;
}

static uint32_t PmTrayShort(PmBuild *b)
{
    uint32_t off = PmAlloc(b, 72);
    PmTextField(b, off, 0);
    for (uint32_t at : {8u, 32u, 36u, 60u, 68u})
        PmU32Field(b, off, at);
    PmTextField(b, off, 40);
    return off;
}

static uint32_t PmBin(PmBuild *b)
{
    uint32_t off = PmAlloc(b, 16);
    PmTextField(b, off, 0);
    PmU32Field(b, off, 8);
    return off;
}

static uint32_t PmOption(PmBuild *b)
{
    static const uint32_t kCodes[] = {333, 335, 336, 340, 342, 345, 357, 358, 770, 1, 0xFFFFFFFF};
    uint32_t off = PmAlloc(b, 8);
    PmPutU32(b, off, FuzzChance(b->r, 70) ? kCodes[FuzzBelow(b->r, 11)] : PmValue(b->r));
    return off;
}

// A list: {count, pointer to count record pointers}; the count never exceeds the array.
static uint32_t PmList(PmBuild *b, uint32_t (*item)(PmBuild *))
{
    uint32_t off = PmAlloc(b, 16);
    uint32_t n = FuzzBelow(b->r, FuzzChance(b->r, 3) ? 5000 : 9);
    uint32_t count = FuzzChance(b->r, 8) ? 0xFFFFFFFF : (n && FuzzChance(b->r, 10) ? FuzzBelow(b->r, n) : n);
    PmPutU32(b, off, count);
    if (count == 0 && FuzzChance(b->r, 50))
        return off; // an empty list without an array
    uint32_t array = PmAlloc(b, 8 * (n ? n : 1));
    for (uint32_t i = 0; i < n; i++)
        PmPointer(b, array + 8 * i, item);
    b->relocs.push_back(off + 8);
    b->relocs.push_back(array);
    return off;
}

#define PM_LIST_MAKER(name, item) \
    static uint32_t name(PmBuild *b) { return PmList(b, item); }
PM_LIST_MAKER(PmEmulList, PmEmul)
PM_LIST_MAKER(PmFontList, PmFont)
PM_LIST_MAKER(PmEngineList, PmEngine)
PM_LIST_MAKER(PmTrayFullList, PmTrayFull)
PM_LIST_MAKER(PmTrayShortList, PmTrayShort)
PM_LIST_MAKER(PmBinList, PmBin)
PM_LIST_MAKER(PmOptionList, PmOption)
#undef PM_LIST_MAKER

static uint32_t PmModel(PmBuild *b)
{
    uint32_t off = PmAlloc(b, 32);
    PmTextField(b, off, 0);
    PmTextField(b, off, 8);
    PmU32Field(b, off, 16);
    PmTextField(b, off, 24);
    return off;
}

void FuzzPmInfoGenerate(FuzzRng *r, std::string *input)
{
    static const uint32_t kClasses[] = {1, 2, 4, 8, 0x8000};
    static const char kLetters[] = {'d', 'e', 'g', 'f', 'h'};
    PmBuild b;
    b.r = r;
    uint32_t which = FuzzBelow(r, 5);
    PmHeader h;
    h.cls = kClasses[which] | (FuzzChance(r, 30) ? 0x80000000u : 0);
    h.letter = (uint32_t)(FuzzChance(r, 95) ? kLetters[which] : 'a' + FuzzBelow(r, 26));
    h.flags = FuzzChance(r, 70) ? (uint32_t)FuzzNext(r) & 0x44F : PmValue(r);
    uint32_t root = PmAlloc(&b, 96);
    if (which == 0) {
        PmPointer(&b, root + 0, PmWord);
        PmPointer(&b, root + 8, PmFontList);
        PmPointer(&b, root + 16, PmEmulList);
        PmPointer(&b, root + 48, PmEngineList);
    } else if (which < 4) {
        PmPointer(&b, root + 0, PmWord);
        PmPointer(&b, root + 8, PmEngineList);
    } else {
        PmPointer(&b, root + 0, PmModel);
        PmPointer(&b, root + 8, PmTrayFullList);
        PmPointer(&b, root + 16, PmBinList);
        PmPointer(&b, root + 48, PmOptionList);
        PmPointer(&b, root + 80, PmTrayShortList);
    }
    // Value mutation: more number fields set to interesting values (never a pointer, a list
    // count or a text's bytes, which make the shape of the tree).
    int pokes = FuzzChance(r, 40) && !b.scalars.empty() ? (int)FuzzBelow(r, 12) : 0;
    for (int i = 0; i < pokes; i++)
        PmPutU32(&b, b.scalars[FuzzBelow(r, (uint32_t)b.scalars.size())], PmValue(r));
    h.arenaSize = (uint32_t)b.arena.size();
    h.relocCount = (uint32_t)b.relocs.size() / 2;
    input->assign((const char *)&h, sizeof h);
    *input += b.arena;
    input->append((const char *)b.relocs.data(), b.relocs.size() * 4);
}

int FuzzPmInfoRun(const std::string &input, char *message, size_t room)
{
    static PmToExFn convert;
    if (!convert) {
        HMODULE dll = FuzzModelDataDll();
        convert = dll ? (PmToExFn)GetProcAddress(dll, "PatPMInfoToPrnInfoEx") : NULL;
        if (!convert) {
            _snprintf(message, room, "novxmdl64.dll or its PatPMInfoToPrnInfoEx is missing");
            return 0;
        }
    }
    PmHeader h;
    if (input.size() < sizeof h)
        return 1;
    memcpy(&h, input.data(), sizeof h);
    if (h.arenaSize > input.size() - sizeof h ||
        (uint64_t)h.relocCount * 8 != input.size() - sizeof h - h.arenaSize || h.arenaSize < 8)
        return 1; // not a tree of this tool's making
    // The arena ends right before a no-access page.
    uint8_t *arena = FuzzGuardedCopy(input.data() + sizeof h, h.arenaSize);
    const uint32_t *relocs = (const uint32_t *)(input.data() + sizeof h + h.arenaSize);
    for (uint32_t i = 0; i < h.relocCount; i++) {
        uint32_t field = relocs[2 * i], target = relocs[2 * i + 1];
        if (field > h.arenaSize - 8 || target >= h.arenaSize)
            return 1;
        uint8_t *address = arena + target;
        memcpy(arena + field, &address, 8);
    }
    uint8_t rec[512] = {};
    *(uint32_t *)rec = 404;
    convert(h.cls, arena, h.letter, h.flags, rec);
    return FuzzCheckRecord(rec, message, room);
}
