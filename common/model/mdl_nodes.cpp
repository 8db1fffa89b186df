// Item nodes of a model image: the node of an item and its default value.
#include "mdl_image.h"

// Ids that MdlSlotIndex maps to a slot are answered from the slot table alone, even when that
// entry is NULL. The other ids cost a linear walk of the chain, where the first match wins. Id 0
// finds nothing.
ItemNode *MdlLookupOnImage(uint32_t id, const ModelHeader *h)
{
    if (!h || id == 0)
        return NULL;
    int slot = MdlSlotIndex(id);
    if (slot >= 0)
        return h->slots[slot];
    for (ItemNode *n = h->chain; n; n = n->next)
        if (n->itemId == id)
            return n;
    return NULL;
}

int32_t MdlNodeDefault(const ItemNode *n)
{
    if (!n || !n->values)
        return 0;
    switch (n->type & 0xFF) {
    case MDL_TYPE_PICKONE: {
        const OptionRecord *o = (const OptionRecord *)n->values;
        // defaultIndex counts links to follow: 2 picks the third option, and an index beyond the
        // chain runs out to NULL and yields 0.
        for (uint16_t i = 0; i < n->defaultIndex && o; i++)
            o = o->next;
        return o ? (uint16_t)o->optionId : 0;
    }
    case MDL_TYPE_BOOLEAN:
        return (int32_t)*(const uint32_t *)n->values;
    case MDL_TYPE_NUMERIC:
        return ((const NumericRange *)n->values)->defaultValue;
    case MDL_TYPE_STRING:
        return *(const uint16_t *)n->values;
    }
    return 0;
}

int32_t MdlGetImageDefault(uint32_t id, const ModelHeader *image)
{
    return MdlNodeDefault(MdlLookupOnImage(id, image));
}
