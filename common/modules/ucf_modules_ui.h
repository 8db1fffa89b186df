// Handlers the interface build's module table names for the presets, chapters, summary and
// setting-locks modules (the window-free parts are in the modules' own headers).
#pragma once
#include <windows.h>
#include <stdint.h>
#include "dlg_types.h"

struct DriverContext;

int UcfChapterOnBuiltInFunc(DriverContext *ctx, uint16_t function, void *privateData);
int UcfChapterOnEvent(DriverContext *ctx, int event, void *data, void *privateData);
// Built-in function 300 on the chapter dialog: 0 added, 1 refused (after its message), -1
// nothing to add.
int UcfChapterAddFromPageList(DriverContext *ctx, PageDescriptor *page);

int UcfLockOnBuiltInFunc(DriverContext *ctx, uint16_t function, void *privateData);
int UcfLockOnEvent(DriverContext *ctx, int event, void *data, void *privateData);
