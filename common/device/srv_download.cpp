// Files of the server queue downloaded through the synchronisation module: the device-query
// cache always, with the extended module also the server's per-printer INI and the preset and
// quality files it lists. They land in a folder of the shared data directory named after the
// printer; the module resolves the %SystemDrive% and %SystemRoot% it is handed.
#include "srv_sync.h"
#include "bidi.h"
#include "sys.h"
#include "ctx_types.h"
#include "file.h"
#include "ini.h"
#include "mem.h"
#include "path.h"
#include "pst.h"
#include "reg.h"
#include "stg.h"
#include <stdio.h>
#include <string.h>
#include <wchar.h>

#define SRV_SYSTEM_DRIVE L"%SYSTEMDRIVE%"
#define SRV_BASIC_FOLDER L"novx"
#define SRV_BASIC_TARGET L"%%SystemDrive%%\\_novx\\novx\\%ls"
#define SRV_PRINTER_TARGET L"%%SystemDrive%%\\_novx\\%ls\\"
#define SRV_DRIVER_PREFIX "%%Driver%%"

static const SrvDownloadRow kDownloads[] = {
    {SRV_CACHE_FILE, L"%%SystemDrive%%\\_novx\\%ls", L"%%SystemRoot%%\\%ls", L"%%SystemRoot%%\\%ls",
     SrvImportDeviceCache},
};
static const size_t kDownloadCount = sizeof kDownloads / sizeof kDownloads[0];

// ---- names ------------------------------------------------------------------------------

int SrvIsBadNameChar(wchar_t c)
{
    // A colon would name a drive or a stream; control characters are no file-name characters.
    return c < 0x20 || wcschr(L"\"*/<>?\\|:", c) != NULL;
}

int SrvSanitiseName(wchar_t *name, size_t capacity)
{
    if (!name || !capacity)
        return 0;
    size_t length = wcsnlen(name, capacity);
    if (length >= capacity) {
        // Too long to be a folder name here: nothing of it is used.
        name[0] = 0;
        return 0;
    }
    size_t out = 0;
    for (size_t i = 0; i < length; i++)
        if (!SrvIsBadNameChar(name[i]))
            name[out++] = name[i];
    // Windows drops trailing dots and spaces: "." and ".." would name a folder above.
    while (out && (name[out - 1] == L'.' || name[out - 1] == L' '))
        out--;
    name[out] = 0;
    return out != 0;
}

int SrvIsPlainFileName(const wchar_t *name)
{
    if (!name || !name[0] || wcslen(name) >= PATH_CHARS)
        return 0;
    for (const wchar_t *p = name; *p; p++)
        if (SrvIsBadNameChar(*p))
            return 0;
    size_t n = wcslen(name);
    return name[n - 1] != L'.' && name[n - 1] != L' ';
}

int SrvIsListedFileName(const wchar_t *name, int quality)
{
    if (!SrvIsPlainFileName(name))
        return 0;
    const wchar_t *dot = wcsrchr(name, L'.');
    if (!dot || dot == name)
        return 0;
    if (quality)
        return _wcsicmp(dot, L".nsq") == 0;
    return _wcsicmp(dot, L".nst") == 0 || _wcsicmp(dot, L".nsr") == 0 || _wcsicmp(dot, L".nsd") == 0;
}

static int SrvSanitisedPrinter(wchar_t *name, DriverContext *ctx)
{
    const wchar_t *printer = SysGetPrinterName(ctx);
    if (!printer || wcslen(printer) >= PATH_CHARS)
        return 0;
    wcscpy(name, printer);
    return SrvSanitiseName(name, PATH_CHARS);
}

int SrvExpandSystemDrive(wchar_t *buffer, size_t capacity, const wchar_t *path)
{
    size_t prefix = wcslen(SRV_SYSTEM_DRIVE);
    if (!buffer || !capacity || !path || _wcsnicmp(path, SRV_SYSTEM_DRIVE, prefix) != 0)
        return 0;
    wchar_t windows[PATH_CHARS];
    if (!PathGetSystemWindowsDir(windows, PATH_CHARS) || wcslen(windows) < 2)
        return 0;
    if (2 + wcslen(path + prefix) >= capacity)
        return 0;
    swprintf(buffer, capacity, L"%.2ls%ls", windows, path + prefix);
    return 1;
}

