// Text of the edit boxes: line breaks in their shown and stored forms, and a text cut to what its
// item holds.
#include "ctl_text.h"
#include "itm_access.h"
#include <string.h>

void CtlBreaksToStored(wchar_t *text)
{
    wchar_t *out = text;
    for (const wchar_t *p = text; *p; p++) {
        if (p[0] == L'\r' && p[1] == L'\n') {
            *out++ = L'\\';
            *out++ = L'n';
            p++;
        } else {
            *out++ = *p;
        }
    }
    *out = 0;
}

void CtlBreaksToShown(const wchar_t *text, wchar_t *out, size_t size)
{
    size_t n = 0;
    for (const wchar_t *p = text; *p && n + 1 < size; p++) {
        if (p[0] == L'\\' && p[1] == L'n') {
            if (n + 2 >= size)
                break;
            out[n++] = L'\r';
            out[n++] = L'\n';
            p++;
        } else {
            out[n++] = *p;
        }
    }
    out[n] = 0;
}

uint32_t CtlItemTextRoom(const ItemRecord *rec)
{
    uint32_t size = ITM_SIZE(rec->storage);
    uint32_t type = ITM_TYPE(rec->storage);
    uint32_t room = ITM_IS_WTEXT_TYPE(type) ? size / 2 : size;
    return room ? room - 1 : 0;
}

void CtlFitTextToItem(const ItemRecord *rec, wchar_t *text, size_t size)
{
    uint32_t type = ITM_TYPE(rec->storage);
    uint32_t room = CtlItemTextRoom(rec);
    size_t n = wcslen(text);
    if (n > room)
        n = room;
    if (ITM_IS_TEXT8_TYPE(type) && room < CTL_FIT_BYTES) {
        while (n > 0 && WideCharToMultiByte(CP_ACP, 0, text, (int)n, nullptr, 0, nullptr, nullptr) > (int)room)
            n--;
        // What the 8-bit form reads back as: characters outside the code page change.
        char bytes[CTL_FIT_BYTES];
        int got = n ? WideCharToMultiByte(CP_ACP, 0, text, (int)n, bytes, (int)sizeof bytes - 1, nullptr, nullptr) : 0;
        int back = got > 0 ? MultiByteToWideChar(CP_ACP, 0, bytes, got, text, (int)size - 1) : 0;
        text[back > 0 ? back : 0] = 0;
        return;
    }
    text[n] = 0;
}

