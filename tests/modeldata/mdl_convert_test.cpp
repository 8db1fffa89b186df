// Device information the monitor holds (PMInfo) converted into PrnInfoEx, and PrnInfoEx
// flattened into the fixed PrnInfo record.
#include "mdl_test.h"
#include <memory>

namespace {

// Builds monitor records by hand at raw byte offsets in zeroed memory, has Mdl() convert them, and
// reads the resulting lists and fields back out of a Record. The later tests run the second step
// alone: they fill a Record directly, flatten it, and check words and strings at fixed offsets in
// a 2400-byte buffer. Input records point at each other with raw pointers, so the arena that owns
// them has to outlive the conversion call. The last-error value is set to a marker before a
// conversion, so reading zero afterwards proves that the call reset it.
const uint32_t NONE = 0xFFFFFFFF;

// Zeroed blocks that live as long as the arena: the monitor's PMInfo records.
struct Arena {
    // Growing the vector moves the owning pointers and not the blocks themselves, so addresses
    // already stored in other records stay valid.
    std::vector<std::unique_ptr<uint8_t[]>> blocks;
    // The trailing parentheses zero the block, so a field that a test leaves unset reads as 0 or
    // as a null pointer.
    uint8_t *block(size_t size)
    {
        blocks.emplace_back(new uint8_t[size]());
        return blocks.back().get();
    }
    // NULL passes straight through, which lets a table row stand for a record whose string pointer
    // is missing.
    const char *text(const char *s)
    {
        if (!s)
            return NULL;
        uint8_t *b = block(strlen(s) + 1);
        memcpy(b, s, strlen(s) + 1);
        return (const char *)b;
    }
    // A PMInfoList of the given records.
    uint8_t *list(const std::vector<uint8_t *> &items)
    {
        // The header holds a 32-bit count at offset 0 and the pointer to the item array at offset
        // 8.
        uint8_t *l = block(16);
        // One slot more than needed keeps the array pointer backed by real memory for an empty
        // list, and leaves a null after the last item.
        uint8_t *array = block(8 * (items.size() + 1));
        At<uint32_t>(l, 0) = (uint32_t)items.size();
        At<uint8_t *>(l, 8) = array;
        for (size_t i = 0; i < items.size(); i++)
            At<uint8_t *>(array, 8 * i) = items[i];
        return l;
    }
    // Some input fields hold a pointer to a value instead of the value, so a null pointer can be
    // told apart from a stored 0.
    uint32_t *word(uint32_t v)
    {
        uint32_t *w = (uint32_t *)block(4);
        *w = v;
        return w;
    }
};

// GMEM_FIXED makes the returned handle the address itself, so the text can be written without
// locking. Strings placed straight into a Record come from here and not from the arena.
char *HeapText(const std::string &s)
{
    char *p = (char *)GlobalAlloc(GMEM_FIXED, s.size() + 1);
    memcpy(p, s.c_str(), s.size() + 1);
    return p;
}

// The last error is read directly after the call, before anything else can change it. Callers that
// pass no error pointer just get the BOOL.
BOOL Convert(uint32_t cls, uint8_t *pm, char letter, uint32_t flags, Record &r, DWORD *error = NULL)
{
    SetLastError(0xDEAD);
    BOOL ok = Mdl().PMInfoToPrnInfoEx(cls, pm, (uint32_t)letter, flags, r.p());
    if (error)
        *error = GetLastError();
    return ok;
}

// Reads the full 32-bit code at offset 16. The 16-bit id at offset 12 is too narrow for larger
// codes: 410023 is left there as 16807.
std::vector<int32_t> Codes(Record &r)
{
    std::vector<int32_t> v;
    for (uint8_t *n : r.list(RX_ENGINE))
        v.push_back(At<int32_t>(n, 16));
    return v;
}

} // namespace

