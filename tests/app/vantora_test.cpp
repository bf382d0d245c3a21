// The menu program itself, run from copies of the generated demo CD: it starts, shows its
// window where it belongs, and ends with exit code 1 and nothing leaked.
#include <gtest/gtest.h>
#include <string>
#include "kvapptest.h"
#include "kvmenuprogram.h"

namespace {

const char kLeakReportEnd[] = "*****************************\r\n";

std::string GeneratedDemoCd()
{
    return KvBuildDir() + "\\democd\\";
}

// The expected window rectangle: centred on a screen that holds it, otherwise its right
// edge on the screen's right edge and its top at the top.
RECT ExpectedWindow()
{
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    struct Case
    {
        int width, height;
        RECT window;
    } cases[] = {
        {640, 480, {-160, 0, 640, 600}},
        {800, 600, {0, 0, 800, 600}},
        {1024, 768, {112, 84, 912, 684}},
        {1280, 1024, {240, 212, 1040, 812}},
    };
    for (const Case& c : cases)
        if (c.width == width && c.height == height)
            return c.window;
    RECT none = {0, 0, 0, 0};
    return none;
}

std::string ScreenName()
{
    return std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" + std::to_string(GetSystemMetrics(SM_CYSCREEN));
}

class VantoraProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!KvHasDisplay())
            GTEST_SKIP() << "no display";
    }
    // A copy of the demo CD with the menu program in it, below the given folder of the root.
    std::string Install(const std::string& folder, const char* program = "Vantora.exe")
    {
        root.CopyTree(GeneratedDemoCd(), folder);
        std::string path = root.Path(folder + program);
        CopyFileA(KvFindProgram(program).c_str(), path.c_str(), FALSE);
        return path;
    }

    KvDataRoot root;
};

}  // namespace

TEST_F(VantoraProgram, StartsShowsItsWindowAndEndsWithNothingLeaked)
{
    for (std::string folder : {"", "Vantora CD 3 2007\\"})
    {
        SCOPED_TRACE(folder);
        KvMenuProgram menu({Install(folder)});
        HWND window = menu.WaitForWindow(30000);
        ASSERT_NE(nullptr, window);
        char title[64] = "";
        GetWindowTextA(window, title, sizeof(title));
        EXPECT_STREQ("Vantora 3/2007", title);
        RECT rect, expected = ExpectedWindow();
        GetWindowRect(window, &rect);
        if (expected.right > expected.left)
        {
            EXPECT_EQ(expected.left, rect.left);
            EXPECT_EQ(expected.top, rect.top);
            EXPECT_EQ(expected.right, rect.right);
            EXPECT_EQ(expected.bottom, rect.bottom);
        }
        Sleep(300);
        if (folder.empty())
            EXPECT_NE("", KvSaveScreenshot(("vantora-" + ScreenName()).c_str(), window));
        menu.Close();
        EXPECT_EQ(1, menu.Wait());
        EXPECT_TRUE(menu.Boxes().empty()) << "a box showed";
        EXPECT_NE(std::string::npos, menu.Debug().find("Init instance passed TRUE.\r\n"));
        EXPECT_EQ(std::string::npos, menu.Debug().find(" adress ")) << menu.Debug();
        EXPECT_EQ(std::string::npos, menu.Debug().find("Data error")) << menu.Debug();
        ASSERT_GE(menu.Debug().size(), sizeof(kLeakReportEnd) - 1);
        EXPECT_EQ(kLeakReportEnd, menu.Debug().substr(menu.Debug().size() - (sizeof(kLeakReportEnd) - 1)));
    }
}

// Without its splash picture the program says so once and starts anyway.
TEST_F(VantoraProgram, StartsWithoutItsSplashPicture)
{
    std::string program = Install("");
    for (const char* extension : {"tga", "jpg"})
        root.Remove(std::string("System\\Image\\Splash\\Splash.") + extension);
    KvMenuProgram menu({program});
    ASSERT_NE(nullptr, menu.WaitForWindow(30000));
    menu.Close();
    EXPECT_EQ(1, menu.Wait());
    ASSERT_EQ(1u, menu.Boxes().size());
    EXPECT_EQ(L"Nepoda\u0159ilo se nahr\u00e1t soubor", menu.Boxes()[0].text);
    EXPECT_EQ(L"Splash\\Splash", menu.Boxes()[0].caption);
    EXPECT_EQ(std::string::npos, menu.Debug().find(" adress ")) << menu.Debug();
}

// A stage layer that cannot make its window ends the start with exit code 103; the leak
// report still comes and lists what the failed start made.
TEST_F(VantoraProgram, EndsWith103WhenTheStageCannotBeMade)
{
    KvMenuProgram menu({Install("", "vantoranolayer.exe")});
    EXPECT_EQ(103, menu.Wait());
    EXPECT_NE(std::string::npos, menu.Debug().find("Declared at xtestapp.cpp"));
    ASSERT_GE(menu.Debug().size(), sizeof(kLeakReportEnd) - 1);
    EXPECT_EQ(kLeakReportEnd, menu.Debug().substr(menu.Debug().size() - (sizeof(kLeakReportEnd) - 1)));
}
