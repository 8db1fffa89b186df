// PDEV, GDIINFO, DEVINFO, the surface and banding, driven by our engine as GDI would.
#include "gr_test_support.h"
#include "gr_ddi.h"
#include "gr_eng.h"
#include "gr_job.h"
#include "novx_engine.h"
#include "novx_queue_test.h"
#include "ctx.h"
#include "itm_access.h"
#include "itm_ids.h"
#include <gtest/gtest.h>
#include <string.h>
#include <functional>
#include <map>

// ---- the graphics code linked into this program, with settings set by the test -------------

static std::map<uint16_t, uint32_t> g_itemOverrides;

// The map is copied whole and replaces the earlier one. It takes effect when TestEnablePDEV next
// runs, and an empty map leaves a new PDEV exactly as DrvEnablePDEV made it.
void TestSetItemOverrides(const std::map<uint16_t, uint32_t> &items) { g_itemOverrides = items; }

// The PDEV made with overrides and its items: the job settings refresh of DrvStartDoc reads the
// stored items and the job's device mode again, so the items are set once more after it, and
// what DrvStartDoc read of them is read again.
static PdevState *g_overriddenPdev;
// A copy taken when the PDEV was enabled, so a later change of g_itemOverrides does not alter the
// items that TestStartDoc puts back into a PDEV that is already open.
static std::map<uint16_t, uint32_t> g_pdevOverrides;

// Stands in for DrvStartDoc in the hook table. The real function runs first, because it is what
// replaces the items. A PDEV other than the one recorded by TestEnablePDEV gets the plain result
// of DrvStartDoc.
static BOOL APIENTRY TestStartDoc(SURFOBJ *surface, LPWSTR docName, DWORD jobId)
{
    if (!DrvStartDoc(surface, docName, jobId))
        return FALSE;
    PdevState *pdev = GrPdevFromSurface(surface);
    // The pointer is compared because there is one recorded set of overrides for the whole
    // program. Applying it to another PDEV would give that device the items of a different test
    // case.
    if (pdev && pdev == g_overriddenPdev && !g_pdevOverrides.empty()) {
        for (const auto &kv : g_pdevOverrides)
            ItmSetRaw(pdev->context, kv.first, kv.second);
        // These two fields hold values derived from items, so setting the items alone would leave
        // the fields with what DrvStartDoc read before the overrides were back.
        pdev->apiUseFlag = (uint32_t)ItmGetRaw(pdev->context, ITEM_ndmAPIUseFlag);
        pdev->previewJob = GrJobPreviewHookValue(pdev->context);
    }
    return TRUE;
}

// Lets DrvEnablePDEV build a complete PDEV first, then sets the override items and runs the
// settings, GDIINFO and DEVINFO steps a second time over the first results. The caller's gdi and
// dev buffers therefore end up describing the overridden settings.
static DHPDEV APIENTRY TestEnablePDEV(DEVMODEW *dm, LPWSTR log, ULONG patCount, HSURF *pats, ULONG gdiSize,
                                      ULONG *gdi, ULONG devSize, DEVINFO *dev, HDEV hdev, LPWSTR name,
                                      HANDLE printer)
{
    PdevState *pdev = (PdevState *)DrvEnablePDEV(dm, log, patCount, pats, gdiSize, gdi, devSize, dev, hdev,
                                                 name, printer);
    // Cleared before the early return. Otherwise a PDEV without overrides that happened to get the
    // address of an earlier, freed one would be taken for it in TestStartDoc.
    g_overriddenPdev = NULL;
    g_pdevOverrides.clear();
    if (!pdev || g_itemOverrides.empty())
        return (DHPDEV)pdev;
    // The settings the device mode would have given: set, then read again as the PDEV does.
    for (const auto &kv : g_itemOverrides)
        ItmSetRaw(pdev->context, kv.first, kv.second);
    g_overriddenPdev = pdev;
    g_pdevOverrides = g_itemOverrides;
    // The settings must be read before the two structures are filled: the halftone size below is
    // worked out from pdev->resolution, which would otherwise still hold the value from before the
    // overrides.
    GrPdevReadSettings(pdev);
    GrPdevFillGdiInfo(pdev, gdiSize, (GDIINFO *)gdi);
    if (!GrPdevFillDevInfo(pdev, devSize, dev, GrPdevHalftoneSize(pdev->resolution, pdev->resolution))) {
        // The caller receives NULL and so has no handle to release; the PDEV has to be disabled
        // here.
        DrvDisablePDEV((DHPDEV)pdev);
        return NULL;
    }
    // Set after the refill, so a PDEV with overrides reports no device fonts whatever the fill
    // wrote into the field.
    dev->cFonts = 0;
    return (DHPDEV)pdev;
}

