// The small exports and the argument checks of the model data DLL.
#include "mdl_test.h"

// Both codes have bit 29 set, which Win32 reserves for application-defined errors, so neither can
// be mistaken for a system error such as ERROR_INVALID_PARAMETER.
static const DWORD kErrLocale = 0x20000001, kErrNoPalette = 0x20000003;

TEST(MdlExports, AllSixteenResolve)
{
    const MdlDll &d = Mdl();
    ASSERT_TRUE(d.h);
    // The casts to void * let one array hold pointers of sixteen different signatures. The loop
    // uses EXPECT, so one missing export does not hide the next.
    const void *all[] = {(void *)d.CreateBitmapInfo, (void *)d.DisposeBitmapInfo, (void *)d.LoadBitmap,
                         (void *)d.GetStatusString, (void *)d.GetDeviceName, (void *)d.PMInfoToPrnInfoEx,
                         (void *)d.PrnInfoExToPrnInfo, (void *)d.CreateQueryInfo,
                         (void *)d.CreateEmulUniqQueryInfo, (void *)d.SetCentroDataTo,
                         (void *)d.GetDllVersion, (void *)d.GetPeripheralProfile, (void *)d.SetLocale,
                         (void *)d.GetStatusHelpFileName, (void *)d.LoadDIBitmap, (void *)d.GetPalette};
    for (const void *f : all)
        EXPECT_TRUE(f);
}

TEST(MdlExports, SetLocaleCases)
{
    struct Case { const char *code; BOOL ok; DWORD error; };
    // Case does not matter ("en", "ZH_CN"), but the whole code must match: "ENX" begins with an
    // accepted code and is still refused.
    const Case cases[] = {
        {"en", TRUE, 0}, {"zh_tw", TRUE, 0}, {"ZH_CN", TRUE, 0}, {"JP", TRUE, 0}, {"cs", TRUE, 0},
        {"", FALSE, kErrLocale}, {"XX", FALSE, kErrLocale}, {"ENX", FALSE, kErrLocale},
        {"ZH_TWXXXXXXX", FALSE, kErrLocale}, {NULL, FALSE, ERROR_INVALID_PARAMETER},
    };
    for (const Case &c : cases) {
        // The marker makes the success rows meaningful: they expect 0, so the DLL must clear the
        // last error itself and not merely leave it alone.
        SetLastError(0xDEAD);
        EXPECT_EQ(Mdl().SetLocale(c.code), c.ok) << (c.code ? c.code : "NULL");
        EXPECT_EQ(GetLastError(), c.error) << (c.code ? c.code : "NULL");
    }
    // The last code accepted by the loop was "cs", so "EN" is selected here before other tests use
    // the DLL.
    EXPECT_TRUE(Mdl().SetLocale("EN"));
}

TEST(MdlExports, DllVersionRecord)
{
    // Twelve words are 48 bytes, while the record is 32. Words 8 and up are guard space and must
    // keep the 0xAB fill.
    uint32_t info[12];
    memset(info, 0xAB, sizeof info);
    // The caller states the record size in the first word. 31 is one byte short of the eight words
    // the DLL fills.
    info[0] = 31;
    SetLastError(0);
    EXPECT_FALSE(Mdl().GetDllVersion(info));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(Mdl().GetDllVersion(NULL));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);

    info[0] = 32;
    SetLastError(0xDEAD);
    ASSERT_TRUE(Mdl().GetDllVersion(info));
    EXPECT_EQ(GetLastError(), 0u);
    EXPECT_EQ(info[0], 32u);
    EXPECT_EQ(info[1], 0x01010100u);
    EXPECT_EQ(info[2], 0x02000100u);
    EXPECT_EQ(info[3], 0x03060000u);
    // These words held 0xABABABAB before the call, so reading zero proves that the DLL writes the
    // record to its end.
    for (int i = 4; i < 8; i++)
        EXPECT_EQ(info[i], 0u) << i;
    EXPECT_EQ(info[8], 0xABABABABu); // nothing past the 32 bytes
}

