// The preset list of the test queue through its life: appended, found, moved, renamed,
// deleted, imported, the save dialog's checks, the maintenance buttons' grey states and the
// device items kept across a restore of the defaults.
#include "setup_fixture.h"
#include "sys.h"
#include "ucf_events.h"
#include "ucf_presets.h"
#include "ucf_modules_ui.h"
#include "hook.h"
#include "ini.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "pst.h"
#include "rule.h"
#include "stg.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Presets : SetupTest {
    void SetUp() override
    {
        SetupTest::SetUp();
        UcfPresetClearList(ctx);
    }
    std::wstring Entry(int n, int kind)
    {
        wchar_t key[PST_KEY_CHARS], buf[UCF_PRESET_TEXT_CHARS] = {};
        IniReadString(IniGetPrinterSection(ctx), PstPresetKeyName(key, n, kind), L"", buf, UCF_PRESET_TEXT_CHARS,
                      PrinterIni().c_str());
        return buf;
    }
    std::wstring Names()
    {
        std::wstring out;
        for (int i = 0; i < PstGetPresetCount(ctx); i++)
            out += (i ? L"," : L"") + Entry(i, 1);
        return out;
    }
    void Fill(const wchar_t *names)
    {
        UcfPresetClearList(ctx);
        for (const wchar_t *p = names; *p; p++) {
            wchar_t name[2] = {*p, 0};
            std::wstring file = dir + L"\\" + name + L".nst";
            UcfPresetAppend(ctx, file.c_str(), name, (std::wstring(L"about ") + name).c_str());
        }
    }
};

TEST_F(Presets, ListIsFoundMovedAndDeleted)
{
    // "Count" missing reads as 0 and the first append writes entry 0.
    WritePrivateProfileStringW(IniGetPrinterSection(ctx), L"Count", NULL, PrinterIni().c_str());
    UcfPresetAppend(ctx, L"p.nst", L"First", L"c");
    EXPECT_EQ(PstGetPresetCount(ctx), 1);
    EXPECT_EQ(Entry(0, 0), L"p.nst");

    Fill(L"ABCBD");
    EXPECT_EQ(UcfPresetFindByName(ctx, L"B", -1), 1);
    EXPECT_EQ(UcfPresetFindByName(ctx, L"B", 3), 3);
    EXPECT_EQ(UcfPresetFindByName(ctx, L"b", -1), -1);
    EXPECT_EQ(UcfPresetFindDuplicate(ctx), 3);
    Fill(L"ABCD");
    EXPECT_EQ(UcfPresetFindDuplicate(ctx), -1);

    // Entry 0 never moves and nothing moves into its place.
    EXPECT_EQ(UcfPresetMove(ctx, 1, 1), -1);
    EXPECT_EQ(UcfPresetMove(ctx, 0, 0), -1);
    EXPECT_EQ(UcfPresetMove(ctx, 3, 0), -1);
    EXPECT_EQ(UcfPresetMove(ctx, 2, 1), 1);
    EXPECT_EQ(Names(), L"A,C,B,D");
    EXPECT_EQ(Entry(1, 2), L"about C");
    EXPECT_EQ(UcfPresetMove(ctx, 1, 0), 2);
    EXPECT_EQ(Names(), L"A,B,C,D");

    // Deleting row k keeps k selected (now the next entry); the last row selects its predecessor.
    EXPECT_EQ(UcfPresetDeleteAt(ctx, 0), -1);
    EXPECT_EQ(UcfPresetDeleteAt(ctx, 1), 1);
    EXPECT_EQ(Names(), L"A,C,D");
    EXPECT_NE(Entry(1, 0).find(L"C.nst"), std::wstring::npos);
    EXPECT_EQ(UcfPresetDeleteAt(ctx, 2), 1);
    EXPECT_EQ(Names(), L"A,C");
    EXPECT_EQ(Entry(2, 0), L"");
    EXPECT_EQ(UcfPresetDeleteAt(ctx, 5), -1);

    wchar_t key[PST_KEY_CHARS], text[UCF_PRESET_TEXT_CHARS];
    UcfPresetWriteKeyText(ctx, PstPresetKeyName(key, 1, 0), L"Renamed", L"new comment");
    UcfPresetReadKeyText(ctx, key, 1, text);
    EXPECT_STREQ(text, L"Renamed");
    UcfPresetReadKeyText(ctx, key, 2, text);
    EXPECT_STREQ(text, L"new comment");
}

