// A document printed into a job stream: the block sequence of a job, the output bindings
// (spooler job, spool plug-in, filter DLL) and their failures.
#include "gr_test_support.h"
#include "plg.h"
#include "gr_ddi.h"
#include "gr_job.h"
#include "novx_engine.h"
#include "novx_queue_test.h"
#include "ctx.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "val_conditions.h"
#include "val_condition_data.h"
#include <gtest/gtest.h>
#include <map>
#include <string.h>

// The job file of a printed document, split into blocks.
static std::vector<JobBlock> PrintJob(int pages, const wchar_t *file, const wchar_t *docName = L"Report \"Q3\"",
                                      const DEVMODEW *devmode = NULL)
{
    // An empty vector stands for a device that would not open, so callers check the size before
    // they index. The checks are EXPECT because ASSERT can only be used in a function that returns
    // void.
    std::vector<JobBlock> blocks;
    // One test may print several jobs to the same path. Without the delete, a shorter job would
    // leave the tail of the longer one behind it, and the split into whole blocks would go wrong.
    DeleteFileW(file);
    NovxEngDevice *dev = NovxEngOpen(kNovxTestPrinter, devmode);
    EXPECT_TRUE(dev) << GetLastError();
    if (!dev)
        return blocks;
    EXPECT_TRUE(NovxEngStartDoc(dev, docName, file));
    for (int i = 0; i < pages; i++) {
        EXPECT_TRUE(NovxEngStartPage(dev));
        EXPECT_TRUE(NovxEngEndPage(dev));
    }
    EXPECT_TRUE(NovxEngEndDoc(dev));
    NovxEngClose(dev);
    std::vector<uint8_t> bytes = ReadWholeFile(file);
    EXPECT_TRUE(SplitBlocks(bytes, &blocks)) << "the job is a sequence of whole blocks";
    return blocks;
}

// The folder of the installed graphics DLL, where the model's spool plug-in is looked for.
static std::wstring DriverFileDir()
{
    // The first call passes no buffer and only learns the size. The buffer gets at least one byte,
    // so that a size of zero still gives a valid pointer and the second call fails in the ordinary
    // way, which returns an empty folder.
    NovxPrinter printer;
    DWORD needed = 0;
    GetPrinterDriverW(printer.handle, NULL, 2, NULL, 0, &needed);
    std::vector<BYTE> info(needed ? needed : 1);
    if (!GetPrinterDriverW(printer.handle, NULL, 2, info.data(), needed, &needed))
        return std::wstring();
    std::wstring path = ((DRIVER_INFO_2W *)info.data())->pDriverPath;
    // Cuts at the last backslash and leaves it out, so callers add their own: C:\drv\x.dll gives
    // C:\drv.
    return path.substr(0, path.rfind(L'\\'));
}

// Fixture for the tests that print to a file. Which output a job takes depends on what lies on
// disk: a DLL at the plugin path binds the job to it, no DLL there leaves it to the spooler. SetUp
// therefore starts every test without one, and a test that wants one calls InstallPlugin before it
// opens its device.
struct JobTest : NovxQueueTest {
    std::wstring file, log, plugin;
    void SetUp() override
    {
        NovxQueueTest::SetUp();
        file = NovxOutputDir() + L"\\job.bin";
        log = NovxOutputDir() + L"\\spl.log";
        plugin = DriverFileDir() + L"\\NQ48C124.DLL";
        // Wine's spooler writes a job into an existing file without cutting it: start afresh.
        DeleteFileW(file.c_str());
        DeleteFileW(log.c_str());
        // A plug-in left by a run that broke off would take over the jobs of tests that expect the
        // spooler.
        DeleteFileW(plugin.c_str());
        // The stub DLLs run in this process and find their log through the variable, so it has to
        // be set before a job starts.
        SetEnvironmentVariableW(L"NOVX_SPL_LOG", log.c_str());
    }
    // Cleans up what a test may leave behind when an ASSERT ends it early, including the filter
    // failure switch, which would otherwise break later filter tests.
    void TearDown() override
    {
        DeleteFileW(plugin.c_str());
        SetEnvironmentVariableW(L"NOVX_SPL_LOG", NULL);
        SetEnvironmentVariableW(L"NOVX_FILTER_FAIL_ENDPAGE", NULL);
        NovxQueueTest::TearDown();
    }
    void InstallPlugin(const wchar_t *stub)
    {
        // A failed ASSERT here returns from this helper only; the test that called it runs on,
        // already marked as failed.
        ASSERT_TRUE(CopyFileW((NovxBinDir() + L"\\" + stub).c_str(), plugin.c_str(), FALSE));
    }
    std::string Log()
    {
        std::vector<uint8_t> b = ReadWholeFile(log);
        return std::string(b.begin(), b.end());
    }
};

