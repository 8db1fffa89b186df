// Printer-data wrappers against the spooler's printer data, the set-up's values, and the
// machine-wide values.
#include <gtest/gtest.h>
#include "core_fixture.h"
#include "novx_test.h"
#include "reg.h"
#include "sys.h"
#include <functional>
#include <string>
#include <vector>

// Writes values through the driver's registry wrappers and reads them back, in part directly from
// the spooler, so that type and size are checked apart from the wrappers. RegPrinter tests work on
// the data of a printer that SetUp installs, RegMachine tests on values under HKEY_LOCAL_MACHINE.
// Two tests hand a list of changes to CheckKeptSteps, which encloses the reads of each step
// between SysCallEnter and SysCallLeave to show which changes a running call sees and which wait
// for the next. This state belongs to the whole machine, so the maker's key is exported before it
// is deleted and imported at the end.
class RegPrinter : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CoreInstallPrinter()); }
};

// Asks the spooler itself, because the wrappers answer only 1 or 0 and show neither type nor size.
// The size is in bytes; 0 also stands for a failed read, such as a missing value or one over 1024
// bytes, and type means nothing then.
static DWORD StoredSize(HANDLE printer, const wchar_t *name, DWORD *type)
{
    BYTE buf[1024];
    DWORD needed = 0;
    if (GetPrinterDataW(printer, (LPWSTR)name, type, buf, sizeof buf, &needed) != ERROR_SUCCESS)
        return 0;
    return needed;
}

TEST_F(RegPrinter, WrappersStoreAndReadThePrinterData)
{
    NovxPrinter p(kCorePrinter);
    BYTE data[4] = {1, 2, 3, 4};
    ASSERT_EQ(RegSetPrinterDataBinary(p.handle, data, 4, L"CoreBinary"), 1);
    BYTE back[4] = {};
    ASSERT_EQ(RegGetPrinterData(p.handle, back, 4, L"CoreBinary"), 1);
    EXPECT_EQ(memcmp(back, data, 4), 0);
    DWORD type = 0;
    EXPECT_EQ(StoredSize(p.handle, L"CoreBinary", &type), 4u);
    EXPECT_EQ(type, (DWORD)REG_BINARY);
    BYTE two[2] = {};
    EXPECT_EQ(RegGetPrinterData(p.handle, two, 2, L"CoreBinary"), 0); // larger than the buffer
    // A size of 0, a NULL buffer, a NULL name and a missing value all give 0, so a caller cannot
    // tell from the answer why a read failed.
    EXPECT_EQ(RegGetPrinterData(p.handle, back, 0, L"CoreBinary"), 0);
    EXPECT_EQ(RegGetPrinterData(p.handle, NULL, 4, L"CoreBinary"), 0);
    EXPECT_EQ(RegGetPrinterData(p.handle, back, 4, NULL), 0);
    EXPECT_EQ(RegGetPrinterData(p.handle, back, 4, L"CoreMissing"), 0);

    DWORD value = 0x12345678;
    ASSERT_EQ(RegSetPrinterDataTyped(p.handle, &value, 4, REG_DWORD, L"CoreDword"), 1);
    EXPECT_EQ(StoredSize(p.handle, L"CoreDword", &type), 4u);
    EXPECT_EQ(type, (DWORD)REG_DWORD);
    EXPECT_EQ(RegSetPrinterDataTyped(p.handle, &value, 0, REG_DWORD, L"CoreDword"), 0);
    EXPECT_EQ(RegSetPrinterDataBinary(p.handle, NULL, 4, L"CoreDword"), 0);

    // This wrapper takes neither name nor type, so the spooler is asked whether the value arrived
    // under Permission as a REG_DWORD.
    ASSERT_EQ(RegWritePermissionData(p.handle, &value, 4), 1);
    EXPECT_EQ(StoredSize(p.handle, L"Permission", &type), 4u);
    EXPECT_EQ(type, (DWORD)REG_DWORD);

    // The answer follows the stored number and not its presence: AdminChange at 0 gives 0 just as
    // a failed read would, and only 1 gives 1. The content of out is checked for the second case
    // only.
    DWORD flag = 0;
    ASSERT_EQ(RegSetPrinterDataTyped(p.handle, &flag, 4, REG_DWORD, L"AdminChange"), 1);
    DWORD out = 9;
    EXPECT_EQ(RegReadAdminChange(p.handle, &out), 0);
    flag = 1;
    ASSERT_EQ(RegSetPrinterDataTyped(p.handle, &flag, 4, REG_DWORD, L"AdminChange"), 1);
    EXPECT_EQ(RegReadAdminChange(p.handle, &out), 1);
    EXPECT_EQ(out, 1u);
    for (const wchar_t *n : {L"CoreBinary", L"CoreDword", L"AdminChange", L"Permission"})
        CoreClearPrinterValue(p.handle, n);
}

