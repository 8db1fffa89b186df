// The model compiler is not built yet: no compiled model can be given, so opens that
// need settings fail cleanly.
#include "mdl.h"
#include <windows.h>

CompiledModel *MdlLoadForContext(DriverContext *)
{
    SetLastError(ERROR_NOT_SUPPORTED);
    return NULL;
}

void MdlCacheFreeAll(void)
{
}

const wchar_t *MdlGetUiResDllName(DriverContext *)
{
    return NULL;
}
