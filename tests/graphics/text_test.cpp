// Text output: the glyph bitmap coder, the glyph cache, the device-font queries, the font
// selection rules and text drawn through our engine.
#include "gr_test_support.h"
#include "gr_text.h"
#include "gr_draw.h"
#include "eng_font.h"
#include "itm_ids.h"
#include "novx_engine.h"
#include "novx_queue_test.h"
#include "view_job.h"
#include <gtest/gtest.h>
#include <math.h>
#include <random>
#include <string.h>

// Tests text output at three depths: coder, cache and helper functions called directly, font
// selection on a bare PDEV, and whole jobs printed through the engine. Coded glyphs are compared
// with expected bytes and also run back through a decoder of the test's own. A TextJob test opens
// a job, draws, and calls Finish, which reads the file back and fills the pages and the listing,
// so nothing can be checked before it. SplitRecs cuts a page into records, and InkDifference
// compares their rendering with the engine's glyph bitmaps.
static std::vector<uint8_t> Hex(std::initializer_list<int> v)
{
    std::vector<uint8_t> out;
    for (int b : v)
        out.push_back((uint8_t)b);
    return out;
}

// Decodes the coding as the printer does: for tests, written apart from the coder.
static bool Decode(const std::vector<uint8_t> &code, size_t total, std::vector<uint8_t> *out)
{
    out->clear();
    size_t at = 0;
    // Adds extension bytes to the base until one below 255 ends the count. For 270 zeros that is
    // 15 + 255 + 0, so a full 255 needs a further byte even if it is 0. Code that ends inside a
    // count is an error.
    auto ext = [&](uint32_t base, uint32_t *v) {
        *v = base;
        for (;;) {
            if (at >= code.size())
                return false;
            uint8_t b = code[at++];
            *v += b;
            if (b < 255)
                return true;
        }
    };
    while (at < code.size()) {
        uint8_t c = code[at++];
        // Bits 3 to 6 hold the count of leading zeros, bits 0 to 2 a length, and bit 7 picks
        // repeat or literal. 0x92 gives two zeros and length 2 with repeat, so 0x92 0x7E is two
        // zeros and four bytes of 0x7E.
        uint32_t z = (c >> 3) & 15, f = c & 7;
        // The extension of the zero count comes before that of the length, and both come before
        // the data, so the two reads can't change places.
        if (z == 15 && !ext(15, &z))
            return false;
        if (f == 7 && !ext(7, &f))
            return false;
        out->insert(out->end(), z, 0);
        if (c & 0x80) {
            if (at >= code.size())
                return false;
            // A repeat stores its length less 2. With the extension, 0x87 13 gives 7 + 13 + 2 = 22
            // bytes.
            out->insert(out->end(), f + 2, code[at++]);
        } else {
            // A literal stores its length less 1, so f + 1 bytes must still be there. For 0x07 1
            // that is 7 + 1 + 1 = 9.
            if (code.size() - at < f + 1)
                return false;
            out->insert(out->end(), code.begin() + (long)at, code.begin() + (long)(at + f + 1));
            at += f + 1;
        }
    }
    // The coder leaves trailing zeros out, so a short result is filled up to the bitmap's size:
    // 0x01 0x11 0x22 with a total of 5 becomes 11 22 00 00 00. A result longer than the bitmap is
    // an error.
    if (out->size() > total)
        return false;
    out->resize(total, 0);
    return true;
}

// Codes the data with the given limit and cuts the buffer to the coded length. A result of -1 or 0
// leaves an empty vector both times, so callers tell the two apart by *result.
static std::vector<uint8_t> Code(const std::vector<uint8_t> &data, uint32_t limit, int32_t *result)
{
    std::vector<uint8_t> out(limit + 8, 0xEE);
    *result = GrGlyphCompressRle(data.data(), (uint32_t)data.size(), out.data(), limit);
    out.resize(*result > 0 ? (size_t)*result : 0);
    return out;
}

