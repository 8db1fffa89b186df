// The interface DLL's dialog launcher as the shared library reaches it.
#include "hook.h"

static HookDialogLauncher g_dialogLauncher;

void HookSetDialogLauncher(HookDialogLauncher launcher)
{
    g_dialogLauncher = launcher;
}

int HookHasDialogLauncher(void)
{
    return g_dialogLauncher != nullptr;
}

intptr_t HookOpenDialog(DriverContext *ctx, uint32_t mode, uint16_t pageId, HWND parent)
{
    HookDialogLauncher launcher = g_dialogLauncher;
    return launcher ? launcher(ctx, mode, pageId, parent) : -1;
}
