/*
 * Drives XStackStream as a byte stack: a write puts a block on top, and a read takes bytes off the
 * top but hands them over in the order they were written. Pop and Push wrap the two calls and
 * check that the returned count equals the one stored through the pointer.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "kvtest.h"
#include "xstackstream.h"

namespace {

std::string Pop(XStackStream& stack, unsigned int count)
{
    std::string bytes(count, '\0');
    // 99 differs from the counts expected here, so a call that leaves the variable alone is
    // noticed.
    unsigned int got = 99;
    unsigned int result = stack.Read(&bytes[0], count, &got);
    EXPECT_EQ(result, got);
    bytes.resize(got);
    return bytes;
}

unsigned int Push(XStackStream& stack, const std::string& bytes)
{
    unsigned int written = 99;
    unsigned int result = stack.Write(bytes.data(), (unsigned int)bytes.size(), &written);
    EXPECT_EQ(result, written);
    return result;
}

TEST(XStackStream, LastInFirstOutKeepingTheStoredOrder)
{
    XStackStream stack;
    EXPECT_EQ(4u, Push(stack, "ABCD"));
    EXPECT_EQ(2u, Push(stack, "ef"));
    EXPECT_EQ(6u, stack.GetSize());
    EXPECT_EQ("ef", Pop(stack, 2));
    EXPECT_EQ(4u, stack.GetSize());
    // The read crosses no block border: it takes the last two of the four bytes left, and "x" then
    // lands directly after "AB".
    EXPECT_EQ("CD", Pop(stack, 2));
    EXPECT_EQ(1u, Push(stack, "x"));
    EXPECT_EQ("ABx", Pop(stack, 3));
    EXPECT_EQ(0u, stack.GetSize());
}

TEST(XStackStream, AReadLongerThanTheStackGetsWhatIsThere)
{
    XStackStream stack;
    Push(stack, "abc");
    EXPECT_EQ("abc", Pop(stack, 10));
    EXPECT_EQ(0u, stack.GetSize());
    EXPECT_EQ("", Pop(stack, 10));
    EXPECT_EQ(0u, stack.Read(nullptr, 0, nullptr));
}

// At most 65,535 bytes are held; a write that does not fit is refused whole.
TEST(XStackStream, WritesPastTheCapacityAreRefused)
{
    struct Case
    {
        unsigned int held;
        unsigned int count;
        bool fits;
    };
    // In the row with 0xFFFFFFFF, 1 plus the count wraps to 0 in 32 bits, so a plain test of the
    // sum would let it through. A count of 0 still fits when the stack is full.
    const Case cases[] = {
        {0, 65535, true},    {65535, 1, false}, {65000, 535, true},      {65000, 536, false},
        {65500, 100, false}, {0, 65536, false}, {1, 0xFFFFFFFFu, false}, {65535, 0, true},
    };
    std::vector<unsigned char> source(65536);
    // The pattern differs from the 0x5A filler and changes from byte to byte, so shifted or
    // overwritten data shows up in the final comparison.
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = (unsigned char)(i * 7 + 3);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.held << " + " << c.count);
        KvAssertRecorder recorder;
        XStackStream stack;
        std::vector<unsigned char> bottom(c.held, 0x5A);
        if (c.held)
        {
            ASSERT_EQ(c.held, stack.Write(bottom.data(), c.held, nullptr));
        }
        unsigned int written = 99;
        unsigned int result = stack.Write(source.data(), c.count, &written);
        EXPECT_EQ(c.fits ? c.count : 0u, result);
        EXPECT_EQ(result, written);
        EXPECT_EQ(c.fits ? 0u : 1u, recorder.AssertCount());
        EXPECT_EQ(c.held + result, stack.GetSize());
        std::vector<unsigned char> back(stack.GetSize());
        stack.Read(back.data(), (unsigned int)back.size(), nullptr);
        std::vector<unsigned char> expected = bottom;
        expected.insert(expected.end(), source.begin(), source.begin() + result);
        EXPECT_TRUE(expected == back);
    }
}

TEST(XStackStream, SetTopDropsOrExposesEarlierBytes)
{
    KvAssertRecorder recorder;
    XStackStream stack;
    Push(stack, "abcdef");
    EXPECT_EQ("def", Pop(stack, 3));
    // Reading only lowers the top; the bytes stay in the buffer, so raising it from 3 back to 6
    // brings "def" back.
    stack.SetTop(6);
    EXPECT_EQ("def", Pop(stack, 3));
    stack.SetTop(1);
    EXPECT_EQ("a", Pop(stack, 5));
    EXPECT_EQ(0u, recorder.AssertCount());
    // One more than the capacity: the call asserts and the size stays 0.
    stack.SetTop(65536);
    EXPECT_EQ(1u, recorder.AssertCount());
    EXPECT_EQ(0u, stack.GetSize());
}

}  // namespace
