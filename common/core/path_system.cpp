// Files of the Windows and system directories and of the data directories.
#include "path.h"
#include "ctx_types.h"
#include <wchar.h>

// Builds full paths for files in the Windows, system and data directories, and checks whether a
// folder path is a plain local one. CallDirGetter turns the Windows calls' answers into a length
// or 0, and PathBuildIn appends the name to a directory already written in the same buffer. In the
// file builders a failure leaves the empty text, except that a null buffer or name or a zero size
// returns the buffer untouched.
typedef UINT (WINAPI *DirGetter)(LPWSTR, UINT);

// The shared rule of the four builders: directory, "\" and name, or the empty text.
static wchar_t *PathBuildIn(wchar_t *buffer, size_t size, const wchar_t *name, size_t n)
{
    // The two extra characters are the backslash and the NUL: "C:\Windows" and "win.ini" need 10 +
    // 1 + 7 + 1 = 19.
    if (n == 0 || n >= size || n + 1 + wcslen(name) + 1 > size) {
        buffer[0] = 0;
        return buffer;
    }
    buffer[n] = L'\\';
    wcscpy(buffer + n + 1, name);
    return buffer;
}

static UINT CallDirGetter(DirGetter get, wchar_t *buffer, size_t size)
{
    UINT n = get(buffer, (UINT)size);
    if (n >= size) { // too small: the answer is the needed size, and nothing was written
        buffer[0] = 0;
        return 0;
    }
    return n;
}

wchar_t *PathBuildDataFile(wchar_t *buffer, size_t size, const wchar_t *name, DriverContext *ctx)
{
    if (!buffer || !name || !size)
        return buffer;
    buffer[0] = 0;
    return PathBuildIn(buffer, size, name, PathGetDataDir(buffer, size, ctx));
}

wchar_t *PathBuildUserDataFile(wchar_t *buffer, size_t size, const wchar_t *name, HANDLE printer)
{
    if (!buffer || !name || !size)
        return buffer;
    buffer[0] = 0;
    // Without a context this goes by the user's profile, not by the folder of an INI path as
    // PathGetUserDataDir may.
    return PathBuildIn(buffer, size, name, PathGetUserDataDirOf(buffer, size, printer));
}

wchar_t *PathBuildWindowsFile(wchar_t *buffer, size_t size, const wchar_t *name)
{
    if (!buffer || !name || !size)
        return buffer;
    return PathBuildIn(buffer, size, name, CallDirGetter(GetWindowsDirectoryW, buffer, size));
}

wchar_t *PathBuildSystemFile(wchar_t *buffer, size_t size, const wchar_t *name)
{
    if (!buffer || !name || !size)
        return buffer;
    return PathBuildIn(buffer, size, name, CallDirGetter(GetSystemDirectoryW, buffer, size));
}

wchar_t *PathBuildSystemRelative(wchar_t *buffer, size_t size, const wchar_t *name)
{
    if (!buffer || !name || !size)
        return buffer;
    int levels = 0;
    // Each leading "..\" is removed from the name and counted as one level to climb. A name
    // without one is refused below with the empty text.
    while (_wcsnicmp(name, L"..\\", 3) == 0) {
        name += 3;
        levels++;
    }
    buffer[0] = 0;
    UINT n = CallDirGetter(GetSystemDirectoryW, buffer, size);
    if (n == 0 || levels == 0) {
        buffer[0] = 0;
        return buffer;
    }
    int cut = -1;
    // Walks back to the backslash that ends the wanted parent. In "C:\Windows\System32" one level
    // stops at 10 and keeps "C:\Windows\", two stop at 2 and keep "C:\"; three find nothing, and
    // cut stays -1.
    for (int i = (int)n - 1; i >= 0; i--) {
        if (buffer[i] == L'\\' && --levels == 0) {
            cut = i;
            break;
        }
    }
    if (cut < 0 || (size_t)cut + 1 + wcslen(name) + 1 > size) {
        buffer[0] = 0;
        return buffer;
    }
    buffer[cut + 1] = 0;
    wcscat(buffer, name);
    return buffer;
}

int PathGetSystemWindowsDir(wchar_t *buffer, size_t size)
{
    return buffer && CallDirGetter(GetSystemWindowsDirectoryW, buffer, size) ? 1 : 0;
}

uint32_t PathGetSystemDir(wchar_t *buffer, size_t size, DriverContext *)
{
    return buffer ? CallDirGetter(GetSystemDirectoryW, buffer, size) : 0;
}

uint32_t PathGetDefaultDataDir(wchar_t *buffer, size_t size)
{
    // A local buffer takes the whole system directory, so the caller's needs room for just the
    // short result: 3 + 5 characters and the NUL.
    wchar_t sys[PATH_CHARS];
    UINT n = CallDirGetter(GetSystemDirectoryW, sys, PATH_CHARS);
    if (!buffer || n < 3 || size < 3 + 5 + 1)
        return 0;
    wmemcpy(buffer, sys, 3); // such as C:\ .
    wcscpy(buffer + 3, L"_novx");
    return 8;
}

int PathIsSafeLocalDir(const wchar_t *path)
{
    if (!path)
        return 0;
    // Setting this bit maps capital letters to small ones, so one range test covers both.
    wchar_t drive = path[0] | 0x20;
    if (drive < L'a' || drive > L'z' || path[1] != L':' || path[2] != L'\\')
        return 0;
    size_t n = wcslen(path);
    if (n >= PATH_CHARS)
        return 0;
    // Starts after the drive's colon, since any later colon is refused.
    for (const wchar_t *p = path + 2; *p; p++) {
        if (*p < 32 || wcschr(L"*?\"<>|:/", *p))
            return 0;
        // every step: not empty past the root, not "." or ".."
        if (*p == L'\\') {
            const wchar_t *step = p + 1;
            size_t len = wcscspn(step, L"\\");
            if ((len == 1 && step[0] == L'.') || (len == 2 && step[0] == L'.' && step[1] == L'.'))
                return 0;
            // Refuses doubled backslashes, but a single one at the end passes because the next
            // character is the NUL.
            if (len == 0 && step[0] == L'\\')
                return 0;
        }
    }
    wchar_t root[4] = {path[0], L':', L'\\', 0};
    // The type is asked of the drive's root, such as "C:\". Network and CD drives, and those of
    // unknown type or without a root, are refused.
    UINT type = GetDriveTypeW(root);
    return type == DRIVE_FIXED || type == DRIVE_REMOVABLE || type == DRIVE_RAMDISK;
}
