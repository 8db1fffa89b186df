// The support sets of the external driver API's capability and status IDs.
#include "api_support.h"
#include "sys.h"
#include <string.h>

// Builds and reads 512-bit sets kept in 64 bytes of the caller's memory. A fill zeroes the buffer,
// sets ranges of IDs less a few fixed exceptions, then takes out the IDs that hang on two module
// features, so the clearing has to come after the range loops. The bit helpers ignore IDs of 512
// and up, and no state is kept between calls.
static void ApiSupportSet(uint8_t *bits, uint32_t n, int on)
{
    if (n < API_SUPPORT_BYTES * 8u && on)
        bits[n / 8] |= (uint8_t)(0x80u >> (n % 8));
}

static void ApiSupportClear(uint8_t *bits, uint32_t n)
{
    if (n < API_SUPPORT_BYTES * 8u)
        bits[n / 8] &= (uint8_t)~(0x80u >> (n % 8));
}

int ApiSupportHas(const uint8_t bits[API_SUPPORT_BYTES], uint32_t n)
{
    return bits && n < API_SUPPORT_BYTES * 8u && (bits[n / 8] & (0x80u >> (n % 8))) != 0;
}

int ApiGetModelSupportBits(DriverContext *ctx, int flag, uint8_t bits[API_SUPPORT_BYTES])
{
    if (!bits)
        return 0;
    memset(bits, 0, API_SUPPORT_BYTES);
    int feature0 = SysIsModuleFeatureEnabled(ctx, 0, 0), feature1 = SysIsModuleFeatureEnabled(ctx, 1, 0);
    if (flag == 0) {
        for (uint32_t n = 0; n <= 126; n++)
            ApiSupportSet(bits, n, n != 57 && n != 58 && n != 67);
        for (uint32_t n = 256; n <= 281; n++)
            ApiSupportSet(bits, n, n != 272);
        // ID 79 is bit 0x01 of byte 9 and ID 80 is bit 0x80 of byte 10, so this pair spans two
        // bytes.
        if (!feature1) {
            ApiSupportClear(bits, 79);
            ApiSupportClear(bits, 80);
        }
        if (!feature0)
            ApiSupportClear(bits, 81);
    } else {
        for (uint32_t n = 0; n <= 78; n++)
            ApiSupportSet(bits, n, n != 36 && n != 43);
        for (uint32_t n = 256; n <= 268; n++)
            ApiSupportSet(bits, n, n != 262);
        if (!feature1) {
            ApiSupportClear(bits, 51);
            ApiSupportClear(bits, 52);
        }
        if (!feature0)
            ApiSupportClear(bits, 53);
    }
    return 1;
}
