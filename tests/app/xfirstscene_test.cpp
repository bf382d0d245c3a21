/*
 * Checks the introduction scene and its DVD counterpart on a started stage, comparing sprite
 * rectangles, screen pixels and logged calls with expected values. Parts are taken from the root
 * sprite's children by position, so the index list below has to match the order in which the scene
 * makes them. Page heights are measured from the running scene and the expected places are worked
 * out from them, not written down. Sprite rectangles count from the content layer, so CONTENT_TOP
 * is added wherever a pointer or pixel position on the stage is needed.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "kvsectionscenetest.h"
#include "xfirstdvdscene.h"
#include "xfirstscene.h"
#include "xframescene.h"
#include "xhypertextsc.h"

namespace {

// The root sprite's children in the order the introduction makes them.
enum
{
    COMMUNICATION,
    NEWS,
    HARDWARE,
    SOFTWARE,
    THEME_LEFT,
    THEME_RIGHT,
    THEME_BOTTOM,
    THEME_PAGE,
    THEME_TITLE,
    THEME_BUTTON,
    TITLE,
    OFFER_PICTO,
    OFFER_HEADER,
    PANEL,
    BAR,
    H_POINTS,
    V_POINTS,
    // Has to stay last before CHILDREN: its index, 17, doubles as the number of children when no
    // plate is made, and CHILDREN, 18, is the number with it.
    BACK_PLATE,
    CHILDREN
};

class XFirstSceneTest : public KvSectionSceneTest
{
protected:
    // Reads the current scene anew at each call; after a scene change, call it again instead of
    // keeping the old sprite pointers.
    std::vector<XSprite*> Parts() const { return KvSpriteTree::Children(Current<XFirstScene>()->GetRootSprite()); }
    // The middle of a box's title bar on the stage (the theme box: index THEME_BUTTON).
    XPoint TitleBar(int index) const
    {
        XRect rect = Parts()[index]->GetRect();
        // The theme button's sprite is the bar itself, 20 pixels high, so 10 down is its middle.
        // The other boxes' sprites span title and page, so their middle would miss the bar; 15
        // below the top stays on it.
        if (index == THEME_BUTTON)
            return XPoint(rect.left + 100, rect.top + 10 + CONTENT_TOP);
        return XPoint(rect.left + rect.Width() / 2, rect.top + 15 + CONTENT_TOP);
    }
};

// The boxes stand on the pages' heights: the communication box ends at y 520, the news and
// hardware boxes stand 6 pixels above it, the software box spans both rows, the offer's
// panel fills what is left above them.
TEST_F(XFirstSceneTest, TheIntroductionIsLaidOutFromTheGeneratedPages)
{
    ASSERT_EQ(0, StartOnDemoCd());
    ASSERT_EQ(1u, Scenario()->GetSceneId());
    std::vector<XSprite*> parts = Parts();
    ASSERT_EQ((size_t)BACK_PLATE, parts.size()) << "no back plate at the first start";
    int a = parts[COMMUNICATION]->GetRect().Height(), b = parts[NEWS]->GetRect().Height();
    int news = KvSpriteTree::Children(parts[NEWS])[2]->GetRect().Height();
    int hardware = KvSpriteTree::Children(parts[HARDWARE])[2]->GetRect().Height();
    int theme = parts[THEME_PAGE]->GetRect().Height() + 20;
    // The lower edge of the offer's panel: both box rows and two gaps of 6 are taken from 520.
    // With a = 120 and b = 150, e is 238, so the panel is 170 high, the horizontal points lie at y
    // 240 and the vertical ones run from 245 to 572.
    int e = 520 - (a + b + 12);
    EXPECT_EQ(KvSpriteTree::Children(parts[COMMUNICATION])[2]->GetRect().Height() + 33, a);
    // News and hardware share one height, that of the taller page plus the 33 pixels a box adds
    // around its page.
    EXPECT_EQ((news > hardware ? news : hardware) + 33, b);
    ASSERT_GT(e, 68);

    const struct
    {
        int part;
        XRect rect;
    } table[] = {
        {COMMUNICATION, XRect(13, 520 - a, 551, a)},
        {NEWS, XRect(13, 520 - a - b - 6, 277, b)},
        {HARDWARE, XRect(300, 520 - a - b - 6, 264, b)},
        {SOFTWARE, XRect(574, 520 - a - b - 6, 214, a + b + 6)},
        {THEME_LEFT, XRect(581, 511 - theme, 1, theme)},
        {THEME_RIGHT, XRect(785, 511 - theme, 1, theme)},
        {THEME_BOTTOM, XRect(581, 511, 205, 1)},
        {THEME_PAGE, XRect(591, 511 - theme, 182, theme - 20)},
        {THEME_TITLE, XRect(581, 489 - theme, 205, 22)},
        {THEME_BUTTON, XRect(582, 490 - theme, 203, 20)},
        {TITLE, XRect(7, 4, 400, 28)},
        {OFFER_PICTO, XRect(18, 34, 390, 26)},
        {PANEL, XRect(15, 68, 770, e - 68)},
        {BAR, XRect(785, 68, 11, e - 68)},
        {H_POINTS, XRect(5, e + 2, 790, 3)},
        {V_POINTS, XRect(568, e + 7, 3, 565 - e)},
    };
    for (const auto& row : table)
        EXPECT_EQ(KvRectWords(row.rect), KvRectWords(parts[row.part]->GetRect())) << "part " << row.part;
    EXPECT_EQ("15 39", KvWords(parts[OFFER_HEADER]->GetRect().left, parts[OFFER_HEADER]->GetRect().top));
    EXPECT_FALSE(parts[BAR]->IsVisible()) << "the offer's bar stays hidden";
    // The wheel area covers the panel and the hidden bar together: 15 + 781 = 796, the same right
    // edge as the bar's 785 + 11.
    EXPECT_EQ(KvRectWords(XRect(15, 126, 781, e - 68)),
              KvRectWords(Current<XFirstScene>()->GetWheelAreas().ElementAt(0).m_area));

    // What the stage shows: box fill, white title bars, the theme box's grey lines.
    Frames(1);
    int communication = 520 - a + CONTENT_TOP;
    EXPECT_EQ(0xECECECu, StagePixel(14, communication + 1));
    EXPECT_EQ(0xECECECu, StagePixel(13 + 550, communication + 40));
    EXPECT_EQ(0xFFFFFFu, StagePixel(13 + 3 + 543, communication + 4));
    EXPECT_EQ(0xFFFFFFu, StagePixel(574 + 3 + 200, 520 - a - b - 6 + CONTENT_TOP + 4));
    EXPECT_EQ(0x8D8D8Du, StagePixel(581, 511 - theme + 5 + CONTENT_TOP));
    SaveStage("intro");

    // Hovering a title bar frames it in black.
    EXPECT_NE(0u, StagePixel(16, communication + 3));
    HoverAt(TitleBar(COMMUNICATION));
    Frames(1);
    EXPECT_EQ(0u, StagePixel(16, communication + 3));
    // The opposite corner of the black frame; with the point checked before it, this shows the
    // frame spans the whole title bar.
    EXPECT_EQ(0u, StagePixel(13 + 3 + 544, communication + 3 + 12));
    SaveStage("intro_hover");
    HoverAt(XPoint(400, 20));
    EXPECT_EQ(-1, Scenario()->GetFrame()->GetHintKind()) << "leaving the bar hides the hint";
    ExpectCleanEnd();
}

// Each title bar goes to its scene; Back returns to the introduction, which has its back
// plate only while the history holds something.
TEST_F(XFirstSceneTest, EachTitleBarLeadsToItsSceneAndBackReturns)
{
    ASSERT_EQ(0, StartOnDemoCd());
    const struct
    {
        int part;
        DWORD scene;
        DWORD parameter;
    } table[] = {
        {NEWS, 2, 0}, {HARDWARE, 4, 0}, {SOFTWARE, 6, 0}, {COMMUNICATION, 3, 0}, {THEME_BUTTON, 8, 4},
    };
    for (const auto& row : table)
    {
        scenes->TakeCalls();
        HoverAt(TitleBar(row.part));
        EXPECT_EQ("PlayClickSound 2; SetCursorKind 0", scenes->TakeCalls()) << "part " << row.part;
        EXPECT_EQ(3, Scenario()->GetFrame()->GetHintKind()) << "the frame shows the box's hint";
        ClickAt(TitleBar(row.part));
        EXPECT_NE(std::string::npos, scenes->TakeCalls().find("PlayClickSound 1"));
        Frames(1);
        EXPECT_EQ(KvWords(row.scene, row.parameter),
                  KvWords(Scenario()->GetSceneId(), Scenario()->GetSceneParameter()));
        EXPECT_FALSE(RootInputLocked());
        Scenario()->Back();
        Frames(1);
        ASSERT_EQ(1u, Scenario()->GetSceneId());
        EXPECT_EQ((size_t)BACK_PLATE, Parts().size()) << "no plate when Back empties the history";
    }
    // Two forward changes leave scene 2 in the history, so this time the introduction is made with
    // its plate.
    Show(2, 0);
    Show(1, 0);
    ASSERT_EQ((size_t)CHILDREN, Parts().size());
    EXPECT_EQ(KvRectWords(XRect(713, 494, 84, 34)), KvRectWords(Parts()[BACK_PLATE]->GetRect()));
    ExpectCleanEnd();
}

// A missing page counts 0 pixels high and is not shown; the scene is still built.
TEST_F(XFirstSceneTest, MissingPagesCountAsNothingAndTheSceneIsStillBuilt)
{
    const char* pages[] = {"Komunikace", "Novinky", "Hardware", "Software", "TemaCD", "AkceHdr", "Akce"};
    std::vector<std::string> all;
    for (const char* page : pages)
        all.push_back(std::string("System\\Data\\Uvod\\") + page + ".def");
    // The rows remove every page, only Komunikace, and only Akce. Without its page the
    // communication box keeps just its own 33 pixels; -1 means the height is not compared, since
    // in that row the page is present.
    const struct
    {
        std::vector<std::string> removed;
        int communicationHeight;
    } table[] = {
        {all, 33},
        {{all[0]}, 33},
        {{all[6]}, -1},
    };
    int run = 0;
    for (const auto& row : table)
    {
        KvTraceCapture trace;
        ASSERT_EQ(0, StartOnDemoCd(row.removed, "run" + std::to_string(run++) + "\\"));
        ASSERT_EQ(1u, Scenario()->GetSceneId());
        EXPECT_EQ(std::string::npos, trace.Text().find("did not report")) << "message 16 came";
        EXPECT_FALSE(RootInputLocked());
        if (row.communicationHeight >= 0)
            EXPECT_EQ(row.communicationHeight, Parts()[COMMUNICATION]->GetRect().Height());
        Frames(2);
        Stop();
    }
    EXPECT_EQ("", Leaks());
    EXPECT_EQ(0u, asserts.AssertCount());
}

class XFirstDvdSceneTest : public KvSectionSceneTest
{
};

// Lower pages past the eighth have no category picture; each has its background.
TEST_F(XFirstDvdSceneTest, LowerPagesPastTheCategoryTableGetNoCategoryPicture)
{
    for (char column : {'1', '2'})
        for (char letter = 'a'; letter <= 'e'; ++letter)
            root.Write(std::string("System\\Data\\Uvod\\Soft") + column + letter + ".def", "<text>Program</text>");
    root.Write("System\\Data\\Uvod\\Akce1a.def", "<title>Akce</title>");
    ASSERT_EQ(0, StartWithOwnPages());
    KvRecordingScenario* owner = XNEW(KvRecordingScenario)(presentation);
    XFirstDvdScene* scene = XNEW(XFirstDvdScene)(owner);
    EXPECT_EQ(0, scene->Create(Scenario()->GetContentLayer()));
    std::vector<XSprite*> parts = KvSpriteTree::Children(scene->GetRootSprite());
    // The sum is 29. The first eight lower pages take three sprites each, background, page and
    // picture, which fills indexes 1 to 24; the ninth and tenth take two each, so the ninth starts
    // at 29 - 4 = 25.
    EXPECT_EQ(1u + 10 * 2 + 8, parts.size()) << "one upper page, ten lower pages with backgrounds, eight categories";
    EXPECT_EQ("15 9", KvWords(parts[0]->GetRect().left, parts[0]->GetRect().top));
    // The ninth lower page (column 2, letter d): its background, then the page itself.
    EXPECT_EQ(459, parts[parts.size() - 4]->GetRect().left);
    EXPECT_EQ(463, parts[parts.size() - 3]->GetRect().left);
    // The scene goes before its owner, and the log is read between the two releases, while the
    // recording scenario still exists.
    scene->Release();
    EXPECT_EQ("16 17", KvWords(owner->log[0], owner->log[1]));
    owner->Release();
    ExpectCleanEnd();
}

}  // namespace
