// The default walk: every private item is tested and repaired; items the model does not
// describe get the default of their row's handler.
#include "val.h"
#include "ctx_types.h"
#include "itm_ids.h"
#include "itm_tables.h"
#include "res.h"
#include "unit.h"

// The raw value as a signed number of its storage size.
static int32_t ValSigned(const ItemRecord *rec, ItmRaw raw)
{
    // Sign extension matters to the range tests: a 16-bit raw value of 0xFFFB becomes -5 and
    // passes a range of -50 to 50, where 65531 would fail. Other storage types keep their 32 bits
    // as they are.
    switch (rec ? ITM_TYPE(rec->storage) : 0) {
    case ITM_T_S8: return (int8_t)raw;
    case ITM_T_S16: return (int16_t)raw;
    }
    return (int32_t)raw;
}

// Without a context or a model the template context's model answers, so handlers get a profile
// value in either case. The slot number is not checked against the array.
static int32_t ValProfile(DriverContext *ctx, int slot)
{
    const ModelInfo *m = ctx && ctx->model ? ctx->model : ItmGetTemplateContext()->model;
    return (int32_t)m->slot[slot];
}

// Profile slots of the walk's defaults.
enum { VAL_PROFILE_NOVX_VERSION = 45, VAL_PROFILE_RESOLUTION = 38, VAL_PROFILE_LANGUAGE = 40,
       // These are indexes into the model's slot array, not item numbers. That slot 38 serves
       // items 38 and 39 is a coincidence; slot 41, for instance, serves item 171 and slot 44
       // serves item 173.
       VAL_PROFILE_DISPLAY_UNIT = 41, VAL_PROFILE_PRINT_AREA = 44 };

// Mode 1 stores the default; mode 2 keeps a value that passes the test.
static int ValDefTested(int pass, ItemRecord *rec, uint32_t def, int mode, DriverContext *ctx)
{
    // The answer is 1 when the value was kept and 0 when the default was written. Outside a merge
    // even a passing value is replaced, so the test result counts only in merge mode.
    if (mode == VAL_WALK_MERGE && pass)
        return 1;
    ItmStoreRaw(ctx, rec, def);
    return 0;
}

// Writes the row's default without looking at the old value or the mode. ValRunDefaultTable
// compares handler pointers with this function to spare such items in a merge, so another handler
// doing the same store would not get that exemption.
static int ValDefStore(uint16_t, ItmRaw, ItemRecord *rec, uint32_t def, int, DriverContext *ctx)
{
    ItmStoreRaw(ctx, rec, def);
    return 1;
}

// The version comes from the profile, so the 16 in the row of item 233 has no effect. Being a
// different function from ValDefStore, it also writes during a merge, and a document's older
// number gives way to the model's.
static int ValDefNovxVersion(uint16_t, ItmRaw, ItemRecord *rec, uint32_t, int, DriverContext *ctx)
{
    ItmStoreRaw(ctx, rec, (uint32_t)ValProfile(ctx, VAL_PROFILE_NOVX_VERSION));
    return 1;
}

static int ValDefMachineId(uint16_t, ItmRaw raw, ItemRecord *rec, uint32_t, int mode,
                           DriverContext *ctx)
{
    // The profile's id is both the value tested for and the default, so after this handler the
    // item holds the model's id in either mode. The 85 in the table row is not read.
    uint32_t id = (uint32_t)ValProfile(ctx, MI_MACHINE_ID);
    return ValDefTested(raw == id, rec, id, mode, ctx);
}

// Tests against the built-in list filed under the item's own number. An item with no such list
// fails for every value and therefore gets the row's default even in a merge, so a new row with
// this handler needs a list as well.
static int ValDefInOwnList(uint16_t item, ItmRaw raw, ItemRecord *rec, uint32_t def, int mode,
                           DriverContext *ctx)
{
    return ValDefTested(ValIsInBuiltinList((int16_t)item, ValSigned(rec, raw)), rec, def, mode, ctx);
}

// The header checks compare ndmDriverType with the profile's driver type (for types 0 and 1):
// the walk keeps and gives that value, else it would make every device mode foreign.
static int ValDefDriverType(uint16_t item, ItmRaw raw, ItemRecord *rec, uint32_t def, int mode,
                            DriverContext *ctx)
{
    int32_t type = ValProfile(ctx, MI_DRIVER_TYPE);
    if (type == 0 || type == 1)
        return ValDefTested(raw == (uint32_t)type, rec, (uint32_t)type, mode, ctx);
    // For any other profile type the built-in list decides, with the row's default of 0 as the
    // replacement.
    return ValDefInOwnList(item, raw, rec, def, mode, ctx);
}

