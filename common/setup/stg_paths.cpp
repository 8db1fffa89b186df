// Path macros of installable settings files and of the user-information file.
#include "stg.h"
#include "ctx_types.h"
#include "path.h"
#include "sys.h"
#include <wchar.h>

// Turns settings-file paths that start with a macro, a relative prefix or a bare name into full
// paths, rewriting the caller's buffer. A text whose second character is a colon counts as already
// complete and is left alone. Most routines build the result in a local buffer first and copy it
// back only when it is non-empty and fits, so a failed expansion leaves the text as it was.
#define STG_PATH_CHARS 261

static int StgStartsWith(const wchar_t *path, const wchar_t *prefix)
{
    return _wcsnicmp(path, prefix, wcslen(prefix)) == 0;
}

// dir (built into tmp by a builder that answers it) + the rest, into path; 0 when empty.
static int StgFinish(wchar_t *path, size_t size, const wchar_t *built)
{
    if (!built || !built[0] || wcslen(built) >= size)
        return 0;
    wcscpy(path, built);
    return 1;
}

int StgExpandPathMacros(wchar_t *path, size_t size, int mode, DriverContext *ctx)
{
    if (!path || !size || !path[0])
        return 0;
    if (path[1] == L':')
        return 1;
    size_t length = wcslen(path);
    int driverMode = mode == 1 && SysIsNt5OrLater();
    wchar_t rest[STG_PATH_CHARS] = {}, built[STG_PATH_CHARS] = {};
    const wchar_t *tail = path;
    enum { AT_WINDOWS, AT_SYSTEM, AT_DATA, AT_DRIVER, AT_RELATIVE } where;
    if (StgStartsWith(path, L"%windir%")) {
        tail = path + 8;
        where = driverMode ? AT_DRIVER : AT_WINDOWS;
    } else if (StgStartsWith(path, L"%sysdir%")) {
        tail = path + 8;
        where = driverMode ? AT_DATA : AT_SYSTEM;
    } else if (StgStartsWith(path, L"..\\")) {
        where = AT_RELATIVE;
    } else if (StgStartsWith(path, L".\\")) {
        tail = path + 2;
        where = driverMode ? AT_DRIVER : AT_SYSTEM;
    } else {
        where = driverMode ? AT_DRIVER : AT_SYSTEM;
    }
    if (tail != path || where == AT_RELATIVE) {
        if (length >= 260)
            return 0;
    } else if (length >= STG_PATH_CHARS) {
        return 0;
    }
    // The builders take a name without a leading backslash: "%windir%\a.ini" leaves "\a.ini" after
    // the 8-character macro, and "a.ini" goes into rest.
    while (*tail == L'\\')
        tail++;
    wcsncpy(rest, tail, STG_PATH_CHARS - 1);
    switch (where) {
    case AT_WINDOWS: PathBuildWindowsFile(built, STG_PATH_CHARS, rest); break;
    case AT_SYSTEM: PathBuildSystemFile(built, STG_PATH_CHARS, rest); break;
    case AT_DATA: PathBuildDataFile(built, STG_PATH_CHARS, rest, ctx); break;
    case AT_RELATIVE: PathBuildSystemRelative(built, STG_PATH_CHARS, path); break;
    case AT_DRIVER:
        // Without a context built stays empty, so StgFinish answers 0.
        if (ctx)
            PathBuildDriverFileOf(built, STG_PATH_CHARS, rest, ctx->printer);
        break;
    }
    return StgFinish(path, size, built);
}

// The extension is checked on the expanded text, so path may already be rewritten when the answer
// is 0.
int StgExpandInstallPath(wchar_t *path, size_t size, DriverContext *ctx)
{
    return StgExpandPathMacros(path, size, 1, ctx) && PathCheckExtension(path);
}

int StgExpandPath(wchar_t *path, size_t size, DriverContext *ctx)
{
    return StgExpandPathMacros(path, size, 0, ctx);
}

// The result of StgFinish is not passed on: if nothing could be built, the caller gets its own
// text back unchanged.
wchar_t *StgResolveDriverPath(wchar_t *path, size_t size, DriverContext *ctx)
{
    if (!path || !path[0] || path[1] == L':' || !ctx)
        return path;
    wchar_t built[STG_PATH_CHARS] = {};
    PathBuildDriverFileOf(built, STG_PATH_CHARS, path, ctx->printer);
    StgFinish(path, size, built);
    return path;
}

int StgBuildSystemDrivePath(wchar_t *out, size_t size, const wchar_t *rest)
{
    wchar_t dir[STG_PATH_CHARS] = {};
    UINT n = GetSystemDirectoryW(dir, STG_PATH_CHARS);
    // At least three characters are needed for the cut at index 3; a count of 261 or more means
    // the directory did not fit.
    if (n < 3 || n >= STG_PATH_CHARS)
        return 0;
    while (*rest == L'\\')
        rest++;
    dir[3] = 0; // "C:\"
    // For a rest of "a\b.ini" this asks for 3 + 7 + 1 = 11 characters, terminator included.
    if (wcslen(dir) + wcslen(rest) + 1 > size)
        return 0;
    wcscpy(out, dir);
    wcscat(out, rest);
    return 1;
}

int StgBuildSystemRootPath(wchar_t *out, size_t size, const wchar_t *rest)
{
    wchar_t built[STG_PATH_CHARS] = {};
    while (*rest == L'\\')
        rest++;
    PathBuildWindowsFile(built, STG_PATH_CHARS, rest);
    return StgFinish(out, size, built);
}

int StgExpandSystemMacros(wchar_t *path, size_t size, DriverContext *)
{
    if (!path || !path[0])
        return 0;
    if (path[1] == L':')
        return 1;
    if (wcslen(path) >= 260)
        return 0;
    // The rest handed to the builders points into path, so the result needs a buffer of its own. A
    // path with neither macro answers 0 here, unlike StgExpandPathMacros, which has a default
    // directory.
    wchar_t out[STG_PATH_CHARS] = {};
    int ok = 0;
    if (StgStartsWith(path, L"%SYSTEMDRIVE%"))
        ok = StgBuildSystemDrivePath(out, STG_PATH_CHARS, path + 13);
    else if (StgStartsWith(path, L"%SYSTEMROOT%"))
        ok = StgBuildSystemRootPath(out, STG_PATH_CHARS, path + 12);
    if (!ok || !out[0] || wcslen(out) >= size)
        return 0;
    wcscpy(path, out);
    return 1;
}
