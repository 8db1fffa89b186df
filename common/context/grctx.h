// The graphics DLL's variants of the context services.
//
// A graphics context is opened by CtxOpen with the PDEV kind: in the build without a user
// interface the constructor then shares the static page table instead of cloning it and
// refreshes the device settings with GrCtxRefreshSettings.
#pragma once
struct DriverContext;

// Points the context at the static page table (nothing to free). Always 1.
int GrCtxSharePages(DriverContext *ctx);
// 1 when the context's page table is the shared static one.
int GrCtxPagesShared(const DriverContext *ctx);
// Read-only refresh of device settings: reads the device items stored for the printer and loads
// the device-query cache of a local queue when it is valid; never writes the cache into printer
// data nor clears it. Always TRUE.
int GrCtxRefreshSettings(DriverContext *ctx);
// Releases a context of the graphics DLL (into the context cache, as the engine build does).
void GrCtxClose(DriverContext *ctx);
