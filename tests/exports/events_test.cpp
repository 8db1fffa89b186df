// Document events, printer events and the driver upgrade, called on queues of the spooler in
// the order the system calls them.
#include "novx_test.h"
#include <gtest/gtest.h>
#include <winspool.h>

namespace {

// The unnamed namespace keeps this type apart from other test sources that define their own Dll,
// which could otherwise clash when linked into one program.
struct Dll {
    HMODULE h;
    explicit Dll(const wchar_t *name) : h(LoadLibraryW(name)) {}
    ~Dll() { if (h) FreeLibrary(h); }
    template <class F> F get(const char *name) { return (F)(void *)GetProcAddress(h, name); }
};

// Printer event numbers of the spooler.
enum { PRINTER_EVENT_ADD_CONNECTION = 1, PRINTER_EVENT_DELETE_CONNECTION = 2, PRINTER_EVENT_INITIALIZE = 3,
       PRINTER_EVENT_DELETE = 4 };

typedef int(WINAPI *DocumentEventFn)(HANDLE, HDC, int, ULONG, PVOID, ULONG, PVOID);
typedef BOOL(WINAPI *PrinterEventFn)(LPWSTR, INT, DWORD, LPARAM);
typedef BOOL(WINAPI *UpgradeFn)(DWORD, LPBYTE);

TEST(Events, DocumentEventsOfADocumentInOrder)
{
    ASSERT_TRUE(NovxInstallTestPrinter());
    NovxPrinter printer;
    ASSERT_TRUE(printer.handle);
    Dll dll(L"novxui.dll");
    auto event = dll.get<DocumentEventFn>("DrvDocumentEvent");
    ASSERT_TRUE(event);
    // CREATEDCPRE, CREATEDCPOST, STARTDOC, STARTDOCPOST, STARTPAGE, ENDPAGE, ENDDOC, DELETEDC,
    // then the event number with flags in its high half, and unknown numbers.
    struct Case { int event; int answer; };
    // The creating and starting events answer 1, the ending and deleting ones 0. Flags in the high
    // half don't count: 0x10005 has the low half 5 and answers like 5.
    const Case cases[] = {{1, 1}, {2, 1}, {5, 1}, {13, 1}, {6, 1}, {7, 0}, {9, 0}, {12, 0},
                          {0x10005, 1}, {0x10006, 1}, {3, 0}, {99, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(event(printer.handle, NULL, c.event, 0, NULL, 0, NULL), c.answer)
            << "event " << c.event;
}

TEST(Events, PrinterEventsOfAPrinterThatCannotBeOpened)
{
    Dll dll(L"novxui.dll");
    auto event = dll.get<PrinterEventFn>("DrvPrinterEvent");
    ASSERT_TRUE(event);
    LPWSTR name = (LPWSTR)L"No Such Printer 43";
    struct Case { int event; BOOL answer; };
    // Adding a connection and initializing fail when the printer can't be opened, but both
    // deletion events still answer TRUE.
    const Case cases[] = {{PRINTER_EVENT_ADD_CONNECTION, FALSE}, {PRINTER_EVENT_INITIALIZE, FALSE},
                          {PRINTER_EVENT_DELETE_CONNECTION, TRUE}, {PRINTER_EVENT_DELETE, TRUE}};
    for (const Case &c : cases)
        EXPECT_EQ(event(name, c.event, 0, 0), c.answer) << "event " << c.event;
}

TEST(Events, UpgradeRecordsTheDriverFileNamesInPrinterData)
{
    ASSERT_TRUE(NovxInstallTestPrinter());
    Dll dll(L"novxui.dll");
    auto upgrade = dll.get<UpgradeFn>("DrvUpgradePrinter");
    ASSERT_TRUE(upgrade);
    // The cast only drops const to fit the member's type; the name is still read-only memory.
    struct { LPWSTR name; LPWSTR oldDir; } info = {(LPWSTR)kNovxTestPrinter, NULL};
    EXPECT_TRUE(upgrade(1, (LPBYTE)&info));
    // Opened after the upgrade, which gets the printer by name and needs no handle from the
    // caller.
    NovxPrinter printer;
    ASSERT_TRUE(printer.handle);
    wchar_t value[MAX_PATH] = {};
    DWORD type = 0, needed = 0;
    // The size is given in bytes, not characters. An ASSERT, since value holds nothing to search
    // unless the read succeeds.
    ASSERT_EQ(GetPrinterDataW(printer.handle, (LPWSTR)L"DriverGRFileName", &type, (LPBYTE)value,
                              sizeof value, &needed), (DWORD)ERROR_SUCCESS);
    // Looks for the base name only, so a directory or an extension around it doesn't matter.
    EXPECT_NE(wcsstr(value, L"novxgr"), nullptr) << value;
}

} // namespace
