#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "kvgallerytest.h"
#include "xbuttonsc.h"
#include "xformatedtextrenderer.h"
#include "xscrollsprite.h"

namespace {

const int GRID_LEFT = 100, GRID_TOP = 100 + KV_CONTENT_TOP;

class XThumbailSceneTest : public KvGalleryTest
{
protected:
    // The id of the sprite the pointer reaches at a point of the grid.
    DWORD GridHit(int x, int y) const
    {
        DWORD value = 0;
        XSprite* hit = presentation->HitTest(XPoint(GRID_LEFT + x, GRID_TOP + y), 0, value);
        return hit ? hit->GetId() : 0;
    }
    void HoverGrid(int x, int y)
    {
        HoverAt(XPoint(GRID_LEFT + x, GRID_TOP + y));
        Frames(1);
    }
};

struct sCell
{
    DWORD id;
    int x, y, width, height;
};

// Each thumbnail of the generated set is centred in its 120-pixel cell on the 130-pixel pitch;
// the fourth row goes below the grid's area, so a scroll bar comes with the page.
TEST_F(XThumbailSceneTest, TheGeneratedSetInItsGridWithAScrollBar)
{
    StartGallery();
    XThumbailScene* scene = OpenThumbnails();
    const sCell cells[] = {
        {1, 0, 14, 120, 91}, {3, 274, 0, 91, 120}, {4, 0, 151, 120, 77}, {7, 0, 260, 120, 120}, {8, 130, 281, 120, 77},
    };
    for (const sCell& cell : cells)
    {
        SCOPED_TRACE(cell.id);
        EXPECT_EQ(cell.id, GridHit(cell.x, cell.y));
        EXPECT_EQ(cell.id, GridHit(cell.x + cell.width - 1, cell.y + cell.height - 1));
        EXPECT_NE(cell.id, GridHit(cell.x + cell.width, cell.y + cell.height));
    }
    EXPECT_NE(10u, GridHit(60, 430)) << "the fourth row is cut at the grid's area";
    ASSERT_NE(nullptr, scene->GetScrollBar());
    EXPECT_TRUE(scene->GetScrollBar()->IsVisible());
    EXPECT_EQ(XPoint(13, 67), scene->GetScrollBar()->GetRect().TopLeft());

    // The thumbnail's own pixels are drawn in its cell, in every state.
    XImage* thumbnail = Picture("Viewer\\Set_01\\Thumb\\001");
    ASSERT_NE(nullptr, thumbnail);
    EXPECT_EQ(KvPixel(thumbnail, 60, 45), ScreenPixel(GRID_LEFT + 60, GRID_TOP + 14 + 45));
    HoverGrid(60, 59);
    EXPECT_EQ(KvPixel(thumbnail, 60, 45), ScreenPixel(GRID_LEFT + 60, GRID_TOP + 14 + 45));
    thumbnail->Release();
    SaveScreen("gallery_grid");
    EXPECT_EQ(0u, asserts.AssertCount());
    EXPECT_TRUE(presentation->modal.calls.empty());
}

// Hovering shows the picture's caption in white; an empty record and leaving hide it; a caption
// taller than the knob's track brings the knob, whose drag scrolls it, and another caption
// starts again at its top with the knob at the track's top.
TEST_F(XThumbailSceneTest, CaptionsFollowThePointerAndTheKnobScrollsALongOne)
{
    StartGallery();
    XThumbailScene* scene = OpenThumbnails();
    XSprite* caption = scene->GetCaptionSprite();
    EXPECT_FALSE(caption->IsVisible());
    HoverGrid(60, 60);
    ASSERT_TRUE(caption->IsVisible());
    EXPECT_EQ(XRect(576, 74, 210, 200), caption->GetRect());
    EXPECT_FALSE(scene->GetKnob()->IsVisible());
    EXPECT_NE(std::string::npos, std::string(scene->GetCaptionRenderer()->GetText()).find("Jezero"))
        << "ASCII part of the first caption";

    HoverGrid(60, 250);  // between the rows: the thumbnail is left
    EXPECT_FALSE(caption->IsVisible());

    HoverGrid(190, 190);  // picture 5, the tall caption
    ASSERT_TRUE(caption->IsVisible());
    ASSERT_TRUE(scene->GetKnob()->IsVisible());
    EXPECT_TRUE(scene->GetKnobTrack()->IsVisible());
    int height = scene->GetCaptionRenderer()->CalcSize();
    EXPECT_GT(height, 150);
    EXPECT_DOUBLE_EQ(height / 150.0 - 1, scene->GetCaptionScrollFactor());
    // A drag move of the knob (the pointer on the knob has left the thumbnail, which hides
    // it, so the move is sent here): the origin is (top - 62) times the factor.
    scene->GetKnob()->Move(XSprite::MOVE_TOP_LEFT, 490, 100);
    scene->OnScroll(0, XPoint(0, 0), XSize(0, 0));
    EXPECT_EQ(XPoint(0, (int)(38 * scene->GetCaptionScrollFactor())), caption->GetOrigin());
    scene->GetKnob()->Move(XSprite::MOVE_TOP_LEFT, 490, 140);
    scene->OnScroll(0, XPoint(0, 0), XSize(0, 0));
    EXPECT_EQ(XPoint(0, (int)(78 * scene->GetCaptionScrollFactor())), caption->GetOrigin());

    HoverGrid(60, 60);
    EXPECT_TRUE(caption->IsVisible());
    EXPECT_EQ(XPoint(0, 0), caption->GetOrigin()) << "a short caption is not left scrolled away";
    EXPECT_EQ(100, scene->GetKnob()->GetRect().top);
    EXPECT_FALSE(scene->GetKnob()->IsVisible());

    HoverGrid(260 + 60, 260 + 60);  // picture 9 has no caption
    EXPECT_FALSE(caption->IsVisible());
    EXPECT_FALSE(scene->GetKnob()->IsVisible());
    EXPECT_EQ(0u, asserts.AssertCount());
}

// A click opens the viewer on that picture (the set's name, kind 0 and the 0-based index);
// the wheel scrolls the grid only while the frame's panel is hidden.
TEST_F(XThumbailSceneTest, AClickOpensTheViewerAndTheWheelScrollsTheGrid)
{
    StartGallery();
    XThumbailScene* scene = OpenThumbnails();
    scenes->panelHidden = 0;
    WheelAt(-2, XPoint(GRID_LEFT + 60, GRID_TOP + 60));
    EXPECT_EQ(XPoint(0, 0), scene->GetGrid()->GetOrigin());
    scenes->panelHidden = 1;
    WheelAt(-2, XPoint(GRID_LEFT + 60, GRID_TOP + 60));
    EXPECT_GT(scene->GetGrid()->GetOrigin().y, 0) << "the grid scrolls down";
    WheelAt(50, XPoint(GRID_LEFT + 60, GRID_TOP + 60));
    EXPECT_EQ(XPoint(0, 0), scene->GetGrid()->GetOrigin());

    scenes->TakeCalls();
    ClickAt(XPoint(GRID_LEFT + 300, GRID_TOP + 60));
    EXPECT_NE(std::string::npos, scenes->TakeCalls().find("PlayClickSound 1"));
    Frames(1);
    EXPECT_EQ(11u, Scenario()->GetSceneId());
    EXPECT_EQ(2u, Scenario()->GetSceneParameter());
    EXPECT_EQ(2, Viewer()->GetIndex());
    EXPECT_EQ(0u, asserts.AssertCount());
}

// A page of nine thumbnails fits its area: no scroll bar, and the wheel does nothing.
TEST_F(XThumbailSceneTest, NineThumbnailsNeedNoScrollBar)
{
    std::vector<std::string> nine(9, "Popis");
    root.Write(kCaptions, KvCaptionFile(nine));
    StartGallery();
    XThumbailScene* scene = OpenThumbnails();
    EXPECT_EQ(nullptr, scene->GetScrollBar());
    EXPECT_EQ(9u, GridHit(260 + 60, 260 + 60));
    scenes->panelHidden = 1;
    WheelAt(-3, XPoint(GRID_LEFT + 60, GRID_TOP + 60));
    EXPECT_EQ(XPoint(0, 0), scene->GetGrid()->GetOrigin());
    EXPECT_EQ(0u, asserts.AssertCount());
}

// Damaged caption files and missing thumbnails: the page shows what exists, the rest stays
// empty, and nothing is left behind.
TEST_F(XThumbailSceneTest, DamagedCaptionFilesAndMissingThumbnails)
{
    std::string three = KvCaptionFile({"Jedna", "Dva", "Tri"});
    struct sCase
    {
        const char* name;
        std::string bytes;
        bool write;
        unsigned int count;
    } cases[] = {
        {"missing", "", false, 0},
        {"two bytes", three.substr(0, 2), true, 0},
        {"count past the end", KvLe32(50) + three.substr(4), true, 3},
        {"count too large", KvLe32(0xFFFFFFFFu) + three.substr(4), true, 3},
        {"cut inside the last record", three.substr(0, three.size() - 2), true, 2},
        {"a length past the end", KvLe32(2) + KvLe32(1000) + "Jedna", true, 0},
        {"no 0 byte", KvLe32(1) + KvLe32(5) + "Jedna", true, 1},
        {"overlong", KvCaptionFile({std::string(5000, 'x')}), true, 1},
    };
    root.Remove("System\\Image\\Viewer\\Set_01\\Thumb\\002.jpg");
    StartGallery();
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        root.Remove(kCaptions);
        if (c.write)
            root.Write(kCaptions, c.bytes);
        XThumbailScene* scene = OpenThumbnails();
        ASSERT_NE(nullptr, scene);
        EXPECT_EQ(c.count, scene->GetCaptions().GetCount());
        EXPECT_EQ(0u, GridHit(130 + 60, 60)) << "picture 2 has no thumbnail";
        for (int x = 0; x < 380; x += 130)
            HoverGrid(x + 60, 60);
        HoverGrid(60, 60);
        EXPECT_EQ(c.count > 0, scene->GetCaptionSprite()->IsVisible());
        Scenario()->GoTo(1, 0);
        Frames(1);
    }
    ExpectNothingLeft();
}

}  // namespace
