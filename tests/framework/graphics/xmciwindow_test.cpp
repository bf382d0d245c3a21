/*
 * Drives a wrapper around the system's MCI window with a real one playing a short WAV file. Listen
 * is put in front of that window's procedure and notes messages in g_sent, so the test can match a
 * call with the first message it causes and with its result. Further tests compare screen edges
 * when switching to full size and back, and call the operations when creation has failed and there
 * is no window.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <string>
#include <vector>
#include "kvbytes.h"
#include "kvprocess.h"
#include "kvtest.h"
#include "kvwindowtest.h"
#include "xmciwindow.h"
#include <mmsystem.h>
#include <vfw.h>

namespace {

// One second of 8-bit mono sound at 8000 samples a second, with the canonical 44-byte header.
std::string WriteWav()
{
    // The process id keeps test processes running side by side from writing the same file.
    std::string path = KvTestOutputDir() + "\\mci-" + std::to_string(GetCurrentProcessId()) + ".wav";
    const unsigned int samples = 8000;
    std::string header = KvWavHeader(1, 8, 8000, samples);
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return "";
    fwrite(header.data(), 1, header.size(), file);
    // A square wave of 40 samples per period, 200 Hz, swinging by 32 either side of 128, the
    // silent level of 8-bit sound.
    for (unsigned int i = 0; i < samples; ++i)
        fputc(i % 40 < 20 ? 96 : 160, file);
    fclose(file);
    return path;
}

struct Sent
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Sent& other) const
    {
        return message == other.message && wParam == other.wParam && lParam == other.lParam;
    }
};

// Global because a window procedure receives no pointer to the test.
std::vector<Sent> g_sent;
WNDPROC g_mciProc;

// Stands in front of the MCI window's own procedure and notes what reaches it.
LRESULT CALLBACK Listen(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Lets through WM_CLOSE and the range 0x400 to 0x8FF, which holds the expected messages;
    // painting, timers and the like would only clutter the list.
    if (message == WM_CLOSE || (message >= WM_USER && message < 0x900))
        g_sent.push_back({message, wParam, lParam});
    return CallWindowProcA(g_mciProc, window, message, wParam, lParam);
}

using XMCIWindowTest = KvWindowTest;

// Every operation sends its one message to a real MCI window playing a short WAV file; the
// first message to arrive after a call is the call's own (the MCI window sends itself more).
TEST_F(XMCIWindowTest, SendsTheMciMessages)
{
    std::string wav = WriteWav();
    ASSERT_FALSE(wav.empty());
    XWindow parent;
    ASSERT_NE(nullptr, MakeWindow(parent, {100, 100, 420, 340}));
    XMCIWindow* mci = XNEW(XMCIWindow)();
    ASSERT_EQ(1, mci->Create(&parent, WS_CHILD, 0));
    HWND hwnd = mci->GetHwnd();
    ASSERT_NE(nullptr, hwnd);
    EXPECT_EQ(parent.GetHwnd(), GetParent(hwnd));
    // Neither attached nor subclassed.
    EXPECT_EQ(0u, app->GetValue((DWORD)hwnd));
    EXPECT_NE((LONG)&XWindow::WindowProc, GetWindowLongA(hwnd, GWL_WNDPROC));
    g_mciProc = (WNDPROC)SetWindowLongA(hwnd, GWL_WNDPROC, (LONG)&Listen);

    // Stands for a buffer address that cannot be known in advance.
    const LPARAM kAnyBuffer = -1;
    struct Row
    {
        const char* name;
        // A lambda converts to this pointer type only if it returns exactly LONG, hence the
        // spelled-out return type on calls that yield something else.
        LONG (*call)(XMCIWindow*, const char*);
        Sent sent;
        // The rows build on one another and must keep their order: Seek to 300 makes GetPosition
        // answer 300, and Close makes the length drop from 1000 milliseconds to 0.
        LONG result;
    } rows[] = {
        {"Open", [](XMCIWindow* m, const char* f) -> LONG { return m->Open(f, 0); }, {0x499, 0, 0}, 1},
        {"GetError", [](XMCIWindow* m, const char*) { return m->GetError(); }, {0x480, 256, kAnyBuffer}, 0},
        {"GetEnd", [](XMCIWindow* m, const char*) { return m->GetEnd(); }, {0x469, 0, 0}, 1000},
        {"Seek", [](XMCIWindow* m, const char*) -> LONG { return m->Seek(300); }, {0x807, 0, 300}, 1},
        {"GetPosition", [](XMCIWindow* m, const char*) { return m->GetPosition(); }, {0x466, 0, 0}, 300},
        {"SetZoom", [](XMCIWindow* m, const char*) -> LONG { return m->SetZoom(200); }, {0x46C, 0, 200}, 1},
        {"Play", [](XMCIWindow* m, const char*) -> LONG { return m->Play(); }, {0x806, 0, 0}, 1},
        {"Pause", [](XMCIWindow* m, const char*) -> LONG { return m->Pause(); }, {0x809, 0, 0}, 1},
        {"Resume", [](XMCIWindow* m, const char*) -> LONG { return m->Resume(); }, {0x855, 0, 0}, 1},
        {"Close", [](XMCIWindow* m, const char*) -> LONG { return m->Close(); }, {0x804, 0, 0}, 1},
        {"GetEnd after Close", [](XMCIWindow* m, const char*) { return m->GetEnd(); }, {0x469, 0, 0}, 0},
    };
    for (Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The path is known only at run time, so the expected pointer for Open is filled in here.
        if (row.sent.message == 0x499)
            row.sent.lParam = (LPARAM)wav.c_str();
        g_sent.clear();
        EXPECT_EQ(row.result, row.call(mci, wav.c_str()));
        ASSERT_FALSE(g_sent.empty());
        Sent first = g_sent.front();
        // Only a real address becomes the wildcard; a null buffer stays 0 and fails the
        // comparison.
        if (row.sent.lParam == kAnyBuffer && first.lParam != 0)
            first.lParam = kAnyBuffer;
        EXPECT_TRUE(row.sent == first) << std::hex << first.message << " " << first.wParam << " " << first.lParam;
    }
    EXPECT_NE(0, mci->GetError());  // nothing open any more

    g_sent.clear();
    // Deleting the object has to close the window as well. The WAV file is removed only
    // afterwards, once the player is gone.
    delete mci;
    ASSERT_FALSE(g_sent.empty());
    EXPECT_TRUE((Sent{WM_CLOSE, 0, 0}) == g_sent.front());
    EXPECT_FALSE(IsWindow(hwnd));
    DeleteFileA(wav.c_str());
}

TEST_F(XMCIWindowTest, FullSizeAndBack)
{
    XWindow parent;
    ASSERT_NE(nullptr, MakeWindow(parent, {100, 100, 420, 340}));
    struct Row
    {
        XWindow* parent;
        DWORD style;
        // Left, top, right and bottom on the screen: a child grows to its parent's area, a window
        // without a parent to the whole screen.
        std::vector<int> full;
    } rows[] = {
        {&parent, WS_CHILD | WS_VISIBLE, {100, 100, 420, 340}},
        {0, WS_POPUP, {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.parent ? "child" : "top level");
        XMCIWindow mci;
        ASSERT_EQ(1, mci.Create(row.parent, row.style, 0));
        POINT origin = {110, 120};
        // MoveWindow places a child relative to its parent's client area, so the screen point is
        // converted first; a top-level window takes it as it is.
        if (row.parent)
            ScreenToClient(parent.GetHwnd(), &origin);
        MoveWindow(mci.GetHwnd(), origin.x, origin.y, 150, 60, TRUE);
        std::vector<int> before = KvWindowEdges(mci.GetHwnd());
        ASSERT_EQ((std::vector<int>{110, 120, 260, 180}), before);
        EXPECT_EQ(1, mci.SetFullSize(1));
        EXPECT_EQ(row.full, KvWindowEdges(mci.GetHwnd()));
        // Has to bring back the position held before the switch, not merely the size.
        EXPECT_EQ(1, mci.SetFullSize(0));
        EXPECT_EQ(before, KvWindowEdges(mci.GetHwnd()));
    }
}

// A parent whose handle is not a window: the MCI window class refuses the child.
class BrokenParent : public XWindow
{
public:
    HWND GetHwnd() const override { return (HWND)0x7654; }
};

TEST_F(XMCIWindowTest, FailedCreationAndOperationsWithoutAWindow)
{
    BrokenParent broken;
    XMCIWindow mci;
    EXPECT_EQ(0, mci.Create(&broken, WS_CHILD, 0));
    EXPECT_EQ(nullptr, mci.GetHwnd());
    KvAssertRecorder recorder;
    mci.Play();
    mci.Pause();
    mci.Resume();
    mci.Close();
    mci.Seek(0);
    mci.SetZoom(100);
    mci.Open("x.wav", 0);
    EXPECT_EQ(0, mci.GetPosition());
    EXPECT_EQ(0, mci.GetEnd());
    EXPECT_EQ(0, mci.GetError());
    // One for each of the ten calls above. The three queries also answer 0, the same value
    // GetError gives when all is well.
    EXPECT_EQ(10u, recorder.AssertCount());
    // Unlike the others, this call reports success without a window and raises no assertion.
    EXPECT_EQ(1, mci.SetFullSize(1));
    EXPECT_EQ(10u, recorder.AssertCount());
}

}  // namespace
