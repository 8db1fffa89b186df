// The printer facts of one call of an entry point, read from the spooler once for the whole
// call, and the driver facts the process keeps between calls.
#include "sys.h"
#include "mem.h"
#include <stddef.h>
#include <string.h>
#include <wchar.h>

// Keeps a per-thread stack of call scopes, each caching one printer's PRINTER_INFO_2 and a list of
// keyed answers until SysCallLeave frees them. Driver information outlives the scopes in a
// process-wide table of 16 rows under a reader/writer lock, keyed by the level, server and driver
// name taken from the scope's printer information. Callers of the copy functions get blocks of
// their own, whose inner pointers are moved to the new block. A scope must be entered before use
// and left on the same thread, because the stack head is thread-local.
static thread_local SysCallScope *t_scope;
static volatile LONG g_callSerial;

void SysCallEnter(SysCallScope *scope, HANDLE printer)
{
    // The scope is the caller's own storage, so its fields must be cleared before SysCallLeave or
    // a first read can rely on them.
    memset(scope, 0, sizeof *scope);
    scope->printer = printer;
    scope->serial = (uint32_t)InterlockedIncrement(&g_callSerial);
    scope->outer = t_scope;
    t_scope = scope;
}

// One remembered answer of a call.
struct SysCallMemo {
    // The key and the answer share one allocation with this header, so a single free releases an
    // entry.
    SysCallMemo *next;
    int found;
    uint32_t size;
    wchar_t key[1];           // then the answer's bytes, after the key's NUL
};

// The address is only aligned for wchar_t, which is why the answer's bytes are moved with memcpy
// and not read through a typed pointer.
static uint8_t *SysMemoBytes(SysCallMemo *m) { return (uint8_t *)(m->key + wcslen(m->key) + 1); }

void SysCallMemoForget(SysCallScope *scope)
{
    SysCallMemo *m = (SysCallMemo *)scope->memo;
    while (m) {
        SysCallMemo *next = m->next;
        MemFree(m);
        m = next;
    }
    scope->memo = NULL;
}

void SysCallLeave(SysCallScope *scope)
{
    // Scopes end in the order they began; an inner one left open is dropped with its outer one.
    for (SysCallScope *s = t_scope; s; s = s->outer)
        if (s == scope) {
            t_scope = scope->outer;
            break;
        }
    // The block and the answers are released even when the scope was not on this thread's chain.
    // Pointers obtained from SysCallPrinterInfo end here; copies do not.
    MemFree(scope->info);
    scope->info = NULL;
    SysCallMemoForget(scope);
}

int SysCallMemoGet(SysCallScope *scope, const wchar_t *key, void *out, uint32_t size, int *found)
{
    for (SysCallMemo *m = scope ? (SysCallMemo *)scope->memo : NULL; m; m = m->next)
        if (wcscmp(m->key, key) == 0) {
            // A longer answer is cut to the caller's size without notice. A remembered "not found"
            // still returns 1, with *found 0, so the caller need not ask again.
            if (m->found && out)
                memcpy(out, SysMemoBytes(m), m->size < size ? m->size : size);
            *found = m->found;
            return 1;
        }
    return 0;
}

void SysCallMemoPut(SysCallScope *scope, const wchar_t *key, const void *bytes, uint32_t size, int found)
{
    if (!scope)
        return;
    size_t keyBytes = (wcslen(key) + 1) * sizeof(wchar_t);
    SysCallMemo *m = (SysCallMemo *)MemAllocZero(sizeof(SysCallMemo) + keyBytes + size);
    if (!m)
        return;
    wcscpy(m->key, key);
    m->found = found;
    m->size = found ? size : 0;
    if (found && size)
        memcpy(SysMemoBytes(m), bytes, size);
    m->next = (SysCallMemo *)scope->memo;
    // New entries go to the front, so a second Put under the same key hides the older one, which
    // stays allocated until the list is dropped.
    scope->memo = m;
}

void SysCallMemoForgetAll(void)
{
    for (SysCallScope *s = t_scope; s; s = s->outer)
        SysCallMemoForget(s);
}

SysCallScope *SysCallInnermost(void) { return t_scope; }

SysCallScope *SysCallFind(HANDLE printer)
{
    // A null handle matches no scope, even one that was opened with a null handle.
    for (SysCallScope *s = t_scope; printer && s; s = s->outer)
        if (s->printer == printer)
            return s;
    return NULL;
}

// ---- copies of spooler blocks ---------------------------------------------------------

