// The setting-locks module of the interface build.
#include "ucf_lock.h"
#include "ucf_modules_ui.h"

int UcfLockOnBuiltInFunc(DriverContext *ctx, uint16_t function, void *)
{
    return UcfLockHandleBuiltInFunc(ctx, function);
}

int UcfLockOnEvent(DriverContext *ctx, int event, void *data, void *)
{
    return UcfLockHandleEvent(ctx, event, data);
}
