// The user preset list: entries appended, found by name, exchanged, renamed, deleted and
// imported; the checks of a preset save; the device items kept across a restore of the
// installation's presets. Every write drops the preset value cache.
#include "ucf_presets.h"
#include "ucf_events.h"
#include "sys.h"
#include "ctx_types.h"
#include "dlg_types.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "path.h"
#include "pst.h"
#include "res.h"
#include "rule.h"
#include "stg.h"
#include "val.h"
#include <stdio.h>
#include <string.h>
#include <wchar.h>

// Keeps the preset list as numbered entries in the printer's ini section, each with a file, a name
// and a comment, and a Count that says how many are valid. Searches, moves and deletions work on
// entry numbers, and an entry is moved by exchanging its texts with a neighbour's, never by
// renumbering. Imports end in UcfPresetAppend, which adds behind the last entry. Apart from the
// list, the code saves device item values in the work area around a restore, resets settings the
// printer cannot offer, and greys the list's buttons by the same limits that moving and deleting
// obey.
#define UCF_PRESET_PATH_CHARS 260

static const wchar_t *UcfPresetIni(DriverContext *ctx) { return PathGetPrinterIni(ctx); }

static void UcfPresetWriteCount(DriverContext *ctx, int n)
{
    // A negative count is stored as 0, which covers a deletion from an empty list. The cache is
    // dropped here, so callers that finish with the count need not do it themselves.
    wchar_t count[16];
    swprintf(count, 16, L"%d", n < 0 ? 0 : n);
    IniWriteString(IniGetPrinterSection(ctx), L"Count", count, UcfPresetIni(ctx));
    PstUpdatePresetCache(ctx, NULL, PST_CACHE_FREE);
}

int UcfPresetAppend(DriverContext *ctx, const wchar_t *file, const wchar_t *name, const wchar_t *comment)
{
    if (!ctx || !ctx->work || !file)
        return 0;
    const wchar_t *ini = UcfPresetIni(ctx);
    const wchar_t *section = IniGetPrinterSection(ctx);
    int n = PstGetPresetCount(ctx);
    if (n >= PST_LIST_MAX)
        return 0; // a full list takes nothing more
    wchar_t key[PST_KEY_CHARS];
    // Entries count from 0, so the old count is the new entry's number: with 3 entries the texts
    // go to number 3 and Count becomes 4. Count is written last, so the entry becomes visible only
    // when its texts are in place.
    IniWriteString(section, PstPresetKeyName(key, n, 0), file, ini);
    IniWriteString(section, PstPresetKeyName(key, n, 1), name ? name : L"", ini);
    IniWriteString(section, PstPresetKeyName(key, n, 2), comment ? comment : L"", ini);
    UcfPresetWriteCount(ctx, n + 1);
    return 1;
}

int UcfPresetClearList(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return 0;
    // Only the count changes. The old texts stay in the section, out of reach of readers that stop
    // at the count, until new entries overwrite them.
    UcfPresetWriteCount(ctx, 0);
    return 1;
}

// Name of entry n (at most 260 characters), empty when missing.
static void UcfPresetNameAt(DriverContext *ctx, int n, wchar_t *name)
{
    wchar_t key[PST_KEY_CHARS];
    name[0] = 0;
    IniReadString(IniGetPrinterSection(ctx), PstPresetKeyName(key, n, 1), L"", name, UCF_PRESET_PATH_CHARS,
                  UcfPresetIni(ctx));
}

// Finds an exact, case-sensitive match. When several entries share the name, the preferred one
// wins, otherwise the first: with matches at 2 and 5, preferred 5 gives 5 and preferred 9 gives 2.
// A missing name reads as empty, so an empty name can match too.
int UcfPresetFindByName(DriverContext *ctx, const wchar_t *name, int preferred)
{
    if (!ctx || !ctx->work || !name)
        return -1;
    int count = PstGetPresetCount(ctx), found = -1;
    wchar_t entry[UCF_PRESET_PATH_CHARS];
    for (int i = 0; i < count && i < PST_PRESET_MAX; i++) {
        UcfPresetNameAt(ctx, i, entry);
        if (wcscmp(entry, name) != 0)
            continue;
        if (found < 0)
            found = i;
        if (i == preferred)
            return i;
    }
    return found;
}

