// The menu program itself, run from copies of the generated demo CD: it starts, shows its
// window where it belongs, and ends with exit code 1 and nothing leaked.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>
#include <stdlib.h>
#include <memory>
#include <string>
#include "kvapptest.h"
#include "kvmenuprogram.h"
#include "kvrecorder.h"
#include "kvscreen.h"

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

// The program's frame through the real pointer. It moves the screen's one pointer, so it
// runs on a screen of its own (menu_frame_screen, tests/screens/app-screen.sh) and is skipped on the shared one.
bool Near(DWORD colour, DWORD expected);

class VantoraFrame : public VantoraProgram
{
protected:
    void SetUp() override
    {
        VantoraProgram::SetUp();
        if (IsSkipped())
            return;
        if (!getenv("KV_PRIVATE_SCREEN"))
            GTEST_SKIP() << "moves the real pointer: runs on a screen of its own";
        menu.reset(new KvMenuProgram({Install("")}));
        window = menu->WaitForWindow(30000);
        ASSERT_NE(nullptr, window);
        Sleep(1500);
    }
    POINT ScreenPoint(int x, int y) const
    {
        POINT point = {x, y};
        ClientToScreen(window, &point);
        return point;
    }
    static void Send(DWORD flags, const POINT& at = POINT())
    {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = flags;
        input.mi.dx = (LONG)((at.x * 65536LL + 32768) / GetSystemMetrics(SM_CXSCREEN));
        input.mi.dy = (LONG)((at.y * 65536LL + 32768) / GetSystemMetrics(SM_CYSCREEN));
        SendInput(1, &input, sizeof(input));
    }
    // The pointer to a stage point; the stage's frames see it.
    void MoveTo(int x, int y)
    {
        Send(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, ScreenPoint(x, y));
        Sleep(300);
    }
    void Click(int x, int y)
    {
        MoveTo(x, y);
        Send(MOUSEEVENTF_LEFTDOWN);
        Sleep(80);
        Send(MOUSEEVENTF_LEFTUP);
        Sleep(500);
    }
    DWORD Pixel(int x, int y) const
    {
        POINT at = ScreenPoint(x, y);
        RECT rect = {at.x, at.y, at.x + 1, at.y + 1};
        return KvScreenPixels(rect).at(0);
    }
    // The pixel at a stage point once it is near the expected colour, or after ten seconds
    // what it shows then: a scene takes longer to build on a busy machine.
    DWORD PixelNear(int x, int y, DWORD expected) const
    {
        DWORD pixel = Pixel(x, y);
        for (int wait = 0; wait < 100 && !Near(pixel, expected); ++wait)
        {
            Sleep(100);
            pixel = Pixel(x, y);
        }
        return pixel;
    }
    void Shot(const char* name) { EXPECT_NE("", KvSaveScreenshot(name, window)); }
    // The command line of the recorder's run after count runs.
    std::string Recorded(size_t count)
    {
        std::vector<KvRecorderLog::sRun> runs = recorder.Wait(count);
        return runs.size() < count ? "nothing" : runs[count - 1].commandLine;
    }

    KvRecorderLog recorder;
    std::unique_ptr<KvMenuProgram> menu;
    HWND window = 0;
};

// Within 10 of each channel: the backgrounds are JPEG pictures.
bool Near(DWORD colour, DWORD expected)
{
    for (int shift : {16, 8, 0})
        if (abs((int)((colour >> shift) & 0xFF) - (int)((expected >> shift) & 0xFF)) > 10)
            return false;
    return true;
}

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

