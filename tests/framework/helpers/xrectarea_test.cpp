/*
 * Edits an XRectArea, an ordered list of rectangles, and reads it back through GetCount and GetAt.
 * Tests with fixed input compare the whole list, so the order of the strips a cut leaves matters
 * as much as their size. The random test compares covered grid cells instead, since different
 * lists can cover the same cells. Right and bottom edges are exclusive throughout.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <ostream>
#include <random>
#include <vector>
#include "kvtest.h"
#include "xrectarea.h"

namespace {

RECT R(LONG left, LONG top, LONG right, LONG bottom)
{
    RECT r = {left, top, right, bottom};
    return r;
}

std::vector<XRect> Rects(const XRectArea& area)
{
    std::vector<XRect> rects;
    for (unsigned int i = 0; i < area.GetCount(); ++i)
        rects.push_back(XRect(*area.GetAt(i)));
    return rects;
}

std::vector<XRect> List(std::initializer_list<RECT> rects)
{
    std::vector<XRect> list;
    for (const RECT& r : rects)
        list.push_back(XRect(r));
    return list;
}

// Which cells of a small grid the area covers, counting overlaps.
const int kGrid = 48;
// Counts instead of flagging, so two overlapping rectangles leave a 2, which no expected 0 or 1
// can equal. Coordinates index the vector without a range check and must stay within 0 to kGrid; x
// = 3, y = 2 is cell 2 * 48 + 3 = 99.
std::vector<int> Cover(const XRectArea& area)
{
    std::vector<int> cells(kGrid * kGrid, 0);
    for (const XRect& r : Rects(area))
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                ++cells[y * kGrid + x];
    return cells;
}

void Mark(std::vector<int>& cells, const RECT& r, int value)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            cells[y * kGrid + x] = value;
}

}  // namespace

// The overlap is (5,5) to (10,10). The rest of the old rectangle becomes a right strip down to its
// bottom edge and a bottom strip only as wide as the overlap; the new rectangle goes last.
TEST(XRectAreaTest, IncludeSplitsWhatTheNewRectangleOverlaps)
{
    XRectArea area;
    area.Add(R(5, 5, 20, 20));
    area.Include(R(0, 0, 10, 10));
    EXPECT_EQ(List({R(10, 5, 20, 20), R(5, 10, 10, 20), R(0, 0, 10, 10)}), Rects(area));
}

// Strips come as left, top, right, bottom. When (5,5,15,15) is taken, the left strip keeps the
// full height, the top one runs on to the right edge, the right one runs down to the bottom edge,
// and the bottom one fills the gap from x = 5 to 15.
TEST(XRectAreaTest, SubtractLeavesUpToFourStripsInOrder)
{
    struct Case
    {
        RECT subtracted;
        std::vector<XRect> left;
    } cases[] = {
        {R(30, 30, 40, 40), List({R(0, 0, 20, 20)})},  // apart: stays whole
        {R(20, 0, 30, 20), List({R(0, 0, 20, 20)})},   // touching edges do not overlap
        {R(5, 5, 15, 15), List({R(0, 0, 5, 20), R(5, 0, 20, 5), R(15, 5, 20, 20), R(5, 15, 15, 20)})},
        {R(-5, -5, 25, 25), List({})},                 // covered
        {R(10, -5, 25, 25), List({R(0, 0, 10, 20)})},  // right half
        {R(-5, 10, 25, 25), List({R(0, 0, 20, 10)})},  // bottom half
        {R(5, 5, 5, 15), List({R(0, 0, 20, 20)})},     // empty: nothing to take
    };
    for (const Case& c : cases)
    {
        XRectArea area;
        area.Add(R(0, 0, 20, 20));
        area.Subtract(c.subtracted);
        EXPECT_EQ(c.left, Rects(area)) << XRect(c.subtracted).left << "," << XRect(c.subtracted).top;
    }
}

TEST(XRectAreaTest, IncludeInsideOrEqualAndEmpty)
{
    XRectArea area;
    area.Add(R(0, 0, 20, 20));
    area.Include(R(2, 2, 10, 10));  // strictly inside: nothing changes
    area.Include(R(4, 4, 4, 9));    // empty: nothing is added
    EXPECT_EQ(List({R(0, 0, 20, 20)}), Rects(area));
    area.Include(R(0, 0, 20, 20));  // equal: replaces it
    EXPECT_EQ(List({R(0, 0, 20, 20)}), Rects(area));
    area.Include(R(10, 10, 20, 20));  // touching the right and bottom edges: split, then added
    EXPECT_EQ(List({R(0, 0, 10, 20), R(10, 0, 20, 10), R(10, 10, 20, 20)}), Rects(area));
}

TEST(XRectAreaTest, RandomIncludesAndSubtractsStayDisjointAndCoverTheSameCells)
{
    std::mt19937 random(20070301);
    // kGrid itself can be drawn, so edges reach 48 as exclusive bounds while cells stop at 47. Two
    // equal draws give an empty rectangle, which must change nothing.
    std::uniform_int_distribution<int> coordinate(0, kGrid);
    for (int round = 0; round < 30; ++round)
    {
        XRectArea area;
        std::vector<int> expected(kGrid * kGrid, 0);
        for (int step = 0; step < 25; ++step)
        {
            int x1 = coordinate(random), x2 = coordinate(random), y1 = coordinate(random), y2 = coordinate(random);
            RECT r = R(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
            bool include = random() % 3 != 0;
            if (include)
                area.Include(r);
            else
                area.Subtract(r);
            Mark(expected, r, include ? 1 : 0);
            // Equality with cells of 0 and 1 proves the coverage and the absence of overlaps at
            // once.
            ASSERT_EQ(expected, Cover(area)) << "round " << round << " step " << step;
        }
        // An empty rectangle covers no cell and would escape the comparison above.
        for (const XRect& r : Rects(area))
            EXPECT_FALSE(r.IsEmpty());
    }
}

TEST(XRectAreaTest, AreasCombineRectangleByRectangle)
{
    XRectArea a, b;
    a.Add(R(0, 0, 10, 10));
    b.Add(R(5, 0, 15, 10));
    b.Add(R(0, 20, 5, 25));
    XRectArea added;
    added.AddArea(a);
    added.AddArea(b);
    EXPECT_EQ(List({R(0, 0, 10, 10), R(5, 0, 15, 10), R(0, 20, 5, 25)}), Rects(added));
    XRectArea included;
    included.IncludeArea(a);
    included.IncludeArea(b);
    // The first rectangle of b cuts a down to x below 5, whereas AddArea above kept the overlap
    // from 5 to 10.
    EXPECT_EQ(List({R(0, 0, 5, 10), R(5, 0, 15, 10), R(0, 20, 5, 25)}), Rects(included));
    included.SubtractArea(a);
    EXPECT_EQ(List({R(10, 0, 15, 10), R(0, 20, 5, 25)}), Rects(included));
}

TEST(XRectAreaTest, BoundsSortAndEditing)
{
    XRectArea area;
    XRect bounds(1, 2, 3, 4);
    EXPECT_EQ(XRect(0, 0, 0, 0), area.GetBounds(bounds));
    area.Add(R(10, 30, 20, 40));
    area.Add(R(0, 10, 5, 12));
    area.Add(R(50, 30, 60, 35));
    area.Add(R(7, 10, 9, 11));
    EXPECT_EQ(XRect(0, 10, 60, 30), area.GetBounds(bounds));
    area.SortByTop();
    // Rectangles with the same top are expected in the order they were added.
    EXPECT_EQ(List({R(0, 10, 5, 12), R(7, 10, 9, 11), R(10, 30, 20, 40), R(50, 30, 60, 35)}), Rects(area));
    area.RemoveAt(1);
    area.InsertAt(0, R(1, 1, 2, 2));
    EXPECT_EQ(List({R(1, 1, 2, 2), R(0, 10, 5, 12), R(10, 30, 20, 40), R(50, 30, 60, 35)}), Rects(area));
    area.RemoveAll();
    EXPECT_EQ(0u, area.GetCount());
}