TEST_F(JobTest, ADocumentBecomesTheBlocksOfAJob)
{
    std::vector<JobBlock> blocks = PrintJob(2, file.c_str());
    ASSERT_GE(blocks.size(), 6u);
    // Job header, job name, (notification), then per page: header, marker, records, trailer.
    std::string types = BlockTypes(blocks);
    std::string page = "F4 F0 F5 F1";
    // The notification line is a third F3 block that may or may not be there, so both sequences
    // are accepted. Two pages show that the group of four blocks repeats without a second job
    // header.
    EXPECT_TRUE(types == "F3 F3 " + page + " " + page || types == "F3 F3 F3 " + page + " " + page) << types;
    // A search backwards from position 0 can match only at the start, so a result of 0 means
    // "begins with".
    EXPECT_EQ(PayloadText(blocks[0]).rfind("\x1b%-12345X@PJL\r\n", 0), 0u);
    // The name passed in holds double quotes. PJL puts the name itself between double quotes, so
    // those inside it have to arrive as single ones or the string would end early.
    EXPECT_EQ(PayloadText(blocks[1]), "@PJL SET JOBNAME = \"Report 'Q3'\"\r\n");
    size_t first = types.size() > 35 ? 3 : 2;
    // The PCL command that moves the cursor to 0, 0, the origin of the page.
    EXPECT_EQ(PayloadText(blocks[first]), "\x1b*p0x0Y");
    EXPECT_EQ(blocks[first + 1].payload.size(), 0u);
    const std::vector<uint8_t> &records = blocks[first + 2].payload;
    ASSERT_EQ(records.size(), 20u);
    EXPECT_EQ(RecordOpcodes(records), (std::vector<uint8_t>{0x60, 0x61}));
    // The value is stored low byte first: 0x58 and 0x02 give 88 + 512 = 600.
    EXPECT_EQ(records[12] | records[13] << 8, 600) << "the job's resolution";
    // A form feed, which ejects the page.
    EXPECT_EQ(PayloadText(blocks[first + 3]), "\x0c");
    if (first == 3) {
        EXPECT_EQ(PayloadText(blocks[2]).rfind("@PJL COMMENT NOTIFICATION = \"0x0", 0), 0u);
    }
}

TEST_F(JobTest, TheSpoolPluginReceivesTheJob)
{
    InstallPlugin(L"splstub.dll");
    std::vector<JobBlock> blocks = PrintJob(1, file.c_str());
    std::vector<JobBlock> plain = blocks;
    ASSERT_GE(blocks.size(), 5u);
    std::string calls = Log();
    // StartDocEx has to be the very first line of the log: the plug-in sees no call before it.
    EXPECT_EQ(calls.rfind("StartDocEx ", 0), 0u) << calls;
    EXPECT_NE(calls.find("StartPage 0\n"), std::string::npos);
    EXPECT_NE(calls.find("Write "), std::string::npos);
    // The end of the page comes before the page's records and trailer are written.
    size_t endPage = calls.find("EndPage 0\n");
    ASSERT_NE(endPage, std::string::npos);
    EXPECT_NE(calls.find("Write ", endPage), std::string::npos);
    // Both lines are searched as one string, so a late write between the end of the document and
    // the close would fail the test.
    EXPECT_NE(calls.find("EndDoc 0\nClose 0\n"), std::string::npos) << calls;
}

TEST_F(JobTest, APluginThatCannotWriteFailsTheJob)
{
    InstallPlugin(L"splnowrite.dll");
    NovxEngDevice *dev = NovxEngOpen(kNovxTestPrinter, NULL);
    ASSERT_TRUE(dev);
    // The failure has to show when the document starts, before the application has drawn a page.
    // No document is open after it, so the device is closed without NovxEngEndDoc.
    EXPECT_FALSE(NovxEngStartDoc(dev, L"nothing", file.c_str()));
    NovxEngClose(dev);
}