// A change made before a call (or within it, after a first read) and what the call then reads.
struct KeptStep {
    const char *what;
    std::function<int()> change; // 0 when done
    // False makes the change before SysCallEnter. True makes it inside the call, after a first
    // read.
    bool inCall;
    // What the read after the change must give. For another program's change inside the call this
    // is still the old value.
    DWORD expected;
};

// The steps run in order on one store and each starts from what the one before left, so moving a
// step changes the values expected after it. A failed ASSERT leaves only this helper, and the
// calling test still goes on to its clean-up.
static void CheckKeptSteps(const std::vector<KeptStep> &steps, HANDLE printer, const std::function<DWORD()> &read)
{
    SysCallScope scope;
    for (const KeptStep &step : steps) {
        if (!step.inCall) {
            ASSERT_EQ(step.change(), 0) << step.what;
        }
        SysCallEnter(&scope, printer);
        if (step.inCall) {
            // This read makes the process take in the data before they change. Without it the
            // change would come before the first read, and a kept value could not be told from a
            // fresh one.
            read();
            ASSERT_EQ(step.change(), 0) << step.what;
        }
        EXPECT_EQ(read(), step.expected) << step.what;
        SysCallLeave(&scope);
    }
}

// Within an entry point's call the printer's data are read from what the process keeps of them;
// another program's change (reg.exe on the spooler's key of the printer, where the spooler keeps
// them) and the driver's own writes are seen by the next call, a value deleted is gone.
TEST_F(RegPrinter, KeptDataFollowAnotherProgramAndOwnWrites)
{
    NovxPrinter p(kCorePrinter);
    ASSERT_NE(p.handle, nullptr);
    DWORD one = 1;
    ASSERT_EQ(RegSetPrinterDataTyped(p.handle, &one, 4, REG_DWORD, L"CoreShared"), 1);
    // The tail shared by the add and delete commands. The quotes hold the key together if the
    // printer's name has spaces, and /f keeps reg.exe from waiting for a confirmation.
    const std::wstring key = std::wstring(L"\"HKLM\\System\\CurrentControlSet\\Control\\Print\\Printers\\") +
                             kCorePrinter + L"\\PrinterDriverData\" /v CoreShared /f";
    // reg.exe writes from a process of its own, so the change does not pass through this process's
    // wrappers. The child's result is handed on, with 0 for done as KeptStep wants it.
    auto childSets = [&](int value) {
        return CoreRunChild(L"reg.exe add " + key + L" /t REG_DWORD /d " + std::to_wstring(value));
    };
    // The value as the driver reads it (0: none).
    auto read = [&]() {
        DWORD value = 0;
        // A failed read counts as 0, which is how the deleted value shows, so the steps store only
        // numbers other than 0.
        return RegGetPrinterData(p.handle, &value, sizeof value, L"CoreShared") ? value : 0;
    };
    // Traced: 1 is stored; a child sets 2 during a call, which still reads 1, and the next call
    // reads 2. The driver's own 3 is seen within the same call and in the next one. Deleting gives
    // 0, and adding the value again gives 5.
    CheckKeptSteps({
        {"as stored", [] { return 0; }, false, 1},
        {"a call reads one view of the data", [&] { return childSets(2); }, true, 1},
        {"another program's value", [] { return 0; }, false, 2},
        {"the driver's own write",
         [&] {
             DWORD three = 3;
             // The wrapper answers 1 for success while a step wants 0, so the answer is turned
             // round.
             return RegSetPrinterDataTyped(p.handle, &three, 4, REG_DWORD, L"CoreShared") == 1 ? 0 : 1;
         },
         true, 3},
        {"the driver's own write, next call", [] { return 0; }, false, 3},
        {"deleted by another program", [&] { return CoreRunChild(L"reg.exe delete " + key); }, false, 0},
        {"added again by another program", [&] { return childSets(5); }, false, 5},
    }, p.handle, read);
    EXPECT_EQ(read(), 5u) << "outside a call";
    CoreClearPrinterValue(p.handle, L"CoreShared");
}