TEST_F(Presets, ImportsTakeTheFileNameWhenTheFileHasNone)
{
    std::wstring named = File(L"named.nst"), plain = File(L"a.b.nst");
    wchar_t section[INI_SECTION_CHARS];
    wcscpy(section, SysGetPrinterName(ctx));
    IniEscapeSectionName(section);
    WritePrivateProfileStringW(section, L"wdmPresetName", L"Office", named.c_str());
    WritePrivateProfileStringW(section, L"wdmPresetComment", L"two-sided", named.c_str());
    WritePrivateProfileStringW(section, L"NstVersion", L"322", plain.c_str());
    WritePrivateProfileStringW(NULL, NULL, NULL, named.c_str());
    EXPECT_EQ(UcfPresetImportPicked(ctx, named.c_str(), (int)(named.rfind(L'\\') + 1)), 1);
    EXPECT_EQ(UcfPresetImportPicked(ctx, plain.c_str(), (int)(plain.rfind(L'\\') + 1)), 1);
    EXPECT_EQ(Names(), L"Office,a.b");
    EXPECT_EQ(Entry(0, 2), L"two-sided");
    EXPECT_EQ(Entry(1, 0), plain);

    // Several picked names: the folder, then names separated by blanks; with 15 entries only
    // the first fits.
    Fill(L"ABCDEFGHIJKLMNO");
    std::wstring picked = dir + L" x.nst y.nst z.nst";
    EXPECT_EQ(UcfPresetImportPicked(ctx, picked.c_str(), (int)dir.size() + 1), 1);
    EXPECT_EQ(PstGetPresetCount(ctx), 16);
    EXPECT_EQ(Entry(15, 0), dir + L"\\x.nst");
    EXPECT_EQ(Entry(15, 1), L"x");
    // A list as long as the picked buffer is never cut into a name.
    std::wstring longList(UCF_PICKED_PATH_CHARS + 10, L'a');
    UcfPresetSetPickedPath(ctx, longList.c_str());
    EXPECT_STREQ(UcfPresetGetPickedPath(ctx), L"");
    UcfPresetSetPickedPath(ctx, picked.c_str());
    EXPECT_EQ(std::wstring(UcfPresetGetPickedPath(ctx)), picked);
    UcfPresetSetPickedNameOffset(7);
    EXPECT_EQ(UcfPresetGetPickedNameOffset(), 7);
}

TEST_F(Presets, SaveChecksNameTheWarningOrTheEntry)
{
    File(L"C.nst"); // no read-only file of an earlier run
    Fill(L"ABC");
    int index = -2;
    // Changed settings under a new name: a new entry.
    ItmSetValue(ctx, ITEM_ndmPresetNo, UCF_PRESET_NO_CHANGED);
    EXPECT_EQ(UcfPresetSaveCheck(ctx, L"New", &index), 0);
    EXPECT_EQ(index, -1);
    EXPECT_EQ((int)ItmGetValue(ctx, ITEM_ndmPresetNo), UCF_PRESET_NO_CHANGED);
    // Changed settings under an existing name: asked first.
    EXPECT_EQ(UcfPresetSaveCheck(ctx, L"B", &index), UCF_MSG_PRESET_OVERWRITE);
    EXPECT_EQ(index, 1);
    // Stored preset 2 current: renamed under a free name, refused under another entry's.
    ItmSetValue(ctx, ITEM_ndmPresetNo, UCF_PRESET_NO_BASE + 2);
    EXPECT_EQ(UcfPresetSaveCheck(ctx, L"Other", &index), 0);
    EXPECT_EQ((int)ItmGetValue(ctx, ITEM_ndmPresetNo), UCF_PRESET_NO_BASE + 2);
    EXPECT_EQ(UcfPresetSaveCheck(ctx, L"A", &index), UCF_MSG_PRESET_DUPLICATE);
    // A read-only file.
    wchar_t section[INI_SECTION_CHARS];
    wcscpy(section, SysGetPrinterName(ctx));
    IniEscapeSectionName(section);
    std::wstring c = Entry(2, 0);
    WritePrivateProfileStringW(section, L"Readonly", L"1", c.c_str());
    WritePrivateProfileStringW(NULL, NULL, NULL, c.c_str());
    EXPECT_EQ(UcfPresetSaveCheck(ctx, L"C", &index), UCF_MSG_PRESET_READ_ONLY);
    // A full list takes no new entry.
    Fill(L"ABCDEFGHIJKLMNOP");
    ItmSetValue(ctx, ITEM_ndmPresetNo, UCF_PRESET_NO_CHANGED);
    EXPECT_EQ(UcfPresetSaveCheck(ctx, L"Q", &index), UCF_MSG_PRESET_FULL);

    // The proposal of the save dialog: a taken name gets string 564 in front.
    SetText(ITEM_wdmPresetName, L"Z");
    EXPECT_EQ(UcfPresetProposeName(ctx), 0);
    SetText(ITEM_wdmPresetName, L"B");
    EXPECT_EQ(UcfPresetProposeName(ctx), 1);
    std::wstring proposed = Text(ITEM_wdmPresetName);
    EXPECT_EQ(proposed.substr(proposed.size() - 1), L"B");
}

