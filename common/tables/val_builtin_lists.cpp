// Built-in value lists: the raw values an item may take in this model, one list per item
// whose values are restricted to the options of its value table (and the print qualities).
#include "val.h"

// Defines, item by item, which raw values are allowed, and publishes them as one table that ends
// with item 0. Each array is named after its item number and is reached through the row in
// kBuiltinLists that carries the same number, a count and the pointer. The arrays have no end
// marker, so the count in the row is the sole bound a reader has. Adding an item therefore takes
// an array and a row placed before the end row. All of it is static constant data that callers
// read in place.
static const int32_t kList7[] = {1, 2};
// 56 values: 1 to 31 without gaps, then scattered ones. The order is not ascending, as 512 to 514
// stand before 384 to 393, so a binary search would miss entries. A range test would not do
// either: 32 and 33 lie inside the range but are not listed.
static const int32_t kList8[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 34, 37, 38, 43, 70, 88, 256, 267, 268, 269, 270, 271, 512, 513, 514, 384, 385, 386, 387, 388, 389, 390, 391, 392, 393};
// Nine values in an order that is not numeric. Membership has to be tested by comparing entries;
// the first one, 7, is neither the smallest nor the largest.
static const int32_t kList13[] = {7, 1, 3, 2, 256, 11, 4, 261, 286};
// The values are the numbers themselves, not indexes: the third entry means 300, not 2. List 38
// holds the same seven.
static const int32_t kList14[] = {150, 200, 300, 400, 600, 1200, 2400};
// Starts at 1, so a zeroed field is not a member. The same holds for lists 7, 343, 347, 919 and
// 1162.
static const int32_t kList15[] = {1, 2};
static const int32_t kList36[] = {0, 1};
// A run without gaps from 0 to 15, hence 16 entries; the count is one more than the last value.
static const int32_t kList37[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
static const int32_t kList38[] = {150, 200, 300, 400, 600, 1200, 2400};
// List 8 plus 448 and 1024 at the end, which makes 58 entries instead of 56. A value valid for
// item 46 may thus be invalid for item 8.
static const int32_t kList46[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 34, 37, 38, 43, 70, 88, 256, 267, 268, 269, 270, 271, 512, 513, 514, 384, 385, 386, 387, 388, 389, 390, 391, 392, 393, 448, 1024};
static const int32_t kList53[] = {0, 1, 2, 3, 4};
static const int32_t kList54[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
static const int32_t kList87[] = {0, 1, 2, 3};
static const int32_t kList91[] = {0, 1, 2};
// Values come in groups that start one above a multiple of 16, with group sizes that differ: 17
// and 18, but 33 to 36, and 209 alone. So 19 and 20 are not allowed although 35 and 36 are. List
// 954 repeats these 43 values.
static const int32_t kList92[] = {0, 1, 2, 3, 17, 18, 33, 34, 35, 36, 49, 50, 51, 52, 65, 66, 67, 68, 81, 82, 83, 84, 97, 98, 99, 100, 113, 114, 115, 116, 129, 130, 145, 146, 161, 162, 163, 164, 177, 178, 193, 194, 209};
// Jumps from 3 to 17 and has no 0. List 955 is its twin.
static const int32_t kList94[] = {1, 2, 3, 17, 18, 19, 20, 21, 22};
static const int32_t kList95[] = {0, 1, 2, 3};
static const int32_t kList108[] = {0, 1, 2, 3, 4, 5, 6};
static const int32_t kList109[] = {0, 1, 2};
static const int32_t kList110[] = {0, 1, 2, 3, 4, 5, 6};
static const int32_t kList111[] = {0, 1, 2};
static const int32_t kList112[] = {0, 1, 2, 3, 4, 5, 6};
static const int32_t kList113[] = {0, 1, 2};
static const int32_t kList119[] = {0, 1, 2, 3};
// Groups of three at 17, 33 and 49 follow 0 to 3, giving 13 entries; 20 and 36 are outside. List
// 956 is the same.
static const int32_t kList120[] = {0, 1, 2, 3, 17, 18, 19, 33, 34, 35, 49, 50, 51};
// Begins at 33, so small values such as 0 or 1 are rejected. List 957 is wider: it has these eight
// plus 1, 2, 17 and 18.
static const int32_t kList121[] = {33, 34, 49, 50, 65, 66, 67, 68};
static const int32_t kList122[] = {0, 1, 2};
static const int32_t kList123[] = {7, 1, 3, 2, 256, 11, 4, 261, 286};
static const int32_t kList124[] = {0, 1, 2, 3};
static const int32_t kList125[] = {7, 1, 3, 2, 256, 11, 4, 261, 286};
static const int32_t kList126[] = {0, 1, 2};
static const int32_t kList127[] = {7, 1, 3, 2, 256, 11, 4, 261, 286};
static const int32_t kList128[] = {0, 1};
static const int32_t kList129[] = {0, 1, 2, 3};
static const int32_t kList137[] = {0, 1, 2, 3};
static const int32_t kList171[] = {0, 1};
static const int32_t kList173[] = {0, 1};
static const int32_t kList177[] = {0, 1, 2, 3, 4};
// Neither 0 nor 1 is a member here, so a zero default does not fit this item.
static const int32_t kList178[] = {17, 18};
static const int32_t kList179[] = {0, 1, 2};
static const int32_t kList180[] = {0, 1, 2};
static const int32_t kList181[] = {0, 1};
static const int32_t kList182[] = {0, 1};
static const int32_t kList200[] = {0, 1, 2};
static const int32_t kList201[] = {0, 1, 2};
static const int32_t kList209[] = {0, 1, 2, 3, 4, 5};
// Two runs of three, 0 to 2 and 16 to 18; the second repeats the first with 16 added.
static const int32_t kList227[] = {0, 1, 2, 16, 17, 18};
static const int32_t kList229[] = {0, 1, 2};
static const int32_t kList232[] = {0, 1, 2, 3, 4};
static const int32_t kList342[] = {7, 1, 3, 2, 256, 11, 4, 261, 286};
static const int32_t kList343[] = {1, 2};
static const int32_t kList346[] = {7, 1, 3, 2, 256, 11, 4, 261, 286};
static const int32_t kList347[] = {1, 2};
static const int32_t kList403[] = {0, 1};
static const int32_t kList404[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
static const int32_t kList405[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
static const int32_t kList406[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
static const int32_t kList407[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
static const int32_t kList444[] = {0, 1};
static const int32_t kList512[] = {0, 1, 2, 3};
static const int32_t kList522[] = {0, 1, 2};
static const int32_t kList523[] = {0, 1, 2};
static const int32_t kList526[] = {0, 1, 2};
static const int32_t kList602[] = {0, 1, 2, 3};
static const int32_t kList918[] = {7, 1, 3, 2, 256, 11, 4, 261, 286};
static const int32_t kList919[] = {1, 2};
static const int32_t kList928[] = {0, 1, 2};
static const int32_t kList938[] = {0, 1, 2};
static const int32_t kList939[] = {0, 1, 2, 3, 4};
static const int32_t kList947[] = {0, 1, 2, 3, 4};
static const int32_t kList951[] = {0, 1, 2};
static const int32_t kList954[] = {0, 1, 2, 3, 17, 18, 33, 34, 35, 36, 49, 50, 51, 52, 65, 66, 67, 68, 81, 82, 83, 84, 97, 98, 99, 100, 113, 114, 115, 116, 129, 130, 145, 146, 161, 162, 163, 164, 177, 178, 193, 194, 209};
static const int32_t kList955[] = {1, 2, 3, 17, 18, 19, 20, 21, 22};
static const int32_t kList956[] = {0, 1, 2, 3, 17, 18, 19, 33, 34, 35, 49, 50, 51};
// Not a copy of list 121, although the lists just above repeat 92, 94 and 120: four more values
// make the count 12 instead of 8.
static const int32_t kList957[] = {1, 2, 17, 18, 33, 34, 49, 50, 65, 66, 67, 68};
static const int32_t kList967[] = {0, 1, 2};
static const int32_t kList968[] = {0, 1, 2};
static const int32_t kList969[] = {0, 1, 2};
// The nine values of list 13 with 0 put in front, hence ten. Items 998, 999, 1003 and 10276 to
// 10280 also accept this 0, while 13, 123, 125, 127, 342, 346 and 918 do not.
static const int32_t kList997[] = {0, 7, 1, 3, 2, 256, 11, 4, 261, 286};
static const int32_t kList998[] = {0, 7, 1, 3, 2, 256, 11, 4, 261, 286};
static const int32_t kList999[] = {0, 7, 1, 3, 2, 256, 11, 4, 261, 286};
static const int32_t kList1002[] = {0, 1, 2};
static const int32_t kList1003[] = {0, 7, 1, 3, 2, 256, 11, 4, 261, 286};
static const int32_t kList1004[] = {0, 1, 2};
static const int32_t kList1110[] = {0, 1, 2};
static const int32_t kList1162[] = {1, 2};
// Zero or one single bit from 64 to 1024. Combinations are not members: 64 and 128 together give
// 192, which is not listed.
static const int32_t kList10012[] = {0, 64, 128, 256, 512, 1024};
// Same content as list 8, as are 10176 to 10178, 10200 and 10202. They are separate arrays, so a
// value added to one does not reach the others and has to be repeated along with its row count.
static const int32_t kList10175[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 34, 37, 38, 43, 70, 88, 256, 267, 268, 269, 270, 271, 512, 513, 514, 384, 385, 386, 387, 388, 389, 390, 391, 392, 393};
static const int32_t kList10176[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 34, 37, 38, 43, 70, 88, 256, 267, 268, 269, 270, 271, 512, 513, 514, 384, 385, 386, 387, 388, 389, 390, 391, 392, 393};
static const int32_t kList10177[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 34, 37, 38, 43, 70, 88, 256, 267, 268, 269, 270, 271, 512, 513, 514, 384, 385, 386, 387, 388, 389, 390, 391, 392, 393};
static const int32_t kList10178[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 34, 37, 38, 43, 70, 88, 256, 267, 268, 269, 270, 271, 512, 513, 514, 384, 385, 386, 387, 388, 389, 390, 391, 392, 393};
static const int32_t kList10200[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 34, 37, 38, 43, 70, 88, 256, 267, 268, 269, 270, 271, 512, 513, 514, 384, 385, 386, 387, 388, 389, 390, 391, 392, 393};
static const int32_t kList10202[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 34, 37, 38, 43, 70, 88, 256, 267, 268, 269, 270, 271, 512, 513, 514, 384, 385, 386, 387, 388, 389, 390, 391, 392, 393};
// 0 to 11, like lists 54 and 404 to 407, again as independent copies.
static const int32_t kList10207[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
static const int32_t kList10208[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
static const int32_t kList10209[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
static const int32_t kList10210[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
static const int32_t kList10232[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
static const int32_t kList10234[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
static const int32_t kList10276[] = {0, 7, 1, 3, 2, 256, 11, 4, 261, 286};
static const int32_t kList10277[] = {0, 7, 1, 3, 2, 256, 11, 4, 261, 286};
static const int32_t kList10278[] = {0, 7, 1, 3, 2, 256, 11, 4, 261, 286};
static const int32_t kList10279[] = {0, 7, 1, 3, 2, 256, 11, 4, 261, 286};
static const int32_t kList10280[] = {0, 7, 1, 3, 2, 256, 11, 4, 261, 286};

// Counts are typed in, not computed, and must equal the array lengths: one too high reads past the
// array, one too low hides the last values. List 46, for example, needs 58. The item field is a
// signed 16-bit number, so ids have to stay at or below 32767. The last row must remain last,
// since its item 0 is what ends a walk.
static const BuiltinValueList kBuiltinLists[] = {
    {7, 2, kList7},
    {8, 56, kList8},
    {13, 9, kList13},
    {14, 7, kList14},
    {15, 2, kList15},
    {36, 2, kList36},
    {37, 16, kList37},
    {38, 7, kList38},
    {46, 58, kList46},
    {53, 5, kList53},
    {54, 12, kList54},
    {87, 4, kList87},
    {91, 3, kList91},
    {92, 43, kList92},
    {94, 9, kList94},
    {95, 4, kList95},
    {108, 7, kList108},
    {109, 3, kList109},
    {110, 7, kList110},
    {111, 3, kList111},
    {112, 7, kList112},
    {113, 3, kList113},
    {119, 4, kList119},
    {120, 13, kList120},
    {121, 8, kList121},
    {122, 3, kList122},
    {123, 9, kList123},
    {124, 4, kList124},
    {125, 9, kList125},
    {126, 3, kList126},
    {127, 9, kList127},
    {128, 2, kList128},
    {129, 4, kList129},
    {137, 4, kList137},
    {171, 2, kList171},
    {173, 2, kList173},
    {177, 5, kList177},
    {178, 2, kList178},
    {179, 3, kList179},
    {180, 3, kList180},
    {181, 2, kList181},
    {182, 2, kList182},
    {200, 3, kList200},
    {201, 3, kList201},
    {209, 6, kList209},
    {227, 6, kList227},
    {229, 3, kList229},
    {232, 5, kList232},
    {342, 9, kList342},
    {343, 2, kList343},
    {346, 9, kList346},
    {347, 2, kList347},
    {403, 2, kList403},
    {404, 12, kList404},
    {405, 12, kList405},
    {406, 12, kList406},
    {407, 12, kList407},
    {444, 2, kList444},
    {512, 4, kList512},
    {522, 3, kList522},
    {523, 3, kList523},
    {526, 3, kList526},
    {602, 4, kList602},
    {918, 9, kList918},
    {919, 2, kList919},
    {928, 3, kList928},
    {938, 3, kList938},
    {939, 5, kList939},
    {947, 5, kList947},
    {951, 3, kList951},
    {954, 43, kList954},
    {955, 9, kList955},
    {956, 13, kList956},
    {957, 12, kList957},
    {967, 3, kList967},
    {968, 3, kList968},
    {969, 3, kList969},
    {997, 10, kList997},
    {998, 10, kList998},
    {999, 10, kList999},
    {1002, 3, kList1002},
    {1003, 10, kList1003},
    {1004, 3, kList1004},
    {1110, 3, kList1110},
    {1162, 2, kList1162},
    {10012, 6, kList10012},
    {10175, 56, kList10175},
    {10176, 56, kList10176},
    {10177, 56, kList10177},
    {10178, 56, kList10178},
    {10200, 56, kList10200},
    {10202, 56, kList10202},
    {10207, 12, kList10207},
    {10208, 12, kList10208},
    {10209, 12, kList10209},
    {10210, 12, kList10210},
    {10232, 12, kList10232},
    {10234, 12, kList10234},
    {10276, 10, kList10276},
    {10277, 10, kList10277},
    {10278, 10, kList10278},
    {10279, 10, kList10279},
    {10280, 10, kList10280},
    {0, 0, nullptr},
};

// Returns the first row; no total is supplied, so the caller walks on until item 0. The end row
// has a null values pointer, so test the item before reading values. An item that is not found has
// no list here, which differs from an empty list: no real row has count 0.
const BuiltinValueList *ValGetBuiltinLists(void)
{
    return kBuiltinLists;
}
