// Records of our engine.
#pragma once
#define NOVXENG_BUILD
#include "novx_engine.h"
#include <stdint.h>
#include <stdlib.h>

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
