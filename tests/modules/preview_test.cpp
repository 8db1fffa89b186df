// The watermark drawn onto the settings preview: rendered into a memory DC the size of the page
// picture and compared at a few pixels (upright and turned, framed, outlined, tiled, images).
#include "setup_fixture.h"
#include "prv_watermark.h"
#include "ucf_wmk.h"
#include "dlg_types.h"
#include "hook.h"
#include "itm_ids.h"
#include "rule.h"
#include <gtest/gtest.h>
#include <string>

namespace {

CtlDataWatermark kData = {CTL_DATA_WATERMARK, {929, 945, 951, 938, 947, 937, 944, 946, 930, 952, 939, 940, 935, 941}};

struct Canvas {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    uint8_t *bits = nullptr;
    int w, h;
    Canvas(int width, int height) : w(width), h(height)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, (void **)&bits, nullptr, 0);
        old = SelectObject(dc, bitmap);
        PatBlt(dc, 0, 0, w, h, WHITENESS);
        GdiFlush();
    }
    ~Canvas()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    COLORREF At(int x, int y) const
    {
        const uint8_t *p = bits + ((size_t)y * w + x) * 4;
        return RGB(p[2], p[1], p[0]);
    }
    // Pixels that are clearly of the colour (red or blue here) and their bounding box.
    int Count(bool (*is)(COLORREF), RECT *box = nullptr) const
    {
        GdiFlush();
        int n = 0;
        RECT b = {w, h, -1, -1};
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                if (is(At(x, y))) {
                    n++;
                    b.left = x < b.left ? x : b.left;
                    b.top = y < b.top ? y : b.top;
                    b.right = x > b.right ? x : b.right;
                    b.bottom = y > b.bottom ? y : b.bottom;
                }
        if (box)
            *box = b;
        return n;
    }
};

bool Reddish(COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 170 && GetRValue(c) - GetGValue(c) > 60; }
bool Bluish(COLORREF c) { return GetBValue(c) > 200 && GetRValue(c) < 100 && GetGValue(c) < 100; }

struct Preview : SetupTest {
    ControlDescriptor control = {};
    void SetUp() override
    {
        SetupTest::SetUp();
        control.controlId = 2039;
        control.typeData = &kData;
        Set(ITEM_ndmFuncSelectWaterMark, 1);
        Set(ITEM_ndmWmKind, 1);
        SetText(ITEM_wdmWmChar, L"WWWW");
        SetText(ITEM_wdmWmFontName, L"Tahoma");
        Set(ITEM_wdmWmColor, 1);      // red
        Set(ITEM_wdmWmDensity, 100);  // full colour
        Set(ITEM_wdmWmAngle, 0);
        Set(ITEM_wdmWmFontPoint, 14);
        Set(ITEM_wdmWmEffect, 0);
        Set(ITEM_wdmWmPosi, 0);
        Set(ITEM_wdmWmPosiTile, 0);
        Set(ITEM_wdmWmOpaque, 0);
        Set(ITEM_wdmWmFontStyle, 0);
        // A paper of 1 x 1.4 inches at 600 dpi: 14 points come out 9 pixels high.
        Set(ITEM_ndmDstPaperWidthDot, 600);
        Set(ITEM_ndmDstPaperLengthDot, 840);
        Set(ITEM_ndmDstResolutionW, 600);
    }
    // The page picture of 50 x 69 pixels, drawn in a canvas of its size plus the frame.
    int Draw(Canvas &canvas)
    {
        RECT area = {0, 0, canvas.w, canvas.h};
        return PrvDrawWatermark(ctx, &control, canvas.w - 2, canvas.h - 2, canvas.dc, &area);
    }
};

TEST_F(Preview, TextIsDrawnOnlyWhileTheWatermarkIsOnAndOnAPreviewWithItsData)
{
    struct Case { uint32_t on; bool data; bool drawn; };
    const Case cases[] = {{1, true, true}, {0, true, false}, {1, false, false}};
    for (const Case &c : cases) {
        Set(ITEM_ndmFuncSelectWaterMark, c.on);
        control.typeData = c.data ? &kData : nullptr;
        Canvas canvas(52, 71);
        EXPECT_EQ(Draw(canvas), c.drawn ? 1 : 0);
        EXPECT_EQ(canvas.Count(Reddish) > 10, c.drawn) << c.on << c.data;
        // A transparent watermark leaves the white page white around the text.
        EXPECT_EQ(canvas.At(1, 1), RGB(255, 255, 255));
    }
}

