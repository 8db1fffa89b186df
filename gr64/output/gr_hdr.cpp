// Interpreter of the model's JobStart, PageStart and PageEnd command groups.
#include "gr_hdr.h"
#include "gr_rec.h"
#include "ctx_types.h"
#include "font.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mdl.h"
#include "mdl_image.h"
#include "mem.h"
#include "rule.h"
#include <string.h>

// Turns the compiled model's command groups into 8-bit printer text and sends it as the job, page
// header and page trailer blocks. A block function hands a list function to the record module; the
// list function fetches its group, tests the condition and walks the chosen node chain, where each
// item is looked up, formatted and framed by its command pair. Measuring and writing take this
// same path: GrHdrPut moves the position in both and copies only when there is a buffer, so both
// passes must meet the same settings. A -1 from a node passes up through nested groups and ends
// the list.
static const HeaderFormatterEntry kGrHdrFormatters[] = {
    {MDL_TYPE_PICKONE, GrHdrFormatListValue}, {MDL_TYPE_BOOLEAN, GrHdrFormatBoolean},
    {MDL_TYPE_NUMERIC, GrHdrFormatNumber},    {MDL_TYPE_STRING, GrHdrFormatString},
    {MDL_TYPE_PICKPAGE, GrHdrFormatListValue}, {MDL_TYPE_PICKSLOT, GrHdrFormatListValue},
    {MDL_TYPE_FONTTBL, GrHdrFormatListValue}, {0, NULL},
};

// The 64-bit number holds the address of the first rule cell. GrHdrRunConditional tests it for 0
// first, because 0 there means that the group has no condition.
int GrHdrCondition(DriverContext *ctx, uint64_t condition)
{
    return RuleEvaluate((const RuleCell *)(uintptr_t)condition, ctx) != 0;
}

// ---- writers ------------------------------------------------------------------------------------

void GrHdrPut(const char *text, size_t length, int32_t *pos, char *buffer)
{
    // The next piece starts on this NUL and overwrites it, so a buffer needs one byte more than
    // the final position.
    if (buffer) {
        memcpy(buffer + *pos, text, length);
        buffer[*pos + (int32_t)length] = 0;
    }
    *pos += (int32_t)length;
}

static void GrHdrPutZ(const char *text, int32_t *pos, char *buffer) { GrHdrPut(text, strlen(text), pos, buffer); }

// Frames a text with the item's command pair: first "A=", text "ON" and second ";" give "A=ON;". A
// missing part is left out without dropping the others, so a null text still writes the pair.
int32_t GrHdrPutText(const OptionCommandPair *pair, const char *text, int32_t *pos, char *buffer)
{
    if (pair && pair->first)
        GrHdrPutZ(pair->first, pos, buffer);
    if (text)
        GrHdrPutZ(text, pos, buffer);
    if (pair && pair->second)
        GrHdrPutZ(pair->second, pos, buffer);
    return 0;
}

int32_t GrHdrPutPjlSet(const char *key, const char *value, int32_t *pos, char *buffer)
{
    // A line is written whole or not at all. Key "CHAPTERPAGESTART1" with value "3" adds 9 + 17 +
    // 3 + 1 + 3 = 33 bytes. The value is written as it is, so a caller that needs quotes must
    // bring them along.
    if (!key || !value)
        return 0;
    GrHdrPutZ("@PJL SET ", pos, buffer);
    GrHdrPutZ(key, pos, buffer);
    GrHdrPutZ(" = ", pos, buffer);
    GrHdrPutZ(value, pos, buffer);
    GrHdrPutZ(" \r\n", pos, buffer);
    return 0;
}

// ---- lists and groups -------------------------------------------------------------------------------

