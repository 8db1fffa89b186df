// Colour-matching module (module 2): the user colour-matching entries kept in the per-printer
// INI, the judge hooks the rules ask about them, and the entry operations of the build without
// a user interface. The module's pages, its own built-in functions and events come with the
// module itself.
#pragma once
#include <stdint.h>
#include <wchar.h>
#include <windows.h>

struct DriverContext;
struct ControlDescriptor;

#define UCF_CMM_DEFAULT_COUNT 0
#define UCF_CMM_DEFAULT_DEFAULT 4
#define UCF_CMM_DEFAULT_MAX 16
#define UCF_CMM_ENTRY_LIMIT 56 // entries 0-55: values 200-255
// A profile path as the INI keeps it, in UTF-16 units.
#define UCF_CMM_PATH_UNITS 522
// The module's place in the feature-module table.
#define UCF_CMM_MODULE 2
// The name and profile-path edits of the profile dialogs (the module reads those of
// CmmAddProfileDialog; CmmModifyProfileDialog carries the same IDs).
#define UCF_CMM_FIELD_NAME 2823
#define UCF_CMM_FIELD_PATH 2825
#define UCF_CMM_NAME_CHARS 1025
#define UCF_CMM_PATH_CHARS 521

// The entry being edited. The colour-matching items are 8-bit values and no item can hold an
// entry's name or path, so the module keeps both in its private block of the context; a field
// whose control a model binds to a text item uses that item instead.
struct UcfCmmEditTexts {
    wchar_t name[UCF_CMM_NAME_CHARS];
    wchar_t path[UCF_CMM_PATH_CHARS];
};
#define UCF_CMM_PRIVATE_SIZE ((int64_t)sizeof(UcfCmmEditTexts))

// "CmmCount", "CmmDefault" and "CmmMax" of the display language's section of the per-printer
// INI (missing keys and contexts without an INI read as the defaults above).
int UcfCmmGetCount(DriverContext *ctx);
int UcfCmmGetDefault(DriverContext *ctx);
int UcfCmmGetMax(DriverContext *ctx);
// The user entry a stored colour-matching value selects (value 200 + n), or -1.
int UcfCmmEntryOfValue(DriverContext *ctx, int32_t value);
// The entry of the item bound to the colour-matching choice of UserIcmModeDialog; -1 when that
// control does not exist or selects no user entry.
int UcfCmmCurrentEntry(DriverContext *ctx);
// The item of the profile-path control of the profile dialog (its bound item, or with byKeyword
// the item of its keyword); null without one.
struct ItemRecord;
ItemRecord *UcfCmmPathItem(DriverContext *ctx, int byKeyword);
// The text of a field of the entry being edited (UCF_CMM_FIELD_NAME or UCF_CMM_FIELD_PATH), cut
// to chars; with byKeyword a bound control's item is looked up through its keyword. 0 (and an
// empty text) when the field's control is missing or the context has no module block.
int UcfCmmGetEditText(DriverContext *ctx, uint16_t field, int byKeyword, wchar_t *out, size_t chars);
int UcfCmmSetEditText(DriverContext *ctx, uint16_t field, int byKeyword, const wchar_t *text);
// The name of user entry n as the choice lists it (entry 0 past the count, empty for n < 0),
// read from the per-printer INI without touching the entry being edited.
void UcfCmmReadEntryName(DriverContext *ctx, int32_t n, wchar_t *name, size_t chars);
// The profile path of user entry n as the per-printer INI keeps it: 1 when there is one (0 and
// an empty text for none, an entry past the count or n < 0).
int UcfCmmReadEntryPath(DriverContext *ctx, int32_t n, wchar_t *path, size_t size);
// 1 when the file is an ICC printer profile (RGB connection space) of this maker.
int UcfCmmIsValidProfile(const wchar_t *path);
// Judge hooks 1292 (current entry before CmmDefault), 1293 (CmmCount has reached CmmMax) and
// 1294 (the profile path being edited names a valid profile); 0 for every other item.
uint32_t UcfCmmJudgeHook(DriverContext *ctx, uint16_t id);

void UcfCmmSetCount(DriverContext *ctx, int32_t n);
// "ColorMatching%d%s" of the entry and the language code.
wchar_t *UcfCmmSectionName(DriverContext *ctx, wchar_t *buffer, size_t size, int32_t n);
// The name and profile-path controls of the profile dialog; null when missing.
ControlDescriptor *UcfCmmGetModeControl(DriverContext *ctx);
ControlDescriptor *UcfCmmGetProfileControl(DriverContext *ctx);
// Loads entry n (0 beyond the count, empty texts for n < 0) into the items of the name and path
// controls of the profile dialog.
void UcfCmmLoadEntry(DriverContext *ctx, int32_t n);
// Loads entry n (0 beyond the count, empty texts for n < 0) into the items of the name and
// path controls, found through the controls' keywords.
void UcfCmmLoadEntryToItems(DriverContext *ctx, int32_t n);
// Writes the name and path items as entry n (only 0 <= n < count).
void UcfCmmStoreEntry(DriverContext *ctx, int32_t n);
// Moves the later entries down one place and lowers the count (only 0 <= n < count).
void UcfCmmDeleteEntry(DriverContext *ctx, int32_t n);
int UcfCmmEntryOfItem(DriverContext *ctx, uint16_t item);
// Keeps the colour item that the adjusted object selects, so that a dialog left without OK
// can put it back.
void UcfCmmRecordAdjustItem(DriverContext *ctx);

// Event records: 56, a picture control draws one option value (answer preset to 0xFFFF: no
// adjustment); 58, a scroll bar asks whether it runs reversed.
struct UcfCmmPictureEvent {
    void *control;
    int64_t value;
    int64_t answer;
};
struct UcfCmmScrollEvent {
    void *control;
    int64_t answer;
};
// Events 15 (INI upgrade), 16 (a user entry's option text), 36 (colour settings changed), 56
// and 58; 0 for every other event.
int UcfCmmOnEvent(DriverContext *ctx, int event, void *data, void *privateData);
void UcfCmmRepairStaleEntries(DriverContext *ctx);
// Built-in functions 113-121 and 124 (store and load entries), the same in both builds: 1 when
// handled.
int UcfCmmEntryBuiltInFunc(DriverContext *ctx, uint16_t function);
// Interface build: built-in functions 100-124, 308, 310, 311 and 325, the page logic of the user
// quality dialogs, the profile dialogs, the density dialog and the user quality sets, and the
// selection of an entry in the colour-matching choice (value 200 + n, or the choice's first
// option when n is out of range).
int UcfCmmOnBuiltInFunc(DriverContext *ctx, uint16_t function, void *privateData);
LRESULT UcfCmmOnControlMessage(DriverContext *ctx, void *page, void *control, UINT message, WPARAM wParam,
                               LPARAM lParam, void *privateData);
void UcfCmmSelectEntry(DriverContext *ctx, int32_t n);
// Interface build's events: an accepted profile dialog (event 35) adds or stores its entry; the
// others as UcfCmmOnEvent.
int UcfCmmOnEventUi(DriverContext *ctx, int event, void *data, void *privateData);
