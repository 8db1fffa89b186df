// The command constraint API as an outside application uses it: a PJL command base handed to
// the printer's exclusive, an update, the changes the rules make and the rewritten base.
#include "mainjob.h"
#include "novx_setup.h"
#include <stdio.h>
#include <string.h>
#include <vector>

// Drives the command constraint exports through one session: a base of six SET lines goes in, two
// updates follow, and the changes and the resulting base are read back and printed. The exports
// are looked up by name at run time, so these typedefs must match their signatures and calling
// convention. The session pointer from the open call is passed to every later call and is freed at
// the end.
typedef void *(WINAPI *ExcGetExclusiveFn)(const char *);
typedef void(WINAPI *ExcFreeExclusiveFn)(void *);
typedef int(WINAPI *ExcSetCommandBaseFn)(void *, const char *, int *);
typedef int(WINAPI *ExcGetTextFn)(void *, int, char *, int *);
typedef int(WINAPI *ExcUpdateCommandFn)(void *, const char *, int *);

// Prints each line of a command text, indented.
static void MainJobShowLines(const char *text)
{
    // Accepts NULL and a last line without a line end. For "A\r\nB" the first pass prints one
    // character and moves on by 3, the second finds no line end, prints "B" and stops at the
    // terminator.
    for (const char *p = text; p && *p;) {
        const char *end = strstr(p, "\r\n");
        size_t n = end ? (size_t)(end - p) : strlen(p);
        printf("      %.*s\n", (int)n, p);
        p += n + (end ? 2 : 0);
    }
}

// Asks for the size with no buffer, then fetches the text into a buffer of that size. A size of
// zero or less, or a second answer other than 0, gives an empty string.
static std::string MainJobFetch(ExcGetTextFn get, void *exc)
{
    int size = 0;
    get(exc, 0, NULL, &size);
    if (size <= 0)
        return std::string();
    std::vector<char> text(size);
    // The result is cut at the first NUL, so the export has to terminate the text within the
    // buffer.
    return get(exc, size, text.data(), &size) == 0 ? std::string(text.data()) : std::string();
}

void MainJobCommandBase(HMODULE exc, const char *printerName)
{
    ExcGetExclusiveFn open = (ExcGetExclusiveFn)(void *)GetProcAddress(exc, "ExcGetExclusive");
    ExcFreeExclusiveFn close = (ExcFreeExclusiveFn)(void *)GetProcAddress(exc, "ExcFreeExclusive");
    ExcSetCommandBaseFn setBase = (ExcSetCommandBaseFn)(void *)GetProcAddress(exc, "ExcSetCommandBase");
    ExcGetTextFn getBase = (ExcGetTextFn)(void *)GetProcAddress(exc, "ExcGetCommandBase");
    ExcGetTextFn getChange = (ExcGetTextFn)(void *)GetProcAddress(exc, "ExcGetCommandChange");
    ExcUpdateCommandFn update = (ExcUpdateCommandFn)(void *)GetProcAddress(exc, "ExcUpdateCommand");
    // All six are needed before a session is opened, so giving up here leaves nothing to free.
    if (!open || !close || !setBase || !getBase || !getChange || !update) {
        MainJobStep("command constraint API exports", false);
        return;
    }
    void *session = open(printerName);
    MainJobStep("ExcGetExclusive", session != NULL);
    if (!session)
        return;
    const char *base = "@PJL SET APLPAGESIZE = A4\r\n@PJL SET APLPAGELAYOUT = PORTRAIT\r\n"
                       "@PJL SET PAPER = A4\r\n@PJL SET TRAY = TRAY1\r\n@PJL SET DUPLEX = OFF\r\n"
                       "@PJL SET COLLATE = OFF\r\n";
    int change = 0;
    int r = setBase(session, base, &change);
    char detail[64];
    snprintf(detail, sizeof detail, "answer %d, change text %d bytes", r, change);
    // Any answer from zero up counts as a pass; only a negative one fails the step.
    MainJobStep("ExcSetCommandBase (six SET lines)", r >= 0, detail);
    MainJobInfo("  command base as the driver keeps it:", "");
    // The temporary string lives until the whole statement ends, so its pointer stays valid while
    // the lines are printed.
    MainJobShowLines(MainJobFetch(getBase, session).c_str());
    // Applied in order to the same session, so the duplex update meets the base as the A3 update
    // left it.
    struct { const char *line; } steps[] = {{"@PJL SET APLPAGESIZE = A3\r\n"}, {"@PJL SET DUPLEX = ON\r\n"}};
    for (auto &s : steps) {
        r = update(session, s.line, &change);
        snprintf(detail, sizeof detail, "answer %d", r);
        // Drops the closing CR LF to keep the report on one line; every step text must therefore
        // end with those two characters.
        std::string what = std::string("ExcUpdateCommand ") + std::string(s.line, strlen(s.line) - 2);
        MainJobStep(what.c_str(), r >= 0, detail);
        std::string changes = MainJobFetch(getChange, session);
        MainJobInfo("  changes the rules made:", changes.empty() ? "none" : "");
        MainJobShowLines(changes.c_str());
    }
    MainJobInfo("  command base after the updates:", "");
    MainJobShowLines(MainJobFetch(getBase, session).c_str());
    // The only exit after a successful open, so an early return added above would have to free the
    // session itself.
    close(session);
}
