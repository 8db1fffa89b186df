// Names, the driver's paths, the Windows and data directories, path pieces.
#include <gtest/gtest.h>
#include "core_fixture.h"
#include "novx_test.h"
#include "mem.h"
#include "path.h"
#include "reg.h"
#include "sys.h"
#include "mdl.h"
#include "ctx_types.h"
#include "ini.h"
#include <string>

// Checks the path and name functions against directories that Windows and the spooler report, so
// the expected system, Windows and driver paths follow the machine the tests run on. The first
// tests work on plain strings and system directories; those on the PathPrinter fixture have a
// printer installed by SetUp, open it and mostly build a light context on its handle, so that a
// name or directory can be asked for by handle and by context. Tests that store printer data clear
// it again, because the language section, help file and data directory are all derived from it.
static std::wstring SystemDir()
{
    wchar_t dir[MAX_PATH];
    GetSystemDirectoryW(dir, MAX_PATH);
    return dir;
}

TEST(PathBuilders, SystemRelativeClimbsOneLevelPerPrefix)
{
    std::wstring sys = SystemDir(); // such as C:\windows\system32
    // Cuts behind the last backslash and keeps it, so C:\windows\system32 gives C:\windows\, one
    // level up. The root below, three characters such as C:\, stands for two levels up, which
    // holds only while the system directory lies two folders deep.
    std::wstring windows = sys.substr(0, sys.rfind(L'\\') + 1);
    std::wstring root = sys.substr(0, 3);
    struct Case {
        const wchar_t *name;
        std::wstring expect;
    } cases[] = {
        {L"..\\file.ini", windows + L"file.ini"},
        {L"..\\..\\file.ini", root + L"file.ini"},
        {L"..\\..\\..\\file.ini", L""}, // too few levels
        {L"file.ini", L""},             // no prefix at all
        {L"..\\sub\\file.ini", windows + L"sub\\file.ini"},
    };
    for (const Case &c : cases) {
        // Starts as junk so that an empty result proves the function wrote a terminator when it
        // refused the name.
        wchar_t buf[MAX_PATH] = L"junk";
        PathBuildSystemRelative(buf, MAX_PATH, c.name);
        EXPECT_EQ(std::wstring(buf), c.expect) << c.name;
    }
    // C:\windows\file.ini needs 19 characters and the NUL. With room for 8 the result must be
    // empty, not a cut-off path that could name another file.
    wchar_t small[8] = L"junk";
    PathBuildSystemRelative(small, 8, L"..\\file.ini");
    EXPECT_STREQ(small, L"");
}

TEST(PathBuilders, FilesOfTheWindowsAndSystemDirectoriesFitOrAreEmpty)
{
    wchar_t buf[MAX_PATH];
    PathBuildSystemFile(buf, MAX_PATH, L"NOVX.ini");
    EXPECT_EQ(std::wstring(buf), SystemDir() + L"\\NOVX.ini");
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    PathBuildWindowsFile(buf, MAX_PATH, L"x.txt");
    EXPECT_EQ(std::wstring(buf), std::wstring(windows) + L"\\x.txt");
    // The file name alone has 20 characters, so it cannot fit in 12 whatever the Windows directory
    // is.
    wchar_t tight[12] = L"junk";
    PathBuildWindowsFile(tight, 12, L"a-long-file-name.txt");
    EXPECT_STREQ(tight, L"");
    // A capacity of 0 leaves no room even for a terminator, so the buffer must come back
    // unwritten, unlike the too small buffer above, which is emptied.
    wchar_t untouched[8] = L"keep";
    EXPECT_EQ(PathBuildSystemFile(untouched, 0, L"x"), untouched);
    EXPECT_STREQ(untouched, L"keep");
    EXPECT_EQ(PathGetSystemWindowsDir(buf, MAX_PATH), 1);
}

TEST(PathDirs, DefaultDataDirectoryIsUnderTheSystemDrive)
{
    wchar_t buf[MAX_PATH];
    ASSERT_EQ(PathGetDefaultDataDir(buf, MAX_PATH), 8u);
    EXPECT_EQ(std::wstring(buf), SystemDir().substr(0, 3) + L"_novx");
    // Too small a buffer gives 0 and not the length needed, so a caller cannot use the answer to
    // size a second try.
    EXPECT_EQ(PathGetDefaultDataDir(buf, 5), 0u);
    EXPECT_GT(PathGetSystemDir(buf, MAX_PATH, NULL), 0u);
}

