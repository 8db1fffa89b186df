// File and folder dialogs of the pages whose flags name a file-dialog kind: the classic common
// dialog with the page's own template and our hook, its checks of typed names, trial loads of
// settings files, the remembered folder of each kind and the folder for intermediate files.
#pragma once
#include <windows.h>
#include <commdlg.h>
#include <stdint.h>
#include "dlg_types.h"

struct DriverContext;

// File-dialog kinds by page flag (one bit per page).
#define DLG_FILE_SETTINGS_OPEN 0x100u   // several settings files for presets
#define DLG_FILE_SETTINGS 0x200u        // save, load, delete (buttons 5001-5003)
#define DLG_FILE_IMAGE 0x400u           // a bitmap for a stamp
#define DLG_FILE_OVERLAY_SAVE 0x800u    // an overlay file to create (button 5003 deletes)
#define DLG_FILE_OVERLAY_OPEN 0x1000u   // an overlay file to refer to
#define DLG_FILE_SETTINGS_SAVE 0x2000u  // a settings file to save into
#define DLG_FILE_PROFILE 0x4000u        // colour profile, together with one of the bits above
#define DLG_FILE_FOLDER 0x8000u         // the folder for intermediate files

// The picked-path, folder, title and filter buffers (characters each), and the block that holds
// the OPENFILENAMEW and the four buffers.
#define DLG_FILE_CHARS 1025
#define DLG_FILE_BLOCK_BYTES 8352

// Controls of the classic templates and the folder dialog's own items.
#define DLG_FILE_NAME_EDIT 1152
#define DLG_FILE_FOLDER_LIST 1121
#define DLG_FILE_TYPE_COMBO 1136
#define DLG_FILE_ALL_PRINTERS 2897
#define DLG_FILE_DEFAULT_FOLDER 2887

int DlgIsFileDialogPage(const PageDescriptor *page);
int DlgIsPlainPage(const PageDescriptor *page);
// The page's file pattern: "*.bmp", "*.npo" or "*.nst".
const wchar_t *DlgGetFileFilter(const PageDescriptor *page);
// 1 when the four characters are the pattern's dot and three letters (each as in the pattern
// or in upper case).
int DlgFileMatchesFilter(const PageDescriptor *page, const wchar_t *lastFour);

// Fills the flags, the initial name, the filter, the title and the initial folder.
void DlgInitFileDialog(DriverContext *ctx, PageDescriptor *page, OPENFILENAMEW *ofn);
// Runs the dialog; on success stores the picked path where the kind wants it, remembers its
// folder and hands it to the presets module. The common dialog's result.
INT_PTR DlgRunFileDialog(DriverContext *ctx, PageDescriptor *page, OPENFILENAMEW *ofn, wchar_t *file);
// The launcher's entry: builds the dialog's block, fills and runs it, clears fileDialogAction
// before; the picked path (DLG_FILE_CHARS, may be null) is copied out. The dialog's result;
// -1 when the block cannot be allocated or the page is no file-dialog page.
INT_PTR DlgShowFileDialog(DriverContext *ctx, PageDescriptor *page, HWND parent, HMODULE resources, wchar_t *picked);

// Remembered folders in the printer's section of the per-printer INI ("OpenFilePath", ...).
const wchar_t *DlgLastFolderKey(const PageDescriptor *page);
void DlgSaveLastFolder(DriverContext *ctx, const PageDescriptor *page, const wchar_t *path);
// Reads into out (260 characters); the length read.
uint32_t DlgLoadLastFolder(DriverContext *ctx, const PageDescriptor *page, wchar_t *out);
// Cuts a path at its last backslash in place (a backslash third, as in "D:\", stays).
void DlgCutAtLastBackslash(wchar_t *path);
// The default folder for intermediate files: the Windows directory with "\temp", or the
// Windows directory when that folder does not exist.
void DlgDefaultSpoolFolder(wchar_t *out, size_t chars);

// The hook of every file dialog: 1 when the message is handled here.
UINT_PTR CALLBACK DlgFileDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
