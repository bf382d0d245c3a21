/*
 * Checks insertion, iteration and the error reports of the linked list. Items walks from Begin()
 * to End(), so comparing its result checks the links as well as the values.
 */
#include <gtest/gtest.h>
#include <vector>
#include "kvtest.h"
#include "xtarraylist.h"

namespace {

typedef XTArrayList<int> IntList;

std::vector<int> Items(IntList& list)
{
    std::vector<int> items;
    for (IntList::Iterator i = list.Begin(); i != list.End(); ++i)
        items.push_back(*i);
    return items;
}

TEST(XTArrayList, InsertsAtBeginEndAndBeforeANode)
{
    IntList list;
    EXPECT_TRUE(list.Begin() == list.End());
    IntList::Iterator first = list.Insert(list.End(), 1);
    EXPECT_TRUE(first == list.Begin());
    EXPECT_EQ(1, *first);
    list.Insert(list.End(), 2);
    EXPECT_EQ((std::vector<int>{1, 2}), Items(list));
    IntList::Iterator head = list.Insert(list.Begin(), 0);
    EXPECT_TRUE(head == list.Begin());
    EXPECT_EQ((std::vector<int>{0, 1, 2}), Items(list));
    IntList::Iterator two = list.Begin();
    // Two steps from the 0 lead to the 2, and the 9 is put before it.
    ++(++two);
    list.Insert(two, 9);
    list.Insert(list.End(), 3);
    EXPECT_EQ((std::vector<int>{0, 1, 9, 2, 3}), Items(list));
    // Nodes are numbered in the order of insertion (1, 2, 0, 9, 3), not of the list, so the 9 is
    // node 3.
    EXPECT_EQ(9, *list.GetData(3));
}

TEST(XTArrayList, ManyNodesKeepTheirLinks)
{
    IntList list;
    std::vector<int> expected;
    for (int i = 0; i < 40; ++i)
    {
        // Odd numbers go to the end and even ones to the front: 38, ..., 2, 0, 1, 3, ..., 39.
        list.Insert(i % 2 ? list.End() : list.Begin(), i);
        if (i % 2)
            expected.push_back(i);
        else
            expected.insert(expected.begin(), i);
    }
    EXPECT_EQ(expected, Items(list));
}

TEST(XTArrayList, StepsWithoutAListOrPastTheEndAreReported)
{
    IntList list;
    list.Insert(list.End(), 1);
    KvAssertRecorder recorder;
    // An iterator that belongs to no list; stepping it asserts once.
    IntList::Iterator loose;
    ++loose;
    EXPECT_EQ(1u, recorder.AssertCount());
    EXPECT_EQ(IntList::NONE, list.GetNext(IntList::NONE));
    EXPECT_EQ(2u, recorder.AssertCount());
}

}  // namespace
