// Reading statements, value scanning and the file-version probe.
#include "model_support.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// The strings stay empty unless rc is MDL_READ_OK; an rc of -1 is ReadAll's own mark for a file
// that gave no reader.
struct Read {
    int rc;
    std::string keyword, option, translation, value;
};

// Reads every statement of a text until the end of the file.
std::vector<Read> ReadAll(const std::string &text, const uint8_t *leadBytes = nullptr)
{
    std::wstring path = WriteTextFile(ModelTempDir(L"read") + L"\\stmt.dat", text);
    std::vector<Read> out;
    MdlReader *r = MdlOpenReader(path.c_str());
    if (!r) {
        out.push_back({-1, "", "", "", ""});
        return out;
    }
    MdlStatement *st = MdlNewStatement();
    // The list ends at its first zero, and each byte before it marks its own place in the
    // statement's table.
    if (leadBytes)
        for (const uint8_t *b = leadBytes; *b; b++)
            st->leadByte[*b] = 1;
    // The bound ends the loop even if the reader never reports the end of the file.
    for (int guard = 0; guard < 100; guard++) {
        int rc = MdlReadStatement(st, r);
        if (rc == MDL_READ_EOF)
            break;
        Read rd = {rc, "", "", "", ""};
        // One statement object serves the whole loop, so its texts are copied out before the next
        // read. The value is taken by its length, the other three up to their terminating zero.
        if (rc == MDL_READ_OK) {
            rd.keyword = (const char *)st->keyword.bytes;
            rd.option = (const char *)st->option.bytes;
            rd.translation = (const char *)st->translation.bytes;
            rd.value.assign((const char *)st->value.bytes, st->value.length);
        }
        out.push_back(rd);
    }
    MdlFreeStatement(st);
    MdlCloseReader(r);
    return out;
}

// Turns a whole read into one comparable string: "*Key Opt: v" becomes "[0 Key|Opt||v]". The end
// of the file adds nothing, so a text without statements gives an empty string.
std::string Describe(const std::vector<Read> &v)
{
    std::string s;
    for (const Read &r : v)
        s += "[" + std::to_string(r.rc) + " " + r.keyword + "|" + r.option + "|" + r.translation +
             "|" + r.value + "]";
    return s;
}

} // namespace

TEST(ModelRead, StatementForms)
{
    struct Case {
        const char *text;
        const char *expected;
    };
    // Blanks before a value are dropped, those after it are kept. Brackets must nest properly, and
    // an open bracket or quote carries the value over line ends. Quotes may stand inside
    // parentheses, but parentheses inside quotes are refused. A percent sign takes the meaning
    // from a following quote, so "a%"b" is one closed string. Digits stay part of a keyword
    // (Judge12), while a parenthesis starts the option (Judge and (1)).
    const Case cases[] = {
        {"*Key\n", "[0 Key|||]"},
        {"*Key: value text\n", "[0 Key|||value text]"},
        {"*Key Opt: v\n", "[0 Key|Opt||v]"},
        {"*Key Opt Trans: v\n", "[0 Key|Opt|Trans|v]"},
        {"*Key *Opt 2: v\r\n", "[0 Key|*Opt|2|v]"},
        {"*Key:\n", "[0 Key|||]"},
        {"*Key:   \t v  \n", "[0 Key|||v  ]"},
        {"*Key  \n*Next\n", "[3 |||][0 Next|||]"},
        {"*Key Opt/x: v\n", "[3 |||]"},
        {"*Key Opt/*Next: 1\n", "[3 |||][0 Next|||1]"},
        {"*Key Opt Trans More: v\n", "[3 |||]"},
        {" *Key: indented\n\t*Key: tab\nx*Key: text\n", ""},
        {"*% comment *Key: 1\n*Key: 2\n", "[0 Key|||2]"},
        {"\n\n\r\n*Key: 1\n", "[0 Key|||1]"},
        {"*: v\n*Key: 1\n", "[3 |||][0 Key|||1]"},
        {"*Judge12: 1\n", "[0 Judge12|||1]"},
        {"*Judge(1): 1\n", "[0 Judge|(1)||1]"},
        {"*Key: {a\nb}\n", "[0 Key|||{a\nb}]"},
        {"*Key: (x\n y)\n", "[0 Key|||(x\n y)]"},
        {"*Key: \"a\nb\"\n", "[0 Key|||\"a\nb\"]"},
        {"*Key: \"(x)\"\n*Next\n", "[3 |||][0 Next|||]"},
        {"*Key: (\"x\")\n", "[0 Key|||(\"x\")]"},
        {"*Key: \"a%\nb\"\n", "[3 |||]"},
        {"*Key: \"a%\"b\"\n", "[0 Key|||\"a%\"b\"]"},
        {"*Key: a)\n", "[3 |||]"},
        {"*Key: a}\n", "[3 |||]"},
        {"*Key: ({)}\n", "[3 |||]"},
        {"*Key: {\"}\"}\n", "[3 |||]"},
        // The last statement of a file is compiled also without a final line end.
        {"*Key: 1\n*Last: 2", "[0 Key|||1][0 Last|||2]"},
        {"*Key: 1\n*Last", "[0 Key|||1][0 Last|||]"},
        {"*Key: 1\n*Last:", "[0 Key|||1][0 Last|||]"},
        // ...but not one left open inside quotes or braces.
        {"*Key: 1\n*Last: \"open", "[0 Key|||1]"},
        {"*Key: 1\n*Last: {open", "[0 Key|||1]"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Describe(ReadAll(c.text)), c.expected) << c.text;
}

TEST(ModelRead, DoubleByteCharactersAreNotInterpreted)
{
    const uint8_t lead[] = {0x81, 0};
    // The trail byte of a double-byte character never opens quotes or braces.
    EXPECT_EQ(Describe(ReadAll("*Key: \x81\" x\n*Next\n", lead)), "[0 Key|||\x81\" x][0 Next|||]");
    // Read as an opening brace, the trail byte would leave the value open at the end of the file,
    // and the statement would be lost.
    EXPECT_EQ(Describe(ReadAll("*Key: \x81{\n", lead)), "[0 Key|||\x81{]");
    // The middle quote belongs to 0x81, so the first and third form the pair. Counting all three
    // would leave the string open.
    EXPECT_EQ(Describe(ReadAll("*Key: \"\x81\"\"\n", lead)), "[0 Key|||\"\x81\"\"]");
}

TEST(ModelRead, LongValuesGrowTheBuffer)
{
    std::string big(5000, 'x');
    // The short statement behind the long one shows that the reader keeps its place in the file.
    std::vector<Read> v = ReadAll("*Key: " + big + "\n*Next\n");
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].value, big);
    EXPECT_EQ(v[1].keyword, "Next");
}

