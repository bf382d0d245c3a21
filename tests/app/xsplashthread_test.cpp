// The splash screen on its own thread: its window's place and kind, the bar read back from
// the window, and closing it at any moment.
#include <windows.h>
#include <functional>
#include <string>
#include "kvapptest.h"
#include "kvimage.h"
#include "kvimportfiles.h"
#include "xsplashthread.h"
#include "xsplashwindow.h"

namespace {

// ShowsBar spells the same colour out as RGB(0x20, 0x3C, 0x5A), so the two must be changed
// together.
const KvColor kPictureColor = 0x203C5A;

// Polls the condition every 10 ms from the calling thread. The condition is tested before the
// clock, so one that already holds returns at once, even with a time of 0. The unsigned
// subtraction of tick counts stays right when GetTickCount wraps round.
bool WaitFor(const std::function<bool()>& done, DWORD milliseconds = 5000)
{
    DWORD start = GetTickCount();
    while (!done())
    {
        if (GetTickCount() - start > milliseconds)
            return false;
        Sleep(10);
    }
    return true;
}

HWND SplashWindowOf(XSplashThread* splash)
{
    // The window object comes and goes with the splash thread, so 0 here means either not made yet
    // or already gone; tests poll this instead of keeping the pointer.
    XSplashWindow* window = splash->GetWindow();
    return window ? window->GetHwnd() : 0;
}

// Other test programs on the shared screen have splash windows of their own.
BOOL CALLBACK CountOwnSplash(HWND window, LPARAM counter)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char name[32] = "";
    GetClassNameA(window, name, sizeof(name));
    // Both tests are needed: the process rules out splashes of other programs, the class name
    // rules out this program's other windows. The counter is the caller's int, passed through the
    // LPARAM.
    if (process == GetCurrentProcessId() && std::string(name) == "KV_SPLASH")
        ++*reinterpret_cast<int*>(counter);
    // TRUE keeps the enumeration going; FALSE would stop it at the first window and leave the
    // count short.
    return TRUE;
}

int SplashWindowsOfThisProcess()
{
    int count = 0;
    EnumWindows(&CountOwnSplash, reinterpret_cast<LPARAM>(&count));
    return count;
}

// Whether the window shows the bar of the given steps on its middle row: white from 7 to
// the bar's right edge, the picture elsewhere.
bool ShowsBar(HWND window, int width, int steps)
{
    // Row 204, read below, lies inside the bar's height, which runs from 201 up to but not
    // including 207.
    RECT bar = XSplashWindow::BarRect(width, steps, 10);
    HDC dc = GetDC(window);
    bool shown = true;
    for (int x = 0; x < width && shown; ++x)
    {
        // The right edge is exclusive: at width 400 and one step the bar is 7 to 45, so x 7 to 44
        // must be white and x 45 the picture again.
        bool white = x >= bar.left && x < bar.right;
        COLORREF expected = white ? RGB(255, 255, 255) : RGB(0x20, 0x3C, 0x5A);
        // One wrong pixel ends the loop through its condition. A half painted window therefore
        // gives false, and callers wrap this in WaitFor until the paint has caught up.
        shown = GetPixel(dc, x, 204) == expected;
    }
    ReleaseDC(window, dc);
    return shown;
}

class Splash : public KvAppTest
{
protected:
    void TearDown() override
    {
        // Ends the splash before the base class tears down, so a test that left early through an
        // ASSERT does not leave its thread running into the next one.
        XSplashThread::EndCurrent();
        KvAppTest::TearDown();
    }
    // A splash of the test, current, with a 400x250 picture, not yet started.
    XSplashThread* Make(const XSize& size = XSize(400, 250))
    {
        XSplashThread* splash = XNEW(XSplashThread)();
        splash->SetImage(KvMakeImage(size, kPictureColor));
        XSplashThread::SetCurrent(splash);
        return splash;
    }
    // Waits on the thread's handle, which is signalled when the thread has ended. With 0
    // milliseconds it asks for the state without waiting.
    bool Ended(XSplashThread* splash, DWORD milliseconds = 5000)
    {
        return WaitForSingleObject(splash->GetHandle(), milliseconds) == WAIT_OBJECT_0;
    }
    HWND Shown(XSplashThread* splash)
    {
        // The result of the wait is not looked at: the window is fetched afresh below, and a test
        // learns of a missing one from the 0 it gets, hence the ASSERT after each use.
        WaitFor([&] { return SplashWindowOf(splash) && IsWindowVisible(SplashWindowOf(splash)); });
        return SplashWindowOf(splash);
    }
};

}  // namespace

