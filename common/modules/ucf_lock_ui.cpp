// The setting-locks module of the interface build: built-in functions and events, the
// limitation dialog (the locked values shown, the resolution and pages-per-sheet locks, the
// question on OK) and the limitation status box.
#include "ucf_lock.h"
#include "ucf_dialog.h"
#include "ucf_events.h"
#include "sys.h"
#include "ucf_modules_ui.h"
#include "ucf_presets.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_format.h"
#include "itm_ids.h"
#include "itm_predicates.h"
#include "itm_names.h"
#include "mdl_image.h"
#include "mem.h"
#include "pst.h"
#include "res.h"
#include "rule.h"
#include "ui_message.h"

// Shows the setting locks on two dialog pages and takes the user's changes back into items.
// UcfLockOnControlMessage sorts messages by page: the limitation dialog goes to
// UcfLockPageControl, while the status page has its box filled as it opens and rebuilt as it
// paints. Both pages build their pages-per-sheet text through UcfLockNupStatusText. The lock state
// lives in the context's items, so a handler must write the item first and refresh the texts
// afterwards. Built-in functions and events pass straight through to the window-free handlers.
#define UCF_FEATURE_SETTING_LOCKS 2
#define UCF_LOCK_STATUS_BOX 3164
#define UCF_LOCK_TRAY_TEXT 3142
#define UCF_LOCK_PRINT_METHOD_TEXT 3144
#define UCF_LOCK_MEDIA_TEXT 3146
#define UCF_LOCK_RESOLUTION_CHECK 3147
#define UCF_LOCK_NUP_TEXT 3150
#define UCF_LOCK_NUP_ALL_CHECK 3151
#define UCF_LOCK_COLOUR_TEXT 3154
#define UCF_LOCK_NUP_BUTTON 3158
#define UCF_LOCK_QUESTION 12034
#define UCF_LOCK_NONE_TEXT 13540
#define UCF_PAGE_EDIT_TAB 1003
#define UCF_EDIT_NUP_COMBO 2083
#define UCF_LOCK_TEXT_CHARS 2048
// The current preset's caption as the 8-bit items hold it (terminator included).
#define UCF_LOCK_NAME_BYTES 37
#define UCF_LOCK_COMMENT_BYTES 513

int UcfLockOnBuiltInFunc(DriverContext *ctx, uint16_t function, void *)
{
    return UcfLockHandleBuiltInFunc(ctx, function);
}

int UcfLockOnEvent(DriverContext *ctx, int event, void *data, void *)
{
    return UcfLockHandleEvent(ctx, event, data);
}

// The option text of an item's logical value for a raw value kept in a locked-value item.
static void UcfLockOptionText(DriverContext *ctx, uint16_t item, uint16_t lockedItem, wchar_t *text, uint32_t size)
{
    // Emptied first, because the callers reuse their buffer and a missing record or an unusable
    // value must not leave the previous text in it.
    text[0] = 0;
    ItemRecord *rec = ItmFindRecord(ctx, item);
    if (!rec)
        return;
    // The locked item holds a raw value in the form of the item it locks, so it is converted with
    // that item's record, not its own.
    uint32_t value = (uint32_t)ItmRawToValue(ctx, rec, ItmGetRaw(ctx, lockedItem));
    // The logical value doubles as the string resource ID, so 0 and anything above 65535 leave the
    // text empty.
    if (value && value <= 0xFFFF)
        ResLoadString(ctx, value, text, size, 1);
}

