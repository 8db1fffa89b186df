// Message boxes and the progress window of the interface DLL.
#include "ui_message.h"
#include "sys.h"
#include "ctx_types.h"
#include "mem.h"
#include "path.h"
#include "res.h"

// The boxes open on this thread (a box's owner may show another).
static thread_local int t_boxesShown;

// Can answer 1 because MessageBoxW runs its own message loop, in which the owner's handlers are
// still called.
int UiIsMessageShown(void)
{
    return t_boxesShown > 0;
}

// Every box of this file goes through here to be counted. A counter and not a flag: when a nested
// box closes, 2 drops to 1 and the outer box still counts as open.
static int UiMessageBox(HWND owner, const wchar_t *text, const wchar_t *caption, UINT flags)
{
    t_boxesShown++;
    int answer = MessageBoxW(owner, text, caption, flags);
    t_boxesShown--;
    return answer;
}

int UiShowMessage(DriverContext *ctx, const MessageRequest *request, HWND owner)
{
    wchar_t *text = NULL;
    wchar_t caption[UI_CAPTION_CHARS];
    // 0 means that no box was shown, so a caller must not take it for a button.
    if (!UiBuildMessage(ctx, request, &text, caption))
        return 0;
    int answer = UiMessageBox(owner, text, caption, request->iconFlags | request->buttonFlags);
    MemFree(text);
    return answer;
}

static int UiSimpleBox(DriverContext *ctx, HWND owner, uint16_t bodyId, uint16_t icon, uint16_t buttons,
                       const wchar_t *arg)
{
    // Zeroed fields mean no prefix or suffix and, with captionId 0, the printer name as caption.
    MessageRequest request = {};
    request.bodyId = bodyId;
    request.iconFlags = icon;
    request.buttonFlags = buttons;
    if (arg) {
        request.argKind = UI_ARGS_STRING;
        request.args = arg;
    }
    // Without an owner the calling thread's active window is used, so that window is disabled
    // while the box is open.
    return UiShowMessage(ctx, &request, owner ? owner : GetActiveWindow());
}

int UiWarn(DriverContext *ctx, HWND owner, uint16_t bodyId)
{
    return UiSimpleBox(ctx, owner, bodyId, MB_ICONEXCLAMATION, MB_OK, NULL);
}

int UiWarnOkCancel(DriverContext *ctx, HWND owner, uint16_t bodyId)
{
    return UiSimpleBox(ctx, owner, bodyId, MB_ICONEXCLAMATION, MB_OKCANCEL, NULL);
}

int UiWarnWithText(DriverContext *ctx, HWND owner, uint16_t bodyId, const wchar_t *text)
{
    // A null text becomes an empty string: %s is then replaced by nothing, where a null argument
    // would leave it visible in the message.
    return UiSimpleBox(ctx, owner, bodyId, MB_ICONEXCLAMATION, MB_OK, text ? text : L"");
}

int UiMessageBoxEx(DriverContext *ctx, HWND owner, uint16_t bodyId, uint16_t iconFlags, uint16_t buttonFlags)
{
    return UiSimpleBox(ctx, owner, bodyId, iconFlags, buttonFlags, NULL);
}

// Answers 1 whether or not Windows has a text for the error. Inserts are ignored because no
// arguments are passed for them. The system allocates the text, hence LocalFree and not MemFree.
int UiShowSystemError(DriverContext *ctx, DWORD error, HWND owner)
{
    wchar_t *text = NULL;
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS
                                 | FORMAT_MESSAGE_ALLOCATE_BUFFER,
                             NULL, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), (LPWSTR)&text, 0, NULL);
    if (n && text)
        UiMessageBox(owner, text, ctx && ctx->work ? SysGetPrinterName(ctx) : L"", MB_ICONWARNING);
    if (text)
        LocalFree(text);
    return 1;
}

// The window is modeless and the caller closes it with UiCloseProgress. The text is loaded into
// the context's scratch buffer, so whatever the caller kept there is overwritten.
HWND UiOpenProgress(DriverContext *ctx, uint16_t textId)
{
    HMODULE dll = ResLoadLanguageDll(ctx);
    if (!dll)
        return NULL;
    HWND window = CreateDialogParamW(dll, MAKEINTRESOURCEW(UI_PROGRESS_DIALOG), GetActiveWindow(), NULL, 0);
    if (!window)
        return NULL;
    wchar_t *text = ctx->work->scratch;
    ResLoadString(ctx, textId, text, CTX_TEXT_CHARS, 0);
    SetWindowTextW(window, SysGetPrinterName(ctx));
    SetDlgItemTextW(window, UI_PROGRESS_TEXT, text);
    return window;
}

// Must run on the thread that opened the window, as DestroyWindow refuses windows of other
// threads.
BOOL UiCloseProgress(HWND window)
{
    return DestroyWindow(window);
}
