// The context cache: two slots for device-capabilities contexts (array 1, lock 1) and two
// for all others (array 2, lock 2). Released contexts wait here for 500 ms.
#include "ctx.h"
#include "itm_access.h"
#include "mem.h"
#include "sys.h"
#include "itm_ids.h"
#include <string.h>
#include <wchar.h>

// Released contexts are parked in two small arrays so that a later open by the same user can take
// one back instead of building it anew. CtxCacheTake first drops what has expired, then removes a
// match from the array for the wanted kind; CtxCachePut chooses the array by release mode and
// hands back whatever the caller must destroy. A hit empties its slot, so a context belongs either
// to the cache or to one caller. g_slots and g_stamps run in parallel and are changed under their
// array's lock, except in CtxCacheClear.
static DriverContext *g_slots[2][CTX_CACHE_SLOTS];
static uint32_t g_stamps[2][CTX_CACHE_SLOTS];

// Array index 0 is array 1 (device capabilities), index 1 is array 2.
static int CtxArrayForKind(uint32_t kind) { return kind == CTX_KIND_DEVCAPS ? 1 : 2; }

// Forgets the pointers without destroying the contexts behind them, and takes no lock.
void CtxCacheClear(void)
{
    memset(g_slots, 0, sizeof g_slots);
    memset(g_stamps, 0, sizeof g_stamps);
}

uint32_t CtxCacheCollect(DriverContext **slots, uint32_t *stamps, DriverContext **out,
                         uint32_t slotCount, int all, uint32_t now)
{
    uint32_t n = 0;
    for (uint32_t i = 0; i < slotCount; i++) {
        if (!slots[i])
            continue;
        // The limit is strict: with a lifetime of 500, a stamp of 1000 stays at tick 1500 and goes
        // at 1501.
        if (all || (uint32_t)(stamps[i] + CTX_CACHE_LIFETIME) < now) {
            out[n++] = slots[i];
            slots[i] = NULL;
            stamps[i] = 0;
        }
    }
    return n;
}

static int CtxSameCaller(const CallerIdentity *a, const CallerIdentity *b)
{
    if (!a || !b)
        return a == b;
    return a->length == b->length && memcmp(a->sid, b->sid, a->length) == 0;
}

DriverContext *CtxCacheFind(DriverContext **slots, uint32_t slotCount, HANDLE printer,
                            const wchar_t *printerName, uint16_t flags, uint32_t kind,
                            uint32_t fMode, const CallerIdentity *caller)
{
    for (uint32_t i = 0; i < slotCount; i++) {
        DriverContext *c = slots[i];
        if (!c || !c->work)
            continue;
        if (!(flags & CTX_OPEN_ANY_HANDLE) && c->printer != printer)
            continue;
        // Non-zero flags rule out a cached context unless CTX_OPEN_ALLOW_CACHED is among them;
        // flags of 0 permit a hit.
        if (flags != 0 && !(flags & CTX_OPEN_ALLOW_CACHED))
            continue;
        if (c->work->kind != kind)
            continue;
        if (!printerName || wcscmp(printerName, c->work->printerName) != 0)
            continue;
        // A document open with fMode 2 needs a context whose requestFMode is 2 as well; other
        // fMode values accept either.
        if (kind == CTX_KIND_DOCUMENT && fMode == 2 && c->work->requestFMode != 2)
            continue;
        // A context built for one user never goes to another (the spooler impersonates).
        if (!CtxSameCaller(caller, &c->work->caller))
            continue;
        slots[i] = NULL;
        return c;
    }
    return NULL;
}

