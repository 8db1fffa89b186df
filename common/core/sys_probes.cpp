// Windows-version and terminal-server probes.
#include "sys.h"
#include "ctx_types.h"
#include "path.h"
#include "mem.h"
#include <wchar.h>

// Answers which Windows the process runs on and whether it counts as a terminal server. The
// version tests query GetVersionExW afresh, except the NT 5 test, which keeps its answer here.
// Given a printer, and where SysIsServer2003OrLater holds, a probe DLL in the printer's driver
// directory decides about the terminal server; otherwise the suite mask of the OS does.
// SysDetectTerminalServer and SysIsTerminalServer keep separate answers per directory, each under
// its own lock, and SysResetTerminalServerCache empties both.
static LONG g_nt5Answer; // 0 not asked, 1 yes, 2 no

int SysGetVersionInfo(OSVERSIONINFOW *info)
{
    if (!info)
        return 0;
    ZeroMemory(info, sizeof *info);
    // GetVersionExW tells the plain structure from the extended one by this size, so it must be
    // set before the call. Windows may report 6.2 for later versions to a process whose manifest
    // does not name them; the tests here ask for nothing above 6.
    info->dwOSVersionInfoSize = sizeof(OSVERSIONINFOW); // 276
    return GetVersionExW(info) ? 1 : 0;
}

static int SysGetVersionInfoEx(OSVERSIONINFOEXW *info)
{
    ZeroMemory(info, sizeof *info);
    info->dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXW); // 284
    return GetVersionExW((OSVERSIONINFOW *)info) ? 1 : 0;
}

int SysIsNt5OrLater(void)
{
    if (g_nt5Answer == 0) {
        OSVERSIONINFOW v;
        g_nt5Answer = (SysGetVersionInfo(&v) && v.dwMajorVersion > 4) ? 1 : 2;
    }
    return g_nt5Answer == 1;
}

int SysIsServer2003OrLater(void)
{
    OSVERSIONINFOW v;
    if (!SysGetVersionInfo(&v))
        return 0;
    // From version 6 on, workstations pass too; only 5.2 is narrowed to server products below. So
    // 5.1 fails, and 5.2 passes unless it is a workstation.
    if (v.dwMajorVersion >= 6)
        return 1;
    if (v.dwMajorVersion != 5 || v.dwMinorVersion < 2)
        return 0;
    OSVERSIONINFOEXW x;
    return SysGetVersionInfoEx(&x) && x.wProductType != VER_NT_WORKSTATION;
}

int SysIsVistaOrLater(void)
{
    OSVERSIONINFOW v;
    return SysGetVersionInfo(&v) && v.dwMajorVersion > 5;
}

int SysIsWin9x(void)
{
    OSVERSIONINFOW v;
    return SysGetVersionInfo(&v) && v.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
}

static int SysWin2000ServicePack(int sp, int exact)
{
    OSVERSIONINFOEXW x;
    if (!SysGetVersionInfoEx(&x) || x.dwMajorVersion != 5 || x.dwMinorVersion != 0)
        return 0;
    // With sp 4, service pack 3 passes the "before" test and fails the exact one.
    return exact ? x.wServicePackMajor == sp : x.wServicePackMajor < sp;
}

int SysIsWin2000PreSp4(void) { return SysWin2000ServicePack(4, 0); }
int SysIsWin2000Sp4(void) { return SysWin2000ServicePack(4, 1); }

// ---- terminal server ---------------------------------------------------------

static int SysSuiteIsTerminal(void)
{
    OSVERSIONINFOEXW x;
    ZeroMemory(&x, sizeof x);
    x.dwOSVersionInfoSize = sizeof x;
    x.wSuiteMask = VER_SUITE_TERMINAL;
    // VER_AND asks that the named suite bit be present, whatever other suites are installed.
    ULONGLONG cond = VerSetConditionMask(0, VER_SUITENAME, VER_AND);
    return VerifyVersionInfoW(&x, VER_SUITENAME, cond) ? 1 : 0;
}

typedef INT_PTR (*TseProbeFunc)(void);

// The probe DLL of the printer's driver directory decides.
static int SysProbeDriverDir(const wchar_t *dir)
{
    // 520 bytes are 260 wide characters; the length test below keeps the joined path to 259 and
    // its terminator. No separator is added, so one of the two strings must bring it.
    wchar_t *path = (wchar_t *)MemAllocZero(520);
    if (!path)
        return 0;
    int answer = 0;
    size_t n = wcslen(dir);
    if (n && n + wcslen(SYS_TSE_PROBE_DLL) < 260) {
        wcscpy(path, dir);
        wcscat(path, SYS_TSE_PROBE_DLL);
        // With a full path this flag makes the loader look for the DLL's own dependencies in its
        // directory first.
        HMODULE dll = LoadLibraryExW(path, NULL, LOAD_WITH_ALTERED_SEARCH_PATH);
        if (dll) {
            TseProbeFunc probe = (TseProbeFunc)GetProcAddress(dll, SYS_TSE_PROBE_EXPORT);
            // Only an answer of exactly 1 means yes; a missing export counts as no. The call must
            // come before FreeLibrary, which may unmap the code.
            answer = probe && probe() == 1;
            FreeLibrary(dll);
        }
    }
    MemFree(path);
    return answer;
}

