// Building a context from the template, and tearing it down.
#include "ctx.h"
#include "dm.h"
#include "grctx.h"
#include "hook.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mdl.h"
#include "mem.h"
#include "res.h"
#include "rule.h"
#include "sys.h"
#include "jc_types.h"
#include "sys_upper.h"
#include "font.h"
#include "ini.h"
#include <string.h>
#include <wchar.h>

static thread_local int t_setupInProgress;

void CtxSetSetupInProgress(int on) { t_setupInProgress = on ? 1 : 0; }
int CtxGetSetupInProgress(void) { return t_setupInProgress; }

DriverContext *CtxOpen(HANDLE printer, HANDLE query, uint32_t kind)
{
    return CtxCreate(printer, query, 0, kind, 0, NULL);
}

DriverContext *CtxOpenWithFlags(HANDLE printer, HANDLE query, uint16_t flags, uint32_t kind)
{
    return CtxCreate(printer, query, flags, kind, 0, NULL);
}

DriverContext *CtxOpenWithInfo(HANDLE printer, HANDLE query, uint32_t kind, PRINTER_INFO_2W *info)
{
    return CtxCreate(printer, query, 0, kind, 0, info);
}

DriverContext *CtxOpenForDocument(HANDLE printer, HANDLE query, uint32_t kind, uint32_t fMode,
                                  PRINTER_INFO_2W *info)
{
    return CtxCreate(printer, query, 0, kind, fMode, info);
}

void CtxRelease(DriverContext *ctx) { CtxDestroy(ctx, CTX_RELEASE_CACHE); }
void CtxReleaseAs(DriverContext *ctx, uint16_t mode) { CtxDestroy(ctx, mode); }

// Item records with their own ItemInfo; 0 when any allocation fails.
int CtxCloneItems(DriverContext *ctx, const ItemTemplateTable *tpl)
{
    ItemTable *table = (ItemTable *)MemAllocZero(sizeof(ItemTable));
    if (!table)
        return 0;
    ctx->items = table;
    table->records = (ItemRecord *)MemAllocZero((size_t)tpl->count * sizeof(ItemRecord));
    if (!table->records)
        return 0;
    table->count = tpl->count;
    for (uint16_t i = 0; i < tpl->count; i++) {
        const ItemTemplateRecord *src = &tpl->records[i];
        ItemRecord *dst = &table->records[i];
        ItemInfo *info = (ItemInfo *)MemAllocZero(sizeof(ItemInfo));
        if (!info)
            return 0;
        dst->id = src->id;
        dst->keywordId = src->keywordId;
        dst->storage = src->storage;
        dst->offset = src->offset;
        dst->storeKind = src->storeKind;
        dst->section = src->section;
        dst->keyName = src->keyName;
        info->values = src->values;
        info->name = src->name;
        dst->info = info;
        dst->tag = src->tag;
        dst->marks = src->marks & ITM_MARKS_CLONED;
        dst->attributes = 0;
    }
    return 1;
}

static int CtxClonePages(DriverContext *ctx, const PageTemplateTable *tpl)
{
    PageTable *table = (PageTable *)MemAllocZero(sizeof(PageTable));
    if (!table)
        return 0;
    ctx->pages = table;
    table->pages = (PageDescriptor *)MemAllocZero((size_t)tpl->count * sizeof(PageDescriptor));
    if (!table->pages)
        return 0;
    table->count = tpl->count;
    memcpy(table->pages, tpl->pages, (size_t)tpl->count * sizeof(PageDescriptor));
    for (uint16_t i = 0; i < tpl->count; i++) {
        PageDescriptor *page = &table->pages[i];
        const ControlDescriptor *src = page->controls;
        page->controls = NULL;
        if (!src || page->controlCount == 0)
            continue;
        size_t bytes = (size_t)page->controlCount * sizeof(ControlDescriptor);
        page->controls = (ControlDescriptor *)MemAllocZero(bytes);
        if (!page->controls)
            return 0;
        memcpy(page->controls, src, bytes);
    }
    return 1;
}

// The work-area switches that the open flags set.
static void CtxApplyOpenFlags(WorkArea *w, uint16_t flags)
{
    w->useInstallMutex = (flags & CTX_OPEN_NO_MUTEX) ? 0 : 1;
    w->adminTest = (flags & CTX_OPEN_NO_ADMIN_TEST) ? 0 : 1;
    w->openMode = flags & CTX_OPEN_MODE_MASK;
}

