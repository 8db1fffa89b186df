/*
 * Gives the model tests a fixed set of names and helpers that turn text into compiled models. The
 * compiler reads from a path, so both compile helpers write the text to a temporary file, compile
 * it, build the image and delete the file again. CompileToStored copies the image before
 * relocation, so its links are offsets; CompileText hands over the relocated model. The names in
 * the tables resolve while kTestNames is installed, so a TestNames object has to be alive during
 * such a compile.
 */
#include "model_support.h"
#include "mem.h"
#include <string.h>

struct TestItem {
    const char *name;
    uint16_t id, kw;
};

// The last row has item ID 0: the name resolves to a keyword ID, enough for an Exclusive
// statement, with no item behind it.
static const TestItem kItems[] = {
    {"NPD_ndmZettora", T_ZETTORA, T_ZETTORA_KW}, {"NPD_dmOrientation", T_ORIENT, T_ORIENT_KW},
    {"NPD_dmPaperSize", T_PAPER, T_PAPER_KW},    {"NPD_dmDefaultSource", T_SOURCE, T_SOURCE_KW},
    {"NPD_ndmDstResolutionW", T_RES, T_RES_KW},  {"NPD_ndmScaleH", T_SCALE, T_SCALE_KW},
    {"NPD_ndmTonerSave", T_TONER, T_TONER_KW},   {"NPD_wdmUserName", T_USER, T_USER_KW},
    {"NPD_ndmFontTable", T_FONTTBL, T_FONTTBL_KW}, {"NPD_wdmChain", T_CHAIN, T_CHAIN_KW},
    {"X", T_X, T_X_KW}, {"Y", T_Y, T_Y_KW}, {"Z", T_Z, T_Z_KW},
    {"NPD_ndmAlias", T_ALIAS, T_ALIAS_KW}, {"NPD_ConvertDevmode", 0, T_CONVERT_KW},
};

struct TestOption {
    const char *name;
    uint16_t id;
};

static const TestOption kOptions[] = {
    {"OFF", O_OFF}, {"ON", O_ON}, {"AUTO", O_AUTO}, {"PORTRAIT", O_PORTRAIT},
    {"LANDSCAPE", O_LANDSCAPE}, {"A4", O_A4}, {"LETTER", O_LETTER}, {"A3", O_A3},
    {"TRAY1", O_TRAY1}, {"TRAY2", O_TRAY2}, {"AUTOTRAY", O_AUTOTRAY}, {"RES600", O_RES600},
    {"STD", O_STD}, {"ALT", O_ALT}, {"THIRD", O_THIRD}, {"USER_NONE", O_USER_NONE},
};

// The match is exact and case-sensitive. On a miss both outputs stay untouched, so the return
// value decides whether they may be read.
static int TestFindItem(const char *name, uint16_t *id, uint16_t *kw)
{
    for (const TestItem &i : kItems)
        if (strcmp(i.name, name) == 0) {
            *id = i.id;
            *kw = i.kw;
            return 1;
        }
    return 0;
}

static int TestFindOption(const char *name, uint16_t *id)
{
    for (const TestOption &o : kOptions)
        if (strcmp(o.name, name) == 0) {
            *id = o.id;
            return 1;
        }
    return 0;
}

static uint16_t TestFindPage(const char *name)
{
    if (strcmp(name, "PageSetup") == 0)
        return 5;
    if (strcmp(name, "PageFinish") == 0)
        return 6;
    return 0;
}

// Keeps control IDs apart from keyword IDs by a fixed distance: 1089 becomes 11089.
static uint16_t TestFindControl(uint16_t kw) { return (uint16_t)(kw + 10000); }

static uint16_t TestFindMessage(const char *name)
{
    return strcmp(name, "NPD_ScaleIllegalMessage") == 0 ? 12 : 0;
}

const MdlNameTables kTestNames = {TestFindItem, TestFindOption, TestFindPage, TestFindControl,
                                  TestFindMessage};

std::wstring ModelTempDir(const wchar_t *name)
{
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    std::wstring dir = std::wstring(base) + L"novx_model";
    // CreateDirectoryW makes one level at a time, so the parent comes first. It fails for a folder
    // that exists, which leaves that folder usable.
    CreateDirectoryW(dir.c_str(), NULL);
    dir += L"\\";
    dir += name;
    CreateDirectoryW(dir.c_str(), NULL);
    return dir;
}

std::wstring WriteTextFile(const std::wstring &path, const std::string &text)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    DWORD written = 0;
    if (h != INVALID_HANDLE_VALUE) {
        WriteFile(h, text.data(), (DWORD)text.size(), &written, NULL);
        CloseHandle(h);
    }
    return path;
}

std::string ReadFileBytes(const std::wstring &path)
{
    std::string out;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return out;
    DWORD size = GetFileSize(h, NULL), got = 0;
    out.resize(size);
    if (size)
        ReadFile(h, &out[0], size, &got, NULL);
    // Cuts the string to the bytes that really arrived.
    out.resize(got);
    CloseHandle(h);
    return out;
}

static std::wstring CompilePath()
{
    static unsigned counter;
    wchar_t name[64];
    // The counter separates compiles within a process, the process ID those of processes running
    // side by side.
    wsprintfW(name, L"\\compile%u_%lu.dat", counter++, GetCurrentProcessId());
    return ModelTempDir(L"compile") + name;
}

std::string CompileToStored(const std::string &text)
{
    std::wstring path = WriteTextFile(CompilePath(), text);
    uint8_t *image = MdlBuildImage(MdlCompile(path.c_str()));
    DeleteFileW(path.c_str());
    if (!image)
        return std::string();
    // The explicit size keeps the zero bytes inside the image.
    std::string bytes((const char *)image, ((ModelHeader *)image)->size);
    MemFree(image);
    return bytes;
}

CompiledModel *CompileText(const std::string &text)
{
    std::wstring path = WriteTextFile(CompilePath(), text);
    uint8_t *image = MdlBuildImage(MdlCompile(path.c_str()));
    DeleteFileW(path.c_str());
    CompiledModel *m = MdlRelocate(image);
    // Without a model the image still belongs to this function.
    if (!m)
        MemFree(image);
    return m;
}
