// The static tables of the external driver API: statuses and capabilities by ID, the ID limits
// of every level, the status-to-main-item links and the small value tables of the handlers.
#include "api_status.h"
#include "itm_ids.h"

// Rows by position: the low table holds IDs 1-79, the high table 257-269.
static const StatusRecord kStatusLow[] = {
    {1, 1, 1, 0, 0, ApiSetPresetStatus, ApiVerifyAlways, ApiGetPresetStatus, {}},
    {2, 1, 1, 13, 0, ApiSetValueStatus, ApiVerifyValueStatus, ApiGetValueStatus, {13}},
    {3, 1, 1, 54, 0, ApiSetValueStatus, ApiVerifyValueStatus, ApiGetValueStatus, {54}},
    {4, 1, 1, 53, 0, ApiSetValueStatus, ApiVerifyValueStatus, ApiGetValueStatus, {53}},
    {5, 1, 1, 15, 0, ApiSetValueStatus, ApiVerifyValueStatus, ApiGetValueStatus, {15}},
    {6, 1, 1, 7, 0, ApiSetValueStatus, ApiVerifyValueStatus, ApiGetValueStatus, {7}},
    {7, 1, 2, 8, 0, ApiSetPaperStatus, ApiVerifyPaperStatus, ApiGetPaperStatus, {8, 10, 9}},
    {8, 1, 3, 46, 0, ApiSetPaperStatus, ApiVerifyPaperStatus, ApiGetPaperStatus, {46}},
    {9, 1, 1, 12, 0, ApiSetValueStatus, ApiVerifyValueStatus, ApiGetValueStatus, {12}},
    {10, 1, 3, 209, 0, ApiSetJobStatus, ApiVerifyJobStatus, ApiGetJobStatus, {209, 202, 207, 208, 204, 206, 205, 953}},
    {11, 1, 2, 55, 0, ApiSetValueStatus, ApiVerifyValueStatus, ApiGetValueStatus, {55, 87, 89, 90}},
    {12, 1, 1, 65, 0, ApiSetValueStatus, ApiVerifyValueStatus, ApiGetValueStatus, {65, 124, 125}},
    {13, 1, 1, 64, 0, ApiSetValueStatus, ApiVerifyValueStatus, ApiGetValueStatus, {64, 122, 123}},
    {14, 1, 2, 56, 0, ApiSetLayoutStatus, ApiVerifyLayoutStatus, ApiGetLayoutStatus, {56, 91, 92}},
    {15, 1, 1, 58, 0, ApiSetLayoutStatus, ApiVerifySwitch, ApiGetLayoutStatus, {58, 94}},
    {16, 1, 3, 117, 0, ApiSetWatermarkStatus, ApiVerifyAlways, ApiGetWatermarkStatus, {}},
    {17, 1, 1, 60, 0, ApiSetWatermarkStatus, ApiVerifyAlways, ApiGetWatermarkStatus, {60, 118}},
    {18, 1, 1, 67, 0, ApiSetFinishStatus, ApiVerifySwitch, ApiGetFinishStatus, {67, 95}},
    {19, 1, 2, 61, 0, ApiSetFinishStatus, ApiVerifyFinishStatus, ApiGetFinishStatus, {61, 119, 388, 411}},
    {20, 1, 1, 63, 0, ApiSetFinishStatus, ApiVerifySwitch, ApiGetFinishStatus, {63, 121}},
    {21, 1, 1, 62, 0, ApiSetFinishStatus, ApiVerifySwitch, ApiGetFinishStatus, {62, 120}},
    {22, 1, 1, 183, 0, ApiSetSingleItem, ApiVerifySingleItem, ApiGetSingleItem, {183}},
    {23, 1, 1, 184, 0, ApiSetSingleItem, ApiVerifySingleItem, ApiGetSingleItem, {184}},
    {24, 1, 1, 187, 0, ApiSetSingleItem, ApiVerifySingleItem, ApiGetSingleItem, {187}},
    {25, 1, 1, 201, 0, ApiSetSingleItem, ApiVerifySingleItem, ApiGetSingleItem, {201}},
    {26, 1, 1, 202, 0, ApiSetJobStatus, ApiVerifyAlways, ApiGetJobStatus, {202}},
    {27, 1, 1, 173, 0, ApiSetSingleItem, ApiVerifySingleItem, ApiGetSingleItem, {173}},
    {28, 1, 3, 194, 0, ApiSetCoverStatus, ApiVerifyCoverStatus, ApiGetCoverStatus, {194, 602, 679, 680}},
    {29, 1, 1, 215, 0, ApiSetJobStatus, ApiVerifyJobStatus, ApiGetJobStatus, {215}},
    {30, 1, 1, 212, 0, ApiSetJobStatus, ApiVerifyJobStatus, ApiGetJobStatus, {212}},
    {31, 1, 1, 211, 0, ApiSetJobStatus, ApiVerifyJobStatus, ApiGetJobStatus, {211}},
    {32, 1, 1, 213, 0, ApiSetJobStatus, ApiVerifyJobStatus, ApiGetJobStatus, {213}},
    {33, 1, 1, 217, 0, ApiSetJobStatus, ApiVerifyJobStatus, ApiGetJobStatus, {217}},
    {34, 1, 1, 38, 0, ApiSetColorStatus, ApiVerifyAlways, ApiGetColorStatus, {38, 152}},
    {35, 1, 1, 144, 0, ApiSetColorStatus, ApiVerifyColorStatus, ApiGetColorStatus, {144, 145, 146, 147}},
    {36, 1, 1, 0, 0, nullptr, nullptr, nullptr, {}},
    {37, 0, 1, 0, 0, nullptr, nullptr, nullptr, {}},
    {38, 1, 1, 128, 0, ApiSetColorStatus, ApiVerifyColorStatus, ApiGetColorStatus, {128}},
    {39, 1, 1, 134, 0, ApiSetColorStatus, ApiVerifyColorStatus, ApiGetColorStatus, {134}},
    {40, 1, 1, 138, 0, ApiSetColorStatus, ApiVerifyColorStatus, ApiGetColorStatus, {138}},
    {41, 1, 1, 139, 0, ApiSetColorStatus, ApiVerifyColorStatus, ApiGetColorStatus, {139}},
    {42, 1, 1, 140, 0, ApiSetColorStatus, ApiVerifyColorStatus, ApiGetColorStatus, {140}},
    {43, 1, 1, 141, 0, ApiSetColorStatus, ApiVerifyColorStatus, ApiGetColorStatus, {141, 142, 143}},
    {44, 0, 1, 0, 0, nullptr, nullptr, nullptr, {}},
    {45, 1, 1, 383, 0, ApiSetSingleItem, ApiVerifySingleItem, ApiGetSingleItem, {383}},
    {46, 1, 1, 163, 0, ApiSetColorStatus, ApiVerifyColorStatus, ApiGetColorStatus, {163}},
    {47, 1, 2, 100, 0, ApiSetTextStatus, ApiVerifyTextStatus, ApiGetTextStatus, {100, 101, 102, 108, 110, 112, 103, 114}},
    {48, 1, 1, 193, 0, ApiSetSingleItem, ApiVerifySingleItem, ApiGetSingleItem, {193}},
    {49, 1, 1, 174, 0, ApiSetSingleItem, ApiVerifySingleItem, ApiGetSingleItem, {174}},
    {50, 1, 1, 0, 0, ApiSetSubStatus, ApiVerifySubStatus, ApiGetSubStatus, {}},
    {51, 1, 1, 78, 0, ApiSetFinishStatus, ApiVerifySwitch, ApiGetFinishStatus, {78, 511}},
    {52, 1, 1, 530, 0, ApiSetJobStatus, ApiVerifyJobStatus, ApiGetJobStatus, {530}},
    {53, 1, 1, 531, 0, ApiSetJobStatus, ApiVerifyJobStatus, ApiGetJobStatus, {531}},
    {54, 1, 1, 10354, 0, nullptr, nullptr, ApiGetJobStatus, {10354, 10355}},
    {55, 1, 1, 79, 0, ApiSetTextStatus, ApiVerifyTextStatus, ApiGetTextStatus, {79}},
    {56, 1, 2, 37, 0, ApiSetPresetStatus, ApiVerifyPresetStatus, ApiGetPresetStatus, {37}},
    {57, 1, 1, 601, 0, ApiSetJobStatus, ApiVerifyJobStatus, ApiGetJobStatus, {601}},
    {58, 1, 1, 386, 0, ApiSetCoverStatus, ApiVerifyCoverStatus, ApiGetCoverStatus, {386, 403}},
    {59, 1, 1, 10354, 0, ApiSetJobStatus, ApiVerifyAlways, ApiGetJobStatus, {10354, 10355, 1112, 1113}},
    {60, 1, 1, 10354, 0, ApiSetJobStatus, ApiVerifyJobStatus, ApiGetJobStatus, {10354, 10355, 1114}},
    {61, 1, 1, 227, 0, ApiSetCoverStatus, ApiVerifyCoverStatus, ApiGetCoverStatus, {227}},
    {62, 1, 1, 197, 0, ApiSetCoverStatus, ApiVerifyCoverStatus, ApiGetCoverStatus, {197, 195}},
    {63, 1, 1, 0, 0, nullptr, nullptr, ApiGetCoverStatus, {}},
    {64, 1, 1, 66, 0, ApiSetCoverStatus, ApiVerifyCoverStatus, ApiGetCoverStatus, {66, 126, 127}},
    {65, 1, 1, 70, 0, ApiSetCoverStatus, ApiVerifyCoverStatus, ApiGetCoverStatus, {70, 410, 408}},
    {66, 1, 1, 0, 0, ApiSetCoverStatus, ApiVerifyAlways, ApiGetCoverStatus, {404, 405, 406, 407, 409}},
    {67, 1, 2, 69, 0, ApiSetPresetStatus, ApiVerifyPresetStatus, ApiGetPresetStatus, {69, 997, 998, 999, 1005, 1006, 1007, 1008}},
    {68, 1, 1, 537, 0, ApiSetFinishStatus, ApiVerifyFinishStatus, ApiGetFinishStatus, {537, 690}},
    {69, 1, 1, 80, 0, ApiSetFinishStatus, ApiVerifyFinishStatus, ApiGetFinishStatus, {80}},
    {70, 1, 1, 81, 0, ApiSetFinishStatus, ApiVerifyFinishStatus, ApiGetFinishStatus, {81, 82}},
    {71, 1, 1, 691, 0, ApiSetFinishStatus, ApiVerifyFinishStatus, ApiGetFinishStatus, {691, 692}},
    {72, 1, 1, 393, 0, ApiSetSingleItem, ApiVerifySingleItem, ApiGetSingleItem, {393}},
    {73, 1, 1, 539, 0, ApiSetSingleItem, ApiVerifySingleItem, ApiGetSingleItem, {539}},
    {74, 1, 1, 394, 0, ApiSetSingleItem, ApiVerifySingleItem, ApiGetSingleItem, {394}},
    {75, 1, 1, 10358, 0, nullptr, nullptr, ApiGetSingleItem, {10358}},
    {76, 1, 1, 218, 0, ApiSetJobStatus, ApiVerifyJobStatus, ApiGetJobStatus, {218}},
    {77, 1, 1, 219, 0, ApiSetJobStatus, ApiVerifyJobStatus, ApiGetJobStatus, {219}},
    {78, 1, 1, 220, 0, ApiSetJobStatus, ApiVerifyJobStatus, ApiGetJobStatus, {220}},
    {79, 1, 1, 543, 0, ApiSetFinishStatus, ApiVerifyFinishStatus, ApiGetFinishStatus, {543, 544, 545, 693, 694, 695, 696}},
};
// ApiFindStatusRecord takes the row at ID minus the first high ID, so the rows must stay gapless
// and in order. That is why 258 to 261 keep their places although their handlers are null; the
// numbers 176 to 179 they carry appear again in the last column of 262, which does have handlers.
static const StatusRecord kStatusHigh[] = {
    {257, 1, 1, 129, 0, ApiSetColorStatus, ApiVerifyColorStatus, ApiGetColorStatus, {129}},
    {258, 1, 1, 176, 0, nullptr, nullptr, nullptr, {}},
    {259, 1, 1, 177, 0, nullptr, nullptr, nullptr, {}},
    {260, 1, 1, 178, 0, nullptr, nullptr, nullptr, {}},
    {261, 1, 1, 179, 0, nullptr, nullptr, nullptr, {}},
    {262, 1, 1, 0, 0, ApiSetColorStatus, ApiVerifyColorStatus, ApiGetColorStatus, {176, 177, 178, 179}},
    {263, 1, 1, 154, 0, ApiSetColorStatus, ApiVerifyColorStatus, ApiGetColorStatus, {154}},
    {264, 1, 1, 68, 0, ApiSetColorStatus, ApiVerifyColorStatus, ApiGetColorStatus, {68, 200}},
    {265, 1, 1, 130, 0, ApiSetColorStatus, ApiVerifyColorStatus, ApiGetColorStatus, {130}},
    {266, 1, 1, 131, 0, ApiSetColorStatus, ApiVerifyColorStatus, ApiGetColorStatus, {131}},
    {267, 1, 1, 132, 0, ApiSetColorStatus, ApiVerifyColorStatus, ApiGetColorStatus, {132}},
    {268, 1, 1, 196, 0, ApiSetColorStatus, ApiVerifyColorStatus, ApiGetColorStatus, {196}},
    {269, 1, 1, 133, 0, ApiSetColorStatus, ApiVerifyColorStatus, ApiGetColorStatus, {133}},
};

