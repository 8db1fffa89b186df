// The record of upper entry points that the lower layers of the library call at run time: its
// only instance, filled here, at the top of the library, where every layer it names is below.
#include "ucf_bind.h"
#include "sys_upper.h"
#include "ctx.h"
#include "mdl.h"

static const SysUpperCalls kUpperCalls = {
    .freeModels = MdlCacheFreeAll,
    .expireContexts = CtxCacheExpire,
    .clearContexts = CtxCacheClear,
};

void UcfBindLibrary(void)
{
    SysSetUpperCalls(&kUpperCalls);
}
