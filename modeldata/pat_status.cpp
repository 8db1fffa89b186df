// Status selection: the statuses of the best priority among a device function's engine
// statuses, their message entries through per-code rules and the message map, and the title or
// message text of the first entry with the names of the units it points at.
#include "pat_status.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Turns the engine statuses of one device record into display text in two steps that share a
// caller-owned message array. PatEvaluateStatus gathers the codes tied at the lowest priority
// number, sorts them, and expands each into {key, unit, text} entries, through option-dependent
// cases or a map table. PatFormatStatusString then loads a template by the key of the first entry
// and fills its "%s" with the unit names of all entries, so it must run after evaluation with the
// same context. The class in the context picks the priority table, the map and the string table.
struct StatusMessageMap {
    // Decimal text of a code, compared as a string; NULL marks the end of a table.
    const char *pattern;
    // Key under which PatBuildMessage finds the template; it can differ from the code, as for
    // "30302", which maps to 1030302.
    int32_t key;
    // Key into the unit name table, or 0 when the status names no unit; PatBuildUnitList skips 0.
    int32_t unit;
};

// Priorities: a lower number is more important; "yy" in a pattern stands for any two digits.
static const StatusPriority kPrinterPriorities[] = {
    {"4294967042", 1}, {"40763", 100}, {"40800", 180}, {"42000", 200}, {"42001", 200},
    {"42004", 200}, {"42005", 200}, {"42007", 200}, {"42009", 200}, {"40200", 240},
    {"40201", 240}, {"40202", 240}, {"40210", 240}, {"40220", 240}, {"40261", 240},
    {"40231", 240}, {"40232", 240}, {"40233", 240}, {"40241", 240}, {"40242", 240},
    {"40243", 240}, {"40244", 240}, {"40245", 240}, {"40246", 240}, {"40251", 240},
    {"40252", 240}, {"40253", 240}, {"40156", 300}, {"40011", 320}, {"40010", 360},
    {"40300", 400}, {"40301", 400}, {"40350", 400}, {"40351", 400}, {"40352", 400},
    {"40353", 400}, {"40354", 400}, {"40355", 400}, {"40356", 400}, {"40357", 400},
    {"40358", 400}, {"40359", 400}, {"40340", 400}, {"40341", 400}, {"40343", 400},
    {"40722", 420}, {"40723", 420}, {"40724", 420}, {"40725", 420}, {"40721", 420},
    {"41000", 430}, {"41200", 440}, {"41300", 440}, {"41400", 440}, {"41500", 440},
    {"410yy", 480}, {"411yy", 480}, {"412yy", 480}, {"413yy", 480}, {"414yy", 480},
    {"415yy", 480}, {"450yy", 520}, {"480yy", 560}, {"481yy", 560}, {"482yy", 560},
    {"483yy", 560}, {"484yy", 560}, {"485yy", 560}, {"470yy", 600}, {"471yy", 600},
    {"472yy", 600}, {"473yy", 600}, {"474yy", 600}, {"475yy", 600}, {"460yy", 640},
    {"461yy", 640}, {"462yy", 640}, {"463yy", 640}, {"464yy", 640}, {"465yy", 640},
    {"40902", 680}, {"40906", 700}, {"40491", 720}, {"40490", 760}, {"40392", 800},
    {"40510", 840}, {"40540", 880}, {"40711", 920}, {"40260", 960}, {"40916", 1000},
    {"40915", 1040}, {"40914", 1080}, {"40913", 1120}, {"40912", 1160}, {"40911", 1200},
    {"40910", 1240}, {"40979", 1250}, {"10002", 1300}, {"30609", 1330}, {"30303", 1340},
    {"30302", 1360}, {"30301", 1380}, {"10023", 1400}, {"30607", 1410}, {"30610", 1415},
    {"30744", 1420}, {"30722", 1440}, {"30723", 1440}, {"30724", 1440}, {"30725", 1440},
    {"30721", 1440}, {"30763", 1480}, {"30711", 1520}, {"30740", 1560}, {"30743", 1600},
    {"10032", 1640}, {"40342", 1680}, {"40441", 1720}, {"40440", 1760}, {"30990", 1800},
    {"30991", 1800}, {"30992", 1800}, {"30993", 1800}, {"30994", 1800}, {"30995", 1800},
    {"10006", 1840}, {"30401", 1880}, {"30510", 1920}, {"30540", 1960}, {"30260", 2000},
    {"12001", 2030}, {"12201", 2040}, {"12301", 2040}, {"12401", 2040}, {"12501", 2040},
    {"13000", 2080}, {"13200", 2080}, {"13300", 2080}, {"13400", 2080}, {"13500", 2080},
    {"30330", 2120}, {"30331", 2120}, {"30350", 2120}, {"30351", 2120}, {"30352", 2120},
    {"30353", 2120}, {"30354", 2120}, {"30355", 2120}, {"30356", 2120}, {"30357", 2120},
    {"30358", 2120}, {"30359", 2120}, {"30340", 2120}, {"30341", 2120}, {"30343", 2120},
    {"30616", 2134}, {"30617", 2136}, {"30608", 2138}, {"50114", 2140}, {"50105", 2160},
    {"50109", 2180}, {"50113", 2200}, {"50112", 2220}, {"50111", 2240}, {"50110", 2260},
    {"50108", 2280}, {"50115", 2330}, {"50102", 2340}, {"10035", 2360}, {"10003", 2380},
    {"10033", 2420}, {"10034", 2460}, {"10001", 2500},
    {NULL, 0},
};

