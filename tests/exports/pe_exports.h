// Reads the export table of a PE file from its bytes (no loading), for checking .def output.
#pragma once
#include <string>
#include <vector>

struct PeExport {
    std::string name;
    unsigned ordinal;
};

// False when the file cannot be read or is not a PE image with an export directory.
bool PeReadExports(const std::wstring &path, std::vector<PeExport> *out);
