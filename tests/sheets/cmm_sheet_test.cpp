// User colour-matching entries on the live sheet: the print-quality page's colour profile button
// opens the profile dialog, whose add, modify and delete buttons edit the entries of the
// per-printer INI through the profile dialogs' name and path fields; a file that is no printer
// profile of this maker is refused at OK and in the browse button's file dialog with its
// message, and a full list at the add button;
// the colour-matching choice follows the entry added and the device mode carries it after OK.
// The colour-matching dialog's choice lists the model's modes and the entries by their names.
#include "sheet_fixture.h"
#include "novx_box_answer.h"
#include "ctx.h"
#include "dm.h"
#include "dm_merge.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "path.h"
#include "res.h"
#include "sys.h"

namespace {

enum { PRINT_QUALITY = 6 };
enum { ID_ADD = 2256, ID_MODIFY = 2753, ID_DELETE = 2754, ID_NAME = 2823, ID_PATH = 2825, ID_BROWSE = 2826 };
enum { ID_FILE_NAME = 1152 };  // the file dialog's name edit
enum { ID_COLOUR_MATCHING = 3236, ID_CHOICE = 2256 }; // the defaults' button and its dialog's choice

// A small printer profile header of this maker, or one whose connection space is Lab; its full
// path as the file dialog gives it.
std::wstring WriteProfile(const std::wstring &relative, bool damaged)
{
    wchar_t full[MAX_PATH] = {};
    GetFullPathNameW(relative.c_str(), MAX_PATH, full, nullptr);
    std::wstring path = full;
    std::vector<unsigned char> h(128, 0);
    auto put = [&](size_t at, const char *four) { memcpy(&h[at], four, 4); };
    put(4, "NVXC");
    put(12, "prtr");
    put(20, damaged ? "Lab " : "RGB ");
    put(36, "acsp");
    put(48, "NOVX");
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD put_ = 0;
    if (f != INVALID_HANDLE_VALUE) {
        WriteFile(f, h.data(), (DWORD)h.size(), &put_, nullptr);
        CloseHandle(f);
    }
    return path;
}

// The file dialog of this process (it carries the file-name edit), once it shows.
BOOL CALLBACK FindFileDialog(HWND w, LPARAM p)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    wchar_t cls[16] = {};
    GetClassNameW(w, cls, 16);
    if (pid == GetCurrentProcessId() && IsWindowVisible(w) && !wcscmp(cls, L"#32770") &&
        GetDlgItem(w, ID_FILE_NAME)) {
        *(HWND *)p = w;
        return FALSE;
    }
    return TRUE;
}
HWND WaitFileDialog()
{
    for (int waited = 0; waited < 10000; waited += 50) {
        HWND found = NULL;
        EnumWindows(FindFileDialog, (LPARAM)&found);
        if (found) {
            Sleep(300);
            return found;
        }
        Sleep(50);
    }
    return NULL;
}

// A child window of the page by its caption.
struct Caption {
    const wchar_t *text;
    HWND found;
};
BOOL CALLBACK FindCaption(HWND w, LPARAM p)
{
    Caption *c = (Caption *)p;
    wchar_t text[128] = {};
    GetWindowTextW(w, text, 128);
    if (!wcscmp(text, c->text)) {
        c->found = w;
        return FALSE;
    }
    return TRUE;
}

