// List answers of the device capabilities: papers, bins, resolutions and media ready, walked
// over the compiled model's options with those the rules disable left out.
#include "cap_query.h"
#include "cap.h"
#include "ctx.h"
#include "hook.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "itm_tables.h"
#include "mdl_image.h"
#include "pst_freesize.h"
#include "res.h"
#include "rule.h"
#include "val_conditions.h"
#include "unit.h"
#include "dm_public.h"
#include <string.h>
#include <wchar.h>

#define CAP_FAIL ((LONG)-1)
#define CAP_EVENT_BINS 33
#define CAP_MEDIA_TRAYS 32

// The node of a list item with its options; null unless it is of the given type.
static const ItemNode *CapListNode(DriverContext *ctx, uint16_t item, uint16_t type)
{
    const ItemNode *n = RuleFindNodeForItem(item, ctx);
    if (!n || !n->itemId || (n->type & ~MDL_TYPE_FLAGS) != type || RuleGetOptionCount(item, ctx) <= 0
        || !RuleGetOptionList(item, ctx, NULL))
        return NULL;
    return n;
}

// A user size's list name (8-bit) into a wide entry of the given size, cut with a terminator.
static void CapUserSizeName(DriverContext *ctx, int32_t code, wchar_t *entry, int chars)
{
    int slot = PstFreeSizeSlotOfCode(code, ctx);
    const char *name = ctx->work->freeSizes[slot].listName;
    char narrow[CTX_FREE_SIZE_NAME + 1];
    memcpy(narrow, name, CTX_FREE_SIZE_NAME);
    narrow[CTX_FREE_SIZE_NAME] = 0;
    MultiByteToWideChar(CP_ACP, 0, narrow, -1, entry, chars);
    entry[chars - 1] = 0;
}

// Walks the paper options of the item; what: 0 codes, 1 names, 2 sizes.
static LONG CapWalkPapers(DriverContext *ctx, void *output, uint16_t item, int what)
{
    const ItemNode *node = CapListNode(ctx, item, MDL_TYPE_PICKPAGE);
    if (!node)
        return CAP_FAIL;
    if (what)
        PstReloadFreeSizes(ctx);
    int32_t limit = RuleGetOptionCount(item, ctx);
    LONG count = 0;
    const OptionRecord *o = (const OptionRecord *)RuleGetOptionList(item, ctx, NULL);
    for (int32_t i = 0; o && i < limit; i++, o = o->next) {
        uint16_t option = (uint16_t)o->optionId;
        const OptionNameEntry *entry = ItmFindOptionEntry(item, option);
        if (what == 0 && (!entry || !entry->name))
            return CAP_FAIL;
        if (RuleEvalDisabled(ctx, node, option))
            continue;
        if (output) {
            if (what == 0) {
                ((WORD *)output)[count] = (WORD)entry->value;
            } else if (what == 1) {
                wchar_t *name = (wchar_t *)output + count * CAP_PAPER_NAME_CHARS;
                wmemset(name, 0, CAP_PAPER_NAME_CHARS);
                if (entry && PstIsFreeSizePaper(entry->value))
                    CapUserSizeName(ctx, entry->value, name, CAP_PAPER_NAME_CHARS);
                else
                    ResLoadString(ctx, option, name, CAP_PAPER_NAME_CHARS, 1);
                name[CAP_PAPER_NAME_CHARS - 1] = 0;
            } else {
                POINT *size = (POINT *)output + count;
                if (entry && (PstIsFreeSizePaper(entry->value) || entry->value == DMPAPER_USER)) {
                    int slot = PstFreeSizeSlotOfCode(entry->value, ctx);
                    PstCustomSizeToSlot(ctx, entry->value, slot);
                    const UserPaperSlot *s = &ctx->work->freeSizes[slot];
                    size->x = (LONG)UnitFromDots(UNIT_10TH_MM, (uint32_t)(s->width > 0 ? s->width : 0), 1200);
                    size->y = (LONG)UnitFromDots(UNIT_10TH_MM, (uint32_t)(s->length > 0 ? s->length : 0), 1200);
                } else {
                    const PageOptionRecord *page = (const PageOptionRecord *)o;
                    size->x = page->width;
                    size->y = page->length;
                }
            }
        }
        count++;
    }
    return count > 0 ? count : CAP_FAIL;
}

LONG CapGetPapers(DriverContext *ctx, WORD *output, uint16_t item)
{
    return CapWalkPapers(ctx, output, item, 0);
}