// Rows by position: IDs 1-127 and 257-282. 58, 59 and 68 exist but are not available.
static const CapabilityRecord kCapabilityLow[] = {
    {1, 1, 1, 0, 0, ApiCapTrue},
    {2, 1, 1, 0, 0, ApiCapValueList},
    {3, 1, 1, 0, 0, ApiCapNameList},
    {4, 1, 1, 0, 0, ApiCapValueList},
    {5, 1, 1, 0, 0, ApiCapNameList},
    {6, 1, 1, 0, 0, ApiCapValueList},
    {7, 1, 1, 0, 0, ApiCapNameList},
    {8, 1, 1, 15, 0, ApiCapSpecial},
    {9, 1, 1, 0, 0, ApiCapSpecial},
    {10, 1, 1, 0, 0, ApiCapValueList},
    {11, 1, 1, 0, 0, ApiCapNameList},
    {12, 1, 1, 0, 0, ApiCapExtent},
    {13, 1, 1, 0, 0, ApiCapExtent},
    {14, 1, 1, 0, 0, ApiCapExtent},
    {15, 1, 1, 0, 0, ApiCapValueList},
    {16, 1, 1, 0, 0, ApiCapNameList},
    {17, 1, 1, 0, 0, ApiCapNumber},
    {18, 1, 1, 0, 0, ApiCapSpecial},
    {19, 1, 1, 0, 0, ApiCapSpecial},
    {20, 1, 1, 0, 0, ApiCapExtent},
    {21, 1, 1, 0, 0, ApiCapExtent},
    {22, 1, 1, 0, 0, ApiCapSpecial},
    {23, 1, 1, 0, 0, ApiCapSpecial},
    {24, 1, 1, 0, 0, ApiCapTrue},
    {25, 1, 1, 0, 0, ApiCapSpecial},
    {26, 1, 1, 0, 0, ApiCapNumber},
    {27, 1, 1, 0, 0, ApiCapNumber},
    {28, 1, 1, 0, 0, ApiCapNumber},
    {29, 1, 1, 0, 0, ApiCapNumber},
    {30, 1, 1, 0, 0, ApiCapSpecial},
    {31, 1, 1, 0, 0, ApiCapSelectable},
    {32, 1, 1, 0, 0, ApiCapSpecial},
    {33, 1, 1, 0, 0, ApiCapSpecial},
    {34, 1, 1, 0, 0, ApiCapSpecial},
    {35, 1, 1, 0, 0, ApiCapNumber},
    {36, 1, 1, 0, 0, ApiCapNumber},
    {37, 1, 1, 0, 0, ApiCapNumber},
    {38, 1, 1, 0, 0, ApiCapNumber},
    {39, 1, 1, 0, 0, ApiCapValueList},
    {40, 1, 1, 0, 0, ApiCapValueList},
    {41, 1, 1, 0, 0, ApiCapValueList},
    {42, 1, 1, 0, 0, ApiCapHasNode},
    {43, 1, 1, 0, 0, ApiCapSelectable},
    {44, 1, 1, 0, 0, ApiCapHasNode},
    {45, 1, 1, 0, 0, ApiCapSpecial},
    {46, 1, 1, 0, 0, ApiCapHasNode},
    {47, 1, 1, 0, 0, ApiCapValueList},
    {48, 1, 1, 0, 0, ApiCapHasNode},
    {49, 1, 1, 0, 0, ApiCapSpecial},
    {50, 1, 1, 0, 0, ApiCapSpecial},
    {51, 1, 1, 0, 0, ApiCapSpecial},
    {52, 1, 1, 0, 0, ApiCapSelectable},
    {53, 1, 1, 0, 0, ApiCapSelectable},
    {54, 1, 1, 0, 0, ApiCapSpecial},
    {55, 1, 1, 144, 0, ApiCapHasNode},
    {56, 1, 1, 0, 0, ApiCapSpecial},
    {57, 1, 1, 0, 0, ApiCapSpecial},
    {58, 0, 1, 0, 0, nullptr},
    {59, 0, 1, 0, 0, nullptr},
    {60, 1, 1, 0, 0, ApiCapHasNode},
    {61, 1, 1, 134, 0, ApiCapSpecial},
    {62, 1, 1, 0, 0, ApiCapHasNode},
    {63, 1, 1, 0, 0, ApiCapHasNode},
    {64, 1, 1, 140, 0, ApiCapHasNode},
    {65, 1, 1, 141, 0, ApiCapHasNode},
    {66, 1, 1, 0, 0, ApiCapValueList},
    {67, 1, 1, 0, 0, ApiCapValueList},
    {68, 0, 1, 0, 0, nullptr},
    {69, 1, 1, 0, 0, ApiCapHasNode},
    {70, 1, 1, 163, 0, ApiCapHasNode},
    {71, 1, 1, 0, 0, ApiCapHasNode},
    {72, 1, 1, 193, 0, ApiCapHasNode},
    {73, 1, 1, 0, 0, ApiCapHasNode},
    {74, 1, 1, 0, 0, ApiCapSpecial},
    {75, 1, 1, 78, 0, ApiCapSpecial},
    {76, 1, 1, 388, 0, ApiCapNumber},
    {77, 1, 1, 1081, 0, ApiCapSpecial},
    {78, 1, 1, 1098, 0, ApiCapSelectable},
    {79, 1, 1, 103, 0, ApiCapSelectable},
    {80, 1, 1, 530, 0, ApiCapSelectable},
    {81, 1, 1, 531, 0, ApiCapSelectable},
    {82, 1, 1, 10354, 0, ApiCapSpecial},
    {83, 1, 1, 0, 0, ApiCapNumber},
    {84, 1, 1, 79, 0, ApiCapSelectable},
    {85, 1, 1, 37, 0, ApiCapSpecial},
    {86, 1, 1, 0, 0, ApiCapSpecial},
    {87, 1, 1, 0, 0, ApiCapSelectable},
    {88, 1, 1, 0, 0, ApiCapSelectable},
    {89, 1, 1, 0, 0, ApiCapNumber},
    {90, 1, 1, 0, 0, ApiCapNumber},
    {91, 1, 1, 0, 0, ApiCapNumber},
    {92, 1, 1, 0, 0, ApiCapSpecial},
    {93, 1, 1, 0, 0, ApiCapSpecial},
    {94, 1, 1, 0, 0, ApiCapSelectable},
    {95, 1, 1, 0, 0, ApiCapSpecial},
    {96, 1, 1, 0, 0, ApiCapSelectable},
    {97, 1, 1, 0, 0, ApiCapSelectable},
    {98, 1, 1, 0, 0, ApiCapSpecial},
    {99, 1, 1, 0, 0, ApiCapSelectable},
    {100, 1, 1, 0, 0, ApiCapNumber},
    {101, 1, 1, 679, 0, ApiCapSelectable},
    {102, 1, 1, 680, 0, ApiCapSelectable},
    {103, 1, 1, 0, 0, ApiCapSpecial},
    {104, 1, 1, 0, 0, ApiCapSpecial},
    {105, 1, 1, 0, 0, ApiCapSpecial},
    {106, 1, 1, 0, 0, ApiCapSpecial},
    {107, 1, 1, 0, 0, ApiCapValueList},
    {108, 1, 1, 0, 0, ApiCapSelectable},
    {109, 1, 1, 0, 0, ApiCapValueList},
    {110, 1, 1, 0, 0, ApiCapSelectable},
    {111, 1, 1, 0, 0, ApiCapSelectable},
    {112, 1, 1, 0, 0, ApiCapSelectable},
    {113, 1, 1, 0, 0, ApiCapNumber},
    {114, 1, 1, 0, 0, ApiCapNumber},
    {115, 1, 1, 0, 0, ApiCapNumber},
    {116, 1, 1, 0, 0, ApiCapNumber},
    {117, 1, 1, 0, 0, ApiCapSelectable},
    {118, 1, 1, 0, 0, ApiCapSpecial},
    {119, 1, 1, 0, 0, ApiCapSelectable},
    {120, 1, 1, 0, 0, ApiCapSelectable},
    {121, 1, 1, 0, 0, ApiCapSelectable},
    {122, 1, 1, 0, 0, ApiCapSelectable},
    {123, 1, 1, 0, 0, ApiCapSelectable},
    {124, 1, 1, 0, 0, ApiCapExtent},
    {125, 1, 1, 0, 0, ApiCapExtent},
    {126, 1, 1, 543, 0, ApiCapSpecial},
    {127, 1, 1, 0, 0, ApiCapNameList},
};
// Indexed by ID minus the first high ID, with kLevelLimits as the only upper bound: the lookup
// does not compare with the row count. The largest limit there is 282, the last row here, so
// raising the limit requires adding the rows first. As in the other numbered tables, a missing or
// swapped row would hand out the wrong record for the IDs behind it.
static const CapabilityRecord kCapabilityHigh[] = {
    {257, 1, 1, 0, 0, ApiCapHasNode},
    {258, 1, 1, 0, 0, ApiCapNumber},
    {259, 1, 1, 0, 0, ApiCapNumber},
    {260, 1, 1, 0, 0, ApiCapNumber},
    {261, 1, 1, 0, 0, ApiCapNumber},
    {262, 1, 1, 140, 0, ApiCapNumber},
    {263, 1, 1, 140, 0, ApiCapNumber},
    {264, 1, 1, 141, 0, ApiCapNumber},
    {265, 1, 1, 141, 0, ApiCapNumber},
    {266, 1, 1, 177, 0, ApiCapValueList},
    {267, 1, 1, 177, 0, ApiCapNameList},
    {268, 1, 1, 178, 0, ApiCapValueList},
    {269, 1, 1, 178, 0, ApiCapNameList},
    {270, 1, 1, 0, 0, ApiCapHasNode},
    {271, 1, 1, 0, 0, ApiCapSpecial},
    {272, 1, 1, 0, 0, ApiCapSpecial},
    {273, 1, 1, 0, 0, ApiCapHasNode},
    {274, 1, 1, 0, 0, ApiCapSpecial},
    {275, 1, 1, 0, 0, ApiCapSpecial},
    {276, 1, 1, 130, 0, ApiCapSpecial},
    {277, 1, 1, 131, 0, ApiCapValueList},
    {278, 1, 1, 132, 0, ApiCapValueList},
    {279, 1, 1, 132, 0, ApiCapNameList},
    {280, 1, 1, 196, 0, ApiCapHasNode},
    {281, 1, 1, 133, 0, ApiCapSpecial},
    {282, 1, 1, 133, 0, ApiCapSpecial},
};
// Searched by ID when an ID lies outside both numbered ranges.
static const CapabilityRecord kCapabilityKeyed[] = {
    {API_CAP_KEYED, 1, 1, 0, 0, ApiCapNumber},
};

