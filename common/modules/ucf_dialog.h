// The dialog framework's services that the feature modules' page logic calls (running a
// control's command or message slot, initialising and updating a control, applying a value,
// running value actions, refreshing a page). The framework lives in the interface DLL above
// this library and hands its entries over when it is loaded; without them each call does
// nothing and answers 0.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "dlg_types.h"

struct DriverContext;

// Drawing flag of drawImage: the picture goes over what the destination shows, its transparent
// colour letting that through (the picture drawing's own flag of that value).
#define UCF_DRAW_TRANSPARENT 0x1u

struct UcfDialogServices {
    LRESULT (*runCommand)(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, WPARAM wParam,
                          LPARAM lParam);
    LRESULT (*runMessage)(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                          WPARAM wParam, LPARAM lParam);
    LRESULT (*initControl)(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
    LRESULT (*updateControl)(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
    void (*refreshPage)(DriverContext *ctx, PageDescriptor *page, int forced);
    int (*applyValue)(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, uint32_t value,
                      int setFirst);
    int (*runValueActions)(DriverContext *ctx, PageDescriptor *page, const ItemNode *node, int16_t builtInFunc);
    // A picture (image: a bitmap ID as MAKEINTRESOURCEW) at (x, y) of the area, in the caller's DC.
    void (*drawImage)(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, HDC dc, const RECT *area,
                      int x, int y, const wchar_t *image, uint32_t flags, int mode);
    // The conflict check of a node, opening the dialog its actions name.
    int (*checkConflictAndOpen)(DriverContext *ctx, PageDescriptor *page, const ItemNode *node);
    // The output-tray lists of the open pages built again.
    void (*refreshOutputTrays)(DriverContext *ctx);
    // The preset combos and lists, and the tray, paper-size and output-tray controls, of every
    // open page initialised again.
    void (*refreshPresetControls)(DriverContext *ctx);
    void (*refreshDeviceControls)(DriverContext *ctx);
    // A page opened as a modal dialog or nested sheet (mode bits of the launcher).
    INT_PTR (*openDialog)(DriverContext *ctx, uint32_t mode, uint16_t pageId, HWND parent);
    // A tray caption painted (mode 0 paper, feed direction and media, 1 without the media, 2
    // the text alone); 1 when the message was a paint it answered.
    LRESULT (*paintCaption)(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                            uint16_t trayIndex, int mode);
    // A caption of the framework's tray-caption table painted with its tray; 0 for a control
    // the table does not name.
    LRESULT (*paintTrayCaption)(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message);
};

// The table stays the caller's; null removes it.
void UcfSetDialogServices(const UcfDialogServices *services);
const UcfDialogServices *UcfGetDialogServices(void);

LRESULT UcfDlgRunCommand(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, WPARAM wParam,
                         LPARAM lParam);
LRESULT UcfDlgRunMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                         WPARAM wParam, LPARAM lParam);
LRESULT UcfDlgInitControl(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
LRESULT UcfDlgUpdateControl(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
void UcfDlgRefreshPage(DriverContext *ctx, PageDescriptor *page, int forced);
int UcfDlgApplyValue(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, uint32_t value,
                     int setFirst);
int UcfDlgRunValueActions(DriverContext *ctx, PageDescriptor *page, const ItemNode *node, int16_t builtInFunc);
int UcfDlgCheckConflictAndOpen(DriverContext *ctx, PageDescriptor *page, const ItemNode *node);
void UcfDlgRefreshOutputTrays(DriverContext *ctx);
// Draws bitmap id at (x, y) of the area into the caller's DC, over what the caller drew there
// (the picture's transparent colour shows it): 1, or 0 when the framework cannot draw pictures
// (the caller draws a stand-in).
int UcfDlgDrawBitmap(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, HDC dc, const RECT *area,
                     int x, int y, uint16_t id);
void UcfDlgRefreshPresetControls(DriverContext *ctx);
void UcfDlgRefreshDeviceControls(DriverContext *ctx);
// -1 when the framework cannot open dialogs.
INT_PTR UcfDlgOpenDialog(DriverContext *ctx, uint32_t mode, uint16_t pageId, HWND parent);
LRESULT UcfDlgPaintCaption(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                           uint16_t trayIndex, int mode);
LRESULT UcfDlgPaintTrayCaption(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message);
// The context's current page (the page whose message runs, or the last one opened), or null.
PageDescriptor *UcfDlgCurrentPage(DriverContext *ctx);
// PSM_CHANGED to the property sheet that holds the page (nothing for a page without a window).
void UcfDlgMarkSheetChanged(PageDescriptor *page);
// 1 when the WM_PAINT a module is offered for the control is the control window's own paint,
// which must go on to the window (answer 0); 0 for the framework's update of the control.
int UcfDlgIsOwnPaint(DriverContext *ctx, const ControlDescriptor *control);

// Colours of an owner-drawn row: the face colour when its control is greyed, the highlight when
// the row is selected (or current), else the window colour, with the matching text colour.
struct UcfRowColours {
    COLORREF fill, ink, oldInk, oldBack;
};
// Fills the row and sets the DC's colours; UcfDlgEndRow puts the DC's colours back.
void UcfDlgBeginRow(HDC dc, const RECT *row, int greyed, int selected, UcfRowColours *colours);
void UcfDlgEndRow(HDC dc, const UcfRowColours *colours);
// Text at x, vertically centred in the cell, clipped and opaque.
void UcfDlgDrawCellText(HDC dc, int x, const RECT *cell, const wchar_t *text, int length);
// A WM_DRAWITEM of an owner-drawn list: the draw function for ODA_DRAWENTIRE and ODA_SELECT,
// then the focus rectangle. 0 for no item (the list answers), else 1.
typedef void (*UcfDrawRowFn)(DriverContext *ctx, ControlDescriptor *control, const DRAWITEMSTRUCT *item, int arg);
LRESULT UcfDlgDrawListItem(DriverContext *ctx, ControlDescriptor *control, LPARAM lParam, UcfDrawRowFn draw, int arg);