TEST(MdlConvert, ArgumentChecks)
{
    Arena a;
    uint8_t *pm = a.block(128);
    Record good, small(403);
    struct Case { uint32_t cls; uint8_t *pm; char letter; Record *r; DWORD error; };
    // Each of the classes 1, 2, 4, 8 and 0x8000 has its own letter, and 0x80000001 is accepted
    // with the letter of class 1. A letter from another class, two class bits at once (3), a null
    // pointer on either side and the 403 record must all be refused.
    const Case cases[] = {
        {1, pm, 'd', &good, 0}, {2, pm, 'e', &good, 0}, {4, pm, 'g', &good, 0},
        {8, pm, 'f', &good, 0}, {0x8000, pm, 'h', &good, 0}, {0x80000001, pm, 'd', &good, 0},
        {1, pm, 'e', &good, ERROR_INVALID_PARAMETER}, {3, pm, 'd', &good, ERROR_INVALID_PARAMETER},
        {1, NULL, 'd', &good, ERROR_INVALID_PARAMETER}, {1, pm, 'd', NULL, ERROR_INVALID_PARAMETER},
        {1, pm, 'd', &small, ERROR_INVALID_PARAMETER},
    };
    for (const Case &c : cases) {
        SetLastError(0xDEAD);
        // The extra 0x100 turns 'd' (0x64) into 0x164. The first six rows must still succeed, so
        // the letter check may not look at that bit.
        BOOL ok = Mdl().PMInfoToPrnInfoEx(c.cls, c.pm, 0x100 | (uint8_t)c.letter, 0, c.r ? c.r->p() : NULL);
        EXPECT_EQ(ok, c.error == 0) << c.cls << c.letter;
        EXPECT_EQ(GetLastError(), c.error) << c.cls << c.letter;
    }
}

