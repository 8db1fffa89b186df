// The page surface: a device surface for vector output or a band bitmap that GDI renders
// band by band.
#include "gr_pdev.h"
#include "gr_eng.h"
#include "gr_draw.h"
#include "gr_img.h"
#include "gr_job.h"
#include <string.h>

// A band holds about 300 KB of one-bit rows, in steps of 32 rows.
#define GR_BAND_BYTES 307200

// Gives GDI a surface to draw on and, in banding mode, moves one bitmap down the page.
// DrvStartBanding puts the band at the top with a fresh clip and raster operation; each
// DrvNextBand then sends the rendered band, whitens the bitmap and moves on, until the last band
// sends the page. The band position kept in the PDEV links these calls, so banding must be started
// before each page's bands. DrvCompletePDEV must already have stored the engine handle when the
// surface is enabled.
int32_t GrPdevBandHeight(int32_t width, int32_t height)
{
    int32_t rowBytes = ((width + 31) / 32) * 4;
    // The width must be positive, or the division fails. A width of 4960 has 620-byte rows: 307200
    // / 620 = 495, 495 / 32 = 15, plus one step gives 512 rows. The added step guarantees at least
    // 32 rows however wide the page is.
    int32_t rows = ((GR_BAND_BYTES / rowBytes) / 32 + 1) * 32;
    return rows < height ? rows : height;
}

HSURF APIENTRY DrvEnableSurface(DHPDEV dhpdev)
{
    PdevState *pdev = (PdevState *)dhpdev;
    if (!GrPdevIsValid(pdev)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return NULL;
    }
    if (!g_grEng.EngAssociateSurface || !g_grEng.EngDeleteSurface)
        return NULL;
    int mono = GrPdevIsMonoRaster(pdev);
    HSURF surface = NULL;
    FLONG hooks;
    if (pdev->bandingMode) {
        int32_t width = pdev->surfaceWidth, height = pdev->surfaceHeight;
        if (width <= 0 || height <= 0 || !g_grEng.EngCreateBitmap || !g_grEng.EngMarkBandingSurface)
            return NULL;
        SIZEL size = {width, GrPdevBandHeight(width, height)};
        ULONG format = mono ? BMF_1BPP : BMF_24BPP;
        // Rows are padded to 32 bits: 101 pixels take 16 bytes in one-bit form and 304 in 24-bit
        // form.
        LONG stride = mono ? ((width + 31) / 32) * 4 : ((width * 24 + 31) / 32) * 4;
        surface = (HSURF)g_grEng.EngCreateBitmap(size, stride, format, BMF_TOPDOWN, NULL);
        if (!surface)
            return NULL;
        if (!g_grEng.EngMarkBandingSurface(surface)) {
            g_grEng.EngDeleteSurface(surface);
            return NULL;
        }
        // Drawing calls not hooked here are rendered by GDI straight into the bitmap.
        hooks = HOOK_BITBLT | HOOK_STRETCHBLT | HOOK_TEXTOUT;
    } else {
        if (!g_grEng.EngCreateDeviceSurface)
            return NULL;
        SIZEL size = {pdev->printWidthDots, pdev->printLengthDots};
        ULONG format = (pdev->oneBitVector && mono) ? BMF_1BPP : BMF_24BPP;
        // The PDEV pointer doubles as the surface's own device handle.
        surface = g_grEng.EngCreateDeviceSurface((DHSURF)pdev, size, format);
        if (!surface)
            return NULL;
        hooks = HOOK_BITBLT | HOOK_STRETCHBLT | HOOK_TEXTOUT | HOOK_STROKEPATH | HOOK_FILLPATH |
                HOOK_STROKEANDFILLPATH | HOOK_COPYBITS;
        if (!pdev->noStretchBltRop)
            hooks |= HOOK_STRETCHBLTROP;
    }
    if (!g_grEng.EngAssociateSurface(surface, pdev->engineDevice, hooks)) {
        g_grEng.EngDeleteSurface(surface);
        return NULL;
    }
    // Stored only after every step succeeded, so DrvDisableSurface never deletes a surface already
    // deleted on a failure path.
    pdev->surface = surface;
    return surface;
}

VOID APIENTRY DrvDisableSurface(DHPDEV dhpdev)
{
    PdevState *pdev = (PdevState *)dhpdev;
    if (!GrPdevIsValid(pdev))
        return;
    if (pdev->surface && g_grEng.EngDeleteSurface)
        g_grEng.EngDeleteSurface(pdev->surface);
    // A repeated call then finds nothing to delete.
    pdev->surface = NULL;
}

// Paints the band bitmap white.
static void GrPdevClearBand(SURFOBJ *band)
{
    // Filling with ones suits both formats: set bits in one-bit rows, 255 in each channel of
    // 24-bit rows.
    if (band && band->pvBits && band->cjBits)
        memset(band->pvBits, 0xFF, band->cjBits);
}

BOOL APIENTRY DrvStartBanding(SURFOBJ *surface, POINTL *origin)
{
    PdevState *pdev = GrPdevFromSurface(surface);
    if (!pdev || !origin)
        return FALSE;
    if (pdev->emfSpool && !pdev->pageStarted) {
        if (!DrvStartPage(surface))
            return FALSE;
        // Cleared again so that the flag does not keep a later page from being started here.
        pdev->pageStarted = 0;
    }
    pdev->bandX = pdev->bandY = 0;
    origin->x = origin->y = 0;
    pdev->bandCount = 0;
    // No clip and a plain source copy (0xCC), so that bands go out whole and unchanged.
    if (GrDrawClip(pdev, NULL) < 0 || !GrDrawSetRop3(pdev, 0xCC))
        return FALSE;
    GrPdevClearBand(surface);
    return TRUE;
}

BOOL APIENTRY DrvNextBand(SURFOBJ *surface, POINTL *origin)
{
    PdevState *pdev = GrPdevFromSurface(surface);
    if (!pdev || !origin)
        return FALSE;
    pdev->bandCount++;
    RECTL band = {pdev->bandX, pdev->bandY, pdev->bandX + surface->sizlBitmap.cx,
                  pdev->bandY + surface->sizlBitmap.cy};
    // The point (-1, -1) tells GDI that no band is left. With 7015 rows and bands of 512, the band
    // at 6656 ends at 7168, so it is the last and is cut to 7015.
    POINTL next = {-1, -1};
    if (band.bottom < pdev->surfaceHeight)
        next = {pdev->bandX, band.bottom};
    // The last band may reach below the page: only its rows on the page are sent.
    if (band.bottom > pdev->surfaceHeight && pdev->surfaceHeight > band.top)
        band.bottom = pdev->surfaceHeight;
    POINTL zero = {0, 0};
    // Must precede the clearing, which wipes the rendered rows.
    BOOL sent = GrImgCopyOut(pdev, NULL, surface, &zero, &band);
    GrPdevClearBand(surface);
    pdev->bandX = next.x;
    pdev->bandY = next.y;
    *origin = next;
    // The position has already moved on, but a failed band returns before the page can be sent.
    if (!sent)
        return FALSE;
    if (next.x == -1 && next.y == -1)
        return DrvSendPage(surface);
    return TRUE;
}
