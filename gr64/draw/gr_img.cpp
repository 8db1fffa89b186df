// Image output roads: a source surface with its translation, rectangles and ROP4 into image
// records of 1, 4, 8 or 24 bits, converted through temporary surfaces where the record cannot
// carry it as it stands; masks as a pair of records; band images.
#include "gr_img.h"
#include "gr_draw.h"
#include "gr_pdev.h"
#include "gr_eng.h"
#include <stdlib.h>
#include <string.h>

// Bytes of the temporary surface of a band of a converted image.
#define GR_IMG_BAND_BYTES 1048576u

// Turns a source surface, its colour translation and a ROP4 into image records. The stretch,
// bit-block and copy entry points normalise their rectangles and fill a job; a surface whose depth
// and extent fit the record is described and sent directly, while other sources go through the
// common conversion, which draws them into a temporary surface first. Unmasked, unstretched
// conversions are preferably made in bands. A masked ROP4 becomes two records, and their order
// matters: the mask goes out under an OR, then the image under an AND. Destination place and
// format flags travel in the job's descriptor from the entry point to the record.
uint32_t GrImgStride(ULONG format, LONG width)
{
    // Widened to 64 bits so that the multiplications below cannot overflow for a large width; a
    // negative width counts as zero.
    uint64_t w = width > 0 ? (uint64_t)width : 0, bits;
    switch (format) {
    case BMF_4BPP: bits = w * 4; break;
    case BMF_8BPP: bits = w * 8; break;
    case BMF_16BPP: bits = w * 16; break;
    case BMF_24BPP: bits = w * 24; break;
    // A 32-bit row is a multiple of four bytes by itself, so it skips the rounding.
    case BMF_32BPP: return (uint32_t)((w * 32 + 7) / 8);
    default: bits = w; break;
    }
    // Bits are rounded up to bytes, then bytes to a multiple of four: 5 pixels of 24 bits give 120
    // bits, 15 bytes, 16 with padding; 33 pixels of 1 bit give 5 bytes, then 8.
    return (uint32_t)(((bits + 7) / 8 + 3) & ~3ull);
}

// On success the caller owns both the lock and the bitmap and returns them through
// GrImgFreeTempSurface; on failure the handle stays null and nothing is left allocated. The pixels
// start undefined because of BMF_NOZEROINIT, so a caller has to erase the surface or draw over its
// full extent before sending it.
SURFOBJ *GrImgCreateTempSurface(PdevState *pdev, HSURF *handle, LONG width, LONG height, ULONG format)
{
    *handle = NULL;
    if (width <= 0 || height <= 0 || !g_grEng.EngCreateBitmap || !g_grEng.EngLockSurface || !g_grEng.EngDeleteSurface)
        return NULL;
    SIZEL size = {width, height};
    HBITMAP bitmap = g_grEng.EngCreateBitmap(size, (LONG)GrImgStride(format, width), format,
                                             BMF_TOPDOWN | BMF_NOZEROINIT, NULL);
    if (!bitmap)
        return NULL;
    SURFOBJ *so = NULL;
    // Association is skipped when the engine table has no entry for it, but a failed association
    // or lock deletes the bitmap below.
    if ((!g_grEng.EngAssociateSurface || g_grEng.EngAssociateSurface((HSURF)bitmap, pdev->engineDevice, 0)) &&
        (so = g_grEng.EngLockSurface((HSURF)bitmap)) != NULL) {
        *handle = (HSURF)bitmap;
        return so;
    }
    g_grEng.EngDeleteSurface((HSURF)bitmap);
    return NULL;
}

void GrImgFreeTempSurface(SURFOBJ *surface, HSURF handle)
{
    // The lock is released before the bitmap is deleted. Either argument may be null, so this also
    // serves after a partial failure.
    if (surface && g_grEng.EngUnlockSurface)
        g_grEng.EngUnlockSurface(surface);
    if (handle && g_grEng.EngDeleteSurface)
        g_grEng.EngDeleteSurface(handle);
}

// Depth code of a format the record carries as it stands, -1 for any other.
static int GrImgDepthCode(ULONG format)
{
    // The code becomes the low four bits of the record's format word. Callers test for -1 before
    // using it, since cast to unsigned it would set every flag bit as well.
    switch (format) {
    case BMF_1BPP: return 0;
    case BMF_4BPP: return 1;
    case BMF_8BPP: return 2;
    case BMF_24BPP: return 4;
    default: return -1;
    }
}

