// Settings persistence: settings files and their serializer, items in printer data and the
// per-printer INI, settings-file helpers, device sections, bundles and the default section.
#pragma once
#include <windows.h>
#include <stdint.h>

struct DriverContext;
struct ItemRecord;

// ---- settings files ------------------------------------------------------------------------

// SettingsFileFlags: what a load or save of a settings file covers.
#define STG_LOAD            0x1u
#define STG_SAVE            0x2u
#define STG_PRESET          0x4u       // preset group (selection mark B)
#define STG_RESTORE         0x8u       // default restore file: language section, no header
#define STG_QUALITY         0x10u      // quality group (mark C)
#define STG_STAMP           0x20u      // stamp group (mark D), version-only header
#define STG_FREESIZE        0x80u      // user paper size, current set (items 915-919)
#define STG_DEVICE          0x100u     // device items of the whole table
#define STG_FREESIZE_EDIT   0x200u     // user paper size, edit set (items 920-924)
#define STG_NSD_SECTION     0x800u     // section "NOVXNsdSection", mark-B items
#define STG_AREA3           0x1000u    // only items of area 3
#define STG_COPY            0x2000u    // section by the copy rules, no header check on load
#define STG_QUIET           0x8000u    // a failed header check shows no message
#define STG_LANG_SECTION    0x10000u   // save into the language-code section
#define STG_DRIVER_FIRST    0x20000u   // with 0x4: mark-B save; load looks at the driver section

#define STG_NSD_SECTION_NAME L"NOVXNsdSection"
#define STG_PRN_SECTION_NAME L"NOVXPrnSection"
#define STG_SETTINGS_TEXT_FILE L"NQ00C172.txt"
// A header key that is missing reads as this.
#define STG_NO_VALUE 65535
// The message of a settings file that does not fit the printer (names the file).
#define STG_MSG_FILE_MISMATCH 10023

// Parameter of extension-hook event 6 (may an item be transferred?) and of events 4 and 5
// (the printer-data walks): an answer of 1 skips the record.
struct StgHookItemQuery {
    uint32_t mode;
    ItemRecord *record;
    int32_t answer;
};
// Parameter of extension-hook event 24 (a transfer has ended).
struct StgHookTransferDone {
    uint32_t flags;
    const wchar_t *file;
};
// Parameter of extension-hook events 18 and 23 (an area was read or written).
struct StgHookAreaDone {
    int32_t area;
    uint32_t mode;
};
#define STG_HOOK_WRITE_ITEM 4
#define STG_HOOK_READ_ITEM 5
#define STG_HOOK_TRANSFER_ITEM 6
#define STG_HOOK_AREA_READ 18
#define STG_HOOK_AREA_WRITTEN 23
#define STG_HOOK_TRANSFER_DONE 24

// Loads one section of a settings file into the current settings and post-processes a plain
// load; the outcome is in the settings-file status word. 1 loaded, 0 failed.
int StgLoadSettings(HANDLE printer, const wchar_t *file, uint32_t flags, DriverContext *ctx);
// The same load without the job-control exchange of a plain load: the loaded settings are
// merged instead (the API DLL's every load).
int StgLoadSettingsNoJc(HANDLE printer, const wchar_t *file, uint32_t flags, DriverContext *ctx);
// Saves the current settings into one section of a settings file; the other sections stay.
int StgSaveSettings(HANDLE printer, const wchar_t *file, uint32_t flags, DriverContext *ctx);
int StgSaveSettingsLocked(HANDLE printer, const wchar_t *file, uint32_t flags, DriverContext *ctx);
// The walk over the item table for one section; load or save by flag 0x1 or 0x2.
int StgTransferItems(HANDLE printer, const wchar_t *file, uint32_t flags, DriverContext *ctx);
// The device items first..last of a plain load or save.
int StgTransferDeviceItems(const wchar_t *file, uint32_t flags, DriverContext *ctx, uint16_t first,
                           uint16_t last);
int StgCheckFileHeader(const wchar_t *file, const wchar_t *section, uint32_t flags, int showMessage,
                       DriverContext *ctx, const char *sectionText, char *writeBuffer,
                       uint32_t *writeOffset, int relaxedVersion);
int StgWriteFileHeader(const wchar_t *file, char *writeBuffer, DriverContext *ctx,
                       const wchar_t *section, uint32_t *writeOffset, int versionOnly);