TEST_F(Presets, SaveDialogProposesANameThroughTheModule)
{
    Fill(L"ABC");
    PageDescriptor *page = ItmFindPage(ctx, 1032);
    ASSERT_NE(page, nullptr);
    page->window = nullptr;
    // A change before the dialog drops the current preset; a taken name gets a proposal.
    ItmSetValue(ctx, ITEM_ndmPresetNo, UCF_PRESET_NO_BASE + 1);
    ctx->work->changeFlags |= 0x10000000u;
    SetText(ITEM_wdmPresetName, L"B");
    EXPECT_EQ(UcfPresetOnControlMessage(ctx, page, nullptr, WM_INITDIALOG, 0, 0, nullptr), 0);
    EXPECT_EQ((int)ItmGetValue(ctx, ITEM_ndmPresetNo), UCF_PRESET_NO_CHANGED);
    EXPECT_EQ(ctx->work->changeFlags & 0x10000000u, 0u);
    std::wstring proposed = Text(ITEM_wdmPresetName);
    ASSERT_FALSE(proposed.empty());
    EXPECT_EQ(proposed.substr(proposed.size() - 1), L"B");
    // OK with a free name lets the dialog close and stores a new entry (the warnings that keep
    // it open are driven on the dialog itself in the sheet tests).
    SetText(ITEM_wdmPresetName, L"New");
    EXPECT_EQ(UcfPresetOnControlMessage(ctx, page, nullptr, WM_COMMAND, IDOK, 0, nullptr), 0);
    EXPECT_EQ((int)ItmGetValue(ctx, ITEM_ndmPresetNo), UCF_PRESET_NO_CHANGED);
    // Other pages and messages are left to the shared handling.
    EXPECT_EQ(UcfPresetOnControlMessage(ctx, page, nullptr, WM_COMMAND, IDCANCEL, 0, nullptr), 0);
    EXPECT_EQ(UcfPresetOnControlMessage(ctx, ItmFindPage(ctx, 1002), nullptr, WM_COMMAND, IDOK, 0, nullptr), 0);
}

TEST_F(Presets, MaintenanceButtonsAndSavedDeviceItems)
{
    Fill(L"ABC");
    PageDescriptor *page = ItmFindPage(ctx, UCF_PAGE_PRESET_MAINTENANCE);
    ASSERT_NE(page, nullptr);
    ControlDescriptor *list = ItmFindControl(ctx, page, 2139);
    ASSERT_NE(list, nullptr);
    if (!list->item)
        list->item = ItmFindRecordByKeyword(ctx, (uint16_t)list->keywordId);
    ASSERT_NE(list->item, nullptr);
    auto greyed = [&](uint16_t id, int32_t selected) {
        ItmStoreValue(ctx, list->item, (ItmRaw)(uint32_t)(selected + UCF_PRESET_NO_BASE));
        ControlDescriptor *c = ItmFindControl(ctx, page, id);
        ControlDescriptor fallback = {};
        if (!c) {
            fallback.controlId = id;
            c = &fallback;
        }
        UcfControlStateEvent e = {c, page, 0};
        HookBroadcastEvent(ctx, UCF_EVENT_CONTROL_STATE, &e);
        EXPECT_EQ(e.answer, 1);
        return (c->state & UCF_STATE_GREY_MASK) != 0;
    };
    EXPECT_TRUE(greyed(2143, 1));   // up: row 1 cannot go to 0
    EXPECT_FALSE(greyed(2143, 2));
    EXPECT_FALSE(greyed(2144, 1));  // down
    EXPECT_TRUE(greyed(2144, 2));
    EXPECT_TRUE(greyed(2140, 0));   // delete: never entry 0
    EXPECT_FALSE(greyed(2140, 2));
    EXPECT_FALSE(greyed(2142, 0));  // import while there is room
    EXPECT_TRUE(greyed(2705, -1));

    // Device items saved before a restore come back on reload.
    uint16_t device = 10276;
    ItemRecord *rec = ItmFindRecord(ctx, device);
    ASSERT_NE(rec, nullptr);
    ASSERT_TRUE(StgIsDeviceItem(rec) || StgIsOptionalDeviceItem(ctx, rec));
    Set(device, 3);
    ItmRaw logical = ItmGetValue(ctx, device);
    ASSERT_EQ(UcfPresetSaveDeviceItems(ctx), 1);
    Set(device, 4);
    EXPECT_EQ(UcfPresetRestoreDeviceItems(ctx), 1);
    EXPECT_EQ(ItmGetValue(ctx, device), logical);
    EXPECT_EQ(ctx->work->savedDeviceItems, nullptr);
    EXPECT_EQ(UcfPresetRestoreDeviceItems(ctx), 0);
    // A list still held when the context goes is freed with it (event 2).
    ASSERT_EQ(UcfPresetSaveDeviceItems(ctx), 1);
}

