// Resolution, paper-class and custom-size checks of the computed items.
#include "cond.h"
#include "ctx_types.h"
#include "geo.h"
#include "geo_quality.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_predicates.h"
#include "itm_tables.h"
#include "sys.h"

// Coordinate ranges of the processing modes above 600 dpi, in dots.
#define COND_MAX_DOTS 30708
#define COND_LARGE_DOTS 32124

// Both sides must be within the range, and exactly 30708 still fits. The values are compared
// unsigned, so a negative dot count becomes huge and fails.
int CondOutputFitsMaxDots(DriverContext *ctx)
{
    return (uint32_t)ItmGetRaw(ctx, ITEM_ndmDstPaperWidthDot) <= COND_MAX_DOTS &&
           (uint32_t)ItmGetRaw(ctx, ITEM_ndmDstPaperLengthDot) <= COND_MAX_DOTS;
}

// The wider range, which CondCheckResolution applies when the processing value is 0 to 2; it then
// tests the output paper or the source paper, not both.
int CondOutputFitsLargeDots(DriverContext *ctx)
{
    return (uint32_t)ItmGetRaw(ctx, ITEM_ndmDstPaperWidthDot) <= COND_LARGE_DOTS &&
           (uint32_t)ItmGetRaw(ctx, ITEM_ndmDstPaperLengthDot) <= COND_LARGE_DOTS;
}

int CondSourceFitsLargeDots(DriverContext *ctx)
{
    return (uint32_t)ItmGetRaw(ctx, ITEM_ndmSrcPaperWidthDot) <= COND_LARGE_DOTS &&
           (uint32_t)ItmGetRaw(ctx, ITEM_ndmSrcPaperLengthDot) <= COND_LARGE_DOTS;
}

// Tests the source paper at the size it reaches after scaling or poster enlargement, not its plain
// size. Scaling wins over the poster case: with scaling on and a type other than 2, the N-up items
// are not read. A width of 20000 dots at 150 percent gives 30000 and fits; at 160 percent it gives
// 32000 and does not.
int CondSourceFitsMaxDots(DriverContext *ctx)
{
    // 64-bit so that scale factors at their limits cannot overflow the product.
    int64_t w = (int32_t)ItmGetRaw(ctx, ITEM_ndmSrcPaperWidthDot);
    int64_t h = (int32_t)ItmGetRaw(ctx, ITEM_ndmSrcPaperLengthDot);
    uint32_t scaleType = (uint32_t)ItmGetRaw(ctx, ITEM_ndmScaleType);
    if (ItmGetRaw(ctx, ITEM_ndmFuncSelectScale) != 0 && scaleType != 2) {
        int16_t sh = (int16_t)ItmGetRaw(ctx, ITEM_ndmScaleH);
        int16_t sv = (int16_t)ItmGetRaw(ctx, ITEM_ndmScaleV);
        w = w * sh / 100;
        // Scale type 1 uses the horizontal factor for both sides, so the vertical item has no
        // effect there.
        h = h * (scaleType == 1 ? sh : sv) / 100;
    } else if (ItmGetRaw(ctx, ITEM_ndmFuncSelectNup) != 0 &&
               ItmGetRaw(ctx, ITEM_ndmNUPPOSTKind) == 9) {
        uint16_t type = (uint16_t)ItmGetRaw(ctx, ITEM_ndmNUPType);
        if (type >= 32769) {
            // Types from 32769 up carry the enlargement in their offset from 32768. Offset 1
            // doubles only the shorter side, so 20000 x 14000 becomes 20000 x 28000 and fits;
            // offset 2 doubles both sides to 40000 x 28000, which does not. Lower types leave the
            // size unchanged.
            int64_t d = type - 32768;
            if (d == 1) {
                if (w < h)
                    w *= 2;
                else
                    h *= 2;
            } else {
                w *= d;
                h *= d;
            }
        }
    }
    return w <= COND_MAX_DOTS && h <= COND_MAX_DOTS;
}

