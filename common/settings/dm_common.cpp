/*
 * Turns the small request codes of a common block into item values, and allowed item values into
 * capability bits. A request is either an operation on the whole settings or a set of field codes.
 * Field codes are looked up in tables and stored raw while the incoming device mode stands in for
 * the context's own; the stores gather a bit mask, which then drives the rule actions. The
 * capability side has its own tables, whose bit positions follow the request codes, so both sets
 * must be changed together.
 */
#include "dm_common.h"
#include "sys_upper.h"
#include "ctx_types.h"
#include "dm.h"
#include "dm_defaults.h"
#include "dm_merge.h"
#include "dm_public.h"
#include "geo.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "itm_tables.h"
#include "mem.h"
#include "rule.h"
#include "val_conditions.h"
#include <string.h>

// ---- members -------------------------------------------------------------------------------------

static const uint16_t kCommonMembers[] = {
    ITEM_ndmZettora, ITEM_ndmDstResolutionW, ITEM_ndmOutPaperSize, ITEM_ndmOutputTrayID,
    ITEM_ndmFuncSelectScale, ITEM_ndmFuncSelectNup, ITEM_ndmFuncSelectDuplex, ITEM_ndmFuncSelectSort,
    ITEM_ndmFuncSelectPunch, ITEM_ndmFuncSelectStaple, ITEM_ndmScaleType, ITEM_ndmScaleH,
    ITEM_ndmNUPPOSTKind, ITEM_ndmNUPType, ITEM_ndmDuplexType, ITEM_ndmSortType, ITEM_ndmPunchType,
    ITEM_ndmStapleType, ITEM_ndmExtPrintArea,
};
// Entry k owns bit k of a 32-bit mask, so the table may hold at most 32 items. Reordering it also
// reorders the actions.
#define DM_MEMBER_COUNT (sizeof kCommonMembers / sizeof kCommonMembers[0])

// The item's place in the table picks the bit: ndmFuncSelectDuplex is entry 6 and gives 0x40.
// Callers OR the results together.
uint32_t DmSetCommonMember(DriverContext *ctx, uint16_t item, uint32_t raw)
{
    for (uint32_t k = 0; k < DM_MEMBER_COUNT; k++)
        if (kCommonMembers[k] == item) {
            ItmSetRaw(ctx, item, raw);
            return 1u << k;
        }
    return 0;
}

// Kept apart from storing so that the actions see the complete request; one run right after its
// own store could work with fields not yet set.
void DmRunCommonMemberActions(DriverContext *ctx, uint32_t mask)
{
    for (uint32_t k = 0; k < DM_MEMBER_COUNT; k++)
        if (mask & (1u << k))
            RuleRunActions(RuleFindNodeForItem(kCommonMembers[k], ctx), ctx);
}

// ---- applying the block ------------------------------------------------------------------------

// Code -> value of one field; a code not in the list maps to nothing.
struct DmCode {
    uint16_t code;
    int32_t value;
};

// A miss leaves the output as it was, so the caller must test the result before using the value.
static int DmMapCode(const DmCode *table, size_t n, uint32_t code, int32_t *value)
{
    for (size_t i = 0; i < n; i++)
        if (table[i].code == code) {
            *value = table[i].value;
            return 1;
        }
    return 0;
}
// The table argument must be the array itself; with a pointer the division would give a wrong
// count.
#define DM_MAP(table, code, out) DmMapCode(table, sizeof table / sizeof table[0], code, out)

static const DmCode kTypes123[] = {{2, 1}, {3, 2}, {4, 3}};
static const DmCode kSortTypes[] = {{2, 1}, {3, 4}, {4, 6}};
// Codes 4, 6 and 11 give 50, and 5, 7 and 12 give 49, so the code cannot be told back from the
// stored type.
static const DmCode kStapleTypes[] = {{2, 34}, {3, 33}, {4, 50}, {5, 49}, {6, 50}, {7, 49},
                                      {8, 65}, {9, 67}, {10, 66}, {11, 50}, {12, 49}};