// One row per API level, giving the last usable ID of the low statuses, high statuses, low
// capabilities and high capabilities. Level 0 offers no numbered ID. At levels 1 to 5 the high
// limits equal the low ones, for example 35 and 35, so no ID from 257 up passes. Level 6 opens
// statuses to 45 and 257 to 264, and capabilities to 69 and 257 to 275. The last row allows low
// statuses to 126 although kStatusLow ends at 79; ApiFindStatusRecord catches that with its row
// count.
static const ApiLevelLimits kLevelLimits[API_LEVEL_MAX + 1] = {
    {0, 0, 0, 0},       {35, 35, 55, 55},   {35, 35, 56, 56},   {35, 35, 56, 56},
    {36, 36, 57, 57},   {36, 36, 57, 57},   {45, 264, 69, 275}, {46, 264, 70, 275},
    {47, 264, 71, 275}, {47, 264, 71, 275}, {54, 269, 83, 282}, {56, 269, 86, 282},
    {60, 269, 92, 282}, {67, 269, 100, 282}, {72, 269, 117, 282}, {78, 269, 123, 282},
    {126, 269, 127, 282},
};

// Searched from the top by status ID, so the rows need no order and 51 can stand after 264. Each
// status should appear once, since a second row for it would not be reached. A status without a
// row is reported as item 0 by ApiFindStatusItem.
static const StatusItemLink kStatusItemLinks[] = {
    {11, ITEM_ndmScaleType, 0},          {12, ITEM_ndmFuncSelectCover, 3},
    {13, ITEM_ndmFuncSelectMark, 2},     {14, ITEM_ndmFuncSelectNup, 0},
    {15, ITEM_ndmFuncSelectDuplex, 0},   {17, ITEM_ndmFuncSelectWaterMark, 0},
    {18, ITEM_ndmFuncSelectMargin, 0},   {19, ITEM_ndmFuncSelectSort, 0},
    {20, ITEM_ndmFuncSelectStaple, 0},   {21, ITEM_ndmFuncSelectPunch, 0},
    {262, ITEM_ndmUseUserMacro, 0},      {264, ITEM_ndmFuncSelectTonerSave, 0},
    {51, ITEM_ndmFuncSelectFold, 0},  {55, ITEM_ndmFuncSelectCopyProtect, 0},
    {58, ITEM_ndmExtOutput2OrientationManualTray, 0}, {79, ITEM_ndmFunc2SelectFolding, 0},
};

