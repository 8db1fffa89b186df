// The job-control exchange at document start against the recording stand-in of the module
// (installed as NESJC64.DLL in the driver directory): which rows are fetched, the password
// transform through the secure interface, the job's user and the failures that leave the
// settings as they were.
#include "gr_jc.h"
#include "gr_test_support.h"
#include "gr_job.h"
#include "gr_pdev.h"
#include "novx_log.h"
#include "novx_queue_test.h"
#include "ctx.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "jc.h"
#include <gtest/gtest.h>
#include <string.h>
#include <string>
#include <vector>

namespace {

// The directory of the queue's driver files, where the driver looks for the module.
std::wstring DriverDir()
{
    NovxPrinter p;
    DWORD needed = 0;
    GetPrinterDriverW(p.handle, NULL, 2, NULL, 0, &needed);
    std::vector<BYTE> buf(needed ? needed : 1);
    if (!needed || !GetPrinterDriverW(p.handle, NULL, 2, buf.data(), needed, &needed))
        return std::wstring();
    std::wstring path = ((DRIVER_INFO_2W *)buf.data())->pDriverPath;
    return path.substr(0, path.rfind(L'\\') + 1);
}

std::wstring ModulePath() { return DriverDir() + JC_MODULE_FILE; }

// Puts the stand-in in place; a copy already there (the file may still be mapped from the last
// load, which refuses an overwrite) counts when its bytes are the stand-in's.
bool InstallModule()
{
    std::wstring built = NovxBinDir() + L"\\jc_module.dll";
    if (CopyFileW(built.c_str(), ModulePath().c_str(), FALSE))
        return true;
    std::vector<uint8_t> want = ReadWholeFile(built), have = ReadWholeFile(ModulePath());
    return !want.empty() && want == have;
}

struct JcExchangeTest : NovxQueueTest {
    DriverContext *ctx = nullptr;
    HMODULE held = NULL;
    JobControlInterface *iface = nullptr;
    uint64_t moduleHandle = 0;
    std::wstring log;

