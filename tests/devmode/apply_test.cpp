// Finishing a request and the printer's set-up events: the settings copied into the application's output device mode with
// the collate rule, the sheet apply without a sheet, the chapter limits.
#include "devmode_fixture.h"
#include "dm_convert.h"
#include "dm_defaults.h"
#include "dm_public.h"
#include "itm_events.h"
#include "ini.h"
#include "path.h"
#include "stg.h"
#include "stg_apply.h"
#include <string.h>
#include <string>
#include <vector>

namespace {

// Keeps a section of an INI file as it was: the set-up of a test queue seeds the language
// section of the shared per-printer INI, and a later set-up of another queue in the same prefix
// must find it as a fresh prefix has it.
struct SectionKept {
    std::wstring file, section;
    std::vector<wchar_t> saved = std::vector<wchar_t>(32768, 0);
    DWORD length = 0;
    SectionKept(const std::wstring &f, const std::wstring &s) : file(f), section(s)
    {
        length = GetPrivateProfileSectionW(section.c_str(), saved.data(), (DWORD)saved.size(), file.c_str());
    }
    ~SectionKept()
    {
        WritePrivateProfileStringW(section.c_str(), NULL, NULL, file.c_str());
        if (length)
            WritePrivateProfileSectionW(section.c_str(), saved.data(), file.c_str());
    }
};

struct ApplyTest : DevmodeTest {
    std::vector<BYTE> in = std::vector<BYTE>(1236 + 64, 0);
    std::vector<BYTE> out = std::vector<BYTE>(1236 + 64, 0xCC);
    DEVMODEW *In() { return (DEVMODEW *)in.data(); }
    DEVMODEW *Out() { return (DEVMODEW *)out.data(); }
    void Request(uint32_t fMode)
    {
        memcpy(in.data(), ctx->settings, 1236);
        ctx->work->requestIn = In();
        ctx->work->requestOut = Out();
        ctx->work->requestFMode = fMode;
    }
};

TEST_F(ApplyTest, CopyRequestFillsTheOutputWithTheCollateRule)
{
    Request(DM_COPY);
    dm()->dmCopies = 7;
    In()->dmFields |= DM_COLLATE;
    In()->dmCollate = DMCOLLATE_TRUE;
    EXPECT_EQ(StgUpdatePreviewFlag(ctx), 1);
    EXPECT_EQ(Out()->dmCopies, 7);
    EXPECT_EQ(Out()->dmSize, 220);
    EXPECT_EQ(Out()->dmDriverExtra, 1016);
    EXPECT_EQ(memcmp(out.data() + 220, bytes() + 220, 1016 - 64), 0);
    EXPECT_EQ(out[1236], 0xCC);
    if (ItmIsSortAvailable(ctx)) {
        // The application's own request for collation stands.
        EXPECT_TRUE(Out()->dmFields & DM_COLLATE);
        EXPECT_EQ(Out()->dmCollate, DMCOLLATE_TRUE);
    } else {
        // Without sorting the output never claims collation.
        EXPECT_FALSE(Out()->dmFields & DM_COLLATE);
        EXPECT_EQ(Out()->dmCollate, DMCOLLATE_FALSE);
    }
    // A request that edits the user default (its user-default byte) gets the driver's answer.
    if (ItmIsSortAvailable(ctx)) {
        DmRaiseUserDefaultFlag(ctx);
        ItmSetRaw(ctx, ITEM_ndmFuncSelectSort, 0);
        EXPECT_EQ(StgUpdatePreviewFlag(ctx), 1);
        EXPECT_TRUE(Out()->dmFields & DM_COLLATE);
        EXPECT_EQ(Out()->dmCollate, DMCOLLATE_FALSE);
        DmClearUserDefaultFlag(ctx);
    }
}

TEST_F(ApplyTest, RequestsWithoutUpdateOrCopyLeaveTheOutput)
{
    Request(DM_IN_BUFFER);
    ctx->work->kind &= ~CTX_KIND_DOCUMENT;
    EXPECT_EQ(StgUpdatePreviewFlag(ctx), 1);
    EXPECT_EQ(out, std::vector<BYTE>(1236 + 64, 0xCC));
}

// A foreign input shapes nothing: the output is the full device mode.
TEST_F(ApplyTest, AForeignInputStillGetsTheFullDeviceMode)
{
    Request(DM_COPY);
    In()->dmDriverExtra = 12;
    EXPECT_EQ(StgUpdatePreviewFlag(ctx), 1);
    EXPECT_EQ(Out()->dmSize, 220);
    EXPECT_EQ(Out()->dmDriverExtra, 1016);
}

TEST_F(ApplyTest, ApplyWithoutASheetCommitsAndCopies)
{
    Request(DM_COPY);
    dm()->dmCopies = 5;
    ctx->work->sheetCallback = NULL;
    EXPECT_EQ(StgApplyDocumentSheet(ctx), 1);
    EXPECT_EQ(ctx->work->sheetResultReported, 1);
    EXPECT_EQ(Out()->dmCopies, 5);
    EXPECT_EQ(StgFinishDocumentSheet(ctx), 1);
    EXPECT_EQ(StgFinishDeviceSheet(ctx), 1);
    EXPECT_EQ(StgQueryHookEvent12(ctx), 1u); // no module changes the answer word
}

// A fresh context's first write of the device items succeeds (the module rows, which get their
// keys in their own pass, were tried without one and failed the walk). A refused write (the
// per-printer INI held by another program) fails only a sheet that may change the printer: one
// that may not expects it and stays OK.
TEST_F(ApplyTest, ARefusedSaveFailsOnlyASheetThatMayEditThePrinter)
{
    EXPECT_EQ(StgWriteDeviceItems(ctx->printer, ctx), 1);
    const struct { int mayEdit, answer, failed; } cases[] = {{0, 1, 0}, {1, 0, 1}};
    for (const auto &c : cases) {
        Request(DM_COPY);
        ctx->work->sheetCallback = NULL;
        ctx->work->sheetSaveFailed = 0;
        ctx->work->mayEdit = c.mayEdit;
        HANDLE held = CreateFileW(PathGetPrinterIni(ctx), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE) << "the per-printer INI";
        int applied = StgApplyDocumentSheet(ctx), finished = StgFinishDocumentSheet(ctx);
        CloseHandle(held);
        EXPECT_EQ(applied, c.answer) << c.mayEdit;
        EXPECT_EQ(finished, c.answer) << c.mayEdit;
        EXPECT_EQ(ctx->work->sheetSaveFailed, c.failed) << c.mayEdit;
    }
    ctx->work->mayEdit = 0;
    ctx->work->sheetSaveFailed = 0;
}

// The check a request makes before it works on a context's settings.
TEST_F(ApplyTest, SettingsOfAnotherShapeOrVersionAreResetOrConverted)
{
    uint32_t current = 0;
    memcpy(&current, bytes() + 357, 4);
    ASSERT_GT(current % 100, 0u); // an older minor version exists
    struct Case { const char *what; uint32_t version; uint16_t extra; int answer; bool kept; };
    const Case cases[] = {
        {"current", current, 1016, 1, true},
        {"older minor version", current - 1, 1016, 1, true},
        {"older major version", current - 100, 1016, 0, false},
        {"other private size", current, 1000, 0, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        DmSetDefaults(ctx);
        dm()->dmCopies = 7;
        memcpy(bytes() + 357, &k.version, 4);
        dm()->dmDriverExtra = k.extra;
        EXPECT_EQ(DmCheckSettings(ctx), k.answer);
        uint32_t version = 0;
        memcpy(&version, bytes() + 357, 4);
        EXPECT_EQ(version, current);
        EXPECT_EQ(dm()->dmDriverExtra, 1016);
        EXPECT_EQ(DmIsHeaderCurrent(ctx->settings), 1);
        EXPECT_EQ(dm()->dmCopies, k.kept ? 7 : 1);
    }
}

TEST_F(ApplyTest, ChapterLimitsComeFromThePrinterIni)
{
    const wchar_t *ini = PathGetPrinterIni(ctx);
    ASSERT_TRUE(ini);
    std::wstring path = ini;
    std::wstring section = IniGetPrinterSection(ctx);
    CreateDirectoryW(path.substr(0, path.find_last_of(L'\\')).c_str(), NULL);
    // The queue's own limits are put back at the end: other programs add chapter rows on it.
    wchar_t oldMax[16], oldTrays[16];
    GetPrivateProfileStringW(section.c_str(), L"ChapterMax", L"", oldMax, 16, path.c_str());
    GetPrivateProfileStringW(section.c_str(), L"ChapterTrayMax", L"", oldTrays, 16, path.c_str());
    ASSERT_TRUE(WritePrivateProfileStringW(section.c_str(), L"ChapterMax", L"12", path.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(section.c_str(), L"ChapterTrayMax", L"3", path.c_str()));
    StgLoadChapterLimits(ctx);
    EXPECT_EQ(Raw(ITEM_wdmChapterMax), 12);
    EXPECT_EQ(Raw(ITEM_wdmChapterTrayMax), 3);
    WritePrivateProfileStringW(section.c_str(), L"ChapterMax", NULL, path.c_str());
    WritePrivateProfileStringW(section.c_str(), L"ChapterTrayMax", NULL, path.c_str());
    StgLoadChapterLimits(ctx);
    EXPECT_EQ(Raw(ITEM_wdmChapterMax), 0);
    WritePrivateProfileStringW(section.c_str(), L"ChapterMax", oldMax[0] ? oldMax : NULL, path.c_str());
    WritePrivateProfileStringW(section.c_str(), L"ChapterTrayMax", oldTrays[0] ? oldTrays : NULL, path.c_str());
    StgLoadChapterLimits(ctx);
}

// DrvConvertDevMode of a device mode of an older minor version, for a printer that was set
// up: the output carries the current version and the caller's settings. (Here, beside the
// user paper-size tests: the conversion saves the user paper sizes again.)
TEST_F(ApplyTest, ConversionOfAnOlderVersionForAPrinterThatWasSetUp)
{
    HMODULE ui = LoadLibraryW(L"novxui.dll");
    ASSERT_TRUE(ui);
    typedef BOOL(WINAPI * ConvertFn)(LPWSTR, PDEVMODEW, PDEVMODEW, PLONG, DWORD);
    ConvertFn convert = (ConvertFn)(void *)GetProcAddress(ui, "DrvConvertDevMode");
    ASSERT_TRUE(convert);
    const wchar_t *queue = L"NOVX Convert Queue";
    ASSERT_TRUE(NovxInstallTestPrinter(queue));
    wchar_t ini[MAX_PATH + 1] = {};
    {
        NovxPrinter own(queue);
        ASSERT_TRUE(own.handle);
        ASSERT_TRUE(PathGetPrinterIniFor(ini, 0, own.handle));
    }
    std::wstring path = ini;
    CreateDirectoryW(path.substr(0, path.find_last_of(L'\\')).c_str(), NULL);
    SectionKept language(path, IniGetLangSection(ctx));
    // The printer's section in its INI marks it as set up.
    ASSERT_TRUE(WritePrivateProfileStringW(queue, L"Converted", L"1", path.c_str()));
    DevmodeCopy input(ctx);
    uint32_t current = 0;
    memcpy(&current, input.bytes + 357, 4);
    uint32_t older = current - 1;
    memcpy(input.bytes + 357, &older, 4);
    input.dm()->dmCopies = 6;
    std::vector<BYTE> result(1236 + 64, 0xCC);
    ((DEVMODEW *)result.data())->dmSize = 220;
    ((DEVMODEW *)result.data())->dmDriverExtra = 1016;
    LONG size = 1236;
    EXPECT_TRUE(convert((LPWSTR)queue, input.dm(), (DEVMODEW *)result.data(), &size, 1 /*CDM_CONVERT*/));
    uint32_t version = 0;
    memcpy(&version, result.data() + 357, 4);
    EXPECT_EQ(version, current);
    EXPECT_EQ(((DEVMODEW *)result.data())->dmCopies, 6);
    EXPECT_EQ(result[1236], 0xCC);
    WritePrivateProfileStringW(queue, NULL, NULL, path.c_str());
    EXPECT_TRUE(NovxDeleteTestPrinter(queue));
    FreeLibrary(ui);
}

// The printer events, here because removing a connection writes the shared printer INI.
TEST_F(ApplyTest, PrinterEventsOfAQueueFromAddToDelete)
{
    const wchar_t *name = L"NOVX Event Queue";
    ASSERT_TRUE(NovxInstallTestPrinter(name));
    wchar_t shared[MAX_PATH + 1] = {};
    {
        NovxPrinter printer(name);
        ASSERT_TRUE(printer.handle);
        ASSERT_TRUE(PathGetPrinterIniFor(shared, 0, printer.handle));
    }
    SectionKept language(shared, IniGetLangSection(ctx));
    HMODULE ui = LoadLibraryW(L"novxui.dll");
    ASSERT_TRUE(ui);
    typedef BOOL(WINAPI * PrinterEventFn)(LPWSTR, INT, DWORD, LPARAM);
    enum { PRINTER_EVENT_ADD_CONNECTION = 1, PRINTER_EVENT_DELETE_CONNECTION = 2,
           PRINTER_EVENT_INITIALIZE = 3, PRINTER_EVENT_DELETE = 4 };
    PrinterEventFn event = (PrinterEventFn)(void *)GetProcAddress(ui, "DrvPrinterEvent");
    ASSERT_TRUE(event);
    EXPECT_TRUE(event((LPWSTR)name, PRINTER_EVENT_INITIALIZE, 0, 0));
    EXPECT_TRUE(event((LPWSTR)name, PRINTER_EVENT_ADD_CONNECTION, 0, 0));

    // Removing the connection empties the installed version, so the next use sets it up again.
    wchar_t ini[MAX_PATH + 1] = {};
    {
        NovxPrinter printer(name);
        ASSERT_TRUE(printer.handle);
        ASSERT_TRUE(PathGetPrinterIniFor(ini, 0, printer.handle));
    }
    std::wstring dir(ini);
    CreateDirectoryW(dir.substr(0, dir.find_last_of(L'\\')).c_str(), NULL);
    ASSERT_TRUE(WritePrivateProfileStringW(name, L"DrvInstVersion", L"3.19", ini));
    EXPECT_TRUE(event((LPWSTR)name, PRINTER_EVENT_DELETE_CONNECTION, 0, 0));
    wchar_t value[32];
    GetPrivateProfileStringW(name, L"DrvInstVersion", L"missing", value, 32, ini);
    EXPECT_STREQ(value, L"");

    EXPECT_TRUE(event((LPWSTR)name, PRINTER_EVENT_DELETE, 0, 0));
    EXPECT_TRUE(event((LPWSTR)name, 99, 0, 0)); // unknown events are accepted
    WritePrivateProfileStringW(name, NULL, NULL, ini);
    EXPECT_TRUE(NovxDeleteTestPrinter(name));
    FreeLibrary(ui);
}

} // namespace