// Palette length by depth; zero for the direct-colour formats makes GrImgPalette return null.
static uint32_t GrImgEntries(ULONG format) { return format == BMF_1BPP ? 2 : format == BMF_4BPP ? 16 : format == BMF_8BPP ? 256 : 0; }

// The record's palette from the translation (blue, green, red per entry) into out (768
// bytes); null for none: a 24-bit image, no translation, or a grey palette.
static const uint8_t *GrImgPalette(XLATEOBJ *xlate, ULONG format, uint8_t *out)
{
    uint32_t n = GrImgEntries(format);
    // A trivial translation changes no colour, so the indices can go out without a palette.
    if (!n || !xlate || !g_grEng.XLATEOBJ_iXlate || (xlate->flXlate & XO_TRIVIAL) || xlate->cEntries == 0)
        return NULL;
    // A palette counts as grey only if it covers the full index range; with fewer entries the
    // remainder is filled with black and has to be sent.
    int grey = xlate->cEntries == n;
    memset(out, 0, 768);
    for (uint32_t i = 0; i < n; i++) {
        uint32_t c = i < xlate->cEntries ? (uint32_t)g_grEng.XLATEOBJ_iXlate(xlate, i) : 0;
        // Even grey ramp from 0 to 255: of 16 entries, entry 5 gives 5 * 255 / 15 = 85, so the
        // colour must be 0x555555 for the palette to still count as grey.
        uint32_t level = i * 255 / (n - 1);
        if ((c & 0xFFFFFF) != (level | level << 8 | level << 16))
            grey = 0;
        out[3 * i] = (uint8_t)c;
        out[3 * i + 1] = (uint8_t)(c >> 8);
        out[3 * i + 2] = (uint8_t)(c >> 16);
    }
    // The result points into the caller's buffer, which must therefore outlive the sending of the
    // descriptor.
    return grey ? NULL : out;
}

// The record of a surface's rows: GrRecImage, then once the row-by-row writer.
static BOOL GrImgSend(PdevState *pdev, const GrImageDesc *im)
{
    // The second writer runs only if the first left nothing in the stream. A blanked record is
    // already complete there, so trying again would add a second image; it is reported as failure
    // instead.
    int r = GrRecImage(pdev, im);
    if (r == GR_IMG_NOTHING)
        r = GrImgRecordFromSurface(pdev, im);
    return r == GR_IMG_WRITTEN;
}

static void GrImgDescFrom(GrImageDesc *im, SURFOBJ *so, uint32_t format)
{
    // Clears the whole descriptor, including destination, palette and band source, so callers must
    // set those after this call. The stride is kept signed because a bottom-up surface has a
    // negative lDelta.
    memset(im, 0, sizeof *im);
    im->format = format;
    im->scan0 = (const uint8_t *)so->pvScan0;
    im->rowStride = (int32_t)so->lDelta;
    im->width = (uint32_t)so->sizlBitmap.cx;
    im->height = (uint32_t)so->sizlBitmap.cy;
}

