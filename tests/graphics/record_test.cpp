// Byte layouts of the drawing records and the record buffer's chunks, blocks and writes.
#include "gr_test_support.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string.h>

// Copies the bytes into a vector so that a mismatch is printed in full by the test library. The
// caller must know that n bytes can be read at p.
static std::vector<uint8_t> Bytes(const uint8_t *p, size_t n) { return std::vector<uint8_t>(p, p + n); }
// Takes ints so that lists of plain numbers and characters need no casts; each value is cut to its
// low byte.
static std::vector<uint8_t> Hex(std::initializer_list<int> v)
{
    std::vector<uint8_t> out;
    for (int b : v)
        out.push_back((uint8_t)b);
    return out;
}

// The initialiser of cases runs from top to bottom and writes all the records into the stream
// before the first one is compared. The pointers stay good because nothing flushes in between and
// the records fit into the first chunk together.
TEST(Records, FixedRecordsAsTheyStand)
{
    BarePdev b;
    DrawingRecordStream *s = b.stream();
    struct Case { const char *name; uint8_t *p; std::vector<uint8_t> expect; };
    GrRect r = {1, 2, 300, -4};
    // Numbers are little-endian. The page size 4800 is 0x12C0 and appears as C0 12 in a 32-bit
    // field, while the resolution 600 is 0x0258 in 16 bits. The clip rectangle keeps its sign: -4
    // becomes FC FF FF FF. Its length field holds 24, which is 8 bytes of header and 16 of
    // rectangle.
    Case cases[] = {
        {"rop3", GrRecRop3(s, 0x66), Hex({0x31, 0x66, 0, 0})},
        {"rop3 F0 as CC", GrRecRop3(s, 0xF0), Hex({0x31, 0xCC, 0, 0})},
        {"back mode", GrRecBackMode(s, 2), Hex({0x32, 2, 0, 0})},
        {"pen", GrRecPen(s, 0x0102, 0xF0F0FFFF, 3), Hex({0x33, 3, 2, 1, 0xFF, 0xFF, 0xF0, 0xF0})},
        {"dash phase", GrRecDashOffset(s, 7), Hex({0x34, 7, 0, 0})},
        {"line cap", GrRecLineCap(s, 2), Hex({0x35, 2, 0, 0})},
        {"line join", GrRecLineJoin(s, 2, 10 * 256), Hex({0x36, 2, 0, 0, 0x00, 0x0A, 0, 0})},
        {"clip off", GrRecClipReset(s), Hex({0x37, 0, 0, 0})},
        {"page begin", GrRecPageBegin(s, 4800, 7000, 600, 600),
         Hex({0x60, 0, 0, 0, 0xC0, 0x12, 0, 0, 0x58, 0x1B, 0, 0, 0x58, 0x02, 0x58, 0x02})},
        {"page end", GrRecPageEnd(s), Hex({0x61, 0, 0, 0})},
        {"clip rect", GrRecClipRect(s, &r),
         Hex({0x10, 0, 5, 0, 24, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0x2C, 1, 0, 0, 0xFC, 0xFF, 0xFF, 0xFF})},
    };
    for (const Case &c : cases) {
        ASSERT_NE(c.p, nullptr) << c.name;
        EXPECT_EQ(Bytes(c.p, c.expect.size()), c.expect) << c.name;
    }
    // Without a second rectangle the record still carries two: 8 bytes of header and twice 16 make
    // the length of 40.
    uint8_t *fill = GrRecRect(s, &r, NULL, GR_RECT_FILL);
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill[2], 1);
    EXPECT_EQ(fill[4], 40);
    EXPECT_EQ(memcmp(fill + 8, fill + 24, 16), 0) << "the second rectangle repeats the first";
}

