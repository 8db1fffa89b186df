// The shared data folder: creation with its owner, attributes and access rights, and removal.
// Every user may write in the folder, and the set-up runs privileged: an entry that is a
// junction, symbolic link or other reparse point, or a file with more than one name (a hard
// link), may lead outside the folder, so it is never followed, re-owned or re-secured.
#include "file.h"
#include "ctx_types.h"
#include "mem.h"
#include "path.h"
#include <aclapi.h>
#include <wchar.h>

#ifndef ERROR_REPARSE_POINT_ENCOUNTERED
#define ERROR_REPARSE_POINT_ENCOUNTERED 4395L
#endif
#define FILE_DATA_RIGHTS (FILE_GENERIC_READ | FILE_GENERIC_WRITE | FILE_GENERIC_EXECUTE | DELETE)

PSECURITY_DESCRIPTOR FileBuildEveryoneDescriptor(void)
{
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = NULL;
    if (!AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone))
        return NULL;
    // Descriptor and the DACL, sized for exactly one ACE, in one block.
    DWORD aclSize = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(everyone) - sizeof(DWORD);
    BYTE *block = (BYTE *)MemAllocZero(SECURITY_DESCRIPTOR_MIN_LENGTH + aclSize);
    PSECURITY_DESCRIPTOR sd = block;
    PACL acl = block ? (PACL)(block + SECURITY_DESCRIPTOR_MIN_LENGTH) : NULL;
    int ok = block && InitializeSecurityDescriptor(sd, SECURITY_DESCRIPTOR_REVISION)
        && InitializeAcl(acl, aclSize, ACL_REVISION)
        && AddAccessAllowedAceEx(acl, ACL_REVISION, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE,
                                 FILE_DATA_RIGHTS, everyone)
        && SetSecurityDescriptorDacl(sd, TRUE, acl, FALSE);
    FreeSid(everyone);
    if (!ok) {
        MemFree(block);
        return NULL;
    }
    return sd;
}

void FileFreeDescriptor(PSECURITY_DESCRIPTOR sd)
{
    MemFree(sd);
}

PSECURITY_DESCRIPTOR FileBuildAdminOwnerDescriptor(void)
{
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID admins = NULL;
    if (!AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0,
                                  0, 0, 0, 0, 0, &admins))
        return NULL;
    DWORD sidSize = GetLengthSid(admins);
    BYTE *block = (BYTE *)MemAllocZero(SECURITY_DESCRIPTOR_MIN_LENGTH + sidSize);
    PSECURITY_DESCRIPTOR sd = block;
    PSID owner = block ? (PSID)(block + SECURITY_DESCRIPTOR_MIN_LENGTH) : NULL;
    int ok = block && CopySid(sidSize, owner, admins)
        && InitializeSecurityDescriptor(sd, SECURITY_DESCRIPTOR_REVISION)
        && SetSecurityDescriptorOwner(sd, owner, FALSE);
    FreeSid(admins);
    if (!ok) {
        MemFree(block);
        return NULL;
    }
    return sd;
}

void FileFreeOwnerDescriptor(PSECURITY_DESCRIPTOR sd)
{
    MemFree(sd);
}

// Opens path itself (never what a reparse point names) for changing its security.
static HANDLE FileOpenNoFollow(const wchar_t *path, DWORD access)
{
    return CreateFileW(path, access | FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL, OPEN_EXISTING,
                       FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, NULL);
}

