// The names the compiler resolves: item and rule keys, option names, pages, controls, messages.
//
// Item keys are the dictionary's item names with the prefix "NPD_". Option, page, control and
// message names come from the static name tables of the settings model; until those tables are
// part of the build nothing but item keys resolves.
#include "mdl_compile.h"
#include "itm_types.h"
#include <string.h>

static int MdlNameEquals(const wchar_t *wide, const char *narrow)
{
    for (; *wide && *narrow; wide++, narrow++)
        if ((unsigned)*wide != (uint8_t)*narrow)
            return 0;
    return *wide == 0 && *narrow == 0;
}

static int MdlFindDictionaryItem(const char *name, uint16_t *itemId, uint16_t *keywordId)
{
    if (!name || strncmp(name, "NPD_", 4) != 0)
        return 0;
    // The computed condition items carry the prefix in their own names.
    const ItemTemplateTable *t = &g_itemDictionary;
    for (uint16_t i = 0; t->records && i < t->count; i++) {
        const ItemTemplateRecord *r = &t->records[i];
        if (r->name && (MdlNameEquals(r->name, name + 4) || MdlNameEquals(r->name, name))) {
            *itemId = (uint16_t)r->id;
            *keywordId = (uint16_t)r->keywordId;
            return 1;
        }
    }
    return 0;
}

static int MdlFindNoOption(const char *, uint16_t *) { return 0; }
static uint16_t MdlFindNoPage(const char *) { return 0; }
static uint16_t MdlFindNoControl(uint16_t) { return 0; }
static uint16_t MdlFindNoMessage(const char *) { return 0; }

static const MdlNameTables kDriverNames = {
    MdlFindDictionaryItem, MdlFindNoOption, MdlFindNoPage, MdlFindNoControl, MdlFindNoMessage,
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
