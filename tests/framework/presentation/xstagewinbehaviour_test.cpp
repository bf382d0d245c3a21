/*
 * Sends real paint and timer messages to a window that carries the behaviour and compares the
 * calls its stage recorded, first with the stage given to the behaviour and then without it.
 */
#include <gmock/gmock.h>
#include "kvwinbehaviourtest.h"
#include "xstagewinbehaviour.h"

namespace {

using ::testing::ElementsAre;
using XStageWinBehaviourTest = KvBehaviourTest;

const RECT kRect = {100, 80, 300, 280};

TEST_F(XStageWinBehaviourTest, PaintHasTheStageRepaint)
{
    Attach(XNEW(XStageWinBehaviour)(stage));
    HWND hwnd = Make(kRect);
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    // Showing the window may already have painted it, so the record is emptied right before the
    // paint that counts.
    stage->m_calls.clear();
    InvalidateRect(hwnd, 0, FALSE);
    UpdateWindow(hwnd);
    EXPECT_THAT(stage->m_calls, ElementsAre("Repaint"));
    SendMessageA(hwnd, WM_TIMER, 1, 0);
    EXPECT_THAT(stage->m_calls, ElementsAre("Repaint", "Frame"));
}

// Without a stage the paint still validates the window, so no paint message comes again.
TEST_F(XStageWinBehaviourTest, PaintWithoutAStageValidatesTheWindow)
{
    Attach(XNEW(XStageWinBehaviour)());
    HWND hwnd = Make(kRect);
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    InvalidateRect(hwnd, 0, FALSE);
    UpdateWindow(hwnd);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
    SendMessageA(hwnd, WM_TIMER, 1, 0);
    EXPECT_TRUE(stage->m_calls.empty());
}

}  // namespace
