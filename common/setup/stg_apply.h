// Sheet apply and the printer's default device mode: what is finalised and copied out when a
// request ends.
#pragma once
#include <windows.h>
#include <stdint.h>
struct DriverContext;

#ifndef DM_USER_DEFAULT
#define DM_USER_DEFAULT 0x40 // the request edits the user's default settings
#endif

// Copies the queue's stored default device mode into the context's settings when it has this
// driver's full shape; 1 when its header belongs to this model and its version can be read (an
// older minor version is converted), else 0 (the settings then hold the copied bytes).
int StgAdoptPrinterDevmode(DriverContext *ctx);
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
// report the result to the sheet. 0 when the printer data or the per-printer INI refused a
// write the sheet may make: the work area's sheetSaveFailed is then raised and the sheet's OK is
// not reported (a sheet that may not change the printer expects refused writes and answers 1).
int StgApplyDocumentSheet(DriverContext *ctx);
int StgCommitSheetItems(DriverContext *ctx);
// The device sheet's job-control exchange when it is applied or closed with OK: the network key
// goes to the module (as the empty text, also in the key's edit, when it does not count), and
// the secure mode is cleared when authentication is off. 1.
int StgPushDeviceSheetJobItems(DriverContext *ctx);
// Finalise and write the device settings (device sheet) or the device items and the output
// device mode (document sheet); 0 when a write was refused (sheetSaveFailed raised as above).
int StgFinishDeviceSheet(DriverContext *ctx);
int StgFinishDocumentSheet(DriverContext *ctx);
// wdmChapterMax and wdmChapterTrayMax from the printer's section of the per-printer INI.
void StgLoadChapterLimits(DriverContext *ctx);
// The answer word of hook event 12.
uint32_t StgQueryHookEvent12(DriverContext *ctx);

// ---- outside applications that subclass the driver's controls ----
// While a top-level window of one of the classes that the driver INI lists ("HostClasses" of
// section "WindowProcRestore", separated by ";") exists, every child of the parent gets its
// class's own window procedure back; the number of children changed (0 when none of those
// windows exists). The list ships empty.
int StgRestoreForeignWindowProcs(DriverContext *ctx, HWND parent);
// Every direct child of the parent (class name up to 48 characters) gets its class's window
// procedure back; the number changed.
int StgRestoreChildWindowProcs(HWND parent);
