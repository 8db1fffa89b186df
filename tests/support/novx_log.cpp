/*
 * Loads a whole file into memory and cuts it into wide lines, which a test then searches for an
 * exact match. Nothing is kept between calls, so later log entries need a fresh read.
 */
#include "novx_log.h"
#include <windows.h>

bool NovxReadFileBytes(const std::wstring &path, std::string &bytes)
{
    bytes.clear();
    // Sharing for writing lets a log be read while its writer still has it open.
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                           OPEN_EXISTING, 0, NULL);
    if (f == INVALID_HANDLE_VALUE)
        return false;
    char chunk[4096];
    DWORD got = 0;
    // At the end of the file ReadFile succeeds with got at 0, which ends the loop.
    while (ReadFile(f, chunk, sizeof chunk, &got, NULL) && got)
        bytes.append(chunk, got);
    CloseHandle(f);
    return true;
}

std::vector<std::wstring> NovxReadLog(const std::wstring &path)
{
    std::vector<std::wstring> lines;
    std::string bytes;
    if (!NovxReadFileBytes(path, bytes))
        return lines;
    size_t start = 0;
    while (start < bytes.size()) {
        // "a\n\nb\n" gives "a", "" and "b": empty lines count, but a final line break adds none.
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        // UTF-8 never needs more wide units than it has bytes, so this size suffices before
        // trimming to n.
        std::wstring wide(line.size(), L'\0');
        int n = MultiByteToWideChar(CP_UTF8, 0, line.data(), (int)line.size(), &wide[0], (int)wide.size());
        wide.resize(n > 0 ? (size_t)n : 0);
        lines.push_back(wide);
        start = end + 1;
    }
    return lines;
}

bool NovxLogHas(const std::vector<std::wstring> &lines, const std::wstring &line)
{
    for (const std::wstring &l : lines)
        if (l == line)
            return true;
    return false;
}
