// Status choice, localized texts and device names, asked the way a status monitor asks them:
// an info tree carrying the device's common record and the record of one function.
#include "mdl_test.h"

// Asks for status titles, messages, device names and help file names, and checks the text, the
// returned length and the last error of each call. AddStatus fills records with status codes,
// InfoTree hangs pointers to two records under a root, and StatusText makes the call and gathers
// its results. The selected language is shared by all calls, so tests that compare texts hold an
// English object, which selects EN at the start and again at the end. Codes come mostly from the
// function's own record, options from the common one.
static const DWORD kNoText = 0x2000FFFF;

// An info tree {root 10; child 2 -> common; child `type` -> own}; freed by the destructor.
struct InfoTree {
    Node *root;
    InfoTree(Record &common, Record &own, int32_t ownType, uint32_t rootLength = 0)
    {
        root = NewNode(10);
        At<uint32_t>(root, QN_LENGTH) = rootLength; // carries the configuration child's type
        void *c = common.p(), *o = own.p();
        // The data is the pointer itself, and the length of 8 is that of a 64-bit pointer.
        NewNode(2, &c, 8, root);
        NewNode(ownType, &o, 8, root);
    }
    ~InfoTree() { FreeTree(root); }
};

// The node's 16-bit id cannot hold every code: 99999 would become 34463. The full code is
// therefore written again as 32 bits at offset 16. The text starts at 20 in a node of 280 bytes,
// so with its NUL it must fit in 260.
static void AddStatus(Record &r, int32_t code, const char *text = "")
{
    uint8_t *n = r.add(RX_ENGINE, RX_ENGINE_COUNT, 280, (uint16_t)code);
    At<int32_t>(n, 16) = code;
    strcpy((char *)n + 20, text);
}

struct TextResult {
    BOOL ok;
    DWORD error;
    std::string text;
    uint32_t length;
};

// Kind 1 asks for the title and kind 2 for the message. This helper takes kind before version,
// while GetStatusString takes version before kind. Length goes in as the buffer's size and comes
// back as the bytes needed, NUL included.
static TextResult StatusText(uint32_t cls, Node *tree, uint32_t kind, uint32_t version = 3)
{
    char buffer[600];
    // The filler is not zero, so a text returned without its NUL would not pass as properly ended.
    memset(buffer, 0x55, sizeof buffer);
    uint32_t length = sizeof buffer;
    SetLastError(0xDEAD);
    BOOL ok = Mdl().GetStatusString(cls, tree, version, kind, buffer, &length);
    // Braced initializers are evaluated from left to right, so the last error is read before a
    // string is built that might change it. The buffer is read only after success, since a failed
    // call need not have written a text.
    TextResult r = {ok, GetLastError(), ok ? std::string(buffer) : std::string(), length};
    return r;
}

// With -1 as the source length, the converted text includes its NUL. When the conversion fails,
// for example because the code page is not installed, the marker text makes the comparison fail
// visibly.
static std::string Ansi(UINT codePage, const wchar_t *text)
{
    char out[512];
    int n = WideCharToMultiByte(codePage, 0, text, -1, out, sizeof out, NULL, NULL);
    return n > 0 ? std::string(out) : std::string("<conversion failed>");
}

// The destructor also runs when an ASSERT leaves the test early, so a test that stops in Japanese
// or Czech does not pass that language on to the next one.
struct English {
    English() { EXPECT_TRUE(Mdl().SetLocale("EN")); }
    ~English() { Mdl().SetLocale("EN"); }
};

