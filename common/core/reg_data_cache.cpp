// What the process keeps of a printer's data between calls: one snapshot of all its values per
// printer, read with one spooler call (EnumPrinterDataExW) and answered from until the
// printer's data changes. A change by anyone is told by the registry's notification on the key
// where the local spooler keeps the data, armed before every snapshot and looked at once in a
// call (a call sees the data as they were when it began, or as the driver itself wrote them);
// a printer whose key cannot be watched (a connection, another spooler) is read value by value
// as before. Reads go through the snapshot only inside a call scope of the printer, which names
// the printer without asking the spooler again.
#include "reg.h"
#include "mem.h"
#include "sys.h"
#include <winspool.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#define REG_PRINTERS_KEY L"SYSTEM\\CurrentControlSet\\Control\\Print\\Printers\\"
// Windows 8 and later keep the notification when the thread that armed it ends.
#define REG_NOTIFY_AGNOSTIC 0x10000000u

struct RegDataRow {
    const wchar_t *name;
    DWORD type;
    DWORD size;
    const BYTE *data;
};

// Value names compare as the registry compares them: without regard to case.
static wchar_t RegFold(wchar_t c)
{
    if (c < 0x80)
        return c >= L'a' && c <= L'z' ? (wchar_t)(c - 32) : c;
    return (wchar_t)(uintptr_t)CharUpperW((LPWSTR)(uintptr_t)c);
}

static int RegCompareNames(const wchar_t *a, const wchar_t *b)
{
    for (;; a++, b++) {
        wchar_t x = RegFold(*a), y = RegFold(*b);
        if (x != y)
            return x < y ? -1 : 1;
        if (!x)
            return 0;
    }
}

static int RegCompareRows(const void *a, const void *b)
{
    return RegCompareNames(((const RegDataRow *)a)->name, ((const RegDataRow *)b)->name);
}

struct RegDataSnapshot {
    wchar_t *printerName;
    HKEY key;                 // the printer's data key, watched
    HANDLE changed;           // signalled by the notification
    BYTE *block;              // EnumPrinterDataExW's answer: the rows point into it
    RegDataRow *rows;
    DWORD count;
    int stale;                // the driver wrote the printer's data since the snapshot
    volatile LONG checkedIn;  // the call that last found the notification quiet
};

#define REG_SNAPSHOTS 8
static RegDataSnapshot g_snapshots[REG_SNAPSHOTS];
static SRWLOCK g_snapshotLock = SRWLOCK_INIT;
static unsigned g_nextSnapshot;

static void RegDropValues(RegDataSnapshot *s)
{
    MemFree(s->block);
    MemFree(s->rows);
    s->block = NULL;
    s->rows = NULL;
    s->count = 0;
}

static void RegDropSnapshot(RegDataSnapshot *s)
{
    RegDropValues(s);
    if (s->key)
        RegCloseKey(s->key);
    if (s->changed)
        CloseHandle(s->changed);
    MemFree(s->printerName);
    *s = RegDataSnapshot{};
}

int RegArmNotification(HKEY key, int subtree, DWORD filter, HANDLE event)
{
    ResetEvent(event);
    if (RegNotifyChangeKeyValue(key, subtree ? TRUE : FALSE, filter | REG_NOTIFY_AGNOSTIC, event, TRUE) ==
        ERROR_SUCCESS)
        return 1;
    return RegNotifyChangeKeyValue(key, subtree ? TRUE : FALSE, filter, event, TRUE) == ERROR_SUCCESS;
}

static int RegArm(RegDataSnapshot *s)
{
    return RegArmNotification(s->key, 0, REG_NOTIFY_CHANGE_LAST_SET | REG_NOTIFY_CHANGE_NAME, s->changed);
}

// Watches the printer's data key; 0 when it cannot be opened or watched.
static int RegWatch(RegDataSnapshot *s, const wchar_t *printerName)
{
    size_t n = wcslen(REG_PRINTERS_KEY) + wcslen(printerName) + 20;
    wchar_t *path = (wchar_t *)MemAllocZero(n * sizeof(wchar_t));
    s->printerName = (wchar_t *)MemAllocZero((wcslen(printerName) + 1) * sizeof(wchar_t));
    if (!path || !s->printerName) {
        MemFree(path);
        return 0;
    }
    wcscpy(s->printerName, printerName);
    swprintf(path, n, L"%ls%ls\\PrinterDriverData", REG_PRINTERS_KEY, printerName);
    LONG rc = RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, KEY_NOTIFY | KEY_QUERY_VALUE, &s->key);
    MemFree(path);
    if (rc != ERROR_SUCCESS) {
        s->key = NULL;
        return 0;
    }
    s->changed = CreateEventW(NULL, TRUE, FALSE, NULL);
    return s->changed != NULL;
}