// Exact rows win over "yy" rows wherever they stand, so row order has no effect on these. Code
// 41200 has no exact row here and gets 650 from "412yy", while the printer table lists it exactly
// and gives 440 instead of its own "412yy" value of 480.
static const StatusPriority kCopierPriorities[] = {
    {"4294967042", 1}, {"40763", 10}, {"40800", 30}, {"42000", 100}, {"42001", 100},
    {"42004", 100}, {"42005", 100}, {"42007", 100}, {"42009", 100}, {"242001", 140},
    {"40100", 180}, {"40156", 300}, {"240101", 320}, {"40200", 350}, {"40201", 350},
    {"40202", 350}, {"40210", 350}, {"40220", 350}, {"40261", 350}, {"40231", 350},
    {"40232", 350}, {"40233", 350}, {"40241", 350}, {"40242", 350}, {"40243", 350},
    {"40244", 350}, {"40245", 350}, {"40246", 350}, {"40251", 350}, {"40252", 350},
    {"40253", 350}, {"40011", 400}, {"40010", 430}, {"40300", 550}, {"40301", 550},
    {"40350", 550}, {"40340", 550}, {"40341", 550}, {"40343", 550}, {"340201", 570},
    {"40722", 600}, {"40723", 600}, {"40724", 600}, {"40725", 600}, {"40721", 600},
    {"410yy", 650}, {"411yy", 650}, {"412yy", 650}, {"413yy", 650}, {"414yy", 650},
    {"415yy", 650}, {"450yy", 660}, {"40490", 680}, {"40491", 680}, {"40392", 710},
    {"40260", 720}, {"340101", 750}, {"540101", 760}, {"40916", 800}, {"40915", 810},
    {"40914", 820}, {"40913", 830}, {"40912", 840}, {"40911", 850}, {"40910", 860},
    {"510023", 1000}, {"30609", 1050}, {"30610", 1090}, {"30744", 1100}, {"30722", 1200},
    {"30723", 1200}, {"30724", 1200}, {"30725", 1200}, {"30721", 1200}, {"30763", 1220},
    {"30711", 1230}, {"30740", 1260}, {"30743", 1270}, {"10032", 1320}, {"40342", 1350},
    {"40441", 1400}, {"40440", 1440}, {"10006", 1480}, {"30401", 1600}, {"30510", 1800},
    {"30540", 1810}, {"30260", 1830}, {"12001", 1840}, {"12201", 1850}, {"12301", 1850},
    {"12401", 1850}, {"12501", 1850}, {"13000", 1890}, {"13200", 1890}, {"13300", 1890},
    {"13400", 1890}, {"13500", 1890}, {"30330", 1900}, {"30331", 1900}, {"30350", 1900},
    {"30340", 1900}, {"30341", 1900}, {"30343", 1900}, {"30616", 1980}, {"30617", 1990},
    {"30608", 2000}, {"50105", 2100}, {"50109", 2110}, {"50102", 2130}, {"10003", 2200},
    {"10033", 2250}, {"310033", 2300}, {"10034", 2400}, {"10001", 2500},
    {NULL, 0},
};

// Equal numbers are deliberate ties as far as selection goes: 30260 and 40156 share 1500, so when
// nothing better is present both are selected and both contribute messages.
static const StatusPriority kFaxPriorities[] = {
    {"4294967042", 1}, {"40800", 10}, {"40763", 100}, {"610002", 200}, {"640201", 400},
    {"640200", 500}, {"242001", 600}, {"240101", 700}, {"640101", 800}, {"340101", 900},
    {"610023", 1100}, {"40011", 1200}, {"40010", 1300}, {"42000", 1400}, {"42001", 1400},
    {"42004", 1400}, {"42005", 1400}, {"42007", 1400}, {"42009", 1400}, {"40200", 1450},
    {"40201", 1450}, {"40202", 1450}, {"40210", 1450}, {"40220", 1450}, {"40261", 1450},
    {"40231", 1450}, {"40232", 1450}, {"40233", 1450}, {"40241", 1450}, {"40242", 1450},
    {"40243", 1450}, {"40244", 1450}, {"40245", 1450}, {"40246", 1450}, {"40251", 1450},
    {"40252", 1450}, {"40253", 1450}, {"30260", 1500}, {"40156", 1500}, {"30744", 1560},
    {"30722", 1570}, {"30723", 1570}, {"30724", 1570}, {"30725", 1570}, {"30721", 1570},
    {"30763", 1580}, {"30711", 1590}, {"30743", 1600}, {"40100", 1700}, {"10032", 1800},
    {"10006", 1900}, {"30401", 2000}, {"12001", 2100}, {"12201", 2200}, {"12301", 2200},
    {"12401", 2200}, {"12501", 2200}, {"13000", 2300}, {"13200", 2300}, {"13300", 2300},
    {"13400", 2300}, {"13500", 2300}, {"30330", 2400}, {"30331", 2400}, {"30350", 2400},
    {"30340", 2400}, {"30341", 2400}, {"40300", 2400}, {"40301", 2400}, {"40350", 2400},
    {"40340", 2400}, {"40341", 2400}, {"30609", 2420}, {"30610", 2440}, {"30616", 2460},
    {"30617", 2480}, {"50105", 2500}, {"630001", 2500}, {"30608", 2500}, {"10003", 2600},
    {"10033", 2700}, {"10034", 2800}, {"10001", 3000},
    {NULL, 0},
};

