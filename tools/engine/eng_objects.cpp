// The engine's object services (CLIPOBJ, BRUSHOBJ, PATHOBJ, XFORMOBJ, XLATEOBJ, STROBJ,
// FONTOBJ) and the drawing calls that hand such objects to the driver's hooks, as GDI does.
// Coordinates are device pixels of the page surface; transforms are the identity.
#include "eng_internal.h"
#include <string.h>
#include <map>
#include <mutex>

// ---- objects -----------------------------------------------------------------------------------

NOVXENG_API ULONG APIENTRY CLIPOBJ_cEnumStart(CLIPOBJ *pco, BOOL, ULONG, ULONG, ULONG)
{
    EngClip *c = EngObj<EngClip>(pco);
    if (!c)
        return 0xFFFFFFFF;
    // CLIPOBJ_bEnum only moves this position forward, so a second pass over the same clip object
    // has to start here.
    c->next = 0;
    return c->co.iDComplexity == DC_TRIVIAL ? 0xFFFFFFFF : 1;
}

NOVXENG_API BOOL APIENTRY CLIPOBJ_bEnum(CLIPOBJ *pco, ULONG cj, ULONG *pv)
{
    EngClip *c = EngObj<EngClip>(pco);
    ENUMRECTS *out = (ENUMRECTS *)pv;
    // A buffer of at least sizeof(ENUMRECTS) holds one rectangle or more, so a caller that loops
    // while the result is TRUE makes progress on each call.
    if (!c || !out || cj < sizeof(ENUMRECTS))
        return FALSE;
    out->c = 0;
    if (c->co.iDComplexity == DC_TRIVIAL)
        return FALSE;
    // As many rectangles as the caller's buffer holds; TRUE while more follow.
    ULONG room = (ULONG)((cj - offsetof(ENUMRECTS, arcl)) / sizeof(RECTL));
    while (out->c < room && c->next < c->rects.size())
        out->arcl[out->c++] = c->rects[c->next++];
    // The last batch comes with FALSE, so a caller must use the rectangles before it tests the
    // result. With 5 rectangles and a 36-byte buffer there is room for (36 - 4) / 16 = 2, and the
    // calls yield 2 with TRUE, 2 with TRUE and 1 with FALSE.
    return c->next < c->rects.size();
}

NOVXENG_API PATHOBJ *APIENTRY CLIPOBJ_ppoGetPath(CLIPOBJ *pco)
{
    EngClip *c = EngObj<EngClip>(pco);
    if (!c || c->co.iDComplexity == DC_TRIVIAL)
        return NULL;
    // The region's outline: each rectangle a closed figure of four lines.
    EngPath *p = new EngPath();
    p->magic = ENG_OBJ_MAGIC;
    p->kind = ENG_KIND_PATH;
    for (const RECTL &r : c->rects) {
        EngPathPart part;
        part.flags = PD_BEGINSUBPATH | PD_ENDSUBPATH | PD_CLOSEFIGURE;
        // Path points are 28.4 fixed point, so pixel 10 becomes 160. Only the four corners are
        // stored; the fourth line comes from PD_CLOSEFIGURE, yet it is counted in cCurves below.
        part.points = {{r.left * 16, r.top * 16}, {r.right * 16, r.top * 16}, {r.right * 16, r.bottom * 16},
                       {r.left * 16, r.bottom * 16}};
        p->parts.push_back(part);
    }
    p->po.cCurves = (ULONG)(c->rects.size() * 4);
    return &p->po;
}

NOVXENG_API VOID APIENTRY EngDeletePath(PATHOBJ *ppo)
{
    EngPath *p = EngObj<EngPath>(ppo);
    if (!p)
        return;
    p->magic = 0;
    delete p;
}

NOVXENG_API ULONG APIENTRY BRUSHOBJ_ulGetBrushColor(BRUSHOBJ *pbo)
{
    EngBrush *b = EngObj<EngBrush>(pbo);
    // The result is the COLORREF with red in the low byte, unlike iSolidColor, which has red in
    // bits 16-23. A hatch brush answers with its foreground colour and a pattern brush with 0.
    return b ? (ULONG)b->rgb : 0xFFFFFFFF;
}