struct CmmSheet : LiveSheet {
    std::wstring ini, lang, good, other, damaged;
    void SetUp() override
    {
        SysLibraryAttach();
        DriverContext *c = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
        ASSERT_NE(c, nullptr);
        ini = PathGetPrinterIni(c);
        lang = ResGetLanguageCode(c);
        CtxReleaseAs(c, CTX_RELEASE_DESTROY);
        SysLibraryDetach();
        Reset();
        std::wstring dir = NovxOutputDir();
        good = WriteProfile(dir + L"\\cmm_sheet_office.ncm", false);
        other = WriteProfile(dir + L"\\cmm_sheet_photo.ncm", false);
        damaged = WriteProfile(dir + L"\\cmm_sheet_lab.ncm", true);
        LiveSheet::SetUp();
    }
    void TearDown() override
    {
        LiveSheet::TearDown();
        Reset();
        for (const std::wstring &f : {good, other, damaged})
            DeleteFileW(f.c_str());
    }
    // No user entries, and none left behind.
    void Reset()
    {
        WritePrivateProfileStringW(lang.c_str(), L"CmmCount", L"0", ini.c_str());
        WritePrivateProfileStringW(lang.c_str(), L"CmmMax", L"16", ini.c_str());
        for (int n = 0; n < 4; n++)
            WritePrivateProfileStringW(Section(n).c_str(), nullptr, nullptr, ini.c_str());
    }
    std::wstring Section(int n) { return L"ColorMatching" + std::to_wstring(n) + lang; }
    std::wstring Entry(int n, const wchar_t *key)
    {
        wchar_t text[600] = {};
        GetPrivateProfileStringW(Section(n).c_str(), key, L"<none>", text, 600, ini.c_str());
        return text;
    }
    int Count() { return (int)GetPrivateProfileIntW(lang.c_str(), L"CmmCount", -1, ini.c_str()); }
    // The profile dialog opens from the print-quality page's colour profile button.
    HWND OpenProfileDialog()
    {
        HWND page = Page(PRINT_QUALITY);
        Caption button = {L"Colour Profile...", NULL};
        EnumChildWindows(page, FindCaption, (LPARAM)&button);
        if (!button.found)
            return NULL;
        PostMessageW(page, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button.found), BN_CLICKED), (LPARAM)button.found);
        return WaitForDialog(L"Colour Profile");
    }
    // The colour-matching dialog, from the button of whichever page has it.
    HWND OpenColourMatching()
    {
        for (int i = 0; i < NovxSheetTabCount(sheet); i++) {
            HWND page = Page(i);
            HWND button = page ? GetDlgItem(page, ID_COLOUR_MATCHING) : NULL;
            if (button && Text(button) == L"Colour Matching...") {
                PostMessageW(page, WM_COMMAND, MAKEWPARAM(ID_COLOUR_MATCHING, BN_CLICKED), (LPARAM)button);
                return WaitForDialog(L"Colour Matching");
            }
        }
        return NULL;
    }
    // What the choice lists: each entry's text and value.
    static std::vector<std::pair<std::wstring, LRESULT>> Listed(HWND choice)
    {
        std::vector<std::pair<std::wstring, LRESULT>> rows;
        for (LRESULT i = 0, n = SendMessageW(choice, CB_GETCOUNT, 0, 0); i < n; i++) {
            wchar_t text[256] = {};
            if (SendMessageW(choice, CB_GETLBTEXTLEN, (WPARAM)i, 0) < 256)
                SendMessageW(choice, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
            rows.push_back({text, SendMessageW(choice, CB_GETITEMDATA, (WPARAM)i, 0)});
        }
        return rows;
    }
    // A row of the choice chosen as a user does.
    static void Choose(HWND dialog, LRESULT row)
    {
        HWND choice = GetDlgItem(dialog, ID_CHOICE);
        SendMessageW(choice, CB_SETCURSEL, (WPARAM)row, 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(ID_CHOICE, CBN_SELCHANGE), (LPARAM)choice);
    }
    // The device mode the sheet gave back, merged into a fresh context: its colour-matching value.
    uint32_t ColourMatchingAfterOk()
    {
        SysLibraryAttach();
        DriverContext *c = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
        uint32_t value = 0xFFFF;
        if (c) {
            if (DmMerge(c, run.out, DM_MERGE_IN_BUFFER) == 1)
                value = (uint32_t)ItmGetRaw(c, ITEM_ndmColorMatchingMode);
            CtxReleaseAs(c, CTX_RELEASE_DESTROY);
        }
        SysLibraryDetach();
        return value;
    }
    // The add or modify dialog filled in and accepted; false when it did not close. The entry is
    // written after the dialog has gone (the sheet's thread stores it then): give it the time.
    bool Fill(HWND dialog, const wchar_t *name, const std::wstring &path)
    {
        if (name)
            Type(dialog, ID_NAME, name, ID_PATH);
        Type(dialog, ID_PATH, path.c_str(), ID_NAME);
        Press(dialog, IDOK);
        bool closed = Closes(dialog);
        Sleep(300);
        return closed;
    }
};