TEST(MdlStatus, ChoiceAndTextsForDeviceStates)
{
    English en;
    struct Case {
        const char *what;
        std::vector<int32_t> codes;
        std::vector<uint16_t> options;
        bool noResponse;
        const char *title;
        const char *message;
    };
    // One status is chosen, and its message may name several places. 10001 loses to the tray
    // codes, which share a title and appear in one message. Options change the wording for the
    // same code: 40540 names two front covers with option 26, but an upper and a front cover with
    // 37. The service call row takes SC542-2 from the device's own text and passes over the bare
    // SC before it.
    const Case cases[] = {
        {"ready", {10001}, {}, false, "Operational", "Ready"},
        {"two trays of equal priority", {10001, 13300, 13200}, {}, false, "Paper Almost Out",
         "Load paper in the indicated tray.\nTray 1, Tray 2"},
        {"no response beats everything", {40010}, {}, true, "No Response from Machine",
         "Check the cable, power cord, and main switch."},
        {"offline", {10002, 10001}, {}, false, "Offline",
         "Press the Online key on the Operation Panel to enable printing."},
        {"tray pattern", {46012, 46099}, {}, false, "Paper Size Error",
         "Check the paper size in the indicated tray.\nLCT"},
        {"booklet finisher covers", {40540}, {26}, false, "Finisher Error",
         "Check the indicated location:\nFinisher Front Cover (Upper), Finisher Front Cover (Lower)"},
        {"finisher 1000 covers in unit order", {40540}, {37}, false, "Finisher Error",
         "Check the indicated location:\nFinisher Upper Cover, Finisher Front Cover"},
        {"jam with the LCT", {42000}, {104}, false, "Paper Misfeed",
         "Open the indicated cover, and then remove any jammed paper.\nLCT, Right Cover, Lower Right Cover"},
        {"covers of equal priority, any order", {40201, 40200}, {}, false, "Cover Open",
         "Close the indicated cover.\nFront Cover, Right Cover"},
        {"finisher tray full with the 2250", {40340}, {32}, false, "Output Tray Full",
         "Remove the paper from the indicated tray.\nFinisher Shift Tray 1"},
        {"service call", {40800, 10001}, {}, false, "Call Service Center",
         "Contact your service representative. SC542-2"},
    };
    for (const Case &c : cases) {
        Record common, own;
        for (int32_t code : c.codes)
            AddStatus(own, code, code == 40800 ? "Fusing SC unit error SC542-2" : "");
        // Options go into the common record and codes into the function's record, so a correct
        // message needs both.
        for (uint16_t o : c.options)
            common.add(RX_OPTION, RX_OPTION_COUNT, 16, o);
        At<uint8_t>(own.bytes, RX_NO_RESPONSE) = c.noResponse;
        InfoTree tree(common, own, 1);
        TextResult title = StatusText(1, tree.root, 1);
        EXPECT_TRUE(title.ok) << c.what << " " << std::hex << title.error;
        EXPECT_EQ(title.text, c.title) << c.what;
        // The length counts the NUL: "Ready" as a title would give 6, "Operational" gives 12.
        EXPECT_EQ(title.length, strlen(c.title) + 1) << c.what;
        TextResult message = StatusText(1, tree.root, 2);
        EXPECT_TRUE(message.ok) << c.what << " " << std::hex << message.error;
        EXPECT_EQ(message.text, c.message) << c.what;
    }
}

TEST(MdlStatus, FailuresAndTheTextRule)
{
    English en;
    Record common, own, small(403);
    AddStatus(own, 10001);
    InfoTree tree(common, own, 1);
    struct Case { const char *what; uint32_t cls; Node *tree; uint32_t kind; uint32_t version; DWORD error; };
    InfoTree smallTree(common, small, 1);
    // Class 0x8000 takes its child type from the root's length field, so both values are 7 here
    // and the child is found. The call then fails later, for want of a priority table.
    InfoTree configTree(common, own, 7, 7);
    InfoTree wrongChild(common, own, 5);
    // Class 3 has two class bits set and is refused. Kind and version count by their low byte:
    // 0x101 acts as 1 and 0x7703 as 3. The high bits of the class do matter, as the row with
    // 0x00010001 shows.
    const Case cases[] = {
        {"class 3", 3, tree.root, 1, 3, ERROR_INVALID_PARAMETER},
        {"version 2", 1, tree.root, 1, 2, ERROR_INVALID_PARAMETER},
        {"kind 3", 1, tree.root, 3, 3, ERROR_INVALID_PARAMETER},
        {"no tree", 1, NULL, 1, 3, ERROR_INVALID_PARAMETER},
        {"record of size 403", 1, smallTree.root, 1, 3, ERROR_INVALID_PARAMETER},
        {"no child for the class", 1, wrongChild.root, 1, 3, ERROR_INVALID_PARAMETER},
        {"configuration: no priority table", 0x8000, configTree.root, 1, 3, ERROR_NOT_ENOUGH_MEMORY},
        {"high class bits: no priority table", 0x00010001, tree.root, 1, 3, ERROR_NOT_ENOUGH_MEMORY},
        {"kind and version with high bits", 1, tree.root, 0x101, 0x7703, 0},
    };
    for (const Case &c : cases) {
        TextResult r = StatusText(c.cls, c.tree, c.kind, c.version);
        EXPECT_EQ(r.ok, c.error == 0) << c.what;
        EXPECT_EQ(r.error, c.error) << c.what;
    }

    // A code that no table knows is chosen, but has no message.
    Record unknown;
    AddStatus(unknown, 99999);
    InfoTree unknownTree(common, unknown, 1);
    TextResult r = StatusText(1, unknownTree.root, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, kNoText);

    // The second set's title of the ready status is empty: success with length 1.
    r = StatusText(0x80000001, tree.root, 1);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.length, 1u);
    r = StatusText(0x80000001, tree.root, 2);
    EXPECT_EQ(r.text, "");

    // Buffer too small or missing: 122 and the needed length.
    char buffer[16];
    uint32_t length = 5;
    SetLastError(0);
    EXPECT_FALSE(Mdl().GetStatusString(1, tree.root, 3, 1, buffer, &length));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(length, 12u); // "Operational" and its NUL
    length = 100;
    // A missing buffer gives the same error and length as a short one, even with 100 passed in, so
    // a caller can ask for the size first.
    EXPECT_FALSE(Mdl().GetStatusString(1, tree.root, 3, 1, NULL, &length));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(length, 12u);
    // Exactly the needed 12 bytes are enough.
    length = 12;
    EXPECT_TRUE(Mdl().GetStatusString(1, tree.root, 3, 1, buffer, &length));
    EXPECT_STREQ(buffer, "Operational");
    EXPECT_FALSE(Mdl().GetStatusString(1, tree.root, 3, 1, buffer, NULL));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
}

