/*
 * Dispatches a function number by one switch; the number travels on to geometry and the feature
 * modules, and unlisted ones are no error.
 */
#include "dlg_builtin.h"
#include "geo.h"
#include "hook.h"
#include "itm_access.h"

void DlgRunBuiltInFunc(DriverContext *ctx, uint16_t function)
{
    if (!ctx)
        return;
    switch (function) {
    case 1:
    case 3:
    case 4:
        GeoOnPaperSizeChanged(ctx, function);
        break;
    case 2:
        ItmRaiseChangeFlags(ctx, 0x10000000u);
        break;
    default:
        HookItemNotify(ctx, function);
        break;
    }
}
