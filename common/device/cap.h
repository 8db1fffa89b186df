// Capability predicates: small tests of fixed build switches and item values used across the
// driver, and the store of a device's tray answers.
#pragma once
#include <windows.h>
#include <stdint.h>

struct DriverContext;
struct ResolutionRow;

// Stores the value into the item (the reserved switch that would store 0 for tray code 1 is
// off in this build).
void CapStoreTrayValue(uint32_t trayCode, uint16_t item, uint32_t value, DriverContext *ctx);
int CapIsReservedSwitchSet(void);                             // 0
// The raw value of a custom-function item (wdmCustomFunc0-31), 0 for any other item.
uint32_t CapGetCustomFunction(DriverContext *ctx, uint16_t item);
// 1 when the values the rules allow for the sort type offer more than the single value 0
// (no sorting); 0 when only 0 is allowed, the list cannot be built or memory runs out.
int CapCanSort(DriverContext *ctx);
// Switches 1-8 of the fixed switch table (only 1 is on); 0 for any other number.
int CapIsFeatureSwitchOn(int16_t number);
int CapHasFeature15(void);                                    // 0

// 1 when a duplex unit is installed (ndmSourceOptionTypeDuplex not 0).
int CapDuplexInstalled(DriverContext *ctx);
// Resolution pairs {x, y} the model offers for ndmDstResolutionW (the rules' disabled ones left
// out unless a module asks for all through event 30) into output (two LONGs each, may be null);
// the number of pairs, at least the model's own resolution.
LONG CapGetResolutions(DriverContext *ctx, LONG *output);

// The static resolution table.
const ResolutionRow *CapFindResolution(uint16_t code);
uint16_t CapResolutionCodeByDpi(uint16_t x, uint16_t y);
uint16_t CapFirstResolutionCode(uint16_t x);
uint16_t CapNextResolutionCode(uint16_t x, uint16_t code);

// ---- capability queries of the build without a user interface -----------------------------

// The model profile's smallest and largest paper sizes in 1200-dpi dots.
int32_t CapGetMinPaperWidth(DriverContext *ctx);
int32_t CapGetMaxPaperWidth(DriverContext *ctx);
int32_t CapGetMinPaperLength(DriverContext *ctx);
int32_t CapGetMaxPaperLength(DriverContext *ctx);
// Flag 0 the smallest, any other the largest {width, length} in 0.1 mm, inside the custom-size
// ranges. 1, or 0 without an output.
int CapGetExtentRawI32(DriverContext *ctx, int32_t *out, int flag);
// The range maximum of dmCopies' node, else the profile's maximum copies.
int32_t CapGetMaxCopies(DriverContext *ctx);
// {horizontal, vertical} minima and maxima of the scale items; 0 when both outputs are missing
// or an item lacks a numeric range.
int CapGetScaleLimits(DriverContext *ctx, int16_t *minima, int16_t *maxima);
// Minimum and maximum of two items (odd and even margins; shift margins; creep margins); a
// missing pair is not looked up; 0 when all four are missing or a needed range is missing.
int CapGetMarginLimits(DriverContext *ctx, int32_t *minA, int32_t *maxA, int32_t *minB, int32_t *maxB);
int CapGetItem96Limits(DriverContext *ctx, int32_t *minA, int32_t *maxA, int32_t *minB, int32_t *maxB);
int CapGetItem691Limits(DriverContext *ctx, int32_t *minA, int32_t *maxA, int32_t *minB, int32_t *maxB);
int CapItemHasNode(DriverContext *ctx, intptr_t unused, uint16_t item);
// The option values of a PickOne item that the rules leave enabled (out may be null to count);
// -1 without a node, for another type, without options or when none is enabled.
int32_t CapListItemValueIds(DriverContext *ctx, uint16_t *out, uint16_t item);

// ---- option walks of the capability lists (both builds) ---------------------------------------

// What a walk lists of an item's options.
struct CapOptionWalk {
    uint16_t item;
    uint16_t nodeType;     // the item's node type (MDL_TYPE_*), compared without its flags
    uint32_t flags;        // CAP_WALK_*
    int chars;             // name entries, in wide characters
};
#define CAP_WALK_ALL 0x1          // keep the options the rules disable
#define CAP_WALK_ANY_LIST 0x2     // any single-choice list (the type's low byte)
#define CAP_WALK_USER_NAMES 0x4   // user paper sizes by their list names
#define CAP_WALK_DECORATE 0x8     // resource names decorated
enum CapWalkWhat { CAP_WALK_VALUES = 0, CAP_WALK_NAMES = 1, CAP_WALK_SIZES = 2 };
// Values (WORD each), names (chars wide characters each) or sizes (POINT in 0.1 mm each) into
// output, which may be null to count; -1 without a usable list or when none is left.
int32_t CapWalkOptions(DriverContext *ctx, const CapOptionWalk *walk, int what, void *output);
// A user paper size's list name into a wide entry of chars characters, cut and terminated.
void CapUserSizeName(DriverContext *ctx, int32_t code, wchar_t *entry, int chars);
