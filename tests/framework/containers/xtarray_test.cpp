/*
 * Checks the array's growth steps, its edits through iterators, its iterator checks and its
 * treatment of elements. Iterators are plain pointers into the block, so they hold only while the
 * block stays, and the tests take Begin() anew after each change. Capacities are compared exactly.
 */
#include <gtest/gtest.h>
#include <vector>
#include "kvtest.h"
#include "xtarray.h"

namespace {

typedef XTArray<int> IntArray;

std::vector<int> Items(const IntArray& array)
{
    return std::vector<int>(array.Begin(), array.End());
}

TEST(XTArray, GrowthSteps)
{
    IntArray array;
    EXPECT_EQ(nullptr, array.Begin());
    array.Add(1);
    EXPECT_EQ(16u, array.GetCapacity());
    for (int i = 0; i < 15; ++i)
        array.Add(i);
    int* block = array.Begin();
    EXPECT_EQ(block, array.Begin());
    // The 17th element no longer fits the first block of 16.
    array.Add(17);
    EXPECT_EQ(32u, array.GetCapacity());
    for (int i = 0; i < 15; ++i)
        array.Add(i);
    ASSERT_EQ(32u, array.GetCount());
    // The 32 elements and 40 copies need 72, and the block becomes just that size. The copies take
    // indexes 5 to 44.
    array.InsertCopies(array.Begin() + 5, 40, 7);
    EXPECT_EQ(72u, array.GetCapacity());
    EXPECT_EQ(72u, array.GetCount());
    EXPECT_EQ(7, array.ElementAt(5));
    EXPECT_EQ(7, array.ElementAt(44));
    EXPECT_EQ(1, array.ElementAt(0));
}

// RemoveAll sets the count to 0 but keeps the capacity, so the next Add writes into the same
// block.
TEST(XTArray, InsertEraseAndRemoveAllKeepTheBlock)
{
    IntArray array;
    array.Add(1);
    array.Add(2);
    int* position = array.Insert(array.Begin(), 9);
    EXPECT_EQ(array.Begin(), position);
    EXPECT_EQ((std::vector<int>{9, 1, 2}), Items(array));
    array.Erase(array.Begin() + 1, array.End());
    EXPECT_EQ((std::vector<int>{9}), Items(array));
    int* block = array.Begin();
    array.RemoveAll();
    EXPECT_EQ(0u, array.GetCount());
    EXPECT_EQ(16u, array.GetCapacity());
    array.Add(5);
    EXPECT_EQ(block, array.Begin());
    array.Resize(4, 8);
    EXPECT_EQ((std::vector<int>{5, 8, 8, 8}), Items(array));
    // The fill value is used only for growing; shrinking from 4 to 2 just drops the end.
    array.Resize(2, 0);
    EXPECT_EQ((std::vector<int>{5, 8}), Items(array));
    array.EraseCount(array.Begin(), 1);
    EXPECT_EQ((std::vector<int>{8}), Items(array));
}

TEST(XTArray, InsertingACopyOfItsOwnElementWhileGrowing)
{
    IntArray array;
    for (int i = 0; i < 16; ++i)
        array.Add(i);
    // The 16 elements fill the block, so this Add grows it while its argument comes from the array
    // itself. The 3 must survive the move.
    array.Add(array.ElementAt(3));
    EXPECT_EQ(3, array.ElementAt(16));
}

TEST(XTArray, IteratorChecks)
{
    KvAssertRecorder recorder;
    IntArray array;
    array.Add(1);
    array.Add(2);
    EXPECT_EQ(array.End(), array.GetIterator(2));
    EXPECT_EQ(1u, array.IndexOf(array.Begin() + 1));
    EXPECT_EQ(0u, recorder.AssertCount());
    array.GetIterator(3);
    // An index above the count gives End() and one assert; the count itself, 2 here, is valid.
    EXPECT_EQ(array.End(), array.GetIterator(0xFFFFFFFFu));
    EXPECT_EQ(2u, recorder.AssertCount());
    array.Insert(array.End() + 1, 5);
    array.Erase(array.Begin(), array.End() + 2);
    // A position behind End() costs Insert and Erase one assert each, and neither changes the
    // array.
    EXPECT_EQ(4u, recorder.AssertCount());
    EXPECT_EQ((std::vector<int>{1, 2}), Items(array));
}

struct Tracked
{
    Tracked() : value(0) {}
    ~Tracked() { ++destroyed; }
    int value;
    static int destroyed;
};
int Tracked::destroyed = 0;

TEST(XTArray, NeverDestroysElements)
{
    {
        XTArray<Tracked> array;
        Tracked t;
        for (int i = 0; i < 20; ++i)
        {
            t.value = i;
            array.Add(t);
        }
        array.Erase(array.Begin(), array.Begin() + 3);
        EXPECT_EQ(3, array.ElementAt(0).value);
        // 17 elements are left, so destroying them would push the count far above the bound below.
        Tracked::destroyed = 0;
    }
    // the local t, and the fill temporaries of the destructor's Resize
    EXPECT_LE(Tracked::destroyed, 2);
}

}  // namespace
