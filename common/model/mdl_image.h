// The compiled model: one relocatable block, the same bytes as its cache file.
//
// In a stored image every pointer field holds an offset from the start of the block: a plain
// offset in the header, the item section and the string section, or a link ((offset << 4) | 1)
// for every reference into the rule section. Relocation turns both into addresses; a field
// holding 0 means none in every form.
#pragma once
#include <stdint.h>
#include <stddef.h>
#include <wchar.h>

#define MDL_HEADER_SIZE 15952u
#define MDL_SLOT_COUNT 1977u

// Type words of item nodes.
#define MDL_TYPE_PICKONE   0x0001u
#define MDL_TYPE_PICKMANY  0x0002u
#define MDL_TYPE_BOOLEAN   0x0004u
#define MDL_TYPE_NUMERIC   0x0008u
#define MDL_TYPE_STRING    0x0010u
#define MDL_TYPE_PICKPAGE  0x0101u
#define MDL_TYPE_PICKSLOT  0x0201u
#define MDL_TYPE_FONTTBL   0x0401u
#define MDL_TYPE_IDENTITY  0x1000u
#define MDL_TYPE_UNKNOWN   0x2000u
#define MDL_TYPE_FLAGS     0x3000u
#define MDL_TYPE_MASK      0xCFFFu

// Rule cells: kind 1 item, 2 constant, 3 operator; operator 10 closes every expression.
#define RULE_CELL_ITEM     1
#define RULE_CELL_CONST    2
#define RULE_CELL_OP       3
#define RULE_OP_END        10

struct RuleCell {
    uint16_t kind;
    uint16_t value;
};

// ---- rule section: link fields are 64-bit (links when stored, addresses once relocated) ----

struct ItemRuleEntry {
    uint64_t next;
    uint64_t disabled, hidden, lock;   // judge cells
    uint16_t optionId;
    uint16_t pad[3];
};

struct ActionEntry {
    uint64_t next;
    uint16_t targetId;
    uint16_t targetKind;               // 0 item, 1 page
    uint32_t pad;
    int32_t value;
    uint32_t pad2;
};

struct TransactEntry {
    uint64_t next;
    uint64_t condition;                // judge cells
    uint64_t action;                   // first ActionEntry
};

struct AlertActionEntry {
    uint64_t next;
    uint16_t keywordId;
    uint16_t pad[3];
    uint64_t transact;                 // first TransactEntry
    uint16_t pageId;
    uint16_t controlId;
    uint32_t pad2;
};

struct AlertEntry {
    uint64_t next;
    uint64_t condition;
    uint16_t message;
    uint16_t icon, buttons, timing;    // 0xFFFF when the word was not in its table
    uint64_t alertAction;              // first AlertActionEntry
};

struct RuleSet {
    uint64_t next;                     // plain offset / address: the records are contiguous
    uint64_t disabled, hidden;         // judge cells
    uint64_t itemRules;                // first ItemRuleEntry
    uint64_t alerts;                   // first AlertEntry
    uint64_t actions, actions2;        // first TransactEntry of each list
    uint64_t lock;                     // judge cells
    uint16_t keywordId;
    uint16_t pad[3];
};

// ---- item section ------------------------------------------------------------

struct OptionRecord {
    OptionRecord *next;
    uint64_t optionId;
    char *text;
};

struct PageValueRecord {
    PageValueRecord *next;
    uint16_t resolution;               // option ID or number
    uint16_t orientation;              // option ID
    uint16_t condKeyword;              // 0 for none
    uint16_t condValue;
    int32_t number[6];
};

struct PageOptionRecord {
    OptionRecord base;
    int32_t width, length;             // tenths of a millimetre
    PageValueRecord *values;
};

struct SlotOptionRecord {
    OptionRecord base;
    int32_t paperCount;
    uint32_t pad;
    uint16_t *papers;
};

struct FontTblOptionRecord {
    OptionRecord base;
    int32_t pairCount;
    uint32_t pad;
    char **trueTypeNames;
    char **deviceNames;
};

struct BooleanRecord {
    uint64_t defaultValue;
    char *trueText;
    char *falseText;
};

struct NumericRange {
    uint16_t lead, first, fifth, sixth, seventh, eighth;
    int32_t defaultValue, minimum, maximum;
};

struct StringValueRecord {
    uint16_t defaultOption;
    int16_t number;
    uint16_t charset;
    uint16_t display;
};

struct OptionCommandPair {
    char *first;
    char *second;
};

struct ItemNode {
    ItemNode *next;
    OptionCommandPair *commands;
    RuleSet *rules;
    void *values;                      // option chain or the type's value record
    uint16_t keywordId;
    uint16_t variant;                  // variant number, or the identity keyword
    uint16_t itemId;
    uint16_t type;
    uint16_t defaultIndex;
    uint16_t pad;
    uint32_t pad2;
};

// ---- string section ----------------------------------------------------------

#define CMD_NODE_ITEM  1
#define CMD_NODE_TEXT  2
#define CMD_NODE_GROUP 3
#define CMD_NODE_FONTS 4

struct CommandNode {
    CommandNode *next;
    uint64_t kind;
};