// Index, then red, green and blue: black, red, green, blue, cyan, magenta, yellow. There is
// deliberately no match for 7; ApiPutColor in the watermark code relies on that to leave the
// components untouched.
static const ApiColorEntry kColors[] = {
    {0, 0, 0, 0}, {1, 255, 0, 0}, {2, 0, 255, 0}, {3, 0, 0, 255},
    {4, 0, 255, 255}, {5, 255, 0, 255}, {6, 255, 255, 0},
};

// {group, kind, option of ndmLoadShare that offers the kind}; whether a row is available is
// kept per handle (ApiArea).
static const ApiLoadShareEntry kLoadShare[API_LOAD_SHARE_ROWS] = {
    {0, 0, 2669}, {0, 16, 2672}, {1, 1, 2670}, {1, 17, 2673}, {2, 2, 2671}, {3, 18, 2674},
};

// The position in the table carries meaning, so the zero entries must stay to keep the later ones
// at their index. The value 4 stands at both 27 and 28, so a search by value cannot tell these two
// apart.
static const uint32_t kTraySources[32] = {
    1, 3, 2, 256, 261, 262, 263, 0, 0, 0, 0, 0, 0, 298, 295, 296,
    287, 288, 289, 290, 0, 0, 0, 0, 0, 11, 0, 4, 4, 286, 0, 0,
};

