// Small questions about the context's settings: administrator locks, characters a name or a
// text may hold, the host process, authentication texts, character sets and the driver ID.
#pragma once
#include <stdint.h>
#include <wchar.h>

struct DriverContext;

// Administrator locks: 1 when the lock item's raw value is nonzero.
int ItmIsDefaultLocked(DriverContext *ctx);
int ItmIsTrayLocked(DriverContext *ctx);
int ItmIsMediaLocked(DriverContext *ctx);
int ItmIsNupKindLocked(DriverContext *ctx);
int ItmIsNupKindAllLocked(DriverContext *ctx);
int ItmIsDuplexLocked(DriverContext *ctx);
int ItmIsPrintTypeLocked(DriverContext *ctx);
int ItmIsResolutionLocked(DriverContext *ctx);
int ItmIsColorLocked(DriverContext *ctx);
// 1 when any lock bit of 10418-10433 is set.
int ItmAnyLockSet(DriverContext *ctx);
// The raw value of ndmLockInfoLockInfo.
uint32_t ItmHasLockInfo(DriverContext *ctx);

// kind 1 a name, kind 2 a text; other kinds allow nothing.
int ItmIsCharAllowed(wchar_t character, int kind);
// 1 when the host process is the shell ("explorer.exe" of the Windows directory).
int ItmHostIsExplorer(void);

// Bits 0-2 of mask: user name, password and (in secure mode) network key present.
uint32_t ItmGetAuthStringsPresent(DriverContext *ctx, uint32_t mask);
void ItmStoreAuthCharsets(DriverContext *ctx, uint32_t mask);
uint32_t ItmStoreCharset(DriverContext *ctx, uint16_t item);
// The driver's character-set index of the system ANSI code page; 0 when not listed.
uint32_t ItmGetAnsiCharsetIndex(void);
// ndmDriverID from the driver INI's section of the driver ("DriverID", 0 without one).
void ItmLoadDriverId(DriverContext *ctx);
