// The main job prints a sample page: our DDI engine drives the installed graphics DLL as GDI
// would, the job goes through the spooler into a job file, and the job viewer lists it and
// renders its page to a PNG picture beside it.
#include "mainjob.h"
#include "novx_engine.h"
#include "novx_setup.h"
#include "view_job.h"
#include <winspool.h>
#include <stdio.h>
#include <string>
#include <vector>

// Prints one page on the test printer into a job file, then reads that file back and turns its
// first page into a picture. MainJobPrintSample leads: it takes the default device mode, opens the
// device, the document and the page in that order, has MainJobDrawSample call the drawing hooks
// while the page is open, and closes the device before it reads the file. A stage that fails is
// reported as a failed step, while the tally of drawn calls is information only.
static std::vector<uint8_t> MainJobReadFile(const std::wstring &path)
{
    std::vector<uint8_t> data;
    FILE *f = _wfopen(path.c_str(), L"rb");
    if (!f)
        return data;
    uint8_t buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        data.insert(data.end(), buf, buf + n);
    fclose(f);
    return data;
}

// The queue's default device mode, as an application would get it (null when the interface
// DLL cannot give one yet).
static std::vector<BYTE> MainJobDefaultDevmode(HANDLE printer)
{
    LONG size = DocumentPropertiesW(NULL, printer, (LPWSTR)kNovxTestPrinter, NULL, NULL, 0);
    std::vector<BYTE> dm(size > 0 ? (size_t)size : 0);
    // The size query must succeed before the fetch is tried. Either failure leaves the vector
    // empty, which the caller turns into a null device mode.
    if (size <= 0 || DocumentPropertiesW(NULL, printer, (LPWSTR)kNovxTestPrinter, (PDEVMODEW)dm.data(), NULL,
                                         DM_OUT_BUFFER) != IDOK)
        dm.clear();
    return dm;
}