// The same eight rows go through two record layouts, which share the offsets of name, level, width
// and height but differ in where media and flags sit.
TEST(MdlConvert, TraysBothForms)
{
    // The first two lines are inputs; the third holds the expected output, with flags listed
    // separately for the full and the short form.
    struct Case {
        const char *name; uint32_t width, height, level, media, ext, flags;
        uint16_t id, code, paperLevel, mediaCode; uint32_t fullFlags, shortFlags;
    };
    const uint32_t noExt = 0xEEEE; // no extended media pointer
    // Tray 2 at 211 by 299 gets the same size code 8 as Tray 1 at 210 by 297, so sizes need not
    // match exactly. A missing dimension still gives a code (260 or 41), and a missing or
    // unfamiliar name gives id 0.
    const Case cases[] = {
        {"Tray 1", 210, 297, 0, 0x1, noExt, 0, 3, 8, 100, 1, 0, 0},
        {"Tray 2", 211, 299, 0x300, 0x2, noExt, 0, 4, 8, 10, 2, 0, 0},
        {"LCT", 213, 297, 0x2, 0x1000, noExt, 0, 7, 2, 0, 6, 0, 0},
        {"Unknown", NONE, 297, 0x10, 0x3, noExt, 0, 0, 260, 0, 0, 0, 0},
        {NULL, 420, NONE, 0x200, NONE, noExt, 0, 0, 41, 25, 0, 0, 0},
        {"Bypass Tray", 210, 297, 0x400, 0x800000, 0x400, 0x101, 1, 2, 50, 17, 0x1, 0x101},
        {"Tray 4", 297, 420, 0x800, 0x800000, noExt, NONE, 6, 4, 75, 0, NONE, NONE},
        {"Tray 3", 1189, 841, NONE, 0x400, noExt, 0x4, 5, 90, 100, 8, 0x4, 0x4},
    };
    for (int form = 0; form < 2; form++) {
        bool full = form == 0;
        Arena a;
        std::vector<uint8_t *> recs;
        for (const Case &c : cases) {
            uint8_t *t = a.block(128);
            At<const char *>(t, 0) = a.text(c.name);
            At<uint32_t>(t, 8) = c.level;
            At<uint32_t>(t, 32) = c.width;
            At<uint32_t>(t, 36) = c.height;
            if (full) {
                At<uint32_t>(t, 88) = c.media;
                // With media 0x800000 the extended word decides the result: 0x400 gives code 17
                // for the bypass tray, while Tray 4 has the same media bits but a null pointer and
                // gets 0.
                if (c.ext != noExt)
                    At<uint32_t *>(t, 96) = a.word(c.ext);
                At<uint32_t>(t, 108) = c.flags;
            } else {
                // The short form has no extended media bits: bit 23 alone matches no row.
                At<uint32_t>(t, 60) = c.media;
                At<uint32_t>(t, 68) = c.flags;
            }
            recs.push_back(t);
        }
        uint8_t *root = a.block(96);
        // The list's place in the root goes with the flag passed to Convert below: bit 1 (0x2)
        // reads the pointer at offset 8, bit 10 (0x400) the one at offset 80.
        At<uint8_t *>(root, full ? 8 : 80) = a.list(recs);
        Record r;
        // A stale value, so that the zero checked below has to come from the conversion.
        At<int32_t>(r.bytes, RX_TRAY_SUMMARY) = 5;
        r.add(RX_TRAY, RX_TRAY_COUNT, 24, 99); // cleared first
        ASSERT_TRUE(Convert(0x8000, root, 'h', full ? 0x2 : 0x400, r));
        EXPECT_EQ(GetLastError(), 0u);
        std::vector<uint8_t *> trays = r.list(RX_TRAY);
        // This must stop the test on a mismatch, because the loop below uses the same index for
        // the trays and the cases.
        ASSERT_EQ(trays.size(), sizeof cases / sizeof cases[0]);
        EXPECT_EQ(r.u32(RX_TRAY_COUNT), trays.size());
        EXPECT_EQ(r.u32(RX_TRAY_SUMMARY), 0u);
        for (size_t i = 0; i < trays.size(); i++) {
            const Case &c = cases[i];
            uint16_t media = c.mediaCode;
            // Changes the bypass row alone: its 17 depends on the extended word, which the short
            // layout lacks. Tray 4 already expects 0.
            if (!full && c.media == 0x800000)
                media = 0;
            EXPECT_EQ(At<uint16_t>(trays[i], 12), c.id) << form << " " << i;
            EXPECT_EQ(At<uint16_t>(trays[i], 14), c.code) << form << " " << i;
            EXPECT_EQ(At<uint16_t>(trays[i], 16), c.paperLevel) << form << " " << i;
            EXPECT_EQ(At<uint16_t>(trays[i], 18), media) << form << " " << i;
            EXPECT_EQ(At<uint32_t>(trays[i], 20), full ? c.fullFlags : c.shortFlags) << form << " " << i;
        }
    }
}

