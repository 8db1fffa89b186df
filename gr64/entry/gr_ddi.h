// The DDI as the graphics DLL sees it.
#pragma once
#include <windows.h>
#include <winddi.h>

extern "C" {
BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);
}

#define GR_HOOK_COUNT 30
extern const DRVFN g_grHooks[GR_HOOK_COUNT];