// The same numbers as WM_TEXT, WM_BITMAP, WM_FILE and WM_PATTERN in the watermark handlers, which
// accept 0 for no watermark as well. A new kind has to be added in both places.
static const uint32_t kWatermarkKinds[4] = {1, 2, 3, 128};

// Works on true arrays only. On a pointer, such as the result of the getters below, it would
// divide the pointer size by the row size and give a wrong count without an error.
#define COUNT_OF(a) (uint32_t)(sizeof(a) / sizeof((a)[0]))

// Returns the low table only, while reporting the sizes of both. The high rows are a separate
// array, so walking past the low count does not lead to them; ApiFindStatusRecord does. The
// counts, 79 and 13, are those of the whole tables and are not reduced to the current API level.
const StatusRecord *ApiGetStatusTable(uint32_t *lowCount, uint32_t *highCount)
{
    // Either count may be left out by passing null.
    if (lowCount)
        *lowCount = COUNT_OF(kStatusLow);
    if (highCount)
        *highCount = COUNT_OF(kStatusHigh);
    return kStatusLow;
}

static const StatusRecord *ApiStatusHighRows(void) { return kStatusHigh; }

// Built like ApiGetStatusTable: the pointer leads to the low rows, with 127 as their count, and
// the 26 high rows are only counted. Rows 58, 59 and 68 are included with a null handler, so code
// that walks the table has to test the handler before calling it.
const CapabilityRecord *ApiGetCapabilityTable(uint32_t *lowCount, uint32_t *highCount)
{
    if (lowCount)
        *lowCount = COUNT_OF(kCapabilityLow);
    if (highCount)
        *highCount = COUNT_OF(kCapabilityHigh);
    return kCapabilityLow;
}

