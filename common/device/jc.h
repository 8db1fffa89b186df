// Job-control module bridge: the outside module NESJC64.DLL keeps the job information of each
// printer (user code, owner, passwords, authentication); the bridge loads it on demand, opens
// the context's printer in it and moves job items between the module and the settings.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "jc_types.h"

struct DriverContext;

#define JC_MODULE_FILE L"NESJC64.DLL"
#define JC_INTERFACE_VERSION 517u

// Statuses of the bridge besides the module's own and the thread's last error.
#define JC_STATUS_OK 0u
#define JC_STATUS_NOT_OPEN 0x20000000u
#define JC_STATUS_BUFFER 0x20000001u      // also: a module item outside the table
// A module that answers success but hands out no interface.
#define JC_STATUS_NO_INTERFACE ERROR_INVALID_FUNCTION

// Value kinds of GetItem and SetItem.
#define JC_KIND_TEXT 1u
#define JC_KIND_NUMBER 4u

// One row of the fixed item table.
struct JobItemRow {
    uint32_t maskBit;
    uint32_t moduleItem;
    uint16_t settingItem;    // 0 for the rows that are only sent
    uint16_t bufferBytes;
    uint32_t kind;
};
const JobItemRow *JcGetItemTable(uint32_t *count);
const JobItemRow *JcFindItemRow(uint32_t moduleItem);

// ---- requests ----------------------------------------------------------------------

uint32_t JcDispatchRequest(DriverContext *ctx, uint32_t code, uint32_t mask);
uint32_t JcResetFlags(DriverContext *ctx);
uint32_t JcOpen(DriverContext *ctx);
uint32_t JcClose(DriverContext *ctx);
uint32_t JcFetchItems(DriverContext *ctx, uint32_t mask);
uint32_t JcPushItems(DriverContext *ctx, uint32_t mask);
uint32_t JcClearItems(DriverContext *ctx, uint32_t mask);
uint32_t JcOpenFetchClose(DriverContext *ctx, uint32_t mask);
uint32_t JcOpenPushClose(DriverContext *ctx, uint32_t mask);
uint32_t JcRequest(DriverContext *ctx, uint32_t moduleItem);
uint32_t JcSetLanguage(DriverContext *ctx);

// ---- the module --------------------------------------------------------------------

uint32_t JcLoadModule(DriverContext *ctx);
uint32_t JcUnloadModule(DriverContext *ctx);
uint32_t JcOpenPrinter(DriverContext *ctx);
uint32_t JcClosePrinter(DriverContext *ctx);
uint32_t JcFetchItem(DriverContext *ctx, uint32_t moduleItem);
uint32_t JcPushItem(DriverContext *ctx, uint32_t moduleItem, uint32_t request);
// 1 when the module can be loaded and opened for the printer.
int JcCanOpenModule(DriverContext *ctx);

// ---- the settings side ---------------------------------------------------------------

uint32_t JcClearContextItems(DriverContext *ctx, uint32_t mask);
uint32_t JcClearJobItem(DriverContext *ctx, uint32_t moduleItem);
// The queue copies under each item's own name. The secret rows (job and stored-job
// passwords, authentication password, network key) are never written to nor taken from
// printer data, which every user of the printer can read.
uint32_t JcLoadItemsFromQueue(DriverContext *ctx, uint32_t mask);
uint32_t JcSaveItemsToQueue(DriverContext *ctx, uint32_t mask);
int JcIsSecretItem(uint16_t settingItem);
int JcPushLogCodeAsUserCode(DriverContext *ctx);
uint32_t JcSendDriverInfo(DriverContext *ctx);
// The Windows language ID of ndmLanguageID: sublanguage << 10 | primary.
uint32_t JcGetWindowsLanguageId(DriverContext *ctx);
// The printer's information at a level in a block the caller frees, or null.
void *JcGetPrinterInfo(HANDLE printer, DWORD level);

// ---- authentication extensions ------------------------------------------------------
// Present only with bit 1 of the build's option flags, which this build leaves off: each
// answers 0 (and loads nothing) here.
#define JC_BUILD_OPTION_FLAGS 4u
#define JC_ITEM_CAPABILITY_CARD 0x100u
int JcSupportsAuthentication(DriverContext *ctx);
uint32_t JcGetItemCapability(JobControlInterface *iface, uint64_t handle);
void JcDocumentEventProbe(HANDLE printer);
uint32_t JcBeginEnd(JobControlInterface *iface, uint64_t handle, uint32_t begin, uint32_t end);
uint32_t JcContextBeginEnd(DriverContext *ctx, uint32_t begin, uint32_t end);
uint32_t JcContextGetItemAttribute(DriverContext *ctx, uint32_t item, uint32_t *value);
uint32_t JcGetItemAttribute(JobControlInterface *iface, uint64_t handle, uint32_t item, uint32_t *value);
