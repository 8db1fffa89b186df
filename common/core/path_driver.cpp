// The printer-driver directory and the driver's files in it, the per-printer INI path.
#include "path.h"
#include "ctx_types.h"
#include "mem.h"
#include "reg.h"
#include "res.h"
#include "sys.h"
#include <wchar.h>

// The x64 driver folder of version-3 drivers, used when the spooler cannot tell.
static const wchar_t kFallbackDriverDir[] = L"\\spool\\drivers\\x64\\3\\";

int PathHasDriveLetter(const wchar_t *path)
{
    return path && path[0] && path[1] == L':';
}

int PathAppend(wchar_t *dir, size_t size, const wchar_t *name)
{
    if (!dir || !name)
        return 0;
    size_t n = wcslen(dir);
    int slash = n && dir[n - 1] != L'\\';
    // Counts the missing backslash and the NUL before anything is written: "C:\a" and "b.ini" need
    // 4 + 1 + 5 + 1 = 11 characters. An empty dir gets no backslash, so name then stands alone.
    if (n + slash + wcslen(name) + 1 > size)
        return 0;
    if (slash)
        dir[n++] = L'\\';
    wcscpy(dir + n, name);
    return 1;
}

// Directory of DRIVER_INFO_3 pDriverPath with its backslash; 0 when it cannot be read.
static int PathDriverInfoDir(HANDLE printer, wchar_t *buffer, size_t size)
{
    DRIVER_INFO_3W *info = (DRIVER_INFO_3W *)SysGetPrinterDriverInfo(printer, 3);
    int ok = 0;
    if (info && info->pDriverPath) {
        const wchar_t *slash = wcsrchr(info->pDriverPath, L'\\');
        size_t n = slash ? (size_t)(slash - info->pDriverPath) + 1 : 0;
        if (n && n < size) {
            wmemcpy(buffer, info->pDriverPath, n);
            buffer[n] = 0;
            ok = 1;
        }
    }
    MemFree(info);
    return ok;
}

// The buffer must hold PATH_CHARS characters. The spooler's driver path is tried first, then the
// fallback folder under the system directory; the empty text means that neither could be built.
wchar_t *PathGetDriverDirOf(HANDLE printer, wchar_t *buffer)
{
    if (!buffer)
        return buffer;
    if (PathDriverInfoDir(printer, buffer, PATH_CHARS))
        return buffer;
    UINT n = GetSystemDirectoryW(buffer, PATH_CHARS);
    // The length test also catches a system directory too long for the buffer, where the call
    // answers the size needed. For "C:\Windows\System32" the sum is 19 + 21 = 40, well within the
    // limit.
    if (n == 0 || n + wcslen(kFallbackDriverDir) >= PATH_CHARS)
        buffer[0] = 0;
    else
        wcscat(buffer, kFallbackDriverDir);
    return buffer;
}

// Each call writes the work area's driverDir again, the same buffer in which PathBuildDriverFile
// leaves its result.
const wchar_t *PathGetDriverDir(DriverContext *ctx)
{
    return PathGetDriverDirOf(ctx->printer, ctx->work->driverDir);
}

// Joins into out (PATH_CHARS); the empty text when it would not fit.
static wchar_t *PathJoin(wchar_t *out, const wchar_t *dir, const wchar_t *name)
{
    // No separator is added, because the driver directories passed in already end with a
    // backslash. An empty dir means that the lookup failed, and the empty text is passed on
    // instead of a bare name.
    if (!dir[0] || !name || wcslen(dir) + wcslen(name) >= PATH_CHARS) {
        out[0] = 0;
        return out;
    }
    // Some callers pass one buffer as both directory and result; then the directory is already in
    // place and the name is just appended.
    if (out != dir)
        wcscpy(out, dir);
    wcscat(out, name);
    return out;
}

// The file path replaces the directory in driverDir, so a pointer kept from PathGetDriverDir now
// reads as the file.
const wchar_t *PathBuildDriverFile(DriverContext *ctx, const wchar_t *name)
{
    return PathJoin(ctx->work->driverDir, PathGetDriverDir(ctx), name);
}

wchar_t *PathJoinDriverDir(HANDLE printer, wchar_t *buffer, const wchar_t *name)
{
    if (!buffer)
        return buffer;
    return PathJoin(buffer, PathGetDriverDirOf(printer, buffer), name);
}

// Unlike PathJoinDriverDir this has no fallback folder, and on failure the buffer keeps its
// earlier content, so the caller must set it beforehand to tell the two apart.
wchar_t *PathBuildDriverFileOf(wchar_t *buffer, size_t size, const wchar_t *name, HANDLE printer)
{
    if (!buffer || !name)
        return buffer;
    wchar_t dir[PATH_CHARS];
    if (PathDriverInfoDir(printer, dir, PATH_CHARS) && wcslen(dir) + wcslen(name) < size) {
        wcscpy(buffer, dir);
        wcscat(buffer, name);
    }
    return buffer;
}

// Without a context, or with one that has no model, the text comes from the global model profile.
// It may be null.
static const wchar_t *ModelText(DriverContext *ctx, int slot)
{
    const ModelInfo *m = ctx && ctx->model ? ctx->model : &g_sysModelProfile;
    return (const wchar_t *)m->slot[slot];
}