// There is no row for the no-response code here, so it resolves to 0xFFFF and is selected only
// when no listed status is present.
static const StatusPriority kScannerPriorities[] = {
    {"40800", 30}, {"50105", 250}, {"50101", 300}, {"242001", 400}, {"240101", 500},
    {"440002", 550}, {"440101", 600}, {"430001", 700}, {"340101", 800}, {"30609", 890},
    {"30610", 900}, {"30616", 910}, {"30617", 920}, {"30608", 930}, {"50109", 940},
    {"50113", 950}, {"50112", 960}, {"50111", 970}, {"50110", 980}, {"50108", 990},
    {"310033", 1000}, {"230002", 2300}, {"230001", 2400}, {"410028", 2500}, {"410023", 2600},
    {"10034", 2700}, {"10001", 2800},
    {NULL, 0},
};

// A code may own several rows, and each matching row adds an entry: 42007 yields units 34, 46 and
// 47. An exact row hides the "yy" rows for the same code, so 41000 gives key 1041000 with unit 22,
// while 41012 falls to "410yy" and gives key 41000 with unit 5.
static const StatusMessageMap kMessageMap1[] = {
    {"10001", 10001, 0}, {"4294967042", -254, 0}, {"10002", 10002, 0}, {"10034", 10034, 0},
    {"10033", 10033, 0}, {"10003", 10003, 0}, {"610023", 610023, 0}, {"10023", 10023, 0},
    {"10035", 10035, 0}, {"630001", 630001, 0}, {"50101", 50101, 0}, {"50102", 50102, 0},
    {"50103", 50103, 0}, {"50104", 50104, 0}, {"50108", 50108, 0}, {"50110", 50110, 0},
    {"50111", 50111, 0}, {"50112", 50112, 0}, {"50113", 50113, 0}, {"50109", 50109, 0},
    {"50105", 50105, 0}, {"50114", 50114, 0}, {"12001", 12001, 0}, {"30260", 30260, 0},
    {"30540", 30540, 0}, {"30510", 30510, 0}, {"30301", 30301, 0}, {"30744", 30744, 0},
    {"30303", 30303, 0}, {"30401", 30401, 0}, {"10006", 10006, 0}, {"40440", 40440, 0},
    {"40441", 40441, 0}, {"40342", 40342, 0}, {"10032", 10032, 0}, {"30743", 30743, 0},
    {"30740", 30740, 0}, {"30711", 30711, 0}, {"30763", 30763, 0}, {"40910", 40910, 0},
    {"40911", 40911, 0}, {"40912", 40912, 0}, {"40913", 40913, 0}, {"40914", 40914, 0},
    {"40915", 40915, 0}, {"40916", 40916, 0}, {"40711", 40711, 0}, {"40392", 40392, 0},
    {"40902", 40902, 0}, {"640101", 640101, 0}, {"640200", 640200, 0}, {"640201", 640201, 0},
    {"610002", 610002, 0}, {"40011", 40011, 0}, {"40800", 40800, 0}, {"40763", 40763, 0},
    {"510023", 510023, 0}, {"340101", 340101, 0}, {"540101", 540101, 0}, {"340201", 340201, 0},
    {"410023", 410023, 0}, {"410028", 410028, 0}, {"230001", 230001, 0}, {"230002", 230002, 0},
    {"430001", 430001, 0}, {"440101", 440101, 0}, {"40906", 40906, 0}, {"50115", 50115, 0},
    {"30608", 30608, 0}, {"30617", 30617, 0}, {"30616", 30616, 0}, {"30610", 30610, 0},
    {"30607", 30607, 0}, {"30609", 30609, 0}, {"40979", 40979, 0}, {"310033", 310033, 0},
    {"440002", 440002, 0}, {"30330", 30330, 7}, {"30331", 30331, 8}, {"30350", 30350, 35},
    {"30351", 30351, 36}, {"30352", 30352, 37}, {"30353", 30353, 38}, {"30354", 30354, 39},
    {"30355", 30355, 40}, {"30356", 30356, 41}, {"30357", 30357, 42}, {"30358", 30358, 43},
    {"30359", 30359, 44}, {"30340", 30340, 9}, {"30341", 30341, 12}, {"30343", 30343, 13},
    {"13000", 13000, 5}, {"13200", 13200, 1}, {"13300", 13300, 2}, {"13400", 13400, 3},
    {"13500", 13500, 4}, {"12201", 12201, 1}, {"12301", 12301, 2}, {"12401", 12401, 3},
    {"12501", 12501, 4}, {"30990", 30990, 5}, {"30991", 30991, 6}, {"30992", 30992, 1},
    {"30993", 30993, 2}, {"30994", 30994, 3}, {"30995", 30995, 4}, {"30722", 30722, 1},
    {"30723", 30723, 2}, {"30724", 30724, 3}, {"30725", 30725, 4}, {"30721", 30721, 5},
    {"40260", 40260, 14}, {"40540", 40540, 26}, {"40540", 40540, 25}, {"40510", 40510, 14},
    {"40490", 40490, 26}, {"40491", 40491, 32}, {"460yy", 46000, 5}, {"461yy", 46100, 6},
    {"462yy", 46200, 1}, {"463yy", 46300, 2}, {"464yy", 46400, 3}, {"465yy", 46500, 4},
    {"470yy", 47000, 5}, {"471yy", 47100, 6}, {"472yy", 47200, 1}, {"473yy", 47300, 2},
    {"474yy", 47400, 3}, {"475yy", 47500, 4}, {"480yy", 48000, 5}, {"481yy", 48100, 6},
    {"482yy", 48200, 1}, {"483yy", 48300, 2}, {"484yy", 48400, 3}, {"485yy", 48500, 4},
    {"450yy", 45000, 0}, {"410yy", 41000, 5}, {"411yy", 41100, 6}, {"412yy", 41200, 1},
    {"413yy", 41300, 2}, {"414yy", 41400, 3}, {"415yy", 41500, 4}, {"41000", 1041000, 22},
    {"41200", 1041200, 1}, {"41300", 1041300, 2}, {"41400", 1041400, 3}, {"41500", 1041500, 4},
    {"40300", 40300, 7}, {"40301", 40301, 8}, {"40350", 40350, 35}, {"40351", 40351, 36},
    {"40352", 40352, 37}, {"40353", 40353, 38}, {"40354", 40354, 39}, {"40355", 40355, 40},
    {"40356", 40356, 41}, {"40357", 40357, 42}, {"40358", 40358, 43}, {"40359", 40359, 44},
    {"40340", 40340, 9}, {"40341", 40341, 12}, {"40343", 40343, 13}, {"40010", 40010, 15},
    {"40200", 40200, 15}, {"40201", 40201, 17}, {"40202", 40202, 18}, {"40210", 40210, 18},
    {"40220", 40220, 16}, {"40261", 40261, 24}, {"40231", 40231, 19}, {"40232", 40232, 20},
    {"40233", 40233, 21}, {"40241", 40241, 26}, {"40156", 40156, 45}, {"40244", 40244, 29},
    {"40245", 40245, 33}, {"40246", 40246, 32}, {"40251", 40251, 47}, {"40252", 40252, 34},
    {"40253", 40253, 46}, {"42000", 42000, 17}, {"42000", 42000, 18}, {"42001", 42001, 15},
    {"42001", 42001, 17}, {"42004", 42004, 16}, {"42005", 42005, 26}, {"42005", 42005, 25},
    {"42007", 42007, 34}, {"42007", 42007, 46}, {"42007", 42007, 47}, {"42009", 42009, 24},
    {"240101", 240101, 23}, {"242001", 242001, 23}, {"40722", 40722, 1}, {"40723", 40723, 2},
    {"40724", 40724, 3}, {"40725", 40725, 4}, {"40721", 40721, 5}, {"30302", 1030302, 0},
    {"40100", 40100, 15},
    {NULL, 0, 0},
};

