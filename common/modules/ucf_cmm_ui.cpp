// Colour-matching module, interface build: the colour controls bound to the adjusted object,
// the user entries added, deleted and chosen on their dialogs, the user quality sets of the
// print-quality tab and the density dialog's choice.
#include "ucf_cmm.h"
#include "ucf_cmm_qset.h"
#include "ucf_dialog.h"
#include "ucf_events.h"
#include "ctx.h"
#include "dlg_builtin.h"
#include "hook.h"
#include "itm_access.h"
#include "itm_getters.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "mdl_image.h"
#include "pst.h"
#include "res.h"
#include "rule.h"
#include "ucf_presets.h"
#include "ui_message.h"
#include <string.h>

#define UCF_CMM_EVENT_COLOR_CHANGED 36
#define UCF_CMM_PAGE_USER_QUALITY 1021
#define UCF_CMM_PAGE_BALANCE 1038
#define UCF_CMM_PAGE_ICM_MODE 4010
#define UCF_CMM_PAGE_ADD 4011
#define UCF_CMM_PAGE_MODIFY 4012
#define UCF_CMM_PAGE_IMAGE_FILE 4003
#define UCF_CMM_PAGE_QUALITY_TAB 1006
#define UCF_CMM_PAGE_SAVE_USER_SET 1033
#define UCF_CMM_PAGE_DENSITY 4024
#define UCF_CMM_CHOICE 2256
#define UCF_CMM_INTENT 2574
#define UCF_CMM_USER_MODE 2632
#define UCF_CMM_DENSITY_TYPE 3029
#define UCF_CMM_BROWSE 2826
#define UCF_CMM_USE_SET 2133
#define UCF_CMM_SET_LIST 2134
#define UCF_CMM_REGISTER 2136
#define UCF_CMM_SET_SLOT 2457
#define UCF_CMM_MSG_FULL 10079
#define UCF_CMM_MSG_NOT_A_PROFILE 10077
#define UCF_CMM_PAGE_ICM 1036        // IcmDialog: the entries' add, modify and delete buttons
#define UCF_CMM_DELETE 2754
#define UCF_CMM_ADD 2256             // IcmDialog's add button (the same ID is UserIcmModeDialog's choice)
#define UCF_CMM_EVENT_DIALOG_ACCEPTED 35
#define UCF_CMM_DIALOG_MODAL 0
#define UCF_CMM_CONFLICT_RESOLVED 32775
#define UCF_CMM_NEW_ENTRY_FLAG 0x10000000u
#define UCF_CMM_OPTION_BASE 565
#define UCF_CMM_VALUE_BASE 200
#define UCF_CMM_SET_PICTURE 6137    // picture and slot value of set 0
#define UCF_CMM_SET_PICTURE_GREY 6152 // greyed picture of set 0
#define UCF_CMM_SET_PICTURE_W 16    // size of the sets' pictures in pixels
#define UCF_CMM_SET_PICTURE_H 12

