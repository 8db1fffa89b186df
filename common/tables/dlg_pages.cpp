// The static page table: every page of the interface DLL with its control list, in the
// order the sheets show them. Written by tools/gen_pages.py together with the English
// dialog templates (ui64/res/en/pages.rc); change the pages there.
#include "dlg_types.h"

// PresetTab (1001): 25 controls
static ControlDescriptor kControls1001[] = {
    {0, 2200, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_GROUP_ONE_CLICK_PRESETS
    {1036, 2001, 42, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_LIST_LIST
    {0, 2003, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_BUTTON_REGISTER
    {0, 2004, 21, 0, 0, 0, 0, 1007, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_BUTTON_MANAGE
    {0, 2201, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_GROUP_CURRENT_SETTINGS
    {0, 2202, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_STATIC_PRESET_NAME
    {1924, 2408, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_EDIT_PRESET_NAME
    {0, 2203, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_STATIC_PAPER_SIZE
    {1007, 2017, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_CHOICE_PAPER_SIZE
    {0, 2204, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_STATIC_PAPER_SOURCE
    {1012, 2007, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_CHOICE_PAPER_SOURCE
    {0, 2205, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_STATIC_PAPER_TYPE
    {1053, 2005, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_CHOICE_PAPER_TYPE
    {0, 2206, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_STATIC_ORIENTATION
    {1006, 2006, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_CHOICE_ORIENTATION
    {0, 2207, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_STATIC_2_SIDED
    {1015, 2008, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_CHOICE_2_SIDED
    {0, 2208, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_STATIC_COPIES
    {1011, 2009, 63, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_EDIT_COPIES
    {0, 2209, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_STATIC_COLOUR
    {1014, 2010, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_CHOICE_COLOUR
    {0, 2210, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_GROUP_SUMMARY
    {0, 2211, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_STATIC_TEXT
    {0, 2011, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_BUTTON_RESTORE_DEFAULTS
    {0, 2012, 21, 0, 0, 0, 0, 1025, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_BUTTON_ABOUT
};
// BasicTab (1002): 33 controls
static ControlDescriptor kControls1002[] = {
    {0, 2212, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_GROUP_PAPER
    {0, 2213, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_STATIC_DOCUMENT_SIZE
    {1007, 2017, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_CHOICE_DOCUMENT_SIZE
    {0, 2214, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_STATIC_PRINT_ON
    {0, 2018, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_CHOICE_PRINT_ON
    {0, 2215, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_STATIC_PAPER_SOURCE
    {1012, 2007, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_CHOICE_PAPER_SOURCE
    {0, 2216, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_STATIC_PAPER_TYPE
    {1053, 2019, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_CHOICE_PAPER_TYPE
    {0, 2217, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_STATIC_OUTPUT_TRAY
    {1052, 2020, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_CHOICE_OUTPUT_TRAY
    {0, 2021, 21, 0, 0, 0, 0, 1017, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_BUTTON_CUSTOM_PAPER_SIZE
    {0, 2218, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_GROUP_ORIENTATION
    {1006, 2219, 41, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_1
    {1006, 2220, 41, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_1
    {0, 2024, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_CHECK_ROTATE_BY_180_DEGREES
    {0, 2221, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_GROUP_PREVIEW
    {0, 2039, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_BMP_PREVIEW
    {0, 2222, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_GROUP_COPIES
    {0, 2223, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_STATIC_COPIES
    {1011, 2030, 63, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_EDIT_COPIES
    {0, 2224, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_STATIC_COPIES_UNIT
    {1018, 2031, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_CHECK_COLLATE
    {0, 2225, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_GROUP_LAYOUT
    {0, 2226, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_STATIC_PAGES_PER_SHEET
    {1091, 2032, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_CHOICE_PAGES_PER_SHEET
    {0, 2227, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_STATIC_2_SIDED_PRINTING
    {1015, 2033, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_CHOICE_2_SIDED_PRINTING
    {0, 2228, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_GROUP_PRESET
    {0, 2229, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_STATIC_SAVED_SETTINGS
    {1924, 2036, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_CHOICE_SAVED_SETTINGS
    {0, 2038, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_BUTTON_REGISTER_CURRENT_SETTINGS
    {0, 2037, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_BUTTON_RESTORE_DEFAULTS
};
// EditTab (1003): 30 controls
static ControlDescriptor kControls1003[] = {
    {0, 2230, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_GROUP_LAYOUT
    {0, 2231, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_STATIC_PAGES_PER_SHEET
    {1091, 2041, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_CHOICE_PAGES_PER_SHEET
    {0, 2232, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_STATIC_PAGE_ORDER
    {1092, 2042, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_CHOICE_PAGE_ORDER
    {0, 2043, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_CHECK_DRAW_FRAME_BORDER
    {1058, 2044, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_CHECK_BOOKLET
    {0, 2233, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_GROUP_SCALING
    {1086, 2234, 41, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_2
    {1086, 2235, 41, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_2
    {0, 2236, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_STATIC_ZOOM
    {1010, 2047, 63, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_EDIT_ZOOM
    {0, 2237, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_STATIC_ZOOM_UNIT
    {0, 2238, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_GROUP_MARGINS
    {0, 2048, 21, 0, 0, 0, 0, 1024, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_BUTTON_BINDING_MARGIN
    {0, 2239, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_GROUP_PREVIEW
    {0, 2039, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_BMP_PREVIEW
    {0, 2240, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_GROUP_WATERMARK
    {1059, 2050, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_CHECK_PRINT_WATERMARK
    {0, 2241, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_STATIC_WATERMARK
    {1117, 2051, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_CHOICE_WATERMARK
    {0, 2052, 21, 0, 0, 0, 0, 1022, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_BUTTON_TEXT
    {0, 2053, 21, 0, 0, 0, 0, 1023, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_BUTTON_IMAGE
    {0, 2242, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_GROUP_OVERLAY
    {3018, 2054, 21, 0, 0, 0, 0, 1037, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_BUTTON_OVERLAY
    {0, 2243, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_GROUP_PRESET
    {0, 2244, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_STATIC_SAVED_SETTINGS
    {1924, 2078, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_CHOICE_SAVED_SETTINGS
    {0, 2080, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_BUTTON_REGISTER_CURRENT_SETTINGS
    {0, 2081, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_BUTTON_RESTORE_DEFAULTS
};
// FinishTab (1004): 24 controls
static ControlDescriptor kControls1004[] = {
    {0, 2245, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_GROUP_FINISHING
    {1062, 2090, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_CHECK_STAPLE
    {0, 2246, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_STATIC_STAPLE_POSITION
    {1120, 2091, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_CHOICE_STAPLE_POSITION
    {1061, 2092, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_CHECK_PUNCH
    {0, 2247, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_STATIC_PUNCH_POSITION
    {1119, 2093, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_CHOICE_PUNCH_POSITION
    {1077, 2094, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_CHECK_FOLD
    {0, 2099, 21, 0, 0, 0, 0, 4034, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_BUTTON_FOLDING
    {0, 2248, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_GROUP_OUTPUT
    {0, 2250, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_STATIC_OUTPUT_TRAY
    {1052, 2096, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_CHOICE_OUTPUT_TRAY
    {1193, 2098, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_CHECK_ROTATE_SORTED_SETS
    {0, 2251, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_GROUP_PREVIEW
    {0, 2039, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_BMP_PREVIEW
    {0, 2252, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_GROUP_SORT
    {1018, 2253, 41, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_3
    {1018, 2254, 41, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_3
    {0, 2101, 21, 0, 0, 0, 0, 1014, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_BUTTON_SORT_OPTIONS
    {0, 2255, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_GROUP_PRESET
    {0, 2256, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_STATIC_SAVED_SETTINGS
    {1924, 2095, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_CHOICE_SAVED_SETTINGS
    {0, 2097, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_BUTTON_REGISTER_CURRENT_SETTINGS
    {0, 2103, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_BUTTON_RESTORE_DEFAULTS
};
// CoverMarkTab (1042): 24 controls
static ControlDescriptor kControls1042[] = {
    {0, 2257, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_GROUP_COVERS
    {1064, 2700, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_CHECK_FRONT_COVER
    {0, 2258, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_STATIC_COVER_SOURCE
    {1124, 2701, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_CHOICE_COVER_SOURCE
    {0, 2259, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_STATIC_PRINT_ON_COVER
    {1123, 2702, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_CHOICE_PRINT_ON_COVER
    {0, 2703, 21, 0, 0, 0, 0, 1043, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_BUTTON_BACK_COVER
    {0, 2260, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_GROUP_CHAPTERS
    {1068, 2704, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_CHECK_CHAPTER_PAGES
    {0, 2705, 21, 0, 0, 0, 0, 1044, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_BUTTON_CHAPTERS
    {0, 2261, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_GROUP_SLIP_SHEETS
    {1069, 2706, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_CHECK_SLIP_SHEETS
    {0, 2707, 21, 0, 0, 0, 0, 4014, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_BUTTON_SLIP_SHEETS
    {0, 2262, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_GROUP_MARKS
    {0, 2263, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_STATIC_MARK_PAPER
    {1121, 2708, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_CHOICE_MARK_PAPER
    {0, 2264, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_STATIC_MARK_SOURCE
    {1122, 2709, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_CHOICE_MARK_SOURCE
    {0, 2710, 21, 0, 0, 0, 0, 1031, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_BUTTON_MARKS
    {0, 2265, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_GROUP_PRESET
    {0, 2266, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_STATIC_SAVED_SETTINGS
    {1924, 2713, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_CHOICE_SAVED_SETTINGS
    {0, 2715, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_BUTTON_REGISTER_CURRENT_SETTINGS
    {0, 2716, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_BUTTON_RESTORE_DEFAULTS
};
// OthersTab (1005): 15 controls
static ControlDescriptor kControls1005[] = {
    {0, 2267, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_GROUP_JOB
    {0, 2268, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_STATIC_JOB_TYPE
    {0, 2104, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_CHOICE_JOB_TYPE
    {0, 2105, 21, 0, 0, 0, 0, 1019, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_BUTTON_DETAILS
    {1199, 2106, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_CHECK_TONER_SAVING
    {0, 2269, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_GROUP_ADVANCED
    {0, 2107, 21, 0, 0, 0, 0, 1040, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_BUTTON_PRINTER_COMMANDS
    {0, 2108, 21, 0, 0, 0, 0, 1009, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_BUTTON_FONT_SUBSTITUTION
    {0, 2270, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_GROUP_PREVIEW
    {0, 2039, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_BMP_PREVIEW
    {0, 2271, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_GROUP_PRESET
    {0, 2272, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_STATIC_SAVED_SETTINGS
    {1924, 2109, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_CHOICE_SAVED_SETTINGS
    {0, 2115, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_BUTTON_REGISTER_CURRENT_SETTINGS
    {0, 2116, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_BUTTON_RESTORE_DEFAULTS
};
// PrintQualityTab (1006): 21 controls
static ControlDescriptor kControls1006[] = {
    {0, 2273, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_GROUP_PRINT_QUALITY
    {0, 2274, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_STATIC_RESOLUTION
    {1013, 2120, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_CHOICE_RESOLUTION
    {0, 2275, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_STATIC_COLOUR_MODE
    {1014, 2121, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_CHOICE_COLOUR_MODE
    {0, 2276, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_STATIC_DITHERING
    {1136, 2122, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_CHOICE_DITHERING
    {1199, 2123, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_CHECK_TONER_SAVING
    {0, 2277, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_GROUP_GRADATION
    {1154, 2278, 41, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_4
    {1154, 2279, 41, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_4
    {1154, 2280, 41, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_4
    {0, 2281, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_GROUP_COLOUR_ADJUSTMENT
    {0, 2282, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_STATIC_QUALITY_SET
    {1178, 2130, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_CHOICE_QUALITY_SET
    {0, 2131, 21, 0, 0, 0, 0, 1021, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_BUTTON_QUALITY
    {0, 2132, 21, 0, 0, 0, 0, 1038, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_BUTTON_BALANCE
    {0, 2133, 21, 0, 0, 0, 0, 1036, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_BUTTON_COLOUR_PROFILE
    {0, 2283, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_GROUP_TEXT_AND_GRAPHICS
    {1017, 2135, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_CHECK_PRINT_TRUETYPE_AS_GRAPHICS
    {0, 2136, 21, 0, 0, 0, 0, 4024, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_BUTTON_DENSITY
};
// InitialSettingsTab (1010): 14 controls
static ControlDescriptor kControls1010[] = {
    {0, 2284, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_GROUP_UNITS_AND_DISPLAY
    {0, 2285, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_STATIC_UNITS
    {0, 2150, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_CHOICE_UNITS
    {0, 2151, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_CHECK_SHOW_TOOLTIPS
    {0, 2152, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_CHECK_SHOW_CONFLICT_MESSAGES
    {0, 2286, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_GROUP_DEFAULTS
    {0, 2153, 21, 0, 0, 0, 0, 1029, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_BUTTON_JOB_DEFAULTS
    {0, 2154, 21, 0, 0, 0, 0, 4004, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_BUTTON_FONT_SUBSTITUTION
    {0, 2287, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_GROUP_SETTINGS_FILES
    {0, 2155, 21, 0, 0, 0, 0, 4001, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_BUTTON_LOAD
    {0, 2156, 21, 0, 0, 0, 0, 4009, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_BUTTON_SAVE
    {0, 2157, 21, 0, 0, 0, 0, 4002, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_BUTTON_MANAGE_SETTINGS_FILES
    {0, 2288, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_GROUP_INFORMATION
    {0, 2158, 21, 0, 0, 0, 0, 1025, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_BUTTON_VERSION
};
// OptionConfigDialog (1011): 15 controls
static ControlDescriptor kControls1011[] = {
    {0, 2289, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_GROUP_INSTALLED_OPTIONS
    {1243, 2180, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_CHECK_DUPLEX_UNIT
    {1244, 2181, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_CHECK_PAPER_FEED_UNIT
    {0, 2290, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_STATIC_TRAY_3
    {1245, 2182, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_CHOICE_TRAY_3
    {0, 2291, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_STATIC_TRAY_4
    {1246, 2183, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_CHOICE_TRAY_4
    {1247, 2184, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_CHECK_LARGE_CAPACITY_TRAY
    {1248, 2185, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_CHECK_SIDE_TRAY
    {0, 2292, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_GROUP_OUTPUT_OPTIONS
    {1189, 2186, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_CHECK_CHANGE_OUTPUT_TRAY_WHEN_FULL
    {1190, 2187, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_CHECK_JAM_RECOVERY
    {1196, 2188, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_CHECK_ROTATE_INDEX_SHEETS
    {0, 2293, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_GROUP_DEVICE
    {0, 2189, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_BUTTON_UPDATE_FROM_PRINTER
};
// FontSubstitutionDialog (1009): 8 controls
static ControlDescriptor kControls1009[] = {
    {0, 2294, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_TTF_GROUP_SUBSTITUTION
    {0, 2295, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_TTF_STATIC_TRUETYPE_FONT
    {1017, 2296, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_TTF_CHOICE_TRUETYPE_FONT
    {0, 2297, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_TTF_STATIC_PRINTER_FONT
    {0, 2298, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_TTF_CHOICE_PRINTER_FONT
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_TTF_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_TTF_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_TTF_HELP
};
// UserCodeTab (1008): 5 controls
static ControlDescriptor kControls1008[] = {
    {0, 2299, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_CODE_GROUP_USER_CODE
    {0, 2300, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_CODE_STATIC_USER_CODE
    {1202, 2190, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_CODE_EDIT_USER_CODE
    {0, 2301, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_CODE_STATIC_TEXT
    {0, 2191, 21, 0, 0, 0, 0, 1026, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_CODE_BUTTON_CHANGE
};
// PrintPostDialog (1015): 3 controls
static ControlDescriptor kControls1015[] = {
    {0, 2302, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTPOST_GROUP_AFTER_PRINTING
    {1189, 2195, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTPOST_CHECK_NOTIFY_ME_WHEN_THE_JOB_IS_DONE
    {1190, 2196, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTPOST_CHECK_KEEP_JOBS_ON_THE_PRINTER
};
// PresetMaintenanceDialog (1007): 12 controls
static ControlDescriptor kControls1007[] = {
    {0, 2303, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MAINTENANCE_GROUP_PRESETS
    {1036, 2139, 42, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MAINTENANCE_LIST_LIST
    {0, 2304, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MAINTENANCE_STATIC_NAME
    {1924, 2145, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MAINTENANCE_EDIT_NAME
    {0, 2305, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MAINTENANCE_STATIC_COMMENT
    {1925, 2146, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MAINTENANCE_EDIT_COMMENT
    {0, 2147, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MAINTENANCE_BUTTON_DELETE
    {0, 2148, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MAINTENANCE_BUTTON_MOVE_UP
    {0, 2149, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MAINTENANCE_BUTTON_MOVE_DOWN
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_MAINTENANCE_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_MAINTENANCE_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_MAINTENANCE_HELP
};
// RotationDialog (1012): 6 controls
static ControlDescriptor kControls1012[] = {
    {0, 2306, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ROTATION_GROUP_ROTATION
    {1193, 2307, 41, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_5
    {1193, 2308, 41, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_5
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ROTATION_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ROTATION_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ROTATION_HELP
};
// UnitDialog (1013): 6 controls
static ControlDescriptor kControls1013[] = {
    {0, 2309, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_UNIT_GROUP_UNITS
    {0, 2310, 41, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_6
    {0, 2311, 41, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_6
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_UNIT_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_UNIT_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_UNIT_HELP
};
// SortDialog (1014): 7 controls
static ControlDescriptor kControls1014[] = {
    {0, 2312, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SORT_GROUP_SORT
    {1018, 2313, 41, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_7
    {1018, 2314, 41, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_7
    {1018, 2315, 41, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_7
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_SORT_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_SORT_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_SORT_HELP
};
// ActionDialog (1016): 7 controls
static ControlDescriptor kControls1016[] = {
    {0, 2316, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ACTION_GROUP_ACTION
    {0, 2317, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ACTION_STATIC_TEXT
    {0, 2318, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ACTION_STATIC_ACTION
    {0, 2319, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ACTION_CHOICE_ACTION
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ACTION_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ACTION_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ACTION_HELP
};
// FreeSizeDialog (1017): 17 controls
static ControlDescriptor kControls1017[] = {
    {0, 2320, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_GROUP_CUSTOM_SIZE
    {0, 2321, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_STATIC_NAME
    {0, 2322, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_CHOICE_NAME
    {0, 2323, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_STATIC_WIDTH
    {0, 2324, 63, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_EDIT_WIDTH
    {0, 2325, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_STATIC_WIDTH_UNIT
    {0, 2326, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_STATIC_LENGTH
    {0, 2327, 63, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_EDIT_LENGTH
    {0, 2328, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_STATIC_LENGTH_UNIT
    {0, 2329, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_STATIC_PAPER_SOURCE
    {0, 2330, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_CHOICE_PAPER_SOURCE
    {0, 2331, 41, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_8
    {0, 2332, 41, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_8
    {0, 2333, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_BUTTON_RESTORE_DEFAULTS
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_FREESIZE_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_FREESIZE_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_FREESIZE_HELP
};
// ScaleDialog (1018): 11 controls
static ControlDescriptor kControls1018[] = {
    {0, 2334, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SCALE_GROUP_ZOOM
    {0, 2335, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SCALE_STATIC_HORIZONTAL
    {1088, 2336, 63, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SCALE_EDIT_HORIZONTAL
    {0, 2337, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SCALE_STATIC_HORIZONTAL_UNIT
    {0, 2338, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SCALE_STATIC_VERTICAL
    {1089, 2339, 63, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SCALE_EDIT_VERTICAL
    {0, 2340, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SCALE_STATIC_VERTICAL_UNIT
    {1087, 2341, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SCALE_CHECK_CENTRE_ON_PAGE
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_SCALE_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_SCALE_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_SCALE_HELP
};
// PrintTypeDialog (1019): 10 controls
static ControlDescriptor kControls1019[] = {
    {0, 2342, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_GROUP_JOB
    {0, 2343, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_STATIC_USER_ID
    {0, 2344, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_EDIT_USER_ID
    {0, 2345, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_STATIC_FILE_NAME
    {0, 2346, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_EDIT_FILE_NAME
    {0, 2347, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_STATIC_PASSWORD
    {0, 2348, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_EDIT_PASSWORD
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_PRINTTYPE_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_PRINTTYPE_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_PRINTTYPE_HELP
};
// StatusDialog (1020): 6 controls
static ControlDescriptor kControls1020[] = {
    {0, 2349, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STATUS_GROUP_STATUS
    {0, 2350, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STATUS_STATIC_TEXT
    {0, 2351, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STATUS_BUTTON_UPDATE
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_STATUS_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_STATUS_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_STATUS_HELP
};
// UserQualitySheet (1021): 11 controls
static ControlDescriptor kControls1021[] = {
    {0, 2352, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_GROUP_QUALITY_SET
    {0, 2353, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_STATIC_NAME
    {0, 2354, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_EDIT_NAME
    {0, 2355, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_STATIC_MODE
    {0, 2356, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_CHOICE_MODE
    {0, 2357, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_STATIC_COLOUR_MATCHING
    {0, 2358, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_CHOICE_COLOUR_MATCHING
    {0, 2359, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_STATIC_BRIGHTNESS
    {0, 2360, 63, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_EDIT_BRIGHTNESS
    {0, 2362, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_STATIC_CONTRAST
    {0, 2363, 63, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_EDIT_CONTRAST
};
// UserBalanceSheet (1038): 9 controls
static ControlDescriptor kControls1038[] = {
    {0, 2364, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_GROUP_COLOUR_BALANCE
    {0, 2365, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_STATIC_CYAN
    {0, 2249, 63, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_EDIT_CYAN
    {0, 2366, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_STATIC_MAGENTA
    {0, 2367, 63, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_EDIT_MAGENTA
    {0, 2368, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_STATIC_YELLOW
    {0, 2369, 63, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_EDIT_YELLOW
    {0, 2370, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_STATIC_BLACK
    {0, 2371, 63, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_EDIT_BLACK
};
// UserFontSubstitutionDialog (4004): 9 controls
static ControlDescriptor kControls4004[] = {
    {0, 2372, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_TTF_GROUP_SUBSTITUTION
    {0, 2373, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_TTF_STATIC_TRUETYPE_FONT
    {0, 2374, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_TTF_CHOICE_TRUETYPE_FONT
    {0, 2375, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_TTF_STATIC_PRINTER_FONT
    {0, 2376, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_TTF_CHOICE_PRINTER_FONT
    {0, 2377, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_TTF_BUTTON_RESTORE_DEFAULTS
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USER_TTF_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USER_TTF_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USER_TTF_HELP
};
// UserOthersSheet (1029): 5 controls
static ControlDescriptor kControls1029[] = {
    {0, 2378, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_OTHERS_GROUP_DEFAULTS
    {0, 2379, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_OTHERS_STATIC_JOB_TYPE
    {0, 2380, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_OTHERS_CHOICE_JOB_TYPE
    {0, 2381, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_OTHERS_STATIC_USER_ID
    {0, 2382, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_OTHERS_EDIT_USER_ID
};
// StampTextDialog (1022): 15 controls
static ControlDescriptor kControls1022[] = {
    {0, 2383, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_GROUP_TEXT
    {0, 2039, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_BMP_PREVIEW
    {0, 2385, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_STATIC_NAME
    {3060, 2386, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_EDIT_NAME
    {0, 2387, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_STATIC_TEXT
    {0, 2388, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_EDIT_TEXT
    {0, 2389, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_STATIC_FONT
    {3058, 2390, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_CHOICE_FONT
    {0, 2391, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_STATIC_SIZE
    {0, 2392, 63, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_EDIT_SIZE
    {0, 2393, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_STATIC_SIZE_UNIT
    {0, 2394, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_BUTTON_RESTORE_DEFAULTS
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_STAMP_CHAR_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_STAMP_CHAR_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_STAMP_CHAR_HELP
};
// StampImageDialog (1023): 11 controls
static ControlDescriptor kControls1023[] = {
    {0, 2395, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_IMAGE_GROUP_IMAGE
    {0, 2039, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_IMAGE_BMP_PREVIEW
    {0, 2396, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_IMAGE_STATIC_NAME
    {3063, 2397, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_IMAGE_EDIT_NAME
    {0, 2398, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_IMAGE_STATIC_FILE
    {3062, 2399, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_IMAGE_EDIT_FILE
    {0, 2400, 21, 0, 0, 0, 0, 4003, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_IMAGE_BUTTON_BROWSE
    {0, 2401, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_IMAGE_BUTTON_RESTORE_DEFAULTS
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_STAMP_IMAGE_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_STAMP_IMAGE_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_STAMP_IMAGE_HELP
};
// MarginDialog (1024): 14 controls
static ControlDescriptor kControls1024[] = {
    {0, 2402, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_GROUP_MARGIN
    {0, 2403, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_BINDING_EDGE
    {0, 2404, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_CHOICE_BINDING_EDGE
    {0, 2405, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_FRONT
    {0, 2406, 63, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_EDIT_FRONT
    {0, 2407, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_FRONT_UNIT
    {0, 2409, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_BACK
    {0, 2410, 63, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_EDIT_BACK
    {0, 2411, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_BACK_UNIT
    {0, 2412, 21, 0, 0, 0, 0, 1013, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_BUTTON_UNITS
    {0, 2413, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_BUTTON_RESTORE_DEFAULTS
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_MARGIN_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_MARGIN_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_MARGIN_HELP
};
// CoverDialog (1030): 8 controls
static ControlDescriptor kControls1030[] = {
    {0, 2414, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_COVER_GROUP_FRONT_COVER
    {0, 2415, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_COVER_STATIC_SOURCE
    {1124, 2416, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_COVER_CHOICE_SOURCE
    {0, 2417, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_COVER_STATIC_PRINT_ON
    {1123, 2418, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_COVER_CHOICE_PRINT_ON
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_COVER_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_COVER_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_COVER_HELP
};
// MarkDialog (1031): 8 controls
static ControlDescriptor kControls1031[] = {
    {0, 2419, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARK_GROUP_MARKS
    {0, 2420, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARK_STATIC_MARK_PAPER
    {1121, 2421, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARK_CHOICE_MARK_PAPER
    {0, 2422, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARK_STATIC_SOURCE
    {1122, 2423, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARK_CHOICE_SOURCE
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_MARK_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_MARK_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_MARK_HELP
};
// RemoteDialog (1034): 6 controls
static ControlDescriptor kControls1034[] = {
    {0, 2424, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_REMOTE_GROUP_REMOTE
    {0, 2425, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_REMOTE_STATIC_ADDRESS
    {0, 2426, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_REMOTE_EDIT_ADDRESS
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_REMOTE_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_REMOTE_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_REMOTE_HELP
};
// AddressDialog (1035): 8 controls
static ControlDescriptor kControls1035[] = {
    {0, 2427, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADDRESS_GROUP_ADDRESS
    {0, 2428, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADDRESS_STATIC_DESTINATION
    {0, 2429, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADDRESS_EDIT_DESTINATION
    {0, 2430, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADDRESS_STATIC_SENDER
    {0, 2431, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADDRESS_EDIT_SENDER
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ADDRESS_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ADDRESS_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ADDRESS_HELP
};
// IcmDialog (1036): 10 controls
static ControlDescriptor kControls1036[] = {
    {0, 2432, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ICM_GROUP_COLOUR_PROFILE
    {0, 2433, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ICM_STATIC_RENDERING_INTENT
    {0, 2434, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ICM_CHOICE_RENDERING_INTENT
    {0, 2435, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ICM_STATIC_PROFILE
    {0, 2436, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ICM_EDIT_PROFILE
    {0, 2437, 21, 0, 0, 0, 0, 4011, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ICM_BUTTON_ADD
    {0, 2438, 21, 0, 0, 0, 0, 4012, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ICM_BUTTON_MODIFY
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ICM_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ICM_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ICM_HELP
};
// OverlayDialog (1037): 10 controls
static ControlDescriptor kControls1037[] = {
    {0, 2439, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OVERLAY_GROUP_OVERLAY
    {0, 2440, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OVERLAY_STATIC_NAME
    {3050, 2441, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OVERLAY_EDIT_NAME
    {0, 2442, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OVERLAY_STATIC_FILE
    {3049, 2443, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OVERLAY_EDIT_FILE
    {0, 2444, 21, 0, 0, 0, 0, 4008, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OVERLAY_BUTTON_BROWSE
    {0, 2445, 21, 0, 0, 0, 0, 4007, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OVERLAY_BUTTON_CREATE
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_OVERLAY_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_OVERLAY_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_OVERLAY_HELP
};
// HeaderFooterTextDialog (1039): 10 controls
static ControlDescriptor kControls1039[] = {
    {0, 2446, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_GROUP_TEXT
    {0, 2447, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_STATIC_HEADER
    {0, 2448, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_EDIT_HEADER
    {0, 2449, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_STATIC_FOOTER
    {0, 2450, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_EDIT_FOOTER
    {0, 2451, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_STATIC_FONT
    {0, 2454, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_CHOICE_FONT
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_INPUT_HFSTRING_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_INPUT_HFSTRING_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_INPUT_HFSTRING_HELP
};
// CommandDialog (1040): 8 controls
static ControlDescriptor kControls1040[] = {
    {0, 2455, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_COMMAND_GROUP_COMMANDS
    {0, 2456, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_COMMAND_STATIC_JOB_START
    {0, 2458, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_COMMAND_EDIT_JOB_START
    {0, 2459, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_COMMAND_STATIC_JOB_END
    {0, 2460, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_COMMAND_EDIT_JOB_END
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_COMMAND_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_COMMAND_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_COMMAND_HELP
};
// FreeSizeInputDialog (1041): 10 controls
static ControlDescriptor kControls1041[] = {
    {0, 2461, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_INPUT_GROUP_SIZE
    {0, 2462, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_INPUT_STATIC_WIDTH
    {0, 2463, 63, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_INPUT_EDIT_WIDTH
    {0, 2464, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_INPUT_STATIC_WIDTH_UNIT
    {0, 2465, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_INPUT_STATIC_LENGTH
    {0, 2466, 63, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_INPUT_EDIT_LENGTH
    {0, 2467, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_INPUT_STATIC_LENGTH_UNIT
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_FREESIZE_INPUT_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_FREESIZE_INPUT_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_FREESIZE_INPUT_HELP
};
// BackCoverDialog (1043): 8 controls
static ControlDescriptor kControls1043[] = {
    {0, 2468, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BACKCOVER_GROUP_BACK_COVER
    {0, 2469, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BACKCOVER_STATIC_SOURCE
    {1126, 2470, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BACKCOVER_CHOICE_SOURCE
    {0, 2471, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BACKCOVER_STATIC_PRINT_ON
    {1125, 2472, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BACKCOVER_CHOICE_PRINT_ON
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_BACKCOVER_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_BACKCOVER_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_BACKCOVER_HELP
};
// ChapterDialog (1044): 9 controls
static ControlDescriptor kControls1044[] = {
    {0, 2473, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CHAPTER_GROUP_CHAPTER_PAGES
    {0, 2474, 42, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CHAPTER_LIST_LIST
    {0, 2475, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CHAPTER_STATIC_PAGE
    {0, 2476, 63, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CHAPTER_EDIT_PAGE
    {0, 2477, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CHAPTER_BUTTON_ADD
    {0, 2478, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CHAPTER_BUTTON_DELETE
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_CHAPTER_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_CHAPTER_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_CHAPTER_HELP
};
// ReverseCoverDialog (4014): 7 controls
static ControlDescriptor kControls4014[] = {
    {0, 2479, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_REVERSECOVER_GROUP_SLIP_SHEETS
    {0, 2480, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_REVERSECOVER_STATIC_SOURCE
    {0, 2481, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_REVERSECOVER_CHOICE_SOURCE
    {0, 2482, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_REVERSECOVER_CHECK_PRINT_ON_SLIP_SHEETS
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_REVERSECOVER_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_REVERSECOVER_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_REVERSECOVER_HELP
};
// IntermediateFolderDialog (4015): 1 controls
static ControlDescriptor kControls4015[] = {
    {0, 1119, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CREATE_MIDFILES_STATIC_PLACEHOLDER
};
// MasterPrintDialog (4016): 7 controls
static ControlDescriptor kControls4016[] = {
    {0, 2483, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MASTERPRINT_GROUP_MASTER
    {0, 2484, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MASTERPRINT_STATIC_SAVED_SETTINGS
    {1924, 2921, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MASTERPRINT_CHOICE_SAVED_SETTINGS
    {0, 2923, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MASTERPRINT_BUTTON_REGISTER_CURRENT_SETTINGS
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_MASTERPRINT_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_MASTERPRINT_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_MASTERPRINT_HELP
};
// AntiCopyDialog (4017): 11 controls
static ControlDescriptor kControls4017[] = {
    {0, 2485, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_GROUP_COPY_PROTECTION
    {0, 2486, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_STATIC_PATTERN
    {0, 2487, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_CHOICE_PATTERN
    {0, 2488, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_STATIC_TEXT
    {0, 2489, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_EDIT_TEXT
    {0, 2490, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_STATIC_FONT
    {3040, 2491, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_CHOICE_FONT
    {0, 2492, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_BUTTON_RESTORE_DEFAULTS
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ILLEGALCOPY_PROTECT_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ILLEGALCOPY_PROTECT_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ILLEGALCOPY_PROTECT_HELP
};
// PaperPositionDialog (4018): 10 controls
static ControlDescriptor kControls4018[] = {
    {0, 2493, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PAPER_POS_GROUP_POSITION
    {0, 2494, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PAPER_POS_STATIC_HORIZONTAL
    {0, 2495, 63, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PAPER_POS_EDIT_HORIZONTAL
    {0, 2496, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PAPER_POS_STATIC_HORIZONTAL_UNIT
    {0, 2497, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PAPER_POS_STATIC_VERTICAL
    {0, 2498, 63, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PAPER_POS_EDIT_VERTICAL
    {0, 2499, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PAPER_POS_STATIC_VERTICAL_UNIT
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_PAPER_POS_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_PAPER_POS_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_PAPER_POS_HELP
};
// AdvancedTab (4019): 8 controls
static ControlDescriptor kControls4019[] = {
    {0, 2500, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADVANCED_GROUP_AUTHENTICATION
    {0, 2501, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADVANCED_STATIC_MODE
    {2911, 2985, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADVANCED_CHOICE_MODE
    {2912, 2986, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADVANCED_CHECK_ENCRYPT
    {0, 2502, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADVANCED_STATIC_NETWORK_KEY
    {2113, 2988, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADVANCED_EDIT_NETWORK_KEY
    {0, 2503, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADVANCED_GROUP_SPOOLING
    {1190, 2989, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADVANCED_CHECK_SPOOL_IN_THE_PRINTER
};
// AuthPasswordInputDialog (4020): 8 controls
static ControlDescriptor kControls4020[] = {
    {0, 2504, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ATPASSWORD_INPUT_GROUP_PASSWORD
    {0, 2505, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ATPASSWORD_INPUT_STATIC_PASSWORD
    {0, 2506, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ATPASSWORD_INPUT_EDIT_PASSWORD
    {0, 2507, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ATPASSWORD_INPUT_STATIC_CONFIRM
    {0, 2508, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ATPASSWORD_INPUT_EDIT_CONFIRM
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ATPASSWORD_INPUT_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ATPASSWORD_INPUT_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ATPASSWORD_INPUT_HELP
};
// NetworkKeyInputDialog (4021): 8 controls
static ControlDescriptor kControls4021[] = {
    {0, 2509, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NETWORK_KEY_INPUT_GROUP_NETWORK_KEY
    {0, 2510, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NETWORK_KEY_INPUT_STATIC_KEY
    {0, 2511, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NETWORK_KEY_INPUT_EDIT_KEY
    {0, 2512, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NETWORK_KEY_INPUT_STATIC_CONFIRM
    {0, 2513, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NETWORK_KEY_INPUT_EDIT_CONFIRM
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_NETWORK_KEY_INPUT_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_NETWORK_KEY_INPUT_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_NETWORK_KEY_INPUT_HELP
};
// AuthenticationDialog (4022): 8 controls
static ControlDescriptor kControls4022[] = {
    {0, 2514, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_AUTHENTICATION_GROUP_SIGN_IN
    {0, 2515, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_AUTHENTICATION_STATIC_USER_NAME
    {0, 2516, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_AUTHENTICATION_EDIT_USER_NAME
    {0, 2517, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_AUTHENTICATION_STATIC_PASSWORD
    {0, 2518, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_AUTHENTICATION_EDIT_PASSWORD
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_AUTHENTICATION_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_AUTHENTICATION_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_AUTHENTICATION_HELP
};
// UtilityTab (4023): 6 controls
static ControlDescriptor kControls4023[] = {
    {0, 2519, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_UTILITY_GROUP_MAINTENANCE
    {0, 2170, 21, 0, 0, 0, 0, 1020, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_UTILITY_BUTTON_PRINTER_STATUS
    {0, 2171, 21, 0, 0, 0, 0, 4032, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_UTILITY_BUTTON_LIMITATIONS
    {0, 2172, 21, 0, 0, 0, 0, 4033, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_UTILITY_BUTTON_EXTENSIONS
    {0, 2520, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_UTILITY_GROUP_ABOUT
    {0, 2521, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_UTILITY_STATIC_TEXT
};
// DensityDialog (4024): 7 controls
static ControlDescriptor kControls4024[] = {
    {0, 2522, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_GROUP_DENSITY
    {0, 2523, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_STATIC_DENSITY_TYPE
    {0, 2524, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_CHOICE_DENSITY_TYPE
    {3013, 2525, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_BMP_SAMPLE
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_DENSITY_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_DENSITY_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_DENSITY_HELP
};
// ImageOverlayDialog (4025): 7 controls
static ControlDescriptor kControls4025[] = {
    {0, 2526, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_IMAGEOVERLAY_GROUP_IMAGE_OVERLAY
    {0, 2527, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_IMAGEOVERLAY_STATIC_FILE
    {0, 2528, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_IMAGEOVERLAY_EDIT_FILE
    {0, 2529, 21, 0, 0, 0, 0, 4003, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_IMAGEOVERLAY_BUTTON_BROWSE
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_IMAGEOVERLAY_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_IMAGEOVERLAY_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_IMAGEOVERLAY_HELP
};
// Rotation2Dialog (4026): 6 controls
static ControlDescriptor kControls4026[] = {
    {0, 2530, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ROTATION2_GROUP_ROTATION
    {0, 2531, 41, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_9
    {0, 2532, 41, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_9
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ROTATION2_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ROTATION2_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ROTATION2_HELP
};
// Version2Dialog (4027): 6 controls
static ControlDescriptor kControls4027[] = {
    {0, 2533, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_VERSION2_GROUP_VERSION
    {0, 3085, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_VERSION2_BMP_ICON
    {0, 2534, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_VERSION2_STATIC_TEXT
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_VERSION2_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_VERSION2_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_VERSION2_HELP
};
// Rotation3Dialog (4028): 6 controls
static ControlDescriptor kControls4028[] = {
    {0, 2535, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ROTATION3_GROUP_ROTATION
    {0, 2536, 41, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_10
    {0, 2537, 41, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_10
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ROTATION3_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ROTATION3_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ROTATION3_HELP
};
// DiskLimitDialog (4029): 7 controls
static ControlDescriptor kControls4029[] = {
    {0, 2538, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DISKLIMIT_GROUP_DISK
    {0, 2539, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DISKLIMIT_STATIC_LIMIT
    {0, 2540, 63, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DISKLIMIT_EDIT_LIMIT
    {0, 2541, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DISKLIMIT_STATIC_LIMIT_UNIT
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_DISKLIMIT_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_DISKLIMIT_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_DISKLIMIT_HELP
};
// MasterPrint2Dialog (4030): 7 controls
static ControlDescriptor kControls4030[] = {
    {0, 2542, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MASTERPRINT2_GROUP_MASTER
    {0, 2543, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MASTERPRINT2_STATIC_SAVED_SETTINGS
    {1924, 3112, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MASTERPRINT2_CHOICE_SAVED_SETTINGS
    {0, 3115, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MASTERPRINT2_BUTTON_REGISTER_CURRENT_SETTINGS
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_MASTERPRINT2_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_MASTERPRINT2_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_MASTERPRINT2_HELP
};
// LimitationDialog (4031): 6 controls
static ControlDescriptor kControls4031[] = {
    {0, 2544, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_LIMITATION_GROUP_LOCKS
    {0, 2545, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_LIMITATION_CHECK_LOCK_COLOUR_MODE
    {0, 2546, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_LIMITATION_CHECK_LOCK_2_SIDED_PRINTING
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_LIMITATION_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_LIMITATION_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_LIMITATION_HELP
};
// LimitationStatusDialog (4032): 5 controls
static ControlDescriptor kControls4032[] = {
    {0, 2547, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_LIMITATION_STATUS_GROUP_LOCKED_SETTINGS
    {0, 2384, 42, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_LIMITATION_STATUS_LIST_LIST
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_LIMITATION_STATUS_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_LIMITATION_STATUS_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_LIMITATION_STATUS_HELP
};
// ExtensionsDialog (4033): 5 controls
static ControlDescriptor kControls4033[] = {
    {0, 2548, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EXTENSIONS_GROUP_EXTENSIONS
    {0, 2549, 105, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EXTENSIONS_TREE_TREE
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_EXTENSIONS_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_EXTENSIONS_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_EXTENSIONS_HELP
};
// FoldingDialog (4034): 8 controls
static ControlDescriptor kControls4034[] = {
    {0, 2550, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FOLDING_GROUP_FOLD
    {0, 2551, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FOLDING_STATIC_FOLD_TYPE
    {0, 2552, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FOLDING_CHOICE_FOLD_TYPE
    {0, 2553, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FOLDING_STATIC_DIRECTION
    {0, 2554, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FOLDING_CHOICE_DIRECTION
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_FOLDING_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_FOLDING_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_FOLDING_HELP
};
// HiddenFunctionDialog (1065): 5 controls
static ControlDescriptor kControls1065[] = {
    {0, 2555, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_HIDDEN_FUNC_GROUP_SERVICE
    {1348, 2457, 42, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_HIDDEN_FUNC_LIST_LIST
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_HIDDEN_FUNC_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_HIDDEN_FUNC_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_HIDDEN_FUNC_HELP
};
// SavePresetDialog (1032): 8 controls
static ControlDescriptor kControls1032[] = {
    {0, 2556, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SAVE_PRESET_GROUP_PRESET
    {0, 2557, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SAVE_PRESET_STATIC_NAME
    {1924, 2452, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SAVE_PRESET_EDIT_NAME
    {0, 2558, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SAVE_PRESET_STATIC_COMMENT
    {1925, 2453, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SAVE_PRESET_EDIT_COMMENT
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_SAVE_PRESET_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_SAVE_PRESET_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_SAVE_PRESET_HELP
};
// SaveUserSetDialog (1033): 8 controls
static ControlDescriptor kControls1033[] = {
    {0, 2559, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SAVE_USER_GROUP_SAVE
    {0, 2560, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SAVE_USER_STATIC_TYPE
    {0, 2561, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SAVE_USER_CHOICE_TYPE
    {0, 2562, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SAVE_USER_STATIC_NAME
    {3056, 2563, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SAVE_USER_EDIT_NAME
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_SAVE_USER_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_SAVE_USER_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_SAVE_USER_HELP
};
// VersionDialog (1025): 7 controls
static ControlDescriptor kControls1025[] = {
    {0, 2564, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_VERSION_GROUP_VERSION
    {0, 2361, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_VERSION_BMP_ICON
    {0, 2565, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_VERSION_STATIC_TEXT
    {0, 2566, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_VERSION_STATIC_TEXT
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_VERSION_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_VERSION_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_VERSION_HELP
};
// UserCodeChangeDialog (1026): 8 controls
static ControlDescriptor kControls1026[] = {
    {0, 2567, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USERCODE_CHANGE_GROUP_USER_CODE
    {0, 2568, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USERCODE_CHANGE_STATIC_CURRENT
    {0, 2569, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USERCODE_CHANGE_EDIT_CURRENT
    {0, 2570, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USERCODE_CHANGE_STATIC_NEW
    {0, 2571, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USERCODE_CHANGE_EDIT_NEW
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USERCODE_CHANGE_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USERCODE_CHANGE_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USERCODE_CHANGE_HELP
};
// UserCodeInputDialog (1027): 6 controls
static ControlDescriptor kControls1027[] = {
    {0, 2572, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USERCODE_INPUT_GROUP_USER_CODE
    {0, 2573, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USERCODE_INPUT_STATIC_USER_CODE
    {1202, 2574, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USERCODE_INPUT_EDIT_USER_CODE
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USERCODE_INPUT_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USERCODE_INPUT_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USERCODE_INPUT_HELP
};
// UserCodeConfirmDialog (1028): 6 controls
static ControlDescriptor kControls1028[] = {
    {0, 2575, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USERCODE_CONFIRMATION_GROUP_USER_CODE
    {0, 2576, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USERCODE_CONFIRMATION_STATIC_CONFIRM
    {0, 2577, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USERCODE_CONFIRMATION_EDIT_CONFIRM
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USERCODE_CONFIRMATION_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USERCODE_CONFIRMATION_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USERCODE_CONFIRMATION_HELP
};
// PasswordInputDialog (4005): 8 controls
static ControlDescriptor kControls4005[] = {
    {0, 2578, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PASSWORD_INPUT_GROUP_PASSWORD
    {0, 2579, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PASSWORD_INPUT_STATIC_PASSWORD
    {0, 2580, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PASSWORD_INPUT_EDIT_PASSWORD
    {0, 2581, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PASSWORD_INPUT_STATIC_CONFIRM
    {0, 2582, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PASSWORD_INPUT_EDIT_CONFIRM
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_PASSWORD_INPUT_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_PASSWORD_INPUT_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_PASSWORD_INPUT_HELP
};
// ProgressDialog (4006): 1 controls
static ControlDescriptor kControls4006[] = {
    {0, 5005, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DLG_STATUS_STATIC_PROGRESS
};
// SettingsOpenFileDialog (4001): 1 controls
static ControlDescriptor kControls4001[] = {
    {0, 1119, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILEOPEN_STATIC_PLACEHOLDER
};
// SettingsFileDialog (4002): 4 controls
static ControlDescriptor kControls4002[] = {
    {0, 1119, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NSTOPENSAVE_STATIC_PLACEHOLDER
    {0, 5001, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NSTOPENSAVE_BUTTON_EXPORT
    {0, 5002, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NSTOPENSAVE_BUTTON_IMPORT
    {0, 5003, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NSTOPENSAVE_BUTTON_DELETE
};
// ImageFileDialog (4003): 1 controls
static ControlDescriptor kControls4003[] = {
    {0, 1119, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILEREFER_STATIC_PLACEHOLDER
};
// OverlaySaveFileDialog (4007): 2 controls
static ControlDescriptor kControls4007[] = {
    {0, 1119, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NPOSAVE_STATIC_PLACEHOLDER
    {0, 5003, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NPOSAVE_BUTTON_DELETE
};
// OverlayOpenFileDialog (4008): 1 controls
static ControlDescriptor kControls4008[] = {
    {0, 1119, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NPOREFER_STATIC_PLACEHOLDER
};
// SettingsSaveFileDialog (4009): 1 controls
static ControlDescriptor kControls4009[] = {
    {0, 1119, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILESAVE_STATIC_PLACEHOLDER
};
// UserIcmModeDialog (4010): 6 controls
static ControlDescriptor kControls4010[] = {
    {0, 2583, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_ICMMODE_GROUP_COLOUR_MATCHING
    {0, 2584, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_ICMMODE_STATIC_MODE
    {0, 2585, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_ICMMODE_CHOICE_MODE
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USER_ICMMODE_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USER_ICMMODE_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USER_ICMMODE_HELP
};
// CmmAddProfileDialog (4011): 9 controls
static ControlDescriptor kControls4011[] = {
    {0, 2586, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CMMADDPROFILE_GROUP_PROFILE
    {0, 2587, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CMMADDPROFILE_STATIC_NAME
    {0, 2588, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CMMADDPROFILE_EDIT_NAME
    {0, 2589, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CMMADDPROFILE_STATIC_FILE
    {0, 2590, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CMMADDPROFILE_EDIT_FILE
    {0, 2591, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CMMADDPROFILE_BUTTON_BROWSE
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_CMMADDPROFILE_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_CMMADDPROFILE_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_CMMADDPROFILE_HELP
};
// CmmModifyProfileDialog (4012): 8 controls
static ControlDescriptor kControls4012[] = {
    {0, 2592, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CMMMODPROFILE_GROUP_PROFILE
    {0, 2593, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CMMMODPROFILE_STATIC_NAME
    {0, 2594, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CMMMODPROFILE_EDIT_NAME
    {0, 2595, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CMMMODPROFILE_STATIC_FILE
    {0, 2596, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CMMMODPROFILE_EDIT_FILE
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_CMMMODPROFILE_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_CMMMODPROFILE_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_CMMMODPROFILE_HELP
};
// OrientationDialog (4013): 6 controls
static ControlDescriptor kControls4013[] = {
    {0, 2597, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ORIENTATION_GROUP_ORIENTATION
    {1006, 2598, 41, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_11
    {1006, 2599, 41, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_11
    {1, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ORIENTATION_OK
    {2, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ORIENTATION_CANCEL
    {9, 9, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ORIENTATION_HELP
};

static const PageDescriptor kPages[] = {
    {1001, 379, 0x1, "NPD_IDD_PRESET", 20101, kControls1001, 25, nullptr, 0}, // PresetTab
    {1002, 380, 0x11, "NPD_IDD_BASIC", 22001, kControls1002, 33, nullptr, 0}, // BasicTab
    {1003, 381, 0x11, "NPD_IDD_EDIT", 22301, kControls1003, 30, nullptr, 0}, // EditTab
    {1004, 382, 0x11, "NPD_IDD_FINISH", 22701, kControls1004, 24, nullptr, 0}, // FinishTab
    {1042, 383, 0x11, "NPD_IDD_CVRMARK", 24001, kControls1042, 24, nullptr, 0}, // CoverMarkTab
    {1005, 384, 0x11, "NPD_IDD_OTHERS", 22801, kControls1005, 15, nullptr, 0}, // OthersTab
    {1006, 385, 0x1, "NPD_IDD_PRINTQUALITY", 21401, kControls1006, 21, nullptr, 0}, // PrintQualityTab
    {1010, 386, 0x5, "NPD_IDD_DIALOG_INIT", 20301, kControls1010, 14, nullptr, 0}, // InitialSettingsTab
    {1011, 387, 0x6, "NPD_IDD_DIALOG_OPTION", 21001, kControls1011, 15, nullptr, 0}, // OptionConfigDialog
    {1009, 388, 0x4, "NPD_IDD_TTF", 0, kControls1009, 8, nullptr, 0}, // FontSubstitutionDialog
    {1008, 389, 0x2, "NPD_IDD_USER_CODE", 23301, kControls1008, 5, nullptr, 0}, // UserCodeTab
    {1015, 390, 0x6, "NPD_IDD_DIALOG_PRINTPOST", 20801, kControls1015, 3, nullptr, 0}, // PrintPostDialog
    {1007, 391, 0x4, "NPD_IDD_MAINTENANCE", 0, kControls1007, 12, nullptr, 0}, // PresetMaintenanceDialog
    {1012, 392, 0x4, "NPD_IDD_DIALOG_ROTATION", 0, kControls1012, 6, nullptr, 0}, // RotationDialog
    {1013, 393, 0x4, "NPD_IDD_DIALOG_UNIT", 0, kControls1013, 6, nullptr, 0}, // UnitDialog
    {1014, 394, 0x4, "NPD_IDD_DIALOG_SORT", 0, kControls1014, 7, nullptr, 0}, // SortDialog
    {1016, 395, 0x4, "NPD_IDD_DIALOG_ACTION", 0, kControls1016, 7, nullptr, 0}, // ActionDialog
    {1017, 396, 0x4, "NPD_IDD_DIALOG_FREESIZE", 0, kControls1017, 17, nullptr, 0}, // FreeSizeDialog
    {1018, 397, 0x4, "NPD_IDD_DIALOG_SCALE", 0, kControls1018, 11, nullptr, 0}, // ScaleDialog
    {1019, 398, 0x4, "NPD_IDD_DIALOG_PRINTTYPE", 0, kControls1019, 10, nullptr, 0}, // PrintTypeDialog
    {1020, 399, 0x4, "NPD_IDD_DIALOG_STATUS", 0, kControls1020, 6, nullptr, 0}, // StatusDialog
    {1021, 400, 0x20, "NPD_IDD_DIALOG_USER_PQC", 21601, kControls1021, 11, nullptr, 0}, // UserQualitySheet
    {1038, 401, 0x20, "NPD_IDD_DIALOG_USER_BALANCE", 23601, kControls1038, 9, nullptr, 0}, // UserBalanceSheet
    {4004, 402, 0x4, "NPD_IDD_DIALOG_USER_TTF", 0, kControls4004, 9, nullptr, 0}, // UserFontSubstitutionDialog
    {1029, 403, 0x20, "NPD_IDD_DIALOG_USER_OTHERS", 21801, kControls1029, 5, nullptr, 0}, // UserOthersSheet
    {1022, 404, 0x4, "NPD_IDD_DIALOG_STAMP_CHAR", 0, kControls1022, 15, nullptr, 0}, // StampTextDialog
    {1023, 405, 0x4, "NPD_IDD_DIALOG_STAMP_IMAGE", 0, kControls1023, 11, nullptr, 0}, // StampImageDialog
    {1024, 406, 0x4, "NPD_IDD_DIALOG_MARGIN", 0, kControls1024, 14, nullptr, 0}, // MarginDialog
    {1030, 407, 0x4, "NPD_IDD_DIALOG_COVER", 0, kControls1030, 8, nullptr, 0}, // CoverDialog
    {1031, 408, 0x4, "NPD_IDD_DIALOG_MARK", 0, kControls1031, 8, nullptr, 0}, // MarkDialog
    {1034, 409, 0x4, "NPD_IDD_DIALOG_REMOTE", 0, kControls1034, 6, nullptr, 0}, // RemoteDialog
    {1035, 410, 0x4, "NPD_IDD_DIALOG_ADDRESS", 0, kControls1035, 8, nullptr, 0}, // AddressDialog
    {1036, 411, 0x4, "NPD_IDD_DIALOG_ICM", 0, kControls1036, 10, nullptr, 0}, // IcmDialog
    {1037, 412, 0x4, "NPD_IDD_DIALOG_OVERLAY", 0, kControls1037, 10, nullptr, 0}, // OverlayDialog
    {1039, 413, 0x4, "NPD_IDD_DIALOG_INPUT_HFSTRING", 0, kControls1039, 10, nullptr, 0}, // HeaderFooterTextDialog
    {1040, 414, 0x4, "NPD_IDD_DIALOG_COMMAND", 0, kControls1040, 8, nullptr, 0}, // CommandDialog
    {1041, 415, 0x4, "NPD_IDD_DIALOG_FREESIZE_INPUT", 0, kControls1041, 10, nullptr, 0}, // FreeSizeInputDialog
    {1043, 416, 0x4, "NPD_IDD_DIALOG_BACKCOVER", 0, kControls1043, 8, nullptr, 0}, // BackCoverDialog
    {1044, 417, 0x4, "NPD_IDD_DIALOG_CHAPTER", 0, kControls1044, 9, nullptr, 0}, // ChapterDialog
    {4014, 418, 0x4, "NPD_IDD_DIALOG_REVERSECOVER", 0, kControls4014, 7, nullptr, 0}, // ReverseCoverDialog
    {4015, 419, 0x8004, "NPD_IDD_DIALOG_CREATE_MIDFILES", 0, kControls4015, 1, nullptr, 0}, // IntermediateFolderDialog
    {4016, 420, 0x4, "NPD_IDD_MASTERPRINT", 0, kControls4016, 7, nullptr, 0}, // MasterPrintDialog
    {4017, 421, 0x4, "NPD_IDD_DIALOG_ILLEGALCOPY_PROTECT", 0, kControls4017, 11, nullptr, 0}, // AntiCopyDialog
    {4018, 422, 0x4, "NPD_IDD_DIALOG_PAPER_POS", 0, kControls4018, 10, nullptr, 0}, // PaperPositionDialog
    {4019, 423, 0xa, "NPD_IDD_ADVANCED", 26101, kControls4019, 8, nullptr, 0}, // AdvancedTab
    {4020, 424, 0x4, "NPD_IDD_DIALOG_ATPASSWORD_INPUT", 0, kControls4020, 8, nullptr, 0}, // AuthPasswordInputDialog
    {4021, 425, 0x4, "NPD_IDD_DIALOG_NETWORK_KEY_INPUT", 0, kControls4021, 8, nullptr, 0}, // NetworkKeyInputDialog
    {4022, 426, 0x4, "NPD_IDD_DIALOG_AUTHENTICATION", 0, kControls4022, 8, nullptr, 0}, // AuthenticationDialog
    {4023, 427, 0x5, "NPD_IDD_UTILITY", 25101, kControls4023, 6, nullptr, 0}, // UtilityTab
    {4024, 428, 0x4, "NPD_IDD_DIALOG_DENSITY", 0, kControls4024, 7, nullptr, 0}, // DensityDialog
    {4025, 429, 0x4, "NPD_IDD_DIALOG_IMAGEOVERLAY", 0, kControls4025, 7, nullptr, 0}, // ImageOverlayDialog
    {4026, 430, 0x4, "NPD_IDD_DIALOG_ROTATION2", 0, kControls4026, 6, nullptr, 0}, // Rotation2Dialog
    {4027, 431, 0x4, "NPD_IDD_DIALOG_VERSION2", 0, kControls4027, 6, nullptr, 0}, // Version2Dialog
    {4028, 432, 0x4, "NPD_IDD_DIALOG_ROTATION3", 0, kControls4028, 6, nullptr, 0}, // Rotation3Dialog
    {4029, 433, 0x4, "NPD_IDD_DIALOG_DISKLIMIT", 0, kControls4029, 7, nullptr, 0}, // DiskLimitDialog
    {4030, 434, 0x4, "NPD_IDD_MASTERPRINT2", 0, kControls4030, 7, nullptr, 0}, // MasterPrint2Dialog
    {4031, 435, 0x4, "NPD_IDD_DIALOG_LIMITATION", 0, kControls4031, 6, nullptr, 0}, // LimitationDialog
    {4032, 436, 0x4, "NPD_IDD_DIALOG_LIMITATION_STATUS", 0, kControls4032, 5, nullptr, 0}, // LimitationStatusDialog
    {4033, 437, 0x4, "NPD_IDD_DIALOG_EXTENSIONS", 0, kControls4033, 5, nullptr, 0}, // ExtensionsDialog
    {4034, 438, 0x4, "NPD_IDD_DIALOG_FOLDING", 0, kControls4034, 8, nullptr, 0}, // FoldingDialog
    {1065, 439, 0x4, "NPD_IDD_DIALOG_HIDDEN_FUNC", 0, kControls1065, 5, nullptr, 0}, // HiddenFunctionDialog
    {1032, 440, 0x4, "NPD_IDD_DIALOG_SAVE_PRESET", 0, kControls1032, 8, nullptr, 0}, // SavePresetDialog
    {1033, 441, 0x4, "NPD_IDD_DIALOG_SAVE_USER", 0, kControls1033, 8, nullptr, 0}, // SaveUserSetDialog
    {1025, 442, 0x4, "NPD_IDD_DIALOG_VERSION", 0, kControls1025, 7, nullptr, 0}, // VersionDialog
    {1026, 443, 0x4, "NPD_IDD_DIALOG_USERCODE_CHANGE", 0, kControls1026, 8, nullptr, 0}, // UserCodeChangeDialog
    {1027, 444, 0x4, "NPD_IDD_DIALOG_USERCODE_INPUT", 0, kControls1027, 6, nullptr, 0}, // UserCodeInputDialog
    {1028, 445, 0x4, "NPD_IDD_DIALOG_USERCODE_CONFIRMATION", 0, kControls1028, 6, nullptr, 0}, // UserCodeConfirmDialog
    {4005, 446, 0x4, "NPD_IDD_DIALOG_PASSWORD_INPUT", 0, kControls4005, 8, nullptr, 0}, // PasswordInputDialog
    {4006, 447, 0x4, "NPD_IDD_DLG_STATUS", 0, kControls4006, 1, nullptr, 0}, // ProgressDialog
    {4001, 448, 0x100, "NPD_FILEOPEN", 0, kControls4001, 1, nullptr, 0}, // SettingsOpenFileDialog
    {4002, 449, 0x200, "NPD_NSTOPENSAVE", 0, kControls4002, 4, nullptr, 0}, // SettingsFileDialog
    {4003, 450, 0x400, "NPD_FILEREFER", 0, kControls4003, 1, nullptr, 0}, // ImageFileDialog
    {4007, 451, 0x800, "NPD_NPOSAVE", 0, kControls4007, 2, nullptr, 0}, // OverlaySaveFileDialog
    {4008, 452, 0x1000, "NPD_NPOREFER", 0, kControls4008, 1, nullptr, 0}, // OverlayOpenFileDialog
    {4009, 453, 0x2000, "NPD_FILESAVE", 0, kControls4009, 1, nullptr, 0}, // SettingsSaveFileDialog
    {4010, 454, 0x4, "NPD_IDD_DIALOG_USER_ICMMODE", 0, kControls4010, 6, nullptr, 0}, // UserIcmModeDialog
    {4011, 455, 0x4, "NPD_IDD_CMMADDPROFILE", 0, kControls4011, 9, nullptr, 0}, // CmmAddProfileDialog
    {4012, 456, 0x4, "NPD_IDD_CMMMODPROFILE", 0, kControls4012, 8, nullptr, 0}, // CmmModifyProfileDialog
    {4013, 457, 0x4, "NPD_IDD_DIALOG_ORIENTATION", 0, kControls4013, 6, nullptr, 0}, // OrientationDialog
};

const PageTemplateTable g_pageTemplate = {79, kPages};
