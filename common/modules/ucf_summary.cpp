// The settings summary's lists and line filters, and the text built from them. Every piece is
// appended within the buffer's room; what does not fit ends the text with the truncation mark.
#include "ucf_summary.h"
#include "ctx_types.h"
#include "geo.h"
#include "itm_access.h"
#include "itm_format.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "itm_tables.h"
#include "ucf_chapter.h"
#include "reg.h"
#include "res.h"
#include "rule.h"
#include <string.h>

// Each entry pairs a caption's string id with a switch item and a value item. The arguments are
// pasted onto ITEM_, so a 0 turns into ITEM_0, which the next macro makes a plain 0 meaning "no
// item".
#define E(caption, sw, value) {caption, ITEM_##sw, ITEM_##value}
#define ITEM_0 0

// Box 2148 of the preset maintenance dialog.
static const UcfSummaryEntry kPresetBox[] = {
    E(1001, 0, dmDefaultSource), E(1002, 0, ndmMediaType), E(1003, 0, ndmOutputTrayID), E(1004, 0, ndmPrnMethod),
    E(253, ndmFuncSelectScale, ndmScaleType), E(1006, 0, ndmScaleV), E(1007, 0, ndmScaleH), E(1008, 0, ndmScaleH),
    E(1009, ndmFuncSelectCover, 0), E(1010, 0, ndmCoverInputTray), E(1011, 0, ndmCoverType),
    E(1145, 0, ndmCoverMediaType), E(1015, ndmFuncSelectMark, 0), E(1016, 0, ndmMPInputTray),
    E(1017, 0, ndmMarkPaperType), E(1145, 0, ndmMPInputMediaType), E(1126, ndmFuncSelectBack, 0),
    E(1127, ndmBackCoverInputTray, 0), E(1128, 0, ndmBackCoverType), E(1145, 0, ndmBackCoverMediaType),
    E(1129, ndmFuncSelectChapter, 0), E(1145, 0, ndmChapterMediaType), E(254, ndmFuncSelectNup, 0),
    E(1201, 0, ndmNUPPOSTKind), E(1201, 0, wdmNUPType), E(1020, ndmNUPLine, 0),
    E(255, ndmFuncSelectDuplex, wdmDuplexType), E(256, ndmFuncSelectWaterMark, 0), E(1021, 0, ndmWmID),
    E(1022, 0, wdmWmChar), E(1023, 0, wdmWmFontName), E(1024, 0, wdmWmFontStyle), E(1025, 0, wdmWmEffect),
    E(1026, 0, wdmWmColor), E(1027, 0, wdmWmDensity), E(1028, 0, wdmWmFontPoint), E(1029, 0, wdmWmAngle),
    E(1030, 0, wdmWmPosi), E(1031, wdmWmPosiTile, 0), E(1032, wdmWmOpaque, 0), E(1033, wdmWmPage, 0),
    E(13075, wdmWMFuncSelectOrder, 0), E(1021, 0, ndmWmID), E(1030, 0, wdmWmPosi), E(1034, 0, wdmWmFontScale),
    E(1031, wdmWmPosiTile, 0), E(1032, wdmWmOpaque, 0), E(1033, wdmWmPage, 0), E(13076, wdmWMFuncSelectOrder, 0),
    E(1035, 0, ndmWmID), E(1036, wdmWmOpaque, 0), E(1033, wdmWmPage, 0), E(258, ndmFuncSelectMargin, 0),
    E(1037, 0, 0), E(1038, 0, ndmHFFontName), E(1039, 0, ndmHFFontPoint), E(1040, ndmHFFuncSelectDate, 0),
    E(1043, 0, ndmHFDatePosi), E(1044, 0, ndmHFDateForm), E(1041, ndmHFFuncSelectPage, 0),
    E(1043, 0, ndmHFPagePosi), E(1044, 0, ndmHFPageForm), E(1042, ndmHFFuncSelectString, 0),
    E(1043, 0, ndmHFStrPosi), E(1044, 0, ndmHFStrForm), E(1045, 0, 0), E(1046, 0, ndmShiftDir),
    E(1047, 0, ndmShiftMarginX), E(1048, 0, ndmShiftMarginX), E(1049, 0, ndmShiftMarginY),
    E(1050, 0, ndmShiftMarginY), E(1051, 0, 0), E(1052, 0, ndmMarginOdd), E(1053, 0, ndmMarginEven),
    E(13077, ndmHFFuncSelectOrder, 0), E(13163, ndmFuncSelectCopyProtect, 0), E(13164, 0, ndmCopyProtectDensity),
    E(13167, ndmCopyProtectFuncSelectMaskPattern, wdmCopyProtectTileMask),
    E(13166, ndmCopyProtectFuncSelectSwitchPattern, 0), E(13179, ndmCopyProtectFuncSelectCopyGuard, 0),
    E(13168, 0, ndmCopyProtectChar), E(13169, 0, ndmCopyProtectFontName), E(13170, 0, ndmCopyProtectFontStyle),
    E(13173, 0, ndmCopyProtectPosi), E(13171, 0, ndmCopyProtectFontPoint), E(13172, 0, ndmCopyProtectAngle),
    E(13178, 0, ndmCopyProtectLinePitch), E(13176, ndmCopyProtectFuncSelectRepeat, 0),
    E(13177, ndmCopyProtectFuncSelectReverse, 0), E(13174, ndmCopyProtectFuncSelectOutline, 0),
    E(13175, ndmCopyProtectFuncSelectWhiteBackground, 0), E(257, ndmFuncSelectSort, 0),
    E(259, ndmFuncSelectStaple, wdmStapleType), E(260, ndmFuncSelectPunch, wdmPunchType),
    E(1054, ndmExtOutputDirection, 0), E(1055, ndmExtOutputOrderly, 0), E(1056, ndmExtOutputWhitePaper, 0),
    E(13040, ndmExtOutput2WhitePaperSuppress, 0), E(1057, ndmExtOutputEMFSpool, 0),
};
// Order matters here as much as the count. Captions such as 1021 and 1033 stand in the list more
// than once, and kOccurrences tests the k-th one against its k-th row, so moving a repeated line
// can put it under another line's condition.
static_assert(sizeof kPresetBox / sizeof kPresetBox[0] == 99, "box 2148 has 99 lines");

