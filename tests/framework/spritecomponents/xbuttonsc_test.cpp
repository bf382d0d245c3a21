// Buttons driven through the stage's mouse input: the state machine of the behaviour, the
// messages forwarded to the notify target, the button hooks and the pictures on the screen.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "kvbuttonstage.h"
#include "xbuttonsc.h"
#include "xbuttonstatebehaviour.h"

namespace {

const XPoint kAt(40, 30);

// A button of four pictures: a base over all of it, normal, hover and, as a renderer, pressed,
// each at its own offset; its minimum size is smaller than the base.
class XButtonSCTest : public KvButtonTest
{
protected:
    void SetUp() override
    {
        KvButtonTest::SetUp();
        m_images[0] = KvPatternImage(XSize(30, 16), 0x102030);
        m_images[1] = KvPatternImage(XSize(10, 6), 0xC04000);
        m_images[2] = KvPatternImage(XSize(12, 8), 0x00C040);
        m_pressed = XNEW(KvPatternRenderer)(XSize(8, 8), 0xFF4000C0);
        m_set.m_pictures[0].m_image = m_images[0];
        m_set.m_pictures[1].m_image = m_images[1];
        m_set.m_pictures[1].m_offset = XPoint(2, 3);
        m_set.m_pictures[2].m_image = m_images[2];
        m_set.m_pictures[2].m_offset = XPoint(5, 4);
        m_set.m_pictures[3].m_renderer = m_pressed;
        m_set.m_pictures[3].m_offset = XPoint(9, 2);
        m_set.m_size = XSize(20, 10);
    }
    void TearDown() override
    {
        for (XDibImage* image : m_images)
            image->Release();
        m_pressed->Release();
        KvButtonTest::TearDown();
    }
    XButtonSC* AddButton(DWORD id)
    {
        XButtonSC* button = XNEW(XButtonSC)(&m_stage);
        EXPECT_EQ(0, button->Create(m_set));
        button->SetId(id);
        button->SetNotifyTarget(m_listener);
        m_root->AddChild(button);
        button->MoveTo(kAt);
        button->Release();
        return button;
    }
    // The screen with the button showing visual state v over the base.
    XDibImage* Expected(int visual)
    {
        XDibImage* expected = BackdropImage();
        m_images[0]->CopyTo(expected, kAt, XRect(XSize(30, 16)));
        XPoint at = kAt + m_set.m_pictures[visual].m_offset;
        if (visual == 3)
            m_pressed->Render(expected, at, XRect(XSize(8, 8)));
        else
            m_images[visual]->CopyTo(expected, at, XRect(m_images[visual]->GetSize()));
        return expected;
    }

    XDibImage* m_images[3] = {};
    KvPatternRenderer* m_pressed = 0;
    XButtonImageSet m_set;
};

struct sAction
{
    char what;  // m move, d down, u up
    int x;
    int y;
};

}  // namespace

TEST(XButtonImageSet, ConstructionClearsTheRecord)
{
    XButtonImageSet set;
    for (const XButtonStateImage& picture : set.m_pictures)
    {
        EXPECT_EQ(XPoint(0, 0), picture.m_offset);
        EXPECT_EQ(nullptr, picture.m_image);
        EXPECT_EQ(nullptr, picture.m_renderer);
    }
    EXPECT_EQ(0u, set.m_reserved);
    EXPECT_EQ(XSize(0, 0), set.m_size);
}

TEST_F(XButtonSCTest, CreateUnitesTheMinimumSizeWithEveryPicture)
{
    m_set.m_size = XSize(40, 5);
    m_set.m_pictures[3].m_offset = XPoint(9, 12);
    XButtonSC* button = AddButton(7);
    EXPECT_EQ(XRect(40, 30, 40, 20), button->GetRect());
    EXPECT_NE(nullptr, button->GetRenderer()) << "the base is the button's own renderer";
}

// The hover picture reaches past the base: the base is drawn only where it is, and what the
// hover picture covered outside it is drawn again from below when the button leaves hover.
TEST_F(XButtonSCTest, PicturesPastTheBaseShowOverWhatLiesBelow)
{
    m_set.m_pictures[2].m_offset = XPoint(25, 10);
    int faults = KvRenderFaults();
    XButtonSC* button = AddButton(7);
    EXPECT_EQ(XRect(40, 30, 37, 18), button->GetRect());
    XDibImage* normal = Expected(1);
    XDibImage* hover = Expected(2);
    EXPECT_TRUE(ScreenIs(normal));
    Move(45, 35);
    EXPECT_TRUE(ScreenIs(hover));
    Move(100, 100);
    EXPECT_TRUE(ScreenIs(normal));
    normal->Release();
    hover->Release();
    EXPECT_EQ(faults, KvRenderFaults());
    EXPECT_EQ(0u, m_checks.AssertCount());
}