// Serves items 38 and 39 with the profile's resolution as the default; the 600 in their rows is
// not read. A merge tries three sources in turn: the item's own value, then the print quality,
// then the profile. Any other mode goes straight to the profile.
static int ValDefResolution(uint16_t item, ItmRaw raw, ItemRecord *rec, uint32_t, int mode,
                            DriverContext *ctx)
{
    uint32_t def = (uint32_t)ValProfile(ctx, VAL_PROFILE_RESOLUTION);
    if (mode == VAL_WALK_MERGE) {
        // A listed value ends the search at once, so the print quality cannot override a
        // resolution the document already has.
        if (ValIsInBuiltinList((int16_t)item, ValSigned(rec, raw)))
            return 1;
        // The cast keeps the negative quality codes of the Windows device mode negative: -4 would
        // otherwise read as 65532. ValIsPrintQualityLegal then decides whether the number may
        // stand in for a resolution.
        int32_t quality = (int16_t)ItmGetRaw(ctx, ITEM_dmPrintQuality);
        if (ValIsPrintQualityLegal(quality, ctx))
            def = (uint32_t)quality;
    }
    ItmStoreRaw(ctx, rec, def);
    return 0;
}

static int ValDefPresetNo(uint16_t, ItmRaw raw, ItemRecord *rec, uint32_t def, int mode,
                          DriverContext *ctx)
{
    // Besides 0 to 127, a value passes when its low byte is 255, so -1 and 255 are both kept
    // whichever way the field is signed. The mask looks at that byte alone, so 511 passes too,
    // while 128 fails and becomes the row's default of 0.
    int32_t v = ValSigned(rec, raw);
    return ValDefTested((v >= 0 && v <= 127) || (v & 0xFF) == 255, rec, def, mode, ctx);
}

static int ValDefOutPaper(uint16_t, ItmRaw raw, ItemRecord *rec, uint32_t def, int mode,
                          DriverContext *ctx)
{
    // Two kinds of value pass: a paper code, and a value meaning the same paper as the source.
    // Anything else becomes the row's default, 1024 for item 46.
    int32_t v = ValSigned(rec, raw);
    return ValDefTested(ValIsPaperCode(v) || ValIsSameAsSourcePaper(v), rec, def, mode, ctx);
}

// Both ends belong to the range, and a value outside is replaced by the default, not moved to the
// nearest end. With the scale's 20 to 400 and default 100, a merge keeps 20 and 400 but turns 19
// and 401 into 100.
static int ValDefRange(int32_t lo, int32_t hi, ItmRaw raw, ItemRecord *rec, uint32_t def,
                       int mode, DriverContext *ctx)
{
    int32_t v = ValSigned(rec, raw);
    return ValDefTested(v >= lo && v <= hi, rec, def, mode, ctx);
}

// The ranges the range handlers keep, by handler (ValGetDefaultRange reads them too).
static const int32_t kScaleRange[2] = {20, 400};
// Each pair is low first, then high; the handlers and ValGetDefaultRange both rely on that order.
// A row's default should lie inside its pair, as 10 does here, because the default is stored
// without being tested.
static const int32_t kFontPointRange[2] = {6, 100};
// The negative half works only because ValDefRange compares signed values taken by storage size.
static const int32_t kColorAdjustRange[2] = {-50, 50};
static const int32_t kGammaRange[2] = {1, 9};
static const int32_t kSheetCycleRange[2] = {1, 99};

// Serves items 89 and 90, both with a default of 100. The limits come from the shared pair, so
// changing them there also changes what ValGetDefaultRange reports.
static int ValDefScale(uint16_t, ItmRaw raw, ItemRecord *rec, uint32_t def, int mode,
                       DriverContext *ctx)
{
    return ValDefRange(kScaleRange[0], kScaleRange[1], raw, rec, def, mode, ctx);
}

// 50 mm in dots at the current resolution.
static int ValDefMargin(uint16_t, ItmRaw raw, ItemRecord *rec, uint32_t def, int mode,
                        DriverContext *ctx)
{
    // The limit follows the resolution stored at the moment this row runs, so the same margin can
    // pass at one resolution and fail at a lower one. Zero or a negative number cannot be used for
    // the conversion and gives way to the profile's resolution.
    int32_t dpi = (int16_t)ItmGetRaw(ctx, ITEM_ndmDstResolutionW);
    if (dpi <= 0)
        dpi = ValProfile(ctx, VAL_PROFILE_RESOLUTION);
    // 500 tenths of a millimetre are 50 mm. At 600 dots per inch that is 50 / 25.4 * 600, about
    // 1181 dots.
    int32_t limit = (int32_t)UnitToDots(UNIT_10TH_MM, 500, (uint32_t)dpi);
    // Only the upper side is limited: INT32_MIN lets every negative margin through. A margin above
    // the limit becomes the row's default of 0, not the limit itself.
    return ValDefRange(INT32_MIN, limit, raw, rec, def, mode, ctx);
}

// Serves item 116: in a merge 6 to 100 is kept, and a size such as 5 or 101 becomes 10.
static int ValDefFontPoint(uint16_t, ItmRaw raw, ItemRecord *rec, uint32_t def, int mode,
                           DriverContext *ctx)
{
    return ValDefRange(kFontPointRange[0], kFontPointRange[1], raw, rec, def, mode, ctx);
}

