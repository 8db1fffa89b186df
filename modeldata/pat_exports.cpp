// Exports of the model data DLL. The bodies are not built yet: every call fails with
// ERROR_INVALID_PARAMETER.
#include <windows.h>
#include <stdint.h>

static HINSTANCE g_module;

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        g_module = module;
    return TRUE;
}

static BOOL PatRefuse(void)
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

extern "C" {
void *WINAPI PatCreateBitmapInfo(uint32_t, void *, uint32_t) { PatRefuse(); return NULL; }
BOOL WINAPI PatDisposeBitmapInfo(void *) { return PatRefuse(); }
HBITMAP WINAPI PatLoadBitmap(const char *) { PatRefuse(); return NULL; }
BOOL WINAPI PatGetStatusString(uint32_t, void *, uint32_t, uint32_t, char *, uint32_t *) { return PatRefuse(); }
BOOL WINAPI PatGetDeviceName(uint32_t, void *, uint32_t, char *, uint32_t *) { return PatRefuse(); }
BOOL WINAPI PatPMInfoToPrnInfoEx(uint32_t, void *, uint32_t, uint32_t, void *) { return PatRefuse(); }
BOOL WINAPI PatPrnInfoExToPrnInfo(void *, void *, uint32_t) { return PatRefuse(); }
void *WINAPI PatCreateQueryInfo(void *, uint32_t, uint32_t) { PatRefuse(); return NULL; }
void *WINAPI PatCreateEmulUniqQueryInfo(void *, uint32_t, uint32_t, uint32_t) { PatRefuse(); return NULL; }
BOOL WINAPI PatSetCentroDataTo(void *, uint32_t, void *, uint32_t) { return PatRefuse(); }
BOOL WINAPI PatGetDllVersion(void *) { return PatRefuse(); }
BOOL WINAPI PatGetPeripheralProfile(uint32_t, void *, uint32_t *) { return PatRefuse(); }
BOOL WINAPI PatSetLocale(const char *) { return PatRefuse(); }
BOOL WINAPI PatGetStatusHelpFileName(uint32_t, void *, uint32_t, char *, uint32_t *) { return PatRefuse(); }
void *WINAPI PatLoadDIBitmap(const char *) { PatRefuse(); return NULL; }
BOOL WINAPI PatGetPalette(LOGPALETTE *, uint32_t *) { return PatRefuse(); }
}
