// Merging incoming device modes, the public fields, and conversions between shapes and versions.
#include "devmode_fixture.h"
#include "dm_convert.h"
#include "dm_defaults.h"
#include "dm_merge.h"
#include "dm_public.h"
#include "rule.h"
#include "unit.h"
#include "val.h"
#include <string.h>

namespace {

// The version lies at byte 357, an odd offset inside the private part, so both helpers go through
// memcpy; a cast to a uint32_t pointer would be a misaligned access.
static void PutVersion(BYTE *dm, uint32_t v) { memcpy(dm + 357, &v, 4); }
static uint32_t GetVersion(const BYTE *dm) { uint32_t v; memcpy(&v, dm + 357, 4); return v; }

TEST_F(DevmodeTest, MergeWithoutInBufferChangesNothing)
{
    DevmodeCopy before(ctx);
    DevmodeCopy in(ctx);
    // Gives the input a difference from the context, so a merge that read it despite the missing
    // DM_MERGE_IN_BUFFER flag could show up in the comparison.
    in.dm()->dmCopies = 5;
    EXPECT_EQ(DmMerge(ctx, in.dm(), DM_MERGE_OUT_BUFFER), 1);
    EXPECT_EQ(memcmp(before.bytes, ctx->settings, 1236), 0);
}

// Each row pairs two captureless lambdas: one edits a copy of the defaults, the other inspects the
// context after the merge. The setters assign dmFields instead of adding to it, so a row offers
// the merge a single public field.
TEST_F(DevmodeTest, PublicFieldsAreMergedByTheirBitsAndFallBackWhenIllegal)
{
    struct Case {
        const char *what;
        void (*set)(DEVMODEW *);
        void (*check)(const DEVMODEW *);
    } cases[] = {
        {"scale out of range", [](DEVMODEW *d) { d->dmFields = DM_SCALE; d->dmScale = 5000; },
         [](const DEVMODEW *d) { EXPECT_EQ(d->dmScale, 100); EXPECT_FALSE(d->dmFields & DM_SCALE); }},
        {"scale kept", [](DEVMODEW *d) { d->dmFields = DM_SCALE; d->dmScale = 250; },
         [](const DEVMODEW *d) { EXPECT_EQ(d->dmScale, 250); EXPECT_FALSE(d->dmFields & DM_SCALE); }},
        {"copies 0", [](DEVMODEW *d) { d->dmFields = DM_COPIES; d->dmCopies = 0; },
         [](const DEVMODEW *d) { EXPECT_EQ(d->dmCopies, 1); EXPECT_TRUE(d->dmFields & DM_COPIES); }},
        {"copies 12", [](DEVMODEW *d) { d->dmFields = DM_COPIES; d->dmCopies = 12; },
         [](const DEVMODEW *d) { EXPECT_EQ(d->dmCopies, 12); }},
        {"tt option 9", [](DEVMODEW *d) { d->dmFields = DM_TTOPTION; d->dmTTOption = 9; },
         [](const DEVMODEW *d) { EXPECT_EQ(d->dmTTOption, 3); EXPECT_FALSE(d->dmFields & DM_TTOPTION); }},
        {"orientation 7", [](DEVMODEW *d) { d->dmFields = DM_ORIENTATION; d->dmOrientation = 7; },
         [](const DEVMODEW *d) { EXPECT_EQ(d->dmOrientation, 1); }},
        {"landscape", [](DEVMODEW *d) { d->dmFields = DM_ORIENTATION; d->dmOrientation = 2; },
         [](const DEVMODEW *d) { EXPECT_EQ(d->dmOrientation, 2); }},
        {"paper A3", [](DEVMODEW *d) { d->dmFields = DM_PAPERSIZE; d->dmPaperSize = 8; },
         [](const DEVMODEW *d) {
             EXPECT_EQ(d->dmPaperSize, 8);
             EXPECT_TRUE(d->dmFields & DM_PAPERSIZE);
             // Sizes are in tenths of a millimetre, so this is 420 by 297 mm. They follow from the
             // paper code although the document set neither size bit; the landscape A4 row below
             // gets its pair swapped, 2100 by 2970.
             EXPECT_EQ(d->dmPaperLength, 4200);       // the model's size of A3
             EXPECT_EQ(d->dmPaperWidth, 2970);
         }},
        {"landscape A4", [](DEVMODEW *d) { d->dmFields = DM_ORIENTATION; d->dmOrientation = 2; },
         [](const DEVMODEW *d) { EXPECT_EQ(d->dmPaperLength, 2100); EXPECT_EQ(d->dmPaperWidth, 2970); }},
        {"paper unknown", [](DEVMODEW *d) { d->dmFields = DM_PAPERSIZE; d->dmPaperSize = 117; },
         [](const DEVMODEW *d) { EXPECT_EQ(d->dmPaperSize, 9); }},
        {"quality 1200", [](DEVMODEW *d) { d->dmFields = DM_PRINTQUALITY; d->dmPrintQuality = 1200; },
         [](const DEVMODEW *d) { EXPECT_EQ(d->dmPrintQuality, 1200); EXPECT_EQ(d->dmYResolution, 1200); }},
        {"quality symbolic", [](DEVMODEW *d) { d->dmFields = DM_PRINTQUALITY; d->dmPrintQuality = DMRES_HIGH; },
         [](const DEVMODEW *d) { EXPECT_EQ(d->dmYResolution, d->dmPrintQuality); EXPECT_GT(d->dmPrintQuality, 0); }},
        {"dither 10", [](DEVMODEW *d) { d->dmFields = DM_DITHERTYPE; d->dmDitherType = 10; },
         [](const DEVMODEW *d) { EXPECT_EQ(d->dmDitherType, 10u); EXPECT_TRUE(d->dmFields & DM_DITHERTYPE); }},
        {"dither 5", [](DEVMODEW *d) { d->dmFields = DM_DITHERTYPE; d->dmDitherType = 5; },
         [](const DEVMODEW *d) { EXPECT_EQ(d->dmDitherType, 1u); EXPECT_FALSE(d->dmFields & DM_DITHERTYPE); }},
        {"form name 40 chars", [](DEVMODEW *d) {
             d->dmFields = DM_FORMNAME;
             // Fills all 32 characters and leaves no terminator. For such a name wcsnlen would
             // answer 32; the expected 31 shows that the merge put a null in the last place.
             for (int i = 0; i < CCHFORMNAME; i++) d->dmFormName[i] = L'x';
         }, [](const DEVMODEW *d) { EXPECT_EQ(wcsnlen(d->dmFormName, CCHFORMNAME), (size_t)CCHFORMNAME - 1); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before the copy is taken: the copy starts from the context, and a value merged
        // by the previous row would otherwise pass into this one.
        DmSetDefaults(ctx);
        DevmodeCopy in(ctx);
        c.set(in.dm());
        ASSERT_EQ(DmMerge(ctx, in.dm(), DM_MERGE_IN_BUFFER | DM_MERGE_DEVICE), 1);
        c.check(dm());
        // Holds for each row, whatever field it set. DMRES_HIGH is a negative code, so the
        // symbolic row also needs it resolved to a positive resolution before the two fields are
        // matched.
        EXPECT_EQ(dm()->dmYResolution, dm()->dmPrintQuality);
        EXPECT_EQ(DmIsHeaderCurrent(ctx->settings), 1);
        EXPECT_EQ(Raw(ITEM_ndmExtOutputEMFSpool), 1);
        EXPECT_EQ(Raw(ITEM_wdmUIStart), 0);
    }
}

TEST_F(DevmodeTest, CustomSizeGoesToTheFreeSizeItems)
{
    DevmodeCopy in(ctx);
    in.dm()->dmFields = DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
    in.dm()->dmPaperSize = DMPAPER_USER;
    in.dm()->dmPaperLength = 2970;
    in.dm()->dmPaperWidth = 2100;
    ASSERT_EQ(DmMerge(ctx, in.dm(), DM_MERGE_IN_BUFFER), 1);
    EXPECT_TRUE(dm()->dmFields & DM_PAPERLENGTH);
    EXPECT_TRUE(dm()->dmFields & DM_PAPERWIDTH);
    EXPECT_EQ(dm()->dmPaperLength, 2970);
    // The public fields keep tenths of a millimetre, while the free-size items hold dots at 1200
    // per inch.
    EXPECT_EQ(Raw(ITEM_ndmPaperFreeSizeLength), (int32_t)UnitToDots(UNIT_10TH_MM, 2970, 1200));
    EXPECT_EQ(Raw(ITEM_ndmPaperFreeSizeWidth), (int32_t)UnitToDots(UNIT_10TH_MM, 2100, 1200));
    // A worked number beside the computed one, so that an error in UnitToDots cannot hide on both
    // sides: 2970 / 254 * 1200 is about 14031.5.
    EXPECT_NEAR(Raw(ITEM_ndmPaperFreeSizeLength), 14031, 2);
}

// A user colour-matching entry (stored 200 + n) comes through a merge whether or not the
// printer's INI has it now (the colour-matching module mends a value whose entry is gone); a
// value the model does not know goes back to the default mode.
TEST_F(DevmodeTest, ColourMatchingEntriesAreKeptAndUnknownModesRepaired)
{
    const int32_t automatic = 128; // the model's default mode
    EXPECT_EQ(Raw(ITEM_wdmColorMatchingImage), automatic);
    // The rows probe both edges of the user entries: 200 and 215 stay, while their neighbours 199
    // and 216 fall back to 128. 131 lies outside that range but is a mode the model knows, so it
    // stays too.
    struct {
        uint8_t stored;
        int32_t after;
    } cases[] = {{200, 200}, {203, 203}, {215, 215}, {131, 131}, {216, automatic}, {199, automatic},
                 {0, automatic}, {7, automatic}};
    for (const auto &c : cases) {
        // No reset to defaults is needed between rows, because the one byte under test is
        // overwritten in each copy.
        DevmodeCopy in(ctx);
        in.bytes[561] = c.stored; // the device mode's byte of ndmColorMatchingMode
        ASSERT_EQ(DmMerge(ctx, in.dm(), DM_MERGE_IN_BUFFER), 1);
        EXPECT_EQ(Raw(ITEM_ndmColorMatchingMode), c.after) << (int)c.stored;
    }
    for (uint16_t item : {ITEM_ndmColorMatchingMode, ITEM_wdmColorMatchingText, ITEM_wdmColorMatchingLine,
                          ITEM_wdmColorMatchingImage}) {
        // The legality check has to agree with the merge above: 207 lies within 200 to 215, 130 is
        // a mode of the model, and 216 is one past the last entry.
        EXPECT_EQ(ValIsItemValueLegal(item, 207, ctx), 1) << item;
        EXPECT_EQ(ValIsItemValueLegal(item, 130, ctx), 1) << item;
        EXPECT_EQ(ValIsItemValueLegal(item, 216, ctx), 0) << item;
        // The entries' options are disabled, so that no list but the module's offers them.
        const ItemNode *node = RuleFindNodeForItem(item, ctx);
        // Stops the test here on a missing node, since the calls below are given this pointer.
        ASSERT_NE(node, nullptr) << item;
        EXPECT_EQ(RuleIsDisabled(node, 565, ctx), 1) << item;
        EXPECT_EQ(RuleIsDisabled(node, 580, ctx), 1) << item;
        // The counter-check: without an enabled option, a RuleIsDisabled that answered 1 for
        // everything would pass.
        EXPECT_EQ(RuleIsDisabled(node, 3190, ctx), 0) << item;
    }
}

TEST_F(DevmodeTest, PrivatePartIsTakenConvertedOrReplacedByItsHeader)
{
    // The private part is taken when the version has the same hundreds as 322 and the machine is
    // 85. So 321 and 318 are accepted as older minor versions, 221 and 401 are refused for their
    // major one, and the last row is refused for its machine alone.
    struct { uint32_t version; uint32_t machine; bool taken; } cases[] = {
        {322, 85, true}, {321, 85, true}, {318, 85, true},
        {221, 85, false}, {401, 85, false}, {322, 84, false},
    };
    for (const auto &c : cases) {
        // Packs both values into one readable number: version 322 with machine 85 is traced as
        // 322085.
        SCOPED_TRACE(c.version * 1000 + c.machine);
        DmSetDefaults(ctx);
        DevmodeCopy in(ctx);
        PutVersion(in.bytes, c.version);
        in.bytes[368] = (BYTE)c.machine;
        // A private item the document chose: the scale of ndmScaleH lies at its own offset.
        ItemRecord *scale = Rec(ITEM_ndmScaleH);
        uint16_t s = 250;
        // The record's offset counts from the start of the whole device mode, not from the private
        // part.
        memcpy(in.bytes + scale->offset, &s, 2);
        in.dm()->dmFields = DM_COPIES;
        in.dm()->dmCopies = 3;
        ASSERT_EQ(DmMerge(ctx, in.dm(), DM_MERGE_IN_BUFFER), 1);
        EXPECT_EQ(dm()->dmCopies, 3);                    // public fields always
        // The context ends with the current version in each row: an accepted older part is brought
        // up to 322, and a refused one does not leave its own number behind.
        EXPECT_EQ(GetVersion(bytes()), 322u);
        EXPECT_EQ(Raw(ITEM_ndmMachineID), 85);
        EXPECT_EQ(DmIsHeaderCurrent(ctx->settings), 1);
        // 250 can only have come from the document, as the context was reset to its default of 100
        // before the merge.
        EXPECT_EQ(Raw(ITEM_ndmScaleH), c.taken ? 250 : 100);
    }
}

// Device modes of an earlier build stored hold as 4: it is read as hold (8), in the print method
// and in the locked one. 5 is job merge and stays; a print method of today stays too.
TEST_F(DevmodeTest, PrintMethodsStoredUnderRetiredNumbersAreRenumbered)
{
    struct { uint32_t stored, read; } cases[] = {{4, 8}, {5, 5}, {8, 8}, {9, 9}, {0, 0}, {3, 3}};
    for (auto &c : cases) {
        ItmSetRaw(ctx, ITEM_ndmPrnMethod, c.stored);
        ItmSetRaw(ctx, ITEM_ndmLockPrnMethod, c.stored);
        DevmodeCopy in(ctx);
        // Moves the context away from the stored number after the copy was taken. 1 is not among
        // the expected results, so a merge that left the items alone would fail each row.
        ItmSetRaw(ctx, ITEM_ndmPrnMethod, 1);
        ItmSetRaw(ctx, ITEM_ndmLockPrnMethod, 1);
        ASSERT_EQ(DmMerge(ctx, in.dm(), DM_MERGE_IN_BUFFER), 1);
        EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmPrnMethod), c.read) << c.stored;
        EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmLockPrnMethod), c.read) << c.stored;
    }
    ItmSetRaw(ctx, ITEM_ndmPrnMethod, 0);
    ItmSetRaw(ctx, ITEM_ndmLockPrnMethod, 0);
}

