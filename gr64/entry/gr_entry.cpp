// Entry points of the graphics DLL.
#include "gr_ddi.h"
#include "gr_pdev.h"
#include "sys.h"
#include "ucf_bind.h"

// Handles loading and unloading of the DLL and GDI's opening calls, in which DrvEnableDriver hands
// over g_grHooks, the table through which GDI reaches the other hooks.
BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        GrSetModule(module);
        UcfBindLibrary();
        SysLibraryAttach();
    } else if (reason == DLL_PROCESS_DETACH) {
        SysLibraryDetach();
    }
    return TRUE;
}

BOOL APIENTRY DrvQueryDriverInfo(DWORD mode, PVOID buffer, DWORD size, PDWORD needed)
{
    if (mode != DRVQUERY_USERMODE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Set before the buffer check, so a caller can ask for the size with a NULL buffer.
    if (needed)
        *needed = sizeof(DWORD);
    if (!buffer || size < sizeof(DWORD)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    *(DWORD *)buffer = 1;
    return TRUE;
}

BOOL APIENTRY DrvEnableDriver(ULONG engineVersion, ULONG size, DRVENABLEDATA *data)
{
    // The first engine version accepted is 0x30000.
    if (engineVersion <= 0x2FFFF) {
        SetLastError(ERROR_BAD_DRIVER_LEVEL);
        return FALSE;
    }
    if (size < sizeof(DRVENABLEDATA) || !data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    data->iDriverVersion = 0x30101;
    data->c = GR_HOOK_COUNT;
    // The cast only drops const; GDI gets the table itself, not a copy.
    data->pdrvfn = (DRVFN *)g_grHooks;
    return TRUE;
}

VOID APIENTRY DrvDisableDriver(VOID)
{
}
