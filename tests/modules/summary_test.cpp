// The settings summary's line filters and its bounded text on a context of the test queue.
#include "setup_fixture.h"
#include "ucf_summary.h"
#include "itm_format.h"
#include "rule.h"
#include "itm_ids.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Summary : SetupTest {
    // Which entries of a list are shown, as their positions.
    std::vector<int> Shown(uint16_t box)
    {
        int32_t count = 0;
        const UcfSummaryEntry *list = UcfSummaryListOf(box, &count);
        std::vector<int> out;
        int32_t counters[32] = {};
        for (int32_t k = 0; k < count; k++) {
            int empty = 0;
            if (UcfSummaryEntryShown(ctx, &list[k], counters, &empty))
                out.push_back(k);
        }
        return out;
    }
    static bool Has(const std::vector<int> &v, int k) { return std::find(v.begin(), v.end(), k) != v.end(); }
};

TEST_F(Summary, FiltersFollowTheSettings)
{
    int32_t count = 0;
    ASSERT_NE(UcfSummaryListOf(2148, &count), nullptr);
    EXPECT_EQ(count, 99);
    EXPECT_EQ(UcfSummaryListOf(1234, &count), nullptr);
    // Watermark kind 2: the first 1021 line (position 28) is hidden and the second (42) shown.
    Set(ITEM_ndmFuncSelectWaterMark, 1);
    Set(ITEM_ndmWmKind, 2);
    std::vector<int> shown = Shown(2148);
    EXPECT_FALSE(Has(shown, 28));
    EXPECT_TRUE(Has(shown, 42));
    EXPECT_FALSE(Has(shown, 29)); // 1022: kind 1 only
    EXPECT_TRUE(Has(shown, 44));  // 1034: kind 2
    Set(ITEM_ndmWmKind, 1);
    shown = Shown(2148);
    EXPECT_TRUE(Has(shown, 28));
    EXPECT_FALSE(Has(shown, 42));
    // Scale lines by the scale type; the shift lines by the direction.
    Set(ITEM_ndmScaleType, 3);
    Set(ITEM_ndmFuncSelectMargin, 1);
    Set(ITEM_ndmShiftDir, 2);
    shown = Shown(2148);
    EXPECT_TRUE(Has(shown, 5));
    EXPECT_FALSE(Has(shown, 7));
    EXPECT_FALSE(Has(shown, 67)); // 1047: direction 1 or 3
    EXPECT_TRUE(Has(shown, 68));  // 1048: direction 2 or 4
    EXPECT_TRUE(Has(shown, 69));  // 1049: direction 1 or 2
    // The cover's media type follows the cover switch; the chapters' has no such filter.
    Set(ITEM_ndmFuncSelectCover, 0);
    shown = Shown(2148);
    EXPECT_FALSE(Has(shown, 11));
    EXPECT_TRUE(Has(shown, 21));
    Set(ITEM_ndmFuncSelectCover, 1);
    EXPECT_TRUE(Has(Shown(2148), 11));
}

TEST_F(Summary, TextIsBoundedAndEndsWithTheMark)
{
    int32_t count = 0;
    const UcfSummaryEntry *list = UcfSummaryListOf(2148, &count);
    // The last line (the spool format) shows on the first generation of systems.
    Set(ITEM_envOsKind, 1);
    std::vector<wchar_t> full(UCF_SUMMARY_CHARS, L'#');
    UcfSummaryBuildText(ctx, list, count, full.data(), UCF_SUMMARY_CHARS);
    std::wstring text = full.data();
    ASSERT_LT(text.size(), (size_t)UCF_SUMMARY_CHARS);
    // The last entry gets no line break of its own.
    EXPECT_NE(text.substr(text.size() >= 2 ? text.size() - 2 : 0), L"\r\n") << "ends: " << text.size();
    // A small buffer: never written past, the text ends with the mark.
    for (uint32_t size : {300u, 600u, 1000u}) {
        std::vector<wchar_t> small(size + 8, L'#');
        UcfSummaryBuildText(ctx, list, count, small.data(), size);
        std::wstring s = small.data();
        EXPECT_LT(s.size(), (size_t)size);
        EXPECT_EQ(small[size], L'#');
        // Fewer than 256 characters left after a line break end the text with the mark.
        if (text.size() + 1 + UCF_SUMMARY_RESERVE > size) {
            std::wstring mark = UCF_SUMMARY_MARK;
            ASSERT_GE(s.size(), mark.size());
            EXPECT_EQ(s.substr(s.size() - mark.size()), mark);
        }
    }
    // An empty system version leaves an empty line in the version box.
    SetText(ITEM_ndmSystemVersion, L"");
    const UcfSummaryEntry *version = UcfSummaryListOf(3086, &count);
    std::vector<wchar_t> v(UCF_SUMMARY_CHARS);
    UcfSummaryBuildText(ctx, version, count, v.data(), UCF_SUMMARY_CHARS);
    std::wstring vt = v.data();
    EXPECT_NE(vt.find(L"\r\n\r\n"), std::wstring::npos);

    wchar_t breaks[] = L"a\\nb\\\\n";
    UcfSummaryExpandBreaks(breaks, 9);
    EXPECT_STREQ(breaks, L"a\r\nb\\\r\n");
}

