// Numbers of the feature modules' events, the parameter records the modules of this library
// read, and the pages and controls they act on.
#pragma once
#include <windows.h>
#include <stdint.h>

#define UCF_EVENT_CREATE 1
#define UCF_EVENT_DESTROY 2
#define UCF_EVENT_CONTROL_STATE 3
#define UCF_EVENT_SKIP_ITEM_SAVE 4
#define UCF_EVENT_SKIP_ITEM_LOAD 5
#define UCF_EVENT_SKIP_ITEM_FILE 6
#define UCF_EVENT_TRAY_FLAG 8
#define UCF_EVENT_CHAPTER_TRAY_SET 9
#define UCF_EVENT_CHAPTER_TRAY_RESET 10
#define UCF_EVENT_VALIDATE_CHAPTERS 11
#define UCF_EVENT_LOAD_CHAPTERS_ONCE 12
#define UCF_EVENT_APPLY_CHAPTERS 13
#define UCF_EVENT_PRINTER_DATA_READ 18
#define UCF_EVENT_PRINTER_DATA_WRITTEN 23
#define UCF_EVENT_SETTINGS_FILE_DONE 24
#define UCF_EVENT_DIALOG_END 25
#define UCF_EVENT_SNAPSHOT_PUSH 26
#define UCF_EVENT_SNAPSHOT_POP 27
#define UCF_EVENT_LOCK_PRESETS 59
#define UCF_EVENT_LOCK_QUALITY_SETS 60
#define UCF_EVENT_LOCK_STAMPS_WRITE 61
#define UCF_EVENT_LOCK_STAMPS_CLEAR 62
#define UCF_EVENT_EXPORT_PRESET_FILE 63
#define UCF_EVENT_EXPORT_QUALITY_FILE 64

// Event 3: a control's hidden or greyed state is recomputed. A module that answers sets the
// control's greyed bits itself.
struct UcfControlStateEvent {
    void *control;             // ControlDescriptor
    void *page;                // PageDescriptor
    int64_t answer;
};
// Event 25: a modal dialog of the page procedure ended with a command (IDOK, IDCANCEL).
struct UcfDialogEndEvent {
    void *page;                // PageDescriptor (its first field is the page ID)
    void *control;
    int64_t command;
};

// Pages the modules act on.
#define UCF_PAGE_PRESET_TAB 1001
#define UCF_PAGE_PRESET_MAINTENANCE 1007
#define UCF_PAGE_STATUS_DIALOG 1020
#define UCF_PAGE_COVER_DIALOG 1030
#define UCF_PAGE_MARK_DIALOG 1031
#define UCF_PAGE_COVER_MARK_TAB 1042
#define UCF_PAGE_BACK_COVER_DIALOG 1043
#define UCF_PAGE_CHAPTER_DIALOG 1044
#define UCF_PAGE_LIMITATION_DIALOG 4031
#define UCF_PAGE_LIMITATION_STATUS 4032
#define UCF_PAGE_REVERSE_COVER_DIALOG 4014

// Greyed state of a control: bits 2-3 of its state word.
#define UCF_STATE_GREY_MASK 0xCu
#define UCF_STATE_GREYED 0x4u
