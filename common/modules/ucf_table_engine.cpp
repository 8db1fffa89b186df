// The ten feature modules of the build without a user interface (API and graphics DLLs): the
// handlers that would open windows are replaced by ones that handle only what needs none.
#include "ucf_engine.h"
#include "ucf_cmm.h"
#include "ucf_custom_size.h"
#include "ucf_font_sub.h"
#include "ucf_handlers.h"
#include "ucf_lock.h"
#include "ucf_modules.h"
#include "sys.h"
#include "hook.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_predicates.h"
#include "val.h"

// Answers built-in functions and events for modules that run without windows. The table pairs each
// module slot with its handlers; a handler picks out the function or event numbers it knows,
// passes the work to its module's shared routines and returns 1, or 0 for numbers it does not
// take. The settings worked on are reached through the context, so the handlers here keep no state
// of their own.
#define UCF_EVENT_COLOR_CHANGED 36
#define UCF_EVENT_LOCK_PRESETS 59
#define UCF_EVENT_LOCK_QUALITY_SETS 60
#define UCF_CHAPTER_PRIVATE_SIZE 8

// The position of a row is the module's number, so the rows must stay in the order the interface
// build uses. The first field is the private size a module asks for; the colour matching and
// chapters rows name one.
static const UcfModuleRecord kEngineModules[UCF_MODULE_COUNT] = {
    {0, nullptr, UcfNullBuiltInFunc, UcfEngineNullControlMessage, UcfEngineNullEvent},          // presets
    {0, nullptr, UcfWmkOnBuiltInFunc, UcfEngineNullControlMessage, UcfEngineNullEvent},         // watermark
    {UCF_CMM_PRIVATE_SIZE, nullptr, UcfCmmEngineBuiltInFunc, UcfEngineNullControlMessage, UcfCmmOnEvent}, // colour matching
    {0, nullptr, UcfFreeSizeEngineBuiltInFunc, UcfEngineNullControlMessage, UcfFreeSizeOnEvent}, // custom paper size
    {UCF_CHAPTER_PRIVATE_SIZE, nullptr, UcfChapterEngineBuiltInFunc, UcfEngineNullControlMessage,
     UcfChapterEngineEvent},                                                                     // chapters and covers
    {0, nullptr, UcfNullBuiltInFunc, UcfEngineNullControlMessage, UcfNullEvent},                // option list
    {0, nullptr, UcfNullBuiltInFunc, UcfEngineNullControlMessage, UcfFontSubOnEvent},           // font substitution
    {0, nullptr, UcfNullBuiltInFunc, UcfEngineNullControlMessage, UcfNullEvent},                // settings summary
    {0, nullptr, UcfLockEngineBuiltInFunc, UcfEngineNullControlMessage, UcfLockEngineEvent},     // setting locks
    {0, nullptr, UcfJobEngineBuiltInFunc, UcfEngineNullControlMessage, UcfJobEngineEvent},       // job type
};

const UcfModuleRecord *UcfGetModuleTable(uint32_t *count)
{
    // A caller that needs only the table may pass null. The records are static and are not the
    // caller's to free.
    if (count)
        *count = UCF_MODULE_COUNT;
    return kEngineModules;
}

LRESULT UcfEngineNullControlMessage(DriverContext *, void *, void *, UINT, WPARAM, LPARAM, void *) { return 0; }
int UcfEngineNullEvent(DriverContext *, int, void *, void *) { return 0; }
int UcfFreeSizeEngineBuiltInFunc(DriverContext *, uint16_t, void *) { return 0; }
int UcfCmmAcceptProfile(const wchar_t *) { return 1; }
void UcfCmmSelectEntryNone(DriverContext *, int32_t) {}

