// Judge-hook items 1260-1419: values that feature modules give to the rule expressions.
#include "ucf_modules.h"
#include "ucf_cmm.h"
#include "ucf_job.h"
#include "itm_access.h"
#include "itm_ids.h"

uint32_t UcfGetJudgeHookValue(DriverContext *ctx, uint16_t id)
{
    // Module 9 (job type): separation sheets need more copies than their cycle.
    if (id >= ITEM_wdmJudgeHookUcf90 && id <= ITEM_wdmJudgeHookUcf90 + 15)
        return UcfJobJudgeHook(ctx, id);
    // Module 2 (colour matching): items 1292-1307.
    if (id >= ITEM_wdmJudgeHookUcf20 && id <= ITEM_wdmJudgeHookUcf215)
        return UcfCmmJudgeHook(ctx, id);
    return 0;
}
