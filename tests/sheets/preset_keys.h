// The preset list as the queue's per-printer INI holds it: one entry's file (kind 0), name (1)
// or comment (2), and the names in order.
#pragma once
#include "ctx.h"
#include "ini.h"
#include "path.h"
#include "pst.h"
#include "ucf_presets.h"
#include <string>

inline std::wstring PresetKey(DriverContext *ctx, int n, int kind)
{
    wchar_t key[PST_KEY_CHARS], text[UCF_PRESET_TEXT_CHARS] = {};
    IniReadString(IniGetPrinterSection(ctx), PstPresetKeyName(key, n, kind), L"", text, UCF_PRESET_TEXT_CHARS,
                  PathGetPrinterIni(ctx));
    return text;
}

inline std::wstring PresetNames(DriverContext *ctx)
{
    std::wstring out;
    for (int i = 0; i < PstGetPresetCount(ctx); i++)
        out += (i ? L"," : L"") + PresetKey(ctx, i, 1);
    return out;
}