// Box 2248 of the status dialog.
static const UcfSummaryEntry kStatusBox[] = {
    E(240, 0, ndmDstResolutionW), E(388, 0, ndmSmoothing), E(241, 0, ndmResBorder), E(1101, ndmCharBlack, 0),
    E(1105, ndmImagePrint, 0), E(1106, ndmColorProcess, 0), E(1149, ndmFuncSelectTonerSave, ndmTonerSave),
    E(13041, ndmQualityFuncTextBitmap, 0), E(1202, 0, 0), E(1112, 0, 0), E(244, 0, ndmDitherType),
    E(1114, 0, ndmBrightness), E(1115, 0, ndmContrast), E(1121, 0, 0), E(1122, 0, 0),
    E(244, 0, wdmDitherTypeText), E(1114, 0, wdmBrightnessText), E(1115, 0, wdmContrastText), E(1123, 0, 0),
    E(244, 0, wdmDitherTypeLine), E(1114, 0, wdmBrightnessLine), E(1115, 0, wdmContrastLine), E(1124, 0, 0),
    E(244, 0, wdmDitherTypeImage), E(1114, 0, wdmBrightnessImage), E(1115, 0, wdmContrastImage),
};
static_assert(sizeof kStatusBox / sizeof kStatusBox[0] == 26, "box 2248 has 26 lines");

// Box 3086 of the version dialog.
static const UcfSummaryEntry kVersionBox[] = {
    E(13331, 0, 0), E(13332, 0, wdmDriverVersion), E(1202, 0, 0), E(13001, 0, 0), E(13002, 0, 0),
    E(1202, 0, 0), E(1202, 0, 0), E(13333, 0, ndmSystemVersion), E(13334, 0, ndmEmulationVersion),
    E(13335, 0, ndmUserCode),
};

struct UcfSummaryBox {
    uint16_t controlId;
    const UcfSummaryEntry *entries;
    int32_t count;
};
static const UcfSummaryBox kBoxes[] = {
    {2148, kPresetBox, sizeof kPresetBox / sizeof kPresetBox[0]},
    {2248, kStatusBox, sizeof kStatusBox / sizeof kStatusBox[0]},
    {3086, kVersionBox, sizeof kVersionBox / sizeof kVersionBox[0]},
};

// Finds a box's list by its control id. The result points at the static table itself, so the
// caller must not free it. count may be NULL; an unknown id gives NULL and a count of 0.
const UcfSummaryEntry *UcfSummaryListOf(uint16_t controlId, int32_t *count)
{
    for (const UcfSummaryBox &b : kBoxes) {
        if (b.controlId == controlId) {
            if (count)
                *count = b.count;
            return b.entries;
        }
    }
    if (count)
        *count = 0;
    return NULL;
}

// ---- line filters -------------------------------------------------------------------------------

