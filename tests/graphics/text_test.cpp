// Text output: the glyph bitmap coder, the glyph cache, the device-font queries, the font
// selection rules and text drawn through our engine.
#include "gr_test_support.h"
#include "gr_text.h"
#include <gtest/gtest.h>
#include <random>
#include <string.h>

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
        uint32_t z = (c >> 3) & 15, f = c & 7;
        if (z == 15 && !ext(15, &z))
            return false;
        if (f == 7 && !ext(7, &f))
            return false;
        out->insert(out->end(), z, 0);
        if (c & 0x80) {
            if (at >= code.size())
                return false;
            out->insert(out->end(), f + 2, code[at++]);
        } else {
            if (code.size() - at < f + 1)
                return false;
            out->insert(out->end(), code.begin() + (long)at, code.begin() + (long)(at + f + 1));
            at += f + 1;
        }
    }
    if (out->size() > total)
        return false;
    out->resize(total, 0);
    return true;
}

static std::vector<uint8_t> Code(const std::vector<uint8_t> &data, uint32_t limit, int32_t *result)
{
    std::vector<uint8_t> out(limit + 8, 0xEE);
    *result = GrGlyphCompressRle(data.data(), (uint32_t)data.size(), out.data(), limit);
    out.resize(*result > 0 ? (size_t)*result : 0);
    return out;
}

TEST(GlyphCoding, UnitsAsTheyStand)
{
    std::vector<uint8_t> zeros20(20, 0);
    zeros20.push_back(0x80);
    std::vector<uint8_t> run22(22, 0x55);
    std::vector<uint8_t> gap15(15, 0);
    gap15.push_back(9);
    std::vector<uint8_t> gap270(270, 0);
    gap270.push_back(9);
    std::vector<uint8_t> lit9 = Hex({1, 2, 3, 4, 5, 6, 7, 8, 9});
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
    for (uint32_t limit = 0; limit < 8; limit++) {
        int32_t n;
        Code(noisy, limit, &n);
        EXPECT_EQ(n, -1) << limit;
    }
    int32_t n;
    Code(noisy, 8, &n);
    EXPECT_EQ(n, 8) << "ending exactly at the limit fits";
    uint8_t out[8];
    EXPECT_EQ(GrGlyphCompress(NULL, noisy.data(), out, 7, 2, 4), 0u);
    EXPECT_EQ(GrGlyphCompress(NULL, noisy.data(), out, 8, 2, 4), 8u);
    EXPECT_EQ(GrGlyphCompress(NULL, noisy.data(), out, 8, 1, 4), 4u) << "rows x row bytes only";
    // Literal bytes must fit whole.
    std::vector<uint8_t> lit = Hex({1, 2, 3});
    Code(lit, 3, &n);
    EXPECT_EQ(n, -1);
    Code(lit, 4, &n);
    EXPECT_EQ(n, 4);

    // Random glyph-like bitmaps decode to what was coded; long codings come back in full.
    std::mt19937 rng(7);
    for (int round = 0; round < 400; round++) {
        size_t size = rng() % 300 + 1;
        std::vector<uint8_t> data(size);
        for (uint8_t &b : data) {
            uint32_t r = rng() % 10;
            b = r < 5 ? 0 : r < 8 ? (uint8_t)(0x0F << (rng() % 4)) : (uint8_t)rng();
        }
        std::vector<uint8_t> code = Code(data, 4 * (uint32_t)size + 16, &n);
        ASSERT_GE(n, 0);
        std::vector<uint8_t> back;
        ASSERT_TRUE(Decode(code, size, &back)) << round;
        ASSERT_EQ(back, data) << round;
    }
    std::vector<uint8_t> big(100000);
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
    void *poolBefore = p->pool->newest;
    EXPECT_EQ(GrGlyphHash(p, 1000, 20, 4), (1000u + 20 + 4) & 0x3FF);
    EXPECT_EQ(GrGlyphHash(p, 0xFFFFFFFF, 1, 0), 0u) << "unsigned 32-bit sum";
    uint32_t bucket = GrGlyphHash(p, 7, p->glyphGeneration, L'A');
    ASSERT_TRUE(GrGlyphCacheAdd(p, bucket, 7, p->glyphGeneration, L'A', GR_TEXT_CHARS));
    EXPECT_TRUE(GrGlyphCacheFind(p, bucket, 7, p->glyphGeneration, L'A', GR_TEXT_CHARS));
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
    for (int i = 0; i < GR_GLYPH_BUCKETS; i++)
        ASSERT_EQ(p->glyphCache[i], nullptr) << i;
    EXPECT_EQ(p->pool->newest, poolBefore) << "every entry back in the pool";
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
    EXPECT_EQ(DrvQueryFont(pdev, 0, 1, &id), nullptr);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);

    id = 99;
    const FD_KERNINGPAIR *pairs = (const FD_KERNINGPAIR *)DrvQueryFontTree(pdev, 0, 1, QFT_KERNPAIRS, &id);
    ASSERT_NE(pairs, nullptr);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(pairs[0].wcFirst, 0);
    EXPECT_EQ(pairs[0].wcSecond, 0);
    EXPECT_EQ(pairs[0].fwdKern, 0);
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

    EXPECT_TRUE(DrvQueryAdvanceWidths(pdev, &fo, QAW_GETWIDTHS, NULL, NULL, 0));
    EXPECT_TRUE(DrvQueryAdvanceWidths(pdev, &fo, QAW_GETEASYWIDTHS, NULL, NULL, 0));
    HGLYPH hg = 5;
    USHORT width = 0;
    SetLastError(0);
    EXPECT_FALSE(DrvQueryAdvanceWidths(pdev, &fo, QAW_GETWIDTHS, &hg, &width, 1));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    SetLastError(0);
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
    b.pdev->magic = GR_PDEV_MAGIC;
    EXPECT_EQ(DrvGetGlyphMode(pdev, &fo), (ULONG)FO_GLYPHBITS);
}