// Controls bound to the items of all objects or of the adjusted object's column.
struct UcfCmmObjectBindingRow {
    uint16_t page, control;
    uint16_t items[4];         // all objects, text, lines, images (0: the sample picture)
};
static const UcfCmmObjectBindingRow kBindings[] = {
    {1021, 2258, {ITEM_ndmDitherType, ITEM_wdmDitherTypeText, ITEM_wdmDitherTypeLine, ITEM_wdmDitherTypeImage}},
    {1021, 2256, {ITEM_ndmColorMatchingMode, ITEM_wdmColorMatchingText, ITEM_wdmColorMatchingLine,
                  ITEM_wdmColorMatchingImage}},
    {1021, 2260, {ITEM_ndmColorMode, ITEM_wdmColorModeText, ITEM_wdmColorModeLine, ITEM_wdmColorModeImage}},
    {1021, 2574, {ITEM_ndmICMIntent, ITEM_wdmICMIntentText, ITEM_wdmICMIntentLine, ITEM_wdmICMIntentImage}},
    {1021, 2820, {ITEM_ndmQualityFuncColorRevision, ITEM_wdmQualityFuncTextColorRevision,
                  ITEM_wdmQualityFuncLineColorRevision, ITEM_wdmQualityFuncImageColorRevision}},
    {1038, 2264, {ITEM_ndmBrightness, ITEM_wdmBrightnessText, ITEM_wdmBrightnessLine, ITEM_wdmBrightnessImage}},
    {1038, 2267, {ITEM_ndmContrast, ITEM_wdmContrastText, ITEM_wdmContrastLine, ITEM_wdmContrastImage}},
    {1038, 2270, {ITEM_ndmSaturation, ITEM_wdmSaturationText, ITEM_wdmSaturationLine, ITEM_wdmSaturationImage}},
    {1038, 2273, {ITEM_ndmColorBalanceR, ITEM_wdmColorBalanceRText, ITEM_wdmColorBalanceRLine,
                  ITEM_wdmColorBalanceRImage}},
    {1038, 2275, {ITEM_ndmColorBalanceG, ITEM_wdmColorBalanceGText, ITEM_wdmColorBalanceGLine,
                  ITEM_wdmColorBalanceGImage}},
    {1038, 2277, {ITEM_ndmColorBalanceB, ITEM_wdmColorBalanceBText, ITEM_wdmColorBalanceBLine,
                  ITEM_wdmColorBalanceBImage}},
    {1038, 2263, {ITEM_ndmBrightness, ITEM_wdmBrightnessText, ITEM_wdmBrightnessLine, ITEM_wdmBrightnessImage}},
    {1038, 2266, {ITEM_ndmContrast, ITEM_wdmContrastText, ITEM_wdmContrastLine, ITEM_wdmContrastImage}},
    {1038, 2269, {ITEM_ndmSaturation, ITEM_wdmSaturationText, ITEM_wdmSaturationLine, ITEM_wdmSaturationImage}},
    {1038, 2272, {ITEM_ndmColorBalanceR, ITEM_wdmColorBalanceRText, ITEM_wdmColorBalanceRLine,
                  ITEM_wdmColorBalanceRImage}},
    {1038, 2274, {ITEM_ndmColorBalanceG, ITEM_wdmColorBalanceGText, ITEM_wdmColorBalanceGLine,
                  ITEM_wdmColorBalanceGImage}},
    {1038, 2276, {ITEM_ndmColorBalanceB, ITEM_wdmColorBalanceBText, ITEM_wdmColorBalanceBLine,
                  ITEM_wdmColorBalanceBImage}},
    {1038, 2249, {0, 0, 0, 0}},
    {4010, 2256, {ITEM_ndmColorMatchingMode, ITEM_wdmColorMatchingText, ITEM_wdmColorMatchingLine,
                  ITEM_wdmColorMatchingImage}},
    {4010, 2574, {ITEM_ndmICMIntent, ITEM_wdmICMIntentText, ITEM_wdmICMIntentLine, ITEM_wdmICMIntentImage}},
    {0, 0, {0, 0, 0, 0}},
};

// The sample picture's six colour items by column (brightness, contrast, saturation, R, G, B).
static const uint16_t kSampleItems[4][6] = {
    {ITEM_ndmBrightness, ITEM_ndmContrast, ITEM_ndmSaturation, ITEM_ndmColorBalanceR, ITEM_ndmColorBalanceG,
     ITEM_ndmColorBalanceB},
    {970, 973, 976, 979, 982, 985},
    {971, 974, 977, 980, 983, 986},
    {972, 975, 978, 981, 984, 987},
};
// Its type data: the kind, two unused words, then the six items the painter reads.
#define UCF_CMM_SAMPLE_WORDS 9
#define UCF_CMM_SAMPLE_FIRST_ITEM 3
static uint16_t g_sampleData[4][UCF_CMM_SAMPLE_WORDS];

static void UcfCmmMarkChanged(ItemRecord *rec)
{
    if (rec)
        rec->marks = (rec->marks & ~ITM_MARK_A_MASK) | 1;
}

// The sample picture draws with the column's six items: a copy of its type data with them.
static void UcfCmmBindSample(ControlDescriptor *control, int column)
{
    if (!control->typeData || column < 0 || column > 3)
        return;
    uint16_t *copy = g_sampleData[column];
    if (control->typeData != copy)
        memcpy(copy, control->typeData, sizeof(g_sampleData[column]));
    for (int i = 0; i < 6; i++)
        copy[UCF_CMM_SAMPLE_FIRST_ITEM + i] = kSampleItems[column][i];
    control->typeData = copy;
}

// A control edits another item. Its value is read and stored through its keyword, so the keyword
// follows the item; the control lists the item's own options where the model describes the item,
// else keeps those it has (the per-object items choose among the same values as their column's).
static void UcfCmmBindControl(DriverContext *ctx, ControlDescriptor *control, ItemRecord *rec)
{
    control->item = rec;
    control->keywordId = (int16_t)rec->keywordId;
    if (ItemNode *node = RuleFindNodeForItem((uint32_t)rec->id, ctx))
        control->node = node;
}