// Up to two conditions (item = value); an item of 0 holds always.
struct UcfSummaryCondition {
    // In kByControl this field holds an entry's value item instead of a caption. In the rows of
    // kOccurrences it is 0, since the caption has already been matched by the enclosing record.
    uint16_t caption;
    uint16_t item1;
    uint32_t value1;
    // 0 in the rows built with C1, which UcfSummaryHolds takes as having no second condition.
    uint16_t item2;
    uint32_t value2;
};
#define C1(caption, item, value) {caption, ITEM_##item, value, 0, 0}
#define C2(caption, item1, value1, item2, value2) {caption, ITEM_##item1, value1, ITEM_##item2, value2}

// A caption without a row here passes this filter. Captions 1007 and 1008 both print ndmScaleH,
// but one needs ndmScaleType 3 and the other 1, so at most one of them appears.
static const UcfSummaryCondition kSingle[] = {
    C1(1006, ndmScaleType, 3), C1(1007, ndmScaleType, 3), C1(1008, ndmScaleType, 1),
    C1(1010, ndmFuncSelectCover, 1), C1(1011, ndmFuncSelectCover, 1),
    C1(1127, ndmFuncSelectBack, 1), C1(1128, ndmFuncSelectBack, 1), C1(13097, ndmFuncSelectBack, 1),
    C1(1016, ndmFuncSelectMark, 1), C1(1017, ndmFuncSelectMark, 1),
    C1(1140, ndmFuncSelectReverseCover, 1), C1(1141, ndmFuncSelectReverseCover, 1),
    C1(1142, ndmFuncSelectReverseCover, 1), C1(1020, ndmFuncSelectNup, 1),
    C1(1037, ndmFuncSelectMargin, 1), C1(1038, ndmFuncSelectMargin, 1), C1(1039, ndmFuncSelectMargin, 1),
    C1(1040, ndmFuncSelectMargin, 1), C1(1041, ndmFuncSelectMargin, 1), C1(1042, ndmFuncSelectMargin, 1),
    C1(1045, ndmFuncSelectMargin, 1), C1(1046, ndmFuncSelectMargin, 1), C1(1051, ndmFuncSelectMargin, 1),
    C1(1052, ndmFuncSelectMargin, 1), C1(1053, ndmFuncSelectMargin, 1), C1(13077, ndmFuncSelectMargin, 1),
    C1(1147, ndmExtOutput2SeparationSheet, 1),
    C1(13123, ndmFuncSelectPanelPriority, 0), C1(13124, ndmFuncSelectPanelPriority, 0),
    C1(13125, ndmFuncSelectPanelPriority, 0), C1(13126, ndmFuncSelectPanelPriority, 0),
    C1(13127, ndmFuncSelectPanelPriority, 0), C1(13128, ndmFuncSelectPanelPriority, 0),
    C1(13363, ndmFuncSelectPanelPriority, 0), C1(13567, ndmFuncSelectPanelPriority, 0),
    C1(13164, ndmFuncSelectCopyProtect, 1), C1(13165, ndmFuncSelectCopyProtect, 1),
    C1(13166, ndmFuncSelectCopyProtect, 1), C1(13167, ndmFuncSelectCopyProtect, 1),
    C1(13168, ndmFuncSelectCopyProtect, 1), C1(13169, ndmFuncSelectCopyProtect, 1),
    C1(13170, ndmFuncSelectCopyProtect, 1), C1(13171, ndmFuncSelectCopyProtect, 1),
    C1(13172, ndmFuncSelectCopyProtect, 1), C1(13173, ndmFuncSelectCopyProtect, 1),
    C1(13174, ndmFuncSelectCopyProtect, 1), C1(13175, ndmFuncSelectCopyProtect, 1),
    C1(13176, ndmFuncSelectCopyProtect, 1), C1(13177, ndmFuncSelectCopyProtect, 1),
    C1(13178, ndmFuncSelectCopyProtect, 1), C1(13179, ndmFuncSelectCopyProtect, 1),
    C1(13379, dmPaperSize, 256), C1(13380, dmPaperSize, 256), C1(13381, dmPaperSize, 256),
    C1(13383, ndmOutPaperSize, 448), C1(13384, ndmOutPaperSize, 448), C1(13385, ndmOutPaperSize, 448),
    C1(13400, ndmPrnMethod, 5), C1(13386, ndmPrnMethod, 2), C1(13387, ndmPrnMethod, 1), C1(13396, ndmPrnMethod, 1),
    C1(13391, ndmPrnMethod, 3), C1(13392, ndmPrnMethod, 3), C1(13397, ndmPrnMethod, 3),
    C1(13388, ndmPrnMethod, 8), C1(13393, ndmPrnMethod, 8), C1(13389, ndmPrnMethod, 9),
    C1(13394, ndmPrnMethod, 9), C1(13398, ndmPrnMethod, 9), C1(13401, ndmPrnMethod, 9),
    C1(13390, ndmPrnMethod, 10), C1(13395, ndmPrnMethod, 10), C1(13399, ndmPrnMethod, 10),
    C1(13402, ndmPrnMethod, 10), C1(13452, wdmImageFormJob, 1), C1(13453, wdmImageFormJob, 1),
    C1(13454, wdmImageFormJob, 1), C1(13657, ndmFunc2SelectFolding, 1), C1(13658, ndmFunc2SelectFolding, 1),
};
static_assert(sizeof kSingle / sizeof kSingle[0] == 79, "79 single conditions");