TEST(MdlConvert, ModelBinsAndOptions)
{
    Arena a;
    uint8_t *model = a.block(32);
    At<const char *>(model, 0) = a.text("NX 5000");
    At<const char *>(model, 8) = a.text("SYS 1.2");
    // Memory goes in as bytes and comes out in units of 1024: 8388608 / 1024 = 8192.
    At<uint32_t>(model, 16) = 8388608;
    At<const char *>(model, 24) = a.text("Maker");
    std::vector<uint8_t *> bins;
    struct Bin { const char *name; uint32_t flags; };
    for (const Bin &b : {Bin{"Finisher Shift Tray 2", 1}, Bin{"Mailbox Tray 9", 0}, Bin{"Nowhere", 1},
                         Bin{NULL, NONE}, Bin{"Finisher Booklet Tray", 3}}) {
        uint8_t *rec = a.block(16);
        At<const char *>(rec, 0) = a.text(b.name);
        At<uint32_t>(rec, 8) = b.flags;
        bins.push_back(rec);
    }
    std::vector<uint8_t *> options;
    // Codes 389 and 342 both map to option 26 and are kept as two nodes; -1 and 999 map to 0 and
    // keep their places. Seven codes in therefore give seven nodes out.
    for (int32_t code : {389, 342, -1, 999, 358, 336, 357}) {
        uint8_t *rec = a.block(8);
        At<int32_t>(rec, 0) = code;
        options.push_back(rec);
    }
    uint8_t *root = a.block(96);
    At<uint8_t *>(root, 0) = model;
    At<uint8_t *>(root, 16) = a.list(bins);
    At<uint8_t *>(root, 48) = a.list(options);
    Record r;
    // The model record carries no description, so the old text has to be gone after the conversion
    // and not merely left alone.
    At<char *>(r.bytes, RX_DESC) = HeapText("old description");
    ASSERT_TRUE(Convert(0x8000, root, 'h', 0x1 | 0x4 | 0x40, r));
    EXPECT_EQ(r.str(RX_MODEL), "NX 5000");
    EXPECT_EQ(r.str(RX_SYS), "SYS 1.2");
    EXPECT_EQ(r.str(RX_MAKER), "Maker");
    EXPECT_EQ(r.str(RX_DESC), "<null>");
    EXPECT_EQ(r.u8(RX_MODEL_INDEX), 255);
    EXPECT_EQ((int32_t)r.u32(RX_MEMORY), 8192);
    // A bin whose name is unfamiliar or NULL is not dropped; it stays in order with id 255.
    EXPECT_EQ(r.ids(RX_BIN), (std::vector<uint16_t>{5, 15, 255, 255, 27}));
    std::vector<uint16_t> status;
    for (uint8_t *n : r.list(RX_BIN))
        status.push_back(At<uint16_t>(n, 14));
    // Bit 0 of the bin flags gives status 2, so 1 and 3 both yield 2. NONE has that bit set too
    // but counts as unknown and yields 0.
    EXPECT_EQ(status, (std::vector<uint16_t>{2, 0, 2, 0, 2}));
    EXPECT_EQ((int32_t)r.u32(RX_BIN_SUMMARY), 255);
    EXPECT_EQ(r.ids(RX_OPTION), (std::vector<uint16_t>{26, 26, 0, 0, 1, 104, 3}));
    EXPECT_EQ(r.u32(RX_OPTION_COUNT), 7u);
    // The configuration class never adds the ready status.
    EXPECT_TRUE(r.list(RX_ENGINE).empty());
}

