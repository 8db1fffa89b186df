// Sheet apply and the printer's default device mode: what is finalised and copied out when a
// request ends.
#pragma once
#include <windows.h>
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
