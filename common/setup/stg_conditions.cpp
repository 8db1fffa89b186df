// Which installable settings files fit this printer: condition sections evaluated against the
// model's rules, the "disable" section, the tint-block rule; and adding installed presets and
// quality sets to the printer's lists.
#include "stg.h"
#include "pst.h"
#include "sys.h"
#include "sys_upper.h"
#include "ctx_types.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "path.h"
#include "res.h"
#include "rule.h"
#include <stdio.h>
#include <string.h>
#include <wchar.h>

// Decides whether a settings file suits this printer and enters accepted files in the printer's
// lists. StgCheckConditions reads the lines of a file's "condition" section, StgEvalLine works
// through one line and StgParseConditionTerm cuts off one term at a time. StgAppendInstalledPreset
// puts this together with the "disable" and tint-block checks before it hands a preset on, whereas
// quality sets are appended without these checks.
#define STG_LINE_CHARS 261
#define STG_TERM_CHARS 261

// Returns the number of characters used, including blanks, "!" and one operator, so the caller can
// go on behind them. "!A4 & B5" gives the term "A4", both flags set and 5. andFlag describes the
// operator after the term, not before it.
int StgParseConditionTerm(const char *text, char *term, int *notFlag, int *andFlag)
{
    if (term)
        term[0] = 0;
    if (notFlag)
        *notFlag = 0;
    if (andFlag)
        *andFlag = 0;
    if (!text || !term)
        return 0;
    const char *p = text;
    while (*p == ' ' || *p == '\t')
        p++;
    if (*p == '!') {
        if (notFlag)
            *notFlag = 1;
        p++;
    }
    size_t n = 0;
    while (*p && *p != ' ' && *p != '\t' && *p != '|' && *p != '&') {
        // A longer name is cut to 260 characters but still skipped as a whole, so its rest is not
        // taken for another term.
        if (n < STG_TERM_CHARS - 1)
            term[n++] = *p;
        p++;
    }
    term[n] = 0;
    while (*p == ' ' || *p == '\t')
        p++;
    if (*p == '|' || *p == '&') {
        if (andFlag)
            *andFlag = *p == '&';
        p++;
    }
    return (int)(p - text);
}

// A term is true when the option is disabled under the current settings; an unknown name is
// false with or without "!".
static int StgTermValue(DriverContext *ctx, const ItemNode *node, uint16_t keyword, const char *term, int notFlag)
{
    const OptionNameEntry *option = ItmFindOptionEntryByName(term);
    if (!option || option->keywordId != keyword)
        return 0;
    int disabled = RuleEvalDisabled(ctx, node, option->optionId) ? 1 : 0;
    return notFlag ? !disabled : disabled;
}

// Works from left to right without precedence. A false term before "&" makes the whole line false,
// so in "A & B | C" a false A decides alone. A true term before "|" skips the next term: in "A | B
// & C" with A true, B is not evaluated and C decides.
static int StgEvalLine(DriverContext *ctx, const ItemNode *node, uint16_t keyword, const char *line, int result)
{
    int e = 1;
    const char *p = line;
    char term[STG_TERM_CHARS];
    for (;;) {
        int notFlag = 0, andFlag = 0;
        int used = StgParseConditionTerm(p, term, &notFlag, &andFlag);
        if (!term[0])
            break;
        p += used;
        if (result == 1 && e == 0) {
            e = andFlag;
            continue;
        }
        e = andFlag;
        result = StgTermValue(ctx, node, keyword, term, notFlag);
        if (result == 0 && andFlag)
            return 0;
        if (used == 0)
            break;
    }
    return result;
}

// A group is satisfied by one true line, and all groups 0 to 9 must be satisfied. If 0_0 is false,
// 0_1 true and 1_0 false with no 1_1, the answer is 0. A missing line ends its group, and a group
// without lines counts as satisfied.
int StgCheckConditions(const wchar_t *file, DriverContext *ctx)
{
    if (!file || !ctx)
        return 1;
    const ItemNameEntry *entry = ItmFindNameEntry("NPD_ConditionOption");
    const ItemNode *node = entry ? RuleFindNodeByKeyword(entry->keywordId, ctx) : NULL;
    // Without the keyword or its node in the model's rules nothing can be evaluated, and the file
    // is accepted.
    if (!entry || !node)
        return 1;
    int result = 1;
    for (int g = 0; g <= 9 && result == 1; g++) {
        for (int d = 0; d <= 9; d++) {
            wchar_t key[32], line[STG_LINE_CHARS] = {};
            swprintf(key, 32, L"ConditionOption%d_%d", g, d);
            if (!IniReadString(L"condition", key, L"", line, STG_LINE_CHARS - 1, file) || !line[0])
                break;
            char line8[STG_LINE_CHARS * 2] = {};
            ResWideToAnsi(line8, line, (int)sizeof line8);
            result = StgEvalLine(ctx, node, entry->keywordId, line8, 1);
            if (result == 1)
                break;
        }
    }
    return result;
}

