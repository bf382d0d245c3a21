/*
 * Checks a map keyed by C strings: keys are equal when their text is, and a search without a hit
 * gives End().
 */
#include <gtest/gtest.h>
#include "xtmap.h"

namespace {

typedef XTMap<const char*, int> NameMap;

TEST(XTMap, ComparesTextAndReplacesOnlyTheValue)
{
    NameMap map;
    char first[] = "Images";
    char same[] = "Images";
    map.SetAt(first, 1);
    map.SetAt("Fonts", 2);
    NameMap::Iterator replaced = map.SetAt(same, 5);
    NameMap::Iterator found = map.Find("Images");
    ASSERT_EQ(1, map.IsValid(found));
    EXPECT_TRUE(found == replaced);
    EXPECT_EQ(5, (*found).m_value);
    // The entry keeps the pointer of the first SetAt and takes only the new value, so that first
    // buffer must outlive the map.
    EXPECT_EQ(first, (*found).m_key);
    EXPECT_EQ(2, (*map.Find("Fonts")).m_value);
}

TEST(XTMap, AMissGivesTheEnd)
{
    NameMap map;
    EXPECT_EQ(0, map.IsValid(map.Find("x")));
    map.SetAt("x", 1);
    NameMap::Iterator miss = map.Find("X");
    EXPECT_TRUE(miss == map.End());
    EXPECT_EQ(0, map.IsValid(miss));
    EXPECT_TRUE(map.CompareKeys("abc", "abc"));
    EXPECT_FALSE(map.CompareKeys("abc", "abd"));
}

}  // namespace
