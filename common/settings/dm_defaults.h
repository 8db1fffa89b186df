// Building a context's settings: all defaults, the queue's stored device mode, the default walk
// and the re-derivation of the dependent items.
#pragma once
struct DriverContext;
struct SettingsBlock;

// A new settings block filled for the context (null for a null context or without memory).
// Declared with the block in dm.h as well.
SettingsBlock *DmBuildDefault(DriverContext *ctx, int mode);
void DmSetDefaults(DriverContext *ctx);
// dmDeviceName of the context's settings := the queue's name (at most 31 characters), as every
// device mode handed out carries it; nothing without a printer.
void DmSetQueueName(DriverContext *ctx);
void DmResetAllItems(DriverContext *ctx);
// The API DLL's reset: items whose administrator lock holds keep their values, and the
// language comes from the printer's help-file data.
void DmResetAllItemsHalveOn9x(DriverContext *ctx);
void DmRedefaultClass3Items(DriverContext *ctx);
void DmSetDriverVersionText(DriverContext *ctx);
// Copies the queue's device mode over the current one when its header is current; 1 when done.
int DmReadoptPrinterDevmode(DriverContext *ctx);
void DmRunDefaultWalk(void *devmode, DriverContext *ctx, int mode);
void DmRefreshDerived(void *devmode, DriverContext *ctx, int mode);
// The driver identification text in ndmOther, by ndmDriverType.
void DmWriteDriverIdText(DriverContext *ctx);
