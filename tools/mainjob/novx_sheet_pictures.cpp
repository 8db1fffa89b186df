// Pictures of the printing-preferences and printer-properties sheets, as a user sees them:
// opens each sheet on the queue, shows a page, writes the window to a PNG file in the build
// folder and closes the sheet again.
#include "novx_setup.h"
#include "view_job.h"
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
    if (!read || size < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER))
        return false;
    const BITMAPFILEHEADER *fh = (const BITMAPFILEHEADER *)data.data();
    const BITMAPINFOHEADER *ih = (const BITMAPINFOHEADER *)(data.data() + sizeof *fh);
    ViewPicture pic;
    pic.width = ih->biWidth;
    pic.height = ih->biHeight;
    size_t stride = ((size_t)pic.width * 3 + 3) & ~(size_t)3;
    if (fh->bfOffBits + stride * (size_t)pic.height > size)
        return false;
    pic.rgb.resize((size_t)pic.width * pic.height * 3);
    for (int y = 0; y < pic.height; y++) {
        const uint8_t *src = data.data() + fh->bfOffBits + stride * (size_t)(pic.height - 1 - y);
        uint8_t *dst = pic.rgb.data() + (size_t)y * pic.width * 3;
        for (int x = 0; x < pic.width; x++) {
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
    DeleteFileW(bmp.c_str());
    return written;
}

static bool Picture(NovxSheetRun *run, int page, const wchar_t *file, int button)
{
    HWND sheet = NovxWaitForSheet();
    if (!sheet)
        return false;
    NovxSelectSheetPage(sheet, page);
    Sleep(300);
    std::wstring path = NovxBinDir() + L"\\..\\" + file;
    bool saved = NovxSaveWindowBmp(sheet, path + L".bmp") && BmpToPng(path + L".bmp", path + L".png");
    NovxPressSheetButton(sheet, button);
    return NovxFinishSheet(run) && saved;
}

int main()
{
    if (!NovxInstallTestPrinter()) {
        printf("  [FAIL] install driver and printer queue\n");
        return 1;
    }
    NovxPrinter printer;
    NovxSheetRun doc;
    bool ok = NovxStartDocumentSheet(&doc, printer.handle) && Picture(&doc, 1, L"mainjob-preferences", IDOK);
    printf("  [%s] printing-preferences sheet (Basic page) pictured, closed with OK: %s\n", ok ? " OK " : "FAIL",
           doc.answer == IDOK ? "IDOK" : "no IDOK");
    free(doc.out);
    NovxSheetRun dev;
    bool ok2 = NovxStartDeviceSheet(&dev, printer.handle) && Picture(&dev, 0, L"mainjob-properties", IDOK);
    printf("  [%s] printer-properties sheet (Options page) pictured, closed with OK: result %lu\n",
           ok2 ? " OK " : "FAIL", dev.result);
    return ok && ok2 ? 0 : 1;
}
