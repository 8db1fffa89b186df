// Merging the public fields of an incoming device mode by its dmFields, and mapping the public
// fields into the private items.
#include "dm_public.h"
#include "itm_events.h"
#include "sys.h"
#include "sys_upper.h"
#include "dm.h"
#include "dm_defaults.h"
#include "dm_merge.h"
#include "cond.h"
#include "ctx_types.h"
#include "geo.h"
#include "geo_quality.h"
#include "hook.h"
#include "itm_ids.h"
#include "itm_quality.h"
#include "itm_tables.h"
#include "rule.h"
#include "unit.h"
#include "val.h"
#include <stddef.h>
#include <string.h>

// Carries the public fields of one device mode into another and from there into the private items.
// DmMergePublicFields takes the fields the incoming dmFields names and replaces those the printer
// cannot use; for a device mode of the driver's own, DmTakeOwnPublicFields then corrects the
// result. DmPublicFieldsToItems comes after them, because it maps only fields whose bits are set
// in both device modes. DmResync goes the other way and derives duplex and media from the items.
// Several steps read ctx->work->mergeFlags, which DmMerge stores before it calls them.
#define DM_HOOK_QUALITY 32
#define DM_HOOK_FREE_SIZE 44
#define DM_HOOK_PUBLIC_MAPPED 36
#define DM_HOOK_ITEMS_MAPPED 13
#define DM_NOTIFY_PUBLIC 124
// These three slots are the same as DMP_SOURCE, DMP_ORIENTATION and DMP_PAPER in the validator.
#define DM_PROFILE_SOURCE 17
#define DM_PROFILE_ORIENTATION 11
#define DM_PROFILE_PAPER 12

// What hook 32 is asked: the feature modules may replace the value.
struct DmQualityHookData {
    DEVMODEW *current;
    ItemRecord *record;
    // Both question and answer: it goes in as the proposed value and is read back after the
    // broadcast, so it stays the same when no handler changes it.
    int32_t value;
};

// 0.1 mm in 1/1200 inch.
static int32_t DmTenthMmTo1200(int32_t v) { return (int32_t)UnitToDots(UNIT_10TH_MM, (uint32_t)v, 1200); }

static int32_t DmModelDefaultOr(uint16_t item, int profileSlot, DriverContext *ctx)
{
    // A rule default is an item value and has to be converted to the raw form that a public field
    // stores; a profile slot is used as it is.
    if (RuleFindNodeForItem(item, ctx))
        return (int32_t)ItmValueToRaw(ctx, ItmFindRecord(ctx, item), (uint32_t)RuleGetDefaultValue(item, ctx));
    return (int32_t)DmProfileValue(ctx, profileSlot);
}

// Here lo and hi are the limits for a model that gives none. A value outside is replaced by def,
// not clamped: 1000 copies with limits 1 to 999 and def 1 become 1.
static int32_t DmWithin(uint16_t item, int32_t value, int32_t lo, int32_t hi, int32_t def,
                        DriverContext *ctx)
{
    // The result can be ignored, because on failure the limits passed in stay in force.
    DmModelRange(item, ctx, &lo, &hi);
    return value >= lo && value <= hi ? value : def;
}

static int32_t DmAskQualityHook(DEVMODEW *current, int32_t value, DriverContext *ctx)
{
    // The record passed is that of ndmDstResolutionW even when value is a code of
    // ndmDstResolutionBoth, so a handler cannot tell from the record which of the two it got.
    DmQualityHookData data = {current, ItmFindRecord(ctx, ITEM_ndmDstResolutionW), value};
    HookBroadcastEvent(ctx, DM_HOOK_QUALITY, &data);
    return data.value;
}

static const ResolutionRow *DmResolutionRow(int32_t code)
{
    // The table ends at a row with code 0; a missing table or an unknown code gives null.
    for (const ResolutionRow *r = ItmGetResolutionTable(); r && r->code; r++)
        if (r->code == code)
            return r;
    return nullptr;
}

// The code of ndmDstResolutionBoth for a dpi: the current one when user macros are in use and it
// has that x resolution, else the first code of the table with it that is legal or only hidden,
// else the dpi itself.
static int32_t DmResolutionCodeOf(int32_t dpi, DriverContext *ctx)
{
    int32_t current = (int32_t)ItmGetRaw(ctx, ITEM_ndmDstResolutionBoth);
    const ResolutionRow *row = DmResolutionRow(current);
    // Several codes can share an x resolution, so without this test a user macro's own code could
    // be swapped for the first row with the same dpi.
    if (ItmGetRaw(ctx, ITEM_ndmUseUserMacro) == 1 && row && row->xDpi == dpi)
        return current;
    for (const ResolutionRow *r = ItmGetResolutionTable(); r && r->code; r++)
        if (r->xDpi == dpi && ValIsItemValueLegal(ITEM_ndmDstResolutionBoth, r->code, ctx) == 1)
            return r->code;
    return dpi;
}

