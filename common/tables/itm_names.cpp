// Lookups over the name tables, the context's pages and controls, and its messages.
#include "itm_names.h"
#include "ctx_types.h"
#include <string.h>

// Resolves names, ids and window handles to rows of the name tables, to pages and controls of a
// driver context, and to message rows. The finders scan from index 0 and return the first match or
// null, so with duplicate rows the table order decides. Option and control finders funnel into
// shared searches that are told what to compare. Results point into the tables themselves: nothing
// is copied, and the caller has nothing to free. Pages and controls come back writable except from
// the lookup by template name, which can also read the static template.
const ItemNameEntry *ItmGetKeyNames(uint32_t *count)
{
    if (count)
        *count = g_keyNameTable.count;
    return (const ItemNameEntry *)g_keyNameTable.rows;
}

// The count is optional here too; a caller that passes null still gets the rows but has no bound
// for them.
const OptionNameEntry *ItmGetValueNames(uint32_t *count)
{
    if (count)
        *count = g_valueNameTable.count;
    return (const OptionNameEntry *)g_valueNameTable.rows;
}

const OptionNameEntry *ItmGetResourceNames(uint32_t *count)
{
    if (count)
        *count = g_resourceNameTable.count;
    return (const OptionNameEntry *)g_resourceNameTable.rows;
}

const MessageRow *ItmGetMessageRows(uint32_t *count)
{
    if (count)
        *count = g_messageTable.count;
    return (const MessageRow *)g_messageTable.rows;
}

// The match is exact and case-sensitive. Rows without a name are skipped, because strcmp must not
// be given a null pointer.
const ItemNameEntry *ItmFindNameEntry(const char *name)
{
    uint32_t count;
    const ItemNameEntry *rows = ItmGetKeyNames(&count);
    if (!name || !rows)
        return nullptr;
    for (uint32_t i = 0; i < count; i++)
        if (rows[i].name && strcmp(rows[i].name, name) == 0)
            return &rows[i];
    return nullptr;
}

// Keyword id 0 gets no special treatment: it returns the first row that carries 0, if there is
// one.
const ItemNameEntry *ItmFindNameEntryByKeyword(uint16_t keywordId)
{
    uint32_t count;
    const ItemNameEntry *rows = ItmGetKeyNames(&count);
    for (uint32_t i = 0; rows && i < count; i++)
        if (rows[i].keywordId == keywordId)
            return &rows[i];
    return nullptr;
}

// A non-null name selects the comparison by name and the two ids are ignored; with a null name
// both ids must match.
static const OptionNameEntry *ItmSearchOptions(const OptionNameEntry *rows, uint32_t count,
                                               uint16_t itemId, uint16_t optionId, const char *name)
{
    for (uint32_t i = 0; rows && i < count; i++) {
        if (name ? (rows[i].name && strcmp(rows[i].name, name) == 0)
                 : (rows[i].itemId == itemId && rows[i].optionId == optionId))
            return &rows[i];
    }
    return nullptr;
}

// Value names are searched before resource names, so a row in the first table hides an equal one
// in the second.
static const OptionNameEntry *ItmFindOption(uint16_t itemId, uint16_t optionId, const char *name)
{
    uint32_t count;
    const OptionNameEntry *rows = ItmGetValueNames(&count);
    const OptionNameEntry *found = ItmSearchOptions(rows, count, itemId, optionId, name);
    if (found)
        return found;
    rows = ItmGetResourceNames(&count);
    return ItmSearchOptions(rows, count, itemId, optionId, name);
}

const OptionNameEntry *ItmFindOptionEntry(uint16_t itemId, uint16_t optionId)
{
    return ItmFindOption(itemId, optionId, nullptr);
}

const OptionNameEntry *ItmFindOptionEntryByName(const char *name)
{
    // The null test has to stay: a null name would switch the search to ids and return a row for
    // item 0, option 0.
    return name ? ItmFindOption(0, 0, name) : nullptr;
}

// ---- pages and controls ---------------------------------------------------------------

PageDescriptor *ItmFindPage(DriverContext *ctx, uint16_t pageId)
{
    if (!ctx || !ctx->pages || !ctx->pages->pages)
        return nullptr;
    for (uint16_t i = 0; i < ctx->pages->count; i++)
        if (ctx->pages->pages[i].pageId == pageId)
            return &ctx->pages->pages[i];
    return nullptr;
}

PageDescriptor *ItmFindPageByWindow(DriverContext *ctx, HWND window)
{
    // A null window is refused up front, since it would otherwise match the first page whose
    // window field is null.
    if (!ctx || !ctx->pages || !ctx->pages->pages || !window)
        return nullptr;
    for (uint16_t i = 0; i < ctx->pages->count; i++)
        if (ctx->pages->pages[i].window == window)
            return &ctx->pages->pages[i];
    return nullptr;
}

// A null context reads the static page template, while a context without a page table gives null
// and does not fall back to the template.
const PageDescriptor *ItmFindPageByName(DriverContext *ctx, const char *templateName)
{
    if (!templateName)
        return nullptr;
    const PageDescriptor *pages;
    uint16_t count;
    if (ctx) {
        if (!ctx->pages)
            return nullptr;
        pages = ctx->pages->pages;
        count = ctx->pages->count;
    } else {
        pages = g_pageTemplate.pages;
        count = g_pageTemplate.count;
    }
    for (uint16_t i = 0; pages && i < count; i++)
        if (pages[i].templateName && strcmp(pages[i].templateName, templateName) == 0)
            return &pages[i];
    return nullptr;
}

