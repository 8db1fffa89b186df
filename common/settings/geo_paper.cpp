// Paper geometry: margins, printable areas and sizes of the source and output papers in dots at
// the output resolution, from the model's paper records or from a user paper size.
#include "geo.h"
#include "cond.h"
#include "dm_public.h"
#include "ctx_types.h"
#include "hook.h"
#include "res.h"
#include "sys.h"
#include "sys_upper.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "rule.h"
#include "unit.h"
#include "val.h"

// Longest custom size any machine takes, in 1200-dpi units (3276 mm).
#define GEO_FREE_SIZE_LIMIT 154771

// Hook event 45: paper geometry is derived; a module that sets the flag keeps the device mode's
// custom length and width as they are.
#define GEO_HOOK_FREE_SIZE 45
// Event 45 passes this by pointer, so a listening module can answer through it. GeoSetSourcePaper
// sends it with handled at 0 and writes the custom length and width only if it is still 0
// afterwards.
struct GeoFreeSizeHookData {
    void *devmode;
    uint32_t handled;
};

// A null devmode stands for the context's own settings block. Item reads and writes go to
// ctx->settings whatever is passed here, so with a separate device mode the items and the DEVMODEW
// fields are two different places.
static DEVMODEW *GeoDevmode(DriverContext *ctx, void *devmode)
{
    return devmode ? (DEVMODEW *)devmode : (DEVMODEW *)ctx->settings;
}

// Compares the stored code, not the logical value; GeoGetPaperMargins needs the logical one,
// because the page records are keyed by it.
static int GeoIsLandscape(DriverContext *ctx)
{
    return (uint16_t)ItmGetRaw(ctx, ITEM_dmOrientation) == DMORIENT_LANDSCAPE;
}

// The option of the dmPaperSize node with this logical value, or null.
static const PageOptionRecord *GeoFindPaperOption(DriverContext *ctx, uint32_t value)
{
    const ItemNode *node = RuleLookupItemNode(ITEM_dmPaperSize, ctx);
    // Only the options of a pick-page node are PageOptionRecords, so the cast below depends on
    // this test.
    if (!node || (node->type & MDL_TYPE_MASK) != MDL_TYPE_PICKPAGE)
        return nullptr;
    for (const OptionRecord *o = (const OptionRecord *)node->values; o; o = o->next)
        if ((uint32_t)o->optionId == value)
            return (const PageOptionRecord *)o;
    return nullptr;
}

// Logical value of a paper code through an item's value table.
static uint32_t GeoPaperValue(DriverContext *ctx, uint16_t item, uint16_t code)
{
    ItemRecord *rec = ItmFindRecord(ctx, item ? item : (uint16_t)ITEM_dmPaperSize);
    // A code the table does not list comes back unchanged. GeoPaperFormName relies on this to tell
    // that a paper has no option text.
    return (uint32_t)ItmRawToValue(ctx, rec, code);
}

// A record without a condition keyword holds in all states; otherwise the item behind the keyword
// must currently have the record's value.
static int GeoRecordHolds(DriverContext *ctx, const PageValueRecord *r)
{
    return r->condKeyword == 0 ||
           (uint16_t)ItmGetValueByKeyword(ctx, r->condKeyword) == r->condValue;
}

