// INI profile wrappers and the driver's own settings-file text.
#include <gtest/gtest.h>
#include "core_fixture.h"
#include "ini.h"
#include "mem.h"
#include "novx_setup.h"
#include "sys.h"
#include <string.h>
#include <functional>
#include <string>

TEST(IniProfile, SectionNamesAreEscapedAndWritesFlushed)
{
    std::wstring dir = CoreFreshDir(L"ini_profile");
    std::wstring file = dir + L"\\p.ini";
    // An array and not a literal, because the name is escaped in place. A "]" inside the name
    // would end the section header too early.
    wchar_t name[] = L"Printer [A]";
    EXPECT_STREQ(IniEscapeSectionName(name), L"Printer ,A,");
    EXPECT_EQ(IniEscapeSectionName(NULL), nullptr);

    ASSERT_EQ(IniWriteString(L"Printer [A]", L"Key", L"Value", file.c_str()), 1);
    ASSERT_EQ(IniWriteString(L"Printer [A]", L"Number", L"42", file.c_str()), 1);
    // The file is read directly and not through the profile functions, so this also shows that the
    // writes have reached the disk.
    std::string text = CoreReadFile(file);
    EXPECT_NE(text.find("[Printer ,A,]"), std::string::npos) << text;
    wchar_t buf[32];
    // Reads take the name with its brackets and escape it just as writes do. The count of 5 leaves
    // out the terminator.
    EXPECT_EQ(IniReadString(L"Printer [A]", L"Key", L"def", buf, 32, file.c_str()), 5u);
    EXPECT_STREQ(buf, L"Value");
    EXPECT_EQ(IniReadInt(L"Printer [A]", L"Number", 7, file.c_str()), 42);
    EXPECT_EQ(IniReadInt(L"Printer [A]", L"Missing", 7, file.c_str()), 7);
    ASSERT_EQ(IniWriteString(L"Printer [A]", L"Key", NULL, file.c_str()), 1); // deletes the key
    IniReadString(L"Printer [A]", L"Key", L"gone", buf, 32, file.c_str());
    EXPECT_STREQ(buf, L"gone");
}

TEST(IniProfile, KeepTimeLeavesTheLastWriteTime)
{
    std::wstring dir = CoreFreshDir(L"ini_keeptime");
    std::wstring file = dir + L"\\k.ini";
    ASSERT_TRUE(CoreWriteFile(file, "[S]\r\nA=1\r\n"));
    // With a file three days old, a write that did not put the time back would show clearly.
    ASSERT_TRUE(CoreSetAge(file, 3));
    WIN32_FILE_ATTRIBUTE_DATA before, after;
    ASSERT_TRUE(GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &before));
    ASSERT_EQ(IniWriteStringKeepTime(L"S", L"B", L"2", file.c_str()), 1);
    ASSERT_TRUE(GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &after));
    EXPECT_EQ(CompareFileTime(&before.ftLastWriteTime, &after.ftLastWriteTime), 0);
    // The new key has to be found even though the write time has not moved.
    EXPECT_EQ(IniReadInt(L"S", L"B", 0, file.c_str()), 2);
}

