// DrvTextOut: the text's colours and raster operation, its opaque rectangle, the font record
// and the string in one of the glyph outputs, then underlines and strike-outs.
#include "gr_text.h"
#include "gr_draw.h"
#include "gr_eng.h"
#include "gr_pdev.h"
#include <string.h>

// The colours of a text or opaque brush into the call's colour state; FALSE when the colour
// record or modes cannot be sent.
static BOOL GrTextSetColors(PdevState *pdev, SURFOBJ *surface, BRUSHOBJ *brush, POINTL *origin, MIX mix,
                            int withPattern)
{
    // The state starts zeroed and is passed to GrDrawMixToRop before the colours are filled in, so
    // fields not set below keep what that call left in them.
    ColorState c = {};
    GrDrawMixToRop(pdev, mix, &c, 0);
    RealizedBrush *rb = GrDrawBrushColor(pdev, surface, brush, origin);
    // Text passes withPattern and fails here when no realized brush comes back. The opaque
    // rectangle passes 0, so it goes on without one and uses the white fallbacks below.
    if (withPattern && (!rb || !GrDrawSetBrushPattern(pdev, rb)))
        return FALSE;
    // A solid colour of 0xFFFFFFFF is how the DDI marks a brush that is not solid; its two colours
    // then come from the realized brush.
    if (brush && brush->iSolidColor == 0xFFFFFFFF) {
        c.backMode = 2;
        c.fore = rb ? rb->first : 0xFFFFFF;
        c.back = rb ? rb->second : 0xFFFFFF;
    } else {
        c.backMode = 1;
        c.fore = brush ? brush->iSolidColor : 0;
        c.back = 0xFFFFFF;
    }
    c.third = 0;
    c.thirdFlag = 0;
    GrDrawSwapColors(&c);
    c.colorMode = GR_CMODE_TEXT;
    c.hostIcm = brush && (brush->flColorType & BR_HOST_ICM) ? 1 : 0;
    // The low byte of a MIX is the foreground operation; the background one in the next byte is
    // masked off.
    return GrDrawSetColor(pdev, &c) && GrDrawSetBackMode(pdev, (uint8_t)c.backMode) &&
           GrDrawSetRop3(pdev, GrTextMixToRop3(mix & 0xFF));
}

static BOOL GrTextFillRect(PdevState *pdev, const RECTL *r)
{
    GrRect rect = {r->left, r->top, r->right, r->bottom};
    return GrRecRect(&pdev->stream, &rect, NULL, GR_RECT_FILL) != NULL;
}

// Records are written in paint order: the opaque rectangle first, then the glyphs over it, then
// the extra rectangles. The text colours set before the glyphs stay in force for those rectangles.
BOOL APIENTRY DrvTextOut(SURFOBJ *surface, STROBJ *str, FONTOBJ *font, CLIPOBJ *clip, RECTL *extra, RECTL *opaque,
                         BRUSHOBJ *fore, BRUSHOBJ *opaqueBrush, POINTL *origin, MIX mix)
{
    PdevState *pdev = surface && str && font ? GrPdevFromSurface(surface) : NULL;
    IFIMETRICS *ifi = pdev && g_grEng.FONTOBJ_pifi ? g_grEng.FONTOBJ_pifi(font) : NULL;
    if (!pdev || !ifi) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Tested before the write-error flag, so a job that draws nothing reports success even when
    // that flag is set.
    if (pdev->drawNothing)
        return TRUE;
    if (pdev->jobFlags & GR_JOB_WRITE_ERROR)
        return FALSE;
    // When banding, the engine draws the whole call and no records are written here. A null origin
    // is replaced by (0, 0).
    if (pdev->bandingMode) {
        POINTL zero = {0, 0};
        return g_grEng.EngTextOut && g_grEng.EngTextOut(surface, str, font, clip, extra, opaque, fore, opaqueBrush,
                                                        origin ? origin : &zero, mix);
    }
    if (GrDrawClip(pdev, clip) < 0)
        return FALSE;
    if (opaque && opaqueBrush && opaque->right != opaque->left && opaque->bottom != opaque->top) {
        if (!GrTextSetColors(pdev, surface, opaqueBrush, origin, mix, 0) || !GrTextFillRect(pdev, opaque))
            return FALSE;
    }
    // This replaces the colours and raster operation of the opaque brush, so it must follow the
    // rectangle fill.
    if (!GrTextSetColors(pdev, surface, fore, origin, mix, 1))
        return FALSE;

    XFORMOBJ *xo = g_grEng.FONTOBJ_pxoGetXform ? g_grEng.FONTOBJ_pxoGetXform(font) : NULL;
    XFORML m;
    if (!xo || !g_grEng.XFORMOBJ_iGetXform || g_grEng.XFORMOBJ_iGetXform(xo, &m) == DDI_ERROR)
        return FALSE;
    GrFontXform xf = {m.eM11, m.eM12, m.eM21, m.eM22};
    int32_t units = ifi->fwdUnitsPerEm, asc = ifi->fwdWinAscender, desc = ifi->fwdWinDescender;
    GrEmSize em;
    // Both components of each axis count: for a font turned by 90 degrees eM11 is 0 and the whole
    // width comes from eM12.
    em.width = GrGeoHypot(GrTextScale(xf.eM11, units), GrTextScale(xf.eM12, units));
    em.height = GrGeoHypot(GrTextScale(xf.eM21, units), GrTextScale(xf.eM22, units));
    int32_t ascender = GrGeoHypot(GrTextScale(xf.eM21, asc), GrTextScale(xf.eM22, asc));
    int32_t descender = GrGeoHypot(GrTextScale(xf.eM21, desc), GrTextScale(xf.eM22, desc));
    TextFontState st;
    memset(&st, 0, sizeof st);
    // Heights of 90 above and 25 below the baseline with an em height of 100 give a leading of 15;
    // 70 and 20 give -10, which is stored as 0.
    int16_t leading = (int16_t)(ascender + descender - em.height);
    st.internalLeading = leading < 0 ? 0 : leading;

    BOOL ok;
    if (pdev->deviceFonts && pdev->printMethod != 5 && !pdev->apiUseFlag && !pdev->previewJob) {
        // st.kind is read after a successful selection, since it decides which of the two output
        // functions gets the string.
        ok = GrTextSelectDeviceFont(pdev, str, font, clip, ifi, &xf, &em, &st);
        if (ok)
            ok = st.kind == GR_FONT_RUN ? GrTextGlyphRun(pdev, font, str, &em, ascender, &st)
                                        : GrTextDeviceOut(pdev, font, str, &em, ascender, descender, &xf, &st);
    } else {
        ok = GrTextSelectDownloadFont(pdev, str, font, clip, ifi, &xf, &em, &st);
        if (ok)
            ok = st.kind == GR_FONT_RUN ? GrTextGlyphRun(pdev, font, str, &em, ascender, &st)
                                        : GrTextOutlineGlyphs(pdev, font, str, &em);
    }
    if (!ok)
        return FALSE;
    // Underlines and strike-outs, up to the first empty rectangle.
    for (RECTL *r = extra; r && r->right != r->left && r->bottom != r->top; r++)
        if (!GrTextFillRect(pdev, r))
            return FALSE;
    return TRUE;
}