// Two passes over the paper's records: the first wants the output resolution and the current
// orientation, the second drops the orientation and marks the result as turned. In both, the first
// record that fits wins. On a 0 return neither output is written, so callers preset them with
// zeros.
int GeoGetPaperMargins(DriverContext *ctx, GeoMargins *margins, GeoPaperSize *size,
                       uint32_t paperValue)
{
    const PageOptionRecord *opt = GeoFindPaperOption(ctx, paperValue);
    if (!opt)
        return 0;
    uint16_t res = (uint16_t)ItmGetValue(ctx, ITEM_ndmDstResolutionW);
    uint16_t orient = (uint16_t)ItmGetValue(ctx, ITEM_dmOrientation);
    const PageValueRecord *found = nullptr;
    int turned = 0;
    for (const PageValueRecord *r = opt->values; r && !found; r = r->next)
        if (r->resolution == res && r->orientation == orient && GeoRecordHolds(ctx, r))
            found = r;
    // A paper described only in the other orientation is used turned.
    for (const PageValueRecord *r = opt->values; r && !found; r = r->next)
        if (r->resolution == res && GeoRecordHolds(ctx, r)) {
            found = r;
            turned = 1;
        }
    if (!found)
        return 0;
    // Right and bottom are positions, not border widths. For numbers 100, 120, 4760, 6776, 4960,
    // 7016 the upright result is margins 100, 120, 4860, 6896 and size 4960 x 7016; turned, it is
    // 120, 100, 6896, 4860 and 7016 x 4960.
    const int32_t *n = found->number;   // left, top, printable width and length, paper w and l
    GeoMargins m;
    GeoPaperSize s;
    if (!turned) {
        m = {n[0], n[1], n[0] + n[2], n[1] + n[3]};
        s = {n[4], n[5]};
    } else {
        m = {n[1], n[0], n[1] + n[3], n[0] + n[2]};
        s = {n[5], n[4]};
    }
    if (margins)
        *margins = m;
    if (size)
        *size = s;
    return 1;
}

// The option holds the upright size in 0.1 mm, the unit of the device mode's length and width, so
// landscape swaps the two here. Returns 0 and leaves out alone if the model has no such option.
static int GeoModelSizeOfValue(DriverContext *ctx, uint32_t value, GeoPaperSize *out)
{
    const PageOptionRecord *opt = GeoFindPaperOption(ctx, value);
    if (!opt)
        return 0;
    GeoPaperSize s = {opt->width, opt->length};
    if (GeoIsLandscape(ctx))
        s = {opt->length, opt->width};
    if (out)
        *out = s;
    return 1;
}

int GeoGetModelPaperSize(DriverContext *ctx, GeoPaperSize *out, uint16_t item)
{
    if (!item || item == ITEM_dmPaperSize)
        return GeoModelSizeOfValue(ctx, (uint32_t)ItmGetValue(ctx, ITEM_dmPaperSize), out);
    // Another paper item names its papers by its own options: go through the paper code.
    ItemRecord *paperRec = ItmFindRecord(ctx, ITEM_dmPaperSize);
    uint16_t code = (uint16_t)ItmGetRaw(ctx, item);
    // If dmPaperSize lists the code, its table gives the option; if not, the item's own logical
    // value is tried as the option directly.
    uint32_t value = paperRec && ItmIsRawListed(ctx, paperRec, code)
                         ? GeoPaperValue(ctx, ITEM_dmPaperSize, code)
                         : (uint32_t)ItmGetValue(ctx, item);
    return GeoModelSizeOfValue(ctx, value, out);
}

// The user paper slot of a custom or user paper code, brought up to date: the user sizes are
// loaded once per context, the custom sizes copied from their items. -1 for other codes.
static int GeoLoadSlot(DriverContext *ctx, uint16_t code)
{
    if (!ctx->work || !(ValIsUserPaper(code, ctx) || code == COND_PAPER_USER_SLOT))
        return -1;
    int slot = SYS_UPCALL(pstFreeSizeSlotOfCode, 0, code, ctx);
    // Slot 0 belongs to the first user code alone, so a 0 for another code is read as "no slot"
    // and not as that user's paper.
    if (slot == 0 && code != COND_PAPER_USER_FIRST)
        return -1;
    SYS_UPCALL(pstReloadFreeSizes, (void)0, ctx);
    (void)SYS_UPCALL(pstCustomSizeToSlot, 0, ctx, code, slot);
    return slot;
}

// Size (1200-dpi units) and tray of the code's slot; with toItems, the slot also becomes the
// current free-size items 915-919.
static int GeoSlotOf(DriverContext *ctx, uint16_t code, int32_t *width, int32_t *length,
                     int32_t *tray, int toItems)
{
    int slot = GeoLoadSlot(ctx, code);
    if (slot < 0)
        return 0;
    // Copied before the fields are read, so callers that pass only null pointers can then take the
    // size from the current free-size items.
    if (toItems)
        SYS_UPCALL(pstFreeSizeToCurrent, (void)0, ctx, slot);
    const UserPaperSlot &s = ctx->work->freeSizes[slot];
    if (width)
        *width = s.width;
    if (length)
        *length = s.length;
    if (tray)
        *tray = s.tray;
    return 1;
}