// Codes 14 and 15 are left out because their tray depends on the installed finisher; DmApplyFields
// resolves them.
static const DmCode kTrays[] = {{1, 0}, {2, 2}, {3, 13}, {4, 4}, {5, 15}, {6, 16}, {7, 17}, {8, 18},
                                {9, 19}, {10, 20}, {11, 21}, {12, 22}, {13, 23}, {16, 14}, {17, 1}};
static const DmCode kResolutions[] = {{1, 400}, {2, 600}, {3, 1200}};
static const DmCode kPrintAreas[] = {{1, 0}, {2, 1}};
static const DmCode kScales[] = {{16385, 67}, {16386, 70}, {16387, 75}, {16388, 80},
                                 {16389, 88}, {16390, 100}, {16391, 115}};
static const DmCode kOutPapers[] = {{1, 8}, {2, 9}, {3, 11}, {4, 70}, {5, 12}, {6, 13}, {7, 88}, {8, 1},
                                    {9, 5}, {10, 43}, {11, 6}, {12, 3}, {13, 267}, {14, 268},
                                    {15, 66}, {18, 269}};

// A function switched off by code 1 or on with a type; any other code leaves both alone.
static uint32_t DmApplySwitch(DriverContext *ctx, uint8_t code, uint16_t onItem, uint16_t typeItem,
                              const DmCode *types, size_t n)
{
    int32_t type;
    if (code == 1)
        return DmSetCommonMember(ctx, onItem, 0);
    // The type is looked up before anything is stored, so an unknown code cannot switch the
    // function on without a type. Duplex code 3 stores on and type 2 and returns 0x4040.
    if (code == 0 || !DmMapCode(types, n, code, &type))
        return 0;
    return DmSetCommonMember(ctx, onItem, 1) | DmSetCommonMember(ctx, typeItem, (uint32_t)type);
}
#define DM_SWITCH(code, on, type, table) DmApplySwitch(ctx, code, on, type, table, sizeof table / sizeof table[0])

