// The two critical sections of the context cache and the cross-process install mutex.
#include "sys.h"
#include "ctx.h"

static CRITICAL_SECTION g_cacheLock[2];
static LONG g_locksReady;
static HANDLE g_installMutex;

static const wchar_t kInstallMutexName[] = L"Global\\NOVXDriverInstallMutex";

void SysInitLocks(void)
{
    CtxCacheClear();
    InitializeCriticalSectionAndSpinCount(&g_cacheLock[0], 4000);
    InitializeCriticalSectionAndSpinCount(&g_cacheLock[1], 4000);
    g_locksReady = 1;
    g_installMutex = NULL;
}

void SysDeleteLocks(void)
{
    if (g_locksReady) {
        DeleteCriticalSection(&g_cacheLock[0]);
        DeleteCriticalSection(&g_cacheLock[1]);
        g_locksReady = 0;
    }
    if (g_installMutex) {
        CloseHandle(g_installMutex);
        g_installMutex = NULL;
    }
}

void SysEnterCacheLock(int which)
{
    EnterCriticalSection(&g_cacheLock[which == 1 ? 0 : 1]);
}

void SysLeaveCacheLock(int which)
{
    LeaveCriticalSection(&g_cacheLock[which == 1 ? 0 : 1]);
}

static HANDLE SysGetInstallMutex(void)
{
    if (!g_installMutex) {
        HANDLE h = CreateMutexW(NULL, FALSE, kInstallMutexName);
        if (!h) // a session without the right to create global objects still serialises locally
            h = CreateMutexW(NULL, FALSE, kInstallMutexName + 7);
        if (h && InterlockedCompareExchangePointer(&g_installMutex, h, NULL) != NULL)
            CloseHandle(h);
    }
    return g_installMutex;
}

int SysLockInstallMutex(DriverContext *ctx)
{
    if (ctx && ctx->work && !ctx->work->useInstallMutex)
        return 1;
    HANDLE h = SysGetInstallMutex();
    if (!h)
        return 0;
    DWORD rc = WaitForSingleObject(h, INFINITE);
    // WAIT_ABANDONED: the previous holder died; we own the mutex now and go on.
    return rc == WAIT_OBJECT_0 || rc == WAIT_ABANDONED;
}

void SysUnlockInstallMutex(DriverContext *ctx)
{
    if (ctx && ctx->work && !ctx->work->useInstallMutex)
        return;
    if (g_installMutex)
        ReleaseMutex(g_installMutex);
}

uint32_t SysGetTickCount(void)
{
    return GetTickCount();
}
