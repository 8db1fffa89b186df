// Name tables of the model data: item and rule keys, option names, resource names, messages.
#pragma once
#include <stdint.h>
#include <wchar.h>
#include <windows.h>

struct DriverContext;
struct PageDescriptor;
struct ControlDescriptor;

// Item and rule keys ("NPD_...") and dialog resource names; item 0 for names that are no item.
struct ItemNameEntry {
    int16_t itemId;
    uint16_t keywordId;
    const char *name;
};

// Option names of items (item mark 1) and resource names (item mark 0).
struct OptionNameEntry {
    uint16_t itemId;
    uint16_t keywordId;
    uint16_t optionId;
    uint64_t itemMark;
    const char *name;
    int32_t value;
};

// Message rows: caption string 0 means the printer name.
struct MessageRow {
    int16_t key;
    uint16_t textId;
    uint16_t captionId;
    const char *name;
};

// The template's tables (NameTable views of them live in the template context).
const ItemNameEntry *ItmGetKeyNames(uint32_t *count);
const OptionNameEntry *ItmGetValueNames(uint32_t *count);
const OptionNameEntry *ItmGetResourceNames(uint32_t *count);
const MessageRow *ItmGetMessageRows(uint32_t *count);

const ItemNameEntry *ItmFindNameEntry(const char *name);
const ItemNameEntry *ItmFindNameEntryByKeyword(uint16_t keywordId);
const OptionNameEntry *ItmFindOptionEntry(uint16_t itemId, uint16_t optionId);
const OptionNameEntry *ItmFindOptionEntryByName(const char *name);

// Pages, controls and messages (a null context means the template where noted).
PageDescriptor *ItmFindPage(DriverContext *ctx, uint16_t pageId);
PageDescriptor *ItmFindPageByWindow(DriverContext *ctx, HWND window);
const PageDescriptor *ItmFindPageByName(DriverContext *ctx, const char *templateName);
ControlDescriptor *ItmGetPageControl(const PageDescriptor *page, uint32_t i);
ControlDescriptor *ItmFindControl(DriverContext *ctx, const PageDescriptor *page, uint16_t controlId);
ControlDescriptor *ItmFindControlByWindow(DriverContext *ctx, const PageDescriptor *page, HWND window);
ControlDescriptor *ItmFindControlByKeyword(DriverContext *ctx, const PageDescriptor *page,
                                           int16_t keywordId);
ControlDescriptor *ItmFindControlByItemName(DriverContext *ctx, const PageDescriptor *page,
                                            const char *itemName);
uint32_t ItmGetMessageCount(DriverContext *ctx);
const MessageRow *ItmGetMessageAt(DriverContext *ctx, uint32_t i);
const MessageRow *ItmFindMessage(DriverContext *ctx, int16_t key);
const MessageRow *ItmFindMessageByName(DriverContext *ctx, const char *name);

// The template's name tables.
struct NameTable;
extern const NameTable g_keyNameTable;
extern const NameTable g_valueNameTable;
extern const NameTable g_resourceNameTable;
extern const NameTable g_messageTable;
