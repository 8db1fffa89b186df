// Small file operations and the installation of files from the printer-driver directory.
#include "file.h"
#include "ctx_types.h"
#include "mem.h"
#include "path.h"
#include <wchar.h>

// Wraps the Win32 file calls in small functions with integer results and builds on them the
// installation of files from the printer-driver directory. An installation forms the full source
// path, settles the destination, answers 1 at once when both are the same path, and otherwise goes
// by mode. Mode 1 fills in a missing destination only; the other modes compare write times and may
// replace an existing one.
int FileExists(const wchar_t *path)
{
    if (!path || !path[0])
        return 0;
    // Existence is judged by opening for reading: a folder, an unreadable file or one that another
    // handle holds open for writing counts as absent.
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    CloseHandle(h);
    return 1;
}

uint8_t *FileReadWhole(const wchar_t *path, uint32_t maxBytes, uint32_t flags, uint32_t *size,
                       DWORD *error)
{
    DWORD failure = ERROR_INVALID_PARAMETER;
    uint8_t *data = NULL;
    if (size)
        *size = 0;
    // The top value of maxBytes is refused so that the length plus the closing zero byte still
    // fits in 32 bits.
    if (path && path[0] && size && maxBytes < 0xFFFFFFFFu) {
        HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, NULL,
                               (flags & FILE_READ_CREATE) ? OPEN_ALWAYS : OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, NULL);
        if (h == INVALID_HANDLE_VALUE) {
            failure = GetLastError();
        } else {
            LARGE_INTEGER length;
            // Stands when neither branch below runs, that is when the length exceeds maxBytes.
            failure = ERROR_FILE_TOO_LARGE;
            if (!GetFileSizeEx(h, &length)) {
                failure = GetLastError();
            } else if (length.QuadPart <= (LONGLONG)maxBytes) {
                DWORD n = (DWORD)length.QuadPart, got = 0, extra = 0;
                // The extra byte also gives an empty file a block of its own, so a non-null result
                // means success even at length 0.
                data = (uint8_t *)MemAllocZero((size_t)n + 1);
                failure = ERROR_NOT_ENOUGH_MEMORY;
                // A read that finds more than the length asked for: the file grew meanwhile.
                if (data && (!ReadFile(h, data, n, &got, NULL) || got != n ||
                             !ReadFile(h, &extra, 1, &got, NULL) || got != 0)) {
                    failure = ERROR_READ_FAULT;
                    MemFree(data);
                    data = NULL;
                } else if (data) {
                    *size = n;
                }
            }
            CloseHandle(h);
        }
    }
    if (error)
        *error = data ? ERROR_SUCCESS : failure;
    return data;
}

int FileDelete(const wchar_t *path)
{
    if (!path || !path[0])
        return 0;
    // DeleteFileW refuses a read-only file, so the attributes are reset first.
    SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
    return DeleteFileW(path) ? 1 : 0;
}

int FileDeleteMatching(const wchar_t *pattern)
{
    if (!pattern || !pattern[0])
        return 0;
    // The search answers bare names, so the folder part of the pattern is put before each one. For
    // "C:\Data\*.tmp" dirLen is 8, the last backslash included.
    const wchar_t *name = PathFindFileName(pattern);
    size_t dirLen = (size_t)(name - pattern);
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW(pattern, &fd);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    int deleted = 0, failed = 0;
    do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue; // ".", ".." and folders are not files to delete
        wchar_t path[PATH_CHARS];
        if (dirLen + wcslen(fd.cFileName) >= PATH_CHARS) {
            failed = 1;
            continue;
        }
        wmemcpy(path, pattern, dirLen);
        wcscpy(path + dirLen, fd.cFileName);
        if (FileDelete(path))
            deleted = 1;
        else
            failed = 1;
    } while (FindNextFileW(find, &fd));
    FindClose(find);
    // One failure turns the answer to 0 although other files may be gone; so does a pattern that
    // matched only folders.
    return deleted && !failed;
}

int FileCopy(const wchar_t *source, const wchar_t *dest, int failIfExists)
{
    if (!source || !dest)
        return 0;
    // Read-only, hidden and system are not carried over to the copy.
    return CopyFileW(source, dest, failIfExists ? TRUE : FALSE)
        && SetFileAttributesW(dest, FILE_ATTRIBUTE_NORMAL)
        && SetFileAttributesW(dest, FILE_ATTRIBUTE_ARCHIVE);
}

int FileClearReadOnly(const wchar_t *path)
{
    DWORD attrs = path ? GetFileAttributesW(path) : INVALID_FILE_ATTRIBUTES;
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_READONLY))
        SetFileAttributesW(path, attrs & ~FILE_ATTRIBUTE_READONLY);
    return 1;
}

static int FileGetWriteTime(const wchar_t *path, ULARGE_INTEGER *out)
{
    if (!path)
        return 0;
    // Write sharing is allowed here, unlike in FileExists, so the time of a file that is being
    // written can still be read.
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    FILETIME t;
    int ok = GetFileTime(h, NULL, NULL, &t) ? 1 : 0;
    CloseHandle(h);
    out->LowPart = t.dwLowDateTime;
    out->HighPart = t.dwHighDateTime;
    return ok;
}

// Mode 0 asks whether the times are equal, mode 1 whether the second file is at least as new as
// the first. With times 100 and 120, mode 0 answers 0 and mode 1 answers 1. An unreadable time or
// another mode also gives 0.
int FileCompareWriteTimes(const wchar_t *first, const wchar_t *second, int mode)
{
    ULARGE_INTEGER a, b;
    if ((mode != 0 && mode != 1) || !FileGetWriteTime(first, &a) || !FileGetWriteTime(second, &b))
        return 0;
    return mode == 0 ? a.QuadPart == b.QuadPart : b.QuadPart >= a.QuadPart;
}

