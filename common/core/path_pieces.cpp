// File name, base name and extension of a path, and extension replacement.
#include "path.h"
#include "ctx_types.h"
#include "sys.h"
#include <wchar.h>

// Splits a path into file name, base name and extension, and builds new paths by exchanging the
// extension. The finders answer pointers into the caller's path, not copies, with lengths through
// an optional argument. Everything starts from the part after the last backslash, so dots in
// folder names do not count. The stored-settings path joins that file name to a data directory
// before the extension is replaced.
wchar_t *PathFindFileName(const wchar_t *path)
{
    if (!path)
        return NULL;
    const wchar_t *slash = wcsrchr(path, L'\\');
    return (wchar_t *)(slash ? slash + 1 : path);
}

wchar_t *PathFindBaseName(const wchar_t *path, uint32_t *length)
{
    wchar_t *name = PathFindFileName(path);
    if (!name || !name[0]) {
        if (length)
            *length = 0;
        return (wchar_t *)path;
    }
    // The base name ends at the first dot, while the extension starts after the last: "a.b.txt"
    // has the base "a" and the extension "txt".
    const wchar_t *dot = wcschr(name, L'.');
    if (length)
        *length = (uint32_t)(dot ? dot - name : wcslen(name));
    return name;
}

wchar_t *PathFindExtension(const wchar_t *path, uint32_t *length)
{
    wchar_t *name = PathFindFileName(path);
    if (!name) {
        if (length)
            *length = 0;
        return NULL;
    }
    wchar_t *dot = wcsrchr(name, L'.');
    // Without a dot the answer is the start of the name, not an empty text, so callers must go by
    // the length 0.
    if (!dot) {
        if (length)
            *length = 0;
        return name;
    }
    if (length)
        *length = (uint32_t)wcslen(dot + 1);
    return dot + 1;
}

int PathHasValidExtension(const wchar_t *path)
{
    uint32_t base = 0, ext = 0;
    if (!path)
        return 0;
    PathFindBaseName(path, &base);
    PathFindExtension(path, &ext);
    // "job.nsr" passes with lengths 3 and 3; ".nsr" fails for its empty base, and "job.html" for
    // its four-character extension.
    return base > 0 && ext >= 1 && ext <= 3;
}

int PathCheckExtension(const wchar_t *path)
{
    return PathHasValidExtension(path) ? 1 : 0;
}

int PathReplaceExtension(wchar_t *dest, const wchar_t *path, const wchar_t *extension, size_t size)
{
    if (!dest || !path || !extension || !path[0] || !size)
        return 0;
    const wchar_t *name = PathFindFileName(path);
    const wchar_t *dot = wcsrchr(name, L'.');
    // A name without "." loses its whole file-name part to the extension.
    size_t keep = dot ? (size_t)(dot - path) + 1 : (size_t)(name - path);
    // keep includes the dot, so extension is given without one. For "C:\a\job.txt" keep is 9, and
    // "nsr" with its NUL needs 13 characters.
    if (keep + wcslen(extension) + 1 > size)
        return 0;
    // wmemmove allows dest and path to overlap; for the same buffer the kept part is already in
    // place.
    if (dest != path)
        wmemmove(dest, path, keep);
    wcscpy(dest + keep, extension);
    return 1;
}

int PathSetQualityExtension(wchar_t *dest, const wchar_t *path, size_t size)
{
    return PathReplaceExtension(dest, path, L"nsq", size);
}

int PathBuildStoredSettingsPath(wchar_t *dest, const wchar_t *fileName, size_t size, DriverContext *ctx)
{
    if (!dest || !fileName || !ctx || !size)
        return 0;
    wchar_t dir[PATH_CHARS] = {};
    uint32_t n;
    // The same choice of directory as in PathGetPrinterIni, but a failed per-user lookup is an
    // error here and does not lead to the shared directory.
    if (SysIsTerminalServer(ctx->printer) && !(ctx->work->kind & CTX_KIND_SETUP_BIT))
        n = PathGetUserDataDir(dir, PATH_CHARS, ctx);
    else
        n = PathGetDataDir(dir, PATH_CHARS, ctx);
    if (!n || !PathAppend(dir, PATH_CHARS, PathFindFileName(fileName)))
        return 0;
    // With the directory "C:\_novx", "D:\x\job.txt" becomes "C:\_novx\job.nsr".
    return PathReplaceExtension(dest, dir, L"nsr", size);
}

int PathIsAbsolute(const wchar_t *path)
{
    if (!path || !path[0])
        return 0;
    if (path[0] == L'\\' && path[1] == L'\\')
        return 1;
    return path[1] == L':' && path[2] == L'\\';
}
