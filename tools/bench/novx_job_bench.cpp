// Benchmark of the job-stream writing: a large page of drawing records built in the record
// buffer and written through the output in pieces, against a plain memory copy and write of
// the same bytes; then a drawing-heavy page through the drawing hooks (strokes, fills, curves,
// rectangles and images with their state records) with objects of our engine.
//   novx_job_bench [runs] [megabytes]
#include "gr_pdev.h"
#include "gr_rec.h"
#include "gr_draw.h"
#include "gr_img.h"
#include "gr_eng.h"
#include "novx_engine.h"
#include <stdio.h>
#include <string.h>
#include <wchar.h>
#include <algorithm>
#include <vector>

// The output: copies what it receives into a buffer the size of the page.
struct Sink {
    std::vector<uint8_t> data;
    size_t used = 0;
};

static BOOL WINAPI SinkWrite(HANDLE output, LPVOID bytes, DWORD count, LPDWORD written)
{
    Sink *sink = (Sink *)output;
    if (sink->used + count > sink->data.size())
        return FALSE;
    memcpy(sink->data.data() + sink->used, bytes, count);
    sink->used += count;
    *written = count;
    return TRUE;
}

static double Now()
{
    LARGE_INTEGER t, f;
    QueryPerformanceCounter(&t);
    QueryPerformanceFrequency(&f);
    return (double)t.QuadPart * 1000.0 / (double)f.QuadPart;
}

// One page: state records, rectangles, paths, text runs and an image band every so often,
// until the page's bytes reach the size asked for.
static bool BuildPage(DrawingRecordStream *s, const Sink *sink, size_t bytes, const std::vector<uint8_t> &band)
{
    uint8_t sub[4 + 8 + 3 * 12];
    memset(sub, 0, sizeof sub);
    sub[0] = 3;
    uint16_t chars[24];
    for (int i = 0; i < 24; i++)
        chars[i] = (uint16_t)('A' + i);
    int16_t advance = 50;
    GrRect r = {100, 200, 300, 400};
    ColorState color = {};
    color.fore = 0x1E140A;
    size_t built = 0;
    for (uint32_t i = 0; built < bytes; i++) {
        if (!GrRecColor(s, &color) || !GrRecRop3(s, 0xCC) || !GrRecPen(s, 3, 0xFFFFFFFF, 1) ||
            !GrRecRect(s, &r, NULL, GR_RECT_FILL) || !GrRecPath(s, 0, 0, &r, 12, sub, sizeof sub) ||
            !GrRecGlyphRun(s, &r, 10, 20, chars, 24, &advance, 1))
            return false;
        if (i % 64 == 0) {
            GrImageDesc im = {};
            im.format = 4;
            im.width = 512;
            im.height = (uint32_t)(band.size() / (512 * 3));
            im.dstWidth = 512;
            im.dstHeight = (int32_t)im.height;
            im.scan0 = band.data();
            im.rowStride = 512 * 3;
            if (!GrRecImageRows(s, &im))
                return false;
        }
        // Records are flushed in the middle of the page once more than 1 MB is pending.
        built = sink->used + s->pending;
        color.fore = (color.fore & ~0xFFu) | (uint8_t)i;
        r.left = (int32_t)(i % 4000);
    }
    return GrRecPageEnd(s) != NULL;
}

