#include "dm.h"
#include "ctx.h"
#include "mem.h"
#include <string.h>

uint32_t DmGetSettingsBlockSize(void)
{
    return DM_SETTINGS_BLOCK_SIZE;
}

SettingsBlock *DmBuildDefault(DriverContext *ctx, int mode)
{
    // Defaults come from the settings model; until it exists the block is all zero.
    (void)ctx;
    (void)mode;
    return (SettingsBlock *)MemAllocZero(DM_SETTINGS_BLOCK_SIZE);
}

int DmIsPassThrough(const SettingsBlock *settings)
{
    if (!settings)
        return 0;
    uint32_t word;
    memcpy(&word, (const BYTE *)settings + DM_OFFSET_PASSTHROUGH, sizeof word);
    return (word & 1u) != 0;
}