TEST(Records, ColourAndBrushRecords)
{
    BarePdev b;
    DrawingRecordStream *s = b.stream();
    // Swapped colours: red in the low byte.
    ColorState one = {};
    // With back mode 1 the foreground is the one colour sent: 4 bytes of header and 3 of colour
    // make 7, padded to 8. The value 0x030201 goes out from its low byte as 1, 2, 3.
    one.backMode = 1;
    one.fore = 0x030201;
    EXPECT_EQ(Bytes(GrRecColor(s, &one), 8), Hex({0x30, 8, 0x01, 0, 1, 2, 3, 0}));
    // The background is set here but must not appear in the record: the third colour follows the
    // foreground directly. 4 + 3 + 3 bytes are 10, padded to 12.
    ColorState foreThird = one;
    foreThird.back = 0x090909;
    foreThird.third = 0x060504;
    foreThird.thirdFlag = 1;
    EXPECT_EQ(Bytes(GrRecColor(s, &foreThird), 12), Hex({0x30, 12, 0x11, 0, 1, 2, 3, 4, 5, 6, 0, 0}))
        << "a transparent background sends no background colour";
    // Back mode 2 brings the background in between the foreground and the third colour, so 13
    // bytes are padded to 16. The mask in the third byte grows from 0x11 to 0x59, and hostIcm adds
    // 0x80 to it, giving 0xD9.
    ColorState all = foreThird;
    all.backMode = 2;
    all.back = 0x090807;
    all.colorMode = GR_CMODE_TEXT;
    EXPECT_EQ(Bytes(GrRecColor(s, &all), 16), Hex({0x30, 16, 0x59, 0, 1, 2, 3, 7, 8, 9, 4, 5, 6, 0, 0, 0}));
    all.hostIcm = 1;
    EXPECT_EQ(GrRecColor(s, &all)[2], 0xD9);

    // A zeroed brush gives the short record of 8 bytes without pattern data. Here hostIcm shows as
    // 0x40 in the second byte, a different place and bit from the colour record.
    RealizedBrush solid = {};
    EXPECT_EQ(Bytes(GrRecBrushPattern(s, &solid), 8), Hex({0x40, 0, 0, 1, 0, 0, 0, 0}));
    solid.hostIcm = 1;
    EXPECT_EQ(Bytes(GrRecBrushPattern(s, &solid), 8), Hex({0x40, 0x40, 0, 1, 0, 0, 0, 0}));
    uint8_t pattern[GR_BRUSH_RGB_BYTES];
    for (int i = 0; i < GR_BRUSH_RGB_BYTES; i++)
        pattern[i] = (uint8_t)i;
    // 32 x 32 pixels at one bit are 128 bytes, placed at offset 6. They end at 134, and the two
    // bytes of padding up to 136 must be zero.
    RealizedBrush mono = {GR_BRUSH_MONO, 0, 0xFFFFFF, 1, 32, 0, pattern};
    uint8_t *p = GrRecBrushPattern(s, &mono);
    ASSERT_TRUE(p);
    EXPECT_EQ(Bytes(p, 6), Hex({0x40, 0x80, 32, 1, 128, 0}));
    EXPECT_EQ(memcmp(p + 6, pattern, 128), 0);
    EXPECT_EQ(p[134], 0);
    EXPECT_EQ(p[135], 0);
    EXPECT_EQ(s->current->write - p, 136) << "(128 + 9) rounded down to 4";
    // Three bytes per pixel give 32 * 32 * 3 = 3072 bytes, 0x0C00 in the length field. With the
    // same rounding, (3072 + 9) down to a multiple of 4 is 3080.
    RealizedBrush rgb = {GR_BRUSH_RGB, 0, 0xFFFFFF, 24, 32, 0, pattern};
    p = GrRecBrushPattern(s, &rgb);
    ASSERT_TRUE(p);
    EXPECT_EQ(Bytes(p, 6), Hex({0x40, 0x81, 32, 1, 0x00, 0x0C}));
    EXPECT_EQ(s->current->write - p, 3080);
}

TEST(Records, FontRecordsCarryTheFaceName)
{
    BarePdev b;
    DrawingRecordStream *s = b.stream();
    GrFontDescription f = {};
    f.bold = 1;
    f.kind = 2;
    f.charset = 128;
    f.pitchAndFamily = 0x31;
    f.weight = 700;
    f.emHeight = 50;
    strcpy(f.faceName, "X");
    uint8_t *font = GrRecFont(s, &f);
    ASSERT_TRUE(font);
    EXPECT_EQ(s->current->write - font, 28);
    // The weight 700 is 0x02BC and stands at offset 6, the em height at 12 and the record length
    // at 14. The name begins at 24; its closing zero and the padding fill the record to 28.
    EXPECT_EQ(Bytes(font, 28), Hex({0x50, 0, 128, 0x31, 0x2A, 0, 0xBC, 2, 0, 0, 0, 0, 50, 0, 28, 0, 0, 0, 0, 0,
                                    0, 0, 0, 0, 'X', 0, 0, 0}));
    // The same description is reused with a longer name, kind 1 and no bold. The device font
    // record has another layout: the charset is at offset 1 instead of 2, and the name starts at
    // 32.
    strcpy(f.faceName, "Mincho");
    f.kind = 1;
    f.bold = 0;
    uint8_t *dev = GrRecDeviceFont(s, &f);
    ASSERT_TRUE(dev);
    EXPECT_EQ(dev[0], 0x56);
    EXPECT_EQ(dev[1], 128);
    EXPECT_EQ(dev[2], 0x31);
    EXPECT_EQ(dev[4], 0x04);
    EXPECT_EQ(dev[5], 0x20) << "kind 1: 0x0004 | 0x2000";
    EXPECT_EQ(dev[14], 40) << "(6 + 36) rounded down";
    EXPECT_EQ(memcmp(dev + 32, "Mincho", 6), 0);
    // The bytes are combined with OR, so a single comparison shows that all four are zero: the two
    // behind the name and two inside the header.
    EXPECT_EQ(dev[38] | dev[39] | dev[24] | dev[31], 0);
}