// Settles dmPrintQuality in stages, each able to override the one before: a dpi for a symbolic or
// illegal quality, the resolution item's consent, a user quality set, the range of the field, and
// last the context's fallback resolution. DM_PRINTQUALITY is set whichever stage decides.
void DmResolveQuality(DEVMODEW *current, const DEVMODEW *incoming, DriverContext *ctx)
{
    if (!current || !incoming)
        return;
    int32_t q = incoming->dmPrintQuality;
    // A symbolic quality carries no dpi, so the model's default stands in, or 600 without a node.
    // An illegal number goes to the hook instead, if the resolution item exists.
    if (ValIsSymbolicQuality(q))
        q = RuleFindNodeForItem(ITEM_dmPrintQuality, ctx)
                ? (int32_t)ItmValueToRaw(ctx, ItmFindRecord(ctx, ITEM_dmPrintQuality),
                                         (uint32_t)RuleGetDefaultValue(ITEM_dmPrintQuality, ctx))
                : 600;
    else if (!ValIsPrintQualityLegal(q, ctx))
        q = ItmFindRecord(ctx, ITEM_ndmDstResolutionW) ? DmAskQualityHook(current, q, ctx) : 600;
    // The resolution item must accept it too: ndmDstResolutionW by its dpi, or, when that item
    // is a number, the code of ndmDstResolutionBoth whose x resolution is the quality.
    if (RuleGetItemType(ITEM_ndmDstResolutionW, ctx) == MDL_TYPE_NUMERIC) {
        // The hook gets and returns a code here, not a dpi, so its answer is looked up again; a
        // code the table does not know leaves q as it was.
        int32_t code = DmResolutionCodeOf(q, ctx);
        if (ValIsItemValueLegal(ITEM_ndmDstResolutionBoth, code, ctx) == 0) {
            const ResolutionRow *row = DmResolutionRow(DmAskQualityHook(current, code, ctx));
            if (row)
                q = row->xDpi;
        }
    } else if (ValIsItemValueLegal(ITEM_ndmDstResolutionW, q, ctx) == 0) {
        q = DmAskQualityHook(current, q, ctx);
    }
    // A sheet that opens on a user quality set shows the resolution that set prints with.
    WorkArea *w = ctx->work;
    // Both bits are required, hence the comparison with the full mask: a prompt or a sheet flag
    // alone does not bring in the user's set.
    if (w && (w->mergeFlags & (DM_MERGE_DOC_SHEET | DM_MERGE_PROMPT)) ==
                 (DM_MERGE_DOC_SHEET | DM_MERGE_PROMPT)) {
        int set = ItmGetUserMacroQualitySet(ctx);
        if (set >= 0) {
            SYS_UPCALL(ctxPushUndo, (void)0, ctx);
            // The set is loaded only to learn its resolution, so the item has to be read between
            // the undo push and pop. If loading fails, q stands.
            int32_t resolution = SYS_UPCALL(pstLoadQualitySetAt, 0, ctx, set) ? (int32_t)ItmGetRaw(ctx, ITEM_ndmDstResolutionW) : q;
            SYS_UPCALL(ctxPopUndo, (void)0, ctx, 1);
            if (resolution > 0 && resolution != q)
                q = resolution;
        }
    }
    // dmPrintQuality is a signed short, so 40000 would be stored as -25536; it becomes 600
    // instead. The values -4 to -1 pass, being the symbolic DMRES range.
    if (q < -4 || q == 0 || q > 0x7FFF)
        q = 600;
    current->dmPrintQuality = (short)q;
    // The fallback depends on the context, so it applies only when current is the context's own
    // block, and a file load skips it. A nonzero answer beats all the stages above.
    if (ctx->work && !(ctx->work->mergeFlags & DM_MERGE_FILE_LOAD) && (void *)current == (void *)ctx->settings) {
        uint16_t fallback = CondResolutionFallback(ctx, 0);
        if (fallback)
            current->dmPrintQuality = (short)fallback;
    }
    current->dmFields |= DM_PRINTQUALITY;
}

// A paper code this printer offers: a paper of the model, a user size or the custom size.
static int DmIsOfferedPaper(int32_t code, DriverContext *ctx)
{
    return code == DMPAPER_USER || ValIsUserPaper(code, ctx) || ValIsPaperSizeLegal(code, ctx);
}

static int DmHasCustomSizeIn(const DEVMODEW *d)
{
    return (d->dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) == (DM_PAPERLENGTH | DM_PAPERWIDTH) &&
           d->dmPaperLength >= 1 && d->dmPaperWidth >= 1;
}

