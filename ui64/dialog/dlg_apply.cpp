// Conflict messages of the rules and the value actions of a compiled node: the parts of applying
// a value that buttons and modules also call on their own.
#include "dlg_apply.h"
#include "dlg_refresh.h"
#include "dlg_builtin.h"
#include "dlg_launch.h"
#include "sys.h"
#include "ctx_types.h"
#include "hook.h"
#include "itm_names.h"
#include "res.h"
#include "rule.h"
#include <commctrl.h>
#include <prsht.h>
#include <wchar.h>

#define DLG_EVENT_BEFORE_ACTIONS 47
#define DLG_CAPTION_CHARS 260

// Opens the page an action names as a linked dialog; 2 when it was cancelled.
static INT_PTR DlgOpenLinkedDialog(DriverContext *ctx, uint16_t pageId, HWND parent)
{
    return DlgOpenDialog(ctx, DLG_MODE_MODAL, pageId, parent);
}

int DlgShowConflictMessage(DriverContext *ctx, const AlertEntry *entry, HWND owner)
{
    if (!ctx || !entry)
        return 0;
    const MessageRow *row = ItmFindMessage(ctx, (int16_t)entry->message);
    if (!row)
        return 0;
    wchar_t caption[DLG_CAPTION_CHARS] = {};
    if (row->captionId)
        ResLoadString(ctx, row->captionId, caption, DLG_CAPTION_CHARS, 0);
    else if (const wchar_t *name = SysGetPrinterName(ctx))
        wcsncpy(caption, name, DLG_CAPTION_CHARS - 1);
    wchar_t local[CTX_TEXT_CHARS];
    wchar_t *text = ctx->work ? ctx->work->scratch : local;
    text[0] = 0;
    ResLoadString(ctx, row->textId, text, CTX_TEXT_CHARS, 0);
    // A word the model left out of its table (0xFFFF) adds no style bits.
    UINT type = (entry->buttons == 0xFFFF ? 0 : entry->buttons) | (entry->icon == 0xFFFF ? 0 : entry->icon);
    if (owner)
        PostMessageW(owner, WM_PAINT, 0, 0);
    return MessageBoxW(owner, text, caption, type);
}

// Sets the action guard for the node, opens the page as a linked dialog and refreshes the
// calling page when the dialog was cancelled.
static void DlgOpenGuarded(DriverContext *ctx, PageDescriptor *page, const ItemNode *node, uint16_t pageId)
{
    if (ctx->work) {
        ctx->work->linkedDialogOpen = 1;
        ctx->work->linkedDialogNode = node;
    }
    if (DlgOpenLinkedDialog(ctx, pageId, page->window) == 2)
        DlgRefreshPage(ctx, page, 1);
}

int DlgCheckConflictAndOpen(DriverContext *ctx, PageDescriptor *page, const ItemNode *node)
{
    if (!ctx || !node || (int32_t)RuleGetResultValue(node, ctx) <= 0 || !node->rules)
        return 0;
    const AlertEntry *entry = RuleFindTrueCondition((const AlertEntry *)(uintptr_t)node->rules->alerts, ctx);
    if (!entry)
        return 0;
    int answer = DlgShowConflictMessage(ctx, entry, page ? page->window : nullptr);
    uint16_t pageId = (uint16_t)RuleRunActionsAndFocus(node, entry, (uint16_t)answer, ctx);
    if (pageId && page)
        DlgOpenGuarded(ctx, page, node, pageId);
    return answer;
}

int DlgRunValueActions(DriverContext *ctx, PageDescriptor *page, const ItemNode *node, int16_t builtInFunc)
{
    if (!ctx || !node)
        return 0;
    if (ctx->work && ctx->work->linkedDialogOpen && ctx->work->linkedDialogNode == node)
        return 0;
    struct { uint64_t page, node; } before = {(uint64_t)(uintptr_t)page, (uint64_t)(uintptr_t)node};
    HookBroadcastEvent(ctx, DLG_EVENT_BEFORE_ACTIONS, &before);
    uint16_t pageId = (uint16_t)RuleRunActions(node, ctx);
    DlgRunBuiltInFunc(ctx, (uint16_t)builtInFunc);
    if (!pageId || !page)
        return 0;
    DlgOpenGuarded(ctx, page, node, pageId);
    return 1;
}

void DlgClearLinkedDialogGuard(DriverContext *ctx, UINT message, WPARAM wParam, LPARAM lParam, int force)
{
    if (message == WM_NOTIFY && lParam) {
        UINT code = ((const NMHDR *)lParam)->code;
        if (code == PSN_APPLY || code == PSN_RESET)
            force = 1;
    } else if (message == WM_COMMAND) {
        WORD id = LOWORD(wParam);
        if (id == IDOK || id == IDCANCEL || id == IDYES || id == IDNO || id == IDCLOSE)
            force = 1;
    }
    if (force && ctx && ctx->work) {
        ctx->work->linkedDialogOpen = 0;
        ctx->work->linkedDialogNode = nullptr;
    }
}