// A preset loaded on the sheet keeps nothing the printer lacks: a setting whose own disabled rule
// reads only the installed options, and holds, goes back to its default (the public duplex field
// with the duplex switch); a rule that also reads a setting is left to the pages.
TEST_F(Presets, LoadDropsWhatThePrinterLacks)
{
    struct Option {
        uint16_t item;
        ItmRaw installed;
    };
    struct Case {
        const char *what;
        std::vector<Option> device;
        uint16_t item;
        bool dropped;
    } cases[] = {
        {"duplex without the unit", {{ITEM_ndmSourceOptionTypeDuplex, 0}}, ITEM_ndmFuncSelectDuplex, true},
        {"duplex with the unit", {{ITEM_ndmSourceOptionTypeDuplex, 1}}, ITEM_ndmFuncSelectDuplex, false},
        {"punching without a puncher",
         {{ITEM_ndmOutputOptionTypePunch, 0}, {ITEM_ndmOutputOptionTypePunch2, 0}}, ITEM_ndmPunchType, true},
        {"punching with the second puncher",
         {{ITEM_ndmOutputOptionTypePunch, 0}, {ITEM_ndmOutputOptionTypePunch2, 1}}, ITEM_ndmPunchType, false},
        {"sorting without disk or stapler",
         {{ITEM_ndmOutputOptionTypeHDD, 0}, {ITEM_ndmOutputOptionTypeStaple, 0}}, ITEM_ndmSortType, true},
        {"sorting with a disk", {{ITEM_ndmOutputOptionTypeHDD, 1}}, ITEM_ndmSortType, false},
        {"stapling: its rule reads the output tray too",
         {{ITEM_ndmOutputOptionTypeStaple, 0}}, ITEM_ndmFuncSelectStaple, false},
    };
    for (const Case &k : cases) {
        for (const Option &o : k.device)
            ItmSetRaw(ctx, o.item, o.installed);
        ItmSetRaw(ctx, k.item, 1);
        ItmSetRaw(ctx, ITEM_dmDuplex, 2);
        ItmSetRaw(ctx, ITEM_ndmNUPPOSTKind, 1);
        ItmRaw asked = ItmGetValue(ctx, k.item);
        ASSERT_NE(asked, (ItmRaw)(uint32_t)RuleGetDefaultValue(k.item, ctx)) << k.what;
        UcfPresetDropMissing(ctx);
        EXPECT_EQ(ItmGetValue(ctx, k.item), k.dropped ? (ItmRaw)(uint32_t)RuleGetDefaultValue(k.item, ctx) : asked)
            << k.what;
        EXPECT_EQ(ItmGetValue(ctx, ITEM_dmDuplex), (k.dropped && k.item == ITEM_ndmFuncSelectDuplex) ? 1u : 2u)
            << k.what;
        EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmNUPPOSTKind), 1u) << k.what << ": pages per sheet stay";
        for (const Option &o : k.device)
            EXPECT_EQ(ItmGetRaw(ctx, o.item), o.installed) << k.what << ": the options are the printer's";
    }
}

} // namespace