// Takes one of three paths: a custom size, a paper code, or an orientation change alone. The mask
// f comes from the caller already adjusted and can differ from in->dmFields, so test f here.
static void DmMergePaper(DEVMODEW *cur, const DEVMODEW *in, DWORD f, DriverContext *ctx)
{
    int shortOver = ItmGetRaw(ctx, ITEM_ndmFuncSelectFreeShortOver) == 1;
    // A PDEV's merge also takes a custom size that comes with a custom paper code, and stores
    // the free size turned for landscape.
    int graphics = SysIsGraphicsContext(ctx);
    // An orientation that was not sent is read from the current device mode; 2 is landscape.
    int landscape = ((f & DM_ORIENTATION) ? in->dmOrientation : cur->dmOrientation) == 2;
    int customCode = graphics && (f & DM_PAPERSIZE) && ValIsCustomPaperCode(in->dmPaperSize);
    PaperState before;
    // Has to be taken before cur changes, since GeoFollowPaperFormName compares against it at the
    // end.
    GeoNotePaper(ctx, cur, &before);
    // Both dimensions must be named and at least 1; with one missing or zero, the request falls
    // through to the paper code or the orientation.
    int bySize = (f & DM_PAPERLENGTH) && (f & DM_PAPERWIDTH) && (!(f & DM_PAPERSIZE) || customCode) &&
                 in->dmPaperLength >= 1 && in->dmPaperWidth >= 1;
    if (bySize) {
        cur->dmPaperSize = in->dmPaperSize;
        // The code that goes with a custom size is kept only when it is one of this printer's
        // papers; any other (another driver's own paper) becomes the custom size it describes.
        if ((graphics && !customCode) || !DmIsOfferedPaper(in->dmPaperSize, ctx))
            cur->dmPaperSize = DMPAPER_USER;
        cur->dmPaperLength = in->dmPaperLength;
        cur->dmPaperWidth = in->dmPaperWidth;
        cur->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
        // With the paper bit off, DmSourceGeometry uses the length and width; with it on, a paper
        // code that the incoming device mode also names takes precedence.
        if (ItmGetRaw(ctx, ITEM_ndmHidden2Func24))
            cur->dmFields |= DM_PAPERSIZE;
        else
            cur->dmFields &= ~DM_PAPERSIZE;
        // Handlers see cur with its size and bits in place, while the free-size items below are
        // written afterwards from in.
        HookBroadcastEvent(ctx, DM_HOOK_FREE_SIZE, cur);
        int swap = graphics && landscape;
        // The items hold 1/1200 inch: a length of 2540 and a width of 1270 give 12000 and 6000,
        // and a landscape PDEV stores the two exchanged.
        ItmSetRaw(ctx, ITEM_ndmPaperFreeSizeLength,
                  (uint32_t)DmTenthMmTo1200(swap ? in->dmPaperWidth : in->dmPaperLength));
        ItmSetRaw(ctx, ITEM_ndmPaperFreeSizeWidth,
                  (uint32_t)DmTenthMmTo1200(swap ? in->dmPaperLength : in->dmPaperWidth));
    } else if (f & DM_PAPERSIZE) {
        int32_t code = in->dmPaperSize;
        if (ValIsUserPaper(code, ctx)) {
            cur->dmPaperSize = (short)code;
            if (shortOver) {
                cur->dmFields &= ~(DM_PAPERLENGTH | DM_PAPERWIDTH);
            } else {
                // The slots are reloaded, the code's slot is found and its size put there before
                // the slot is read; any other order could read an old size.
                SYS_UPCALL(pstReloadFreeSizes, (void)0, ctx);
                int slot = SYS_UPCALL(pstFreeSizeSlotOfCode, 0, code, ctx);
                (void)SYS_UPCALL(pstCustomSizeToSlot, 0, ctx, code, slot);
                const UserPaperSlot *s = &ctx->work->freeSizes[slot];
                // A negative slot size counts as 0, because the cast to unsigned would turn it
                // into a huge length.
                cur->dmPaperLength = (short)UnitFromDots(UNIT_10TH_MM, (uint32_t)(s->length > 0 ? s->length : 0), 1200);
                cur->dmPaperWidth = (short)UnitFromDots(UNIT_10TH_MM, (uint32_t)(s->width > 0 ? s->width : 0), 1200);
                cur->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
            }
        } else if (ValIsPaperSizeLegal(code, ctx)) {
            cur->dmPaperSize = (short)code;
            cur->dmFields &= ~(DM_PAPERLENGTH | DM_PAPERWIDTH);
            GeoPaperSize size;
            // GeoGetModelPaperSize gets the context and not cur, so it can only answer for the
            // context's own block, and only after the new code has been stored there. The size is
            // filled in for information; its bits stay off.
            if (!shortOver && (void *)cur == (void *)ctx->settings && GeoGetModelPaperSize(ctx, &size, 0)) {
                cur->dmPaperLength = (short)size.length;
                cur->dmPaperWidth = (short)size.width;
            }
        } else {
            // A code this printer does not offer becomes the model's default paper, and the old
            // length and width lose their bits so that they no longer describe it.
            cur->dmPaperSize = (short)DmModelDefaultOr(ITEM_dmPaperSize, DM_PROFILE_PAPER, ctx);
            cur->dmFields &= ~(DM_PAPERLENGTH | DM_PAPERWIDTH);
        }
        cur->dmFields |= DM_PAPERSIZE;
    } else if (f & DM_ORIENTATION) {
        // The model's size of the paper, turned with the new orientation; a PDEV keeps a custom
        // size and turns its free size.
        GeoPaperSize size;
        if (graphics && DmHasCustomSizeIn(cur) &&
            (!(cur->dmFields & DM_PAPERSIZE) || ValIsCustomPaperCode(cur->dmPaperSize))) {
            // Only the free-size items are turned; dmPaperLength and dmPaperWidth keep the values
            // they had.
            ItmSetRaw(ctx, ITEM_ndmPaperFreeSizeLength,
                      (uint32_t)DmTenthMmTo1200(landscape ? cur->dmPaperWidth : cur->dmPaperLength));
            ItmSetRaw(ctx, ITEM_ndmPaperFreeSizeWidth,
                      (uint32_t)DmTenthMmTo1200(landscape ? cur->dmPaperLength : cur->dmPaperWidth));
        } else if (graphics && (cur->dmFields & DM_PAPERSIZE) && ValIsUserPaper(cur->dmPaperSize, ctx)) {
            // A user paper keeps its slot's size.
        } else if ((cur->dmFields & DM_PAPERSIZE) && !ValIsUserPaper(cur->dmPaperSize, ctx) &&
            (void *)cur == (void *)ctx->settings && GeoGetModelPaperSize(ctx, &size, 0)) {
            cur->dmPaperLength = (short)size.length;
            cur->dmPaperWidth = (short)size.width;
        }
    }
    if ((f & DM_FORMNAME)) {
        // An empty name that is explicitly given erases the current name and its bit.
        if (!in->dmFormName[0]) {
            DmSetFormName(cur, nullptr);
            cur->dmFields &= ~DM_FORMNAME;
        } else {
            // Read before the copy overwrites it: the new name is stored either way, but its bit
            // is set only if a name was there before.
            int hadName = cur->dmFormName[0] != 0;
            DmSetFormName(cur, in->dmFormName);
            if (hadName)
                cur->dmFields |= DM_FORMNAME;
            else
                cur->dmFields &= ~DM_FORMNAME;
        }
    }
    // A paper that changes by number or by size brings its form name, which applications and the
    // spooler's form matching read; with the paper as it was, a name given is kept as given.
    if (bySize || (f & DM_PAPERSIZE))
        GeoFollowPaperFormName(ctx, cur, &before);
}

