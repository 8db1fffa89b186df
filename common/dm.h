// The settings block and the device mode with its private part.
#pragma once
#include <stdint.h>
struct DriverContext;
struct SettingsBlock;

#define DM_SETTINGS_BLOCK_SIZE 10180
#define DM_PUBLIC_SIZE 220
#define DM_PRIVATE_SIZE 1016
#define DM_OFFSET_PASSTHROUGH 224

uint32_t DmGetSettingsBlockSize(void);
SettingsBlock *DmBuildDefault(DriverContext *ctx, int mode);
// Bit 0 of the pass-through word (item 704) of a settings block.
int DmIsPassThrough(const SettingsBlock *settings);