// ndmWmKind selects one group of watermark lines. With the watermark on and kind 2, captions 1034
// and 13076 pass, while 1022 to 1029, 13075, 1035 and 1036 are hidden.
static const UcfSummaryCondition kTwo[] = {
    C2(1104, ndmColorMatching, 1, ndmICMType, 0),
    C2(1022, ndmFuncSelectWaterMark, 1, ndmWmKind, 1), C2(1023, ndmFuncSelectWaterMark, 1, ndmWmKind, 1),
    C2(1024, ndmFuncSelectWaterMark, 1, ndmWmKind, 1), C2(1025, ndmFuncSelectWaterMark, 1, ndmWmKind, 1),
    C2(1026, ndmFuncSelectWaterMark, 1, ndmWmKind, 1), C2(1027, ndmFuncSelectWaterMark, 1, ndmWmKind, 1),
    C2(1028, ndmFuncSelectWaterMark, 1, ndmWmKind, 1), C2(1029, ndmFuncSelectWaterMark, 1, ndmWmKind, 1),
    C2(13075, ndmFuncSelectWaterMark, 1, ndmWmKind, 1),
    C2(1034, ndmFuncSelectWaterMark, 1, ndmWmKind, 2), C2(13076, ndmFuncSelectWaterMark, 1, ndmWmKind, 2),
    C2(1035, ndmFuncSelectWaterMark, 1, ndmWmKind, 3), C2(1036, ndmFuncSelectWaterMark, 1, ndmWmKind, 3),
    C2(13287, ndmFuncSelectTonerSave, 1, ndmTonerSaveDensityType, 256),
    C2(13288, ndmFuncSelectTonerSave, 1, ndmTonerSaveDensityType, 256),
    C2(13289, ndmFuncSelectTonerSave, 1, ndmTonerSaveDensityType, 256),
    C2(13654, ndmFunc2SelectFolding, 1, ndmFoldingType, 5), C2(13655, ndmFunc2SelectFolding, 1, ndmFoldingType, 6),
    C2(13656, ndmFunc2SelectFolding, 1, ndmFoldingType, 7),
};
static_assert(sizeof kTwo / sizeof kTwo[0] == 20, "20 double conditions");

// The k-th occurrence of a caption needs row k; an occurrence beyond the rows is not filtered.
struct UcfSummaryOccurrence {
    uint16_t caption;
    // Number of rows in use, at most 4. The caption's counter stops at this value, so later
    // occurrences skip the test.
    uint8_t rows;
    UcfSummaryCondition row[4];
};
// The row macros below pass caption 0 because UcfSummaryHolds looks only at the items and their
// values.
#define WMK(kind) C2(0, ndmFuncSelectWaterMark, 1, ndmWmKind, kind)
#define CM(v) C1(0, ndmColorMatching, v)
#define CM1 C2(0, ndmColorMatching, 1, ndmICMType, 1)
#define HF(sw) C2(0, ndmFuncSelectMargin, 1, sw, 1)
// Keep these captions out of kSingle and kTwo. Those filters return before the counter here moves,
// so a line hidden by them would leave the next occurrence to be tested against the wrong row.
static const UcfSummaryOccurrence kOccurrences[] = {
    {1125, 4, {CM1, CM1, CM1, CM1}},
    {1021, 2, {WMK(1), WMK(2)}},
    {1030, 2, {WMK(1), WMK(2)}},
    {1031, 2, {WMK(1), WMK(2)}},
    {1032, 2, {WMK(1), WMK(2)}},
    {1033, 3, {WMK(1), WMK(2), WMK(3)}},
    {1203, 1, {WMK(1)}},
    {243, 4, {CM(0), CM(0), CM(0), CM(0)}},
    {1113, 4, {CM(1), CM(1), CM(1), CM(1)}},
    {1043, 3, {HF(ndmHFFuncSelectDate), HF(ndmHFFuncSelectPage), HF(ndmHFFuncSelectString)}},
    {1044, 3, {HF(ndmHFFuncSelectDate), HF(ndmHFFuncSelectPage), HF(ndmHFFuncSelectString)}},
    {1201, 2, {C1(0, ndmFuncSelectNup, 1), C1(0, ndmFuncSelectNup, 1)}},
};
// Also the length of the counters array that UcfSummaryEntryShown needs, as counters[i] belongs to
// kOccurrences[i].
#define UCF_SUMMARY_OCCURRENCES (sizeof kOccurrences / sizeof kOccurrences[0])