// Compares each pair once and returns the later entry of the first equal pair, so the names A, B,
// A give 2. Two empty names are equal as well.
int UcfPresetFindDuplicate(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return -1;
    int count = PstGetPresetCount(ctx);
    if (count > PST_PRESET_MAX)
        count = PST_PRESET_MAX;
    wchar_t a[UCF_PRESET_PATH_CHARS], b[UCF_PRESET_PATH_CHARS];
    for (int i = 0; i < count; i++) {
        UcfPresetNameAt(ctx, i, a);
        for (int j = i + 1; j < count; j++) {
            UcfPresetNameAt(ctx, j, b);
            if (wcscmp(a, b) == 0)
                return j;
        }
    }
    return -1;
}

// Exchanges the texts of two keys; a missing key counts as empty and is written as such. The
// preset cache is left to the caller, which lets UcfPresetSwapKeyBases drop it once after three
// exchanges.
void UcfPresetSwapKeys(DriverContext *ctx, const wchar_t *section, const wchar_t *a, const wchar_t *b)
{
    if (!ctx || !section || !a || !b)
        return;
    const wchar_t *ini = UcfPresetIni(ctx);
    wchar_t *va = (wchar_t *)MemAllocZero(UCF_PRESET_TEXT_CHARS * sizeof(wchar_t));
    wchar_t *vb = (wchar_t *)MemAllocZero(UCF_PRESET_TEXT_CHARS * sizeof(wchar_t));
    // Both texts are read before either is written, and nothing is written unless both buffers
    // exist, so a shortage of memory cannot lose a text.
    if (va && vb) {
        IniReadString(section, a, L"", va, UCF_PRESET_TEXT_CHARS, ini);
        IniReadString(section, b, L"", vb, UCF_PRESET_TEXT_CHARS, ini);
        IniWriteString(section, a, vb, ini);
        IniWriteString(section, b, va, ini);
    }
    MemFree(va);
    MemFree(vb);
}

void UcfPresetSwapKeyBases(DriverContext *ctx, const wchar_t *a, const wchar_t *b)
{
    if (!ctx || !ctx->work || !a || !b)
        return;
    const wchar_t *section = IniGetPrinterSection(ctx);
    static const wchar_t *const kSuffixes[] = {L"", L"Name", L"Comment"};
    // File, name and comment have to move together, or an entry would end up with another one's
    // texts.
    for (const wchar_t *suffix : kSuffixes) {
        // The 8 extra characters make room for the longest suffix, Comment, which has 7.
        wchar_t ka[PST_KEY_CHARS + 8], kb[PST_KEY_CHARS + 8];
        swprintf(ka, PST_KEY_CHARS + 8, L"%ls%ls", a, suffix);
        swprintf(kb, PST_KEY_CHARS + 8, L"%ls%ls", b, suffix);
        UcfPresetSwapKeys(ctx, section, ka, kb);
    }
    PstUpdatePresetCache(ctx, NULL, PST_CACHE_FREE);
}

void UcfPresetWriteKeyText(DriverContext *ctx, const wchar_t *base, const wchar_t *name, const wchar_t *comment)
{
    if (!ctx || !ctx->work || !base)
        return;
    wchar_t key[PST_KEY_CHARS + 8];
    swprintf(key, PST_KEY_CHARS + 8, L"%lsName", base);
    IniWriteString(IniGetPrinterSection(ctx), key, name ? name : L"", UcfPresetIni(ctx));
    swprintf(key, PST_KEY_CHARS + 8, L"%lsComment", base);
    IniWriteString(IniGetPrinterSection(ctx), key, comment ? comment : L"", UcfPresetIni(ctx));
    PstUpdatePresetCache(ctx, NULL, PST_CACHE_FREE);
}

