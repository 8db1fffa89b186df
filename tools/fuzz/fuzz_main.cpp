// The fuzz runner. The parent splits each target's cases into batches and runs every batch in a
// child process of this program, a few at a time. A child writes the number of the case it is
// running into memory shared with the parent, checks the heaps after each case and reports a
// fault of the check after a case, an exception or a damaged heap before it dies. The parent's
// watchdog ends a child whose case runs too long. After any finding the parent saves the case's
// input (regenerated from the seed and the case number) as a reproducer and goes on with the next
// case in a new child.
//
//   novx_fuzz.exe [--targets a,b] [--cases N] [--seed S] [--first K] [--jobs J] [--batch B]
//                 [--hang-ms T] [--heap-every H] [--out DIR] [--list]
//   novx_fuzz.exe --replay TARGET FILE      (runs one saved case in this process)
#include "fuzz.h"
#include "novx_setup.h"
#include "ucf_bind.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <deque>
#include <map>

// FS_RUNNING is zero, the value the parent's memset leaves. A child that dies without reporting
// therefore still shows it, and FuzzFinish falls back on the exit code.
enum FuzzStatus : LONG { FS_RUNNING, FS_DONE, FS_WRONG, FS_HEAP, FS_EXCEPTION, FS_SETUP };

// Lives in a named mapping seen by two processes of the same program, so both agree on the layout.
// There is no lock: the child writes the results, and the parent reads them once the child has
// ended, except for the two counters, which it polls.
struct FuzzShared {
    // The absolute case number, not the position in the batch, so the parent can rebuild the input
    // from it directly.
    volatile LONG64 current;
    volatile LONG64 calls; // calls into the code under test so far (FuzzCallStarted)
    volatile LONG status;
    volatile DWORD code;
    volatile uint64_t address;
    // Targets are told a room of FUZZ_MESSAGE_ROOM. The 16 bytes beyond it stay zero, which ends
    // the text even when _snprintf fills the room and leaves out the terminator.
    char message[FUZZ_MESSAGE_ROOM + 16];
};

// Set only in a child. It stays NULL in the parent and in a replay, where FuzzCallStarted then
// does nothing.
static FuzzShared *g_shared;

// The watchdog gives each call into the code under test its own time: a case that makes
// several calls is not ended for their sum.
void FuzzCallStarted(void)
{
    if (g_shared)
        InterlockedIncrement64(&g_shared->calls);
}

// ---- the child ----------------------------------------------------------------------------------