// With sourceForm the size is the document's paper and follows its orientation; without it, the
// output paper's, which is returned as stored. Slot and item sizes are in 1200-dpi units and are
// converted at the end. The result is 1 even when the code has no slot; width and length then come
// from whatever the items hold, or stay 0.
int GeoGetUserPaperSize(DriverContext *ctx, GeoPaperSize *out, uint16_t code, int sourceForm)
{
    int32_t w = 0, l = 0;
    DEVMODEW *dm = GeoDevmode(ctx, nullptr);
    if (sourceForm) {
        if ((dm->dmFields & DM_PAPERSIZE) && dm->dmPaperSize != COND_PAPER_CUSTOM) {
            GeoSlotOf(ctx, code, nullptr, nullptr, nullptr, 1);
            w = (int32_t)ItmGetValue(ctx, ITEM_wdmFreeSizeWidth);
            l = (int32_t)ItmGetValue(ctx, ITEM_wdmFreeSizeLength);
        } else if (ItmGetRaw(ctx, ITEM_ndmFuncSelectFreeShortOver) == 1) {
            GeoSlotOf(ctx, code, &w, &l, nullptr, 0);
        } else {
            // The device mode's own custom size, already in 0.1 mm.
            GeoPaperSize s = {dm->dmPaperWidth, dm->dmPaperLength};
            if (GeoIsLandscape(ctx))
                s = {dm->dmPaperLength, dm->dmPaperWidth};
            if (out)
                *out = s;
            // Returns before the conversion below, which would scale a size already in 0.1 mm a
            // second time.
            return 1;
        }
    } else if (code == COND_PAPER_OUTPUT_CUSTOM) {
        GeoSlotOf(ctx, code, &w, &l, nullptr, 0);
    } else {
        GeoSlotOf(ctx, code, nullptr, nullptr, nullptr, 1);
        w = (int32_t)ItmGetValue(ctx, ITEM_wdmFreeSizeWidth);
        l = (int32_t)ItmGetValue(ctx, ITEM_wdmFreeSizeLength);
    }
    // Negative sizes become 0 first, since the cast to unsigned would turn them into huge ones. A
    // side of 12000 units at 1200 dpi is 10 inches, or 2540 in 0.1 mm.
    GeoPaperSize s = {(int32_t)UnitFromDots(UNIT_10TH_MM, (uint32_t)(w < 0 ? 0 : w), 1200),
                      (int32_t)UnitFromDots(UNIT_10TH_MM, (uint32_t)(l < 0 ? 0 : l), 1200)};
    if (sourceForm && GeoIsLandscape(ctx))
        s = {s.length, s.width};
    if (out)
        *out = s;
    return 1;
}

int GeoGetPaperSize(DriverContext *ctx, GeoPaperSize *out)
{
    uint16_t code = (uint16_t)ItmGetRaw(ctx, ITEM_dmPaperSize);
    if (ValIsUserPaper(code, ctx))
        return GeoGetUserPaperSize(ctx, out, code, 1);
    return GeoGetModelPaperSize(ctx, out, 0);
}

// Reads the paper from the ndmOutPaperSize item, not from an argument, so a caller must have
// stored the new code there before asking.
int GeoGetOutputPaperSize(DriverContext *ctx, GeoPaperSize *out)
{
    uint16_t code = (uint16_t)ItmGetRaw(ctx, ITEM_ndmOutPaperSize);
    if (code == COND_PAPER_SAME_AS_DOCUMENT)
        return GeoGetPaperSize(ctx, out);
    if (ValIsUserPaper(code, ctx) || code == COND_PAPER_USER_SLOT)
        return GeoGetUserPaperSize(ctx, out, code, 0);
    // The output code is translated through dmPaperSize's table, because the sizes hang on that
    // node's options.
    return GeoModelSizeOfValue(ctx, GeoPaperValue(ctx, ITEM_dmPaperSize, code), out);
}

