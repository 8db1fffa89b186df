// Message boxes built from resource strings, the system-error box and the progress window.
#pragma once
#include <windows.h>
#include <stdint.h>

struct DriverContext;

#define UI_ARGS_STRING 1
#define UI_ARGS_NUMBERS 2
#define UI_CAPTION_CHARS 261
#define UI_BODY_CHARS 1024

struct MessageRequest {
    uint16_t bodyId;
    uint16_t captionId;         // 0: the printer name
    uint16_t iconFlags;
    uint16_t buttonFlags;
    const wchar_t *prefix;      // before the body, then two line breaks
    uint16_t argKind;           // UI_ARGS_STRING or UI_ARGS_NUMBERS
    uint16_t numberCount;       // numbers: 1 to 8
    const void *args;           // the string, or an array of 16-bit numbers; null: no arguments
    const wchar_t *suffix;      // after the body, between pairs of line breaks
};

// The box's text (MemFree it) and caption; 0 when the request is refused or memory runs out.
int UiBuildMessage(DriverContext *ctx, const MessageRequest *request, wchar_t **text,
                   wchar_t caption[UI_CAPTION_CHARS]);
// Formats a body that takes a string (%s) or numbers (%d, %u, %x); other conversions are
// copied as they stand and nothing is read beyond the arguments given.
void UiFormatBody(wchar_t *out, size_t size, const wchar_t *format, uint16_t kind, const void *args,
                  uint16_t count);

int UiShowMessage(DriverContext *ctx, const MessageRequest *request, HWND owner);
int UiWarn(DriverContext *ctx, HWND owner, uint16_t bodyId);
int UiWarnOkCancel(DriverContext *ctx, HWND owner, uint16_t bodyId);
int UiWarnWithText(DriverContext *ctx, HWND owner, uint16_t bodyId, const wchar_t *text);
int UiMessageBoxEx(DriverContext *ctx, HWND owner, uint16_t bodyId, uint16_t iconFlags, uint16_t buttonFlags);
int UiShowSystemError(DriverContext *ctx, DWORD error, HWND owner);
// 1 while one of the boxes above is open on the calling thread: a control losing the focus to it
// is not being left by the user.
int UiIsMessageShown(void);

#define UI_PROGRESS_DIALOG 4006
#define UI_PROGRESS_TEXT 5005
HWND UiOpenProgress(DriverContext *ctx, uint16_t textId);
BOOL UiCloseProgress(HWND window);