// Within an entry point's call the values under the maker's key are read from what the process
// keeps of them; another program's change (reg.exe), the driver's own writes, a deleted key and
// the maker's key made anew after it was missing are seen by the next call.
TEST(RegMachine, KeptValuesFollowAnotherProgramAndOwnWrites)
{
    const std::wstring maker = L"HKLM\\Software\\NESTA";
    const std::wstring saved = NovxOutputDir() + L"\\core_maker_key.reg";
    // The whole key is deleted further down, so it is saved first, and the test ends here with
    // nothing deleted if the export fails. The option /y lets the export replace a file left by an
    // earlier run.
    ASSERT_EQ(CoreRunChild(L"reg.exe export " + maker + L" \"" + saved + L"\" /y"), 0);
    // The registry functions take the path below the root key they are given, while reg.exe needs
    // the root in the text, so the same key is spelled in two ways.
    const wchar_t *binding = L"Software\\NESTA\\Plenvix\\Zettora";
    // Ends in /d and a space because the number is appended directly.
    const std::wstring value = L"\"" + maker + L"\\Plenvix\\Zettora\" /v INSTALL_COUNT /t REG_DWORD /f /d ";
    auto childSets = [&](int count) { return CoreRunChild(L"reg.exe add " + value + std::to_wstring(count)); };
    // This check tells only a count of 0 or none from a higher one. Each change in the steps
    // therefore crosses that border; going from 3 to 2 would prove nothing.
    auto installed = [] { return RegIsCompanionInstalled(REG_COMPANION_BINDING, NULL); };
    // The result is not checked, since the key may well be absent. What matters is that the first
    // step finds no count.
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, binding);
    // An open handle to a deleted registry key does not lead to a key made later under the same
    // name. The last steps therefore delete the maker's key and make it anew, which succeeds only
    // if the process opens it again. No printer is involved, so the handle passed is NULL.
    CheckKeptSteps({
        {"none installed", [] { return 0; }, false, 0},
        {"a call reads one view of the values", [&] { return childSets(3); }, true, 0},
        {"another program's value", [] { return 0; }, false, 1},
        {"the driver's own write",
         [&] {
             DWORD none = 0;
             return RegWriteMachineValue(binding, L"INSTALL_COUNT", &none, 4, REG_DWORD) == 1 ? 0 : 1;
         },
         true, 0},
        {"another program's value again", [&] { return childSets(2); }, false, 1},
        {"the key deleted by another program",
         [&] { return CoreRunChild(L"reg.exe delete \"" + maker + L"\\Plenvix\" /f"); }, false, 0},
        {"added again by another program", [&] { return childSets(4); }, false, 1},
        {"the maker's key deleted by another program",
         [&] { return CoreRunChild(L"reg.exe delete " + maker + L" /f"); }, false, 0},
        {"the maker's key made anew by another program", [&] { return childSets(5); }, false, 1},
    }, NULL, [&] { return (DWORD)installed(); });
    EXPECT_EQ(installed(), 1) << "outside a call";
    // An import merges into what is there, so the test's key is removed first; otherwise its
    // INSTALL_COUNT could outlive the test.
    CoreRunChild(L"reg.exe delete " + maker + L" /f");
    EXPECT_EQ(CoreRunChild(L"reg.exe import \"" + saved + L"\""), 0);
}