NOVXENG_API PVOID APIENTRY BRUSHOBJ_pvAllocRbrush(BRUSHOBJ *pbo, ULONG cj)
{
    EngBrush *b = EngObj<EngBrush>(pbo);
    if (!b || cj == 0 || cj > (1u << 24))
        return NULL;
    // The buffer belongs to the brush and is freed with it. A further allocation replaces the
    // contents and may move them, so an earlier pointer must not be kept. pvRbrush is left alone
    // here; BRUSHOBJ_pvGetRbrush sets it once the driver reports success.
    b->realized.assign(cj, 0);
    return b->realized.data();
}

NOVXENG_API PVOID APIENTRY BRUSHOBJ_pvGetRbrush(BRUSHOBJ *pbo)
{
    EngBrush *b = EngObj<EngBrush>(pbo);
    if (!b)
        return NULL;
    // A realization already present is returned as it is. A brush made without a device has no
    // hook to ask, so its result stays null.
    if (!b->bo.pvRbrush && b->dev) {
        // The driver realizes the brush once; a solid brush has no pattern surface.
        BOOL(APIENTRY * realize)(BRUSHOBJ *, SURFOBJ *, SURFOBJ *, SURFOBJ *, XLATEOBJ *, ULONG) =
            (BOOL(APIENTRY *)(BRUSHOBJ *, SURFOBJ *, SURFOBJ *, SURFOBJ *, XLATEOBJ *, ULONG))(void *)
                EngDeviceHook(b->dev, INDEX_DrvRealizeBrush);
        // A pattern brush passes the caller's translation, or null if it has none. Otherwise the
        // driver gets the brush's own two-entry table of background and foreground colours.
        XLATEOBJ *xlate = b->pattern ? (b->patternXlate ? &b->patternXlate->xo : NULL) : &b->hatchXlate.xo;
        // The hook is expected to call BRUSHOBJ_pvAllocRbrush on this same brush while it runs.
        // Success without an allocation leaves pvRbrush null, and so does failure, so the next
        // call asks the driver again.
        if (realize && realize(&b->bo, b->target, b->pattern, NULL, xlate, b->hatch) && !b->realized.empty())
            b->bo.pvRbrush = b->realized.data();
    }
    return b->bo.pvRbrush;
}

NOVXENG_API VOID APIENTRY PATHOBJ_vEnumStart(PATHOBJ *ppo)
{
    EngPath *p = EngObj<EngPath>(ppo);
    if (p)
        p->next = 0;
}

NOVXENG_API BOOL APIENTRY PATHOBJ_bEnum(PATHOBJ *ppo, PATHDATA *ppd)
{
    EngPath *p = EngObj<EngPath>(ppo);
    if (!p || !ppd)
        return FALSE;
    if (p->next >= p->parts.size()) {
        ppd->flags = 0;
        ppd->count = 0;
        ppd->pptfx = NULL;
        return FALSE;
    }
    // The driver receives a pointer into the path's own point storage, so the data lasts only as
    // long as the path and its parts stay unchanged. As with clip enumeration, the last part is
    // delivered together with FALSE.
    EngPathPart &part = p->parts[p->next++];
    ppd->flags = part.flags;
    ppd->count = (ULONG)part.points.size();
    ppd->pptfx = part.points.data();
    return p->next < p->parts.size();
}

NOVXENG_API VOID APIENTRY PATHOBJ_vGetBounds(PATHOBJ *ppo, PRECTFX bounds)
{
    EngPath *p = EngObj<EngPath>(ppo);
    if (!bounds)
        return;
    // A path without points, or an object that is not ours, reports an all-zero rectangle.
    memset(bounds, 0, sizeof *bounds);
    bool first = true;
    for (const EngPathPart &part : p ? p->parts : std::vector<EngPathPart>())
        for (const POINTFIX &pt : part.points) {
            // The first point sets all four sides, because the zeroed rectangle would otherwise
            // pull the origin into the bounds. Bezier control points count too, so the box can be
            // larger than the drawn curve. Values stay in 28.4 units.
            if (first || pt.x < bounds->xLeft) bounds->xLeft = pt.x;
            if (first || pt.y < bounds->yTop) bounds->yTop = pt.y;
            if (first || pt.x > bounds->xRight) bounds->xRight = pt.x;
            if (first || pt.y > bounds->yBottom) bounds->yBottom = pt.y;
            first = false;
        }
}