// The menu from the pressed CD: tests/democd/pressed reads the image back into read-only files
// and names their folder, the root of a drive, in KV_PRESSED_CD. The program starts there, shows
// the introduction and ends as it does from the generated data root.
TEST_F(VantoraProgram, RunsFromThePressedCd)
{
    const char* cd = getenv("KV_PRESSED_CD");
    if (!cd)
        GTEST_SKIP() << "runs from tests/democd/pressed";
    std::string folder = std::string(cd) + "\\";
    for (const char* file : {"autorun.inf", "Vantora.exe", "System\\Data\\Print.tmp"})
        EXPECT_EQ((DWORD)FILE_ATTRIBUTE_READONLY, GetFileAttributesA((folder + file).c_str()) & FILE_ATTRIBUTE_READONLY)
            << file << " is read-only, as on a CD";
    // autorun.inf shows the program's first icon: "icon=Vantora.exe,0".
    HICON icon = ExtractIconA(GetModuleHandleA(0), (folder + "Vantora.exe").c_str(), 0);
    EXPECT_LT((UINT_PTR)1, (UINT_PTR)icon) << "Vantora.exe holds an icon";
    if ((UINT_PTR)icon > 1)
        DestroyIcon(icon);
    KvMenuProgram menu({folder + "Vantora.exe"});
    HWND window = menu.WaitForWindow(30000);
    ASSERT_NE(nullptr, window);
    RECT footer = {8, 588, 9, 589};
    DWORD colour = 0;
    for (int wait = 0; wait < 100 && !Near(colour = KvWindowPixels(window, footer).at(0), 0x2F6FB5); ++wait)
        Sleep(100);
    EXPECT_TRUE(Near(colour, 0x2F6FB5)) << "the introduction's footer: " << std::hex << colour;
    EXPECT_NE("", KvSaveScreenshot("vantora-pressed", window));
    menu.Close();
    EXPECT_EQ(1, menu.Wait());
    EXPECT_TRUE(menu.Boxes().empty()) << "a box showed";
    EXPECT_EQ(std::string::npos, menu.Debug().find("Data error")) << menu.Debug();
    EXPECT_TRUE(menu.LeakedNothing()) << menu.Debug();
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

// Sections, the submenu and back through the pointer: the content layer shows each
// section's background, whose footer is the section's colour.
TEST_F(VantoraFrame, TheMenusChangeTheSectionAndBackReturns)
{
    EXPECT_EQ(0xF39A1Eu, Pixel(300, 64)) << "the top bar";
    DWORD intro = PixelNear(8, 588, 0x2F6FB5);
    EXPECT_TRUE(Near(intro, 0x2F6FB5)) << std::hex << intro;
    Shot("vantora-frame");
    EXPECT_GT(100u, Pixel(63, 49) >> 16);
    MoveTo(94, 49);
    EXPECT_LT(200u, Pixel(63, 49) >> 16) << "the news button's hover picture";
    Shot("vantora-frame-hover");
    struct
    {
        int x, y;
        DWORD footer;
    } steps[] = {
        {94, 49, 0xD9700E},    // news
        {181, 49, 0x2E9A5B},   // communication
        {272, 49, 0x56677C},   // drivers
        {379, 49, 0x7A4FB0},   // commercial software
        {509, 49, 0x138A8A},   // software
        {30, 49, 0x2F6FB5},    // introduction, which shows the submenu
        {485, 84, 0x2A8F7A},   // the submenu's first category: a software list
        {755, 577, 0x2F6FB5},  // back
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.x * 1000 + step.y);
        Click(step.x, step.y);
        DWORD footer = PixelNear(8, 588, step.footer);
        EXPECT_TRUE(Near(footer, step.footer)) << std::hex << footer;
    }
    Shot("vantora-frame-back");
    Click(782, 16);
    EXPECT_EQ(1, menu->Wait());
    EXPECT_TRUE(menu->Boxes().empty());
}

// The logo opens the About page, whose links reach the shell; a click beside it closes it.
// The settings page applies a check at once and Cancel takes it back; help, a key for help
// and minimise do their part.
TEST_F(VantoraFrame, TheAboutAndSettingsPagesHelpAndTheWindowButtons)
{
    DWORD plain = Pixel(255, 134);
    Click(80, 17);
    EXPECT_NE(plain, Pixel(255, 134)) << "the About page";
    Shot("vantora-frame-about");
    Click(331, 71);
    EXPECT_NE(std::string::npos, Recorded(1).find("http://www.vantora.example/")) << Recorded(1);
    Click(131, 249);
    EXPECT_NE(std::string::npos, Recorded(2).find("mailto:redakce@vantora.example")) << Recorded(2);
    Click(116, 261);
    EXPECT_NE(std::string::npos, Recorded(3).find("http://www.vantora.example/")) << Recorded(3);
    Click(700, 400);
    EXPECT_EQ(plain, Pixel(255, 134)) << "closed by a click beside it";

    Click(623, 49);
    DWORD unchecked = Pixel(703, 98);
    Shot("vantora-frame-settings");
    Click(703, 97);
    EXPECT_NE(unchecked, Pixel(703, 98)) << "the music's mark";
    Shot("vantora-frame-settings-music");
    Click(700, 187);
    Click(623, 49);
    EXPECT_EQ(unchecked, Pixel(703, 98)) << "Cancel switched the music off again";
    Click(760, 187);

    Click(737, 16);
    EXPECT_NE(std::string::npos, Recorded(4).find("System\\pomoc.hlp")) << Recorded(4);
    PostMessageA(window, WM_CHAR, '?', 0);
    EXPECT_NE(std::string::npos, Recorded(5).find("System\\pomoc.hlp")) << Recorded(5);
    Click(760, 16);
    for (int i = 0; i < 50 && !IsIconic(window); ++i)
        Sleep(40);
    EXPECT_TRUE(IsIconic(window)) << "minimised";
    menu->Close();
    EXPECT_EQ(1, menu->Wait());
    EXPECT_TRUE(menu->Boxes().empty());
    EXPECT_EQ(std::string::npos, menu->Debug().find("Data error")) << menu->Debug();
}
