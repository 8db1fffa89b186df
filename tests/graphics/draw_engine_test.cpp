// Our engine hands the drawing hooks real objects, and the graphics code reaches the engine's
// object services through its table of entry points.
#include "gr_test_support.h"
#include "gr_ddi.h"
#include "gr_eng.h"
#include "novx_engine.h"
#include "novx_queue_test.h"
#include <gtest/gtest.h>
#include <string.h>

// What the spy hooks saw, read through the graphics code's bound services.
struct Seen {
    std::string hook;
    RECTL rect = {};
    ULONG rop = 0, color = 0, solid = 0, clipRects = 0, xform = 0, glyphs = 0, glyphData = 1;
    RECTL clip = {};
    std::vector<POINTFIX> points;
    FLONG pathFlags = 0;
    RECTFX bounds = {};
    LONG srcWidth = 0, srcHeight = 0;
    BYTE firstPixel[3] = {};
    std::wstring text;
    bool validPdev = false, realized = false;
};
// The hooks write here and the tests read it right after the drawing call returns. Each hook
// stores its own name, so a test can first check which hook ran and then read the fields that hook
// fills.
static Seen g_seen;

static void SeeClip(CLIPOBJ *pco)
{
    // Zeroed before the early return, so a null clip or a refused enumeration reports 0 rectangles
    // instead of the count of an earlier hook.
    g_seen.clipRects = 0;
    if (!pco || g_grEng.CLIPOBJ_cEnumStart(pco, FALSE, CT_RECTANGLES, CD_ANY, 0) == 0xFFFFFFFF)
        return;
    // The buffer has the layout CLIPOBJ_bEnum fills: a count, then the rectangles. With eight of
    // them it is 4 + 8 * 16 = 132 bytes, and a longer clip arrives in several rounds.
    struct { ULONG c; RECTL r[8]; } rects;
    BOOL more;
    do {
        more = g_grEng.CLIPOBJ_bEnum(pco, sizeof rects, (ULONG *)&rects);
        for (ULONG i = 0; i < rects.c; i++)
            g_seen.clip = rects.r[i];
        // The count adds up over the rounds, while clip keeps just the last rectangle seen. That
        // is enough for a clip made of one rectangle.
        g_seen.clipRects += rects.c;
    } while (more);
}

static void SeePath(PATHOBJ *ppo)
{
    g_seen.points.clear();
    g_grEng.PATHOBJ_vEnumStart(ppo);
    PATHDATA pd;
    BOOL more;
    // PATHOBJ_bEnum returns FALSE together with the last batch, whose points still count. The body
    // therefore runs before the test; a plain while loop would lose that batch.
    do {
        more = g_grEng.PATHOBJ_bEnum(ppo, &pd);
        // Flags are gathered over the batches, because the start of a subpath and its end can
        // arrive in different ones.
        g_seen.pathFlags |= pd.flags;
        g_seen.points.insert(g_seen.points.end(), pd.pptfx, pd.pptfx + pd.count);
    } while (more);
    g_grEng.PATHOBJ_vGetBounds(ppo, &g_seen.bounds);
}

static BOOL APIENTRY SpyBitBlt(SURFOBJ *dst, SURFOBJ *, SURFOBJ *, CLIPOBJ *pco, XLATEOBJ *, RECTL *rect, POINTL *,
                               POINTL *, BRUSHOBJ *pbo, POINTL *, ROP4 rop)
{
    g_seen.hook = "DrvBitBlt";
    // The surface carries the handle the driver returned when its device was enabled, so this
    // shows that the engine hands back the driver's own state and not one of its own objects.
    g_seen.validPdev = GrPdevIsValid((PdevState *)dst->dhpdev);
    g_seen.rect = *rect;
    g_seen.rop = rop;
    g_seen.solid = pbo->iSolidColor;
    g_seen.color = g_grEng.BRUSHOBJ_ulGetBrushColor(pbo);
    // Asking for the realized brush makes the engine call the driver's DrvRealizeBrush, here
    // SpyRealizeBrush, from inside this hook. A non-null result proves that whole round trip.
    g_seen.realized = g_grEng.BRUSHOBJ_pvGetRbrush(pbo) != NULL;
    SeeClip(pco);
    return TRUE;
}