static int FileInfoIsLink(const BY_HANDLE_FILE_INFORMATION *info)
{
    return (info->dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        || (!(info->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && info->nNumberOfLinks > 1);
}

int FileIsLinkEntry(const wchar_t *path)
{
    if (!path)
        return 0;
    HANDLE h = FileOpenNoFollow(path, 0);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    BY_HANDLE_FILE_INFORMATION info;
    int link = GetFileInformationByHandle(h, &info) && FileInfoIsLink(&info);
    CloseHandle(h);
    return link;
}

// 1 applied, 0 failed, -1 skipped as a link.
static int FileApplyPart(const wchar_t *path, PSECURITY_DESCRIPTOR sd, int part)
{
    DWORD access = part == FILE_SEC_OWNER ? WRITE_OWNER : WRITE_DAC;
    HANDLE h = FileOpenNoFollow(path, access);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    BY_HANDLE_FILE_INFORMATION info;
    int rc;
    if (!GetFileInformationByHandle(h, &info)) {
        rc = 0;
    } else if (FileInfoIsLink(&info)) {
        rc = -1;
    } else {
        SECURITY_INFORMATION what = part == FILE_SEC_OWNER ? OWNER_SECURITY_INFORMATION
                                                           : DACL_SECURITY_INFORMATION;
        // On the handle: nothing is propagated through the folder's entries by the system.
        rc = SetKernelObjectSecurity(h, what, sd) ? 1 : 0;
    }
    CloseHandle(h);
    return rc;
}

int FileApplySecurityToEntries(const wchar_t *folder, PSECURITY_DESCRIPTOR sd, uint32_t flags, int part)
{
    if (!folder || !sd)
        return 0;
    wchar_t pattern[PATH_CHARS];
    wcscpy(pattern, folder);
    if (!PathAppend(pattern, PATH_CHARS, L"*"))
        return 0;
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW(pattern, &fd);
    if (find == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    int ok = 1;
    do {
        if (wcscmp(fd.cFileName, L".") == 0 || wcscmp(fd.cFileName, L"..") == 0)
            continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
            continue; // a link may name anything
        wchar_t path[PATH_CHARS];
        wcscpy(path, folder);
        if (!PathAppend(path, PATH_CHARS, fd.cFileName)) {
            ok = 0;
            continue;
        }
        int isDir = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (!isDir || (flags & FILE_SEC_SUBFOLDERS)) {
            if (FileApplyPart(path, sd, part) == 0)
                ok = 0;
        }
        if (isDir && (flags & FILE_SEC_RECURSE)) {
            if (!FileApplySecurityToEntries(path, sd, flags, part))
                ok = 0;
        }
    } while (FindNextFileW(find, &fd));
    FindClose(find);
    return ok;
}

// The path itself must be a real folder or file, not a link.
static int FileApplySecurity(const wchar_t *path, PSECURITY_DESCRIPTOR sd, uint32_t flags, int part)
{
    int ok = FileApplyPart(path, sd, part) == 1;
    if (ok && !(flags & FILE_SEC_PATH_ONLY)) {
        DWORD attrs = GetFileAttributesW(path);
        if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY))
            ok = FileApplySecurityToEntries(path, sd, flags, part);
    }
    return ok;
}

int FileSetAdminOwner(const wchar_t *path, uint32_t flags)
{
    if (!path)
        return 0;
    PSECURITY_DESCRIPTOR sd = FileBuildAdminOwnerDescriptor();
    if (!sd)
        return 0;
    int ok = FileApplySecurity(path, sd, flags, FILE_SEC_OWNER);
    FileFreeOwnerDescriptor(sd);
    return ok;
}

int FileGrantEveryoneAccess(const wchar_t *path, uint32_t flags)
{
    if (!path)
        return 0;
    PSECURITY_DESCRIPTOR sd = FileBuildEveryoneDescriptor();
    if (!sd)
        return 0;
    int ok = FileApplySecurity(path, sd, flags, FILE_SEC_DACL);
    FileFreeDescriptor(sd);
    return ok;
}

static int FileIsLink(const wchar_t *path)
{
    DWORD attrs = GetFileAttributesW(path);
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_REPARSE_POINT);
}

int FileCreateDataDirOf(HANDLE printer)
{
    wchar_t dir[PATH_CHARS] = {};
    if (!PathGetSharedDataDirOf(dir, PATH_CHARS, printer))
        return 0;
    int created = FileCreateDir(dir);
    // A data folder that someone replaced by a link is left alone: securing it would secure
    // what the link names.
    if (FileIsLink(dir)) {
        SetLastError(ERROR_REPARSE_POINT_ENCOUNTERED);
        return 0;
    }
    DWORD attrs = GetFileAttributesW(dir);
    if (attrs != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesW(dir, attrs | FILE_ATTRIBUTE_HIDDEN);
    FileSetAdminOwner(dir, FILE_SEC_PATH_ONLY);
    FileGrantEveryoneAccess(dir, FILE_SEC_PATH_ONLY);
    return created;
}

int FileCreateDataDir(DriverContext *ctx)
{
    return ctx ? FileCreateDataDirOf(ctx->printer) : 0;
}

int FileSecureDataDirOf(HANDLE printer)
{
    wchar_t dir[PATH_CHARS] = {};
    if (!PathGetSharedDataDirOf(dir, PATH_CHARS, printer))
        return 0;
    // Without the owner's right the folder keeps its owner, and the access rights still go on.
    FileSetAdminOwner(dir, 0);
    return FileGrantEveryoneAccess(dir, 0);
}

int FileSecureDataDir(DriverContext *ctx)
{
    return ctx ? FileSecureDataDirOf(ctx->printer) : 0;
}

int FileDeleteTree(const wchar_t *folder)
{
    if (!folder)
        return 0;
    wchar_t pattern[PATH_CHARS];
    wcscpy(pattern, folder);
    if (!PathAppend(pattern, PATH_CHARS, L"*"))
        return 0;
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW(pattern, &fd);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    do {
        if (wcscmp(fd.cFileName, L".") == 0 || wcscmp(fd.cFileName, L"..") == 0)
            continue;
        wchar_t path[PATH_CHARS];
        wcscpy(path, folder);
        if (!PathAppend(path, PATH_CHARS, fd.cFileName))
            continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // A junction is removed as a link; what it names is never entered.
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                FileDeleteTree(path);
            RemoveDirectoryW(path);
        } else {
            DeleteFileW(path); // a link's name only; a read-only file stays
        }
    } while (FindNextFileW(find, &fd));
    FindClose(find);
    return 1;
}

int FileRemoveDataDir(void)
{
    wchar_t dir[PATH_CHARS] = {};
    if (!PathGetDefaultDataDir(dir, PATH_CHARS))
        return 0;
    if (FileIsLink(dir))
        return RemoveDirectoryW(dir) ? 1 : 0; // the link goes, its target stays untouched
    if (!FileDeleteTree(dir))
        return 0;
    return RemoveDirectoryW(dir) ? 1 : 0;
}
