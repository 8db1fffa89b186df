// Status pictures: ordered bitmap layers (machine, options, markers, signs) for the statuses
// of the best priority. The layouts of this model: one table for the base machine and one per
// installed option; each layout holds its table's default layers and those the status adds.
#include "pat_status.h"
#include <string.h>

// Turns the most important device statuses into lists of bitmaps to draw on top of each other.
// PatBuildBitmapInfo selects the status codes, collects layers from the base table and from the
// table of each installed option, adjusts them, and expands them into mask and picture records.
// The layer number ties the steps together: it gives the drawing order, and it is also the key by
// which layers are moved or removed. The tables are constant; the working lists belong to the
// call, and the finished records pass to the caller.
enum { PAT_LAYOUT_LAYERS = 12 };

// One row of a table: the code text or pattern it answers to, and its layers. Unused layer slots
// are zero, and an empty name ends the list before the twelfth slot. A NULL pattern ends the
// table.
struct StatusLayout {
    const char *pattern;
    StatusLayer layers[PAT_LAYOUT_LAYERS];
};

// Connects an option id from the device record with its table.
struct LayoutTableIndex {
    int32_t option; // 0xFFFE: the base machine
    const StatusLayout *table;
};

// The Windows raster operations for drawing with a mask: SRCAND clears the shape out of the
// background, SRCPAINT then puts the picture into the hole, and SRCCOPY simply overwrites.
enum : uint32_t { PAT_SRCCOPY = 0x00CC0020, PAT_SRCAND = 0x008800C6, PAT_SRCPAINT = 0x00EE0086 };
// Positive 65534, not -2, since the value is held in 32 bits.
enum : int32_t { PAT_BASE_TABLE = 0xFFFE };
// Has to match the default rows in the tables letter by letter, because PatFindStatusLayout finds
// them by comparing strings.
static const char kDefaultLayout[] = "STATUS_DEFAULT_BMP";

