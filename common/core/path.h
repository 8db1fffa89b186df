// The driver's files and directories, path pieces.
// Functions that take a context and answer a pointer answer a buffer of the context's work
// area: use or copy it before asking again. Path buffers hold 260 characters unless a size is
// given; a path that would not fit is never produced cut.
#pragma once
#include <windows.h>
#include <winspool.h>
#include <stdint.h>
#include <stddef.h>

struct DriverContext;

#define PATH_CHARS 260
// The folder of the driver's data under a data directory.
#define PATH_DATA_FOLDER L"_novx"

// ---- the driver directory and its files ---------------------------------------------

const wchar_t *PathGetDriverDir(DriverContext *ctx);
wchar_t *PathGetDriverDirOf(HANDLE printer, wchar_t *buffer);
const wchar_t *PathBuildDriverFile(DriverContext *ctx, const wchar_t *name);
wchar_t *PathJoinDriverDir(HANDLE printer, wchar_t *buffer, const wchar_t *name);
wchar_t *PathBuildDriverFileOf(wchar_t *buffer, size_t size, const wchar_t *name, HANDLE printer);
const wchar_t *PathGetPrinterIni(DriverContext *ctx);
int PathGetPrinterIniFor(wchar_t *buffer, int perUser, HANDLE printer);
int PathGetPrinterIniForInfo(wchar_t *buffer, int perUser, HANDLE printer, const PRINTER_INFO_2W *info);
const wchar_t *PathGetDriverIni(DriverContext *ctx);
wchar_t *PathGetDriverIniOf(HANDLE printer, wchar_t *buffer);
const wchar_t *PathGetInstallIni(DriverContext *ctx);
// The help file path, in the work area's scratch text.
const wchar_t *PathGetHelpFile(DriverContext *ctx);

// ---- files of the Windows, system and data directories ------------------------------

wchar_t *PathBuildDataFile(wchar_t *buffer, size_t size, const wchar_t *name, DriverContext *ctx);
wchar_t *PathBuildUserDataFile(wchar_t *buffer, size_t size, const wchar_t *name, HANDLE printer);
wchar_t *PathBuildWindowsFile(wchar_t *buffer, size_t size, const wchar_t *name);
wchar_t *PathBuildSystemFile(wchar_t *buffer, size_t size, const wchar_t *name);
wchar_t *PathBuildSystemRelative(wchar_t *buffer, size_t size, const wchar_t *name);
int PathGetSystemWindowsDir(wchar_t *buffer, size_t size);

// ---- directories (answer the length placed in the buffer, 0 on failure) ----------------

uint32_t PathGetSystemDir(wchar_t *buffer, size_t size, DriverContext *ctx);
uint32_t PathGetSharedDataDir(wchar_t *buffer, size_t size, DriverContext *ctx);
uint32_t PathGetSharedDataDirOf(wchar_t *buffer, size_t size, HANDLE printer);
uint32_t PathGetSharedDataDirOfInfo(wchar_t *buffer, size_t size, HANDLE printer,
                                    const PRINTER_INFO_2W *info);
uint32_t PathGetDataDir(wchar_t *buffer, size_t size, DriverContext *ctx);
uint32_t PathGetDataDirOf(wchar_t *buffer, size_t size, HANDLE printer);
uint32_t PathGetDataDirOfInfo(wchar_t *buffer, size_t size, HANDLE printer, const PRINTER_INFO_2W *info);
uint32_t PathGetDefaultDataDir(wchar_t *buffer, size_t size);
uint32_t PathGetUserDataDir(wchar_t *buffer, size_t size, DriverContext *ctx);
uint32_t PathGetUserDataDirOf(wchar_t *buffer, size_t size, HANDLE printer);
int PathGetUserProfileDir(wchar_t *buffer, size_t size, HANDLE printer);
int PathGetUserProfileDirStrict(wchar_t *buffer, size_t size, HANDLE printer);
int PathGetLocalAppDataLow(wchar_t *buffer, size_t size);
// A local absolute folder path: drive letter, ":\", no "." or ".." steps, no wildcard or
// stream characters, not on a network drive.
int PathIsSafeLocalDir(const wchar_t *path);

// ---- path pieces ------------------------------------------------------------------

wchar_t *PathFindFileName(const wchar_t *path);
// 1 for "X:\..." (any first character) or "\\...", 0 for no path or anything else.
int PathIsAbsolute(const wchar_t *path);
wchar_t *PathFindBaseName(const wchar_t *path, uint32_t *length);
wchar_t *PathFindExtension(const wchar_t *path, uint32_t *length);
int PathHasValidExtension(const wchar_t *path);
int PathCheckExtension(const wchar_t *path);
int PathReplaceExtension(wchar_t *dest, const wchar_t *path, const wchar_t *extension, size_t size);
int PathSetQualityExtension(wchar_t *dest, const wchar_t *path, size_t size);
int PathBuildStoredSettingsPath(wchar_t *dest, const wchar_t *fileName, size_t size, DriverContext *ctx);
// 1 when the path's second character is ":".
int PathHasDriveLetter(const wchar_t *path);
// Appends "\" (when missing) and name to dir within size characters; 0 and an unchanged
// buffer when it would not fit.
int PathAppend(wchar_t *dir, size_t size, const wchar_t *name);
