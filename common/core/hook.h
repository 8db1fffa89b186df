// Extension hook table: the feature modules' handlers per context, and the events it fires.
#pragma once
#include <windows.h>
#include <stdint.h>
struct DriverContext;

// Frees the work area's chapter table and forgets that the chapter items were read, so that
// the next page set-up reads the rows the printer keeps now.
void HookDropChapterTable(DriverContext *ctx);
void HookItemNotify(DriverContext *ctx, uint16_t function);
LRESULT HookWindowMessage(DriverContext *ctx, void *page, void *control, UINT message, WPARAM wParam,
                          LPARAM lParam);
void HookBroadcastEvent(DriverContext *ctx, int event, void *data);

// The first-chance handler of HookWindowMessage, before the modules: the dialog framework of the
// interface DLL registers it when the DLL is loaded; the builds without a user interface have
// none. Its non-zero answer ends the dispatch.
typedef LRESULT (*HookFirstChanceFn)(DriverContext *ctx, void *page, void *control, UINT message,
                                     WPARAM wParam, LPARAM lParam);
void HookSetFirstChanceHandler(HookFirstChanceFn handler);

// Events fired here.
#define HOOK_EVENT_TABLE_BUILT 1
#define HOOK_EVENT_TABLE_FREED 2
#define HOOK_EVENT_DECORATE_STRING 16
#define HOOK_EVENT_UNDO_PUSHED 26
#define HOOK_EVENT_UNDO_RESTORED 27

// The dialog launcher of the interface DLL, for the shared library's own dialogs (the
// installed-options dialog of the preset refresh). The interface DLL hands it over when a
// sheet opens; the other builds have none.
typedef intptr_t (*HookDialogLauncher)(DriverContext *ctx, uint32_t mode, uint16_t pageId, HWND parent);
void HookSetDialogLauncher(HookDialogLauncher launcher);
int HookHasDialogLauncher(void);
// The launcher's answer; -1 (no dialog) without one.
intptr_t HookOpenDialog(DriverContext *ctx, uint32_t mode, uint16_t pageId, HWND parent);
