// Device-code lists of the bidirectional query: {item or value, device code}, value 0 ends.
// Lists 1-6 map tray codes to the installed, orientation, paper, media and lock items and to
// the tray value; the model's own lists lack the row of tray code 70. Lists 7 and 8 map paper
// codes (orientation flag 0 and 1), list 9 media codes; the last list installed options.
#include "itm_code_lists.h"

// Holds the constant tables that translate between the driver's item ids or values and device
// codes, and hands them out through small getters. Each getter returns a pointer to a static table
// with no length, so a caller walks the rows until the first field is 0. The tables are read-only,
// live for the whole run and must not be freed. A device code has meaning only within its own kind
// of list: code 1 is in the tray, paper, media and option lists with unrelated partners.
static const DeviceCodeRow kTrayList1[] = {{10111, 3}, {10112, 4}, {10112, 12}, {10113, 5}, {10114, 6}, {10116, 8}, {10117, 9}, {10136, 7}, {10136, 11}, {10138, 1}, {10139, 2}, {10140, 101}, {10124, 70}, {0, 0}};
// Same rows in the same order as kTrayList1 apart from the missing one, so a change to a shared
// row has to be made in both tables.
static const DeviceCodeRow kModelTrayList1[] = {{10111, 3}, {10112, 4}, {10112, 12}, {10113, 5}, {10114, 6}, {10116, 8}, {10117, 9}, {10136, 7}, {10136, 11}, {10138, 1}, {10139, 2}, {10140, 101}, {0, 0}};
// Item ids in lists 1 to 5 advance by 32 per list for the same tray code: code 3 gives 10111,
// 10143, 10175, 10207 and 10239. Codes 4 and 12 share one item here, as do 7 and 11, so going from
// item back to code is ambiguous.
static const DeviceCodeRow kTrayList2[] = {{10143, 3}, {10144, 4}, {10144, 12}, {10145, 5}, {10146, 6}, {10148, 8}, {10149, 9}, {10168, 7}, {10168, 11}, {10170, 1}, {10171, 2}, {10172, 101}, {10156, 70}, {0, 0}};
static const DeviceCodeRow kModelTrayList2[] = {{10143, 3}, {10144, 4}, {10144, 12}, {10145, 5}, {10146, 6}, {10148, 8}, {10149, 9}, {10168, 7}, {10168, 11}, {10170, 1}, {10171, 2}, {10172, 101}, {0, 0}};
static const DeviceCodeRow kTrayList3[] = {{10175, 3}, {10176, 4}, {10176, 12}, {10177, 5}, {10178, 6}, {10180, 8}, {10181, 9}, {10200, 7}, {10200, 11}, {10202, 1}, {10203, 2}, {10204, 101}, {10188, 70}, {0, 0}};
static const DeviceCodeRow kModelTrayList3[] = {{10175, 3}, {10176, 4}, {10176, 12}, {10177, 5}, {10178, 6}, {10180, 8}, {10181, 9}, {10200, 7}, {10200, 11}, {10202, 1}, {10203, 2}, {10204, 101}, {0, 0}};
static const DeviceCodeRow kTrayList4[] = {{10207, 3}, {10208, 4}, {10208, 12}, {10209, 5}, {10210, 6}, {10212, 8}, {10213, 9}, {10232, 7}, {10232, 11}, {10234, 1}, {10235, 2}, {10236, 101}, {10220, 70}, {0, 0}};
static const DeviceCodeRow kModelTrayList4[] = {{10207, 3}, {10208, 4}, {10208, 12}, {10209, 5}, {10210, 6}, {10212, 8}, {10213, 9}, {10232, 7}, {10232, 11}, {10234, 1}, {10235, 2}, {10236, 101}, {0, 0}};
static const DeviceCodeRow kTrayList5[] = {{10239, 3}, {10240, 4}, {10240, 12}, {10241, 5}, {10242, 6}, {10244, 8}, {10245, 9}, {10264, 7}, {10264, 11}, {10266, 1}, {10267, 2}, {10268, 101}, {10252, 70}, {0, 0}};
static const DeviceCodeRow kModelTrayList5[] = {{10239, 3}, {10240, 4}, {10240, 12}, {10241, 5}, {10242, 6}, {10244, 8}, {10245, 9}, {10264, 7}, {10264, 11}, {10266, 1}, {10267, 2}, {10268, 101}, {0, 0}};
// The first field is a tray value here, not an item id, so the step of 32 does not apply. Sharing
// differs too: codes 4 and 12 have separate values 3 and 5, while codes 1 and 2 both give 4.
static const DeviceCodeRow kTrayList6[] = {{1, 3}, {3, 4}, {5, 12}, {2, 5}, {256, 6}, {262, 8}, {263, 9}, {11, 7}, {11, 11}, {4, 1}, {4, 2}, {286, 101}, {298, 70}, {0, 0}};
static const DeviceCodeRow kModelTrayList6[] = {{1, 3}, {3, 4}, {5, 12}, {2, 5}, {256, 6}, {262, 8}, {263, 9}, {11, 7}, {11, 11}, {4, 1}, {4, 2}, {286, 101}, {0, 0}};
// The first row pairs value 2048 with device code 0, so the end test must look at the first field;
// testing the code would stop at once.
static const DeviceCodeRow kPaperList1[] = {{2048, 0}, {1, 23}, {3, 58}, {5, 21}, {6, 27}, {7, 25}, {512, 69}, {66, 72}, {8, 5}, {9, 9}, {11, 13}, {269, 73}, {12, 7}, {13, 11}, {518, 75}, {14, 62}, {28, 31}, {31, 33}, {37, 52}, {43, 34}, {82, 70}, {70, 17}, {88, 15}, {513, 28}, {514, 60}, {20, 53}, {27, 32}, {517, 64}, {93, 66}, {2049, 1}, {449, 2}, {267, 90}, {268, 91}, {270, 92}, {271, 93}, {538, 257}, {533, 258}, {529, 259}, {527, 260}, {525, 261}, {536, 270}, {532, 271}, {528, 272}, {526, 273}, {541, 103}, {542, 104}, {544, 106}, {545, 108}, {546, 110}, {547, 111}, {548, 112}, {552, 274}, {553, 275}, {554, 276}, {555, 277}, {556, 278}, {557, 279}, {558, 280}, {559, 281}, {560, 282}, {561, 283}, {562, 284}, {0, 0}};
// Every value here is also in kPaperList1, but not the reverse: 513 is only there. Apart from
// codes 0, 1 and 2, the two lists share no code, so value 1 is 23 there and 22 here.
static const DeviceCodeRow kPaperList2[] = {{2048, 0}, {1, 22}, {3, 57}, {5, 20}, {6, 26}, {7, 24}, {512, 56}, {268, 88}, {66, 86}, {8, 4}, {9, 8}, {11, 12}, {271, 89}, {269, 87}, {12, 6}, {13, 10}, {14, 61}, {28, 81}, {31, 82}, {37, 80}, {43, 78}, {82, 71}, {70, 16}, {88, 14}, {514, 59}, {20, 79}, {27, 83}, {517, 63}, {93, 65}, {542, 105}, {544, 107}, {545, 109}, {518, 74}, {2049, 1}, {449, 2}, {0, 0}};
// Row order matters because of repeats. Value 264 has codes 9 and 22, and code 6 belongs to values
// 257 and 292, so a scan that stops at the first match yields 9 and 257. Values 1025 to 1040 run
// parallel to codes 100 to 115.
static const DeviceCodeRow kMediaList[] = {{2048, 0}, {1, 1}, {2, 3}, {257, 6}, {258, 5}, {260, 2}, {262, 13}, {263, 4}, {264, 9}, {265, 10}, {266, 11}, {267, 12}, {268, 14}, {269, 15}, {270, 16}, {271, 20}, {513, 18}, {515, 19}, {272, 8}, {3, 21}, {264, 22}, {279, 23}, {263, 4}, {274, 24}, {517, 25}, {280, 26}, {281, 27}, {282, 28}, {283, 29}, {284, 30}, {285, 31}, {286, 32}, {287, 33}, {288, 34}, {294, 7}, {292, 6}, {293, 17}, {297, 39}, {291, 40}, {298, 41}, {276, 36}, {275, 37}, {259, 38}, {302, 43}, {519, 44}, {299, 42}, {520, 45}, {1025, 100}, {1026, 101}, {1027, 102}, {1028, 103}, {1029, 104}, {1030, 105}, {1031, 106}, {1032, 107}, {1033, 108}, {1034, 109}, {1035, 110}, {1036, 111}, {1037, 112}, {1038, 113}, {1039, 114}, {1040, 115}, {0, 0}};
// Rows are not sorted by item id, as 10061 comes last, so a search has to be linear.
static const DeviceCodeRow kOptionList[] = {{10014, 1}, {10018, 104}, {10020, 102}, {10021, 16}, {10056, 7}, {10058, 32}, {10059, 26}, {10070, 3}, {10074, 132}, {10075, 133}, {10076, 134}, {10061, 37}, {0, 0}};

