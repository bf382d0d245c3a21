/*
 * Checks a tree of named nodes that are added and found by backslash paths. The fixture builds two
 * branches and keeps its nodes under short labels, which the path table uses for start and result.
 * Bad path text must give null and a data check, while wrong use by the program must give an
 * assert, so the tests count the two apart.
 */
#include <gtest/gtest.h>
#include <map>
#include <string>
#include "kvtest.h"
#include "xthierarchy.h"

namespace {

typedef XTHierarchy<void*> Tree;
typedef XTHierarchyNode<void*> Node;

unsigned int ChildCount(const Node* node)
{
    return (unsigned int)(node->ChildrenEnd() - node->ChildrenBegin());
}

// Images\a\b and Fonts\a: the name "a" is shared between the branches.
class Hierarchy : public ::testing::Test
{
protected:
    // The order of the two AddPath calls fixes the name ids the tests expect: Images 1, a 2, b 3,
    // Fonts 4, and the second a is 2 again. The nodes on the way are looked up afterwards, since
    // AddPath returns only the last one.
    Hierarchy()
    {
        nodes["b"] = tree.AddPath("Images\\a\\b");
        nodes["Fonts\\a"] = tree.AddPath("\\Fonts\\a");
        nodes["root"] = &tree;
        nodes["Images"] = tree.FindPath("Images");
        nodes["a"] = tree.FindPath("Images\\a");
        nodes["Fonts"] = tree.FindPath("Fonts");
    }
    // A null label gives null, the expected result of a failed search; an unknown label throws.
    Node* Named(const char* name) { return name ? nodes.at(name) : nullptr; }

