// The job-type module (module 9): job types with their passwords, user authentication and the
// network key, the hidden functions, disk limit and version dialogs, the initial-settings and
// output-tray pages, its built-in functions, judge hook and events.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "dlg_types.h"

struct DriverContext;
struct ItemRecord;

// Events of this module and their parameter records (answer fields preset by the sender).
#define UCF_EVENT_HIDDEN_FUNCTION 14
#define UCF_EVENT_DEVICE_QUERY 17
#define UCF_EVENT_TRAY_QUERY_EXTENDED 21
#define UCF_EVENT_LIST_ALL_RESOLUTIONS 30
#define UCF_EVENT_RESOLUTION_FALLBACK 32
#define UCF_EVENT_DIALOG_CANCEL 34
#define UCF_EVENT_DIALOG_OK 35
#define UCF_EVENT_AUTO_OUTPUT_SMALL 54
#define UCF_EVENT_CONTROL_REFRESH 66
#define UCF_EVENT_COMBO_CHANGED 67

struct UcfPageControlEvent {     // events 14 and 66
    PageDescriptor *page;
    ControlDescriptor *control;
};
struct UcfPageEvent {            // events 34 and 35
    PageDescriptor *page;
};
struct UcfResolutionFallbackEvent { // event 32
    void *devmode;
    ItemRecord *record;
    int32_t value;
};
struct UcfComboChangedEvent {    // event 67
    ControlDescriptor *control;
    int32_t value;
};
// Lock-flag bit of a combo whose choice list the next page refresh keeps.
#define UCF_LOCK_KEEP_LIST 0x2u

// Change-flag bits this module owns: the network key was edited on the advanced tab, a job
// password was edited on the print-type dialog.
#define UCF_JOB_FLAG_KEY_EDITED 0x400000u
#define UCF_JOB_FLAG_PASSWORD_EDITED 0x8000000u

int UcfJobOnBuiltInFunc(DriverContext *ctx, uint16_t function, void *privateData);
int UcfJobOnEvent(DriverContext *ctx, int event, void *data, void *privateData);
// Judge-hook items 1404-1419 of this module.
uint32_t UcfJobJudgeHook(DriverContext *ctx, uint16_t id);
// 1 when the copy count is below the separation-sheet cycle (signed 16-bit compare).
uint32_t UcfJobSeparationCycleOver(DriverContext *ctx);
// Dialog end on a page of its own sheet: the colour items adjusted there are put back (cancel),
// or the record of them is dropped (OK).
void UcfJobRestoreAdjustItems(DriverContext *ctx, PageDescriptor *page);
// The real driver version a version dialog kept while it showed a substitute, put back.
void UcfJobPutBackDriverVersion(DriverContext *ctx);
void UcfJobClearAdjustFlags(DriverContext *ctx, PageDescriptor *page);

// Page logic (interface build).
LRESULT UcfJobOnControlMessage(DriverContext *ctx, void *page, void *control, UINT message, WPARAM wParam,
                               LPARAM lParam, void *privateData);
LRESULT UcfJobPrintTypePage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                            WPARAM wParam, LPARAM lParam);
// The job-merge folder with "<OS>" or "<OSDRIVE>" at its start expanded (out holds chars).
void UcfJobExpandMergeFolder(const wchar_t *value, wchar_t *out, size_t chars);
// Checks the job-merge file name against the folder and extension of the per-printer INI: 0
// when it passes, else the message ID (10051 a character a file name cannot hold, 10050 the
// file exists).
uint16_t UcfJobCheckMergeFile(DriverContext *ctx, const wchar_t *name);
// The paste filters: 1 when the clipboard's text is refused for the edit (kind below), 0 when
// the paste may go on. The text is given for tests; null reads the clipboard.
enum UcfJobPasteKind {
    UCF_PASTE_USER_ID = 1,       // ASCII letters and digits, 8 bytes
    UCF_PASTE_AUTH_USER = 2,     // the character rule for names, 128 bytes
    UCF_PASTE_NO_QUOTE_16 = 3,   // owner name: no double quote
    UCF_PASTE_NO_QUOTE_65 = 4,   // merge file name
    UCF_PASTE_NO_QUOTE_17 = 5,   // document names
    UCF_PASTE_NEVER = 6          // secrets and the disk limit
};
int UcfJobPasteRefused(int kind, const char *text);