int StgSameVersionGroup(uint16_t a, uint16_t b);
uint32_t StgGetNstOSKind(const wchar_t *file, DriverContext *ctx);
int StgCheckAdminLocks(DriverContext *ctx, const wchar_t *file, const wchar_t *section, uint32_t flags);
int StgCheckLockedItem(DriverContext *ctx, const wchar_t *file, const wchar_t *section,
                       const wchar_t *itemName, uint16_t id);
int StgIsDeviceItem(const ItemRecord *rec);
int StgIsOptionalDeviceItem(DriverContext *ctx, const ItemRecord *rec);
int StgHideCustomMedia(DriverContext *ctx);
void StgRestoreCustomMedia(DriverContext *ctx);
// Loads a settings file given as bytes (written to a temporary file of the data directory
// first): the entry of tools that feed the loader arbitrary input. Answers StgLoadSettings'.
int StgLoadSettingsBytes(DriverContext *ctx, const void *bytes, size_t size, uint32_t flags);

// ---- one item as settings-file text --------------------------------------------------------

// The record's section and key name the value. With section text, the key is found with the
// cursor in that text, else read from the file; with a write buffer the key is appended at the
// offset, else written to the file.
int StgReadItemText(DriverContext *ctx, ItemRecord *rec, const wchar_t *file, const char *sectionText,
                    uint32_t *cursor);
int StgWriteItemText(HANDLE printer, DriverContext *ctx, ItemRecord *rec, const wchar_t *file,
                     char *writeBuffer, uint32_t *writeOffset);

// Helpers of the transfers. The printer-name slot of the work area names the section of most
// transfers; StgPutNameSlot puts another name there (0 when it does not fit).
int StgPutNameSlot(DriverContext *ctx, const wchar_t *name);
// Any administrator lock bit (items 10418-10433) set.
int StgAnyLockBitSet(DriverContext *ctx);
// The default face of the interface's fonts into buffer (chars, terminated): the Japanese UI
// face with the Japanese language DLL, else "Arial". 0 when the buffer cannot hold it.
int StgGetDefaultFontName(DriverContext *ctx, wchar_t *buffer, size_t chars);
// Optional feature 5, build feature 12 and model flag bit 1: the queue has custom media.
int StgCustomMediaCapable(DriverContext *ctx);

// ---- items in printer data and the per-printer INI --------------------------------------

// Reads every stored item and the font lists into the settings, then adopts a valid
// device-query cache of a local queue (moved into printer data when that is writable).
int StgRefreshDeviceSettings(DriverContext *ctx);
int StgReadItemPrinterData(HANDLE printer, DriverContext *ctx, ItemRecord *rec, uint32_t mode, void *serverState);
// A record without a value name is neither written nor read (answers 1).
int StgWriteItemPrinterData(HANDLE printer, DriverContext *ctx, ItemRecord *rec);
// Store kind 1 in area 2 (or 0): printer data; store kind 2: the INI (default the per-printer
// INI) under the record's section or the printer's; anything else writes nothing.
int StgStoreItem(HANDLE printer, DriverContext *ctx, ItemRecord *rec, const wchar_t *iniPath);
// An item in the queue's printer data under the item's own name (such as "ndmOwnerName")
// instead of its value name.
int StgReadItemAltName(HANDLE printer, DriverContext *ctx, ItemRecord *rec);
int StgWriteItemAltName(HANDLE printer, DriverContext *ctx, ItemRecord *rec);
void StgFreeFontTables(DriverContext *ctx);

// ---- settings-file helpers ------------------------------------------------------------------

// Makes target a copy of source for this printer: its condition sections, then its values
// from source's language section into target's printer section with a full header.
void StgCopySettingsFile(const wchar_t *target, const wchar_t *source, uint32_t flags, DriverContext *ctx);
int StgFileHasVersion(const wchar_t *file, DriverContext *ctx);
const char *StgFindIniSectionText(const char *name, const char *text, size_t length, size_t *outLength);
int StgIsIniKeySet(const wchar_t *file, const wchar_t *section, const wchar_t *key);
// Data directory + the file's name; flag 0x4 gives the extension "nsd", 0x10 "nsq".
int StgBuildDataFilePath(wchar_t *out, const wchar_t *file, size_t size, uint32_t flags, DriverContext *ctx);
int StgPresetFilePath(wchar_t *out, const wchar_t *file, size_t size);
// 1 unless "Readonly" of the file's printer section reads 1.
int StgIsFileWritable(DriverContext *ctx, const wchar_t *file);

