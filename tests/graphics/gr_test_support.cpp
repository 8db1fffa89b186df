/*
 * Supplies tests with a PDEV whose stream writes into memory, and with readers for the bytes it
 * captured. The stream's write callback appends to the fixture's own buffer and can be told to
 * fail. The captured bytes can then be split into typed blocks, and a run of records can be
 * reduced to its opcodes for comparison.
 */
#include "gr_test_support.h"
#include <stdio.h>
#include <string.h>

// A failAfter of 2 lets two writes pass and fails the third; a negative value sets no limit.
BOOL WINAPI CaptureWrite(HANDLE output, LPVOID data, DWORD count, LPDWORD written)
{
    CaptureOutput *out = (CaptureOutput *)output;
    if (out->failAfter == 0)
        return FALSE;
    if (out->failAfter > 0)
        out->failAfter--;
    // All the data are kept even when shortBy lowers the reported count.
    out->pieces.push_back(count);
    out->bytes.insert(out->bytes.end(), (uint8_t *)data, (uint8_t *)data + count);
    *written = count - (DWORD)out->shortBy;
    return TRUE;
}

BarePdev::BarePdev()
{
    PdevPool *pool = GrPoolCreate();
    pdev = (PdevState *)GrPoolAlloc(pool, sizeof(PdevState));
    memset(pdev, 0, sizeof *pdev);
    pdev->magic = pdev->trailingMagic = GR_PDEV_MAGIC;
    pdev->pool = pool;
    pdev->stream.pdev = pdev;
    pdev->stream.write = CaptureWrite;
    // The stream points into this object, so it must stay in place while the PDEV is used.
    pdev->stream.output = (HANDLE)&out;
    GrRecReset(&pdev->stream);
}

BarePdev::~BarePdev() { GrPoolDestroy(pdev->pool); }

// A block has its type in byte 0, its payload length at offset 4 and its payload from offset 8. On
// a truncated block the earlier ones stay in the list.
bool SplitBlocks(const std::vector<uint8_t> &bytes, std::vector<JobBlock> *blocks)
{
    size_t at = 0;
    while (at < bytes.size()) {
        if (at + 8 > bytes.size())
            return false;
        uint32_t length;
        memcpy(&length, &bytes[at + 4], 4);
        if (at + 8 + length > bytes.size())
            return false;
        JobBlock b;
        b.type = bytes[at];
        b.payload.assign(bytes.begin() + at + 8, bytes.begin() + at + 8 + length);
        blocks->push_back(b);
        at += 8 + length;
    }
    return true;
}

std::string BlockTypes(const std::vector<JobBlock> &blocks)
{
    std::string s;
    char hex[4];
    for (const JobBlock &b : blocks) {
        snprintf(hex, sizeof hex, "%02X", b.type);
        if (!s.empty())
            s += ' ';
        s += hex;
    }
    return s;
}

std::string PayloadText(const JobBlock &block) { return std::string(block.payload.begin(), block.payload.end()); }

// Returns 0 when the header of a variable-length record is cut off.
static uint32_t RecordLength(const uint8_t *p, size_t left)
{
    uint32_t n32;
    uint16_t n16;
    switch (p[0]) {
    case 0x10: case 0x11: case 0x12: case 0x13: case 0x20: case 0x51: case 0x52: case 0x53:
    case 0x54: case 0x55: case 0x57:
        if (left < 8)
            return 0;
        memcpy(&n32, p + 4, 4);
        return n32;
    case 0x50: case 0x56:
        if (left < 16)
            return 0;
        memcpy(&n16, p + 14, 2);
        return n16;
    case 0x30: return p[1];
    // Six header bytes plus the data, rounded up to four: 5 gives 12.
    case 0x40: memcpy(&n16, p + 4, 2); return ((uint32_t)n16 + 9) & ~3u;
    case 0x33: case 0x36: return 8;
    case 0x60: return 16;
    default: return 4;
    }
}

std::vector<uint8_t> RecordOpcodes(const std::vector<uint8_t> &records)
{
    std::vector<uint8_t> ops;
    size_t at = 0;
    while (at < records.size()) {
        uint32_t n = RecordLength(&records[at], records.size() - at);
        ops.push_back(records[at]);
        // A length of 0 would loop forever. The bad record's opcode is already listed.
        if (n == 0 || n % 4)
            break;
        at += n;
    }
    return ops;
}

std::vector<uint8_t> ReadWholeFile(const std::wstring &path)
{
    std::vector<uint8_t> data;
    FILE *f = _wfopen(path.c_str(), L"rb");
    // A missing file looks like an empty one.
    if (!f)
        return data;
    uint8_t buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        data.insert(data.end(), buf, buf + n);
    fclose(f);
    return data;
}