// Used when the class has the PAT_CLASS_SECOND_SET bit. It has no "yy" rows, so a code without an
// exact row here adds no message from the map.
static const StatusMessageMap kMessageMap2[] = {
    {"10001", 10001, 0}, {"4294967042", -254, 0}, {"630001", 630001, 0}, {"50101", 50101, 0},
    {"50102", 50102, 0}, {"50103", 50103, 0}, {"50104", 50104, 0}, {"50108", 50108, 0},
    {"50112", 50112, 0}, {"50113", 50113, 0}, {"50109", 50109, 0}, {"50105", 50105, 0},
    {"50114", 50114, 0}, {"30744", 30744, 0}, {"30401", 30401, 0}, {"10006", 10006, 0},
    {"10032", 10032, 0}, {"30743", 30743, 0}, {"30740", 30740, 0}, {"30711", 30711, 0},
    {"30763", 30763, 0}, {"40711", 40711, 0}, {"40011", 40011, 0}, {"40800", 40800, 0},
    {"40763", 40763, 0}, {"430001", 430001, 0}, {"40906", 40906, 0}, {"50115", 50115, 0},
    {"30610", 30610, 0}, {"30607", 30607, 0}, {"30609", 30609, 0}, {"30722", 30722, 1},
    {"30723", 30723, 2}, {"30724", 30724, 3}, {"30725", 30725, 4}, {"30721", 30721, 5},
    {"40010", 40010, 15}, {"40722", 40722, 1}, {"40723", 40723, 2}, {"40724", 40724, 3},
    {"40725", 40725, 4}, {"40721", 40721, 5}, {"40100", 40100, 15},
    {NULL, 0, 0},
};
// Links one whole class value to its priority table; a NULL table, not the class value, ends the
// list.
struct PriorityIndexRow {
    uint32_t cls;
    const StatusPriority *table;
};

