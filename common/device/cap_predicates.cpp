// Capability predicates over fixed switches and item values.
#include "cap.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_events.h"
#include "sys.h"

// Answers yes-or-no questions from constant switches or from item values read through the item
// layer. With kTraySwitch at 0, CapStoreTrayValue stores each value unchanged, tray code 1
// included.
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
    // Both ends of the range count as custom functions; other items give 0 without being read.
    if (item < ITEM_wdmCustomFunc0 || item > ITEM_wdmCustomFunc31)
        return 0;
    return (uint32_t)ItmGetRaw(ctx, item);
}

int CapIsFeatureSwitchOn(int16_t number)
{
    // Numbers start at 1: number 1 reads entry 0 and number 8 entry 7, so 0 and 9 must be stopped
    // here.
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
    return ItmIsSortAvailable(ctx);
}

int CapDuplexInstalled(DriverContext *ctx)
{
    return ctx && ItmGetRaw(ctx, ITEM_ndmSourceOptionTypeDuplex) != 0;
}