TEST_F(JobTest, PageHooksKeepTheirOrder)
{
    NovxEngDevice *dev = NovxEngOpen(kNovxTestPrinter, NULL);
    ASSERT_TRUE(dev);
    ASSERT_TRUE(NovxEngStartDoc(dev, L"order", file.c_str()));
    // This is the driver's own state, read in place. It belongs to the device, so every look at it
    // comes before NovxEngClose, and this test and the driver must agree on the layout of
    // PdevState.
    PdevState *pdev = (PdevState *)NovxEngGetPdev(dev);
    EXPECT_TRUE(pdev->jobFlags & GR_JOB_DOC_OPEN);
    // DrvStartPage twice for one page: the page's blocks once.
    ASSERT_TRUE(NovxEngStartPage(dev));
    ASSERT_TRUE(NovxEngStartPage(dev));
    // The second start finds the page already open, so it neither counts a page nor writes a
    // header again.
    EXPECT_EQ(pdev->pageCount, 1);
    ASSERT_TRUE(NovxEngEndPage(dev));
    // DrvSendPage without DrvStartPage still counts a page and writes its end.
    ASSERT_TRUE(NovxEngEndPage(dev));
    // The end without a start raised the count from 1 to 2.
    EXPECT_EQ(pdev->pageCount, 2);
    ASSERT_TRUE(NovxEngEndDoc(dev));
    EXPECT_FALSE(pdev->jobFlags & GR_JOB_DOC_OPEN);
    // The end of the document releases the job name and clears the pointer, so the next document
    // on this device does not meet the old one.
    EXPECT_EQ(pdev->jobName, nullptr);
    NovxEngClose(dev);
    std::vector<JobBlock> blocks;
    ASSERT_TRUE(SplitBlocks(ReadWholeFile(file), &blocks));
    std::string types = BlockTypes(blocks);
    // Six codes of two characters and five blanks make 17. Comparing only the tail leaves out the
    // job header blocks, whose number can differ. Page one has all four blocks, page two only
    // records and trailer.
    EXPECT_EQ(types.substr(types.size() - 17), "F4 F0 F5 F1 F5 F1") << types;
    // The last block but one holds the records of page two. 0x61 stands alone there; a page that
    // was started properly has 0x60 before it.
    EXPECT_EQ(RecordOpcodes(blocks[blocks.size() - 2].payload), (std::vector<uint8_t>{0x61}));
}

TEST_F(JobTest, AWriteErrorFailsTheNextPage)
{
    NovxEngDevice *dev = NovxEngOpen(kNovxTestPrinter, NULL);
    ASSERT_TRUE(dev);
    ASSERT_TRUE(NovxEngStartDoc(dev, L"broken", file.c_str()));
    PdevState *pdev = (PdevState *)NovxEngGetPdev(dev);
    ASSERT_TRUE(NovxEngStartPage(dev));
    ASSERT_TRUE(NovxEngEndPage(dev));
    // The flag is set by hand in place of a real write failure. A whole page has gone through
    // before it, so the refusal that follows can come only from the flag.
    pdev->jobFlags |= GR_JOB_WRITE_ERROR;
    EXPECT_FALSE(NovxEngStartPage(dev));
    // Only tidies up, so the result is not checked.
    NovxEngEndDoc(dev);
    NovxEngClose(dev);
}

TEST(FilterChain, FiltersThenThePluginThenNull)
{
    // Arrays, because the path member of a record is not const and a string literal cannot be
    // given to it.
    char a[] = "C:\\f\\one.dll", c[] = "C:\\f\\three.dll";
    // The middle record has no path. It must be skipped without leaving a gap, since a null in the
    // chain marks its end.
    PluginRecord one = {nullptr, nullptr, a, 0, 0}, two = {}, three = {nullptr, nullptr, c, 1, 0};
    PluginRecord *records[3] = {&one, &two, &three};
    PluginList list = {3, records};
    FilterChain *chain = GrJobBuildFilterChain(&list, "C:\\drv\\NQ48C124.DLL");
    ASSERT_TRUE(chain);
    // Two of the three records have a path. One more place is for the plug-in and one for the
    // closing null: 2 + 2 = 4.
    EXPECT_EQ(chain->count, 4u) << "entries with a path + 2";
    EXPECT_STREQ(chain->strings[0], a);
    EXPECT_STREQ(chain->strings[1], c);
    EXPECT_STREQ(chain->strings[2], "C:\\drv\\NQ48C124.DLL");
    EXPECT_EQ(chain->strings[3], nullptr);
    PdevState holder = {};
    // GrJobFreeFilters finds the chain through a device state, so an otherwise empty one carries
    // it there. The pointer is cleared afterwards, so nothing is left that could be freed twice.
    holder.filterChain = chain;
    GrJobFreeFilters(&holder);
    EXPECT_EQ(holder.filterChain, nullptr);
    // Without a filter list there is no chain at all, even when a plug-in path is given.
    EXPECT_EQ(GrJobBuildFilterChain(NULL, "x"), nullptr);
}

