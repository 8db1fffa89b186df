// Loading and saving settings files: the section name slot, the install mutex, the
// post-processing of a plain load and the custom-media substitution around a plain save.
#include "stg.h"
#include "pst.h"
#include "inst.h"
#include "ctx.h"
#include "dm.h"
#include "dm_merge.h"
#include "dm_public.h"
#include "geo_user_slots.h"
#include "itm_events.h"
#include "pst_freesize.h"
#include "stg_apply.h"
#include "file.h"
#include "hook.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_getters.h"
#include "itm_ids.h"
#include "mem.h"
#include "path.h"
#include "rule.h"
#include "sys.h"
#include "jc_types.h"
#include "sys_upper.h"
#include "ui_message.h"
#include <string.h>
#include <wchar.h>

#define STG_BUFFER_CHARS 261
#define STG_SPECIAL_COUNT 16
#define STG_CUSTOM_MEDIA_ROWS 7
#define STG_CUSTOM_MEDIA_FIRST 1025
#define STG_CUSTOM_MEDIA_LAST 1040

static int StgIsPlainFlags(uint32_t flags)
{
    uint32_t group = flags & ~(STG_LOAD | STG_SAVE);
    return group == 0 || group == STG_QUIET;
}

// Steps after a plain load that make the loaded settings whole: the lists the file refers to,
// the colour settings of an older system, the preset number and the job items.
static void StgPostProcessLoad(DriverContext *ctx, const uint32_t *special, uint32_t osKind,
                               const wchar_t *driverSlot, const wchar_t *printerName, int jobControl)
{
    for (uint16_t i = 0; i < STG_SPECIAL_COUNT; i++)
        ItmSetRaw(ctx, (uint16_t)(ITEM_wdmSpecial1 + i), special[i]);

    // The file's user paper sizes replace the slots they are selected by.
    int slot = GeoGetOutputUserSizeSlot(ctx);
    if (slot != -1) {
        PstSaveFreeSizeAt(ctx, slot);
        PstFreeSizeFromCurrent(ctx, slot);
    }
    slot = GeoGetSourceUserSizeSlot(ctx);
    if (slot != -1) {
        PstFreeSizeFromEdit(ctx, slot);
        PstFreeSizeToCurrent(ctx, slot);
        PstSaveFreeSizeAt(ctx, slot);
    }

    int32_t n = ItmGetActiveWatermarkId(ctx);
    if (n >= 0) {
        int32_t count = PstGetStampCount(ctx);
        if (n >= count) {
            n = count;
            ItmSetRaw(ctx, ITEM_ndmWmID, (uint32_t)n);
        }
        PstSaveStampAt(ctx, n);
    }
    if (osKind == 0 || osKind == 1) {
        ItmSetRaw(ctx, ITEM_dmICMMethod, 1);
        ItmSetRaw(ctx, ITEM_dmICMIntent, 1);
        uint32_t fields = (uint32_t)ItmGetRaw(ctx, ITEM_dmFields);
        ItmSetRaw(ctx, ITEM_dmFields, fields & ~(DM_ICMMETHOD | DM_ICMINTENT));
        ItmSetRaw(ctx, ITEM_ndmColorMatching, 0);
        ItmSetRaw(ctx, ITEM_ndmICMType, (uint32_t)RuleGetDefaultValue(ITEM_ndmICMType, ctx));
        ItmSetRaw(ctx, ITEM_ndmICMIntent, (uint32_t)RuleGetDefaultValue(ITEM_ndmICMIntent, ctx));
    }
    uint32_t fields = (uint32_t)ItmGetRaw(ctx, ITEM_dmFields);
    if (osKind == 0 || osKind == 3)
        fields |= DM_MEDIATYPE;
    else
        fields &= ~(uint32_t)DM_MEDIATYPE;
    ItmSetRaw(ctx, ITEM_dmFields, fields);
    ItmSetRaw(ctx, ITEM_envOsKind, osKind);

    int32_t macro = ItmGetUserMacroIndex(ctx);
    if (macro >= 0)
        PstSaveQualitySetAt(ctx, macro);
    ItmSetRaw(ctx, ITEM_ndmPresetNo, 255);
    int uiModeCleared = ItmGetRaw(ctx, ITEM_ndmUIModeChange) == 1;
    if (uiModeCleared)
        ItmSetRaw(ctx, ITEM_ndmUIModeChange, 0);
    // The locale of this machine, not of the one that wrote the file.
    InstApplyLocaleDefaults(ctx);

    if (jobControl) {
        // The job-control module keeps the job items per printer, so it sees the printer's name.
        if (driverSlot)
            StgPutNameSlot(ctx, printerName);
        (void)SYS_UPCALL(jcOpen, 0u, ctx);
        (void)SYS_UPCALL(jcFetchItems, 0u, ctx, JC_MASK_USER_CODE);
        (void)SYS_UPCALL(jcPushItems, 0u, ctx, JC_MASK_FIRST_RUN);
        (void)SYS_UPCALL(jcClose, 0u, ctx);
        if (driverSlot)
            StgPutNameSlot(ctx, driverSlot);
    }
    // The loaded values are merged as a whole: dependent items, locked values and the public
    // fields follow them. Without the job-control exchange an adjust mode of 1 stays out of
    // the merge.
    int adjust = !jobControl && ItmGetRaw(ctx, ITEM_ndmAdjustMode) == 1;
    if (adjust)
        ItmSetRaw(ctx, ITEM_ndmAdjustMode, 0);
    DmMerge(ctx, NULL, DM_MERGE_FILE_LOAD | DM_MERGE_IN_BUFFER);
    if (adjust)
        ItmSetRaw(ctx, ITEM_ndmAdjustMode, 1);
    ItmSendHookEvent11(ctx);
    if (uiModeCleared)
        ItmSetRaw(ctx, ITEM_ndmUIModeChange, 1);
}