TEST(PathDirs, SafeLocalDirectories)
{
    struct Case {
        const wchar_t *path;
        int safe;
    } cases[] = {
        {L"C:\\windows", 1}, {L"C:\\", 1}, {L"c:\\windows\\", 1}, {L"\\\\server\\share", 0},
        {L"windows", 0}, {L"C:windows", 0}, {L"C:\\windows\\..\\users", 0}, {L"C:\\.\\x", 0},
        {L"C:\\a\\\\b", 0}, {L"C:\\a*", 0}, {L"C:\\a:stream", 0}, {L"\\\\?\\C:\\x", 0}, {L"", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PathIsSafeLocalDir(c.path), c.safe) << c.path;
    EXPECT_EQ(PathIsSafeLocalDir(NULL), 0);
}

TEST(PathPieces, NamesExtensionsAndReplacement)
{
    // 99 is a length that none of the calls gives, so a call that left n alone would be noticed.
    uint32_t n = 99;
    EXPECT_STREQ(PathFindFileName(L"C:\\a\\b.ini"), L"b.ini");
    EXPECT_STREQ(PathFindFileName(L"b.ini"), L"b.ini");
    EXPECT_EQ(PathFindFileName(NULL), nullptr);
    // The pointer runs on to the end of the string and only n tells where the base name stops: at
    // the first dot, so 4 for name.tar.gz.
    EXPECT_STREQ(PathFindBaseName(L"C:\\a\\name.tar.gz", &n), L"name.tar.gz");
    EXPECT_EQ(n, 4u);
    // With nothing behind the last backslash the whole path comes back with length 0, so callers
    // must go by n and not by the text.
    EXPECT_STREQ(PathFindBaseName(L"C:\\a\\", &n), L"C:\\a\\");
    EXPECT_EQ(n, 0u);
    // Extensions count from the last dot, so name.tar.gz gives gz, while base names end at the
    // first. Without an extension the file name is returned with n at 0, and the dot in the folder
    // a.b is not mistaken for one.
    EXPECT_STREQ(PathFindExtension(L"C:\\a.b\\name.tar.gz", &n), L"gz");
    EXPECT_EQ(n, 2u);
    EXPECT_STREQ(PathFindExtension(L"C:\\a.b\\name", &n), L"name");
    EXPECT_EQ(n, 0u);
    struct Case {
        const wchar_t *path;
        int valid;
    } ext[] = {{L"a.ini", 1}, {L".ini", 0}, {L"a.abcd", 0}, {L"a.", 0}, {L"a", 0}, {L"C:\\x.y\\a.b", 1}};
    // Both checks must agree on each path. One and three characters behind the dot pass, none and
    // four fail, and .ini fails for want of a name before the dot.
    for (const Case &c : ext) {
        EXPECT_EQ(PathHasValidExtension(c.path), c.valid) << c.path;
        EXPECT_EQ(PathCheckExtension(c.path), c.valid) << c.path;
    }
    wchar_t out[MAX_PATH];
    ASSERT_EQ(PathSetQualityExtension(out, L"C:\\d\\preset.nsd", MAX_PATH), 1);
    EXPECT_STREQ(out, L"C:\\d\\preset.nsq");
    // A name without a dot is replaced as a whole and not extended, in line with
    // PathFindExtension, which returns the file name itself in that case.
    ASSERT_EQ(PathReplaceExtension(out, L"C:\\d\\noext", L"nsq", MAX_PATH), 1);
    EXPECT_STREQ(out, L"C:\\d\\nsq");
    EXPECT_EQ(PathReplaceExtension(out, L"", L"nsq", MAX_PATH), 0);
    EXPECT_EQ(PathReplaceExtension(out, L"C:\\d\\a.b", L"nsq", 8), 0); // would not fit
    // Source and destination may be one buffer, so the function must not clear its output before
    // it has read the path.
    wchar_t same[MAX_PATH] = L"C:\\x\\y.txt";
    ASSERT_EQ(PathReplaceExtension(same, same, L"log", MAX_PATH), 1);
    EXPECT_STREQ(same, L"C:\\x\\y.log");
}

class PathPrinter : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a printer
    // that could not be installed.
    void SetUp() override { ASSERT_TRUE(CoreInstallPrinter()); }
};

