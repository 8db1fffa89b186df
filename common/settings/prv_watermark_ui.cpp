// The watermark and the anti-copy pattern of the settings preview. The page picture's short
// side is 50 pixels, so lengths of the paper come to the preview by 50 / (short side in dots).
// A renderer draws on a layer the size of the page picture and copies it onto the preview.
#include "prv_watermark.h"
#include "ctx_types.h"
#include "dlg_types.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "rule.h"
#include <stdlib.h>
#include <string.h>

// Draws the watermark or the anti-copy pattern into an off-screen layer and copies that onto the
// preview. Both entry points read their settings from the items, open a layer, fill it with white
// or with the preview beneath it, draw, and close it, which also releases it. Text is measured
// upright, its box is turned with the table of sines, and the turned box then gives the tile steps
// or the single position. PrvTextDc and PrvCombineMono work as a pair around the text: the first
// may divert it to a helper DC, the second brings it back in colour before the layer is closed.
#define PRV_PREVIEW_SHORT 50
// Counts the closing zero, so a text has at most 1024 characters.
#define PRV_TEXT_CHARS 1025
#define PRV_CONTROL_COLOUR_SAMPLE 2931
#define PRV_CONTROL_PATTERN 2943
#define PRV_ROP_DPO 0xFA0089u  // destination OR pattern
#define PRV_ROP_DPA 0xA000C9u  // destination AND pattern

// 100 x sin k for k = 0..359, rounded; cos k is sin (k + 90).
static const int16_t kTurn[360] = {
    0, 2, 3, 5, 7, 9, 10, 12, 14, 16, 17, 19, 21, 22, 24, 26, 28, 29,
    31, 33, 34, 36, 37, 39, 41, 42, 44, 45, 47, 48, 50, 52, 53, 54, 56, 57,
    59, 60, 62, 63, 64, 66, 67, 68, 69, 71, 72, 73, 74, 75, 77, 78, 79, 80,
    81, 82, 83, 84, 85, 86, 87, 87, 88, 89, 90, 91, 91, 92, 93, 93, 94, 95,
    95, 96, 96, 97, 97, 97, 98, 98, 98, 99, 99, 99, 99, 100, 100, 100, 100, 100,
    100, 100, 100, 100, 100, 100, 99, 99, 99, 99, 98, 98, 98, 97, 97, 97, 96, 96,
    95, 95, 94, 93, 93, 92, 91, 91, 90, 89, 88, 87, 87, 86, 85, 84, 83, 82,
    81, 80, 79, 78, 77, 75, 74, 73, 72, 71, 69, 68, 67, 66, 64, 63, 62, 60,
    59, 57, 56, 54, 53, 52, 50, 48, 47, 45, 44, 42, 41, 39, 37, 36, 34, 33,
    31, 29, 28, 26, 24, 22, 21, 19, 17, 16, 14, 12, 10, 9, 7, 5, 3, 2,
    0, -2, -3, -5, -7, -9, -10, -12, -14, -16, -17, -19, -21, -22, -24, -26, -28, -29,
    -31, -33, -34, -36, -37, -39, -41, -42, -44, -45, -47, -48, -50, -52, -53, -54, -56, -57,
    -59, -60, -62, -63, -64, -66, -67, -68, -69, -71, -72, -73, -74, -75, -77, -78, -79, -80,
    -81, -82, -83, -84, -85, -86, -87, -87, -88, -89, -90, -91, -91, -92, -93, -93, -94, -95,
    -95, -96, -96, -97, -97, -97, -98, -98, -98, -99, -99, -99, -99, -100, -100, -100, -100, -100,
    -100, -100, -100, -100, -100, -100, -99, -99, -99, -99, -98, -98, -98, -97, -97, -97, -96, -96,
    -95, -95, -94, -93, -93, -92, -91, -91, -90, -89, -88, -87, -87, -86, -85, -84, -83, -82,
    -81, -80, -79, -78, -77, -75, -74, -73, -72, -71, -69, -68, -67, -66, -64, -63, -62, -60,
    -59, -57, -56, -54, -53, -52, -50, -48, -47, -45, -44, -42, -41, -39, -37, -36, -34, -33,
    -31, -29, -28, -26, -24, -22, -21, -19, -17, -16, -14, -12, -10, -9, -7, -5, -3, -2,
};

int32_t PrvNormaliseAngle(int32_t angle)
{
    // The remainder keeps the sign of the angle: -450 gives -90 and then 270. The result is a
    // valid index into kTurn.
    int32_t a = angle % 360;
    return a < 0 ? a + 360 : a;
}

