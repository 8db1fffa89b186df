// Feature-module records through which the hook table dispatches.
#pragma once
#include <windows.h>
#include <stdint.h>

struct DriverContext;

typedef int (*UcfBuiltInFunc)(DriverContext *ctx, int function);
typedef LRESULT (*UcfControlMessageFunc)(DriverContext *ctx, void *page, void *control,
                                        UINT message, WPARAM wParam, LPARAM lParam);
typedef int (*UcfEventFunc)(DriverContext *ctx, int event, void *data);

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

const UcfModuleRecord *UcfGetModuleTable(uint32_t *count);
int UcfIsFeatureEnabled(DriverContext *ctx, int feature, int unused);
