/*
 * Checks that redrawing by dirty rectangles touches just the stage pixels a change affects and
 * still leaves the picture a full redraw would give. The fixture's tests make one change on a
 * small sprite tree, run a frame and compare the recorded draws, the dirty area and the screen
 * with rectangles worked out by hand. The random test at the end applies changes to the stage and
 * to its own mirror of the tree, paints that mirror and compares the images. The layer's records
 * have to be cleared before a frame, so that what is read afterwards belongs to that frame alone.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include "kvprocess.h"
#include "kvstage.h"
#include "kvtest.h"

namespace {

// Cover indexes its cells as y * 160 + x, so each result has 19200 cells and two results can be
// compared cell by cell.
const XSize kStage(160, 120);

// Which stage pixels a list of rectangles covers, each counted as often as it is covered.
std::vector<int> Cover(const std::vector<XRect>& rects)
{
    // The loop bounds clip to the stage, so parts outside count nowhere and an empty rectangle
    // adds nothing. Comparing covers makes a check independent of how an area is cut up: a 10 x 30
    // strip beside a 30 x 30 box equals one 40 x 30 rectangle, while an overlap shows up as a 2.
    std::vector<int> cells(kStage.cx * kStage.cy, 0);
    for (const XRect& r : rects)
        for (int y = std::max(0, r.top); y < std::min(kStage.cy, r.bottom); ++y)
            for (int x = std::max(0, r.left); x < std::min(kStage.cx, r.right); ++x)
                ++cells[y * kStage.cx + x];
    return cells;
}

// Keeps the area's own order, so comparing the result with a list checks count, order and exact
// edges, which is stricter than comparing covers.
std::vector<XRect> Rects(const XRectArea& area)
{
    std::vector<XRect> rects;
    for (unsigned int i = 0; i < area.GetCount(); ++i)
        rects.push_back(XRect(*area.GetAt(i)));
    return rects;
}

// The root, layer and background pointers are borrowed from m_stage. m_asserts is declared before
// the stage and is therefore destroyed after it, so it is still there while the stage shuts down.
class XPresentationDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fault counter is shared between tests; resetting it here lets TearDown judge this
        // test alone.
        KvRenderFaults() = 0;
        // A failure here ends SetUp, and the framework then skips the test body, so no test runs
        // with the null pointers below.
        ASSERT_EQ(0, m_stage.Init());
        m_root = m_stage.GetRootSprite();
        m_layer = m_stage.Layer();
        // The top byte of a fill's colour is its alpha: 0xFF is opaque, the 0x80 used by other
        // fills is transparent. Rectangles are given as left, top, width and height.
        m_background = m_stage.AddFill(m_root, XRect(kStage), 0xFF203040);
    }
    void TearDown() override { EXPECT_EQ(0, KvRenderFaults()); }

    void Frame()
    {
        m_layer->Forget();
        m_stage.Frame(40, 0);
    }
    // The draws of one renderer in the last frame.
    std::vector<XRect> DrawsOf(XSprite* sprite)
    {
        // Draw records name the renderer, so this tells sprites apart as long as each has a
        // renderer of its own. A hidden sprite keeps its renderer and simply gives an empty list.
        std::vector<XRect> rects;
        for (const KvDibGraphicsAl::sDraw& draw : m_layer->m_draws)
            if (draw.renderer == sprite->GetRenderer())
                rects.push_back(draw.destination);
        return rects;
    }
    // What a full redraw of the tree shows. It empties the draw lists, so the next frame
    // redraws everything; tests call it last.
    void ExpectScreenIsAFullRedraw()
    {
        // The copy has to come first, because the full frame below overwrites the screen.
        XDibImage* shown = KvMakeImage(kStage);
        m_layer->m_screen->CopyTo(shown, XPoint(0, 0), XRect(kStage));
        int mode = m_stage.GetDrawMode();
        m_stage.SetDrawMode(XPresentation::DRAW_FULL);
        Frame();
        m_stage.SetDrawMode(mode);
        XPoint where;
        // An EXPECT lets the function run on after a mismatch, so the copied image is still
        // released.
        EXPECT_TRUE(KvSameImage(shown, m_layer->m_screen, &where)) << where.x << "," << where.y;
        shown->Release();
    }

    KvAssertRecorder m_asserts;
    KvStage m_stage{kStage};
    XSprite* m_root = 0;
    KvDibGraphicsAl* m_layer = 0;
    XSprite* m_background = 0;
};

}  // namespace

TEST_F(XPresentationDrawTest, AFrameWithoutChangesDrawsAndCopiesNothing)
{
    m_stage.AddFill(m_root, XRect(10, 10, 30, 30), 0x80FF0000);
    Frame();
    // Nothing has been shown before the first frame, so the whole stage is dirty, as a single
    // rectangle.
    EXPECT_EQ(std::vector<XRect>({XRect(kStage)}), Rects(m_stage.GetDirtyArea()));
    Frame();
    EXPECT_EQ(0u, m_stage.GetDirtyArea().GetCount());
    EXPECT_TRUE(m_layer->m_draws.empty());
    EXPECT_TRUE(m_layer->m_presented.empty());
    // The counter runs on across Forget: two frames, two presents, the second one with nothing to
    // copy.
    EXPECT_EQ(2, m_layer->m_dirtyPresents);
}

TEST_F(XPresentationDrawTest, AChangedTransparentSpriteRedrawsOnlyItsRectangle)
{
    // The background now ends before x = 100 while the glass spans x 90 to 109, so 10 of its 20
    // columns have something opaque beneath them.
    m_background->SetRect(XRect(0, 0, 100, 100));
    XSprite* glass = m_stage.AddFill(m_root, XRect(90, 30, 20, 20), 0x80FFFFFF);
    Frame();
    glass->Invalidate();
    Frame();
    // Clipped to the background: nothing opaque lies right of it.
    EXPECT_EQ(std::vector<XRect>({XRect(90, 30, 10, 20)}), Rects(m_stage.GetDirtyArea()));
    // The background has to be redrawn under the glass, since blending onto the old picture would
    // apply the transparent colour twice.
    EXPECT_EQ(std::vector<XRect>({XRect(90, 30, 10, 20)}), DrawsOf(m_background));
    EXPECT_EQ(std::vector<XRect>({XRect(90, 30, 10, 20)}), DrawsOf(glass));
}

TEST_F(XPresentationDrawTest, AMovedOpaqueSpriteRedrawsItsOldAndNewPlace)
{
    XSprite* box = m_stage.AddFill(m_root, XRect(20, 20, 30, 30), 0xFF00FF00);
    Frame();
    box->MoveBy(XPoint(10, 0));
    Frame();
    // The old place covers x 20 to 49 and the new one 30 to 59, together 40 columns. The dirty
    // area may come in several pieces, but equal covers mean that no pixel lies in two of them.
    EXPECT_EQ(Cover({XRect(20, 20, 40, 30)}), Cover(Rects(m_stage.GetDirtyArea())));
    EXPECT_EQ(std::vector<XRect>({XRect(30, 20, 30, 30)}), DrawsOf(box));
    // The background is needed just where the box has gone, x 20 to 29. Under the new place the
    // opaque box hides it.
    EXPECT_EQ(Cover({XRect(20, 20, 10, 30)}), Cover(DrawsOf(m_background)));
    ExpectScreenIsAFullRedraw();
}

TEST_F(XPresentationDrawTest, AHiddenSpriteIsPaintedOverFromBelow)
{
    XSprite* box = m_stage.AddFill(m_root, XRect(20, 20, 30, 30), 0xFF00FF00);
    XSprite* inner = m_stage.AddFill(box, XRect(5, 5, 10, 10), 0x80FF00FF);
    Frame();
    box->SetVisible(0);
    Frame();
    EXPECT_EQ(Cover({XRect(20, 20, 30, 30)}), Cover(Rects(m_stage.GetDirtyArea())));
    EXPECT_EQ(Cover({XRect(20, 20, 30, 30)}), Cover(DrawsOf(m_background)));
    EXPECT_TRUE(DrawsOf(box).empty());
    // The child was never hidden itself; it disappears because its parent did.
    EXPECT_TRUE(DrawsOf(inner).empty());
    box->SetVisible(1);
    Frame();
    // A child's rectangle is relative to its parent: (5, 5) inside a box at (20, 20) is (25, 25)
    // on the stage.
    EXPECT_EQ(std::vector<XRect>({XRect(25, 25, 10, 10)}), DrawsOf(inner));
    ExpectScreenIsAFullRedraw();
}

// The screen must never keep showing the old top sprite.
TEST_F(XPresentationDrawTest, ReorderingOverlappingSpritesRedrawsTheOverlap)
{
    struct Case
    {
        const char* what;
        bool transparentLower;
        // True raises the first sprite, false moves the second one below it. Both end in the same
        // order, reached by different calls.
        bool raise;
    } cases[] = {
        {"raise the opaque lower one", false, true},
        {"raise the transparent lower one", true, true},
        {"move the opaque upper one below", false, false},
        {"move the transparent upper one below", true, false},
    };
    for (const Case& c : cases)
    {
        // The squares share the 20 x 20 pixels from (40, 40) to (59, 59), the one place where
        // their order can be seen.
        XSprite* lower = m_stage.AddFill(m_root, XRect(20, 20, 40, 40), c.transparentLower ? 0x80FF0000 : 0xFFFF0000);
        XSprite* upper = m_stage.AddFill(m_root, XRect(40, 40, 40, 40), 0xFF0000FF);
        Frame();
        int result = c.raise ? m_root->RaiseChild(lower) : m_root->MoveChildAfter(lower, upper);
        EXPECT_EQ(0, result);
        Frame();
        // Either way the lower one is now on top and is drawn over the overlap.
        EXPECT_FALSE(DrawsOf(lower).empty()) << c.what;
        SCOPED_TRACE(c.what);
        ExpectScreenIsAFullRedraw();
        // The pair has to go before the next case, or it would lie beneath the new sprites.
        m_root->DeleteChild(lower);
        m_root->DeleteChild(upper);
        Frame();
    }
}

TEST_F(XPresentationDrawTest, ATransparentSpriteOverTwoOpaqueOnesIsDrawnOncePerPixel)
{
    // The two opaque halves meet at x = 80 and the glass spans x 60 to 99, so 20 of its columns
    // lie over each half.
    m_stage.AddFill(m_root, XRect(0, 0, 80, 120), 0xFF406080);
    m_stage.AddFill(m_root, XRect(80, 0, 80, 120), 0xFF806040);
    XSprite* glass = m_stage.AddFill(m_root, XRect(60, 30, 40, 20), 0x80FFFFFF);
    Frame();
    glass->Invalidate();
    Frame();
    std::vector<XRect> pieces = DrawsOf(glass);
    // The glass is drawn in one piece for each opaque sprite below it. The cover check that
    // follows proves the pieces do not overlap; a pixel in both would be blended twice.
    EXPECT_EQ(2u, pieces.size());
    EXPECT_EQ(Cover({XRect(60, 30, 40, 20)}), Cover(pieces));
    // The halves together hide the whole stage, so drawing the background would be wasted work.
    EXPECT_TRUE(DrawsOf(m_background).empty());
    ExpectScreenIsAFullRedraw();
}

TEST_F(XPresentationDrawTest, RenderersDrawOnlyInsideTheirSpritesClippedRectangle)
{
    XSprite* panel = m_stage.AddFill(m_root, XRect(100, 60, 50, 50), 0xFF101010);
    panel->SetOrigin(XPoint(10, 0));
    // Local (0, 20) minus the panel's origin (10, 0) plus its corner (100, 60) gives (90, 80) on
    // the stage. The panel covers x 100 to 149 and y 60 to 109, which leaves XRect(100, 80, 50,
    // 30) of this child.
    XSprite* wide = m_stage.AddFill(panel, XRect(0, 20, 90, 90), 0x80FFFF00);
    // Sticks out over the top and right edges of the stage: of y -10 to 29 and x 140 to 179, just
    // XRect(140, 0, 20, 30) is visible.
    XSprite* edge = m_stage.AddFill(m_root, XRect(140, -10, 40, 40), 0xFF00FFFF);
    Frame();
    struct Case
    {
        XSprite* sprite;
        XRect clipped;
    } cases[] = {{panel, XRect(100, 60, 50, 50)}, {wide, XRect(100, 80, 50, 30)}, {edge, XRect(140, 0, 20, 30)}};
    for (const Case& c : cases)
    {
        std::vector<XRect> draws = DrawsOf(c.sprite);
        EXPECT_EQ(Cover({c.clipped}), Cover(draws));
        for (const XRect& r : draws)
        {
            // Cover ignores whatever lies off the stage, so each draw is checked once more: its
            // intersection with the clipped rectangle must be the draw itself.
            XRect inside;
            EXPECT_TRUE(inside.IntersectOf(r, c.clipped) && inside == r);
        }
    }
    // The panel shows its local (10, 0) at its top-left corner.
    unsigned char shade[3];
    static_cast<KvPatternRenderer*>(panel->GetRenderer())->Shade(10, 0, shade);
    // Stage point (100, 60) shows the panel alone, because the transparent child starts at y = 80.
    const unsigned char* pixel = m_layer->m_back->GetPixelPtr(100, 60);
    EXPECT_EQ(0, memcmp(shade, pixel, 3));
}

TEST_F(XPresentationDrawTest, AScrolledSpriteShowsTheOriginAtItsCorner)
{
    XSprite* page = m_stage.AddFill(m_root, XRect(30, 20, 60, 60), 0xFF000000);
    // The row lies at local y 100 in a page 60 pixels high, so it is out of sight until the page
    // is scrolled.
    XSprite* row = m_stage.AddFill(page, XRect(0, 100, 60, 10), 0xFFFFFFFF);
    Frame();
    page->SetOrigin(XPoint(0, 100));
    Frame();
    unsigned char shade[3];
    static_cast<KvPatternRenderer*>(row->GetRenderer())->Shade(0, 0, shade);
    EXPECT_EQ(0, memcmp(shade, m_layer->m_screen->GetPixelPtr(30, 20), 3));
    // The row is 10 pixels high. Stage y 30 is 10 below the page's corner, so it shows local y 100
    // + 10 = 110, just past the row, where the page's own fill appears.
    static_cast<KvPatternRenderer*>(page->GetRenderer())->Shade(0, 110, shade);
    EXPECT_EQ(0, memcmp(shade, m_layer->m_screen->GetPixelPtr(30, 30), 3));
    ExpectScreenIsAFullRedraw();
}

TEST_F(XPresentationDrawTest, TheFrameAfterAFullRedrawRedrawsEverything)
{
    Frame();
    XSprite* box = m_stage.AddFill(m_root, XRect(20, 20, 30, 30), 0xFF00FF00);
    m_stage.SetDrawMode(XPresentation::DRAW_FULL);
    Frame();
    EXPECT_EQ(1, m_layer->m_fullPresents);
    EXPECT_FALSE(DrawsOf(box).empty());
    m_stage.SetDrawMode(XPresentation::DRAW_DIRTY);
    m_root->DeleteChild(box);
    Frame();
    // Deleting the box would by itself dirty no more than its 30 x 30 pixels. The whole stage is
    // dirty because the frame before was a full one.
    EXPECT_EQ(std::vector<XRect>({XRect(kStage)}), Rects(m_stage.GetDirtyArea()));
    // The expected picture is the background rendered directly, so any trace of the deleted box
    // would differ.
    XDibImage* empty = KvMakeImage(kStage);
    m_background->GetRenderer()->Render(empty, XPoint(0, 0), XRect(kStage));
    EXPECT_TRUE(KvSameImage(empty, m_layer->m_screen));
    empty->Release();
    // Collecting only draws nothing.
    m_stage.SetDrawMode(XPresentation::DRAW_COLLECT);
    // Gives the frame something it could draw; without this an empty draw list would prove
    // nothing.
    m_background->Invalidate();
    Frame();
    EXPECT_TRUE(m_layer->m_draws.empty());
}

TEST_F(XPresentationDrawTest, ASceneForAPersonToLookAt)
{
    // The picture starts out filled with the key colour, and the loop writes a grey ellipse into
    // it, 14 pixels from centre to side and 7 to top and bottom. The grey falls from 160 at y = 8
    // to 104 at y = 22. What stays green is left out by the keyed renderer.
    XDibImage* picture = KvMakeImage(XSize(40, 30), 0x00FF00);
    for (int y = 5; y < 25; ++y)
        for (int x = 5; x < 35; ++x)
            if ((x - 20) * (x - 20) + (y - 15) * (y - 15) * 4 < 200)
                memset(picture->GetPixelPtr(x, y), 0xC0 - 4 * y, 3);
    KvImageRenderer* keyed = XNEW(KvImageRenderer)(picture, true, 0x00FF00);
    // The renderer goes on using the picture through its own reference, so the test can give up
    // the one it made.
    picture->Release();
    XSprite* panel = m_stage.AddFill(m_root, XRect(10, 10, 90, 70), 0xFF6080A0);
    m_stage.AddFill(panel, XRect(10, 10, 50, 20), 0xB7FFFFFF);
    XSprite* image = m_stage.Add(m_root, keyed, XPoint(70, 50));
    keyed->Release();
    m_stage.AddFill(m_root, XRect(60, 70, 80, 30), 0x80ACACAC);
    Frame();
    // Moving after a first frame means that the saved picture was put together from dirty
    // rectangles, not from the initial redraw.
    image->MoveBy(XPoint(30, -20));
    panel->MoveBy(XPoint(5, 5));
    Frame();
    EXPECT_TRUE(KvSaveBmp(m_layer->m_screen, KvTestOutputDir() + "\\presentation_scene.bmp"));
    ExpectScreenIsAFullRedraw();
}

namespace {

// The random test's own picture of the tree: the children's order, kept by the test itself,
// and a painter that draws it from the sprites' rectangles, origins and renderers.
struct Node
{
    XSprite* sprite;
    // Null for the root.
    Node* parent;
    // Bottom first. The order must change together with that of the sprite's children, or Paint
    // would expect another picture.
    std::vector<Node*> children;
    // A group has children, may scroll and is never replaced; its renderer is a pattern fill or
    // none.
    bool group;
    // Follows the kind of renderer NewRenderer gave last; sprites showing an image are left out of
    // resizing.
    bool image;
};

// Order and parentage are the part of the tree kept twice; rectangles, origins, visibility and
// renderers are read from the sprites when painting. The fixed seed repeats the same changes in
// each run of a build, and adding or removing one Roll shifts everything after it. Where an
// argument list holds two Rolls, the compiler chooses which runs first, so another compiler may
// give another sequence.
class Scene
{
public:
    explicit Scene(KvStage& stage) : m_stage(stage), m_random(20070302), m_picture(KvMakeImage(XSize(48, 36)))
    {
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 48; ++x)
            {
                unsigned char* p = m_picture->GetPixelPtr(x, y);
                // Blocks of 6 x 6 pixels whose column and row add up to a multiple of 3 take the
                // key colour, for example column 2, row 1. The other pixels have 0x90 in their
                // third byte and so can never equal the key by chance.
                bool key = (x / 6 + y / 6) % 3 == 0;
                p[0] = key ? 0x00 : (unsigned char)(x * 5);
                p[1] = key ? 0xFF : (unsigned char)(y * 7);
                p[2] = key ? 0x00 : 0x90;
            }
        m_root.sprite = stage.GetRootSprite();
        m_root.parent = 0;
        m_root.group = true;
        m_root.image = false;
        XDibImage* picture = KvBackground();
        KvImageRenderer* background = XNEW(KvImageRenderer)(picture, false);
        picture->Release();
        m_background = Adopt(&m_root, stage.Add(m_root.sprite, background, XPoint(0, 0)), false, true);
        background->Release();
        for (int g = 0; g < 3; ++g)
        {
            // The groups start at (10, 10), (50, 30) and (90, 50), so neighbours overlap by 40 x
            // 50 pixels and the last one reaches over the right edge. The middle one is opaque.
            Node* group = Adopt(&m_root,
                                m_stage.AddFill(m_root.sprite, XRect(10 + 40 * g, 10 + 20 * g, 80, 70),
                                                g == 1 ? 0xFF5A3C1E : 0x60FFFFFF),
                                true, false);
            // Covers a sprite that draws nothing itself but still places and clips its children.
            if (g == 2)
                group->sprite->SetRenderer(0);
            for (int i = 0; i < 4; ++i)
                AddLeaf(group);
        }
        for (int i = 0; i < 5; ++i)
            AddLeaf(&m_root);
    }
    ~Scene() { m_picture->Release(); }

    // One random change of the tree, described for a failure message.
    std::string Change()
    {
        Node* node = Pick();
        std::ostringstream what;
        // The id is written before the change, since a replacement deletes both the node and its
        // sprite.
        what << node->sprite->GetId() << " ";
        // Roll gives 0 to 10, and 10 falls to the default. Some other choices also leave the tree
        // alone, such as scrolling a leaf.
        switch (Roll(11))
        {
        case 0:
            node->sprite->MoveBy(XPoint(Roll(31) - 15, Roll(31) - 15));
            what << "move by";
            break;
        case 1:
            node->sprite->MoveTo(XPoint(Roll(170) - 20, Roll(130) - 20));
            what << "move to";
            break;
        case 2:
            node->sprite->SetVisible(!node->sprite->IsVisible());
            what << "show or hide";
            break;
        case 3:
            NewRenderer(node);
            what << "new renderer";
            break;
        case 4:
            // The colour changes inside the renderer the sprite already has, so the sprite is
            // invalidated by hand. The cast gives null for image renderers and for groups without
            // a renderer.
            if (KvPatternRenderer* fill = dynamic_cast<KvPatternRenderer*>(node->sprite->GetRenderer()))
            {
                fill->SetColor(RandomColor());
                node->sprite->Invalidate();
            }
            what << "recolour";
            break;
        case 5:
            EXPECT_EQ(0, node->parent->sprite->RaiseChild(node->sprite));
            Raise(node);
            what << "raise";
            break;
        case 6:
        {
            // May pick the background, which then hides the node completely, or the node itself,
            // which must succeed and leave the order as it was.
            Node* upper = node->parent->children[Roll(node->parent->children.size())];
            // It is the second argument that moves, to directly below the first. From A B C D with
            // node A and upper D the mirror expects B C A D, not A D B C.
            EXPECT_EQ(0, node->parent->sprite->MoveChildAfter(upper->sprite, node->sprite));
            if (upper != node)
                PutBelow(node, upper);
            what << "below " << upper->sprite->GetId();
            break;
        }
        case 7:
            if (node->group)
                node->sprite->SetOrigin(XPoint(Roll(21) - 10, Roll(21) - 10));
            what << "scroll";
            break;
        case 8:
            if (!node->image)
                node->sprite->SetRect(XRect(node->sprite->GetRect().TopLeft(), XSize(Roll(50) + 5, Roll(40) + 5)));
            what << "resize";
            break;
        // Groups are left out because their children's nodes would be left without a parent.
        case 9:
            if (!node->group)
                Replace(node);
            what << "replace";
            break;
        default:
            what << "nothing";
            break;
        }
        return what.str();
    }

    // The full redraw: a painter over the test's tree. Also notes each renderer's clipped
    // rectangle on the stage.
    void Paint(XImage* image)
    {
        // Rebuilt for each picture, so the renderer of a hidden, fully clipped or deleted sprite
        // has no entry. The image itself is not cleared: the background covers all of it and is
        // never moved or hidden.
        m_clipped.clear();
        for (Node* child : m_root.children)
            Paint(child, XRect(kStage), XPoint(0, 0), image);
    }
    const std::map<XRenderer*, XRect>& Clipped() const { return m_clipped; }

private:
    XDibImage* KvBackground()
    {
        XDibImage* image = KvMakeImage(kStage);
        for (int y = 0; y < kStage.cy; ++y)
            for (int x = 0; x < kStage.cx; ++x)
            {
                // The colour changes with the position, so a piece taken from the wrong place
                // shows up as a difference. The casts wrap around: 3 * 86 = 258 is stored as 2.
                unsigned char* p = image->GetPixelPtr(x, y);
                p[0] = (unsigned char)(x + y);
                p[1] = (unsigned char)(2 * y);
                p[2] = (unsigned char)(3 * x);
            }
        return image;
    }
    // Gives 0 to n - 1; n must not be 0. Callers that pass a list's size have at least the picked
    // node in it.
    int Roll(size_t n) { return (int)(m_random() % n); }
    DWORD RandomColor()
    {
        // Three of the six entries are opaque, so about half of the fills hide what is below them.
        static const DWORD alphas[] = {0xFF, 0xFF, 0x80, 0x40, 0xC0, 0xFF};
        return alphas[Roll(6)] << 24 | (m_random() & 0xFFFFFF);
    }
    Node* Adopt(Node* parent, XSprite* sprite, bool group, bool image)
    {
        // The node goes on top of its siblings, which matches a sprite just added as the last
        // child. The sprite pointer is borrowed; the tree keeps the sprite alive.
        m_nodes.emplace_back(new Node{sprite, parent, {}, group, image});
        Node* node = m_nodes.back().get();
        sprite->SetId((DWORD)m_nodes.size());
        parent->children.push_back(node);
        return node;
    }
    void AddLeaf(Node* parent)
    {
        XSprite* sprite = XNEW(XSprite)(&m_stage);
        sprite->MoveTo(XPoint(Roll(90) - 10, Roll(70) - 10));
        parent->sprite->AddChild(sprite);
        sprite->Release();
        Node* node = Adopt(parent, sprite, false, false);
        NewRenderer(node);
    }
    void NewRenderer(Node* node)
    {
        XRenderer* renderer;
        if (!node->group && Roll(3) == 0)
        {
            renderer = XNEW(KvImageRenderer)(m_picture, Roll(2) == 0, 0x00FF00);
            node->image = true;
        }
        else if (node->group && Roll(3) == 0)
        {
            node->sprite->SetRenderer(0);
            return;
        }
        else
        {
            XSize size(Roll(50) + 5, Roll(40) + 5);
            // A group keeps its present size. A leaf gets 5 to 54 by 5 to 44 pixels, and since
            // AddLeaf and Replace set no size, this is where a new leaf gets its extent.
            if (node->group)
                size = node->sprite->GetRect().Size();
            renderer = XNEW(KvPatternRenderer)(size, RandomColor());
            node->image = false;
        }
        node->sprite->SetRenderer(renderer);
        renderer->Release();
    }
    // Any sprite but the background and the root.
    Node* Pick()
    {
        // The loop ends because the three groups are never removed, so there is always something
        // to pick.
        for (;;)
        {
            Node* node = m_nodes[Roll(m_nodes.size())].get();
            if (node != m_background && node->parent)
                return node;
        }
    }
    void Raise(Node* node)
    {
        std::vector<Node*>& siblings = node->parent->children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), node));
        siblings.push_back(node);
    }
    void PutBelow(Node* node, Node* upper)
    {
        std::vector<Node*>& siblings = node->parent->children;
        // Erasing invalidates iterators, so upper is looked up afterwards. The two must differ: a
        // node looked up after its own removal would not be found and would land on top.
        siblings.erase(std::find(siblings.begin(), siblings.end(), node));
        siblings.insert(std::find(siblings.begin(), siblings.end(), upper), node);
    }
    // Deletes the leaf and adds a new one at a random place among its siblings.
    void Replace(Node* node)
    {
        Node* parent = node->parent;
        std::vector<Node*>& siblings = parent->children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), node));
        parent->sprite->DeleteChild(node->sprite);
        node->parent = 0;
        node->sprite = 0;
        // Frees the node, so this comes after its last use; from here on just the saved parent and
        // the sibling list may be used.
        m_nodes.erase(std::find_if(m_nodes.begin(), m_nodes.end(),
                                   [node](const std::unique_ptr<Node>& n) { return n.get() == node; }));
        XSprite* sprite = XNEW(XSprite)(&m_stage);
        sprite->MoveTo(XPoint(Roll(140), Roll(100)));
        // Gives 0 to the number of siblings. 0 means the bottom, passed on as a null predecessor;
        // 2 puts the new sprite after siblings[1], at index 2 in both trees.
        size_t at = Roll(siblings.size() + 1);
        Node* after = at == 0 ? 0 : siblings[at - 1];
        parent->sprite->InsertChild(sprite, after ? after->sprite : 0);
        sprite->Release();
        m_nodes.emplace_back(new Node{sprite, parent, {}, false, false});
        Node* fresh = m_nodes.back().get();
        sprite->SetId(1000 + (DWORD)m_nodes.size());
        siblings.insert(siblings.begin() + at, fresh);
        NewRenderer(fresh);
    }
    void Paint(Node* node, const XRect& parentRect, const XPoint& parentOrigin, XImage* image)
    {
        XSprite* sprite = node->sprite;
        if (!sprite->IsVisible())
            return;
        XRect rect = sprite->GetRect();
        // Turns the parent's local coordinates into stage coordinates. The parent's rectangle is
        // already clipped, and the origin passed with it belongs to that clipped corner.
        rect.Offset(XPoint(parentRect.left - parentOrigin.x, parentRect.top - parentOrigin.y));
        XRect clipped;
        // Children show nothing outside their parent, so the whole subtree can be skipped.
        if (!clipped.IntersectOf(rect, parentRect))
            return;
        // What is cut off at the left or top moves the origin by the same amount: a sprite at x =
        // -10 with origin 0 is drawn from stage x 0, starting at its local x 10.
        XPoint origin(sprite->GetOrigin().x + clipped.left - rect.left, sprite->GetOrigin().y + clipped.top - rect.top);
        if (XRenderer* renderer = sprite->GetRenderer())
        {
            renderer->Render(image, clipped.TopLeft(), XRect(origin, clipped.Size()));
            m_clipped[renderer] = clipped;
        }
        for (Node* child : node->children)
            Paint(child, clipped, origin, image);
    }

    KvStage& m_stage;
    std::mt19937 m_random;
    XDibImage* m_picture;
    Node m_root;
    Node* m_background;
    // Holds the nodes in order of creation, not of drawing. Each node keeps its address while the
    // vector grows, so the parent and child pointers stay valid.
    std::vector<std::unique_ptr<Node>> m_nodes;
    std::map<XRenderer*, XRect> m_clipped;
};

}  // namespace

// For random changes of overlapping opaque and transparent sprites, every frame drawn by dirty
// rectangles shows, on the screen and in the back buffer, exactly what a full redraw shows.
TEST(XPresentationDirtyTest, EveryFrameEqualsAFullRedraw)
{
    KvAssertRecorder asserts;
    KvRenderFaults() = 0;
    KvStage stage(kStage);
    ASSERT_EQ(0, stage.Init());
    KvDibGraphicsAl* layer = stage.Layer();
    Scene scene(stage);
    XDibImage* full = KvMakeImage(kStage);
    std::vector<std::string> changes;
    int partialFrames = 0;
    for (int frame = 0; frame < 400; ++frame)
    {
        std::string step;
        // One frame in seven has no change, the others have one to three: frame 13 has none, frame
        // 14 has 1 + 14 % 3 = 3.
        int count = frame % 7 == 6 ? 0 : 1 + frame % 3;
        for (int i = 0; i < count; ++i)
            step += scene.Change() + "; ";
        changes.push_back(step);
        // Now and then a full redraw, as after a change of display settings.
        bool fullRedraw = frame % 97 == 50;
        stage.SetDrawMode(fullRedraw ? XPresentation::DRAW_FULL : XPresentation::DRAW_DIRTY);
        layer->Forget();
        stage.Frame(40, 0);
        scene.Paint(full);
        XPoint where;
        bool same = KvSameImage(full, layer->m_screen, &where) && KvSameImage(full, layer->m_back, &where);
        if (!same)
        {
            std::string history;
            // Lists the last five steps. The size is tested first because the unsigned subtraction
            // would wrap around for a shorter history.
            for (size_t i = changes.size() > 5 ? changes.size() - 5 : 0; i < changes.size(); ++i)
                history += "\n  " + changes[i];
            KvSaveBmp(layer->m_screen, KvTestOutputDir() + "\\presentation_dirty_failed.bmp");
            KvSaveBmp(full, KvTestOutputDir() + "\\presentation_dirty_expected.bmp");
            FAIL() << "frame " << frame << " differs at " << where.x << "," << where.y << " after:" << history;
        }
        // Each renderer drew only inside its clipped rectangle and never twice on a pixel.
        std::map<XRenderer*, std::vector<XRect>> draws;
        for (const KvDibGraphicsAl::sDraw& draw : layer->m_draws)
            draws[draw.renderer].push_back(draw.destination);
        for (const auto& entry : draws)
        {
            auto clipped = scene.Clipped().find(entry.first);
            // No entry means that something was drawn for a sprite that shows nothing in the
            // expected picture.
            ASSERT_NE(scene.Clipped().end(), clipped) << "frame " << frame;
            std::vector<int> cover = Cover(entry.second);
            std::vector<int> inside = Cover({clipped->second});
            // inside is 1 within the clipped rectangle and 0 elsewhere, so one comparison rejects
            // both a stray pixel and one drawn twice.
            for (size_t i = 0; i < cover.size(); ++i)
                ASSERT_LE(cover[i], inside[i]) << "frame " << frame << " pixel " << i;
        }
        // Unless the frame before was a full redraw, a frame without changes draws nothing.
        if (count == 0 && frame % 97 != 50 && frame % 97 != 51)
        {
            EXPECT_EQ(0u, stage.GetDirtyArea().GetCount()) << "frame " << frame;
        }
        if (layer->PresentedPixels() < kStage.cx * kStage.cy / 2)
            ++partialFrames;
    }
    // Guards the test itself: a stage that redrew everything each time would pass the comparisons
    // above, so more than half of the 400 frames must present fewer than 9600 pixels.
    EXPECT_GT(partialFrames, 200);
    EXPECT_EQ(0, KvRenderFaults());
    EXPECT_EQ(0u, asserts.AssertCount());
    KvSaveBmp(layer->m_screen, KvTestOutputDir() + "\\presentation_dirty_last_frame.bmp");
    full->Release();
}