POINT PrvTurnPoint(POINT p, int32_t angle)
{
    int32_t a = PrvNormaliseAngle(angle);
    // The cosine index wraps at 360, so 300 degrees reads entry 30. Turning (10, 0) by 30 uses s =
    // 50 and c = 87: 870 / 100 and 500 / 100 give (8, 5).
    int32_t s = kTurn[a], c = kTurn[(a + 90) % 360];
    POINT q;
    q.x = (p.x * c - p.y * s) / 100;
    q.y = (p.x * s + p.y * c) / 100;
    return q;
}

int32_t PrvWatermarkFontHeight(int32_t points, int32_t shortDots, int32_t dpi, int32_t angle)
{
    if (dpi <= 0 || shortDots <= 0)
        return 0;
    // Whole inches only: 4960 dots at 600 dpi count as 8. A size of 36 points then gives 36 * 50 /
    // 72 = 25, and 25 / 8 = 3 pixels.
    int32_t inches = shortDots / dpi;
    if (inches < 1)
        inches = 1;
    int32_t h = MulDiv(points, PRV_PREVIEW_SHORT, 72) / inches;
    // Floors that keep tiny text from vanishing: 3 pixels when it is turned, 2 when it is upright.
    if (h <= 2 && angle != 0)
        h = 3;
    else if (h <= 1)
        h = 2;
    return h;
}

