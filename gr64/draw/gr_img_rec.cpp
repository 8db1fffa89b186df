// Image record writers: the whole record at once, in batches of rows (with the grey conversion
// of a monochrome job), or row by row; a record begun is never left half in the stream.
#include "gr_img.h"
#include "gr_pdev.h"
#include <string.h>

#define GR_IMG_BATCH 1048576u

// The bytes of an image's rows as one run: byte i is byte i % rowBytes of row i / rowBytes
// (grey rows converted from the 24-bit source row), zero past the last row.
struct GrImgRows {
    const GrImageDesc *im;
    uint32_t rowBytes;        // bytes of a record row
    int grey;
    uint64_t total;           // rowBytes x height
};

// Row y of the image: from its band source, or from the rows in memory.
static const uint8_t *GrImgRowAt(const GrImgRows *r, uint32_t y)
{
    if (r->im->bands)
        return r->im->bands->row(r->im->bands, y);
    return r->im->scan0 + (int64_t)r->im->rowStride * y;
}

static void GrImgGreyRow(const uint8_t *src, uint32_t width, uint8_t *out, uint32_t rowBytes)
{
    for (uint32_t x = 0; x < width; x++, src += 3)
        out[x] = (uint8_t)((306u * src[2] + 601u * src[1] + 117u * src[0]) >> 10);
    memset(out + width, 0, rowBytes - width);
}

// Copies run bytes [from, from + n) to out; 0 when a row of a band source cannot be made.
static int GrImgCopyRun(const GrImgRows *r, uint64_t from, uint8_t *out, uint32_t n)
{
    while (n) {
        if (from >= r->total) {
            memset(out, 0, n);
            return 1;
        }
        uint32_t row = (uint32_t)(from / r->rowBytes), col = (uint32_t)(from % r->rowBytes);
        uint32_t take = r->rowBytes - col;
        if (take > n)
            take = n;
        const uint8_t *src = GrImgRowAt(r, row);
        if (!src)
            return 0;
        if (r->grey) {
            if (col == 0 && take == r->rowBytes) {
                GrImgGreyRow(src, r->im->width, out, r->rowBytes);
            } else {
                uint8_t line[65536];
                if (r->rowBytes <= sizeof line) {
                    GrImgGreyRow(src, r->im->width, line, r->rowBytes);
                    memcpy(out, line + col, take);
                } else {
                    for (uint32_t i = 0; i < take; i++) {
                        uint32_t x = col + i;
                        const uint8_t *px = src + 3 * (size_t)x;
                        out[i] = x < r->im->width ? (uint8_t)((306u * px[2] + 601u * px[1] + 117u * px[0]) >> 10) : 0;
                    }
                }
            }
        } else {
            memcpy(out, src + col, take);
        }
        out += take;
        from += take;
        n -= take;
    }
    return 1;
}

// A record left half written after a flush is completed with zero bytes, written straight
// out as a block of its own, so that the stream stays readable.
static int GrImgBlankRest(DrawingRecordStream *stream, uint64_t rest)
{
    static const uint8_t zeros[GR_WRITE_PIECE] = {};
    if (GrRecFlush(stream) && GrRecWriteBlockHeader(stream, GR_BLOCK_RECORDS, (uint32_t)rest)) {
        while (rest) {
            uint32_t n = rest < sizeof zeros ? (uint32_t)rest : (uint32_t)sizeof zeros;
            if (!GrRecWrite(stream, zeros, n))
                break;
            rest -= n;
        }
    }
    return GR_IMG_BLANKED;
}