// The mask of a masked ROP4 as a 1-bit record between the raster operations 0xEE and 0x88.
static BOOL GrImgSendMask(PdevState *pdev, SURFOBJ *maskSource, const POINTL *maskOrigin, const RECTL *maskRect,
                          LONG width, LONG height, ROP4 rop4, const GrImageDesc *place, int stretch)
{
    // The mask is brought to a form where 1 means that the source is painted. ORed onto the page
    // it turns those pixels white and leaves the others; the image sent next is white outside the
    // mask, so ANDing it puts the source into the white pixels and keeps the page elsewhere.
    HSURF handle;
    SURFOBJ *temp = GrImgCreateTempSurface(pdev, &handle, width, height, BMF_1BPP);
    if (!temp)
        return FALSE;
    RECTL all = {0, 0, width, height};
    POINTL zero = {0, 0};
    // The ones written here are also the operand that the XOR below needs to invert the mask.
    BOOL ok = g_grEng.EngEraseSurface && g_grEng.EngEraseSurface(temp, &all, 0xFFFFFFFF);
    // In a ROP4 the low byte applies where the mask is 1. 0xAACC paints the source there, so the
    // mask is copied as it is; 0xCCAA paints it where the mask is 0, so 0x6666 XORs the mask with
    // the ones: 1 becomes 0 and 0 becomes 1.
    ROP4 copyRop = rop4 == 0xAACC ? 0xCCCC : 0x6666;
    if (ok) {
        if (stretch && g_grEng.EngStretchBltROP)
            ok = g_grEng.EngStretchBltROP(temp, maskSource, NULL, NULL, NULL, NULL, NULL, &all, (RECTL *)maskRect, NULL,
                                          COLORONCOLOR, NULL, copyRop);
        else
            ok = g_grEng.EngBitBlt && g_grEng.EngBitBlt(temp, maskSource, NULL, NULL, NULL, &all,
                                                        (POINTL *)(maskOrigin ? maskOrigin : &zero), NULL, NULL,
                                                        NULL, copyRop);
    }
    if (ok)
        ok = GrDrawSetRop3(pdev, GrImgRop4ToRop3(SRCPAINT));
    if (ok) {
        GrImageDesc im = *place;
        // Format 0 is the 1-bit depth without flags, and with no palette a 1 bit stands for white.
        GrImgDescFrom(&im, temp, 0);
        im.dstX = place->dstX;
        im.dstY = place->dstY;
        im.dstWidth = place->dstWidth;
        im.dstHeight = place->dstHeight;
        im.palette = NULL;
        ok = GrImgSend(pdev, &im);
    }
    GrImgFreeTempSurface(temp, handle);
    // Leaves the AND operation set for the image record that the caller sends next.
    return ok && GrDrawSetRop3(pdev, GrImgRop4ToRop3(SRCAND));
}

// Rows of a large stretch sent at source resolution when no temporary surface can be made.
static BOOL GrImgStretchStrips(PdevState *pdev, SURFOBJ *src, const RECTL *srcRect, const GrImageDesc *place,
                               XLATEOBJ *xlate)
{
    ULONG format = src->iBitmapFormat;
    // These are the formats whose rows can be addressed by whole bytes and sent without the engine
    // drawing them.
    if (format != BMF_24BPP && format != BMF_8BPP && format != BMF_32BPP)
        return FALSE;
    LONG w = srcRect->right - srcRect->left, h = srcRect->bottom - srcRect->top;
    if (w <= 0 || h <= 0)
        return FALSE;
    uint8_t paletteBytes[768];
    GrImageDesc im = *place;
    im.format = format == BMF_8BPP ? 2 : 4;
    im.palette = format == BMF_8BPP ? GrImgPalette(xlate, format, paletteBytes) : NULL;
    int step = 1;
    // A 32-bit source is halved when the page shows it smaller in both directions, or when its
    // 24-bit form would pass 10485760 bytes: 2000 x 1800 needs 10800000, so 1000 x 900 is sent,
    // taken from every second pixel of every second row.
    if (format == BMF_32BPP && (((place->dstWidth < w && place->dstHeight < h)) || (uint64_t)w * h * 3 > 10485760u)) {
        step = 2;
        w /= 2;
        h /= 2;
        if (!w || !h)
            return FALSE;
        im.format |= GR_IMG_REDUCED;
    }
    im.width = (uint32_t)w;
    im.height = (uint32_t)h;
    // The row pointers below already start at the source rectangle's corner, so the record's own
    // source offset is zero.
    im.srcX = im.srcY = 0;
    if (format == BMF_32BPP) {
        // 32-bit rows become 24-bit rows in a buffer of the whole reduced image, row by row.
        uint32_t rowBytes = GrRecImageRowBytes((uint32_t)w, 4);
        uint8_t *rows = (uint8_t *)GrPoolAlloc(pdev->pool, (size_t)rowBytes * h);
        if (!rows)
            return FALSE;
        // Zeroes the padding at the row ends, which the pixel copy does not reach.
        memset(rows, 0, (size_t)rowBytes * h);
        for (LONG y = 0; y < h; y++) {
            const uint8_t *s = (const uint8_t *)src->pvScan0 + (LONG_PTR)src->lDelta * (srcRect->top + y * step) +
                               (size_t)srcRect->left * 4;
            // The first three bytes of a pixel are its blue, green and red; the fourth is dropped.
            for (LONG x = 0; x < w; x++)
                memcpy(rows + (size_t)y * rowBytes + 3 * x, s + (size_t)x * step * 4, 3);
        }
        im.scan0 = rows;
        im.rowStride = (int32_t)rowBytes;
        BOOL ok = GrImgRecordFromSurface(pdev, &im) == GR_IMG_WRITTEN;
        GrPoolFree(pdev->pool, rows);
        return ok;
    }
    uint32_t bpp = format == BMF_8BPP ? 1 : 3;
    // Rows are read in place from the source, starting at the rectangle's top left pixel; the
    // signed stride lets the same arithmetic walk a bottom-up bitmap.
    im.scan0 = (const uint8_t *)src->pvScan0 + (LONG_PTR)src->lDelta * srcRect->top + (size_t)srcRect->left * bpp;
    im.rowStride = (int32_t)src->lDelta;
    return GrImgRecordFromSurface(pdev, &im) == GR_IMG_WRITTEN;
}