TEST_F(RegPrinter, SetUpValuesAreTerminatedStrings)
{
    NovxPrinter p(kCorePrinter);
    CoreLightContext c(p.handle);
    ASSERT_NE(c.ctx, nullptr);
    ASSERT_EQ(RegWriteDriverFileNames(p.handle, c.ctx), 1);
    DWORD type = 0;
    // Stored with the NUL, so every reader gets a terminated string.
    EXPECT_EQ(StoredSize(p.handle, L"SPLUserModePrinterDriver", &type), (wcslen(L"NQ48C124.DLL") + 1) * 2);
    EXPECT_EQ(type, (DWORD)REG_SZ);
    EXPECT_EQ(StoredSize(p.handle, L"DriverIniFileName", &type), (wcslen(L"NQ48E170.ini") + 1) * 2);
    // Reads are limited to 520 bytes, which is 260 characters, so the last of the 261 stays zero
    // and ends the string even when a value fills the rest.
    wchar_t name[261] = {};
    ASSERT_EQ(RegGetPrinterData(p.handle, name, 520, L"DriverGRFileName"), 1);
    EXPECT_STREQ(name, L"novxgr.dll");
    // The driver INI has no "DriversFileName" section: the empty name, two bytes.
    EXPECT_EQ(StoredSize(p.handle, L"DriverEDFileName", &type), 2u);

    ASSERT_EQ(RegWritePrinterNameData(p.handle), 1);
    wchar_t stored[261] = {};
    ASSERT_EQ(RegReadStoredPrinterName(p.handle, stored), 1);
    EXPECT_STREQ(stored, kCorePrinter);
    EXPECT_EQ(RegReadStoredPrinterName(p.handle, NULL), 0);
    // Emptied so that the name found afterwards must come from the stored data and not from what
    // the context held already.
    c.ctx->work->printerName[0] = 0;
    ASSERT_EQ(RegReadPrinterNameData(p.handle, NULL, c.ctx), 1);
    EXPECT_STREQ(c.ctx->work->printerName, kCorePrinter);
    ASSERT_EQ(RegWriteDriverNameData(p.handle), 1);
    ASSERT_EQ(RegGetPrinterData(p.handle, name, 520, L"DriverName"), 1);
    EXPECT_STREQ(name, kNovxTestDriver);

    // The log carries the base name of the file in DriverGRFileName above, novxgr, with the
    // extension log.
    ASSERT_EQ(RegWriteLogFileName(1, c.ctx), 1);
    ASSERT_EQ(RegGetPrinterData(p.handle, name, 520, L"LogFileName"), 1);
    EXPECT_STREQ(name, L"novxgr.log");
    EXPECT_EQ(RegWriteHelpFileName(c.ctx), 0); // the test driver names no help file
    wchar_t help[64] = {};
    // The refused write stored no name, so the read finds none and answers 0 too.
    EXPECT_EQ(RegReadHelpFileName(help, 0, c.ctx), 0);
}

