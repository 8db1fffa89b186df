// Drawing hooks through our engine: drawing state sent only on change, line attributes and dash
// patterns, paths, bit-block fills and span lists, images, brushes and colour transforms. Each
// test draws on a page of the test queue, reads the job file back with the viewer's reader and
// compares the page's records with bytes worked out by hand.
#include "gr_test_support.h"
#include "gr_draw.h"
#include "gr_img.h"
#include "gr_eng.h"
#include "novx_engine.h"
#include "novx_queue_test.h"
#include "view_job.h"
#include "itm_ids.h"
#include <gtest/gtest.h>
#include <icm.h>
#include <math.h>
#include <string.h>

typedef std::vector<uint8_t> Bytes;

// LCS_sRGB ("sRGB"), written out: the header spells it as a multi-character constant.
static const LCSCSTYPE kSrgb = 0x73524742;

// Fields in a record need not lie on a 4-byte boundary of the buffer, so they are copied out
// rather than read through a cast pointer. The result is in the machine's own order, little-endian
// here.
static uint32_t Rd32(const uint8_t *p) { uint32_t v; memcpy(&v, p, 4); return v; }
static uint16_t Rd16(const uint8_t *p) { uint16_t v; memcpy(&v, p, 2); return v; }

// A page's records one by one (the page begin and page end records included).
static std::vector<Bytes> SplitRecords(const Bytes &r)
{
    std::vector<Bytes> out;
    size_t at = 0;
    // A record is at least four bytes long, so a shorter rest ends the walk.
    while (at + 4 <= r.size()) {
        const uint8_t *p = &r[at];
        uint32_t n;
        // There is no common place for the length: it depends on the opcode. Some records have a
        // fixed size, some hold it in a byte or a 16-bit field, and the others have a 32-bit
        // length at offset 4.
        switch (p[0]) {
        case 0x30: n = p[1]; break;
        case 0x31: case 0x32: case 0x34: case 0x35: case 0x37: case 0x61: n = 4; break;
        case 0x33: case 0x36: n = 8; break;
        // The field counts the pattern bytes after a 6-byte header, and the record is padded to a
        // multiple of 4. A pattern of 128 bytes gives (128 + 9) & ~3 = 136, and a solid brush with
        // 0 gives 8.
        case 0x40: n = ((uint32_t)Rd16(p + 4) + 9) & ~3u; break;
        case 0x50: case 0x56: n = Rd16(p + 14); break;
        case 0x60: n = 16; break;
        default: n = Rd32(p + 4); break;
        }
        // A length below 4 would stop the walk from moving on, and one past the end would read
        // outside the buffer. Either way the records found so far are returned and the rest is
        // dropped.
        if (n < 4 || at + n > r.size())
            break;
        out.push_back(Bytes(p, p + n));
        at += n;
    }
    return out;
}

static std::string Opcodes(const std::vector<Bytes> &recs)
{
    // One string such as "30 31 10" lets a test compare the kinds, the number and the order of the
    // records in one step, and a failure prints the whole sequence.
    std::string s;
    char hex[4];
    for (const Bytes &b : recs) {
        snprintf(hex, sizeof hex, "%02X", b[0]);
        if (!s.empty())
            s += ' ';
        s += hex;
    }
    return s;
}

static std::vector<Bytes> OfOpcode(const std::vector<Bytes> &recs, uint8_t op)
{
    std::vector<Bytes> out;
    for (const Bytes &b : recs)
        if (b[0] == op)
            out.push_back(b);
    return out;
}

// Builds the expected 32-bit fields low byte first, as the job file holds them: 160 becomes A0 00
// 00 00.
static Bytes Le32(std::initializer_list<uint32_t> values)
{
    Bytes b;
    for (uint32_t v : values)
        for (int i = 0; i < 4; i++)
            b.push_back((uint8_t)(v >> (8 * i)));
    return b;
}

// Without a transform the helper makes an identity one for the call and deletes it afterwards. A
// transform passed in stays the caller's. The mix 0x0D0D is R2_COPYPEN for both foreground and
// background.
static BOOL Stroke(SURFOBJ *so, PATHOBJ *path, CLIPOBJ *clip, BRUSHOBJ *pen, LINEATTRS *line, XFORMOBJ *xform = nullptr)
{
    POINTL origin = {0, 0};
    XFORMOBJ *identity = xform ? xform : NovxEngCreateXform(NULL);
    BOOL r = DrvStrokePath(so, path, clip, identity, pen, &origin, line, 0x0D0D);
    if (!xform)
        NovxEngDeleteObject(identity);
    return r;
}

// The defaults are an opaque copy mix and the alternate fill rule; tests pass other values where
// the mix or the winding rule matters.
static BOOL Fill(SURFOBJ *so, PATHOBJ *path, CLIPOBJ *clip, BRUSHOBJ *brush, MIX mix = 0x0D0D, FLONG options = FP_ALTERNATEMODE)
{
    POINTL origin = {0, 0};
    return DrvFillPath(so, path, clip, brush, &origin, mix, options);
}

static BOOL Blt(SURFOBJ *dst, SURFOBJ *src, SURFOBJ *mask, CLIPOBJ *clip, XLATEOBJ *xlate, RECTL rect, BRUSHOBJ *brush,
                ROP4 rop4)
{
    POINTL origin = {0, 0}, zero = {0, 0};
    // The source and mask origins are passed only when there is a source or a mask. The rectangle
    // is this function's own copy, so the hook gets the address of something the test does not
    // share.
    return DrvBitBlt(dst, src, mask, clip, xlate, &rect, src ? &zero : NULL, mask ? &zero : NULL, brush, &origin, rop4);
}

static LINEATTRS Cosmetic()
{
    LINEATTRS l = {};
    // The width is a union: an integer for cosmetic lines and a float for geometric ones. The
    // member written here has to agree with the flags in fl.
    l.elWidth.l = 1;
    l.eMiterLimit = 10.0f;
    return l;
}

static LINEATTRS Geometric(float width)
{
    LINEATTRS l = {};
    // LA_GEOMETRIC must go with the float width below, since it tells the reader of this structure
    // which member of the union holds the value.
    l.fl = LA_GEOMETRIC;
    l.elWidth.e = width;
    l.iJoin = JOIN_MITER;
    l.iEndCap = ENDCAP_BUTT;
    l.eMiterLimit = 4.0f;
    return l;
}

// A bitmap of the engine with rows filled by the caller (top row first).
struct Bitmap {
    // The surface belongs to this object and is deleted with it, so a Bitmap must outlive the
    // drawing calls that use so.
    HSURF handle = nullptr;
    SURFOBJ *so = nullptr;
    Bitmap(LONG w, LONG h, ULONG format, bool topDown = true)
    {
        SIZEL size = {w, h};
        handle = (HSURF)g_grEng.EngCreateBitmap(size, 0, format, topDown ? BMF_TOPDOWN : 0, NULL);
        so = g_grEng.EngLockSurface(handle);
    }
    ~Bitmap() { g_grEng.EngDeleteSurface(handle); }
    // pvScan0 is the top row and lDelta is signed, so the same formula serves bitmaps stored top
    // down and bottom up. The product is made pointer-wide before it is added.
    uint8_t *Row(LONG y) { return (uint8_t *)so->pvScan0 + (LONG_PTR)so->lDelta * y; }
    // Stores the low three bytes of the value, lowest first. 0xFF0000 is written as 00 00 FF, that
    // is blue 0, green 0 and red 255.
    void Fill24(uint32_t bgr)
    {
        for (LONG y = 0; y < so->sizlBitmap.cy; y++)
            for (LONG x = 0; x < so->sizlBitmap.cx; x++)
                memcpy(Row(y) + 3 * x, &bgr, 3);
    }
};

// A page job on the test queue with the graphics code linked into the test program.
struct DrawJob : NovxQueueTest {
    // The device is owned by the fixture until Finish or TearDown closes it. so and pdev are
    // borrowed from it and must not be used after that.
    NovxEngDevice *dev = nullptr;
    SURFOBJ *so = nullptr;
    PdevState *pdev = nullptr;
    std::wstring file;
    // Filled by Finish: one entry per page, each a list of whole records. Before Finish it is
    // empty.
    std::vector<std::vector<Bytes>> pages;

    // An ASSERT here leaves only this function, not the test that called it. That is why each test
    // checks HasFatalFailure right after Open.
    void Open(const std::map<uint16_t, uint32_t> &items = {})
    {
        GrSetModule(GetModuleHandleW(NULL));
        // The overrides are in force just while the device is opened. They are cleared before the
        // ASSERT below, so a failed open cannot pass them on to the next test.
        TestSetItemOverrides(items);
        dev = NovxEngOpenWith(kNovxTestPrinter, NULL, TestEnableDriver);
        TestSetItemOverrides({});
        ASSERT_TRUE(dev);
        pdev = (PdevState *)NovxEngGetPdev(dev);
        so = NovxEngGetSurface(dev);
        // The file is named after the running test, so tests do not overwrite each other's jobs.
        file = NovxOutputDir() + L"\\draw_" +
               std::wstring(testing::UnitTest::GetInstance()->current_test_info()->name(),
                            testing::UnitTest::GetInstance()->current_test_info()->name() +
                                strlen(testing::UnitTest::GetInstance()->current_test_info()->name())) +
               L".job";
        ASSERT_TRUE(NovxEngStartDoc(dev, L"drawing", file.c_str()));
        ASSERT_TRUE(NovxEngStartPage(dev));
    }
    void NextPage()
    {
        ASSERT_TRUE(NovxEngEndPage(dev));
        ASSERT_TRUE(NovxEngStartPage(dev));
    }
    // Ends the job and reads its pages' records, without the page begin and end records.
    void Finish()
    {
        EXPECT_TRUE(NovxEngEndPage(dev));
        EXPECT_TRUE(NovxEngEndDoc(dev));
        // The device is closed before the file is read, and the pointer is cleared so that
        // TearDown does not close it a second time.
        NovxEngClose(dev);
        dev = nullptr;
        ViewJob job;
        ASSERT_TRUE(ViewReadJob(ReadWholeFile(file), &job)) << job.problems;
        for (const ViewPage &page : job.pages) {
            std::vector<Bytes> recs = SplitRecords(page.records);
            // The page begin record 0x60 and page end record 0x61 are removed if present, so index
            // 0 in a test is the first record that drawing produced.
            if (!recs.empty() && recs.front()[0] == 0x60)
                recs.erase(recs.begin());
            if (!recs.empty() && recs.back()[0] == 0x61)
                recs.pop_back();
            pages.push_back(recs);
        }
    }
    void TearDown() override
    {
        // Reached with an open device when a test is skipped or stops early, before it could call
        // Finish.
        if (dev) {
            NovxEngEndDoc(dev);
            NovxEngClose(dev);
        }
        NovxQueueTest::TearDown();
    }
};

// ---- tables of the drawing state ---------------------------------------------------------------

