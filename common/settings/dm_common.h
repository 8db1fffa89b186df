// The common settings block of the private device mode (requests expressed as small codes,
// independent of item numbers) and the capability block that tells which codes are allowed.
#pragma once
#include <stdint.h>

struct DriverContext;

#define DM_COMMON_BLOCK_OFFSET 285
#define DM_COMMON_CAPS_OFFSET 317
#define DM_COMMON_BLOCK_SIZE 32

// Turns a valid common block of the incoming device mode (1236 bytes) into item settings of
// that device mode; the context's own device mode is left as it was. 1, or 0 when memory runs
// out or the device refresh fails. Codes outside a field's list change nothing.
int DmApplyCommonBlock(DriverContext *ctx, void *incoming);
// Builds the capability block from the current settings and clears the common block.
int DmBuildCapsBlock(DriverContext *ctx);
// Stores a common member raw and answers its bit in the member mask; 0 (nothing stored) for
// other items.
uint32_t DmSetCommonMember(DriverContext *ctx, uint16_t item, uint32_t raw);
// Runs the action lists of the members whose bits are set, in list order.
void DmRunCommonMemberActions(DriverContext *ctx, uint32_t mask);
