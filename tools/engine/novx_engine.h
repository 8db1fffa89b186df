// A DDI engine of our own: what GDI does for a printer graphics DLL, for hosts whose GDI does
// not load one (Wine). It loads the queue's graphics DLL, enables its PDEV and surface, runs
// documents, pages and bands through its hooks, and exports the engine services (Eng*) that
// the graphics DLL binds at run time.
#pragma once
#include <windows.h>
#include <winddi.h>

// Exported by name through novxeng.def.
#define NOVXENG_API extern "C"

struct NovxEngDevice;

// A device context on a printer: the queue's graphics DLL loaded from its driver path,
// DrvEnableDriver, DrvEnablePDEV with the device mode (may be null), DrvCompletePDEV and
// DrvEnableSurface. Null on failure (the last error tells why).
NOVXENG_API NovxEngDevice *NovxEngOpen(const wchar_t *printerName, const DEVMODEW *devmode);
// The same with a driver's enable function given by the host (a graphics DLL linked into it).
typedef BOOL(APIENTRY *NovxEngEnableDriverProc)(ULONG version, ULONG size, DRVENABLEDATA *data);
NOVXENG_API NovxEngDevice *NovxEngOpenWith(const wchar_t *printerName, const DEVMODEW *devmode,
                                           NovxEngEnableDriverProc enable);
// Starts a spooler job (written to outputFile when given) and calls DrvStartDoc.
NOVXENG_API BOOL NovxEngStartDoc(NovxEngDevice *dev, const wchar_t *docName, const wchar_t *outputFile);
// DrvStartPage.
NOVXENG_API BOOL NovxEngStartPage(NovxEngDevice *dev);
// Vector surface: DrvSendPage. Banding surface: DrvStartBanding, then DrvNextBand for every
// band until the driver answers the end of the page.
NOVXENG_API BOOL NovxEngEndPage(NovxEngDevice *dev);
// Drawing on a page of a vector surface, as GDI hands it to the driver: the hooks receive real
// clip, brush, path, transform, translation, string and font objects (device pixels, identity
// transforms). Each answers the hook's answer: TRUE when the driver drew. Clip rectangle for the
// calls that follow (null: none).
NOVXENG_API BOOL NovxEngSetClip(NovxEngDevice *dev, const RECTL *rect);
// DrvBitBlt with a solid brush (PATCOPY).
NOVXENG_API BOOL NovxEngFillRect(NovxEngDevice *dev, const RECTL *rect, COLORREF rgb);
// A path of points: lines, or with NOVXENG_PATH_BEZIER a start point and Bezier segments of
// three points each. DrvStrokePath, DrvFillPath or DrvStrokeAndFillPath as the flags ask.
#define NOVXENG_PATH_CLOSED  0x1u
#define NOVXENG_PATH_BEZIER  0x2u
#define NOVXENG_PATH_STROKE  0x4u
#define NOVXENG_PATH_FILL    0x8u
#define NOVXENG_PATH_WINDING 0x10u
NOVXENG_API BOOL NovxEngPath(NovxEngDevice *dev, const POINT *points, ULONG count, ULONG flags,
                             COLORREF pen, ULONG penWidth, COLORREF fill);
// A 24-bit image (blue, green, red rows, top first, tightly packed) into a rectangle:
// DrvCopyBits at its own size, DrvStretchBlt otherwise.
NOVXENG_API BOOL NovxEngImage(NovxEngDevice *dev, const BYTE *bgrRows, LONG width, LONG height,
                              const RECTL *dst);
// DrvTextOut of a line of characters (glyph handles are the characters) on a baseline.
NOVXENG_API BOOL NovxEngText(NovxEngDevice *dev, LONG x, LONG y, const wchar_t *text, LONG height,
                             COLORREF rgb);
// Text in the engine's own font (a bitmap design scaled and turned), as GDI hands it to
// DrvTextOut: the font object gives metrics, transform, glyph bitmaps and outlines.
#define NOVXENG_TEXT_GLYPH_INDEX 0x01  // the string holds glyph indices (character - 29)
#define NOVXENG_TEXT_FIXED       0x02  // default placement with a fixed advance
#define NOVXENG_TEXT_MIRROR      0x04  // a mirrored font transform
#define NOVXENG_TEXT_SIM_BOLD    0x08
#define NOVXENG_TEXT_SIM_ITALIC  0x10
#define NOVXENG_TEXT_VERTICAL    0x20  // characters downwards (SO_VERTICAL)
struct NovxEngTextSpec {
    const wchar_t *face;          // null: the engine's font name
    const wchar_t *family;        // null: the face
    LONG height;                  // em height in pixels
    LONG angle;                   // degrees counter-clockwise
    COLORREF color;
    ULONG flags;                  // NOVXENG_TEXT_*
    FSHORT fsType;                // embedding flags of the font (FM_READONLY_EMBED, ...)
    const RECTL *opaque;          // filled with opaqueColor behind the text
    COLORREF opaqueColor;
    const RECTL *extra;           // underlines and strike-outs, ended by an empty rectangle
    const POINT *positions;       // one per character (null: one advance apart on the baseline)
};
NOVXENG_API BOOL NovxEngTextEx(NovxEngDevice *dev, LONG x, LONG y, const wchar_t *text,
                               const NovxEngTextSpec *spec);