namespace {

// The layer of one renderer: its DC and bitmap, the black-on-white DC of a colour the layer
// cannot show, and where the layer belongs on the preview.
struct PrvLayer {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ oldBitmap;
    // NULL while text goes straight into the layer; PrvCombineMono and PrvCloseLayer decide by
    // this field.
    HDC mono;
    HBITMAP monoBitmap;
    HGDIOBJ monoOld;
    int32_t w, h;
    // Top left corner on the target, used both for fetching the background and for copying the
    // layer back.
    POINT at;
    COLORREF colour;
};

int32_t PrvItemValue(DriverContext *ctx, const CtlDataWatermark *data, int ref, int32_t fallback)
{
    // An id of 0 means that the control has no such item, and the fallback is used. The value is
    // cut to 32 bits and read as signed, so a negative angle survives.
    uint16_t id = data ? data->items[ref] : 0;
    return id ? (int32_t)(uint32_t)ItmGetRaw(ctx, id) : fallback;
}

COLORREF PrvColourOf(int32_t index, int32_t c)
{
    // c is the strength of the channels outside the hue: 0 gives the full colour and 255 gives
    // white for each index. Index 1 with c = 102 is RGB(255, 102, 102). The clamp catches
    // densities outside their range, which would give values below 0 or above 255.
    BYTE v = (BYTE)(c < 0 ? 0 : c > 255 ? 255 : c);
    switch (index) {
    case 1: return RGB(255, v, v);
    case 2: return RGB(v, 255, v);
    case 3: return RGB(v, v, 255);
    case 4: return RGB(v, 255, 255);
    case 5: return RGB(255, v, 255);
    case 6: return RGB(255, 255, v);
    default: return RGB(v, v, v);
    }
}

// Where a w x h box lies in the layer by a position code.
POINT PrvPlace(int32_t code, int32_t w, int32_t h, int32_t W, int32_t H)
{
    // Unlisted codes keep the top left corner. A box 20 wide centred in a layer 48 wide starts at
    // 24 - 10 = 14; a box larger than the layer gets a negative start and is clipped on both
    // sides.
    POINT p = {0, 0};
    switch (code) {
    case 0: p.x = W / 2 - w / 2; p.y = H / 2 - h / 2; break;
    case 2: p.x = W / 2 - w / 2; break;
    case 4: p.x = W - w; break;
    case 8: p.y = H - h; break;
    case 16: p.x = W / 2 - w / 2; p.y = H - h; break;
    case 32: p.x = W - w; p.y = H - h; break;
    default: break;
    }
    return p;
}

int PrvOpenLayer(PrvLayer *l, HDC target, int32_t width, int32_t height, const RECT *area, int antiCopy)
{
    // The cleared mono field matters later, since it is tested even when no text was drawn. On
    // failure this function releases what it made, so callers close only a layer that was opened.
    memset(l, 0, sizeof(*l));
    l->w = width - 2;
    l->h = height - 2;
    if (!target || !area || l->w <= 0 || l->h <= 0)
        return 0;
    l->dc = CreateCompatibleDC(target);
    if (!l->dc)
        return 0;
    l->bitmap = CreateCompatibleBitmap(target, l->w, l->h);
    if (!l->bitmap) {
        DeleteDC(l->dc);
        return 0;
    }
    l->oldBitmap = SelectObject(l->dc, l->bitmap);
    int32_t cx = (area->left + area->right) / 2, cy = (area->top + area->bottom) / 2;
    // Small shifts that depend on the page's orientation and the renderer. For a 50 x 70 page on
    // an area of 100 x 120 the layer is 48 x 68, centred on (50, 60); the watermark's layer starts
    // at (25, 24), the anti-copy layer at (24, 24).
    int32_t d = antiCopy ? (l->w < l->h ? 2 : 1) : (l->w < l->h ? 2 : 3);
    l->at.x = cx - l->w / 2 - (antiCopy ? 2 : 1);
    l->at.y = cy - l->h / 2 - d;
    return 1;
}

void PrvCloseLayer(PrvLayer *l, HDC target, DWORD rop)
{
    // The copy has to come first, while the bitmap is still selected. After it each DC gets its
    // old bitmap back, because a bitmap cannot be deleted while it is selected into a DC.
    BitBlt(target, l->at.x, l->at.y, l->w, l->h, l->dc, 0, 0, rop);
    if (l->mono) {
        SelectObject(l->mono, l->monoOld);
        DeleteObject(l->monoBitmap);
        DeleteDC(l->mono);
    }
    SelectObject(l->dc, l->oldBitmap);
    DeleteObject(l->bitmap);
    DeleteDC(l->dc);
}

// The DC the text goes into: the layer in the colour itself, or a white DC in black when the
// layer would show the colour only dithered. Sets text colour, background mode and returns the pen.
HDC PrvTextDc(PrvLayer *l, COLORREF colour)
{
    // Kept for PrvCombineMono, which needs the real colour after the text was drawn in black.
    l->colour = colour;
    HDC dc = l->dc;
    COLORREF ink = colour;
    // A display that can show the exact colour returns it unchanged, and no helper DC is made. The
    // helper bitmap has the layer's own colour format, because PrvCombineMono later paints the
    // coloured brush into it.
    if (GetNearestColor(l->dc, colour) != colour) {
        l->mono = CreateCompatibleDC(l->dc);
        l->monoBitmap = l->mono ? CreateCompatibleBitmap(l->dc, l->w, l->h) : NULL;
        if (l->mono && l->monoBitmap) {
            l->monoOld = SelectObject(l->mono, l->monoBitmap);
            PatBlt(l->mono, 0, 0, l->w, l->h, WHITENESS);
            dc = l->mono;
            ink = RGB(0, 0, 0);
        } else {
            // Without the helper the text still goes into the layer, in the nearest colour. Both
            // fields return to NULL so that later steps do not use a half-made helper.
            if (l->mono)
                DeleteDC(l->mono);
            l->mono = NULL;
            l->monoBitmap = NULL;
        }
    }
    SetTextColor(dc, ink);
    SetBkMode(dc, TRANSPARENT);
    return dc;
}

// The black-on-white text combined onto the layer in the colour.
void PrvCombineMono(PrvLayer *l, int opaque)
{
    if (!l->mono)
        return;
    HBRUSH brush = CreateSolidBrush(l->colour);
    HGDIOBJ old = SelectObject(l->mono, brush);
    // For a white layer: OR with the brush turns black text into the colour and leaves white
    // ground white, so the AND changes only the text pixels.
    if (!opaque) {
        PatBlt(l->mono, 0, 0, l->w, l->h, PRV_ROP_DPO);
        BitBlt(l->dc, 0, 0, l->w, l->h, l->mono, 0, 0, SRCAND);
    } else {
        // For a layer that already holds a picture: the AND cuts the text out as black. The helper
        // is then inverted to white text on black, the AND with the brush colours that text, and
        // the OR fills the holes. ANDing the colour directly would mix it with the picture.
        BitBlt(l->dc, 0, 0, l->w, l->h, l->mono, 0, 0, SRCAND);
        PatBlt(l->mono, 0, 0, l->w, l->h, DSTINVERT);
        PatBlt(l->mono, 0, 0, l->w, l->h, PRV_ROP_DPA);
        BitBlt(l->dc, 0, 0, l->w, l->h, l->mono, 0, 0, SRCPAINT);
    }
    SelectObject(l->mono, old);
    DeleteObject(brush);
}

// The page font of the control's dialog, as the starting point of the watermark's font.
void PrvBaseFont(const ControlDescriptor *control, LOGFONTW *lf)
{
    memset(lf, 0, sizeof(*lf));
    HFONT font = NULL;
    HWND parent = control && control->window ? GetParent(control->window) : NULL;
    if (parent)
        font = (HFONT)SendMessageW(parent, WM_GETFONT, 0, 0);
    // A window may answer WM_GETFONT with null when it uses the system font. Neither font belongs
    // to this code, so neither is deleted.
    if (!font)
        font = (HFONT)GetStockObject(DEFAULT_GUI_FONT);
    GetObjectW(font, sizeof(*lf), lf);
    // Set after GetObjectW, which overwrites the whole structure. Clearing the old font's
    // character set and family keeps them from steering the choice of a face name set later.
    lf->lfCharSet = DEFAULT_CHARSET;
    lf->lfPitchAndFamily = 0;
}

void PrvApplyStyle(LOGFONTW *lf, int32_t style)
{
    // Style 1 is bold, 2 italic and 3 both; other values leave the base font's weight and slant as
    // they are.
    if (style == 1 || style == 3)
        lf->lfWeight = FW_BOLD;
    if (style == 2 || style == 3)
        lf->lfItalic = TRUE;
}

int32_t PrvShortDots(DriverContext *ctx)
{
    int32_t w = (int32_t)(uint32_t)ItmGetRaw(ctx, ITEM_ndmDstPaperWidthDot);
    int32_t l = (int32_t)(uint32_t)ItmGetRaw(ctx, ITEM_ndmDstPaperLengthDot);
    return w < l ? w : l;
}

// The text's box: its extent, widened to the sum of the full ABC widths and the overhangs.
SIZE PrvTextBox(HDC dc, const wchar_t *text, int32_t n)
{
    SIZE size = {0, 0};
    // Measures with whatever font is selected, so callers select the upright one first.
    GetTextExtentPoint32W(dc, text, n, &size);
    int64_t sum = 0;
    ABC first = {}, last = {};
    for (int32_t i = 0; i < n; i++) {
        ABC abc = {};
        // Fonts that are not TrueType have no ABC widths; the plain extent is then the answer.
        if (!GetCharABCWidthsW(dc, text[i], text[i], &abc))
            return size;
        sum += (int64_t)abc.abcA + abc.abcB + abc.abcC;
        if (i == 0)
            first = abc;
        last = abc;
    }
    // A negative A or C means ink outside the advance width. One character with A = -2, B = 10 and
    // C = -1 advances 7, but its box becomes 7 + 2 + 1 = 10.
    if (first.abcA < 0)
        sum -= first.abcA;
    if (last.abcC < 0)
        sum -= last.abcC;
    if (sum > size.cx && sum < 0x7FFFFFFF)
        size.cx = (LONG)sum;
    return size;
}

// P0..P3 the box's corners (top left, bottom left, bottom right, top right), P4 the origin.
struct PrvBox {
    POINT p[5];
    int32_t w, h;
};

void PrvTurnAbout(PrvBox *b, POINT centre, int32_t angle)
{
    // The text origin P4 turns together with the corners, so it keeps its place inside the box.
    for (POINT &p : b->p) {
        POINT rel = {p.x - centre.x, p.y - centre.y};
        POINT t = PrvTurnPoint(rel, angle);
        p.x = t.x + centre.x;
        p.y = t.y + centre.y;
    }
}

// The box turned about P0 and moved so that its smallest coordinates are 0.
void PrvTurnAndNormalise(PrvBox *b, int32_t cx, int32_t cy, POINT origin, int32_t angle)
{
    b->p[0] = {0, 0};
    b->p[1] = {0, cy};
    b->p[2] = {cx, cy};
    b->p[3] = {cx, 0};
    b->p[4] = origin;
    PrvTurnAbout(b, b->p[0], angle);
    // Example: a 30 x 10 box turned by 90 has corners (0, 0), (-10, 0), (-10, 30) and (0, 30). The
    // smallest x is -10, so all points move right by 10; P0 lands on (10, 0) and the box is 10
    // wide and 30 high.
    LONG minX = b->p[0].x, minY = b->p[0].y;
    for (const POINT &p : b->p) {
        minX = p.x < minX ? p.x : minX;
        minY = p.y < minY ? p.y : minY;
    }
    b->w = 0;
    b->h = 0;
    for (POINT &p : b->p) {
        p.x -= minX;
        p.y -= minY;
        b->w = p.x > b->w ? p.x : b->w;
        b->h = p.y > b->h ? p.y : b->h;
    }
}

void PrvDrawFrame(HDC dc, const PrvBox &b, int32_t effect, int32_t x, int32_t y)
{
    if (effect == 1) {
        POINT line[5];
        for (int i = 0; i < 4; i++)
            line[i] = {b.p[i].x + x, b.p[i].y + y};
        // Polyline does not close a figure by itself, so the first corner is repeated.
        line[4] = line[0];
        Polyline(dc, line, 5);
    } else if (effect == 2) {
        // Equal start and end points make Arc draw the complete ellipse. For this effect the box
        // is a square, so the result is a circle.
        Arc(dc, x, y, x + b.w, y + b.h, x + b.w, y + b.h / 2, x + b.w, y + b.h / 2);
    }
}

void PrvDrawWatermarkText(DriverContext *ctx, const ControlDescriptor *control, const CtlDataWatermark *data,
                          PrvLayer *l, int opaque)
{
    wchar_t *text = (wchar_t *)calloc(PRV_TEXT_CHARS + 64, sizeof(wchar_t));
    if (!text)
        return;
    ItemRecord *textRec = data->items[CTL_WM_TEXT] ? ItmFindRecord(ctx, data->items[CTL_WM_TEXT]) : nullptr;
    if (textRec)
        ItmGetText(ctx, textRec, text);
    // Guarantees an end for wcslen and also limits the text to 1024 characters.
    text[PRV_TEXT_CHARS - 1] = 0;
    int32_t n = (int32_t)wcslen(text);

    int32_t density = PrvItemValue(ctx, data, CTL_WM_DENSITY, 0);
    // Density 60 gives 255 * 40 / 100 = 102 for the channels outside the hue, and density 100
    // gives the pure colour.
    COLORREF colour = PrvColourOf(PrvItemValue(ctx, data, CTL_WM_COLOUR, 0), MulDiv(255, 100 - density, 100));
    HDC dc = PrvTextDc(l, colour);
    // Frames and stroked outlines must use the same ink as the text, black in the helper DC, or
    // PrvCombineMono would not colour them properly.
    HPEN pen = CreatePen(PS_SOLID, 1, l->mono ? RGB(0, 0, 0) : colour);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));

    LOGFONTW lf;
    PrvBaseFont(control, &lf);
    int32_t angle = PrvNormaliseAngle(PrvItemValue(ctx, data, CTL_WM_ANGLE, 0));
    if (data->items[CTL_WM_FONT_NAME]) {
        ItemRecord *face = ItmFindRecord(ctx, data->items[CTL_WM_FONT_NAME]);
        wchar_t name[PRV_TEXT_CHARS] = {};
        if (face && ItmGetText(ctx, face, name)) {
            wcsncpy(lf.lfFaceName, name, LF_FACESIZE - 1);
            lf.lfFaceName[LF_FACESIZE - 1] = 0;
        }
    }
    if (data->items[CTL_WM_FONT_POINT]) {
        int32_t h = PrvWatermarkFontHeight(PrvItemValue(ctx, data, CTL_WM_FONT_POINT, 0), PrvShortDots(ctx),
                                           (int32_t)(uint32_t)ItmGetRaw(ctx, ITEM_ndmDstResolutionW), angle);
        // A height of 0 means that the paper size or resolution is unknown; the dialog font's own
        // height then stays.
        if (h > 0)
            lf.lfHeight = h;
    }
    // LOGFONT counts tenths of a degree, so 45 degrees become 450.
    lf.lfEscapement = angle * 10;
    lf.lfOrientation = angle * 10;
    PrvApplyStyle(&lf, PrvItemValue(ctx, data, CTL_WM_FONT_STYLE, 0));
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ oldFont = SelectObject(dc, font);

    int32_t effect = PrvItemValue(ctx, data, CTL_WM_EFFECT, 0);
    // The box is measured upright.
    LOGFONTW upright = lf;
    upright.lfEscapement = upright.lfOrientation = 0;
    HFONT measure = CreateFontIndirectW(&upright);
    SelectObject(dc, measure);
    SIZE box = n > 0 ? PrvTextBox(dc, text, n) : SIZE{0, 0};
    SelectObject(dc, font);
    DeleteObject(measure);

    if (box.cx > 0 && box.cy > 0) {
        // Drawing calls up to EndPath are only recorded; StrokePath then draws the letters as
        // outlines with the pen.
        if (effect == 3)
            BeginPath(dc);
        // Room for the frame: 1 pixel on the left and right, 5 above and below, which is why the
        // text origin is (1, 5).
        int32_t cx = box.cx + 2, cy = box.cy + 10;
        // Font angles run counter-clockwise, while PrvTurnPoint turns clockwise on a screen whose
        // y grows downwards, so the box takes the opposite angle.
        int32_t turn = (360 - angle) % 360;
        PrvBox b;
        if (effect == 2) {
            // The square is as wide as the longer side plus 12, and the text turns about its
            // centre, so the circle stays put at any angle. A 40 x 10 text has cx = 42, cy = 20
            // and s = 54, and its upright box starts at (6, 17).
            int32_t s = (cx > cy ? cx : cy) + 12;
            POINT p0 = {s / 2 - cx / 2, s / 2 - cy / 2};
            b.p[0] = p0;
            b.p[1] = {p0.x, p0.y + cy};
            b.p[2] = {p0.x + cx, p0.y + cy};
            b.p[3] = {p0.x + cx, p0.y};
            b.p[4] = {p0.x + 1, p0.y + 5};
            PrvTurnAbout(&b, POINT{s / 2, s / 2}, turn);
            b.w = b.h = s;
        } else {
            PrvTurnAndNormalise(&b, cx, cy, POINT{1, 5}, turn);
        }
        if (PrvItemValue(ctx, data, CTL_WM_TILE, 0) == 1) {
            // The extra pixel separates neighbouring frames and keeps the step above 0, so both
            // loops end.
            for (int32_t y = 0; y < l->h; y += b.h + 1)
                for (int32_t x = 0; x < l->w; x += b.w + 1) {
                    TextOutW(dc, x + b.p[4].x, y + b.p[4].y, text, n);
                    PrvDrawFrame(dc, b, effect, x, y);
                }
        } else {
            POINT at = PrvPlace(PrvItemValue(ctx, data, CTL_WM_POSITION, 0), b.w, b.h, l->w, l->h);
            TextOutW(dc, at.x + b.p[4].x, at.y + b.p[4].y, text, n);
            PrvDrawFrame(dc, b, effect, at.x, at.y);
        }
        if (effect == 3) {
            EndPath(dc);
            StrokePath(dc);
        }
        // Runs after the path is stroked, as the outlines must already be in the helper DC.
        PrvCombineMono(l, opaque);
    }
    // The old objects go back first, because the font and pen must not be deleted while selected.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(font);
    DeleteObject(pen);
    free(text);
}