TEST(MdlConvert, PrinterStatusEmulationsAndEngineStatuses)
{
    Arena a;
    {
        // Flags 0x3 with the no-response bit: -254 and no ready status.
        uint8_t *root = a.block(64);
        // The statuses pointer at offset 48 stays null although flag 0x2 asks for it; the
        // conversion must accept that.
        At<uint32_t *>(root, 0) = a.word(0x08000000);
        Record r;
        ASSERT_TRUE(Convert(1, root, 'd', 0x3, r));
        EXPECT_EQ(Codes(r), (std::vector<int32_t>{-254}));
        EXPECT_EQ(r.u8(RX_NO_RESPONSE), 1);
        EXPECT_EQ(r.u8(RX_NOT_READY), 1);
        EXPECT_EQ(r.u8(RX_STATE), 0);
    }
    {
        // Flags 0x2 and an empty list: ready.
        uint8_t *root = a.block(64);
        // The status word is left null here, and flag 0x1, which would read it, is not passed.
        At<uint8_t *>(root, 48) = a.list({});
        Record r;
        r.add(RX_ENGINE, RX_ENGINE_COUNT, 280, 5); // cleared first
        ASSERT_TRUE(Convert(1, root, 'd', 0x2, r));
        EXPECT_EQ(Codes(r), (std::vector<int32_t>{10001}));
        EXPECT_EQ(r.u32(RX_ENGINE_COUNT), 1u);
    }
    {
        // Ready bits, busy bits, emulations, fonts and engine statuses together.
        std::vector<uint8_t *> emuls, statuses, fonts;
        struct Emul { const char *name, *version; };
        // The first two versions are also copied to RX_MAINPROG and RX_NPS. The third is too long
        // for its node, and the last has neither a familiar name nor a version.
        for (const Emul &e : {Emul{"NXDL", "2.00"}, Emul{"Adobe PostScript 3", "3010.106"},
                              Emul{"PCL XL Emulation", "1.0.0.0.0.0.0.0.0.0.0"}, Emul{"Mystery", NULL}}) {
            uint8_t *rec = a.block(24);
            At<const char *>(rec, 8) = a.text(e.version);
            At<const char *>(rec, 16) = a.text(e.name);
            emuls.push_back(rec);
        }
        struct Status { int32_t code; const char *text; int32_t level; };
        for (const Status &s : {Status{40010, "Cover open", 2}, Status{410023, NULL, 3}}) {
            uint8_t *rec = a.block(24);
            At<int32_t>(rec, 4) = s.code;
            At<const char *>(rec, 8) = a.text(s.text);
            At<int32_t>(rec, 16) = s.level;
            statuses.push_back(rec);
        }
        uint8_t *font = a.block(8);
        At<const char *>(font, 0) = a.text("Courier");
        fonts.push_back(font);
        uint8_t *root = a.block(64);
        // Bits 0x400000, 0x80 and 0x1 together give the codes 10003 and 10023, which must come
        // before the entries taken from the status list.
        At<uint32_t *>(root, 0) = a.word(0x00400081);
        At<uint8_t *>(root, 8) = a.list(fonts);
        At<uint8_t *>(root, 16) = a.list(emuls);
        At<uint8_t *>(root, 48) = a.list(statuses);
        Record r;
        At<int32_t>(r.bytes, RX_EMUL_SUMMARY) = 7;
        ASSERT_TRUE(Convert(1, root, 'd', 0xF, r));
        EXPECT_EQ(Codes(r), (std::vector<int32_t>{10003, 10023, 40010, 410023}));
        EXPECT_EQ(r.ids(RX_ENGINE)[3], (uint16_t)(410023 & 0xFFFF));
        EXPECT_STREQ((const char *)r.list(RX_ENGINE)[2] + 20, "Cover open");
        EXPECT_EQ(r.u8(RX_ERROR), 1);
        EXPECT_EQ(r.u8(RX_STATE), 1);
        EXPECT_EQ(r.u8(RX_NOT_READY), 0);
        EXPECT_EQ(r.u8(RX_FLAG80), 1);
        EXPECT_EQ(r.ids(RX_EMUL), (std::vector<uint16_t>{1, 2, 17, 0}));
        // The version is cut to 15 characters, which with the terminator makes 16 bytes from
        // offset 14 and stays inside the 32-byte node.
        EXPECT_STREQ((const char *)r.list(RX_EMUL)[2] + 14, "1.0.0.0.0.0.0.0");
        EXPECT_EQ(r.str(RX_MAINPROG), "2.00");
        EXPECT_EQ(r.str(RX_NPS), "3010.106");
        EXPECT_EQ(r.u32(RX_EMUL_SUMMARY), 0u);
        EXPECT_EQ(r.ids(RX_FONT), (std::vector<uint16_t>{0}));
    }
}