int UcfCmmEngineBuiltInFunc(DriverContext *ctx, uint16_t function, void *)
{
    switch (function) {
    case 111: {
        int32_t n = UcfCmmGetCount(ctx);
        // A full list takes nothing more; no one is asked.
        if (n < UcfCmmGetMax(ctx)) {
            // The old count is the new entry's index: with 3 entries the count becomes 4 and the
            // settings are stored at index 3.
            UcfCmmSetCount(ctx, n + 1);
            UcfCmmStoreEntry(ctx, n);
        }
        return 1;
    }
    case 112: {
        int32_t e = UcfCmmCurrentEntry(ctx);
        UcfCmmDeleteEntry(ctx, e);
        // An index that no longer lies below the remaining count, such as 3 with 3 entries left,
        // names nothing and is replaced by -1.
        if (e >= UcfCmmGetCount(ctx))
            UcfCmmSelectEntryNone(ctx, -1);
        UcfCmmRecordAdjustItem(ctx);
        HookBroadcastEvent(ctx, UCF_EVENT_COLOR_CHANGED, nullptr);
        return 1;
    }
    case 114: case 115: case 116: case 117: {
        // Without a user entry the name and path are emptied.
        static const uint16_t kColorItems[] = {ITEM_ndmColorMatchingMode, ITEM_wdmColorMatchingText,
                                               ITEM_wdmColorMatchingLine, ITEM_wdmColorMatchingImage};
        // The function number picks the item by position: 116 gives index 2, the line item. A case
        // added above needs its array entry at the matching place.
        UcfCmmLoadEntryToItems(ctx, UcfCmmEntryOfItem(ctx, kColorItems[function - 114]));
        return 1;
    }
    case 122:
        HookItemNotify(ctx, 113);
        return 1;
    case 123:
        HookItemNotify(ctx, 111);
        // The selection call has an empty body in this build, so the notification of 111 is what
        // takes effect here.
        UcfCmmSelectEntryNone(ctx, -1);
        return 1;
    default:
        return UcfCmmEntryBuiltInFunc(ctx, function);
    }
}

int UcfChapterEngineBuiltInFunc(DriverContext *ctx, uint16_t function, void *)
{
    return UcfChapterMediaBuiltInFunc(ctx, function);
}

int UcfChapterEngineEvent(DriverContext *ctx, int event, void *data, void *privateData)
{
    // Only the listed events reach the shared chapter handler; the rest are answered with 0 before
    // it is called.
    switch (event) {
    case 1: case 2: case 4: case 5: case 6: case 8: case 9: case 10: case 11: case 12: case 13:
    case 18: case 23: case 24:
        return UcfChapterHandleEvent(ctx, event, data, privateData);
    default:
        return 0;
    }
}

int UcfLockEngineBuiltInFunc(DriverContext *ctx, uint16_t function, void *)
{
    if (function == 312) {
        UcfLockSnapshotItems(ctx);
        return 1;
    }
    // Both ends of the range belong to it. While the defaults are not locked, these functions
    // count as not handled and return 0.
    if (function >= 10000 && function <= 11976 && ItmIsDefaultLocked(ctx))
        return UcfLockApplyItemMap(ctx, function);
    return 0;
}

int UcfLockEngineEvent(DriverContext *ctx, int event, void *, void *)
{
    // Neither event uses its data: the locks are applied to the presets or the quality sets found
    // through the context.
    if (event == UCF_EVENT_LOCK_PRESETS) {
        UcfLockApplyToPresets(ctx);
        return 1;
    }
    if (event == UCF_EVENT_LOCK_QUALITY_SETS) {
        UcfLockApplyToQualitySets(ctx);
        return 1;
    }
    return 0;
}

int UcfJobEngineBuiltInFunc(DriverContext *ctx, uint16_t function, void *)
{
    if (function != 901)
        return 0;
    UcfJobCopiesToSeparationCycle(ctx);
    return 1;
}

int UcfJobEngineEvent(DriverContext *ctx, int event, void *data, void *privateData)
{
    // Two groups reach the same handler; 17 and 21 are first held back in a graphics context,
    // while the second group passes in either DLL.
    switch (event) {
    case 17: case 21:
        // The graphics DLL queries no device and reads no extended trays here.
        if (SysIsGraphicsContext(ctx))
            return 0;
        return UcfJobOnEvent(ctx, event, data, privateData);
    case 30: case 32: case 34: case 35: case 54: case 66: case 67:
        return UcfJobOnEvent(ctx, event, data, privateData);
    default:
        return 0;
    }
}
