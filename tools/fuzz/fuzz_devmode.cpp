// Device modes from applications and the spooler through the shared library's device-mode
// intake: the shape checks, the version reads and the copies between shapes with their buffer
// sizes. Source and target each end right before a no-access page.
#include "fuzz.h"
#include "dm.h"
#include "dm_convert.h"
#include "sys.h"
#include "ctx.h"
#include "dm_merge.h"
#include "novx_setup.h"
#include <string.h>
#include <stddef.h>

static std::string g_defaultDevmode; // a sound device mode of this driver, the mutation seed
static std::string g_queueDevmode;   // the fuzz queue's own device mode, the merge's seed

int FuzzDevmodeSetUp(void)
{
    SysInitLocks();
    // The public sizes and versions and the private header of this model; no settings (they
    // need a printer's context).
    g_defaultDevmode.assign(DM_DEVMODE_SIZE, '\0');
    DEVMODEW *dm = (DEVMODEW *)&g_defaultDevmode[0];
    dm->dmSpecVersion = 0x401;
    dm->dmDriverVersion = 0x400;
    dm->dmSize = DM_PUBLIC_SIZE;
    dm->dmDriverExtra = DM_PRIVATE_SIZE;
    DmWriteHeader(dm, NULL);
    return 1;
}

static const uint16_t kPublicSizes[] = {188, 212, 220, 72, 68, 0, 1, 100, 187, 219, 221, 0xFFFF};
static const uint16_t kExtras[] = {1016, 0, 8, 148, 1015, 1017, 0xFFFF};

static void FuzzPut16(std::string *s, size_t off, uint16_t v)
{
    if (off + 2 <= s->size())
        memcpy(&(*s)[off], &v, 2);
}

// A device mode made from a sound one: another shape, sizes and versions, damaged bytes, and a
// buffer mostly as long as its sizes say.
std::string FuzzDevmodeBytes(FuzzRng *r, const std::string &seed)
{
    std::string dm = seed;
    uint16_t size = FuzzChance(r, 60) ? 220 : kPublicSizes[FuzzBelow(r, sizeof kPublicSizes / 2)];
    uint16_t extra = FuzzChance(r, 60) ? 1016 : kExtras[FuzzBelow(r, sizeof kExtras / 2)];
    if (size != 220) {
        // Another shape: the public part cut or grown, the private part behind it.
        std::string priv = dm.substr(220);
        dm.resize(size < 220 ? size : 220);
        dm.resize(size, '\0');
        dm += priv;
    }
    FuzzPut16(&dm, offsetof(DEVMODEW, dmSize), size);
    FuzzPut16(&dm, offsetof(DEVMODEW, dmDriverExtra), extra);
    if (FuzzChance(r, 30))
        FuzzPut16(&dm, offsetof(DEVMODEW, dmSpecVersion), (uint16_t)(FuzzChance(r, 50) ? 0x320 : FuzzNext(r)));
    if (FuzzChance(r, 30))
        FuzzPut16(&dm, offsetof(DEVMODEW, dmDriverVersion), (uint16_t)FuzzNext(r));
    if (FuzzChance(r, 50)) {
        static const char kSpecials[] = "\x00\x01\xff\x7f\x80";
        FuzzMutateBytes(r, &dm, kSpecials, NULL, 0);
    }
    // The buffer: mostly what the sizes say, sometimes shorter or longer.
    size_t length = (size_t)size + extra;
    if (FuzzChance(r, 30))
        length = FuzzBelow(r, (uint32_t)length + 64);
    dm.resize(length, '\0');
    return dm;
}

// Input: byte 0 the target's shape, then the source device mode's bytes (its buffer's length).
void FuzzDevmodeGenerate(FuzzRng *r, std::string *input)
{
    input->assign(1, (char)FuzzBelow(r, 256));
    *input += FuzzDevmodeBytes(r, g_defaultDevmode);
}

static const uint16_t kTargetSizes[] = {220, 212, 188};
static const uint16_t kTargetExtras[] = {1016, 0};

int FuzzDevmodeRun(const std::string &input, char *message, size_t room)
{
    if (input.empty())
        return 1;
    uint8_t shape = (uint8_t)input[0];
    size_t sourceBytes = input.size() - 1;
    const uint8_t *source = FuzzGuardedSlot(0, input.data() + 1, sourceBytes);
    int fits = DmFitsBuffer(source, sourceBytes);
    if (fits) {
        DmGetSpecVersion(source);
        DmGetStoredVersion(source);
        DmCheckVersion(source);
        const DEVMODEW *s = (const DEVMODEW *)source;
        if (s->dmSize == DM_PUBLIC_SIZE && s->dmDriverExtra >= DM_PRIVATE_SIZE) {
            DmIsHeaderCurrent(source);
            DmIsHeaderOfModel(source);
            DmIsHeaderAdoptable(source);
        }
    }
    // A sound target of one of the shapes this driver writes.
    uint16_t targetSize = kTargetSizes[shape % 3], targetExtra = kTargetExtras[(shape / 3) % 2];
    std::string target = g_defaultDevmode.substr(0, targetSize) +
                         (targetExtra ? g_defaultDevmode.substr(220, targetExtra) : std::string());
    FuzzPut16(&target, offsetof(DEVMODEW, dmSize), targetSize);
    FuzzPut16(&target, offsetof(DEVMODEW, dmDriverExtra), targetExtra);
    for (int checked = 0; checked < 2; checked++) {
        uint8_t *t = FuzzGuardedSlot(1, target.data(), target.size());
        int n = checked ? DmCopyIntoCheckedSized(source, sourceBytes, t, target.size())
                        : DmCopyIntoSized(source, sourceBytes, t, target.size());
        const DEVMODEW *after = (const DEVMODEW *)t;
        if (!fits && (n != -1 || memcmp(t, target.data(), target.size()) != 0)) {
            _snprintf(message, room, "a device mode larger than its buffer was used (answer %d)", n);
            return 0;
        }
        if (n > (int)target.size() || after->dmSize != targetSize || after->dmDriverExtra != targetExtra) {
            _snprintf(message, room, "copy %d bytes into a %u+%u target left it %u+%u", n, targetSize,
                      targetExtra, after->dmSize, after->dmDriverExtra);
            return 0;
        }
    }
    return 1;
}