// Common conversion of the stretch and bit-block roads: draws the source into a temporary
// surface (masked ROP4s as a mask record first) and sends the image.
struct GrImgJob {
    XLATEOBJ *xlate;
    SURFOBJ *src;
    RECTL srcRect;            // within the source
    POINTL srcOrigin;
    SURFOBJ *mask;
    POINTL *maskOrigin;
    ROP4 rop4;
    int masked, stretch, mirrorX, mirrorY;
    LONG width, height;       // of the converted image
    GrImageDesc place;        // destination and format word
};

// The unstretched conversion made a band at a time: a band of rows erased and drawn into a
// temporary surface of its own height, as the whole image would be drawn into one of its
// size, so that no copy of the whole image is ever held.
struct GrImgBandConversion {
    // Must stay the first member: the row callback receives a pointer to it and casts that back to
    // the whole conversion.
    GrImgBands bands;
    GrImgJob *job;
    SURFOBJ *temp;
    LONG bandRows, top;       // rows of a band; the image row of the band's first row (-1 none yet)
};

static const uint8_t *GrImgBandRow(GrImgBands *bands, uint32_t y)
{
    GrImgBandConversion *c = (GrImgBandConversion *)bands;
    GrImgJob *job = c->job;
    if ((LONG)y >= job->height)
        return NULL;
    // A band is drawn when a row outside the current one is asked for. Going backwards is handled
    // too, because a second writer starts again at row 0 after the first has rolled its record
    // back.
    if (c->top < 0 || (LONG)y < c->top || (LONG)y >= c->top + c->bandRows) {
        // Bands begin at multiples of bandRows. With 349 rows a band and an image of 3508, row
        // 3500 gives top 3490, and the last band has 18 rows.
        LONG top = (LONG)y - (LONG)y % c->bandRows;
        LONG rows = job->height - top < c->bandRows ? job->height - top : c->bandRows;
        RECTL band = {0, 0, job->width, rows};
        POINTL from = {job->srcOrigin.x, job->srcOrigin.y + top};
        // When the depths agree, the pixels are copied untranslated and a palette format carries
        // its colours in the record's palette.
        XLATEOBJ *xlate = c->temp->iBitmapFormat != job->src->iBitmapFormat ? job->xlate : NULL;
        // Marked as empty before drawing, so that a failed draw is not taken for a valid band on
        // the next request.
        c->top = -1;
        if (!g_grEng.EngEraseSurface || !g_grEng.EngEraseSurface(c->temp, &band, 0xFFFFFFFF) || !g_grEng.EngBitBlt ||
            !g_grEng.EngBitBlt(c->temp, job->src, NULL, NULL, xlate, &band, &from, NULL, NULL, NULL, 0xCCCC))
            return NULL;
        c->top = top;
    }
    return (const uint8_t *)c->temp->pvScan0 + (LONG_PTR)c->temp->lDelta * ((LONG)y - c->top);
}

