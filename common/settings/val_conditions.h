// Conditional value lists: the PJL command table of this model (every value an item may take,
// its PJL word, the options it needs and the items set with it), and the values it allows now.
#pragma once
#include <stdint.h>
#include "val_condition_data.h"

struct DriverContext;


// An item an administrator may lock to one value, its lock bit and the item holding the value.
struct LockValueRow {
    uint16_t item;
    uint16_t lockBit;
    uint16_t lockedValueItem;
    uint16_t pad;
};

const ConditionTable *ValGetConditionTable(DriverContext *ctx);
uint32_t ValGetConditionTableCount(DriverContext *ctx);
// Row count of a value list of the table (0 for a null or unknown list).
uint64_t ValGetValueListLength(const ConditionValueList *list);
const LockValueRow *ValGetLockValueTable(void);
uint32_t ValGetLockValueCount(void);

const ConditionEntry *ValFindConditionEntry(DriverContext *ctx, uint16_t item, uint64_t kindMask);
// 0 when no value is allowed or the values were copied; 1 when values are allowed but the
// destination is null or too small (the number still goes to the out count); -1 without memory.
int ValListAllowedValues(DriverContext *ctx, uint16_t item, uint32_t capacity, int32_t *dest,
                         uint32_t *outCount, int excludeKeep);
int ValGetAllowedValues(DriverContext *ctx, uint16_t item, uint32_t capacity, int32_t *dest,
                        uint32_t *outCount);
// 1 when the item has at least one allowed value that is not a keep value.
int ValHasAllowedValueList(DriverContext *ctx, uint16_t item);
int ValIsCandidateAllowed(DriverContext *ctx, const ConditionEntry *row, const ConditionValue *value);
int ValConditionsHold(DriverContext *ctx, const ConditionLink *chain);
// The same walk with the installed-option items read through the device mode's option items.
int ValConditionsHoldMapped(DriverContext *ctx, const ConditionLink *chain);
// Tries the value on the settings and answers whether the items it sets keep their values once
// resolution, geometry and actions are re-derived; every area it changed is restored.
int ValTrialTest(DriverContext *ctx, const ConditionEntry *row, const ConditionValue *value);
int ValReresolveAfterTrial(DriverContext *ctx);

// The option values (16 bits each) of a PickOne item that its rules leave enabled; the number
// of them, or -1 without a node, for another type, without options, for an option missing from
// the option tables, or when none is enabled. dest may be null to count.
int32_t ValListEnabledOptionValues(DriverContext *ctx, uint16_t *dest, uint16_t item);
int32_t ValListAllowedOutputTrays(DriverContext *ctx, uint16_t *dest);