static int CtxBuildWorkArea(DriverContext *ctx, const PRINTER_INFO_2W *info, uint16_t flags,
                            uint32_t kind)
{
    WorkArea *w = (WorkArea *)MemAllocZero(sizeof(WorkArea));
    if (!w)
        return 0;
    ctx->work = w;
    SysCachePrinterInfo(info, ctx);
    uint32_t blockSize = DmGetSettingsBlockSize();
    for (int i = 0; i < 3; i++) {
        w->undo[i] = (SettingsBlock *)MemAllocZero(blockSize);
        if (!w->undo[i])
            return 0;
    }
    CtxApplyOpenFlags(w, flags);
    w->kind = kind;
    for (int i = 0; i < 6; i++)
        w->colourParams[i] = 50;
    CtxGetCallerIdentity(&w->caller);

    uint16_t mode = w->openMode;
    if (mode == 0 || mode == 1 || mode == 3)
        SysGetDriverName(ctx);
    const ModelListEntry *row = CtxFindModelEntry(ctx, w->driverName);
    w->modelFlags = row ? row->flags : 0;
    IniInitLangSection(ctx);
    w->savedSettings = (SettingsBlock *)MemAllocZero(blockSize);
    if (!w->savedSettings)
        return 0;
    if (SysIsModuleFeatureEnabled(ctx, 2, 0)) {
        w->lockDefaults = (SettingsBlock *)MemAllocZero(blockSize);
        if (!w->lockDefaults)
            return 0;
    }
    SYS_UPCALL(ucfLoadHookTable, (void)0, ctx);
    return 1;
}

// A queue prepared by the installer hands its job items to the job-control module once.
static void CtxFirstRunJobControl(DriverContext *ctx)
{
    const wchar_t *ini = SYS_UPCALL(instGetSystemIniPath, (const wchar_t *)NULL, ctx);
    const wchar_t *section = ctx->work->printerName;
    if (!SYS_UPCALL(instGetDrvInstSet, 0, ini, section))
        return;
    (void)SYS_UPCALL(jcSaveItemsToQueue, 0u, ctx, JC_MASK_FIRST_RUN);
    (void)SYS_UPCALL(jcOpenPushClose, 0u, ctx, JC_MASK_FIRST_RUN);
    if (SYS_UPCALL(stgReadItemAltName, 0, ctx->printer, ctx, ItmFindRecord(ctx, ITEM_ndmUserCode)))
        (void)SYS_UPCALL(jcOpenPushClose, 0u, ctx, JC_MASK_USER_CODE);
    (void)SYS_UPCALL(instSetDrvInstSet, 0, ini, section, 0);
}

// The settings of an open in modes 0 to 3: the printer's stored device mode (or the defaults),
// the device items, and the saved copy that stores compare with. A context taken from the cache
// gets them afresh as well, so that no caller starts from what the one before it left.
static int CtxLoadSettings(DriverContext *ctx, uint16_t flags, int graphics)
{
    uint16_t mode = flags & CTX_OPEN_MODE_MASK;
    SettingsBlock *fresh = DmBuildDefault(ctx, mode);
    if (!fresh)
        return 0;
    if (ctx->settings) {
        CtxFreeSavedFontTables(ctx);
        SYS_UPCALL(stgFreeFontTables, (void)0, ctx);
        MemFree(ctx->settings);
    }
    ctx->settings = fresh;
    // The chapter rows belong to the stored settings too: a cached context reads them again
    // rather than merging new rows into the rows its last sheet left.
    HookDropChapterTable(ctx);
    // Stored items that cannot be read serialised leave no context to open.
    if ((mode == 0 || (flags & CTX_OPEN_DEVICE_ITEMS)) &&
        !(graphics ? GrCtxRefreshSettings(ctx) : SYS_UPCALL(stgRefreshDeviceSettings, 1, ctx)))
        return 0;
    // The installer's first-run hand-over belongs to the interface DLL.
    if (NOVX_WITH_UI && mode == 0)
        CtxFirstRunJobControl(ctx);
    CtxCloneFontTables(ctx);
    return 1;
}

// A cached context handed to a new open starts as a fresh one would: the open flags' switches
// and the stored settings. 0 when it cannot serve the open (it lacks the model the open needs).
static int CtxRestartCached(DriverContext *ctx, uint16_t flags, int graphics)
{
    CtxApplyOpenFlags(ctx->work, flags);
    if (ctx->work->openMode >= CTX_OPEN_LIGHT_MODE)
        return 1;
    return ctx->compiled && CtxLoadSettings(ctx, flags, graphics);
}

