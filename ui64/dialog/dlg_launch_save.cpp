// Saving the settings into a settings file from a dialog, with the failure told in the
// settings file's own terms; a sheet's settings that the printer refused to store.
#include "dlg_launch.h"
#include "sys.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "stg.h"
#include "ui_message.h"

#define DLG_MSG_FILE_MISMATCH 10023
#define DLG_MSG_FILE_LOCKED 12041
#define DLG_MSG_FILE_NOT_WRITTEN 10902
#define DLG_MSG_SETTINGS_NOT_SAVED 10904

int DlgSaveSettingsFile(DriverContext *ctx, const wchar_t *path, uint32_t flags, HWND owner)
{
    if (!ctx || !ctx->work || !path)
        return 0;
    SysSetSettingsStatus(ctx, ITM_STATUS_LOADED);
    if (StgSaveSettings(ctx->printer, path, flags, ctx) == 1)
        return 1;
    // The file's own failure: another model or version, the administrator's locks, or a file
    // that could not be written (the status word then says nothing more).
    switch (SysGetSettingsStatus(ctx)) {
    case ITM_STATUS_MISMATCH:
        UiWarnWithText(ctx, owner, DLG_MSG_FILE_MISMATCH, path);
        break;
    case ITM_STATUS_LOCK_MISMATCH:
        UiWarnWithText(ctx, owner, DLG_MSG_FILE_LOCKED, path);
        break;
    default:
        UiWarnWithText(ctx, owner, DLG_MSG_FILE_NOT_WRITTEN, path);
        break;
    }
    return 0;
}


int DlgTellSettingsNotSaved(DriverContext *ctx, HWND owner)
{
    if (!ctx || !ctx->work || ctx->work->sheetSaveFailed != 1)
        return 0;
    ctx->work->sheetSaveFailed = 2;
    UiWarn(ctx, owner, DLG_MSG_SETTINGS_NOT_SAVED);
    return 1;
}
