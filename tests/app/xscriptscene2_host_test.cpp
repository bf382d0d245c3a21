// The demo CD's compiled guide in the real menu window (tests/programs/scenehost, kind "kvc"):
// its objects shown by frame, a click moving to another frame at the next tick, Exit ending
// the program with exit code 1. Clicks are posted to the window and pixels are read from the
// window's own DC (tests/support/kvscenehost.h); the test runs on a screen of its own
// (scriptscene_screen), with the pointer parked outside the window.
#include <gtest/gtest.h>
#include <windows.h>
#include <stdlib.h>
#include <string>
#include "kvapptest.h"
#include "kvdemocd.h"
#include "kvmenuprogram.h"
#include "kvscenehost.h"
#include "kvscreen.h"

namespace {

const DWORD NAVY = 0x1D3F78, WHITE = 0xFFFFFF;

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

// Every probe shows its colour of the frame (each waited for: the frame's pictures may come
// in over more than one drawn frame).
void ExpectFrame(KvSceneHost& host, int frame)
{
    for (const sProbe& probe : kProbes)
    {
        DWORD expected = frame == 1 ? probe.frame1 : probe.frame2;
        EXPECT_TRUE(host.WaitForPixel(probe.x, probe.y, expected))
            << probe.what << " in frame " << frame << ": " << std::hex << host.Pixel(probe.x, probe.y);
    }
}

}  // namespace

TEST(XScriptScene2Host, DemoGuideShowsByFrameMovesOnClickAndExits)
{
    if (!KvSceneHost::OnItsOwnScreen())
        GTEST_SKIP() << "runs on a screen of its own";
    KvSceneHost host({"kvc", "Skripty\\Pruvodce"});
    ASSERT_NE(nullptr, host.Window());

    ASSERT_TRUE(host.WaitForPixel(130, 100, 0xF39A1E)) << "frame 1 did not show";
    ExpectFrame(host, 1);
    KvSaveScreenshot("scriptscene2-frame1", host.Window());

    host.Click(590, 354);  // Další: GoToFrame(2)
    ExpectFrame(host, 2);
    KvSaveScreenshot("scriptscene2-frame2", host.Window());

    host.Click(210, 354);  // Zpět: GoToFrame(1)
    ExpectFrame(host, 1);

    host.Click(695, 494);  // Zavřít průvodce: Exit()
    const std::string& debug = host.ExpectCleanEnd();
    size_t second = debug.find("Now in frame 2\r\n");
    ASSERT_NE(std::string::npos, second) << debug;
    EXPECT_NE(std::string::npos, debug.find("Now in frame 1\r\n", second)) << debug;
    EXPECT_EQ(std::string::npos, debug.find("No native object")) << debug;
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
