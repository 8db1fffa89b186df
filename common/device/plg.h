// Plug-in lists: the outside plug-in DLLs of a category, registered under the machine's
// plug-in key in the registry and in the plug-in list INI beside the driver. The graphics DLL
// finds its output filters here (category "iNOVXFilter").
#pragma once
#include <windows.h>
#include <prsht.h>
#include <stdint.h>
#include "plg_types.h"

#define PLG_REGISTRY_KEY "Software\\NESTA\\NovxPlugins"
#define PLG_LIST_INI "NOVXPLUG.ini"
#define PLG_ID_MAX 250        // characters of an ID or an INI value

// One plug-in; texts are 8-bit, null when they could not be read.
struct PluginRecord {
    char *id;
    char *name;
    char *installPath;        // a full path
    uint32_t forceRaw;
    uint32_t perPrinter;
};

// Registry records first, then INI records. Global-heap memory.
struct PluginList {
    uint32_t count;
    PluginRecord **records;
};

// A counted list of 8-bit texts.
struct PlgNameList {
    uint32_t count;
    char **names;
};

// The plug-ins of the category from the registry and from the directory's plug-in list INI
// (an ID the registry lists is taken from there only); null when neither lists one or memory
// runs out. The caller frees the list with PlgFreePluginList.
PluginList *PlgFindPlugins(const char *category, const char *directory);
// Frees every record's texts, the records, the array and the list; a null list is accepted.
int PlgFreePluginList(PluginList *list);
// Frees the texts, the array and the list; a null list is accepted.
int PlgFreeNameList(PlgNameList *list);

// ---- user-interface plug-ins (tint block, UI controls) -----------------------------------------

struct DriverContext;

#define PLG_CATEGORY_TINT_BLOCK "OstivUI"
#define PLG_CATEGORY_UI_CONTROL "UIControl"
// The tint-block plug-in's identifier, as the queue's printer data and the plug-in list name it.
#define PLG_TINT_BLOCK_ID "org.novx.ostiv.tintblock"
#define PLG_TINT_BLOCK_ID_W L"org.novx.ostiv.tintblock"
#define PLG_INTERFACE_VERSION 256u
#define PLG_UICTRL_COPY_GUARD 1u
#define PLG_UICTRL_WATERMARK 2u

// Slots of the tint-block interface (8 bytes apart; slot 0 unused).
typedef int(__cdecl *PlgTbuiOpenFn)(void **handle);
typedef int(__cdecl *PlgTbuiCloseFn)(void *handle);
typedef int(__cdecl *PlgTbuiCreatePageFn)(void *request, HPROPSHEETPAGE *page, void *handle);
typedef int(__cdecl *PlgUictrlGetInterfaceFn)(uint32_t version, void **iface);
typedef void(__cdecl *PlgUictrlDisposeInterfaceFn)(void *iface);
// Slots of a UI-control interface (slots 0 and 1 unused).
typedef int(__cdecl *PlgUictrlOpenFn)(HANDLE printer, void **handle);
typedef int(__cdecl *PlgUictrlCloseFn)(void *handle);
typedef int(__cdecl *PlgUictrlGetCapabilityFn)(void *handle, uint32_t capability, uint32_t *value);

// Slot n of a plug-in's interface (a table of function pointers).
static inline void *PlgInterfaceSlot(void *iface, int n) { return ((void **)iface)[n]; }

enum PlgTbuiSlot { PLG_TBUI_OPEN = 1, PLG_TBUI_CLOSE = 2, PLG_TBUI_CREATE_PAGE = 3 };
enum PlgUictrlSlot { PLG_UICTRL_OPEN = 2, PLG_UICTRL_CLOSE = 3, PLG_UICTRL_GET_CAPABILITY = 4 };

// What the tint-block plug-in is given to make its page (40 bytes).
#pragma pack(push, 1)
struct TintBlockRequest {
    uint32_t size;
    uint32_t reserved;
    const wchar_t *printerName;
    uint32_t mayChange;
    uint32_t colour;
    uint32_t authenticationMode;
    uint16_t modelCodes[3];
    uint16_t kind;             // 17
    uint16_t revision;         // 1
    uint16_t reserved2;
};
#pragma pack(pop)

int PlgQueueHasTintBlockPlugin(DriverContext *ctx);
// The plug-in's InstallPath (260 bytes) when the "OstivUI" list has it; buffer may be null.
int PlgGetTintBlockPluginPath(DriverContext *ctx, char *buffer);
// 1 when the plug-in's page was added to the sheet; else it is unloaded again.
int PlgLoadTintBlockPlugin(DriverContext *ctx);
void PlgUnloadTintBlockPlugin(DriverContext *ctx);
// Asks every "UIControl" plug-in for a copy guard and a watermark of its own: items 541 and
// 542, and the driver's own copy protection and watermark off where a plug-in has one.
void PlgProbeUiControlPlugins(DriverContext *ctx);
int PlgWriteCapabilityValue(HANDLE printer, const uint32_t *value, DriverContext *ctx);
