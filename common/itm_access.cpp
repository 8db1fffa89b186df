// Placeholder until the item accessors exist: no item can be found.
#include "itm_access.h"

intptr_t ItmGetRaw(DriverContext *, uint32_t) { return 0; }
intptr_t ItmGetSavedRaw(DriverContext *, uint32_t) { return 0; }
int ItmSetSavedRaw(DriverContext *, uint32_t, intptr_t) { return 0; }
