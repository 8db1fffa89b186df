// Settings files (presets, quality sets, stamps, user settings a user may have edited or taken
// from another machine) loaded into a printer's settings through the settings-file loader.
#include "fuzz.h"
#include "ctx.h"
#include "dm.h"
#include "dm_convert.h"
#include "stg.h"
#include <string.h>

static DriverContext *g_loadContext;
static std::string g_loadSettings; // the context's settings before any case, restored each time
static std::string g_savedFile;    // a sound settings file of the queue, the mutation seed

// Always quiet: a refused header would otherwise wait for a message box to be answered.
static const uint32_t kLoadFlags[] = {
    STG_LOAD | STG_QUIET, STG_LOAD | STG_PRESET | STG_QUIET, STG_LOAD | STG_QUALITY | STG_QUIET,
    STG_LOAD | STG_STAMP | STG_QUIET, STG_LOAD | STG_DEVICE | STG_QUIET, STG_LOAD | STG_COPY | STG_QUIET,
    STG_LOAD | STG_FREESIZE | STG_QUIET, STG_LOAD | STG_AREA3 | STG_QUIET};

int FuzzSettingsSetUp(void)
{
    g_loadContext = FuzzQueueContext();
    if (!g_loadContext)
        return 0;
    g_loadSettings.assign((const char *)g_loadContext->settings, DM_SETTINGS_BLOCK_SIZE);
    std::wstring file = FuzzScratchDir() + L"\\seed.nsd";
    if (!StgSaveSettings(g_loadContext->printer, file.c_str(), STG_SAVE, g_loadContext))
        return 0;
    g_savedFile = FuzzReadFile(file);
    DeleteFileW(file.c_str());
    return !g_savedFile.empty();
}

// Input: four bytes of load flags, then the file's bytes.
void FuzzSettingsGenerate(FuzzRng *r, std::string *input)
{
    static const char kSpecials[] = "[]=\r\n;# \t0123456789-+";
    static const char *const kWords[] = {"[", "]", "=", "\r\n", "Version=", "-1", "4294967296",
                                         "NOVXNsdSection", "NOVXPrnSection", "=-2147483648\r\n"};
    uint32_t flags = kLoadFlags[FuzzBelow(r, sizeof kLoadFlags / sizeof kLoadFlags[0])];
    input->assign((const char *)&flags, 4);
    std::string text = g_savedFile;
    if (FuzzChance(r, 95)) {
        int rounds = 1 + (int)FuzzBelow(r, 8);
        for (int i = 0; i < rounds; i++)
            FuzzMutateBytes(r, &text, kSpecials, kWords, sizeof kWords / sizeof kWords[0]);
    } else {
        text = FuzzRandomBytes(r, 4000, kSpecials);
    }
    *input += text;
}

int FuzzSettingsRun(const std::string &input, char *message, size_t room)
{
    if (input.size() < 4 || !g_loadContext)
        return 1;
    uint32_t flags;
    memcpy(&flags, input.data(), 4);
    memcpy(g_loadContext->settings, g_loadSettings.data(), DM_SETTINGS_BLOCK_SIZE);
    StgLoadSettingsBytes(g_loadContext, input.data() + 4, input.size() - 4, flags);
    const DEVMODEW *after = (const DEVMODEW *)g_loadContext->settings;
    if (after->dmSize != DM_PUBLIC_SIZE || after->dmDriverExtra != DM_PRIVATE_SIZE ||
        !DmIsHeaderAdoptable(after)) {
        _snprintf(message, room, "the loaded settings lost their shape or header (%u+%u, adoptable %d)",
                  after->dmSize, after->dmDriverExtra, DmIsHeaderAdoptable(after));
        return 0;
    }
    return 1;
}
