// The public DEVMODEW fields: defaults, validation, the merge by dmFields and the mapping
// into the private items.
#pragma once
#include <windows.h>
#include <stdint.h>
struct DriverContext;

// A slot of the model profile (public defaults and the walk's defaults).
intptr_t DmProfileValue(DriverContext *ctx, int slot);
// The model's Numeric range of an item: 1 and the bounds, or 0 without a Numeric node.
int DmModelRange(uint16_t item, DriverContext *ctx, int32_t *lo, int32_t *hi);
int DmInModelRange(uint16_t item, int32_t value, DriverContext *ctx);
// Copies at most 31 characters and always terminates.
void DmSetFormName(DEVMODEW *dm, const wchar_t *name);

void DmValidatePublicFields(int mode, DriverContext *ctx);
void DmDefaultPublicFields(DEVMODEW *dm, DriverContext *ctx);
void DmPublicFieldDefaults(DEVMODEW *dm, int mode, DriverContext *ctx);
void DmMergePublicFields(DEVMODEW *current, const DEVMODEW *incoming, DriverContext *ctx);
void DmResolveQuality(DEVMODEW *current, const DEVMODEW *incoming, DriverContext *ctx);
void DmPublicFieldsToItems(DEVMODEW *current, const DEVMODEW *incoming, DriverContext *ctx);
void DmResync(DEVMODEW *dm, DriverContext *ctx, int mode);
void DmSetDuplexDirection(DEVMODEW *dm, DriverContext *ctx);
void DmMediaTypeFromItem(DEVMODEW *dm, DriverContext *ctx);
