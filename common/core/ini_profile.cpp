// Single keys of INI files through the Windows profile functions, with safe section names and
// a flush after every write.
#include "ini.h"
#include "mem.h"
#include <wchar.h>

wchar_t *IniEscapeSectionName(wchar_t *section)
{
    if (!section)
        return NULL;
    for (wchar_t *p = section; *p; p++)
        if (*p == L'[' || *p == L']')
            *p = L',';
    return section;
}

wchar_t *IniEscapeSectionNameDbcs(wchar_t *section)
{
    // Double-byte lead bytes matter only to 8-bit section names on Windows 9x; the driver's
    // names are UTF-16.
    return IniEscapeSectionName(section);
}

// A copy of the section (at most 260 characters) with "[" and "]" turned into ",".
static wchar_t *IniEscapedCopy(const wchar_t *section)
{
    wchar_t *copy = (wchar_t *)MemAllocZero((INI_SECTION_CHARS + 1) * sizeof(wchar_t));
    if (copy && section) {
        wcsncpy(copy, section, INI_SECTION_CHARS);
        IniEscapeSectionName(copy);
    }
    return copy;
}

int IniReadInt(const wchar_t *section, const wchar_t *key, int def, const wchar_t *file)
{
    wchar_t *s = IniEscapedCopy(section);
    if (!s)
        return def;
    int value = (int)GetPrivateProfileIntW(section ? s : NULL, key, def, file);
    MemFree(s);
    return value;
}

static uint32_t IniCopyDefault(const wchar_t *def, wchar_t *buffer, uint32_t size)
{
    if (!buffer || !size)
        return 0;
    ZeroMemory(buffer, size * sizeof(wchar_t));
    if (def)
        wcsncpy(buffer, def, size - 1);
    return (uint32_t)wcslen(buffer);
}

uint32_t IniReadString(const wchar_t *section, const wchar_t *key, const wchar_t *def,
                       wchar_t *buffer, uint32_t size, const wchar_t *file)
{
    wchar_t *s = IniEscapedCopy(section);
    if (!s)
        return IniCopyDefault(def, buffer, size);
    uint32_t n = GetPrivateProfileStringW(section ? s : NULL, key, def, buffer, size, file);
    MemFree(s);
    return n;
}

int IniWriteString(const wchar_t *section, const wchar_t *key, const wchar_t *value, const wchar_t *file)
{
    wchar_t *s = IniEscapedCopy(section);
    if (!s)
        return 0;
    int ok = WritePrivateProfileStringW(section ? s : NULL, key, value, file) ? 1 : 0;
    WritePrivateProfileStringW(NULL, NULL, NULL, file); // flush, so other processes see it now
    MemFree(s);
    return ok;
}

static HANDLE IniOpenExclusive(const wchar_t *file)
{
    return CreateFileW(file, GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, NULL);
}

int IniWriteStringKeepTime(const wchar_t *section, const wchar_t *key, const wchar_t *value,
                           const wchar_t *file)
{
    FILETIME written;
    int haveTime = 0;
    HANDLE h = IniOpenExclusive(file);
    if (h != INVALID_HANDLE_VALUE) {
        haveTime = GetFileTime(h, NULL, NULL, &written) ? 1 : 0;
        CloseHandle(h);
    }
    int ok = IniWriteString(section, key, value, file);
    if (haveTime) {
        h = IniOpenExclusive(file);
        if (h != INVALID_HANDLE_VALUE) {
            SetFileTime(h, NULL, NULL, &written);
            CloseHandle(h);
        }
    }
    return ok;
}