int32_t GrHdrRunList(DriverContext *ctx, const CommandGroupList *group, int32_t flag, char *buffer,
                     int32_t *length)
{
    // The position starts at 0 in each call, so a measuring and a writing pass do not depend on
    // each other.
    int32_t pos = 0;
    int32_t result;
    if (flag && buffer) {
        result = GrHdrRunConditional(ctx, group, &pos, buffer);
    } else {
        // Measuring answers 1 when there is text to write and 0 when there is none, while a
        // successful writing pass answers 0. A failure stays -1 in both.
        result = GrHdrRunConditional(ctx, group, &pos, NULL);
        if (result == 0 && pos > 0)
            result = 1;
    }
    // The length is stored after a failure too, and then counts only the text built up to that
    // point, so the result has to be checked first.
    if (length)
        *length = pos;
    return result;
}

// Without a compiled model the group is NULL, which GrHdrRunConditional treats as an empty group:
// length 0 and no error.
static const CommandGroupList *GrHdrGroup(DriverContext *ctx, int slot)
{
    return ctx && ctx->compiled ? ctx->compiled->header.commands[slot] : NULL;
}

int32_t GrHdrJobStartList(DriverContext *ctx, int32_t flag, char *buffer, int32_t *length)
{
    return GrHdrRunList(ctx, GrHdrGroup(ctx, MDL_CMD_JOBSTART), flag, buffer, length);
}

int32_t GrHdrPageStartList(DriverContext *ctx, int32_t flag, char *buffer, int32_t *length)
{
    return GrHdrRunList(ctx, GrHdrGroup(ctx, MDL_CMD_PAGESTART), flag, buffer, length);
}

int32_t GrHdrPageEndList(DriverContext *ctx, int32_t flag, char *buffer, int32_t *length)
{
    return GrHdrRunList(ctx, GrHdrGroup(ctx, MDL_CMD_PAGEEND), flag, buffer, length);
}

int32_t GrHdrRunConditional(DriverContext *ctx, const CommandGroupList *group, int32_t *pos, char *buffer)
{
    if (!group || !pos)
        return 0;
    // A group without a condition takes its then-chain. A false condition with no else-chain
    // writes nothing and still counts as success, so the walk around it goes on.
    const CommandNode *chain = group->thenChain;
    if (group->condition && !GrHdrCondition(ctx, group->condition))
        chain = group->elseChain;
    if (!chain)
        return 0;
    return GrHdrWalkNodes(ctx, chain, pos, buffer);
}

// Model files can nest groups; a nesting this deep can only come from a damaged file.
#define GR_HDR_MAX_DEPTH 64
static thread_local int t_grHdrDepth;

// Writes the nodes in chain order. Groups recurse through GrHdrRunConditional, which comes back
// here for the chain it selects, and the per-thread depth counter bounds that recursion.
int32_t GrHdrWalkNodes(DriverContext *ctx, const CommandNode *first, int32_t *pos, char *buffer)
{
    if (!pos || !first)
        return 0;
    // The outermost walk sees depth 0, so 64 walks can be open at once and the next one fails.
    // This return comes before the increment, which keeps the counter balanced; any new exit
    // further down must pass the decrement.
    if (t_grHdrDepth >= GR_HDR_MAX_DEPTH)
        return -1;
    t_grHdrDepth++;
    int32_t result = 0;
    for (const CommandNode *node = first; node; node = node->next) {
        switch (node->kind) {
        case CMD_NODE_ITEM:
            result = GrHdrFormatItem(ctx, (const CommandItemNode *)node, pos, buffer);
            break;
        case CMD_NODE_TEXT: {
            const CommandTextNode *text = (const CommandTextNode *)node;
            // The stored length includes the terminator, so length 5 writes 4 bytes and length 1
            // is an empty text. Copying by length rather than by strlen keeps zero bytes inside a
            // printer command.
            if (text->text && text->length > 1)
                GrHdrPut(text->text, (size_t)text->length - 1, pos, buffer);
            break;
        }
        case CMD_NODE_GROUP:
            result = GrHdrRunConditional(ctx, ((const CommandGroupNode *)node)->group, pos, buffer);
            break;
        case CMD_NODE_FONTS:
            result = GrHdrDeviceFontIds(ctx, pos, buffer);
            break;
        default:
            result = -1;
            break;
        }
        // Text already written stays in the buffer; only the rest of the chain is skipped. An
        // enclosing walk gets the same -1 from its group node and stops as well.
        if (result == -1)
            break;
    }
    t_grHdrDepth--;
    return result;
}