NOVXENG_API ULONG APIENTRY XFORMOBJ_iGetXform(XFORMOBJ *pxo, XFORML *xform)
{
    EngXform *x = EngObj<EngXform>(pxo);
    if (!x)
        return DDI_ERROR;
    if (!x->set) {
        if (xform) {
            memset(xform, 0, sizeof *xform);
            xform->eM11 = 1.0f;
            xform->eM22 = 1.0f;
        }
        return GX_IDENTITY;
    }
    if (xform)
        *xform = x->value;
    const XFORML &v = x->value;
    // The tests run from the most general class to the simplest, and the first match wins. A
    // matrix with eM11 2 and eDx 5 is therefore GX_SCALE, although it also has an offset;
    // GX_OFFSET needs both diagonal values to be 1. The caller may pass a null matrix pointer to
    // get the class alone.
    if (v.eM12 != 0 || v.eM21 != 0)
        return GX_GENERAL;
    if (v.eM11 != 1 || v.eM22 != 1)
        return GX_SCALE;
    return v.eDx != 0 || v.eDy != 0 ? GX_OFFSET : GX_IDENTITY;
}

NOVXENG_API ULONG APIENTRY XLATEOBJ_iXlate(XLATEOBJ *xlo, ULONG color)
{
    // Only the public XLATEOBJ fields are read, with no check for our magic, so the plain stack
    // object of NovxEngImage works here as well. Without a table, or with an index past its end,
    // the colour comes back unchanged.
    if (xlo && (xlo->flXlate & XO_TABLE) && xlo->pulXlate && color < xlo->cEntries)
        return xlo->pulXlate[color];
    return color;
}

NOVXENG_API VOID APIENTRY STROBJ_vEnumStart(STROBJ *pstro)
{
    EngStr *s = EngObj<EngStr>(pstro);
    if (s)
        s->enumerated = 0;
}

NOVXENG_API BOOL APIENTRY STROBJ_bEnum(STROBJ *pstro, ULONG *count, PGLYPHPOS *glyphs)
{
    EngStr *s = EngObj<EngStr>(pstro);
    if (!s || !count || !glyphs)
        return DDI_ERROR;
    *count = s->enumerated ? 0 : (ULONG)s->glyphs.size();
    *glyphs = s->enumerated ? NULL : s->glyphs.data();
    // Set after the outputs are filled, since they depend on the old value. Further calls yield 0
    // glyphs and a null pointer until STROBJ_vEnumStart clears the flag.
    s->enumerated = 1;
    return FALSE;            // all glyphs in one batch
}

// The font services are those of the engine's own font (eng_text.cpp).

// ---- drawing calls ---------------------------------------------------------------------------------

SURFOBJ *EngTarget(EngDevice *d)
{
    EngSurface *s = EngSurfaceFromHandle(d->surface);
    // Drawing calls go to a device surface; a banding surface is rendered band by band.
    return s && !s->banding && d->docOpen ? &s->so : NULL;
}

void EngClipFor(EngDevice *d, SURFOBJ *so, EngClip *c)
{
    // Only the CLIPOBJ part may be zeroed this way; the vector behind it is a C++ object and is
    // emptied by its own method.
    memset(&c->co, 0, sizeof c->co);
    c->rects.clear();
    c->next = 0;
    c->magic = ENG_OBJ_MAGIC;
    c->co.iUniq = 1;
    RECTL page = {0, 0, so->sizlBitmap.cx, so->sizlBitmap.cy};
    if (d->clipSet) {
        c->co.iDComplexity = DC_RECT;
        c->rects.assign(1, d->clip);
        c->co.rclBounds = d->clip;
    } else {
        c->co.iDComplexity = DC_TRIVIAL;
        // With no clip rectangle set, the complexity tells the driver to skip clipping, and the
        // bounds still describe the whole page.
        c->co.rclBounds = page;
    }
    c->co.iFComplexity = FC_RECT;
    c->co.iMode = TC_RECTANGLES;
}