TEST(MdlConvert, StatusBitsOfTheOtherFunctions)
{
    struct Case { uint32_t cls; char letter; uint32_t bits; std::vector<int32_t> codes; };
    // The same bits mean different things per class. With 0x08000008, class 4 reports -254 and
    // 10003, but with the top class bit set just -254. For class 8 the bits 0x4 and 0x200000 lead
    // to the same code. For class 2 a word of all ones counts as unknown and gives nothing,
    // although it contains 0x100.
    const Case cases[] = {
        {4, 'g', 0x08000008, {-254, 10003}},
        {0x80000004, 'g', 0x08000008, {-254}},
        {8, 'f', 0x00200000, {510023}},
        {8, 'f', 0x00000004, {510023}},
        {8, 'f', 0x0000000C, {10003, 510023}},
        {2, 'e', 0x00000100, {410023}},
        {2, 'e', NONE, {}},
        {2, 'e', 0, {}},
    };
    for (const Case &c : cases) {
        Arena a;
        uint8_t *root = a.block(32);
        At<uint32_t *>(root, 0) = a.word(c.bits);
        Record r;
        // With flag 0x1 alone no ready code is added, which is why the last two rows expect an
        // empty list.
        ASSERT_TRUE(Convert(c.cls, root, c.letter, 0x1, r)) << std::hex << c.cls << " " << c.bits;
        EXPECT_EQ(Codes(r), c.codes) << std::hex << c.cls << " " << c.bits;
    }
    // Engine statuses are appended to what is there; an empty result gets the ready status.
    Arena a;
    uint8_t *status = a.block(24);
    At<int32_t>(status, 4) = 50101;
    uint8_t *root = a.block(32);
    At<uint8_t *>(root, 8) = a.list({status});
    Record r;
    r.add(RX_ENGINE, RX_ENGINE_COUNT, 280, 1);
    // Codes reads offset 16, so the 32-bit code has to be written there in addition to the id
    // given to add.
    At<int32_t>(r.list(RX_ENGINE)[0], 16) = 30609;
    ASSERT_TRUE(Convert(2, root, 'e', 0x2, r));
    EXPECT_EQ(Codes(r), (std::vector<int32_t>{30609, 50101}));
}

// ---- Flat record ------------------------------------------------------------------------

static std::vector<uint8_t> Flatten(Record &r, uint32_t flags)
{
    // The 0xCC fill does two jobs: the 16 bytes past the record reveal an overrun, and inside the
    // record any byte the call fails to write shows up as non-zero.
    std::vector<uint8_t> flat(2400 + 16, 0xCC);
    SetLastError(0xDEAD);
    // EXPECT is used because a gtest ASSERT can return only from a void function, and this one
    // returns the buffer.
    EXPECT_TRUE(Mdl().PrnInfoExToPrnInfo(r.p(), flat.data(), flags));
    EXPECT_EQ(GetLastError(), 0u);
    for (size_t i = 2400; i < flat.size(); i++)
        EXPECT_EQ(flat[i], 0xCC) << "written past the record at " << i;
    return flat;
}

static uint32_t F32(std::vector<uint8_t> &f, size_t off) { return At<uint32_t>(f.data(), off); }

TEST(MdlFlat, CapabilityWordsAlwaysWritten)
{
    Record r;
    for (uint16_t id : {3, 37, 26, 8, 12, 1})
        r.add(RX_OPTION, RX_OPTION_COUNT, 16, id);
    // No flag asks for the model, so this text must not appear: the loop below demands zeros where
    // it would be stored.
    At<char *>(r.bytes, RX_MODEL) = HeapText("Model");
    std::vector<uint8_t> f = Flatten(r, 0);
    EXPECT_EQ(F32(f, 1384), 2400u);
    EXPECT_EQ(F32(f, 1692), 0x00010003u);
    EXPECT_EQ(F32(f, 1704), 0x1040u);
    EXPECT_EQ(F32(f, 1708), 0x2u);
    EXPECT_EQ(F32(f, 1712), 0x2u);
    EXPECT_EQ(F32(f, 1688), 0u); // duplex only with its flag
    for (size_t i = 0; i < 2400; i++) {
        // With flags 0 the non-zero words are the record size at 1384, the word at 1692 and the
        // three words from 1704 to 1715. Everything else must be cleared.
        if ((i >= 1384 && i < 1388) || (i >= 1692 && i < 1696) || (i >= 1704 && i < 1716))
            continue;
        ASSERT_EQ(f[i], 0) << i;
    }
    f = Flatten(r, 0x20000);
    EXPECT_EQ(F32(f, 1688), 1u);

    // Clears the last error so that the code checked next must have been set by the refused call.
    SetLastError(0);
    Record small(403);
    uint8_t flat[2400];
    EXPECT_FALSE(Mdl().PrnInfoExToPrnInfo(small.p(), flat, 0));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(Mdl().PrnInfoExToPrnInfo(r.p(), NULL, 0));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
}