static void UcfCmmBindColumn(DriverContext *ctx, int column)
{
    for (const UcfCmmObjectBindingRow *row = kBindings; row->control; row++) {
        PageDescriptor *page = ItmFindPage(ctx, row->page);
        ControlDescriptor *control = page ? ItmFindControl(ctx, page, row->control) : nullptr;
        if (!control)
            continue;
        if (row->items[0]) {
            ItemRecord *rec = ItmFindRecord(ctx, row->items[column]);
            if (rec)
                UcfCmmBindControl(ctx, control, rec);
        } else if (control->controlType == 2) {
            UcfCmmBindSample(control, column);
        }
        UcfCmmMarkChanged(control->item);
    }
}

// A choice of its page gets the value -1 and no selection.
static void UcfCmmClearChoice(DriverContext *ctx, uint16_t pageId, uint16_t id)
{
    PageDescriptor *page = ItmFindPage(ctx, pageId);
    ControlDescriptor *control = page ? ItmFindControl(ctx, page, id) : nullptr;
    if (!control)
        return;
    if (control->item)
        ItmSetControlValue(ctx, control, (ItmRaw)(uint32_t)-1);
    if (control->window)
        SendMessageW(control->window, CB_SETCURSEL, (WPARAM)-1, 0);
}

// The intent choice follows the colour-matching type and the adjusted object.
static void UcfCmmBindIntent(DriverContext *ctx)
{
    DlgRunBuiltInFunc(ctx, 100);
    if (ItmGetRaw(ctx, ITEM_ndmAdjustMode) == 0)
        return;
    uint16_t item;
    ItmRaw type = ItmGetRaw(ctx, ITEM_ndmICMType);
    if (type == 0) {
        item = ITEM_ndmICMIntent;
    } else if (type == 1 || type == 2) {
        ItmRaw object = ItmGetRaw(ctx, ITEM_ndmAdjustObject);
        if (object > 2)
            return;
        static const uint16_t kIntents[3] = {ITEM_wdmICMIntentText, ITEM_wdmICMIntentLine, ITEM_wdmICMIntentImage};
        item = kIntents[object];
    } else {
        return;
    }
    ItemRecord *rec = ItmFindRecord(ctx, item);
    static const uint16_t kIntentPages[] = {UCF_CMM_PAGE_USER_QUALITY, UCF_CMM_PAGE_ICM_MODE};
    for (uint16_t pageId : kIntentPages) {
        PageDescriptor *page = rec ? ItmFindPage(ctx, pageId) : nullptr;
        ControlDescriptor *control = page ? ItmFindControl(ctx, page, UCF_CMM_INTENT) : nullptr;
        if (control) {
            UcfCmmBindControl(ctx, control, rec);
            UcfCmmMarkChanged(rec);
        }
    }
}

// The values the colour-matching choice lists, in the model's order: the options the rules
// allow and the user entries the INI has (the first entry past the count ends the list).
#define UCF_CMM_CHOICE_VALUES 64
static int UcfCmmChoiceValues(DriverContext *ctx, const ControlDescriptor *control, uint16_t *values)
{
    const ItemNode *node = control->node ? control->node : RuleGetKeywordNode(ctx, (uint32_t)control->keywordId);
    int32_t count = UcfCmmGetCount(ctx), max = UcfCmmGetMax(ctx);
    int n = 0;
    for (const OptionRecord *o = node ? (const OptionRecord *)node->values : nullptr;
         o && n < UCF_CMM_CHOICE_VALUES; o = RuleGetNodeOptions(node, o)) {
        uint16_t value = (uint16_t)RuleGetNodeValue(node, o, nullptr);
        int user = value >= UCF_CMM_OPTION_BASE && value < UCF_CMM_OPTION_BASE + max;
        if (user && value - UCF_CMM_OPTION_BASE >= count)
            break;
        if (user || !RuleIsDisabled(node, value, ctx))
            values[n++] = value;
    }
    return n;
}

static ControlDescriptor *UcfCmmChoice(DriverContext *ctx)
{
    PageDescriptor *page = ItmFindPage(ctx, UCF_CMM_PAGE_ICM_MODE);
    return page ? ItmFindControl(ctx, page, UCF_CMM_CHOICE) : nullptr;
}

void UcfCmmSelectEntry(DriverContext *ctx, int32_t n)
{
    ControlDescriptor *control = UcfCmmChoice(ctx);
    if (!control || !control->item)
        return;
    if (n >= 0 && n < UcfCmmGetCount(ctx)) {
        ItmStoreRaw(ctx, control->item, (ItmRaw)(UCF_CMM_VALUE_BASE + n));
        return;
    }
    // The choice's first entry; without its window (the dialog is not open) the first value it
    // lists, so that no value is left naming an entry that is gone.
    LRESULT first = control->window ? SendMessageW(control->window, CB_GETITEMDATA, 0, 0) : CB_ERR;
    uint16_t values[UCF_CMM_CHOICE_VALUES];
    if (first == CB_ERR && UcfCmmChoiceValues(ctx, control, values) > 0)
        first = values[0];
    if (first != CB_ERR)
        ItmSetControlValue(ctx, control, (ItmRaw)(uint16_t)first);
}

