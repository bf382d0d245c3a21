// The demo CD's scripted page in the real menu window (tests/programs/scenehost): its SOLID,
// IMAGE, BUTTON and TEXT where the script puts them, and its buttons and links performing
// their actions through the real shell (the recorder in the test prefix) and a program run.
// It reads the window's pixels, so it runs on a screen of its own
// (scriptscene_screen, tests/screens/app-screen.sh) and is skipped on the shared one.
#include <gtest/gtest.h>
#include <windows.h>
#include <stdlib.h>
#include <string>
#include "kvapptest.h"
#include "kvmenuprogram.h"
#include "kvrecorder.h"

namespace {

const int CONTENT_Y = 66;

// A page point's pixel, read from the window's own device context (0xRRGGBB).
DWORD PagePixel(HWND window, int x, int y)
{
    HDC dc = GetDC(window);
    COLORREF color = GetPixel(dc, x, y + CONTENT_Y);
    ReleaseDC(window, dc);
    return (DWORD)GetRValue(color) << 16 | (DWORD)GetGValue(color) << 8 | GetBValue(color);
}

// A click at a page point, as the mouse would give it.
void ClickPage(HWND window, int x, int y)
{
    LPARAM point = MAKELPARAM(x, y + CONTENT_Y);
    PostMessageA(window, WM_MOUSEMOVE, 0, point);
    Sleep(150);
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    Sleep(100);
    PostMessageA(window, WM_LBUTTONUP, 0, point);
    Sleep(150);
}

std::string Marker(const char* program)
{
    char temp[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, temp);
    return std::string(temp) + "Vantora_run_" + program + ".txt";
}

}  // namespace

TEST(XScriptSceneHost, DemoPageShowsAndActs)
{
    if (!KvHasDisplay())
        GTEST_SKIP() << "no display";
    if (!getenv("KV_PRIVATE_SCREEN"))
        GTEST_SKIP() << "reads the window's pixels: runs on a screen of its own";
    KvDataRoot root;
    root.CopyTree(KvBuildDir() + "\\democd\\");
    std::string program = root.Path("scenehost.exe");
    CopyFileA(KvFindProgram("scenehost.exe").c_str(), program.c_str(), FALSE);
    DeleteFileA(Marker("ukazka.exe").c_str());
    KvRecorderLog recorder;
    KvMenuProgram menu({program, "scn", "Skripty\\Ukazka"});
    HWND window = menu.WaitForWindow(30000);
    ASSERT_NE(nullptr, window);
    // The page shows once the first frames after the start are drawn (slower on a busy machine).
    for (DWORD waited = 0; waited < 20000 && PagePixel(window, 20, 96) != 0xF39A1E; waited += 100)
        Sleep(100);
    Sleep(300);
    KvSaveScreenshot("scriptscene-demo", window);

    EXPECT_EQ(0xF39A1Eu, PagePixel(window, 20, 96)) << "SOLID";
    EXPECT_EQ(0xF39A1Eu, PagePixel(window, 379, 99)) << "SOLID";
    EXPECT_EQ(0xF7F9FCu, PagePixel(window, 790, 440)) << "SOLID background";
    EXPECT_EQ(0x1D3F78u, PagePixel(window, 422, 252)) << "IMAGE";
    EXPECT_EQ(0x1D3F78u, PagePixel(window, 21, 471)) << "BUTTON";
    // The folder link's red ink (its glyphs' edges are blended with the page).
    int ink = 0;
    for (int y = 298; y < 320; ++y)
        for (int x = 420; x < 600; ++x)
        {
            DWORD pixel = PagePixel(window, x, y);
            ink += (pixel >> 16) > 0xA0 && ((pixel >> 8) & 0xFF) < 0x90 && (pixel & 0xFF) < 0x90;
        }
    EXPECT_GT(ink, 40) << "TEXT";

    ClickPage(window, 80, 486);   // R: the program
    ClickPage(window, 340, 486);  // A7: the help file
    ClickPage(window, 430, 306);  // D: the folder
    ClickPage(window, 600, 486);  // E: the web address
    std::vector<KvRecorderLog::sRun> runs = recorder.Wait(3);
    menu.Close();
    EXPECT_EQ(1, menu.Wait());
    ASSERT_EQ(3u, runs.size());
    EXPECT_NE(std::string::npos, runs[0].commandLine.find("pomoc.hlp")) << runs[0].commandLine;
    EXPECT_NE(std::string::npos, runs[1].commandLine.find("Ukazka")) << runs[1].commandLine;
    EXPECT_NE(std::string::npos, runs[2].commandLine.find("http://www.vantora.example/")) << runs[2].commandLine;
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(Marker("ukazka.exe").c_str()));
    EXPECT_TRUE(menu.Boxes().empty()) << "a box showed";
    EXPECT_EQ(std::string::npos, menu.Debug().find("Data error")) << menu.Debug();
    EXPECT_EQ(std::string::npos, menu.Debug().find(" adress ")) << menu.Debug();
}
