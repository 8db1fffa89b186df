// Job-control module bridge: loading and binding the module, opening the printer in it, and the
// request dispatcher with its public operations.
#include "jc.h"
#include "dm.h"
#include "mem.h"
#include "path.h"
#include "sys.h"
#include "ctx_types.h"

// The bridge is built into this driver; every public operation tests it.
static const int kBridgeBuiltIn = 1;
// Interface versions asked for, ended by 0.
static const uint16_t kVersions[] = {JC_INTERFACE_VERSION, 0};

// The bridge state lives in the context's work area, so a context without one has no bridge, and
// the callers here treat null as nothing to do or as a bad parameter.
static JobControlModule *JcState(DriverContext *ctx)
{
    return ctx && ctx->work ? &ctx->work->jobControl : nullptr;
}

static int JcAuthAllowed(DriverContext *ctx)
{
    return SysIsModuleFeatureEnabled(ctx, 0, 0);
}

// Loads the library, looks up its two exports and asks for the interface, keeping all of it in the
// context's state. A repeated call finds the interface bound and returns 0, so callers may load
// without asking first. When binding fails, the library is released again.
uint32_t JcLoadModule(DriverContext *ctx)
{
    JobControlModule *m = JcState(ctx);
    if (!m)
        return ERROR_INVALID_PARAMETER;
    // Only a fresh load resets the state; doing it with a module loaded would lose the library,
    // the interface and the open printer handle.
    if (!m->module) {
        *m = JobControlModule{};
        m->module = LoadLibraryW(PathBuildDriverFile(ctx, JC_MODULE_FILE));
        if (!m->module)
            return GetLastError();
    }
    m->getInterface = (JcGetInterfaceFn)(void *)GetProcAddress(m->module, "JCGetInterface");
    m->disposeInterface = (JcDisposeInterfaceFn)(void *)GetProcAddress(m->module, "JCDisposeInterface");
    uint32_t status;
    if (!m->getInterface || !m->disposeInterface) {
        status = GetLastError();
        // A last error of 0 would read as success to the caller although an export is missing.
        if (status == 0)
            status = ERROR_PROC_NOT_FOUND;
    } else if (m->iface) {
        return 0; // already bound
    } else if (JcAuthAllowed(ctx)) {
        status = ERROR_NOT_SUPPORTED;
        // Tries the versions in list order and stops at the first one accepted, leaving it in
        // m->version, which later decides whether the card capability is asked for. With the
        // present list the loop runs once.
        for (const uint16_t *v = kVersions; *v; v++) {
            m->version = *v;
            status = m->getInterface(*v, &m->iface);
            if (status == 0)
                break;
        }
    } else {
        m->version = JC_INTERFACE_VERSION;
        status = m->getInterface(JC_INTERFACE_VERSION, &m->iface);
    }
    // Success without an interface would let every later call go through a null table.
    if (status == 0 && !m->iface)
        status = JC_STATUS_NO_INTERFACE;
    if (status != 0) {
        // Cleared first so that JcUnloadModule does not dispose of a pointer left by a failed
        // request.
        m->iface = nullptr;
        JcUnloadModule(ctx);
    }
    return status;
}

// Releases in reverse order of loading: the interface while its code is still mapped, then the
// library. The printer handle is not touched here, so JcClosePrinter has to come first, while the
// interface can still close it.
uint32_t JcUnloadModule(DriverContext *ctx)
{
    JobControlModule *m = JcState(ctx);
    if (!m)
        return 0;
    if (m->getInterface && m->disposeInterface && m->iface)
        m->disposeInterface(m->iface);
    m->getInterface = nullptr;
    m->disposeInterface = nullptr;
    m->iface = nullptr;
    if (m->module) {
        FreeLibrary(m->module);
        m->module = nullptr;
    }
    return 0;
}

