// One walk over a list item's options for the capability lists of both builds: the option
// values the rules leave enabled, their names or their paper sizes. The device capabilities of
// the interface DLL and the external driver API's lists both answer through it.
#include "cap.h"
#include "ctx_types.h"
#include "itm_names.h"
#include "mdl_image.h"
#include "pst_freesize.h"
#include "res.h"
#include "rule.h"
#include "unit.h"
#include <string.h>
#include <wchar.h>

// The node of the walk's item with its options; null unless it is of the walk's type.
static const ItemNode *CapWalkNode(DriverContext *ctx, const CapOptionWalk *walk)
{
    const ItemNode *n = RuleFindNodeForItem(walk->item, ctx);
    if (!n || !n->itemId || RuleGetOptionCount(walk->item, ctx) <= 0 || !RuleGetOptionList(walk->item, ctx, NULL))
        return NULL;
    uint16_t type = (walk->flags & CAP_WALK_ANY_LIST) ? (uint16_t)(n->type & 0xFF) : (uint16_t)(n->type & ~MDL_TYPE_FLAGS);
    return type == walk->nodeType ? n : NULL;
}

// A user size's list name (8-bit) into a wide entry of the given size, cut with a terminator.
void CapUserSizeName(DriverContext *ctx, int32_t code, wchar_t *entry, int chars)
{
    int slot = PstFreeSizeSlotOfCode(code, ctx);
    const char *name = ctx->work->freeSizes[slot].listName;
    char narrow[CTX_FREE_SIZE_NAME + 1];
    memcpy(narrow, name, CTX_FREE_SIZE_NAME);
    narrow[CTX_FREE_SIZE_NAME] = 0;
    MultiByteToWideChar(CP_ACP, 0, narrow, -1, entry, chars);
    entry[chars - 1] = 0;
}

static void CapWalkName(DriverContext *ctx, const CapOptionWalk *walk, const OptionNameEntry *entry, uint16_t option,
                        wchar_t *name)
{
    int chars = walk->chars;
    wmemset(name, 0, (size_t)chars);
    if ((walk->flags & CAP_WALK_USER_NAMES) && entry && PstIsFreeSizePaper(entry->value))
        CapUserSizeName(ctx, entry->value, name, chars);
    else
        ResLoadString(ctx, option, name, (uint32_t)chars, (walk->flags & CAP_WALK_DECORATE) ? 1 : 0);
    name[chars - 1] = 0;
}

static void CapWalkSize(DriverContext *ctx, const OptionRecord *o, const OptionNameEntry *entry, POINT *size)
{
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

int32_t CapWalkOptions(DriverContext *ctx, const CapOptionWalk *walk, int what, void *output)
{
    const ItemNode *node = CapWalkNode(ctx, walk);
    if (!node || (what == CAP_WALK_NAMES && walk->chars <= 0))
        return -1;
    if (what != CAP_WALK_VALUES && (walk->flags & CAP_WALK_USER_NAMES))
        PstReloadFreeSizes(ctx);
    int32_t limit = RuleGetOptionCount(walk->item, ctx);
    int32_t count = 0;
    const OptionRecord *o = (const OptionRecord *)RuleGetOptionList(walk->item, ctx, NULL);
    for (int32_t i = 0; o && i < limit; i++, o = o->next) {
        uint16_t option = (uint16_t)o->optionId;
        const OptionNameEntry *entry = ItmFindOptionEntry(walk->item, option);
        // Values need a named entry for every option, so that no value is made up.
        if (what == CAP_WALK_VALUES && (!entry || !entry->name))
            return -1;
        if (!(walk->flags & CAP_WALK_ALL) && RuleEvalDisabled(ctx, node, option))
            continue;
        if (output) {
            if (what == CAP_WALK_VALUES)
                ((WORD *)output)[count] = (WORD)entry->value;
            else if (what == CAP_WALK_NAMES)
                CapWalkName(ctx, walk, entry, option, (wchar_t *)output + (size_t)count * (size_t)walk->chars);
            else
                CapWalkSize(ctx, o, entry, (POINT *)output + count);
        }
        count++;
    }
    return count > 0 ? count : -1;
}