static int ValDefTray(uint16_t, ItmRaw raw, ItemRecord *rec, uint32_t def, int mode,
                      DriverContext *ctx)
{
    // The list consulted is the one of dmDefaultSource, not one under the item's own number, so
    // items 123, 125 and 127 accept the same sources as that field. Numbers 1 to 15 pass without
    // being listed, and a value failing both tests becomes 7.
    int32_t v = ValSigned(rec, raw);
    return ValDefTested((v >= 1 && v <= 15) || ValIsInBuiltinList(ITEM_dmDefaultSource, v), rec,
                        def, mode, ctx);
}

// Items 138 to 143 share this handler and its default of 0, the middle of the range, so an
// out-of-range adjustment becomes no offset at all instead of the strongest one.
static int ValDefColorAdjust(uint16_t, ItmRaw raw, ItemRecord *rec, uint32_t def, int mode,
                             DriverContext *ctx)
{
    return ValDefRange(kColorAdjustRange[0], kColorAdjustRange[1], raw, rec, def, mode, ctx);
}

// The value must be an index present in the language table. Otherwise the profile's language is
// stored, and the 1 in the rows of items 169 and 170 is not read.
static int ValDefLanguage(uint16_t, ItmRaw raw, ItemRecord *rec, uint32_t, int mode,
                          DriverContext *ctx)
{
    int known = 0;
    // The table ends at index 0xFFFF, so a stored 0xFFFF never counts as known. With a null or
    // empty table nothing is known, and even a merge stores the profile's language. The raw value
    // is compared unsigned because the indexes are.
    for (const LanguageEntry *l = ResGetLanguageTable(); l && l->index != 0xFFFF; l++)
        if (l->index == (uint32_t)raw)
            known = 1;
    return ValDefTested(known, rec, (uint32_t)ValProfile(ctx, VAL_PROFILE_LANGUAGE), mode, ctx);
}

// The same test as ValDefInOwnList, but the replacement comes from the profile, so the 1 in the
// row of item 171 has no effect and models can differ in their starting unit.
static int ValDefDisplayUnit(uint16_t item, ItmRaw raw, ItemRecord *rec, uint32_t, int mode,
                             DriverContext *ctx)
{
    return ValDefTested(ValIsInBuiltinList((int16_t)item, ValSigned(rec, raw)), rec,
                        (uint32_t)ValProfile(ctx, VAL_PROFILE_DISPLAY_UNIT), mode, ctx);
}

// Works like the display unit with a slot of its own: the built-in list of item 173 decides what a
// merge keeps, and the profile supplies the value stored otherwise, whatever the row says.
static int ValDefPrintArea(uint16_t item, ItmRaw raw, ItemRecord *rec, uint32_t, int mode,
                           DriverContext *ctx)
{
    return ValDefTested(ValIsInBuiltinList((int16_t)item, ValSigned(rec, raw)), rec,
                        (uint32_t)ValProfile(ctx, VAL_PROFILE_PRINT_AREA), mode, ctx);
}

// Items 399 to 402 use it with a default of 5, the middle of 1 to 9. A stored 0 is outside the
// range, so a zeroed field ends up at 5 when this handler runs.
static int ValDefGamma(uint16_t, ItmRaw raw, ItemRecord *rec, uint32_t def, int mode,
                       DriverContext *ctx)
{
    return ValDefRange(kGammaRange[0], kGammaRange[1], raw, rec, def, mode, ctx);
}

// Serves item 411. Zero is outside 1 to 99, so a zeroed field becomes 1 and the count that is kept
// is at least one.
static int ValDefSheetCycle(uint16_t, ItmRaw raw, ItemRecord *rec, uint32_t def, int mode,
                            DriverContext *ctx)
{
    return ValDefRange(kSheetCycleRange[0], kSheetCycleRange[1], raw, rec, def, mode, ctx);
}

// Leaves the record alone in every mode, so item 118 keeps what it holds after the repair step.
// The row's default is not read.
static int ValDefKeepAnswer0(uint16_t, ItmRaw, ItemRecord *, uint32_t, int, DriverContext *)
{
    return 0;
}

// Differs from ValDefKeepAnswer0 only in its answer. ValRunDefaultTable discards handler answers,
// so within that walk both act like a row without a handler.
static int ValDefKeepAnswer1(uint16_t, ItmRaw, ItemRecord *, uint32_t, int, DriverContext *)
{
    return 1;
}

