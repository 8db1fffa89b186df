// The engine's path services (EngFillPath, EngStrokePath, EngStrokeAndFillPath): a path the
// driver hands back is rasterized into runs of pixels, and each run is drawn through the
// surface's DrvBitBlt (a device surface) or into the bitmap.
#include "eng_internal.h"
#include <algorithm>
#include <math.h>
#include <string.h>

// Turns a path into polygons, polygons into horizontal runs of pixels, and runs into blits one row
// high. EngFlatten reads the path's records, and EngScan crosses the polygons with a line through
// the pixel centres of each row. For a stroke, EngStrokeRuns first builds a shape around each
// segment and scans those shapes instead. EngDrawRuns then hands each run to the driver or to
// EngBitBlt and leaves the clipping to that call. The stages share no state beyond the vectors
// passed along, in which the closed flags stay parallel to the polygons.
typedef std::vector<std::pair<double, double>> EngPoly;

// The figures of a path as polygons of pixels; Bezier segments become 16 lines each.
static std::vector<EngPoly> EngFlatten(PATHOBJ *ppo, std::vector<bool> *closed)
{
    std::vector<EngPoly> polys;
    // Restarting the enumeration lets one path be read twice, as EngStrokeAndFillPath needs for
    // its fill and then its stroke.
    PATHOBJ_vEnumStart(ppo);
    PATHDATA pd;
    BOOL more;
    do {
        // The flags and the pointer are read whatever PATHOBJ_bEnum returned, so a record it
        // leaves unfilled must look like one without points.
        memset(&pd, 0, sizeof pd);
        more = PATHOBJ_bEnum(ppo, &pd);
        const POINTFIX *pt = pd.pptfx;
        ULONG n = pd.count;
        if (!pt)
            n = 0;
        // A figure may be spread over several records: this flag starts a polygon, and records
        // without it extend the last one. The start point is taken off here so that the rest of a
        // Bezier record falls into groups of three.
        if (pd.flags & PD_BEGINSUBPATH) {
            polys.push_back(EngPoly());
            closed->push_back(false);
            if (n) {
                // Path coordinates are fixed point with four fraction bits, so 40 becomes 2.5
                // pixels.
                polys.back().push_back({pt->x / 16.0, pt->y / 16.0});
                pt++;
                n--;
            }
        }
        if (polys.empty())
            continue;
        EngPoly &poly = polys.back();
        if (pd.flags & PD_BEZIERS) {
            // Each curve starts at the polygon's last point, so an empty polygon has nothing to
            // curve from. A trailing group of fewer than three points is dropped.
            for (ULONG i = 0; i + 2 < n && !poly.empty(); i += 3) {
                double x0 = poly.back().first, y0 = poly.back().second;
                double c[6] = {pt[i].x / 16.0, pt[i].y / 16.0, pt[i + 1].x / 16.0, pt[i + 1].y / 16.0,
                               pt[i + 2].x / 16.0, pt[i + 2].y / 16.0};
                // Step 0 would repeat the point already stored. Step 16 gives t = 1, the curve's
                // end point, where the next curve starts.
                for (int s = 1; s <= 16; s++) {
                    double t = s / 16.0, u = 1 - t;
                    poly.push_back({u * u * u * x0 + 3 * u * u * t * c[0] + 3 * u * t * t * c[2] + t * t * t * c[4],
                                    u * u * u * y0 + 3 * u * u * t * c[1] + 3 * u * t * t * c[3] + t * t * t * c[5]});
                }
            }
        } else {
            for (ULONG i = 0; i < n; i++)
                poly.push_back({pt[i].x / 16.0, pt[i].y / 16.0});
        }
        // This matters to strokes alone, since EngScan joins the last point to the first in either
        // case.
        if (pd.flags & PD_CLOSEFIGURE)
            closed->back() = true;
    } while (more);
    return polys;
}

struct EngRun {
    LONG y, x0, x1;          // pixels [x0, x1) of row y
};