// The default 0 serves as the answer for an illegal value: with limits 1 to 1000, 100 returns
// itself and passes, while 1001 gives 0 and fails.
static int DmIsScaleLegal(int32_t v, DriverContext *ctx) { return DmWithin(ITEM_dmScale, v, 1, 1000, 0, ctx) != 0; }
// The media type of our own device mode mirrors its media item (plain is 0 there).
static int DmIsOwnMediaLegal(int32_t v, DriverContext *ctx)
{
    return ValIsMediaTypeLegal(v, ctx) || (uint32_t)v == (uint32_t)ItmGetRaw(ctx, ITEM_ndmMediaType);
}

// Has to run after DmMergePublicFields, because it overrides values and clears bits that function
// has set. DmMerge calls it only if the whole private part was copied and then used.
void DmTakeOwnPublicFields(DEVMODEW *cur, const DEVMODEW *in, uint16_t incomingSize, DriverContext *ctx)
{
    if (!cur || !in)
        return;
    // The public direction of its duplex items.
    if (!(in->dmFields & DM_DUPLEX))
        DmSetDuplexDirection(cur, ctx);
    // An empty form name without its bit is what the merge made of an empty name given.
    if (!(in->dmFields & DM_FORMNAME) && !in->dmFormName[0]) {
        DmSetFormName(cur, nullptr);
        cur->dmFields &= ~DM_FORMNAME;
    }
    // Fields that no merge step derives again; the others are named in every device mode this
    // driver hands out, or follow from fields that are. A value the merge itself gives back for
    // one it could not take (the fallback) is ours as well. dmScale never keeps its bit.
    static const struct {
        DWORD bit;
        size_t offset, size;
        int (*legal)(int32_t, DriverContext *);
        int32_t fallback;
    } kFields[] = {
        {DM_SCALE, offsetof(DEVMODEW, dmScale), 2, DmIsScaleLegal, 100},
        {DM_TTOPTION, offsetof(DEVMODEW, dmTTOption), 2, ValIsTtOptionLegal, 3},
        {DM_ICMMETHOD, offsetof(DEVMODEW, dmICMMethod), 4, ValIsIcmMethodLegal, 1},
        {DM_ICMINTENT, offsetof(DEVMODEW, dmICMIntent), 4, ValIsIcmIntentLegal, 1},
        {DM_MEDIATYPE, offsetof(DEVMODEW, dmMediaType), 4, DmIsOwnMediaLegal, 1},
        {DM_DITHERTYPE, offsetof(DEVMODEW, dmDitherType), 4, ValIsDitherTypeLegal, 1},
    };
    for (const auto &f : kFields) {
        // The size is the caller's own dmSize, not that of the normalized copy. With 188 bytes the
        // scale and TrueType option are taken, while dmICMMethod, which ends at 192, and the
        // fields after it are skipped.
        if (f.offset + f.size > incomingSize)
            continue;
        int32_t v = 0;
        if (f.size == 2) {
            // Read as a signed short so that a negative value stays negative for the legality
            // check.
            short s;
            memcpy(&s, (const BYTE *)in + f.offset, 2);
            v = s;
        } else {
            memcpy(&v, (const BYTE *)in + f.offset, 4);
        }
        int named = (in->dmFields & f.bit) != 0;
        // A named value the merge could not take stays as the merge left it.
        if (named && !f.legal(v, ctx))
            continue;
        // The fallback lets a replaced value make the round trip: a refused TrueType option leaves
        // the merge as 3 without its bit, and when that device mode comes back, 3 is taken over
        // and the bit stays off.
        if (f.legal(v, ctx) || v == f.fallback)
            memcpy((BYTE *)cur + f.offset, (const BYTE *)in + f.offset, f.size);
        // The bit follows the incoming device mode even where the value was not copied. DM_SCALE
        // is the exception, cleared here just as the merge clears it.
        if (named && f.bit != DM_SCALE)
            cur->dmFields |= f.bit;
        else
            cur->dmFields &= ~f.bit;
    }
}

