// DllMain of the API DLL.
#include "exc_api.h"
#include "sys.h"
#include "ucf_bind.h"

// Binds first and attaches second at process load, detaches at unload, and answers TRUE for every
// reason.
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        UcfBindLibrary();
        SysLibraryAttach();
    } else if (reason == DLL_PROCESS_DETACH) {
        SysLibraryDetach();
    }
    return TRUE;
}