// Static because TestEnableDriver hands out its address, which the engine goes on using after that
// call has returned. Being a copy, it can be changed without touching g_grHooks.
static DRVFN g_testHooks[GR_HOOK_COUNT];

// Supplies the driver's own hook table with two functions exchanged. The remaining entries are
// those of g_grHooks, so the tests run the real drawing and page code.
BOOL APIENTRY TestEnableDriver(ULONG, ULONG, DRVENABLEDATA *data)
{
    memcpy(g_testHooks, g_grHooks, sizeof g_testHooks);
    // Replaced by position while the iFunc of the entry stays as it is. This relies on the entry
    // for DrvEnablePDEV being the first in g_grHooks; DrvStartDoc is found by its index and may
    // stand anywhere.
    g_testHooks[0].pfn = (PFN)TestEnablePDEV;
    for (DRVFN &f : g_testHooks)
        if (f.iFunc == INDEX_DrvStartDoc)
            f.pfn = (PFN)TestStartDoc;
    data->iDriverVersion = 0x30101;
    data->c = GR_HOOK_COUNT;
    data->pdrvfn = g_testHooks;
    return TRUE;
}

// Clears the program-wide overrides before and after each test, so items left by one test, even
// one that stopped at a failed ASSERT, do not reach the next.
struct PdevTest : NovxQueueTest {
    void SetUp() override
    {
        NovxQueueTest::SetUp();
        // The graphics code is linked into the test program here, so the module it is told about
        // is the executable itself.
        GrSetModule(GetModuleHandleW(NULL));
        g_itemOverrides.clear();
    }
    void TearDown() override
    {
        g_itemOverrides.clear();
        // The environment belongs to the whole process. Passing NULL removes the variable, so the
        // code page set by the font test does not carry over.
        SetEnvironmentVariableW(L"NOVXENG_ANSI_CP", NULL);
        NovxQueueTest::TearDown();
    }
    // Opens the test printer through the exchanged hooks. The items replace those of an earlier
    // Open rather than adding to them. The result is null when the device can't be opened;
    // otherwise the caller closes it with NovxEngClose.
    NovxEngDevice *Open(std::map<uint16_t, uint32_t> items)
    {
        g_itemOverrides = items;
        return NovxEngOpenWith(kNovxTestPrinter, NULL, TestEnableDriver);
    }
};

// Uses NovxEngOpen instead of Open, so neither the exchanged hooks nor the overrides take part and
// the values come from the printer's own settings.
TEST_F(PdevTest, TheDllLoadsUnderOurEngineAndBindsItsServices)
{
    NovxEngDevice *dev = NovxEngOpen(kNovxTestPrinter, NULL);
    ASSERT_TRUE(dev) << "error " << GetLastError();
    const GDIINFO *gdi = NovxEngGetGdiInfo(dev);
    EXPECT_EQ(gdi->ulVersion, 0x500u);
    EXPECT_EQ(gdi->ulTechnology, (ULONG)DT_RASPRINTER);
    EXPECT_EQ(gdi->ulLogPixelsX, 600u) << "a print quality of 0 gives 600 dpi";
    // The diagonal of the two resolutions with the fraction dropped: the square root of 600² +
    // 600² is 848.5, giving 848. At 300 dpi the same rule gives 424.
    EXPECT_EQ(gdi->ulAspectXY, 848u);
    EXPECT_EQ(gdi->denStyleStep, 24u);
    EXPECT_EQ(gdi->ulHTPatternSize, 7u);
    EXPECT_EQ(gdi->flTextCaps, 0x581Fu);
    EXPECT_EQ(gdi->ciDevice.Red.x, 6380);
    EXPECT_EQ(gdi->ciDevice.MagentaInYellowDye, 10000);
    EXPECT_EQ(gdi->ulPrimaryOrder, 4u);
    EXPECT_EQ(gdi->flHTFlags, 2u);
    const DEVINFO *info = NovxEngGetDevInfo(dev);
    PdevState *pdev = (PdevState *)NovxEngGetPdev(dev);
    // The spool setting is not fixed by this test, so the expected journaling bit is taken from
    // the PDEV.
    EXPECT_EQ(info->flGraphicsCaps, 0x1Fu | (pdev->emfSpool ? 0 : GCAPS_DONTJOURNAL));
    EXPECT_EQ(info->iDitherFormat, (ULONG)BMF_24BPP);
    EXPECT_EQ(info->cFonts, 0u);
    EXPECT_EQ(NovxEngGetPaletteMode(info->hpalDefault, NULL, 0), (ULONG)PAL_BGR);
    EXPECT_FALSE(NovxEngIsBanding(dev));
    EXPECT_EQ(NovxEngGetSurfaceHooks(dev), 0x4EBu | HOOK_STRETCHBLTROP);
    NovxEngClose(dev);
    EXPECT_EQ(NovxEngLiveObjects(), 0) << "surface and palette are deleted";
}

