// The static template context: the tables contexts clone and the model profile they start from.
#include "itm_template.h"
#include "ctx_types.h"
#include "itm_names.h"
#include "sys.h"

static const ContextTemplate kTemplate = {
    &g_itemDictionary,
    &g_pageTemplate,
    &g_keyNameTable, &g_valueNameTable, &g_resourceNameTable, &g_messageTable,
    &g_sysModelProfile,
};

const ContextTemplate *ItmGetTemplateContext(void)
{
    return &kTemplate;
}
