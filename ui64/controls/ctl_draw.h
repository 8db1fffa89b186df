// Drawing routines shared by the owner-drawn controls, the page procedure and the feature
// modules; the tray caption; the item sizes of owner-drawn lists and combos.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "dlg_types.h"

struct DriverContext;

// Item size of an owner-drawn control (first row with the ID wins).
struct CtlMeasureRow {
    int16_t controlId;         // 0 ends the table
    int16_t width;
    int16_t height;
};
// A caption that shows tray n + 1's paper, feed direction and media (29: no tray part).
struct CtlTrayCaptionRow {
    uint16_t controlId;        // 0 ends the table
    uint16_t trayIndex;
};
#define CTL_TRAY_NONE 29

// Caption modes of CtlPaintCaption.
#define CTL_CAPTION_FULL 0
#define CTL_CAPTION_NO_MEDIA 1
#define CTL_CAPTION_TEXT 2

int CtlIsMessageFromControl(WPARAM wParam, LPARAM lParam, HWND control);
// Extent of the text, or the font's average character width and height for null.
void CtlGetTextExtent(HDC dc, const wchar_t *text, SIZE *size);
// paintDc while it is set, else the window's DC clipped to its client rectangle.
HDC CtlGetDrawDC(DriverContext *ctx, HWND window);
void CtlReleaseDrawDC(DriverContext *ctx, HWND window, HDC dc);
void CtlDrawFrame(HDC dc, const RECT *rect, COLORREF colour);
// An owner-drawn push button (style 2 bevelled, 4 with corner pictures); the label's width.
int CtlDrawButtonFace(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, HWND window, HDC dc,
                      const RECT *rect, uint32_t style, int pressed, int focused);
const CtlMeasureRow *CtlFindMeasureRow(int16_t controlId);
void CtlTrackTooltip(DriverContext *ctx, ControlDescriptor *control, HWND window, int x, int y);
LRESULT CtlPaintCaption(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                        uint16_t trayIndex, int mode);
LRESULT CtlPaintTrayCaption(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                            uint16_t trayIndex);
LRESULT CtlPaintTrayCaptionNoMedia(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control,
                                   UINT message, uint16_t trayIndex);
LRESULT CtlPaintCaptionText(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                            uint16_t trayIndex);
LRESULT CtlPaintTrayCaptionFromTable(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control,
                                     UINT message);
const CtlTrayCaptionRow *CtlGetTrayCaptionTable(void);
