// Path output: GDI's paths as path records, the clip outlines of complex regions, character
// outlines, and the three path hooks.
#include "gr_draw.h"
#include "gr_pdev.h"
#include "gr_eng.h"
#include <string.h>

// Turns GDI path objects into the driver's own path data and puts it in the PDEV's record stream.
// GrPathEnumerate is the shared core: it walks a PATHOBJ into a byte buffer and fills a GrPathWalk
// with the totals. GrPathRecord runs it straight into reserved stream space and then adds the
// header, while GrPathRecordGlyph runs it into a pool buffer for the caller. The hooks first send
// line attributes, brush, raster operation, clip and colours, and the path record comes last
// because it is drawn with that state. Paths over the curve limit may go to the engine's own path
// services instead.
static inline void GrPathPut32(uint8_t *p, uint32_t v) { memcpy(p, &v, 4); }

// What the enumeration of a path wrote.
struct GrPathWalk {
    // Totals over the whole path, from which the complexity figure is computed. subpaths starts at
    // 1 and grows only when a subpath ends with more data to come; closed is set as soon as one
    // subpath is closed.
    uint32_t lines, beziers, subpaths;
    int closed, anyBezier;
    // Per subpath, for a stroke written again one record per subpath.
    struct Sub {
        // offset counts from the start of the enumerated data, so it stays valid when those bytes
        // are copied elsewhere.
        uint32_t offset, bytes, lines, beziers;
        int closed, bezier;
    };
    // Supplied by the caller before the walk, together with subCapacity; NULL when the places of
    // the subpaths are not wanted.
    Sub *subs;
    // subCount goes on counting past subCapacity, so after a walk it tells how large the array
    // must be for a second one.
    uint32_t subCount, subCapacity;
};

// Worst case of the subpath bytes for a path of c curves.
static uint64_t GrPathDataBound(uint64_t c) { return 4 * c + ((12 * (3 * c + 1) + 3) & ~3ull); }