TEST(ModelRead, MissingFileGivesNoReader)
{
    EXPECT_EQ(MdlOpenReader(L"Z:\\no\\such\\file.dat"), nullptr);
    EXPECT_EQ(MdlCompile(L"Z:\\no\\such\\file.dat"), nullptr);
}

namespace {
// The buffer borrows the string's bytes, so the string must not be empty, must outlive the buffer
// and must not be resized meanwhile.
MdlTokenBuffer Buffer(std::string &storage)
{
    MdlTokenBuffer b;
    b.capacity = (uint32_t)storage.size();
    b.length = 0;
    b.bytes = (uint8_t *)&storage[0];
    return b;
}
} // namespace

TEST(ModelRead, ValueScanning)
{
    // The text has 27 characters; a count of 28 takes in the literal's own zero, and another is
    // appended.
    std::string s = std::string("  *alpha beta{gamma\n 12 -7x", 28) + '\0';
    MdlTokenBuffer b = Buffer(s);
    uint8_t stop = 0;
    // Each call goes on where the last one stopped. Leading blanks and the star are skipped, and
    // stop receives the character that ended the word.
    EXPECT_STREQ(MdlNextWord(&b, &stop), "alpha");
    EXPECT_EQ(stop, ' ');
    EXPECT_STREQ(MdlNextWord(&b, &stop), "beta");
    EXPECT_EQ(stop, '{');
    EXPECT_STREQ(MdlNextWord(&b, &stop), "gamma");
    EXPECT_EQ(stop, '\n');
    int32_t n = 0;
    EXPECT_TRUE(MdlNextNumber(&b, &stop, &n));
    EXPECT_EQ(n, 12);
    EXPECT_TRUE(MdlNextNumber(&b, &stop, &n));
    EXPECT_EQ(n, -7);
    EXPECT_EQ(stop, 'x');
    EXPECT_FALSE(MdlSkipPast(&b, '#'));
    EXPECT_EQ(MdlNextWord(&b, &stop), nullptr);
    EXPECT_EQ(stop, 0);

    EXPECT_EQ(MdlParseLooseNumber("12=Name"), 12);
    EXPECT_EQ(MdlParseLooseNumber("Judge3"), 3);
    // Digits are joined across letters up to the blank: 1 and 2 make 12, and the 3 is left out.
    EXPECT_EQ(MdlParseLooseNumber("a1b2 3"), 12);
    EXPECT_EQ(MdlParseLooseNumber("-5"), -5);
    EXPECT_EQ(MdlParseLooseNumber("Name"), 0);
    int used = 0;
    EXPECT_EQ(MdlParseInt("-42x", &used), -42);
    // The count covers the sign and both digits.
    EXPECT_EQ(used, 3);
    EXPECT_EQ(MdlHexDigitValue('7'), 7);
    EXPECT_EQ(MdlHexDigitValue('c'), 12);
    EXPECT_EQ(MdlHexDigitValue('E'), 14);
    // An empty string passes both checks, so a caller that needs at least one character has to
    // test for that itself.
    EXPECT_TRUE(MdlIsDigits(""));
    EXPECT_TRUE(MdlIsDigits("0123"));
    EXPECT_FALSE(MdlIsDigits("12a"));
    EXPECT_TRUE(MdlIsAlnum(""));
    EXPECT_TRUE(MdlIsAlnum("Ab9"));
    EXPECT_FALSE(MdlIsAlnum("A_b"));

    // The row with the null name ends the table and holds the fallback: "two" differs in case from
    // "Two" and gives 77.
    static const MdlEnumRow table[] = {{"One", 1}, {"Two", 2}, {nullptr, 77}};
    EXPECT_EQ(MdlEnumLookup(table, "Two"), 2);
    EXPECT_EQ(MdlEnumLookup(table, "two"), 77);
}

