// Page and control descriptors of the static page table; each context owns a copy.
#pragma once
#include <windows.h>
#include <stdint.h>

struct ItemNode;

struct ControlDescriptor {
    int16_t keywordId;         // model keyword of the edited item
    uint16_t controlId;
    int16_t controlType;
    ItemNode *node;            // run time
    HWND window;               // run time
    void *typeData;            // first 16-bit word is the block's kind
    uint32_t flags;
    uint32_t lockKind;
    uint32_t lockFlags;
    uint16_t state;            // bits 0-1 disabled, bits 2-3 greyed
    uint16_t lockItem;         // item whose nonzero raw value locks the control; 0 none
};

struct PageDescriptor {
    uint16_t pageId;
    int16_t gateKeywordId;
    uint32_t flags;
    const char *templateName;
    uint32_t helpId;
    ControlDescriptor *controls;
    uint16_t controlCount;
    HWND window;               // run time
};

struct PageTable {
    uint16_t count;
    PageDescriptor *pages;
};

// The static page table: pages with their control lists.
struct PageTemplateTable {
    uint16_t count;
    const PageDescriptor *pages;
};
extern const PageTemplateTable g_pageTemplate;
