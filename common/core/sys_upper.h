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
struct ItemRecord;
struct ControlDescriptor;

struct SysUpperCalls {
    // ---- the library's load and unload: a missing entry is skipped ----
    void (*freeModels)(void);                 // the model list (MdlCacheFreeAll)
    uint32_t (*expireContexts)(int all);      // the context cache (CtxCacheExpire)
    void (*clearContexts)(void);              // (CtxCacheClear)

    // ---- core: resources ----
    // The model's language DLL name; missing: none, so no resource DLL and empty strings.
    const wchar_t *(*mdlGetUiResDllName)(DriverContext *ctx);
    // An item's raw value (the display language); missing: the default language.
    uint64_t (*itmGetRaw)(DriverContext *ctx, uint16_t id, ItemRecord **outRec);
    // The decoration of a loaded string; missing: the string stays as loaded.
    void (*itmDecorateString)(DriverContext *ctx, uint32_t id, wchar_t *buffer, uint32_t size);
    void (*itmDecorateStringWithValue)(DriverContext *ctx, uint32_t id, wchar_t *buffer, uint32_t size);

    // ---- settings: the custom-size module's limits ----
    // Missing: 0, no limit row (a size keeps its own values, limits read as 0).
    int (*ucfFreeSizeLookupLimits)(DriverContext *ctx, int32_t tray, int32_t orientation, int32_t *outMax,
                                   int32_t *outMin, int length);
    // Missing: 0, the page edits no custom size.
    int (*ucfFreeSizePageItems)(DriverContext *ctx, int32_t pageId, uint16_t *trayItem, uint16_t *orientItem);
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
