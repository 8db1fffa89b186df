// The default face of the fonts the interface offers (header and footer, copy protection).
#include "stg.h"
#include "res.h"
#include <wchar.h>

int StgGetDefaultFontName(DriverContext *ctx, wchar_t *buffer, size_t chars)
{
    // The Japanese face is kept as UTF-16 so that it does not depend on the source's code page.
    static const wchar_t kJapaneseFace[] = L"\xFF2D\xFF33 \xFF30\x30B4\x30B7\x30C3\x30AF";
    static const wchar_t kFace[] = L"Arial";
    if (!buffer || !chars)
        return 0;
    const wchar_t *face = ctx && ResIsJapanese(ctx) ? kJapaneseFace : kFace;
    if (wcslen(face) >= chars) {
        buffer[0] = 0;
        return 0;
    }
    wcscpy(buffer, face);
    return 1;
}
