// Preset, quality-set and stamp lists of a printer, kept in the per-printer INI; the values of
// presets and quality sets in settings files of their own, stamps in sections of the INI.
#pragma once
#include <windows.h>
#include <stdint.h>

struct DriverContext;

#define PST_PRESET_MAX 16
// No list of the per-printer INI is longer: its entries are numbered by byte items (stamp
// numbers end at 255; 256 is the working stamp). A stored count beyond it is damage, and the
// lists are read as this long at most.
#define PST_LIST_MAX 256
#define PST_KEY_CHARS 64
#define PST_NEW_FILE_LIMIT 10000
// Stamp number written without touching the count (the sheet's working stamp).
#define PST_STAMP_WORKING 256
// Preset cache kinds.
enum PstCacheKind { PST_CACHE_CLEAR = 0, PST_CACHE_APPLY = 1, PST_CACHE_CAPTURE = 2, PST_CACHE_FREE = 3 };

// ---- presets -----------------------------------------------------------------------------

// A stored count as a list length: 0 to PST_LIST_MAX.
int PstClampListCount(int stored);
// The stored counts, 0 to PST_LIST_MAX.
int PstGetPresetCount(DriverContext *ctx);
// "PresetList%d", with "Name" (kind 1) or "Comment" (kind 2) appended.
wchar_t *PstPresetKeyName(wchar_t *buffer, int n, int kind);
void *PstGetPresetNameField(DriverContext *ctx);
void *PstGetPresetCommentField(DriverContext *ctx);
int PstLoadPreset(DriverContext *ctx, const wchar_t *key);
int PstLoadPresetAt(DriverContext *ctx, int n);
int PstLoadPresetCopyAt(DriverContext *ctx, int n);
// The build without a user interface: loads the preset file of the key (user preset 0's when
// the key names none) without the preset cache, the title or any message, then keeps the
// watermark of the preset when its stamp still exists.
int PstLoadPresetSettings(DriverContext *ctx, const wchar_t *key);
// Presets 0-15; any other number loads nothing.
int PstLoadPresetSettingsAt(DriverContext *ctx, int n);
// Saves the settings into the file named under the key (quality group); no name is written.
int PstSavePresetFileByKey(DriverContext *ctx, const wchar_t *key);
int PstSavePreset(DriverContext *ctx, const wchar_t *key);
int PstSavePresetAt(DriverContext *ctx, int n);
int PstIsPresetWritableAt(DriverContext *ctx, int n);
int PstResaveAllPresets(DriverContext *ctx);
int PstUpdatePresetCache(DriverContext *ctx, const wchar_t *key, int kind);
// A free "user%04d.nst" of the data directory into buffer (1025 characters); 0 when all
// 10000 names are in use or the directory is unknown.
int PstNewPresetFileName(DriverContext *ctx, wchar_t *buffer);

// A preset without a file name, or one that names a default's stored copy, gets a new user
// file first; the values of a preset or quality set saved into the file its entry names.
int PstEnsurePresetFileName(DriverContext *ctx, int n);
int PstSavePresetValuesTo(DriverContext *ctx, const wchar_t *key);
int PstSavePresetValuesAt(DriverContext *ctx, int n);
// A quality set whose entry names no file gets a new user file, and the count of quality sets
// grows to cover it; an entry with a file keeps it.
int PstEnsureQualityFileName(DriverContext *ctx, int n);
int PstSaveQualityValuesTo(DriverContext *ctx, const wchar_t *key);
int PstSaveQualityValuesAt(DriverContext *ctx, int n);

// ---- quality sets ------------------------------------------------------------------------

int PstGetQualityCount(DriverContext *ctx);
wchar_t *PstQualityKeyName(wchar_t *buffer, int n);
int PstLoadQualitySet(DriverContext *ctx, const wchar_t *key);
int PstLoadQualitySetAt(DriverContext *ctx, int n);
// Loads the area-3 items of the quality set the user macro selects (ItmGetUserMacroQualitySet)
// from its settings file (and, in a merge that keeps disabled values, the set's name); 0 when no
// set is selected or it cannot be read.
int PstLoadUserMacroQualitySet(DriverContext *ctx);
int PstLoadQualityName(DriverContext *ctx, const wchar_t *key);
int PstSaveQualitySet(DriverContext *ctx, const wchar_t *key);
int PstSaveQualitySetAt(DriverContext *ctx, int n);
int PstLoadQualityFile(DriverContext *ctx, const wchar_t *key);
int PstLoadQualityFileAt(DriverContext *ctx, int n);
int PstLoadQualityFileName(DriverContext *ctx, const wchar_t *key);
int PstLoadQualityFileNameAt(DriverContext *ctx, int n);
int PstResaveAllQualitySets(DriverContext *ctx);
// The data directory's quality file (".nsq") of a settings file.
int PstGetQualityFilePath(wchar_t *out, const wchar_t *file, size_t size, DriverContext *ctx);

// ---- stamps --------------------------------------------------------------------------------

int PstGetStampCount(DriverContext *ctx);
int PstSetStampCount(DriverContext *ctx, int n);
wchar_t *PstStampSectionName(wchar_t *buffer, int n, DriverContext *ctx);
int PstLoadStampSection(DriverContext *ctx, const wchar_t *section);
int PstLoadStampAt(DriverContext *ctx, int n);
int PstSaveStampSection(DriverContext *ctx, const wchar_t *section);
int PstSaveStampAt(DriverContext *ctx, int n);
// Refuses (0) an index outside the list.
int PstDeleteStamp(DriverContext *ctx, int n);
int PstResaveAllStamps(DriverContext *ctx);
int PstReloadSelectedStamp(DriverContext *ctx);
int PstGetDriverStampCount(DriverContext *ctx);
int PstLoadDriverStampSection(DriverContext *ctx, const wchar_t *section);
int PstLoadDriverStampAt(DriverContext *ctx, int n);
int PstGetFileStampCount(const wchar_t *file, const wchar_t *section, DriverContext *ctx);
int PstLoadFileStampSection(const wchar_t *file, const wchar_t *ignored, const wchar_t *section,
                            DriverContext *ctx);
int PstLoadFileStampAt(const wchar_t *file, const wchar_t *ignored, int n, DriverContext *ctx);