TEST_F(DevmodeTest, MergeKeepsTheContextsEnvironmentBytes)
{
    DevmodeCopy before(ctx);
    DevmodeCopy in(ctx);
    // These are the last 18 bytes of the device mode. Byte 1218 belongs to item 705, so item 706
    // is byte 1219 and item 722 is byte 1235, the final one. The loop below checks just the items
    // it lists.
    for (int i = 1218; i < 1236; i++)
        in.bytes[i] = 0x5A;
    ASSERT_EQ(DmMerge(ctx, in.dm(), DM_MERGE_IN_BUFFER), 1);
    for (int item : {706, 707, 708, 709, 710, 711, 714, 718, 720, 721, 722})
        EXPECT_EQ(bytes()[1218 + item - 705], before.bytes[1218 + item - 705]) << item;
}

TEST_F(DevmodeTest, ShorterPublicPartsAreMergedWithTheirPrivatePart)
{
    // A 188-byte device mode as the spooler's 3.51 conversion makes it.
    BYTE old[188 + 1016];
    memset(old, 0, sizeof old);
    DWORD size = sizeof old;
    ItmSetRaw(ctx, ITEM_ndmScaleH, 250);
    ASSERT_EQ(DmConvertForSpooler(L"x", dm(), (DEVMODEW *)old, &size, CDM_CONVERT351), 1);
    EXPECT_EQ(size, 1204u);
    EXPECT_EQ(((DEVMODEW *)old)->dmSize, 188);
    EXPECT_EQ(((DEVMODEW *)old)->dmSpecVersion, 0x320);
    uint16_t base;
    // 363 is the offset in the 220-byte shape. Subtracting 220 gives 143 within the private part,
    // which here starts at 188, so the value is read from byte 331.
    memcpy(&base, old + 188 + (363 - 220), 2);
    EXPECT_EQ(base, 1236);                            // relative to the 188-byte public part
    // Puts the scale back to its default, so the 250 expected below must be read out of the short
    // device mode.
    DmSetDefaults(ctx);
    ASSERT_EQ(DmMergeBytes(ctx, old, sizeof old, DM_MERGE_IN_BUFFER), 1);
    EXPECT_EQ(Raw(ITEM_ndmScaleH), 250);
    EXPECT_EQ(dm()->dmSize, 220);
    // One byte fewer than the 188 + 1016 the header declares is refused.
    EXPECT_EQ(DmMergeBytes(ctx, old, sizeof old - 1, DM_MERGE_IN_BUFFER), -1);

    // A 212-byte one (DEVMODE 0x400) is taken too.
    BYTE mid[212 + 1016];
    // Builds the middle shape by dropping the last 8 bytes of the public part; the private part
    // moves down from byte 220 to byte 212.
    memcpy(mid, ctx->settings, 212);
    memcpy(mid + 212, (BYTE *)ctx->settings + 220, 1016);
    ((DEVMODEW *)mid)->dmSize = 212;
    EXPECT_EQ(DmGetSpecVersion(mid), 0x400);
    BYTE target[1236];
    memcpy(target, ctx->settings, 1236);
    // The answer counts the bytes taken from the source, 1228, not the 1236 bytes of the target.
    EXPECT_EQ(DmCopyInto(mid, target), 212 + 1016);
}

