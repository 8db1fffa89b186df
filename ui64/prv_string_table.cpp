// Localized string table escape.
#include "prv.h"
#include "mem.h"
#include "path.h"
#include "reg.h"
#include <string.h>
#include <wchar.h>

// Gathers a few localized strings from a DLL in the printer driver's directory and sends them as
// one block through ExtEscape. A single module handle runs through all the loads: the first string
// loads the DLL, later ones reuse it, and it is freed after the send. The table's size follows
// this list, plus one zero entry that ends it.
static const struct { uint16_t item, string; } kEntries[] = {
    {731, 15000}, {733, 15001}, {735, 15002},
};
#define PRV_ENTRY_COUNT (sizeof kEntries / sizeof kEntries[0])

static int PrvIsBareFileName(const wchar_t *name)
{
    return name[0] && !wcschr(name, L'\\') && !wcschr(name, L'/') && !wcschr(name, L':')
        && !wcsstr(name, L"..");
}

int PrvBuildHelpDllPath(HANDLE printer, wchar_t *path)
{
    wmemset(path, 0, PATH_CHARS);
    PathGetDriverDirOf(printer, path);
    size_t used = wcslen(path);
    // The size passed leaves out the last character, which stays zero and keeps the name
    // terminated.
    wchar_t name[PATH_CHARS] = {};
    if (!RegReadHelpFileNameOf(name, sizeof name - sizeof(wchar_t), printer) || !PrvIsBareFileName(name))
        return 0;
    if (used + wcslen(name) >= PATH_CHARS)
        return 0;
    wcscat(path, name);
    // The search starts at the file name, so a dot in a directory name is not taken for the
    // extension. Both "help.chm" and "help" end as "help.dll".
    wchar_t *extension = PathFindExtension(path + used, nullptr);
    size_t room = PATH_CHARS - (size_t)(extension - path);
    // Without a '.' the extension starts at the name: give it one.
    if (extension == path + used) {
        extension = path + wcslen(path);
        // Five characters are needed: the dot, "dll" and the terminator.
        if ((size_t)(extension - path) + 5 > PATH_CHARS)
            return 0;
        *extension++ = L'.';
        room = PATH_CHARS - (size_t)(extension - path);
    }
    if (room < 4)
        return 0;
    wcscpy(extension, L"dll");
    return 1;
}

HMODULE PrvLoadHelpDll(HANDLE printer, HMODULE *helpDll)
{
    // A failed load leaves the handle null, so the next call tries again.
    if (*helpDll)
        return *helpDll;
    wchar_t *path = (wchar_t *)MemAllocZero(PATH_CHARS * sizeof(wchar_t));
    if (!path)
        return nullptr;
    if (PrvBuildHelpDllPath(printer, path))
        *helpDll = LoadLibraryW(path);
    MemFree(path);
    return *helpDll;
}

int PrvLoadHelpString(HANDLE printer, HMODULE *helpDll, uint16_t stringId, wchar_t *field,
                      int fieldChars)
{
    if (!field || fieldChars < 1)
        return 0;
    field[0] = 0;
    HMODULE dll = PrvLoadHelpDll(printer, helpDll);
    if (!dll)
        return 0;
    int n = LoadStringW(dll, stringId, field, fieldChars);
    field[fieldChars - 1] = 0;
    return n;
}

void PrvSendStringTable(HANDLE printer, HDC dc)
{
    LocalizedStringEntry table[PRV_ENTRY_COUNT + 1];
    // Clearing supplies the end entry and keeps stray stack contents out of the block, which is
    // sent whole.
    memset(table, 0, sizeof table);
    HMODULE help = nullptr;
    for (size_t i = 0; i < PRV_ENTRY_COUNT; i++) {
        table[i].itemId = kEntries[i].item;
        table[i].stringId = kEntries[i].string;
        // A string that cannot be loaded leaves its text empty; the entry is still sent with its
        // ids.
        PrvLoadHelpString(printer, &help, kEntries[i].string, table[i].text, PRV_TEXT_CHARS);
    }
    ExtEscape(dc, PRV_ESCAPE_STRING_TABLE, (int)sizeof table, (LPCSTR)table, 0, nullptr);
    if (help)
        FreeLibrary(help);
}