// Runs the driver code linked into the test program instead of the installed DLL, with one filter
// registered. A test calls OpenWithFilter, prints, and calls Close before it reads the job file.
struct FilterJobTest : JobTest {
    NovxEngDevice *dev = nullptr;
    // A device of the linked graphics code with one filter DLL registered for the machine while
    // the device is made (the filter list is read at DrvEnablePDEV).
    void OpenWithFilter(const std::wstring &filterPath)
    {
        // Two bytes for each character, because the path is converted to the ANSI code page, where
        // a character can take two.
        char path8[MAX_PATH * 2];
        WideCharToMultiByte(CP_ACP, 0, filterPath.c_str(), -1, path8, sizeof path8, NULL, NULL);
        HKEY key = NULL;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kFilterKey, 0, NULL, 0, KEY_WRITE, NULL, &key, NULL),
                  ERROR_SUCCESS);
        // The size of a REG_SZ value counts the closing zero, hence the + 1.
        RegSetValueExA(key, "InstallPath", 0, REG_SZ, (const BYTE *)path8, (DWORD)strlen(path8) + 1);
        RegCloseKey(key);
        // The linked code is not loaded as a DLL, so it is told that its module is the test
        // program. This has to come before the device is opened.
        GrSetModule(GetModuleHandleW(NULL));
        dev = NovxEngOpenWith(kNovxTestPrinter, NULL, TestEnableDriver);
        // Removed before the check on dev, so that a failed open does not leave the filter
        // registered for the whole machine. The device has its list by now and no longer needs the
        // key.
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kFilterKey);
        ASSERT_TRUE(dev);
        PdevState *pdev = (PdevState *)NovxEngGetPdev(dev);
        ASSERT_TRUE(pdev->filterList);
        EXPECT_EQ(pdev->filterList->count, 1u);
        // 1 means that filters are to be used. It is settled only when the document starts: a
        // filter that cannot be loaded turns it back to 0.
        EXPECT_EQ(pdev->filterMode, 1u);
    }
    static constexpr const char *kFilterKey = PLG_REGISTRY_KEY "\\iNOVXFilter\\novx-test-filter";
    // The job file is complete once the printer handle is closed.
    void Close()
    {
        NovxEngClose(dev);
        // TearDown calls Close again after a test has done so; the null keeps the device from
        // being closed twice.
        dev = nullptr;
    }
    void TearDown() override
    {
        // The device goes first, because a test that ended early may still hold it open while the
        // base class deletes files and puts the queue away.
        Close();
        JobTest::TearDown();
    }
};

TEST_F(FilterJobTest, TheFirstFilterGetsTheChainAndTheJob)
{
    OpenWithFilter(NovxBinDir() + L"\\filterstub.dll");
    ASSERT_TRUE(NovxEngStartDoc(dev, L"filtered", file.c_str()));
    PdevState *pdev = (PdevState *)NovxEngGetPdev(dev);
    EXPECT_EQ(pdev->filterMode, 1u);
    ASSERT_TRUE(NovxEngStartPage(dev));
    ASSERT_TRUE(NovxEngEndPage(dev));
    ASSERT_TRUE(NovxEngEndDoc(dev));
    // The filter is let go with the document, not with the device, so this is checked while the
    // device is still open.
    EXPECT_EQ(pdev->filterInterface, nullptr);
    Close();
    // The chain names the plug-in although SetUp deleted its file: the path is passed on whether
    // or not a DLL is there.
    EXPECT_EQ(Log(), "Chain filterstub.dll\nChain NQ48C124.DLL\nStartDoc \nStartPage \nEndPage \nEndDoc \n"
                     "Close \nDispose \n");
    std::vector<JobBlock> blocks;
    ASSERT_TRUE(SplitBlocks(ReadWholeFile(file), &blocks));
    std::string types = BlockTypes(blocks);
    // Four codes and three blanks make 11 characters.
    EXPECT_EQ(types.substr(types.size() - 11), "F4 F0 F5 F1") << types;
}

TEST_F(FilterJobTest, AFailedEndPageClosesThePage)
{
    OpenWithFilter(NovxBinDir() + L"\\filterstub.dll");
    ASSERT_TRUE(NovxEngStartDoc(dev, L"filtered", file.c_str()));
    ASSERT_TRUE(NovxEngStartPage(dev));
    // Set only after the page has started, so that the end of the page is the one call that fails.
    SetEnvironmentVariableW(L"NOVX_FILTER_FAIL_ENDPAGE", L"1");
    EXPECT_FALSE(NovxEngEndPage(dev));
    PdevState *pdev = (PdevState *)NovxEngGetPdev(dev);
    // A start on an open page writes nothing new, so a page left open after the failure would
    // swallow the next one.
    EXPECT_FALSE(pdev->jobFlags & GR_JOB_PAGE_OPEN);
    SetEnvironmentVariableW(L"NOVX_FILTER_FAIL_ENDPAGE", NULL);
    ASSERT_TRUE(NovxEngStartPage(dev));
    ASSERT_TRUE(NovxEngEndPage(dev));
    ASSERT_TRUE(NovxEngEndDoc(dev));
    Close();
    std::vector<JobBlock> blocks;
    ASSERT_TRUE(SplitBlocks(ReadWholeFile(file), &blocks));
    // The records of all F5 blocks are joined, so anything left of the failed page shows up,
    // whether it went out in a block of its own or at the front of the second page's.
    std::vector<uint8_t> records;
    for (const JobBlock &b : blocks)
        if (b.type == 0xF5)
            records.insert(records.end(), b.payload.begin(), b.payload.end());
    EXPECT_EQ(RecordOpcodes(records), (std::vector<uint8_t>{0x60, 0x61}))
        << "only the second page's records: the failed page's never merge into it";
}