TEST_F(PathPrinter, NamesOfTheContext)
{
    NovxPrinter p(kCorePrinter);
    CoreLightContext c(p.handle);
    ASSERT_NE(c.ctx, nullptr);
    EXPECT_STREQ(SysGetPrinterName(c.ctx), kCorePrinter);
    EXPECT_STREQ(IniGetPrinterSection(c.ctx), kCorePrinter);
    EXPECT_STREQ(SysGetDriverName(c.ctx), kNovxTestDriver);
    wchar_t buf[MAX_PATH] = L"keep";
    EXPECT_STREQ(SysGetPrinterNameOf(p.handle, buf, MAX_PATH), kCorePrinter);
    // The text returned on failure is what the buffer held before, so a caller has to put a string
    // into it before the call.
    wchar_t tiny[4] = L"old";
    EXPECT_STREQ(SysGetPrinterNameOf(p.handle, tiny, 4), L"old"); // too long: unchanged
    EXPECT_STREQ(MdlGetDriverNameOf(p.handle, buf, MAX_PATH), kNovxTestDriver);
    // Without a handle the driver name falls back to US, while the printer name above keeps the
    // old text on failure.
    EXPECT_STREQ(MdlGetDriverNameOf(NULL, buf, MAX_PATH), L"US");
    EXPECT_STREQ(IniBatchInstallSection(), L"BatchInstallDone");

    // A printer that reports no driver name gets the model's fallback name.
    HandContext h;
    EXPECT_STREQ(SysGetDriverName(h.ctx), L"US");
}

TEST_F(PathPrinter, LanguageSectionComesFromTheHelpFileName)
{
    NovxPrinter p(kCorePrinter);
    const wchar_t help[] = L"NQ48HLgm.chm";
    // sizeof counts bytes and includes the NUL, so the stored file name is terminated.
    ASSERT_TRUE(RegSetPrinterDataString(p.handle, help, sizeof help, L"HelpFileName"));
    {
        // The section is already set when the context has been built, so the value must be stored
        // first and each value needs a new context. NQ48HLgm.chm gives gm, the end of its base
        // name.
        CoreLightContext c(p.handle);
        ASSERT_NE(c.ctx, nullptr);
        EXPECT_STREQ(c.ctx->work->langSection, L"gm");
    }
    CoreClearPrinterValue(p.handle, L"HelpFileName");
    CoreLightContext c(p.handle);
    ASSERT_NE(c.ctx, nullptr);
    EXPECT_STREQ(c.ctx->work->langSection, L"us");
}

