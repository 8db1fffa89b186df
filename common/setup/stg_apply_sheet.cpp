// Finishing a property sheet: the settings the pages changed are finalised, handed to the
// job-control module and copied into the device mode the application asked for.
#include "stg_apply.h"
#include "jc_types.h"
#include "sys_upper.h"
#include "ctx.h"
#include "dm.h"
#include "dm_public.h"
#include "geo.h"
#include "hook.h"
#include "ini.h"
#include "inst.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "itm_predicates.h"
#include "path.h"
#include "stg.h"
#include <compstui.h>
#include <winspool.h>

#define STG_JOB_MASK_DOCUMENT 14494
#define STG_JOB_MASK_DOCUMENT_FEATURE0 6302
#define STG_JOB_MASK_SHEET 14495
#define STG_SHEET_DEVICE 2
#define STG_HOOK_EVENT_12 12
#define STG_FINALISE_DEVICE 3
#define STG_FINALISE_DOCUMENT 4
#define STG_AUTH_NETWORK_KEY 4
#define STG_PAGE_ADVANCED 4019
#define STG_CONTROL_NETWORK_KEY 2988

// Optional feature 0 (job control in the sheets) is on in this build.
static int StgFeature0(void) { return 1; }

static void StgSetSheetResult(DriverContext *ctx)
{
    PFNCOMPROPSHEET fn = (PFNCOMPROPSHEET)ctx->work->sheetCallback;
    if (fn)
        fn(ctx->work->sheetHandle, CPSFUNC_SET_RESULT, 0, 1);
}

// A save the printer data or the per-printer INI refused is kept for the sheet, whose result
// then reports the failure; answers whether the save went as the sheet expected. A sheet opened
// without the right to change the printer expects its writes to be refused and loses nothing
// the user could have changed: its user is not told of a failure.
static int StgNoteSheetSave(DriverContext *ctx, int ok)
{
    if (ok || !ctx->work->mayEdit)
        return 1;
    if (!ctx->work->sheetSaveFailed)
        ctx->work->sheetSaveFailed = 1;
    return 0;
}

int StgFinishDeviceSheet(DriverContext *ctx)
{
    (void)SYS_UPCALL(ucdSaveIfEnabled, 0, ctx);
    DmResync((DEVMODEW *)ctx->settings, ctx, STG_FINALISE_DEVICE);
    return StgNoteSheetSave(ctx, StgSaveDeviceSettings(ctx->printer, ctx));
}

// A paper the user chose on the document sheet (its list, the custom-size dialog, a preset)
// brings its form name, as a paper changed by an application's device mode does; with the paper
// as the sheet opened, the name it came with stays, so a device mode fed back is kept as it was.
static void StgFollowSheetPaper(DriverContext *ctx)
{
    PaperState *noted = &ctx->work->sheetPaper;
    if (GeoFollowPaperFormName(ctx, nullptr, noted))
        GeoNotePaper(ctx, nullptr, noted);
}

int StgFinishDocumentSheet(DriverContext *ctx)
{
    DmResync((DEVMODEW *)ctx->settings, ctx, STG_FINALISE_DEVICE);
    StgFollowSheetPaper(ctx);
    StgUpdatePreviewFlag(ctx);
    return StgNoteSheetSave(ctx, StgWriteDeviceItems(ctx->printer, ctx));
}

int StgPushDeviceSheetJobItems(DriverContext *ctx)
{
    int keyPresent = (ItmGetAuthStringsPresent(ctx, STG_AUTH_NETWORK_KEY) & STG_AUTH_NETWORK_KEY) != 0;
    (void)SYS_UPCALL(jcOpen, 0u, ctx);
    if (!keyPresent) {
        // A key that does not count (empty, or secure mode off) reaches the module as the empty
        // text, and the edit that showed it is emptied so no stale key is sent again.
        ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmAuthenticationNetworkKey), L"");
    }
    (void)SYS_UPCALL(jcPushItems, 0u, ctx, JC_MASK_NETWORK_KEY);
    if (!keyPresent) {
        ctx->work->scratch[0] = 0;
        PageDescriptor *page = ItmFindPage(ctx, STG_PAGE_ADVANCED);
        ControlDescriptor *edit = page ? ItmFindControl(ctx, page, STG_CONTROL_NETWORK_KEY) : NULL;
        if (edit && edit->window)
            SetWindowTextW(edit->window, L"");
    }
    if (!ItmGetRaw(ctx, ITEM_ndmPrnFuncAuthenticationMode))
        ItmSetRaw(ctx, ITEM_ndmPrnFuncAuthenticationSecureMode, 0);
    (void)SYS_UPCALL(jcClose, 0u, ctx);
    return 1;
}

