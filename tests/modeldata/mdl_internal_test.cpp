// The DLL's own containers and the PJL scanner, compiled into the test from their sources.
#include "pat_pjl.h"
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

TEST(MdlBuffer, WriteInsertReadDelete)
{
    GrowBuffer *b = PatNewBuffer(4, 1);
    ASSERT_TRUE(b);
    ASSERT_TRUE(PatBufferWrite(b, "abc", 3));
    // Mode 1 counts from the start of the buffer, and mode 3, used further down, from its end.
    PatBufferSeek(b, 0, 1);
    ASSERT_TRUE(PatBufferInsert(b, "XY", 2));
    EXPECT_EQ(PatBufferLength(b), 5u);
    // An insert leaves the cursor behind the new bytes: 0 + 2.
    EXPECT_EQ(b->cursor, 2u);
    EXPECT_EQ(std::string((char *)b->data, 5), "XYabc");
    // Five bytes do not fit one step of 4, so the block holds two steps.
    EXPECT_EQ(GlobalSize((HGLOBAL)b->data), 8u); // grown by whole steps
    PatBufferSeek(b, 1, 1);
    // Deleting 2 bytes at cursor 1 takes "Ya" out of "XYabc".
    ASSERT_TRUE(PatBufferDelete(b, 2));
    EXPECT_EQ(std::string((char *)b->data, 3), "Xbc");
    // Only two bytes follow the cursor, so a request for three is refused as a whole and "bc" is
    // still there to be read below.
    EXPECT_FALSE(PatBufferDelete(b, 3));
    PatBufferSeek(b, -2, 3);
    // Two back from the end of three bytes: 3 - 2 = 1.
    EXPECT_EQ(b->cursor, 1u);
    uint8_t *p = PatBufferRead(b, 2);
    ASSERT_TRUE(p);
    EXPECT_EQ(std::string((char *)p, 2), "bc");
    EXPECT_EQ(PatBufferRead(b, 1), nullptr);
    EXPECT_EQ(b->cursor, 3u);
    PatBufferSeek(b, 5, 9); // unknown mode: unchanged
    EXPECT_EQ(b->cursor, 3u);
    EXPECT_TRUE(PatBufferWrite(b, "", 0));
    // Detaching hands the block to the caller, who frees it with GlobalFree. The emptied buffer
    // object still needs PatFreeBuffer.
    uint8_t *data = PatBufferDetach(b);
    EXPECT_EQ(PatBufferLength(b), 0u);
    GlobalFree(data);
    PatFreeBuffer(b);

    // Reading 48 bytes 40 bytes before the end leaves the cursor.
    GrowBuffer *c = PatNewBuffer(960, 1);
    uint8_t zero[100] = {};
    PatBufferWrite(c, zero, 100);
    PatBufferSeek(c, 60, 1);
    // 60 + 48 = 108 passes the 100 bytes written. The 960 of the growth step do not count as
    // readable data.
    EXPECT_EQ(PatBufferRead(c, 48), nullptr);
    EXPECT_EQ(c->cursor, 60u);
    PatFreeBuffer(c);
}

TEST(MdlBuffer, ElementArrayAndIterator)
{
    ElementArray *a = PatNewElementArray(4, 2, 1);
    ASSERT_TRUE(a);
    for (int32_t v : {10, 20, 30})
        ASSERT_TRUE(PatArrayAppend(a, &v));
    int32_t first = 5, last = 40;
    // Positions start at 1. Inserting at 1 puts the value in front, and inserting at count + 1,
    // here 5, appends it.
    ASSERT_TRUE(PatArrayInsert(a, &first, 1));
    ASSERT_TRUE(PatArrayInsert(a, &last, PatArrayCount(a) + 1));
    ElementIterator it;
    PatIterBegin(a, &it);
    std::vector<int32_t> seen;
    int32_t v;
    while (PatIterNextCopy(&it, &v))
        seen.push_back(v);
    EXPECT_EQ(seen, (std::vector<int32_t>{5, 10, 20, 30, 40}));
    // With five elements, 0 and 6 are the nearest positions outside the valid range.
    EXPECT_EQ(PatArrayAt(a, 6), nullptr);
    EXPECT_EQ(PatArrayAt(a, 0), nullptr);
    EXPECT_TRUE(PatArrayCopyAt(a, 3, &v));
    EXPECT_EQ(v, 20);
    PatFreeElementArray(a);
}