TEST_F(PathPrinter, DriverDirectoryAndItsFiles)
{
    NovxPrinter p(kCorePrinter);
    CoreLightContext c(p.handle);
    ASSERT_NE(c.ctx, nullptr);
    DRIVER_INFO_3W *drv = (DRIVER_INFO_3W *)SysGetPrinterDriverInfo(p.handle, 3);
    ASSERT_NE(drv, nullptr);
    // The path is copied into a string because pDriverPath may not be used once the driver
    // information is freed. The folder cut from it keeps its backslash, so file names can be
    // appended directly.
    std::wstring path = drv->pDriverPath;
    std::wstring dir = path.substr(0, path.rfind(L'\\') + 1);
    MemFree(drv);
    EXPECT_EQ(std::wstring(PathGetDriverDir(c.ctx)), dir);
    EXPECT_EQ(std::wstring(PathBuildDriverFile(c.ctx, L"x.dll")), dir + L"x.dll");
    // This INI, NQ48E172.ini, lies beside the driver. The printer's own INI is NQ48E170.ini and
    // lies in a data directory, so the two must not be mixed up.
    EXPECT_EQ(std::wstring(PathGetDriverIni(c.ctx)), dir + L"NQ48E172.ini");
    EXPECT_EQ(std::wstring(PathGetInstallIni(c.ctx)), dir + L"NQINST.INI");
    wchar_t buf[MAX_PATH] = {};
    EXPECT_EQ(std::wstring(PathGetDriverIniOf(p.handle, buf)), dir + L"NQ48E172.ini");
    EXPECT_EQ(std::wstring(PathJoinDriverDir(p.handle, buf, L"y.dll")), dir + L"y.dll");
    wchar_t keep[MAX_PATH] = L"keep";
    EXPECT_EQ(std::wstring(PathBuildDriverFileOf(keep, MAX_PATH, L"z.dll", p.handle)), dir + L"z.dll");
    // Without a handle this function leaves the buffer as it was, whereas PathGetDriverDirOf
    // answers with a default folder.
    wchar_t left[MAX_PATH] = L"keep";
    PathBuildDriverFileOf(left, MAX_PATH, L"z.dll", NULL);
    EXPECT_STREQ(left, L"keep");

    // Without driver information: the x64 driver folder of the system directory.
    PathGetDriverDirOf(NULL, buf);
    EXPECT_EQ(std::wstring(buf), SystemDir() + L"\\spool\\drivers\\x64\\3\\");

    // Help file: the driver directory and the printer data's file name.
    const wchar_t help[] = L"NQ48HLus.chm";
    ASSERT_TRUE(RegSetPrinterDataString(p.handle, help, sizeof help, L"HelpFileName"));
    // The context is older than the stored value, so the help file name must be read when it is
    // asked for and not when the context is built.
    EXPECT_EQ(std::wstring(PathGetHelpFile(c.ctx)), dir + L"NQ48HLus.chm");
    CoreClearPrinterValue(p.handle, L"HelpFileName");
}

TEST_F(PathPrinter, PerPrinterIniAndDataFilesUseTheSharedDataDirectory)
{
    NovxPrinter p(kCorePrinter);
    CoreLightContext c(p.handle);
    ASSERT_NE(c.ctx, nullptr);
    wchar_t data[MAX_PATH];
    ASSERT_GT(PathGetSharedDataDirOf(data, MAX_PATH, p.handle), 0u);
    wchar_t def[MAX_PATH];
    PathGetDefaultDataDir(def, MAX_PATH);
    EXPECT_STREQ(data, def); // no registry value and a local printer
    if (!SysIsTerminalServer(p.handle)) {
        EXPECT_EQ(std::wstring(PathGetPrinterIni(c.ctx)), std::wstring(def) + L"\\NQ48E170.ini");
    }
    wchar_t buf[MAX_PATH];
    // The second argument chooses the directory: 0 the shared one, and 1, further down, the
    // user's. The file name is the same in both.
    ASSERT_EQ(PathGetPrinterIniFor(buf, 0, p.handle), 1);
    EXPECT_EQ(std::wstring(buf), std::wstring(def) + L"\\NQ48E170.ini");
    PathBuildDataFile(buf, MAX_PATH, L"NQ00C170.ini", c.ctx);
    EXPECT_EQ(std::wstring(buf), std::wstring(def) + L"\\NQ00C170.ini");
    wchar_t user[MAX_PATH];
    ASSERT_GT(PathGetUserDataDirOf(user, MAX_PATH, p.handle), 0u);
    // The user's directory depends on the account, so only its last six characters, \_novx, are
    // compared.
    EXPECT_EQ(std::wstring(user).substr(wcslen(user) - 6), L"\\_novx");
    PathBuildUserDataFile(buf, MAX_PATH, L"a.nsd", p.handle);
    EXPECT_EQ(std::wstring(buf), std::wstring(user) + L"\\a.nsd");
    ASSERT_EQ(PathGetPrinterIniFor(buf, 1, p.handle), 1);
    EXPECT_EQ(std::wstring(buf), std::wstring(user) + L"\\NQ48E170.ini");
    if (!SysIsTerminalServer(p.handle)) {
        // Only the base name of the given path survives: Z:\x\mine.nsd loses its folder, gets the
        // extension nsr and moves to the data directory.
        ASSERT_EQ(PathBuildStoredSettingsPath(buf, L"Z:\\x\\mine.nsd", MAX_PATH, c.ctx), 1);
        EXPECT_EQ(std::wstring(buf), std::wstring(def) + L"\\mine.nsr");
    }
    // The per-user directory of a context whose INI path is known is that path's folder.
    wcscpy(c.ctx->work->printerIniPath, L"D:\\users\\me\\_novx\\NQ48E170.ini");
    ASSERT_GT(PathGetUserDataDir(buf, MAX_PATH, c.ctx), 0u);
    EXPECT_STREQ(buf, L"D:\\users\\me\\_novx");
    wchar_t low[MAX_PATH];
    if (PathGetLocalAppDataLow(low, MAX_PATH)) {
        EXPECT_GT(wcslen(low), 3u);
    }
}