int StgCommitSheetItems(DriverContext *ctx)
{
    if (ctx->work->sheetKind & STG_SHEET_DEVICE) {
        if (StgFeature0())
            StgPushDeviceSheetJobItems(ctx);
        InstRefreshPresets(ctx, INST_REFRESH_APPLIED);
        return StgFinishDeviceSheet(ctx);
    }
    (void)SYS_UPCALL(jcOpen, 0u, ctx);
    (void)SYS_UPCALL(jcPushItems, 0u, ctx, StgFeature0() ? STG_JOB_MASK_DOCUMENT_FEATURE0 : STG_JOB_MASK_DOCUMENT);
    (void)SYS_UPCALL(jcFetchItems, 0u, ctx, 1);
    (void)SYS_UPCALL(jcClose, 0u, ctx);
    DmResync((DEVMODEW *)ctx->settings, ctx, STG_FINALISE_DOCUMENT);
    StgFollowSheetPaper(ctx);
    StgUpdatePreviewFlag(ctx);
    int ok = StgWriteDeviceItems(ctx->printer, ctx);
    // The font substitution table can be edited only on the printer's defaults and lives in
    // printer data alone: a changed table is stored here, or it would be lost with the sheet.
    if (DmGetUserDefaultFlag(ctx) == 1)
        ok = StgWriteFontTable(ctx->printer, ctx, 0x2) && ok;
    return StgNoteSheetSave(ctx, ok);
}

int StgApplyDocumentSheet(DriverContext *ctx)
{
    WorkArea *w = ctx->work;
    uint8_t uiMode = (uint8_t)ItmGetRaw(ctx, ITEM_envUiMode);
    w->sheetResultReported = 1;
    int result = StgCommitSheetItems(ctx);
    CtxFreeSavedFontTables(ctx);
    CtxCloneFontTables(ctx);
    (void)SYS_UPCALL(jcOpenFetchClose, 0u, ctx, STG_JOB_MASK_SHEET);
    ItmSetRaw(ctx, ITEM_envUiMode, uiMode);
    // A refused save does not report OK to the property-sheet host.
    if (!w->sheetCallback || w->sheetSaveFailed)
        return result;
    if (w->sheetKind & STG_SHEET_DEVICE) {
        PRINTER_INFO_7W info = {NULL, DSPRINT_UPDATE};
        SetPrinterW(ctx->printer, 7, (LPBYTE)&info, 0);
        StgSetSheetResult(ctx);
    } else if (w->requestFMode & (DM_UPDATE | DM_COPY)) {
        StgSetSheetResult(ctx);
    }
    return result;
}

void StgLoadChapterLimits(DriverContext *ctx)
{
    const wchar_t *ini = PathGetPrinterIni(ctx);
    const wchar_t *section = IniGetPrinterSection(ctx);
    if (!ini || !section)
        return;
    ItmSetRaw(ctx, ITEM_wdmChapterMax, (ItmRaw)(uint32_t)IniReadInt(section, L"ChapterMax", 0, ini));
    ItmSetRaw(ctx, ITEM_wdmChapterTrayMax, (ItmRaw)(uint32_t)IniReadInt(section, L"ChapterTrayMax", 0, ini));
}

uint32_t StgQueryHookEvent12(DriverContext *ctx)
{
    uint64_t block[3] = {1, 0, 0};
    HookBroadcastEvent(ctx, STG_HOOK_EVENT_12, block);
    return (uint32_t)block[0];
}
