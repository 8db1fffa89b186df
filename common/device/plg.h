// Plug-in lists: the outside plug-in DLLs of a category, registered under the machine's
// plug-in key in the registry and in the plug-in list INI beside the driver. The graphics DLL
// finds its output filters here (category "iNOVXFilter").
#pragma once
#include <windows.h>
#include <stdint.h>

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