// A copy of a spooler block whose pointer fields (at the given offsets) point into the block:
// they point into the copy.
static void *SysCopyBlock(const void *block, size_t bytes, const size_t *fields, size_t count)
{
    uint8_t *copy = (uint8_t *)MemAllocZero(bytes);
    if (!copy)
        return NULL;
    memcpy(copy, block, bytes);
    uintptr_t from = (uintptr_t)block, to = (uintptr_t)copy;
    for (size_t i = 0; i < count; i++) {
        uintptr_t at;
        memcpy(&at, copy + fields[i], sizeof at);
        // Null pointers and pointers outside the block are kept as they are. With the block at
        // 0x1000 and the copy at 0x5000, a field holding 0x1040 becomes 0x5040.
        if (at >= from && at < from + bytes) {
            at = at - from + to;
            memcpy(copy + fields[i], &at, sizeof at);
        }
    }
    return copy;
}

static const size_t kPrinterInfo2Pointers[] = {
    offsetof(PRINTER_INFO_2W, pServerName),   offsetof(PRINTER_INFO_2W, pPrinterName),
    offsetof(PRINTER_INFO_2W, pShareName),    offsetof(PRINTER_INFO_2W, pPortName),
    offsetof(PRINTER_INFO_2W, pDriverName),   offsetof(PRINTER_INFO_2W, pComment),
    offsetof(PRINTER_INFO_2W, pLocation),     offsetof(PRINTER_INFO_2W, pDevMode),
    offsetof(PRINTER_INFO_2W, pSepFile),      offsetof(PRINTER_INFO_2W, pPrintProcessor),
    offsetof(PRINTER_INFO_2W, pDatatype),     offsetof(PRINTER_INFO_2W, pParameters),
    offsetof(PRINTER_INFO_2W, pSecurityDescriptor),
};

// DRIVER_INFO_2W's fields begin DRIVER_INFO_3W.
static const size_t kDriverInfoPointers[] = {
    offsetof(DRIVER_INFO_3W, pName),         offsetof(DRIVER_INFO_3W, pEnvironment),
    offsetof(DRIVER_INFO_3W, pDriverPath),   offsetof(DRIVER_INFO_3W, pDataFile),
    offsetof(DRIVER_INFO_3W, pConfigFile),   offsetof(DRIVER_INFO_3W, pHelpFile),
    offsetof(DRIVER_INFO_3W, pDependentFiles), offsetof(DRIVER_INFO_3W, pMonitorName),
    offsetof(DRIVER_INFO_3W, pDefaultDataType),
};

// ---- the call's PRINTER_INFO_2 ------------------------------------------------------------

// The size the last PRINTER_INFO_2 needed: most reads then take one spooler call.
static volatile LONG g_infoGuess = 2048;

void *SysFetchPrinterInfo2(HANDLE printer, DWORD *bytes)
{
    DWORD size = (DWORD)g_infoGuess, needed = 0;
    // The needed size can grow between two calls, hence the repeated tries. With a guess of 2048
    // and 3000 needed, the first try fails, the second succeeds with 3000 bytes, and later reads
    // start from 3000.
    for (int tries = 0; tries < 3; tries++) {
        BYTE *block = (BYTE *)MemAllocZero(size);
        if (!block)
            return NULL;
        if (GetPrinterW(printer, 2, block, size, &needed)) {
            if (needed > (DWORD)g_infoGuess)
                InterlockedExchange(&g_infoGuess, (LONG)needed);
            // Reports the allocated size, which may exceed what the spooler filled; SysCopyBlock
            // can copy that many bytes because the block was allocated with them.
            if (bytes)
                *bytes = size;
            return block;
        }
        MemFree(block);
        // Another error, or a needed size no larger than the one just tried, would not be cured by
        // a bigger block.
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed <= size)
            return NULL;
        size = needed;
    }
    return NULL;
}

const PRINTER_INFO_2W *SysCallPrinterInfo(SysCallScope *scope)
{
    if (!scope)
        return NULL;
    // A failed read leaves info null, so the next request within the call asks the spooler again.
    if (!scope->info)
        scope->info = (PRINTER_INFO_2W *)SysFetchPrinterInfo2(scope->printer, &scope->infoBytes);
    return scope->info;
}

void *SysCallCopyPrinterInfo(SysCallScope *scope)
{
    const PRINTER_INFO_2W *info = SysCallPrinterInfo(scope);
    if (!info)
        return NULL;
    return SysCopyBlock(info, scope->infoBytes, kPrinterInfo2Pointers,
                        sizeof kPrinterInfo2Pointers / sizeof kPrinterInfo2Pointers[0]);
}

// ---- driver information, kept per driver -------------------------------------------------

// A driver's DRIVER_INFO_2 or _3 as the spooler gave it, under the server and driver name of
// the printer that asked. An installed driver's files keep their places while it is installed
// under its name.
struct SysDriverEntry {
    wchar_t *key;             // level, server and driver name
    // Owned by the row together with the key. It is read or replaced only under g_driversLock and
    // never handed out, since another thread may free it.
    void *block;
    DWORD bytes;
};
#define SYS_DRIVER_ENTRIES 16
static SysDriverEntry g_drivers[SYS_DRIVER_ENTRIES];
static SRWLOCK g_driversLock = SRWLOCK_INIT;

