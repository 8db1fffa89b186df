// The watermark module's built-in function (both builds).
#include "ucf_wmk.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "pst.h"

// Function 327 counts as handled even when nothing is saved: with a null context, the watermark
// off, or ITEM_ndmWmID at or past the stamp count.
#define UCF_WMK_SAVE_STAMP 327

int UcfWmkOnBuiltInFunc(DriverContext *ctx, uint16_t function, void *)
{
    if (function != UCF_WMK_SAVE_STAMP)
        return 0;
    if (!ctx)
        return 1;
    int index = (int)(uint16_t)ItmGetRaw(ctx, ITEM_ndmWmID);
    if (ItmGetRaw(ctx, ITEM_ndmFuncSelectWaterMark) && index < PstGetStampCount(ctx))
        PstSaveStampAt(ctx, index);
    return 1;
}