TEST_F(PdevTest, EveryHookRefusesAPdevThatFailsTheTest)
{
    NovxEngDevice *dev = NovxEngOpen(kNovxTestPrinter, NULL);
    ASSERT_TRUE(dev);
    SURFOBJ *so = NovxEngGetSurface(dev);
    DHPDEV real = so->dhpdev;
    // Carries the right magic in its first word and zeros after it, so a hook that looked at the
    // leading magic alone would accept it.
    uint32_t bogus[64] = {GR_PDEV_MAGIC};
    // A copy of the real surface in which dhpdev alone is changed, so a refusal can come from
    // nothing but the PDEV.
    SURFOBJ fake = *so;
    fake.dhpdev = (DHPDEV)bogus;
    auto startPage = (BOOL(APIENTRY *)(SURFOBJ *))NovxEngGetHook(dev, INDEX_DrvStartPage);
    auto startDoc = (BOOL(APIENTRY *)(SURFOBJ *, LPWSTR, DWORD))NovxEngGetHook(dev, INDEX_DrvStartDoc);
    auto bitBlt = (BOOL(APIENTRY *)(SURFOBJ *))NovxEngGetHook(dev, INDEX_DrvBitBlt);
    auto enableSurface = (HSURF(APIENTRY *)(DHPDEV))NovxEngGetHook(dev, INDEX_DrvEnableSurface);
    auto dither = (ULONG(APIENTRY *)(DHPDEV))NovxEngGetHook(dev, INDEX_DrvDitherColor);
    struct Call { const char *name; std::function<ULONG_PTR()> call; };
    Call calls[] = {
        {"DrvStartPage", [&] { return (ULONG_PTR)startPage(&fake); }},
        {"DrvStartDoc", [&] { return (ULONG_PTR)startDoc(&fake, (LPWSTR)L"x", 1); }},
        {"DrvBitBlt", [&] { return (ULONG_PTR)bitBlt(&fake); }},
        {"DrvEnableSurface", [&] { return (ULONG_PTR)enableSurface((DHPDEV)bogus); }},
        {"DrvDitherColor", [&] { return (ULONG_PTR)dither((DHPDEV)bogus); }},
        {"DrvStartPage null", [&] { return (ULONG_PTR)startPage(nullptr); }},
    };
    // The last error is cleared before each call so that the code checked is the one this call
    // set. The hooks return BOOL, HSURF or ULONG; widening them to ULONG_PTR lets one comparison
    // with 0 serve for all of them.
    for (const Call &c : calls) {
        SetLastError(0);
        EXPECT_EQ(c.call(), 0u) << c.name;
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER) << c.name;
    }
    // The real PDEV with its trailing magic overwritten is refused as well.
    fake.dhpdev = real;
    BYTE *raw = (BYTE *)real;
    // The four bytes are saved and put back before NovxEngClose, so the device is closed with its
    // PDEV intact.
    size_t trailing = offsetof(PdevState, trailingMagic);
    uint32_t saved;
    memcpy(&saved, raw + trailing, 4);
    memset(raw + trailing, 0, 4);
    SetLastError(0);
    EXPECT_FALSE(startPage(&fake));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    memcpy(raw + trailing, &saved, 4);
    NovxEngClose(dev);
}

