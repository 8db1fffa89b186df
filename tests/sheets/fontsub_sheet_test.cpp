// Font substitution on the live sheet: the Job page's button opens FontSubstitutionDialog, whose
// family list (drawn in two columns) and device-font list choose a printer font for an installed
// TrueType family; the table reaches printer data when the sheet edits the printer's defaults.
// Outside them the device list is greyed, and it always is on UserFontSubstitutionDialog (opened
// from the initial-settings page): choosing a family then only moves its selection.
#include "sheet_fixture.h"
#include <algorithm>
#include <stdio.h>
#include <string.h>
#include <utility>

namespace {

enum { ID_FONT_SUB = 2108, ID_FONT_TABLE = 2154, ID_INSTALLED_OPTIONS = 2173 };
enum { ID_FAMILIES = 2385, ID_DEVICES = 2384, ID_SHOWN_EDIT = 2383, ID_SHOWN_TABLE = 2291, ID_DEFAULT = 2386 };
const size_t kDeviceAt = 34; // a line: the family padded to 31 characters, " > ", the device font
const DWORD kUserDefault = 0x40;  // DM_USER_DEFAULT: the printer's default settings are edited

typedef std::vector<std::pair<std::wstring, std::wstring>> Pairs;

std::wstring LineOf(HWND list, LRESULT i)
{
    wchar_t text[1025] = {};
    LRESULT len = SendMessageW(list, LB_GETTEXTLEN, (WPARAM)i, 0);
    if (len >= 0 && len < 1025)
        SendMessageW(list, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
    return text;
}
std::wstring FamilyOf(const std::wstring &line)
{
    std::wstring family = line.substr(0, 31);
    family.erase(family.find_last_not_of(L' ') + 1);
    return family;
}
std::wstring DeviceOf(const std::wstring &line) { return line.size() > kDeviceAt ? line.substr(kDeviceAt) : L""; }

// The substitution table in printer data, or the queue's default table.
Pairs Stored(HANDLE printer, bool defaults = false)
{
    Pairs pairs;
    uint16_t n = 0;
    DWORD type = 0, needed = 0;
    if (GetPrinterDataW(printer, (LPWSTR)(defaults ? L"DefFontTableNum" : L"FontTableNum"), &type, (BYTE *)&n, 2,
                        &needed) != ERROR_SUCCESS)
        return pairs;
    for (unsigned i = 1; i <= n; i++) {
        wchar_t ttName[32], devName[32], tt[32] = {}, dev[32] = {};
        swprintf(ttName, 32, defaults ? L"TTFontDefTable%u" : L"TTFontTable%u", i);
        swprintf(devName, 32, defaults ? L"DevFontDefTable%u" : L"DevFontTable%u", i);
        GetPrinterDataW(printer, ttName, &type, (BYTE *)tt, sizeof tt, &needed);
        GetPrinterDataW(printer, devName, &type, (BYTE *)dev, sizeof dev, &needed);
        tt[31] = dev[31] = 0;
        pairs.push_back({tt, dev});
    }
    return pairs;
}

// The queue's default table in printer data, as the printer's set-up writes the model's.
void StoreDefaults(HANDLE printer, const Pairs &pairs)
{
    for (unsigned i = 1; i <= pairs.size(); i++) {
        wchar_t ttName[32], devName[32], tt[32] = {}, dev[32] = {};
        swprintf(ttName, 32, L"TTFontDefTable%u", i);
        swprintf(devName, 32, L"DevFontDefTable%u", i);
        wcsncpy(tt, pairs[i - 1].first.c_str(), 31);
        wcsncpy(dev, pairs[i - 1].second.c_str(), 31);
        SetPrinterDataW(printer, ttName, REG_BINARY, (BYTE *)tt, sizeof tt);
        SetPrinterDataW(printer, devName, REG_BINARY, (BYTE *)dev, sizeof dev);
    }
    uint16_t n = (uint16_t)pairs.size();
    SetPrinterDataW(printer, (LPWSTR)L"DefFontTableNum", REG_BINARY, (BYTE *)&n, 2);
}

struct FontSubSheet : LiveSheet {
    // Each test opens the sheet as its case needs (printing preferences or the printer's defaults).
    void SetUp() override {}
    void Open(DWORD mode, const wchar_t *queue = nullptr, HANDLE handle = NULL)
    {
        free(run.out);
        run = NovxSheetRun();
        run.name = queue;
        ASSERT_TRUE(NovxStartDocumentSheet(&run, handle ? handle : printer.handle, mode));
        sheet = NovxWaitForSheet();
        // The first edit of the defaults refreshes the presets after the installed options are
        // confirmed in their dialog.
        if (sheet && NovxSheetTabCount(sheet) < 0 && GetDlgItem(sheet, ID_INSTALLED_OPTIONS)) {
            PostMessageW(sheet, WM_COMMAND, IDOK, 0);
            ASSERT_TRUE(Closes(sheet));
            sheet = NovxWaitForSheet();
        }
        ASSERT_NE(sheet, nullptr) << "no sheet appeared";
        ASSERT_GT(NovxSheetTabCount(sheet), 0);
    }
    // The page whose tab has that text, selected.
    HWND PageNamed(const wchar_t *name)
    {
        for (int i = 0; i < NovxSheetTabCount(sheet); i++)
            if (NovxSheetTabText(sheet, i) == name)
                return Page(i);
        return NULL;
    }
    // The dialog a page's button opens.
    HWND OpenDialog(const wchar_t *tab, int button, const wchar_t *caption)
    {
        HWND page = PageNamed(tab);
        if (!page)
            return NULL;
        Press(page, button);
        return WaitForDialog(caption);
    }
    static void Choose(HWND dialog, int id, LRESULT index)
    {
        HWND list = GetDlgItem(dialog, id);
        SendMessageW(list, LB_SETCURSEL, (WPARAM)index, 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), (LPARAM)list);
    }
    static std::vector<std::wstring> Lines(HWND list)
    {
        std::vector<std::wstring> lines;
        for (LRESULT i = 0, n = SendMessageW(list, LB_GETCOUNT, 0, 0); i < n; i++)
            lines.push_back(LineOf(list, i));
        return lines;
    }
    static COLORREF Pixel(HWND control, int x, int y)
    {
        RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        Sleep(50);
        HDC dc = GetDC(control);
        COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(control, dc);
        return c;
    }
    // The family list's rows are drawn in two columns: a separator down the middle of the row
    // and a line along its bottom; the device list's rows in one (no separator).
    static void ExpectColumns(HWND list, bool two)
    {
        RECT row = {};
        ASSERT_NE(SendMessageW(list, LB_GETITEMRECT, 0, (LPARAM)&row), LB_ERR);
        int middle = (row.left + row.right) / 2, rowY = (row.top + row.bottom) / 2;
        COLORREF beside = Pixel(list, row.right - 3, rowY);
        COLORREF separator = Pixel(list, middle, rowY), bottom = Pixel(list, middle + 10, row.bottom - 1);
        if (two) {
            EXPECT_NE(separator, beside) << "no separator between the columns";
            EXPECT_NE(bottom, beside) << "no line along the row's bottom";
        } else {
            EXPECT_EQ(separator, beside) << "a one-column row has a separator";
        }
    }
};

// While the printer's defaults are edited: a device font chosen for a family rewrites the
// family's line and, after OK of the dialog and the sheet, is stored in printer data with the
// other lines whose printer font is not the first; the default button brings the queue's
// default table back, stored again after OK. UserFontSubstitutionDialog stays read-only.
TEST_F(FontSubSheet, DeviceFontChosenForAFamilyIsStoredAfterOk)
{
    Open(kUserDefault);
    HWND dialog = OpenDialog(L"Job", ID_FONT_SUB, L"Font Substitution");
    ASSERT_NE(dialog, nullptr) << "the font substitution dialog did not open";
    HWND families = GetDlgItem(dialog, ID_FAMILIES), devices = GetDlgItem(dialog, ID_DEVICES);
    ASSERT_GT(SendMessageW(families, LB_GETCOUNT, 0, 0), 0) << "no TrueType family listed";
    ASSERT_GT(SendMessageW(devices, LB_GETCOUNT, 0, 0), 2) << "too few device fonts listed";
    EXPECT_TRUE(IsWindowEnabled(devices));
    const std::wstring first = LineOf(devices, 0);
    // The first line is selected and its family shown.
    EXPECT_EQ(SendMessageW(families, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(FamilyOf(Text(GetDlgItem(dialog, ID_SHOWN_EDIT))), FamilyOf(LineOf(families, 0)));
    ExpectColumns(families, true);
    ExpectColumns(devices, false);

    // The last family gets a printer font other than the first and other than its own now.
    LRESULT line = SendMessageW(families, LB_GETCOUNT, 0, 0) - 1;
    const std::wstring family = FamilyOf(LineOf(families, line)), was = DeviceOf(LineOf(families, line));
    Choose(dialog, ID_FAMILIES, line);
    EXPECT_EQ(FamilyOf(Text(GetDlgItem(dialog, ID_SHOWN_EDIT))), family);
    LRESULT device = 1;
    while (LineOf(devices, device) == was)
        device++;
    const std::wstring chosen = LineOf(devices, device);
    ASSERT_FALSE(chosen.empty());
    Choose(dialog, ID_DEVICES, device);
    EXPECT_EQ(LineOf(families, line).substr(0, kDeviceAt), LineOf(families, line).substr(0, 31) + L" > ");
    EXPECT_EQ(DeviceOf(LineOf(families, line)), chosen);
    EXPECT_EQ(SendMessageW(families, LB_GETCURSEL, 0, 0), line);
    Pairs expected;
    for (const std::wstring &l : Lines(families))
        if (DeviceOf(l) != first)
            expected.push_back({FamilyOf(l), DeviceOf(l)});
    Press(dialog, IDOK);
    ASSERT_TRUE(Closes(dialog));
    Ok();
    EXPECT_EQ(Stored(printer.handle), expected);

    // The table shown read-only, then the default button.
    Open(kUserDefault);
    dialog = OpenDialog(L"Initial Settings", ID_FONT_TABLE, L"Font Substitution Table");
    ASSERT_NE(dialog, nullptr) << "the font substitution table did not open";
    families = GetDlgItem(dialog, ID_FAMILIES);
    devices = GetDlgItem(dialog, ID_DEVICES);
    EXPECT_FALSE(IsWindowEnabled(devices));
    line = -1;
    for (LRESULT i = 0, n = SendMessageW(families, LB_GETCOUNT, 0, 0); i < n && line < 0; i++)
        if (FamilyOf(LineOf(families, i)) == family)
            line = i;
    ASSERT_GE(line, 0) << "the family is not listed";
    EXPECT_EQ(DeviceOf(LineOf(families, line)), chosen);
    Choose(dialog, ID_FAMILIES, line);
    EXPECT_EQ(FamilyOf(Text(GetDlgItem(dialog, ID_SHOWN_TABLE))), family);
    EXPECT_EQ(LineOf(devices, SendMessageW(devices, LB_GETCURSEL, 0, 0)), chosen);
    Press(dialog, IDCANCEL);
    ASSERT_TRUE(Closes(dialog));

    dialog = OpenDialog(L"Job", ID_FONT_SUB, L"Font Substitution");
    ASSERT_NE(dialog, nullptr);
    families = GetDlgItem(dialog, ID_FAMILIES);
    devices = GetDlgItem(dialog, ID_DEVICES);
    // The queue's default table: the first family with a printer font of its own, and a family
    // this machine lacks (kept in the table, listed nowhere).
    const Pairs defaults = {{FamilyOf(LineOf(families, 0)), LineOf(devices, 2)}, {L"Not An Installed Family", L"Times"}};
    StoreDefaults(printer.handle, defaults);
    Press(dialog, ID_DEFAULT);
    Sleep(200);
    // Every family shows its default printer font, or the first one without a pair.
    for (const std::wstring &l : Lines(families)) {
        std::wstring want = first;
        for (const auto &p : defaults)
            if (p.first == FamilyOf(l))
                want = p.second;
        EXPECT_EQ(DeviceOf(l), want) << FamilyOf(l);
    }
    Press(dialog, IDOK);
    ASSERT_TRUE(Closes(dialog));
    Ok();
    EXPECT_EQ(Stored(printer.handle), defaults);
}

// The model's substitution table, which the set-up of a queue makes its default table.
const Pairs kModelTable = {
    {L"Arial", L"Helvetica"}, {L"Arial Narrow", L"Helvetica Narrow"}, {L"Times New Roman", L"Times"},
    {L"Courier New", L"Courier"}, {L"Book Antiqua", L"Palatino"}, {L"Bookman Old Style", L"ITC Bookman"},
    {L"Century Gothic", L"ITC Avant Garde Gothic"}, {L"Century Schoolbook", L"New Century Schoolbook"},
    {L"Monotype Corsiva", L"ITC Zapf Chancery"}, {L"Symbol", L"Symbol"}, {L"Wingdings", L"ITC Zapf Dingbats"},
};

// A TrueType family under a name of the test's choosing, for this process: the font file of an
// installed family (GetFontData) with a name table of its own. The machine may have none of the
// families of the model's table.
struct NamedFont {
    std::wstring path;
    explicit NamedFont(const std::wstring &family)
    {
        HDC dc = GetDC(NULL);
        wchar_t source[LF_FACESIZE] = {};
        EnumFontFamiliesW(dc, NULL, [](const LOGFONTW *lf, const TEXTMETRICW *, DWORD type, LPARAM out) -> int {
            if (!(type & TRUETYPE_FONTTYPE) || lf->lfFaceName[0] == L'@')
                return 1;
            wcscpy((wchar_t *)out, lf->lfFaceName);
            return 0;
        }, (LPARAM)source);
        HFONT font = CreateFontW(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, source);
        HGDIOBJ old = SelectObject(dc, font);
        DWORD size = GetFontData(dc, 0, 0, NULL, 0);
        std::vector<BYTE> file(size != GDI_ERROR ? size : 0);
        if (!file.empty() && GetFontData(dc, 0, 0, file.data(), size) != size)
            file.clear();
        SelectObject(dc, old);
        DeleteObject(font);
        ReleaseDC(NULL, dc);
        if (file.size() < 12 || !Rename(&file, family))
            return;
        path = NovxOutputDir() + L"\\" + family + L".ttf";
        HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
        DWORD written = 0;
        bool ok = h != INVALID_HANDLE_VALUE && WriteFile(h, file.data(), (DWORD)file.size(), &written, NULL) &&
                  written == file.size();
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
        if (!ok || AddFontResourceExW(path.c_str(), FR_PRIVATE, 0) == 0) {
            DeleteFileW(path.c_str());
            path.clear();
        }
    }
    ~NamedFont()
    {
        if (!path.empty()) {
            RemoveFontResourceExW(path.c_str(), FR_PRIVATE, 0);
            DeleteFileW(path.c_str());
        }
    }
    static unsigned Get16(const std::vector<BYTE> &b, size_t at) { return (unsigned)b[at] << 8 | b[at + 1]; }
    static void Put16(std::vector<BYTE> &b, size_t at, unsigned v) { b[at] = (BYTE)(v >> 8); b[at + 1] = (BYTE)v; }
    static void Put32(std::vector<BYTE> &b, size_t at, uint32_t v)
    {
        Put16(b, at, v >> 16);
        Put16(b, at + 2, v & 0xFFFF);
    }
    // A new name table (family, style, full and PostScript names, Windows platform, English)
    // appended to the file, and the table directory pointed at it.
    static bool Rename(std::vector<BYTE> *file, const std::wstring &family)
    {
        std::wstring postscript;
        for (wchar_t c : family)
            if (c != L' ')
                postscript += c;
        const std::pair<unsigned, std::wstring> names[] = {{1, family}, {2, L"Regular"}, {4, family}, {6, postscript}};
        std::vector<BYTE> table(6 + 12 * 4);
        Put16(table, 2, 4);
        Put16(table, 4, (unsigned)table.size());
        size_t strings = 0;
        for (size_t i = 0; i < 4; i++) {
            size_t r = 6 + 12 * i;
            Put16(table, r, 3);
            Put16(table, r + 2, 1);
            Put16(table, r + 4, 0x409);
            Put16(table, r + 6, names[i].first);
            Put16(table, r + 8, (unsigned)names[i].second.size() * 2);
            Put16(table, r + 10, (unsigned)strings);
            for (wchar_t c : names[i].second) {
                table.push_back((BYTE)(c >> 8));
                table.push_back((BYTE)c);
            }
            strings += names[i].second.size() * 2;
        }
        std::vector<BYTE> &b = *file;
        for (unsigned i = 0, n = Get16(b, 4); i < n && 12 + 16 * (i + 1) <= b.size(); i++) {
            size_t entry = 12 + 16 * i;
            if (memcmp(&b[entry], "name", 4) != 0)
                continue;
            b.resize((b.size() + 3) & ~(size_t)3);
            Put32(b, entry + 8, (uint32_t)b.size());
            Put32(b, entry + 12, (uint32_t)table.size());
            b.insert(b.end(), table.begin(), table.end());
            b.resize((b.size() + 3) & ~(size_t)3);
            return true;
        }
        return false;
    }
};

// A queue of its own, set up as Windows does when it is added: no table is given by the test.
// Its listed families show the model's printer fonts. A family given another printer font is
// stored (with the other listed lines of a printer font other than the first); the default
// button then brings the whole model table back, families the dialog does not list included.
TEST_F(FontSubSheet, DefaultButtonGivesTheModelsTableOnAFreshQueue)
{
    const wchar_t *queue = L"NOVX Font Table Queue";
    NovxDeleteTestPrinter(queue);
    ASSERT_TRUE(NovxInstallPrinterOn(queue, kNovxTestDriver, nullptr));
    ASSERT_TRUE(NovxInitialisePrinter(queue));
    Sleep(700); // contexts the set-up left in the driver's cache expire
    NamedFont wingdings(L"Wingdings"), gothic(L"Century Gothic");
    ASSERT_FALSE(wingdings.path.empty() || gothic.path.empty()) << "no TrueType family to copy";
    {
        NovxPrinter fresh(queue);
        ASSERT_NE(fresh.handle, nullptr);
        EXPECT_EQ(Stored(fresh.handle, true), kModelTable);
        EXPECT_EQ(Stored(fresh.handle), kModelTable);
        Open(kUserDefault, queue, fresh.handle);
        HWND dialog = OpenDialog(L"Job", ID_FONT_SUB, L"Font Substitution");
        ASSERT_NE(dialog, nullptr) << "the font substitution dialog did not open";
        HWND families = GetDlgItem(dialog, ID_FAMILIES), devices = GetDlgItem(dialog, ID_DEVICES);
        ASSERT_GT(SendMessageW(devices, LB_GETCOUNT, 0, 0), 2);
        const std::wstring first = LineOf(devices, 0);
        auto modelDevice = [&](const std::wstring &family) {
            for (const auto &p : kModelTable)
                if (p.first == family)
                    return p.second;
            return first;
        };
        // Each family listed once (however often the system reports it) with the model's font.
        auto expectModelLines = [&]() {
            LRESULT paired = -1, i = 0;
            std::vector<std::wstring> seen;
            for (const std::wstring &l : Lines(families)) {
                EXPECT_EQ(DeviceOf(l), modelDevice(FamilyOf(l))) << FamilyOf(l);
                EXPECT_EQ(std::count(seen.begin(), seen.end(), FamilyOf(l)), 0) << FamilyOf(l) << " listed twice";
                seen.push_back(FamilyOf(l));
                if (FamilyOf(l) == L"Wingdings")
                    paired = i;
                i++;
            }
            return paired;
        };
        LRESULT paired = expectModelLines();
        ASSERT_GE(paired, 0) << "the family added for the test is not listed";

        // Another printer font for the family, stored after OK.
        Choose(dialog, ID_FAMILIES, paired);
        LRESULT device = 0;
        while (LineOf(devices, device) == modelDevice(L"Wingdings"))
            device++;
        Choose(dialog, ID_DEVICES, device);
        ASSERT_NE(DeviceOf(LineOf(families, paired)), modelDevice(L"Wingdings"));
        Pairs edited;
        for (const std::wstring &l : Lines(families))
            if (DeviceOf(l) != first)
                edited.push_back({FamilyOf(l), DeviceOf(l)});
        Press(dialog, IDOK);
        ASSERT_TRUE(Closes(dialog));
        Ok();
        EXPECT_EQ(Stored(fresh.handle), edited);

        // The default button.
        Open(kUserDefault, queue, fresh.handle);
        dialog = OpenDialog(L"Job", ID_FONT_SUB, L"Font Substitution");
        ASSERT_NE(dialog, nullptr);
        families = GetDlgItem(dialog, ID_FAMILIES);
        EXPECT_NE(DeviceOf(LineOf(families, paired)), modelDevice(L"Wingdings"));
        Press(dialog, ID_DEFAULT);
        Sleep(200);
        expectModelLines();
        Press(dialog, IDOK);
        ASSERT_TRUE(Closes(dialog));
        Ok();
        EXPECT_EQ(Stored(fresh.handle), kModelTable);
        EXPECT_EQ(Stored(fresh.handle, true), kModelTable) << "the default table stays";
    }
    NovxDeleteTestPrinter(queue);
}

// Printing preferences (not the printer's defaults): the device list is greyed and drawn so, and
// choosing a family only moves the device list to the family's printer font.
TEST_F(FontSubSheet, DeviceListIsGreyedOutsideThePrintersDefaults)
{
    const Pairs before = Stored(printer.handle);
    Open(0);
    HWND dialog = OpenDialog(L"Job", ID_FONT_SUB, L"Font Substitution");
    ASSERT_NE(dialog, nullptr);
    HWND families = GetDlgItem(dialog, ID_FAMILIES), devices = GetDlgItem(dialog, ID_DEVICES);
    EXPECT_FALSE(IsWindowEnabled(devices));
    LRESULT n = SendMessageW(families, LB_GETCOUNT, 0, 0);
    ASSERT_GT(n, 0);
    for (LRESULT line : {n - 1, (LRESULT)0}) {
        Choose(dialog, ID_FAMILIES, line);
        EXPECT_EQ(LineOf(devices, SendMessageW(devices, LB_GETCURSEL, 0, 0)), DeviceOf(LineOf(families, line)));
        EXPECT_EQ(FamilyOf(Text(GetDlgItem(dialog, ID_SHOWN_EDIT))), FamilyOf(LineOf(families, line)));
    }
    // Greyed rows are filled with the face colour, the selected one too.
    RECT row = {};
    SendMessageW(devices, LB_GETITEMRECT, (WPARAM)SendMessageW(devices, LB_GETCURSEL, 0, 0), (LPARAM)&row);
    EXPECT_EQ(Pixel(devices, row.right - 3, (row.top + row.bottom) / 2), GetSysColor(COLOR_BTNFACE));
    Press(dialog, IDOK);
    ASSERT_TRUE(Closes(dialog));
    Ok();
    EXPECT_EQ(Stored(printer.handle), before);
}

} // namespace