// Writers in other processes: every key each of them wrote is in the file afterwards, also the
// keys this process wrote meanwhile (the profile functions rewrite the whole file per key).
TEST(IniProfile, WritersInSeveralProcessesLoseNoKey)
{
    std::wstring dir = CoreFreshDir(L"ini_writers");
    std::wstring file = dir + L"\\shared.ini";
    const int kKeys = 60;
    const wchar_t *const prefixes[] = {L"A", L"B", L"C"};
    // Written before the children start, so each later read of this key has to give 1, whatever
    // the writers are doing.
    ASSERT_EQ(IniWriteString(L"Printer", L"Stable", L"1", file.c_str()), 1);
    HANDLE processes[3] = {};
    for (int p = 0; p < 3; p++) {
        std::wstring cmd = L"\"" + NovxBinDir() + L"\\core_ini_writer.exe\" \"" + file + L"\" Printer " +
                           prefixes[p] + L" " + std::to_wstring(kKeys);
        STARTUPINFOW si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        ASSERT_TRUE(CreateProcessW(NULL, &cmd[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi));
        // Only the process handle is kept, for the wait and the exit code below.
        CloseHandle(pi.hThread);
        processes[p] = pi.hProcess;
    }
    int ownFailed = 0, unread = 0;
    // This process is the fourth writer and runs alongside the children. It also reads between its
    // own writes, which would catch a moment when the file is empty or cut short.
    for (int i = 0; i < kKeys; i++) {
        ownFailed += !IniWriteString(L"Printer", (L"Own" + std::to_wstring(i)).c_str(), L"1", file.c_str());
        unread += IniReadInt(L"Printer", L"Stable", 0, file.c_str()) != 1;
    }
    EXPECT_EQ(ownFailed, 0);
    EXPECT_EQ(unread, 0); // a reader never meets a half-written file
    for (HANDLE h : processes) {
        // 99 is not the expected 0, so the test also fails if the exit code cannot be fetched.
        DWORD code = 99;
        EXPECT_EQ(WaitForSingleObject(h, 120000), (DWORD)WAIT_OBJECT_0);
        GetExitCodeProcess(h, &code);
        EXPECT_EQ(code, 0u);
        CloseHandle(h);
    }
    // Looks for 4 x 60 = 240 keys once all children have ended. The default of -1 marks a key that
    // is not there.
    int missing = 0;
    for (const wchar_t *prefix : {L"A", L"B", L"C", L"Own"})
        for (int i = 0; i < kKeys; i++)
            missing += IniReadInt(L"Printer", (prefix + std::to_wstring(i)).c_str(), -1, file.c_str()) == -1;
    EXPECT_EQ(missing, 0);
}

// Another process holds the writers' turn (a thread of this one with a handle of its own
// stands in): a write gives up after the wait, writes nothing and says why.
TEST(IniProfile, AWriterWithoutItsTurnWritesNothing)
{
    std::wstring dir = CoreFreshDir(L"ini_turn");
    std::wstring file = dir + L"\\turn.ini";
    ASSERT_TRUE(CoreWriteFile(file, "[S]\r\nA=1\r\n"));
    // Holds the mutex on a second thread, because a mutex belongs to a thread and the test's own
    // thread could simply take it again. One event reports that the mutex is taken, the other
    // tells the thread to let go. Both are manual-reset and stay set once signalled.
    struct Holder {
        HANDLE taken = CreateEventW(NULL, TRUE, FALSE, NULL), done = CreateEventW(NULL, TRUE, FALSE, NULL);
        static DWORD WINAPI Run(void *p)
        {
            Holder *h = (Holder *)p;
            // OpenMutexW does not create the mutex, so the test reads a key before it starts this
            // thread.
            HANDLE m = OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, L"Global\\NovxMutexIni");
            if (m && WaitForSingleObject(m, 10000) == WAIT_OBJECT_0) {
                SetEvent(h->taken);
                WaitForSingleObject(h->done, 30000);
                ReleaseMutex(m);
            }
            if (m)
                CloseHandle(m);
            return 0;
        }
    } holder;
    ASSERT_EQ(IniReadInt(L"S", L"A", 0, file.c_str()), 1); // the mutex exists now
    HANDLE thread = CreateThread(NULL, 0, Holder::Run, &holder, 0, NULL);
    ASSERT_EQ(WaitForSingleObject(holder.taken, 10000), (DWORD)WAIT_OBJECT_0);
    // Shortens the wait so that each of the four refused writes gives up quickly.
    SysSetInstallMutexWait(150);
    // Cleared first, so that WAIT_TIMEOUT can only come from the write that follows.
    SetLastError(0);
    EXPECT_EQ(IniWriteString(L"S", L"B", L"2", file.c_str()), 0);
    EXPECT_EQ(GetLastError(), (DWORD)WAIT_TIMEOUT);
    // The section text ends in two zeros, the written one and the literal's own, which is how the
    // profile functions recognise the end of a list.
    EXPECT_EQ(IniWriteSection(L"T", L"C=3\0", file.c_str()), 0);
    EXPECT_EQ(IniWriteStringKeepTime(L"S", L"B", L"2", file.c_str()), 0);
    EXPECT_EQ(IniTextReplaceSection(NULL, file.c_str(), L"U", "[U]\r\n", 5), 0);
    SysSetInstallMutexWait(0);
    SetEvent(holder.done);
    // The thread uses holder, which lives on this stack, until it ends.
    WaitForSingleObject(thread, 10000);
    CloseHandle(thread);
    // The text is compared whole, so that none of the four refused writes can have left a trace.
    EXPECT_EQ(CoreReadFile(file), "[S]\r\nA=1\r\n");
    ASSERT_EQ(IniWriteString(L"S", L"B", L"2", file.c_str()), 1);
    EXPECT_EQ(IniReadInt(L"S", L"B", 0, file.c_str()), 2);
}