TEST_F(Preview, UprightTurnedFramedOutlinedAndTiled)
{
    Canvas upright(52, 71);
    ASSERT_EQ(Draw(upright), 1);
    RECT box;
    int plain = upright.Count(Reddish, &box);
    ASSERT_GT(plain, 10);
    // Centred, wider than high.
    EXPECT_GT(box.right - box.left, box.bottom - box.top);
    EXPECT_NEAR((box.left + box.right) / 2, 26, 5);
    EXPECT_NEAR((box.top + box.bottom) / 2, 35, 6);

    // A quarter turn (also as 450 and 810 degrees) stands the text up.
    for (int angle : {90, 450, 810}) {
        Set(ITEM_wdmWmAngle, (uint16_t)angle);
        Canvas turned(52, 71);
        ASSERT_EQ(Draw(turned), 1) << angle;
        RECT tbox;
        EXPECT_GT(turned.Count(Reddish, &tbox), 10) << angle;
        EXPECT_GT(tbox.bottom - tbox.top, tbox.right - tbox.left) << angle;
    }
    Set(ITEM_wdmWmAngle, 0);

    // A rectangle frame encloses the text: a larger box with the frame's lines in it.
    Set(ITEM_wdmWmEffect, 1);
    Canvas framed(52, 71);
    ASSERT_EQ(Draw(framed), 1);
    RECT fbox;
    int withFrame = framed.Count(Reddish, &fbox);
    EXPECT_GT(withFrame, plain);
    EXPECT_LE(fbox.left, box.left);
    EXPECT_GE(fbox.right, box.right);
    EXPECT_LT(fbox.top, box.top);
    EXPECT_GT(fbox.bottom, box.bottom);
    int row = 0;
    for (int x = fbox.left; x <= fbox.right; x++)
        row += Reddish(framed.At(x, fbox.top));
    EXPECT_GT(row, (fbox.right - fbox.left) / 2) << "the frame's top line";

    // Outlined characters: the text's path stroked, so something is drawn in the colour.
    Set(ITEM_wdmWmEffect, 3);
    Canvas outlined(52, 71);
    ASSERT_EQ(Draw(outlined), 1);
    EXPECT_GT(outlined.Count(Reddish), 5);
    Set(ITEM_wdmWmEffect, 0);

    // Tiled: the text repeats over the whole picture.
    Set(ITEM_wdmWmPosiTile, 1);
    Canvas tiled(52, 71);
    ASSERT_EQ(Draw(tiled), 1);
    RECT tb;
    EXPECT_GT(tiled.Count(Reddish, &tb), 2 * plain);
    EXPECT_LT(tb.top, 10);
    EXPECT_GT(tb.bottom, 45);
}

TEST_F(Preview, ColourDensityAndPositions)
{
    // Density 0 gives white: nothing shows on the white page.
    Set(ITEM_wdmWmDensity, 0);
    Canvas pale(52, 71);
    Draw(pale);
    EXPECT_EQ(pale.Count(Reddish), 0);
    Set(ITEM_wdmWmDensity, 100);

    // Top right and bottom left put the text in those corners.
    struct Case { uint32_t code; bool top, right; };
    const Case cases[] = {{4, true, true}, {8, false, false}, {32, false, true}, {99, true, false}};
    for (const Case &c : cases) {
        Set(ITEM_wdmWmPosi, c.code);
        Canvas canvas(52, 71);
        Draw(canvas);
        RECT b;
        ASSERT_GT(canvas.Count(Reddish, &b), 10) << c.code;
        EXPECT_EQ((b.top + b.bottom) / 2 < 34, c.top) << c.code;
        EXPECT_EQ((b.left + b.right) / 2 > 26, c.right) << c.code;
    }
}

TEST_F(Preview, OddPaperAndResolutionValuesDrawWithoutFailing)
{
    struct Case { uint32_t width, length, dpi; };
    const Case cases[] = {{300, 420, 600}, {600, 840, 0}, {0, 0, 600}, {0x7FFFFFFF, 1, 1}};
    for (const Case &c : cases) {
        Set(ITEM_ndmDstPaperWidthDot, c.width);
        Set(ITEM_ndmDstPaperLengthDot, c.length);
        Set(ITEM_ndmDstResolutionW, c.dpi);
        Canvas canvas(52, 71);
        EXPECT_EQ(Draw(canvas), 1) << c.width << " " << c.dpi;
    }
    EXPECT_EQ(PrvWatermarkFontHeight(72, 8 * 600, 600, 0), 6);
    EXPECT_EQ(PrvWatermarkFontHeight(2, 8 * 600, 600, 30), 3);
    EXPECT_EQ(PrvWatermarkFontHeight(2, 8 * 600, 600, 0), 2);
    EXPECT_EQ(PrvWatermarkFontHeight(72, 300, 600, 0), 50);
    EXPECT_EQ(PrvWatermarkFontHeight(72, 600, 0, 0), 0);
    EXPECT_EQ(PrvNormaliseAngle(-90), 270);
    EXPECT_EQ(PrvNormaliseAngle(720), 0);
    POINT p = PrvTurnPoint(POINT{100, 0}, 90);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 100);
}