static BOOL APIENTRY SpyRealizeBrush(BRUSHOBJ *pbo, SURFOBJ *, SURFOBJ *, SURFOBJ *, XLATEOBJ *, ULONG)
{
    // The engine owns this memory and ties it to the brush. The hook fills it and reports success;
    // a failed allocation is passed on as FALSE, and the realization then counts as failed.
    BYTE *mine = (BYTE *)g_grEng.BRUSHOBJ_pvAllocRbrush(pbo, 16);
    if (mine)
        memset(mine, 0xAB, 16);
    return mine != NULL;
}

static BOOL APIENTRY SpyStrokePath(SURFOBJ *, PATHOBJ *ppo, CLIPOBJ *pco, XFORMOBJ *pxo, BRUSHOBJ *pbo, POINTL *,
                                   LINEATTRS *, MIX)
{
    g_seen.hook = "DrvStrokePath";
    XFORML x;
    // The return value is the kind of transform, such as GX_IDENTITY, and is what the test
    // compares. The matrix written to x is not looked at.
    g_seen.xform = g_grEng.XFORMOBJ_iGetXform(pxo, &x);
    g_seen.color = g_grEng.BRUSHOBJ_ulGetBrushColor(pbo);
    SeePath(ppo);
    SeeClip(pco);
    return TRUE;
}

static BOOL APIENTRY SpyFillPath(SURFOBJ *, PATHOBJ *ppo, CLIPOBJ *pco, BRUSHOBJ *pbo, POINTL *, MIX, FLONG)
{
    g_seen.hook = "DrvFillPath";
    g_seen.color = g_grEng.BRUSHOBJ_ulGetBrushColor(pbo);
    SeePath(ppo);
    SeeClip(pco);
    return TRUE;
}

static BOOL APIENTRY SpyStretchBlt(SURFOBJ *, SURFOBJ *src, SURFOBJ *, CLIPOBJ *, XLATEOBJ *xlo, COLORADJUSTMENT *,
                                   POINTL *, RECTL *dst, RECTL *, POINTL *, ULONG)
{
    g_seen.hook = "DrvStretchBlt";
    g_seen.rect = *dst;
    g_seen.srcWidth = src->sizlBitmap.cx;
    g_seen.srcHeight = src->sizlBitmap.cy;
    // pvScan0 points to the top row, so these are the three bytes of the top left pixel in a
    // 24-bit source.
    memcpy(g_seen.firstPixel, src->pvScan0, 3);
    g_seen.color = g_grEng.XLATEOBJ_iXlate(xlo, 0x123456);
    return TRUE;
}

static BOOL APIENTRY SpyTextOut(SURFOBJ *, STROBJ *pstro, FONTOBJ *pfo, CLIPOBJ *, RECTL *, RECTL *, BRUSHOBJ *fore,
                                BRUSHOBJ *, POINTL *, MIX)
{
    g_seen.hook = "DrvTextOut";
    g_seen.color = g_grEng.BRUSHOBJ_ulGetBrushColor(fore);
    g_seen.text.clear();
    g_grEng.STROBJ_vEnumStart(pstro);
    ULONG count;
    GLYPHPOS *pos;
    BOOL more;
    do {
        more = g_grEng.STROBJ_bEnum(pstro, &count, &pos);
        // Glyph handles are read back as characters. This works because the engine's font uses the
        // character code as the handle, which the test confirms by expecting "Hello".
        for (ULONG i = 0; i < count; i++)
            g_seen.text += (wchar_t)pos[i].hg;
    } while (more);
    g_seen.glyphs = pstro->cGlyphs;
    g_seen.xform = g_grEng.FONTOBJ_pxoGetXform(pfo) ? 1 : 0;
    HGLYPH hg = 'A';
    void *data = (void *)1;
    g_seen.glyphData = g_grEng.FONTOBJ_cGetGlyphs(pfo, FO_GLYPHBITS, 1, &hg, &data);
    return TRUE;
}

