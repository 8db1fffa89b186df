// Rendering a page's drawing records into an RGB picture: page size, colours, filled
// rectangles, span lists, paths (filled by scan lines, stroked as lines of the pen's width),
// images; fills with the brush pattern (1 bit with the two colours of the colour record,
// transparent 0 bits on a transparent background, or 24 bits), clipping to clip rectangles and
// clip paths, raster operations 0x55 (invert) and 0xAA (nothing) for fills and 0xEE / 0x88
// (or / and) for images; glyph bitmaps (raw or run-length coded, sent with their place or
// downloaded and placed later), character outlines, and text in a printer font (drawn with the
// engine's own font design at the font record's size and angle).
#include "view_job.h"
#include "eng_font.h"
#include <map>
#include <string>
#include <algorithm>
#include <math.h>
#include <string.h>

namespace {

// Fields are copied out because a record pointer need not be aligned for a direct 32-bit read; the
// bytes are taken in the host's order.
uint32_t U32(const uint8_t *p) { uint32_t v; memcpy(&v, p, 4); return v; }
int32_t S32(const uint8_t *p) { return (int32_t)U32(p); }
uint16_t U16(const uint8_t *p) { uint16_t v; memcpy(&v, p, 2); return v; }
int16_t S16(const uint8_t *p) { return (int16_t)U16(p); }

// The drawing state that lasts from one record to the next. Fill, Dot and Line take page pixels
// and divide by scale themselves; Inside, FillColor and Put take picture pixels.
struct Canvas {
    ViewPicture *pic;
    int scale;
    uint8_t color[3] = {0, 0, 0};
    uint8_t back[3] = {255, 255, 255};
    bool opaque = true;            // background of the colour record sent
    int penWidth = 1;
    uint8_t rop = 0xCC;
    bool pattern = false;          // fills take the brush pattern
    uint8_t brushFlags = 0;
    std::vector<uint8_t> brush;    // 32 x 32, 1 bit or 24 bits
    bool filling = false;          // a fill (not a stroke) is being drawn
    // Empty means no clip at all, which differs from a mask of zeros, where nothing can be drawn.
    std::vector<uint8_t> clip;     // one byte per picture pixel while a clip is in force