// Enumerates the path into out[0, capacity); the bytes written, or -1 when the path does not
// fit or a Bezier run is not whole. dx, dy are added to every point.
static int64_t GrPathEnumerate(PdevState *pdev, PATHOBJ *path, uint8_t *out, uint64_t capacity, int32_t dx,
                               int32_t dy, GrPathWalk *w)
{
    // Clears only the members ahead of subs, since subs and subCapacity are the caller's input.
    memset(w, 0, offsetof(GrPathWalk, subs));
    w->subCount = 0;
    w->subpaths = 1;
    uint64_t at = 0;
    // Where the open subpath's segment count belongs, or -1 while no subpath is open. The count is
    // known only at the end, so its four bytes are skipped now and filled in later.
    int64_t countAt = -1;
    uint32_t count = 0;
    GrPathWalk::Sub cur = {};
    PATHDATA pd;
    BOOL more;
    g_grEng.PATHOBJ_vEnumStart(path);
    do {
        memset(&pd, 0, sizeof pd);
        more = g_grEng.PATHOBJ_bEnum(path, &pd);
        if (pd.count && !pd.pptfx)
            return -1;
        const POINTFIX *pt = pd.pptfx;
        ULONG n = pd.count;
        // A subpath head is the count, x and y, 12 bytes in all. The start point is taken off the
        // batch here, so that what remains is whole line ends or Bezier triples. A batch without
        // this flag continues the open subpath.
        if (pd.flags & PD_BEGINSUBPATH) {
            // at never passes capacity, because each write is preceded by such a check; the
            // unsigned difference therefore cannot wrap.
            if (n == 0 || capacity - at < 12)
                return -1;
            countAt = (int64_t)at;
            count = 0;
            cur = {};
            cur.offset = (uint32_t)at;
            GrPathPut32(out + at + 4, (uint32_t)(pt->x + dx));
            GrPathPut32(out + at + 8, (uint32_t)(pt->y + dy));
            at += 12;
            pt++;
            n--;
        }
        // Points outside a begun subpath have no count to belong to.
        if (n && countAt < 0)
            return -1;
        if (pd.flags & PD_BEZIERS) {
            if (n % 3)
                return -1;
            for (ULONG i = 0; i < n; i += 3) {
                if (capacity - at < 28)
                    return -1;
                // A segment opens with its kind: 1 for a Bezier with three points (4 + 24 = 28
                // bytes), 0 for a line with its end point (4 + 8 = 12 bytes).
                GrPathPut32(out + at, 1);
                for (int k = 0; k < 3; k++) {
                    GrPathPut32(out + at + 4 + 8 * k, (uint32_t)(pt[i + k].x + dx));
                    GrPathPut32(out + at + 8 + 8 * k, (uint32_t)(pt[i + k].y + dy));
                }
                at += 28;
            }
            count += n / 3;
            w->beziers += n / 3;
            cur.beziers += n / 3;
            if (n) {
                w->anyBezier = 1;
                cur.bezier = 1;
            }
        } else {
            for (ULONG i = 0; i < n; i++) {
                if (capacity - at < 12)
                    return -1;
                GrPathPut32(out + at, 0);
                GrPathPut32(out + at + 4, (uint32_t)(pt[i].x + dx));
                GrPathPut32(out + at + 8, (uint32_t)(pt[i].y + dy));
                at += 12;
            }
            count += n;
            w->lines += n;
            cur.lines += n;
        }
        if (pd.flags & PD_CLOSEFIGURE) {
            w->closed = 1;
            cur.closed = 1;
        }
        // Closes the books on the subpath: the count goes back into its head and the byte length
        // is fixed. A subpath that spans several batches gets here only with its last one.
        if ((pd.flags & PD_ENDSUBPATH) && countAt >= 0) {
            GrPathPut32(out + countAt, count);
            cur.bytes = (uint32_t)(at - cur.offset);
            if (w->subs && w->subCount < w->subCapacity)
                w->subs[w->subCount] = cur;
            w->subCount++;
            countAt = -1;
            if (more)
                w->subpaths++;
        }
    } while (more);
    // A subpath the engine left open still counts as written.
    if (countAt >= 0) {
        GrPathPut32(out + countAt, count);
        cur.bytes = (uint32_t)(at - cur.offset);
        if (w->subs && w->subCount < w->subCapacity)
            w->subs[w->subCount] = cur;
        w->subCount++;
    }
    return (int64_t)at;
}

// Path coordinates are 28.4 fixed point, so the shift by 4 leaves whole device units: 40, which is
// 2.5, becomes 2.
static void GrPathBounds(PATHOBJ *path, GrRect *b)
{
    RECTFX r = {};
    g_grEng.PATHOBJ_vGetBounds(path, &r);
    *b = {r.xLeft >> 4, r.yTop >> 4, r.xRight >> 4, r.yBottom >> 4};
}

// Each subpath of an enumerated stroke as a record of its own.
static uint8_t *GrPathRecordClosed(PdevState *pdev, const uint8_t *data, const GrPathWalk *w, const GrRect *bounds)
{
    // Returns the last record written, or NULL on the first failure. Records already written then
    // stay in the stream until the caller rolls it back. Every record carries the bounds of the
    // whole path, not of its own subpath.
    uint8_t *last = NULL;
    for (uint32_t i = 0; i < w->subCount && i < w->subCapacity; i++) {
        const GrPathWalk::Sub &s = w->subs[i];
        // The same weights as for a whole path, with one subpath: a closed figure of two lines
        // gives 3 * 2 + 3 = 9.
        uint32_t complexity = 3 * s.lines + 7 * s.beziers + 3;
        last = GrRecPath(&pdev->stream, s.bezier, (uint8_t)(GR_PATH_STROKE | (s.closed ? 0x08 : 0)), bounds,
                         complexity, data + s.offset, s.bytes);
        if (!last)
            return NULL;
    }
    return last;
}