TEST(MdlBuffer, ListsNodesAndNameTables)
{
    ListNode *head = NULL;
    uint32_t count = 0;
    ListNode *a = PatListFindOrAdd(&head, 24, 3, &count);
    ListNode *b = PatListFindOrAdd(&head, 24, 4, &count);
    // A second request for id 3 returns the existing node and leaves the count at 2. New nodes go
    // to the end, so head stays the first one added.
    EXPECT_EQ(PatListFindOrAdd(&head, 24, 3, &count), a);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(head, a);
    EXPECT_EQ(a->next, b);
    EXPECT_EQ(b->size, 24u);
    EXPECT_EQ(PatListFind(head, 9), nullptr);
    PatFreeList(head);

    // The entry with the null name ends the table, and its id is the answer for names not found:
    // 255 here, 0 in the table below. A null name gives 0xFFFFFFFF instead.
    static const NameIdEntry onlyEnd[] = {{NULL, 255}};
    static const NameIdEntry table[] = {{"A", 1}, {"B", 2}, {NULL, 0}};
    EXPECT_EQ(PatLookupNameId("anything", onlyEnd), 255);
    EXPECT_EQ(PatLookupNameId("B", table), 2);
    EXPECT_EQ(PatLookupNameId("b", table), 0);
    EXPECT_EQ(PatLookupNameId(NULL, table), 0xFFFFFFFF);

    QueryNode *root = PatNodeNew(NULL, 2, NULL, 0);
    QueryNode *other = PatNodeNew(NULL, 2, NULL, 0);
    QueryNode *child = PatNodeNew(root, 1000, "12345", 5);
    ASSERT_TRUE(root && other && child);
    EXPECT_EQ(PatNodeChild(root), child);
    EXPECT_FALSE(PatNodeAppend(other, child)); // already hangs under root
    EXPECT_EQ(PatNodeChild(other), nullptr);
    // The child holds five bytes. Mode 0 refuses a size of 4 and takes 5, mode 1 takes the larger
    // 6, and mode 2 takes the smaller 4.
    EXPECT_EQ(PatNodeData(child, 4, 0), nullptr);
    EXPECT_NE(PatNodeData(child, 5, 0), nullptr);
    EXPECT_NE(PatNodeData(child, 6, 1), nullptr);
    EXPECT_NE(PatNodeData(child, 4, 2), nullptr);
    // The node's five bytes carry no NUL, so the zeroed array makes sure that the copy can be read
    // as a string.
    char out[8] = {};
    EXPECT_TRUE(PatNodeCopyData(child, out, 8, 1));
    EXPECT_EQ(std::string(out), "12345");
    EXPECT_EQ(PatNodeNew(NULL, 1, NULL, 3), nullptr);
    // GlobalFree releases one block and does not follow the tree, so each node is freed
    // separately.
    GlobalFree(child);
    GlobalFree(root);
    GlobalFree(other);
}

using Tokens = std::vector<std::pair<int, std::string>>;

// Every token of a text until the end, with the result of the step that ended it.
static Tokens Scan(const char *text, DWORD *lastResult = NULL, size_t size = PJL_TOKEN_SIZE)
{
    Tokens t;
    PjlLexer lx;
    PatLexInit(&lx, text);
    // The array has to hold the largest size a caller passes, so size must not exceed
    // PJL_ECHO_TOKEN_SIZE.
    char buffer[PJL_ECHO_TOKEN_SIZE];
    // A scanner that stops advancing would loop forever here. The limit of 1000 steps turns that
    // into a test failure.
    for (int guard = 0; guard < 1000; guard++) {
        int kind;
        DWORD rc = PatLexNextToken(&lx, buffer, size, &kind);
        if (lastResult)
            *lastResult = rc;
        // The step that ends the text or fails adds no token, so the list holds only what came
        // before it.
        if (kind == PJL_END || rc)
            return t;
        t.push_back({kind, buffer});
    }
    ADD_FAILURE() << "scanner did not finish";
    return t;
}

