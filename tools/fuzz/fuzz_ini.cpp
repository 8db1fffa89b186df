// Settings files and INI files as the shared library reads them itself: whole 8-bit texts,
// sections found by name, keys read by a cursor, numbers, the extent of a section.
#include "fuzz.h"
#include "ini.h"
#include <string.h>
#include <wchar.h>

// Entry for entry the same names as kSectionText. INI_SECTIONS is counted from this table but
// indexes both, so a name added here alone would let the narrow table be read past its end. The
// two key tables are tied in the same way.
static const wchar_t *const kSections[] = {L"NQ48C170", L"Printer 1", L"NESTA UserCode", L"General",
                                           L"Settings", L"", L"[", L"A]B", L"LANG_0409"};
static const wchar_t *const kKeys[] = {L"Version", L"UserCode", L"Paper", L"Copies", L"Name", L"", L"=",
                                       L"ndmLogCode", L"A"};
static const char *const kSectionText[] = {"NQ48C170", "Printer 1", "NESTA UserCode", "General",
                                           "Settings", "", "[", "A]B", "LANG_0409"};
static const char *const kKeyText[] = {"Version", "UserCode", "Paper", "Copies", "Name", "", "=",
                                       "ndmLogCode", "A"};
enum { INI_SECTIONS = sizeof kSections / sizeof kSections[0], INI_KEYS = sizeof kKeys / sizeof kKeys[0] };

static const char kIniSpecials[] = "[]=\r\n;# \t0123456789-+";
static const char *const kIniWords[] = {"[", "]", "=", "\r\n", "\n", "[NQ48C170]\r\n", "Version=",
                                        "Copies=-2147483648\r\n", "[General]\n", ";comment\r\n"};

void FuzzIniGenerate(FuzzRng *r, std::string *input)
{
    // Byte 0: how the text is read (even: from memory, odd: from a file); then the text.
    input->assign(1, (char)(FuzzChance(r, 10) ? 1 : 0));
    std::string text;
    // Modes 0 to 4 keep the section and key layout as built, 5 to 8 damage it afterwards, and 9
    // uses bytes without that layout.
    uint32_t mode = FuzzBelow(r, 10);
    if (mode < 9) {
        int sections = (int)FuzzBelow(r, 6);
        for (int s = 0; s < sections; s++) {
            text += std::string("[") + kSectionText[FuzzBelow(r, INI_SECTIONS)] + (FuzzChance(r, 90) ? "]" : "");
            text += FuzzChance(r, 70) ? "\r\n" : "\n";
            int keys = (int)FuzzBelow(r, FuzzChance(r, 3) ? 2000 : 8);
            for (int k = 0; k < keys; k++) {
                text += kKeyText[FuzzBelow(r, INI_KEYS)];
                if (FuzzChance(r, 90))
                    text += "=";
                // The runs of v reach 1999 characters, far more than the 299 that FuzzIniRun
                // offers a read at most, so values too long for the buffer come up too.
                text += FuzzChance(r, 50) ? FuzzNumberText(r) : std::string(FuzzBelow(r, FuzzChance(r, 5) ? 2000 : 20), 'v');
                text += FuzzChance(r, 70) ? "\r\n" : "\n";
            }
        }
        if (mode >= 5)
            FuzzMutateBytes(r, &text, kIniSpecials, kIniWords, sizeof kIniWords / sizeof kIniWords[0]);
    } else {
        text = FuzzRandomBytes(r, 3000, kIniSpecials);
    }
    *input += text;
}

int FuzzIniRun(const std::string &input, char *message, size_t room)
{
    if (input.empty())
        return 1;
    std::string bytes = input.substr(1);
    char *loaded = NULL;
    const char *text;
    if (input[0] & 1) {
        std::wstring path = FuzzScratchDir() + L"\\settings.ini";
        if (!FuzzWriteFile(path, bytes)) {
            _snprintf(message, room, "cannot write the case's file");
            return 0;
        }
        loaded = IniLoadFileText(path.c_str());
        if (!loaded)
            return 1;
        text = loaded;
    } else {
        bytes.push_back('\0'); // the loader's terminator; the text ends right before a no-access page
        text = (const char *)FuzzGuardedCopy(bytes.data(), bytes.size());
    }
    // The bytes may hold zeros of their own, so the bounds come from strlen: for "[A]", a zero and
    // "[B]" the text is 3 long, and a section reported beyond that counts as outside.
    size_t textLength = strlen(text);
    int ok = 1;
    for (int s = 0; s < INI_SECTIONS && ok; s++) {
        size_t extent = 0;
        const char *at = IniTextFindSectionExtent(text, kSectionText[s], &extent);
        // An extent may reach the terminator but not cover it: in a text of 20, a section at 12
        // passes with extent 8 and fails with 9.
        if (at && (at < text || at + extent > text + textLength)) {
            _snprintf(message, room, "section extent outside the text");
            ok = 0;
        }
        const char *body = IniTextFindSection(kSections[s], text);
        if (!body)
            continue;
        size_t bodyLength = strlen(body);
        // One cursor runs through the twelve rounds and both readers, so each read starts where
        // the one before left it. It may not pass the end of the body, which here means the end of
        // the whole text, not of the section.
        uint32_t cursor = 0;
        for (int round = 0; round < 12 && ok; round++) {
            wchar_t buffer[300];
            // Sizes run 1, 38, 75 and so on to 297, then wrap to 35: the remainder keeps them
            // between 1 and 299, inside the buffer of 300.
            uint16_t size = (uint16_t)(1 + (round * 37) % 299);
            uint16_t n = IniTextReadString(kKeys[(s + round) % INI_KEYS], L"default", buffer, size, body, &cursor);
            // The length excludes the terminator, so it must stay below size; wcsnlen returns size
            // when it finds no terminator. With size 1 only an empty result passes.
            if (n >= size || wcsnlen(buffer, size) >= size || cursor > bodyLength) {
                _snprintf(message, room, "key read: length %u in a buffer of %u, cursor %u of %u",
                          (unsigned)n, (unsigned)size, cursor, (unsigned)bodyLength);
                ok = 0;
            }
            IniTextReadInt(kKeys[round % INI_KEYS], -7, body, &cursor);
            if (cursor > bodyLength) {
                _snprintf(message, room, "number read: cursor %u of %u", cursor, (unsigned)bodyLength);
                ok = 0;
            }
        }
    }
    // The loops end through ok and not by returning, so the loader's buffer is given back after a
    // failed check as well.
    if (loaded)
        IniFreeFileText(loaded);
    return ok;
}
