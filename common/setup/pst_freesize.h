// User paper sizes: ten slots of the user's own sizes (paper codes 384-393) and the two custom
// sizes (256 and 448), cached in the context's work area, stored per display language in the
// per-printer INI and published into per-slot items.
#pragma once
#include <stdint.h>
#include <wchar.h>
struct DriverContext;

#define PST_FREE_SIZE_SLOTS 10
#define PST_FREE_SIZE_SECTION_CHARS 32

int PstGetFreeSizeSlotCount(DriverContext *ctx);
int PstGetFreeSizeCodeCount(DriverContext *ctx);
int PstIsFreeSizePaper(int32_t code);
// The paper code of a slot among the first `count` rows; 0 when none.
int32_t PstFreeSizeCodeOfSlot(int slot, int count, DriverContext *ctx);
// The slot of a paper code among the twelve rows; 0 when none (test the code first).
int PstFreeSizeSlotOfCode(int32_t code, DriverContext *ctx);
// "FreeSize%d%s" with the slot and the display language's code; buffer of 32 characters.
wchar_t *PstFreeSizeSectionName(wchar_t *buffer, int slot, int unused, DriverContext *ctx);
int PstIsCustomSizeInch(DriverContext *ctx);
int PstIsCustomSizeMetric(DriverContext *ctx);

void PstLoadFreeSizeDefaults(DriverContext *ctx);
void PstFreeSizeToCurrent(DriverContext *ctx, int slot);
void PstFreeSizeToEdit(DriverContext *ctx, int slot);
void PstFreeSizeFromCurrent(DriverContext *ctx, int slot);
void PstFreeSizeFromEdit(DriverContext *ctx, int slot);
void PstFreeSizeSlotToItems(DriverContext *ctx, int slot);
int32_t PstCustomSizeToSlot(DriverContext *ctx, int32_t code, int slot);

int PstLoadFreeSizeSection(DriverContext *ctx, const wchar_t *section);
int PstLoadFreeSizeAt(DriverContext *ctx, int slot);
int PstLoadFreeSizeEditSection(DriverContext *ctx, const wchar_t *section);
int PstLoadFreeSizeEditAt(DriverContext *ctx, int slot);
int PstSaveFreeSizeSection(DriverContext *ctx, const wchar_t *section);
int PstSaveFreeSizeAt(DriverContext *ctx, int slot);
int PstPublishFreeSizeByName(DriverContext *ctx, const wchar_t *section);
int PstLoadFreeSizeDefaultSection(DriverContext *ctx, const wchar_t *section);
int PstLoadFreeSizeDefaultAt(DriverContext *ctx, int slot);
int PstReadFreeSizeCount(DriverContext *ctx);
int PstWriteFreeSizeCount(DriverContext *ctx, int count);

void PstReloadFreeSizes(DriverContext *ctx);
void PstSaveAllFreeSizes(DriverContext *ctx);
void PstResaveAllFreeSizes(DriverContext *ctx);
