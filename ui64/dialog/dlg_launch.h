// The dialog launcher: every dialog beyond the sheets' own tabs (modal dialogs, nested and own
// sheets, file dialogs), the list refreshes of the pages that are open, and the checks of
// files the dialogs pick.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "dlg_types.h"

struct DriverContext;

// Mode bits: any of DLG_MODE_SHEET_MASK opens a nested sheet of the pages whose flags share a
// bit with the mode; DLG_MODE_MODAL one page as a modal dialog.
#define DLG_MODE_MODAL 0x4u
#define DLG_MODE_NESTED_SHEET 0x10u
#define DLG_MODE_SHEET_MASK 0xF0u

// A sheet whose settings could not be saved (the work area's sheetSaveFailed) tells the user
// once, in a warning owned by the window given; 1 when it did now.
int DlgTellSettingsNotSaved(DriverContext *ctx, HWND owner);

// Opens the page in a settings snapshot that OK keeps and Cancel rolls back. The file
// dialog's, the sheet's or the modal dialog's result; 0 when the page does not exist or is
// already open as a modal dialog (nothing is opened then); -1 when the language resource DLL
// cannot be loaded.
INT_PTR DlgOpenDialog(DriverContext *ctx, uint32_t mode, uint16_t pageId, HWND parent);

// 1 when the file opens for reading.
int DlgFileExists(const wchar_t *path);
// 1 when the path names one of the files listed as user presets or quality sets that lie in
// the driver's own preset folders. Compares paths; writes nothing.
int DlgIsPresetFileInUse(DriverContext *ctx, const wchar_t *path);

// A page and one of its controls; a list ends with page 0.
struct DlgControlPair {
    uint16_t pageId;
    uint16_t controlId;
};
// Initialises again each listed control whose page window is open.
void DlgReinitControls(DriverContext *ctx, const DlgControlPair *pairs);
void DlgRefreshTrayControls(DriverContext *ctx);
void DlgRefreshPaperSizeControls(DriverContext *ctx);
void DlgRefreshOutputTrayControls(DriverContext *ctx);
void DlgRefreshEditTabLists(DriverContext *ctx);
void DlgRefreshStampList(DriverContext *ctx);
void DlgRefreshPresetControls(DriverContext *ctx);

// What a settings-file dialog's extra button asked for, done on the picked path once the
// dialog has ended: 5001 save (with a bundle), 5002 load, 5003 delete.
#define DLG_FILE_ACTION_SAVE 5001
#define DLG_FILE_ACTION_LOAD 5002
#define DLG_FILE_ACTION_DELETE 5003
void DlgRunFileDialogAction(DriverContext *ctx, const PageDescriptor *page, uint32_t action, const wchar_t *path,
                            HWND owner);
// Shows a file-dialog page (settings files, bitmaps, overlays, the folder dialog) through
// DlgShowFileDialog and acts on what its extra buttons asked for; -1 when nothing was shown.
INT_PTR DlgRunFileDialogPage(DriverContext *ctx, PageDescriptor *page, HWND parent, HMODULE resources);
// Saves the settings into a settings file; a failure shows the settings-file failure's own
// message (owner the window given). 1 saved.
int DlgSaveSettingsFile(DriverContext *ctx, const wchar_t *path, uint32_t flags, HWND owner);
