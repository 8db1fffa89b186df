// Fuzz tool: generated and mutated inputs for every parser of outside input, run in batches in
// child processes with a watchdog and heap checks. See the README for the command.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <string>
#include <vector>

// ---- random numbers: each case's input depends only on (seed, target, case number) ----------

struct FuzzRng {
    uint64_t s;
};

uint64_t FuzzNext(FuzzRng *r);
uint32_t FuzzBelow(FuzzRng *r, uint32_t n);   // 0..n-1 (0 when n is 0)
int FuzzChance(FuzzRng *r, uint32_t percent);
FuzzRng FuzzCaseRng(uint64_t seed, const char *target, uint64_t index);
const char *FuzzPick(FuzzRng *r, const char *const *words, size_t count);
#define FUZZ_PICK(r, words) FuzzPick(r, words, sizeof words / sizeof words[0])
// A number as a text: small, boundary (0, -1, 2^31, 2^32...), huge or with a sign.
std::string FuzzNumberText(FuzzRng *r);

// Byte-level mutation: flips, inserts of special bytes and dictionary words, deletions, cuts,
// repeats and splices of the input's own pieces.
void FuzzMutateBytes(FuzzRng *r, std::string *s, const char *specials, const char *const *words,
                     size_t wordCount);
// Random bytes, mostly from the specials.
std::string FuzzRandomBytes(FuzzRng *r, size_t maxLength, const char *specials);

// ---- targets -----------------------------------------------------------------------------------

enum { FUZZ_MESSAGE_ROOM = 240 };

// One parser of outside input. Adding a parser is one row in g_fuzzTargets.
struct FuzzTarget {
    const char *name;
    const char *what;
    uint32_t batch;                                          // cases per child process
    int (*setUp)(void);                                      // once per process; 0: cannot run
    void (*generate)(FuzzRng *r, std::string *input);        // one case's input bytes
    // 1 when the parser's answer is sound; 0 with a message when the check after it failed.
    int (*run)(const std::string &input, char *message, size_t room);
};

extern const FuzzTarget g_fuzzTargets[];
extern const size_t g_fuzzTargetCount;
const FuzzTarget *FuzzFindTarget(const char *name);

// Shared by the targets.
std::wstring FuzzSourcePath(const wchar_t *relative);
std::string FuzzReadFile(const std::wstring &path);
int FuzzWriteFile(const std::wstring &path, const std::string &bytes);
std::wstring FuzzScratchDir(void);                           // per process, under %TEMP%
void FuzzRemoveScratchDir(DWORD processId);                  // with the files in it
HMODULE FuzzModelDataDll(void);                               // novxmdl64.dll beside the tool
// A context with settings on the fuzz tool's own queue (installed on first use; one per
// process), for the targets that change a printer's settings; NULL when it cannot be opened.
struct DriverContext *FuzzQueueContext(void);
// The fuzz tool's own queue, installed once per process (1 when it is there).
const wchar_t *FuzzQueueName(void);
int FuzzQueueInstall(void);

// A device mode made from a sound one (another shape, sizes, versions, damaged bytes; a buffer
// mostly as long as its sizes say), and public fields said present with values from the edges.
std::string FuzzDevmodeBytes(FuzzRng *r, const std::string &seed);
void FuzzDevmodeFields(FuzzRng *r, std::string *dm);
// Marks the start of one call into the code under test: the watchdog times each call.
void FuzzCallStarted(void);

// Inputs placed right before a no-access page, so a read past their end faults at once.
uint8_t *FuzzGuardedCopy(const void *data, size_t length);    // slot 0
enum { FUZZ_GUARDED_SLOTS = 3 };
uint8_t *FuzzGuardedSlot(int slot, const void *data, size_t length);

// Checks a device record the DLL filled (lists as long as their counts, nodes of their sizes,
// strings ending in their blocks) and frees what it holds as a monitor would. 1 when sound.
int FuzzCheckRecord(uint8_t *record, char *message, size_t room);

// The targets' entry points (one file per group of targets).
int FuzzPjlSetUp(void);
void FuzzPjlGenerate(FuzzRng *r, std::string *input);
int FuzzPjlRun(const std::string &input, char *message, size_t room);
void FuzzDevIdGenerate(FuzzRng *r, std::string *input);
int FuzzDevIdRun(const std::string &input, char *message, size_t room);
void FuzzPmInfoGenerate(FuzzRng *r, std::string *input);
int FuzzPmInfoRun(const std::string &input, char *message, size_t room);
int FuzzModelSetUp(void);
void FuzzModelGenerate(FuzzRng *r, std::string *input);
int FuzzModelRun(const std::string &input, char *message, size_t room);
void FuzzCacheGenerate(FuzzRng *r, std::string *input);
void FuzzIniGenerate(FuzzRng *r, std::string *input);
int FuzzDevmodeSetUp(void);
void FuzzDevmodeGenerate(FuzzRng *r, std::string *input);
int FuzzDevmodeRun(const std::string &input, char *message, size_t room);
int FuzzMergeSetUp(void);
void FuzzMergeGenerate(FuzzRng *r, std::string *input);
int FuzzMergeRun(const std::string &input, char *message, size_t room);
int FuzzSettingsSetUp(void);
void FuzzSettingsGenerate(FuzzRng *r, std::string *input);
int FuzzSettingsRun(const std::string &input, char *message, size_t room);
int FuzzBidiSetUp(void);
void FuzzBidiGenerate(FuzzRng *r, std::string *input);
int FuzzBidiRun(const std::string &input, char *message, size_t room);
int FuzzIniRun(const std::string &input, char *message, size_t room);
int FuzzPrinterDataSetUp(void);
void FuzzPrinterDataGenerate(FuzzRng *r, std::string *input);
int FuzzPrinterDataRun(const std::string &input, char *message, size_t room);
int FuzzExportsSetUp(void);
void FuzzDocPropsGenerate(FuzzRng *r, std::string *input);
int FuzzDocPropsRun(const std::string &input, char *message, size_t room);
void FuzzConvertGenerate(FuzzRng *r, std::string *input);
int FuzzConvertRun(const std::string &input, char *message, size_t room);
int FuzzCacheRun(const std::string &input, char *message, size_t room);
int FuzzExcSetUp(void);
void FuzzExcGenerate(FuzzRng *r, std::string *input);
int FuzzExcRun(const std::string &input, char *message, size_t room);
