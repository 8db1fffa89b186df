// The name tables of this model. Their rows arrive with the model data.
#include "itm_names.h"
#include "ctx.h"

const NameTable g_keyNameTable = {0, nullptr};
const NameTable g_valueNameTable = {0, nullptr};
const NameTable g_resourceNameTable = {0, nullptr};
const NameTable g_messageTable = {0, nullptr};
