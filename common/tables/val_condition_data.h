// The conditional value table of this model's commands (written by tools/gen_condition_table.py).
#pragma once
#include <stdint.h>

// A link tests whether the raw value of its item (low 16 bits) equals its value. Flags: 0 ORed
// with the following links of its group, 2 ANDed with the next link, any other value closes a
// group (groups are ANDed).
struct ConditionLink {
    const ConditionLink *next;
    uint32_t flags;
    uint32_t item;
    int32_t value;
};

// Value flags: 0x1 a keep value (leaves the item as it is); 0x10 and 0x100 are the command
// engine's.
#define VAL_KEEP_VALUE 0x1u

struct ConditionValue {
    uint64_t flags;
    int64_t driverValue;
    const char *pjlText;
    const char *name;
    const ConditionLink *setChain;    // items that take a value together with this one
    const ConditionLink *conditions;  // the options the value needs
    uint64_t reserved;
};

struct ConditionValueList {
    uint64_t count;
    const ConditionValue *rows;
};

// Kind mask: 1 answers allowed-value questions, 2 only while the gate chain holds, 4 device
// options. Test bit 3 (8) asks for a trial of each candidate on the settings.
#define VAL_KIND_VALUES 1u
#define VAL_KIND_GATED 2u
#define VAL_TEST_TRIAL 8u

struct ConditionEntry {
    uint64_t item;
    uint64_t nodeSelector;
    uint64_t testBits;
    uint64_t kindMask;
    uint64_t valueType;               // 1 list, 8 number, 16 string
    const char *keyword;
    const ConditionLink *sideList;    // items set together with the command
    const ConditionValueList *values;
    const ConditionLink *gate;
};

struct ConditionTable {
    uint64_t count;
    const ConditionEntry *rows;
};

extern const ConditionTable g_conditionTable;
