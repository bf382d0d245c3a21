/*
 * Follows mouse, wheel and key input at two levels. The first tests attach the mouse behaviour to
 * a plain window and read the calls on a recording stage, including the hit test that lets the
 * window be dragged. The later ones send messages to the window of a real stage and read what
 * arrives at a probe sprite, in the probe's own coordinates or, for the wheel, in those of the
 * stage.
 */
#include <gmock/gmock.h>
#include "kvtest.h"
#include "kvwinbehaviourtest.h"
#include "xmouseinputwinbehaviour.h"
#include "xspmdispatch.h"
#include "kvgdistagetest.h"

namespace {

using ::testing::ElementsAre;
using XMouseInputWinBehaviourTest = KvBehaviourTest;

const RECT kWindowed = {100, 80, 900, 680};

TEST_F(XMouseInputWinBehaviourTest, ButtonsAndMovesGoToTheStageWithTheirClientPoint)
{
    Attach(XNEW(XMouseInputWinBehaviour)(stage, window));
    HWND hwnd = Make(kWindowed);
    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20));
    SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(11, 21));
    SendMessageA(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(12, 22));
    SendMessageA(hwnd, WM_RBUTTONUP, 0, MAKELPARAM(13, 23));
    // The coordinates are signed 16-bit halves, so -5 must not come out as 65531. Both values lie
    // outside the 800 by 600 client area and are passed on without clipping.
    SendMessageA(hwnd, WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(-5, 700));
    EXPECT_THAT(stage->m_calls, ElementsAre("MouseInput 2 1 10 20", "MouseInput 1 0 11 21", "MouseInput 4 2 12 22",
                                            "MouseInput 3 0 13 23", "MouseInput 0 4 -5 700"));
}

TEST_F(XMouseInputWinBehaviourTest, TheWheelGoesWithItsSignedDeltaAndTheClientPoint)
{
    Attach(XNEW(XMouseInputWinBehaviour)(stage, window));
    HWND hwnd = Make(kWindowed);
    // Wheel messages carry screen coordinates, unlike the button messages. With the window at
    // (100, 80), the point (150, 100) becomes (50, 20).
    SendMessageA(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, -120), MAKELPARAM(150, 100));
    SendMessageA(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, 240), MAKELPARAM(100, 80));
    EXPECT_THAT(stage->m_calls, ElementsAre("MouseInput 5 -120 50 20", "MouseInput 5 240 0 0"));
}

TEST_F(XMouseInputWinBehaviourTest, HitTestAnswersTheDragStripOfTheWindowedStage)
{
    Attach(XNEW(XMouseInputWinBehaviour)(stage, window));
    HWND hwnd = Make(kWindowed);
    struct Case
    {
        int x, y;
        LRESULT hit;
    };
    // Points are relative to the window's corner. The rows fix the strip's edges: x from 110 to
    // 689 and y from 0 to 32 are caption, the rest of the client area is client, and points beyond
    // it are nowhere.
    const Case cases[] = {
        {200, 10, HTCAPTION}, {110, 0, HTCAPTION},  {689, 32, HTCAPTION},  {50, 10, HTCLIENT},
        {109, 10, HTCLIENT},  {690, 10, HTCLIENT},  {200, 33, HTCLIENT},   {200, 40, HTCLIENT},
        {799, 599, HTCLIENT}, {800, 10, HTNOWHERE}, {200, 600, HTNOWHERE}, {-1, 10, HTNOWHERE},
    };
    for (const Case& c : cases)
    {
        LPARAM point = MAKELPARAM(kWindowed.left + c.x, kWindowed.top + c.y);
        EXPECT_EQ(c.hit, SendMessageA(hwnd, WM_NCHITTEST, 0, point)) << "at " << c.x << ", " << c.y;
    }
    EXPECT_TRUE(stage->m_calls.empty());
}

// Full screen: taller than the windowed stage, or as tall as the screen.
TEST_F(XMouseInputWinBehaviourTest, HitTestHasNoDragStripInFullScreen)
{
    Attach(XNEW(XMouseInputWinBehaviour)(stage, window));
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // The first rectangle is 960 high. The point tested in both, (200, 10), is caption in the
    // windowed case, so HTCLIENT shows that the strip is gone.
    const RECT places[] = {{0, 32, 1280, 992}, {0, 0, 800, screenHeight}};
    for (const RECT& place : places)
    {
        XWindow* other = XNEW(XWindow)();
        XMouseInputWinBehaviour* behaviour = XNEW(XMouseInputWinBehaviour)(stage, other);
        other->AddReceiver(behaviour, 1, 100);
        behaviour->Release();
        HWND hwnd = MakeWindow(*other, place);
        EXPECT_EQ(HTCLIENT, SendMessageA(hwnd, WM_NCHITTEST, 0, MAKELPARAM(place.left + 200, place.top + 10)));
        // The handle is destroyed while its XWindow still exists, so messages sent during
        // destruction still have their object.
        DestroyWindow(hwnd);
        other->Release();
    }
}