TEST_F(Preview, ImageStampsPlacedAndTiled)
{
    // A 10 x 10 blue bitmap: at 600 dpi on a 600-dot paper it comes out 5 x 5 pixels.
    std::wstring path = File(L"stamp.bmp");
    {
        std::string bytes(54 + 10 * 10 * 3 + 10 * 2, '\0');
        BITMAPFILEHEADER fh = {};
        fh.bfType = 0x4D42;
        fh.bfOffBits = 54;
        fh.bfSize = (DWORD)bytes.size();
        BITMAPINFOHEADER ih = {};
        ih.biSize = 40;
        ih.biWidth = 10;
        ih.biHeight = 10;
        ih.biPlanes = 1;
        ih.biBitCount = 24;
        memcpy(&bytes[0], &fh, 14);
        memcpy(&bytes[14], &ih, 40);
        for (int y = 0; y < 10; y++)
            for (int x = 0; x < 10; x++)
                bytes[54 + y * 32 + x * 3] = (char)255;
        WriteText(path, bytes);
    }
    Set(ITEM_ndmWmKind, 2);
    SetText(ITEM_wdmWmImage, path.c_str());
    Set(ITEM_wdmWmFontScale, 100);
    Canvas once(52, 71);
    ASSERT_EQ(Draw(once), 1);
    RECT b;
    int n = once.Count(Bluish, &b);
    EXPECT_GE(n, 16);
    EXPECT_LE(n, 36);
    EXPECT_NEAR((b.left + b.right) / 2, 26, 3);

    Set(ITEM_wdmWmPosiTile, 1);
    Canvas tiled(52, 71);
    ASSERT_EQ(Draw(tiled), 1);
    EXPECT_GT(tiled.Count(Bluish), 40 * 60);

    // A file that is no bitmap draws nothing.
    std::wstring bad = File(L"bad.bmp");
    WriteText(bad, "not a bitmap");
    SetText(ITEM_wdmWmImage, bad.c_str());
    Canvas none(52, 71);
    Draw(none);
    EXPECT_EQ(none.Count(Bluish), 0);
}

// The anti-copy pattern on the copy-protection dialog's two previews: the colour sample is a
// plain patch of the pattern's colour; the pattern draws its text once or in repeated rows (every
// second row turned round with reverse), outlined on request, and with the copy guard in the
// density the model gives by default.
struct AntiCopyPreview : Preview {
    void SetUp() override
    {
        Preview::SetUp();
        Set(ITEM_ndmFuncSelectWaterMark, 0);
        Set(ITEM_ndmFuncSelectCopyProtect, 1);
        Set(ITEM_ndmCopyProtectColor, 1);    // red
        Set(ITEM_ndmCopyProtectDensity, 5);  // full colour
        SetText(ITEM_ndmCopyProtectChar, L"WWWW");
        SetText(ITEM_ndmCopyProtectFontName, L"Tahoma");
        Set(ITEM_ndmCopyProtectFontPoint, 14);
        Set(ITEM_ndmCopyProtectAngle, 0);
        Set(ITEM_ndmCopyProtectPosi, 0);
        Set(ITEM_ndmCopyProtectLinePitch, 0);
        for (uint16_t id : {ITEM_ndmCopyProtectFuncSelectCopyGuard, ITEM_ndmCopyProtectFuncSelectOutline,
                            ITEM_ndmCopyProtectFuncSelectRepeat, ITEM_ndmCopyProtectFuncSelectReverse})
            Set(id, 0);
    }
    int DrawOn(uint16_t controlId, Canvas &canvas)
    {
        control.controlId = controlId;
        control.typeData = nullptr;
        RECT area = {0, 0, canvas.w, canvas.h};
        return PrvDrawAntiCopyText(ctx, &control, canvas.w - 2, canvas.h - 2, canvas.dc, &area);
    }
};

