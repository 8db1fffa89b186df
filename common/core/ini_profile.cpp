// Single keys of INI files through the Windows profile functions, with safe section names and
// a flush after every write.
#include "ini.h"
#include "mem.h"
#include "sys.h"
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

// Readers take their turn with the writers too: under Wine a profile write empties the file
// before it writes it anew, and a read meanwhile would find nothing. A reader that cannot have
// its turn reads all the same (it changes nothing).
int IniReadInt(const wchar_t *section, const wchar_t *key, int def, const wchar_t *file)
{
    wchar_t *s = IniEscapedCopy(section);
    if (!s)
        return def;
    int value;
    if (!section || !IniCacheReadInt(s, key, def, file, &value)) {
        int locked = SysLockProfileFiles();
        value = (int)GetPrivateProfileIntW(section ? s : NULL, key, def, file);
        if (locked)
            SysUnlockProfileFiles();
        if (section)
            IniCacheKeepInt(s, key, def, file, value);
    }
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
    uint32_t n;
    if (!section || !IniCacheReadString(s, key, def, buffer, size, file, &n)) {
        int locked = SysLockProfileFiles();
        n = GetPrivateProfileStringW(section ? s : NULL, key, def, buffer, size, file);
        if (locked)
            SysUnlockProfileFiles();
        if (section)
            IniCacheKeepString(s, key, def, buffer, size, file, n);
    }
    MemFree(s);
    return n;
}

// The profile functions rewrite the whole file for each key, from a copy a process may keep
// of it: the driver's writers take turns across processes, and each starts from the file as
// it is on disk (the first flush drops a kept copy) and leaves it written through (the second).
static int IniWriteLocked(const wchar_t *section, const wchar_t *key, const wchar_t *value, const wchar_t *file)
{
    if (!SysLockProfileFiles())
        return 0; // not serialised: nothing is written
    WritePrivateProfileStringW(NULL, NULL, NULL, file);
    int ok = WritePrivateProfileStringW(section, key, value, file) ? 1 : 0;
    DWORD error = GetLastError();
    WritePrivateProfileStringW(NULL, NULL, NULL, file);
    SysUnlockProfileFiles();
    SetLastError(error);
    return ok;
}

int IniWriteString(const wchar_t *section, const wchar_t *key, const wchar_t *value, const wchar_t *file)
{
    wchar_t *s = IniEscapedCopy(section);
    if (!s)
        return 0;
    int ok = IniWriteLocked(section ? s : NULL, key, value, file);
    IniCacheForget(file);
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
    // One turn for the three steps: another writer's open would take the file meanwhile.
    if (!SysLockProfileFiles())
        return 0;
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
    SysUnlockProfileFiles();
    return ok;
}

uint32_t IniReadSection(const wchar_t *section, wchar_t *buffer, uint32_t chars, const wchar_t *file)
{
    wchar_t *s = IniEscapedCopy(section);
    if (!s)
        return IniCopyDefault(L"", buffer, chars);
    int locked = SysLockProfileFiles();
    uint32_t n = GetPrivateProfileSectionW(s, buffer, chars, file);
    if (locked)
        SysUnlockProfileFiles();
    MemFree(s);
    return n;
}

uint32_t IniReadSectionNames(wchar_t *buffer, uint32_t chars, const wchar_t *file)
{
    int locked = SysLockProfileFiles();
    uint32_t n = GetPrivateProfileSectionNamesW(buffer, chars, file);
    if (locked)
        SysUnlockProfileFiles();
    return n;
}

int IniWriteSection(const wchar_t *section, const wchar_t *lines, const wchar_t *file)
{
    wchar_t *s = IniEscapedCopy(section);
    if (!s)
        return 0;
    int ok = 0;
    if (SysLockProfileFiles()) {
        WritePrivateProfileStringW(NULL, NULL, NULL, file);
        ok = WritePrivateProfileSectionW(s, lines, file) ? 1 : 0;
        DWORD error = GetLastError();
        WritePrivateProfileStringW(NULL, NULL, NULL, file);
        SysUnlockProfileFiles();
        SetLastError(error);
    }
    IniCacheForget(file);
    MemFree(s);
    return ok;
}