// A user size clamped to the model's limits, compared in display units.
static int32_t GeoClampToLimits(DriverContext *ctx, uint16_t limitItem, int32_t dots)
{
    int32_t lo, hi;
    // Without limits for the item the size passes through unchanged.
    if (!UnitGetFreeSizeLimits(ctx, limitItem, &lo, &hi))
        return dots;
    int32_t shown = UnitDotsToDisplay(ctx, 0, dots);
    if (shown < lo)
        return UnitDisplayToDots(ctx, 0, lo);
    if (shown > hi)
        return UnitDisplayToDots(ctx, 0, hi);
    // A size within the limits is returned as it came, not converted to display units and back, so
    // it picks up no rounding.
    return dots;
}

// The six geometry items from the first (40 or 47): length, width, printable length and width,
// x and y offset.
static void GeoSetDots(DriverContext *ctx, uint16_t first, int32_t length, int32_t width,
                       int32_t printLength, int32_t printWidth, const GeoMargins &m)
{
    // The order must match the six consecutive item IDs: from 40, the length goes to 40 and the
    // top offset to 45.
    const int32_t v[6] = {length, width, printLength, printWidth, m.left, m.top};
    for (uint16_t i = 0; i < 6; i++)
        ItmSetRaw(ctx, (uint16_t)(first + i), (uint32_t)v[i]);
}

// The form name of a paper: for a paper of the model, the spooler's built-in form of its size
// (the name applications and the spooler's form matching read); else the name the driver gives
// the paper in its lists: a user size's own name, the option text of the custom size and of a
// paper the spooler has no form for. Empty when there is none.
static void GeoPaperFormName(DriverContext *ctx, uint16_t code, uint16_t item, wchar_t *name)
{
    // Set first so that a path that finds nothing leaves an empty string.
    name[0] = 0;
    if (ValIsUserPaper(code, ctx) && code != COND_PAPER_CUSTOM) {
        int slot = GeoLoadSlot(ctx, code);
        if (slot >= 0)
            ResAnsiToWide(name, ctx->work->freeSizes[slot].listName, CCHFORMNAME);
        // The name may fill the whole buffer, so the last character is forced to be the
        // terminator.
        name[CCHFORMNAME - 1] = 0;
        return;
    }
    uint32_t value = GeoPaperValue(ctx, item, code);
    // The custom paper has no fixed size to match with a spooler form, so it skips that search and
    // takes its option text.
    const PageOptionRecord *opt = code == COND_PAPER_CUSTOM ? nullptr : GeoFindPaperOption(ctx, value);
    if (opt && SysFindBuiltinFormName(ctx->printer, opt->width, opt->length, name, CCHFORMNAME))
        return;
    // An untranslated code is no string ID, so no text is loaded for it and the name stays empty.
    if (value != code)
        ResLoadString(ctx, value, name, CCHFORMNAME, 0);
}

void GeoSetPaperFormName(DriverContext *ctx, void *devmode, uint16_t code)
{
    if (!ctx || !ctx->settings)
        return;
    wchar_t name[CCHFORMNAME];
    GeoPaperFormName(ctx, code, ITEM_dmPaperSize, name);
    DmSetPaperFormName(GeoDevmode(ctx, devmode), name, ctx);
}

// GeoNotePaper saves these bits and GeoFollowPaperFormName compares them; both must use the same
// mask, or an unchanged paper would look changed.
static const DWORD kGeoPaperBits = DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;

// Takes the "before" picture for GeoFollowPaperFormName and so must run before the device mode is
// edited. The state is reset first, so without a context noted stays 0 and the later comparison
// does nothing.
void GeoNotePaper(DriverContext *ctx, const void *devmode, PaperState *state)
{
    if (!state)
        return;
    *state = PaperState();
    if (!ctx || !ctx->settings)
        return;
    const DEVMODEW *dm = GeoDevmode(ctx, (void *)devmode);
    state->noted = 1;
    state->fields = dm->dmFields & kGeoPaperBits;
    state->size = dm->dmPaperSize;
    state->length = dm->dmPaperLength;
    state->width = dm->dmPaperWidth;
}

