// The engine services our engine gives a graphics DLL: surfaces, bitmaps, palettes and the
// code page. Handles are addresses of our own records, checked by a magic word.
#include "eng_internal.h"
#include <string.h>

// Makes the records behind surface and palette handles and keeps a count of those alive. A
// creation function allocates a zeroed record, stamps its magic word and raises this count; the
// matching delete function checks the magic, frees the record and lowers it. A device surface goes
// through EngAssociateSurface before anything is drawn on it, since that sets the device drawing
// looks up. The count changes by interlocked operations, so threads may create and delete at once.
static volatile LONG g_engLive;
static size_t g_engLargestBits;   // bytes of the largest bitmap the engine allocated since asked

LONG EngLiveCount(void) { return g_engLive; }

// Reads the magic through the handle itself, so the handle must be NULL or point to readable
// memory.
EngSurface *EngSurfaceFromHandle(HSURF handle)
{
    EngSurface *s = (EngSurface *)handle;
    return s && s->magic == ENG_SURFACE_MAGIC ? s : NULL;
}

static EngSurface *EngNewSurface(SIZEL size, ULONG format, ULONG type)
{
    // Zeroed memory leaves the bits, device, hooks and owned pointer empty, and the callers fill
    // in just what applies to their type.
    EngSurface *s = (EngSurface *)calloc(1, sizeof(EngSurface));
    if (!s)
        return NULL;
    s->magic = ENG_SURFACE_MAGIC;
    s->so.hsurf = (HSURF)s;
    s->so.sizlBitmap = size;
    s->so.iBitmapFormat = format;
    s->so.iType = (USHORT)type;
    InterlockedIncrement(&g_engLive);
    return s;
}

// The formats here should stay in step with EngBpp in the raster services, which decides what can
// be drawn on.
static ULONG EngBitsPerPixel(ULONG format)
{
    switch (format) {
    case BMF_1BPP: return 1;
    case BMF_4BPP: return 4;
    case BMF_8BPP: return 8;
    case BMF_16BPP: return 16;
    case BMF_24BPP: return 24;
    case BMF_32BPP: return 32;
    default: return 0;
    }
}

NOVXENG_API HBITMAP APIENTRY EngCreateBitmap(SIZEL size, LONG width, ULONG format, FLONG flags, PVOID bits)
{
    ULONG bpp = EngBitsPerPixel(format);
    if (!bpp || size.cx <= 0 || size.cy <= 0)
        return NULL;
    // Rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, which round up to 8 words or
    // 32 bytes. The caller's width can raise this but not lower it.
    LONG stride = ((size.cx * (LONG)bpp + 31) / 32) * 4;
    if (width > stride)
        stride = width;
    EngSurface *s = EngNewSurface(size, format, STYPE_BITMAP);
    if (!s)
        return NULL;
    size_t bytes = (size_t)stride * (size_t)size.cy;
    if (bits) {
        // The caller keeps ownership of its bits and must keep them alive as long as the surface;
        // owned stays NULL, so deleting frees nothing of theirs.
        s->so.pvBits = bits;
    } else {
        s->owned = (BYTE *)calloc(1, bytes);
        if (!s->owned) {
            // Deleting the half-made surface also takes back the live count that EngNewSurface
            // added.
            EngDeleteSurface((HSURF)s);
            return NULL;
        }
        if (bytes > g_engLargestBits)
            g_engLargestBits = bytes;
        s->so.pvBits = s->owned;
    }
    s->so.cjBits = (ULONG)bytes;
    s->so.fjBitmap = (USHORT)(flags & BMF_TOPDOWN);
    if (flags & BMF_TOPDOWN) {
        s->so.pvScan0 = s->so.pvBits;
        s->so.lDelta = stride;
    } else {
        // Bottom-up: the top row is stored last, and the step to the next row is negative. With 3
        // rows of 32 bytes, pvScan0 is at offset 64 and row 2 at offset 0.
        s->so.pvScan0 = (BYTE *)s->so.pvBits + bytes - stride;
        s->so.lDelta = -stride;
    }
    return (HBITMAP)s;
}

// No pixel memory is attached, so the raster services cannot draw here directly and the driver's
// hooks have to.
NOVXENG_API HSURF APIENTRY EngCreateDeviceSurface(DHSURF dhsurf, SIZEL size, ULONG format)
{
    EngSurface *s = EngNewSurface(size, format, STYPE_DEVICE);
    if (s)
        s->so.dhsurf = dhsurf;
    return (HSURF)s;
}

