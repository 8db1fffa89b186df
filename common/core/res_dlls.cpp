// The language and common resource DLLs of a context, loaded on first use from the driver
// directory and kept loaded in the process.
#include "res.h"
#include "ctx_types.h"
#include "mem.h"
#include "path.h"
#include "sys.h"
#include "sys_upper.h"
#include <wchar.h>

int ResMakeLanguageDllName(wchar_t *dest, size_t size, const wchar_t *name, const wchar_t *code)
{
    if (!dest || !name || !code || wcslen(code) < 2 || wcslen(name) >= size)
        return 0;
    const wchar_t *dot = wcsrchr(name, L'.');
    if (!dot || dot - name < 2)
        return 0;
    wcscpy(dest, name);
    size_t at = (size_t)(dot - name);
    dest[at - 2] = code[0];
    dest[at - 1] = code[1];
    return 1;
}

int ResMakeCommonDllName(wchar_t *dest, size_t size, const wchar_t *name)
{
    size_t n = name ? wcslen(name) : 0;
    if (!dest || n < 8 || n >= size)
        return 0;
    wcscpy(dest, name);
    dest[n - 8] = L'C';
    dest[n - 6] = L'X';
    dest[n - 5] = L'X';
    return 1;
}

// Driver directory + the file name made by make; the empty text when anything is missing.
static const wchar_t *ResBuildDllPath(DriverContext *ctx, int common)
{
    wchar_t *out = ctx->work->scratch;
    out[0] = 0;
    const wchar_t *model = SYS_UPCALL(mdlGetUiResDllName, (const wchar_t *)NULL, ctx);
    wchar_t name[PATH_CHARS];
    int ok = common ? ResMakeCommonDllName(name, PATH_CHARS, model)
                    : ResMakeLanguageDllName(name, PATH_CHARS, model, ResGetLanguageCode(ctx));
    if (!ok || wcschr(name, L'\\') || wcschr(name, L'/'))
        return out;
    const wchar_t *dir = PathGetDriverDir(ctx);
    if (dir[0] && wcslen(dir) + wcslen(name) < PATH_CHARS) {
        wcscpy(out, dir);
        wcscat(out, name);
    }
    return out;
}

const wchar_t *ResGetLanguageDllPath(DriverContext *ctx)
{
    return ResBuildDllPath(ctx, 0);
}

const wchar_t *ResGetCommonDllPath(DriverContext *ctx)
{
    return ResBuildDllPath(ctx, 1);
}

int ResIsJapanese(DriverContext *ctx)
{
    const wchar_t *path = ResGetLanguageDllPath(ctx);
    size_t n = wcslen(path);
    if (n < 6)
        return 0;
    return (path[n - 6] | 0x20) == L'j' && (path[n - 5] | 0x20) == L'p';
}

// Resource DLLs stay loaded once a context loaded them: the rows below keep a reference of
// their own, so that the next context's load finds the module mapped already (each context
// still holds and frees its own reference). A path that could not be loaded is tried again
// only when its file is there, and at most once in a call.
struct ResModuleRow {
    wchar_t *path;
    HMODULE module;           // null: the load failed
    uint32_t failedIn;        // call serial of the last failure (0 outside a call)
};
#define RES_MODULE_ROWS 32
static ResModuleRow g_modules[RES_MODULE_ROWS];
static SRWLOCK g_modulesLock = SRWLOCK_INIT;

static ResModuleRow *ResFindRow(const wchar_t *path)
{
    for (ResModuleRow &row : g_modules)
        if (row.path && _wcsicmp(row.path, path) == 0)
            return &row;
    return NULL;
}

static uint32_t ResCallSerial(void)
{
    SysCallScope *scope = SysCallInnermost();
    return scope ? scope->serial : 0;
}

// Records the outcome of a load (a loaded module gets the row's own reference); answers the
// module, the context's reference.
static HMODULE ResRecord(const wchar_t *path, HMODULE module)
{
    AcquireSRWLockExclusive(&g_modulesLock);
    ResModuleRow *row = ResFindRow(path);
    if (!row)
        for (ResModuleRow &free : g_modules)
            if (!free.path) {
                size_t n = wcslen(path) + 1;
                free.path = (wchar_t *)MemAllocZero(n * sizeof(wchar_t));
                if (free.path) {
                    wcscpy(free.path, path);
                    row = &free;
                }
                break;
            }
    if (row && !row->module) {
        // The row's own reference.
        row->module = module ? LoadLibraryExW(path, NULL, LOAD_WITH_ALTERED_SEARCH_PATH) : NULL;
        row->failedIn = row->module ? 0 : ResCallSerial();
    }
    ReleaseSRWLockExclusive(&g_modulesLock);
    return module;
}

static HMODULE ResLoadFrom(const wchar_t *path)
{
    if (!path[0])
        return NULL;
    uint32_t serial = ResCallSerial();
    AcquireSRWLockShared(&g_modulesLock);
    ResModuleRow *row = ResFindRow(path);
    int loaded = row && row->module;
    int failedNow = row && !row->module && serial && row->failedIn == serial;
    ReleaseSRWLockShared(&g_modulesLock);
    if (loaded) // mapped already: this only counts the context's reference
        return LoadLibraryExW(path, NULL, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (failedNow || (row && GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES)) {
        if (row && !failedNow)
            ResRecord(path, NULL);
        return NULL;
    }
    // Its own folder first for what it needs, never the application's.
    return ResRecord(path, LoadLibraryExW(path, NULL, LOAD_WITH_ALTERED_SEARCH_PATH));
}

void ResFreeAllDlls(void)
{
    AcquireSRWLockExclusive(&g_modulesLock);
    for (ResModuleRow &row : g_modules) {
        if (row.module)
            FreeLibrary(row.module);
        MemFree(row.path);
        row = ResModuleRow{};
    }
    ReleaseSRWLockExclusive(&g_modulesLock);
}

HMODULE ResLoadLanguageDll(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return NULL;
    if (!ctx->languageDll)
        ctx->languageDll = ResLoadFrom(ResGetLanguageDllPath(ctx));
    return ctx->languageDll;
}

HMODULE ResLoadCommonDll(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return NULL;
    if (!ctx->commonDll)
        ctx->commonDll = ResLoadFrom(ResGetCommonDllPath(ctx));
    return ctx->commonDll;
}

void ResFreeDlls(DriverContext *ctx)
{
    if (!ctx)
        return;
    if (ctx->languageDll)
        FreeLibrary(ctx->languageDll);
    if (ctx->commonDll)
        FreeLibrary(ctx->commonDll);
    ctx->languageDll = NULL;
    ctx->commonDll = NULL;
}
