// The user quality sets and the print modes of the print-quality tab: the tab's controls stand
// for values the dictionary names otherwise, so the colour module translates them.
#pragma once
#include <stdint.h>
#include <windows.h>

struct DriverContext;
struct PageDescriptor;
struct ControlDescriptor;

#define UCF_CMM_SET_FIRST_VALUE 32  // stored value of user quality set 0
#define UCF_CMM_SETS 8

// The set the stored ndmUserPrintMacro names (0-7), else -1.
int32_t UcfCmmStoredSet(DriverContext *ctx);
// Stores set k (0-7) as the chosen set; 0 for a k out of range.
int UcfCmmStoreSet(DriverContext *ctx, int32_t k);
// The print-mode radio button that stands for the stored ndmPrintMacro, else 0.
uint16_t UcfCmmPrintModeButton(DriverContext *ctx);
// The tab's print-mode radio buttons, shown from and stored into ndmPrintMacro; 1 when the
// message is consumed.
LRESULT UcfCmmQualityTabTranslate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control,
                                  UINT message, WPARAM wParam);