static LONG WINAPI FuzzOnException(EXCEPTION_POINTERS *info)
{
    if (g_shared) {
        g_shared->code = info->ExceptionRecord->ExceptionCode;
        g_shared->address = (uint64_t)(uintptr_t)info->ExceptionRecord->ExceptionAddress;
        // Written after code and address, so that a status of FS_EXCEPTION means both are filled
        // in.
        g_shared->status = FS_EXCEPTION;
    }
    // Ends the process at once, without the exit handlers and DLL detach calls of a normal exit,
    // which would run on state the fault may have damaged.
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

// Validates whole heaps, so its cost grows with the number of live blocks; heapEvery exists to
// thin these calls out. When the process has more than 64 heaps, GetProcessHeaps returns the
// larger total, and the cut to 64 keeps the loop inside the array.
static int FuzzHeapsValid(void)
{
    HANDLE heaps[64];
    DWORD n = GetProcessHeaps(64, heaps);
    if (n > 64)
        n = 64;
    for (DWORD i = 0; i < n; i++)
        if (!HeapValidate(heaps[i], 0, NULL))
            return 0;
    return 1;
}

// Runs one batch and stops at its first finding, since the process may be damaged by then. The
// status tells the parent what happened; the exit code matters only as zero for a finished batch,
// or as the text of the report when no status was set.
static int FuzzChild(const FuzzTarget *t, uint64_t seed, uint64_t first, uint64_t count,
                     const wchar_t *sharedName, uint32_t heapEvery)
{
    HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, sharedName);
    g_shared = mapping ? (FuzzShared *)MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(FuzzShared)) : NULL;
    if (!g_shared)
        return 6;
    // Without this a fault or a missing file could open a system dialog, and the child would sit
    // behind it until the watchdog ended it.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    // Keeps 64 KB of this thread's stack in reserve, so the exception filter still has room to run
    // after a stack overflow.
    ULONG guarantee = 64 * 1024;
    SetThreadStackGuarantee(&guarantee);
    SetUnhandledExceptionFilter(FuzzOnException);
    // Set before the target's set-up, with the filter already in place: a fault during set-up is
    // reported against the first case of the batch.
    g_shared->current = (LONG64)first;
    if (t->setUp && !t->setUp()) {
        g_shared->status = FS_SETUP;
        return 5;
    }
    std::string input;
    for (uint64_t i = first; i < first + count; i++) {
        g_shared->current = (LONG64)i;
        // The generator's state depends on the seed, the target's name and the case number alone.
        // That lets a batch start anywhere and lets the parent rebuild one input without running
        // the cases before it.
        FuzzRng r = FuzzCaseRng(seed, t->name, i);
        input.clear();
        t->generate(&r, &input);
        if (!t->run(input, g_shared->message, FUZZ_MESSAGE_ROOM)) {
            g_shared->status = FS_WRONG;
            return 2;
        }
        // Counted from the start of the batch: with heapEvery 100 and first 500, the heaps are
        // checked after 500, 600 and so on. Zero turns these checks off but not the one after the
        // loop.
        if (heapEvery && (i - first) % heapEvery == 0 && !FuzzHeapsValid()) {
            g_shared->status = FS_HEAP;
            return 4;
        }
    }
    // Catches damage done since the last periodic check. With heapEvery 100 and cases 0 to 249,
    // damage done by case 230 shows up here and is recorded against case 249.
    if (!FuzzHeapsValid()) {
        g_shared->current = (LONG64)(first + count - 1);
        g_shared->status = FS_HEAP;
        return 4;
    }
    g_shared->status = FS_DONE;
    return 0;
}

// ---- the parent ---------------------------------------------------------------------------------

struct FuzzBatch {
    const FuzzTarget *t;
    uint64_t first, count;
};

// The handles and the view belong to the slot from a successful FuzzStart until FuzzFinish
// releases them, and mean something only while busy is set.
struct FuzzSlot {
    bool busy;
    FuzzBatch batch;
    HANDLE process, mapping;
    FuzzShared *shared;
    // The counters as the watchdog last saw them; lastChange is the tick at which either of them
    // last moved.
    LONG64 lastSeen, lastCalls;
    DWORD lastChange;
};

// The parent's tally for one target. Once broken is set, batches of that target still in the queue
// are dropped.
struct FuzzTally {
    uint64_t done = 0, findings = 0;
    bool setUpInParent = false, broken = false;
};

struct FuzzRun {
    uint64_t seed;
    uint32_t hangMs, heapEvery;
    std::wstring out;
    std::map<const FuzzTarget *, FuzzTally> tally;
    uint64_t findings = 0;
};

// Anything outside ASCII becomes a question mark, so the result suits option names, numbers and
// reports. Paths that must be opened are taken from the wide text instead.
static std::string FuzzNarrow(const std::wstring &w)
{
    std::string s;
    for (wchar_t c : w)
        s += c < 128 ? (char)c : '?';
    return s;
}