// Writes the path as one record, or as one per subpath for a stroke with several subpaths of which
// at least one is closed. The result is the last record, or NULL with the stream rolled back. The
// size is not known before the walk, so the worst case is reserved first and trimmed afterwards.
uint8_t *GrPathRecord(PdevState *pdev, PATHOBJ *path, uint8_t mode)
{
    if (!path || !g_grEng.PATHOBJ_vEnumStart || !g_grEng.PATHOBJ_bEnum || !g_grEng.PATHOBJ_vGetBounds)
        return NULL;
    // Header of 28 bytes plus the bound, computed in 64 bits so that a huge curve count is refused
    // below rather than wrapped by the cast. Two curves reserve 28 + 92 = 120 bytes.
    uint64_t total = (28 + GrPathDataBound(path->cCurves) + 3) & ~3ull;
    if (total > 0x7FFF0000u)
        return NULL;
    DrawingRecordStream *stream = &pdev->stream;
    GrRecMark mark;
    uint8_t *p = GrRecReserveMarked(stream, (uint32_t)total, &mark);
    if (!p)
        return NULL;
    // Leaves the header bytes that are not set below at zero.
    memset(p, 0, (size_t)total);
    GrPathWalk w;
    // Room for 64 subpaths without an allocation; a path with more is walked a second time.
    GrPathWalk::Sub subs[64];
    w.subs = subs;
    w.subCapacity = 64;
    int64_t bytes = GrPathEnumerate(pdev, path, p + 28, total - 28, 0, 0, &w);
    if (bytes < 0) {
        GrRecRollback(stream, &mark);
        return NULL;
    }
    GrRect bounds;
    GrPathBounds(path, &bounds);
    // A single record has one closed flag for all its subpaths, which cannot tell open from closed
    // ones; separate records each carry their own.
    if (mode == GR_PATH_STROKE && w.closed && w.subpaths > 1) {
        // The subpaths go again one record each: keep their bytes while the space is given back.
        uint8_t *copy = (uint8_t *)GrPoolAlloc(pdev->pool, (size_t)bytes + 1);
        GrPathWalk::Sub *all = w.subCount > 64 ? (GrPathWalk::Sub *)GrPoolAlloc(pdev->pool, w.subCount * sizeof *all) : NULL;
        uint8_t *last = NULL;
        if (copy && (w.subCount <= 64 || all)) {
            // The copy must come before the rollback, which gives up the space that p points into.
            memcpy(copy, p + 28, (size_t)bytes);
            GrRecRollback(stream, &mark);
            if (all) {
                // Walk again for the place of every subpath.
                GrPathWalk again;
                again.subs = all;
                again.subCapacity = w.subCount;
                // Enumeration restarts from the beginning and writes the same bytes over the copy,
                // this time with an array large enough for every subpath.
                GrPathEnumerate(pdev, path, copy, (uint64_t)bytes, 0, 0, &again);
                last = GrPathRecordClosed(pdev, copy, &again, &bounds);
            } else {
                last = GrPathRecordClosed(pdev, copy, &w, &bounds);
            }
            // Takes out the records of the subpaths that did succeed, so the stroke is never left
            // half written.
            if (!last)
                GrRecRollback(stream, &mark);
        } else {
            GrRecRollback(stream, &mark);
        }
        GrPoolFree(pdev->pool, copy);
        GrPoolFree(pdev->pool, all);
        return last;
    }
    // Two lines in one subpath: 28 + 12 + 24 = 64 bytes are used of the 120 reserved, and 56 go
    // back.
    uint32_t n = (uint32_t)((28 + bytes + 3) & ~3ll);
    p[0] = w.anyBezier ? GR_OP_PATH_BEZIER : GR_OP_PATH_LINES;
    // Adds 0x10 for more than one subpath and 0x08 for a closed one to the mode.
    p[2] = (uint8_t)(mode | (w.subpaths > 1 ? 0x10 : 0) | (w.closed ? 0x08 : 0));
    GrPathPut32(p + 4, n);
    GrPathPut32(p + 8, (uint32_t)bounds.left);
    GrPathPut32(p + 12, (uint32_t)bounds.top);
    GrPathPut32(p + 16, (uint32_t)bounds.right);
    GrPathPut32(p + 20, (uint32_t)bounds.bottom);
    // Three per line, seven per Bezier, three per subpath, and one more when there are several: 3
    // lines and 1 Bezier in 2 subpaths give 9 + 7 + 6 + 1 = 23.
    GrPathPut32(p + 24, 3 * w.lines + 7 * w.beziers + 3 * w.subpaths + (w.subpaths > 1 ? 1 : 0));
    // The reservation was the worst case: the stream takes back what the record did not use.
    stream->current->write = p + n;
    // Must shrink by the same amount as the write position. This holds only because nothing else
    // was reserved after p.
    stream->pending -= (uint32_t)(total - n);
    return p;
}

