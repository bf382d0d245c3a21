// The software overview on the generated demo CD and on copies with pages missing: the boxes'
// places, what the stage shows, the hint and pointer on hover and the list each box opens.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "kvdemocd.h"
#include "kvimage.h"
#include "kvscenetest.h"
#include "xformatedtextrenderer.h"
#include "xframescene.h"
#include "xhypertextsc.h"
#include "xsoftwarescene.h"

namespace {

const int kContentTop = 66;

// The root's children, in their order (solid box, heading, button, page for each box).
struct KvChildren : XSprite
{
    static std::vector<XSprite*> Of(XSprite* sprite)
    {
        XArray<XSprite*, XSprite*>& children = sprite->*(&KvChildren::m_children);
        std::vector<XSprite*> list;
        for (unsigned int i = 0; i < children.GetCount(); ++i)
            list.push_back(children[(int)i]);
        return list;
    }
};

class XSoftwareSceneTest : public KvSceneTest
{
protected:
    // Starts on the data root (the demo CD when empty) and opens the overview.
    XSoftwareScene* Open(const std::string& dataRoot = "")
    {
        scenes = XNEW(KvScenePresentation)(dataRoot.empty() ? KvDemoCdPath("") : dataRoot, true);
        presentation = scenes;
        EXPECT_EQ(0, presentation->Init());
        presentation->modal.calls.clear();
        Scenario()->GoTo(6, 0);
        Frames(2);
        EXPECT_FALSE(RootInputLocked());
        scenes->TakeCalls();
        return dynamic_cast<XSoftwareScene*>(Scenario()->GetCurrentScene());
    }
    std::vector<XHypertextSC*> Pages(XSoftwareScene* scene)
    {
        std::vector<XHypertextSC*> pages;
        for (XSprite* child : KvChildren::Of(scene->GetRootSprite()))
            if (XHypertextSC* page = dynamic_cast<XHypertextSC*>(child))
                pages.push_back(page);
        return pages;
    }
    DWORD IdAt(int x, int y)
    {
        DWORD value = 0;
        XSprite* hit = presentation->HitTest(XPoint(x, y), 0, value);
        return hit ? hit->GetId() : 0;
    }
    void TearDown() override
    {
        KvSceneTest::TearDown();
        EXPECT_EQ(0u, asserts.AssertCount());
    }
};

// Five boxes stacked from y 30: each page height + 44 high, the next page height + 50 lower;
// the heading and page inside; the box answers everywhere on it, also over the page's link.
TEST_F(XSoftwareSceneTest, FiveBoxesStackedWithTheirPagesAndHeadings)
{
    XSoftwareScene* scene = Open();
    ASSERT_NE(nullptr, scene);
    std::vector<XHypertextSC*> pages = Pages(scene);
    ASSERT_EQ(5u, pages.size());
    std::vector<XSprite*> children = KvChildren::Of(scene->GetRootSprite());
    ASSERT_EQ(20u, children.size());
    int y = 30;
    for (DWORD id = 1; id <= 5; ++id)
    {
        SCOPED_TRACE(id);
        int height = pages[id - 1]->GetRect().Height();
        ASSERT_GT(height, 0);
        EXPECT_EQ(XRect(14, y, 770, height + 44), children[4 * (id - 1)]->GetRect());
        EXPECT_EQ(XPoint(18, y + 4),
                  XPoint(children[4 * (id - 1) + 1]->GetRect().left, children[4 * (id - 1) + 1]->GetRect().top));
        EXPECT_EQ(XRect(14, y, 770, height + 44), children[4 * (id - 1) + 2]->GetRect());
        EXPECT_EQ(XPoint(24, y + 40), XPoint(pages[id - 1]->GetRect().left, pages[id - 1]->GetRect().top));
        for (const XPoint& at :
             {XPoint(15, y + 1), XPoint(400, y + 10), XPoint(30, y + 45), XPoint(783, y + height + 43)})
            EXPECT_EQ(id, IdAt(at.x, at.y + kContentTop)) << at.x << "," << at.y;
        EXPECT_NE(id, IdAt(400, y + height + 47 + kContentTop)) << "the gap belongs to no box";
        y += height + 50;
    }
    EXPECT_LE(y, 534) << "every box fits above the footer";
}

// Hover lights the box's frame white and shows its hint; leaving takes both back; a click
// opens the list of the box's section.
TEST_F(XSoftwareSceneTest, HoverShowsTheHintAndAClickOpensTheList)
{
    const struct
    {
        DWORD id, section;
        const char* hint;
    } boxes[] = {
        {1, 1,
         "obrazovku o antivirov\xfd"
         "ch programech"},
        {2, 3, "obrazovku o topwaru"},
        {3, 5,
         "obrazovku o programech, co stoj\xed za vyzkou\x9a"
         "en\xed"},
        {4, 4, "obrazovku o t\xe9matu CD"},
        {5, 2,
         "obrazovku o d\xf9le\x9eit\xfd"
         "ch syst\xe9mov\xfd"
         "ch knihovn\xe1"
         "ch"},
    };
    for (const auto& box : boxes)
    {
        SCOPED_TRACE(box.id);
        XSoftwareScene* scene = Open();
        ASSERT_NE(nullptr, scene);
        XPoint point = PointOf(box.id);
        ASSERT_GE(point.x, 0);
        XHypertextSC* page = Pages(scene)[box.id - 1];
        XRect rect = page->GetRect();
        XPoint edge(15, rect.top - 39 + kContentTop);  // on the frame's line
        Frames(4);
        XDibImage* screen = scenes->Layer()->m_back;
        DWORD normal = KvPixel(screen, edge.x, edge.y) & 0xFFFFFF;
        scenes->TakeCalls();
        HoverAt(point);
        std::string calls = scenes->TakeCalls();
        EXPECT_EQ(calls.size() - 33, calls.rfind("PlayClickSound 2; SetCursorKind 0")) << calls;
        Frames(1);
        EXPECT_EQ(0xFFFFFFu, KvPixel(screen, edge.x, edge.y) & 0xFFFFFF);
        EXPECT_NE(0xFFFFFFu, normal);
        if (box.id == 3)
            EXPECT_TRUE(KvSaveBmp(screen, KvTestOutputDir() + "\\softoverview-hover.bmp"));
        XFrameScene* frame = Scenario()->GetFrame();
        EXPECT_EQ(3, frame->GetHintKind());
        EXPECT_NE(std::string::npos, std::string(frame->GetHintRenderer()->GetText()).find(box.hint));
        HoverAt(XPoint(400, 600 - 5));
        EXPECT_EQ("SetCursorKind 1", scenes->TakeCalls());
        Frames(1);
        EXPECT_EQ(normal, KvPixel(screen, edge.x, edge.y) & 0xFFFFFF);
        EXPECT_EQ(-1, frame->GetHintKind());
        // A click on the page's link is the box's click.
        ClickAt(XPoint(rect.left + 10, rect.bottom - 4 + kContentTop));
        Frames(2);
        EXPECT_EQ(8u, Scenario()->GetSceneId());
        EXPECT_EQ(box.section, Scenario()->GetSceneParameter());
        Stop();
    }
}

// A missing page ends the boxes there, even when later pages exist; no page: an empty scene
// that still reports it is built.
TEST_F(XSoftwareSceneTest, AMissingPageEndsTheBoxes)
{
    root.CopyTree(KvDemoCdPath("System\\Data\\Software\\"), "System\\Data\\Software\\");
    root.CopyGeneratedFonts();
    const struct
    {
        const char* removed;
        size_t boxes;
    } cases[] = {{"c", 2}, {"b", 1}, {"a", 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.removed);
        root.Remove(std::string("System\\Data\\Software\\Soft1") + c.removed + ".def");
        XSoftwareScene* scene = Open(root.Path());
        ASSERT_NE(nullptr, scene);
        EXPECT_EQ(c.boxes, Pages(scene).size());
        EXPECT_EQ(c.boxes * 4, KvChildren::Of(scene->GetRootSprite()).size());
        Stop();
    }
}

// The stage on the demo CD, kept in test-output.
TEST_F(XSoftwareSceneTest, TheStageShowsTheOverview)
{
    ASSERT_NE(nullptr, Open());
    Frames(1);
    XDibImage* screen = scenes->Layer()->m_back;
    EXPECT_TRUE(KvSaveBmp(screen, KvTestOutputDir() + "\\softoverview.bmp"));
    // The heading of box 1: its green bar at (18, 30 + 4), right of its title.
    EXPECT_EQ(0x6fb24cu, KvPixel(screen, 18 + 300, 66 + 34 + 8));
}

}  // namespace
