// The model description compiler: reading the data file, statements, keyword handlers.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "mdl_image.h"

// ---- character classes ------------------------------------------------------

#define MDL_CC_DELIM   0x01
#define MDL_CC_KEYWORD 0x02
#define MDL_CC_OPTION  0x04
#define MDL_CC_BLANK   0x10
#define MDL_CC_EOL     0x20
#define MDL_CC_HEX     0x40
#define MDL_CC_DIGIT   0x80

extern const uint8_t g_mdlCharClass[256];
static inline int MdlIsClass(uint8_t c, uint8_t cls) { return (g_mdlCharClass[c] & cls) != 0; }

int MdlIsDigits(const char *text);
int MdlIsAlnum(const char *text);

// ---- reading ------------------------------------------------------------------

// Result codes of the reading functions.
#define MDL_READ_OK     0
#define MDL_READ_EOF    1
#define MDL_READ_SYNTAX 3
#define MDL_READ_NOMEM  4

struct MdlReader {
    const uint8_t *view;
    uint32_t pos;
    uint32_t left;
};

struct MdlTokenBuffer {
    uint32_t capacity;
    uint32_t length;                   // the handlers' read cursor while they scan a value
    uint8_t *bytes;
};

struct MdlStatement {
    MdlTokenBuffer keyword, option, translation, value;
    uint8_t leadByte[256];             // double-byte lead bytes of the system code page
};

wchar_t *MdlGetDataFilePath(HANDLE printer);
// The whole file, read-only, until MdlUnmapFile. 0 when it cannot be opened, sized or read.
int MdlMapFile(const wchar_t *path, const uint8_t **view, uint32_t *size);
void MdlUnmapFile(const uint8_t *view);
MdlReader *MdlOpenReader(const wchar_t *path);
int MdlReadByte(MdlReader *reader, uint8_t *byte);
void MdlCloseReader(MdlReader *reader);
MdlStatement *MdlNewStatement(void);
void MdlFreeStatement(MdlStatement *st);
int MdlReadStatement(MdlStatement *st, MdlReader *reader);
// Version text of the file's first FileVersion statement (at most 14 characters). 1 when found;
// 0 when the file cannot be read or has none (the buffer is then left as it was).
int MdlReadFileVersion(const wchar_t *path, wchar_t version[15]);

// ---- value scanning ---------------------------------------------------------------

const char *MdlNextWord(MdlTokenBuffer *buf, uint8_t *stop);
int MdlNextNumber(MdlTokenBuffer *buf, uint8_t *stop, int32_t *value);
int MdlSkipPast(MdlTokenBuffer *buf, uint8_t byte);
int32_t MdlParseInt(const char *text, int *used);
int32_t MdlParseLooseNumber(const char *text);
int MdlHexDigitValue(uint8_t byte);

struct MdlEnumRow {
    const char *name;
    int32_t value;
};
int32_t MdlEnumLookup(const MdlEnumRow *table, const char *name);

// Decoded quoted strings: the returned text lives in the compile state's arena.
struct MdlCompileState;
char *MdlCopyQuotedString(MdlCompileState *cs, MdlTokenBuffer *buf, uint8_t *stop);
wchar_t *MdlCopyQuotedStringWide(MdlCompileState *cs, MdlTokenBuffer *buf, uint8_t *stop);

// ---- names of the static model tables ----------------------------------------------

// The lookups the compiler resolves names with; a table of functions so that a test can hand
// the compiler a small name table of its own.
struct MdlNameTables {
    // Item or rule key: item ID (0 for a rule name) and model keyword ID. 1 when found.
    int (*findItem)(const char *name, uint16_t *itemId, uint16_t *keywordId);
    int (*findOption)(const char *name, uint16_t *optionId);
    uint16_t (*findPage)(const char *name);
    uint16_t (*findControl)(uint16_t keywordId);
    uint16_t (*findMessage)(const char *name);
};
const MdlNameTables *MdlGetNameTables(void);
// Replaces the lookups (null restores the driver's own); returns the previous table.
const MdlNameTables *MdlSetNameTables(const MdlNameTables *tables);

// ---- compile state ------------------------------------------------------------------

struct MdlArenaBlock;

struct MdlCommandString {
    MdlCommandString *next;
    int32_t number;
    uint32_t length;                   // with the NUL
    char *text;
    uint32_t imageOffset;
};

