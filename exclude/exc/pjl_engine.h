// The PJL command engine of the command constraint API: the exclusive state of a printer, the
// lookup and application of SET commands through the model's PJL command table, the text they
// are read from and written to, and the questions about their values.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "val_conditions.h"

struct DriverContext;
struct ItemNode;

#define PJL_ITEM_COUNT 724          // items 1-722 of the driver, 723 punch-hole and 724 booklet kind
#define PJL_ITEM_PUNCH_KIND 723
#define PJL_ITEM_BOOKLET_KIND 724
#define PJL_FIELD 272               // keyword and value fields, with their NUL

// Special bits of a command.
#define PJL_SPECIAL_VALUE_ROWS 0x1u
#define PJL_SPECIAL_NODE 0x2u
#define PJL_SPECIAL_TRIAL 0x8u
#define PJL_SPECIAL_MAPPED 0x10000u
#define PJL_MAP_FORCEFEED 0x10100u
#define PJL_MAP_PUNCH 0x10200u
#define PJL_MAP_PUNCHHOLE 0x10400u
#define PJL_MAP_BINDING 0x10800u
#define PJL_MAP_BOOKLET 0x11000u
// Kinds.
#define PJL_KIND_JOB 1u
#define PJL_KIND_OPTION 2u
#define PJL_KIND_VALUE 4u
// Value row flags beyond VAL_KEEP_VALUE.
#define PJL_ROW_CONDITIONAL 0x10u
#define PJL_ROW_NEVER 0x100u
// Results of an application.
#define PJL_APPLIED_PUNCHHOLE 2
#define PJL_APPLIED_PUNCH 3

struct SettingsBlock;

struct ExcExclusive {
    DriverContext *context;
    HANDLE printer;
    int32_t itemCount;
    uint8_t *itemFlags;             // 1 when item (index id - 1) has a recorded value
    int32_t *values;                // recorded raw values
    int32_t baseLength;             // with its NUL; 0 without a command base
    char *base;
    int32_t changeLength;
    char *change;
    SettingsBlock *opened;          // the settings the context read when it was opened
};

// ---- text buffer -------------------------------------------------------------------------------
struct PjlTextBuffer {
    int32_t capacity;
    int32_t length;
    char *data;
};
int PjlBufferInit(PjlTextBuffer *b);
int PjlBufferReserve(PjlTextBuffer *b, int32_t n);
int PjlBufferAppend(PjlTextBuffer *b, const char *text);
int PjlBufferPutChar(PjlTextBuffer *b, char c);
void PjlBufferFree(PjlTextBuffer *b);

// ---- lookup and application -----------------------------------------------------------------------
const ConditionEntry *PjlFindCommandByName(ExcExclusive *exc, const char *keyword, uint64_t kindMask);
const ConditionEntry *PjlFindCommandByItem(uint32_t item, uint64_t kindMask, DriverContext *ctx);
uint32_t PjlAliasItem(uint32_t item);
const ConditionValue *PjlFindValueRow(DriverContext *ctx, const ConditionEntry *entry, const char *keyword,
                                      const char *text);
const ConditionValue *PjlFindSatisfiedValue(DriverContext *ctx, const ConditionEntry *entry);
ItemNode *PjlFindItemNode(DriverContext *ctx, uint32_t item, uint32_t variant);
int PjlIsCommandApplicable(ExcExclusive *exc, const ConditionEntry *entry);
int PjlCheckRequiredItems(ExcExclusive *exc);
int PjlIsRecorded(const ExcExclusive *exc, uint32_t item);
int32_t PjlRecorded(const ExcExclusive *exc, uint32_t item);
int PjlRecordItem(ExcExclusive *exc, uint32_t item, int32_t value);
int PjlIsItemChanged(ExcExclusive *exc, uint32_t item, int32_t value);
void PjlSetItem(ExcExclusive *exc, uint32_t item, int32_t value, int mode);
void PjlReevaluateItem(DriverContext *ctx, uint32_t item);
int PjlRefreshRecordedValues(ExcExclusive *exc, int derivePunch);
int PjlApplyCommand(ExcExclusive *exc, const ConditionEntry *entry, const char *keyword, const char *text,
                    int mode);