// Copies the named fields first, then checks each against the model and overwrites what is
// refused. Most fields that are not named keep the current value; y resolution and collation are
// derived anew each time.
void DmMergePublicFields(DEVMODEW *cur, const DEVMODEW *in, DriverContext *ctx)
{
    if (!cur || !in)
        return;
    // A working copy, since the paper bits are rewritten below; the collation step goes back to
    // in->dmFields for what was really sent.
    DWORD f = in->dmFields;
    if (f & DM_ORIENTATION) cur->dmOrientation = in->dmOrientation;
    if (f & DM_SCALE) cur->dmScale = in->dmScale;
    if (f & DM_COPIES) cur->dmCopies = in->dmCopies;
    if (f & DM_DEFAULTSOURCE) cur->dmDefaultSource = in->dmDefaultSource;
    if (f & DM_PRINTQUALITY) cur->dmPrintQuality = in->dmPrintQuality;
    if (f & DM_COLOR) cur->dmColor = in->dmColor;
    if (f & DM_DUPLEX) cur->dmDuplex = in->dmDuplex;
    if (f & DM_YRESOLUTION) cur->dmYResolution = in->dmYResolution;
    if (f & DM_TTOPTION) cur->dmTTOption = in->dmTTOption;
    if (f & DM_COLLATE) cur->dmCollate = in->dmCollate;
    if (f & DM_ICMMETHOD) cur->dmICMMethod = in->dmICMMethod;
    if (f & DM_ICMINTENT) cur->dmICMIntent = in->dmICMIntent;
    if (f & DM_MEDIATYPE) cur->dmMediaType = in->dmMediaType;
    if (f & DM_DITHERTYPE) cur->dmDitherType = in->dmDitherType;

    if (f & DM_DEFAULTSOURCE) {
        if (!ValIsSourceLegal(in->dmDefaultSource, ctx))
            cur->dmDefaultSource = (short)DmModelDefaultOr(ITEM_dmDefaultSource, DM_PROFILE_SOURCE, ctx);
        cur->dmFields |= DM_DEFAULTSOURCE;
    }
    // Settled before the paper, since the model's paper size is turned with the orientation now in
    // cur.
    if (f & DM_ORIENTATION) {
        if (!ValIsOrientationLegal(in->dmOrientation, ctx))
            cur->dmOrientation = (short)DmModelDefaultOr(ITEM_dmOrientation, DM_PROFILE_ORIENTATION, ctx);
        cur->dmFields |= DM_ORIENTATION;
    }
    // This code means that the size is in length and width, so it is recast as a request by size.
    // If either dimension is below 1, DmMergePaper finds neither a size nor a code and keeps the
    // current paper code.
    if (in->dmPaperSize == DMPAPER_USER && (f & DM_PAPERSIZE))
        f = (f | DM_PAPERLENGTH | DM_PAPERWIDTH) & ~DM_PAPERSIZE;
    // With this item on, custom sizes are not taken. A DMPAPER_USER request has just lost its
    // paper bit, so nothing of it is left and the current paper code stays.
    if (ItmGetRaw(ctx, ITEM_ndmFuncSelectFreeShortOver) == 1)
        f = (f & ~(DM_PAPERLENGTH | DM_PAPERWIDTH)) | (f & DM_PAPERSIZE ? DM_PAPERSIZE : 0);
    DmMergePaper(cur, in, f, ctx);

    // A scale outside the model's range becomes 100. The value is kept but its bit is cleared in
    // either case, so dmFields does not show that a scale was sent.
    if (f & DM_SCALE)
        cur->dmScale = (short)DmWithin(ITEM_dmScale, in->dmScale, 1, 1000, 100, ctx);
    cur->dmFields &= ~DM_SCALE;
    if (f & DM_COPIES) {
        cur->dmCopies = (short)DmWithin(ITEM_dmCopies, in->dmCopies, 1, 999, 1, ctx);
        // A model range may begin below 1, so a count it accepts can still be 0; at least one copy
        // is kept.
        if (cur->dmCopies < 1)
            cur->dmCopies = 1;
        cur->dmFields |= DM_COPIES;
    }
    // A refused media type becomes 1. The bit is not touched here; DmTakeOwnPublicFields settles
    // it for the driver's own device modes.
    if (f & DM_MEDIATYPE)
        cur->dmMediaType = ValIsMediaTypeLegal((int32_t)in->dmMediaType, ctx) ? in->dmMediaType : 1;
    if (f & DM_PRINTQUALITY)
        DmResolveQuality(cur, in, ctx);
    // Must follow the quality step: both resolutions are kept equal, so a dmYResolution that was
    // sent gives way to the settled quality.
    cur->dmYResolution = cur->dmPrintQuality;
    cur->dmFields |= DM_YRESOLUTION;
    if (f & DM_DUPLEX) {
        // A refused value becomes 1, simplex, and the field still counts as named; colour below
        // falls back to 1, monochrome, in the same way.
        cur->dmDuplex = ValIsDuplexLegal(in->dmDuplex, ctx) ? in->dmDuplex : 1;
        cur->dmFields |= DM_DUPLEX;
    }
    if (f & DM_COLOR) {
        cur->dmColor = ValIsColorLegal(in->dmColor, ctx) ? in->dmColor : 1;
        cur->dmFields |= DM_COLOR;
    }
    if (f & DM_TTOPTION) {
        if (ValIsTtOptionLegal(in->dmTTOption, ctx)) {
            cur->dmFields |= DM_TTOPTION;
        } else {
            // Unlike duplex and colour, a refused TrueType option loses its bit, so the fallback 3
            // does not pass for a request.
            cur->dmTTOption = 3;
            cur->dmFields &= ~DM_TTOPTION;
        }
    }
    // Rebuilt from nothing, so a printer that cannot sort ends with 0 and no bit, whatever either
    // device mode said.
    cur->dmFields &= ~DM_COLLATE;
    cur->dmCollate = 0;
    if (ItmIsSortAvailable(ctx)) {
        cur->dmFields |= DM_COLLATE;
        // Only exactly 1 turns collation on when it is named; otherwise the sort item decides.
        if (in->dmFields & DM_COLLATE)
            cur->dmCollate = in->dmCollate == 1 ? 1 : 0;
        else
            cur->dmCollate = ItmGetRaw(ctx, ITEM_ndmFuncSelectSort) ? 1 : 0;
    }
    struct { DWORD bit; DWORD *field; const DWORD *value; int (*legal)(int32_t, DriverContext *); } icm[] = {
        {DM_ICMMETHOD, &cur->dmICMMethod, &in->dmICMMethod, ValIsIcmMethodLegal},
        {DM_ICMINTENT, &cur->dmICMIntent, &in->dmICMIntent, ValIsIcmIntentLegal},
        {DM_DITHERTYPE, &cur->dmDitherType, &in->dmDitherType, ValIsDitherTypeLegal},
    };
    for (auto &k : icm) {
        if (!(f & k.bit))
            continue;
        // A refused value becomes 1 without its bit, the same fallback that DmTakeOwnPublicFields
        // recognizes later.
        if (k.legal((int32_t)*k.value, ctx)) {
            *k.field = *k.value;
            cur->dmFields |= k.bit;
        } else {
            *k.field = 1;
            cur->dmFields &= ~k.bit;
        }
    }
}