// Pages per sheet: every choice the rules leave open, one a line, when all choices are locked;
// else the locked choice.
static void UcfLockNupStatusText(DriverContext *ctx, wchar_t *text, uint32_t size)
{
    text[0] = 0;
    if (!ItmGetRaw(ctx, ITEM_ndmLock000InfoBitNupKindAll)) {
        UcfLockOptionText(ctx, ITEM_ndmNUPPOSTKind, ITEM_wdmLock003Info, text, size);
        return;
    }
    PageDescriptor *edit = ItmFindPage(ctx, UCF_PAGE_EDIT_TAB);
    ControlDescriptor *combo = edit ? ItmFindControl(ctx, edit, UCF_EDIT_NUP_COMBO) : NULL;
    // The combo's own node is preferred; without the page, the combo or its node, the node is
    // looked up by item. If that also fails, the loop below does not run and the text stays empty.
    const ItemNode *node = combo && combo->node ? combo->node : RuleFindNodeForItem(ITEM_ndmNUPPOSTKind, ctx);
    wchar_t line[UCF_PRESET_TEXT_CHARS];
    size_t used = 0;
    for (const OptionRecord *o = node ? (const OptionRecord *)node->values : NULL; o; o = RuleGetNodeOptions(node, o)) {
        uint16_t value = (uint16_t)o->optionId;
        if (RuleIsDisabled(node, value, ctx))
            continue;
        line[0] = 0;
        ResLoadString(ctx, value, line, UCF_PRESET_TEXT_CHARS, 1);
        size_t n = wcslen(line), sep = used ? 2 : 0;
        // Reaching size also stops the loop, which keeps room for the terminator. With size 2048,
        // used 2040 and a separator of 2, a line of 5 ends at 2047 and fits, while one of 6 is
        // left out whole.
        if (used + sep + n >= size)
            break;
        if (sep)
            wcscpy(text + used, L"\r\n");
        wcscpy(text + used + sep, line);
        used += sep + n;
    }
}

static void UcfLockSetText(PageDescriptor *page, uint16_t id, const wchar_t *text)
{
    HWND control = page->window ? GetDlgItem(page->window, id) : NULL;
    if (control)
        SetWindowTextW(control, text);
}

// The current preset's name and comment into the caption items, both empty for changed
// settings.
static void UcfLockPresetCaption(DriverContext *ctx)
{
    wchar_t name[UCF_PRESET_TEXT_CHARS] = L"", comment[UCF_PRESET_TEXT_CHARS] = L"";
    // The item counts from UCF_PRESET_NO_BASE, the key names from 0. The signed cast turns a
    // number below the base into a negative n, which the range test rejects, leaving both captions
    // empty.
    int n = (int)(int32_t)ItmGetValue(ctx, ITEM_ndmPresetNo) - UCF_PRESET_NO_BASE;
    if (n >= 0 && n < PST_PRESET_MAX && n < PstGetPresetCount(ctx)) {
        wchar_t key[PST_KEY_CHARS];
        PstPresetKeyName(key, n, 0);
        UcfPresetReadKeyText(ctx, key, 1, name);
        UcfPresetReadKeyText(ctx, key, 2, comment);
    }
    // Cut at a character so that the 8-bit text fits its item.
    name[UCF_LOCK_NAME_BYTES - 1] = 0;
    // Index 512 requires UCF_PRESET_TEXT_CHARS to be at least 513.
    comment[UCF_LOCK_COMMENT_BYTES - 1] = 0;
    // With a length of -1 the byte count includes the terminator. In a double-byte code page, 20
    // two-byte characters need 41 bytes, so two are dropped to reach 37. An empty string needs no
    // more than 1 byte, so the loop ends before the index could fall below 0.
    while (WideCharToMultiByte(CP_ACP, 0, name, -1, NULL, 0, NULL, NULL) > UCF_LOCK_NAME_BYTES)
        name[wcslen(name) - 1] = 0;
    while (WideCharToMultiByte(CP_ACP, 0, comment, -1, NULL, 0, NULL, NULL) > UCF_LOCK_COMMENT_BYTES)
        comment[wcslen(comment) - 1] = 0;
    ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmPresetName), name);
    ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmPresetComment), comment);
}

static void UcfLockShowNup(DriverContext *ctx, PageDescriptor *page)
{
    wchar_t *text = (wchar_t *)MemAllocZero(UCF_LOCK_TEXT_CHARS * sizeof(wchar_t));
    if (!text)
        return;
    UcfLockNupStatusText(ctx, text, UCF_LOCK_TEXT_CHARS);
    UcfLockSetText(page, UCF_LOCK_NUP_TEXT, text);
    MemFree(text);
}

