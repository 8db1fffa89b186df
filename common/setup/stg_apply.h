// Sheet apply and the printer's default device mode: what is finalised and copied out when a
// request ends.
#pragma once
#include <windows.h>
#include <stdint.h>
struct DriverContext;

#ifndef DM_USER_DEFAULT
#define DM_USER_DEFAULT 0x40 // the request edits the user's default settings
#endif

// 1 when the printer's stored information carries a default device mode.
int StgHasPrinterDevmode(HANDLE printer);
// Copies the settings into the request's output device mode (DM_COPY, or a request without a
// sheet; DM_UPDATE with an output) and applies the collate rule; 1.
int StgUpdatePreviewFlag(DriverContext *ctx);
// The collate fields of a device mode from the sorting item; with keepAsked, a device mode
// whose input asked for collation keeps them.
void StgApplyCollateRule(DriverContext *ctx, DEVMODEW *out, const DEVMODEW *in, int keepAsked);

// ---- finishing a property sheet (the context of a running sheet; nothing is released) ----
// The user applied the sheet: commit, renew the saved font tables, fetch from job control and
// report the result to the sheet.
int StgApplyDocumentSheet(DriverContext *ctx);
int StgCommitSheetItems(DriverContext *ctx);
int StgFinishDeviceSheet(DriverContext *ctx);
int StgFinishDocumentSheet(DriverContext *ctx);
// wdmChapterMax and wdmChapterTrayMax from the printer's section of the per-printer INI.
void StgLoadChapterLimits(DriverContext *ctx);
// The answer word of hook event 12.
uint32_t StgQueryHookEvent12(DriverContext *ctx);
