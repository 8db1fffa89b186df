// The driver name of a printer handle, or the model's fallback name.
#include "mdl.h"
#include "ctx_types.h"
#include "mem.h"
#include "sys.h"
#include "itm_template.h"
#include <winspool.h>
#include <wchar.h>

// Fills the caller's buffer in two tries: the printer's level 2 information first, then a slot of
// the template context's model if the buffer is still empty.
static wchar_t *CopyIfShorter(wchar_t *buffer, size_t size, const wchar_t *text)
{
    // Size counts characters with the NUL: 31 fit in 32, while 32 are left out whole, not cut.
    if (buffer && text && wcslen(text) < size)
        wcscpy(buffer, text);
    return buffer;
}

wchar_t *MdlGetDriverNameOf(HANDLE printer, wchar_t *buffer, size_t size)
{
    if (!buffer || !size)
        return buffer;
    buffer[0] = 0;
    PRINTER_INFO_2W *info = (PRINTER_INFO_2W *)SysGetPrinterInfo(printer, 2);
    if (info)
        CopyIfShorter(buffer, size, info->pDriverName);
    MemFree(info);
    if (!buffer[0])
        CopyIfShorter(buffer, size, (const wchar_t *)ItmGetTemplateContext()->model->slot[MI_FALLBACK_DRIVER]);
    return buffer;
}
