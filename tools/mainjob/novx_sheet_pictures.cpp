// Pictures of the printing-preferences and printer-properties sheets, as a user sees them:
// opens each sheet on the queue, shows a page, writes the window to a PNG file in the build
// folder and closes the sheet again; and the settings preview's watermark drawn alone.
#include "novx_setup.h"
#include "view_job.h"
#include "ctx.h"
#include "dlg_types.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "prv_watermark.h"
#include "sys.h"
#include "ucf_bind.h"
#include <stdio.h>
#include <string>
#include <vector>

// The 24-bit bottom-up .bmp that NovxSaveWindowBmp wrote, as a PNG file beside it.
static bool BmpToPng(const std::wstring &bmp, const std::wstring &png)
{
    HANDLE file = CreateFileW(bmp.c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD size = GetFileSize(file, NULL), n = 0;
    std::vector<uint8_t> data(size);
    bool read = ReadFile(file, data.data(), size, &n, NULL) && n == size;
    CloseHandle(file);
    // Both headers must be there in full before the pointers below may be read through.
    if (!read || size < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER))
        return false;
    const BITMAPFILEHEADER *fh = (const BITMAPFILEHEADER *)data.data();
    const BITMAPINFOHEADER *ih = (const BITMAPINFOHEADER *)(data.data() + sizeof *fh);
    ViewPicture pic;
    pic.width = ih->biWidth;
    pic.height = ih->biHeight;
    // Rows of a .bmp are padded to a multiple of four bytes: a width of 201 pixels needs 603 bytes
    // and takes 604.
    size_t stride = ((size_t)pic.width * 3 + 3) & ~(size_t)3;
    // The pixel rows must end within the file, or the copy below would read past the data.
    if (fh->bfOffBits + stride * (size_t)pic.height > size)
        return false;
    pic.rgb.resize((size_t)pic.width * pic.height * 3);
    for (int y = 0; y < pic.height; y++) {
        // The last stored row is the top of the picture, so row 0 of the output comes from row
        // height - 1 of the file.
        const uint8_t *src = data.data() + fh->bfOffBits + stride * (size_t)(pic.height - 1 - y);
        uint8_t *dst = pic.rgb.data() + (size_t)y * pic.width * 3;
        for (int x = 0; x < pic.width; x++) {
            // The file stores blue, green, red and the picture wants red, green, blue, so the
            // outer two bytes change places.
            dst[x * 3] = src[x * 3 + 2];
            dst[x * 3 + 1] = src[x * 3 + 1];
            dst[x * 3 + 2] = src[x * 3];
        }
    }
    std::vector<uint8_t> out = ViewEncodePng(pic);
    file = CreateFileW(png.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool written = WriteFile(file, out.data(), (DWORD)out.size(), &n, NULL) && n == out.size();
    CloseHandle(file);
    // The .bmp is only an intermediate file. It is removed once the PNG file could be created, and
    // stays behind after any earlier failure.
    DeleteFileW(bmp.c_str());
    return written;
}

// Expects a sheet already started on run. It waits for the window, shows the page, saves the
// picture and only then presses the button, because the press closes the sheet. The result is true
// only if the sheet finished properly and the picture was saved.
static bool Picture(NovxSheetRun *run, int page, const wchar_t *file, int button)
{
    HWND sheet = NovxWaitForSheet();
    if (!sheet)
        return false;
    NovxSelectSheetPage(sheet, page);
    // The newly selected page gets a moment to paint itself before its window is copied.
    Sleep(300);
    std::wstring path = NovxBinDir() + L"\\..\\" + file;
    bool saved = NovxSaveWindowBmp(sheet, path + L".bmp") && BmpToPng(path + L".bmp", path + L".png");
    // The button is pressed even if saving failed, so that the sheet does not stay open.
    NovxPressSheetButton(sheet, button);
    // NovxFinishSheet stands first so that it runs whatever saved holds; the other way round, a
    // failed picture would skip it.
    return NovxFinishSheet(run) && saved;
}

// The watermark as the settings preview draws it onto an A4 page picture of 200 x 283 pixels:
// a red outlined text turned by 45 degrees.
static bool WatermarkPicture(HANDLE printer)
{
    static CtlDataWatermark data = {CTL_DATA_WATERMARK,
                                    {ITEM_wdmWmChar, ITEM_wdmWmFontName, ITEM_wdmWmFontStyle, ITEM_wdmWmEffect,
                                     ITEM_wdmWmColor, ITEM_wdmWmDensity, ITEM_wdmWmAngle, ITEM_wdmWmFontPoint,
                                     ITEM_wdmWmImage, ITEM_wdmWmFontScale, ITEM_wdmWmPosi, ITEM_wdmWmPosiTile,
                                     ITEM_wdmWmOpaque, ITEM_wdmWmPage}};
    DriverContext *ctx = CtxOpenWithFlags(printer, printer, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
    if (!ctx || !ctx->settings)
        return false;
    ControlDescriptor preview = {};
    preview.controlId = 2039;
    // The descriptor keeps a pointer to data, which therefore has to exist for as long as the
    // descriptor is used for drawing.
    preview.typeData = &data;
    // The paper size agrees with the A4 preview: 4960 x 7016 dots at 600 dpi are about 210 x 297
    // mm, and on 200 x 283 pixels both directions come to about 24.8 dots a pixel.
    const struct { uint16_t item; ItmRaw value; } values[] = {
        {ITEM_ndmFuncSelectWaterMark, 1}, {ITEM_ndmWmKind, 1}, {ITEM_wdmWmColor, 1}, {ITEM_wdmWmDensity, 100},
        {ITEM_wdmWmAngle, 45}, {ITEM_wdmWmFontPoint, 300}, {ITEM_wdmWmEffect, 0}, {ITEM_wdmWmPosi, 0},
        {ITEM_wdmWmPosiTile, 0}, {ITEM_wdmWmOpaque, 0}, {ITEM_wdmWmFontStyle, 0},
        {ITEM_ndmDstPaperWidthDot, 4960}, {ITEM_ndmDstPaperLengthDot, 7016}, {ITEM_ndmDstResolutionW, 600},
    };
    for (const auto &v : values)
        ItmSetRaw(ctx, v.item, v.value);
    ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmWmChar), L"DRAFT");
    ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmWmFontName), L"Tahoma");
    // Two pixels more than the page each way, which leaves room for the black frame; the drawing
    // call gets the page size as w - 2 and h - 2.
    const int w = 202, h = 285;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = w;
    // A negative height makes the bitmap top-down, so bits starts with the top row. At 32 bits a
    // pixel the rows need no padding.
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    uint8_t *bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, (void **)&bits, nullptr, 0);
    bool drawn = false;
    if (dc && bitmap) {
        HGDIOBJ old = SelectObject(dc, bitmap);
        // A new DIB section is all zero, which is black, so the paper has to be whitened first.
        PatBlt(dc, 0, 0, w, h, WHITENESS);
        RECT area = {0, 0, w, h};
        drawn = PrvDrawWatermark(ctx, &preview, w - 2, h - 2, dc, &area) == 1;
        FrameRect(dc, &area, (HBRUSH)GetStockObject(BLACK_BRUSH));
        // GDI may still hold drawing calls in its batch, and the next line reads the pixels
        // straight from memory.
        GdiFlush();
        std::vector<uint8_t> out = ViewEncodePng(ViewPictureFromBgrx(bits, w, h));
        std::wstring path = NovxBinDir() + L"\\..\\mainjob-watermark-preview.png";
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
        DWORD n = 0;
        // From here on drawn also stands for a complete file. If the watermark was not drawn,
        // nothing is written to the file just created.
        drawn = drawn && file != INVALID_HANDLE_VALUE && WriteFile(file, out.data(), (DWORD)out.size(), &n, NULL) &&
                n == out.size();
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
        // A bitmap cannot be deleted while it is selected into a device context, so the old one
        // goes back first.
        SelectObject(dc, old);
    }
    if (bitmap)
        DeleteObject(bitmap);
    if (dc)
        DeleteDC(dc);
    CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
    return drawn;
}