// A page of text, lines, shapes, brushes, a clipped fill and an image, handed to the driver's
// drawing hooks with GDI's objects. Drawing hooks that are not built answer that they did not
// draw.
static void MainJobDrawSample(NovxEngDevice *dev, const GDIINFO *gdi)
{
    // Returning here leaves the page without drawings, but the caller still ends the page and the
    // document.
    if (NovxEngIsBanding(dev)) {
        MainJobInfo("sample drawing", "skipped: the page is banded");
        return;
    }
    // All positions below are in dots, counted from this inch, with 600 standing in for a
    // resolution of zero. Multiplying before dividing keeps the fractions: at 600 dpi, inch * 3 /
    // 2 is 900.
    LONG dpi = (LONG)gdi->ulLogPixelsX, inch = dpi ? dpi : 600;
    int drawn = 0, calls = 0;
    calls++, drawn += NovxEngText(dev, inch, inch, L"NOVX sample page", inch / 3, RGB(0, 0, 0));
    calls++, drawn += NovxEngText(dev, inch, inch * 3 / 2, L"Text, lines, shapes and an image", inch / 6, RGB(0, 0, 128));
    // Text turned a quarter, and text of an embedded font (outlines) with its underline.
    NovxEngTextSpec turned = {};
    turned.height = inch / 6;
    turned.angle = 90;
    turned.color = RGB(128, 0, 0);
    calls++, drawn += NovxEngTextEx(dev, inch * 15 / 2, inch * 6, L"Turned a quarter", &turned);
    // 20 characters of two thirds of the em each.
    RECTL underline[2] = {{inch, inch * 10 + inch / 60, inch + 20 * (inch / 5) * 2 / 3, inch * 10 + inch / 30},
                          {0, 0, 0, 0}};
    // At 600 dpi the underline above runs from x 600 to 2200 (20 characters of 80 dots) and from y
    // 6010 to 6020. The empty second rectangle ends the list, as the extra rectangles of
    // DrvTextOut require.
    NovxEngTextSpec outline = {};
    outline.height = inch / 5;
    outline.fsType = FM_READONLY_EMBED;
    outline.extra = underline;
    outline.color = RGB(0, 100, 0);
    calls++, drawn += NovxEngTextEx(dev, inch, inch * 10, L"Outlines, underlined", &outline);
    POINT rule[2] = {{inch, inch * 2}, {inch * 7, inch * 2}};
    // The pen width follows the resolution, 13 dots at 600 dpi, and the added 1 keeps it from
    // becoming zero at a low one.
    calls++, drawn += NovxEngPath(dev, rule, 2, NOVXENG_PATH_STROKE, RGB(0, 0, 0), (ULONG)(dpi / 50 + 1), 0);
    POINT zigzag[5] = {{inch, inch * 3}, {inch * 2, inch * 5 / 2}, {inch * 3, inch * 3}, {inch * 4, inch * 5 / 2}, {inch * 5, inch * 3}};
    calls++, drawn += NovxEngPath(dev, zigzag, 5, NOVXENG_PATH_STROKE, RGB(200, 0, 0), 3, 0);
    RECTL box = {inch, inch * 7 / 2, inch * 3, inch * 5};
    calls++, drawn += NovxEngFillRect(dev, &box, RGB(0, 128, 255));
    POINT triangle[3] = {{inch * 4, inch * 5}, {inch * 5, inch * 7 / 2}, {inch * 6, inch * 5}};
    calls++, drawn += NovxEngPath(dev, triangle, 3, NOVXENG_PATH_FILL | NOVXENG_PATH_STROKE | NOVXENG_PATH_CLOSED,
                                  RGB(0, 0, 0), 2, RGB(255, 200, 0));
    // A Bézier path takes a start point, two control points and an end point, so these four points
    // make one curve.
    POINT curve[4] = {{inch, inch * 6}, {inch * 2, inch * 5}, {inch * 3, inch * 7}, {inch * 4, inch * 6}};
    calls++, drawn += NovxEngPath(dev, curve, 4, NOVXENG_PATH_STROKE | NOVXENG_PATH_BEZIER, RGB(0, 160, 0), 4, 0);
    std::vector<BYTE> image(64 * 64 * 3);
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
            BYTE *p = &image[(y * 64 + x) * 3];
            // The ramps stay within a byte: at 63 the first two channels reach 252, and the third
            // falls from 255 to 129.
            p[0] = (BYTE)(x * 4), p[1] = (BYTE)(y * 4), p[2] = (BYTE)(255 - x * 2);
        }
    // The 64 x 64 image goes into a square of two inches, 1200 dots at 600 dpi, so the driver has
    // to stretch it.
    RECTL picture = {inch * 5, inch * 6, inch * 7, inch * 8};
    calls++, drawn += NovxEngImage(dev, image.data(), 64, 64, &picture);
    // Brushes: a hatch and a pattern of the engine, and a fill clipped to a rectangle.
    BRUSHOBJ *hatch = NovxEngCreateHatchBrush(dev, HS_DIAGCROSS, RGB(128, 0, 128), RGB(255, 255, 255));
    RECTL hatched = {inch * 6, inch * 7 / 2, inch * 7, inch * 5};
    // Both bytes of the raster operation are F0, pattern copy, so the brush alone decides the
    // result.
    calls++, drawn += NovxEngFillRectWith(dev, &hatched, hatch, 0xF0F0);
    NovxEngDeleteObject(hatch);
    SIZEL size = {8, 8};
    HSURF tile = (HSURF)EngCreateBitmap(size, 4, BMF_1BPP, BMF_TOPDOWN, NULL);
    SURFOBJ *tileSo = EngLockSurface(tile);
    BRUSHOBJ *checker = NULL;
    if (tileSo) {
        // Rows 0 and 1 get 0xCC, rows 2 and 3 get 0x33, and so on, which gives checks of 2 x 2
        // dots. Rows are stepped by lDelta because a scan line is longer than its one byte of
        // pattern.
        for (int y = 0; y < 8; y++)
            ((BYTE *)tileSo->pvScan0)[y * tileSo->lDelta] = (BYTE)(y / 2 % 2 ? 0x33 : 0xCC);
        // The tile has one bit per dot, so the table needs two entries: a 0 bit takes the first
        // colour, a 1 bit the second.
        ULONG colours[2] = {0x008000, 0xFFFFFF};
        XLATEOBJ *xlate = NovxEngCreateXlate(colours, 2, 0, PAL_INDEXED);
        checker = NovxEngCreatePatternBrush(dev, tileSo, xlate);
        RECTL checked = {inch, inch * 13 / 2, inch * 4, inch * 15 / 2};
        calls++, drawn += NovxEngFillRectWith(dev, &checked, checker, 0xF0F0);
        // The brush was made from the tile and the colour table, so it is deleted before them, and
        // only after the fill has used it.
        NovxEngDeleteObject(checker);
        NovxEngDeleteObject(xlate);
    }
    if (tile)
        EngDeleteSurface(tile);
    RECTL clip = {inch, inch * 8, inch * 2, inch * 9};
    NovxEngSetClip(dev, &clip);
    // This fill reaches past the clip on all four sides: x from 0.5 to 3 inches against 1 to 2, y
    // from 7.5 to 9.5 against 8 to 9. Only the one-inch square should show.
    RECTL wide = {inch / 2, inch * 15 / 2, inch * 3, inch * 19 / 2};
    calls++, drawn += NovxEngFillRect(dev, &wide, RGB(255, 64, 0));
    // The clip belongs to the device and stays set until it is taken off.
    NovxEngSetClip(dev, NULL);
    char detail[96];
    snprintf(detail, sizeof detail, "%d of %d calls drawn by the driver", drawn, calls);
    MainJobInfo("sample drawing: text, lines, shapes, brushes, clip, image", detail);
}

