// Capability predicates over fixed switches and item values.
#include "cap.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "val_conditions.h"
#include "sys.h"

static const uint32_t kTraySwitch = 0;
static const uint32_t kReservedSwitch = 0;
static const uint32_t kFeatureSwitches[8] = {1, 0, 0, 0, 0, 0, 0, 0};

void CapStoreTrayValue(uint32_t trayCode, uint16_t item, uint32_t value, DriverContext *ctx)
{
    if (kTraySwitch && trayCode == 1)
        value = 0;
    ItmSetRaw(ctx, item, value);
}

int CapIsReservedSwitchSet(void)
{
    return kReservedSwitch != 0;
}

uint32_t CapGetCustomFunction(DriverContext *ctx, uint16_t item)
{
    if (item < ITEM_wdmCustomFunc0 || item > ITEM_wdmCustomFunc31)
        return 0;
    return (uint32_t)ItmGetRaw(ctx, item);
}

int CapIsFeatureSwitchOn(int16_t number)
{
    if (number < 1 || number > 8)
        return 0;
    return kFeatureSwitches[number - 1] != 0;
}

int CapHasFeature15(void)
{
    return SysFeatureEnabled(15);
}

int CapCanSort(DriverContext *ctx)
{
    uint32_t count = 0;
    if (ValGetAllowedValues(ctx, ITEM_ndmSortType, 0, nullptr, &count) != 1 || count == 0)
        return 0;
    int32_t *values = (int32_t *)MemAllocZero(count * sizeof(int32_t));
    if (!values)
        return 0;
    uint32_t got = 0;
    int answer = 0;
    if (ValGetAllowedValues(ctx, ITEM_ndmSortType, count, values, &got) == 0 && got > 0)
        answer = !(got == 1 && values[0] == 0);
    MemFree(values);
    return answer;
}

int CapDuplexInstalled(DriverContext *ctx)
{
    return ctx && ItmGetRaw(ctx, ITEM_ndmSourceOptionTypeDuplex) != 0;
}