TEST(DrawTables, RasterOperationsAndMixes)
{
    // Black is 0xFF and white 0x00 in this table, the opposite of GDI's own BLACKNESS and
    // WHITENESS codes.
    EXPECT_EQ(GrRecMixToRop3(R2_BLACK), 0xFF);
    EXPECT_EQ(GrRecMixToRop3(R2_WHITE), 0x00);
    EXPECT_EQ(GrRecMixToRop3(R2_COPYPEN), 0xCC);
    // GDI's mixes run from 1 to 16. The values just outside at either end, 0 and 17, fall back to
    // plain copying, 0xCC.
    EXPECT_EQ(GrRecMixToRop3(0), 0xCC);
    EXPECT_EQ(GrRecMixToRop3(17), 0xCC);
    EXPECT_EQ(GrImgRop3ToMix(0xF0), 13);
    EXPECT_EQ(GrImgRop3ToMix(0x55), 6);
    EXPECT_EQ(GrImgRop3ToMix(0xCC), 0) << "a ROP3 that uses the source";
    // Each byte is translated on its own: 0xF0 in the low byte becomes 0x0D, copy pen, and 0xAA in
    // the high byte becomes 0x0B, leave the destination.
    EXPECT_EQ(GrImgClassifyRop(0xAAF0), 0x0B0Du);
    // A full raster operation code keeps its ROP3 in bits 16 to 23, so 0xCC0020 gives 0xCC.
    EXPECT_EQ(GrImgRop4ToRop3(0xCC0020), 0xCC);
    EXPECT_EQ(GrImgRop4ToRop3(SRCPAINT), 0xEE);
    EXPECT_EQ(GrImgRop4ToRop3(SRCAND), 0x88);
    BarePdev b;
    ColorState c = {};
    // The background half of the mix sets the background mode: 0x0D gives 2, opaque, and 0x0B,
    // which leaves the destination alone, gives 1, transparent. The last argument goes straight
    // into thirdFlag.
    GrDrawMixToRop(b.pdev, 0x0D0D, &c, 0);
    EXPECT_EQ(c.backMode, 2);
    EXPECT_EQ(c.foreMix, 13);
    GrDrawMixToRop(b.pdev, 0x0B0D, &c, 1);
    EXPECT_EQ(c.backMode, 1);
    EXPECT_EQ(c.thirdFlag, 1);
    EXPECT_EQ(GrDrawSwapRgb(0x112233), 0x332211u);
    // Rows are rounded up to 4 bytes: 33 one-bit pixels need 5 bytes and take 8, five 24-bit
    // pixels need 15 and take 16, three 32-bit pixels fill 12 exactly.
    EXPECT_EQ(GrImgStride(BMF_1BPP, 33), 8u);
    EXPECT_EQ(GrImgStride(BMF_24BPP, 5), 16u);
    EXPECT_EQ(GrImgStride(BMF_32BPP, 3), 12u);
}

TEST(DrawTables, Geometry)
{
    // Sines are integers scaled by 16384, so one half is 8192. The sine of 21 degrees comes to
    // about 5871.5 and is held as 5871.
    EXPECT_EQ(GrGeoSin(30), 8192);
    EXPECT_EQ(GrGeoSin(210), -8192);
    EXPECT_EQ(GrGeoSin(21), 5871);
    EXPECT_EQ(GrGeoCos(0), 16384);
    EXPECT_EQ(GrGeoCos(90), 0);
    EXPECT_EQ(GrGeoCos(180), -16384);
    // The arguments are x, then y, and the result is in whole degrees over all four quadrants.
    // (1000, 577) has a slope of 0.577 and gives 30; both signs reversed give -150.
    EXPECT_EQ(GrGeoAtan(10, 10), 45);
    EXPECT_EQ(GrGeoAtan(0, -5), -90);
    EXPECT_EQ(GrGeoAtan(-3, 0), 180);
    EXPECT_EQ(GrGeoAtan(-10, 10), 135);
    EXPECT_EQ(GrGeoAtan(1000, 577), 30);
    EXPECT_EQ(GrGeoAtan(-1000, -577), -150);
    // The product is cut towards zero, not rounded: 1.9 becomes 1 and -1.9 becomes -1.
    EXPECT_EQ(GrGeoMulFloat(1.9f, 1), 1);
    EXPECT_EQ(GrGeoMulFloat(-1.9f, 1), -1);
}

// ---- line attributes -----------------------------------------------------------------------------

struct LineCase {
    const char *name;
    LINEATTRS line;
    std::vector<LONG> style;      // cosmetic entries
    uint16_t resolution;
    XFORML xform;                 // eM11 0: identity
    // Where FALSE is expected the fields after this one are left out of the table and are not
    // compared.
    BOOL result;
    uint16_t width, unit, join, cap, phase;
    // The miter limit is expected in 1/256 units: 10 is 2560 and 4 is 1024. The dash is a mask of
    // 32 bits, where all ones means a solid line.
    uint32_t miter, dash;
};

TEST(LineAttributes, ConvertedAsThePrinterDrawsThem)
{
    XFORML none = {};
    // Sine and cosine of 45 degrees, for a rotation that leaves lengths as they are.
    const float r45 = (float)sqrt(0.5);
    LINEATTRS styled = Cosmetic();
    styled.fl = LA_STYLED;
    LINEATTRS huge = Geometric(1);
    // Far beyond the range of the record. The expected 8388352 is 32767 * 256, the cap, and the
    // limit of 0.5 below is raised to 1, which is 256.
    huge.eMiterLimit = 1e6f;
    LINEATTRS tiny = Geometric(1);
    tiny.eMiterLimit = 0.5f;
    LINEATTRS gap = styled;
    gap.fl |= LA_STARTGAP;
    // One style unit is 12 pixels at 600 dpi. The style 4 4 is then 96 pixels long, which 32 bits
    // cover at 3 pixels a bit: sixteen ones and sixteen zeros, 0xFFFF0000. At 50 dpi a unit is one
    // pixel, so 1 1 alternates bit by bit.
    std::vector<LineCase> cases = {
        {"cosmetic solid", Cosmetic(), {}, 600, none, TRUE, 1, 1, 0, 0, 0, 2560, 0xFFFFFFFF},
        {"thin geometric", Geometric(0.4f), {}, 600, none, TRUE, 1, 1, 2, 1, 0, 1024, 0xFFFFFFFF},
        {"uniform scale 2", Geometric(3), {}, 600, {2, 0, 0, 2, 0, 0}, TRUE, 6, 1, 2, 1, 0, 1024, 0xFFFFFFFF},
        {"scale 2 by 1", Geometric(3), {}, 600, {2, 0, 0, 1, 0, 0}, FALSE},
        {"rotated 45 degrees keeps its width", Geometric(4), {}, 600, {r45, r45, -r45, r45, 0, 0}, TRUE, 4, 1, 2, 1, 0, 1024,
         0xFFFFFFFF},
        {"rotated 90 degrees keeps its width", Geometric(4), {}, 600, {0, 1, -1, 0, 0, 0}, TRUE, 4, 1, 2, 1, 0, 1024,
         0xFFFFFFFF},
        {"sheared", Geometric(4), {}, 600, {1, 0, 1, 1, 0, 0}, FALSE},
        {"miter limit capped", huge, {}, 600, none, TRUE, 1, 1, 2, 1, 0, 8388352, 0xFFFFFFFF},
        {"miter limit raised", tiny, {}, 600, none, TRUE, 1, 1, 2, 1, 0, 256, 0xFFFFFFFF},
        {"style 4 4 at 600 dpi", styled, {4, 4}, 600, none, TRUE, 1, 3, 0, 0, 0, 2560, 0xFFFF0000},
        {"style 1 1 at 50 dpi", styled, {1, 1}, 50, none, TRUE, 1, 1, 0, 0, 0, 2560, 0xAAAAAAAA},
        {"style 3 0 2 at 50 dpi", styled, {3, 0, 2}, 50, none, TRUE, 1, 1, 0, 0, 0, 2560, 0xF1C3398C},
        {"one style entry stays solid", styled, {5}, 600, none, TRUE, 1, 1, 0, 0, 0, 2560, 0xFFFFFFFF},
        {"start gap", gap, {2, 4, 4}, 600, none, TRUE, 1, 3, 0, 0, 0, 2560, 0xFFFF0000},
    };
    // Set apart because it is worked out and not written as a plain number: 2 * 32 is 64, and 64 /
    // 96 in integers is 0.
    cases.back().phase = 2 * 32 / 96;
    BarePdev b;
    // No device is opened in this test, so the engine services that the graphics code calls are
    // bound by hand.
    GrEngBind();
    for (LineCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FLOAT_LONG> style(c.style.size());
        for (size_t i = 0; i < c.style.size(); i++)
            style[i].l = c.style[i];
        c.line.cstyle = (ULONG)style.size();
        // The line points into the vector, which lives until the end of this round of the loop and
        // so outlasts the call.
        c.line.pstyle = style.empty() ? NULL : style.data();
        if (c.line.fl & LA_STYLED)
            c.line.eMiterLimit = 10.0f;
        b.pdev->resolution = c.resolution;
        // Both eM11 and eM12 must be 0 to mean identity. A rotation by 90 degrees also has eM11 0
        // but eM12 1, and it has to be passed on as a real transform.
        XFORMOBJ *x = NovxEngCreateXform(c.xform.eM11 == 0 && c.xform.eM12 == 0 ? NULL : &c.xform);
        LineState ls;
        // Starts at a value the function does not use, so the comparison below shows that it was
        // written even when the conversion fails.
        int geometric = -1;
        BOOL r = GrDrawLineAttrs(b.pdev, &c.line, 0x123456, x, &ls, &geometric);
        NovxEngDeleteObject(x);
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(geometric, (c.line.fl & LA_GEOMETRIC) ? 1 : 0);
        // A refused line has no attributes to compare, so the state is looked at only after
        // success.
        if (!r || !c.result)
            continue;
        EXPECT_EQ(ls.width, c.width);
        EXPECT_EQ(ls.dashUnit, c.unit);
        EXPECT_EQ(ls.join, c.join);
        EXPECT_EQ(ls.cap, c.cap);
        EXPECT_EQ(ls.phase, c.phase);
        EXPECT_EQ(ls.miterLimit, c.miter);
        EXPECT_EQ(ls.dash, c.dash) << std::hex << ls.dash;
        EXPECT_EQ(ls.penColor, 0x123456u);
    }
}

TEST(LineAttributes, GeometricDashesOfWideLinesFail)
{
    BarePdev b;
    GrEngBind();
    b.pdev->resolution = 600;
    LINEATTRS l = Geometric(3);
    FLOAT_LONG style[2];
    // Geometric lines give their dash lengths as floats, unlike the integer entries of cosmetic
    // styles.
    style[0].e = 4;
    style[1].e = 4;
    l.cstyle = 2;
    l.pstyle = style;
    LineState ls;
    int geometric = 0;
    EXPECT_FALSE(GrDrawLineAttrs(b.pdev, &l, 0, NULL, &ls, &geometric));
    // The kind of line is reported although the conversion was refused, so a caller can tell a
    // geometric failure from a cosmetic one.
    EXPECT_EQ(geometric, 1);
}

// ---- change-only drawing state ---------------------------------------------------------------------

