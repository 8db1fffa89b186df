// Benchmark of the job stream and of images, each side by side with its yardstick in the same
// run:
// - a large page of drawing records built in the graphics DLL's record buffer and written
//   through the output in 4096-byte pieces into a file, against a memory copy of the same
//   bytes into a buffer of the same size as the record buffer, taken as freshly as the
//   driver takes its own, and written into the same kind of file in the same pieces;
// - a drawing-heavy page through the drawing hooks (strokes, fills, curves, rectangles and
//   images with their state records) with objects of our engine;
// - a full-page 24-bit image through the copy hook (1:1) and through the stretch hook, on a
//   device of the benchmark queue, each in a process of its own: time per source pixel and the
//   process's peak memory beyond what it held before the image.
//   novx_job_bench [runs] [megabytes]
#include "gr_pdev.h"
#include "gr_rec.h"
#include "gr_draw.h"
#include "gr_img.h"
#include "gr_eng.h"
#include "novx_engine.h"
#include "novx_setup.h"
#include "ucf_bind.h"
#include <psapi.h>
#include <stdio.h>
#include <string.h>
#include <wchar.h>
#include <algorithm>
#include <string>
#include <vector>

static const wchar_t kBenchPrinter[] = L"NOVX Bench Printer";

// The output: a file, written as the spooler's job file is.
struct Sink {
    HANDLE file = INVALID_HANDLE_VALUE;
    size_t used = 0;
};

static BOOL WINAPI SinkWrite(HANDLE output, LPVOID bytes, DWORD count, LPDWORD written)
{
    Sink *sink = (Sink *)output;
    if (!WriteFile(sink->file, bytes, count, written, NULL))
        return FALSE;
    sink->used += *written;
    return TRUE;
}

static bool SinkOpen(Sink *sink, const std::wstring &path)
{
    sink->file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_TEMPORARY, NULL);
    sink->used = 0;
    return sink->file != INVALID_HANDLE_VALUE;
}

static void SinkClose(Sink *sink)
{
    if (sink->file != INVALID_HANDLE_VALUE)
        CloseHandle(sink->file);
    sink->file = INVALID_HANDLE_VALUE;
}

static double Now()
{
    LARGE_INTEGER t, f;
    QueryPerformanceCounter(&t);
    QueryPerformanceFrequency(&f);
    return (double)t.QuadPart * 1000.0 / (double)f.QuadPart;
}

static double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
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

// The yardstick of the record stream: the bytes copied portion by portion into a buffer the
// size of the record buffer's working set (taken inside the clock, as the driver takes its
// chunks), each portion written in the driver's pieces.
static bool PlainCopy(const std::vector<uint8_t> &bytes, Sink *sink)
{
    const size_t portion = GR_FLUSH_THRESHOLD + GR_CHUNK_SPACE;
    uint8_t *staging = (uint8_t *)GlobalAlloc(GMEM_FIXED, portion);
    if (!staging)
        return false;
    bool ok = true;
    for (size_t at = 0; ok && at < bytes.size(); at += portion) {
        size_t n = std::min(portion, bytes.size() - at);
        memcpy(staging, bytes.data() + at, n);
        for (size_t piece = 0; ok && piece < n; piece += GR_WRITE_PIECE) {
            DWORD written = 0;
            DWORD len = (DWORD)std::min<size_t>(GR_WRITE_PIECE, n - piece);
            ok = SinkWrite((HANDLE)sink, staging + piece, len, &written) && written == len;
        }
    }
    GlobalFree(staging);
    return ok;
}

static std::vector<uint8_t> ReadBack(const Sink *sink)
{
    std::vector<uint8_t> bytes(sink->used);
    DWORD got = 0;
    SetFilePointer(sink->file, 0, NULL, FILE_BEGIN);
    if (!bytes.empty() && (!ReadFile(sink->file, bytes.data(), (DWORD)bytes.size(), &got, NULL) || got != bytes.size()))
        bytes.clear();
    return bytes;
}