// ---- folders ----------------------------------------------------------------------------

static int SrvSharedSubFolder(wchar_t *buffer, size_t capacity, const wchar_t *sub, DriverContext *ctx)
{
    if (!buffer || !capacity || !ctx)
        return 0;
    buffer[0] = 0;
    wchar_t dir[PATH_CHARS] = {};
    if (!PathGetSharedDataDirOf(dir, PATH_CHARS, ctx->printer) || !PathAppend(dir, PATH_CHARS, sub) ||
        wcslen(dir) >= capacity)
        return 0;
    wcscpy(buffer, dir);
    return 1;
}

int SrvGetBasicFolder(wchar_t *buffer, size_t capacity, DriverContext *ctx)
{
    return SrvSharedSubFolder(buffer, capacity, SRV_BASIC_FOLDER, ctx);
}

int SrvGetPrinterFolder(wchar_t *buffer, size_t capacity, DriverContext *ctx)
{
    wchar_t name[PATH_CHARS];
    return ctx && SrvSanitisedPrinter(name, ctx) && SrvSharedSubFolder(buffer, capacity, name, ctx);
}

int SrvCreateBasicFolder(DriverContext *ctx)
{
    wchar_t dir[PATH_CHARS];
    return ctx && FileCreateDataDir(ctx) && SrvGetBasicFolder(dir, PATH_CHARS, ctx) && FileCreateDir(dir);
}

int SrvCreatePrinterFolder(DriverContext *ctx)
{
    wchar_t dir[PATH_CHARS];
    return ctx && FileCreateDataDir(ctx) && SrvGetPrinterFolder(dir, PATH_CHARS, ctx) && FileCreateDir(dir);
}

int SrvGetDownloadedFile(wchar_t *buffer, size_t capacity, const wchar_t *name, DriverContext *ctx)
{
    if (!buffer || !capacity || !ctx)
        return 0;
    buffer[0] = 0;
    if (!name) {
        // The per-printer INI's own file name.
        const wchar_t *ini = PathGetPrinterIni(ctx);
        const wchar_t *slash = ini ? wcsrchr(ini, L'\\') : NULL;
        if (!slash)
            return 0;
        name = slash + 1;
    }
    wchar_t path[PATH_CHARS];
    if (!SrvIsPlainFileName(name) || !SrvGetPrinterFolder(path, PATH_CHARS, ctx) || !PathAppend(path, PATH_CHARS, name) ||
        wcslen(path) >= capacity)
        return 0;
    wcscpy(buffer, path);
    return 1;
}

// ---- one file -----------------------------------------------------------------------------

// The module takes 8-bit paths of 260 bytes: a path that does not fit, or has characters the
// code page cannot carry, is not handed over.
static int SrvToAnsiPath(char *dest, const wchar_t *src)
{
    BOOL lossy = FALSE;
    int n = WideCharToMultiByte(CP_ACP, 0, src, -1, dest, PATH_CHARS, NULL, &lossy);
    if (n <= 0 || lossy) {
        dest[0] = 0;
        return 0;
    }
    return 1;
}

int SrvCreateEmptyLocalFile(const wchar_t *localPath)
{
    wchar_t path[PATH_CHARS];
    if (!SrvExpandSystemDrive(path, PATH_CHARS, localPath))
        return 0;
    FileDelete(path);
    HANDLE f = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (f == INVALID_HANDLE_VALUE)
        return 0;
    CloseHandle(f);
    return 1;
}