void UcfPresetReadKeyText(DriverContext *ctx, const wchar_t *base, int kind, wchar_t *buffer)
{
    if (!buffer)
        return;
    // Emptied before the other checks, so the caller gets a valid string on every path. The buffer
    // must hold UCF_PRESET_TEXT_CHARS characters.
    buffer[0] = 0;
    if (!ctx || !ctx->work || !base)
        return;
    wchar_t key[PST_KEY_CHARS + 8];
    swprintf(key, PST_KEY_CHARS + 8, L"%ls%ls", base, kind == 1 ? L"Name" : L"Comment");
    IniReadString(IniGetPrinterSection(ctx), key, L"", buffer, UCF_PRESET_TEXT_CHARS, UcfPresetIni(ctx));
}

// Blanks the entry's three texts and lowers the count by one. As the count cuts off at the end,
// the base has to be that of the last entry; UcfPresetDeleteAt moves the entry there first.
void UcfPresetDeleteKey(DriverContext *ctx, const wchar_t *base)
{
    if (!ctx || !ctx->work || !base)
        return;
    IniWriteString(IniGetPrinterSection(ctx), base, L"", UcfPresetIni(ctx));
    UcfPresetWriteKeyText(ctx, base, L"", L"");
    UcfPresetWriteCount(ctx, PstGetPresetCount(ctx) - 1);
}

int UcfPresetMoveTarget(int s, int n, int up)
{
    int target = s;
    if (up && s > 0)
        target = s - 1;
    else if (!up && s < n - 1)
        target = s + 1;
    // Entry 0 is fixed: it neither moves nor gives up its place. With 4 entries, moving 2 up gives
    // 1, while moving 1 up or 3 down gives -1.
    if (target == s || s < 1 || target < 1)
        return -1;
    return target;
}

int UcfPresetMove(DriverContext *ctx, int s, int up)
{
    int n = PstGetPresetCount(ctx);
    if (n > PST_PRESET_MAX)
        n = PST_PRESET_MAX;
    int target = UcfPresetMoveTarget(s, n, up);
    if (target < 0)
        return -1;
    wchar_t a[PST_KEY_CHARS], b[PST_KEY_CHARS];
    // The entry's texts change places with the neighbour's, and the returned number lets the
    // caller keep the same preset selected.
    UcfPresetSwapKeyBases(ctx, PstPresetKeyName(a, s, 0), PstPresetKeyName(b, target, 0));
    return target;
}

int UcfPresetDeleteAt(DriverContext *ctx, int s)
{
    int n = PstGetPresetCount(ctx);
    if (n > PST_PRESET_MAX)
        n = PST_PRESET_MAX;
    // Entry 0 cannot be deleted, the same limit as for moving.
    if (s < 1 || s >= n)
        return -1;
    wchar_t a[PST_KEY_CHARS], b[PST_KEY_CHARS];
    // Each exchange carries the deleted entry one place further while the others close up in
    // order. With 5 entries and s = 2, it swaps 2 with 3 and 3 with 4, then blanks 4 and returns
    // 2; with s = 4 no swap is needed and 3 is returned.
    for (int i = s; i < n - 1; i++)
        UcfPresetSwapKeyBases(ctx, PstPresetKeyName(a, i, 0), PstPresetKeyName(b, i + 1, 0));
    UcfPresetDeleteKey(ctx, PstPresetKeyName(a, n - 1, 0));
    // The last row deleted: its predecessor, now last, is selected.
    return s < n - 1 ? s : s - 1;
}

