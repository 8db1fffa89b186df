// The plug-ins of a category: subkeys of the machine's plug-in key, then the IDs of the plug-in
// list INI in the driver directory that the registry does not already list.
#include "plg.h"
#include "mem.h"
#include <stdio.h>
#include <string.h>

// An INI whose count is damaged must not keep the caller reading for ever.
#define PLG_INI_COUNT_MAX 4096

// Returns a block of its own, terminator included, which the owner frees with MemFree; null means
// that memory ran out.
static char *PlgCopyText(const char *text)
{
    size_t n = strlen(text);
    char *copy = (char *)MemAllocZero(n + 1);
    if (copy)
        memcpy(copy, text, n + 1);
    return copy;
}

// Also takes a null record or one that is only partly filled, so the add functions can call it
// from any point of failure.
static void PlgFreeRecord(PluginRecord *r)
{
    if (!r)
        return;
    MemFree(r->id);
    MemFree(r->name);
    MemFree(r->installPath);
    MemFree(r);
}

int PlgFreePluginList(PluginList *list)
{
    if (!list)
        return 1;
    for (uint32_t i = 0; i < list->count; i++)
        PlgFreeRecord(list->records[i]);
    MemFree(list->records);
    MemFree(list);
    return 1;
}

int PlgFreeNameList(PlgNameList *list)
{
    if (!list)
        return 1;
    for (uint32_t i = 0; i < list->count; i++)
        MemFree(list->names[i]);
    MemFree(list->names);
    MemFree(list);
    return 1;
}

// Appends a name; 0 when memory runs out.
static int PlgAddName(PlgNameList *list, const char *name)
{
    // The larger array and the copy are both made before the list is touched, so on failure the
    // list still holds its old names and count.
    char **names = (char **)MemAllocZero(sizeof(char *) * (list->count + 1));
    char *copy = PlgCopyText(name);
    if (!names || !copy) {
        MemFree(names);
        MemFree(copy);
        return 0;
    }
    if (list->count)
        memcpy(names, list->names, sizeof(char *) * list->count);
    names[list->count++] = copy;
    MemFree(list->names);
    list->names = names;
    return 1;
}

// Grows the array by one in the same way. The list owns the record only after a result of 1; on 0
// the caller still has to free it.
static int PlgAddRecord(PluginList *list, PluginRecord *record)
{
    PluginRecord **records = (PluginRecord **)MemAllocZero(sizeof(PluginRecord *) * (list->count + 1));
    if (!records)
        return 0;
    if (list->count)
        memcpy(records, list->records, sizeof(PluginRecord *) * list->count);
    records[list->count++] = record;
    MemFree(list->records);
    list->records = records;
    return 1;
}

// ---- the registry ------------------------------------------------------------------------------

// The subkey names of the category's key, each 1 to 250 characters. 0 when memory runs out.
static int PlgRegistryIds(const char *category, PlgNameList *ids)
{
    char path[300 + PLG_ID_MAX];
    snprintf(path, sizeof path, PLG_REGISTRY_KEY "\\%s", category);
    HKEY key = NULL;
    // A category without a key in the registry is normal and counts as success with no names; only
    // lack of memory returns 0.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 1;
    DWORD subkeys = 0;
    int ok = 1;
    if (RegQueryInfoKeyA(key, NULL, NULL, NULL, &subkeys, NULL, NULL, NULL, NULL, NULL, NULL, NULL) == ERROR_SUCCESS) {
        for (DWORD i = 0; i < subkeys && ok; i++) {
            char name[PLG_ID_MAX + 1];
            DWORD chars = sizeof name;
            if (RegEnumKeyExA(key, i, name, &chars, NULL, NULL, NULL, NULL) != ERROR_SUCCESS || chars == 0 ||
                chars > PLG_ID_MAX)
                continue;
            // On success chars is the length without the terminator, at most 250, so this index
            // stays inside the 251-byte buffer.
            name[chars] = 0;
            ok = PlgAddName(ids, name);
        }
    }
    RegCloseKey(key);
    return ok;
}

