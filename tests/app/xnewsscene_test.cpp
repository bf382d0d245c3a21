#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "kvsectionscenetest.h"
#include "xcomunicscene.h"
#include "xhardwarescene.h"
#include "xnewsscene.h"
#include "xscrollsprite.h"

namespace {

class XColumnScenesTest : public KvSectionSceneTest
{
protected:
    // The three column scenes built on the content layer, owned by a recording scenario.
    void MakeScenes()
    {
        by = XNEW(KvRecordingScenario)(presentation);
        XSprite* layer = Scenario()->GetContentLayer();
        news = XNEW(XNewsScene)(by);
        news->Create(layer);
        comunic = XNEW(XComunicScene)(by);
        comunic->Create(layer);
        hardware = XNEW(XHardwareScene)(by);
        hardware->Create(layer);
    }
    // Releases them: each reported built, then done.
    void ReleaseScenes()
    {
        for (XScene* scene : {(XScene*)news, (XScene*)comunic, (XScene*)hardware})
            scene->Release();
        EXPECT_EQ(std::vector<std::string>({"16", "16", "16", "17", "17", "17"}), by->log);
        by->Release();
    }

    KvRecordingScenario* by = nullptr;
    XNewsScene* news = nullptr;
    XComunicScene* comunic = nullptr;
    XHardwareScene* hardware = nullptr;
    // Pages a, b and d of both columns: d is never read after the gap.
    void WritePages(const std::string& folder)
    {
        for (char column : {'1', '2'})
            for (char letter : {'a', 'b', 'd'})
                root.Write("System\\Data\\" + folder + "\\Soft" + column + letter + ".def",
                           std::string("<title>Program ") + column + letter +
                               "</title><text>Nová verze programu.</text>");
    }
};

std::string Place(XSprite* sprite)
{
    return KvRectWords(sprite->GetRect());
}

// The pages follow each other 20 pixels apart; a separator 360 pixels wide lies 10 pixels
// above every page but the first; a gap in the letters ends the column.
TEST_F(XColumnScenesTest, ColumnsStackTheirPagesUntilTheFirstMissingLetter)
{
    WritePages("Novinky");
    WritePages("Komunikace");
    WritePages("Hardware");
    ASSERT_EQ(0, StartWithOwnPages());
    MakeScenes();

    for (XScene* scene : {(XScene*)news, (XScene*)comunic})
    {
        bool isNews = scene == news;
        std::vector<XSprite*> root = KvSpriteTree::Children(scene->GetRootSprite());
        ASSERT_EQ(isNews ? 5u : 6u, root.size());
        EXPECT_EQ("20 42 370 450", Place(root[0]));
        EXPECT_EQ(isNews ? "420 42 350 470" : "420 42 350 450", Place(root[1]));
        int h1 = root[2]->GetRect().Height();
        ASSERT_GT(h1, 0);
        EXPECT_EQ(KvWords(20, 42, 350, h1), Place(root[2]));
        EXPECT_EQ(KvWords(15, 42 + h1 + 20 - 10, 360, 3), Place(root[3]));
        EXPECT_EQ(KvWords(20, 42 + h1 + 20), Place(root[4]).substr(0, KvWords(20, 42 + h1 + 20).size()));
        std::vector<XSprite*> second = KvSpriteTree::Children(root[1]);
        ASSERT_EQ(3u, second.size());
        int h2 = second[0]->GetRect().Height();
        EXPECT_EQ(KvWords(20, 0, 330, h2), Place(second[0]));
        EXPECT_EQ(KvWords(15, h2 + 10, 360, 3), Place(second[1]));
        EXPECT_EQ(h2 + 20, second[2]->GetRect().top);
        EXPECT_TRUE(KvSpriteTree::Children(root[0]).empty()) << "column 1's sprite stays empty";
        if (isNews)
            continue;
        EXPECT_EQ("775 42 11 450", Place(root[5]));
        ASSERT_EQ(1u, comunic->GetWheelAreas().GetCount());
        EXPECT_EQ("420 108 366 450", KvRectWords(comunic->GetWheelAreas().ElementAt(0).m_area));
        EXPECT_EQ(comunic->GetScrollBar(), comunic->GetWheelAreas().ElementAt(0).m_scroll);
    }
    std::vector<XSprite*> pages = KvSpriteTree::Children(hardware->GetRootSprite());
    ASSERT_EQ(4u, pages.size()) << "no separators";
    int h = pages[0]->GetRect().Height();
    const char* starts[] = {"40 48", "", "410 48", ""};
    EXPECT_EQ(starts[0], Place(pages[0]).substr(0, 5));
    EXPECT_EQ(KvWords(40, 48 + h + 20), Place(pages[1]).substr(0, KvWords(40, 48 + h + 20).size()));
    EXPECT_EQ(starts[2], Place(pages[2]).substr(0, 6));

    ReleaseScenes();
    ExpectCleanEnd();
}

// Without any page a scene is empty and still built; communication keeps its bar.
TEST_F(XColumnScenesTest, WithoutPagesTheScenesAreEmptyAndBuilt)
{
    ASSERT_EQ(0, StartWithOwnPages());
    MakeScenes();
    EXPECT_EQ(2u, KvSpriteTree::Children(news->GetRootSprite()).size());
    EXPECT_EQ(3u, KvSpriteTree::Children(comunic->GetRootSprite()).size());
    EXPECT_TRUE(comunic->GetBarContainer()->IsVisible());
    EXPECT_TRUE(KvSpriteTree::Children(hardware->GetRootSprite()).empty());
    EXPECT_EQ(1u, scenes->WheelReceiverCount());
    ReleaseScenes();
    EXPECT_EQ(0u, scenes->WheelReceiverCount());
    ExpectCleanEnd();
}

// On the demo CD: the news and the communication scene open from the scenario in their
// sections; the wheel scrolls communication's second column only inside its area.
TEST_F(XColumnScenesTest, TheDemoCdsColumnsShowAndCommunicationScrolls)
{
    ASSERT_EQ(0, StartOnDemoCd());
    Show(2, 0);
    ASSERT_EQ(2, Scenario()->GetSection());
    std::vector<XSprite*> root = KvSpriteTree::Children(Current<XNewsScene>()->GetRootSprite());
    EXPECT_EQ(2u + 4 + 3, root.size()) << "columns, four pages and three separators in column 1";
    EXPECT_EQ(5u, KvSpriteTree::Children(root[1]).size());
    SaveStage("news");

    Show(3, 0);
    ASSERT_EQ(3, Scenario()->GetSection());
    XComunicScene* scene = Current<XComunicScene>();
    XSprite* column = scene->GetColumn(1);
    SaveStage("communication");
    int before = column->GetOrigin().y;
    WheelAt(-1, XPoint(200, 300));
    EXPECT_EQ(before, column->GetOrigin().y) << "column 1's side";
    WheelAt(-1, XPoint(600, 300));
    EXPECT_NE(before, column->GetOrigin().y);
    SaveStage("communication_scrolled");
    ExpectCleanEnd();
}

}  // namespace