// Rows of the polygons filled at pixel centres with the alternate or winding rule.
static void EngScan(const std::vector<EngPoly> &polys, bool winding, std::vector<EngRun> *runs)
{
    double top = 1e18, bottom = -1e18;
    for (const EngPoly &p : polys)
        for (const auto &pt : p) {
            top = std::min(top, pt.second);
            bottom = std::max(bottom, pt.second);
        }
    // Without points, top stays above bottom. A path taller than 100000 pixels also gives no runs,
    // which the callers treat as nothing to draw rather than as a failure.
    if (top > bottom || bottom - top > 100000)
        return;
    for (LONG y = (LONG)floor(top); y <= (LONG)ceil(bottom); y++) {
        double cy = y + 0.5;
        std::vector<std::pair<double, int>> xs;
        for (const EngPoly &p : polys)
            for (size_t i = 0; i < p.size() && p.size() > 1; i++) {
                const auto &a = p[i], &b = p[(i + 1) % p.size()];
                // One end of the edge is inclusive and the other exclusive, so a vertex lying
                // exactly on the centre line is not counted for both its edges when the outline
                // passes through it. Horizontal edges never qualify, which also keeps the division
                // below from dividing by zero.
                if ((a.second <= cy && b.second > cy) || (b.second <= cy && a.second > cy))
                    xs.push_back({a.first + (cy - a.second) * (b.first - a.first) / (b.second - a.second),
                                  b.second > a.second ? 1 : -1});
            }
        std::sort(xs.begin(), xs.end());
        int wind = 0;
        for (size_t i = 0; i + 1 < xs.size(); i++) {
            // Winding adds the edge's direction and fills while the sum is not zero; alternate
            // flips between 0 and 1 at each crossing. Two nested squares drawn the same way fill
            // the inner one under winding (sum 2) and leave it open under alternate.
            wind = winding ? wind + xs[i].second : (wind ^ 1);
            if (!wind)
                continue;
            // A pixel belongs to the run when its centre does. Crossings at 1.2 and 4.7 give x0 =
            // 1 and x1 = 5, the pixels 1 to 4 with centres 1.5 to 4.5.
            LONG x0 = (LONG)ceil(xs[i].first - 0.5), x1 = (LONG)ceil(xs[i + 1].first - 0.5);
            if (x1 > x0) {
                if (!runs->empty() && runs->back().y == y && runs->back().x1 >= x0)
                    runs->back().x1 = std::max(runs->back().x1, x1);
                else
                    runs->push_back({y, x0, x1});
            }
        }
    }
}

