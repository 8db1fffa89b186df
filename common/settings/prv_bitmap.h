// Bitmap files that the dialogs and the external API accept.
#pragma once
#include <windows.h>

// Opens the file for reading; 1 with the handle left open when its BITMAPINFOHEADER (at byte
// 14) is the 40-byte one, else 0 with the file closed and the handle null.
int PrvOpenBmpFile(const wchar_t *path, HANDLE *out);
