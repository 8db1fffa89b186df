// The public DEVMODEW fields: profile defaults and their validation against the model.
#include "dm_public.h"
#include "itm_events.h"
#include "dm.h"
#include "ctx_types.h"
#include "itm_ids.h"
#include "itm_tables.h"
#include "rule.h"
#include "val.h"
#include <string.h>
#include <wchar.h>

// Profile slots of the public defaults.
enum {
    // Indexes into the model's slot array. DmDefaultPublicFields uses the same numbers 11 to 28 as
    // literals, so a renumbering has to change both places.
    DMP_ORIENTATION = 11, DMP_PAPER = 12, DMP_LENGTH = 13, DMP_WIDTH = 14, DMP_SCALE = 15,
    DMP_COPIES = 16, DMP_SOURCE = 17, DMP_QUALITY = 18, DMP_COLOR = 19, DMP_DUPLEX = 20,
    DMP_YRES = 21, DMP_TTOPTION = 22, DMP_COLLATE = 23, DMP_FORM = 24, DMP_ICM_METHOD = 25,
    DMP_ICM_INTENT = 26, DMP_MEDIA = 27, DMP_DITHER = 28
};

// Without a context or a model the template context's model answers. The slot number is not
// range-checked, and the result is pointer-sized because some slots, such as DMP_FORM, hold a
// string pointer.
intptr_t DmProfileValue(DriverContext *ctx, int slot)
{
    const ModelInfo *m = ctx && ctx->model ? ctx->model : ItmGetTemplateContext()->model;
    return m->slot[slot];
}

// Cuts the slot to 32 bits, so it suits numbers only; DMP_FORM must go through DmProfileValue.
static int32_t Def(DriverContext *ctx, int slot) { return (int32_t)DmProfileValue(ctx, slot); }

static uint16_t NodeType(uint16_t item, DriverContext *ctx)
{
    return RuleGetItemType(item, ctx);
}

static int HasNode(uint16_t item, DriverContext *ctx)
{
    return RuleFindNodeForItem(item, ctx) != nullptr;
}

// An item without a Numeric node counts as out of range, which sends the validator to the profile
// default.
int DmInModelRange(uint16_t item, int32_t value, DriverContext *ctx)
{
    ItemNode *n = RuleFindNodeForItem(item, ctx);
    if (!n || (n->type & ~MDL_TYPE_FLAGS) != MDL_TYPE_NUMERIC)
        return 0;
    return ValIsInNumericRange((const NumericRange *)n->values, value);
}

int DmModelRange(uint16_t item, DriverContext *ctx, int32_t *lo, int32_t *hi)
{
    // On a 0 return the bounds are left untouched; DmWithin depends on this to keep the limits it
    // was called with.
    ItemNode *n = RuleFindNodeForItem(item, ctx);
    if (!n || (n->type & ~MDL_TYPE_FLAGS) != MDL_TYPE_NUMERIC || !n->values)
        return 0;
    const NumericRange *r = (const NumericRange *)n->values;
    *lo = r->minimum;
    *hi = r->maximum;
    return 1;
}

void DmSetFormName(DEVMODEW *dm, const wchar_t *name)
{
    // Clearing all 32 characters removes the tail of a longer old name and supplies the
    // terminator. It happens before name is read, so name must not point into this same field.
    memset(dm->dmFormName, 0, sizeof dm->dmFormName);
    if (!name)
        return;
    size_t n = wcsnlen(name, CCHFORMNAME - 1);
    memcpy(dm->dmFormName, name, n * sizeof(wchar_t));
}

static void Bit(DEVMODEW *dm, DWORD bit, int on)
{
    if (on)
        dm->dmFields |= bit;
    else
        dm->dmFields &= ~bit;
}

void DmSetPaperFormName(DEVMODEW *dm, const wchar_t *name, DriverContext *ctx)
{
    if (!dm || !name || !name[0])
        return;
    DmSetFormName(dm, name);
    // DM_FORMNAME as the validator keeps it: set for a form name the model describes.
    Bit(dm, DM_FORMNAME, HasNode(ITEM_dmFormName, ctx));
}

void DmSetDeviceName(DEVMODEW *dm, const wchar_t *printerName)
{
    if (!dm || !printerName)
        return;
    // With the field zeroed and at most 31 characters copied, the last one remains the terminator.
    memset(dm->dmDeviceName, 0, sizeof dm->dmDeviceName);
    wcsncpy(dm->dmDeviceName, printerName, CCHDEVICENAME - 1);
}

