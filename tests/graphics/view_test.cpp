// The job viewer: listing, unknown records, rendering and the PNG writer.
#include "gr_test_support.h"
#include "view_job.h"
#include <gtest/gtest.h>
#include <string.h>
#include <zlib.h>

// A job of one page built with the record builders: header texts, a colour, a filled
// rectangle and whatever extra bytes the test appends to the records.
static std::vector<uint8_t> SmallJob(const std::vector<uint8_t> &extra)
{
    BarePdev b;
    DrawingRecordStream *s = b.stream();
    const char header[] = "\x1b%-12345X@PJL\r\n";
    // The block header carries the payload length up front, so it must match the bytes written
    // next. The minus 1 leaves out the string's terminating zero.
    GrRecWriteBlockHeader(s, GR_BLOCK_JOB_TEXT, sizeof header - 1);
    GrRecWrite(s, header, sizeof header - 1);
    GrRecWriteBlockHeader(s, GR_BLOCK_PAGE_HEADER, 0);
    GrRecWriteBlockHeader(s, GR_BLOCK_PAGE_MARKER, 0);
    GrRecPageBegin(s, 100, 50, 600, 600);
    ColorState red = {};
    // Colours hold red in the low byte, so 0x0000FF is red; the listing prints it in RGB order as
    // FF0000.
    red.fore = 0x0000FF;
    GrRecColor(s, &red);
    GrRect r = {10, 10, 20, 30};
    GrRecRect(s, &r, NULL, GR_RECT_FILL);
    // The extra bytes land between the rectangle and the page end record, so a decoder meets them
    // in mid-stream.
    if (!extra.empty())
        memcpy(GrRecReserve(s, (uint32_t)extra.size()), extra.data(), extra.size());
    GrRecPageEnd(s);
    GrRecFlush(s);
    GrRecWriteBlockHeader(s, GR_BLOCK_PAGE_TRAILER, 1);
    GrRecWrite(s, "\x0c", 1);
    return b.out.bytes;
}

TEST(JobViewer, ListsBlocksTextsAndRecords)
{
    ViewJob job;
    ASSERT_TRUE(ViewReadJob(SmallJob({}), &job));
    ASSERT_EQ(job.pages.size(), 1u);
    std::string listing = ViewListJob(job);
    // Each fragment is searched for on its own, so the order within the listing is not checked.
    // Control bytes appear escaped: 1B as <1B>, the line end as \r\n.
    for (const char *want : {"block F3 job text", "<1B>%-12345X@PJL\\r\\n", "block F4 page header", "block F0 page marker",
                             "block F5 drawing records", "block F1 page trailer", "page begin 100x50 at 600x600 dpi",
                             "colour flags 01 fore FF0000", "rectangle fill (10,10)-(20,30)", "page end"})
        EXPECT_NE(listing.find(want), std::string::npos) << want << "\n" << listing;
}

TEST(JobViewer, UnknownRecordsAndBrokenBlocksAreShown)
{
    ViewJob job;
    ASSERT_TRUE(ViewReadJob(SmallJob({0x7E, 1, 2, 3}), &job));
    std::string listing = ViewListJob(job);
    // An unknown record has no known length, so decoding stops there and the rest is dumped: the 4
    // extra bytes plus the 4 that follow them, starting with 61, make 8.
    EXPECT_NE(listing.find("7E  unknown record, 8 bytes left undecoded: 7E 01 02 03 61"), std::string::npos) << listing;

    std::vector<uint8_t> bytes = SmallJob({});
    // A block header is 8 bytes: the type, three zero bytes, then a little-endian 32-bit length.
    // This block is well formed with 4 payload bytes; the next claims 255 but has 1.
    bytes.push_back(0xF9);
    bytes.insert(bytes.end(), {0, 0, 0, 4, 0, 0, 0, 'a', 'b', 'c', 'd'});
    bytes.insert(bytes.end(), {0xF5, 0, 0, 0, 0xFF, 0, 0, 0, 1});
    ViewJob broken;
    // Reading reports failure, yet the job keeps what was found so that it can still be listed.
    EXPECT_FALSE(ViewReadJob(bytes, &broken));
    listing = ViewListJob(broken);
    EXPECT_NE(listing.find("block F9 of an unknown type, 4 bytes"), std::string::npos) << listing;
    EXPECT_NE(listing.find("claims 255 bytes, only 1 follow"), std::string::npos) << listing;
}

