#include "novx_setup.h"
#include <stdlib.h>

std::wstring NovxBinDir()
{
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(NULL, path, MAX_PATH);
    std::wstring s(path, n);
    return s.substr(0, s.find_last_of(L"\\/"));
}

std::wstring NovxSourcePath(const wchar_t *relative)
{
    const char *root = getenv("NOVX_SOURCE_DIR");
    std::wstring base = L"Z:";
    if (root)
        for (const char *p = root; *p; p++)
            base += (wchar_t)(*p == '/' ? '\\' : *p);
    std::wstring rel = relative;
    for (auto &c : rel)
        if (c == L'/')
            c = L'\\';
    return base + L"\\" + rel;
}

std::wstring NovxOutputDir()
{
    std::wstring dir = NovxBinDir() + L"\\..\\test-output";
    CreateDirectoryW(dir.c_str(), NULL);
    return dir;
}
