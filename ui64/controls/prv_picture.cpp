// The painter of picture controls: the picture of each allowed option (or of the selected one)
// layered off-screen, with the colour parameters of the control's items, the modules' overlay
// on the page pictures, and one copy to the screen or the caller's DC.
#include "prv_draw.h"
#include "ctl.h"
#include "ctl_button.h"
#include "ctx_types.h"
#include "hook.h"
#include "itm_access.h"
#include "mdl_image.h"
#include "rule.h"

// Layers the pictures of one control's options in an off-screen surface and copies the finished
// result out in one step. PrvDrawPictureControl passes its settings to PrvDrawPicture partly
// through the shared work area: the paint DC, six colour parameters, the back colour and the
// pending palette mark. They have to be set before a picture is drawn and are put back before the
// function returns. The surface is reset before the first picture and flushed after the last
// event, and in between modules may supply a colour value or draw on the result.
#define PRV_EVENT_DRAW_OVERLAY 7
#define PRV_EVENT_PICTURE_DRAWN 29
#define PRV_EVENT_PICTURE_OF_VALUE 56
#define PRV_DATA_COLOUR_ITEMS 1
#define PRV_DATA_PREVIEW 8
#define PRV_NO_ANSWER 0xFFFF

// Type data kind 1: the six items whose values adjust the colours of the pictures.
struct PrvDataColourItems {
    // Has to stay the first word, because CtlGetTypeData compares exactly this word with the kind
    // asked for.
    uint16_t kind;
    uint16_t unused[2];
    uint16_t items[6];
};
struct PrvPictureOfValueEvent {
    void *control;
    int64_t value;
    int64_t answer;
};
struct PrvDrawOverlayEvent {
    void *control;
    int64_t width;
    int64_t height;
    HDC dc;
    RECT *area;
    // Zero-based row in the placement table; 0 also stands for a value that has no row.
    int64_t placementRow;
};
struct PrvPictureDrawnEvent {
    void *control;
    RECT *area;
    int64_t answer;
};

// The page pictures a module draws its overlay on: upright, then across.
static const uint16_t kUpright[] = {6001, 6004, 6005, 6008, 6009, 6011, 6013, 6016, 6017, 6019, 6021,
                                    6023, 6025, 6027, 6029, 6031, 6033, 6037, 6040, 6043, 6046, 7414};
static const uint16_t kAcross[] = {6002, 6003, 6006, 6007, 6010, 6012, 6014, 6015, 6018, 6020, 6022, 6024, 6026,
                                   6028, 6030, 6032, 6034, 6035, 6036, 6038, 6039, 6041, 6042, 6044, 6045, 7415};

static int PrvInList(const uint16_t *list, size_t count, uint16_t value)
{
    for (size_t i = 0; i < count; i++)
        if (list[i] == value)
            return 1;
    return 0;
}

static int64_t PrvPlacementIndex(uint16_t element)
{
    int64_t i = 0;
    for (const PicturePlacementRow *row = PrvGetPlacementTable(); row && row->element; row++, i++)
        if (row->element == element)
            return i;
    return 0;
}

