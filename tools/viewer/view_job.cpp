// Reading and listing a job byte stream.
#include "view_job.h"
#include <stdio.h>
#include <string.h>

static uint32_t U32(const uint8_t *p) { uint32_t v; memcpy(&v, p, 4); return v; }
static int32_t S32(const uint8_t *p) { return (int32_t)U32(p); }
static uint16_t U16(const uint8_t *p) { uint16_t v; memcpy(&v, p, 2); return v; }

bool ViewReadJob(const std::vector<uint8_t> &bytes, ViewJob *job)
{
    size_t at = 0;
    ViewPage *page = nullptr;
    while (at < bytes.size()) {
        if (bytes.size() - at < 8) {
            job->problems += "the job ends inside a block header\n";
            return false;
        }
        uint32_t length = U32(&bytes[at + 4]);
        if (bytes.size() - at - 8 < length) {
            char line[96];
            snprintf(line, sizeof line, "block at %zu claims %u bytes, only %zu follow\n", at, length,
                     bytes.size() - at - 8);
            job->problems += line;
            return false;
        }
        ViewBlock b;
        b.type = bytes[at];
        b.offset = at;
        b.payload.assign(bytes.begin() + (long)at + 8, bytes.begin() + (long)at + 8 + length);
        std::string text(b.payload.begin(), b.payload.end());
        switch (b.type) {
        case 0xF3: job->jobTexts.push_back(text); break;
        case 0xF4:
            job->pages.push_back(ViewPage());
            page = &job->pages.back();
            page->header = text;
            break;
        case 0xF5:
            if (!page) {
                job->pages.push_back(ViewPage());
                page = &job->pages.back();
            }
            page->records.insert(page->records.end(), b.payload.begin(), b.payload.end());
            break;
        case 0xF1:
            if (page)
                page->trailer = text;
            page = nullptr;
            break;
        default: break;
        }
        job->blocks.push_back(std::move(b));
        at += 8 + length;
    }
    return true;
}