TEST_F(FilterJobTest, AMissingFilterSendsTheJobPastIt)
{
    OpenWithFilter(NovxBinDir() + L"\\no-such-filter.dll");
    ASSERT_TRUE(NovxEngStartDoc(dev, L"unfiltered", file.c_str()));
    PdevState *pdev = (PdevState *)NovxEngGetPdev(dev);
    // OpenWithFilter saw 1 here. The start of the document could not load the filter, dropped the
    // chain and still succeeded.
    EXPECT_EQ(pdev->filterMode, 0u);
    EXPECT_EQ(pdev->filterChain, nullptr);
    ASSERT_TRUE(NovxEngStartPage(dev));
    ASSERT_TRUE(NovxEngEndPage(dev));
    ASSERT_TRUE(NovxEngEndDoc(dev));
    Close();
    std::vector<JobBlock> blocks;
    ASSERT_TRUE(SplitBlocks(ReadWholeFile(file), &blocks));
    EXPECT_GE(blocks.size(), 5u);
}

// A job of the linked graphics code with items set as a device mode would set them.
static std::vector<JobBlock> PrintWithItems(const std::map<uint16_t, uint32_t> &items, const std::wstring &file,
                                            int pages)
{
    std::vector<JobBlock> blocks;
    GrSetModule(GetModuleHandleW(NULL));
    // The overrides are shared by all devices and take effect while one is opened. They are
    // emptied straight afterwards, before the check on dev, so they cannot reach the device of a
    // later test.
    TestSetItemOverrides(items);
    NovxEngDevice *dev = NovxEngOpenWith(kNovxTestPrinter, NULL, TestEnableDriver);
    TestSetItemOverrides({});
    EXPECT_TRUE(dev);
    if (!dev)
        return blocks;
    EXPECT_TRUE(NovxEngStartDoc(dev, L"items", file.c_str()));
    for (int i = 0; i < pages; i++) {
        EXPECT_TRUE(NovxEngStartPage(dev));
        EXPECT_TRUE(NovxEngEndPage(dev));
    }
    EXPECT_TRUE(NovxEngEndDoc(dev));
    NovxEngClose(dev);
    EXPECT_TRUE(SplitBlocks(ReadWholeFile(file), &blocks));
    return blocks;
}

TEST_F(JobTest, NotificationLineAndPreviewDeviceMode)
{
    std::vector<JobBlock> blocks = PrintWithItems(
        {{ITEM_ndmSupportFunc2SelectJobComplete, 1}, {ITEM_ndmSupportFunc2SelectJobErr, 0},
         {ITEM_ndmFunc2SelectJobComplete, 1}, {ITEM_ndmFunc2SelectJobErr, 1}, {ITEM_ndmFrontFunc, 0x100},
         {ITEM_ndmAPIUseFlag, 0}, {ITEM_ndmPreviewPrint, 1}, {ITEM_ndmGAInstalled, 1}},
        file, 1);
    // The shipped model describes neither notice item, so no notification line is written.
    ASSERT_EQ(BlockTypes(blocks), "F3 F3 F7 F4 F0 F5 F1");
    // The public part is the 220 bytes checked below; the other 1016 are the driver's own data.
    EXPECT_EQ(blocks[2].payload.size(), 1236u) << "the device mode of a preview job";
    const DEVMODEW *dm = (const DEVMODEW *)blocks[2].payload.data();
    EXPECT_EQ(dm->dmSize, 220);
}

// The device mode of a preview job leaves the printer with the job: the passwords set for the
// job are blanked in that copy (and only there).
TEST_F(JobTest, PreviewDeviceModeCarriesNoPasswords)
{
    // The same four items as in the test above, which together make the job a preview job with an
    // F7 block.
    TestSetItemOverrides({{ITEM_ndmFrontFunc, 0x100}, {ITEM_ndmAPIUseFlag, 0}, {ITEM_ndmPreviewPrint, 1},
                          {ITEM_ndmGAInstalled, 1}});
    NovxEngDevice *dev = NovxEngOpenWith(kNovxTestPrinter, NULL, TestEnableDriver);
    TestSetItemOverrides({});
    ASSERT_TRUE(dev);
    SURFOBJ *surface = NovxEngGetSurface(dev);
    // Lengths count the closing zero: 7 for six characters, 5 for four. The strings are set before
    // the document starts because the device mode goes out ahead of the first page.
    ASSERT_EQ(DrvEscape(surface, 113, 7, (PVOID) "s3cret", 0, NULL), 1u);
    ASSERT_EQ(DrvEscape(surface, 118, 7, (PVOID) "st0red", 0, NULL), 1u);
    ASSERT_EQ(DrvEscape(surface, 111, 5, (PVOID) "4711", 0, NULL), 1u);
    EXPECT_TRUE(NovxEngStartDoc(dev, L"secret", file.c_str()));
    EXPECT_TRUE(NovxEngStartPage(dev));
    EXPECT_TRUE(NovxEngEndPage(dev));
    PdevState *pdev = (PdevState *)NovxEngGetPdev(dev);
    // Looked up after a page has been printed, when the block has already been written: blanking
    // done in the settings themselves instead of the copy would show here.
    ItemRecord *rec = ItmFindRecord(pdev->context, ITEM_ndmJOBPassword);
    ASSERT_TRUE(rec);
    EXPECT_STREQ((const char *)ItmGetValuePtr(pdev->context, rec), "s3cret") << "the job keeps its password";
    EXPECT_TRUE(NovxEngEndDoc(dev));
    NovxEngClose(dev);
    std::vector<JobBlock> blocks;
    ASSERT_TRUE(SplitBlocks(ReadWholeFile(file), &blocks));
    const JobBlock *block = nullptr;
    for (const JobBlock &b : blocks)
        if (b.type == 0xF7)
            block = &b;
    ASSERT_TRUE(block) << BlockTypes(blocks);
    // A string made from the whole range keeps zero bytes, so the searches run through all of the
    // payload and do not stop at the first zero.
    std::string bytes(block->payload.begin(), block->payload.end());
    EXPECT_EQ(bytes.find("s3cret"), std::string::npos);
    EXPECT_EQ(bytes.find("st0red"), std::string::npos);
    // This also proves the two searches above: strings in this form can be found in the payload,
    // so a missing password really is missing.
    EXPECT_NE(bytes.find("4711"), std::string::npos) << "other job strings stay";
    EXPECT_EQ(((const DEVMODEW *)block->payload.data())->dmSize, 220);
}

