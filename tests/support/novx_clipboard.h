// The clipboard holding an 8-bit text (CF_TEXT), as an application puts it there; null empties it.
#pragma once
#include <windows.h>
#include <string.h>

inline bool NovxPutClipboardText(const char *text)
{
    if (!OpenClipboard(NULL))
        return false;
    bool ok = EmptyClipboard() != 0;
    if (ok && text) {
        size_t size = strlen(text) + 1;
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
        void *p = block ? GlobalLock(block) : nullptr;
        ok = p != nullptr;
        if (ok) {
            memcpy(p, text, size);
            GlobalUnlock(block);
            ok = SetClipboardData(CF_TEXT, block) != NULL;
        }
        if (!ok && block)
            GlobalFree(block);
    }
    CloseClipboard();
    return ok;
}