TEST(MdlStatus, CommonRecordMergesIntoTheFunctionRecord)
{
    English en;
    // Statuses of the common record win; the no-response flag stays the function's own.
    Record common, own;
    AddStatus(common, 42000);
    AddStatus(own, 10001);
    common.add(RX_OPTION, RX_OPTION_COUNT, 16, 104);
    {
        InfoTree tree(common, own, 1);
        EXPECT_EQ(StatusText(1, tree.root, 1).text, "Paper Misfeed");
        // The flag is changed in the record after the tree was built, and the next call sees it.
        // It also beats the paper misfeed from the common record.
        At<uint8_t>(own.bytes, RX_NO_RESPONSE) = 1;
        EXPECT_EQ(StatusText(1, tree.root, 1).text, "No Response from Machine");
        At<uint8_t>(own.bytes, RX_NO_RESPONSE) = 0;
    }
    // The scanner record sits under type 3, the fax under 5, the copier under 4.
    for (auto [cls, type] : {std::pair<uint32_t, int32_t>{2, 3}, {4, 5}, {8, 4}}) {
        Record c2, o2;
        AddStatus(o2, 10001);
        InfoTree tree(c2, o2, type);
        TextResult r = StatusText(cls, tree.root, 1);
        EXPECT_TRUE(r.ok) << cls;
        EXPECT_EQ(r.text, "Operational") << cls;
    }
}

TEST(MdlStatus, LocalesAndCodePages)
{
    English en;
    Record common, own;
    AddStatus(own, 42000);
    InfoTree tree(common, own, 1);
    // The lowercase name is accepted too. Japanese texts are returned in code page 932.
    ASSERT_TRUE(Mdl().SetLocale("jp"));
    TextResult title = StatusText(1, tree.root, 1);
    EXPECT_TRUE(title.ok);
    EXPECT_EQ(title.text, Ansi(932, L"\u7d19\u3065\u307e\u308a")); // paper misfeed
    TextResult message = StatusText(1, tree.root, 2);
    EXPECT_EQ(message.text,
              Ansi(932, L"\u8868\u793a\u3055\u308c\u3066\u3044\u308b\u30ab\u30d0\u30fc\u3092\u958b\u3051\u3066"
                        L"\u3001\u3064\u307e\u3063\u305f\u7528\u7d19\u3092\u53d6\u308a\u9664\u3044\u3066"
                        L"\u304f\u3060\u3055\u3044\u3002\n\u53f3\u30ab\u30d0\u30fc\u3001"
                        L"\u53f3\u4e0b\u30ab\u30d0\u30fc"));
    char name[64];
    uint32_t length = sizeof name;
    // The name is looked up by its English form and returned in the selected language.
    ASSERT_TRUE(Mdl().GetDeviceName(1, "Tray 1", 0x97, name, &length));
    EXPECT_EQ(std::string(name), Ansi(932, L"\u30c8\u30ec\u30a41"));
    EXPECT_EQ(length, strlen(name) + 1);

    // Languages without their own translations carry the English texts.
    ASSERT_TRUE(Mdl().SetLocale("DE"));
    EXPECT_EQ(StatusText(1, tree.root, 1).text, "Paper Misfeed");
    ASSERT_TRUE(Mdl().SetLocale("ZH_TW"));
    EXPECT_EQ(StatusText(1, tree.root, 1).text, "Paper Misfeed");

    // Czech is accepted, but the model has no texts in it.
    ASSERT_TRUE(Mdl().SetLocale("CS"));
    TextResult r = StatusText(1, tree.root, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, kNoText);
    length = sizeof name;
    EXPECT_FALSE(Mdl().GetDeviceName(1, "Tray 1", 0x97, name, &length));
    EXPECT_EQ(GetLastError(), kNoText);
    EXPECT_EQ(length, (uint32_t)sizeof name); // unchanged: no text was made

    // A failed selection keeps the language.
    EXPECT_FALSE(Mdl().SetLocale("XX"));
    // Czech is still selected, so there is still no text. Had the failed call fallen back to
    // English, this would succeed.
    EXPECT_FALSE(StatusText(1, tree.root, 1).ok);
}

