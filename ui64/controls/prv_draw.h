// Pictures of the pages: bitmaps by ID from the two resource DLLs, named bitmaps and .bmp
// files, drawn opaque or transparent against a key colour, composed off-screen, with colour
// adjustment and a shared palette for palette displays.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "dlg_types.h"

struct DriverContext;

// Which resource DLL holds the bitmaps of an ID range.
#define PRV_DLL_LANGUAGE 0u
#define PRV_DLL_COMMON 1u
struct BitmapIdRange {
    uint32_t first;
    uint32_t last;
    uint32_t dll;
};

// Where a picture element goes in its control; kind 3 makes value the background colour while
// the element is drawn.
struct PicturePlacementRow {
    uint16_t element;          // 0 ends the table
    uint16_t underlay;         // element drawn first, 0 = none
    int16_t x;
    int16_t y;
    uint32_t flags;            // PRV_DRAW_ bits
    uint16_t width;            // hit rectangle at (x, y)
    uint16_t height;
    uint32_t kind;
    uint32_t value;
};

// Drawing flags of PrvDrawImage and PrvDrawPicture.
#define PRV_DRAW_TRANSPARENT 0x1u
#define PRV_DRAW_OWN_SIZE 0x2u
#define PRV_DRAW_OPAQUE 0x4u
#define PRV_DRAW_HCENTRE 0x10u
#define PRV_DRAW_RIGHT 0x20u
#define PRV_DRAW_VCENTRE 0x40u
#define PRV_DRAW_BOTTOM 0x80u
#define PRV_DRAW_CENTRED 0x50u
#define PRV_DRAW_UNDERLAY_AND 0x1000u
#define PRV_DRAW_SRCAND 0x2000u
#define PRV_DRAW_MERGEPAINT 0x4000u

// The colour that transparent pictures leave out (8-bit pictures).
#define PRV_KEY_COLOUR RGB(204, 0, 51)

const BitmapIdRange *PrvGetBitmapRanges(void);
// The range's DLL of an ID (PRV_DLL_), or -1 when no range holds it.
int PrvBitmapDllOfId(uint32_t id);
const PicturePlacementRow *PrvGetPlacementTable(void);
const PicturePlacementRow *PrvFindPlacement(uint16_t element);

void PrvDrawIcon(DriverContext *ctx, HWND window, uint16_t id);
void PrvDrawIconAt(DriverContext *ctx, HDC dc, int x, int y, uint16_t id);
HBITMAP PrvLoadBitmap(DriverContext *ctx, uint32_t id);
// The bitmap resource's packed DIB (info header, colour table, rows) and its size in bytes;
// null when the ID has no bitmap. The data stays with the loaded DLL.
const BITMAPINFOHEADER *PrvLoadBitmapResource(DriverContext *ctx, uint32_t id, uint32_t *bytes);
HBITMAP PrvLoadNamedBitmap(DriverContext *ctx, const wchar_t *name);

// image: 0 = the work area's previewBitmap (taken over), 1-0xFFFF (MAKEINTRESOURCEW) a bitmap
// ID, else a text: "X:..." a .bmp file, anything else a bitmap name of the common DLL. The
// point (x, y) is relative to the area's top left. mode 1: the caller draws into a DC of its
// own (no themed background).
void PrvDrawImage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, HDC dc,
                  const RECT *area, int x, int y, const wchar_t *image, uint32_t flags, int mode);
// A picture element at its placement in the window's client area, or centred in the given
// rectangle of paintDc.
void PrvDrawPicture(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, HWND window,
                    const RECT *rect, uint16_t element, uint32_t flags, int mode);
void PrvDrawBitmapPalette(DriverContext *ctx, HDC dc, const RECT *area, int x, int y, uint16_t id,
                          uint32_t flags);
void PrvResetOffscreen(DriverContext *ctx);
void PrvFlushOffscreen(DriverContext *ctx, HWND window, const RECT *rect);

COLORREF PrvAdjustColor(DriverContext *ctx, COLORREF colour, int grey);
// Without a DC: 1 when the display is palette-based. Index 0-255 sets an entry; index -1
// selects and realises the palette in the DC and returns the palette it replaced (the caller
// selects it back; PrvSharedPaletteDone deletes the created one). Nothing on other displays.
LONG_PTR PrvSharedPalette(HDC dc, int index, COLORREF colour);
// Selects the replaced palette back and deletes the one PrvSharedPalette made.
void PrvSharedPaletteDone(HDC dc, HPALETTE previous);
// comctl32.dll's version, major * 100 + minor, or 0.
uint32_t PrvCommonControlsVersion(void);

// Paints a picture control's pictures into the target DC and rectangle, or into its own window
// without a target (the picture controls' painter).
void PrvDrawPictureControl(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, HDC target,
                           const RECT *rect);
