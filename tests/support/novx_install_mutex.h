// Another thread holds the install mutex (as another process would during a long set-up) until
// the holder goes out of scope; takes of this thread then wait for it.
#pragma once
#include "sys.h"
#include <windows.h>

struct NovxInstallMutexHeld {
    HANDLE taken = CreateEventW(NULL, TRUE, FALSE, NULL), done = CreateEventW(NULL, TRUE, FALSE, NULL);
    HANDLE thread = CreateThread(NULL, 0, Run, this, 0, NULL);
    static DWORD WINAPI Run(void *p)
    {
        NovxInstallMutexHeld *h = (NovxInstallMutexHeld *)p;
        int took = SysLockInstallMutex(NULL);
        SetEvent(h->taken);
        WaitForSingleObject(h->done, 60000);
        if (took)
            SysUnlockInstallMutex(NULL);
        return took;
    }
    // True once the other thread holds the mutex.
    bool Held()
    {
        DWORD code = STILL_ACTIVE;
        return WaitForSingleObject(taken, 10000) == WAIT_OBJECT_0 &&
               (!GetExitCodeThread(thread, &code) || code != 0);
    }
    ~NovxInstallMutexHeld()
    {
        SetEvent(done);
        WaitForSingleObject(thread, 60000);
        CloseHandle(thread);
        CloseHandle(taken);
        CloseHandle(done);
    }
};
