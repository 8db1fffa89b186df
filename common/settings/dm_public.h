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
// The form name of the paper a device mode now carries (an empty name changes nothing), with
// DM_FORMNAME as the model's validator decides it.
void DmSetPaperFormName(DEVMODEW *dm, const wchar_t *name, DriverContext *ctx);
// The queue's name, cut to 31 characters and terminated, as the device mode's dmDeviceName.
void DmSetDeviceName(DEVMODEW *dm, const wchar_t *printerName);

void DmValidatePublicFields(int mode, DriverContext *ctx);
void DmDefaultPublicFields(DEVMODEW *dm, DriverContext *ctx);
void DmPublicFieldDefaults(DEVMODEW *dm, int mode, DriverContext *ctx);
void DmMergePublicFields(DEVMODEW *current, const DEVMODEW *incoming, DriverContext *ctx);
// After the merge of a device mode of our own, which is one whole: the public fields that no
// merge step derives again (scale, TrueType option, ICM, media, dithering) go as it carries them,
// value and dmFields bit, where they are values the printer takes or the merge's own fallbacks;
// dmDuplex follows its duplex items when it does not name it. Our own output merges unchanged.
void DmTakeOwnPublicFields(DEVMODEW *current, const DEVMODEW *incoming, uint16_t incomingSize,
                           DriverContext *ctx);
void DmResolveQuality(DEVMODEW *current, const DEVMODEW *incoming, DriverContext *ctx);
void DmPublicFieldsToItems(DEVMODEW *current, const DEVMODEW *incoming, DriverContext *ctx);
void DmResync(DEVMODEW *dm, DriverContext *ctx, int mode);
void DmSetDuplexDirection(DEVMODEW *dm, DriverContext *ctx);
void DmMediaTypeFromItem(DEVMODEW *dm, DriverContext *ctx);
