// Extension hook table: the feature modules' callbacks per context.
#pragma once
#include <windows.h>
struct DriverContext;

void HookLoadTable(DriverContext *ctx);
void HookFreeTable(DriverContext *ctx);
void HookBroadcastEvent(DriverContext *ctx, int event, void *data);