// ---- the merge into a printer's settings ------------------------------------------------------

static DriverContext *g_mergeContext;
static std::string g_mergeSettings; // the context's settings before any case, restored each time
int FuzzMergeSetUp(void)
{
    g_mergeContext = FuzzQueueContext();
    if (!g_mergeContext)
        return 0;
    g_mergeSettings.assign((const char *)g_mergeContext->settings, DM_SETTINGS_BLOCK_SIZE);
    g_queueDevmode = g_mergeSettings.substr(0, DM_DEVMODE_SIZE);
    return 1;
}

// Input: four bytes of merge flags, then the incoming device mode's bytes.
void FuzzMergeGenerate(FuzzRng *r, std::string *input)
{
    static const uint32_t kFlags[] = {
        DM_MERGE_IN_BUFFER, DM_MERGE_IN_BUFFER | DM_MERGE_OUT_BUFFER, DM_MERGE_IN_BUFFER | DM_MERGE_DEVICE,
        DM_MERGE_IN_BUFFER | DM_MERGE_KEEP_LOCKED, DM_MERGE_IN_BUFFER | DM_MERGE_DEVCAPS,
        DM_MERGE_IN_BUFFER | DM_MERGE_FILE_LOAD, DM_MERGE_IN_BUFFER | DM_MERGE_KEEP_DISABLED,
        DM_MERGE_IN_BUFFER | DM_MERGE_IMAGE_FORM | DM_MERGE_NO_SHEET, DM_MERGE_OUT_BUFFER};
    uint32_t flags = FuzzChance(r, 90) ? kFlags[FuzzBelow(r, sizeof kFlags / sizeof kFlags[0])]
                                       : (uint32_t)FuzzNext(r) & ~DM_MERGE_PROMPT;
    input->assign((const char *)&flags, 4);
    std::string dm = FuzzDevmodeBytes(r, g_queueDevmode);
    if (FuzzChance(r, 60))
        FuzzDevmodeFields(r, &dm);
    *input += dm;
}

void FuzzDevmodeFields(FuzzRng *r, std::string *dm)
{
    if (dm->size() >= sizeof(DEVMODEW)) {
        // Public fields of every kind said present, with values from the edges.
        DEVMODEW *d = (DEVMODEW *)&(*dm)[0];
        d->dmFields = FuzzChance(r, 50) ? 0xFFFFFFFF : (DWORD)FuzzNext(r);
        short *fields[] = {&d->dmOrientation, &d->dmPaperSize, &d->dmPaperLength, &d->dmPaperWidth,
                           &d->dmScale, &d->dmCopies, &d->dmDefaultSource, &d->dmPrintQuality,
                           &d->dmColor, &d->dmDuplex, &d->dmYResolution, &d->dmTTOption, &d->dmCollate};
        static const short kEdges[] = {0, 1, -1, 2, 7, 256, 257, 0x7FFF, -32768, 600, 1200, 9999};
        for (short *f : fields)
            if (FuzzChance(r, 40))
                *f = FuzzChance(r, 70) ? kEdges[FuzzBelow(r, sizeof kEdges / sizeof kEdges[0])] : (short)FuzzNext(r);
        if (FuzzChance(r, 20))
            for (int i = 0; i < CCHFORMNAME; i++)
                d->dmFormName[i] = (WCHAR)(FuzzChance(r, 90) ? 'A' + FuzzBelow(r, 26) : FuzzNext(r));
    }
}

int FuzzMergeRun(const std::string &input, char *message, size_t room)
{
    if (input.size() < 4 || !g_mergeContext)
        return 1;
    uint32_t flags;
    memcpy(&flags, input.data(), 4);
    memcpy(g_mergeContext->settings, g_mergeSettings.data(), DM_SETTINGS_BLOCK_SIZE);
    size_t bytes = input.size() - 4;
    const uint8_t *dm = FuzzGuardedSlot(0, input.data() + 4, bytes);
    int rc = DmMergeBytes(g_mergeContext, bytes ? dm : NULL, bytes, flags);
    const DEVMODEW *after = (const DEVMODEW *)g_mergeContext->settings;
    if (rc < -1 || rc > 1 || (!DmFitsBuffer(dm, bytes) && bytes && rc != -1)) {
        _snprintf(message, room, "merge answered %d", rc);
        return 0;
    }
    // Our shape and a header of this model whose version reads as current (a newer minor
    // version of the same major counts as current and is kept as it came).
    if (after->dmSize != DM_PUBLIC_SIZE || after->dmDriverExtra != DM_PRIVATE_SIZE ||
        !DmIsHeaderAdoptable(after) || DmCheckVersion(after) != 0) {
        _snprintf(message, room,
                  "the merged settings lost their shape or header (%u+%u, of this model %d, adoptable %d, "
                  "version %lu: %d)", after->dmSize, after->dmDriverExtra, DmIsHeaderOfModel(after),
                  DmIsHeaderAdoptable(after), (unsigned long)DmGetStoredVersion(after), DmCheckVersion(after));
        return 0;
    }
    return 1;
}