LONG CapGetPaperNames(DriverContext *ctx, wchar_t *output, uint16_t item)
{
    return CapWalkPapers(ctx, output, item, 1);
}

LONG CapGetPaperSizes(DriverContext *ctx, POINT *output, uint16_t item)
{
    return CapWalkPapers(ctx, output, item, 2);
}

// Bins: names (chars > 0) or codes.
static LONG CapWalkBins(DriverContext *ctx, void *output, int chars)
{
    uint32_t all = 0;
    HookBroadcastEvent(ctx, CAP_EVENT_BINS, &all);
    const ItemNode *node = CapListNode(ctx, ITEM_dmDefaultSource, MDL_TYPE_PICKSLOT);
    if (!node)
        return CAP_FAIL;
    int32_t limit = RuleGetOptionCount(ITEM_dmDefaultSource, ctx);
    LONG count = 0;
    const OptionRecord *o = (const OptionRecord *)RuleGetOptionList(ITEM_dmDefaultSource, ctx, NULL);
    for (int32_t i = 0; o && i < limit; i++, o = o->next) {
        uint16_t option = (uint16_t)o->optionId;
        const OptionNameEntry *entry = ItmFindOptionEntry(ITEM_dmDefaultSource, option);
        if (!chars && (!entry || !entry->name))
            return CAP_FAIL;
        if (!all && RuleEvalDisabled(ctx, node, option))
            continue;
        if (output) {
            if (chars) {
                wchar_t *name = (wchar_t *)output + count * chars;
                wmemset(name, 0, chars);
                ResLoadString(ctx, option, name, (uint32_t)chars, 1);
                name[chars - 1] = 0;
            } else {
                ((WORD *)output)[count] = (WORD)entry->value;
            }
        }
        count++;
    }
    return count > 0 ? count : CAP_FAIL;
}

LONG CapGetBins(DriverContext *ctx, WORD *output) { return CapWalkBins(ctx, output, 0); }

LONG CapGetBinNames(DriverContext *ctx, wchar_t *output, int chars)
{
    return CapWalkBins(ctx, output, chars > 0 ? chars : CAP_BIN_NAME_CHARS);
}

LONG CapGetMediaReady(DriverContext *ctx, wchar_t *output)
{
    int32_t codes[CAP_MEDIA_TRAYS];
    int32_t values[CAP_MEDIA_TRAYS];
    int found = 0;
    for (int n = 0; n < CAP_MEDIA_TRAYS; n++) {
        if (!ItmGetRaw(ctx, (uint16_t)(ITEM_ndmTrayField0 + n)))
            continue;
        int32_t code = (int32_t)ItmGetRaw(ctx, (uint16_t)(ITEM_ndmTray1Paper + n));
        if (!code)
            continue;
        int seen = 0;
        for (int k = 0; k < found; k++)
            seen |= codes[k] == code;
        if (seen)
            continue;
        codes[found] = code;
        values[found] = (int32_t)ItmGetValue(ctx, (uint16_t)(ITEM_ndmTray1Paper + n));
        found++;
    }
    if (output) {
        int loaded = 0;
        for (int k = 0; k < found; k++) {
            wchar_t *name = output + k * CAP_PAPER_NAME_CHARS;
            wmemset(name, 0, CAP_PAPER_NAME_CHARS);
            if (PstIsFreeSizePaper(codes[k])) {
                if (!loaded++)
                    PstReloadFreeSizes(ctx);
                CapUserSizeName(ctx, codes[k], name, CAP_PAPER_NAME_CHARS);
            } else {
                ResLoadString(ctx, (uint32_t)values[k], name, CAP_PAPER_NAME_CHARS, 1);
            }
            name[CAP_PAPER_NAME_CHARS - 1] = 0;
        }
    }
    return found;
}

LONG CapGetTrueType(DriverContext *ctx)
{
    return (ItmGetRaw(ctx, ITEM_ndmFrontFunc) & 1) ? DCTT_BITMAP | DCTT_SUBDEV : DCTT_BITMAP;
}

LONG CapGetCollate(DriverContext *ctx) { return CapCanSort(ctx) ? 1 : 0; }

// Stapling is offered when the PJL command table leaves a staple type other than "off" allowed
// for the installed options.
LONG CapGetStaple(DriverContext *ctx)
{
    return ValHasAllowedValueList(ctx, ITEM_ndmStapleType) ? 1 : 0;
}