uint32_t CtxCacheExpire(int all)
{
    DriverContext *victims[2 * CTX_CACHE_SLOTS];
    uint32_t now = SysGetTickCount();
    uint32_t n = 0;
    for (int a = 1; a <= 2; a++) {
        SysEnterCacheLock(a);
        n += CtxCacheCollect(g_slots[a - 1], g_stamps[a - 1], victims + n, CTX_CACHE_SLOTS, all, now);
        SysLeaveCacheLock(a);
    }
    // Destroyed after the locks are released, since tearing a context down closes modules and
    // frees tables, which would hold up lookups on other threads.
    for (uint32_t i = 0; i < n; i++)
        CtxDestroy(victims[i], CTX_RELEASE_DESTROY);
    return n;
}

DriverContext *CtxCacheTake(HANDLE printer, uint16_t flags, uint32_t kind, uint32_t fMode,
                            PRINTER_INFO_2W *info)
{
    CtxCacheExpire(0);
    wchar_t *name;
    if (info && info->pPrinterName) {
        size_t n = wcslen(info->pPrinterName) + 1;
        name = (wchar_t *)MemAllocZero(n * sizeof(wchar_t));
        if (name)
            wcscpy(name, info->pPrinterName);
    } else {
        name = SysGetPrinterNameAlloc(printer);
    }
    if (!name)
        return NULL;
    CallerIdentity caller;
    // Without a known user no match can be proved, so this counts as a miss and CtxCreateInScope
    // builds a new context.
    if (!CtxGetCallerIdentity(&caller)) {
        MemFree(name);
        return NULL;
    }
    int a = CtxArrayForKind(kind);
    SysEnterCacheLock(a);
    DriverContext *hit = CtxCacheFind(g_slots[a - 1], CTX_CACHE_SLOTS, printer, name, flags,
                                      kind, fMode, &caller);
    SysLeaveCacheLock(a);
    MemFree(name);
    return hit;
}

DriverContext *CtxCacheStore(DriverContext *ctx, DriverContext **slots, uint32_t *stamps,
                             uint32_t slotCount, uint32_t stamp)
{
    for (uint32_t i = 0; i < slotCount; i++) {
        if (!slots[i]) {
            slots[i] = ctx;
            stamps[i] = stamp;
            return NULL;
        }
    }
    uint32_t oldest = 0;
    for (uint32_t i = 1; i < slotCount; i++)
        if (stamps[i] < stamps[oldest])
            oldest = i;
    // With every slot taken the lowest stamp loses: stamps 900 and 400 put ctx in slot 1 and
    // return the context that was there, now the caller's to destroy.
    DriverContext *evicted = slots[oldest];
    slots[oldest] = ctx;
    stamps[oldest] = stamp;
    return evicted;
}

// Returns what is left to destroy: ctx itself when it may not be cached, the evicted context when
// the array was full, otherwise NULL.
DriverContext *CtxCachePut(DriverContext *ctx, uint16_t mode)
{
    if (!ctx)
        return NULL;
    // A pass-through job's context (item 704, bit 0) is never kept.
    if ((mode != CTX_RELEASE_CACHE && mode != CTX_RELEASE_DEVCAPS) || (ItmGetRaw(ctx, ITEM_ndmZettora) & 1))
        return ctx;
    uint32_t now = SysGetTickCount();
    int a = mode == CTX_RELEASE_DEVCAPS ? 1 : 2;
    SysEnterCacheLock(a);
    DriverContext *evicted = CtxCacheStore(ctx, g_slots[a - 1], g_stamps[a - 1], CTX_CACHE_SLOTS, now);
    SysLeaveCacheLock(a);
    return evicted;
}

uint32_t CtxCacheCount(void)
{
    uint32_t n = 0;
    for (int a = 1; a <= 2; a++) {
        SysEnterCacheLock(a);
        for (int i = 0; i < CTX_CACHE_SLOTS; i++)
            n += g_slots[a - 1][i] != NULL;
        SysLeaveCacheLock(a);
    }
    return n;
}

int CtxGetCallerIdentity(CallerIdentity *out)
{
    memset(out, 0, sizeof *out);
    return SysGetCallerSid(out->sid, CTX_CALLER_ID_MAX, &out->length);
}
