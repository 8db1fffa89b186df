// The build's fixed feature switches.
#include "sys.h"

// Answers feature queries from constants; a number beyond the one 32-bit word, such as 37 (37 / 32
// = 1), reads as off.
int SysFeatureEnabled(uint32_t feature)
{
    static const uint32_t kFeatures[1] = {SYS_STATIC_FEATURES};
    if (feature / 32 >= sizeof kFeatures / sizeof kFeatures[0])
        return 0;
    return (kFeatures[feature / 32] >> (feature % 32)) & 1;
}

int SysIsModuleFeatureEnabled(DriverContext *, int feature, int)
{
    return (uint16_t)feature <= 5;
}
