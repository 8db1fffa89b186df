// The chapters-and-covers module: the chapter table in the work area, its keys in the
// per-printer INI and in settings files, the page lists that add rows, and the module's events.
#pragma once
#include <stdint.h>
#include <wchar.h>

struct DriverContext;
struct ItemRecord;

#define UCF_CHAPTER_RANGE_CHARS 16
// wdmChapterMax comes from the settings; the table never grows beyond this.
#define UCF_CHAPTER_MAX_ROWS 1024
// One add takes at most this many pages or ranges, whatever wdmChapterMax says.
#define UCF_CHAPTER_LIST_MAX 512
// Highest page a page list may name.
#define UCF_CHAPTER_PAGE_MAX 30000
// The use-tray items wdmChapterUseTray1-8: more distinct divider trays cannot be recorded.
#define UCF_CHAPTER_USE_TRAYS 8
// Tray items per kind (ndmTray1Paper..ndmTray32PaperExt3 and their media and lock twins).
#define UCF_CHAPTER_TRAY_ITEMS 32

// One chapter: page 0 marks an empty row and ends the table; kind 3 holds a page range.
struct ChapterRow {
    int16_t page;
    int16_t tray;              // raw value of wdmChapterTray
    uint8_t kind;              // raw value of wdmChapterKind
    uint8_t print;             // raw value of wdmChapterPrint
    wchar_t range[UCF_CHAPTER_RANGE_CHARS];
};
static_assert(sizeof(ChapterRow) == 38, "chapter rows are 38 bytes");

// A row of the tray-index table: the tray's index among the tray items, its value, the string
// that names it. The row with value 0 ends the table.
struct ChapterTrayIndexRow {
    uint32_t index;
    uint16_t value;
    uint16_t captionId;
};

// Fields of a row in the per-printer INI.
#define UCF_CHAPTER_FIELD_PAGE 1
#define UCF_CHAPTER_FIELD_TRAY 2
#define UCF_CHAPTER_FIELD_KIND 3
#define UCF_CHAPTER_FIELD_PRINT 4
#define UCF_CHAPTER_FIELD_RANGE 5
#define UCF_CHAPTER_READ_LANG 8

// Messages of the page lists and the merge (string IDs of the language DLL).
#define UCF_MSG_CHAPTER_CHARS 12049
#define UCF_MSG_CHAPTER_SYNTAX 10073
#define UCF_MSG_CHAPTER_TOO_MANY 10065
#define UCF_MSG_CHAPTER_OVERLAP 12045
#define UCF_MSG_CHAPTER_COVER 12046
#define UCF_MSG_CHAPTER_TRAYS 10066
#define UCF_MSG_CHAPTER_PRINT_TRAY 10068

// ---- the table ---------------------------------------------------------------------------

// The whole table (wdmChapterMax + 1 rows, allocated on first use); rows holds the number of
// rows allocated. Null without a work area or memory.
ChapterRow *UcfChapterTable(DriverContext *ctx, int32_t *rows);
// Row index of the table, or null when the index is negative, not below wdmChapterNum or not
// inside the allocated table.
ChapterRow *UcfChapterGetRow(DriverContext *ctx, int32_t index);
int32_t UcfChapterGetCount(DriverContext *ctx);
// Rows an operation may use: wdmChapterMax, never more than the table was made with.
ChapterRow *UcfChapterRowsForMax(DriverContext *ctx, int32_t *max);
int UcfChapterIsChapterItem(DriverContext *ctx, const ItemRecord *rec);

// ---- rows in INI files ----------------------------------------------------------------------

// Key of one field of a row: "wdmChapterPage%d" and so on, the row index + 1 printed.
wchar_t *UcfChapterRowKey(DriverContext *ctx, wchar_t *key, size_t size, int32_t row, int field);
// No file: the per-printer INI. Read flag 8 reads the language section, else the printer's.
int32_t UcfChapterReadRowField(DriverContext *ctx, int32_t row, int field, const wchar_t *file,
                               uint32_t readFlags);