static void Rewind(Sink *sink)
{
    SetFilePointer(sink->file, 0, NULL, FILE_BEGIN);
    SetEndOfFile(sink->file);
    sink->used = 0;
}

// ---- images, in a child process each ------------------------------------------------------

static size_t WorkingSet(bool peak)
{
    PROCESS_MEMORY_COUNTERS pmc = {};
    pmc.cb = sizeof pmc;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc))
        return 0;
    return peak ? pmc.PeakWorkingSetSize : pmc.WorkingSetSize;
}

// Draws one full-page image on a page of the benchmark queue and prints
// "milliseconds source-pixels extra-bytes job-bytes". Copy: a page-sized source through
// DrvCopyBits; stretch: a source of a quarter of the page stretched over it by DrvStretchBlt.
// Sources of 24 bits go into the record as they are, sources of 32 bits are converted.
static int ImageChild(bool copy, int bits, const std::wstring &jobFile)
{
    NovxEngDevice *dev = NovxEngOpen(kBenchPrinter, NULL);
    if (!dev || !NovxEngStartDoc(dev, L"job bench image", jobFile.c_str()) || !NovxEngStartPage(dev)) {
        fprintf(stderr, "no page on the benchmark queue (%lu)\n", GetLastError());
        return 1;
    }
    if (NovxEngIsBanding(dev)) {
        fprintf(stderr, "the benchmark queue bands its pages\n");
        return 1;
    }
    const GDIINFO *gdi = NovxEngGetGdiInfo(dev);
    LONG pageW = (LONG)gdi->ulHorzRes, pageH = (LONG)gdi->ulVertRes;
    LONG w = copy ? pageW : pageW / 2, h = copy ? pageH : pageH / 2;
    SIZEL size = {w, h};
    HSURF source = (HSURF)EngCreateBitmap(size, 0, bits == 32 ? BMF_32BPP : BMF_24BPP, BMF_TOPDOWN, NULL);
    SURFOBJ *src = source ? EngLockSurface(source) : NULL;
    if (!src) {
        fprintf(stderr, "no source bitmap\n");
        return 1;
    }
    for (LONG y = 0; y < h; y++) {
        uint8_t *row = (uint8_t *)src->pvScan0 + (size_t)y * (size_t)src->lDelta;
        for (LONG x = 0; x < w * bits / 8; x++)
            row[x] = (uint8_t)(x * 7 + y * 3);
    }
    SURFOBJ *surface = NovxEngGetSurface(dev);
    CLIPOBJ *clip = NovxEngCreateClip(NULL, 0, 0);
    XLATEOBJ *xlate = NovxEngCreateXlate(NULL, 0, XO_TRIVIAL, PAL_BGR);
    RECTL page = {0, 0, pageW, pageH}, from = {0, 0, w, h};
    POINTL origin = {0, 0};
    size_t before = WorkingSet(false);
    double t0 = Now();
    BOOL ok;
    if (copy) {
        typedef BOOL(APIENTRY * CopyBits)(SURFOBJ *, SURFOBJ *, CLIPOBJ *, XLATEOBJ *, RECTL *, POINTL *);
        CopyBits hook = (CopyBits)(void *)NovxEngGetHook(dev, INDEX_DrvCopyBits);
        ok = hook && hook(surface, src, clip, xlate, &page, &origin);
    } else {
        typedef BOOL(APIENTRY * StretchBlt)(SURFOBJ *, SURFOBJ *, SURFOBJ *, CLIPOBJ *, XLATEOBJ *, COLORADJUSTMENT *,
                                            POINTL *, RECTL *, RECTL *, POINTL *, ULONG);
        StretchBlt hook = (StretchBlt)(void *)NovxEngGetHook(dev, INDEX_DrvStretchBlt);
        ok = hook && hook(surface, src, NULL, clip, xlate, NULL, &origin, &page, &from, NULL, COLORONCOLOR);
    }
    ok = ok && NovxEngEndPage(dev);
    double t1 = Now();
    size_t peak = WorkingSet(true);
    ok = ok && NovxEngEndDoc(dev);
    NovxEngDeleteObject(clip);
    NovxEngDeleteObject(xlate);
    EngUnlockSurface(src);
    EngDeleteSurface(source);
    NovxEngClose(dev);
    WIN32_FILE_ATTRIBUTE_DATA fa = {};
    GetFileAttributesExW(jobFile.c_str(), GetFileExInfoStandard, &fa);
    if (!ok) {
        fprintf(stderr, "the image page failed\n");
        return 1;
    }
    printf("%.3f %lld %lld %lu\n", t1 - t0, (long long)w * h, (long long)(peak > before ? peak - before : 0),
           (unsigned long)fa.nFileSizeLow);
    return 0;
}