// Returns the byte count of a buffer holding the complexity figure followed by the path data,
// without header or bounds. The buffer comes from the PDEV's pool and passes to the caller. An
// outline without points, as of a blank, gives 0 and a NULL buffer, and *closed is then left
// untouched. dx and dy are in the fixed-point units of the path.
uint32_t GrPathRecordGlyph(PdevState *pdev, PATHOBJ *path, int *closed, uint8_t **buffer, int32_t dx, int32_t dy)
{
    *buffer = NULL;
    if (!path || !g_grEng.PATHOBJ_vEnumStart || !g_grEng.PATHOBJ_bEnum)
        return 0;
    uint64_t size = (4 + GrPathDataBound(path->cCurves) + 3) & ~3ull;
    if (size > 0x7FFF0000u)
        return 0;
    uint8_t *b = (uint8_t *)GrPoolAlloc(pdev->pool, (size_t)size);
    if (!b)
        return 0;
    memset(b, 0, (size_t)size);
    GrPathWalk w;
    w.subs = NULL;
    w.subCapacity = 0;
    int64_t bytes = GrPathEnumerate(pdev, path, b + 4, size - 4, dx, dy, &w);
    if (bytes <= 0) {
        GrPoolFree(pdev->pool, b);
        return 0;
    }
    GrPathPut32(b, 3 * w.lines + 7 * w.beziers + 3 * w.subpaths + (w.subpaths > 1 ? 1 : 0));
    *closed = w.closed;
    *buffer = b;
    return (uint32_t)(4 + bytes);
}

// True also when the PDEV sets no limit or there is no path; a count equal to the limit still
// passes.
BOOL GrPathIsWithinLimit(PdevState *pdev, PATHOBJ *path)
{
    return !(pdev->pathPointLimit && path && path->cCurves > GR_PATH_CURVE_LIMIT);
}

// The checks every path hook makes first: 1 go on, else the hook's answer in *result.
static int GrPathStart(SURFOBJ *surface, PdevState **out, BOOL *result)
{
    PdevState *pdev = GrPdevFromSurface(surface);
    if (!pdev) {
        SetLastError(ERROR_INVALID_PARAMETER);
        *result = (BOOL)DDI_ERROR;
        return 0;
    }
    if (pdev->drawNothing) {
        *result = TRUE;
        return 0;
    }
    if (pdev->jobFlags & GR_JOB_WRITE_ERROR) {
        *result = FALSE;
        return 0;
    }
    *out = pdev;
    return 1;
}

// Background mode, raster operation of the foreground mix and clip; FALSE on failure.
static BOOL GrPathModes(PdevState *pdev, const ColorState *c, uint8_t backMode, CLIPOBJ *clip)
{
    return GrDrawSetBackMode(pdev, backMode) && GrDrawSetRop3(pdev, GrRecMixToRop3(c->foreMix)) &&
           GrDrawClip(pdev, clip) >= 0;
}

