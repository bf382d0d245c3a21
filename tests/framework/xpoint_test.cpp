/*
 * Checks how points and sizes combine, convert into each other and pack into a DWORD with x in the
 * low 16 bits and y in the high 16. Result types are checked at compile time and values at run
 * time. Packing is tried at the limits of a signed 16-bit half, where it must stay silent, and one
 * step past them, where it must assert.
 */
#include <gtest/gtest.h>
#include <string>
#include <type_traits>
#include "kvtest.h"
#include "xsize.h"

namespace {

TEST(XPoint, ArithmeticOfPointsAndSizes)
{
    XPoint p(10, 20), q(3, 5);
    XSize s(2, -4);
    static_assert(std::is_same<decltype(p - q), XSize>::value, "point - point is a size");
    static_assert(std::is_same<decltype(p + s), XPoint>::value, "point + size is a point");
    static_assert(std::is_same<decltype(p - s), XPoint>::value, "point - size is a point");
    static_assert(std::is_same<decltype(s + s), XPoint>::value, "size + size is a point");
    EXPECT_EQ(XSize(7, 15), p - q);
    POINT plain = {1, 1};
    EXPECT_EQ(XSize(9, 19), p - plain);
    EXPECT_EQ(XPoint(12, 16), p + s);
    EXPECT_EQ(XPoint(12, 16), s + p);
    EXPECT_EQ(XPoint(13, 25), p + q);
    EXPECT_EQ(XPoint(8, 24), p - s);
    EXPECT_EQ(XPoint(4, -8), s + s);
    EXPECT_EQ(XPoint(-10, -20), -p);
    XPoint r = p;
    r -= q;
    EXPECT_EQ(XPoint(7, 15), r);
    r -= s;
    EXPECT_EQ(XPoint(5, 19), r);
    EXPECT_TRUE(XSize(1, 2) != XSize(1, 3));
    EXPECT_FALSE(XSize(1, 2) != XSize(1, 2));
    SIZE fromPoint = XPoint(6, 7);
    POINT fromSize = XSize(8, 9);
    EXPECT_EQ(6, fromPoint.cx);
    EXPECT_EQ(9, fromSize.y);
}

struct PackCase
{
    int x, y;
    DWORD packed;
};

// Halves are two's complement: -5 gives FFFB in the low half and 7 gives 0007 in the high one,
// hence 0x0007FFFB.
const PackCase kPackCases[] = {
    {-1, 1, 0x0001FFFF}, {0, 0, 0}, {-5, 7, 0x0007FFFB}, {32767, -32768, 0x80007FFF}, {-32768, 32767, 0x7FFF8000},
};

TEST(XPoint, PacksSignedHalvesBothWays)
{
    KvAssertRecorder recorder;
    for (const PackCase& c : kPackCases)
    {
        SCOPED_TRACE(c.packed);
        EXPECT_EQ(c.packed, (DWORD)XPoint(c.x, c.y));
        EXPECT_EQ(c.packed, (DWORD)XSize(c.x, c.y));
        EXPECT_EQ(XPoint(c.x, c.y), XPoint(c.packed));
        EXPECT_EQ(XSize(c.x, c.y), XSize(c.packed));
    }
    EXPECT_EQ(0u, recorder.AssertCount());
}

TEST(XPoint, PackingChecksTheRangeFirst)
{
    const struct
    {
        int x, y;
    } outside[] = {{32768, 0}, {0, 32768}, {-32769, 0}, {0, -32769}};
    for (const auto& c : outside)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // A fresh recorder for each pair starts again from zero, so the two asserts are the
        // point's at index 0 and the size's at index 1.
        KvAssertRecorder recorder;
        (void)(DWORD)XPoint(c.x, c.y);
        (void)(DWORD)XSize(c.x, c.y);
        ASSERT_EQ(2u, recorder.AssertCount());
        EXPECT_EQ("xpoint.cpp", recorder.Asserts()[0].file);
        EXPECT_EQ("xsize.cpp", recorder.Asserts()[1].file);
    }
}

}  // namespace