// Reads all values again, the notification armed first so that a change during the read is
// seen by the next check. 0 when the spooler does not enumerate them.
static int RegFill(RegDataSnapshot *s, HANDLE printer)
{
    RegDropValues(s);
    s->stale = 0;
    s->checkedIn = 0;
    if (!RegArm(s))
        return 0;
    DWORD needed = 0, count = 0;
    DWORD rc = EnumPrinterDataExW(printer, (LPWSTR)L"PrinterDriverData", NULL, 0, &needed, &count);
    if (rc != ERROR_MORE_DATA && rc != ERROR_SUCCESS)
        return 0;
    s->block = (BYTE *)MemAllocZero(needed ? needed : 1);
    if (!s->block)
        return 0;
    rc = EnumPrinterDataExW(printer, (LPWSTR)L"PrinterDriverData", s->block, needed, &needed, &count);
    if (rc != ERROR_SUCCESS) {
        RegDropValues(s);
        return 0;
    }
    s->rows = (RegDataRow *)MemAllocZero((count ? count : 1) * sizeof(RegDataRow));
    if (!s->rows) {
        RegDropValues(s);
        return 0;
    }
    const PRINTER_ENUM_VALUESW *values = (const PRINTER_ENUM_VALUESW *)s->block;
    DWORD kept = 0;
    for (DWORD i = 0; i < count; i++)
        if (values[i].pValueName)
            s->rows[kept++] = RegDataRow{values[i].pValueName, values[i].dwType, values[i].cbData, values[i].pData};
    qsort(s->rows, kept, sizeof(RegDataRow), RegCompareRows);
    s->count = kept;
    return 1;
}

static RegDataSnapshot *RegFindSnapshot(const wchar_t *printerName)
{
    for (RegDataSnapshot &s : g_snapshots)
        if (s.printerName && wcscmp(s.printerName, printerName) == 0)
            return &s;
    return NULL;
}

static int RegSnapshotCurrent(RegDataSnapshot *s, uint32_t serial)
{
    if (!s || !s->rows || s->stale)
        return 0;
    if ((uint32_t)s->checkedIn == serial)
        return 1;
    if (WaitForSingleObject(s->changed, 0) != WAIT_TIMEOUT)
        return 0;
    InterlockedExchange(&s->checkedIn, (LONG)serial);
    return 1;
}

// Answers from the snapshot as GetPrinterDataW would; -1 when there is no current snapshot.
static LONG RegAnswer(RegDataSnapshot *s, uint32_t serial, const wchar_t *valueName, DWORD *type, BYTE *buffer,
                      DWORD size, DWORD *needed)
{
    if (!RegSnapshotCurrent(s, serial))
        return -1;
    RegDataRow key = {valueName, 0, 0, NULL};
    const RegDataRow *found = (const RegDataRow *)bsearch(&key, s->rows, s->count, sizeof(RegDataRow), RegCompareRows);
    if (found) {
        const RegDataRow &row = *found;
        if (type)
            *type = row.type;
        if (needed)
            *needed = row.size;
        if (row.size > size || (row.size && !buffer))
            return ERROR_MORE_DATA;
        if (row.size)
            memcpy(buffer, row.data, row.size);
        return ERROR_SUCCESS;
    }
    return ERROR_FILE_NOT_FOUND;
}

// The printer's local data-key name for a call, or null for a printer of another server.
static const wchar_t *RegScopePrinterName(SysCallScope *scope)
{
    const PRINTER_INFO_2W *info = SysCallPrinterInfo(scope);
    if (!info || !info->pPrinterName || !info->pPrinterName[0] || SysInfoIsRemote(info))
        return NULL;
    return info->pPrinterName;
}

DWORD RegQueryPrinterData(HANDLE printer, const wchar_t *valueName, DWORD *type, BYTE *buffer, DWORD size,
                          DWORD *needed)
{
    SysCallScope *scope = valueName ? SysCallFind(printer) : NULL;
    const wchar_t *name = scope ? RegScopePrinterName(scope) : NULL;
    if (name) {
        AcquireSRWLockShared(&g_snapshotLock);
        LONG answer = RegAnswer(RegFindSnapshot(name), scope->serial, valueName, type, buffer, size, needed);
        ReleaseSRWLockShared(&g_snapshotLock);
        if (answer >= 0)
            return (DWORD)answer;
        AcquireSRWLockExclusive(&g_snapshotLock);
        RegDataSnapshot *s = RegFindSnapshot(name);
        if (!s) {
            s = &g_snapshots[g_nextSnapshot++ % REG_SNAPSHOTS];
            RegDropSnapshot(s);
            if (!RegWatch(s, name))
                RegDropSnapshot(s);
        }
        if (s->printerName && (RegSnapshotCurrent(s, scope->serial) || RegFill(s, printer)))
            answer = RegAnswer(s, scope->serial, valueName, type, buffer, size, needed);
        else if (s->printerName)
            RegDropValues(s);
        ReleaseSRWLockExclusive(&g_snapshotLock);
        if (answer >= 0)
            return (DWORD)answer;
    }
    DWORD got = 0, kind = 0;
    DWORD rc = GetPrinterDataW(printer, (LPWSTR)valueName, &kind, buffer, size, &got);
    if (type)
        *type = kind;
    if (needed)
        *needed = got;
    return rc;
}

void RegDataCacheNoteWrite(HANDLE printer)
{
    // The notification tells other processes' changes; the driver's own writes are told here
    // at once, so that a read right after a write sees it.
    SysCallScope *scope = SysCallFind(printer);
    const wchar_t *name = scope ? RegScopePrinterName(scope) : NULL;
    AcquireSRWLockExclusive(&g_snapshotLock);
    for (RegDataSnapshot &s : g_snapshots)
        if (s.printerName && (!name || wcscmp(s.printerName, name) == 0))
            s.stale = 1;
    ReleaseSRWLockExclusive(&g_snapshotLock);
}

void RegDataCacheFreeAll(void)
{
    AcquireSRWLockExclusive(&g_snapshotLock);
    for (RegDataSnapshot &s : g_snapshots)
        RegDropSnapshot(&s);
    ReleaseSRWLockExclusive(&g_snapshotLock);
}