// Layer fields are name, x, y, rop, number and padding; rop is 0 here and set when the layers are
// expanded. Signs numbered 250 stay for both status classes. A 246 and 248 pair, as in 40722,
// shows one of its two signs, chosen by class in PatBuildStatusLayers, and a lone 248, as in
// 30401, shows just for the class with PAT_CLASS_SECOND_SET. The text 4294967042 is above the
// int32_t range: it is -254 written as an unsigned number.
static const StatusLayout kLayoutsBase[] = {
    {"STATUS_DEFAULT_BMP", {{"BM_BASE", 0, 0, 0, 1, {0}}}},
    {"4294967042", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_POWEROFF", 0, 0, 0, 250, {0}}}},
    {"40910", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 250, {0}}}},
    {"40911", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 250, {0}}}},
    {"40912", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 250, {0}}}},
    {"40913", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 250, {0}}}},
    {"40914", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 250, {0}}}},
    {"40915", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 250, {0}}}},
    {"40916", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 250, {0}}}},
    {"40711", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_SERVICE", 0, 0, 0, 250, {0}}}},
    {"40902", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 250, {0}}}},
    {"640101", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 250, {0}}}},
    {"462yy", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_POINT_7", 160, 103, 0, 70, {0}}}},
    {"463yy", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_POINT_7", 160, 115, 0, 72, {0}}}},
    {"472yy", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_POINT_7", 160, 103, 0, 70, {0}}}},
    {"473yy", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_POINT_7", 160, 115, 0, 72, {0}}}},
    {"482yy", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_POINT_7", 160, 103, 0, 70, {0}}}},
    {"483yy", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_POINT_7", 160, 115, 0, 72, {0}}}},
    {"640200", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 250, {0}}}},
    {"450yy", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 250, {0}}}},
    {"640201", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 250, {0}}}},
    {"412yy", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_POINT_7", 160, 103, 0, 70, {0}}}},
    {"413yy", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_POINT_7", 160, 115, 0, 72, {0}}}},
    {"41200", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_POINT_7", 160, 103, 0, 70, {0}}}},
    {"41300", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_POINT_7", 160, 115, 0, 72, {0}}}},
    {"610002", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 250, {0}}}},
    {"40300", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_POINT_9", 160, 54, 0, 62, {0}}}},
    {"40010", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_POINT_11", 160, 73, 0, 60, {0}}}},
    {"40011", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_SERVICE", 0, 0, 0, 250, {0}}}},
    {"40200", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_POINT_11", 160, 73, 0, 60, {0}}}},
    {"40201", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_POINT_1", 242, 77, 0, 50, {0}}}},
    {"40202", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_POINT_1", 242, 117, 0, 52, {0}}}},
    {"42000", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_POINT_1", 242, 77, 0, 50, {0}}, {"BM_POINT_1", 242, 117, 0, 52, {0}}}},
    {"42001", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_POINT_1", 242, 77, 0, 50, {0}}, {"BM_POINT_11", 160, 73, 0, 60, {0}}}},
    {"42004", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_POINT_1", 242, 77, 0, 50, {0}}, {"BM_POINT_9", 160, 54, 0, 62, {0}}}},
    {"40800", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_SERVICE", 0, 0, 0, 250, {0}}}},
    {"40763", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_SERVICE", 0, 0, 0, 250, {0}}}},
    {"340101", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 250, {0}}}},
    {"540101", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 250, {0}}}},
    {"440101", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 250, {0}}}},
    {"40722", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 246, {0}}, {"BM_SERVICE", 0, 0, 0, 248, {0}}}},
    {"40723", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 246, {0}}, {"BM_SERVICE", 0, 0, 0, 248, {0}}}},
    {"40906", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 250, {0}}}},
    {"40721", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 246, {0}}, {"BM_SERVICE", 0, 0, 0, 248, {0}}}},
    {"630001", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 248, {0}}}},
    {"50101", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 248, {0}}}},
    {"50102", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 248, {0}}}},
    {"50108", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 248, {0}}}},
    {"50112", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 248, {0}}}},
    {"50113", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 248, {0}}}},
    {"50109", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 248, {0}}}},
    {"50105", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 248, {0}}}},
    {"50114", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 248, {0}}}},
    {"30744", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 248, {0}}}},
    {"30401", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 248, {0}}}},
    {"10006", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 248, {0}}}},
    {"10032", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 248, {0}}}},
    {"30743", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 248, {0}}}},
    {"30740", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 248, {0}}}},
    {"30711", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 248, {0}}}},
    {"30763", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 248, {0}}}},
    {"30722", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 248, {0}}}},
    {"30723", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 248, {0}}}},
    {"30724", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 248, {0}}}},
    {"30725", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 248, {0}}}},
    {"30721", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 248, {0}}}},
    {"430001", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 248, {0}}}},
    {"50115", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 248, {0}}}},
    {"30610", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_SERVICE", 0, 0, 0, 248, {0}}}},
    {"30607", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_CAUTION", 0, 0, 0, 248, {0}}}},
    {"30609", {{"BM_BASE", 0, 0, 0, 1, {0}}, {"BM_SERVICE", 0, 0, 0, 248, {0}}}},
    {NULL, {}},
};

// The option's own picture is number 4, so it is drawn after the base (1) and before its marker
// (56). Each row repeats the option picture, because a matching row replaces the default row
// instead of adding to it.
static const StatusLayout kLayoutsOption4[] = {
    {"STATUS_DEFAULT_BMP", {{"BM_ADF", 0, 0, 0, 4, {0}}}},
    {"240101", {{"BM_ADF", 0, 0, 0, 4, {0}}, {"BM_POINT_9", 160, 11, 0, 56, {0}}}},
    {"242001", {{"BM_ADF", 0, 0, 0, 4, {0}}, {"BM_POINT_9", 160, 11, 0, 56, {0}}}},
    {NULL, {}},
};

// Row 42000 repeats markers 50 and 52 of the base row for the same code. PatAddLayerUnique drops
// such repeats, so the base row and this one together give five layers, drawn in the order 1, 30,
// 50, 52, 54.
static const StatusLayout kLayoutsOption102[] = {
    {"STATUS_DEFAULT_BMP", {{"BM_BANK", 0, 0, 0, 30, {0}}}},
    {"464yy", {{"BM_BANK", 0, 0, 0, 30, {0}}, {"BM_POINT_7", 160, 129, 0, 74, {0}}}},
    {"465yy", {{"BM_BANK", 0, 0, 0, 30, {0}}, {"BM_POINT_7", 160, 141, 0, 76, {0}}}},
    {"474yy", {{"BM_BANK", 0, 0, 0, 30, {0}}, {"BM_POINT_7", 160, 129, 0, 74, {0}}}},
    {"475yy", {{"BM_BANK", 0, 0, 0, 30, {0}}, {"BM_POINT_7", 160, 141, 0, 76, {0}}}},
    {"484yy", {{"BM_BANK", 0, 0, 0, 30, {0}}, {"BM_POINT_7", 160, 129, 0, 74, {0}}}},
    {"485yy", {{"BM_BANK", 0, 0, 0, 30, {0}}, {"BM_POINT_7", 160, 141, 0, 76, {0}}}},
    {"414yy", {{"BM_BANK", 0, 0, 0, 30, {0}}, {"BM_POINT_7", 160, 129, 0, 74, {0}}}},
    {"415yy", {{"BM_BANK", 0, 0, 0, 30, {0}}, {"BM_POINT_7", 160, 141, 0, 76, {0}}}},
    {"41400", {{"BM_BANK", 0, 0, 0, 30, {0}}, {"BM_POINT_7", 160, 129, 0, 74, {0}}}},
    {"41500", {{"BM_BANK", 0, 0, 0, 30, {0}}, {"BM_POINT_7", 160, 141, 0, 76, {0}}}},
    {"40210", {{"BM_BANK", 0, 0, 0, 30, {0}}, {"BM_POINT_1", 242, 138, 0, 54, {0}}}},
    {"42000", {{"BM_BANK", 0, 0, 0, 30, {0}}, {"BM_POINT_1", 242, 77, 0, 50, {0}}, {"BM_POINT_1", 242, 117, 0, 52, {0}}, {"BM_POINT_1", 242, 138, 0, 54, {0}}}},
    {"40724", {{"BM_BANK", 0, 0, 0, 30, {0}}, {"BM_CAUTION", 0, 0, 0, 246, {0}}, {"BM_SERVICE", 0, 0, 0, 248, {0}}}},
    {"40725", {{"BM_BANK", 0, 0, 0, 30, {0}}, {"BM_CAUTION", 0, 0, 0, 246, {0}}, {"BM_SERVICE", 0, 0, 0, 248, {0}}}},
    {NULL, {}},
};

// BM_TABLE with number 28 also occurs in the tables of options 37, 32, 26 and 8. Name, place and
// number must stay identical in all of them, or the picture would be listed twice when two of
// these options are present. In row 42000, marker 46 is listed last but drawn before 50, 52 and
// 54, as the position in a row does not set the order.
static const StatusLayout kLayoutsOption104[] = {
    {"STATUS_DEFAULT_BMP", {{"BM_LCT", 0, 0, 0, 8, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}}},
    {"460yy", {{"BM_LCT", 0, 0, 0, 8, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_5", 251, 118, 0, 46, {0}}}},
    {"470yy", {{"BM_LCT", 0, 0, 0, 8, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_5", 251, 118, 0, 46, {0}}}},
    {"480yy", {{"BM_LCT", 0, 0, 0, 8, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_5", 251, 118, 0, 46, {0}}}},
    {"410yy", {{"BM_LCT", 0, 0, 0, 8, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_5", 251, 118, 0, 46, {0}}}},
    {"41000", {{"BM_LCT", 0, 0, 0, 8, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_5", 251, 118, 0, 46, {0}}}},
    {"40202", {{"BM_LCT", 0, 0, 0, 8, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_1", 242, 117, 0, 52, {0}}}},
    {"40210", {{"BM_LCT", 0, 0, 0, 8, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_1", 242, 138, 0, 54, {0}}}},
    {"42000", {{"BM_LCT", 0, 0, 0, 8, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_1", 242, 77, 0, 50, {0}}, {"BM_POINT_1", 242, 117, 0, 52, {0}}, {"BM_POINT_1", 242, 138, 0, 54, {0}}, {"BM_POINT_5", 251, 118, 0, 46, {0}}}},
    {NULL, {}},
};

// The four status rows share one marker, number 44 at 252,98. They are patterns, so they come into
// play in the pattern lookup; a code that is listed exactly in some table gets the default row
// here.
static const StatusLayout kLayoutsOption16[] = {
    {"STATUS_DEFAULT_BMP", {{"BM_BYPASS", 0, 0, 0, 10, {0}}}},
    {"461yy", {{"BM_BYPASS", 0, 0, 0, 10, {0}}, {"BM_POINT_8", 252, 98, 0, 44, {0}}}},
    {"471yy", {{"BM_BYPASS", 0, 0, 0, 10, {0}}, {"BM_POINT_8", 252, 98, 0, 44, {0}}}},
    {"481yy", {{"BM_BYPASS", 0, 0, 0, 10, {0}}, {"BM_POINT_8", 252, 98, 0, 44, {0}}}},
    {"411yy", {{"BM_BYPASS", 0, 0, 0, 10, {0}}, {"BM_POINT_8", 252, 98, 0, 44, {0}}}},
    {NULL, {}},
};

// For code 42004 the base row marks 242,77 and 160,54, and this row adds a third marker at 242,45.
// Being number 48, it is drawn before those two, which are 50 and 62.
static const StatusLayout kLayoutsOption7[] = {
    {"STATUS_DEFAULT_BMP", {{"BM_1BIN", 0, 0, 0, 12, {0}}}},
    {"40301", {{"BM_1BIN", 0, 0, 0, 12, {0}}, {"BM_POINT_9", 166, 36, 0, 58, {0}}}},
    {"40220", {{"BM_1BIN", 0, 0, 0, 12, {0}}, {"BM_POINT_1", 242, 45, 0, 48, {0}}}},
    {"42004", {{"BM_1BIN", 0, 0, 0, 12, {0}}, {"BM_POINT_1", 242, 45, 0, 48, {0}}}},
    {NULL, {}},
};

// In rows 40231 to 40233 the same marker moves left, from x 206 over 190 to 159. For 42001 the
// base row already brings markers 50 and 60, so this row contributes the bridge picture and marker
// 62.
static const StatusLayout kLayoutsOption131[] = {
    {"STATUS_DEFAULT_BMP", {{"BM_BRIDGE", 0, 0, 0, 14, {0}}}},
    {"40231", {{"BM_BRIDGE", 0, 0, 0, 14, {0}}, {"BM_POINT_12", 206, 48, 0, 64, {0}}}},
    {"40232", {{"BM_BRIDGE", 0, 0, 0, 14, {0}}, {"BM_POINT_12", 190, 48, 0, 66, {0}}}},
    {"40233", {{"BM_BRIDGE", 0, 0, 0, 14, {0}}, {"BM_POINT_12", 159, 48, 0, 68, {0}}}},
    {"42001", {{"BM_BRIDGE", 0, 0, 0, 14, {0}}, {"BM_POINT_1", 242, 77, 0, 50, {0}}, {"BM_POINT_9", 160, 54, 0, 62, {0}}, {"BM_POINT_11", 160, 73, 0, 60, {0}}}},
    {NULL, {}},
};

// With no status rows, the option shows the same picture for any code. The table is still needed:
// an option without one is skipped and would be missing from the picture.
static const StatusLayout kLayoutsOption6[] = {
    {"STATUS_DEFAULT_BMP", {{"BM_EXTERNAL", 0, 0, 0, 16, {0}}}},
    {NULL, {}},
};

// Markers of the finisher tables share the numbers from 112 up, but a number does not name the
// same picture in each: 116 is BM_POINT_19 here, BM_POINT_6 for option 32 and BM_POINT_14 for
// option 26.
static const StatusLayout kLayoutsOption37[] = {
    {"STATUS_DEFAULT_BMP", {{"BM_FIN1000", 0, 0, 0, 18, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}}},
    {"40540", {{"BM_FIN1000", 0, 0, 0, 18, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_3", 122, 74, 0, 114, {0}}, {"BM_POINT_15", 144, 48, 0, 112, {0}}}},
    {"40490", {{"BM_FIN1000", 0, 0, 0, 18, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_3", 122, 74, 0, 114, {0}}}},
    {"40340", {{"BM_FIN1000", 0, 0, 0, 18, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_19", 115, 48, 0, 116, {0}}}},
    {"40341", {{"BM_FIN1000", 0, 0, 0, 18, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_20", 100, 74, 0, 118, {0}}}},
    {"40241", {{"BM_FIN1000", 0, 0, 0, 18, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_3", 122, 74, 0, 114, {0}}}},
    {"40242", {{"BM_FIN1000", 0, 0, 0, 18, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_15", 144, 48, 0, 112, {0}}}},
    {"42005", {{"BM_FIN1000", 0, 0, 0, 18, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_3", 122, 74, 0, 114, {0}}, {"BM_POINT_15", 144, 48, 0, 112, {0}}}},
    {NULL, {}},
};

// The numbers used here, 20 and 112 to 120, are those PatBuildStatusLayers shifts when a mailbox
// is installed; table layer 28 keeps its place. A new marker for this finisher needs its number in
// that list too, or it would stay behind when the finisher picture moves.
static const StatusLayout kLayoutsOption32[] = {
    {"STATUS_DEFAULT_BMP", {{"BM_FIN2250", 0, 0, 0, 20, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}}},
    {"40540", {{"BM_FIN2250", 0, 0, 0, 20, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_6", 107, 48, 0, 116, {0}}}},
    {"40392", {{"BM_FIN2250", 0, 0, 0, 20, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_6", 107, 48, 0, 116, {0}}}},
    {"40490", {{"BM_FIN2250", 0, 0, 0, 20, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_6", 107, 48, 0, 116, {0}}}},
    {"40340", {{"BM_FIN2250", 0, 0, 0, 20, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_5", 76, 22, 0, 118, {0}}}},
    {"40341", {{"BM_FIN2250", 0, 0, 0, 20, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_5", 76, 57, 0, 120, {0}}}},
    {"40241", {{"BM_FIN2250", 0, 0, 0, 20, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_6", 107, 48, 0, 116, {0}}}},
    {"40242", {{"BM_FIN2250", 0, 0, 0, 20, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_16", 150, 42, 0, 114, {0}}}},
    {"40243", {{"BM_FIN2250", 0, 0, 0, 20, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_16", 137, 29, 0, 112, {0}}}},
    {"42005", {{"BM_FIN2250", 0, 0, 0, 20, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_6", 107, 48, 0, 116, {0}}}},
    {NULL, {}},
};

// Code 340201 has its row here and none in the base table, so its caution sign appears when option
// 26 is in the device list. Its number, 250, keeps it out of the later removal of 246 or 248.
static const StatusLayout kLayoutsOption26[] = {
    {"STATUS_DEFAULT_BMP", {{"BM_FINBF11", 0, 0, 0, 22, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}}},
    {"40540", {{"BM_FINBF11", 0, 0, 0, 22, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_4", 122, 45, 0, 120, {0}}, {"BM_POINT_5", 122, 103, 0, 122, {0}}}},
    {"40490", {{"BM_FINBF11", 0, 0, 0, 22, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_4", 122, 45, 0, 120, {0}}}},
    {"40491", {{"BM_FINBF11", 0, 0, 0, 22, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_5", 122, 103, 0, 122, {0}}}},
    {"40340", {{"BM_FINBF11", 0, 0, 0, 22, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_5", 119, 12, 0, 114, {0}}}},
    {"40341", {{"BM_FINBF11", 0, 0, 0, 22, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_5", 82, 35, 0, 124, {0}}}},
    {"40343", {{"BM_FINBF11", 0, 0, 0, 22, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_8", 93, 131, 0, 128, {0}}}},
    {"40156", {{"BM_FINBF11", 0, 0, 0, 22, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_18", 80, 30, 0, 112, {0}}}},
    {"40242", {{"BM_FINBF11", 0, 0, 0, 22, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_4", 122, 45, 0, 120, {0}}}},
    {"40243", {{"BM_FINBF11", 0, 0, 0, 22, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_14", 133, 34, 0, 116, {0}}}},
    {"40244", {{"BM_FINBF11", 0, 0, 0, 22, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_1", 159, 114, 0, 118, {0}}}},
    {"40245", {{"BM_FINBF11", 0, 0, 0, 22, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_17", 90, 127, 0, 126, {0}}}},
    {"40246", {{"BM_FINBF11", 0, 0, 0, 22, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_5", 122, 103, 0, 122, {0}}}},
    {"42005", {{"BM_FINBF11", 0, 0, 0, 22, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_4", 122, 45, 0, 120, {0}}, {"BM_POINT_5", 122, 103, 0, 122, {0}}}},
    {"340201", {{"BM_FINBF11", 0, 0, 0, 22, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_CAUTION", 0, 0, 0, 250, {0}}}},
    {NULL, {}},
};

// Rows 40351 to 40359 place one marker at x 90 and step down by 6, from y 80 to y 128. The numbers
// 24 and 78 to 110 lie outside the list of shifted layers, so the mailbox stays put while the
// finisher beside it moves.
static const StatusLayout kLayoutsOption8[] = {
    {"STATUS_DEFAULT_BMP", {{"BM_MAILBOX", 0, 0, 0, 24, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}}},
    {"40350", {{"BM_MAILBOX", 0, 0, 0, 24, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_9", 86, 36, 0, 80, {0}}}},
    {"40351", {{"BM_MAILBOX", 0, 0, 0, 24, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_10", 90, 80, 0, 86, {0}}}},
    {"40352", {{"BM_MAILBOX", 0, 0, 0, 24, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_10", 90, 86, 0, 88, {0}}}},
    {"40353", {{"BM_MAILBOX", 0, 0, 0, 24, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_10", 90, 92, 0, 90, {0}}}},
    {"40354", {{"BM_MAILBOX", 0, 0, 0, 24, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_10", 90, 98, 0, 100, {0}}}},
    {"40355", {{"BM_MAILBOX", 0, 0, 0, 24, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_10", 90, 104, 0, 102, {0}}}},
    {"40356", {{"BM_MAILBOX", 0, 0, 0, 24, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_10", 90, 110, 0, 104, {0}}}},
    {"40357", {{"BM_MAILBOX", 0, 0, 0, 24, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_10", 90, 116, 0, 106, {0}}}},
    {"40358", {{"BM_MAILBOX", 0, 0, 0, 24, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_10", 90, 122, 0, 108, {0}}}},
    {"40359", {{"BM_MAILBOX", 0, 0, 0, 24, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_10", 90, 128, 0, 110, {0}}}},
    {"40251", {{"BM_MAILBOX", 0, 0, 0, 24, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_13", 137, 68, 0, 82, {0}}}},
    {"40252", {{"BM_MAILBOX", 0, 0, 0, 24, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_14", 145, 25, 0, 78, {0}}}},
    {"40253", {{"BM_MAILBOX", 0, 0, 0, 24, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_9", 84, 66, 0, 84, {0}}}},
    {"42007", {{"BM_MAILBOX", 0, 0, 0, 24, {0}}, {"BM_TABLE", 0, 0, 0, 28, {0}}, {"BM_POINT_13", 137, 68, 0, 82, {0}}, {"BM_POINT_14", 145, 25, 0, 78, {0}}, {"BM_POINT_9", 84, 66, 0, 84, {0}}}},
    {NULL, {}},
};

// Marker 42 of row 40201 has the name and place of marker 50 in the base row, but the different
// number makes it a layer of its own, so both are kept. Drawing the pair twice at one spot gives
// the same image as drawing it once.
static const StatusLayout kLayoutsOption1[] = {
    {"STATUS_DEFAULT_BMP", {{"BM_DUPLEX", 0, 0, 0, 26, {0}}}},
    {"40260", {{"BM_DUPLEX", 0, 0, 0, 26, {0}}, {"BM_POINT_2", 239, 59, 0, 40, {0}}}},
    {"40510", {{"BM_DUPLEX", 0, 0, 0, 26, {0}}, {"BM_POINT_2", 239, 59, 0, 40, {0}}}},
    {"40201", {{"BM_DUPLEX", 0, 0, 0, 26, {0}}, {"BM_POINT_1", 242, 77, 0, 42, {0}}}},
    {"40261", {{"BM_DUPLEX", 0, 0, 0, 26, {0}}, {"BM_POINT_1", 255, 77, 0, 42, {0}}}},
    {"42009", {{"BM_DUPLEX", 0, 0, 0, 26, {0}}, {"BM_POINT_2", 239, 59, 0, 40, {0}}}},
    {NULL, {}},
};

// The NULL table ends the list, not the -1. The order of the entries does not affect the drawing,
// which goes by layer number.
static const LayoutTableIndex kLayoutTables[] = {
    {0xFFFE, kLayoutsBase},
    {4, kLayoutsOption4},
    {102, kLayoutsOption102},
    {104, kLayoutsOption104},
    {16, kLayoutsOption16},
    {7, kLayoutsOption7},
    {131, kLayoutsOption131},
    {6, kLayoutsOption6},
    {37, kLayoutsOption37},
    {32, kLayoutsOption32},
    {26, kLayoutsOption26},
    {8, kLayoutsOption8},
    {1, kLayoutsOption1},
    {-1, NULL},
};
// Returns NULL for an option that has no pictures; PatCollectStatusLayers passes over those.
static const StatusLayout *PatFindLayoutTable(int32_t option)
{
    for (const LayoutTableIndex *r = kLayoutTables; r->table; r++)
        if (r->option == option)
            return r->table;
    return NULL;
}

// Tells whether some table lists the code literally. Tables of options that are not installed
// count too, so 41500 is known through option 102 even on a machine without it.
int PatIsKnownStatusCode(int32_t code)
{
    char text[16];
    PatCodeText(code, text);
    for (const LayoutTableIndex *r = kLayoutTables; r->table; r++)
        for (const StatusLayout *l = r->table; l->pattern; l++)
            if (strcmp(l->pattern, text) == 0)
                return 1;
    return 0;
}

// Looks for the first row that fits the code, then falls back to the default row, so a part of the
// machine is shown even when the status says nothing about it. In pattern mode an earlier row wins
// over a later one, which makes the row order matter. `table` must not be NULL. A NULL result
// would need a table without a default row.
static const StatusLayout *PatFindStatusLayout(const StatusLayout *table, int32_t code, int byPattern)
{
    char text[16];
    PatCodeText(code, text);
    // The conditional picks between a pattern match and strcmp equality; the == 0 belongs to the
    // strcmp branch alone.
    for (const StatusLayout *l = table; l->pattern; l++)
        if (byPattern ? PatMatchCodePattern(text, l->pattern) : strcmp(l->pattern, text) == 0)
            return l;
    for (const StatusLayout *l = table; l->pattern; l++)
        if (strcmp(l->pattern, kDefaultLayout) == 0)
            return l;
    return NULL;
}

// Creates a layer buffer and hands it to `lists`, which owns it from then on; the returned pointer
// is for filling it. The 960 is twenty times the 48 bytes of a StatusLayer.
static GrowBuffer *PatNewLayerList(ElementArray *lists)
{
    GrowBuffer *b = PatNewBuffer(960, 1);
    if (!b)
        return NULL;
    // The array stores pointers, hence the address of `b`. If the append fails, nobody else knows
    // the buffer, so it is released here.
    if (!PatArrayAppend(lists, &b)) {
        PatFreeBuffer(b);
        return NULL;
    }
    return b;
}

// The buffer knows bytes, not layers, so the count is derived from its length: 144 bytes are 3
// layers. Loops that delete layers ask again on each round.
static uint32_t PatLayerCount(const GrowBuffer *b) { return PatBufferLength(b) / sizeof(StatusLayer); }
static StatusLayer *PatLayers(GrowBuffer *b) { return (StatusLayer *)b->data; }

// Appends a layer unless the same name, place and number are already present. This lets several
// codes and options name the same picture, such as BM_BASE in each base row. The rop is left out
// of the comparison because it is still 0 at this stage. A duplicate counts as success.
static DWORD PatAddLayerUnique(GrowBuffer *b, const StatusLayer *layer)
{
    StatusLayer *layers = PatLayers(b);
    for (uint32_t i = 0; i < PatLayerCount(b); i++)
        if (strcmp(layers[i].name, layer->name) == 0 && layers[i].x == layer->x &&
            layers[i].y == layer->y && layers[i].number == layer->number)
            return 0;
    PatBufferSeek(b, 0, 3);
    return PatBufferWrite(b, layer, sizeof *layer) ? 0 : ERROR_NOT_ENOUGH_MEMORY;
}

// Stops at the first empty name or after twelve layers. When an append fails, the layers added
// before it remain in the buffer.
static DWORD PatAddLayoutLayers(GrowBuffer *b, const StatusLayout *layout)
{
    for (int i = 0; i < PAT_LAYOUT_LAYERS && layout->layers[i].name[0]; i++) {
        DWORD rc = PatAddLayerUnique(b, &layout->layers[i]);
        if (rc)
            return rc;
    }
    return 0;
}

static void PatRemoveLayer(GrowBuffer *b, uint8_t number)
{
    uint32_t i = 0;
    // `i` stays where it is after a deletion, since the next layer has moved into the freed slot;
    // advancing would skip it. With two matching layers side by side, the second is caught in the
    // next round.
    while (i < PatLayerCount(b)) {
        if (PatLayers(b)[i].number == number) {
            PatBufferSeek(b, (int32_t)(i * sizeof(StatusLayer)), 1);
            PatBufferDelete(b, sizeof(StatusLayer));
        } else {
            i++;
        }
    }
}

// Moves the layers in place. All layers with the number are shifted, whichever table they came
// from.
static void PatOffsetLayer(GrowBuffer *b, uint8_t number, int32_t dx, int32_t dy)
{
    for (uint32_t i = 0; i < PatLayerCount(b); i++) {
        if (PatLayers(b)[i].number == number) {
            PatLayers(b)[i].x += dx;
            PatLayers(b)[i].y += dy;
        }
    }
}

// Adds the layers of each code, first from the base table, then from the table of each option in
// the device list. Without any code the buffer stays empty: not even the default pictures are
// added. On failure it returns at once and keeps what it has collected.
static DWORD PatCollectStatusLayers(StatusContext *ctx, ElementArray *codes, GrowBuffer *b)
{
    ElementIterator it;
    PatIterBegin(codes, &it);
    int32_t code;
    while (PatIterNextCopy(&it, &code)) {
        // The choice is made once per code and holds for all tables. Code 41400 is listed exactly
        // for option 102, so the other tables are compared exactly too and give their default
        // rows. A code that is listed nowhere goes through the patterns in each table.
        int byPattern = !PatIsKnownStatusCode(code);
        const StatusLayout *layout = PatFindStatusLayout(PatFindLayoutTable(PAT_BASE_TABLE), code, byPattern);
        if (layout && PatAddLayoutLayers(b, layout))
            return ERROR_NOT_ENOUGH_MEMORY;
        for (ListNode *o = ctx->record->pDeviceInfo; o; o = o->next) {
            const StatusLayout *table = PatFindLayoutTable(o->id);
            if (!table)
                continue;
            // `layout` is reused for the option; the base layers are already in the buffer.
            layout = PatFindStatusLayout(table, code, byPattern);
            if (layout && PatAddLayoutLayers(b, layout))
                return ERROR_NOT_ENOUGH_MEMORY;
        }
    }
    return 0;
}

// Collects the layers, then fits them to this machine and status class. Both adjustments also run
// after a failed collection, so a partial list gets the same treatment as a full one.
static DWORD PatBuildStatusLayers(StatusContext *ctx, ElementArray *codes, GrowBuffer *b)
{
    DWORD rc = PatCollectStatusLayers(ctx, codes, b);
    // The mailbox pushes the finisher and its markers 76 units to the left. For code 40241 with
    // option 32, BM_FIN2250 goes from x 0 to -76 and BM_POINT_6 from 107 to 31.
    if (PatHasDeviceOption(ctx->record, PAT_OPT_MAILBOX)) {
        static const uint8_t kShifted[] = {20, 112, 114, 116, 118, 120};
        for (uint8_t number : kShifted)
            PatOffsetLayer(b, number, -76, 0);
    }
    // The & is evaluated before the conditional. With the class bit set, 246 is removed and 248
    // stays; otherwise it is the other way round. For code 40722 this leaves BM_SERVICE in the
    // first case and BM_CAUTION in the second.
    PatRemoveLayer(b, (uint32_t)ctx->cls & PAT_CLASS_SECOND_SET ? 246 : 248);
    return rc;
}

static int PatAppendLayer(GrowBuffer *out, const StatusLayer *layer, const char *suffix, uint32_t rop)
{
    // Works on a copy, because the caller passes the same source layer twice, once for the mask
    // and once for the picture, and the suffix must not show up in the second.
    StatusLayer l = *layer;
    l.rop = rop;
    if (suffix)
        strcat(l.name, suffix); // the caller checked the length
    PatBufferSeek(out, 0, 3);
    return PatBufferWrite(out, &l, sizeof l);
}

// Masks and pictures in drawing order: by layer number, the base (odd numbers) opaque, every
// other picture after its mask.
static GrowBuffer *PatExpandMaskLayers(GrowBuffer *b)
{
    GrowBuffer *out = PatNewBuffer(960, 1);
    if (!out)
        return NULL;
    // Numbers count from 1: a layer numbered 0 would never be above `last` and so would not be
    // drawn.
    uint32_t last = 0;
    for (;;) {
        // 255 is both the highest number and the sign that nothing is left. When no lower number
        // remains, the second loop still writes layers numbered 255, and then the function
        // returns.
        uint32_t next = 255;
        for (uint32_t i = 0; i < PatLayerCount(b); i++) {
            uint32_t n = PatLayers(b)[i].number;
            if (n > last && n < next)
                next = n;
        }
        for (uint32_t i = 0; i < PatLayerCount(b); i++) {
            const StatusLayer *layer = &PatLayers(b)[i];
            if (layer->number != next)
                continue;
            int ok;
            if (next & 1) {
                ok = PatAppendLayer(out, layer, NULL, PAT_SRCCOPY);
            } else {
                // At most 29 characters plus "_B" and the terminator fill the 32 bytes of the name
                // exactly. The && chain puts the mask directly before its picture and stops at the
                // first failure.
                ok = strnlen(layer->name, sizeof layer->name) < 30 &&
                     PatAppendLayer(out, layer, "_B", PAT_SRCAND) &&
                     PatAppendLayer(out, layer, NULL, PAT_SRCPAINT);
            }
            // One layer that can't be written discards the whole list, so the caller doesn't get a
            // mask without its picture. A name that is too long ends here as well.
            if (!ok) {
                PatFreeBuffer(out);
                return NULL;
            }
        }
        if (next == 255)
            return out;
        // `last` grows with each round, so the loop ends.
        last = next;
    }
}

// The buffers go first, because the array holds the only pointers to them. NULL is accepted, since
// the caller also gets here when the array could not be created.
static void PatFreeLayerLists(ElementArray *lists)
{
    if (!lists)
        return;
    ElementIterator it;
    PatIterBegin(lists, &it);
    GrowBuffer *b;
    while (PatIterNextCopy(&it, &b))
        PatFreeBuffer(b);
    PatFreeElementArray(lists);
}

// Returns a BitmapInfo that the caller owns, along with its entries and the layer array of each
// entry, or NULL with `error` set. `error` starts as the memory error, so a jump to `done` reports
// it without further code; it is cleared once all is built.
BitmapInfo *PatBuildBitmapInfo(StatusContext *ctx, DWORD *error)
{
    *error = ERROR_NOT_ENOUGH_MEMORY;
    ElementArray *lists = PatNewElementArray(sizeof(GrowBuffer *), 10, 1);
    // `layers` is only borrowed: the list array owns the buffer and releases it at the end.
    GrowBuffer *layers = lists ? PatNewLayerList(lists) : NULL;
    ElementArray *codes = PatNewElementArray(sizeof(int32_t), 20, 1);
    // Declared and set before the first goto: C++ does not allow a jump over an initialization,
    // and the cleanup reads these variables on all paths.
    BitmapInfo *info = NULL;
    BitmapLayerList *entries = NULL;
    uint32_t count = 0, built = 0;
    if (!layers || !codes)
        goto done;
    // The result of PatBuildStatusLayers is not passed on, so success means a consistent record,
    // not that all layers are in it. When no status can be selected, the layer list stays empty.
    if (PatSelectTopStatuses(ctx, codes) == 0)
        PatBuildStatusLayers(ctx, codes, layers); // errors here leave fewer layers
    // One list was created above, so this is 1; the code below would handle more.
    count = PatArrayCount(lists);
    info = (BitmapInfo *)PatAlloc(sizeof(BitmapInfo));
    entries = (BitmapLayerList *)PatAlloc(sizeof(BitmapLayerList) * count);
    if (!info || !entries)
        goto done;
    // `built` goes up after an entry is complete, so at any jump to `done` it counts exactly the
    // entries that own a layer array.
    for (; built < count; built++) {
        GrowBuffer *source;
        // Positions in the array start at 1, hence the + 1.
        PatArrayCopyAt(lists, built + 1, &source);
        GrowBuffer *expanded = PatExpandMaskLayers(source);
        if (!expanded)
            goto done;
        entries[built].magic = PAT_MAGIC_LAYER_LIST;
        // The count is taken before the detach, as it is worked out from the length of the buffer.
        entries[built].layerCount = PatLayerCount(expanded);
        entries[built].layerSize = sizeof(StatusLayer);
        // The data now belongs to the entry, and PatFreeBuffer below releases the emptied buffer
        // around it.
        entries[built].layers = (StatusLayer *)PatBufferDetach(expanded);
        PatFreeBuffer(expanded);
    }
    info->magic = PAT_MAGIC_BITMAP_INFO;
    info->entryCount = count;
    info->entrySize = sizeof(BitmapLayerList);
    info->entries = entries;
    *error = 0;
done:
    // Success and failure both pass through here. If the allocation of `entries` failed, `built`
    // is still 0, so the loop does not touch the null pointer.
    if (*error) {
        // All or nothing: release what this call built.
        for (uint32_t i = 0; i < built; i++)
            PatFree(entries[i].layers);
        PatFree(entries);
        PatFree(info);
        // Makes the function return NULL instead of the pointer just released.
        info = NULL;
    }
    // The working lists go on success too: the entries hold the expanded layers, not the collected
    // ones.
    PatFreeLayerLists(lists);
    PatFreeElementArray(codes);
    return info;
}
