// What the process keeps of the INI keys it read, per file, while the file stays as it was:
// every answer is the profile functions' own, remembered with the exact arguments that gave it.
// A file counts as unchanged while its size and last-write time are; a file written in the
// last two seconds is not trusted (two writes within one tick of a coarse file clock would
// leave the same time), so its keys are read anew until it has settled.
#include "ini.h"
#include "mem.h"
#include <string.h>
#include <wchar.h>

#define INI_CACHE_FILES 16
#define INI_SETTLED_100NS (2ull * 10000000ull)

struct IniCacheRow {
    IniCacheRow *next;
    int isInt;
    int intValue, intDefault;
    uint32_t count;           // the string read's answer
    uint32_t size;            // the string read's buffer size (characters)
    wchar_t *def;             // the string read's default (null: none)
    wchar_t *text;            // what the string read wrote: the text and its NUL, within size
    wchar_t key[1];           // "section\nkey", escaped section
};

// Characters a string read writes into its buffer: the text and its NUL, within the size.
static uint32_t IniWritten(uint32_t count, uint32_t size) { return count + 1 < size ? count + 1 : size; }

struct IniCacheFile {
    wchar_t *path;
    int exists;
    uint64_t written;         // last-write time
    uint64_t bytes;
    IniCacheRow *rows;
};

static IniCacheFile g_files[INI_CACHE_FILES];
static SRWLOCK g_filesLock = SRWLOCK_INIT;
static unsigned g_nextFile;

static void IniDropRows(IniCacheFile *f)
{
    IniCacheRow *r = f->rows;
    while (r) {
        IniCacheRow *next = r->next;
        MemFree(r->def);
        MemFree(r->text);
        MemFree(r);
        r = next;
    }
    f->rows = NULL;
}

// Only full paths: a bare name is the profile functions' own search.
static int IniCacheable(const wchar_t *file, const wchar_t *section, const wchar_t *key)
{
    return file && section && key && file[0] && file[1] == L':' && wcslen(section) < 300 && wcslen(key) < 300;
}

static uint64_t IniFileTime(const FILETIME &t) { return ((uint64_t)t.dwHighDateTime << 32) | t.dwLowDateTime; }

// Whether a time is old enough to be trusted as a stamp.
static int IniSettled(uint64_t written)
{
    FILETIME nowTime;
    GetSystemTimeAsFileTime(&nowTime);
    uint64_t now = IniFileTime(nowTime);
    return now >= written && now - written >= INI_SETTLED_100NS;
}

// The folder of a file (the path up to its last backslash) and its last-write time.
static int IniFolderTime(const wchar_t *file, uint64_t *written)
{
    const wchar_t *slash = wcsrchr(file, L'\\');
    wchar_t folder[MAX_PATH + 1];
    if (!slash || slash == file || (size_t)(slash - file) >= MAX_PATH)
        return 0;
    size_t n = (size_t)(slash - file) + (slash[-1] == L':' ? 1 : 0); // "C:\" keeps its backslash
    wcsncpy(folder, file, n);
    folder[n] = 0;
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!GetFileAttributesExW(folder, GetFileExInfoStandard, &a) || !(a.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return 0;
    *written = IniFileTime(a.ftLastWriteTime);
    return 1;
}

// The file's stamp now; 0 when it may not be trusted yet. A missing file is stamped with its
// folder's last-write time, which a file made or renamed into the folder changes: the folder
// is asked first, since asking for a missing name makes the file system search the folder
// (hundreds of names in the system folder).
static int IniStamp(const wchar_t *file, int *exists, uint64_t *written, uint64_t *bytes)
{
    *exists = 0;
    *written = *bytes = 0;
    uint64_t folderTime = 0;
    int known = 0;
    for (IniCacheFile &c : g_files)
        if (c.path && !c.exists && _wcsicmp(c.path, file) == 0)
            known = 1;
    if (known && IniFolderTime(file, &folderTime)) {
        for (IniCacheFile &c : g_files)
            if (c.path && !c.exists && c.written == folderTime && _wcsicmp(c.path, file) == 0) {
                *written = folderTime;
                return IniSettled(folderTime);
            }
    }
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!GetFileAttributesExW(file, GetFileExInfoStandard, &a)) {
        DWORD e = GetLastError();
        if (e != ERROR_FILE_NOT_FOUND && e != ERROR_PATH_NOT_FOUND)
            return 0;
        // Missing: stamped by the folder, read before the file was asked for.
        if (!known && !IniFolderTime(file, &folderTime))
            return 0;
        *written = folderTime;
        return IniSettled(folderTime);
    }
    *exists = 1;
    *written = IniFileTime(a.ftLastWriteTime);
    *bytes = ((uint64_t)a.nFileSizeHigh << 32) | a.nFileSizeLow;
    return IniSettled(*written);
}

// The file's rows if its stamp is the one they were read under (dropped otherwise); null when
// the file is not cached or not settled. Called with the lock held exclusively.
static IniCacheFile *IniFileNow(const wchar_t *file, int create)
{
    int exists;
    uint64_t written, bytes;
    int settled = IniStamp(file, &exists, &written, &bytes);
    IniCacheFile *f = NULL;
    for (IniCacheFile &c : g_files)
        if (c.path && _wcsicmp(c.path, file) == 0)
            f = &c;
    if (f && (f->exists != exists || f->written != written || f->bytes != bytes)) {
        IniDropRows(f);
        f->exists = exists;
        f->written = written;
        f->bytes = bytes;
    }
    if (!settled) {
        // Nothing is kept under a stamp that may not be trusted: the next read asks again.
        if (f) {
            IniDropRows(f);
            f->written = ~0ull;
        }
        return NULL;
    }
    if (!f && create) {
        f = &g_files[g_nextFile++ % INI_CACHE_FILES];
        IniDropRows(f);
        MemFree(f->path);
        f->path = (wchar_t *)MemAllocZero((wcslen(file) + 1) * sizeof(wchar_t));
        if (!f->path)
            return NULL;
        wcscpy(f->path, file);
        f->exists = exists;
        f->written = written;
        f->bytes = bytes;
    }
    return f;
}

