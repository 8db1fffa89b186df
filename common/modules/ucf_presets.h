// The user preset list of the printer's section of the per-printer INI ("Count", "PresetList%d"
// with its "Name" and "Comment"), the checks of a preset save, imports of settings files and the
// device items kept across a restore of the installation's presets. Nothing here opens a window.
#pragma once
#include <stdint.h>
#include <wchar.h>

struct DriverContext;

#define UCF_PRESET_TEXT_CHARS 1025
// The picked-path buffer: as long as the file dialog's own buffer, so a list of several picked
// files is never cut.
#define UCF_PICKED_PATH_CHARS 1025
// Preset numbers (ndmPresetNo): a stored preset is 119 + its index, changed settings 118.
#define UCF_PRESET_NO_BASE 119
#define UCF_PRESET_NO_CHANGED 118

// Messages of the preset checks (string IDs of the language DLL).
#define UCF_MSG_PRESET_DUPLICATE 10052
#define UCF_MSG_PRESET_EMPTY_NAME 10031
#define UCF_MSG_PRESET_FULL 10049
#define UCF_MSG_PRESET_READ_ONLY 10024
#define UCF_MSG_PRESET_OVERWRITE 10032
#define UCF_STR_PRESET_PROPOSAL 564
// The page procedure's message after a conflict was resolved (WM_APP + 7).
#define UCF_MSG_CONFLICT_RESOLVED 0x8007

// Appends a preset at "Count" of the printer's section; the limit of 16 is the caller's.
int UcfPresetAppend(DriverContext *ctx, const wchar_t *file, const wchar_t *name, const wchar_t *comment);
int UcfPresetClearList(DriverContext *ctx);
// First entry with exactly this name (the preferred index when it matches too), -1 for none.
int UcfPresetFindByName(DriverContext *ctx, const wchar_t *name, int preferred);
// j of the first pair i < j with equal names, -1 when all differ.
int UcfPresetFindDuplicate(DriverContext *ctx);
// Exchanges the values of two keys of a section of the per-printer INI.
void UcfPresetSwapKeys(DriverContext *ctx, const wchar_t *section, const wchar_t *a, const wchar_t *b);
// Entries by their key bases ("PresetList%d"): path, name and comment exchanged; name and
// comment written; name (kind 1) or comment (kind 2) read (UCF_PRESET_TEXT_CHARS).
void UcfPresetSwapKeyBases(DriverContext *ctx, const wchar_t *a, const wchar_t *b);
void UcfPresetWriteKeyText(DriverContext *ctx, const wchar_t *base, const wchar_t *name, const wchar_t *comment);
void UcfPresetReadKeyText(DriverContext *ctx, const wchar_t *base, int kind, wchar_t *buffer);
// Empties the entry of the key base and counts one entry less (the caller moved it last).
void UcfPresetDeleteKey(DriverContext *ctx, const wchar_t *base);
// Target row of a move up or down of row s among n rows; -1 when nothing moves (entry 0 never
// moves and nothing moves into its place).
int UcfPresetMoveTarget(int s, int n, int up);
// Moves entry s one place; the target row, or -1 when nothing moved.
int UcfPresetMove(DriverContext *ctx, int s, int up);
// Deletes entry s (never entry 0) by moving it last; the row to select, -1 when refused.
int UcfPresetDeleteAt(DriverContext *ctx, int s);
// The proposal of the save dialog: 1 when the current name is taken and the save dialog's name
// became string 564 followed by it, 0 when the name is free.
int UcfPresetProposeName(DriverContext *ctx);
// Checks of the save dialog's OK for this name: 0 to close (ndmPresetNo then names the entry to
// save), a warning that keeps the dialog open, or UCF_MSG_PRESET_OVERWRITE to ask first
// (*index then names the entry the answer Yes overwrites).
int UcfPresetSaveCheck(DriverContext *ctx, const wchar_t *name, int *index);

// Imports: one settings file (its preset name and comment, else the file name without its last
// extension) appended while the list has room; a picked buffer with several names (the folder,
// then names separated by blanks) appended in turn. Each answers the entries appended.
int UcfPresetImportFile(DriverContext *ctx, const wchar_t *path);
int UcfPresetImportPicked(DriverContext *ctx, const wchar_t *picked, int nameOffset);

// The path or paths the settings-file dialog picked (UCF_PICKED_PATH_CHARS), and the offset of
// the file part, kept for the whole process.
wchar_t *UcfPresetGetPickedPath(DriverContext *ctx);
void UcfPresetSetPickedPath(DriverContext *ctx, const wchar_t *path);
void UcfPresetSetPickedNameOffset(int offset);
int UcfPresetGetPickedNameOffset(void);

// After a preset is loaded on the sheet: every setting the printer lacks goes back to its
// default (an item whose own disabled rule reads only installed options and holds, and the
// public field it drives), so a preset of a better equipped printer switches nothing on that the
// pages grey. The preset's file and the device-mode merge are left alone. Answers the settings
// dropped.
int UcfPresetDropMissing(DriverContext *ctx);

// Device items around a restore of the installation's presets.
int UcfPresetSaveDeviceItems(DriverContext *ctx);
int UcfPresetRestoreDeviceItems(DriverContext *ctx);
void UcfPresetFreeDeviceItems(DriverContext *ctx);
// The presets module's events: 2 frees the saved device items, 3 greys the maintenance
// dialog's buttons.
int UcfPresetOnEvent(DriverContext *ctx, int event, void *data, void *privateData);
