// Authentication extensions of the job-control bridge, behind bit 1 of the build's option
// flags (off in this build).
#include "jc.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "path.h"
#include "reg.h"
#include "sys.h"
#include <winspool.h>

// Asks the job-control module whether it reads a card itself, either through the session kept in
// the driver context or, in JcDocumentEventProbe, through a module and handle of its own made from
// just a printer handle. Both routes end in JcGetItemCapability, which puts one attribute read
// between two BeginEnd calls. The context route passes through JcModernModule, so it yields 0
// until JcOpen has supplied an interface and a handle. With the build bit off,
// JcSupportsAuthentication and the probe return before loading anything.
static int JcAuthBuiltIn(void)
{
    return (JC_BUILD_OPTION_FLAGS & 2u) != 0;
}

uint32_t JcBeginEnd(JobControlInterface *iface, uint64_t handle, uint32_t begin, uint32_t end)
{
    return iface && iface->BeginEnd ? iface->BeginEnd(handle, begin, end) : 0;
}

uint32_t JcGetItemAttribute(JobControlInterface *iface, uint64_t handle, uint32_t item, uint32_t *value)
{
    *value = 0;
    if (!iface || !iface->GetItemAttribute)
        return 0;
    uint32_t needed = 0;
    uint32_t status = iface->GetItemAttribute(handle, item, 1, JC_KIND_NUMBER, value, 4, &needed);
    // Callers such as JcGetItemCapability ignore the status, so a failed read has to leave a plain
    // 0 behind.
    if (status != 0)
        *value = 0;
    return status;
}

uint32_t JcGetItemCapability(JobControlInterface *iface, uint64_t handle)
{
    uint32_t value = 0;
    // The same number is given first as begin and then as end, so the read lies inside the pair.
    JcBeginEnd(iface, handle, 2, 0);
    JcGetItemAttribute(iface, handle, 9, &value);
    JcBeginEnd(iface, handle, 0, 2);
    return value;
}

static JobControlModule *JcModernModule(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return nullptr;
    JobControlModule *m = &ctx->work->jobControl;
    return m->iface && m->openHandle && m->version >= JC_INTERFACE_VERSION ? m : nullptr;
}

uint32_t JcContextBeginEnd(DriverContext *ctx, uint32_t begin, uint32_t end)
{
    JobControlModule *m = JcModernModule(ctx);
    return m ? JcBeginEnd(m->iface, m->openHandle, begin, end) : 0;
}

uint32_t JcContextGetItemAttribute(DriverContext *ctx, uint32_t item, uint32_t *value)
{
    *value = 0;
    JobControlModule *m = JcModernModule(ctx);
    return m ? JcGetItemAttribute(m->iface, m->openHandle, item, value) : 0;
}

int JcSupportsAuthentication(DriverContext *ctx)
{
    if (!JcAuthBuiltIn() || !SysIsModuleFeatureEnabled(ctx, 0, 0))
        return 0;
    int answer = 0;
    if (JcOpen(ctx) == 0) {
        JobControlModule *m = JcModernModule(ctx);
        if (m)
            answer = (JcGetItemCapability(m->iface, m->openHandle) & JC_ITEM_CAPABILITY_CARD) != 0;
    }
    // Runs after a failed JcOpen too, because the module may be loaded although the printer did
    // not open. It also ends a session that was open before the call.
    JcClose(ctx);
    return answer;
}

void JcDocumentEventProbe(HANDLE printer)
{
    if (!JcAuthBuiltIn())
        return;
    PRINTER_INFO_2W *info = (PRINTER_INFO_2W *)JcGetPrinterInfo(printer, 2);
    if (!info)
        return;
    wchar_t path[PATH_CHARS + 1] = {};
    HMODULE module = PathJoinDriverDir(printer, path, JC_MODULE_FILE) && path[0] ? LoadLibraryW(path) : nullptr;
    JcGetInterfaceFn get = module ? (JcGetInterfaceFn)(void *)GetProcAddress(module, "JCGetInterface") : nullptr;
    JcDisposeInterfaceFn dispose =
        module ? (JcDisposeInterfaceFn)(void *)GetProcAddress(module, "JCDisposeInterface") : nullptr;
    JobControlInterface *iface = nullptr;
    if (get && dispose && get(JC_INTERFACE_VERSION, &iface) == 0 && iface) {
        uint64_t handle = 0;
        if (iface->Open(info->pPrinterName, &handle) == 0) {
            if (JcGetItemCapability(iface, handle) & JC_ITEM_CAPABILITY_CARD) {
                uint32_t needed = 0;
                JcBeginEnd(iface, handle, 3, 0);
                iface->GetItem(handle, 9, JC_KIND_TEXT, nullptr, 0, &needed);
                JcBeginEnd(iface, handle, 0, 3);
            }
            iface->Close(handle);
        }
    }
    // The dispose function lies in the module's own code, so it has to run before FreeLibrary.
    if (iface && dispose)
        dispose(iface);
    if (module)
        FreeLibrary(module);
    // Freed last, since pPrinterName points into this block.
    MemFree(info);
}
