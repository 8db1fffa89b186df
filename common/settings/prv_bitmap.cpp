// Bitmap files that the dialogs and the external API accept.
#include "prv_bitmap.h"
#include <stdint.h>

// Opens a bitmap for shared reading and hands over the handle only when the size field of its info
// header is the expected one; a refused file is closed here.
int PrvOpenBmpFile(const wchar_t *path, HANDLE *out)
{
    if (out)
        *out = nullptr;
    if (!path || !out)
        return 0;
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    BYTE head[18] = {};
    DWORD got = 0;
    // Stays 0 after a failed or short read, so a file under 18 bytes fails the size test below.
    uint32_t infoSize = 0;
    if (ReadFile(file, head, sizeof head, &got, nullptr) && got == sizeof head)
        infoSize = (uint32_t)head[14] | (uint32_t)head[15] << 8 | (uint32_t)head[16] << 16
                   | (uint32_t)head[17] << 24;
    if (infoSize != sizeof(BITMAPINFOHEADER)) {
        CloseHandle(file);
        return 0;
    }
    *out = file;
    return 1;
}