TEST_F(JobTest, NotificationValueIsSupportedAndChosenNotices)
{
    DriverContext *ctx = CtxOpen(handle(), handle(), CTX_KIND_PDEV);
    ASSERT_TRUE(ctx);
    struct Case { uint32_t support1, support2, chosen1, chosen2; const char *value; };
    // Each notice is one bit, set when it is both supported and chosen: 1 for the first, 2 for the
    // second. Support 1, 1 with choice 0, 1 gives 0x02; support 0, 1 with choice 1, 0 gives 0x00,
    // and the line is still written.
    const Case cases[] = {{1, 0, 1, 1, "0x01"}, {1, 1, 1, 1, "0x03"}, {0, 1, 1, 0, "0x00"}, {1, 1, 0, 1, "0x02"}};
    for (const Case &c : cases) {
        // The context keeps its values from one case to the next, so all four items are set each
        // time.
        ItmSetRaw(ctx, ITEM_ndmSupportFunc2SelectJobComplete, c.support1);
        ItmSetRaw(ctx, ITEM_ndmSupportFunc2SelectJobErr, c.support2);
        ItmSetRaw(ctx, ITEM_ndmFunc2SelectJobComplete, c.chosen1);
        ItmSetRaw(ctx, ITEM_ndmFunc2SelectJobErr, c.chosen2);
        char line[64];
        uint32_t n = GrJobNotificationLine(ctx, line);
        // 29 characters up to and including the opening quote, 4 for the value, then quote, blank,
        // carriage return and line feed: 37.
        EXPECT_EQ(n, 37u);
        EXPECT_EQ(std::string(line, n), std::string("@PJL COMMENT NOTIFICATION = \"") + c.value + "\" \r\n");
    }
    CtxDestroy(ctx, CTX_RELEASE_DESTROY);
}

TEST_F(JobTest, APassThroughJobSendsNoBlocksForItsFirstPage)
{
    // Two pages are needed: with one, a driver that dropped the blocks of every page would pass as
    // well.
    std::vector<JobBlock> blocks = PrintWithItems({{ITEM_ndmZettora, 1}}, file, 2);
    std::string types = BlockTypes(blocks);
    // Job header and job name; page 1 has no page blocks; page 2 is whole.
    EXPECT_TRUE(types == "F3 F3 F4 F0 F5 F1" || types == "F3 F3 F3 F4 F0 F5 F1") << types;
}