// PJL text with its control bytes made visible.
static std::string ViewText(const std::string &text)
{
    std::string out;
    char hex[8];
    for (unsigned char c : text) {
        if (c == '\n') {
            out += "\\n\n    ";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c >= 0x7F) {
            snprintf(hex, sizeof hex, "<%02X>", c);
            out += hex;
        } else {
            out += (char)c;
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

static const char *ViewBlockName(uint8_t type)
{
    switch (type) {
    case 0xF0: return "page marker";
    case 0xF1: return "page trailer";
    case 0xF3: return "job text";
    case 0xF4: return "page header";
    case 0xF5: return "drawing records";
    case 0xF7: return "device mode";
    default: return nullptr;
    }
}

static void ViewHexBytes(std::string *out, const uint8_t *p, size_t n, size_t limit)
{
    char hex[4];
    for (size_t i = 0; i < n && i < limit; i++) {
        snprintf(hex, sizeof hex, "%02X ", p[i]);
        *out += hex;
    }
    if (n > limit)
        *out += "...";
}

// Length of a record as its own fields tell; 0 when the opcode is not a known one.
static uint32_t ViewRecordLength(const uint8_t *p, size_t left)
{
    switch (p[0]) {
    case 0x10: case 0x11: case 0x12: case 0x13: case 0x20: case 0x51: case 0x52: case 0x53:
    case 0x54: case 0x55: case 0x57:
        return left >= 8 ? U32(p + 4) : 0;
    case 0x50: case 0x56: return left >= 16 ? U16(p + 14) : 0;
    case 0x30: return p[1];
    case 0x40: return left >= 6 ? (((uint32_t)U16(p + 4) + 9) & ~3u) : 0;
    case 0x31: case 0x32: case 0x34: case 0x35: case 0x37: case 0x61: return 4;
    case 0x33: case 0x36: return 8;
    case 0x60: return 16;
    default: return 0;
    }
}

static std::string ViewRect(const uint8_t *p)
{
    char s[80];
    snprintf(s, sizeof s, "(%d,%d)-(%d,%d)", S32(p), S32(p + 4), S32(p + 8), S32(p + 12));
    return s;
}

static void ViewRecordFields(std::string *out, const uint8_t *p, uint32_t n)
{
    char s[256];
    switch (p[0]) {
    case 0x10:
        snprintf(s, sizeof s, "rectangle %s %s", p[2] == 5 ? "clip" : "fill", ViewRect(p + 8).c_str());
        break;
    case 0x11: case 0x12: {
        static const char *modes[] = {"stroke", "fill alternate", "fill winding", "fill+stroke alternate",
                                      "fill+stroke winding", "clip"};
        uint8_t mode = p[2] & 7;
        snprintf(s, sizeof s, "path%s %s%s%s bounds %s complexity %u", p[0] == 0x11 ? " with Beziers" : "",
                 mode < 6 ? modes[mode] : "mode?", p[2] & 0x08 ? " closed" : "", p[2] & 0x10 ? " multi" : "",
                 ViewRect(p + 8).c_str(), U32(p + 24));
        break;
    }
    case 0x13:
        snprintf(s, sizeof s, "span list flags %02X bounds %s, %u spans", p[2], ViewRect(p + 8).c_str(),
                 (n - 24) / ((p[2] & 0x10) ? 12 : 6));
        break;
    case 0x20:
        snprintf(s, sizeof s, "image %ux%u depth code %u format %02X%s%s%s%s%s%s into %s", U32(p + 32), U32(p + 36),
                 p[2] & 15, p[2], p[2] & 0x20 ? " no palette" : " palette", p[2] & 0x10 ? " grey" : "",
                 p[2] & 0x80 ? " bit-block" : "", p[1] & 0x02 ? " reduced" : "", p[3] & 0x04 ? " band" : "",
                 p[3] & 0x08 ? " host-managed" : "", ViewRect(p + 8).c_str());
        break;
    case 0x30: {
        int at = 7;
        snprintf(s, sizeof s, "colour flags %02X fore %02X%02X%02X", p[2], p[4], p[5], p[6]);
        std::string t = s;
        if (p[2] & 0x08 && n >= 12) {
            snprintf(s, sizeof s, " back %02X%02X%02X", p[at], p[at + 1], p[at + 2]);
            t += s;
            at += 3;
        }
        if (p[2] & 0x10 && (uint32_t)at + 3 <= n) {
            snprintf(s, sizeof s, " third %02X%02X%02X", p[at], p[at + 1], p[at + 2]);
            t += s;
        }
        *out += t;
        return;
    }
    case 0x31: snprintf(s, sizeof s, "raster operation %02X", p[1]); break;
    case 0x32: snprintf(s, sizeof s, "background %s", p[1] == 2 ? "opaque" : "transparent"); break;
    case 0x33: snprintf(s, sizeof s, "pen width %u dash %08X unit %u", U16(p + 2), U32(p + 4), p[1]); break;
    case 0x34: snprintf(s, sizeof s, "dash phase %u", p[1]); break;
    case 0x35: snprintf(s, sizeof s, "line cap %u", p[1]); break;
    case 0x36: snprintf(s, sizeof s, "line join %u miter %u/256", p[1], U32(p + 4)); break;
    case 0x37: snprintf(s, sizeof s, "clip off"); break;
    case 0x40:
        snprintf(s, sizeof s, "brush flags %02X %s size %u data %u", p[1],
                 !(p[1] & 0x80) ? "solid" : (p[1] & 0x01) ? "24-bit pattern" : "1-bit pattern", p[2], U16(p + 4));
        break;
    case 0x50: case 0x56: {
        const uint8_t *name = p + (p[0] == 0x50 ? 24 : 32);
        size_t room = n > (uint32_t)(name - p) ? n - (uint32_t)(name - p) : 0;
        std::string face((const char *)name, strnlen((const char *)name, room));
        snprintf(s, sizeof s, "%s \"%s\" style %04X weight %u em %ux%u escapement %u", p[0] == 0x50 ? "font" : "device font",
                 face.c_str(), U16(p + 4), U16(p + 6), U16(p + 10), U16(p + 12), U16(p + 8));
        break;
    }
    case 0x51: snprintf(s, sizeof s, "character U+%04X at (%d,%d)%s", U16(p + 32), S32(p + 24), S32(p + 28), p[2] & 1 ? " with outline" : ""); break;
    case 0x52: {
        // The characters as text where they are plain ASCII.
        uint32_t count = U16(p + 32), advances = (p[2] & 0x80) ? count : 1;
        std::string text;
        for (uint32_t i = 0; i < count && i < 40 && 36 + 2 * (advances + i) + 2 <= n; i++) {
            uint16_t ch = U16(p + 36 + 2 * (advances + i));
            text += ch >= 0x20 && ch < 0x7F ? (char)ch : '.';
        }
        snprintf(s, sizeof s, "text run of %u at (%d,%d) \"%s%s\"", count, S32(p + 24), S32(p + 28), text.c_str(),
                 count > 40 ? "..." : "");
        break;
    }
    case 0x53: case 0x57:
        snprintf(s, sizeof s, "glyph bitmap U+%04X %ux%u at %s%s", U16(p + 60), U32(p + 44), U32(p + 48),
                 ViewRect(p + 8).c_str(), p[2] & 0x40 ? " (downloaded before)" : p[62] == 2 ? ", coded" : ", raw");
        break;
    case 0x54: snprintf(s, sizeof s, "glyph download U+%04X %ux%u, %u bytes %s", U16(p + 24), U32(p + 12), U32(p + 16), U32(p + 8), p[26] == 2 ? "coded" : "raw"); break;
    case 0x55: snprintf(s, sizeof s, "glyph positions, %u glyphs from (%d,%d)", U16(p + 32), S32(p + 24), S32(p + 28)); break;
    case 0x60: snprintf(s, sizeof s, "page begin %ux%u at %ux%u dpi", U32(p + 4), U32(p + 8), U16(p + 12), U16(p + 14)); break;
    case 0x61: snprintf(s, sizeof s, "page end"); break;
    default: snprintf(s, sizeof s, "?"); break;
    }
    *out += s;
}

// Minimum bytes a record of the opcode needs to hold its fixed fields.
static uint32_t ViewRecordMinimum(uint8_t op)
{
    switch (op) {
    case 0x10: return 24;
    case 0x11: case 0x12: return 28;
    case 0x13: return 24;
    case 0x20: return 56;
    case 0x50: return 24;
    case 0x56: return 32;
    case 0x51: case 0x52: case 0x55: return 36;
    case 0x53: case 0x57: return 64;
    case 0x54: return 28;
    case 0x40: return 8;
    default: return 4;
    }
}

std::string ViewListRecords(const std::vector<uint8_t> &records)
{
    std::string out;
    size_t at = 0;
    char line[64];
    while (at < records.size()) {
        const uint8_t *p = &records[at];
        size_t left = records.size() - at;
        uint32_t n = ViewRecordLength(p, left);
        snprintf(line, sizeof line, "    %06zu  %02X  ", at, p[0]);
        out += line;
        if (n == 0) {
            snprintf(line, sizeof line, "unknown record, %zu bytes left undecoded: ", left);
            out += line;
            ViewHexBytes(&out, p, left, 32);
            out += "\n";
            break;
        }
        if (n % 4 || n > left || n < ViewRecordMinimum(p[0])) {
            snprintf(line, sizeof line, "bad record length %u (%zu bytes left): ", n, left);
            out += line;
            ViewHexBytes(&out, p, left, 32);
            out += "\n";
            break;
        }
        ViewRecordFields(&out, p, n);
        out += "\n";
        at += n;
    }
    return out;
}

std::string ViewListJob(const ViewJob &job)
{
    std::string out;
    char line[128];
    snprintf(line, sizeof line, "%zu blocks, %zu pages\n", job.blocks.size(), job.pages.size());
    out += line;
    size_t page = 0;
    for (const ViewBlock &b : job.blocks) {
        const char *name = ViewBlockName(b.type);
        snprintf(line, sizeof line, "%08zu  block %02X %s, %zu bytes\n", b.offset, b.type,
                 name ? name : "of an unknown type", b.payload.size());
        out += line;
        std::string text(b.payload.begin(), b.payload.end());
        if (b.type == 0xF3 || b.type == 0xF4 || b.type == 0xF1) {
            out += "    " + ViewText(text) + "\n";
        } else if (b.type == 0xF5) {
            // Listed per page below, where records split by a flush are joined again.
        } else if (b.type == 0xF7) {
            out += "    ";
            ViewHexBytes(&out, b.payload.data(), b.payload.size(), 16);
            out += "\n";
        } else if (!name) {
            out += "    ";
            ViewHexBytes(&out, b.payload.data(), b.payload.size(), 32);
            out += "\n";
        }
    }
    for (const ViewPage &p : job.pages) {
        snprintf(line, sizeof line, "page %zu: %zu bytes of records\n", ++page, p.records.size());
        out += line;
        out += ViewListRecords(p.records);
    }
    if (!job.problems.empty())
        out += "problems:\n" + job.problems;
    return out;
}
