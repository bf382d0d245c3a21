/*
 * Checks XRect as four raw edges, where right and bottom lie just outside the area. Expected
 * values go through Edges, which passes its numbers on unsorted, so a test can also name an
 * inverted rectangle such as the one a failed intersection leaves behind. The clipping and union
 * cases share one table, and a single loop copies each start value, runs the chosen operation and
 * compares rectangle, result and offset.
 */
#include <gtest/gtest.h>
#include <ostream>
#include "xrect.h"

namespace {

// Goes through RECT because the four-number constructor of XRect takes a width and height, so
// XRect(10, 20, 40, 60) would end at 50, 80.
XRect Edges(int left, int top, int right, int bottom)
{
    RECT r = {left, top, right, bottom};
    return XRect(r);
}

}  // namespace

namespace {

TEST(XRect, ConstructorsTakeOriginAndSize)
{
    XRect r(10, 20, 30, 40);
    EXPECT_EQ(Edges(10, 20, 40, 60), r);
    EXPECT_EQ(30, r.Width());
    EXPECT_EQ(40, r.Height());
    EXPECT_EQ(XSize(30, 40), r.Size());
    EXPECT_EQ(XPoint(10, 20), r.TopLeft());
    EXPECT_EQ(Edges(3, 4, 8, 10), XRect(XPoint(3, 4), XSize(5, 6)));
    EXPECT_EQ(Edges(0, 0, 5, 6), XRect(XSize(5, 6)));
    // Right 4 lies left of left 5, so the width is -1; negative sizes count as empty, not just
    // zero.
    EXPECT_TRUE(Edges(5, 0, 4, 10).IsEmpty());
}

TEST(XRect, ContainsIncludesLeftAndTopOnly)
{
    // For x the inside range is 10 to 39 and for y 20 to 59, so the table tries the last value
    // inside and the first outside on each side.
    struct Case
    {
        int x, y;
        bool inside;
    } cases[] = {
        {10, 20, true},  {39, 59, true}, {39, 20, true},  {10, 59, true},  {40, 20, false},
        {10, 60, false}, {9, 20, false}, {10, 19, false}, {40, 60, false},
    };
    XRect r(10, 20, 30, 40);
    for (const Case& c : cases)
        EXPECT_EQ(c.inside, r.Contains(XPoint(c.x, c.y))) << c.x << ", " << c.y;
    EXPECT_FALSE(Edges(5, 5, 5, 9).Contains(XPoint(5, 5)));
    EXPECT_FALSE(Edges(8, 5, 4, 9).Contains(XPoint(6, 6)));
}

enum Operation
{
    INTERSECT,
    INTERSECT_OF,
    CLIP,
    UNION
};

// Rows that leave out the two offsets get zeros, so the offset check also holds for the operations
// that take none.
struct RectCase
{
    const char* name;
    Operation operation;
    XRect start, operand, expected;
    bool result;
    POINT offsetIn, offsetOut;
};

// Intersections work on the horizontal edges first and stop there on failure. For 0..10 against
// 20..30, left becomes 20 and right 10, while top and bottom stay untouched. A vertical failure
// comes later, so the horizontal edges are already clipped. Clipping adds the distance that left
// and top move: from -5 to 0 turns an offset of 1 into 6.
const RectCase kRectCases[] = {
    {"partial overlap", INTERSECT, Edges(0, 0, 10, 10), Edges(5, 5, 20, 20), Edges(5, 5, 10, 10), true},
    {"apart horizontally keeps top and bottom", INTERSECT, Edges(0, 0, 10, 10), Edges(20, 2, 30, 8),
     Edges(20, 0, 10, 10), false},
    {"apart vertically is clipped horizontally", INTERSECT, Edges(0, 0, 10, 10), Edges(2, 20, 8, 30),
     Edges(2, 20, 8, 10), false},
    {"touching edges do not overlap", INTERSECT, Edges(0, 0, 10, 10), Edges(10, 0, 20, 10), Edges(10, 0, 10, 10),
     false},
    {"intersection of two others", INTERSECT_OF, Edges(1, 2, 3, 4), Edges(5, 5, 20, 20), Edges(5, 5, 10, 10), true},
    {"failed intersection of two others keeps old top and bottom", INTERSECT_OF, Edges(1, 2, 3, 4),
     Edges(20, 0, 30, 10), Edges(20, 2, 10, 4), false},
    {"clip moves the offset along",
     CLIP,
     Edges(-5, -3, 10, 10),
     Edges(0, 0, 8, 8),
     Edges(0, 0, 8, 8),
     true,
     {0, 0},
     {5, 3}},
    {"clip adds to an offset", CLIP, Edges(-5, 2, 4, 12), Edges(0, 0, 8, 8), Edges(0, 2, 4, 8), true, {1, 1}, {6, 1}},
    {"clip fails horizontally before touching the vertical edges",
     CLIP,
     Edges(10, -3, 20, 10),
     Edges(0, 0, 8, 8),
     Edges(10, -3, 8, 10),
     false,
     {0, 0},
     {0, 0}},
    {"clip fails vertically", CLIP, Edges(1, -9, 5, -1), Edges(0, 0, 8, 8), Edges(1, 0, 5, -1), false, {0, 0}, {0, 9}},
    {"union with an empty rectangle pulls to its edges", UNION, Edges(5, 5, 10, 10), Edges(0, 0, 0, 0),
     Edges(0, 0, 10, 10), true},
    {"union grows to the bounding box", UNION, Edges(5, 5, 10, 10), Edges(7, -2, 30, 8), Edges(5, -2, 30, 10), true},
};

TEST(XRect, ClippingAndUnionTable)
{
    for (const RectCase& c : kRectCases)
    {
        SCOPED_TRACE(c.name);
        XRect r = c.start;
        XRect other = Edges(0, 0, 10, 10);
        POINT offset = c.offsetIn;
        // Union gives no result to store, so its rows expect this starting value.
        bool result = true;
        switch (c.operation)
        {
        case INTERSECT:
            result = r.Intersect(c.operand);
            break;
        case INTERSECT_OF:
            result = r.IntersectOf(other, c.operand);
            break;
        case CLIP:
            result = r.ClipWithOffset(c.operand, offset);
            break;
        case UNION:
            r.Union(c.operand);
            break;
        }
        EXPECT_EQ(c.expected, r);
        EXPECT_EQ(c.result, result);
        EXPECT_EQ(c.offsetOut.x, offset.x);
        EXPECT_EQ(c.offsetOut.y, offset.y);
    }
}

TEST(XRect, IntersectOfMayNameItself)
{
    XRect r = Edges(0, 0, 10, 10);
    // The target is also a source here, so its old edges must still count: left is the larger of 0
    // and 4, right the smaller of 10 and 20.
    EXPECT_TRUE(r.IntersectOf(r, Edges(4, 6, 20, 20)));
    EXPECT_EQ(Edges(4, 6, 10, 10), r);
}

TEST(XRect, MovingKeepsTheSize)
{
    XRect r(10, 20, 30, 40);
    r.MoveTo(XPoint(-5, 1));
    EXPECT_EQ(Edges(-5, 1, 25, 41), r);
    EXPECT_EQ(Edges(-3, 4, 27, 44), r.Offset(XPoint(2, 3)));
    r.SetSize(XSize(1, 2));
    // The corner is still -3, 4, which shows that Offset moved r itself and that SetSize changes
    // just right and bottom.
    EXPECT_EQ(Edges(-3, 4, -2, 6), r);
    r.SetEmpty();
    EXPECT_EQ(Edges(0, 0, 0, 0), r);
}

TEST(XRect, ConvertsToWindowsRectangles)
{
    XRect r(1, 2, 3, 4);
    RECT plain = r;
    EXPECT_EQ(1, plain.left);
    EXPECT_EQ(2, plain.top);
    EXPECT_EQ(4, plain.right);
    EXPECT_EQ(6, plain.bottom);
    // OffsetRect writes through the pointer it is given, so r must convert to a pointer to its own
    // edges, not to a copy.
    ASSERT_TRUE(OffsetRect(r, 10, 20));
    EXPECT_EQ(Edges(11, 22, 14, 26), r);
}

}  // namespace