static int StgLoadSettingsWith(HANDLE printer, const wchar_t *file, uint32_t flags, DriverContext *ctx,
                               int jobControl)
{
    if (!ctx || !ctx->work || !ctx->settings)
        return 0;
    wchar_t *printerName = (wchar_t *)MemAllocZero(STG_BUFFER_CHARS * sizeof(wchar_t));
    wchar_t *driverName = (wchar_t *)MemAllocZero(STG_BUFFER_CHARS * sizeof(wchar_t));
    wchar_t *probe = (wchar_t *)MemAllocZero(STG_BUFFER_CHARS * sizeof(wchar_t));
    if (!printerName || !driverName || !probe) {
        MemFree(printerName);
        MemFree(driverName);
        MemFree(probe);
        return 0;
    }
    // A load may write (a stored default made anew, a quality file repaired): without the
    // install mutex nothing is loaded and the Windows error is the settings status.
    if (!SysLockInstallMutex(ctx)) {
        SysSetSettingsStatus(ctx, (int32_t)GetLastError());
        MemFree(printerName);
        MemFree(driverName);
        MemFree(probe);
        return 0;
    }
    wcsncpy(printerName, SysGetPrinterName(ctx), STG_BUFFER_CHARS - 1);
    wcsncpy(driverName, SysGetDriverName(ctx), STG_BUFFER_CHARS - 1);
    int plain = StgIsPlainFlags(flags);

    // A file written by a plain save keeps its values under the driver's name, which every
    // printer of the driver reads.
    const wchar_t *driverSlot = NULL;
    if ((plain || (flags & STG_DRIVER_FIRST)) && driverName[0] && file) {
        IniReadString(driverName, L"NstVersion", L"*", probe, STG_BUFFER_CHARS - 1, file);
        if (wcscmp(probe, L"*") != 0 && StgPutNameSlot(ctx, driverName))
            driverSlot = driverName;
    }
    uint32_t special[STG_SPECIAL_COUNT] = {};
    uint32_t osKind = 0;
    if (plain) {
        osKind = (uint32_t)ItmGetRaw(ctx, ITEM_envOsKind);
        for (uint16_t i = 0; i < STG_SPECIAL_COUNT; i++)
            special[i] = (uint32_t)ItmGetRaw(ctx, (uint16_t)(ITEM_wdmSpecial1 + i));
    }

    // A stored copy of a shipped default that does not fit this printer (made by a printer of
    // another language, or by an earlier driver) is made anew from the shipped file and read
    // again; only a file that cannot be made anew is refused, with its message.
    uint32_t refreshable = (flags & STG_COPY) ? 0 : flags & (STG_PRESET | STG_QUALITY);
    int result = StgTransferItems(printer, file, flags | STG_LOAD | (refreshable ? STG_QUIET : 0), ctx);
    int32_t status = SysGetSettingsStatus(ctx);
    if (refreshable && status == ITM_STATUS_MISMATCH) {
        if (StgRefreshStoredDefault(file, flags, ctx)) {
            SysSetSettingsStatus(ctx, ITM_STATUS_LOADED);
            result = StgTransferItems(printer, file, flags | STG_LOAD, ctx);
            status = SysGetSettingsStatus(ctx);
        } else if (!(flags & (STG_QUIET | STG_QUALITY))) {
            UiWarnWithText(ctx, NULL, STG_MSG_FILE_MISMATCH, file);
        }
    }
    int device = 1;
    if (status != ITM_STATUS_LOCK_MISMATCH)
        device = StgTransferDeviceItems(file, flags | STG_LOAD, ctx, 10001, 10434);
    if (result == 1) {
        if (!device) {
            result = 0;
        } else if (status == ITM_STATUS_MISMATCH && (flags & STG_QUALITY)) {
            // A quality file that no longer fits is repaired from its data-directory copy.
            if (PstGetQualityFilePath(probe, file, STG_BUFFER_CHARS - 1, ctx))
                StgCopySettingsFile(file, probe, STG_QUALITY, ctx);
            result = 1;
        }
    }
    if (plain && status != ITM_STATUS_LOCK_MISMATCH)
        StgPostProcessLoad(ctx, special, osKind, driverSlot, printerName, jobControl);
    SysSetSettingsStatus(ctx, status);
    SysUnlockInstallMutex(ctx);
    StgPutNameSlot(ctx, printerName);
    MemFree(printerName);
    MemFree(driverName);
    MemFree(probe);
    return result;
}

