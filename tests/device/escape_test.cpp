// The string table that the interface DLL sends to the graphics DLL when a document starts:
// the escape's bytes, recorded by replacing the DLL's import of ExtEscape.
#include "device_fixture.h"
#include "novx_test.h"
#include "novx_import_hook.h"
#include "reg.h"
#include <string.h>
#include <vector>

namespace {

struct Recorded {
    int calls = 0;
    int escape = 0;
    std::vector<BYTE> input;
    int outSize = -1;
};
Recorded g_recorded;

int WINAPI RecordEscape(HDC, int escape, int inSize, LPCSTR in, int outSize, LPSTR)
{
    g_recorded.calls++;
    g_recorded.escape = escape;
    // The bytes are copied because the caller's buffer need not outlive the call; a zero or
    // negative size gives an empty vector.
    g_recorded.input.assign((const BYTE *)in, (const BYTE *)in + (inSize > 0 ? inSize : 0));
    g_recorded.outSize = outSize;
    return 1;
}

typedef int(WINAPI *DocumentEventFn)(HANDLE, HDC, int, ULONG, PVOID, ULONG, PVOID);
const int kStartDoc = 5; // DOCUMENTEVENT_STARTDOC

// The import is redirected before the first event is sent, and the record is reset last, so each
// test starts with no calls counted.
struct StringTableEscape : DeviceTest {
    void SetUp() override
    {
        DeviceTest::SetUp();
        ui = LoadLibraryW((NovxBinDir() + L"\\novxui.dll").c_str());
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(NovxRedirectImport(ui, "gdi32.dll", "ExtEscape", (void *)RecordEscape), nullptr);
        event = (DocumentEventFn)(void *)GetProcAddress(ui, "DrvDocumentEvent");
        ASSERT_NE(event, nullptr);
        ASSERT_TRUE(DeviceInstallStub(L"help_strings.dll", L"NQ48HLus.dll"));
        ASSERT_TRUE(DeviceInstallStub(L"help_strings.dll", L"NQ48HL.v2.dll"));
        dc = CreateCompatibleDC(NULL);
        g_recorded = Recorded();
    }
    void TearDown() override
    {
        // The help name is cleared while the base fixture's printer handle is still open.
        SetHelpName(L"");
        DeleteDC(dc);
        FreeLibrary(ui);
        DeviceTest::TearDown();
    }
    void SetHelpName(const wchar_t *name)
    {
        RegSetPrinterDataTyped(printer, name, (uint32_t)(wcslen(name) + 1) * 2, REG_SZ, L"HelpFileName");
    }
    // An entry takes 526 bytes: two 16-bit words, then the text from byte 4. The remaining 522
    // bytes hold 261 wide characters, that is 260 and the terminator.
    std::wstring Text(int entry)
    {
        return (const wchar_t *)(g_recorded.input.data() + entry * 526 + 4);
    }
    uint16_t Word(int entry, int offset)
    {
        uint16_t w;
        memcpy(&w, g_recorded.input.data() + entry * 526 + offset, 2);
        return w;
    }
    HMODULE ui = NULL;
    DocumentEventFn event = nullptr;
    HDC dc = NULL;
};

TEST_F(StringTableEscape, StartDocSendsTheThreeTextsAndTheTerminator)
{
    SetHelpName(L"NQ48HLus.hlp");
    EXPECT_EQ(event(printer, dc, kStartDoc, 0, NULL, 0, NULL), 1);
    ASSERT_EQ(g_recorded.calls, 1);
    EXPECT_EQ(g_recorded.escape, 122);
    EXPECT_EQ(g_recorded.outSize, 0);
    // Four entries of 526 bytes: the three texts and an all-zero one that ends the table, starting
    // at byte 3 * 526 = 1578.
    ASSERT_EQ(g_recorded.input.size(), 2104u);
    const uint16_t ids[3][2] = {{731, 15000}, {733, 15001}, {735, 15002}};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(Word(i, 0), ids[i][0]);
        EXPECT_EQ(Word(i, 2), ids[i][1]);
    }
    EXPECT_EQ(Text(0), L"Printed by");
    EXPECT_EQ(Text(1), std::wstring(260, L'x')); // 300 characters cut to 260, terminated
    EXPECT_EQ(Text(2), L"Page");
    std::vector<BYTE> zero(526, 0);
    EXPECT_EQ(memcmp(g_recorded.input.data() + 1578, zero.data(), 526), 0);
}

TEST_F(StringTableEscape, HelpFileNameRules)
{
    struct Case { const wchar_t *name; bool texts; } cases[] = {
        {L"NQ48HL.v2.hlp", true},          // only the text after the last '.' is replaced
        {L"..\\NQ48HLus.hlp", false},      // a path is never followed
        {L"3\\NQ48HLus.hlp", false},
        {L"C:NQ48HLus.hlp", false},
        {L"missing.hlp", false},
        {L"", false},
    };
    for (const Case &k : cases) {
        SetHelpName(k.name);
        // Without the reset, a case that sent nothing would pass on the bytes of the case before
        // it.
        g_recorded = Recorded();
        EXPECT_EQ(event(printer, dc, kStartDoc, 0, NULL, 0, NULL), 1);
        ASSERT_EQ(g_recorded.input.size(), 2104u) << k.name;
        EXPECT_EQ(Text(0), k.texts ? L"Printed by" : L"") << k.name;
        EXPECT_EQ(Word(1, 0), 733) << k.name; // the IDs go out in every case
    }
}

} // namespace
