// Buttons of the live printing-preferences sheet whose caption promises a window, opened through
// the shipped model's actions, and what their windows do reaching the settings: the settings-file
// dialog's export writes the file and its import reads it back, the preset import adds the
// picked file to the preset list, the front cover dialog opened from the back cover's keeps its
// paper type, the substitution table shows the table in force, the setting locks open the
// locked-settings dialog.
#include "sheet_fixture.h"
#include "ctx.h"
#include "hand_context.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "preset_keys.h"
#include "pst.h"
#include "sys.h"
#include "ucf_presets.h"
#include <string>
#include <vector>

namespace {

enum { BASIC = 1, COVERS = 4, JOB = 5, INITIAL = 7, UTILITY = 8 };
enum { ID_PORTRAIT = 2001, ID_LANDSCAPE = 2002 };
// The file dialogs' name edit; the settings-file dialog's export and import buttons.
enum { ID_FILE_NAME = 1152, ID_EXPORT = 5001, ID_IMPORT = 5002 };
enum { ID_MANAGE_SETTINGS_FILES = 2157, ID_MANAGE_PRESETS = 2167, ID_PRESET_LIST = 2139, ID_PRESET_IMPORT = 2142 };

struct ButtonsSheet : LiveSheet {
    HandContext h; // item records to read the returned device mode with
    std::wstring file;
    std::vector<std::wstring> presets[3]; // the queue's preset list before the test: files, names, comments
    void SetUp() override
    {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        file = std::wstring(temp) + L"novx_buttons.nst";
        DeleteFileW(file.c_str());
        WithQueue([this](DriverContext *ctx) {
            for (int i = 0; i < PstGetPresetCount(ctx); i++)
                for (int kind = 0; kind < 3; kind++)
                    presets[kind].push_back(PresetKey(ctx, i, kind));
        });
        LiveSheet::SetUp();
    }
    void TearDown() override
    {
        // A dialog still open is cancelled before the sheet (the innermost first).
        for (const wchar_t *caption : {L"Open Settings Files", L"Settings Files", L"Manage Presets", L"Front Cover",
                                       L"Back Cover", L"Font Substitution Table", L"Font Substitution",
                                       L"Locked Settings", L"Setting Locks"})
            if (HWND dialog = FindWindowW(L"#32770", caption)) {
                PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                Closes(dialog);
            }
        LiveSheet::TearDown();
        WithQueue([this](DriverContext *ctx) {
            UcfPresetClearList(ctx);
            for (size_t i = 0; i < presets[0].size(); i++)
                UcfPresetAppend(ctx, presets[0][i].c_str(), presets[1][i].c_str(), presets[2][i].c_str());
        });
        DeleteFileW(file.c_str());
    }
    template <class F> void WithQueue(F f)
    {
        SysLibraryAttach();
        DriverContext *ctx = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
        ASSERT_NE(ctx, nullptr);
        f(ctx);
        CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
        SysLibraryDetach();
    }
    ItmRaw Out(uint16_t id) { return ItmLoadBlockRaw((const SettingsBlock *)run.out, ItmFindRecord(h.ctx, id)); }
    // The dialog a page's button opens, by its caption; null when none opened.
    static HWND Opens(HWND page, int button, const wchar_t *caption)
    {
        Press(page, button);
        return WaitForDialog(caption);
    }
    // The file named in a file dialog and one of its buttons pressed: the dialog must close.
    static bool Pick(HWND dialog, const std::wstring &path, int button)
    {
        SetDlgItemTextW(dialog, ID_FILE_NAME, path.c_str());
        Press(dialog, button);
        return Closes(dialog);
    }
    // The settings-file dialog of the Initial Settings page, the file named and a button pressed.
    void SettingsFile(int button)
    {
        HWND page = Page(INITIAL);
        HWND dialog = Opens(page, ID_MANAGE_SETTINGS_FILES, L"Settings Files");
        ASSERT_NE(dialog, nullptr) << "Manage Settings Files opened no dialog";
        ASSERT_TRUE(Pick(dialog, file, button)) << "the settings-file dialog stayed open";
        Settle(page);
    }
    // Once the sheet's thread answers, what the launcher does after a dialog has ended is done.
    static void Settle(HWND page)
    {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(page, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer);
    }
    static bool Cancel(HWND dialog)
    {
        Press(dialog, IDCANCEL);
        return Closes(dialog);
    }
    static std::vector<std::wstring> Rows(HWND list)
    {
        std::vector<std::wstring> rows;
        LRESULT n = SendMessageW(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; i++) {
            wchar_t row[128] = {};
            if (SendMessageW(list, LB_GETTEXTLEN, (WPARAM)i, 0) < 128)
                SendMessageW(list, LB_GETTEXT, (WPARAM)i, (LPARAM)row);
            rows.push_back(row);
        }
        return rows;
    }
};

// Export writes the sheet's settings into the file named in the dialog; after another choice on
// the page, import reads the file back, and OK returns what the file held.
TEST_F(ButtonsSheet, SettingsFileExportWritesTheFileAndImportReadsItBack)
{
    HWND basic = Page(BASIC);
    ASSERT_NE(basic, nullptr);
    SendMessageW(GetDlgItem(basic, ID_LANDSCAPE), BM_CLICK, 0, 0);
    SettingsFile(ID_EXPORT);
    EXPECT_NE(GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES) << "the export wrote no file";

    basic = Page(BASIC);
    SendMessageW(GetDlgItem(basic, ID_PORTRAIT), BM_CLICK, 0, 0);
    SettingsFile(ID_IMPORT);
    Ok();
    EXPECT_EQ(run.out->dmOrientation, DMORIENT_LANDSCAPE) << "the imported file's orientation";
}

// Import on the preset maintenance dialog runs the settings-open dialog; the file picked there (one
// the export saved under the driver's name) becomes the last preset of the list, in the dialog
// and in the queue's list, and loads as this queue's preset.
TEST_F(ButtonsSheet, PresetImportAddsThePickedFileToThePresetList)
{
    SettingsFile(ID_EXPORT);
    ASSERT_NE(GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES);
    HWND maintenance = Opens(Page(INITIAL), ID_MANAGE_PRESETS, L"Manage Presets");
    ASSERT_NE(maintenance, nullptr) << "Manage Presets opened no dialog";
    HWND list = GetDlgItem(maintenance, ID_PRESET_LIST);
    LRESULT before = SendMessageW(list, LB_GETCOUNT, 0, 0);
    ASSERT_LT(before, PST_PRESET_MAX);
    HWND open = Opens(maintenance, ID_PRESET_IMPORT, L"Open Settings Files");
    ASSERT_NE(open, nullptr) << "Import opened no file dialog";
    ASSERT_TRUE(Pick(open, file, IDOK)) << "the file dialog refused the exported file";
    Settle(maintenance);
    EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), before + 1) << "the dialog's list";
    Press(maintenance, IDOK);
    ASSERT_TRUE(Closes(maintenance));
    WithQueue([&](DriverContext *ctx) {
        ASSERT_EQ(PstGetPresetCount(ctx), (int)before + 1);
        EXPECT_EQ(PresetKey(ctx, (int)before, 0), file);
        EXPECT_NE(PresetKey(ctx, (int)before, 1), L"") << "the imported preset has a name";
    });
}