// The first item must hold its value, then the second either of two.
struct UcfSummaryEither {
    uint16_t caption;
    uint16_t first;
    uint32_t firstValue;
    uint16_t second;
    uint32_t a, b;
};
// Each margin item has two captions, and the shift direction picks one. With the margin function
// on and ndmShiftDir 3, captions 1047 and 1050 pass and 1048 and 1049 are hidden; direction 2
// gives 1048 and 1049.
static const UcfSummaryEither kEither[] = {
    {1047, ITEM_ndmFuncSelectMargin, 1, ITEM_ndmShiftDir, 1, 3},
    {1048, ITEM_ndmFuncSelectMargin, 1, ITEM_ndmShiftDir, 2, 4},
    {1049, ITEM_ndmFuncSelectMargin, 1, ITEM_ndmShiftDir, 1, 2},
    {1050, ITEM_ndmFuncSelectMargin, 1, ITEM_ndmShiftDir, 3, 4},
};

// Caption 1145 (a media type): the dialog that shows the value decides, by its switch.
static const UcfSummaryCondition kByControl[] = {
    C1(ITEM_ndmCoverMediaType, ndmFuncSelectCover, 1),
    C1(ITEM_ndmMPInputMediaType, ndmFuncSelectMark, 1),
    C1(ITEM_ndmBackCoverMediaType, ndmFuncSelectBack, 1),
    C1(ITEM_ndmReverseCoverMediaType, ndmFuncSelectReverseCover, 1),
};

// The operating-system generation (environment item 707) must be one of a set (bits 1 << n).
struct UcfSummaryOsRow {
    uint16_t caption;
    uint32_t generations;
};
// A caption listed here must also pass the other tables. Row 1148 has the mask 2 | 4 = 6:
// generation 2 tests bit 4 and shows the line, generation 3 tests bit 8 and hides it.
static const UcfSummaryOsRow kOsRows[] = {
    {1057, 1u << 1}, {1148, 1u << 1 | 1u << 2}, {13182, 1u << 1 | 1u << 2},
    {1103, 1u << 2 | 1u << 3}, {1104, 1u << 2 | 1u << 3}, {1113, 1u << 2 | 1u << 3},
    {1125, 1u << 2 | 1u << 3}, {13455, 1u << 2 | 1u << 3},
};

// Hidden while the item's own disabled rule holds.
static const UcfSummaryCondition kRuleDisabled[] = {
    C1(1058, ndmEmulation, 0), C1(13422, ndmActionSecurity, 0), C1(13421, ndmActionProof, 0),
    C1(13423, ndmActionStored, 0), C1(13420, ndmActionMarge, 0), C1(13424, ndmActionOverlay, 0),
    C1(13425, ndmActionPause, 0), C1(13426, ndmActionSave, 0), C1(13427, ndmActionPrintAndSave, 0),
    C1(13451, wdmImageFormJob, 0), C1(13460, ndmBalanceMacro, 0),
};

// Compares raw item values, not the logical ones that UcfSummaryValue and the model option rules
// read, so the values in the tables must be raw values too. Both sides are compared as unsigned
// 32-bit numbers.
static int UcfSummaryHolds(DriverContext *ctx, const UcfSummaryCondition &c)
{
    if (c.item1 && (uint32_t)ItmGetRaw(ctx, c.item1) != c.value1)
        return 0;
    return !c.item2 || (uint32_t)ItmGetRaw(ctx, c.item2) == c.value2;
}

