// Option list module (module 5): the installable options of OptionConfigDialog, switched on and
// off with the item rules a switch sets, and the input-tray list with each tray's paper size,
// media type, feed direction and lock.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "dlg_types.h"

struct DriverContext;

#define UCF_OPT_LIST_PAGE 1011
#define UCF_OPT_LIST_OPTIONS 2164
#define UCF_OPT_LIST_TRAYS 2166

struct OptionRuleItem {
    int32_t item;
    int32_t value;
};
struct OptionRuleAlternative {
    uint32_t marker;           // 0 ends the list
    uint32_t key;
};
// One installable option: its caption string (also its list entry's item data), when it is on,
// what gates it, and the items a switch sets.
struct OptionRuleRow {
    uint16_t key;              // 0 ends the table
    int32_t itemA;
    int32_t valueA;
    int32_t itemB;             // 0: none
    int32_t valueB;
    const OptionRuleItem *gate;
    const OptionRuleAlternative *alternatives;
    const OptionRuleItem *onList;   // ended by item 0
    const OptionRuleItem *offList;
    uint32_t rebuildTrays;
    uint32_t repaint;
};

// Flags of a switch: the tray list is rebuilt, the options list repainted.
#define UCF_OPT_LIST_REBUILD_TRAYS 1u
#define UCF_OPT_LIST_REPAINT 2u

const OptionRuleRow *UcfOptListFindRule(uint16_t key, uint32_t model);
int UcfOptListIsOn(DriverContext *ctx, const OptionRuleRow *row);
int UcfOptListIsGated(DriverContext *ctx, const OptionRuleRow *row);
// The machine rules after a switch: flag bits of the rows they applied.
uint32_t UcfOptListApplyRules(DriverContext *ctx, const OptionRuleRow *row);
// Switches an option row (on when it was off, else off) with its item lists and the machine
// rules: the UCF_OPT_LIST_ flags of what must follow. Nothing (0) for a gated row.
uint32_t UcfOptListSwitch(DriverContext *ctx, const OptionRuleRow *row);
// Each tray option of the tray list's node: installed or not by the rules (ndmTrayField0 + its
// index written where it differs); the enabled ones handed to add (text null) in node order.
// The list's item gets the first enabled tray. Returns the number of enabled trays.
typedef void (*UcfOptListTrayFn)(DriverContext *ctx, uint16_t value, int selected, void *data);
int32_t UcfOptListWalkTrays(DriverContext *ctx, ControlDescriptor *list, UcfOptListTrayFn add, void *data);
// A per-tray setting of tray index n (firstItem + n) in the first tray's values, as the page's
// combos list them; and such a value stored into tray n's item by its raw value.
uint64_t UcfOptListTrayShownValue(DriverContext *ctx, uint16_t firstItem, uint32_t n);
void UcfOptListStoreTrayValue(DriverContext *ctx, uint16_t firstItem, uint32_t n, uint64_t shown);
// The tray edits of the page loaded from tray value t: paper, media, feed direction, lock.
void UcfOptListLoadTrayControls(DriverContext *ctx, PageDescriptor *page, uint16_t tray);

LRESULT UcfOptListView(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                       WPARAM wParam, LPARAM lParam);
LRESULT UcfOptListOnControlMessage(DriverContext *ctx, void *page, void *control, UINT message, WPARAM wParam,
                                   LPARAM lParam, void *privateData);
