// Presets seen from the dialogs: whether a picked file is one of the registered user presets
// or quality sets, and registering the current settings as a new preset.
#include "dlg_launch.h"
#include "dlg_preset.h"
#include "ctx_types.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "path.h"
#include "pst.h"
#include "ucf_presets.h"
#include "ui_message.h"
#include <string.h>
#include <wchar.h>

#define DLG_PATH_CHARS 1025
#define DLG_PRESET_BASE 119
#define DLG_MSG_PRESET_LIST_FULL 10901

// The path as the file system knows it: full, with long names; the spelling of a short name
// or of another case compares equal once both sides went through it.
static int DlgCanonicalPath(const wchar_t *path, wchar_t *out, DWORD size)
{
    wchar_t full[DLG_PATH_CHARS];
    DWORD n = GetFullPathNameW(path, DLG_PATH_CHARS, full, NULL);
    if (n == 0 || n >= DLG_PATH_CHARS)
        return 0;
    n = GetLongPathNameW(full, out, size);
    if (n == 0 || n >= size)
        wcscpy(out, full); // a file that does not exist keeps its full name
    return 1;
}

// The file's identity (volume and file index), so that two paths to one file compare equal
// however they are spelled (a share, a link); 0 when the file cannot be opened.
static int DlgFileIdentity(const wchar_t *path, BY_HANDLE_FILE_INFORMATION *info)
{
    HANDLE file = CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    int ok = GetFileInformationByHandle(file, info) != 0;
    CloseHandle(file);
    return ok;
}

static int DlgSameFileIdentity(const BY_HANDLE_FILE_INFORMATION *a, const BY_HANDLE_FILE_INFORMATION *b)
{
    return (a->nFileIndexHigh || a->nFileIndexLow) && a->dwVolumeSerialNumber == b->dwVolumeSerialNumber &&
           a->nFileIndexHigh == b->nFileIndexHigh && a->nFileIndexLow == b->nFileIndexLow;
}

// A registered file of the list (by its key) is the picked file, wherever it lives: an imported
// preset may be kept outside the driver's folders. Nothing is written to either file.
static int DlgListedFileIs(DriverContext *ctx, const wchar_t *key, const wchar_t *picked,
                           const BY_HANDLE_FILE_INFORMATION *pickedId, wchar_t *buffer)
{
    wchar_t listed[DLG_PATH_CHARS];
    IniReadString(IniGetPrinterSection(ctx), key, L"", listed, DLG_PATH_CHARS, PathGetPrinterIni(ctx));
    if (!listed[0] || !DlgCanonicalPath(listed, buffer, DLG_PATH_CHARS))
        return 0;
    if (_wcsicmp(buffer, picked) == 0)
        return 1;
    BY_HANDLE_FILE_INFORMATION listedId;
    return pickedId && DlgFileIdentity(buffer, &listedId) && DlgSameFileIdentity(pickedId, &listedId);
}

int DlgIsPresetFileInUse(DriverContext *ctx, const wchar_t *path)
{
    if (!ctx || !ctx->work || !path || !path[0])
        return 0;
    wchar_t *picked = (wchar_t *)MemAllocZero(2 * DLG_PATH_CHARS * sizeof(wchar_t));
    if (!picked)
        return 0;
    wchar_t *buffer = picked + DLG_PATH_CHARS;
    int found = 0;
    if (DlgCanonicalPath(path, picked, DLG_PATH_CHARS)) {
        BY_HANDLE_FILE_INFORMATION id;
        const BY_HANDLE_FILE_INFORMATION *pickedId = DlgFileIdentity(picked, &id) ? &id : NULL;
        wchar_t key[PST_KEY_CHARS];
        int presets = PstGetPresetCount(ctx), qualities = PstGetQualityCount(ctx);
        for (int n = 0; !found && n < presets && n < PST_PRESET_MAX; n++)
            found = DlgListedFileIs(ctx, PstPresetKeyName(key, n, 0), picked, pickedId, buffer);
        for (int n = 0; !found && n < qualities && n < PST_PRESET_MAX; n++)
            found = DlgListedFileIs(ctx, PstQualityKeyName(key, n), picked, pickedId, buffer);
    }
    MemFree(picked);
    return found;
}

int DlgRegisterPreset(DriverContext *ctx, HWND owner)
{
    if (!ctx || !ctx->work)
        return 0;
    // The preset number's values are 119 + the list index.
    ItemRecord *number = nullptr;
    int32_t current = (int32_t)ItmGetValue(ctx, ITEM_ndmPresetNo, &number);
    if (!number)
        return 0;
    if (current < DLG_PRESET_BASE) {
        int count = PstGetPresetCount(ctx);
        // The list holds 16 presets: a 17th entry could never be saved.
        if (count >= PST_PRESET_MAX) {
            UiMessageBoxEx(ctx, owner, DLG_MSG_PRESET_LIST_FULL, MB_ICONWARNING, MB_OK);
            return 0;
        }
        wchar_t *text = (wchar_t *)MemAllocZero(3 * DLG_PATH_CHARS * sizeof(wchar_t));
        if (!text)
            return 0;
        wchar_t *name = text + DLG_PATH_CHARS, *comment = name + DLG_PATH_CHARS;
        int appended = PstNewPresetFileName(ctx, text) &&
                       ItmGetText(ctx, ItmFindRecord(ctx, ITEM_wdmPresetName), name) &&
                       ItmGetText(ctx, ItmFindRecord(ctx, ITEM_wdmPresetComment), comment) &&
                       UcfPresetAppend(ctx, text, name, comment);
        MemFree(text);
        if (!appended)
            return 0;
        current = count + DLG_PRESET_BASE;
        ItmStoreValue(ctx, number, (ItmRaw)(uint32_t)current);
    } else {
        PstEnsurePresetFileName(ctx, current - DLG_PRESET_BASE);
    }
    int n = current - DLG_PRESET_BASE;
    int saved = n > 0 && n < PST_PRESET_MAX && PstSavePresetAt(ctx, n);
    DlgRefreshPresetControls(ctx);
    ItmStoreValue(ctx, number, (ItmRaw)(uint32_t)(n + DLG_PRESET_BASE));
    return saved;
}
