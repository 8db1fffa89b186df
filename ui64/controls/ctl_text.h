// Text of the edit boxes as their items hold it.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <stddef.h>

struct ItemRecord;

// Largest 8-bit text an item's place is fitted through.
#define CTL_FIT_BYTES 4100

// Line breaks: CR LF on screen, backslash and 'n' in the item. The first works in place (the
// stored form is never longer); the second writes into out of size characters.
void CtlBreaksToStored(wchar_t *text);
void CtlBreaksToShown(const wchar_t *text, wchar_t *out, size_t size);
// Characters the item's text place holds, the terminator excluded.
uint32_t CtlItemTextRoom(const ItemRecord *rec);
// Cuts the text (a buffer of size characters) to what the item holds, as the item will store
// it: a wide item keeps every character, an 8-bit item the longest prefix whose 8-bit form
// fits, read back from that form (characters outside the code page change).
void CtlFitTextToItem(const ItemRecord *rec, wchar_t *text, size_t size);
