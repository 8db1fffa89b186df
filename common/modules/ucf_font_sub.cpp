// Font substitution module: list lines, the table stored from them, and the device list's state.
#include "ucf_font_sub.h"
#include "ucf_events.h"
#include "ctx.h"
#include "dlg_types.h"
#include "font.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include <wchar.h>

// Turns rows of text into the font substitution table and greys the device list where it may not
// be edited. A line holds the family and device font at fixed columns, so the formatter and the
// two splitting helpers must agree on the layout. Storing counts the lines that differ from the
// first device font, copies them into a zeroed block, registers it and gives the reference to the
// context. The event handler stands apart from that path.
void UcfFontSubFormatLine(wchar_t *line, size_t size, const wchar_t *family, const wchar_t *device)
{
    if (!line || !size)
        return;
    swprintf(line, size, L"%-*ls > %ls", UCF_FONT_SUB_FAMILY_CHARS, family ? family : L"", device ? device : L"");
}

// The family part of a line: cut at character 32, trailing blanks removed.
static void UcfFontSubFamilyOf(const wchar_t *line, wchar_t *family)
{
    wcsncpy(family, line, FONT_NAME_CHARS - 1);
    family[FONT_NAME_CHARS - 1] = 0;
    for (size_t n = wcslen(family); n > 0 && family[n - 1] == L' '; n--)
        family[n - 1] = 0;
}

// A line with an empty device font is exactly 34 characters long (31 + 3), so only a longer one
// has a name to return. The result points into the line and is valid only as long as the line is.
static const wchar_t *UcfFontSubDeviceOf(const wchar_t *line)
{
    return wcslen(line) > UCF_FONT_SUB_DEVICE_AT ? line + UCF_FONT_SUB_DEVICE_AT : L"";
}

void UcfFontSubStoreLines(DriverContext *ctx, const wchar_t *const *lines, int32_t count)
{
    if (!ctx || count < 0 || (count && !lines))
        return;
    const wchar_t *first = CtxGetDeviceFontName(ctx, 0);
    if (!first)
        first = L"";
    int32_t pairs = 0;
    for (int32_t i = 0; i < count; i++)
        if (lines[i] && wcsncmp(UcfFontSubDeviceOf(lines[i]), first, FONT_NAME_CHARS))
            pairs++;
    if (!pairs) {
        // An empty table of its own, so the default table is not reloaded.
        FontSubstEntry *none = (FontSubstEntry *)MemAllocZero(sizeof(FontSubstEntry));
        uint32_t ref = none ? FontTableRegister(none) : 0;
        if (none && !ref)
            MemFree(none);
        CtxSetFontTable(ctx, 0, ref);
        return;
    }
    FontSubstEntry *rows = (FontSubstEntry *)MemAllocZero((size_t)pairs * sizeof(FontSubstEntry));
    if (!rows) {
        CtxSetFontTable(ctx, 0, 0);
        return;
    }
    int32_t n = 0;
    // The filter must stay identical to the one in the counting pass, because the block has room
    // for exactly the lines counted there.
    for (int32_t i = 0; i < count && n < pairs; i++) {
        if (!lines[i] || !wcsncmp(UcfFontSubDeviceOf(lines[i]), first, FONT_NAME_CHARS))
            continue;
        UcfFontSubFamilyOf(lines[i], rows[n].trueTypeName);
        // The copy stops one character short, so the zeroed allocation supplies the terminator.
        wcsncpy(rows[n].deviceName, UcfFontSubDeviceOf(lines[i]), FONT_NAME_CHARS - 1);
        n++;
    }
    // The block is freed here only if registration fails; after success the context refers to it
    // through ref.
    uint32_t ref = FontTableRegister(rows);
    if (!ref) {
        MemFree(rows);
        CtxSetFontTable(ctx, 0, 0);
        return;
    }
    CtxSetFontTable(ctx, (uint32_t)pairs, ref);
}

int UcfFontSubOnEvent(DriverContext *ctx, int event, void *data, void *)
{
    if (event != UCF_EVENT_CONTROL_STATE || !ctx || !data)
        return 0;
    UcfControlStateEvent *e = (UcfControlStateEvent *)data;
    ControlDescriptor *control = (ControlDescriptor *)e->control;
    const PageDescriptor *page = (const PageDescriptor *)e->page;
    if (!control || control->controlId != UCF_FONT_SUB_DEVICE_LIST)
        return 0;
    // Item 706 is 0 unless the sheet edits the printer's defaults.
    if (ItmGetRaw(ctx, ITEM_envUserDefault) == 0 || (page && page->pageId == UCF_FONT_SUB_PAGE_SHOW)) {
        control->state = (uint16_t)((control->state & ~UCF_STATE_GREY_MASK) | UCF_STATE_GREYED);
        e->answer = 1;
    }
    return 1;
}
