// Typed access to the items of a context's settings.
//
// Every setting is an item: a 16-bit ID with a typed place in the context's settings block.
// Raw values are the stored form (numbers in the low 32 bits, text and blocks by address);
// logical values are the raw values translated through the item's value table.
#pragma once
#include <stdint.h>
#include <wchar.h>
#include "itm_types.h"

struct DriverContext;
struct ControlDescriptor;
struct SettingsBlock;

// Raw values travel as 64-bit quantities: numbers in the low 32 bits (upper half zero),
// addresses of text and block places as they are.
typedef uint64_t ItmRaw;

// Refresh classes among the attribute flags (and in the change-flag word).
#define ITM_REFRESH_CLASSES 0x11F0000u
// Attribute flag: a Numeric item that holds a length in 1200-dpi units.
#define ITM_ATTR_LENGTH_1200 0x80000000ull

// The three storage areas of a settings block and their fixed bases.
#define ITM_AREA1_BASE 0
#define ITM_AREA2_BASE 1236
#define ITM_AREA3_BASE 6500

// Settings-file status word.
enum ItmSettingsStatus {
    ITM_STATUS_LOADED = 0, ITM_STATUS_MISMATCH = 1, ITM_STATUS_UNREADABLE = 2,
    ITM_STATUS_LOCK_MISMATCH = 3
};

// ---- lookup --------------------------------------------------------------------

ItemRecord *ItmFindRecord(DriverContext *ctx, uint16_t id);
// First record with this model keyword, else the item named by the key-name table's entry.
ItemRecord *ItmFindRecordByKeyword(DriverContext *ctx, uint16_t keywordId);
// Wide item name of the record, or null.
const wchar_t *ItmGetName(DriverContext *ctx, uint16_t id);

// ---- places ----------------------------------------------------------------------

// Address of the item's place in a given settings block (null for a null record or area 0).
void *ItmGetBlockValuePtr(const SettingsBlock *block, const ItemRecord *rec);
void *ItmGetValuePtr(DriverContext *ctx, const ItemRecord *rec);
void *ItmGetSavedValuePtr(DriverContext *ctx, const ItemRecord *rec);
void *ItmGetLockDefaultValuePtr(DriverContext *ctx, const ItemRecord *rec);

// ---- raw access --------------------------------------------------------------------

ItmRaw ItmLoadRaw(DriverContext *ctx, const ItemRecord *rec);
ItmRaw ItmLoadSavedRaw(DriverContext *ctx, const ItemRecord *rec);
ItmRaw ItmLoadLockDefaultRaw(DriverContext *ctx, const ItemRecord *rec);
// Raw read from any settings block addressed like a context's.
ItmRaw ItmLoadBlockRaw(const SettingsBlock *block, const ItemRecord *rec);

ItmRaw ItmGetRaw(DriverContext *ctx, uint16_t id, ItemRecord **outRec = nullptr);
ItmRaw ItmGetSavedRaw(DriverContext *ctx, uint16_t id, ItemRecord **outRec = nullptr);
ItmRaw ItmGetLockDefaultRaw(DriverContext *ctx, uint16_t id, ItemRecord **outRec = nullptr);

// Store into the current block: marks the item changed, sets the dirty word and raises the
// item's refresh classes. Returns the change-flag word after the raise, or 0.
uint32_t ItmStoreRaw(DriverContext *ctx, ItemRecord *rec, ItmRaw raw);
uint32_t ItmSetRaw(DriverContext *ctx, uint16_t id, ItmRaw raw);

// Store into the saved copy only: no mark, no dirty word, no raise. 1 when stored.
int ItmStoreSavedRaw(DriverContext *ctx, const ItemRecord *rec, ItmRaw raw);
int ItmSetSavedRaw(DriverContext *ctx, uint16_t id, ItmRaw raw);
// The same on the lock-default copy.
int ItmStoreLockDefaultRaw(DriverContext *ctx, const ItemRecord *rec, ItmRaw raw);
int ItmSetLockDefaultRaw(DriverContext *ctx, uint16_t id, ItmRaw raw);

// ---- logical access -----------------------------------------------------------------

ItmRaw ItmRawToValue(DriverContext *ctx, const ItemRecord *rec, ItmRaw raw);
ItmRaw ItmValueToRaw(DriverContext *ctx, const ItemRecord *rec, ItmRaw logical);
int ItmIsRawListed(DriverContext *ctx, const ItemRecord *rec, ItmRaw raw);

ItmRaw ItmGetRecordValue(DriverContext *ctx, const ItemRecord *rec);
ItmRaw ItmGetValue(DriverContext *ctx, uint16_t id, ItemRecord **outRec = nullptr);
ItmRaw ItmGetValueByKeyword(DriverContext *ctx, uint16_t keywordId, ItemRecord **outRec = nullptr);
ItmRaw ItmGetControlValue(DriverContext *ctx, const ControlDescriptor *control);

uint32_t ItmStoreValue(DriverContext *ctx, ItemRecord *rec, ItmRaw logical);
uint32_t ItmSetValue(DriverContext *ctx, uint16_t id, ItmRaw logical);
uint32_t ItmSetControlValue(DriverContext *ctx, const ControlDescriptor *control, ItmRaw logical);

// Rule actions: a text item receives the resource string with this ID, any other item the
// value itself. 0 when the ID has no record.
int ItmSetFromResource(DriverContext *ctx, uint16_t id, uint32_t value);

// ---- text ------------------------------------------------------------------------------

// Copies the item's text into buffer (which holds the place size in wide characters) and
// returns the address of the place, or null.
void *ItmGetText(DriverContext *ctx, const ItemRecord *rec, wchar_t *buffer);
// Clears the place (marking the item changed), then stores the text cut to the place.
void *ItmSetText(DriverContext *ctx, ItemRecord *rec, const wchar_t *text);

// The text of the item that a page control shows (a control of any of the context's pages).
void *ItmGetControlText(DriverContext *ctx, uint16_t controlId, wchar_t *buffer);
void *ItmSetControlText(DriverContext *ctx, uint16_t controlId, const wchar_t *text);

// ---- change words -----------------------------------------------------------------------

uint32_t ItmRaiseChangeFlags(DriverContext *ctx, uint32_t mask);
uint32_t ItmGetChangeFlags(DriverContext *ctx);
void ItmClearChangeFlags(DriverContext *ctx, uint32_t mask);

