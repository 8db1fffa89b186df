/*
 * Scales integers through a 64-bit product, truncating toward zero, and derives the decimal-comma
 * choice from the stored display language number.
 */
#include "unit.h"
#include "itm_access.h"
#include "itm_ids.h"

int32_t UnitMulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0)
        return -1;
    int64_t r = (int64_t)a * b / c;
    return (int32_t)r;
}

int UnitUsesDecimalComma(DriverContext *ctx)
{
    // Display languages 2 to 15 write a decimal comma.
    ItmRaw language = ItmGetRaw(ctx, ITEM_ndmLanguageID);
    return language >= 2 && language <= 15;
}