static void UcfLockShowStatus(DriverContext *ctx, PageDescriptor *page)
{
    // One row: the control that shows the text, the item whose options name the value, and the
    // item holding the locked raw value.
    struct Shown {
        uint16_t control, item, locked;
    };
    static const Shown kShown[] = {
        {UCF_LOCK_TRAY_TEXT, ITEM_dmDefaultSource, ITEM_wdmLock001Info},
        {UCF_LOCK_MEDIA_TEXT, ITEM_ndmMediaType, ITEM_wdmLock002Info},
        {UCF_LOCK_PRINT_METHOD_TEXT, ITEM_ndmPrnMethod, ITEM_wdmLock006Info},
        {UCF_LOCK_COLOUR_TEXT, ITEM_dmColor, ITEM_wdmLock008Info},
    };
    wchar_t text[UCF_PRESET_TEXT_CHARS];
    for (const Shown &s : kShown) {
        UcfLockOptionText(ctx, s.item, s.locked, text, UCF_PRESET_TEXT_CHARS);
        UcfLockSetText(page, s.control, text);
    }
    UcfLockShowNup(ctx, page);
    UcfLockPresetCaption(ctx);
}

// Appends a piece within the room of the text.
static void UcfLockAppend(wchar_t *text, uint32_t size, const wchar_t *piece)
{
    // Text must already be terminated and shorter than size. With size 2048, 2045 characters used
    // and a piece of 5, n is cut to 2 and the terminator lands on the last index, 2047.
    size_t used = wcslen(text), n = wcslen(piece);
    if (used + n >= size)
        n = size - 1 - used;
    wmemcpy(text + used, piece, n);
    text[used + n] = 0;
}

// The locked-settings box: a line for each setting the administrator has locked, its caption
// and the value it is held at (every pages-per-sheet choice left open, one a line, when all are
// locked), or a line saying that nothing is locked.
static void UcfLockShowLockedSettings(DriverContext *ctx, PageDescriptor *page)
{
    struct Line {
        int (*locked)(DriverContext *);
        uint16_t caption;
        uint16_t item; // 0: the caption alone
    };
    static const Line kLines[] = {
        {ItmIsTrayLocked, 1001, ITEM_dmDefaultSource},       {ItmIsMediaLocked, 1002, ITEM_ndmMediaType},
        {ItmIsNupKindLocked, 254, ITEM_ndmNUPPOSTKind},      {ItmIsDuplexLocked, 255, ITEM_ndmDuplexType},
        {ItmIsPrintTypeLocked, 1004, ITEM_ndmPrnMethod},     {ItmIsColorLocked, 1026, ITEM_dmColor},
        {ItmIsResolutionLocked, 240, ITEM_ndmDstResolutionW}, {ItmIsDefaultLocked, 13541, 0},
    };
    // One block serves as two buffers of UCF_LOCK_TEXT_CHARS each, the result and the current
    // piece, so the single MemFree releases both.
    wchar_t *text = (wchar_t *)MemAllocZero(2 * UCF_LOCK_TEXT_CHARS * sizeof(wchar_t));
    if (!text)
        return;
    wchar_t *piece = text + UCF_LOCK_TEXT_CHARS;
    for (const Line &l : kLines) {
        if (!l.locked(ctx))
            continue;
        if (text[0])
            UcfLockAppend(text, UCF_LOCK_TEXT_CHARS, L"\r\n");
        piece[0] = 0;
        ResLoadString(ctx, l.caption, piece, UCF_LOCK_TEXT_CHARS, 1);
        UcfLockAppend(text, UCF_LOCK_TEXT_CHARS, piece);
        if (!l.item)
            continue;
        // Cleared again because it still holds the caption, which would be appended twice for an
        // item without a record.
        piece[0] = 0;
        const ItemRecord *rec = ItmFindRecord(ctx, l.item);
        if (l.item == ITEM_ndmNUPPOSTKind && ItmIsNupKindAllLocked(ctx)) {
            UcfLockAppend(text, UCF_LOCK_TEXT_CHARS, L"\r\n");
            UcfLockNupStatusText(ctx, piece, UCF_LOCK_TEXT_CHARS);
        } else if (rec) {
            ItmFormatValue(ctx, (uint16_t)rec->keywordId, piece, UCF_LOCK_TEXT_CHARS);
        }
        UcfLockAppend(text, UCF_LOCK_TEXT_CHARS, piece);
    }
    if (!text[0])
        ResLoadString(ctx, UCF_LOCK_NONE_TEXT, text, UCF_LOCK_TEXT_CHARS, 1);
    UcfLockSetText(page, UCF_LOCK_STATUS_BOX, text);
    MemFree(text);
}