// The unmasked, unstretched conversion band by band; -1 when no band surface can be made (the
// caller converts the whole image then), else whether the image was sent.
static int GrImgConvertBands(PdevState *pdev, GrImgJob *job, ULONG format)
{
    uint32_t stride = GrImgStride(format, job->width);
    // As many whole rows as fit the band size, at least one: 1000 pixels of 24 bits make rows of
    // 3000 bytes and bands of 349 rows.
    LONG bandRows = stride && stride < GR_IMG_BAND_BYTES ? (LONG)(GR_IMG_BAND_BYTES / stride) : 1;
    if (bandRows > job->height)
        bandRows = job->height;
    HSURF handle = NULL;
    SURFOBJ *temp = GrImgCreateTempSurface(pdev, &handle, job->width, bandRows, format);
    if (!temp)
        return -1;
    GrImgBandConversion conversion = {{GrImgBandRow}, job, temp, bandRows, -1};
    uint8_t paletteBytes[768];
    GrImageDesc im = job->place;
    GrImgDescFrom(&im, temp, (job->place.format & ~0x0Fu) | (uint32_t)GrImgDepthCode(format));
    // The surface is one band high, so its size is replaced by that of the whole image. Its scan0
    // stays set because the record writer refuses a descriptor without one, even with a band
    // source.
    im.width = (uint32_t)job->width;
    im.height = (uint32_t)job->height;
    im.bands = &conversion.bands;
    im.dstX = job->place.dstX;
    im.dstY = job->place.dstY;
    im.dstWidth = job->place.dstWidth;
    im.dstHeight = job->place.dstHeight;
    im.palette = format == job->src->iBitmapFormat ? GrImgPalette(job->xlate, format, paletteBytes) : NULL;
    BOOL ok = GrImgSend(pdev, &im);
    GrImgFreeTempSurface(temp, handle);
    return ok ? 1 : 0;
}

static BOOL GrImgConvertAndSend(PdevState *pdev, GrImgJob *job)
{
    // Tries bands first, then a temporary surface of the full size, then cheaper fallbacks when
    // that surface cannot be made. It may change the job's size and format flags on the way.
    ULONG srcFormat = job->src->iBitmapFormat;
    // Depths the record cannot carry, such as 16 and 32 bits, become 24-bit. Masked images do too,
    // so that erasing gives real white pixels for the AND.
    ULONG format = GrImgDepthCode(srcFormat) >= 0 ? srcFormat : BMF_24BPP;
    if (job->masked)
        format = BMF_24BPP;
    // The band callback makes plain unscaled copies, so masked and stretched jobs stay out; jobs
    // that send whole records refuse band sources.
    if (!job->masked && !job->stretch && !GrImgWholeRecords(pdev)) {
        int sent = GrImgConvertBands(pdev, job, format);
        // A failed send is final here; only a missing band surface falls through to the full-size
        // conversion.
        if (sent >= 0)
            return sent == 1;
    }
    HSURF handle = NULL;
    SURFOBJ *temp = GrImgCreateTempSurface(pdev, &handle, job->width, job->height, format);
    if (!temp) {
        // The strip road reads source rows directly and cannot apply a mask or mirror, so such
        // jobs go on to the smaller surfaces.
        if (job->stretch && (srcFormat == BMF_24BPP || srcFormat == BMF_32BPP || srcFormat == BMF_8BPP) &&
            !job->masked && !job->mirrorX && !job->mirrorY)
            return GrImgStretchStrips(pdev, job->src, &job->srcRect, &job->place, job->xlate);
        // Tries a half down to a fifth of each side, giving up once a side would reach zero. The
        // job takes the reduced size so that the rectangles below match the surface.
        for (int d = 2; d <= 5 && !temp; d++) {
            if (job->width / d == 0 || job->height / d == 0)
                return FALSE;
            temp = GrImgCreateTempSurface(pdev, &handle, job->width / d, job->height / d, format);
            if (temp) {
                job->width /= d;
                job->height /= d;
                job->place.format |= GR_IMG_REDUCED;
            }
        }
        if (!temp)
            return FALSE;
    }
    RECTL all = {0, 0, job->width, job->height};
    RECTL into = all;
    // Swapped edges ask the engine to mirror: for a width of 100, left becomes 100 and right 0.
    if (job->mirrorX) {
        into.left = all.right;
        into.right = 0;
    }
    if (job->mirrorY) {
        into.top = all.bottom;
        into.bottom = 0;
    }
    XLATEOBJ *xlate = format != srcFormat ? job->xlate : NULL;
    BOOL ok = TRUE;
    if (job->masked) {
        RECTL maskRect = job->srcRect;
        // Without a separate mask the source serves as its own, read from the source origin. This
        // must come before the image, as it sets the raster operations around the mask record.
        ok = GrImgSendMask(pdev, job->mask ? job->mask : job->src, job->maskOrigin ? job->maskOrigin : &job->srcOrigin,
                           &maskRect, job->width, job->height, job->rop4, &job->place, job->stretch);
        // Pixels that the ROP4 leaves alone remain white, which the AND turns into an unchanged
        // page.
        ok = ok && g_grEng.EngEraseSurface && g_grEng.EngEraseSurface(temp, &all, 0xFFFFFFFF);
        if (ok && job->stretch)
            ok = g_grEng.EngStretchBltROP &&
                 g_grEng.EngStretchBltROP(temp, job->src, job->mask, NULL, job->xlate, NULL, NULL, &into, &job->srcRect,
                                          job->maskOrigin, COLORONCOLOR, NULL, job->rop4);
        else if (ok)
            ok = g_grEng.EngBitBlt && g_grEng.EngBitBlt(temp, job->src, job->mask, NULL, job->xlate, &all, &job->srcOrigin,
                                                        job->maskOrigin, NULL, NULL, job->rop4);
    } else if (job->stretch) {
        ok = g_grEng.EngStretchBlt && g_grEng.EngStretchBlt(temp, job->src, NULL, NULL, xlate, NULL, NULL, &into,
                                                            &job->srcRect, NULL, COLORONCOLOR);
    } else {
        ok = g_grEng.EngEraseSurface && g_grEng.EngEraseSurface(temp, &all, 0xFFFFFFFF) && g_grEng.EngBitBlt &&
             g_grEng.EngBitBlt(temp, job->src, NULL, NULL, xlate, &all, &job->srcOrigin, NULL, NULL, NULL, 0xCCCC);
    }
    if (ok) {
        uint8_t paletteBytes[768];
        GrImageDesc im = job->place;
        // Replaces the depth in the low four bits and keeps the flags above them.
        GrImgDescFrom(&im, temp, (job->place.format & ~0x0Fu) | (uint32_t)GrImgDepthCode(format));
        im.dstX = job->place.dstX;
        im.dstY = job->place.dstY;
        im.dstWidth = job->place.dstWidth;
        im.dstHeight = job->place.dstHeight;
        // After a change of depth the colours are already in the pixels, so a palette is sent only
        // for an unchanged format.
        im.palette = format == srcFormat ? GrImgPalette(job->xlate, format, paletteBytes) : NULL;
        ok = GrImgSend(pdev, &im);
    }
    GrImgFreeTempSurface(temp, handle);
    return ok;
}