TEST_F(XButtonSCTest, StateSequencesSendMessages12And13AsListed)
{
    struct Case
    {
        const char* what;
        DWORD id;
        std::vector<sAction> actions;
        const char* log;
    } cases[] = {
        {"hover and leave", 7, {{'m', 45, 35}, {'m', 100, 100}}, "12 1>0 #7; 12 0>1 #7"},
        {"click",
         7,
         {{'m', 45, 35}, {'d', 45, 35}, {'u', 46, 36}},
         "12 1>0 #7; hook 1 1; 12 0>2 #7; 12 2>0 #7; hook 1 2; 13 6,6 #7"},
        {"press, drag off, drag back, release",
         7,
         {{'m', 45, 35}, {'d', 45, 35}, {'m', 100, 100}, {'m', 47, 37}, {'u', 47, 37}},
         "12 1>0 #7; hook 1 1; 12 0>2 #7; 12 2>3 #7; 12 3>2 #7; 12 2>0 #7; hook 1 2; 13 7,7 #7"},
        {"press, drag off, release outside, come back",
         7,
         {{'m', 45, 35}, {'d', 45, 35}, {'m', 100, 100}, {'u', 101, 100}, {'m', 45, 35}},
         "12 1>0 #7; hook 1 1; 12 0>2 #7; 12 2>3 #7; 12 3>1 #7; 12 1>0 #7"},
        {"a release without a press on the button", 7, {{'d', 100, 100}, {'m', 45, 35}, {'u', 45, 35}}, "12 1>0 #7"},
        {"ids from 10000 get no press hook",
         10000,
         {{'m', 45, 35}, {'d', 45, 35}, {'u', 45, 35}},
         "12 1>0 #10000; 12 0>2 #10000; 12 2>0 #10000; hook 1 2; 13 5,5 #10000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        XButtonSC* button = AddButton(c.id);
        Move(0, 0);
        TakeLog();
        for (const sAction& action : c.actions)
        {
            Act(action.what, action.x, action.y);
            if (action.what == 'd')
            {
                EXPECT_EQ(action.x < 70 ? button : nullptr, m_stage.Capture()) << "pressed buttons capture";
            }
        }
        EXPECT_EQ(c.log, TakeLog());
        EXPECT_EQ(nullptr, m_stage.Capture());
        m_root->DeleteChild(button);
    }
    EXPECT_EQ(0u, m_checks.AssertCount());
}

// Behaviour states 0 hover, 1 normal, 2 pressed, 3 pressed outside show the pictures of the
// visual states 2, 1, 3 and 1, always over the base.
TEST_F(XButtonSCTest, EveryVisualStateShowsItsPicture)
{
    int faults = KvRenderFaults();
    AddButton(7);
    XDibImage* expected[4] = {0, Expected(1), Expected(2), Expected(3)};
    struct Step
    {
        sAction action;
        int visual;
    } steps[] = {
        {{'m', 0, 0}, 1},   {{'m', 45, 35}, 2}, {{'d', 45, 35}, 3},   {{'m', 100, 100}, 1},
        {{'m', 47, 37}, 3}, {{'u', 47, 37}, 2}, {{'m', 100, 100}, 1},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(std::string(1, step.action.what) + " " + std::to_string(step.action.x));
        Act(step.action.what, step.action.x, step.action.y);
        EXPECT_TRUE(ScreenIs(expected[step.visual])) << "visual state " << step.visual;
    }
    for (XDibImage* image : expected)
        if (image)
            image->Release();
    EXPECT_EQ(faults, KvRenderFaults());
    EXPECT_EQ(0u, m_checks.AssertCount());
}

// A disabled button shows the look its disabler chose, sends nothing and calls no hook, but
// keeps following the pointer; enabled again it shows the look of the current state.
TEST_F(XButtonSCTest, ADisabledButtonKeepsTheChosenLookAndSendsNothing)
{
    XButtonSC* button = AddButton(7);
    XDibImage* normal = Expected(1);
    XDibImage* hover = Expected(2);
    XDibImage* pressed = Expected(3);
    Move(0, 0);
    button->Disable(1);
    Move(45, 35);
    EXPECT_TRUE(ScreenIs(normal));
    Down(45, 35);
    EXPECT_TRUE(ScreenIs(normal));
    EXPECT_EQ(button, m_stage.Capture());
    Up(45, 35);
    EXPECT_EQ("", TakeLog());

    button->Enable();
    EXPECT_TRUE(ScreenIs(hover));
    EXPECT_EQ("", TakeLog());
    button->Disable(3);
    EXPECT_TRUE(ScreenIs(pressed));
    Move(100, 100);
    EXPECT_TRUE(ScreenIs(pressed));
    button->Enable();
    EXPECT_TRUE(ScreenIs(normal));
    EXPECT_EQ("", TakeLog());
    normal->Release();
    hover->Release();
    pressed->Release();
}

// A state without a picture shows only the base; a button without any picture still takes
// input over its size.
TEST_F(XButtonSCTest, StatesWithoutPicturesShowNothingOfTheirOwn)
{
    m_set.m_pictures[2] = XButtonStateImage();
    AddButton(7);
    XDibImage* baseOnly = BackdropImage();
    m_images[0]->CopyTo(baseOnly, kAt, XRect(XSize(30, 16)));
    Move(45, 35);
    EXPECT_TRUE(ScreenIs(baseOnly));
    baseOnly->Release();

    XButtonImageSet invisible;
    invisible.m_size = XSize(10, 10);
    XButtonSC* button = XNEW(XButtonSC)(&m_stage);
    button->Create(invisible);
    button->SetId(8);
    button->SetNotifyTarget(m_listener);
    m_root->AddChild(button);
    button->MoveTo(XPoint(150, 100));
    button->Release();
    Move(0, 0);
    TakeLog();
    Move(155, 105);
    Down(155, 105);
    Up(155, 105);
    EXPECT_EQ("12 1>0 #8; hook 1 1; 12 0>2 #8; 12 2>0 #8; hook 1 2; 13 5,5 #8", TakeLog());
    EXPECT_EQ(0u, m_checks.AssertCount());
}

TEST_F(XButtonSCTest, DestroyIsForCreatedButtons)
{
    XButtonSC* button = XNEW(XButtonSC)(&m_stage);
    button->Destroy();
    EXPECT_EQ(1u, m_checks.AssertCount());
    button->Create(m_set);
    button->Destroy();
    button->Destroy();
    EXPECT_EQ(2u, m_checks.AssertCount());
    button->Release();
}

// The button, its renderers, state sprite and behaviour all go with it.
TEST(XButtonSC, NothingIsLeftAfterTheButtonsAreDestroyed)
{
    KvAssertRecorder checks;
    unsigned long long checkpoint = XGetAllocationSerial();
    {
        KvButtonStage stage;
        ASSERT_EQ(0, stage.Init());
        KvButtonListener* listener = XNEW(KvButtonListener)();
        XDibImage* image = KvPatternImage(XSize(10, 10), 0x808080);
        KvPatternRenderer* renderer = XNEW(KvPatternRenderer)(XSize(10, 10), 0xFF00FF00);
        XButtonImageSet set;
        set.m_pictures[0].m_image = image;
        set.m_pictures[1].m_image = image;
        set.m_pictures[2].m_renderer = renderer;
        set.m_pictures[3].m_image = image;
        for (int i = 0; i < 2; ++i)
        {
            XButtonSC* button = XNEW(XButtonSC)(&stage);
            button->Create(set);
            button->SetNotifyTarget(listener);
            stage.GetRootSprite()->AddChild(button);
            button->MoveTo(XPoint(20 * i, 0));
            button->Release();
        }
        image->Release();
        renderer->Release();
        stage.MouseInput(XPresentation::MOUSE_MOVE, 0, XPoint(5, 5));
        stage.MouseInput(XPresentation::MOUSE_LEFT_DOWN, 0, XPoint(5, 5));
        stage.MouseInput(XPresentation::MOUSE_LEFT_UP, 0, XPoint(5, 5));
        stage.Frame(40, 0);
        listener->Release();
    }
    EXPECT_EQ("", KvLeaksSince(checkpoint));
    EXPECT_EQ(0u, checks.AssertCount());
}