// The API DLL loads every settings file without the job-control exchange; the interface and
// graphics DLLs exchange the job items.
int StgLoadSettings(HANDLE printer, const wchar_t *file, uint32_t flags, DriverContext *ctx)
{
    return StgLoadSettingsWith(printer, file, flags, ctx, NOVX_WITH_UI || SysIsGraphicsContext(ctx));
}

int StgLoadSettingsNoJc(HANDLE printer, const wchar_t *file, uint32_t flags, DriverContext *ctx)
{
    return StgLoadSettingsWith(printer, file, flags, ctx, 0);
}

int StgSaveSettingsLocked(HANDLE printer, const wchar_t *file, uint32_t flags, DriverContext *ctx)
{
    if (!ctx || !ctx->work || !ctx->settings)
        return 0;
    if (!SysLockInstallMutex(ctx)) {
        SysSetSettingsStatus(ctx, (int32_t)GetLastError());
        return 0; // nothing is written unserialised
    }
    SettingsBlock *copy = NULL;
    uint32_t size = DmGetSettingsBlockSize();
    if ((flags & ~0x8006u) == 0) {
        // The file must be self-contained: bring in the stamp and the quality set that the
        // settings refer to, and give the settings back unchanged afterwards.
        copy = (SettingsBlock *)MemAllocZero(size);
        if (copy) {
            memcpy(copy, ctx->settings, size);
            PstReloadFreeSizes(ctx);
            int slot = GeoGetSourceUserSizeSlot(ctx);
            if (slot != -1)
                PstFreeSizeToEdit(ctx, slot);
            slot = GeoGetOutputUserSizeSlot(ctx);
            if (slot != -1)
                PstFreeSizeToCurrent(ctx, slot);
            int32_t wm = ItmGetActiveWatermarkId(ctx);
            if (wm >= 0 && wm < PstGetStampCount(ctx))
                PstLoadStampAt(ctx, wm);
            int32_t macro = ItmGetUserMacroIndex(ctx);
            if (macro >= 0)
                PstLoadQualitySetAt(ctx, macro);
            StgQueryHookEvent12(ctx);
            DmResync((DEVMODEW *)ctx->settings, ctx, 2);
        }
    }
    int items = StgTransferItems(printer, file, flags | STG_SAVE, ctx);
    int device = StgTransferDeviceItems(file, flags | STG_SAVE, ctx, 10001, 10434);
    if (copy) {
        memcpy(ctx->settings, copy, size);
        MemFree(copy);
    }
    SysUnlockInstallMutex(ctx);
    return items && device;
}