const DeviceCodeRow *ItmGetDeviceCodeList1(void) { return kTrayList1; }
const DeviceCodeRow *ItmGetDeviceCodeList2(void) { return kTrayList2; }
const DeviceCodeRow *ItmGetDeviceCodeList3(void) { return kTrayList3; }
const DeviceCodeRow *ItmGetDeviceCodeList4(void) { return kTrayList4; }
const DeviceCodeRow *ItmGetDeviceCodeList5(void) { return kTrayList5; }
const DeviceCodeRow *ItmGetDeviceCodeList6(void) { return kTrayList6; }
const DeviceCodeRow *ItmGetDeviceCodeList7(void) { return kPaperList1; }
const DeviceCodeRow *ItmGetDeviceCodeList8(void) { return kPaperList2; }
const DeviceCodeRow *ItmGetDeviceCodeList9(void) { return kMediaList; }
const DeviceCodeRow *ItmGetModelDeviceCodeList1(void) { return kModelTrayList1; }
const DeviceCodeRow *ItmGetModelDeviceCodeList2(void) { return kModelTrayList2; }
const DeviceCodeRow *ItmGetModelDeviceCodeList3(void) { return kModelTrayList3; }
const DeviceCodeRow *ItmGetModelDeviceCodeList4(void) { return kModelTrayList4; }
const DeviceCodeRow *ItmGetModelDeviceCodeList5(void) { return kModelTrayList5; }
const DeviceCodeRow *ItmGetModelDeviceCodeList6(void) { return kModelTrayList6; }
// The argument is unnamed and ignored: every value passed gets the same list.
const DeviceCodeRow *ItmGetMachineDeviceCodeList(uint32_t) { return kOptionList; }