// Reads and writes the context's settings, which must already hold the incoming device mode. A
// field byte of 0 requests nothing.
static uint32_t DmApplyFields(DriverContext *ctx, const uint8_t *b)
{
    uint32_t mask = DmSetCommonMember(ctx, ITEM_ndmZettora, 0);
    int32_t v;
    mask |= DM_SWITCH(b[2], ITEM_ndmFuncSelectDuplex, ITEM_ndmDuplexType, kTypes123);
    mask |= DM_SWITCH(b[3], ITEM_ndmFuncSelectSort, ITEM_ndmSortType, kSortTypes);
    // Follows the stored sort switch even when the block has no sort code. dmCollate is no common
    // member, so it adds no bit to the mask.
    ItmSetRaw(ctx, ITEM_dmCollate, ItmGetRaw(ctx, ITEM_ndmFuncSelectSort) ? 1 : 0);
    mask |= DM_SWITCH(b[4], ITEM_ndmFuncSelectPunch, ITEM_ndmPunchType, kTypes123);
    mask |= DM_SWITCH(b[5], ITEM_ndmFuncSelectStaple, ITEM_ndmStapleType, kStapleTypes);

    if (b[6] == 14 || b[6] == 15) {
        const FinisherTrayRow *row = ItmGetInstalledFinisherTrays(ctx);
        int32_t tray = b[6] == 14 ? row->shiftTray : row->proofTray;
        if (tray >= 0) // a finisher without a proof tray has no such tray to choose
            mask |= DmSetCommonMember(ctx, ITEM_ndmOutputTrayID, (uint32_t)tray);
    } else if (b[6] && DM_MAP(kTrays, b[6], &v)) {
        mask |= DmSetCommonMember(ctx, ITEM_ndmOutputTrayID, (uint32_t)v);
    }
    if (b[7] && DM_MAP(kResolutions, b[7], &v))
        mask |= DmSetCommonMember(ctx, ITEM_ndmDstResolutionW, (uint32_t)v);
    if (b[8] && DM_MAP(kPrintAreas, b[8], &v))
        mask |= DmSetCommonMember(ctx, ITEM_ndmExtPrintArea, (uint32_t)v);

    // Low byte first. Up to 16384 the number is the percentage itself; above that it is a code:
    // bytes 0x03, 0x40 make 16387, which gives 75.
    uint16_t scale = (uint16_t)(b[10] | b[11] << 8);
    int32_t percent = scale <= 16384 ? scale : 0;
    if (scale > 16384 && !DM_MAP(kScales, scale, &percent))
        percent = 0; // no percentage: the request is refused
    if (percent > 0)
        mask |= DmSetCommonMember(ctx, ITEM_ndmFuncSelectScale, 1) |
                DmSetCommonMember(ctx, ITEM_ndmScaleType, 1) |
                DmSetCommonMember(ctx, ITEM_ndmScaleH, (uint32_t)percent);

    // Code 2 takes its type from the orientation of the incoming device mode: 1 for portrait,
    // otherwise 3. Code 5 picks entry 2, type 34, with kind 2.
    static const int32_t kNupTypes[] = {2, 33, 34, 37, 38}; // codes 3-7
    if (b[12] == 1) {
        mask |= DmSetCommonMember(ctx, ITEM_ndmFuncSelectNup, 0);
    } else if (b[12] >= 2 && b[12] <= 7) {
        int32_t type = b[12] == 2 ? (ItmGetRaw(ctx, ITEM_dmOrientation) == 1 ? 1 : 3) : kNupTypes[b[12] - 3];
        mask |= DmSetCommonMember(ctx, ITEM_ndmFuncSelectNup, 1) |
                DmSetCommonMember(ctx, ITEM_ndmNUPPOSTKind, b[12] <= 3 ? 1 : 2) |
                DmSetCommonMember(ctx, ITEM_ndmNUPType, (uint32_t)type);
    }
    if (b[13] && DM_MAP(kOutPapers, b[13], &v))
        mask |= DmSetCommonMember(ctx, ITEM_ndmOutPaperSize, (uint32_t)v);
    return mask;
}

// Operations 2 to 4 copy the context's settings over the incoming device mode and do not put the
// former ones back; the field path at the end saves and restores them. No valid block counts as
// success.
int DmApplyCommonBlock(DriverContext *ctx, void *incoming)
{
    if (!ctx || !ctx->settings || !ctx->work || !incoming)
        return 1;
    uint8_t block[DM_COMMON_BLOCK_SIZE];
    memcpy(block, (const uint8_t *)incoming + DM_COMMON_BLOCK_OFFSET, sizeof block);
    if (block[1] != 1)
        return 1;
    // Raised before the work starts, so it stays set even when a later step returns 0.
    ctx->work->mergeFlags |= DM_MERGE_COMMON_APPLIED;
    switch (block[0]) {
    case 2:
        DmSetDefaults(ctx);
        memcpy(incoming, ctx->settings, DM_DEVMODE_SIZE);
        return 1;
    case 3:
        if (!SYS_UPCALL(bidiQuerySilent, 0, ctx))
            return 0;
        memcpy(incoming, ctx->settings, DM_DEVMODE_SIZE);
        return 1;
    case 4:
        // The incoming device mode takes the result only when the device refresh succeeds.
        DmSetDefaults(ctx);
        (void)SYS_UPCALL(stgReadDeviceSettings, 1, ctx->printer, 2, ctx);
        if (!SYS_UPCALL(bidiQuerySilent, 0, ctx))
            return 0;
        memcpy(incoming, ctx->settings, DM_DEVMODE_SIZE);
        return 1;
    default:
        break;
    }
    uint8_t *kept = (uint8_t *)MemAllocZero(DM_DEVMODE_SIZE);
    if (!kept)
        return 0;
    // The item functions work on the context, so the two device modes trade places for the run.
    // Areas 2 and 3 of the settings block are neither saved nor restored.
    memcpy(kept, ctx->settings, DM_DEVMODE_SIZE);
    memcpy(ctx->settings, incoming, DM_DEVMODE_SIZE);
    uint32_t mask = DmApplyFields(ctx, block);
    DmRunCommonMemberActions(ctx, mask);
    // These two come after the actions, which may still change items, and before the copy back, so
    // that their results reach the incoming device mode.
    GeoSyncResolution(nullptr, ctx);
    DmSetDuplexDirection((DEVMODEW *)ctx->settings, ctx);
    memcpy(incoming, ctx->settings, DM_DEVMODE_SIZE);
    memcpy(ctx->settings, kept, DM_DEVMODE_SIZE);
    MemFree(kept);
    return 1;
}