// Runs the entry through each filter in turn; the first one that fails hides the line, and a
// caption found in no table is shown. The counters carry state from entry to entry, so the caller
// must zero them before a list and then pass the entries once each, in list order. When emptyLine
// comes back as 1, the line keeps its place but has no text.
int UcfSummaryEntryShown(DriverContext *ctx, const UcfSummaryEntry *entry, int32_t *counters, int *emptyLine)
{
    uint16_t caption = entry->caption;
    *emptyLine = 0;
    // The loop does not stop at the first matching row, so if a caption had several rows, all of
    // them would have to hold.
    for (const UcfSummaryCondition &c : kSingle)
        if (c.caption == caption && !UcfSummaryHolds(ctx, c))
            return 0;
    for (const UcfSummaryCondition &c : kTwo)
        if (c.caption == caption && !UcfSummaryHolds(ctx, c))
            return 0;
    for (size_t i = 0; i < UCF_SUMMARY_OCCURRENCES; i++) {
        const UcfSummaryOccurrence &o = kOccurrences[i];
        // Once all rows are used up, the occurrence passes and the counter stays put, which also
        // keeps the row index below within the array.
        if (o.caption != caption || counters[i] >= o.rows)
            continue;
        // The counter moves on whether or not the condition holds, so a hidden line still counts.
        // With watermark kind 2, the first caption 1021 is tested against WMK(1) and hidden; the
        // second is tested against WMK(2) and shown.
        if (!UcfSummaryHolds(ctx, o.row[counters[i]++]))
            return 0;
    }
    for (const UcfSummaryEither &e : kEither) {
        if (e.caption != caption)
            continue;
        uint32_t second = (uint32_t)ItmGetRaw(ctx, e.second);
        if ((uint32_t)ItmGetRaw(ctx, e.first) != e.firstValue || (second != e.a && second != e.b))
            return 0;
    }
    // Caption 1145 is shared by several media types, so the entry's value item tells them apart. A
    // value item without a row in kByControl is not filtered here.
    if (caption == 1145)
        for (const UcfSummaryCondition &c : kByControl)
            if (c.caption == entry->valueItem && !UcfSummaryHolds(ctx, c))
                return 0;
    for (const UcfSummaryOsRow &r : kOsRows) {
        uint32_t os = (uint32_t)ItmGetRaw(ctx, ITEM_envOsKind);
        // The range test must come before the shift, because shifting a 32-bit value by 32 or more
        // is undefined. A generation of 32 or above hides the listed captions.
        if (r.caption == caption && (os >= 32 || !(r.generations & (1u << os))))
            return 0;
    }
    // These version and user code lines stay in the list even when their item has no text, but
    // then as a blank line without a caption.
    if ((caption == 13333 || caption == 13334 || caption == 13335) && entry->valueItem) {
        wchar_t text[CTX_TEXT_CHARS] = L"";
        ItmGetText(ctx, ItmFindRecord(ctx, entry->valueItem), text);
        if (!text[0]) {
            *emptyLine = 1;
            // Reported as shown, so that UcfSummaryBuildText still writes the line break and the
            // spacing of the box is kept.
            return 1;
        }
    }
    // This comes on top of the row for 13420 in kRuleDisabled: the line needs the companion and a
    // rule that does not disable it.
    if (caption == 13420 && !RegIsCompanionInstalled(2, ctx))
        return 0;
    for (const UcfSummaryCondition &c : kRuleDisabled) {
        if (c.caption != caption)
            continue;
        // Only the caption and item1 of these rows are read. If the item has no record or its
        // keyword no node, there is no rule to ask and the line stays visible.
        ItemRecord *rec = ItmFindRecord(ctx, c.item1);
        const ItemNode *node = rec ? RuleGetKeywordNode(ctx, (uint32_t)rec->keywordId) : NULL;
        if (node && RuleIsDisabled(node, 0, ctx))
            return 0;
    }
    return 1;
}

// ---- the text ---------------------------------------------------------------------------------

struct UcfSummaryWriter {
    wchar_t *out;
    uint32_t size;
    // Characters written so far, without the terminator. It stays below size, so out[used] can
    // always take the closing zero.
    uint32_t used;
    // Once set it is never cleared. Later appends do nothing, so a shorter piece cannot slip in
    // after one that was dropped.
    int full;
};

// Appends within the room kept for the mark; a piece that does not fit ends the text.
static void UcfSummaryAppend(UcfSummaryWriter *w, const wchar_t *text)
{
    size_t mark = wcslen(UCF_SUMMARY_MARK);
    size_t n = wcslen(text);
    if (w->full)
        return;
    // Needs room for the piece, the mark and the terminator. If the mark had 5 characters, then
    // with size 100 and 90 used, a piece of 4 fits (90 + 4 + 5 + 1 = 100) and a piece of 5 does
    // not. The piece is dropped whole, never cut.
    if (w->used + n + mark + 1 > w->size) {
        w->full = 1;
        return;
    }
    wmemcpy(w->out + w->used, text, n);
    w->used += (uint32_t)n;
    w->out[w->used] = 0;
}

// Closes a text that was ended early. It writes directly, since UcfSummaryAppend refuses
// everything once full is set.
static void UcfSummaryMark(UcfSummaryWriter *w)
{
    size_t mark = wcslen(UCF_SUMMARY_MARK);
    // Every append left this room free, so the test fails only for a buffer smaller than the mark
    // itself. Nothing has been appended then, and the result is an empty string.
    if (w->used + mark + 1 <= w->size) {
        wmemcpy(w->out + w->used, UCF_SUMMARY_MARK, mark);
        w->used += (uint32_t)mark;
    }
    w->out[w->used] = 0;
}