// The keyed rows have no numbered position; a caller has to compare the ID field of each row.
const CapabilityRecord *ApiGetKeyedCapabilities(uint32_t *count)
{
    if (count)
        *count = COUNT_OF(kCapabilityKeyed);
    return kCapabilityKeyed;
}

// Brings any level into 0 to API_LEVEL_MAX, so the result is always a valid index of kLevelLimits:
// -1 becomes 0, and a level above the maximum gets the limits of the highest one.
int ApiClampLevel(int level)
{
    return level < 0 ? 0 : level > API_LEVEL_MAX ? API_LEVEL_MAX : level;
}

// Through the clamp this yields a row for any argument and never null. The row is static, so the
// caller does not free it.
const ApiLevelLimits *ApiGetLevelLimits(int level) { return &kLevelLimits[ApiClampLevel(level)]; }

// Index 0 asks for the low range, any other index for the high one.
uint32_t ApiGetStatusIdLimit(int index)
{
    // The level is read at each call, so a change of level takes effect at the next lookup.
    const ApiLevelLimits *l = ApiGetLevelLimits(ApiGetLevel());
    return index == 0 ? l->statusLow : l->statusHigh;
}

// Index 0 gives the last low ID and other values the last high ID, both for the current level,
// except for index 2.
uint32_t ApiGetCapabilityIdLimit(int index)
{
    const ApiLevelLimits *l = ApiGetLevelLimits(ApiGetLevel());
    // This answer is a number of rows, not an ID, and does not depend on the level.
    if (index == 2)
        return COUNT_OF(kCapabilityKeyed);
    return index == 0 ? l->capLow : l->capHigh;
}