TEST(DrawState, StateRecordsGoOnlyWhenAValueChanges)
{
    BarePdev b;
    PdevState *pdev = b.pdev;
    ClipCache cache = {};
    pdev->clipCache = &cache;
    ColorState c = {};
    c.backMode = 2;
    c.fore = 0x0000FF;
    c.back = 0xFFFFFF;
    // Calls with and without effect alternate from here on. Most results are TRUE either way, so
    // what was really sent shows up only in the opcode string checked at the end.
    EXPECT_TRUE(GrDrawSetColor(pdev, &c));
    EXPECT_TRUE(GrDrawSetColor(pdev, &c));
    c.hostIcm = 1;
    EXPECT_TRUE(GrDrawSetColor(pdev, &c)) << "the colour-management flag alone sends the colour again";
    c.third = 0x00FF00;
    EXPECT_TRUE(GrDrawSetColor(pdev, &c)) << "a third colour without its flag is not sent";
    EXPECT_FALSE(GrDrawSetColor(pdev, NULL));
    EXPECT_TRUE(GrDrawSetRop3(pdev, 0xCC));
    EXPECT_TRUE(GrDrawSetRop3(pdev, 0x1CC)) << "only the low byte counts";
    EXPECT_TRUE(GrDrawSetRop3(pdev, 0xF0));
    EXPECT_TRUE(GrDrawSetBackMode(pdev, 2));
    EXPECT_TRUE(GrDrawSetBackMode(pdev, 2));
    RealizedBrush solid = {};
    uint8_t pattern[GR_BRUSH_MONO_BYTES] = {};
    RealizedBrush hatch = {GR_BRUSH_MONO, 0, 0xFFFFFF, 1, 32, 0, pattern};
    EXPECT_TRUE(GrDrawSetBrushPattern(pdev, &solid));
    EXPECT_TRUE(GrDrawSetBrushPattern(pdev, &solid));
    EXPECT_TRUE(GrDrawSetBrushPattern(pdev, &hatch));
    EXPECT_TRUE(GrDrawSetBrushPattern(pdev, &hatch)) << "a pattern goes before every use";
    EXPECT_TRUE(GrDrawSetBrushPattern(pdev, &solid)) << "solid after a pattern is sent again";
    EXPECT_FALSE(GrDrawSetBrushPattern(pdev, NULL));

    CLIPOBJ *trivial = NovxEngCreateClip(NULL, 0, 0);
    RECTL r = {10, 20, 30, 40};
    // The last argument is the clip's identity. The second GrDrawClip call with this clip finds it
    // in the cache and returns the same handle without another record.
    CLIPOBJ *rect = NovxEngCreateClip(&r, 1, 7);
    EXPECT_EQ(GrDrawClip(pdev, trivial), 0) << "nothing clipped yet: no record";
    intptr_t h = GrDrawClip(pdev, rect);
    EXPECT_GT(h, 0);
    EXPECT_EQ(GrDrawClip(pdev, rect), h);
    // Going back to no clip after a real one costs one record, 0x37. The NULL clip that follows
    // adds nothing, because clipping is off by then.
    EXPECT_EQ(GrDrawClip(pdev, trivial), 0);
    EXPECT_EQ(GrDrawClip(pdev, NULL), 0);
    // Both steps are needed for a new page: the first forgets the state already sent, the second
    // the clips the page knows.
    GrDrawMarkUnsent(pdev);
    GrDrawClipCacheClear(pdev);
    EXPECT_TRUE(GrDrawSetRop3(pdev, 0xF0)) << "a new page sends the state again";
    NovxEngDeleteObject(trivial);
    NovxEngDeleteObject(rect);
    // Records wait in the stream until it is flushed. Without this the output would lack what is
    // still pending.
    GrRecFlush(&pdev->stream);
    std::vector<JobBlock> blocks;
    ASSERT_TRUE(SplitBlocks(b.out.bytes, &blocks));
    Bytes all;
    for (const JobBlock &blk : blocks)
        all.insert(all.end(), blk.payload.begin(), blk.payload.end());
    std::vector<Bytes> recs = SplitRecords(all);
    // Traced to the calls: two colours, 0xCC and 0xF0, one background mode, four brushes (solid,
    // pattern twice, solid), the clip, the clip removed, and the raster operation again after the
    // reset.
    EXPECT_EQ(Opcodes(recs), "30 30 31 31 32 40 40 40 40 10 37 31");
    EXPECT_EQ(recs[0], Bytes({0x30, 12, 0x09, 0, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0}));
    // 0x80 is added to the 0x09 of the first record. The two colours are the same, so this flag is
    // the whole reason for the second one.
    EXPECT_EQ(recs[1][2], 0x89);
    // Change is judged by the value asked for, not by the byte written: 0xF0 after 0xCC sends a
    // record although both carry 0xCC.
    EXPECT_EQ(recs[3][1], 0xCC) << "0xF0 is written as 0xCC";
    EXPECT_EQ(recs[9], Bytes({0x10, 0, 5, 0, 24, 0, 0, 0, 10, 0, 0, 0, 20, 0, 0, 0, 30, 0, 0, 0, 40, 0, 0, 0}));
}

// ---- paths -------------------------------------------------------------------------------------------

