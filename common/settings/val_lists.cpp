// Lookups over the built-in value lists, and the value sets: item and value groups of the model.
#include "val.h"
#include <windows.h>

// Answers membership questions over two kinds of list: built-in value lists looked up by item, and
// value sets looked up by index. An item test goes from ValIsInBuiltinList through the finder to
// ValIsInList, where an item without a list arrives as a null row and gives 0. A set test goes
// through ValGetValueSet, which fills three static arrays first; reading s_valueSets without that
// call could show zeros in them.
const BuiltinValueList *ValFindBuiltinList(int16_t item)
{
    if (item == 0)
        return nullptr;
    // A row with item 0 ends the table, which is why 0 cannot be looked up as an item.
    for (const BuiltinValueList *row = ValGetBuiltinLists(); row->item != 0; row++)
        if (row->item == item)
            return row;
    return nullptr;
}

int ValIsInList(const BuiltinValueList *row, int32_t value)
{
    if (!row || !row->values)
        return 0;
    for (uint32_t i = 0; i < row->count; i++)
        if (row->values[i] == value)
            return 1;
    return 0;
}

int ValIsInBuiltinList(int16_t item, int32_t value)
{
    return ValIsInList(ValFindBuiltinList(item), value);
}

static const int32_t kSetDuplexA[] = {1, 17, 20};
static const int32_t kSetDuplexB[] = {2, 3, 18, 19, 21, 22};
static const int32_t kSetFonts[] = {10004, 10005, 10006, 10007, 10008, 10009};
static const int32_t kSetOneToFive[] = {1, 2, 3, 4, 5};
static const int32_t kSetDeviceItems[] = {10001, 10002, 10003, 10004, 10005, 10006, 10007,
                                          10008, 10009, 10010, 10011, 10354, 10355};
static int32_t s_setSourceOptions[32];   // items 10014-10045
static int32_t s_setOutputOptions[128];  // items 10046-10109 and 10290-10353
static int32_t s_setTrayFields[64];      // items 10111-10174
static const int32_t kSetBooklet[] = {18, 19};
static const int32_t kSetMagazine[] = {21, 22};
static const int32_t kSetBookletLeft[] = {17};
static const int32_t kSetMagazineLeft[] = {20};

// The count comes from sizeof, so the argument must be an array, not a pointer.
#define SET(a) {-1, (uint32_t)(sizeof a / sizeof a[0]), a}
static ValueSet s_valueSets[] = {
    SET(kSetDuplexA), SET(kSetDuplexB), SET(kSetFonts), SET(kSetOneToFive), SET(kSetOneToFive),
    SET(kSetDeviceItems), SET(s_setSourceOptions), SET(s_setOutputOptions), SET(s_setTrayFields),
    SET(kSetBooklet), SET(kSetMagazine), SET(kSetBookletLeft), SET(kSetMagazineLeft),
    {0, 0, nullptr},
};
// Leaves out the closing empty row and must change together with s_valueSets.
#define VALUE_SET_COUNT 13

// The three long item ranges are filled once; every filler writes the same numbers.
static void ValFillRanges(void)
{
    static volatile LONG filled;
    if (filled)
        return;
    for (int i = 0; i < 32; i++)
        s_setSourceOptions[i] = 10014 + i;
    for (int i = 0; i < 64; i++) {
        s_setOutputOptions[i] = 10046 + i;
        s_setOutputOptions[64 + i] = 10290 + i;
        s_setTrayFields[i] = 10111 + i;
    }
    // Set only after the loops, so a thread that sees the flag also finds the arrays full.
    InterlockedExchange(&filled, 1);
}

const ValueSet *ValGetValueSetTable(uint32_t *count)
{
    ValFillRanges();
    // The closing row is counted here, giving 14, while ValGetValueSet accepts only 0 to 12.
    if (count)
        *count = VALUE_SET_COUNT + 1;
    return s_valueSets;
}

const ValueSet *ValGetValueSet(uint32_t i)
{
    ValFillRanges();
    return i < VALUE_SET_COUNT ? &s_valueSets[i] : nullptr;
}

int ValIsInValueSet(uint32_t i, int32_t value)
{
    const ValueSet *set = ValGetValueSet(i);
    if (!set)
        return 0;
    for (uint32_t k = 0; k < set->count; k++)
        if (set->values[k] == value)
            return 1;
    return 0;
}
