/*
 * Lists the named exports of a 64-bit PE image from its raw bytes, so none of the image's code
 * runs. PeReadExports takes in the whole file, checks the DOS and NT headers, then finds the
 * export directory and its name and ordinal tables. The addresses stored there are virtual, so
 * they go through RvaToOffset before they index the buffer. Exports that have an ordinal but no
 * name are not listed.
 */
#include "pe_exports.h"
#include <windows.h>
#include <fstream>
#include <string.h>

static bool ReadFileBytes(const std::wstring &path, std::vector<unsigned char> *out)
{
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (f == INVALID_HANDLE_VALUE)
        return false;
    DWORD size = GetFileSize(f, NULL), got = 0;
    out->resize(size);
    BOOL ok = ReadFile(f, out->data(), size, &got, NULL) && got == size;
    CloseHandle(f);
    return ok;
}

// Maps a relative virtual address to a file offset through the section table.
static bool RvaToOffset(const std::vector<unsigned char> &img, const IMAGE_NT_HEADERS64 *nt, DWORD rva,
                        size_t *off)
{
    const IMAGE_SECTION_HEADER *sec = IMAGE_FIRST_SECTION(nt);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; i++) {
        DWORD start = sec[i].VirtualAddress, size = sec[i].Misc.VirtualSize;
        // For a section at 0x2000 whose raw data starts at 0x800, address 0x2010 gives file offset
        // 0x810. An address in no section fails.
        if (rva >= start && rva < start + size) {
            *off = rva - start + sec[i].PointerToRawData;
            return *off < img.size();
        }
    }
    return false;
}

bool PeReadExports(const std::wstring &path, std::vector<PeExport> *out)
{
    std::vector<unsigned char> img;
    if (!ReadFileBytes(path, &img) || img.size() < sizeof(IMAGE_DOS_HEADER))
        return false;
    const IMAGE_DOS_HEADER *dos = (const IMAGE_DOS_HEADER *)img.data();
    if (dos->e_magic != IMAGE_DOS_SIGNATURE || (size_t)dos->e_lfanew + sizeof(IMAGE_NT_HEADERS64) > img.size())
        return false;
    const IMAGE_NT_HEADERS64 *nt = (const IMAGE_NT_HEADERS64 *)(img.data() + dos->e_lfanew);
    // The optional header is read through its 64-bit layout, so a 32-bit image is refused here.
    if (nt->Signature != IMAGE_NT_SIGNATURE || nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC)
        return false;
    const IMAGE_DATA_DIRECTORY &dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    size_t off;
    if (!dir.VirtualAddress || !RvaToOffset(img, nt, dir.VirtualAddress, &off))
        return false;
    const IMAGE_EXPORT_DIRECTORY *ed = (const IMAGE_EXPORT_DIRECTORY *)(img.data() + off);
    size_t namesOff, ordsOff;
    if (!RvaToOffset(img, nt, ed->AddressOfNames, &namesOff) || !RvaToOffset(img, nt, ed->AddressOfNameOrdinals, &ordsOff))
        return false;
    // A failure above leaves the caller's list as it was, but one inside the loop leaves it partly
    // filled, so the list counts only when the answer is true.
    out->clear();
    for (DWORD i = 0; i < ed->NumberOfNames; i++) {
        DWORD nameRva;
        WORD index;
        memcpy(&nameRva, img.data() + namesOff + 4 * i, 4);
        memcpy(&index, img.data() + ordsOff + 2 * i, 2);
        size_t nameOff;
        if (!RvaToOffset(img, nt, nameRva, &nameOff))
            return false;
        // The table holds indexes from 0, and Base turns them into ordinals: index 2 with Base 1
        // is ordinal 3.
        out->push_back({std::string((const char *)img.data() + nameOff), ed->Base + index});
    }
    return true;
}
