// Colour adjustment of pictures, the shared palette of palette displays, and the version of the
// common controls.
#include "prv_draw.h"
#include "ctx_types.h"
#include <shlwapi.h>

// Adjusts colours by six settings of the work area, for which 50 is neutral, and manages a
// 256-entry palette for palette displays. A palette is used in a fixed order: set entries by
// index, call PrvSharedPalette with -1 to create and realise it, then hand the returned palette to
// PrvSharedPaletteDone. Entries are kept per thread, while the answer whether the display is
// palette-based is found once and kept for the process.
static int32_t PrvClamp(int32_t v)
{
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

// Stretches a colour difference (or luminance) by k/128 toward 255 above 128, toward 0 below.
static int32_t PrvStretch(int32_t v, int32_t k)
{
    // With k = 0 the value is unchanged. v = 200, k = 75 gives (53 * 200 + 255 * 75) / 128 = 232;
    // v = 100, k = -64 gives 50. Negative differences take the second form: -40 with k = 64
    // becomes -60.
    return v > 128 ? ((128 - k) * v + 255 * k) / 128 : (k + 128) * v / 128;
}

COLORREF PrvAdjustColor(DriverContext *ctx, COLORREF colour, int grey)
{
    if (!ctx || !ctx->work)
        return colour;
    const int32_t *q = ctx->work->colourParams;
    if (q[0] == 50 && q[1] == 50 && q[2] == 50 && q[3] == 50 && q[4] == 50 && q[5] == 50)
        return colour;
    int32_t r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    int32_t y = (30 * r + 59 * g + 11 * b) / 100;
    if (q[0] != 50 || q[2] != 50) {
        int32_t dr = r - y, db = b - y;
        if (q[0] != 50)
            y = PrvStretch(y, 3 * (q[0] - 50) / 2);
        if (q[2] != 50) {
            int32_t k = 3 * (q[2] - 50) / 2;
            dr = PrvStretch(dr, k);
            db = PrvStretch(db, k);
        }
        r = y + dr;
        // Solves the luminance formula for green, so that new red and blue differences leave the
        // luminance at y: 30 * dr + 59 * dg + 11 * db = 0.
        g = y - 30 * dr / 59 - 11 * db / 59;
        b = y + db;
        r = r < 0 ? 0 : r;
        g = g < 0 ? 0 : g;
        b = b < 0 ? 0 : b;
    }
    if (grey) {
        r = g = b = y;
    } else {
        r += q[3] - 50;
        g += q[4] - 50;
        b += q[5] - 50;
    }
    if (q[1] != 50) {
        // Contrast around 128, which stays in place. A setting of 80 gives c = 130 and m = 316, so
        // 128 becomes 158 - 30 = 128 and 200 becomes 246 - 30 = 216.
        int32_t c = q[1] + 50, m = 2 * c + 56;
        r = m * r / 256 + 100 - c;
        g = m * g / 256 + 100 - c;
        b = m * b / 256 + 100 - c;
    }
    return RGB(PrvClamp(r), PrvClamp(g), PrvClamp(b));
}

// The palette's entries are filled and realised within one drawing call; each thread (each
// sheet runs on its own) has its own block, so two sheets of one process never mix entries.
struct PrvPaletteBlock {
    WORD version;
    WORD count;
    PALETTEENTRY entries[256];
};
static thread_local PrvPaletteBlock t_palette;
// -1 until the first question, then 0 or 1.
static volatile LONG g_paletteDisplay = -1;

static int PrvIsPaletteDisplay(void)
{
    if (g_paletteDisplay < 0) {
        LONG answer = 0;
        HDC display = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
        if (display) {
            answer = GetNearestColor(display, 0xFF3333) != 0xFF3333 ? 1 : 0;
            DeleteDC(display);
        }
        // Only the first answer is stored; a thread that finishes later keeps to it.
        InterlockedCompareExchange(&g_paletteDisplay, answer, -1);
    }
    return g_paletteDisplay == 1;
}

LONG_PTR PrvSharedPalette(HDC dc, int index, COLORREF colour)
{
    int palette = PrvIsPaletteDisplay();
    if (!dc)
        return palette;
    if (!palette)
        return 0;
    t_palette.version = 0x300;
    t_palette.count = 256;
    if (index >= 0 && index <= 255) {
        PALETTEENTRY &e = t_palette.entries[index];
        e.peRed = GetRValue(colour);
        e.peGreen = GetGValue(colour);
        e.peBlue = GetBValue(colour);
        e.peFlags = 0;
        return 0;
    }
    if (index != -1)
        return 0;
    // The block starts with version, count and entries in the order of LOGPALETTE, which this cast
    // relies on.
    HPALETTE made = CreatePalette((LOGPALETTE *)&t_palette);
    if (!made)
        return 0;
    HPALETTE previous = SelectPalette(dc, made, FALSE);
    RealizePalette(dc);
    return (LONG_PTR)previous;
}

void PrvSharedPaletteDone(HDC dc, HPALETTE previous)
{
    if (!dc || !previous)
        return;
    // Selecting the old palette back returns the created one, which may be deleted only once no DC
    // holds it.
    HPALETTE made = SelectPalette(dc, previous, FALSE);
    if (made && made != previous)
        DeleteObject(made);
}

uint32_t PrvCommonControlsVersion(void)
{
    HMODULE dll = LoadLibraryW(L"comctl32.dll");
    if (!dll)
        return 0;
    uint32_t version = 0;
    DLLGETVERSIONPROC get = (DLLGETVERSIONPROC)(void *)GetProcAddress(dll, "DllGetVersion");
    DLLVERSIONINFO info = {};
    info.cbSize = 20;
    // Version 5.82 gives 582. A DLL without DllGetVersion leaves 0.
    if (get && SUCCEEDED(get(&info)))
        version = info.dwMajorVersion * 100 + info.dwMinorVersion;
    FreeLibrary(dll);
    return version;
}
