// The driver upgrade.
#include "upg_driver.h"
#include "reg.h"

// Any nonzero result of the write is reported as 1.
int UpgWriteDriverNames(HANDLE printer, DriverContext *ctx)
{
    return RegWriteDriverFileNames(printer, ctx) ? 1 : 0;
}
