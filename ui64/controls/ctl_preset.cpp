// Texts of the preset list's rows: the row's key, and the Name and Comment stored under it in
// the printer's section of the per-printer INI file.
#include "ctl_list.h"
#include "ctx_types.h"
#include "ini.h"
#include "path.h"
#include "pst.h"
#include <string.h>
#include <wchar.h>

#define CTL_PRESET_KEY_CHARS 32

// A preset option's value is 119 plus the preset's index.
#define CTL_PRESET_OPTION_BASE 119

// The row's key comes from its option (the item data): the row shows the preset's name.
int CtlPresetRowKey(HWND list, int row, wchar_t *key, int size)
{
    if (!key || size <= 0)
        return 0;
    key[0] = 0;
    if (!list || row < 0)
        return 0;
    LRESULT option = SendMessageW(list, LB_GETITEMDATA, (WPARAM)row, 0);
    if (option == LB_ERR || option < CTL_PRESET_OPTION_BASE || option >= CTL_PRESET_OPTION_BASE + PST_PRESET_MAX)
        return 0;
    wchar_t name[PST_KEY_CHARS];
    PstPresetKeyName(name, (int)option - CTL_PRESET_OPTION_BASE, 0);
    if ((int)wcslen(name) >= size)
        return 0;
    wcscpy(key, name);
    return 1;
}

int CtlPresetRowText(DriverContext *ctx, HWND list, int row, int kind, wchar_t *text, uint32_t size)
{
    if (!text || !size)
        return 0;
    text[0] = 0;
    wchar_t key[CTL_PRESET_KEY_CHARS + 8];
    if (!ctx || !CtlPresetRowKey(list, row, key, CTL_PRESET_KEY_CHARS))
        return 0;
    wcscat(key, kind == 1 ? L"Name" : L"Comment");
    return IniReadString(IniGetPrinterSection(ctx), key, L"", text, size - 1, PathGetPrinterIni(ctx)) > 0;
}

// The lists of the presets (the preset lists, the "Start with" combo) show each preset's name:
// the option's own string is its INI key. A preset without a name shows its key.
int CtlPresetOptionName(DriverContext *ctx, uint16_t option, wchar_t *text, uint32_t size)
{
    if (!ctx || !text || size < PST_KEY_CHARS || option < CTL_PRESET_OPTION_BASE ||
        option >= CTL_PRESET_OPTION_BASE + PST_PRESET_MAX)
        return 0;
    PstPresetKeyName(text, option - CTL_PRESET_OPTION_BASE, 0);
    wchar_t key[PST_KEY_CHARS];
    PstPresetKeyName(key, option - CTL_PRESET_OPTION_BASE, 1);
    wchar_t name[CTX_TEXT_CHARS];
    if (IniReadString(IniGetPrinterSection(ctx), key, L"", name, CTX_TEXT_CHARS - 1, PathGetPrinterIni(ctx)) > 0 &&
        wcslen(name) < size)
        wcscpy(text, name);
    return 1;
}