static uint32_t GrImgIcmBit(XLATEOBJ *xlate) { return xlate && (xlate->flXlate & XO_HOST_ICM) ? GR_IMG_HOST_ICM : 0; }

BOOL GrImgStretchOut(PdevState *pdev, XLATEOBJ *xlate, SURFOBJ *src, COLORADJUSTMENT *, POINTL *, const RECTL *dst,
                     const RECTL *srcRect, SURFOBJ *mask, POINTL *maskOrigin, ROP4 rop4)
{
    if (!src || !dst || !src->pvScan0)
        return FALSE;
    LONG sw = src->sizlBitmap.cx, sh = src->sizlBitmap.cy;
    RECTL s = srcRect ? *srcRect : RECTL{0, 0, sw, sh};
    // The rectangle is put in order first, since the clipping to the bitmap assumes left <= right
    // and top <= bottom.
    if (s.left > s.right) { LONG t = s.left; s.left = s.right; s.right = t; }
    if (s.top > s.bottom) { LONG t = s.top; s.top = s.bottom; s.bottom = t; }
    if (s.left < 0) s.left = 0;
    if (s.top < 0) s.top = 0;
    if (s.right > sw) s.right = sw;
    if (s.bottom > sh) s.bottom = sh;
    if (s.right <= s.left || s.bottom <= s.top)
        return TRUE;   // nothing of the source lies inside the bitmap
    LONG w = dst->right - dst->left, h = dst->bottom - dst->top;
    GrImgJob job = {};
    job.xlate = xlate;
    job.src = src;
    job.srcRect = s;
    job.srcOrigin = {s.left, s.top};
    job.mask = mask;
    job.maskOrigin = maskOrigin;
    job.rop4 = rop4;
    job.stretch = 1;
    // A reversed destination means mirroring, while the record gets an ordered place: left 300 and
    // right 100 give mirrorX, dstX 100 and dstWidth 200.
    job.mirrorX = w < 0;
    job.mirrorY = h < 0;
    job.place.dstX = dst->left < dst->right ? dst->left : dst->right;
    job.place.dstY = dst->top < dst->bottom ? dst->top : dst->bottom;
    job.place.dstWidth = w < 0 ? -w : w;
    job.place.dstHeight = h < 0 ? -h : h;
    job.place.format = GrImgIcmBit(xlate);
    LONG cw = s.right - s.left, ch = s.bottom - s.top;
    ULONG format = src->iBitmapFormat;
    // The record takes a whole, unmirrored bitmap in a depth it knows; a plain change of size
    // needs no conversion, as source and destination sizes are separate fields.
    int convert = GrImgDepthCode(format) < 0 || cw != sw || ch != sh || w < 0 || h < 0;
    job.width = cw;
    job.height = ch;
    // Limited to a known plain copy of true-colour pixels that shrinks in at least one direction.
    // A source of 3000 x 2000 shown at 600 x 400 then takes 720000 bytes of 24-bit pixels instead
    // of 18000000.
    if (pdev->deviceStretch && pdev->sent.ropValid && pdev->sent.rop == 0xCC &&
        (format == BMF_24BPP || format == BMF_32BPP) && w && h && cw && ch &&
        (job.place.dstWidth < cw || job.place.dstHeight < ch)) {
        // The host scales the image down to what the page shows.
        convert = 1;
        job.width = job.place.dstWidth;
        job.height = job.place.dstHeight;
    }
    // 0xAACC counts as masked even without a mask surface, because the source then acts as the
    // mask; 0xCCAA needs a real one.
    job.masked = rop4 == 0xAACC || (rop4 == 0xCCAA && mask);
    if (job.masked || convert)
        return GrImgConvertAndSend(pdev, &job);
    uint8_t paletteBytes[768];
    GrImageDesc im = job.place;
    GrImgDescFrom(&im, src, job.place.format | (uint32_t)GrImgDepthCode(format));
    im.dstX = job.place.dstX;
    im.dstY = job.place.dstY;
    im.dstWidth = job.place.dstWidth;
    im.dstHeight = job.place.dstHeight;
    im.palette = GrImgPalette(xlate, format, paletteBytes);
    return GrImgSend(pdev, &im);
}

