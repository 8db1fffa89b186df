// The small text formatter of the print-time check's error texts.
#include "fmt_message.h"
#include <stdarg.h>
#include <stdio.h>
#include <wchar.h>

// One pass over the format sends literal characters and expanded arguments through a single output
// routine, which stores what fits and counts everything it is given. The stored part is terminated
// at the end, so a short buffer gives cut text together with the full length.
#define FMT_RESOURCE_CHARS 256

struct FmtOut {
    wchar_t *buffer;
    int chars;
    int written;
    DWORD needed;
};

// One place stays free for the terminator: with chars 3, "a%d" and 12 store "a1", while needed
// reaches 3 and lengthOut receives 4.
static void FmtPut(FmtOut *o, const wchar_t *text, size_t n)
{
    for (size_t i = 0; i < n; i++) {
        if (o->written + 1 < o->chars)
            o->buffer[o->written++] = text[i];
        o->needed++;
    }
}

int FmtMessage(HMODULE module, wchar_t *buffer, int chars, DWORD *lengthOut, const wchar_t *format, ...)
{
    if (!buffer || chars < 1 || !format) {
        if (lengthOut)
            *lengthOut = 0;
        return 0;
    }
    FmtOut o = {buffer, chars, 0, 0};
    va_list args;
    va_start(args, format);
    wchar_t piece[FMT_RESOURCE_CHARS + 1];
    for (const wchar_t *p = format; *p; p++) {
        if (!lengthOut && o.written + 1 >= o.chars)
            break;
        // A "%" that ends the format is copied as it stands, so p never steps past the terminator.
        if (*p != L'%' || !p[1]) {
            FmtPut(&o, p, 1);
            continue;
        }
        wchar_t kind = *++p;
        piece[0] = 0;
        switch (kind) {
        case L'!': {
            UINT id = va_arg(args, UINT);
            // A string that cannot be loaded expands to nothing, but its argument has been taken
            // and the later ones stay in step.
            if (!module || LoadStringW(module, id, piece, FMT_RESOURCE_CHARS + 1) <= 0)
                piece[0] = 0;
            break;
        }
        case L's': {
            const wchar_t *s = va_arg(args, const wchar_t *);
            // Strings go straight to the output, so the size of piece does not limit them.
            FmtPut(&o, s ? s : L" ", s ? wcslen(s) : 1);
            continue;
        }
        case L'c': piece[0] = (wchar_t)va_arg(args, int); piece[1] = 0; break;
        case L'd': swprintf(piece, FMT_RESOURCE_CHARS, L"%ld", (long)va_arg(args, int)); break;
        case L'u': swprintf(piece, FMT_RESOURCE_CHARS, L"%lu", (unsigned long)va_arg(args, unsigned)); break;
        case L'x': swprintf(piece, FMT_RESOURCE_CHARS, L"%lx", (unsigned long)va_arg(args, unsigned)); break;
        case L'X': swprintf(piece, FMT_RESOURCE_CHARS, L"%lX", (unsigned long)va_arg(args, unsigned)); break;
        default: piece[0] = kind; piece[1] = 0; break;
        }
        FmtPut(&o, piece, wcslen(piece));
    }
    va_end(args);
    buffer[o.written] = 0;
    if (lengthOut)
        *lengthOut = o.needed + 1;
    return o.written;
}