static void FuzzSaveFinding(FuzzRun *run, const FuzzTarget *t, uint64_t index, const char *kind,
                            DWORD code, uint64_t address, const char *message)
{
    FuzzTally &tally = run->tally[t];
    tally.findings++;
    run->findings++;
    printf("FINDING %s %s case %llu: %s\n", t->name, kind, (unsigned long long)index,
           message && message[0] ? message : "");
    // The line goes out before set-up and generator run in this process, so it is kept even if one
    // of them ends the parent.
    fflush(stdout);
    // A generator may draw on data its set-up loads, as the model generators do, so the parent
    // needs the set-up too before it can rebuild the input. The flag makes that happen once per
    // target.
    if (!tally.setUpInParent) {
        tally.setUpInParent = true;
        if (t->setUp)
            t->setUp();
    }
    FuzzRng r = FuzzCaseRng(run->seed, t->name, index);
    std::string input;
    t->generate(&r, &input);
    CreateDirectoryW(run->out.c_str(), NULL);
    wchar_t base[200];
    _snwprintf(base, 200, L"\\%hs-%hs-s%llu-%llu", t->name, kind, (unsigned long long)run->seed,
               (unsigned long long)index);
    std::wstring casePath = run->out + base + L".case";
    FuzzWriteFile(casePath, input);
    char text[1024];
    _snprintf(text, sizeof text,
              "target: %s (%s)\nfinding: %s\nseed: %llu\ncase: %llu\nexception code: 0x%08lX\n"
              "address: 0x%llx\nmessage: %s\nreproducer: %s\nreplay: novx_fuzz.exe --replay %s \"%s\"\n"
              "again from the seed: novx_fuzz.exe --targets %s --seed %llu --first %llu --cases 1\n",
              t->name, t->what, kind, (unsigned long long)run->seed, (unsigned long long)index,
              (unsigned long)code, (unsigned long long)address, message ? message : "",
              FuzzNarrow(casePath).c_str(), t->name, FuzzNarrow(casePath).c_str(), t->name,
              (unsigned long long)run->seed, (unsigned long long)index);
    FuzzWriteFile(run->out + base + L".txt", text);
}

// Starts a child for one batch. On failure the mapping is released and busy stays clear; on
// success the slot owns the process handle, the mapping and the view.
static bool FuzzStart(FuzzRun *run, FuzzSlot *slot, const FuzzBatch &batch, int slotNumber)
{
    wchar_t name[96];
    _snwprintf(name, 96, L"Local\\novx_fuzz_%lu_%d_%llu", GetCurrentProcessId(), slotNumber,
               (unsigned long long)batch.first);
    slot->mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, NULL, PAGE_READWRITE, 0, sizeof(FuzzShared), name);
    if (!slot->mapping)
        return false;
    slot->shared = (FuzzShared *)MapViewOfFile(slot->mapping, FILE_MAP_WRITE, 0, 0, sizeof(FuzzShared));
    memset(slot->shared, 0, sizeof(FuzzShared));
    // Gives the parent a valid case number even when the child dies before it writes its own.
    slot->shared->current = (LONG64)batch.first;
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(NULL, exe, MAX_PATH);
    wchar_t cmd[1024];
    // The order of these arguments must match what wmain reads after --child: target, seed, first,
    // count, mapping name, heapEvery. The text is built in a local array because CreateProcessW
    // may write to its command line.
    _snwprintf(cmd, 1024, L"\"%ls\" --child %hs %llu %llu %llu %ls %u", exe, batch.t->name,
               (unsigned long long)run->seed, (unsigned long long)batch.first,
               (unsigned long long)batch.count, name, run->heapEvery);
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(exe, cmd, NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) {
        UnmapViewOfFile(slot->shared);
        CloseHandle(slot->mapping);
        return false;
    }
    CloseHandle(pi.hThread);
    slot->process = pi.hProcess;
    slot->batch = batch;
    slot->busy = true;
    slot->lastSeen = slot->shared->current;
    slot->lastCalls = slot->shared->calls;
    // The hang clock starts with the process, so start-up and the target's set-up count towards
    // the first interval.
    slot->lastChange = GetTickCount();
    return true;
}

