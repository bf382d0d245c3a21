/*
 * Checks the counted buffer behind XString: a header with reference count, capacity and length,
 * followed directly by the text. Default-constructed strings share one static buffer whose count
 * of -1 marks it as outside the counting, and the first append that adds text gives the string a
 * buffer of its own. Most tests compare the whole header, so a change in how buffers grow or are
 * counted shows up here.
 */
#include <gtest/gtest.h>
#include <string>
#include <type_traits>
#include "kvtest.h"
#include "xstring.h"

namespace {

static_assert(!std::is_copy_constructible<XString>::value, "a copy would free the buffer twice");
static_assert(!std::is_copy_assignable<XString>::value, "an assignment would free the buffer twice");

struct Header
{
    // Capacity and length both include the terminator, so "abc" gives 4 and an empty string 1.
    long count;
    unsigned int capacity;
    unsigned int length;
};

void ExpectHeader(const Header& expected, const XString::sHeader* header)
{
    EXPECT_EQ(expected.count, header->m_refCount);
    EXPECT_EQ(expected.capacity, header->m_capacity);
    EXPECT_EQ(expected.length, header->m_length);
}

// Every default-constructed string points at the one shared buffer.
const XString::sHeader* EmptyHeader()
{
    // The temporary string is gone when the caller uses the pointer; this works because the shared
    // buffer outlives every string.
    return XString().GetHeader();
}

TEST(XString, HeadersOfEmptyAndBuiltStrings)
{
    XString empty;
    XString other;
    XString abc("abc");
    EXPECT_STREQ("", empty.GetText());
    EXPECT_EQ(EmptyHeader(), empty.GetHeader());
    EXPECT_EQ(empty.GetHeader(), other.GetHeader());
    ExpectHeader({-1, 1, 1}, empty.GetHeader());
    EXPECT_STREQ("abc", abc.GetText());
    ExpectHeader({1, 4, 4}, abc.GetHeader());
    // The three header fields take 4 bytes each, so the text starts at byte 12.
    EXPECT_EQ((const char*)abc.GetHeader() + 12, abc.GetText());
}

TEST(XString, SharedEmptyBufferIsNeverCountedOrFreed)
{
    // Taken before the inner block, so that once the strings in it are destroyed, whatever they
    // allocated and did not free is reported.
    unsigned long long checkpoint = XGetAllocationSerial();
    {
        XString a;
        XString b;
        XString c("");
        XString d("text");
        d.Append("more");
        XString e;
        e.Append("own");
        EXPECT_NE(EmptyHeader(), e.GetHeader());
    }
    ExpectHeader({-1, 1, 1}, EmptyHeader());
    EXPECT_STREQ("", (const char*)(EmptyHeader() + 1));
    EXPECT_EQ("", KvLeaksSince(checkpoint));
}

TEST(XString, AppendGrowsExactly)
{
    struct Case
    {
        const char* start;  // null: default-constructed
        const char* appended;
        const char* expected;
        Header header;
        bool sameBuffer;
    };
    // A new buffer is exactly as large as needed: 3 + 2 + 1 = 6 for "abcde". Appending nothing
    // keeps the old buffer, even the shared one.
    const Case cases[] = {
        {"abc", "de", "abcde", {1, 6, 6}, false},
        {nullptr, "xy", "xy", {1, 3, 3}, false},
        {"abc", "", "abc", {1, 4, 4}, true},
        {nullptr, "", "", {-1, 1, 1}, true},
        {"a\xE1", "\x9A\xFF", "a\xE1\x9A\xFF", {1, 5, 5}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        XString text = c.start ? XString(c.start) : XString();
        // Kept just to compare addresses; after the append this buffer may no longer exist.
        const XString::sHeader* before = text.GetHeader();
        text.Append(c.appended);
        EXPECT_STREQ(c.expected, text.GetText());
        ExpectHeader(c.header, text.GetHeader());
        EXPECT_EQ(c.sameBuffer, before == text.GetHeader());
    }
    ExpectHeader({-1, 1, 1}, EmptyHeader());
}

TEST(XString, RepeatedAppendKeepsEveryPiece)
{
    XString text("<");
    std::string expected = "<";
    for (int i = 0; i < 50; ++i)
    {
        // Lengths run from 0 to 6, so every seventh append is empty. The 50 pieces add 147
        // characters, which with "<" and the terminator makes 149.
        std::string piece(i % 7, (char)('a' + i % 26));
        text.Append(piece.c_str());
        expected += piece;
    }
    EXPECT_EQ(expected, text.GetText());
    ExpectHeader({1, (unsigned int)expected.size() + 1, (unsigned int)expected.size() + 1}, text.GetHeader());
}

TEST(XString, FindSearchesUpToTheTerminator)
{
    // The literal is split because "b" would otherwise be read as another hex digit of \x9A.
    XString text("a\xE1\x9A"
                 "b\xE1");
    struct Case
    {
        char character;
        unsigned int start;
        int expected;
    };
    // The terminator at index 5 can be found like a character, but a start beyond it gives -1, as
    // for a missing character.
    const Case cases[] = {
        {'a', 0, 0},  {'\xE1', 0, 1}, {'\xE1', 2, 4}, {'\x9A', 0, 2}, {'b', 4, -1},
        {'\0', 0, 5}, {'\0', 5, 5},   {'\0', 6, -1},  {'a', 7, -1},   {'\x80', 0, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (int)(unsigned char)c.character << " from " << c.start);
        EXPECT_EQ(c.expected, text.Find(c.character, c.start));
    }
    XString abc("abc");
    EXPECT_EQ(3, abc.Find('\0', 0));
    EXPECT_EQ(-1, abc.Find('c', 5));
}

TEST(XString, TraceWritesTheTextAndALineEnd)
{
    XString text("Odkaz \xE8\xED");
    KvTraceCapture trace;
    text.Trace();
    EXPECT_EQ("Odkaz \xE8\xED\r\n", trace.Text());
}

TEST(XString, ReleasingAMissingOrDeadBufferIsAnAssertion)
{
    KvAssertRecorder recorder;
    XString text;
    // This header is a local variable with a count of 0, so the release must stop at the
    // assertion, before it lowers the count or frees anything.
    XString::sHeader dead = {0, 1, 1};
    text.ReleaseBuffer(nullptr);
    text.ReleaseBuffer(&dead);
    EXPECT_EQ(2u, recorder.AssertCount());
    EXPECT_EQ(0, dead.m_refCount);
    EXPECT_EQ("xstring.cpp", recorder.Asserts()[0].file);
}

}  // namespace
