// Multi-state buttons driven through the stage's mouse input: their hit areas, the state
// sprites each visual state shows, pressed shown as hover, disabling and destruction.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "kvbuttonstage.h"
#include "xmultibuttonsc.h"

namespace {

// The fixture assembles one button from four separate state sprites, drives it with pointer moves,
// presses and releases, and checks the outcome through sprite visibility, the screen and the log
// of messages and hooks. In a log entry such as "12 1>0 #9" the numbers are the message, the old
// and new behaviour state and the button id. Behaviour states count differently from the ids given
// to AddState, where 1 is normal, 2 hover and 3 pressed. The last test does without the fixture,
// because its stage must be gone before leaks are counted.
const XPoint kAt(50, 40);

// Normal: A at (0, 0). Hover: B at (20, 0) and C at (0, 20). Pressed: D at (20, 20), which
// never shows. Each is 10 x 10; the button sits at kAt.
class XMultiButtonSCTest : public KvButtonTest
{
protected:
    void SetUp() override
    {
        KvButtonTest::SetUp();
        m_button = XNEW(XMultiButtonSC)(&m_stage);
        // B and C share id 2, so one state owns two sprites that have to appear and disappear
        // together.
        const DWORD ids[4] = {1, 2, 2, 3};
        const XPoint places[4] = {XPoint(0, 0), XPoint(20, 0), XPoint(0, 20), XPoint(20, 20)};
        for (int i = 0; i < 4; ++i)
        {
            // Each fill sets its own six colour bits, 0x3F for A, 0xFC0 for B and so on, so a
            // wrong sprite on the screen cannot pass for the right one.
            m_fills[i] = XNEW(KvPatternRenderer)(XSize(10, 10), 0xFF000000u | (0x3F << (6 * i)));
            XSprite* sprite = XNEW(XSprite)(&m_stage);
            sprite->SetRenderer(m_fills[i]);
            m_button->AddState(ids[i], sprite, places[i]);
            m_sprites[i] = sprite;
            m_places[i] = places[i];
            sprite->Release();
        }
        // Finish comes after the last AddState, since it works out the button's rectangle from the
        // sprites added so far.
        m_button->Finish();
        m_button->SetId(9);
        m_button->SetNotifyTarget(m_listener);
        m_root->AddChild(m_button);
        m_button->MoveTo(kAt);
        m_button->Release();
        // (0, 0) lies outside the button at (50, 40), so each test starts in the normal state, and
        // taking the log drops whatever the setup caused.
        Move(0, 0);
        TakeLog();
    }
    void TearDown() override
    {
        for (KvPatternRenderer* fill : m_fills)
            fill->Release();
        KvButtonTest::TearDown();
    }
    // Which state sprites are visible, as letters.
    std::string Shown() const
    {
        // Letters are added in index order, so two visible hover sprites read "BC" and never "CB".
        std::string shown;
        for (int i = 0; i < 4; ++i)
            if (m_sprites[i]->IsVisible())
                shown += (char)('A' + i);
        return shown;
    }
    // The screen with the given state sprites over the backdrop.
    XDibImage* Expected(const std::string& shown)
    {
        // Draws straight through the renderers, bypassing the button, so the comparison does not
        // depend on the code under test. The caller releases the image.
        XDibImage* expected = BackdropImage();
        for (char letter : shown)
        {
            int i = letter - 'A';
            m_fills[i]->Render(expected, kAt + m_places[i], XRect(XSize(10, 10)));
        }
        return expected;
    }

    XMultiButtonSC* m_button = 0;
    // Borrowed, like m_button: SetUp releases its own references, so these pointers are good only
    // while the button holds its sprites. The fills are owned and released in TearDown.
    XSprite* m_sprites[4] = {};
    XPoint m_places[4];
    KvPatternRenderer* m_fills[4] = {};
};

}  // namespace

TEST_F(XMultiButtonSCTest, FinishUnitesTheStateSpritesWithTheOrigin)
{
    EXPECT_EQ(XRect(kAt.x, kAt.y, 30, 30), m_button->GetRect());
    XMultiButtonSC* other = XNEW(XMultiButtonSC)(&m_stage);
    XSprite* sprite = XNEW(XSprite)(&m_stage);
    sprite->SetRenderer(m_fills[0]);
    other->AddState(1, sprite, XPoint(15, 6));
    sprite->Release();
    other->Finish();
    // The sprite spans (15, 6) to (25, 16), yet the rectangle starts at (0, 0) because the origin
    // is included.
    EXPECT_EQ(XRect(0, 0, 25, 16), other->GetRect());
    EXPECT_EQ(1u, sprite->IsVisible());
    other->Release();
}