TEST(MdlStatus, DeviceNames)
{
    English en;
    uint32_t code334 = 334, code358 = 358, code389 = 389;
    struct Case { uint32_t kind; const void *arg; uint32_t check; DWORD error; const char *text; };
    // Kinds 1 and 2 look up input and output trays by name, case included, and want 0x97 in the
    // low byte of check, so 0x1297 passes. Kind 3 takes a pointer to a 32-bit code and wants 0x96.
    // A valid call for a code without a text, such as 334, fails with kNoText instead of a
    // parameter error.
    const Case cases[] = {
        {1, "Bypass Tray", 0x97, 0, "Bypass Tray"},
        {1, "Bypass Tray", 0x96, ERROR_INVALID_PARAMETER, NULL},
        {1, "LCT", 0x1297, 0, "LCT"},
        {2, "Finisher Shift Tray 2", 0x97, 0, "Finisher Shift Tray 2"},
        {2, "Mailbox Tray 9", 0x97, 0, "Mailbox Tray 9"},
        {2, "Tray 1", 0x97, ERROR_INVALID_PARAMETER, NULL},
        {1, "tray 1", 0x97, ERROR_INVALID_PARAMETER, NULL},
        {3, &code334, 0x96, kNoText, NULL},
        {3, &code358, 0x96, 0, "Duplex Unit"},
        {3, &code389, 0x96, 0, "Booklet Finisher"},
        {3, &code358, 0x97, ERROR_INVALID_PARAMETER, NULL},
        {0, "Tray 1", 0x97, ERROR_INVALID_PARAMETER, NULL},
        {4, "Tray 1", 0x97, ERROR_INVALID_PARAMETER, NULL},
        {1, NULL, 0x97, ERROR_INVALID_PARAMETER, NULL},
    };
    for (const Case &c : cases) {
        char name[64] = "x";
        uint32_t length = sizeof name;
        SetLastError(0xDEAD);
        BOOL ok = Mdl().GetDeviceName(c.kind, c.arg, c.check, name, &length);
        EXPECT_EQ(ok, c.error == 0) << c.kind << " " << c.check;
        EXPECT_EQ(GetLastError(), c.error) << c.kind << " " << c.check;
        if (c.text) {
            EXPECT_STREQ(name, c.text);
            EXPECT_EQ(length, strlen(c.text) + 1);
        }
    }
    // "Bypass Tray" has 11 characters, so 11 bytes are one short and the call reports 12.
    uint32_t length = 11;
    char name[64];
    EXPECT_FALSE(Mdl().GetDeviceName(1, "Bypass Tray", 0x97, name, &length));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(length, 12u);
    EXPECT_FALSE(Mdl().GetDeviceName(1, "Bypass Tray", 0x97, name, NULL));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
}

TEST(MdlStatus, HelpFileName)
{
    Record r;
    AddStatus(r, 42000);
    // The buffer starts as "x", so the empty result below shows that the call wrote to it.
    char name[16] = "x";
    uint32_t length = sizeof name;
    SetLastError(0xDEAD);
    // This call takes the record itself, not an info tree. It succeeds with an empty name, whose
    // length of 1 is just the NUL.
    EXPECT_TRUE(Mdl().GetStatusHelpFileName(1, r.p(), 0, name, &length));
    EXPECT_EQ(GetLastError(), 0u);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(length, 1u);
    // The call above left 1 in length, so the buffer size is set again.
    length = sizeof name;
    EXPECT_FALSE(Mdl().GetStatusHelpFileName(0x8000, r.p(), 0, name, &length));
    EXPECT_EQ(GetLastError(), kNoText);
    EXPECT_FALSE(Mdl().GetStatusHelpFileName(1, NULL, 0, name, &length));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(Mdl().GetStatusHelpFileName(1, r.p(), 0, name, NULL));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(Mdl().GetStatusHelpFileName(3, r.p(), 0, name, &length));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
}