TEST_F(XMouseInputWinBehaviourTest, MouseWithoutAStageIsAProgrammingError)
{
    Attach(XNEW(XMouseInputWinBehaviour)(0, window));
    HWND hwnd = Make(kWindowed);
    KvAssertRecorder asserts;
    SendMessageA(hwnd, WM_LBUTTONDOWN, 0, 0);
    SendMessageA(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(2u, asserts.AssertCount());
}

}  // namespace

namespace {

// Records the sprite messages that mouse, wheel and keys bring.
class Probe : public XSprite, public KvCallLog
{
    XDECLARE_DISPATCH_MAP(Probe)
public:
    // The probe is its own receiver, which brings messages for the sprite to its dispatch map.
    explicit Probe(XPresentation* stage) : XSprite(stage) { AddReceiver(this, 0, 0); }

    void OnDown(XDispatchState*, XPoint p) { Note("down", p.x, p.y); }
    void OnUp(XDispatchState*, XPoint p) { Note("up", p.x, p.y); }
    // The count arrives as a DWORD; the cast makes two notches backwards read -2 instead of
    // 4294967294.
    void OnWheel(XDispatchState*, DWORD notches, XPoint p) { Note("wheel", (int)notches, p.x, p.y); }
    void OnKey(XDispatchState*, DWORD key, UINT low, UINT high) { Note("key", key, low, high); }
};

XBEGIN_DISPATCH_MAP(Probe, XSpMDispatch::s_id, 0)
XSPM_POINT(XSpMDispatch::MSG_LBUTTON_DOWN, &XThisClass::OnDown)
XSPM_POINT(XSpMDispatch::MSG_LBUTTON_UP, &XThisClass::OnUp)
XSPM_VALUE_POINT(XSpMDispatch::MSG_MOUSE_WHEEL, &XThisClass::OnWheel)
XSPM_VALUE_HALVES(XSpMDispatch::MSG_KEY_DOWN, &XThisClass::OnKey)
XEND_DISPATCH_MAP()

// Messages sent to the stage window of a real stage reach its sprites.
class StageInputTest : public KvGdiStageTest
{
protected:
    void SetUp() override
    {
        KvGdiStageTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(0, stage->Init());
        XSprite* background = stage->AddPicture(stage->GetRootSprite(), XRect(0, 0, 800, 600), 0x204060);
        probe = XNEW(Probe)(stage);
        probe->SetRect(XRect(300, 200, 100, 80));
        background->AddChild(probe);
        // The background keeps the probe alive from here on, so the plain pointer stays usable
        // while the sprite tree exists.
        probe->Release();
        // Button messages find the probe by position, but wheel and keys need this registration:
        // the wheel test below points at (5, 6), outside the probe, and still reaches it.
        stage->AddWheelReceiver(probe);
        stage->AddKeyReceiver(probe);
        hwnd = stage->Hwnd();
    }

    Probe* probe = nullptr;
    HWND hwnd = 0;
};

TEST_F(StageInputTest, MouseWheelAndKeysReachTheSprites)
{
    RECT window;
    GetWindowRect(hwnd, &window);
    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(310, 215));
    SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(311, 216));
    // Misses the probe, whose corner is at (300, 200), and so leaves no entry in the expected
    // list.
    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    SendMessageA(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, -240), MAKELPARAM(window.left + 5, window.top + 6));
    // The lParam is split into halves: low 1 and high 0x1C, which is 28.
    SendMessageA(hwnd, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    EXPECT_THAT(probe->m_calls, ElementsAre("down 10 15", "up 11 16", "wheel -2 5 6", "key 13 1 28"));
}

TEST_F(StageInputTest, FullScreenPointsAreMappedToTheStage)
{
    // The numbers below hold for this size alone: 1280 over the stage's 800 gives a scale of 1.6.
    if (GetSystemMetrics(SM_CXSCREEN) != 1280 || GetSystemMetrics(SM_CYSCREEN) != 1024)
        GTEST_SKIP() << "needs a 1280x1024 screen";
    stage->SetFullscreen(true);
    // Window (500, 330) is stage (312, 206), the probe's (12, 6).
    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(500, 330));
    // The wheel point is on the screen, so the 32 rows above the window come off first: (160, 192)
    // becomes (160, 160), and divided by 1.6 it is (100, 100).
    SendMessageA(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(160, 32 + 160));
    EXPECT_THAT(probe->m_calls, ElementsAre("down 12 6", "wheel 1 100 100"));
}

}  // namespace
