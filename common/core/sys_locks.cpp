// The two critical sections of the context cache and the cross-process install mutex.
#include "sys.h"
#include "sys_upper.h"
#include "ctx_types.h"
#include <sddl.h>

static CRITICAL_SECTION g_lock[2];
static LONG g_lockState[2];   // 1 once initialised
static HANDLE g_installMutex;
static HANDLE g_profileMutex;
static uint32_t g_installWait = SYS_INSTALL_MUTEX_WAIT;
// Takes of the install mutex this thread holds: an unlock without a successful take must not
// release a take of an outer caller.
static thread_local uint32_t t_installDepth;

static const wchar_t kInstallMutexName[] = L"Global\\NovxMutexTse";
static const wchar_t kProfileMutexName[] = L"Global\\NovxMutexIni";
// Every user may wait on and release the mutex; SYSTEM and the administrators own it.
static const wchar_t kInstallMutexSddl[] = L"D:(A;;0x00100001;;;WD)(A;;GA;;;SY)(A;;GA;;;BA)";

static void SysInitOneLock(int i)
{
    g_lockState[i] = InitializeCriticalSectionAndSpinCount(&g_lock[i], 4000) ? 1 : 0;
}

void SysInitLocks(void)
{
    SYS_UPCALL(clearContexts, (void)0);
    SysInitOneLock(0);
    SysInitOneLock(1);
    g_installMutex = NULL;
}

void SysDeleteLocks(void)
{
    for (int i = 0; i < 2; i++) {
        if (g_lockState[i] == 1) {
            DeleteCriticalSection(&g_lock[i]);
            g_lockState[i] = 0;
        }
    }
    HANDLE *mutexes[] = {&g_installMutex, &g_profileMutex};
    for (HANDLE *h : mutexes) {
        if (*h) {
            CloseHandle(*h);
            *h = NULL;
        }
    }
}

void SysEnterLock(int n)
{
    if (n != 1 && n != 2)
        return;
    int i = n - 1;
    if (g_lockState[i] == 0)
        SysInitOneLock(i);
    if (g_lockState[i] == 1)
        EnterCriticalSection(&g_lock[i]);
}

void SysLeaveLock(int n)
{
    if (n != 1 && n != 2)
        return;
    if (g_lockState[n - 1] == 1)
        LeaveCriticalSection(&g_lock[n - 1]);
}

// Creates, or opens, one of the driver's named mutexes and keeps its handle in the slot.
static HANDLE SysOpenNamedMutex(const wchar_t *name, HANDLE *slot)
{
    if (*slot)
        return *slot;
    PSECURITY_DESCRIPTOR sd = NULL;
    SECURITY_ATTRIBUTES sa = {sizeof sa, NULL, FALSE};
    if (ConvertStringSecurityDescriptorToSecurityDescriptorW(kInstallMutexSddl, SDDL_REVISION_1,
                                                             &sd, NULL))
        sa.lpSecurityDescriptor = sd;
    HANDLE h = CreateMutexW(&sa, FALSE, name);
    DWORD err = GetLastError();
    if (!h && err == ERROR_ACCESS_DENIED)
        h = OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, name);
    if (sd)
        LocalFree(sd);
    if (h && InterlockedCompareExchangePointer(slot, h, NULL) != NULL)
        CloseHandle(h); // another thread got there first; both name the same mutex
    if (!*slot)
        SetLastError(err ? err : ERROR_INVALID_HANDLE);
    return *slot;
}

HANDLE SysCreateInstallMutex(void)
{
    return SysOpenNamedMutex(kInstallMutexName, &g_installMutex);
}

// 1 when the mutex is now held by this thread (an abandoned one counts: its holder died).
static int SysWaitNamedMutex(HANDLE h)
{
    DWORD rc = WaitForSingleObject(h, g_installWait);
    if (rc == WAIT_OBJECT_0 || rc == WAIT_ABANDONED)
        return 1;
    SetLastError(rc == WAIT_TIMEOUT ? WAIT_TIMEOUT : GetLastError());
    return 0;
}

void SysSetInstallMutexWait(uint32_t milliseconds)
{
    g_installWait = milliseconds ? milliseconds : SYS_INSTALL_MUTEX_WAIT;
}

static int SysSkipsInstallMutex(DriverContext *ctx)
{
    return ctx && ctx->work && !ctx->work->useInstallMutex;
}

int SysLockInstallMutex(DriverContext *ctx)
{
    if (SysSkipsInstallMutex(ctx))
        return 1;
    // A process that can neither create nor open the mutex (one of low integrity, for one)
    // runs unserialised, as it always has: failing would stop every call there.
    HANDLE h = SysCreateInstallMutex();
    if (!h)
        return 1;
    if (!SysWaitNamedMutex(h))
        return 0; // last error says why
    t_installDepth++;
    return 1;
}

void SysUnlockInstallMutex(DriverContext *ctx)
{
    if (SysSkipsInstallMutex(ctx))
        return;
    if (!g_installMutex || t_installDepth == 0)
        return;
    t_installDepth--;
    ReleaseMutex(g_installMutex);
}

int SysLockProfileFiles(void)
{
    // Without a mutex to be had the process writes unserialised, as the install mutex's takers do.
    HANDLE h = SysOpenNamedMutex(kProfileMutexName, &g_profileMutex);
    return !h || SysWaitNamedMutex(h);
}

void SysUnlockProfileFiles(void)
{
    if (g_profileMutex)
        ReleaseMutex(g_profileMutex);
}

uint32_t SysGetTickCount(void)
{
    return GetTickCount();
}