TEST(MdlExports, PeripheralProfileCases)
{
    // third and fourth are the expected words 2 and 3 of the profile. The other words are the same
    // for every accepted class.
    struct Case { uint32_t cls; uint32_t length; BOOL ok; DWORD error; uint32_t third, fourth; };
    // The top bit does not change the answer: 0x80000001 gives 3 and 2 just as 1 does. Classes
    // cannot be combined, so 3 is refused although 1 and 2 are both accepted.
    const Case cases[] = {
        {1, 20, TRUE, 0, 3, 2}, {2, 20, TRUE, 0, 3, 0}, {4, 64, TRUE, 0, 3, 0},
        {8, 20, TRUE, 0, 3, 0}, {0x8000, 20, TRUE, 0, 64, 0}, {0x80000001, 20, TRUE, 0, 3, 2},
        {0x8000, 19, FALSE, ERROR_INSUFFICIENT_BUFFER, 0, 0}, {16, 20, FALSE, ERROR_INVALID_PARAMETER, 0, 0},
        {3, 20, FALSE, ERROR_INVALID_PARAMETER, 0, 0},
    };
    for (const Case &c : cases) {
        // The profile is 20 bytes, or five words. The sixth word is a guard and must still be 7
        // after a successful call.
        uint32_t profile[6] = {7, 7, 7, 7, 7, 7};
        uint32_t length = c.length;
        SetLastError(0xDEAD);
        EXPECT_EQ(Mdl().GetPeripheralProfile(c.cls, profile, &length), c.ok) << c.cls;
        EXPECT_EQ(GetLastError(), c.error) << c.cls;
        // The length is both input and output. The rows that pass 19 and 64 prove that the needed
        // size is written back, on failure as well as on success.
        EXPECT_EQ(length, 20u) << c.cls;
        if (c.ok) {
            const uint32_t expected[6] = {0x00020000, 3, c.third, c.fourth, 0, 7};
            for (int i = 0; i < 6; i++)
                EXPECT_EQ(profile[i], expected[i]) << c.cls << " word " << i;
        } else {
            EXPECT_EQ(profile[0], 7u);
        }
    }
    SetLastError(0);
    EXPECT_FALSE(Mdl().GetPeripheralProfile(1, NULL, NULL));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    // A null buffer with a sufficient length is an argument error here, not a way to ask for the
    // size.
    uint32_t length = 20;
    EXPECT_FALSE(Mdl().GetPeripheralProfile(1, NULL, &length));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    EXPECT_EQ(length, 20u);
}

TEST(MdlExports, PaletteIsNotOffered)
{
    // A null buffer with length 0 is a valid question, and so is a real buffer with its size. Both
    // get as far as the "no palette" answer.
    uint32_t length = 0;
    SetLastError(0);
    EXPECT_FALSE(Mdl().GetPalette(NULL, &length));
    EXPECT_EQ(GetLastError(), kErrNoPalette);
    uint8_t buffer[64];
    length = sizeof buffer;
    EXPECT_FALSE(Mdl().GetPalette((LOGPALETTE *)buffer, &length));
    EXPECT_EQ(GetLastError(), kErrNoPalette);
    // A length of 4 promises a buffer that is not there, so the argument check answers before the
    // palette code can.
    length = 4;
    EXPECT_FALSE(Mdl().GetPalette(NULL, &length));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(Mdl().GetPalette((LOGPALETTE *)buffer, NULL));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
}

// GMEM_FIXED makes the handle the pointer itself, so the tests can write through it and pass it to
// GlobalFree. Zeroed memory leaves each field a test does not set at 0 or null.
static void *Block(size_t size) { return GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, size); }

TEST(MdlExports, DisposeBitmapInfo)
{
    SetLastError(0);
    EXPECT_FALSE(Mdl().DisposeBitmapInfo(NULL));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);

    // A block of another kind is refused and left alone.
    uint8_t *other = (uint8_t *)Block(24);
    other[0] = 199;
    EXPECT_FALSE(Mdl().DisposeBitmapInfo(other));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    EXPECT_EQ(GlobalFree(other), (HGLOBAL)NULL); // still ours to free

    // A single layer list.
    uint8_t *list = (uint8_t *)Block(24);
    // In these headers byte 0 is the kind, offset 4 the count, offset 8 the size of one element
    // and offset 16 the pointer to the elements. Here that is one layer of 48 bytes.
    list[0] = 200;
    At<uint32_t>(list, 4) = 1;
    At<uint32_t>(list, 8) = 48;
    At<void *>(list, 16) = Block(48);
    EXPECT_TRUE(Mdl().DisposeBitmapInfo(list));
    EXPECT_EQ(GetLastError(), 0u);

    // A picture answer with two entries.
    uint8_t *info = (uint8_t *)Block(24);
    // Two entries of 24 bytes each. Every entry is itself a header of kind 200 with its own block,
    // so the release has to go three levels deep.
    uint8_t *entries = (uint8_t *)Block(48);
    info[0] = 201;
    At<uint32_t>(info, 4) = 2;
    At<uint32_t>(info, 8) = 24;
    At<void *>(info, 16) = entries;
    for (int i = 0; i < 2; i++) {
        entries[24 * i] = 200;
        At<void *>(entries + 24 * i, 16) = Block(96);
    }
    EXPECT_TRUE(Mdl().DisposeBitmapInfo(info));

    // An entry of the wrong kind stops the release with 87.
    info = (uint8_t *)Block(24);
    entries = (uint8_t *)Block(48);
    info[0] = 201;
    At<uint32_t>(info, 4) = 2;
    At<void *>(info, 16) = entries;
    entries[0] = 200;
    At<void *>(entries, 16) = Block(48);
    // Offset 24 is the kind byte of the second entry. The first entry is valid, so the fault is
    // met only after the list has been entered.
    entries[24] = 7;
    EXPECT_FALSE(Mdl().DisposeBitmapInfo(info));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    // After the refusal the entry array and the outer header still belong to the caller.
    GlobalFree(entries);
    GlobalFree(info);
}