BOOL GrImgBitBltOut(PdevState *pdev, XLATEOBJ *xlate, SURFOBJ *src, POINTL *, const RECTL *target, POINTL *srcOrigin,
                    SURFOBJ *mask, POINTL *maskOrigin, ROP4 rop4)
{
    if (!src || !srcOrigin || !target || !src->pvScan0)
        return FALSE;
    LONG w = target->right - target->left, h = target->bottom - target->top;
    // An empty target is success with nothing sent.
    if (w <= 0 || h <= 0)
        return TRUE;
    LONG sw = src->sizlBitmap.cx, sh = src->sizlBitmap.cy;
    GrImgJob job = {};
    job.xlate = xlate;
    job.src = src;
    job.srcOrigin = *srcOrigin;
    // Not clipped to the source here; a rectangle that differs from the full bitmap takes the
    // conversion road below.
    job.srcRect = {srcOrigin->x, srcOrigin->y, srcOrigin->x + w, srcOrigin->y + h};
    job.mask = mask;
    job.maskOrigin = maskOrigin;
    job.rop4 = rop4;
    job.width = w;
    job.height = h;
    job.place.dstX = target->left;
    job.place.dstY = target->top;
    job.place.dstWidth = w;
    job.place.dstHeight = h;
    job.place.format = GR_IMG_BLT | GrImgIcmBit(xlate);
    ULONG format = src->iBitmapFormat;
    job.masked = rop4 == 0xAACC || (rop4 == 0xCCAA && mask);
    // The record carries whole bitmaps: any other part of the source is drawn into one first.
    int convert = w != sw || h != sh || srcOrigin->x != 0 || srcOrigin->y != 0 || GrImgDepthCode(format) < 0;
    if (job.masked || convert)
        return GrImgConvertAndSend(pdev, &job);
    uint8_t paletteBytes[768];
    GrImageDesc im = job.place;
    GrImgDescFrom(&im, src, job.place.format | (uint32_t)GrImgDepthCode(format));
    im.dstX = job.place.dstX;
    im.dstY = job.place.dstY;
    im.dstWidth = w;
    im.dstHeight = h;
    im.srcX = srcOrigin->x;
    im.srcY = srcOrigin->y;
    im.palette = GrImgPalette(xlate, format, paletteBytes);
    return GrImgSend(pdev, &im);
}

