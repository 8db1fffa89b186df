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