TEST(RegMachine, LogDefaultsCompanionsAndSaveDeviceSetup)
{
    const wchar_t *log = REG_PRINTLOG_KEY;
    // Begins without the key, so that values left on the machine cannot stand in for the defaults.
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, log);
    // An empty directory counts as not set and is replaced by the default, while a size that is
    // present stays. The empty string is still written with its NUL, two bytes.
    const wchar_t empty[] = L"";
    ASSERT_EQ(RegWriteMachineValue(log, L"LogFileDirectory", empty, sizeof empty, REG_SZ), 1);
    DWORD size = 10;
    ASSERT_EQ(RegWriteMachineValue(log, L"MaxLogFileSize", &size, 4, REG_DWORD), 1);
    ASSERT_EQ(RegEnsureLogDefaults(NULL), 1);
    wchar_t dir[261] = {};
    ASSERT_EQ(RegReadMachineValue(log, L"LogFileDirectory", dir, 520), 1);
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    EXPECT_EQ(std::wstring(dir), std::wstring(windows) + L"\\temp\\PrintLog");
    DWORD back = 0;
    ASSERT_EQ(RegReadMachineValue(log, L"MaxLogFileSize", &back, 4), 1);
    EXPECT_EQ(back, 10u); // present: left alone
    // With the key gone the second round has to create it, and the size now gets its default of 64
    // where the 10 was kept before.
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, log);
    ASSERT_EQ(RegEnsureLogDefaults(NULL), 1);
    ASSERT_EQ(RegReadMachineValue(log, L"MaxLogFileSize", &back, 4), 1);
    EXPECT_EQ(back, 64u);
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, log);

    EXPECT_EQ(RegIsCompanionInstalled(4, NULL), 0);
    const wchar_t *binding = L"Software\\NESTA\\Plenvix\\Zettora";
    // The value's presence is not enough: a count of 0 means not installed and 3 means installed.
    // The preview companion still gives 0, so one companion's count does not speak for the other.
    DWORD count = 0;
    ASSERT_EQ(RegWriteMachineValue(binding, L"INSTALL_COUNT", &count, 4, REG_DWORD), 1);
    EXPECT_EQ(RegIsCompanionInstalled(REG_COMPANION_BINDING, NULL), 0);
    count = 3;
    ASSERT_EQ(RegWriteMachineValue(binding, L"INSTALL_COUNT", &count, 4, REG_DWORD), 1);
    EXPECT_EQ(RegIsCompanionInstalled(REG_COMPANION_BINDING, NULL), 1);
    EXPECT_EQ(RegIsCompanionInstalled(REG_COMPANION_PREVIEW, NULL), 0);
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, binding);

    // The text 1 must not switch the setting on; it takes the number 1 as a REG_DWORD. The second
    // write replaces both the data and the type under the same name.
    const wchar_t one[] = L"1";
    ASSERT_EQ(RegWriteMachineValue(REG_CUSTOM_SETUP_KEY, L"SaveDeviceSetup", one, sizeof one, REG_SZ), 1);
    EXPECT_EQ(RegIsSaveDeviceSetup(NULL), 0);
    DWORD on = 1;
    ASSERT_EQ(RegWriteMachineValue(REG_CUSTOM_SETUP_KEY, L"SaveDeviceSetup", &on, 4, REG_DWORD), 1);
    EXPECT_EQ(RegIsSaveDeviceSetup(NULL), 1);
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, REG_CUSTOM_SETUP_KEY);

    const wchar_t text[] = L"core";
    // Sizes are in bytes on both sides: the text takes (4 + 1) * 2 = 10, and the buffer below
    // offers 32.
    ASSERT_EQ(RegWriteDriverKeyString(L"CoreTestValue", text, sizeof text), 1);
    wchar_t read[16] = {};
    ASSERT_EQ(RegReadDriverKeyValue(L"CoreTestValue", read, sizeof read), 1);
    EXPECT_STREQ(read, L"core");
    HKEY key;
    // Only the test's own value is removed, since the driver's key may hold others, whereas the
    // keys used above are deleted whole. KEY_SET_VALUE is the right that deleting a value needs.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, REG_DRIVER_KEY, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        RegDeleteValueW(key, L"CoreTestValue");
        RegCloseKey(key);
    }
}