// The outline of a stroke: one quadrilateral of the line's width around every segment, each
// filled on its own and the rows merged.
static void EngStrokeRuns(const std::vector<EngPoly> &polys, const std::vector<bool> &closed, double width,
                          std::vector<EngRun> *runs)
{
    std::vector<EngRun> all;
    // Half the width, held to at least half a pixel so that a hairline still covers pixel centres.
    double h = width < 1 ? 0.5 : width / 2;
    for (size_t f = 0; f < polys.size(); f++) {
        const EngPoly &p = polys[f];
        // A closed figure has one more segment, from its last point back to the first. A single
        // point has none and draws nothing.
        size_t segments = p.size() < 2 ? 0 : (closed[f] ? p.size() : p.size() - 1);
        for (size_t i = 0; i < segments; i++) {
            const auto &a = p[i], &b = p[(i + 1) % p.size()];
            double dx = b.first - a.first, dy = b.second - a.second, len = sqrt(dx * dx + dy * dy);
            // (nx, ny) points across the segment and (ex, ey) along it, both h long. A segment of
            // no length gets fixed directions and so becomes a square of side 2h.
            double nx = len > 0 ? -dy / len * h : h, ny = len > 0 ? dx / len * h : 0;
            double ex = len > 0 ? dx / len * h : 0, ey = len > 0 ? dy / len * h : h;
            // Both ends are pushed out by h, which fills the corners between segments. From (2,3)
            // to (6,3) at width 2, the box spans x 1 to 7 and y 2 to 4.
            EngPoly quad = {{a.first - ex + nx, a.second - ey + ny}, {b.first + ex + nx, b.second + ey + ny},
                            {b.first + ex - nx, b.second + ey - ny}, {a.first - ex - nx, a.second - ey - ny}};
            EngScan({quad}, true, &all);
        }
    }
    // Neighbouring segments overlap. The merge below compares a run with the last one alone, so it
    // needs them ordered by row and start; a pixel drawn twice would come out wrong under a mix
    // such as XOR.
    std::sort(all.begin(), all.end(), [](const EngRun &a, const EngRun &b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
    for (const EngRun &r : all) {
        if (!runs->empty() && runs->back().y == r.y && runs->back().x1 >= r.x0)
            runs->back().x1 = std::max(runs->back().x1, r.x1);
        else
            runs->push_back(r);
    }
}

// Draws the runs with the brush: through the device surface's DrvBitBlt, or into a bitmap.
static BOOL EngDrawRuns(SURFOBJ *so, CLIPOBJ *clip, BRUSHOBJ *brush, POINTL *origin, MIX mix,
                        const std::vector<EngRun> &runs)
{
    // The mix's low byte becomes the low half of the ROP4 and its high byte the high half. 0x0D0D
    // gives 0xF0F0.
    ROP4 rop4 = (ROP4)EngMixToRop3(mix & 0xFF) | (ROP4)EngMixToRop3((mix >> 8) & 0xFF) << 8;
    BOOL(APIENTRY * bitBlt)(SURFOBJ *, SURFOBJ *, SURFOBJ *, CLIPOBJ *, XLATEOBJ *, RECTL *, POINTL *, POINTL *,
                            BRUSHOBJ *, POINTL *, ROP4) = NULL;
    if (so->iType == STYPE_DEVICE) {
        EngDevice *d = EngDeviceFromHandle(so->hdev);
        if (!d)
            return FALSE;
        // The hook arrives untyped, so this signature must match the driver's DrvBitBlt exactly.
        bitBlt = (BOOL(APIENTRY *)(SURFOBJ *, SURFOBJ *, SURFOBJ *, CLIPOBJ *, XLATEOBJ *, RECTL *, POINTL *, POINTL *,
                                   BRUSHOBJ *, POINTL *, ROP4))(void *)EngDeviceHook(d, INDEX_DrvBitBlt);
        if (!bitBlt)
            return FALSE;
    }
    // No runs means success. When a call fails the drawing stops, and the rows already drawn
    // remain.
    for (const EngRun &r : runs) {
        RECTL rect = {r.x0, r.y, r.x1, r.y + 1};
        BOOL ok = bitBlt ? bitBlt(so, NULL, NULL, clip, NULL, &rect, NULL, NULL, brush, origin, rop4)
                         : EngBitBlt(so, NULL, NULL, clip, NULL, &rect, NULL, NULL, brush, origin, rop4);
        if (!ok)
            return FALSE;
    }
    return TRUE;
}

NOVXENG_API BOOL APIENTRY EngFillPath(SURFOBJ *so, PATHOBJ *ppo, CLIPOBJ *clip, BRUSHOBJ *brush, POINTL *origin, MIX mix,
                                      FLONG options)
{
    if (!so || !ppo || !brush)
        return FALSE;
    std::vector<bool> closed;
    std::vector<EngPoly> polys = EngFlatten(ppo, &closed);
    std::vector<EngRun> runs;
    EngScan(polys, (options & FP_WINDINGMODE) != 0, &runs);
    return EngDrawRuns(so, clip, brush, origin, mix, runs);
}

NOVXENG_API BOOL APIENTRY EngStrokePath(SURFOBJ *so, PATHOBJ *ppo, CLIPOBJ *clip, XFORMOBJ *, BRUSHOBJ *brush,
                                        POINTL *origin, LINEATTRS *line, MIX mix)
{
    if (!so || !ppo || !brush || !line)
        return FALSE;
    std::vector<bool> closed;
    std::vector<EngPoly> polys = EngFlatten(ppo, &closed);
    std::vector<EngRun> runs;
    // elWidth is a union that holds a float for geometric lines, so it is read as one for those
    // alone; other lines are one pixel wide.
    EngStrokeRuns(polys, closed, (line->fl & LA_GEOMETRIC) ? line->elWidth.e : 1.0, &runs);
    return EngDrawRuns(so, clip, brush, origin, mix, runs);
}

NOVXENG_API BOOL APIENTRY EngStrokeAndFillPath(SURFOBJ *so, PATHOBJ *ppo, CLIPOBJ *clip, XFORMOBJ *xform,
                                               BRUSHOBJ *pen, LINEATTRS *line, BRUSHOBJ *fill, POINTL *origin,
                                               MIX mix, FLONG options)
{
    // The fill goes first so that the outline lies on top of it. If the fill fails, the stroke is
    // not tried.
    return EngFillPath(so, ppo, clip, fill, origin, mix, options) &&
           EngStrokePath(so, ppo, clip, xform, pen, origin, line, mix);
}
