// The ten feature modules of the interface build. Their handlers arrive with the property-sheet
// modules; until then each record is present with no private data and no handlers.
#include "ucf_modules.h"

static const UcfModuleRecord kModules[UCF_MODULE_COUNT] = {};

const UcfModuleRecord *UcfGetModuleTable(uint32_t *count)
{
    if (count)
        *count = UCF_MODULE_COUNT;
    return kModules;
}
