// The item dictionary. Its rows arrive with the settings model.
#include "itm_types.h"

const ItemTemplateTable g_itemDictionary = {0, nullptr};
