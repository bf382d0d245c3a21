/*
 * Checks a map from pointers to numbers: a second SetAt for a key replaces its value, and Lookup
 * returns 1 or 0 and hands the value out by reference. Emptying the map leaves it ready for new
 * entries.
 */
#include <gtest/gtest.h>
#include "xmapptrtodword.h"

namespace {

TEST(XMapPtrToDWORD, SetReplaceMissAndRemoveAll)
{
    XMapPtrToDWORD map;
    int objects[20] = {};
    DWORD value = 99;
    EXPECT_EQ(0, map.Lookup(&objects[0], value));
    map.SetAt(&objects[0], 3);
    map.SetAt(&objects[0], 5);
    ASSERT_EQ(1, map.Lookup(&objects[0], value));
    EXPECT_EQ(5u, value);

    // Past the first block of eight entries.
    for (int i = 1; i < 20; ++i)
        map.SetAt(&objects[i], 100 + i);
    for (int i = 1; i < 20; ++i)
    {
        ASSERT_EQ(1, map.Lookup(&objects[i], value)) << i;
        EXPECT_EQ(DWORD(100 + i), value);
    }
    // A miss must leave the caller's variable alone, so 77 has to survive. A null key is simply
    // not found.
    value = 77;
    int absent = 0;
    EXPECT_EQ(0, map.Lookup(&absent, value));
    EXPECT_EQ(77u, value);
    EXPECT_EQ(0, map.Lookup(0, value));

    map.RemoveAll();
    EXPECT_EQ(0, map.Lookup(&objects[0], value));
    map.SetAt(&objects[1], 8);
    ASSERT_EQ(1, map.Lookup(&objects[1], value));
    EXPECT_EQ(8u, value);
}

}  // namespace
