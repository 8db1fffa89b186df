// Bitmap files chosen by the user (stamps, overlays): read into a device-dependent bitmap of
// the display. The file comes from outside, so every size in its headers is checked against
// the file's own length before anything is allocated or read.
#include "prv_bitmap.h"
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

// Turns a .bmp file into a display bitmap with one open handle: the first 54 bytes are read and
// checked, then the info header with its colour table and the rows are read from the offsets the
// check worked out. PrvCheckBmpLayout does the arithmetic without touching the file, and
// PrvLoadBmpFile sizes its buffers only from the layout that fills. The loader seeks before each
// read, because the opener has already moved the file pointer. It owns the handle and both buffers
// until its single exit.
#define PRV_FILE_CHUNK 16384u
// Far above any picture a page shows; keeps a hostile header from asking for gigabytes.
#define PRV_BMP_MAX_BYTES (64u << 20)
#define PRV_BMP_MAX_SIDE 32767

int PrvReadFileChunks(HANDLE file, void *block, uint32_t count)
{
    if (!file || file == INVALID_HANDLE_VALUE || (!block && count))
        return 0;
    BYTE *to = (BYTE *)block;
    while (count) {
        // A count of 40000 goes as 16384, 16384 and 7232 bytes. A piece that comes back short
        // means the file ended early and fails the whole read.
        DWORD piece = count < PRV_FILE_CHUNK ? count : PRV_FILE_CHUNK;
        DWORD got = 0;
        if (!ReadFile(file, to, piece, &got, nullptr) || got != piece)
            return 0;
        to += got;
        count -= got;
    }
    return 1;
}

static uint32_t PrvLe32(const BYTE *p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

static int PrvSeek(HANDLE file, uint32_t offset)
{
    LARGE_INTEGER at;
    at.QuadPart = offset;
    return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) ? 1 : 0;
}

int PrvCheckBmpLayout(const BYTE *head, uint64_t fileSize, PrvBmpLayout *out)
{
    if (!head || !out)
        return 0;
    memset(out, 0, sizeof *out);
    if (head[0] != 'B' || head[1] != 'M' || PrvLe32(head + 14) != sizeof(BITMAPINFOHEADER))
        return 0;
    BITMAPINFOHEADER info;
    // Copied out because byte 14 of the buffer need not be aligned for the structure.
    memcpy(&info, head + 14, sizeof info);
    uint16_t bits = info.biBitCount;
    if (info.biPlanes != 1 || (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return 0;
    // Only plain rows: the image size is computed from the rows, never taken from the file.
    if (info.biCompression != BI_RGB)
        return 0;
    int64_t width = info.biWidth, height = info.biHeight;
    if (width <= 0 || width > PRV_BMP_MAX_SIDE || height == 0 || height < -PRV_BMP_MAX_SIDE ||
        height > PRV_BMP_MAX_SIDE)
        return 0;
    uint64_t rows = (uint64_t)(height < 0 ? -height : height);
    // Rows are padded to whole 32-bit words: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 =
    // 8 words, so 32 bytes.
    uint64_t stride = (((uint64_t)width * bits + 31) / 32) * 4;
    uint64_t image = stride * rows;
    uint32_t colours = 0;
    if (bits <= 8) {
        uint32_t most = 1u << bits;
        // A count of 0 stands for the full table, 256 entries at 8 bits.
        colours = info.biClrUsed ? info.biClrUsed : most;
        if (colours > most)
            return 0;
    } else if (info.biClrUsed > 256) {
        return 0;
    }
    uint64_t headerBytes = sizeof(BITMAPINFOHEADER) + 4ull * colours;
    uint64_t paletteEnd = 14 + headerBytes;
    // A colour table after a deeper bitmap's header is skipped with the bits' offset.
    uint64_t minBits = bits <= 8 ? paletteEnd : 14 + sizeof(BITMAPINFOHEADER) + 4ull * info.biClrUsed;
    uint32_t offBits = PrvLe32(head + 10);
    uint64_t bitsAt = offBits ? offBits : minBits;
    // The offset is compared with the file size before the subtraction, which could otherwise
    // wrap. A 100 x 100 picture of 8 bits with a full table has its rows at 14 + 40 + 1024 = 1078
    // and needs 11078 bytes.
    if (bitsAt < minBits || image == 0 || image > PRV_BMP_MAX_BYTES || paletteEnd > fileSize ||
        bitsAt > fileSize || image > fileSize - bitsAt)
        return 0;
    out->width = (int32_t)width;
    out->height = (int32_t)height;
    out->bitCount = bits;
    out->colours = colours;
    out->headerBytes = (uint32_t)headerBytes;
    out->bitsOffset = (uint32_t)bitsAt;
    out->imageBytes = (uint32_t)image;
    return 1;
}

HBITMAP PrvLoadBmpFile(const wchar_t *path, int32_t *width, int32_t *height)
{
    if (width)
        *width = 0;
    if (height)
        *height = 0;
    HANDLE file = nullptr;
    if (!PrvOpenBmpFile(path, &file))
        return nullptr;
    HBITMAP bitmap = nullptr;
    BITMAPINFO *header = nullptr;
    void *bits = nullptr;
    LARGE_INTEGER size = {};
    BYTE head[14 + sizeof(BITMAPINFOHEADER)];
    PrvBmpLayout layout;
    if (GetFileSizeEx(file, &size) && PrvSeek(file, 0) && PrvReadFileChunks(file, head, sizeof head) &&
        PrvCheckBmpLayout(head, (uint64_t)size.QuadPart, &layout)) {
        header = (BITMAPINFO *)calloc(1, layout.headerBytes);
        bits = calloc(1, layout.imageBytes);
        if (header && bits && PrvSeek(file, 14) && PrvReadFileChunks(file, header, layout.headerBytes) &&
            PrvSeek(file, layout.bitsOffset) && PrvReadFileChunks(file, bits, layout.imageBytes)) {
            header->bmiHeader.biSizeImage = layout.imageBytes;
            // Must match the entries really in the buffer; above 8 bits that is 0, as no table was
            // read.
            header->bmiHeader.biClrUsed = layout.colours;
            HDC display = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
            if (display) {
                bitmap = CreateDIBitmap(display, &header->bmiHeader, CBM_INIT, bits, header, DIB_RGB_COLORS);
                DeleteDC(display);
            }
            if (bitmap) {
                if (width)
                    *width = layout.width;
                if (height)
                    *height = layout.height < 0 ? -layout.height : layout.height;
            }
        }
    }
    // Reached by failures too: both pointers start as null, which free accepts.
    free(bits);
    free(header);
    CloseHandle(file);
    return bitmap;
}