// The duplex group {1, 17, 20} binds on the long edge in portrait.
static int DmIsFirstDuplexGroup(int32_t type) { return type == 1 || type == 17 || type == 20; }

// The reverse of DmSetDuplexDirection: both must agree on which group of types goes with which
// edge and orientation, or a duplex setting would flip on its way through the items.
static void DmDuplexToItems(DEVMODEW *cur, DriverContext *ctx)
{
    int32_t d = cur->dmDuplex;
    int landscape = cur->dmOrientation == 2;
    if (d == DMDUP_VERTICAL || d == DMDUP_HORIZONTAL) {
        // Horizontal in portrait and vertical in landscape belong to the first group.
        // DMDUP_VERTICAL on a portrait page therefore gives the second group, with 3 as its plain
        // type.
        int firstGroup = (d == DMDUP_VERTICAL && landscape) || (d == DMDUP_HORIZONTAL && !landscape);
        // With duplex already on, the type moves to its counterpart in the other group so that its
        // variant survives: for the first group 18 becomes 17, 22 becomes 20 and 2 becomes 1. With
        // duplex off there is no variant to keep.
        if (ItmGetRaw(ctx, ITEM_ndmFuncSelectDuplex)) {
            int32_t t = (int32_t)ItmGetRaw(ctx, ITEM_ndmDuplexType);
            if (firstGroup)
                t = (t == 18 || t == 19) ? 17 : (t == 21 || t == 22) ? 20 : DmIsFirstDuplexGroup(t) ? t : 1;
            else
                t = t == 17 ? 19 : t == 20 ? 22 : (t == 2 || t == 3 || t == 18 || t == 19 || t == 21 || t == 22) ? t : 3;
            ItmSetRaw(ctx, ITEM_ndmDuplexType, (uint32_t)t);
        } else {
            ItmSetRaw(ctx, ITEM_ndmFuncSelectDuplex, 1);
            ItmSetRaw(ctx, ITEM_ndmDuplexType, firstGroup ? 1 : 3);
        }
    } else if (!ItmGetRaw(ctx, ITEM_wdmCustomFunc0)) {
        // With wdmCustomFunc0 on, simplex leaves the duplex items alone, and DmSetDuplexDirection
        // makes the matching exception.
        ItmSetRaw(ctx, ITEM_ndmFuncSelectDuplex, 0);
    }
}

