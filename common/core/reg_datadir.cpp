// A printer-data value that names a data directory, resolved to the folder it names.
#include "reg.h"
#include "path.h"
#include "mem.h"
#include <wchar.h>


// An existing, real folder (a junction or other reparse point is not taken as a data folder).
static int PathIsRealFolder(const wchar_t *path)
{
    DWORD attrs = GetFileAttributesW(path);
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY)
        && !(attrs & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Base folder + "\_novx" (no second backslash) into work; 0 when it does not qualify.
static int PathDataFolderUnder(wchar_t *work, size_t limit)
{
    size_t n = wcslen(work);
    if (n + 47 >= PATH_CHARS || n > limit)
        return 0;
    // A trailing backslash is kept off for the existence test of the folder itself.
    wchar_t probe[PATH_CHARS];
    wcscpy(probe, work);
    if (n > 3 && probe[n - 1] == L'\\')
        probe[n - 1] = 0;
    if (!PathIsSafeLocalDir(work) || !PathIsRealFolder(probe))
        return 0;
    if (work[n - 1] != L'\\')
        wcscat(work, L"\\");
    wcscat(work, PATH_DATA_FOLDER);
    return 1;
}

int RegResolveDataDirValue(HANDLE printer, const wchar_t *valueName, wchar_t *out, size_t outSize)
{
    wchar_t *value = (wchar_t *)MemAllocZero((PATH_CHARS + 1) * sizeof(wchar_t));
    wchar_t *work = (wchar_t *)MemAllocZero((PATH_CHARS + 1) * sizeof(wchar_t));
    int answer = 0;
    if (!value || !work) {
        answer = -1;
        goto done;
    }
    if (!RegGetPrinterData(printer, value, PATH_CHARS * sizeof(wchar_t), valueName) || !value[0])
        goto done;
    if (_wcsnicmp(value, L"%SYSTEMROOT%", 12) == 0) {
        UINT n = GetWindowsDirectoryW(work, PATH_CHARS);
        const wchar_t *rest = value + 12;
        if (n == 0 || n + wcslen(rest) >= PATH_CHARS)
            goto done;
        wcscat(work, rest);
        if (!PathDataFolderUnder(work, 212))
            goto done;
    } else if (_wcsnicmp(value, L"%USERPROFILE%", 13) == 0) {
        uint32_t n = PathGetUserDataDirOf(work, PATH_CHARS, printer);
        if (n == 0) {
            answer = -1;
            goto done;
        }
        if (n + 41 >= PATH_CHARS)
            goto done;
    } else {
        // The value comes from a server: only a local absolute folder that exists is taken.
        wcscpy(work, value);
        if (!PathDataFolderUnder(work, PATH_CHARS))
            goto done;
    }
    answer = 1;
    if (out && wcslen(work) < outSize)
        wcscpy(out, work);
done:
    MemFree(value);
    MemFree(work);
    return answer;
}