void EngBrushFor(EngDevice *d, SURFOBJ *so, COLORREF rgb, EngBrush *b)
{
    // RGB(0x12, 0x34, 0x56) is the COLORREF 0x563412 and becomes 0x123456 here.
    b->bo.iSolidColor = (ULONG)(GetRValue(rgb) << 16 | GetGValue(rgb) << 8 | GetBValue(rgb));   // BGR palette
    // Clearing the pointer makes BRUSHOBJ_pvGetRbrush ask the driver again for this device, target
    // and colour.
    b->bo.pvRbrush = NULL;
    b->bo.flColorType = 0;
    b->magic = ENG_OBJ_MAGIC;
    b->rgb = rgb;
    b->dev = d;
    b->target = so;
    b->hatch = 0xFFFFFFFF;
    b->pattern = NULL;
    b->patternXlate = NULL;
    b->hatchColors[0] = 0xFFFFFF;
    b->hatchColors[1] = 0;
    b->hatchXlate.magic = ENG_OBJ_MAGIC;
    b->hatchXlate.kind = ENG_KIND_XLATE;
    memset(&b->hatchXlate.xo, 0, sizeof b->hatchXlate.xo);
    b->hatchXlate.xo.flXlate = XO_TABLE;
    b->hatchXlate.xo.iSrcType = PAL_INDEXED;
    b->hatchXlate.xo.iDstType = PAL_BGR;
    b->hatchXlate.xo.cEntries = 2;
    // The table pointer refers to an array inside this same brush. A copied brush would still
    // point at the original's colours, so brushes are handled by pointer and never by value.
    b->hatchXlate.xo.pulXlate = b->hatchColors;
}

// ---- objects made for tests and tools --------------------------------------------------------

NOVXENG_API CLIPOBJ *NovxEngCreateClip(const RECTL *rects, ULONG count, ULONG uniq)
{
    EngClip *c = new EngClip();
    c->magic = ENG_OBJ_MAGIC;
    c->kind = ENG_KIND_CLIP;
    c->co.iUniq = uniq;
    c->co.iMode = TC_RECTANGLES;
    if (!rects || count == 0) {
        c->co.iDComplexity = DC_TRIVIAL;
        c->co.iFComplexity = FC_RECT;
        c->co.rclBounds = {0, 0, 0x7FFFFFF, 0x7FFFFFF};
        EngTrackObject(&c->co, ENG_KIND_CLIP);
        return &c->co;
    }
    c->rects.assign(rects, rects + count);
    c->co.iDComplexity = count == 1 ? DC_RECT : DC_COMPLEX;
    c->co.iFComplexity = count == 1 ? FC_RECT : FC_COMPLEX;
    // The bounds are the union of all rectangles: {0,0,10,10} and {20,5,30,15} give {0,0,30,15}.
    // The list keeps the caller's order, which is also the order of enumeration.
    RECTL b = rects[0];
    for (ULONG i = 1; i < count; i++) {
        b.left = rects[i].left < b.left ? rects[i].left : b.left;
        b.top = rects[i].top < b.top ? rects[i].top : b.top;
        b.right = rects[i].right > b.right ? rects[i].right : b.right;
        b.bottom = rects[i].bottom > b.bottom ? rects[i].bottom : b.bottom;
    }
    c->co.rclBounds = b;
    EngTrackObject(&c->co, ENG_KIND_CLIP);
    return &c->co;
}

NOVXENG_API PATHOBJ *NovxEngCreatePath(const POINT *points, const ULONG *figureCounts, ULONG figures, ULONG flags)
{
    bool bezier = (flags & NOVXENG_PATH_BEZIER) != 0;
    EngPath *p = new EngPath();
    p->magic = ENG_OBJ_MAGIC;
    p->kind = ENG_KIND_PATH;
    ULONG at = 0, curves = 0;
    for (ULONG f = 0; f < figures; f++) {
        ULONG n = figureCounts[f];
        // A Bezier figure is a start point plus three points per segment, so 4 or 7 points are
        // accepted and 5 are not. An empty figure is refused too. The path is not yet tracked at
        // this point, so a plain delete is enough.
        if (n < 1 || (bezier && (n - 1) % 3)) {
            delete p;
            return NULL;
        }
        EngPathPart part;
        part.flags = PD_BEGINSUBPATH | PD_ENDSUBPATH | (bezier ? PD_BEZIERS : 0) |
                     ((flags & NOVXENG_PATH_CLOSED) ? PD_CLOSEFIGURE : 0);
        for (ULONG i = 0; i < n; i++)
            part.points.push_back({points[at + i].x * 16, points[at + i].y * 16});
        // Seven Bezier points make 2 curves and seven line points make 6. The closing line of a
        // closed figure is not counted.
        curves += bezier ? (n - 1) / 3 : n - 1;
        // The figures lie one after another in a single point array, so this moves to the start of
        // the next one.
        at += n;
        p->parts.push_back(part);
    }
    p->po.fl = bezier ? PO_BEZIERS : 0;
    p->po.cCurves = curves;
    EngTrackObject(&p->po, ENG_KIND_PATH);
    return &p->po;
}

