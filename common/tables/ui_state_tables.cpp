// Pictures of state controls and caption overrides of the pages.
#include "ctx_types.h"
#include "ui_state.h"

// Chooses the picture for a control's value and the replacement caption for a control from two
// small constant tables, each closed by a zero row. Picture lookups keep no state. Caption
// selection also records its result in the context's work area, where it stays until the next
// selection or clear.
struct StateImageRow {
    uint16_t control, value, picture, greyedPicture, extra;
};
static const StateImageRow kStateImages[] = {
    {2937, 13137, 7447, 7451, 0},
    {2937, 13138, 7446, 7450, 0},
    {2937, 13139, 7445, 7449, 0},
    {2937, 13140, 7448, 7452, 0},
    {0, 0, 0, 0, 0},
};

// Greying bits of a control's state.
#define UI_STATE_GREYED 0xCu

// The scan stops at value 0, not at control 0, so a row with value 0 would cut off the rows behind
// it.
static const StateImageRow *UiFindStateImage(uint16_t control, uint16_t value)
{
    for (const StateImageRow *r = kStateImages; r->value; r++)
        if (r->control == control && r->value == value)
            return r;
    return nullptr;
}

uint16_t UiGetStateImageId(uint16_t control, uint16_t value, uint32_t state)
{
    const StateImageRow *r = UiFindStateImage(control, value);
    if (!r)
        return 0;
    // Either bit of the mask is enough. Control 2937 with value 13137 gives 7447 for state 0 and
    // 7451 for state 4 or 8. A row without a greyed picture keeps its normal one.
    return (r->greyedPicture && (state & UI_STATE_GREYED)) ? r->greyedPicture : r->picture;
}

// A result of 0 can mean no row or a row whose extra is 0.
uint16_t UiGetStateImageExtra(uint16_t control, uint16_t value)
{
    const StateImageRow *r = UiFindStateImage(control, value);
    return r ? r->extra : 0;
}

// A marker rather than a caption number; it is stored and returned unchanged, so users of the
// result must test for it.
#define UI_CAPTION_BUILT_IN 0xFFFFu
struct CaptionOverrideRow {
    uint16_t control, caption;
};
static const CaptionOverrideRow kCaptionOverrides[] = {
    {2037, UI_CAPTION_BUILT_IN}, {2038, UI_CAPTION_BUILT_IN}, {2079, UI_CAPTION_BUILT_IN},
    {2080, UI_CAPTION_BUILT_IN}, {2096, UI_CAPTION_BUILT_IN}, {2097, UI_CAPTION_BUILT_IN},
    {2114, UI_CAPTION_BUILT_IN}, {2115, UI_CAPTION_BUILT_IN}, {2714, UI_CAPTION_BUILT_IN},
    {2715, UI_CAPTION_BUILT_IN}, {2003, 13187}, {2002, UI_CAPTION_BUILT_IN}, {2140, 13191},
    {2143, 13189}, {2144, 13190}, {2502, 13192}, {2503, 13193}, {2792, 13194}, {2802, 13195},
    {2803, 13196}, {2922, UI_CAPTION_BUILT_IN}, {2923, UI_CAPTION_BUILT_IN},
    {3114, UI_CAPTION_BUILT_IN}, {3115, UI_CAPTION_BUILT_IN}, {0, 0},
};

// Clears first, so a control without a row does not inherit the previous caption. Selecting 2003
// stores and returns 13187; selecting 2000 next leaves 0 stored and returns 0. Without a context
// or work area the caption is still returned but not recorded.
uint16_t UiSelectCaptionOverride(DriverContext *ctx, uint16_t control)
{
    UiClearCaptionOverride(ctx);
    for (const CaptionOverrideRow *r = kCaptionOverrides; r->control; r++) {
        if (r->control == control) {
            if (ctx && ctx->work)
                ctx->work->captionOverride = r->caption;
            return r->caption;
        }
    }
    return 0;
}

void UiClearCaptionOverride(DriverContext *ctx)
{
    if (ctx && ctx->work)
        ctx->work->captionOverride = 0;
}