uint32_t JcOpenPrinter(DriverContext *ctx)
{
    JobControlModule *m = JcState(ctx);
    if (!m || !m->iface || !m->iface->Open)
        return JC_STATUS_NO_INTERFACE;
    // An open handle is kept and reused; opening again would overwrite it and leave the first one
    // unclosed.
    if (m->openHandle)
        return 0;
    return m->iface->Open(SysGetPrinterName(ctx), &m->openHandle);
}

uint32_t JcClosePrinter(DriverContext *ctx)
{
    JobControlModule *m = JcState(ctx);
    if (!m || !m->openHandle)
        return 0;
    uint32_t status = (m->iface && m->iface->Close) ? m->iface->Close(m->openHandle) : 0;
    // The handle is dropped even when Close reports an error, so a second call does nothing.
    m->openHandle = 0;
    return status;
}

static void JcClearProviderFlags(DriverContext *ctx)
{
    DmClearProviderUserCodeFlag(ctx);
    DmClearEnvFlag719(ctx);
}

// Visits the rows in table order and drops the status of each item, so one failing item does not
// stop the rest. A mask of 0x0801, for example, handles module items 1 and 9.
static void JcWalk(DriverContext *ctx, uint32_t mask, uint32_t request)
{
    uint32_t count = 0;
    const JobItemRow *rows = JcGetItemTable(&count);
    for (uint32_t i = 0; i < count; i++) {
        if (!(mask & rows[i].maskBit))
            continue;
        if (request == JC_REQ_FETCH)
            JcFetchItem(ctx, rows[i].moduleItem);
        else
            JcPushItem(ctx, rows[i].moduleItem, request);
    }
}

uint32_t JcDispatchRequest(DriverContext *ctx, uint32_t code, uint32_t mask)
{
    if (!JcState(ctx))
        return 0;
    // Without the feature the authentication bits are taken out for the requests that use the
    // caller's mask. The fetch-all request has a fixed mask and relies on the same test in
    // JcFetchItem.
    if (!JcAuthAllowed(ctx))
        mask &= ~JC_MASK_AUTH;
    uint32_t status = 0;
    switch (code) {
    case JC_REQ_FETCH:
    case JC_REQ_PUSH:
    case JC_REQ_CLEAR:
        JcWalk(ctx, mask, code);
        return 0;
    case JC_REQ_OPEN:
        status = JcLoadModule(ctx);
        return status ? status : JcOpenPrinter(ctx);
    case JC_REQ_OPEN_FETCH_ALL:
        if ((status = JcLoadModule(ctx)) != 0 || (status = JcOpenPrinter(ctx)) != 0)
            return status;
        // 0x3FFF sets bits 0 to 13, one for each of the fourteen rows. JcFetchItem turns away the
        // send-only items 256 to 258, and the walk ignores that status.
        JcWalk(ctx, 0x3FFFu, JC_REQ_FETCH);
        JcClearProviderFlags(ctx);
        return 0;
    case JC_REQ_CLOSE:
    case JC_REQ_CLOSE_ALT:
        JcClosePrinter(ctx);
        JcUnloadModule(ctx);
        return 0;
    case JC_REQ_RESET_FLAGS:
        JcClearProviderFlags(ctx);
        return 0;
    case JC_REQ_OPEN_FETCH_CLOSE:
    case JC_REQ_OPEN_PUSH_CLOSE:
        if ((status = JcLoadModule(ctx)) != 0)
            return status;
        status = JcOpenPrinter(ctx);
        if (status == 0)
            JcWalk(ctx, mask, code == JC_REQ_OPEN_FETCH_CLOSE ? JC_REQ_FETCH : JC_REQ_PUSH);
        // Both run after a failed open as well: the close does nothing without a handle, and the
        // unload releases the library loaded above.
        JcClosePrinter(ctx);
        JcUnloadModule(ctx);
        // The flags are cleared even when the printer did not open; only a failed load returns
        // before this point.
        if (code == JC_REQ_OPEN_FETCH_CLOSE)
            JcClearProviderFlags(ctx);
        return status;
    default:
        return 0;
    }
}