TEST_F(AntiCopyPreview, DrawsOnlyOnItsTwoPreviewsWhileProtectionIsOn)
{
    struct Case { uint16_t control; uint32_t on; bool drawn; } cases[] = {
        {2931, 1, true}, {2943, 1, true}, {2931, 0, false}, {2943, 0, false}, {2039, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.control << " on " << c.on);
        Set(ITEM_ndmFuncSelectCopyProtect, c.on);
        Canvas canvas(52, 71);
        EXPECT_EQ(DrawOn(c.control, canvas), c.drawn ? 1 : 0);
        EXPECT_EQ(canvas.Count(Reddish) > 10, c.drawn);
    }
}

TEST_F(AntiCopyPreview, SampleIsAPatchAndThePatternFollowsItsSwitches)
{
    // The colour sample fills the whole layer (the page picture less its frame).
    Canvas sample(52, 71);
    ASSERT_EQ(DrawOn(2931, sample), 1);
    RECT sbox;
    int patch = sample.Count(Reddish, &sbox);
    EXPECT_GE(patch, 46 * 65);
    EXPECT_TRUE(Reddish(sample.At(26, 35)));

    // The pattern's text once, in the middle.
    Canvas once(52, 71);
    ASSERT_EQ(DrawOn(2943, once), 1);
    RECT obox;
    int single = once.Count(Reddish, &obox);
    ASSERT_GT(single, 10);
    EXPECT_LT(single, patch / 3);
    EXPECT_NEAR((obox.top + obox.bottom) / 2, 35, 8);

    // Repeated: rows over the whole picture, from the top.
    Set(ITEM_ndmCopyProtectFuncSelectRepeat, 1);
    Canvas rows(52, 71);
    ASSERT_EQ(DrawOn(2943, rows), 1);
    RECT rbox;
    int repeated = rows.Count(Reddish, &rbox);
    EXPECT_GT(repeated, 3 * single);
    EXPECT_LT(rbox.top, 8);
    EXPECT_GT(rbox.bottom, 55);

    // Reverse: every second row turned round and run from the right edge, so the picture changes
    // while about as much is drawn.
    Set(ITEM_ndmCopyProtectFuncSelectReverse, 1);
    Canvas reversed(52, 71);
    ASSERT_EQ(DrawOn(2943, reversed), 1);
    int turned = reversed.Count(Reddish);
    EXPECT_GT(turned, repeated / 2);
    int differ = 0;
    for (int y = 0; y < 71; y++)
        for (int x = 0; x < 52; x++)
            differ += Reddish(rows.At(x, y)) != Reddish(reversed.At(x, y));
    EXPECT_GT(differ, 20);
    Set(ITEM_ndmCopyProtectFuncSelectReverse, 0);
    Set(ITEM_ndmCopyProtectFuncSelectRepeat, 0);

    // Outlined: the text's path stroked, still in the colour.
    Set(ITEM_ndmCopyProtectFuncSelectOutline, 1);
    Canvas outlined(52, 71);
    ASSERT_EQ(DrawOn(2943, outlined), 1);
    EXPECT_GT(outlined.Count(Reddish), 5);
    Set(ITEM_ndmCopyProtectFuncSelectOutline, 0);

    // The copy guard draws in the model's default density, whatever the item holds: the sample
    // keeps the item's full colour, the pattern does not.
    ItmRaw defaultDensity = (ItmRaw)RuleGetDefaultValue(ITEM_ndmCopyProtectDensity, ctx);
    ItmRaw held = defaultDensity == 5 ? 0 : 5;
    Set(ITEM_ndmCopyProtectDensity, held);
    Canvas atHeld(52, 71);
    ASSERT_EQ(DrawOn(2931, atHeld), 1);
    Set(ITEM_ndmCopyProtectFuncSelectCopyGuard, 1);
    Canvas guarded(52, 71);
    ASSERT_EQ(DrawOn(2943, guarded), 1);
    Canvas guardedSample(52, 71);
    ASSERT_EQ(DrawOn(2931, guardedSample), 1);
    EXPECT_EQ(guardedSample.At(3, 3), atHeld.At(3, 3)) << "the sample keeps the density the item holds";
    Set(ITEM_ndmCopyProtectFuncSelectCopyGuard, 0);
    Set(ITEM_ndmCopyProtectDensity, defaultDensity);
    Canvas atDefault(52, 71);
    ASSERT_EQ(DrawOn(2931, atDefault), 1);
    EXPECT_NE(atHeld.At(3, 3), atDefault.At(3, 3));
    for (POINT p : {POINT{3, 3}, POINT{48, 66}})
        EXPECT_EQ(guarded.At(p.x, p.y), atDefault.At(p.x, p.y)) << "the guard fills in the default density's colour";
}

} // namespace
