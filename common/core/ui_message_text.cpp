// Texts of the driver's message boxes: prefix, body formatted with its arguments, suffix.
#include "ui_message.h"
#include "sys.h"
#include "ctx_types.h"
#include "mem.h"
#include "path.h"
#include "res.h"
#include <stdio.h>
#include <wchar.h>

// Builds the text and caption of a message box from resource strings. UiBuildMessage sizes one
// buffer for all the pieces, loads the body, has UiFormatBody fill in its arguments and joins
// prefix, body and suffix through Append. Nothing is kept between calls, and the finished text
// passes to the caller.
static const wchar_t kBreaks[] = L"\r\n\r\n";

// Adds n characters at *at, cut to the room left, and keeps out terminated. With size 8 and *at 5,
// a text of 4 is cut to 2: *at becomes 7, out[7] is the terminator, and later calls add nothing.
static void Append(wchar_t *out, size_t size, size_t *at, const wchar_t *text, size_t n)
{
    if (*at + 1 >= size)
        return;
    if (n > size - 1 - *at)
        n = size - 1 - *at;
    wmemcpy(out + *at, text, n);
    *at += n;
    out[*at] = 0;
}

void UiFormatBody(wchar_t *out, size_t size, const wchar_t *format, uint16_t kind, const void *args,
                  uint16_t count)
{
    if (!out || !size)
        return;
    out[0] = 0;
    if (!format)
        return;
    size_t at = 0;
    uint16_t used = 0;
    // A count outside 1 to 8 falls back to one number, so no more than the first array element is
    // read.
    if (kind == UI_ARGS_NUMBERS && (count < 1 || count > 8))
        count = 1;
    for (const wchar_t *p = format; *p;) {
        if (p[0] != L'%') {
            Append(out, size, &at, p++, 1);
            continue;
        }
        if (p[1] == L'%') {
            Append(out, size, &at, L"%", 1);
            p += 2;
            continue;
        }
        // %[l|h]{s,d,u,x}
        const wchar_t *q = p + 1;
        // Length prefixes are skipped because the argument kind alone decides what is read: %ld
        // still takes one 16-bit number.
        while (*q == L'l' || *q == L'h')
            q++;
        wchar_t conv = *q;
        wchar_t piece[16];
        const wchar_t *text = NULL;
        // The string fills only the first %s; a second one stays in the text, which bounds the
        // body at format plus one argument.
        if ((conv == L's' || conv == L'S') && kind == UI_ARGS_STRING && used == 0 && args) {
            text = (const wchar_t *)args;
            used++;
        } else if ((conv == L'd' || conv == L'u' || conv == L'x' || conv == L'X') && kind == UI_ARGS_NUMBERS
                   && used < count && args) {
            // Numbers are unsigned 16-bit, so %d prints 65535 and not -1.
            unsigned value = ((const uint16_t *)args)[used++];
            swprintf(piece, 16, conv == L'x' ? L"%x" : conv == L'X' ? L"%X" : L"%u", value);
            text = piece;
        }
        if (!text) { // not ours to fill: left as it stands
            // Widths are not parsed: for "%5d" this copies "%5" and the d follows as plain text.
            // When the format ends inside a conversion, p stops on the terminator and not past it.
            Append(out, size, &at, p, (size_t)(q - p) + (conv ? 1 : 0));
            p = conv ? q + 1 : q;
            continue;
        }
        Append(out, size, &at, text, wcslen(text));
        p = q + 1;
    }
}

int UiBuildMessage(DriverContext *ctx, const MessageRequest *request, wchar_t **text,
                   wchar_t caption[UI_CAPTION_CHARS])
{
    if (!request || !text || !caption || !ctx || !ctx->work)
        return 0;
    *text = NULL;
    // Arguments without a kind are refused, since their size could not be told.
    if (request->args && request->argKind == 0)
        return 0;
    if (request->argKind == UI_ARGS_NUMBERS && request->numberCount == 0)
        return 0;
    // Every piece counted: prefix and suffix with their line breaks, the formatted body.
    size_t prefix = request->prefix ? wcslen(request->prefix) : 0;
    size_t suffix = request->suffix ? wcslen(request->suffix) : 0;
    size_t argChars = 0;
    if (request->args)
        argChars = request->argKind == UI_ARGS_STRING ? wcslen((const wchar_t *)request->args) + 1
                                                      : (size_t)8 * 16;
    // Room for the longest format plus its argument: the whole string, or 16 characters for each
    // of up to 8 numbers.
    size_t bodyChars = UI_BODY_CHARS + 1 + argChars;
    size_t total = prefix + 4 + bodyChars + 4 + suffix + 4 + 1;
    wchar_t *out = (wchar_t *)MemAllocZero(total * sizeof(wchar_t));
    wchar_t *format = (wchar_t *)MemAllocZero((UI_BODY_CHARS + 1) * sizeof(wchar_t));
    wchar_t *body = (wchar_t *)MemAllocZero(bodyChars * sizeof(wchar_t));
    if (!out || !format || !body) {
        MemFree(out);
        MemFree(format);
        MemFree(body);
        return 0;
    }
    caption[0] = 0;
    if (request->captionId)
        ResLoadString(ctx, request->captionId, caption, UI_CAPTION_CHARS, 0);
    else
        wcsncpy(caption, SysGetPrinterName(ctx), UI_CAPTION_CHARS - 1);
    // wcsncpy writes no terminator when the name fills its 260 characters.
    caption[UI_CAPTION_CHARS - 1] = 0;

    size_t at = 0;
    if (request->prefix) {
        Append(out, total, &at, request->prefix, prefix);
        Append(out, total, &at, kBreaks, 4);
    }
    ResLoadString(ctx, request->bodyId, format, UI_BODY_CHARS + 1, 0);
    // Without arguments the format is copied unparsed, so even %% stays doubled.
    if (request->args)
        UiFormatBody(body, bodyChars, format, request->argKind, request->args, request->numberCount);
    else
        wcscpy(body, format);
    Append(out, total, &at, body, wcslen(body));
    if (request->suffix) {
        Append(out, total, &at, kBreaks, 4);
        Append(out, total, &at, request->suffix, suffix);
        Append(out, total, &at, kBreaks, 4);
    }
    MemFree(format);
    MemFree(body);
    *text = out;
    return 1;
}