struct CommandItemNode {
    CommandNode base;
    uint16_t keywordId;
    int16_t key;
    uint32_t pad;
};

struct CommandTextNode {
    CommandNode base;
    uint64_t length;                   // with the NUL; 0 when the text does not exist
    char *text;
};

struct CommandGroupList;
struct CommandGroupNode {
    CommandNode base;
    CommandGroupList *group;
};

struct CommandGroupList {
    uint64_t condition;                // judge cells, 0 for none
    CommandNode *thenChain;
    CommandNode *elseChain;
};

struct FontEntry {
    int32_t fontId;
    uint32_t pad;
    char *name;
};

// Command points in header slot order.
enum MdlCommandSlot { MDL_CMD_JOBSTART, MDL_CMD_JOBEND, MDL_CMD_DOCRESET, MDL_CMD_PAGESTART,
                      MDL_CMD_PAGEEND, MDL_CMD_SLOTS };

struct ModelHeader {
    wchar_t fileVersion[15];
    uint16_t pad0;
    uint32_t size;
    uint32_t pad1;
    ItemNode *chain;
    ItemNode *slots[MDL_SLOT_COUNT];
    wchar_t *uiResDllName;
    wchar_t *excDepDllName;
    CommandGroupList *commands[MDL_CMD_SLOTS];
    FontEntry **deviceFonts;
    FontEntry **cartridgeFonts;
    uint64_t firstRuleSet;
    int32_t deviceFontCount;
    int32_t cartridgeFontCount;
};

static_assert(sizeof(ItemRuleEntry) == 40 && sizeof(ActionEntry) == 24 &&
              sizeof(TransactEntry) == 24 && sizeof(AlertActionEntry) == 32 &&
              sizeof(AlertEntry) == 32 && sizeof(RuleSet) == 72, "rule records");
static_assert(sizeof(ItemNode) == 48 && sizeof(OptionRecord) == 24 &&
              sizeof(PageOptionRecord) == 40 && sizeof(SlotOptionRecord) == 40 &&
              sizeof(FontTblOptionRecord) == 48 && sizeof(PageValueRecord) == 40 &&
              sizeof(BooleanRecord) == 24 && sizeof(NumericRange) == 24 &&
              sizeof(StringValueRecord) == 8 && sizeof(OptionCommandPair) == 16, "item records");
static_assert(sizeof(CommandItemNode) == 24 && sizeof(CommandTextNode) == 32 &&
              sizeof(CommandGroupNode) == 24 && sizeof(CommandNode) == 16 &&
              sizeof(CommandGroupList) == 24 && sizeof(FontEntry) == 16, "string records");
static_assert(sizeof(ModelHeader) == MDL_HEADER_SIZE, "header size");
static_assert(offsetof(ModelHeader, size) == 32 && offsetof(ModelHeader, chain) == 40 &&
              offsetof(ModelHeader, slots) == 48 && offsetof(ModelHeader, uiResDllName) == 15864 &&
              offsetof(ModelHeader, commands) == 15880 && offsetof(ModelHeader, deviceFonts) == 15920 &&
              offsetof(ModelHeader, firstRuleSet) == 15936 &&
              offsetof(ModelHeader, deviceFontCount) == 15944, "header layout");

// The compiled model is the header followed by its three sections.
struct CompiledModel {
    ModelHeader header;
};

// Slot index of an item ID, or -1 for IDs found only by walking the chain.
static inline int MdlSlotIndex(uint32_t id)
{
    if (id >= 1 && id <= 696)
        return (int)id - 1;
    if (id >= 10001 && id <= 10434)
        return (int)id - 9305;
    if (id >= 697 && id <= 1543)
        return (int)id + 433;
    return -1;
}

// Padded sizes of texts in the string section.
static inline uint32_t MdlPaddedText(size_t length) { return (uint32_t)((length + 8) & ~(size_t)7); }
static inline uint32_t MdlPaddedWide(size_t length) { return (uint32_t)((2 * length + 9) & ~(size_t)7); }

struct MdlCompileState;
uint32_t MdlSizeItems(MdlCompileState *st);
uint32_t MdlSizeRules(MdlCompileState *st);
uint32_t MdlSizeStrings(MdlCompileState *st);
// Writes the three sections behind the header and the header; frees the compile state.
void MdlSerialize(uint8_t *target, MdlCompileState *st);
// Builds a stored (not yet relocated) image from a compile state; frees the state. Null when
// the block cannot be allocated.
uint8_t *MdlBuildImage(MdlCompileState *st);
// Turns the offsets and links of a stored image into addresses, in place. Every offset, link,
// count and text is checked against the image's size first: an image that fails any check
// (a corrupt cache file) gives null and must be freed by the caller.
CompiledModel *MdlRelocate(uint8_t *image);

// The node of an item on an image (its slot, else the first on the chain), or null.
ItemNode *MdlLookupOnImage(uint32_t id, const ModelHeader *image);
// A node's model default: the default option's ID, the Boolean's or number's value, the text's
// first character; 0 for no node.
int32_t MdlNodeDefault(const ItemNode *n);
// Model default of an item read on an image or on the header under construction.
int32_t MdlGetImageDefault(uint32_t id, const ModelHeader *image);