    bool Inside(int x, int y) const { return clip.empty() || clip[(size_t)y * pic->width + x]; }
    // The colour a fill gives picture pixel (x, y); false where it leaves the pixel.
    bool FillColor(int x, int y, uint8_t *out) const
    {
        // Strokes and characters leave filling off and so get the plain colour even while a
        // pattern is set.
        if (!filling || !pattern || brush.empty()) {
            memcpy(out, color, 3);
            return true;
        }
        // The pattern is anchored to the page origin, not to the shape, so neighbouring fills join
        // without a seam. At scale 4, picture column 9 is page column 36 and takes pattern column
        // 4.
        int bx = (x * scale) % 32, by = (y * scale) % 32;
        if (brushFlags & 0x01) {
            const uint8_t *px = &brush[(size_t)(by * 32 + bx) * 3];
            out[0] = px[2];
            out[1] = px[1];
            out[2] = px[0];
            return true;
        }
        // A row is 4 bytes with the leftmost pixel in the highest bit: column 10 is bit 5 of byte
        // 1.
        if ((brush[(size_t)by * 4 + bx / 8] >> (7 - bx % 8)) & 1) {
            memcpy(out, color, 3);
            return true;
        }
        if (!opaque)
            return false;
        memcpy(out, back, 3);
        return true;
    }
    // Has no bounds check; Fill clamps the coordinates first. For 0x55 and 0xAA the given colour
    // does not matter.
    void Put(int x, int y, const uint8_t *rgb)
    {
        uint8_t *d = &pic->rgb[((size_t)y * pic->width + x) * 3];
        switch (rop) {
        case 0xAA: break;
        case 0x55: d[0] = (uint8_t)~d[0]; d[1] = (uint8_t)~d[1]; d[2] = (uint8_t)~d[2]; break;
        default: memcpy(d, rgb, 3); break;
        }
    }
    // Fills page pixels [x0, x1) x [y0, y1).
    void Fill(int64_t x0, int64_t y0, int64_t x1, int64_t y1)
    {
        // The start is rounded down and the end up, so a thin shape does not vanish when scaled.
        // At scale 4, page columns [5, 6) become picture columns [1, 2).
        int px0 = (int)std::max<int64_t>(0, x0 / scale), py0 = (int)std::max<int64_t>(0, y0 / scale);
        int px1 = (int)std::min<int64_t>(pic->width, (x1 + scale - 1) / scale);
        int py1 = (int)std::min<int64_t>(pic->height, (y1 + scale - 1) / scale);
        uint8_t rgb[3];
        for (int y = py0; y < py1; y++)
            for (int x = px0; x < px1; x++)
                if (Inside(x, y) && FillColor(x, y, rgb))
                    Put(x, y, rgb);
    }
    // An image pixel: 0xEE ors it into the page, 0x88 ands it, anything else copies it.
    void Dot(int64_t x, int64_t y, const uint8_t *rgb)
    {
        int px = (int)(x / scale), py = (int)(y / scale);
        // The sign is tested on the page coordinates because division truncates towards zero: -1 /
        // 4 is 0 and would land in the first column.
        if (x < 0 || y < 0 || px >= pic->width || py >= pic->height || !Inside(px, py))
            return;
        uint8_t *d = &pic->rgb[((size_t)py * pic->width + px) * 3];
        for (int i = 0; i < 3; i++)
            d[i] = rop == 0xEE ? (uint8_t)(d[i] | rgb[i]) : rop == 0x88 ? (uint8_t)(d[i] & rgb[i]) : rgb[i];
    }
    void Line(double x0, double y0, double x1, double y1)
    {
        // One step for each picture pixel along the longer axis; the added 1 keeps a line of zero
        // length from dividing by zero. A 40 pixel line at scale 4 takes 11 steps.
        double steps = std::max(fabs(x1 - x0), fabs(y1 - y0)) / scale + 1;
        if (steps > 1e6)
            return;
        int half = penWidth / 2;
        for (int i = 0; i <= (int)steps; i++) {
            double t = i / steps;
            int64_t x = (int64_t)(x0 + (x1 - x0) * t), y = (int64_t)(y0 + (y1 - y0) * t);
            // Each step stamps a square of the pen's width, but at least scale page pixels wide so
            // that a hairline still shows.
            Fill(x - half, y - half, x - half + std::max(penWidth, scale), y - half + std::max(penWidth, scale));
        }
    }
};

// Keeps its direction, since FillPolygons takes the winding sign from whether y1 lies below or
// above y0.
struct Edge {
    double x0, y0, x1, y1;
};

// Subpaths of a path record (or a character outline) into polygons of page pixels.
bool ReadSubpaths(const uint8_t *p, size_t n, int multi, std::vector<std::vector<std::pair<double, double>>> *out)
{
    size_t at = 0;
    do {
        // A subpath starts with a segment count and a start point, 12 bytes together. Empty input
        // succeeds without polygons; a remainder of 1 to 11 bytes is an error.
        if (n - at < 12)
            return at == n;
        uint32_t count = U32(p + at);
        std::vector<std::pair<double, double>> poly;
        // Coordinates are in sixteenths of a page pixel: a stored 40 is 2.5.
        double x = S32(p + at + 4) / 16.0, y = S32(p + at + 8) / 16.0;
        poly.push_back({x, y});
        at += 12;
        for (uint32_t i = 0; i < count; i++) {
            if (n - at < 4)
                return false;
            uint32_t kind = U32(p + at);
            if (kind == 0 && n - at >= 12) {
                x = S32(p + at + 4) / 16.0;
                y = S32(p + at + 8) / 16.0;
                poly.push_back({x, y});
                at += 12;
            } else if (kind == 1 && n - at >= 28) {
                // A cubic curve: two control points and the end point. The current point is its
                // start, so x and y may change only after the loop below.
                double c[6];
                for (int k = 0; k < 6; k++)
                    c[k] = S32(p + at + 4 + 4 * k) / 16.0;
                // The curve becomes 16 straight pieces; the last, at t = 1, lands on the end
                // point.
                for (int s = 1; s <= 16; s++) {
                    double t = s / 16.0, u = 1 - t;
                    poly.push_back({u * u * u * x + 3 * u * u * t * c[0] + 3 * u * t * t * c[2] + t * t * t * c[4],
                                    u * u * u * y + 3 * u * u * t * c[1] + 3 * u * t * t * c[3] + t * t * t * c[5]});
                }
                x = c[4];
                y = c[5];
                at += 28;
            } else {
                // An unknown kind has no known length, so reading cannot go on. Earlier subpaths
                // are already in out; the callers drop them on false.
                return false;
            }
        }
        // Without multi, one subpath is read and what follows it is ignored.
        out->push_back(poly);
    } while (multi && at < n);
    return true;
}

// Scan line fill: for each picture row, finds where the edges cross its middle, sorts the
// crossings and fills between neighbours while the rule says inside.
void FillPolygons(Canvas *c, const std::vector<std::vector<std::pair<double, double>>> &polys, bool winding)
{
    std::vector<Edge> edges;
    double top = 1e18, bottom = -1e18;
    for (const auto &poly : polys)
        for (size_t i = 0; i < poly.size(); i++) {
            // The last point joins the first, so an open subpath is closed for filling.
            const auto &a = poly[i], &b = poly[(i + 1) % poly.size()];
            edges.push_back({a.first, a.second, b.first, b.second});
            top = std::min(top, std::min(a.second, b.second));
            bottom = std::max(bottom, std::max(a.second, b.second));
        }
    if (edges.empty())
        return;
    int py0 = std::max(0, (int)(top / c->scale)), py1 = std::min(c->pic->height - 1, (int)(bottom / c->scale));
    for (int py = py0; py <= py1; py++) {
        // The middle of the picture row in page pixels: row 2 at scale 4 is sampled at y = 10.
        double y = (py + 0.5) * c->scale;
        std::vector<std::pair<double, int>> xs;
        for (const Edge &e : edges) {
            // One end counts and the other does not, so a corner shared by two edges going the
            // same way is crossed once. A horizontal edge matches neither test, which also keeps
            // the division below from being by zero.
            if ((e.y0 <= y && e.y1 > y) || (e.y1 <= y && e.y0 > y)) {
                double x = e.x0 + (y - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
                xs.push_back({x, e.y1 > e.y0 ? 1 : -1});
            }
        }
        std::sort(xs.begin(), xs.end());
        int wind = 0;
        for (size_t i = 0; i + 1 < xs.size(); i++) {
            // Winding adds directions, even-odd toggles. For two nested squares drawn the same way
            // round, winding gives 1, 2, 1, 0 and fills the inner one; even-odd gives 1, 0, 1, 0
            // and leaves a hole.
            wind = winding ? wind + xs[i].second : (wind ^ 1);
            if (wind != 0)
                c->Fill((int64_t)xs[i].first, (int64_t)py * c->scale, (int64_t)xs[i + 1].first, (int64_t)(py + 1) * c->scale);
        }
    }
}

void StrokePolygons(Canvas *c, const std::vector<std::vector<std::pair<double, double>>> &polys, bool closed)
{
    for (const auto &poly : polys) {
        for (size_t i = 0; i + 1 < poly.size(); i++)
            c->Line(poly[i].first, poly[i].second, poly[i + 1].first, poly[i + 1].second);
        // With two points the closing line would only retrace the first one.
        if (closed && poly.size() > 2)
            c->Line(poly.back().first, poly.back().second, poly[0].first, poly[0].second);
    }
}

// The clip of a clip rectangle or clip path as a mask of picture pixels.
void SetClip(Canvas *c, const std::vector<std::vector<std::pair<double, double>>> *polys, const uint8_t *rect,
             bool winding)
{
    std::vector<uint8_t> mask((size_t)c->pic->width * c->pic->height, 0);
    // The shape is drawn through a copy of the canvas into a scratch picture, so clips get the
    // same rounding as fills and the page stays untouched.
    Canvas m = *c;
    // The old clip is left out: a new clip replaces it and does not intersect with it.
    m.clip.clear();
    m.filling = false;
    // The page's own operation could leave the mask blank (0xAA draws nothing), and its brush
    // pattern could punch holes in it.
    m.rop = 0xCC;
    ViewPicture pic;
    pic.width = c->pic->width;
    pic.height = c->pic->height;
    pic.rgb.assign((size_t)pic.width * pic.height * 3, 0);
    m.pic = &pic;
    // Colour 1 on a picture of zeros makes the red channel the 0 or 1 mask copied below.
    m.color[0] = m.color[1] = m.color[2] = 1;
    if (rect)
        m.Fill(S32(rect), S32(rect + 4), S32(rect + 8), S32(rect + 12));
    else
        FillPolygons(&m, *polys, winding);
    for (size_t i = 0; i < mask.size(); i++)
        mask[i] = pic.rgb[i * 3];
    c->clip.swap(mask);
}

void DrawImage(Canvas *c, const uint8_t *p, uint32_t n)
{
    uint32_t width = U32(p + 32), height = U32(p + 36);
    // The destination place and size in page pixels; the source is stretched or shrunk to it.
    int32_t left = S32(p + 40), top = S32(p + 44), dw = S32(p + 48), dh = S32(p + 52);
    uint32_t code = p[2] & 15;
    uint32_t bits = code == 0 ? 1 : code == 1 ? 4 : code == 2 ? 8 : code == 4 ? 24 : 0;
    if (!bits || !width || !height || dw <= 0 || dh <= 0)
        return;
    // Three bytes per entry: 6, 48 or 768 bytes for 1, 4 or 8 bits. With flag 0x20 there is no
    // palette and the values are taken as grey levels.
    uint32_t palette = (!(p[2] & 0x20) && bits <= 8) ? (3u << bits) : 0;
    // Rows are padded to 4 bytes: 10 pixels of 24 bits are 30 bytes, stored as 32.
    uint64_t rowBytes = (((uint64_t)width * bits + 31) / 32) * 4;
    if (56 + palette + rowBytes * height > n)
        return;
    const uint8_t *pal = p + 56, *rows = p + 56 + palette;
    // Steps by scale to take one sample per picture pixel.
    for (int64_t y = 0; y < dh; y += c->scale)
        for (int64_t x = 0; x < dw; x += c->scale) {
            // Nearest source pixel: with 100 source columns on 400 page columns, x = 200 reads
            // column 50. As x stays below dw, sx stays below width.
            uint32_t sx = (uint32_t)(x * width / dw), sy = (uint32_t)(y * height / dh);
            const uint8_t *row = rows + rowBytes * sy;
            uint8_t rgb[3];
            if (bits == 24) {
                rgb[0] = row[sx * 3 + 2];
                rgb[1] = row[sx * 3 + 1];
                rgb[2] = row[sx * 3];
            } else {
                // With 4 bits, the even pixel is in the high half of the byte.
                uint32_t v = bits == 8 ? row[sx] : bits == 4 ? (row[sx / 2] >> (sx % 2 ? 0 : 4)) & 15
                                                             : (row[sx / 8] >> (7 - sx % 8)) & 1;
                if (palette) {
                    rgb[0] = pal[v * 3 + 2];
                    rgb[1] = pal[v * 3 + 1];
                    rgb[2] = pal[v * 3];
                } else {
                    // Stretches the value to the full range: a 4-bit 5 becomes 5 * 255 / 15 = 85.
                    rgb[0] = rgb[1] = rgb[2] = (uint8_t)(v * 255 / ((1u << bits) - 1));
                }
            }
            c->Dot(left + x, top + y, rgb);
        }
}

// A glyph bitmap of a record: raw rows or their run-length coding, as rows of (width + 7) / 8
// bytes; false when the bytes do not hold what the fields claim.
bool DecodeGlyph(const uint8_t *bits, uint32_t count, uint8_t coding, uint32_t width, uint32_t height,
                 std::vector<uint8_t> *rows)
{
    uint64_t total = (uint64_t)((width + 7) / 8) * height;
    // Bounds the allocation, since the size comes from the record's fields.
    if (total > (1u << 24))
        return false;
    rows->assign((size_t)total, 0);
    if (coding == 0) {
        if (count < total)
            return false;
        memcpy(rows->data(), bits, (size_t)total);
        return true;
    }
    if (coding != 2)
        return false;
    size_t at = 0, out = 0;
    // Extends a count whose field is at its maximum: bytes are added until one below 255. A field
    // of 15 followed by 255 and 3 gives 273.
    auto ext = [&](uint32_t *v) {
        for (;;) {
            if (at >= count)
                return false;
            uint8_t b = bits[at++];
            *v += b;
            if (b < 255)
                return true;
        }
    };
    while (at < count) {
        uint8_t control = bits[at++];
        // The control byte holds the count of zero bytes to skip, then a run length; its top bit
        // chooses between one repeated byte and literal bytes. 0x8A skips 1 byte and repeats the
        // next one 4 times.
        uint32_t z = (control >> 3) & 15, f = control & 7;
        if ((z == 15 && !ext(&z)) || (f == 7 && !ext(&f)))
            return false;
        uint32_t n = control & 0x80 ? f + 2 : f + 1;
        // Both the output and the input are checked before anything is copied.
        if (out + z + n > total || (control & 0x80 ? at + 1 : at + n) > count)
            return false;
        // Skipped bytes need no writing because rows starts as zeros. For the same reason a stream
        // that ends early leaves the rest of the glyph blank and still succeeds.
        out += z;
        if (control & 0x80) {
            memset(&(*rows)[out], bits[at++], n);
        } else {
            memcpy(&(*rows)[out], bits + at, n);
            at += n;
        }
        out += n;
    }
    return true;
}

struct Glyph {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rows;
};

// Clear bits leave the page as it is. Dot applies the raster operation, so 0xEE and 0x88 act on
// glyphs as on images.
void PutGlyph(Canvas *c, const Glyph &g, int64_t left, int64_t top)
{
    uint32_t rowBytes = (g.width + 7) / 8;
    for (uint32_t y = 0; y < g.height; y++)
        for (uint32_t x = 0; x < g.width; x++)
            if ((g.rows[y * rowBytes + x / 8] >> (7 - x % 8)) & 1)
                c->Dot(left + x, top + y, c->color);
}

// What the text records need of the page: the font in force and the glyphs downloaded for it.
struct TextState {
    std::string font;              // the font record's bytes: glyphs are kept per font
    uint16_t emHeight = 0, escapement = 0, style = 0;
    std::map<std::pair<std::string, uint32_t>, Glyph> glyphs;   // (font, flags and character)
};

// Stored glyphs are kept: when the same record bytes come again, the glyphs downloaded under them
// are found again.
void SetFont(TextState *t, const uint8_t *p, uint32_t n)
{
    t->font.assign((const char *)p, n);
    t->style = U16(p + 4);
    t->escapement = U16(p + 8);
    t->emHeight = U16(p + 12);
}

// A character of a printer font with the engine's design, its cell's top-left corner at (x, y).
void DrawDesignChar(Canvas *c, const TextState &t, uint16_t ch, double x, double y)
{
    // No height is known before a font record, so nothing is drawn.
    if (!t.emHeight)
        return;
    EngFontScale s;
    EngFontScaleFor(t.emHeight, t.escapement % 360, &s);
    double ox, oy;
    // Rows are counted from -ENG_FONT_ASCENT below; adding this mapped offset to the corners moves
    // the origin to the cell's top-left corner.
    EngFontMap(&s, 0, ENG_FONT_ASCENT, &ox, &oy);
    std::vector<std::vector<std::pair<double, double>>> polys;
    for (int row = 0; row < ENG_FONT_ROWS; row++)
        for (int col = 0; col < ENG_FONT_COLS; col++) {
            if (!EngFontInk(ch, col, row))
                continue;
            // An inked cell is mapped corner by corner as a quad, since at an angle it is no
            // upright rectangle.
            std::vector<std::pair<double, double>> quad;
            const double corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (const auto &k : corners) {
                double dx, dy;
                EngFontMap(&s, col + k[0], row - ENG_FONT_ASCENT + k[1], &dx, &dy);
                quad.push_back({x + ox + dx, y + oy + dy});
            }
            polys.push_back(quad);
        }
    // The quads share one direction of turn, so with the winding rule touching or overlapping ones
    // add up and do not cancel.
    FillPolygons(c, polys, true);
}

void DrawTextRun(Canvas *c, const TextState &t, const uint8_t *p, uint32_t n)
{
    // The advances come before the characters: one for each with flag 0x80, otherwise a single
    // shared one. Five characters with a shared advance need 36 + 2 * 6 = 48 bytes.
    uint32_t count = U16(p + 32), advances = (p[2] & 0x80) ? count : 1;
    if (36 + 2ull * (advances + count) > n)
        return;
    double x = S32(p + 24), y = S32(p + 28);
    int vertical = (t.style & 0x80) != 0;
    for (uint32_t i = 0; i < count; i++) {
        DrawDesignChar(c, t, U16(p + 36 + 2 * advances + 2 * i), x, y);
        // The step applies after drawing, so the first character sits at the record's own
        // position.
        int16_t step = S16(p + 36 + 2 * (advances > 1 ? i : 0));
        (vertical ? y : x) += step;
    }
}

void DrawPlacement(Canvas *c, const TextState &t, const uint8_t *p, uint32_t n)
{
    int32_t x = S32(p + 24), y = S32(p + 28);
    // Without flag 1 the record names a character for the engine's design; with it, the record
    // brings its own outline.
    if (!(p[2] & 1)) {
        DrawDesignChar(c, t, U16(p + 32), x, y);
        return;
    }
    // The outline: a complexity word, then subpaths relative to the cell's top-left corner.
    std::vector<std::vector<std::pair<double, double>>> polys;
    // The length test comes first because n - 40 is unsigned and would wrap.
    if (n < 40 || !ReadSubpaths(p + 40, n - 40, 1, &polys))
        return;
    for (auto &poly : polys)
        for (auto &pt : poly) {
            pt.first += x;
            pt.second += y;
        }
    FillPolygons(c, polys, true);
}

void DrawGlyphBitmap(Canvas *c, TextState *t, const uint8_t *p, uint32_t n)
{
    int32_t left = S32(p + 36), top = S32(p + 40);
    // DownloadGlyph and PlaceGlyphs build the same key, and the three must agree. Flag 0x04 with
    // character 0x41 gives 0x40041.
    uint32_t key = (uint32_t)(p[2] & 0x0C) << 16 | U16(p + 60);
    // The record refers to a stored glyph and its bitmap is not read. If none is stored, nothing
    // is drawn.
    if (p[2] & 0x40) {
        auto it = t->glyphs.find({t->font, key});
        if (it != t->glyphs.end())
            PutGlyph(c, it->second, left, top);
        return;
    }
    Glyph g;
    g.width = U32(p + 44);
    g.height = U32(p + 48);
    if (U32(p + 32) != 64 || !DecodeGlyph(p + 64, std::min<uint32_t>(U32(p + 52), n - 64), p[62], g.width, g.height, &g.rows))
        return;
    PutGlyph(c, g, left, top);
    // Only 0x53 keeps the glyph for later use. It is drawn first because the move empties g.
    if (p[0] == 0x53)
        t->glyphs[{t->font, key}] = std::move(g);
}

// Stores without drawing; a later glyph with the same font and key replaces the earlier one. The
// caller ensures n >= 28, as n - 28 would wrap otherwise.
void DownloadGlyph(TextState *t, const uint8_t *p, uint32_t n)
{
    Glyph g;
    g.width = U32(p + 12);
    g.height = U32(p + 16);
    if (DecodeGlyph(p + 28, std::min<uint32_t>(U32(p + 8), n - 28), p[26], g.width, g.height, &g.rows))
        t->glyphs[{t->font, (uint32_t)(p[2] & 0x0C) << 16 | U16(p + 24)}] = std::move(g);
}

void PlaceGlyphs(Canvas *c, TextState *t, const uint8_t *p, uint32_t n)
{
    uint32_t count = U16(p + 32);
    if (36 + 6ull * count > n)
        return;
    int64_t x = S32(p + 24), y = S32(p + 28);
    for (uint32_t i = 0; i < count; i++) {
        const uint8_t *e = p + 36 + 6 * i;
        // Offsets add up from glyph to glyph and apply before drawing: from x = 100, steps of 10
        // and 12 place glyphs at 110 and 122. A glyph that was not downloaded still moves the
        // position.
        x += S16(e);
        y += S16(e + 2);
        auto it = t->glyphs.find({t->font, (uint32_t)(p[2] & 0x0C) << 16 | U16(e + 4)});
        if (it != t->glyphs.end())
            PutGlyph(c, it->second, x, y);
    }
}

} // namespace

bool ViewRenderPage(const std::vector<uint8_t> &records, int scale, ViewPicture *pic, int *skipped)
{
    *skipped = 0;
    // Page begin must come first, because the picture cannot be allocated without its size.
    if (records.size() < 16 || records[0] != 0x60)
        return false;
    uint32_t width = U32(&records[4]), height = U32(&records[8]);
    if (!width || !height || width > 200000 || height > 200000)
        return false;
    // Rounds up to hold the width limit: 2480 pixels give scale 3 and a picture 827 wide.
    if (scale <= 0)
        scale = (int)std::max<uint32_t>(1, (width + 1199) / 1200);
    pic->width = (int)((width + scale - 1) / scale);
    pic->height = (int)((height + scale - 1) / scale);
    pic->rgb.assign((size_t)pic->width * pic->height * 3, 0xFF);
    Canvas c{pic, scale};
    // Lasts until the next colour record, as later paths may stroke with it.
    bool third = false;
    uint8_t thirdColor[3] = {0, 0, 0};
    TextState text;
    size_t at = 16;
    while (at + 4 <= records.size()) {
        const uint8_t *p = &records[at];
        size_t left = records.size() - at;
        uint32_t n;
        // Finds the record's length first, as its place depends on the type; 0 marks a header cut
        // off by the end of the data.
        switch (p[0]) {
        case 0x30: case 0x31: case 0x32: case 0x34: case 0x35: case 0x37: case 0x61: n = p[0] == 0x30 ? p[1] : 4; break;
        case 0x33: case 0x36: n = 8; break;
        // Six header bytes plus the data, rounded up to a multiple of 4: 128 data bytes give 136.
        case 0x40: n = left >= 6 ? (((uint32_t)U16(p + 4) + 9) & ~3u) : 0; break;
        case 0x50: case 0x56: n = left >= 16 ? U16(p + 14) : 0; break;
        case 0x60: n = 16; break;
        // Unknown types are taken to have a 32-bit length here, which lets the loop step over
        // them.
        default: n = left >= 8 ? U32(p + 4) : 0; break;
        }
        // A length of 0 would also keep the loop from advancing. What has been drawn so far still
        // counts as a page.
        if (n < 4 || n % 4 || n > left)
            return true;   // the listing tells what could not be read
        switch (p[0]) {
        case 0x30:
            // Colours are packed in 3 bytes each: the main one at 4, then the background if flag
            // 0x08 is set, then the third at 10, or at 7 without a background.
            third = (p[2] & 0x10) && n >= ((p[2] & 0x08) ? 16u : 12u);
            if (third)
                memcpy(thirdColor, p + ((p[2] & 0x08) ? 10 : 7), 3);
            if (n >= 8) {
                memcpy(c.color, p + 4, 3);
                c.opaque = (p[2] & 0x08) && n >= 12;
                if (c.opaque)
                    memcpy(c.back, p + 7, 3);
            }
            break;
        case 0x31: c.rop = p[1]; break;
        case 0x33: c.penWidth = std::max(1, (int)U16(p + 2)); break;
        case 0x37: c.clip.clear(); break;
        case 0x40: {
            uint16_t data = U16(p + 4);
            // A 32 x 32 pattern takes 128 bytes at 1 bit or 3072 at 24 bits. Other sizes turn the
            // pattern off and fills use the plain colour.
            c.pattern = (p[1] & 0x80) && p[2] == 32 && data == ((p[1] & 0x01) ? 3072 : 128) && n >= 6u + data;
            c.brushFlags = p[1];
            c.brush.assign(p + 6, p + 6 + (c.pattern ? data : 0));
            break;
        }
        case 0x10:
            // Mode 5 makes the rectangle a clip instead of painting it.
            if (n >= 24 && p[2] == 5) {
                SetClip(&c, nullptr, p + 8, false);
            } else if (n >= 24) {
                c.filling = true;
                c.Fill(S32(p + 8), S32(p + 12), S32(p + 16), S32(p + 20));
                c.filling = false;
            }
            break;
        case 0x13: {
            c.filling = true;
            int wide = p[2] & 0x10;
            // Spans are y, first x, last x, as 32-bit values with flag 0x10 and 16-bit ones
            // without.
            for (size_t s = 24; s + (wide ? 12 : 6) <= n; s += wide ? 12 : 6) {
                int64_t y = wide ? S32(p + s) : S16(p + s), x0 = wide ? S32(p + s + 4) : S16(p + s + 2),
                        x1 = wide ? S32(p + s + 8) : S16(p + s + 4);
                // The last x is inclusive, Fill's end is not: row 7 from 10 to 19 becomes Fill(10,
                // 7, 20, 8).
                c.Fill(x0, y, x1 + 1, y + 1);
            }
            c.filling = false;
            break;
        }
        case 0x11: case 0x12: {
            std::vector<std::vector<std::pair<double, double>>> polys;
            if (n < 28 || !ReadSubpaths(p + 28, n - 28, p[2] & 0x10, &polys)) {
                (*skipped)++;
                break;
            }
            uint8_t mode = p[2] & 7;
            if (mode == 5) {
                SetClip(&c, &polys, nullptr, true);
                break;
            }
            // Modes 1 to 4 fill, 2 and 4 by winding, 1 and 3 by even-odd. The fill comes before
            // the stroke so that the outline lies on top.
            if (mode >= 1 && mode <= 4) {
                c.filling = true;
                FillPolygons(&c, polys, mode == 2 || mode == 4);
                c.filling = false;
            }
            if (mode == 0 || mode == 3 || mode == 4) {
                // A combined fill and stroke strokes with its third colour.
                uint8_t saved[3];
                memcpy(saved, c.color, 3);
                if (mode != 0 && third)
                    memcpy(c.color, thirdColor, 3);
                StrokePolygons(&c, polys, (p[2] & 0x08) != 0);
                memcpy(c.color, saved, 3);
            }
            break;
        }
        case 0x20: DrawImage(&c, p, n); break;
        case 0x50: case 0x56: SetFont(&text, p, n); break;
        // The length tests here cover the fixed fields that the text functions read before
        // checking the rest.
        case 0x51: if (n >= 36) DrawPlacement(&c, text, p, n); break;
        case 0x52: if (n >= 36) DrawTextRun(&c, text, p, n); break;
        case 0x53: case 0x57: if (n >= 64) DrawGlyphBitmap(&c, &text, p, n); break;
        case 0x54: if (n >= 28) DownloadGlyph(&text, p, n); break;
        case 0x55: if (n >= 36) PlaceGlyphs(&c, &text, p, n); break;
        // Known records without effect on the picture, so they are not counted as skipped.
        case 0x32: case 0x34: case 0x35: case 0x36: case 0x60: case 0x61: break;
        default: (*skipped)++; break;
        }
        at += n;
    }
    return true;
}
