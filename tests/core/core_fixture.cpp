/*
 * Sets up and reads back what the core tests work on: a printer, light contexts, emptied folders,
 * small files with chosen ages, and child processes. Failures of the file and process helpers come
 * back as false, -1 or the text "<missing>" instead of an assertion, so the calling test decides
 * whether to stop.
 */
#include "core_fixture.h"
#include "novx_log.h"
#include "novx_test.h"
#include <stdio.h>

const wchar_t kCorePrinter[] = L"NOVX Core Services Printer";

bool CoreInstallPrinter()
{
    static int installed = -1;
    // A failed install is stored as 0, so later calls answer false at once without trying again.
    if (installed < 0)
        installed = NovxInstallTestPrinter(kCorePrinter) ? 1 : 0;
    return installed == 1;
}

CoreLightContext::CoreLightContext(HANDLE printer, uint16_t flags)
{
    ctx = CtxOpenWithFlags(printer, printer, flags, CTX_KIND_GENERAL);
}

CoreLightContext::~CoreLightContext()
{
    if (ctx)
        CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
}

static void RemoveTree(const std::wstring &dir)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = fd.cFileName;
            // Entering ".." would climb out of the folder and delete its parent's contents.
            if (name == L"." || name == L"..")
                continue;
            std::wstring path = dir + L"\\" + name;
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            // A junction is not entered: RemoveDirectoryW below takes away the link alone and its
            // target keeps its files.
            if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                RemoveTree(path);
            else if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileW(path.c_str());
            RemoveDirectoryW(path.c_str());
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
}

std::wstring CoreFreshDir(const wchar_t *name)
{
    std::wstring dir = NovxOutputDir() + L"\\core_" + name;
    RemoveTree(dir);
    // RemoveTree empties the folder but leaves it standing, so on a repeated run this call fails
    // because the folder exists, and the result is ignored.
    CreateDirectoryW(dir.c_str(), NULL);
    return dir;
}

bool CoreWriteFile(const std::wstring &path, const char *text)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD n = 0;
    BOOL ok = WriteFile(h, text, (DWORD)strlen(text), &n, NULL);
    CloseHandle(h);
    return ok != FALSE;
}

std::string CoreReadFile(const std::wstring &path)
{
    std::string out;
    return NovxReadFileBytes(path, out) ? out : "<missing>";
}

bool CoreSetAge(const std::wstring &path, int days)
{
    HANDLE h = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    SYSTEMTIME now;
    GetSystemTime(&now);
    FILETIME ft;
    SystemTimeToFileTime(&now, &ft);
    ULARGE_INTEGER t;
    t.LowPart = ft.dwLowDateTime;
    t.HighPart = ft.dwHighDateTime;
    // FILETIME counts units of 100 ns, 10,000,000 a second: 3 days take off 2,592,000,000,000. The
    // cast comes first so that the product is computed in 64 bits.
    t.QuadPart -= (ULONGLONG)days * 24 * 3600 * 10000000ULL;
    ft.dwLowDateTime = t.LowPart;
    ft.dwHighDateTime = t.HighPart;
    BOOL ok = SetFileTime(h, NULL, NULL, &ft);
    CloseHandle(h);
    return ok != FALSE;
}

int CoreRunChild(const std::wstring &commandLine)
{
    // CreateProcessW may write into its command line, so it gets a copy.
    std::wstring line = commandLine;
    STARTUPINFOW si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(NULL, &line[0], NULL, NULL, FALSE, CREATE_NO_WINDOW, NULL, NULL, &si, &pi))
        return -1;
    WaitForSingleObject(pi.hProcess, 60000);
    DWORD code = (DWORD)-1;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return (int)code;
}

bool CoreClearPrinterValue(HANDLE printer, const wchar_t *name)
{
    const wchar_t empty[] = L"";
    return SetPrinterDataW(printer, (LPWSTR)name, REG_SZ, (LPBYTE)empty, sizeof empty) == ERROR_SUCCESS;
}