// Several classes share the printer table. A new class needs a row here, ahead of the terminator,
// or PatSelectTopStatuses fails for it with PAT_ERR_NO_TEXT.
static const PriorityIndexRow kPriorityIndex[] = {
    {1, kPrinterPriorities}, {0x80000001, kPrinterPriorities}, {0x80000002, kPrinterPriorities},
    {0x80000004, kPrinterPriorities}, {0x80000008, kPrinterPriorities}, {8, kCopierPriorities},
    {4, kFaxPriorities}, {2, kScannerPriorities}, {0xFFFFFFFF, NULL},
};

// Where a message limits its n-th "%s" to some units: {key, units of group 1, 0, units of
// group 2, 0, ..., 0}, ended by key 0. This model limits none.
static const int32_t kUnitPlacements[] = {0};

// The no-response value is negative here but appears in the tables as "4294967042", because codes
// are printed as unsigned: 4294967296 - 254 = 4294967042.
enum : int32_t { PAT_NO_RESPONSE = -254, PAT_SERVICE_CALL = 40800 };

// Compares the full class value, not single bits, so an unlisted combination of bits returns NULL.
// Callers must check for that before scanning the table.
const StatusPriority *PatFindPriorityTable(uint32_t cls)
{
    for (const PriorityIndexRow *r = kPriorityIndex; r->table; r++)
        if (r->cls == cls)
            return r->table;
    return NULL;
}

// Both lookups, priority and message map, depend on this one text form, so table patterns must be
// written as unsigned decimals without leading zeros.
void PatCodeText(int32_t code, char out[16])
{
    // A 32-bit unsigned value needs at most 10 digits and the terminator, so 16 bytes always
    // suffice.
    snprintf(out, 16, "%u", (unsigned)code);
}

// Any lowercase letter in the pattern, not just "y", accepts whatever character stands in the text
// at that place. "410yy" accepts "41012" but neither "4101" nor "41112".
int PatMatchCodePattern(const char *text, const char *pattern)
{
    // Equal lengths let the loop below advance both pointers and test only one of them for the
    // end.
    if (strlen(text) != strlen(pattern))
        return 0;
    for (; *text; text++, pattern++)
        if (*text != *pattern && !(*pattern >= 'a' && *pattern <= 'z'))
            return 0;
    return 1;
}

// Looks for an exact row first and tries patterns only if there is none. The table must be
// non-null and end with a NULL pattern. A code found in neither pass gets 0xFFFF and a return of
// 0; PatSelectTopStatuses ignores the return and relies on that value being the least important.
int PatCodePriority(const StatusPriority *table, int32_t code, uint32_t *priority)
{
    char text[16];
    PatCodeText(code, text);
    for (const StatusPriority *r = table; r->pattern; r++) {
        if (strcmp(r->pattern, text) == 0) {
            *priority = (uint32_t)r->priority;
            return 1;
        }
    }
    for (const StatusPriority *r = table; r->pattern; r++) {
        if (PatMatchCodePattern(text, r->pattern)) {
            *priority = (uint32_t)r->priority;
            return 1;
        }
    }
    *priority = 0xFFFF;
    return 0;
}

// Compares as unsigned, which places the no-response code -254 after the ordinary positive codes.
// Comparing instead of subtracting keeps large values from wrapping into a wrong sign.
static int PatCompareCodes(const void *a, const void *b)
{
    uint32_t x = *(const uint32_t *)a, y = *(const uint32_t *)b;
    return x < y ? -1 : x > y;
}

// Works in two walks because the best priority is known only after the whole list has been seen.
// With no statuses and no no-response flag it succeeds and leaves the array as it was. On a memory
// error the array may already hold some codes, and freeing it stays with the caller.
DWORD PatSelectTopStatuses(StatusContext *ctx, ElementArray *codes)
{
    const StatusPriority *table = PatFindPriorityTable((uint32_t)ctx->cls);
    if (!table)
        return PAT_ERR_NO_TEXT;
    PrnInfoEx *r = ctx->record;
    // The start value equals the priority of an unlisted code. If every status is unlisted, best
    // stays 0xFFFF and the second walk selects all of them rather than none.
    uint32_t best = 0xFFFF, p;
    for (ListNode *n = r->pEngineStatus; n; n = n->next) {
        PatCodePriority(table, ((EngineStatusNode *)n)->code, &p);
        if ((p & 0xFFFF) < best)
            best = p & 0xFFFF;
    }
    // No response is a flag on the record, not a node in the list, so it has to compete
    // separately. In the printer table its priority is 1, which beats every other row.
    uint32_t noResponse = 0xFFFF;
    if (r->noResponse) {
        PatCodePriority(table, PAT_NO_RESPONSE, &noResponse);
        noResponse &= 0xFFFF;
        if (noResponse < best)
            best = noResponse;
    }
    // Looks the priorities up again instead of remembering them, and collects each node that ties
    // with the best.
    for (ListNode *n = r->pEngineStatus; n; n = n->next) {
        int32_t code = ((EngineStatusNode *)n)->code;
        PatCodePriority(table, code, &p);
        if ((p & 0xFFFF) == best && !PatArrayAppend(codes, &code))
            return ERROR_NOT_ENOUGH_MEMORY;
    }
    // The flag must be tested again: without it, the initial 0xFFFF would equal best when no
    // listed status exists, and a no-response code would be added for a device that does answer.
    if (r->noResponse && noResponse == best) {
        int32_t code = PAT_NO_RESPONSE;
        if (!PatArrayAppend(codes, &code))
            return ERROR_NOT_ENOUGH_MEMORY;
    }
    // Sorting makes the result independent of the order in which the engine reported the statuses.
    // This matters because the first code leads to the first message, whose key selects the
    // template. Element positions start at 1, so position 1 is the base address for qsort.
    uint32_t count = PatArrayCount(codes);
    if (count > 1)
        qsort(PatArrayAt(codes, 1), count, sizeof(int32_t), PatCompareCodes);
    return 0;
}

