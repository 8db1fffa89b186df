// The language and common resource DLLs of a context, loaded on first use from the driver
// directory.
#include "res.h"
#include "ctx.h"
#include "mdl.h"
#include "path.h"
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
    const wchar_t *model = MdlGetUiResDllName(ctx);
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

static HMODULE ResLoadFrom(const wchar_t *path)
{
    if (!path[0])
        return NULL;
    // Its own folder first for what it needs, never the application's.
    return LoadLibraryExW(path, NULL, LOAD_WITH_ALTERED_SEARCH_PATH);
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