// Keys read from a file are kept while the file is as it was: a change by another program (a
// new size or write time), a file made where none was (its folder changes) and the driver's own
// writes are read anew.
TEST(IniProfile, KeptKeysFollowAnotherProgram)
{
    std::wstring dir = CoreFreshDir(L"ini_kept");
    std::wstring file = dir + L"\\k.ini";
    std::wstring absent = dir + L"\\absent.ini";
    ASSERT_TRUE(CoreWriteFile(file, "[S]\r\nA=1\r\n"));
    ASSERT_TRUE(CoreSetAge(file, 3)); // settled: its keys are kept
    // The folder is aged too, because for absent.ini it is the folder's change that gives away a
    // new file.
    ASSERT_TRUE(CoreSetAge(dir, 3));
    // Writes the file from a cmd.exe process, since a write through the driver's own functions
    // would already make the keys be read anew. The first echo replaces the file and the second
    // appends the key.
    auto childWrites = [](const std::wstring &path, const char *value) {
        std::wstring v(value, value + strlen(value));
        return CoreRunChild(L"cmd.exe /c echo [S]>\"" + path + L"\"&echo A=" + v + L">>\"" + path + L"\"");
    };
    wchar_t buf[16];
    auto readString = [&](const std::wstring &path) {
        IniReadString(L"S", L"A", L"none", buf, 16, path.c_str());
        return std::wstring(buf);
    };
    // These reads make the driver keep the keys of the one file and the absence of the other.
    // Without them the steps below would have nothing outdated to catch.
    EXPECT_EQ(IniReadInt(L"S", L"A", 7, file.c_str()), 1);
    EXPECT_EQ(readString(file), L"1");
    EXPECT_EQ(IniReadInt(L"S", L"A", 7, absent.c_str()), 7);
    EXPECT_EQ(readString(absent), L"none");

    // The steps depend on their order. Setting the age back settles the file, so that its keys are
    // kept again before the next change. Going from 22 to 33 keeps the size the same, so only the
    // write time can tell. After each step the number and the string have to agree.
    struct Step {
        const char *what;
        std::function<bool()> change;
        const std::wstring *path;
        int expected;
    } steps[] = {
        {"rewritten by another program", [&] { return childWrites(file, "22") == 0; }, &file, 22},
        {"settled again", [&] { return CoreSetAge(file, 2); }, &file, 22},
        {"same size, another write time", [&] { return childWrites(file, "33") == 0; }, &file, 33},
        {"settled, then the driver writes",
         [&] { return CoreSetAge(file, 2) && IniWriteString(L"S", L"A", L"44", file.c_str()) == 1; }, &file, 44},
        {"made by another program where none was", [&] { return childWrites(absent, "5") == 0; }, &absent, 5},
    };
    for (const Step &step : steps) {
        ASSERT_TRUE(step.change()) << step.what;
        EXPECT_EQ(IniReadInt(L"S", L"A", 7, step.path->c_str()), step.expected) << step.what;
        EXPECT_EQ(readString(*step.path), std::to_wstring(step.expected)) << step.what;
    }
}

