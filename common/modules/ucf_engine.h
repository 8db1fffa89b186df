// The feature modules of the build without a user interface: no handler touches a window, shows
// a message or reads a list selection. The exchange record through which the external driver
// API reads and changes colour-matching entries and chapter rows.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "ucf_chapter.h"

struct DriverContext;

LRESULT UcfEngineNullControlMessage(DriverContext *ctx, void *page, void *control, UINT message,
                                    WPARAM wParam, LPARAM lParam, void *privateData);
int UcfEngineNullEvent(DriverContext *ctx, int event, void *data, void *privateData);
int UcfFreeSizeEngineBuiltInFunc(DriverContext *ctx, uint16_t function, void *privateData);
int UcfCmmEngineBuiltInFunc(DriverContext *ctx, uint16_t function, void *privateData);
int UcfChapterEngineBuiltInFunc(DriverContext *ctx, uint16_t function, void *privateData);
int UcfChapterEngineEvent(DriverContext *ctx, int event, void *data, void *privateData);
int UcfLockEngineBuiltInFunc(DriverContext *ctx, uint16_t function, void *privateData);
int UcfLockEngineEvent(DriverContext *ctx, int event, void *data, void *privateData);
int UcfJobEngineBuiltInFunc(DriverContext *ctx, uint16_t function, void *privateData);
int UcfJobEngineEvent(DriverContext *ctx, int event, void *data, void *privateData);
// Every colour profile is accepted without opening it (no dialog asks for one).
int UcfCmmAcceptProfile(const wchar_t *path);
// No entry list to select in.
void UcfCmmSelectEntryNone(DriverContext *ctx, int32_t n);

// Request of UcfApiExchange; the caller clears it before filling it. Mode 1 reads into text
// (260 characters); mode 6 compares rowsA and rowsB.
struct UcfApiExchangeRecord {
    int32_t w[6];
    wchar_t *text;
    const ChapterRow *rowsA;
    const ChapterRow *rowsB;
};
#define UCF_EXCHANGE_TEXT_CHARS 260

// Modes: 0 colour-matching entry count; 1 an entry's name; 2 add a chapter row; 3 delete row w0
// (contexts of the external driver API only);
// 4 clear the rows; 5 read row w0 from the per-printer INI; 6 compare two tables. 1 when the
// mode ran, 0 for another mode or a failed lookup.
int UcfApiExchange(DriverContext *ctx, int mode, UcfApiExchangeRecord *record);

// Chapter rows without messages: 0 merged, 1 refused (the table, the tray count and the
// use-tray items are then as before). pages ends with 0; ranges, when given, holds a range text
// of 16 characters per page.
int UcfChapterMergeRowsQuiet(DriverContext *ctx, const void *page, const uint32_t *pages, int32_t count,
                             const wchar_t (*ranges)[UCF_CHAPTER_RANGE_CHARS]);
// Deletes the row the API area names: 0 done, 1 without the chapter dialog, a row in use to
// delete, or memory.
int UcfChapterDeleteRowAt(DriverContext *ctx);
int UcfChapterClearRowsQuiet(DriverContext *ctx);
// 1 when a table is missing or one of the first wdmChapterNum rows differs (the range text is
// not compared).
int UcfChapterRowsDiffer(DriverContext *ctx, const ChapterRow *a, const ChapterRow *b);