int GeoFollowPaperFormName(DriverContext *ctx, void *devmode, const PaperState *before)
{
    if (!ctx || !ctx->settings || !before || !before->noted)
        return 0;
    DEVMODEW *dm = GeoDevmode(ctx, devmode);
    // Without DM_PAPERSIZE the paper is given by its length and width alone, so it is named under
    // DMPAPER_USER below.
    int custom = !(dm->dmFields & DM_PAPERSIZE);
    int sized = custom || ValIsUserPaper((uint16_t)dm->dmPaperSize, ctx);
    // Length and width count only for a custom or user paper. A model paper is named by its code,
    // and GeoSetSourcePaper may rewrite its dimensions without the paper being another one.
    int changed = (dm->dmFields & kGeoPaperBits) != before->fields || dm->dmPaperSize != before->size ||
                  (sized && (dm->dmPaperLength != before->length || dm->dmPaperWidth != before->width));
    if (changed)
        GeoSetPaperFormName(ctx, dm, custom ? (uint16_t)DMPAPER_USER : (uint16_t)dm->dmPaperSize);
    return changed;
}

// Fills the six source items and the device mode's paper fields from a paper code. Returns 0 for
// an illegal code or a missing context, 1 otherwise; a legal model paper without a margin record
// also gives 1, but leaves its dots and the device mode untouched. Swap affects user sizes in
// landscape only, as model papers are already turned by their records.
int GeoSetSourcePaper(uint16_t code, uint16_t item, DriverContext *ctx, void *devmode, int swap)
{
    if (!ctx || !ctx->settings)
        return 0;
    DEVMODEW *dm = GeoDevmode(ctx, devmode);
    GeoMargins m = {0, 0, 0, 0};
    GeoPaperSize size = {0, 0};
    // Done for user papers too, as they take their margins from here. If nothing is found the
    // margins stay 0 and the printable area is the whole sheet.
    int found = GeoGetPaperMargins(ctx, &m, &size, GeoPaperValue(ctx, item, code));
    // Cleared for each new paper, so that an oversized earlier one leaves no mark; it is set again
    // below only if this size is over.
    ItmSetRaw(ctx, ITEM_ndmFuncSelectFreeShortOver, 0);

    if (ValIsUserPaper(code, ctx)) {
        uint32_t r = (uint32_t)ItmGetRaw(ctx, ITEM_ndmDstResolutionW);
        int32_t w = 0, l = 0;
        GeoSlotOf(ctx, code, &w, &l, nullptr, 1);
        // Judge the size as given: after clamping to the model's limits it could never be over.
        int over = l > GEO_FREE_SIZE_LIMIT || w > GEO_FREE_SIZE_LIMIT;
        w = GeoClampToLimits(ctx, ITEM_wdmFreeSizeWidth, w);
        l = GeoClampToLimits(ctx, ITEM_wdmFreeSizeLength, l);
        if (swap && GeoIsLandscape(ctx)) {
            int32_t t = l;
            l = w;
            w = t;
        }
        if (over)
            ItmSetRaw(ctx, ITEM_ndmFuncSelectFreeShortOver, 1);
        // The slot is in 1200-dpi units while the items want output dots: 12000 becomes 6000 at
        // 600 dpi. The horizontal resolution serves both directions here.
        int32_t length = (int32_t)UnitRescaleDots((uint32_t)l, 1200, r);
        int32_t width = (int32_t)UnitRescaleDots((uint32_t)w, 1200, r);
        // A user size takes only left and top from the record and applies each to both sides: a
        // length of 7016 with a top of 100 gives 6816 printable dots.
        GeoSetDots(ctx, ITEM_ndmSrcPaperLengthDot, length, width, length - 2 * m.top,
                   width - 2 * m.left, m);
        // The device mode keeps lengths as shorts in 0.1 mm. The limit of 154771 units is about
        // 32760 there, just under the 32767 a short can hold, so a longer paper is left out of the
        // device mode and marked by the item instead.
        if (over) {
            dm->dmPaperLength = 0;
            dm->dmPaperWidth = 0;
            dm->dmFields &= ~(DM_PAPERLENGTH | DM_PAPERWIDTH);
        } else {
            GeoFreeSizeHookData hook = {dm, 0};
            HookBroadcastEvent(ctx, GEO_HOOK_FREE_SIZE, &hook);
            if (!hook.handled) {
                dm->dmPaperLength = (short)UnitFromDots(UNIT_10TH_MM, (uint32_t)l, 1200);
                dm->dmPaperWidth = (short)UnitFromDots(UNIT_10TH_MM, (uint32_t)w, 1200);
            }
            // Set even if a module handled the event, because the length and width it kept are
            // then the valid ones.
            dm->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
        }
    } else {
        int legal = ValIsPaperSizeLegal(code, ctx);
        if (!legal || !found)
            return legal ? 1 : 0;
        GeoSetDots(ctx, ITEM_ndmSrcPaperLengthDot, size.length, size.width, m.bottom - m.top,
                   m.right - m.left, m);
        GeoPaperSize mm;
        if (GeoModelSizeOfValue(ctx, GeoPaperValue(ctx, item, code), &mm)) {
            dm->dmPaperLength = (short)mm.length;
            dm->dmPaperWidth = (short)mm.width;
        }
        // The dimensions are filled in for readers, but their bits are cleared so that the paper
        // code alone decides.
        dm->dmFields &= ~(DM_PAPERLENGTH | DM_PAPERWIDTH);
    }
    dm->dmFields |= DM_PAPERSIZE;
    return 1;
}