BOOL GrPathStroke(SURFOBJ *surface, PATHOBJ *path, CLIPOBJ *clip, XFORMOBJ *xform, BRUSHOBJ *pen, POINTL *origin,
                  LINEATTRS *line, MIX mix)
{
    PdevState *pdev;
    BOOL result;
    if (!GrPathStart(surface, &pdev, &result))
        return result;
    // 0xFFFFFFFF marks a brush that is not a solid colour; a stroke is recorded only with a solid
    // pen.
    if (!pen || pen->iSolidColor == 0xFFFFFFFF || !line || !path)
        return FALSE;
    LineState ls;
    int geometric = 0;
    if (!GrDrawLineAttrs(pdev, line, pen->iSolidColor, xform, &ls, &geometric) || !GrPathLineAttrs(pdev, &ls))
        return FALSE;
    RealizedBrush *brush = GrDrawBrushColor(pdev, surface, pen, origin);
    if (!GrDrawSetBrushPattern(pdev, brush)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return (BOOL)DDI_ERROR;
    }
    ColorState c = {};
    // Fills the foreground mix and back mode that GrPathModes reads, so it has to run first.
    GrDrawMixToRop(pdev, mix, &c, 0);
    if (!GrPathModes(pdev, &c, (uint8_t)c.backMode, clip))
        return FALSE;
    c.fore = pen->iSolidColor;
    c.back = 0xFFFFFF;
    c.third = 0;
    c.thirdFlag = 0;
    c.colorMode = GR_CMODE_STROKE;
    c.hostIcm = brush->hostIcm;
    GrDrawSwapColors(&c);
    if (!GrDrawSetColor(pdev, &c))
        return FALSE;
    // Only a geometric line over the limit goes to the engine; a cosmetic one is recorded at any
    // length.
    if (GrPathIsWithinLimit(pdev, path) || !geometric)
        return GrPathRecord(pdev, path, GR_PATH_STROKE) != NULL;
    return g_grEng.EngStrokePath && g_grEng.EngStrokePath(surface, path, clip, xform, pen, origin, line, mix);
}

BOOL GrPathFill(SURFOBJ *surface, PATHOBJ *path, CLIPOBJ *clip, BRUSHOBJ *fill, POINTL *origin, MIX mix,
                FLONG options)
{
    PdevState *pdev;
    BOOL result;
    if (!GrPathStart(surface, &pdev, &result))
        return result;
    if (!path)
        return FALSE;
    RealizedBrush *brush = GrDrawBrushColor(pdev, surface, fill, origin);
    if (!GrDrawSetBrushPattern(pdev, brush)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return (BOOL)DDI_ERROR;
    }
    ColorState c = {};
    GrDrawMixToRop(pdev, mix, &c, 0);
    c.fore = brush->first;
    c.back = brush->second;
    c.colorMode = GR_CMODE_FILL;
    c.hostIcm = brush->hostIcm;
    GrDrawSwapColors(&c);
    if (!GrDrawSetColor(pdev, &c))
        return FALSE;
    // An RGB brush gets back mode 2 whatever the mix says; other kinds keep the mode of the mix.
    uint8_t backMode = brush->kind == GR_BRUSH_RGB ? 2 : (uint8_t)c.backMode;
    if (!GrPathModes(pdev, &c, backMode, clip))
        return FALSE;
    uint8_t mode = (options & FP_WINDINGMODE) ? GR_PATH_FILL_WIND : GR_PATH_FILL_ALT;
    if (GrPathIsWithinLimit(pdev, path))
        return GrPathRecord(pdev, path, mode) != NULL;
    return g_grEng.EngFillPath && g_grEng.EngFillPath(surface, path, clip, fill, origin, mix, options);
}

