// Load and unload work shared by the three driver DLLs.
#include "sys.h"
#include "ctx.h"
#include "ini.h"
#include "mdl.h"
#include "reg.h"
#include "res.h"

void SysLibraryAttach(void)
{
    SysInitLocks();
}

// Models first, then the cached contexts and what the process keeps between calls (driver facts,
// resource DLLs, printer data, INI keys), then the locks.
void SysLibraryDetach(void)
{
    MdlCacheFreeAll();
    CtxCacheExpire(1);
    SysCallFreeDriverCache();
    ResFreeAllDlls();
    RegDataCacheFreeAll();
    RegMachineCacheFreeAll();
    IniCacheFreeAll();
    SysForgetTokenAnswers();
    SysDeleteLocks();
}
