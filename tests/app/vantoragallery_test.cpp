// The menu program opened on the gallery by the tests' own program, from a copy of the
// generated demo CD, in its real window.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>
#include <vector>
#include "kvapptest.h"
#include "kvimage.h"
#include "kvmenuprogram.h"
#include "kvscreen.h"

namespace {

const char kLeakReportEnd[] = "*****************************\r\n";

class VantoraGallery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!KvHasDisplay())
            GTEST_SKIP() << "no display";
        if (!getenv("KV_PRIVATE_SCREEN"))
            GTEST_SKIP() << "presses real keys and reads the screen: runs on a screen of its own";
        root.CopyTree(KvBuildDir() + "\\democd\\", "");
        program = root.Path("vantoragallery.exe");
        CopyFileA(KvFindProgram("vantoragallery.exe").c_str(), program.c_str(), FALSE);
    }
    // Runs the program with the arguments until its window has shown the scene for a while,
    // keeps a screenshot and gives what the screen shows at the stage point; then closes it.
    // key: a key pressed in the window once the scene shows (0: none).
    DWORD Run(const std::vector<std::string>& arguments, const char* screenshot, const POINT& probe, WPARAM key = 0)
    {
        std::vector<std::string> line = {program};
        line.insert(line.end(), arguments.begin(), arguments.end());
        KvMenuProgram menu(line);
        HWND window = menu.WaitForWindow(30000);
        EXPECT_NE(nullptr, window);
        DWORD pixel = 0;
        if (window)
        {
            Sleep(1500);
            if (key)
            {
                PostMessageA(window, WM_KEYDOWN, key, 1);
                PostMessageA(window, WM_KEYUP, key, 0xC0000001);
                Sleep(500);
            }
            EXPECT_NE("", KvSaveScreenshot(screenshot, window));
            RECT rect;
            GetWindowRect(window, &rect);
            RECT spot = {rect.left + probe.x, rect.top + probe.y, rect.left + probe.x + 1, rect.top + probe.y + 1};
            pixel = KvScreenPixels(spot).at(0);
        }
        menu.Close();
        EXPECT_EQ(1, menu.Wait());
        EXPECT_TRUE(menu.Boxes().empty()) << "a box showed";
        EXPECT_EQ(std::string::npos, menu.Debug().find("Data error")) << menu.Debug();
        std::string end = menu.Debug().size() >= sizeof(kLeakReportEnd) - 1
                              ? menu.Debug().substr(menu.Debug().size() - (sizeof(kLeakReportEnd) - 1))
                              : "";
        EXPECT_EQ(kLeakReportEnd, end) << "nothing leaked";
        return pixel;
    }

    static unsigned int Brightness(DWORD color)
    {
        return ((color >> 16) & 0xFF) + ((color >> 8) & 0xFF) + (color & 0xFF);
    }

    KvDataRoot root;
    std::string program;
};

// Without arguments the thumbnail page: the first thumbnail's light border at its cell; with a
// picture number the viewer on it: the second picture's hazy sky over the dark mount, and
// with Enter the picture at its natural size over the whole stage.
TEST_F(VantoraGallery, OpensTheThumbnailPageOrTheViewerOnAPicture)
{
    DWORD border = Run({}, "gallery_program_grid", POINT{100 + 60, 166 + 14});
    EXPECT_TRUE(KvNearColor(0xF4F1EA, border, 24)) << std::hex << border;
    DWORD sky = Run({"2"}, "gallery_program_viewer", POINT{90, 166 + 66 + 10});
    EXPECT_GT(Brightness(sky), 3u * 0x60) << std::hex << sky;
    // Enter zooms: the 800 x 600 picture covers the whole stage, the top bar too.
    DWORD zoomed = Run({"2"}, "gallery_program_viewer_zoomed", POINT{400, 20}, VK_RETURN);
    EXPECT_GT(Brightness(zoomed), 3u * 0x60) << std::hex << zoomed;
}

}  // namespace