    void SetUp() override
    {
        NovxQueueTest::SetUp();
        ctx = CtxOpen(handle(), handle(), CTX_KIND_PDEV);
        ASSERT_TRUE(ctx && ctx->settings);
        ASSERT_TRUE(InstallModule());
        SetEnvironmentVariableW(L"NOVX_JC_MODE", NULL);
        // Hold the module: what the test seeds stays while the exchange loads and unloads it.
        held = LoadLibraryW(ModulePath().c_str());
        ASSERT_NE(held, nullptr);
        auto get = (JcGetInterfaceFn)(void *)GetProcAddress(held, "JCGetInterface");
        ASSERT_NE(get, nullptr);
        ASSERT_EQ(get(JC_INTERFACE_VERSION, &iface), 0u);
        ASSERT_EQ(iface->Open(L"seed", &moduleHandle), 0u);
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        log = std::wstring(temp) + L"novx_gr_jc_log.txt";
        DeleteFileW(log.c_str());
        SetEnvironmentVariableW(L"NOVX_JC_LOG", log.c_str());
        SetSecureMode(0);
    }
    void TearDown() override
    {
        SetEnvironmentVariableW(L"NOVX_JC_LOG", NULL);
        SetEnvironmentVariableW(L"NOVX_JC_MODE", NULL);
        if (iface)
            for (uint32_t item = 0; item < 300; item++)
                iface->Request(moduleHandle, item);
        if (held)
            FreeLibrary(held);
        SetSecureMode(0);
        CtxDestroy(ctx, CTX_RELEASE_DESTROY);
        NovxQueueTest::TearDown();
    }
    void SetSecureMode(DWORD value)
    {
        SetPrinterDataW(handle(), (LPWSTR)L"AuthenticationSecureMode", REG_DWORD, (LPBYTE)&value, sizeof value);
    }
    void Seed(uint32_t item, const wchar_t *text)
    {
        iface->SetItem(moduleHandle, item, JC_KIND_TEXT, text, (uint32_t)(wcslen(text) + 1) * 2);
    }
    std::string Text(uint16_t id)
    {
        ItemRecord *rec = ItmFindRecord(ctx, id);
        const char *place = (const char *)ItmGetValuePtr(ctx, rec);
        return std::string(place, strnlen(place, ITM_SIZE(rec->storage)));
    }
    void SetText(uint16_t id, const char *text) { ItmSetRaw(ctx, id, (ItmRaw)(uintptr_t)text); }
};

TEST_F(JcExchangeTest, RequestedRowsGoIntoTheSettingsAndThePasswordOnlyTransformed)
{
    Seed(1, L"4711");
    Seed(2, L"A very long owner name that is cut to its row");
    Seed(6, L"0123-456");             // row 0x20: not requested at job start
    Seed(8, L"5555");
    Seed(9, L"alice");
    Seed(10, L"secret");
    Seed(11, L"netkey");
    SetText(ITEM_ndmTelNo, "kept");
    SetText(ITEM_ndmJOBPassword, "1111");   // the module has no job password: kept
    EXPECT_EQ(GrJcFillJobItems(ctx, handle(), 0, GR_JC_JOB_START_BITS), 1);
    EXPECT_EQ(Text(ITEM_ndmUserCode), "4711");
    EXPECT_EQ(Text(ITEM_ndmOwnerName), "A very long owne") << "cut to 34 bytes of UTF-16";
    EXPECT_EQ(Text(ITEM_ndmStoredPassword), "5555");
    EXPECT_EQ(Text(ITEM_ndmJOBPassword), "1111");
    EXPECT_EQ(Text(ITEM_ndmTelNo), "kept");
    EXPECT_EQ(Text(ITEM_wdmAuthenticationUserName), "alice");
    EXPECT_EQ(Text(ITEM_wdmAuthenticationNetworkKey), "netkey");
    // Mode 4 (no secure-mode bit): the password alone, transformed, then transformed again.
    EXPECT_EQ(Text(ITEM_wdmAuthenticationPassword), "1(4(secret))");
    auto lines = NovxReadLog(log);
    EXPECT_TRUE(NovxLogHas(lines, L"JCGetInterface 517"));
    EXPECT_TRUE(NovxLogHas(lines, L"JCGetInterface 642"));
    EXPECT_TRUE(NovxLogHas(lines, L"SecureOpen 4"));
    EXPECT_TRUE(NovxLogHas(lines, L"SecureOpen 1"));
    EXPECT_FALSE(NovxLogHas(lines, L"GetItem 6 1 0")) << "rows outside the request bits are not asked for";
    for (auto &l : lines)
        EXPECT_EQ(l.find(L"SecureSet"), std::wstring::npos) << "mode 4 sends no credentials: " << l;
    EXPECT_TRUE(NovxLogHas(lines, L"JCDisposeInterface secure"));
    EXPECT_TRUE(NovxLogHas(lines, L"Close"));
}

TEST_F(JcExchangeTest, SecureModeSendsUserNameAndNetworkKeyFirst)
{
    SetSecureMode(1);
    Seed(9, L"alice");
    Seed(10, L"secret");
    Seed(11, L"netkey");
    EXPECT_EQ(GrJcFillJobItems(ctx, handle(), 0, 0x1000), 1);
    EXPECT_EQ(Text(ITEM_wdmAuthenticationPassword), "1(2(secret))");
    auto lines = NovxReadLog(log);
    EXPECT_TRUE(NovxLogHas(lines, L"SecureOpen 2"));
    EXPECT_TRUE(NovxLogHas(lines, L"SecureSet 2 256 [alice] [netkey]"));
}

TEST_F(JcExchangeTest, FailuresLeaveTheItemsOrEmptyThePassword)
{
    Seed(1, L"4711");
    Seed(10, L"secret");
    SetText(ITEM_ndmUserCode, "1234");
    SetText(ITEM_wdmAuthenticationPassword, "before");
    // A failed second transform: the password item is emptied, the other rows still arrive.
    SetEnvironmentVariableW(L"NOVX_JC_MODE", L"fail-second-transform");
    EXPECT_EQ(GrJcFillJobItems(ctx, handle(), 0, GR_JC_JOB_START_BITS), 1);
    EXPECT_EQ(Text(ITEM_ndmUserCode), "4711");
    EXPECT_EQ(Text(ITEM_wdmAuthenticationPassword), "");
    // Without the secure interface nothing is fetched.
    SetText(ITEM_ndmUserCode, "1234");
    SetEnvironmentVariableW(L"NOVX_JC_MODE", L"no-secure");
    EXPECT_EQ(GrJcFillJobItems(ctx, handle(), 0, GR_JC_JOB_START_BITS), 0);
    EXPECT_EQ(Text(ITEM_ndmUserCode), "1234");
    // A module that refuses the printer: nothing.
    SetEnvironmentVariableW(L"NOVX_JC_MODE", L"refuse-open");
    EXPECT_EQ(GrJcFillJobItems(ctx, handle(), 0, GR_JC_JOB_START_BITS), 0);
    EXPECT_EQ(Text(ITEM_ndmUserCode), "1234");
    SetEnvironmentVariableW(L"NOVX_JC_MODE", NULL);
    // Without the module in the driver directory the job keeps the device mode's strings.
    FreeLibrary(held);
    held = NULL;
    iface = nullptr;
    if (!DeleteFileW(ModulePath().c_str())) {
        ASSERT_TRUE(MoveFileExW(ModulePath().c_str(), (ModulePath() + L".old").c_str(), MOVEFILE_REPLACE_EXISTING));
    }
    EXPECT_EQ(GrJcFillJobItems(ctx, handle(), 0, GR_JC_JOB_START_BITS), 0);
    EXPECT_EQ(Text(ITEM_ndmUserCode), "1234");
    EXPECT_TRUE(GrJcBindModule(ctx, handle(), 0)) << "the exchange never fails the job";
    EXPECT_TRUE(InstallModule());
}

TEST_F(JcExchangeTest, TheJobRefreshRunsTheExchange)
{
    Seed(4, L"user7");
    SetText(ITEM_ndmUserID, "");
    ASSERT_TRUE(GrJobRefreshSettings(ctx, NULL, GR_MERGE_START_DOC, handle(), 0));
    EXPECT_EQ(Text(ITEM_ndmUserID), "user7");
}

TEST(JcUser, ItemsGoOnlyToTheJobsOfTheirUser)
{
    struct { const wchar_t *job, *current; BOOL same; } cases[] = {
        {L"alice", L"alice", TRUE}, {L"Alice", L"ALICE", TRUE}, {L"DOMAIN\\alice", L"alice", TRUE},
        {L"alice", L"bob", FALSE}, {L"", L"alice", FALSE}, {L"alice", L"", FALSE}, {NULL, L"alice", FALSE},
    };
    for (auto &c : cases)
        EXPECT_EQ(GrJcSameUser(c.job, c.current), c.same) << (c.job ? c.job : L"(null)") << " " << c.current;
}

TEST_F(JcExchangeTest, WithoutAJobTheLoggedOnUserIsTaken)
{
    wchar_t current[257] = {};
    DWORD chars = 257;
    ASSERT_TRUE(GetUserNameW(current, &chars));
    wchar_t user[257];
    ASSERT_TRUE(GrJcJobUser(handle(), 0, user, 257));
    EXPECT_STREQ(user, current);
    EXPECT_FALSE(GrJcJobUser(handle(), 0, user, 1)) << "a name that does not fit";
    // A real job of this user on the queue gives the same user.
    DOC_INFO_1W doc = {(LPWSTR)L"jc user", NULL, (LPWSTR)L"RAW"};
    DWORD job = StartDocPrinterW(handle(), 1, (LPBYTE)&doc);
    if (job) {
        EXPECT_TRUE(GrJcJobUser(handle(), job, user, 257));
        EXPECT_TRUE(GrJcSameUser(user, current));
        EndDocPrinter(handle());
    }
}

} // namespace