// What a probe DLL answered, per driver directory: the machine it runs on does not change
// while the process lives. A directory without the DLL is looked at again each time (a file
// test), so a probe installed later is heard.
#define SYS_PROBE_ROWS 8
struct SysProbeRow {
    wchar_t dir[CTX_PATH_CHARS];
    int answer;
};
static SysProbeRow g_probeRows[SYS_PROBE_ROWS];
static unsigned g_probeNext;
static SRWLOCK g_probeLock = SRWLOCK_INIT;

static int SysProbeDllPresent(const wchar_t *dir)
{
    wchar_t path[CTX_PATH_CHARS + 16];
    if (wcslen(dir) + wcslen(SYS_TSE_PROBE_DLL) >= CTX_PATH_CHARS)
        return 0;
    wcscpy(path, dir);
    wcscat(path, SYS_TSE_PROBE_DLL);
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

int SysDetectTerminalServer(HANDLE printer)
{
    if (printer && SysIsServer2003OrLater()) {
        wchar_t dir[CTX_PATH_CHARS] = {};
        PathGetDriverDirOf(printer, dir);
        AcquireSRWLockShared(&g_probeLock);
        for (const SysProbeRow &row : g_probeRows)
            if (row.dir[0] && lstrcmpiW(row.dir, dir) == 0) {
                int answer = row.answer;
                ReleaseSRWLockShared(&g_probeLock);
                return answer;
            }
        ReleaseSRWLockShared(&g_probeLock);
        if (!dir[0] || !SysProbeDllPresent(dir))
            return 0;
        // The DLL runs without the lock held, so other lookups do not wait for it. Two threads may
        // both probe one directory and fill two rows; a lookup takes the first match.
        int answer = SysProbeDriverDir(dir);
        AcquireSRWLockExclusive(&g_probeLock);
        // Rows are reused in a ring: the ninth stored answer has 8 % 8 = 0 and replaces the first.
        SysProbeRow &row = g_probeRows[g_probeNext++ % SYS_PROBE_ROWS];
        wcscpy(row.dir, dir);
        row.answer = answer;
        ReleaseSRWLockExclusive(&g_probeLock);
        return answer;
    }
    return SysSuiteIsTerminal();
}

// Answers per driver directory: printers of different drivers carry their own probe DLL, so
// one printer's answer must not decide for another's. The null printer asks the OS alone.
#define SYS_TSE_CACHE_ROWS 8
struct TseCacheRow {
    wchar_t dir[CTX_PATH_CHARS];
    int answer; // 1 yes, 2 no
};
static TseCacheRow g_tseRows[SYS_TSE_CACHE_ROWS];
static int g_tseRowCount;
static int g_tseNullAnswer;
static SRWLOCK g_tseLock = SRWLOCK_INIT;

void SysResetTerminalServerCache(void)
{
    AcquireSRWLockExclusive(&g_tseLock);
    g_tseRowCount = 0;
    g_tseNullAnswer = 0;
    ReleaseSRWLockExclusive(&g_tseLock);
    AcquireSRWLockExclusive(&g_probeLock);
    // An empty directory marks a row as unused, so the ring position need not be reset.
    for (SysProbeRow &row : g_probeRows)
        row.dir[0] = 0;
    ReleaseSRWLockExclusive(&g_probeLock);
}

// Unlike SysDetectTerminalServer, this also keeps the "no" of a directory without the probe DLL,
// until SysResetTerminalServerCache is called.
int SysIsTerminalServer(HANDLE printer)
{
    int server2003 = SysIsServer2003OrLater();
    if (!printer || !server2003) {
        // Without a printer (or before the probe DLL applies) only the OS decides.
        AcquireSRWLockShared(&g_tseLock);
        int cached = g_tseNullAnswer;
        ReleaseSRWLockShared(&g_tseLock);
        if (cached)
            return cached == 1;
        int answer = SysSuiteIsTerminal();
        AcquireSRWLockExclusive(&g_tseLock);
        g_tseNullAnswer = answer ? 1 : 2;
        ReleaseSRWLockExclusive(&g_tseLock);
        return answer;
    }
    wchar_t dir[CTX_PATH_CHARS] = {};
    PathGetDriverDirOf(printer, dir);
    AcquireSRWLockShared(&g_tseLock);
    for (int i = 0; i < g_tseRowCount; i++) {
        if (lstrcmpiW(g_tseRows[i].dir, dir) == 0) {
            int cached = g_tseRows[i].answer;
            ReleaseSRWLockShared(&g_tseLock);
            return cached == 1;
        }
    }
    ReleaseSRWLockShared(&g_tseLock);
    int answer = SysProbeDriverDir(dir);
    AcquireSRWLockExclusive(&g_tseLock);
    // Once all eight rows are taken, each new directory replaces the last row (index 7) and the
    // first seven stay.
    int slot = g_tseRowCount < SYS_TSE_CACHE_ROWS ? g_tseRowCount++ : SYS_TSE_CACHE_ROWS - 1;
    wcscpy(g_tseRows[slot].dir, dir);
    g_tseRows[slot].answer = answer ? 1 : 2;
    ReleaseSRWLockExclusive(&g_tseLock);
    return answer;
}