// The first match in chain order wins, so an Identity node placed before a node with the exact
// variant hides it.
ItemNode *GrHdrFindItemNode(DriverContext *ctx, uint16_t keywordId, uint16_t variant)
{
    if (!ctx || !ctx->compiled)
        return NULL;
    for (ItemNode *node = ctx->compiled->header.chain; node; node = node->next)
        if (node->keywordId == keywordId &&
            (node->variant == variant || (node->type & MDL_TYPE_IDENTITY)))
            return node;
    return NULL;
}

// Joins the two sides of an item: the record gives the current value and its storage, the node
// gives the model's options and command pair. If either is missing the whole list stops with -1.
int32_t GrHdrFormatItem(DriverContext *ctx, const CommandItemNode *ref, int32_t *pos, char *buffer)
{
    ItemRecord *rec = ItmFindRecordByKeyword(ctx, ref->keywordId);
    ItemNode *node = GrHdrFindItemNode(ctx, ref->keywordId, (uint16_t)ref->key);
    if (!rec || !node)
        return -1;
    // The Identity bit only affects the node search. It has to be masked off, or the type would
    // match no row of the formatter table.
    uint16_t type = (uint16_t)(node->type & ~MDL_TYPE_IDENTITY);
    uint64_t value = ItmGetRecordValue(ctx, rec);
    // Header kinds come before the type checks, so an item with such a kind is written even when
    // its value type is unknown or has no formatter.
    if (GrHdrFormatSpecial(ctx, rec, value, node, pos, buffer))
        return 0;
    if (type & MDL_TYPE_UNKNOWN)
        return 0;
    int32_t result = 0;
    // The row with the NULL formatter ends the table. A type without a row writes nothing and
    // returns 0, so the walk continues.
    for (const HeaderFormatterEntry *row = kGrHdrFormatters; row->format; row++) {
        if (row->type == type) {
            result = row->format(ctx, value, node, rec, pos, buffer);
            break;
        }
    }
    // A font table item writes two things: its option text through the list formatter above, then
    // the substitution line.
    if (type == MDL_TYPE_FONTTBL)
        GrHdrSubFontTable(ctx, value, node, pos, buffer);
    return result;
}

// ---- formatters ------------------------------------------------------------------------------------

static const OptionRecord *GrHdrFindOption(const ItemNode *node, uint64_t value)
{
    // Only the low 16 bits of the value are compared, so 0x10003 finds option 3.
    for (const OptionRecord *o = (const OptionRecord *)node->values; o; o = o->next)
        if (o->optionId == (uint16_t)value)
            return o;
    return NULL;
}

int32_t GrHdrFormatListValue(DriverContext *, uint64_t value, const ItemNode *node, const ItemRecord *,
                             int32_t *pos, char *buffer)
{
    const OptionRecord *option = GrHdrFindOption(node, value);
    // An unmatched value or an option without text leaves out the command pair too, and the walk
    // goes on.
    if (option && option->text)
        GrHdrPutText(node->commands, option->text, pos, buffer);
    return 0;
}

int32_t GrHdrFormatBoolean(DriverContext *, uint64_t value, const ItemNode *node, const ItemRecord *,
                           int32_t *pos, char *buffer)
{
    const BooleanRecord *b = (const BooleanRecord *)node->values;
    if (!b)
        return 0;
    const char *text = value ? b->trueText : b->falseText;
    if (text)
        GrHdrPutText(node->commands, text, pos, buffer);
    return 0;
}