// ---- capability block --------------------------------------------------------------------------

struct DmCapBit {
    int32_t value;
    uint8_t byte, bit;
};

// Bits are only ORed in, so values may come in any order or repeat; a value without an entry sets
// nothing.
static void DmSetCapBits(uint8_t *caps, const DmCapBit *bits, size_t n, int32_t value)
{
    for (size_t i = 0; i < n; i++)
        if (bits[i].value == value)
            caps[bits[i].byte] |= bits[i].bit;
}
#define DM_CAP_BITS(caps, table, value) DmSetCapBits(caps, table, sizeof table / sizeof table[0], value)

static const DmCapBit kSortBits[] = {{1, 2, 0x01}, {4, 2, 0x02}, {6, 2, 0x04}};
static const DmCapBit kPunchBits[] = {{1, 4, 0x01}, {2, 4, 0x02}, {3, 4, 0x04}};
static const DmCapBit kStapleBits[] = {{34, 5, 0x01}, {33, 5, 0x02}, {18, 5, 0x04}, {17, 5, 0x08},
                                       {2, 5, 0x10}, {1, 5, 0x20}, {65, 5, 0x40}, {67, 5, 0x80},
                                       {66, 6, 0x01}, {50, 6, 0x02}, {49, 6, 0x04}};
// Bit n counted from byte 7 stands for request code n + 1: code 16 is bit 15, byte 8 mask 0x80,
// tray 14 in both tables.
static const DmCapBit kTrayBits[] = {{0, 7, 0x01}, {2, 7, 0x02}, {13, 7, 0x04}, {4, 7, 0x08},
                                     {15, 7, 0x10}, {16, 7, 0x20}, {17, 7, 0x40}, {18, 7, 0x80},
                                     {19, 8, 0x01}, {20, 8, 0x02}, {21, 8, 0x04}, {22, 8, 0x08},
                                     {23, 8, 0x10}, {14, 8, 0x80}};
static const DmCapBit kResolutionBits[] = {{400, 10, 0x01}, {600, 10, 0x02}, {1200, 10, 0x04}};
// Same scheme from byte 13: paper code 18 is bit 17, byte 15 mask 0x02, value 269.
static const DmCapBit kPaperBits[] = {{8, 13, 0x01}, {9, 13, 0x02}, {11, 13, 0x04}, {70, 13, 0x08},
                                      {12, 13, 0x10}, {13, 13, 0x20}, {88, 13, 0x40}, {1, 13, 0x80},
                                      {5, 14, 0x01}, {43, 14, 0x02}, {6, 14, 0x04}, {3, 14, 0x08},
                                      {267, 14, 0x10}, {268, 14, 0x20}, {66, 14, 0x40}, {269, 15, 0x02}};

// Sets the bits of every allowed value of an item; 0 when the list cannot be had.
static int DmAllowedBits(DriverContext *ctx, uint8_t *caps, uint16_t item, const DmCapBit *bits, size_t n)
{
    uint32_t count = 0;
    // Asked twice: without a buffer for the count, then with one for the values. An item without
    // allowed values is no failure and leaves its bits clear.
    if (ValGetAllowedValues(ctx, item, 0, nullptr, &count) < 0)
        return 0;
    if (count == 0)
        return 1;
    int32_t *values = (int32_t *)MemAllocZero(count * sizeof(int32_t));
    if (!values)
        return 0;
    int ok = ValGetAllowedValues(ctx, item, count, values, &count) == 0;
    for (uint32_t i = 0; ok && i < count; i++)
        DmSetCapBits(caps, bits, n, values[i]);
    MemFree(values);
    return ok;
}
#define DM_ALLOWED(item, table) DmAllowedBits(ctx, caps, item, table, sizeof table / sizeof table[0])