// Chooses which of the entry's two items to print. For caption 259, ndmFuncSelectStaple at 1
// prints the text of wdmStapleType, and any other value prints the text of the switch itself.
static void UcfSummaryValue(DriverContext *ctx, const UcfSummaryEntry *entry, wchar_t *text, uint32_t size)
{
    // The caller passes the scratch buffer that still holds the caption. Without this reset, an
    // entry with no item or no record would print its caption twice.
    text[0] = 0;
    int on = !entry->switchItem || ItmGetValue(ctx, entry->switchItem) == 1;
    // An entry without a value item falls back to its switch, and one with neither gives item 0,
    // which leaves the text empty.
    uint16_t item = on && entry->valueItem ? entry->valueItem : entry->switchItem;
    ItemRecord *rec = item ? ItmFindRecord(ctx, item) : NULL;
    if (rec)
        ItmFormatValue(ctx, (uint16_t)rec->keywordId, text, size);
}

// Caption 13442: one line per row of the model option rules whose conditions hold.
static void UcfSummaryModelOptions(DriverContext *ctx, UcfSummaryWriter *w, wchar_t *piece)
{
    const UcfSummaryOptionRule *row = (const UcfSummaryOptionRule *)ItmGetModelOptionRules(0);
    // The table ends at a row with key 0. The key is also the string id of the line printed for
    // the row.
    for (; row && row->key && !w->full; row++) {
        if ((int32_t)ItmGetValue(ctx, row->item1) != row->value1)
            continue;
        // An item2 of 0 means the row has only its first condition.
        if (row->item2 && (int32_t)ItmGetValue(ctx, row->item2) != row->value2)
            continue;
        // The break comes before each line because the caption's own line is still open. The
        // caller adds the break after the last one.
        UcfSummaryAppend(w, L"\r\n");
        ResLoadString(ctx, row->key, piece, CTX_TEXT_CHARS, 1);
        UcfSummaryAppend(w, piece);
    }
}

// One "caption value" line of a tray (the value a string of the item's logical value).
static void UcfSummaryTrayLine(DriverContext *ctx, UcfSummaryWriter *w, wchar_t *piece, uint16_t caption,
                               uint16_t valueId)
{
    // Caption and value go through the same buffer one after the other, so the caption must be
    // appended before the value is loaded over it.
    UcfSummaryAppend(w, L"\r\n");
    ResLoadString(ctx, caption, piece, CTX_TEXT_CHARS, 1);
    UcfSummaryAppend(w, piece);
    ResLoadString(ctx, valueId, piece, CTX_TEXT_CHARS, 1);
    UcfSummaryAppend(w, piece);
}

// Caption 13444: each installed tray the rules allow, with its paper, media type and lock.
static void UcfSummaryTrays(DriverContext *ctx, UcfSummaryWriter *w, wchar_t *piece)
{
    // The options dialog's tray list, else the input tray's own options (a page table without
    // that list): both list every tray, the rules disable those not installed.
    PageDescriptor *page = ItmFindPage(ctx, UCF_SUMMARY_OPTION_PAGE);
    // Either way the result is a record whose keyword leads to the rule node with the tray
    // options. The same record is needed later to turn option values into stored ones.
    ControlDescriptor *control = page ? ItmFindControl(ctx, page, UCF_SUMMARY_TRAY_CONTROL) : NULL;
    ItemRecord *source = control ? ItmFindRecordByKeyword(ctx, (uint16_t)control->keywordId)
                                 : ItmFindRecord(ctx, ITEM_dmDefaultSource);
    const ItemNode *node = source ? RuleGetKeywordNode(ctx, (uint32_t)source->keywordId) : NULL;
    // Only nodes whose low type byte is 1 or 2 are walked as an option list; for others, or with
    // no node, just the caption is printed.
    if (!node || ((node->type & 0xFF) != 1 && (node->type & 0xFF) != 2))
        return;
    // RuleGetNodeOptions steps from one option to the next and ends the walk with NULL. The test
    // of full stops further lookups once the text has ended.
    for (const OptionRecord *o = (const OptionRecord *)node->values; o && !w->full; o = RuleGetNodeOptions(node, o)) {
        uint16_t value = (uint16_t)RuleGetNodeValue(node, o, NULL);
        if (RuleIsDisabled(node, value, ctx))
            continue;
        // The tray-name table knows a tray by its stored (device) value.
        const ChapterTrayIndexRow *row = UcfChapterTrayNameRow((uint16_t)ItmValueToRaw(ctx, source, value));
        // Only trays whose index lies within the tray items have a paper, a media type and a lock.
        if (!row->captionId || row->index >= UCF_CHAPTER_TRAY_ITEMS)
            continue;
        UcfSummaryAppend(w, L"\r\n");
        ResLoadString(ctx, row->captionId, piece, CTX_TEXT_CHARS, 1);
        UcfSummaryAppend(w, piece);
        uint16_t index = (uint16_t)row->index;
        // The tray's item ids are formed by adding its index to the first id of each group, so
        // these ids must stay consecutive and in the same tray order: index 2 reads
        // ITEM_ndmTray1Paper + 2. The logical value read is itself the string id to print.
        UcfSummaryTrayLine(ctx, w, piece, 13446, (uint16_t)ItmGetValue(ctx, (uint16_t)(ITEM_ndmTray1Paper + index)));
        UcfSummaryTrayLine(ctx, w, piece, 13447, (uint16_t)ItmGetValue(ctx, (uint16_t)(ITEM_ndmTray1Media + index)));
        // The lock is a flag rather than a string id, so its raw value picks string 370 when
        // nonzero and 371 when zero.
        UcfSummaryTrayLine(ctx, w, piece, 13448, ItmGetRaw(ctx, (uint16_t)(ITEM_ndmTrayLock0 + index)) ? 370 : 371);
    }
}