uint32_t JcResetFlags(DriverContext *ctx)
{
    return kBridgeBuiltIn ? JcDispatchRequest(ctx, JC_REQ_RESET_FLAGS, 0) : 0;
}
uint32_t JcOpen(DriverContext *ctx)
{
    return kBridgeBuiltIn ? JcDispatchRequest(ctx, JC_REQ_OPEN, 0) : 0;
}
uint32_t JcClose(DriverContext *ctx)
{
    return kBridgeBuiltIn ? JcDispatchRequest(ctx, JC_REQ_CLOSE, 0) : 0;
}
uint32_t JcFetchItems(DriverContext *ctx, uint32_t mask)
{
    return kBridgeBuiltIn ? JcDispatchRequest(ctx, JC_REQ_FETCH, mask) : 0;
}
uint32_t JcPushItems(DriverContext *ctx, uint32_t mask)
{
    return kBridgeBuiltIn ? JcDispatchRequest(ctx, JC_REQ_PUSH, mask) : 0;
}
uint32_t JcClearItems(DriverContext *ctx, uint32_t mask)
{
    return kBridgeBuiltIn ? JcDispatchRequest(ctx, JC_REQ_CLEAR, mask) : 0;
}
uint32_t JcOpenFetchClose(DriverContext *ctx, uint32_t mask)
{
    return kBridgeBuiltIn ? JcDispatchRequest(ctx, JC_REQ_OPEN_FETCH_CLOSE, mask) : 0;
}
uint32_t JcOpenPushClose(DriverContext *ctx, uint32_t mask)
{
    return kBridgeBuiltIn ? JcDispatchRequest(ctx, JC_REQ_OPEN_PUSH_CLOSE, mask) : 0;
}

uint32_t JcRequest(DriverContext *ctx, uint32_t moduleItem)
{
    JobControlModule *m = JcState(ctx);
    if (!m || !m->openHandle || !m->iface || !m->iface->Request)
        return 0;
    return m->iface->Request(m->openHandle, moduleItem);
}

uint32_t JcSetLanguage(DriverContext *ctx)
{
    JobControlModule *m = JcState(ctx);
    if (!kBridgeBuiltIn || !m || !m->openHandle || !m->iface || !m->iface->SetLanguage)
        return 0;
    uint32_t id = JcGetWindowsLanguageId(ctx);
    // Splits the identifier into its low ten bits and the rest: 0x0409 gives 9 and 1.
    JobLanguageRecord language = {sizeof(JobLanguageRecord), (uint16_t)(id & 0x3FF),
                                  (uint16_t)(id >> 10)};
    return m->iface->SetLanguage(m->openHandle, 1, &language);
}

// Tests by really opening the printer. A session that is already open answers 1 and stays as it
// is; otherwise the trial handle is closed and the module unloaded, so the caller has to open
// again before using items.
int JcCanOpenModule(DriverContext *ctx)
{
    if (!kBridgeBuiltIn)
        return 1;
    JobControlModule *m = JcState(ctx);
    if (!m || JcLoadModule(ctx) != 0)
        return 0;
    if (m->openHandle)
        return 1;
    int answer = 0;
    if (m->iface->Open(SysGetPrinterName(ctx), &m->openHandle) == 0) {
        JcClosePrinter(ctx);
        answer = 1;
    }
    // Discards any value a failed Open wrote, which later calls would take for an open session.
    m->openHandle = 0;
    JcUnloadModule(ctx);
    return answer;
}

// Returns the PRINTER_INFO structure of the given level in one block, which the caller frees with
// MemFree. Strings in the structure point into that block and end with it.
void *JcGetPrinterInfo(HANDLE printer, DWORD level)
{
    DWORD needed = 0;
    // This first call is expected to fail; it is made for the byte count, and a count of 0 means
    // there is nothing to read.
    GetPrinterW(printer, level, nullptr, 0, &needed);
    if (!needed)
        return nullptr;
    void *info = MemAllocZero(needed);
    if (info && !GetPrinterW(printer, level, (LPBYTE)info, needed, &needed)) {
        MemFree(info);
        info = nullptr;
    }
    return info;
}
