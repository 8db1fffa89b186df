// The process-wide model list and the cache file beside the data file.
#include "model_support.h"
#include "novx_test.h"
#include "mdl.h"
#include "sys.h"
#include "novx_install_mutex.h"
#include "ctx.h"
#include "mem.h"
#include "itm_tables.h"
#include <gtest/gtest.h>
#include <string.h>

namespace {

std::string SampleText() { return ReadFileBytes(NovxSourcePath(L"tests/model/data/sample.dat")); }

struct CacheFiles {
    std::wstring data, cache;
    explicit CacheFiles(const wchar_t *name, const std::string &text)
    {
        std::wstring dir = ModelTempDir(name);
        data = dir + L"\\NQ48C170.dat";
        cache = dir + L"\\NQ48C170.BCS";
        DeleteFileW(cache.c_str());
        WriteTextFile(data, text);
        MdlCacheFreeAll();
    }
    ~CacheFiles() { MdlCacheFreeAll(); }
};

FILETIME FileTimeOf(const std::wstring &path)
{
    FILETIME t = {};
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (h != INVALID_HANDLE_VALUE) {
        GetFileTime(h, NULL, NULL, &t);
        CloseHandle(h);
    }
    return t;
}

// Sets a file's last-write time to the data file's time moved by the given seconds.
FILETIME SetTimeFrom(const std::wstring &path, const std::wstring &from, int seconds)
{
    FILETIME t = FileTimeOf(from);
    ULARGE_INTEGER u;
    u.LowPart = t.dwLowDateTime;
    u.HighPart = t.dwHighDateTime;
    u.QuadPart += (int64_t)seconds * 10000000;
    t.dwLowDateTime = u.LowPart;
    t.dwHighDateTime = u.HighPart;
    HANDLE h = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    SetFileTime(h, NULL, NULL, &t);
    CloseHandle(h);
    return t;
}

bool SameTime(FILETIME a, FILETIME b) { return CompareFileTime(&a, &b) == 0; }

bool Exists(const std::wstring &path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string WithVersion(const std::string &text, const char *version)
{
    std::string s = text;
    size_t p = s.find("*FileVersion: 8.64");
    s.replace(p, 18, std::string("*FileVersion: ") + version);
    return s;
}

} // namespace

TEST(ModelCache, CacheNames)
{
    struct Case {
        const wchar_t *path;
        const wchar_t *cache;
    };
    const Case cases[] = {
        {L"C:\\drivers\\NQ48C170.dat", L"C:\\drivers\\NQ48C170.BCS"},
        {L"C:\\drivers\\NQ48C170", L"C:\\drivers\\NQ48C170.BCS"},
        {L"C:\\dir.x\\file", L"C:\\dir.BCS"},
        {L"a.b.c", L"a.b.BCS"},
    };
    for (const Case &c : cases) {
        wchar_t buf[MDL_CACHE_NAME_CHARS];
        EXPECT_TRUE(MdlMakeCacheName(buf, c.path));
        EXPECT_STREQ(buf, c.cache);
    }
    std::wstring longPath(300, L'a');
    wchar_t buf[MDL_CACHE_NAME_CHARS];
    EXPECT_FALSE(MdlMakeCacheName(buf, longPath.c_str()));
}

TEST(ModelCache, CompileWritesTheCacheAndLaterLoadsUseIt)
{
    TestNames names;
    CacheFiles f(L"cache1", SampleText());
    std::string expected = CompileToStored(SampleText());
    CompiledModel *m = MdlLoadForPath(NULL, f.data.c_str());
    ASSERT_TRUE(m);
    EXPECT_EQ(ReadFileBytes(f.cache), expected);
    EXPECT_EQ(m->header.size, expected.size());
    // A second load in the process gets the listed model.
    EXPECT_EQ(MdlLoadForPath(NULL, f.data.c_str()), m);
    EXPECT_EQ(MdlListCount(), 1u);

    // A new process state: the cache file is read and not rewritten, also at an equal time.
    for (int seconds : {3600, 0}) {
        MdlCacheFreeAll();
        FILETIME marker = SetTimeFrom(f.cache, f.data, seconds);
        m = MdlLoadForPath(NULL, f.data.c_str());
        ASSERT_TRUE(m);
        EXPECT_TRUE(SameTime(FileTimeOf(f.cache), marker)) << seconds;
        EXPECT_EQ(m->header.chain->keywordId != 0, true);
    }
}

TEST(ModelCache, StaleShortOrDamagedCacheFilesAreReplaced)
{
    TestNames names;
    CacheFiles f(L"cache2", SampleText());
    std::string expected = CompileToStored(SampleText());
    struct Damage {
        const char *what;
        std::string bytes;
        int seconds;
    };
    std::string wrongSize = expected;
    uint32_t bogus = (uint32_t)expected.size() + 8;
    memcpy(&wrongSize[32], &bogus, 4);
    std::string wild = expected;
    uint64_t farAway = 0x7FFFFFFF0ull;
    memcpy(&wild[40], &farAway, 8);
    const Damage cases[] = {
        {"older than the data file", expected, -3600},
        {"header only", expected.substr(0, MDL_HEADER_SIZE), 3600},
        {"size field differs from the length", wrongSize, 3600},
        {"offset outside the image", wild, 3600},
        {"truncated", expected.substr(0, expected.size() - 100), 3600},
    };
    for (const Damage &d : cases) {
        MdlCacheFreeAll();
        WriteTextFile(f.cache, d.bytes);
        FILETIME marker = SetTimeFrom(f.cache, f.data, d.seconds);
        CompiledModel *m = MdlLoadForPath(NULL, f.data.c_str());
        ASSERT_TRUE(m) << d.what;
        EXPECT_EQ(m->header.size, expected.size()) << d.what;
        EXPECT_FALSE(SameTime(FileTimeOf(f.cache), marker)) << d.what;
        EXPECT_EQ(ReadFileBytes(f.cache), expected) << d.what;
    }
}

TEST(ModelCache, VersionChecks)
{
    TestNames names;
    // A context carries the version this driver expects ("8.64").
    ModelInfo info = *ItmGetTemplateContext()->model;
    DriverContext ctx = {};
    ctx.model = &info;
    // The data file is not the version this driver expects: the cache file is deleted and never
    // written, the model compiled in every new process.
    CacheFiles f(L"cache3", WithVersion(SampleText(), "9.00"));
    WriteTextFile(f.cache, CompileToStored(WithVersion(SampleText(), "9.00")));
    SetTimeFrom(f.cache, f.data, 3600);
    CompiledModel *m = MdlLoadForPath(&ctx, f.data.c_str());
    ASSERT_TRUE(m);
    EXPECT_STREQ(m->header.fileVersion, L"9.00");
    EXPECT_FALSE(Exists(f.cache));
    MdlCacheFreeAll();
    EXPECT_TRUE(MdlLoadForPath(&ctx, f.data.c_str()));
    EXPECT_FALSE(Exists(f.cache));

    // A cache file of another version than its data file is replaced by a compile.
    WriteTextFile(f.data, SampleText());
    WriteTextFile(f.cache, CompileToStored(WithVersion(SampleText(), "8.63")));
    SetTimeFrom(f.cache, f.data, 3600);
    MdlCacheFreeAll();
    m = MdlLoadForPath(&ctx, f.data.c_str());
    ASSERT_TRUE(m);
    EXPECT_STREQ(m->header.fileVersion, L"8.64");
    EXPECT_EQ(ReadFileBytes(f.cache), CompileToStored(SampleText()));
}

TEST(ModelCache, ListIsKeyedByPathTimeAndSize)
{
    TestNames names;
    CacheFiles f(L"cache4", SampleText());
    CompiledModel *first = MdlLoadForPath(NULL, f.data.c_str());
    ASSERT_TRUE(first);
    // The data file is replaced (an upgrade in a running process): a new model, the old one kept.
    WriteTextFile(f.data, SampleText() + "*CommandString 9: \"added\"\n");
    SetTimeFrom(f.data, f.cache, 2); // newer than the cache file beside it
    CompiledModel *second = MdlLoadForPath(NULL, f.data.c_str());
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(MdlListCount(), 2u);
    EXPECT_GT(second->header.size, first->header.size);

    // Another data file with the same short name in another folder has a model of its own.
    CacheFiles g(L"cache4b", "*FileVersion: 8.64\n");
    CompiledModel *other = MdlLoadForPath(NULL, g.data.c_str());
    ASSERT_TRUE(other);
    EXPECT_EQ(other->header.chain, nullptr);
}

namespace {
DWORD WINAPI TakeMutex(void *)
{
    if (!SysLockInstallMutex(NULL))
        return 1;
    SysUnlockInstallMutex(NULL);
    return 0;
}

void ExpectMutexFree()
{
    HANDLE t = CreateThread(NULL, 0, TakeMutex, NULL, 0, NULL);
    ASSERT_TRUE(t);
    EXPECT_EQ(WaitForSingleObject(t, 10000), WAIT_OBJECT_0);
    DWORD code = 9;
    GetExitCodeThread(t, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(t);
}
} // namespace

// Another thread holds the install mutex past the wait: the model is still compiled for the
// caller, but no cache file is written (nor an unfitting one deleted) unserialised.
TEST(ModelCache, WithoutTheInstallMutexTheCacheFileIsLeftAlone)
{
    TestNames names;
    CacheFiles f(L"cache_unserialised", SampleText());
    CompiledModel *m = NULL;
    {
        NovxInstallMutexHeld held;
        ASSERT_TRUE(held.Held());
        SysSetInstallMutexWait(150);
        m = MdlLoadForPath(NULL, f.data.c_str());
        SysSetInstallMutexWait(0);
    }
    EXPECT_TRUE(m);
    EXPECT_EQ(GetFileAttributesW(f.cache.c_str()), INVALID_FILE_ATTRIBUTES);
    // Serialised again: the next process's load writes it.
    MdlCacheFreeAll();
    EXPECT_TRUE(MdlLoadForPath(NULL, f.data.c_str()));
    EXPECT_NE(GetFileAttributesW(f.cache.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(ModelCache, EveryExitReleasesTheInstallMutex)
{
    TestNames names;
    MdlCacheFreeAll();
    EXPECT_EQ(MdlLoadForPath(NULL, L"Z:\\no\\such\\NQ48C170.dat"), nullptr);
    ExpectMutexFree();
    CacheFiles f(L"cache5", SampleText());
    EXPECT_TRUE(MdlLoadForPath(NULL, f.data.c_str()));
    ExpectMutexFree();
    EXPECT_TRUE(MdlLoadForPath(NULL, f.data.c_str()));
    ExpectMutexFree();
    DriverContext ctx = {};
    ctx.printer = NULL;
    EXPECT_EQ(MdlLoadForContext(&ctx), nullptr);
    ExpectMutexFree();
}

namespace {
HANDLE StartHelper(const std::wstring &data)
{
    std::wstring cmd = L"\"" + NovxBinDir() + L"\\model_helper.exe\" \"" + data + L"\"";
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(NULL, &cmd[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi))
        return NULL;
    CloseHandle(pi.hThread);
    return pi.hProcess;
}

DWORD WaitHelper(HANDLE p)
{
    DWORD code = 99;
    if (WaitForSingleObject(p, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(p, &code);
    CloseHandle(p);
    return code;
}
} // namespace

TEST(ModelCache, TwoProcessesShareOneCacheFile)
{
    TestNames names;
    CacheFiles f(L"cache6", SampleText());
    std::string expected = CompileToStored(SampleText());
    // Another process compiles first and writes the cache file...
    HANDLE p = StartHelper(f.data);
    ASSERT_TRUE(p);
    EXPECT_EQ(WaitHelper(p), 0u);
    ASSERT_EQ(ReadFileBytes(f.cache), expected);
    // ...which this process loads without compiling.
    FILETIME marker = SetTimeFrom(f.cache, f.data, 60);
    CompiledModel *m = MdlLoadForPath(NULL, f.data.c_str());
    ASSERT_TRUE(m);
    EXPECT_TRUE(SameTime(FileTimeOf(f.cache), marker));
    // And the other way round: the helper reads what is there.
    p = StartHelper(f.data);
    EXPECT_EQ(WaitHelper(p), 0u);
    EXPECT_TRUE(SameTime(FileTimeOf(f.cache), marker));

    // Two processes starting together on a fresh data file: both get the model, one cache file.
    CacheFiles g(L"cache7", SampleText());
    HANDLE a = StartHelper(g.data), b = StartHelper(g.data);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(WaitHelper(a), 0u);
    EXPECT_EQ(WaitHelper(b), 0u);
    EXPECT_EQ(ReadFileBytes(g.cache), expected);
}

namespace {
struct LoadJob {
    const wchar_t *path;
    CompiledModel *result;
};

DWORD WINAPI LoadWithoutMutex(void *arg)
{
    LoadJob *job = (LoadJob *)arg;
    static WorkArea work = {};
    work.useInstallMutex = 0; // a context opened without the install mutex
    DriverContext ctx = {};
    ctx.work = &work;
    job->result = MdlLoadForPath(&ctx, job->path);
    return 0;
}
} // namespace

// Threads that load without the install mutex still share one listed model.
TEST(ModelCache, ThreadsWithoutTheMutexShareOneModel)
{
    TestNames names;
    CacheFiles f(L"cache8", SampleText());
    LoadJob jobs[8];
    HANDLE threads[8];
    for (int i = 0; i < 8; i++) {
        jobs[i] = {f.data.c_str(), nullptr};
        threads[i] = CreateThread(NULL, 0, LoadWithoutMutex, &jobs[i], 0, NULL);
        ASSERT_TRUE(threads[i]);
    }
    EXPECT_EQ(WaitForMultipleObjects(8, threads, TRUE, 30000), WAIT_OBJECT_0);
    for (int i = 0; i < 8; i++) {
        CloseHandle(threads[i]);
        ASSERT_TRUE(jobs[i].result);
        EXPECT_EQ(jobs[i].result, jobs[0].result);
    }
    EXPECT_EQ(MdlListCount(), 1u);
}
