/*
 * Opens the program and offer pages on a demo CD and compares the sprites they build with
 * positions worked out from the pages' own heights. Sprites are found by their index among the
 * root sprite's children, so the checks depend on the order in which the scene adds them. Scenes 7
 * and 9 are both shown by the same scene class, with a number choosing the program or offer.
 * Further tests send wheel messages to a long description and build pages whose files are absent
 * or whose title is too long.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "kvsectionscenetest.h"
#include "xakcescene.h"
#include "xscrollsprite.h"
#include "xsoftinfoscene.h"

namespace {

// The root sprite's children: the title, both boxes (fill, frame, heading, page), the text
// area, the photos, then the scroll bar's container.
enum
{
    // These are indexes into Parts(), so a change in the order of the scene's children must be
    // repeated here. PHOTOS is the index of the first photo; with two photos the scroll bar's
    // container is at PHOTOS + 2.
    TITLE,
    INFO_FILL,
    INFO_FRAME,
    INFO_HEADING,
    INFO_PAGE,
    DATA_FILL,
    DATA_FRAME,
    DATA_HEADING,
    DATA_PAGE,
    TEXT_AREA,
    PHOTOS
};

// A sprite's place as "x y".
std::string Place2(XSprite* sprite)
{
    return KvWords(sprite->GetRect().left, sprite->GetRect().top);
}

class XSoftInfoSceneTest : public KvSectionSceneTest
{
protected:
    std::vector<XSprite*> Parts() const
    {
        return KvSpriteTree::Children(Scenario()->GetCurrentScene()->GetRootSprite());
    }
};

// Programs 1-4 and offers 0 and 1 of the demo CD: the boxes end at y 478 and are as high as
// the taller page + 34; the photos stand in a column at x 619; the description scrolls only
// when it does not fit.
TEST_F(XSoftInfoSceneTest, DetailAndOfferPagesAreLaidOutFromTheirFiles)
{
    ASSERT_EQ(0, StartOnDemoCd());
    const struct
    {
        DWORD scene;
        DWORD number;
        int section;
        size_t photos;
    } table[] = {
        {7, 1, 7, 2}, {7, 2, 7, 2}, {7, 3, 7, 1}, {7, 4, 7, 2}, {9, 0, 10, 1}, {9, 1, 10, 2},
    };
    for (const auto& row : table)
    {
        Show(row.scene, row.number);
        std::string where = KvWords("scene", row.scene, "number", row.number);
        ASSERT_EQ(row.section, Scenario()->GetSection()) << where;
        XSoftInfoScene* scene = Current<XSoftInfoScene>();
        std::vector<XSprite*> parts = Parts();
        // The extra one is the scroll bar's container. The test stops here on a wrong count,
        // because the lines below index into the vector.
        ASSERT_EQ(PHOTOS + row.photos + 1, parts.size()) << where;
        int info = parts[INFO_PAGE]->GetRect().Height(), data = parts[DATA_PAGE]->GetRect().Height();
        // The 34 pixels are 26 above the page and 8 below it. Pages of 200 and 180 pixels give h =
        // 234 and top = 244, and both boxes take the height of the taller one.
        int h = (info > data ? info : data) + 34, top = 478 - h;
        EXPECT_EQ("45 44", Place2(parts[TITLE])) << where;
        EXPECT_EQ(KvRectWords(XRect(44, top, 353, h)), KvRectWords(parts[INFO_FILL]->GetRect())) << where;
        EXPECT_EQ(KvRectWords(XRect(44, top, 353, h)), KvRectWords(parts[INFO_FRAME]->GetRect())) << where;
        EXPECT_EQ(KvRectWords(XRect(48, top + 5, 345, 18)), KvRectWords(parts[INFO_HEADING]->GetRect())) << where;
        EXPECT_EQ(KvWords(54, top + 26), Place2(parts[INFO_PAGE])) << where;
        EXPECT_EQ(KvRectWords(XRect(406, top, 353, h)), KvRectWords(parts[DATA_FILL]->GetRect())) << where;
        EXPECT_EQ(KvWords(416, top + 26), Place2(parts[DATA_PAGE])) << where;
        // The text area takes the room the boxes leave: it starts at 78 and ends 15 pixels above
        // them, so with top = 244 it is 151 high.
        EXPECT_EQ(KvRectWords(XRect(43, 78, 710, top - 93)), KvRectWords(parts[TEXT_AREA]->GetRect())) << where;
        int y = 85;
        for (size_t k = 0; k < row.photos; ++k)
        {
            EXPECT_EQ(KvWords(619, y), Place2(parts[PHOTOS + k])) << where << " photo " << k + 1;
            // Each photo starts 10 pixels below the end of the one before, whatever its height.
            y += parts[PHOTOS + k]->GetRect().Height() + 10;
        }
        XSprite* bar = parts.back();
        EXPECT_EQ(KvRectWords(XRect(757, 78, 11, top - 93)), KvRectWords(bar->GetRect())) << where;
        std::vector<XSprite*> text = KvSpriteTree::Children(parts[TEXT_AREA]);
        ASSERT_EQ(1u, text.size()) << where;
        EXPECT_EQ(750, text[0]->GetRect().Width()) << where << ": beside the photos, then full width";
        // With top = 244 a description of up to 153 pixels counts as fitting, since 153 + 70 is
        // less than 224. The bar must be hidden exactly in that case.
        bool fits = (DWORD)text[0]->GetRect().Height() + 70 < (DWORD)(top - 20);
        EXPECT_EQ(!fits, bar->IsVisible() != 0) << where;
        // A description that fits leaves an empty wheel area. Otherwise the area is the text area
        // moved down by CONTENT_TOP and widened from 710 to 727, so that it covers the bar at 757
        // to 768 too.
        EXPECT_EQ(fits ? "0 0 0 0" : KvRectWords(XRect(43, 78 + CONTENT_TOP, 727, top - 93)),
                  KvRectWords(scene->GetWheelRect()))
            << where;
        SaveStage(std::string(row.scene == 7 ? "detail_" : "offer_") + std::to_string(row.number));
    }
    ExpectCleanEnd();
}

// The wheel scrolls a long description only inside its area and while no frame panel is open.
TEST_F(XSoftInfoSceneTest, TheWheelScrollsALongDescriptionInsideItsArea)
{
    ASSERT_EQ(0, StartOnDemoCd());
    Show(7, 1);
    XSoftInfoScene* scene = Current<XSoftInfoScene>();
    // Without a visible bar the wheel area would be empty and the points below would mean nothing.
    ASSERT_TRUE(scene->GetBarContainer()->IsVisible()) << "program 1's description is long";
    XSprite* area = scene->GetTextArea();
    XRect wheel = scene->GetWheelRect();
    XPoint inside(wheel.left + 20, wheel.top + 20);
    int start = area->GetOrigin().y;
    // The same point is tried with the panel open and later with it hidden, so the panel alone
    // makes the difference.
    scenes->panelHidden = 0;
    WheelAt(-1, inside);
    EXPECT_EQ(start, area->GetOrigin().y) << "a frame panel is open";
    scenes->panelHidden = 1;
    // Here the panel is hidden and the column is the same; only the height is wrong.
    WheelAt(-1, XPoint(wheel.left + 20, wheel.bottom + 5));
    EXPECT_EQ(start, area->GetOrigin().y) << "below the area";
    WheelAt(-1, inside);
    EXPECT_NE(start, area->GetOrigin().y);
    scenes->panelHidden = -1;
    ExpectCleanEnd();
}

// Missing titles, pages and numbers: the page is built with what there is, message 16
// comes and input is free; a long title is cut so that it still closes.
TEST_F(XSoftInfoSceneTest, MissingFilesAndNumberZeroStillBuildThePage)
{
    // Rows in turn: a program and an offer without files of their own, a program without its title
    // file, an offer with a title but none of its three pages, and a title of 300 characters that
    // ends in 61 backslashes.
    const struct
    {
        DWORD scene;
        DWORD number;
        std::vector<std::string> removed;
        std::string title;
        bool hasTitle;
    } table[] = {
        {7, 0, {}, "", false},
        {9, 7, {}, "", false},
        {7, 1, {"System\\Data\\KomSoft\\01.hdr"}, "", false},
        {9,
         0,
         {"System\\Data\\Akce\\00_info.def", "System\\Data\\Akce\\00_data.def", "System\\Data\\Akce\\00_text.def"},
         "",
         true},
        {7, 2, {}, std::string(239, 'x') + std::string(61, '\\'), true},
    };
    int run = 0;
    for (const auto& row : table)
    {
        // Each run has a folder of its own, so files removed or rewritten for one row do not reach
        // the next.
        std::string folder = "run" + std::to_string(run++) + "\\";
        std::string where = KvWords("scene", row.scene, "number", row.number);
        // Begins before the start, so the text searched below covers both the start and the change
        // of scene.
        KvTraceCapture trace;
        ASSERT_EQ(0, StartOnDemoCd(row.removed, folder));
        // Must be written before Show, which makes the scene read it; 02.hdr is the title of the
        // row's program 2.
        if (!row.title.empty())
            root.Write(folder + "System\\Data\\KomSoft\\02.hdr", row.title);
        Show(row.scene, row.number);
        ASSERT_EQ(row.scene, Scenario()->GetSceneId()) << where;
        EXPECT_EQ(std::string::npos, trace.Text().find("did not report")) << where << ": message 16 came";
        EXPECT_FALSE(RootInputLocked()) << where;
        XSoftInfoScene* scene = Current<XSoftInfoScene>();
        EXPECT_EQ(row.hasTitle, scene->GetTitle().HasTitle()) << where;
        std::string markup = scene->GetTitle().GetMarkup();
        // The whole markup, closing tag included, has to stay within 255 characters, so the long
        // title must lose its end and not the tag.
        EXPECT_LE(markup.size(), 255u);
        if (!row.title.empty())
            EXPECT_EQ("xx</title>", markup.substr(markup.size() - 10)) << "cut, the lone backslash dropped";
        // Lets the page run for two frames before the stop, so that drawing an incomplete page is
        // tried as well.
        Frames(2);
        Stop();
    }
    // Checked once after the last Stop, so it covers what all the runs allocated.
    EXPECT_EQ("", Leaks());
    EXPECT_EQ(0u, asserts.AssertCount());
}

}  // namespace