int FileCreateDir(const wchar_t *path)
{
    if (!path || !path[0])
        return 0;
    // An existing entry of that name counts as success. Missing parent folders are not created.
    return CreateDirectoryW(path, NULL) || GetLastError() == ERROR_ALREADY_EXISTS;
}

int FileReadBytes(HANDLE file, void *buffer, uint32_t count)
{
    DWORD done = 0;
    // The count may be less than asked for, and 0 at the end of the file; -1 is kept for a failed
    // call.
    return ReadFile(file, buffer, count, &done, NULL) ? (int)done : -1;
}

int FileWriteBytes(HANDLE file, const void *buffer, uint32_t count)
{
    DWORD done = 0;
    return WriteFile(file, buffer, count, &done, NULL) ? (int)done : -1;
}

// Copy mode 1: only when the destination is missing.
static int FileCopyMode1(const wchar_t *source, const wchar_t *dest)
{
    if (!FileExists(source))
        return 0;
    if (FileExists(dest))
        return 1;
    return FileCopy(source, dest, 0);
}

static void FileDeleteIfPresent(const wchar_t *path)
{
    // Goes by the attributes instead of FileExists, so a file that cannot be opened for reading is
    // still deleted.
    if (GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES)
        FileDelete(path);
}

// The destination comes first here, while FileCopy takes the source first. Outside mode 1 a
// difference in either direction counts, so an older source replaces a newer destination; equal
// times answer 0 and copy nothing.
int FileCopyIfChanged(const wchar_t *dest, const wchar_t *source, int mode)
{
    if (!PathHasDriveLetter(dest) || !PathHasDriveLetter(source))
        return 0;
    if (lstrcmpiW(dest, source) == 0)
        return 1;
    if (mode == 1)
        return FileCopyMode1(source, dest);
    if (!FileExists(source) || FileCompareWriteTimes(source, dest, 0))
        return 0;
    FileDeleteIfPresent(dest);
    return FileCopy(source, dest, 0);
}

// Mode 2 and others: copy when the destination is missing or older than the source.
static int FileCopyWhenNewer(const wchar_t *source, const wchar_t *dest, int compareMode)
{
    if (!FileExists(source))
        return 0;
    if (FileExists(dest)) {
        // A negative compareMode keeps the destination when either time cannot be read; with 0 or
        // 1 an unreadable time compares as 0 and the copy goes ahead. For source time 200 and
        // destination time 300, -1 and 1 keep the file, while 0 replaces it because the times
        // differ.
        if (compareMode < 0) {
            ULARGE_INTEGER s, d;
            if (!FileGetWriteTime(source, &s) || !FileGetWriteTime(dest, &d) || d.QuadPart >= s.QuadPart)
                return 0;
        } else if (FileCompareWriteTimes(source, dest, compareMode)) {
            return 0;
        }
        // CopyFileW will not overwrite a read-only or hidden file; FileDelete resets those
        // attributes and removes it.
        FileDelete(dest);
    }
    return FileCopy(source, dest, 0);
}

// The out buffer must hold PATH_CHARS characters. The name is joined without a separator, so the
// driver directory has to end in one.
static int FileDriverSource(wchar_t *out, DriverContext *ctx, const wchar_t *name)
{
    if (!ctx || !name)
        return 0;
    wcscpy(out, PathGetDriverDir(ctx));
    if (!out[0] || wcslen(out) + wcslen(name) >= PATH_CHARS)
        return 0;
    wcscat(out, name);
    return 1;
}

int FileInstallToSystemDir(const wchar_t *fileName, const wchar_t *sourceName, int mode, DriverContext *ctx)
{
    if (!fileName || !fileName[0])
        return 0;
    wchar_t source[PATH_CHARS], dest[PATH_CHARS];
    if (!FileDriverSource(source, ctx, sourceName ? sourceName : fileName))
        return 0;
    PathBuildSystemFile(dest, PATH_CHARS, fileName);
    if (!dest[0])
        return 0;
    if (lstrcmpiW(source, dest) == 0)
        return 1;
    return mode == 1 ? FileCopyMode1(source, dest) : FileCopyWhenNewer(source, dest, -1);
}

int FileInstallFromDriverDirEx(const wchar_t *dest, const wchar_t *sourceName, int mode,
                               DriverContext *ctx, int compareMode)
{
    if (!dest || !dest[0])
        return 0;
    // A destination without a drive letter is taken as a file name for the system directory, and
    // compareMode plays no part there.
    if (!PathHasDriveLetter(dest))
        return FileInstallToSystemDir(dest, sourceName, mode, ctx);
    wchar_t source[PATH_CHARS];
    if (!FileDriverSource(source, ctx, sourceName ? sourceName : PathFindFileName(dest)))
        return 0;
    if (lstrcmpiW(source, dest) == 0)
        return 1;
    return mode == 1 ? FileCopyMode1(source, dest) : FileCopyWhenNewer(source, dest, compareMode);
}

int FileInstallFromDriverDir(const wchar_t *dest, const wchar_t *sourceName, int mode, DriverContext *ctx)
{
    // Comparing for equality works for repeated installs because CopyFileW carries the write time
    // over: an unchanged copy matches its source next time.
    return FileInstallFromDriverDirEx(dest, sourceName, mode, ctx, 0);
}
