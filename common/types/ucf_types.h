// The feature modules' records through which the hook table dispatches, and the per-context
// copy of them.
#pragma once
#include <windows.h>
#include <stdint.h>

struct DriverContext;

// Every handler receives the module's private block of this context (null when it has none).
typedef int (*UcfBuiltInFunc)(DriverContext *ctx, uint16_t function, void *privateData);
typedef LRESULT (*UcfControlMessageFunc)(DriverContext *ctx, void *page, void *control, UINT message,
                                        WPARAM wParam, LPARAM lParam, void *privateData);
// Non-zero stops the walk; answers travel back through the parameter block.
typedef int (*UcfEventFunc)(DriverContext *ctx, int event, void *data, void *privateData);

struct UcfModuleRecord {
    int64_t privateSize;       // a per-context block of this size when above 0
    void *privateData;         // per context
    UcfBuiltInFunc builtIn;
    UcfControlMessageFunc controlMessage;
    UcfEventFunc event;
};

#define UCF_MODULE_COUNT 10

// Per-context copy of the static records.
struct UcfModuleTable {
    int32_t count;
    UcfModuleRecord *records;
};