TEST(IniText, LoadFindAndRead)
{
    std::wstring dir = CoreFreshDir(L"ini_text");
    std::wstring file = dir + L"\\s.nst";
    ASSERT_TRUE(CoreWriteFile(file,
        "; comment\r\n[Other]\r\nA=wrong\r\n[Printer ,A,]\r\nA=1\r\nB=two words \r\n"
        " C=indented\r\nD = spaced\r\nEMPTY=\r\nLetters=abc\r\nlower=x\r\n[Last]"));
    EXPECT_EQ(IniLoadFileText(L"\\\\server\\share\\s.nst"), nullptr);
    EXPECT_EQ(IniLoadFileText(L""), nullptr);
    char *text = IniLoadFileText(file.c_str());
    ASSERT_NE(text, nullptr);

    wchar_t section[] = L"printer [a]";
    // Escaped in place to "printer ,a,", which finds the header [Printer ,A,] because sections
    // compare without case.
    IniEscapeSectionName(section);
    // body points into text just behind the header line, so it must not be used after
    // IniFreeFileText.
    const char *body = IniTextFindSection(section, text);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(strncmp(body, "A=1", 3), 0);
    const char *last = IniTextFindSection(L"Last", text);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(*last, 0); // header on the last line without a line end: empty body
    EXPECT_EQ(IniTextFindSection(L"Missing", text), nullptr);
    EXPECT_EQ(IniTextFindSection(L"Other", NULL), nullptr);

    // The cursor remembers where the last search got to, so keys read in file order are found
    // quickly. The cases ask for B before A on purpose, and every case goes on from the cursor the
    // one before left.
    uint32_t cursor = 0;
    wchar_t buf[64];
    struct Case {
        const wchar_t *key;
        uint16_t count;
        const wchar_t *value;
    } cases[] = {
        {L"B", 10, L"two words "},
        {L"A", 1, L"1"},            // wraps to the section's start
        {L"C", 3, L"def"},          // leading blanks: no key line
        {L"D", 3, L"def"},          // blanks before "=": no key line
        {L"EMPTY", 0, L""},         // empty value, not the default
        {L"LOWER", 1, L"x"},        // names compare without case
        {L"Missing", 3, L"def"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IniTextReadString(c.key, L"def", buf, 64, body, &cursor), c.count) << c.key;
        EXPECT_STREQ(buf, c.value) << c.key;
    }
    cursor = 0;
    EXPECT_EQ(IniTextReadInt(L"A", 9, body, &cursor), 1);
    // A value without digits counts as 0, while an empty value or a missing key gives the default.
    EXPECT_EQ(IniTextReadInt(L"Letters", 9, body, &cursor), 0);
    EXPECT_EQ(IniTextReadInt(L"EMPTY", 9, body, &cursor), 9);
    EXPECT_EQ(IniTextReadInt(L"Missing", -3, body, &cursor), -3);
    // A short buffer keeps size - 1 characters.
    wchar_t small[4];
    EXPECT_EQ(IniTextReadString(L"B", L"", small, 4, body, &cursor), 3);
    EXPECT_STREQ(small, L"two");
    // Without a body the default answers and the cursor restarts.
    cursor = 5;
    EXPECT_EQ(IniTextReadString(L"A", L"dflt", buf, 64, NULL, &cursor), 4);
    EXPECT_EQ(cursor, 0u);
    EXPECT_EQ(IniFreeFileText(text), 1);

    // A missing file is created empty.
    std::wstring fresh = dir + L"\\fresh.nst";
    char *empty = IniLoadFileText(fresh.c_str());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(*empty, 0);
    IniFreeFileText(empty);
}

// The buffer has 40 bytes but the appenders are told 32. The last 8 keep their 0x5A pattern unless
// something writes too far.
TEST(IniText, AppendersNeverPassTheBufferEnd)
{
    char buffer[40];
    memset(buffer, 0x5A, sizeof buffer);
    uint32_t offset = 0;
    ASSERT_EQ(IniTextAppendSection(&offset, L"Sec", buffer, 32), 1);
    ASSERT_EQ(IniTextAppendKey(&offset, L"K", L"V", buffer, 32), 1);
    ASSERT_EQ(IniTextAppendKey(&offset, L"Empty", L"", buffer, 32), 1);
    EXPECT_STREQ(buffer, "[Sec]\r\nK=V\r\nEmpty=\r\n");
    // The offset is the text's length without its terminator: 7 + 5 + 8 = 20.
    EXPECT_EQ(offset, strlen(buffer));
    ASSERT_EQ(IniTextAppendKey(&offset, L"", L"ignored", buffer, 32), 1); // nothing appended
    uint32_t before = offset;
    // The line would take 20 bytes with its line end, and 20 + 20 is more than 32. Nothing is
    // written in part and the offset stays, so the text so far can still be used.
    EXPECT_EQ(IniTextAppendKey(&offset, L"TooLong", L"0123456789", buffer, 32), 0);
    EXPECT_EQ(offset, before);
    // This header needs 18 bytes, and 20 + 18 = 38 is too much as well.
    EXPECT_EQ(IniTextAppendSection(&offset, L"AnotherSection", buffer, 32), 0);
    EXPECT_EQ(offset, before);
    for (size_t i = 32; i < sizeof buffer; i++)
        EXPECT_EQ(buffer[i], 0x5A) << i;
    EXPECT_EQ(IniTextAppendKey(NULL, L"K", L"V", buffer), 0);
    EXPECT_EQ(IniTextAppendSection(&offset, NULL, buffer), 0);
}

