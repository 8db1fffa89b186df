// Property-sheet callbacks.
#include "ui_bodies.h"

LONG UiDocumentSheetCallback(PROPSHEETUI_INFO *info, LPARAM param)
{
    if (!info) {
        // Without a sheet the parameter is the silent request's header.
        DOCUMENTPROPERTYHEADER *header = (DOCUMENTPROPERTYHEADER *)param;
        if (!header)
            return -1;
        return DocPropsSilent(header, NULL, 1);
    }
    return -1;
}

LONG UiDeviceSheetCallback(PROPSHEETUI_INFO *, LPARAM)
{
    return -1;
}