void UcfChapterReadRowRange(DriverContext *ctx, int32_t row, int field, const wchar_t *file,
                            wchar_t *buffer, uint32_t readFlags);
void UcfChapterWriteRowField(DriverContext *ctx, int32_t row, int field, int32_t value, const wchar_t *file);
void UcfChapterWriteRowRange(DriverContext *ctx, int32_t row, int field, const wchar_t *text,
                             const wchar_t *file);
// Rows below wdmChapterNum are read, the others cleared; answers wdmChapterNum.
int32_t UcfChapterLoadRows(DriverContext *ctx, const wchar_t *file, uint32_t readFlags);
void UcfChapterSaveRows(DriverContext *ctx, const wchar_t *file);

// ---- trays -------------------------------------------------------------------------------------

const ChapterTrayIndexRow *UcfChapterTrayNameRow(uint16_t value);
uint32_t UcfChapterTrayIndexOf(uint16_t value);
uint32_t UcfChapterRawTrayIndex(DriverContext *ctx, int32_t rawTray);
// Bit of a tray index in the tray bit sets; 0 for an index beyond the tray items.
uint32_t UcfChapterTrayBit(uint32_t index);
void UcfChapterCollectTrays(DriverContext *ctx);
int UcfChapterTestTrayFlag(uint32_t flags, uint32_t kind);
void UcfChapterSetDefaultTray(uint32_t flags, uint32_t trayValue, uint8_t *functionBits, DriverContext *ctx);
void UcfChapterResetDefaultTrays(DriverContext *ctx);

// ---- rules, loading, media types ---------------------------------------------------------------

void UcfChapterValidateRows(DriverContext *ctx);
int UcfChapterLoadOnce(DriverContext *ctx);
void UcfChapterApplyIfOn(DriverContext *ctx);
// The media-type items of the covers and chapters follow the one given.
void UcfChapterSetMediaTypes(DriverContext *ctx, uint16_t item);

// ---- page lists and the merge (no window: the callers show the message named) ----------------

// The text holds only digits, "," and "-": 0, else UCF_MSG_CHAPTER_CHARS.
int UcfChapterCheckPageChars(const wchar_t *text);
// Parses a page list into pages (UCF_CHAPTER_LIST_MAX entries, zero-filled here) and their row
// texts. Kind 3 keeps ranges as one entry each. Answers the count, or -1 with *message set.
int32_t UcfChapterParseText(DriverContext *ctx, const wchar_t *text, int32_t *pages,
                            wchar_t (*texts)[UCF_CHAPTER_RANGE_CHARS], uint32_t kind, int32_t *message);
// Sorts the entries by page (row texts move with them); the rest of the list is zero-filled.
int32_t UcfChapterSortRows(DriverContext *ctx, int32_t *pages, int32_t count,
                           wchar_t (*texts)[UCF_CHAPTER_RANGE_CHARS]);
// Merges sorted entries into the table with the attributes of wdmChapterKind, wdmChapterTray
// and wdmChapterPrint. 0 merged (wdmChapterNum set, *written the rows in use); else the message
// of the refusal, with the table, the tray count and the use-tray items as before.
int32_t UcfChapterMergeRows(DriverContext *ctx, const int32_t *pages, int32_t count,
                            const wchar_t (*texts)[UCF_CHAPTER_RANGE_CHARS], int32_t *written);
// Deletes row s of the rows in use; answers the row to select, -1 when nothing was deleted.
int32_t UcfChapterDeleteRowIndex(DriverContext *ctx, int32_t s);
// Clears every row (the count before is kept for a cancel).
void UcfChapterClearTable(DriverContext *ctx);

// ---- the module's handlers --------------------------------------------------------------------

// Events and built-in functions that need no window (both builds): 1 stops the broadcast.
int UcfChapterHandleEvent(DriverContext *ctx, int event, void *data, void *privateData);
int UcfChapterMediaBuiltInFunc(DriverContext *ctx, uint16_t function);