// A name with a drive letter is used as it stands; otherwise it is appended to a data directory.
// When no path can be built, printerIniPath keeps its earlier text and is still answered.
const wchar_t *PathGetPrinterIni(DriverContext *ctx)
{
    WorkArea *w = ctx->work;
    const wchar_t *name = ModelText(ctx, MI_PRINTER_INI);
    if (!name)
        return w->printerIniPath;
    if (PathHasDriveLetter(name)) {
        if (wcslen(name) < PATH_CHARS)
            wcscpy(w->printerIniPath, name);
        return w->printerIniPath;
    }
    wchar_t dir[PATH_CHARS] = {};
    uint32_t n = 0;
    // On a terminal server users get their own INI, unless the context has the setup bit. If the
    // per-user directory cannot be found, the shared one is used.
    if (SysIsTerminalServer(ctx->printer) && !(w->kind & CTX_KIND_SETUP_BIT))
        n = PathGetUserDataDirOf(dir, PATH_CHARS, ctx->printer);
    if (!n)
        n = PathGetDataDir(dir, PATH_CHARS, ctx);
    if (n && PathAppend(dir, PATH_CHARS, name))
        wcscpy(w->printerIniPath, dir);
    return w->printerIniPath;
}

// dir must hold PATH_CHARS characters and is extended in place; n matters only as zero or not. The
// buffer is written only on success.
static int PathPrinterIniIn(wchar_t *buffer, wchar_t *dir, uint32_t n)
{
    const wchar_t *name = ModelText(NULL, MI_PRINTER_INI);
    if (!buffer || !n || !PathAppend(dir, PATH_CHARS, name))
        return 0;
    wcscpy(buffer, dir);
    return 1;
}

int PathGetPrinterIniFor(wchar_t *buffer, int perUser, HANDLE printer)
{
    wchar_t dir[PATH_CHARS] = {};
    uint32_t n = perUser == 1 ? PathGetUserDataDirOf(dir, PATH_CHARS, printer)
                              : PathGetSharedDataDirOf(dir, PATH_CHARS, printer);
    return PathPrinterIniIn(buffer, dir, n);
}

// The caller's printer information decides whether the printer is remote. Only a perUser of
// exactly 1 selects the user's directory, any other value the shared one.
int PathGetPrinterIniForInfo(wchar_t *buffer, int perUser, HANDLE printer, const PRINTER_INFO_2W *info)
{
    wchar_t dir[PATH_CHARS] = {};
    uint32_t n = perUser == 1 ? PathGetUserDataDirOf(dir, PATH_CHARS, printer)
                              : PathGetSharedDataDirOfInfo(dir, PATH_CHARS, printer, info);
    return PathPrinterIniIn(buffer, dir, n);
}

const wchar_t *PathGetDriverIni(DriverContext *ctx)
{
    WorkArea *w = ctx->work;
    const wchar_t *name = ModelText(ctx, MI_DRIVER_INI);
    if (PathHasDriveLetter(name)) {
        if (wcslen(name) < PATH_CHARS)
            wcscpy(w->driverIniPath, name);
        return w->driverIniPath;
    }
    // driverDir and driverIniPath are separate buffers, so the directory stays intact here. A null
    // name gives the empty text.
    return PathJoin(w->driverIniPath, PathGetDriverDir(ctx), name);
}

wchar_t *PathGetDriverIniOf(HANDLE printer, wchar_t *buffer)
{
    if (!buffer)
        return buffer;
    const wchar_t *name = ModelText(NULL, MI_DRIVER_INI);
    if (PathHasDriveLetter(name)) {
        if (wcslen(name) < PATH_CHARS)
            wcscpy(buffer, name);
        return buffer;
    }
    return PathJoin(buffer, PathGetDriverDirOf(printer, buffer), name);
}

const wchar_t *PathGetInstallIni(DriverContext *ctx)
{
    WorkArea *w = ctx->work;
    const wchar_t *name = ModelText(ctx, MI_INSTALL_INI);
    if (PathHasDriveLetter(name)) {
        if (wcslen(name) < PATH_CHARS)
            wcscpy(w->installIniPath, name);
        return w->installIniPath;
    }
    return PathJoin(w->installIniPath, PathGetDriverDir(ctx), name);
}

const wchar_t *PathGetHelpFile(DriverContext *ctx)
{
    wchar_t *out = ctx->work->scratch;
    wchar_t dir[PATH_CHARS];
    // Copied, because driverDir is shared work-area storage that later calls on the context can
    // overwrite.
    wcscpy(dir, PathGetDriverDir(ctx));
    wchar_t help[PATH_CHARS + 1] = {};
    // The size passed leaves out the last character, which stays zero as the terminator. A name
    // with a slash or backslash is refused, so the result stays directly in the driver directory.
    if (RegReadHelpFileName(help, sizeof help - sizeof(wchar_t), ctx) && help[0]
        && !wcschr(help, L'\\') && !wcschr(help, L'/'))
        return PathJoin(out, dir, help);
    // Without the printer data: the language DLL's name with "hlp" for its extension.
    const wchar_t *lang = ResGetLanguageDllPath(ctx);
    size_t n = wcslen(lang);
    if (n < 3) {
        out[0] = 0;
        return out;
    }
    // The path may already lie in the scratch text, and wcscpy must not copy a text onto itself.
    if (lang != out)
        wcscpy(out, lang);
    // The last three characters are overwritten and the length stays the same: "xx.dll" has 6, so
    // "hlp" goes to position 3 and gives "xx.hlp".
    wcscpy(out + n - 3, L"hlp");
    return out;
}
