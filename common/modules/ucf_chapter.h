// The chapter table of the chapters-and-covers module: rows in the work area, their keys in
// the per-printer INI, and the services the module's built-in functions and events call.
#pragma once
#include <stdint.h>
#include <wchar.h>

struct DriverContext;

#define UCF_CHAPTER_RANGE_CHARS 16
// wdmChapterMax comes from the settings; the table never grows beyond this.
#define UCF_CHAPTER_MAX_ROWS 1024

// One chapter: page 0 marks an empty row and ends the table; kind 3 holds a page range.
struct ChapterRow {
    int16_t page;
    int16_t tray;              // raw value of wdmChapterTray
    uint8_t kind;              // raw value of wdmChapterKind
    uint8_t print;             // raw value of wdmChapterPrint
    wchar_t range[UCF_CHAPTER_RANGE_CHARS];
};
static_assert(sizeof(ChapterRow) == 38, "chapter rows are 38 bytes");

// Fields of a row in the per-printer INI.
#define UCF_CHAPTER_FIELD_PAGE 1
#define UCF_CHAPTER_FIELD_TRAY 2
#define UCF_CHAPTER_FIELD_KIND 3
#define UCF_CHAPTER_FIELD_PRINT 4
#define UCF_CHAPTER_FIELD_RANGE 5
#define UCF_CHAPTER_READ_LANG 8

// The whole table (wdmChapterMax + 1 rows, allocated on first use); rows holds the number of
// rows allocated. Null without a work area or memory.
ChapterRow *UcfChapterTable(DriverContext *ctx, int32_t *rows);
// Row index of the table, or null when the index is negative, not below wdmChapterNum or not
// inside the allocated table.
ChapterRow *UcfChapterGetRow(DriverContext *ctx, int32_t index);
int32_t UcfChapterReadRowField(DriverContext *ctx, int32_t row, int field, const wchar_t *file,
                               uint32_t readFlags);
void UcfChapterReadRowRange(DriverContext *ctx, int32_t row, int field, const wchar_t *file,
                            wchar_t *buffer, uint32_t readFlags);
// The media-type items of the covers and chapters follow the one given.
void UcfChapterSetMediaTypes(DriverContext *ctx, uint16_t item);
// The caption string that names a chapter tray (raw value of wdmChapterTray); 0 for none.
uint16_t UcfChapterTrayStringId(DriverContext *ctx, int32_t tray);
