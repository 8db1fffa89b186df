// Load and unload work shared by the three driver DLLs.
#include "sys.h"
#include "ini.h"
#include "reg.h"
#include "res.h"

static SysUpperCalls g_upper;

void SysSetUpperCalls(const SysUpperCalls *calls)
{
    if (calls)
        g_upper = *calls;
}

const SysUpperCalls *SysGetUpperCalls(void)
{
    return &g_upper;
}

void SysLibraryAttach(void)
{
    SysInitLocks();
}

// Models first, then the cached contexts and what the process keeps between calls (driver facts,
// resource DLLs, printer data, INI keys), then the locks.
void SysLibraryDetach(void)
{
    if (g_upper.freeModels)
        g_upper.freeModels();
    if (g_upper.expireContexts)
        g_upper.expireContexts(1);
    SysCallFreeDriverCache();
    ResFreeAllDlls();
    RegDataCacheFreeAll();
    RegMachineCacheFreeAll();
    IniCacheFreeAll();
    SysForgetTokenAnswers();
    SysDeleteLocks();
}
