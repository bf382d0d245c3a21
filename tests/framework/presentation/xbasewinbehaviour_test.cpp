/*
 * Sends timer messages straight to a window with the base behaviour attached and checks the frames
 * that reach the recording stage, the topmost style and the end of the message loop. SendMessageA
 * returns after the window has handled the message, so no loop or real timer is needed.
 */
#include <gmock/gmock.h>
#include "kvwinbehaviourtest.h"
#include "xbasewinbehaviour.h"
#include "xstagewinbehaviour.h"

namespace {

using ::testing::ElementsAre;
using XBaseWinBehaviourTest = KvBehaviourTest;

const RECT kRect = {100, 80, 900, 680};

TEST_F(XBaseWinBehaviourTest, OneTimerMessageRunsTwoFramesWithTheStageBehaviour)
{
    Attach(XNEW(XBaseWinBehaviour)(stage));
    Attach(XNEW(XStageWinBehaviour)(stage));
    HWND hwnd = Make(kRect);
    SendMessageA(hwnd, WM_TIMER, 1, 0);
    // The base behaviour alone gives one Frame, as the next test shows; the second comes with the
    // stage behaviour.
    EXPECT_THAT(stage->m_calls, ElementsAre("Frame", "Frame"));
}

TEST_F(XBaseWinBehaviourTest, TopMostIsClearedOnTheNextTick)
{
    Attach(XNEW(XBaseWinBehaviour)(stage));
    HWND hwnd = Make(kRect);
    // SWP_SHOWWINDOW makes the window visible, so the check below can tell that clearing the style
    // did not hide it.
    SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    ASSERT_TRUE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    SendMessageA(hwnd, WM_TIMER, 1, 0);
    EXPECT_FALSE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_THAT(stage->m_calls, ElementsAre("Frame"));
}

TEST_F(XBaseWinBehaviourTest, WithoutAStageTheTimerDoesNothing)
{
    XBaseWinBehaviour* base = Attach(XNEW(XBaseWinBehaviour)());
    HWND hwnd = Make(kRect);
    SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageA(hwnd, WM_TIMER, 1, 0);
    EXPECT_TRUE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    base->SetPresentation(stage);
    SendMessageA(hwnd, WM_TIMER, 1, 0);
    EXPECT_THAT(stage->m_calls, ElementsAre("Frame"));
}

TEST_F(XBaseWinBehaviourTest, DestroyingTheWindowEndsTheLoopWithCode1)
{
    Attach(XNEW(XBaseWinBehaviour)(stage));
    HWND hwnd = Make(kRect);
    MSG msg;
    // Empties the queue first, so that the WM_QUIT found below comes from destroying the window.
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE))
        ;
    DestroyWindow(hwnd);
    ASSERT_TRUE(PeekMessageA(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(1u, msg.wParam);
}

}  // namespace