int StgSaveSettings(HANDLE printer, const wchar_t *file, uint32_t flags, DriverContext *ctx)
{
    if (!ctx || !ctx->work || !ctx->settings)
        return 0;
    int hide = StgCustomMediaCapable(ctx) && ((flags & STG_LANG_SECTION) || flags == 0) &&
        ItmGetRaw(ctx, ITEM_ndmHidden2Func21) == 0;
    if (hide && !StgHideCustomMedia(ctx))
        return 0;
    wchar_t printerName[STG_BUFFER_CHARS] = {};
    wcsncpy(printerName, SysGetPrinterName(ctx), STG_BUFFER_CHARS - 1);
    int result;
    if (flags & STG_LANG_SECTION) {
        StgPutNameSlot(ctx, IniGetLangSectionAlt(ctx));
        result = StgSaveSettingsLocked(printer, file, flags & ~STG_LANG_SECTION, ctx);
    } else if (flags == 0 || flags == STG_SAVE || flags == STG_QUIET || flags == (STG_QUIET | STG_SAVE)) {
        StgPutNameSlot(ctx, SysGetDriverName(ctx));
        result = StgSaveSettingsLocked(printer, file, flags, ctx);
    } else {
        result = StgSaveSettingsLocked(printer, file, flags, ctx);
    }
    StgPutNameSlot(ctx, printerName);
    if (hide)
        StgRestoreCustomMedia(ctx);
    return result;
}

// ---- custom media substitution ------------------------------------------------------------------

struct CustomMediaSaveRow {
    uint32_t saved;
    int32_t substituted;
    uint16_t item;
    uint32_t substitute;
};

static const CustomMediaSaveRow kCustomMediaRows[STG_CUSTOM_MEDIA_ROWS] = {
    {0, 0, ITEM_dmMediaType, 1}, {0, 0, ITEM_ndmMediaType, 1}, {0, 0, ITEM_ndmCoverMediaType, 1},
    {0, 0, ITEM_ndmBackCoverMediaType, 1}, {0, 0, ITEM_ndmMPInputMediaType, 1},
    {0, 0, ITEM_ndmChapterMediaType, 1}, {0, 0, ITEM_ndmReverseCoverMediaType, 1},
};

// The rows live only between the hide and the restore; one context runs one save at a time.
static thread_local CustomMediaSaveRow *t_customMedia;

int StgHideCustomMedia(DriverContext *ctx)
{
    CustomMediaSaveRow *rows = (CustomMediaSaveRow *)MemAllocZero(sizeof kCustomMediaRows);
    if (!rows)
        return 0;
    memcpy(rows, kCustomMediaRows, sizeof kCustomMediaRows);
    for (int i = 0; i < STG_CUSTOM_MEDIA_ROWS; i++) {
        rows[i].saved = (uint32_t)ItmGetRaw(ctx, rows[i].item);
        if (rows[i].saved >= STG_CUSTOM_MEDIA_FIRST && rows[i].saved <= STG_CUSTOM_MEDIA_LAST) {
            ItmSetValue(ctx, rows[i].item, rows[i].substitute);
            rows[i].substituted = 1;
        }
    }
    MemFree(t_customMedia);
    t_customMedia = rows;
    return 1;
}

void StgRestoreCustomMedia(DriverContext *ctx)
{
    CustomMediaSaveRow *rows = t_customMedia;
    if (!rows)
        return;
    for (int i = 0; i < STG_CUSTOM_MEDIA_ROWS; i++)
        if (rows[i].substituted)
            ItmSetValue(ctx, rows[i].item, rows[i].saved);
    MemFree(rows);
    t_customMedia = NULL;
}

// ---- loading from bytes ---------------------------------------------------------------------

int StgLoadSettingsBytes(DriverContext *ctx, const void *bytes, size_t size, uint32_t flags)
{
    if (!ctx || (!bytes && size))
        return 0;
    wchar_t dir[STG_BUFFER_CHARS] = {}, file[STG_BUFFER_CHARS] = {};
    if (!GetTempPathW(STG_BUFFER_CHARS - 1, dir) || !GetTempFileNameW(dir, L"nst", 0, file))
        return 0;
    HANDLE h = CreateFileW(file, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, NULL);
    if (h == INVALID_HANDLE_VALUE) {
        DeleteFileW(file);
        return 0;
    }
    DWORD written = 0;
    int ok = size == 0 || (size <= 0x7FFFFFFF && WriteFile(h, bytes, (DWORD)size, &written, NULL) &&
                           written == size);
    CloseHandle(h);
    int result = ok ? StgLoadSettings(ctx->printer, file, flags, ctx) : 0;
    WritePrivateProfileStringW(NULL, NULL, NULL, file);
    DeleteFileW(file);
    return result;
}