// Items 35-615, 647 and 679-696 in order; 616-646 and 648-678 have no row.
static const DefaultHandlerRow kDefaultTable[] = {
    {35, ValDefMachineId, 85},
    {36, ValDefInOwnList, 1},
    {37, ValDefPresetNo, 0},
    {38, ValDefResolution, 600},
    {39, ValDefResolution, 600},
    {40, nullptr, 0},
    {41, nullptr, 0},
    {42, nullptr, 0},
    {43, nullptr, 0},
    {44, nullptr, 0},
    {45, nullptr, 0},
    {46, ValDefOutPaper, 1024},
    {47, nullptr, 0},
    {48, nullptr, 0},
    {49, nullptr, 0},
    {50, nullptr, 0},
    {51, nullptr, 0},
    {52, nullptr, 0},
    {53, ValDefInOwnList, 0},
    {54, ValDefInOwnList, 1},
    {55, ValDefStore, 0},
    {56, ValDefStore, 0},
    {57, ValDefStore, 0},
    {58, ValDefStore, 0},
    {59, ValDefStore, 0},
    {60, ValDefStore, 0},
    {61, ValDefStore, 1},
    {62, ValDefStore, 0},
    {63, ValDefStore, 0},
    {64, ValDefStore, 0},
    {65, ValDefStore, 0},
    {66, ValDefStore, 0},
    {67, ValDefStore, 0},
    {68, ValDefStore, 0},
    {69, ValDefStore, 0},
    {70, nullptr, 0},
    {71, nullptr, 0},
    {72, nullptr, 0},
    {73, nullptr, 0},
    {74, nullptr, 0},
    {75, nullptr, 0},
    {76, nullptr, 0},
    {77, nullptr, 0},
    {78, nullptr, 0},
    {79, nullptr, 0},
    {80, nullptr, 0},
    {81, nullptr, 0},
    {82, nullptr, 0},
    {83, nullptr, 0},
    {84, nullptr, 0},
    {85, nullptr, 0},
    {86, nullptr, 0},
    {87, ValDefInOwnList, 2},
    {88, ValDefInOwnList, 0},
    {89, ValDefScale, 100},
    {90, ValDefScale, 100},
    {91, ValDefInOwnList, 1},
    {92, ValDefInOwnList, 1},
    {93, ValDefInOwnList, 1},
    {94, ValDefInOwnList, 3},
    {95, ValDefInOwnList, 1},
    {96, nullptr, 0},
    {97, nullptr, 0},
    {98, ValDefMargin, 0},
    {99, ValDefMargin, 0},
    {100, ValDefStore, 0},
    {101, ValDefStore, 0},
    {102, ValDefStore, 0},
    {103, ValDefStore, 0},
    {104, ValDefStore, 0},
    {105, ValDefStore, 0},
    {106, ValDefStore, 0},
    {107, ValDefStore, 0},
    {108, ValDefInOwnList, 2},
    {109, ValDefInOwnList, 4},
    {110, ValDefInOwnList, 6},
    {111, ValDefInOwnList, 0},
    {112, ValDefInOwnList, 5},
    {113, ValDefInOwnList, 0},
    {114, nullptr, 0},
    {115, nullptr, 0},
    {116, ValDefFontPoint, 10},
    {117, ValDefInOwnList, 1},
    {118, ValDefKeepAnswer0, 0},
    {119, ValDefInOwnList, 2},
    {120, ValDefInOwnList, 0},
    {121, ValDefInOwnList, 0},
    {122, ValDefInOwnList, 0},
    {123, ValDefTray, 7},
    {124, ValDefInOwnList, 0},
    {125, ValDefTray, 7},
    {126, ValDefInOwnList, 0},
    {127, ValDefTray, 7},
    {128, ValDefInOwnList, 0},
    {129, ValDefInOwnList, 0},
    {130, ValDefInOwnList, 0},
    {131, ValDefInOwnList, 0},
    {132, ValDefInOwnList, 1},
    {133, ValDefInOwnList, 1},
    {134, ValDefInOwnList, 0},
    {135, ValDefInOwnList, 0},
    {136, ValDefInOwnList, 0},
    {137, ValDefInOwnList, 257},
    {138, ValDefColorAdjust, 0},
    {139, ValDefColorAdjust, 0},
    {140, ValDefColorAdjust, 0},
    {141, ValDefColorAdjust, 0},
    {142, ValDefColorAdjust, 0},
    {143, ValDefColorAdjust, 0},
    {144, ValDefStore, 1},
    {145, ValDefStore, 2},
    {146, ValDefStore, 4},
    {147, ValDefStore, 8},
    {148, nullptr, 0},
    {149, nullptr, 0},
    {150, nullptr, 0},
    {151, nullptr, 0},
    {152, nullptr, 0},
    {153, nullptr, 0},
    {154, nullptr, 0},
    {155, nullptr, 0},
    {156, nullptr, 0},
    {157, nullptr, 0},
    {158, nullptr, 0},
    {159, nullptr, 0},
    {160, nullptr, 0},
    {161, nullptr, 0},
    {162, nullptr, 0},
    {163, nullptr, 0},
    {164, nullptr, 0},
    {165, nullptr, 0},
    {166, nullptr, 0},
    {167, nullptr, 0},
    {168, nullptr, 0},
    {169, ValDefLanguage, 1},
    {170, ValDefLanguage, 1},
    {171, ValDefDisplayUnit, 1},
    {172, ValDefKeepAnswer1, 0},
    {173, ValDefPrintArea, 0},
    {174, ValDefInOwnList, 0},
    {175, ValDefInOwnList, 0},
    {176, ValDefInOwnList, 0},
    {177, ValDefInOwnList, 0},
    {178, ValDefInOwnList, 18},
    {179, ValDefInOwnList, 32},
    {180, ValDefInOwnList, 1},
    {181, ValDefInOwnList, 0},
    {182, ValDefInOwnList, 1},
    {183, ValDefStore, 0},
    {184, ValDefStore, 0},
    {185, nullptr, 0},
    {186, nullptr, 0},
    {187, nullptr, 0},
    {188, nullptr, 0},
    {189, nullptr, 0},
    {190, nullptr, 0},
    {191, nullptr, 0},
    {192, nullptr, 0},
    {193, nullptr, 0},
    {194, nullptr, 0},
    {195, nullptr, 0},
    {196, nullptr, 0},
    {197, nullptr, 0},
    {198, nullptr, 0},
    {199, ValDefInOwnList, 0},
    {200, ValDefInOwnList, 0},
    {201, ValDefInOwnList, 255},
    {202, ValDefKeepAnswer1, 0},
    {203, nullptr, 0},
    {204, nullptr, 0},
    {205, nullptr, 0},
    {206, nullptr, 0},
    {207, ValDefKeepAnswer1, 0},
    {208, nullptr, 0},
    {209, ValDefInOwnList, 0},
    {210, nullptr, 0},
    {211, ValDefStore, 1},
    {212, ValDefStore, 2},
    {213, ValDefStore, 4},
    {214, ValDefStore, 8},
    {215, ValDefStore, 16},
    {216, ValDefStore, 32},
    {217, ValDefStore, 64},
    {218, nullptr, 0},
    {219, nullptr, 0},
    {220, nullptr, 0},
    {221, nullptr, 0},
    {222, nullptr, 0},
    {223, nullptr, 0},
    {224, nullptr, 0},
    {225, nullptr, 0},
    {226, nullptr, 0},
    {227, ValDefInOwnList, 0},
    {228, ValDefInOwnList, 0},
    {229, ValDefInOwnList, 0},
    {230, nullptr, 0},
    {231, ValDefKeepAnswer1, 0},
    {232, ValDefInOwnList, 1},
    {233, ValDefNovxVersion, 16},
    {234, nullptr, 0},
    {235, nullptr, 0},
    {236, nullptr, 0},
    {237, nullptr, 0},
    {238, nullptr, 0},
    {239, nullptr, 0},
    {240, nullptr, 0},
    {241, nullptr, 0},
    {242, ValDefDriverType, 0},
    {243, ValDefInOwnList, 0},
    {244, nullptr, 0},
    {245, nullptr, 0},
    {246, nullptr, 0},
    {247, nullptr, 0},
    {248, nullptr, 0},
    {249, nullptr, 0},
    {250, nullptr, 0},
    {251, nullptr, 0},
    {252, nullptr, 0},
    {253, nullptr, 0},
    {254, nullptr, 0},
    {255, nullptr, 0},
    {256, nullptr, 0},
    {257, nullptr, 0},
    {258, nullptr, 0},
    {259, nullptr, 0},
    {260, nullptr, 0},
    {261, nullptr, 0},
    {262, nullptr, 0},
    {263, nullptr, 0},
    {264, nullptr, 0},
    {265, nullptr, 0},
    {266, nullptr, 0},
    {267, nullptr, 0},
    {268, nullptr, 0},
    {269, nullptr, 0},
    {270, nullptr, 0},
    {271, nullptr, 0},
    {272, nullptr, 0},
    {273, nullptr, 0},
    {274, nullptr, 0},
    {275, nullptr, 0},
    {276, nullptr, 0},
    {277, nullptr, 0},
    {278, nullptr, 0},
    {279, nullptr, 0},
    {280, nullptr, 0},
    {281, nullptr, 0},
    {282, nullptr, 0},
    {283, nullptr, 0},
    {284, nullptr, 0},
    {285, nullptr, 0},
    {286, nullptr, 0},
    {287, nullptr, 0},
    {288, nullptr, 0},
    {289, nullptr, 0},
    {290, nullptr, 0},
    {291, nullptr, 0},
    {292, nullptr, 0},
    {293, nullptr, 0},
    {294, nullptr, 0},
    {295, nullptr, 0},
    {296, nullptr, 0},
    {297, nullptr, 0},
    {298, nullptr, 0},
    {299, nullptr, 0},
    {300, nullptr, 0},
    {301, nullptr, 0},
    {302, nullptr, 0},
    {303, nullptr, 0},
    {304, nullptr, 0},
    {305, nullptr, 0},
    {306, nullptr, 0},
    {307, nullptr, 0},
    {308, nullptr, 0},
    {309, nullptr, 0},
    {310, nullptr, 0},
    {311, nullptr, 0},
    {312, nullptr, 0},
    {313, nullptr, 0},
    {314, nullptr, 0},
    {315, nullptr, 0},
    {316, nullptr, 0},
    {317, nullptr, 0},
    {318, nullptr, 0},
    {319, nullptr, 0},
    {320, nullptr, 0},
    {321, nullptr, 0},
    {322, nullptr, 0},
    {323, nullptr, 0},
    {324, nullptr, 0},
    {325, nullptr, 0},
    {326, nullptr, 0},
    {327, nullptr, 0},
    {328, nullptr, 0},
    {329, nullptr, 0},
    {330, nullptr, 0},
    {331, nullptr, 0},
    {332, nullptr, 0},
    {333, nullptr, 0},
    {334, nullptr, 0},
    {335, nullptr, 0},
    {336, nullptr, 0},
    {337, nullptr, 0},
    {338, nullptr, 0},
    {339, nullptr, 0},
    {340, nullptr, 0},
    {341, nullptr, 0},
    {342, nullptr, 0},
    {343, nullptr, 0},
    {344, nullptr, 0},
    {345, nullptr, 0},
    {346, nullptr, 0},
    {347, nullptr, 0},
    {348, nullptr, 0},
    {349, nullptr, 0},
    {350, nullptr, 0},
    {351, nullptr, 0},
    {352, nullptr, 0},
    {353, nullptr, 0},
    {354, nullptr, 0},
    {355, nullptr, 0},
    {356, nullptr, 0},
    {357, nullptr, 0},
    {358, nullptr, 0},
    {359, nullptr, 0},
    {360, nullptr, 0},
    {361, nullptr, 0},
    {362, nullptr, 0},
    {363, nullptr, 0},
    {364, nullptr, 0},
    {365, nullptr, 0},
    {366, nullptr, 0},
    {367, nullptr, 0},
    {368, nullptr, 0},
    {369, nullptr, 0},
    {370, nullptr, 0},
    {371, nullptr, 0},
    {372, nullptr, 0},
    {373, nullptr, 0},
    {374, nullptr, 0},
    {375, nullptr, 0},
    {376, nullptr, 0},
    {377, nullptr, 0},
    {378, nullptr, 0},
    {379, nullptr, 0},
    {380, nullptr, 0},
    {381, nullptr, 0},
    {382, nullptr, 0},
    {383, nullptr, 0},
    {384, nullptr, 0},
    {385, nullptr, 0},
    {386, nullptr, 0},
    {387, nullptr, 0},
    {388, nullptr, 0},
    {389, nullptr, 0},
    {390, nullptr, 0},
    {391, nullptr, 0},
    {392, nullptr, 0},
    {393, nullptr, 0},
    {394, nullptr, 0},
    {395, nullptr, 0},
    {396, nullptr, 0},
    {397, nullptr, 0},
    {398, ValDefInOwnList, 0},
    {399, ValDefGamma, 5},
    {400, ValDefGamma, 5},
    {401, ValDefGamma, 5},
    {402, ValDefGamma, 5},
    {403, nullptr, 0},
    {404, ValDefInOwnList, 1},
    {405, ValDefInOwnList, 1},
    {406, ValDefInOwnList, 1},
    {407, ValDefInOwnList, 1},
    {408, nullptr, 0},
    {409, nullptr, 0},
    {410, nullptr, 0},
    {411, ValDefSheetCycle, 1},
    {412, nullptr, 0},
    {413, nullptr, 0},
    {414, nullptr, 0},
    {415, nullptr, 0},
    {416, nullptr, 0},
    {417, nullptr, 0},
    {418, nullptr, 0},
    {419, nullptr, 0},
    {420, nullptr, 0},
    {421, nullptr, 0},
    {422, nullptr, 0},
    {423, nullptr, 0},
    {424, nullptr, 0},
    {425, nullptr, 0},
    {426, nullptr, 0},
    {427, nullptr, 0},
    {428, nullptr, 0},
    {429, nullptr, 0},
    {430, nullptr, 0},
    {431, nullptr, 0},
    {432, nullptr, 0},
    {433, nullptr, 0},
    {434, nullptr, 0},
    {435, nullptr, 0},
    {436, nullptr, 0},
    {437, nullptr, 0},
    {438, nullptr, 0},
    {439, nullptr, 0},
    {440, nullptr, 0},
    {441, nullptr, 0},
    {442, nullptr, 0},
    {443, nullptr, 0},
    {444, nullptr, 0},
    {445, ValDefStore, 2},
    {446, ValDefStore, 3},
    {447, nullptr, 0},
    {448, nullptr, 0},
    {449, nullptr, 0},
    {450, nullptr, 0},
    {451, nullptr, 0},
    {452, nullptr, 0},
    {453, nullptr, 0},
    {454, nullptr, 0},
    {455, nullptr, 0},
    {456, nullptr, 0},
    {457, nullptr, 0},
    {458, nullptr, 0},
    {459, nullptr, 0},
    {460, nullptr, 0},
    {461, nullptr, 0},
    {462, nullptr, 0},
    {463, nullptr, 0},
    {464, nullptr, 0},
    {465, nullptr, 0},
    {466, nullptr, 0},
    {467, nullptr, 0},
    {468, nullptr, 0},
    {469, nullptr, 0},
    {470, nullptr, 0},
    {471, nullptr, 0},
    {472, nullptr, 0},
    {473, nullptr, 0},
    {474, nullptr, 0},
    {475, nullptr, 0},
    {476, nullptr, 0},
    {477, nullptr, 0},
    {478, nullptr, 0},
    {479, nullptr, 0},
    {480, nullptr, 0},
    {481, nullptr, 0},
    {482, nullptr, 0},
    {483, nullptr, 0},
    {484, nullptr, 0},
    {485, nullptr, 0},
    {486, nullptr, 0},
    {487, nullptr, 0},
    {488, nullptr, 0},
    {489, nullptr, 0},
    {490, nullptr, 0},
    {491, nullptr, 0},
    {492, nullptr, 0},
    {493, nullptr, 0},
    {494, nullptr, 0},
    {495, nullptr, 0},
    {496, nullptr, 0},
    {497, nullptr, 0},
    {498, nullptr, 0},
    {499, nullptr, 0},
    {500, nullptr, 0},
    {501, nullptr, 0},
    {502, nullptr, 0},
    {503, nullptr, 0},
    {504, nullptr, 0},
    {505, nullptr, 0},
    {506, nullptr, 0},
    {507, nullptr, 0},
    {508, nullptr, 0},
    {509, nullptr, 0},
    {510, nullptr, 0},
    {511, nullptr, 0},
    {512, ValDefStore, 0},
    {513, ValDefStore, 3},
    {514, ValDefStore, 0},
    {515, ValDefStore, 0},
    {516, ValDefStore, 0},
    {517, ValDefStore, 0},
    {518, ValDefStore, 0},
    {519, ValDefStore, 0},
    {520, ValDefStore, 0},
    {521, nullptr, 0},
    {522, ValDefStore, 0},
    {523, ValDefStore, 0},
    {524, nullptr, 0},
    {525, nullptr, 0},
    {526, ValDefStore, 0},
    {527, ValDefStore, 100},
    {528, ValDefStore, 0},
    {529, ValDefStore, 0},
    {530, ValDefStore, 0},
    {531, ValDefStore, 0},
    {532, nullptr, 0},
    {533, nullptr, 0},
    {534, nullptr, 0},
    {535, nullptr, 0},
    {536, nullptr, 0},
    {537, nullptr, 0},
    {538, nullptr, 0},
    {539, nullptr, 0},
    {540, nullptr, 0},
    {541, nullptr, 0},
    {542, nullptr, 0},
    {543, nullptr, 0},
    {544, nullptr, 0},
    {545, nullptr, 0},
    {546, nullptr, 0},
    {547, nullptr, 0},
    {548, nullptr, 0},
    {549, nullptr, 0},
    {550, nullptr, 0},
    {551, nullptr, 0},
    {552, nullptr, 0},
    {553, nullptr, 0},
    {554, nullptr, 0},
    {555, nullptr, 0},
    {556, nullptr, 0},
    {557, nullptr, 0},
    {558, nullptr, 0},
    {559, nullptr, 0},
    {560, nullptr, 0},
    {561, nullptr, 0},
    {562, ValDefStore, 0},
    {563, ValDefStore, 0},
    {564, nullptr, 0},
    {565, nullptr, 0},
    {566, nullptr, 0},
    {567, nullptr, 0},
    {568, nullptr, 0},
    {569, nullptr, 0},
    {570, nullptr, 0},
    {571, nullptr, 0},
    {572, nullptr, 0},
    {573, nullptr, 0},
    {574, nullptr, 0},
    {575, nullptr, 0},
    {576, nullptr, 0},
    {577, nullptr, 0},
    {578, nullptr, 0},
    {579, nullptr, 0},
    {580, nullptr, 0},
    {581, nullptr, 0},
    {582, nullptr, 0},
    {583, nullptr, 0},
    {584, nullptr, 0},
    {585, nullptr, 0},
    {586, nullptr, 0},
    {587, nullptr, 0},
    {588, nullptr, 0},
    {589, nullptr, 0},
    {590, nullptr, 0},
    {591, nullptr, 0},
    {592, nullptr, 0},
    {593, nullptr, 0},
    {594, nullptr, 0},
    {595, nullptr, 0},
    {596, nullptr, 0},
    {597, nullptr, 0},
    {598, nullptr, 0},
    {599, nullptr, 0},
    {600, ValDefStore, 0},
    {601, nullptr, 0},
    {602, ValDefStore, 1},
    {603, ValDefStore, 1},
    {604, nullptr, 0},
    {605, nullptr, 0},
    {606, nullptr, 0},
    {607, nullptr, 0},
    {608, nullptr, 0},
    {609, nullptr, 0},
    {610, nullptr, 0},
    {611, ValDefStore, 1027},
    {612, ValDefStore, 1},
    {613, nullptr, 0},
    {614, nullptr, 0},
    {615, nullptr, 0},
    {647, nullptr, 0},
    {679, ValDefStore, 3},
    {680, ValDefStore, 2},
    {681, nullptr, 0},
    {682, nullptr, 0},
    {683, nullptr, 0},
    {684, nullptr, 0},
    {685, nullptr, 0},
    {686, nullptr, 0},
    {687, ValDefStore, 1},
    {688, ValDefStore, 1},
    {689, ValDefStore, 0},
    {690, ValDefStore, 1},
    {691, nullptr, 0},
    {692, nullptr, 0},
    {693, ValDefStore, 5},
    {694, ValDefStore, 0},
    {695, ValDefStore, 0},
    {696, ValDefStore, 0},
};