TEST(Conversion, VersionsAndShapes)
{
    // Answer 1 means an older minor version, 0 the same or a newer minor one, 2 an incompatible
    // one. The last row shows that matching hundreds are not enough: 201 against 202 still answers
    // 2.
    struct { uint32_t s, c; int answer; } versions[] = {
        {321, 322, 1}, {322, 322, 0}, {323, 322, 0}, {401, 322, 2}, {221, 322, 2}, {201, 202, 2},
    };
    for (const auto &v : versions)
        EXPECT_EQ(DmCompareVersions(v.s, v.c), v.answer) << v.s;
    DEVMODEW d = {};
    d.dmSpecVersion = 0x123;
    // The three known sizes decide the version by themselves. With a size such as 200 the header's
    // own dmSpecVersion, 0x123 here, is returned.
    struct { uint16_t size; uint16_t spec; } shapes[] = {{188, 0x320}, {212, 0x400}, {220, 0x401}, {200, 0x123}};
    for (const auto &s : shapes) {
        d.dmSize = s.size;
        EXPECT_EQ(DmGetSpecVersion(&d), s.spec) << s.size;
    }
    EXPECT_EQ(DmGetSpecVersion(nullptr), 0);
    EXPECT_EQ(DmCheckVersion(nullptr), -1);
}