TEST_F(PdevTest, ColourDepthAndCapabilitiesFollowTheSettings)
{
    // Four item values go in and six reported values are expected back. The depth reported in
    // GDIINFO and the format of the surface are separate matters: "vector 1-bit colour" reports
    // one bit and 8 colours, yet its surface is 24 bits per pixel.
    struct Case {
        const char *name;
        uint32_t banding, process, color, hidden30;
        ULONG bits, planes, colors, palRegs, htFormat, caps;
    };
    const Case cases[] = {
        {"banding mono", 1, 1, 1, 0, 1, 1, 2, 2, HT_FORMAT_1BPP, 0x430 | GCAPS_FORCEDITHER | GCAPS_DONTJOURNAL},
        {"banding colour", 1, 2, 2, 0, 8, 3, 0xFFFFFF, 0xFFFFFF, HT_FORMAT_24BPP, 0x430 | GCAPS_DONTJOURNAL},
        {"vector 1-bit colour", 0, 1, 2, 0, 1, 1, 8, 20, HT_FORMAT_24BPP, 0x1F | GCAPS_DONTJOURNAL},
        {"vector 1-bit mono", 0, 1, 1, 0, 1, 1, 2, 2, HT_FORMAT_24BPP, 0x1F | GCAPS_DONTJOURNAL},
        {"vector 1-bit mono surface", 0, 1, 1, 1, 1, 1, 2, 2, HT_FORMAT_1BPP, 0x1F | GCAPS_DONTJOURNAL},
        {"vector 24-bit", 0, 2, 2, 0, 24, 1, 0xFFFFFF, 0xFFFFFF, HT_FORMAT_24BPP, 0x1F | GCAPS_DONTJOURNAL},
        {"vector other", 0, 3, 2, 0, 8, 3, 0xFFFFFF, 0xFFFFFF, HT_FORMAT_24BPP, 0x1F | GCAPS_DONTJOURNAL},
    };
    for (const Case &c : cases) {
        // EMF spooling is switched off in every case, which is why each expected capability set
        // contains GCAPS_DONTJOURNAL. The paper size is given because a banding surface can't be
        // made without one.
        NovxEngDevice *dev = Open({{ITEM_ndmImagePrint, c.banding}, {ITEM_ndmColorProcess, c.process},
                                   {ITEM_dmColor, c.color}, {ITEM_ndmHiddenFunc30, c.hidden30},
                                   {ITEM_ndmExtOutputEMFSpool, 0}, {ITEM_ndmSrcPaperPrnWidthDot, 4800},
                                   {ITEM_ndmSrcPaperPrnLengthDot, 7000}});
        ASSERT_TRUE(dev) << c.name;
        const GDIINFO *gdi = NovxEngGetGdiInfo(dev);
        EXPECT_EQ(gdi->cBitsPixel, c.bits) << c.name;
        EXPECT_EQ(gdi->cPlanes, c.planes) << c.name;
        EXPECT_EQ(gdi->ulNumColors, c.colors) << c.name;
        EXPECT_EQ(gdi->ulNumPalReg, c.palRegs) << c.name;
        EXPECT_EQ(gdi->ulHTOutputFormat, c.htFormat) << c.name;
        const DEVINFO *info = NovxEngGetDevInfo(dev);
        EXPECT_EQ(info->flGraphicsCaps, c.caps) << c.name;
        EXPECT_EQ(NovxEngIsBanding(dev), (int)c.banding) << c.name;
        SURFOBJ *so = NovxEngGetSurface(dev);
        // A one-bit surface needs colour process 1 and colour 1 together, and without banding also
        // hidden30. The two "vector 1-bit mono" cases differ in that item alone and get 24 and 1
        // bits per pixel.
        ULONG format = c.banding ? (c.process == 1 && c.color == 1 ? BMF_1BPP : BMF_24BPP)
                                 : (c.hidden30 && c.process == 1 && c.color == 1 ? BMF_1BPP : BMF_24BPP);
        EXPECT_EQ(so->iBitmapFormat, format) << c.name;
        if (c.banding && c.process == 1 && c.color == 1) {
            // Both entries start at 7, a value that neither black nor white has, so the checks
            // show that the call wrote them. Index 0 is black and index 1 white.
            ULONG entries[2] = {7, 7};
            EXPECT_EQ(NovxEngGetPaletteMode(info->hpalDefault, entries, 2), (ULONG)PAL_INDEXED);
            EXPECT_EQ(entries[0], 0u);
            EXPECT_EQ(entries[1], 0xFFFFFFu);
            EXPECT_EQ(info->cxDither, 8) << "600 dpi: pattern size 7, an 8 x 8 dither";
            EXPECT_EQ(info->iDitherFormat, (ULONG)BMF_1BPP);
        }
        NovxEngClose(dev);
    }
    // EMF spooling keeps the device journaled; colour matching by the host adds ICM.
    NovxEngDevice *dev = Open({{ITEM_ndmImagePrint, 0}, {ITEM_ndmColorProcess, 2}, {ITEM_dmColor, 2},
                               {ITEM_ndmExtOutputEMFSpool, 1}, {ITEM_ndmColorMatching, 1}, {ITEM_ndmICMType, 1}});
    ASSERT_TRUE(dev);
    EXPECT_EQ(NovxEngGetDevInfo(dev)->flGraphicsCaps, 0x1Fu | GCAPS_ICM);
    NovxEngClose(dev);
    EXPECT_EQ(NovxEngLiveObjects(), 0);
}

