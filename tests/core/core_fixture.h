// Shared pieces of the core-services tests: a printer of their own, contexts opened on it or
// built by hand (hand_context.h), and fresh folders.
#pragma once
#include <windows.h>
#include <string>
#include "ctx.h"
#include "itm_access.h"
#include "hand_context.h"

extern const wchar_t kCorePrinter[];

// Installs the test driver on a queue of this program's own (once per run).
bool CoreInstallPrinter();

// A light context (no model, no settings) on the printer; released with mode 5.
struct CoreLightContext {
    DriverContext *ctx = nullptr;
    explicit CoreLightContext(HANDLE printer, uint16_t flags = 4);
    ~CoreLightContext();
    CoreLightContext(const CoreLightContext &) = delete;
    CoreLightContext &operator=(const CoreLightContext &) = delete;
};

// An empty folder of the output folder, made anew.
std::wstring CoreFreshDir(const wchar_t *name);
// Writes a small file; true on success.
bool CoreWriteFile(const std::wstring &path, const char *text);
std::string CoreReadFile(const std::wstring &path);
// Sets a file's last-write time to now minus the given days.
bool CoreSetAge(const std::wstring &path, int days);
// Runs a command line in a process of its own and waits for it: its exit code, -1 when it
// does not start. Stands for another program changing what the driver keeps.
int CoreRunChild(const std::wstring &commandLine);
// Wine's spooler cannot delete printer data: a value is emptied (REG_SZ "") instead.
bool CoreClearPrinterValue(HANDLE printer, const wchar_t *name);
