// The spooler's forms matched against a job's device mode, and the print-time check.
#include "novx_test.h"
#include "form_match.h"
#include "sys.h"
#include "mem.h"
#include <gtest/gtest.h>
#include <winspool.h>

namespace {

struct FormsTest : testing::Test {
    static void SetUpTestSuite() { ASSERT_TRUE(NovxInstallTestPrinter()); }
    void SetUp() override { SysLibraryAttach(); }
    void TearDown() override { SysLibraryDetach(); }
    static DEVMODEW Job(DWORD fields)
    {
        DEVMODEW dm = {};
        dm.dmSize = sizeof dm;
        dm.dmSpecVersion = DM_SPECVERSION;
        dm.dmFields = fields;
        return dm;
    }
};

TEST_F(FormsTest, FormOfADeviceModeBySizeIndexOrName)
{
    NovxPrinter printer;
    ASSERT_TRUE(printer.handle);
    DWORD count = 0;
    FORM_INFO_1W *forms = SysEnumForms(printer.handle, &count);
    ASSERT_TRUE(forms) << "the spooler lists no forms";
    ASSERT_GT(count, 1u);
    std::wstring second = forms[1].pName;
    LONG secondCx = forms[1].Size.cx, secondCy = forms[1].Size.cy;
    int a4 = -1;
    for (DWORD i = 0; i < count; i++)
        if (wcscmp(forms[i].pName, L"A4") == 0)
            a4 = (int)i;
    ASSERT_GE(a4, 0);

    MatchedForm m;
    // By size in 0.1 mm, within a millimetre.
    DEVMODEW dm = Job(DM_PAPERLENGTH | DM_PAPERWIDTH);
    dm.dmPaperWidth = 2101;
    dm.dmPaperLength = 2969;
    EXPECT_EQ(FormFindForDevmode(printer.handle, &dm, &m), FORM_MATCH_FOUND);
    EXPECT_STREQ(m.name, L"A4");
    EXPECT_EQ(m.info.pName, m.name);
    EXPECT_EQ(dm.dmPaperSize, a4 + 1);
    EXPECT_EQ(dm.dmPaperWidth, 2100);
    EXPECT_STREQ(dm.dmFormName, L"A4");
    EXPECT_TRUE(dm.dmFields & DM_FORMNAME);

    // A size no form has is made up as a user form.
    dm = Job(DM_PAPERLENGTH | DM_PAPERWIDTH);
    dm.dmPaperWidth = 1234;
    dm.dmPaperLength = 2345;
    EXPECT_EQ(FormFindForDevmode(printer.handle, &dm, &m), FORM_MATCH_CUSTOM);
    EXPECT_EQ(m.info.Size.cx, 123400);
    EXPECT_EQ(m.info.ImageableArea.bottom, 234500);
    EXPECT_EQ(m.info.Flags, (DWORD)FORM_USER);

    // By index (1-based) and by name.
    dm = Job(DM_PAPERSIZE);
    dm.dmPaperSize = 2;
    EXPECT_EQ(FormFindForDevmode(printer.handle, &dm, &m), FORM_MATCH_FOUND);
    EXPECT_EQ(m.name, second);
    EXPECT_EQ(dm.dmPaperWidth, secondCx / 100);
    EXPECT_EQ(dm.dmPaperLength, secondCy / 100);
    struct Case { const char *what; DWORD fields; short paper; const wchar_t *form; int answer; };
    const Case cases[] = {
        {"paper size 0", DM_PAPERSIZE, 0, L"", FORM_MATCH_NONE},
        {"negative paper size", DM_PAPERSIZE, -3, L"", FORM_MATCH_NONE},
        {"paper size past the forms", DM_PAPERSIZE, (short)(count + 1), L"", FORM_MATCH_NONE},
        {"form name", DM_FORMNAME, 0, L"A4", FORM_MATCH_FOUND},
        {"unknown form name", DM_FORMNAME, 0, L"No Such Form", FORM_MATCH_NONE},
        {"nothing to go by", 0, 0, L"A4", FORM_MATCH_NONE},
    };
    for (const Case &c : cases) {
        dm = Job(c.fields);
        dm.dmPaperSize = c.paper;
        wcscpy(dm.dmFormName, c.form);
        EXPECT_EQ(FormFindForDevmode(printer.handle, &dm, &m), c.answer) << c.what;
    }
    EXPECT_EQ(FormFindForDevmode(NULL, &dm, &m), FORM_MATCH_NONE);
    MemFree(forms);
}

// A form whose name is longer than the device mode's field is cut there, terminated; the matched
// form keeps the whole name. (The spooler's own list has no such name and Wine's spooler keeps no
// added form, so the list is given.)
TEST_F(FormsTest, LongFormNamesAreCutToTheField)
{
    wchar_t shortName[] = L"Letter", longName[] = L"A very long form name that does not fit the field of 32";
    FORM_INFO_1W forms[2] = {};
    forms[0].pName = shortName;
    forms[0].Size = {215900, 279400};
    forms[1].Flags = FORM_USER;
    forms[1].pName = longName;
    forms[1].Size = {111100, 222200};
    struct Case { DWORD fields; short width, length, paper; const wchar_t *formName; } cases[] = {
        {DM_PAPERLENGTH | DM_PAPERWIDTH, 1111, 2222, 0, L""}, // by size
        {DM_PAPERSIZE, 0, 0, 2, L""},                        // by index
    };
    for (const Case &c : cases) {
        DEVMODEW dm = Job(c.fields);
        dm.dmPaperWidth = c.width;
        dm.dmPaperLength = c.length;
        dm.dmPaperSize = c.paper;
        wmemset(dm.dmFormName, L'#', CCHFORMNAME);
        MatchedForm m;
        ASSERT_EQ(FormMatchInList(forms, 2, &dm, &m), FORM_MATCH_FOUND) << c.fields;
        EXPECT_EQ(wcslen(dm.dmFormName), (size_t)CCHFORMNAME - 1);
        EXPECT_EQ(wcsncmp(dm.dmFormName, longName, CCHFORMNAME - 1), 0);
        EXPECT_STREQ(m.name, longName);
        EXPECT_EQ(m.info.pName, m.name);
        EXPECT_EQ(dm.dmPaperSize, 2);
        EXPECT_EQ(dm.dmPaperWidth, 1111);
    }
}

} // namespace