struct ImageRun {
    double ms = 0;
    long long pixels = 0, extra = 0;
    unsigned long jobBytes = 0;
};

static bool RunImageChild(bool copy, int bits, ImageRun *run)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(NULL, self, MAX_PATH);
    std::wstring cmd = std::wstring(L"\"") + self + L"\" --image " + (copy ? L"copy " : L"stretch ") +
                       std::to_wstring(bits);
    SECURITY_ATTRIBUTES sa = {sizeof sa, NULL, TRUE};
    HANDLE readEnd, writeEnd;
    if (!CreatePipe(&readEnd, &writeEnd, &sa, 0))
        return false;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = writeEnd;
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi = {};
    BOOL started = CreateProcessW(NULL, &cmd[0], NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi);
    CloseHandle(writeEnd);
    if (!started) {
        CloseHandle(readEnd);
        return false;
    }
    std::string text;
    char buf[256];
    DWORD got;
    while (ReadFile(readEnd, buf, sizeof buf, &got, NULL) && got)
        text.append(buf, got);
    CloseHandle(readEnd);
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return code == 0 && sscanf(text.c_str(), "%lf %lld %lld %lu", &run->ms, &run->pixels, &run->extra, &run->jobBytes) == 4;
}

int wmain(int argc, wchar_t **argv)
{
    UcfBindLibrary();
    std::wstring out = NovxOutputDir();
    if (argc > 3 && wcscmp(argv[1], L"--image") == 0)
        return ImageChild(wcscmp(argv[2], L"copy") == 0, _wtoi(argv[3]), out + L"\\job_bench_image.job");
    int runs = argc > 1 ? _wtoi(argv[1]) : 15;
    size_t megabytes = argc > 2 ? (size_t)_wtoi(argv[2]) : 32;
    if (runs < 1)
        runs = 1;
    size_t target = megabytes << 20;
    std::vector<uint8_t> band((size_t)512 * 64 * 3, 0x7F);
    std::vector<double> streamTimes, copyTimes;
    size_t jobBytes = 0;
    Sink sink;
    if (!SinkOpen(&sink, out + L"\\job_bench.out")) {
        printf("cannot create the output file\n");
        return 1;
    }
    for (int run = 0; run < runs; run++) {
        Rewind(&sink);
        PdevState *pdev = BenchPdev(&sink);
        double t0 = Now();
        bool ok = GrRecPageBegin(&pdev->stream, 4800, 7000, 600, 600) && BuildPage(&pdev->stream, &sink, target, band) &&
                  GrRecFlush(&pdev->stream);
        double t1 = Now();
        GrPoolDestroy(pdev->pool);
        if (!ok) {
            printf("the page could not be built or written\n");
            return 1;
        }
        jobBytes = sink.used;
        std::vector<uint8_t> bytes = ReadBack(&sink);
        if (bytes.size() != jobBytes) {
            printf("the page could not be read back\n");
            return 1;
        }
        Rewind(&sink);
        double t2 = Now();
        ok = PlainCopy(bytes, &sink);
        double t3 = Now();
        if (!ok || sink.used != jobBytes) {
            printf("the plain copy could not be written\n");
            return 1;
        }
        streamTimes.push_back(t1 - t0);
        copyTimes.push_back(t3 - t2);
    }
    double stream = Median(streamTimes), copy = Median(copyTimes);
    double mb = (double)jobBytes / (1 << 20);
    printf("job stream: %.1f MB per page, median of %d runs\n", mb, runs);
    printf("  records built and written in 4096-byte pieces:   %8.2f ms  %8.0f MB/s\n", stream, mb * 1000 / stream);
    printf("  copy of the same bytes and write, pieces alike:   %8.2f ms  %8.0f MB/s\n", copy, mb * 1000 / copy);
    printf("  ratio %.2f of the copy (target at least 0.50): %s\n", copy / stream, copy / stream >= 0.5 ? "met" : "NOT met");

    // The drawing-heavy page through the hooks.
    if (!GrEngBind()) {
        printf("no engine services: the drawing page is not measured\n");
        return 1;
    }
    std::vector<double> drawTimes;
    size_t drawBytes = 0;
    for (int run = 0; run < runs; run++) {
        Rewind(&sink);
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
    SinkClose(&sink);
    double draw = Median(drawTimes), drawMb = (double)drawBytes / (1 << 20);
    printf("drawing hooks: %.1f MB per page (strokes, fills, curves, rectangles, images), median of %d runs\n",
           drawMb, runs);
    printf("  drawn, recorded and written:                      %8.2f ms  %8.0f MB/s\n", draw, drawMb * 1000 / draw);

    // Full-page images on the benchmark queue, each page in a process of its own.
    if (!NovxInstallTestPrinter(kBenchPrinter) || !NovxRefreshDriverFiles()) {
        printf("cannot install the benchmark queue: the images are not measured\n");
        return 1;
    }
    int imageRuns = runs < 3 ? runs : 3;
    // What the driver may hold of an image beyond its source: a band of the conversion, the
    // pending records up to a flush, a batch of rows and the spare chunks kept after a flush.
    double allowed = 2.0 * (1 << 20) + GR_FLUSH_THRESHOLD + GR_SPARE_LIMIT + (1 << 20);
    printf("images: a full page, median of %d runs, each page in a process of its own\n", imageRuns);
    for (int bits : {24, 32}) {
        std::vector<double> copyPerPixel, stretchPerPixel, copyMs, stretchMs;
        ImageRun c, s;
        long long copyExtra = 0;
        for (int run = 0; run < imageRuns; run++) {
            if (!RunImageChild(true, bits, &c) || !RunImageChild(false, bits, &s)) {
                printf("an image page failed\n");
                return 1;
            }
            copyMs.push_back(c.ms);
            stretchMs.push_back(s.ms);
            copyPerPixel.push_back(c.ms * 1e6 / (double)c.pixels);
            stretchPerPixel.push_back(s.ms * 1e6 / (double)s.pixels);
            copyExtra = std::max(copyExtra, c.extra);
        }
        double cp = Median(copyPerPixel), sp = Median(stretchPerPixel);
        printf("  %d-bit source, copy hook (1:1):    %8.2f ms for %lld pixels, %6.2f ns per pixel, job %.1f MB\n", bits,
               Median(copyMs), c.pixels, cp, c.jobBytes / 1048576.0);
        printf("  %d-bit source, stretch hook (2x):  %8.2f ms for %lld pixels, %6.2f ns per pixel, job %.1f MB\n", bits,
               Median(stretchMs), s.pixels, sp, s.jobBytes / 1048576.0);
        printf("  ratio %.2f of the stretch path per pixel (target at most 1.50): %s\n", cp / sp,
               cp / sp <= 1.5 ? "met" : "NOT met");
        printf("  peak memory of the 1:1 page beyond its source: %.1f MB (target at most %.1f MB): %s\n",
               copyExtra / 1048576.0, allowed / 1048576.0, copyExtra <= allowed ? "met" : "NOT met");
    }
    return 0;
}
