#pragma once
#include <windows.h>
struct DriverContext;
// dmYResolution and the two output resolutions := dmPrintQuality (a symbolic quality changes
// nothing); the balance macro follows unless user macros are in use.
void GeoResolutionFromQuality(void *devmode, DriverContext *ctx);
