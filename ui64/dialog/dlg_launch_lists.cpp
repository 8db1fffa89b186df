// The lists of open pages initialised again after a dialog changed what they offer (trays,
// paper sizes, output trays, stamps, presets).
#include "dlg_launch.h"
#include "ctl.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_getters.h"
#include "itm_names.h"
#include "pst.h"

// Runs the initialisation of chosen controls again on pages that have a window, so their lists
// follow changed settings. Fixed page and control tables feed one walker, which skips whatever is
// not open; a refresh may therefore be called at any time. The stamp and preset refreshes work on
// the control first: one empties the combo, the other corrects a selection past the end.
#define DLG_PRESET_BASE 119
#define DLG_STAMP_LIST 2089
#define DLG_PAGE_EDIT 1003

// Stores the page through the last parameter even when it returns null. The page procedure clears
// a page's window on closing, which is what marks the page as not open here.
static ControlDescriptor *DlgOpenControl(DriverContext *ctx, uint16_t pageId, uint16_t controlId, PageDescriptor **page)
{
    *page = ItmFindPage(ctx, pageId);
    if (!*page || !(*page)->window)
        return nullptr;
    return ItmFindControl(ctx, *page, controlId);
}

void DlgReinitControls(DriverContext *ctx, const DlgControlPair *pairs)
{
    if (!ctx || !ctx->pages || !pairs)
        return;
    for (const DlgControlPair *pair = pairs; pair->pageId; pair++) {
        PageDescriptor *page;
        ControlDescriptor *control = DlgOpenControl(ctx, pair->pageId, pair->controlId, &page);
        if (control)
            CtlInitControl(ctx, page, control);
    }
}

static const DlgControlPair kTrayControls[] = {{1001, 2007}, {1002, 2007}, {0, 0}};
static const DlgControlPair kPaperSizeControls[] = {{1001, 2017}, {1001, 2023}, {1002, 2017}, {1002, 2053}, {0, 0}};
static const DlgControlPair kOutputTrayControls[] = {{1001, 2011}, {1002, 2066}, {0, 0}};
static const DlgControlPair kEditTabLists[] = {{1003, 2085}, {1003, 2087}, {0, 0}};
// The preset list of the maintenance dialog and of PresetTab come first: their selection is
// put back on the first preset when it points past the list.
static const DlgControlPair kPresetControls[] = {
    {1007, 2139}, {1001, 2001}, {1002, 2036}, {1002, 2388}, {1003, 2078}, {1003, 2389},
    {1004, 2095}, {1004, 2390}, {4016, 2921}, {4016, 2924}, {4030, 3112}, {4030, 3113},
    {1005, 2109}, {1005, 2391}, {1042, 2713}, {1042, 2733}, {0, 0}};
#define DLG_PRESET_LISTS_CHECKED 2

void DlgRefreshTrayControls(DriverContext *ctx) { DlgReinitControls(ctx, kTrayControls); }
void DlgRefreshPaperSizeControls(DriverContext *ctx) { DlgReinitControls(ctx, kPaperSizeControls); }
void DlgRefreshOutputTrayControls(DriverContext *ctx) { DlgReinitControls(ctx, kOutputTrayControls); }
void DlgRefreshEditTabLists(DriverContext *ctx) { DlgReinitControls(ctx, kEditTabLists); }

void DlgRefreshStampList(DriverContext *ctx)
{
    // Nothing is rebuilt while the active watermark id is -1.
    if (!ctx || !ctx->pages || ItmGetActiveWatermarkId(ctx) == -1)
        return;
    PageDescriptor *page;
    ControlDescriptor *control = DlgOpenControl(ctx, DLG_PAGE_EDIT, DLG_STAMP_LIST, &page);
    if (!control)
        return;
    // The old entries go first, so none of them can remain beside those of the new initialisation.
    if (control->window)
        SendMessageW(control->window, CB_RESETCONTENT, 0, 0);
    CtlInitControl(ctx, page, control);
}

void DlgRefreshPresetControls(DriverContext *ctx)
{
    if (!ctx || !ctx->pages)
        return;
    // The count is read once, before any list is touched, and both checks use it.
    int count = PstGetPresetCount(ctx);
    for (int i = 0; i < DLG_PRESET_LISTS_CHECKED; i++) {
        PageDescriptor *page;
        ControlDescriptor *control = DlgOpenControl(ctx, kPresetControls[i].pageId, kPresetControls[i].controlId, &page);
        // Values start at 119: with 5 presets 119 to 123 are valid, and 124 gives 5 >= 5 and goes
        // back to 119. The signed subtraction keeps a value below 119 negative, so it is left
        // alone.
        if (control && control->item && (int64_t)ItmGetControlValue(ctx, control) - DLG_PRESET_BASE >= count)
            ItmSetControlValue(ctx, control, DLG_PRESET_BASE);
    }
    // Runs after the correction, so the lists are initialised with a selection that exists.
    DlgReinitControls(ctx, kPresetControls);
}