// Leaves a free name alone and returns 0. If the list already has the name, the proposal text is
// put in front of it, the result is stored in the name item, and 1 is returned.
int UcfPresetProposeName(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return 0;
    wchar_t name[UCF_PRESET_TEXT_CHARS] = L"";
    ItmGetText(ctx, ItmFindRecord(ctx, ITEM_wdmPresetName), name);
    if (UcfPresetFindByName(ctx, name, (int)ItmGetValue(ctx, ITEM_ndmPresetNo) - UCF_PRESET_NO_BASE) < 0)
        return 0;
    wchar_t *proposal = ctx->work->scratch;
    ResLoadString(ctx, UCF_STR_PRESET_PROPOSAL, proposal, CTX_TEXT_CHARS, 0);
    size_t used = wcslen(proposal);
    // Room is counted without the terminator, which wcsncat adds itself; a name that is too long
    // is cut at the end.
    if (used < CTX_TEXT_CHARS - 1)
        wcsncat(proposal, name, CTX_TEXT_CHARS - 1 - used);
    ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmPresetName), proposal);
    return 1;
}

// Decides whether a preset may be saved under the name: 0 means yes, otherwise the message to
// show. Only the answer 0 changes the preset number item, so a refused save leaves the current
// preset as it was.
int UcfPresetSaveCheck(DriverContext *ctx, const wchar_t *name, int *index)
{
    int presetNo = (int)ItmGetValue(ctx, ITEM_ndmPresetNo);
    int i = UcfPresetFindByName(ctx, name ? name : L"", presetNo - UCF_PRESET_NO_BASE);
    if (presetNo > UCF_PRESET_NO_CHANGED) {
        // A stored preset is current: it takes the new name unless another entry has it.
        if (i < 0)
            i = presetNo - UCF_PRESET_NO_BASE;
        else if (i != presetNo - UCF_PRESET_NO_BASE)
            return UCF_MSG_PRESET_DUPLICATE;
    }
    // Handed out before the remaining checks, so the caller knows the entry in question even when
    // the answer is full, read-only or overwrite. After a duplicate the index is not written, and
    // -1 means a new entry.
    if (index)
        *index = i;
    // A full list stops only a new name; saving over an existing entry needs no further place.
    if (PstGetPresetCount(ctx) >= PST_PRESET_MAX && i < 0)
        return UCF_MSG_PRESET_FULL;
    if (i >= 0 && !PstIsPresetWritableAt(ctx, i))
        return UCF_MSG_PRESET_READ_ONLY;
    // The name belongs to a stored entry that is not the current preset, so the answer is the
    // overwrite message. Entry 0 does not lead to it.
    if (i > 0 && presetNo < UCF_PRESET_NO_BASE)
        return UCF_MSG_PRESET_OVERWRITE;
    ItmSetValue(ctx, ITEM_ndmPresetNo, (ItmRaw)(uint32_t)(i >= 0 ? i + UCF_PRESET_NO_BASE : UCF_PRESET_NO_CHANGED));
    return 0;
}

// ---- imports --------------------------------------------------------------------------------