// The back cover dialog opens the front cover dialog; the paper type chosen there comes back in
// the device mode after the three OKs.
TEST_F(ButtonsSheet, FrontCoverDialogFromTheBackCoversKeepsItsPaperType)
{
    enum { ID_BACK_COVER = 2703, ID_FRONT_COVER = 2840, ID_COVER_PAPER_TYPE = 2684 };
    HWND back = Opens(Page(COVERS), ID_BACK_COVER, L"Back Cover");
    ASSERT_NE(back, nullptr);
    HWND front = Opens(back, ID_FRONT_COVER, L"Front Cover");
    ASSERT_NE(front, nullptr) << "Front Cover opened no dialog";
    HWND types = GetDlgItem(front, ID_COVER_PAPER_TYPE);
    ASSERT_NE(types, nullptr);
    LRESULT count = SendMessageW(types, CB_GETCOUNT, 0, 0), shown = SendMessageW(types, CB_GETCURSEL, 0, 0);
    ASSERT_GE(count, 2) << "the front cover's paper types";
    LRESULT other = shown == count - 1 ? 0 : count - 1;
    LRESULT option = SendMessageW(types, CB_GETITEMDATA, (WPARAM)other, 0);
    SheetChooseByData(front, types, option);
    Press(front, IDOK);
    ASSERT_TRUE(Closes(front));
    Press(back, IDOK);
    ASSERT_TRUE(Closes(back));
    Ok();
    ItemRecord *rec = ItmFindRecord(h.ctx, ITEM_ndmCoverMediaType);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(ItmRawToValue(h.ctx, rec, Out(ITEM_ndmCoverMediaType)), (ItmRaw)option);
}

// The substitution dialog's table button shows the table in force: the same families with the
// same printer fonts.
TEST_F(ButtonsSheet, SubstitutionTableShowsTheTableInForce)
{
    enum { ID_FONT_SUBSTITUTION = 2108, ID_TABLE = 2315, ID_FAMILIES = 2385 };
    HWND dialog = Opens(Page(JOB), ID_FONT_SUBSTITUTION, L"Font Substitution");
    ASSERT_NE(dialog, nullptr);
    std::vector<std::wstring> edited = Rows(GetDlgItem(dialog, ID_FAMILIES));
    ASSERT_FALSE(edited.empty());
    HWND table = Opens(dialog, ID_TABLE, L"Font Substitution Table");
    ASSERT_NE(table, nullptr) << "Table opened no dialog";
    EXPECT_EQ(Rows(GetDlgItem(table, ID_FAMILIES)), edited);
    EXPECT_TRUE(Cancel(table));
    EXPECT_TRUE(Cancel(dialog));
}

// The setting locks' status button opens the locked-settings dialog with its box.
TEST_F(ButtonsSheet, SettingLocksOpenTheLockedSettings)
{
    enum { ID_LIMITATIONS = 2171, ID_STATUS = 3043, ID_LOCKED_BOX = 3164 };
    HWND locks = Opens(Page(UTILITY), ID_LIMITATIONS, L"Setting Locks");
    ASSERT_NE(locks, nullptr);
    HWND status = Opens(locks, ID_STATUS, L"Locked Settings");
    ASSERT_NE(status, nullptr) << "Status opened no dialog";
    HWND box = GetDlgItem(status, ID_LOCKED_BOX);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(IsWindowVisible(box));
    EXPECT_NE(GetWindowLongW(box, GWL_STYLE) & ES_READONLY, 0);
    EXPECT_TRUE(Cancel(status));
    EXPECT_TRUE(Cancel(locks));
}

} // namespace