TEST(Records, TextAndGlyphRecords)
{
    BarePdev b;
    DrawingRecordStream *s = b.stream();
    GrRect bg = {0, 0, 10, 10};
    uint16_t chars[3] = {'a', 'b', 'c'};
    int16_t adv[3] = {5, 6, 7};
    // One advance serves all three characters. It is stored at offset 36 and the characters follow
    // at 38, so the record ends at 38 + 6 = 44.
    uint8_t *one = GrRecGlyphRun(s, &bg, 1, 2, chars, 3, adv, 1);
    ASSERT_TRUE(one);
    EXPECT_EQ(one[4], 44);
    EXPECT_EQ(one[2], 0);
    EXPECT_EQ(one[36], 5);
    EXPECT_EQ(one[38], 'a');
    // With an advance for each character, 0x80 is set in the third byte and the three advances
    // take offsets 36 to 41. The characters move to 42 and the length becomes 48, so a reader
    // needs that flag to find them.
    uint8_t *each = GrRecGlyphRun(s, &bg, 1, 2, chars, 3, adv, 3);
    ASSERT_TRUE(each);
    EXPECT_EQ(each[4], 48);
    EXPECT_EQ(each[2], 0x80);
    EXPECT_EQ(each[40], 7);
    EXPECT_EQ(each[42], 'a');

    // A glyph without bitmap data still gets the full 64-byte record, with its data offset and
    // byte count both 0. A second argument of 1 gives opcode 0x53, and 0 gives 0x57 below.
    uint8_t *cachedBefore = GrRecGlyphBitmap(s, 1, &bg, 0x40 | 0x08, 'a', 1, 2, 3, 4, 8, 8, NULL, 0, 0, 0);
    ASSERT_TRUE(cachedBefore);
    EXPECT_EQ(cachedBefore[0], 0x53);
    EXPECT_EQ(cachedBefore[4], 64);
    EXPECT_EQ(cachedBefore[2], 0x48);
    uint32_t offset, count;
    memcpy(&offset, cachedBefore + 32, 4);
    memcpy(&count, cachedBefore + 52, 4);
    EXPECT_EQ(offset, 0u);
    EXPECT_EQ(count, 0u);

    uint8_t bits[5] = {1, 2, 3, 4, 5};
    // The five bitmap bytes start at offset 64, which is also the value stored at 32. They end at
    // 69, and the record is padded to 72.
    uint8_t *glyph = GrRecGlyphBitmap(s, 0, &bg, 0x08, 'b', 1, 2, 3, 4, 8, 5, bits, 8, 5, 0);
    ASSERT_TRUE(glyph);
    EXPECT_EQ(glyph[0], 0x57);
    EXPECT_EQ(glyph[4], 72);
    EXPECT_EQ(glyph[32], 64);
    EXPECT_EQ(glyph[64 + 4], 5);
    // Unlike the glyph record, a font download is nothing without its data: a null bitmap pointer,
    // or a 0 as the last argument but one, gives no record and returns null.
    EXPECT_EQ(GrRecFontData(s, 0x08, 'c', 8, 8, NULL, 8, 8, 0), nullptr);
    EXPECT_EQ(GrRecFontData(s, 0x08, 'c', 8, 8, bits, 8, 0, 0), nullptr);
    uint8_t *download = GrRecFontData(s, 0x08, 'c', 8, 5, bits, 8, 5, 2);
    ASSERT_TRUE(download);
    EXPECT_EQ(download[4], 36);
    EXPECT_EQ(download[26], 2);
    EXPECT_EQ(download[27], 0);

    // Each position takes 6 bytes: x, y and the character, 16 bits each. Two of them behind 36
    // bytes make 48. The second starts at 42, where x = -3 is stored as FD FF.
    GrGlyphPosition pos[2] = {{0, 0, 'a'}, {-3, 4, 'b'}};
    uint8_t *positions = GrRecGlyphPositions(s, &bg, 0x08, 9, 9, pos, 2);
    ASSERT_TRUE(positions);
    EXPECT_EQ(positions[4], 48);
    EXPECT_EQ(Bytes(positions + 42, 6), Hex({0xFD, 0xFF, 4, 0, 'b', 0}));

    uint8_t *place = GrRecTextPlacement(s, &bg, 3, 4, 'z');
    ASSERT_TRUE(place);
    EXPECT_EQ(place[4], 36);
    EXPECT_EQ(place[2], 0);
    uint8_t outline[6] = {9, 9, 9, 9, 9, 9};
    // The outline adds 6 bytes to the 36 of the plain placement; 42 is padded to 44. The third
    // byte changes from 0 to 1 when there is an outline.
    uint8_t *withOutline = GrRecTextPlacementPath(s, &bg, 3, 4, 'z', outline, 6);
    ASSERT_TRUE(withOutline);
    EXPECT_EQ(withOutline[2], 1);
    EXPECT_EQ(withOutline[4], 44);
    EXPECT_EQ(withOutline[34] | withOutline[35], 0);
}

