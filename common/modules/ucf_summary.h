// The settings summary: lines of a caption and a value for the summary boxes, each line shown
// only when its filters allow, built into a bounded buffer that ends with a truncation mark
// when the settings do not fit.
#pragma once
#include <stdint.h>
#include <wchar.h>

struct DriverContext;

// One line of a summary list: the caption string, the on/off item that switches the line's
// value (0 for none), the item whose value the line shows (0 for none).
struct UcfSummaryEntry {
    uint16_t caption;
    uint16_t switchItem;
    uint16_t valueItem;
};

// A row of the model option rules (caption 13442 lists them): the string of the key when the
// first item has the first logical value and, when a second item is named, it has the second.
// A key of 0 ends the table.
struct UcfSummaryOptionRule {
    uint16_t key;
    uint16_t item1;
    int32_t value1;
    uint16_t item2;
    int32_t value2;
};
// Special captions: the model's options, and the installed trays (the installed-options
// control of the options dialog lists them) with their paper, media type and lock.
#define UCF_SUMMARY_MODEL_OPTIONS 13442
#define UCF_SUMMARY_TRAYS 13444
#define UCF_SUMMARY_OPTION_PAGE 1011
#define UCF_SUMMARY_TRAY_CONTROL 2166

// Buffers of a box with a summary list, and of one without.
#define UCF_SUMMARY_CHARS 10240
#define UCF_SUMMARY_PLAIN_CHARS 1025
// Room that must stay after a line break, else the text ends with the mark.
#define UCF_SUMMARY_RESERVE 256
#define UCF_SUMMARY_MARK L"\x30FB\x30FB\x30FB\x30FB\x30FB" L"etc"

// The summary list of a box (control ID), or null; count receives its entries.
const UcfSummaryEntry *UcfSummaryListOf(uint16_t controlId, int32_t *count);
// 1 when the entry passes every filter; occurrence counters (one per occurrence caption, zeroed
// by the caller at the start of a list) advance as the entries are taken.
int UcfSummaryEntryShown(DriverContext *ctx, const UcfSummaryEntry *entry, int32_t *counters, int *emptyLine);
// Builds the text of a list into out (size characters, never more).
void UcfSummaryBuildText(DriverContext *ctx, const UcfSummaryEntry *entries, int32_t count, wchar_t *out,
                         uint32_t size);
// Every backslash and "n" pair becomes a carriage return and a line feed (in place: the same
// length).
void UcfSummaryExpandBreaks(wchar_t *text, uint32_t size);