// With a target the pictures go to that DC at rect, otherwise to the control's window. The early
// return comes before any shared state is changed.
void PrvDrawPictureControl(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, HDC target,
                           const RECT *rect)
{
    if (!ctx || !ctx->work || !control || !control->node || !control->node->values)
        return;
    WorkArea *w = ctx->work;
    COLORREF savedBack = w->pictureBackColour;
    const ItemNode *node = control->node;
    int pickOne = (node->type & MDL_TYPE_MASK) == MDL_TYPE_PICKONE;
    uint16_t selected = 0;
    int haveSelected = CtlPictureSelectedValue(ctx, control, &selected);
    uint32_t flags = 0;
    if (const PrvDataColourItems *colours = (const PrvDataColourItems *)CtlGetTypeData(control, PRV_DATA_COLOUR_ITEMS)) {
        // The parameters are biased by 50, so an item value of 0 gives the neutral 50 and -10
        // gives 40.
        for (int i = 0; i < 6; i++)
            w->colourParams[i] = (int32_t)ItmGetValue(ctx, colours->items[i]) + 50;
        flags |= PRV_DRAW_OWN_SIZE;
    }
    HDC savedPaint = w->paintDc;
    if (target)
        w->paintDc = target;
    else if (CtlGetTypeData(control, PRV_DATA_PREVIEW))
        w->pictureBackColour = RGB(255, 255, 255);
    // The area is rect moved to the origin: 10,20,110,70 becomes 0,0,100,50. Without rect or
    // window it stays empty.
    RECT area = {};
    if (rect)
        SetRect(&area, 0, 0, rect->right - rect->left, rect->bottom - rect->top);
    else if (control->window)
        GetClientRect(control->window, &area);
    PrvResetOffscreen(ctx);
    int overlaid = 0;
    for (const OptionRecord *o = (const OptionRecord *)node->values; o; o = RuleGetNodeOptions(node, o)) {
        void *rules = nullptr;
        uint16_t value = (uint16_t)RuleGetNodeValue(node, o, &rules);
        // A zero value ends the whole walk, while an option that is not selected or is disabled is
        // only skipped.
        if (!value)
            break;
        if (haveSelected && value != selected)
            continue;
        PrvPictureOfValueEvent asked = {control, value, PRV_NO_ANSWER};
        HookBroadcastEvent(ctx, PRV_EVENT_PICTURE_OF_VALUE, &asked);
        if (asked.answer != PRV_NO_ANSWER) {
            // A module's answer replaces the items' colours: 20 gives 70 in the first parameter
            // and 50 in the other five.
            w->colourParams[0] = (int32_t)asked.answer + 50;
            for (int i = 1; i < 6; i++)
                w->colourParams[i] = 50;
            flags |= PRV_DRAW_OWN_SIZE;
            w->paletteDrawPending = 1;
        }
        if (rules && RuleIsDisabled(node, value, ctx))
            continue;
        if (target)
            PrvDrawPicture(ctx, page, control, nullptr, rect, value, flags, 1);
        else
            PrvDrawPicture(ctx, page, control, control->window, nullptr, value, flags, 0);
        int upright = PrvInList(kUpright, sizeof kUpright / sizeof kUpright[0], value);
        // At most one overlay is sent per paint, right after its page picture, so later options
        // are layered after it. Value 6001 reports 50 by 69, value 6002 reports 68 by 50.
        if (!overlaid && (upright || PrvInList(kAcross, sizeof kAcross / sizeof kAcross[0], value))) {
            overlaid = 1;
            PrvDrawOverlayEvent overlay = {control, upright ? 50 : 68, upright ? 69 : 50, target, &area,
                                           PrvPlacementIndex(value)};
            HookBroadcastEvent(ctx, PRV_EVENT_DRAW_OVERLAY, &overlay);
        }
        if (pickOne)
            break;
        // Assigned, not added: layers after the first drop the own-size flag unless a module
        // answers for them again. Skipped options never get here, so the first picture really
        // drawn keeps the first layer's flags.
        flags = PRV_DRAW_TRANSPARENT;
    }
    // A pending palette draw that no picture took is not carried to the next paint.
    w->paletteDrawPending = 0;
    // Sent before the flush, while the result is still off-screen.
    if (control->controlId == 0) {
        PrvPictureDrawnEvent drawn = {control, &area, 0};
        HookBroadcastEvent(ctx, PRV_EVENT_PICTURE_DRAWN, &drawn);
    }
    if (target) {
        PrvFlushOffscreen(ctx, nullptr, rect);
        w->paintDc = savedPaint;
    } else {
        PrvFlushOffscreen(ctx, control->window, nullptr);
    }
    // Back to neutral, not to the values found on entry, so one control's colours do not reach the
    // next.
    for (int i = 0; i < 6; i++)
        w->colourParams[i] = 50;
    w->pictureBackColour = savedBack;
}
