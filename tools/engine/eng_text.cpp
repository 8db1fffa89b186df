// Text as GDI hands it to a printer driver: a string object with glyph positions and a font
// object of the engine's own font, realized at a size and angle, that gives its metrics, its
// transform, glyph bitmaps and glyph outlines.
#include "eng_internal.h"
#include "eng_font.h"
#include <math.h>
#include <string.h>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

// Glyph indices of text given as indices: the character minus this.
#define ENG_GLYPH_INDEX_BASE 29

// One glyph in one form, kept with the memory its GLYPHDATA points to. A key's mode decides
// whether bits or path is filled. The record must not move once it is handed out, and the nodes of
// a std::map do not.
struct EngGlyph {
    GLYPHDATA data;
    std::vector<BYTE> bits;
    EngPath path;
};

// A realized font: the FONTOBJ GDI hands the driver, with what the services give of it.
struct EngTextFont {
    FONTOBJ fo;
    uint32_t magic;
    EngXform xform;
    std::vector<BYTE> ifi;
    EngFontScale scale;
    // Nonzero when the glyph handles are indices rather than characters; EngTextCharOf then adds
    // the base back, so 36 becomes 65, the letter A.
    int glyphIndices;
    // Filled on demand and keyed by mode as well as glyph, so a bitmap and an outline of the same
    // glyph exist side by side.
    std::map<std::pair<ULONG, HGLYPH>, EngGlyph> glyphs;
};

static wchar_t EngTextCharOf(const EngTextFont *f, HGLYPH hg)
{
    return (wchar_t)(f->glyphIndices ? hg + ENG_GLYPH_INDEX_BASE : hg);
}

// Builds a glyph on first request and hands out the stored one later. It serves one glyph per call
// and returns how many it gave, 0 for a request it does not take. The result belongs to the font
// and is valid while the font exists.
NOVXENG_API ULONG APIENTRY FONTOBJ_cGetGlyphs(FONTOBJ *pfo, ULONG mode, ULONG count, HGLYPH *hg, PVOID *ppv)
{
    EngTextFont *f = EngObj<EngTextFont>(pfo);
    if (ppv)
        *ppv = NULL;
    if (!f || !hg || !ppv || count != 1 || (mode != FO_GLYPHBITS && mode != FO_PATHOBJ))
        return 0;
    EngGlyph &g = f->glyphs[{mode, *hg}];
    // A newly inserted map entry is empty in all three places, which marks a glyph that is still
    // to be drawn.
    if (!g.data.hg && g.bits.empty() && g.path.parts.empty()) {
        wchar_t ch = EngTextCharOf(f, *hg);
        g.data.hg = *hg;
        if (mode == FO_GLYPHBITS) {
            EngFontGlyphBits(ch, &f->scale, &g.bits);
            g.data.gdf.pgb = (GLYPHBITS *)g.bits.data();
        } else {
            std::vector<std::vector<POINTFIX>> figures;
            EngFontOutline(ch, &f->scale, &figures);
            memset(&g.path.po, 0, sizeof g.path.po);
            g.path.magic = ENG_OBJ_MAGIC;
            g.path.kind = ENG_KIND_PATH;
            g.path.next = 0;
            // Each contour becomes one complete record that starts, ends and closes its figure, so
            // the enumeration never has to continue one.
            for (const auto &figure : figures) {
                EngPathPart part;
                part.flags = PD_BEGINSUBPATH | PD_ENDSUBPATH | PD_CLOSEFIGURE;
                part.points = figure;
                g.path.parts.push_back(part);
                g.path.po.cCurves += (ULONG)figure.size();
            }
            g.data.gdf.ppo = &g.path.po;
        }
    }
    if (mode == FO_GLYPHBITS)
        g.data.gdf.pgb = (GLYPHBITS *)g.bits.data();
    else
        g.data.gdf.ppo = &g.path.po;
    *ppv = &g.data;
    return 1;
}

// The transform lives inside the font object, so the driver must not keep the pointer after the
// text call.
NOVXENG_API XFORMOBJ *APIENTRY FONTOBJ_pxoGetXform(FONTOBJ *pfo)
{
    EngTextFont *f = EngObj<EngTextFont>(pfo);
    return f ? &f->xform.xo : NULL;
}

NOVXENG_API IFIMETRICS *APIENTRY FONTOBJ_pifi(FONTOBJ *pfo)
{
    EngTextFont *f = EngObj<EngTextFont>(pfo);
    return f && !f->ifi.empty() ? (IFIMETRICS *)f->ifi.data() : NULL;
}

// Each realization (names, size, angle and the flags that change the glyphs) has its own
// font id, as GDI gives its realized fonts.
static ULONG EngTextFontId(const std::wstring &key)
{
    static std::mutex lock;
    // Nothing is ever removed, so size plus one is an unused number. Ids start at 1, and equal
    // keys get equal ids, which lets a driver recognise a font it has already met.
    static std::map<std::wstring, ULONG> ids;
    std::lock_guard<std::mutex> hold(lock);
    auto it = ids.find(key);
    if (it != ids.end())
        return it->second;
    ULONG id = (ULONG)ids.size() + 1;
    ids[key] = id;
    return id;
}

