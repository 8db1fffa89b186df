// The record of entry points through which the layers below call the layers above them at run
// time. The top layer of the library defines it (UcfBindLibrary in modules/ucf_bind.cpp) and
// hands it to core once per load of the library: each driver DLL's process attach, and every
// program that links the library without a DLL entry. Until then, and in a program that never
// binds it, every entry is missing, and a call through a missing entry does what its comment
// says: what the lower layer does when the upper module is absent.
#pragma once
#include <windows.h>
#include <stdint.h>

struct DriverContext;

struct SysUpperCalls {
    // ---- the library's load and unload: a missing entry is skipped ----
    void (*freeModels)(void);                 // the model list (MdlCacheFreeAll)
    uint32_t (*expireContexts)(int all);      // the context cache (CtxCacheExpire)
    void (*clearContexts)(void);              // (CtxCacheClear)

};

// Binds the record (kept by pointer: it must live as long as the library); binding it again
// is harmless. A null record is ignored.
void SysSetUpperCalls(const SysUpperCalls *calls);
// Never null: before the record is bound, one whose entries are all missing.
const SysUpperCalls *SysGetUpperCalls(void);

// A call through the record: the entry's answer, or missing when the entry is not set (for an
// entry without an answer, missing is (void)0).
#define SYS_UPCALL(entry, missing, ...) \
    (SysGetUpperCalls()->entry ? SysGetUpperCalls()->entry(__VA_ARGS__) : (missing))