TEST(ModelRead, QuotedStrings)
{
    MdlCompileState *cs = MdlNewCompileState();
    ASSERT_TRUE(cs);
    struct Case {
        const char *value;
        const char *decoded; // null: no string
        uint8_t stop;
    };
    // Angle brackets hold hex bytes and a percent sign makes the next character literal, so
    // <1B>E%<x gives escape, E, < and x. The two digits of a byte must be adjacent: <1 B> yields
    // nothing, and the lone 4 in <41 42 4> is dropped. Line ends inside the quotes vanish. A
    // string that decodes to nothing counts as no string and gives null.
    const Case cases[] = {
        {"x \"<1B>E%<x\" y", "\x1b" "E<x", ' '},
        {"\"<1 B>\"", nullptr, 0},
        {"\"a%\"b\"", "a\"b", 0},
        {"\"a%%b\"}", "a%b", '}'},
        {"\"li\r\nne\"", "line", 0},
        {"\"\"", nullptr, 0},
        {"no quote", nullptr, 0},
        {"\"<41 42 4>\"", "AB", 0},
        {"\"ab<00>cd\"", "ab", 0},
    };
    for (const Case &c : cases) {
        std::string s = std::string(c.value) + '\0';
        MdlTokenBuffer b = Buffer(s);
        // A start value that no case expects exposes a stop byte that was never written.
        uint8_t stop = 0xEE;
        char *text = MdlCopyQuotedString(cs, &b, &stop);
        if (c.decoded) {
            ASSERT_TRUE(text) << c.value;
            EXPECT_STREQ(text, c.decoded) << c.value;
            EXPECT_EQ(stop, c.stop) << c.value;
        } else {
            EXPECT_EQ(text, nullptr) << c.value;
        }
    }
    std::string s = std::string("\"NQ48C120.dll\"") + '\0';
    MdlTokenBuffer b = Buffer(s);
    // The stop pointer may be null when the caller has no use for it.
    wchar_t *wide = MdlCopyQuotedStringWide(cs, &b, nullptr);
    ASSERT_TRUE(wide);
    EXPECT_STREQ(wide, L"NQ48C120.dll");
    MdlFreeCompileState(cs);
}

TEST(ModelRead, FileVersionProbe)
{
    std::wstring dir = ModelTempDir(L"version");
    struct Case {
        const char *text;
        const wchar_t *expected;
        int found;
    };
    // The first matching line wins, the keyword is case-sensitive, quotes stay in the result and
    // the final line end is optional.
    const Case cases[] = {
        {"*FileVersion: 8.64\n", L"8.64", 1},
        {"*FileVersion: \"8.64\"\n", L"\"8.64\"", 1},
        {"*Other: 1\n*FileVersion: 1.2\n*FileVersion: 3.4\n", L"1.2", 1},
        {"*FileVersion: 123456789012345678\n", L"12345678901234", 1},
        {"*fileversion: 9\n", L"unchanged", 0},
        {"*FileVersion: 8.64", L"8.64", 1},
    };
    for (const Case &c : cases) {
        std::wstring path = WriteTextFile(dir + L"\\v.dat", c.text);
        // Room for 14 characters and the terminator, which is why the 18-digit version comes back
        // as 12345678901234.
        wchar_t v[15];
        // The preset text shows that a probe without a result leaves the caller's buffer alone.
        wcscpy(v, L"unchanged");
        EXPECT_EQ(MdlReadFileVersion(path.c_str(), v), c.found) << c.text;
        EXPECT_STREQ(v, c.expected) << c.text;
    }
    wchar_t v[15];
    wcscpy(v, L"unchanged");
    EXPECT_EQ(MdlReadFileVersion(L"Z:\\no\\such.dat", v), 0);
    EXPECT_STREQ(v, L"unchanged");
}
