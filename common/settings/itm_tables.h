// Small fixed tables of the model data and their lookups. Every table is reached through its
// getter; tables without a terminator also give their count.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <wchar.h>
#include "itm_code_lists.h"
#include "itm_template.h"

struct DriverContext;
struct ContextTemplate;

// Logical value, its substitute and the item that gates the substitution; value 0 ends.
// A hot spot moves by (dx, dy) while its item's value is 1; item 0 ends a list.
struct HitAreaShift {
    uint16_t item;
    int32_t dx;
    int32_t dy;
};

// A hot spot of a printer picture: its rectangle relative to the picture, counted while the gate
// item's value is 1 (0: always) and the second gate item has the second value (0: no second
// gate). The value is the tray's device-mode value; 0 ends a table.
struct HitAreaRow {
    RECT rect;
    uint16_t gateItem;
    uint16_t value;
    uint16_t secondGateItem;
    int32_t secondGateValue;
    const HitAreaShift *shifts;
};

struct ValueSubstitutionRow {
    uint16_t value;
    uint16_t substitute;
    uint16_t gateItem;
};

struct ItemControlRow {
    uint16_t item;
    uint16_t pageId;
    uint16_t controlId;
};

struct NupRow {
    uint16_t kind;
    uint16_t pagesPerSheet;
};

// Option item of a finisher and its proof-tray (-1 none) and shift-tray values; item -1 ends.
struct FinisherTrayRow {
    int16_t item;
    int16_t proofTray;
    int16_t shiftTray;
};

// Custom media slot n: option ID and the items of its value, name and character set.
struct CustomMediaGateRow {
    uint16_t slot;
    uint16_t optionId;
    uint16_t valueItem;
    uint16_t nameItem;
    uint16_t charSetItem;
};

// Key of an administrator lock and the item it locks; key 0 ends.
struct LockItemRow {
    uint16_t key;
    uint16_t item;
};

struct ResolutionRow {
    uint16_t code;
    uint16_t xDpi;
    uint16_t yDpi;
};

// Item heights of owner-drawn controls; control ID 0 ends.
struct MeasureItemRow {
    int16_t controlId;
    int16_t width;
    int16_t height;
};


// ---- getters ------------------------------------------------------------------------------

const ValueSubstitutionRow *ItmGetValueSubstitutionTable(void);
const ItemControlRow *ItmGetItemControlTable(void);
uint32_t ItmGetItemControlCount(void);
const NupRow *ItmGetNupTable(uint32_t *count);
const FinisherTrayRow *ItmGetFinisherTrayTable(void);
const int32_t *ItmGetAutoOutputPaperList(void);
const CustomMediaGateRow *ItmGetCustomMediaGateTable(void);
const LockItemRow *ItmGetLockItemMap(void);
const ResolutionRow *ItmGetResolutionTable(void);
const MeasureItemRow *ItmGetMeasureItemTable(void);
// Tables whose rows the dialog and feature modules define; each is ended by a zero row.
const void *ItmGetPictureAreaTable(void);
const void *ItmGetModelOptionRules(uint32_t model);
// The printer pictures' hot spots (paper sources, output trays); the model code is not used.
const struct HitAreaRow *ItmGetSourceHitAreas(uint32_t model);
const struct HitAreaRow *ItmGetOutputHitAreas(uint32_t model);

// ---- lookups -------------------------------------------------------------------------------

const ItemControlRow *ItmFindItemControl(uint16_t item);
int ItmIsListedMachineId(uint32_t machineId);
const FinisherTrayRow *ItmGetInstalledFinisherTrays(DriverContext *ctx);
// selector 0x20 compares the shift-tray values, any other the proof-tray values.
int ItmIsFinisherTrayValue(int32_t value, int32_t selector);
int ItmIsSettingsPage(uint16_t pageId);
int ItmIsSpecialTextItem(uint16_t item);
const char *ItmGetDriverTypeCode(uint32_t driverType);
void ItmStoreDriverTypeCode(DriverContext *ctx);
void ItmSetBalanceMacroFor(uint32_t resolution, DriverContext *ctx);
void ItmSetFinisherRegionVariant(uint32_t machineId, DriverContext *ctx);
int ItmAlwaysTrue(void);
int ItmAlwaysFalse(void);
void ItmNoOpCallback(void *a, void *b, void *c, void *d);
