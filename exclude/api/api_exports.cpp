// The external driver API's twelve exports: each finds the handle's context and runs the
// frame of its request. A handle that is not enabled behaves as handle 0.
#include "api_exports.h"
#include "api.h"

// Gives callers outside the driver a flat C interface in which an integer handle stands for a
// driver context. NOVXDrvEnable yields the handle, NOVXDrvInit settles the API level for the whole
// process, and NOVXDrvDisable ends the handle's life. The status calls check the ID against the
// context's supported set before they go on, and leave an error in the context when it is refused.
// For an unknown handle the status and device-mode calls answer -1, while NOVXDrvInit answers 0.
int WINAPI NOVXDrvCheckAPIVer(const char *printerName) { return ApiCheckApiVersion(printerName); }

int WINAPI NOVXDrvEnable(const char *printerName) { return ApiEnableHandle(printerName); }

int WINAPI NOVXDrvInit(int handle, void *initInfo)
{
    if (!ApiFindContext(handle))
        return 0;
    int level = ApiGetDriverLevel();
    if (initInfo) {
        // The second 32-bit integer of initInfo is the level the caller wants, and the lower of
        // the two wins: with a driver level of 9, a caller's 7 gives 7 and a caller's 12 gives 9.
        // A null initInfo takes the driver level.
        int caller = ((const int32_t *)initInfo)[1];
        if (caller < level)
            level = caller;
    }
    ApiSetLevel(level);
    return 1;
}

int WINAPI NOVXDrvGetCaps(int handle, int capability, void *buffer)
{
    return ApiGetCaps(handle, (uint32_t)capability, buffer);
}

int WINAPI NOVXDrvGetStatus(int handle, int status, void *record, int version)
{
    DriverContext *ctx = ApiFindContext(handle);
    if (!ctx)
        return -1;
    if (!ApiIsIdSupported(ctx, 1, (uint32_t)status)) {
        ApiSetContextError(ctx, API_ERR_UNSUPPORTED);
        return -1;
    }
    return ApiGetStatus(ctx, (uint32_t)status, record, (uint32_t)version);
}

int WINAPI NOVXDrvSetStatus(int handle, int status, void *record, void *changeBits, int mode)
{
    DriverContext *ctx = ApiFindContext(handle);
    if (!ctx)
        return -1;
    if (!ApiIsIdSupported(ctx, 1, (uint32_t)status)) {
        ApiSetContextError(ctx, API_ERR_UNSUPPORTED);
        return -1;
    }
    return ApiSetStatus(ctx, (uint32_t)status, record, (uint8_t *)changeBits, mode);
}

int WINAPI NOVXDrvGetDevmode(int handle, int mode, void *buffer)
{
    DriverContext *ctx = ApiFindContext(handle);
    return ctx ? ApiGetDevmode(ctx, mode, buffer) : -1;
}

int WINAPI NOVXDrvGetDevmodeEx(int handle, int mode, void *buffer, void *input)
{
    DriverContext *ctx = ApiFindContext(handle);
    return ctx ? ApiGetDevmodeEx(ctx, mode, buffer, input) : -1;
}

int WINAPI NOVXDrvSaveQualityData(int handle) { return ApiSaveQualityData(ApiFindContext(handle)); }

int WINAPI NOVXDrvRestoreQualityData(int handle)
{
    return ApiRestoreQualityData(ApiFindContext(handle));
}

int WINAPI NOVXDrvGetLastError(int handle)
{
    DriverContext *ctx = ApiFindContext(handle);
    // Errors are recorded from level 9 up, so below that there is nothing to report. Reading does
    // not clear the code.
    if (!ctx || ApiGetLevel() < 9 || !ApiGetArea(ctx))
        return -1;
    return ApiGetContextError(ctx);
}

int WINAPI NOVXDrvDisable(int handle) { return ApiDisableHandle(handle); }
