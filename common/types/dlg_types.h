// Page and control descriptors of the static page table; each context owns a copy.
#pragma once
#include <windows.h>
#include <stdint.h>

struct ItemNode;
struct ItemRecord;

// A control of a page: binds a dialog item of the page's template to a model keyword, and
// through it to an item and its compiled node. The run-time fields are per context.
struct ControlDescriptor {
    int16_t keywordId;         // model keyword of the control (its item, 0 = none)
    uint16_t controlId;        // dialog item ID in the page's template
    int16_t controlType;       // key into the control-type table
    uint16_t aliasId;          // run time: controlId when zero
    uint16_t helpId;
    uint16_t tooltipId;        // string ID of the hover tooltip
    uint16_t explanationId;    // string ID shown by the information icon
    int16_t relatedId;         // a related control, keyword or page; the type handler's to use
    int16_t builtInFunc;       // run when a new value of this control is accepted
    ItemNode *node;            // run time: compiled node of the keyword
    ItemRecord *item;          // run time: the item record of the keyword
    WNDPROC savedWndProc;      // run time: window procedure before subclassing
    void *typeData;            // first 16-bit word is the block's kind
    uint32_t flags;
    uint16_t state;            // bits 0-1 removal (1 = hidden and inert), bits 2-3 greyed
    uint32_t lockFlags;
    uint32_t lockKind;         // string ID shown while the control is locked
    HWND window;               // run time
    uint16_t lockItem;         // item whose non-zero raw value locks the control
};

// Type data kind 5 of a step button: the controls it steps, each by its own step.
#define CTL_DATA_STEP_LIST 5
struct CtlStepEntry {
    uint16_t controlId;
    int16_t step;
    uint32_t unused;
};
struct CtlDataStepList {
    uint16_t kind;
    uint16_t count;
    const CtlStepEntry *entries;
};

// Type data kind 3 of a scroll bar: its steps and track picture. The steps count only when
// the bitmap ID is non-zero.
#define CTL_DATA_ARROWS 3
struct CtlDataArrows {
    uint16_t kind;
    int16_t lineStep;
    int16_t pageStep;
    uint16_t trackBitmap;
};

// Type data kind 4: on a list, the refusal of the options whose hidden rule holds; on an edit,
// its text is written by its page's module, not from its item.
#define CTL_DATA_REFUSAL 4
struct CtlDataRefusal {
    uint16_t kind;
    uint16_t unused;
    uint32_t refuse;
    uint16_t picture;          // drawn beside the entries whose hidden rule holds
};

// Type data kind 8 of the settings preview once the attribute wiring has made its keywords
// items: the watermark items it draws (0 = absent), in the order of the CTL_WM_ indexes.
#define CTL_DATA_WATERMARK 8
enum CtlWatermarkRef {
    CTL_WM_TEXT, CTL_WM_FONT_NAME, CTL_WM_FONT_STYLE, CTL_WM_EFFECT, CTL_WM_COLOUR, CTL_WM_DENSITY,
    CTL_WM_ANGLE, CTL_WM_FONT_POINT, CTL_WM_IMAGE, CTL_WM_IMAGE_SCALE, CTL_WM_POSITION, CTL_WM_TILE,
    CTL_WM_OPAQUE, CTL_WM_PAGE, CTL_WM_REF_COUNT
};
struct CtlDataWatermark {
    uint16_t kind;
    uint16_t items[CTL_WM_REF_COUNT];
};

struct PageDescriptor {
    uint16_t pageId;           // also the template's resource ID
    int16_t gateKeywordId;     // the page's own keyword: 379 + its position in the table
    uint32_t flags;            // PAGE_ bits below, low 16 bits in use
    const char *templateName;  // keyword name of the page
    uint32_t helpId;
    ControlDescriptor *controls;
    uint16_t controlCount;
    HWND window;               // run time
    uint32_t modalOpen;        // run time: 1 while the page runs as a modal dialog
};

#define PAGE_DOCUMENT_TAB 0x1u
#define PAGE_DEVICE_TAB   0x2u
#define PAGE_DIALOG       0x4u
#define PAGE_ADVANCED     0x8u
#define PAGE_NESTED_SHEET 0x10u
#define PAGE_OWN_SHEET    0x20u
// Any of these makes a page a file-dialog page (0x4000 does not count on its own).
#define PAGE_FILE_DIALOG_MASK 0xBF00u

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