int UcfPresetImportFile(DriverContext *ctx, const wchar_t *path)
{
    if (!ctx || !ctx->work || !path || !path[0] || PstGetPresetCount(ctx) >= PST_PRESET_MAX)
        return 0;
    wchar_t *name = (wchar_t *)MemAllocZero(UCF_PRESET_TEXT_CHARS * sizeof(wchar_t));
    wchar_t *comment = (wchar_t *)MemAllocZero(UCF_PRESET_TEXT_CHARS * sizeof(wchar_t));
    wchar_t section[INI_SECTION_CHARS];
    int ok = 0;
    if (name && comment) {
        // The imported file keeps its name and comment in a section named after the printer, so
        // that name is cut to the section's length and escaped before the lookup.
        wcsncpy(section, SysGetPrinterName(ctx) ? SysGetPrinterName(ctx) : L"", INI_SECTION_CHARS - 1);
        section[INI_SECTION_CHARS - 1] = 0;
        IniEscapeSectionName(section);
        const wchar_t *nameKey = ItmGetName(ctx, ITEM_wdmPresetName);
        const wchar_t *commentKey = ItmGetName(ctx, ITEM_wdmPresetComment);
        if (nameKey)
            IniReadString(section, nameKey, L"", name, UCF_PRESET_TEXT_CHARS, path);
        if (commentKey)
            IniReadString(section, commentKey, L"", comment, UCF_PRESET_TEXT_CHARS, path);
        if (!name[0]) {
            // The file's own name without its folder and its last extension.
            const wchar_t *base = path;
            for (const wchar_t *c = path; *c; c++)
                if (*c == L'\\' || *c == L'/' || *c == L':')
                    base = c + 1;
            wcsncpy(name, base, UCF_PRESET_TEXT_CHARS - 1);
            wchar_t *dot = wcsrchr(name, L'.');
            // Only the last extension goes, so a.b.ini gives a.b, and a name that starts with its
            // only dot is kept whole rather than emptied.
            if (dot && dot != name)
                *dot = 0;
        }
        // The entry records the path itself, and the file's contents are not copied, so the preset
        // depends on the file staying where it is.
        ok = UcfPresetAppend(ctx, path, name, comment);
    }
    MemFree(name);
    MemFree(comment);
    return ok;
}

// Takes what a file dialog returned, either one path or a folder with several names, and returns
// how many files were added. Files that fail do not stop the rest.
int UcfPresetImportPicked(DriverContext *ctx, const wchar_t *picked, int nameOffset)
{
    if (!ctx || !picked)
        return 0;
    // The bounded length also catches a text without a terminator, which is refused.
    size_t length = wcsnlen(picked, UCF_PICKED_PATH_CHARS);
    if (length >= UCF_PICKED_PATH_CHARS)
        return 0;
    if (nameOffset < 0 || (size_t)nameOffset > length)
        nameOffset = 0;
    // Only blanks from the name on count, so a folder with blanks in it does not turn a single
    // file into several. With an offset that is out of range the whole text is searched.
    if (!wcschr(picked + nameOffset, L' '))
        return UcfPresetImportFile(ctx, picked);
    // Several names: the folder, a blank, then the names separated by blanks.
    const wchar_t *blank = wcschr(picked, L' ');
    size_t folderLength = (size_t)(blank - picked);
    int added = 0;
    for (const wchar_t *name = blank + 1; *name;) {
        const wchar_t *end = wcschr(name, L' ');
        size_t n = end ? (size_t)(end - name) : wcslen(name);
        wchar_t path[UCF_PRESET_PATH_CHARS];
        int separator = folderLength > 0 && picked[folderLength - 1] != L'\\';
        // A path that does not fit is not imported cut.
        if (n > 0 && folderLength + (size_t)separator + n < UCF_PRESET_PATH_CHARS) {
            swprintf(path, UCF_PRESET_PATH_CHARS, L"%.*ls%ls%.*ls", (int)folderLength, picked,
                     separator ? L"\\" : L"", (int)n, name);
            added += UcfPresetImportFile(ctx, path);
        }
        if (!end)
            break;
        name = end + 1;
    }
    return added;
}

// Shared by all contexts, unlike the picked path it belongs to, which is kept in each context's
// work area.
static int g_pickedNameOffset;

wchar_t *UcfPresetGetPickedPath(DriverContext *ctx)
{
    // The buffer stays the work area's own; the caller must not free it.
    return ctx && ctx->work ? ctx->work->pickedPath : NULL;
}

void UcfPresetSetPickedPath(DriverContext *ctx, const wchar_t *path)
{
    wchar_t *picked = UcfPresetGetPickedPath(ctx);
    if (!picked)
        return;
    // A list that would not fit is dropped whole rather than cut inside a name.
    if (!path || wcsnlen(path, UCF_PICKED_PATH_CHARS) >= UCF_PICKED_PATH_CHARS)
        picked[0] = 0;
    else
        wcscpy(picked, path);
}