// The bar runs from 7 to width - 7, and a step's share is cut to whole pixels. Width 400 gives a
// length of 386: one step is 38.6, so right is 7 + 38 = 45; nine steps are 347.4, so 354. Step 11
// of 10 stays at the full 393. Width 14 leaves no length and width 10 a negative one, and both
// keep right at 7.
TEST(XSplashWindow, BarGrowsATenthOfItsLengthAStep)
{
    struct
    {
        int width, steps, right;
    } cases[] = {
        {400, 0, 7},    {400, 1, 45},  {400, 9, 354}, {400, 10, 393},
        {400, 11, 393}, {401, 5, 200}, {14, 10, 7},   {10, 10, 7},
    };
    for (const auto& c : cases)
    {
        RECT bar = XSplashWindow::BarRect(c.width, c.steps, 10);
        EXPECT_EQ(c.right, bar.right) << c.width << " " << c.steps;
        EXPECT_EQ(7, bar.left);
        EXPECT_EQ(201, bar.top);
        EXPECT_EQ(207, bar.bottom);
    }
}

TEST_F(Splash, WindowIsCentredFramelessAndWithoutInput)
{
    struct
    {
        int screenWidth, screenHeight;
        RECT window;
    } cases[] = {
        {1024, 768, {312, 259, 712, 509}},
        {1280, 1024, {440, 387, 840, 637}},
        {800, 600, {200, 175, 600, 425}},
        {640, 480, {120, 115, 520, 365}},
    };
    // The position is checked by formula on whatever screen the test runs on; the table adds fixed
    // numbers when the screen has one of its sizes, such as (1024 - 400) / 2 = 312 and (768 - 250)
    // / 2 = 259.
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    XSplashThread* splash = Make();
    splash->Create(0, 0, 0);
    HWND window = Shown(splash);
    ASSERT_NE((HWND)0, window);
    char name[32] = "", title[32] = "";
    GetClassNameA(window, name, sizeof(name));
    GetWindowTextA(window, title, sizeof(title));
    EXPECT_STREQ("KV_SPLASH", name);
    EXPECT_STREQ("Splash screen", title);
    // A popup without a frame; the system adds the clipping of siblings.
    EXPECT_EQ((DWORD)(WS_POPUP | WS_VISIBLE | WS_DISABLED),
              (DWORD)GetWindowLongA(window, GWL_STYLE) & 0xFFFF0000u & ~(DWORD)WS_CLIPSIBLINGS);
    EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ((width - 400) / 2, rect.left);
    EXPECT_EQ((height - 250) / 2, rect.top);
    EXPECT_EQ(400, rect.right - rect.left);
    EXPECT_EQ(250, rect.bottom - rect.top);
    for (const auto& c : cases)
        if (c.screenWidth == width && c.screenHeight == height)
        {
            EXPECT_EQ(c.window.left, rect.left);
            EXPECT_EQ(c.window.top, rect.top);
            EXPECT_EQ(c.window.right, rect.right);
            EXPECT_EQ(c.window.bottom, rect.bottom);
        }
    // A window can be visible before its first paint has reached the screen, so the empty bar is
    // waited for.
    EXPECT_TRUE(WaitFor([&] { return ShowsBar(window, 400, 0); }));
    KvSaveScreenshot(("splash_empty_" + std::to_string(width) + "x" + std::to_string(height)).c_str(), window);
}

TEST_F(Splash, BarShowsTheStepsAndStepsBeforeTheWindow)
{
    XSplashThread* splash = Make();
    // This step comes before the thread and its window exist; it has to be counted and show up in
    // the first bar that is painted.
    splash->Step();
    splash->Create(0, 0, 0);
    HWND window = Shown(splash);
    ASSERT_NE((HWND)0, window);
    EXPECT_TRUE(WaitFor([&] { return ShowsBar(window, 400, 1); }));
    struct
    {
        int steps;
        const char* screenshot;
    } cases[] = {{2, 0}, {9, "splash_9_of_10"}, {10, "splash_full"}};
    for (const auto& c : cases)
    {
        // Steps up from the count reached so far, so the cases must stand in rising order.
        while (splash->GetSteps() < c.steps)
            splash->Step();
        EXPECT_TRUE(WaitFor([&] { return ShowsBar(window, 400, c.steps); })) << c.steps;
        if (c.screenshot)
            KvSaveScreenshot(c.screenshot, window);
    }
}