// Works on the context's current block. Field by field, a value that fits the item's node type and
// range stays, and another is replaced by the profile default. Later fields lean on earlier ones,
// so the order counts.
void DmValidatePublicFields(int mode, DriverContext *ctx)
{
    (void)mode;
    DEVMODEW *dm = (DEVMODEW *)DmGetCurrent(ctx);
    if (!dm)
        return;
    // The block's own shape is fixed whatever the model says of it.
    if (!HasNode(ITEM_dmSpecVersion, ctx))
        dm->dmSpecVersion = (WORD)Def(ctx, MI_SPEC_VERSION);
    if (!HasNode(ITEM_dmDriverVersion, ctx))
        dm->dmDriverVersion = (WORD)Def(ctx, MI_DRIVER_VERSION);
    dm->dmSize = DM_PUBLIC_SIZE;
    dm->dmDriverExtra = DM_PRIVATE_SIZE;
    // Has to come before the bit changes below, which edit this word; assigned later, it would
    // wipe them out.
    if (!HasNode(ITEM_dmFields, ctx))
        dm->dmFields = (DWORD)Def(ctx, MI_DEFAULT_FIELDS);

    int32_t v = dm->dmOrientation;
    if (!(NodeType(ITEM_dmOrientation, ctx) == MDL_TYPE_PICKONE && (v == 1 || v == 2)))
        dm->dmOrientation = (short)Def(ctx, DMP_ORIENTATION);
    Bit(dm, DM_ORIENTATION, 1);

    v = dm->dmPaperSize;
    // Accepts the predefined Windows codes 1 to 118 and driver-defined ones from 256, so 200 falls
    // back to the default. Whether the model really has the paper is not tested here.
    if (!(NodeType(ITEM_dmPaperSize, ctx) == MDL_TYPE_PICKPAGE && ((v >= 1 && v <= 118) || v >= 256)))
        dm->dmPaperSize = (short)Def(ctx, DMP_PAPER);
    Bit(dm, DM_PAPERSIZE, 1);

    int numericLength = NodeType(ITEM_dmPaperLength, ctx) == MDL_TYPE_NUMERIC;
    int numericWidth = NodeType(ITEM_dmPaperWidth, ctx) == MDL_TYPE_NUMERIC;
    // A length is named only together with a positive width, and the width below follows the same
    // rule, because one dimension alone describes no paper.
    if (numericLength && dm->dmPaperLength > 0)
        Bit(dm, DM_PAPERLENGTH, dm->dmPaperWidth > 0);
    else if (!(numericLength && dm->dmPaperLength == 0)) {
        dm->dmPaperLength = (short)Def(ctx, DMP_LENGTH);
        Bit(dm, DM_PAPERLENGTH, 0);
    }
    if (numericWidth && dm->dmPaperWidth > 0)
        Bit(dm, DM_PAPERWIDTH, dm->dmPaperLength > 0);
    else if (!(numericWidth && dm->dmPaperWidth == 0)) {
        dm->dmPaperWidth = (short)Def(ctx, DMP_WIDTH);
        Bit(dm, DM_PAPERWIDTH, 0);
    }

    uint16_t t = NodeType(ITEM_dmScale, ctx);
    v = dm->dmScale;
    // A pick list needs just a positive value, a numeric item one inside the model's range. The
    // DM_SCALE bit is left as it was.
    if (!((t == MDL_TYPE_PICKONE && v > 0) || (t == MDL_TYPE_NUMERIC && DmInModelRange(ITEM_dmScale, v, ctx))))
        dm->dmScale = (short)Def(ctx, DMP_SCALE);

    v = dm->dmCopies;
    // The extra test for a positive count covers a model range that starts at 0 or below.
    if (!(DmInModelRange(ITEM_dmCopies, v, ctx) && v > 0))
        dm->dmCopies = (short)Def(ctx, DMP_COPIES);
    Bit(dm, DM_COPIES, 1);

    v = dm->dmDefaultSource;
    if (!(NodeType(ITEM_dmDefaultSource, ctx) == MDL_TYPE_PICKSLOT && ((v >= 1 && v <= 15) || v >= 256)))
        dm->dmDefaultSource = (short)Def(ctx, DMP_SOURCE);
    Bit(dm, DM_DEFAULTSOURCE, 1);

    t = NodeType(ITEM_dmPrintQuality, ctx);
    v = dm->dmPrintQuality;
    // Symbolic qualities are kept as they are; DmResolveQuality turns them into a dpi during a
    // merge.
    if (!((t == MDL_TYPE_PICKONE && v > 0) ||
          (t == MDL_TYPE_NUMERIC && DmInModelRange(ITEM_dmPrintQuality, v, ctx)) || ValIsSymbolicQuality(v)))
        dm->dmPrintQuality = (short)Def(ctx, DMP_QUALITY);
    Bit(dm, DM_PRINTQUALITY, 1);

    if (NodeType(ITEM_dmColor, ctx) == MDL_TYPE_PICKONE && dm->dmColor > 0)
        Bit(dm, DM_COLOR, 1);
    else
        dm->dmColor = (short)Def(ctx, DMP_COLOR);

    t = NodeType(ITEM_dmDuplex, ctx);
    if (!((t == MDL_TYPE_PICKONE || t == MDL_TYPE_BOOLEAN) && dm->dmDuplex > 0))
        dm->dmDuplex = (short)Def(ctx, DMP_DUPLEX);
    Bit(dm, DM_DUPLEX, 1);

    t = NodeType(ITEM_dmYResolution, ctx);
    v = dm->dmYResolution;
    // Must follow the print quality step: a y resolution that is refused takes over the
    // dmPrintQuality just settled, so a quality of 600 gives 600 here too.
    if ((t == MDL_TYPE_PICKONE && v > 0) ||
        (t == MDL_TYPE_NUMERIC && DmInModelRange(ITEM_dmYResolution, v, ctx)))
        Bit(dm, DM_YRESOLUTION, 1);
    else
        dm->dmYResolution = HasNode(ITEM_dmPrintQuality, ctx) ? dm->dmPrintQuality : (short)Def(ctx, DMP_YRES);

    if (!(NodeType(ITEM_dmTTOption, ctx) == MDL_TYPE_PICKONE && dm->dmTTOption > 0))
        dm->dmTTOption = (short)Def(ctx, DMP_TTOPTION);
    Bit(dm, DM_TTOPTION, 1);

    // Without sorting, collation is off and unnamed. With it, a value the device mode already
    // names is kept, and an unnamed one is taken from the sort item.
    if (!ItmIsSortAvailable(ctx)) {
        Bit(dm, DM_COLLATE, 0);
        dm->dmCollate = 0;
    } else if (!(dm->dmFields & DM_COLLATE)) {
        dm->dmCollate = ItmGetRaw(ctx, ITEM_ndmFuncSelectSort) ? 1 : 0;
        Bit(dm, DM_COLLATE, 1);
    }

    // Terminated before the text is used, since the block may hold 32 characters without a zero.
    dm->dmFormName[CCHFORMNAME - 1] = 0;
    if (HasNode(ITEM_dmFormName, ctx) && dm->dmFormName[0]) {
        Bit(dm, DM_FORMNAME, 1);
    } else {
        // The profile's form name is filled in without its bit, so it does not count as a name the
        // device mode asked for; a profile without one leaves the text as it is.
        Bit(dm, DM_FORMNAME, 0);
        const wchar_t *form = (const wchar_t *)DmProfileValue(ctx, DMP_FORM);
        if (form)
            DmSetFormName(dm, form);
    }

    // The media type has no bit in this table, so its DM_MEDIATYPE bit stays as it was whatever
    // happens to the value.
    struct { uint16_t item; DWORD *field; DWORD bit; int slot; } icm[] = {
        {ITEM_dmICMMethod, &dm->dmICMMethod, DM_ICMMETHOD, DMP_ICM_METHOD},
        {ITEM_dmICMIntent, &dm->dmICMIntent, DM_ICMINTENT, DMP_ICM_INTENT},
        {ITEM_dmMediaType, &dm->dmMediaType, 0, DMP_MEDIA},
        {ITEM_dmDitherType, &dm->dmDitherType, DM_DITHERTYPE, DMP_DITHER},
    };
    for (auto &f : icm) {
        // Zero counts as not set and gets the profile default, with the dmFields bit left alone.
        if (NodeType(f.item, ctx) == MDL_TYPE_PICKONE && *f.field != 0) {
            if (f.bit)
                Bit(dm, f.bit, 1);
        } else {
            *f.field = (DWORD)Def(ctx, f.slot);
        }
    }
}

