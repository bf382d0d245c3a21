// Start-up and shut-down of the application presentation, in-process on data roots of the
// tests' own.
#include <gtest/gtest.h>
#include <string>
#include "kvapptest.h"
#include "kvdemocd.h"
#include "kvimportfiles.h"
#include "xbitmapfont.h"
#include "xfiledirectory.h"

namespace {

std::string SmallTga()
{
    KvTgaLayout layout = {2, false, false, 4, 3, 24, 0, "", 0, ""};
    return KvTga(layout, [](int, int) { return std::string("\x40\x30\x20", 3); });
}

std::string ClassOf(HWND window)
{
    char name[64] = "";
    GetClassNameA(window, name, sizeof(name));
    return name;
}

std::string TitleOf(HWND window)
{
    char title[64] = "";
    GetWindowTextA(window, title, sizeof(title));
    return title;
}

using PresentationStart = KvAppTest;

// The generated CD's pictures, so the frame that start-up builds finds all of its own.
void CopyGeneratedImages(const KvDataRoot& root)
{
    root.CopyTree(KvDemoCdPath("System\\Image\\"), "System\\Image\\");
}

}  // namespace

TEST(PresentationCommandLine, OnlyTheProgramNameCountsAsNoArguments)
{
    struct Case
    {
        const char* line;
        int withoutArguments;
    } cases[] = {
        {"Vantora.exe", 1},
        {"Vantora.exe   ", 1},
        {"\"C:\\Vantora CD\\Vantora.exe\"", 1},
        {"\"C:\\Vantora CD\\Vantora.exe\"  ", 1},
        {"\"C:\\Vantora CD\\Vantora.exe", 1},
        {"", 1},
        {"Vantora.exe x", 0},
        {"Vantora.exe   -x ", 0},
        {"\"C:\\Vantora CD\\Vantora.exe\" /s", 0},
        {"\"C:\\Vantora CD\\Vantora.exe\"x", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.withoutArguments, XTestPresentation::IsWithoutArguments(c.line)) << "[" << c.line << "]";
}

TEST_F(PresentationStart, LoadsTheFontsMakesTheHiddenStageAndStepsTheSplashTenTimes)
{
    CopyGeneratedImages(root);
    root.CopyGeneratedFonts();
    root.WriteImage("Splash\\Splash", "tga", SmallTga());
    ASSERT_EQ(0, Start());
    EXPECT_EQ(root.Path(), presentation->GetDataRoot());
    for (int i = 0; i < XTestPresentation::FONT_COUNT; ++i)
        EXPECT_FALSE(presentation->GetFont(i)->IsEmpty()) << XTestPresentation::s_fontNames[i];
    // Nine steps while starting, the tenth when the first scene is built.
    EXPECT_EQ(10u, presentation->CountCalls("SplashStep"));
    EXPECT_TRUE(modal().calls.empty());
    HWND window = presentation->GetMainWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ("KV_STAGE", ClassOf(window));
    EXPECT_EQ("Vantora 3/2007", TitleOf(window));
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(XSize(800, 600), presentation->GetStageSize());
    EXPECT_EQ(0u, asserts.AssertCount());
}

// No fonts and no splash picture: the fonts stay empty without a check failing on a closed
// file, the missing splash picture is one box, and start-up goes on.
TEST_F(PresentationStart, GoesOnWithoutFontsAndWithoutTheSplashPicture)
{
    CopyGeneratedImages(root);
    root.Remove("System\\Image\\Splash\\Splash.tga");
    ASSERT_EQ(0, Start());
    for (int i = 0; i < XTestPresentation::FONT_COUNT; ++i)
        EXPECT_TRUE(presentation->GetFont(i)->IsEmpty());
    ASSERT_EQ(1u, modal().calls.size());
    EXPECT_EQ("Nepodařilo se nahrát soubor", modal().calls[0].text);
    EXPECT_EQ("Splash\\Splash", modal().calls[0].caption);
    EXPECT_EQ(nullptr, modal().calls[0].owner);  // no window exists yet
    EXPECT_NE(nullptr, presentation->GetMainWindow());
    EXPECT_EQ(0u, asserts.AssertCount());
    EXPECT_EQ(0u, asserts.DataCheckCount());
}

// A layer that cannot make its window is not kept: Init fails, and nothing is left.
TEST_F(PresentationStart, FailsWhenTheLayerCannotMakeItsWindow)
{
    UnregisterClassA("KV_STAGE", GetModuleHandleA(0));
    app->m_refuseClasses = true;
    EXPECT_EQ(1, Start());
    EXPECT_EQ(nullptr, presentation->GetGraphicsAl());
    EXPECT_EQ(nullptr, presentation->GetMainWindow());
    Stop();
    app->m_refuseClasses = false;
    EXPECT_EQ("", Leaks());
}

TEST_F(PresentationStart, ExitLeavesNothingBehind)
{
    root.CopyGeneratedFonts();
    root.WriteImage("Splash\\Splash", "tga", SmallTga());
    root.WriteImage("Global\\Background", "tga", SmallTga());
    ASSERT_EQ(0, Start());
    presentation->Start();
    XDiscardableData* image = presentation->GetImage("Global\\Background");
    image->Lock();
    presentation->Frame(40, 0);
    image->Unlock();
    Stop();
    EXPECT_EQ("", Leaks());
    EXPECT_EQ(0u, asserts.AssertCount());
}

// The window's place: centred on a screen that holds it, otherwise its right edge on the
// screen's and its top at the top. Runs on every screen the tests bring up.
TEST_F(PresentationStart, PlacesTheWindowForTheScreen)
{
    struct Case
    {
        int screenWidth, screenHeight;
        int x, y, large, fullWidth, fullHeight;
        RECT window;
    } cases[] = {
        {640, 480, -160, 0, 0, 640, 480, {-160, 0, 640, 600}},
        {800, 600, -1, -1, 0, 800, 600, {0, 0, 800, 600}},
        {1024, 768, -1, -1, 1, 1024, 768, {112, 84, 912, 684}},
        {1280, 1024, -1, -1, 1, 1280, 960, {240, 212, 1040, 812}},
    };
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    const Case* c = nullptr;
    for (const Case& candidate : cases)
        if (candidate.screenWidth == width && candidate.screenHeight == height)
            c = &candidate;
    if (!c)
        GTEST_SKIP() << "no expectation for a screen of " << width << "x" << height;
    ASSERT_EQ(0, Start());
    const X2dGDIGraphicsAl::sDisplaySettings& windowed = presentation->GetWindowedSettings();
    EXPECT_EQ(800, windowed.m_width);
    EXPECT_EQ(600, windowed.m_height);
    EXPECT_EQ(c->x, windowed.m_x);
    EXPECT_EQ(c->y, windowed.m_y);
    EXPECT_EQ(c->large, presentation->IsLargeDesktop());
    const X2dGDIGraphicsAl::sDisplaySettings& full = presentation->GetFullscreenSettings();
    EXPECT_EQ(c->fullWidth, full.m_width);
    EXPECT_EQ(c->fullHeight, full.m_height);
    EXPECT_EQ(X2dGDIGraphicsAl::ZOOM_FIT, full.m_zoomMode);
    RECT rect;
    GetWindowRect(presentation->GetMainWindow(), &rect);
    EXPECT_EQ(c->window.left, rect.left);
    EXPECT_EQ(c->window.top, rect.top);
    EXPECT_EQ(c->window.right, rect.right);
    EXPECT_EQ(c->window.bottom, rect.bottom);
}
