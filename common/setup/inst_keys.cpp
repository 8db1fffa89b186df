// The installer settings INI is read once the printer set-up exists; until then no printer
// is marked as prepared.
#include "inst.h"
#include "ctx.h"

int InstGetDrvInstSet(const wchar_t *, const wchar_t *) { return 0; }
int InstSetDrvInstSet(const wchar_t *, const wchar_t *, int) { return 0; }

const wchar_t *InstGetSystemIniPath(DriverContext *ctx)
{
    return ctx->work->systemIniPath;
}