// Finds the record of a status if the current level offers it, otherwise null. At level 6, with
// limits 45 and 264, ID 45 gives the low row at index 44, 46 gives null, 264 gives the high row at
// index 7 and 265 gives null. A record that is found may still have null handlers, as 36 does, so
// callers must test them before a call.
const StatusRecord *ApiFindStatusRecord(uint32_t id)
{
    // Zero would pass the low limit test below and then index the row before the table.
    if (id == 0)
        return nullptr;
    // The level limit and the table size are both needed: at the last level ID 100 is within the
    // limit of 126 but has no row, and so gives null.
    if (id <= ApiGetStatusIdLimit(0))
        return id <= COUNT_OF(kStatusLow) ? &kStatusLow[id - 1] : nullptr;
    // The comparison with the first high ID comes first because the subtraction is unsigned: a
    // smaller ID would wrap round to a huge index.
    if (id >= API_STATUS_HIGH_FIRST && id <= ApiGetStatusIdLimit(1)
        && id - API_STATUS_HIGH_FIRST < COUNT_OF(kStatusHigh))
        return &ApiStatusHighRows()[id - API_STATUS_HIGH_FIRST];
    return nullptr;
}

// Numbered IDs are looked up by position within the limits of the level, and IDs outside both
// ranges by a search of the keyed table. At level 6, with limits 69 and 275, ID 69 gives the low
// row at index 68, 70 gives null, 275 gives the high row at index 18 and 276 gives null.
const CapabilityRecord *ApiFindCapabilityRecord(uint32_t id)
{
    if (id == 0)
        return nullptr;
    // Decides by the fixed ranges, not by the level, so a numbered ID that the level does not
    // offer ends in null and is not searched for among the keyed rows.
    if (id <= API_CAP_LOW_LAST || (id >= API_CAP_HIGH_FIRST && id <= API_CAP_HIGH_LAST)) {
        if (id <= ApiGetCapabilityIdLimit(0))
            return id <= COUNT_OF(kCapabilityLow) ? &kCapabilityLow[id - 1] : nullptr;
        // The limit keeps the index inside kCapabilityHigh; see the rule at that table before
        // changing either.
        if (id >= API_CAP_HIGH_FIRST && id <= ApiGetCapabilityIdLimit(1))
            return &kCapabilityHigh[id - API_CAP_HIGH_FIRST];
        return nullptr;
    }
    // No level test applies here, so a keyed capability is found at level 0 too.
    for (uint32_t i = 0; i < COUNT_OF(kCapabilityKeyed); i++)
        if (kCapabilityKeyed[i].id == id)
            return &kCapabilityKeyed[i];
    return nullptr;
}

