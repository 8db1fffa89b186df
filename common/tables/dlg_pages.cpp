// The static page table: every page of the interface DLL with its control list, in the
// order the sheets show them. Written by tools/gen_pages.py together with the English
// dialog templates (ui64/res/en/pages.rc); change the pages there.
#include "dlg_types.h"
#include "itm_ids.h"

// Type data several controls share: the refusal of the preset page's combos, the edits
// whose text their module writes, the watermark items the settings previews draw.
static CtlDataRefusal kRefusal = {CTL_DATA_REFUSAL, 0, 1, 7005};
// Carries the same tag as kRefusal but zeros in the last two fields, where kRefusal has 1 and
// 7005. Three edits point at this one object: 2248 on page 1020, 3086 on page 4027 and 3164 on
// page 4032. All three rows have 0 as their first value, so no setting number stands behind their
// text. The object is shared and not const, so a field changed through one of these rows changes
// for the other two as well; a control that needs different values needs an object of its own.
static CtlDataRefusal kModuleText = {CTL_DATA_REFUSAL, 0, 0, 0};
// Element 0 is the type tag and the fourteen numbers after it are item ids, so the first item is
// at index 1. The ids are those that the stamp dialogs put in the first column of their rows:
// 1943, for example, belongs to edit 2575 on page 1022, and 1929 to edit 2341 on page 1023. Six
// rows share the array, each of them control 2039, on pages 1002, 1003, 1004, 1005, 1022 and 1023,
// so an id added here reaches all six previews. The rows hold a bare pointer, which does not carry
// the array's length.
static uint16_t kPreviewItems[] = {CTL_DATA_WATERMARK, 1928, 1944, 1950, 1937, 1946, 1936, 1943, 1945, 1929, 1951, 1938, 1939, 1934, 1940};

