// The record of upper entry points that the lower layers of the library call at run time: its
// only instance, filled here, at the top of the library, where every layer it names is below.
#include "ucf_bind.h"
#include "sys_upper.h"
#include "ctx.h"
#include "itm_access.h"
#include "itm_format.h"
#include "mdl.h"
#include "ucf_custom_size.h"

static const SysUpperCalls kUpperCalls = {
    .freeModels = MdlCacheFreeAll,
    .expireContexts = CtxCacheExpire,
    .clearContexts = CtxCacheClear,
    .mdlGetUiResDllName = MdlGetUiResDllName,
    .itmGetRaw = ItmGetRaw,
    .itmDecorateString = ItmDecorateString,
    .itmDecorateStringWithValue = ItmDecorateStringWithValue,
    .ucfFreeSizeLookupLimits = UcfFreeSizeLookupLimits,
    .ucfFreeSizePageItems = UcfFreeSizePageItems,
};

void UcfBindLibrary(void)
{
    SysSetUpperCalls(&kUpperCalls);
}