NOVXENG_API BOOL APIENTRY EngAssociateSurface(HSURF handle, HDEV hdev, FLONG hooks)
{
    EngSurface *s = EngSurfaceFromHandle(handle);
    EngDevice *dev = EngDeviceFromHandle(hdev);
    if (!s || !dev)
        return FALSE;
    // The path and stretch services find the driver through this handle; until it is set they have
    // no device to call.
    s->so.hdev = hdev;
    s->so.dhpdev = dev->pdev;
    s->hooks = hooks;
    return TRUE;
}

NOVXENG_API BOOL APIENTRY EngMarkBandingSurface(HSURF handle)
{
    EngSurface *s = EngSurfaceFromHandle(handle);
    if (!s)
        return FALSE;
    s->banding = 1;
    return TRUE;
}

NOVXENG_API BOOL APIENTRY EngDeleteSurface(HSURF handle)
{
    EngSurface *s = EngSurfaceFromHandle(handle);
    if (!s)
        return FALSE;
    s->magic = 0;
    free(s->owned);
    free(s);
    InterlockedDecrement(&g_engLive);
    return TRUE;
}

NOVXENG_API SURFOBJ *APIENTRY EngLockSurface(HSURF handle)
{
    EngSurface *s = EngSurfaceFromHandle(handle);
    // The pointer leads into the record itself and no lock is counted, so it holds until
    // EngDeleteSurface, and unlocking has nothing to undo.
    return s ? &s->so : NULL;
}

NOVXENG_API VOID APIENTRY EngUnlockSurface(SURFOBJ *) {}

// Entries have a fixed size, so a palette is one allocation. For modes other than PAL_INDEXED,
// count stays 0.
struct EngPalette {
    uint32_t magic;
    ULONG mode;
    ULONG count;
    ULONG entries[256];
};
#define ENG_PALETTE_MAGIC 0x50414C45u

NOVXENG_API HPALETTE APIENTRY EngCreatePalette(ULONG mode, ULONG count, ULONG *colors, FLONG, FLONG, FLONG)
{
    // These limits protect the copy into the 256 fixed entries. Other modes ignore the colours, so
    // they may be NULL.
    if (mode == PAL_INDEXED && (!colors || count == 0 || count > 256))
        return NULL;
    EngPalette *p = (EngPalette *)calloc(1, sizeof(EngPalette));
    if (!p)
        return NULL;
    p->magic = ENG_PALETTE_MAGIC;
    p->mode = mode;
    if (mode == PAL_INDEXED) {
        p->count = count;
        memcpy(p->entries, colors, count * sizeof(ULONG));
    }
    InterlockedIncrement(&g_engLive);
    return (HPALETTE)p;
}

NOVXENG_API BOOL APIENTRY EngDeletePalette(HPALETTE palette)
{
    EngPalette *p = (EngPalette *)palette;
    if (!p || p->magic != ENG_PALETTE_MAGIC)
        return FALSE;
    p->magic = 0;
    free(p);
    InterlockedDecrement(&g_engLive);
    return TRUE;
}

// Returns the mode, or 0 for a bad handle, and copies as many entries as both the palette and the
// buffer hold. A NULL buffer asks for the mode alone.
NOVXENG_API ULONG NovxEngGetPaletteMode(HPALETTE palette, ULONG *entries, ULONG maxEntries)
{
    EngPalette *p = (EngPalette *)palette;
    if (!p || p->magic != ENG_PALETTE_MAGIC)
        return 0;
    for (ULONG i = 0; entries && i < p->count && i < maxEntries; i++)
        entries[i] = p->entries[i];
    return p->mode;
}

// Tests may pretend another ANSI code page (NOVXENG_ANSI_CP).
NOVXENG_API VOID APIENTRY EngGetCurrentCodePage(PUSHORT oem, PUSHORT ansi)
{
    if (oem)
        *oem = (USHORT)GetOEMCP();
    if (ansi) {
        wchar_t value[16];
        // The call returns 0 when the variable is unset and the needed size when the buffer is too
        // small, so just 1 to 15 characters count as a value; otherwise the system's code page is
        // used.
        DWORD n = GetEnvironmentVariableW(L"NOVXENG_ANSI_CP", value, 16);
        *ansi = (USHORT)(n && n < 16 ? _wtoi(value) : GetACP());
    }
}

NOVXENG_API LONG NovxEngLiveObjects(void) { return EngLiveCount(); }

// Reading also resets the figure, so each call covers the bitmaps allocated since the previous
// one.
NOVXENG_API SIZE_T NovxEngTakeLargestBitmap(void)
{
    size_t largest = g_engLargestBits;
    g_engLargestBits = 0;
    return largest;
}
