// The page's sent drawing state.
#include "gr_draw.h"
#include "gr_pdev.h"

void GrDrawMarkUnsent(PdevState *pdev)
{
    pdev->sent.ropSent = 0;
    pdev->sent.rop = 0;
    pdev->sent.clipSent = 0;
}

void GrDrawClipCacheClear(PdevState *pdev)
{
    if (pdev->clipCache) {
        pdev->clipCache->valid = 0;
        pdev->clipCache->clipId = 0;
    }
}

BOOL GrDrawClip(PdevState *pdev, CLIPOBJ *clip)
{
    if (clip)
        return TRUE;
    if (pdev->sent.clipSent)
        return TRUE;
    if (!GrRecClipReset(&pdev->stream))
        return FALSE;
    pdev->sent.clipSent = 1;
    GrDrawClipCacheClear(pdev);
    return TRUE;
}

BOOL GrDrawSetRop3(PdevState *pdev, uint8_t rop3)
{
    if (rop3 == 0xF0)
        rop3 = 0xCC;
    if (pdev->sent.ropSent && pdev->sent.rop == rop3)
        return TRUE;
    if (!GrRecRop3(&pdev->stream, rop3))
        return FALSE;
    pdev->sent.ropSent = 1;
    pdev->sent.rop = rop3;
    return TRUE;
}