int main()
{
    UcfBindLibrary();
    if (!NovxInstallTestPrinter()) {
        printf("  [FAIL] install driver and printer queue\n");
        return 1;
    }
    NovxPrinter printer;
    NovxSheetRun doc;
    // The picture is tried only if the sheet started. Pages count from 0, so 1 is the second page
    // of this sheet.
    bool ok = NovxStartDocumentSheet(&doc, printer.handle) && Picture(&doc, 1, L"mainjob-preferences", IDOK);
    printf("  [%s] printing-preferences sheet (Basic page) pictured, closed with OK: %s\n", ok ? " OK " : "FAIL",
           doc.answer == IDOK ? "IDOK" : "no IDOK");
    // The output buffer of the document sheet is released here by the caller, after its last use.
    free(doc.out);
    NovxSheetRun dev;
    bool ok2 = NovxStartDeviceSheet(&dev, printer.handle) && Picture(&dev, 0, L"mainjob-properties", IDOK);
    printf("  [%s] printer-properties sheet (Options page) pictured, closed with OK: result %lu\n",
           ok2 ? " OK " : "FAIL", dev.result);
    SysLibraryAttach();
    // Each picture is tried whatever became of the ones before it, and the exit code is 0 only if
    // all three succeeded.
    bool ok3 = WatermarkPicture(printer.handle);
    printf("  [%s] settings preview's watermark pictured (turned by 45 degrees)\n", ok3 ? " OK " : "FAIL");
    return ok && ok2 && ok3 ? 0 : 1;
}