NOVXENG_API XFORMOBJ *NovxEngCreateXform(const XFORML *value)
{
    EngXform *x = new EngXform();
    x->magic = ENG_OBJ_MAGIC;
    x->kind = ENG_KIND_XFORM;
    // A null matrix leaves set at 0, which XFORMOBJ_iGetXform reports as the identity.
    x->set = value != NULL;
    if (value)
        x->value = *value;
    EngTrackObject(&x->xo, ENG_KIND_XFORM);
    return &x->xo;
}

NOVXENG_API XLATEOBJ *NovxEngCreateXlate(const ULONG *entries, ULONG count, FLONG flags, ULONG srcType)
{
    EngXlate *x = new EngXlate();
    x->magic = ENG_OBJ_MAGIC;
    x->kind = ENG_KIND_XLATE;
    x->entries.assign(entries, entries + count);
    x->xo.flXlate = flags | (count ? XO_TABLE : XO_TRIVIAL);
    x->xo.iSrcType = srcType;
    x->xo.iDstType = PAL_BGR;
    x->xo.cEntries = count;
    // The pointer refers to the object's own copy of the entries, so the caller's array may go
    // away after the call.
    x->xo.pulXlate = x->entries.empty() ? NULL : x->entries.data();
    EngTrackObject(&x->xo, ENG_KIND_XLATE);
    return &x->xo;
}

static EngBrush *EngNewBrush(NovxEngDevice *handle)
{
    EngDevice *d = (EngDevice *)handle;
    SURFOBJ *so = NULL;
    // A null device is allowed: the brush then has no target, and BRUSHOBJ_pvGetRbrush does not
    // try to realize it.
    if (d) {
        EngSurface *s = EngSurfaceFromHandle(d->surface);
        so = s ? &s->so : NULL;
    }
    EngBrush *b = new EngBrush();
    EngBrushFor(d, so, 0, b);
    b->kind = ENG_KIND_BRUSH;
    EngTrackObject(&b->bo, ENG_KIND_BRUSH);
    return b;
}

NOVXENG_API BRUSHOBJ *NovxEngCreateBrush(NovxEngDevice *dev, COLORREF rgb, FLONG colorType)
{
    EngBrush *b = EngNewBrush(dev);
    // EngNewBrush has already set the brush up in black; this second pass puts in the real colour
    // while keeping the device and target. The colour type has to follow it, because the pass
    // resets that field to 0.
    EngBrushFor(b->dev, b->target, rgb, b);
    b->bo.flColorType = colorType;
    return &b->bo;
}

static ULONG EngDeviceColor(COLORREF rgb) { return (ULONG)(GetRValue(rgb) << 16 | GetGValue(rgb) << 8 | GetBValue(rgb)); }

NOVXENG_API BRUSHOBJ *NovxEngCreateHatchBrush(NovxEngDevice *dev, ULONG hatch, COLORREF fore, COLORREF back)
{
    EngBrush *b = EngNewBrush(dev);
    // This value marks the brush as not solid, so a driver has to fetch the realized form through
    // BRUSHOBJ_pvGetRbrush.
    b->bo.iSolidColor = 0xFFFFFFFF;
    b->hatch = hatch;
    b->hatchColors[0] = EngDeviceColor(back);
    b->hatchColors[1] = EngDeviceColor(fore);
    b->hatchXlate.xo.pulXlate = b->hatchColors;
    b->rgb = fore;
    return &b->bo;
}

NOVXENG_API BRUSHOBJ *NovxEngCreatePatternBrush(NovxEngDevice *dev, SURFOBJ *pattern, XLATEOBJ *xlate)
{
    EngBrush *b = EngNewBrush(dev);
    b->bo.iSolidColor = 0xFFFFFFFF;
    // The brush borrows the pattern surface and its translation. Both must outlive it, and
    // deleting the brush frees neither.
    b->pattern = pattern;
    b->patternXlate = EngObj<EngXlate>(xlate);
    return &b->bo;
}

static std::mutex g_engObjectsLock;
// Maps each object's address to its kind. The kind is needed because callers hold only a pointer
// to the leading DDI structure, while deletion must run the destructor of the full type.
static std::map<void *, int> g_engObjects;

