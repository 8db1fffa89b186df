// What the process keeps of the machine-wide values under the maker's key (HKLM\Software\NESTA):
// the driver's own key and the companion programs' keys are asked at every call and hardly ever
// change. A change by anyone is told by two registry notifications, armed before any value is
// read again: one on the maker's key and everything under it, one on the keys directly under
// HKLM\Software (the maker's key made or deleted: a deleted key's own watch is not told). They
// are looked at once in a call; the driver's own writes drop the kept values at once.
#include "reg.h"
#include "mem.h"
#include <string.h>
#include <wchar.h>

#define REG_MAKER_KEY L"Software\\NESTA"

struct RegMachineRow {
    RegMachineRow *next;
    int found;
    uint32_t size;
    wchar_t key[1];           // then the value's bytes, after the key's NUL
};

static struct {
    HKEY software;            // HKLM\Software, watched for the keys directly under it
    HKEY maker;               // the maker's key with its subtree; null while it does not exist
    HANDLE changed[2];        // software, maker
    int armed;
    RegMachineRow *rows;
    uint32_t checkedIn;       // the call that last found both notifications quiet
} g_machine;
static SRWLOCK g_machineLock = SRWLOCK_INIT;

static BYTE *RegRowBytes(RegMachineRow *r) { return (BYTE *)(r->key + wcslen(r->key) + 1); }

static void RegDropRows(void)
{
    while (g_machine.rows) {
        RegMachineRow *next = g_machine.rows->next;
        MemFree(g_machine.rows);
        g_machine.rows = next;
    }
}

// Arms both notifications and drops the kept values; 0 when the keys cannot be watched.
static int RegMachineArm(uint32_t serial)
{
    RegDropRows();
    g_machine.armed = 0;
    if (g_machine.maker)
        RegCloseKey(g_machine.maker);
    g_machine.maker = NULL;
    for (HANDLE &e : g_machine.changed)
        if (!e && !(e = CreateEventW(NULL, TRUE, FALSE, NULL)))
            return 0;
    if (!g_machine.software &&
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software", 0, KEY_NOTIFY, &g_machine.software) != ERROR_SUCCESS) {
        g_machine.software = NULL;
        return 0;
    }
    if (!RegArmNotification(g_machine.software, 0, REG_NOTIFY_CHANGE_NAME, g_machine.changed[0]))
        return 0;
    LONG rc = RegOpenKeyExW(HKEY_LOCAL_MACHINE, REG_MAKER_KEY, 0, KEY_NOTIFY, &g_machine.maker);
    if (rc != ERROR_SUCCESS) {
        g_machine.maker = NULL;
        if (rc != ERROR_FILE_NOT_FOUND)
            return 0;
    } else if (!RegArmNotification(g_machine.maker, 1, REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET,
                                   g_machine.changed[1])) {
        return 0;
    }
    g_machine.armed = 1;
    g_machine.checkedIn = serial;
    return 1;
}

static int RegMachineCurrent(uint32_t serial)
{
    if (!g_machine.armed)
        return 0;
    if (g_machine.checkedIn == serial)
        return 1;
    DWORD count = g_machine.maker ? 2 : 1;
    if (WaitForMultipleObjects(count, g_machine.changed, FALSE, 0) != WAIT_TIMEOUT)
        return 0;
    g_machine.checkedIn = serial;
    return 1;
}

int RegMachineCacheRead(const wchar_t *key, const wchar_t *subkey, const wchar_t *valueName, void *buffer,
                        uint32_t size, uint32_t serial, int *found)
{
    size_t prefix = wcslen(REG_MAKER_KEY);
    if (_wcsnicmp(subkey, REG_MAKER_KEY, prefix) != 0 || subkey[prefix] != L'\\')
        return 0;
    AcquireSRWLockExclusive(&g_machineLock);
    if (!RegMachineCurrent(serial) && !RegMachineArm(serial)) {
        ReleaseSRWLockExclusive(&g_machineLock);
        return 0;
    }
    RegMachineRow *row = g_machine.rows;
    while (row && wcscmp(row->key, key) != 0)
        row = row->next;
    if (!row) {
        size_t keyBytes = (wcslen(key) + 1) * sizeof(wchar_t);
        row = (RegMachineRow *)MemAllocZero(sizeof(RegMachineRow) + keyBytes + size);
        if (!row) {
            ReleaseSRWLockExclusive(&g_machineLock);
            return 0;
        }
        wcscpy(row->key, key);
        HKEY k = NULL;
        DWORD bytes = size;
        LONG rc = RegOpenKeyExW(HKEY_LOCAL_MACHINE, subkey, 0, KEY_READ, &k);
        if (rc == ERROR_SUCCESS) {
            rc = RegQueryValueExW(k, valueName, NULL, NULL, RegRowBytes(row), &bytes);
            RegCloseKey(k);
        }
        row->found = rc == ERROR_SUCCESS;
        row->size = row->found ? bytes : 0;
        row->next = g_machine.rows;
        g_machine.rows = row;
    }
    if (row->found)
        memcpy(buffer, RegRowBytes(row), row->size < size ? row->size : size);
    *found = row->found;
    ReleaseSRWLockExclusive(&g_machineLock);
    return 1;
}

void RegMachineCacheNoteWrite(void)
{
    AcquireSRWLockExclusive(&g_machineLock);
    RegDropRows();
    ReleaseSRWLockExclusive(&g_machineLock);
}

void RegMachineCacheFreeAll(void)
{
    AcquireSRWLockExclusive(&g_machineLock);
    RegDropRows();
    if (g_machine.maker)
        RegCloseKey(g_machine.maker);
    if (g_machine.software)
        RegCloseKey(g_machine.software);
    for (HANDLE e : g_machine.changed)
        if (e)
            CloseHandle(e);
    memset(&g_machine, 0, sizeof g_machine);
    ReleaseSRWLockExclusive(&g_machineLock);
}