static void *SysFetchDriverInfo(HANDLE printer, DWORD level, DWORD *bytes)
{
    DWORD needed = 0;
    // The first call passes no buffer and is expected to fail with the needed size; any other
    // outcome leaves nothing to allocate for.
    if (GetPrinterDriverW(printer, NULL, level, NULL, 0, &needed) || GetLastError() != ERROR_INSUFFICIENT_BUFFER ||
        needed == 0)
        return NULL;
    BYTE *block = (BYTE *)MemAllocZero(needed);
    if (!block)
        return NULL;
    if (!GetPrinterDriverW(printer, NULL, level, block, needed, &needed)) {
        MemFree(block);
        return NULL;
    }
    *bytes = needed;
    return block;
}

static wchar_t *SysDriverKey(DWORD level, const PRINTER_INFO_2W *info)
{
    const wchar_t *server = info->pServerName ? info->pServerName : L"";
    // The 8 spare characters cover the level digit, two separators and the NUL. Level 3, server
    // "\\srv" and driver "X" give "3|\\srv|X"; a printer without a server name leaves the middle
    // part empty.
    size_t n = wcslen(server) + wcslen(info->pDriverName) + 8;
    wchar_t *key = (wchar_t *)MemAllocZero(n * sizeof(wchar_t));
    if (key)
        swprintf(key, n, L"%lu|%ls|%ls", (unsigned long)level, server, info->pDriverName);
    return key;
}

static void *SysCopyDriverInfo(const void *block, DWORD bytes)
{
    return SysCopyBlock(block, bytes, kDriverInfoPointers, sizeof kDriverInfoPointers / sizeof kDriverInfoPointers[0]);
}

void *SysCallCopyDriverInfo(SysCallScope *scope, DWORD level)
{
    const PRINTER_INFO_2W *info = SysCallPrinterInfo(scope);
    // Without a driver name no key can be built.
    if (!info || !info->pDriverName || (level != 2 && level != 3))
        return NULL;
    wchar_t *key = SysDriverKey(level, info);
    if (!key)
        return NULL;
    void *copy = NULL;
    AcquireSRWLockShared(&g_driversLock);
    for (SysDriverEntry &e : g_drivers)
        if (e.key && wcscmp(e.key, key) == 0) {
            // The copy is made while the shared lock is held, because a writer could otherwise
            // free the block in the middle of it.
            copy = SysCopyDriverInfo(e.block, e.bytes);
            break;
        }
    ReleaseSRWLockShared(&g_driversLock);
    if (copy) {
        MemFree(key);
        return copy;
    }
    DWORD bytes = 0;
    // The spooler is asked with no lock held, so a slow answer doesn't block other threads. Two
    // threads may therefore fetch the same driver at once.
    void *block = SysFetchDriverInfo(scope->printer, level, &bytes);
    if (!block) {
        MemFree(key);
        return NULL;
    }
    // Copied before the block goes into the table: once the exclusive lock is released, another
    // thread may replace the row and free the block.
    copy = SysCopyDriverInfo(block, bytes);
    AcquireSRWLockExclusive(&g_driversLock);
    SysDriverEntry *slot = NULL;
    // Rows fill from the front and are emptied only all together, so no match can lie behind the
    // first empty row. A match here means another thread stored the key in the meantime; its row
    // is replaced, which avoids a duplicate.
    for (SysDriverEntry &e : g_drivers)
        if (!e.key || wcscmp(e.key, key) == 0) {
            slot = &e;
            break;
        }
    // Changed only under the exclusive lock. The remainder maps it to rows 0 to 15 and then back
    // to 0.
    static unsigned next;
    if (!slot) // full: the rows are taken over in turn
        slot = &g_drivers[next++ % SYS_DRIVER_ENTRIES];
    MemFree(slot->key);
    MemFree(slot->block);
    // The table takes over key and block here, so neither is freed on this path.
    slot->key = key;
    slot->block = block;
    slot->bytes = bytes;
    ReleaseSRWLockExclusive(&g_driversLock);
    return copy;
}

void SysCallFreeDriverCache(void)
{
    AcquireSRWLockExclusive(&g_driversLock);
    for (SysDriverEntry &e : g_drivers) {
        MemFree(e.key);
        MemFree(e.block);
        // Clearing the row makes it count as empty, so the table can be filled again afterwards.
        e = SysDriverEntry{};
    }
    ReleaseSRWLockExclusive(&g_driversLock);
}
