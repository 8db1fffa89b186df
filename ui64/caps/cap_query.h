// Device capabilities of the printer-interface DLL: the DC_ queries, their list workers and
// the resolution table lookups.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "cap.h"
struct DriverContext;
struct ResolutionRow;

#define CAP_BIN_NAME_CHARS 24
#define CAP_PAPER_NAME_CHARS 64
#define CAP_PERSONALITY_CHARS 32

DWORD CapDeviceCapabilities(HANDLE printer, PWSTR device, WORD capability, PVOID output,
                            PDEVMODEW devmode);
LONG CapQueryWithContext(HANDLE printer, WORD capability, PVOID output, PDEVMODEW devmode);

// List workers on a context whose settings hold the caller's device mode: the number of
// entries (also without an output), -1 when the model has no usable list.
LONG CapGetPapers(DriverContext *ctx, WORD *output, uint16_t item);
LONG CapGetPaperNames(DriverContext *ctx, wchar_t *output, uint16_t item);
LONG CapGetPaperSizes(DriverContext *ctx, POINT *output, uint16_t item);
LONG CapGetBins(DriverContext *ctx, WORD *output);
LONG CapGetBinNames(DriverContext *ctx, wchar_t *output, int chars);
LONG CapGetMediaReady(DriverContext *ctx, wchar_t *output);
LONG CapGetTrueType(DriverContext *ctx);
LONG CapGetCollate(DriverContext *ctx);
LONG CapGetStaple(DriverContext *ctx);

// Answers without a context of the printer.
LONG CapGetExtent(DriverContext *ctx, POINTS *output, WORD capability);
uint32_t CapGetExtentRaw(DriverContext *ctx, POINTS *output, WORD capability);
LONG CapGetDuplex(HANDLE printer);
LONG CapGetPagesPerMinute(HANDLE printer);
// Values written: with the N-up locked only the locked value (and 1 for a single page).
LONG CapGetNup(HANDLE printer, uint8_t lockByte, DWORD *output);
LONG CapQueryPrinterDevmode(HANDLE printer, WORD capability);
LONG CapGetPersonality(wchar_t *output);
LONG CapGetOrientation(DriverContext *ctx);
int CapIsColorDevice(uint8_t lockByte, const DEVMODEW *dm);
int CapTestBit(uint8_t byte, int n);
// The printer's stored default device mode into a zeroed buffer of the full device-mode size;
// 0 when there is none.
int CapCopyPrinterDevmode(HANDLE printer, void *buffer);
// The lock byte of a lock item in the printer's data; 0 when it cannot be read.
uint8_t CapReadLockByte(HANDLE printer, uint16_t item);
