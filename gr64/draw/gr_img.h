// Image output: source surfaces with their colour translation into image records, the
// temporary surfaces of conversions, and the band images of banding mode.
#pragma once
#include <windows.h>
#include <winddi.h>
#include <stdint.h>
#include "gr_rec.h"

struct PdevState;

// DWORD-aligned row bytes of a bitmap format (BMF_32BPP: width x 4 unrounded).
uint32_t GrImgStride(ULONG format, LONG width);
// A locked top-down bitmap associated with the PDEV's device; null on failure.
SURFOBJ *GrImgCreateTempSurface(PdevState *pdev, HSURF *handle, LONG width, LONG height, ULONG format);
void GrImgFreeTempSurface(SURFOBJ *surface, HSURF handle);

// What an image writer left in the stream.
#define GR_IMG_WRITTEN 1
#define GR_IMG_NOTHING 0      // nothing of the record is in the stream: another writer may try
#define GR_IMG_BLANKED -1     // part of it had left; the record was completed with zero rows

// A source of an image's rows made a band at a time: row y of the image, or null when it
// cannot be made. Rows are asked for in order.
struct GrImgBands {
    const uint8_t *(*row)(GrImgBands *bands, uint32_t y);
};

// The record in batches of rows of at most 1 MB, with the grey conversion of a monochrome job.
int GrRecImage(PdevState *pdev, const GrImageDesc *image);
// 1 when the job's image records go out whole, in one reservation each (no batches, no bands).
int GrImgWholeRecords(const PdevState *pdev);
// Header and rows in reservations of their own.
int GrImgRecordFromSurface(PdevState *pdev, const GrImageDesc *image);

BOOL GrImgStretchOut(PdevState *pdev, XLATEOBJ *xlate, SURFOBJ *source, COLORADJUSTMENT *adjust, POINTL *htOrigin,
                     const RECTL *dst, const RECTL *src, SURFOBJ *mask, POINTL *maskOrigin, ROP4 rop4);
BOOL GrImgBitBltOut(PdevState *pdev, XLATEOBJ *xlate, SURFOBJ *source, POINTL *brushOrigin, const RECTL *target,
                    POINTL *srcOrigin, SURFOBJ *mask, POINTL *maskOrigin, ROP4 rop4);
// A source (a band bitmap, or a bitmap of DrvCopyBits) at a place on the page.
BOOL GrImgCopyOut(PdevState *pdev, XLATEOBJ *xlate, SURFOBJ *source, const POINTL *srcOrigin, const RECTL *dst);