void EngTrackObject(void *object, int kind)
{
    std::lock_guard<std::mutex> hold(g_engObjectsLock);
    g_engObjects[object] = kind;
}

NOVXENG_API void NovxEngDeleteObject(void *object)
{
    int kind;
    {
        std::lock_guard<std::mutex> hold(g_engObjectsLock);
        auto it = g_engObjects.find(object);
        if (it == g_engObjects.end())
            return;
        kind = it->second;
        // The entry goes before the object is freed, so of two calls with the same pointer only
        // one finds it, and the other returns without effect. The lock covers the lookup alone,
        // not the destructor.
        g_engObjects.erase(it);
    }
    switch (kind) {
    // The DDI structure is the first member of each record, so the address handed out is also that
    // of the record.
    case ENG_KIND_CLIP: delete (EngClip *)object; break;
    case ENG_KIND_PATH: delete (EngPath *)object; break;
    case ENG_KIND_XFORM: delete (EngXform *)object; break;
    case ENG_KIND_XLATE: delete (EngXlate *)object; break;
    case ENG_KIND_BRUSH: delete (EngBrush *)object; break;
    default: break;
    }
}

NOVXENG_API BOOL NovxEngSetClip(NovxEngDevice *handle, const RECTL *rect)
{
    EngDevice *d = (EngDevice *)handle;
    if (!d)
        return FALSE;
    // The setting holds for later drawing calls, as EngClipFor reads it anew for each of them. The
    // rectangle is copied, and null takes the clip away.
    d->clipSet = rect != NULL;
    if (rect)
        d->clip = *rect;
    return TRUE;
}

NOVXENG_API BOOL NovxEngFillRect(NovxEngDevice *handle, const RECTL *rect, COLORREF rgb)
{
    EngDevice *d = (EngDevice *)handle;
    SURFOBJ *so = d ? EngTarget(d) : NULL;
    if (!so || !rect)
        return FALSE;
    EngClip clip;
    EngClipFor(d, so, &clip);
    // Clip and brush live on the stack, so the driver may use them only until the hook returns. A
    // brush realization is therefore made afresh for each fill.
    EngBrush brush;
    EngBrushFor(d, so, rgb, &brush);
    POINTL origin = {0, 0};
    RECTL dst = *rect;
    BOOL(APIENTRY * bitBlt)(SURFOBJ *, SURFOBJ *, SURFOBJ *, CLIPOBJ *, XLATEOBJ *, RECTL *, POINTL *, POINTL *,
                            BRUSHOBJ *, POINTL *, ROP4) =
        (BOOL(APIENTRY *)(SURFOBJ *, SURFOBJ *, SURFOBJ *, CLIPOBJ *, XLATEOBJ *, RECTL *, POINTL *, POINTL *,
                          BRUSHOBJ *, POINTL *, ROP4))(void *)EngDeviceHook(d, INDEX_DrvBitBlt);
    // 0xF0F0 is PATCOPY in both bytes of the ROP4, so the brush alone decides the result and no
    // source or mask is passed. A driver without the hook makes the call fail.
    return bitBlt && bitBlt(so, NULL, NULL, &clip.co, NULL, &dst, NULL, NULL, &brush.bo, &origin, 0xF0F0);
}

NOVXENG_API BOOL NovxEngFillRectWith(NovxEngDevice *handle, const RECTL *rect, BRUSHOBJ *brush, ULONG rop4)
{
    EngDevice *d = (EngDevice *)handle;
    SURFOBJ *so = d ? EngTarget(d) : NULL;
    if (!so || !rect)
        return FALSE;
    EngClip clip;
    EngClipFor(d, so, &clip);
    POINTL origin = {0, 0};
    RECTL dst = *rect;
    BOOL(APIENTRY * bitBlt)(SURFOBJ *, SURFOBJ *, SURFOBJ *, CLIPOBJ *, XLATEOBJ *, RECTL *, POINTL *, POINTL *,
                            BRUSHOBJ *, POINTL *, ROP4) =
        (BOOL(APIENTRY *)(SURFOBJ *, SURFOBJ *, SURFOBJ *, CLIPOBJ *, XLATEOBJ *, RECTL *, POINTL *, POINTL *,
                          BRUSHOBJ *, POINTL *, ROP4))(void *)EngDeviceHook(d, INDEX_DrvBitBlt);
    // The caller's brush goes to the hook unchanged. Unlike the temporary one of NovxEngFillRect,
    // it keeps its realization from one fill to the next.
    return bitBlt && bitBlt(so, NULL, NULL, &clip.co, NULL, &dst, NULL, NULL, brush, &origin, rop4);
}