// Appends one entry and turns a failed append into an error code, so callers can stop at once.
// Zeroing the entry first leaves no indeterminate bytes in it.
static DWORD PatAddMessage(ElementArray *messages, int32_t key, int32_t unit, const char *text)
{
    StatusMessage m;
    memset(&m, 0, sizeof m);
    m.key = key;
    m.unit = unit;
    PatCopyText(m.text, sizeof m.text, text);
    return PatArrayAppend(messages, &m) ? 0 : ERROR_NOT_ENOUGH_MEMORY;
}

// The default path for codes without a case in PatApplyStatusRules. A code that matches no row
// adds nothing and still returns 0, so evaluation can succeed with an empty message array;
// PatFormatStatusString then reports PAT_ERR_NO_TEXT.
static DWORD PatLookupStatusMessages(StatusContext *ctx, int32_t code, ElementArray *messages)
{
    const StatusMessageMap *map = (uint32_t)ctx->cls & PAT_CLASS_SECOND_SET ? kMessageMap2 : kMessageMap1;
    char text[16];
    PatCodeText(code, text);
    // Pass 0 takes exact rows and pass 1 pattern rows. The second pass runs only if the first
    // found nothing, otherwise 41200 would add both its own message and that of "412yy".
    for (int pass = 0; pass < 2; pass++) {
        int found = 0;
        for (const StatusMessageMap *r = map; r->pattern; r++) {
            int hit = pass == 0 ? strcmp(r->pattern, text) == 0 : PatMatchCodePattern(text, r->pattern);
            if (!hit)
                continue;
            // The scan goes on after a hit, since further rows for the same code carry its other
            // units.
            found = 1;
            DWORD rc = PatAddMessage(messages, r->key, r->unit, "");
            if (rc)
                return rc;
        }
        if (found)
            return 0;
    }
    return 0;
}

// Copies the text from the last "SC" to the end: "SC100 SC200" gives "SC200". Text without "SC"
// gives an empty string and still counts as success; only a null argument is an error.
DWORD PatServiceCallText(const char *text, char *out, size_t size)
{
    if (!text || !out)
        return ERROR_INVALID_PARAMETER;
    const char *last = NULL;
    // Restarting one character later cannot pass the terminator, because p points at the "S" of a
    // match.
    for (const char *p = strstr(text, "SC"); p; p = strstr(p + 1, "SC"))
        last = p;
    PatCopyText(out, size, last ? last : "");
    return 0;
}

// Entries {code, unit} of a status whose units depend on the installed options.
static DWORD PatApplyStatusRules(StatusContext *ctx, int32_t code, ElementArray *messages)
{
    PrnInfoEx *r = ctx->record;
    // Room for three units, the most that a case below adds: 42000 with PAT_OPT_LCT gives 17, 18
    // and 5. A case that needs more must enlarge this array.
    int32_t units[3] = {0, 0, 0};
    int n = 0;
    // Reads the options from the same record that supplied the statuses, so the unit choice
    // follows the equipment of that device.
    auto has = [r](uint16_t option) { return PatHasDeviceOption(r, option); };
    switch (code) {
    case 30340: case 40340: units[n++] = has(PAT_OPT_FIN2250) ? 10 : 9; break;
    case 30341: case 40341: units[n++] = has(PAT_OPT_FIN2250) ? 11 : 12; break;
    case 40242:
        // The order of the tests decides when both options are present: PAT_OPT_FIN1000 gives 25,
        // PAT_OPT_BOOKLET alone gives 31, neither gives 27.
        units[n++] = has(PAT_OPT_FIN1000) ? 25 : has(PAT_OPT_BOOKLET) ? 31 : 27;
        break;
    case 40243: units[n++] = has(PAT_OPT_BOOKLET) ? 25 : 28; break;
    case 40490: units[n++] = has(PAT_OPT_BOOKLET) ? 31 : 26; break;
    case 40540:
        // Here PAT_OPT_BOOKLET is tested first, unlike in 40242 and 42005. With it the units are
        // 31 and 32 whatever else is installed; without it they are 26, plus 25 if PAT_OPT_FIN1000
        // is present.
        if (has(PAT_OPT_BOOKLET)) {
            units[n++] = 31;
            units[n++] = 32;
        } else {
            units[n++] = 26;
            if (has(PAT_OPT_FIN1000))
                units[n++] = 25;
        }
        break;
    // This case needs text from the engine, which the selected code alone does not carry, so the
    // list is searched again for the first node with this code. The entry has unit 0, so it adds
    // nothing to unit lists; its text is used later by PatFormatStatusString.
    case PAT_SERVICE_CALL: {
        const char *text = "";
        for (ListNode *s = r->pEngineStatus; s; s = s->next) {
            EngineStatusNode *e = (EngineStatusNode *)s;
            if (e->code == PAT_SERVICE_CALL) {
                text = e->text;
                break;
            }
        }
        char part[256];
        PatServiceCallText(text, part, sizeof part);
        return PatAddMessage(messages, PAT_SERVICE_CALL, 0, part);
    }
    case 42000:
        units[n++] = 17;
        units[n++] = 18;
        if (has(PAT_OPT_LCT))
            units[n++] = 5;
        break;
    case 42001:
        units[n++] = 15;
        units[n++] = 17;
        if (has(PAT_OPT_BRIDGE))
            units[n++] = 7;
        break;
    case 42004:
        // The two branches replace each other: one option yields unit 16 alone, its absence yields
        // 7 and 17.
        if (has(PAT_OPT_ONEBIN)) {
            units[n++] = 16;
        } else {
            units[n++] = 7;
            units[n++] = 17;
        }
        break;
    case 42005:
        // PAT_OPT_FIN1000 takes precedence over PAT_OPT_BOOKLET, so a device with both reports 25
        // and 26, not 31 and 32.
        if (has(PAT_OPT_FIN1000)) {
            units[n++] = 25;
            units[n++] = 26;
        } else if (has(PAT_OPT_BOOKLET)) {
            units[n++] = 31;
            units[n++] = 32;
        } else {
            units[n++] = 26;
        }
        break;
    default:
        return PatLookupStatusMessages(ctx, code, messages);
    }
    // All units of one status share its code as the key. They become separate entries here and are
    // joined again into one list by PatBuildUnitList.
    for (int i = 0; i < n; i++) {
        DWORD rc = PatAddMessage(messages, code, units[i], "");
        if (rc)
            return rc;
    }
    return 0;
}