static void UcfCmmRefreshCurrentPage(DriverContext *ctx, int forced)
{
    UcfDlgRefreshPage(ctx, UcfDlgCurrentPage(ctx), forced);
}

static void UcfCmmShowStoredSet(DriverContext *ctx)
{
    int32_t k = UcfCmmStoredSet(ctx);
    PageDescriptor *tab = ItmFindPage(ctx, UCF_CMM_PAGE_QUALITY_TAB);
    if (k < 0 || !tab)
        return;
    ControlDescriptor *list = ItmFindControl(ctx, tab, UCF_CMM_SET_LIST);
    if (list && list->window && SendMessageW(list->window, LB_GETCURSEL, 0, 0) != k)
        SendMessageW(list->window, LB_SETCURSEL, (WPARAM)k, 0);
    if (ItmGetRaw(ctx, ITEM_ndmUseUserMacro) == 1)
        PstLoadQualitySetAt(ctx, k);
    UcfDlgRefreshPage(ctx, tab, 0);
}

int UcfCmmOnBuiltInFunc(DriverContext *ctx, uint16_t function, void *)
{
    if (!ctx)
        return 0;
    switch (function) {
    case 100:
        UcfCmmClearChoice(ctx, UCF_CMM_PAGE_USER_QUALITY, UCF_CMM_USER_MODE);
        return 1;
    case 101: case 102: case 103:
        UcfCmmBindColumn(ctx, function - 100);
        return 1;
    case 107:
        UcfCmmBindColumn(ctx, 0);
        return 1;
    case 104: case 105: case 106:
        DlgRunBuiltInFunc(ctx, (uint16_t)(function - 3));
        DlgRunBuiltInFunc(ctx, 100);
        DlgRunBuiltInFunc(ctx, 110);
        return 1;
    case 108:
        DlgRunBuiltInFunc(ctx, 107);
        DlgRunBuiltInFunc(ctx, 100);
        DlgRunBuiltInFunc(ctx, 110);
        return 1;
    case 109: {
        ItmRaw object = ItmGetRaw(ctx, ITEM_ndmAdjustObject);
        if (object <= 2)
            DlgRunBuiltInFunc(ctx, (uint16_t)(104 + object));
        DlgRunBuiltInFunc(ctx, 110);
        return 1;
    }
    case 110:
        UcfCmmBindIntent(ctx);
        return 1;
    case 111: {
        int32_t n = UcfCmmGetCount(ctx);
        if (n < UcfCmmGetMax(ctx)) {
            UcfCmmSetCount(ctx, n + 1);
            UcfCmmStoreEntry(ctx, n);
        } else {
            UiWarn(ctx, GetActiveWindow(), UCF_CMM_MSG_FULL);
        }
        return 1;
    }
    case 112: {
        int32_t e = UcfCmmCurrentEntry(ctx);
        UcfCmmDeleteEntry(ctx, e);
        if (UcfCmmGetCount(ctx) <= e)
            UcfCmmSelectEntry(ctx, -1);
        UcfCmmRecordAdjustItem(ctx);
        HookBroadcastEvent(ctx, UCF_CMM_EVENT_COLOR_CHANGED, nullptr);
        UcfCmmRefreshCurrentPage(ctx, 1);
        return 1;
    }
    case 122:
        HookItemNotify(ctx, 113);
        UcfCmmRefreshCurrentPage(ctx, 1);
        return 1;
    case 123:
        HookItemNotify(ctx, 111);
        UcfCmmSelectEntry(ctx, UcfCmmGetCount(ctx) - 1);
        UcfCmmRefreshCurrentPage(ctx, 1);
        return 1;
    case 308:
        UcfCmmClearChoice(ctx, UCF_CMM_PAGE_DENSITY, UCF_CMM_DENSITY_TYPE);
        return 1;
    case 310:
        UcfCmmShowStoredSet(ctx);
        return 1;
    case 311: {
        int32_t k = ItmGetUserMacroIndex(ctx);
        if (k != -1)
            PstLoadQualityFileNameAt(ctx, k);
        return 1;
    }
    case 325: {
        int32_t k = UcfCmmStoredSet(ctx);
        if (ItmGetRaw(ctx, ITEM_ndmUseUserMacro) == 1 && k >= 0)
            PstSaveQualitySetAt(ctx, k);
        return 1;
    }
    default:
        return UcfCmmEntryBuiltInFunc(ctx, function);
    }
}

