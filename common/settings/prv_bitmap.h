// Bitmap files that the dialogs and the external API accept.
#pragma once
#include <windows.h>
#include <stdint.h>

// Opens the file for reading; 1 with the handle left open when its BITMAPINFOHEADER (at byte
// 14) is the 40-byte one, else 0 with the file closed and the handle null.
int PrvOpenBmpFile(const wchar_t *path, HANDLE *out);

// What a checked .bmp file holds: sizes from its headers, every one inside the file.
struct PrvBmpLayout {
    int32_t width;
    int32_t height;          // negative: rows stored top down
    uint16_t bitCount;
    uint32_t colours;        // entries of the colour table read with the header
    uint32_t headerBytes;    // info header and colour table, read from byte 14
    uint32_t bitsOffset;     // where the rows start: bfOffBits, or right after the colour table
    uint32_t imageBytes;     // computed from width, height and bit count
};

// Interface build only (*_ui.cpp).
// Checks the file header and info header (the first 54 bytes) against the file size: plain
// rows of 1 to 32 bits, a colour table within 2^bits entries, rows and colour table inside the
// file. 1 with the layout filled, else 0.
int PrvCheckBmpLayout(const BYTE *head, uint64_t fileSize, PrvBmpLayout *out);
// Reads count bytes in pieces of 16384; 1 when all of them were read.
int PrvReadFileChunks(HANDLE file, void *block, uint32_t count);
// A device-dependent bitmap of the display from a checked .bmp file (wide path); null for a
// file that cannot be opened, read or that its own headers contradict.
HBITMAP PrvLoadBmpFile(const wchar_t *path, int32_t *width, int32_t *height);