// Objects as GDI hands them to the hooks, for tests and tools that call a hook themselves
// (NovxEngGetHook); each is freed with NovxEngDeleteObject. A clip of no rectangles is trivial,
// of one DC_RECT, of more DC_COMPLEX (its outline from CLIPOBJ_ppoGetPath is the rectangles).
NOVXENG_API CLIPOBJ *NovxEngCreateClip(const RECTL *rects, ULONG count, ULONG uniq);
// Figures of points (pixels) one after the other; NOVXENG_PATH_CLOSED and _BEZIER apply to all.
NOVXENG_API PATHOBJ *NovxEngCreatePath(const POINT *points, const ULONG *figureCounts, ULONG figures, ULONG flags);
// A transform (null: the identity).
NOVXENG_API XFORMOBJ *NovxEngCreateXform(const XFORML *value);
// A colour translation of a table (count 0: trivial).
NOVXENG_API XLATEOBJ *NovxEngCreateXlate(const ULONG *entries, ULONG count, FLONG flags, ULONG srcType);
NOVXENG_API BRUSHOBJ *NovxEngCreateBrush(NovxEngDevice *dev, COLORREF rgb, FLONG colorType);
NOVXENG_API BRUSHOBJ *NovxEngCreateHatchBrush(NovxEngDevice *dev, ULONG hatch, COLORREF fore, COLORREF back);
// The pattern surface and translation stay the caller's while the brush is used.
NOVXENG_API BRUSHOBJ *NovxEngCreatePatternBrush(NovxEngDevice *dev, SURFOBJ *pattern, XLATEOBJ *xlate);
NOVXENG_API void NovxEngDeleteObject(void *object);
// DrvBitBlt of a brush over a rectangle with a ROP4 (the current clip).
NOVXENG_API BOOL NovxEngFillRectWith(NovxEngDevice *dev, const RECTL *rect, BRUSHOBJ *brush, ULONG rop4);

// DrvEndDoc and the end of the spooler job.
// ResetDC: a new PDEV for the device mode, DrvResetPDEV from the old one, the old one disabled;
// an open document goes on with DrvStartDoc on the new PDEV.
NOVXENG_API BOOL NovxEngResetDC(NovxEngDevice *dev, const DEVMODEW *devmode);
NOVXENG_API BOOL NovxEngEndDoc(NovxEngDevice *dev);
// DrvDisableSurface, DrvDisablePDEV, the printer handle and the DLL.
NOVXENG_API void NovxEngClose(NovxEngDevice *dev);

// What the device was given and made, for tests and tools.
NOVXENG_API DHPDEV NovxEngGetPdev(NovxEngDevice *dev);
NOVXENG_API const GDIINFO *NovxEngGetGdiInfo(NovxEngDevice *dev);
NOVXENG_API const DEVINFO *NovxEngGetDevInfo(NovxEngDevice *dev);
NOVXENG_API SURFOBJ *NovxEngGetSurface(NovxEngDevice *dev);
NOVXENG_API PFN NovxEngGetHook(NovxEngDevice *dev, ULONG index);
NOVXENG_API HANDLE NovxEngGetPrinter(NovxEngDevice *dev);
NOVXENG_API DWORD NovxEngGetJobId(NovxEngDevice *dev);
// Bands run by the last NovxEngEndPage; hooks the surface was associated with.
NOVXENG_API ULONG NovxEngGetBandCount(NovxEngDevice *dev);
NOVXENG_API FLONG NovxEngGetSurfaceHooks(NovxEngDevice *dev);
// 1 when the surface was marked as a banding surface.
NOVXENG_API int NovxEngIsBanding(NovxEngDevice *dev);
// Palette made by the driver: mode and entries (for tests).
NOVXENG_API ULONG NovxEngGetPaletteMode(HPALETTE palette, ULONG *entries, ULONG maxEntries);
// Surfaces and palettes still alive in the process (leak checks).
NOVXENG_API LONG NovxEngLiveObjects(void);
// Bytes of the largest bitmap the engine allocated bits for since the last call (memory checks).
NOVXENG_API SIZE_T NovxEngTakeLargestBitmap(void);
