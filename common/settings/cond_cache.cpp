// Item reads of the computed conditions: each getter keeps the record of its item in a slot of
// the context's work area after the first lookup, so the many reads of a rule evaluation are a
// pointer read. Slots are never cleared: a context's records do not move while it lives.
#include "cond.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_ids.h"

static_assert(CG_COUNT == CTX_COND_SLOTS, "one work-area slot per cached getter");

// Items of the getters in enum order; 0 where the item depends on the machine.
static const uint16_t kGetterItems[CG_COUNT] = {
    ITEM_dmOrientation, ITEM_dmDefaultSource, ITEM_ndmCoverInputTray, ITEM_ndmMPInputTray,
    ITEM_ndmFuncSelectStaple, ITEM_ndmStapleType, ITEM_ndmFuncSelectPunch, ITEM_ndmPunchType,
    ITEM_ndmFuncSelectNup, ITEM_ndmNUPType, ITEM_ndmFuncSelectDuplex, ITEM_ndmDuplexType,
    // paper loaded, by tray row
    ITEM_ndmTray1Paper, ITEM_ndmTray2Paper, ITEM_ndmTray3Paper, ITEM_ndmTray4Paper, 0,
    ITEM_ndmTray6Paper, ITEM_ndmTray7Paper, ITEM_ndmTray15Paper, ITEM_ndmTray16Paper,
    ITEM_ndmTray17Paper, ITEM_ndmTray18Paper, ITEM_ndmTray19Paper, ITEM_ndmTray20Paper,
    ITEM_ndmTray26PaperLCT1, ITEM_ndmTray28PaperManual, ITEM_ndmTray29PaperMulti,
    ITEM_ndmTray30PaperExt1,
    // orientation, by tray row
    ITEM_ndmTrayOrient0, ITEM_ndmTrayOrient1, ITEM_ndmTrayOrient2, ITEM_ndmTrayOrient3, 0,
    ITEM_ndmTrayOrient5, ITEM_ndmTrayOrient6, ITEM_ndmTrayOrient14, ITEM_ndmTrayOrient15,
    ITEM_ndmTrayOrient16, ITEM_ndmTrayOrient17, ITEM_ndmTrayOrient18, ITEM_ndmTrayOrient19,
    ITEM_ndmTrayOrient25, ITEM_ndmTrayOrient27, ITEM_ndmTrayOrient28, ITEM_ndmTrayOrient29,
    // lock, by tray row (the cover feeder has none)
    ITEM_ndmTrayLock0, ITEM_ndmTrayLock1, ITEM_ndmTrayLock2, ITEM_ndmTrayLock3, 0,
    ITEM_ndmTrayLock5, ITEM_ndmTrayLock6, ITEM_ndmTrayLock14, ITEM_ndmTrayLock15,
    ITEM_ndmTrayLock16, ITEM_ndmTrayLock17, ITEM_ndmTrayLock18, ITEM_ndmTrayLock19,
    ITEM_ndmTrayLock25, ITEM_ndmTrayLock27, ITEM_ndmTrayLock28,
    ITEM_ndmSourceOptionTypeLCT1, ITEM_ndmSourceOptionTypeManual, ITEM_ndmSourceOptionTypeMulti,
    // output options
    ITEM_ndmOutputOptionTypeFin1000, ITEM_ndmOutputOptionTypeFin3000,
    ITEM_ndmOutputOptionTypeFin2000, ITEM_ndmOutputOptionTypeFinBF, ITEM_ndmOutputOptionType14,
    ITEM_ndmOutputOptionType15, ITEM_ndmOutputOptionTypeFin2000NA,
    ITEM_ndmOutputOptionTypeFin2000EU, ITEM_ndmOutputOptionTypeFin2000NE,
    ITEM_ndmOutputOptionTypeFin2000NoPunch, ITEM_ndmOutputOption2TypeFin3000NA2,
    ITEM_ndmOutputOption2TypeFin3000EU2, ITEM_ndmOutputOption2TypeFin3000NA3,
    ITEM_ndmOutputOption2TypeFin3000NoPunch, ITEM_ndmOutputOption2TypeFinMF,
    ITEM_ndmOutputOption2TypeFin50, ITEM_ndmOutputOption2TypeFin100,
    ITEM_ndmOutputOption2TypeFIN1NA, ITEM_ndmOutputOption2TypeFIN1EU,
    ITEM_ndmOutputOption2TypeFIN1NE, ITEM_ndmOutputOption2TypeFIN1NoPunch,
    ITEM_ndmOutputOption2TypeFIN2NA, ITEM_ndmOutputOption2TypeFIN2EU,
    ITEM_ndmOutputOption2TypeFIN2NE, ITEM_ndmOutputOption2TypeFIN2NoPunch,
    ITEM_ndmOutputOption2TypeFIN3NA,
    ITEM_ndmOutputOption2TypeFIN3EU, ITEM_ndmOutputOption2TypeFIN3NE,
    ITEM_ndmOutputOption2TypeFIN3NoPunch, ITEM_ndmOutputOption2TypeFIN4NA2,
    ITEM_ndmOutputOption2TypeFIN4EU, ITEM_ndmOutputOption2TypeFIN4NE,
    ITEM_ndmOutputOption2TypeFIN4NoPunch, ITEM_ndmOutputOption2TypeFin1Dom,
    ITEM_ndmOutputOption2TypeFin2Dom, ITEM_ndmOutputOption2TypeFin3Dom,
    ITEM_ndmOutputOption2TypeFin4Dom,
    // the four items of family 811 (by machine)
    0, 0, 0, 0,
    // second readers of shared option items
    ITEM_ndmOutputOption2TypeFIN4NA2, ITEM_ndmOutputOption2TypeFIN4EU,
    ITEM_ndmOutputOption2TypeFIN4NE, ITEM_ndmOutputOption2TypeFIN4NoPunch,
    ITEM_ndmOutputOption2TypeFin1Dom, ITEM_ndmOutputOption2TypeFIN4NA2,
    ITEM_ndmOutputOption2TypeFIN4EU, ITEM_ndmOutputOption2TypeFIN4NE,
    ITEM_ndmOutputOption2TypeFIN4NoPunch,
};

