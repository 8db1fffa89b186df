// Picture hot spots: rectangles of the printer pictures that stand for paper sources and
// output trays; hovering one shows its tray, clicking it selects the tray on the page.
#pragma once
#include <windows.h>
#include "dlg_types.h"
#include "itm_tables.h"

struct DriverContext;

// The printer pictures that carry hot spots; the second measures x from its right edge.
#define CTL_ID_HOTSPOT_PICTURE 2067
#define CTL_ID_HOTSPOT_PICTURE_RIGHT 3203

// 1 for a picture (type 2) with hot spots.
int CtlHasHotSpots(const ControlDescriptor *control);
// The first row of the table that holds the picture-relative point (x from the right edge is
// zero or negative and tests mirrored), or null; out receives its rectangle after its shifts.
const HitAreaRow *CtlHitTestHotSpots(DriverContext *ctx, RECT *out, POINT point, const HitAreaRow *table);
// Hover rule for the pointer at the screen point: sets the picture's tooltipId, and on a hit
// answers 1 with the hot spot's corner (screen coordinates) in corner.
int CtlHotSpotHover(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *picture, POINT screen,
                    POINT *corner);
// Click rule for a release at the picture's client point: selects the trays of the hot spots
// hit. 1 when the release is consumed, 0 when it goes on to the picture's own procedure.
int CtlHotSpotClick(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *picture, POINT client);