TEST(Records, SpansPathsAndImages)
{
    BarePdev b;
    DrawingRecordStream *s = b.stream();
    GrRect bounds = {0, 0, 100, 100};
    // 2000 spans of 6 bytes are 12000, and with 24 bytes before them the record is 12024 long.
    // That is more than the first chunk can take, so the record also needs a larger chunk. A
    // length of 0 gives no record.
    std::vector<uint8_t> spans(2000 * 6, 1);
    uint8_t *span = GrRecSpans(s, spans.data(), (uint32_t)spans.size(), GR_SPANS_FIRST | GR_SPANS_LAST, &bounds);
    ASSERT_TRUE(span);
    uint32_t n;
    memcpy(&n, span + 4, 4);
    EXPECT_EQ(n, 12024u);
    EXPECT_EQ(span[2], 0x0A);
    EXPECT_EQ(GrRecSpans(s, spans.data(), 0, 0x0A, &bounds), nullptr);

    // The 24 bytes of path data follow 28 bytes of header, which makes the length of 52. The 6
    // passed in is stored as it stands at offset 24.
    uint8_t sub[4 + 8 + 12] = {1, 0, 0, 0, 16, 0, 0, 0, 32, 0, 0, 0, 0, 0, 0, 0, 48, 0, 0, 0, 64, 0, 0, 0};
    uint8_t *path = GrRecPath(s, 0, 0 | 0x08, &bounds, 6, sub, sizeof sub);
    ASSERT_TRUE(path);
    EXPECT_EQ(path[0], 0x12);
    EXPECT_EQ(path[2], 0x08);
    EXPECT_EQ(path[4], 52);
    EXPECT_EQ(path[24], 6);

    // An 8 x 2 one-bit image with a palette: rows at 62 and 66, record of 72 bytes.
    uint8_t rows[8] = {0xAA, 0, 0, 0, 0x55, 0, 0, 0};
    // Each row has one byte of pixels padded to the stride of 4. From offset 62 two rows reach to
    // 70, and two zero bytes fill the record to 72.
    uint8_t palette[6] = {0, 0, 0, 255, 255, 255};
    GrImageDesc im = {};
    im.format = 0;
    im.width = 8;
    im.height = 2;
    im.dstWidth = 8;
    im.dstHeight = 2;
    im.palette = palette;
    im.scan0 = rows;
    im.rowStride = 4;
    uint8_t *image = GrRecImageRows(s, &im);
    ASSERT_TRUE(image);
    EXPECT_EQ(image[4], 72);
    EXPECT_EQ(image[62], 0xAA);
    EXPECT_EQ(image[66], 0x55);
    EXPECT_EQ(image[70] | image[71], 0);
}

