// The demo CD's compiled guide in the real menu window (tests/programs/scenehost, kind "kvc"):
// its objects shown by frame, a click moving to another frame at the next tick, Exit ending
// the program with exit code 1. Clicks are posted to the window and pixels are read from the
// window's own DC; the real pointer over a button would light it, so the test runs on a screen
// of its own (scriptscene_screen), with the pointer parked outside the window.
#include <gtest/gtest.h>
#include <windows.h>
#include <stdlib.h>
#include <string>
#include "kvapptest.h"
#include "kvdemocd.h"
#include "kvmenuprogram.h"
#include "kvscreen.h"

namespace {

const int CONTENT_Y = 66;
const DWORD NAVY = 0x1D3F78, WHITE = 0xFFFFFF;

// A page point's pixel (0xRRGGBB).
DWORD PagePixel(HWND window, int x, int y)
{
    RECT point = {x, y + CONTENT_Y, x + 1, y + CONTENT_Y + 1};
    std::vector<DWORD> pixels = KvWindowPixels(window, point);
    return pixels.empty() ? 0xFFFFFFFF : pixels[0];
}

// Polls until the page point shows the colour; false when it did not within 20 s.
bool WaitForPagePixel(HWND window, int x, int y, DWORD color)
{
    for (DWORD waited = 0; waited < 20000; waited += 20)
    {
        if (PagePixel(window, x, y) == color)
            return true;
        Sleep(20);
    }
    return false;
}

// A click at a page point, as the mouse gives it to the window.
void PostClick(HWND window, int x, int y)
{
    LPARAM point = MAKELPARAM(x, y + CONTENT_Y);
    PostMessageA(window, WM_MOUSEMOVE, 0, point);
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageA(window, WM_LBUTTONUP, 0, point);
}

struct sProbe
{
    int x, y;
    DWORD frame1, frame2;
    const char* what;
};

const sProbe kProbes[] = {
    {10, 10, NAVY, NAVY, "background"},
    {130, 100, 0xF39A1E, 0x0A1733, "the card's title bar"},
    {524, 338, NAVY, WHITE, "Další"},
    {144, 338, WHITE, NAVY, "Zpět"},
    {614, 478, 0xC8650A, 0xC8650A, "Zavřít průvodce"},
};

// The demo CD copied into the data root with the host program; the program's path.
std::string CopyDemoCdWithHost(const KvDataRoot& root)
{
    root.CopyTree(KvBuildDir() + "\\democd\\");
    std::string program = root.Path("scenehost.exe");
    CopyFileA(KvFindProgram("scenehost.exe").c_str(), program.c_str(), FALSE);
    return program;
}

void ExpectFrame(HWND window, int frame)
{
    for (const sProbe& probe : kProbes)
        EXPECT_EQ(frame == 1 ? probe.frame1 : probe.frame2, PagePixel(window, probe.x, probe.y))
            << probe.what << " in frame " << frame;
}

}  // namespace

TEST(XScriptScene2Host, DemoGuideShowsByFrameMovesOnClickAndExits)
{
    if (!KvHasDisplay())
        GTEST_SKIP() << "no display";
    if (!getenv("KV_PRIVATE_SCREEN"))
        GTEST_SKIP() << "the real pointer may light a button: runs on a screen of its own";
    SetCursorPos(0, 0);
    KvDataRoot root;
    KvMenuProgram menu({CopyDemoCdWithHost(root), "kvc", "Skripty\\Pruvodce"});
    HWND window = menu.WaitForWindow(30000);
    ASSERT_NE(nullptr, window);

    ASSERT_TRUE(WaitForPagePixel(window, 130, 100, 0xF39A1E)) << "frame 1 did not show";
    KvSaveScreenshot("scriptscene2-frame1", window);
    ExpectFrame(window, 1);

    PostClick(window, 590, 354);  // Další: GoToFrame(2)
    ASSERT_TRUE(WaitForPagePixel(window, 130, 100, 0x0A1733)) << "frame 2 did not show";
    KvSaveScreenshot("scriptscene2-frame2", window);
    ExpectFrame(window, 2);

    PostClick(window, 210, 354);  // Zpět: GoToFrame(1)
    ASSERT_TRUE(WaitForPagePixel(window, 130, 100, 0xF39A1E)) << "frame 1 did not come back";
    ExpectFrame(window, 1);

    PostClick(window, 695, 494);  // Zavřít průvodce: Exit()
    EXPECT_EQ(1, menu.Wait());
    size_t second = menu.Debug().find("Now in frame 2\r\n");
    ASSERT_NE(std::string::npos, second) << menu.Debug();
    EXPECT_NE(std::string::npos, menu.Debug().find("Now in frame 1\r\n", second)) << menu.Debug();
    EXPECT_TRUE(menu.Boxes().empty()) << "a box showed";
    EXPECT_EQ(std::string::npos, menu.Debug().find("Data error")) << menu.Debug();
    EXPECT_EQ(std::string::npos, menu.Debug().find("No native object")) << menu.Debug();
    EXPECT_EQ(std::string::npos, menu.Debug().find(" adress ")) << menu.Debug();
}

struct sBadFile
{
    const char* what;
    const char* name;   // the scene asked for
    size_t kept;        // bytes of the guide's file written as Skripty\<name>.kvc, npos: all, 0: none
    bool dataError;     // reported as a data error
};

// A compiled file that is missing, cut short, or holds no scene of its name: reported, the
// scene stays empty, the program goes on and closes as always.
TEST(XScriptScene2Host, AMissingOrDamagedFileIsReportedAndTheProgramGoesOn)
{
    if (!KvHasDisplay())
        GTEST_SKIP() << "no display";
    const std::string guide = KvReadDemoCdFile("System\\Data\\Skripty\\Pruvodce.kvc");
    ASSERT_FALSE(guide.empty());
    const sBadFile cases[] = {
        {"a missing file", "Chybi", 0, true},
        {"a file cut short", "Kratky", guide.size() / 2, true},
        {"a file without the scene", "Jiny", std::string::npos, false},
    };
    for (const sBadFile& c : cases)
    {
        SCOPED_TRACE(c.what);
        KvDataRoot root;
        std::string program = CopyDemoCdWithHost(root);
        if (c.kept)
            root.Write(std::string("System\\Data\\Skripty\\") + c.name + ".kvc", guide.substr(0, c.kept));
        KvMenuProgram menu({program, "kvc", std::string("Skripty\\") + c.name});
        ASSERT_NE(nullptr, menu.WaitForWindow(30000));
        menu.Close();
        EXPECT_EQ(1, menu.Wait());
        EXPECT_NE(std::string::npos, menu.Debug().find("A compiled scene without its record")) << menu.Debug();
        EXPECT_EQ(c.dataError, menu.Debug().find("Data error") != std::string::npos) << menu.Debug();
        EXPECT_TRUE(menu.Boxes().empty()) << "a box showed";
        EXPECT_EQ(std::string::npos, menu.Debug().find(" adress ")) << menu.Debug();
    }
}
