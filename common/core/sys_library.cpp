// Load and unload work shared by the three driver DLLs.
#include "sys.h"
#include "ctx.h"
#include "mdl.h"

void SysLibraryAttach(void)
{
    SysInitLocks();
}

// Models first, then the cached contexts, then the locks.
void SysLibraryDetach(void)
{
    MdlCacheFreeAll();
    CtxCacheExpire(1);
    SysDeleteLocks();
}
