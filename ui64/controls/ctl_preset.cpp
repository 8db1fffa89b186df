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

int CtlPresetRowKey(HWND list, int row, wchar_t *key, int size)
{
    if (!key || size <= 0)
        return 0;
    key[0] = 0;
    if (!list || row < 0)
        return 0;
    LRESULT len = SendMessageW(list, LB_GETTEXTLEN, (WPARAM)row, 0);
    if (len <= 0 || len >= size)
        return 0;
    return SendMessageW(list, LB_GETTEXT, (WPARAM)row, (LPARAM)key) == len;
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

// A combo of the presets (the "Start with" list) shows each preset's name: the option's own
// string is its INI key. A preset without a name shows its key, as the list does.
int CtlPresetOptionName(DriverContext *ctx, uint16_t option, wchar_t *text, uint32_t size)
{
    if (!ctx || !text || size < PST_KEY_CHARS || option < 119 || option >= 119 + 16)
        return 0;
    PstPresetKeyName(text, option - 119, 0);
    wchar_t key[PST_KEY_CHARS];
    PstPresetKeyName(key, option - 119, 1);
    wchar_t name[CTX_TEXT_CHARS];
    if (IniReadString(IniGetPrinterSection(ctx), key, L"", name, CTX_TEXT_CHARS - 1, PathGetPrinterIni(ctx)) > 0 &&
        wcslen(name) < size)
        wcscpy(text, name);
    return 1;
}