int SrvDownloadFile(ServerSyncBinding *b, const wchar_t *remotePath, const wchar_t *localPath, const wchar_t *fileName)
{
    if (!b || !remotePath || !localPath || !fileName || !b->procs[SRV_REG_FILE_GET_SIZE] ||
        !b->procs[SRV_GET_DATA_FILE])
        return 0;
    if (!SrvToAnsiPath(b->remotePathA, remotePath) || !SrvToAnsiPath(b->localPathA, localPath))
        return 0;
    const char *serverName = _strnicmp(b->remotePathA, SRV_DRIVER_PREFIX, strlen(SRV_DRIVER_PREFIX)) == 0
                                 ? b->serverPrinterA : NULL;
    DWORD size = 0;
    int r = ((SrvRegFileGetSizeFn)b->procs[SRV_REG_FILE_GET_SIZE])(b->connection, b->serverType, b->remotePathA, 1,
                                                                   serverName, &size);
    if (r != 0)
        return 0;
    if (size != 0)
        return ((SrvGetDataFileFn)b->procs[SRV_GET_DATA_FILE])(b->connection, b->serverType, b->remotePathA,
                                                               b->localPathA, 0, 0, size) == 0;
    // A server without a device-query cache leaves an empty copy, whose import clears ours.
    if (_wcsnicmp(fileName, SRV_CACHE_FILE, wcslen(SRV_CACHE_FILE)) == 0)
        SrvCreateEmptyLocalFile(localPath);
    return 1;
}

// ---- the basic connect ----------------------------------------------------------------------

// The row's remote place on the server's OS generation.
static const wchar_t *SrvRemoteFormat(const SrvDownloadRow *row, const ServerSyncBinding *b)
{
    if (b->serverOs.dwMajorVersion >= 5)
        return row->remoteNew;
    return b->serverOs.dwPlatformId == VER_PLATFORM_WIN32_NT ? row->remoteOldNt : row->remoteOld9x;
}

static int SrvFormat(wchar_t *buffer, const wchar_t *format, const wchar_t *name)
{
    int n = swprintf(buffer, PATH_CHARS, format, name);
    return n > 0 && n < PATH_CHARS;
}

int SrvDownloadBasic(ServerSyncBinding *b, DriverContext *ctx)
{
    if (!b || !ctx || !SrvCreateBasicFolder(ctx))
        return 0;
    for (size_t i = 0; i < kDownloadCount; i++) {
        const SrvDownloadRow *row = &kDownloads[i];
        wchar_t remote[PATH_CHARS], local[PATH_CHARS];
        if (!SrvFormat(remote, SrvRemoteFormat(row, b), row->fileName) ||
            !SrvFormat(local, SRV_BASIC_TARGET, row->fileName) || !SrvDownloadFile(b, remote, local, row->fileName))
            return 0;
    }
    return 1;
}

int SrvImportBasic(ServerSyncBinding *b, DriverContext *ctx)
{
    int result = 1;
    for (size_t i = 0; i < kDownloadCount && result; i++) {
        const SrvDownloadRow *row = &kDownloads[i];
        wchar_t local[PATH_CHARS], path[PATH_CHARS];
        if (!SrvFormat(local, SRV_BASIC_TARGET, row->fileName) || !SrvExpandSystemDrive(path, PATH_CHARS, local))
            return 0;
        result = row->import ? row->import(path, b, ctx) : 1;
    }
    return result;
}

// ---- the extended connect ---------------------------------------------------------------------

// The files of the server per-printer INI's preset (quality = 0) or quality list, each
// downloaded from the server's data folder. An entry that is no plain file name of its kind
// after its last backslash is left out; the download of a listed file must succeed.
static int SrvDownloadList(ServerSyncBinding *b, const wchar_t *serverIni, int quality, const wchar_t *remoteFormat,
                           const wchar_t *localFolder)
{
    int n = SrvReadCount(b->serverPrinter, SrvListCountKey(quality), serverIni);
    for (int i = 0; i < n; i++) {
        wchar_t keyName[PST_KEY_CHARS], value[PATH_CHARS];
        const wchar_t *file = SrvReadListEntry(b->serverPrinter, serverIni, quality, i, keyName, value);
        if (!file)
            continue;
        wchar_t remote[PATH_CHARS], local[PATH_CHARS];
        if (!SrvFormat(remote, remoteFormat, file) || wcslen(localFolder) + wcslen(file) >= PATH_CHARS)
            continue;
        swprintf(local, PATH_CHARS, L"%ls%ls", localFolder, file);
        if (!SrvDownloadFile(b, remote, local, file))
            return 0;
    }
    return 1;
}