static BOOL APIENTRY SpyEnableDriver(ULONG version, ULONG size, DRVENABLEDATA *data)
{
    // The real driver fills its table first and the spies then replace single entries in place.
    // Hooks without a spy stay the driver's own, and a hook the driver does not export is not
    // added.
    if (!TestEnableDriver(version, size, data))
        return FALSE;
    struct { ULONG index; PFN fn; } spies[] = {
        {INDEX_DrvBitBlt, (PFN)SpyBitBlt}, {INDEX_DrvRealizeBrush, (PFN)SpyRealizeBrush},
        {INDEX_DrvStrokePath, (PFN)SpyStrokePath}, {INDEX_DrvFillPath, (PFN)SpyFillPath},
        {INDEX_DrvStretchBlt, (PFN)SpyStretchBlt}, {INDEX_DrvTextOut, (PFN)SpyTextOut},
    };
    for (ULONG i = 0; i < data->c; i++)
        for (const auto &s : spies)
            if (data->pdrvfn[i].iFunc == s.index)
                data->pdrvfn[i].pfn = s.fn;
    return TRUE;
}

struct DrawEngineTest : NovxQueueTest {
    NovxEngDevice *dev = nullptr;
    void SetUp() override
    {
        NovxQueueTest::SetUp();
        GrSetModule(GetModuleHandleW(NULL));
        dev = NovxEngOpenWith(kNovxTestPrinter, NULL, SpyEnableDriver);
        ASSERT_TRUE(dev);
        // In banding mode the engine draws into the band bitmap by itself, so the spies would see
        // no drawing calls.
        if (NovxEngIsBanding(dev))
            GTEST_SKIP() << "the queue's default settings band";
        ASSERT_TRUE(NovxEngStartDoc(dev, L"drawing", (NovxOutputDir() + L"\\drawing.bin").c_str()));
        ASSERT_TRUE(NovxEngStartPage(dev));
    }
    void TearDown() override
    {
        // dev is null when opening failed, and there is then nothing to end. Otherwise page,
        // document and device are closed in the reverse order of SetUp.
        if (dev) {
            NovxEngEndPage(dev);
            NovxEngEndDoc(dev);
            NovxEngClose(dev);
        }
        NovxQueueTest::TearDown();
    }
};

TEST_F(DrawEngineTest, ServicesComeFromOurEngine)
{
    EXPECT_EQ(GrEngProvider(), 2) << "Wine's gdi32 has no engine services";
    EXPECT_TRUE(g_grEng.PATHOBJ_bEnum && g_grEng.STROBJ_bEnum && g_grEng.CLIPOBJ_bEnum);
}

TEST_F(DrawEngineTest, FillsReachDrvBitBltWithBrushAndClip)
{
    RECTL r = {10, 20, 110, 70};
    ASSERT_TRUE(NovxEngFillRect(dev, &r, RGB(200, 100, 50)));
    EXPECT_EQ(g_seen.hook, "DrvBitBlt");
    EXPECT_TRUE(g_seen.validPdev);
    EXPECT_EQ(g_seen.rect.right, 110);
    EXPECT_EQ(g_seen.rop, 0xF0F0u);
    EXPECT_EQ(g_seen.color, (ULONG)RGB(200, 100, 50));
    // The same colour in two byte orders: RGB(200, 100, 50) is 0x3264C8 with red in the low byte,
    // while the brush's solid colour has red in the high byte, 0xC86432.
    EXPECT_EQ(g_seen.solid, 0xC86432u);
    EXPECT_TRUE(g_seen.realized) << "the driver realized the brush through the engine";
    EXPECT_EQ(g_seen.clipRects, 0u) << "trivial clip";
    RECTL clip = {0, 0, 50, 50};
    NovxEngSetClip(dev, &clip);
    ASSERT_TRUE(NovxEngFillRect(dev, &r, RGB(0, 0, 0)));
    EXPECT_EQ(g_seen.clipRects, 1u);
    EXPECT_EQ(g_seen.clip.right, 50);
    NovxEngSetClip(dev, NULL);
}

