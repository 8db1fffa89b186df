// The job-control module's interface as the bridge binds it, and the per-context record of the
// bound module that the work area holds.
#pragma once
#include <windows.h>
#include <stdint.h>

// The interface language handed to SetLanguage.
struct JobLanguageRecord {
    uint32_t size;          // 8
    uint16_t primary;
    uint16_t sublanguage;
};

// The nine-slot interface of version 517; every slot but Open takes the open handle first.
typedef uint32_t (*JcOpenFn)(const wchar_t *printerName, uint64_t *handle);
typedef uint32_t (*JcCloseFn)(uint64_t handle);
typedef uint32_t (*JcGetItemFn)(uint64_t handle, uint32_t item, uint32_t kind, void *buffer,
                                uint32_t size, uint32_t *needed);
typedef uint32_t (*JcSetItemFn)(uint64_t handle, uint32_t item, uint32_t kind, const void *value,
                                uint32_t size);
typedef uint32_t (*JcRequestFn)(uint64_t handle, uint32_t item);
typedef uint32_t (*JcSetLanguageFn)(uint64_t handle, uint32_t code, const JobLanguageRecord *language);
typedef uint32_t (*JcBeginEndFn)(uint64_t handle, uint32_t begin, uint32_t end);
typedef uint32_t (*JcGetItemAttributeFn)(uint64_t handle, uint32_t item, uint32_t attribute,
                                         uint32_t kind, uint32_t *buffer, uint32_t size,
                                         uint32_t *needed);
typedef uint32_t (*JcGetItemStateFn)(uint64_t handle, uint32_t item, uint32_t *flags);

struct JobControlInterface {
    JcOpenFn Open;
    JcCloseFn Close;
    JcGetItemFn GetItem;
    JcSetItemFn SetItem;
    JcRequestFn Request;
    JcSetLanguageFn SetLanguage;
    JcBeginEndFn BeginEnd;
    JcGetItemAttributeFn GetItemAttribute;
    JcGetItemStateFn GetItemState;
};

// Exports of the module.
typedef uint32_t (*JcGetInterfaceFn)(uint32_t version, JobControlInterface **out);
typedef uint32_t (*JcDisposeInterfaceFn)(JobControlInterface *iface);

// Per context, in the work area; zeroed whenever the DLL is loaded afresh.
struct JobControlModule {
    HMODULE module;
    uint64_t openHandle;
    JcGetInterfaceFn getInterface;
    JcDisposeInterfaceFn disposeInterface;
    JobControlInterface *iface;
    uint16_t version;
};