int32_t GrHdrFormatNumber(DriverContext *, uint64_t value, const ItemNode *node, const ItemRecord *,
                          int32_t *pos, char *buffer)
{
    const NumericRange *range = (const NumericRange *)node->values;
    if (!range)
        return 0;
    // A NumericValue statement without its scale numbers writes the value unscaled.
    uint64_t scaled = value;
    // Multiplying before dividing keeps the precision: 600 with seventh 1 and eighth 4 gives 150.
    // The division drops any remainder.
    if (range->eighth)
        scaled = value * range->seventh / range->eighth;
    char digits[16];
    wsprintfA(digits, "%d", (int32_t)(uint32_t)scaled);
    GrHdrPutText(node->commands, digits, pos, buffer);
    return 0;
}

// Application texts go into a quoted PJL value: nothing in them may end the string or the
// line, so double quotes become apostrophes and control bytes (CR, LF, ESC ...) spaces. Lead
// bytes of double-byte characters keep their trail byte.
void GrHdrMakePjlSafe(char *text)
{
    for (uint8_t *p = (uint8_t *)text; *p; p++) {
        if (IsDBCSLeadByteEx(CP_ACP, *p)) {
            // A lead byte at the very end has no trail byte. Skipping two bytes there would jump
            // over the NUL and run past the text.
            if (!p[1])
                break;
            p++;
            continue;
        }
        if (*p == '"')
            *p = '\'';
        else if (*p < 0x20 || *p == 0x7F)
            *p = ' ';
    }
}

int32_t GrHdrFormatString(DriverContext *, uint64_t value, const ItemNode *node, const ItemRecord *rec,
                          int32_t *pos, char *buffer)
{
    // A missing string ends the list with -1, unlike an empty one, which is skipped with 0.
    if (!value)
        return -1;
    uint32_t storageType = ITM_TYPE(rec->storage);
    size_t place = ITM_SIZE(rec->storage);
    char *text;
    if (ITM_IS_WTEXT_TYPE(storageType) || storageType == 13) {
        const wchar_t *wide = (const wchar_t *)(uintptr_t)value;
        // The storage size is in bytes, hence the halving for UTF-16 units. The bound also covers
        // a text that fills its field without a terminator; with size 0 the limit is 32767 units.
        size_t units = wcsnlen(wide, place ? place / 2 : 0x7FFF);
        if (!units)
            return 0;
        // Two bytes for each unit are enough for a double-byte code page, and the zeroed extra
        // bytes terminate the text.
        size_t bytes = 2 * units;
        text = (char *)MemAllocZero(bytes + 2);
        if (!text)
            return 0;
        WideCharToMultiByte(CP_ACP, 0, wide, (int)units, text, (int)bytes, NULL, NULL);
    } else {
        const char *narrow = (const char *)(uintptr_t)value;
        size_t len = strnlen(narrow, place ? place : 0x7FFF);
        if (!len)
            return 0;
        text = (char *)MemAllocZero(len + 1);
        if (!text)
            return 0;
        memcpy(text, narrow, len);
    }
    // The clean-up changes the text in place, so it works on this copy and leaves the stored
    // setting as the user entered it.
    GrHdrMakePjlSafe(text);
    GrHdrPutText(node->commands, text, pos, buffer);
    MemFree(text);
    return 0;
}

// ---- generated lines -----------------------------------------------------------------------------------

// A name of at most 32 UTF-16 units (without terminator when it fills them all), in the system
// code page, into at most 32 bytes.
static void GrHdrPutFontName(const wchar_t *name, int32_t *pos, char *buffer)
{
    // The array is zeroed and one byte longer than the conversion may fill, so a name of 32 bytes
    // still ends in a NUL.
    char text[33];
    memset(text, 0, sizeof text);
    size_t units = wcsnlen(name, 32);
    if (units)
        WideCharToMultiByte(CP_ACP, 0, name, (int)units, text, 32, NULL, NULL);
    GrHdrPutZ(text, pos, buffer);
}

// The closing quote replaces the last byte written; the position grows by 3.
static void GrHdrCloseList(int32_t *pos, char *buffer)
{
    *pos -= 1;
    GrHdrPutZ("\" \r\n", pos, buffer);
}

