// The output paper: the automatic paper, fitting "same as document" output, and what a paper
// change recomputes.
#include "geo.h"
#include "sys_upper.h"
#include "ctx_types.h"
#include "hook.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "unit.h"

// The paper the job comes out on is settled from the output paper item, the document's paper and
// an automatic paper that a hook can influence. A paper change then uses that same automatic
// choice to refresh source geometry, output geometry and scale, in that order, since the scale is
// a ratio of the two sets of dots.
#define HOOK_EVENT_OUTPUT_PAPER_FAMILY 54

int GeoIsLetterFamily(DriverContext *ctx)
{
    int letter = ItmGetRaw(ctx, ITEM_ndmDriverType) != 0 && ItmGetRaw(ctx, ITEM_ndmLocaleID) != 0;
    if (ItmGetRaw(ctx, ITEM_ndmHiddenFunc16) == 1)
        letter = !letter;
    return letter;
}

int32_t GeoGetAutoOutputPaper(DriverContext *ctx)
{
    // Zeroed first, so when no hook answers the result is the default 3 or 8; an answer of 1 gives
    // 1 or 9, the pair GeoIsAutoOutputPaper matches to the first part of its list.
    struct { int64_t answer; } ask = {0};
    HookBroadcastEvent(ctx, HOOK_EVENT_OUTPUT_PAPER_FAMILY, &ask);
    if (GeoIsLetterFamily(ctx))
        return ask.answer == 1 ? 1 : 3;
    return ask.answer == 1 ? 9 : 8;
}

static int GeoIsSameAsDocumentRange(ItmRaw paper)
{
    return paper >= 1024 && paper <= 1028;
}

int GeoNeedsAutoFitOutput(DriverContext *ctx)
{
    if (!(ItmGetRaw(ctx, ITEM_ndmFrontFunc) & 0x8) || !ItmGetRaw(ctx, ITEM_ndmExtOutput2A4Fit))
        return 0;
    if (!GeoIsSameAsDocumentRange(ItmGetRaw(ctx, ITEM_ndmOutPaperSize)))
        return 0;
    ItmRaw method = ItmGetRaw(ctx, ITEM_ndmPrnMethod);
    if (method == 5 || method == 7)
        return 0;
    // A selected scale of a type other than 2 takes precedence over fitting.
    if (ItmGetRaw(ctx, ITEM_ndmFuncSelectScale) && ItmGetRaw(ctx, ITEM_ndmScaleType) != 2)
        return 0;
    int32_t paper = (int32_t)ItmGetRaw(ctx, ITEM_dmPaperSize);
    return GeoGetAutoOutputPaper(ctx) != paper && GeoIsAutoOutputPaper(ctx, paper);
}

int32_t GeoGetOutputPaper(DriverContext *ctx)
{
    int32_t out = (int32_t)ItmGetRaw(ctx, ITEM_ndmOutPaperSize);
    if (!GeoIsSameAsDocumentRange((ItmRaw)out))
        return out;
    // Only 1024 can follow the document's paper; 1025 to 1028 take the automatic paper whatever
    // the document uses.
    if (out == 1024)
        return GeoNeedsAutoFitOutput(ctx) ? GeoGetAutoOutputPaper(ctx) : (int32_t)ItmGetRaw(ctx, ITEM_dmPaperSize);
    return GeoGetAutoOutputPaper(ctx);
}

void GeoOnPaperSizeChanged(DriverContext *ctx, uint32_t kind)
{
    if (!ctx)
        return;
    if (kind == 1) {
        GeoSetSourcePaperSwapped((uint16_t)ItmGetRaw(ctx, ITEM_dmPaperSize), ITEM_dmPaperSize, ctx, nullptr);
        ItmRaw out = ItmGetRaw(ctx, ITEM_ndmOutPaperSize);
        // 1024 is left out here, so it reaches the output geometry call as its own code.
        int automatic = out >= 1025 && out <= 1028;
        GeoApplyOutputPaperSwapped((uint16_t)(automatic ? GeoGetAutoOutputPaper(ctx) : (int32_t)out),
                                   ITEM_ndmOutPaperSize, ctx, nullptr);
        ItmRaw selectScale = ItmGetRaw(ctx, ITEM_ndmFuncSelectScale);
        ItmRaw scaleType = ItmGetRaw(ctx, ITEM_ndmScaleType);
        if (automatic || (selectScale == 1 && scaleType == 2)) {
            int32_t w = UnitMulDiv((int32_t)ItmGetRaw(ctx, ITEM_ndmDstPaperWidthDot), 100,
                                   (int32_t)ItmGetRaw(ctx, ITEM_ndmSrcPaperWidthDot));
            int32_t l = UnitMulDiv((int32_t)ItmGetRaw(ctx, ITEM_ndmDstPaperLengthDot), 100,
                                   (int32_t)ItmGetRaw(ctx, ITEM_ndmSrcPaperLengthDot));
            // A paper without a size yet gives no ratio: the scale stays as it is.
            if (w >= 0 && l >= 0) {
                // The smaller percentage lets both dimensions fit: 5000 of 10000 dots wide and
                // 6000 of 10000 long give 50 and 60, so 50 is used both ways.
                int32_t scale = w < l ? w : l;
                ItmSetValue(ctx, ITEM_ndmScaleH, (uint32_t)scale);
                ItmSetValue(ctx, ITEM_ndmScaleV, (uint32_t)scale);
            }
        } else if (out == 1024 && !(selectScale != 0 && scaleType != 2)) {
            // Clears a ratio left by an earlier fit, while a selected scale of another type is
            // kept.
            ItmSetRaw(ctx, ITEM_ndmScaleH, 100);
            ItmSetRaw(ctx, ITEM_ndmScaleV, 100);
        }
    } else if (kind == 3 || kind == 4) {
        ItmRaw paper = ItmGetRaw(ctx, kind == 3 ? ITEM_dmPaperSize : ITEM_ndmOutPaperSize);
        // Codes 384 to 393 map to slots 0 to 9, so 387 loads slot 3.
        if (paper >= 384 && paper <= 393)
            (void)SYS_UPCALL(pstLoadFreeSizeAt, 0, ctx, (int)(paper - 384));
    }
}
