// Item table types: the static item dictionary and the per-context table cloned from it.
#pragma once
#include <windows.h>
#include <stdint.h>

// One row of an item's value table: stored value and logical value (0 ends a half).
struct ItemValuePair {
    uint32_t raw;
    uint16_t logical;
};

// Static dictionary row, sorted by ascending ID.
struct ItemTemplateRecord {
    uint64_t id;
    uint64_t keywordId;
    uint32_t storage;          // size | type << 24 | area << 30
    uint64_t offset;
    uint64_t storeKind;
    const wchar_t *section;
    const wchar_t *keyName;
    const ItemValuePair *values;
    uint64_t tag;
    uint64_t marks;
    const wchar_t *name;
};

struct ItemInfo {
    const ItemValuePair *values;
    const wchar_t *name;
};

// Per-context record; the first seven fields are copied from the dictionary.
struct ItemRecord {
    uint64_t id;
    uint64_t keywordId;
    uint32_t storage;
    uint64_t offset;
    uint64_t storeKind;
    const wchar_t *section;
    const wchar_t *keyName;
    uint64_t tag;
    uint64_t marks;            // five two-bit fields in bits 0-9
    ItemInfo *info;
    uint64_t attributes;
};

struct ItemTable {
    uint16_t count;
    ItemRecord *records;
};

// The template context's view of the dictionary.
struct ItemTemplateTable {
    uint16_t count;
    const ItemTemplateRecord *records;
};

// Marks kept when a record is cloned from the dictionary.
#define ITM_MARKS_CLONED 0x3FFu

// The static item dictionary of this model.
extern const ItemTemplateTable g_itemDictionary;

// ---- storage word -------------------------------------------------------------

#define ITM_STORAGE(type, size, area) \
    ((uint32_t)(size) | ((uint32_t)(type) << 24) | ((uint32_t)(area) << 30))
#define ITM_SIZE(storage) ((uint32_t)(storage) & 0xFFFFu)
#define ITM_TYPE(storage) (((uint32_t)(storage) >> 24) & 0x3Fu)
#define ITM_AREA(storage) ((uint32_t)(storage) >> 30)

// Value types of the storage word.
enum ItmValueType {
    ITM_T_S8 = 1, ITM_T_S16 = 2, ITM_T_S32 = 3, ITM_T_U8 = 4, ITM_T_U16 = 5, ITM_T_U32 = 6,
    ITM_T_TEXT8 = 7, ITM_T_WTEXT = 8, ITM_T_RAWTEXT = 9, ITM_T_TEXT8B = 10, ITM_T_WTEXTB = 11,
    ITM_T_RAWTEXTB = 12, ITM_T_BLOCK13 = 13, ITM_T_BLOCK14 = 14, ITM_T_BLOCK15 = 15,
    ITM_T_BIT0 = 16,           // 16-47: bit (type-16) % 8 of byte (type-16) / 8
    ITM_T_BIT_LAST = 47
};
#define ITM_IS_BIT_TYPE(t) ((t) >= 16 && (t) <= 47)
#define ITM_IS_TEXT8_TYPE(t) ((t) == 7 || (t) == 10)
#define ITM_IS_WTEXT_TYPE(t) ((t) == 8 || (t) == 11)

// ---- marks and attribute flags -----------------------------------------------------

#define ITM_MARK_A(marks) ((uint32_t)(marks) & 3u)          // changed
#define ITM_MARK_B(marks) (((uint32_t)(marks) >> 2) & 3u)   // selection marks
#define ITM_MARK_C(marks) (((uint32_t)(marks) >> 4) & 3u)
#define ITM_MARK_D(marks) (((uint32_t)(marks) >> 6) & 3u)
#define ITM_MARK_E(marks) (((uint32_t)(marks) >> 8) & 3u)
#define ITM_MARKS(a, b, c, d, e) \
    ((uint64_t)(a) | (uint64_t)(b) << 2 | (uint64_t)(c) << 4 | (uint64_t)(d) << 6 | (uint64_t)(e) << 8)
#define ITM_MARK_A_MASK 0x3ull
#define ITM_MARK_D_MASK 0xC0ull
#define ITM_MARK_D_STAMP 0x40ull        // field D = 1: taken by stamp transfers