// A 24-bit part of a source, copied into one record.
static BOOL GrImgBandCopy(PdevState *pdev, SURFOBJ *src, const POINTL *origin, const GrImageDesc *place)
{
    // Needs no temporary surface: the descriptor points straight into the source. A part reaching
    // outside the bitmap is refused, since its rows would be read past their ends; the caller then
    // converts instead.
    LONG w = place->dstWidth, h = place->dstHeight;
    if (src->iBitmapFormat != BMF_24BPP || origin->x < 0 || origin->y < 0 || w <= 0 || h <= 0 ||
        origin->x + w > src->sizlBitmap.cx || origin->y + h > src->sizlBitmap.cy)
        return FALSE;
    GrImageDesc im = *place;
    im.format = 4;
    im.srcX = im.srcY = 0;
    im.width = (uint32_t)w;
    im.height = (uint32_t)h;
    // With a stride of 3000, origin (10, 20) starts at byte 20 * 3000 + 10 * 3 = 60030.
    im.scan0 = (const uint8_t *)src->pvScan0 + (LONG_PTR)src->lDelta * origin->y + (size_t)origin->x * 3;
    im.rowStride = (int32_t)src->lDelta;
    im.palette = NULL;
    return GrRecImageRows(&pdev->stream, &im) != NULL;
}

BOOL GrImgCopyOut(PdevState *pdev, XLATEOBJ *xlate, SURFOBJ *src, const POINTL *srcOrigin, const RECTL *dst)
{
    if (!src || !dst || !src->pvScan0)
        return FALSE;
    POINTL zero = {0, 0};
    // A missing origin means the top left corner of the source.
    POINTL origin = srcOrigin ? *srcOrigin : zero;
    GrImageDesc place = {};
    place.dstX = dst->left < dst->right ? dst->left : dst->right;
    place.dstY = dst->top < dst->bottom ? dst->top : dst->bottom;
    place.dstWidth = dst->right > dst->left ? dst->right - dst->left : dst->left - dst->right;
    place.dstHeight = dst->bottom > dst->top ? dst->bottom - dst->top : dst->top - dst->bottom;
    place.format = GrImgIcmBit(xlate);
    if (place.dstWidth == 0 || place.dstHeight == 0)
        return TRUE;
    LONG sw = src->sizlBitmap.cx, sh = src->sizlBitmap.cy;
    ULONG format = src->iBitmapFormat;
    // The top rows of a bitmap (the last band of a page) go out as they stand.
    int topRows = place.dstWidth == sw && place.dstHeight < sh && !origin.x && !origin.y && GrImgDepthCode(format) >= 0;
    if (!topRows && (place.dstWidth != sw || place.dstHeight != sh || origin.x || origin.y || GrImgDepthCode(format) < 0)) {
        if (format == BMF_24BPP && GrImgBandCopy(pdev, src, &origin, &place))
            return TRUE;
        GrImgJob job = {};
        job.xlate = xlate;
        job.src = src;
        job.srcOrigin = origin;
        // Clipped to what the source holds from the origin on: a width of 200 at x 900 in a bitmap
        // 1000 wide leaves 100.
        job.width = place.dstWidth < sw - origin.x ? place.dstWidth : sw - origin.x;
        job.height = place.dstHeight < sh - origin.y ? place.dstHeight : sh - origin.y;
        if (job.width <= 0 || job.height <= 0)
            return TRUE;
        job.srcRect = {origin.x, origin.y, origin.x + job.width, origin.y + job.height};
        job.rop4 = 0xCCCC;
        // The destination shrinks with the clipped source, which keeps the copy at its original
        // scale.
        place.dstWidth = job.width;
        place.dstHeight = job.height;
        job.place = place;
        return GrImgConvertAndSend(pdev, &job);
    }
    uint8_t paletteBytes[768];
    GrImageDesc im = place;
    GrImgDescFrom(&im, src, place.format | (uint32_t)GrImgDepthCode(format));
    im.dstX = place.dstX;
    im.dstY = place.dstY;
    im.dstWidth = place.dstWidth;
    im.dstHeight = place.dstHeight;
    // Overrides the bitmap's height set from the surface, so that only the rows belonging to the
    // destination go out.
    im.height = (uint32_t)place.dstHeight;
    im.palette = GrImgPalette(xlate, format, paletteBytes);
    return GrImgSend(pdev, &im);
}
