// Loading Windows' own DLLs (the common property-sheet UI, user profile, shell, themes) only
// from the system directory: a bare name would search the application's folder first.
#include "sys.h"
#include <wchar.h>

HMODULE SysLoadSystemDll(const wchar_t *name)
{
    if (!name || !name[0] || wcschr(name, L'\\') || wcschr(name, L'/'))
        return NULL;
    wchar_t path[MAX_PATH];
    UINT n = GetSystemDirectoryW(path, MAX_PATH);
    if (n == 0 || n + 1 + wcslen(name) >= MAX_PATH)
        return NULL;
    path[n] = L'\\';
    wcscpy(path + n + 1, name);
    return LoadLibraryExW(path, NULL, LOAD_WITH_ALTERED_SEARCH_PATH);
}