// ---- page logic ------------------------------------------------------------------------------

// The choice shows the user entries by their names.
static void UcfCmmFillChoice(DriverContext *ctx, ControlDescriptor *control)
{
    uint16_t values[UCF_CMM_CHOICE_VALUES];
    int n = UcfCmmChoiceValues(ctx, control, values), max = UcfCmmGetMax(ctx);
    wchar_t *text = ctx->work->scratch;
    if (control->window)
        SendMessageW(control->window, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < n && control->window; i++) {
        if (values[i] >= UCF_CMM_OPTION_BASE && values[i] < UCF_CMM_OPTION_BASE + max)
            UcfCmmReadEntryName(ctx, values[i] - UCF_CMM_OPTION_BASE, text, CTX_TEXT_CHARS);
        else
            ResLoadString(ctx, values[i], text, CTX_TEXT_CHARS, 1);
        LRESULT at = SendMessageW(control->window, CB_ADDSTRING, 0, (LPARAM)text);
        if (at >= 0)
            SendMessageW(control->window, CB_SETITEMDATA, (WPARAM)at, values[i]);
    }
    HookBroadcastEvent(ctx, UCF_CMM_EVENT_COLOR_CHANGED, nullptr);
    UcfCmmMarkChanged(control->item);
}

static void UcfCmmDrawSet(DriverContext *ctx, ControlDescriptor *control, const DRAWITEMSTRUCT *item, int)
{
    if (!item->itemData)
        return;
    RECT r = item->rcItem;
    UcfRowColours colours;
    int greyed = (control->state & 0xC) != 0;
    UcfDlgBeginRow(item->hDC, &r, greyed, (item->itemState & ODS_SELECTED) != 0, &colours);
    // The set's picture (its greyed twin on a greyed list), centred in a cell as wide as the row
    // is high and 10 pixels more.
    int high = r.bottom - r.top;
    RECT cell = {r.left, r.top, r.left + high + 10, r.bottom};
    if (item->itemID < UCF_CMM_SETS) {
        uint16_t picture = (uint16_t)((greyed ? UCF_CMM_SET_PICTURE_GREY : UCF_CMM_SET_PICTURE) + item->itemID);
        int x = (cell.right - cell.left - UCF_CMM_SET_PICTURE_W) / 2, y = (high - UCF_CMM_SET_PICTURE_H) / 2;
        UcfDlgDrawBitmap(ctx, nullptr, control, item->hDC, &cell, x > 0 ? x : 0, y > 0 ? y : 0, picture);
    }
    // The set's name, read inside a snapshot from the set the entry's key names.
    wchar_t key[64] = L"", name[CTX_TEXT_CHARS] = L"";
    ResLoadString(ctx, (uint32_t)item->itemData, key, 64, 1);
    CtxPushUndo(ctx);
    PageDescriptor *sheet = ItmFindPage(ctx, UCF_CMM_PAGE_USER_QUALITY);
    ControlDescriptor *nameEdit = sheet ? ItmFindControl(ctx, sheet, 2281) : nullptr;
    if (PstLoadQualitySet(ctx, key) && nameEdit && nameEdit->item && ITM_SIZE(nameEdit->item->storage) < CTX_TEXT_CHARS)
        ItmGetText(ctx, nameEdit->item, name);
    CtxPopUndo(ctx, 1);
    RECT text = {cell.right, r.top, r.right, r.bottom};
    UcfDlgDrawCellText(item->hDC, text.left, &text, name, (int)wcslen(name));
    UcfDlgEndRow(item->hDC, &colours);
}