// The output counterpart of GeoSetSourcePaper: it fills the millimetre and dot items of the output
// paper but leaves the device mode alone. The millimetre size comes from the stored
// ndmOutPaperSize, the dots from code, so both should name the same paper.
int GeoSetOutputPaper(uint16_t code, uint16_t item, DriverContext *ctx, void *devmode, int swap)
{
    if (!ctx || !ctx->settings)
        return 0;
    (void)devmode;
    GeoPaperSize mm;
    if (GeoGetOutputPaperSize(ctx, &mm)) {
        ItmSetRaw(ctx, ITEM_ndmDstPaperLengthMM, (uint32_t)mm.length);
        ItmSetRaw(ctx, ITEM_ndmDstPaperWidthMM, (uint32_t)mm.width);
    }
    if (code == COND_PAPER_SAME_AS_DOCUMENT) {
        uint16_t source = (uint16_t)ItmGetRaw(ctx, ITEM_dmPaperSize);
        if (ValIsUserPaper(source, ctx)) {
            // Copies all six source items as they stand, so GeoSetSourcePaper must already have
            // run for the current document paper.
            for (uint16_t i = 0; i < 6; i++)
                ItmSetRaw(ctx, ITEM_ndmDstPaperLengthDot + i,
                          ItmGetRaw(ctx, ITEM_ndmSrcPaperLengthDot + i));
            return 1;
        }
        // A model paper goes on under the document's code, and its geometry is looked up anew.
        code = source;
    }
    // The paper records hang on the dmPaperSize node, whose options the output-size list names
    // differently: translate through dmPaperSize's table first, through the item's when only
    // the item lists the code.
    ItemRecord *paperRec = ItmFindRecord(ctx, ITEM_dmPaperSize);
    ItemRecord *rec = ItmFindRecord(ctx, item ? item : (uint16_t)ITEM_ndmOutPaperSize);
    uint32_t value = (!paperRec || ItmIsRawListed(ctx, paperRec, code) || !rec)
                         ? GeoPaperValue(ctx, ITEM_dmPaperSize, code)
                         : (uint32_t)ItmRawToValue(ctx, rec, code);
    GeoMargins m = {0, 0, 0, 0};
    GeoPaperSize size = {0, 0};
    int found = GeoGetPaperMargins(ctx, &m, &size, value);

    if (ValIsUserPaper(code, ctx)) {
        uint32_t rw = (uint32_t)ItmGetRaw(ctx, ITEM_ndmDstResolutionW);
        uint32_t rh = (uint32_t)ItmGetRaw(ctx, ITEM_ndmDstResolutionH);
        int32_t w = 0, l = 0;
        GeoSlotOf(ctx, code, &w, &l, nullptr, 1);
        if (swap && GeoIsLandscape(ctx)) {
            int32_t t = l;
            l = w;
            w = t;
        }
        // Length is scaled by the vertical and width by the horizontal output resolution, unlike
        // the source paper, which uses one for both.
        int32_t length = (int32_t)UnitRescaleDots((uint32_t)l, 1200, rh);
        int32_t width = (int32_t)UnitRescaleDots((uint32_t)w, 1200, rw);
        GeoSetDots(ctx, ITEM_ndmDstPaperLengthDot, length, width, length - 2 * m.top,
                   width - 2 * m.left, m);
    } else {
        int legal = ValIsPaperSizeLegal(code, ctx);
        if (!legal || !found)
            return legal ? 1 : 0;
        GeoSetDots(ctx, ITEM_ndmDstPaperLengthDot, size.length, size.width, m.bottom - m.top,
                   m.right - m.left, m);
    }
    return 1;
}

