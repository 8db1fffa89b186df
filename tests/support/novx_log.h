// The call logs that the stand-ins of outside modules write (UTF-8, a line per call), read back
// by the tests that drive them.
#pragma once
#include <string>
#include <vector>

// The bytes of a file opened for shared reading; false when it cannot be opened.
bool NovxReadFileBytes(const std::wstring &path, std::string &bytes);
// The lines of a log file, each as wide text; none when the file is missing.
std::vector<std::wstring> NovxReadLog(const std::wstring &path);
bool NovxLogHas(const std::vector<std::wstring> &lines, const std::wstring &line);