// Writes one line such as "12+Arial/15+Courier" from the table's rows. The count is cut to 16 bits
// signed, so a raw value above 32767 turns negative and writes nothing.
int32_t GrHdrDeviceFontIds(DriverContext *ctx, int32_t *pos, char *buffer)
{
    int16_t count = (int16_t)ItmGetRaw(ctx, ITEM_ndmDeviceFontNum);
    const uint8_t *table = (const uint8_t *)FontTableRows((uint32_t)ItmGetRaw(ctx, ITEM_ndmDeviceFont));
    if (!table || count <= 0 || !pos)
        return 0;
    GrHdrPutZ("@PJL SET DEVFONTID = \"", pos, buffer);
    for (int16_t i = 0; i < count; i++) {
        // A row is 68 bytes: a 32-bit word whose low half is the font id, then 64 bytes of name.
        // Copying with memcpy needs no alignment of the table.
        const uint8_t *row = table + 68 * i;
        uint32_t word;
        memcpy(&word, row, 4);
        uint16_t id = (uint16_t)word;
        if (id == 0xFFFF)
            continue;
        wchar_t name[32];
        memcpy(name, row + 4, sizeof name);
        char digits[8];
        wsprintfA(digits, "%u", (unsigned)id);
        GrHdrPutZ(digits, pos, buffer);
        GrHdrPutZ("+", pos, buffer);
        GrHdrPutFontName(name, pos, buffer);
        GrHdrPutZ("/", pos, buffer);
    }
    GrHdrCloseList(pos, buffer);
    return 0;
}

// Writes pairs of names such as "Arial+Helvetica/" from the font table, but only when the selected
// option has pairs of its own. The cast relies on both option record types starting with the same
// fields.
int32_t GrHdrSubFontTable(DriverContext *ctx, uint64_t value, const ItemNode *node, int32_t *pos, char *buffer)
{
    const FontTblOptionRecord *option = (const FontTblOptionRecord *)GrHdrFindOption(node, value);
    int16_t count = (int16_t)ItmGetRaw(ctx, ITEM_ndmFontTableNum);
    const uint8_t *table = (const uint8_t *)FontTableRows((uint32_t)ItmGetRaw(ctx, ITEM_ndmFontTable));
    if (!option || !option->pairCount || !pos || !table || count <= 0)
        return 0;
    GrHdrPutZ("@PJL SET SUBFONTTABLE = \"", pos, buffer);
    for (int16_t i = 0; i < count; i++) {
        // A row is 128 bytes: two names of 32 UTF-16 units each, the second at byte 64.
        const uint8_t *row = table + 128 * i;
        wchar_t name[32];
        memcpy(name, row, sizeof name);
        GrHdrPutFontName(name, pos, buffer);
        GrHdrPutZ("+", pos, buffer);
        memcpy(name, row + 64, sizeof name);
        GrHdrPutFontName(name, pos, buffer);
        GrHdrPutZ("/", pos, buffer);
    }
    GrHdrCloseList(pos, buffer);
    return 0;
}

// ---- blocks --------------------------------------------------------------------------------------------

BOOL GrHdrSendJobHeader(DrawingRecordStream *stream, DriverContext *ctx)
{
    return GrRecSendTextBlock(stream, ctx, GR_BLOCK_JOB_TEXT, GrHdrJobStartList);
}

BOOL GrHdrSendPageHeader(DrawingRecordStream *stream, DriverContext *ctx)
{
    // The empty marker block follows the header text and is left out when the text block fails, so
    // the stream has no marker without its header.
    if (!GrRecSendTextBlock(stream, ctx, GR_BLOCK_PAGE_HEADER, GrHdrPageStartList))
        return FALSE;
    return GrRecWriteBlockHeader(stream, GR_BLOCK_PAGE_MARKER, 0);
}

BOOL GrHdrSendPageTrailer(DrawingRecordStream *stream, DriverContext *ctx)
{
    return GrRecSendTextBlock(stream, ctx, GR_BLOCK_PAGE_TRAILER, GrHdrPageEndList);
}
