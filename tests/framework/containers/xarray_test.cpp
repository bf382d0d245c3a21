/*
 * Checks the array's growth, edits, index checks and treatment of its elements. Fill and Items
 * turn lists into arrays and back, so that a test can compare the whole contents after an edit.
 * Capacities are compared exactly, which ties these tests to the growth step of 8. Where wrong use
 * is tested, a KvAssertRecorder counts the asserts.
 */
#include <gtest/gtest.h>
#include <vector>
#include "kvtest.h"
#include "xarray.h"

namespace {

typedef XArray<int, int> IntArray;

std::vector<int> Items(const IntArray& array)
{
    std::vector<int> items;
    for (unsigned int i = 0; i < array.GetCount(); ++i)
        items.push_back(array.GetAt(i));
    return items;
}

void Fill(IntArray& array, std::initializer_list<int> items)
{
    for (int item : items)
        array.Add(item);
}

TEST(XArray, GrowsByEightAndRemoveAllFreesTheBlock)
{
    IntArray array;
    EXPECT_EQ(0u, array.GetCapacity());
    EXPECT_EQ(8u, array.GetGrowBy());
    EXPECT_EQ(0u, array.Add(10));
    EXPECT_EQ(8u, array.GetCapacity());
    // Eight more elements make nine, one above the first block of 8, so the capacity goes to 16.
    for (int i = 1; i < 9; ++i)
        array.Add(i);
    EXPECT_EQ(16u, array.GetCapacity());
    EXPECT_EQ(9u, array.GetCount());
    array.RemoveAll();
    EXPECT_EQ(0u, array.GetCapacity());
    EXPECT_EQ(nullptr, array.GetPtr(0));
}

TEST(XArray, EditTable)
{
    struct Row
    {
        const char* name;
        void (*edit)(IntArray&);
        std::vector<int> expected;
        // Every row starts with 3 elements in a block of 8, and edits that fit leave it so.
        // FreeExtra and SetCapacity set the size exactly, and appending 6 to 3 gives 9, not the
        // next multiple of 8.
        unsigned int capacity;
    } rows[] = {
        {"remove first", [](IntArray& a) { a.RemoveAt(0); }, {2, 3}, 8},
        {"remove last", [](IntArray& a) { a.RemoveAt(2); }, {1, 2}, 8},
        {"insert front", [](IntArray& a) { a.InsertAt(0, 9); }, {9, 1, 2, 3}, 8},
        {"insert end", [](IntArray& a) { a.InsertAt(3, 9); }, {1, 2, 3, 9}, 8},
        {"set", [](IntArray& a) { a.SetAt(1, 7); }, {1, 7, 3}, 8},
        {"element",
         [](IntArray& a) {
             a.ElementAt(2) = 5;
             a[0] = 4;
         },
         {4, 2, 5},
         8},
        {"free extra", [](IntArray& a) { a.FreeExtra(); }, {1, 2, 3}, 3},
        {"shrink count", [](IntArray& a) { a.SetCount(1); }, {1}, 8},
        {"capacity below count", [](IntArray& a) { a.SetCapacity(2); }, {1, 2}, 2},
        {"append",
         [](IntArray& a) {
             IntArray b;
             Fill(b, {4, 5, 6, 7, 8, 9});
             // Append returns the index of the first element it added.
             EXPECT_EQ(3u, a.Append(b));
         },
         {1, 2, 3, 4, 5, 6, 7, 8, 9},
         9},
    };
    for (const Row& row : rows)
    {
        IntArray array;
        Fill(array, {1, 2, 3});
        row.edit(array);
        EXPECT_EQ(row.expected, Items(array)) << row.name;
        EXPECT_EQ(row.capacity, array.GetCapacity()) << row.name;
    }
}

// An append whose room is not granted copies nothing.
TEST(XArray, AppendWithoutRoomCopiesNothing)
{
    // Its capacity stays 0 whatever is asked for, so Append must not rely on having got the room.
    struct Refusing : IntArray
    {
        void SetCapacity(unsigned int) override {}
    };
    Refusing array;
    IntArray other;
    Fill(other, {4, 5});
    EXPECT_EQ(0u, array.Append(other));
    // The 0 returned above is also the start index of an append to an empty array, so the count is
    // what shows that nothing was added.
    EXPECT_EQ(0u, array.GetCount());
}

TEST(XArray, InsertIntoAFullArrayGrowsByEight)
{
    IntArray array;
    for (int i = 0; i < 8; ++i)
        array.Add(i);
    // Elements 4 to 7 move up to 5 to 8 while the block grows, so the 7 ends at index 8.
    array.InsertAt(4, 99);
    EXPECT_EQ(16u, array.GetCapacity());
    EXPECT_EQ(99, array[4]);
    EXPECT_EQ(7, array[8]);
}

// GetPtr answers an index outside the array with null and no assert; the other accessors assert.
TEST(XArray, IndexChecksReportAndTouchNothing)
{
    KvAssertRecorder recorder;
    IntArray array;
    Fill(array, {1, 2, 3});
    EXPECT_EQ(nullptr, array.GetPtr(3));
    EXPECT_NE(nullptr, array.GetPtr(2));
    EXPECT_EQ(0u, recorder.AssertCount());
    // The write through the returned reference must not reach an element, as the comparison at the
    // end shows.
    array.ElementAt(3) = 42;
    EXPECT_EQ(1u, recorder.AssertCount());
    array.GetAt(5);
    array.SetAt(3, 1);
    array.RemoveAt(3);
    // Index 3, the count, would be a valid place to insert, so a larger one is used.
    array.InsertAt(5, 1);
    const IntArray& reading = array;
    reading[-1];
    // One assert from each of the five calls up to InsertAt and two from the negative index make
    // 7.
    EXPECT_EQ(7u, recorder.AssertCount());  // a negative index fails both checks
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Items(array));
}

TEST(XArray, ZeroGrowByOnAFullArrayAsserts)
{
    KvAssertRecorder recorder;
    IntArray array;
    // An empty array without a block counts as full, and with a step of 0 it cannot grow, so Add
    // gives -1.
    array.SetGrowBy(0);
    EXPECT_EQ((unsigned int)-1, array.Add(1));
    EXPECT_EQ(1u, recorder.AssertCount());
    EXPECT_EQ(0u, array.GetCount());
}

// Elements are moved as bytes and never destroyed by the array.
struct Tracked
{
    Tracked() : value(0) {}
    ~Tracked() { ++destroyed; }
    int value;
    static int destroyed;
};
int Tracked::destroyed = 0;

TEST(XArray, NeverDestroysElements)
{
    {
        XArray<Tracked, const Tracked&> array;
        Tracked t;
        Tracked::destroyed = 0;
        for (int i = 0; i < 20; ++i)
        {
            t.value = i;
            array.Add(t);
        }
        array.RemoveAt(3);
        // With element 3 removed, the 4 has moved into its place.
        EXPECT_EQ(4, array.GetPtr(3)->value);
        // Counts from here only what leaving the block destroys. An array that destroyed its 19
        // elements would bring the count to 20 with t.
        Tracked::destroyed = 0;
    }
    EXPECT_EQ(1, Tracked::destroyed);  // only the local t
}

}  // namespace