// Jobs that follow each other closely reuse the graphics DLL's released context: each job still
// prints the settings of its own device mode, the fields it leaves out from the printer's own.
TEST_F(JobTest, BackToBackJobsPrintTheirOwnDeviceModes)
{
    std::vector<BYTE> def(1236, 0);
    ASSERT_EQ(DocumentPropertiesW(NULL, handle(), (LPWSTR)kNovxTestPrinter, (DEVMODEW *)def.data(), NULL,
                                  DM_OUT_BUFFER), IDOK);
    // The first copy names copies and orientation as its own choice. The second has its field mask
    // replaced, not added to, so it claims duplex alone, and the other two must come from the
    // printer's settings.
    std::vector<BYTE> chosen = def, sparse = def;
    DEVMODEW *c = (DEVMODEW *)chosen.data();
    c->dmFields |= DM_COPIES | DM_ORIENTATION;
    c->dmCopies = 3;
    c->dmOrientation = DMORIENT_LANDSCAPE;
    ((DEVMODEW *)sparse.data())->dmFields = DM_DUPLEX;
    // Gives the job header as text, or an empty string when nothing was printed, so that a failure
    // shows in the comparisons below.
    auto header = [&](const std::vector<BYTE> &dm) {
        std::vector<JobBlock> blocks = PrintJob(1, file.c_str(), L"Report", (const DEVMODEW *)dm.data());
        return blocks.empty() ? std::string() : PayloadText(blocks[0]);
    };
    // GDI keeps the graphics DLL loaded between the device contexts of a process.
    HMODULE held = LoadLibraryW((DriverFileDir() + L"\\novxgr.dll").c_str());
    // Without this reference the DLL could be unloaded after each job and take the released
    // context with it, and the test would no longer cover its reuse.
    ASSERT_TRUE(held);
    // Printed in this order: the sparse job stands between two equal ones, so settings that leak
    // from either kind of job into the next are noticed.
    std::string first = header(chosen), second = header(sparse), third = header(chosen);
    FreeLibrary(held);
    EXPECT_NE(first.find("@PJL SET COPIES = 3 \r\n"), std::string::npos) << first;
    EXPECT_NE(first.find("@PJL SET ORIENTATION=LANDSCAPE\r\n"), std::string::npos) << first;
    EXPECT_NE(second.find("@PJL SET COPIES = 1 \r\n"), std::string::npos) << second;
    EXPECT_NE(second.find("@PJL SET ORIENTATION=PORTRAIT\r\n"), std::string::npos) << second;
    // The whole header is compared, so a setting the middle job left behind is caught even where
    // no line above looks for it.
    EXPECT_EQ(third, first);
}

// The public duplex field an application sets chooses the binding the printer is told: 2 binds
// on the long edge, 3 on the short edge, whichever way the page lies.
TEST_F(JobTest, TheDuplexFieldChoosesTheBindingEdgeOfTheJob)
{
    struct { short duplex, orientation; const char *binding; } cases[] = {
        {DMDUP_VERTICAL, DMORIENT_PORTRAIT, "LONGEDGE"}, {DMDUP_HORIZONTAL, DMORIENT_PORTRAIT, "SHORTEDGE"},
        {DMDUP_VERTICAL, DMORIENT_LANDSCAPE, "LONGEDGE"}, {DMDUP_HORIZONTAL, DMORIENT_LANDSCAPE, "SHORTEDGE"}};
    for (auto &k : cases) {
        std::vector<BYTE> buffer(1236, 0);
        DEVMODEW *dm = (DEVMODEW *)buffer.data();
        ASSERT_EQ(DocumentPropertiesW(NULL, handle(), (LPWSTR)kNovxTestPrinter, dm, NULL, DM_OUT_BUFFER), IDOK);
        // The bits are added to those the printer returned, so its other fields stay valid.
        dm->dmFields |= DM_DUPLEX | DM_ORIENTATION;
        dm->dmDuplex = k.duplex;
        dm->dmOrientation = k.orientation;
        std::vector<JobBlock> blocks = PrintJob(1, file.c_str(), L"duplex", dm);
        ASSERT_FALSE(blocks.empty());
        std::string header = PayloadText(blocks[0]);
        std::string why = "dmDuplex " + std::to_string(k.duplex) + ", orientation " + std::to_string(k.orientation) + "\n" + header;
        EXPECT_NE(header.find("@PJL SET DUPLEX=ON\r\n"), std::string::npos) << why;
        EXPECT_NE(header.find(std::string("@PJL SET BINDING=") + k.binding + "\r\n"), std::string::npos) << why;
        EXPECT_EQ(header.find("@PJL SET BINDINGSIDE="), std::string::npos) << why;
        // The line was found above, so equal first and last positions mean that it is there
        // exactly once. BINDINGSIDE does not count, because the search includes the equals sign.
        EXPECT_EQ(header.find("@PJL SET BINDING="), header.rfind("@PJL SET BINDING=")) << why;
    }
}

