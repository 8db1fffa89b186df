// The feature modules' handlers that the module tables of both builds name, and the module
// services the engine build's handlers call.
#pragma once
#include <stdint.h>
#include "ucf_job.h"
#include "ucf_wmk.h"

struct DriverContext;

// Handle nothing (0).
int UcfNullBuiltInFunc(DriverContext *ctx, uint16_t function, void *privateData);
int UcfNullEvent(DriverContext *ctx, int event, void *data, void *privateData);

// A positive copy count becomes the separation-sheet cycle.
void UcfJobCopiesToSeparationCycle(DriverContext *ctx);