int StgIsFileEnabled(const wchar_t *file, DriverContext *ctx)
{
    if (!file || !ctx)
        return 1;
    // A driver that the section does not mention reads as 0, which means enabled.
    return IniReadInt(L"disable", SysGetDriverName(ctx), 0, file) == 0;
}

// While the tint-block option is 0, any file passes. Otherwise only .nsr and .nsd files do, and
// only if their watermark item is 0 or missing; the two kinds keep it in different sections.
int StgTintBlockAllows(const wchar_t *file, DriverContext *ctx)
{
    if (!ctx || ItmGetRaw(ctx, ITEM_ndmFunc2SelectTintBlockUI) == 0)
        return 1;
    if (!file)
        return 0;
    uint32_t length = 0;
    const wchar_t *ext = PathFindExtension(file, &length);
    const wchar_t *section;
    if (length && _wcsicmp(ext, L".nsr") == 0)
        section = IniGetPrinterSection(ctx);
    else if (length && _wcsicmp(ext, L".nsd") == 0)
        section = IniGetLangSection(ctx);
    else
        return 0;
    const wchar_t *key = ItmGetName(ctx, ITEM_ndmFuncSelectWaterMark);
    return key && IniReadInt(section, key, 0, file) == 0;
}

int StgAcceptTargetFile(const wchar_t *, DriverContext *)
{
    return 1;
}

int StgAppendInstalledPreset(const wchar_t *, const wchar_t *file, const wchar_t *name, const wchar_t *comment,
                             uint32_t flags, DriverContext *ctx)
{
    if (!ctx || !file)
        return 1;
    // The checks are made only when flag 0x40 is set. A rejected file also answers 1, so the
    // caller cannot tell it from an added one.
    if ((flags & 0x40) &&
        (!StgIsFileEnabled(file, ctx) || !StgCheckConditions(file, ctx) || !StgTintBlockAllows(file, ctx)))
        return 1;
    const wchar_t *title = name && name[0] ? name : L"NoName";
    const wchar_t *text = name && name[0] && comment ? comment : (comment ? comment : L"");
    (void)SYS_UPCALL(ucfPresetAppend, 0, ctx, file, title, text);
    return 1;
}

// n counts from 0. The buffer needs room for "Name" behind the key when kind is 1; other kinds
// give the key of the file path.
wchar_t *StgQualityListKey(wchar_t *buffer, int n, int kind)
{
    PstQualityKeyName(buffer, n);
    if (buffer && kind == 1)
        wcscat(buffer, L"Name");
    return buffer;
}

int StgAppendQualityEntry(DriverContext *ctx, const wchar_t *file, const wchar_t *name)
{
    if (!ctx || !ctx->work || !file)
        return 0;
    const wchar_t *ini = PathGetPrinterIni(ctx);
    const wchar_t *section = IniGetPrinterSection(ctx);
    int n = PstGetQualityCount(ctx);
    if (n >= PST_LIST_MAX)
        return 0; // a full list takes nothing more
    wchar_t key[PST_KEY_CHARS + 8], count[16];
    IniWriteString(section, StgQualityListKey(key, n, 0), file, ini);
    IniWriteString(section, StgQualityListKey(key, n, 1), name ? name : L"", ini);
    // The count is raised last, after both keys exist. With 3 sets the new one gets index 3 and
    // the count becomes 4.
    swprintf(count, 16, L"%d", n + 1);
    IniWriteString(section, L"QualityCount", count, ini);
    return 1;
}

// Answers 1 even when the list was full and nothing was added.
int StgAppendInstalledQuality(const wchar_t *, const wchar_t *file, const wchar_t *name, uint32_t, DriverContext *ctx)
{
    StgAppendQualityEntry(ctx, file, name && name[0] ? name : L"NoName");
    return 1;
}

int StgResetQualityCount(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return 0;
    // Only the count is reset; the old entry keys stay in the INI until later additions overwrite
    // them.
    return IniWriteString(IniGetPrinterSection(ctx), L"QualityCount", L"0", PathGetPrinterIni(ctx));
}

// The result is the text in buffer, empty when there is no file or section; the return value is 0
// in every case.
int StgReadQualityName(const wchar_t *file, const wchar_t *section, wchar_t *buffer)
{
    if (buffer) {
        buffer[0] = 0;
        if (file && section)
            IniReadString(section, L"qualityname", L"", buffer, 260, file);
    }
    return 0;
}