TEST_F(Summary, SpecialCaptionsListTheirOwnLines)
{
    // The installed trays: each listed tray gives its name and its paper, media and lock lines;
    // a second entry follows on a line of its own.
    const UcfSummaryEntry trays[] = {{UCF_SUMMARY_TRAYS, 0, 0}, {1000, 0, 0}};
    std::vector<wchar_t> out(UCF_SUMMARY_CHARS, L'#');
    UcfSummaryBuildText(ctx, trays, 1, out.data(), UCF_SUMMARY_CHARS);
    std::wstring text = out.data();
    size_t breaks = 0;
    for (size_t at = text.find(L"\r\n"); at != std::wstring::npos; at = text.find(L"\r\n", at + 2))
        breaks++;
    EXPECT_GT(breaks, 0u);
    EXPECT_EQ(breaks % 4, 0u) << breaks;
    UcfSummaryBuildText(ctx, trays, 2, out.data(), UCF_SUMMARY_CHARS);
    std::wstring two = out.data();
    EXPECT_EQ(two.substr(0, text.size() + 2), text + L"\r\n");
    // A small buffer still ends within its size.
    std::vector<wchar_t> small(40 + 8, L'#');
    UcfSummaryBuildText(ctx, trays, 1, small.data(), 40);
    EXPECT_EQ(small[40], L'#');
    EXPECT_LT(wcslen(small.data()), 40u);
    // The model's option rules are empty in this build: the caption stands alone.
    const UcfSummaryEntry options[] = {{UCF_SUMMARY_MODEL_OPTIONS, 0, 0}};
    UcfSummaryBuildText(ctx, options, 1, out.data(), UCF_SUMMARY_CHARS);
    EXPECT_EQ(std::wstring(out.data()).find(L"\r\n"), std::wstring::npos);
}

// A switch line shows the switch as a word (On, Off, or the option's text), never as its number
// or an empty value, on and off: every switch the summaries name has its node in the model.
TEST_F(Summary, SwitchLinesShowWordsNotNumbers)
{
    for (uint16_t box : {2148, 2248, 3086}) {
        int32_t count = 0;
        const UcfSummaryEntry *list = UcfSummaryListOf(box, &count);
        ASSERT_NE(list, nullptr) << box;
        for (int32_t k = 0; k < count; k++) {
            if (!list[k].switchItem)
                continue;
            ItemRecord *rec = ItmFindRecord(ctx, list[k].switchItem);
            ASSERT_NE(rec, nullptr) << box << " entry " << k;
            ASSERT_NE(RuleGetKeywordNode(ctx, (uint32_t)rec->keywordId), nullptr)
                << box << " entry " << k << " item " << list[k].switchItem << " has no node";
            uint32_t was = ItmGetRaw(ctx, list[k].switchItem);
            for (uint32_t v : {0u, 1u}) {
                Set(list[k].switchItem, v);
                if (ItmGetRaw(ctx, list[k].switchItem) != v)
                    continue; // the item cannot hold this value
                wchar_t text[256] = {};
                ItmFormatValue(ctx, (uint16_t)rec->keywordId, text, 256);
                std::wstring shown = text;
                EXPECT_FALSE(shown.empty()) << box << " entry " << k << " item " << list[k].switchItem << " = " << v;
                EXPECT_NE(shown.find_first_not_of(L"0123456789-"), std::wstring::npos)
                    << box << " entry " << k << " item " << list[k].switchItem << " = " << v << ": " << shown;
            }
            Set(list[k].switchItem, was);
        }
    }
}

} // namespace
