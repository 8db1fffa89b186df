// The capability and status IDs of the external driver API that this model supports.
#pragma once
#include <stdint.h>

struct DriverContext;

#define API_SUPPORT_BYTES 64   // 512 IDs; ID n is bit 0x80 >> (n % 8) of byte n / 8

// Fills the caller's set: flag 0 the capability IDs, any other value the status IDs. Each
// caller gets a set of its own, so concurrent callers never see one half-built. 1 done, 0
// without a buffer.
int ApiGetModelSupportBits(DriverContext *ctx, int flag, uint8_t bits[API_SUPPORT_BYTES]);
// 1 when ID n is in the set.
int ApiSupportHas(const uint8_t bits[API_SUPPORT_BYTES], uint32_t n);
