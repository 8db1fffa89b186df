// Points a module's import of a Windows function at a stand-in, so that a test sees what the
// driver hands to Windows (the driver's DLLs call their imports through the import table).
#pragma once
#include <windows.h>

// Every import entry of the module that holds from is set to to; answers 1 when one did.
inline int NovxReplaceImport(HMODULE module, void *from, void *to)
{
    if (!module || !from)
        return 0;
    BYTE *base = (BYTE *)module;
    auto *dos = (IMAGE_DOS_HEADER *)base;
    auto *nt = (IMAGE_NT_HEADERS *)(base + dos->e_lfanew);
    IMAGE_DATA_DIRECTORY dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!dir.VirtualAddress)
        return 0;
    int replaced = 0;
    for (auto *imp = (IMAGE_IMPORT_DESCRIPTOR *)(base + dir.VirtualAddress); imp->Name; imp++) {
        for (auto *thunk = (IMAGE_THUNK_DATA *)(base + imp->FirstThunk); thunk->u1.Function; thunk++) {
            if ((void *)thunk->u1.Function != from)
                continue;
            DWORD old = 0;
            VirtualProtect(&thunk->u1.Function, sizeof(void *), PAGE_READWRITE, &old);
            thunk->u1.Function = (ULONG_PTR)to;
            VirtualProtect(&thunk->u1.Function, sizeof(void *), old, &old);
            replaced = 1;
        }
    }
    return replaced;
}

// The module's import of the DLL's function pointed at the stand-in: answers the function itself
// (to point the import back with NovxReplaceImport), or null when the module does not import it.
inline void *NovxRedirectImport(HMODULE module, const char *dll, const char *name, void *standIn)
{
    HMODULE exporter = GetModuleHandleA(dll);
    void *real = exporter ? (void *)GetProcAddress(exporter, name) : nullptr;
    return NovxReplaceImport(module, real, standIn) ? real : nullptr;
}