int SrvDownloadExtended(ServerSyncBinding *b, DriverContext *ctx)
{
    wchar_t name[PATH_CHARS], folder[PATH_CHARS];
    if (!b || !ctx || !SrvCreatePrinterFolder(ctx) || !SrvSanitisedPrinter(name, ctx) ||
        !SrvFormat(folder, SRV_PRINTER_TARGET, name))
        return 0;
    const wchar_t *cacheFormat = NULL;
    for (size_t i = 0; i < kDownloadCount; i++) {
        const SrvDownloadRow *row = &kDownloads[i];
        wchar_t remote[PATH_CHARS], local[PATH_CHARS];
        if (!SrvFormat(remote, SrvRemoteFormat(row, b), row->fileName) ||
            wcslen(folder) + wcslen(row->fileName) >= PATH_CHARS)
            return 0;
        swprintf(local, PATH_CHARS, L"%ls%ls", folder, row->fileName);
        if (!SrvDownloadFile(b, remote, local, row->fileName))
            return 0;
        if (_wcsicmp(row->fileName, SRV_CACHE_FILE) == 0)
            cacheFormat = SrvRemoteFormat(row, b);
    }
    // The server's per-printer INI, from where its device-query cache lies.
    const wchar_t *ini = PathGetPrinterIni(ctx);
    const wchar_t *slash = ini ? wcsrchr(ini, L'\\') : NULL;
    if (!slash || !cacheFormat)
        return 1;
    wchar_t iniName[PATH_CHARS];
    wcscpy(iniName, slash + 1);
    wchar_t remote[PATH_CHARS], local[PATH_CHARS], copy[PATH_CHARS];
    if (!SrvFormat(remote, cacheFormat, iniName) || wcslen(folder) + wcslen(iniName) >= PATH_CHARS)
        return 0;
    swprintf(local, PATH_CHARS, L"%ls%ls", folder, iniName);
    if (!SrvDownloadFile(b, remote, local, iniName) || !SrvGetDownloadedFile(copy, PATH_CHARS, iniName, ctx))
        return 0;
    return SrvDownloadList(b, copy, 0, cacheFormat, folder) && SrvDownloadList(b, copy, 1, cacheFormat, folder);
}

// ---- the device-query cache ------------------------------------------------------------------

int SrvImportDeviceCache(const wchar_t *path, ServerSyncBinding *b, DriverContext *ctx)
{
    if (!path || !b || !ctx || !ctx->work)
        return 0;
    // 7: the server holds no device data for the printer.
    if (IniReadInt(b->serverPrinter, L"BidiFlag", 7, path) == 7) {
        BidiClearCache(ctx);
        return 1;
    }
    // The settings-file reader takes its section from the context's printer name.
    wchar_t kept[CTX_PATH_CHARS];
    wcscpy(kept, SysGetPrinterName(ctx));
    if (StgPutNameSlot(ctx, b->serverPrinter))
        BidiLoadCacheFrom(path, ctx);
    StgPutNameSlot(ctx, kept);
    BidiStoreCache(ctx);
    uint32_t one = 1;
    RegSetPrinterDataBinary(ctx->printer, &one, sizeof one, L"PresetRefresh");
    const wchar_t *ini = PathGetPrinterIni(ctx);
    if (ini && ini[0])
        IniWriteString(IniGetPrinterSection(ctx), L"PresetRefresh", L"1", ini);
    return 1;
}

// The extended download's local targets, on the system drive where the module put them.
int SrvImportDeviceCacheAtSheetOpen(ServerSyncBinding *b, DriverContext *ctx)
{
    wchar_t name[PATH_CHARS], folder[PATH_CHARS];
    if (!b || !ctx || !SrvSanitisedPrinter(name, ctx) || !SrvFormat(folder, SRV_PRINTER_TARGET, name))
        return 0;
    int result = 1;
    for (size_t i = 0; i < kDownloadCount && result; i++) {
        const SrvDownloadRow *row = &kDownloads[i];
        wchar_t local[PATH_CHARS], path[PATH_CHARS];
        if (wcslen(folder) + wcslen(row->fileName) >= PATH_CHARS)
            return 0;
        swprintf(local, PATH_CHARS, L"%ls%ls", folder, row->fileName);
        if (!SrvExpandSystemDrive(path, PATH_CHARS, local))
            return 0;
        result = row->import ? row->import(path, b, ctx) : 1;
    }
    return result;
}