// PresetTab (1001): 41 controls
static ControlDescriptor kControls1001[] = {
    {0, 2223, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_GROUP_ONE_CLICK_PRESETS
    {1036, 2001, 50, 0, 20102, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_LIST_PRESETS
    {0, 2002, 21, 0, 20103, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_BUTTON_LOAD
    {0, 2003, 21, 0, 20104, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_BUTTON_REGISTER
    {0, 2004, 21, 0, 20105, 0, 0, 1007, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_BUTTON_MANAGE
    {3120, 2013, 2, 0, 0, 16101, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_BMP_PICTPAPER_PICTURE
    {3078, 2014, 2, 0, 0, 16102, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_BMP_PICTORIENTATION_PICTURE
    {3079, 2015, 2, 0, 0, 16103, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_BMP_PICTDUPLEX_PICTURE
    {3080, 2016, 2, 0, 0, 16104, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_BMP_PICTNUP_PICTURE
    {3124, 2022, 2, 0, 0, 16105, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_BMP_PICTCOLOR_PICTURE
    {0, 3151, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_GROUP_CURRENT_SETTINGS
    {0, 3152, 1, 0, 0, 0, 0, 2408, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_STATIC_PRESET_NAME
    {1924, 2408, 61, 0, 20106, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_EDIT_PRESET_NAME
    {0, 2226, 1, 0, 0, 0, 0, 2017, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_STATIC_PAPER_SIZE
    {1007, 2017, 48, 0, 20107, 0, 0, 0, 1, nullptr, nullptr, nullptr, &kRefusal, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_CHOICE_PAPER_SIZE
    {0, 3153, 1, 0, 0, 0, 0, 2007, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_STATIC_PAPER_SOURCE
    {1012, 2007, 48, 0, 20108, 0, 0, 0, 0, nullptr, nullptr, nullptr, &kRefusal, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_CHOICE_PAPER_SOURCE
    {0, 2228, 1, 0, 0, 0, 0, 2005, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_STATIC_PAPER_TYPE
    {1053, 2005, 48, 0, 20109, 0, 0, 0, 0, nullptr, nullptr, nullptr, &kRefusal, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_CHOICE_PAPER_TYPE
    {0, 2229, 1, 0, 0, 0, 0, 2006, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_STATIC_ORIENTATION
    {1006, 2006, 48, 0, 20110, 0, 0, 0, 1, nullptr, nullptr, nullptr, &kRefusal, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_CHOICE_ORIENTATION
    {0, 2230, 1, 0, 0, 0, 0, 2008, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_STATIC_2_SIDED
    {1093, 2008, 48, 0, 20111, 0, 0, 0, 0, nullptr, nullptr, nullptr, &kRefusal, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_CHOICE_2_SIDED
    {0, 2231, 1, 0, 0, 0, 0, 2011, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_STATIC_OUTPUT_TRAY
    {1052, 2011, 48, 0, 20112, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_CHOICE_OUTPUT_TRAY
    {0, 2232, 1, 0, 0, 0, 0, 2023, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_STATIC_PRINT_SIZE
    {0, 2023, 48, 0, 20113, 0, 0, 0, 1, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_CHOICE_PRINT_SIZE
    {0, 2233, 1, 0, 0, 0, 0, 2009, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_STATIC_COPIES
    {1011, 2009, 63, 0, 20114, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_EDIT_COPIES
    {0, 2234, 1, 0, 0, 0, 0, 2010, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_STATIC_COLOUR
    {1014, 2010, 48, 0, 20115, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_CHOICE_COLOUR
    {1018, 2018, 22, 0, 20116, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_CHECK_COLLATE
    {0, 2235, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_GROUP_SUMMARY
    {0, 2236, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_STATIC_TEXT
    {0, 2237, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_STATIC_TEXT
    {0, 2238, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_STATIC_TEXT
    {3122, 2060, 2, 0, 0, 16106, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_BMP_PICTMEDIA_PICTURE
    {3121, 2061, 2, 0, 0, 16107, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_BMP_PICTSOURCE_PICTURE
    {3123, 2062, 2, 0, 0, 16108, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_BMP_PICTOUTPUTTRAY_PICTURE
    {1035, 2239, 22, 0, 20117, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_CHECK_SHOW_THE_PRESET_SETTINGS_ONLY
    {3300, 2026, 21, 0, 20118, 0, 0, 1025, 250, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRESET_BUTTON_ABOUT
};
// BasicTab (1002): 53 controls
static ControlDescriptor kControls1002[] = {
    {0, 2240, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_GROUP_PAPER
    {0, 2241, 1, 0, 0, 0, 0, 2017, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_STATIC_DOCUMENT_SIZE
    {1007, 2017, 48, 0, 22002, 0, 0, 0, 1, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_CHOICE_DOCUMENT_SIZE
    {0, 2242, 1, 0, 0, 0, 0, 2053, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_STATIC_PRINT_ON
    {1045, 2053, 48, 0, 22003, 0, 0, 0, 1, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_CHOICE_PRINT_ON
    {0, 2212, 1, 0, 0, 0, 0, 2007, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_STATIC_PAPER_SOURCE
    {1012, 2007, 48, 0, 22004, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_CHOICE_PAPER_SOURCE
    {0, 2244, 1, 0, 0, 0, 0, 2019, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_STATIC_PAPER_TYPE
    {1053, 2019, 48, 0, 22005, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_CHOICE_PAPER_TYPE
    {0, 2245, 1, 0, 0, 0, 0, 2066, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_STATIC_OUTPUT_TRAY
    {1052, 2066, 48, 0, 22006, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_CHOICE_OUTPUT_TRAY
    {3120, 2027, 2, 0, 0, 16109, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_BMP_PICTPAPER_PICTURE
    {3121, 2028, 2, 0, 0, 16110, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_BMP_PICTSOURCE_PICTURE
    {3122, 2029, 2, 0, 0, 16111, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_BMP_PICTMEDIA_PICTURE
    {3123, 2063, 2, 0, 0, 16112, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_BMP_PICTOUTPUTTRAY_PICTURE
    {3140, 2064, 2, 0, 0, 16113, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_BMP_PICTOUTPUTSIZE_PICTURE
    {1075, 2065, 22, 0, 22007, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_CHECK_SKIP_BLANK_PAGES
    {3081, 2021, 21, 0, 22008, 0, 0, 1017, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_BUTTON_CUSTOM_PAPER_SIZE
    {0, 2246, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_GROUP_ORIENTATION
    {1006, 2001, 41, 0, 22009, 0, 0, 0, 1, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_1
    {1006, 2002, 41, 0, 22010, 0, 0, 0, 1, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_1
    {0, 2024, 22, 0, 22011, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_CHECK_ROTATE_BY_180_DEGREES
    {3078, 2025, 2, 0, 0, 16114, 0, 1006, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_BMP_ORIENTATION
    {0, 2247, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_GROUP_PREVIEW
    {3120, 2039, 2, 0, 0, 16119, 0, 0, 0, nullptr, nullptr, nullptr, kPreviewItems, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_BMP_PREVIEW
    {3142, 2248, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_STATIC_TEXT
    {0, 2250, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_GROUP_COPIES
    {0, 2251, 1, 0, 0, 0, 0, 2030, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_STATIC_COPIES
    {1011, 2030, 63, 0, 22012, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_EDIT_COPIES
    {0, 2252, 23, 0, 22013, 0, 0, 2030, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_SPIN_COPIES_SPIN
    {0, 2253, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_STATIC_COPIES_UNIT
    {1018, 2031, 22, 0, 22014, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_CHECK_COLLATE
    {3125, 2034, 2, 0, 0, 16115, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_BMP_COLLATE
    {1197, 2405, 22, 0, 22015, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_CHECK_FACE_DOWN
    {3143, 2257, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_STATIC_TEXT
    {3136, 2067, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_BMP_PRINTER
    {0, 2258, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_GROUP_LAYOUT
    {0, 2259, 1, 0, 0, 0, 0, 2032, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_STATIC_PAGES_PER_SHEET
    {1091, 2032, 48, 0, 22016, 0, 0, 0, 1, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_CHOICE_PAGES_PER_SHEET
    {0, 2260, 1, 0, 0, 0, 0, 2033, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_STATIC_2_SIDED_PRINTING
    {1093, 2033, 48, 0, 22017, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_CHOICE_2_SIDED_PRINTING
    {1057, 2035, 22, 0, 22018, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_CHECK_PRINT_ON_BOTH_SIDES
    {3080, 2040, 2, 0, 0, 16116, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_BMP_PICTNUP_PICTURE
    {3079, 2045, 2, 0, 0, 16117, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_BMP_PICTDUPLEX_PICTURE
    {0, 2261, 1, 0, 0, 0, 0, 2046, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_STATIC_COLOUR_MODE
    {1014, 2046, 48, 0, 22019, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_CHOICE_COLOUR_MODE
    {3124, 2055, 2, 0, 0, 16118, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_BMP_COLOUR
    {0, 2262, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_GROUP_PRESET
    {0, 2263, 1, 0, 0, 0, 0, 2036, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_STATIC_SAVED_SETTINGS
    {1924, 2036, 48, 0, 22020, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_CHOICE_SAVED_SETTINGS
    {0, 2038, 21, 0, 22021, 16120, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_BUTTON_REGISTER_CURRENT_SETTINGS
    {0, 2037, 21, 0, 22022, 16121, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_BUTTON_RESTORE_DEFAULTS
    {1924, 2388, 61, 0, 22023, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BASIC_EDIT_PRESET_NAME
};
// One step row: the control it acts on, 2049, and the amount, 47. Control 2049 is the binding
// margin edit further down in kControls1003, so the target is named by its control id on the same
// page and not by its item number 1097. If the edit's id changes, this row and the one for button
// 2057 must change with it.
static const CtlStepEntry kStepRows1003_2056[] = {{2049, 47, 0}};
// The 1 is the number of rows in kStepRows1003_2056 and is written by hand, not taken from the
// array, so a second step row would also need a 2 here. Button 2056 on page 1003 reaches this list
// through its type data pointer, the thirteenth value of its row. The rows are const while the
// list itself is not. Both have to stand before kControls1003, because that table takes the list's
// address.
static CtlDataStepList kSteps1003_2056 = {CTL_DATA_STEP_LIST, 1, kStepRows1003_2056};
// The counterpart of the row for button 2056: same target 2049, opposite sign. The two amounts
// cancel, 47 + (-47) = 0, so a step up followed by a step down comes back to the starting value as
// long as no limit is met in between. Change both amounts together to keep that.
static const CtlStepEntry kStepRows1003_2057[] = {{2049, -47, 0}};
// Type data of button 2057, the step down button of page 1003. It is a list of its own because a
// list belongs to one direction: the button row itself holds no sign or amount, and all that
// separates the two buttons' behaviour in this table is which list they point to. As above, the
// count must equal the number of step rows.
static CtlDataStepList kSteps1003_2057 = {CTL_DATA_STEP_LIST, 1, kStepRows1003_2057};
// EditTab (1003): 46 controls
static ControlDescriptor kControls1003[] = {
    {0, 2265, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_GROUP_LAYOUT
    {0, 2286, 1, 0, 0, 0, 0, 2083, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_STATIC_LAYOUT_TYPE
    {1090, 2083, 48, 0, 22302, 0, 0, 0, 1, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_CHOICE_LAYOUT_TYPE
    {0, 2266, 1, 0, 0, 0, 0, 2041, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_STATIC_PAGES_PER_SHEET
    {1091, 2041, 48, 0, 22303, 0, 0, 0, 1, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_CHOICE_PAGES_PER_SHEET
    {1092, 2043, 22, 0, 22304, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_CHECK_DRAW_FRAME_BORDER
    {1058, 2044, 22, 0, 22305, 0, 0, 0, 1, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_CHECK_BOOKLET
    {1056, 2458, 22, 0, 22306, 0, 0, 0, 1, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_CHECK_POSTER
    {1091, 2085, 47, 0, 22307, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_LIST_ICONS
    {1679, 2087, 47, 0, 22308, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_LIST_ICONS
    {0, 2268, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_GROUP_SCALING
    {1086, 2154, 41, 0, 22309, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_3
    {1086, 2157, 41, 0, 22310, 0, 0, 0, 1, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_3
    {1086, 2155, 41, 0, 22311, 0, 0, 0, 1, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_3
    {0, 2271, 1, 0, 0, 0, 0, 2047, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_STATIC_ZOOM
    {1010, 2047, 63, 0, 22312, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_EDIT_ZOOM
    {0, 2272, 23, 0, 22313, 0, 0, 2047, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_SPIN_ZOOM_SPIN
    {0, 2273, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_STATIC_ZOOM_UNIT
    {0, 2274, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_GROUP_MARGINS
    {0, 2275, 1, 0, 0, 0, 0, 2049, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_STATIC_BINDING_MARGIN
    {1097, 2049, 63, 0, 22314, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x80000000, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_EDIT_BINDING_MARGIN
    {0, 2056, 21, 0, 22315, 16122, 0, 0, 0, nullptr, nullptr, nullptr, &kSteps1003_2056, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_BUTTON_BINDING_MARGIN_STEP_UP
    {0, 2057, 21, 0, 22316, 16123, 0, 0, 0, nullptr, nullptr, nullptr, &kSteps1003_2057, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_BUTTON_BINDING_MARGIN_STEP_DOWN
    {1170, 2392, 41, 0, 22317, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_4
    {1170, 2393, 41, 0, 22318, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_4
    {3197, 2048, 21, 0, 22319, 0, 0, 1024, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_BUTTON_MARGIN
    {0, 2276, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_GROUP_PREVIEW
    {3120, 2039, 2, 0, 0, 16124, 0, 0, 0, nullptr, nullptr, nullptr, kPreviewItems, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_BMP_PREVIEW
    {0, 2277, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_GROUP_WATERMARK
    {1059, 2088, 22, 0, 22320, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_CHECK_PRINT_WATERMARK
    {0, 2278, 1, 0, 0, 0, 0, 2089, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_STATIC_WATERMARK
    {1117, 2089, 48, 0, 22321, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_CHOICE_WATERMARK
    {3019, 2090, 21, 0, 22322, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_BUTTON_STAMP
    {3020, 2406, 21, 0, 22323, 0, 16201, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_BUTTON_STAMP_DEL
    {3015, 2091, 21, 0, 22324, 0, 16202, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_BUTTON_CHARSTAMP
    {3017, 2092, 21, 0, 22325, 0, 16203, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_BUTTON_IMAGESTAMP
    {3018, 2407, 21, 0, 22326, 0, 16204, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_BUTTON_OVERLAY
    {0, 2280, 1, 0, 0, 0, 0, 2211, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_STATIC_CHAPTER_SOURCE
    {2835, 2211, 48, 0, 22327, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_CHOICE_CHAPTER_SOURCE
    {3198, 2059, 21, 0, 22328, 0, 0, 4017, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_BUTTON_ILLEGALCOPY_PROTECT
    {0, 2281, 1, 0, 0, 0, 0, 2078, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_STATIC_SAVED_SETTINGS
    {1924, 2078, 48, 0, 22329, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_CHOICE_SAVED_SETTINGS
    {0, 2080, 21, 0, 22330, 16125, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_BUTTON_REGISTER_CURRENT_SETTINGS
    {0, 2079, 21, 0, 22331, 16126, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_BUTTON_RESTORE_DEFAULTS
    {0, 2093, 21, 0, 22332, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_BUTTON_PAGE_DEFAULTS
    {1924, 2389, 61, 0, 22333, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EDIT_EDIT_PRESET_NAME
};
// FinishTab (1004): 28 controls
static ControlDescriptor kControls1004[] = {
    {0, 2283, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_GROUP_FINISHING
    {1062, 2090, 22, 0, 22702, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_CHECK_STAPLE
    {0, 2284, 1, 0, 0, 0, 0, 2091, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_STATIC_STAPLE_POSITION
    {1120, 2091, 48, 0, 22703, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_CHOICE_STAPLE_POSITION
    {1061, 2092, 22, 0, 22704, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_CHECK_PUNCH
    {0, 2285, 1, 0, 0, 0, 0, 2093, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_STATIC_PUNCH_POSITION
    {1119, 2093, 48, 0, 22705, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_CHOICE_PUNCH_POSITION
    {1077, 2094, 22, 0, 22706, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_CHECK_FOLD
    {3301, 2099, 21, 0, 22707, 0, 0, 4034, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_BUTTON_FOLDING
    {1052, 2103, 48, 0, 22708, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_CHOICE_OUTPUT_TRAY
    {1193, 2098, 22, 0, 22709, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_CHECK_ROTATE_SORTED_SETS
    {3120, 2039, 2, 0, 0, 16130, 0, 0, 0, nullptr, nullptr, nullptr, kPreviewItems, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_BMP_PREVIEW
    {1120, 2100, 47, 0, 22710, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_LIST_ICONS
    {1119, 2102, 47, 0, 22711, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_LIST_ICONS
    {3126, 2068, 2, 0, 0, 16127, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_BMP_PICTSTAPLE_PICTURE
    {3127, 2069, 2, 0, 0, 16128, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_BMP_PICTPUNCH_PICTURE
    {3141, 2070, 2, 0, 0, 16129, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_BMP_PICTFOLD_PICTURE
    {1018, 2421, 22, 0, 22712, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_CHECK_COLLATE
    {1197, 2425, 22, 0, 22713, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_CHECK_FACE_DOWN
    {1060, 2071, 22, 0, 22714, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_CHECK_SORT
    {1194, 2072, 22, 0, 22715, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_CHECK_SHIFT_EACH_COPY
    {3302, 2101, 21, 0, 22716, 0, 0, 1014, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_BUTTON_SORT_OPTIONS
    {0, 2291, 1, 0, 0, 0, 0, 2095, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_STATIC_SAVED_SETTINGS
    {1924, 2095, 48, 0, 22717, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_CHOICE_SAVED_SETTINGS
    {0, 2097, 21, 0, 22718, 16131, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_BUTTON_REGISTER_CURRENT_SETTINGS
    {0, 2096, 21, 0, 22719, 16132, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_BUTTON_RESTORE_DEFAULTS
    {3241, 2107, 21, 0, 22720, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_BUTTON_DEFAULT
    {1924, 2390, 61, 0, 22721, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FINISH_EDIT_PRESET_NAME
};
// CoverMarkTab (1042): 30 controls
static ControlDescriptor kControls1042[] = {
    {0, 2292, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_GROUP_COVERS
    {1064, 2700, 22, 0, 24002, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_CHECK_FRONT_COVER
    {0, 2293, 1, 0, 0, 0, 0, 2701, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_STATIC_COVER_SOURCE
    {1124, 2701, 48, 0, 24003, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_CHOICE_COVER_SOURCE
    {0, 2294, 1, 0, 0, 0, 0, 2702, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_STATIC_PRINT_ON_COVER
    {1123, 2702, 48, 0, 24004, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_CHOICE_PRINT_ON_COVER
    {3316, 2703, 21, 0, 24005, 0, 0, 1043, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_BUTTON_BACK_COVER
    {1069, 2706, 22, 0, 24006, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_CHECK_SLIP_SHEETS
    {3318, 2707, 21, 0, 24007, 0, 0, 4014, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_BUTTON_SLIP_SHEETS
    {0, 2297, 1, 0, 0, 0, 0, 2708, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_STATIC_MARK_PAPER
    {1121, 2708, 48, 0, 24008, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_CHOICE_MARK_PAPER
    {0, 2298, 1, 0, 0, 0, 0, 2709, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_STATIC_MARK_SOURCE
    {1122, 2709, 48, 0, 24009, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_CHOICE_MARK_SOURCE
    {3319, 2710, 21, 0, 24010, 0, 0, 1031, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_BUTTON_MARKS
    {1068, 2726, 22, 0, 24011, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_CHECK_CHAPTER_PAGES
    {0, 2732, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_STATIC_COLUMN_NO
    {0, 2734, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_STATIC_COLUMN_PAGE
    {0, 2736, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_STATIC_COLUMN_KIND
    {0, 2738, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_STATIC_COLUMN_SOURCE
    {0, 2740, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_STATIC_COLUMN_PRINT
    {0, 2813, 47, 0, 24012, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_LIST_CHAPTERS
    {1065, 2711, 22, 0, 24013, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_CHECK_BACK_COVER
    {1074, 2712, 22, 0, 24014, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_CHECK_SEPARATE_THE_CHAPTERS
    {1125, 2717, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_BMP_NDMBACKCOVERTYPE_PICTURE
    {3317, 2705, 21, 0, 24015, 0, 0, 1044, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_BUTTON_CHAPTERS
    {0, 2254, 1, 0, 0, 0, 0, 2713, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_STATIC_SAVED_SETTINGS
    {1924, 2713, 48, 0, 24016, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_CHOICE_SAVED_SETTINGS
    {0, 2715, 21, 0, 24017, 16133, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_BUTTON_REGISTER_CURRENT_SETTINGS
    {0, 2714, 21, 0, 24018, 16134, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_BUTTON_RESTORE_DEFAULTS
    {1924, 2733, 61, 0, 24019, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CVRMARK_EDIT_PRESET_NAME
};
// OthersTab (1005): 18 controls
static ControlDescriptor kControls1005[] = {
    {0, 2255, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_GROUP_JOB
    {0, 2287, 1, 0, 0, 0, 0, 2104, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_STATIC_JOB_TYPE
    {1208, 2104, 48, 0, 22802, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_CHOICE_JOB_TYPE
    {3095, 2105, 21, 0, 22803, 0, 0, 1019, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_BUTTON_PRINTTYPE
    {0, 2288, 1, 0, 0, 0, 0, 2110, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_STATIC_USER_ID
    {1201, 2110, 61, 0, 22804, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_EDIT_USER_ID
    {1199, 2106, 22, 0, 22805, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_CHECK_TONER_SAVING
    {1075, 2111, 22, 0, 22806, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_CHECK_SKIP_BLANK_PAGES
    {1188, 2112, 22, 0, 22807, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_CHECK_MIRROR_IMAGE
    {1173, 2289, 22, 0, 22808, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_CHECK_PRINT_AS_AN_IMAGE
    {3303, 2107, 21, 0, 22809, 0, 0, 1040, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_BUTTON_PRINTER_COMMANDS
    {3082, 2108, 21, 0, 22810, 0, 0, 1009, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_BUTTON_FONT_SUBSTITUTION
    {3120, 2039, 2, 0, 0, 16135, 0, 0, 0, nullptr, nullptr, nullptr, kPreviewItems, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_BMP_PREVIEW
    {0, 2306, 1, 0, 0, 0, 0, 2109, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_STATIC_SAVED_SETTINGS
    {1924, 2109, 48, 0, 22811, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_CHOICE_SAVED_SETTINGS
    {0, 2115, 21, 0, 22812, 16136, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_BUTTON_REGISTER_CURRENT_SETTINGS
    {0, 2114, 21, 0, 22813, 16137, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_BUTTON_RESTORE_DEFAULTS
    {1924, 2391, 61, 0, 22814, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OTHERS_EDIT_PRESET_NAME
};
// PrintQualityTab (1006): 37 controls
static ControlDescriptor kControls1006[] = {
    {0, 2307, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_GROUP_PRINT_QUALITY
    {0, 2308, 1, 0, 0, 0, 0, 2120, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_STATIC_RESOLUTION
    {1037, 2120, 48, 0, 21402, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_CHOICE_RESOLUTION
    {0, 2309, 1, 0, 0, 0, 0, 2121, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_STATIC_COLOUR_MODE
    {1014, 2121, 48, 0, 21403, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_CHOICE_COLOUR_MODE
    {0, 2372, 1, 0, 0, 0, 0, 2212, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_STATIC_DITHERING
    {1136, 2212, 48, 0, 21404, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_CHOICE_DITHERING
    {0, 2311, 1, 0, 0, 0, 0, 2124, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_STATIC_COLOUR_MATCHING
    {1132, 2124, 48, 0, 21405, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_CHOICE_COLOUR_MATCHING
    {0, 2373, 1, 0, 0, 0, 0, 2125, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_STATIC_RENDERING_INTENT
    {1131, 2125, 48, 0, 21406, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_CHOICE_RENDERING_INTENT
    {1199, 2123, 22, 0, 21407, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_CHECK_TONER_SAVING
    {1134, 2264, 22, 0, 21408, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_CHECK_PRINT_BLACK_TEXT_IN_BLACK
    {1176, 2122, 41, 0, 21409, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_PRINTMODE
    {1176, 2126, 41, 0, 21410, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_PRINTMODE
    {1176, 2127, 41, 0, 21411, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_PRINTMODE
    {1176, 2128, 41, 0, 21412, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_PRINTMODE
    {0, 2279, 1, 0, 0, 0, 0, 2282, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_STATIC_GRADATION
    {1154, 2282, 48, 0, 21413, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_CHOICE_GRADATION
    {1014, 2129, 2, 0, 0, 16138, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_BMP_DMCOLOR_PICTURE
    {1135, 2143, 22, 0, 21414, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_CHECK_CORRECT_PHOTOS
    {1175, 2133, 22, 0, 21415, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_CHECK_USE_A_USER_QUALITY_SET
    {1178, 2134, 47, 0, 21416, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_LIST_ICONS
    {3052, 2136, 21, 0, 21417, 0, 0, 1033, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_BUTTON_USER
    {0, 2319, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_GROUP_COLOUR_ADJUSTMENT
    {3304, 2131, 21, 0, 21418, 0, 0, 1021, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_BUTTON_QUALITY
    {3305, 2132, 21, 0, 21419, 0, 0, 1038, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_BUTTON_BALANCE
    {3087, 2466, 21, 0, 21420, 0, 0, 1036, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_BUTTON_COLOUR_PROFILE
    {0, 2321, 1, 0, 0, 0, 0, 2137, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_STATIC_BRIGHTNESS
    {1137, 2137, 81, 0, 21421, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_SCROLL_BRIGHTNESS
    {0, 2322, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_STATIC_BRIGHTNESS_VALUE
    {0, 2323, 1, 0, 0, 0, 0, 2138, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_STATIC_CONTRAST
    {1138, 2138, 81, 0, 21422, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_SCROLL_CONTRAST
    {0, 2324, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_STATIC_CONTRAST_VALUE
    {1017, 2135, 22, 0, 21423, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_CHECK_PRINT_TRUETYPE_AS_GRAPHICS
    {1198, 2140, 22, 0, 21424, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_CHECK_THIN_LINES
    {3199, 2470, 21, 0, 21425, 0, 0, 4024, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTQUALITY_BUTTON_DENSITY
};
// InitialSettingsTab (1010): 47 controls
static ControlDescriptor kControls1010[] = {
    {0, 2325, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_GROUP_UNITS_AND_DISPLAY
    {1172, 2152, 48, 0, 20302, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_CHOICE_PRINT_AREA
    {1169, 2326, 48, 0, 20303, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_CHOICE_DISPLAY_LANGUAGE
    {0, 2151, 22, 0, 20304, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_CHECK_SHOW_TOOLTIPS
    {0, 2877, 22, 0, 20305, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_CHECK_PRINT_LETTER_SIZE_DOCUMENTS_ON_A4_PAPER
    {1170, 2392, 41, 0, 20306, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_11
    {1170, 2393, 41, 0, 20307, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_11
    {3307, 2153, 21, 0, 20308, 0, 0, 1029, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_BUTTON_JOB_DEFAULTS
    {3083, 2154, 21, 0, 20309, 0, 0, 4004, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_BUTTON_FONT_SUBSTITUTION
    {3084, 3236, 21, 0, 20310, 0, 0, 4010, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_BUTTON_COLOUR_MATCHING
    {0, 2329, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_GROUP_SPOOLING
    {1192, 2161, 22, 0, 20311, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_CHECK_SPOOL_IN_THE_PRINTER_LANGUAGE
    {1191, 2162, 22, 0, 20312, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_CHECK_SORT_IN_THE_APPLICATION
    {1071, 2163, 22, 0, 20313, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_CHECK_PRINTER_PANEL_SETTINGS_COME_FIRST
    {1396, 2165, 63, 0, 20314, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_EDIT_DRY_TIME
    {0, 2331, 23, 0, 20315, 0, 0, 2165, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_SPIN_DRY_TIME_SPIN
    {0, 2332, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_STATIC_DRY_TIME_UNIT
    {0, 2333, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_GROUP_SETTINGS_FILES
    {3308, 2155, 21, 0, 20316, 0, 0, 4001, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_BUTTON_LOAD
    {3309, 2156, 21, 0, 20317, 0, 0, 4009, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_BUTTON_SAVE
    {3310, 2157, 21, 0, 20318, 0, 0, 4002, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_BUTTON_MANAGE_SETTINGS_FILES
    {3311, 2166, 21, 0, 20319, 0, 0, 4015, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_BUTTON_INTERMEDIATE_FILES
    {0, 2334, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_GROUP_PRESETS
    {1036, 2164, 48, 0, 20320, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_CHOICE_START_WITH
    {3312, 2167, 21, 0, 20321, 0, 0, 1007, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_BUTTON_MANAGE_PRESETS
    {0, 2336, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_GROUP_INFORMATION
    {3231, 2112, 21, 0, 20322, 0, 0, 1025, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_BUTTON_VERSION
    {3313, 2337, 21, 0, 20323, 0, 0, 1020, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_BUTTON_PRINTER_STATUS
    {3233, 2570, 21, 0, 20324, 0, 0, 1027, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_BUTTON_USER_CODE
    {1233, 2169, 2, 0, 0, 16139, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_BMP_NDMMACHINETYPECOLOR_PICTURE
    {1234, 2174, 2, 0, 0, 16140, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_BMP_NDMMACHINETYPEFEED_PICTURE
    {1235, 2200, 2, 0, 0, 16141, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_BMP_NDMMACHINETYPE2_PICTURE
    {1236, 2201, 2, 0, 0, 16142, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_BMP_NDMMACHINETYPE3_PICTURE
    {1237, 2202, 2, 0, 0, 16143, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_BMP_NDMMACHINETYPE4_PICTURE
    {1238, 2203, 2, 0, 0, 16144, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_BMP_NDMMACHINETYPE5_PICTURE
    {0, 2159, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_GROUP_INSTALLED_OPTIONS
    {0, 2410, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_STATIC_TRAY_1
    {0, 2412, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_STATIC_TRAY_2
    {0, 2413, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_STATIC_TRAY_3
    {0, 2411, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_STATIC_BYPASS_TRAY
    {3232, 2160, 21, 0, 20325, 0, 0, 1011, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_BUTTON_INSTALLED_OPTIONS
    {1560, 2204, 22, 0, 20326, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_CHECK_SHOW_THE_PREVIEW
    {1540, 2205, 22, 0, 20327, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_CHECK_SHOW_COPY_GUARD_SETTINGS
    {1532, 2206, 22, 0, 20328, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_CHECK_SHOW_THE_TRAY_PICTURES
    {1533, 2207, 22, 0, 20329, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_CHECK_SHOW_THE_INFORMATION_ICONS
    {1205, 2208, 61, 0, 20330, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_EDIT_DOCUMENT_NAME
    {1201, 2241, 61, 0, 20331, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INIT_EDIT_USER_ID
};
// OptionConfigDialog (1011): 24 controls
static ControlDescriptor kControls1011[] = {
    {0, 2343, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_GROUP_INSTALLED_OPTIONS
    {1243, 2180, 22, 0, 21002, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_CHECK_DUPLEX_UNIT
    {1244, 2181, 22, 0, 21003, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_CHECK_PAPER_FEED_UNIT
    {1245, 2182, 22, 0, 21004, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_CHECK_TRAY_3
    {1246, 2183, 22, 0, 21005, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_CHECK_TRAY_4
    {1247, 2184, 22, 0, 21006, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_CHECK_LARGE_CAPACITY_TRAY
    {1248, 2185, 22, 0, 21007, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_CHECK_SIDE_TRAY
    {0, 2346, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_GROUP_OUTPUT_OPTIONS
    {1189, 2186, 22, 0, 21008, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_CHECK_CHANGE_OUTPUT_TRAY_WHEN_FULL
    {1190, 2187, 22, 0, 21009, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_CHECK_JAM_RECOVERY
    {1196, 2188, 22, 0, 21010, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_CHECK_ROTATE_INDEX_SHEETS
    {3128, 2179, 2, 0, 0, 16146, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_BMP_PRINTER
    {3185, 2176, 21, 0, 21011, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_BUTTON_DEFAULT
    {1012, 2166, 105, 0, 21012, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_LIST_LIST
    {3162, 2168, 48, 0, 21013, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_CHOICE_PAPER_SIZE
    {3163, 2170, 48, 0, 21014, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_CHOICE_PAPER_TYPE
    {3161, 2173, 41, 0, 21015, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_FEED
    {3161, 2175, 41, 0, 21016, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_FEED
    {3164, 2551, 22, 0, 21017, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_CHECK_TRAY_LOCKED
    {1249, 2209, 22, 0, 21018, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_CHECK_PAPER_BANK
    {1250, 2210, 22, 0, 21019, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_CHECK_BYPASS_TRAY
    {3160, 2164, 47, 0, 21020, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_LIST_ICONS
    {0, 1, 21, 0, 21021, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_BUTTON_OK
    {0, 2, 21, 0, 21022, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OPTION_BUTTON_CANCEL
};
// FontSubstitutionDialog (1009): 11 controls
static ControlDescriptor kControls1009[] = {
    {3066, 2385, 42, 0, 27102, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_TTF_CHOICE_TTF
    {3067, 2383, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_TTF_SELECT_TTF
    {3065, 2384, 42, 0, 27103, 0, 16210, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_TTF_CHOICE_DEVICEFONT
    {1179, 2350, 48, 0, 27104, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_TTF_CHOICE_TRUETYPE_FONT
    {1070, 2353, 22, 0, 27105, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_TTF_CHECK_DOWNLOAD_AS_OUTLINE
    {3064, 2386, 21, 0, 27106, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_TTF_BUTTON_DEFAULT
    {3362, 2315, 21, 0, 27107, 0, 0, 4004, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_TTF_BUTTON_TABLE
    {0, 2356, 22, 0, 27108, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_TTF_CHECK_USE_PRINTER_FONTS
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_TTF_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_TTF_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_TTF_HELP
};
// UserCodeTab (1008): 5 controls
static ControlDescriptor kControls1008[] = {
    {0, 2358, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_CODE_GROUP_USER_CODE
    {0, 2359, 1, 0, 0, 0, 0, 2190, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_CODE_STATIC_USER_CODE
    {1202, 2190, 61, 0, 23302, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_CODE_EDIT_USER_CODE
    {3306, 2191, 21, 0, 23303, 0, 0, 1026, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_CODE_BUTTON_CHANGE
    {0, 2192, 22, 0, 23304, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_CODE_CHECK_USE_A_USER_CODE
};
// PrintPostDialog (1015): 20 controls
static ControlDescriptor kControls1015[] = {
    {0, 2618, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTPOST_GROUP_OUTPUT_TRAY_NAMES
    {0, 2192, 1, 0, 0, 0, 0, 2193, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTPOST_STATIC_TRAY_1
    {2452, 2193, 61, 0, 20802, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTPOST_EDIT_TRAY_1
    {0, 2194, 1, 0, 0, 0, 0, 2195, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTPOST_STATIC_TRAY_2
    {2453, 2195, 61, 0, 20803, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTPOST_EDIT_TRAY_2
    {0, 2196, 1, 0, 0, 0, 0, 2197, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTPOST_STATIC_TRAY_3
    {2454, 2197, 61, 0, 20804, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTPOST_EDIT_TRAY_3
    {0, 2198, 1, 0, 0, 0, 0, 2199, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTPOST_STATIC_TRAY_4
    {2455, 2199, 61, 0, 20805, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTPOST_EDIT_TRAY_4
    {0, 2200, 1, 0, 0, 0, 0, 2201, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTPOST_STATIC_TRAY_5
    {2456, 2201, 61, 0, 20806, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTPOST_EDIT_TRAY_5
    {0, 2202, 1, 0, 0, 0, 0, 2203, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTPOST_STATIC_TRAY_6
    {2457, 2203, 61, 0, 20807, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTPOST_EDIT_TRAY_6
    {0, 2204, 1, 0, 0, 0, 0, 2205, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTPOST_STATIC_TRAY_7
    {2458, 2205, 61, 0, 20808, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTPOST_EDIT_TRAY_7
    {0, 2206, 1, 0, 0, 0, 0, 2207, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTPOST_STATIC_TRAY_8
    {2459, 2207, 61, 0, 20809, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTPOST_EDIT_TRAY_8
    {0, 2208, 1, 0, 0, 0, 0, 2209, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTPOST_STATIC_TRAY_9
    {2460, 2209, 61, 0, 20810, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTPOST_EDIT_TRAY_9
    {1529, 2619, 22, 0, 20811, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTPOST_CHECK_NOTIFY_ME_WHEN_THE_JOB_IS_DONE
};
// PresetMaintenanceDialog (1007): 15 controls
static ControlDescriptor kControls1007[] = {
    {1036, 2139, 50, 0, 27002, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MAINTENANCE_LIST_PRESETS
    {1924, 2145, 61, 0, 27003, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MAINTENANCE_EDIT_NAME
    {1925, 2146, 61, 0, 27004, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MAINTENANCE_EDIT_COMMENT
    {0, 2140, 21, 0, 27005, 0, 16205, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MAINTENANCE_BUTTON_DELETE
    {0, 2143, 21, 0, 27006, 0, 16207, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MAINTENANCE_BUTTON_MOVE_UP
    {0, 2144, 21, 0, 27007, 0, 16208, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MAINTENANCE_BUTTON_MOVE_DOWN
    {3361, 2142, 21, 0, 27008, 0, 16206, 4001, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MAINTENANCE_BUTTON_IMPORT
    {0, 2141, 21, 0, 27009, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MAINTENANCE_BUTTON_RESTORE_DEFAULTS
    {0, 2705, 21, 0, 27010, 0, 16209, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MAINTENANCE_BUTTON_LOAD
    {0, 2254, 1, 0, 0, 0, 0, 2148, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MAINTENANCE_STATIC_SUMMARY
    {0, 2148, 61, 0, 27011, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MAINTENANCE_EDIT_SUMMARY
    {0, 2374, 22, 0, 27012, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MAINTENANCE_CHECK_READ_ONLY
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_MAINTENANCE_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_MAINTENANCE_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_MAINTENANCE_HELP
};
// RotationDialog (1012): 9 controls
static ControlDescriptor kControls1012[] = {
    {1193, 2375, 41, 0, 30002, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_15
    {1193, 2376, 41, 0, 30003, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_15
    {1193, 2377, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ROTATION_BMP_ROTATION
    {0, 2378, 22, 0, 30004, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ROTATION_CHECK_ROTATE_EVERY_PAGE
    {1193, 2379, 47, 0, 30005, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ROTATION_LIST_ICONS
    {0, 2338, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ROTATION_STATIC_TEXT
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ROTATION_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ROTATION_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ROTATION_HELP
};
// UnitDialog (1013): 11 controls
static ControlDescriptor kControls1013[] = {
    {1170, 2392, 41, 0, 30102, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_16
    {1170, 2393, 41, 0, 30103, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_16
    {0, 3157, 22, 0, 30104, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_UNIT_CHECK_USE_FOR_ALL_PAGES
    {0, 2387, 1, 0, 0, 0, 0, 2394, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_UNIT_STATIC_DISPLAY
    {1170, 2394, 48, 0, 30105, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_UNIT_CHOICE_DISPLAY
    {0, 2395, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_UNIT_BMP_ICON_PICTURE
    {0, 2397, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_UNIT_BMP_ICON_PICTURE
    {0, 2320, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_UNIT_BMP_ICON_PICTURE
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_UNIT_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_UNIT_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_UNIT_HELP
};
// SortDialog (1014): 13 controls
static ControlDescriptor kControls1014[] = {
    {1118, 2299, 41, 0, 30202, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_17
    {1118, 2300, 41, 0, 30203, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_17
    {1118, 2301, 41, 0, 30204, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_17
    {1118, 2302, 41, 0, 30205, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_17
    {1018, 2403, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SORT_BMP_DMCOLLATE_PICTURE
    {1060, 2404, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SORT_BMP_NDMFUNCSELECTSORT_PICTURE
    {0, 2313, 61, 0, 30206, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SORT_EDIT_NOTE
    {1118, 2941, 47, 0, 30207, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SORT_LIST_ICONS
    {0, 2213, 1, 0, 0, 0, 0, 2315, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SORT_STATIC_OFFSET
    {0, 2315, 63, 0, 30208, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SORT_EDIT_OFFSET
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_SORT_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_SORT_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_SORT_HELP
};
// ActionDialog (1016): 30 controls
static ControlDescriptor kControls1016[] = {
    {0, 2622, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ACTION_GROUP_ACTION
    {0, 2410, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ACTION_STATIC_TEXT
    {0, 2411, 1, 0, 0, 0, 0, 2412, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ACTION_STATIC_ACTION
    {1212, 2412, 48, 0, 30302, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ACTION_CHOICE_ACTION
    {1219, 2413, 22, 0, 30303, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ACTION_CHECK_PRINT_AND_KEEP
    {1211, 2414, 22, 0, 30304, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ACTION_CHECK_SAMPLE_COPY_FIRST
    {0, 2415, 41, 0, 30305, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_18
    {0, 2416, 41, 0, 30306, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_18
    {0, 2417, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ACTION_BMP_ICON_PICTURE
    {0, 2418, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ACTION_BMP_ICON_PICTURE
    {0, 2419, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ACTION_BMP_ICON_PICTURE
    {0, 2420, 1, 0, 0, 0, 0, 2316, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ACTION_STATIC_WHEN
    {0, 2316, 63, 0, 30307, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ACTION_EDIT_WHEN
    {1530, 2623, 22, 0, 30308, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ACTION_CHECK_NOTIFY_ME_OF_ERRORS
    {1185, 2624, 22, 0, 30309, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ACTION_CHECK_PRINT_THE_REST_AFTER_AN_ERROR
    {1531, 2625, 22, 0, 30310, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ACTION_CHECK_RESET_THE_PRINTER_PANEL
    {1217, 2626, 48, 0, 30311, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ACTION_CHOICE_PAUSE
    {1598, 2627, 63, 0, 30312, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ACTION_EDIT_DRY_TIME_FOR_2_SIDED
    {0, 2628, 23, 0, 30313, 0, 0, 2627, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ACTION_SPIN_DRY_TIME_FOR_2_SIDED_SPIN
    {0, 2629, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ACTION_BMP_NOTIFY
    {0, 2370, 41, 0, 30314, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_14
    {0, 2371, 41, 0, 30315, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_14
    {1381, 2630, 22, 0, 30316, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ACTION_CHECK_PAPER_ERRORS
    {1393, 2631, 22, 0, 30317, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ACTION_CHECK_TONER_RUNNING_LOW
    {1380, 2632, 22, 0, 30318, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ACTION_CHECK_PAPER_TRAY_EMPTY
    {1529, 2633, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ACTION_BMP_NDMFUNC2SELECTJOBCOMPLETE_PICTURE
    {1530, 2634, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ACTION_BMP_NDMFUNC2SELECTJOBERR_PICTURE
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ACTION_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ACTION_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ACTION_HELP
};
// FreeSizeDialog (1017): 20 controls
static ControlDescriptor kControls1017[] = {
    {0, 2364, 47, 0, 27202, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_LIST_ICONS
    {0, 3158, 1, 0, 0, 0, 0, 2217, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_STATIC_PAPER_SOURCE
    {1917, 2217, 48, 0, 27203, 0, 0, 0, 205, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_CHOICE_PAPER_SOURCE
    {0, 2424, 1, 0, 0, 0, 0, 2365, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_STATIC_NAME
    {1914, 2365, 61, 0, 27204, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_EDIT_NAME
    {0, 2426, 1, 0, 0, 0, 0, 2224, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_STATIC_WIDTH
    {1915, 2224, 63, 0, 27205, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x80000000, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_EDIT_WIDTH
    {0, 2225, 23, 0, 27206, 0, 0, 2224, 0, nullptr, nullptr, nullptr, nullptr, 0x80000000, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_SPIN_WIDTH_SPIN
    {0, 2429, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_STATIC_WIDTH_UNIT
    {0, 2430, 1, 0, 0, 0, 0, 2220, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_STATIC_LENGTH
    {1916, 2220, 63, 0, 27207, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x80000000, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_EDIT_LENGTH
    {0, 2221, 23, 0, 27208, 0, 0, 2220, 0, nullptr, nullptr, nullptr, nullptr, 0x80000000, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_SPIN_LENGTH_SPIN
    {0, 2433, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_STATIC_LENGTH_UNIT
    {1170, 2434, 41, 0, 27209, 0, 0, 2392, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_19
    {1170, 2435, 41, 0, 27210, 0, 0, 2393, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_19
    {0, 2437, 21, 0, 27211, 0, 0, 0, 205, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_BUTTON_SAVE
    {0, 2227, 21, 0, 27212, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_BUTTON_RESTORE_DEFAULTS
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_FREESIZE_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_FREESIZE_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_FREESIZE_HELP
};
// ScaleDialog (1018): 18 controls
static ControlDescriptor kControls1018[] = {
    {0, 2439, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SCALE_GROUP_ZOOM
    {0, 2440, 1, 0, 0, 0, 0, 2441, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SCALE_STATIC_HORIZONTAL
    {1088, 2441, 63, 0, 30402, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SCALE_EDIT_HORIZONTAL
    {0, 2442, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SCALE_STATIC_HORIZONTAL_UNIT
    {0, 2443, 1, 0, 0, 0, 0, 2444, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SCALE_STATIC_VERTICAL
    {1089, 2444, 63, 0, 30403, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SCALE_EDIT_VERTICAL
    {0, 2445, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SCALE_STATIC_VERTICAL_UNIT
    {1087, 2446, 22, 0, 30404, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SCALE_CHECK_CENTRE_ON_PAGE
    {0, 2447, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SCALE_BMP_ZOOM
    {0, 2448, 22, 0, 30405, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SCALE_CHECK_KEEP_THE_PROPORTIONS
    {1086, 2449, 47, 0, 30406, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SCALE_LIST_ICONS
    {0, 2450, 1, 0, 0, 0, 0, 2451, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SCALE_STATIC_HORIZONTAL_OFFSET
    {0, 2451, 63, 0, 30407, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SCALE_EDIT_HORIZONTAL_OFFSET
    {0, 2454, 1, 0, 0, 0, 0, 2455, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SCALE_STATIC_VERTICAL_OFFSET
    {0, 2455, 63, 0, 30408, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SCALE_EDIT_VERTICAL_OFFSET
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_SCALE_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_SCALE_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_SCALE_HELP
};
// PrintTypeDialog (1019): 25 controls
static ControlDescriptor kControls1019[] = {
    {0, 2456, 1, 0, 0, 0, 0, 2241, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_STATIC_USER_ID
    {1201, 2241, 61, 0, 27302, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_EDIT_USER_ID
    {0, 2459, 1, 0, 0, 0, 0, 2532, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_STATIC_FILE_NAME
    {1205, 2532, 61, 0, 27303, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_EDIT_FILE_NAME
    {0, 2461, 1, 0, 0, 0, 0, 2245, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_STATIC_PASSWORD
    {1206, 2245, 61, 0, 27304, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_EDIT_PASSWORD
    {0, 2215, 1, 0, 0, 0, 0, 2533, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_STATIC_STORED_JOB_PASSWORD
    {1207, 2533, 61, 0, 27305, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_EDIT_STORED_JOB_PASSWORD
    {0, 2465, 1, 0, 0, 0, 0, 2423, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_STATIC_OWNER
    {1203, 2423, 61, 0, 27306, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_EDIT_OWNER
    {0, 2320, 61, 0, 27307, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_EDIT_DOCUMENT_NAME_SOURCE
    {0, 2468, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_BMP_JOB_TYPE
    {0, 2469, 47, 0, 27308, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_LIST_ICONS
    {0, 2458, 1, 0, 0, 0, 0, 3058, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_STATIC_HELD_JOB_NAME
    {1205, 3058, 61, 0, 27309, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_EDIT_HELD_JOB_NAME
    {1207, 3060, 61, 0, 27310, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_EDIT_SAVED_JOB_PASSWORD
    {0, 2264, 1, 0, 0, 0, 0, 3059, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_STATIC_SAVED_JOB_NAME
    {1205, 3059, 61, 0, 27311, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_EDIT_SAVED_JOB_NAME
    {0, 2279, 1, 0, 0, 0, 0, 2243, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_STATIC_MERGE_FILE_NAME
    {1204, 2243, 61, 0, 27312, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_EDIT_MERGE_FILE_NAME
    {0, 3107, 61, 0, 27313, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_EDIT_JOB_NAME
    {0, 3108, 61, 0, 27314, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PRINTTYPE_EDIT_JOB_PASSWORD
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_PRINTTYPE_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_PRINTTYPE_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_PRINTTYPE_HELP
};
// StatusDialog (1020): 13 controls
static ControlDescriptor kControls1020[] = {
    {0, 2473, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STATUS_STATIC_TEXT
    {0, 2327, 1, 0, 0, 0, 0, 2248, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STATUS_STATIC_STATUS
    {0, 2248, 61, 0, 30502, 0, 0, 0, 0, nullptr, nullptr, nullptr, &kModuleText, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STATUS_EDIT_STATUS
    {0, 2474, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STATUS_BMP_PRINTER
    {0, 2475, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STATUS_STATIC_TEXT
    {0, 2476, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STATUS_STATIC_TEXT
    {0, 2477, 21, 0, 30503, 0, 0, 0, 250, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STATUS_BUTTON_UPDATE
    {0, 2478, 22, 0, 30504, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STATUS_CHECK_UPDATE_AUTOMATICALLY
    {0, 2479, 22, 0, 30505, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STATUS_CHECK_SHOW_ERRORS_ONLY
    {0, 2482, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STATUS_STATIC_TEXT
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_STATUS_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_STATUS_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_STATUS_HELP
};
// Type data of scroll control 2500 on page 1021, whose row has item 1398. The name is made of the
// page number and the control number, which keeps it unique even where a control number is used on
// several pages. The three fields after the tag are all 0 here; the red and green sliders of page
// 1038 show the filled form. The object must be defined ahead of kControls1021, which takes its
// address.
static CtlDataArrows kArrows1021_2500 = {CTL_DATA_ARROWS, 0, 0, 0};
// Same contents as the object for 2500, but a separate one for control 2503 (item 1399). These
// objects are not const, so separate copies mean that anything written through one slider's row
// stays with that slider.
static CtlDataArrows kArrows1021_2503 = {CTL_DATA_ARROWS, 0, 0, 0};
// Belongs to control 2506 (item 1400), the last of the page's three sliders of kind 84. The
// brightness and contrast values on this page are edits with spin controls instead, so they have
// no arrow data.
static CtlDataArrows kArrows1021_2506 = {CTL_DATA_ARROWS, 0, 0, 0};
// UserQualitySheet (1021): 40 controls
static ControlDescriptor kControls1021[] = {
    {0, 2483, 1, 0, 0, 0, 0, 2281, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_STATIC_NAME
    {1926, 2281, 61, 0, 21602, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_EDIT_NAME
    {0, 2485, 1, 0, 0, 0, 0, 2260, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_STATIC_MODE
    {1133, 2260, 48, 0, 21603, 0, 0, 0, 100, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_CHOICE_MODE
    {0, 2487, 1, 0, 0, 0, 0, 2256, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_STATIC_COLOUR_MATCHING
    {1132, 2256, 48, 0, 21604, 0, 0, 0, 100, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_CHOICE_COLOUR_MATCHING
    {0, 2326, 1, 0, 0, 0, 0, 2574, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_STATIC_RENDERING_INTENT
    {1131, 2574, 48, 0, 21605, 0, 0, 0, 100, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_CHOICE_RENDERING_INTENT
    {0, 2491, 1, 0, 0, 0, 0, 2258, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_STATIC_DITHERING
    {1136, 2258, 48, 0, 21606, 0, 0, 0, 100, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_CHOICE_DITHERING
    {1127, 2382, 41, 0, 21607, 0, 0, 0, 108, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_ADJUST_MODE
    {1127, 2383, 41, 0, 21608, 0, 0, 0, 109, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_ADJUST_MODE
    {1128, 2384, 41, 0, 21609, 0, 0, 0, 108, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_ADJUST_OBJECT
    {1128, 2385, 41, 0, 21610, 0, 0, 0, 104, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_ADJUST_OBJECT
    {1128, 2386, 41, 0, 21611, 0, 0, 0, 105, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_ADJUST_OBJECT
    {1128, 2387, 41, 0, 21612, 0, 0, 0, 106, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_ADJUST_OBJECT
    {0, 2493, 1, 0, 0, 0, 0, 2494, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_STATIC_BRIGHTNESS
    {1137, 2494, 63, 0, 21613, 0, 0, 0, 100, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_EDIT_BRIGHTNESS
    {0, 2495, 23, 0, 21614, 0, 0, 2494, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_SPIN_BRIGHTNESS_SPIN
    {0, 2496, 1, 0, 0, 0, 0, 2497, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_STATIC_CONTRAST
    {1138, 2497, 63, 0, 21615, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_EDIT_CONTRAST
    {0, 2498, 23, 0, 21616, 0, 0, 2497, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_SPIN_CONTRAST_SPIN
    {0, 2499, 1, 0, 0, 0, 0, 2500, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_STATIC_CYAN
    {1398, 2500, 84, 0, 21617, 0, 0, 0, 0, nullptr, nullptr, nullptr, &kArrows1021_2500, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_SCROLL_CYAN
    {0, 2501, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_STATIC_CYAN_VALUE
    {0, 2502, 1, 0, 0, 0, 0, 2503, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_STATIC_MAGENTA
    {1399, 2503, 84, 0, 21618, 0, 0, 0, 0, nullptr, nullptr, nullptr, &kArrows1021_2503, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_SCROLL_MAGENTA
    {0, 2504, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_STATIC_MAGENTA_VALUE
    {0, 2349, 1, 0, 0, 0, 0, 2506, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_STATIC_YELLOW
    {1400, 2506, 84, 0, 21619, 0, 0, 0, 0, nullptr, nullptr, nullptr, &kArrows1021_2506, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_SCROLL_YELLOW
    {0, 2507, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_STATIC_YELLOW_VALUE
    {1162, 2820, 22, 0, 21620, 0, 0, 0, 100, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_CHECK_COLOUR_CORRECTION
    {1133, 2509, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_BMP_NDMCOLORMODE_PICTURE
    {1174, 2510, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_BMP_NDMCOLORPROCESS_PICTURE
    {1137, 2511, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_BMP_NDMBRIGHTNESS_PICTURE
    {1138, 2512, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_BMP_NDMCONTRAST_PICTURE
    {1134, 2513, 22, 0, 21621, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_CHECK_BLACK_TEXT
    {1198, 2514, 22, 0, 21622, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_CHECK_THIN_LINES
    {1388, 2515, 22, 0, 21623, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_CHECK_LEAVE_WHITE_PAPER_WHITE
    {1390, 2516, 22, 0, 21624, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_PQC_CHECK_PRE_PRINTED_PAPER
};
// Type data of slider 2264 on page 1038, item 1137. Edit 2263 in the next row of the table has the
// same item number, so the slider and the number field are two views of one setting. Only the
// slider carries arrow data; the edit's pointer is null. The same pairing holds for the five
// sliders after it.
static CtlDataArrows kArrows1038_2264 = {CTL_DATA_ARROWS, 0, 0, 0};
// For slider 2267, item 1138, paired with edit 2266. The all-zero form is used here as for
// brightness, so the contrast slider takes nothing from this object beyond its tag and zeros.
static CtlDataArrows kArrows1038_2267 = {CTL_DATA_ARROWS, 0, 0, 0};
// For slider 2270, item 1139, paired with edit 2269. Its row has 100 as the ninth value, as do the
// rows of the other five sliders on this page; that value lives in the control row and not in the
// arrow data, so the two have to be edited in different places.
static CtlDataArrows kArrows1038_2270 = {CTL_DATA_ARROWS, 0, 0, 0};
// One of the two arrow objects in this table whose fields are filled in: 1, 10 and 6162 after the
// tag. It serves slider 2273, item 1140, the red one. The last number differs from the green
// slider's 6163, which is why the two cannot share one object even though their first two fields
// agree.
static CtlDataArrows kArrows1038_2273 = {CTL_DATA_ARROWS, 1, 10, 6162};
// For the green slider 2275, item 1141. It matches the red slider's data except for the last
// field, 6163 in place of 6162. When the first two fields are changed for one of these sliders,
// look at the other too, since nothing in the table ties them together.
static CtlDataArrows kArrows1038_2275 = {CTL_DATA_ARROWS, 1, 10, 6163};
// For the blue slider 2277, item 1142. Its fields are 0, as for the first three sliders of the
// page, so the filled form must not be assumed for each of the colour sliders: code that reads
// this data has to cope with both forms on one page.
static CtlDataArrows kArrows1038_2277 = {CTL_DATA_ARROWS, 0, 0, 0};
// Type data of picture control 2249 on page 1038, the balance sample. Like kPreviewItems it is a
// plain array of 16-bit values reached through the row's type data pointer, with nine entries of
// which only the first is not 0. The picture rows with the same item 3124 on pages 1001 and 1002
// have a null pointer there, so the item number alone does not tell whether this data exists. The
// row does not record the length of the array.
static uint16_t kColours1038_2249[] = {1, 0, 0, 0, 0, 0, 0, 0, 0};
// UserBalanceSheet (1038): 32 controls
static ControlDescriptor kControls1038[] = {
    {0, 2633, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_GROUP_ADJUSTMENT
    {1127, 2382, 41, 0, 23602, 0, 0, 0, 108, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_ADJUST_MODE
    {1127, 2383, 41, 0, 23603, 0, 0, 0, 109, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_ADJUST_MODE
    {0, 2635, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_GROUP_ADJUSTED_OBJECT
    {1128, 2384, 41, 0, 23604, 0, 0, 0, 108, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_ADJUST_OBJECT
    {1128, 2385, 41, 0, 23605, 0, 0, 0, 104, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_ADJUST_OBJECT
    {1128, 2386, 41, 0, 23606, 0, 0, 0, 105, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_ADJUST_OBJECT
    {1128, 2387, 41, 0, 23607, 0, 0, 0, 106, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_ADJUST_OBJECT
    {0, 2337, 1, 0, 0, 0, 0, 2264, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_STATIC_BRIGHTNESS
    {1137, 2264, 84, 0, 23608, 0, 0, 0, 100, nullptr, nullptr, nullptr, &kArrows1038_2264, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_SCROLL_BRIGHTNESS
    {1137, 2263, 63, 0, 23609, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_EDIT_BRIGHTNESS_VALUE
    {0, 2328, 1, 0, 0, 0, 0, 2267, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_STATIC_CONTRAST
    {1138, 2267, 84, 0, 23610, 0, 0, 0, 100, nullptr, nullptr, nullptr, &kArrows1038_2267, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_SCROLL_CONTRAST
    {1138, 2266, 63, 0, 23611, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_EDIT_CONTRAST_VALUE
    {0, 2538, 1, 0, 0, 0, 0, 2270, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_STATIC_SATURATION
    {1139, 2270, 84, 0, 23612, 0, 0, 0, 100, nullptr, nullptr, nullptr, &kArrows1038_2270, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_SCROLL_SATURATION
    {1139, 2269, 63, 0, 23613, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_EDIT_SATURATION_VALUE
    {0, 2290, 1, 0, 0, 0, 0, 2273, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_STATIC_RED
    {1140, 2273, 84, 0, 23614, 0, 0, 0, 100, nullptr, nullptr, nullptr, &kArrows1038_2273, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_SCROLL_RED
    {1140, 2272, 63, 0, 23615, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_EDIT_RED_VALUE
    {0, 2521, 1, 0, 0, 0, 0, 2275, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_STATIC_GREEN
    {1141, 2275, 84, 0, 23616, 0, 0, 0, 100, nullptr, nullptr, nullptr, &kArrows1038_2275, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_SCROLL_GREEN
    {1141, 2274, 63, 0, 23617, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_EDIT_GREEN_VALUE
    {0, 2524, 1, 0, 0, 0, 0, 2277, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_STATIC_BLUE
    {1142, 2277, 84, 0, 23618, 0, 0, 0, 100, nullptr, nullptr, nullptr, &kArrows1038_2277, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_SCROLL_BLUE
    {1142, 2276, 63, 0, 23619, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_EDIT_BLUE_VALUE
    {3124, 2249, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, kColours1038_2249, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_BMP_BALANCE_SAMPLE
    {1140, 2533, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_BMP_NDMCOLORBALANCER_PICTURE
    {1141, 2534, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_BMP_NDMCOLORBALANCEG_PICTURE
    {1142, 2535, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_BMP_NDMCOLORBALANCEB_PICTURE
    {1401, 2536, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_BMP_NDMGAMMAK_PICTURE
    {0, 2537, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_BALANCE_BMP_ICON_PICTURE
};
// UserFontSubstitutionDialog (4004): 9 controls
static ControlDescriptor kControls4004[] = {
    {3066, 2385, 42, 0, 28302, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_TTF_CHOICE_TTF
    {3071, 2291, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_TTF_SELECT_TTF
    {3065, 2384, 42, 0, 28303, 0, 16211, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_TTF_CHOICE_DEVICEFONT
    {0, 3159, 22, 0, 28304, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_TTF_CHECK_USE_PRINTER_FONTS
    {0, 3160, 22, 0, 28305, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_TTF_CHECK_DOWNLOAD_AS_OUTLINE
    {0, 3161, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_TTF_STATIC_TEXT
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USER_TTF_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USER_TTF_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USER_TTF_HELP
};
// UserOthersSheet (1029): 12 controls
static ControlDescriptor kControls1029[] = {
    {0, 2550, 1, 0, 0, 0, 0, 2458, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_OTHERS_STATIC_JOB_TYPE
    {0, 2458, 48, 0, 21802, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_OTHERS_CHOICE_JOB_TYPE
    {0, 2552, 1, 0, 0, 0, 0, 2553, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_OTHERS_STATIC_USER_ID
    {1201, 2553, 61, 0, 21803, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_OTHERS_EDIT_USER_ID
    {1067, 2554, 22, 0, 21804, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_OTHERS_CHECK_TONER_SAVING
    {1075, 2555, 22, 0, 21805, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_OTHERS_CHECK_SKIP_BLANK_PAGES
    {1197, 2431, 22, 0, 21806, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_OTHERS_CHECK_FACE_DOWN
    {0, 2558, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_OTHERS_BMP_NDMPRINTTYPE_PICTURE
    {1197, 2559, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_OTHERS_BMP_NDMEXTOUTPUTFACEDOWN_PICTURE
    {0, 2560, 1, 0, 0, 0, 0, 2561, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_OTHERS_STATIC_DOCUMENT_NAME
    {1205, 2561, 61, 0, 21807, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_OTHERS_EDIT_DOCUMENT_NAME
    {1082, 2562, 22, 0, 21808, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_OTHERS_CHECK_PAUSE_BEFORE_PRINTING
};
// Type data of the density slider 2582 on page 1022. Its item, 1936, is also listed in
// kPreviewItems, and the preview control 2039 is on the same page, so the slider edits one of the
// items that the preview beside it draws. The density slider of page 1023, control 2604, is of the
// same kind 84 but has item 0 and a null pointer, which shows that this data is optional for the
// kind.
static CtlDataArrows kArrows1022_2582 = {CTL_DATA_ARROWS, 0, 0, 0};
// StampTextDialog (1022): 33 controls
static ControlDescriptor kControls1022[] = {
    {3120, 2039, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, kPreviewItems, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_BMP_PREVIEW
    {0, 2565, 1, 0, 0, 0, 0, 2310, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_STATIC_NAME
    {1930, 2310, 61, 0, 27402, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_wdmWmCharName
    {0, 2567, 1, 0, 0, 0, 0, 2312, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_STATIC_TEXT
    {1928, 2312, 61, 0, 27403, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_wdmWmChar
    {0, 2569, 1, 0, 0, 0, 0, 2314, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_STATIC_FONT
    {1932, 2314, 48, 0, 27404, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_wdmWmFont
    {0, 2571, 1, 0, 0, 0, 0, 2572, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_STATIC_SIZE
    {1945, 2572, 63, 0, 27405, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_EDIT_SIZE
    {0, 2573, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_STATIC_SIZE_UNIT
    {0, 2574, 1, 0, 0, 0, 0, 2575, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_STATIC_ANGLE
    {1943, 2575, 63, 0, 27406, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_EDIT_ANGLE
    {0, 2576, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_STATIC_ANGLE_UNIT
    {1934, 2577, 22, 0, 27407, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_CHECK_OPAQUE
    {1939, 2578, 22, 0, 27408, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_CHECK_TILE
    {0, 2579, 1, 0, 0, 0, 0, 2580, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_STATIC_COLOUR
    {1946, 2580, 48, 0, 27409, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_CHOICE_COLOUR
    {0, 2432, 1, 0, 0, 0, 0, 2582, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_STATIC_DENSITY
    {1936, 2582, 84, 0, 27410, 0, 0, 0, 0, nullptr, nullptr, nullptr, &kArrows1022_2582, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_SCROLL_DENSITY
    {0, 2583, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_STATIC_DENSITY_VALUE
    {3057, 2330, 21, 0, 27411, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_BUTTON_DEFAULT
    {0, 3163, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_BMP_ICON_PICTURE
    {0, 3164, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_BMP_ICON_PICTURE
    {0, 2588, 61, 0, 27412, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_EDIT_SECOND_LINE
    {1950, 2589, 48, 0, 27413, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_CHOICE_STYLE
    {0, 2349, 1, 0, 0, 0, 0, 2591, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_STATIC_POSITION
    {1938, 2591, 48, 0, 27414, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_CHOICE_POSITION
    {0, 2422, 1, 0, 0, 0, 0, 2593, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_STATIC_EFFECT
    {1937, 2593, 48, 0, 27415, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_CHOICE_EFFECT
    {0, 2594, 81, 0, 27416, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_CHAR_SCROLL_SIZE
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_STAMP_CHAR_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_STAMP_CHAR_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_STAMP_CHAR_HELP
};
// StampImageDialog (1023): 24 controls
static ControlDescriptor kControls1023[] = {
    {3120, 2039, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, kPreviewItems, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_IMAGE_BMP_PREVIEW
    {0, 2595, 1, 0, 0, 0, 0, 2339, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_IMAGE_STATIC_NAME
    {1931, 2339, 61, 0, 27502, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_wdmWmImageName
    {0, 2597, 1, 0, 0, 0, 0, 2341, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_IMAGE_STATIC_FILE
    {1929, 2341, 61, 0, 27503, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_wdmWmImage
    {3314, 2598, 21, 0, 27504, 0, 0, 4003, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_IMAGE_BUTTON_BROWSE
    {0, 2599, 1, 0, 0, 0, 0, 2600, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_IMAGE_STATIC_SIZE
    {1951, 2600, 63, 0, 27505, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_IMAGE_EDIT_SIZE
    {0, 2601, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_IMAGE_STATIC_SIZE_UNIT
    {1939, 2602, 22, 0, 27506, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_IMAGE_CHECK_TILE
    {0, 2603, 1, 0, 0, 0, 0, 2604, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_IMAGE_STATIC_DENSITY
    {0, 2604, 84, 0, 27507, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_IMAGE_SCROLL_DENSITY
    {0, 2422, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_IMAGE_STATIC_DENSITY_VALUE
    {3061, 2347, 21, 0, 27508, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_IMAGE_BUTTON_DEFAULT
    {0, 2607, 47, 0, 27509, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_IMAGE_LIST_ICONS
    {0, 2608, 47, 0, 27510, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_IMAGE_LIST_ICONS
    {1938, 2609, 48, 0, 27511, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_IMAGE_CHOICE_POSITION
    {1934, 2610, 22, 0, 27512, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_IMAGE_CHECK_OPAQUE
    {0, 2611, 1, 0, 0, 0, 0, 2612, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_IMAGE_STATIC_ANGLE
    {0, 2612, 63, 0, 27513, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_IMAGE_EDIT_ANGLE
    {0, 2613, 81, 0, 27514, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_STAMP_IMAGE_SCROLL_ANGLE
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_STAMP_IMAGE_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_STAMP_IMAGE_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_STAMP_IMAGE_HELP
};
// MarginDialog (1024): 68 controls
static ControlDescriptor kControls1024[] = {
    {0, 2614, 1, 0, 0, 0, 0, 2615, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_BINDING_EDGE
    {1094, 2615, 48, 0, 27602, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_CHOICE_BINDING_EDGE
    {1066, 2616, 22, 0, 27603, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_CHECK_BINDING_MARGIN
    {1079, 2617, 22, 0, 27604, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_CHECK_ALLOW_OVERLAP
    {0, 2428, 1, 0, 0, 0, 0, 2396, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_SHIFT_ACROSS
    {1095, 2396, 63, 0, 27605, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_EDIT_SHIFT_ACROSS
    {0, 2467, 23, 0, 27606, 0, 0, 2396, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_SPIN_SHIFT_ACROSS_SPIN
    {0, 2547, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_SHIFT_ACROSS_UNIT
    {0, 2566, 1, 0, 0, 0, 0, 2605, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_SHIFT_DOWN
    {1096, 2605, 63, 0, 27607, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_EDIT_SHIFT_DOWN
    {0, 2568, 23, 0, 27608, 0, 0, 2605, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_SPIN_SHIFT_DOWN_SPIN
    {0, 2570, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_SHIFT_DOWN_UNIT
    {0, 2585, 1, 0, 0, 0, 0, 2352, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_FRONT_SIDE
    {1097, 2352, 63, 0, 27609, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x80000000, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_EDIT_FRONT_SIDE
    {0, 2587, 23, 0, 27610, 0, 0, 2352, 0, nullptr, nullptr, nullptr, nullptr, 0x80000000, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_SPIN_FRONT_SIDE_SPIN
    {0, 2596, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_FRONT_SIDE_UNIT
    {0, 2606, 1, 0, 0, 0, 0, 2355, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_BACK_SIDE
    {1098, 2355, 63, 0, 27611, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x80000000, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_EDIT_BACK_SIDE
    {0, 2716, 23, 0, 27612, 0, 0, 2355, 0, nullptr, nullptr, nullptr, nullptr, 0x80000000, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_SPIN_BACK_SIDE_SPIN
    {0, 2755, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_BACK_SIDE_UNIT
    {1170, 2620, 41, 0, 27613, 0, 0, 2392, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_23
    {1170, 2621, 41, 0, 27614, 0, 0, 2393, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_23
    {0, 2664, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_UNIT_PLACE
    {0, 2756, 1, 0, 0, 0, 0, 2647, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_FONT
    {1987, 2647, 48, 0, 27615, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_wdmHFFont
    {0, 2674, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_TEXT
    {3047, 3199, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_POINT
    {1679, 3181, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_BMP_NDMBOOKLAYOUT_PICTURE
    {1066, 3182, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_BMP_NDMFUNCSELECTMARGIN_PICTURE
    {1080, 3183, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_BMP_NDMFUNCSELECTCROPS_PICTURE
    {1689, 3184, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_BMP_NDMCORNERPOSI_PICTURE
    {0, 2635, 1, 0, 0, 0, 0, 2636, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_TOP
    {0, 2636, 63, 0, 27616, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x80000000, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_EDIT_TOP
    {0, 2637, 23, 0, 27617, 0, 0, 2636, 0, nullptr, nullptr, nullptr, nullptr, 0x80000000, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_SPIN_TOP_SPIN
    {0, 2639, 1, 0, 0, 0, 0, 2640, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_BOTTOM
    {0, 2640, 63, 0, 27618, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x80000000, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_EDIT_BOTTOM
    {0, 2641, 23, 0, 27619, 0, 0, 2640, 0, nullptr, nullptr, nullptr, nullptr, 0x80000000, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_SPIN_BOTTOM_SPIN
    {1080, 3185, 22, 0, 27620, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_CHECK_CROP_MARKS
    {1081, 3186, 22, 0, 27621, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_CHECK_CROP_MARKS_ON_THE_FIRST_PAGE
    {0, 3198, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_FRONT_SIDE
    {0, 3209, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_BACK_SIDE
    {3042, 2505, 21, 0, 27622, 0, 0, 1013, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_BUTTON_UNIT
    {0, 2762, 1, 0, 0, 0, 0, 2765, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_BACK_TOP
    {0, 2765, 63, 0, 27623, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x80000000, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_EDIT_BACK_TOP
    {0, 2773, 23, 0, 27624, 0, 0, 2765, 0, nullptr, nullptr, nullptr, nullptr, 0x80000000, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_SPIN_BACK_TOP_SPIN
    {0, 2796, 1, 0, 0, 0, 0, 2803, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_BACK_BOTTOM
    {0, 2803, 63, 0, 27625, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x80000000, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_EDIT_BACK_BOTTOM
    {0, 2811, 23, 0, 27626, 0, 0, 2803, 0, nullptr, nullptr, nullptr, nullptr, 0x80000000, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_SPIN_BACK_BOTTOM_SPIN
    {0, 2659, 1, 0, 0, 0, 0, 3187, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_INSIDE
    {1690, 3187, 63, 0, 27627, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x80000000, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_EDIT_INSIDE
    {0, 2661, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_INSIDE_UNIT
    {0, 2662, 1, 0, 0, 0, 0, 3188, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_OUTSIDE
    {1691, 3188, 63, 0, 27628, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x80000000, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_EDIT_OUTSIDE
    {0, 2812, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_OUTSIDE_UNIT
    {0, 3189, 22, 0, 27629, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_CHECK_SAME_MARGINS_ON_BOTH_SIDES
    {0, 3190, 22, 0, 27630, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_CHECK_SHIFT_THE_IMAGE
    {0, 3191, 22, 0, 27631, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_CHECK_REDUCE_TO_FIT
    {0, 2668, 41, 0, 27632, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_24
    {0, 2669, 41, 0, 27633, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_24
    {0, 3192, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_BMP_ICON_PICTURE
    {0, 3193, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_BMP_ICON_PICTURE
    {0, 3194, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_BMP_ICON_PICTURE
    {0, 3195, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_BMP_ICON_PICTURE
    {0, 2675, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_STATIC_TEXT
    {3041, 2357, 21, 0, 27634, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARGIN_BUTTON_DEFAULT
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_MARGIN_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_MARGIN_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_MARGIN_HELP
};
// CoverDialog (1030): 12 controls
static ControlDescriptor kControls1030[] = {
    {0, 2679, 1, 0, 0, 0, 0, 2680, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_COVER_STATIC_SOURCE
    {1124, 2680, 48, 0, 27702, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_COVER_CHOICE_SOURCE
    {0, 2681, 1, 0, 0, 0, 0, 3165, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_COVER_STATIC_PRINT_ON
    {1123, 3165, 48, 0, 27703, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_COVER_CHOICE_PRINT_ON
    {0, 2683, 1, 0, 0, 0, 0, 2684, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_COVER_STATIC_PAPER_TYPE
    {1403, 2684, 48, 0, 27704, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_COVER_CHOICE_PAPER_TYPE
    {1123, 3166, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_COVER_BMP_COVER
    {0, 2686, 22, 0, 27705, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_COVER_CHECK_PRINT_ON_THE_COVER
    {1123, 2687, 47, 0, 27706, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_COVER_LIST_ICONS
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_COVER_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_COVER_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_COVER_HELP
};
// MarkDialog (1031): 11 controls
static ControlDescriptor kControls1031[] = {
    {0, 3167, 1, 0, 0, 0, 0, 2690, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARK_STATIC_MARK_PAPER
    {1121, 2690, 48, 0, 27802, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARK_CHOICE_MARK_PAPER
    {0, 2691, 1, 0, 0, 0, 0, 3168, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARK_STATIC_SOURCE
    {1122, 3168, 48, 0, 27803, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARK_CHOICE_SOURCE
    {1063, 2693, 22, 0, 27804, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARK_CHECK_PRINT_MARKS
    {0, 2694, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARK_BMP_MARK
    {0, 2695, 22, 0, 27805, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARK_CHECK_MARK_EACH_COPY
    {1121, 2696, 47, 0, 27806, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MARK_LIST_ICONS
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_MARK_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_MARK_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_MARK_HELP
};
// RemoteDialog (1034): 13 controls
static ControlDescriptor kControls1034[] = {
    {0, 2698, 1, 0, 0, 0, 0, 2699, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_REMOTE_STATIC_ADDRESS
    {0, 2699, 61, 0, 30602, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_REMOTE_EDIT_ADDRESS
    {0, 2718, 1, 0, 0, 0, 0, 2719, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_REMOTE_STATIC_NUMBER
    {0, 2719, 61, 0, 30603, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_REMOTE_EDIT_NUMBER
    {0, 2720, 21, 0, 30604, 0, 0, 1035, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_REMOTE_BUTTON_ADDRESS_BOOK
    {0, 2721, 41, 0, 30605, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_25
    {0, 2722, 41, 0, 30606, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_25
    {0, 2723, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_REMOTE_BMP_ICON_PICTURE
    {0, 2724, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_REMOTE_BMP_ICON_PICTURE
    {0, 2725, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_REMOTE_BMP_ICON_PICTURE
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_REMOTE_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_REMOTE_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_REMOTE_HELP
};
// AddressDialog (1035): 17 controls
static ControlDescriptor kControls1035[] = {
    {1229, 2730, 42, 0, 30702, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADDRESS_LIST_LIST
    {0, 2731, 1, 0, 0, 0, 0, 2732, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADDRESS_STATIC_DESTINATION
    {0, 2732, 61, 0, 30703, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADDRESS_EDIT_DESTINATION
    {0, 2733, 1, 0, 0, 0, 0, 2734, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADDRESS_STATIC_SENDER
    {0, 2734, 61, 0, 30704, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADDRESS_EDIT_SENDER
    {0, 2735, 1, 0, 0, 0, 0, 2736, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADDRESS_STATIC_TYPE
    {1228, 2736, 48, 0, 30705, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADDRESS_CHOICE_TYPE
    {0, 2737, 21, 0, 30706, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADDRESS_BUTTON_ADD
    {0, 2738, 21, 0, 30707, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADDRESS_BUTTON_DELETE
    {0, 2739, 41, 0, 30708, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_26
    {0, 2740, 41, 0, 30709, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_26
    {0, 2741, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADDRESS_BMP_ICON_PICTURE
    {0, 2742, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADDRESS_BMP_ICON_PICTURE
    {0, 2743, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADDRESS_BMP_ICON_PICTURE
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ADDRESS_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ADDRESS_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ADDRESS_HELP
};
// IcmDialog (1036): 17 controls
static ControlDescriptor kControls1036[] = {
    {0, 2748, 1, 0, 0, 0, 0, 2749, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ICM_STATIC_RENDERING_INTENT
    {1131, 2749, 48, 0, 30802, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ICM_CHOICE_RENDERING_INTENT
    {0, 2750, 1, 0, 0, 0, 0, 2751, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ICM_STATIC_PROFILE
    {1130, 2751, 48, 0, 30803, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ICM_CHOICE_PROFILE
    {0, 2752, 1, 0, 0, 0, 0, 2825, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ICM_STATIC_PROFILE_FILE
    {0, 2825, 61, 0, 30804, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ICM_EDIT_PROFILE_FILE
    {3085, 2256, 21, 0, 30805, 0, 0, 4011, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ICM_BUTTON_ADD
    {3086, 2753, 21, 0, 30806, 0, 0, 4012, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ICM_BUTTON_MODIFY
    {0, 2754, 21, 0, 30807, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ICM_BUTTON_DELETE
    {0, 2348, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ICM_STATIC_IN_THE_DRIVER
    {0, 2354, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ICM_STATIC_IN_THE_PRINTER
    {0, 2757, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ICM_BMP_ICON_PICTURE
    {0, 2758, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ICM_BMP_ICON_PICTURE
    {0, 2759, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ICM_BMP_ICON_PICTURE
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ICM_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ICM_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ICM_HELP
};
// OverlayDialog (1037): 15 controls
static ControlDescriptor kControls1037[] = {
    {1216, 2760, 22, 0, 27902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OVERLAY_CHECK_PRINT_WITH_AN_OVERLAY
    {0, 2761, 1, 0, 0, 0, 0, 2584, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OVERLAY_STATIC_NAME
    {1931, 2584, 61, 0, 27903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_wdmWmImageName
    {0, 2763, 1, 0, 0, 0, 0, 2586, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OVERLAY_STATIC_FILE
    {1929, 2586, 61, 0, 27904, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_wdmWmImage
    {3315, 2764, 21, 0, 27905, 0, 0, 4008, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OVERLAY_BUTTON_BROWSE
    {0, 2214, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OVERLAY_STATIC_TEXT
    {0, 2766, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OVERLAY_BMP_OVERLAY
    {0, 2769, 47, 0, 27906, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OVERLAY_LIST_ICONS
    {0, 2770, 1, 0, 0, 0, 0, 2771, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OVERLAY_STATIC_COMMENT
    {0, 2771, 61, 0, 27907, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OVERLAY_EDIT_COMMENT
    {3048, 2581, 21, 0, 27908, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_OVERLAY_BUTTON_DEFAULT
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_OVERLAY_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_OVERLAY_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_OVERLAY_HELP
};
// HeaderFooterTextDialog (1039): 30 controls
static ControlDescriptor kControls1039[] = {
    {0, 2471, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_GROUP_TEXT
    {1101, 2774, 22, 0, 30902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_CHECK_PRINT_TEXT
    {0, 2775, 1, 0, 0, 0, 0, 2776, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_STATIC_TEXT
    {1113, 2776, 61, 0, 30903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_EDIT_TEXT
    {0, 2777, 1, 0, 0, 0, 0, 2778, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_STATIC_POSITION
    {1111, 2778, 48, 0, 30904, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_CHOICE_POSITION
    {1099, 2779, 22, 0, 30905, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_CHECK_PRINT_THE_DATE
    {0, 2780, 1, 0, 0, 0, 0, 2781, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_STATIC_DATE_FORMAT
    {1108, 2781, 48, 0, 30906, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_CHOICE_DATE_FORMAT
    {0, 2782, 1, 0, 0, 0, 0, 2783, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_STATIC_DATE_POSITION
    {1107, 2783, 48, 0, 30907, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_CHOICE_DATE_POSITION
    {1100, 2784, 22, 0, 30908, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_CHECK_PRINT_PAGE_NUMBERS
    {0, 2785, 1, 0, 0, 0, 0, 2786, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_STATIC_NUMBER_FORMAT
    {1110, 2786, 48, 0, 30909, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_CHOICE_NUMBER_FORMAT
    {0, 2787, 1, 0, 0, 0, 0, 2788, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_STATIC_NUMBER_POSITION
    {1109, 2788, 48, 0, 30910, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_CHOICE_NUMBER_POSITION
    {0, 2813, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_STATIC_TEXT
    {0, 2819, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_STATIC_TEXT
    {0, 2791, 1, 0, 0, 0, 0, 2792, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_STATIC_SIZE
    {1115, 2792, 63, 0, 30911, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_EDIT_SIZE
    {0, 2793, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_STATIC_SIZE_UNIT
    {0, 2794, 41, 0, 30912, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_29
    {0, 2795, 41, 0, 30913, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_29
    {0, 2797, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_BMP_ICON_PICTURE
    {0, 2798, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_BMP_ICON_PICTURE
    {0, 2799, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_BMP_ICON_PICTURE
    {0, 2472, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_INPUT_HFSTRING_BMP_ICON_PICTURE
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_INPUT_HFSTRING_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_INPUT_HFSTRING_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_INPUT_HFSTRING_HELP
};
// CommandDialog (1040): 12 controls
static ControlDescriptor kControls1040[] = {
    {0, 2804, 1, 0, 0, 0, 0, 2805, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_COMMAND_STATIC_JOB_START
    {0, 2805, 61, 0, 31002, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_COMMAND_EDIT_JOB_START
    {0, 2806, 1, 0, 0, 0, 0, 2807, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_COMMAND_STATIC_JOB_END
    {0, 2807, 61, 0, 31003, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_COMMAND_EDIT_JOB_END
    {0, 2810, 22, 0, 31004, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_COMMAND_CHECK_SEND_AS_PJL
    {0, 2814, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_COMMAND_BMP_ICON_PICTURE
    {0, 2815, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_COMMAND_BMP_ICON_PICTURE
    {0, 2816, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_COMMAND_BMP_ICON_PICTURE
    {0, 2460, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_COMMAND_STATIC_TEXT
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_COMMAND_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_COMMAND_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_COMMAND_HELP
};
// FreeSizeInputDialog (1041): 18 controls
static ControlDescriptor kControls1041[] = {
    {0, 2820, 1, 0, 0, 0, 0, 2689, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_INPUT_STATIC_WIDTH
    {1339, 2689, 63, 0, 28002, 0, 0, 0, 1, nullptr, nullptr, nullptr, nullptr, 0x80000000, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_INPUT_EDIT_WIDTH
    {0, 2692, 23, 0, 28003, 0, 0, 2689, 0, nullptr, nullptr, nullptr, nullptr, 0x80000000, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_INPUT_SPIN_WIDTH_SPIN
    {0, 3170, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_INPUT_STATIC_WIDTH_UNIT
    {0, 2824, 1, 0, 0, 0, 0, 2682, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_INPUT_STATIC_LENGTH
    {1340, 2682, 63, 0, 28004, 0, 0, 0, 1, nullptr, nullptr, nullptr, nullptr, 0x80000000, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_INPUT_EDIT_LENGTH
    {0, 2685, 23, 0, 28005, 0, 0, 2682, 0, nullptr, nullptr, nullptr, nullptr, 0x80000000, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_INPUT_SPIN_LENGTH_SPIN
    {0, 2828, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_INPUT_STATIC_LENGTH_UNIT
    {0, 2212, 1, 0, 0, 0, 0, 2697, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_INPUT_STATIC_SOURCE
    {1341, 2697, 48, 0, 28006, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_INPUT_CHOICE_SOURCE
    {1342, 2701, 41, 0, 28007, 0, 0, 0, 1, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_31
    {1342, 2702, 41, 0, 28008, 0, 0, 0, 1, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_31
    {2162, 3073, 41, 0, 28009, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_FREE_ORIENT2
    {2162, 3074, 41, 0, 28010, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_FREE_ORIENT2
    {0, 2704, 21, 0, 28011, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FREESIZE_INPUT_BUTTON_RESTORE_DEFAULTS
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_FREESIZE_INPUT_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_FREESIZE_INPUT_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_FREESIZE_INPUT_HELP
};
// BackCoverDialog (1043): 13 controls
static ControlDescriptor kControls1043[] = {
    {0, 2831, 1, 0, 0, 0, 0, 2832, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BACKCOVER_STATIC_SOURCE
    {1126, 2832, 48, 0, 28102, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BACKCOVER_CHOICE_SOURCE
    {0, 2833, 1, 0, 0, 0, 0, 2834, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BACKCOVER_STATIC_PRINT_ON
    {1125, 2834, 48, 0, 28103, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BACKCOVER_CHOICE_PRINT_ON
    {0, 2835, 1, 0, 0, 0, 0, 2836, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BACKCOVER_STATIC_PAPER_TYPE
    {1404, 2836, 48, 0, 28104, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BACKCOVER_CHOICE_PAPER_TYPE
    {1125, 2837, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BACKCOVER_BMP_BACK_COVER
    {0, 2838, 22, 0, 28105, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BACKCOVER_CHECK_PRINT_ON_THE_BACK_COVER
    {1125, 2839, 47, 0, 28106, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BACKCOVER_LIST_ICONS
    {3363, 2840, 21, 0, 28107, 0, 0, 1030, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_BACKCOVER_BUTTON_FRONT_COVER
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_BACKCOVER_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_BACKCOVER_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_BACKCOVER_HELP
};
// ChapterDialog (1044): 25 controls
static ControlDescriptor kControls1044[] = {
    {0, 2335, 1, 0, 0, 0, 0, 2776, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CHAPTER_STATIC_PAGES
    {2000, 2776, 61, 0, 28202, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CHAPTER_EDIT_PAGES
    {0, 2342, 1, 0, 0, 0, 0, 2781, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CHAPTER_STATIC_CHAPTER_START
    {2001, 2781, 48, 0, 28203, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CHAPTER_CHOICE_CHAPTER_START
    {0, 2366, 1, 0, 0, 0, 0, 2791, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CHAPTER_STATIC_DIVIDER_SHEET
    {2003, 2791, 48, 0, 28204, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CHAPTER_CHOICE_DIVIDER_SHEET
    {2002, 2771, 48, 0, 28205, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CHAPTER_CHOICE_SOURCE
    {0, 2380, 1, 0, 0, 0, 0, 2867, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CHAPTER_STATIC_PAPER_TYPE
    {1406, 2867, 48, 0, 28206, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CHAPTER_CHOICE_PAPER_TYPE
    {2002, 2772, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CHAPTER_STATIC_TRAY
    {2002, 2782, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CHAPTER_STATIC_TRAY_WITHOUT_PAPER_TYPE
    {2002, 2462, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CHAPTER_STATIC_DEFAULT_TRAY
    {2002, 2463, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CHAPTER_STATIC_TRAY_TEXT
    {0, 2794, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CHAPTER_STATIC_COLUMN_NO
    {0, 2795, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CHAPTER_STATIC_COLUMN_PAGE
    {0, 2796, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CHAPTER_STATIC_COLUMN_KIND
    {0, 2797, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CHAPTER_STATIC_COLUMN_SOURCE
    {0, 2798, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CHAPTER_STATIC_COLUMN_PRINT
    {0, 2800, 47, 0, 28207, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CHAPTER_LIST_CHAPTERS
    {3327, 2792, 21, 0, 28208, 0, 0, 0, 300, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CHAPTER_BUTTON_ADD
    {3328, 2802, 21, 0, 28209, 0, 16212, 0, 301, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CHAPTER_BUTTON_DELETE
    {3329, 2803, 21, 0, 28210, 0, 0, 0, 302, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CHAPTER_BUTTON_DELETE_ALL
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_CHAPTER_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_CHAPTER_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_CHAPTER_HELP
};
// ReverseCoverDialog (4014): 10 controls
static ControlDescriptor kControls4014[] = {
    {0, 2859, 1, 0, 0, 0, 0, 2860, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_REVERSECOVER_STATIC_SOURCE
    {0, 2860, 48, 0, 31102, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_REVERSECOVER_CHOICE_SOURCE
    {0, 2861, 22, 0, 31103, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_REVERSECOVER_CHECK_PRINT_ON_SLIP_SHEETS
    {1387, 2484, 22, 0, 31104, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_REVERSECOVER_CHECK_BETWEEN_COPIES
    {0, 2864, 47, 0, 31105, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_REVERSECOVER_LIST_ICONS
    {0, 2865, 1, 0, 0, 0, 0, 2428, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_REVERSECOVER_STATIC_PAPER_TYPE
    {0, 2428, 61, 0, 31106, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_REVERSECOVER_EDIT_PAPER_TYPE
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_REVERSECOVER_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_REVERSECOVER_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_REVERSECOVER_HELP
};
// IntermediateFolderDialog (4015): 10 controls
static ControlDescriptor kControls4015[] = {
    {0, 1090, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CREATE_MIDFILES_STATIC_NAME_LABEL
    {0, 1152, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CREATE_MIDFILES_EDIT_NAME
    {0, 1120, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CREATE_MIDFILES_LIST_FILES
    {0, 1088, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CREATE_MIDFILES_STATIC_PATH
    {0, 1121, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CREATE_MIDFILES_LIST_FOLDERS
    {0, 1089, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CREATE_MIDFILES_STATIC_TYPE_LABEL
    {0, 1091, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CREATE_MIDFILES_STATIC_DRIVES_LABEL
    {0, 1137, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CREATE_MIDFILES_CHOICE_DRIVES
    {0, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CREATE_MIDFILES_BUTTON_OK
    {0, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CREATE_MIDFILES_BUTTON_CANCEL
};
// MasterPrintDialog (4016): 15 controls
static ControlDescriptor kControls4016[] = {
    {0, 2868, 1, 0, 0, 0, 0, 2921, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MASTERPRINT_STATIC_SAVED_SETTINGS
    {1924, 2921, 48, 0, 31202, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MASTERPRINT_CHOICE_SAVED_SETTINGS
    {0, 2923, 21, 0, 31203, 16147, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MASTERPRINT_BUTTON_REGISTER_CURRENT_SETTINGS
    {1924, 2924, 61, 0, 31204, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MASTERPRINT_EDIT_PRESET_NAME
    {1072, 2869, 22, 0, 31205, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MASTERPRINT_CHECK_MAKE_THE_MASTER_AND_PRINT
    {1076, 2870, 22, 0, 31206, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MASTERPRINT_CHECK_CUT_THE_MASTER
    {3076, 2871, 41, 0, 31207, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_34
    {3076, 2872, 41, 0, 31208, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_34
    {0, 2873, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MASTERPRINT_BMP_ICON_PICTURE
    {0, 2874, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MASTERPRINT_BMP_ICON_PICTURE
    {0, 2875, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MASTERPRINT_BMP_ICON_PICTURE
    {0, 2922, 21, 0, 31209, 16148, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MASTERPRINT_BUTTON_RESTORE_DEFAULTS
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_MASTERPRINT_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_MASTERPRINT_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_MASTERPRINT_HELP
};
// Type data of the density slider 2906 on page 4017, item 1512. Its row is of kind 82, whereas the
// other rows that point to arrow data are of kind 84, so a reader of this data cannot rely on kind
// 84 alone. The other rows of kind 82, three on page 4024, have a null pointer.
static CtlDataArrows kArrows4017_2906 = {CTL_DATA_ARROWS, 0, 0, 0};
// AntiCopyDialog (4017): 46 controls
static ControlDescriptor kControls4017[] = {
    {1078, 2877, 22, 0, 28402, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_CHECK_PROTECT_AGAINST_COPYING
    {0, 2878, 1, 0, 0, 0, 0, 2879, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_STATIC_PATTERN
    {0, 2879, 48, 0, 28403, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_CHOICE_PATTERN
    {0, 2880, 1, 0, 0, 0, 0, 2881, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_STATIC_TEXT
    {1523, 2881, 61, 0, 28404, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_EDIT_TEXT
    {0, 2882, 1, 0, 0, 0, 0, 2948, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_STATIC_FONT
    {2110, 2948, 48, 0, 28405, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_wdmCopyProtectFont
    {0, 2884, 1, 0, 0, 0, 0, 2885, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_STATIC_SIZE
    {1526, 2885, 63, 0, 28406, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_EDIT_SIZE
    {0, 2886, 23, 0, 28407, 0, 0, 2885, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_SPIN_SIZE_SPIN
    {0, 2887, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_STATIC_SIZE_UNIT
    {0, 2888, 1, 0, 0, 0, 0, 2889, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_STATIC_STYLE
    {1525, 2889, 48, 0, 28408, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_CHOICE_STYLE
    {0, 2890, 1, 0, 0, 0, 0, 2891, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_STATIC_COLOUR
    {1511, 2891, 48, 0, 28409, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_CHOICE_COLOUR
    {0, 2892, 1, 0, 0, 0, 0, 2893, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_STATIC_POSITION
    {1522, 2893, 48, 0, 28410, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_CHOICE_POSITION
    {1514, 2894, 22, 0, 28411, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_CHECK_COPY_GUARD
    {1515, 2896, 22, 0, 28412, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_CHECK_MASK_PATTERN
    {1516, 2897, 22, 0, 28413, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_CHECK_OUTLINE
    {1518, 2898, 22, 0, 28414, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_CHECK_REPEAT
    {1519, 2899, 22, 0, 28415, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_CHECK_REVERSE
    {1517, 2900, 22, 0, 28416, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_CHECK_WHITE_BACKGROUND
    {1513, 2901, 22, 0, 28417, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_CHECK_SWITCH_THE_PATTERN
    {1520, 2902, 22, 0, 28418, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_CHECK_HIDE_THE_TEXT
    {1514, 2903, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_BMP_NDMCOPYPROTECTFUNCSELECTCOPYGUARD_PICTURE
    {1515, 2904, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_BMP_NDMCOPYPROTECTFUNCSELECTMASKPATTERN_PICTURE
    {0, 2905, 1, 0, 0, 0, 0, 2906, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_STATIC_DENSITY
    {1512, 2906, 82, 0, 28419, 0, 0, 0, 0, nullptr, nullptr, nullptr, &kArrows4017_2906, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_SCROLL_DENSITY
    {0, 2907, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_STATIC_DENSITY_VALUE
    {0, 2908, 1, 0, 0, 0, 0, 2909, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_STATIC_ANGLE
    {1527, 2909, 63, 0, 28420, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_EDIT_ANGLE
    {0, 2910, 23, 0, 28421, 0, 0, 2909, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_SPIN_ANGLE_SPIN
    {0, 2911, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_STATIC_ANGLE_UNIT
    {0, 2912, 1, 0, 0, 0, 0, 2913, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_STATIC_LINE_PITCH
    {1528, 2913, 63, 0, 28422, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_EDIT_LINE_PITCH
    {0, 2914, 23, 0, 28423, 0, 0, 2913, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_SPIN_LINE_PITCH_SPIN
    {1521, 2517, 41, 0, 28424, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_35
    {1521, 2518, 41, 0, 28425, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_35
    {1521, 2519, 41, 0, 28426, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_35
    {3120, 2931, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_BMP_PICTPAPER_PICTURE
    {3120, 2943, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_BMP_PICTPAPER_PICTURE
    {3039, 2973, 21, 0, 28427, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ILLEGALCOPY_PROTECT_BUTTON_DEFAULT
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ILLEGALCOPY_PROTECT_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ILLEGALCOPY_PROTECT_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ILLEGALCOPY_PROTECT_HELP
};
// PaperPositionDialog (4018): 18 controls
static ControlDescriptor kControls4018[] = {
    {0, 2920, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PAPER_POS_GROUP_POSITION
    {0, 2922, 1, 0, 0, 0, 0, 2925, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PAPER_POS_STATIC_HORIZONTAL
    {1050, 2925, 63, 0, 31302, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PAPER_POS_EDIT_HORIZONTAL
    {0, 2926, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PAPER_POS_STATIC_HORIZONTAL_UNIT
    {0, 2927, 1, 0, 0, 0, 0, 2928, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PAPER_POS_STATIC_VERTICAL
    {1051, 2928, 63, 0, 31303, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PAPER_POS_EDIT_VERTICAL
    {0, 2929, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PAPER_POS_STATIC_VERTICAL_UNIT
    {0, 2930, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PAPER_POS_BMP_POSITION
    {0, 2931, 41, 0, 31304, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_36
    {0, 2932, 41, 0, 31305, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_36
    {0, 2933, 1, 0, 0, 0, 0, 2934, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PAPER_POS_STATIC_BACK_HORIZONTAL
    {0, 2934, 63, 0, 31306, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PAPER_POS_EDIT_BACK_HORIZONTAL
    {0, 2935, 1, 0, 0, 0, 0, 2936, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PAPER_POS_STATIC_BACK_VERTICAL
    {0, 2936, 63, 0, 31307, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PAPER_POS_EDIT_BACK_VERTICAL
    {0, 2937, 21, 0, 31308, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PAPER_POS_BUTTON_RESTORE_DEFAULTS
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_PAPER_POS_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_PAPER_POS_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_PAPER_POS_HELP
};
// AdvancedTab (4019): 12 controls
static ControlDescriptor kControls4019[] = {
    {0, 2938, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADVANCED_GROUP_AUTHENTICATION
    {0, 2381, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADVANCED_STATIC_TEXT
    {2911, 2985, 22, 0, 26102, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADVANCED_CHECK_AUTHENTICATE_USERS
    {2912, 2986, 22, 0, 26103, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADVANCED_CHECK_ENCRYPT
    {0, 2940, 1, 0, 0, 0, 0, 2988, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADVANCED_STATIC_NETWORK_KEY
    {2113, 2988, 61, 0, 26104, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADVANCED_EDIT_NETWORK_KEY
    {3320, 2987, 21, 0, 26105, 0, 0, 4021, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADVANCED_BUTTON_ENTER_KEY
    {1190, 2989, 22, 0, 26106, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADVANCED_CHECK_SPOOL_IN_THE_PRINTER
    {1539, 2990, 22, 0, 26107, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADVANCED_CHECK_SHOW_THE_TINT_BLOCK_PAGE
    {1541, 2991, 22, 0, 26108, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADVANCED_CHECK_WATERMARKS
    {1534, 2992, 22, 0, 26109, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADVANCED_CHECK_PRINT_IN_THE_ORDER_OF_THE_PAGES
    {1535, 2993, 22, 0, 26110, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ADVANCED_CHECK_PRINT_TEXT_AS_GRAPHICS
};
// AuthPasswordInputDialog (4020): 7 controls
static ControlDescriptor kControls4020[] = {
    {0, 2282, 1, 0, 0, 0, 0, 2996, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ATPASSWORD_INPUT_STATIC_PASSWORD_AGAIN
    {2114, 2996, 61, 0, 31402, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ATPASSWORD_INPUT_EDIT_PASSWORD_AGAIN
    {0, 2436, 1, 0, 0, 0, 0, 2947, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ATPASSWORD_INPUT_STATIC_HINT
    {0, 2947, 61, 0, 31403, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ATPASSWORD_INPUT_EDIT_HINT
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ATPASSWORD_INPUT_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ATPASSWORD_INPUT_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ATPASSWORD_INPUT_HELP
};
// NetworkKeyInputDialog (4021): 6 controls
static ControlDescriptor kControls4021[] = {
    {0, 2466, 1, 0, 0, 0, 0, 2999, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NETWORK_KEY_INPUT_STATIC_KEY_AGAIN
    {2115, 2999, 61, 0, 31502, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NETWORK_KEY_INPUT_EDIT_KEY_AGAIN
    {0, 2363, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NETWORK_KEY_INPUT_STATIC_TEXT
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_NETWORK_KEY_INPUT_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_NETWORK_KEY_INPUT_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_NETWORK_KEY_INPUT_HELP
};
// AuthenticationDialog (4022): 17 controls
static ControlDescriptor kControls4022[] = {
    {0, 2954, 1, 0, 0, 0, 0, 3003, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_AUTHENTICATION_STATIC_USER_NAME
    {2111, 3003, 61, 0, 31602, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_AUTHENTICATION_EDIT_USER_NAME
    {0, 2956, 1, 0, 0, 0, 0, 3006, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_AUTHENTICATION_STATIC_PASSWORD
    {2112, 3006, 61, 0, 31603, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_AUTHENTICATION_EDIT_PASSWORD
    {1083, 2958, 22, 0, 31604, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_AUTHENTICATION_CHECK_USE_A_CARD
    {0, 2959, 41, 0, 31605, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_37
    {0, 2960, 41, 0, 31606, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_37
    {0, 2961, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_AUTHENTICATION_BMP_ICON_PICTURE
    {0, 2962, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_AUTHENTICATION_BMP_ICON_PICTURE
    {0, 2963, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_AUTHENTICATION_BMP_ICON_PICTURE
    {0, 2964, 1, 0, 0, 0, 0, 2965, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_AUTHENTICATION_STATIC_DOMAIN
    {0, 2965, 61, 0, 31607, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_AUTHENTICATION_EDIT_DOMAIN
    {0, 2966, 61, 0, 31608, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_AUTHENTICATION_EDIT_CARD_ID
    {0, 2967, 21, 0, 31609, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_AUTHENTICATION_BUTTON_SIGN_OUT
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_AUTHENTICATION_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_AUTHENTICATION_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_AUTHENTICATION_HELP
};
// UtilityTab (4023): 11 controls
static ControlDescriptor kControls4023[] = {
    {0, 2968, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_UTILITY_GROUP_MAINTENANCE
    {3321, 2170, 21, 0, 25102, 0, 0, 1020, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_UTILITY_BUTTON_PRINTER_STATUS
    {3322, 2171, 21, 0, 25103, 0, 0, 4032, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_UTILITY_BUTTON_LIMITATIONS
    {3323, 2172, 21, 0, 25104, 0, 0, 4033, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_UTILITY_BUTTON_EXTENSIONS
    {3186, 2176, 21, 0, 25105, 0, 0, 4029, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_UTILITY_BUTTON_DISK_LIMIT
    {3324, 2177, 21, 0, 25106, 0, 0, 4027, 250, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_UTILITY_BUTTON_VERSION
    {3325, 2221, 21, 0, 25107, 0, 0, 4002, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_UTILITY_BUTTON_SETTINGS_FILES
    {3326, 2222, 21, 0, 25108, 0, 0, 1065, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_UTILITY_BUTTON_SERVICE
    {0, 2969, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_UTILITY_GROUP_ABOUT
    {0, 2970, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_UTILITY_STATIC_TEXT
    {3128, 2178, 2, 0, 0, 16145, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_UTILITY_BMP_PRINTER
};
// For slider 3032 on page 4024, item 1603. Page 4024 mixes sliders with and without this data: the
// three tied to an item number have an object here, while 3001, 3002, 2472 and 3004 have item 0
// and a null pointer. Code that walks the page's sliders therefore has to test the pointer before
// it reads the tag.
static CtlDataArrows kArrows4024_3032 = {CTL_DATA_ARROWS, 0, 0, 0};
// For slider 3035, item 1604. The three sliders with data have consecutive items, 1603 to 1605,
// but their control numbers go up in threes, 3032, 3035 and 3038, so one number cannot be used as
// an offset for the other.
static CtlDataArrows kArrows4024_3035 = {CTL_DATA_ARROWS, 0, 0, 0};
// For slider 3038, item 1605. The static control 2983 that follows it in the table has item 0 and
// no link to the slider, so nothing in the rows themselves connects the two.
static CtlDataArrows kArrows4024_3038 = {CTL_DATA_ARROWS, 0, 0, 0};
// DensityDialog (4024): 28 controls
static ControlDescriptor kControls4024[] = {
    {0, 2971, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_GROUP_DENSITY
    {0, 2972, 1, 0, 0, 0, 0, 3029, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_STATIC_DENSITY_TYPE
    {1602, 3029, 48, 0, 28502, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_CHOICE_DENSITY_TYPE
    {3013, 3039, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_BMP_SAMPLE
    {0, 2975, 1, 0, 0, 0, 0, 3032, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_STATIC_TEXT
    {1603, 3032, 84, 0, 28503, 0, 0, 0, 0, nullptr, nullptr, nullptr, &kArrows4024_3032, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_SCROLL_TEXT
    {0, 2977, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_STATIC_TEXT_VALUE
    {0, 2978, 1, 0, 0, 0, 0, 3035, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_STATIC_GRAPHICS
    {1604, 3035, 84, 0, 28504, 0, 0, 0, 0, nullptr, nullptr, nullptr, &kArrows4024_3035, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_SCROLL_GRAPHICS
    {0, 2980, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_STATIC_GRAPHICS_VALUE
    {0, 2981, 1, 0, 0, 0, 0, 3038, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_STATIC_IMAGES
    {1605, 3038, 84, 0, 28505, 0, 0, 0, 0, nullptr, nullptr, nullptr, &kArrows4024_3038, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_SCROLL_IMAGES
    {0, 2983, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_STATIC_IMAGES_VALUE
    {0, 2984, 22, 0, 28506, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_CHECK_SAME_FOR_ALL
    {0, 2994, 47, 0, 28507, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_LIST_ICONS
    {0, 2995, 1, 0, 0, 0, 0, 2470, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_STATIC_CYAN
    {0, 2470, 63, 0, 28508, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_EDIT_CYAN
    {0, 2997, 1, 0, 0, 0, 0, 2998, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_STATIC_MAGENTA
    {0, 2998, 63, 0, 28509, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_EDIT_MAGENTA
    {0, 2471, 1, 0, 0, 0, 0, 3000, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_STATIC_YELLOW
    {0, 3000, 63, 0, 28510, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_EDIT_YELLOW
    {0, 3001, 82, 0, 28511, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_SCROLL_CYAN
    {0, 3002, 82, 0, 28512, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_SCROLL_MAGENTA
    {0, 2472, 82, 0, 28513, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_SCROLL_YELLOW
    {0, 3004, 84, 0, 28514, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DENSITY_SCROLL_BLACK
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_DENSITY_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_DENSITY_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_DENSITY_HELP
};
// ImageOverlayDialog (4025): 9 controls
static ControlDescriptor kControls4025[] = {
    {0, 2543, 1, 0, 0, 0, 0, 3007, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_IMAGEOVERLAY_STATIC_FILE
    {0, 3007, 61, 0, 31702, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_IMAGEOVERLAY_EDIT_FILE
    {0, 3008, 21, 0, 31703, 0, 0, 4003, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_IMAGEOVERLAY_BUTTON_BROWSE
    {0, 3009, 47, 0, 31704, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_IMAGEOVERLAY_LIST_ICONS
    {0, 3010, 21, 0, 31705, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_IMAGEOVERLAY_BUTTON_REMOVE
    {0, 3011, 81, 0, 31706, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_IMAGEOVERLAY_SCROLL_SIZE
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_IMAGEOVERLAY_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_IMAGEOVERLAY_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_IMAGEOVERLAY_HELP
};
// Rotation2Dialog (4026): 8 controls
static ControlDescriptor kControls4026[] = {
    {0, 3012, 41, 0, 31802, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_38
    {0, 3013, 41, 0, 31803, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_38
    {0, 2543, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ROTATION2_BMP_ICON_PICTURE
    {0, 2544, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ROTATION2_BMP_ICON_PICTURE
    {0, 3016, 47, 0, 31804, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ROTATION2_LIST_ICONS
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ROTATION2_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ROTATION2_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ROTATION2_HELP
};
// Version2Dialog (4027): 9 controls
static ControlDescriptor kControls4027[] = {
    {0, 2545, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_VERSION2_GROUP_VERSION
    {0, 3085, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_VERSION2_BMP_ICON
    {0, 3017, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_VERSION2_STATIC_TEXT
    {0, 3018, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_VERSION2_STATIC_TEXT
    {0, 2619, 1, 0, 0, 0, 0, 3086, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_VERSION2_STATIC_VERSIONS
    {0, 3086, 61, 0, 31902, 0, 0, 0, 0, nullptr, nullptr, nullptr, &kModuleText, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_VERSION2_EDIT_VERSIONS
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_VERSION2_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_VERSION2_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_VERSION2_HELP
};
// Rotation3Dialog (4028): 8 controls
static ControlDescriptor kControls4028[] = {
    {0, 3020, 41, 0, 32002, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_39
    {0, 3021, 41, 0, 32003, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_39
    {0, 3022, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ROTATION3_BMP_ROTATION
    {0, 3023, 22, 0, 32004, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ROTATION3_CHECK_ROTATE_EVERY_PAGE
    {0, 3024, 47, 0, 32005, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ROTATION3_LIST_ICONS
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ROTATION3_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ROTATION3_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ROTATION3_HELP
};
// DiskLimitDialog (4029): 12 controls
static ControlDescriptor kControls4029[] = {
    {0, 3025, 1, 0, 0, 0, 0, 3110, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DISKLIMIT_STATIC_LIMIT
    {1680, 3110, 63, 0, 32102, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DISKLIMIT_EDIT_LIMIT
    {0, 3027, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DISKLIMIT_STATIC_LIMIT_UNIT
    {0, 3028, 22, 0, 32103, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DISKLIMIT_CHECK_LIMIT_THE_DISK_SPACE
    {0, 3031, 1, 0, 0, 0, 0, 2218, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DISKLIMIT_STATIC_WARNING
    {0, 2218, 63, 0, 32104, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DISKLIMIT_EDIT_WARNING
    {0, 3034, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DISKLIMIT_STATIC_TEXT
    {0, 2622, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DISKLIMIT_STATIC_TEXT
    {0, 2219, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DISKLIMIT_STATIC_TEXT
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_DISKLIMIT_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_DISKLIMIT_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_DISKLIMIT_HELP
};
// MasterPrint2Dialog (4030): 8 controls
static ControlDescriptor kControls4030[] = {
    {0, 3036, 1, 0, 0, 0, 0, 3112, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MASTERPRINT2_STATIC_SAVED_SETTINGS
    {1924, 3112, 48, 0, 32202, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MASTERPRINT2_CHOICE_SAVED_SETTINGS
    {0, 3115, 21, 0, 32203, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MASTERPRINT2_BUTTON_REGISTER_CURRENT_SETTINGS
    {0, 3114, 21, 0, 32204, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MASTERPRINT2_BUTTON_RESTORE_DEFAULTS
    {1924, 3113, 61, 0, 32205, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_MASTERPRINT2_EDIT_PRESET_NAME
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_MASTERPRINT2_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_MASTERPRINT2_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_MASTERPRINT2_HELP
};
// LimitationDialog (4031): 15 controls
static ControlDescriptor kControls4031[] = {
    {0, 3142, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_LIMITATION_STATIC_TRAY
    {0, 3146, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_LIMITATION_STATIC_PAPER_TYPE
    {0, 3150, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_LIMITATION_STATIC_PAGES_PER_SHEET
    {0, 3144, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_LIMITATION_STATIC_PRINT_METHOD
    {0, 3154, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_LIMITATION_STATIC_COLOUR
    {2982, 3147, 22, 0, 28602, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_LIMITATION_CHECK_LOCK_THE_RESOLUTION
    {2979, 3151, 22, 0, 28603, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_LIMITATION_CHECK_LOCK_EVERY_PAGES_PER_SHEET_CHOICE
    {0, 2360, 22, 0, 28604, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_LIMITATION_CHECK_LOCK_COLOUR_MODE
    {0, 2362, 22, 0, 28605, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_LIMITATION_CHECK_LOCK_2_SIDED_PRINTING
    {0, 3042, 22, 0, 28606, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_LIMITATION_CHECK_LOCK_THE_DEFAULTS
    {3364, 3043, 21, 0, 28607, 0, 0, 4032, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_LIMITATION_BUTTON_STATUS
    {0, 3158, 21, 0, 28608, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_LIMITATION_BUTTON_UPDATE
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_LIMITATION_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_LIMITATION_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_LIMITATION_HELP
};
// LimitationStatusDialog (4032): 6 controls
static ControlDescriptor kControls4032[] = {
    {0, 2409, 1, 0, 0, 0, 0, 3164, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_LIMITATION_STATUS_STATIC_LOCKED_SETTINGS
    {0, 3164, 61, 0, 32302, 0, 0, 0, 0, nullptr, nullptr, nullptr, &kModuleText, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_LIMITATION_STATUS_EDIT_LOCKED_SETTINGS
    {0, 3050, 22, 0, 32303, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_LIMITATION_STATUS_CHECK_SHOW_LOCKED_DEFAULTS
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_LIMITATION_STATUS_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_LIMITATION_STATUS_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_LIMITATION_STATUS_HELP
};
// ExtensionsDialog (4033): 7 controls
static ControlDescriptor kControls4033[] = {
    {0, 3052, 105, 0, 32402, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EXTENSIONS_TREE_TREE
    {0, 3053, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EXTENSIONS_STATIC_TEXT
    {0, 3054, 22, 0, 32403, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EXTENSIONS_CHECK_SHOW_ALL_EXTENSIONS
    {0, 3057, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_EXTENSIONS_STATIC_TEXT
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_EXTENSIONS_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_EXTENSIONS_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_EXTENSIONS_HELP
};
// FoldingDialog (4034): 16 controls
static ControlDescriptor kControls4034[] = {
    {0, 2460, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FOLDING_GROUP_FOLD
    {0, 2544, 1, 0, 0, 0, 0, 2464, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FOLDING_STATIC_FOLD_TYPE
    {1692, 2464, 48, 0, 32502, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FOLDING_CHOICE_FOLD_TYPE
    {0, 3061, 1, 0, 0, 0, 0, 3062, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FOLDING_STATIC_DIRECTION
    {1694, 3062, 48, 0, 32503, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FOLDING_CHOICE_DIRECTION
    {0, 3063, 1, 0, 0, 0, 0, 3064, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FOLDING_STATIC_PROGRAM
    {1695, 3064, 48, 0, 32504, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FOLDING_CHOICE_PROGRAM
    {1543, 3065, 22, 0, 32505, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FOLDING_CHECK_PUNCH_BEFORE_FOLDING
    {1692, 3066, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FOLDING_BMP_NDMFOLDINGTYPE_PICTURE
    {1694, 3067, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FOLDING_BMP_NDMFOLDINGCUSTOMTYPE_PICTURE
    {0, 3068, 22, 0, 32506, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FOLDING_CHECK_FOLD_EACH_COPY
    {1692, 2895, 47, 0, 32507, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FOLDING_LIST_ICONS
    {1693, 3069, 47, 0, 32508, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FOLDING_LIST_ICONS
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_FOLDING_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_FOLDING_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_FOLDING_HELP
};
// Items of the list control 2457 on page 1065, one per entry and in order, so index 0 is
// ITEM_ndmHiddenFunc0 and index 15 is ITEM_ndmHiddenFunc15. Unlike kPreviewItems the array has no
// tag in front: element 0 is already an item. Which of the two layouts applies has to follow from
// the control, here of kind 49, and not from the first number. The row stores only the address,
// not the sixteen. The page number in the name matters, since page 1033 also has a control 2457.
static uint16_t kRowItems1065_2457[] = {ITEM_ndmHiddenFunc0, ITEM_ndmHiddenFunc1, ITEM_ndmHiddenFunc2, ITEM_ndmHiddenFunc3, ITEM_ndmHiddenFunc4, ITEM_ndmHiddenFunc5, ITEM_ndmHiddenFunc6, ITEM_ndmHiddenFunc7, ITEM_ndmHiddenFunc8, ITEM_ndmHiddenFunc9, ITEM_ndmHiddenFunc10, ITEM_ndmHiddenFunc11, ITEM_ndmHiddenFunc12, ITEM_ndmHiddenFunc13, ITEM_ndmHiddenFunc14, ITEM_ndmHiddenFunc15};
// The same untagged layout for the second list of the page, control 3071, but with eight items
// instead of sixteen. The two lists are of the same kind 49 and neither row holds a length, so the
// kind does not fix how many entries there are. The rows differ in their first value, 1348 for the
// first list and 1446 for this one.
static uint16_t kRowItems1065_3071[] = {ITEM_ndmHidden2Func0, ITEM_ndmHidden2Func1, ITEM_ndmHidden2Func2, ITEM_ndmHidden2Func3, ITEM_ndmHidden2Func4, ITEM_ndmHidden2Func5, ITEM_ndmHidden2Func6, ITEM_ndmHidden2Func7};
// HiddenFunctionDialog (1065): 6 controls
static ControlDescriptor kControls1065[] = {
    {1348, 2457, 49, 0, 32602, 0, 0, 0, 0, nullptr, nullptr, nullptr, kRowItems1065_2457, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_HIDDEN_FUNC_LIST_ICONS
    {0, 3070, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_HIDDEN_FUNC_STATIC_TEXT
    {1446, 3071, 49, 0, 32603, 0, 0, 0, 0, nullptr, nullptr, nullptr, kRowItems1065_3071, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_HIDDEN_FUNC_LIST_ICONS
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_HIDDEN_FUNC_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_HIDDEN_FUNC_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_HIDDEN_FUNC_HELP
};
// SavePresetDialog (1032): 8 controls
static ControlDescriptor kControls1032[] = {
    {1924, 2452, 61, 0, 32702, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SAVE_PRESET_EDIT_NAME
    {1925, 2453, 61, 0, 32703, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SAVE_PRESET_EDIT_COMMENT
    {1007, 3074, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SAVE_PRESET_BMP_DMPAPERSIZE_PICTURE
    {1015, 3075, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SAVE_PRESET_BMP_DMDUPLEX_PICTURE
    {1091, 3076, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SAVE_PRESET_BMP_NDMNUPTYPE_PICTURE
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_SAVE_PRESET_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_SAVE_PRESET_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_SAVE_PRESET_HELP
};
// SaveUserSetDialog (1033): 14 controls
static ControlDescriptor kControls1033[] = {
    {0, 3077, 1, 0, 0, 0, 0, 3078, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SAVE_USER_STATIC_TYPE
    {0, 3078, 48, 0, 32802, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SAVE_USER_CHOICE_TYPE
    {0, 3079, 1, 0, 0, 0, 0, 2455, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SAVE_USER_STATIC_NAME
    {3056, 2455, 61, 0, 32803, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SAVE_USER_EDIT_NAME
    {0, 3081, 1, 0, 0, 0, 0, 3082, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SAVE_USER_STATIC_COMMENT
    {0, 3082, 61, 0, 32804, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SAVE_USER_EDIT_COMMENT
    {0, 3086, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SAVE_USER_BMP_ICON_PICTURE
    {0, 3087, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SAVE_USER_BMP_ICON_PICTURE
    {0, 3088, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SAVE_USER_BMP_ICON_PICTURE
    {3055, 2457, 47, 0, 32805, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SAVE_USER_CHOICE_USER_TYPE
    {0, 3090, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_SAVE_USER_BMP_ICON_PICTURE
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_SAVE_USER_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_SAVE_USER_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_SAVE_USER_HELP
};
// VersionDialog (1025): 11 controls
static ControlDescriptor kControls1025[] = {
    {0, 2361, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_VERSION_BMP_ICON
    {0, 3092, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_VERSION_STATIC_TEXT
    {0, 3093, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_VERSION_STATIC_TEXT
    {0, 3094, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_VERSION_STATIC_TEXT
    {0, 2623, 1, 0, 0, 0, 0, 2815, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_VERSION_STATIC_DRIVER_VERSION
    {2249, 2815, 61, 0, 32902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_VERSION_EDIT_DRIVER_VERSION
    {0, 3095, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_VERSION_STATIC_TEXT
    {0, 2624, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_VERSION_STATIC_TEXT
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_VERSION_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_VERSION_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_VERSION_HELP
};
// UserCodeChangeDialog (1026): 10 controls
static ControlDescriptor kControls1026[] = {
    {0, 3097, 1, 0, 0, 0, 0, 3098, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USERCODE_CHANGE_STATIC_CURRENT
    {0, 3098, 61, 0, 33002, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USERCODE_CHANGE_EDIT_CURRENT
    {0, 3099, 1, 0, 0, 0, 0, 3100, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USERCODE_CHANGE_STATIC_NEW
    {0, 3100, 61, 0, 33003, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USERCODE_CHANGE_EDIT_NEW
    {0, 3101, 1, 0, 0, 0, 0, 3102, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USERCODE_CHANGE_STATIC_CONFIRM
    {0, 3102, 61, 0, 33004, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USERCODE_CHANGE_EDIT_CONFIRM
    {0, 3103, 61, 0, 33005, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USERCODE_CHANGE_EDIT_NAME
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USERCODE_CHANGE_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USERCODE_CHANGE_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USERCODE_CHANGE_HELP
};
// UserCodeInputDialog (1027): 6 controls
static ControlDescriptor kControls1027[] = {
    {0, 3105, 1, 0, 0, 0, 0, 3106, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USERCODE_INPUT_STATIC_USER_CODE
    {1202, 3106, 61, 0, 33102, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USERCODE_INPUT_EDIT_USER_CODE
    {0, 2545, 22, 0, 33103, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USERCODE_INPUT_CHECK_REMEMBER_THE_CODE
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USERCODE_INPUT_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USERCODE_INPUT_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USERCODE_INPUT_HELP
};
// UserCodeConfirmDialog (1028): 7 controls
static ControlDescriptor kControls1028[] = {
    {0, 3116, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USERCODE_CONFIRMATION_STATIC_TEXT
    {0, 3111, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USERCODE_CONFIRMATION_STATIC_NAME
    {0, 3114, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USERCODE_CONFIRMATION_STATIC_DEPARTMENT
    {0, 2546, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USERCODE_CONFIRMATION_STATIC_TEXT
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USERCODE_CONFIRMATION_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USERCODE_CONFIRMATION_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USERCODE_CONFIRMATION_HELP
};
// PasswordInputDialog (4005): 7 controls
static ControlDescriptor kControls4005[] = {
    {0, 2438, 1, 0, 0, 0, 0, 2527, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PASSWORD_INPUT_STATIC_PASSWORD_AGAIN
    {2554, 2527, 61, 0, 33302, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_PASSWORD_INPUT_EDIT_PASSWORD_AGAIN
    {0, 3121, 41, 0, 33303, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_43
    {0, 3122, 41, 0, 33304, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_43
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_PASSWORD_INPUT_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_PASSWORD_INPUT_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_PASSWORD_INPUT_HELP
};
// ProgressDialog (4006): 1 controls
static ControlDescriptor kControls4006[] = {
    {0, 5005, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_DLG_STATUS_STATIC_PROGRESS
};
// SettingsOpenFileDialog (4001): 12 controls
static ControlDescriptor kControls4001[] = {
    {0, 1090, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILEOPEN_STATIC_NAME_LABEL
    {0, 1152, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILEOPEN_EDIT_NAME
    {0, 1120, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILEOPEN_LIST_FILES
    {0, 1088, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILEOPEN_STATIC_PATH
    {0, 1121, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILEOPEN_LIST_FOLDERS
    {0, 1089, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILEOPEN_STATIC_TYPE_LABEL
    {0, 1136, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILEOPEN_CHOICE_TYPES
    {0, 1091, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILEOPEN_STATIC_DRIVES_LABEL
    {0, 1137, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILEOPEN_CHOICE_DRIVES
    {0, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILEOPEN_BUTTON_OK
    {0, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILEOPEN_BUTTON_CANCEL
    {0, 1040, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILEOPEN_CHECK_READ_ONLY
};
// SettingsFileDialog (4002): 15 controls
static ControlDescriptor kControls4002[] = {
    {0, 1090, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NSTOPENSAVE_STATIC_NAME_LABEL
    {0, 1152, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NSTOPENSAVE_EDIT_NAME
    {0, 1120, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NSTOPENSAVE_LIST_FILES
    {0, 1088, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NSTOPENSAVE_STATIC_PATH
    {0, 1121, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NSTOPENSAVE_LIST_FOLDERS
    {0, 1089, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NSTOPENSAVE_STATIC_TYPE_LABEL
    {0, 1136, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NSTOPENSAVE_CHOICE_TYPES
    {0, 1091, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NSTOPENSAVE_STATIC_DRIVES_LABEL
    {0, 1137, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NSTOPENSAVE_CHOICE_DRIVES
    {0, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NSTOPENSAVE_BUTTON_OK
    {0, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NSTOPENSAVE_BUTTON_CANCEL
    {0, 1040, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NSTOPENSAVE_CHECK_READ_ONLY
    {0, 5001, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NSTOPENSAVE_BUTTON_EXPORT
    {0, 5002, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NSTOPENSAVE_BUTTON_IMPORT
    {0, 5003, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NSTOPENSAVE_BUTTON_DELETE
};
// ImageFileDialog (4003): 12 controls
static ControlDescriptor kControls4003[] = {
    {0, 1090, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILEREFER_STATIC_NAME_LABEL
    {0, 1152, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILEREFER_EDIT_NAME
    {0, 1120, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILEREFER_LIST_FILES
    {0, 1088, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILEREFER_STATIC_PATH
    {0, 1121, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILEREFER_LIST_FOLDERS
    {0, 1089, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILEREFER_STATIC_TYPE_LABEL
    {0, 1136, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILEREFER_CHOICE_TYPES
    {0, 1091, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILEREFER_STATIC_DRIVES_LABEL
    {0, 1137, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILEREFER_CHOICE_DRIVES
    {0, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILEREFER_BUTTON_OK
    {0, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILEREFER_BUTTON_CANCEL
    {0, 1040, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILEREFER_CHECK_READ_ONLY
};
// OverlaySaveFileDialog (4007): 13 controls
static ControlDescriptor kControls4007[] = {
    {0, 1090, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NPOSAVE_STATIC_NAME_LABEL
    {0, 1152, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NPOSAVE_EDIT_NAME
    {0, 1120, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NPOSAVE_LIST_FILES
    {0, 1088, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NPOSAVE_STATIC_PATH
    {0, 1121, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NPOSAVE_LIST_FOLDERS
    {0, 1089, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NPOSAVE_STATIC_TYPE_LABEL
    {0, 1136, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NPOSAVE_CHOICE_TYPES
    {0, 1091, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NPOSAVE_STATIC_DRIVES_LABEL
    {0, 1137, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NPOSAVE_CHOICE_DRIVES
    {0, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NPOSAVE_BUTTON_OK
    {0, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NPOSAVE_BUTTON_CANCEL
    {0, 1040, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NPOSAVE_CHECK_READ_ONLY
    {0, 5003, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NPOSAVE_BUTTON_DELETE
};
// OverlayOpenFileDialog (4008): 12 controls
static ControlDescriptor kControls4008[] = {
    {0, 1090, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NPOREFER_STATIC_NAME_LABEL
    {0, 1152, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NPOREFER_EDIT_NAME
    {0, 1120, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NPOREFER_LIST_FILES
    {0, 1088, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NPOREFER_STATIC_PATH
    {0, 1121, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NPOREFER_LIST_FOLDERS
    {0, 1089, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NPOREFER_STATIC_TYPE_LABEL
    {0, 1136, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NPOREFER_CHOICE_TYPES
    {0, 1091, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NPOREFER_STATIC_DRIVES_LABEL
    {0, 1137, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NPOREFER_CHOICE_DRIVES
    {0, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NPOREFER_BUTTON_OK
    {0, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NPOREFER_BUTTON_CANCEL
    {0, 1040, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_NPOREFER_CHECK_READ_ONLY
};
// SettingsSaveFileDialog (4009): 12 controls
static ControlDescriptor kControls4009[] = {
    {0, 1090, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILESAVE_STATIC_NAME_LABEL
    {0, 1152, 61, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILESAVE_EDIT_NAME
    {0, 1120, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILESAVE_LIST_FILES
    {0, 1088, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILESAVE_STATIC_PATH
    {0, 1121, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILESAVE_LIST_FOLDERS
    {0, 1089, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILESAVE_STATIC_TYPE_LABEL
    {0, 1136, 43, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILESAVE_CHOICE_TYPES
    {0, 1091, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILESAVE_STATIC_DRIVES_LABEL
    {0, 1137, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILESAVE_CHOICE_DRIVES
    {0, 1, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILESAVE_BUTTON_OK
    {0, 2, 21, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILESAVE_BUTTON_CANCEL
    {0, 1040, 22, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_FILESAVE_CHECK_READ_ONLY
};
// UserIcmModeDialog (4010): 16 controls
static ControlDescriptor kControls4010[] = {
    {0, 3123, 1, 0, 0, 0, 0, 2256, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_ICMMODE_STATIC_MODE
    {1132, 2256, 48, 0, 33402, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_ICMMODE_CHOICE_MODE
    {0, 3125, 1, 0, 0, 0, 0, 2574, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_ICMMODE_STATIC_INTENT
    {1131, 2574, 48, 0, 33403, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_ICMMODE_CHOICE_INTENT
    {0, 3127, 22, 0, 33404, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_ICMMODE_CHECK_USE_THE_PRINTER_PROFILE
    {0, 3128, 1, 0, 0, 0, 0, 3129, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_ICMMODE_STATIC_PROFILE
    {0, 3129, 48, 0, 33405, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_USER_ICMMODE_CHOICE_PROFILE
    {1127, 2382, 41, 0, 33406, 0, 0, 0, 108, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_ADJUST_MODE
    {1127, 2383, 41, 0, 33407, 0, 0, 0, 109, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_ADJUST_MODE
    {1128, 2384, 41, 0, 33408, 0, 0, 0, 108, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_ADJUST_OBJECT
    {1128, 2385, 41, 0, 33409, 0, 0, 0, 104, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_ADJUST_OBJECT
    {1128, 2386, 41, 0, 33410, 0, 0, 0, 105, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_ADJUST_OBJECT
    {1128, 2387, 41, 0, 33411, 0, 0, 0, 106, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_ADJUST_OBJECT
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USER_ICMMODE_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USER_ICMMODE_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_USER_ICMMODE_HELP
};
// CmmAddProfileDialog (4011): 10 controls
static ControlDescriptor kControls4011[] = {
    {0, 3130, 1, 0, 0, 0, 0, 2823, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CMMADDPROFILE_STATIC_NAME
    {3012, 2823, 61, 0, 33502, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CMM_EDIT_NAME
    {0, 3132, 1, 0, 0, 0, 0, 2825, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CMMADDPROFILE_STATIC_FILE
    {3011, 2825, 61, 0, 33503, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CMM_EDIT_FILE
    {3010, 2826, 21, 0, 33504, 0, 0, 4003, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CMM_BUTTON_REFERENCE
    {0, 3135, 22, 0, 33505, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CMMADDPROFILE_CHECK_USE_FOR_THIS_PRINTER
    {0, 3136, 61, 0, 33506, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CMMADDPROFILE_EDIT_DESCRIPTION
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_CMMADDPROFILE_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_CMMADDPROFILE_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_CMMADDPROFILE_HELP
};
// CmmModifyProfileDialog (4012): 11 controls
static ControlDescriptor kControls4012[] = {
    {0, 3138, 1, 0, 0, 0, 0, 2823, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CMMMODPROFILE_STATIC_NAME
    {3012, 2823, 61, 0, 33602, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CMM_EDIT_NAME
    {0, 3140, 1, 0, 0, 0, 0, 2825, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CMMMODPROFILE_STATIC_FILE
    {3011, 2825, 61, 0, 33603, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CMM_EDIT_FILE
    {3010, 2826, 21, 0, 33604, 0, 0, 4003, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CMM_BUTTON_REFERENCE
    {0, 3143, 22, 0, 33605, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CMMMODPROFILE_CHECK_USE_FOR_THIS_PRINTER
    {0, 3144, 61, 0, 33606, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CMMMODPROFILE_EDIT_DESCRIPTION
    {0, 3145, 61, 0, 33607, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_CMMMODPROFILE_EDIT_OWNER
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_CMMMODPROFILE_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_CMMMODPROFILE_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_CMMMODPROFILE_HELP
};
// OrientationDialog (4013): 8 controls
static ControlDescriptor kControls4013[] = {
    {1006, 3146, 41, 0, 33702, 0, 0, 0, 1, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_44
    {1006, 3147, 41, 0, 33703, 0, 0, 0, 1, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_RADIOLIST_44
    {1006, 3148, 2, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ORIENTATION_BMP_ORIENTATION
    {0, 3149, 22, 0, 33704, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ORIENTATION_CHECK_ROTATE_BY_180_DEGREES
    {1006, 3150, 47, 0, 33705, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDC_ORIENTATION_LIST_ICONS
    {1, 1, 21, 0, 26901, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ORIENTATION_OK
    {2, 2, 21, 0, 26902, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ORIENTATION_CANCEL
    {9, 9, 21, 0, 26903, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // NPD_IDD_DIALOG_ORIENTATION_HELP
};

// One row per page: page number, a running number, flag bits, template name, a number that may be
// 0, then the control array and its length. The length is a literal and must equal the rows of the
// array, for example 41 for kControls1001; too large a value would run past its end. The running
// number is 379 plus the index, so the last row, index 78, has 457. Page numbers are not sorted,
// 1042 stands between 1004 and 1005, so a search by page number cannot halve the table. Rows of
// buttons that open a page name it by this number, as 2004 does with 1007.
static const PageDescriptor kPages[] = {
    {1001, 379, 0x1, "NPD_IDD_PRESET", 20101, kControls1001, 41, nullptr, 0}, // PresetTab
    {1002, 380, 0x11, "NPD_IDD_BASIC", 22001, kControls1002, 53, nullptr, 0}, // BasicTab
    {1003, 381, 0x11, "NPD_IDD_EDIT", 22301, kControls1003, 46, nullptr, 0}, // EditTab
    {1004, 382, 0x11, "NPD_IDD_FINISH", 22701, kControls1004, 28, nullptr, 0}, // FinishTab
    {1042, 383, 0x11, "NPD_IDD_CVRMARK", 24001, kControls1042, 30, nullptr, 0}, // CoverMarkTab
    {1005, 384, 0x11, "NPD_IDD_OTHERS", 22801, kControls1005, 18, nullptr, 0}, // OthersTab
    {1006, 385, 0x1, "NPD_IDD_PRINTQUALITY", 21401, kControls1006, 37, nullptr, 0}, // PrintQualityTab
    {1010, 386, 0x5, "NPD_IDD_DIALOG_INIT", 20301, kControls1010, 47, nullptr, 0}, // InitialSettingsTab
    {1011, 387, 0x6, "NPD_IDD_DIALOG_OPTION", 21001, kControls1011, 24, nullptr, 0}, // OptionConfigDialog
    {1009, 388, 0x4, "NPD_IDD_TTF", 27101, kControls1009, 11, nullptr, 0}, // FontSubstitutionDialog
    {1008, 389, 0x2, "NPD_IDD_USER_CODE", 23301, kControls1008, 5, nullptr, 0}, // UserCodeTab
    {1015, 390, 0x6, "NPD_IDD_DIALOG_PRINTPOST", 20801, kControls1015, 20, nullptr, 0}, // PrintPostDialog
    {1007, 391, 0x4, "NPD_IDD_MAINTENANCE", 27001, kControls1007, 15, nullptr, 0}, // PresetMaintenanceDialog
    {1012, 392, 0x4, "NPD_IDD_DIALOG_ROTATION", 0, kControls1012, 9, nullptr, 0}, // RotationDialog
    {1013, 393, 0x4, "NPD_IDD_DIALOG_UNIT", 0, kControls1013, 11, nullptr, 0}, // UnitDialog
    {1014, 394, 0x4, "NPD_IDD_DIALOG_SORT", 0, kControls1014, 13, nullptr, 0}, // SortDialog
    {1016, 395, 0x4, "NPD_IDD_DIALOG_ACTION", 0, kControls1016, 30, nullptr, 0}, // ActionDialog
    {1017, 396, 0x4, "NPD_IDD_DIALOG_FREESIZE", 27201, kControls1017, 20, nullptr, 0}, // FreeSizeDialog
    {1018, 397, 0x4, "NPD_IDD_DIALOG_SCALE", 0, kControls1018, 18, nullptr, 0}, // ScaleDialog
    {1019, 398, 0x4, "NPD_IDD_DIALOG_PRINTTYPE", 27301, kControls1019, 25, nullptr, 0}, // PrintTypeDialog
    {1020, 399, 0x4, "NPD_IDD_DIALOG_STATUS", 0, kControls1020, 13, nullptr, 0}, // StatusDialog
    {1021, 400, 0x20, "NPD_IDD_DIALOG_USER_PQC", 21601, kControls1021, 40, nullptr, 0}, // UserQualitySheet
    {1038, 401, 0x20, "NPD_IDD_DIALOG_USER_BALANCE", 23601, kControls1038, 32, nullptr, 0}, // UserBalanceSheet
    {4004, 402, 0x4, "NPD_IDD_DIALOG_USER_TTF", 28301, kControls4004, 9, nullptr, 0}, // UserFontSubstitutionDialog
    {1029, 403, 0x20, "NPD_IDD_DIALOG_USER_OTHERS", 21801, kControls1029, 12, nullptr, 0}, // UserOthersSheet
    {1022, 404, 0x4, "NPD_IDD_DIALOG_STAMP_CHAR", 27401, kControls1022, 33, nullptr, 0}, // StampTextDialog
    {1023, 405, 0x4, "NPD_IDD_DIALOG_STAMP_IMAGE", 27501, kControls1023, 24, nullptr, 0}, // StampImageDialog
    {1024, 406, 0x4, "NPD_IDD_DIALOG_MARGIN", 27601, kControls1024, 68, nullptr, 0}, // MarginDialog
    {1030, 407, 0x4, "NPD_IDD_DIALOG_COVER", 27701, kControls1030, 12, nullptr, 0}, // CoverDialog
    {1031, 408, 0x4, "NPD_IDD_DIALOG_MARK", 27801, kControls1031, 11, nullptr, 0}, // MarkDialog
    {1034, 409, 0x4, "NPD_IDD_DIALOG_REMOTE", 0, kControls1034, 13, nullptr, 0}, // RemoteDialog
    {1035, 410, 0x4, "NPD_IDD_DIALOG_ADDRESS", 0, kControls1035, 17, nullptr, 0}, // AddressDialog
    {1036, 411, 0x4, "NPD_IDD_DIALOG_ICM", 0, kControls1036, 17, nullptr, 0}, // IcmDialog
    {1037, 412, 0x4, "NPD_IDD_DIALOG_OVERLAY", 27901, kControls1037, 15, nullptr, 0}, // OverlayDialog
    {1039, 413, 0x4, "NPD_IDD_DIALOG_INPUT_HFSTRING", 0, kControls1039, 30, nullptr, 0}, // HeaderFooterTextDialog
    {1040, 414, 0x4, "NPD_IDD_DIALOG_COMMAND", 0, kControls1040, 12, nullptr, 0}, // CommandDialog
    {1041, 415, 0x4, "NPD_IDD_DIALOG_FREESIZE_INPUT", 28001, kControls1041, 18, nullptr, 0}, // FreeSizeInputDialog
    {1043, 416, 0x4, "NPD_IDD_DIALOG_BACKCOVER", 28101, kControls1043, 13, nullptr, 0}, // BackCoverDialog
    {1044, 417, 0x4, "NPD_IDD_DIALOG_CHAPTER", 28201, kControls1044, 25, nullptr, 0}, // ChapterDialog
    {4014, 418, 0x4, "NPD_IDD_DIALOG_REVERSECOVER", 0, kControls4014, 10, nullptr, 0}, // ReverseCoverDialog
    {4015, 419, 0x8004, "NPD_IDD_DIALOG_CREATE_MIDFILES", 0, kControls4015, 10, nullptr, 0}, // IntermediateFolderDialog
    {4016, 420, 0x4, "NPD_IDD_MASTERPRINT", 0, kControls4016, 15, nullptr, 0}, // MasterPrintDialog
    {4017, 421, 0x4, "NPD_IDD_DIALOG_ILLEGALCOPY_PROTECT", 28401, kControls4017, 46, nullptr, 0}, // AntiCopyDialog
    {4018, 422, 0x4, "NPD_IDD_DIALOG_PAPER_POS", 0, kControls4018, 18, nullptr, 0}, // PaperPositionDialog
    {4019, 423, 0xa, "NPD_IDD_ADVANCED", 26101, kControls4019, 12, nullptr, 0}, // AdvancedTab
    {4020, 424, 0x4, "NPD_IDD_DIALOG_ATPASSWORD_INPUT", 0, kControls4020, 7, nullptr, 0}, // AuthPasswordInputDialog
    {4021, 425, 0x4, "NPD_IDD_DIALOG_NETWORK_KEY_INPUT", 0, kControls4021, 6, nullptr, 0}, // NetworkKeyInputDialog
    {4022, 426, 0x4, "NPD_IDD_DIALOG_AUTHENTICATION", 0, kControls4022, 17, nullptr, 0}, // AuthenticationDialog
    {4023, 427, 0x5, "NPD_IDD_UTILITY", 25101, kControls4023, 11, nullptr, 0}, // UtilityTab
    {4024, 428, 0x4, "NPD_IDD_DIALOG_DENSITY", 28501, kControls4024, 28, nullptr, 0}, // DensityDialog
    {4025, 429, 0x4, "NPD_IDD_DIALOG_IMAGEOVERLAY", 0, kControls4025, 9, nullptr, 0}, // ImageOverlayDialog
    {4026, 430, 0x4, "NPD_IDD_DIALOG_ROTATION2", 0, kControls4026, 8, nullptr, 0}, // Rotation2Dialog
    {4027, 431, 0x4, "NPD_IDD_DIALOG_VERSION2", 0, kControls4027, 9, nullptr, 0}, // Version2Dialog
    {4028, 432, 0x4, "NPD_IDD_DIALOG_ROTATION3", 0, kControls4028, 8, nullptr, 0}, // Rotation3Dialog
    {4029, 433, 0x4, "NPD_IDD_DIALOG_DISKLIMIT", 0, kControls4029, 12, nullptr, 0}, // DiskLimitDialog
    {4030, 434, 0x4, "NPD_IDD_MASTERPRINT2", 0, kControls4030, 8, nullptr, 0}, // MasterPrint2Dialog
    {4031, 435, 0x4, "NPD_IDD_DIALOG_LIMITATION", 28601, kControls4031, 15, nullptr, 0}, // LimitationDialog
    {4032, 436, 0x4, "NPD_IDD_DIALOG_LIMITATION_STATUS", 0, kControls4032, 6, nullptr, 0}, // LimitationStatusDialog
    {4033, 437, 0x4, "NPD_IDD_DIALOG_EXTENSIONS", 0, kControls4033, 7, nullptr, 0}, // ExtensionsDialog
    {4034, 438, 0x4, "NPD_IDD_DIALOG_FOLDING", 0, kControls4034, 16, nullptr, 0}, // FoldingDialog
    {1065, 439, 0x4, "NPD_IDD_DIALOG_HIDDEN_FUNC", 0, kControls1065, 6, nullptr, 0}, // HiddenFunctionDialog
    {1032, 440, 0x4, "NPD_IDD_DIALOG_SAVE_PRESET", 0, kControls1032, 8, nullptr, 0}, // SavePresetDialog
    {1033, 441, 0x4, "NPD_IDD_DIALOG_SAVE_USER", 0, kControls1033, 14, nullptr, 0}, // SaveUserSetDialog
    {1025, 442, 0x4, "NPD_IDD_DIALOG_VERSION", 0, kControls1025, 11, nullptr, 0}, // VersionDialog
    {1026, 443, 0x4, "NPD_IDD_DIALOG_USERCODE_CHANGE", 0, kControls1026, 10, nullptr, 0}, // UserCodeChangeDialog
    {1027, 444, 0x4, "NPD_IDD_DIALOG_USERCODE_INPUT", 0, kControls1027, 6, nullptr, 0}, // UserCodeInputDialog
    {1028, 445, 0x4, "NPD_IDD_DIALOG_USERCODE_CONFIRMATION", 0, kControls1028, 7, nullptr, 0}, // UserCodeConfirmDialog
    {4005, 446, 0x4, "NPD_IDD_DIALOG_PASSWORD_INPUT", 0, kControls4005, 7, nullptr, 0}, // PasswordInputDialog
    {4006, 447, 0x4, "NPD_IDD_DLG_STATUS", 0, kControls4006, 1, nullptr, 0}, // ProgressDialog
    {4001, 448, 0x100, "NPD_FILEOPEN", 0, kControls4001, 12, nullptr, 0}, // SettingsOpenFileDialog
    {4002, 449, 0x200, "NPD_NSTOPENSAVE", 0, kControls4002, 15, nullptr, 0}, // SettingsFileDialog
    {4003, 450, 0x400, "NPD_FILEREFER", 0, kControls4003, 12, nullptr, 0}, // ImageFileDialog
    {4007, 451, 0x800, "NPD_NPOSAVE", 0, kControls4007, 13, nullptr, 0}, // OverlaySaveFileDialog
    {4008, 452, 0x1000, "NPD_NPOREFER", 0, kControls4008, 12, nullptr, 0}, // OverlayOpenFileDialog
    {4009, 453, 0x2000, "NPD_FILESAVE", 0, kControls4009, 12, nullptr, 0}, // SettingsSaveFileDialog
    {4010, 454, 0x4, "NPD_IDD_DIALOG_USER_ICMMODE", 0, kControls4010, 16, nullptr, 0}, // UserIcmModeDialog
    {4011, 455, 0x4, "NPD_IDD_CMMADDPROFILE", 0, kControls4011, 10, nullptr, 0}, // CmmAddProfileDialog
    {4012, 456, 0x4, "NPD_IDD_CMMMODPROFILE", 0, kControls4012, 11, nullptr, 0}, // CmmModifyProfileDialog
    {4013, 457, 0x4, "NPD_IDD_DIALOG_ORIENTATION", 0, kControls4013, 8, nullptr, 0}, // OrientationDialog
};

// Joins the page table with its length, since kPages is static and cannot be named from other
// source files. The 79 is a literal: it agrees with the running numbers in the rows, 457 - 379 + 1
// = 79, and has to be raised or lowered with each row added or removed. Too small a count hides
// the last pages from a loop over the table, too large a one reads beyond it. The const covers the
// count and the page rows only; the control arrays they point to are writable, and there is one
// copy of them per loaded module.
const PageTemplateTable g_pageTemplate = {79, kPages};
