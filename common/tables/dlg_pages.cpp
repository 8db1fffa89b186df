// The static page table. Its pages arrive with the dialog framework.
#include "dlg_types.h"

const PageTemplateTable g_pageTemplate = {0, nullptr};