void UcfPresetSetPickedNameOffset(int offset) { g_pickedNameOffset = offset; }
int UcfPresetGetPickedNameOffset(void) { return g_pickedNameOffset; }

// ---- device items around a restore of the defaults ---------------------------------------------

void UcfPresetFreeDeviceItems(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return;
    MemFree(ctx->work->savedDeviceItems);
    // Cleared so that a second call, or a restore without a new save, finds nothing left.
    ctx->work->savedDeviceItems = NULL;
}

int UcfPresetSaveDeviceItems(DriverContext *ctx)
{
    if (!ctx || !ctx->work || !ctx->items)
        return 0;
    // An earlier save that was never restored is released first, or its block would be lost.
    UcfPresetFreeDeviceItems(ctx);
    uint32_t count = ctx->items->count;
    // One pair of position and value for each item plus one spare: 3 items take 4 pairs. The
    // zeroed spare ends the list.
    int32_t *pairs = (int32_t *)MemAllocZero(((size_t)count + 1) * 2 * sizeof(int32_t));
    if (!pairs)
        return 0;
    uint32_t k = 0;
    // Starts at 1 because a pair at position 0 with value 0 would look like the end of the list.
    for (uint32_t pos = 1; pos < count; pos++) {
        ItemRecord *rec = &ctx->items->records[pos];
        if (!StgIsDeviceItem(rec) && !StgIsOptionalDeviceItem(ctx, rec))
            continue;
        pairs[2 * k] = (int32_t)pos;
        pairs[2 * k + 1] = (int32_t)(uint32_t)ItmGetRecordValue(ctx, rec);
        k++;
    }
    ctx->work->savedDeviceItems = pairs;
    return 1;
}

int UcfPresetRestoreDeviceItems(DriverContext *ctx)
{
    if (!ctx || !ctx->work || !ctx->work->savedDeviceItems || !ctx->items)
        return 0;
    const int32_t *pairs = ctx->work->savedDeviceItems;
    for (uint32_t k = 0; pairs[2 * k] != 0 || pairs[2 * k + 1] != 0; k++) {
        uint32_t pos = (uint32_t)pairs[2 * k];
        // The position is checked against the present table, which need not have the length it had
        // at the save.
        if (pos < ctx->items->count)
            ItmStoreValue(ctx, &ctx->items->records[pos], (ItmRaw)(uint32_t)pairs[2 * k + 1]);
    }
    // The saved values serve one restore only; the next one needs a new save.
    UcfPresetFreeDeviceItems(ctx);
    return 1;
}

// ---- what the printer lacks ---------------------------------------------------------------------

// Public fields that an item drives: when the item is dropped, the field takes its default too.
struct UcfPresetFollower {
    uint16_t item;
    uint16_t follower;
};
static const UcfPresetFollower kPresetFollowers[] = {{ITEM_ndmFuncSelectDuplex, ITEM_dmDuplex}};

// 1 when the expression reads installed options only (device items, at least one), so that its
// answer is the printer's and no setting of the user's can change it.
static int UcfPresetReadsDeviceOnly(DriverContext *ctx, const RuleCell *expression)
{
    if (!expression)
        return 0;
    int items = 0;
    for (int i = 0; i < RULE_CHAIN_LIMIT; i++) {
        const RuleCell *c = &expression[i];
        if (c->kind == RULE_CELL_OP && c->value == RULE_OP_END)
            return items > 0;
        if (c->kind != RULE_CELL_ITEM)
            continue;
        if (!StgIsDeviceItem(ItmFindRecord(ctx, c->value)))
            return 0;
        items++;
    }
    return 0;
}

