// The tint-block plug-in of a printer-properties sheet as the work area holds it.
#pragma once
#include <windows.h>
#include <stdint.h>

typedef int(__cdecl *PlgTbuiGetInterfaceFn)(uint32_t version, void **iface);
typedef void(__cdecl *PlgTbuiDisposeInterfaceFn)(void *iface);

// The tint-block plug-in of one printer-properties sheet (in the context's work area).
struct TintBlockPluginState {
    int32_t listed;            // the queue lists the plug-in
    int32_t pathFound;         // its install path was found
    HMODULE module;
    PlgTbuiGetInterfaceFn getInterface;
    PlgTbuiDisposeInterfaceFn disposeInterface;
    void *iface;
    void *handle;
};