// A child has ended (or was ended by the watchdog): counts, findings, and the rest of its batch.
static void FuzzFinish(FuzzRun *run, FuzzSlot *slot, bool hung, std::deque<FuzzBatch> *queue)
{
    DWORD exitCode = 0;
    // TerminateProcess only begins the ending, hence the wait before the exit code and shared
    // memory are read. It is bounded, so a process that will not go cannot stop the run.
    if (hung) {
        TerminateProcess(slot->process, 9);
        WaitForSingleObject(slot->process, 5000);
    }
    GetExitCodeProcess(slot->process, &exitCode);
    FuzzShared *s = slot->shared;
    const FuzzBatch &b = slot->batch;
    FuzzTally &tally = run->tally[b.t];
    uint64_t index = (uint64_t)s->current;
    // Both signs are needed: code under test may end the process with code 0 in mid-batch, and a
    // child may still fail on its way out after reporting FS_DONE.
    if (!hung && exitCode == 0 && s->status == FS_DONE) {
        tally.done += b.count;
    } else if (s->status == FS_SETUP) {
        printf("%s: the target cannot be set up here; its cases are skipped\n", b.t->name);
        tally.broken = true;
    } else {
        const char *kind = "crash";
        DWORD code = exitCode;
        char message[FUZZ_MESSAGE_ROOM + 16];
        message[0] = 0;
        if (hung) {
            kind = "hang";
            _snprintf(message, sizeof message, "no progress for %u ms (a case or one call)", run->hangMs);
        } else if (s->status == FS_WRONG) {
            kind = "wrong";
            memcpy(message, s->message, sizeof message);
            message[sizeof message - 1] = 0;
            code = 0;
        } else if (s->status == FS_HEAP) {
            kind = "heap";
            _snprintf(message, sizeof message, "a heap check failed after this case");
            code = 0;
        } else if (s->status == FS_EXCEPTION) {
            code = s->code;
            _snprintf(message, sizeof message, "exception 0x%08lX", (unsigned long)code);
        } else {
            _snprintf(message, sizeof message, "the child ended with code %lu", (unsigned long)exitCode);
        }
        // The number comes from memory that faulty code in the child could have overwritten.
        // Forcing it into the batch keeps the unsigned sums below from wrapping.
        if (index < b.first || index >= b.first + b.count)
            index = b.first;
        // For a batch of 100 from case 500 that fails at 520, 21 cases count as done and 79 are
        // queued again from 521. The failing case is not repeated, so each finding moves the batch
        // forward.
        tally.done += index - b.first + 1;
        FuzzSaveFinding(run, b.t, index, kind, code, s->address, message);
        if (index + 1 < b.first + b.count)
            queue->push_front(FuzzBatch{b.t, index + 1, b.first + b.count - index - 1});
    }
    // Done by the parent because a child that was ended cannot clean up. The process id must be
    // asked for while the handle is still open.
    FuzzRemoveScratchDir(GetProcessId(slot->process));
    CloseHandle(slot->process);
    UnmapViewOfFile(slot->shared);
    CloseHandle(slot->mapping);
    slot->busy = false;
}

static std::vector<const FuzzTarget *> FuzzParseTargets(const char *list)
{
    std::vector<const FuzzTarget *> v;
    if (!list || strcmp(list, "all") == 0) {
        for (size_t i = 0; i < g_fuzzTargetCount; i++)
            v.push_back(&g_fuzzTargets[i]);
        return v;
    }
    std::string s = list;
    size_t pos = 0;
    // The test includes the end of the string, so a trailing comma yields one more, empty name,
    // which is looked up like the others.
    while (pos <= s.size()) {
        size_t comma = s.find(',', pos);
        std::string name = s.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        const FuzzTarget *t = FuzzFindTarget(name.c_str());
        if (!t) {
            fprintf(stderr, "unknown target %s (see --list)\n", name.c_str());
            exit(2);
        }
        v.push_back(t);
        if (comma == std::string::npos)
            break;
        pos = comma + 1;
    }
    return v;
}

// Runs the saved bytes without child, watchdog or exception filter, so a fault surfaces directly
// in this process, where a debugger can see it. Returns 0 for sound, 1 for a finding and 2 when
// the case cannot be run.
static int FuzzReplay(const char *target, const wchar_t *file)
{
    const FuzzTarget *t = FuzzFindTarget(target);
    if (!t) {
        fprintf(stderr, "unknown target %s\n", target);
        return 2;
    }
    std::string input = FuzzReadFile(file);
    if (t->setUp && !t->setUp()) {
        fprintf(stderr, "%s cannot be set up here\n", target);
        return 2;
    }
    char message[FUZZ_MESSAGE_ROOM + 16] = "";
    int ok = t->run(input, message, FUZZ_MESSAGE_ROOM);
    int heap = FuzzHeapsValid();
    FuzzRemoveScratchDir(GetCurrentProcessId());
    printf("%s: %s%s%s\n", target, ok ? "sound" : "WRONG: ", ok ? "" : message,
           heap ? "" : " (a heap check failed)");
    return ok && heap ? 0 : 1;
}

