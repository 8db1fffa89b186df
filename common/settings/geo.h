// Paper geometry of the model: custom size limits and automatic output papers.
#pragma once
#include <stdint.h>

struct DriverContext;

// Custom paper size limits in 1200-dpi units.
struct FreeSizeLimits {
    int32_t minWidth, maxWidth, minLength, maxLength;
};

const FreeSizeLimits *GeoGetDefaultFreeSizeLimits(void);
const FreeSizeLimits *GeoGetModelFreeSizeLimits(void);
// 1 when the paper is one of the automatic output papers of the automatic paper now in use
// (none in this model).
int GeoIsAutoOutputPaper(DriverContext *ctx, int32_t paper);

// ---- paper geometry ---------------------------------------------------------------------------

// Printable area in dots: left and top margins, right and bottom edges of the printable area.
struct GeoMargins {
    int32_t left, top, right, bottom;
};
// A paper's width and length (dots or 0.1 mm, as the function says).
struct GeoPaperSize {
    int32_t width, length;
};

// Margins and size in dots at the current output resolution and orientation of the paper with
// this logical dmPaperSize value; a paper described only in the other orientation is turned.
int GeoGetPaperMargins(DriverContext *ctx, GeoMargins *margins, GeoPaperSize *size,
                       uint32_t paperValue);
// Sizes in 0.1 mm, swapped for landscape: the model's paper named by an item's logical value
// (0: dmPaperSize), the current source paper, the current output paper, a user paper.
int GeoGetModelPaperSize(DriverContext *ctx, GeoPaperSize *out, uint16_t item);
int GeoGetPaperSize(DriverContext *ctx, GeoPaperSize *out);
int GeoGetOutputPaperSize(DriverContext *ctx, GeoPaperSize *out);
int GeoGetUserPaperSize(DriverContext *ctx, GeoPaperSize *out, uint16_t code, int sourceForm);

// Source paper geometry (items 40-45, dmPaperLength/Width, ndmFuncSelectFreeShortOver) and
// output paper geometry (items 47-52, 596, 597) from a paper code. A null device mode means the
// context's own. swap: exchange length and width of a user size in landscape.
int GeoSetSourcePaper(uint16_t code, uint16_t item, DriverContext *ctx, void *devmode, int swap);
int GeoSetOutputPaper(uint16_t code, uint16_t item, DriverContext *ctx, void *devmode, int swap);
int GeoApplySourcePaper(uint16_t code, uint16_t item, DriverContext *ctx, void *devmode);
int GeoSetSourcePaperSwapped(uint16_t code, uint16_t item, DriverContext *ctx, void *devmode);
int GeoApplyOutputPaper(uint16_t code, uint16_t item, DriverContext *ctx, void *devmode);
int GeoApplyOutputPaperSwapped(uint16_t code, uint16_t item, DriverContext *ctx, void *devmode);
// Items 40-45 from the custom size in dmPaperLength and dmPaperWidth at dmPrintQuality.
void GeoRecomputeSourceDots(void *devmode, DriverContext *ctx);
// dmFormName of the device mode (null: the context's) := the form name of the paper code, with
// DM_FORMNAME as the model's validator decides: the spooler's built-in form of a model paper's
// size, else the driver's own name of the paper (a user size's, the custom size's). A paper
// without a name leaves the field as it is.
void GeoSetPaperFormName(DriverContext *ctx, void *devmode, uint16_t code);
// The paper of a device mode (null: the context's) noted, and its form name made to follow it
// when it changed since it was noted (a custom size by its own size too): 1 when it changed.
struct PaperState;
void GeoNotePaper(DriverContext *ctx, const void *devmode, PaperState *state);
int GeoFollowPaperFormName(DriverContext *ctx, void *devmode, const PaperState *before);

// ndmDstResolutionH, dmPrintQuality and dmYResolution := ndmDstResolutionW.
void GeoSyncResolution(void *devmode, DriverContext *ctx);
int32_t GeoGetQuality(DriverContext *ctx);
int32_t GeoGetResolution(DriverContext *ctx);
int32_t GeoGetResolutionH(DriverContext *ctx);
void GeoSetQuality(DriverContext *ctx, int32_t value);
void GeoSetYResolution(DriverContext *ctx, int32_t value);
void GeoSetResolutionW(DriverContext *ctx, int32_t value);
void GeoSetResolutionH(DriverContext *ctx, int32_t value);
// The resolution limit of this build: none (0).
int32_t GeoResolutionLimitNone(DriverContext *ctx);

// The first model paper (in model order) whose size in 0.1 mm matches, turned or not, within
// 1.7 mm when tolerant; custom and user codes and codes the output size refuses are passed over.
uint16_t GeoFindMatchingPaper(DriverContext *ctx, int32_t width, int32_t length, int tolerant);
// The input tray kept with a custom or user paper code: mode 0 returns it, mode 1 also makes it
// dmDefaultSource and returns 1; 0 for other codes and modes.
int32_t GeoGetUserPaperTray(DriverContext *ctx, uint16_t code, int mode);

// ---- output paper --------------------------------------------------------------------------

// 1 in the Letter family of papers (driver type and locale both set; inverted by item 365).
int GeoIsLetterFamily(DriverContext *ctx);
// The automatic output paper: a feature module may choose the smaller paper (event 54).
int32_t GeoGetAutoOutputPaper(DriverContext *ctx);
// 1 when a "same as document" output paper is fitted to the automatic paper.
int GeoNeedsAutoFitOutput(DriverContext *ctx);
// The paper the job comes out on.
int32_t GeoGetOutputPaper(DriverContext *ctx);
// Built-in functions of a paper change: 1 geometry and scale, 3 and 4 reload the user paper
// slot of dmPaperSize and of ndmOutPaperSize. Other kinds and a null context do nothing.
void GeoOnPaperSizeChanged(DriverContext *ctx, uint32_t kind);
