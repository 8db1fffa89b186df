// Custom paper size module (module 3): the size limits of a custom paper by tray and
// orientation (1200-dpi units, separate limits for metric and inch display), the inch mirror of
// the custom size while the display unit is inch, the display-unit switch, the built-in
// functions and the numeric-edit, slider and paper events.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "dlg_types.h"

struct DriverContext;

// One limit row: platform kind (1 Windows 9x, 2 Windows NT, 3 both), tray and orientation (raw
// values), then in dots the maximum length, minimum length, maximum width, minimum width for
// metric display and the same four for inch display. A row with tray 0 ends a table.
struct FreeSizeLimitRow {
    int16_t platform;
    int16_t tray;
    int16_t orientation;
    int32_t limits[8];
};

#define UCF_FREE_SIZE_PAGE_DIALOG 1017
#define UCF_FREE_SIZE_PAGE_INPUT 1041
#define UCF_FREE_SIZE_PAGE_UNIT 1013

// The current model's own limit table, or null (the default table applies).
const FreeSizeLimitRow *UcfFreeSizeFindModelTable(DriverContext *ctx);
// The length (length 1) or width (0) limits of a tray and orientation in dots, rounded inward
// to whole display units: 1 and the two outputs, 0 when no row matches (outputs untouched).
int UcfFreeSizeLookupLimits(DriverContext *ctx, int32_t tray, int32_t orientation, int32_t *outMax,
                            int32_t *outMin, int length);
// The tray and orientation items that the custom-size dialog of the page edits (the custom-size
// dialog's own, or the custom size's or second custom size's by item 1019); 0 for other pages.
int UcfFreeSizePageItems(DriverContext *ctx, int32_t pageId, uint16_t *trayItem, uint16_t *orientItem);
// Limits in dots of a size control of the custom-size dialogs (the page given, or the
// context's current page); 0 for any other page or control.
int UcfFreeSizeGetPageControlLimits(DriverContext *ctx, const PageDescriptor *page, const ControlDescriptor *control,
                                    int32_t *outMax, int32_t *outMin);
int UcfFreeSizeGetControlLimits(DriverContext *ctx, const ControlDescriptor *control, int32_t *outMax,
                                int32_t *outMin);
// The same limits in display units; without a limit row the numeric range of the control's
// node, rounded inward. 1 when written.
int UcfFreeSizeGetDisplayLimits(DriverContext *ctx, const PageDescriptor *page, const ControlDescriptor *control,
                                int32_t *outMin, int32_t *outMax);
// The first length (length 1) or width size edit of the custom-size input dialog that is not
// removed, or null.
ControlDescriptor *UcfFreeSizeFirstSizeControl(DriverContext *ctx, int length);
int UcfFreeSizeIsControlOff(const ControlDescriptor *control);
// 1 while the inch mirror items (ndmPaperINCHLength/Width) stand for the custom size.
int UcfFreeSizeIsInchMode(DriverContext *ctx);
// Brings the inch mirror in line with the custom size in dots, inside the input dialog's limits.
void UcfFreeSizeSyncInchItems(DriverContext *ctx);
// The input dialog's size (bound by built-in function 200 or 201) back inside the limits of its
// tray and orientation, and the inch mirror with it.
void UcfFreeSizeKeepInLimits(DriverContext *ctx);
// The input dialog's items (size, tray and both orientations) back to their model defaults.
void UcfFreeSizeRestoreDefaults(DriverContext *ctx);
// The display unit was accepted on the unit dialog: the custom size follows it.
void UcfFreeSizeOnUnitChanged(DriverContext *ctx);

int UcfFreeSizeOnBuiltInFunc(DriverContext *ctx, uint16_t function, void *privateData);
int UcfFreeSizeOnEvent(DriverContext *ctx, int event, void *data, void *privateData);
// Page logic of the user paper-size dialog, the custom-size input dialog and the unit dialog.
LRESULT UcfFreeSizeOnControlMessage(DriverContext *ctx, void *page, void *control, UINT message, WPARAM wParam,
                                    LPARAM lParam, void *privateData);
