/*
 * Checks a growable byte buffer: filling, cutting, inserting, searching and loading from streams.
 * Most tests fill it with a short text, make one change and compare all its bytes, so a wrong size
 * shows as well as wrong content. Capacity is checked apart from size, since the buffer grows to
 * exactly what is needed and keeps its block when emptied. Positions of -1 mean the end for
 * insertions.
 */
#include <gtest/gtest.h>
#include <string.h>
#include <functional>
#include <string>
#include "kvmemorystream.h"
#include "kvtest.h"
#include "kvtempfolder.h"
#include "kvtest.h"
#include "xfilestream.h"
#include "xmemoryhelper.h"

namespace {

std::string Bytes(XMemoryHelper& buffer)
{
    // Goes by the size and not by a terminator, so zero bytes count. The buffer must have held
    // something before, as GetData(0) is null until then.
    return std::string((const char*)buffer.GetData(0), buffer.GetSize());
}

void Fill(XMemoryHelper& buffer, const std::string& bytes)
{
    buffer.SetBytes(bytes.data(), (unsigned int)bytes.size());
}

TEST(XMemoryHelper, StartsEmptyAndSetBytesTakesExactRoom)
{
    XMemoryHelper buffer;
    EXPECT_EQ(nullptr, buffer.GetData(0));
    EXPECT_EQ(0u, buffer.GetSize());
    buffer.Empty();
    Fill(buffer, "Hello");
    EXPECT_EQ("Hello", Bytes(buffer));
    EXPECT_EQ(5u, buffer.GetCapacity());
    EXPECT_EQ(buffer.GetData(2), buffer.GetPtr(2));
    buffer.Empty();
    EXPECT_EQ(0u, buffer.GetSize());
    // After Empty the pointer is still valid and the first byte is zero, so the content also reads
    // as an empty C string.
    EXPECT_EQ(0, *buffer.GetData(0));
}

TEST(XMemoryHelper, EditsGiveTheExpectedBytes)
{
    struct Case
    {
        const char* name;
        std::function<void(XMemoryHelper&)> edit;
        std::string expected;
    };
    // Each edit starts from the 11 bytes "Hello world". A count that reaches past the end removes
    // the tail; with 0xFFFFFFFF the sum of position and count would wrap, 5 becoming 4, and still
    // only the tail may go. Insert takes a position, the size of the gap and the number of bytes
    // it replaces.
    const Case cases[] = {
        {"cut at position", [](XMemoryHelper& b) { b.Remove(5, 0xFFFFFFFF); }, "Hello"},
        {"cut at start", [](XMemoryHelper& b) { b.Remove(0, 0xFFFFFFFF); }, ""},
        {"remove inside", [](XMemoryHelper& b) { b.Remove(0, 6); }, "world"},
        {"remove past end cuts", [](XMemoryHelper& b) { b.Remove(8, 100); }, "Hello wo"},
        {"remove nothing", [](XMemoryHelper& b) { b.Remove(3, 0); }, "Hello world"},
        {"insert bytes inside", [](XMemoryHelper& b) { b.InsertBytes(",", 1, 5); }, "Hello, world"},
        {"insert bytes at -1 appends", [](XMemoryHelper& b) { b.InsertBytes("!\xE1", 2, -1); }, "Hello world!\xE1"},
        {"insert bytes at start", [](XMemoryHelper& b) { b.InsertBytes(">>", 2, 0); }, ">>Hello world"},
        {"insert replacing",
         [](XMemoryHelper& b) {
             // Five bytes give way to a gap of three. The gap is filled by the caller, who asks
             // for the pointer afterwards because Insert may move the block.
             b.Insert(0, 3, 5);
             memcpy(b.GetData(0), "Bye", 3);
         },
         "Bye world"},
        {"insert opens a gap",
         [](XMemoryHelper& b) {
             b.Insert(6, 2, 0);
             memcpy(b.GetData(6), "**", 2);
         },
         "Hello **world"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        XMemoryHelper buffer;
        Fill(buffer, "Hello world");
        c.edit(buffer);
        EXPECT_EQ(c.expected, Bytes(buffer));
    }
}

// A gap that would wrap the size is reported and opens nothing.
TEST(XMemoryHelper, AGapPastTheSizeRangeIsRefused)
{
    KvAssertRecorder recorder;
    XMemoryHelper buffer;
    Fill(buffer, "Hello");
    // 5 + 0xFFFFFFFD wraps to 2 in 32 bits, which would look like a small buffer with room enough.
    buffer.Insert(2, 0xFFFFFFFFu - 2, 0);
    EXPECT_EQ("Hello", Bytes(buffer));
    EXPECT_EQ(1u, recorder.AssertCount());
}

TEST(XMemoryHelper, GrowthIsExact)
{
    XMemoryHelper buffer;
    Fill(buffer, "abc");
    buffer.InsertBytes("de", 2, -1);
    EXPECT_EQ(5u, buffer.GetCapacity());
    // A smaller request never shrinks the block.
    buffer.Reserve(4);
    EXPECT_EQ(5u, buffer.GetCapacity());
    buffer.Reserve(40);
    EXPECT_EQ(40u, buffer.GetCapacity());
    EXPECT_EQ("abcde", Bytes(buffer));
    // The block already has 40 bytes, so nothing is discarded. At 41 a new block is needed and the
    // content may be lost, while the size stays 5; that is why the bytes are not compared again.
    buffer.ReserveDiscard(40);
    EXPECT_EQ("abcde", Bytes(buffer));
    buffer.ReserveDiscard(41);
    EXPECT_EQ(41u, buffer.GetCapacity());
    EXPECT_EQ(5u, buffer.GetSize());
}

TEST(XMemoryHelper, FindsBytesAndPatterns)
{
    XMemoryHelper buffer;
    // The length of 14 takes in the literal's terminating zero, so the text fills 0 to 12. "abc"
    // then fails on a real byte of the buffer, not at its end.
    Fill(buffer, std::string("<a href=\x9A\xE1>ab", 14));
    struct Case
    {
        const char* pattern;
        unsigned int start;
        int expected;
    };
    const Case cases[] = {
        {"<", 0, 0},
        {"a", 1, 1},
        {"a", 2, 11},
        {"\x9A", 0, 8},
        {"\xE1>", 0, 9},
        {"ab", 0, 11},
        {"abc", 0, -1},
        {"b", 14, -1},
        {"z", 0, -1},
        {"href", 3, 3},
        {"href", 4, -1},
        {"<a href=\x9A\xE1>ab", 0, 0},
        {"<a href=\x9A\xE1>abc", 0, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.pattern << " from " << c.start);
        unsigned int length = (unsigned int)strlen(c.pattern);
        EXPECT_EQ(c.expected, buffer.FindBytes(c.pattern, length, c.start));
        if (length == 1)
        {
            // The cast keeps bytes such as 0x9A from turning negative. Both searches must agree on
            // single bytes.
            EXPECT_EQ(c.expected, buffer.FindByte((unsigned char)c.pattern[0], c.start));
        }
    }
    EXPECT_FALSE(buffer.IsAtEnd(13));
    // The end is the position equal to the size, 14; past the end begins at 15.
    EXPECT_TRUE(buffer.IsAtEnd(14));
    EXPECT_FALSE(buffer.IsPastEnd(14));
    EXPECT_TRUE(buffer.IsPastEnd(15));
}

// Streams that claim more than they deliver leave only what was really read.
TEST(XMemoryHelper, StreamsKeepOnlyTheBytesRead)
{
    struct Case
    {
        const char* name;
        std::string held;
        unsigned int claimed;
        int position;  // -2: LoadStream, otherwise InsertStream at it
        std::string expected;
    };
    const Case cases[] = {
        {"load whole", "stream", 6, -2, "stream"},
        {"load empty", "", 0, -2, ""},
        {"load short", "shor", 10, -2, "shor"},
        {"insert at end", "XY", 2, -1, "Hello worldXY"},
        {"insert inside", "XY", 2, 5, "HelloXY world"},
        {"insert short inside", "XY", 9, 5, "HelloXY world"},
        {"insert short at end", "", 4, -1, "Hello world"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KvMemoryStream stream(c.held);
        // The claimed size decides how much room is made. With 9 claimed and 2 delivered at
        // position 5, the seven unused bytes must be closed up again so that " world" follows
        // "XY".
        stream.ClaimSize(c.claimed);
        XMemoryHelper buffer;
        Fill(buffer, "Hello world");
        if (c.position == -2)
            buffer.LoadStream(&stream);
        else
            buffer.InsertStream(&stream, c.position);
        EXPECT_EQ(c.expected, Bytes(buffer));
    }
}

// A file stream reports its whole size but reads from its current position.
TEST(XMemoryHelper, LoadStreamFromTheMiddleOfAFile)
{
    KvTempFolder folder;
    folder.Write("page.def", "0123456789");
    XFileStream file;
    ASSERT_EQ(0u, file.Open(folder.Path("page.def").c_str(), 1, 0));
    // The size is still 10 but only 7 bytes are left to read, so trusting the size would add three
    // bytes that were never read.
    file.Seek(3, 0);
    XMemoryHelper buffer;
    buffer.LoadStream(&file);
    EXPECT_EQ("3456789", Bytes(buffer));
    file.Seek(8, 0);
    buffer.InsertStream(&file, 0);
    // The bytes "89" go in front of the seven already there.
    EXPECT_EQ("893456789", Bytes(buffer));
}

TEST(XMemoryHelper, PositionsPastTheEndAreRefused)
{
    KvAssertRecorder recorder;
    XMemoryHelper buffer;
    Fill(buffer, "abc");
    buffer.Remove(4, 1);
    buffer.InsertBytes("x", 1, 9);
    EXPECT_EQ(2u, recorder.AssertCount());
    // The removal at 4 changes nothing, but the insertion at 9 is reported and still lands at the
    // end.
    EXPECT_EQ("abcx", Bytes(buffer));
}

}  // namespace
