// Picture hot spots of the printer pictures: the second way to choose the paper source and the
// output tray. The tables' values are device-mode tray values; the tray combos carry the
// model's option values, so a hot spot counts only for a tray its combo offers now.
#include "ctl_hotspot.h"
#include "ctl.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "sys.h"
#include <prsht.h>

#define CTL_ID_SOURCE_COMBO 2007
#define CTL_ID_OUTPUT_COMBO 2066
// The optional feature of the setting locks.
#define CTL_FEATURE_LOCKS 2

// The two trays a picture chooses, in the order the hover rule tries them.
struct CtlHotSpotTray {
    uint16_t comboId;
    uint16_t item;
    const HitAreaRow *(*table)(uint32_t model);
};
static const CtlHotSpotTray kSourceTray = {CTL_ID_SOURCE_COMBO, ITEM_dmDefaultSource, ItmGetSourceHitAreas};
static const CtlHotSpotTray kOutputTray = {CTL_ID_OUTPUT_COMBO, ITEM_ndmOutputTrayID, ItmGetOutputHitAreas};

int CtlHasHotSpots(const ControlDescriptor *control)
{
    return control && control->controlType == 2 &&
           (control->controlId == CTL_ID_HOTSPOT_PICTURE || control->controlId == CTL_ID_HOTSPOT_PICTURE_RIGHT);
}

const HitAreaRow *CtlHitTestHotSpots(DriverContext *ctx, RECT *out, POINT point, const HitAreaRow *table)
{
    for (const HitAreaRow *row = table; ctx && row && row->value; row++) {
        if (row->gateItem && ItmGetValue(ctx, row->gateItem) != 1)
            continue;
        if (row->secondGateItem && (int32_t)ItmGetValue(ctx, row->secondGateItem) != row->secondGateValue)
            continue;
        RECT r = row->rect;
        for (const HitAreaShift *s = row->shifts; s && s->item; s++) {
            if (ItmGetValue(ctx, s->item) == 1)
                OffsetRect(&r, s->dx, s->dy);
        }
        // x measured from a right edge is zero or negative: the horizontal test is mirrored.
        int inX = point.x >= 0 ? (r.left <= point.x && point.x < r.right) : (r.right <= point.x && point.x < r.left);
        if (inX && r.top <= point.y && point.y < r.bottom) {
            if (out)
                *out = r;
            return row;
        }
    }
    return nullptr;
}

// The pointer relative to the picture: from its left edge (or right edge) and its top edge.
static int CtlHotSpotOrigin(const ControlDescriptor *picture, RECT *window, POINT *origin)
{
    if (!picture->window || !GetWindowRect(picture->window, window))
        return 0;
    origin->x = picture->controlId == CTL_ID_HOTSPOT_PICTURE_RIGHT ? window->right : window->left;
    origin->y = window->top;
    return 1;
}

static int CtlComboOffers(HWND combo, uint32_t value)
{
    LRESULT count = combo ? SendMessageW(combo, CB_GETCOUNT, 0, 0) : 0;
    for (LRESULT i = 0; i < count; i++)
        if ((uint32_t)SendMessageW(combo, CB_GETITEMDATA, (WPARAM)i, 0) == value)
            return 1;
    return 0;
}

// The tray of the hot spot under the picture-relative point, as the value of the tray's combo.
// 0 when the combo is missing or greyed, nothing is hit, or the combo does not offer the tray.
static int CtlHotSpotFind(DriverContext *ctx, PageDescriptor *page, const CtlHotSpotTray *tray, POINT p, RECT *spot,
                          uint32_t *value)
{
    ControlDescriptor *combo = ItmFindControl(ctx, page, tray->comboId);
    if (!combo || ((combo->state >> 2) & 3) != 0)
        return 0;
    const HitAreaRow *row = CtlHitTestHotSpots(ctx, spot, p, tray->table(0));
    ItemRecord *rec = combo->item ? combo->item : ItmFindRecord(ctx, tray->item);
    if (!row || !rec || !ItmIsRawListed(ctx, rec, row->value))
        return 0;
    *value = (uint32_t)ItmRawToValue(ctx, rec, row->value);
    return CtlComboOffers(combo->window, *value);
}

int CtlHotSpotHover(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *picture, POINT screen,
                    POINT *corner)
{
    picture->tooltipId = 0;
    RECT window, spot;
    POINT origin;
    if (!ctx || !page || !CtlHotSpotOrigin(picture, &window, &origin))
        return 0;
    POINT p = {screen.x - origin.x, screen.y - origin.y};
    uint32_t value = 0;
    if (!CtlHotSpotFind(ctx, page, &kSourceTray, p, &spot, &value) &&
        !CtlHotSpotFind(ctx, page, &kOutputTray, p, &spot, &value))
        return 0;
    // The tray's option value is also the ID of its text.
    picture->tooltipId = (uint16_t)value;
    if (corner) {
        corner->x = origin.x + (picture->controlId == CTL_ID_HOTSPOT_PICTURE_RIGHT ? spot.left : spot.right);
        corner->y = origin.y + spot.top;
    }
    return 1;
}

// Selects the tray in its combo as a user's choice would, and marks the sheet changed.
static void CtlHotSpotSelect(DriverContext *ctx, PageDescriptor *page, uint16_t comboId, uint32_t value)
{
    CtlComboSelectByData(ctx, page, comboId, value);
    if (page->window) {
        PostMessageW(page->window, WM_PAINT, 0, 0);
        SendMessageW(GetParent(page->window), PSM_CHANGED, (WPARAM)page->window, 0);
    }
}

int CtlHotSpotClick(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *picture, POINT client)
{
    RECT window, spot;
    POINT origin;
    if (!ctx || !page || !picture->window || !CtlHotSpotOrigin(picture, &window, &origin))
        return 0;
    POINT screen = client;
    ClientToScreen(picture->window, &screen);
    POINT p = {screen.x - origin.x, screen.y - origin.y};
    uint32_t value = 0;
    if (CtlHotSpotFind(ctx, page, &kSourceTray, p, &spot, &value)) {
        // A locked tray: a hot spot of another tray selects nothing, not even an output tray.
        if (SysIsModuleFeatureEnabled(ctx, CTL_FEATURE_LOCKS, 0) && ItmGetValue(ctx, ITEM_ndmLock000InfoBitTray) != 0) {
            ItemRecord *rec = ItmFindRecord(ctx, ITEM_dmDefaultSource);
            uint32_t locked = (uint32_t)ItmRawToValue(ctx, rec, ItmGetRaw(ctx, ITEM_wdmLock001Info));
            if (value != locked)
                return 0;
        }
        CtlHotSpotSelect(ctx, page, CTL_ID_SOURCE_COMBO, value);
    }
    if (CtlHotSpotFind(ctx, page, &kOutputTray, p, &spot, &value))
        CtlHotSpotSelect(ctx, page, CTL_ID_OUTPUT_COMBO, value);
    return 1;
}