TEST(RecordBuffer, ChunksGrowAsTheRecordsNeed)
{
    BarePdev b;
    DrawingRecordStream *s = b.stream();
    // Room for records is rounded up to a multiple of 10240, and 24 bytes of chunk header are
    // added: 10241 bytes need 20480 + 24 = 20504.
    EXPECT_EQ(GrRecChunkSize(10240), 10264u);
    EXPECT_EQ(GrRecChunkSize(10241), 20504u);
    // Exactly filling the first chunk is not allowed: the record goes into a new chunk.
    ASSERT_TRUE(GrRecReserve(s, 10236));
    EXPECT_EQ(s->current, &s->first.header);
    // 4 bytes are left after the first record and 4 are asked for, so this would fit exactly; it
    // is the case that must open a new chunk.
    uint8_t *p = GrRecReserve(s, 4);
    ASSERT_TRUE(p);
    EXPECT_NE(s->current, &s->first.header);
    EXPECT_EQ(s->current->end - (uint8_t *)(s->current + 1), 10240);
    uint8_t *big = GrRecReserve(s, 10244);
    ASSERT_TRUE(big);
    EXPECT_EQ(s->current->end - (uint8_t *)(s->current + 1), 20480);
    // The count is made of the bytes reserved for records. The 4 bytes left unused at the end of
    // the first chunk are not part of it.
    EXPECT_EQ(s->pending, 10236u + 4 + 10244);
    EXPECT_EQ(s->records, 3u);
    // Giving back the unused end of a reservation rounds up to 4.
    uint8_t *r = GrRecReserve(s, 100);
    // r + 37 is where the record's data ends. The write position moves back from r + 100 to r +
    // 40, so the next record starts on a multiple of 4.
    GrRecAlignEnd(s, r + 37);
    EXPECT_EQ(s->current->write, r + 40);
}

TEST(RecordBuffer, FlushWritesChunksAsRecordBlocks)
{
    BarePdev b;
    DrawingRecordStream *s = b.stream();
    EXPECT_TRUE(GrRecFlush(s));
    EXPECT_TRUE(b.out.bytes.empty()) << "an empty stream flushes to nothing";
    GrRecPageBegin(s, 1, 2, 600, 600);
    GrRecPageEnd(s);
    ASSERT_TRUE(GrRecFlush(s));
    std::vector<JobBlock> blocks;
    ASSERT_TRUE(SplitBlocks(b.out.bytes, &blocks));
    // Both records lie in the first chunk, so they share one block; blocks follow the chunks and
    // not the records.
    EXPECT_EQ(BlockTypes(blocks), "F5");
    EXPECT_EQ(RecordOpcodes(blocks[0].payload), Hex({0x60, 0x61}));
    EXPECT_EQ(s->pending, 0u);
    // After a flush the stream starts over in the chunk that is built into it.
    EXPECT_EQ(s->head, &s->first.header);
}

TEST(RecordBuffer, MoreThanAMegabytePendingFlushesInThePage)
{
    BarePdev b;
    DrawingRecordStream *s = b.stream();
    // 1,048,576 bytes pending: taking a new chunk does not flush.
    for (uint32_t total = 0; total < GR_FLUSH_THRESHOLD; total += 8192)
        ASSERT_TRUE(GrRecReserve(s, 8192));
    EXPECT_EQ(s->pending, GR_FLUSH_THRESHOLD);
    // A chunk of 10240 bytes holds one record of 8192 and has no room for a second, so this call
    // needs a new chunk. The limit is tested at that moment, with exactly 128 * 8192 = 1048576
    // bytes pending.
    ASSERT_TRUE(GrRecReserve(s, 8192));
    EXPECT_TRUE(b.out.bytes.empty()) << "exactly 1 MB pending: a new chunk, no flush";
    // Fits into the rest of the current chunk, so no flush happens although the limit has now been
    // passed. The next call finds no room and triggers it.
    ASSERT_TRUE(GrRecReserve(s, 8));
    ASSERT_TRUE(GrRecReserve(s, 8192));
    EXPECT_FALSE(b.out.bytes.empty()) << "more than 1 MB pending and a full chunk: flushed";
    // Remembers where the output of the automatic flush ends, so that the blocks of the explicit
    // one can be split on their own.
    size_t before = b.out.bytes.size();
    ASSERT_TRUE(GrRecFlush(s));
    std::vector<JobBlock> blocks;
    std::vector<uint8_t> later(b.out.bytes.begin() + before, b.out.bytes.end());
    ASSERT_TRUE(SplitBlocks(later, &blocks));
    ASSERT_GE(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].type, 0xF5);
    EXPECT_EQ(blocks[0].payload.size(), 0u) << "the empty first chunk leads the next flush";
    EXPECT_EQ(blocks[1].payload.size(), 8192u);
}