// The mask is passed separately so that the caller can test either the bits both device modes
// share or those of the current one alone.
static int DmHasCustomSize(const DEVMODEW *d, DWORD fields)
{
    return (fields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) == (DM_PAPERLENGTH | DM_PAPERWIDTH) &&
           d->dmPaperLength > 0 && d->dmPaperWidth > 0;
}

// The source-paper geometry: a custom size when both give one without a paper code, else the
// paper code; an orientation alone re-derives from the current device mode.
static void DmSourceGeometry(DEVMODEW *cur, const DEVMODEW *in, DWORD b, DriverContext *ctx)
{
    if (DmHasCustomSize(cur, b) && (!(cur->dmFields & DM_PAPERSIZE) || !(in->dmFields & DM_PAPERSIZE)))
        GeoRecomputeSourceDots(cur, ctx);
    else if (b & DM_PAPERSIZE)
        GeoApplySourcePaper((uint16_t)cur->dmPaperSize, ITEM_dmPaperSize, ctx, cur);
    else if (b & DM_ORIENTATION) {
        // After a change of orientation alone, the shared bits say nothing about the paper, so the
        // current device mode's own bits decide between custom size and code.
        if (DmHasCustomSize(cur, cur->dmFields) && !(cur->dmFields & DM_PAPERSIZE))
            GeoRecomputeSourceDots(cur, ctx);
        else if (cur->dmFields & DM_PAPERSIZE)
            GeoApplySourcePaper((uint16_t)cur->dmPaperSize, ITEM_dmPaperSize, ctx, cur);
    }
}

void DmPublicFieldsToItems(DEVMODEW *cur, const DEVMODEW *in, DriverContext *ctx)
{
    if (!cur || !in || !ctx || !ctx->work)
        return;
    // A field counts only if it was asked for and the merge kept its bit. When DmMerge has no
    // incoming device mode it passes the current one twice, so all of its named fields are mapped.
    DWORD b = cur->dmFields & in->dmFields;
    if (b & DM_DUPLEX)
        DmDuplexToItems(cur, ctx);
    // Only the low 16 bits reach the item.
    if (b & DM_MEDIATYPE)
        ItmSetRaw(ctx, ITEM_ndmMediaType, cur->dmMediaType & 0xFFFF);
    (void)SYS_UPCALL(pstReloadSelectedStamp, 0, ctx);
    (void)SYS_UPCALL(pstLoadUserMacroQualitySet, 0, ctx);
    // Handlers run when duplex and media are already in the items but before the resolution and
    // paper geometry below are computed, so what they change in the items can still affect those.
    HookBroadcastEvent(ctx, DM_HOOK_PUBLIC_MAPPED, nullptr);
    HookBroadcastEvent(ctx, DM_HOOK_ITEMS_MAPPED, nullptr);
    HookItemNotify(ctx, DM_NOTIFY_PUBLIC);
    // A file load skips this, so the resolution items are not derived again from the public
    // quality.
    if (!(ctx->work->mergeFlags & DM_MERGE_FILE_LOAD))
        GeoResolutionFromQuality(cur, ctx);
    DmSourceGeometry(cur, in, b, ctx);
    GeoApplyOutputPaper((uint16_t)ItmGetRaw(ctx, ITEM_ndmOutPaperSize), ITEM_ndmOutPaperSize, ctx, cur);
    WorkArea *w = ctx->work;
    DmSetUiModeFlag(ctx, ItmGetRaw(ctx, ITEM_ndmUIModeChange) ? 1 : 0);
    // The test for a nonzero mask is needed because the setter keeps one byte:
    // PRINTER_ATTRIBUTE_ENABLE_BIDI is 0x800 and would be stored as 0.
    DmSetQueueBidiFlag(ctx, (w->attributes & PRINTER_ATTRIBUTE_ENABLE_BIDI) ? 1 : 0);
    DmSetRemoteQueueFlag(ctx, w->remote == 1 ? 1 : 0);
    wchar_t other[64];
    ItemRecord *otherRec = ItmFindRecord(ctx, ITEM_ndmOther);
    // The driver id text is written only when the item exists, can be read and is empty, so text
    // already there is not overwritten.
    if (otherRec && ItmGetText(ctx, otherRec, other) && !other[0])
        DmWriteDriverIdText(ctx);
    ItmSetRaw(ctx, ITEM_wdmUIStart, 0);
    DmRunDefaultWalk(cur, ctx, 2);
}

