// The job-control module's interface as the bridge binds it, the item masks and request codes of
// the bridge's calls, and the per-context record of the bound module that the work area holds.
#pragma once
#include <windows.h>
#include <stdint.h>

// Masks over the 14 rows of the item table (row n = bit n).
#define JC_MASK_USER_CODE 0x0001u
#define JC_MASK_JOB 0x009Eu               // owner, job password, user ID, document, stored password
#define JC_MASK_JOB_AUTH 0x189Eu          // the same with the authentication user name and password
#define JC_MASK_FIRST_RUN 0x389Eu         // the same with the network key
#define JC_MASK_ALL_JOB 0x389Fu
#define JC_MASK_DRIVER_INFO 0x0700u       // product signature, driver version, language
#define JC_MASK_AUTH_USER 0x0800u
#define JC_MASK_AUTH_PASSWORD 0x1000u
#define JC_MASK_NETWORK_KEY 0x2000u
#define JC_MASK_AUTH 0x3800u              // admitted only with optional feature 0

// Request codes of the dispatcher.
enum JcRequestCode : uint32_t {
    JC_REQ_FETCH = 256,
    JC_REQ_PUSH = 512,
    JC_REQ_CLEAR = 1024,
    JC_REQ_OPEN = 0x10004,
    JC_REQ_OPEN_FETCH_ALL = 0x10010,
    JC_REQ_CLOSE = 0x20008,
    JC_REQ_CLOSE_ALT = 0x20020,
    JC_REQ_RESET_FLAGS = 0x30001,
    JC_REQ_OPEN_FETCH_CLOSE = 0x30040,
    JC_REQ_OPEN_PUSH_CLOSE = 0x30080,
};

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