// Writes one line per shown entry, each a caption followed directly by its value. With a usable
// buffer the result is always terminated, and it is empty if the context, its work area or the
// list is missing.
void UcfSummaryBuildText(DriverContext *ctx, const UcfSummaryEntry *entries, int32_t count, wchar_t *out,
                         uint32_t size)
{
    if (!out || size == 0)
        return;
    out[0] = 0;
    if (!ctx || !ctx->work || !entries)
        return;
    UcfSummaryWriter w = {out, size, 0, 0};
    // Starts from zero on each call, so occurrences are counted within this one list.
    int32_t counters[UCF_SUMMARY_OCCURRENCES] = {};
    // A single scratch buffer, lent to the helpers in turn. Each piece must be appended before the
    // next is loaded, and nothing in it outlives the following load.
    wchar_t *piece = ctx->work->scratch;
    for (int32_t k = 0; k < count && !w.full; k++) {
        const UcfSummaryEntry *entry = &entries[k];
        int emptyLine = 0;
        if (UcfSummaryEntryShown(ctx, entry, counters, &emptyLine)) {
            if (!emptyLine) {
                uint16_t caption = entry->caption;
                // Either caption stands for the same line, and the paper family decides which
                // wording is loaded. The filters have already run on the entry's original caption.
                if (caption == 13440 || caption == 13628)
                    caption = GeoIsLetterFamily(ctx) ? 13628 : 13440;
                ResLoadString(ctx, caption, piece, CTX_TEXT_CHARS, 1);
                UcfSummaryAppend(&w, piece);
                // The special captions list lines of their own in place of a value.
                if (caption == UCF_SUMMARY_MODEL_OPTIONS) {
                    UcfSummaryModelOptions(ctx, &w, piece);
                } else if (caption == UCF_SUMMARY_TRAYS) {
                    UcfSummaryTrays(ctx, &w, piece);
                } else {
                    UcfSummaryValue(ctx, entry, piece, CTX_TEXT_CHARS);
                    UcfSummaryAppend(&w, piece);
                }
            }
            // The last entry of the list gets no line break after it.
            if (k == count - 1)
                break;
            UcfSummaryAppend(&w, L"\r\n");
            // Stops early when little room is left after a line, so the mark starts on a fresh
            // line instead of following a caption whose value no longer fits. The subtraction
            // cannot wrap, as used stays below size.
            if (!w.full && w.size - w.used < UCF_SUMMARY_RESERVE)
                w.full = 1;
        }
    }
    if (w.full)
        UcfSummaryMark(&w);
}

// Turns each written-out \n, a backslash and the letter n, into a carriage return and line feed.
// Two characters replace two, so the text keeps its length and is changed in place.
void UcfSummaryExpandBreaks(wchar_t *text, uint32_t size)
{
    // Both characters of a pair must lie within size and before the terminator, so a lone
    // backslash at the end is left as it is. A NULL text or a size of 0 or 1 does nothing.
    for (uint32_t i = 0; text && i + 1 < size && text[i] && text[i + 1]; i++) {
        if (text[i] == L'\\' && text[i + 1] == L'n') {
            text[i] = L'\r';
            text[i + 1] = L'\n';
            // Steps over the line feed just written. In a\nb, positions 1 and 2 are replaced and
            // the scan goes on at position 3.
            i++;
        }
    }
}