// The index is checked against controlCount, so a caller can count up from 0 until null comes
// back. The page is const, but the control is writable because the const does not extend to the
// array it points to.
ControlDescriptor *ItmGetPageControl(const PageDescriptor *page, uint32_t i)
{
    if (!page || !page->controls || i >= page->controlCount)
        return nullptr;
    return &page->controls[i];
}

// Tells the shared search which one of its id, window and keyword arguments counts; callers fill
// the others with 0 or null.
enum ControlMatch { MATCH_ID, MATCH_WINDOW, MATCH_KEYWORD };

static ControlDescriptor *ItmSearchPage(const PageDescriptor *page, ControlMatch how,
                                        uint16_t id, HWND window, int16_t keyword)
{
    for (uint16_t i = 0; page && page->controls && i < page->controlCount; i++) {
        ControlDescriptor *c = &page->controls[i];
        // The window test also requires a non-null handle, so a null argument finds nothing
        // instead of a control whose window is null.
        if ((how == MATCH_ID && c->controlId == id) ||
            (how == MATCH_WINDOW && window && c->window == window) ||
            (how == MATCH_KEYWORD && c->keywordId == keyword))
            return c;
    }
    return nullptr;
}

// A given page limits the search to that page: a miss there returns null without trying the
// others, and ctx is not used. With a null page the context's pages are searched in table order,
// so a control id present on two pages resolves to the earlier page.
static ControlDescriptor *ItmSearchControls(DriverContext *ctx, const PageDescriptor *page,
                                            ControlMatch how, uint16_t id, HWND window,
                                            int16_t keyword)
{
    if (page)
        return ItmSearchPage(page, how, id, window, keyword);
    if (!ctx || !ctx->pages || !ctx->pages->pages)
        return nullptr;
    for (uint16_t i = 0; i < ctx->pages->count; i++) {
        ControlDescriptor *c = ItmSearchPage(&ctx->pages->pages[i], how, id, window, keyword);
        if (c)
            return c;
    }
    return nullptr;
}

ControlDescriptor *ItmFindControl(DriverContext *ctx, const PageDescriptor *page, uint16_t controlId)
{
    return ItmSearchControls(ctx, page, MATCH_ID, controlId, nullptr, 0);
}

ControlDescriptor *ItmFindControlByWindow(DriverContext *ctx, const PageDescriptor *page, HWND window)
{
    return ItmSearchControls(ctx, page, MATCH_WINDOW, 0, window, 0);
}

ControlDescriptor *ItmFindControlByKeyword(DriverContext *ctx, const PageDescriptor *page,
                                           int16_t keywordId)
{
    return ItmSearchControls(ctx, page, MATCH_KEYWORD, 0, nullptr, keywordId);
}

// Goes from name to key row to keyword id to control. An unknown or null name stops at the first
// step, so no control is searched with a made-up keyword. The cast reinterprets ids above 32767 as
// negative, for example 40000 as -25536.
ControlDescriptor *ItmFindControlByItemName(DriverContext *ctx, const PageDescriptor *page,
                                            const char *itemName)
{
    const ItemNameEntry *entry = ItmFindNameEntry(itemName);
    return entry ? ItmFindControlByKeyword(ctx, page, (int16_t)entry->keywordId) : nullptr;
}

// ---- messages ---------------------------------------------------------------------------

static const MessageRow *ItmMessages(DriverContext *ctx, uint32_t *count)
{
    // Falls back to the template's messages both for a null context and for one without its own
    // table, unlike the page lookup by name.
    const NameTable *table = (ctx && ctx->messages) ? ctx->messages : &g_messageTable;
    *count = table->count;
    return (const MessageRow *)table->rows;
}

// Reports the table's count even if its rows pointer is null; ItmGetMessageAt then returns null
// for each index.
uint32_t ItmGetMessageCount(DriverContext *ctx)
{
    uint32_t count;
    ItmMessages(ctx, &count);
    return count;
}

const MessageRow *ItmGetMessageAt(DriverContext *ctx, uint32_t i)
{
    uint32_t count;
    const MessageRow *rows = ItmMessages(ctx, &count);
    return (rows && i < count) ? &rows[i] : nullptr;
}

const MessageRow *ItmFindMessage(DriverContext *ctx, int16_t key)
{
    uint32_t count;
    const MessageRow *rows = ItmMessages(ctx, &count);
    for (uint32_t i = 0; rows && i < count; i++)
        if (rows[i].key == key)
            return &rows[i];
    return nullptr;
}

const MessageRow *ItmFindMessageByName(DriverContext *ctx, const char *name)
{
    uint32_t count;
    const MessageRow *rows = ItmMessages(ctx, &count);
    // The name test sits in the loop condition, so a null name skips the scan and ends at the null
    // return.
    for (uint32_t i = 0; name && rows && i < count; i++)
        if (rows[i].name && strcmp(rows[i].name, name) == 0)
            return &rows[i];
    return nullptr;
}