TEST_F(CmmSheet, EntriesAreAddedModifiedAndDeletedThroughTheProfileDialogs)
{
    HWND icm = OpenProfileDialog();
    ASSERT_NE(icm, nullptr) << "the colour profile button opened no profile dialog";

    // Add: the dialog starts empty; a damaged profile is refused with its message and the dialog
    // stays open; a good one is stored as the first entry.
    Press(icm, ID_ADD);
    HWND add = WaitForDialog(L"Add Profile");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(Text(GetDlgItem(add, ID_NAME)), L"");
    EXPECT_EQ(Text(GetDlgItem(add, ID_PATH)), L"");
    Type(add, ID_NAME, L"Office", ID_PATH);
    Type(add, ID_PATH, damaged.c_str(), ID_NAME);
    Press(add, IDOK);
    HWND box = NovxWaitForMessageBox();
    ASSERT_NE(box, nullptr) << "a damaged profile was taken without a message";
    EXPECT_NE(NovxMessageBoxText(box).find(L"not a colour profile"), std::wstring::npos) << NovxMessageBoxText(box);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Closes(box));
    Sleep(100);
    ASSERT_TRUE(IsWindow(add)) << "the dialog closed with a damaged profile";
    EXPECT_EQ(Count(), 0);
    // The browse button's file dialog refuses the damaged profile too, and puts the good one's
    // path into the field.
    Press(add, ID_BROWSE);
    HWND files = WaitFileDialog();
    ASSERT_NE(files, nullptr) << "the browse button opened no file dialog";
    SetDlgItemTextW(files, ID_FILE_NAME, damaged.c_str());
    Press(files, IDOK);
    box = NovxWaitForMessageBox();
    ASSERT_NE(box, nullptr) << "the file dialog took a damaged profile without a message";
    EXPECT_NE(NovxMessageBoxText(box).find(L"not a colour profile"), std::wstring::npos) << NovxMessageBoxText(box);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Closes(box));
    Sleep(100);
    ASSERT_TRUE(IsWindow(files)) << "the file dialog closed with a damaged profile";
    SetDlgItemTextW(files, ID_FILE_NAME, good.c_str());
    Press(files, IDOK);
    ASSERT_TRUE(Closes(files));
    Sleep(200);
    EXPECT_EQ(Text(GetDlgItem(add, ID_PATH)), good);
    Press(add, IDOK);
    ASSERT_TRUE(Closes(add));
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Entry(0, L"ndmColorMatchingMode"), L"Office");
    EXPECT_EQ(Entry(0, L"wdmColorProfilePath"), good);

    // Modify shows the entry the choice selects (the one just added) and stores it in place.
    Press(icm, ID_MODIFY);
    HWND modify = WaitForDialog(L"Modify Profile");
    ASSERT_NE(modify, nullptr);
    EXPECT_EQ(Text(GetDlgItem(modify, ID_NAME)), L"Office");
    EXPECT_EQ(Text(GetDlgItem(modify, ID_PATH)), good);
    ASSERT_TRUE(Fill(modify, L"Office proof", good));
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Entry(0, L"ndmColorMatchingMode"), L"Office proof");

    // A second entry becomes the selected one; delete removes it and leaves the first.
    Press(icm, ID_ADD);
    add = WaitForDialog(L"Add Profile");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(Text(GetDlgItem(add, ID_NAME)), L"") << "a new entry starts empty";
    ASSERT_TRUE(Fill(add, L"Photo", other));
    EXPECT_EQ(Count(), 2);
    Press(icm, ID_MODIFY);
    modify = WaitForDialog(L"Modify Profile");
    ASSERT_NE(modify, nullptr);
    EXPECT_EQ(Text(GetDlgItem(modify, ID_NAME)), L"Photo");
    EXPECT_EQ(Text(GetDlgItem(modify, ID_PATH)), other);
    Press(modify, IDCANCEL);
    ASSERT_TRUE(Closes(modify));
    Press(icm, ID_DELETE);
    Sleep(300);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Entry(0, L"ndmColorMatchingMode"), L"Office proof");
    // The deleted entry is selected no more: modify has nothing to show.
    Press(icm, ID_MODIFY);
    modify = WaitForDialog(L"Modify Profile");
    ASSERT_NE(modify, nullptr);
    EXPECT_EQ(Text(GetDlgItem(modify, ID_NAME)), L"");
    Press(modify, IDCANCEL);
    ASSERT_TRUE(Closes(modify));

    // Added again, the entry is what the device mode selects after OK.
    Press(icm, ID_ADD);
    add = WaitForDialog(L"Add Profile");
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(Fill(add, L"Photo 2", other));
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Entry(1, L"ndmColorMatchingMode"), L"Photo 2");
    EXPECT_EQ(Entry(1, L"wdmColorProfilePath"), other);
    // A full list is told at the add button; no dialog opens.
    WritePrivateProfileStringW(lang.c_str(), L"CmmMax", L"2", ini.c_str());
    Press(icm, ID_ADD);
    box = NovxWaitForMessageBox();
    ASSERT_NE(box, nullptr) << "a full list was not told";
    EXPECT_NE(NovxMessageBoxText(box).find(L"No further"), std::wstring::npos) << NovxMessageBoxText(box);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Closes(box));
    Sleep(200);
    EXPECT_EQ(FindWindowW(L"#32770", L"Add Profile"), nullptr);
    EXPECT_EQ(Count(), 2);
    Press(icm, IDOK);
    ASSERT_TRUE(Closes(icm));
    Ok();
    SysLibraryAttach();
    DriverContext *c = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(DmMerge(c, run.out, DM_MERGE_IN_BUFFER), 1);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmColorMatchingMode), 201u) << "the second user entry";
    CtxReleaseAs(c, CTX_RELEASE_DESTROY);
    SysLibraryDetach();
}