int DmBuildCapsBlock(DriverContext *ctx)
{
    if (!ctx || !ctx->settings)
        return 0;
    // Built locally and stored at the end, so an early return leaves the stored blocks as they
    // were.
    uint8_t caps[DM_COMMON_BLOCK_SIZE] = {0};
    caps[1] = SYS_UPCALL(capDuplexInstalled, 0, ctx) ? 7 : 0;
    caps[3] = 3;
    if (!DM_ALLOWED(ITEM_ndmSortType, kSortBits) || !DM_ALLOWED(ITEM_ndmPunchType, kPunchBits) ||
        !DM_ALLOWED(ITEM_ndmStapleType, kStapleBits))
        return 0;
    // The bit of tray 2 is set whatever the list below contains.
    caps[7] |= 0x02;
    // This count sizes the buffer that the allowed trays then fill, so that second list must not
    // be longer than this one.
    int32_t trayCount = ValListEnabledOptionValues(ctx, nullptr, ITEM_ndmOutputTrayID);
    if (trayCount > 0) {
        uint16_t *trays = (uint16_t *)MemAllocZero((size_t)trayCount * sizeof(uint16_t));
        if (!trays)
            return 0;
        trayCount = ValListAllowedOutputTrays(ctx, trays);
        for (int32_t i = 0; i < trayCount; i++) {
            int32_t tray = trays[i];
            int listed = 0;
            for (const DmCapBit &b : kTrayBits)
                listed |= b.value == tray;
            if (listed) {
                DM_CAP_BITS(caps, kTrayBits, tray);
            } else {
                // Trays without a table entry are tested as finisher trays. Masks 0x20 and 0x40
                // are the places of request codes 14 and 15; one tray may set both.
                if (ItmIsFinisherTrayValue(tray, 0x20))
                    caps[8] |= 0x20;
                if (ItmIsFinisherTrayValue(tray, 0))
                    caps[8] |= 0x40;
            }
        }
        MemFree(trays);
    }
    // Room for every option of both resolution items (the walk lists at most those) or the
    // model's own resolution.
    int32_t room = 1;
    static const uint16_t kResolutionItems[] = {ITEM_ndmDstResolutionW, ITEM_ndmDstResolutionBoth};
    for (uint16_t item : kResolutionItems) {
        int32_t options = RuleGetOptionCount(item, ctx);
        room += options > 0 ? options : 0;
    }
    {
        // Two numbers per resolution, horizontal then vertical, hence twice the room.
        LONG *dpi = (LONG *)MemAllocZero((size_t)room * 2 * sizeof(LONG));
        if (!dpi)
            return 0;
        LONG pairs = SYS_UPCALL(capGetResolutions, 0, ctx, dpi);
        // Only square resolutions have a bit: 600 by 600 sets byte 10 mask 0x02, 1200 by 600 sets
        // none. A negative count skips the loop.
        for (LONG i = 0; i < pairs; i++)
            if (dpi[2 * i] == dpi[2 * i + 1])
                DM_CAP_BITS(caps, kResolutionBits, dpi[2 * i]);
        MemFree(dpi);
    }
    caps[11] = 1;
    caps[12] = 63;
    if (!DM_ALLOWED(ITEM_ndmOutPaperSize, kPaperBits))
        return 0;
    caps[17] = 1;
    // The raw value is the address of the local array, which is valid only until this function
    // returns.
    ItmSetRaw(ctx, ITEM_ndmNcomCaps, (ItmRaw)(uintptr_t)caps);
    ItmSetRaw(ctx, ITEM_ndmNcomMember, 0);
    return 1;
}