TEST_F(Splash, CloseRequestFromOutsideLeavesItUp)
{
    XSplashThread* splash = Make();
    splash->Create(0, 0, 0);
    HWND window = Shown(splash);
    ASSERT_NE((HWND)0, window);
    // The sent message is handled before the call returns, while the posted one goes through the
    // splash thread's queue; the pause after them gives that thread time to take it.
    SendMessageA(window, WM_CLOSE, 0, 0);
    PostMessageA(window, WM_CLOSE, 0, 0);
    Sleep(200);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(Ended(splash, 0));
}

TEST_F(Splash, CloseEndsTheThreadAndTheWindowAndASecondCloseDoesNothing)
{
    XSplashThread* splash = Make();
    splash->Create(0, 0, 0);
    HWND window = Shown(splash);
    ASSERT_NE((HWND)0, window);
    splash->Close();
    // Checked without waiting: the window must be hidden by the time Close returns, although the
    // thread may still be ending.
    EXPECT_FALSE(IsWindowVisible(window));
    splash->Close();
    EXPECT_TRUE(Ended(splash));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(nullptr, splash->GetWindow());
    // A step after the end must do no harm, as the window it would repaint is gone.
    splash->Step();
}

// A close before the window exists, or while it is being made, takes effect when it appears.
TEST_F(Splash, CloseAtAnyMomentLeavesNoSplash)
{
    XSplashThread* early = Make();
    early->Close();
    early->Create(0, 0, 0);
    EXPECT_TRUE(Ended(early));
    EXPECT_EQ(nullptr, early->GetWindow());
    XSplashThread::EndCurrent();
    for (int i = 0; i < 20; ++i)
    {
        XSplashThread* splash = Make();
        splash->Create(0, 0, 0);
        // Delays of 0 to 4 ms, each used four times in the twenty rounds, let the close meet the
        // thread at different stages of making its window.
        Sleep(i % 5);
        splash->Close();
        EXPECT_TRUE(Ended(splash)) << i;
        XSplashThread::EndCurrent();
    }
    EXPECT_EQ(0, SplashWindowsOfThisProcess());
    EXPECT_EQ(0u, asserts.AssertCount());
}

TEST_F(Splash, WithoutAPictureThereIsNoSplash)
{
    XSplashThread* splash = XNEW(XSplashThread)();
    XSplashThread::SetCurrent(splash);
    splash->Create(0, 0, 0);
    // Nobody calls Close here: without an image the thread has to end by itself, with no window
    // and no assertion.
    EXPECT_TRUE(Ended(splash));
    EXPECT_EQ(nullptr, splash->GetWindow());
    EXPECT_EQ(0u, asserts.AssertCount());
}

TEST_F(Splash, EndingLeavesNothingBehind)
{
    XSplashThread* splash = Make();
    splash->Create(0, 0, 0);
    ASSERT_NE((HWND)0, Shown(splash));
    XSplashThread::EndCurrent();
    EXPECT_EQ("", Leaks());
}

// Start-up shows the splash picture: nine steps while the menu starts, the tenth when the
// first scene is built; bringing the menu to the front closes it.
TEST_F(Splash, StartUpFillsTheBarAndTheMenuClosesIt)
{
    KvTgaLayout layout = {2, false, false, 400, 250, 24, 0, "", 0, ""};
    // TGA stores a pixel as blue, green, red, so the bytes 5A 3C 20 are kPictureColor and ShowsBar
    // can be used on this splash too.
    root.WriteImage("Splash\\Splash", "tga", KvTga(layout, [](int, int) { return std::string("\x5A\x3C\x20", 3); }));
    ASSERT_EQ(0, Start());
    XSplashThread* splash = XSplashThread::GetCurrent();
    ASSERT_NE(nullptr, splash);
    EXPECT_EQ(10, splash->GetSteps());
    HWND window = Shown(splash);
    ASSERT_NE((HWND)0, window);
    EXPECT_TRUE(WaitFor([&] { return ShowsBar(window, 400, 10); }));
    // The menu's window stays hidden behind the full bar until BringToFront, which swaps the two.
    EXPECT_FALSE(IsWindowVisible(presentation->GetMainWindow()));
    presentation->BringToFront();
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_TRUE(Ended(splash));
    EXPECT_TRUE(IsWindowVisible(presentation->GetMainWindow()));
    Stop();
    EXPECT_EQ(nullptr, XSplashThread::GetCurrent());
}