int wmain(int argc, wchar_t **argv)
{
    UcfBindLibrary();
    std::vector<std::string> args;
    // The program name is left out, so args[i] corresponds to argv[i + 1]; the places below that
    // need the wide text rely on this shift.
    for (int i = 1; i < argc; i++)
        args.push_back(FuzzNarrow(argv[i]));
    if (args.size() >= 7 && args[0] == "--child") {
        const FuzzTarget *t = FuzzFindTarget(args[1].c_str());
        if (!t)
            return 7;
        return FuzzChild(t, _strtoui64(args[2].c_str(), NULL, 10), _strtoui64(args[3].c_str(), NULL, 10),
                         _strtoui64(args[4].c_str(), NULL, 10), argv[6], (uint32_t)atoi(args[6].c_str()));
    }
    if (args.size() >= 3 && args[0] == "--replay")
        return FuzzReplay(args[1].c_str(), argv[3]);

    FuzzRun run;
    run.seed = 1;
    run.hangMs = 10000;
    run.heapEvery = 1;
    run.out = NovxOutputDir() + L"\\fuzz-findings";
    uint64_t cases = 1000000, first = 0;
    uint32_t jobs = 2, batchOverride = 0;
    const char *targetList = NULL;
    for (size_t i = 0; i < args.size(); i++) {
        const std::string &a = args[i];
        // An option that needs a value but comes last matches no branch and ends in the usage
        // text.
        bool more = i + 1 < args.size();
        if (a == "--list") {
            for (size_t k = 0; k < g_fuzzTargetCount; k++)
                printf("%-12s %s\n", g_fuzzTargets[k].name, g_fuzzTargets[k].what);
            return 0;
        } else if (a == "--targets" && more) {
            targetList = args[++i].c_str();
        } else if (a == "--cases" && more) {
            cases = _strtoui64(args[++i].c_str(), NULL, 10);
        } else if (a == "--seed" && more) {
            run.seed = _strtoui64(args[++i].c_str(), NULL, 10);
        } else if (a == "--first" && more) {
            first = _strtoui64(args[++i].c_str(), NULL, 10);
        } else if (a == "--jobs" && more) {
            jobs = (uint32_t)atoi(args[++i].c_str());
        } else if (a == "--batch" && more) {
            batchOverride = (uint32_t)atoi(args[++i].c_str());
        } else if (a == "--hang-ms" && more) {
            run.hangMs = (uint32_t)atoi(args[++i].c_str());
        } else if (a == "--heap-every" && more) {
            run.heapEvery = (uint32_t)atoi(args[++i].c_str());
        } else if (a == "--out" && more) {
            // Takes the wide argument, so a directory name outside ASCII survives. With --out at
            // args[0], its value is args[1], which is argv[2].
            run.out = argv[++i + 1];
            if (!run.out.empty() && run.out[0] == L'/') // a Unix path under Wine: its Z: drive
                run.out = L"Z:" + run.out;
            for (wchar_t &c : run.out)
                if (c == L'/')
                    c = L'\\';
        } else {
            fprintf(stderr, "usage: novx_fuzz.exe [--targets a,b|all] [--cases N] [--seed S] [--first K]\n"
                            "       [--jobs J] [--batch B] [--hang-ms T] [--heap-every H] [--out DIR] [--list]\n"
                            "       novx_fuzz.exe --replay TARGET FILE\n");
            return 2;
        }
    }
    // One handle per job goes to WaitForMultipleObjects, which accepts at most 64. A value out of
    // range, including a negative one turned large by the cast, falls back to 2.
    if (jobs < 1 || jobs > 32)
        jobs = 2;
    std::vector<const FuzzTarget *> targets = FuzzParseTargets(targetList);
    std::deque<FuzzBatch> queue;
    // Targets interleaved, so every parser gets going from the start.
    std::vector<uint64_t> next(targets.size(), first);
    for (bool any = true; any;) {
        any = false;
        for (size_t k = 0; k < targets.size(); k++) {
            // Each pass queues one batch per unfinished target. With 150 cases and batches of 100
            // and 30, the queue gets 0-99 of the first, 0-29 of the second, 100-149 of the first,
            // then 30-59 of the second and so on.
            uint64_t batch = batchOverride ? batchOverride : targets[k]->batch;
            if (next[k] >= first + cases)
                continue;
            uint64_t n = std::min<uint64_t>(batch, first + cases - next[k]);
            queue.push_back(FuzzBatch{targets[k], next[k], n});
            next[k] += n;
            any = true;
        }
    }
    printf("fuzzing %zu target(s), %llu cases each from case %llu, seed %llu, %u jobs; findings go to %s\n",
           targets.size(), (unsigned long long)cases, (unsigned long long)first,
           (unsigned long long)run.seed, jobs, FuzzNarrow(run.out).c_str());
    fflush(stdout);
    std::vector<FuzzSlot> slots(jobs);
    for (FuzzSlot &s : slots)
        s.busy = false;
    DWORD started = GetTickCount(), lastReport = started;
    for (;;) {
        for (uint32_t k = 0; k < jobs; k++) {
            // Loops so that dropped batches of a broken target do not leave the slot idle; a
            // successful start sets busy and ends it.
            while (!slots[k].busy && !queue.empty()) {
                FuzzBatch b = queue.front();
                queue.pop_front();
                if (run.tally[b.t].broken)
                    continue;
                if (!FuzzStart(&run, &slots[k], b, (int)k)) {
                    fprintf(stderr, "cannot start a child process (error %lu)\n", GetLastError());
                    return 3;
                }
            }
        }
        std::vector<HANDLE> handles;
        for (FuzzSlot &s : slots)
            if (s.busy)
                handles.push_back(s.process);
        // The loop above leaves a slot idle only when the queue is empty, so no handles means no
        // work is left.
        if (handles.empty())
            break;
        // Wakes when a child ends, and after 200 ms at the latest, so the watchdog below also runs
        // while no child ends.
        WaitForMultipleObjects((DWORD)handles.size(), handles.data(), FALSE, 200);
        DWORD now = GetTickCount();
        for (FuzzSlot &s : slots) {
            if (!s.busy)
                continue;
            // Several children may have ended at once, so each is asked separately. This comes
            // before the hang test, so that a child already finished is not taken for a hung one.
            if (WaitForSingleObject(s.process, 0) == WAIT_OBJECT_0) {
                FuzzFinish(&run, &s, false, &queue);
                continue;
            }
            LONG64 seen = s.shared->current, calls = s.shared->calls;
            if (seen != s.lastSeen || calls != s.lastCalls) {
                s.lastSeen = seen;
                s.lastCalls = calls;
                s.lastChange = now;
            } else if (now - s.lastChange > run.hangMs) {
                FuzzFinish(&run, &s, true, &queue);
            }
        }
        if (now - lastReport >= 15000) {
            lastReport = now;
            printf("[%lus]", (unsigned long)((now - started) / 1000));
            // These numbers move only when a batch ends, so a long batch shows no progress here
            // while it runs.
            for (const FuzzTarget *t : targets)
                printf(" %s %llu", t->name, (unsigned long long)run.tally[t].done);
            printf("\n");
            fflush(stdout);
        }
    }
    FuzzRemoveScratchDir(GetCurrentProcessId()); // the parent's, made when it saved a finding
    double seconds = (GetTickCount() - started) / 1000.0;
    printf("done in %.1f s:\n", seconds);
    bool broken = false;
    for (const FuzzTarget *t : targets) {
        FuzzTally &tally = run.tally[t];
        printf("  %-12s %10llu cases, %llu finding(s)%s\n", t->name, (unsigned long long)tally.done,
               (unsigned long long)tally.findings, tally.broken ? ", NOT RUN (set-up failed)" : "");
        broken = broken || tally.broken;
    }
    // A target that could not be set up fails the run like a finding does, so skipped cases do not
    // pass for a good result.
    return run.findings || broken ? 1 : 0;
}