// Owns the temporary code array and frees it on success and failure alike. The messages belong to
// the caller; after an error they may hold entries of the codes handled before it.
DWORD PatEvaluateStatus(StatusContext *ctx, ElementArray *messages)
{
    ElementArray *codes = PatNewElementArray(sizeof(int32_t), 20, 1);
    if (!codes)
        return ERROR_NOT_ENOUGH_MEMORY;
    DWORD rc = PatSelectTopStatuses(ctx, codes);
    ElementIterator it;
    PatIterBegin(codes, &it);
    int32_t code;
    // Testing rc first skips the loop when selection failed and stops it at the first code that
    // cannot be expanded.
    while (!rc && PatIterNextCopy(&it, &code))
        rc = PatApplyStatusRules(ctx, code, messages);
    PatFreeElementArray(codes);
    return rc;
}

// Whether a placement row lets unit `unit` fill placeholder `n` of message `key`.
static int PatUnitPlaced(int32_t key, int32_t unit, int n)
{
    // Example with a row {40540, 31, 32, 0, 26, 0, 0}: units 31 and 32 fit the first placeholder
    // and 26 the second, so unit 26 gives 0 for n = 1 and 1 for n = 2. With the present table the
    // outer loop ends at once.
    const int32_t *p = kUnitPlacements;
    while (*p) {
        int32_t rowKey = *p++;
        int group = 1, allowed = 0;
        while (*p) { // groups until the 0 that ends the row (an empty group)
            // Each step reads one group up to its 0. The group number is compared with n, so units
            // of other groups are passed over without effect.
            for (; *p; p++)
                if (group == n && *p == unit)
                    allowed = 1;
            p++;
            group++;
        }
        // Steps over the 0 that closes the row, so that p stands on the next key, or on the 0 that
        // ends the table.
        p++;
        // The row is parsed to its end before its key is compared, because its length is known
        // only from its zeros. The first row with the key decides.
        if (rowKey == key)
            return allowed;
    }
    return 1; // no row: every unit fits
}

// Holds a unit on its way into the sorted name list: the unit detects duplicates, the position
// orders the list, and the string id loads the name.
struct UnitListEntry {
    int32_t unit;
    // One-based place in the unit name table, so 0 can mean that the unit was not found there.
    int32_t position;
    int32_t stringId;
};

// The buffer must already hold a terminated string shorter than size; otherwise the remaining
// space would be computed wrongly.
static void PatAppendBounded(char *out, size_t size, const char *text)
{
    size_t used = strlen(out);
    PatCopyText(out + used, size - used, text);
}