// Derives dmDuplex from the duplex items and the orientation in dm, so the orientation must be
// final before the call. The DM_DUPLEX bit is not changed.
void DmSetDuplexDirection(DEVMODEW *dm, DriverContext *ctx)
{
    if (!dm)
        return;
    if (!ItmGetRaw(ctx, ITEM_ndmFuncSelectDuplex)) {
        dm->dmDuplex = DMDUP_SIMPLEX;
        return;
    }
    // Here the duplex item can be on while the public field says simplex, so a dmDuplex other than
    // 2 or 3 is left as it is.
    if (ItmGetRaw(ctx, ITEM_wdmCustomFunc0) && dm->dmDuplex != 2 && dm->dmDuplex != 3)
        return;
    int32_t t = (int32_t)ItmGetRaw(ctx, ITEM_ndmDuplexType);
    int landscape = dm->dmOrientation == 2;
    // Type 0 means one-sided even with the duplex item on. Type 20 gives horizontal in portrait
    // and vertical in landscape; type 3 gives the opposite.
    if (t == 0)
        dm->dmDuplex = DMDUP_SIMPLEX;
    else if (DmIsFirstDuplexGroup(t))
        dm->dmDuplex = landscape ? DMDUP_VERTICAL : DMDUP_HORIZONTAL;
    else
        dm->dmDuplex = landscape ? DMDUP_HORIZONTAL : DMDUP_VERTICAL;
}

void DmMediaTypeFromItem(DEVMODEW *dm, DriverContext *ctx)
{
    if (dm)
        dm->dmMediaType = (DWORD)ItmGetRaw(ctx, ITEM_ndmMediaType);
}

void DmResync(DEVMODEW *dm, DriverContext *ctx, int mode)
{
    // Comes first, so that for duplex and media the items have the last word over whatever the
    // refresh leaves in those fields.
    DmRefreshDerived(dm, ctx, mode);
    DmSetDuplexDirection(dm, ctx);
    DmMediaTypeFromItem(dm, ctx);
}

// Overwrites the fields with profile values without looking at what was there, unlike
// DmValidatePublicFields, which keeps usable ones. The private part is not touched.
void DmDefaultPublicFields(DEVMODEW *dm, DriverContext *ctx)
{
    if (!dm)
        return;
    static const struct { size_t offset; int slot; } shorts[] = {
        {offsetof(DEVMODEW, dmOrientation), 11}, {offsetof(DEVMODEW, dmPaperSize), 12},
        {offsetof(DEVMODEW, dmPaperLength), 13}, {offsetof(DEVMODEW, dmPaperWidth), 14},
        {offsetof(DEVMODEW, dmScale), 15}, {offsetof(DEVMODEW, dmCopies), 16},
        {offsetof(DEVMODEW, dmDefaultSource), 17}, {offsetof(DEVMODEW, dmPrintQuality), 18},
        {offsetof(DEVMODEW, dmColor), 19}, {offsetof(DEVMODEW, dmDuplex), 20},
        {offsetof(DEVMODEW, dmYResolution), 21}, {offsetof(DEVMODEW, dmTTOption), 22},
        {offsetof(DEVMODEW, dmCollate), 23},
    };
    for (const auto &s : shorts) {
        // These fields are 16 bits wide, so each slot is cut to a short and copied to its offset.
        short v = (short)DmProfileValue(ctx, s.slot);
        memcpy((BYTE *)dm + s.offset, &v, sizeof v);
    }
    dm->dmSpecVersion = (WORD)DmProfileValue(ctx, MI_SPEC_VERSION);
    dm->dmDriverVersion = (WORD)DmProfileValue(ctx, MI_DRIVER_VERSION);
    dm->dmSize = DM_PUBLIC_SIZE;
    dm->dmDriverExtra = DM_PRIVATE_SIZE;
    dm->dmFields = (DWORD)DmProfileValue(ctx, MI_DEFAULT_FIELDS);
    // This slot holds a string pointer; a null one leaves the name empty.
    DmSetFormName(dm, (const wchar_t *)DmProfileValue(ctx, 24));
    dm->dmLogPixels = 0;
    dm->dmBitsPerPel = dm->dmPelsWidth = dm->dmPelsHeight = dm->dmDisplayFlags = dm->dmDisplayFrequency = 0;
    dm->dmICMMethod = (DWORD)DmProfileValue(ctx, 25);
    dm->dmICMIntent = (DWORD)DmProfileValue(ctx, 26);
    dm->dmMediaType = (DWORD)DmProfileValue(ctx, 27);
    dm->dmDitherType = (DWORD)DmProfileValue(ctx, 28);
    dm->dmPanningWidth = dm->dmPanningHeight = 0;
}

// Only the last branch uses dm. Modes 1 and 2 work on the context's current block, so a caller
// passing another device mode will not see it change.
void DmPublicFieldDefaults(DEVMODEW *dm, int mode, DriverContext *ctx)
{
    if (mode == 1) {
        DmValidatePublicFields(mode, ctx);
    } else if (mode == 2) {
        // The reset comes first so that it cannot undo what is taken from the printer's device
        // mode, and validation comes last so that it checks the adopted values.
        DmResetAllItems(ctx);
        DmReadoptPrinterDevmode(ctx);
        DmValidatePublicFields(mode, ctx);
    } else {
        DmDefaultPublicFields(dm, ctx);
    }
}