// Pages per sheet reach the printer in the job header as its NUP and NUPENCLOSURE lines while
// N-up is on: one line each, the printer's word for the layout, the frame line as the switch
// says. One page per sheet, N-up switched off with a layout left in the item, a poster layout
// and an order the model does not offer (the printer has no word for it) send no NUP line.
TEST_F(JobTest, PagesPerSheetReachTheJobHeader)
{
    // The frame line depends on the switch alone: 0 gives OFF and 1 gives CHAINSTITCH, even for a
    // layout without a word. The NUP line also depends on the orientation (1 portrait, 2
    // landscape): type 1 upright and type 3 sideways both give 2IN1P1.
    struct Case {
        uint32_t on, type, frame, orientation, kind;
        const char *nup, *enclosure;   // null: no such line
    } cases[] = {
        {0, 0, 0, 1, 0, nullptr, nullptr},
        {1, 0, 0, 1, 0, nullptr, "OFF"},
        {0, 33, 1, 1, 2, nullptr, nullptr},
        {1, 1, 0, 1, 1, "2IN1P1", "OFF"},
        {1, 2, 1, 1, 1, "2IN1P2", "CHAINSTITCH"},
        {1, 3, 0, 2, 1, "2IN1P1", "OFF"},
        {1, 1, 1, 2, 1, "2IN1P1", "CHAINSTITCH"},
        {1, 33, 1, 1, 2, "4IN1P1", "CHAINSTITCH"},
        {1, 34, 0, 2, 2, "4IN1P3", "OFF"},
        {1, 35, 0, 1, 2, nullptr, "OFF"},
        {1, 32769, 0, 1, 9, nullptr, "OFF"},
    };
    for (const Case &k : cases) {
        std::vector<JobBlock> blocks =
            PrintWithItems({{ITEM_ndmFuncSelectNup, k.on}, {ITEM_ndmNUPType, k.type}, {ITEM_ndmNUPLine, k.frame},
                            {ITEM_dmOrientation, k.orientation}, {ITEM_ndmNUPPOSTKind, k.kind}},
                           file, 1);
        ASSERT_FALSE(blocks.empty());
        std::string header = PayloadText(blocks[0]);
        std::string why = "switch " + std::to_string(k.on) + ", type " + std::to_string(k.type) + ", frame " +
                          std::to_string(k.frame) + ", orientation " + std::to_string(k.orientation) + "\n" + header;
        // The equals sign belongs to the key, so the search for NUP cannot hit the NUPENCLOSURE
        // line.
        for (auto line : {std::make_pair("@PJL SET NUP=", k.nup), std::make_pair("@PJL SET NUPENCLOSURE=", k.enclosure)}) {
            size_t at = header.find(line.first);
            if (!line.second) {
                EXPECT_EQ(at, std::string::npos) << why;
                continue;
            }
            EXPECT_NE(header.find(std::string(line.first) + line.second + "\r\n"), std::string::npos) << why;
            EXPECT_EQ(at, header.rfind(line.first)) << "one line: " << why;
        }
    }
}

// The job header and the command constraint API speak the same words: a NUP or NUPENCLOSURE
// line the job sends for a layout or frame value is the word the PJL command table gives that
// value (the API writes its command base from the table).
TEST_F(JobTest, TheJobsNupLinesUseTheCommandTablesWords)
{
    const ConditionEntry *nup = ValFindConditionEntry(nullptr, ITEM_ndmNUPType, VAL_KIND_VALUES);
    const ConditionEntry *frame = ValFindConditionEntry(nullptr, ITEM_ndmNUPLine, VAL_KIND_VALUES);
    ASSERT_TRUE(nup && nup->values && frame && frame->values);
    // Returns what stands between the equals sign and the end of the line, or an empty string
    // without such a line. The 10 is the nine characters of "@PJL SET " plus the equals sign; for
    // NUP the word starts 13 characters in, and "@PJL SET NUP=2IN1P1" gives 2IN1P1.
    auto word = [](const std::string &header, const std::string &key) {
        size_t at = header.find("@PJL SET " + key + "=");
        if (at == std::string::npos)
            return std::string();
        at += key.size() + 10;
        return header.substr(at, header.find("\r\n", at) - at);
    };
    size_t printed = 0;
    for (uint64_t r = 0; r < nup->values->count; r++) {
        const ConditionValue &v = nup->values->rows[r];
        if (v.flags & VAL_KEEP_VALUE)
            continue;
        // Every layout is printed with every frame value, one whole job for each pair.
        for (uint64_t f = 0; f < frame->values->count; f++) {
            const ConditionValue &line = frame->values->rows[f];
            std::vector<JobBlock> blocks =
                PrintWithItems({{ITEM_ndmFuncSelectNup, 1}, {ITEM_ndmNUPType, (uint32_t)v.driverValue},
                                {ITEM_ndmNUPLine, (uint32_t)line.driverValue}}, file, 1);
            ASSERT_FALSE(blocks.empty());
            std::string header = PayloadText(blocks[0]);
            std::string layout = word(header, "NUP");
            SCOPED_TRACE("layout " + std::to_string(v.driverValue) + ", frame " + std::to_string(line.driverValue));
            // The orientation is left as the printer has it, and not every layout has a word in
            // it, so a missing NUP line is no failure here.
            if (!layout.empty()) {
                printed++;
                EXPECT_EQ(layout, v.pjlText);
            }
            // Compared without a condition: N-up is on in all these jobs, so the frame line must
            // be there, and a missing one gives an empty word that fails.
            EXPECT_EQ(word(header, "NUPENCLOSURE"), line.pjlText);
        }
    }
    // Keeps the test from passing when no job printed a NUP line and no layout word was ever
    // compared.
    EXPECT_GT(printed, 0u);
}