// The resolution an administrator locked, in dpi; 0 when none, and 0 when the locked code has
// no row in the resolution table.
static uint32_t CondLockedResolution(DriverContext *ctx)
{
    // Both the module feature and the lock itself must be on, otherwise the locked item is
    // ignored.
    if (!SysIsModuleFeatureEnabled(ctx, 2, 0) || !ItmIsResolutionLocked(ctx))
        return 0;
    uint16_t code = (uint16_t)ItmGetRaw(ctx, ITEM_ndmLockDstResolutionBoth);
    // A row with code 0 ends the table, so a locked code of 0 skips the search.
    for (const ResolutionRow *r = ItmGetResolutionTable(); code && r && r->code; r++)
        if (r->code == code)
            return r->xDpi;
    return 0;
}

uint16_t CondCheckResolution(DriverContext *ctx, int kind, int mode)
{
    if (!ctx || !ctx->settings)
        return 0;
    DEVMODEW *dm = (DEVMODEW *)ctx->settings;
    DWORD fields = dm->dmFields;
    uint16_t resItem = kind == 1 ? (uint16_t)ITEM_ndmDstResolutionW : (uint16_t)ITEM_dmPrintQuality;
    uint32_t limit = CondLockedResolution(ctx);
    uint32_t saved = 0;
    // The value from before the overwrite is kept, because the final step compares the answer with
    // what the caller had, not with the lock.
    if (limit) {
        // The item keeps the locked value.
        saved = (uint32_t)ItmGetRaw(ctx, resItem);
        ItmSetRaw(ctx, resItem, limit);
    }
    if (kind == 0) {
        // A non-zero cap answers at once: the geometry is not re-derived and mode is not
        // consulted. The lower of lock and cap wins, so a lock of 300 under a cap of 600 returns
        // 300.
        int32_t cap = GeoResolutionLimitNone(ctx);
        if (cap != 0)
            return (uint16_t)(limit && limit < (uint32_t)cap ? limit : (uint32_t)cap);
    }
    // Re-derive the resolution and the paper geometry at it.
    if (kind == 1)
        GeoSyncResolution(dm, ctx);
    else
        GeoResolutionFromQuality(dm, ctx);
    // The flags were read on entry, before any derivation. Only when width and length are both set
    // does kind 0 recompute the dots from them; otherwise the paper code decides.
    if (kind == 0 && (fields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) == (DM_PAPERLENGTH | DM_PAPERWIDTH))
        GeoRecomputeSourceDots(dm, ctx);
    else
        GeoApplySourcePaper((uint16_t)ItmGetRaw(ctx, ITEM_dmPaperSize), ITEM_dmPaperSize, ctx, dm);
    uint16_t out = (uint16_t)ItmGetRaw(ctx, ITEM_ndmOutPaperSize);
    GeoApplyOutputPaper(out, ITEM_ndmOutPaperSize, ctx, dm);

    int fits = 1;
    // Both kinds test dmPrintQuality. The signed cast keeps the negative DMRES_ quality constants
    // out of this branch, so they count as fitting.
    if ((int16_t)ItmGetRaw(ctx, ITEM_dmPrintQuality) > 600) {
        uint8_t processing = (uint8_t)ItmGetRaw(ctx, ITEM_ndmLoadShare);
        // Up to 2, one paper decides: the source when the output is the same as the document, else
        // the output. Above 2, both papers must fit the smaller range, with the source taken after
        // enlargement.
        if (processing <= 2)
            fits = out == COND_PAPER_SAME_AS_DOCUMENT ? CondSourceFitsLargeDots(ctx)
                                                       : CondOutputFitsLargeDots(ctx);
        else
            fits = CondOutputFitsMaxDots(ctx) && CondSourceFitsMaxDots(ctx);
    }
    int32_t result = fits ? 0 : 600;
    // Mode matters only under a lock. If the paper does not fit, an earlier value of 600 gives 0
    // in both modes, while an earlier 300 gives 0 only in mode 1. Otherwise a lower lock replaces
    // the answer: 600 becomes 400 under a lock of 400.
    if (limit) {
        if ((mode == 1 && saved <= (uint32_t)result) || (mode == 0 && saved == (uint32_t)result))
            result = 0;
        else if (limit < (uint32_t)result)
            result = (int32_t)limit;
    }
    return (uint16_t)result;
}

uint16_t CondResolutionFallback(DriverContext *ctx, int kind)
{
    return CondCheckResolution(ctx, kind, 0);
}