static int GrImgWrite(PdevState *pdev, const GrImageDesc *in, uint32_t batchBytes)
{
    DrawingRecordStream *stream = &pdev->stream;
    GrImageDesc im = *in;
    uint32_t bits = GrRecImageBits(im.format);
    if (!bits || !im.scan0 || !im.width || im.height > 0x100000u)
        return GR_IMG_NOTHING;
    int grey = im.format == 4 && (!pdev->colorMachine || pdev->color == 1);
    uint32_t palette = im.palette && bits <= 8 ? 3u << bits : 0;
    GrImgRows rows = {&im, 0, grey, 0};
    if (grey) {
        if (im.width > 0x7FFF0000u - 3)
            return GR_IMG_NOTHING;
        rows.rowBytes = (im.width + 3) & ~3u;
        im.format = (im.format & ~0x0Fu) | 2 | 0x10;
        palette = 0;
    } else {
        rows.rowBytes = GrRecImageRowBytes(im.width, im.format);
    }
    if (!rows.rowBytes)
        return GR_IMG_NOTHING;
    rows.total = (uint64_t)rows.rowBytes * im.height;
    uint64_t length = (56 + palette + rows.total + 3) & ~3ull;
    if (length > 0x7FFF0000u)
        return GR_IMG_NOTHING;
    // A 1-bit image with its 6-byte palette: the rows follow at offset 62, so the header's
    // reservation takes the first two row bytes.
    uint32_t shift = bits == 1 && palette ? 2 : 0;
    uint32_t head = 56 + palette + shift;
    GrRecMark mark;
    uint8_t *p = GrRecReserveMarked(stream, head, &mark);
    if (!p)
        return GR_IMG_NOTHING;
    GrRecImageHeader(p, &im, palette != 0, (uint32_t)length, pdev->bandingMode);
    if (palette)
        memcpy(p + 56, im.palette, palette);
    uint64_t body = length - head, done = 0;
    if (shift && !GrImgCopyRun(&rows, 0, p + 56 + palette, shift)) {
        memset(p + 56 + palette, 0, shift);
        return GrRecRollback(stream, &mark) ? GR_IMG_NOTHING : GrImgBlankRest(stream, body);
    }
    while (done < body) {
        uint64_t n = body - done < batchBytes ? body - done : batchBytes;
        uint8_t *at = GrRecReserve(stream, (uint32_t)n);
        if (at && !GrImgCopyRun(&rows, shift + done, at, (uint32_t)n)) {
            // The bytes reserved for rows that could not be made are completed with zeros.
            memset(at, 0, (size_t)n);
            done += n;
            at = NULL;
        }
        if (!at) {
            if (GrRecRollback(stream, &mark))
                return GR_IMG_NOTHING;
            return GrImgBlankRest(stream, body - done);
        }
        done += n;
    }
    return GR_IMG_WRITTEN;
}

int GrImgWholeRecords(const PdevState *pdev)
{
    return pdev->printMethod == 5 || pdev->printMethod == 7 || pdev->apiUseFlag || pdev->previewJob;
}

int GrRecImage(PdevState *pdev, const GrImageDesc *im)
{
    if (GrImgWholeRecords(pdev))
        return !im->bands && GrRecImageRows(&pdev->stream, im) ? GR_IMG_WRITTEN : GR_IMG_NOTHING;
    uint32_t bits = GrRecImageBits(im->format);
    int grey = im->format == 4 && (!pdev->colorMachine || pdev->color == 1);
    uint32_t rowBytes = grey ? ((im->width + 3) & ~3u) : GrRecImageRowBytes(im->width, im->format);
    if (!bits || !rowBytes)
        return GR_IMG_NOTHING;
    // Whole rows per batch, at most 1 MB each (one row when a row is longer).
    uint32_t perBatch = GR_IMG_BATCH / rowBytes;
    if (perBatch == 0)
        perBatch = 1;
    return GrImgWrite(pdev, im, perBatch * rowBytes);
}

int GrImgRecordFromSurface(PdevState *pdev, const GrImageDesc *im)
{
    uint32_t rowBytes = GrRecImageRowBytes(im->width, im->format);
    int grey = im->format == 4 && (!pdev->colorMachine || pdev->color == 1);
    if (grey)
        rowBytes = (im->width + 3) & ~3u;
    if (!rowBytes)
        return GR_IMG_NOTHING;
    return GrImgWrite(pdev, im, rowBytes);
}
