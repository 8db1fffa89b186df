// Forms of the spooler matched against a job's device mode.
#include "form_match.h"
#include "dm_public.h"
#include "itm_ids.h"
#include "mdl_image.h"
#include "mem.h"
#include "rule.h"
#include "sys.h"
#include <string.h>
#include <wchar.h>

// Ties a device mode to one form of the spooler, then compares that form with the model's paper
// sizes. The form is looked for by size, else by paper number, else by name, and a match rewrites
// the device mode's size, number and name from the form. The job check runs this on a copy of the
// device mode and answers 1 whatever comes out.
#define FORM_SIZE_TOLERANCE 1000 // thousandths of a millimetre

// The name is copied and pName is pointed at the copy, because the enumerated list is freed while
// the match is still in use. Copying a MatchedForm by value would leave pName pointing into the
// old one.
static void FormTake(MatchedForm *matched, const FORM_INFO_1W *form)
{
    memset(matched, 0, sizeof *matched);
    matched->info = *form;
    if (form->pName) {
        wcsncpy(matched->name, form->pName, FORM_NAME_CHARS - 1);
        matched->name[FORM_NAME_CHARS - 1] = 0;
    }
    matched->info.pName = matched->name;
}

int FormFindForDevmode(HANDLE printer, DEVMODEW *dm, MatchedForm *matched)
{
    DWORD count = 0;
    FORM_INFO_1W *forms = SysEnumForms(printer, &count);
    if (!forms)
        return FORM_MATCH_NONE;
    int answer = FormMatchInList(forms, count, dm, matched);
    MemFree(forms);
    return answer;
}

int FormMatchInList(const FORM_INFO_1W *forms, DWORD count, DEVMODEW *dm, MatchedForm *matched)
{
    if (!forms || !dm || !matched)
        return FORM_MATCH_NONE;
    int found = -1;
    // A size counts only when both fields are flagged and positive; it then wins over a paper
    // number or name that is also set.
    if ((dm->dmFields & DM_PAPERLENGTH) && (dm->dmFields & DM_PAPERWIDTH) && dm->dmPaperLength > 0
        && dm->dmPaperWidth > 0) {
        // The device mode holds tenths of a millimetre and the forms thousandths: a width of 2100
        // becomes 210000 and accepts forms from 209000 to 211000. The first form within tolerance
        // in both directions is taken, not the nearest.
        LONG cx = dm->dmPaperWidth * 100, cy = dm->dmPaperLength * 100;
        for (DWORD i = 0; i < count && found < 0; i++)
            if (labs(forms[i].Size.cx - cx) <= FORM_SIZE_TOLERANCE
                && labs(forms[i].Size.cy - cy) <= FORM_SIZE_TOLERANCE)
                found = (int)i;
        // With no form near the size, a nameless one is built whose imageable area is the whole
        // sheet, and the device mode stays unchanged.
        if (found < 0) {
            memset(matched, 0, sizeof *matched);
            matched->info.Flags = FORM_USER;
            matched->info.pName = matched->name;
            matched->info.Size.cx = cx;
            matched->info.Size.cy = cy;
            matched->info.ImageableArea.right = cx;
            matched->info.ImageableArea.bottom = cy;
            return FORM_MATCH_CUSTOM;
        }
    } else if (dm->dmFields & DM_PAPERSIZE) {
        // The paper number is a position in the spooler's list counted from 1, so 9 picks
        // forms[8]; a number beyond the list matches nothing.
        if (dm->dmPaperSize > 0 && (DWORD)dm->dmPaperSize <= count)
            found = dm->dmPaperSize - 1;
    } else if (dm->dmFields & DM_FORMNAME) {
        for (DWORD i = 0; i < count && found < 0; i++)
            if (forms[i].pName && wcsncmp(forms[i].pName, dm->dmFormName, CCHFORMNAME) == 0)
                found = (int)i;
    }
    int answer = FORM_MATCH_NONE;
    if (found >= 0) {
        const FORM_INFO_1W *f = &forms[found];
        FormTake(matched, f);
        dm->dmPaperWidth = (short)(f->Size.cx / 100);
        dm->dmPaperLength = (short)(f->Size.cy / 100);
        dm->dmPaperSize = (short)(found + 1);
        dm->dmFields |= DM_FORMNAME;
        // A form name longer than the field is cut, always terminated.
        DmSetFormName(dm, f->pName ? f->pName : L"");
        answer = FORM_MATCH_FOUND;
    }
    return answer;
}

const FORM_INFO_1W *FormFindModelForm(DriverContext *) { return NULL; }

int FormFitsModelPaper(const MatchedForm *matched, int strict, DriverContext *ctx)
{
    // The model form is null here, so any form without FORM_BUILTIN passes at once. That includes
    // the custom form, whose FORM_USER flag is zero.
    if (!FormFindModelForm(ctx) && !(matched->info.Flags & FORM_BUILTIN))
        return 1;
    if (strict && (matched->info.Flags & FORM_PRINTER))
        return 0;
    const ItemNode *node = RuleFindNodeForItem(ITEM_dmPaperSize, ctx);
    // The options are read as page records below, which holds only for this node type; the flag
    // bits are masked off before the comparison.
    if (!node || !node->itemId || (node->type & ~MDL_TYPE_FLAGS) != MDL_TYPE_PICKPAGE)
        return 0;
    int32_t options = RuleGetOptionCount(ITEM_dmPaperSize, ctx);
    const OptionRecord *o = (const OptionRecord *)RuleGetOptionList(ITEM_dmPaperSize, ctx, NULL);
    if (options <= 0 || !o)
        return 0;
    int candidate = 0;
    LONG best = 0;
    for (int32_t i = 0; o && i < options; i++, o = o->next) {
        const PageOptionRecord *page = (const PageOptionRecord *)o;
        // Positive differences mean that the model's page is larger than the form. For a form of
        // 210000 by 297000, a page of 2970 by 4200 gives 87000 and 123000 and is a candidate,
        // while 2159 by 2794 is too short.
        LONG dw = page->width * 100 - matched->info.Size.cx;
        LONG dl = page->length * 100 - matched->info.Size.cy;
        if (labs(dw) <= 1 && labs(dl) <= 1)
            return 1;
        if (dw >= 0 && dl >= 0 && (!candidate || dw + dl < best)) {
            candidate = 1;
            best = dw + dl;
        }
    }
    return candidate;
}

// What the check computes; no message names a refusal, so every job prints.
int FormCheckDevmode(HANDLE printer, DEVMODEW *merged, DriverContext *ctx)
{
    // The form is matched on a copy of the public part: the context's settings stay as merged.
    DEVMODEW copy = *merged;
    DEVMODEW *settings = &copy;
    MatchedForm matched;
    int k = FormFindForDevmode(printer, settings, &matched);
    if (k == FORM_MATCH_CUSTOM) {
        FormFitsModelPaper(&matched, 0, ctx);
    } else if (k == FORM_MATCH_FOUND) {
        // The source is read only when its field bit is set; otherwise 0 stands for no manual
        // feed.
        short source = (settings->dmFields & DM_DEFAULTSOURCE) ? settings->dmDefaultSource : 0;
        if (source == DMBIN_MANUAL || source == DMBIN_ENVMANUAL)
            FormFitsModelPaper(&matched, 1, ctx);
        else
            FormFindModelForm(ctx);
    }
    return 1;
}

int FormCheckExtra(DEVQUERYPRINT_INFO *, DEVMODEW *, DriverContext *) { return 1; }