// A string value of at most 251 bytes with its terminator, else null; *ok = 0 when memory runs
// out.
static char *PlgRegText(HKEY key, const char *value, int *ok)
{
    char text[PLG_ID_MAX + 2] = {};
    // Offers 251 of the 252 bytes, because a registry string may be stored without a terminator
    // and one byte must remain to add it.
    DWORD type = 0, bytes = sizeof text - 1;
    // A missing, oversized or non-string value gives null but leaves ok alone, so the plug-in is
    // still listed, just without that text.
    if (RegQueryValueExA(key, value, NULL, &type, (LPBYTE)text, &bytes) != ERROR_SUCCESS || type != REG_SZ)
        return NULL;
    text[bytes < sizeof text ? bytes : sizeof text - 1] = 0;
    char *copy = PlgCopyText(text);
    if (!copy)
        *ok = 0;
    return copy;
}

// A missing value, or one that is not a 4-byte REG_DWORD, reads as 0, the same default the INI
// uses.
static uint32_t PlgRegNumber(HKEY key, const char *value)
{
    DWORD number = 0, type = 0, bytes = sizeof number;
    if (RegQueryValueExA(key, value, NULL, &type, (LPBYTE)&number, &bytes) != ERROR_SUCCESS || type != REG_DWORD ||
        bytes != sizeof number)
        return 0;
    return number;
}

static int PlgAddRegistryRecords(const char *category, const PlgNameList *ids, PluginList *list)
{
    for (uint32_t i = 0; i < ids->count; i++) {
        char path[300 + 2 * PLG_ID_MAX];
        snprintf(path, sizeof path, PLG_REGISTRY_KEY "\\%s\\%s", category, ids->names[i]);
        HKEY key = NULL;
        // A subkey that cannot be opened is passed over, so the list may end up with fewer records
        // than there are names.
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
            continue;
        int ok = 1;
        PluginRecord *r = (PluginRecord *)MemAllocZero(sizeof(PluginRecord));
        if (r) {
            r->id = PlgCopyText(ids->names[i]);
            r->name = PlgRegText(key, "Name", &ok);
            r->installPath = PlgRegText(key, "InstallPath", &ok);
            r->forceRaw = PlgRegNumber(key, "ForceRAW");
            r->perPrinter = PlgRegNumber(key, "PerPrinter");
        }
        RegCloseKey(key);
        // A null record goes to PlgFreeRecord as well. Records added in earlier rounds stay in the
        // list, which PlgFindPlugins frees when it sees the 0.
        if (!r || !r->id || !ok || !PlgAddRecord(list, r)) {
            PlgFreeRecord(r);
            return 0;
        }
    }
    return 1;
}

// ---- the plug-in list INI -----------------------------------------------------------------------

// An INI value of at most 250 characters into text; 0 when it is longer.
static int PlgIniText(const char *section, const char *key, const char *ini, char *text, DWORD size)
{
    // The function cuts a long value and returns the buffer size less one. With the 252-byte
    // buffers used here that is 251, so a cut value fails the test while one of exactly 250
    // characters passes.
    DWORD n = GetPrivateProfileStringA(section, key, "", text, size, ini);
    return n <= PLG_ID_MAX;
}

static int PlgIniIds(const char *category, const char *ini, const PlgNameList *registry, PlgNameList *ids)
{
    int count = (int)GetPrivateProfileIntA(category, "Count", 0, ini);
    if (count > PLG_INI_COUNT_MAX)
        count = PLG_INI_COUNT_MAX;
    // Numbering starts at 0: a Count of 2 reads PluginID0 and PluginID1. A gap or an overlong ID
    // skips just that entry, and a negative count reads nothing.
    for (int n = 0; n < count; n++) {
        char key[32], id[PLG_ID_MAX + 2];
        snprintf(key, sizeof key, "PluginID%d", n);
        if (!PlgIniText(category, key, ini, id, sizeof id) || !id[0])
            continue;
        int listed = 0;
        for (uint32_t i = 0; i < registry->count && !listed; i++)
            listed = _stricmp(registry->names[i], id) == 0;
        if (!listed && !PlgAddName(ids, id))
            return 0;
    }
    return 1;
}