// Collects the units of all messages, not only the first, for placeholder n. Names come out in the
// order of the name table, each unit once, whatever order the statuses had. No fitting unit gives
// an empty string and success; a unit without a name entry makes the whole list fail with empty
// output.
static DWORD PatBuildUnitList(ElementArray *messages, char *out, size_t size, int n)
{
    out[0] = 0;
    const StringIdEntry *names = PatFindStringTable(3, 1);
    char separator[32];
    if (!names || PatLoadLocaleString(3500, separator, sizeof separator))
        return PAT_ERR_NO_TEXT;
    ElementArray *list = PatNewElementArray(sizeof(UnitListEntry), 10, 10);
    if (!list)
        return ERROR_NOT_ENOUGH_MEMORY;
    DWORD rc = 0;
    ElementIterator it;
    PatIterBegin(messages, &it);
    StatusMessage *m;
    while (!rc && (m = (StatusMessage *)PatIterNextPtr(&it)) != NULL) {
        // Unit 0 belongs to messages that name no unit, and looking it up would fail the whole
        // list.
        if (!m->unit || !PatUnitPlaced(m->key, m->unit, n))
            continue;
        int32_t unit = m->unit;
        int taken = 0;
        ElementIterator seen;
        PatIterBegin(list, &seen);
        UnitListEntry *e;
        // Different statuses can point at the same unit, which should be named once.
        while ((e = (UnitListEntry *)PatIterNextPtr(&seen)) != NULL)
            taken |= e->unit == unit;
        if (taken)
            continue;
        UnitListEntry entry = {unit, 0, 0};
        // The name table ends with key -1. Counting from 1 keeps position 0 free as the mark for a
        // missing unit.
        for (int32_t pos = 0; names[pos].key != -1; pos++) {
            if (names[pos].key == unit) {
                entry.position = pos + 1;
                entry.stringId = names[pos].stringId;
                break;
            }
        }
        if (!entry.position) {
            rc = PAT_ERR_NO_TEXT;
            break;
        }
        // Finds the one-based place after all entries with a lower or equal position. With
        // positions 2 and 5 in the list, a new 3 stops at the 5 and gets place 2. Stopping at the
        // first larger position is right only because each insertion keeps the list sorted.
        uint32_t before = 1;
        PatIterBegin(list, &seen);
        while ((e = (UnitListEntry *)PatIterNextPtr(&seen)) != NULL && e->position <= entry.position)
            before++;
        if (!PatArrayInsert(list, &entry, before))
            rc = ERROR_NOT_ENOUGH_MEMORY;
    }
    if (!rc) {
        ElementIterator names2;
        PatIterBegin(list, &names2);
        UnitListEntry *e;
        int first = 1;
        while ((e = (UnitListEntry *)PatIterNextPtr(&names2)) != NULL) {
            char name[256];
            rc = PatLoadLocaleString(e->stringId, name, sizeof name);
            // A name that cannot be loaded is left out together with its separator, since first
            // changes only after a name has been written.
            if (rc)
                continue;
            if (!first)
                PatAppendBounded(out, size, separator);
            PatAppendBounded(out, size, name);
            first = 0;
        }
    } else {
        out[0] = 0;
    }
    PatFreeElementArray(list);
    return rc;
}

// Needs at least one message and a size of at least 1. The first message alone chooses the
// template, while every message can supply units. For copier statuses 40300 and 40350, tied at
// 550, the template is that of 40300, and its list names units 7 and 35 through kMessageMap1.
static DWORD PatBuildMessage(StatusContext *ctx, ElementArray *messages, int kind, char *out, size_t size)
{
    const StringIdEntry *list =
        PatFindStringTable((uint32_t)ctx->cls & PAT_CLASS_SECOND_SET ? 2 : 1, (uint8_t)kind);
    if (!list)
        return PAT_ERR_NO_TEXT;
    StatusMessage *first = (StatusMessage *)PatArrayAt(messages, 1);
    char tmpl[512];
    DWORD rc = PatLoadStringByKey(list, first->key, tmpl, sizeof tmpl);
    if (rc)
        return rc;
    // Write index into out. It never exceeds size - 1, so the final terminator always fits.
    size_t used = 0;
    int placeholder = 1;
    for (const char *p = tmpl; *p;) {
        // Only the exact pair "%s" is replaced; any other percent sign is copied as it stands,
        // since the template never goes through a printf function.
        if (p[0] == '%' && p[1] == 's') {
            char units[512];
            out[used] = 0;
            // A list goes in whole or not at all: with size 20 and 10 characters written, 9 more
            // fit and 10 do not. If it fails or is too long, the "%s" vanishes and the number is
            // not advanced, so the next "%s" asks for the same group. An empty list counts as
            // filled.
            if (PatBuildUnitList(messages, units, sizeof units, placeholder) == 0 &&
                used + strlen(units) <= size - 1) {
                memcpy(out + used, units, strlen(units));
                used += strlen(units);
                placeholder++;
            }
            p += 2;
            continue;
        }
        // Characters that no longer fit are dropped, which truncates the message without reporting
        // an error.
        if (used < size - 1)
            out[used++] = *p;
        p++;
    }
    out[used] = 0;
    return 0;
}

// Leaves a terminated string on every path, empty on error, provided size is at least 1. The
// empty-array check also protects PatBuildMessage, which reads the first message unconditionally.
DWORD PatFormatStatusString(StatusContext *ctx, ElementArray *messages, int kind, char *out, size_t size)
{
    out[0] = 0;
    if (PatArrayCount(messages) == 0)
        return PAT_ERR_NO_TEXT;
    DWORD rc = PatBuildMessage(ctx, messages, kind, out, size);
    if (rc) {
        out[0] = 0;
        return rc;
    }
    StatusMessage *first = (StatusMessage *)PatArrayAt(messages, 1);
    // The service call detail is appended for kind 2 only, and only if that message comes first.
    // It is cut off if the space left is too small.
    if (kind == 2 && first->key == PAT_SERVICE_CALL)
        PatAppendBounded(out, size, first->text);
    return 0;
}