TEST_F(PdevTest, SettingsRulesOfThePdev)
{
    // Pass-through: no banding whatever the item says; a 300 dpi job; the print area in mm.
    NovxEngDevice *dev = Open({{ITEM_ndmImagePrint, 1}, {ITEM_ndmZettora, 1}, {ITEM_dmPrintQuality, 300},
                               {ITEM_ndmSrcPaperPrnWidthDot, 2400}, {ITEM_ndmSrcPaperPrnLengthDot, 3300},
                               {ITEM_ndmExtPrintArea, 2}, {ITEM_ndmHiddenFunc5, 1},
                               {ITEM_ndmSrcXOffset, 12}, {ITEM_ndmSrcYOffset, 13}});
    ASSERT_TRUE(dev);
    PdevState *pdev = (PdevState *)NovxEngGetPdev(dev);
    EXPECT_EQ(pdev->bandingMode, 0);
    EXPECT_EQ(pdev->passThrough, 1);
    const GDIINFO *gdi = NovxEngGetGdiInfo(dev);
    // Half the 24 expected at 600 dpi: the style step follows the resolution.
    EXPECT_EQ(gdi->denStyleStep, 12u);
    EXPECT_EQ(gdi->ulAspectXY, 424u);
    EXPECT_EQ(gdi->ulHTPatternSize, (ULONG)HT_PATSIZE_6x6_M);
    EXPECT_EQ(gdi->ulHorzSize, 203u) << "2400 dots at 300 dpi: 203.2 mm";
    EXPECT_EQ(gdi->ulHorzRes, 2400u);
    EXPECT_EQ(gdi->ptlPhysOffset.x, 12);
    EXPECT_EQ(NovxEngGetSurfaceHooks(dev), 0x4EBu) << "no StretchBltROP hook";
    NovxEngClose(dev);

    // A second device with fresh items: pass-through and the 300 dpi of the first are gone because
    // Open replaces the whole map.
    dev = Open({{ITEM_ndmSrcPaperPrnWidthDot, 2400}, {ITEM_dmPrintQuality, 600}, {ITEM_ndmHidden2Func9, 1},
                {ITEM_ndmPrnMethod, 7}});
    ASSERT_TRUE(dev);
    pdev = (PdevState *)NovxEngGetPdev(dev);
    EXPECT_EQ(pdev->colorProcess, 2) << "item 456 with banding and colour process 0";
    EXPECT_EQ(pdev->deviceStretch, 0u) << "print method 7";
    EXPECT_EQ(pdev->printMethod7, 1u);
    // 2400 dots at 600 dpi are 4 inches, 101.6 mm or 101600 micrometres. The field is unsigned, so
    // the negative number is compared after a cast to ULONG.
    EXPECT_EQ(NovxEngGetGdiInfo(dev)->ulHorzSize, (ULONG)(-1016 * 100)) << "micrometres, negated";
    NovxEngClose(dev);
}

