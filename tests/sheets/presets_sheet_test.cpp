// Presets on the live printing-preferences sheet of the test queue: presets registered in the
// queue's per-printer INI are offered by a tab's preset combo; choosing one loads its settings
// into the sheet, its name shows in the tab's name edit, and OK returns them in the device mode.
#include "sheet_fixture.h"
#include "answer_boxes.h"
#include "preset_keys.h"
#include "dm_merge.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "res.h"
#include "sys.h"

namespace {

enum { BASIC = 1 };
enum { ID_PRESET_COMBO = 2036, ID_NAME_EDIT = 2388, ID_NUP_COMBO = 2032 };
const uint32_t kTwoUp = 2162; // the pages-per-sheet option of two pages, raw value 1

struct PresetSheet : LiveSheet {
    DriverContext *ctx = nullptr;
    struct Kept {
        std::wstring path, name, comment;
    };
    std::vector<Kept> kept;
    std::wstring dir;

    // The queue's presets are replaced by two of the test's own before the sheet opens: the
    // first entry with the queue's settings and "Two up" with two pages per sheet.
    void SetUp() override
    {
        SysLibraryAttach();
        ctx = CtxOpenWithFlags(printer.handle, printer.handle, 1, CTX_KIND_GENERAL);
        ASSERT_NE(ctx, nullptr);
        ASSERT_NE(ResLoadLanguageDll(ctx), nullptr); // the files carry the language
        for (int i = 0; i < PstGetPresetCount(ctx) && i < PST_PRESET_MAX; i++)
            kept.push_back({Key(i, 0), Key(i, 1), Key(i, 2)});
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        dir = std::wstring(temp) + L"novx_preset_sheet";
        CreateDirectoryW(dir.c_str(), nullptr);
        UcfPresetClearList(ctx);
        Register(0, L"Plain");
        ItmSetRaw(ctx, ITEM_ndmNUPType, 1);
        Register(1, L"Two up");
        ASSERT_EQ(Names(), L"Plain,Two up");
        LiveSheet::SetUp();
    }
    void TearDown() override
    {
        LiveSheet::TearDown();
        if (ctx) {
            UcfPresetClearList(ctx);
            for (const Kept &k : kept)
                UcfPresetAppend(ctx, k.path.c_str(), k.name.c_str(), k.comment.c_str());
            CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
        }
        for (const wchar_t *name : {L"Plain", L"Two up"})
            DeleteFileW((dir + L"\\" + name + L".nst").c_str());
        RemoveDirectoryW(dir.c_str());
        SysLibraryDetach();
    }
    void Register(int n, const wchar_t *name)
    {
        std::wstring file = dir + L"\\" + name + L".nst";
        DeleteFileW(file.c_str());
        ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmPresetName), name);
        ASSERT_EQ(UcfPresetAppend(ctx, file.c_str(), name, L""), 1);
        ASSERT_EQ(PstSavePresetAt(ctx, n), 1) << n;
    }
    std::wstring Key(int n, int kind) { return PresetKey(ctx, n, kind); }
    std::wstring Names() { return PresetNames(ctx); }
    static uint32_t Shown(HWND combo)
    {
        return (uint32_t)SendMessageW(combo, CB_GETITEMDATA, (WPARAM)SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
    }
    static bool ToPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
    {
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(page, message, wParam, lParam, SMTO_NORMAL, 10000, &result) != 0;
    }
};

// A preset chosen in BasicTab's preset combo: its settings show on the page, its name in the
// name edit, and OK returns them with the preset's number; the presets in the per-printer INI
// are left as they were.
TEST_F(PresetSheet, PresetChosenInTabComboReachesTheDeviceMode)
{
    HWND basic = Page(BASIC);
    ASSERT_NE(basic, nullptr);
    HWND combo = GetDlgItem(basic, ID_PRESET_COMBO), name = GetDlgItem(basic, ID_NAME_EDIT);
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(name, nullptr);
    wchar_t cls[16] = {};
    GetClassNameW(name, cls, 16);
    EXPECT_STREQ(cls, L"Edit") << "the preset name field is an edit";
    ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 2);
    LRESULT twoUp = -1;
    for (LRESULT i = 0; i < 2; i++)
        if ((int32_t)SendMessageW(combo, CB_GETITEMDATA, i, 0) == UCF_PRESET_NO_BASE + 1)
            twoUp = i;
    ASSERT_EQ(twoUp, 1) << "entries carry their preset numbers";
    HWND nup = GetDlgItem(basic, ID_NUP_COMBO);
    ASSERT_NE(nup, nullptr);
    EXPECT_NE(Shown(nup), kTwoUp);

    SendMessageW(combo, CB_SETCURSEL, (WPARAM)twoUp, 0);
    EXPECT_TRUE(ToPage(basic, WM_COMMAND, MAKEWPARAM(ID_PRESET_COMBO, CBN_SELCHANGE), (LPARAM)combo));
    PumpFor(5);
    EXPECT_EQ(Shown(nup), kTwoUp) << "the page shows the loaded preset";
    EXPECT_EQ(Text(name), L"Two up");

    Ok();
    ASSERT_EQ(DmMerge(ctx, run.out, DM_MERGE_IN_BUFFER), 1);
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmNUPType), 1u);
    EXPECT_EQ((int32_t)ItmGetValue(ctx, ITEM_ndmPresetNo), UCF_PRESET_NO_BASE + 1);
    EXPECT_EQ(Names(), L"Plain,Two up");
    EXPECT_NE(Key(1, 0).find(L"Two up.nst"), std::wstring::npos);
}

} // namespace