TEST(IniText, ReplaceSectionPutsTheNewSectionFirst)
{
    std::wstring dir = CoreFreshDir(L"ini_replace");
    std::wstring file = dir + L"\\r.nst";
    ASSERT_TRUE(CoreWriteFile(file, "[One]\r\nA=1\r\n[Two]\r\nB=2\r\n[Three]\r\nC=3\r\n"));
    char section[64] = {};
    uint32_t len = 0;
    IniTextAppendSection(&len, L"two", section, sizeof section);
    IniTextAppendKey(&len, L"B", L"new", section, sizeof section);
    // "two" replaces [Two], as names compare without case. The old section is cut out, the new one
    // goes to the front in its own spelling, and [One] and [Three] keep their order.
    ASSERT_EQ(IniTextReplaceSection(NULL, file.c_str(), L"two", section, len), 1);
    EXPECT_EQ(CoreReadFile(file), "[two]\r\nB=new\r\n[One]\r\nA=1\r\n[Three]\r\nC=3\r\n");

    std::wstring created = dir + L"\\created.nst";
    // A file that is not there is created with this one section.
    ASSERT_EQ(IniTextReplaceSection(NULL, created.c_str(), L"two", section, len), 1);
    EXPECT_EQ(CoreReadFile(created), "[two]\r\nB=new\r\n");
    EXPECT_EQ(IniTextReplaceSection(NULL, NULL, L"two", section, len), 0);
}

// A file that exists but cannot be read is never taken as empty: it and its other sections
// stay as they were, and no half-written file is left.
TEST(IniText, ReplaceSectionNeverLosesTheOtherSections)
{
    std::wstring dir = CoreFreshDir(L"ini_replace_fail");
    std::wstring file = dir + L"\\r.nst";
    const char *original = "[One]\r\nA=1\r\n[Two]\r\nB=2\r\n";
    ASSERT_TRUE(CoreWriteFile(file, original));
    // Opened without any sharing, so the file exists but every other open fails.
    HANDLE lock = CreateFileW(file.c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    const char text[] = "[Two]\r\nB=9\r\n";
    HandContext h;
    // The length leaves out the literal's terminator, which would otherwise end up in the file.
    EXPECT_EQ(IniTextReplaceSection(h.ctx, file.c_str(), L"Two", text, sizeof text - 1), 0);
    // Closed before the comparison, because CoreReadFile could not open the file either and would
    // answer "<missing>".
    CloseHandle(lock);
    EXPECT_EQ(CoreReadFile(file), original);
    WIN32_FIND_DATAW fd;
    // Any file ending in .tmp here would be a remainder of the failed replacement.
    HANDLE find = FindFirstFileW((dir + L"\\*.tmp").c_str(), &fd);
    EXPECT_EQ(find, INVALID_HANDLE_VALUE);
    if (find != INVALID_HANDLE_VALUE)
        FindClose(find);

    // A folder that does not exist: the Windows error becomes the settings status.
    std::wstring nowhere = dir + L"\\missing\\r.nst";
    EXPECT_EQ(IniTextReplaceSection(h.ctx, nowhere.c_str(), L"Two", text, sizeof text - 1), 0);
    EXPECT_EQ(SysGetSettingsStatus(h.ctx), (int32_t)ERROR_PATH_NOT_FOUND);
}