// Blocks of the pool, newest first.
static size_t PoolBlocks(const PdevPool *pool)
{
    // The first word of each block points to the next older one, and a null pointer ends the list.
    size_t n = 0;
    for (void **link = (void **)pool->newest; link; link = (void **)*link)
        n++;
    return n;
}

TEST(RecordBuffer, ChunksOfAFlushServeTheRecordsAfterIt)
{
    BarePdev b;
    DrawingRecordStream *s = b.stream();
    // Pages of records of two sizes (a large one gets a chunk of its own size); the most pool
    // blocks seen while a page is written.
    size_t most = 0;
    // A page is 6 records of 30000 bytes and 294 of 8000, 2532000 bytes in all. That is more than
    // twice the flush threshold, so chunks are given back and taken again within the page.
    auto page = [&](uint8_t mark) {
        for (uint32_t i = 0; i < 300; i++) {
            uint8_t *p = GrRecReserve(s, i % 50 == 0 ? 30000 : 8000);
            if (!p)
                return false;
            // One byte per record is set and the rest is left as it was, which is why the pages
            // are compared below by block lengths and not by content.
            p[0] = mark;
            most = std::max(most, PoolBlocks(b.pdev->pool));
        }
        return GrRecFlush(s) != FALSE;
    };
    ASSERT_TRUE(page(1));
    size_t blocks = PoolBlocks(b.pdev->pool), bytes = b.out.bytes.size();
    std::vector<uint8_t> first(b.out.bytes);
    EXPECT_GT(s->flushes, 2u) << "flushed within the page too";
    // Starts again from 0 so that the peak measured below belongs to the pages after the first,
    // which had to fill the pool.
    most = 0;
    for (uint8_t mark = 2; mark < 6; mark++)
        ASSERT_TRUE(page(mark));
    EXPECT_LE(most, blocks) << "the pages after the first take no new pool block";
    EXPECT_LE(s->spareBytes, GR_SPARE_LIMIT);
    // Every page is written alike: same blocks, same lengths.
    ASSERT_EQ(b.out.bytes.size(), 5 * bytes);
    std::vector<JobBlock> one, last;
    ASSERT_TRUE(SplitBlocks(first, &one));
    ASSERT_TRUE(SplitBlocks(std::vector<uint8_t>(b.out.bytes.end() - (long)bytes, b.out.bytes.end()), &last));
    ASSERT_EQ(one.size(), last.size());
    for (size_t i = 0; i < one.size(); i++)
        EXPECT_EQ(one[i].payload.size(), last[i].payload.size()) << i;
}

TEST(RecordBuffer, WritesGoOutInPiecesAndFailuresStick)
{
    {
        // 10000 bytes leave as two pieces of 4096 and a rest of 1808. Each part of this test has a
        // fresh BarePdev, so an error flag set in one can't show up in the next.
        BarePdev b;
        std::vector<uint8_t> data(10000, 7);
        ASSERT_TRUE(GrRecWrite(b.stream(), data.data(), 10000));
        EXPECT_EQ(b.out.pieces, (std::vector<uint32_t>{4096, 4096, 1808}));
    }
    {
        BarePdev b;
        // A piece that goes out short is a failure like one that is refused: the write returns
        // false and the job's error flag is set.
        b.out.shortBy = 1;
        uint8_t data[4096] = {};
        EXPECT_FALSE(GrRecWrite(b.stream(), data, 4096));
        EXPECT_TRUE(b.pdev->jobFlags & GR_JOB_WRITE_ERROR);
    }
    {
        BarePdev b;
        // 5000 bytes need two pieces, so the first succeeds and the second fails. An error partway
        // through has to fail the whole write.
        b.out.failAfter = 1;
        std::vector<uint8_t> data(5000, 1);
        EXPECT_FALSE(GrRecWrite(b.stream(), data.data(), 5000));
        EXPECT_TRUE(b.pdev->jobFlags & GR_JOB_WRITE_ERROR);
    }
    {
        // No output bound: nothing can be delivered, so the write fails instead of dropping.
        BarePdev b;
        b.pdev->stream.write = NULL;
        uint8_t data[10] = {};
        EXPECT_FALSE(GrRecWrite(b.stream(), data, 10));
        EXPECT_TRUE(b.pdev->jobFlags & GR_JOB_WRITE_ERROR);
    }
}