static_assert(CondOptionIndex(10105) == 36 && CondOptionIndex(10085) == -1, "option getters");

uint32_t CondGetMachineId(DriverContext *ctx)
{
    return ctx && ctx->model ? (uint32_t)ctx->model->slot[MI_MACHINE_ID] : 0;
}

uint32_t CondGetDriverType(DriverContext *ctx)
{
    return ctx && ctx->model ? (uint32_t)ctx->model->slot[MI_DRIVER_TYPE] : 0;
}

// Tray code 261 reads the tray-5 items on machines 144 and 150, the large-capacity tray's items
// elsewhere.
static uint16_t CondMassTrayItem(uint32_t machine, uint16_t tray5Item, uint16_t lctItem)
{
    return machine == 144 || machine == 150 ? tray5Item : lctItem;
}

// The four option items that make up family 811, by machine.
static uint16_t CondFamily811Item(uint32_t machine, unsigned which)
{
    static const uint16_t kOther[4] = {
        ITEM_ndmOutputOption2TypeFIN2NA, ITEM_ndmOutputOption2TypeFIN2EU,
        ITEM_ndmOutputOption2TypeFIN2NE, ITEM_ndmOutputOption2TypeFIN2NoPunch};
    static const uint16_t k158[4] = {
        ITEM_ndmOutputOption2TypeFIN4NA2, ITEM_ndmOutputOption2TypeFIN4EU,
        ITEM_ndmOutputOption2TypeFIN4NE, ITEM_ndmOutputOption2TypeFIN4NoPunch};
    static const uint16_t k162[4] = {
        ITEM_ndmOutputOption2TypeFin3000NA2, ITEM_ndmOutputOption2TypeFin3000EU2,
        ITEM_ndmOutputOption2TypeFIN2NE, ITEM_ndmOutputOption2TypeFin3000NA3};
    if (machine == 158 || machine == 186 || machine == 165)
        return k158[which];
    if (machine == 162)
        return k162[which];
    return kOther[which];
}

uint16_t CondGetterItem(DriverContext *ctx, unsigned getter)
{
    if (getter >= CG_COUNT)
        return 0;
    uint32_t machine = CondGetMachineId(ctx);
    switch (getter) {
    case CG_TRAY_PAPER + COND_TRAY_ROW_261:
        return CondMassTrayItem(machine, ITEM_ndmTray5Paper, ITEM_ndmTray26PaperLCT1);
    case CG_TRAY_ORIENT + COND_TRAY_ROW_261:
        return CondMassTrayItem(machine, ITEM_ndmTrayOrient4, ITEM_ndmTrayOrient25);
    case CG_TRAY_LOCK + COND_TRAY_ROW_261:
        return CondMassTrayItem(machine, ITEM_ndmTrayLock4, ITEM_ndmTrayLock25);
    case CG_811_A: case CG_811_B: case CG_811_C: case CG_811_D:
        return CondFamily811Item(machine, getter - CG_811_A);
    default:
        return kGetterItems[getter];
    }
}

uint32_t CondGetCachedRaw(DriverContext *ctx, unsigned getter)
{
    if (!ctx || getter >= CG_COUNT)
        return 0;
    if (!ctx->work)
        return (uint32_t)ItmGetRaw(ctx, CondGetterItem(ctx, getter));
    ItemRecord **slot = &ctx->work->condRecords[getter];
    if (*slot)
        return (uint32_t)ItmLoadRaw(ctx, *slot);
    // A missing item leaves the slot empty, so the next call searches again.
    return (uint32_t)ItmGetRaw(ctx, CondGetterItem(ctx, getter), slot);
}
