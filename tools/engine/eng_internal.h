// Records of our engine.
#pragma once
#define NOVXENG_BUILD
#include "novx_engine.h"
#include <stdint.h>
#include <stdlib.h>
#include <vector>

#define ENG_SURFACE_MAGIC 0x53524645u
#define ENG_DEVICE_MAGIC 0x56454445u

struct EngSurface {
    uint32_t magic;
    SURFOBJ so;
    BYTE *owned;
    FLONG hooks;
    int banding;
};

// The HDEV of a device context.
struct EngDevice {
    uint32_t magic;
    HMODULE driver;
    DRVENABLEDATA enable;
    DHPDEV pdev;
    HSURF surface;
    HANDLE printer;
    GDIINFO gdiInfo;
    DEVINFO devInfo;
    DWORD jobId;
    ULONG bands;
    int docOpen;
    int clipSet;             // drawing calls clip to this rectangle
    RECTL clip;
};

EngSurface *EngSurfaceFromHandle(HSURF handle);
EngDevice *EngDeviceFromHandle(HDEV hdev);
// The driver's hook of a DDI index, or null.
PFN EngDeviceHook(EngDevice *d, ULONG index);
LONG EngLiveCount(void);

// ---- objects handed to the driver's hooks -----------------------------------------------------

#define ENG_OBJ_MAGIC 0x4A424F45u
enum EngKind { ENG_KIND_NONE, ENG_KIND_CLIP, ENG_KIND_PATH, ENG_KIND_XFORM, ENG_KIND_XLATE, ENG_KIND_BRUSH };

struct EngClip {
    CLIPOBJ co;
    uint32_t magic;
    int kind;
    std::vector<RECTL> rects;  // the region: DC_RECT one, DC_COMPLEX several
    ULONG next;                // enumeration position
};

struct EngXlate {
    XLATEOBJ xo;
    uint32_t magic;
    int kind;
    std::vector<ULONG> entries;
};

struct EngBrush {
    BRUSHOBJ bo;
    uint32_t magic;
    int kind;
    COLORREF rgb;
    EngDevice *dev;
    SURFOBJ *target;
    std::vector<BYTE> realized;
    ULONG hatch;               // HS_*, or 0xFFFFFFFF
    ULONG hatchColors[2];      // device colours of the hatch's 0 and 1 bits
    EngXlate hatchXlate;       // translation the driver gets for a hatch
    SURFOBJ *pattern;
    EngXlate *patternXlate;
};

struct EngPathPart {
    FLONG flags;               // PD_BEGINSUBPATH, PD_ENDSUBPATH, PD_BEZIERS, PD_CLOSEFIGURE
    std::vector<POINTFIX> points;
};

struct EngPath {
    PATHOBJ po;
    uint32_t magic;
    int kind;
    std::vector<EngPathPart> parts;
    size_t next;
};

struct EngXform {
    XFORMOBJ xo;
    uint32_t magic;
    int kind = ENG_KIND_NONE;
    int set = 0;               // 0: the identity
    XFORML value = {};
};

struct EngStr {
    STROBJ so;
    uint32_t magic;
    std::vector<GLYPHPOS> glyphs;
    int enumerated;
};


template <class T> static inline T *EngObj(void *p)
{
    T *o = (T *)p;
    return o && o->magic == ENG_OBJ_MAGIC ? o : NULL;
}

// The colour of a brush at a page pixel (device colour, red in bits 16-23).
ULONG EngBrushPixel(BRUSHOBJ *brush, LONG x, LONG y);
// Whether a pixel lies inside a clip object (none or trivial: everywhere).
bool EngClipHas(CLIPOBJ *clip, LONG x, LONG y);
// ROP3 of a ROP2 code (1-16).
uint8_t EngMixToRop3(ULONG code);
// Objects made for tests and tools, with their kind, for NovxEngDeleteObject.
void EngTrackObject(void *object, int kind);
// The page surface of a device's drawing calls (none while banding or outside a document), and
// the clip and solid brush those calls hand the hooks.
SURFOBJ *EngTarget(EngDevice *d);
void EngClipFor(EngDevice *d, SURFOBJ *so, EngClip *c);
void EngBrushFor(EngDevice *d, SURFOBJ *so, COLORREF rgb, EngBrush *b);
