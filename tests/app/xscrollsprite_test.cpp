/*
 * Drives a scroll bar with pointer, frame and direct calls and reads the result in two places: the
 * vertical origin of the target it scrolls and the top of its thumb. The fixture builds one bar
 * over a filled target, with 1000 pixels of content and 100 visible, and places it away from the
 * stage's corner. A test's steps build on each other, because the position reached by one is where
 * the next begins. Expected numbers follow from a scroll distance of 900 pixels spread over a
 * thumb travel of 55.
 */
#include <gtest/gtest.h>
#include <vector>
#include "kvbuttonstage.h"
#include "xbuttonsc.h"
#include "xbuttonstatebehaviour.h"
#include "xscrollsprite.h"

namespace {

// A bar of 11 x 100 at (100, 20): buttons of 11 x 12, a thumb of 9 x 20, so the track is
// (1, 11) 9 x 75 and the thumb travels 55 pixels; 1000 pixels of content, 100 visible.
class XScrollSpriteTest : public KvButtonTest
{
protected:
    void SetUp() override
    {
        KvButtonTest::SetUp();
        m_target = m_stage.AddFill(m_root, XRect(10, 10, 80, 100), 0xFF204060);
        // The images differ only in colour; index 0 and 1 serve the up button, 2 and 3 the down
        // button, normal before lit.
        for (int i = 0; i < 4; ++i)
            m_buttons[i] = KvPatternImage(XSize(10, 12), 0x400000 * (i + 1));
        m_thumbImage = KvPatternImage(XSize(9, 20), 0x00C000);
        XScrollSprite::sScrollInfo info = {};
        info.m_upNormal = m_buttons[0];
        info.m_upLit = m_buttons[1];
        info.m_downNormal = m_buttons[2];
        info.m_downLit = m_buttons[3];
        info.m_step = 10;
        info.m_size = XSize(11, 100);
        info.m_thumb = m_thumbImage;
        info.m_target = m_target;
        info.m_contentHeight = 1000;
        info.m_visibleHeight = 100;
        m_bar = XNEW(XScrollSprite)(&m_stage);
        m_bar->Create(info);
        m_root->AddChild(m_bar);
        m_bar->MoveTo(XPoint(100, 20));
    }
    void TearDown() override
    {
        m_bar->Release();
        for (XDibImage* image : m_buttons)
            image->Release();
        m_thumbImage->Release();
        // Read after the bar and the images are released, so an assertion raised by a release
        // counts as well.
        EXPECT_EQ(0u, m_checks.AssertCount());
        KvButtonTest::TearDown();
    }
    int Position() const { return m_target->GetOrigin().y; }
    int ThumbTop() const { return m_bar->GetThumb()->GetRect().top; }
    // A click at a point of the bar.
    void Click(int x, int y)
    {
        // The bar stands at (100, 20), so points given relative to the bar are moved there before
        // they go to the stage.
        Move(100 + x, 20 + y);
        Down(100 + x, 20 + y);
        Up(100 + x, 20 + y);
    }