// The table has no closing row, so a caller needs the count to know where to stop. Rows must be
// searched by item, not indexed by item minus 35: that holds up to item 615 at index 580, but item
// 647 follows at index 581.
const DefaultHandlerRow *ValGetDefaultTable(uint32_t *count)
{
    if (count)
        *count = sizeof kDefaultTable / sizeof kDefaultTable[0];
    return kDefaultTable;
}

// Derives the limits from the handler in the item's row, so a range is reported only where the
// walk enforces a fixed one: item 411 gives 1 and 99. The answer is 0 for other items, and low and
// high are then left untouched. Both pointers must be valid when a range is found.
int ValGetDefaultRange(uint16_t item, int32_t *low, int32_t *high)
{
    // Each handler must be paired with the array it tests against, or the reported limits would
    // differ from the enforced ones. A new handler with fixed limits needs a pair here too.
    // ValDefMargin has none because its upper limit moves with the resolution.
    static const struct {
        ValDefaultHandler handler;
        const int32_t *range;
    } kRanges[] = {{ValDefScale, kScaleRange}, {ValDefFontPoint, kFontPointRange},
                   {ValDefColorAdjust, kColorAdjustRange}, {ValDefGamma, kGammaRange},
                   {ValDefSheetCycle, kSheetCycleRange}};
    for (const DefaultHandlerRow &row : kDefaultTable) {
        if (row.item != item)
            continue;
        // The match is on the function pointer, so items sharing a handler share a range: 89 and
        // 90 both report 20 to 400.
        for (const auto &r : kRanges)
            if (r.handler == row.handler) {
                *low = r.range[0];
                *high = r.range[1];
                return 1;
            }
        // An item has one row, so the search can stop here; this is the answer for rows with no
        // handler or with one that has no fixed range, such as item 98.
        return 0;
    }
    // Reached for items without a row, for example 616.
    return 0;
}