TEST(MdlScanner, ConfigurationExample)
{
    DWORD rc;
    Tokens t = Scan("@PJL INFO CONFIG\r\nIN TRAYS [1 ENUMERATED]\r\n\tINTRAY1\r\n\f", &rc);
    EXPECT_EQ(rc, 0u);
    // The line end "\r\n" arrives as one "\n" token, and "IN TRAYS" stays one token despite its
    // space.
    Tokens expected = {{1, "@PJL"}, {2, "INFO"}, {4, "CONFIG"}, {3, "\n"}, {8, "IN TRAYS"},
                       {10, "1"}, {11, "ENUMERATED"}, {3, "\n"}, {15, "\t"}, {12, "INTRAY1"},
                       {3, "\n"}, {14, "\f"}};
    EXPECT_EQ(t, expected);
}

TEST(MdlScanner, Cases)
{
    struct Case { const char *text; Tokens tokens; DWORD result; };
    // Result 13 is ERROR_INVALID_DATA. A text cut off inside "MEMO" ends with it, while one that
    // stops after a complete line ends with 0. In "A B=1 2" the stray "2" still comes out as a
    // token of kind 3, and the next step fails.
    const Case cases[] = {
        {"no prefix here", {}, 0},
        {"@PJL\r\n", {{1, "@PJL"}, {3, "\n"}}, 0},
        {"@PJL USTATUS DEVICE:ON\r\n", {{1, "@PJL"}, {2, "USTATUS"}, {5, "DEVICE"}, {6, "ON"}, {3, "\n"}}, 0},
        {"@PJL INFO X\r\nMEMORY=123\r\n\f",
         {{1, "@PJL"}, {2, "INFO"}, {4, "X"}, {3, "\n"}, {8, "MEMORY"}, {9, "123"}, {3, "\n"}, {14, "\f"}}, 0},
        {"@PJL INFO X\r\nA B=1 2\r\n",
         {{1, "@PJL"}, {2, "INFO"}, {4, "X"}, {3, "\n"}, {8, "A B"}, {9, "1"}, {3, "2"}}, 13},
        {"@PJL INFO X\r\nK=\"a b\"\r\n\f",
         {{1, "@PJL"}, {2, "INFO"}, {4, "X"}, {3, "\n"}, {8, "K"}, {9, "a b"}, {3, "\n"}, {14, "\f"}}, 0},
        {"@PJL INFO X\r\nMEMO", {{1, "@PJL"}, {2, "INFO"}, {4, "X"}, {3, "\n"}}, 13},
        {"@PJL SET A=B\r\n@PJL", {{1, "@PJL"}, {2, "SET"}, {4, "A"}, {7, "B"}, {3, "\n"}, {1, "@PJL"}}, 13},
        // A stray ':' inside brackets cannot be read past: an error, not an endless loop.
        {"@PJL INFO X\r\nK [1 A:B]\r\n", {{1, "@PJL"}, {2, "INFO"}, {4, "X"}, {3, "\n"}, {8, "K"}, {10, "1"}, {11, "A"}}, 13},
    };
    for (const Case &c : cases) {
        // 99 is no expected result, so a scan that never stored one would show up.
        DWORD rc = 99;
        Tokens t = Scan(c.text, &rc);
        EXPECT_EQ(t, c.tokens) << c.text;
        EXPECT_EQ(rc, c.result) << c.text;
    }
}

TEST(MdlScanner, LongTokensAreCut)
{
    std::string word(40, 'W');
    std::string text = "@PJL INFO " + word + "\r\n\f";
    Tokens t = Scan(text.c_str());
    ASSERT_GE(t.size(), 4u);
    EXPECT_EQ(t[2], (std::pair<int, std::string>(4, std::string(32, 'W'))));
    // A line end directly after the cut word shows that the other 8 of the 40 letters were
    // consumed and did not become a second token.
    EXPECT_EQ(t[3].first, 3);
}