    Tree tree;
    std::map<std::string, Node*> nodes;
};

TEST_F(Hierarchy, AddPathBuildsTheChainOnceAndInternsNamesOnce)
{
    Node* images = Named("Images");
    ASSERT_NE(nullptr, images);
    EXPECT_EQ(&tree, images->FindPath(".."));
    EXPECT_EQ(1u, images->GetNameId());
    EXPECT_EQ(2u, Named("a")->GetNameId());
    EXPECT_EQ(3u, Named("b")->GetNameId());
    EXPECT_EQ(4u, Named("Fonts")->GetNameId());
    EXPECT_EQ(2u, Named("Fonts\\a")->GetNameId());
    EXPECT_NE(Named("a"), Named("Fonts\\a"));

    EXPECT_EQ(Named("b"), tree.AddPath("Images\\a\\b"));
    // A leading backslash starts at the root, so the call on Fonts finds the same node.
    EXPECT_EQ(Named("b"), Named("Fonts")->AddPath("\\Images\\a\\b"));
    EXPECT_EQ(2u, ChildCount(&tree));
    EXPECT_EQ(1u, ChildCount(images));
    EXPECT_EQ(1u, ChildCount(Named("a")));
    // With 1 an unknown name gets the next id; with 0 it is only looked up and gives 0. Looking up
    // Music uses up no id, so it gets 6 after Sound's 5.
    EXPECT_EQ(5u, tree.GetNameId("Sound", 1));
    EXPECT_EQ(0u, tree.GetNameId("Music", 0));
    EXPECT_EQ(6u, tree.GetNameId("Music", 1));
}

TEST_F(Hierarchy, NewNodesStartWithANullPayload)
{
    // Goes up from b to a and adds c beside b.
    Node* node = Named("b")->AddPath("..\\c");
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(Named("a"), node->FindPath(".."));
    EXPECT_EQ(nullptr, node->GetData());
    int image;
    node->GetData() = &image;
    EXPECT_EQ(&image, tree.FindPath("Images\\a\\c")->GetData());
}

struct PathCase
{
    const char* from;
    std::string path;
    const char* expected;
    // How many data checks the search must report. A name that is merely absent reports none;
    // climbing above the root or a name that is too long reports one.
    size_t dataChecks;
};

// A name may have 255 characters; one of 256 is refused.
const std::string kLongest(255, 'x');
const std::string kTooLong(256, 'x');

// An empty path gives the start node. An empty name inside a path leads back to the root, so
// Images\\Fonts finds Fonts, and names match only in the same case.
const PathCase kFindCases[] = {
    {"root", "Images\\a\\b", "b", 0},
    {"root", "", "root", 0},
    {"b", "", "b", 0},
    {"root", "Images\\c", 0, 0},
    {"root", "Images\\a\\b\\c", 0, 0},
    {"b", "\\Images", "Images", 0},
    {"b", "\\", "root", 0},
    {"b", "..", "a", 0},
    {"b", "..\\..", "Images", 0},
    {"b", "..\\..\\..\\Fonts\\a", "Fonts\\a", 0},
    {"root", "Images\\a\\", "a", 0},
    {"root", "Images\\\\Fonts", "Fonts", 0},
    {"root", "images\\a", 0, 0},
    {"root", "Images\\A", 0, 0},
    {"root", kLongest, 0, 0},
    {"root", "..", 0, 1},
    {"b", "..\\..\\..\\..\\Images", 0, 1},
    {"root", kTooLong, 0, 1},
    {"root", "Images\\" + kTooLong + "\\a", 0, 1},
};

TEST_F(Hierarchy, FindPathTable)
{
    for (const PathCase& c : kFindCases)
    {
        SCOPED_TRACE(c.from + std::string(" / ") + c.path.substr(0, 40));
        KvAssertRecorder recorder;
        EXPECT_EQ(Named(c.expected), Named(c.from)->FindPath(c.path.c_str()));
        EXPECT_EQ(c.dataChecks, recorder.DataCheckCount());
        EXPECT_EQ(0u, recorder.AssertCount());
    }
    EXPECT_EQ(2u, ChildCount(&tree));
    // Searching must leave nothing behind, neither a node nor an id for the name it did not find.
    EXPECT_EQ(0u, tree.GetNameId(kLongest.c_str(), 0));
}

TEST_F(Hierarchy, HostilePathsGiveNullWhenAdded)
{
    const std::string hostile[] = {"..", "..\\x", "Images\\..\\..\\x", kTooLong, "Images\\" + kTooLong};
    for (const std::string& path : hostile)
    {
        SCOPED_TRACE(path.substr(0, 40));
        KvAssertRecorder recorder;
        EXPECT_EQ(nullptr, tree.AddPath(path.c_str()));
        EXPECT_EQ(1u, recorder.DataCheckCount());
        EXPECT_EQ(0u, recorder.AssertCount());
    }
    // The refused paths have added no node below the root.
    EXPECT_EQ(2u, ChildCount(&tree));
    Node* longest = tree.AddPath(kLongest.c_str());
    ASSERT_NE(nullptr, longest);
    EXPECT_EQ(longest, tree.FindPath(kLongest.c_str()));
}

TEST_F(Hierarchy, ProgrammingErrorsAreAsserted)
{
    KvAssertRecorder recorder;
    EXPECT_EQ(nullptr, tree.AddPath(nullptr));
    EXPECT_EQ(nullptr, tree.FindPath(nullptr));
    EXPECT_EQ(2u, recorder.AssertCount());
    // A node without a tree has no names to search, so even a valid path asserts.
    Node loose(0, nullptr);
    EXPECT_EQ(nullptr, loose.FindPath("a"));
    EXPECT_EQ(3u, recorder.AssertCount());
    // The node already belongs to a tree, and setting it again asserts.
    Named("b")->SetTree(&tree);
    EXPECT_EQ(4u, recorder.AssertCount());
}

TEST_F(Hierarchy, DestroyingATreeFreesEveryNodeAndName)
{
    // Taken before the inner tree, which hides the fixture's own, so only the inner tree's
    // allocations are judged once its block ends.
    unsigned long long checkpoint = XGetAllocationSerial();
    {
        Tree tree;
        tree.AddPath("Images\\a\\b");
        tree.AddPath("Fonts\\a\\c");
        tree.AddPath("Images\\d");
    }
    EXPECT_EQ("", KvLeaksSince(checkpoint));
}

}  // namespace