void MainJobPrintSample(HANDLE printer)
{
    std::wstring base = NovxBinDir() + L"\\..\\mainjob-sample";
    std::wstring jobFile = base + L".job";
    // A job file left by an earlier run must go first, or it could pass for the output of this
    // one.
    DeleteFileW(jobFile.c_str());
    std::vector<BYTE> dm = MainJobDefaultDevmode(printer);
    NovxEngDevice *dev = NovxEngOpen(kNovxTestPrinter, dm.empty() ? NULL : (DEVMODEW *)dm.data());
    char detail[160];
    snprintf(detail, sizeof detail, "error %lu", dev ? 0ul : GetLastError());
    MainJobStep("our DDI engine: DrvEnablePDEV, DrvCompletePDEV, DrvEnableSurface", dev != NULL, dev ? "" : detail);
    if (!dev)
        return;
    const GDIINFO *gdi = NovxEngGetGdiInfo(dev);
    snprintf(detail, sizeof detail, "%lu x %lu dots at %lu dpi, %s", gdi->ulHorzRes, gdi->ulVertRes,
             gdi->ulLogPixelsX, NovxEngIsBanding(dev) ? "banding" : "vector surface");
    MainJobInfo("page surface", detail);
    bool ok = NovxEngStartDoc(dev, L"NOVX sample page", jobFile.c_str());
    MainJobStep("DrvStartDoc (spooler job into the job file)", ok);
    if (ok) {
        ok = NovxEngStartPage(dev);
        MainJobStep("DrvStartPage", ok);
        if (ok)
            MainJobDrawSample(dev, gdi);
        // The page is ended only if it was started, but the document is ended below in either
        // case, since DrvStartDoc succeeded.
        ok = ok && NovxEngEndPage(dev);
        MainJobStep(NovxEngIsBanding(dev) ? "DrvStartBanding / DrvNextBand" : "DrvSendPage", ok);
        MainJobStep("DrvEndDoc", NovxEngEndDoc(dev));
    }
    NovxEngClose(dev);

    // A file that cannot be opened gives an empty vector, so a missing job file shows up as a
    // failed step with 0 bytes.
    std::vector<uint8_t> bytes = MainJobReadFile(jobFile);
    snprintf(detail, sizeof detail, "%zu bytes", bytes.size());
    MainJobStep("job file written by the spooler (build/mainjob-sample.job)", !bytes.empty(), detail);
    ViewJob job;
    // An incomplete read fails the step but does not stop the run: the pages that were read are
    // still listed and the first one is rendered.
    bool whole = ViewReadJob(bytes, &job);
    MainJobStep("job viewer reads every block", whole && !job.pages.empty());
    printf("%s", ViewListJob(job).c_str());
    if (job.pages.empty())
        return;
    ViewPicture pic;
    int skipped = 0;
    bool rendered = ViewRenderPage(job.pages[0].records, 0, &pic, &skipped);
    std::wstring pngFile = base + L"-1.png";
    bool saved = false;
    if (rendered) {
        std::vector<uint8_t> png = ViewEncodePng(pic);
        FILE *f = _wfopen(pngFile.c_str(), L"wb");
        // Only a complete write counts as saved; a failed open or a short write leaves it false.
        saved = f && fwrite(png.data(), 1, png.size(), f) == png.size();
        if (f)
            fclose(f);
    }
    snprintf(detail, sizeof detail, "%d x %d pixels", pic.width, pic.height);
    MainJobStep("page 1 rendered to build/mainjob-sample-1.png", saved, detail);
}
