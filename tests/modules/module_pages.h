// Controls that the feature modules act on, put on a page of a context's own page table: the
// shipped templates number some of these controls their own way, so the module tests give the
// pages the controls by the IDs the modules use, bound to an item and its node.
#pragma once
#include "ctx.h"
#include "dlg_types.h"
#include "itm_access.h"
#include "itm_names.h"
#include "mdl_image.h"
#include "mem.h"
#include "rule.h"
#include <string.h>

// The page's control of that ID (added when missing), bound to the item (0: none) with the
// item's node and keyword. Adding a control moves the page's list: find controls put before
// again (ModuleControl).
inline ControlDescriptor *PutModuleControl(DriverContext *ctx, uint16_t pageId, uint16_t controlId, uint16_t item,
                                           int16_t type)
{
    PageDescriptor *page = ItmFindPage(ctx, pageId);
    if (!page)
        return nullptr;
    ControlDescriptor *c = ItmFindControl(ctx, page, controlId);
    if (!c) {
        ControlDescriptor *list =
            (ControlDescriptor *)MemAllocZero(((size_t)page->controlCount + 1) * sizeof(ControlDescriptor));
        if (!list)
            return nullptr;
        if (page->controls)
            memcpy(list, page->controls, (size_t)page->controlCount * sizeof(ControlDescriptor));
        MemFree(page->controls);
        page->controls = list;
        c = &list[page->controlCount++];
        c->controlId = controlId;
    }
    c->controlType = type;
    c->state = 0;
    c->item = item ? ItmFindRecord(ctx, item) : nullptr;
    c->node = item ? RuleFindNodeForItem(item, ctx) : nullptr;
    c->keywordId = c->node ? (int16_t)c->node->keywordId : 0;
    return c;
}

inline ControlDescriptor *ModuleControl(DriverContext *ctx, uint16_t pageId, uint16_t controlId)
{
    PageDescriptor *page = ItmFindPage(ctx, pageId);
    return page ? ItmFindControl(ctx, page, controlId) : nullptr;
}