// Each row is handled in two stages: ValRepairItemValue gets the value first, and the row's
// handler runs only when the answer says the item has no description or no node. On any other
// answer the outcome of the repair stands and the row's default is not used.
void ValRunDefaultTable(void *, DriverContext *ctx, int mode)
{
    if (!ctx || !ctx->settings)
        return;
    // Rows run in table order and each store takes effect at once. The order matters because some
    // handlers read other items: ValDefMargin uses the current resolution and ValDefResolution the
    // print quality, so they see whatever earlier rows left there.
    for (const DefaultHandlerRow &row : kDefaultTable) {
        // An item may have no record in these settings. It is still passed to the repair step,
        // with the value 0, but its handler is skipped because handlers store through the record.
        ItemRecord *rec = ItmFindRecord(ctx, (uint16_t)row.item);
        // Loaded before the repair, and this same number goes to the handler later, so the handler
        // judges the value as it was when the row began.
        ItmRaw raw = rec ? ItmLoadRaw(ctx, rec) : 0;
        int answer = ValRepairItemValue((uint16_t)row.item, ValSigned(rec, raw), ctx);
        // Every item of this model's dictionary has a keyword; an item the data file does not
        // describe is one without a compiled node. After a merge such an item keeps the
        // document's value unless its handler tests it: a plain store would wipe switches the
        // document chose (N-up, watermark, the locked print method) at every merge.
        if (answer == VAL_ITEM_NO_NODE && mode == VAL_WALK_MERGE && row.handler == ValDefStore)
            continue;
        // Suppose item 89 has no node and holds 500. In a merge ValDefScale finds it above 400 and
        // stores 100, while 150 would be kept; in the other mode both become 100. An item answered
        // as undescribed gets no exemption for plain stores, so ValDefStore writes its default
        // even in a merge.
        if ((answer == VAL_ITEM_UNDESCRIBED || answer == VAL_ITEM_NO_NODE) && row.handler && rec)
            row.handler((uint16_t)row.item, raw, rec, row.rowDefault, mode, ctx);
    }
}
