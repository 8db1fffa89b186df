// Strings of the language resource DLL; their decoration with the current settings is the
// settings layer's (itm_decorate.cpp), reached through the record of upper entry points.
#include "res.h"
#include "sys_upper.h"
#include <string.h>
#include <wchar.h>

void ResLoadString(DriverContext *ctx, uint32_t id, wchar_t *buffer, uint32_t size, int decorate)
{
    if (!buffer || !size)
        return;
    // The DLL's path is built in the scratch text, which may be this buffer: empty it after.
    HMODULE dll = ResLoadLanguageDll(ctx);
    buffer[0] = 0;
    if (!dll)
        return;
    if (LoadStringW(dll, id, buffer, (int)size) <= 0)
        buffer[0] = 0;
    if (!decorate)
        return;
#if NOVX_WITH_UI
    SYS_UPCALL(itmDecorateString, (void)0, ctx, id, buffer, size);
#else
    SYS_UPCALL(itmDecorateStringWithValue, (void)0, ctx, id, buffer, size);
#endif
}

size_t ResCutDbcsText(const char *text, size_t length, size_t limit)
{
    if (length <= limit)
        return length;
    size_t kept = 0;
    while (kept < limit) {
        unsigned char c = (unsigned char)text[kept];
        int lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        size_t step = lead ? 2 : 1;
        if (kept + step > limit)
            break;
        kept += step;
    }
    return kept;
}

void ResDecimalPointToComma(wchar_t *text)
{
    if (!text || !text[0])
        return;
    for (size_t i = wcslen(text); i-- > 0;) {
        if (text[i] == L'(')
            break;
        if (text[i] == L'.')
            text[i] = L',';
    }
}