// A page drawn through the hooks until its bytes reach the size asked for; false on failure.
static bool DrawPage(PdevState *pdev, const Sink *sink, size_t bytes, const std::vector<uint8_t> &band)
{
    SURFOBJ so = {};
    so.dhpdev = (DHPDEV)pdev;
    so.iType = STYPE_DEVICE;
    std::vector<POINT> zigzag;
    for (int i = 0; i < 64; i++)
        zigzag.push_back({100 + i * 20, 300 + (i % 2) * 40});
    ULONG zigzagCount = (ULONG)zigzag.size();
    POINT circle[13] = {{400, 250}, {400, 328}, {328, 400}, {250, 400}, {172, 400}, {100, 328}, {100, 250},
                        {100, 172}, {172, 100}, {250, 100}, {328, 100}, {400, 172}, {400, 250}};
    ULONG circleCount = 13;
    PATHOBJ *line = NovxEngCreatePath(zigzag.data(), &zigzagCount, 1, 0);
    PATHOBJ *round = NovxEngCreatePath(circle, &circleCount, 1, NOVXENG_PATH_CLOSED | NOVXENG_PATH_BEZIER);
    XFORMOBJ *identity = NovxEngCreateXform(NULL);
    CLIPOBJ *none = NovxEngCreateClip(NULL, 0, 0);
    RECTL clipRect = {0, 0, 4000, 6000};
    CLIPOBJ *clip = NovxEngCreateClip(&clipRect, 1, 1);
    BRUSHOBJ *brushes[4] = {NovxEngCreateBrush(NULL, RGB(200, 0, 0), 0), NovxEngCreateBrush(NULL, RGB(0, 0, 200), 0),
                            NovxEngCreateBrush(NULL, RGB(0, 0, 0), 0), NovxEngCreateBrush(NULL, RGB(0, 150, 0), 0)};
    LINEATTRS cosmetic = {}, wide = {};
    cosmetic.elWidth.l = 1;
    wide.fl = LA_GEOMETRIC;
    wide.elWidth.e = 4;
    wide.eMiterLimit = 10;
    POINTL origin = {0, 0};
    GrImageDesc im = {};
    im.width = 512;
    im.height = (uint32_t)(band.size() / (512 * 3));
    im.dstWidth = 512;
    im.dstHeight = (int32_t)im.height;
    im.format = 4;
    im.scan0 = band.data();
    im.rowStride = 512 * 3;
    bool ok = true;
    for (uint32_t i = 0; ok && sink->used + pdev->stream.pending < bytes; i++) {
        BRUSHOBJ *pen = brushes[i % 4], *fill = brushes[(i + 1) % 4];
        RECTL r = {(LONG)(i % 3000), 500, (LONG)(i % 3000) + 300, 800};
        ok = DrvStrokePath(&so, line, i % 2 ? clip : none, identity, pen, &origin, i % 3 ? &cosmetic : &wide, 0x0D0D) &&
             DrvFillPath(&so, round, none, fill, &origin, 0x0D0D, FP_WINDINGMODE) &&
             DrvBitBlt(&so, NULL, NULL, i % 2 ? clip : none, NULL, &r, NULL, NULL, fill, &origin, 0xF0F0);
        if (ok && i % 16 == 0)
            ok = GrRecImage(pdev, &im) == GR_IMG_WRITTEN;
    }
    NovxEngDeleteObject(line);
    NovxEngDeleteObject(round);
    NovxEngDeleteObject(identity);
    NovxEngDeleteObject(none);
    NovxEngDeleteObject(clip);
    for (BRUSHOBJ *b : brushes)
        NovxEngDeleteObject(b);
    return ok && GrRecPageEnd(&pdev->stream) != NULL;
}

static PdevState *BenchPdev(Sink *sink)
{
    PdevPool *pool = GrPoolCreate();
    PdevState *pdev = (PdevState *)GrPoolAlloc(pool, sizeof(PdevState));
    memset(pdev, 0, sizeof *pdev);
    pdev->magic = pdev->trailingMagic = GR_PDEV_MAGIC;
    pdev->pool = pool;
    pdev->pageCount = 1;
    pdev->resolution = 600;
    pdev->colorMachine = 1;
    pdev->color = 2;
    pdev->clipCache = (ClipCache *)GrPoolAlloc(pool, sizeof(ClipCache));
    memset(pdev->clipCache, 0, sizeof(ClipCache));
    pdev->stream.pdev = pdev;
    pdev->stream.write = SinkWrite;
    pdev->stream.output = (HANDLE)sink;
    GrRecReset(&pdev->stream);
    return pdev;
}