// Path macros: mode 0 plain, mode 1 the driver directory's forms (Windows NT 5 or later).
int StgExpandPathMacros(wchar_t *path, size_t size, int mode, DriverContext *ctx);
int StgExpandInstallPath(wchar_t *path, size_t size, DriverContext *ctx);
int StgExpandPath(wchar_t *path, size_t size, DriverContext *ctx);
wchar_t *StgResolveDriverPath(wchar_t *path, size_t size, DriverContext *ctx);
int StgExpandSystemMacros(wchar_t *path, size_t size, DriverContext *ctx);
int StgBuildSystemDrivePath(wchar_t *out, size_t size, const wchar_t *rest);
int StgBuildSystemRootPath(wchar_t *out, size_t size, const wchar_t *rest);

// ---- device sections and the settings text file -----------------------------------------------

int StgTransferItemRange(const wchar_t *file, uint32_t flags, DriverContext *ctx, const wchar_t *section,
                         wchar_t *key, uint16_t first, uint16_t last);
int StgTransferDeviceSection(const wchar_t *file, uint32_t flags, DriverContext *ctx);
int StgLoadDeviceSection(const wchar_t *file, uint32_t flags, DriverContext *ctx);
// With 0x8 the file is the settings text file of the data directory.
int StgExportDeviceItems(const wchar_t *file, uint32_t flags, DriverContext *ctx);
int StgSaveDefaultDeviceItems(DriverContext *ctx);
int StgWriteSettingsText(HANDLE printer, const wchar_t *file, uint32_t flags, DriverContext *ctx);
int StgExportSettingsText(HANDLE printer, const wchar_t *file, uint32_t flags, DriverContext *ctx);

// ---- the printer-data walks --------------------------------------------------------------------

// kind -1: every area and the font lists; 1: areas 3 and 1; 2: area 2 and the font lists.
int StgReadDeviceSettings(HANDLE printer, int kind, DriverContext *ctx);
int StgReadDeviceItems(HANDLE printer, DriverContext *ctx, int area, uint32_t mode);
// area -1 reads every area; mode 2 offers the chapter module's rows to the extension hooks;
// mode bit STG_READ_SERVER_COPY first copies each value from the print server's queue (the
// server state is the synchronisation binding).
#define STG_READ_SERVER_COPY 0x10u
int StgReadPrinterDataItems(HANDLE printer, DriverContext *ctx, int area, uint32_t mode, void *serverState);
// Flags: 0x80000000 every value, not only the changed ones; 0x1 device items only; 0x4 only
// the custom functions; mode 2 the chapter module's rows. 0 when a single write failed.
int StgWritePrinterDataItems(HANDLE printer, DriverContext *ctx, uint32_t area, uint32_t flags);
int StgWriteDeviceItems(HANDLE printer, DriverContext *ctx);
int StgSaveDeviceSettings(HANDLE printer, DriverContext *ctx);
int StgInstallDeviceSettings(HANDLE printer, DriverContext *ctx);
// A group of bit items stored as one value (store 1 the per-printer INI, 2 printer data); a
// queue without the packed value gets it at its first read.
int StgReadPackedItems(HANDLE printer, DriverContext *ctx, ItemRecord *rec, int store, uint32_t type,
                       const wchar_t *name, uint16_t first, uint16_t last);
int StgWritePackedItems(HANDLE printer, DriverContext *ctx, ItemRecord *rec, int store, uint32_t type,
                        const wchar_t *name);

// ---- font lists in printer data ------------------------------------------------------------------

// Writers: flag 0x1 the model's list, 0x2 only when changed; the table writer with 0x100 the
// default table.
int StgReadFontLists(HANDLE printer, DriverContext *ctx);
int StgReadDeviceFonts(HANDLE printer, DriverContext *ctx);
int StgReadOptionFonts(HANDLE printer, DriverContext *ctx);
int StgReadFontTable(HANDLE printer, DriverContext *ctx);
int StgLoadDefaultFontTable(HANDLE printer, DriverContext *ctx);
int StgReadFontTablePairs(HANDLE printer, BYTE *block, uint32_t count, int defaults);
int StgWriteDeviceFonts(HANDLE printer, DriverContext *ctx, uint32_t flags);
int StgWriteOptionFonts(HANDLE printer, DriverContext *ctx, uint32_t flags);
int StgWriteFontTable(HANDLE printer, DriverContext *ctx, uint32_t flags);
int StgWriteFontTablePairs(HANDLE printer, const BYTE *rows, uint32_t count, int defaults);
// Pairs first..last of the current table; stops at the first pair with neither half.
int StgDeleteFontTablePairs(HANDLE printer, uint32_t first, uint32_t last);
int StgInstallDefaultFontTable(HANDLE printer, DriverContext *ctx);
int StgWriteFontLists(HANDLE printer, DriverContext *ctx);
int StgInstallFontLists(HANDLE printer, DriverContext *ctx);

