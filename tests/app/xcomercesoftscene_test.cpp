#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "kvsectionscenetest.h"
#include "xcomercesoftscene.h"
#include "xframescene.h"

namespace {

class XComerceSoftSceneTest : public KvSectionSceneTest
{
protected:
    // The list's children: a highlight button, then its page, for each item.
    std::vector<XSprite*> Items() const
    {
        return KvSpriteTree::Children(Current<XComerceSoftScene>()->GetRootSprite());
    }
    // The middle of an item on the stage (index from 0).
    XPoint ItemPoint(size_t index) const
    {
        XRect rect = Items()[2 * index]->GetRect();
        return XPoint(rect.left + rect.Width() / 2, rect.top + rect.Height() / 2 + CONTENT_TOP);
    }
};

// Items follow each other by page height + 16 from y 50; each highlight is 770 wide and
// page height + 13 high, its page 10 pixels right and 8 down.
TEST_F(XComerceSoftSceneTest, TheListStacksOneItemPerProgram)
{
    ASSERT_EQ(0, StartOnDemoCd());
    Show(5, 0);
    ASSERT_EQ(5, Scenario()->GetSection());
    std::vector<XSprite*> items = Items();
    ASSERT_EQ(8u, items.size()) << "four programs";
    int y = 50;
    for (size_t i = 0; i < items.size(); i += 2)
    {
        int h = items[i + 1]->GetRect().Height();
        EXPECT_EQ(KvRectWords(XRect(14, y, 770, h + 13)), KvRectWords(items[i]->GetRect())) << "item " << i / 2 + 1;
        EXPECT_EQ(KvWords(24, y + 8), KvWords(items[i + 1]->GetRect().left, items[i + 1]->GetRect().top));
        EXPECT_EQ(i / 2 + 1, items[i]->GetId());
        y += h + 16;
    }
    Frames(1);
    XPoint point = ItemPoint(1);
    XRect second = items[2]->GetRect();
    DWORD away = StagePixel(second.left + 1, second.top + 1 + CONTENT_TOP);
    SaveStage("commercial");
    HoverAt(point);
    Frames(1);
    EXPECT_NE(away, StagePixel(second.left + 1, second.top + 1 + CONTENT_TOP)) << "the frame shows";
    SaveStage("commercial_hover");
    ExpectCleanEnd();
}

// Hover gives the sound and the pointer; a click opens the program's detail page; a press
// dragged off the item restores the arrow and opens nothing; the page's links do not react.
TEST_F(XComerceSoftSceneTest, AnItemLeadsToItsProgramsDetailPage)
{
    ASSERT_EQ(0, StartOnDemoCd());
    Show(5, 0);
    scenes->TakeCalls();
    XPoint point = ItemPoint(1);
    HoverAt(point);
    EXPECT_EQ("PlayClickSound 2; SetCursorKind 0", scenes->TakeCalls());
    EXPECT_EQ(3, Scenario()->GetFrame()->GetHintKind());
    DWORD value = 0;
    EXPECT_EQ(2u, presentation->HitTest(point, 0, value)->GetId()) << "the item, not its page, takes the pointer";

    presentation->MouseInput(XPresentation::MOUSE_LEFT_DOWN, 0, point);
    XPoint outside(point.x, ItemPoint(3).y + 200);
    HoverAt(outside);
    presentation->MouseInput(XPresentation::MOUSE_LEFT_UP, 0, outside);
    EXPECT_NE(std::string::npos, scenes->TakeCalls().find("SetCursorKind 1"));
    EXPECT_EQ(-1, Scenario()->GetFrame()->GetHintKind()) << "dragged off, the hint goes";
    Frames(1);
    EXPECT_EQ(5u, Scenario()->GetSceneId());

    ClickAt(point);
    EXPECT_NE(std::string::npos, scenes->TakeCalls().find("PlayClickSound 1"));
    Frames(1);
    EXPECT_EQ("7 2 7", KvWords(Scenario()->GetSceneId(), Scenario()->GetSceneParameter(), Scenario()->GetSection()));
    Scenario()->Back();
    Frames(1);
    EXPECT_EQ(5u, Scenario()->GetSceneId());
    ExpectCleanEnd();
}

TEST_F(XComerceSoftSceneTest, WithoutTheFirstPageTheListIsEmptyAndBuilt)
{
    ASSERT_EQ(0, StartOnDemoCd({"System\\Data\\KomSoft\\01_small.def"}));
    KvTraceCapture trace;
    Show(5, 0);
    EXPECT_TRUE(Items().empty()) << "02 is never looked for";
    EXPECT_EQ(std::string::npos, trace.Text().find("did not report"));
    ExpectCleanEnd();
}

}  // namespace