void PrvDrawWatermarkImage(DriverContext *ctx, const CtlDataWatermark *data, PrvLayer *l)
{
    ItemRecord *rec = data->items[CTL_WM_IMAGE] ? ItmFindRecord(ctx, data->items[CTL_WM_IMAGE]) : nullptr;
    wchar_t path[PRV_TEXT_CHARS] = {};
    if (!rec || !ItmGetText(ctx, rec, path) || !path[0])
        return;
    // Zero sizes without LR_DEFAULTSIZE load the picture at its own size.
    HBITMAP image = (HBITMAP)LoadImageW(NULL, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    if (!image)
        return;
    BITMAP bm = {};
    GetObjectW(image, sizeof(bm), &bm);
    int64_t shortDots = PrvShortDots(ctx);
    int64_t scale = PrvItemValue(ctx, data, CTL_WM_IMAGE_SCALE, 100);
    int64_t dpi = (int32_t)(uint32_t)ItmGetRaw(ctx, ITEM_ndmDstResolutionW);
    int64_t w = 0, h = 0;
    if (shortDots > 0 && bm.bmWidth > 0 && bm.bmHeight > 0) {
        // One image pixel counts as 1/100 inch on paper. A width of 1000 at scale 50 is 500, times
        // 600 / 100 makes 3000 dots, and 3000 * 50 / 4960 gives 30 preview pixels. The divisions
        // drop fractions, so 150 dpi counts like 100.
        w = (bm.bmWidth * scale / 100) * (dpi / 100) * PRV_PREVIEW_SHORT / shortDots;
        h = (bm.bmHeight * scale / 100) * (dpi / 100) * PRV_PREVIEW_SHORT / shortDots;
        // At least one pixel, since the tile loops step by these sizes and would not advance with
        // 0.
        w = w < 1 ? 1 : w;
        h = h < 1 ? 1 : h;
    }
    HDC src = CreateCompatibleDC(l->dc);
    // The sizes are 64-bit up to here; the upper bound makes the casts to int below lossless.
    // Under 100 dpi the factor above would be 0, so nothing is drawn.
    if (src && w > 0 && h > 0 && w <= 0x7FFF && h <= 0x7FFF && scale > 0 && dpi >= 100) {
        HGDIOBJ old = SelectObject(src, image);
        SetStretchBltMode(l->dc, COLORONCOLOR);
        if (PrvItemValue(ctx, data, CTL_WM_TILE, 0) == 1) {
            // One stretched copy, then copied at every step.
            HDC one = CreateCompatibleDC(l->dc);
            HBITMAP oneBitmap = one ? CreateCompatibleBitmap(l->dc, (int)w, (int)h) : NULL;
            if (one && oneBitmap) {
                HGDIOBJ oneOld = SelectObject(one, oneBitmap);
                SetStretchBltMode(one, COLORONCOLOR);
                StretchBlt(one, 0, 0, (int)w, (int)h, src, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
                for (int32_t y = 0; y < l->h; y += (int32_t)h)
                    for (int32_t x = 0; x < l->w; x += (int32_t)w)
                        BitBlt(l->dc, x, y, (int)w, (int)h, one, 0, 0, SRCCOPY);
                SelectObject(one, oneOld);
            }
            // Released separately, because the DC may exist without its bitmap.
            if (oneBitmap)
                DeleteObject(oneBitmap);
            if (one)
                DeleteDC(one);
        } else {
            POINT at = PrvPlace(PrvItemValue(ctx, data, CTL_WM_POSITION, 0), (int32_t)w, (int32_t)h, l->w, l->h);
            StretchBlt(l->dc, at.x, at.y, (int)w, (int)h, src, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
        }
        SelectObject(src, old);
    }
    if (src)
        DeleteDC(src);
    DeleteObject(image);
}

} // namespace

int PrvDrawWatermark(DriverContext *ctx, ControlDescriptor *control, int32_t width, int32_t height, HDC target,
                     const RECT *area)
{
    const CtlDataWatermark *data = control ? (const CtlDataWatermark *)control->typeData : nullptr;
    // typeData is a plain pointer shared by other kinds of controls, so its kind is checked before
    // the items are read.
    if (!ctx || !data || data->kind != CTL_DATA_WATERMARK || !ItmGetRaw(ctx, ITEM_ndmFuncSelectWaterMark))
        return 0;
    PrvLayer l;
    if (!PrvOpenLayer(&l, target, width, height, area, 0))
        return 0;
    // An opaque watermark is drawn over a copy of the preview, and the layer replaces that area.
    // Otherwise the layer starts white and is ANDed on at the end, so white leaves the preview
    // unchanged and the watermark lets the page show through.
    int opaque = PrvItemValue(ctx, data, CTL_WM_OPAQUE, 0) != 0;
    if (opaque)
        BitBlt(l.dc, 0, 0, l.w, l.h, target, l.at.x, l.at.y, SRCCOPY);
    else
        PatBlt(l.dc, 0, 0, l.w, l.h, WHITENESS);
    uint32_t kind = (uint32_t)ItmGetRaw(ctx, ITEM_ndmWmKind);
    if (kind == 1)
        PrvDrawWatermarkText(ctx, control, data, &l, opaque);
    else if (kind == 2)
        PrvDrawWatermarkImage(ctx, data, &l);
    PrvCloseLayer(&l, target, opaque ? SRCCOPY : SRCAND);
    return 1;
}

int PrvDrawAntiCopyText(DriverContext *ctx, ControlDescriptor *control, int32_t width, int32_t height,
                        HDC target, const RECT *area)
{
    if (!ctx || !control || (control->controlId != PRV_CONTROL_COLOUR_SAMPLE &&
                             control->controlId != PRV_CONTROL_PATTERN) ||
        !ItmGetRaw(ctx, ITEM_ndmFuncSelectCopyProtect))
        return 0;
    PrvLayer l;
    if (!PrvOpenLayer(&l, target, width, height, area, 1))
        return 0;
    BitBlt(l.dc, 0, 0, l.w, l.h, target, l.at.x, l.at.y, SRCCOPY);
    int guard = ItmGetRaw(ctx, ITEM_ndmCopyProtectFuncSelectCopyGuard) != 0;
    int32_t density = (int32_t)(uint32_t)ItmGetRaw(ctx, ITEM_ndmCopyProtectDensity);
    // Only the pattern control switches to the default density; the colour sample keeps showing
    // the one that was set.
    if (control->controlId == PRV_CONTROL_PATTERN && guard)
        density = RuleGetDefaultValue(ITEM_ndmCopyProtectDensity, ctx);
    // Density runs in fifths here: 2 gives 255 * 3 / 5 = 153 for the channels outside the hue.
    COLORREF colour = PrvColourOf((int32_t)(uint32_t)ItmGetRaw(ctx, ITEM_ndmCopyProtectColor),
                                  MulDiv(255, 5 - density, 5));
    if (control->controlId == PRV_CONTROL_COLOUR_SAMPLE || guard) {
        HBRUSH fill = CreateSolidBrush(colour);
        RECT all = {0, 0, l.w, l.h};
        FillRect(l.dc, &all, fill);
        DeleteObject(fill);
    }
    // The colour sample is finished with its filled layer; text belongs to the pattern control
    // alone.
    if (control->controlId == PRV_CONTROL_PATTERN) {
        wchar_t text[PRV_TEXT_CHARS] = {};
        ItemRecord *rec = ItmFindRecord(ctx, ITEM_ndmCopyProtectChar);
        if (rec)
            ItmGetText(ctx, rec, text);
        int32_t n = (int32_t)wcsnlen(text, PRV_TEXT_CHARS - 1);
        HDC dc = PrvTextDc(&l, colour);
        HPEN pen = CreatePen(PS_SOLID, 1, l.mono ? RGB(0, 0, 0) : colour);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        LOGFONTW lf;
        PrvBaseFont(control, &lf);
        int32_t angle = PrvNormaliseAngle((int32_t)(uint32_t)ItmGetRaw(ctx, ITEM_ndmCopyProtectAngle));
        ItemRecord *face = ItmFindRecord(ctx, ITEM_ndmCopyProtectFontName);
        wchar_t name[PRV_TEXT_CHARS] = {};
        if (face && ItmGetText(ctx, face, name) && name[0]) {
            wcsncpy(lf.lfFaceName, name, LF_FACESIZE - 1);
            lf.lfFaceName[LF_FACESIZE - 1] = 0;
        }
        int32_t h = PrvWatermarkFontHeight((int32_t)(uint32_t)ItmGetRaw(ctx, ITEM_ndmCopyProtectFontPoint),
                                           PrvShortDots(ctx), (int32_t)(uint32_t)ItmGetRaw(ctx, ITEM_ndmDstResolutionW),
                                           angle);
        if (h > 0)
            lf.lfHeight = h;
        PrvApplyStyle(&lf, (int32_t)(uint32_t)ItmGetRaw(ctx, ITEM_ndmCopyProtectFontStyle));
        // Copied before the angle is set, so this one stays upright for measuring.
        LOGFONTW upright = lf;
        lf.lfEscapement = lf.lfOrientation = angle * 10;
        LOGFONTW reverse = lf;
        // Half a turn further, wrapped to stay below 360: 350 becomes 170, or 1700 tenths.
        reverse.lfEscapement = reverse.lfOrientation = ((angle + 180) % 360) * 10;
        HFONT font = CreateFontIndirectW(&lf), back = CreateFontIndirectW(&reverse);
        HFONT measure = CreateFontIndirectW(&upright);
        HGDIOBJ oldFont = SelectObject(dc, measure);
        SIZE box = n > 0 ? PrvTextBox(dc, text, n) : SIZE{0, 0};
        if (box.cx > 0 && box.cy > 0) {
            int outline = ItmGetRaw(ctx, ITEM_ndmCopyProtectFuncSelectOutline) != 0;
            if (outline)
                BeginPath(dc);
            PrvBox b, q;
            // No frame is drawn here, so the box has no margin and the text starts at its corner.
            PrvTurnAndNormalise(&b, box.cx, box.cy, POINT{0, 0}, (360 - angle) % 360);
            int reversed = ItmGetRaw(ctx, ITEM_ndmCopyProtectFuncSelectReverse) == 1;
            PrvTurnAndNormalise(&q, box.cx, box.cy, POINT{0, 0}, (360 - (angle + 180) % 360) % 360);
            int32_t pitch = (int32_t)(uint32_t)ItmGetRaw(ctx, ITEM_ndmCopyProtectLinePitch) / 70;
            if (ItmGetRaw(ctx, ITEM_ndmCopyProtectFuncSelectRepeat) == 1) {
                int32_t row = 1;
                for (int32_t y = 0; y < l.h; y += pitch + b.h, row++) {
                    // Rows count from 1, so the first one runs forward and the even ones are
                    // reversed.
                    if (row % 2 == 0 && reversed) {
                        SelectObject(dc, back);
                        for (int32_t x = l.w; x > 0; x -= q.w + 1)
                            TextOutW(dc, x - b.p[4].x, y + q.p[4].y, text, n);
                    } else {
                        SelectObject(dc, font);
                        for (int32_t x = 0; x < l.w; x += b.w + 1)
                            TextOutW(dc, x + b.p[4].x, y + b.p[4].y, text, n);
                    }
                    // Ends after one row when the step is not positive, since y would otherwise
                    // never reach the layer's height.
                    if (pitch + b.h <= 0)
                        break;
                }
            } else {
                SelectObject(dc, font);
                POINT at = PrvPlace((int32_t)(uint32_t)ItmGetRaw(ctx, ITEM_ndmCopyProtectPosi), b.w, b.h, l.w, l.h);
                TextOutW(dc, at.x + b.p[4].x, at.y + b.p[4].y, text, n);
            }
            if (outline) {
                EndPath(dc);
                StrokePath(dc);
            }
            // The opaque way is needed because this layer already holds the preview or a fill, not
            // plain white.
            PrvCombineMono(&l, 1);
        }
        // Whichever of the three fonts is selected at this point, the old one replaces it before
        // they are deleted.
        SelectObject(dc, oldFont);
        SelectObject(dc, oldPen);
        DeleteObject(font);
        DeleteObject(back);
        DeleteObject(measure);
        DeleteObject(pen);
    }
    // The layer began as a copy of the preview, so a plain copy also puts back the pixels the
    // pattern left alone.
    PrvCloseLayer(&l, target, SRCCOPY);
    return 1;
}