// ---- installable files: conditions and the printer's lists ------------------------------------

int StgCheckConditions(const wchar_t *file, DriverContext *ctx);
int StgParseConditionTerm(const char *text, char *term, int *notFlag, int *andFlag);
int StgIsFileEnabled(const wchar_t *file, DriverContext *ctx);
int StgTintBlockAllows(const wchar_t *file, DriverContext *ctx);
int StgAcceptTargetFile(const wchar_t *file, DriverContext *ctx);
int StgAppendInstalledPreset(const wchar_t *ini, const wchar_t *file, const wchar_t *name, const wchar_t *comment,
                             uint32_t flags, DriverContext *ctx);
int StgAppendInstalledQuality(const wchar_t *ini, const wchar_t *file, const wchar_t *name, uint32_t flags,
                              DriverContext *ctx);
int StgAppendQualityEntry(DriverContext *ctx, const wchar_t *file, const wchar_t *name);
wchar_t *StgQualityListKey(wchar_t *buffer, int n, int kind);
int StgResetQualityCount(DriverContext *ctx);
int StgReadQualityName(const wchar_t *file, const wchar_t *section, wchar_t *buffer);

// ---- settings bundles and the default section --------------------------------------------------

int64_t StgBundleTimeValue(const SYSTEMTIME *time);
// Six base-36 digits; values beyond them start again from 0, negative ones give 0.
void StgBundleCounterText(int64_t value, wchar_t *out);
void StgNextBundleCounter(wchar_t *counter);
void StgPrevBundleCounter(wchar_t *counter);
int StgMakeBundlePath(const wchar_t *exported, wchar_t *out, DriverContext *ctx);
int StgExportBundle(const wchar_t *exported, const wchar_t *bundle, DriverContext *ctx);
int StgWriteBundleSettings(const wchar_t *bundle, wchar_t *buffer, const wchar_t *exported, DriverContext *ctx);
int StgExportBundlePresets(const wchar_t *bundle, wchar_t *buffer, DriverContext *ctx);
int StgExportBundleQualitySets(const wchar_t *bundle, wchar_t *buffer, DriverContext *ctx);
int StgWriteBundleFileList(const wchar_t *bundle, const wchar_t *exported, DriverContext *ctx);
int StgWriteScenarioKeys(const wchar_t *file, DriverContext *ctx);
// Removes a bundle's folder, only when it is a folder of the data directory's bundle folder.
int StgRemoveFileFolder(const wchar_t *path, DriverContext *ctx);
int StgDeleteBundle(const wchar_t *exported, DriverContext *ctx);
int StgCopyPrinterInformation(const wchar_t *ignored, const wchar_t *target, const wchar_t *source);
int StgSpreadDefaultFileSections(DriverContext *ctx);
// The shipped default file (preset, or quality set when quality is set) that the driver's
// default bundle lists for the context's language and whose stored copy is the given file;
// 1 with its path when there is one.
int StgFindShippedDefault(const wchar_t *stored, int quality, wchar_t *source, size_t size, DriverContext *ctx);
// Rewrites this printer's section of a stored copy of a shipped default from the shipped file
// in the printer's language; 0 when the file is no such copy or the shipped file lacks the
// language.
int StgRefreshStoredDefault(const wchar_t *stored, uint32_t flags, DriverContext *ctx);
int StgRefreshDefaultData(DriverContext *ctx);
int StgLoadDefaultSection(DriverContext *ctx);
int StgSaveDefaultSection(DriverContext *ctx);
void StgRepairItemRange(DriverContext *ctx, uint16_t first, uint16_t last);
// The custom-media rows back to their empty state: value 1, no name, character set 0; the
// count in use the maximum (at most the slot table's rows).
void StgResetCustomMediaItems(DriverContext *ctx);
