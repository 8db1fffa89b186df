// Settings files as whole 8-bit texts: read once, keys found by a cursor, a section built in a
// write buffer, the file rewritten with the new section first.
#include "ini.h"
#include "sys.h"
#include "file.h"
#include "ctx_types.h"
#include "mem.h"
#include "res.h"
#include <string.h>
#include <wchar.h>

#define INI_NAME_BYTES 522
// A settings file larger than this is not a settings file.
#define INI_MAX_FILE_BYTES (64u * 1024u * 1024u)

static int AsciiLower(int c)
{
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}

static int AsciiEqualN(const char *a, const char *b, size_t n)
{
    for (size_t i = 0; i < n; i++)
        if (AsciiLower((unsigned char)a[i]) != AsciiLower((unsigned char)b[i]))
            return 0;
    return 1;
}

static const char *NextLine(const char *p)
{
    const char *lf = strchr(p, '\n');
    return lf ? lf + 1 : p + strlen(p);
}

char *IniLoadFileText(const wchar_t *path)
{
    if (!path || !path[0] || path[1] != L':')
        return NULL;
    uint32_t size = 0;
    // In its turn with the profile writers, which may be rewriting the same file.
    int locked = SysLockProfileFiles();
    char *text = (char *)FileReadWhole(path, INI_MAX_FILE_BYTES - 1, FILE_READ_CREATE, &size, NULL);
    if (locked)
        SysUnlockProfileFiles();
    return text;
}

int IniFreeFileText(char *text)
{
    MemFree(text);
    return 1;
}

// "[" name "]" at the start of line p.
static int IsSectionHeader(const char *p, const char *name, size_t len)
{
    return p[0] == '[' && AsciiEqualN(p + 1, name, len) && p[1 + len] == ']';
}

const char *IniTextFindSection(const wchar_t *section, const char *text)
{
    if (!section || !text)
        return NULL;
    char name[INI_NAME_BYTES];
    ResWideToAnsi(name, section, INI_NAME_BYTES);
    size_t len = strlen(name);
    for (const char *p = text; *p; p = NextLine(p))
        if (IsSectionHeader(p, name, len))
            return NextLine(p);
    return NULL;
}

const char *IniTextFindSectionExtent(const char *text, const char *section, size_t *extent)
{
    if (!text || !section)
        return NULL;
    size_t len = strlen(section);
    for (const char *p = text; *p; p = NextLine(p)) {
        if (!IsSectionHeader(p, section, len))
            continue;
        const char *end = NextLine(p);
        while (*end && *end != '[')
            end = NextLine(end);
        if (extent)
            *extent = (size_t)(end - p);
        return p;
    }
    return NULL;
}

static uint16_t IniUseDefault(const wchar_t *def, wchar_t *buffer, uint16_t size)
{
    ZeroMemory(buffer, size * sizeof(wchar_t));
    if (def)
        wcsncpy(buffer, def, size - 1u);
    return (uint16_t)wcslen(buffer);
}

uint16_t IniTextReadString(const wchar_t *key, const wchar_t *def, wchar_t *buffer, uint16_t size,
                           const char *body, uint32_t *cursor)
{
    if (!buffer || !size)
        return 0;
    if (!body) {
        if (cursor)
            *cursor = 0;
        return IniUseDefault(def, buffer, size);
    }
    if (!cursor || !key)
        return IniUseDefault(def, buffer, size);
    char name[INI_NAME_BYTES];
    ResWideToAnsi(name, key, INI_NAME_BYTES);
    size_t len = strlen(name);
    if (len == 0)
        return IniUseDefault(def, buffer, size);

    // A cursor past the end of this body (from another section) starts at the top.
    size_t bodyLen = strlen(body);
    const char *start = body + (*cursor <= bodyLen ? *cursor : 0);
    const char *p = start;
    int pass = 1;
    for (;;) {
        if (pass == 2 && p == start)
            return IniUseDefault(def, buffer, size); // searched everything; cursor kept
        if (*p == '[' || *p == 0) {
            if (pass == 1) {
                pass = 2;
                p = body;
                continue;
            }
            *cursor = 0;
            return IniUseDefault(def, buffer, size);
        }
        if (AsciiEqualN(p, name, len) && p[len] == '=') {
            const char *value = p + len + 1;
            size_t n = 0;
            while (n < (size_t)size - 1 && value[n] && value[n] != '\r' && value[n] != '\n')
                n++;
            char *text = (char *)MemAllocZero((size_t)size + 1);
            if (!text)
                return IniUseDefault(def, buffer, size);
            memcpy(text, value, n);
            ZeroMemory(buffer, size * sizeof(wchar_t));
            ResAnsiToWide(buffer, text, size);
            MemFree(text);
            *cursor = (uint32_t)(NextLine(value + n) - body);
            return (uint16_t)n;
        }
        p = NextLine(p);
    }
}