int wmain(int argc, wchar_t **argv)
{
    int runs = argc > 1 ? _wtoi(argv[1]) : 15;
    size_t megabytes = argc > 2 ? (size_t)_wtoi(argv[2]) : 32;
    if (runs < 1)
        runs = 1;
    size_t target = megabytes << 20;
    std::vector<uint8_t> band((size_t)512 * 64 * 3, 0x7F);
    std::vector<double> streamTimes, copyTimes;
    size_t jobBytes = 0;
    for (int run = 0; run < runs; run++) {
        PdevPool *pool = GrPoolCreate();
        PdevState *pdev = (PdevState *)GrPoolAlloc(pool, sizeof(PdevState));
        memset(pdev, 0, sizeof *pdev);
        pdev->magic = pdev->trailingMagic = GR_PDEV_MAGIC;
        pdev->pool = pool;
        pdev->pageCount = 1;
        Sink sink;
        sink.data.resize(target + (target >> 2) + (1 << 20));
        pdev->stream.pdev = pdev;
        pdev->stream.write = SinkWrite;
        pdev->stream.output = (HANDLE)&sink;
        GrRecReset(&pdev->stream);

        double t0 = Now();
        bool ok = GrRecPageBegin(&pdev->stream, 4800, 7000, 600, 600) && BuildPage(&pdev->stream, &sink, target, band) &&
                  GrRecFlush(&pdev->stream);
        double t1 = Now();
        GrPoolDestroy(pool);
        if (!ok) {
            printf("the page could not be built or written\n");
            return 1;
        }
        jobBytes = sink.used;

        // The same bytes, copied into one buffer and written in one piece.
        std::vector<uint8_t> source(sink.data.begin(), sink.data.begin() + (long)sink.used);
        Sink plain;
        plain.data.resize(sink.used);
        std::vector<uint8_t> staging(sink.used);
        double t2 = Now();
        memcpy(staging.data(), source.data(), source.size());
        DWORD written = 0;
        SinkWrite((HANDLE)&plain, staging.data(), (DWORD)staging.size(), &written);
        double t3 = Now();
        streamTimes.push_back(t1 - t0);
        copyTimes.push_back(t3 - t2);
    }
    std::sort(streamTimes.begin(), streamTimes.end());
    std::sort(copyTimes.begin(), copyTimes.end());
    double stream = streamTimes[streamTimes.size() / 2], copy = copyTimes[copyTimes.size() / 2];
    double mb = (double)jobBytes / (1 << 20);
    printf("job stream: %.1f MB per page, median of %d runs\n", mb, runs);
    printf("  records built and written in 4096-byte pieces: %8.2f ms  %8.0f MB/s\n", stream, mb * 1000 / stream);
    printf("  plain memory copy and write of the same bytes:  %8.2f ms  %8.0f MB/s\n", copy, mb * 1000 / copy);
    printf("  ratio %.2f of the plain copy (target at least 0.50): %s\n", copy / stream,
           copy / stream >= 0.5 ? "met" : "NOT met");

    // The drawing-heavy page through the hooks.
    if (!GrEngBind()) {
        printf("no engine services: the drawing page is not measured\n");
        return 1;
    }
    std::vector<double> drawTimes;
    size_t drawBytes = 0;
    for (int run = 0; run < runs; run++) {
        Sink sink;
        sink.data.resize(target + (target >> 2) + (4 << 20));
        PdevState *pdev = BenchPdev(&sink);
        double t0 = Now();
        bool ok = GrRecPageBegin(&pdev->stream, 4800, 7000, 600, 600) && DrawPage(pdev, &sink, target, band) &&
                  GrRecFlush(&pdev->stream);
        double t1 = Now();
        GrPoolDestroy(pdev->pool);
        if (!ok) {
            printf("the drawing page could not be drawn or written\n");
            return 1;
        }
        drawBytes = sink.used;
        drawTimes.push_back(t1 - t0);
    }
    std::sort(drawTimes.begin(), drawTimes.end());
    double draw = drawTimes[drawTimes.size() / 2], drawMb = (double)drawBytes / (1 << 20);
    printf("drawing hooks: %.1f MB per page (strokes, fills, curves, rectangles, images), median of %d runs\n",
           drawMb, runs);
    printf("  drawn, recorded and written:                    %8.2f ms  %8.0f MB/s\n", draw, drawMb * 1000 / draw);
    return 0;
}