// Entries added through the profile dialogs are offered by the colour-matching dialog by their
// names, after the model's modes; the one chosen is what the device mode selects after OK, and a
// deleted entry leaves the list.
TEST_F(CmmSheet, TheColourMatchingChoiceListsTheEntriesByName)
{
    // Without entries the choice lists the model's modes alone.
    HWND dialog = OpenColourMatching();
    ASSERT_NE(dialog, nullptr) << "no page's button opened the colour-matching dialog";
    auto rows = Listed(GetDlgItem(dialog, ID_CHOICE));
    ASSERT_EQ(rows.size(), 4u);
    const std::pair<std::wstring, LRESULT> modes[] = {
        {L"Auto Select", 3190}, {L"Photo", 3191}, {L"Presentation", 3192}, {L"Off", 3193}};
    for (size_t i = 0; i < 4; i++)
        EXPECT_EQ(rows[i], modes[i]) << i;
    Press(dialog, IDCANCEL);
    ASSERT_TRUE(Closes(dialog));

    HWND icm = OpenProfileDialog();
    ASSERT_NE(icm, nullptr);
    for (const wchar_t *name : {L"Office proof", L"Vivid"}) {
        Press(icm, ID_ADD);
        HWND add = WaitForDialog(L"Add Profile");
        ASSERT_NE(add, nullptr);
        ASSERT_TRUE(Fill(add, name, good));
    }
    ASSERT_EQ(Count(), 2);
    Press(icm, IDOK);
    ASSERT_TRUE(Closes(icm));

    // The entries follow the modes, by name; the one added last is selected.
    dialog = OpenColourMatching();
    ASSERT_NE(dialog, nullptr);
    HWND choice = GetDlgItem(dialog, ID_CHOICE);
    rows = Listed(choice);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[4], std::make_pair(std::wstring(L"Office proof"), (LRESULT)565));
    EXPECT_EQ(rows[5], std::make_pair(std::wstring(L"Vivid"), (LRESULT)566));
    EXPECT_EQ(SendMessageW(choice, CB_GETCURSEL, 0, 0), 5);
    Choose(dialog, 4);
    Press(dialog, IDOK);
    ASSERT_TRUE(Closes(dialog));

    // The profile dialog deletes the entry chosen: the one behind it takes its place.
    icm = OpenProfileDialog();
    ASSERT_NE(icm, nullptr);
    Press(icm, ID_DELETE);
    Sleep(300);
    EXPECT_EQ(Count(), 1);
    Press(icm, IDOK);
    ASSERT_TRUE(Closes(icm));
    dialog = OpenColourMatching();
    ASSERT_NE(dialog, nullptr);
    choice = GetDlgItem(dialog, ID_CHOICE);
    rows = Listed(choice);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[4], std::make_pair(std::wstring(L"Vivid"), (LRESULT)565));
    EXPECT_EQ(SendMessageW(choice, CB_GETCURSEL, 0, 0), 4);
    // A mode chosen, then the entry again: the entry is what the sheet hands back.
    Choose(dialog, 3);
    Choose(dialog, 4);
    Press(dialog, IDOK);
    ASSERT_TRUE(Closes(dialog));
    Ok();
    EXPECT_EQ(ColourMatchingAfterOk(), 200u) << "the remaining user entry";
}

} // namespace