static DriverContext *CtxCreateInScope(HANDLE printer, HANDLE query, uint16_t flags, uint32_t kind,
                                       uint32_t fMode, PRINTER_INFO_2W *info);

// An open reads the printer's facts and many of its data values: a caller that opened no call
// scope of the printer gets one for the open, so that they are read once, not once per item.
DriverContext *CtxCreate(HANDLE printer, HANDLE query, uint16_t flags, uint32_t kind,
                         uint32_t fMode, PRINTER_INFO_2W *info)
{
    if (!printer || SysCallFind(printer))
        return CtxCreateInScope(printer, query, flags, kind, fMode, info);
    SysCallScope scope;
    SysCallEnter(&scope, printer);
    DriverContext *ctx = CtxCreateInScope(printer, query, flags, kind, fMode, info);
    DWORD err = GetLastError();
    SysCallLeave(&scope);
    SetLastError(err);
    return ctx;
}

static DriverContext *CtxCreateInScope(HANDLE printer, HANDLE query, uint16_t flags, uint32_t kind,
                                       uint32_t fMode, PRINTER_INFO_2W *info)
{
    if (CtxGetSetupInProgress())
        kind += CTX_KIND_SETUP_BIT;
    PRINTER_INFO_2W *fetched = NULL;
    if (!info)
        info = fetched = (PRINTER_INFO_2W *)SysGetPrinterInfo(printer, 2);
    // The graphics DLL's contexts share the static page table and refresh device settings
    // read-only (engine build only).
    const int graphics = !NOVX_WITH_UI && kind == CTX_KIND_PDEV;
    if (kind == CTX_KIND_PDEV)
        kind = CTX_KIND_PDEV_STORED;

    DriverContext *ctx = CtxCacheTake(printer, flags, kind, fMode, info);
    if (ctx) {
        if (CtxRestartCached(ctx, flags, graphics)) {
            MemFree(fetched);
            return ctx;
        }
        CtxDestroy(ctx, CTX_RELEASE_DESTROY);
    }

    const ContextTemplate *tpl = ItmGetTemplateContext();
    ctx = (DriverContext *)MemAllocZero(sizeof(DriverContext));
    if (!ctx) {
        MemFree(fetched);
        return NULL;
    }
    ctx->printer = printer;
    ctx->queryHandle = query;
    ctx->keyNames = tpl->keyNames;
    ctx->valueNames = tpl->valueNames;
    ctx->resourceNames = tpl->resourceNames;
    ctx->messages = tpl->messages;

    // Every part of the clone must exist: a context with a missing table is never handed out.
    int ok = CtxCloneItems(ctx, tpl->items) &&
             (graphics ? GrCtxSharePages(ctx) : CtxClonePages(ctx, tpl->pages));
    if (ok) {
        ctx->model = (ModelInfo *)MemAllocZero(sizeof(ModelInfo));
        ok = ctx->model != NULL;
        if (ok)
            *ctx->model = *tpl->model;
    }
    ok = ok && CtxBuildWorkArea(ctx, info, flags, kind);

    uint16_t mode = flags & CTX_OPEN_MODE_MASK;
    if (ok && mode < CTX_OPEN_LIGHT_MODE) {
        ctx->compiled = MdlLoadForContext(ctx);
        ok = ctx->compiled && RuleAllocStack(ctx) && CtxLoadSettings(ctx, flags, graphics);
    }
    MemFree(fetched);
    if (!ok) {
        DWORD err = GetLastError();
        CtxDestroy(ctx, CTX_RELEASE_DESTROY);
        SetLastError(err ? err : ERROR_NOT_ENOUGH_MEMORY);
        return NULL;
    }
    return ctx;
}

