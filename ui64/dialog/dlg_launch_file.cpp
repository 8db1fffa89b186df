// File-dialog pages in the launcher, and what the settings-file dialog's buttons ask for once
// the dialog has ended: save (with a settings bundle), load, delete.
#include "dlg_launch.h"
#include "dlg_file.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "mem.h"
#include "stg.h"
#include <string.h>

#define DLG_BUNDLE_PATH_CHARS 260
#define DLG_SAVE_BUNDLE 0x10000u

INT_PTR DlgRunFileDialogPage(DriverContext *ctx, PageDescriptor *page, HWND parent, HMODULE resources)
{
    wchar_t *picked = (wchar_t *)MemAllocZero(DLG_FILE_CHARS * sizeof(wchar_t));
    if (!picked)
        return -1;
    INT_PTR result = DlgShowFileDialog(ctx, page, parent, resources, picked);
    if (result > 0 && ctx && ctx->work)
        DlgRunFileDialogAction(ctx, page, (uint32_t)ctx->work->fileDialogAction, picked, parent);
    MemFree(picked);
    return result;
}

// The settings the dialog saved are no longer changes of the open pages. (Page refresh owns
// the change bits; until it is in the library they are cleared here.)
static void DlgForgetChanges(DriverContext *ctx)
{
    for (uint16_t i = 0; ctx->items && i < ctx->items->count; i++)
        ctx->items->records[i].marks &= ~(uint64_t)ITM_MARK_A_MASK;
}

static void DlgSaveWithBundle(DriverContext *ctx, const wchar_t *path, HWND owner)
{
    wchar_t *bundle = (wchar_t *)MemAllocZero(DLG_BUNDLE_PATH_CHARS * sizeof(wchar_t));
    if (bundle && StgMakeBundlePath(path, bundle, ctx)) {
        if (!StgSaveSettings(ctx->printer, bundle, DLG_SAVE_BUNDLE, ctx) || !StgExportBundle(path, bundle, ctx))
            StgRemoveFileFolder(bundle, ctx);
    }
    MemFree(bundle);
    int saved = DlgSaveSettingsFile(ctx, path, 0, owner);
    DlgForgetChanges(ctx);
    if (saved) {
        StgExportSettingsText(ctx->printer, path, 0, ctx);
        DlgForgetChanges(ctx);
    }
}

void DlgRunFileDialogAction(DriverContext *ctx, const PageDescriptor *page, uint32_t action, const wchar_t *path,
                            HWND owner)
{
    if (!ctx || !ctx->work || !path || !path[0])
        return;
    (void)page;
    switch (action) {
    case DLG_FILE_ACTION_SAVE:
        DlgSaveWithBundle(ctx, path, owner);
        break;
    case DLG_FILE_ACTION_LOAD:
        StgLoadSettings(ctx->printer, path, 0, ctx);
        DlgRefreshStampList(ctx);
        DlgRefreshEditTabLists(ctx);
        DlgRefreshTrayControls(ctx);
        DlgRefreshPresetControls(ctx);
        DlgRefreshOutputTrayControls(ctx);
        DlgRefreshPaperSizeControls(ctx);
        break;
    case DLG_FILE_ACTION_DELETE:
        if (DeleteFileW(path))
            StgDeleteBundle(path, ctx);
        break;
    default:
        break;
    }
}