TEST(MdlExports, BitmapLoadersRefuseNull)
{
    SetLastError(0);
    EXPECT_EQ(Mdl().LoadBitmap(NULL), (HBITMAP)NULL);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    SetLastError(0);
    EXPECT_EQ(Mdl().LoadDIBitmap(NULL), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    SetLastError(0);
    EXPECT_EQ(Mdl().LoadDIBitmap("BM_NO_SUCH_PICTURE"), nullptr);
    // Only a nonzero code is required for an unknown name, and clearing the last error beforehand
    // keeps a stale one from passing.
    EXPECT_NE(GetLastError(), 0u);
}

TEST(MdlExports, QueryAndReplyArgumentChecks)
{
    Record good, small(403);
    struct Case { const char *what; void *result; DWORD error; };
    std::vector<Case> cases;
    // A null result and a nonzero error must go together. FreeTree runs for refused calls too,
    // where q is null.
    auto query = [&](const char *what, void *rec, uint32_t version, uint32_t flags, DWORD error) {
        SetLastError(0xDEAD);
        void *q = Mdl().CreateQueryInfo(rec, version, flags);
        cases.push_back({what, q, error});
        EXPECT_EQ(GetLastError(), error) << what;
        EXPECT_EQ(q != nullptr, error == 0) << what;
        FreeTree((Node *)q);
    };
    query("null record", NULL, 2, 0x10, ERROR_INVALID_PARAMETER);
    query("version 3", good.p(), 3, 0x10, ERROR_INVALID_PARAMETER);
    query("size 403", small.p(), 2, 0x10, ERROR_INVALID_PARAMETER);
    // 0x102 passes where 3 fails, because its low byte is 2 and the bits above it are not
    // compared.
    query("version 0x102", good.p(), 0x102, 0x10, 0);

    auto uniq = [&](const char *what, void *any, uint32_t version, uint32_t kind, DWORD error) {
        SetLastError(0xDEAD);
        void *q = Mdl().CreateEmulUniqQueryInfo(any, version, kind, 0);
        EXPECT_EQ(GetLastError(), error) << what;
        EXPECT_EQ(q != nullptr, error == 0) << what;
        FreeTree((Node *)q);
    };
    uniq("null pointer", NULL, 2, 15, ERROR_INVALID_PARAMETER);
    uniq("version 1", good.p(), 1, 15, ERROR_INVALID_PARAMETER);
    // The kind is taken from the low word. 0x000F0000 has 0 there and is refused, while 0x0001000F
    // has 15 there and is accepted.
    uniq("kind in high word", good.p(), 2, 0x000F0000, ERROR_INVALID_PARAMETER);
    uniq("kind with high bits", good.p(), 2, 0x0001000F, 0);

    auto feed = [&](const char *what, Node *root, void *rec, uint32_t version, DWORD error) {
        SetLastError(0xDEAD);
        EXPECT_EQ(Mdl().SetCentroDataTo(root, 0, rec, version), error == 0) << what;
        EXPECT_EQ(GetLastError(), error) << what;
    };
    // The same reply tree goes through several refused calls and then the accepted one, so a
    // refusal must neither free nor alter it. Both trees stay with the test until FreeTree.
    Node *reply = NewNode(2), *queryRoot = NewNode(1);
    feed("null tree", NULL, good.p(), 2, ERROR_INVALID_PARAMETER);
    feed("null record", reply, NULL, 2, ERROR_INVALID_PARAMETER);
    feed("version 3", reply, good.p(), 3, ERROR_INVALID_PARAMETER);
    feed("root type 1", queryRoot, good.p(), 2, ERROR_INVALID_PARAMETER);
    feed("size 403", reply, small.p(), 2, ERROR_INVALID_PARAMETER);
    // A reply root without children is valid input: there is nothing to store, and the call still
    // succeeds with error 0.
    feed("empty reply", reply, good.p(), 2, 0);
    FreeTree(reply);
    FreeTree(queryRoot);
}
