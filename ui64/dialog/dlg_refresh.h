// Page refresh: every control of a page brought in line with the items and the rules.
#pragma once
#include <windows.h>
#include "dlg_types.h"

struct DriverContext;

// forced = 1 treats every item as changed and works every control; 0 works what changed.
// Does nothing while a refresh runs, while the page waits for its first layout, or without a page.
void DlgRefreshPage(DriverContext *ctx, PageDescriptor *page, int forced);
// 1 when any item record of the context has change bits.
int DlgAnyItemChanged(DriverContext *ctx);
// Clears the change bits of every item record.
void DlgClearChangeBits(DriverContext *ctx);