static int PlgAddIniRecords(const char *directory, const char *ini, const PlgNameList *ids, PluginList *list)
{
    for (uint32_t i = 0; i < ids->count; i++) {
        const char *id = ids->names[i];
        PluginRecord *r = (PluginRecord *)MemAllocZero(sizeof(PluginRecord));
        int ok = r != NULL;
        if (ok) {
            char text[PLG_ID_MAX + 2];
            r->id = PlgCopyText(id);
            ok = r->id != NULL;
            // The ID is also the name of the plug-in's own section. A missing Name comes back as
            // an empty text, whereas the registry route leaves null; an overlong one is left null
            // here as well.
            if (ok && PlgIniText(id, "Name", ini, text, sizeof text))
                ok = (r->name = PlgCopyText(text)) != NULL;
            if (ok && PlgIniText(id, "InstallPath", ini, text, sizeof text)) {
                // Relative to the directory of the list.
                size_t n = strlen(directory) + 1 + strlen(text) + 1;
                r->installPath = (char *)MemAllocZero(n);
                ok = r->installPath != NULL;
                // With the directory C:\drv and the value x\y.dll the result is C:\drv\x\y.dll.
                // Registry paths, by contrast, are taken as they stand.
                if (ok)
                    snprintf(r->installPath, n, "%s\\%s", directory, text);
            }
            r->forceRaw = (uint32_t)GetPrivateProfileIntA(id, "ForceRAW", 0, ini);
            r->perPrinter = (uint32_t)GetPrivateProfileIntA(id, "PerPrinter", 0, ini);
        }
        if (!ok || !PlgAddRecord(list, r)) {
            PlgFreeRecord(r);
            return 0;
        }
    }
    return 1;
}

// Collects the IDs from both sources first and builds the records afterwards. The registry has to
// be read first, because PlgIniIds compares against its names. Any lack of memory discards the
// whole result, so the caller gets a complete list or null.
PluginList *PlgFindPlugins(const char *category, const char *directory)
{
    if (!category || !*category || !directory)
        return NULL;
    PlgNameList registry = {0, NULL}, fromIni = {0, NULL};
    char ini[MAX_PATH * 2];
    int ok = PlgRegistryIds(category, &registry);
    // snprintf returns the length it needed, so a directory too long for the buffer is noticed
    // here. The INI is then skipped and the registry's plug-ins are still returned.
    int iniNamed = snprintf(ini, sizeof ini, "%s\\" PLG_LIST_INI, directory) < (int)sizeof ini;
    if (ok && iniNamed)
        ok = PlgIniIds(category, ini, &registry, &fromIni);
    PluginList *list = NULL;
    if (ok && (registry.count || fromIni.count)) {
        list = (PluginList *)MemAllocZero(sizeof(PluginList));
        ok = list && PlgAddRegistryRecords(category, &registry, list) &&
             PlgAddIniRecords(directory, ini, &fromIni, list);
    }
    // The records hold their own copies of the IDs, so the names go on success too. The two name
    // lists are local variables, so only their contents are freed; PlgFreeNameList would also free
    // the list itself.
    for (uint32_t i = 0; i < registry.count; i++)
        MemFree(registry.names[i]);
    MemFree(registry.names);
    for (uint32_t i = 0; i < fromIni.count; i++)
        MemFree(fromIni.names[i]);
    MemFree(fromIni.names);
    if (!ok) {
        // The list is still null when the failure came while collecting IDs, and PlgFreePluginList
        // accepts that.
        PlgFreePluginList(list);
        return NULL;
    }
    // Every registry subkey may have failed to open: no list then.
    if (list && list->count == 0) {
        PlgFreePluginList(list);
        return NULL;
    }
    return list;
}