    XSprite* m_target = 0;
    XDibImage* m_buttons[4] = {};
    XDibImage* m_thumbImage = 0;
    XScrollSprite* m_bar = 0;
};

TEST_F(XScrollSpriteTest, TheTrackLiesBetweenTheButtons)
{
    EXPECT_EQ(XRect(1, 11, 9, 75), m_bar->GetTrack());
    EXPECT_EQ(XPoint(0, 88), m_bar->GetButton(XScrollSprite::ID_DOWN)->GetRect().TopLeft());
    EXPECT_EQ(11, ThumbTop());
}

TEST_F(XScrollSpriteTest, ScrollToKeepsTheTargetInReach)
{
    // The thumb's top is 11 + position * 55 / distance, rounded down: 450 * 55 / 900 gives 27, and
    // 899 gives 54. Asking for the full 900 puts the thumb at its end, 66, while the target stops
    // one pixel earlier at 899. The last row has a distance of 1, so the thumb travels all 55
    // pixels and the target stays at 0.
    struct
    {
        DWORD content;
        int to, position, thumb;
    } cases[] = {
        {1000, -5, 0, 11},
        {1000, 0, 0, 11},
        {1000, 450, 450, 11 + 27},
        {1000, 899, 899, 11 + 54},
        {1000, 900, 899, 66},
        {1000, 5000, 899, 66},
        // Content not taller than the visible part: nothing to scroll.
        {100, 50, 0, 11},
        {100, -1, 0, 11},
        {60, 40, 0, 11},
        {0, 7, 0, 11},
        {101, 1, 0, 66},
    };
    for (const auto& c : cases)
    {
        m_bar->SetContentHeight(c.content);
        m_bar->ScrollTo(c.to);
        EXPECT_EQ(c.position, Position()) << c.content << " " << c.to;
        EXPECT_EQ(c.thumb, ThumbTop()) << c.content << " " << c.to;
    }
}

TEST_F(XScrollSpriteTest, ButtonsStepAndTheTrackPagesByTheVisibleHeight)
{
    Click(5, 5);
    EXPECT_EQ(0, Position());
    Click(5, 95);
    EXPECT_EQ(10, Position());
    Click(5, 70);  // below the thumb
    EXPECT_EQ(110, Position());
    // At position 110 the thumb stands at 11 + 110 * 55 / 900 = 17, so the next click lands on it
    // at 22 and the one after at 16, still on the track but above it.
    int thumb = ThumbTop();
    Click(5, thumb + 5);  // on the thumb
    EXPECT_EQ(110, Position());
    Click(5, thumb - 1);  // above it
    EXPECT_EQ(10, Position());
    Click(5, 5);
    EXPECT_EQ(0, Position());
}

TEST_F(XScrollSpriteTest, AHeldButtonRepeatsAfter5_4_3_2_1FramesThenEveryFrame)
{
    Move(105, 115);
    Down(105, 115);
    std::vector<int> steps;
    // Taken after the press, so only steps made by frames are recorded.
    int last = Position();
    for (int frame = 1; frame <= 20; ++frame)
    {
        m_stage.Frame(40, 0);
        if (Position() != last)
            steps.push_back(frame);
        // A frame may move the target only by whole steps of 10, or not at all.
        EXPECT_EQ(0, (Position() - last) % 10);
        last = Position();
    }
    EXPECT_EQ(std::vector<int>({5, 9, 12, 14, 15, 16, 17, 18, 19, 20}), steps);
    // Pressed outside keeps repeating; the release stops it after the button's own step.
    Move(150, 150);
    m_stage.Frame(40, 0);
    EXPECT_EQ(last + 10, Position());
    Move(105, 115);
    Up(105, 115);
    // Taken after the release, so the step that the release itself makes does not count as a
    // repeat.
    last = Position();
    for (int frame = 0; frame < 8; ++frame)
        m_stage.Frame(40, 0);
    EXPECT_EQ(last, Position());
    EXPECT_EQ((DWORD)XScrollSprite::REPEAT_NONE, m_bar->GetRepeatDirection());
}

TEST_F(XScrollSpriteTest, DraggingTheThumbScrollsByTheRatio)
{
    Move(105, 20 + 15);
    Down(105, 20 + 15);
    Move(105, 20 + 45);
    EXPECT_EQ(41, ThumbTop());
    // The press at 15 is on the thumb, which covers 11 to 30. Moving 30 pixels gives 30 * 900 / 55
    // = 490, rounded down.
    EXPECT_EQ(30 * 900 / 55, Position());
    // Down to the end of the track: the whole distance.
    Move(105, 20 + 200);
    EXPECT_EQ(66, ThumbTop());
    // A drag reaches the full 900, one more than ScrollTo allows.
    EXPECT_EQ(900, Position());
    Up(105, 20 + 200);
    // With nothing to scroll a drag moves the thumb and keeps the target in place.
    m_bar->SetContentHeight(80);
    // Brings the thumb back to 11, so that the press at 15 hits it.
    m_bar->ScrollTo(0);
    Move(105, 20 + 15);
    Down(105, 20 + 15);
    Move(105, 20 + 60);
    Up(105, 20 + 60);
    EXPECT_EQ(0, Position());
}

TEST_F(XScrollSpriteTest, AHiddenOrDisabledBarIgnoresTheWheel)
{
    // A negative count scrolls down: -3 is three steps of 10 pixels.
    m_bar->ScrollBy(-3);
    EXPECT_EQ(30, Position());
    m_bar->ScrollBy(1);
    EXPECT_EQ(20, Position());
    m_bar->SetVisible(0);
    m_bar->ScrollBy(-3);
    EXPECT_EQ(20, Position());
    // Shown again first, so that only the disabling can be what stops the next call.
    m_bar->SetVisible(1);
    m_bar->Disable(XButtonStateBehaviour::VISUAL_NORMAL);
    m_bar->ScrollBy(-3);
    EXPECT_EQ(20, Position());
}

}  // namespace
