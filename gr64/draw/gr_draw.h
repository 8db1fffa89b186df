// Drawing state sent on a page: what the page hooks need of it (clip off, raster operation,
// the per-page reset). The drawing hooks build the rest on these.
#pragma once
#include <windows.h>
#include <winddi.h>
#include <stdint.h>

struct PdevState;

// Marks every part of the page's sent drawing state as unsent.
void GrDrawMarkUnsent(PdevState *pdev);
void GrDrawClipCacheClear(PdevState *pdev);
// Sends the clip for a clip object; without one the clip-off record, once until a clip is
// sent. The clip regions of a clip object are built by the drawing hooks; with one, nothing
// is sent yet. FALSE when a record cannot be stored.
BOOL GrDrawClip(PdevState *pdev, CLIPOBJ *clip);
// Sends the raster operation when it differs from the one last sent; 0xF0 goes as 0xCC.
BOOL GrDrawSetRop3(PdevState *pdev, uint8_t rop3);
