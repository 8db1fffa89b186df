// Load and unload work shared by the three driver DLLs.
#include "sys.h"
#include "sys_upper.h"
#include "ini.h"
#include "reg.h"
#include "res.h"

static const SysUpperCalls kNoUpperCalls = {};
static const SysUpperCalls *volatile g_upper = &kNoUpperCalls;

void SysSetUpperCalls(const SysUpperCalls *calls)
{
    if (calls)
        InterlockedExchangePointer((void *volatile *)&g_upper, (void *)calls);
}

const SysUpperCalls *SysGetUpperCalls(void)
{
    return g_upper;
}

void SysLibraryAttach(void)
{
    SysInitLocks();
}

// Models first, then the cached contexts and what the process keeps between calls (driver facts,
// resource DLLs, printer data, INI keys), then the locks.
void SysLibraryDetach(void)
{
    SYS_UPCALL(freeModels, (void)0);
    SYS_UPCALL(expireContexts, 0u, 1);
    SysCallFreeDriverCache();
    ResFreeAllDlls();
    RegDataCacheFreeAll();
    RegMachineCacheFreeAll();
    IniCacheFreeAll();
    SysForgetTokenAnswers();
    SysDeleteLocks();
}
