// Drawing state sent on a page (raster operation, background mode, brush, colour, line
// attributes, clip), the path, bit-block and brush hooks' shared services, span lists and the
// integer geometry of the text output.
#pragma once
#include <windows.h>
#include <winddi.h>
#include <stdint.h>
#include "gr_rec.h"

struct PdevState;

// ---- drawing state ------------------------------------------------------------------------

// Marks every part of the page's sent drawing state as unsent.
void GrDrawMarkUnsent(PdevState *pdev);
// Marks the clip cache not valid; the kind of the clip in force stays.
void GrDrawClipCacheClear(PdevState *pdev);
// The clip of a drawing call: -1 when a record could not be stored (the call fails), 0 when
// the drawing is unclipped, else the non-zero handle of the clip in force. A complex region
// whose outline cannot be sent fails the call: nothing is drawn unclipped.
intptr_t GrDrawClip(PdevState *pdev, CLIPOBJ *clip);
// Sends the raster operation for the value's low byte when it differs from the one last sent.
BOOL GrDrawSetRop3(PdevState *pdev, uint32_t value);
BOOL GrDrawSetBackMode(PdevState *pdev, uint8_t mode);
// Sends the brush-pattern record: always for a pattern, for a solid brush only when the last
// one sent was not solid. FALSE for no brush.
BOOL GrDrawSetBrushPattern(PdevState *pdev, const RealizedBrush *brush);
// Sends the colour record when any of its values differs from the last one sent (the
// host-colour-management flag included). FALSE for no state.
BOOL GrDrawSetColor(PdevState *pdev, const ColorState *color);
uint32_t GrDrawSwapRgb(uint32_t color);
void GrDrawSwapColors(ColorState *color);
// The brush of a drawing call: the PDEV's solid-brush record for a solid colour, else the
// brush's realization (DrvRealizeBrush through the engine); null without a brush or when it
// cannot be realized.
RealizedBrush *GrDrawBrushColor(PdevState *pdev, SURFOBJ *surface, BRUSHOBJ *brush, POINTL *origin);
// Foreground mix (low byte), background mode (1 when the background mix is R2_NOP) and the
// third-colour flag.
BOOL GrDrawMixToRop(PdevState *pdev, MIX mix, ColorState *color, int thirdColor);

// ROP2 code (1-16) to the printer's ROP3; codes above 16 give 0xCC.
uint8_t GrRecMixToRop3(uint32_t code);
// ROP3 to ROP2 code; 0 for a ROP3 that uses the source.
uint8_t GrImgRop3ToMix(uint8_t rop3);
// ROP2 codes of a ROP4: background's in bits 8-15, foreground's in bits 0-7.
uint32_t GrImgClassifyRop(ROP4 rop4);
// Bits 16-23 of a GDI raster-operation constant.
uint8_t GrImgRop4ToRop3(uint32_t rop);

// ---- line attributes --------------------------------------------------------------------

struct LineState {
    uint16_t reserved;
    uint16_t dashUnit;        // pixels per pattern bit
    uint16_t join;            // 0 round, 1 bevel, 2 miter
    uint16_t cap;             // 0 round, 1 butt, 2 square
    uint16_t width;           // pixels, at least 1
    uint16_t phase;           // pattern bits
    uint32_t miterLimit;      // x 256
    uint32_t dash;            // bit 31 first, 1 drawn
    uint32_t penColor;
};

// -1 for the identity, 0 for a transform that scales x and y apart (or shears), else its
// scale factor x 256.
int32_t GrDrawXformScale(XFORMOBJ *xform);
// FALSE with *geometric set: the printer cannot draw this line. A cosmetic line always TRUE.
BOOL GrDrawLineAttrs(PdevState *pdev, const LINEATTRS *line, uint32_t penColor, XFORMOBJ *xform,
                     LineState *out, int *geometric);
// Sends the line records that differ from those last sent on the page.
BOOL GrPathLineAttrs(PdevState *pdev, const LineState *line);

// ---- paths ------------------------------------------------------------------------------

#define GR_PATH_STROKE 0
#define GR_PATH_FILL_ALT 1
#define GR_PATH_FILL_WIND 2
#define GR_PATH_BOTH_ALT 3
#define GR_PATH_BOTH_WIND 4
#define GR_PATH_CLIP 5
#define GR_PATH_CURVE_LIMIT 5000u

// The path as one record (a stroke of several subpaths with a closed figure: one record per
// subpath); the record, or null with nothing left in the stream.
uint8_t *GrPathRecord(PdevState *pdev, PATHOBJ *path, uint8_t mode);
// A character outline into a pool buffer (complexity word, then the subpaths), the offsets
// added to every point; its byte length, 0 on failure.
uint32_t GrPathRecordGlyph(PdevState *pdev, PATHOBJ *path, int *closed, uint8_t **buffer, int32_t dx,
                           int32_t dy);
// FALSE only for a path over the size limit (item ndmHidden2Func11).
BOOL GrPathIsWithinLimit(PdevState *pdev, PATHOBJ *path);
BOOL GrPathStroke(SURFOBJ *surface, PATHOBJ *path, CLIPOBJ *clip, XFORMOBJ *xform, BRUSHOBJ *pen,
                  POINTL *origin, LINEATTRS *line, MIX mix);
BOOL GrPathFill(SURFOBJ *surface, PATHOBJ *path, CLIPOBJ *clip, BRUSHOBJ *brush, POINTL *origin, MIX mix,
                FLONG options);
BOOL GrPathStrokeAndFill(SURFOBJ *surface, PATHOBJ *path, CLIPOBJ *clip, XFORMOBJ *xform, BRUSHOBJ *pen,
                         LINEATTRS *line, BRUSHOBJ *fill, POINTL *origin, MIX mix, FLONG options);

// ---- span lists and geometry -----------------------------------------------------------------

// The clip region as span-list records, each span within the target rectangle; the last record,
// or null (nothing written for an empty region).
uint8_t *GrRecSpansFromClipObj(PdevState *pdev, CLIPOBJ *clip, const RECTL *target);
int32_t GrGeoSin(int32_t degrees);
int32_t GrGeoCos(int32_t degrees);
int32_t GrGeoAtan(int32_t x, int32_t y);
int32_t GrGeoAtanTable(int32_t low, int32_t high, int32_t tangent);
int32_t GrGeoMulFloat(float value, int32_t factor);

// ---- brushes and colour transforms ----------------------------------------------------------

BOOL GrBrushIsTwoColour(const uint8_t *bits, ULONG format, uint32_t colours[2]);
BOOL GrBrushScalePattern(PdevState *pdev, SURFOBJ *pattern, XLATEOBJ *xlate, uint8_t *out);
// Deletes every colour transform the PDEV still holds (at DrvDisablePDEV).
void GrIcmDeleteAll(PdevState *pdev);