TEST(Conversion, SpoolerRequestsReportSizesAndErrors)
{
    BYTE in[1236] = {}, out[1236] = {};
    ((DEVMODEW *)in)->dmSize = 220;
    ((DEVMODEW *)in)->dmDriverExtra = 1016;
    // One byte less than the 188 + 1016 = 1204 that the 3.51 shape needs. The failed call writes
    // the needed size back.
    DWORD size = 1203;
    SetLastError(0);
    EXPECT_EQ(DmConvertForSpooler(L"p", (DEVMODEW *)in, (DEVMODEW *)out, &size, CDM_CONVERT351), 0);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(size, 1204u);
    size = 100;
    EXPECT_EQ(DmConvertForSpooler(L"p", (DEVMODEW *)in, (DEVMODEW *)out, &size, CDM_DRIVER_DEFAULT), 0);
    // The failed call left the needed size in the variable, and the next call relies on that to
    // succeed.
    EXPECT_EQ(size, 1236u);
    EXPECT_EQ(DmConvertForSpooler(L"p", (DEVMODEW *)in, (DEVMODEW *)out, &size, CDM_DRIVER_DEFAULT), 2);
    EXPECT_EQ(DmConvertForSpooler(L"p", (DEVMODEW *)in, (DEVMODEW *)out, nullptr, CDM_CONVERT), 0);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    // A refused copy is a failure, not a success.
    ((DEVMODEW *)out)->dmSize = 220;
    ((DEVMODEW *)out)->dmDriverExtra = 1016;
    ((DEVMODEW *)in)->dmSize = 300;
    // The output is large enough again, so the failure below comes from the 300-byte public part
    // and not from the buffer size.
    size = 1236;
    EXPECT_EQ(DmConvertForSpooler(L"p", (DEVMODEW *)in, (DEVMODEW *)out, &size, CDM_CONVERT), 0);
    // The same refused copy answers 0 when a template is given and -1 when it is null.
    EXPECT_EQ(DmCopyWithTemplate(in, out, out), 0);
    EXPECT_EQ(DmCopyWithTemplate(in, out, nullptr), -1);
    // An unknown mode answers 2 like CDM_DRIVER_DEFAULT above, although the input still has the
    // header that CDM_CONVERT refused.
    EXPECT_EQ(DmConvertForSpooler(L"p", (DEVMODEW *)in, (DEVMODEW *)out, &size, 99), 2);
}

