// File operations, installing files from the driver directory, the shared data folder.
#pragma once
#include <windows.h>
#include <stdint.h>

struct DriverContext;

int FileExists(const wchar_t *path);
int FileDelete(const wchar_t *path);
int FileDeleteMatching(const wchar_t *pattern);
int FileCopy(const wchar_t *source, const wchar_t *dest, int failIfExists);
int FileClearReadOnly(const wchar_t *path);
int FileCompareWriteTimes(const wchar_t *first, const wchar_t *second, int mode);
int FileCreateDir(const wchar_t *path);
int FileReadBytes(HANDLE file, void *buffer, uint32_t count);
// The whole file in one block the caller frees with MemFree, followed by one zero byte (text
// readers may take it as a string); *size gets the file's length. Null when the file cannot be
// opened or read, is longer than maxBytes, or changes its length while it is read; *error (may
// be null) then holds the Windows error, ERROR_FILE_NOT_FOUND when there is no such file.
// FILE_READ_CREATE creates a missing file (and answers an empty block).
#define FILE_READ_CREATE 1u
uint8_t *FileReadWhole(const wchar_t *path, uint32_t maxBytes, uint32_t flags, uint32_t *size,
                       DWORD *error);
int FileWriteBytes(HANDLE file, const void *buffer, uint32_t count);
int FileCopyIfChanged(const wchar_t *dest, const wchar_t *source, int mode);
int FileInstallToSystemDir(const wchar_t *fileName, const wchar_t *sourceName, int mode, DriverContext *ctx);
int FileInstallFromDriverDirEx(const wchar_t *dest, const wchar_t *sourceName, int mode,
                               DriverContext *ctx, int compareMode);
int FileInstallFromDriverDir(const wchar_t *dest, const wchar_t *sourceName, int mode, DriverContext *ctx);

// ---- the shared data folder -------------------------------------------------------------

// Flags of the security functions: 1 the path only; 2 also sub-folders; 4 also the entries
// of sub-folders, recursively; 0 the path and the files directly in it.
#define FILE_SEC_PATH_ONLY 1
#define FILE_SEC_SUBFOLDERS 2
#define FILE_SEC_RECURSE 4
// Which part of a descriptor is applied.
#define FILE_SEC_OWNER 1
#define FILE_SEC_DACL 2

// 1 when the entry may lead outside its folder: a reparse point (junction, symbolic link) or
// a file with more than one name (hard link); such entries are never followed or re-secured.
int FileIsLinkEntry(const wchar_t *path);

int FileCreateDataDirOf(HANDLE printer);
int FileCreateDataDir(DriverContext *ctx);
int FileSecureDataDir(DriverContext *ctx);
int FileSecureDataDirOf(HANDLE printer);
int FileRemoveDataDir(void);
int FileDeleteTree(const wchar_t *folder);
int FileSetAdminOwner(const wchar_t *path, uint32_t flags);
int FileGrantEveryoneAccess(const wchar_t *path, uint32_t flags);
int FileApplySecurityToEntries(const wchar_t *folder, PSECURITY_DESCRIPTOR sd, uint32_t flags, int part);
PSECURITY_DESCRIPTOR FileBuildEveryoneDescriptor(void);
void FileFreeDescriptor(PSECURITY_DESCRIPTOR sd);
PSECURITY_DESCRIPTOR FileBuildAdminOwnerDescriptor(void);
void FileFreeOwnerDescriptor(PSECURITY_DESCRIPTOR sd);
