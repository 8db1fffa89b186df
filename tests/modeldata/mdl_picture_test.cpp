// Layered status pictures: the layer lists of PatCreateBitmapInfo, the bitmaps and masks in the
// DLL's resources, and a picture composed from them the way a monitor draws it.
#include "mdl_test.h"
#include "novx_test.h"
#include <algorithm>

namespace {

// The values are those of the GDI raster operations. The trailing underscore keeps the names apart
// from the macros of the Windows headers.
const uint32_t SRCCOPY_ = 0x00CC0020, SRCAND_ = 0x008800C6, SRCPAINT_ = 0x00EE0086;

struct Layer {
    std::string name;
    int32_t x, y;
    uint32_t rop;
    int number;
    bool operator==(const Layer &o) const
    {
        return name == o.name && x == o.x && y == o.y && rop == o.rop && number == o.number;
    }
};

// The test framework uses this to print layers when a comparison fails. std::dec switches the
// stream back, because std::hex would otherwise stay in force for the number and whatever follows.
std::ostream &operator<<(std::ostream &os, const Layer &l)
{
    return os << l.name << "(" << l.x << "," << l.y << ") rop " << std::hex << l.rop << std::dec
              << " #" << l.number;
}

// The children carry 8 byte pointers to the records, not the records themselves. Both records must
// therefore outlive the tree, and the destructor frees only the nodes.
struct InfoTree {
    Node *root;
    InfoTree(Record &common, Record &own, int32_t ownType, uint32_t rootLength = 0)
    {
        root = NewNode(10);
        // The length is written straight into the node with no data behind it. Layers passes 9
        // here, so a root with a nonzero length has to be accepted.
        At<uint32_t>(root, QN_LENGTH) = rootLength;
        void *c = common.p(), *o = own.p();
        NewNode(2, &c, 8, root);
        NewNode(ownType, &o, 8, root);
    }
    ~InfoTree() { FreeTree(root); }
};

void AddStatus(Record &r, int32_t code)
{
    // The node's id keeps only the low 16 bits of the code. The full 32 bit value goes to offset
    // 16.
    At<int32_t>(r.add(RX_ENGINE, RX_ENGINE_COUNT, 280, (uint16_t)code), 16) = code;
}

// The layers of the answer's single entry; checks the answer's frame and releases it.
std::vector<Layer> Layers(uint32_t cls, const std::vector<int32_t> &codes,
                          const std::vector<uint16_t> &options, bool noResponse = false)
{
    Record common, own;
    for (int32_t c : codes)
        AddStatus(own, c);
    for (uint16_t o : options)
        common.add(RX_OPTION, RX_OPTION_COUNT, 16, o);
    At<uint8_t>(own.bytes, RX_NO_RESPONSE) = noResponse;
    // Only the low word selects the type of the second child, so 0x80000001 uses type 1 just as
    // class 1 does.
    int32_t type = (cls & 0xFFFF) == 0x8000 ? 9 : 1;
    InfoTree tree(common, own, type, 9);
    SetLastError(0xDEAD);
    uint8_t *info = (uint8_t *)Mdl().CreateBitmapInfo(cls, tree.root, 3);
    std::vector<Layer> layers;
    EXPECT_TRUE(info);
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded with
    // EXPECT and an empty list is returned.
    if (!info)
        return layers;
    EXPECT_EQ(GetLastError(), 0u);
    EXPECT_EQ(info[0], 201);
    EXPECT_EQ(At<uint32_t>(info, 4), 1u);
    EXPECT_EQ(At<uint32_t>(info, 8), 24u);
    uint8_t *entry = At<uint8_t *>(info, 16);
    EXPECT_EQ(entry[0], 200);
    EXPECT_EQ(At<uint32_t>(entry, 8), 48u);
    uint32_t count = At<uint32_t>(entry, 4);
    uint8_t *l = At<uint8_t *>(entry, 16);
    // Each layer takes 48 bytes: up to 32 for the name, then x, y and the raster operation at 32,
    // 36 and 40, and the number in byte 44. strnlen copes with a name that fills its field without
    // a NUL.
    for (uint32_t i = 0; i < count; i++, l += 48)
        layers.push_back({std::string((char *)l, strnlen((char *)l, 32)), At<int32_t>(l, 32),
                          At<int32_t>(l, 36), At<uint32_t>(l, 40), l[44]});
    // The layers were copied into strings and integers above, so the DLL's blocks can go before
    // the list is returned.
    EXPECT_TRUE(Mdl().DisposeBitmapInfo(info));
    return layers;
}

std::vector<Layer> Masked(const std::string &name, int32_t x, int32_t y, int number)
{
    // The mask must come first. ANDing it blackens the shape and keeps what is white in the mask,
    // and ORing the picture then fills the black area. For the tray over the machine, 0xC8C8C8 & 0
    // | 0x285AC8 gives 0x285AC8, while around it & 0xFFFFFF | 0 changes nothing.
    return {{name + "_B", x, y, SRCAND_, number}, {name, x, y, SRCPAINT_, number}};
}

std::vector<Layer> Join(std::initializer_list<std::vector<Layer>> parts)
{
    std::vector<Layer> all;
    for (const std::vector<Layer> &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The base is copied, not masked. It covers the whole 320 by 200 picture and therefore has to be
// the first layer.
const Layer kBase = {"BM_BASE", 0, 0, SRCCOPY_, 1};

bool HasLayer(const std::vector<Layer> &layers, const char *name, int number)
{
    return std::any_of(layers.begin(), layers.end(),
                       [&](const Layer &l) { return l.name == name && l.number == number; });
}

} // namespace

// The lists are compared exactly, so order and duplicates count. The numbers rise within every
// expected list, whatever the order of the options: {8, 32} and {104, 1} both come out sorted by
// layer number.
TEST(MdlPicture, LayersForDeviceStates)
{
    // Ready, with the large capacity tray and the duplex unit.
    EXPECT_EQ(Layers(1, {10001}, {104, 1}),
              Join({{kBase}, Masked("BM_LCT", 0, 0, 8), Masked("BM_DUPLEX", 0, 0, 26),
                    Masked("BM_TABLE", 0, 0, 28)}));
    // A jam: markers of the base and the LCT layouts, duplicates dropped.
    EXPECT_EQ(Layers(1, {42000}, {104}),
              Join({{kBase}, Masked("BM_LCT", 0, 0, 8), Masked("BM_TABLE", 0, 0, 28),
                    Masked("BM_POINT_5", 251, 118, 46), Masked("BM_POINT_1", 242, 77, 50),
                    Masked("BM_POINT_1", 242, 117, 52), Masked("BM_POINT_1", 242, 138, 54)}));
    // The caution sign in the first set, the service sign in the second.
    std::vector<Layer> first = Layers(1, {40722}, {}), second = Layers(0x80000001, {40722}, {});
    // The same code and class give another sign once the top bit of the class is set, and that bit
    // selects the second set.
    EXPECT_EQ(first, Join({{kBase}, Masked("BM_CAUTION", 0, 0, 246)}));
    EXPECT_EQ(second, Join({{kBase}, Masked("BM_SERVICE", 0, 0, 248)}));
    // The mailbox pushes the finisher 2250 and its markers 76 pixels to the left.
    EXPECT_EQ(Layers(1, {40340}, {8, 32}),
              Join({{kBase}, Masked("BM_FIN2250", -76, 0, 20), Masked("BM_MAILBOX", 0, 0, 24),
                    Masked("BM_TABLE", 0, 0, 28), Masked("BM_POINT_5", 0, 22, 118)}));
    // No response: the power-off sign over the machine.
    EXPECT_EQ(Layers(1, {40010}, {}, true), Join({{kBase}, Masked("BM_POWEROFF", 0, 0, 250)}));
    // A code no layout names exactly finds the pattern of the LCT table.
    EXPECT_EQ(Layers(1, {46012}, {104}),
              Join({{kBase}, Masked("BM_LCT", 0, 0, 8), Masked("BM_TABLE", 0, 0, 28),
                    Masked("BM_POINT_5", 251, 118, 46)}));
    // No priority table, or no status at all: one entry without layers.
    EXPECT_TRUE(Layers(0x8000, {10001}, {104}).empty());
    // Without a status even the base is left out, although option 104 is present.
    EXPECT_TRUE(Layers(1, {}, {104}).empty());
    // Options without a layout table are passed over.
    std::vector<Layer> withUnknown = Layers(1, {10001}, {133, 3});
    // Neither 133 nor 3 adds a layer, nor do they make the call fail: the base alone remains.
    EXPECT_EQ(withUnknown, std::vector<Layer>{kBase});
    EXPECT_FALSE(HasLayer(Layers(1, {40722}, {102}), "BM_SERVICE", 248));
}

TEST(MdlPicture, ArgumentChecks)
{
    Record common, own, small(403);
    // The records are declared before the trees, so they are destroyed after the trees that point
    // to them.
    InfoTree tree(common, own, 1), smallTree(common, small, 1);
    struct Case { uint32_t cls; Node *tree; uint32_t version; DWORD error; };
    // Version 2 is refused here, although the query and reply exports accept it. Each of the other
    // rows breaks one thing about the class or the tree.
    const Case cases[] = {
        {1, tree.root, 2, ERROR_INVALID_PARAMETER}, {1, NULL, 3, ERROR_INVALID_PARAMETER},
        {3, tree.root, 3, ERROR_INVALID_PARAMETER}, {1, smallTree.root, 3, ERROR_INVALID_PARAMETER},
        {2, tree.root, 3, ERROR_INVALID_PARAMETER}, // no scanner child in the tree
    };
    for (const Case &c : cases) {
        SetLastError(0);
        EXPECT_EQ(Mdl().CreateBitmapInfo(c.cls, c.tree, c.version), nullptr) << c.cls;
        EXPECT_EQ(GetLastError(), c.error) << c.cls;
    }
}

static std::vector<std::string> PictureNames()
{
    std::vector<std::string> names = {"BM_BASE", "BM_1BIN", "BM_ADF", "BM_BANK", "BM_BRIDGE",
                                      "BM_BYPASS", "BM_CAUTION", "BM_DUPLEX", "BM_EXTERNAL",
                                      "BM_FIN1000", "BM_FIN2250", "BM_FIN2250W", "BM_FINBF11",
                                      "BM_LCT", "BM_MAILBOX", "BM_POWEROFF", "BM_SERVICE", "BM_TABLE"};
    // Twenty markers join the 18 names above, which makes 38 pictures.
    for (int i = 1; i <= 20; i++)
        names.push_back("BM_POINT_" + std::to_string(i));
    return names;
}

TEST(MdlPicture, BitmapsAndMasksInTheResources)
{
    int loaded = 0;
    for (const std::string &picture : PictureNames()) {
        // "BM_POINT_" has 9 characters. Markers are 12 by 12, and everything else covers the full
        // 320 by 200.
        bool point = picture.compare(0, 9, "BM_POINT_") == 0;
        for (const std::string &name : {picture, picture + "_B"}) {
            // The base is drawn with a plain copy and has no mask, so the lookup has to fail for
            // this name.
            if (name == "BM_BASE_B") {
                EXPECT_EQ(Mdl().LoadDIBitmap(name.c_str()), nullptr);
                continue;
            }
            const BITMAPINFOHEADER *h = (const BITMAPINFOHEADER *)Mdl().LoadDIBitmap(name.c_str());
            ASSERT_TRUE(h) << name;
            EXPECT_EQ(h->biBitCount, 8) << name;
            EXPECT_EQ(h->biCompression, (DWORD)BI_RLE8) << name;
            EXPECT_GT(h->biClrUsed, 0u) << name;
            EXPECT_EQ(h->biWidth, point ? 12 : 320) << name;
            EXPECT_EQ(h->biHeight, point ? 12 : 200) << name;
            SetLastError(0xDEAD);
            // The bitmap handle belongs to the test and is deleted below. The header from
            // LoadDIBitmap is only read, and nothing is released for it.
            HBITMAP b = Mdl().LoadBitmap(name.c_str());
            ASSERT_TRUE(b) << name;
            EXPECT_EQ(GetLastError(), 0u);
            BITMAP bm;
            ASSERT_TRUE(GetObject(b, sizeof bm, &bm));
            EXPECT_EQ(bm.bmWidth, point ? 12 : 320) << name;
            DeleteObject(b);
            loaded++;
        }
    }
    // 38 pictures and 38 masks, less the one the base does not have: 76 - 1 = 75.
    EXPECT_EQ(loaded, 75);
    SetLastError(0);
    EXPECT_EQ(Mdl().LoadBitmap("BM_NOTHING"), (HBITMAP)NULL);
    EXPECT_NE(GetLastError(), 0u);
}

TEST(MdlPicture, ComposedPicture)
{
    std::vector<Layer> layers = Layers(1, {42000}, {104, 1});
    ASSERT_FALSE(layers.empty());
    HDC screen = GetDC(NULL);
    HDC dst = CreateCompatibleDC(screen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = 320;
    // With the top row first and 4 bytes per pixel there is no row padding, so pixel (x, y) is
    // simply word y * 320 + x.
    bi.bmiHeader.biHeight = -200; // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void *bits = NULL;
    HBITMAP canvas = CreateDIBSection(dst, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
    ASSERT_TRUE(canvas && bits);
    HGDIOBJ old = SelectObject(dst, canvas);
    PatBlt(dst, 0, 0, 320, 200, BLACKNESS);
    // The layers are drawn strictly in list order. Each mask has to meet what the layers before it
    // left on the canvas.
    for (const Layer &l : layers) {
        HBITMAP b = Mdl().LoadBitmap(l.name.c_str());
        ASSERT_TRUE(b) << l.name;
        BITMAP bm;
        GetObject(b, sizeof bm, &bm);
        HDC src = CreateCompatibleDC(screen);
        HGDIOBJ prev = SelectObject(src, b);
        EXPECT_TRUE(BitBlt(dst, l.x, l.y, bm.bmWidth, bm.bmHeight, src, 0, 0, l.rop)) << l.name;
        // A bitmap cannot be deleted while it is selected into a device context, so the previous
        // object goes back in first.
        SelectObject(src, prev);
        DeleteDC(src);
        DeleteObject(b);
    }
    // GDI may batch drawing calls. They must be finished before the memory of the canvas is read
    // directly.
    GdiFlush();
    // The fourth byte of a 32 bit pixel carries no colour here and is masked off, which leaves
    // 0xRRGGBB.
    auto pixel = [&](int x, int y) { return ((const uint32_t *)bits)[y * 320 + x] & 0xFFFFFF; };
    EXPECT_EQ(pixel(20, 190), 0xFFFFFFu) << "the machine's white background stays";
    EXPECT_EQ(pixel(150, 90), 0xC8C8C8u) << "machine body";
    EXPECT_EQ(pixel(270, 130), 0x285AC8u) << "large capacity tray over the background";
    EXPECT_EQ(pixel(230, 100), 0x969696u) << "duplex unit over the machine";
    EXPECT_EQ(pixel(170, 190), 0x825A32u) << "table";
    // Adding 6 reaches the middle of the 12 by 12 marker, while adding 1 below stays in its
    // corner, outside the drawn shape.
    EXPECT_EQ(pixel(242 + 6, 77 + 6), 0xDC1E1Eu) << "jam marker";
    EXPECT_EQ(pixel(242 + 1, 77 + 1), 0xFFFFFFu) << "around the marker the background stays";
    EXPECT_EQ(pixel(251 + 5, 118 + 5), 0xDC1E1Eu) << "marker 5 over the LCT";
    // The corner of marker 5 shows the tray and not white or black, so the mask let the layer
    // below through.
    EXPECT_EQ(pixel(251, 118), 0x285AC8u) << "the LCT shows around marker 5";

    // Written out so that a person can look at it.
    std::wstring path = NovxOutputDir() + L"\\status_picture.bmp";
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    BITMAPFILEHEADER fh = {};
    // The two bytes are "BM" in little-endian order, the signature of a bitmap file.
    fh.bfType = 0x4D42;
    // The pixels start after both headers, at 14 + 40 = 54. The file size is then 54 + 256000 =
    // 256054 bytes.
    fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
    fh.bfSize = fh.bfOffBits + 320 * 200 * 4;
    DWORD written;
    WriteFile(f, &fh, sizeof fh, &written, NULL);
    WriteFile(f, &bi.bmiHeader, sizeof bi.bmiHeader, &written, NULL);
    // The rows go out in memory order. That is correct because the saved header keeps its negative
    // height.
    WriteFile(f, bits, 320 * 200 * 4, &written, NULL);
    CloseHandle(f);
    // The canvas has to leave the device context before it can be deleted. The screen context came
    // from GetDC and is released, while the one that was created is deleted.
    SelectObject(dst, old);
    DeleteObject(canvas);
    DeleteDC(dst);
    ReleaseDC(NULL, screen);
}
