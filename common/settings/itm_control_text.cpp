// The text of the item a page control shows.
#include "itm_access.h"
#include "itm_names.h"
#include "ctx_types.h"

// Reads or writes an item's text through the page control that shows it: the control ID gives a
// descriptor, the descriptor's keyword ID gives the record, and the record gives the text place.
void *ItmGetControlText(DriverContext *ctx, uint16_t controlId, wchar_t *buffer)
{
    ControlDescriptor *c = ItmFindControl(ctx, nullptr, controlId);
    if (!c)
        return nullptr;
    return ItmGetText(ctx, ItmFindRecordByKeyword(ctx, (uint16_t)c->keywordId), buffer);
}

void *ItmSetControlText(DriverContext *ctx, uint16_t controlId, const wchar_t *text)
{
    ControlDescriptor *c = ItmFindControl(ctx, nullptr, controlId);
    if (!c)
        return nullptr;
    return ItmSetText(ctx, ItmFindRecordByKeyword(ctx, (uint16_t)c->keywordId), text);
}
