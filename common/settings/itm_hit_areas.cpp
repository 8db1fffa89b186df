// The hot spots of the printer picture of the basic page: rectangles that stand for this model's
// paper sources and output trays where the picture draws them. The values are the trays'
// device-mode values; a zero value ends each table. A row's gate is the installed option that
// the model's own rules ask for that tray (trays 3 and 4 are the bank, the large-capacity tray
// an option of its own, the finisher's tray comes with the stapler); the bypass, the first two
// trays and both output trays of the body are always there.
#include "itm_tables.h"
#include "itm_ids.h"

// Device-mode tray values of the model.
enum : uint16_t {
    SOURCE_TRAY1 = 1,
    SOURCE_TRAY3 = 2,
    SOURCE_TRAY2 = 3,
    SOURCE_BYPASS = 4,
    SOURCE_LCT = 11,
    SOURCE_TRAY4 = 256,
    OUTPUT_UPPER = 1,
    OUTPUT_LOWER = 2,
    OUTPUT_FINISHER = 3,
};

static const HitAreaShift kNoShift[] = {{0, 0, 0}};

static const HitAreaRow kSourceHitAreas[] = {
    {{100, 70, 140, 77}, 0, SOURCE_TRAY1, 0, 0, kNoShift},
    {{100, 77, 140, 84}, 0, SOURCE_TRAY2, 0, 0, kNoShift},
    {{100, 84, 140, 91}, ITEM_ndmSourceOptionTypeBank, SOURCE_TRAY3, 0, 0, kNoShift},
    {{100, 91, 140, 98}, ITEM_ndmSourceOptionTypeBank, SOURCE_TRAY4, 0, 0, kNoShift},
    {{140, 76, 163, 98}, ITEM_ndmSourceOptionTypeLCT1, SOURCE_LCT, 0, 0, kNoShift},
    {{140, 69, 163, 76}, 0, SOURCE_BYPASS, 0, 0, kNoShift},
    {{0, 0, 0, 0}, 0, 0, 0, 0, kNoShift},
};

static const HitAreaRow kOutputHitAreas[] = {
    {{101, 47, 130, 56}, 0, OUTPUT_LOWER, 0, 0, kNoShift},
    {{101, 38, 130, 47}, 0, OUTPUT_UPPER, 0, 0, kNoShift},
    {{60, 30, 74, 66}, ITEM_ndmOutputOptionTypeStaple, OUTPUT_FINISHER, 0, 0, kNoShift},
    {{0, 0, 0, 0}, 0, 0, 0, 0, kNoShift},
};

const HitAreaRow *ItmGetSourceHitAreas(uint32_t) { return kSourceHitAreas; }
const HitAreaRow *ItmGetOutputHitAreas(uint32_t) { return kOutputHitAreas; }