TEST(Conversion, CheckedCopyRefusesAForeignPrivatePart)
{
    BYTE src[220 + 1024], dst[1236];
    memset(src, 0x11, sizeof src);
    memset(dst, 0x22, sizeof dst);
    ((DEVMODEW *)src)->dmSize = 220;
    ((DEVMODEW *)src)->dmDriverExtra = 1024;
    ((DEVMODEW *)dst)->dmSize = 220;
    ((DEVMODEW *)dst)->dmDriverExtra = 1016;
    // A result of -1 does not mean an untouched target: the public part has already been written
    // when the private part is refused.
    EXPECT_EQ(DmCopyIntoChecked(src, dst), -1);
    EXPECT_EQ(dst[100], 0x11);           // the public part is copied
    for (int i = 220; i < 1236; i++)
        ASSERT_EQ(dst[i], 0x22) << i;    // the private part is not
}

} // namespace

namespace {

TEST_F(DevmodeTest, DuplexDirectionMapsToTheDuplexTypeAndBack)
{
    // Incoming short-side flip in portrait (binding on the long edge) with duplex on and a
    // short-edge type.
    ItmSetRaw(ctx, ITEM_ndmFuncSelectDuplex, 1);
    ItmSetRaw(ctx, ITEM_ndmDuplexType, 3);
    DevmodeCopy in(ctx);
    in.dm()->dmFields = DM_DUPLEX | DM_ORIENTATION;
    in.dm()->dmDuplex = DMDUP_HORIZONTAL;
    in.dm()->dmOrientation = DMORIENT_PORTRAIT;
    ASSERT_EQ(DmMerge(ctx, in.dm(), DM_MERGE_IN_BUFFER), 1);
    EXPECT_EQ(Raw(ITEM_ndmFuncSelectDuplex), 1);
    // Type 3 became 1, because a horizontal flip in portrait maps to 1; the merge changes the type
    // while duplex stays on.
    EXPECT_EQ(Raw(ITEM_ndmDuplexType), 1);

    // Simplex switches duplex off.
    in.dm()->dmDuplex = DMDUP_SIMPLEX;
    ASSERT_EQ(DmMerge(ctx, in.dm(), DM_MERGE_IN_BUFFER), 1);
    EXPECT_EQ(Raw(ITEM_ndmFuncSelectDuplex), 0);

    // Type 1 is horizontal in portrait and vertical in landscape, and type 3 is the reverse. 17
    // and 19 are those types plus 16 and give the same direction. Duplex off, or type 0, gives
    // simplex.
    struct { int on; int type; short orientation; short duplex; } back[] = {
        {0, 3, 1, DMDUP_SIMPLEX}, {1, 0, 1, DMDUP_SIMPLEX}, {1, 1, 2, DMDUP_VERTICAL},
        {1, 1, 1, DMDUP_HORIZONTAL}, {1, 3, 2, DMDUP_HORIZONTAL}, {1, 3, 1, DMDUP_VERTICAL},
        {1, 17, 1, DMDUP_HORIZONTAL}, {1, 19, 2, DMDUP_HORIZONTAL},
    };
    for (const auto &k : back) {
        ItmSetRaw(ctx, ITEM_ndmFuncSelectDuplex, (uint32_t)k.on);
        ItmSetRaw(ctx, ITEM_ndmDuplexType, (uint32_t)k.type);
        dm()->dmOrientation = k.orientation;
        DmSetDuplexDirection(dm(), ctx);
        EXPECT_EQ(dm()->dmDuplex, k.duplex) << k.on << " " << k.type << " " << k.orientation;
    }
}

TEST_F(DevmodeTest, PublicFieldDefaultsByMode)
{
    DEVMODEW d = {};
    DmPublicFieldDefaults(&d, 3, ctx);
    EXPECT_EQ(d.dmSize, 220);
    EXPECT_EQ(d.dmDriverExtra, 1016);
    EXPECT_EQ(d.dmSpecVersion, 0x401);
    // The bits for orientation, paper size, copies, source, quality, colour, duplex, Y resolution
    // and TrueType option. Paper length and width, scale and form name are not flagged, although
    // the form name is filled in.
    EXPECT_EQ(d.dmFields, 0x7F03u);
    EXPECT_EQ(d.dmPaperSize, 9);
    EXPECT_EQ(d.dmDefaultSource, 7);
    EXPECT_EQ(d.dmTTOption, 3);
    EXPECT_STREQ(d.dmFormName, L"A4");
    // Mode 1 validates the context's own fields.
    dm()->dmOrientation = 5;
    dm()->dmCopies = 0;
    DmPublicFieldDefaults(dm(), 1, ctx);
    EXPECT_EQ(dm()->dmOrientation, 1);
    EXPECT_EQ(dm()->dmCopies, 1);
}

} // namespace