TEST(MdlFlat, StatusWord)
{
    {
        Record r;
        At<int32_t>(r.add(RX_ENGINE, RX_ENGINE_COUNT, 280, 40010), 16) = 40010;
        At<uint8_t>(r.bytes, RX_ERROR) = 1;
        std::vector<uint8_t> f = Flatten(r, 0x80000);
        // A single status is stored as its plain code, without the packing used for several.
        EXPECT_EQ(F32(f, 0), 40010u);
        EXPECT_EQ(F32(f, 1848), 1u);
        EXPECT_EQ(f[1382], 1);
    }
    {
        Record r;
        At<int32_t>(r.add(RX_ENGINE, RX_ENGINE_COUNT, 280, 40010), 16) = 40010;
        At<int32_t>(r.add(RX_ENGINE, RX_ENGINE_COUNT, 280, 10002), 16) = 10002;
        std::vector<uint8_t> f = Flatten(r, 0x80000);
        // With several statuses the high half is the low 16 bits of the sum of the codes and the
        // low half is 0x6B. Here 40010 + 10002 = 50012 = 0xC35C, giving 0xC35C006B.
        EXPECT_EQ(F32(f, 0), ((50012u & 0xFFFF) << 16) | 0x6B);
        EXPECT_EQ(F32(f, 1720), 40010u);
        EXPECT_EQ(F32(f, 1724), 10002u);
        EXPECT_EQ(F32(f, 1848), 2u);
    }
    {
        Record r;
        for (int i = 0; i < 40; i++)
            At<int32_t>(r.add(RX_ENGINE, RX_ENGINE_COUNT, 280, 1), 16) = 1;
        std::vector<uint8_t> f = Flatten(r, 0x80000);
        // Forty statuses are cut to 32, and the sum covers just those kept: 32 times code 1 gives
        // 32 in the high half.
        EXPECT_EQ(F32(f, 1848), 32u);
        EXPECT_EQ(F32(f, 0), (32u << 16) | 0x6B);
        // The last slot sits at 1720 + 124 = 1844, directly before the count at 1848, so a 33rd
        // entry would overwrite that count.
        EXPECT_EQ(F32(f, 1720 + 4 * 31), 1u);
    }
    {
        Record r;
        std::vector<uint8_t> f = Flatten(r, 0x80000);
        // No statuses give a sum of 0, which leaves the bare 0x6B rather than a zero word.
        EXPECT_EQ(F32(f, 0), 0x6Bu);
        EXPECT_EQ(F32(f, 1848), 0u);
    }
}