int IniTextReadInt(const wchar_t *key, int def, const char *body, uint32_t *cursor)
{
    wchar_t text[11];
    if (IniTextReadString(key, L"", text, 11, body, cursor) == 0)
        return def;
    const wchar_t *p = text;
    int negative = 0;
    if (*p == L'-' || *p == L'+')
        negative = *p++ == L'-';
    long long value = 0;
    while (*p >= L'0' && *p <= L'9' && value < 0x100000000LL)
        value = value * 10 + (*p++ - L'0');
    return (int)(negative ? -value : value);
}

// Wide text in the system code page, its byte count without the NUL; -1 when not convertible.
static int AnsiLength(const wchar_t *text)
{
    int n = WideCharToMultiByte(CP_ACP, 0, text, -1, NULL, 0, NULL, NULL);
    return n > 0 ? n - 1 : -1;
}

static void AppendAnsi(char *buffer, uint32_t *at, const wchar_t *text, int bytes)
{
    WideCharToMultiByte(CP_ACP, 0, text, -1, buffer + *at, bytes + 1, NULL, NULL);
    *at += (uint32_t)bytes;
}

static void AppendBytes(char *buffer, uint32_t *at, const char *bytes)
{
    size_t n = strlen(bytes);
    memcpy(buffer + *at, bytes, n);
    *at += (uint32_t)n;
}

int IniTextAppendSection(uint32_t *offset, const wchar_t *section, char *buffer, uint32_t capacity)
{
    if (!offset || !section || !buffer)
        return 0;
    if (!section[0])
        return 1;
    int n = AnsiLength(section);
    // "[" name "]" CR LF and the NUL
    if (n < 0 || *offset > capacity || (uint64_t)*offset + (uint64_t)n + 5 > capacity)
        return 0;
    uint32_t at = *offset;
    AppendBytes(buffer, &at, "[");
    AppendAnsi(buffer, &at, section, n);
    AppendBytes(buffer, &at, "]\r\n");
    buffer[at] = 0;
    *offset = at;
    return 1;
}

int IniTextAppendKey(uint32_t *offset, const wchar_t *key, const wchar_t *value, char *buffer,
                     uint32_t capacity)
{
    if (!offset || !key || !value || !buffer)
        return 0;
    if (!key[0])
        return 1;
    int k = AnsiLength(key), v = value[0] ? AnsiLength(value) : 0;
    // key "=" value CR LF and the NUL
    if (k < 0 || v < 0 || *offset > capacity || (uint64_t)*offset + (uint64_t)k + (uint64_t)v + 4 > capacity)
        return 0;
    uint32_t at = *offset;
    AppendAnsi(buffer, &at, key, k);
    AppendBytes(buffer, &at, "=");
    if (v)
        AppendAnsi(buffer, &at, value, v);
    AppendBytes(buffer, &at, "\r\n");
    buffer[at] = 0;
    *offset = at;
    return 1;
}

