// The build's fixed feature switches.
#include "sys.h"
#include "srv_sync.h"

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

// The server settings synchronisation of the build: the extended module with switch 7, the
// basic one with switch 0.
int SysServerSyncByFeature(uint32_t feature, DriverContext *ctx)
{
    if (!SysFeatureEnabled(feature))
        return 0;
    if (feature == SRV_FEATURE_EXTENDED)
        return SrvConnectExtended(ctx);
    if (feature == SRV_FEATURE_BASIC)
        return SrvConnectBasic(ctx);
    return 0;
}