NOVXENG_API BOOL NovxEngPath(NovxEngDevice *handle, const POINT *points, ULONG count, ULONG flags,
                             COLORREF pen, ULONG penWidth, COLORREF fill)
{
    EngDevice *d = (EngDevice *)handle;
    SURFOBJ *so = d ? EngTarget(d) : NULL;
    bool bezier = (flags & NOVXENG_PATH_BEZIER) != 0;
    if (!so || !points || count < 2 || (bezier && (count - 1) % 3))
        return FALSE;
    EngPath path;
    path.magic = ENG_OBJ_MAGIC;
    path.next = 0;
    path.po.fl = bezier ? PO_BEZIERS : 0;
    path.po.cCurves = bezier ? (count - 1) / 3 : count - 1;
    // The first point begins the subpath; the rest follow as lines or Bezier segments.
    EngPathPart first, rest;
    first.flags = PD_BEGINSUBPATH;
    first.points.push_back({points[0].x * 16, points[0].y * 16});
    rest.flags = PD_ENDSUBPATH | (bezier ? PD_BEZIERS : 0) | ((flags & NOVXENG_PATH_CLOSED) ? PD_CLOSEFIGURE : 0);
    for (ULONG i = 1; i < count; i++)
        rest.points.push_back({points[i].x * 16, points[i].y * 16});
    if (bezier) {
        // PATHDATA of Beziers starts with the current point.
        first.flags |= PD_BEZIERS;
    }
    // Both halves are merged into one part with all points and the flags of both, so the driver
    // sees the whole figure in a single PATHDATA.
    first.points.insert(first.points.end(), rest.points.begin(), rest.points.end());
    first.flags |= rest.flags;
    path.parts.push_back(first);

    EngClip clip;
    EngClipFor(d, so, &clip);
    // set stays 0 by its default, so the driver reads an identity transform.
    EngXform xform;
    xform.magic = ENG_OBJ_MAGIC;
    EngBrush penBrush, fillBrush;
    EngBrushFor(d, so, pen, &penBrush);
    EngBrushFor(d, so, fill, &fillBrush);
    LINEATTRS line = {};
    line.fl = penWidth > 1 ? LA_GEOMETRIC : 0;
    line.iJoin = JOIN_ROUND;
    line.iEndCap = ENDCAP_ROUND;
    // The width is a union: a geometric line takes it as a float, a cosmetic one as an integer. A
    // pen width of 0 or 1 becomes a cosmetic line one pixel wide.
    if (penWidth > 1)
        line.elWidth.e = (FLOATL)penWidth;
    else
        line.elWidth.l = 1;
    line.eMiterLimit = 10.0f;
    POINTL origin = {0, 0};
    FLONG fillMode = (flags & NOVXENG_PATH_WINDING) ? FP_WINDINGMODE : FP_ALTERNATEMODE;
    bool doFill = (flags & NOVXENG_PATH_FILL) != 0, doStroke = (flags & NOVXENG_PATH_STROKE) != 0;
    // Fill and stroke together go through one hook, with no fallback to two separate calls if the
    // driver lacks it. With neither flag set, control runs on to the stroke at the end.
    if (doFill && doStroke) {
        BOOL(APIENTRY * both)(SURFOBJ *, PATHOBJ *, CLIPOBJ *, XFORMOBJ *, BRUSHOBJ *, LINEATTRS *, BRUSHOBJ *, POINTL *,
                              MIX, FLONG) =
            (BOOL(APIENTRY *)(SURFOBJ *, PATHOBJ *, CLIPOBJ *, XFORMOBJ *, BRUSHOBJ *, LINEATTRS *, BRUSHOBJ *, POINTL *,
                              MIX, FLONG))(void *)EngDeviceHook(d, INDEX_DrvStrokeAndFillPath);
        return both && both(so, &path.po, &clip.co, &xform.xo, &penBrush.bo, &line, &fillBrush.bo, &origin,
                            R2_COPYPEN | (R2_COPYPEN << 8), fillMode);
    }
    if (doFill) {
        BOOL(APIENTRY * fillPath)(SURFOBJ *, PATHOBJ *, CLIPOBJ *, BRUSHOBJ *, POINTL *, MIX, FLONG) =
            (BOOL(APIENTRY *)(SURFOBJ *, PATHOBJ *, CLIPOBJ *, BRUSHOBJ *, POINTL *, MIX, FLONG))(void *)
                EngDeviceHook(d, INDEX_DrvFillPath);
        return fillPath && fillPath(so, &path.po, &clip.co, &fillBrush.bo, &origin, R2_COPYPEN | (R2_COPYPEN << 8), fillMode);
    }
    BOOL(APIENTRY * stroke)(SURFOBJ *, PATHOBJ *, CLIPOBJ *, XFORMOBJ *, BRUSHOBJ *, POINTL *, LINEATTRS *, MIX) =
        (BOOL(APIENTRY *)(SURFOBJ *, PATHOBJ *, CLIPOBJ *, XFORMOBJ *, BRUSHOBJ *, POINTL *, LINEATTRS *, MIX))(void *)
            EngDeviceHook(d, INDEX_DrvStrokePath);
    return stroke && stroke(so, &path.po, &clip.co, &xform.xo, &penBrush.bo, &origin, &line, R2_COPYPEN | (R2_COPYPEN << 8));
}

