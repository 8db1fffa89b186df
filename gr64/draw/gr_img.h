// Image output of the page: the band bitmaps of banding mode.
#pragma once
#include <windows.h>
#include <winddi.h>

struct PdevState;

// Sends a rendered band as image records at its place on the page. Stand-in: the image output
// that turns a band into image records is not built yet, so a band sends nothing; TRUE.
BOOL GrImgCopyOut(PdevState *pdev, SURFOBJ *band, const RECTL *place);
