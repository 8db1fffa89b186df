// Device capabilities.
#include "ui_bodies.h"

// Every query gets GDI_ERROR, and the output buffer stays unwritten.
DWORD CapDeviceCapabilities(HANDLE, PWSTR, WORD, PVOID, PDEVMODEW)
{
    return GDI_ERROR;
}