TEST(RecordBuffer, PassThroughFirstPageRecordsNeverLeave)
{
    BarePdev b;
    b.pdev->passThrough = 1;
    b.pdev->pageCount = 1;
    GrRecPageBegin(b.stream(), 1, 1, 600, 600);
    // The flush reports success and empties the stream although nothing is written. The pending
    // count must drop to 0, or the records of page 1 would go out with page 2.
    ASSERT_TRUE(GrRecFlush(b.stream()));
    EXPECT_TRUE(b.out.bytes.empty());
    EXPECT_EQ(b.stream()->pending, 0u);
    b.pdev->pageCount = 2;
    GrRecPageBegin(b.stream(), 1, 1, 600, 600);
    ASSERT_TRUE(GrRecFlush(b.stream()));
    // An 8-byte block header and the 16-byte page-begin record.
    EXPECT_EQ(b.out.bytes.size(), 8u + 16);
    uint8_t raw[3] = {'A', 'B', 'C'};
    GrRecPageEnd(b.stream());
    ASSERT_TRUE(GrEscPassThrough(b.stream(), raw, 3));
    // The waiting page-end record goes first as a block of 8 + 4 bytes, and the three raw bytes
    // follow without a header, which keeps the order of the calls.
    EXPECT_EQ(b.out.bytes.size(), 24u + 12 + 3) << "records flushed first, then the bytes unframed";
}

// Templates are called with a null buffer to learn the length and then with a buffer to be filled.
// This one passes the first call and fails the second, the point at which a header could already
// have been written.
static int32_t FailingTemplate(DriverContext *, int32_t, char *buffer, int32_t *length)
{
    *length = 5;
    return buffer ? -1 : 1;
}

// Reports 5 bytes but copies 6, the last being the closing zero, so the buffer must have room for
// one byte more than the reported length.
static int32_t HelloTemplate(DriverContext *, int32_t, char *buffer, int32_t *length)
{
    *length = 5;
    if (buffer)
        memcpy(buffer, "hello", 6);
    return 0;
}

TEST(RecordBuffer, TextBlocksFrameTheirTemplate)
{
    BarePdev b;
    ASSERT_TRUE(GrRecSendTextBlock(b.stream(), NULL, GR_BLOCK_PAGE_HEADER, HelloTemplate));
    // The block type and three zero bytes, then the length 5 in 32 bits, then the text without its
    // closing zero. The 5 bytes are not padded.
    EXPECT_EQ(b.out.bytes, Hex({0xF4, 0, 0, 0, 5, 0, 0, 0, 'h', 'e', 'l', 'l', 'o'}));
    EXPECT_FALSE(GrRecSendTextBlock(b.stream(), NULL, GR_BLOCK_PAGE_HEADER, FailingTemplate));
    EXPECT_EQ(b.out.bytes.size(), 13u) << "a failing template writes nothing of its block";
}

// Frees the middle one of three blocks, which makes the pool join its two neighbours, and then
// checks the links by hand.
TEST(Pool, BlocksAreFreedSinglyOrAllAtOnce)
{
    PdevPool *pool = GrPoolCreate();
    ASSERT_TRUE(pool);
    void *a = GrPoolAlloc(pool, 10);
    void *b = GrPoolAlloc(pool, 20);
    void *c = GrPoolAlloc(pool, 30);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ((uintptr_t)a % 16, 0u);
    GrPoolFree(pool, b);
    int unknown;
    GrPoolFree(pool, &unknown);   // not the pool's: left alone
    GrPoolFree(pool, b);          // already gone: nothing happens
    void **link = (void **)pool->newest;
    ASSERT_TRUE(link);
    // Two pointers stand before the memory handed out, so link + 2 is the address that GrPoolAlloc
    // returned. The newest block comes first: c, then a.
    EXPECT_EQ((void *)(link + 2), c);
    EXPECT_EQ((void *)((void **)*link + 2), a) << "c now links to a";
    // Releases a and c, which are still in the list, so blocks need not be freed one by one before
    // it.
    GrPoolDestroy(pool);
    GrPoolDestroy(NULL);
    EXPECT_EQ(GrPoolAlloc(NULL, 4), nullptr);
}
