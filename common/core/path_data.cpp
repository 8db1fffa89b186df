// The shared data directory, the per-user data directory and the user's profile folders.
#include "path.h"
#include "ctx_types.h"
#include "mem.h"
#include "reg.h"
#include "sys.h"
#include <wchar.h>


// Finds the directory for the driver's data, shared or per user, and the user's profile and
// LocalAppDataLow folders. The shared variants differ in how they learn whether the printer is
// remote and meet in PathSharedDataDir, which tries the printer's own value for a remote printer,
// then the driver's machine key, then the default directory. The per-user variants append the data
// folder to the profile directory, unless a context already holds an INI path to take the folder
// from. A profile query that is not strict falls back to the shared directory.
static uint32_t PathSharedDataDir(wchar_t *buffer, size_t size, HANDLE printer, int remote)
{
    if (!buffer || !size)
        return 0;
    if (remote && RegResolveDataDirValue(printer, L"_NOVXDirectoryClient", buffer, size) == 1)
        return (uint32_t)wcslen(buffer);
    // One character more than size is allocated and zeroed, while the read below is given size
    // characters as its limit, so wcslen finds an end even in a value stored without its NUL. A
    // failed allocation goes on to the default directory.
    wchar_t *value = (wchar_t *)MemAllocZero((size + 1) * sizeof(wchar_t));
    if (value) {
        int ok = RegReadDriverKeyValue(L"_NOVXDirectory", value, (uint32_t)(size * sizeof(wchar_t)));
        if (ok && value[0] && wcslen(value) < size) {
            // The machine key is written by administrators only: taken as it stands.
            wcscpy(buffer, value);
            MemFree(value);
            return (uint32_t)wcslen(buffer);
        }
        MemFree(value);
    }
    return PathGetDefaultDataDir(buffer, size);
}

uint32_t PathGetSharedDataDir(wchar_t *buffer, size_t size, DriverContext *ctx)
{
    return PathSharedDataDir(buffer, size, ctx ? ctx->printer : NULL, ctx && SysIsRemotePrinter(ctx));
}

uint32_t PathGetSharedDataDirOf(wchar_t *buffer, size_t size, HANDLE printer)
{
    return PathSharedDataDir(buffer, size, printer, SysIsRemotePrinterOf(printer));
}

uint32_t PathGetSharedDataDirOfInfo(wchar_t *buffer, size_t size, HANDLE printer,
                                    const PRINTER_INFO_2W *info)
{
    return PathSharedDataDir(buffer, size, printer, SysInfoIsRemote(info));
}

// Every platform the driver runs on is Windows 2000 or later: the data directory is the
// shared one.
uint32_t PathGetDataDir(wchar_t *buffer, size_t size, DriverContext *ctx)
{
    return PathGetSharedDataDir(buffer, size, ctx);
}

uint32_t PathGetDataDirOf(wchar_t *buffer, size_t size, HANDLE printer)
{
    return PathGetSharedDataDirOf(buffer, size, printer);
}

uint32_t PathGetDataDirOfInfo(wchar_t *buffer, size_t size, HANDLE printer, const PRINTER_INFO_2W *info)
{
    return PathGetSharedDataDirOfInfo(buffer, size, printer, info);
}

typedef BOOL (WINAPI *ProfileDirFunc)(HANDLE, LPWSTR, LPDWORD);

static int PathQueryUserProfileDir(wchar_t *buffer, size_t size, HANDLE printer, int strict)
{
    if (!buffer || !size)
        return 0;
    int ok = 0;
    HMODULE dll = SysLoadSystemDll(L"userenv.dll");
    HANDLE token = NULL;
    // A thread that impersonates a client has its own token, and that user's profile is wanted.
    // The process token stands in only when the thread has none; after another error the token
    // stays null, so that the process account's profile is not taken for the client's.
    if (!OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token)) {
        if (GetLastError() != ERROR_NO_TOKEN
            || !OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
            token = NULL;
    }
    if (dll && token) {
        ProfileDirFunc get = (ProfileDirFunc)GetProcAddress(dll, "GetUserProfileDirectoryW");
        // The count is in characters and includes the NUL; the call fails when the profile path
        // needs more.
        DWORD n = (DWORD)size;
        ok = get && get(token, buffer, &n) ? 1 : 0;
    }
    if (!ok && !strict)
        ok = PathGetSharedDataDirOf(buffer, size, printer) ? 1 : 0;
    if (token)
        CloseHandle(token);
    if (dll)
        FreeLibrary(dll);
    return ok;
}

