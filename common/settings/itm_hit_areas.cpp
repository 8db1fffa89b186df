// The hot spots of the printer pictures: rectangles that stand for paper sources and output
// trays. The values are the trays' device-mode values; a zero value ends each table.
#include "itm_tables.h"
#include "itm_ids.h"

// The finisher's bins sit further left while the first mailbox is installed.
static const HitAreaShift kMailboxShift[] = {{ITEM_ndmOutputOptionTypeMailbox1, -38, 0}, {0, 0, 0}};
static const HitAreaShift kNoShift[] = {{0, 0, 0}};

static const HitAreaRow kSourceHitAreas[] = {
    {{100, 70, 140, 77}, 0, 2, 0, 0, kNoShift},
    {{100, 77, 140, 84}, 0, 3, 0, 0, kNoShift},
    {{100, 84, 140, 91}, ITEM_ndmSourceOptionTypeBank, 5, 0, 0, kNoShift},
    {{100, 91, 140, 98}, ITEM_ndmSourceOptionTypeBank, 6, 0, 0, kNoShift},
    {{140, 76, 163, 98}, ITEM_ndmSourceOptionTypeLCT1, 7, 0, 0, kNoShift},
    {{140, 69, 163, 76}, ITEM_ndmSourceOptionTypeManual, 4, 0, 0, kNoShift},
    {{0, 0, 0, 0}, 0, 0, 0, 0, kNoShift},
};

static const HitAreaRow kOutputHitAreas[] = {
    {{101, 47, 130, 56}, 0, 25, 0, 0, kNoShift},
    {{59, 37, 79, 52}, ITEM_ndmOutputOptionTypeFinBF, 335, 0, 0, kNoShift},
    {{79, 25, 99, 40}, ITEM_ndmOutputOptionTypeFinBF, 27, 0, 0, kNoShift},
    {{61, 79, 81, 94}, ITEM_ndmOutputOptionTypeFinBF, 269, 0, 0, kNoShift},
    {{101, 38, 130, 47}, ITEM_ndmOutputOptionTypeUpperBin, 428, 0, 0, kNoShift},
    {{67, 32, 81, 53}, ITEM_ndmOutputOptionType15, 430, 0, 0, kNoShift},
    {{67, 53, 81, 74}, ITEM_ndmOutputOptionType15, 429, 0, 0, kNoShift},
    {{60, 30, 74, 48}, ITEM_ndmOutputOptionTypeFin2000, 266, 0, 0, kMailboxShift},
    {{60, 48, 74, 66}, ITEM_ndmOutputOptionTypeFin2000, 267, 0, 0, kMailboxShift},
    {{60, 30, 74, 48}, ITEM_ndmOutputOptionTypeFin2000NA, 266, 0, 0, kMailboxShift},
    {{60, 48, 74, 66}, ITEM_ndmOutputOptionTypeFin2000NA, 267, 0, 0, kMailboxShift},
    {{60, 30, 74, 48}, ITEM_ndmOutputOptionTypeFin2000EU, 266, 0, 0, kMailboxShift},
    {{60, 48, 74, 66}, ITEM_ndmOutputOptionTypeFin2000EU, 267, 0, 0, kMailboxShift},
    {{60, 30, 74, 48}, ITEM_ndmOutputOptionTypeFin2000NE, 266, 0, 0, kMailboxShift},
    {{60, 48, 74, 66}, ITEM_ndmOutputOptionTypeFin2000NE, 267, 0, 0, kMailboxShift},
    {{60, 30, 74, 48}, ITEM_ndmOutputOptionTypeFin2000NoPunch, 266, 0, 0, kMailboxShift},
    {{60, 48, 74, 66}, ITEM_ndmOutputOptionTypeFin2000NoPunch, 267, 0, 0, kMailboxShift},
    {{0, 0, 0, 0}, 0, 0, 0, 0, kNoShift},
};

const HitAreaRow *ItmGetSourceHitAreas(uint32_t) { return kSourceHitAreas; }
const HitAreaRow *ItmGetOutputHitAreas(uint32_t) { return kOutputHitAreas; }