// A data directory named by a server's printer data is taken only as a local folder that
// exists; the variables are resolved as the driver does.
TEST_F(PathPrinter, ServerDataDirectoryValueIsResolvedAndValidated)
{
    NovxPrinter p(kCorePrinter);
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    wchar_t user[MAX_PATH];
    ASSERT_GT(PathGetUserDataDirOf(user, MAX_PATH, p.handle), 0u);
    std::wstring winSlash = std::wstring(windows) + L"\\";
    // An accepted folder gets _novx appended, with a single backslash even if the value ends in
    // one. %USERPROFILE% leads to the user's data directory and the rest of the value is dropped.
    // The case with .. leads back to the existing Windows directory, so it is refused for its form
    // and not because the folder is missing.
    struct Case {
        std::wstring value;
        int answer;
        std::wstring expect;
    } cases[] = {
        {L"%SYSTEMROOT%\\system32", 1, std::wstring(windows) + L"\\system32\\_novx"},
        {L"%systemroot%\\no-such-folder", 0, L""},
        {winSlash, 1, winSlash + L"_novx"},
        {L"%USERPROFILE%\\ignored\\rest", 1, user},
        {L"\\\\server\\share", 0, L""},
        {L"relative\\folder", 0, L""},
        {std::wstring(windows) + L"\\..\\" + std::wstring(windows).substr(3), 0, L""},
        {L"C:\\" + std::wstring(240, L'a'), 0, L""},
    };
    for (const Case &c : cases) {
        // The size is in bytes: two for each character, with one more character for the NUL.
        ASSERT_TRUE(RegSetPrinterDataString(p.handle, c.value.c_str(),
                                            (uint32_t)(c.value.size() + 1) * 2, L"CoreDataDir"));
        wchar_t out[MAX_PATH] = L"";
        EXPECT_EQ(RegResolveDataDirValue(p.handle, L"CoreDataDir", out, MAX_PATH), c.answer) << c.value;
        if (c.answer == 1) {
            EXPECT_EQ(std::wstring(out), c.expect) << c.value;
        }
    }
    CoreClearPrinterValue(p.handle, L"CoreDataDir");
    // A missing value is answered with 0 even without an output buffer.
    EXPECT_EQ(RegResolveDataDirValue(p.handle, L"CoreDataDir", NULL, 0), 0); // missing

    // "_NOVXDirectoryClient" counts for a printer on a server only.
    ASSERT_TRUE(RegSetPrinterDataString(p.handle, windows, (uint32_t)(wcslen(windows) + 1) * 2,
                                        L"_NOVXDirectoryClient"));
    // The printer information is filled in by hand so that one printer can pass as local first,
    // with pServerName still NULL, and then as one on a server.
    PRINTER_INFO_2W info = {};
    info.pPrinterName = (LPWSTR)kCorePrinter;
    wchar_t out[MAX_PATH];
    ASSERT_GT(PathGetSharedDataDirOfInfo(out, MAX_PATH, p.handle, &info), 0u);
    wchar_t def[MAX_PATH];
    PathGetDefaultDataDir(def, MAX_PATH);
    EXPECT_STREQ(out, def);
    // With a server name the stored Windows directory is used and gets \_novx. The same value was
    // passed over for the default directory just before.
    info.pServerName = (LPWSTR)L"\\\\server";
    ASSERT_GT(PathGetSharedDataDirOfInfo(out, MAX_PATH, p.handle, &info), 0u);
    EXPECT_EQ(std::wstring(out), std::wstring(windows) + L"\\_novx");
    CoreClearPrinterValue(p.handle, L"_NOVXDirectoryClient");
}
