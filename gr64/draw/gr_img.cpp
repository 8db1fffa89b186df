// Band images (stand-in until the image output is built).
#include "gr_img.h"

BOOL GrImgCopyOut(PdevState *, SURFOBJ *, const RECTL *) { return TRUE; }