struct MdlJudgeRecord {
    MdlJudgeRecord *next;
    int32_t number;
    uint32_t byteLength;               // 4 per cell, the end cell included
    RuleCell *cells;
    uint64_t imageLink;
};

// Statement of Item, Action, Transact, AlertAction or Alert: its entries chained through
// their first field.
struct MdlRuleStatement {
    MdlRuleStatement *next;
    int32_t number;
    uint32_t count;
    void *first;
    void *last;
    uint64_t imageLink;
};

struct MdlRuleSetEntry {
    MdlRuleSetEntry *next;
    RuleSet record;                    // references where the image has links
    uint32_t imageOffset;
};

// Rule statement kinds, in the order of the name lists.
enum MdlRuleKind { MDL_RK_JUDGE, MDL_RK_ITEM, MDL_RK_ACTION, MDL_RK_TRANSACT, MDL_RK_ALERTACTION,
                   MDL_RK_ALERT, MDL_RK_COUNT };

struct MdlNameEntry {
    MdlNameEntry *next;
    int32_t number;
    char name[1];
};

struct MdlCompileState {
    ModelHeader *header;               // the header under construction
    char *openItem;
    uint16_t openKeyword;
    uint16_t openVariant;
    uint32_t keywordMemory;
    MdlCommandString *strings, *stringsLast;
    MdlJudgeRecord *judges, *judgesLast;
    MdlRuleStatement *rules[MDL_RK_COUNT], *rulesLast[MDL_RK_COUNT]; // [MDL_RK_JUDGE] unused
    MdlRuleSetEntry *ruleSets, *ruleSetsLast;
    MdlNameEntry *names[MDL_RK_COUNT], *namesLast[MDL_RK_COUNT];
    const MdlNameTables *lookup;
    MdlArenaBlock *arena;
    int outOfMemory;
};

MdlCompileState *MdlNewCompileState(void);
void MdlFreeCompileState(MdlCompileState *st);
void *MdlArenaAlloc(MdlCompileState *st, size_t size);
char *MdlArenaString(MdlCompileState *st, const char *text);

int MdlDispatchStatement(MdlCompileState *cs, MdlStatement *st);
MdlCompileState *MdlCompile(const wchar_t *path);
OptionRecord *MdlFindOptionRecord(uint16_t optionId, OptionRecord *list);
ItemNode *MdlFindNode(MdlCompileState *cs, uint16_t keywordId, int withVariant, uint16_t variant);

// Keyword handlers: 1 when the statement was taken.
typedef int (*MdlKeywordHandler)(MdlCompileState *cs, MdlStatement *st);
int MdlKwJudge(MdlCompileState *cs, MdlStatement *st);
int MdlKwItem(MdlCompileState *cs, MdlStatement *st);
int MdlKwAction(MdlCompileState *cs, MdlStatement *st);
int MdlKwTransact(MdlCompileState *cs, MdlStatement *st);
int MdlKwAlertAction(MdlCompileState *cs, MdlStatement *st);
int MdlKwAlert(MdlCompileState *cs, MdlStatement *st);
int MdlKwExclusive(MdlCompileState *cs, MdlStatement *st);
int MdlKwCommandString(MdlCompileState *cs, MdlStatement *st);
int MdlKwCommandGroup(MdlCompileState *cs, MdlStatement *st);
int MdlKwDeviceFonts(MdlCompileState *cs, MdlStatement *st);
int MdlKwFontCartridge(MdlCompileState *cs, MdlStatement *st);
int MdlKwTTFS(MdlCompileState *cs, MdlStatement *st);
int MdlKwUIResDLLName(MdlCompileState *cs, MdlStatement *st);
int MdlKwExcDepDLLName(MdlCompileState *cs, MdlStatement *st);

// Rules.
void MdlResetRuleNames(MdlCompileState *cs);
int32_t MdlParseReference(const char *text);
RuleCell *MdlCompileExpression(MdlCompileState *cs, MdlTokenBuffer *value, uint32_t *cellCount);
int MdlCheckExpression(const RuleCell *cells);
int32_t MdlFindRuleName(MdlCompileState *cs, int kind, const char *name);

// Commands and fonts.
CommandGroupList *MdlParseCommandGroup(MdlCompileState *cs, MdlTokenBuffer *value, int hasCondition);
FontEntry **MdlParseFontIdList(MdlCompileState *cs, MdlTokenBuffer *value, int32_t *count);