// A control without a window counts as unchecked.
static int UcfLockIsChecked(ControlDescriptor *c)
{
    return c->window && SendMessageW(c->window, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

static LRESULT UcfLockPageControl(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *c, UINT message,
                                  WPARAM wParam, LPARAM lParam)
{
    // A null control means that the message is for the page itself.
    if (!c) {
        if (message == WM_INITDIALOG) {
            UcfLockShowStatus(ctx, page);
            return 0;
        }
        if (message != WM_COMMAND || LOWORD(wParam) != IDOK)
            return 0;
        // Any answer but OK returns 1 before the items are touched, so neither the copied lock nor
        // the changed flag is set.
        if (UiWarnOkCancel(ctx, page->window, UCF_LOCK_QUESTION) != IDOK)
            return 1;
        ItmSetRaw(ctx, ITEM_wdmLock007Info, ItmGetRaw(ctx, ITEM_ndmLockDstResolutionBoth));
        ctx->work->lockSettingsChanged = 1;
        return 0;
    }
    if (message != WM_COMMAND || LOWORD(wParam) != c->controlId)
        return 0;
    switch (c->controlId) {
    case UCF_LOCK_RESOLUTION_CHECK:
        // The command runs before the check state is read, so the item gets the state the command
        // leaves behind.
        UcfDlgRunCommand(ctx, page, c, wParam, lParam);
        ItmSetRaw(ctx, ITEM_ndmLock000InfoBitResolution, UcfLockIsChecked(c) ? 1 : 0);
        return 1;
    case UCF_LOCK_NUP_ALL_CHECK: {
        // Read before the command runs, since the command may change the bound item and the toggle
        // below needs the earlier value.
        ItmRaw old = c->item ? ItmGetRecordValue(ctx, c->item) : ItmGetRaw(ctx, ITEM_ndmLock000InfoBitNupKindAll);
        int checked = UcfLockIsChecked(c);
        // The box already agrees with the stored value, for example checked with old 1, so there
        // is nothing to toggle.
        if ((checked && old != 0) || (!checked && old == 0))
            return 1;
        UcfDlgRunCommand(ctx, page, c, wParam, lParam);
        ItmSetRaw(ctx, ITEM_ndmLock000InfoBitNupKindAll, old ? 0 : 1);
        // The text depends on the item just written: the open choices for 1, the single locked
        // choice for 0.
        UcfLockShowNup(ctx, page);
        UcfDlgRefreshPage(ctx, page, 0);
        return 1;
    }
    case UCF_LOCK_NUP_BUTTON:
        UcfDlgRunCommand(ctx, page, c, wParam, lParam);
        UcfLockShowNup(ctx, page);
        UcfDlgRefreshPage(ctx, page, 0);
        return 1;
    default:
        return 0;
    }
}

LRESULT UcfLockOnControlMessage(DriverContext *ctx, void *page, void *control, UINT message, WPARAM wParam,
                                LPARAM lParam, void *)
{
    PageDescriptor *p = (PageDescriptor *)page;
    ControlDescriptor *c = (ControlDescriptor *)control;
    if (!ctx || !ctx->work || !p)
        return 0;
    // With the feature off, the limitation dialog's messages match none of the tests and end in
    // the final 0.
    if (p->pageId == UCF_PAGE_LIMITATION_DIALOG && SysIsModuleFeatureEnabled(ctx, UCF_FEATURE_SETTING_LOCKS, 0))
        return UcfLockPageControl(ctx, p, c, message, wParam, lParam);
    // The status box takes the locked settings as the dialog opens, and is rebuilt from its
    // text as it paints; the paint goes on.
    if (p->pageId == UCF_PAGE_LIMITATION_STATUS && !c && message == WM_INITDIALOG)
        UcfLockShowLockedSettings(ctx, p);
    if (p->pageId == UCF_PAGE_LIMITATION_STATUS && c && c->controlId == UCF_LOCK_STATUS_BOX && message == WM_PAINT)
        UcfSummaryBuild(ctx, p, c);
    return 0;
}
