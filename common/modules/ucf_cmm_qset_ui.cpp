// Print-quality tab, interface build: the print-mode radio buttons' IDs stand for the values of
// ndmPrintMacro, which the dictionary names otherwise, so the buttons are shown and stored here;
// the user quality sets are stored as 32 + k, the value of the set list's row k.
#include "ucf_cmm_qset.h"
#include "ucf_dialog.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"

struct UcfCmmPrintModeRow {
    uint16_t button;
    uint8_t raw;  // stored ndmPrintMacro
};
static const UcfCmmPrintModeRow kPrintModes[] = {
    {2122, 0},  // automatic
    {2126, 1},  // photo
    {2127, 2},  // text
    {2128, 3},  // CAD
    {0, 0},
};

int32_t UcfCmmStoredSet(DriverContext *ctx)
{
    int16_t value = (int16_t)ItmGetRaw(ctx, ITEM_ndmUserPrintMacro);
    return value >= UCF_CMM_SET_FIRST_VALUE && value < UCF_CMM_SET_FIRST_VALUE + UCF_CMM_SETS
               ? value - UCF_CMM_SET_FIRST_VALUE
               : -1;
}

int UcfCmmStoreSet(DriverContext *ctx, int32_t k)
{
    if (k < 0 || k >= UCF_CMM_SETS)
        return 0;
    ItmSetRaw(ctx, ITEM_ndmUserPrintMacro, (ItmRaw)(UCF_CMM_SET_FIRST_VALUE + k));
    return 1;
}

uint16_t UcfCmmPrintModeButton(DriverContext *ctx)
{
    ItmRaw raw = ItmGetRaw(ctx, ITEM_ndmPrintMacro);
    for (const UcfCmmPrintModeRow *row = kPrintModes; row->button; row++)
        if (row->raw == raw)
            return row->button;
    return 0;
}

static const UcfCmmPrintModeRow *UcfCmmPrintModeRowOf(uint16_t button)
{
    for (const UcfCmmPrintModeRow *row = kPrintModes; row->button; row++)
        if (row->button == button)
            return row;
    return nullptr;
}

LRESULT UcfCmmQualityTabTranslate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control,
                                  UINT message, WPARAM wParam)
{
    const UcfCmmPrintModeRow *row = control->controlType == 41 ? UcfCmmPrintModeRowOf(control->controlId) : nullptr;
    if (!row)
        return 0;
    if (message == WM_PAINT) {
        UINT want = UcfCmmPrintModeButton(ctx) == row->button ? BST_CHECKED : BST_UNCHECKED;
        if (page->window && IsDlgButtonChecked(page->window, row->button) != want)
            CheckDlgButton(page->window, row->button, want);
        // The framework's update stops here; the button's own paint goes on to the button.
        return !UcfDlgIsOwnPaint(ctx, control);
    }
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
        return 0;
    if (ItmGetRaw(ctx, ITEM_ndmPrintMacro) != row->raw) {
        ItmSetRaw(ctx, ITEM_ndmPrintMacro, row->raw);
        UcfDlgApplyValue(ctx, page, control, row->button, 0);
        UcfDlgMarkSheetChanged(page);
    }
    UcfDlgRefreshPage(ctx, page, 0);
    return 1;
}