// Gives the whole row for callers that need more than the item, or null for a status without a
// link.
const StatusItemLink *ApiFindStatusLink(uint32_t status)
{
    for (const StatusItemLink &row : kStatusItemLinks)
        if (row.status == status)
            return &row;
    return nullptr;
}

// Returns the linked item, with 0 standing for no link. If row is given, it receives the link as
// well.
uint16_t ApiFindStatusItem(uint32_t status, const StatusItemLink **row)
{
    const StatusItemLink *link = ApiFindStatusLink(status);
    // Written in the failing case too, so the caller's pointer becomes null and does not keep an
    // old value.
    if (row)
        *row = link;
    return link ? link->item : 0;
}

// Looks up the components of a colour number; null means the number has no row.
const ApiColorEntry *ApiFindColorEntry(uint32_t value)
{
    // Only the low byte is compared, so 0x104 finds the cyan row 4 just as 4 does. A caller that
    // must refuse larger numbers has to test the full value itself, as ApiPutColor does.
    for (const ApiColorEntry &row : kColors)
        if (row.index == (value & 0xFF))
            return &row;
    return nullptr;
}

// The row count is not returned; a caller has to use API_LOAD_SHARE_ROWS. The rows are constant
// and shared, so any state of a handle has to be kept elsewhere.
const ApiLoadShareEntry *ApiGetLoadShareTable(void) { return kLoadShare; }
// Callers must keep the index within the 32 entries themselves, as no length is passed along.
const uint32_t *ApiGetTraySourceTable(void) { return kTraySources; }
// Four entries without an end mark, so the count has to be known to the caller.
const uint32_t *ApiGetWatermarkKinds(void) { return kWatermarkKinds; }
