// ndmWmID when the watermark is on, else -1; the user macro index (set k stored as 32 + k)
// when user macros are in use, else -1.
#pragma once
#include <stdint.h>
struct DriverContext;
int32_t ItmGetActiveWatermarkId(DriverContext *ctx);
int32_t ItmGetUserMacroIndex(DriverContext *ctx);