NOVXENG_API BOOL NovxEngImage(NovxEngDevice *handle, const BYTE *bgrRows, LONG width, LONG height, const RECTL *dst)
{
    EngDevice *d = (EngDevice *)handle;
    SURFOBJ *so = d ? EngTarget(d) : NULL;
    if (!so || !bgrRows || width <= 0 || height <= 0 || !dst)
        return FALSE;
    SIZEL size = {width, height};
    HSURF source = (HSURF)EngCreateBitmap(size, 0, BMF_24BPP, BMF_TOPDOWN, NULL);
    EngSurface *src = EngSurfaceFromHandle(source);
    if (!src)
        return FALSE;
    // The caller's rows are packed with no padding, while the bitmap may use a longer stride, so
    // rows are copied one at a time. A width of 3 reads 9 bytes per row.
    LONG stride = src->so.lDelta, rowBytes = width * 3;
    for (LONG y = 0; y < height; y++)
        memcpy((BYTE *)src->so.pvScan0 + (size_t)y * stride, bgrRows + (size_t)y * rowBytes, (size_t)rowBytes);
    EngClip clip;
    EngClipFor(d, so, &clip);
    XLATEOBJ xlate = {};
    xlate.flXlate = XO_TRIVIAL;
    xlate.iSrcType = PAL_BGR;
    xlate.iDstType = PAL_BGR;
    RECTL target = *dst, from = {0, 0, width, height};
    POINTL origin = {0, 0};
    BOOL ok;
    // A destination of the same size is a plain copy; any other size needs the stretch hook. A
    // mirrored rectangle has a negative width or height and so also takes the stretch path.
    if (target.right - target.left == width && target.bottom - target.top == height) {
        BOOL(APIENTRY * copy)(SURFOBJ *, SURFOBJ *, CLIPOBJ *, XLATEOBJ *, RECTL *, POINTL *) =
            (BOOL(APIENTRY *)(SURFOBJ *, SURFOBJ *, CLIPOBJ *, XLATEOBJ *, RECTL *, POINTL *))(void *)
                EngDeviceHook(d, INDEX_DrvCopyBits);
        ok = copy && copy(so, &src->so, &clip.co, &xlate, &target, &origin);
    } else {
        BOOL(APIENTRY * stretch)(SURFOBJ *, SURFOBJ *, SURFOBJ *, CLIPOBJ *, XLATEOBJ *, COLORADJUSTMENT *, POINTL *,
                                 RECTL *, RECTL *, POINTL *, ULONG) =
            (BOOL(APIENTRY *)(SURFOBJ *, SURFOBJ *, SURFOBJ *, CLIPOBJ *, XLATEOBJ *, COLORADJUSTMENT *, POINTL *,
                              RECTL *, RECTL *, POINTL *, ULONG))(void *)EngDeviceHook(d, INDEX_DrvStretchBlt);
        ok = stretch && stretch(so, &src->so, NULL, &clip.co, &xlate, NULL, &origin, &target, &from, NULL, COLORONCOLOR);
    }
    // The temporary bitmap is released only after the hook has returned, and on success and
    // failure alike.
    EngDeleteSurface(source);
    return ok;
}