static LRESULT UcfCmmUserQualityControl(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control,
                                        UINT message, WPARAM wParam, LPARAM lParam)
{
    if (UcfCmmQualityTabTranslate(ctx, page, control, message, wParam))
        return 1;
    // The check box, the set list (a plain or a picture list) and the register button; other
    // controls may carry these IDs.
    int16_t type = control->controlId == UCF_CMM_USE_SET ? 22 : control->controlId == UCF_CMM_SET_LIST ? 42 : 21;
    if (control->controlType != type && !(type == 42 && control->controlType == 47))
        return 0;
    switch (control->controlId) {
    case UCF_CMM_USE_SET: {
        if (message != WM_COMMAND || !control->window)
            return 0;
        int checked = SendMessageW(control->window, BM_GETCHECK, 0, 0) == BST_CHECKED;
        if ((ItmGetControlValue(ctx, control) != 0) == checked)
            return 0;
        if (checked) {
            ControlDescriptor *list = ItmFindControl(ctx, page, UCF_CMM_SET_LIST);
            LRESULT sel = list && list->window ? SendMessageW(list->window, LB_GETCURSEL, 0, 0) : LB_ERR;
            // The set in use is the one the list shows, whatever number its file was saved with.
            if (sel >= 0 && PstLoadQualitySetAt(ctx, (int)sel))
                UcfCmmStoreSet(ctx, (int32_t)sel);
        } else {
            uint16_t mode = UcfCmmPrintModeButton(ctx);
            ControlDescriptor *radio = (mode == 2126 || mode == 2127 || mode == 2128)
                                           ? ItmFindControl(ctx, page, (uint16_t)mode) : nullptr;
            if (radio)
                UcfDlgRunValueActions(ctx, page, radio->node, radio->builtInFunc);
        }
        UcfDlgRunCommand(ctx, page, control, wParam, lParam);
        HookBroadcastEvent(ctx, UCF_CMM_EVENT_COLOR_CHANGED, nullptr);
        return 1;
    }
    case UCF_CMM_SET_LIST:
        if (message == WM_DRAWITEM)
            return UcfDlgDrawListItem(ctx, control, lParam, UcfCmmDrawSet, 0);
        if (message == WM_COMMAND && HIWORD(wParam) == LBN_SELCHANGE && control->window) {
            LRESULT sel = SendMessageW(control->window, LB_GETCURSEL, 0, 0);
            if (sel < 0)
                return 1;
            PstLoadQualitySetAt(ctx, (int)sel);
            uint32_t value = (uint32_t)SendMessageW(control->window, LB_GETITEMDATA, (WPARAM)sel, 0);
            UcfCmmStoreSet(ctx, (int32_t)sel);
            UcfDlgApplyValue(ctx, page, control, value, 0);
            UcfDlgRunValueActions(ctx, page, control->node, control->builtInFunc);
            HookBroadcastEvent(ctx, UCF_CMM_EVENT_COLOR_CHANGED, nullptr);
            return 1;
        }
        return 0;
    case UCF_CMM_REGISTER: {
        if (message != WM_COMMAND)
            return 0;
        ControlDescriptor *list = ItmFindControl(ctx, page, UCF_CMM_SET_LIST);
        LRESULT sel = list && list->window ? SendMessageW(list->window, LB_GETCURSEL, 0, 0) : LB_ERR;
        if (sel < 0)
            return 1;
        // A row without a set leaves the settings as they are and offers no name.
        ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmUserSetName), L"");
        PstLoadQualitySetAt(ctx, (int)sel);
        // The dialog offers the chosen row's slot first.
        ControlDescriptor *slot = ItmFindControl(ctx, ItmFindPage(ctx, UCF_CMM_PAGE_SAVE_USER_SET), UCF_CMM_SET_SLOT);
        if (slot && sel < UCF_CMM_SETS)
            ItmSetControlValue(ctx, slot, (ItmRaw)(UCF_CMM_SET_PICTURE + sel));
        ctx->work->dialogAccepted = 0;
        UcfDlgRunCommand(ctx, page, control, wParam, lParam);
        if (ctx->work->dialogAccepted != 1)
            return 1;
        DlgRunBuiltInFunc(ctx, 1);
        int32_t k = slot ? (int32_t)ItmGetControlValue(ctx, slot) - UCF_CMM_SET_PICTURE : -1;
        if (k < 0 || k >= UCF_CMM_SETS)
            return 1;
        UcfCmmStoreSet(ctx, k);
        // A slot without a set gets a settings file of its own before the save.
        if (PstEnsureQualityFileName(ctx, k))
            PstSaveQualitySetAt(ctx, k);
        if (list->window) {
            if (SendMessageW(list->window, LB_GETCURSEL, 0, 0) != k)
                SendMessageW(list->window, LB_SETCURSEL, (WPARAM)k, 0);
            InvalidateRect(list->window, nullptr, FALSE);
        }
        UcfDlgMarkSheetChanged(page);
        return 1;
    }
    default:
        return 0;
    }
}

// The name and path edits of an open profile dialog show the entry being edited (edits bound
// to a text item are shown by their control type).
static void UcfCmmShowFields(DriverContext *ctx, PageDescriptor *page)
{
    static const uint16_t kFields[] = {UCF_CMM_FIELD_NAME, UCF_CMM_FIELD_PATH};
    wchar_t text[UCF_CMM_NAME_CHARS];
    for (uint16_t field : kFields) {
        HWND edit = page->window ? GetDlgItem(page->window, field) : nullptr;
        if (edit && UcfCmmGetEditText(ctx, field, 0, text, UCF_CMM_NAME_CHARS))
            SetWindowTextW(edit, text);
    }
}

