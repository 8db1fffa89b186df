// The driver's PDEV, its memory pool and the device settings read from the context.
#pragma once
#include <windows.h>
#include <winddi.h>
#include <stdint.h>
#include "gr_rec.h"

struct DriverContext;
struct PluginList;
struct FilterChain;
struct FilterInterface;

#define GR_PDEV_MAGIC 0x19651013u

// Job flags.
#define GR_JOB_DOC_OPEN     0x4u
#define GR_JOB_WRITE_ERROR  0x8u
#define GR_JOB_PAGE_OPEN    0x8000u
#define GR_JOB_RESET        0x100000u

#define GR_GLYPH_BUCKETS 1024

// Merge flags of the device modes a PDEV merges: at DrvEnablePDEV and at DrvStartDoc.
#define GR_MERGE_ENABLE 0x10008u
#define GR_MERGE_START_DOC 0x20008u

// ---- the pool ---------------------------------------------------------------------------

// Head cell: the newest block. Every block begins with a link to the block taken before it.
struct PdevPool {
    void *newest;
    int32_t failAfter;        // tests: allocations that still succeed (-1 all)
};

PdevPool *GrPoolCreate(void);
// Not zero-filled.
void *GrPoolAlloc(PdevPool *pool, size_t bytes);
// Unlinks and frees one block; a pointer the pool does not hold is left alone.
void GrPoolFree(PdevPool *pool, void *p);
void GrPoolDestroy(PdevPool *pool);
// For tests: after this many more allocations every one fails (-1: none fails).
void GrPoolFailAfter(PdevPool *pool, int32_t allocations);

// ---- drawing state that the drawing hooks keep per page ----------------------------------

// What was last sent on the page, part by part; every part is unsent at each page start.
struct SentDrawState {
    int32_t lineValid;
    uint16_t width, dashUnit, cap, join, phase;
    uint32_t dash, miterLimit;
    int32_t ropValid;
    uint8_t rop;
    int32_t backModeValid;
    uint8_t backMode;
    int32_t brushValid;
    uint16_t brushKind;
    int32_t colorValid;
    int16_t backModeColor, thirdFlag, colorMode;
    uint32_t back, fore, third, hostIcm;
    int32_t fontValid;        // kept by the text output
    uint32_t fontId;
    uint16_t fontKind;
};

// Clip kinds of the clip cache.
#define GR_CLIP_NONE 0
#define GR_CLIP_RECT 1
#define GR_CLIP_COMPLEX 3

// One-entry cache of the last clip sent; its kind outlives the page start.
struct ClipCache {
    int32_t valid;
    uint32_t clipId;
    intptr_t handle;
    int32_t kind;
    RECTL rect;
};

// Colour transforms made for GDI, each with the profile it was made from.
#define GR_ICM_TRANSFORMS 8
struct GrIcmEntry {
    HANDLE transform;
    HANDLE profile;
};

// ---- the PDEV -------------------------------------------------------------------------------

struct PdevState {
    uint32_t magic;
    DriverContext *context;
    PdevPool *pool;
    HANDLE printer;
    HDEV engineDevice;
    HSURF surface;
    HPALETTE palette;
    uint32_t jobFlags;
    int32_t paperWidth, paperLength;              // 1200-dpi units
    int32_t paperWidthDots, paperLengthDots;
    int32_t printWidthDots, printLengthDots;
    int32_t printWidthMm10, printLengthMm10;      // 0.1 mm
    int32_t paperSize;
    int32_t offsetXDots, offsetYDots;
    int32_t pageCount;
    HMODULE module;
    int16_t copies;
    int16_t bandingMode;
    int16_t colorProcess;
    int16_t orientation;
    uint16_t resolution;
    int16_t languageIndex;
    uint16_t passThrough;
    uint32_t colorMachine;
    uint32_t emfSpool;
    uint32_t color;
    int16_t printArea;
    uint32_t defaultDeviceFont;
    uint32_t textFontSwitch;
    uint32_t drawNothing;
    int16_t oneBitVector;
    int16_t noStretchBltRop;
    uint32_t pathPointLimit;
    char *jobName;
    int16_t jobNameLength;
    void *deviceFontCache;
    ClipCache *clipCache;
    RealizedBrush solidBrush;
    DrawingRecordStream stream;
    SentDrawState sent;
    int32_t bandX, bandY;
    int32_t bandCount;
    int32_t surfaceWidth, surfaceHeight;
    const wchar_t *spoolPlugin;
    GrIcmEntry icm[GR_ICM_TRANSFORMS];
    intptr_t clipHandles;     // the last handle given to a clip sent
    uint8_t colorMatching, icmType;
    uint32_t deviceFonts;
    void *glyphCache[GR_GLYPH_BUCKETS];
    uint16_t glyphGeneration;
    int32_t printMethod;
    DEVMODEW *callerDevmode;
    uint32_t jobId;
    int32_t pageStarted;
    uint32_t printFuncTakeOver;
    uint32_t apiUseFlag;
    uint32_t previewJob;
    uint32_t printMethod7;
    OSVERSIONINFOW osVersion;
    uint32_t deviceStretch;
    uint32_t filterMode;
    PluginList *filterList;
    FilterChain *filterChain;
    uint32_t filterForcesRaw;
    FilterInterface *filterInterface;
    void *filterGetInterface;
    void *filterDisposeInterface;
    uint32_t trailingMagic;
};

BOOL GrPdevIsValid(const PdevState *pdev);
// The PDEV of a hook's surface, or null (with the last error set) when it fails the test.
PdevState *GrPdevFromSurface(SURFOBJ *surface);
BOOL GrPdevReadSettings(PdevState *pdev);
void GrPdevReadPageMetrics(PdevState *pdev);
void GrPdevFree(PdevState *pdev);

// ---- device-context reset ----------------------------------------------------------------------

// Rewrites the new device-mode copy as the old one with the page and image settings of the new
// one, when both agree on print quality, colour and duplex; only bytes both copies hold are
// read or written. TRUE when the new copy was rewritten.
BOOL GrPdevMergeResetDevmode(DriverContext *ctx, DEVMODEW *oldDm, DEVMODEW *newDm);
// The job and user strings (escapes 111 to 118 and 123 to 125) of the old context into the new.
void GrPdevCarryUserStrings(DriverContext *newCtx, DriverContext *oldCtx);

// The DLL's own module handle (kept by DllMain; a host that links the code sets it).
HMODULE GrGetModule(void);
void GrSetModule(HMODULE module);

// ---- capabilities, surface and banding -------------------------------------------------------

BYTE GrPdevCharsetFromCodePage(UINT codePage);
ULONG GrPdevHalftoneSize(ULONG xdpi, ULONG ydpi);
void GrPdevFillGdiInfo(PdevState *pdev, ULONG size, GDIINFO *info);
BOOL GrPdevFillDevInfo(PdevState *pdev, ULONG size, DEVINFO *info, ULONG patternSize);
// Monochrome raster: colour process 1 and colour 1.
int GrPdevIsMonoRaster(const PdevState *pdev);
// Rows of one band for a surface width (one-bit rows), no more than the surface height.
int32_t GrPdevBandHeight(int32_t width, int32_t height);

// The PDEV, surface and banding hooks are declared by winddi.h.
