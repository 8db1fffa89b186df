// The PJL command engine's small tables of this model, and the PJL value texts of an item.
#pragma once
#include <stdint.h>

struct DriverContext;

struct PjlItemList {
    uint32_t count;
    const uint32_t *items;
};

struct PjlAliasPair {
    uint32_t item;
    uint32_t alias;
};

struct PjlAliasTable {
    uint32_t count;
    const PjlAliasPair *pairs;
};

// Value types of the watermark table (as the command table's) and the literal pair.
#define PJL_VALUE_LIST 1
#define PJL_VALUE_BOOL 4
#define PJL_VALUE_NUMBER 8
#define PJL_VALUE_TEXT 16
#define PJL_VALUE_LITERAL 256

// Kind key 0 text watermarks, 1 image watermarks, any of the bits 0xF0 both.
struct WatermarkCommandRow {
    int32_t kind;
    int32_t skip;        // rows skipped after this one is written (unless item 941 is on)
    int32_t valueType;
    int32_t item;        // a literal pair: index of its first text
};

struct PjlWatermarkTable {
    uint32_t count;
    const WatermarkCommandRow *rows;
};

// The items a command base must set (paper size, orientation, output paper, tray).
const PjlItemList *PjlGetRequiredItemList(void);
// Items written through another item's command (sort through COLLATE).
const PjlAliasTable *PjlGetItemAliasTable(void);
const PjlWatermarkTable *PjlGetWatermarkCommandTable(void);
// Texts of the literal pairs: 0 "WMKORDER", 1 "PAPER"; null for any other index.
const char *PjlGetWatermarkText(int32_t index);

// The PJL texts of the item's values that the rules allow now, each with a NUL and one more
// NUL at the end; needed gets the size (0 when none). 0 copied or nothing to list, 1 when the
// buffer is missing or too small, -1 without memory.
int PjlListItemValueTexts(DriverContext *ctx, uint16_t item, int32_t size, char *buffer, int32_t *needed);
