// The names the compiler resolves, through the static name tables of the model data: item and
// rule keys, option names, page template names, the controls of the static pages, messages.
#include "mdl_compile.h"
#include "itm_names.h"
#include "dlg_types.h"

static int MdlFindItemKey(const char *name, uint16_t *itemId, uint16_t *keywordId)
{
    const ItemNameEntry *e = ItmFindNameEntry(name);
    if (!e)
        return 0;
    *itemId = (uint16_t)e->itemId;
    *keywordId = e->keywordId;
    return 1;
}

static int MdlFindOptionName(const char *name, uint16_t *optionId)
{
    const OptionNameEntry *e = ItmFindOptionEntryByName(name);
    if (!e)
        return 0;
    *optionId = e->optionId;
    return 1;
}

static uint16_t MdlFindPageName(const char *name)
{
    const PageDescriptor *p = ItmFindPageByName(NULL, name);
    return p ? p->pageId : 0;
}

// The control of the static page template that edits the item with this keyword.
static uint16_t MdlFindItemControl(uint16_t keywordId)
{
    for (uint16_t i = 0; g_pageTemplate.pages && i < g_pageTemplate.count; i++) {
        ControlDescriptor *c = ItmFindControlByKeyword(NULL, &g_pageTemplate.pages[i], (int16_t)keywordId);
        if (c)
            return c->controlId;
    }
    return 0;
}

static uint16_t MdlFindMessageName(const char *name)
{
    const MessageRow *m = ItmFindMessageByName(NULL, name);
    return m ? (uint16_t)m->key : 0;
}

static const MdlNameTables kDriverNames = {
    MdlFindItemKey, MdlFindOptionName, MdlFindPageName, MdlFindItemControl, MdlFindMessageName,
};

static const MdlNameTables *g_mdlNames = &kDriverNames;

const MdlNameTables *MdlGetNameTables(void)
{
    return g_mdlNames;
}

const MdlNameTables *MdlSetNameTables(const MdlNameTables *tables)
{
    const MdlNameTables *old = g_mdlNames;
    g_mdlNames = tables ? tables : &kDriverNames;
    return old;
}