// Builds a font, a string, a clip and brushes on the stack and passes them to the driver's
// DrvTextOut. Pointers the driver gets are good only during that call. It returns FALSE for empty
// text, a height of zero or less, or a driver without the hook.
NOVXENG_API BOOL NovxEngTextEx(NovxEngDevice *handle, LONG x, LONG y, const wchar_t *text, const NovxEngTextSpec *spec)
{
    EngDevice *d = (EngDevice *)handle;
    SURFOBJ *so = d ? EngTarget(d) : NULL;
    size_t count = text ? wcslen(text) : 0;
    if (!so || !spec || !count || spec->height <= 0)
        return FALSE;
    const wchar_t *face = spec->face ? spec->face : L"Novx Mono";
    const wchar_t *family = spec->family ? spec->family : face;
    ULONG flags = spec->flags;
    // Brings the angle into 0 to 359, negative ones included: -90 becomes 270 and 450 becomes 90.
    // Equal directions thereby share one font id.
    LONG angle = ((spec->angle % 360) + 360) % 360;

    EngTextFont font;
    // Just the plain C structure is cleared; clearing the whole font would destroy its vectors and
    // map.
    memset(&font.fo, 0, sizeof font.fo);
    font.magic = ENG_OBJ_MAGIC;
    memset(&font.xform.xo, 0, sizeof font.xform.xo);
    font.xform.magic = ENG_OBJ_MAGIC;
    font.xform.kind = ENG_KIND_XFORM;
    font.glyphIndices = (flags & NOVXENG_TEXT_GLYPH_INDEX) != 0;
    EngFontScaleFor(spec->height, angle, &font.scale);
    if (flags & NOVXENG_TEXT_MIRROR)
        font.scale.mirror = -1;
    // Notional units to device pixels: the baseline's direction in the first row, the
    // glyph's downward direction in the second.
    double e = (double)spec->height / (ENG_FONT_ROWS * ENG_FONT_UNITS);
    font.xform.set = 1;
    memset(&font.xform.value, 0, sizeof font.xform.value);
    font.xform.value.eM11 = (FLOATL)(e * font.scale.cosA * font.scale.mirror);
    font.xform.value.eM12 = (FLOATL)(-e * font.scale.sinA * font.scale.mirror);
    font.xform.value.eM21 = (FLOATL)(e * font.scale.sinA);
    font.xform.value.eM22 = (FLOATL)(e * font.scale.cosA);
    USHORT weight = (flags & NOVXENG_TEXT_SIM_BOLD) ? FW_BOLD : FW_NORMAL;
    EngFontMetrics(family, face, spec->fsType, weight, &font.ifi);
    wchar_t key[64];
    // The fixed-pitch flag is left out because it changes the placement and not the glyphs. The
    // names are joined outside this buffer, so their length cannot overflow it.
    swprintf(key, 64, L"|%ld|%ld|%lx|%x", spec->height, angle, flags & ~NOVXENG_TEXT_FIXED, spec->fsType);
    font.fo.iUniq = EngTextFontId(std::wstring(face) + L"|" + family + key);
    font.fo.iFace = 1;
    font.fo.flFontType = FO_TYPE_TRUETYPE | ((flags & NOVXENG_TEXT_SIM_BOLD) ? FO_SIM_BOLD : 0) |
                         ((flags & NOVXENG_TEXT_SIM_ITALIC) ? FO_SIM_ITALIC : 0);
    font.fo.sizLogResPpi = {(LONG)d->gdiInfo.ulLogPixelsX, (LONG)d->gdiInfo.ulLogPixelsY};
    font.fo.ulStyleSize = (ULONG)spec->height;

    // Glyph positions on the baseline, one advance apart (or as the caller places them).
    double advance = font.scale.k * ENG_FONT_ADVANCE;
    // Rounded once, so straight text has equal steps: an advance of 7.6 gives 8, and the third
    // glyph sits at 16.
    LONG step = (LONG)lround(advance);
    EngStr str;
    str.magic = ENG_OBJ_MAGIC;
    str.enumerated = 0;
    std::wstring chars(text);
    // The box starts as the reference point and grows with each glyph, so it contains that point
    // even when the caller's positions lie elsewhere.
    RECTL box = {x, y, x, y};
    for (size_t i = 0; i < count; i++) {
        POINTL at;
        if (spec->positions) {
            // The caller's positions are absolute; x and y are not added.
            at = {spec->positions[i].x, spec->positions[i].y};
        } else if (flags & NOVXENG_TEXT_VERTICAL) {
            at = {x, y + (LONG)i * step};
        } else if (angle == 0 || (flags & NOVXENG_TEXT_FIXED)) {
            // Mirrored text runs to the left, since mirror is then -1.
            at = {x + (LONG)i * step * (LONG)font.scale.mirror, y};
        } else {
            double dx, dy;
            // The whole distance from the start is mapped and then rounded, so rounding errors do
            // not add up along a slanted line.
            EngFontMap(&font.scale, i * (double)ENG_FONT_ADVANCE, 0, &dx, &dy);
            at = {x + (LONG)lround(dx), y + (LONG)lround(dy)};
        }
        HGLYPH hg = text[i];
        if (font.glyphIndices) {
            // Characters at or below the base have no index and become glyph 0. The copy in chars
            // is changed too, so the string handed over agrees with the glyphs.
            hg = text[i] > ENG_GLYPH_INDEX_BASE ? text[i] - ENG_GLYPH_INDEX_BASE : 0;
            chars[i] = (wchar_t)hg;
        }
        // The glyph data pointer stays NULL, so the driver has to ask FONTOBJ_cGetGlyphs for the
        // shape.
        str.glyphs.push_back({hg, NULL, at});
        // The string's background box holds every character cell.
        for (int corner = 0; corner < 4; corner++) {
            double dx, dy;
            // Bit 0 of the corner picks the right side and bit 1 the bottom; mapping all four is
            // needed because a turned cell can have its extreme at whichever corner.
            EngFontMap(&font.scale, corner & 1 ? ENG_FONT_ADVANCE : 0,
                       corner & 2 ? ENG_FONT_ROWS - ENG_FONT_ASCENT : -ENG_FONT_ASCENT, &dx, &dy);
            LONG cx = at.x + (LONG)floor(dx), cy = at.y + (LONG)floor(dy);
            box.left = cx < box.left ? cx : box.left;
            box.top = cy < box.top ? cy : box.top;
            // One is added because the right and bottom edges are exclusive.
            box.right = cx + 1 > box.right ? cx + 1 : box.right;
            box.bottom = cy + 1 > box.bottom ? cy + 1 : box.bottom;
        }
    }
    memset(&str.so, 0, sizeof str.so);
    str.so.cGlyphs = (ULONG)count;
    if (flags & NOVXENG_TEXT_VERTICAL)
        str.so.flAccel = SO_VERTICAL;
    else if (angle == 0 && !spec->positions)
        str.so.flAccel = SO_HORIZONTAL;
    // With this flag the driver may place glyphs by ulCharInc alone, so it is set just when the
    // positions were made from the same step.
    if ((flags & NOVXENG_TEXT_FIXED) && !spec->positions) {
        str.so.flAccel |= SO_FLAG_DEFAULT_PLACEMENT;
        str.so.ulCharInc = (ULONG)step;
    }
    if (font.glyphIndices)
        str.so.flAccel |= SO_GLYPHINDEX_TEXTOUT;
    str.so.rclBkGround = box;
    // Taken after the loop, because adding glyphs can move the vector's memory.
    str.so.pgp = str.glyphs.data();
    str.so.pwszOrg = (LPWSTR)chars.c_str();
    font.fo.cxMax = (ULONG)step;

    EngClip clip;
    EngClipFor(d, so, &clip);
    EngBrush fore, back;
    EngBrushFor(d, so, spec->color, &fore);
    EngBrushFor(d, so, spec->opaqueColor, &back);
    RECTL opaque = spec->opaque ? *spec->opaque : RECTL{0, 0, 0, 0};
    std::vector<RECTL> extra;
    // The list ends with an empty rectangle, which is copied as well so that the driver finds the
    // end. A NULL list leaves the vector empty, and NULL is passed on.
    for (const RECTL *r = spec->extra; r; r++) {
        extra.push_back(*r);
        if (r->right == r->left || r->bottom == r->top)
            break;
    }
    POINTL origin = {0, 0};
    BOOL(APIENTRY * textOut)(SURFOBJ *, STROBJ *, FONTOBJ *, CLIPOBJ *, RECTL *, RECTL *, BRUSHOBJ *, BRUSHOBJ *, POINTL *,
                             MIX) =
        (BOOL(APIENTRY *)(SURFOBJ *, STROBJ *, FONTOBJ *, CLIPOBJ *, RECTL *, RECTL *, BRUSHOBJ *, BRUSHOBJ *, POINTL *,
                          MIX))(void *)EngDeviceHook(d, INDEX_DrvTextOut);
    // The background brush goes along only with an opaque rectangle; otherwise both are NULL and
    // just the glyphs are drawn.
    return textOut && textOut(so, &str.so, &font.fo, &clip.co, extra.empty() ? NULL : extra.data(),
                              spec->opaque ? &opaque : NULL, &fore.bo, spec->opaque ? &back.bo : NULL, &origin,
                              R2_COPYPEN | (R2_COPYPEN << 8));
}

NOVXENG_API BOOL NovxEngText(NovxEngDevice *dev, LONG x, LONG y, const wchar_t *text, LONG height, COLORREF rgb)
{
    // Zeroed fields select the defaults: the built-in face, angle 0, no flags, and positions
    // worked out from the advance.
    NovxEngTextSpec spec = {};
    spec.height = height;
    spec.color = rgb;
    return NovxEngTextEx(dev, x, y, text, &spec);
}
