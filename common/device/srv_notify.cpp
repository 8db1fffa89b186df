// Print-notification probe.
#include "srv_notify.h"
#include "sys.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "path.h"
#include "res.h"
#include <windows.h>

// Loads a module from the system directory, asks it which job notifications it supports and,
// unless the flags forbid it, which are switched on, and stores both answers as driver items. Both
// procedures must resolve before either is called. Without them, or when the capability call
// fails, the capability items are still written as 0 and the value items stay untouched.
typedef uint32_t (*NotifyCapabilityFn)(const char *printerName, uint32_t *flags);
typedef uint32_t (*NotifyValueFn)(uint32_t *flags);

void SrvProbePrintNotification(DriverContext *ctx, uint32_t flags)
{
    if (!ctx)
        return;
    int supported = 0;
    uint32_t capability = 0;
    HMODULE module = nullptr;
    wchar_t path[PATH_CHARS] = {};
    UINT n = GetSystemDirectoryW(path, PATH_CHARS);
    // Room for the backslash and the terminator: a 19-character directory gives 19 + 1 + 11 = 31,
    // which must stay below PATH_CHARS.
    if (n && n + 1 + wcslen(SRV_NOTIFY_MODULE) < PATH_CHARS) {
        wcscat(path, L"\\");
        wcscat(path, SRV_NOTIFY_MODULE);
        module = LoadLibraryW(path);
    }
    NotifyCapabilityFn getCapability = module
        ? (NotifyCapabilityFn)(void *)GetProcAddress(module, "NMGetPrintNotificationCapability") : nullptr;
    NotifyValueFn getValue = module
        ? (NotifyValueFn)(void *)GetProcAddress(module, "NMGetPrintNotificationValue") : nullptr;
    if (getCapability && getValue) {
        char name[PATH_CHARS] = {};
        ResWideToAnsi(name, SysGetPrinterName(ctx), PATH_CHARS);
        supported = getCapability(name, &capability) == 0;
    }
    ItmSetRaw(ctx, ITEM_ndmSupportFunc2SelectJobComplete, supported && (capability & 1) ? 1 : 0);
    ItmSetRaw(ctx, ITEM_ndmSupportFunc2SelectJobErr, supported && (capability & 2) ? 1 : 0);
    if (supported && !(flags & SRV_NOTIFY_CAPABILITY_ONLY)) {
        uint32_t value = 0;
        if (getValue(&value) == 0) {
            ItmSetRaw(ctx, ITEM_ndmFunc2SelectJobComplete, value & 1);
            ItmSetRaw(ctx, ITEM_ndmFunc2SelectJobErr, (value >> 1) & 1);
        }
    }
    if (module)
        FreeLibrary(module);
}