// The whole old file; *missing set when there is none. Null on any other failure: a file
// that exists but cannot be read is never taken as empty.
static char *IniReadOldText(const wchar_t *file, DWORD *length, int *missing)
{
    uint32_t size = 0;
    DWORD error = 0;
    char *text = (char *)FileReadWhole(file, INI_MAX_FILE_BYTES - 1, 0, &size, &error);
    *length = size;
    *missing = !text && error == ERROR_FILE_NOT_FOUND;
    return text;
}

static int WriteAll(HANDLE h, const char *data, size_t n)
{
    if (n == 0)
        return 1;
    DWORD written = 0;
    return WriteFile(h, data, (DWORD)n, &written, NULL) && written == n;
}

// The Windows error of a failed rewrite is kept as the context's settings status.
static void IniKeepStatus(DriverContext *ctx, DWORD error)
{
    if (!error)
        error = ERROR_WRITE_FAULT;
    if (ctx)
        SysSetSettingsStatus(ctx, (int32_t)error);
    SetLastError(error);
}

static int IniReplaceSectionLocked(DriverContext *ctx, const wchar_t *file, const wchar_t *section,
                                   const char *text, uint32_t length)
{
    char name[INI_NAME_BYTES];
    ResWideToAnsi(name, section, INI_NAME_BYTES);

    DWORD oldLength = 0;
    int missing = 0;
    char *old = IniReadOldText(file, &oldLength, &missing);
    if (!old && !missing) {
        IniKeepStatus(ctx, GetLastError());
        return 0;
    }
    const char *oldText = old ? old : "";
    size_t extent = 0;
    const char *found = IniTextFindSectionExtent(oldText, name, &extent);
    size_t before = found ? (size_t)(found - oldText) : oldLength;
    const char *after = found ? found + extent : oldText + oldLength;
    size_t afterLength = (size_t)(oldText + oldLength - after);

    // The new text goes to a file beside the old one, which it replaces only once complete.
    size_t n = wcslen(file);
    wchar_t *temp = (wchar_t *)MemAllocZero((n + 24) * sizeof(wchar_t));
    if (!temp) {
        MemFree(old);
        return 0;
    }
    wsprintfW(temp, L"%ls.%lx.tmp", file, (unsigned long)GetCurrentThreadId());
    HANDLE h = CreateFileW(temp, GENERIC_READ | GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, NULL);
    if (h == INVALID_HANDLE_VALUE) {
        IniKeepStatus(ctx, GetLastError());
        MemFree(temp);
        MemFree(old);
        return 0;
    }
    int ok = WriteAll(h, text, length) && WriteAll(h, oldText, before)
        && WriteAll(h, after, afterLength) && FlushFileBuffers(h);
    DWORD error = ok ? 0 : GetLastError();
    CloseHandle(h);
    if (ok) {
        ok = missing ? MoveFileExW(temp, file, MOVEFILE_WRITE_THROUGH)
                     : (ReplaceFileW(file, temp, NULL, REPLACEFILE_IGNORE_MERGE_ERRORS, NULL, NULL)
                        || MoveFileExW(temp, file, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
        error = ok ? 0 : GetLastError();
    }
    if (!ok) {
        DeleteFileW(temp);
        IniKeepStatus(ctx, error);
    }
    MemFree(temp);
    MemFree(old);
    return ok ? 1 : 0;
}

int IniTextReplaceSection(DriverContext *ctx, const wchar_t *file, const wchar_t *section,
                          const char *text, uint32_t length)
{
    if (!file || !section || !text)
        return 0;
    // The old text is read and the new one written in one turn with the driver's other writers
    // of the file; without the turn nothing is written.
    if (!SysLockProfileFiles()) {
        IniKeepStatus(ctx, GetLastError());
        return 0;
    }
    // A process's kept copy of the file would be stale after the rewrite.
    WritePrivateProfileStringW(NULL, NULL, NULL, file);
    int ok = IniReplaceSectionLocked(ctx, file, section, text, length);
    DWORD error = GetLastError();
    IniCacheForget(file);
    SysUnlockProfileFiles();
    SetLastError(error);
    return ok;
}