TEST(JobViewer, RendersThePageIntoAPng)
{
    ViewJob job;
    ASSERT_TRUE(ViewReadJob(SmallJob({}), &job));
    ViewPicture pic;
    // Starting at -1 shows that the renderer really stored the 0.
    int skipped = -1;
    ASSERT_TRUE(ViewRenderPage(job.pages[0].records, 1, &pic, &skipped));
    EXPECT_EQ(skipped, 0);
    ASSERT_EQ(pic.width, 100);
    ASSERT_EQ(pic.height, 50);
    auto px = [&](int x, int y) { return std::vector<uint8_t>(&pic.rgb[(y * 100 + x) * 3], &pic.rgb[(y * 100 + x) * 3 + 3]); };
    EXPECT_EQ(px(15, 20), (std::vector<uint8_t>{255, 0, 0}));
    EXPECT_EQ(px(20, 20), (std::vector<uint8_t>{255, 255, 255})) << "right edge is exclusive";
    EXPECT_EQ(px(0, 0), (std::vector<uint8_t>{255, 255, 255}));

    std::vector<uint8_t> png = ViewEncodePng(pic);
    // 8 signature bytes, 25 for the IHDR chunk (length 4, type 4, data 13, CRC 4) and 12 for an
    // empty IEND chunk.
    ASSERT_GT(png.size(), 8u + 25 + 12);
    EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    // Width and height are big-endian at offsets 16 and 20, so their low bytes are at 19 and 23.
    EXPECT_EQ(png[19], 100);
    EXPECT_EQ(png[23], 50);
    // The IDAT chunk is one zlib stream of the rows: filter byte 0, then the pixels; a page of
    // few colours packs into a fraction of its raw size.
    size_t idat = 8 + 25;
    EXPECT_EQ(std::string(png.begin() + (long)idat + 4, png.begin() + (long)idat + 8), "IDAT");
    uint32_t zlen = (uint32_t)png[idat] << 24 | png[idat + 1] << 16 | png[idat + 2] << 8 | png[idat + 3];
    // A row takes 1 + 100 * 3 = 301 bytes, so 50 rows make 15050 and the limit is 1505.
    EXPECT_LT(zlen, 50u * 301 / 10);
    // The 16 spare bytes let a slightly overlong stream unpack, so the length check below can
    // report it.
    std::vector<uint8_t> rows(50 * 301 + 16);
    uLongf rowsLen = (uLongf)rows.size();
    ASSERT_EQ(uncompress(rows.data(), &rowsLen, &png[idat + 8], zlen), Z_OK);
    ASSERT_EQ(rowsLen, 50u * 301);
    EXPECT_EQ(rows[20 * 301], 0);
    // Row 20 starts at 6020; skipping the filter byte and 15 pixels gives 6066.
    EXPECT_EQ(rows[20 * 301 + 1 + 15 * 3], 255) << "red of a red pixel";
    EXPECT_EQ(rows[20 * 301 + 1 + 15 * 3 + 1], 0) << "green of a red pixel";
    EXPECT_EQ(rows[20 * 301 + 1 + 20 * 3 + 1], 255) << "white beside it";
    EXPECT_EQ(std::string(png.end() - 8, png.end() - 4), "IEND");
}

TEST(JobViewer, RendersBrushesClipsAndRasterOperations)
{
    BarePdev b;
    DrawingRecordStream *s = b.stream();
    GrRecWriteBlockHeader(s, GR_BLOCK_PAGE_HEADER, 0);
    GrRecPageBegin(s, 64, 64, 600, 600);
    // Columns 0-7 of every 16 set: red where set, blue where not (opaque background).
    uint8_t pattern[GR_BRUSH_MONO_BYTES];
    // The 128 bytes form 32 rows of 4, so alternating FF and 00 lines up into vertical stripes:
    // column 3 falls in a set byte, column 12 in a clear one.
    for (int i = 0; i < GR_BRUSH_MONO_BYTES; i++)
        pattern[i] = i % 2 ? 0x00 : 0xFF;
    RealizedBrush mono = {GR_BRUSH_MONO, 0, 0, 1, 32, 0, pattern};
    GrRecBrushPattern(s, &mono);
    ColorState c = {};
    c.backMode = 2;
    c.fore = 0x0000FF;
    c.back = 0xFF0000;
    GrRecColor(s, &c);
    GrRect all = {0, 0, 64, 32};
    GrRecRect(s, &all, NULL, GR_RECT_FILL);
    // A solid green fill clipped to a rectangle, then inverted outside any clip.
    RealizedBrush solid = {};
    GrRecBrushPattern(s, &solid);
    c.fore = 0x00FF00;
    c.backMode = 1;
    GrRecColor(s, &c);
    GrRect clip = {0, 40, 10, 50};
    GrRecClipRect(s, &clip);
    GrRect lower = {0, 32, 64, 64};
    GrRecRect(s, &lower, NULL, GR_RECT_FILL);
    // The corner lies outside the clip, so without this reset the inversion would leave it white.
    GrRecClipReset(s);
    // Raster operation 0x55 inverts the destination and ignores the brush, so the green still
    // selected has no effect.
    GrRecRop3(s, 0x55);
    GrRect corner = {60, 60, 64, 64};
    GrRecRect(s, &corner, NULL, GR_RECT_FILL);
    GrRecPageEnd(s);
    GrRecFlush(s);
    ViewJob job;
    ASSERT_TRUE(ViewReadJob(b.out.bytes, &job));
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_NE(ViewListJob(job).find("brush flags 80 1-bit pattern size 32 data 128"), std::string::npos);
    ViewPicture pic;
    int skipped = -1;
    ASSERT_TRUE(ViewRenderPage(job.pages[0].records, 1, &pic, &skipped));
    EXPECT_EQ(skipped, 0);
    auto px = [&](int x, int y) { return std::vector<uint8_t>(&pic.rgb[(y * 64 + x) * 3], &pic.rgb[(y * 64 + x) * 3 + 3]); };
    EXPECT_EQ(px(3, 5), (std::vector<uint8_t>{255, 0, 0})) << "pattern bit set: the fore colour";
    EXPECT_EQ(px(12, 5), (std::vector<uint8_t>{0, 0, 255})) << "pattern bit clear: the background colour";
    EXPECT_EQ(px(5, 45), (std::vector<uint8_t>{0, 255, 0})) << "inside the clip";
    EXPECT_EQ(px(20, 45), (std::vector<uint8_t>{255, 255, 255})) << "outside the clip";
    EXPECT_EQ(px(62, 62), (std::vector<uint8_t>{0, 0, 0})) << "white inverted";
}