TEST_F(DrawJob, StrokesSendLineStateOncePerPageAndClosedFiguresApart)
{
    Open();
    if (HasFatalFailure())
        return;
    // With banding the page would hold image bands instead of the path records checked here.
    if (pdev->bandingMode)
        GTEST_SKIP() << "the queue's default settings band";
    POINT square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    ULONG four = 4;
    PATHOBJ *path = NovxEngCreatePath(square, &four, 1, NOVXENG_PATH_CLOSED);
    // Two separate squares in one path, to show how a path of several figures is split when
    // stroked and kept whole when filled.
    POINT two[8] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {20, 20}, {30, 20}, {30, 30}, {20, 30}};
    ULONG counts[2] = {4, 4};
    PATHOBJ *pair = NovxEngCreatePath(two, counts, 2, NOVXENG_PATH_CLOSED);
    BRUSHOBJ *pen = NovxEngCreateBrush(dev, RGB(255, 0, 0), 0);
    CLIPOBJ *none = NovxEngCreateClip(NULL, 0, 0);
    LINEATTRS line = Cosmetic();
    EXPECT_TRUE(Stroke(so, path, none, pen, &line));
    EXPECT_TRUE(Stroke(so, path, none, pen, &line));
    EXPECT_TRUE(Stroke(so, pair, none, pen, &line));
    // The printer's state is not carried over a page break, so the same stroke must send its line,
    // brush and colour records again.
    NextPage();
    EXPECT_TRUE(Stroke(so, path, none, pen, &line));
    EXPECT_TRUE(Fill(so, pair, none, pen));
    EXPECT_TRUE(Fill(so, pair, none, pen, 0x0D0D, FP_WINDINGMODE));
    NovxEngDeleteObject(path);
    NovxEngDeleteObject(pair);
    NovxEngDeleteObject(pen);
    NovxEngDeleteObject(none);
    Finish();
    ASSERT_EQ(pages.size(), 2u);
    const std::vector<Bytes> &p1 = pages[0];
    // The first stroke sends eight state records and its path, the second just a path, and the
    // two-figure path makes two. That is eight state records followed by four of 0x12.
    EXPECT_EQ(Opcodes(p1), "33 34 35 36 40 32 31 30 12 12 12 12");
    EXPECT_EQ(p1[0], Bytes({0x33, 1, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    // The miter limit 10 in 1/256 units is 2560, or 0x0A00, stored low byte first.
    EXPECT_EQ(p1[3], Bytes({0x36, 0, 0, 0, 0x00, 0x0A, 0, 0}));
    EXPECT_EQ(p1[4], Bytes({0x40, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(p1[5], Bytes({0x32, 2, 0, 0}));
    EXPECT_EQ(p1[6], Bytes({0x31, 0xCC, 0, 0}));
    EXPECT_EQ(p1[7], Bytes({0x30, 12, 0x09, 0, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0})) << "red, green, blue";
    Bytes square76 = {0x12, 0, 0x08, 0};
    // Layout of the 76 bytes: opcode word, length, bounds in pixels, complexity, number of
    // segments, the start point, then 12 bytes per line segment (kind 0, x, y). The points are in
    // 1/16 pixel, so 10 is 160.
    Bytes tail = Le32({76, 0, 0, 10, 10, 12, 3, 0, 0, 0, 160, 0, 0, 160, 160, 0, 0, 160});
    square76.insert(square76.end(), tail.begin(), tail.end());
    EXPECT_EQ(p1[8], square76);
    EXPECT_EQ(p1[9], square76) << "the same stroke sends only its path";
    // Two closed figures stroked: a record each, never one of several subpaths.
    EXPECT_EQ(p1[10][2], 0x08);
    EXPECT_EQ(p1[11][2], 0x08);
    EXPECT_EQ(Rd32(&p1[11][8]), 0u) << "each carries the whole path's bounds";
    EXPECT_EQ(Rd32(&p1[11][16]), 30u);
    EXPECT_EQ(Rd32(&p1[11][24]), 12u);
    EXPECT_EQ(Rd32(&p1[11][32]), 20u * 16) << "the second figure's start";
    const std::vector<Bytes> &p2 = pages[1];
    EXPECT_EQ(Opcodes(p2), "33 34 35 36 40 32 31 30 12 30 12 12") << "a new page sends the state again";
    // Fill and stroke use the same pen object, yet the colour record goes out again before the
    // fill. The second fill then finds the state unchanged and adds just its path.
    EXPECT_EQ(p2[9][2], 0x09) << "the fill's colours (mode fill) follow the stroke's";
    EXPECT_EQ(p2[10][2], 0x19);
    // The complexity counts 3 for each line and 3 for each subpath, plus 1 when there are several:
    // 18 + 6 + 1 = 25. A single square gives 9 + 3 = 12.
    EXPECT_EQ(Rd32(&p2[10][24]), 3u * 6 + 3 * 2 + 1);
    // The 28-byte header is shared and each square adds 48: a count of 4 bytes, a start point of 8
    // and three segments of 12.
    EXPECT_EQ(Rd32(&p2[10][4]), 28u + 2 * 48);
    // The winding rule changes the low digit from 9 to A; the high digit 1 is seen on paths of
    // several subpaths.
    EXPECT_EQ(p2[11][2], 0x1A);
}

TEST_F(DrawJob, CurvesFillsAndCombinedPaths)
{
    Open();
    if (HasFatalFailure())
        return;
    if (pdev->bandingMode)
        GTEST_SKIP() << "the queue's default settings band";
    // Thirteen points are a start and four Bezier segments of three, 1 + 3 * 4, with the last
    // point equal to the first.
    POINT circle[13] = {{100, 50}, {100, 78}, {78, 100}, {50, 100}, {22, 100}, {0, 78}, {0, 50},
                        {0, 22},   {22, 0},   {50, 0},   {78, 0},   {100, 22}, {100, 50}};
    ULONG n = 13;
    PATHOBJ *path = NovxEngCreatePath(circle, &n, 1, NOVXENG_PATH_CLOSED | NOVXENG_PATH_BEZIER);
    BRUSHOBJ *fill = NovxEngCreateBrush(dev, RGB(0, 0, 255), 0);
    BRUSHOBJ *pen = NovxEngCreateBrush(dev, RGB(0, 255, 0), 0);
    CLIPOBJ *none = NovxEngCreateClip(NULL, 0, 0);
    EXPECT_TRUE(Fill(so, path, none, fill));
    LINEATTRS line = Geometric(2);
    POINTL origin = {0, 0};
    XFORMOBJ *identity = NovxEngCreateXform(NULL);
    EXPECT_TRUE(DrvStrokeAndFillPath(so, path, none, identity, pen, &line, fill, &origin, 0x0D0D, FP_WINDINGMODE));
    // A non-uniform transform cannot keep a wide line's width.
    XFORML stretch = {2, 0, 0, 1, 0, 0};
    XFORMOBJ *x = NovxEngCreateXform(&stretch);
    EXPECT_FALSE(Stroke(so, path, none, pen, &line, x));
    NovxEngDeleteObject(x);
    NovxEngDeleteObject(identity);
    NovxEngDeleteObject(path);
    NovxEngDeleteObject(fill);
    NovxEngDeleteObject(pen);
    NovxEngDeleteObject(none);
    Finish();
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<Bytes> &p = pages[0];
    // The plain fill needs no line state, so the four line records appear first for the combined
    // call. Brush, background mode and raster operation are already right and are not repeated.
    // The refused stroke leaves no record at all.
    EXPECT_EQ(Opcodes(p), "40 30 32 31 11 33 34 35 36 30 11");
    EXPECT_EQ(p[1], Bytes({0x30, 12, 0x09, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}));
    const Bytes &curve = p[4];
    EXPECT_EQ(curve[2], 0x09);
    // A Bezier segment takes 28 bytes, its kind and three points, so the record is 28 + 12 + 4 *
    // 28 = 152 bytes. The opcode is 0x11 here and 0x12 for paths made of lines.
    EXPECT_EQ(Rd32(&curve[4]), 28u + 12 + 4 * 28);
    // A Bezier segment counts 7 where a line counts 3, so one subpath of four comes to 31.
    EXPECT_EQ(Rd32(&curve[24]), 7u * 4 + 3);
    EXPECT_EQ(Rd32(&curve[28]), 4u) << "four Bezier entries";
    EXPECT_EQ(Rd32(&curve[40]), 1u);
    EXPECT_EQ(Rd32(&curve[20]), 100u) << "bounds in pixels";
    EXPECT_EQ(p[5], Bytes({0x33, 1, 2, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    // The record grows from 12 to 16 bytes and flag 0x10 joins 0x09 to announce the third colour.
    EXPECT_EQ(p[9], Bytes({0x30, 16, 0x19, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0, 0, 0, 0}))
        << "fill colours and the pen as third colour";
    EXPECT_EQ(p[10][2], 0x0C);
}

TEST_F(DrawJob, PathsOverTheCurveLimitGoBackToTheEngine)
{
    Open();
    if (HasFatalFailure())
        return;
    if (pdev->bandingMode)
        GTEST_SKIP() << "the queue's default settings band";
    // Set by hand, so the test does not depend on what opening the queue chose.
    pdev->pathPointLimit = 1;
    std::vector<POINT> zigzag;
    // 5002 points make 5001 segments. x jumps between 20 and 24, and y moves down one row every
    // 100 points, from 20 to 70, so the engine's own stroke has to cover more than 40 rows.
    for (int i = 0; i < 5002; i++)
        zigzag.push_back({20 + (i % 2) * 4, 20 + i / 100});
    ULONG n = (ULONG)zigzag.size();
    PATHOBJ *path = NovxEngCreatePath(zigzag.data(), &n, 1, 0);
    ASSERT_EQ(path->cCurves, 5001u);
    BRUSHOBJ *pen = NovxEngCreateBrush(dev, RGB(0, 0, 0), 0);
    CLIPOBJ *none = NovxEngCreateClip(NULL, 0, 0);
    LINEATTRS wide = Geometric(3), thin = Cosmetic();
    EXPECT_TRUE(Stroke(so, path, none, pen, &wide));
    NextPage();
    EXPECT_TRUE(Stroke(so, path, none, pen, &thin));
    NextPage();
    // The hooks must still report success, or the engine would take the drawing over and do it by
    // itself.
    pdev->drawNothing = 1;
    EXPECT_TRUE(Stroke(so, path, none, pen, &thin));
    EXPECT_TRUE(Fill(so, path, none, pen));
    RECTL r = {0, 0, 10, 10};
    EXPECT_TRUE(Blt(so, NULL, NULL, none, NULL, r, pen, 0xF0F0));
    // Switched back before the job is ended, so the flag covers just the three calls above.
    pdev->drawNothing = 0;
    NovxEngDeleteObject(path);
    NovxEngDeleteObject(pen);
    NovxEngDeleteObject(none);
    Finish();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(OfOpcode(pages[0], 0x12).empty()) << "a geometric stroke over the limit is the engine's";
    EXPECT_GT(OfOpcode(pages[0], 0x10).size(), 40u) << "which fills its rows through DrvBitBlt";
    ASSERT_EQ(OfOpcode(pages[1], 0x12).size(), 1u) << "a cosmetic one stays a path record";
    // Offset 28 is the number of segments: the whole path went into one record.
    EXPECT_EQ(Rd32(&OfOpcode(pages[1], 0x12)[0][28]), 5001u);
    EXPECT_TRUE(pages[2].empty()) << "draw-nothing appends nothing";
}

// ---- bit-block fills, clips and span lists ----------------------------------------------------------

TEST_F(DrawJob, FillsByRasterOperationBrushAndClip)
{
    Open();
    if (HasFatalFailure())
        return;
    if (pdev->bandingMode)
        GTEST_SKIP() << "the queue's default settings band";
    CLIPOBJ *none = NovxEngCreateClip(NULL, 0, 0);
    RECTL r = {10, 20, 110, 70};
    RECTL c1 = {0, 0, 50, 50};
    CLIPOBJ *rect = NovxEngCreateClip(&c1, 1, 3);
    BRUSHOBJ *blue = NovxEngCreateBrush(dev, RGB(0, 0, 255), 0);
    // These operations use no pattern, so a null brush is accepted. The 0xF0F0 call further down
    // does need one and must fail without leaving a record.
    EXPECT_TRUE(Blt(so, NULL, NULL, none, NULL, r, NULL, 0x0000)) << "BLACKNESS";
    EXPECT_TRUE(Blt(so, NULL, NULL, none, NULL, r, NULL, 0xAAAA)) << "the destination unchanged";
    EXPECT_TRUE(Blt(so, NULL, NULL, none, NULL, r, NULL, 0x5555)) << "DSTINVERT";
    EXPECT_TRUE(Blt(so, NULL, NULL, rect, NULL, r, blue, 0xF0F0));
    EXPECT_TRUE(Blt(so, NULL, NULL, rect, NULL, r, blue, 0xF0F0));
    EXPECT_FALSE(Blt(so, NULL, NULL, none, NULL, r, NULL, 0xF0F0)) << "a pattern fill without a brush";
    // A region: its outline becomes a clip path, sent again only for another region.
    RECTL parts[2] = {{0, 0, 10, 10}, {20, 0, 30, 10}};
    CLIPOBJ *region = NovxEngCreateClip(parts, 2, 9);
    CLIPOBJ *anonymous = NovxEngCreateClip(parts, 2, 0);
    EXPECT_TRUE(Blt(so, NULL, NULL, region, NULL, r, blue, 0xF0F0));
    EXPECT_TRUE(Blt(so, NULL, NULL, region, NULL, r, blue, 0xF0F0));
    EXPECT_TRUE(Blt(so, NULL, NULL, anonymous, NULL, r, blue, 0xF0F0));
    EXPECT_TRUE(Blt(so, NULL, NULL, anonymous, NULL, r, blue, 0xF0F0));
    for (CLIPOBJ *c : {none, rect, region, anonymous})
        NovxEngDeleteObject(c);
    NovxEngDeleteObject(blue);
    Finish();
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<Bytes> &p = pages[0];
    // Read by call: black sends 40 30 32 31 10, the unchanged destination nothing, the invert 30
    // 31 10. The blue fill adds colour, operation and clip before its rectangle, its repeat just a
    // rectangle. The region needs 12 once for two fills, the anonymous one 12 for each.
    EXPECT_EQ(Opcodes(p), "40 30 32 31 10 30 31 10 30 31 10 10 10 12 10 10 12 10 12 10");
    EXPECT_EQ(p[1], Bytes({0x30, 12, 0x09, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0})) << "black";
    EXPECT_EQ(p[3], Bytes({0x31, 0xFF, 0, 0}));
    Bytes fill = {0x10, 0, 1, 0};
    // Nine 32-bit values after the opcode word make 40 bytes, the length in the first of them.
    Bytes tail = Le32({40, 10, 20, 110, 70, 10, 20, 110, 70});
    fill.insert(fill.end(), tail.begin(), tail.end());
    EXPECT_EQ(p[4], fill) << "the target rectangle twice";
    // The inversion has no brush, so the driver supplies the colour by itself.
    EXPECT_EQ(p[5], Bytes({0x30, 12, 0x09, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0})) << "white for DSTINVERT";
    EXPECT_EQ(p[6], Bytes({0x31, 0x55, 0, 0}));
    // 0xF0 becomes mix 13, copy pen, and that mix is written as 0xCC.
    EXPECT_EQ(p[9][1], 0xCC) << "PATCOPY through the mix tables";
    EXPECT_EQ(p[10][2], 5) << "the clip rectangle, once for both fills";
    EXPECT_EQ(p[13][2], 0x1D) << "clip path: several closed subpaths";
    EXPECT_EQ(p[16][2], 0x1D) << "a region without identity goes every time";
    EXPECT_EQ(p[18][2], 0x1D);
}

TEST_F(DrawJob, LargeRegionsFillAsSpanLists)
{
    Open();
    if (HasFatalFailure())
        return;
    if (pdev->bandingMode)
        GTEST_SKIP() << "the queue's default settings band";
    pdev->pathPointLimit = 1;
    std::vector<RECTL> rects;
    // 1500 rectangles of two rows each lie in turn on the left and on the right, so no two can be
    // joined. Their outline would need 4 * 1500 = 6000 lines.
    for (int i = 0; i < 1500; i++)
        rects.push_back({i % 2 ? 100 : 0, i * 2, i % 2 ? 200 : 100, i * 2 + 2});
    CLIPOBJ *region = NovxEngCreateClip(rects.data(), (ULONG)rects.size(), 5);
    BRUSHOBJ *brush = NovxEngCreateBrush(dev, RGB(0, 0, 0), 0);
    // The target ends at 150 while the right-hand rectangles reach 200, so their spans have to be
    // cut.
    RECTL target = {0, 0, 150, 3000};
    EXPECT_TRUE(Blt(so, NULL, NULL, region, NULL, target, brush, 0xF0F0));
    NovxEngDeleteObject(region);
    NovxEngDeleteObject(brush);
    Finish();
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<Bytes> &p = pages[0];
    EXPECT_TRUE(OfOpcode(p, 0x12).empty()) << "no clip path of 6000 curves";
    std::vector<Bytes> spans = OfOpcode(p, 0x13);
    // One record takes at most 2000 spans here, so 3000 rows are split in two. The records carry
    // different flag bytes, 0x02 and 0x0C.
    ASSERT_EQ(spans.size(), 2u) << "3000 rows: 2000 spans and 1000";
    EXPECT_EQ(spans[0][2], 0x02);
    // A span is three 16-bit numbers, row, left and right, after a 24-byte header.
    EXPECT_EQ(Rd32(&spans[0][4]), 24u + 2000 * 6);
    EXPECT_EQ(spans[1][2], 0x0C);
    EXPECT_EQ(Rd32(&spans[1][20]), 3000u) << "bounded by the target rectangle";
    // Row 1 of the first rectangle, then row 2 of the second, cut to the target.
    int16_t s0[3], s2[3];
    memcpy(s0, &spans[0][24 + 6], 6);
    // Skipping two spans reaches row 2, the first row of the second rectangle: left 100, right
    // 149, since the target's right edge of 150 is itself outside.
    memcpy(s2, &spans[0][24 + 12], 6);
    EXPECT_EQ(s0[0], 1);
    EXPECT_EQ(s0[2], 99) << "right is inclusive";
    EXPECT_EQ(s2[0], 2);
    EXPECT_EQ(s2[1], 100);
    EXPECT_EQ(s2[2], 149);
}

TEST(SpanLists, WideCoordinatesAndEmptyRegions)
{
    BarePdev b;
    GrEngBind();
    // 40000 does not fit into a signed 16-bit number, whose limit is 32767, so these spans need
    // 32-bit fields and take 12 bytes instead of 6.
    RECTL wide = {39990, 0, 40000, 3};
    CLIPOBJ *region = NovxEngCreateClip(&wide, 1, 1);
    RECTL target = {39000, 0, 40000, 10};
    ASSERT_TRUE(GrRecSpansFromClipObj(b.pdev, region, &target));
    RECTL nothing = {0, 0, 0, 0};
    CLIPOBJ *empty = NovxEngCreateClip(&nothing, 1, 2);
    // An empty region gives no record, and the caller learns this from the null result. The single
    // block read back below holds just the first list.
    EXPECT_EQ(GrRecSpansFromClipObj(b.pdev, empty, &target), nullptr);
    NovxEngDeleteObject(region);
    NovxEngDeleteObject(empty);
    GrRecFlush(&b.pdev->stream);
    std::vector<JobBlock> blocks;
    ASSERT_TRUE(SplitBlocks(b.out.bytes, &blocks));
    ASSERT_EQ(blocks.size(), 1u);
    const Bytes &rec = blocks[0].payload;
    EXPECT_EQ(rec[2], 0x1A);
    EXPECT_EQ(Rd32(&rec[4]), 24u + 3 * 12);
    // The second span: row 1, from 39990 to 39999. The rectangle's right edge of 40000 is
    // exclusive, while a span names its last pixel.
    EXPECT_EQ(Rd32(&rec[24 + 12]), 1u);
    EXPECT_EQ(Rd32(&rec[24 + 16]), 39990u);
    EXPECT_EQ(Rd32(&rec[24 + 20]), 39999u);
}

// ---- images ---------------------------------------------------------------------------------------------

TEST_F(DrawJob, ImagesByFormatPaletteAndRoad)
{
    // Monochrome is chosen at opening, because the images below are expected to turn grey or keep
    // their format according to it.
    Open({{ITEM_dmColor, 1}});
    if (HasFatalFailure())
        return;
    if (pdev->bandingMode)
        GTEST_SKIP() << "the queue's default settings band";
    ASSERT_EQ(pdev->color, 1u) << "a monochrome job";
    CLIPOBJ *none = NovxEngCreateClip(NULL, 0, 0);
    Bitmap photo(3, 2, BMF_24BPP);
    photo.Fill24(0xFF0000);   // red pixels (blue, green, red bytes)
    RECTL dst = {100, 100, 108, 104}, src = {0, 0, 3, 2};
    POINTL zero = {0, 0};
    EXPECT_TRUE(DrvStretchBlt(so, photo.so, NULL, none, NULL, NULL, &zero, &dst, &src, NULL, COLORONCOLOR));
    // Destination and source have the same size, so this copy goes through DrvBitBlt and not the
    // stretch hook, to compare how the two treat a colour image.
    RECTL same = {200, 200, 203, 202};
    EXPECT_TRUE(Blt(so, photo.so, NULL, none, NULL, same, NULL, 0xCCCC));
    // A 1-bit bitmap whose translation is black and white needs no palette.
    Bitmap mono(8, 2, BMF_1BPP);
    mono.Row(0)[0] = 0xAA;
    mono.Row(1)[0] = 0x55;
    ULONG bw[2] = {0x000000, 0xFFFFFF};
    XLATEOBJ *grey = NovxEngCreateXlate(bw, 2, 0, PAL_INDEXED);
    RECTL monoDst = {0, 0, 8, 2};
    EXPECT_TRUE(DrvCopyBits(so, mono.so, none, grey, &monoDst, &zero));
    // A 4-bit bitmap of sixteen colours carries its palette.
    Bitmap four(2, 1, BMF_4BPP);
    // Two 4-bit pixels in one byte, the left one in the high half: palette entries 1 and 15.
    four.Row(0)[0] = 0x1F;
    ULONG colours[16];
    for (int i = 0; i < 16; i++)
        colours[i] = 0x010203u * i;
    XLATEOBJ *palette = NovxEngCreateXlate(colours, 16, 0, PAL_INDEXED);
    RECTL fourDst = {0, 0, 2, 1};
    EXPECT_TRUE(DrvCopyBits(so, four.so, none, palette, &fourDst, &zero));
    // A mirrored stretch is drawn turned into a temporary bitmap.
    Bitmap ramp(2, 1, BMF_24BPP);
    uint8_t pixels[6] = {1, 2, 3, 4, 5, 6};
    memcpy(ramp.Row(0), pixels, 6);
    // Right is less than left, which is how a mirrored copy is asked for: the width is 46 - 50 =
    // -4.
    RECTL mirrored = {50, 0, 46, 1};
    RECTL whole = {0, 0, 2, 1};
    // With this off the image is sent at the source's own size, so its two pixels can be checked
    // one by one below.
    pdev->deviceStretch = 0;
    EXPECT_TRUE(DrvStretchBlt(so, ramp.so, NULL, none, NULL, NULL, &zero, &mirrored, &whole, NULL, COLORONCOLOR));
    // A transparent masked blt: the mask between SRCPAINT and SRCAND, then the image.
    Bitmap mask(2, 1, BMF_1BPP);
    mask.Row(0)[0] = 0x80;
    RECTL maskDst = {300, 300, 302, 301};
    EXPECT_TRUE(Blt(so, ramp.so, mask.so, none, NULL, maskDst, NULL, 0xCCAA));
    NovxEngDeleteObject(grey);
    NovxEngDeleteObject(palette);
    NovxEngDeleteObject(none);
    Finish();
    ASSERT_EQ(pages.size(), 1u);
    std::vector<Bytes> images = OfOpcode(pages[0], 0x20);
    // Six drawing calls give seven images, because the masked one sends its mask as an image of
    // its own.
    ASSERT_EQ(images.size(), 7u) << Opcodes(pages[0]);
    const Bytes &g = images[0];
    EXPECT_EQ(g[2], 0x32) << "24-bit stretch on a monochrome job: 8-bit grey";
    // A 56-byte header, then two rows of three grey bytes padded to 4.
    EXPECT_EQ(Rd32(&g[4]), 56u + 2 * 4);
    // The weights for red, green and blue are 306, 601 and 117, together 1024, so shifting by 10
    // divides by their sum. Full red gives 78030 >> 10 = 76.
    EXPECT_EQ(g[56], (255 * 306) >> 10) << "red as grey";
    EXPECT_EQ(g[59], 0) << "grey rows padded to 4";
    EXPECT_EQ(Le32({100, 100, 108, 104}), Bytes(g.begin() + 8, g.begin() + 24));
    EXPECT_EQ(images[1][2], 0xA4) << "the bit-block road keeps 24 bits";
    EXPECT_EQ(images[2][2], 0x20) << "no palette for black and white";
    EXPECT_EQ(images[2][56], 0xAA);
    const Bytes &f = images[3];
    EXPECT_EQ(f[2], 0x01);
    // Sixteen palette entries of 3 bytes are 48, and the single row byte is padded to 4. The
    // pixels therefore start at 56 + 48 = 104.
    EXPECT_EQ(Rd32(&f[4]), 56u + 48 + 4);
    // Entry 1 begins at 56 + 3 = 59. Its colour 0x010203 is stored low byte first.
    EXPECT_EQ(Bytes(f.begin() + 59, f.begin() + 62), Bytes({3, 2, 1})) << "entry 1 blue, green, red";
    EXPECT_EQ(f[104], 0x1F) << "rows after the palette";
    const Bytes &m = images[4];
    EXPECT_EQ((int32_t)Rd32(&m[48]), 4) << "a mirrored image is sent with a positive width";
    // The edges are put in order: the image starts at 46, the smaller of the two, while the pixels
    // themselves are reversed.
    EXPECT_EQ(Rd32(&m[8]), 46u);
    EXPECT_EQ(m[2], 0x32) << "grey on this job";
    // The right source pixel (4, 5, 6) now comes first: 1836 + 3005 + 468 = 5309, and shifted by
    // 10 that is 5. The left one follows as 2237 >> 10 = 2.
    EXPECT_EQ(m[56], (306 * 6 + 601 * 5 + 117 * 4) >> 10) << "its pixels turned";
    EXPECT_EQ(m[57], (306 * 3 + 601 * 2 + 117 * 1) >> 10);
    std::string ops = Opcodes(pages[0]);
    // Each half of the masked copy has its own raster operation record before its image, so this
    // run of four proves that the mask goes first and that the operation changes in between.
    EXPECT_NE(ops.find("31 20 31 20"), std::string::npos) << ops;
    EXPECT_EQ(images[5][2], 0x20) << "the mask: one bit without palette";
    EXPECT_EQ(images[6][2], 0xA4);
}

TEST(ImageWriter, BatchesRowsAndNeverLeavesHalfARecord)
{
    // 3000 rows of 9000 bytes: batches of 116 rows, flushed while the image is written.
    BarePdev b;
    b.pdev->colorMachine = 1;
    b.pdev->color = 2;
    std::vector<uint8_t> rows(9000 * 3000);
    // Every byte of a row holds the row number modulo 256, so one byte is enough to tell which row
    // landed at a place.
    for (size_t i = 0; i < rows.size(); i++)
        rows[i] = (uint8_t)(i / 9000);
    GrImageDesc im = {};
    im.width = 3000;
    im.height = 3000;
    im.dstWidth = im.dstHeight = 3000;
    im.format = 4;
    im.scan0 = rows.data();
    im.rowStride = 9000;
    ASSERT_EQ(GrRecImage(b.pdev, &im), GR_IMG_WRITTEN);
    // 27,000,000 bytes in batches of 116 * 9000 = 1,044,000 are 26 batches. Without flushes in
    // between, the whole image would have to be held in memory.
    EXPECT_GT(b.pdev->stream.flushes, 10u);
    GrRecFlush(&b.pdev->stream);
    ViewJob job;
    ASSERT_TRUE(ViewReadJob(b.out.bytes, &job));
    ASSERT_EQ(job.pages.size(), 1u);
    const Bytes &r = job.pages[0].records;
    ASSERT_EQ(r.size(), 56u + 27000000u);
    // The last row, 2999, holds 183. Finding it at its exact offset shows that no batch was lost,
    // repeated or shifted.
    EXPECT_EQ(r[56 + 9000 * 2999], 2999 % 256);

    // A reservation that fails before anything left the driver takes the whole record back.
    BarePdev c;
    c.pdev->colorMachine = 1;
    im.height = 200;
    GrPoolFailAfter(c.pdev->pool, 0);
    EXPECT_EQ(GrRecImage(c.pdev, &im), GR_IMG_NOTHING);
    // Nothing had been sent yet, so the record can be withdrawn: no bytes pending and no record
    // counted, as if the call had not been made.
    EXPECT_EQ(c.pdev->stream.pending, 0u);
    EXPECT_EQ(c.pdev->stream.records, 0u);
    // One that fails after a flush sent the start completes the record with blank rows.
    BarePdev d;
    d.pdev->colorMachine = 1;
    im.height = 600;
    // Two reservations succeed and the next one fails, which comes after part of the image has
    // already left. 600 rows make six batches, so most of them are still to come.
    GrPoolFailAfter(d.pdev->pool, 2);
    EXPECT_EQ(GrRecImage(d.pdev, &im), GR_IMG_BLANKED);
    // Failing is switched off again so that the page end record can be written.
    GrPoolFailAfter(d.pdev->pool, -1);
    ASSERT_TRUE(GrRecPageEnd(&d.pdev->stream));
    GrRecFlush(&d.pdev->stream);
    ViewJob blanked;
    ASSERT_TRUE(ViewReadJob(d.out.bytes, &blanked));
    ASSERT_EQ(blanked.pages.size(), 1u);
    std::vector<Bytes> recs = SplitRecords(blanked.pages[0].records);
    EXPECT_EQ(Opcodes(recs), "20 61") << "a whole image record, then the page goes on";
    // The header already sent promised 600 rows. A shorter record would make a reader take the
    // records after it for pixels, so the full length is kept.
    ASSERT_EQ(recs[0].size(), 56u + 9000u * 600);
    EXPECT_EQ(recs[0][56 + 9000 * 50], 50) << "rows sent before the failure";
    EXPECT_EQ(recs[0][56 + 9000 * 599], 0) << "the rest blank";
}

// ---- brushes --------------------------------------------------------------------------------------------

struct BrushJob : DrawJob {
    // Asking the engine for the realized brush makes it call the driver's realization when none
    // exists yet. The result belongs to the brush, so it is read before the brush is deleted.
    const RealizedBrush *Realize(BRUSHOBJ *brush) { return (const RealizedBrush *)g_grEng.BRUSHOBJ_pvGetRbrush(brush); }
    // A row is 32 one-bit pixels in 4 bytes with the leftmost pixel in the highest bit. For x = 9
    // that is byte 1 and a shift by 6.
    static bool Bit(const RealizedBrush *rb, int x, int y) { return (rb->pattern[y * 4 + x / 8] >> (7 - x % 8)) & 1; }
};

TEST_F(BrushJob, HatchesAndPatternsBecomeThirtyTwoPixelBrushes)
{
    Open();
    if (HasFatalFailure())
        return;
    BRUSHOBJ *cross = NovxEngCreateHatchBrush(dev, HS_CROSS, RGB(255, 0, 0), RGB(255, 255, 255));
    const RealizedBrush *rb = Realize(cross);
    ASSERT_TRUE(rb);
    EXPECT_EQ(rb->kind, GR_BRUSH_MONO);
    EXPECT_EQ(rb->first, 0xFF0000u) << "translation entry 1";
    EXPECT_EQ(rb->second, 0xFFFFFFu);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++)
            EXPECT_EQ(Bit(rb, x, y), (y >= 16 && y <= 19) || (x >= 16 && x <= 19)) << x << "," << y;

    Bitmap checker(8, 8, BMF_1BPP);
    for (int y = 0; y < 8; y++)
        checker.Row(y)[0] = y % 2 ? 0x55 : 0xAA;
    BRUSHOBJ *pb = NovxEngCreatePatternBrush(dev, checker.so, NULL);
    rb = Realize(pb);
    ASSERT_TRUE(rb);
    EXPECT_EQ(rb->kind, GR_BRUSH_MONO);
    EXPECT_EQ(rb->first, 0u);
    EXPECT_EQ(rb->second, 0xFFFFFFu);
    for (int y = 0; y < 32; y++)
        EXPECT_EQ(Rd32(rb->pattern + 4 * y), (y / 2) % 2 ? 0xCCCCCCCCu : 0x33333333u) << y;

    Bitmap two(8, 8, BMF_24BPP), three(8, 8, BMF_24BPP);
    two.Fill24(0x00FF00);
    three.Fill24(0x00FF00);
    // Byte 6 of row 3 is pixel (2, 3). This one pixel gives the first bitmap its second colour,
    // and the other bitmap gets a third one in row 5.
    memcpy(two.Row(3) + 6, "\x10\x20\x30", 3);
    memcpy(three.Row(3) + 6, "\x10\x20\x30", 3);
    memcpy(three.Row(5), "\x01\x02\x03", 3);
    BRUSHOBJ *twoBrush = NovxEngCreatePatternBrush(dev, two.so, NULL);
    rb = Realize(twoBrush);
    ASSERT_TRUE(rb);
    EXPECT_EQ(rb->kind, GR_BRUSH_MONO) << "two colours";
    EXPECT_EQ(rb->first, 0x00FF00u);
    EXPECT_EQ(rb->second, 0x302010u);
    // The odd pixel (2, 3) is doubled to columns 4 and 5 of rows 6 and 7. It has the second
    // colour, so its bits are clear, and its neighbour at 6 is set again.
    EXPECT_FALSE(Bit(rb, 4, 6)) << "pixel (2, 3) doubled";
    EXPECT_TRUE(Bit(rb, 6, 6));
    BRUSHOBJ *threeBrush = NovxEngCreatePatternBrush(dev, three.so, NULL);
    rb = Realize(threeBrush);
    ASSERT_TRUE(rb);
    EXPECT_EQ(rb->kind, GR_BRUSH_RGB) << "three colours";
    // Colour patterns take 3 bytes a pixel and 32 pixels a row. Unlike the two-colour ones they
    // are not doubled: pixel (0, 5) stays at (0, 5) and returns 8 further on each way.
    EXPECT_EQ(memcmp(rb->pattern + (5 * 32 + 0) * 3, "\x01\x02\x03", 3), 0);
    EXPECT_EQ(memcmp(rb->pattern + ((5 + 8) * 32 + 8) * 3, "\x01\x02\x03", 3), 0) << "tiled 4 x 4";

    // Five pixels do not divide 32, so this pattern has to be resized before it can be repeated.
    // Checking the last pixel of the brush shows that it is filled to the end.
    Bitmap five(5, 5, BMF_24BPP);
    five.Fill24(0x112233);
    BRUSHOBJ *fiveBrush = NovxEngCreatePatternBrush(dev, five.so, NULL);
    rb = Realize(fiveBrush);
    ASSERT_TRUE(rb);
    EXPECT_EQ(rb->kind, GR_BRUSH_RGB);
    EXPECT_EQ(memcmp(rb->pattern + (31 * 32 + 31) * 3, "\x33\x22\x11", 3), 0) << "stretched to 16 and tiled";

    // 16-bit pixels by the bitmap's masks, full intensity white.
    Bitmap sixteen(2, 2, BMF_16BPP);
    uint16_t px[2] = {0xFFFF, 0xF800};
    memcpy(sixteen.Row(0), px, 4);
    memcpy(sixteen.Row(1), px, 4);
    ULONG masks565[3] = {0xF800, 0x07E0, 0x001F};
    XLATEOBJ *bitfields = NovxEngCreateXlate(masks565, 3, 0, PAL_BITFIELDS);
    // The pattern is realized at the next step and not here, so the translation with the colour
    // masks must still exist then. It is deleted after the brushes.
    BRUSHOBJ *sixteenBrush = NovxEngCreatePatternBrush(dev, sixteen.so, bitfields);
    rb = Realize(sixteenBrush);
    ASSERT_TRUE(rb);
    EXPECT_EQ(rb->kind, GR_BRUSH_RGB);
    EXPECT_EQ(memcmp(rb->pattern, "\xFF\xFF\xFF", 3), 0) << "white is white";
    EXPECT_EQ(memcmp(rb->pattern + 3, "\x00\x00\xFF", 3), 0) << "5-6-5 red";
    // Pixel (3, 3) repeats pixel (1, 1) of the 2 x 2 source, which is red.
    EXPECT_EQ(memcmp(rb->pattern + (3 * 32 + 3) * 3, "\x00\x00\xFF", 3), 0) << "a 2 x 2 pattern read within its size";

    // The driver does not dither by itself: this answer asks the engine to halftone the colour.
    EXPECT_EQ(DrvDitherColor(NovxEngGetPdev(dev), 0, 0x123456, NULL), (ULONG)DCR_HALFTONE);
    for (BRUSHOBJ *bo : {cross, pb, twoBrush, threeBrush, fiveBrush, sixteenBrush})
        NovxEngDeleteObject(bo);
    NovxEngDeleteObject(bitfields);
}

TEST_F(BrushJob, PatternFillsSendTheirBrushEveryTime)
{
    Open();
    if (HasFatalFailure())
        return;
    if (pdev->bandingMode)
        GTEST_SKIP() << "the queue's default settings band";
    CLIPOBJ *none = NovxEngCreateClip(NULL, 0, 0);
    BRUSHOBJ *hatch = NovxEngCreateHatchBrush(dev, HS_DIAGCROSS, RGB(0, 0, 255), RGB(255, 255, 0));
    BRUSHOBJ *solid = NovxEngCreateBrush(dev, RGB(0, 0, 0), 0);
    Bitmap three(8, 8, BMF_24BPP);
    three.Fill24(0x000000);
    // Blue and green pixels on black make three colours, so this brush is realized as a 24-bit
    // pattern and not as two colours.
    memcpy(three.Row(1), "\xFF\x00\x00", 3);
    memcpy(three.Row(2), "\x00\xFF\x00", 3);
    BRUSHOBJ *rgb = NovxEngCreatePatternBrush(dev, three.so, NULL);
    RECTL r = {0, 0, 64, 64};
    POINT tri[3] = {{0, 0}, {50, 0}, {0, 50}};
    ULONG n = 3;
    PATHOBJ *path = NovxEngCreatePath(tri, &n, 1, NOVXENG_PATH_CLOSED);
    EXPECT_TRUE(Blt(so, NULL, NULL, none, NULL, r, hatch, 0xF0F0));
    EXPECT_TRUE(Blt(so, NULL, NULL, none, NULL, r, hatch, 0xF0F0));
    EXPECT_TRUE(Blt(so, NULL, NULL, none, NULL, r, solid, 0xF0F0));
    EXPECT_TRUE(Fill(so, path, none, rgb, 0x0B0D)) << "transparent mix";
    NovxEngDeleteObject(path);
    for (BRUSHOBJ *bo : {hatch, solid, rgb})
        NovxEngDeleteObject(bo);
    NovxEngDeleteObject(none);
    Finish();
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<Bytes> &p = pages[0];
    // By call: the hatch sends its brush and all state, its repeat the brush again, the solid fill
    // a solid brush and new colours, and the path a 24-bit brush and its colours.
    EXPECT_EQ(Opcodes(p), "40 30 32 31 10 40 10 40 30 10 40 30 12");
    EXPECT_EQ(p[0].size(), 136u);
    EXPECT_EQ(Bytes(p[0].begin(), p[0].begin() + 6), Bytes({0x40, 0x80, 32, 1, 128, 0}));
    // 0x81 has its first and last bit set. Each bit becomes four, which gives F0 00 00 0F.
    EXPECT_EQ(Bytes(p[0].begin() + 6, p[0].begin() + 10), Bytes({0xF0, 0, 0, 0x0F})) << "first hatch row, 81 widened";
    EXPECT_EQ(p[1], Bytes({0x30, 12, 0x09, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0})) << "blue on yellow";
    EXPECT_EQ(p[7], Bytes({0x40, 0, 0, 1, 0, 0, 0, 0})) << "solid after a pattern";
    EXPECT_EQ(p[10][1], 0x81);
    // 32 * 32 pixels of 3 bytes are 3072. With the 6-byte header that is 3078, padded to 3080.
    EXPECT_EQ(p[10].size(), 3080u);
    // Flag 0x08, present in the other colour records, marks the background colour. It is missing
    // here because the pattern brings its own colours.
    EXPECT_EQ(p[11][2], 0x01) << "no background colour in the colour record";
    EXPECT_EQ(p[12][2], 0x09);
    EXPECT_EQ(Opcodes(p).find("32 01"), std::string::npos) << "a 24-bit pattern stays opaque";
}

// ---- colour transforms ---------------------------------------------------------------------------------

TEST_F(DrawJob, ColourTransformsAreKeptByHandle)
{
    Open();
    if (HasFatalFailure())
        return;
    wchar_t path[MAX_PATH];
    // The size is given in bytes, not in characters, as this function expects.
    DWORD size = sizeof path;
    if (!GetStandardColorSpaceProfileW(NULL, kSrgb, path, &size))
        GTEST_SKIP() << "no standard profile";
    Bytes profile = ReadWholeFile(path);
    if (profile.empty())
        GTEST_SKIP() << "no standard profile file";
    LOGCOLORSPACEW space = {};
    space.lcsSignature = 0x50534F43;   // LCS_SIGNATURE ("PSOC")
    space.lcsVersion = 0x400;
    space.lcsSize = sizeof space;
    space.lcsCSType = kSrgb;
    space.lcsIntent = LCS_GM_IMAGES;
    DHPDEV dh = NovxEngGetPdev(dev);
    // Two calls with the same arguments must give two separate handles, as each of them is deleted
    // on its own.
    HANDLE first = DrvIcmCreateColorTransform(dh, &space, NULL, 0, profile.data(), (ULONG)profile.size(), NULL, 0, 0);
    HANDLE second = DrvIcmCreateColorTransform(dh, &space, NULL, 0, profile.data(), (ULONG)profile.size(), NULL, 0, 0);
    if (!first)
        GTEST_SKIP() << "the colour management module makes no transform here";
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    int held = 0;
    for (const GrIcmEntry &e : pdev->icm)
        held += e.transform != NULL;
    EXPECT_EQ(held, 2) << "a second transform does not replace the first";
    EXPECT_TRUE(DrvIcmDeleteColorTransform(dh, first));
    // The second transform keeps its place in the table when the first is deleted; entries do not
    // move up.
    EXPECT_EQ(pdev->icm[1].transform, second) << "the handle given is the one deleted";
    EXPECT_TRUE(DrvIcmDeleteColorTransform(dh, first)) << "again: nothing to do";
    // Without a target profile there is nothing to build a transform to, so the result is a null
    // handle.
    EXPECT_EQ(DrvIcmCreateColorTransform(dh, &space, NULL, 0, NULL, 0, NULL, 0, 0), (HANDLE)NULL);
    EXPECT_EQ(DrvIcmCreateColorTransform(NULL, &space, NULL, 0, profile.data(), (ULONG)profile.size(), NULL, 0, 0),
              (HANDLE)NULL);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(DrvIcmDeleteColorTransform(NULL, second));
    // A reset hands the transform to the new PDEV, which alone deletes it.
    HANDLE third = DrvIcmCreateColorTransform(dh, &space, NULL, 0, profile.data(), (ULONG)profile.size(), NULL, 0, 0);
    ASSERT_TRUE(third);
    ASSERT_TRUE(NovxEngResetDC(dev, NULL));
    // The reset replaces the driver's state, so the old pdev must not be used from here on. The
    // pointer is fetched again from the device.
    PdevState *fresh = (PdevState *)NovxEngGetPdev(dev);
    ASSERT_NE((void *)fresh, (void *)pdev);
    int carried = 0;
    for (const GrIcmEntry &e : fresh->icm)
        carried += e.transform == second || e.transform == third;
    // The transform made before the first deletion and the one made after it both moved over, so
    // the handles a caller holds stay usable across a reset.
    EXPECT_EQ(carried, 2);
    EXPECT_TRUE(DrvIcmDeleteColorTransform((DHPDEV)fresh, third));
    pdev = fresh;
    // The second goes with the PDEV.
}

// ---- banding -------------------------------------------------------------------------------------------

TEST_F(DrawJob, BandsGoOutAsImages)
{
    Open({{ITEM_ndmImagePrint, 1}});
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(NovxEngIsBanding(dev));
    // Read while the device is open, because Finish closes it and pdev goes with it.
    uint32_t height = (uint32_t)pdev->surfaceHeight;
    Finish();
    ASSERT_EQ(pages.size(), 1u);
    std::vector<Bytes> images = OfOpcode(pages[0], 0x20);
    ASSERT_GE(images.size(), 2u);
    uint32_t rows = 0;
    for (const Bytes &im : images) {
        EXPECT_EQ(im[3] & 0x04, 0x04) << "banding flag";
        EXPECT_EQ(Rd32(&im[12]), rows) << "bands follow each other down the page";
        // Offset 36 is the band's height and offset 12 its top on the page. Adding up the heights
        // checks for gaps and overlaps, and the total for a complete page, even though nothing was
        // drawn.
        rows += Rd32(&im[36]);
    }
    EXPECT_EQ(rows, height);
}

TEST_F(DrawJob, StretchCopyAndReductionRoads)
{
    Open();
    if (HasFatalFailure())
        return;
    if (pdev->bandingMode)
        GTEST_SKIP() << "the queue's default settings band";
    CLIPOBJ *none = NovxEngCreateClip(NULL, 0, 0);
    POINTL zero = {0, 0};
    // The page cannot be read back: a copy from it paints the bitmap white.
    Bitmap back(4, 4, BMF_24BPP);
    back.Fill24(0x123456);
    RECTL part = {0, 0, 2, 2};
    EXPECT_TRUE(DrvCopyBits(back.so, so, none, NULL, &part, &zero));
    EXPECT_EQ(memcmp(back.Row(1) + 3, "\xFF\xFF\xFF", 3), 0);
    // Pixel (3, 3) lies outside the 2 x 2 rectangle and must keep its colour, while (1, 1) just
    // inside has turned white.
    EXPECT_EQ(memcmp(back.Row(3) + 9, "\x56\x34\x12", 3), 0) << "outside the rectangle";
    EXPECT_FALSE(DrvCopyBits(back.so, back.so, none, NULL, &part, &zero)) << "only to the device surface";
    // A large photo into a small rectangle is scaled down by the host when the switch allows.
    pdev->deviceStretch = 1;
    pdev->colorMachine = 1;
    pdev->color = 2;
    Bitmap photo(200, 200, BMF_24BPP);
    photo.Fill24(0x8080FF);
    RECTL small = {0, 0, 50, 50}, whole = {0, 0, 200, 200};
    EXPECT_TRUE(DrvStretchBlt(so, photo.so, NULL, none, NULL, NULL, &zero, &small, &whole, NULL, COLORONCOLOR));
    pdev->deviceStretch = 0;
    EXPECT_TRUE(DrvStretchBlt(so, photo.so, NULL, none, NULL, NULL, &zero, &small, &whole, NULL, COLORONCOLOR));
    // DrvStretchBltROP: SRCCOPY over a transparent background goes as 0xCC without a mask.
    BRUSHOBJ *brush = NovxEngCreateBrush(dev, RGB(1, 2, 3), 0);
    EXPECT_TRUE(DrvStretchBltROP(so, photo.so, NULL, none, NULL, NULL, &zero, &small, &whole, NULL, COLORONCOLOR, brush,
                                 0xCCAA));
    // A copy from the source cannot be done without one, so the call is refused and adds no image;
    // three are counted below.
    EXPECT_FALSE(DrvStretchBltROP(so, NULL, NULL, none, NULL, NULL, &zero, &small, &whole, NULL, COLORONCOLOR, brush,
                                  0xCCCC));
    NovxEngDeleteObject(brush);
    NovxEngDeleteObject(none);
    Finish();
    ASSERT_EQ(pages.size(), 1u);
    std::vector<Bytes> images = OfOpcode(pages[0], 0x20);
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(Rd32(&images[0][32]), 50u) << "sent at the size the page shows";
    EXPECT_EQ(Rd32(&images[1][32]), 200u) << "sent at the source's size";
    // Offset 32 is the width of the pixels sent and offset 48 the width on the page, so this image
    // is left for the printer to shrink.
    EXPECT_EQ(Rd32(&images[1][48]), 50u);
    EXPECT_EQ(Opcodes(pages[0]), "31 20 20 40 32 30 20") << "the raster operation 0xCC was sent already";
    std::vector<Bytes> bm = OfOpcode(pages[0], 0x32);
    ASSERT_FALSE(bm.empty());
    EXPECT_EQ(bm.back()[1], 2) << "background 0xCC";
    EXPECT_EQ(OfOpcode(pages[0], 0x31).back()[1], 0xCC);
}

TEST_F(DrawJob, UnstretchedConversionsGoBandByBand)
{
    Open();
    if (HasFatalFailure())
        return;
    ASSERT_FALSE(pdev->bandingMode);
    pdev->colorMachine = 1;
    pdev->color = 2;
    CLIPOBJ *none = NovxEngCreateClip(NULL, 0, 0);
    POINTL zero = {0, 0}, inside = {100, 50};
    // A 32-bit source (blue, green, red, spare byte) the record cannot carry: converted to 24 bits,
    // 6000-byte rows, bands of 174 rows.
    Bitmap photo(2000, 400, BMF_32BPP);
    for (LONG y = 0; y < 400; y++)
        for (LONG x = 0; x < 2000; x++) {
            // Each pixel names its own position: blue is x, green is y and red is both combined,
            // modulo 256. The spare byte 0xEE would show up in the output if it were not dropped.
            uint8_t px[4] = {(uint8_t)x, (uint8_t)y, (uint8_t)(x ^ y), 0xEE};
            memcpy(photo.Row(y) + 4 * x, px, 4);
        }
    // Clears the mark left by the photo itself, which at 2000 * 400 * 4 = 3,200,000 bytes would
    // hide what the copies use.
    NovxEngTakeLargestBitmap();
    // The part is 1500 x 300 pixels taken from (100, 50), so it ends at (1600, 350), within the
    // source.
    RECTL all = {10, 20, 2010, 420}, part = {0, 0, 1500, 300};
    EXPECT_TRUE(DrvCopyBits(so, photo.so, none, NULL, &all, &zero));
    EXPECT_TRUE(DrvCopyBits(so, photo.so, none, NULL, &part, &inside)) << "a part at an origin";
    EXPECT_TRUE(Blt(so, photo.so, NULL, none, NULL, all, NULL, 0xCCCC)) << "the bit-block road";
    size_t largest = NovxEngTakeLargestBitmap();
    EXPECT_GT(largest, 0u);
    // 174 rows of 6000 bytes are 1,044,000 and fit into this limit; one more row would not. The
    // whole converted image would take 2,400,000.
    EXPECT_LE(largest, 1048576u) << "no temporary surface of the whole image";
    NovxEngDeleteObject(none);
    Finish();
    ASSERT_EQ(pages.size(), 1u);
    std::vector<Bytes> images = OfOpcode(pages[0], 0x20);
    ASSERT_EQ(images.size(), 3u) << Opcodes(pages[0]);
    struct Expect { const char *what; LONG width, height, fromX, fromY; uint8_t format; } cases[] = {
        {"whole bitmap", 2000, 400, 0, 0, 0x24}, {"part", 1500, 300, 100, 50, 0x24}, {"bit-block", 2000, 400, 0, 0, 0xA4}};
    for (int i = 0; i < 3; i++) {
        const Expect &e = cases[i];
        const Bytes &im = images[i];
        EXPECT_EQ(im[2], e.format) << e.what;
        // The row lengths, 6000 and 4500 bytes, are multiples of 4, so no padding enters the sum.
        ASSERT_EQ(im.size(), 56u + (size_t)e.width * 3 * e.height) << e.what;
        EXPECT_EQ(Rd32(&im[32]), (uint32_t)e.width) << e.what;
        EXPECT_EQ(Rd32(&im[36]), (uint32_t)e.height) << e.what;
        // Mismatches are counted and checked once, since a check for each of the two million
        // pixels would flood the output when a band is wrong.
        size_t wrong = 0;
        for (LONG y = 0; y < e.height; y++)
            for (LONG x = 0; x < e.width; x++) {
                const uint8_t *px = &im[56 + ((size_t)y * e.width + x) * 3];
                LONG sx = x + e.fromX, sy = y + e.fromY;
                if (px[0] != (uint8_t)sx || px[1] != (uint8_t)sy || px[2] != (uint8_t)(sx ^ sy))
                    wrong++;
            }
        EXPECT_EQ(wrong, 0u) << e.what << ": every row converted in its band";
    }
}

TEST_F(DrawJob, BandingLeavesDrawingToTheEngine)
{
    Open({{ITEM_ndmImagePrint, 1}});
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(NovxEngIsBanding(dev));
    BRUSHOBJ *black = NovxEngCreateBrush(dev, RGB(0, 0, 0), 0);
    CLIPOBJ *none = NovxEngCreateClip(NULL, 0, 0);
    RECTL r = {0, 0, 16, 2};
    // The top two rows are set to white first, so black pixels there can come only from the fill.
    memset(so->pvScan0, 0xFF, (size_t)abs(so->lDelta) * 2);
    EXPECT_TRUE(Blt(so, NULL, NULL, none, NULL, r, black, 0xF0F0));
    const uint8_t *row = (const uint8_t *)so->pvScan0;
    // The band may have one bit or three bytes a pixel. Sixteen pixels are two bytes in the first
    // case; in the second, the first byte and the last one, 3 * 15 + 2 = 47, are checked.
    if (so->iBitmapFormat == BMF_1BPP)
        EXPECT_EQ(row[0] | row[1], 0) << "the engine drew into the band";
    else
        EXPECT_EQ(row[0] | row[3 * 15 + 2], 0) << "the engine drew into the band";
    NovxEngDeleteObject(black);
    NovxEngDeleteObject(none);
    Finish();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(OfOpcode(pages[0], 0x10).empty()) << "no rectangle record in banding mode";
}

TEST(PathWriter, CharacterOutlinesWithOffsets)
{
    BarePdev b;
    GrEngBind();
    POINT points[5] = {{0, 0}, {4, 0}, {4, 6}, {0, 6}, {1, 1}};
    ULONG counts[2] = {4, 1};
    // The path is told to use one subpath, so just the first count, 4, is read and the fifth point
    // stays out.
    PATHOBJ *path = NovxEngCreatePath(points, counts, 1, NOVXENG_PATH_CLOSED);
    int closed = 0;
    uint8_t *outline = nullptr;
    uint32_t n = GrPathRecordGlyph(b.pdev, path, &closed, &outline, 16, 32);
    // The outline has no record header: 4 bytes of complexity, 12 for the count and the start
    // point, then three segments of 12, together 52.
    ASSERT_EQ(n, 4u + 12 + 3 * 12);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Rd32(outline), 3u * 3 + 3) << "complexity first";
    EXPECT_EQ(Rd32(outline + 4), 3u);
    EXPECT_EQ(Rd32(outline + 8), 16u) << "x offset added";
    EXPECT_EQ(Rd32(outline + 12), 32u) << "y offset added";
    // Point (4, 0) becomes 4 * 16 = 64 and the offset of 16 makes it 80. The offsets are in 1/16
    // pixel like the points, so they move the outline by 1 and 2 pixels.
    EXPECT_EQ(Rd32(outline + 20), 4u * 16 + 16);
    // The outline was allocated from the device's pool and handed to the caller, who must give it
    // back there.
    GrPoolFree(b.pdev->pool, outline);
    NovxEngDeleteObject(path);
}

TEST_F(DrawJob, HalftonedStretchesComeBackAsCopies)
{
    Open();
    if (HasFatalFailure())
        return;
    if (pdev->bandingMode)
        GTEST_SKIP() << "the queue's default settings band";
    // One-bit vector output of a monochrome raster job: the engine halftones the stretch and
    // hands the result to DrvCopyBits.
    pdev->oneBitVector = 1;
    pdev->colorProcess = 1;
    pdev->color = 1;
    CLIPOBJ *none = NovxEngCreateClip(NULL, 0, 0);
    Bitmap photo(3, 3, BMF_24BPP);
    photo.Fill24(0x000000);
    // The 3 x 3 source is doubled to 6 x 6. A width of 6 in the record shows that the engine did
    // the scaling; the source's own width would be 3.
    RECTL dst = {10, 10, 16, 16}, whole = {0, 0, 3, 3};
    POINTL zero = {0, 0};
    EXPECT_TRUE(DrvStretchBlt(so, photo.so, NULL, none, NULL, NULL, &zero, &dst, &whole, NULL, COLORONCOLOR));
    NovxEngDeleteObject(none);
    Finish();
    ASSERT_EQ(pages.size(), 1u);
    std::vector<Bytes> images = OfOpcode(pages[0], 0x20);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(Rd32(&images[0][32]), 6u) << "at the destination's size";
    EXPECT_EQ(Rd32(&images[0][8]), 10u);
}

// A page of mixed drawing through the whole chain: our engine's calls, the hooks, the job file,
// the viewer's picture at chosen pixels.
TEST_F(DrawJob, MixedPageThroughTheWholeChain)
{
    Open({{ITEM_dmColor, 2}, {ITEM_ndmMachineTypeColor, 1}});
    if (HasFatalFailure())
        return;
    if (pdev->bandingMode)
        GTEST_SKIP() << "the queue's default settings band";
    pdev->colorMachine = 1;
    pdev->color = 2;
    RECTL box = {100, 100, 200, 200};
    EXPECT_TRUE(NovxEngFillRect(dev, &box, RGB(255, 0, 0)));
    BRUSHOBJ *hatch = NovxEngCreateHatchBrush(dev, HS_HORIZONTAL, RGB(0, 0, 255), RGB(255, 255, 0));
    // Patterns are aligned to the page and not to the filled rectangle. At y = 113 the pattern row
    // is 113 - 96 = 17, one of the line rows 16 to 19, and at y = 101 it is row 5, background.
    RECTL striped = {300, 100, 332, 132};
    EXPECT_TRUE(NovxEngFillRectWith(dev, &striped, hatch, 0xF0F0));
    NovxEngDeleteObject(hatch);
    // The slanted side runs where x + y is 600. The probe at (120, 320) adds up to 440 and lies
    // inside; (280, 480) gives 760 and lies outside.
    POINT triangle[3] = {{100, 300}, {300, 300}, {100, 500}};
    EXPECT_TRUE(NovxEngPath(dev, triangle, 3, NOVXENG_PATH_FILL | NOVXENG_PATH_CLOSED, 0, 1, RGB(0, 128, 0)));
    POINT rule[2] = {{400, 300}, {600, 300}};
    EXPECT_TRUE(NovxEngPath(dev, rule, 2, NOVXENG_PATH_STROKE, RGB(0, 0, 0), 5, 0));
    std::vector<BYTE> image(4 * 4 * 3);
    for (int i = 0; i < 16; i++) {
        // Pixels are stored as blue, green, red. The first eight are the upper two rows, which the
        // enlargement to 40 x 40 spreads over y 400 to 419.
        image[i * 3] = (BYTE)(i < 8 ? 255 : 0);   // blue top half, red bottom half
        image[i * 3 + 2] = (BYTE)(i < 8 ? 0 : 255);
    }
    RECTL picture = {400, 400, 440, 440};
    EXPECT_TRUE(NovxEngImage(dev, image.data(), 4, 4, &picture));
    RECTL clip = {100, 600, 150, 650};
    NovxEngSetClip(dev, &clip);
    // Much larger than the clip, so the probe at (200, 700) is inside this rectangle but outside
    // the clip and must stay white.
    RECTL wide = {50, 550, 250, 750};
    EXPECT_TRUE(NovxEngFillRect(dev, &wide, RGB(255, 0, 255)));
    NovxEngSetClip(dev, NULL);
    Finish();
    ViewJob job;
    // Read again from the file because the renderer takes a page's records as one run of bytes,
    // while pages holds them split up and without the page begin and end.
    ASSERT_TRUE(ViewReadJob(ReadWholeFile(file), &job));
    ASSERT_FALSE(job.pages.empty());
    ViewPicture pic;
    int skipped = -1;
    ASSERT_TRUE(ViewRenderPage(job.pages[0].records, 1, &pic, &skipped));
    // Starts at -1, so 0 means both that the renderer set it and that it left no record out. A
    // skipped record could otherwise pass if no probe happened to touch it.
    EXPECT_EQ(skipped, 0);
    auto px = [&](int x, int y) {
        // The picture has three bytes a pixel and no padding between rows.
        const uint8_t *p = &pic.rgb[((size_t)y * pic.width + x) * 3];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    typedef std::vector<int> Rgb;
    struct Probe { const char *what; int x, y; Rgb rgb; };
    Probe probes[] = {
        {"solid fill", 150, 150, {255, 0, 0}},
        {"right of the fill", 205, 150, {255, 255, 255}},
        {"hatch line (pattern rows 16-19)", 310, 113, {0, 0, 255}},
        {"hatch background", 310, 101, {255, 255, 0}},
        {"filled triangle", 120, 320, {0, 128, 0}},
        {"outside the triangle", 280, 480, {255, 255, 255}},
        {"wide line", 500, 300, {0, 0, 0}},
        {"image top half", 420, 405, {0, 0, 255}},
        {"image bottom half", 420, 435, {255, 0, 0}},
        {"inside the clip", 120, 620, {255, 0, 255}},
        {"clipped away", 200, 700, {255, 255, 255}},
    };
    for (const Probe &p : probes)
        EXPECT_EQ(px(p.x, p.y), p.rgb) << p.what;
}
