// Conversions between wide text and 8-bit text of the system code page.
#include "res.h"
#include "mem.h"
#include <string.h>
#include <wchar.h>

void ResAnsiToWide(wchar_t *dest, const char *src, int size)
{
    if (!dest || !src)
        return;
    if (size < 1)
        size = (int)strlen(src) + 1;
    int needed = MultiByteToWideChar(CP_ACP, 0, src, -1, NULL, 0);
    if (needed > 0 && needed <= size) {
        MultiByteToWideChar(CP_ACP, 0, src, -1, dest, size);
    } else if (needed > 0) {
        wchar_t *all = (wchar_t *)MemAllocZero((size_t)needed * sizeof(wchar_t));
        if (all) {
            MultiByteToWideChar(CP_ACP, 0, src, -1, all, needed);
            wmemcpy(dest, all, (size_t)size);
            MemFree(all);
        } else {
            dest[0] = 0;
        }
    } else {
        dest[0] = 0;
    }
    dest[size - 1] = 0;
}

void ResWideToAnsi(char *dest, const wchar_t *src, int size)
{
    if (!dest || !src)
        return;
    if (size <= 0)
        size = (int)wcslen(src) + 1;
    memset(dest, 0, (size_t)size);
    int needed = WideCharToMultiByte(CP_ACP, 0, src, -1, NULL, 0, NULL, NULL);
    if (needed <= 0)
        return;
    if (needed <= size) {
        WideCharToMultiByte(CP_ACP, 0, src, -1, dest, size, NULL, NULL);
        return;
    }
    // Too long: keep what fits in size - 1 bytes without splitting a double-byte character,
    // so the text always ends inside the buffer.
    char *all = (char *)MemAllocZero((size_t)needed);
    if (!all)
        return;
    WideCharToMultiByte(CP_ACP, 0, src, -1, all, needed, NULL, NULL);
    int keep = 0;
    while (keep < size - 1 && all[keep]) {
        int step = IsDBCSLeadByte((BYTE)all[keep]) ? 2 : 1;
        if (keep + step > size - 1)
            break;
        keep += step;
    }
    memcpy(dest, all, (size_t)keep);
    dest[keep] = 0;
    MemFree(all);
}