TEST_F(PdevTest, DefaultFontAndCharsetFromTheCodePage)
{
    EXPECT_EQ(GrPdevCharsetFromCodePage(932), 128);
    EXPECT_EQ(GrPdevCharsetFromCodePage(1252), 0);
    EXPECT_EQ(GrPdevCharsetFromCodePage(874), 222);
    EXPECT_EQ(GrPdevCharsetFromCodePage(437), 0);
    // Must be set before Open, because DEVINFO with its default fonts is filled while the PDEV is
    // being enabled.
    SetEnvironmentVariableW(L"NOVXENG_ANSI_CP", L"932");
    NovxEngDevice *dev = Open({{ITEM_ndmHiddenFunc4, 1}, {ITEM_ndmLanguageID, 0}});
    ASSERT_TRUE(dev);
    const DEVINFO *info = NovxEngGetDevInfo(dev);
    // Integer division drops the fraction: 6300 / 72 is 87.5 and gives 87, and half of that gives
    // a width of 43.
    EXPECT_EQ(info->lfDefaultFont.lfHeight, (6000 + 300) / 72);
    EXPECT_EQ(info->lfDefaultFont.lfWidth, 87 / 2);
    // The charset of the code page goes into the default font, while the variable-pitch ANSI font
    // keeps charset 0.
    EXPECT_EQ(info->lfDefaultFont.lfCharSet, 128);
    EXPECT_EQ(info->lfAnsiVarFont.lfCharSet, 0);
    EXPECT_EQ(info->lfAnsiFixFont.lfHeight, 87);
    EXPECT_EQ(std::wstring(info->lfDefaultFont.lfFaceName), L"\u660E\u671D");
    NovxEngClose(dev);
}

TEST_F(PdevTest, BandsCoverThePage)
{
    EXPECT_EQ(GrPdevBandHeight(4800, 7000), 544);
    struct Case { int32_t width, height; ULONG bands; int32_t bandHeight; };
    const Case cases[] = {
        {4800, 7000, 13, 544},   // the last band reaches past the page bottom
        {4800, 1088, 2, 544},    // exactly two bands
        {4800, 100, 1, 100},     // lower than one band
    };
    // The band count is the page height divided by the band height, rounded up: 12 bands of 544
    // cover 6528 of 7000 rows, so a 13th is needed. A page of 100 rows gets a band of just that
    // height.
    for (const Case &c : cases) {
        NovxEngDevice *dev = Open({{ITEM_ndmImagePrint, 1}, {ITEM_ndmColorProcess, 1}, {ITEM_dmColor, 1},
                                   {ITEM_ndmSrcPaperPrnWidthDot, (uint32_t)c.width},
                                   {ITEM_ndmSrcPaperPrnLengthDot, (uint32_t)c.height}});
        ASSERT_TRUE(dev);
        SURFOBJ *so = NovxEngGetSurface(dev);
        EXPECT_EQ(so->sizlBitmap.cy, c.bandHeight);
        // 4800 pixels at one bit each are 600 bytes, already a multiple of four, so the row has no
        // padding. The positive value means the rows run from the top down.
        EXPECT_EQ(so->lDelta, 600);
        EXPECT_EQ(NovxEngGetSurfaceHooks(dev), 0xBu);
        // The bands are played back between StartPage and EndPage, so the counts below can be read
        // after the page has ended. StartDoc also passes through TestStartDoc, which puts the
        // overrides back.
        ASSERT_TRUE(NovxEngStartDoc(dev, L"bands", NovxOutputDir().append(L"\\bands.bin").c_str()));
        ASSERT_TRUE(NovxEngStartPage(dev));
        ASSERT_TRUE(NovxEngEndPage(dev));
        EXPECT_EQ(NovxEngGetBandCount(dev), c.bands) << c.height;
        PdevState *pdev = (PdevState *)NovxEngGetPdev(dev);
        EXPECT_EQ(pdev->bandCount, (int32_t)c.bands);
        EXPECT_EQ(pdev->bandX, -1);
        // In this one-bit format a set bit is white, so 0xFF stands for eight white pixels.
        EXPECT_EQ(((uint8_t *)so->pvBits)[0], 0xFF) << "the band is white again";
        ASSERT_TRUE(NovxEngEndDoc(dev));
        NovxEngClose(dev);
    }
    // A banding surface needs a size.
    NovxEngDevice *none = Open({{ITEM_ndmImagePrint, 1}, {ITEM_ndmSrcPaperPrnWidthDot, 0}});
    // With a width of 0 the open fails as a whole and returns null, so there is nothing to close.
    EXPECT_EQ(none, nullptr);
}