TEST(MdlFlat, ListsAreCutAtTheirArrays)
{
    Record r;
    // Id, size, level and media each differ for a given i, so a field copied to the wrong place is
    // noticed. For the last tray kept, i = 63, they are 163, 63, 64 and 65.
    for (int i = 0; i < 70; i++) {
        uint8_t *t = r.add(RX_TRAY, RX_TRAY_COUNT, 24, (uint16_t)(100 + i));
        At<uint16_t>(t, 14) = (uint16_t)i;       // paper size
        At<uint16_t>(t, 16) = (uint16_t)(i + 1); // level
        At<uint16_t>(t, 18) = (uint16_t)(i + 2); // media
        At<uint32_t>(t, 20) = 0x25;              // flags are not copied
    }
    for (int i = 0; i < 20; i++)
        At<uint16_t>(r.add(RX_BIN, RX_BIN_COUNT, 16, (uint16_t)(i + 1)), 14) = 2;
    for (int i = 0; i < 40; i++) {
        r.add(RX_EMUL, RX_EMUL_COUNT, 32, (uint16_t)(i + 1));
        r.add(RX_FONT, RX_FONT_COUNT, 16, (uint16_t)(i + 1));
    }
    At<int32_t>(r.bytes, RX_TRAY_SUMMARY) = 3;
    At<int32_t>(r.bytes, RX_BIN_SUMMARY) = 255;
    At<int32_t>(r.bytes, RX_MEMORY) = 65536;
    At<uint8_t>(r.bytes, RX_STATE) = 1;
    At<uint8_t>(r.bytes, RX_NO_RESPONSE) = 1;
    At<uint8_t>(r.bytes, RX_FLAG80) = 1;
    At<char *>(r.bytes, RX_MODEL) = HeapText(std::string(300, 'm'));
    At<char *>(r.bytes, RX_MAKER) = HeapText("A maker with a long name");
    At<char *>(r.bytes, RX_SYS) = HeapText("1.23");
    std::vector<uint8_t> f = Flatten(r, 0xFFFFFFFF);
    // Each count directly follows its array: 336 + 8 * 64 = 848 for the trays and 1424 + 8 * 16 =
    // 1552 for the levels. One entry too many would land on the count.
    EXPECT_EQ(F32(f, 848), 64u);
    EXPECT_EQ(F32(f, 1552), 16u);
    EXPECT_EQ(F32(f, 336 + 8 * 63), 163u);
    EXPECT_EQ(F32(f, 336 + 8 * 63 + 4), 63u);
    EXPECT_EQ(F32(f, 1864 + 8 * 63 + 4), 65u);
    EXPECT_EQ(F32(f, 1424 + 8 * 15), 115u);
    EXPECT_EQ(F32(f, 1424 + 8 * 15 + 4), 16u);
    EXPECT_EQ(F32(f, 8), 3u);
    EXPECT_EQ(F32(f, 1684), 16u);
    EXPECT_EQ(F32(f, 1556 + 8 * 15), 16u);
    EXPECT_EQ(F32(f, 1556 + 8 * 15 + 4), 2u);
    EXPECT_EQ(F32(f, 1716), 255u);
    EXPECT_EQ(F32(f, 200), 32u);
    EXPECT_EQ(F32(f, 72 + 4 * 31), 32u);
    EXPECT_EQ(F32(f, 332), 32u);
    EXPECT_EQ(F32(f, 204 + 4 * 31), 32u);
    EXPECT_EQ(F32(f, 16), 65536u);
    EXPECT_EQ(std::string((char *)&f[20]), "1.23");
    // The model field is 256 bytes, so 300 characters are cut to 255 plus the terminator, and the
    // maker text begins right after it at 852 + 256 = 1108.
    EXPECT_EQ(std::string((char *)&f[852]), std::string(255, 'm'));
    // The maker field is 16 bytes: 15 characters, here ending in a space, and the terminator.
    EXPECT_EQ(std::string((char *)&f[1108]), "A maker with a ");
    EXPECT_EQ(std::string((char *)&f[1124]), "");
    EXPECT_EQ(f[1380], 0);
    EXPECT_EQ(F32(f, 4), 1u);
    EXPECT_EQ(F32(f, 1856), 1u);
    EXPECT_EQ(f[1383], 1);

    // Twenty trays: twenty in the wide arrays, sixteen in the level array, and each count
    // tells how many entries its array holds.
    Record t;
    for (int i = 0; i < 20; i++)
        t.add(RX_TRAY, RX_TRAY_COUNT, 24, (uint16_t)(i + 1));
    // Flag 0x8 alone fills all three tray arrays, with no separate flag for levels or media.
    f = Flatten(t, 0x8);
    EXPECT_EQ(F32(f, 848), 20u);
    EXPECT_EQ(F32(f, 1552), 16u);
    EXPECT_EQ(F32(f, 336 + 8 * 19), 20u);
    EXPECT_EQ(F32(f, 1864 + 8 * 19), 20u);
}