TEST_F(DrawEngineTest, LinesAndShapesReachThePathHooks)
{
    POINT line[3] = {{0, 0}, {100, 0}, {100, 50}};
    ASSERT_TRUE(NovxEngPath(dev, line, 3, NOVXENG_PATH_STROKE, RGB(1, 2, 3), 1, 0));
    EXPECT_EQ(g_seen.hook, "DrvStrokePath");
    EXPECT_EQ(g_seen.xform, (ULONG)GX_IDENTITY);
    // One subpath of three points, so the enumeration gives back all three, the starting point
    // included.
    ASSERT_EQ(g_seen.points.size(), 3u);
    EXPECT_EQ(g_seen.points[1].x, 100 * 16) << "28.4 fixed point";
    EXPECT_EQ(g_seen.bounds.yBottom, 50 * 16);
    EXPECT_TRUE(g_seen.pathFlags & PD_BEGINSUBPATH);
    EXPECT_TRUE(g_seen.pathFlags & PD_ENDSUBPATH);
    POINT curve[4] = {{0, 0}, {10, 30}, {40, 30}, {50, 0}};
    // Four points are one start and one Bezier segment of three, 1 + 3 * 1. The call further down
    // passes three points, which fits no whole number of segments and must be refused.
    ASSERT_TRUE(NovxEngPath(dev, curve, 4, NOVXENG_PATH_FILL | NOVXENG_PATH_CLOSED | NOVXENG_PATH_BEZIER, 0, 1,
                            RGB(9, 9, 9)));
    EXPECT_EQ(g_seen.hook, "DrvFillPath");
    EXPECT_TRUE(g_seen.pathFlags & PD_BEZIERS);
    EXPECT_TRUE(g_seen.pathFlags & PD_CLOSEFIGURE);
    EXPECT_EQ(g_seen.color, (ULONG)RGB(9, 9, 9));
    EXPECT_FALSE(NovxEngPath(dev, curve, 3, NOVXENG_PATH_FILL | NOVXENG_PATH_BEZIER, 0, 1, 0))
        << "a Bezier path needs 1 + 3n points";
}

TEST_F(DrawEngineTest, ImagesAndTextReachTheirHooks)
{
    // Rows are handed over packed, 2 * 3 = 6 bytes each. The top left pixel is 1, 2, 3 and must
    // reach the hook with its bytes in that order.
    BYTE pixels[2 * 2 * 3] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    RECTL dst = {0, 0, 20, 20};
    ASSERT_TRUE(NovxEngImage(dev, pixels, 2, 2, &dst));
    EXPECT_EQ(g_seen.hook, "DrvStretchBlt");
    EXPECT_EQ(g_seen.srcWidth, 2);
    EXPECT_EQ(g_seen.firstPixel[2], 3);
    // The spy translated 0x123456 through the translation object it was given, so an unchanged
    // value means that the image's colours pass through as they are.
    EXPECT_EQ(g_seen.color, 0x123456u);
    ASSERT_TRUE(NovxEngText(dev, 100, 200, L"Hello", 40, RGB(0, 0, 255)));
    EXPECT_EQ(g_seen.hook, "DrvTextOut");
    EXPECT_EQ(g_seen.text, L"Hello");
    EXPECT_EQ(g_seen.glyphs, 5u);
    EXPECT_EQ(g_seen.xform, 1u);
    EXPECT_EQ(g_seen.glyphData, 1u) << "the engine's font gives glyph bitmaps";
}