int UcfPresetDropMissing(DriverContext *ctx)
{
    if (!ctx || !ctx->items)
        return 0;
    int dropped = 0;
    for (uint16_t i = 0; i < ctx->items->count; i++) {
        ItemRecord *rec = &ctx->items->records[i];
        uint16_t id = (uint16_t)rec->id;
        // Device items describe the printer itself, so they are the basis of the test and are
        // never reset by it.
        if (StgIsDeviceItem(rec))
            continue;
        const ItemNode *node = RuleFindNodeForItem(id, ctx);
        const RuleSet *rules = node ? (const RuleSet *)node->rules : NULL;
        const RuleCell *disabled = rules ? (const RuleCell *)(uintptr_t)rules->disabled : NULL;
        // The expression is evaluated only after it has proved to depend on the device alone. An
        // item disabled by another setting is left alone, since the user may change that setting
        // back.
        if (!disabled || !UcfPresetReadsDeviceOnly(ctx, disabled) || !RuleEvaluate(disabled, ctx))
            continue;
        // An item already at its default is neither reset nor counted, so the result tells how
        // many settings really changed.
        if (ItmGetValue(ctx, id) == (ItmRaw)(uint32_t)RuleGetDefaultValue(id, ctx))
            continue;
        ValResetItemToDefault(ctx, rec);
        // The follower is reset with its item so that the two do not contradict each other; it
        // does not add to the count.
        for (const UcfPresetFollower &f : kPresetFollowers)
            if (f.item == id)
                ValResetItemToDefault(ctx, ItmFindRecord(ctx, f.follower));
        dropped++;
    }
    return dropped;
}

// ---- events -------------------------------------------------------------------------------------

#define UCF_PRESET_LIST 2139

int UcfPresetOnEvent(DriverContext *ctx, int event, void *data, void *)
{
    if (event == UCF_EVENT_DESTROY) {
        // The saved device items live in the work area, so a save that was never restored is
        // released here.
        UcfPresetFreeDeviceItems(ctx);
        return 0;
    }
    if (event != UCF_EVENT_CONTROL_STATE || !data)
        return 0;
    UcfControlStateEvent *e = (UcfControlStateEvent *)data;
    ControlDescriptor *control = (ControlDescriptor *)e->control;
    PageDescriptor *page = (PageDescriptor *)e->page;
    if (!control || !page)
        return 0;
    uint16_t id = control->controlId;
    // Only these five controls depend on the selected preset or the count; for any other the event
    // goes unanswered.
    if (id != 2143 && id != 2144 && id != 2140 && id != 2142 && id != 2705)
        return 0;
    ControlDescriptor *list = NULL;
    for (uint16_t i = 0; page->controls && i < page->controlCount; i++)
        if (page->controls[i].controlId == UCF_PRESET_LIST)
            list = &page->controls[i];
    if (!list || !list->item)
        return 0;
    // The list's item holds the current preset's number: the selected row is that less 119.
    int32_t sel = (int32_t)ItmGetRecordValue(ctx, list->item) - UCF_PRESET_NO_BASE;
    int32_t count = PstGetPresetCount(ctx);
    int grey;
    switch (id) {
    // The limits follow the list functions: moving up needs entry 2 or later, moving down must
    // leave an entry below, and deletion spares entry 0. With 5 presets, 2143 is open for 2 to 4,
    // 2144 for 1 to 3 and 2140 for 1 to 4. Control 2142 looks at the count alone: 15 leaves it
    // open, 16 greys it.
    case 2143: grey = !(sel >= 2 && sel < count); break;
    case 2144: grey = !(sel >= 1 && sel < count - 1); break;
    case 2140: grey = !(sel >= 1 && sel < count); break;
    case 2142: grey = count > 15; break;
    default: grey = sel < 0; break;
    }
    // The old grey bits are cleared first, so a control that was greyed becomes usable again once
    // its condition holds.
    control->state &= (uint16_t)~UCF_STATE_GREY_MASK;
    if (grey)
        control->state |= UCF_STATE_GREYED;
    e->answer = 1;
    return 1;
}