// The plain form keeps a user size as entered even in landscape; the swapped form below exchanges
// its length and width there.
int GeoApplySourcePaper(uint16_t code, uint16_t item, DriverContext *ctx, void *devmode)
{
    return GeoSetSourcePaper(code, item, ctx, devmode, 0);
}

int GeoSetSourcePaperSwapped(uint16_t code, uint16_t item, DriverContext *ctx, void *devmode)
{
    return GeoSetSourcePaper(code, item, ctx, devmode, 1);
}

int GeoApplyOutputPaper(uint16_t code, uint16_t item, DriverContext *ctx, void *devmode)
{
    return GeoSetOutputPaper(code, item, ctx, devmode, 0);
}

int GeoApplyOutputPaperSwapped(uint16_t code, uint16_t item, DriverContext *ctx, void *devmode)
{
    return GeoSetOutputPaper(code, item, ctx, devmode, 1);
}

// Derives the source dots from the device mode's own length and width, for when these were set
// directly and not through a paper code. The margins are those of the custom paper, or 0 if the
// model has none.
void GeoRecomputeSourceDots(void *devmode, DriverContext *ctx)
{
    if (!ctx || !ctx->settings)
        return;
    DEVMODEW *dm = GeoDevmode(ctx, devmode);
    // Symbolic print qualities are negative and give no dpi, so they count as 0, as do negative
    // dimensions.
    uint32_t r = dm->dmPrintQuality > 0 ? (uint32_t)dm->dmPrintQuality : 0;
    uint32_t l = dm->dmPaperLength > 0 ? (uint32_t)dm->dmPaperLength : 0;
    uint32_t w = dm->dmPaperWidth > 0 ? (uint32_t)dm->dmPaperWidth : 0;
    uint32_t length = UnitToDots(UNIT_10TH_MM, l, r), width = UnitToDots(UNIT_10TH_MM, w, r);
    GeoMargins m = {0, 0, 0, 0};
    GeoGetPaperMargins(ctx, &m, nullptr, GeoPaperValue(ctx, ITEM_dmPaperSize, COND_PAPER_CUSTOM));
    GeoSetDots(ctx, ITEM_ndmSrcPaperLengthDot, (int32_t)length, (int32_t)width,
               (int32_t)length - 2 * m.top, (int32_t)width - 2 * m.left, m);
}

// ---- resolution items ----------------------------------------------------------------------

void GeoSyncResolution(void *devmode, DriverContext *ctx)
{
    if (!ctx || !ctx->settings)
        return;
    DEVMODEW *dm = GeoDevmode(ctx, devmode);
    // The horizontal output resolution is the master: the vertical item and both device mode
    // fields are overwritten with it.
    int32_t w = (int32_t)ItmGetRaw(ctx, ITEM_ndmDstResolutionW);
    ItmSetRaw(ctx, ITEM_ndmDstResolutionH, (uint32_t)w);
    dm->dmPrintQuality = (short)w;
    dm->dmYResolution = (short)w;
}