// The button is hit only where one of its state sprites lies, shown or hidden.
TEST_F(XMultiButtonSCTest, TheHitAreaIsTheStateSprites)
{
    struct Case
    {
        const char* what;
        XPoint local;
        bool hit;
    } cases[] = {
        {"normal sprite, shown", XPoint(5, 5), true},         {"hover sprite, hidden", XPoint(25, 5), true},
        {"second hover sprite, hidden", XPoint(5, 25), true}, {"pressed sprite, never shown", XPoint(29, 29), true},
        {"the gap between them", XPoint(15, 5), false},       {"the middle", XPoint(15, 15), false},
        {"outside the rectangle", XPoint(35, 5), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Going back outside makes every case start from normal, with A shown and B, C and D
        // hidden; the leave message of the previous case is dropped with the log.
        Move(0, 0);
        TakeLog();
        Move(kAt.x + c.local.x, kAt.y + c.local.y);
        EXPECT_EQ(c.hit, m_stage.GetHoverSprite() == m_button);
        EXPECT_EQ(c.hit ? "12 1>0 #9" : "", TakeLog());
    }
    EXPECT_EQ(0u, m_checks.AssertCount());
}

// Pressing shows the hover sprites; entries of one id show and hide together; the messages
// still carry the behaviour states.
TEST_F(XMultiButtonSCTest, PressedLooksLikeHover)
{
    XDibImage* normal = Expected("A");
    XDibImage* hover = Expected("BC");
    // The steps build on each other, each starting in the state the last one left. At (5, 5) the
    // pointer is over A, which hides on hover but still counts as hit. (15, 15) is in the gap, so
    // a held button goes to state 3 and looks normal. (25, 25) is over D, which brings it back to
    // pressed although D stays hidden, and the release there reports the click at 25,25.
    struct Step
    {
        char what;
        XPoint local;
        const char* shown;
        XDibImage* screen;
        const char* log;
    } steps[] = {
        {'m', XPoint(-10, -10), "A", normal, ""},
        {'m', XPoint(5, 5), "BC", hover, "12 1>0 #9"},
        {'d', XPoint(5, 5), "BC", hover, "hook 1 1; 12 0>2 #9"},
        {'m', XPoint(15, 15), "A", normal, "12 2>3 #9"},
        {'m', XPoint(25, 25), "BC", hover, "12 3>2 #9"},
        {'u', XPoint(25, 25), "BC", hover, "12 2>0 #9; hook 1 2; 13 25,25 #9"},
        {'m', XPoint(15, 15), "A", normal, "12 0>1 #9"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(std::string(1, step.what) + " at " + std::to_string(step.local.x));
        XPoint at = kAt + step.local;
        Act(step.what, at.x, at.y);
        EXPECT_EQ(step.shown, Shown());
        EXPECT_TRUE(ScreenIs(step.screen));
        EXPECT_EQ(step.log, TakeLog());
    }
    normal->Release();
    hover->Release();
    EXPECT_EQ(0u, m_checks.AssertCount());
}

TEST_F(XMultiButtonSCTest, ADisabledButtonKeepsTheChosenLook)
{
    m_button->Disable(1);
    Move(kAt.x + 5, kAt.y + 5);
    Down(kAt.x + 5, kAt.y + 5);
    Up(kAt.x + 5, kAt.y + 5);
    EXPECT_EQ("A", Shown());
    EXPECT_EQ("", TakeLog());
    // The pointer was followed while disabled and still rests on A, so enabling goes straight to
    // the hover look without sending a message.
    m_button->Enable();
    EXPECT_EQ("BC", Shown());
    m_button->Disable(3);
    EXPECT_EQ("BC", Shown()) << "pressed shows as hover also when chosen";
    m_button->Disable(4);
    EXPECT_EQ("", Shown()) << "a state without sprites shows nothing";
    m_button->Enable();
    EXPECT_EQ("BC", Shown());
    EXPECT_EQ("", TakeLog());
}

TEST_F(XMultiButtonSCTest, DestroyRemovesTheStateSprites)
{
    // SetUp gave up its reference, so the test takes one to go on using the button after Destroy
    // and returns it at the end.
    m_button->AddRef();
    m_button->Destroy();
    // The rectangle outlives the sprites, so the empty log below comes from the missing hit areas
    // and not from a button shrunk to nothing.
    EXPECT_EQ(XSize(30, 30), m_button->GetRect().Size());
    Move(kAt.x + 5, kAt.y + 5);
    EXPECT_EQ("", TakeLog()) << "nothing left to hit";
    m_button->Enable();
    EXPECT_EQ(0u, m_checks.AssertCount());
    // Only the second Destroy asserts; Enable on the destroyed button just before it is accepted
    // silently.
    m_button->Destroy();
    EXPECT_EQ(1u, m_checks.AssertCount());
    m_button->Release();
}

TEST(XMultiButtonSC, NothingIsLeftAfterTheButtonIsDestroyed)
{
    KvAssertRecorder checks;
    // Taken before the stage exists, so everything created in the block counts; the block closes
    // before the check so that the stage is destroyed first.
    unsigned long long checkpoint = XGetAllocationSerial();
    {
        KvButtonStage stage;
        ASSERT_EQ(0, stage.Init());
        KvButtonListener* listener = XNEW(KvButtonListener)();
        XMultiButtonSC* button = XNEW(XMultiButtonSC)(&stage);
        for (DWORD id = 1; id <= 3; ++id)
        {
            KvPatternRenderer* fill = XNEW(KvPatternRenderer)(XSize(8, 8), 0xFF102030);
            XSprite* sprite = XNEW(XSprite)(&stage);
            sprite->SetRenderer(fill);
            fill->Release();
            button->AddState(id, sprite, XPoint(10 * (int)id, 0));
            sprite->Release();
        }
        button->Finish();
        button->SetNotifyTarget(listener);
        stage.GetRootSprite()->AddChild(button);
        button->Release();
        // The sprites start at x = 10, 20 and 30 and are 8 wide, so x = 12 falls on the normal
        // one. The pointer never leaves, so the stage is destroyed with the button still hovered.
        stage.MouseInput(XPresentation::MOUSE_MOVE, 0, XPoint(12, 2));
        stage.MouseInput(XPresentation::MOUSE_LEFT_DOWN, 0, XPoint(12, 2));
        stage.MouseInput(XPresentation::MOUSE_LEFT_UP, 0, XPoint(12, 2));
        stage.Frame(40, 0);
        listener->Release();
    }
    EXPECT_EQ("", KvLeaksSince(checkpoint));
    EXPECT_EQ(0u, checks.AssertCount());
}