int PathGetUserProfileDir(wchar_t *buffer, size_t size, HANDLE printer)
{
    return PathQueryUserProfileDir(buffer, size, printer, 0);
}

int PathGetUserProfileDirStrict(wchar_t *buffer, size_t size, HANDLE printer)
{
    return PathQueryUserProfileDir(buffer, size, printer, 1);
}

uint32_t PathGetUserDataDirOf(wchar_t *buffer, size_t size, HANDLE printer)
{
    if (!buffer || !size)
        return 0;
    // Built in a local buffer, so the caller's buffer stays unchanged unless the complete path
    // fits.
    wchar_t dir[PATH_CHARS] = {};
    if (!PathGetUserProfileDir(dir, PATH_CHARS, printer) || !PathAppend(dir, PATH_CHARS, PATH_DATA_FOLDER)
        || wcslen(dir) >= size)
        return 0;
    wcscpy(buffer, dir);
    return (uint32_t)wcslen(buffer);
}

uint32_t PathGetUserDataDir(wchar_t *buffer, size_t size, DriverContext *ctx)
{
    if (!buffer || !size || !ctx)
        return 0;
    // The folder is taken from wherever the INI path in the work area points, so the answer
    // depends on that path having been set before. With "C:\d\p.ini" the last backslash is at 4
    // and "C:\d" is answered with length 4. An empty or UNC path goes on to the profile directory.
    const wchar_t *ini = ctx->work->printerIniPath;
    if (PathHasDriveLetter(ini)) {
        const wchar_t *slash = wcsrchr(ini, L'\\');
        size_t n = slash ? (size_t)(slash - ini) : 0;
        if (n && n < size) {
            wmemcpy(buffer, ini, n);
            buffer[n] = 0;
            return (uint32_t)n;
        }
    }
    return PathGetUserDataDirOf(buffer, size, ctx->printer);
}

typedef HRESULT (WINAPI *KnownFolderFunc)(REFGUID, DWORD, HANDLE, PWSTR *);
typedef void (WINAPI *TaskFreeFunc)(void *);

int PathGetLocalAppDataLow(wchar_t *buffer, size_t size)
{
    // FOLDERID_LocalAppDataLow
    static const GUID kLocalAppDataLow = {0xA520A1A4, 0x1780, 0x4FF6,
                                          {0xBD, 0x18, 0x16, 0x73, 0x43, 0xC5, 0xAF, 0x16}};
    int ok = 0;
    HMODULE shell = SysLoadSystemDll(L"shell32.dll");
    HMODULE ole = SysLoadSystemDll(L"ole32.dll");
    KnownFolderFunc get = shell ? (KnownFolderFunc)GetProcAddress(shell, "SHGetKnownFolderPath") : NULL;
    TaskFreeFunc release = ole ? (TaskFreeFunc)GetProcAddress(ole, "CoTaskMemFree") : NULL;
    // Without CoTaskMemFree the folder is not asked for at all, since the shell allocates the path
    // and it could not be released.
    if (get && release && buffer) {
        PWSTR path = NULL;
        if (SUCCEEDED(get(kLocalAppDataLow, 0, NULL, &path)) && path && wcslen(path) < size) {
            wcscpy(buffer, path);
            ok = 1;
        }
        // The path is released whether or not it fitted the buffer, and before ole32.dll, which
        // holds the release function, is unloaded.
        if (path)
            release(path);
    }
    if (shell)
        FreeLibrary(shell);
    if (ole)
        FreeLibrary(ole);
    return ok;
}
