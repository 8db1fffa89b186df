// The feature modules' handlers that the module tables of both builds name, and the module
// services the engine build's handlers call.
#pragma once
#include <stdint.h>

struct DriverContext;

// Handle nothing (0).
int UcfNullBuiltInFunc(DriverContext *ctx, uint16_t function, void *privateData);
int UcfNullEvent(DriverContext *ctx, int event, void *data, void *privateData);

// Stubs: the watermark and job-type
// modules' own handlers answer 0 (nothing handled) until those modules exist; the engine
// build's handlers pass the events and functions they keep on to them.
int UcfWmkOnBuiltInFunc(DriverContext *ctx, uint16_t function, void *privateData);
int UcfJobOnEvent(DriverContext *ctx, int event, void *data, void *privateData);

// A positive copy count becomes the separation-sheet cycle.
void UcfJobCopiesToSeparationCycle(DriverContext *ctx);
