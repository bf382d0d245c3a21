// The scene host program (tests/programs/scenehost) run for real on a copy of the demo CD with
// a kind and a name, the shell's recorder logging what it opens. Its page is read from the
// window's own device context and clicked by messages posted to the window, in page coordinates
// (the content layer starts at stage y 66). The real pointer over a link would light it and
// show the frame's hint, so the tests run on a screen of their own (scriptscene_screen) with
// the pointer parked outside the window.
#ifndef KVSCENEHOST_H
#define KVSCENEHOST_H

#include <gtest/gtest.h>
#include <windows.h>
#include <stdlib.h>
#include <string>
#include <vector>
#include "kvapptest.h"
#include "kvmenuprogram.h"
#include "kvrecorder.h"
#include "kvscreen.h"

class KvSceneHost
{
public:
    enum
    {
        CONTENT_TOP = 66
    };
    // A page point and its colour.
    struct sProbe
    {
        int x, y;
        DWORD color;
        const char* what;
    };
    // A page rectangle that shows the colour somewhere.
    struct sInk
    {
        int x, y, width, height;
        DWORD color;
        const char* what;
    };

    // On a screen of its own (the pointer then parked at its corner); else the test is skipped.
    static bool OnItsOwnScreen()
    {
        if (!KvHasDisplay() || !getenv("KV_PRIVATE_SCREEN"))
            return false;
        SetCursorPos(0, 0);
        return true;
    }

    explicit KvSceneHost(const std::vector<std::string>& arguments) : m_menu(Start(m_root, arguments)), m_window(0) {}

    // The program's stage window, or null when none showed.
    HWND Window()
    {
        if (!m_window)
            m_window = m_menu.WaitForWindow(30000);
        return m_window;
    }
    // A page point's pixel (0xRRGGBB), 0xFFFFFFFF when it cannot be read.
    DWORD Pixel(int x, int y)
    {
        std::vector<DWORD> pixels = Pixels(x, y, 1, 1);
        return pixels.empty() ? 0xFFFFFFFF : pixels[0];
    }
    std::vector<DWORD> Pixels(int x, int y, int width, int height)
    {
        RECT rect = {x, y + CONTENT_TOP, x + width, y + CONTENT_TOP + height};
        return KvWindowPixels(Window(), rect);
    }
    // Polls until the page point shows the colour; false when it did not within 20 s.
    bool WaitForPixel(int x, int y, DWORD color)
    {
        return WaitFor([&] { return Pixel(x, y) == color; });
    }
    // Polls until the condition holds; false when it did not within 20 s.
    template <class Condition>
    static bool WaitFor(Condition condition)
    {
        for (DWORD waited = 0; waited < 20000; waited += 20)
        {
            if (condition())
                return true;
            Sleep(20);
        }
        return false;
    }
    // Whether some pixel of the page rectangle is exactly the colour.
    bool Shows(int x, int y, int width, int height, DWORD color)
    {
        for (DWORD pixel : Pixels(x, y, width, height))
            if (pixel == color)
                return true;
        return false;
    }
    void ExpectPixels(const std::vector<sProbe>& probes)
    {
        for (const sProbe& probe : probes)
            EXPECT_TRUE(WaitForPixel(probe.x, probe.y, probe.color))
                << probe.what << ": " << std::hex << Pixel(probe.x, probe.y);
    }
    void ExpectInks(const std::vector<sInk>& inks)
    {
        for (const sInk& ink : inks)
            EXPECT_TRUE(WaitFor([&] { return Shows(ink.x, ink.y, ink.width, ink.height, ink.color); })) << ink.what;
    }
    // A click at a page point, as the mouse gives it to the window.
    void Click(int x, int y)
    {
        LPARAM point = MAKELPARAM(x, y + CONTENT_TOP);
        PostMessageA(Window(), WM_MOUSEMOVE, 0, point);
        PostMessageA(Window(), WM_LBUTTONDOWN, MK_LBUTTON, point);
        PostMessageA(Window(), WM_LBUTTONUP, 0, point);
    }
    // The command line of what the shell opened for a click at the page point ("" for nothing).
    std::string OpenedByClick(int x, int y)
    {
        size_t before = m_recorder.Runs().size();
        Click(x, y);
        std::vector<KvRecorderLog::sRun> runs = m_recorder.Wait(before + 1);
        return runs.size() > before ? runs[before].commandLine : std::string();
    }
    // Closes the program: it ends with exit code 1, having shown no box, reported no data error
    // and leaked nothing.
    void ExpectCleanClose()
    {
        m_menu.Close();
        ExpectCleanEnd();
    }
    // The program ends (by itself, or after ExpectCleanClose's request) as ExpectCleanClose
    // says; its debug output.
    const std::string& ExpectCleanEnd()
    {
        EXPECT_EQ(1, m_menu.Wait());
        EXPECT_TRUE(m_menu.Boxes().empty()) << "a box showed";
        EXPECT_EQ(std::string::npos, m_menu.Debug().find("Data error")) << m_menu.Debug();
        EXPECT_TRUE(m_menu.LeakedNothing()) << m_menu.Debug();
        return m_menu.Debug();
    }

private:
    // The demo CD and the host program copied into the data root: the command line.
    static std::vector<std::string> Start(const KvDataRoot& root, const std::vector<std::string>& arguments)
    {
        root.CopyTree(KvBuildDir() + "\\democd\\");
        std::string program = root.Path("scenehost.exe");
        CopyFileA(KvFindProgram("scenehost.exe").c_str(), program.c_str(), FALSE);
        std::vector<std::string> line = {program};
        line.insert(line.end(), arguments.begin(), arguments.end());
        return line;
    }

    // Before the program: what the shell opens for it logs here.
    KvRecorderLog m_recorder;
    KvDataRoot m_root;
    KvMenuProgram m_menu;
    HWND m_window;
};

#endif
