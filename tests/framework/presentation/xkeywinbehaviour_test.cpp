/*
 * Sends key messages straight to a window with the key behaviour and compares the kind, key and
 * lParam that the stage receives.
 */
#include <gmock/gmock.h>
#include "kvtest.h"
#include "kvwinbehaviourtest.h"
#include "xkeywinbehaviour.h"

namespace {

using ::testing::ElementsAre;
using XKeyWinBehaviourTest = KvBehaviourTest;

const RECT kRect = {100, 80, 300, 280};

TEST_F(XKeyWinBehaviourTest, KeysAndCharactersGoToTheStageWithTheirWholeLParam)
{
    Attach(XNEW(XKeyWinBehaviour)(stage));
    HWND hwnd = Make(kRect);
    SendMessageA(hwnd, WM_KEYDOWN, VK_F1, 0x003B0001);
    // Bit 31 is set here, so the value must stay an unsigned DWORD: 0xC03B0001 is recorded as
    // 3225092097, not as a negative number.
    SendMessageA(hwnd, WM_KEYUP, VK_F1, (LPARAM)0xC03B0001);
    SendMessageA(hwnd, WM_CHAR, 'h', 0x00230001);
    EXPECT_THAT(stage->m_calls,
                ElementsAre("KeyInput 6 112 3866625", "KeyInput 7 112 3225092097", "KeyInput 8 104 2293761"));
}

TEST_F(XKeyWinBehaviourTest, KeysWithoutAStageAreAProgrammingError)
{
    Attach(XNEW(XKeyWinBehaviour)());
    HWND hwnd = Make(kRect);
    KvAssertRecorder asserts;
    SendMessageA(hwnd, WM_KEYDOWN, 'Z', 1);
    EXPECT_EQ(1u, asserts.AssertCount());
}

}  // namespace
