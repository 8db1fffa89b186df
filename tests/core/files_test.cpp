// File operations, installing from the driver directory, the data folder's security.
#include <gtest/gtest.h>
#include "core_fixture.h"
#include "novx_test.h"
#include "file.h"
#include "mem.h"
#include "path.h"
#include <aclapi.h>
#include <winioctl.h>
#include <string>
#include <vector>

// The steps share one folder and build on each other: a.tmp has to be gone before the pattern
// *.tmp is tried, and keep.txt stays to the end to show that the pattern is respected.
TEST(FileOps, ExistsDeleteAndDeleteMatching)
{
    std::wstring dir = CoreFreshDir(L"ops");
    std::wstring a = dir + L"\\a.tmp";
    ASSERT_TRUE(CoreWriteFile(a, "x"));
    EXPECT_EQ(FileExists(a.c_str()), 1);
    EXPECT_EQ(FileExists((dir + L"\\missing").c_str()), 0);
    EXPECT_EQ(FileExists(NULL), 0);
    {
        // Held open without read sharing: not readable, so not there for the driver.
        HANDLE h = CreateFileW(a.c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        EXPECT_EQ(FileExists(a.c_str()), 0);
        CloseHandle(h);
    }
    // DeleteFileW alone refuses a read-only file, so FileDelete has to deal with the attribute
    // itself to answer 1.
    SetFileAttributesW(a.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(FileDelete(a.c_str()), 1);
    // The attributes are asked for directly because FileExists also answers 0 for a file that is
    // merely locked.
    EXPECT_EQ(GetFileAttributesW(a.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(FileDelete(a.c_str()), 0); // nothing deleted is not success
    EXPECT_EQ(FileDelete(NULL), 0);

    for (const wchar_t *n : {L"\\1.tmp", L"\\2.tmp", L"\\3.tmp"})
        ASSERT_TRUE(CoreWriteFile(dir + n, "x"));
    ASSERT_TRUE(CoreWriteFile(dir + L"\\keep.txt", "x"));
    // Three files go and the answer is 1: it is a success flag, not a count.
    EXPECT_EQ(FileDeleteMatching((dir + L"\\*.tmp").c_str()), 1);
    EXPECT_EQ(FileExists((dir + L"\\2.tmp").c_str()), 0);
    EXPECT_EQ(FileExists((dir + L"\\keep.txt").c_str()), 1);
    EXPECT_EQ(FileDeleteMatching((dir + L"\\*.tmp").c_str()), 0); // no match

    ASSERT_TRUE(CoreWriteFile(dir + L"\\4.tmp", "x"));
    ASSERT_TRUE(CoreWriteFile(dir + L"\\5.tmp", "x"));
    // The handle shares reading but not deletion, which blocks 5.tmp until busy is closed.
    HANDLE busy = CreateFileW((dir + L"\\5.tmp").c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(busy, INVALID_HANDLE_VALUE);
    EXPECT_EQ(FileDeleteMatching((dir + L"\\*.tmp").c_str()), 0); // one could not go
    CloseHandle(busy);
    EXPECT_EQ(FileCreateDir(dir.c_str()), 1); // an existing folder counts
    // Only the last folder of a path is made; missing parents are not created on the way.
    EXPECT_EQ(FileCreateDir((dir + L"\\no\\such\\parent").c_str()), 0);
}

TEST(FileOps, WholeFileReadIsExactAndRefusesWhatItCannotTake)
{
    std::wstring dir = CoreFreshDir(L"whole");
    std::wstring a = dir + L"\\a.txt", missing = dir + L"\\missing.txt";
    ASSERT_TRUE(CoreWriteFile(a, "hello"));
    // 99 is neither an expected size nor an expected error, so the checks below prove that both
    // outputs were written.
    uint32_t size = 99;
    DWORD error = 99;
    // The limit is inclusive: 5 bytes pass with a limit of 5 and fail further down with 4. The
    // terminating zero does not count towards it.
    uint8_t *data = FileReadWhole(a.c_str(), 5, 0, &size, &error);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(error, (DWORD)ERROR_SUCCESS);
    EXPECT_EQ(std::string((const char *)data, 5), "hello");
    EXPECT_EQ(data[5], 0); // terminated for text readers
    // The buffer belongs to the caller and goes back through MemFree.
    MemFree(data);

    // One byte over the limit, no file, no path: nothing, and the reason.
    EXPECT_EQ(FileReadWhole(a.c_str(), 4, 0, &size, &error), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(error, (DWORD)ERROR_FILE_TOO_LARGE);
    EXPECT_EQ(FileReadWhole(missing.c_str(), 100, 0, &size, &error), nullptr);
    EXPECT_EQ(error, (DWORD)ERROR_FILE_NOT_FOUND);
    // The failed read must not have created the file, or the read with FILE_READ_CREATE below
    // would prove nothing.
    EXPECT_EQ(FileExists(missing.c_str()), 0);
    EXPECT_EQ(FileReadWhole(NULL, 100, 0, &size, NULL), nullptr);
    // The size pointer is required: a.txt is readable and far below the limit, yet without it the
    // answer is null. The error pointer may be left out.
    EXPECT_EQ(FileReadWhole(a.c_str(), 100, 0, NULL, NULL), nullptr);

    // Asked to, a missing file is created and read as empty.
    data = FileReadWhole(missing.c_str(), 100, FILE_READ_CREATE, &size, &error);
    // An empty file still gives a buffer, so callers tell empty from failed by the pointer and not
    // by the size, which is 0 in both cases.
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(data[0], 0);
    EXPECT_EQ(FileExists(missing.c_str()), 1);
    MemFree(data);

    // A file held without read sharing cannot be read.
    HANDLE h = CreateFileW(a.c_str(), GENERIC_WRITE, 0, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(FileReadWhole(a.c_str(), 100, 0, &size, &error), nullptr);
    EXPECT_EQ(error, (DWORD)ERROR_SHARING_VIOLATION);
    CloseHandle(h);
}

TEST(FileOps, CopyDropsReadOnlyHiddenAndSystem)
{
    std::wstring dir = CoreFreshDir(L"copy");
    std::wstring src = dir + L"\\src.txt", dst = dir + L"\\dst.txt";
    ASSERT_TRUE(CoreWriteFile(src, "hello"));
    // CopyFileW hands the source's attributes on to the copy, so without a clean-up in FileCopy
    // dst.txt would be read-only and hidden as well.
    SetFileAttributesW(src.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    ASSERT_EQ(FileCopy(src.c_str(), dst.c_str(), 0), 1);
    EXPECT_EQ(CoreReadFile(dst), "hello");
    DWORD attrs = GetFileAttributesW(dst.c_str());
    EXPECT_EQ(attrs & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM), 0u);
    EXPECT_EQ(FileCopy(src.c_str(), dst.c_str(), 1), 0); // fail if it exists
    SetFileAttributesW(dst.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(FileClearReadOnly(dst.c_str()), 1);
    EXPECT_EQ(GetFileAttributesW(dst.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    SetFileAttributesW(src.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(FileOps, WriteTimesAndCopyIfChanged)
{
    std::wstring dir = CoreFreshDir(L"times");
    std::wstring older = dir + L"\\older.txt", newer = dir + L"\\newer.txt";
    ASSERT_TRUE(CoreWriteFile(older, "old"));
    ASSERT_TRUE(CoreWriteFile(newer, "new"));
    // Both files were written moments apart. Ages of two days and one day give an order that does
    // not depend on the clock's resolution.
    ASSERT_TRUE(CoreSetAge(older, 2));
    ASSERT_TRUE(CoreSetAge(newer, 1));
    // The last argument picks the relation: with 1 the first file has to be the older one, with 0
    // both times have to be equal. A missing file answers 0, so it never counts as equal here.
    EXPECT_EQ(FileCompareWriteTimes(older.c_str(), newer.c_str(), 1), 1);
    EXPECT_EQ(FileCompareWriteTimes(newer.c_str(), older.c_str(), 1), 0);
    EXPECT_EQ(FileCompareWriteTimes(older.c_str(), older.c_str(), 0), 1);
    EXPECT_EQ(FileCompareWriteTimes(older.c_str(), newer.c_str(), 0), 0);
    EXPECT_EQ(FileCompareWriteTimes(older.c_str(), newer.c_str(), 2), 0);
    EXPECT_EQ(FileCompareWriteTimes(older.c_str(), (dir + L"\\none").c_str(), 0), 0);

    // Mode 0 copies whenever the times differ, also over a newer destination.
    EXPECT_EQ(FileCopyIfChanged(newer.c_str(), older.c_str(), 0), 1);
    // The destination is the first argument and the source the second, so newer.txt now holds the
    // text of older.txt.
    EXPECT_EQ(CoreReadFile(newer), "old");
    // The copy took over the source's write time, which is why repeating the call finds nothing to
    // do.
    EXPECT_EQ(FileCopyIfChanged(newer.c_str(), older.c_str(), 0), 0); // now the same time
    // A file copied onto itself answers 1 although its times are equal, unlike the two separate
    // files just above.
    EXPECT_EQ(FileCopyIfChanged(older.c_str(), older.c_str(), 0), 1);
    EXPECT_EQ(FileCopyIfChanged(L"\\\\server\\x", older.c_str(), 0), 0);
    // Mode 1: only a missing destination is copied.
    std::wstring fresh = dir + L"\\fresh.txt";
    EXPECT_EQ(FileCopyIfChanged(fresh.c_str(), older.c_str(), 1), 1);
    EXPECT_EQ(CoreReadFile(fresh), "old");
    EXPECT_EQ(FileCopyIfChanged(fresh.c_str(), (dir + L"\\none").c_str(), 1), 0);
}

TEST(FileInstall, FromTheDriverDirectoryByWriteTime)
{
    ASSERT_TRUE(CoreInstallPrinter());
    NovxPrinter p(kCorePrinter);
    CoreLightContext c(p.handle);
    ASSERT_NE(c.ctx, nullptr);
    std::wstring driverDir = PathGetDriverDir(c.ctx);
    // The name is joined without a separator, so the driver directory has to end in a backslash.
    std::wstring source = driverDir + L"core_install.txt";
    ASSERT_TRUE(CoreWriteFile(source, "driver copy"));
    // One day old puts the source between a copy made from it, which has the same time, and the
    // stale copy of five days further down.
    ASSERT_TRUE(CoreSetAge(source, 1));
    std::wstring dir = CoreFreshDir(L"install");
    std::wstring dest = dir + L"\\core_install.txt";

    // With NULL as the source name, the file name of the destination is looked up in the driver
    // directory; renamed.txt below has to name its source.
    EXPECT_EQ(FileInstallFromDriverDir(dest.c_str(), NULL, 2, c.ctx), 1);
    EXPECT_EQ(CoreReadFile(dest), "driver copy");
    EXPECT_EQ(FileInstallFromDriverDir(dest.c_str(), NULL, 2, c.ctx), 0); // same time: no copy
    // Mode 1 is content with a destination that is there and answers 1, where mode 2 just answered
    // 0 for the same file because it copied nothing.
    EXPECT_EQ(FileInstallFromDriverDir(dest.c_str(), NULL, 1, c.ctx), 1); // present
    std::wstring renamed = dir + L"\\renamed.txt";
    EXPECT_EQ(FileInstallFromDriverDir(renamed.c_str(), L"core_install.txt", 1, c.ctx), 1);
    // renamed.txt exists by now, and the answer is still 0: a missing source counts even when the
    // destination is present.
    EXPECT_EQ(FileInstallFromDriverDir(renamed.c_str(), L"no_such_file.txt", 1, c.ctx), 0);

    // Into the system directory: mode 2 copies only over an older copy.
    wchar_t sys[MAX_PATH];
    PathBuildSystemFile(sys, MAX_PATH, L"core_install.txt");
    // A copy left by an earlier run could have the source's time, and mode 2 would then answer 0.
    DeleteFileW(sys);
    EXPECT_EQ(FileInstallToSystemDir(L"core_install.txt", NULL, 2, c.ctx), 1);
    EXPECT_EQ(FileInstallToSystemDir(L"core_install.txt", NULL, 2, c.ctx), 0);
    ASSERT_TRUE(CoreWriteFile(sys, "stale"));
    // Just written, the stale file would be newer than the source and mode 2 would leave it alone.
    // Five days make it the older one.
    ASSERT_TRUE(CoreSetAge(sys, 5));
    EXPECT_EQ(FileInstallToSystemDir(L"core_install.txt", NULL, 2, c.ctx), 1);
    EXPECT_EQ(CoreReadFile(sys), "driver copy");
    EXPECT_EQ(FileInstallFromDriverDirEx(L"core_install.txt", NULL, 1, c.ctx, 0), 1); // no drive: system dir
    EXPECT_EQ(FileInstallToSystemDir(L"", NULL, 2, c.ctx), 0);
    // The system and driver directories lie outside the folder that CoreFreshDir empties, so both
    // files are removed by hand.
    DeleteFileW(sys);
    DeleteFileW(source.c_str());
}

// Returns the access list of a path as a self-relative descriptor, whose bytes can be compared
// before and after a call. The first query has no buffer and only yields the size needed; an empty
// vector means that the list could not be read.
static std::vector<BYTE> DaclBytes(const std::wstring &path)
{
    DWORD needed = 0;
    GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, NULL, 0, &needed);
    std::vector<BYTE> sd(needed ? needed : 1);
    if (!needed || !GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, sd.data(), needed, &needed))
        return {};
    return sd;
}

// Looks for an allow entry for Everyone with exactly read, write, execute and delete. A wider
// entry such as full control does not count, and neither does a missing list, although Windows
// then lets everybody in.
static bool HasEveryoneAce(const std::wstring &path)
{
    std::vector<BYTE> sd = DaclBytes(path);
    if (sd.empty())
        return false;
    BOOL present = FALSE, defaulted = FALSE;
    PACL acl = NULL;
    if (!GetSecurityDescriptorDacl(sd.data(), &present, &acl, &defaulted) || !present || !acl)
        return false;
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = NULL;
    AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone);
    bool found = false;
    for (DWORD i = 0; i < acl->AceCount; i++) {
        ACCESS_ALLOWED_ACE *ace = NULL;
        // The type is tested before SidStart is used, because other kinds of entry may keep their
        // SID at another place.
        if (GetAce(acl, i, (void **)&ace) && ace->Header.AceType == ACCESS_ALLOWED_ACE_TYPE
            && EqualSid(&ace->SidStart, everyone)
            && ace->Mask == (FILE_GENERIC_READ | FILE_GENERIC_WRITE | FILE_GENERIC_EXECUTE | DELETE))
            found = true;
    }
    FreeSid(everyone);
    return found;
}

TEST(FileSecurity, EveryoneDescriptorHoldsOneInheritableModifyAce)
{
    PSECURITY_DESCRIPTOR sd = FileBuildEveryoneDescriptor();
    ASSERT_NE(sd, nullptr);
    BOOL present = FALSE, defaulted = FALSE;
    PACL acl = NULL;
    ASSERT_TRUE(GetSecurityDescriptorDacl(sd, &present, &acl, &defaulted));
    ASSERT_TRUE(present && acl);
    ASSERT_EQ(acl->AceCount, 1);
    ACCESS_ALLOWED_ACE *ace = NULL;
    ASSERT_TRUE(GetAce(acl, 0, (void **)&ace));
    // Both flags are needed for the grant to reach what is created in the folder later: one is for
    // files, the other for subfolders.
    EXPECT_EQ(ace->Header.AceFlags, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE);
    EXPECT_EQ(ace->Mask, (DWORD)(FILE_GENERIC_READ | FILE_GENERIC_WRITE | FILE_GENERIC_EXECUTE | DELETE));
    // Modify access ends before the rights to change the access list or to take ownership.
    EXPECT_EQ(ace->Mask & (WRITE_DAC | WRITE_OWNER), 0u);
    FileFreeDescriptor(sd);
    PSECURITY_DESCRIPTOR owner = FileBuildAdminOwnerDescriptor();
    ASSERT_NE(owner, nullptr);
    PSID sid = NULL;
    // sid points into the descriptor, so it is used up before FileFreeOwnerDescriptor. Each of the
    // two builders has a release function of its own.
    ASSERT_TRUE(GetSecurityDescriptorOwner(owner, &sid, &defaulted));
    ASSERT_NE(sid, nullptr);
    EXPECT_TRUE(IsWellKnownSid(sid, WinBuiltinAdministratorsSid));
    FileFreeOwnerDescriptor(owner);
}

// A mount point (junction) at link pointing at target; false when the file system has none.
static bool MakeJunction(const std::wstring &link, const std::wstring &target)
{
    if (!CreateDirectoryW(link.c_str(), NULL))
        return false;
    // Backup semantics let CreateFileW open a folder, and the reparse flag makes it open the entry
    // itself instead of what it points to.
    HANDLE h = CreateFileW(link.c_str(), GENERIC_WRITE, 0, NULL, OPEN_EXISTING,
                           FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    // The substitute name needs the NT prefix; the print name is the plain path for display.
    std::wstring sub = L"\\??\\" + target;
    size_t subBytes = sub.size() * 2, printBytes = target.size() * 2;
    // An 8-byte header, four 2-byte offsets and lengths, then both names with a terminator each.
    // For C:\core_links_outside, 21 characters, the names take 50 and 42 bytes and the buffer 16 +
    // 50 + 2 + 42 + 2 = 112.
    std::vector<BYTE> buf(8 + 8 + subBytes + 2 + printBytes + 2);
    DWORD *tag = (DWORD *)buf.data();
    tag[0] = IO_REPARSE_TAG_MOUNT_POINT;
    WORD *hdr = (WORD *)(buf.data() + 4);
    // The length leaves out the 8-byte header, 104 in that example. The reserved word behind it
    // stays zero from the vector.
    hdr[0] = (WORD)(buf.size() - 8);
    WORD *mp = (WORD *)(buf.data() + 8);
    mp[0] = 0;
    mp[1] = (WORD)subBytes;
    // The print name starts behind the first name and its terminator, at 52 in the example,
    // counted from the end of these four fields.
    mp[2] = (WORD)(subBytes + 2);
    mp[3] = (WORD)printBytes;
    memcpy(buf.data() + 16, sub.c_str(), subBytes);
    memcpy(buf.data() + 16 + subBytes + 2, target.c_str(), printBytes);
    DWORD n = 0;
    BOOL ok = DeviceIoControl(h, FSCTL_SET_REPARSE_POINT, buf.data(), (DWORD)buf.size(), NULL, 0, &n, NULL);
    CloseHandle(h);
    if (!ok) {
        // A plain folder left under this name would be taken for the junction by whoever looks at
        // it next.
        RemoveDirectoryW(link.c_str());
        return false;
    }
    return (GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Entries that lead outside the folder (hard links, junctions) are never re-secured, entered
// or emptied. The folders are on the system drive, where access lists are kept.
TEST(FileSecurity, LinksInTheDataFolderAreNeverFollowed)
{
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    // The first three characters of the Windows directory are the drive's root, such as C:\.
    std::wstring root = std::wstring(windows).substr(0, 3);
    std::wstring data = root + L"core_links_data", outside = root + L"core_links_outside";
    // Remains of an earlier run are emptied first. FileDeleteTree keeps the folders themselves, so
    // the results here and of CreateDirectoryW are not checked.
    FileDeleteTree(data.c_str());
    FileDeleteTree(outside.c_str());
    CreateDirectoryW(data.c_str(), NULL);
    CreateDirectoryW(outside.c_str(), NULL);
    std::wstring victim = outside + L"\\victim.txt";
    ASSERT_TRUE(CoreWriteFile(victim, "precious"));
    ASSERT_TRUE(CoreWriteFile(data + L"\\own.txt", "mine"));
    std::vector<BYTE> before = DaclBytes(victim);

    // All names of a file share one access list, so re-securing link.txt would change victim.txt
    // outside the folder. Not every file system offers hard links or junctions, so the checks on
    // them depend on both results.
    bool hardLink = CreateHardLinkW((data + L"\\link.txt").c_str(), victim.c_str(), NULL) != FALSE;
    bool junction = MakeJunction(data + L"\\junction", outside);
    if (hardLink) {
        EXPECT_EQ(FileIsLinkEntry((data + L"\\link.txt").c_str()), 1);
        EXPECT_EQ(FileIsLinkEntry(victim.c_str()), 1); // both names are links of one file
    }
    if (junction) {
        EXPECT_EQ(FileIsLinkEntry((data + L"\\junction").c_str()), 1);
    }
    EXPECT_EQ(FileIsLinkEntry((data + L"\\own.txt").c_str()), 0);
    EXPECT_EQ(FileIsLinkEntry(data.c_str()), 0);
    EXPECT_EQ(FileIsLinkEntry((data + L"\\missing").c_str()), 0);

    EXPECT_EQ(FileGrantEveryoneAccess(data.c_str(), FILE_SEC_SUBFOLDERS | FILE_SEC_RECURSE), 1);
    EXPECT_EQ(FileSetAdminOwner(data.c_str(), FILE_SEC_SUBFOLDERS | FILE_SEC_RECURSE), 1);
    // The folder itself tells whether access lists are kept at all. Without this test, a file
    // system that ignores them would fail on own.txt.
    if (HasEveryoneAce(data)) {
        EXPECT_TRUE(HasEveryoneAce(data + L"\\own.txt"));
        EXPECT_EQ(DaclBytes(victim), before);
        EXPECT_FALSE(HasEveryoneAce(victim));
    } else {
        std::printf("note: this file system keeps no access lists\n");
    }

    EXPECT_EQ(FileDeleteTree(data.c_str()), 1);
    // Emptying the folder through the junction would have deleted this file. Deleting link.txt
    // takes away one of its two names only.
    EXPECT_EQ(CoreReadFile(victim), "precious");
    EXPECT_EQ(GetFileAttributesW((data + L"\\own.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW((data + L"\\junction").c_str()), INVALID_FILE_ATTRIBUTES);
    // The folders are removed last, and victim.txt before its own, because RemoveDirectoryW takes
    // empty folders only.
    RemoveDirectoryW(data.c_str());
    DeleteFileW(victim.c_str());
    RemoveDirectoryW(outside.c_str());
}

TEST(FileSecurity, TreeDeletionKeepsTheFolder)
{
    std::wstring dir = CoreFreshDir(L"tree");
    CreateDirectoryW((dir + L"\\sub").c_str(), NULL);
    CreateDirectoryW((dir + L"\\sub\\deeper").c_str(), NULL);
    ASSERT_TRUE(CoreWriteFile(dir + L"\\sub\\deeper\\f.txt", "x"));
    ASSERT_TRUE(CoreWriteFile(dir + L"\\g.txt", "x"));
    EXPECT_EQ(FileDeleteTree(dir.c_str()), 1);
    EXPECT_NE(GetFileAttributesW(dir.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW((dir + L"\\sub").c_str()), INVALID_FILE_ATTRIBUTES);
    // A missing path is a failure for all three functions, not work already done.
    EXPECT_EQ(FileDeleteTree((dir + L"\\missing").c_str()), 0);
    EXPECT_EQ(FileSetAdminOwner((dir + L"\\missing").c_str(), 1), 0);
    EXPECT_EQ(FileGrantEveryoneAccess((dir + L"\\missing").c_str(), 1), 0);
}

TEST(FileSecurity, DataFolderIsCreatedHidden)
{
    ASSERT_TRUE(CoreInstallPrinter());
    NovxPrinter p(kCorePrinter);
    EXPECT_EQ(FileCreateDataDirOf(p.handle), 1);
    wchar_t dir[MAX_PATH];
    ASSERT_GT(PathGetSharedDataDirOf(dir, MAX_PATH, p.handle), 0u);
    DWORD attrs = GetFileAttributesW(dir);
    // INVALID_FILE_ATTRIBUTES has all bits set, so for a missing folder both flag checks below
    // would pass. This has to stop the test first.
    ASSERT_NE(attrs, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attrs & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(attrs & FILE_ATTRIBUTE_HIDDEN);
}