static void CtxDestroyNow(DriverContext *ctx, int freeFonts)
{
    WorkArea *w = ctx->work;
    CtxFreeSavedFontTables(ctx);
    if (w) {
        // A module left open by its user is closed and freed with the context.
        (void)SYS_UPCALL(jcDispatchRequest, 0u, ctx, JC_REQ_CLOSE, 0);
        MemFree(w->savedSettings);
        w->savedSettings = NULL;
        MemFree(w->lockDefaults);
        w->lockDefaults = NULL;
    }
    if (freeFonts)
        SYS_UPCALL(stgFreeFontTables, (void)0, ctx);
    ResFreeDlls(ctx);
    if (ctx->compiled)
        RuleFreeStack(ctx);
    if (ctx->items) {
        for (uint16_t i = 0; ctx->items->records && i < ctx->items->count; i++)
            MemFree(ctx->items->records[i].info);
        MemFree(ctx->items->records);
        MemFree(ctx->items);
    }
    if (ctx->pages && !GrCtxPagesShared(ctx)) {
        for (uint16_t i = 0; ctx->pages->pages && i < ctx->pages->count; i++)
            MemFree(ctx->pages->pages[i].controls);
        MemFree(ctx->pages->pages);
        MemFree(ctx->pages);
    }
    MemFree(ctx->model);
    MemFree(ctx->settings);
    if (w) {
        for (int i = 0; i < 3; i++)
            MemFree(w->undo[i]);
        FontTableFree(w->savedFontTable);
        SYS_UPCALL(ucfFreeHookTable, (void)0, ctx);
        if (w->greyBrush)
            DeleteObject(w->greyBrush);
        if (w->whiteBrush)
            DeleteObject(w->whiteBrush);
        MemFree(w->ruleStack);
        MemFree(w);
    }
    MemFree(ctx);
}

void CtxDestroy(DriverContext *ctx, uint16_t mode)
{
    if (!ctx)
        return;
    DriverContext *victim;
    int freeFonts;
    if (mode == CTX_RELEASE_DESTROY) {
        victim = ctx;
        freeFonts = 1;
    } else {
        victim = CtxCachePut(ctx, mode);
        freeFonts = mode == CTX_RELEASE_DEVCAPS || mode == CTX_RELEASE_CACHE;
    }
    if (victim)
        CtxDestroyNow(victim, freeFonts);
}

// ---- font tables of the saved settings copy --------------------------------

struct FontTablePair {
    uint32_t countItem, tableItem, rowSize;
};
static const FontTablePair kFontTables[] = {
    {ITEM_ndmDeviceFontNum, ITEM_ndmDeviceFont, 68},
    {ITEM_ndmOptionFontNum, ITEM_ndmOptionFont, 68},
    {ITEM_ndmFontTableNum, ITEM_ndmFontTable, 128}, // font substitution
};

int CtxCloneFontTables(DriverContext *ctx)
{
    if (!ctx || !ctx->work || !ctx->work->savedSettings)
        return 0;
    if (ctx->settings)
        memcpy(ctx->work->savedSettings, ctx->settings, DmGetSettingsBlockSize());
    for (const FontTablePair &p : kFontTables) {
        uint32_t count = (uint32_t)ItmGetRaw(ctx, p.countItem);
        const void *rows = FontTableRows((uint32_t)ItmGetRaw(ctx, p.tableItem));
        uint32_t copyRef = 0;
        if (count && rows) {
            void *copy = MemAllocZero((size_t)count * p.rowSize);
            if (copy) {
                memcpy(copy, rows, (size_t)count * p.rowSize);
                copyRef = FontTableRegister(copy);
                if (!copyRef)
                    MemFree(copy);
            }
        }
        ItmSetSavedRaw(ctx, p.countItem, copyRef ? count : 0);
        ItmSetSavedRaw(ctx, p.tableItem, copyRef);
    }
    return 1;
}

int CtxFreeSavedFontTables(DriverContext *ctx)
{
    if (!ctx || !ctx->work || !ctx->work->savedSettings)
        return 0;
    for (const FontTablePair &p : kFontTables) {
        FontTableFree((uint32_t)ItmGetSavedRaw(ctx, p.tableItem));
        ItmSetSavedRaw(ctx, p.tableItem, 0);
    }
    return 1;
}

// ---- model list ------------------------------------------------------------

static const ModelList *CtxModelList(DriverContext *ctx)
{
    if (!ctx || !ctx->model)
        return NULL;
    return (const ModelList *)ctx->model->slot[MI_MODEL_LIST];
}

const ModelListEntry *CtxFindModelEntry(DriverContext *ctx, const wchar_t *name)
{
    const ModelList *list = CtxModelList(ctx);
    if (!list || !name)
        return NULL;
    for (uint16_t i = 0; i < list->count; i++) {
        const ModelListEntry *row = &list->rows[i];
        if (row->displayName && wcscmp(row->displayName, name) == 0)
            return row;
    }
    return NULL;
}

const ModelListEntry *CtxGetModelEntry(DriverContext *ctx, uint16_t n)
{
    const ModelList *list = CtxModelList(ctx);
    return (list && n < list->count) ? &list->rows[n] : NULL;
}

uint16_t CtxGetModelCount(DriverContext *ctx)
{
    const ModelList *list = CtxModelList(ctx);
    return list ? list->count : 0;
}
