// Machine-wide values under HKEY_LOCAL_MACHINE: the driver's key, logging, companion programs.
#include "reg.h"
#include "ctx_types.h"
#include "mem.h"
#include "sys.h"
#include <stdio.h>
#include <wchar.h>

// Within a call, a value is read once: the helpers that need the data folder or a companion's
// key ask again and again. Values under the maker's key are kept between calls too.
int RegReadMachineValue(const wchar_t *subkey, const wchar_t *valueName, void *buffer, uint32_t size)
{
    if (!subkey || !buffer || !size)
        return 0;
    SysCallScope *scope = SysCallInnermost();
    wchar_t memoKey[400];
    int found = 0;
    // The limit leaves room for the rest of the memo key: below 360 characters of names, plus 7
    // for "HKLM" and the bars, up to 10 digits of size and the NUL, at most 377 of 400.
    if (scope && wcslen(subkey) + (valueName ? wcslen(valueName) : 0) < 360) {
        // The size is part of the key, so one value read into buffers of two sizes makes two
        // entries.
        swprintf(memoKey, 400, L"HKLM|%ls|%ls|%u", subkey, valueName ? valueName : L"", size);
        if (SysCallMemoGet(scope, memoKey, buffer, size, &found))
            return found;
    } else {
        scope = NULL;
    }
    // A nonzero result means the kept values gave an answer, which may be that the value is
    // missing; found tells which. On 0 the registry is read directly below.
    if (scope && RegMachineCacheRead(memoKey, subkey, valueName, buffer, size, scope->serial, &found))
        return found;
    HKEY key = NULL;
    DWORD bytes = size;
    LONG rc = RegOpenKeyExW(HKEY_LOCAL_MACHINE, subkey, 0, KEY_READ, &key);
    if (rc == ERROR_SUCCESS) {
        rc = RegQueryValueExW(key, valueName, NULL, NULL, (LPBYTE)buffer, &bytes);
        RegCloseKey(key);
    }
    // A failed read is noted too, so asking again for a missing value in the same call need not
    // open the key again.
    SysCallMemoPut(scope, memoKey, buffer, bytes, rc == ERROR_SUCCESS);
    return rc == ERROR_SUCCESS;
}

int RegWriteMachineValue(const wchar_t *subkey, const wchar_t *valueName, const void *data,
                         uint32_t size, uint32_t type)
{
    if (!subkey || !data)
        return 0;
    HKEY key = NULL;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, subkey, 0, NULL, 0, KEY_WRITE, NULL, &key, NULL)
        != ERROR_SUCCESS)
        return 0;
    LONG rc = RegSetValueExW(key, valueName, 0, type, (const BYTE *)data, size);
    RegCloseKey(key);
    // Both stores are dropped after the write, and even when it failed, so the next read goes to
    // the registry.
    RegMachineCacheNoteWrite();
    SysCallMemoForgetAll();
    return rc == ERROR_SUCCESS;
}

int RegWriteDriverKeyString(const wchar_t *valueName, const wchar_t *text, uint32_t size)
{
    return RegWriteMachineValue(REG_DRIVER_KEY, valueName, text, size, REG_SZ);
}

int RegReadDriverKeyValue(const wchar_t *valueName, void *buffer, uint32_t size)
{
    return RegReadMachineValue(REG_DRIVER_KEY, valueName, buffer, size);
}

int RegEnsureLogDefaults(DriverContext *)
{
    // 260 characters are read at most; the extra one stays zero and ends a text stored without its
    // NUL.
    wchar_t *dir = (wchar_t *)MemAllocZero(522);
    if (!dir)
        return 0;
    if (!RegReadMachineValue(REG_PRINTLOG_KEY, L"LogFileDirectory", dir, 520) || !dir[0]) {
        UINT n = GetWindowsDirectoryW(dir, 260);
        // The added text has 14 characters. With "C:\Windows" (10) the path has 24, and 50 bytes
        // are written with the NUL.
        if (n && n + 1 + 13 < 260) {
            wcscat(dir, L"\\temp\\PrintLog");
            RegWriteMachineValue(REG_PRINTLOG_KEY, L"LogFileDirectory", dir,
                                 (uint32_t)(wcslen(dir) + 1) * sizeof(wchar_t), REG_SZ);
        }
    }
    DWORD size = 0;
    if (!RegReadMachineValue(REG_PRINTLOG_KEY, L"MaxLogFileSize", &size, sizeof size)) {
        DWORD def = 64;
        RegWriteMachineValue(REG_PRINTLOG_KEY, L"MaxLogFileSize", &def, sizeof def, REG_DWORD);
    }
    MemFree(dir);
    return 1;
}

int RegIsCompanionInstalled(int kind, DriverContext *)
{
    const wchar_t *subkey, *value;
    if (kind == REG_COMPANION_BINDING) {
        subkey = L"Software\\NESTA\\Plenvix\\Zettora";
        value = L"INSTALL_COUNT";
    } else if (kind == REG_COMPANION_PREVIEW) {
        subkey = L"Software\\NESTA\\Plenvix\\Preview";
        value = L"VERSION";
    } else {
        return 0;
    }
    DWORD data = 0;
    // A value that is missing, zero or larger than four bytes counts as not installed.
    return RegReadMachineValue(subkey, value, &data, sizeof data) && data != 0;
}

int RegIsSaveDeviceSetup(DriverContext *)
{
    BYTE *data = (BYTE *)MemAllocZero(520);
    if (!data)
        return 0;
    // The first two bytes are taken low byte first: 01 00 gives 1, while the text "1" gives 49 and
    // counts as off.
    int on = RegReadMachineValue(REG_CUSTOM_SETUP_KEY, L"SaveDeviceSetup", data, 520)
        && (data[0] | data[1] << 8) == 1;
    MemFree(data);
    return on;
}