uint16_t CondResolutionReduction(DriverContext *ctx, int kind)
{
    return CondCheckResolution(ctx, kind, 1);
}

// ---- paper classes ------------------------------------------------------------------

struct PaperClassRow {
    uint16_t paper;
    // 1 to 3; 0 is kept free as the answer for a paper without a row.
    uint8_t cls;
};

#define COND_CLASS3_ROWS                                                                       \
    {COND_PAPER_HLT, 3}, {COND_PAPER_A5, 3}, {COND_PAPER_B5, 3}, {COND_PAPER_A6, 3},            \
        {COND_PAPER_B6, 3}, {COND_PAPER_POSTCARD, 3}, {82, 3}, {COND_PAPER_EXECUTIVE, 3},      \
        {COND_PAPER_F, 3}, {COND_PAPER_FOOLSCAP, 3}, {COND_PAPER_FOLIO, 3}, {517, 3}, {93, 3}, \
        {384, 3}, {385, 3}, {386, 3}, {387, 3}, {388, 3}, {389, 3}, {390, 3}, {391, 3},        \
        {392, 3}, {393, 3}, {COND_PAPER_CUSTOM, 3}, {COND_PAPER_OUTPUT_CUSTOM, 3}
// CondClassFeedPossible gives the classes their meaning: class 1 needs its own paper in a tray,
// class 2 can also use class 1 paper, and class 3 accepts either of those classes.
#define COND_CLASS12_ROWS                                                                      \
    {COND_PAPER_A3, 1}, {COND_PAPER_B4, 1}, {COND_PAPER_DLT, 1}, {COND_PAPER_LEGAL, 1},        \
        {COND_PAPER_A4, 2}, {COND_PAPER_LETTER, 2}

static const PaperClassRow kClasses144[] = {COND_CLASS12_ROWS, COND_CLASS3_ROWS, {0, 0}};
static const PaperClassRow kClasses158[] = {COND_CLASS12_ROWS, COND_CLASS3_ROWS, {0, 0}};
// The first row wins: 512 is class 1 although the class-3 part lists it too.
static const PaperClassRow kClasses162[] = {{512, 1}, COND_CLASS12_ROWS, COND_CLASS3_ROWS,
                                            {512, 3}, {0, 0}};

// Each tray list ends with 0, which CondListedTrayHolds relies on to stop.
static const uint16_t kClassTrays144[] = {COND_TRAY_1, COND_TRAY_2, COND_TRAY_3, COND_TRAY_4,
                                          COND_TRAY_LCT, 0};
static const uint16_t kClassTrays158[] = {COND_TRAY_1, COND_TRAY_2, COND_TRAY_3, COND_TRAY_4,
                                          COND_TRAY_MASS5, 262, 263, 0};
static const uint16_t kClassTrays162[] = {COND_TRAY_1, COND_TRAY_2, COND_TRAY_3, COND_TRAY_4,
                                          COND_TRAY_LCT, 0};

struct PaperClassMachine {
    uint16_t machine;
    const PaperClassRow *classes;
    const uint16_t *trays;
};
// A machine without a row has no classes, so CondGetPaperClass returns 0 and CondClassFeedPossible
// refuses.
static const PaperClassMachine kClassMachines[] = {
    {144, kClasses144, kClassTrays144},
    {158, kClasses158, kClassTrays158},
    {186, kClasses158, kClassTrays158},
    {162, kClasses162, kClassTrays162},
};

// The paper-class data of the context's machine (item 35), or null.
static const PaperClassMachine *CondClassMachine(DriverContext *ctx)
{
    uint32_t machine = (uint32_t)ItmGetRaw(ctx, ITEM_ndmMachineID);
    for (const PaperClassMachine &m : kClassMachines)
        if (m.machine == machine)
            return &m;
    return nullptr;
}

uint8_t CondGetPaperClass(DriverContext *ctx, uint16_t paper)
{
    const PaperClassMachine *m = CondClassMachine(ctx);
    if (!m)
        return 0;
    for (const PaperClassRow *r = m->classes; r->paper != 0; r++)
        if (r->paper == paper)
            return r->cls;
    return 0;
}

