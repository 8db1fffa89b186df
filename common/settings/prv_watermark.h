// The watermark and the anti-copy pattern drawn onto the settings preview (interface build).
#pragma once
#include <windows.h>
#include <stdint.h>

struct DriverContext;
struct ControlDescriptor;

// Draws the current watermark (text or image) onto the page picture of width x height pixels
// composed in target, centred on the drawing area. Nothing without the watermark on, without
// the preview's watermark type data or without a DC. 1 when something was drawn.
int PrvDrawWatermark(DriverContext *ctx, ControlDescriptor *control, int32_t width, int32_t height, HDC target,
                     const RECT *area);
// The anti-copy pattern's colour sample (control 2931) and its pattern (2943).
int PrvDrawAntiCopyText(DriverContext *ctx, ControlDescriptor *control, int32_t width, int32_t height,
                        HDC target, const RECT *area);
// An angle in degrees of any sign brought into 0-359.
int32_t PrvNormaliseAngle(int32_t angle);
// The point turned by an angle in degrees (0-359) with the table of sines and cosines in
// hundredths, each coordinate truncated toward zero.
POINT PrvTurnPoint(POINT p, int32_t angle);
// The preview's pixels per length of the paper: the font height of a size in points on a paper
// whose short side has shortDots dots at dpi; short sides under an inch count as one inch, and
// a resolution of 0 gives 0.
int32_t PrvWatermarkFontHeight(int32_t points, int32_t shortDots, int32_t dpi, int32_t angle);