TEST(GlyphCoding, UnitsAsTheyStand)
{
    // Twenty zeros exceed the 15 that fit the control byte's field, so the code starts 0x78 and
    // adds 5.
    std::vector<uint8_t> zeros20(20, 0);
    zeros20.push_back(0x80);
    std::vector<uint8_t> run22(22, 0x55);
    std::vector<uint8_t> gap15(15, 0);
    gap15.push_back(9);
    std::vector<uint8_t> gap270(270, 0);
    gap270.push_back(9);
    std::vector<uint8_t> lit9 = Hex({1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Each row gives the exact bytes expected, because several codings can decode to the same
    // bitmap and a round trip alone wouldn't show a change in how units are cut.
    struct Case {
        const char *name;
        std::vector<uint8_t> data, code;
    } cases[] = {
        {"zeros then a run of four", Hex({0, 0, 0x7E, 0x7E, 0x7E, 0x7E}), Hex({0x92, 0x7E})},
        {"a literal of two", Hex({0x18, 0x3C}), Hex({0x01, 0x18, 0x3C})},
        {"twenty zeros then one byte", zeros20, Hex({0x78, 0x05, 0x80})},
        {"literal cut before three equal bytes and a zero", Hex({0x41, 0x42, 0x42, 0x42, 0}), Hex({0x00, 0x41, 0x81, 0x42})},
        {"only zeros", Hex({0, 0, 0, 0}), {}},
        {"trailing zeros give no unit", Hex({0x11, 0x22, 0, 0, 0}), Hex({0x01, 0x11, 0x22})},
        {"two equal bytes stay in a literal", Hex({0x33, 0x33}), Hex({0x01, 0x33, 0x33})},
        {"three equal bytes starting a unit repeat", Hex({0x33, 0x33, 0x33}), Hex({0x81, 0x33})},
        {"three equal bytes inside a literal without a zero", Hex({0x01, 0x33, 0x33, 0x33, 0x02}),
         Hex({0x04, 0x01, 0x33, 0x33, 0x33, 0x02})},
        {"four equal bytes end a literal", Hex({0x01, 0x33, 0x33, 0x33, 0x33}), Hex({0x00, 0x01, 0x82, 0x33})},
        {"a zero byte ends a literal", Hex({0x01, 0x02, 0, 0x03}), Hex({0x01, 0x01, 0x02, 0x08, 0x03})},
        {"run of 22: length extension 13", run22, Hex({0x87, 13, 0x55})},
        {"gap of 15: zero extension 0", gap15, Hex({0x78, 0, 9})},
        {"gap of 270: zero extension 255 0", gap270, Hex({0x78, 255, 0, 9})},
        {"literal of nine: length extension 1", lit9, Hex({0x07, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
    };
    for (const Case &c : cases) {
        int32_t n;
        // The limit of 1000 lies far above the longest coding here, so the result is the plain
        // length of the code.
        std::vector<uint8_t> code = Code(c.data, 1000, &n);
        EXPECT_EQ(n, (int32_t)c.code.size()) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
        std::vector<uint8_t> back;
        ASSERT_TRUE(Decode(code, c.data.size(), &back)) << c.name;
        EXPECT_EQ(back, c.data) << c.name;
    }
}

TEST(GlyphCoding, LimitsAndRoundTrips)
{
    // Over the limit: -1 from the coder (never a partial coding), 0 from the glyph coder.
    std::vector<uint8_t> noisy = Hex({1, 0, 2, 0, 3, 0, 4, 0});   // four units of 2 bytes
    // The full coding takes 8 bytes (00 01, 08 02, 08 03, 08 04), so each of the limits 0 to 7
    // must be refused.
    for (uint32_t limit = 0; limit < 8; limit++) {
        int32_t n;
        Code(noisy, limit, &n);
        EXPECT_EQ(n, -1) << limit;
    }
    int32_t n;
    Code(noisy, 8, &n);
    EXPECT_EQ(n, 8) << "ending exactly at the limit fits";
    uint8_t out[8];
    // The last three arguments are the limit, the rows and the bytes per row: 2 x 4 covers the
    // whole of the data. One row of 4 bytes, {1, 0, 2, 0}, codes to two units of 2 bytes.
    EXPECT_EQ(GrGlyphCompress(NULL, noisy.data(), out, 7, 2, 4), 0u);
    EXPECT_EQ(GrGlyphCompress(NULL, noisy.data(), out, 8, 2, 4), 8u);
    EXPECT_EQ(GrGlyphCompress(NULL, noisy.data(), out, 8, 1, 4), 4u) << "rows x row bytes only";
    // Literal bytes must fit whole.
    std::vector<uint8_t> lit = Hex({1, 2, 3});
    // Three literal bytes need a control byte as well, 4 in all, so a limit of 3 is one short.
    Code(lit, 3, &n);
    EXPECT_EQ(n, -1);
    Code(lit, 4, &n);
    EXPECT_EQ(n, 4);

    // Random glyph-like bitmaps decode to what was coded; long codings come back in full.
    std::mt19937 rng(7);
    // The generator has a fixed seed, so the round number printed on a failure leads to the same
    // bitmap on the next run.
    for (int round = 0; round < 400; round++) {
        size_t size = rng() % 300 + 1;
        std::vector<uint8_t> data(size);
        for (uint8_t &b : data) {
            uint32_t r = rng() % 10;
            // Half the bytes are zero, three tenths are a four-bit stroke at one of four shifts,
            // and the rest are random. That mix produces gaps, repeats and literals in one bitmap.
            b = r < 5 ? 0 : r < 8 ? (uint8_t)(0x0F << (rng() % 4)) : (uint8_t)rng();
        }
        // The limit grows with the size and leaves ample room, so a -1 would be a failure of the
        // coder and not of the test's buffer.
        std::vector<uint8_t> code = Code(data, 4 * (uint32_t)size + 16, &n);
        ASSERT_GE(n, 0);
        std::vector<uint8_t> back;
        ASSERT_TRUE(Decode(code, size, &back)) << round;
        ASSERT_EQ(back, data) << round;
    }
    std::vector<uint8_t> big(100000);
    // The values run from 1 to 251, so there is no zero to end a literal and no two neighbours are
    // equal. The code is thereby longer than 65535 bytes, which a 16-bit length couldn't express.
    for (size_t i = 0; i < big.size(); i++)
        big[i] = (uint8_t)(i % 251 + 1);
    std::vector<uint8_t> code = Code(big, 200000, &n);
    EXPECT_GT(n, 65535);
    std::vector<uint8_t> back;
    ASSERT_TRUE(Decode(code, big.size(), &back));
    EXPECT_EQ(back, big);
}

TEST(GlyphCache, KeysGenerationsAndClearing)
{
    BarePdev b;
    PdevState *p = b.pdev;
    // The pool's newest item is remembered before the first entry is added, so that the check
    // after clearing can tell whether the pool is back where it started.
    void *poolBefore = p->pool->newest;
    // The bucket is the sum of font, generation and character, kept to 10 bits: 1000 + 20 + 4 =
    // 1024 gives bucket 0.
    EXPECT_EQ(GrGlyphHash(p, 1000, 20, 4), (1000u + 20 + 4) & 0x3FF);
    EXPECT_EQ(GrGlyphHash(p, 0xFFFFFFFF, 1, 0), 0u) << "unsigned 32-bit sum";
    uint32_t bucket = GrGlyphHash(p, 7, p->glyphGeneration, L'A');
    ASSERT_TRUE(GrGlyphCacheAdd(p, bucket, 7, p->glyphGeneration, L'A', GR_TEXT_CHARS));
    EXPECT_TRUE(GrGlyphCacheFind(p, bucket, 7, p->glyphGeneration, L'A', GR_TEXT_CHARS));
    // All these lookups use the bucket of the stored entry, so they reach it and must fail on the
    // comparison of the key. Each row changes one part of the key.
    struct Miss { const char *name; uint32_t font; uint16_t gen; uint16_t ch; uint8_t mode; } misses[] = {
        {"other font", 8, p->glyphGeneration, L'A', GR_TEXT_CHARS},
        {"other generation", 7, (uint16_t)(p->glyphGeneration + 1), L'A', GR_TEXT_CHARS},
        {"other character", 7, p->glyphGeneration, L'B', GR_TEXT_CHARS},
        {"other text mode", 7, p->glyphGeneration, L'A', GR_TEXT_GLYPHS},
    };
    for (const Miss &m : misses)
        EXPECT_FALSE(GrGlyphCacheFind(p, bucket, m.font, m.gen, m.ch, m.mode)) << m.name;
    // Entries sharing a bucket chain at its end, in order.
    ASSERT_TRUE(GrGlyphCacheAdd(p, bucket, 6, p->glyphGeneration, L'B', GR_TEXT_CHARS));
    // The bucket isn't forced here: fonts 7, 6 and 5 with A, B and C (65, 66, 67) each add up to
    // 72 plus the generation, so the three entries collide by the hash itself.
    ASSERT_TRUE(GrGlyphCacheAdd(p, bucket, 5, p->glyphGeneration, L'C', GR_TEXT_GLYPHS));
    GlyphCacheEntry *e = (GlyphCacheEntry *)p->glyphCache[bucket];
    ASSERT_TRUE(e && e->next && e->next->next);
    EXPECT_EQ(e->ch, L'A');
    EXPECT_EQ(e->next->ch, L'B');
    EXPECT_EQ(e->next->next->ch, L'C');
    EXPECT_EQ(e->next->next->next, nullptr);
    EXPECT_TRUE(GrGlyphCacheFind(p, bucket, 5, p->glyphGeneration, L'C', GR_TEXT_GLYPHS));
    // Buckets beyond the table.
    EXPECT_EQ(GrGlyphCacheAdd(p, 1024, 7, 0, L'A', GR_TEXT_CHARS), nullptr);
    EXPECT_FALSE(GrGlyphCacheFind(p, 1024, 7, 0, L'A', GR_TEXT_CHARS));
    // Clearing returns the entries to the pool and moves the generation on.
    uint16_t gen = p->glyphGeneration;
    EXPECT_TRUE(GrGlyphCacheClear(p));
    EXPECT_EQ(p->glyphGeneration, (uint16_t)(gen + 1));
    // Each bucket must be empty, since a pointer left behind would lead to an entry already given
    // back to the pool.
    for (int i = 0; i < GR_GLYPH_BUCKETS; i++)
        ASSERT_EQ(p->glyphCache[i], nullptr) << i;
    EXPECT_EQ(p->pool->newest, poolBefore) << "every entry back in the pool";
    // The lookup uses the old generation, under which the entry was stored, so it shows that the
    // entry is gone and not merely outdated.
    EXPECT_FALSE(GrGlyphCacheFind(p, bucket, 7, gen, L'A', GR_TEXT_CHARS));
    // The generation wraps after 65536 clears.
    p->glyphGeneration = 0xFFFF;
    GrGlyphCacheClear(p);
    EXPECT_EQ(p->glyphGeneration, 0);
}

TEST(DeviceFonts, EveryQueryAnswersNoSuchFont)
{
    BarePdev b;
    DHPDEV pdev = (DHPDEV)b.pdev;
    ULONG_PTR id = 99;
    SetLastError(0);
    // The id starts at 99, so the 0 read next must have been written by the query even though it
    // returns no font.
    EXPECT_EQ(DrvQueryFont(pdev, 0, 1, &id), nullptr);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);

    id = 99;
    // Kerning pairs are answered with a list whose first element is all zeros, which ends it at
    // once. The caller gets a valid pointer and no pairs.
    const FD_KERNINGPAIR *pairs = (const FD_KERNINGPAIR *)DrvQueryFontTree(pdev, 0, 1, QFT_KERNPAIRS, &id);
    ASSERT_NE(pairs, nullptr);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(pairs[0].wcFirst, 0);
    EXPECT_EQ(pairs[0].wcSecond, 0);
    EXPECT_EQ(pairs[0].fwdKern, 0);
    // The last error is cleared before each query whose error is checked, since a successful call
    // needn't reset it and an older code would be taken for a new one.
    SetLastError(0);
    EXPECT_EQ(DrvQueryFontTree(pdev, 0, 1, QFT_GLYPHSET, &id), nullptr);
    EXPECT_EQ(GetLastError(), 0u) << "no glyph set is not an error";
    EXPECT_EQ(DrvQueryFontTree(pdev, 0, 1, QFT_LIGATURES, &id), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);

    FONTOBJ fo = {};
    fo.iFace = 1;
    SetLastError(0);
    EXPECT_EQ(DrvQueryFontData(pdev, &fo, QFD_GLYPHANDBITMAP, 0, NULL, NULL, 0), (LONG)FD_ERROR);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);

    // A count of zero succeeds for both width modes, with NULL for the glyphs and widths.
    EXPECT_TRUE(DrvQueryAdvanceWidths(pdev, &fo, QAW_GETWIDTHS, NULL, NULL, 0));
    EXPECT_TRUE(DrvQueryAdvanceWidths(pdev, &fo, QAW_GETEASYWIDTHS, NULL, NULL, 0));
    HGLYPH hg = 5;
    USHORT width = 0;
    SetLastError(0);
    // With one glyph asked for there is no width to give, so the same mode now fails.
    EXPECT_FALSE(DrvQueryAdvanceWidths(pdev, &fo, QAW_GETWIDTHS, &hg, &width, 1));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    SetLastError(0);
    // The mode is checked even when the count is zero: 7 is neither of the two width modes above.
    EXPECT_FALSE(DrvQueryAdvanceWidths(pdev, &fo, 7, NULL, NULL, 0));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);

    // An invalid PDEV: every query fails; DrvQueryAdvanceWidths sets no error.
    b.pdev->magic = 0;
    SetLastError(0);
    EXPECT_FALSE(DrvQueryAdvanceWidths(pdev, &fo, QAW_GETWIDTHS, NULL, NULL, 0));
    EXPECT_EQ(GetLastError(), 0u);
    EXPECT_EQ(DrvQueryFontTree(pdev, 0, 1, QFT_KERNPAIRS, &id), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DrvQueryFontData(pdev, &fo, QFD_GLYPHANDBITMAP, 0, NULL, NULL, 0), (LONG)FD_ERROR);
    // The mark is put back because the glyph mode is to be asked of a valid PDEV.
    b.pdev->magic = GR_PDEV_MAGIC;
    EXPECT_EQ(DrvGetGlyphMode(pdev, &fo), (ULONG)FO_GLYPHBITS);
}

// ---- font selection ---------------------------------------------------------------------------

// Metrics with names after them, as GDI hands them out.
struct TestIfi {
    std::vector<BYTE> bytes;
    // The pointer leads into the vector's buffer, so it holds while this object lives and bytes
    // isn't resized.
    IFIMETRICS *ifi() { return (IFIMETRICS *)bytes.data(); }
    TestIfi(const std::wstring &family, const std::wstring &face, FSHORT fsType = 0)
    {
        // Sizes are in bytes and include the terminator: "Serif" takes (5 + 1) * 2 = 12.
        size_t base = sizeof(IFIMETRICS), fam = (family.size() + 1) * 2, fac = (face.size() + 1) * 2;
        bytes.assign(base + fam + fac, 0);
        IFIMETRICS *m = ifi();
        m->cjThis = (ULONG)bytes.size();
        // Names are found by their offset from the start of the metrics, so the block can be
        // handed over as one piece. The face name begins right after the family name's terminator.
        m->dpwszFamilyName = (PTRDIFF)base;
        m->dpwszFaceName = (PTRDIFF)(base + fam);
        memcpy(&bytes[base], family.c_str(), fam);
        memcpy(&bytes[base + fam], face.c_str(), fac);
        m->fsType = fsType;
        // The tests look for these values again: the character set and pitch in bytes 2 and 3 of
        // the font record, the weight and default character in the description, and 500 units of
        // width as 5 at a scale of 0.01.
        m->usWinWeight = 400;
        m->jWinCharSet = 1;
        m->jWinPitchAndFamily = 0x31;
        m->fwdUnitsPerEm = 1000;
        m->fwdAveCharWidth = 500;
        m->wcDefaultChar = 0x25;
    }
};

// What one selection leaves: the filled description, the return value, and the bytes sent. Empty
// records mean that the font was already in effect and nothing went out.
struct Selection {
    TextFontState st = {};
    BOOL ok = FALSE;
    std::vector<uint8_t> records;
};

// One selection on a fresh PDEV: the record it sends and the description it fills.
static Selection Select(PdevState *pdev, BarePdev &b, IFIMETRICS *ifi, const std::wstring &text, FLONG accel,
                        GrFontXform xf = {0.01f, 0, 0, 0.01f}, bool device = false, ULONG uniq = 0x1A2B)
{
    STROBJ so = {};
    // The string object borrows the text and the font object is local, so both are good just for
    // the one call below.
    so.cGlyphs = (ULONG)text.size();
    so.flAccel = accel;
    so.pwszOrg = (LPWSTR)text.c_str();
    FONTOBJ fo = {};
    // The id tells fonts apart between calls. It also shows up in hex as the name suffix for
    // private characters, 0x1A2B as _1a2b.
    fo.iUniq = uniq;
    GrEmSize em = {10, 10};
    Selection s;
    s.ok = device ? GrTextSelectDeviceFont(pdev, &so, &fo, NULL, ifi, &xf, &em, &s.st)
                  : GrTextSelectDownloadFont(pdev, &so, &fo, NULL, ifi, &xf, &em, &s.st);
    // Records wait in the stream until a flush, so without this the output would still lack the
    // font record.
    GrRecFlush(b.stream());
    std::vector<JobBlock> blocks;
    SplitBlocks(b.out.bytes, &blocks);
    // The flushed bytes are wrapped in job blocks. Joining the payloads gives the records in the
    // order they were written.
    for (const JobBlock &bl : blocks)
        s.records.insert(s.records.end(), bl.payload.begin(), bl.payload.end());
    // Cleared so that the next selection on the same PDEV returns its own records and not these as
    // well.
    b.out.bytes.clear();
    return s;
}

TEST(TextFonts, DownloadSelectionRules)
{
    // Kind 2 is a glyph run and kind 4 outlines; mode 3 stands for glyph indices and 2 for
    // characters. Neighbouring rows often differ in one input, such as the OS version 5 or 6, to
    // show which one decides. The EUDC row without the switch stays a run although both its
    // embedding and its mirrored transform would call for outlines in another family.
    struct Case {
        const char *name;
        std::wstring family, face;
        FSHORT fsType;
        DWORD os;
        uint32_t fontSwitch, preview;
        FLONG accel;
        GrFontXform xf;
        uint8_t kind, mode;
    } cases[] = {
        {"plain font: glyph run", L"Serif", L"Serif", 0, 10, 0, 0, SO_HORIZONTAL, {0.01f, 0, 0, 0.01f}, 2, 2},
        {"read-only embedding: outlines", L"Serif", L"Serif", FM_READONLY_EMBED, 10, 0, 0, 0, {0.01f, 0, 0, 0.01f}, 4, 2},
        {"editable embedding, OS 6: run", L"Serif", L"Serif", FM_EDITABLE_EMBED, 6, 0, 0, 0, {0.01f, 0, 0, 0.01f}, 2, 2},
        {"editable embedding, OS 5: outlines", L"Serif", L"Serif", FM_EDITABLE_EMBED, 5, 0, 0, 0, {0.01f, 0, 0, 0.01f}, 4, 2},
        {"glyph indices: outlines", L"Serif", L"Serif", 0, 10, 0, 0, SO_GLYPHINDEX_TEXTOUT, {0.01f, 0, 0, 0.01f}, 4, 3},
        {"mirrored transform: outlines", L"Serif", L"Serif", 0, 10, 0, 0, 0, {-0.01f, 0, 0, 0.01f}, 4, 2},
        {"EUDC without the switch: run despite embedding", L"EUDC", L"Serif", FM_READONLY_EMBED, 10, 0, 0, 0,
         {-0.01f, 0, 0, 0.01f}, 2, 2},
        {"EUDC with the switch: outlines", L"EUDC", L"Serif", 0, 10, 1, 0, 0, {0.01f, 0, 0, 0.01f}, 4, 2},
        {"digits only, OS 6: outlines", L"12345", L"Serif", 0, 6, 0, 0, 0, {0.01f, 0, 0, 0.01f}, 4, 2},
        {"digits only, OS 5: run", L"12345", L"Serif", 0, 5, 0, 0, 0, {0.01f, 0, 0, 0.01f}, 2, 2},
        {"temporary name: outlines", L"doc12.TMP", L"Serif", 0, 5, 0, 0, 0, {0.01f, 0, 0, 0.01f}, 4, 2},
        {"three underscores, OS 6: outlines", L"a___b", L"Serif", 0, 6, 0, 0, 0, {0.01f, 0, 0, 0.01f}, 4, 2},
        {"three underscores, OS 5: run", L"a___b", L"Serif", 0, 5, 0, 0, 0, {0.01f, 0, 0, 0.01f}, 2, 2},
        {"temporary face, no preview: run", L"Serif", L"x.tmp", 0, 10, 0, 0, 0, {0.01f, 0, 0, 0.01f}, 2, 2},
        {"temporary face in a preview job: outlines", L"Serif", L"x.tmp", 0, 10, 0, 1, 0, {0.01f, 0, 0, 0.01f}, 4, 2},
        {"private-character word with the switch: outlines", std::wstring(L"MS ") + L"\x5916\x5B57", L"Serif", 0, 10, 1,
         0, 0, {0.01f, 0, 0, 0.01f}, 4, 2},
    };
    for (const Case &c : cases) {
        // A new PDEV for each row: the font id is the same in all of them, so on a shared one a
        // later row could find its font already sent and produce no record.
        BarePdev b;
        b.pdev->osVersion.dwMajorVersion = c.os;
        b.pdev->textFontSwitch = c.fontSwitch;
        b.pdev->previewJob = c.preview;
        TestIfi ifi(c.family, c.face, c.fsType);
        Selection s = Select(b.pdev, b, ifi.ifi(), L"AB", c.accel, c.xf);
        ASSERT_TRUE(s.ok) << c.name;
        EXPECT_EQ(s.st.kind, c.kind) << c.name;
        EXPECT_EQ(s.st.textMode, c.mode) << c.name;
        // The checks below read the fixed part, whose name starts at byte 24, so the record must
        // be at least this long first.
        ASSERT_GE(s.records.size(), 28u) << c.name;
        EXPECT_EQ(s.records[0], 0x50) << c.name;
        uint16_t style;
        // The style word lies at bytes 4 and 5. Bit 0x0200 goes with outlines, 0x0008 with runs
        // and 0x0010 with glyph indices, so the glyph-index row has both 0x0200 and 0x0010.
        memcpy(&style, &s.records[4], 2);
        EXPECT_EQ((style & 0x0200) != 0, c.kind == 4) << c.name;
        EXPECT_EQ((style & 0x0008) != 0, c.kind == 2) << c.name;
        EXPECT_EQ((style & 0x0010) != 0, c.mode == 3) << c.name;
        EXPECT_EQ(s.records[2], 1) << "character set";
        EXPECT_EQ(s.records[3], 0x31) << "pitch and family";
        EXPECT_EQ(std::string((const char *)&s.records[24]), std::string(s.st.faceName)) << c.name;
    }
}

TEST(TextFonts, EscapementMetricsAndFontRecordsOnChange)
{
    BarePdev b;
    TestIfi ifi(L"Serif", L"Serif Face");
    // The calls that follow share this PDEV and depend on their order, because each is compared
    // with the font and mode the one before it left in effect.
    Selection up = Select(b.pdev, b, ifi.ifi(), L"A", SO_HORIZONTAL);
    EXPECT_EQ(up.st.escapement, 0);
    EXPECT_EQ(up.st.avgWidth, 5) << "500 units at 0.01";
    EXPECT_EQ(up.st.weight, 400);
    EXPECT_EQ(up.st.defaultChar, 0x25);
    EXPECT_STREQ(up.st.familyName, "Serif");
    EXPECT_STREQ(up.st.faceName, "Serif Face");
    // Same font id and text mode: no second record; another mode or font: a record.
    EXPECT_TRUE(Select(b.pdev, b, ifi.ifi(), L"A", SO_HORIZONTAL).records.empty());
    EXPECT_FALSE(Select(b.pdev, b, ifi.ifi(), L"A", SO_GLYPHINDEX_TEXTOUT).records.empty());
    // The mode is the same as in the call before; the font id 7 alone makes the new record
    // necessary.
    EXPECT_FALSE(Select(b.pdev, b, ifi.ifi(), L"A", SO_GLYPHINDEX_TEXTOUT, {0.01f, 0, 0, 0.01f}, false, 7).records.empty());
    // The page start makes the font unsent.
    GrDrawMarkUnsent(b.pdev);
    // The arguments are those of the last selection before the mark, so without it nothing would
    // be sent here.
    EXPECT_FALSE(Select(b.pdev, b, ifi.ifi(), L"A", SO_GLYPHINDEX_TEXTOUT, {0.01f, 0, 0, 0.01f}, false, 7).records.empty());

    // Escapement comes out in whole degrees counted counter-clockwise. In the last row 0.00707 is
    // 0.01 times the sine and the cosine of 45 degrees.
    struct Turn { GrFontXform xf; int16_t escapement; } turns[] = {
        {{0, -0.01f, 0.01f, 0}, 90}, {{-0.01f, 0, 0, -0.01f}, 180}, {{0, 0.01f, -0.01f, 0}, 270},
        {{0.00707f, -0.00707f, 0.00707f, 0.00707f}, 45},
    };
    for (const Turn &t : turns) {
        BarePdev p;
        EXPECT_EQ(Select(p.pdev, p, ifi.ifi(), L"A", 0, t.xf).st.escapement, t.escapement) << t.escapement;
    }
}

TEST(TextFonts, PrivateCharactersMarkTheFontAndNamesStayBounded)
{
    BarePdev b;
    b.pdev->textFontSwitch = 1;
    TestIfi ifi(L"Serif", L"Serif");
    // U+E000 is in the private-use range. With the switch on it turns the plain font, otherwise a
    // run, into outlines and adds the font id to both names.
    Selection s = Select(b.pdev, b, ifi.ifi(), L"A\xE000", SO_HORIZONTAL);
    EXPECT_EQ(s.st.kind, 4);
    EXPECT_STREQ(s.st.familyName, "Serif_1a2b");
    EXPECT_STREQ(s.st.faceName, "Serif_1a2b");
    EXPECT_EQ(std::string((const char *)&s.records[24]), "Serif_1a2b");
    // The order matters: a string with private characters sends its font each time and also leaves
    // it unsent for the next string. The first plain string therefore sends a record, and the
    // second one finds its font in effect.
    EXPECT_FALSE(Select(b.pdev, b, ifi.ifi(), L"A\xE000", SO_HORIZONTAL).records.empty()) << "sent again";
    EXPECT_FALSE(Select(b.pdev, b, ifi.ifi(), L"A", SO_HORIZONTAL).records.empty()) << "and for the next string";
    EXPECT_TRUE(Select(b.pdev, b, ifi.ifi(), L"A", SO_HORIZONTAL).records.empty());

    // Names of any length: cut at 128 units, the suffix always within the record's 128 bytes.
    std::wstring longName(300, L'N');
    TestIfi big(longName, longName);
    BarePdev c;
    c.pdev->textFontSwitch = 1;
    // The id with eight hex digits gives the longest suffix, 9 characters with the underscore. It
    // has to start at 128 - 9 = 119 to stay within the bound.
    s = Select(c.pdev, c, big.ifi(), L"\xE001", 0, {0.01f, 0, 0, 0.01f}, false, 0xFFFFFFFF);
    EXPECT_EQ(strlen(s.st.familyName), 128u);
    EXPECT_EQ(std::string(s.st.faceName).substr(119), "_ffffffff");
    // A name of 128 bytes fills the record's field and leaves no terminator in it, so the length
    // is given explicitly.
    EXPECT_EQ(std::string((const char *)&s.records[24], 128).substr(119), "_ffffffff");
    BarePdev d;
    s = Select(d.pdev, d, big.ifi(), L"A", 0, {0.01f, 0, 0, 0.01f}, true);
    EXPECT_EQ(strlen(s.st.faceName), 128u) << "the device-font selection cuts names too";
    // A name whose offset lies outside the metrics reads as empty.
    TestIfi odd(L"Serif", L"Serif");
    // The offset is far beyond cjThis, so following it would read outside the metrics block.
    odd.ifi()->dpwszFaceName = 100000;
    BarePdev e;
    s = Select(e.pdev, e, odd.ifi(), L"A", 0);
    EXPECT_STREQ(s.st.faceName, "");
}

TEST(TextFonts, DeviceFontSelectionFindsResidentFaces)
{
    // The resident serif face as it reads in this system's code page.
    std::wstring resident = GetACP() == 932 ? std::wstring(L"\x660E\x671D") : std::wstring(L"\x2013\xBE\x2019\xA9");
    // The resident name may be in the family or the face, with or without a leading @, and then
    // gives an ordinary font record, 0x50. Without a match the font becomes a device font of kind
    // 5, sent as 0x56.
    struct Case { std::wstring family, face; uint8_t kind, op; } cases[] = {
        {L"Serif", resident, 2, 0x50},
        {resident, L"Serif", 2, 0x50},
        {L"Serif", L"@" + resident, 2, 0x50},
        {L"Serif", L"Serif", 5, 0x56},
    };
    for (const Case &c : cases) {
        BarePdev b;
        // Read-only embedding and glyph indices would each turn a download selection into
        // outlines; here neither changes the kind.
        TestIfi ifi(c.family, c.face, FM_READONLY_EMBED);
        Selection s = Select(b.pdev, b, ifi.ifi(), L"A", SO_GLYPHINDEX_TEXTOUT, {0.01f, 0, 0, 0.01f}, true);
        EXPECT_EQ(s.st.kind, c.kind);
        EXPECT_EQ(s.st.textMode, 3) << "glyph indices keep the kind here";
        ASSERT_FALSE(s.records.empty());
        EXPECT_EQ(s.records[0], c.op);
    }
}

TEST(TextFonts, ConverterAndGeometry)
{
    uint8_t out[16] = {};
    const wchar_t text[] = L"Ab\x80\x20AC";
    EXPECT_EQ(GrTextToDeviceCode(out, text, 8, GR_TEXT_SYSTEM_CODE), 4u);
    EXPECT_EQ(out[0], 'A');
    EXPECT_EQ(out[2], 0x80);
    EXPECT_EQ(GrTextWideLength(text), 4u);
    // ROP2 codes run from 1 to 16. The 0 and the 17 lie outside and get 0xCC, the same as 13, the
    // plain copy.
    struct Mix { uint32_t rop2; uint8_t rop3; } mixes[] = {{0, 0xCC}, {1, 0xFF}, {2, 0x11}, {13, 0xCC}, {15, 0xEE}, {16, 0x00}, {17, 0xCC}};
    for (const Mix &m : mixes)
        EXPECT_EQ(GrTextMixToRop3(m.rop2), m.rop3) << m.rop2;
    // The length is rounded up, not to the nearest: 10 and 1 give 10.05 and so 11. Signs don't
    // matter. The squares of 30000 and 40000 add up to 2500000000, more than a signed 32-bit
    // integer holds.
    struct Hyp { int32_t a, b, r; } hyps[] = {{0, -7, 7}, {-9, 0, 9}, {3, 4, 5}, {3, 5, 6}, {1, 1, 2}, {-30000, 40000, 50000}, {10, 1, 11}};
    for (const Hyp &h : hyps)
        EXPECT_EQ(GrGeoHypot(h.a, h.b), h.r) << h.a << "," << h.b;
}

// ---- text through our engine ----------------------------------------------------------------------

typedef std::vector<uint8_t> Rec;

// Cuts a page's bytes into single records. The opcode list bounds the number of steps and the
// first byte of each record decides where its length is found.
static std::vector<Rec> SplitRecs(const std::vector<uint8_t> &r)
{
    std::vector<Rec> out;
    std::vector<uint8_t> ops = RecordOpcodes(r);
    size_t at = 0;
    for (size_t i = 0; i < ops.size() && at < r.size(); i++) {
        uint32_t n;
        const uint8_t *p = &r[at];
        switch (p[0]) {
        // Font records carry their length as 16 bits at offset 14, low byte first.
        case 0x50: case 0x56: n = (uint32_t)p[14] | (uint32_t)p[15] << 8; break;
        case 0x30: n = p[1]; break;
        // The 16-bit count at offset 4 covers the data behind 6 header bytes, and the sum is
        // rounded up to a multiple of 4: a count of 5 gives (5 + 9) & ~3 = 12.
        case 0x40: n = (((uint32_t)p[4] | (uint32_t)p[5] << 8) + 9) & ~3u; break;
        case 0x33: case 0x36: n = 8; break;
        case 0x60: n = 16; break;
        case 0x31: case 0x32: case 0x34: case 0x35: case 0x37: case 0x61: n = 4; break;
        // The other records, the text records 0x51 to 0x55 and 0x57 among them, hold a 32-bit
        // length at offset 4.
        default: memcpy(&n, p + 4, 4); break;
        }
        // A length of 0 would never advance and one past the end would read outside the page, so
        // splitting stops and returns what it has. The tests then fail on the missing records.
        if (!n || n > r.size() - at)
            break;
        out.push_back(Rec(p, p + n));
        at += n;
    }
    return out;
}

// Fields are copied out instead of read through a cast pointer, since a record starts wherever its
// vector does and the offset needn't suit the type.
static int32_t I32(const Rec &r, size_t at) { int32_t v; memcpy(&v, &r[at], 4); return v; }
static int16_t I16(const Rec &r, size_t at) { int16_t v; memcpy(&v, &r[at], 2); return v; }

// Opcodes of the text records only (fonts, glyphs and rectangles), as a string "50 52".
static std::string TextOps(const std::vector<Rec> &recs)
{
    std::string s;
    char hex[4];
    // Records such as the 0x30 colours are left out, so the expected strings stay the same
    // whatever state is sent between the text records.
    for (const Rec &r : recs)
        if (r[0] == 0x10 || (r[0] >= 0x50 && r[0] <= 0x57)) {
            snprintf(hex, sizeof hex, "%02X", r[0]);
            s += (s.empty() ? "" : " ") + std::string(hex);
        }
    return s;
}

// A job on the test queue that is open from Open to Finish. The dev pointer is null outside that
// span, and TearDown uses it to end a job that a failed test left open.
struct TextJob : NovxQueueTest {
    NovxEngDevice *dev = nullptr;
    std::wstring file;
    std::vector<std::vector<uint8_t>> pages;     // each page's records after its page begin
    std::string listing;                         // the viewer's listing of the job

    void Open(bool deviceFonts, std::map<uint16_t, uint32_t> items = {})
    {
        GrSetModule(GetModuleHandleW(NULL));
        // These five items are written after the caller's, so they win over any value passed in.
        // They decide whether glyphs go as device fonts or by the printer-font path.
        items[ITEM_ndmQualityFuncTextBitmapSupport] = 1;
        items[ITEM_ndmQualityFuncTextBitmap] = deviceFonts ? 1 : 0;
        items[ITEM_ndmHiddenFunc26] = deviceFonts ? 1 : 0;
        items[ITEM_ndmAPIUseFlag] = 0;
        items[ITEM_ndmPreviewPrint] = 0;
        TestSetItemOverrides(items);
        dev = NovxEngOpenWith(kNovxTestPrinter, NULL, TestEnableDriver);
        // The overrides count while the device is being opened. They are taken back at once,
        // before any assertion can leave the function, so they don't reach the next test.
        TestSetItemOverrides({});
        ASSERT_TRUE(dev);
        if (NovxEngIsBanding(dev))
            GTEST_SKIP() << "the queue's default settings band";
        PdevState *pdev = (PdevState *)NovxEngGetPdev(dev);
        // Confirms that the items led to the path the test is about; otherwise its expected
        // opcodes would be compared with those of the other path.
        ASSERT_EQ(pdev->deviceFonts, deviceFonts ? 1u : 0u);
        pdev->printMethod = 0;
        // The test's name is part of the file name, so jobs of different tests don't overwrite
        // each other. The name is widened character by character, which is enough for the ASCII
        // names used here.
        file = NovxOutputDir() + L"\\text_" +
               std::wstring(testing::UnitTest::GetInstance()->current_test_info()->name(),
                            testing::UnitTest::GetInstance()->current_test_info()->name() +
                                strlen(testing::UnitTest::GetInstance()->current_test_info()->name())) +
               L".job";
        ASSERT_TRUE(NovxEngStartDoc(dev, L"text", file.c_str()));
        ASSERT_TRUE(NovxEngStartPage(dev));
    }
    void NextPage()
    {
        ASSERT_TRUE(NovxEngEndPage(dev));
        ASSERT_TRUE(NovxEngStartPage(dev));
    }
    void Finish()
    {
        EXPECT_TRUE(NovxEngEndPage(dev));
        EXPECT_TRUE(NovxEngEndDoc(dev));
        // The device is closed before the file is read, and dev is cleared so that TearDown
        // doesn't close it a second time.
        NovxEngClose(dev);
        dev = nullptr;
        ViewJob job;
        ASSERT_TRUE(ViewReadJob(ReadWholeFile(file), &job)) << job.problems;
        for (const ViewPage &page : job.pages) {
            // Each page opens with a page-begin record of 16 bytes. It is cut off here, and
            // InkDifference puts one of its own in front when it renders.
            ASSERT_GE(page.records.size(), 16u);
            pages.push_back(std::vector<uint8_t>(page.records.begin() + 16, page.records.end()));
        }
        listing = ViewListJob(job);
        // Every job that is finished is checked this way, so a record the viewer can't read fails
        // the test even if no other expectation looks at it.
        EXPECT_EQ(listing.find("unknown record"), std::string::npos) << listing;
        EXPECT_EQ(listing.find("bad record"), std::string::npos) << listing;
    }
    // A page that isn't there gives an empty list, so a test fails on its opcode comparison and
    // not on a bad index.
    std::vector<Rec> Recs(size_t page) { return page < pages.size() ? SplitRecs(pages[page]) : std::vector<Rec>(); }
    void TearDown() override
    {
        if (dev) {
            NovxEngEndDoc(dev);
            NovxEngClose(dev);
        }
        NovxQueueTest::TearDown();
    }
};

// Fields not given stay zero or null: black text, no opaque box, no extra rectangles and no
// positions of its own.
static NovxEngTextSpec Spec(LONG height, LONG angle = 0, ULONG flags = 0)
{
    NovxEngTextSpec s = {};
    s.height = height;
    s.angle = angle;
    s.flags = flags;
    return s;
}

// Order is kept, so index n is the n-th record with this opcode on the page and can be matched
// with the drawing calls.
static std::vector<Rec> Only(const std::vector<Rec> &recs, uint8_t op)
{
    std::vector<Rec> out;
    for (const Rec &r : recs)
        if (r[0] == op)
            out.push_back(r);
    return out;
}

// Renders text records on a small page and compares the ink with the engine's own glyph
// bitmaps at the string's positions: the number of pixels that differ.
static size_t InkDifference(const std::vector<uint8_t> &records, LONG x, LONG y, const wchar_t *text, LONG height,
                            LONG angle, size_t *expectedInk)
{
    // A page-begin record with its numbers low byte first: 0x90 1 is 400 and 0x2C 1 is 300. The
    // viewer takes the page size from it.
    std::vector<uint8_t> page = {0x60, 0, 0, 0, 0x90, 1, 0, 0, 0x2C, 1, 0, 0, 0x58, 2, 0x58, 2};   // 400 x 300
    page.insert(page.end(), records.begin(), records.end());
    ViewPicture pic;
    int skipped = 0;
    EXPECT_TRUE(ViewRenderPage(page, 1, &pic, &skipped));
    // A record the viewer passes over would show up as missing ink; this tells that case apart
    // from a wrong position.
    EXPECT_EQ(skipped, 0);
    std::vector<char> want((size_t)400 * 300, 0);
    EngFontScale s;
    EngFontScaleFor(height, angle, &s);
    // Upright text advances by a whole number of pixels, so the advance is rounded once and then
    // multiplied: 24 at height 36 puts the third glyph at x + 48. Turned text rounds each glyph's
    // own position instead.
    LONG step = (LONG)lround(s.k * ENG_FONT_ADVANCE);
    for (size_t i = 0; text[i]; i++) {
        double dx, dy;
        EngFontMap(&s, i * (double)ENG_FONT_ADVANCE, 0, &dx, &dy);
        LONG px = angle ? x + (LONG)lround(dx) : x + (LONG)i * step, py = angle ? y + (LONG)lround(dy) : y;
        std::vector<BYTE> bits;
        EngFontGlyphBits(text[i], &s, &bits);
        const GLYPHBITS *gb = (const GLYPHBITS *)bits.data();
        // Rows are filled up to whole bytes, so a glyph 20 pixels wide takes 3 bytes a row. The
        // highest bit of a byte is its leftmost pixel.
        LONG rowBytes = (gb->sizlBitmap.cx + 7) / 8;
        for (LONG r = 0; r < gb->sizlBitmap.cy; r++)
            for (LONG c = 0; c < gb->sizlBitmap.cx; c++)
                if (gb->aj[r * rowBytes + c / 8] & (0x80 >> (c % 8))) {
                    // The origin is the offset from the glyph's position to the top left of its
                    // bitmap, and is often negative upwards because the position lies on the
                    // baseline.
                    LONG X = px + gb->ptlOrigin.x + c, Y = py + gb->ptlOrigin.y + r;
                    if (X >= 0 && Y >= 0 && X < 400 && Y < 300)
                        want[(size_t)Y * 400 + X] = 1;
                }
    }
    // Both totals are needed: the ink tells the caller that there was something to compare, since
    // two blank pages would also give a difference of 0.
    size_t diff = 0, ink = 0;
    for (size_t i = 0; i < want.size(); i++) {
        // Any pixel that isn't white counts as ink, so coloured text is compared in the same way.
        // Missing and surplus pixels both add to the difference.
        bool got = pic.rgb[i * 3] != 0xFF || pic.rgb[i * 3 + 1] != 0xFF || pic.rgb[i * 3 + 2] != 0xFF;
        ink += want[i];
        diff += got != (want[i] != 0);
    }
    *expectedInk = ink;
    return diff;
}

TEST_F(TextJob, PrinterFontsGoAsRunsAndPlacements)
{
    Open(false);
    NovxEngTextSpec spec = Spec(36);
    ASSERT_TRUE(NovxEngTextEx(dev, 100, 200, L"ABC", &spec));
    ASSERT_TRUE(NovxEngTextEx(dev, 100, 260, L"CAB", &spec));
    NovxEngTextSpec fixed = Spec(36, 0, NOVXENG_TEXT_FIXED);
    ASSERT_TRUE(NovxEngTextEx(dev, 100, 300, L"AB", &fixed));
    NovxEngTextSpec turned = Spec(36, 90);
    ASSERT_TRUE(NovxEngTextEx(dev, 300, 200, L"AB", &turned));
    // The middle glyph sits one pixel lower than its neighbours, which is enough to keep the
    // string from going out as a run.
    POINT off[3] = {{100, 400}, {124, 401}, {148, 400}};
    NovxEngTextSpec offLine = Spec(36);
    offLine.positions = off;
    ASSERT_TRUE(NovxEngTextEx(dev, 100, 400, L"ABC", &offLine));
    NextPage();
    ASSERT_TRUE(NovxEngTextEx(dev, 100, 200, L"ABC", &spec));
    Finish();

    std::vector<Rec> recs = Recs(0);
    // The first font serves three runs, then turning the text needs another, and the upright text
    // after it needs the first one again. The last two strings go as single placements, 0x51, two
    // and three of them.
    EXPECT_EQ(TextOps(recs), "50 52 52 52 50 51 51 50 51 51 51") << "fixed placement keeps the font";
    std::vector<Rec> fonts = Only(recs, 0x50), runs = Only(recs, 0x52), cells = Only(recs, 0x51);
    ASSERT_EQ(fonts.size(), 3u);
    EXPECT_EQ(std::string((const char *)&fonts[0][24]), "Novx Mono");
    EXPECT_EQ(I16(fonts[0], 12), 36) << "em height";
    EXPECT_EQ(I16(fonts[0], 8), 0) << "escapement";
    EXPECT_EQ(I16(fonts[1], 8), 90);
    // ABC on one baseline: one run from the first glyph, one ascender (28) up, advances 24 24 0.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0][2], 0x80);
    EXPECT_EQ(I32(runs[0], 24), 100);
    EXPECT_EQ(I32(runs[0], 28), 200 - 28);
    EXPECT_EQ(I16(runs[0], 32), 3);
    EXPECT_EQ(I16(runs[0], 36), 24);
    EXPECT_EQ(I16(runs[0], 38), 24);
    EXPECT_EQ(I16(runs[0], 40), 0);
    // Three advances of 2 bytes from offset 36 end at 42, where the characters begin. The run with
    // a single advance has its characters at 38 instead.
    EXPECT_EQ(I16(runs[0], 42), 'A');
    EXPECT_EQ(I16(runs[1], 42), 'C') << "the same font: no second font record";
    // Default placement: one advance for all from the background box.
    EXPECT_EQ(runs[2][2], 0);
    // The one advance is shared by the whole string, so the character follows it directly.
    EXPECT_EQ(I16(runs[2], 36), 24);
    EXPECT_EQ(I16(runs[2], 38), 'A');
    // Turned 90 degrees: one placement per glyph, the cell moved by the ascender to the left.
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(I32(cells[0], 24), 300 - 28);
    EXPECT_EQ(I32(cells[0], 28), 200);
    // At 90 degrees text runs up the page, so the second glyph has the same x and a y smaller by
    // one advance.
    EXPECT_EQ(I32(cells[1], 28), 200 - 24);
    EXPECT_EQ(I32(cells[0], 16) - I32(cells[0], 8), 36) << "cell one em wide (negative factors round alike)";
    EXPECT_EQ(cells[0][2], 0) << "no outline";
    // Off the line: one placement each, at the given positions.
    EXPECT_EQ(I32(cells[3], 28), 401 - 28);
    // The first two placements belong to the turned string, so indices 2 to 4 are A, B and C of
    // the string off the line.
    EXPECT_EQ(I16(cells[4], 32), 'C');
    // The next page sends its font again.
    EXPECT_EQ(TextOps(Recs(1)), "50 52");
    for (const char *want : {"font \"Novx Mono\" style 0008 weight 400 em 36x36 escapement 0",
                             "text run of 3 at (100,172) \"ABC\"", "escapement 90", "character U+0042 at (272,176)"})
        EXPECT_NE(listing.find(want), std::string::npos) << want << "\n" << listing;

    // The viewer draws the runs in the printer-font design where the engine put the glyphs.
    std::vector<uint8_t> first;
    // Keeps the font and the run at y 172, which is the first string; CAB lies at 260 - 28 = 232
    // and would add ink that isn't expected. A run can't be drawn without its font record, so that
    // one goes along.
    for (size_t i = 0; i < recs.size() && i < 8; i++)
        if (recs[i][0] == 0x50 || (recs[i][0] == 0x52 && I32(recs[i], 28) == 172))
            first.insert(first.end(), recs[i].begin(), recs[i].end());
    size_t ink = 0, diff = InkDifference(first, 100, 200, L"ABC", 36, 0, &ink);
    // A lower bound on the ink makes sure that the string was really drawn in the expected picture
    // before the difference is judged against it.
    EXPECT_GT(ink, 300u);
    EXPECT_LE(diff * 10, ink) << "within a tenth of the ink";
}

TEST_F(TextJob, OutlinesUnderlinesAndOpaqueBoxes)
{
    Open(false);
    RECTL box = {90, 160, 300, 215};
    // The list ends at the first empty rectangle, so two are drawn and the last one stops the
    // walk.
    RECTL lines[3] = {{100, 205, 172, 207}, {100, 190, 172, 191}, {0, 0, 0, 0}};
    NovxEngTextSpec spec = Spec(36);
    // Embedding that is read-only is what sends this font as outlines; the same text without it
    // would be a run.
    spec.fsType = FM_READONLY_EMBED;
    spec.opaque = &box;
    // Yellow for the box and blue for the text, so the colour records further down can be told
    // apart.
    spec.opaqueColor = RGB(255, 255, 0);
    spec.extra = lines;
    spec.color = RGB(0, 0, 255);
    ASSERT_TRUE(NovxEngTextEx(dev, 100, 200, L"A B", &spec));
    // Left and right are equal, so the box has no area. No 0x10 record may come before the second
    // string's font.
    RECTL empty = {5, 5, 5, 50};
    NovxEngTextSpec glyphIdx = Spec(36, 0, NOVXENG_TEXT_GLYPH_INDEX);
    glyphIdx.opaque = &empty;
    ASSERT_TRUE(NovxEngTextEx(dev, 100, 280, L"AB", &glyphIdx));
    Finish();
    std::vector<Rec> recs = Recs(0);
    // The box, the font, outlines for A and B, then the two lines; the second string follows with
    // its own font and two outlines.
    EXPECT_EQ(TextOps(recs), "10 50 51 51 10 10 50 51 51");
    std::vector<Rec> rects = Only(recs, 0x10), cells = Only(recs, 0x51), fonts = Only(recs, 0x50);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(I32(rects[0], 8), 90) << "the opaque box first";
    EXPECT_EQ(I32(rects[1], 12), 205) << "then the underline";
    EXPECT_EQ(I32(rects[2], 12), 190) << "and the strike-out, up to the empty one";
    EXPECT_EQ(I16(fonts[0], 4) & 0x0200, 0x0200) << "outline kind";
    EXPECT_EQ(I16(fonts[1], 4) & 0x0210, 0x0210) << "glyph indices: outlines";
    ASSERT_EQ(cells.size(), 4u) << "the space has no outline and sends nothing";
    // Here byte 2 is 1 where a placement without an outline has 0.
    EXPECT_EQ(cells[0][2], 1) << "outline follows";
    EXPECT_EQ(I16(cells[1], 32), 'B');
    // The engine's glyph index is the character code less 29, so B goes out as 66 - 29 = 37.
    EXPECT_EQ(I16(cells[3], 32), 'B' - 29) << "glyph index";
    // The outline's cell is its bounds: A's top-left is at the cap height above the baseline.
    EXPECT_EQ(I32(cells[0], 8), 100);
    EXPECT_EQ(I32(cells[0], 12), 200 - 28);
    EXPECT_EQ(I32(cells[0], 24), 100);

    // Colours: the opaque box in its colour, then the text's.
    std::vector<Rec> colors = Only(recs, 0x30);
    ASSERT_GE(colors.size(), 2u);
    // The three bytes from offset 4 are red, green and blue in that order.
    EXPECT_EQ(Rec(colors[0].begin() + 4, colors[0].begin() + 7), (Rec{255, 255, 0}));
    EXPECT_EQ(Rec(colors[1].begin() + 4, colors[1].begin() + 7), (Rec{0, 0, 255}));

    // The viewer fills the outlines where the engine's glyphs are.
    std::vector<uint8_t> text;
    // The y limit of 250 drops the second string, whose baseline is at 280. Rectangles stay out as
    // well, since InkDifference expects nothing but glyph ink.
    for (const Rec &r : recs)
        if ((r[0] == 0x51 && I32(r, 28) < 250) || r[0] == 0x50)
            text.insert(text.end(), r.begin(), r.end());
    size_t ink = 0, diff = InkDifference(text, 100, 200, L"A B", 36, 0, &ink);
    EXPECT_GT(ink, 200u);
    EXPECT_LE(diff * 10, ink);
}

TEST_F(TextJob, DeviceFontsDownloadEachGlyphOncePerPage)
{
    Open(true);
    NovxEngTextSpec spec = Spec(27);
    ASSERT_TRUE(NovxEngTextEx(dev, 50, 100, L"ABA", &spec));
    ASSERT_TRUE(NovxEngTextEx(dev, 50, 150, L"BAD", &spec));
    NextPage();
    ASSERT_TRUE(NovxEngTextEx(dev, 50, 100, L"BAD", &spec));
    Finish();
    std::vector<Rec> recs = Recs(0);
    // A and B are downloaded before the first string's positions. The second string finds both and
    // adds just D, so each string ends with one 0x55.
    EXPECT_EQ(TextOps(recs), "56 54 54 55 54 55");
    std::vector<Rec> downloads = Only(recs, 0x54), places = Only(recs, 0x55);
    ASSERT_EQ(downloads.size(), 3u);
    EXPECT_EQ(I16(downloads[0], 24), 'A');
    EXPECT_EQ(I16(downloads[1], 24), 'B');
    EXPECT_EQ(I16(downloads[2], 24), 'D');
    EXPECT_EQ(downloads[0][2], 0x08) << "character text";
    // Byte 26 names the coding of the bitmap: 2 for run-length coded and 0 for raw.
    EXPECT_EQ(downloads[0][26], 2) << "the glyph bitmap went run-length coded";
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(I16(places[0], 32), 3);
    // Entries: the first at the start point, then steps of one advance (18 pixels).
    EXPECT_EQ(I16(places[0], 36), 0);
    // Each entry takes 6 bytes: a step in x, a step in y and the character. The second one
    // therefore begins at 36 + 6 = 42 and the third has its character at 52.
    EXPECT_EQ(I16(places[0], 42), 18);
    EXPECT_EQ(I16(places[0], 44), 0);
    EXPECT_EQ(I16(places[0], 46), 'B');
    EXPECT_EQ(I16(places[0], 52), 'A');
    // The next page downloads its glyphs again.
    EXPECT_EQ(TextOps(Recs(1)), "56 54 54 54 55");
    for (const char *want : {"device font \"Novx Mono\"", "glyph download U+0041", "coded", "glyph positions, 3 glyphs"})
        EXPECT_NE(listing.find(want), std::string::npos) << want << "\n" << listing;

    std::vector<uint8_t> first(pages[0]);
    std::vector<Rec> firstString;
    std::vector<uint8_t> bytes;
    for (const Rec &r : recs) {
        // The second string's positions lie below y 120, so the loop stops there. Its download of
        // D may go along, because a download draws nothing by itself.
        if (r[0] == 0x55 && I32(r, 28) > 120)
            break;
        bytes.insert(bytes.end(), r.begin(), r.end());
    }
    size_t ink = 0, diff = InkDifference(bytes, 50, 100, L"ABA", 27, 0, &ink);
    EXPECT_GT(ink, 100u);
    // No tolerance here: the viewer draws the very bitmaps that were sent, so a single pixel off
    // means a wrong position or a wrong coding.
    EXPECT_EQ(diff, 0u) << "downloaded bitmaps land exactly";
}

TEST_F(TextJob, RotatedAndUncacheableGlyphsGoAsBitmaps)
{
    Open(true);
    // At 30 degrees the glyphs can't share the simple steps of upright text, so each is sent as a
    // record of its own with its reference point.
    NovxEngTextSpec turned = Spec(27, 30);
    ASSERT_TRUE(NovxEngTextEx(dev, 200, 200, L"ABA", &turned));
    NovxEngTextSpec eudc = Spec(27);
    eudc.face = L"EUDC";
    ASSERT_TRUE(NovxEngTextEx(dev, 50, 100, L"AA", &eudc));
    NovxEngTextSpec mirrored = Spec(27, 0, NOVXENG_TEXT_MIRROR);
    ASSERT_TRUE(NovxEngTextEx(dev, 300, 100, L"B", &mirrored));
    Finish();
    std::vector<Rec> recs = Recs(0);
    // The turned glyphs go as 0x53, which can be referred to again. The EUDC and mirrored glyphs
    // go as 0x57, each with its bitmap, and every change of font brings a 0x56.
    EXPECT_EQ(TextOps(recs), "56 53 53 53 56 57 57 56 57");
    std::vector<Rec> cached = Only(recs, 0x53), plain = Only(recs, 0x57);
    ASSERT_EQ(cached.size(), 3u);
    EXPECT_EQ(cached[0][2], 0x08);
    // The fixed part of the record is 64 bytes, so anything longer contains the bitmap.
    EXPECT_GT(I32(cached[0], 4), 64) << "with its bitmap";
    // Bit 0x40 on top of the 0x08 for character text marks the reference. The record is then
    // exactly its fixed part of 64 bytes.
    EXPECT_EQ(cached[2][2], 0x48) << "the second A refers to the first";
    EXPECT_EQ(I32(cached[2], 4), 64);
    EXPECT_EQ(I32(cached[2], 32), 0);
    // The reference point: the glyph position moved by the ascender (21) along the turned up
    // direction: x - 21 sin 30, y - 21 cos 30.
    EXPECT_NEAR(I32(cached[0], 24), 200 - 10, 1);
    // 21 times the cosine of 30 degrees is 18.2 and 21 times the sine is 10.5; the tolerance of
    // one pixel covers the rounding.
    EXPECT_NEAR(I32(cached[0], 28), 200 - 18, 1);
    ASSERT_EQ(plain.size(), 3u);
    // The second A of "AA" repeats its full bitmap, where the turned string above sent a
    // reference.
    EXPECT_GT(I32(plain[1], 4), 64) << "nothing is cached for EUDC";

    std::vector<uint8_t> bytes;
    int fontsSeen = 0;
    for (const Rec &r : recs) {
        // The count goes up after the test, so the first font record passes and the second one
        // ends the loop. That keeps just the turned string.
        if (r[0] == 0x56 && fontsSeen++)
            break;
        bytes.insert(bytes.end(), r.begin(), r.end());
    }
    size_t ink = 0, diff = InkDifference(bytes, 200, 200, L"ABA", 27, 30, &ink);
    EXPECT_GT(ink, 100u);
    EXPECT_EQ(diff, 0u) << "turned bitmaps and their references land exactly";
    // On a mismatch the records are listed for the log, behind the same 400 x 300 page begin that
    // InkDifference renders them with.
    if (diff) {
        std::vector<uint8_t> page = {0x60, 0, 0, 0, 0x90, 1, 0, 0, 0x2C, 1, 0, 0, 0x58, 2, 0x58, 2};
        page.insert(page.end(), bytes.begin(), bytes.end());
        printf("%s\n", ViewListRecords(page).c_str());
    }
}

TEST_F(TextJob, ArgumentsAndJobStateComeFirst)
{
    Open(true);
    // An assertion that fails inside Open returns from Open alone, so the test has to stop itself
    // before it uses the device.
    if (HasFatalFailure())
        return;
    SURFOBJ *so = NovxEngGetSurface(dev);
    PdevState *pdev = (PdevState *)NovxEngGetPdev(dev);
    STROBJ str = {};
    FONTOBJ font = {};
    SetLastError(0);
    // Surface, string and font are left out one at a time, with the others given, so each check is
    // reached by itself.
    EXPECT_FALSE(DrvTextOut(NULL, &str, &font, NULL, NULL, NULL, NULL, NULL, NULL, 0x0D0D));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(DrvTextOut(so, NULL, &font, NULL, NULL, NULL, NULL, NULL, NULL, 0x0D0D));
    EXPECT_FALSE(DrvTextOut(so, &str, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0x0D0D));
    SetLastError(0);
    EXPECT_FALSE(DrvTextOut(so, &str, &font, NULL, NULL, NULL, NULL, NULL, NULL, 0x0D0D)) << "a font without metrics";
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    NovxEngTextSpec spec = Spec(27);
    // Draw nothing: TRUE and no record; a failed write earlier in the job: FALSE.
    pdev->drawNothing = 1;
    EXPECT_TRUE(NovxEngTextEx(dev, 50, 100, L"AB", &spec));
    pdev->drawNothing = 0;
    // The flag is set by hand and cleared again below, since the last string and the end of the
    // job must succeed.
    pdev->jobFlags |= GR_JOB_WRITE_ERROR;
    EXPECT_FALSE(NovxEngTextEx(dev, 50, 100, L"AB", &spec));
    pdev->jobFlags &= ~GR_JOB_WRITE_ERROR;
    // A glyph without ink (the space) is downloaded raw.
    EXPECT_TRUE(NovxEngTextEx(dev, 50, 100, L"A A", &spec));
    Finish();
    std::vector<Rec> recs = Recs(0);
    // One font, A and the space, and one list of positions: the second A reuses the first, and
    // none of the calls before this string left a text record.
    EXPECT_EQ(TextOps(recs), "56 54 54 55");
    std::vector<Rec> downloads = Only(recs, 0x54);
    ASSERT_EQ(downloads.size(), 2u);
    EXPECT_EQ(I16(downloads[1], 24), ' ');
    // A bitmap of nothing but zeros codes to no units at all, as GlyphCoding shows, so the raw
    // form is what carries it.
    EXPECT_EQ(downloads[1][26], 0) << "raw";
    // One row of one pixel is filled up to a whole byte, (1 + 7) / 8 = 1.
    EXPECT_EQ(I32(downloads[1], 8), 1) << "one byte: a 1 x 1 bitmap";
}