// Returns 0 as soon as one active tray selection names the manual tray.
int CondBypassFree(DriverContext *ctx)
{
    struct Use {
        uint16_t tray;
        uint16_t gate;    // 0: always in use
    };
    static const Use kUses[] = {
        {ITEM_dmDefaultSource, 0},
        {ITEM_ndmCoverInputTray, ITEM_ndmFuncSelectCover},
        {ITEM_ndmMPInputTray, ITEM_ndmFuncSelectMark},
        {ITEM_ndmBackCoverInputTray, ITEM_ndmFuncSelectBack},
        {ITEM_ndmReverseCoverInputTray, ITEM_ndmFuncSelectReverseCover},
        {ITEM_wdmChapterTray, ITEM_ndmFuncSelectChapter},
        {ITEM_wdmChapterUseTray1, ITEM_ndmFuncSelectChapter},
        {ITEM_wdmChapterUseTray2, ITEM_ndmFuncSelectChapter},
        {ITEM_wdmChapterUseTray3, ITEM_ndmFuncSelectChapter},
        {ITEM_wdmChapterUseTray4, ITEM_ndmFuncSelectChapter},
        {ITEM_wdmChapterUseTray5, ITEM_ndmFuncSelectChapter},
        {ITEM_wdmChapterUseTray6, ITEM_ndmFuncSelectChapter},
        {ITEM_wdmChapterUseTray7, ITEM_ndmFuncSelectChapter},
    };
    for (const Use &u : kUses) {
        // A gate must be exactly 1 to count as on; with any other value its tray selection is
        // skipped.
        if (u.gate && ItmGetRaw(ctx, u.gate) != 1)
            continue;
        if ((uint16_t)ItmGetRaw(ctx, u.tray) == COND_TRAY_MANUAL)
            return 0;
    }
    return 1;
}

// A tray of the machine's class list holds the paper (or, with cls non-zero, a paper of that
// class) with the orientation bit.
static int CondListedTrayHolds(DriverContext *ctx, const PaperClassMachine *m, uint16_t paper,
                               uint8_t cls, int32_t bit)
{
    for (const uint16_t *t = m->trays; *t; t++) {
        // Trays that cannot be resolved report -1 and are skipped, so an uninstalled tray 4 never
        // matches.
        int32_t p = -1, o = -1;
        CondGetTrayPaper(ctx, *t, &p, &o);
        if (p < 0 || o != bit)
            continue;
        // A non-zero class makes the paper argument irrelevant, which is why callers pass 0 for
        // it.
        if (cls ? CondGetPaperClass(ctx, (uint16_t)p) == cls : (uint16_t)p == paper)
            return 1;
    }
    return 0;
}

// Every accepted tray must hold its paper with orientation bit 0. For A4, class 2, on a page that
// is effectively portrait: wanting portrait needs A4 itself in a listed tray, while wanting
// landscape needs a class 1 paper such as A3.
int CondClassFeedPossible(DriverContext *ctx, int wantLandscape)
{
    const PaperClassMachine *m = CondClassMachine(ctx);
    if (!m || !CondBypassFree(ctx))
        return 0;
    uint16_t p = (uint16_t)GeoGetOutputPaper(ctx);
    int e = CondIsEffectiveLandscape(ctx);
    // Reduced to 0 or 1 because it is compared directly with the landscape result.
    int a = wantLandscape ? 1 : 0;
    switch (CondGetPaperClass(ctx, p)) {
    case 1:
        return a == e && CondListedTrayHolds(ctx, m, p, 0, 0);
    case 2:
        return a != e ? CondListedTrayHolds(ctx, m, 0, 1, 0) : CondListedTrayHolds(ctx, m, p, 0, 0);
    case 3:
        // Class 3 ignores the wanted orientation.
        return CondListedTrayHolds(ctx, m, 0, 1, 0) || CondListedTrayHolds(ctx, m, 0, 2, 0);
    default:
        return 0;
    }
}

// ---- custom-size limits -------------------------------------------------------------

int CondFreeSizeOverLongLimit(DriverContext *ctx, uint16_t item, int fromManualTray)
{
    if (CondGetMachineId(ctx) != 168)
        return 0;
    uint32_t v = (uint32_t)ItmGetValue(ctx, item);
    // A size equal to the limit is not over it. The manual tray has the much lower limit, so
    // 100000 is over there but not elsewhere.
    return v > (fromManualTray ? 94488u : 708661u);
}
