// A minimal PNG writer: 8-bit RGB, filter 0 on every row, the rows deflated by zlib.
#include "view_job.h"
#include <zlib.h>

// Stays all zero until ViewCrcInit fills it, so ViewCrc must not run before that.
static uint32_t g_crcTable[256];

static void ViewCrcInit()
{
    // Entry 0 is zero even in a filled table; entry 1 is not, so it tells whether the work is
    // done.
    if (g_crcTable[1])
        return;
    for (uint32_t n = 0; n < 256; n++) {
        uint32_t c = n;
        for (int k = 0; k < 8; k++)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        g_crcTable[n] = c;
    }
}

// Returns the running register without the final inversion that PNG wants; ViewChunk applies it.
static uint32_t ViewCrc(const uint8_t *p, size_t n, uint32_t c = 0xFFFFFFFFu)
{
    for (size_t i = 0; i < n; i++)
        c = g_crcTable[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c;
}

static void ViewPut32(std::vector<uint8_t> *out, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        out->push_back((uint8_t)(v >> s));
}

// The length field counts the data alone, while the CRC covers type and data, so start is taken
// after the length is written.
static void ViewChunk(std::vector<uint8_t> *out, const char *type, const std::vector<uint8_t> &data)
{
    ViewPut32(out, (uint32_t)data.size());
    size_t start = out->size();
    out->insert(out->end(), type, type + 4);
    out->insert(out->end(), data.begin(), data.end());
    ViewPut32(out, ViewCrc(&(*out)[start], out->size() - start) ^ 0xFFFFFFFFu);
}

std::vector<uint8_t> ViewEncodePng(const ViewPicture &pic)
{
    ViewCrcInit();
    std::vector<uint8_t> raw;
    size_t rowBytes = (size_t)pic.width * 3;
    raw.reserve((rowBytes + 1) * pic.height);
    for (int y = 0; y < pic.height; y++) {
        // The filter byte makes a row one byte longer than its pixels: a width of 2 gives 7 bytes.
        raw.push_back(0);
        raw.insert(raw.end(), pic.rgb.begin() + (long)(y * rowBytes), pic.rgb.begin() + (long)((y + 1) * rowBytes));
    }
    // A page is mostly white: deflate makes a 6 MB page a few tens of KB.
    uLongf zsize = compressBound((uLong)raw.size());
    std::vector<uint8_t> z(zsize);
    // zsize carries the buffer's capacity in and the compressed size out, hence the resize below.
    if (compress2(z.data(), &zsize, raw.data(), (uLong)raw.size(), Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    z.resize(zsize);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    ViewPut32(&ihdr, (uint32_t)pic.width);
    ViewPut32(&ihdr, (uint32_t)pic.height);
    // Bit depth 8, colour type 2 (RGB), then the standard compression and filter methods and no
    // interlacing.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    ViewChunk(&png, "IHDR", ihdr);
    ViewChunk(&png, "IDAT", z);
    ViewChunk(&png, "IEND", {});
    return png;
}

ViewPicture ViewPictureFromBgrx(const uint8_t *bits, int width, int height)
{
    ViewPicture pic;
    pic.width = width;
    pic.height = height;
    pic.rgb.resize((size_t)width * height * 3);
    // Rows follow each other without padding; the fourth byte of a pixel is dropped.
    for (size_t i = 0; i < (size_t)width * height; i++) {
        pic.rgb[i * 3] = bits[i * 4 + 2];
        pic.rgb[i * 3 + 1] = bits[i * 4 + 1];
        pic.rgb[i * 3 + 2] = bits[i * 4];
    }
    return pic;
}
