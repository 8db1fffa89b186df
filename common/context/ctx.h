// The per-printer driver context: opening, the cache, undo snapshots and font tables.
#pragma once
#include <windows.h>
#include <winspool.h>
#include <stdint.h>
#include "ctx_types.h"

// ---- opening and releasing -------------------------------------------------

DriverContext *CtxOpen(HANDLE printer, HANDLE query, uint32_t kind);
DriverContext *CtxOpenWithFlags(HANDLE printer, HANDLE query, uint16_t flags, uint32_t kind);
DriverContext *CtxOpenWithInfo(HANDLE printer, HANDLE query, uint32_t kind, PRINTER_INFO_2W *info);
DriverContext *CtxOpenForDocument(HANDLE printer, HANDLE query, uint32_t kind, uint32_t fMode,
                                  PRINTER_INFO_2W *info);
DriverContext *CtxCreate(HANDLE printer, HANDLE query, uint16_t flags, uint32_t kind,
                         uint32_t fMode, PRINTER_INFO_2W *info);
void CtxRelease(DriverContext *ctx);
void CtxReleaseAs(DriverContext *ctx, uint16_t mode);
void CtxDestroy(DriverContext *ctx, uint16_t mode);

// The set-up flag: raised while a printer's stored settings are built. Kept per thread, so
// contexts opened on other threads meanwhile keep their ordinary kind.
void CtxSetSetupInProgress(int on);
int CtxGetSetupInProgress(void);

// ---- the cache -------------------------------------------------------------

void CtxCacheClear(void);
uint32_t CtxCacheCollect(DriverContext **slots, uint32_t *stamps, DriverContext **out,
                         uint32_t slotCount, int all, uint32_t now);
DriverContext *CtxCacheFind(DriverContext **slots, uint32_t slotCount, HANDLE printer,
                            const wchar_t *printerName, uint16_t flags, uint32_t kind,
                            uint32_t fMode, const CallerIdentity *caller);
uint32_t CtxCacheExpire(int all);
DriverContext *CtxCacheTake(HANDLE printer, uint16_t flags, uint32_t kind, uint32_t fMode,
                            PRINTER_INFO_2W *info);
DriverContext *CtxCacheStore(DriverContext *ctx, DriverContext **slots, uint32_t *stamps,
                             uint32_t slotCount, uint32_t stamp);
DriverContext *CtxCachePut(DriverContext *ctx, uint16_t mode);
// Number of contexts now held in the cache (both arrays); for diagnostics and tests.
uint32_t CtxCacheCount(void);

// Identity of the calling thread's user (thread token when impersonating, else process).
int CtxGetCallerIdentity(CallerIdentity *out);

// ---- helpers of the constructor ----------------------------------------------

// Gives the context its own item table cloned from the dictionary; 0 when an allocation fails
// (what was built stays in the context for its destructor).
int CtxCloneItems(DriverContext *ctx, const ItemTemplateTable *tpl);

int CtxCloneFontTables(DriverContext *ctx);
int CtxFreeSavedFontTables(DriverContext *ctx);
const ModelListEntry *CtxFindModelEntry(DriverContext *ctx, const wchar_t *name);
const ModelListEntry *CtxGetModelEntry(DriverContext *ctx, uint16_t n);
uint16_t CtxGetModelCount(DriverContext *ctx);

// ---- undo snapshots and item-table snapshot ----------------------------------------------

void CtxPushUndo(DriverContext *ctx);
void CtxPopUndo(DriverContext *ctx, int restore);
ItemTable *CtxSaveOptionStates(DriverContext *ctx);
void CtxRestoreOptionStates(DriverContext *ctx, ItemTable *copy);

// ---- font tables held by the settings ----------------------------------------------------

uint32_t CtxGetDeviceFontCount(DriverContext *ctx);
const wchar_t *CtxGetDeviceFontName(DriverContext *ctx, uint32_t n);
// Takes ownership of a table registered with FontTableRegister; 0 reloads the default table.
void CtxSetFontTable(DriverContext *ctx, uint32_t count, uint32_t tableRef);
const wchar_t *CtxFindFontSubstitute(DriverContext *ctx, const wchar_t *trueTypeName);