static IniCacheRow *IniFindRow(IniCacheFile *f, const wchar_t *section, const wchar_t *key, int isInt)
{
    size_t n = wcslen(section);
    for (IniCacheRow *r = f ? f->rows : NULL; r; r = r->next)
        if (r->isInt == isInt && wcsncmp(r->key, section, n) == 0 && r->key[n] == L'\n' &&
            wcscmp(r->key + n + 1, key) == 0)
            return r;
    return NULL;
}

static IniCacheRow *IniNewRow(IniCacheFile *f, const wchar_t *section, const wchar_t *key, int isInt)
{
    size_t n = wcslen(section) + wcslen(key) + 2;
    IniCacheRow *r = (IniCacheRow *)MemAllocZero(sizeof(IniCacheRow) + n * sizeof(wchar_t));
    if (!r)
        return NULL;
    swprintf(r->key, n, L"%ls\n%ls", section, key);
    r->isInt = isInt;
    r->next = f->rows;
    f->rows = r;
    return r;
}

int IniCacheReadInt(const wchar_t *section, const wchar_t *key, int def, const wchar_t *file, int *value)
{
    if (!IniCacheable(file, section, key))
        return 0;
    AcquireSRWLockExclusive(&g_filesLock);
    IniCacheRow *r = IniFindRow(IniFileNow(file, 0), section, key, 1);
    // The default is part of the answer only when the key is missing: the row keeps its own.
    int hit = r && r->intDefault == def;
    if (hit)
        *value = r->intValue;
    ReleaseSRWLockExclusive(&g_filesLock);
    return hit;
}

void IniCacheKeepInt(const wchar_t *section, const wchar_t *key, int def, const wchar_t *file, int value)
{
    if (!IniCacheable(file, section, key))
        return;
    AcquireSRWLockExclusive(&g_filesLock);
    IniCacheFile *f = IniFileNow(file, 1);
    IniCacheRow *r = f ? IniFindRow(f, section, key, 1) : NULL;
    if (!r && f)
        r = IniNewRow(f, section, key, 1);
    if (r) {
        r->intValue = value;
        r->intDefault = def;
    }
    ReleaseSRWLockExclusive(&g_filesLock);
}

static int IniSameDefault(const wchar_t *a, const wchar_t *b)
{
    return (!a && !b) || (a && b && wcscmp(a, b) == 0);
}

int IniCacheReadString(const wchar_t *section, const wchar_t *key, const wchar_t *def, wchar_t *buffer,
                       uint32_t size, const wchar_t *file, uint32_t *count)
{
    if (!IniCacheable(file, section, key) || !buffer || !size)
        return 0;
    AcquireSRWLockExclusive(&g_filesLock);
    IniCacheFile *f = IniFileNow(file, 0);
    IniCacheRow *r = NULL;
    size_t n = wcslen(section);
    for (IniCacheRow *x = f ? f->rows : NULL; x; x = x->next)
        if (!x->isInt && x->size == size && IniSameDefault(x->def, def) && wcsncmp(x->key, section, n) == 0 &&
            x->key[n] == L'\n' && wcscmp(x->key + n + 1, key) == 0) {
            r = x;
            break;
        }
    if (r) {
        memcpy(buffer, r->text, IniWritten(r->count, size) * sizeof(wchar_t));
        *count = r->count;
    }
    ReleaseSRWLockExclusive(&g_filesLock);
    return r != NULL;
}

void IniCacheKeepString(const wchar_t *section, const wchar_t *key, const wchar_t *def, const wchar_t *buffer,
                        uint32_t size, const wchar_t *file, uint32_t count)
{
    if (!IniCacheable(file, section, key) || !buffer || !size || size > 65536)
        return;
    AcquireSRWLockExclusive(&g_filesLock);
    IniCacheFile *f = IniFileNow(file, 1);
    IniCacheRow *r = f ? IniNewRow(f, section, key, 0) : NULL;
    if (r) {
        r->size = size;
        r->count = count;
        r->text = (wchar_t *)MemAllocZero(IniWritten(count, size) * sizeof(wchar_t));
        if (def) {
            r->def = (wchar_t *)MemAllocZero((wcslen(def) + 1) * sizeof(wchar_t));
            if (r->def)
                wcscpy(r->def, def);
        }
        if (r->text && (!def || r->def))
            memcpy(r->text, buffer, IniWritten(count, size) * sizeof(wchar_t));
        else // could not be kept whole: forget the file's rows
            IniDropRows(f);
    }
    ReleaseSRWLockExclusive(&g_filesLock);
}

void IniCacheForget(const wchar_t *file)
{
    AcquireSRWLockExclusive(&g_filesLock);
    for (IniCacheFile &f : g_files)
        if (f.path && (!file || _wcsicmp(f.path, file) == 0)) {
            IniDropRows(&f);
            f.written = 0;
            f.bytes = ~0ull;
        }
    ReleaseSRWLockExclusive(&g_filesLock);
}

void IniCacheFreeAll(void)
{
    AcquireSRWLockExclusive(&g_filesLock);
    for (IniCacheFile &f : g_files) {
        IniDropRows(&f);
        MemFree(f.path);
        f = IniCacheFile{};
    }
    ReleaseSRWLockExclusive(&g_filesLock);
}