// The fill goes first so that the outline lies on top of it; a fill that returns FALSE stops the
// stroke.
BOOL GrPathStrokeAndFill(SURFOBJ *surface, PATHOBJ *path, CLIPOBJ *clip, XFORMOBJ *xform, BRUSHOBJ *pen,
                         LINEATTRS *line, BRUSHOBJ *fill, POINTL *origin, MIX mix, FLONG options)
{
    BOOL filled = GrPathFill(surface, path, clip, fill, origin, mix, options);
    if (filled == FALSE)
        return FALSE;
    BOOL stroked = GrPathStroke(surface, path, clip, xform, pen, origin, line, mix);
    return stroked != FALSE;
}

BOOL APIENTRY DrvStrokePath(SURFOBJ *surface, PATHOBJ *path, CLIPOBJ *clip, XFORMOBJ *xform, BRUSHOBJ *pen,
                            POINTL *origin, LINEATTRS *line, MIX mix)
{
    return GrPathStroke(surface, path, clip, xform, pen, origin, line, mix);
}

BOOL APIENTRY DrvFillPath(SURFOBJ *surface, PATHOBJ *path, CLIPOBJ *clip, BRUSHOBJ *brush, POINTL *origin, MIX mix,
                          FLONG options)
{
    return GrPathFill(surface, path, clip, brush, origin, mix, options);
}

// Draws outline and interior with one record when both brushes are solid, the pen travelling as
// the third colour. Otherwise it falls back to a fill followed by a stroke.
BOOL APIENTRY DrvStrokeAndFillPath(SURFOBJ *surface, PATHOBJ *path, CLIPOBJ *clip, XFORMOBJ *xform, BRUSHOBJ *pen,
                                   LINEATTRS *line, BRUSHOBJ *fill, POINTL *origin, MIX mix, FLONG options)
{
    PdevState *pdev;
    BOOL result;
    if (!GrPathStart(surface, &pdev, &result))
        return result;
    if (!path || !line || !pen || !fill)
        return FALSE;
    if (fill->iSolidColor == 0xFFFFFFFF || pen->iSolidColor == 0xFFFFFFFF)
        return GrPathStrokeAndFill(surface, path, clip, xform, pen, line, fill, origin, mix, options);
    LineState ls;
    int geometric = 0;
    if (!GrDrawLineAttrs(pdev, line, pen->iSolidColor, xform, &ls, &geometric))
        return FALSE;
    // Split so that the cosmetic outline can still be recorded while the long fill goes to the
    // engine.
    if (!geometric && !GrPathIsWithinLimit(pdev, path))
        return GrPathStrokeAndFill(surface, path, clip, xform, pen, line, fill, origin, mix, options);
    // Sent only after the last split, since GrPathStroke sends the line attributes itself.
    if (!GrPathLineAttrs(pdev, &ls))
        return FALSE;
    RealizedBrush *brush = GrDrawBrushColor(pdev, surface, fill, origin);
    if (!GrDrawSetBrushPattern(pdev, brush)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return (BOOL)DDI_ERROR;
    }
    ColorState c = {};
    GrDrawMixToRop(pdev, mix, &c, 1);
    uint8_t backMode = brush->kind == GR_BRUSH_RGB ? 2 : (uint8_t)c.backMode;
    if (!GrPathModes(pdev, &c, backMode, clip))
        return FALSE;
    c.fore = brush->first;
    c.back = brush->second;
    c.third = pen->iSolidColor;
    c.thirdFlag = 1;
    c.colorMode = GR_CMODE_FILL_STROKE;
    c.hostIcm = brush->hostIcm;
    GrDrawSwapColors(&c);
    if (!GrDrawSetColor(pdev, &c))
        return FALSE;
    uint8_t mode = (options & FP_WINDINGMODE) ? GR_PATH_BOTH_WIND : GR_PATH_BOTH_ALT;
    // A path over the limit at this point has a geometric line, as cosmetic ones were split off
    // above.
    if (GrPathIsWithinLimit(pdev, path))
        return GrPathRecord(pdev, path, mode) != NULL;
    return g_grEng.EngStrokeAndFillPath &&
           g_grEng.EngStrokeAndFillPath(surface, path, clip, xform, pen, line, fill, origin, mix, options);
}
