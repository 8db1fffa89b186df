// Permissions from the user-information file, locked values and locked defaults in printer
// data, and custom media.
#include "setup_fixture.h"
#include "sys.h"
#include "itm_ids.h"
#include "path.h"
#include "perm.h"
#include "stg.h"
#include <gtest/gtest.h>
#include <string.h>
#include <vector>

namespace {

using Permissions = SetupTest;

// Both secret fields get non-zero bytes in the lock defaults, and the block goes out to printer
// data and back. An ordinary item set to 6 makes the same trip, which shows that only the secrets
// are lost.
TEST_F(Permissions, LockedDefaultsAreStoredWithoutSecrets)
{
    ASSERT_NE(ctx->work->lockDefaults, nullptr);
    // 10180 bytes is the whole settings block, and the stored value must have the same size: the
    // secrets are blanked in place, not cut out.
    memcpy(ctx->work->lockDefaults, ctx->settings, 10180);
    ItemRecord *password = ItmFindRecord(ctx, ITEM_ndmJOBPassword);
    ItemRecord *key = ItmFindRecord(ctx, ITEM_wdmChkAuthenticationNetworkKey);
    memcpy(ItmGetLockDefaultValuePtr(ctx, password), "4711", 5);
    // The key is filled to its full storage size with no terminator, so the byte loop below would
    // also find a remainder behind a cleared first character.
    memset(ItmGetLockDefaultValuePtr(ctx, key), 'K', ITM_SIZE(key->storage));
    ItmSetLockDefaultRaw(ctx, ITEM_ndmMediaType, 6);
    ASSERT_EQ(PermSaveLockDefaultData(handle(), ctx), 1);

    std::string bytes;
    ASSERT_TRUE(GetData(L"LockDefaultData", NULL, &bytes));
    ASSERT_EQ(bytes.size(), 10180u);
    // Without this clearing, the 6 and the secrets could simply be left over from before the save.
    // From here on, whatever is non-zero came from the stored data.
    memset(ctx->work->lockDefaults, 0, 10180);
    ASSERT_EQ(PermLoadLockDefaultData(handle(), ctx), 1);
    EXPECT_EQ(ItmGetLockDefaultRaw(ctx, ITEM_ndmMediaType), 6u);
    const BYTE *p = (const BYTE *)ItmGetLockDefaultValuePtr(ctx, password);
    for (uint32_t i = 0; i < ITM_SIZE(password->storage); i++)
        EXPECT_EQ(p[i], 0) << i;
    p = (const BYTE *)ItmGetLockDefaultValuePtr(ctx, key);
    for (uint32_t i = 0; i < ITM_SIZE(key->storage); i++)
        EXPECT_EQ(p[i], 0) << i;
}

TEST_F(Permissions, LockedValuesApplyGroupByGroup)
{
    DeleteData(L"LockNUPTypeData");
    // Of the two N-up values only this one is stored, as the other was just deleted.
    uint32_t kind = 3;
    SetPrinterDataW(handle(), (LPWSTR)L"LockNUPPOSTKindData", REG_BINARY, (BYTE *)&kind, 4);
    Set(ITEM_ndmLock000InfoBitNupKind, 1);
    Set(ITEM_ndmFuncSelectNup, 0);
    Set(ITEM_ndmNUPPOSTKind, 1);
    // The answer is 0 because a value is missing, yet the stored one is still applied: the kind
    // goes from 1 to 3 and N-up itself is switched on, from 0 to 1.
    EXPECT_EQ(PermLoadLockedValues(handle(), ctx), 0);
    EXPECT_EQ(Raw(ITEM_ndmFuncSelectNup), 1u);
    EXPECT_EQ(Raw(ITEM_ndmNUPPOSTKind), 3u);

    Set(ITEM_ndmNUPType, 2);
    // The save puts the deleted value back, so the next load finds both and answers 1.
    ASSERT_EQ(PermSaveLockedValues(handle(), ctx), 1);
    Set(ITEM_ndmNUPType, 0);
    EXPECT_EQ(PermLoadLockedValues(handle(), ctx), 1);
    EXPECT_EQ(Raw(ITEM_ndmNUPType), 2u);
}

// Earlier builds stored hold as 4: a print method read back from the per-printer INI or locked
// in printer data by such a build reads as hold (8); 5 (job merge) and today's numbers stay.
TEST_F(Permissions, PrintMethodsOfAnEarlierBuildReadAsTheirPrintMethod)
{
    struct { uint32_t stored, read; } cases[] = {{4, 8}, {5, 5}, {8, 8}, {9, 9}, {0, 0}};
    ItemRecord *rec = ItmFindRecord(ctx, ITEM_ndmPrnMethod);
    ASSERT_NE(rec, nullptr);
    // A record without a section of its own is kept under the printer's name. The write and the
    // read in the loop must use the same section.
    const wchar_t *section = rec->section ? rec->section : SysGetPrinterName(ctx);
    const wchar_t *oldSection = rec->section;
    Set(ITEM_ndmLock000InfoBitPrintType, 1);
    for (auto &c : cases) {
        std::wstring value = std::to_wstring(c.stored);
        WritePrivateProfileStringW(section, rec->keyName, value.c_str(), PrinterIni().c_str());
        // No case expects 1, so a read that left the item alone would fail the check.
        Set(ITEM_ndmPrnMethod, 1);
        rec->section = section;
        EXPECT_EQ(StgReadItemText(ctx, rec, PrinterIni().c_str(), NULL, NULL), 1);
        // The record is put back at once, before other code can look it up with the borrowed
        // section.
        rec->section = oldSection;
        EXPECT_EQ(Raw(ITEM_ndmPrnMethod), c.read) << "INI " << c.stored;

        SetPrinterDataW(handle(), (LPWSTR)L"LockPrnMethodData", REG_BINARY, (BYTE *)&c.stored, 4);
        Set(ITEM_ndmPrnMethod, 1);
        Set(ITEM_ndmLockPrnMethod, 1);
        PermLoadLockedValues(handle(), ctx);
        EXPECT_EQ(Raw(ITEM_ndmPrnMethod), c.read) << "locked " << c.stored;
        EXPECT_EQ(Raw(ITEM_ndmLockPrnMethod), c.read) << "locked " << c.stored;
    }
    // A NULL value deletes the key, so later tests do not read the last case's number.
    WritePrivateProfileStringW(section, rec->keyName, NULL, PrinterIni().c_str());
    DeleteData(L"LockPrnMethodData");
    Set(ITEM_ndmLock000InfoBitPrintType, 0);
    Set(ITEM_ndmPrnMethod, 0);
    Set(ITEM_ndmLockPrnMethod, 0);
}

TEST_F(Permissions, CustomMediaRecordsAreBoundedByWhatWasStored)
{
    Set(ITEM_wdmCustomMediaMaxNum, 16);
    Set(ITEM_wdmCustomMediaDataNum, 3);
    // 1025 does not fit in one byte, so a quotient cut to its low byte would come back as 1.
    Set(ITEM_wdmCustomMedia1Quot, 1025);
    SetText(ITEM_wdmCustomMedia1Name, L"Glossy");
    ASSERT_EQ(PermSaveCustomMedia(handle(), ctx), 1);
    std::string bytes;
    ASSERT_TRUE(GetData(L"CustomMediaData", NULL, &bytes));
    // All sixteen slots are stored, 16 * 268 = 4288 bytes, although only three are in use. The
    // number in use is a separate two-byte value.
    EXPECT_EQ(bytes.size(), 16u * 268u);
    ASSERT_TRUE(GetData(L"CustomMediaDataNum", NULL, &bytes));
    EXPECT_EQ(bytes, std::string("\x03\x00", 2));

    Set(ITEM_wdmCustomMedia1Quot, 7);
    ASSERT_EQ(PermLoadCustomMedia(handle(), ctx), 1);
    EXPECT_EQ(Raw(ITEM_wdmCustomMediaDataNum), 3u);
    EXPECT_EQ(Raw(ITEM_wdmCustomMedia1Quot), 1025u);
    EXPECT_EQ(Text(ITEM_wdmCustomMedia1Name), L"Glossy");

    // A stored count larger than the records that are there: only the records read count.
    uint16_t count = 60000;
    SetPrinterDataW(handle(), (LPWSTR)L"CustomMediaDataNum", REG_BINARY, (BYTE *)&count, 2);
    // Two records are 536 bytes, so the stored 60000 has to come down to 536 / 268 = 2.
    std::vector<BYTE> two(2 * 268, 'x');
    SetPrinterDataW(handle(), (LPWSTR)L"CustomMediaData", REG_BINARY, two.data(), (DWORD)two.size());
    ASSERT_EQ(PermLoadCustomMedia(handle(), ctx), 1);
    EXPECT_EQ(Raw(ITEM_wdmCustomMediaDataNum), 2u);
    EXPECT_EQ(Text(ITEM_wdmCustomMedia1Name + 2), L"");

    // Nothing stored: the rows are reset, every slot in use and none named; the count never
    // claims more than the sixteen slots.
    DeleteData(L"CustomMediaDataNum");
    Set(ITEM_wdmCustomMediaMaxNum, 40);
    Set(ITEM_wdmCustomMedia1Quot + 15, 1030);
    Set(ITEM_wdmMedia1NameCharSet, 128);
    // The two records written above are still stored. Without the count they are not used, and the
    // rows get their reset values.
    EXPECT_EQ(PermLoadCustomMedia(handle(), ctx), 0);
    EXPECT_EQ(Raw(ITEM_wdmCustomMediaDataNum), 16u);
    EXPECT_EQ(Raw(ITEM_wdmCustomMedia1Quot), 1u);
    // The sixteenth row held 1030, so this shows that the reset reaches the last slot.
    EXPECT_EQ(Raw(ITEM_wdmCustomMedia1Quot + 15), 1u);
    EXPECT_EQ(Raw(ITEM_wdmMedia1NameCharSet), 0u);
    EXPECT_EQ(Text(ITEM_wdmCustomMedia1Name), L"");
    Set(ITEM_wdmCustomMediaMaxNum, 5);
    // The count after a reset is the smaller of the maximum and sixteen: 40 gave 16, and 5 gives
    // 5.
    StgResetCustomMediaItems(ctx);
    EXPECT_EQ(Raw(ITEM_wdmCustomMediaDataNum), 5u);
}

TEST_F(Permissions, UserFunctionsComeFromTheUsersSection)
{
    wchar_t sysdir[MAX_PATH];
    GetSystemDirectoryW(sysdir, MAX_PATH);
    // The first three characters of the system directory are the drive root, such as C:\, which is
    // where the %SYSTEMDRIVE% path below leads. The test needs the right to write there.
    std::wstring users = std::wstring(sysdir, 3) + L"novx_users_test.ini";
    wchar_t user[256] = {};
    DWORD n = 256;
    GetUserNameW(user, &n);
    // The mixed case is deliberate: the keyword must still select the section named after the
    // logged-on user.
    WritePrivateProfileStringW(L"Common", L"SectionName", L"uSeR", users.c_str());
    WritePrivateProfileStringW(user, L"Function3", L"1", users.c_str());
    WritePrivateProfileStringW(user, L"Function8", L"2", users.c_str());
    std::wstring driverIni = PathGetDriverIni(ctx);
    const wchar_t *section = SysGetPrinterName(ctx);
    WritePrivateProfileStringW(section, L"UserInfomationFile", L"%SYSTEMDRIVE%\\novx_users_test.ini", driverIni.c_str());
    ASSERT_EQ(PermLoadUserFunctions(ctx), 1);
    // Function n is the item at offset n - 1 from the first.
    EXPECT_EQ(Raw(ITEM_wdmSpecial1 + 2), 1u);   // function 3
    EXPECT_EQ(Raw(ITEM_wdmSpecial1 + 7), 2u);   // function 8
    EXPECT_EQ(Raw(ITEM_wdmSpecial1 + 11), 0u);  // function 12: no key
    EXPECT_EQ(Raw(ITEM_wdmSpecial1 + 0), 0u);   // not offered by this build

    // A relative path denies every function.
    WritePrivateProfileStringW(section, L"UserInfomationFile", L"novx_users_test.ini", driverIni.c_str());
    // Function 3 was 1 after the load before, so the refused path must clear permissions already
    // held, not just skip reading.
    PermLoadUserFunctions(ctx);
    EXPECT_EQ(Raw(ITEM_wdmSpecial1 + 2), 0u);
    // The entry goes along with the file, or later loads for this printer would still be sent to
    // the test's path.
    WritePrivateProfileStringW(section, L"UserInfomationFile", NULL, driverIni.c_str());
    DeleteFileW(users.c_str());
}

} // namespace