// What an edit of the dialog shows becomes the entry's text. The path is limited to what the INI
// entry keeps.
static void UcfCmmTakeField(DriverContext *ctx, PageDescriptor *page, uint16_t field)
{
    HWND edit = page->window ? GetDlgItem(page->window, field) : nullptr;
    ControlDescriptor *control = ItmFindControl(ctx, page, field);
    if (!edit || (control && control->item))
        return;
    wchar_t text[UCF_CMM_NAME_CHARS];
    GetWindowTextW(edit, text, UCF_CMM_NAME_CHARS);
    UcfCmmSetEditText(ctx, field, 0, text);
}

static void UcfCmmLimitFields(PageDescriptor *page)
{
    if (!page->window)
        return;
    SendDlgItemMessageW(page->window, UCF_CMM_FIELD_NAME, EM_LIMITTEXT, UCF_CMM_NAME_CHARS - 1, 0);
    SendDlgItemMessageW(page->window, UCF_CMM_FIELD_PATH, EM_LIMITTEXT, UCF_CMM_PATH_CHARS - 1, 0);
}

// OK keeps the dialog open, with its message, while the path names no profile for this printer.
static int UcfCmmRefuseProfile(DriverContext *ctx, PageDescriptor *page)
{
    UcfCmmTakeField(ctx, page, UCF_CMM_FIELD_NAME);
    UcfCmmTakeField(ctx, page, UCF_CMM_FIELD_PATH);
    wchar_t path[UCF_CMM_NAME_CHARS];
    UcfCmmGetEditText(ctx, UCF_CMM_FIELD_PATH, 0, path, UCF_CMM_NAME_CHARS);
    if (UcfCmmIsValidProfile(path))
        return 0;
    UiWarn(ctx, page->window, UCF_CMM_MSG_NOT_A_PROFILE);
    HWND edit = page->window ? GetDlgItem(page->window, UCF_CMM_FIELD_PATH) : nullptr;
    if (edit)
        SetFocus(edit);
    return 1;
}

// The browse button asks for a colour profile in the image file dialog; the path picked goes
// into the path field.
static void UcfCmmBrowse(DriverContext *ctx, PageDescriptor *page)
{
    PageDescriptor *files = ItmFindPage(ctx, UCF_CMM_PAGE_IMAGE_FILE);
    if (!files)
        return;
    int32_t accepted = ctx->work->dialogAccepted;
    uint32_t flags = files->flags;
    files->flags = 0x4400;
    UcfPresetSetPickedPath(ctx, L"");
    UcfDlgOpenDialog(ctx, UCF_CMM_DIALOG_MODAL, UCF_CMM_PAGE_IMAGE_FILE, page->window);
    files->flags = flags;
    const wchar_t *picked = UcfPresetGetPickedPath(ctx);
    if (ctx->work->dialogAccepted == 1 && picked && picked[0]) {
        UcfCmmSetEditText(ctx, UCF_CMM_FIELD_PATH, 0, picked);
        UcfCmmShowFields(ctx, page);
    }
    ctx->work->dialogAccepted = accepted;
}

static LRESULT UcfCmmProfileDialog(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control,
                                   UINT message, WPARAM wParam, LPARAM)
{
    if (!control) {
        // A new entry starts empty; the modify dialog shows the entry the choice selects.
        int fresh = (ItmGetChangeFlags(ctx) & UCF_CMM_NEW_ENTRY_FLAG) != 0;
        if (fresh) {
            UcfCmmLoadEntry(ctx, -1);
            ItmClearChangeFlags(ctx, UCF_CMM_NEW_ENTRY_FLAG);
        }
        if (message == WM_INITDIALOG) {
            if (!fresh && page->pageId == UCF_CMM_PAGE_MODIFY)
                UcfCmmLoadEntry(ctx, UcfCmmCurrentEntry(ctx));
            UcfCmmLimitFields(page);
            UcfCmmShowFields(ctx, page);
        } else if (message == WM_COMMAND && (LOWORD(wParam) == UCF_CMM_FIELD_NAME ||
                                             LOWORD(wParam) == UCF_CMM_FIELD_PATH) && HIWORD(wParam) == EN_CHANGE) {
            UcfCmmTakeField(ctx, page, LOWORD(wParam));
        } else if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
            return UcfCmmRefuseProfile(ctx, page);
        }
        return 0;
    }
    if (control->controlId != UCF_CMM_BROWSE || message != WM_COMMAND)
        return 0;
    UcfCmmBrowse(ctx, page);
    return 1;
}