// The cast to 16 bits restores the sign of a symbolic quality: 0xFFFC is returned as -4.
int32_t GeoGetQuality(DriverContext *ctx) { return (int16_t)ItmGetRaw(ctx, ITEM_dmPrintQuality); }
int32_t GeoGetResolution(DriverContext *ctx)
{
    return (int32_t)ItmGetRaw(ctx, ITEM_ndmDstResolutionW);
}

int32_t GeoGetResolutionH(DriverContext *ctx)
{
    return (int32_t)ItmGetRaw(ctx, ITEM_ndmDstResolutionH);
}

void GeoSetQuality(DriverContext *ctx, int32_t v)
{
    ItmSetRaw(ctx, ITEM_dmPrintQuality, (uint16_t)v);
}

void GeoSetYResolution(DriverContext *ctx, int32_t v)
{
    ItmSetRaw(ctx, ITEM_dmYResolution, (uint16_t)v);
}

void GeoSetResolutionW(DriverContext *ctx, int32_t v)
{
    ItmSetRaw(ctx, ITEM_ndmDstResolutionW, (uint32_t)v);
}

void GeoSetResolutionH(DriverContext *ctx, int32_t v)
{
    ItmSetRaw(ctx, ITEM_ndmDstResolutionH, (uint32_t)v);
}

int32_t GeoResolutionLimitNone(DriverContext *) { return 0; }

// ---- papers by size and user paper trays ------------------------------------------------------

uint16_t GeoFindMatchingPaper(DriverContext *ctx, int32_t width, int32_t length, int tolerant)
{
    const ItemNode *node = RuleLookupItemNode(ITEM_dmPaperSize, ctx);
    if (!node || (node->type & MDL_TYPE_MASK) != MDL_TYPE_PICKPAGE)
        return 0;
    // The tolerance works upwards only: for an option 2100 wide, 2100 to 2117 match, while 2099
    // and 2118 do not.
    int32_t t = tolerant ? 17 : 0;
    ItemRecord *rec = ItmFindRecord(ctx, ITEM_dmPaperSize);
    for (const OptionRecord *o = (const OptionRecord *)node->values; o; o = o->next) {
        const PageOptionRecord *p = (const PageOptionRecord *)o;
        int32_t c = p->width, d = p->length;
        int straight = width >= c && width <= c + t && length >= d && length <= d + t;
        // The same test with the sides exchanged, so a sheet given in landscape finds its upright
        // option.
        int turned = length >= c && length <= c + t && width >= d && width <= d + t;
        if (!straight && !turned)
            continue;
        uint16_t code = (uint16_t)ItmValueToRaw(ctx, rec, o->optionId);
        // The custom and user codes are passed over, so that the answer names a paper of the
        // model.
        if (code == COND_PAPER_CUSTOM ||
            (code >= COND_PAPER_USER_FIRST && code <= COND_PAPER_USER_LAST))
            continue;
        if (ValIsItemValueLegal(ITEM_ndmOutPaperSize, code, ctx) != 1)
            continue;
        // The first match in option order wins, even if a later option would be closer; 0 means no
        // match.
        return code;
    }
    return 0;
}

// Mode 0 returns the tray of the user paper. Mode 1 stores that tray as the default source and
// returns 1. A missing context, another mode or a code without a slot returns 0 and stores
// nothing.
int32_t GeoGetUserPaperTray(DriverContext *ctx, uint16_t code, int mode)
{
    int32_t tray;
    if (!ctx || (mode != 0 && mode != 1) || !ValIsUserPaper(code, ctx) ||
        !GeoSlotOf(ctx, code, nullptr, nullptr, &tray, 0))
        return 0;
    if (mode == 0)
        return tray;
    ItmSetRaw(ctx, ITEM_dmDefaultSource, (uint16_t)tray);
    return 1;
}
