// Device-code lists of the bidirectional query.
#pragma once
#include <stdint.h>

// Item ID or value and the device code of the bidirectional query; a zero row ends.
struct DeviceCodeRow {
    uint16_t value;
    uint32_t code;
};

const DeviceCodeRow *ItmGetDeviceCodeList1(void);
const DeviceCodeRow *ItmGetDeviceCodeList2(void);
const DeviceCodeRow *ItmGetDeviceCodeList3(void);
const DeviceCodeRow *ItmGetDeviceCodeList4(void);
const DeviceCodeRow *ItmGetDeviceCodeList5(void);
const DeviceCodeRow *ItmGetDeviceCodeList6(void);
const DeviceCodeRow *ItmGetDeviceCodeList7(void);
const DeviceCodeRow *ItmGetDeviceCodeList8(void);
const DeviceCodeRow *ItmGetDeviceCodeList9(void);
const DeviceCodeRow *ItmGetModelDeviceCodeList1(void);
const DeviceCodeRow *ItmGetModelDeviceCodeList2(void);
const DeviceCodeRow *ItmGetModelDeviceCodeList3(void);
const DeviceCodeRow *ItmGetModelDeviceCodeList4(void);
const DeviceCodeRow *ItmGetModelDeviceCodeList5(void);
const DeviceCodeRow *ItmGetModelDeviceCodeList6(void);
const DeviceCodeRow *ItmGetMachineDeviceCodeList(uint32_t model);