// An accepted profile dialog adds its entry (the add dialog) or stores it into the entry the
// choice selects (the modify dialog).
int UcfCmmOnEventUi(DriverContext *ctx, int event, void *data, void *privateData)
{
    if (event != UCF_CMM_EVENT_DIALOG_ACCEPTED)
        return UcfCmmOnEvent(ctx, event, data, privateData);
    const PageDescriptor *page = data ? *(const PageDescriptor *const *)data : nullptr;
    if (page && page->pageId == UCF_CMM_PAGE_ADD)
        DlgRunBuiltInFunc(ctx, 123);
    else if (page && page->pageId == UCF_CMM_PAGE_MODIFY)
        DlgRunBuiltInFunc(ctx, 122);
    return 0; // the other modules hear it too
}

LRESULT UcfCmmOnControlMessage(DriverContext *ctx, void *pageArg, void *controlArg, UINT message, WPARAM wParam,
                               LPARAM lParam, void *)
{
    PageDescriptor *page = (PageDescriptor *)pageArg;
    ControlDescriptor *control = (ControlDescriptor *)controlArg;
    if (!ctx || !ctx->work)
        return 0;
    if (message == UCF_CMM_CONFLICT_RESOLVED && page) {
        uint16_t focus = page->pageId == UCF_CMM_PAGE_USER_QUALITY ? 2281
                         : page->pageId == UCF_CMM_PAGE_SAVE_USER_SET ? 2455 : 0;
        ControlDescriptor *edit = focus ? ItmFindControl(ctx, page, focus) : nullptr;
        if (edit && edit->window)
            SetFocus(edit->window);
        return 1;
    }
    if (!page) {
        MEASUREITEMSTRUCT *measure = (MEASUREITEMSTRUCT *)lParam;
        if (message == WM_MEASUREITEM && measure && measure->CtlID == UCF_CMM_SET_LIST) {
            measure->itemHeight *= 2;
            return 1;
        }
        return 0;
    }
    if (message == WM_COMMAND && control && LOWORD(wParam) != control->controlId)
        return 0;
    switch (page->pageId) {
    case UCF_CMM_PAGE_QUALITY_TAB:
        return control ? UcfCmmUserQualityControl(ctx, page, control, message, wParam, lParam) : 0;
    case UCF_CMM_PAGE_USER_QUALITY:
    case UCF_CMM_PAGE_BALANCE:
        // The own sheet may open on either page: each binds the colour controls to the adjusted
        // object before its controls show their values.
        if (!control && message == WM_INITDIALOG) {
            ItmRaw mode = ItmGetRaw(ctx, ITEM_ndmAdjustMode), object = ItmGetRaw(ctx, ITEM_ndmAdjustObject);
            if (mode == 0)
                DlgRunBuiltInFunc(ctx, 108);
            else if (mode == 1 && object <= 2)
                DlgRunBuiltInFunc(ctx, (uint16_t)(104 + object));
        }
        return 0;
    case UCF_CMM_PAGE_ICM_MODE:
        if (!control || control->controlId != UCF_CMM_CHOICE)
            return 0;
        if (message == WM_INITDIALOG) {
            if (control->item) {
                UcfCmmFillChoice(ctx, control);
                UcfDlgUpdateControl(ctx, page, control);
            }
            return 1;
        }
        if (message == WM_COMMAND) {
            UcfDlgRunCommand(ctx, page, control, wParam, lParam);
            UcfCmmLoadEntry(ctx, UcfCmmCurrentEntry(ctx));
            return 1;
        }
        return 0;
    case UCF_CMM_PAGE_ICM:
        if (!control || message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
            return 0;
        // The delete button removes the entry the colour-matching choice selects.
        if (control->controlId == UCF_CMM_DELETE) {
            DlgRunBuiltInFunc(ctx, 112);
            return 1;
        }
        // A full list is told before the add dialog opens, so nothing typed there is lost.
        if (control->controlId == UCF_CMM_ADD && control->controlType == 21 &&
            UcfCmmGetCount(ctx) >= UcfCmmGetMax(ctx)) {
            UiWarn(ctx, page->window, UCF_CMM_MSG_FULL);
            return 1;
        }
        return 0;
    case UCF_CMM_PAGE_ADD:
    case UCF_CMM_PAGE_MODIFY:
        return UcfCmmProfileDialog(ctx, page, control, message, wParam, lParam);
    case UCF_CMM_PAGE_DENSITY:
        if (!control && message == WM_INITDIALOG)
            DlgRunBuiltInFunc(ctx, 308);
        return 0;
    default:
        return 0;
    }
}