int32_t PjlPunchTypeOfKind(ExcExclusive *exc, int32_t type);
int32_t PjlPunchKindOfType(ExcExclusive *exc, int32_t type);
int32_t PjlBindingOfKind(ExcExclusive *exc, int32_t type);
void PjlDerivePunchKind(ExcExclusive *exc);
void PjlDeriveBookletKind(ExcExclusive *exc);
void PjlFixPunch(ExcExclusive *exc);
// The raw output resolution for a node whose item counts in dots at that resolution (its
// record's tag is 2; the device speaks 1200-dpi units), 0 when it is unusable; -1 for every
// other node.
int64_t PjlNodeOutputDpi(DriverContext *ctx, const ItemNode *node);
// A value text through the node (list option name, Boolean true text, scaled number, text) or
// through the command's rows; 0 for a text that gives no value. Numbers outside the 32-bit
// range or with a zero scale factor give 0 and *ok 0.
int64_t PjlNodeTextToValue(DriverContext *ctx, const ItemNode *node, uint64_t valueType, const char *text,
                           int *ok);
int64_t PjlTextToValue(DriverContext *ctx, const ConditionEntry *entry, const char *text, int *ok);

// ---- text -----------------------------------------------------------------------------------
// Copies a token of at most PJL_FIELD - 1 bytes; null when it is longer.
const char *PjlCopyToken(char *destination, const char *source);
int32_t PjlParseSetLine(const char *text, char *keyword, char *value);
void PjlFindValueInText(const char *text, const char *keyword, char *value);
int PjlWriteSetLine(PjlTextBuffer *b, const char *keyword, const char *value);
int PjlRegenerate(PjlTextBuffer *b, ExcExclusive *exc);
int32_t PjlNodeValueToText(DriverContext *ctx, const ItemNode *node, int64_t value, uint64_t valueType,
                           int32_t size, char *destination);
int32_t PjlValueToText(DriverContext *ctx, const ConditionEntry *entry, int64_t value, int32_t size,
                       char *destination, ExcExclusive *exc);
int PjlForceFeedHolds(ExcExclusive *exc, int choice);
int PjlForceFeedLine(PjlTextBuffer *b, ExcExclusive *exc, const char *callerLine, int append);
void PjlDiffAgainstBase(PjlTextBuffer *b, const char *base, const char *regenerated, const char *callerLine);
void PjlRewriteBase(PjlTextBuffer *b, ExcExclusive *exc, const char *base, const char *regenerated,
                    const char *callerLine);
int PjlComposeChanges(ExcExclusive *exc, const char *callerLine, int applied);

// ---- queries ------------------------------------------------------------------------------
int PjlIsValueOffered(DriverContext *ctx, const ConditionEntry *entry, const ConditionValue *row);
int PjlTryValue(ExcExclusive *exc, const ConditionEntry *entry, const ConditionValue *row, int64_t value,
                const char *text);
int64_t PjlTrialClampNumber(DriverContext *ctx, const ConditionEntry *entry, int64_t value);
int PjlListEnumValues(ExcExclusive *exc, const ConditionEntry *entry, const char *keyword, int allowedOnly,
                      PjlTextBuffer *b);
int PjlListBoolValues(ExcExclusive *exc, const ConditionEntry *entry, const char *keyword, int allowedOnly,
                      PjlTextBuffer *b);
int PjlListNumberRange(ExcExclusive *exc, const ConditionEntry *entry, int allowedOnly, PjlTextBuffer *b);
int PjlGetValueText(DriverContext *ctx, const ConditionEntry *entry, int32_t size, char *destination,
                    int32_t *sizeOut);
int PjlBuildWatermarkList(PjlTextBuffer *b, DriverContext *ctx, int kind);
