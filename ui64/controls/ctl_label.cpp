// Labels: the item's value in the format string of its last allowed option.
#include "ctl_button.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "mem.h"
#include "res.h"
#include "rule.h"
#include <stdio.h>
#include <string.h>

#define CTL_TEXT_CHARS 1025

// One conversion at p (after its '%'): flags, width, precision, an l or h length and an integer
// conversion; its length, or 0 when it is anything else.
static size_t CtlIntegerSpec(const wchar_t *p)
{
    const wchar_t *q = p;
    while (*q && wcschr(L"-+ #0", *q))
        q++;
    while (*q >= L'0' && *q <= L'9')
        q++;
    if (*q == L'.')
        for (q++; *q >= L'0' && *q <= L'9'; q++) {
        }
    if (*q == L'l' || *q == L'h')
        q++;
    return *q && wcschr(L"diuxXo", *q) ? (size_t)(q - p) + 1 : 0;
}

void CtlFormatLabel(const wchar_t *format, int32_t value, wchar_t *out, size_t size)
{
    if (!out || size == 0)
        return;
    out[0] = 0;
    if (!format)
        return;
    // The format comes from a resource DLL: it is used as a format only when it asks for exactly
    // the one integer the label passes, so no other conversion ever reads an argument.
    int integers = 0, others = 0;
    for (const wchar_t *p = format; (p = wcschr(p, L'%')) != nullptr;) {
        if (p[1] == L'%') {
            p += 2;
            continue;
        }
        size_t n = CtlIntegerSpec(p + 1);
        if (n) {
            integers++;
            p += 1 + n;
        } else {
            others++;
            p++;
        }
    }
    if (integers == 1 && others == 0) {
        // The conversion reads an int whatever its length letter says (h and l agree with it here).
        _snwprintf(out, size, format, (int)value);
        out[size - 1] = 0;
        return;
    }
    wcsncpy(out, format, size - 1);
    out[size - 1] = 0;
}

int CtlIsOptionAllowed(DriverContext *ctx, const ItemNode *node, void *optionRules, uint16_t value)
{
    return !optionRules || !RuleIsDisabled(node, value, ctx);
}

LRESULT CtlLabelOnUpdate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    (void)page;
    if (!control || !control->node || !control->window)
        return 0;
    wchar_t *text = (wchar_t *)MemAllocZero(CTL_TEXT_CHARS * sizeof(wchar_t));
    wchar_t *format = (wchar_t *)MemAllocZero(CTL_TEXT_CHARS * sizeof(wchar_t));
    if (text && format) {
        int32_t value = control->item ? (int32_t)(uint32_t)ItmGetRecordValue(ctx, control->item) : 0;
        const ItemNode *node = control->node;
        int guard = 0;
        for (const OptionRecord *option = (const OptionRecord *)node->values;
             option && guard < RULE_CHAIN_LIMIT; option = RuleGetNodeOptions(node, option), guard++) {
            void *rules = nullptr;
            int32_t v = RuleGetNodeValue(node, option, &rules);
            if (v == 0)
                break;
            if (!CtlIsOptionAllowed(ctx, node, rules, (uint16_t)v))
                continue;
            ResLoadString(ctx, (uint32_t)(uint16_t)v, format, CTL_TEXT_CHARS, 1);
            if (!format[0])
                continue;
            CtlFormatLabel(format, value, text, CTL_TEXT_CHARS);
            SetWindowTextW(control->window, text);
        }
    }
    MemFree(text);
    MemFree(format);
    return 0;
}
